/*
 * Declares a static front for the current world's physics, with mask constants and default
 * arguments but no state. The PhysicsWorld queries behind it take no defaults, so what a query
 * does when arguments are left out is decided here: infinite distance, identity orientation and
 * the world's own trigger setting. The default layer mask is not the same for casts and for
 * overlap lists. Changing a default affects the callers that omit that argument once they are
 * recompiled.
 */
#pragma once

#include <vector>

#include "platform/base/Mathf.h"
#include "platform/base/Quaternion.h"
#include "platform/base/Ray.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Handle.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/RaycastHit.h"

namespace sk {

class Collider;

// Queries and settings of the current world's physics (PhysicsWorld::Current()).
// See PhysicsWorld for the rules the queries follow.
class Physics {
public:
    // A mask with bit 2 set, so its value is 4; the layer index is 2. Do not pass it where a layer
    // number is expected, as in IgnoreLayerCollision.
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    // Every bit but bit 2, which is -5 as an int, so queries using it pass over colliders on layer
    // 2.
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;

    static Vector3 gravity();
    static void SetGravity(Vector3 gravity);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // The third argument is a distance. An int mask passed there converts silently to float:
    // Raycast(o, d, 1 << 8) searches 256 units on the default layers. Give maxDistance explicitly
    // whenever a mask is passed. PhysicsWorld cuts the infinite default to 100000 units.
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Empty when nothing is hit, direction is zero or maxDistance is negative.
    static std::vector<RaycastHit> RaycastAll(
        Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
        int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(
        const Ray& ray, float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // There is no distance parameter: the segment's own length is the limit, and an int third
    // argument is the layer mask, unlike in Raycast.
    static bool Linecast(Vector3 start, Vector3 end, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit,
                         int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // radius must be above zero; zero, negative or NaN finds nothing rather than acting as a ray.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = Mathf::Infinity,
                           int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit,
                           float maxDistance = Mathf::Infinity,
                           int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> SphereCastAll(
        Vector3 origin, float radius, Vector3 direction, float maxDistance = Mathf::Infinity,
        int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // halfExtents run from the center to the faces: a 2 x 1 x 4 box is (1, 0.5, 2). orientation
    // comes before maxDistance, so it has to be given in order to limit the distance.
    static bool BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction,
                        Quaternion orientation = Quaternion::identity,
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction, RaycastHit& hit,
                        Quaternion orientation = Quaternion::identity,
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> BoxCastAll(
        Vector3 center, Vector3 halfExtents, Vector3 direction,
        Quaternion orientation = Quaternion::identity, float maxDistance = Mathf::Infinity,
        int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Defaults to AllLayers, so colliders on layer 2 are listed here, though CheckSphere and the
    // casts skip them by default.
    static std::vector<Handle<Collider>> OverlapSphere(
        Vector3 position, float radius, int layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Handle<Collider>> OverlapBox(
        Vector3 center, Vector3 halfExtents, Quaternion orientation = Quaternion::identity,
        int layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(Vector3 position, float radius, int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);
    // Takes layer indices 0 to 31, not masks, and applies both ways round. Other values log a
    // warning and change nothing.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    static void SyncTransforms();
};

}  // namespace sk
