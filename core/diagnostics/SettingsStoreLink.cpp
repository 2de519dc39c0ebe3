/*
 * Reaches the link through the world's services; the constructor uses nothing from the world.
 */
#include "core/diagnostics/SettingsStoreLink.h"

#include "platform/engine/World.h"

namespace sk {

SettingsStoreLink::SettingsStoreLink(World&) {}

SettingsStoreLink& SettingsStoreLink::Of(World& world) {
    return world.Service<SettingsStoreLink>();
}

}  // namespace sk
