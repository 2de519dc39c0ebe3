#pragma once

#include <cstdint>

#include "platform/engine/Handle.h"
#include "platform/engine/StaticEvent.h"
#include "platform/engine/WorldStatic.h"
#include "platform/roomclient/RoomCallbacks.h"

namespace sk {

class InventoryObject;
class World;

// What the room service tells a client about its props, in one place per
// world: ownership requests for props it owns (granted only while no other
// player holds the prop), changes of hands, and newcomers, for whom every
// owner sends its props' state once more. Made by the first prop that wakes.
class PropRoomEvents : public RoomCallbacks {
public:
    static constexpr const char* kObjectName = "PropRoomEvents";
    static constexpr const char* kRequestLine = "Ownership request: Player {0} wants {1}";

    static WorldStatic<Handle<PropRoomEvents>> instance;
    // A prop changed hands (every client): the prop and its new owner's actor.
    static StaticEvent<InventoryObject*, std::int32_t> PropOwnerChanged;
    // Grows by one whenever a player enters the room.
    static WorldStatic<std::uint32_t> joinGeneration;

    // The world's listener, made when missing.
    static PropRoomEvents& Ensure(World& world);

    void Awake() override;
    void OnDestroy() override;
    void OnOwnershipRequest(NetworkView& view, const Player& requester) override;
    void OnOwnershipTransfered(NetworkView& view, std::int32_t previousOwner) override;
    void OnPlayerEnteredRoom(const Player& player) override;
};

}  // namespace sk
