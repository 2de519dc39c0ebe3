#pragma once

#include <cstdint>

#include "character/cameras/BaseCamera.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"
#include "vehicles/cars/CarCamParams.h"

namespace sk {

// The horse's chase camera, on the main camera beside the others; the seat
// switcher turns it on and gives it the horse. After every frame it follows
// the horse's heading from behind at the horse's camera settings, or, in its
// fly-out mode, rises toward a fixed point of the map.
class HorseCamera : public BaseCamera {
public:
    static constexpr float kHeightBlend = 7.0f;

    Handle<Transform> followTarget;
    CarCamParams camParams;
    std::uint8_t mode = 0;  // 0 near follow, 1 far follow, 2 fly-out shot
    float initNearDistance = 8.0f;
    float currentDistance = 8.0f;
    float yawFollowRate = 5.5f;
    float distanceBlendRate = 2.0f;
    float targetDistance = 8.0f;
    float stepTime = 0.0f;
    Vector3 flyOutStart;
    float flyOutStartTime = 0.0f;

    // On, and off any parent (a helicopter's camera pivot, say).
    void Enable() override;
    void Disable() override;
    // Follows `target` with its horse's camera settings.
    void SetTarget(Transform* target) override;
    void SetMode(std::uint8_t m);
    void SetDistanceFactor(float f);

    void Start() override;
    void LateUpdate() override;

    void FollowTarget();
    void FlyOutShot();
};

}  // namespace sk
