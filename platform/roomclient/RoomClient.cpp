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

namespace sk {

namespace {

constexpr std::int32_t kViewsPerActor = 1000;
// Scene-placed views use ids below this; scene objects made at run time above.
constexpr std::int32_t kFirstRuntimeSceneView = 500;
// Messages held while the queue is paused; beyond this the oldest are dropped.
constexpr std::size_t kMaxHeldMessages = 65536;
// Views per stream message, so that one message stays well under the size cap.
constexpr std::size_t kViewsPerStreamMessage = 32;
constexpr double kPingInterval = 1.0;
constexpr const char* kOfflineRoomName = "OfflineRoom";

}  // namespace

const char* ClientStateName(ClientState state) {
    switch (state) {
        case ClientState::Disconnected:
            return "Disconnected";
        case ClientState::Connecting:
            return "Connecting";
        case ClientState::ConnectedToMaster:
            return "ConnectedToMaster";
        case ClientState::JoiningLobby:
            return "JoiningLobby";
        case ClientState::JoinedLobby:
            return "JoinedLobby";
        case ClientState::Joining:
            return "Joining";
        case ClientState::Joined:
            return "Joined";
        case ClientState::Leaving:
            return "Leaving";
        case ClientState::Disconnecting:
            return "Disconnecting";
    }
    return "?";
}

RoomClient* RoomClient::Current() {
    World* world = World::Current();
    return world == nullptr ? nullptr : &world->Service<RoomClient>();
}

RoomClient::RoomClient(World& world) : world_(world) {
    local_.isLocal = true;
    frameHook_ = world_.AddHook(FramePhase::FrameStart, [this] { OnFrameStart(); });
    lateHook_ = world_.AddHook(FramePhase::AfterLateUpdate, [this] { OnAfterLateUpdate(); });
}

RoomClient::~RoomClient() {
    world_.RemoveHook(frameHook_);
    world_.RemoveHook(lateHook_);
    if (connection_) {
        Send(DisconnectRequest{});
        connection_->Close();
        if (transport_) {
            transport_->Pump(0);
        }
    }
}

// ------------------------------------------------------------------ settings

void RoomClient::UseTransport(std::shared_ptr<Transport> transport, std::string address) {
    transport_ = std::move(transport);
    address_ = std::move(address);
}

void RoomClient::SetAutomaticallySyncScene(bool sync) {
    if (sync) {
        world_.log().Warning(
            "Scene synchronisation is not offered by the room service; "
            "every client loads its scene itself");
    }
}

void RoomClient::SetOfflineMode(bool offline) {
    if (offline == offline_) {
        return;
    }
    if (offline) {
        if (connection_ || state_ != ClientState::Disconnected) {
            world_.log().Warning("Offline mode switched on while connected: disconnecting");
            Disconnect();
            FinishPendingDisconnect();
        }
        ++generation_;
        incoming_.clear();
        offline_ = true;
        state_ = ClientState::Connecting;
        Push(ConnectedEvent{local_.userId, LocalTime()});
        return;
    }
    // Back online: the local room (if any) and the local connection end.
    ++generation_;
    incoming_.clear();
    offline_ = false;
    if (room_) {
        ClearRoom();
        ForEachCallback([](RoomCallbacks& cb) { cb.OnLeftRoom(); });
    }
    offlineRoom_ = false;
    state_ = ClientState::Disconnecting;
    Push(DisconnectedEvent{DisconnectCause::ClientRequest});
}

void RoomClient::SetSendRate(int rate) {
    sendRate_ = std::clamp(rate, 1, 1000);
    serializationRate_ = std::min(serializationRate_, sendRate_);
}

void RoomClient::SetSerializationRate(int rate) {
    serializationRate_ = std::clamp(rate, 1, sendRate_);
}

void RoomClient::SetInBackground(bool background) {
    if (background && !background_) {
        backgroundSince_ = LocalTime();
    }
    background_ = background;
}

// ------------------------------------------------------------------ connection

bool RoomClient::Connect(std::string appVersion, std::string sessionToken) {
    if (offline_) {
        world_.log().Warning("Connect ignored: the room client is in offline mode");
        return false;
    }
    // A disconnect asked for earlier in this frame ends now, callbacks included.
    FinishPendingDisconnect();
    if (state_ != ClientState::Disconnected) {
        world_.log().Warning(std::string("Connect ignored: the room client is ") +
                             ClientStateName(state_));
        return false;
    }
    if (!transport_) {
        world_.log().Error("Connect failed: no transport to the room service is set");
        return false;
    }
    connection_ = transport_->Connect(address_);
    if (!connection_) {
        world_.log().Error("Connect failed: the room service at " + address_ +
                           " cannot be reached");
        return false;
    }
    ++generation_;
    incoming_.clear();
    closedQueued_ = false;
    handshakeSent_ = false;
    appVersion_ = std::move(appVersion);
    pendingToken_ = std::move(sessionToken);
    lastCause_ = DisconnectCause::None;
    clockSynced_ = false;
    state_ = ClientState::Connecting;
    world_.log().Info("Connecting to the room service at " + address_ + " (" + appVersion_ + ")");
    ReadIncoming();
    return true;
}

void RoomClient::Disconnect() {
    if (offline_) {
        SetOfflineMode(false);
        return;
    }
    if (state_ == ClientState::Disconnected || state_ == ClientState::Disconnecting) {
        return;
    }
    if (connection_) {
        Send(DisconnectRequest{});
        connection_->Close();
        if (transport_) {
            transport_->Pump(0);
        }
        connection_.reset();
    }
    ++generation_;
    incoming_.clear();
    pendingToken_.clear();
    state_ = ClientState::Disconnecting;
    Push(DisconnectedEvent{DisconnectCause::ClientRequest});
}

void RoomClient::FinishPendingDisconnect() {
    if (state_ != ClientState::Disconnecting) {
        return;
    }
    ++generation_;
    incoming_.clear();
    HandleDisconnected(DisconnectCause::ClientRequest);
}

bool RoomClient::IsConnected() const {
    return state_ != ClientState::Disconnected && state_ != ClientState::Connecting &&
           state_ != ClientState::Disconnecting;
}

bool RoomClient::IsConnectedAndReady() const {
    return state_ == ClientState::ConnectedToMaster || state_ == ClientState::JoinedLobby ||
           state_ == ClientState::Joined;
}

// ------------------------------------------------------------------ lobby

bool RoomClient::JoinLobby(TypedLobby lobby) {
    if (offline_) {
        world_.log().Warning("JoinLobby ignored in offline mode");
        return false;
    }
    if (state_ != ClientState::ConnectedToMaster && state_ != ClientState::JoinedLobby) {
        world_.log().Warning(std::string("JoinLobby ignored: the room client is ") +
                             ClientStateName(state_));
        return false;
    }
    state_ = ClientState::JoiningLobby;
    Send(JoinLobbyRequest{lobby.name});
    return true;
}

bool RoomClient::LeaveLobby() {
    if (state_ != ClientState::JoinedLobby) {
        return false;
    }
    Send(LeaveLobbyRequest{});
    state_ = ClientState::ConnectedToMaster;
    roomList_.clear();
    ForEachCallback([](RoomCallbacks& cb) { cb.OnLeftLobby(); });
    return true;
}

int RoomClient::CountOfPlayersInRooms() const {
    int total = 0;
    for (const RoomInfo& room : roomList_) {
        total += room.playerCount;
    }
    return total;
}

int RoomClient::CountOfPlayers() const {
    return CountOfPlayersInRooms() + (InRoom() || !IsConnected() ? 0 : 1);
}

// ------------------------------------------------------------------ rooms

bool RoomClient::CanStartRoomOperation(std::string_view what) {
    if (state_ != ClientState::ConnectedToMaster && state_ != ClientState::JoinedLobby) {
        world_.log().Warning(std::string(what) + " ignored: the room client is " +
                             ClientStateName(state_));
        return false;
    }
    stateBeforeRoomOp_ = state_;
    return true;
}

bool RoomClient::CreateRoom(std::string name, RoomOptions options, TypedLobby lobby) {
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
    options.maxPlayers = std::max<std::int32_t>(options.maxPlayers, 0);
    state_ = ClientState::Joining;
    Send(CreateRoomRequest{std::move(name), lobby.name, std::move(options)});
    return true;
}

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

bool RoomClient::JoinRandomRoom(ValueTable expected, std::int32_t maxPlayers) {
    if (!CanStartRoomOperation("JoinRandomRoom")) {
        return false;
    }
    if (offline_) {
        RoomOptions options;
        options.maxPlayers = maxPlayers;
        options.properties = std::move(expected);
        EnterOfflineRoom(kOfflineRoomName, options);
        return true;
    }
    state_ = ClientState::Joining;
    Send(JoinRandomRoomRequest{std::move(expected), std::max<std::int32_t>(maxPlayers, 0)});
    return true;
}

bool RoomClient::LeaveRoom() {
    if (!room_ || (state_ != ClientState::Joined)) {
        return false;
    }
    state_ = ClientState::Leaving;
    if (offlineRoom_) {
        Push(LeftRoomEvent{});
    } else {
        Send(LeaveRoomRequest{});
    }
    return true;
}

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
    e.localActor = 1;
    e.masterActor = 1;
    e.players.push_back(PlayerInfo{1, local_.userId, local_.nickName, local_.properties});
    e.serviceTime = LocalTime();
    Push(std::move(e));
}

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
        room_->isOpen = open;
        return true;
    }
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
        Send(SetPlayerPropertiesRequest{0, std::move(changes), {}});
        return true;
    }
    // Outside a room the properties are kept and travel into the next room.
    Room::ApplyChanges(local_.properties, changes);
    if (connection_ && IsConnected()) {
        Send(SetPlayerPropertiesRequest{0, std::move(changes), {}});
    }
    return true;
}

bool RoomClient::SetPlayerProperties(std::int32_t actor, ValueTable changes) {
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
    if (offline_) {
        return true;
    }
    return room_ && room_->masterActor != 0 && room_->masterActor == local_.actorNumber;
}

const Player* RoomClient::MasterClient() const {
    return room_ ? room_->GetPlayer(room_->masterActor) : nullptr;
}

const Player* RoomClient::GetPlayer(std::int32_t actor) const {
    return room_ ? room_->GetPlayer(actor) : nullptr;
}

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
    if (const Player* p = room_->GetPlayer(local_.actorNumber)) {
        local_ = *p;
    }
}

// ------------------------------------------------------------------ clock

double RoomClient::LocalTime() const {
    return world_.clock().unscaledTimeAsDouble();
}

double RoomClient::ServerTime() const {
    if (offline_) {
        return LocalTime();
    }
    if (!clockSynced_) {
        return 0;
    }
    // Never runs backwards when a new estimate comes in lower.
    lastServerTime_ = std::max(lastServerTime_, LocalTime() + clockOffset_);
    return lastServerTime_;
}

void RoomClient::SendPing() {
    lastPing_ = LocalTime();
    Send(PingRequest{lastPing_});
}

// ------------------------------------------------------------------ objects

std::int32_t RoomClient::NextViewId(std::int32_t actor, std::int32_t& counter) const {
    const std::int32_t first = actor == 0 ? kFirstRuntimeSceneView : 1;
    for (int tries = 0; tries < kViewsPerActor; ++tries) {
        ++counter;
        if (counter < first || counter >= kViewsPerActor) {
            counter = first;
        }
        std::int32_t id = actor * kViewsPerActor + counter;
        if (views_.find(id) == views_.end()) {
            return id;
        }
    }
    return 0;
}

GameObject* RoomClient::SpawnNetworked(const std::string& templateName, const Vector3& position,
                                       const Quaternion& rotation, std::uint8_t group,
                                       ValueArray data, std::int32_t owner, std::int32_t creator,
                                       const std::vector<std::int32_t>* viewIds, double timestamp,
                                       std::vector<std::int32_t>* assignedIds) {
    World::Scope scope(world_);
    GameObject* original = world_.templates().Find(templateName);
    if (original == nullptr) {
        world_.log().Error("Networked instantiation of unknown template '" + templateName + "'");
        return nullptr;
    }
    // The copy is made inactive so that its scripts wake only once the view
    // knows its id, owner and data.
    const bool wasActive = original->activeSelf();
    if (wasActive) {
        original->SetActive(false);
    }
    GameObject& copy = Object::Instantiate(*original, position, rotation);
    if (wasActive) {
        original->SetActive(true);
    }
    std::vector<NetworkView*> views = copy.GetComponentsInChildren<NetworkView>(true);
    if (views.empty()) {
        world_.log().Error("Template '" + templateName + "' has no NetworkView");
        Object::DestroyImmediate(&copy);
        return nullptr;
    }
    std::int32_t& counter = owner == 0 ? nextSceneViewN_ : nextPlayerViewN_;
    std::vector<std::int32_t> ids;
    for (std::size_t i = 0; i < views.size(); ++i) {
        std::int32_t id = 0;
        if (viewIds != nullptr) {
            id = i < viewIds->size() ? (*viewIds)[i] : 0;
        } else {
            id = NextViewId(owner, counter);
        }
        if (id <= 0 || views_.count(id) > 0 || std::find(ids.begin(), ids.end(), id) != ids.end()) {
            world_.log().Error("Networked instantiation of '" + templateName +
                               "' has no free view id for view " + std::to_string(i));
            Object::DestroyImmediate(&copy);
            return nullptr;
        }
        ids.push_back(id);
    }
    for (std::size_t i = 0; i < views.size(); ++i) {
        views[i]->AssignIdentity(ids[i], owner, creator, group, data, true, ids.front(), &copy);
    }
    if (assignedIds != nullptr) {
        *assignedIds = ids;
    }
    if (wasActive) {
        copy.SetActive(true);
    }
    RpcInfo info = MakeInfo(creator, timestamp, views.front()->viewId());
    for (NetworkBehaviour* behaviour : copy.GetComponents<NetworkBehaviour>()) {
        behaviour->OnNetworkInstantiate(info);
    }
    return &copy;
}

GameObject* RoomClient::Instantiate(const std::string& templateName, const Vector3& position,
                                    const Quaternion& rotation, std::uint8_t group,
                                    ValueArray data) {
    if (!InRoom()) {
        world_.log().Error("Instantiate of '" + templateName + "' refused: not in a room");
        return nullptr;
    }
    std::vector<std::int32_t> ids;
    GameObject* object =
        SpawnNetworked(templateName, position, rotation, group, data, local_.actorNumber,
                       local_.actorNumber, nullptr, ServerTime(), &ids);
    if (object != nullptr && !offlineRoom_) {
        Send(InstantiateRequest{templateName, position, rotation, group, std::move(ids),
                                std::move(data), false, OwnershipOf(*object)});
    }
    return object;
}

GameObject* RoomClient::InstantiateSceneObject(const std::string& templateName,
                                               const Vector3& position, const Quaternion& rotation,
                                               std::uint8_t group, ValueArray data) {
    if (!InRoom()) {
        world_.log().Error("InstantiateSceneObject of '" + templateName +
                           "' refused: not in a room");
        return nullptr;
    }
    if (!IsMasterClient()) {
        world_.log().Error("InstantiateSceneObject of '" + templateName +
                           "' refused: only the master client makes scene objects");
        return nullptr;
    }
    std::vector<std::int32_t> ids;
    GameObject* object = SpawnNetworked(templateName, position, rotation, group, data, 0,
                                        local_.actorNumber, nullptr, ServerTime(), &ids);
    if (object != nullptr && !offlineRoom_) {
        Send(InstantiateRequest{templateName, position, rotation, group, std::move(ids),
                                std::move(data), true, OwnershipOf(*object)});
    }
    return object;
}

OwnershipMode RoomClient::OwnershipOf(GameObject& object) {
    // Every view of an object changes hands together, as its main view says.
    NetworkView* main = object.GetComponentInChildren<NetworkView>(true);
    return main != nullptr ? main->ownershipMode() : OwnershipMode::Fixed;
}

NetworkView* RoomClient::MainViewOf(NetworkView& view) const {
    NetworkView* main = FindView(view.mainViewId());
    return main != nullptr ? main : &view;
}

std::vector<NetworkView*> RoomClient::ViewsOf(std::int32_t mainViewId) const {
    std::vector<NetworkView*> out;
    for (const auto& [id, handle] : views_) {
        NetworkView* v = handle.Get();
        if (v != nullptr && v->mainViewId() == mainViewId) {
            out.push_back(v);
        }
    }
    return out;
}

void RoomClient::DestroyLocally(NetworkView& main) {
    for (NetworkView* v : ViewsOf(main.mainViewId())) {
        UnregisterView(*v);
    }
    UnregisterView(main);
    GameObject& root = main.rootObject();
    if (!root.destroyPending()) {
        Object::Destroy(&root);
    }
}

bool RoomClient::Destroy(GameObject& object) {
    NetworkView* view = object.GetComponent<NetworkView>();
    if (view == nullptr) {
        view = object.GetComponentInChildren<NetworkView>(true);
    }
    if (view == nullptr) {
        world_.log().Warning("Destroy of '" + object.name() + "' ignored: it has no NetworkView");
        return false;
    }
    return Destroy(*view);
}

bool RoomClient::Destroy(NetworkView& view) {
    NetworkView& main = *MainViewOf(view);
    if (!InRoom()) {
        DestroyLocally(main);
        return true;
    }
    if (!main.IsMine()) {
        world_.log().Warning("Destroy of view " + std::to_string(main.viewId()) +
                             " refused: controlled by actor " +
                             std::to_string(main.controllerActor()));
        return false;
    }
    const std::int32_t id = main.viewId();
    DestroyLocally(main);
    if (!offlineRoom_ && id > 0) {
        Send(DestroyRequest{id});
    }
    return true;
}

bool RoomClient::RequestOwnership(NetworkView& view) {
    if (!InRoom() || view.viewId() <= 0) {
        return false;
    }
    if (view.ownershipMode() == OwnershipMode::Fixed) {
        world_.log().Warning("Ownership of view " + std::to_string(view.viewId()) +
                             " is fixed; request ignored");
        return false;
    }
    if (view.IsMine() && view.ownerActor() == local_.actorNumber) {
        return true;
    }
    if (offlineRoom_) {
        return true;
    }
    Send(RequestOwnershipRequest{view.viewId()});
    return true;
}

bool RoomClient::TransferOwnership(NetworkView& view, std::int32_t actor) {
    if (!InRoom() || view.viewId() <= 0) {
        return false;
    }
    if (!view.IsMine()) {
        world_.log().Warning("TransferOwnership of view " + std::to_string(view.viewId()) +
                             " refused: not controlled by this client");
        return false;
    }
    if (view.ownershipMode() == OwnershipMode::Fixed) {
        world_.log().Warning("TransferOwnership of view " + std::to_string(view.viewId()) +
                             " refused: its ownership is fixed");
        return false;
    }
    if (offlineRoom_) {
        return false;
    }
    Send(TransferOwnershipRequest{MainViewOf(view)->viewId(), actor});
    return true;
}

NetworkView* RoomClient::FindView(std::int32_t viewId) const {
    auto it = views_.find(viewId);
    return it == views_.end() ? nullptr : it->second.Get();
}

void RoomClient::RegisterView(NetworkView& view) {
    auto [it, inserted] = views_.try_emplace(view.viewId(), &view);
    if (!inserted && it->second.Get() != &view) {
        if (it->second) {
            world_.log().Error("Two networked objects have view id " +
                               std::to_string(view.viewId()) + "; the later one is not reachable");
            return;
        }
        it->second = Handle<NetworkView>(&view);
    }
}

void RoomClient::UnregisterView(NetworkView& view) {
    auto it = views_.find(view.viewId());
    if (it != views_.end() && (it->second.Raw() == &view || !it->second)) {
        views_.erase(it);
    }
}

void RoomClient::SendRpc(NetworkView& view, std::string_view method, RpcTarget target,
                         std::int32_t targetActor, ValueArray args) {
    if (view.viewId() <= 0) {
        world_.log().Error("Remote call '" + std::string(method) +
                           "' not sent: the view has no id");
        return;
    }
    if (!InRoom()) {
        world_.log().Warning("Remote call '" + std::string(method) + "' not sent: not in a room");
        return;
    }
    const bool runHere = target == RpcTarget::All || target == RpcTarget::AllBuffered;
    if (offlineRoom_) {
        const bool toSelf = runHere || target == RpcTarget::MasterClient ||
                            (target == RpcTarget::Player && targetActor == local_.actorNumber);
        if (toSelf) {
            view.DeliverRpc(std::string(method), args,
                            MakeInfo(local_.actorNumber, ServerTime(), view.viewId()));
        }
        return;
    }
    // Sent first, then run here: a call that the handler itself sends reaches
    // the others after this one, in the order the sender saw them.
    ValueArray local;
    if (runHere) {
        local = args;
    }
    const bool buffered = target == RpcTarget::AllBuffered || target == RpcTarget::OthersBuffered;
    Send(RpcRequest{view.viewId(), std::string(method), std::move(args), target, targetActor,
                    buffered && view.BuffersLatestOnly(method)});
    if (runHere) {
        view.DeliverRpc(std::string(method), local,
                        MakeInfo(local_.actorNumber, ServerTime(), view.viewId()));
    }
}

RpcInfo RoomClient::MakeInfo(std::int32_t sender, double timestamp, std::int32_t viewId) const {
    RpcInfo info;
    if (const Player* p = GetPlayer(sender)) {
        info.sender = *p;
    }
    info.timestamp = timestamp;
    info.viewId = viewId;
    return info;
}

bool RoomClient::LoadScene(std::string_view name) {
    // The scene system holds room messages from the request until the scene
    // is built, so calls for its views wait for them.
    return world_.scenes().LoadScene(name);
}

// ------------------------------------------------------------------ frame

void RoomClient::OnFrameStart() {
    Pump();
    ReadIncoming();
    DispatchIncoming();
    if (background_ && connection_ && IsConnected() &&
        LocalTime() - backgroundSince_ > KeepAliveInBackground) {
        world_.log().Warning("Room connection closed after " +
                             std::to_string(static_cast<int>(KeepAliveInBackground)) +
                             " s in the background");
        Disconnect();
        ++generation_;
        incoming_.clear();
        Push(DisconnectedEvent{DisconnectCause::Timeout});
    }
    if (connection_ && IsConnected() && LocalTime() - lastPing_ >= kPingInterval) {
        SendPing();
    }
}

void RoomClient::OnAfterLateUpdate() {
    if (InRoom() && !offlineRoom_ &&
        LocalTime() - lastStreamWrite_ >= 1.0 / serializationRate_ - 1e-9) {
        lastStreamWrite_ = LocalTime();
        WriteStreams();
    }
    Pump();
}

void RoomClient::Pump() {
    if (transport_ && connection_) {
        transport_->Pump(0);
    }
}

void RoomClient::Push(Message message) {
    incoming_.push_back(Incoming{std::move(message), generation_});
}

void RoomClient::Send(const Message& message, Channel channel) {
    if (!connection_) {
        return;
    }
    std::vector<std::uint8_t> bytes = MessageCodec::Encode(message);
    // The service counts what it cannot take against this client and drops it
    // after a few; refusing here keeps one oversized call from costing the link.
    bool fits = bytes.size() <= limits_.maxMessageBytes;
    if (fits && channel == Channel::Reliable) {
        fits = std::holds_alternative<Message>(MessageCodec::Decode(bytes, limits_));
    }
    if (!fits) {
        world_.log().Error(std::string("Room message ") + MessageKindName(KindOf(message)) +
                           " not sent: it exceeds the service's limits (" +
                           std::to_string(bytes.size()) + " bytes)");
        ++refused_;
        return;
    }
    connection_->Send(channel, std::move(bytes));
}

void RoomClient::ReadIncoming() {
    if (!connection_) {
        return;
    }
    if (state_ == ClientState::Connecting && !handshakeSent_ &&
        connection_->state() == ConnectionState::Connected) {
        handshakeSent_ = true;
        Send(ConnectRequest{appVersion_, pendingToken_, local_.nickName});
        pendingToken_.clear();
    }
    while (auto packet = connection_->Receive()) {
        DecodeResult result = MessageCodec::Decode(packet->bytes, limits_);
        if (auto* error = std::get_if<DecodeError>(&result)) {
            if (++dropped_ <= 8) {
                world_.log().Warning("Malformed message from the room service dropped: " +
                                     error->reason);
            }
            continue;
        }
        Message& message = std::get<Message>(result);
        if (IsRequestKind(KindOf(message))) {
            if (++dropped_ <= 8) {
                world_.log().Warning(std::string("Unexpected message from the room service "
                                                 "dropped: ") +
                                     MessageKindName(KindOf(message)));
            }
            continue;
        }
        if (incoming_.size() >= kMaxHeldMessages) {
            ++dropped_;
            world_.log().Warning("Too many held room messages; the oldest is dropped");
            incoming_.pop_front();
        }
        Push(std::move(message));
    }
    if (connection_->state() == ConnectionState::Closed && !closedQueued_) {
        closedQueued_ = true;
        // The service is gone (or was never reached): after whatever it sent last.
        Push(DisconnectedEvent{DisconnectCause::TransportError});
    }
}

bool RoomClient::HoldingMessages() const {
    return !IsMessageQueueRunning || world_.scenes().holdMessages();
}

void RoomClient::DispatchIncoming() {
    World::Scope scope(world_);
    // Checked before every message: a handler may start a scene load (which
    // holds the rest) or switch the queue off. What handlers queue themselves
    // (offline echoes) waits for the next frame, so a handler that answers
    // its own notification cannot spin the frame forever.
    std::size_t budget = incoming_.size();
    while (budget-- > 0 && !incoming_.empty() && !HoldingMessages()) {
        Incoming next = std::move(incoming_.front());
        incoming_.pop_front();
        if (next.generation != generation_) {
            continue;
        }
        HandleMessage(next.message);
    }
}

void RoomClient::HandleMessage(Message& message) {
    std::visit(
        [this](auto& m) {
            using T = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<T, ConnectedEvent>) {
                HandleConnected(m);
            } else if constexpr (std::is_same_v<T, ConnectFailedEvent>) {
                HandleConnectFailed(m);
            } else if constexpr (std::is_same_v<T, PongEvent>) {
                const double now = LocalTime();
                rtt_ = std::max(0.0, now - m.clientTime);
                clockOffset_ = m.serviceTime + rtt_ / 2 - now;
                clockSynced_ = true;
            } else if constexpr (std::is_same_v<T, LobbyJoinedEvent>) {
                if (state_ == ClientState::JoiningLobby) {
                    state_ = ClientState::JoinedLobby;
                    ForEachCallback([](RoomCallbacks& cb) { cb.OnJoinedLobby(); });
                }
            } else if constexpr (std::is_same_v<T, RoomListEvent>) {
                roomList_ = std::move(m.rooms);
                ForEachCallback([this](RoomCallbacks& cb) { cb.OnRoomListUpdate(roomList_); });
            } else if constexpr (std::is_same_v<T, JoinedRoomEvent>) {
                HandleJoinedRoom(m);
            } else if constexpr (std::is_same_v<T, OperationFailedEvent>) {
                HandleOperationFailed(m);
            } else if constexpr (std::is_same_v<T, LeftRoomEvent>) {
                HandleLeftRoom();
            } else if constexpr (std::is_same_v<T, PlayerJoinedEvent>) {
                HandlePlayerJoined(m);
            } else if constexpr (std::is_same_v<T, PlayerLeftEvent>) {
                HandlePlayerLeft(m);
            } else if constexpr (std::is_same_v<T, MasterChangedEvent>) {
                HandleMasterChanged(m);
            } else if constexpr (std::is_same_v<T, RoomPropertiesChangedEvent>) {
                HandleRoomProperties(m);
            } else if constexpr (std::is_same_v<T, RoomStateChangedEvent>) {
                if (room_) {
                    room_->isOpen = m.isOpen;
                    room_->isVisible = m.isVisible;
                    room_->maxPlayers = m.maxPlayers;
                }
            } else if constexpr (std::is_same_v<T, PlayerPropertiesChangedEvent>) {
                HandlePlayerProperties(m);
            } else if constexpr (std::is_same_v<T, NicknameChangedEvent>) {
                if (room_) {
                    if (Player* p = room_->GetPlayer(m.actor)) {
                        p->nickName = m.nickname;
                    }
                    SyncLocal();
                }
            } else if constexpr (std::is_same_v<T, InstantiatedEvent>) {
                HandleInstantiated(m);
            } else if constexpr (std::is_same_v<T, DestroyedEvent>) {
                HandleDestroyed(m);
            } else if constexpr (std::is_same_v<T, OwnershipRequestedEvent>) {
                HandleOwnershipRequested(m);
            } else if constexpr (std::is_same_v<T, OwnershipChangedEvent>) {
                HandleOwnershipChanged(m);
            } else if constexpr (std::is_same_v<T, RpcDeliveredEvent>) {
                HandleRpc(m);
            } else if constexpr (std::is_same_v<T, StateDeliveredEvent>) {
                HandleState(m);
            } else if constexpr (std::is_same_v<T, EventDeliveredEvent>) {
                const std::uint8_t code = m.code;
                const std::int32_t sender = m.sender;
                ForEachCallback([&](RoomCallbacks& cb) { cb.OnEvent(code, m.payload, sender); });
            } else if constexpr (std::is_same_v<T, DisconnectedEvent>) {
                HandleDisconnected(m.cause);
            }
        },
        message);
}

// ------------------------------------------------------------------ handlers

void RoomClient::HandleConnected(ConnectedEvent& e) {
    if (state_ != ClientState::Connecting) {
        return;
    }
    userId_ = e.userId;
    local_.userId = e.userId;
    if (!offline_) {
        clockOffset_ = e.serviceTime - LocalTime();
        clockSynced_ = true;
        lastServerTime_ = 0;
        SendPing();
    }
    state_ = ClientState::ConnectedToMaster;
    world_.log().Info(offline_ ? "Room client in offline mode"
                               : "Connected to the room service as user '" + userId_ + "'");
    ForEachCallback([](RoomCallbacks& cb) { cb.OnConnected(); });
    if (state_ == ClientState::ConnectedToMaster) {
        ForEachCallback([](RoomCallbacks& cb) { cb.OnConnectedToMaster(); });
    }
}

void RoomClient::HandleConnectFailed(ConnectFailedEvent& e) {
    world_.log().Warning(std::string("Connection to the room service failed: ") +
                         DisconnectCauseName(e.cause) +
                         (e.message.empty() ? "" : " (" + e.message + ")"));
    HandleDisconnected(e.cause);
}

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
    nextPlayerViewN_ = 0;
    nextSceneViewN_ = 0;
    roomList_.clear();
    state_ = ClientState::Joined;
    world_.log().Info("Joined room '" + room_->name + "' as actor " + std::to_string(e.localActor));
    if (e.created) {
        ForEachCallback([](RoomCallbacks& cb) { cb.OnCreatedRoom(); });
    }
    ForEachCallback([](RoomCallbacks& cb) { cb.OnJoinedRoom(); });
}

void RoomClient::ReturnToMaster() {
    if (state_ == ClientState::Joining) {
        state_ = stateBeforeRoomOp_;
    }
}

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
                state_ = room_ ? ClientState::Joined : ClientState::ConnectedToMaster;
            }
            break;
        default:
            break;
    }
    world_.log().Warning(std::string("Room service refused ") + MessageKindName(e.request) + ": " +
                         FailureCodeName(code) + " (" + message + ")");
}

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
            view->SetOwnerActor(0);
            view->lastStateTime = -1;
        }
    }
    for (NetworkView* view : instantiated) {
        UnregisterView(*view);
        GameObject& root = view->rootObject();
        if (!root.destroyPending()) {
            Object::Destroy(&root);
        }
    }
    std::erase_if(views_, [](const auto& entry) { return !entry.second; });
    room_.reset();
    offlineRoom_ = false;
    local_.actorNumber = 0;
    local_.isMasterClient = false;
}

void RoomClient::HandleLeftRoom() {
    if (!room_) {
        return;
    }
    ClearRoom();
    state_ = ClientState::ConnectedToMaster;
    world_.log().Info("Left the room");
    ForEachCallback([](RoomCallbacks& cb) { cb.OnLeftRoom(); });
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
    auto [it, inserted] = room_->players.insert_or_assign(p.actorNumber, std::move(p));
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
    GameObject* object = SpawnNetworked(e.templateName, e.position, e.rotation, e.group, e.data,
                                        e.owner, e.creator, &e.viewIds, e.serviceTime, nullptr);
    if (object == nullptr) {
        return;
    }
    NetworkView* view = FindView(e.viewIds.front());
    if (view == nullptr) {
        return;
    }
    const RpcInfo info = MakeInfo(e.creator, e.serviceTime, view->viewId());
    ForEachCallback([&](RoomCallbacks& cb) { cb.OnRemoteInstantiate(*view, info); });
}

void RoomClient::HandleDestroyed(DestroyedEvent& e) {
    if (!room_) {
        return;
    }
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
            if (view->IsMine()) {
                TransferOwnership(*view, e.requester);
            }
            return;
        case OwnershipMode::Request:
            break;
    }
    const Player copy = *requester;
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

void RoomClient::HandleDisconnected(DisconnectCause cause) {
    if (state_ == ClientState::Disconnected && !offline_) {
        return;
    }
    if (room_) {
        ClearRoom();
        ForEachCallback([](RoomCallbacks& cb) { cb.OnLeftRoom(); });
    }
    if (connection_) {
        connection_->Close();
        connection_.reset();
    }
    pendingToken_.clear();
    roomList_.clear();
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

void RoomClient::WriteStreams() {
    StateUpdateRequest request;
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
        if (request.views.size() >= kViewsPerStreamMessage) {
            Send(request, Channel::Sequenced);
            request.views.clear();
        }
    }
    if (!request.views.empty()) {
        Send(request, Channel::Sequenced);
    }
}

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
