#pragma once

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Quaternion.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Handle.h"
#include "platform/engine/PhysicsCallbacks.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/detail/ColliderShape.h"
#include "platform/physics/detail/Queries.h"
#include "platform/physics/detail/ScriptCallbacks.h"

namespace sk {
class World;
class Collider;
class Rigidbody;
class Transform;
class CharacterController;
class VehiclePhysics;
}  // namespace sk

namespace sk::detail {

enum class ActorKind { Static, Trigger, Body, Character };

struct Actor;
struct BodySlot;

// One link of a collider's parent chain with its local values.
struct LocalPose {
    const void* t = nullptr;
    Vector3 p;
    Quaternion r;
    Vector3 s;
    bool SameValues(const LocalPose& o) const {
        return p.x == o.p.x && p.y == o.p.y && p.z == o.p.z && r.x == o.r.x && r.y == o.r.y &&
               r.z == o.r.z && r.w == o.r.w && s.x == o.s.x && s.y == o.s.y && s.z == o.s.z;
    }
};

// The physics record of one enabled collider.
struct ColliderSlot {
    Collider* collider = nullptr;
    std::uint64_t serial = 0;
    int instanceId = 0;
    Actor* actor = nullptr;    // the Bullet object that carries the shape
    BodySlot* body = nullptr;  // the body it moves with
    int child = 0;             // index in the body's compound
    std::unique_ptr<BuiltShape> built;
    ShapeSpec desc;
    Vector3 scale{1, 1, 1};
    bool trigger = false;
    bool character = false;
    bool errorLogged = false;
    int layer = 0;
    btTransform local = btTransform::getIdentity();  // pose in the body's frame
    Vector3 lastPosition;
    Quaternion lastRotation;
    std::unique_ptr<Actor> own;  // for static, trigger and character colliders
    // The parent chain the attached body was looked up for; the lookup is
    // redone when the chain changes or a body comes or goes.
    std::vector<LocalPose> chain;
    bool chainValid = false;
    BodySlot* chainBody = nullptr;
    // The callbacks the scripts on its object and its body's object take, as
    // found in step `listenersStep`.
    PhysicsCallback listeners = PhysicsCallback::None;
    std::int64_t listenersStep = -1;
};

struct Actor {
    ActorKind kind = ActorKind::Static;
    btCollisionObject* object = nullptr;
    std::unique_ptr<btCollisionObject> plain;
    std::vector<ColliderSlot*> slots;  // compound children in order, or the one slot
    BodySlot* body = nullptr;
    bool inWorld = false;
};

// The physics record of one enabled rigid body.
struct BodySlot {
    Rigidbody* body = nullptr;
    std::uint64_t serial = 0;
    Actor actor;
    std::unique_ptr<btRigidBody> rigid;
    std::unique_ptr<btCompoundShape> compound;
    bool dirty = true;
    // What was last given to Bullet, to notice edits.
    float mass = -1.0f;
    bool kinematic = false;
    bool gravity = true;
    bool detect = true;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    Vector3 writtenPosition;
    Quaternion writtenRotation;
    Vector3 readVelocity;
    Vector3 readAngular;
    btVector3 preLinear{0, 0, 0};
    btVector3 preAngular{0, 0, 0};
};

// A collider a character controller's move touched.
struct MoveContact {
    ColliderSlot* slot = nullptr;
    Vector3 point;
    Vector3 normal;
    Vector3 direction;
    float length = 0.0f;
    Handle<Collider> collider;  // taken before the hit callbacks, which may destroy it
};

class ContactDispatcher;
class FilteredDispatcher;
class FilteredWorld;
struct PairFilter;

// The transform a hit or contact names: the body's, else the collider's own.
Handle<Transform> BodyOrOwnTransform(Collider& collider);

// Everything behind PhysicsWorld; shared with the physics components.
struct PhysicsImpl {
    explicit PhysicsImpl(World& world);
    ~PhysicsImpl();

    World& world;
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    // Sphere against box by its closed form; Bullet's default runs GJK on it.
    std::unique_ptr<btCollisionAlgorithmCreateFunc> sphereBox;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> boxSphere;
    std::unique_ptr<FilteredDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<FilteredWorld> dynamics;
    std::unique_ptr<PairFilter> pairFilter;
    std::unique_ptr<ContactDispatcher> contacts;
    Queries queries{*this};
    ScriptCallbacks scripts;

    std::vector<std::unique_ptr<ColliderSlot>> colliders;  // by serial
    std::vector<std::unique_ptr<BodySlot>> bodies;         // by serial
    std::uint64_t nextSerial = 1;
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;
    std::array<std::string, 32> layerNames;
    std::array<std::uint32_t, 32> layerIgnore{};
    std::set<std::pair<int, int>> ignoredPairs;  // instance ids, smaller first
    float lastStep = 0.02f;
    bool simulating = false;
    std::vector<VehiclePhysics*> vehicles;     // enabled, in enable order
    std::vector<MoveContact> moveContactPool;  // lent to CharacterController::Move

    // Registration from the components.
    void Attach(Collider& collider, bool character);
    void Detach(Collider& collider);
    void Attach(Rigidbody& body);
    void Detach(Rigidbody& body);

    void Sync();
    // Sync unless one already ran in this frame and physics step.
    void SyncIfStale();
    // What Sync does for one collider and the body it is in: enough to read its bounds.
    void SyncOne(ColliderSlot& slot);
    std::int64_t steps = 0;
    std::vector<LocalPose> chainScratch;
    std::pair<std::int64_t, std::int64_t> syncStamp{-1, -1};
    btDiscreteDynamicsWorld& bullet() const;
    // Moves a static, trigger or character collider's object to its transform now.
    void Repose(ColliderSlot& slot);
    void Step(float dt);

    btTransform WorldTransformOf(const ColliderSlot& slot) const;
    bool HitTriggers(QueryTriggerInteraction q) const {
        return q == QueryTriggerInteraction::Collide ||
               (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    }

    // Rules of who meets whom.
    bool LayersIgnored(int a, int b) const { return (layerIgnore[a & 31] >> (b & 31)) & 1u; }
    bool PairIgnored(const ColliderSlot& a, const ColliderSlot& b) const;
    bool ActorsMayMeet(const Actor& a, const Actor& b) const;
    ColliderSlot* SlotAt(const Actor& actor, int index) const;
    void FilterChildContacts();
    void Refresh(Actor& actor);

    BodySlot* BodyOf(const Rigidbody& body) const;
    ColliderSlot* SlotOf(const Collider& collider) const;

private:
    void UpdateCollider(ColliderSlot& slot);
    void Place(ColliderSlot& slot);
    void Unplace(ColliderSlot& slot);
    void RebuildBody(BodySlot& body);
    void UpdateBodyChildren(BodySlot& body);
    void ApplyBodySettings(BodySlot& body);
    void SyncBodyPose(BodySlot& body);
    void PreStep(float dt);
    void PostStep();
    btTransform LocalInBody(const ColliderSlot& slot, const BodySlot& body) const;
    void AddToWorld(Actor& actor);
    void RemoveFromWorld(Actor& actor);
};

}  // namespace sk::detail
