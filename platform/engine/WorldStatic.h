#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/engine/World.h"

namespace sk {

namespace detail {
// Aborts with a clear message: a per-world static was used outside any world.
[[noreturn]] void NoCurrentWorld(const char* what);
}  // namespace detail

// A class's "static" value that is really one value per world, so that game
// singletons and static events stay apart when several worlds run:
//   static WorldStatic<Handle<GameSession>> instance;
//   if (!*instance) *instance = this;
// Each world starts from a copy of the initial value given here.
template <class T>
class WorldStatic {
public:
    WorldStatic() : make_([] { return T{}; }) {}
    explicit WorldStatic(T initial) : make_([initial] { return initial; }) {}
    WorldStatic(const WorldStatic&) = delete;
    WorldStatic& operator=(const WorldStatic&) = delete;

    T& Get() const {
        World* world = World::Current();
        if (world == nullptr)
            detail::NoCurrentWorld("WorldStatic");
        return Get(*world);
    }
    T& Get(World& world) const {
        if (auto* box = world.FindStatic(this))
            return static_cast<Box*>(box)->value;
        auto box = std::make_unique<Box>(make_());
        return static_cast<Box&>(world.AddStatic(this, std::move(box))).value;
    }

    T& operator*() const { return Get(); }
    // Reaches through a stored handle or pointer: instance->Add(3).
    decltype(auto) operator->() const {
        if constexpr (requires(T & t) { t.operator->(); }) {
            return Get();  // a reference: operator-> chains on to the target
        } else if constexpr (std::is_pointer_v<T>) {
            return Get();
        } else {
            return &Get();
        }
    }
    template <class U>
    WorldStatic& operator=(U&& value) {
        Get() = std::forward<U>(value);
        return *this;
    }

private:
    struct Box : World::StaticBox {
        explicit Box(T v) : value(std::move(v)) {}
        T value;
    };
    std::function<T()> make_;
};

}  // namespace sk
