/*
 * Keeps a Bullet world and the engine's components in step with each other. Attach makes a slot
 * for a collider or body, Sync copies transforms, shapes and settings into Bullet, PreStep hands
 * over requested moves, forces and velocities, and PostStep writes the solved poses back. A solid
 * collider under a body becomes a child of that body's compound, while triggers, statics and
 * characters get a collision object of their own. Bullet and the contact lists hold raw pointers
 * into the slots, so things leave the world before they are freed.
 */
#include "platform/physics/detail/PhysicsImpl.h"

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehiclePhysics.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/ContactDispatcher.h"
#include "platform/physics/detail/FilteredWorld.h"

namespace sk::detail {

namespace {

Vector3 PositionOf(const Component& c) {
    return c.transform().position();
}
Quaternion RotationOf(const Component& c) {
    return c.transform().rotation();
}

// The squared distance of 1e-12 stands for about 1e-6 units. Quaternions are compared component by
// component, so q and -q count as different poses here.
bool SamePose(Vector3 p, Quaternion q, Vector3 p2, Quaternion q2) {
    return (p - p2).sqrMagnitude() < 1e-12f && std::fabs(q.x - q2.x) < 1e-7f &&
           std::fabs(q.y - q2.y) < 1e-7f && std::fabs(q.z - q2.z) < 1e-7f &&
           std::fabs(q.w - q2.w) < 1e-7f;
}

// The absolute dot product makes q and -q equal, unlike SamePose; a pose computed through matrices
// may come back with either sign.
bool SameTransform(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-12f &&
           std::fabs(a.getRotation().dot(b.getRotation())) > 1.0f - 1e-7f;
}

// Per-axis multipliers: freezing only Y gives (1,0,1), which turns a velocity of (3,2,1) into
// (3,0,1) in PreStep.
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

}  // namespace

PhysicsImpl::PhysicsImpl(World& w) : world(w) {
    // Bullet keeps raw pointers to these parts and owns none of them, so the members have to live
    // as long as the world that uses them.
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<FilteredDispatcher>(config.get(), *this);
    // Half the bodies of a typical room are balls on box floors, walls and crates; the closed
    // form costs a fraction of GJK's iterations and finds the same contact.
    sphereBox = std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>();
    boxSphere = std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>();
    // The algorithm expects the sphere first. The flag covers pairs that arrive box first, which
    // is why both orders are registered.
    boxSphere->m_swapped = true;
    dispatcher->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                            sphereBox.get());
    dispatcher->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE,
                                            boxSphere.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics = std::make_unique<FilteredWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                               config.get(), *this);
    pairFilter = std::make_unique<PairFilter>(*this);
    dynamics->getPairCache()->setOverlapFilterCallback(pairFilter.get());
    contacts = std::make_unique<ContactDispatcher>(*this);
    moveContactPool.reserve(16);
    dynamics->setGravity(ToBt(gravity));
    layerNames[0] = "Default";
    layerNames[1] = "TransparentFX";
    layerNames[2] = "Ignore Raycast";
    layerNames[4] = "Water";
    layerNames[5] = "UI";
}

PhysicsImpl::~PhysicsImpl() {
    // Works on a copy, so a change to the list during OnDisable cannot break the loop.
    for (VehiclePhysics* vehicle : std::vector<VehiclePhysics*>(vehicles))
        vehicle->OnDisable();
    for (auto& slot : colliders) {
        // Objects are removed while the world still exists, and the components lose their link so
        // that they do not point at freed slots. Colliders that are part of a body have no object
        // of their own and leave with the body below.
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
    // A second Attach is ignored, which keeps one slot per collider. Serials only grow and slots
    // are appended, so `colliders` stays in the order of enabling; the same serials order the
    // children of a body and the pairs of the callbacks.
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
    // The order matters: Unplace takes the shape out of the world or compound, Forget drops the
    // pairs that point at the slot, and only then does the erase free both.
    Unplace(*slot);
    contacts->Forget(*slot);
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
    // The body starts with an empty compound and no inertia; RebuildBody at the end supplies the
    // shape and the mass settings and puts it into the world.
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
    // Starts equal to the component's velocity, so that the first PreStep does not take it for a
    // change made by a script.
    slot->readVelocity = body.velocity();
    slot->readAngular = body.angularVelocity();
    // Has to be set before the loop below, as UpdateCollider finds the body through this link.
    body.slot_ = slot.get();
    bodies.push_back(std::move(slot));
    // Colliders already enabled under it now move with it.
    for (auto& c : colliders) {
        // With an unchanged parent chain the body lookup would be skipped; this forces it.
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
    // Letting the members go by hand leaves Unplace with no actor to work on, so it does not
    // rebuild the body that is being removed.
    for (ColliderSlot* member : slot->actor.slots) {
        member->actor = nullptr;
        member->body = nullptr;
    }
    slot->actor.slots.clear();
    // Still tied to this body are its triggers; their own objects refer to the slot and have to go
    // before it is freed.
    for (auto& c : colliders) {
        if (c->body == slot) {
            Unplace(*c);
            c->body = nullptr;
        }
    }
    body.slot_ = nullptr;
    std::erase_if(bodies, [slot](const auto& b) { return b.get() == slot; });
    // The cached chainBody may now point at the freed slot, so each collider must look its body up
    // again. A missing actor beside a built shape then makes UpdateCollider place the collider
    // anew, as a static one if no body is found.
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
    // Group and mask let everything through, because PairFilter takes the decision.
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
    // Bullet asks the filter when a pair is first formed. Removing and adding the object drops its
    // pairs, so that new layers or settings are judged again.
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
    bool sameScales = sameObjects;  // all a body's collider needs: its body moves it
    // A different transform in the chain clears all three flags and ends the loop. A changed scale
    // clears sameScales but leaves the cached body valid.
    for (std::size_t i = 0; sameObjects && i < chain.size(); ++i) {
        sameObjects = chain[i].t == slot.chain[i].t;
        samePose = samePose && sameObjects && chain[i].SameValues(slot.chain[i]);
        sameScales = sameScales && sameObjects && chain[i].s == slot.chain[i].s;
    }
    if (!sameObjects && !slot.character) {
        // A body that is found but has no slot gives null, and the collider is then treated as
        // having no body.
        Rigidbody* rb = c.GetComponentInParent<Rigidbody>();
        slot.chainBody = rb != nullptr ? rb->slot_.get() : nullptr;
    }
    if (!samePose)
        slot.chain = chain;
    slot.chainValid = true;
    BodySlot* body = slot.character ? nullptr : slot.chainBody;
    const bool trigger = c.isTrigger();
    // Keeps the layer within 0 to 31: 33 becomes 1.
    const int layer = c.gameObject().layer() & 31;
    const ShapeSpec desc = c.shapeSpec();
    const Vector3 scale = sameScales && slot.built ? slot.scale : c.transform().lossyScale();

    // The comparison is exact, and meshes compare by pointer: a mesh counts as changed when it is
    // another object.
    const bool reshape = !slot.built || !(desc == slot.desc) || !(scale == slot.scale);
    std::unique_ptr<BuiltShape> fresh;
    if (reshape) {
        std::string error;
        fresh = BuildShape(desc, scale, error);
        // A mesh collider without a mesh yet is normal while it is being set up.
        if (!fresh && !error.empty() &&
            !(slot.errorLogged && desc == slot.desc && scale == slot.scale)) {
            // The failing description is stored in the slot further down, so the next call finds
            // the same one and stays silent; a different description or scale may log again.
            world.log().Error("Physics: " + c.gameObject().name() + ": " + error);
            slot.errorLogged = true;
        }
        // The same description failed before and nothing is placed, so there is nothing to change.
        // One that has just become unusable goes on instead, so that its old shape leaves the
        // world.
        if (!fresh && !slot.built && desc == slot.desc && scale == slot.scale)
            return;
    }
    // The last condition catches a collider whose body was detached: its shape is still good but
    // it sits nowhere.
    const bool replace = reshape || body != slot.body || trigger != slot.trigger ||
                         (slot.actor == nullptr && slot.built);
    if (layer != slot.layer) {
        slot.layer = layer;
        // When the collider is replaced, it is added again with the new layer anyway.
        if (!replace && slot.actor != nullptr)
            Refresh(*slot.actor);
    }
    if (replace) {
        // Must come before `built` is assigned, which frees the old shape while an object or
        // compound may still point at it.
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
    // Only colliders with an object of their own are moved here; UpdateBodyChildren handles those
    // inside a body.
    if (slot.own && slot.own->object != nullptr && !samePose) {
        const Vector3 p = PositionOf(c);
        const Quaternion q = RotationOf(c);
        if (!SamePose(p, q, slot.lastPosition, slot.lastRotation)) {
            // The offset lies in the collider's frame and turns with it: a collider at (2,0,0),
            // turned 90 degrees about z, with offset (1,0,0) puts its object at (2,1,0).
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
    // Moves the object without asking whether the pose changed. Storing the pose as well lets the
    // next UpdateCollider see that nothing is left to do. Colliders inside a body are passed over,
    // as they have no object of their own.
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
        // Inserted by serial: 5 added to 3 and 8 gives 3, 5, 8, so the child order does not depend
        // on when a collider was placed again. The compound is left alone until a rebuild answers
        // `dirty`, so several additions cost one rebuild.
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
    // Set for triggers too, so that ActorsMayMeet can keep a trigger apart from the colliders of
    // its own body.
    actor->body = slot.body;
    btCollisionObject& object = *actor->object;
    object.setCollisionShape(slot.built->shape.get());
    int flags = 0;
    if (slot.character) {
        actor->kind = ActorKind::Character;
        flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    } else if (slot.trigger) {
        actor->kind = ActorKind::Trigger;
        // A trigger under a body moves with it, so Bullet must not treat it as static.
        flags = btCollisionObject::CF_NO_CONTACT_RESPONSE |
                (slot.body != nullptr ? btCollisionObject::CF_KINEMATIC_OBJECT
                                      : btCollisionObject::CF_STATIC_OBJECT);
    } else {
        actor->kind = ActorKind::Static;
        flags = btCollisionObject::CF_STATIC_OBJECT;
    }
    object.setCollisionFlags(flags);
    const bool moving = slot.character || slot.body != nullptr;
    // Bullet skips a pair when both sides are inactive. Objects that move are therefore kept
    // awake, while static ones may sleep from the start.
    object.forceActivationState(moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    slot.lastPosition = PositionOf(c);
    slot.lastRotation = RotationOf(c);
    btTransform pose = ToBt(slot.lastPosition, slot.lastRotation) *
                       btTransform(btQuaternion::getIdentity(), slot.built->offset);
    object.setWorldTransform(pose);
    object.setInterpolationWorldTransform(pose);
    // The actor lives on the heap, so this pointer stays valid when ownership passes to the slot.
    object.setUserPointer(actor.get());
    slot.own = std::move(actor);
    slot.actor = slot.own.get();
    AddToWorld(*slot.own);
}

void PhysicsImpl::Unplace(ColliderSlot& slot) {
    // Undoes either outcome of Place. The built shape stays in the slot, so the caller can place
    // it again.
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
    // Poses carry no scale, as it is already part of the shape. An unrotated body at (1,0,0) with
    // a collider at (1,2,0) and offset (0,0.5,0) gives (0,2.5,0).
    btTransform offset(btQuaternion::getIdentity(), slot.built->offset);
    if (&c.gameObject() == &body.body->gameObject())
        return offset;
    btTransform bodyPose = ToBt(PositionOf(*body.body), RotationOf(*body.body));
    btTransform colliderPose = ToBt(PositionOf(c), RotationOf(c));
    return bodyPose.inverse() * colliderPose * offset;
}

void PhysicsImpl::RebuildBody(BodySlot& body) {
    // Shape and child numbers are about to change; leaving the world also drops contacts that
    // carry the old numbers.
    RemoveFromWorld(body.actor);
    auto compound =
        std::make_unique<btCompoundShape>(true, static_cast<int>(body.actor.slots.size()));
    int index = 0;
    for (ColliderSlot* member : body.actor.slots) {
        // The child number equals the position in actor.slots. SlotAt relies on this to turn a
        // contact's index back into a collider.
        member->child = index++;
        member->local = LocalInBody(*member, body);
        compound->addChildShape(member->local, member->built->shape.get());
    }
    // A lone convex collider at the body's origin is given to Bullet as it is,
    // which spares the compound's work on every pair it meets.
    btCollisionShape* shape = compound.get();
    // The compound is kept even then: ApplyBodySettings takes the inertia from it and
    // UpdateBodyChildren compares against it to notice a move.
    if (body.actor.slots.size() == 1) {
        const ColliderSlot& only = *body.actor.slots[0];
        if (only.built->convex && SameTransform(only.local, btTransform::getIdentity()))
            shape = only.built->shape.get();
    }
    body.rigid->setCollisionShape(shape);
    // Frees the old compound, so it has to follow setCollisionShape. It also has to precede
    // ApplyBodySettings, which reads the new one.
    body.compound = std::move(compound);
    body.dirty = false;
    // ApplyBodySettings compares with a mass of at least 1e-7, which never equals -1.
    body.mass = -1.0f;  // forces the settings below
    ApplyBodySettings(body);
    AddToWorld(body.actor);
}

void PhysicsImpl::UpdateBodyChildren(BodySlot& body) {
    bool changed = false;
    for (ColliderSlot* member : body.actor.slots) {
        // On the body's own object the pose in the body is the collider's
        // centre, which only a rebuild changes.
        if (&member->collider->gameObject() == &body.body->gameObject())
            continue;
        // The pose is relative to the body, so a body that carries its colliders along changes
        // nothing here.
        btTransform local = LocalInBody(*member, body);
        if (!SameTransform(local, member->local)) {
            member->local = local;
            // `false` puts off the bounds, which are then recomputed once after the loop rather
            // than per child.
            body.compound->updateChildTransform(member->child, local, false);
            changed = true;
        }
    }
    if (!changed)
        return;
    if (body.rigid->getCollisionShape() != body.compound.get()) {
        RebuildBody(body);  // the lone collider moved off the origin
        return;
    }
    body.compound->recalculateLocalAabb();
    if (body.actor.inWorld)
        dynamics->updateSingleAabb(body.rigid.get());
}

void PhysicsImpl::ApplyBodySettings(BodySlot& body) {
    Rigidbody& rb = *body.body;
    btRigidBody& b = *body.rigid;
    // Bullet takes a mass of zero to mean an immovable body, hence the small floor.
    const float mass = std::max(rb.mass(), 1e-7f);
    const bool kinematic = rb.isKinematic();
    const bool gravityOn = rb.useGravity() && !kinematic;
    // These two decide which pairs ActorsMayMeet accepts, so a change takes the body out of the
    // world and back to have its pairs judged again. RebuildBody calls this with the body already
    // outside and adds it itself.
    const bool structural = kinematic != body.kinematic || rb.detectCollisions() != body.detect;
    const bool changed =
        mass != body.mass || kinematic != body.kinematic || gravityOn != body.gravity || structural;
    if (changed) {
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
                // Parallel axis term: mass 2 at d = (0,3,0) adds (18,0,18), nothing about the axis
                // that passes through the shape.
                const btVector3 d = body.compound->getChildTransform(0).getOrigin();
                inertia += btVector3(d.y() * d.y() + d.z() * d.z(), d.x() * d.x() + d.z() * d.z(),
                                     d.x() * d.x() + d.y() * d.y()) *
                           mass;
            } else if (body.compound->getNumChildShapes() > 1) {
                // Bullet approximates this by the box around all children.
                body.compound->calculateLocalInertia(mass, inertia);
            } else {
                // Zero inertia would tell Bullet that the body cannot turn. A body without
                // colliders gets a tenth of its mass on each axis: mass 10 gives 1.
                inertia = btVector3(1, 1, 1) * (0.1f * mass);
            }
            b.setMassProps(mass, inertia);
            // A body that was kinematic still carries this state, and the ordinary setter, which
            // activate uses, does not leave it.
            if (b.getActivationState() == DISABLE_DEACTIVATION)
                b.forceActivationState(ACTIVE_TAG);
            b.activate(true);
        }
        b.updateInertiaTensor();
        // Comes after the mass, because Bullet multiplies the acceleration by it. The flag keeps
        // addRigidBody from putting the world's gravity back on a body that should have none.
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
    if (!changed && rb.constraints() == body.constraints)
        return;
    // Bullet's damping stays off, as PreStep applies drag itself; both together would slow the
    // body twice.
    b.setDamping(0, 0);
    b.setLinearFactor(LinearFactor(rb.constraints()));
    b.setAngularFactor(AngularFactor(rb.constraints()));
    body.constraints = rb.constraints();
}

void PhysicsImpl::SyncBodyPose(BodySlot& body) {
    Rigidbody& rb = *body.body;
    const Vector3 p = PositionOf(rb);
    const Quaternion q = RotationOf(rb);
    // The written pose is the one both sides last agreed on, so a difference means that something
    // other than PostStep moved the transform.
    if (SamePose(p, q, body.writtenPosition, body.writtenRotation))
        return;
    // Moved by its transform: teleport.
    btTransform pose = ToBt(p, q);
    body.rigid->setWorldTransform(pose);
    // Setting both poses keeps the jump from looking like motion.
    body.rigid->setInterpolationWorldTransform(pose);
    body.writtenPosition = p;
    body.writtenRotation = q;
    body.rigid->activate(true);
    if (body.actor.inWorld)
        dynamics->updateSingleAabb(body.rigid.get());
}

void PhysicsImpl::SyncIfStale() {
    // At most one full sync per frame and step goes through here, so many queries in a row cost
    // one pass.
    if (syncStamp == std::make_pair(Time::frameCount(), steps))
        return;
    Sync();
}

void PhysicsImpl::Sync() {
    syncStamp = {Time::frameCount(), steps};
    // Bodies go first, so that colliders rebuilt below join bodies already at their current pose.
    // The last loop then handles each body once, however many of its colliders changed.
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

void PhysicsImpl::SyncOne(ColliderSlot& slot) {
    if (slot.body != nullptr)
        SyncBodyPose(*slot.body);
    UpdateCollider(slot);
    BodySlot* body = slot.body;  // the collider may have changed bodies
    if (body == nullptr)
        return;
    // Repeated because the collider may have ended up in a body that was not synced above.
    SyncBodyPose(*body);
    if (body->dirty) {
        RebuildBody(*body);
    } else {
        UpdateBodyChildren(*body);
        ApplyBodySettings(*body);
    }
}

// ---- stepping ----

void PhysicsImpl::PreStep(float dt) {
    // Shapes, masses and poses must be current before forces and velocities are applied to them.
    Sync();
    for (auto& slot : bodies) {
        Rigidbody& rb = *slot->body;
        btRigidBody& b = *slot->rigid;
        const bool moveAsked = rb.pendingPosition_ || rb.pendingRotation_;
        // Position and rotation can be asked for separately; whichever is missing keeps its
        // current value.
        btTransform target = b.getWorldTransform();
        if (moveAsked) {
            if (rb.pendingPosition_)
                target.setOrigin(ToBt(*rb.pendingPosition_));
            if (rb.pendingRotation_)
                target.setRotation(ToBt(*rb.pendingRotation_));
            rb.pendingPosition_.reset();
            rb.pendingRotation_.reset();
        }
        if (rb.isKinematic()) {
            // Bullet derives the push velocity from the previous pose.
            b.setInterpolationWorldTransform(b.getWorldTransform());
            b.setWorldTransform(target);
            // Forces gathered while the body is kinematic are dropped, not saved until it becomes
            // dynamic.
            rb.pending_ = {};
            slot->preLinear = b.getLinearVelocity();
            slot->preAngular = b.getAngularVelocity();
            continue;
        }
        if (moveAsked) {
            b.setWorldTransform(target);
            b.setInterpolationWorldTransform(target);
            b.activate(true);
        }
        // A difference from the value read back after the last step means a script set the
        // velocity. Copying it regardless would wake every resting body in each step.
        if (!(rb.velocity_ == slot->readVelocity)) {
            b.setLinearVelocity(ToBt(rb.velocity_) * b.getLinearFactor());
            b.activate(true);
        }
        if (!(rb.angularVelocity_ == slot->readAngular)) {
            b.setAngularVelocity(ToBt(rb.angularVelocity_) * b.getAngularFactor());
            b.activate(true);
        }
        // Forces and torques act over the step, while impulses and velocity changes take effect at
        // once. Velocities set directly need the factors to respect frozen axes. A
        // torqueAcceleration of 10 at dt 0.02 adds 0.2 to the angular velocity.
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
        // Sleep is handled before wake, so a body asked for both ends up awake, but with its
        // velocity cleared.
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
        // Clamped so that strong drag stops the body rather than reversing it: drag 2 at dt 0.02
        // keeps 0.96 of the speed, while drag 60 would give -0.2 and becomes 0.
        const float ang = std::max(0.0f, 1.0f - rb.angularDrag() * dt);
        if (lin < 1.0f)
            b.setLinearVelocity(b.getLinearVelocity() * lin);
        if (ang < 1.0f)
            b.setAngularVelocity(b.getAngularVelocity() * ang);
        // Kept for the relative velocity in collision callbacks. Bullet adds gravity only inside
        // the step, so it is included here: -10 at dt 0.02 adds -0.2.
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
        // A body that did not move leaves its transform untouched.
        const bool moved = !SamePose(p, q, slot->writtenPosition, slot->writtenRotation);
        if (moved)
            rb.transform().SetPositionAndRotation(p, q);
        // Read back from the transform rather than taken from p and q, since passing through a
        // parent may round the values; SyncBodyPose would otherwise take the rounding for a
        // teleport.
        slot->writtenPosition = PositionOf(rb);
        slot->writtenRotation = RotationOf(rb);
        if (!rb.isKinematic()) {
            btVector3 w = b.getAngularVelocity();
            const float maxW = rb.maxAngularVelocity();
            // A negative limit means none. With a limit of 7, (0,14,0) becomes (0,7,0); a limit of
            // 0 stops all spin, and normalizing is fine because the length is above zero here.
            if (maxW >= 0 && w.length() > maxW) {
                w = w.normalized() * maxW;
                b.setAngularVelocity(w);
            }
            rb.velocity_ = FromBt(b.getLinearVelocity());
            rb.angularVelocity_ = FromBt(w);
            // Remembered so that the next PreStep can tell a script's change from the solver's
            // result.
            slot->readVelocity = rb.velocity_;
            slot->readAngular = rb.angularVelocity_;
        }
        // For queries before the next step; a body at rest keeps its box.
        if (moved && slot->actor.inWorld)
            dynamics->updateSingleAabb(&b);
    }
}

void PhysicsImpl::Step(float dt) {
    // A call made from within the simulation is ignored, as is a step of no or negative length.
    if (simulating || dt <= 0)
        return;
    simulating = true;
    lastStep = dt;
    PreStep(dt);
    // With zero substeps Bullet advances once by exactly dt, without splitting it or interpolating
    // poses.
    dynamics->stepSimulation(dt, 0);
    // Counted before Dispatch, which looks up the listeners anew for each step number.
    ++steps;
    PostStep();
    simulating = false;
    // Brings triggers and other separate objects to where their bodies have just moved. Dispatch
    // comes last, with `simulating` already cleared, so that a callback may step the world again.
    Sync();
    contacts->Dispatch();
}

// ---- pair rules ----

bool PhysicsImpl::PairIgnored(const ColliderSlot& a, const ColliderSlot& b) const {
    if (LayersIgnored(a.layer, b.layer))
        return true;
    if (ignoredPairs.empty())
        return false;
    // The smaller id goes first, so (7,3) and (3,7) find the same entry.
    auto key = std::minmax({a.instanceId, b.instanceId});
    return ignoredPairs.count({key.first, key.second}) != 0;
}

bool PhysicsImpl::ActorsMayMeet(const Actor& a, const Actor& b) const {
    if (&a == &b)
        return false;
    // Covers a body against its own triggers, and two triggers of one body.
    if (a.body != nullptr && a.body == b.body)
        return false;
    auto dynamic = [](const Actor& x) {
        return x.kind == ActorKind::Body && x.body != nullptr && !x.body->kinematic;
    };
    auto moving = [](const Actor& x) {
        return x.kind == ActorKind::Body || x.kind == ActorKind::Character || x.body != nullptr;
    };
    // Without a dynamic body a pair matters only when a trigger is involved and one side can move:
    // a kinematic body meets a static trigger, but a character and a static wall are left out.
    if (!dynamic(a) && !dynamic(b)) {
        const bool trigger = a.kind == ActorKind::Trigger || b.kind == ActorKind::Trigger;
        if (!trigger || (!moving(a) && !moving(b)))
            return false;
    }
    if (a.body != nullptr && !a.body->detect)
        return false;
    if (b.body != nullptr && !b.body->detect)
        return false;
    // With one collider on each side, the layers and ignored pairs settle it here. Otherwise some
    // children may meet and others not, so the pair passes and FilterChildContacts sorts out its
    // points.
    if (a.slots.size() == 1 && b.slots.size() == 1)
        return !PairIgnored(*a.slots[0], *b.slots[0]);
    return true;
}

ColliderSlot* PhysicsImpl::SlotAt(const Actor& actor, int index) const {
    if (actor.slots.empty())
        return nullptr;
    // These actors have one collider, and for a mesh Bullet's index may number a triangle instead
    // of a child.
    if (actor.kind != ActorKind::Body)
        return actor.slots[0];
    if (index >= 0 && index < static_cast<int>(actor.slots.size()))
        return actor.slots[index];
    // A lone shape given to Bullet without its compound comes with index -1 and ends up here.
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
        // ActorsMayMeet has already judged pairs with a single collider on each side.
        if (x->slots.size() <= 1 && y->slots.size() <= 1)
            continue;
        // Runs backwards because removing a point moves the last one into its place; that one has
        // been checked by then.
        for (int j = m->getNumContacts() - 1; j >= 0; --j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            ColliderSlot* a = SlotAt(*x, pt.m_index0);
            ColliderSlot* b = SlotAt(*y, pt.m_index1);
            if (a == nullptr || b == nullptr || PairIgnored(*a, *b))
                m->removeContactPoint(j);
        }
    }
}

// ---- poses ----

btTransform PhysicsImpl::WorldTransformOf(const ColliderSlot& slot) const {
    // A body's object knows only the body's pose, so the collider's place in it is added. Separate
    // objects already contain the offset, and a collider that is not placed gives the identity.
    if (slot.actor != nullptr && slot.actor->kind == ActorKind::Body) {
        return slot.actor->object->getWorldTransform() * slot.local;
    }
    return slot.actor != nullptr ? slot.actor->object->getWorldTransform()
                                 : btTransform::getIdentity();
}

Handle<Transform> BodyOrOwnTransform(Collider& c) {
    if (Rigidbody* rb = c.attachedRigidbody())
        return Handle<Transform>(&rb->transform());
    return Handle<Transform>(&c.transform());
}

}  // namespace sk::detail
