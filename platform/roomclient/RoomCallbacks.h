#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/net/Messages.h"
#include "platform/net/Value.h"
#include "platform/roomclient/Player.h"

namespace sk {

class NetworkView;
struct RpcInfo;

// Base of scripts that hear the room client of their world. Every enabled
// one (active in the hierarchy) is called, in creation order, on the main
// thread, as the client handles the service's messages. No registration is
// needed: enabling and disabling the script is enough.
class RoomCallbacks : public MonoBehaviour {
public:
    virtual void OnConnected() {}
    virtual void OnConnectedToMaster() {}
    virtual void OnDisconnected(DisconnectCause cause) { (void)cause; }
    virtual void OnJoinedLobby() {}
    virtual void OnLeftLobby() {}
    virtual void OnRoomListUpdate(const std::vector<RoomInfo>& rooms) { (void)rooms; }
    virtual void OnCreatedRoom() {}
    virtual void OnCreateRoomFailed(FailureCode code, const std::string& message) {
        (void)code;
        (void)message;
    }
    virtual void OnJoinedRoom() {}
    virtual void OnJoinRoomFailed(FailureCode code, const std::string& message) {
        (void)code;
        (void)message;
    }
    virtual void OnJoinRandomFailed(FailureCode code, const std::string& message) {
        (void)code;
        (void)message;
    }
    virtual void OnLeftRoom() {}
    virtual void OnPlayerEnteredRoom(const Player& player) { (void)player; }
    virtual void OnPlayerLeftRoom(const Player& player) { (void)player; }
    virtual void OnMasterClientSwitched(const Player& newMaster) { (void)newMaster; }
    virtual void OnRoomPropertiesUpdate(const ValueTable& changed) { (void)changed; }
    virtual void OnPlayerPropertiesUpdate(const Player& player, const ValueTable& changed) {
        (void)player;
        (void)changed;
    }
    // Another player asks for a view this client owns (request mode).
    virtual void OnOwnershipRequest(NetworkView& view, const Player& requester) {
        (void)view;
        (void)requester;
    }
    virtual void OnOwnershipTransfered(NetworkView& view, std::int32_t previousOwner) {
        (void)view;
        (void)previousOwner;
    }
    virtual void OnEvent(std::uint8_t code, const Value& payload, std::int32_t sender) {
        (void)code;
        (void)payload;
        (void)sender;
    }
    // Another client's networked object was created here (the sender is known).
    virtual void OnRemoteInstantiate(NetworkView& view, const RpcInfo& info) {
        (void)view;
        (void)info;
    }

    // Tells the world's room client that the application went to or left the
    // background (see RoomClient::KeepAliveInBackground); call this base when
    // overriding.
    void OnApplicationPause(bool paused) override;

protected:
    RoomCallbacks() = default;
    RoomCallbacks(const RoomCallbacks&) = default;
};

}  // namespace sk
