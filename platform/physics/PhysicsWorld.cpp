#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehiclePhysics.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/PhysicsImpl.h"

namespace sk::detail {

// Contacts closer than this count as touching.
constexpr btScalar kTouchDistance = 0.01f;
constexpr float kMaxQueryDistance = 100000.0f;

class FilteredDispatcher : public btCollisionDispatcher {
public:
    FilteredDispatcher(btCollisionConfiguration* config, PhysicsImpl& impl)
        : btCollisionDispatcher(config), impl_(impl) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (!btCollisionDispatcher::needsCollision(a, b))
            return false;
        auto* x = static_cast<const Actor*>(a->getUserPointer());
        auto* y = static_cast<const Actor*>(b->getUserPointer());
        return x == nullptr || y == nullptr || impl_.ActorsMayMeet(*x, *y);
    }

private:
    PhysicsImpl& impl_;
};

struct PairFilter : btOverlapFilterCallback {
    explicit PairFilter(PhysicsImpl& impl) : impl(impl) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(p1->m_clientObject);
        auto* x = static_cast<const Actor*>(a->getUserPointer());
        auto* y = static_cast<const Actor*>(b->getUserPointer());
        return x == nullptr || y == nullptr || impl.ActorsMayMeet(*x, *y);
    }
    PhysicsImpl& impl;
};

// Drops contact points between child colliders that must not meet, after the
// narrow phase and before the solver sees them.
class FilteredWorld : public btDiscreteDynamicsWorld {
public:
    FilteredWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                  btConstraintSolver* solver, btCollisionConfiguration* config, PhysicsImpl& impl)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), impl_(impl) {}
    void performDiscreteCollisionDetection() override {
        btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
        impl_.FilterChildContacts();
    }

private:
    PhysicsImpl& impl_;
};

namespace {

Vector3 PositionOf(const Component& c) {
    return c.transform().position();
}
Quaternion RotationOf(const Component& c) {
    return c.transform().rotation();
}

bool SamePose(Vector3 p, Quaternion q, Vector3 p2, Quaternion q2) {
    return (p - p2).sqrMagnitude() < 1e-12f && std::fabs(q.x - q2.x) < 1e-7f &&
           std::fabs(q.y - q2.y) < 1e-7f && std::fabs(q.z - q2.z) < 1e-7f &&
           std::fabs(q.w - q2.w) < 1e-7f;
}

bool SameTransform(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-12f &&
           std::fabs(a.getRotation().dot(b.getRotation())) > 1.0f - 1e-7f;
}

btVector3 LinearFactor(RigidbodyConstraints c) {
    return {HasFlag(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
            HasFlag(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
            HasFlag(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}

btVector3 AngularFactor(RigidbodyConstraints c) {
    return {HasFlag(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
            HasFlag(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
            HasFlag(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}

struct CandidateCallback : btBroadphaseAabbCallback {
    std::vector<ColliderSlot*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (auto* actor = static_cast<Actor*>(object->getUserPointer())) {
            for (ColliderSlot* slot : actor->slots)
                out->push_back(slot);
        }
        return true;
    }
};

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

btVector3 PointVelocity(const BodySlot* body, const btVector3& point) {
    if (body == nullptr || !body->rigid)
        return {0, 0, 0};
    btVector3 r = point - body->rigid->getWorldTransform().getOrigin();
    return body->preLinear + body->preAngular.cross(r);
}

}  // namespace

PhysicsImpl::PhysicsImpl(World& w) : world(w) {
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<FilteredDispatcher>(config.get(), *this);
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics = std::make_unique<FilteredWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                               config.get(), *this);
    pairFilter = std::make_unique<PairFilter>(*this);
    dynamics->getPairCache()->setOverlapFilterCallback(pairFilter.get());
    dynamics->setGravity(ToBt(gravity));
    layerNames[0] = "Default";
    layerNames[1] = "TransparentFX";
    layerNames[2] = "Ignore Raycast";
    layerNames[4] = "Water";
    layerNames[5] = "UI";
}

PhysicsImpl::~PhysicsImpl() {
    for (VehiclePhysics* vehicle : std::vector<VehiclePhysics*>(vehicles))
        vehicle->OnDisable();
    for (auto& slot : colliders) {
        if (slot->own)
            RemoveFromWorld(*slot->own);
        if (slot->collider)
            slot->collider->slot_ = nullptr;
    }
    for (auto& body : bodies) {
        RemoveFromWorld(body->actor);
        if (body->body)
            body->body->slot_ = nullptr;
    }
}

btDiscreteDynamicsWorld& PhysicsImpl::bullet() const {
    return *dynamics;
}

// ---- registration ----

void PhysicsImpl::Attach(Collider& collider, bool character) {
    if (collider.slot_)
        return;
    auto slot = std::make_unique<ColliderSlot>();
    slot->collider = &collider;
    slot->serial = nextSerial++;
    slot->instanceId = collider.GetInstanceID();
    slot->character = character;
    collider.slot_ = slot.get();
    colliders.push_back(std::move(slot));
    UpdateCollider(*colliders.back());
}

void PhysicsImpl::Detach(Collider& collider) {
    ColliderSlot* slot = collider.slot_.get();
    if (slot == nullptr)
        return;
    Unplace(*slot);
    for (auto it = touching.begin(); it != touching.end();) {
        if (it->first.first == slot->serial || it->first.second == slot->serial) {
            it = touching.erase(it);
        } else {
            ++it;
        }
    }
    collider.slot_ = nullptr;
    std::erase_if(colliders, [slot](const auto& s) { return s.get() == slot; });
}

void PhysicsImpl::Attach(Rigidbody& body) {
    if (body.slot_)
        return;
    auto slot = std::make_unique<BodySlot>();
    slot->body = &body;
    slot->serial = nextSerial++;
    slot->actor.kind = ActorKind::Body;
    slot->actor.body = slot.get();
    slot->compound = std::make_unique<btCompoundShape>(true);
    btRigidBody::btRigidBodyConstructionInfo info(body.mass(), nullptr, slot->compound.get());
    slot->rigid = std::make_unique<btRigidBody>(info);
    slot->rigid->setWorldTransform(ToBt(PositionOf(body), RotationOf(body)));
    slot->rigid->setInterpolationWorldTransform(slot->rigid->getWorldTransform());
    slot->rigid->setLinearVelocity(ToBt(body.velocity()));
    slot->rigid->setAngularVelocity(ToBt(body.angularVelocity()));
    slot->rigid->setSleepingThresholds(0.05f, 0.05f);
    slot->actor.object = slot->rigid.get();
    slot->rigid->setUserPointer(&slot->actor);
    slot->writtenPosition = PositionOf(body);
    slot->writtenRotation = RotationOf(body);
    slot->readVelocity = body.velocity();
    slot->readAngular = body.angularVelocity();
    body.slot_ = slot.get();
    bodies.push_back(std::move(slot));
    // Colliders already enabled under it now move with it.
    for (auto& c : colliders) {
        c->chainValid = false;
        UpdateCollider(*c);
    }
    BodySlot& added = *bodies.back();
    RebuildBody(added);
}

void PhysicsImpl::Detach(Rigidbody& body) {
    BodySlot* slot = body.slot_.get();
    if (slot == nullptr)
        return;
    RemoveFromWorld(slot->actor);
    for (ColliderSlot* member : slot->actor.slots) {
        member->actor = nullptr;
        member->body = nullptr;
    }
    slot->actor.slots.clear();
    for (auto& c : colliders) {
        if (c->body == slot) {
            Unplace(*c);
            c->body = nullptr;
        }
    }
    body.slot_ = nullptr;
    std::erase_if(bodies, [slot](const auto& b) { return b.get() == slot; });
    for (auto& c : colliders) {
        c->chainValid = false;
        UpdateCollider(*c);
    }
}

BodySlot* PhysicsImpl::BodyOf(const Rigidbody& body) const {
    return body.slot_.get();
}
ColliderSlot* PhysicsImpl::SlotOf(const Collider& collider) const {
    return collider.slot_.get();
}

// ---- world membership ----

void PhysicsImpl::AddToWorld(Actor& actor) {
    if (actor.inWorld || actor.object == nullptr)
        return;
    const int group = btBroadphaseProxy::DefaultFilter;
    const int mask = btBroadphaseProxy::AllFilter;
    if (actor.kind == ActorKind::Body) {
        dynamics->addRigidBody(static_cast<btRigidBody*>(actor.object), group, mask);
    } else {
        dynamics->addCollisionObject(actor.object, group, mask);
    }
    actor.inWorld = true;
}

void PhysicsImpl::RemoveFromWorld(Actor& actor) {
    if (!actor.inWorld)
        return;
    if (actor.kind == ActorKind::Body) {
        dynamics->removeRigidBody(static_cast<btRigidBody*>(actor.object));
    } else {
        dynamics->removeCollisionObject(actor.object);
    }
    actor.inWorld = false;
}

void PhysicsImpl::Refresh(Actor& actor) {
    if (!actor.inWorld)
        return;
    RemoveFromWorld(actor);
    AddToWorld(actor);
}

// ---- syncing components to Bullet ----

void PhysicsImpl::UpdateCollider(ColliderSlot& slot) {
    Collider& c = *slot.collider;
    // The local values up the parent chain decide the world pose and scale;
    // when none changed, the pose work is skipped. The body lookup walks every
    // component up the chain, so it is redone only when the chain changed.
    std::vector<LocalPose>& chain = chainScratch;
    chain.clear();
    for (const Transform* t = &c.transform(); t != nullptr; t = t->parent()) {
        chain.push_back({t, t->localPosition(), t->localRotation(), t->localScale()});
    }
    bool sameObjects = slot.chainValid && chain.size() == slot.chain.size();
    bool samePose = sameObjects;
    for (std::size_t i = 0; sameObjects && i < chain.size(); ++i) {
        sameObjects = chain[i].t == slot.chain[i].t;
        samePose = samePose && sameObjects && chain[i].SameValues(slot.chain[i]);
    }
    if (!sameObjects && !slot.character) {
        Rigidbody* rb = c.GetComponentInParent<Rigidbody>();
        slot.chainBody = rb != nullptr ? rb->slot_.get() : nullptr;
    }
    if (!samePose)
        slot.chain = chain;
    slot.chainValid = true;
    BodySlot* body = slot.character ? nullptr : slot.chainBody;
    const bool trigger = c.isTrigger();
    const int layer = c.gameObject().layer() & 31;
    const ShapeSpec desc = c.shapeSpec();
    const Vector3 scale = samePose && slot.built ? slot.scale : c.transform().lossyScale();

    const bool reshape = !slot.built || !(desc == slot.desc) || !(scale == slot.scale);
    std::unique_ptr<BuiltShape> fresh;
    if (reshape) {
        std::string error;
        fresh = BuildShape(desc, scale, error);
        // A mesh collider without a mesh yet is normal while it is being set up.
        if (!fresh && !error.empty() &&
            !(slot.errorLogged && desc == slot.desc && scale == slot.scale)) {
            world.log().Error("Physics: " + c.gameObject().name() + ": " + error);
            slot.errorLogged = true;
        }
        if (!fresh && !slot.built && desc == slot.desc && scale == slot.scale)
            return;
    }
    const bool replace = reshape || body != slot.body || trigger != slot.trigger ||
                         (slot.actor == nullptr && slot.built);
    if (layer != slot.layer) {
        slot.layer = layer;
        if (!replace && slot.actor != nullptr)
            Refresh(*slot.actor);
    }
    if (replace) {
        Unplace(slot);
        if (reshape) {
            slot.built = std::move(fresh);
            slot.desc = desc;
            slot.scale = scale;
        }
        slot.body = body;
        slot.trigger = trigger;
        Place(slot);
        return;
    }
    if (slot.own && slot.own->object != nullptr && !samePose) {
        const Vector3 p = PositionOf(c);
        const Quaternion q = RotationOf(c);
        if (!SamePose(p, q, slot.lastPosition, slot.lastRotation)) {
            btTransform pose =
                ToBt(p, q) * btTransform(btQuaternion::getIdentity(), slot.built->offset);
            slot.own->object->setWorldTransform(pose);
            slot.own->object->setInterpolationWorldTransform(pose);
            slot.lastPosition = p;
            slot.lastRotation = q;
            if (slot.own->inWorld)
                dynamics->updateSingleAabb(slot.own->object);
        }
    }
}

void PhysicsImpl::Repose(ColliderSlot& slot) {
    if (!slot.own || slot.own->object == nullptr || !slot.built)
        return;
    Collider& c = *slot.collider;
    slot.lastPosition = PositionOf(c);
    slot.lastRotation = RotationOf(c);
    btTransform pose = ToBt(slot.lastPosition, slot.lastRotation) *
                       btTransform(btQuaternion::getIdentity(), slot.built->offset);
    slot.own->object->setWorldTransform(pose);
    slot.own->object->setInterpolationWorldTransform(pose);
    if (slot.own->inWorld)
        dynamics->updateSingleAabb(slot.own->object);
}

void PhysicsImpl::Place(ColliderSlot& slot) {
    if (!slot.built)
        return;
    Collider& c = *slot.collider;
    if (!slot.trigger && slot.body != nullptr && !slot.character) {
        BodySlot& body = *slot.body;
        auto& members = body.actor.slots;
        members.insert(std::upper_bound(members.begin(), members.end(), &slot,
                                        [](const ColliderSlot* a, const ColliderSlot* b) {
                                            return a->serial < b->serial;
                                        }),
                       &slot);
        slot.actor = &body.actor;
        body.dirty = true;
        return;
    }
    auto actor = std::make_unique<Actor>();
    actor->plain = std::make_unique<btCollisionObject>();
    actor->object = actor->plain.get();
    actor->slots.push_back(&slot);
    actor->body = slot.body;
    btCollisionObject& object = *actor->object;
    object.setCollisionShape(slot.built->shape.get());
    int flags = 0;
    if (slot.character) {
        actor->kind = ActorKind::Character;
        flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    } else if (slot.trigger) {
        actor->kind = ActorKind::Trigger;
        flags = btCollisionObject::CF_NO_CONTACT_RESPONSE |
                (slot.body != nullptr ? btCollisionObject::CF_KINEMATIC_OBJECT
                                      : btCollisionObject::CF_STATIC_OBJECT);
    } else {
        actor->kind = ActorKind::Static;
        flags = btCollisionObject::CF_STATIC_OBJECT;
    }
    object.setCollisionFlags(flags);
    const bool moving = slot.character || slot.body != nullptr;
    object.forceActivationState(moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    slot.lastPosition = PositionOf(c);
    slot.lastRotation = RotationOf(c);
    btTransform pose = ToBt(slot.lastPosition, slot.lastRotation) *
                       btTransform(btQuaternion::getIdentity(), slot.built->offset);
    object.setWorldTransform(pose);
    object.setInterpolationWorldTransform(pose);
    object.setUserPointer(actor.get());
    slot.own = std::move(actor);
    slot.actor = slot.own.get();
    AddToWorld(*slot.own);
}

void PhysicsImpl::Unplace(ColliderSlot& slot) {
    if (slot.own) {
        RemoveFromWorld(*slot.own);
        slot.own.reset();
    } else if (slot.actor != nullptr && slot.actor->body != nullptr) {
        BodySlot& body = *slot.actor->body;
        std::erase(body.actor.slots, &slot);
        // The compound still points at this shape; rebuild before it goes.
        RebuildBody(body);
    }
    slot.actor = nullptr;
}

btTransform PhysicsImpl::LocalInBody(const ColliderSlot& slot, const BodySlot& body) const {
    const Collider& c = *slot.collider;
    btTransform offset(btQuaternion::getIdentity(), slot.built->offset);
    if (&c.gameObject() == &body.body->gameObject())
        return offset;
    btTransform bodyPose = ToBt(PositionOf(*body.body), RotationOf(*body.body));
    btTransform colliderPose = ToBt(PositionOf(c), RotationOf(c));
    return bodyPose.inverse() * colliderPose * offset;
}

void PhysicsImpl::RebuildBody(BodySlot& body) {
    RemoveFromWorld(body.actor);
    auto compound =
        std::make_unique<btCompoundShape>(true, static_cast<int>(body.actor.slots.size()));
    int index = 0;
    for (ColliderSlot* member : body.actor.slots) {
        member->child = index++;
        member->local = LocalInBody(*member, body);
        compound->addChildShape(member->local, member->built->shape.get());
    }
    body.rigid->setCollisionShape(compound.get());
    body.compound = std::move(compound);
    body.dirty = false;
    body.mass = -1.0f;  // forces the settings below
    ApplyBodySettings(body);
    AddToWorld(body.actor);
}

void PhysicsImpl::UpdateBodyChildren(BodySlot& body) {
    bool changed = false;
    for (ColliderSlot* member : body.actor.slots) {
        btTransform local = LocalInBody(*member, body);
        if (!SameTransform(local, member->local)) {
            member->local = local;
            body.compound->updateChildTransform(member->child, local, false);
            changed = true;
        }
    }
    if (changed) {
        body.compound->recalculateLocalAabb();
        if (body.actor.inWorld)
            dynamics->updateSingleAabb(body.rigid.get());
    }
}

void PhysicsImpl::ApplyBodySettings(BodySlot& body) {
    Rigidbody& rb = *body.body;
    btRigidBody& b = *body.rigid;
    const float mass = std::max(rb.mass(), 1e-7f);
    const bool kinematic = rb.isKinematic();
    const bool gravityOn = rb.useGravity() && !kinematic;
    const bool structural = kinematic != body.kinematic || rb.detectCollisions() != body.detect;
    if (mass != body.mass || kinematic != body.kinematic || gravityOn != body.gravity ||
        structural) {
        const bool wasInWorld = body.actor.inWorld;
        if (wasInWorld && structural)
            RemoveFromWorld(body.actor);
        if (kinematic) {
            b.setCollisionFlags(b.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            b.setMassProps(0, btVector3(0, 0, 0));
            b.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            b.setCollisionFlags(b.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            btVector3 inertia(0, 0, 0);
            if (body.compound->getNumChildShapes() == 1) {
                // One shape: its own inertia, moved to the body origin.
                body.compound->getChildShape(0)->calculateLocalInertia(mass, inertia);
                const btVector3 d = body.compound->getChildTransform(0).getOrigin();
                inertia += btVector3(d.y() * d.y() + d.z() * d.z(), d.x() * d.x() + d.z() * d.z(),
                                     d.x() * d.x() + d.y() * d.y()) *
                           mass;
            } else if (body.compound->getNumChildShapes() > 1) {
                body.compound->calculateLocalInertia(mass, inertia);
            } else {
                inertia = btVector3(1, 1, 1) * (0.1f * mass);
            }
            b.setMassProps(mass, inertia);
            if (b.getActivationState() == DISABLE_DEACTIVATION)
                b.forceActivationState(ACTIVE_TAG);
            b.activate(true);
        }
        b.updateInertiaTensor();
        if (gravityOn) {
            b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            b.setGravity(ToBt(gravity));
        } else {
            b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            b.setGravity(btVector3(0, 0, 0));
        }
        body.mass = mass;
        body.kinematic = kinematic;
        body.gravity = gravityOn;
        body.detect = rb.detectCollisions();
        if (wasInWorld && structural)
            AddToWorld(body.actor);
    }
    b.setDamping(0, 0);
    b.setLinearFactor(LinearFactor(rb.constraints()));
    b.setAngularFactor(AngularFactor(rb.constraints()));
    body.constraints = rb.constraints();
}

void PhysicsImpl::SyncBodyPose(BodySlot& body) {
    Rigidbody& rb = *body.body;
    const Vector3 p = PositionOf(rb);
    const Quaternion q = RotationOf(rb);
    if (SamePose(p, q, body.writtenPosition, body.writtenRotation))
        return;
    // Moved by its transform: teleport.
    btTransform pose = ToBt(p, q);
    body.rigid->setWorldTransform(pose);
    body.rigid->setInterpolationWorldTransform(pose);
    body.writtenPosition = p;
    body.writtenRotation = q;
    body.rigid->activate(true);
    if (body.actor.inWorld)
        dynamics->updateSingleAabb(body.rigid.get());
}

void PhysicsImpl::SyncIfStale() {
    if (syncStamp == std::make_pair(Time::frameCount(), steps))
        return;
    Sync();
}

void PhysicsImpl::Sync() {
    syncStamp = {Time::frameCount(), steps};
    for (auto& body : bodies)
        SyncBodyPose(*body);
    // UpdateCollider may rebuild bodies; iterate by index as nothing is erased.
    for (std::size_t i = 0; i < colliders.size(); ++i)
        UpdateCollider(*colliders[i]);
    for (auto& body : bodies) {
        if (body->dirty) {
            RebuildBody(*body);
        } else {
            UpdateBodyChildren(*body);
            ApplyBodySettings(*body);
        }
    }
}

// ---- stepping ----

void PhysicsImpl::PreStep(float dt) {
    Sync();
    for (auto& slot : bodies) {
        Rigidbody& rb = *slot->body;
        btRigidBody& b = *slot->rigid;
        if (rb.isKinematic()) {
            if (rb.pendingPosition_ || rb.pendingRotation_) {
                btTransform target = b.getWorldTransform();
                if (rb.pendingPosition_)
                    target.setOrigin(ToBt(*rb.pendingPosition_));
                if (rb.pendingRotation_)
                    target.setRotation(ToBt(*rb.pendingRotation_));
                // Bullet derives the push velocity from the previous pose.
                b.setInterpolationWorldTransform(b.getWorldTransform());
                b.setWorldTransform(target);
                rb.pendingPosition_.reset();
                rb.pendingRotation_.reset();
            } else {
                b.setInterpolationWorldTransform(b.getWorldTransform());
            }
            rb.pending_ = {};
            slot->preLinear = b.getLinearVelocity();
            slot->preAngular = b.getAngularVelocity();
            continue;
        }
        if (rb.pendingPosition_ || rb.pendingRotation_) {
            btTransform target = b.getWorldTransform();
            if (rb.pendingPosition_)
                target.setOrigin(ToBt(*rb.pendingPosition_));
            if (rb.pendingRotation_)
                target.setRotation(ToBt(*rb.pendingRotation_));
            b.setWorldTransform(target);
            b.setInterpolationWorldTransform(target);
            rb.pendingPosition_.reset();
            rb.pendingRotation_.reset();
            b.activate(true);
        }
        if (!(rb.velocity_ == slot->readVelocity)) {
            b.setLinearVelocity(ToBt(rb.velocity_) * b.getLinearFactor());
            b.activate(true);
        }
        if (!(rb.angularVelocity_ == slot->readAngular)) {
            b.setAngularVelocity(ToBt(rb.angularVelocity_) * b.getAngularFactor());
            b.activate(true);
        }
        if (rb.pending_.any) {
            const auto& f = rb.pending_;
            b.activate(true);
            b.applyCentralForce(ToBt(f.force));
            b.applyTorque(ToBt(f.torque));
            b.applyCentralImpulse(ToBt(f.impulse));
            b.applyTorqueImpulse(ToBt(f.angularImpulse));
            b.setLinearVelocity(b.getLinearVelocity() +
                                ToBt(f.velocityChange) * b.getLinearFactor());
            b.setAngularVelocity(b.getAngularVelocity() +
                                 (ToBt(f.angularVelocityChange) + ToBt(f.torqueAcceleration) * dt) *
                                     b.getAngularFactor());
            rb.pending_ = {};
        }
        if (rb.sleepRequested_) {
            b.setLinearVelocity(btVector3(0, 0, 0));
            b.setAngularVelocity(btVector3(0, 0, 0));
            b.forceActivationState(ISLAND_SLEEPING);
            rb.sleepRequested_ = false;
        }
        if (rb.wakeRequested_) {
            if (b.getActivationState() == ISLAND_SLEEPING)
                b.forceActivationState(ACTIVE_TAG);
            b.activate(true);
            rb.wakeRequested_ = false;
        }
        // Drag as the usual engines apply it: a linear fall-off per step.
        const float lin = std::max(0.0f, 1.0f - rb.drag() * dt);
        const float ang = std::max(0.0f, 1.0f - rb.angularDrag() * dt);
        if (lin < 1.0f)
            b.setLinearVelocity(b.getLinearVelocity() * lin);
        if (ang < 1.0f)
            b.setAngularVelocity(b.getAngularVelocity() * ang);
        slot->preLinear = b.getLinearVelocity() + b.getGravity() * dt;
        slot->preAngular = b.getAngularVelocity();
    }
    // Copy: a vehicle may switch itself off while stepping.
    for (VehiclePhysics* vehicle : std::vector<VehiclePhysics*>(vehicles))
        vehicle->PhysicsStep(dt);
}

void PhysicsImpl::PostStep() {
    for (VehiclePhysics* vehicle : vehicles)
        vehicle->ReadBack();
    for (auto& slot : bodies) {
        Rigidbody& rb = *slot->body;
        btRigidBody& b = *slot->rigid;
        const btTransform& pose = b.getWorldTransform();
        const Vector3 p = FromBt(pose.getOrigin());
        const Quaternion q = FromBt(pose.getRotation());
        if (!SamePose(p, q, slot->writtenPosition, slot->writtenRotation)) {
            rb.transform().SetPositionAndRotation(p, q);
        }
        slot->writtenPosition = PositionOf(rb);
        slot->writtenRotation = RotationOf(rb);
        if (!rb.isKinematic()) {
            btVector3 w = b.getAngularVelocity();
            const float maxW = rb.maxAngularVelocity();
            if (maxW >= 0 && w.length() > maxW) {
                w = w.normalized() * maxW;
                b.setAngularVelocity(w);
            }
            rb.velocity_ = FromBt(b.getLinearVelocity());
            rb.angularVelocity_ = FromBt(w);
            slot->readVelocity = rb.velocity_;
            slot->readAngular = rb.angularVelocity_;
        }
        if (slot->actor.inWorld)
            dynamics->updateSingleAabb(&b);
    }
}

void PhysicsImpl::Step(float dt) {
    if (simulating || dt <= 0)
        return;
    simulating = true;
    lastStep = dt;
    PreStep(dt);
    dynamics->stepSimulation(dt, 0);
    ++steps;
    PostStep();
    simulating = false;
    Sync();
    DispatchContacts();
}

// ---- pair rules ----

bool PhysicsImpl::PairIgnored(const ColliderSlot& a, const ColliderSlot& b) const {
    if (LayersIgnored(a.layer, b.layer))
        return true;
    if (ignoredPairs.empty())
        return false;
    auto key = std::minmax({a.instanceId, b.instanceId});
    return ignoredPairs.count({key.first, key.second}) != 0;
}

bool PhysicsImpl::ActorsMayMeet(const Actor& a, const Actor& b) const {
    if (&a == &b)
        return false;
    if (a.body != nullptr && a.body == b.body)
        return false;
    auto dynamic = [](const Actor& x) {
        return x.kind == ActorKind::Body && x.body != nullptr && !x.body->kinematic;
    };
    auto moving = [](const Actor& x) {
        return x.kind == ActorKind::Body || x.kind == ActorKind::Character || x.body != nullptr;
    };
    if (!dynamic(a) && !dynamic(b)) {
        const bool trigger = a.kind == ActorKind::Trigger || b.kind == ActorKind::Trigger;
        if (!trigger || (!moving(a) && !moving(b)))
            return false;
    }
    if (a.body != nullptr && !a.body->detect)
        return false;
    if (b.body != nullptr && !b.body->detect)
        return false;
    if (a.slots.size() == 1 && b.slots.size() == 1)
        return !PairIgnored(*a.slots[0], *b.slots[0]);
    return true;
}

ColliderSlot* PhysicsImpl::SlotAt(const Actor& actor, int index) const {
    if (actor.slots.empty())
        return nullptr;
    if (actor.kind != ActorKind::Body)
        return actor.slots[0];
    if (index >= 0 && index < static_cast<int>(actor.slots.size()))
        return actor.slots[index];
    return actor.slots[0];
}

void PhysicsImpl::FilterChildContacts() {
    const int count = dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        auto* x = static_cast<const Actor*>(m->getBody0()->getUserPointer());
        auto* y = static_cast<const Actor*>(m->getBody1()->getUserPointer());
        if (x == nullptr || y == nullptr)
            continue;
        if (x->slots.size() <= 1 && y->slots.size() <= 1)
            continue;
        for (int j = m->getNumContacts() - 1; j >= 0; --j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            ColliderSlot* a = SlotAt(*x, pt.m_index0);
            ColliderSlot* b = SlotAt(*y, pt.m_index1);
            if (a == nullptr || b == nullptr || PairIgnored(*a, *b))
                m->removeContactPoint(j);
        }
    }
}

// ---- contacts and triggers ----

namespace {

struct PairTouch {
    ColliderSlot* a = nullptr;  // lower serial
    ColliderSlot* b = nullptr;
    bool trigger = false;
    std::vector<ContactPoint> points;  // normals point towards a
    btVector3 relative{0, 0, 0};       // velocity of b minus a at the first point
    btVector3 impulse{0, 0, 0};        // on a
};

struct PendingEvent {
    enum Kind { Enter, Stay, Exit } kind = Enter;
    bool trigger = false;
    Handle<Collider> self;
    Handle<Collider> other;
    Collision collision;  // from self's side
};

Handle<Transform> TransformFor(Collider& c) {
    if (Rigidbody* rb = c.attachedRigidbody())
        return Handle<Transform>(&rb->transform());
    return Handle<Transform>(&c.transform());
}

// A cast's hit from Bullet's closest-result callback (ray or convex sweep).
template <class Callback>
ShapeHit HitFrom(ColliderSlot* slot, const Callback& cb) {
    ShapeHit hit;
    hit.slot = slot;
    hit.fraction = cb.m_closestHitFraction;
    hit.point = cb.m_hitPointWorld;
    hit.normal =
        cb.m_hitNormalWorld.length2() > 0 ? cb.m_hitNormalWorld.normalized() : btVector3(0, 1, 0);
    return hit;
}

// Nearest first (ties keep collider order); only the nearest unless all are asked for.
void KeepNearest(std::vector<ShapeHit>& hits, bool all) {
    std::stable_sort(hits.begin(), hits.end(),
                     [](const ShapeHit& a, const ShapeHit& b) { return a.fraction < b.fraction; });
    if (!all && hits.size() > 1)
        hits.resize(1);
}

}  // namespace

void PhysicsImpl::DispatchContacts() {
    std::map<std::pair<std::uint64_t, std::uint64_t>, PairTouch> now;
    const int count = dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        auto* x = static_cast<const Actor*>(m->getBody0()->getUserPointer());
        auto* y = static_cast<const Actor*>(m->getBody1()->getUserPointer());
        if (x == nullptr || y == nullptr)
            continue;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > kTouchDistance)
                continue;
            ColliderSlot* sa = SlotAt(*x, pt.m_index0);
            ColliderSlot* sb = SlotAt(*y, pt.m_index1);
            if (sa == nullptr || sb == nullptr || PairIgnored(*sa, *sb))
                continue;
            const bool trigger = sa->trigger || sb->trigger;
            const bool aDynamic = sa->body != nullptr && !sa->body->kinematic && !sa->trigger;
            const bool bDynamic = sb->body != nullptr && !sb->body->kinematic && !sb->trigger;
            const bool aMoving = sa->body != nullptr || sa->character;
            const bool bMoving = sb->body != nullptr || sb->character;
            if (trigger ? !(aMoving || bMoving) : !(aDynamic || bDynamic))
                continue;
            btVector3 normal = pt.m_normalWorldOnB;  // from b towards a
            if (sa->serial > sb->serial) {
                std::swap(sa, sb);
                normal = -normal;
            }
            auto& touch = now[{sa->serial, sb->serial}];
            if (touch.a == nullptr) {
                touch.a = sa;
                touch.b = sb;
                touch.trigger = trigger;
            }
            const btVector3 point = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
            if (touch.points.empty()) {
                touch.relative = PointVelocity(sb->body, point) - PointVelocity(sa->body, point);
            }
            touch.impulse += normal * pt.getAppliedImpulse();
            ContactPoint cp;
            cp.point = FromBt(point);
            cp.normal = FromBt(normal);
            cp.separation = pt.getDistance();
            cp.thisCollider = Handle<Collider>(sa->collider);
            cp.otherCollider = Handle<Collider>(sb->collider);
            touch.points.push_back(cp);
        }
    }

    auto collisionFor = [](Collider& self, Collider& other, const PairTouch& t, bool selfIsA) {
        Collision c;
        c.collider = Handle<Collider>(&other);
        c.rigidbody = Handle<Rigidbody>(other.attachedRigidbody());
        c.transform = TransformFor(other);
        c.gameObject = Handle<GameObject>(&other.gameObject());
        const float sign = selfIsA ? 1.0f : -1.0f;
        c.relativeVelocity = FromBt(t.relative) * sign;
        c.impulse = FromBt(t.impulse) * sign;
        for (ContactPoint cp : t.points) {
            cp.normal = cp.normal * sign;
            cp.thisCollider = Handle<Collider>(&self);
            cp.otherCollider = Handle<Collider>(&other);
            c.contacts.push_back(cp);
        }
        return c;
    };

    std::vector<PendingEvent> enters, stays, exits;
    for (auto& [key, t] : now) {
        const bool known = touching.count(key) != 0;
        auto& list = known ? stays : enters;
        PendingEvent ea;
        ea.kind = known ? PendingEvent::Stay : PendingEvent::Enter;
        ea.trigger = t.trigger;
        ea.self = Handle<Collider>(t.a->collider);
        ea.other = Handle<Collider>(t.b->collider);
        PendingEvent eb = ea;
        eb.self = ea.other;
        eb.other = ea.self;
        if (!t.trigger) {
            ea.collision = collisionFor(*t.a->collider, *t.b->collider, t, true);
            eb.collision = collisionFor(*t.b->collider, *t.a->collider, t, false);
        }
        list.push_back(std::move(ea));
        list.push_back(std::move(eb));
    }
    for (auto& [key, state] : touching) {
        if (now.count(key) != 0)
            continue;
        Collider* a = state.a.Get();
        Collider* b = state.b.Get();
        if (a == nullptr || b == nullptr || !a->slot_ || !b->slot_)
            continue;
        PendingEvent ea;
        ea.kind = PendingEvent::Exit;
        ea.trigger = state.trigger;
        ea.self = state.a;
        ea.other = state.b;
        PendingEvent eb = ea;
        eb.self = state.b;
        eb.other = state.a;
        if (!state.trigger) {
            ea.collision.collider = state.b;
            ea.collision.rigidbody = Handle<Rigidbody>(b->attachedRigidbody());
            ea.collision.transform = TransformFor(*b);
            ea.collision.gameObject = Handle<GameObject>(&b->gameObject());
            eb.collision.collider = state.a;
            eb.collision.rigidbody = Handle<Rigidbody>(a->attachedRigidbody());
            eb.collision.transform = TransformFor(*a);
            eb.collision.gameObject = Handle<GameObject>(&a->gameObject());
        }
        exits.push_back(std::move(ea));
        exits.push_back(std::move(eb));
    }
    touching.clear();
    for (auto& [key, t] : now)
        touching[key] =
            PairState{Handle<Collider>(t.a->collider), Handle<Collider>(t.b->collider), t.trigger};

    auto deliver = [](const PendingEvent& e) {
        Collider* self = e.self.Get();
        Collider* other = e.other.Get();
        if (self == nullptr || other == nullptr)
            return;
        std::vector<GameObject*> targets{&self->gameObject()};
        if (Rigidbody* rb = self->attachedRigidbody()) {
            if (&rb->gameObject() != &self->gameObject())
                targets.push_back(&rb->gameObject());
        }
        for (GameObject* target : targets) {
            for (MonoBehaviour* script : target->GetComponents<MonoBehaviour>()) {
                Handle<MonoBehaviour> guard(script);
                if (!guard || e.other.Get() == nullptr)
                    continue;
                if (e.trigger) {
                    if (e.kind == PendingEvent::Enter)
                        script->OnTriggerEnter(*other);
                    if (e.kind == PendingEvent::Stay)
                        script->OnTriggerStay(*other);
                    if (e.kind == PendingEvent::Exit)
                        script->OnTriggerExit(*other);
                } else {
                    if (e.kind == PendingEvent::Enter)
                        script->OnCollisionEnter(e.collision);
                    if (e.kind == PendingEvent::Stay)
                        script->OnCollisionStay(e.collision);
                    if (e.kind == PendingEvent::Exit)
                        script->OnCollisionExit(e.collision);
                }
            }
        }
    };
    for (const auto& e : enters)
        deliver(e);
    for (const auto& e : stays)
        deliver(e);
    for (const auto& e : exits)
        deliver(e);
}

// ---- queries ----

bool PhysicsImpl::Accept(const ColliderSlot& slot, const QueryFilter& f) const {
    if (!slot.built || slot.actor == nullptr || !slot.actor->inWorld)
        return false;
    if (slot.trigger && !f.hitTriggers)
        return false;
    if (((static_cast<std::uint32_t>(f.mask) >> slot.layer) & 1u) == 0)
        return false;
    if (f.exclude != nullptr && slot.actor == f.exclude)
        return false;
    if (f.collideLayer >= 0 && LayersIgnored(f.collideLayer, slot.layer))
        return false;
    if (f.self != nullptr && !ignoredPairs.empty()) {
        auto key = std::minmax({f.self->GetInstanceID(), slot.instanceId});
        if (ignoredPairs.count({key.first, key.second}) != 0)
            return false;
    }
    return true;
}

void PhysicsImpl::Candidates(const btVector3& aabbMin, const btVector3& aabbMax,
                             std::vector<ColliderSlot*>& out) const {
    CandidateCallback cb;
    cb.out = &out;
    broadphase->aabbTest(aabbMin, aabbMax, cb);
    std::sort(out.begin(), out.end(),
              [](const ColliderSlot* a, const ColliderSlot* b) { return a->serial < b->serial; });
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

void PhysicsImpl::RayCandidates(const btVector3& from, const btVector3& to,
                                std::vector<ColliderSlot*>& out) const {
    // Walks the tree along the ray rather than testing its whole bounding box,
    // which for long diagonal rays would be most of the scene.
    struct Callback : btBroadphaseRayCallback {
        std::vector<ColliderSlot*>* out = nullptr;
        bool process(const btBroadphaseProxy* proxy) override {
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (auto* actor = static_cast<Actor*>(object->getUserPointer())) {
                for (ColliderSlot* slot : actor->slots)
                    out->push_back(slot);
            }
            return true;
        }
    } cb;
    cb.out = &out;
    const btVector3 delta = to - from;
    if (delta.length2() < 1e-12f)
        return;
    const btVector3 dir = delta.normalized();
    for (int i = 0; i < 3; ++i) {
        cb.m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
        cb.m_signs[i] = cb.m_rayDirectionInverse[i] < 0.0f;
    }
    cb.m_lambda_max = dir.dot(delta);
    broadphase->rayTest(from, to, cb);
    std::sort(out.begin(), out.end(),
              [](const ColliderSlot* a, const ColliderSlot* b) { return a->serial < b->serial; });
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

btTransform PhysicsImpl::WorldTransformOf(const ColliderSlot& slot) const {
    if (slot.actor != nullptr && slot.actor->kind == ActorKind::Body) {
        return slot.actor->object->getWorldTransform() * slot.local;
    }
    return slot.actor != nullptr ? slot.actor->object->getWorldTransform()
                                 : btTransform::getIdentity();
}

bool PhysicsImpl::Overlaps(const btCollisionShape* shape, const btTransform& pose,
                           const ColliderSlot& slot, btScalar threshold) const {
    btCollisionObject query;
    query.setCollisionShape(const_cast<btCollisionShape*>(shape));
    query.setWorldTransform(pose);
    btCollisionObject target;
    target.setCollisionShape(slot.built->shape.get());
    target.setWorldTransform(WorldTransformOf(slot));
    OverlapCallback cb;
    cb.query = &query;
    cb.threshold = threshold;
    dynamics->contactPairTest(&query, &target, cb);
    return cb.hit;
}

std::vector<ShapeHit> PhysicsImpl::RayHits(const btVector3& from, const btVector3& to,
                                           const QueryFilter& filter, bool all) const {
    std::vector<ShapeHit> hits;
    std::vector<ColliderSlot*> candidates;
    RayCandidates(from, to, candidates);
    const btTransform fromT(btQuaternion::getIdentity(), from);
    const btTransform toT(btQuaternion::getIdentity(), to);
    btSphereShape point(1e-4f);
    const btTransform pointPose(btQuaternion::getIdentity(), from);
    for (ColliderSlot* slot : candidates) {
        if (!Accept(*slot, filter))
            continue;
        const btTransform pose = WorldTransformOf(*slot);
        if (slot->built->convex) {
            btVector3 mn, mx;
            slot->built->shape->getAabb(pose, mn, mx);
            const bool inBox = from.x() >= mn.x() && from.y() >= mn.y() && from.z() >= mn.z() &&
                               from.x() <= mx.x() && from.y() <= mx.y() && from.z() <= mx.z();
            if (inBox && Overlaps(&point, pointPose, *slot))
                continue;
        }
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        cb.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
        btCollisionWorld::rayTestSingle(fromT, toT, slot->actor->object, slot->built->shape.get(),
                                        pose, cb);
        if (!cb.hasHit())
            continue;
        hits.push_back(HitFrom(slot, cb));
    }
    KeepNearest(hits, all);
    return hits;
}

std::vector<ShapeHit> PhysicsImpl::SweepHits(const btConvexShape* shape, const btTransform& from,
                                             const btTransform& to, const QueryFilter& filter,
                                             bool all, bool skipStartOverlaps) const {
    std::vector<ShapeHit> hits;
    btVector3 aMin, aMax, bMin, bMax;
    shape->getAabb(from, aMin, aMax);
    shape->getAabb(to, bMin, bMax);
    const btVector3 startMin = aMin, startMax = aMax;
    std::vector<ColliderSlot*> candidates;
    aMin.setMin(bMin);
    aMax.setMax(bMax);
    Candidates(aMin, aMax, candidates);
    for (ColliderSlot* slot : candidates) {
        if (!Accept(*slot, filter))
            continue;
        const btTransform pose = WorldTransformOf(*slot);
        if (skipStartOverlaps) {
            btVector3 mn, mx;
            slot->built->shape->getAabb(pose, mn, mx);
            const bool near = TestAabbAgainstAabb2(startMin, startMax, mn, mx);
            if (near && Overlaps(shape, from, *slot))
                continue;
        }
        btCollisionWorld::ClosestConvexResultCallback cb(from.getOrigin(), to.getOrigin());
        btCollisionWorld::objectQuerySingle(shape, from, to, slot->actor->object,
                                            slot->built->shape.get(), pose, cb, 0);
        if (!cb.hasHit())
            continue;
        hits.push_back(HitFrom(slot, cb));
    }
    KeepNearest(hits, all);
    return hits;
}

std::vector<ColliderSlot*> PhysicsImpl::OverlapSlots(const btCollisionShape* shape,
                                                     const btTransform& pose,
                                                     const QueryFilter& filter) const {
    btVector3 mn, mx;
    shape->getAabb(pose, mn, mx);
    std::vector<ColliderSlot*> candidates;
    Candidates(mn, mx, candidates);
    std::vector<ColliderSlot*> out;
    for (ColliderSlot* slot : candidates) {
        if (Accept(*slot, filter) && Overlaps(shape, pose, *slot))
            out.push_back(slot);
    }
    return out;
}

std::vector<PhysicsImpl::Penetration> PhysicsImpl::Penetrations(const btCollisionShape* shape,
                                                                const btTransform& pose,
                                                                const QueryFilter& filter) const {
    btVector3 mn, mx;
    shape->getAabb(pose, mn, mx);
    std::vector<ColliderSlot*> candidates;
    Candidates(mn, mx, candidates);
    std::vector<Penetration> out;
    for (ColliderSlot* slot : candidates) {
        if (!Accept(*slot, filter))
            continue;
        btCollisionObject query;
        query.setCollisionShape(const_cast<btCollisionShape*>(shape));
        query.setWorldTransform(pose);
        btCollisionObject target;
        target.setCollisionShape(slot->built->shape.get());
        target.setWorldTransform(WorldTransformOf(*slot));
        OverlapCallback cb;
        cb.query = &query;
        cb.threshold = 0;
        dynamics->contactPairTest(&query, &target, cb);
        if (cb.hit && cb.deepest < 0) {
            Penetration p;
            p.normal = cb.normal;
            p.depth = -cb.deepest;
            p.slot = slot;
            out.push_back(p);
        }
    }
    return out;
}

bool PhysicsImpl::ClosestPoint(const ColliderSlot& slot, const btVector3& point,
                               btVector3& out) const {
    btSphereShape probe(1e-4f);
    const btTransform pose(btQuaternion::getIdentity(), point);
    if (slot.built->convex && Overlaps(&probe, pose, slot)) {
        out = point;
        return true;
    }
    btCollisionObject query;
    query.setCollisionShape(&probe);
    query.setWorldTransform(pose);
    btCollisionObject target;
    target.setCollisionShape(slot.built->shape.get());
    target.setWorldTransform(WorldTransformOf(slot));
    struct Nearest : btCollisionWorld::ContactResultCallback {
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
    cb.m_closestDistanceThreshold = 1e6f;
    dynamics->contactPairTest(&query, &target, cb);
    if (!(cb.best < BT_LARGE_FLOAT))
        return false;
    out = cb.point;
    return true;
}

RaycastHit PhysicsImpl::ToHit(const ShapeHit& hit, float length) const {
    RaycastHit out;
    out.point = FromBt(hit.point);
    out.normal = FromBt(hit.normal);
    out.distance = hit.fraction * length;
    Collider& c = *hit.slot->collider;
    out.collider = Handle<Collider>(&c);
    out.rigidbody = Handle<Rigidbody>(c.attachedRigidbody());
    out.transform = TransformFor(c);
    return out;
}

}  // namespace sk::detail

namespace sk {

using detail::FromBt;
using detail::ToBt;

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<detail::PhysicsImpl>(world)) {
    world.OnPhysicsStep([this](float dt) { impl_->Step(dt); });
}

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
    if (name.empty())
        return -1;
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
    for (auto& body : impl_->bodies)
        impl_->Refresh(body->actor);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31)
        return false;
    return impl_->LayersIgnored(layer1, layer2);
}

void PhysicsWorld::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    auto key = std::minmax({a.GetInstanceID(), b.GetInstanceID()});
    if (ignore) {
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

bool PrepareCast(Vector3 direction, float maxDistance, Vector3& unit, float& length) {
    const float mag = direction.magnitude();
    if (!(mag > 1e-6f) || !(maxDistance >= 0.0f))
        return false;
    unit = direction / mag;
    length = std::min(maxDistance, detail::kMaxQueryDistance);
    return true;
}

}  // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance,
                           int layerMask, QueryTriggerInteraction triggers) {
    auto hits = RaycastAll(origin, direction, maxDistance, layerMask, triggers);
    if (hits.empty())
        return false;
    if (hit != nullptr)
        *hit = hits.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction,
                                                 float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
    Vector3 unit;
    float length = 0;
    if (!PrepareCast(direction, maxDistance, unit, length))
        return {};
    SyncTransforms();
    detail::QueryFilter filter;
    filter.mask = layerMask;
    filter.hitTriggers = impl_->HitTriggers(triggers);
    auto hits = impl_->RayHits(ToBt(origin), ToBt(origin + unit * length), filter, true);
    std::vector<RaycastHit> out;
    out.reserve(hits.size());
    for (const auto& h : hits)
        out.push_back(impl_->ToHit(h, length));
    return out;
}

bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit* hit,
                              float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    auto hits = SphereCastAll(origin, radius, direction, maxDistance, layerMask, triggers);
    if (hits.empty())
        return false;
    if (hit != nullptr)
        *hit = hits.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                                    float maxDistance, int layerMask,
                                                    QueryTriggerInteraction triggers) {
    Vector3 unit;
    float length = 0;
    if (!PrepareCast(direction, maxDistance, unit, length) || !(radius > 0))
        return {};
    SyncTransforms();
    btSphereShape shape(radius);
    detail::QueryFilter filter;
    filter.mask = layerMask;
    filter.hitTriggers = impl_->HitTriggers(triggers);
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(origin + unit * length));
    auto hits = impl_->SweepHits(&shape, from, to, filter, true, true);
    std::vector<RaycastHit> out;
    for (const auto& h : hits)
        out.push_back(impl_->ToHit(h, length));
    return out;
}

bool PhysicsWorld::BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction, RaycastHit* hit,
                           Quaternion orientation, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers) {
    auto hits =
        BoxCastAll(center, halfExtents, direction, orientation, maxDistance, layerMask, triggers);
    if (hits.empty())
        return false;
    if (hit != nullptr)
        *hit = hits.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::BoxCastAll(Vector3 center, Vector3 halfExtents,
                                                 Vector3 direction, Quaternion orientation,
                                                 float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
    Vector3 unit;
    float length = 0;
    if (!PrepareCast(direction, maxDistance, unit, length))
        return {};
    SyncTransforms();
    btVector3 half(std::max(std::fabs(halfExtents.x), 1e-4f),
                   std::max(std::fabs(halfExtents.y), 1e-4f),
                   std::max(std::fabs(halfExtents.z), 1e-4f));
    btBoxShape shape(half);
    shape.setMargin(std::min<btScalar>(0.01f, half.minAxis() * 0.5f));
    detail::QueryFilter filter;
    filter.mask = layerMask;
    filter.hitTriggers = impl_->HitTriggers(triggers);
    const btQuaternion q = ToBt(orientation.normalized());
    const btTransform from(q, ToBt(center));
    const btTransform to(q, ToBt(center + unit * length));
    auto hits = impl_->SweepHits(&shape, from, to, filter, true, true);
    std::vector<RaycastHit> out;
    for (const auto& h : hits)
        out.push_back(impl_->ToHit(h, length));
    return out;
}

std::vector<Handle<Collider>> PhysicsWorld::OverlapSphere(Vector3 position, float radius,
                                                          int layerMask,
                                                          QueryTriggerInteraction triggers) {
    if (!(radius >= 0))
        return {};
    SyncTransforms();
    btSphereShape shape(std::max(radius, 1e-4f));
    detail::QueryFilter filter;
    filter.mask = layerMask;
    filter.hitTriggers = impl_->HitTriggers(triggers);
    std::vector<Handle<Collider>> out;
    for (auto* slot : impl_->OverlapSlots(
             &shape, btTransform(btQuaternion::getIdentity(), ToBt(position)), filter)) {
        out.emplace_back(slot->collider);
    }
    return out;
}

std::vector<Handle<Collider>> PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents,
                                                       Quaternion orientation, int layerMask,
                                                       QueryTriggerInteraction triggers) {
    SyncTransforms();
    btBoxShape shape(btVector3(std::max(std::fabs(halfExtents.x), 1e-4f),
                               std::max(std::fabs(halfExtents.y), 1e-4f),
                               std::max(std::fabs(halfExtents.z), 1e-4f)));
    shape.setMargin(0.0f);
    detail::QueryFilter filter;
    filter.mask = layerMask;
    filter.hitTriggers = impl_->HitTriggers(triggers);
    std::vector<Handle<Collider>> out;
    const btTransform pose(ToBt(orientation.normalized()), ToBt(center));
    for (auto* slot : impl_->OverlapSlots(&shape, pose, filter))
        out.emplace_back(slot->collider);
    return out;
}

void PhysicsWorld::Simulate(float dt) {
    impl_->Step(dt);
}

void PhysicsWorld::SyncTransforms() {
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
