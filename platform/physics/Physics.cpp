/*
 * Forwards static calls to the PhysicsWorld of the current world, so callers can query and
 * configure physics without holding a reference to it. Nothing is stored here: the world is looked
 * up again through P() on each call, and the settings belong to that world. The overloads unpack a
 * Ray into origin and direction, and turn a hit reference into a pointer, or into nullptr when the
 * caller wants just a yes or no. Argument checks, syncing and the search itself happen in
 * PhysicsWorld.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"

namespace sk {

namespace {
// Looked up per call and not cached, so a change of current world takes effect on the next call.
// Aborts the process when no world is current.
PhysicsWorld& P() {
    return PhysicsWorld::Current();
}
}  // namespace

Vector3 Physics::gravity() {
    return P().gravity();
}
void Physics::SetGravity(Vector3 gravity) {
    P().SetGravity(gravity);
}
bool Physics::queriesHitTriggers() {
    return P().queriesHitTriggers();
}
void Physics::SetQueriesHitTriggers(bool hit) {
    P().SetQueriesHitTriggers(hit);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // nullptr asks for the yes or no alone, so no RaycastHit is filled in.
    return P().Raycast(origin, direction, nullptr, maxDistance, layerMask, triggers);
}

// hit is written only when something is found; on false it keeps whatever the caller had in it, so
// check the result before reading it.
bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    return P().Raycast(origin, direction, &hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return P().Raycast(ray.origin(), ray.direction(), &hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return P().Raycast(ray.origin(), ray.direction(), nullptr, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    return P().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return P().RaycastAll(ray.origin(), ray.direction(), maxDistance, layerMask, triggers);
}

bool Physics::Linecast(Vector3 start, Vector3 end, int layerMask,
                       QueryTriggerInteraction triggers) {
    // Scratch hit that is thrown away; going through the other overload keeps the length
    // calculation in one place.
    RaycastHit hit;
    return Linecast(start, end, hit, layerMask, triggers);
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
    // d serves as both direction and length: from (1, 0, 0) to (1, 0, 5) gives d = (0, 0, 5) and a
    // distance of 5, and the cast normalizes d itself. When start and end coincide, d is zero and
    // the result is false, even inside a collider.
    const Vector3 d = end - start;
    return P().Raycast(start, d, &hit, d.magnitude(), layerMask, triggers);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return P().SphereCast(origin, radius, direction, &hit, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction triggers) {
    // The ray overload puts radius after the ray, while PhysicsWorld wants it between origin and
    // direction.
    return P().SphereCast(ray.origin(), radius, ray.direction(), &hit, maxDistance, layerMask,
                          triggers);
}

std::vector<RaycastHit> Physics::SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                               float maxDistance, int layerMask,
                                               QueryTriggerInteraction triggers) {
    return P().SphereCastAll(origin, radius, direction, maxDistance, layerMask, triggers);
}

bool Physics::BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction,
                      Quaternion orientation, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // The world's BoxCast takes the hit pointer before the orientation, so nullptr sits fourth
    // here.
    return P().BoxCast(center, halfExtents, direction, nullptr, orientation, maxDistance, layerMask,
                       triggers);
}

bool Physics::BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction, RaycastHit& hit,
                      Quaternion orientation, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return P().BoxCast(center, halfExtents, direction, &hit, orientation, maxDistance, layerMask,
                       triggers);
}

std::vector<RaycastHit> Physics::BoxCastAll(Vector3 center, Vector3 halfExtents, Vector3 direction,
                                            Quaternion orientation, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    return P().BoxCastAll(center, halfExtents, direction, orientation, maxDistance, layerMask,
                          triggers);
}

std::vector<Handle<Collider>> Physics::OverlapSphere(Vector3 position, float radius, int layerMask,
                                                     QueryTriggerInteraction triggers) {
    return P().OverlapSphere(position, radius, layerMask, triggers);
}

std::vector<Handle<Collider>> Physics::OverlapBox(Vector3 center, Vector3 halfExtents,
                                                  Quaternion orientation, int layerMask,
                                                  QueryTriggerInteraction triggers) {
    return P().OverlapBox(center, halfExtents, orientation, layerMask, triggers);
}

bool Physics::CheckSphere(Vector3 position, float radius, int layerMask,
                          QueryTriggerInteraction triggers) {
    return P().CheckSphere(position, radius, layerMask, triggers);
}

// The order of a and b does not matter; the pair is kept by instance ID in the current world.
void Physics::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    P().IgnoreCollision(a, b, ignore);
}
bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
    return P().GetIgnoreCollision(a, b);
}
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    P().IgnoreLayerCollision(layer1, layer2, ignore);
}
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return P().GetIgnoreLayerCollision(layer1, layer2);
}
// Queries already sync before they search, so they do not need this call first. It does nothing
// while a step is simulating.
void Physics::SyncTransforms() {
    P().SyncTransforms();
}

}  // namespace sk
