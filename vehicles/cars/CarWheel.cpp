#include "vehicles/cars/CarWheel.h"

#include "platform/base/Mathf.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace sk {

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
    const Transform& body = v->transform();
    transform().SetPositionAndRotation(v->WheelPosition(index),
                                       body.rotation() * Quaternion::AngleAxis(steer, Vector3::up) *
                                           Quaternion::AngleAxis(rollDegrees_, Vector3::right));
}

}  // namespace sk
