/*
 * Answers ray, sweep, overlap, penetration and closest-point questions about the colliders in the
 * Bullet world. The casts, overlaps and penetrations work in two stages: the broad phase gathers
 * candidate slots into a list borrowed from slotPool, then Accept filters them and a Bullet test
 * against each collider's own shape decides. Candidates are put in serial order first, so results
 * and ties do not depend on how the tree was walked. Nothing here syncs the scene, so poses and
 * boxes are read as they stand at the time of the call.
 */
#include "platform/physics/detail/Queries.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/Borrowed.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/FilteredWorld.h"
#include "platform/physics/detail/PhysicsImpl.h"

namespace sk::detail {

namespace {

// The colliders of each object the broad phase visits (a box or a ray test).
template <class Base>
struct CandidateCallback : Base {
    std::vector<ColliderSlot*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (auto* actor = static_cast<Actor*>(object->getUserPointer())) {
            // A body's compound is a single broad phase object, so all its colliders are added
            // even when the query is near just one of them. The narrow test of each collider drops
            // the rest.
            for (ColliderSlot* slot : actor->slots)
                out->push_back(slot);
        }
        return true;
    }
};

// Gathers the contact points of one pair test. A point at or below the threshold sets hit, but
// normal and deepest change only for negative distances, because deepest starts at 0. Shapes that
// merely touch therefore give a hit with a zero normal.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* query = nullptr;
    btScalar threshold = 0;
    bool hit = false;
    btVector3 normal{0, 0, 0};
    btScalar deepest = 0;
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (cp.getDistance() <= threshold) {
            hit = true;
            if (cp.getDistance() < deepest) {
                deepest = cp.getDistance();
                // The normal points from the second object towards the first; we
                // want it pointing at the query shape.
                const bool queryFirst = a == nullptr || a->getCollisionObject() == query;
                normal = queryFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
            }
        }
        return 0;
    }
};

// A cast's hit from Bullet's closest-result callback (ray or convex sweep).
template <class Callback>
ShapeHit HitFrom(ColliderSlot* slot, const Callback& cb) {
    ShapeHit hit;
    hit.slot = slot;
    hit.fraction = cb.m_closestHitFraction;
    hit.point = cb.m_hitPointWorld;
    // Normalizing a zero vector would divide by zero, so a hit without a usable normal reports
    // straight up.
    hit.normal =
        cb.m_hitNormalWorld.length2() > 0 ? cb.m_hitNormalWorld.normalized() : btVector3(0, 1, 0);
    return hit;
}

void SortBySerial(std::vector<ColliderSlot*>& slots) {
    std::sort(slots.begin(), slots.end(),
              [](const ColliderSlot* a, const ColliderSlot* b) { return a->serial < b->serial; });
    // unique drops equal neighbours only, so it relies on the sort just before it.
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
}

// Nearest first; among equals the collider enabled first.
void SortNearest(std::vector<ShapeHit>& hits) {
    std::sort(hits.begin(), hits.end(), [](const ShapeHit& a, const ShapeHit& b) {
        return a.fraction < b.fraction ||
               (a.fraction == b.fraction && a.slot->serial < b.slot->serial);
    });
}

// Keeps the nearest of the hits visited in collider order.
struct Nearest {
    // Refers to the caller's variable, which stays as it was when nothing is hit.
    ShapeHit& best;
    bool found = false;
    void operator()(const ShapeHit& hit) {
        // The strict comparison keeps the earlier hit on a tie. With serials 3 and 7 both at
        // fraction 0.4, serial 3 stays, which is the one SortNearest would put first.
        if (!found || hit.fraction < best.fraction)
            best = hit;
        found = true;
    }
};

}  // namespace

Queries::Queries(PhysicsImpl& impl) : impl_(impl) {
    // Room for a busy spot, so that queries seldom grow the pools while playing.
    slotPool.reserve(64);
    hitPool.reserve(32);
    penetrationPool.reserve(16);
}

// Decides whether a query may see a collider, using cheap tests only, so callers run it before any
// shape test. It also ensures that built and actor are set, which the code after it dereferences
// without checking.
bool Queries::Accept(const ColliderSlot& slot, const QueryFilter& f) const {
    if (!slot.built || slot.actor == nullptr || !slot.actor->inWorld)
        return false;
    if (slot.trigger && !f.hitTriggers)
        return false;
    // Bit n of the mask stands for layer n: mask 8 shifted by layer 3 leaves 1, so the slot
    // passes. The unsigned cast keeps the shift free of sign extension. The layer must lie in 0 to
    // 31.
    if (((static_cast<std::uint32_t>(f.mask) >> slot.layer) & 1u) == 0)
        return false;
    // Compares actors, not slots, so excluding a body leaves out every collider in its compound.
    if (f.exclude != nullptr && slot.actor == f.exclude)
        return false;
    // A negative collideLayer switches the layer matrix off for this query.
    if (f.collideLayer >= 0 && impl_.LayersIgnored(f.collideLayer, slot.layer))
        return false;
    if (f.self != nullptr && !impl_.ignoredPairs.empty()) {
        // The set stores each pair smaller id first, so the key must be ordered the same way: ids
        // 9 and 4 are looked up as (4, 9).
        auto key = std::minmax({f.self->GetInstanceID(), slot.instanceId});
        if (impl_.ignoredPairs.count({key.first, key.second}) != 0)
            return false;
    }
    return true;
}

void Queries::Candidates(const btVector3& aabbMin, const btVector3& aabbMax,
                         std::vector<ColliderSlot*>& out) const {
    CandidateCallback<btBroadphaseAabbCallback> cb;
    cb.out = &out;
    impl_.broadphase->aabbTest(aabbMin, aabbMax, cb);
    SortBySerial(out);
}

void Queries::RayCandidates(const btVector3& from, const btVector3& to,
                            std::vector<ColliderSlot*>& out) const {
    // Walks the tree along the ray rather than testing its whole bounding box,
    // which for long diagonal rays would be most of the scene.
    CandidateCallback<btBroadphaseRayCallback> cb;
    cb.out = &out;
    const btVector3 delta = to - from;
    // A ray shorter than about 1e-6 has no dependable direction to normalize, so it finds no
    // candidates and hits nothing.
    if (delta.length2() < 1e-12f)
        return;
    const btVector3 dir = delta.normalized();
    for (int i = 0; i < 3; ++i) {
        // The tree's box test multiplies by the inverse direction and uses the signs to choose the
        // near side on each axis, so both must be filled before rayTest. Direction (0, -1, 0)
        // gives inverses (large, -1, large) and signs (0, 1, 0); the large value avoids dividing
        // by zero.
        cb.m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
        cb.m_signs[i] = cb.m_rayDirectionInverse[i] < 0.0f;
    }
    // As dir has unit length, this is the length of the ray: a delta of (3, 0, 4) gives 5.
    cb.m_lambda_max = dir.dot(delta);
    impl_.broadphase->rayTest(from, to, cb);
    SortBySerial(out);
}

bool Queries::Overlaps(const btCollisionShape* shape, const btTransform& pose,
                       const ColliderSlot& slot, btScalar threshold) const {
    // Temporary objects carry the two shapes, so one child of a compound is tested alone at its
    // own world pose instead of with its whole body.
    btCollisionObject query;
    query.setCollisionShape(const_cast<btCollisionShape*>(shape));
    query.setWorldTransform(pose);
    btCollisionObject target;
    target.setCollisionShape(slot.built->shape.get());
    target.setWorldTransform(impl_.WorldTransformOf(slot));
    OverlapCallback cb;
    cb.query = &query;
    cb.threshold = threshold;
    impl_.dynamics->contactPairTest(&query, &target, cb);
    return cb.hit;
}

template <class Visit>
void Queries::EachRayHit(const btVector3& from, const btVector3& to, const QueryFilter& filter,
                         Visit&& visit) {
    Borrowed<ColliderSlot*> candidates(slotPool);
    // RayCandidates appends to the list it is given, so a borrowed one has to be emptied first.
    candidates->clear();
    RayCandidates(from, to, *candidates);
    const btTransform fromT(btQuaternion::getIdentity(), from);
    const btTransform toT(btQuaternion::getIdentity(), to);
    // A tiny sphere stands in for the ray's origin, since the overlap test needs a shape.
    btSphereShape point(1e-4f);
    const btTransform pointPose(btQuaternion::getIdentity(), from);
    for (ColliderSlot* slot : *candidates) {
        if (!Accept(*slot, filter))
            continue;
        const btTransform pose = impl_.WorldTransformOf(*slot);
        if (slot->built->convex) {
            btVector3 mn, mx;
            slot->built->shape->getAabb(pose, mn, mx);
            // A ray that starts inside a convex collider does not hit that collider, though it can
            // still hit others further on. The box check comes first because it is far cheaper
            // than the contact test and rules out most colliders.
            const bool inBox = from.x() >= mn.x() && from.y() >= mn.y() && from.z() >= mn.z() &&
                               from.x() <= mx.x() && from.y() <= mx.y() && from.z() <= mx.z();
            if (inBox && Overlaps(&point, pointPose, *slot))
                continue;
        }
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        // Triangles facing away from the ray are ignored, so a ray starting inside a closed mesh
        // with outward faces leaves it without a hit.
        cb.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
        btCollisionWorld::rayTestSingle(fromT, toT, slot->actor->object, slot->built->shape.get(),
                                        pose, cb);
        if (cb.hasHit())
            visit(HitFrom(slot, cb));
    }
}

bool Queries::NearestRayHit(const btVector3& from, const btVector3& to, const QueryFilter& filter,
                            ShapeHit& nearest) {
    Nearest keep{nearest};
    // keep is passed by reference, so the found flag set during the walk can be read afterwards.
    EachRayHit(from, to, filter, keep);
    return keep.found;
}

void Queries::RayHits(const btVector3& from, const btVector3& to, const QueryFilter& filter,
                      std::vector<ShapeHit>& out) {
    out.clear();
    EachRayHit(from, to, filter, [&out](const ShapeHit& hit) { out.push_back(hit); });
    // Hits arrive in serial order, not by distance, so they are sorted once all are in.
    SortNearest(out);
}

template <class Visit>
void Queries::EachSweepHit(const btConvexShape* shape, const btTransform& from,
                           const btTransform& to, const QueryFilter& filter, bool skipStartOverlaps,
                           Visit&& visit) {
    btVector3 aMin, aMax, bMin, bMax;
    shape->getAabb(from, aMin, aMax);
    shape->getAabb(to, bMin, bMax);
    // The start box is copied before aMin and aMax grow to cover both ends, because the start
    // overlap check needs it alone. A shape of half width 1 moved from x 0 to 10 searches x from
    // -1 to 11.
    const btVector3 startMin = aMin, startMax = aMax;
    aMin.setMin(bMin);
    aMax.setMax(bMax);
    Borrowed<ColliderSlot*> candidates(slotPool);
    candidates->clear();
    Candidates(aMin, aMax, *candidates);
    for (ColliderSlot* slot : *candidates) {
        if (!Accept(*slot, filter))
            continue;
        const btTransform pose = impl_.WorldTransformOf(*slot);
        if (skipStartOverlaps) {
            btVector3 mn, mx;
            slot->built->shape->getAabb(pose, mn, mx);
            // Only colliders whose box meets the shape's starting box can overlap it there, so the
            // contact test is spared for those further along the path.
            const bool near = TestAabbAgainstAabb2(startMin, startMax, mn, mx);
            if (near && Overlaps(shape, from, *slot))
                continue;
        }
        btCollisionWorld::ClosestConvexResultCallback cb(from.getOrigin(), to.getOrigin());
        btCollisionWorld::objectQuerySingle(shape, from, to, slot->actor->object,
                                            slot->built->shape.get(), pose, cb, 0);
        if (cb.hasHit())
            visit(HitFrom(slot, cb));
    }
}

bool Queries::NearestSweepHit(const btConvexShape* shape, const btTransform& from,
                              const btTransform& to, const QueryFilter& filter,
                              bool skipStartOverlaps, ShapeHit& nearest) {
    Nearest keep{nearest};
    EachSweepHit(shape, from, to, filter, skipStartOverlaps, keep);
    return keep.found;
}

void Queries::SweepHits(const btConvexShape* shape, const btTransform& from, const btTransform& to,
                        const QueryFilter& filter, bool skipStartOverlaps,
                        std::vector<ShapeHit>& out) {
    out.clear();
    EachSweepHit(shape, from, to, filter, skipStartOverlaps,
                 [&out](const ShapeHit& hit) { out.push_back(hit); });
    SortNearest(out);
}

template <class Visit>
void Queries::EachOverlap(const btCollisionShape* shape, const btTransform& pose,
                          const QueryFilter& filter, Visit&& visit) {
    btVector3 mn, mx;
    shape->getAabb(pose, mn, mx);
    Borrowed<ColliderSlot*> candidates(slotPool);
    candidates->clear();
    Candidates(mn, mx, *candidates);
    for (ColliderSlot* slot : *candidates) {
        // The order matters: Accept guards the overlap test, and visit sees only real overlaps. A
        // visitor returning false ends the whole walk.
        if (Accept(*slot, filter) && Overlaps(shape, pose, *slot) && !visit(slot))
            return;
    }
}

void Queries::OverlapSlots(const btCollisionShape* shape, const btTransform& pose,
                           const QueryFilter& filter, std::vector<ColliderSlot*>& out) {
    out.clear();
    EachOverlap(shape, pose, filter, [&out](ColliderSlot* slot) {
        out.push_back(slot);
        return true;
    });
}

bool Queries::AnyOverlap(const btCollisionShape* shape, const btTransform& pose,
                         const QueryFilter& filter) {
    bool any = false;
    EachOverlap(shape, pose, filter, [&any](ColliderSlot*) {
        any = true;
        // One overlap settles the answer, so the remaining candidates are not tested.
        return false;
    });
    return any;
}

void Queries::Penetrations(const btCollisionShape* shape, const btTransform& pose,
                           const QueryFilter& filter, std::vector<Penetration>& out) {
    out.clear();
    btVector3 mn, mx;
    shape->getAabb(pose, mn, mx);
    Borrowed<ColliderSlot*> candidates(slotPool);
    candidates->clear();
    Candidates(mn, mx, *candidates);
    btCollisionObject query;
    query.setCollisionShape(const_cast<btCollisionShape*>(shape));
    query.setWorldTransform(pose);
    for (ColliderSlot* slot : *candidates) {
        if (!Accept(*slot, filter))
            continue;
        btCollisionObject target;
        target.setCollisionShape(slot->built->shape.get());
        target.setWorldTransform(impl_.WorldTransformOf(*slot));
        OverlapCallback cb;
        cb.query = &query;
        cb.threshold = 0;
        impl_.dynamics->contactPairTest(&query, &target, cb);
        // Touching without depth counts as a hit but leaves deepest at 0 and the normal at zero,
        // which gives no direction to push, so it is left out. Depth is reported positive: a
        // distance of -0.2 becomes 0.2, along a normal pointing towards the query shape.
        if (cb.hit && cb.deepest < 0)
            out.push_back({cb.normal, -cb.deepest, slot});
    }
}

// Unlike the other queries this one does not go through Accept, so the slot must already have its
// built shape. When it returns false, out is left unwritten.
bool Queries::ClosestPoint(const ColliderSlot& slot, const btVector3& point, btVector3& out) const {
    btSphereShape probe(1e-4f);
    const btTransform pose(btQuaternion::getIdentity(), point);
    // A point inside a convex collider is its own closest point. Without this early return the
    // contact test would give a point on the surface.
    if (slot.built->convex && Overlaps(&probe, pose, slot)) {
        out = point;
        return true;
    }
    btCollisionObject query;
    query.setCollisionShape(&probe);
    query.setWorldTransform(pose);
    btCollisionObject target;
    target.setCollisionShape(slot.built->shape.get());
    target.setWorldTransform(impl_.WorldTransformOf(slot));
    struct Closest : btCollisionWorld::ContactResultCallback {
        btScalar best = BT_LARGE_FLOAT;
        btVector3 point{0, 0, 0};
        bool needsCollision(btBroadphaseProxy*) const override { return true; }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            if (cp.getDistance() < best) {
                best = cp.getDistance();
                point = cp.getPositionWorldOnB();
            }
            return 0;
        }
    } cb;
    // The default threshold of 0 would keep the test to shapes that touch; this one lets it report
    // points across a gap.
    cb.m_closestDistanceThreshold = 1e6f;
    impl_.dynamics->contactPairTest(&query, &target, cb);
    // With no contact reported, best still has its starting value and there is no point to return.
    if (!(cb.best < BT_LARGE_FLOAT))
        return false;
    out = cb.point;
    return true;
}

RaycastHit Queries::ToHit(const ShapeHit& hit, float length) const {
    RaycastHit out;
    out.point = FromBt(hit.point);
    out.normal = FromBt(hit.normal);
    // The fraction runs from 0 to 1 along the cast, so length must be that of the same cast: 0.25
    // of a length of 20 is a distance of 5.
    out.distance = hit.fraction * length;
    Collider& c = *hit.slot->collider;
    out.collider = Handle<Collider>(&c);
    out.rigidbody = Handle<Rigidbody>(c.attachedRigidbody());
    out.transform = BodyOrOwnTransform(c);
    return out;
}

}  // namespace sk::detail
