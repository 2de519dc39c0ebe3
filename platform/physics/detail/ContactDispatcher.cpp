/*
 * Turns the manifolds Bullet leaves after a step into enter, stay and exit calls on scripts.
 * Collect writes touches sorted by collider serials, Pairs folds them into one record per pair,
 * and Compare walks that list beside the previous step's to tell new, continuing and ended pairs
 * apart. AddEvents then copies what the callbacks need into events and collision records before
 * Deliver runs the first script, because a script may destroy colliders or step the world again
 * and so overwrite the working lists. The listener cache relies on the step counter having moved
 * on before Dispatch is called.
 */
#include "platform/physics/detail/ContactDispatcher.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/Borrowed.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/FilteredWorld.h"
#include "platform/physics/detail/PhysicsImpl.h"

namespace sk::detail {

namespace {

// Contacts closer than this count as touching.
constexpr btScalar kTouchDistance = 0.01f;

constexpr PhysicsCallback kContactPoints =
    PhysicsCallback::CollisionEnter | PhysicsCallback::CollisionStay;

// `phase` indexes the tables, so their order has to match Phase: Enter 0, Stay 1, Exit 2.
PhysicsCallback CallbackFor(bool trigger, int phase) {
    constexpr PhysicsCallback kTrigger[] = {
        PhysicsCallback::TriggerEnter, PhysicsCallback::TriggerStay, PhysicsCallback::TriggerExit};
    constexpr PhysicsCallback kContact[] = {PhysicsCallback::CollisionEnter,
                                            PhysicsCallback::CollisionStay,
                                            PhysicsCallback::CollisionExit};
    return trigger ? kTrigger[phase] : kContact[phase];
}

// Velocity the body had at `point` going into the solver, from the values PreStep stored; the
// rigid body's own velocity has been changed by the solver by now. With preLinear (1,0,0),
// preAngular (0,0,2) and r (0,1,0), the cross product is (-2,0,0) and the result (-1,0,0). A
// collider without a body counts as still.
btVector3 PointVelocity(const BodySlot* body, const btVector3& point) {
    if (body == nullptr || !body->rigid)
        return {0, 0, 0};
    btVector3 r = point - body->rigid->getWorldTransform().getOrigin();
    return body->preLinear + body->preAngular.cross(r);
}

// Trigger pairs need a body or a controller on one side, contact pairs a
// body that the solver moves.
bool Meet(const ColliderSlot* a, const ColliderSlot* b, const PhysicsImpl& impl) {
    // The null test has to come first: SlotAt gives null for an actor without colliders, and
    // PairIgnored takes references.
    if (a == nullptr || b == nullptr || impl.PairIgnored(*a, *b))
        return false;
    if (a->trigger || b->trigger)
        return a->body != nullptr || a->character || b->body != nullptr || b->character;
    auto dynamic = [](const ColliderSlot* s) { return s->body != nullptr && !s->body->kinematic; };
    return dynamic(a) || dynamic(b);
}

template <class P>
bool PairLess(const P& x, const P& y) {
    return x.a < y.a || (x.a == y.a && x.b < y.b);
}

}  // namespace

ContactDispatcher::ContactDispatcher(PhysicsImpl& impl) : impl_(impl) {}

PhysicsCallback ContactDispatcher::ListenersOf(ColliderSlot& slot) {
    // The step number is the cache key, so a script added after the slot was first asked in a step
    // is noticed in the next step.
    if (slot.listenersStep != impl_.steps) {
        Collider& c = *slot.collider;
        PhysicsCallback set = impl_.scripts.Of(c.gameObject());
        if (Rigidbody* rb = c.attachedRigidbody(); rb && &rb->gameObject() != &c.gameObject())
            set = set | impl_.scripts.Of(rb->gameObject());
        slot.listeners = set;
        slot.listenersStep = impl_.steps;
    }
    return slot.listeners;
}

void ContactDispatcher::Collect() {
    touches_.clear();
    const int count = impl_.dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = impl_.dispatcher->getManifoldByIndexInternal(i);
        auto* x = static_cast<const Actor*>(m->getBody0()->getUserPointer());
        auto* y = static_cast<const Actor*>(m->getBody1()->getUserPointer());
        if (x == nullptr || y == nullptr)
            continue;
        // Points of one manifold mostly belong to one pair: judge it once.
        ColliderSlot* lastX = nullptr;
        ColliderSlot* lastY = nullptr;
        bool meet = false;    // the pair's colliders report touching
        bool points = false;  // someone takes its contact points
        bool counted = false;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            // Bullet keeps points in a manifold while the shapes are still slightly apart, so a
            // positive distance is normal here: 0.005 counts as touching, 0.02 does not.
            if (pt.getDistance() > kTouchDistance)
                continue;
            ColliderSlot* sx = impl_.SlotAt(*x, pt.m_index0);
            ColliderSlot* sy = impl_.SlotAt(*y, pt.m_index1);
            // The points of a compound may switch between children. A pair that comes back later
            // in the manifold is judged again and may leave a second touch, which Pairs merges
            // after the sort.
            if (sx != lastX || sy != lastY) {
                lastX = sx;
                lastY = sy;
                counted = false;
                meet = Meet(sx, sy, impl_);
                points = meet && !(sx->trigger || sy->trigger) &&
                         HasFlag(ListenersOf(*sx) | ListenersOf(*sy), kContactPoints);
            }
            if (!meet || (counted && !points))
                continue;
            counted = true;
            // Ordering by serial gives a pair the same key whichever way round Bullet lists the
            // bodies: serials 9 and 4 become a = 4, b = 9. Compare needs this to find the pair
            // again among the last step's.
            const bool flip = sx->serial > sy->serial;
            ColliderSlot* sa = flip ? sy : sx;
            ColliderSlot* sb = flip ? sx : sy;
            Touch& t = touches_.emplace_back();
            t.a = sa->serial;
            t.b = sb->serial;
            // Taken after the insertion, so it counts from 1. std::sort is not stable; this number
            // is what keeps the order within a pair fixed.
            t.order = static_cast<std::uint32_t>(touches_.size());
            t.trigger = sa->trigger || sb->trigger;
            t.sa = sa;
            t.sb = sb;
            if (points) {
                t.point = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
                // Bullet's normal points from the second body towards the first.
                t.normal = flip ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
                t.separation = pt.getDistance();
                t.impulse = pt.getAppliedImpulse();
            }
        }
    }
    std::sort(touches_.begin(), touches_.end(), [](const Touch& x, const Touch& y) {
        return PairLess(x, y) || (x.a == y.a && x.b == y.b && x.order < y.order);
    });
}

void ContactDispatcher::Pairs() {
    now_.clear();
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        const Touch& t = touches_[i];
        // The sort has put a pair's touches side by side, even those from different manifolds, so
        // looking at the last record is enough and the points form one run starting at firstPoint.
        if (now_.empty() || now_.back().a != t.a || now_.back().b != t.b) {
            Pair& p = now_.emplace_back();
            p.a = t.a;
            p.b = t.b;
            p.sa = t.sa;
            p.sb = t.sb;
            p.trigger = t.trigger;
            p.firstPoint = static_cast<std::uint32_t>(i);
        }
        ++now_.back().pointCount;
    }
}

void ContactDispatcher::Compare() {
    ended_.clear();
    std::size_t i = 0;
    std::size_t j = 0;
    // Both lists are sorted by the same rule, so one merge pass is enough. With (1,2),(1,5) now
    // and (1,2),(3,4) before, (1,2) is marked known, (1,5) is passed over and stays new, and (3,4)
    // goes to ended_.
    while (i < now_.size() || j < touching_.size()) {
        if (j == touching_.size() || (i < now_.size() && PairLess(now_[i], touching_[j]))) {
            ++i;
        } else if (i == now_.size() || PairLess(touching_[j], now_[i])) {
            ended_.push_back(touching_[j++]);
        } else {
            now_[i++].known = true;
            ++j;
        }
    }
}

void ContactDispatcher::AddEvents(const Pair& pair, Phase phase, std::vector<Event>& events,
                                  std::vector<Collision>& collisions, std::size_t& used) {
    const PhysicsCallback callback = CallbackFor(pair.trigger, static_cast<int>(phase));
    const bool aHears = HasFlag(ListenersOf(*pair.sa), callback);
    const bool bHears = HasFlag(ListenersOf(*pair.sb), callback);
    if (!aHears && !bHears)
        return;
    Collider& a = *pair.sa->collider;
    Collider& b = *pair.sb->collider;
    btVector3 relative{0, 0, 0};  // velocity of b minus a at the first point
    btVector3 impulse{0, 0, 0};   // on a
    // The firstPoint of an ended pair refers to the previous step's touches, which Collect has
    // overwritten, so an exit must not read touches_. It reports zero velocity, zero impulse and
    // no contacts.
    if (!pair.trigger && phase != Phase::Exit) {
        const btVector3& first = touches_[pair.firstPoint].point;
        relative = PointVelocity(pair.sb->body, first) - PointVelocity(pair.sa->body, first);
        for (std::uint32_t k = 0; k < pair.pointCount; ++k) {
            const Touch& t = touches_[pair.firstPoint + k];
            // Normals point towards a, so the sum is the push on a. Two points with normal (0,1,0)
            // and impulses 2 and 3 give (0,5,0) for a, and the sign in `add` makes it (0,-5,0) for
            // b.
            impulse += t.normal * t.impulse;
        }
    }
    auto add = [&](Collider& self, Collider& other, float sign) {
        Event& e = events.emplace_back();
        e.callback = callback;
        e.self = Handle<Collider>(&self);
        e.other = Handle<Collider>(&other);
        if (pair.trigger)
            return;
        // Records are reused between dispatches and keep the capacity of their contact lists, so
        // every field is written anew. The event stores an index, as growing the vector moves the
        // records.
        if (used == collisions.size())
            collisions.emplace_back();
        e.collision = static_cast<int>(used);
        Collision& c = collisions[used++];
        c.collider = e.other;
        c.rigidbody = Handle<Rigidbody>(other.attachedRigidbody());
        c.transform = BodyOrOwnTransform(other);
        c.gameObject = Handle<GameObject>(&other.gameObject());
        c.relativeVelocity = FromBt(relative) * sign;
        c.impulse = FromBt(impulse) * sign;
        c.contacts.clear();
        if (phase == Phase::Exit)
            return;
        for (std::uint32_t k = 0; k < pair.pointCount; ++k) {
            const Touch& t = touches_[pair.firstPoint + k];
            ContactPoint& cp = c.contacts.emplace_back();
            cp.point = FromBt(t.point);
            cp.normal = FromBt(t.normal) * sign;
            cp.separation = t.separation;
            cp.thisCollider = e.self;
            cp.otherCollider = e.other;
        }
    };
    if (aHears)
        add(a, b, 1.0f);
    if (bHears)
        add(b, a, -1.0f);
}

void ContactDispatcher::Deliver(const Event& e, const std::vector<Collision>& collisions) {
    // An earlier script of this dispatch may have destroyed either collider; the event is then
    // dropped.
    Collider* self = e.self.Get();
    Collider* other = e.other.Get();
    if (self == nullptr || other == nullptr)
        return;
    GameObject* targets[2] = {&self->gameObject(), nullptr};
    if (Rigidbody* rb = self->attachedRigidbody(); rb && &rb->gameObject() != targets[0])
        targets[1] = &rb->gameObject();
    const Collision* collision = e.collision >= 0 ? &collisions[e.collision] : nullptr;
    for (GameObject* target : targets) {
        if (target == nullptr)
            continue;
        impl_.scripts.ForEach(*target, e.callback, [&](MonoBehaviour& script) {
            // Asked again before each script, since the one before it may have destroyed the other
            // collider.
            if (e.other.Get() == nullptr)
                return;
            switch (e.callback) {
                case PhysicsCallback::TriggerEnter:
                    script.OnTriggerEnter(*other);
                    break;
                case PhysicsCallback::TriggerStay:
                    script.OnTriggerStay(*other);
                    break;
                case PhysicsCallback::TriggerExit:
                    script.OnTriggerExit(*other);
                    break;
                case PhysicsCallback::CollisionEnter:
                    script.OnCollisionEnter(*collision);
                    break;
                case PhysicsCallback::CollisionStay:
                    script.OnCollisionStay(*collision);
                    break;
                case PhysicsCallback::CollisionExit:
                    script.OnCollisionExit(*collision);
                    break;
                default:
                    break;
            }
        });
    }
}

void ContactDispatcher::Dispatch() {
    Collect();
    Pairs();
    Compare();
    // Lent out, as a callback may step the world again.
    Borrowed<Event> events(eventPool_);
    Borrowed<Collision> collisions(collisionPool_);
    events->clear();
    std::size_t used = 0;
    for (const Pair& p : now_) {
        if (!p.known)
            AddEvents(p, Phase::Enter, *events, *collisions, used);
    }
    for (const Pair& p : now_) {
        if (p.known)
            AddEvents(p, Phase::Stay, *events, *collisions, used);
    }
    for (const Pair& p : ended_)
        AddEvents(p, Phase::Exit, *events, *collisions, used);
    // The swap has to precede the calls: a nested step must compare against this step's pairs, and
    // Forget must find the pairs of a collider that a script removes.
    touching_.swap(now_);
    for (const Event& e : *events)
        Deliver(e, *collisions);
}

void ContactDispatcher::Forget(const ColliderSlot& slot) {
    // Pairs hold raw slot pointers. One left behind would show up as ended in the next Compare and
    // pass a freed slot to AddEvents.
    std::erase_if(touching_,
                  [&slot](const Pair& p) { return p.a == slot.serial || p.b == slot.serial; });
}

}  // namespace sk::detail
