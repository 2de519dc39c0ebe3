#include "vehicles/cars/CarWheel.h"

#include <cmath>

#include "platform/base/Mathf.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace sk {

namespace {

// No wheel stands farther than this from its car's origin (metres).
constexpr float kMaxWheelReach = 10.0f;

}  // namespace

float CarWheel::radius() const {
    // Asked by the car's parts as a copy wakes, maybe before this wheel did.
    const VehiclePhysics* v =
        vehicle ? vehicle.Get() : gameObject().GetComponentInParent<VehiclePhysics>(true);
    if (v == nullptr || index < 0 || index >= v->wheelCount())
        return 0.0f;
    return v->wheels()[static_cast<std::size_t>(index)].radius;
}

void CarWheel::Awake() {
    if (!vehicle)
        vehicle = gameObject().GetComponentInParent<VehiclePhysics>(true);
}

void CarWheel::LateUpdate() {
    const VehiclePhysics* v = vehicle.Get();
    if (v == nullptr || !v->isActiveAndEnabled() || index < 0 || index >= v->wheelCount())
        return;
    const WheelSettings& settings = v->wheels()[static_cast<std::size_t>(index)];
    const float r = settings.radius > 0.01f ? settings.radius : 0.01f;
    rollDegrees_ =
        Mathf::Repeat(rollDegrees_ + v->speed() / r * Time::deltaTime() * Mathf::Rad2Deg, 360.0f);
    const float steer = settings.steers ? v->steering() * v->maxSteerAngle() : 0.0f;
    // Before the vehicle's first step its wheels have no pose yet (Bullet
    // leaves it unset): keep the wheel where it is until they have one.
    const Vector3 at = v->WheelPosition(index);
    const Transform& body = v->transform();
    if (!std::isfinite(at.x) || !std::isfinite(at.y) || !std::isfinite(at.z) ||
        (at - body.position()).sqrMagnitude() > kMaxWheelReach * kMaxWheelReach)
        return;
    transform().SetPositionAndRotation(at, body.rotation() *
                                               Quaternion::AngleAxis(steer, Vector3::up) *
                                               Quaternion::AngleAxis(rollDegrees_, Vector3::right));
}

}  // namespace sk
