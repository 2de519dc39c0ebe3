#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/catalogue/MapID.h"
#include "match/rooms/ConnectionMode.h"
#include "match/rooms/GameMode.h"
#include "match/rooms/TeamID.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/engine/StaticEvent.h"
#include "platform/engine/WorldStatic.h"
#include "platform/roomclient/RoomCallbacks.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {

// The connection controller: connects to the room service, enters the lobby,
// creates rooms, joins them by name or by quick play, handles joining and
// leaving, and holds the current mode, map and team for every other part.
// One per world; it survives scene loads.
class MultiplayerController : public RoomCallbacks {
public:
    // Room property keys.
    static constexpr const char* ROOM_MODE_KEY = "mode";
    static constexpr const char* ROOM_MAP_KEY = "map";
    static constexpr const char* ROOM_PASSWORD_KEY = "pass";
    static constexpr const char* ROOM_OFFICIAL_KEY = "isOfficial";
    static constexpr const char* ROOM_STARTTIME_KEY = "starttime";
    static constexpr const char* ADMIN_PROPERTY_KEY = "isAdmin";
    static constexpr const char* ROOM_ADMIN_USERID_KEY = "admin_uid";
    static constexpr const char* ROOM_INV_SPAWN_ALLOWED_KEY = "inv_spawn_allowed";
    static constexpr const char* ROOM_LOCK_ALL_CATEGORIES_KEY = "lock_all_inv_categories";
    static constexpr const char* BADGE_PROPERTY_KEY = "badge";
    static constexpr const char* BANNED_USERS_KEY = "BannedUsers";
    static constexpr const char* kLobbyName = "Tarnwicks";
    static constexpr const char* kMainMenuScene = "MainMenu";
    static constexpr float kBackgroundKeepAlive = 38.0f;

    // ---- fields, in the order the menus know them ----
    std::string joinPassword;
    Event<> ConnectionFailed;
    Event<> RoomListUpdated;
    Event<> JoinRoomFailed;
    Event<> CreateRoomFailed;
    int gameVersion = 1;
    MapID selectedMapID = MapID::Dust2;
    std::string newGameRoomName;
    std::string roomPasswordForCreation;
    bool createPublic = true;
    TeamID playerSelectedTeamID = TeamID::None;
    std::uint8_t MAX_PLAYER_COUNT = 10;
    ConnectionMode connectionMode = ConnectionMode::Online;
    bool createOfficial = false;

    // ---- per-world statics ----
    static WorldStatic<Handle<MultiplayerController>> instance;
    static WorldStatic<GameMode> gameType;
    static const TypedLobby& lobby();
    static StaticEvent<> ServiceConnected;
    static StaticEvent<> MasterClientChanged;
    static StaticEvent<> JoinedToLobby;
    static StaticEvent<> RoomPropertiesChanged;
    // Raised by SelectTeam; the in-match controller runs its spawn routine on it.
    static StaticEvent<TeamID> TeamSelected;
    // The cloud session token sent when connecting. By default the signed-in
    // account's token of the world's cloud services.
    static WorldStatic<std::function<std::string()>> sessionTokenSource;

    // ---- operations ----
    void Connect();
    void QuickPlay();
    void CreateRoom(std::string_view name, int maxPlayers, std::string_view password, bool isPublic,
                    bool official);
    void CreateRoomWithPassword(std::string_view name, int maxPlayers, std::string_view password);
    void CreatePublicRoom(std::string_view name, int maxPlayers);
    // The menus' form with a public flag, which is not read: the room is public.
    void CreatePublicRoom(std::string_view name, int maxPlayers, bool isPublic) {
        (void)isPublic;
        CreatePublicRoom(name, maxPlayers);
    }
    void CreateRoomWithSelectedParams(std::uint8_t maxPlayers, bool isPublic);
    void JoinRoomByName(std::string_view roomName, std::string_view password);
    void LeaveAndDisconnect();
    void LeaveCurrentRoom();
    void SelectTeam(TeamID team);
    void LoadLocation(MapID map);

    static int GetMaxPlayersForMode(GameMode mode);
    static std::string GetTeamName(TeamID team);

    bool ComputeLocalAdmin() const;
    // The flag for `local` in `room`: the named administrator when the room
    // names one (a player without user id by its actor number), else the
    // master client or a player whose own "isAdmin" is set.
    static bool ComputeAdminFor(const Room& room, const Player& local);
    void SetLocalAdmin(bool admin);
    static bool IsPlayerAdmin(const Player& player);

    // ---- lifecycle ----
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ---- room service notifications ----
    void OnConnected() override;
    void OnConnectedToMaster() override;
    void OnDisconnected(DisconnectCause cause) override;
    void OnJoinedLobby() override;
    void OnRoomListUpdate(const std::vector<RoomInfo>& rooms) override;
    void OnCreatedRoom() override;
    void OnCreateRoomFailed(FailureCode code, const std::string& message) override;
    void OnJoinedRoom() override;
    void OnJoinRoomFailed(FailureCode code, const std::string& message) override;
    void OnJoinRandomFailed(FailureCode code, const std::string& message) override;
    void OnLeftRoom() override;
    void OnPlayerEnteredRoom(const Player& player) override;
    void OnPlayerLeftRoom(const Player& player) override;
    void OnMasterClientSwitched(const Player& newMaster) override;
    void OnRoomPropertiesUpdate(const ValueTable& changed) override;
    void OnPlayerPropertiesUpdate(const Player& player, const ValueTable& changed) override;

    // The maintenance switch changed (subscribed at start).
    void OnMaintenanceStatusChanged(bool closed);

private:
    RoomClient& rooms() const;
    void HandleJoinedLobby();
    static void Status(std::string_view text);
    std::string PlayerName() const;
    // The room nickname: the preference "login", "Player" when unset.
    std::string LoginName() const;
    // The name for the next creation: newGameRoomName, made from the player's
    // name when empty. `generated` tells whether the game made it (a taken one
    // then gets a free variant) or the player typed it.
    std::string CreationName(bool& generated);
    RoomOptions CreationOptions(std::uint8_t maxPlayers, bool isPublic) const;
    void ResetCreationFields();

    bool primary_ = false;           // the world's instance (a second copy destroys itself)
    std::string generatedRoomName_;  // the last name made from the player's name
    int maintenanceToken_ = 0;
};

}  // namespace sk
