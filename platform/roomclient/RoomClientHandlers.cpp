/*
 * Applies what the room service reports to this client's own copy of the connection, room, players
 * and networked views, and tells game code through callbacks. A handler checks that its event
 * still fits the present state, updates the shared members such as state_, room_, local_ and
 * views_, and then runs the callbacks, which may call back into the client. For that reason
 * several handlers copy a player, hold a view by handle or test state_ again between rounds of
 * callbacks. Leaving and disconnecting share one room cleanup. The last function works the other
 * way and sends the state of views this client controls.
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

// ------------------------------------------------------------------ handlers

void RoomClient::HandleConnected(ConnectedEvent& e) {
    // A connected event that arrives in any other state, such as after a disconnect, is ignored.
    if (state_ != ClientState::Connecting) {
        return;
    }
    userId_ = e.userId;
    local_.userId = e.userId;
    if (!offline_) {
        // Local time 20 and service time 500 give an offset of 480, so local time 25 reads as
        // service time 505.
        clockOffset_ = e.serviceTime - LocalTime();
        clockSynced_ = true;
        lastServerTime_ = 0;
        SendPing();
    }
    state_ = ClientState::ConnectedToMaster;
    world_.log().Info(offline_ ? "Room client in offline mode"
                               : "Connected to the room service as user '" + userId_ + "'");
    ForEachCallback([](RoomCallbacks& cb) { cb.OnConnected(); });
    // An OnConnected callback may already have joined a lobby or disconnected; the second round
    // runs only if the client is still idle on the master.
    if (state_ == ClientState::ConnectedToMaster) {
        ForEachCallback([](RoomCallbacks& cb) { cb.OnConnectedToMaster(); });
    }
}

void RoomClient::HandleConnectFailed(ConnectFailedEvent& e) {
    world_.log().Warning(std::string("Connection to the room service failed: ") +
                         DisconnectCauseName(e.cause) +
                         (e.message.empty() ? "" : " (" + e.message + ")"));
    // A failed connect takes the same teardown as a lost connection, so game code gets
    // OnDisconnected with the cause.
    HandleDisconnected(e.cause);
}

// Builds the new room aside and then replaces room_ as a whole, so nothing of an earlier room
// remains in it. The strings and property tables are moved out of the event, which is spent
// afterwards.
void RoomClient::HandleJoinedRoom(JoinedRoomEvent& e) {
    Room room;
    room.name = e.name;
    room.maxPlayers = e.maxPlayers;
    room.isOpen = e.isOpen;
    room.isVisible = e.isVisible;
    room.properties = std::move(e.properties);
    room.lobbyKeys = std::move(e.lobbyKeys);
    for (PlayerInfo& info : e.players) {
        Player p;
        p.actorNumber = info.actor;
        p.userId = std::move(info.userId);
        p.nickName = std::move(info.nickname);
        p.properties = std::move(info.properties);
        p.isLocal = info.actor == e.localActor;
        room.players.emplace(p.actorNumber, std::move(p));
    }
    room.SetMaster(e.masterActor);
    room_ = std::move(room);
    offlineRoom_ = offline_;
    local_.actorNumber = e.localActor;
    SyncLocal();
    local_.isLocal = true;
    // View numbering starts afresh in each room, for player views and scene views alike.
    nextPlayerViewN_ = 0;
    nextSceneViewN_ = 0;
    roomList_.Clear();
    state_ = ClientState::Joined;
    world_.log().Info("Joined room '" + room_->name + "' as actor " + std::to_string(e.localActor));
    // The creator gets both callbacks, OnCreatedRoom first; room_ and state_ are already set for
    // both.
    if (e.created) {
        ForEachCallback([](RoomCallbacks& cb) { cb.OnCreatedRoom(); });
    }
    ForEachCallback([](RoomCallbacks& cb) { cb.OnJoinedRoom(); });
}

// Restores the state saved before the room operation, so a client that was in JoinedLobby returns
// there. Does nothing if the state has since moved on from Joining.
void RoomClient::ReturnToMaster() {
    if (state_ == ClientState::Joining) {
        state_ = stateBeforeRoomOp_;
    }
}

// Failures to create or join a room undo the Joining state and have their own callback. Other
// refused requests leave the switch by break and end in the shared log line, with no callback.
void RoomClient::HandleOperationFailed(OperationFailedEvent& e) {
    const FailureCode code = e.code;
    const std::string& message = e.message;
    switch (e.request) {
        case MessageKind::CreateRoom:
            ReturnToMaster();
            world_.log().Warning("Room creation failed: " + message);
            ForEachCallback([&](RoomCallbacks& cb) { cb.OnCreateRoomFailed(code, message); });
            return;
        case MessageKind::JoinRoom:
            ReturnToMaster();
            world_.log().Warning("Joining the room failed: " + message);
            ForEachCallback([&](RoomCallbacks& cb) { cb.OnJoinRoomFailed(code, message); });
            return;
        case MessageKind::JoinRandomRoom:
            ReturnToMaster();
            world_.log().Info("No random room joined: " + message);
            ForEachCallback([&](RoomCallbacks& cb) { cb.OnJoinRandomFailed(code, message); });
            return;
        case MessageKind::JoinLobby:
            if (state_ == ClientState::JoiningLobby) {
                state_ = ClientState::ConnectedToMaster;
            }
            break;
        case MessageKind::LeaveRoom:
            if (state_ == ClientState::Leaving) {
                // A refused leave means the client is still in its room if it holds one.
                state_ = room_ ? ClientState::Joined : ClientState::ConnectedToMaster;
            }
            break;
        default:
            break;
    }
    world_.log().Warning(std::string("Room service refused ") + MessageKindName(e.request) + ": " +
                         FailureCodeName(code) + " (" + message + ")");
}

// Drops all that belongs to the room but leaves state_ alone and runs no callbacks; the caller
// does both. Views are collected first and unregistered in a second loop, so the walk over views_
// has ended by then.
void RoomClient::ClearRoom() {
    World::Scope scope(world_);
    std::vector<NetworkView*> instantiated;
    for (auto& [id, handle] : views_) {
        NetworkView* view = handle.Get();
        if (view == nullptr) {
            continue;
        }
        if (view->instantiated()) {
            instantiated.push_back(view);
        } else {
            // Views that were not instantiated, such as those placed in the scene, outlive the
            // room. They go back to owner 0.
            view->SetOwnerActor(0);
            // Resets the stale-record guard of HandleState. With 900 left over from this room, a
            // record stamped 12 in the next one would be skipped.
            view->lastStateTime = -1;
        }
    }
    for (NetworkView* view : instantiated) {
        UnregisterView(*view);
        GameObject& root = view->rootObject();
        // One object can carry several views, so its root may come up more than once; it is
        // destroyed only the first time.
        if (!root.destroyPending()) {
            Object::Destroy(&root);
        }
    }
    // Removes entries whose view no longer exists. Surviving scene views stay registered for the
    // next room.
    std::erase_if(views_, [](const auto& entry) { return !entry.second; });
    room_.reset();
    offlineRoom_ = false;
    local_.actorNumber = 0;
    local_.isMasterClient = false;
}

// Without a room there is nothing to leave, so a repeated event causes no second OnLeftRoom.
void RoomClient::HandleLeftRoom() {
    if (!room_) {
        return;
    }
    ClearRoom();
    state_ = ClientState::ConnectedToMaster;
    world_.log().Info("Left the room");
    ForEachCallback([](RoomCallbacks& cb) { cb.OnLeftRoom(); });
    // Skipped when an OnLeftRoom callback has already started something else, such as joining
    // another room.
    if (state_ == ClientState::ConnectedToMaster) {
        ForEachCallback([](RoomCallbacks& cb) { cb.OnConnectedToMaster(); });
    }
}

void RoomClient::HandlePlayerJoined(PlayerJoinedEvent& e) {
    if (!room_) {
        return;
    }
    Player p;
    p.actorNumber = e.player.actor;
    p.userId = std::move(e.player.userId);
    p.nickName = std::move(e.player.nickname);
    p.properties = std::move(e.player.properties);
    p.isMasterClient = p.actorNumber == room_->masterActor;
    // A repeated actor number replaces the earlier entry instead of being ignored.
    auto [it, inserted] = room_->players.insert_or_assign(p.actorNumber, std::move(p));
    // Callbacks get a copy because one of them may leave the room, which destroys the entry in
    // room_->players.
    const Player copy = it->second;
    ForEachCallback([&](RoomCallbacks& cb) { cb.OnPlayerEnteredRoom(copy); });
}

void RoomClient::HandlePlayerLeft(PlayerLeftEvent& e) {
    if (!room_) {
        return;
    }
    auto it = room_->players.find(e.actor);
    if (it == room_->players.end()) {
        return;
    }
    const Player copy = it->second;
    // Erased before the callbacks, so the player list they see no longer holds the player they are
    // told about.
    room_->players.erase(it);
    ForEachCallback([&](RoomCallbacks& cb) { cb.OnPlayerLeftRoom(copy); });
}

void RoomClient::HandleMasterChanged(MasterChangedEvent& e) {
    if (!room_) {
        return;
    }
    room_->SetMaster(e.newMaster);
    SyncLocal();
    const Player* master = room_->GetPlayer(e.newMaster);
    // The new master number is kept even when that actor is not in the player list; only the
    // callback is left out.
    if (master == nullptr) {
        return;
    }
    const Player copy = *master;
    world_.log().Info("Master client is now actor " + std::to_string(copy.actorNumber));
    ForEachCallback([&](RoomCallbacks& cb) { cb.OnMasterClientSwitched(copy); });
}

void RoomClient::HandleRoomProperties(RoomPropertiesChangedEvent& e) {
    if (!room_) {
        return;
    }
    Room::ApplyChanges(room_->properties, e.changes);
    // Callbacks receive just the changes; the full merged table is already in the room.
    ForEachCallback([&](RoomCallbacks& cb) { cb.OnRoomPropertiesUpdate(e.changes); });
}

void RoomClient::HandlePlayerProperties(PlayerPropertiesChangedEvent& e) {
    if (!room_) {
        return;
    }
    Player* p = room_->GetPlayer(e.actor);
    if (p == nullptr) {
        return;
    }
    Room::ApplyChanges(p->properties, e.changes);
    const Player copy = *p;
    SyncLocal();
    ForEachCallback([&](RoomCallbacks& cb) { cb.OnPlayerPropertiesUpdate(copy, e.changes); });
}

void RoomClient::HandleInstantiated(InstantiatedEvent& e) {
    if (!room_ || e.viewIds.empty()) {
        return;
    }
    if (FindView(e.viewIds.front()) != nullptr) {
        return;  // already here (this client made it)
    }
    // Passes the ids chosen by the service, so the views here answer to the same numbers as on the
    // other clients.
    GameObject* object = SpawnNetworked(e.templateName, e.position, e.rotation, e.group, e.data,
                                        e.owner, e.creator, &e.viewIds, e.serviceTime, nullptr);
    if (object == nullptr) {
        return;
    }
    NetworkView* view = FindView(e.viewIds.front());
    if (view == nullptr) {
        return;
    }
    // The sender given to callbacks is the creator, which can differ from the owner.
    const RpcInfo info = MakeInfo(e.creator, e.serviceTime, view->viewId());
    ForEachCallback([&](RoomCallbacks& cb) { cb.OnRemoteInstantiate(*view, info); });
}

void RoomClient::HandleDestroyed(DestroyedEvent& e) {
    if (!room_) {
        return;
    }
    // The id may name any view of the object; the whole object is destroyed through its main view.
    // An id not known here is ignored.
    NetworkView* view = FindView(e.viewId);
    if (view == nullptr) {
        return;
    }
    DestroyLocally(*MainViewOf(*view));
}

void RoomClient::HandleOwnershipRequested(OwnershipRequestedEvent& e) {
    NetworkView* view = FindView(e.viewId);
    const Player* requester = GetPlayer(e.requester);
    if (view == nullptr || requester == nullptr) {
        return;
    }
    // The service passes on requests for views placed in the scene, whose
    // mode only the clients know: answer as the table says.
    switch (view->ownershipMode()) {
        case OwnershipMode::Fixed:
            world_.log().Warning("Ownership request for view " + std::to_string(e.viewId) +
                                 " from actor " + std::to_string(e.requester) +
                                 " refused: its ownership is fixed");
            return;
        case OwnershipMode::Takeover:
            // Only the client that controls the view hands it over; the others do nothing.
            if (view->IsMine()) {
                TransferOwnership(*view, e.requester);
            }
            return;
        case OwnershipMode::Request:
            break;
    }
    const Player copy = *requester;
    // A callback may destroy the view. The handle then yields null and the remaining callbacks are
    // skipped instead of getting a dangling pointer.
    Handle<NetworkView> handle(view);
    ForEachCallback([&](RoomCallbacks& cb) {
        if (NetworkView* v = handle.Get()) {
            cb.OnOwnershipRequest(*v, copy);
        }
    });
}

void RoomClient::HandleOwnershipChanged(OwnershipChangedEvent& e) {
    NetworkView* view = FindView(e.viewId);
    if (view == nullptr) {
        return;
    }
    // Every view of the object changes hands together.
    for (NetworkView* v : ViewsOf(MainViewOf(*view)->mainViewId())) {
        v->SetOwnerActor(e.newOwner);
    }
    Handle<NetworkView> handle(view);
    const std::int32_t previous = e.previousOwner;
    ForEachCallback([&](RoomCallbacks& cb) {
        if (NetworkView* v = handle.Get()) {
            cb.OnOwnershipTransfered(*v, previous);
        }
    });
}

void RoomClient::HandleRpc(RpcDeliveredEvent& e) {
    if (!room_) {
        return;  // raced with leaving
    }
    NetworkView* view = FindView(e.viewId);
    if (view == nullptr) {
        world_.log().Warning("Remote call '" + e.method + "' for unknown view " +
                             std::to_string(e.viewId) + " dropped");
        return;
    }
    view->DeliverRpc(e.method, e.args, MakeInfo(e.sender, e.serviceTime, e.viewId));
}

// Each record is judged alone, so one that is skipped does not stop the others in the message.
// Records for views this client controls are ignored, since its own state is the source.
void RoomClient::HandleState(StateDeliveredEvent& e) {
    if (!room_) {
        return;
    }
    for (ViewState& state : e.views) {
        NetworkView* view = FindView(state.viewId);
        if (view == nullptr || view->IsMine() || !view->synchronizeState) {
            continue;
        }
        // Sequenced delivery never reorders; this also guards against a stale
        // record after a rejoin.
        if (e.serviceTime < view->lastStateTime) {
            continue;
        }
        view->lastStateTime = e.serviceTime;
        view->ReadState(state.values, MakeInfo(e.sender, e.serviceTime, state.viewId));
    }
}

void RoomClient::HandleRoomListChanged(RoomListChangedEvent& e) {
    switch (roomList_.Apply(std::move(e))) {
        case LobbyRoomList::Outcome::Applied:
            ForEachCallback([this](RoomCallbacks& cb) { cb.OnRoomListUpdate(roomList_.rooms()); });
            return;
        case LobbyRoomList::Outcome::Stale:
            return;  // sent before this client left the lobby
        case LobbyRoomList::Outcome::Malformed:
            ++dropped_;
            world_.log().Warning("Room list change that does not fit the list dropped");
            return;
    }
}

// Shared end of every connection, whether refused, lost or closed on request. A second call while
// already Disconnected returns early, so OnDisconnected is not repeated; offline mode passes this
// check.
void RoomClient::HandleDisconnected(DisconnectCause cause) {
    if (state_ == ClientState::Disconnected && !offline_) {
        return;
    }
    // OnLeftRoom comes before OnDisconnected. While it runs, room_ is already empty but state_
    // still has its old value and the connection is not yet closed.
    if (room_) {
        ClearRoom();
        ForEachCallback([](RoomCallbacks& cb) { cb.OnLeftRoom(); });
    }
    if (connection_) {
        connection_->Close();
        connection_.reset();
    }
    // An attempt that ends before the handshake would otherwise leave the token in memory.
    pendingToken_.clear();
    roomList_.Clear();
    clockSynced_ = false;
    lastServerTime_ = 0;
    lastCause_ = cause;
    state_ = ClientState::Disconnected;
    if (cause != DisconnectCause::ClientRequest) {
        world_.log().Warning(std::string("Disconnected from the room service: ") +
                             DisconnectCauseName(cause));
    }
    ForEachCallback([cause](RoomCallbacks& cb) { cb.OnDisconnected(cause); });
}

// Collects the state of the controlled views and sends it in batches. A view is left out if it is
// inactive, not synchronised or WriteState returns false.
void RoomClient::WriteStreams() {
    StateUpdateRequest request;
    // One info serves all views in this pass, so its view id is 0.
    const RpcInfo info = MakeInfo(local_.actorNumber, ServerTime(), 0);
    for (auto& [id, handle] : views_) {
        NetworkView* view = handle.Get();
        if (view == nullptr || !view->synchronizeState || !view->IsMine() ||
            !view->gameObject().activeInHierarchy()) {
            continue;
        }
        ViewState state;
        state.viewId = id;
        if (!view->WriteState(state.values, info)) {
            continue;
        }
        request.views.push_back(std::move(state));
        // A full batch goes out at once and the request is reused. With a limit of 4, ten views
        // would go out as 4, 4 and 2.
        if (request.views.size() >= kViewsPerStreamMessage) {
            Send(request, Channel::Sequenced);
            request.views.clear();
        }
    }
    // Sends the remainder. When the views filled the last batch exactly, nothing is left and no
    // empty message is sent.
    if (!request.views.empty()) {
        Send(request, Channel::Sequenced);
    }
}

}  // namespace sk
