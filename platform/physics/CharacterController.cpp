/*
 * Moves an upright capsule by sweeping it against colliders. Move calls MoveOnce, which pushes the
 * capsule out of overlaps and then sweeps up, sideways and down; if stepping up ended on ground
 * too steep to stand on, Move starts again with stepping off. The resulting position reaches the
 * transform and the physics slot before any hit callback runs. grounded_ carries over from one
 * Move to the next: it decides whether stepping and snapping to the ground are allowed, and
 * SimpleMove uses it to reset the fall speed.
 */
#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/ControllerColliderHit.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/Borrowed.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/PhysicsImpl.h"

namespace sk {

namespace {

using detail::FromBt;
using detail::ToBt;

// Bounds the sliding in corners, where each slide can run into another surface; motion left after
// the last pass is dropped.
constexpr int kSlideIterations = 4;

struct Sweep {
    bool hit = false;
    float distance = 0.0f;
    Vector3 normal;
    Vector3 point;
    detail::ColliderSlot* slot = nullptr;
};

// Nearest surface the capsule meets along `delta`, ignoring surfaces it only
// grazes or moves away from.
Sweep SweepCapsule(detail::PhysicsImpl& impl, const btConvexShape& shape, Vector3 from,
                   Vector3 delta, const detail::QueryFilter& filter) {
    Sweep out;
    const float length = delta.magnitude();
    // Too short to give a usable direction, so it counts as no hit and avoids dividing by zero.
    if (length < 1e-7f)
        return out;
    const btVector3 dir = ToBt(delta / length);
    const btTransform a(btQuaternion::getIdentity(), ToBt(from));
    const btTransform b(btQuaternion::getIdentity(), ToBt(from + delta));
    btVector3 aMin, aMax, bMin, bMax;
    shape.getAabb(a, aMin, aMax);
    shape.getAabb(b, bMin, bMax);
    // The capsule does not rotate, so the union of its boxes at both ends covers the whole
    // straight sweep.
    aMin.setMin(bMin);
    aMax.setMax(bMax);
    detail::Borrowed<detail::ColliderSlot*> candidates(impl.queries.slotPool);
    candidates->clear();
    impl.queries.Candidates(aMin, aMax, *candidates);

    struct Facing : btCollisionWorld::ClosestConvexResultCallback {
        Facing(const btVector3& from, const btVector3& to, const btVector3& d)
            : ClosestConvexResultCallback(from, to), dir(d) {}
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                                 bool normalInWorld) override {
            btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                        : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                              r.m_hitNormalLocal;
            // Returning 1 leaves the closest fraction untouched, so the query can still find a
            // surface further on. A wall parallel to the motion gives a dot product of 0 and is
            // skipped; without this, a capsule touching a wall could not slide along it.
            if (n.dot(dir) > -1e-4f)
                return 1;
            return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
        }
        btVector3 dir;
    };

    // Held as a fraction of the sweep: a hit at 0.25 of a 2-unit delta gives distance 0.5. Each
    // collider gets a fresh callback, so the nearest across colliders is chosen here.
    float best = 1.0f;
    for (detail::ColliderSlot* slot : *candidates) {
        if (!impl.queries.Accept(*slot, filter))
            continue;
        Facing cb(a.getOrigin(), b.getOrigin(), dir);
        btCollisionWorld::objectQuerySingle(&shape, a, b, slot->actor->object,
                                            slot->built->shape.get(), impl.WorldTransformOf(*slot),
                                            cb, 0);
        if (cb.hasHit() && cb.m_closestHitFraction < best) {
            best = cb.m_closestHitFraction;
            out.hit = true;
            out.distance = best * length;
            out.normal = FromBt(cb.m_hitNormalWorld.normalized());
            out.point = FromBt(cb.m_hitPointWorld);
            out.slot = slot;
        }
    }
    return out;
}

// Degrees from straight up: flat ground gives 0, a vertical wall 90, a ceiling more than 90. The
// clamp keeps rounding from pushing acos out of its domain.
float SlopeAngle(Vector3 normal) {
    return std::acos(std::clamp(normal.normalized().y, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

}  // namespace

// Raises the height to at least the two caps: radius 0.5 with height 0.6 is described as height 1,
// a sphere.
detail::ShapeSpec CharacterController::shapeSpec() const {
    detail::ShapeSpec desc;
    desc.kind = detail::ShapeKind::Capsule;
    desc.center = center_;
    desc.radius = radius_;
    desc.height = std::max(height_, 2.0f * radius_);
    desc.direction = 1;
    return desc;
}

CollisionFlags CharacterController::MoveOnce(Vector3 motion, bool allowStep, Vector3& position,
                                             std::vector<detail::MoveContact>& contacts,
                                             bool& retry) {
    auto& impl = world().Service<PhysicsWorld>().impl();
    const float r = std::max(radius_, 1e-3f);
    // Bullet's capsule takes the length between the cap centres, so height 2 with radius 0.5
    // passes 1.
    const float cylinder = std::max(std::max(height_, 2.0f * r) - 2.0f * r, 0.0f);
    btCapsuleShape capsule(r, cylinder);
    detail::QueryFilter filter;
    filter.hitTriggers = false;
    // Without this the sweeps would meet the controller's own capsule.
    filter.exclude = physicsSlot() ? physicsSlot()->actor : nullptr;
    filter.collideLayer = gameObject().layer() & 31;
    filter.self = this;

    const float skin = skinWidth_;
    const float limit = slopeLimit_;
    CollisionFlags flags = CollisionFlags::None;
    Vector3 c = position + center_;  // capsule centre
    const Vector3 startCenter = c;
    auto touch = [&](const Sweep& s, Vector3 dir, float len) {
        contacts.push_back({s.slot, s.point, s.normal, dir, len});
    };

    // Out of anything the capsule was pushed into since the last move.
    detail::Borrowed<detail::Penetration> pens(impl.queries.penetrationPool);
    // Only the deepest overlap is resolved in each pass, then overlaps are queried again, since
    // one push can clear or create others. The small extra distance keeps the capsule from ending
    // exactly in contact.
    for (int i = 0; i < 4; ++i) {
        btTransform pose(btQuaternion::getIdentity(), ToBt(c));
        impl.queries.Penetrations(&capsule, pose, filter, *pens);
        if (pens->empty())
            break;
        auto deepest =
            std::max_element(pens->begin(), pens->end(),
                             [](const auto& a, const auto& b) { return a.depth < b.depth; });
        c += FromBt(deepest->normal) * (deepest->depth + 1e-4f);
    }

    const Vector3 horizontal{motion.x, 0.0f, motion.z};
    const float vertical = motion.y;
    const bool moveSideways = horizontal.sqrMagnitude() > 1e-12f;
    // A step is tried only from the ground and with sideways motion, so a controller in the air
    // cannot climb ledges this way.
    const float stepUp = (allowStep && moveSideways && grounded_) ? stepOffset_ : 0.0f;

    // 1. Up: the step height plus any upward motion.
    float lifted = 0.0f;
    const float up = stepUp + std::max(vertical, 0.0f);
    if (up > 0.0f) {
        // Sweeping skin further and subtracting it from the hit distance keeps that gap to the
        // surface: a hit at 0.25 with skin 0.08 allows 0.17. The later sweeps do the same.
        Sweep s = SweepCapsule(impl, capsule, c, Vector3::up * (up + skin), filter);
        float d = s.hit ? std::max(0.0f, s.distance - skin) : up;
        d = std::min(d, up);
        c.y += d;
        lifted = d;
        // A ceiling met only by the step lift is recorded as a contact but does not set Above.
        if (s.hit && s.distance - skin < up) {
            if (vertical > 0.0f)
                flags |= CollisionFlags::Above;
            touch(s, Vector3::up, up);
        }
    }
    // The part of the lift to undo later. With a step of 0.3 and upward motion of 0.1, a free lift
    // of 0.4 gives 0.3 here, while a ceiling at 0.2 gives 0.2.
    const float stepUsed = std::min(lifted, stepUp);

    // 2. Sideways: collide and slide.
    Vector3 remaining = horizontal;
    for (int i = 0; i < kSlideIterations && remaining.sqrMagnitude() > 1e-12f; ++i) {
        const float len = remaining.magnitude();
        const Vector3 dir = remaining / len;
        Sweep s = SweepCapsule(impl, capsule, c, dir * (len + skin), filter);
        if (!s.hit || s.distance - skin >= len) {
            c += remaining;
            break;
        }
        const float d = std::max(0.0f, s.distance - skin);
        c += dir * d;
        touch(s, dir, len);
        Vector3 left = dir * (len - d);
        if (s.normal.y > 0.0f && SlopeAngle(s.normal) <= limit) {
            // Walkable: follow the surface up.
            left = left - s.normal * Vector3::Dot(left, s.normal);
        } else {
            // Walls and steep slopes use only the horizontal part of the normal, so sliding never
            // gains height. With normal (-1, 0, 0), a remainder of (0.3, 0, 0.4) becomes (0, 0,
            // 0.4).
            flags |= CollisionFlags::Sides;
            Vector3 flat{s.normal.x, 0.0f, s.normal.z};
            if (flat.sqrMagnitude() < 1e-10f)
                break;
            flat = flat.normalized();
            left = left - flat * Vector3::Dot(left, flat);
            left.y = 0.0f;
        }
        remaining = left;
    }

    // 3. Down: undo the step, apply downward motion, and when walking on the
    // ground look a step further to stay on it.
    const float down = stepUsed + std::max(-vertical, 0.0f);
    // Off while moving up, so a jump is not pulled back to the ground.
    const float snap = (grounded_ && vertical <= 0.0f) ? stepOffset_ : 0.0f;
    Sweep s = SweepCapsule(impl, capsule, c, Vector3::down * (down + snap + skin), filter);
    if (s.hit && s.distance - skin <= down + snap + 1e-4f) {
        const float d = std::max(0.0f, s.distance - skin);
        const bool walkable = SlopeAngle(s.normal) <= limit;
        // Comparing with the starting height leaves out steep ground that the capsule did not
        // climb onto.
        if (!walkable && stepUsed > 0.0f && c.y - d > startCenter.y + 1e-3f) {
            retry = true;  // the step put us on ground too steep to stand on
            return flags;
        }
        // Ground within the downward motion stops the capsule whatever its slope; ground found
        // only by the extra snap distance must be walkable, otherwise just the plain downward
        // motion applies.
        if (d <= down + 1e-4f || walkable) {
            c.y -= std::min(d, down + snap);
            flags |= CollisionFlags::Below;
            touch(s, Vector3::down, down);
        } else {
            c.y -= down;
        }
    } else {
        c.y -= down;
    }
    position = c - center_;
    return flags;
}

CollisionFlags CharacterController::Move(Vector3 motion) {
    if (!isActiveAndEnabled() || physicsSlot() == nullptr) {
        world().log().Warning("CharacterController.Move called on inactive controller");
        return CollisionFlags::None;
    }
    // A NaN or infinite motion leaves the position and state of the last Move as they were.
    if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) {
        return flags_;
    }
    auto& physics = world().Service<PhysicsWorld>();
    // Other colliders as of this frame; controllers update their own capsule.
    physics.impl().SyncIfStale();
    const Vector3 start = transform().position();
    Vector3 position = start;
    // Lent out: a hit callback may move another controller.
    detail::Borrowed<detail::MoveContact> contacts(physics.impl().moveContactPool);
    contacts->clear();
    bool retry = false;
    CollisionFlags flags = MoveOnce(motion, true, position, *contacts, retry);
    if (retry) {
        position = start;
        contacts->clear();
        // With stepping off stepUsed stays 0, so this pass cannot ask for another retry. Contacts
        // of the abandoned pass are cleared so scripts do not hear of them.
        flags = MoveOnce(motion, false, position, *contacts, retry);
    }
    // Tiny moves are discarded unless they touch ground, and velocity then comes out as zero.
    if ((position - start).sqrMagnitude() >= minMoveDistance_ * minMoveDistance_ ||
        HasFlag(flags, CollisionFlags::Below)) {
        transform().SetPosition(position);
    } else {
        position = start;
    }
    flags_ = flags;
    grounded_ = HasFlag(flags, CollisionFlags::Below);
    const float dt = Time::deltaTime();
    velocity_ = dt > 0.0f ? (position - start) / dt : Vector3::zero;
    if (physicsSlot() != nullptr)
        physics.impl().Repose(*physicsSlot());

    auto& scripts = physics.impl().scripts;
    constexpr PhysicsCallback kHit = PhysicsCallback::ControllerColliderHit;
    if (contacts->empty() || !HasFlag(scripts.Of(gameObject()), kHit))
        return flags;
    // Slots become handles before any script runs, because a callback may destroy a collider that
    // a later contact refers to.
    for (auto& contact : *contacts) {
        if (contact.slot != nullptr)
            contact.collider = Handle<Collider>(contact.slot->collider);
    }
    Handle<CharacterController> self(this);
    for (const auto& contact : *contacts) {
        // A callback may have destroyed this controller.
        if (!self)
            break;
        ControllerColliderHit hit;
        hit.controller = self;
        if (Collider* other = contact.collider.Get()) {
            hit.collider = contact.collider;
            hit.rigidbody = Handle<Rigidbody>(other->attachedRigidbody());
            hit.gameObject = Handle<GameObject>(&other->gameObject());
            hit.transform = Handle<Transform>(&other->transform());
        }
        hit.point = contact.point;
        hit.normal = contact.normal;
        hit.moveDirection = contact.direction;
        hit.moveLength = contact.length;
        // The collider is tested again for each script, since an earlier one may have destroyed
        // it; a contact whose collider is gone is not reported.
        scripts.ForEach(gameObject(), kHit, [&hit](MonoBehaviour& script) {
            if (hit.collider)
                script.OnControllerColliderHit(hit);
        });
    }
    return flags;
}

bool CharacterController::SimpleMove(Vector3 speed) {
    const float dt = Time::deltaTime();
    auto& physics = world().Service<PhysicsWorld>();
    // On the ground each frame starts again from zero and adds one frame of gravity, which gives
    // Move a downward motion to find the ground with. With gravity -10 and dt 0.02, the fall speed
    // is -0.2 and the motion -0.004.
    if (grounded_)
        fallSpeed_ = 0.0f;
    fallSpeed_ += physics.gravity().y * dt;
    Move(Vector3{speed.x * dt, fallSpeed_ * dt, speed.z * dt});
    if (grounded_)
        fallSpeed_ = 0.0f;
    return grounded_;
}

}  // namespace sk
