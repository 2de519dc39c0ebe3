#pragma once

#include "platform/engine/Handle.h"
#include "platform/roomclient/RoomCallbacks.h"

namespace sk {

class GameController;

// Hands the room service's notifications to the match controller on the same
// object. The controller receives remote calls, so it is a networked script;
// the room's notifications reach a script of their own kind, this one.
class GameControllerRoomEvents : public RoomCallbacks {
public:
    Handle<GameController> controller;

    void OnPlayerEnteredRoom(const Player& player) override;
    void OnPlayerLeftRoom(const Player& player) override;
    void OnMasterClientSwitched(const Player& newMaster) override;
    void OnRoomPropertiesUpdate(const ValueTable& changed) override;
    void OnRemoteInstantiate(NetworkView& view, const RpcInfo& info) override;
};

}  // namespace sk
