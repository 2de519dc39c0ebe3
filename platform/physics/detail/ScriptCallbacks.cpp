#include "platform/physics/detail/ScriptCallbacks.h"

#include <cstdint>

namespace sk::detail {

PhysicsCallback ScriptCallbacks::Of(const GameObject& object) {
    PhysicsCallback set = PhysicsCallback::None;
    for (int i = 0; i < object.componentCount(); ++i) {
        const Component& c = *object.componentAt(i);
        if (!c.destroyed())
            set = set | OfComponent(c);
    }
    return set;
}

PhysicsCallback ScriptCallbacks::OfComponent(const Component& component) {
    // Overrides belong to the class, so one answer serves every instance; a
    // class whose slot another took is simply asked again.
    const std::type_info* type = &typeid(component);
    Entry& entry = classes_[(reinterpret_cast<std::uintptr_t>(type) >> 4) % classes_.size()];
    if (entry.type != type) {
        const auto* script = dynamic_cast<const MonoBehaviour*>(&component);
        entry.type = type;
        entry.callbacks = script != nullptr ? script->physicsCallbacks() : PhysicsCallback::None;
    }
    return entry.callbacks;
}

}  // namespace sk::detail
