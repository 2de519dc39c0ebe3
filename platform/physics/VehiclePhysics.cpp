/*
 * Runs a Bullet raycast vehicle on the object's Rigidbody. OnEnable registers the component with
 * the physics implementation; PhysicsStep then builds the Bullet vehicle when needed and turns the
 * stored inputs into engine force, brake impulse and steering for each wheel. ReadBack copies the
 * resulting speed out, and the wheel queries read the live Bullet vehicle. VehicleState owns the
 * Bullet objects, which are dropped on disable and whenever the body or the number of wheels
 * changes.
 */
#include "platform/physics/VehiclePhysics.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/PhysicsImpl.h"

namespace sk::detail {

// Wheel rays see solid colliders that the body itself may meet.
class VehicleRaycaster : public btVehicleRaycaster {
public:
    VehicleRaycaster(PhysicsImpl& impl, const Actor* chassis, int layer)
        : impl_(impl), chassis_(chassis), layer_(layer) {}
    // Returning null tells Bullet that the wheel touches nothing. The fraction runs from 0 at
    // `from` to 1 at `to`, and Bullet derives the suspension length from it.
    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override {
        QueryFilter filter;
        filter.hitTriggers = false;
        // Without this the ray, which starts at the chassis, could hit the vehicle's own
        // colliders.
        filter.exclude = chassis_;
        filter.collideLayer = layer_;
        ShapeHit hit;
        if (!impl_.queries.NearestRayHit(from, to, filter, hit))
            return nullptr;
        result.m_hitPointInWorld = hit.point;
        result.m_hitNormalInWorld = hit.normal;
        result.m_distFraction = hit.fraction;
        return hit.slot->actor->object;
    }

private:
    PhysicsImpl& impl_;
    const Actor* chassis_;
    int layer_;
};

struct VehicleState {
    PhysicsImpl* impl = nullptr;
    BodySlot* body = nullptr;
    std::size_t wheelCount = 0;
    btRaycastVehicle::btVehicleTuning tuning;
    std::unique_ptr<VehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;

    ~VehicleState() { Drop(); }
    // Order matters: the Bullet world holds a plain pointer to the vehicle, and the vehicle one to
    // the raycaster, so each is released before what it points to. Clearing `body` makes the next
    // PhysicsStep with a body rebuild. May be called repeatedly.
    void Drop() {
        if (vehicle && impl != nullptr)
            impl->bullet().removeAction(vehicle.get());
        vehicle.reset();
        raycaster.reset();
        body = nullptr;
    }
};

}  // namespace sk::detail

namespace sk {

using detail::FromBt;
using detail::ToBt;

VehiclePhysics::VehiclePhysics() : state_(std::make_unique<detail::VehicleState>()) {}

// Copies wheels and tuning only. The inputs, speed and registration start at their defaults and
// the Bullet state is new, so the copy shares no vehicle with the source and stays idle until its
// own OnEnable.
VehiclePhysics::VehiclePhysics(const VehiclePhysics& other)
    : Behaviour(other),
      wheels_(other.wheels_),
      motorTorque_(other.motorTorque_),
      brakeTorque_(other.brakeTorque_),
      handBrakeTorque_(other.handBrakeTorque_),
      maxSteerAngle_(other.maxSteerAngle_),
      state_(std::make_unique<detail::VehicleState>()) {}

VehiclePhysics::~VehiclePhysics() {
    OnDisable();
}

void VehiclePhysics::AddWheel(const WheelSettings& wheel) {
    wheels_.push_back(wheel);
}
void VehiclePhysics::ClearWheels() {
    wheels_.clear();
}

void VehiclePhysics::SetThrottle(float value) {
    throttle_ = std::clamp(value, -1.0f, 1.0f);
}
void VehiclePhysics::SetBrake(float value) {
    brake_ = std::clamp(value, -1.0f, 1.0f);
}
void VehiclePhysics::SetSteering(float value) {
    steering_ = std::clamp(value, -1.0f, 1.0f);
}
void VehiclePhysics::SetHandBrake(float value) {
    handBrake_ = std::clamp(value, -1.0f, 1.0f);
}
// Non-finite inputs become 0 before the setters see them, since std::clamp passes NaN through;
// infinity therefore gives 0 and not 1.
void VehiclePhysics::SetInputs(float throttle, float brake, float steering, float handBrake) {
    SetThrottle(std::isfinite(throttle) ? throttle : 0.0f);
    SetBrake(std::isfinite(brake) ? brake : 0.0f);
    SetSteering(std::isfinite(steering) ? steering : 0.0f);
    SetHandBrake(std::isfinite(handBrake) ? handBrake : 0.0f);
}

// A stepHook_ below zero means not registered; the test keeps the component from entering the list
// twice. The Bullet vehicle is left to PhysicsStep, which looks up the body.
void VehiclePhysics::OnEnable() {
    if (stepHook_ >= 0)
        return;
    auto& impl = world().Service<PhysicsWorld>().impl();
    state_->impl = &impl;
    impl.vehicles.push_back(this);
    stepHook_ = 1;
}

// Also reached from OnDestroy and the destructor; the stepHook_ test turns the repeat calls into
// no-ops.
void VehiclePhysics::OnDisable() {
    if (stepHook_ < 0)
        return;
    if (state_->impl != nullptr)
        std::erase(state_->impl->vehicles, this);
    state_->Drop();
    stepHook_ = -1;
    speedKmh_ = 0.0f;
}

void VehiclePhysics::OnDestroy() {
    OnDisable();
}

void VehiclePhysics::PhysicsStep(float dt) {
    auto& impl = *state_->impl;
    Rigidbody* rb = GetComponent<Rigidbody>();
    detail::BodySlot* body = rb != nullptr ? impl.BodyOf(*rb) : nullptr;
    // The vehicle holds pointers into the body slot, so a different slot, or none, forces it to be
    // dropped.
    if (body != state_->body || wheels_.size() != state_->wheelCount) {
        state_->Drop();
        if (body == nullptr)
            return;
        state_->body = body;
        state_->wheelCount = wheels_.size();
        state_->raycaster = std::make_unique<detail::VehicleRaycaster>(impl, &body->actor,
                                                                       gameObject().layer() & 31);
        state_->vehicle = std::make_unique<btRaycastVehicle>(state_->tuning, body->rigid.get(),
                                                             state_->raycaster.get());
        // Axis indices for right, up and forward: x, y and z.
        state_->vehicle->setCoordinateSystem(0, 1, 2);
        for (const WheelSettings& w : wheels_) {
            btRaycastVehicle::btVehicleTuning t;
            t.m_suspensionStiffness = w.suspensionStiffness;
            t.m_suspensionCompression = w.dampingCompression;
            t.m_suspensionDamping = w.dampingRelaxation;
            t.m_frictionSlip = w.frictionSlip;
            // Bullet wants centimetres here: a rest length of 0.3 allows 0.3 * 100 * 1.5 = 45 cm
            // of travel.
            t.m_maxSuspensionTravelCm = w.suspensionRestLength * 100.0f * 1.5f;
            btWheelInfo& info = state_->vehicle->addWheel(
                ToBt(w.connectionPoint), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                w.suspensionRestLength, w.radius, t, w.steers);
            info.m_rollInfluence = w.rollInfluence;
        }
        impl.bullet().addAction(state_->vehicle.get());
    }
    // Still no body since the last step: `body` is null here, so this return must come before it
    // is used.
    if (!state_->vehicle)
        return;
    btRaycastVehicle& v = *state_->vehicle;
    // A sleeping body would not respond to the wheels, so Bullet is kept from deactivating it.
    body->rigid->forceActivationState(DISABLE_DEACTIVATION);

    int driven = 0;
    for (const auto& w : wheels_)
        driven += w.driven ? 1 : 0;
    // Degrees to radians: half steering at 30 degrees is 15 degrees, about 0.26.
    const float steer = steering_ * maxSteerAngle_ * Mathf::Deg2Rad;
    for (int i = 0; i < static_cast<int>(wheels_.size()); ++i) {
        const WheelSettings& w = wheels_[i];
        const float r = std::max(w.radius, 0.01f);
        // Torque over radius gives force, shared by the driven wheels: 2000 at half throttle,
        // radius 0.5 and two driven wheels is 1000 per wheel. The floor on `r` avoids dividing by
        // zero.
        float engine = (w.driven && driven > 0) ? throttle_ * motorTorque_ / r / driven : 0.0f;
        // Brakes are a cap on the rolling impulse of one step.
        float brakeImpulse = std::fabs(brake_) * brakeTorque_ / r * dt;
        // Adds to the foot brake. With radius 0.5 and a step of 0.02, a full brake of 1000 gives
        // 40 and a full hand brake of 1500 adds 60. The sign of either input is ignored.
        if (w.handBrake)
            brakeImpulse += std::fabs(handBrake_) * handBrakeTorque_ / r * dt;
        if (brakeImpulse > 0.0f)
            engine = 0.0f;  // the rolling model ignores brakes under power
        // Index i fits both lists because the wheels were added to Bullet in wheels_ order.
        v.applyEngineForce(engine, i);
        v.setBrake(brakeImpulse, i);
        v.setSteeringValue(w.steers ? steer : 0.0f, i);
    }
}

void VehiclePhysics::ReadBack() {
    speedKmh_ = state_->vehicle ? state_->vehicle->getCurrentSpeedKmHour() : 0.0f;
}

// Bounds come from the Bullet vehicle and not wheels_, because a wheel just added has no Bullet
// counterpart until the next physics step.
bool VehiclePhysics::IsWheelGrounded(int index) const {
    if (!state_->vehicle || index < 0 || index >= state_->vehicle->getNumWheels())
        return false;
    return state_->vehicle->getWheelInfo(index).m_raycastInfo.m_isInContact;
}

// Falls back to the object's own position when the wheel has no Bullet counterpart.
Vector3 VehiclePhysics::WheelPosition(int index) const {
    if (!state_->vehicle || index < 0 || index >= state_->vehicle->getNumWheels()) {
        return transform().position();
    }
    return FromBt(state_->vehicle->getWheelInfo(index).m_worldTransform.getOrigin());
}

Quaternion VehiclePhysics::WheelRotation(int index) const {
    if (!state_->vehicle || index < 0 || index >= state_->vehicle->getNumWheels()) {
        return transform().rotation();
    }
    return FromBt(state_->vehicle->getWheelInfo(index).m_worldTransform.getRotation());
}

}  // namespace sk
