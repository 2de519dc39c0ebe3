#pragma once

#include <cstdint>
#include <type_traits>

#include "platform/engine/PhysicsTypes.h"

namespace sk {

class MonoBehaviour;

// The physics callbacks a script class overrides, so that the physics library
// skips the work for contacts that no script listens to.
enum class PhysicsCallback : std::uint8_t {
    None = 0,
    TriggerEnter = 1 << 0,
    TriggerStay = 1 << 1,
    TriggerExit = 1 << 2,
    CollisionEnter = 1 << 3,
    CollisionStay = 1 << 4,
    CollisionExit = 1 << 5,
    ControllerColliderHit = 1 << 6,
    All = 0x7f,
};

constexpr PhysicsCallback operator|(PhysicsCallback a, PhysicsCallback b) {
    return static_cast<PhysicsCallback>(static_cast<std::uint8_t>(a) |
                                        static_cast<std::uint8_t>(b));
}
constexpr PhysicsCallback operator&(PhysicsCallback a, PhysicsCallback b) {
    return static_cast<PhysicsCallback>(static_cast<std::uint8_t>(a) &
                                        static_cast<std::uint8_t>(b));
}
constexpr bool HasFlag(PhysicsCallback set, PhysicsCallback of) {
    return (set & of) != PhysicsCallback::None;
}

namespace detail {

// Naming a callback through T finds MonoBehaviour's own declaration unless T,
// or a base between them, declares it again. An override that T keeps private
// cannot be named here, which also means that T declares it.
template <class T>
constexpr PhysicsCallback PhysicsCallbacksOf() {
    using M = MonoBehaviour;
    using Trigger = void (M::*)(Collider&);
    using Contact = void (M::*)(const Collision&);
    using Hit = void (M::*)(const ControllerColliderHit&);
    PhysicsCallback set = PhysicsCallback::None;
    auto mark = [&set](bool inherited, PhysicsCallback callback) {
        if (!inherited)
            set = set | callback;
    };
    mark(
        requires { requires std::is_same_v<decltype(&T::OnTriggerEnter), Trigger>; },
        PhysicsCallback::TriggerEnter);
    mark(
        requires { requires std::is_same_v<decltype(&T::OnTriggerStay), Trigger>; },
        PhysicsCallback::TriggerStay);
    mark(
        requires { requires std::is_same_v<decltype(&T::OnTriggerExit), Trigger>; },
        PhysicsCallback::TriggerExit);
    mark(
        requires { requires std::is_same_v<decltype(&T::OnCollisionEnter), Contact>; },
        PhysicsCallback::CollisionEnter);
    mark(
        requires { requires std::is_same_v<decltype(&T::OnCollisionStay), Contact>; },
        PhysicsCallback::CollisionStay);
    mark(
        requires { requires std::is_same_v<decltype(&T::OnCollisionExit), Contact>; },
        PhysicsCallback::CollisionExit);
    mark(
        requires { requires std::is_same_v<decltype(&T::OnControllerColliderHit), Hit>; },
        PhysicsCallback::ControllerColliderHit);
    return set;
}

}  // namespace detail

}  // namespace sk
