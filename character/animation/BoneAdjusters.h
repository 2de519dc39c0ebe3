#pragma once

#include "platform/base/Vector3.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"

namespace sk {

// Holds a bone at a set rotation after the animation has posed it (local or
// world Euler angles). Switched off during death.
class BoneRotation : public MonoBehaviour {
public:
    Handle<Transform> bone;
    Vector3 wantedRotation;
    bool isLocal = true;

    void LateUpdate() override {
        Transform* b = bone.Get();
        if (b == nullptr)
            return;
        if (isLocal)
            b->SetLocalEulerAngles(wantedRotation);
        else
            b->SetEulerAngles(wantedRotation);
    }
    void SetWantedZ(float z) { wantedRotation.z = z; }
};

// Marks the spine adjustment of a character; it is only switched on and off
// (off during death, back on a respawned copy).
class SpineRotation : public MonoBehaviour {
public:
    Handle<Transform> bone;
    Handle<Transform> parentPivot;
    Handle<Transform> spineRef;
    Vector3 stored;
};

// Marks the character's input; switched off while it sits in a vehicle.
class CharacterInputController : public MonoBehaviour {
public:
    void Disable() { SetEnabled(false); }
    void Enable() { SetEnabled(true); }
};

}  // namespace sk
