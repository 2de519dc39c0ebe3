#pragma once

#include "platform/roomclient/RoomCallbacks.h"

namespace sk {

// Hands the room's master changes to the bot on the same object (a script
// cannot be both a room listener and a networked behaviour). The bot adds it
// to its object when it is created.
class BotMasterWatch : public RoomCallbacks {
public:
    void OnMasterClientSwitched(const Player& newMaster) override;
};

}  // namespace sk
