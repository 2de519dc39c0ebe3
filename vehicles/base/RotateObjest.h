#pragma once

#include "platform/base/Vector3.h"
#include "platform/engine/MonoBehaviour.h"

namespace sk {

// Turns a part of a model (a plane's propeller) at a fixed rate while
// enabled; stopped, the part stays at its last angle.
class RotateObjest : public MonoBehaviour {
public:
    Vector3 angles;  // degrees per second about the local x, y and z axes
    Vector3 currentAngles;
    bool anglesTaken = false;

    void StartSpin();
    void StopSpin();
    void SetSpinSpeed(Vector3 speed) { angles = speed; }

    void OnEnable() override;
    void LateUpdate() override;
};

}  // namespace sk
