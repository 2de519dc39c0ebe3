#pragma once

#include <memory>
#include <vector>

#include "platform/base/Quaternion.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Behaviour.h"
#include "platform/physics/detail/NullOnCopy.h"

namespace sk {

namespace detail {
struct VehicleState;
struct PhysicsImpl;
}  // namespace detail

// One wheel of a raycast vehicle, in the body's local frame.
struct WheelSettings {
    Vector3 connectionPoint;  // where the suspension hangs from
    float radius = 0.35f;
    float suspensionRestLength = 0.3f;
    float suspensionStiffness = 30.0f;  // per unit of body mass
    float dampingCompression = 4.4f;
    float dampingRelaxation = 2.3f;
    float frictionSlip = 10.5f;
    float rollInfluence = 0.1f;
    bool steers = false;     // turned by the steering input
    bool driven = false;     // gets motor torque
    bool handBrake = false;  // locked by the hand brake
};

// A wheeled vehicle on top of the Rigidbody on the same object: each wheel is a
// ray with a spring under it. Inputs are clamped to -1..1 (negative throttle
// drives backwards) and applied at every physics step while enabled; when
// disabled the body is left to itself.
class VehiclePhysics : public Behaviour {
public:
    VehiclePhysics();
    VehiclePhysics(const VehiclePhysics& other);
    ~VehiclePhysics() override;

    void AddWheel(const WheelSettings& wheel);
    void ClearWheels();
    const std::vector<WheelSettings>& wheels() const { return wheels_; }
    int wheelCount() const { return static_cast<int>(wheels_.size()); }

    float motorTorque() const { return motorTorque_; }  // newton metres over the driven wheels
    void SetMotorTorque(float torque) { motorTorque_ = torque; }
    float brakeTorque() const { return brakeTorque_; }
    void SetBrakeTorque(float torque) { brakeTorque_ = torque; }
    float handBrakeTorque() const { return handBrakeTorque_; }
    void SetHandBrakeTorque(float torque) { handBrakeTorque_ = torque; }
    float maxSteerAngle() const { return maxSteerAngle_; }  // degrees
    void SetMaxSteerAngle(float degrees) { maxSteerAngle_ = degrees; }

    float throttle() const { return throttle_; }
    void SetThrottle(float value);
    float brake() const { return brake_; }
    void SetBrake(float value);
    float steering() const { return steering_; }  // positive turns right
    void SetSteering(float value);
    float handBrake() const { return handBrake_; }
    void SetHandBrake(float value);
    void SetInputs(float throttle, float brake, float steering, float handBrake);

    // Speed along the body's forward axis (negative backwards), as measured at
    // the last physics step.
    float speed() const { return speedKmh_ / 3.6f; }
    float sqrSpeed() const { return speed() * speed(); }
    float currentSpeedKmh() const { return speedKmh_; }
    bool IsWheelGrounded(int index) const;
    // World pose of a wheel's centre (steering and spin included).
    Vector3 WheelPosition(int index) const;
    Quaternion WheelRotation(int index) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend struct detail::PhysicsImpl;
    friend struct detail::VehicleState;
    void PhysicsStep(float dt);
    void ReadBack();

    std::vector<WheelSettings> wheels_;
    float motorTorque_ = 2000.0f;
    float brakeTorque_ = 1000.0f;
    float handBrakeTorque_ = 1500.0f;
    float maxSteerAngle_ = 30.0f;
    float throttle_ = 0.0f;
    float brake_ = 0.0f;
    float steering_ = 0.0f;
    float handBrake_ = 0.0f;
    float speedKmh_ = 0.0f;
    int stepHook_ = -1;
    std::unique_ptr<detail::VehicleState> state_;
};

}  // namespace sk
