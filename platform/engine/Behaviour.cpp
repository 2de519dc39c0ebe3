/*
 * Stores the flag before notifying the world, and skips unchanged values and unattached
 * behaviours.
 */
#include "platform/engine/Behaviour.h"

#include "platform/engine/World.h"

namespace sk {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    if (attached())
        world().ComponentEnabledChanged(*this);
}

}  // namespace sk
