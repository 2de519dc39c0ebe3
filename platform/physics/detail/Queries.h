#pragma once

#include <btBulletDynamicsCommon.h>

#include <vector>

#include "platform/physics/RaycastHit.h"

namespace sk::detail {

struct Actor;
struct ColliderSlot;
struct PhysicsImpl;

struct QueryFilter {
    int mask = ~0;
    bool hitTriggers = true;
    const Actor* exclude = nullptr;
    int collideLayer = -1;           // also respect the collision matrix for this layer
    const Collider* self = nullptr;  // also respect IgnoreCollision with this collider
};

struct ShapeHit {
    ColliderSlot* slot = nullptr;
    float fraction = 1.0f;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 1, 0};
};

// Deepest push-out of a shape from one collider it overlaps.
struct Penetration {
    btVector3 normal{0, 1, 0};  // points out of the other collider
    btScalar depth = 0;
    ColliderSlot* slot = nullptr;
};

// Casts and overlaps against the colliders in the world, for the public
// queries, the character controller and the wheels of vehicles. Results go
// into vectors the caller brings; the pools below lend such vectors out (see
// Borrowed), so that queries made every frame allocate nothing.
class Queries {
public:
    explicit Queries(PhysicsImpl& impl);

    bool Accept(const ColliderSlot& slot, const QueryFilter& filter) const;
    // Colliders whose boxes meet the box, in the order they were enabled, once each.
    void Candidates(const btVector3& aabbMin, const btVector3& aabbMax,
                    std::vector<ColliderSlot*>& out) const;
    bool Overlaps(const btCollisionShape* shape, const btTransform& pose, const ColliderSlot& slot,
                  btScalar threshold = 0) const;

    // The nearest hit along the ray (the first enabled collider among equals).
    bool NearestRayHit(const btVector3& from, const btVector3& to, const QueryFilter& filter,
                       ShapeHit& nearest);
    // Every hit along the ray, nearest first.
    void RayHits(const btVector3& from, const btVector3& to, const QueryFilter& filter,
                 std::vector<ShapeHit>& out);
    // The same for a convex shape swept from one pose to another; with
    // `skipStartOverlaps`, colliders the shape overlaps at the start are left out.
    bool NearestSweepHit(const btConvexShape* shape, const btTransform& from, const btTransform& to,
                         const QueryFilter& filter, bool skipStartOverlaps, ShapeHit& nearest);
    void SweepHits(const btConvexShape* shape, const btTransform& from, const btTransform& to,
                   const QueryFilter& filter, bool skipStartOverlaps, std::vector<ShapeHit>& out);

    // Colliders touching or inside the shape, in the order they were enabled.
    void OverlapSlots(const btCollisionShape* shape, const btTransform& pose,
                      const QueryFilter& filter, std::vector<ColliderSlot*>& out);
    bool AnyOverlap(const btCollisionShape* shape, const btTransform& pose,
                    const QueryFilter& filter);
    // How deep `shape` at `pose` sits in each collider it overlaps.
    void Penetrations(const btCollisionShape* shape, const btTransform& pose,
                      const QueryFilter& filter, std::vector<Penetration>& out);

    bool ClosestPoint(const ColliderSlot& slot, const btVector3& point, btVector3& out) const;
    RaycastHit ToHit(const ShapeHit& hit, float length) const;

    std::vector<ColliderSlot*> slotPool;
    std::vector<ShapeHit> hitPool;
    std::vector<Penetration> penetrationPool;

private:
    void RayCandidates(const btVector3& from, const btVector3& to,
                       std::vector<ColliderSlot*>& out) const;
    template <class Visit>
    void EachRayHit(const btVector3& from, const btVector3& to, const QueryFilter& filter,
                    Visit&& visit);
    template <class Visit>
    void EachSweepHit(const btConvexShape* shape, const btTransform& from, const btTransform& to,
                      const QueryFilter& filter, bool skipStartOverlaps, Visit&& visit);
    template <class Visit>
    void EachOverlap(const btCollisionShape* shape, const btTransform& pose,
                     const QueryFilter& filter, Visit&& visit);

    PhysicsImpl& impl_;
};

}  // namespace sk::detail
