/*
 * Hooks PhysicsImpl's pair rules into Bullet: the broadphase filter and the dispatcher both ask
 * ActorsMayMeet, and the world removes unwanted child contacts during each step.
 */
#include "platform/physics/detail/FilteredWorld.h"

#include "platform/physics/detail/PhysicsImpl.h"

namespace sk::detail {

bool FilteredDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    if (!btCollisionDispatcher::needsCollision(a, b))
        return false;
    auto* x = static_cast<const Actor*>(a->getUserPointer());
    auto* y = static_cast<const Actor*>(b->getUserPointer());
    return x == nullptr || y == nullptr || impl_.ActorsMayMeet(*x, *y);
}

// Once set on the pair cache, this replaces Bullet's own group and mask test. Objects without an
// Actor are let through.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    auto* a = static_cast<btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(p1->m_clientObject);
    auto* x = static_cast<const Actor*>(a->getUserPointer());
    auto* y = static_cast<const Actor*>(b->getUserPointer());
    return x == nullptr || y == nullptr || impl.ActorsMayMeet(*x, *y);
}

void FilteredWorld::performDiscreteCollisionDetection() {
    btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
    impl_.FilterChildContacts();
}

}  // namespace sk::detail
