#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace sk {

// Base of pooled projectiles and grenades.
class PooledObject : public MonoBehaviour {
public:
    // Spawners call it right after taking a copy; the pool never does.
    virtual void OnSpawned() {}
    // Gives this object back to the pool (destroys it when it is no pooled copy).
    virtual void RecycleSelf();
};

}  // namespace sk
