#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Quaternion.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Handle.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/RaycastHit.h"

namespace sk {

class World;
class Collider;
class Rigidbody;

namespace detail {
struct PhysicsImpl;
}

// The physics state of one world (world.Service<PhysicsWorld>()): the Bullet
// world, the layer table and collision matrix, and the trigger and contact
// bookkeeping. It steps inside the world's fixed-step loop, after FixedUpdate:
// pushes edits of colliders, bodies and transforms to Bullet, simulates one
// step, writes body poses back to their transforms and then sends the trigger
// and contact callbacks (enter, stay, exit, in that order; within each, pairs
// in the order their colliders were first enabled).
class PhysicsWorld {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The physics of World::Current(); aborts outside a world.
    static PhysicsWorld& Current();
    World& world() const;

    Vector3 gravity() const;
    void SetGravity(Vector3 gravity);
    // What QueryTriggerInteraction::UseGlobal means; true by default.
    bool queriesHitTriggers() const;
    void SetQueriesHitTriggers(bool hit);

    // Layer names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast",
    // 4 "Water", 5 "UI"; the rest are set by the game.
    int NameToLayer(std::string_view name) const;  // -1 when unknown
    std::string LayerToName(int layer) const;      // "" when unnamed
    void SetLayerName(int layer, std::string name);
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    // Two colliders stop (or start again) meeting each other.
    void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
    bool GetIgnoreCollision(const Collider& a, const Collider& b) const;

    // Queries. `direction` need not be unit length (zero finds nothing). Layer
    // masks select by the collider's object layer. Colliders that contain the
    // start of a cast (the origin of a ray, the start pose of a shape) are not
    // reported. Mesh colliders are hit only from their front side by rays.
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance,
                 int layerMask, QueryTriggerInteraction triggers);
    // Every collider along the ray (one hit each), nearest first.
    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                       int layerMask, QueryTriggerInteraction triggers);
    bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit* hit,
                    float maxDistance, int layerMask, QueryTriggerInteraction triggers);
    std::vector<RaycastHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                          float maxDistance, int layerMask,
                                          QueryTriggerInteraction triggers);
    bool BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction, RaycastHit* hit,
                 Quaternion orientation, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers);
    std::vector<RaycastHit> BoxCastAll(Vector3 center, Vector3 halfExtents, Vector3 direction,
                                       Quaternion orientation, float maxDistance, int layerMask,
                                       QueryTriggerInteraction triggers);
    // Colliders touching or inside the sphere, in the order they were enabled.
    std::vector<Handle<Collider>> OverlapSphere(Vector3 position, float radius, int layerMask,
                                                QueryTriggerInteraction triggers);
    std::vector<Handle<Collider>> OverlapBox(Vector3 center, Vector3 halfExtents,
                                             Quaternion orientation, int layerMask,
                                             QueryTriggerInteraction triggers);
    // Whether any collider touches or is inside the sphere.
    bool CheckSphere(Vector3 position, float radius, int layerMask,
                     QueryTriggerInteraction triggers);

    // One physics step of `dt` seconds with its callbacks (the world hook calls
    // this; tests may call it directly).
    void Simulate(float dt);
    // Pushes transform and collider edits to Bullet now (queries do it too).
    void SyncTransforms();

    // Counts for tests and diagnostics.
    int colliderCount() const;
    int bodyCount() const;

    detail::PhysicsImpl& impl() { return *impl_; }

private:
    std::unique_ptr<detail::PhysicsImpl> impl_;
};

}  // namespace sk
