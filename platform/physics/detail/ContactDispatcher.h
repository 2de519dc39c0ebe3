#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/PhysicsCallbacks.h"
#include "platform/physics/Collision.h"

namespace sk::detail {

struct ColliderSlot;
struct PhysicsImpl;

// Sends the trigger and contact callbacks after each step: all enters, then
// stays, then exits, each in pair order (the order the pair's colliders were
// first enabled), to the scripts on both colliders' objects and their bodies'
// objects. Which pairs touch is kept for every pair, so that a script added
// during a contact hears it go on rather than begin; records and calls are
// made only for the sides whose scripts take the callback. Steady steps
// allocate nothing.
class ContactDispatcher {
public:
    explicit ContactDispatcher(PhysicsImpl& impl);

    void Dispatch();
    // A collider left the world: its pairs end without an exit.
    void Forget(const ColliderSlot& slot);

private:
    // A point where a pair touches in this step; where no one on either side
    // takes contacts, one stands for all of a manifold's points of the pair.
    struct Touch {
        std::uint64_t a = 0;  // serials, a < b
        std::uint64_t b = 0;
        std::uint32_t order = 0;  // as collected: keeps a pair's points in Bullet's order
        bool trigger = false;
        ColliderSlot* sa = nullptr;
        ColliderSlot* sb = nullptr;
        btVector3 point{0, 0, 0};
        btVector3 normal{0, 0, 0};  // towards a
        float separation = 0;
        float impulse = 0;
    };
    // A pair that touches in this step or touched in the last.
    struct Pair {
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        ColliderSlot* sa = nullptr;
        ColliderSlot* sb = nullptr;
        bool trigger = false;
        bool known = false;            // touched in the last step too
        std::uint32_t firstPoint = 0;  // its points among the sorted touches
        std::uint32_t pointCount = 0;
    };
    enum class Phase : std::uint8_t { Enter, Stay, Exit };
    struct Event {
        PhysicsCallback callback = PhysicsCallback::None;
        Handle<Collider> self;
        Handle<Collider> other;
        int collision = -1;  // for contacts, in the collisions of this dispatch
    };

    // The callbacks taken on the slot's side of a pair (its object and its
    // body's object), found once per step.
    PhysicsCallback ListenersOf(ColliderSlot& slot);
    void Collect();
    void Pairs();
    void Compare();
    void AddEvents(const Pair& pair, Phase phase, std::vector<Event>& events,
                   std::vector<Collision>& collisions, std::size_t& used);
    void Deliver(const Event& event, const std::vector<Collision>& collisions);

    PhysicsImpl& impl_;
    std::vector<Touch> touches_;
    std::vector<Pair> now_;       // this step's pairs, in pair order
    std::vector<Pair> touching_;  // the last step's, in pair order
    std::vector<Pair> ended_;     // the last step's that no longer touch
    std::vector<Event> eventPool_;
    std::vector<Collision> collisionPool_;
};

}  // namespace sk::detail
