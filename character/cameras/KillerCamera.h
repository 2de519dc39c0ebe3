#pragma once

#include "character/cameras/BaseCamera.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"

namespace sk {

// After our death: the camera flies back from where it was, then keeps the
// killer in view from behind its left until the respawn. With ourselves as
// the killer it stays where the fly-back left it.
class KillerCamera : public BaseCamera {
public:
    static constexpr float kFlyBackSeconds = 0.4f;
    static constexpr float kFlyBackDistance = 2.9f;
    static constexpr float kFlyBackRise = 0.65f;
    // From the killer's position, in world axes, and the point looked at.
    static constexpr Vector3 kFollowOffset{-3.0f, 1.92f, 0.0f};
    static constexpr Vector3 kLookOffset{0.0f, 1.47f, 0.0f};

    Handle<Transform> target;
    bool isFlyingBack = false;

    void LateUpdate() override;

    void SetTarget(Transform* killer) override;
    void Enable() override;
    void Disable() override;

private:
    Routine FlyBack();
    Coroutine flight_;
};

}  // namespace sk
