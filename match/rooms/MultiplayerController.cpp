/*
 * Takes the player from connecting, through the lobby, into a room and its map scene, and back to
 * the main menu. Requests such as Connect, QuickPlay and CreateRoom start an operation on the room
 * client; its outcome arrives in the On... callbacks, which log, raise events and take the next
 * step. One instance survives scene loads and is reached through a per-world static. Room creation
 * settings pass through member fields, which CreationName and CreationOptions read and
 * ResetCreationFields partly clears.
 */
#include "match/rooms/MultiplayerController.h"

#include <algorithm>

#include "core/moderation/ServerMaintenance.h"
#include "core/session/GameSession.h"
#include "core/session/StorageController.h"
#include "match/rooms/ArenaScript.h"
#include "match/rooms/ServerGate.h"
#include "menus/connection/GameConnectionScreen.h"
#include "platform/base/Format.h"
#include "platform/cloud/CloudServices.h"
#include "platform/device/Preferences.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SceneSystem.h"

namespace sk {

WorldStatic<Handle<MultiplayerController>> MultiplayerController::instance;
WorldStatic<GameMode> MultiplayerController::gameType{GameMode::PvP};
StaticEvent<> MultiplayerController::ServiceConnected;
StaticEvent<> MultiplayerController::MasterClientChanged;
StaticEvent<> MultiplayerController::JoinedToLobby;
StaticEvent<> MultiplayerController::RoomPropertiesChanged;
StaticEvent<TeamID> MultiplayerController::TeamSelected;
WorldStatic<std::function<std::string()>> MultiplayerController::sessionTokenSource;

namespace {

std::string TrueFalse(bool value) {
    return Format::ToString(value);
}

// A name or message from the service, fit for a log or status line.
std::string Safe(std::string_view text) {
    return detail::LogSafe(text);
}

}  // namespace

// Quick play and room creation both use this one lobby, so rooms made by either are found in the
// same place.
const TypedLobby& MultiplayerController::lobby() {
    static const TypedLobby kLobby{kLobbyName, LobbyKind::Filtered};
    return kLobby;
}

RoomClient& MultiplayerController::rooms() const {
    return world().Service<RoomClient>();
}

void MultiplayerController::Status(std::string_view text) {
    GameConnectionScreen::WriteStatus(text);
}

// Names the rooms this player creates; the nickname shown to others comes from LoginName instead.
std::string MultiplayerController::PlayerName() const {
    if (StorageController* storage = (*StorageController::instance).Get())
        return storage->GetPlayerName();
    std::string name = world().preferences().GetString(StorageController::kPlayerName, "");
    return name.empty() ? std::string("Player") : name;
}

std::string MultiplayerController::LoginName() const {
    std::string login = world().preferences().GetString("login", "Player");
    // The default above covers a missing key, this test a stored but empty login.
    return login.empty() ? std::string("Player") : login;
}

// ------------------------------------------------------------------ lifecycle

void MultiplayerController::Awake() {
    // A second copy, such as one in a scene that is loaded again, removes its own object and never
    // sets primary_, so its Start and OnDestroy leave the shared state alone.
    if (MultiplayerController* existing = (*instance).Get();
        existing != nullptr && existing != this) {
        Object::Destroy(&gameObject());
        return;
    }
    *instance = this;
    primary_ = true;
    // Without this the map and menu loads started by this class would destroy it along with the
    // old scene.
    Object::DontDestroyOnLoad(&gameObject());
    rooms().KeepAliveInBackground = kBackgroundKeepAlive;
}

void MultiplayerController::Start() {
    if (!primary_)
        return;
    playerSelectedTeamID = TeamID::None;
    RoomClient& client = rooms();
    client.AutoCleanUpPlayerObjects = true;
    const bool offline = connectionMode == ConnectionMode::Offline;
    if (client.OfflineMode() != offline)
        client.SetOfflineMode(offline);
    if (offline)
        world().log().Info("Starting in Offline Mode");
    // A banned player gets no maintenance listener; OnDestroy copes because it removes only a
    // non-zero token.
    if (ServerGate::IsBanned()) {
        client.Disconnect();
        return;
    }
    // The callback captures this, so OnDestroy has to remove it.
    maintenanceToken_ = ServerMaintenance::AddStatusListener(
        *this, [this](bool closed) { OnMaintenanceStatusChanged(closed); });
}

void MultiplayerController::OnDestroy() {
    if (!primary_)
        return;
    if (maintenanceToken_ != 0)
        ServerMaintenance::RemoveStatusListener(maintenanceToken_);
    if ((*instance).Get() == this)
        *instance = nullptr;
}

void MultiplayerController::OnMaintenanceStatusChanged(bool closed) {
    if (!closed)
        return;
    world().log().Warning(
        "[MultiplayerController] Серверы закрыты! Принудительное отключение игроков...");
    // The connection is dropped before the scene changes. A player already in the main menu keeps
    // that scene instead of having it reloaded.
    LeaveAndDisconnect();
    if (world().scenes().activeSceneName() != kMainMenuScene)
        world().scenes().LoadScene(kMainMenuScene);
}

// ------------------------------------------------------------------ connection

void MultiplayerController::Connect() {
    Log& log = world().log();
    RoomClient& client = rooms();
    if (ServerGate::IsMaintenance()) {
        log.Info("Servers closed");
        Status("Servers are temporarily closed");
        // During maintenance this method drops only banned clients; the others are disconnected by
        // OnMaintenanceStatusChanged.
        if (ServerGate::IsBanned())
            client.Disconnect();
        return;
    }
    // Nothing is asked of the service in this mode, so the lobby step is run directly to update
    // the screen and raise JoinedToLobby.
    if (connectionMode == ConnectionMode::Offline) {
        log.Info("Offline Mode: No connection needed.");
        HandleJoinedLobby();
        return;
    }
    // A banned account never reaches the service.
    if (ServerGate::IsBanned()) {
        log.Error("ВЫ ЗАБАНЕНЫ, ВХОД К СЕРВЕРАМ ЗАПРИЩЕН!!");
        Status("You are banned");
        if (client.state() != ClientState::Disconnected)
            client.Disconnect();
        return;
    }
    if (client.IsConnected()) {
        // Already connected: go back to the lobby, unless in a room, which this must not disturb.
        if (!client.InRoom())
            client.JoinLobby();
        return;
    }
    // A second press while the first attempt is running must not start another one.
    if (client.state() == ClientState::Connecting) {
        log.Info("Connect: already connecting");
        return;
    }
    Status("Connecting...");
    // Known from the start, so other players see the name when this one joins.
    client.SetNickName(LoginName());
    std::string token;
    // A set token source takes precedence over the cloud services. With neither present the token
    // stays empty and the attempt is still made.
    if (const auto& source = *sessionTokenSource) {
        token = source();
    } else if (CloudServices* cloud = world().FindService<CloudServices>()) {
        token = cloud->Auth().AccessToken();
    }
    // A false return means that no attempt is under way, so the failure is raised here rather than
    // left to OnDisconnected.
    if (!client.Connect("v" + std::to_string(gameVersion), std::move(token))) {
        log.Error("Connect: the room service refused to start the connection");
        ConnectionFailed.Invoke();
    }
}

void MultiplayerController::LeaveAndDisconnect() {
    RoomClient& client = rooms();
    // Either the setting or the client's actual state is enough to count as offline; there is then
    // no connection to close, only the mode to switch off.
    if (connectionMode == ConnectionMode::Offline || client.OfflineMode()) {
        world().log().Info("Leaving offline mode");
        client.SetOfflineMode(false);
        return;
    }
    // Calling this again while a disconnect is running or finished does nothing.
    if (client.state() != ClientState::Disconnected && client.state() != ClientState::Disconnecting)
        client.Disconnect();
}

void MultiplayerController::OnConnected() {
    world().log().Info("OnConnected");
    Status("OnConnected");
    ServiceConnected.Invoke();
}

void MultiplayerController::OnConnectedToMaster() {
    const bool offline = rooms().OfflineMode();
    world().log().Info("OnConnectedToMaster. OfflineMode: " + TrueFalse(offline));
    // Both branches end in HandleJoinedLobby: offline at once, online through JoinLobby and the
    // OnJoinedLobby callback.
    if (offline) {
        HandleJoinedLobby();
        return;
    }
    rooms().JoinLobby();
}

void MultiplayerController::OnJoinedLobby() {
    HandleJoinedLobby();
}

void MultiplayerController::HandleJoinedLobby() {
    world().log().Info("OnJoinedLobby");
    Status("JoinedLobby");
    // The screen is told before the event goes out, and may be absent.
    if (GameConnectionScreen* screen = (*GameConnectionScreen::instance).Get())
        screen->OnJoinedLobby();
    JoinedToLobby.Invoke();
}

void MultiplayerController::OnDisconnected(DisconnectCause cause) {
    Log& log = world().log();
    // A disconnect that this client asked for, as in LeaveAndDisconnect, is no failure: no event
    // is raised and the status line stays as it is.
    if (cause == DisconnectCause::ClientRequest) {
        log.Info("OnDisconnected");
        return;
    }
    if (cause == DisconnectCause::ServerFull || cause == DisconnectCause::TooManyConnections)
        log.Warning("OnMaxCcuReached");
    const std::string name = DisconnectCauseName(cause);
    log.Error(Format::String("OnConnectionFail: {0}", name));
    ConnectionFailed.Invoke();
    // Written after the listeners have run, so this text stands even if one of them set a status
    // of its own.
    Status(Format::String("Connection fail: {0}, try again", name));
}

void MultiplayerController::OnRoomListUpdate(const std::vector<RoomInfo>&) {
    // The list itself is not passed on; listeners only learn that it changed.
    RoomListUpdated.Invoke();
}

void MultiplayerController::OnMasterClientSwitched(const Player& newMaster) {
    world().log().Info("OnMasterClientSwitched to " + Safe(newMaster.nickName));
    MasterClientChanged.Invoke();
}

// ------------------------------------------------------------------ quick play and creation

int MultiplayerController::GetMaxPlayersForMode(GameMode mode) {
    // QuickPlay and OnJoinRandomFailed both take their limit from here, so the rooms searched for
    // and the rooms created agree. Modes not listed, such as TeamFight or Sandbox, get 10.
    // CreateRoom uses the caller's number instead. Results must fit a byte, since both callers
    // cast them to std::uint8_t.
    switch (mode) {
        case GameMode::PvP:
            return 20;
        case GameMode::BattleRoyaleTeams:
            return 14;
        case GameMode::ChickJump:
        case GameMode::ZombieKill:
        case GameMode::ZombieGrinder:
            return 5;
        case GameMode::Duels:
            return 4;
        case GameMode::BattleRoyalePvP:
        case GameMode::Training:
            return 1;
        default:
            return 10;
    }
}

std::string MultiplayerController::GetTeamName(TeamID team) {
    switch (team) {
        case TeamID::None:
            return "none";
        case TeamID::TeamA:
            return "TeamA";
        case TeamID::TeamB:
            return "TeamB";
        case TeamID::Terrorist:
            return "Terrorist";
        case TeamID::CounterTerrorist:
            return "CounterTerrorist";
    }
    // Reached only by a value that matches none of the cases above, which a cast can produce.
    return "none";
}

void MultiplayerController::QuickPlay() {
    Log& log = world().log();
    if (ServerGate::IsMaintenance()) {
        log.Info("Servers closed");
        return;
    }
    if (ServerGate::IsBanned()) {
        log.Info("Игрок забанен");
        return;
    }
    RoomClient& client = rooms();
    // Local play needs no room: the selected map is loaded straight away.
    if (connectionMode == ConnectionMode::Offline || client.OfflineMode()) {
        log.Info("Offline Mode: Starting local game.");
        LoadLocation(selectedMapID);
        return;
    }
    const GameMode mode = *gameType;
    const int limit = GetMaxPlayersForMode(mode);
    // The mode is part of the search, so a player who chose Duels is not put into a room of
    // another mode.
    ValueTable expected{{ROOM_MODE_KEY, Value(static_cast<std::int32_t>(mode))},
                        {ROOM_PASSWORD_KEY, Value("")}};
    // The public room that a failed random join would create, decided by the
    // service in the same step: players who quick-play together fill rooms in
    // turn instead of each making one of their own.
    bool generated = false;
    const std::string name = CreationName(generated);
    RoomOptions options = CreationOptions(static_cast<std::uint8_t>(limit), true);
    log.Info(Format::String("QuickPlay: joining a room of mode {0}, or creating '{1}'",
                            static_cast<int>(mode), Safe(name)));
    if (!client.JoinRandomOrCreateRoom(std::move(expected), limit, name, std::move(options),
                                       lobby(), generated))
        log.Warning("QuickPlay: the room client cannot join a room now");
    ResetCreationFields();
}

void MultiplayerController::OnJoinRandomFailed(FailureCode code, const std::string& message) {
    world().log().Info(Format::String("OnJoinRandomFailed: Code {0} - Message: {1}",
                                      static_cast<int>(code), Safe(message)));
    Status("OnJoinRandomFailed");
    // QuickPlay has already cleared the creation fields, so this room gets no password and is not
    // official. The room name is not cleared and is used again.
    CreateRoomWithSelectedParams(static_cast<std::uint8_t>(GetMaxPlayersForMode(*gameType)), true);
}

void MultiplayerController::CreateRoom(std::string_view name, int maxPlayers,
                                       std::string_view password, bool isPublic, bool official) {
    Log& log = world().log();
    if (ServerGate::IsMaintenance()) {
        log.Info("Servers closed");
        return;
    }
    if (ServerGate::IsBanned()) {
        log.Info("ВЫ ЗАБАНЕНЫ");
        return;
    }
    if (connectionMode == ConnectionMode::Offline) {
        log.Warning("Cannot create rooms in offline mode.");
        return;
    }
    // CreateRoomWithSelectedParams takes only the limit and the visibility as arguments; password,
    // name and official flag reach it through these fields, so they must be set before the call.
    roomPasswordForCreation = std::string(password);
    createPublic = isPublic;
    // A limit from the menus that does not fit a byte is cut, never wrapped.
    MAX_PLAYER_COUNT = static_cast<std::uint8_t>(std::clamp(maxPlayers, 0, 255));
    newGameRoomName = std::string(name);
    createOfficial = official;
    CreateRoomWithSelectedParams(MAX_PLAYER_COUNT, isPublic);
}

void MultiplayerController::CreateRoomWithPassword(std::string_view name, int maxPlayers,
                                                   std::string_view password) {
    // A password makes the room hidden, and an empty one makes it public.
    CreateRoom(name, maxPlayers, password, password.empty(), false);
}

void MultiplayerController::CreatePublicRoom(std::string_view name, int maxPlayers) {
    CreateRoom(name, maxPlayers, "", true, false);
}

void MultiplayerController::CreateRoomWithSelectedParams(std::uint8_t maxPlayers, bool isPublic) {
    Log& log = world().log();
    // Checked again because OnJoinRandomFailed comes here without passing through CreateRoom.
    if (connectionMode == ConnectionMode::Offline) {
        log.Warning("Cannot create rooms in offline mode.");
        return;
    }
    Status("CreateRoomWithSelectedParams");
    bool generated = false;
    const std::string name = CreationName(generated);
    RoomOptions options = CreationOptions(maxPlayers, isPublic);
    // The log tells only whether a password is set, never the password itself.
    const bool hasPassword = !Format::Trim(roomPasswordForCreation).empty();
    log.Info(Format::String("Attempting to create room '{0}'. IsVisible: {1}, Password set: {2}",
                            Safe(name), TrueFalse(isPublic), TrueFalse(hasPassword)));
    rooms().CreateRoom(name, std::move(options), lobby(), generated);
    // The name and options handed over are local copies, so clearing the fields cannot change the
    // request.
    ResetCreationFields();
}

std::string MultiplayerController::CreationName(bool& generated) {
    // A generated name is remembered so that it is still recognised on the next call. For a player
    // called Ann the first call stores "Ann's game" in both fields; the next finds the name filled
    // in, sees that the two are equal and reports it as generated again. A name typed by the
    // player differs from the stored one and gives false.
    if (newGameRoomName.empty()) {
        newGameRoomName = PlayerName() + "'s game";
        generatedRoomName_ = newGameRoomName;
    }
    generated = newGameRoomName == generatedRoomName_;
    return newGameRoomName;
}

RoomOptions MultiplayerController::CreationOptions(std::uint8_t maxPlayers, bool isPublic) const {
    RoomOptions options;
    options.maxPlayers = maxPlayers;
    options.isOpen = true;
    options.isVisible = isPublic;
    options.properties = {
        {ROOM_MODE_KEY, Value(static_cast<std::int32_t>(*gameType))},
        {ROOM_MAP_KEY, Value(static_cast<std::int32_t>(selectedMapID))},
        {ROOM_PASSWORD_KEY, Value(Format::Trim(roomPasswordForCreation))},
        {ROOM_OFFICIAL_KEY, Value(createOfficial)},
    };
    // These are the properties meant for the lobby. The password is left out of them but remains a
    // room property, which OnJoinedRoom reads. The start time is listed although no value is set
    // for it here.
    options.lobbyKeys = {ROOM_STARTTIME_KEY, ROOM_MODE_KEY, ROOM_MAP_KEY, ROOM_OFFICIAL_KEY};
    return options;
}

void MultiplayerController::ResetCreationFields() {
    // Only these three go back to their defaults, so that one room's password or official flag
    // does not carry over to the next. newGameRoomName is kept on purpose of reuse by
    // CreationName.
    roomPasswordForCreation.clear();
    createPublic = true;
    createOfficial = false;
}

void MultiplayerController::OnCreatedRoom() {
    world().log().Info("OnCreatedRoom");
}

void MultiplayerController::OnCreateRoomFailed(FailureCode code, const std::string& message) {
    world().log().Error(Format::String("Failed to create room: Code {0} - Message: {1}",
                                       static_cast<int>(code), Safe(message)));
    CreateRoomFailed.Invoke();
    Status(Format::String("Failed to create room: {0}", Safe(message)));
}

// ------------------------------------------------------------------ join by name

void MultiplayerController::JoinRoomByName(std::string_view roomName, std::string_view password) {
    Log& log = world().log();
    if (ServerGate::IsMaintenance()) {
        log.Info("Servers closed");
        return;
    }
    if (ServerGate::IsBanned()) {
        log.Info("ТЫ ЗАБАНЕН");
        return;
    }
    if (connectionMode == ConnectionMode::Offline) {
        log.Warning("Cannot join a room by name in offline mode.");
        return;
    }
    // Kept in a field as well as sent, because OnJoinedRoom compares it with the room's password.
    // Both sides are trimmed, so " 42 " matches "42".
    joinPassword = Format::Trim(password);
    if (!rooms().JoinRoom(std::string(roomName), joinPassword))
        log.Warning("JoinRoomByName: the room client cannot join a room now");
}

void MultiplayerController::OnJoinRoomFailed(FailureCode code, const std::string& message) {
    world().log().Error(Format::String("Failed to join room: Code {0} - Message: {1}",
                                       static_cast<int>(code), Safe(message)));
    JoinRoomFailed.Invoke();
    // The service checks the password; its refusal reads as the client's own check did.
    if (code == FailureCode::WrongPassword)
        Status("Wrong password!");
    else
        Status(Format::String("Failed to join room: {0}", Safe(message)));
}

// ------------------------------------------------------------------ in a room

void MultiplayerController::OnJoinedRoom() {
    Log& log = world().log();
    RoomClient& client = rooms();
    const Room* room = client.CurrentRoom();
    if (room == nullptr)
        return;
    std::string pass;
    if (const Value* v = room->Property(ROOM_PASSWORD_KEY); v != nullptr && v->AsString())
        pass = Format::Trim(*v->AsString());
    // The master is exempt: a creator's password went into roomPasswordForCreation, not
    // joinPassword, so the comparison would throw creators out of their own rooms.
    if (!client.IsMasterClient() && !pass.empty() && pass != Format::Trim(joinPassword)) {
        log.Warning("Wrong room password! Leaving room.");
        Status("Wrong password!");
        client.LeaveRoom();
        return;
    }

    // Set again after Connect, to pick up a login stored in the meantime.
    client.SetNickName(LoginName());
    std::string badge = "none";
    if (GameSession* session = GameSession::GetInstance();
        session != nullptr && !session->badge.empty())
        badge = session->badge;
    client.SetPlayerProperties({{BADGE_PROPERTY_KEY, Value(badge)}});
    // Has to wait until the client is in the room, as SetLocalAdmin refuses to work outside one.
    SetLocalAdmin(ComputeLocalAdmin());

    std::optional<MapID> map;
    if (const Value* v = room->Property(ROOM_MAP_KEY)) {
        // The map may come as a number or as text: 3 is range-checked here, while "3" is parsed
        // first. A number equal to kMapIDCount is out of range and leaves map unset, which leads
        // to the exit below.
        if (auto n = v->ToInteger(); n && *n >= 0 && *n < kMapIDCount) {
            map = MapIDFromInt(static_cast<int>(*n));
        } else if (const std::string* text = v->AsString()) {
            int parsed = -1;
            if (Format::TryParseInt(*text, parsed))
                map = MapIDFromInt(parsed);
        }
    }
    if (!map) {
        // No scene can be loaded for it: staying would leave the player nowhere.
        log.Error("The room's map is not a known map; leaving the room");
        Status("Failed to join room: unknown map");
        client.LeaveRoom();
        return;
    }
    LoadLocation(*map);
}

void MultiplayerController::LoadLocation(MapID map) {
    const std::string_view name = MapIDName(map);
    // An empty name marks a value without a scene, so nothing is loaded.
    if (name.empty()) {
        world().log().Error("LoadLocation: not a known map");
        return;
    }
    world().log().Info("LoadLocation " + std::string(name));
    rooms().LoadScene(name);
}

void MultiplayerController::OnPlayerEnteredRoom(const Player& player) {
    Log& log = world().log();
    log.Info("Player Connected " + Safe(player.nickName));
    RoomClient& client = rooms();
    // Only the master acts, so a banned player is removed by one client and not by everyone at
    // once. A player without a user ID cannot be matched against the list.
    if (!client.IsMasterClient() || player.userId.empty())
        return;
    const Room* room = client.CurrentRoom();
    const Value* banned = room != nullptr ? room->Property(BANNED_USERS_KEY) : nullptr;
    const ValueArray* list = banned != nullptr ? banned->AsArray() : nullptr;
    if (list == nullptr)
        return;
    for (const Value& entry : *list) {
        const std::string* id = entry.AsString();
        // Entries that are not strings are passed over. One match is enough, so the search ends
        // with the kick.
        if (id != nullptr && *id == player.userId) {
            log.Info("Player " + Safe(player.userId) +
                     " is banned from this room. Kicking immediately.");
            client.CloseConnection(player);
            return;
        }
    }
}

void MultiplayerController::OnPlayerLeftRoom(const Player& player) {
    world().log().Info("Player Disconnected " + Safe(player.nickName));
}

void MultiplayerController::OnLeftRoom() {
    world().log().Info("=========OnLeftRoom==========");
    // Leaves forced by OnJoinedRoom, for a wrong password or an unknown map, also end up here and
    // return the player to the menu.
    world().scenes().LoadScene(kMainMenuScene);
}

void MultiplayerController::LeaveCurrentRoom() {
    // The team is forgotten even when there is no room to leave.
    playerSelectedTeamID = TeamID::None;
    RoomClient& client = rooms();
    if (client.InRoom())
        client.LeaveRoom();
}

void MultiplayerController::SelectTeam(TeamID team) {
    // Stored before the event, so a listener that reads the field sees the new team.
    playerSelectedTeamID = team;
    TeamSelected.Invoke(team);
}

void MultiplayerController::OnRoomPropertiesUpdate(const ValueTable& changed) {
    RoomPropertiesChanged.Invoke();
    // SetLocalAdmin publishes a player property, so it runs only when the named admin changed and
    // not on every room update.
    if (changed.count(ROOM_ADMIN_USERID_KEY) != 0)
        SetLocalAdmin(ComputeLocalAdmin());
    // The arena rereads the room's full property table, not just the changed keys. There may be no
    // arena, for instance while the menu is showing.
    if (ArenaScript* arena = (*ArenaScript::instance).Get())
        arena->ApplyRoomSandboxRules();
}

void MultiplayerController::OnPlayerPropertiesUpdate(const Player& player,
                                                     const ValueTable& changed) {
    auto it = changed.find(ADMIN_PROPERTY_KEY);
    if (it == changed.end())
        return;
    // Only logged, nothing is stored. A value that is not a bool is reported as false.
    const bool* flag = it->second.AsBool();
    world().log().Info(Format::String("Player {0} (ID: {1}) admin status changed to: {2}",
                                      Safe(player.nickName), player.actorNumber,
                                      TrueFalse(flag != nullptr && *flag)));
}

// ------------------------------------------------------------------ admin flag

bool MultiplayerController::ComputeAdminFor(const Room& room, const Player& local) {
    // A named admin settles the matter alone, even against the master. If the room names "u7", the
    // player with user ID "u7" is admin and a master with ID "u2" is not. A player without a user
    // ID is compared by actor number, so actor 3 matches "3".
    if (const Value* uid = room.Property(ROOM_ADMIN_USERID_KEY)) {
        if (const std::string* named = uid->AsString(); named != nullptr && !named->empty()) {
            const std::string mine =
                local.userId.empty() ? std::to_string(local.actorNumber) : local.userId;
            return mine == *named;
        }
    }
    // With nobody named, the master is admin. Actor number 0 is excluded so that an unset number
    // cannot match an unset master.
    if (local.actorNumber != 0 && local.actorNumber == room.masterActor)
        return true;
    // Last comes the flag the player already carries, which SetLocalAdmin may have published
    // earlier.
    return IsPlayerAdmin(local);
}

bool MultiplayerController::ComputeLocalAdmin() const {
    RoomClient& client = rooms();
    if (!client.InRoom())
        return false;
    const Room* room = client.CurrentRoom();
    // Uses the room's own record of the local player, which may be missing; the answer is then no.
    const Player* local = room->GetPlayer(client.LocalPlayer().actorNumber);
    if (local == nullptr)
        return false;
    return ComputeAdminFor(*room, *local);
}

void MultiplayerController::SetLocalAdmin(bool admin) {
    RoomClient& client = rooms();
    if (!client.InRoom()) {
        world().log().Warning("Cannot set admin status when not in a room.");
        return;
    }
    // Stored as a player property, where IsPlayerAdmin reads it back.
    client.SetPlayerProperties({{ADMIN_PROPERTY_KEY, Value(admin)}});
    world().log().Info("Local player admin status set to: " + TrueFalse(admin));
}

bool MultiplayerController::IsPlayerAdmin(const Player& player) {
    const Value* flag = player.Property(ADMIN_PROPERTY_KEY);
    // A missing flag or one of another type counts as not admin.
    return flag != nullptr && flag->AsBool() != nullptr && *flag->AsBool();
}

}  // namespace sk
