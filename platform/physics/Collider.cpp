/*
 * Enters a collider into the physics world while it is enabled and answers spatial questions about
 * it. OnEnable attaches it; OnDisable, OnDestroy and the destructor detach it. The queries depend
 * on the slot and its built shape, and fall back to the object's position or the caller's point
 * without them.
 */
#include "platform/physics/Collider.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/PhysicsImpl.h"

namespace sk {

Collider::~Collider() {
    if (slot_) {
        // Looked up with FindService and checked, since the physics world may be absent by now.
        if (auto* physics = world().FindService<PhysicsWorld>())
            physics->impl().Detach(*this);
    }
}

void Collider::OnEnable() {
    world().Service<PhysicsWorld>().impl().Attach(*this, isCharacterCapsule());
}

void Collider::OnDisable() {
    if (auto* physics = world().FindService<PhysicsWorld>())
        physics->impl().Detach(*this);
}

void Collider::OnDestroy() {
    OnDisable();
}

Rigidbody* Collider::attachedRigidbody() const {
    // A controller's capsule reports no body even when a Rigidbody sits above it in the hierarchy.
    if (isCharacterCapsule())
        return nullptr;
    if (slot_ && slot_->body != nullptr)
        return slot_->body->body;
    // With no body recorded in a slot, for example while disabled, the hierarchy is searched
    // instead.
    Rigidbody* body = GetComponentInParent<Rigidbody>();
    return body;
}

Bounds Collider::bounds() const {
    Bounds b;
    if (!slot_ || !slot_->built || slot_->actor == nullptr) {
        b.center = transform().position();
        return b;
    }
    auto* physics = world().FindService<PhysicsWorld>();
    if (physics == nullptr)
        return b;
    // Only this collider's pose is brought up to date: props read their bounds every frame,
    // and a whole sync for each read made a room of 500 props cost 500 syncs a frame.
    if (!physics->impl().simulating)
        physics->impl().SyncOne(*slot_);
    if (!slot_->built || slot_->actor == nullptr) {  // its shape could not be rebuilt
        b.center = transform().position();
        return b;
    }
    btVector3 mn, mx;
    slot_->built->shape->getAabb(physics->impl().WorldTransformOf(*slot_), mn, mx);
    b.SetMinMax(detail::FromBt(mn), detail::FromBt(mx));
    return b;
}

Vector3 Collider::ClosestPoint(Vector3 point) const {
    auto* physics = world().FindService<PhysicsWorld>();
    if (physics == nullptr || !slot_ || !slot_->built || slot_->actor == nullptr)
        return point;
    // Unlike bounds, this syncs all transforms, so calling it often costs more.
    physics->SyncTransforms();
    btVector3 out;
    if (!physics->impl().queries.ClosestPoint(*slot_, detail::ToBt(point), out))
        return point;
    return detail::FromBt(out);
}

}  // namespace sk
