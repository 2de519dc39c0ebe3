/*
 * Collects what callers ask of a body until a physics step takes it up. Velocities, target poses
 * and sleep requests are stored in fields, and the force calls add into pending_, one sum per kind
 * of push, since forces, impulses and velocity changes act differently on the step. SetPosition
 * and SetRotation skip this buffer and write the object's transform at once. OnEnable and
 * OnDisable attach the body to the PhysicsWorld service and detach it.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/PhysicsImpl.h"

namespace sk {

namespace {
bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

// A velocity with a NaN or infinite component is dropped and the previous one stays, so it cannot
// spread into the simulation.
void Rigidbody::SetVelocity(Vector3 velocity) {
    if (Finite(velocity))
        velocity_ = velocity;
}

void Rigidbody::SetAngularVelocity(Vector3 velocity) {
    if (Finite(velocity))
        angularVelocity_ = velocity;
}

// Holds one target, not a sum: a second call before the target is consumed replaces the first.
void Rigidbody::MovePosition(Vector3 position) {
    if (Finite(position))
        pendingPosition_ = position;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    if (std::isfinite(rotation.x) && std::isfinite(rotation.y) && std::isfinite(rotation.z) &&
        std::isfinite(rotation.w)) {
        // Normalized because only a unit quaternion is a pure rotation.
        pendingRotation_ = rotation.normalized();
    }
}

// Covers a body destroyed while it still has a slot. FindService is used so that a world without a
// PhysicsWorld is tolerated.
Rigidbody::~Rigidbody() {
    if (slot_) {
        if (auto* physics = world().FindService<PhysicsWorld>())
            physics->impl().Detach(*this);
    }
}

void Rigidbody::OnEnable() {
    world().Service<PhysicsWorld>().impl().Attach(*this);
}

void Rigidbody::OnDisable() {
    if (auto* physics = world().FindService<PhysicsWorld>())
        physics->impl().Detach(*this);
}

void Rigidbody::OnDestroy() {
    OnDisable();
}

void Rigidbody::SetMass(float mass) {
    // Written as a negated test so that NaN, which fails every comparison, is caught along with
    // zero and negatives. The tiny substitute keeps later divisions by mass finite.
    if (!(mass > 0.0f)) {
        world().log().Warning("Rigidbody: mass must be above zero");
        mass = 1e-7f;
    }
    mass_ = mass;
}

// Touches only the FreezeRotation bits; other constraint bits keep their state.
void Rigidbody::SetFreezeRotation(bool freeze) {
    auto c = static_cast<std::uint32_t>(constraints_);
    const auto rot = static_cast<std::uint32_t>(RigidbodyConstraints::FreezeRotation);
    constraints_ = static_cast<RigidbodyConstraints>(freeze ? (c | rot) : (c & ~rot));
}

Vector3 Rigidbody::position() const {
    return transform().position();
}
void Rigidbody::SetPosition(Vector3 position) {
    transform().SetPosition(position);
}
Quaternion Rigidbody::rotation() const {
    return transform().rotation();
}
void Rigidbody::SetRotation(Quaternion rotation) {
    transform().SetRotation(rotation);
}

// Kinematic bodies ignore forces, so nothing piles up for a later switch to dynamic.
void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (isKinematic_ || !Finite(force))
        return;
    switch (mode) {
        case ForceMode::Force:
            pending_.force += force;
            break;
        case ForceMode::Acceleration:
            // Converted with the mass at the time of the call: an acceleration of 3 on a mass of 2
            // adds a force of 6.
            pending_.force += force * mass_;
            break;
        case ForceMode::Impulse:
            pending_.impulse += force;
            break;
        case ForceMode::VelocityChange:
            pending_.velocityChange += force;
            break;
    }
    pending_.any = true;
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) {
    AddForce(transform().TransformDirection(force), mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (isKinematic_ || !Finite(torque))
        return;
    switch (mode) {
        case ForceMode::Force:
            pending_.torque += torque;
            break;
        case ForceMode::Acceleration:
            // Kept in its own sum, unlike the linear case, because turning it into a torque needs
            // the inertia and not just the mass.
            pending_.torqueAcceleration += torque;
            break;
        case ForceMode::Impulse:
            pending_.angularImpulse += torque;
            break;
        case ForceMode::VelocityChange:
            pending_.angularVelocityChange += torque;
            break;
    }
    pending_.any = true;
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) {
    AddTorque(transform().TransformDirection(torque), mode);
}

// Splits an off-centre push into the same push at the centre plus a torque of arm x force. An arm
// of (1,0,0) and a force of (0,1,0) give a torque of (0,0,1).
void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    AddForce(force, mode);
    const Vector3 arm = position - worldCenterOfMass();
    AddTorque(Vector3::Cross(arm, force), mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, Vector3 explosionPosition,
                                  float explosionRadius, float upwardsModifier, ForceMode mode) {
    if (isKinematic_)
        return;
    const Vector3 center = worldCenterOfMass();
    // Distance to the nearest point of the body's colliders (its compound).
    float distance = (center - explosionPosition).magnitude();
    if (slot_) {
        auto& physics = world().Service<PhysicsWorld>();
        // Runs before the closest-point queries so that they do not read stale collider data.
        physics.impl().SyncIfStale();
        for (detail::ColliderSlot* member : slot_->actor.slots) {
            btVector3 nearest;
            if (member->built && physics.impl().queries.ClosestPoint(
                                     *member, detail::ToBt(explosionPosition), nearest)) {
                distance =
                    std::min(distance, (detail::FromBt(nearest) - explosionPosition).magnitude());
            }
        }
    }
    if (explosionRadius > 0.0f && distance > explosionRadius)
        return;
    // With a radius of 10 and a distance of 4 the push keeps 0.6 of its strength. The early return
    // above keeps this from going negative.
    const float falloff = explosionRadius > 0.0f ? 1.0f - distance / explosionRadius : 1.0f;
    // Only the direction uses the lowered source; the fade was measured from the real explosion
    // point.
    Vector3 source = explosionPosition;
    source.y -= upwardsModifier;
    Vector3 dir = (center - source).normalized();
    // A body centred exactly on the source has no direction to be pushed in, so it goes up.
    if (dir.sqrMagnitude() == 0.0f)
        dir = Vector3::up;
    AddForce(dir * (explosionForce * falloff), mode);
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    return velocity_ + Vector3::Cross(angularVelocity_, worldPoint - worldCenterOfMass());
}

// Sleep and WakeUp clear each other's flag, so the last call wins.
void Rigidbody::Sleep() {
    sleepRequested_ = true;
    wakeRequested_ = false;
    velocity_ = Vector3::zero;
    angularVelocity_ = Vector3::zero;
}

void Rigidbody::WakeUp() {
    wakeRequested_ = true;
    sleepRequested_ = false;
}

// Pending requests outrank Bullet's state, so the answer is right straight after Sleep or WakeUp,
// before a step has run.
bool Rigidbody::IsSleeping() const {
    if (sleepRequested_)
        return true;
    if (!slot_ || !slot_->rigid)
        return false;
    return slot_->rigid->getActivationState() == ISLAND_SLEEPING && !wakeRequested_;
}

}  // namespace sk
