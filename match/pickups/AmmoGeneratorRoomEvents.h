#pragma once

#include "platform/roomclient/RoomCallbacks.h"

namespace sk {

// Hands the room's join notifications to the generator on the same object
// (a networked script cannot be a room listener too).
class AmmoGeneratorRoomEvents : public RoomCallbacks {
public:
    void OnPlayerEnteredRoom(const Player& player) override;
};

}  // namespace sk
