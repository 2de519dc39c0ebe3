/*
 * Checks and starts lobby and room operations, and answers questions about the players in the
 * current room. Most requests follow one path: test the state, then either send a request or, when
 * offline, push the event that stands for the answer. Starting or leaving a room changes state_ at
 * once, which blocks a second operation, while room_ is not created or cleared here. The local
 * player is held in local_ and also as an entry in room_, and SyncLocal copies the entry back over
 * local_.
 */
#include "platform/roomclient/RoomClient.h"

#include <algorithm>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneSystem.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/engine/WorldClock.h"
#include "platform/roomclient/NetworkBehaviour.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/roomclient/RoomCallbacks.h"

#include "platform/roomclient/detail/RoomClientInternals.h"

namespace sk {

using namespace roomclient;

// ------------------------------------------------------------------ lobby

bool RoomClient::JoinLobby(TypedLobby lobby) {
    if (offline_) {
        world_.log().Warning("JoinLobby ignored in offline mode");
        return false;
    }
    // JoinedLobby is accepted too, so a client can go from one lobby straight to another.
    if (state_ != ClientState::ConnectedToMaster && state_ != ClientState::JoinedLobby) {
        world_.log().Warning(std::string("JoinLobby ignored: the room client is ") +
                             ClientStateName(state_));
        return false;
    }
    // JoiningLobby passes neither this method's check nor the one for room operations, so both are
    // refused until the state changes again.
    state_ = ClientState::JoiningLobby;
    Send(JoinLobbyRequest{lobby.name});
    return true;
}

bool RoomClient::LeaveLobby() {
    if (state_ != ClientState::JoinedLobby) {
        return false;
    }
    Send(LeaveLobbyRequest{});
    // Does not wait for an answer. The state and the list are updated before the callbacks run, so
    // a handler sees an empty list and may start a new join from inside OnLeftLobby.
    state_ = ClientState::ConnectedToMaster;
    roomList_.Clear();
    ForEachCallback([](RoomCallbacks& cb) { cb.OnLeftLobby(); });
    return true;
}

// Adds up the room list as last received, so the total is 0 once the list has been cleared.
int RoomClient::CountOfPlayersInRooms() const {
    int total = 0;
    for (const RoomInfo& room : roomList_.rooms()) {
        total += room.playerCount;
    }
    return total;
}

int RoomClient::CountOfPlayers() const {
    // The local player is added only when connected and outside a room. With listed rooms of 3 and
    // 2 players the result is 6 in the lobby, but 5 inside a room or when disconnected.
    return CountOfPlayersInRooms() + (InRoom() || !IsConnected() ? 0 : 1);
}

// ------------------------------------------------------------------ rooms

bool RoomClient::CanStartRoomOperation(std::string_view what) {
    // More than a test: on success it also records the current state in stateBeforeRoomOp_.
    // Callers must run it before they set Joining, since Joining fails this check and would lose
    // the state to be recorded.
    if (state_ != ClientState::ConnectedToMaster && state_ != ClientState::JoinedLobby) {
        world_.log().Warning(std::string(what) + " ignored: the room client is " +
                             ClientStateName(state_));
        return false;
    }
    stateBeforeRoomOp_ = state_;
    return true;
}

bool RoomClient::CreateRoom(std::string name, RoomOptions options, TypedLobby lobby,
                            bool nameIsGenerated) {
    // The state check applies offline as well, so a second room cannot be entered while one is
    // being joined.
    if (offline_) {
        if (!CanStartRoomOperation("CreateRoom")) {
            return false;
        }
        EnterOfflineRoom(name.empty() ? kOfflineRoomName : name, options);
        return true;
    }
    if (!CanStartRoomOperation("CreateRoom")) {
        return false;
    }
    // Negative limits become 0 before sending, so -3 is sent as 0.
    options.maxPlayers = std::max<std::int32_t>(options.maxPlayers, 0);
    state_ = ClientState::Joining;
    Send(CreateRoomRequest{std::move(name), lobby.name, std::move(options), nameIsGenerated});
    return true;
}

// Offline there is no room to look up, so one is made with default options under the given name,
// and the password is not used.
bool RoomClient::JoinRoom(std::string name, std::string password) {
    if (!CanStartRoomOperation("JoinRoom")) {
        return false;
    }
    if (offline_) {
        EnterOfflineRoom(name.empty() ? kOfflineRoomName : name, RoomOptions{});
        return true;
    }
    state_ = ClientState::Joining;
    Send(JoinRoomRequest{std::move(name), std::move(password)});
    return true;
}

// Looks for a room matching the expected properties and player limit. If none fits, this request
// carries nothing to create one from, unlike JoinRandomOrCreateRoom.
bool RoomClient::JoinRandomRoom(ValueTable expected, std::int32_t maxPlayers) {
    if (!CanStartRoomOperation("JoinRandomRoom")) {
        return false;
    }
    if (offline_) {
        RoomOptions options;
        options.maxPlayers = maxPlayers;
        // The filter becomes the properties of the offline room, so the caller ends up in a room
        // that matches what was asked for.
        options.properties = std::move(expected);
        EnterOfflineRoom(kOfflineRoomName, options);
        return true;
    }
    state_ = ClientState::Joining;
    Send(JoinRandomRoomRequest{std::move(expected), std::max<std::int32_t>(maxPlayers, 0)});
    return true;
}

// Takes two separate limits: maxPlayers narrows the search, while options.maxPlayers belongs to
// the room to be created. Each is clamped to 0 or more on its own. Offline, the search values are
// ignored and the room is made from options.
bool RoomClient::JoinRandomOrCreateRoom(ValueTable expected, std::int32_t maxPlayers,
                                        std::string name, RoomOptions options, TypedLobby lobby,
                                        bool nameIsGenerated) {
    if (!CanStartRoomOperation("JoinRandomOrCreateRoom")) {
        return false;
    }
    if (offline_) {
        EnterOfflineRoom(name.empty() ? kOfflineRoomName : name, options);
        return true;
    }
    options.maxPlayers = std::max<std::int32_t>(options.maxPlayers, 0);
    state_ = ClientState::Joining;
    // The creation details travel inside the join request, so the client does not need a second
    // request after a failed search.
    Send(JoinRandomRoomRequest{
        std::move(expected), std::max<std::int32_t>(maxPlayers, 0),
        CreateRoomRequest{std::move(name), lobby.name, std::move(options), nameIsGenerated}});
    return true;
}

bool RoomClient::LeaveRoom() {
    if (!room_ || (state_ != ClientState::Joined)) {
        return false;
    }
    // Set before either branch, so a repeated call fails the Joined test above and only one leave
    // is started.
    state_ = ClientState::Leaving;
    if (offlineRoom_) {
        // room_ is still present on return; the pushed event stands in for the answer that an
        // online room would get.
        Push(LeftRoomEvent{});
    } else {
        Send(LeaveRoomRequest{});
    }
    return true;
}

// Makes the event that a successful join would bring, instead of filling in room_ directly, so
// state_ is left at Joining on return. The name and options are copied into the event, which does
// not depend on the caller's objects.
void RoomClient::EnterOfflineRoom(const std::string& name, const RoomOptions& options) {
    state_ = ClientState::Joining;
    JoinedRoomEvent e;
    e.name = name;
    e.created = true;
    e.maxPlayers = options.maxPlayers;
    e.isOpen = options.isOpen;
    e.isVisible = options.isVisible;
    e.properties = options.properties;
    e.lobbyKeys = options.lobbyKeys;
    // The only player gets actor number 1 and is master too. The three uses of 1 here must agree,
    // because the player and the master are looked up by actor number.
    e.localActor = 1;
    e.masterActor = 1;
    // Carries over the nickname and properties that were set before the room was entered.
    e.players.push_back(PlayerInfo{1, local_.userId, local_.nickName, local_.properties});
    e.serviceTime = LocalTime();
    Push(std::move(e));
}

// The new values are not written into room_ here, in either mode. The expected values go along
// with an online request, but are not compared in an offline room.
bool RoomClient::SetRoomProperties(ValueTable changes, ValueTable expected) {
    if (!room_ || state_ != ClientState::Joined) {
        world_.log().Warning("SetRoomProperties ignored: not in a room");
        return false;
    }
    if (offlineRoom_) {
        Push(RoomPropertiesChangedEvent{std::move(changes), local_.actorNumber});
        return true;
    }
    Send(SetRoomPropertiesRequest{std::move(changes), std::move(expected)});
    return true;
}

bool RoomClient::SetRoomOpen(bool open) {
    if (!InRoom()) {
        return false;
    }
    if (offlineRoom_) {
        // Changed directly, without an event, so the new value can be read as soon as the call
        // returns.
        room_->isOpen = open;
        return true;
    }
    // Only the open flag holds a value; the empty optionals keep the request from naming a new
    // value for the other two settings.
    Send(SetRoomStateRequest{open, std::nullopt, std::nullopt});
    return true;
}

bool RoomClient::SetRoomVisible(bool visible) {
    if (!InRoom()) {
        return false;
    }
    if (offlineRoom_) {
        room_->isVisible = visible;
        return true;
    }
    Send(SetRoomStateRequest{std::nullopt, visible, std::nullopt});
    return true;
}

bool RoomClient::SetPlayerProperties(ValueTable changes) {
    if (InRoom()) {
        if (offlineRoom_) {
            Push(PlayerPropertiesChangedEvent{local_.actorNumber, std::move(changes),
                                              local_.actorNumber});
            return true;
        }
        // Actor 0 stands for the local player, as it does in the overload that takes an actor.
        // local_ is not changed on this path.
        Send(SetPlayerPropertiesRequest{0, std::move(changes), {}});
        return true;
    }
    // Outside a room the properties are kept and travel into the next room.
    Room::ApplyChanges(local_.properties, changes);
    // The changes must be applied to local_ before this point, because sending moves them away.
    if (connection_ && IsConnected()) {
        Send(SetPlayerPropertiesRequest{0, std::move(changes), {}});
    }
    return true;
}

bool RoomClient::SetPlayerProperties(std::int32_t actor, ValueTable changes) {
    // Changing one's own properties needs no master rights, so this case is handled before the
    // master check.
    if (actor == 0 || actor == local_.actorNumber) {
        return SetPlayerProperties(std::move(changes));
    }
    if (!InRoom() || !IsMasterClient()) {
        world_.log().Warning(
            "SetPlayerProperties of another player ignored: only the master "
            "client may do this");
        return false;
    }
    Send(SetPlayerPropertiesRequest{actor, std::move(changes), {}});
    return true;
}

bool RoomClient::CloseConnection(const Player& player) {
    if (!InRoom() || !IsMasterClient()) {
        world_.log().Warning(
            "CloseConnection refused: only the master client may close a "
            "player's connection");
        return false;
    }
    // The player passed in may be an old copy, so the actor number is looked up in the current
    // room. This also rejects the local player as a target.
    if (player.actorNumber == local_.actorNumber || GetPlayer(player.actorNumber) == nullptr) {
        world_.log().Warning("CloseConnection refused: actor " +
                             std::to_string(player.actorNumber) + " is not another player here");
        return false;
    }
    if (offlineRoom_) {
        return false;
    }
    Send(CloseConnectionRequest{player.actorNumber});
    return true;
}

bool RoomClient::RaiseEvent(std::uint8_t code, Value payload, EventTarget target,
                            std::vector<std::int32_t> actors) {
    if (!InRoom()) {
        world_.log().Warning("RaiseEvent ignored: not in a room");
        return false;
    }
    // Offline the event is delivered only if the target includes the local player. With Actors,
    // the local number must be in the list, and an empty list reaches nobody. The call still
    // returns true when nothing is delivered.
    if (offlineRoom_) {
        bool toSelf = target == EventTarget::All || target == EventTarget::MasterClient ||
                      (target == EventTarget::Actors &&
                       std::find(actors.begin(), actors.end(), local_.actorNumber) != actors.end());
        if (toSelf) {
            Push(EventDeliveredEvent{code, std::move(payload), local_.actorNumber, LocalTime()});
        }
        return true;
    }
    Send(RaiseEventRequest{code, std::move(payload), target, std::move(actors)});
    return true;
}

// ------------------------------------------------------------------ players

void RoomClient::SetNickName(std::string nickName) {
    local_.nickName = std::move(nickName);
    // The room's own entry has to change as well, otherwise the next SyncLocal would copy the old
    // name back over the new one.
    if (room_) {
        if (Player* p = room_->GetPlayer(local_.actorNumber)) {
            p->nickName = local_.nickName;
        }
    }
    if (connection_ && IsConnected()) {
        Send(SetNicknameRequest{local_.nickName});
    }
}

bool RoomClient::IsMasterClient() const {
    // Offline mode counts as master even before a room is entered.
    if (offline_) {
        return true;
    }
    // The test against 0 keeps a room without a master from matching a local actor number that is
    // also 0.
    return room_ && room_->masterActor != 0 && room_->masterActor == local_.actorNumber;
}

// Null without a room, or when the room has no entry for its master actor, so callers must check
// the result.
const Player* RoomClient::MasterClient() const {
    return room_ ? room_->GetPlayer(room_->masterActor) : nullptr;
}

const Player* RoomClient::GetPlayer(std::int32_t actor) const {
    return room_ ? room_->GetPlayer(actor) : nullptr;
}

// Returns copies, so changing the list does not change the room, and the list stays valid after
// players leave.
std::vector<Player> RoomClient::PlayerList() const {
    std::vector<Player> out;
    if (room_) {
        for (const auto& [actor, player] : room_->players) {
            out.push_back(player);
        }
    }
    return out;
}

std::vector<Player> RoomClient::PlayerListOthers() const {
    std::vector<Player> out;
    if (room_) {
        for (const auto& [actor, player] : room_->players) {
            if (actor != local_.actorNumber) {
                out.push_back(player);
            }
        }
    }
    return out;
}

void RoomClient::SyncLocal() {
    if (!room_) {
        return;
    }
    // The room's entry wins and replaces all of local_, so a change made only to local_ is lost
    // here. If the room has no entry for the local actor, local_ stays as it is.
    if (const Player* p = room_->GetPlayer(local_.actorNumber)) {
        local_ = *p;
    }
}

}  // namespace sk
