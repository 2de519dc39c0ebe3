#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace sk {

class Transform;

// Base of the camera components on the main camera object (first person,
// third person, killer, vehicles); exactly one is enabled at a time, and the
// camera switcher turns them on and off through these four operations.
class BaseCamera : public MonoBehaviour {
public:
    // Switches this camera on and sets it up.
    virtual void Enable() { SetEnabled(true); }
    virtual void Disable() {}
    virtual void SetTarget(Transform* target) { (void)target; }
    // The sniper button's action.
    virtual void EnterSniperMode() {}
};

}  // namespace sk
