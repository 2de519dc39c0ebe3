#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Object.h"
#include "platform/engine/WorldStatic.h"

namespace sk {

enum class InstanceLifetime { Scene, Persistent };

// The rule of the game's single services: the first live copy in a world takes
// the per-world slot (and, when persistent, survives scene loads); a later copy
// destroys its own scene object. Returns whether `self` holds the slot, so an
// Awake stops early for the copy that lost.
template <class T>
bool ClaimSingleInstance(const WorldStatic<Handle<T>>& slot, T& self, InstanceLifetime lifetime) {
    Handle<T>& held = slot.Get(self.world());
    if (held && held.Get() != &self) {
        Object::Destroy(&self.gameObject());
        return false;
    }
    held = &self;
    if (lifetime == InstanceLifetime::Persistent)
        Object::DontDestroyOnLoad(&self.gameObject());
    return true;
}

// Empties the slot when `self` holds it (from OnDestroy).
template <class T>
void ReleaseSingleInstance(const WorldStatic<Handle<T>>& slot, T& self) {
    Handle<T>& held = slot.Get(self.world());
    if (held.Get() == &self)
        held = nullptr;
}

}  // namespace sk
