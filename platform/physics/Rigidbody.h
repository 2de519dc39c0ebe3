#pragma once

#include <optional>

#include "platform/base/Quaternion.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Component.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/detail/NullOnCopy.h"

namespace sk {

namespace detail {
struct BodySlot;
struct PhysicsImpl;
}  // namespace detail

// A body moved by the physics world. Its colliders are the enabled colliders
// on its object and children (not under another body). Settings and velocity
// written here reach the simulation at the next physics step; forces are
// gathered and applied during that step; the object's transform is written
// back after each step.
class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float mass);
    float drag() const { return drag_; }
    void SetDrag(float drag) { drag_ = drag < 0.0f ? 0.0f : drag; }
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag) { angularDrag_ = drag < 0.0f ? 0.0f : drag; }
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use) { useGravity_ = use; }
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic) { isKinematic_ = kinematic; }
    // When off the body meets nothing (queries still see its colliders).
    bool detectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool detect) { detectCollisions_ = detect; }
    RigidbodyInterpolation interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation mode) { interpolation_ = mode; }
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints) { constraints_ = constraints; }
    void SetFreezeRotation(bool freeze);
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float radiansPerSecond) { maxAngularVelocity_ = radiansPerSecond; }

    Vector3 velocity() const { return velocity_; }
    // Vectors with a component that is not a finite number are ignored.
    void SetVelocity(Vector3 velocity);
    // Radians per second about each world axis.
    Vector3 angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(Vector3 velocity);

    // The body's pose (its object's world pose).
    Vector3 position() const;
    void SetPosition(Vector3 position);
    Quaternion rotation() const;
    void SetRotation(Quaternion rotation);
    // Centre of mass in world space (the object's origin).
    Vector3 worldCenterOfMass() const { return position(); }

    // Moves a kinematic body to the pose at the next physics step, pushing what
    // is in the way; a dynamic body is placed there.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    // A push away from `position` that fades linearly to nothing at `radius`
    // (a radius of 0 pushes at full strength at any distance), measured to the
    // nearest point of the body's colliders. The push comes from a point
    // `upwardsModifier` below the explosion, which lifts bodies.
    void AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    // The velocity of the body at a world point, spin included.
    Vector3 GetPointVelocity(Vector3 worldPoint) const;

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    friend struct detail::PhysicsImpl;

private:
    struct PendingForce {
        Vector3 force;    // newtons, spread over the step
        Vector3 torque;   // newton metres, spread over the step
        Vector3 impulse;  // applied at the step start
        Vector3 angularImpulse;
        Vector3 velocityChange;
        Vector3 angularVelocityChange;
        Vector3 torqueAcceleration;  // angular acceleration, whatever the inertia
        bool any = false;
    };

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 7.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool detectCollisions_ = true;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    Vector3 velocity_;
    Vector3 angularVelocity_;
    std::optional<Vector3> pendingPosition_;
    std::optional<Quaternion> pendingRotation_;
    PendingForce pending_;
    bool sleepRequested_ = false;
    bool wakeRequested_ = false;
    detail::NullOnCopy<detail::BodySlot> slot_;
};

}  // namespace sk
