/*
 * Runs one world's physics: its settings and layer table, the scene queries, and the hook that
 * steps the simulation. The state lives in the PhysicsImpl behind impl_, which the constructor
 * builds and ties to the world's physics step. A cast checks its arguments, calls SyncTransforms
 * so that Bullet sees pending edits, builds a QueryFilter and lets impl_->queries search; the
 * helpers Nearest, All and Overlapping turn results into public types. Changes to what may collide
 * end in Refresh, because pairs Bullet has already found would otherwise keep their contacts.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/Borrowed.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/FilteredWorld.h"
#include "platform/physics/detail/PhysicsImpl.h"

namespace sk {

using detail::FromBt;
using detail::ToBt;

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<detail::PhysicsImpl>(world)) {
    // The hook captures this, so the object must stay at its address and outlive any step the
    // world runs.
    world.OnPhysicsStep([this](float dt) { impl_->Step(dt); });
}

// Defined here, where PhysicsImpl is a complete type; unique_ptr cannot delete it from the
// header's forward declaration.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Current() {
    World* world = World::Current();
    if (world == nullptr)
        std::abort();
    return world->Service<PhysicsWorld>();
}

World& PhysicsWorld::world() const {
    return impl_->world;
}

Vector3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
    impl_->gravity = gravity;
    impl_->dynamics->setGravity(ToBt(gravity));
    // Bullet puts resting bodies to sleep, and a sleeping body would ignore the new gravity until
    // something woke it. Bodies that do not use gravity are left as they are.
    for (auto& body : impl_->bodies) {
        if (body->gravity)
            body->rigid->activate(true);
    }
}

bool PhysicsWorld::queriesHitTriggers() const {
    return impl_->queriesHitTriggers;
}
void PhysicsWorld::SetQueriesHitTriggers(bool hit) {
    impl_->queriesHitTriggers = hit;
}

int PhysicsWorld::NameToLayer(std::string_view name) const {
    // Unnamed layers hold an empty string, so an empty name would otherwise match the first of
    // them.
    if (name.empty())
        return -1;
    // The lowest index wins when two layers share a name, since SetLayerName does not check for
    // duplicates.
    for (int i = 0; i < 32; ++i) {
        if (impl_->layerNames[i] == name)
            return i;
    }
    return -1;
}

std::string PhysicsWorld::LayerToName(int layer) const {
    if (layer < 0 || layer > 31)
        return {};
    return impl_->layerNames[layer];
}

void PhysicsWorld::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer > 31) {
        impl_->world.log().Warning("Physics: layer " + std::to_string(layer) + " is out of range");
        return;
    }
    impl_->layerNames[layer] = std::move(name);
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        impl_->world.log().Warning("Physics: IgnoreLayerCollision needs layers 0..31");
        return;
    }
    // Both rows are written to keep the matrix symmetric: ignoring layers 3 and 8 sets bit 8 of
    // layerIgnore[3] and bit 3 of layerIgnore[8]. With layer1 equal to layer2 the same bit is
    // written twice, and the layer ignores itself.
    auto set = [&](int a, int b) {
        if (ignore) {
            impl_->layerIgnore[a] |= 1u << b;
        } else {
            impl_->layerIgnore[a] &= ~(1u << b);
        }
    };
    set(layer1, layer2);
    set(layer2, layer1);
    // Re-adding drops old pairs and their contacts, or lets the broad phase find
    // them again.
    for (auto& slot : impl_->colliders) {
        if (slot->own && (slot->layer == layer1 || slot->layer == layer2))
            impl_->Refresh(*slot->own);
    }
    // Bodies are refreshed without a layer test, so the call costs more in a world with many
    // bodies, even when the bit already had the wanted value.
    for (auto& body : impl_->bodies)
        impl_->Refresh(body->actor);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31)
        return false;
    return impl_->LayersIgnored(layer1, layer2);
}

void PhysicsWorld::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    // Ordering the two IDs makes (a, b) and (b, a) the same key: 12 and 7 give (7, 12) either way
    // round. The braces matter: this overload of minmax returns values, while the two-argument one
    // returns references, which would dangle if bound to temporaries.
    auto key = std::minmax({a.GetInstanceID(), b.GetInstanceID()});
    if (ignore) {
        // No change to the set means no refresh, so repeating a call is cheap and leaves existing
        // contacts alone.
        if (!impl_->ignoredPairs.insert({key.first, key.second}).second)
            return;
    } else if (impl_->ignoredPairs.erase({key.first, key.second}) == 0) {
        return;
    }
    // Re-adding drops the pair's old contacts, or lets the broad phase find it again.
    for (const Collider* c : {&a, &b}) {
        if (detail::ColliderSlot* slot = impl_->SlotOf(*c); slot && slot->actor) {
            impl_->Refresh(*slot->actor);
        }
    }
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
    auto key = std::minmax({a.GetInstanceID(), b.GetInstanceID()});
    return impl_->ignoredPairs.count({key.first, key.second}) != 0;
}

namespace {

using detail::Borrowed;
using detail::ColliderSlot;
using detail::PhysicsImpl;
using detail::QueryFilter;
using detail::ShapeHit;

// Casts are cut to this length, because the end point must be finite and callers may ask for an
// infinite distance.
constexpr float kMaxQueryDistance = 100000.0f;

// Where a cast starts and ends; false when it goes nowhere.
struct Cast {
    btTransform from;
    btTransform to;
    float length = 0;
};
// Fills cast from a start pose and a direction of any usable length. Start (0, 0, 0), direction
// (0, 0, 2) and maxDistance 10 give magnitude 2, unit direction (0, 0, 1) and an end at (0, 0,
// 10). A distance of 0 is accepted and makes start and end equal.
bool PrepareCast(Vector3 start, Quaternion orientation, Vector3 direction, float maxDistance,
                 Cast& cast) {
    const float mag = direction.magnitude();
    // Written as negated comparisons so that NaN is refused too; a plain mag <= 1e-6f would let it
    // through to the division.
    if (!(mag > 1e-6f) || !(maxDistance >= 0.0f))
        return false;
    cast.length = std::min(maxDistance, kMaxQueryDistance);
    const btQuaternion q = ToBt(orientation);
    cast.from = btTransform(q, ToBt(start));
    cast.to = btTransform(q, ToBt(start + direction / mag * cast.length));
    return true;
}

// A box for casts and overlaps: Bullet needs some thickness on every axis, and
// a margin no larger than `maxMargin`.
struct QueryBox {
    QueryBox(Vector3 halfExtents, btScalar maxMargin)
        : shape(btVector3(std::max(std::fabs(halfExtents.x), 1e-4f),
                          std::max(std::fabs(halfExtents.y), 1e-4f),
                          std::max(std::fabs(halfExtents.z), 1e-4f))) {
        // Half of the thinnest half extent caps the margin: half extents (1, 0.004, 1) with
        // maxMargin 0.01 give min(0.01, 0.002) = 0.002. Bullet's box keeps its outer size when the
        // margin changes, so the query's reach stays the same.
        shape.setMargin(std::min(maxMargin, shape.getHalfExtentsWithMargin().minAxis() * 0.5f));
    }
    btBoxShape shape;
};

QueryFilter Filter(const PhysicsImpl& impl, int layerMask, QueryTriggerInteraction triggers) {
    QueryFilter filter;
    filter.mask = layerMask;
    filter.hitTriggers = impl.HitTriggers(triggers);
    return filter;
}

// Rays are swept without a shape.
bool Nearest(PhysicsImpl& impl, const btConvexShape* shape, const Cast& cast,
             const QueryFilter& filter, RaycastHit* hit) {
    ShapeHit nearest;
    const bool found =
        shape != nullptr
            ? impl.queries.NearestSweepHit(shape, cast.from, cast.to, filter, true, nearest)
            : impl.queries.NearestRayHit(cast.from.getOrigin(), cast.to.getOrigin(), filter,
                                         nearest);
    // hit stays untouched when nothing is found, and may be null when the caller wants the result
    // alone.
    if (found && hit != nullptr)
        *hit = impl.queries.ToHit(nearest, cast.length);
    return found;
}

std::vector<RaycastHit> All(PhysicsImpl& impl, const btConvexShape* shape, const Cast& cast,
                            const QueryFilter& filter) {
    // Collects into a vector from the query pool, then converts into one the caller owns, so
    // nothing from the pool leaves this function.
    Borrowed<ShapeHit> hits(impl.queries.hitPool);
    if (shape != nullptr) {
        impl.queries.SweepHits(shape, cast.from, cast.to, filter, true, *hits);
    } else {
        impl.queries.RayHits(cast.from.getOrigin(), cast.to.getOrigin(), filter, *hits);
    }
    std::vector<RaycastHit> out;
    out.reserve(hits->size());
    for (const ShapeHit& h : *hits)
        out.push_back(impl.queries.ToHit(h, cast.length));
    return out;
}

std::vector<Handle<Collider>> Overlapping(PhysicsImpl& impl, const btCollisionShape& shape,
                                          const btTransform& pose, const QueryFilter& filter) {
    Borrowed<ColliderSlot*> slots(impl.queries.slotPool);
    impl.queries.OverlapSlots(&shape, pose, filter, *slots);
    std::vector<Handle<Collider>> out;
    out.reserve(slots->size());
    for (ColliderSlot* slot : *slots)
        out.emplace_back(slot->collider);
    return out;
}

}  // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance,
                           int layerMask, QueryTriggerInteraction triggers) {
    Cast cast;
    // Refused arguments return before SyncTransforms, so they cost no sync.
    if (!PrepareCast(origin, Quaternion::identity, direction, maxDistance, cast))
        return false;
    SyncTransforms();
    return Nearest(*impl_, nullptr, cast, Filter(*impl_, layerMask, triggers), hit);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction,
                                                 float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
    Cast cast;
    if (!PrepareCast(origin, Quaternion::identity, direction, maxDistance, cast))
        return {};
    SyncTransforms();
    return All(*impl_, nullptr, cast, Filter(*impl_, layerMask, triggers));
}

bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit* hit,
                              float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    Cast cast;
    if (!(radius > 0) || !PrepareCast(origin, Quaternion::identity, direction, maxDistance, cast))
        return false;
    SyncTransforms();
    const btSphereShape shape(radius);
    return Nearest(*impl_, &shape, cast, Filter(*impl_, layerMask, triggers), hit);
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                                    float maxDistance, int layerMask,
                                                    QueryTriggerInteraction triggers) {
    Cast cast;
    if (!(radius > 0) || !PrepareCast(origin, Quaternion::identity, direction, maxDistance, cast))
        return {};
    SyncTransforms();
    const btSphereShape shape(radius);
    return All(*impl_, &shape, cast, Filter(*impl_, layerMask, triggers));
}

bool PhysicsWorld::BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction, RaycastHit* hit,
                           Quaternion orientation, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers) {
    Cast cast;
    if (!PrepareCast(center, orientation.normalized(), direction, maxDistance, cast))
        return false;
    SyncTransforms();
    const QueryBox box(halfExtents, 0.01f);
    return Nearest(*impl_, &box.shape, cast, Filter(*impl_, layerMask, triggers), hit);
}

std::vector<RaycastHit> PhysicsWorld::BoxCastAll(Vector3 center, Vector3 halfExtents,
                                                 Vector3 direction, Quaternion orientation,
                                                 float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
    Cast cast;
    if (!PrepareCast(center, orientation.normalized(), direction, maxDistance, cast))
        return {};
    SyncTransforms();
    const QueryBox box(halfExtents, 0.01f);
    return All(*impl_, &box.shape, cast, Filter(*impl_, layerMask, triggers));
}

std::vector<Handle<Collider>> PhysicsWorld::OverlapSphere(Vector3 position, float radius,
                                                          int layerMask,
                                                          QueryTriggerInteraction triggers) {
    // Unlike SphereCast, a radius of 0 is allowed: it is raised to 1e-4 below and so acts almost
    // as a point test. Negative or NaN finds nothing.
    if (!(radius >= 0))
        return {};
    SyncTransforms();
    const btSphereShape shape(std::max(radius, 1e-4f));
    return Overlapping(*impl_, shape, btTransform(btQuaternion::getIdentity(), ToBt(position)),
                       Filter(*impl_, layerMask, triggers));
}

bool PhysicsWorld::CheckSphere(Vector3 position, float radius, int layerMask,
                               QueryTriggerInteraction triggers) {
    if (!(radius >= 0))
        return false;
    SyncTransforms();
    const btSphereShape shape(std::max(radius, 1e-4f));
    return impl_->queries.AnyOverlap(&shape,
                                     btTransform(btQuaternion::getIdentity(), ToBt(position)),
                                     Filter(*impl_, layerMask, triggers));
}

std::vector<Handle<Collider>> PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents,
                                                       Quaternion orientation, int layerMask,
                                                       QueryTriggerInteraction triggers) {
    SyncTransforms();
    // maxMargin 0 leaves this box without a collision margin, where the casts allow up to 0.01.
    const QueryBox box(halfExtents, 0.0f);
    return Overlapping(*impl_, box.shape, btTransform(ToBt(orientation.normalized()), ToBt(center)),
                       Filter(*impl_, layerMask, triggers));
}

void PhysicsWorld::Simulate(float dt) {
    impl_->Step(dt);
}

void PhysicsWorld::SyncTransforms() {
    // During a step this is skipped, so a query made then sees the state Bullet already holds
    // instead of pushing edits into a running simulation.
    if (!impl_->simulating)
        impl_->Sync();
}

int PhysicsWorld::colliderCount() const {
    return static_cast<int>(impl_->colliders.size());
}
int PhysicsWorld::bodyCount() const {
    return static_cast<int>(impl_->bodies.size());
}

}  // namespace sk
