#pragma once

#include "platform/roomclient/RoomCallbacks.h"

namespace sk {

// Hands the room's master changes to the zombie grinder on the same object
// (a script cannot be both a room listener and a networked behaviour).
class ZombieModeWatch : public RoomCallbacks {
public:
    void OnMasterClientSwitched(const Player& newMaster) override;
};

}  // namespace sk
