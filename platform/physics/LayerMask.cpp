/*
 * Static lookups that turn layer names into indices and bit masks through the current world's
 * physics.
 */
#include "platform/physics/LayerMask.h"

#include "platform/physics/PhysicsWorld.h"

namespace sk {

int LayerMask::NameToLayer(std::string_view name) {
    return PhysicsWorld::Current().NameToLayer(name);
}

std::string LayerMask::LayerToName(int layer) {
    return PhysicsWorld::Current().LayerToName(layer);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        // Unknown names come back as -1, and shifting by a negative count is undefined.
        if (layer >= 0)
            mask |= 1 << layer;
    }
    return mask;
}

}  // namespace sk
