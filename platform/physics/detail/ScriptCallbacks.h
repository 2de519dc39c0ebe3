#pragma once

#include <array>
#include <typeinfo>

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/PhysicsCallbacks.h"

namespace sk::detail {

// Which physics callbacks the scripts on an object take. Each script class's
// answer is looked up once and kept, so asking costs a glance at the object's
// components rather than a cast for each.
class ScriptCallbacks {
public:
    // The callbacks taken by the scripts of `object` that are not destroyed.
    PhysicsCallback Of(const GameObject& object);

    // Calls fn(script) for each script on `object` that takes `callback`, in
    // component order, as the object stands now: scripts added meanwhile wait
    // for the next time, scripts destroyed meanwhile are skipped.
    template <class Fn>
    void ForEach(const GameObject& object, PhysicsCallback callback, Fn&& fn) {
        const int count = object.componentCount();
        for (int i = 0; i < count && i < object.componentCount(); ++i) {
            Component& c = *object.componentAt(i);
            if (!c.destroyed() && HasFlag(OfComponent(c), callback))
                fn(static_cast<MonoBehaviour&>(c));
        }
    }

private:
    // None for anything but a script.
    PhysicsCallback OfComponent(const Component& component);

    struct Entry {
        const std::type_info* type = nullptr;
        PhysicsCallback callbacks = PhysicsCallback::None;
    };
    std::array<Entry, 64> classes_{};
};

}  // namespace sk::detail
