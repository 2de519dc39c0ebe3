#pragma once

#include <btBulletDynamicsCommon.h>

namespace sk::detail {

struct PhysicsImpl;

// Bullet's dispatcher, pair cache filter and world, asking our rules (layers,
// ignored pairs, which kinds of collider meet) before Bullet does any work on
// a pair.
class FilteredDispatcher : public btCollisionDispatcher {
public:
    FilteredDispatcher(btCollisionConfiguration* config, PhysicsImpl& impl)
        : btCollisionDispatcher(config), impl_(impl) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;

private:
    PhysicsImpl& impl_;
};

struct PairFilter : btOverlapFilterCallback {
    explicit PairFilter(PhysicsImpl& impl) : impl(impl) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
    PhysicsImpl& impl;
};

// Drops contact points between child colliders that must not meet, after the
// narrow phase and before the solver sees them.
class FilteredWorld : public btDiscreteDynamicsWorld {
public:
    FilteredWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                  btConstraintSolver* solver, btCollisionConfiguration* config, PhysicsImpl& impl)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), impl_(impl) {}
    void performDiscreteCollisionDetection() override;

private:
    PhysicsImpl& impl_;
};

}  // namespace sk::detail
