#pragma once

#include "platform/base/Quaternion.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"

namespace sk {

class Collider;

// A door our own character opens and closes from its trigger volume, on this
// client only: the pivot eases towards the open or the closed rotation.
class Door : public MonoBehaviour {
public:
    static constexpr const char* kToggleLine = "TOGGLE DOOR CALLED: ";
    static constexpr const char* kLockedLine = "DOOR LOCKED";

    Handle<Transform> doorPivot;
    float openAngle = 90.0f;  // degrees about the pivot parent's up axis
    float openSpeed = 3.0f;
    bool isLocked = false;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    void Toggle();
    bool isOpen() const { return open_; }

private:
    void Forget();

    bool open_ = false;
    bool started_ = false;
    Quaternion closedRotation_ = Quaternion::identity;
    Quaternion openRotation_ = Quaternion::identity;
};

}  // namespace sk
