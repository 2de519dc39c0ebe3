#pragma once

#include "platform/base/Bounds.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Behaviour.h"
#include "platform/physics/detail/ColliderShape.h"
#include "platform/physics/detail/NullOnCopy.h"

namespace sk {

class Rigidbody;
namespace detail {
struct ColliderSlot;
struct PhysicsImpl;
}  // namespace detail

// Base of the shapes the physics world knows. A collider takes part while it is
// enabled and its object is active; the object's layer (0..31) decides what it
// meets and which queries see it. Colliders under a Rigidbody (on its object or
// its children) move with that body; the others are static.
class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }

    // The body this collider moves with, or nullptr for a static collider.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the collider (empty at the position when not in
    // the world).
    Bounds bounds() const;
    // The point of the collider nearest to `point` (the point itself inside).
    Vector3 ClosestPoint(Vector3 point) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Shape description in local units, read by the physics world each step.
    virtual detail::ShapeSpec shapeSpec() const = 0;

protected:
    Collider() = default;
    Collider(const Collider&) = default;
    // A character controller's capsule is moved by its owner, not by a body.
    virtual bool isCharacterCapsule() const { return false; }
    detail::ColliderSlot* physicsSlot() const { return slot_.get(); }

private:
    friend struct detail::PhysicsImpl;
    bool isTrigger_ = false;
    detail::NullOnCopy<detail::ColliderSlot> slot_;
};

}  // namespace sk
