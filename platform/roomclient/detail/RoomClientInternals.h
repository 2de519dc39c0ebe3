#pragma once

// What the files of RoomClient share and nobody else needs.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/World.h"
#include "platform/roomclient/RoomCallbacks.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {

namespace roomclient {

constexpr std::int32_t kViewsPerActor = 1000;
// Scene-placed views use ids below this; scene objects made at run time above.
constexpr std::int32_t kFirstRuntimeSceneView = 500;
// Messages held while the queue is paused; beyond this the oldest are dropped.
constexpr std::size_t kMaxHeldMessages = 65536;
// Views per stream message, so that one message stays well under the size cap.
constexpr std::size_t kViewsPerStreamMessage = 32;
constexpr double kPingInterval = 1.0;
constexpr const char* kOfflineRoomName = "OfflineRoom";

}  // namespace roomclient

// Calls `fn` on every active RoomCallbacks script of the world, each checked
// again before its turn (a callback may destroy another).
template <class Fn>
void RoomClient::ForEachCallback(Fn&& fn) {
    World::Scope scope(world_);
    std::vector<Handle<RoomCallbacks>> targets;
    for (RoomCallbacks* cb : world_.FindComponents<RoomCallbacks>()) {
        targets.emplace_back(cb);
    }
    for (auto& target : targets) {
        RoomCallbacks* cb = target.Get();
        if (cb != nullptr && cb->isActiveAndEnabled()) {
            fn(*cb);
        }
    }
}

}  // namespace sk
