#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Quaternion.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Handle.h"
#include "platform/net/LobbyRoomList.h"
#include "platform/net/MessageCodec.h"
#include "platform/net/Messages.h"
#include "platform/net/Transport.h"
#include "platform/net/Value.h"
#include "platform/roomclient/Player.h"
#include "platform/roomclient/Room.h"
#include "platform/roomclient/RpcTable.h"

namespace sk {

class World;
class GameObject;
class NetworkView;
class RoomCallbacks;

enum class ClientState : std::uint8_t {
    Disconnected,
    Connecting,
    ConnectedToMaster,
    JoiningLobby,
    JoinedLobby,
    Joining,
    Joined,
    Leaving,
    Disconnecting,
};

const char* ClientStateName(ClientState state);

// A lobby by name. The filtered kind lists rooms by structured property
// matches (never query text); the service treats both alike.
enum class LobbyKind : std::uint8_t { Default, Filtered };

struct TypedLobby {
    std::string name;  // empty: the default lobby
    LobbyKind kind = LobbyKind::Default;
};

// The room-service client of one world (world.Service<RoomClient>()). It runs
// on the world's main thread: incoming messages are handled at the start of
// each frame (unless the message queue is held), state streams are written
// after LateUpdate at the serialization rate. Every failure is a false return
// or a callback plus a log line; nothing here throws.
class RoomClient {
public:
    explicit RoomClient(World& world);
    ~RoomClient();
    RoomClient(const RoomClient&) = delete;
    RoomClient& operator=(const RoomClient&) = delete;

    World& world() const { return world_; }
    // The client of the current world (World::Current()), made on first use;
    // nullptr outside any world.
    static RoomClient* Current();

    // ---- settings ----
    // Where Connect goes: a transport (in-process network or ENet) and the
    // service's address on it.
    void UseTransport(std::shared_ptr<Transport> transport, std::string address);
    // Offline: a local room, no traffic. Switching on while connected
    // disconnects first; on and off both end in ConnectedToMaster or
    // Disconnected with the usual callbacks.
    void SetOfflineMode(bool offline);
    bool OfflineMode() const { return offline_; }
    // Seconds the connection stays while the application is in the background.
    float KeepAliveInBackground = 60.0f;
    // Sends per second (the send interval is 1000 / rate ms). Messages are
    // handed to the transport as they are sent and flushed every frame, which
    // is at least as often; the rate caps the stream rate. At least 1.
    int sendRate() const { return sendRate_; }
    int sendIntervalMs() const { return 1000 / sendRate_; }
    // Lowers the stream rate with it when that would exceed the new rate.
    void SetSendRate(int rate);
    // State-stream records per second (1 to the send rate).
    int serializationRate() const { return serializationRate_; }
    void SetSerializationRate(int rate);
    // Scenes are never synchronised by the service; setting it only warns.
    bool AutomaticallySyncScene() const { return false; }
    void SetAutomaticallySyncScene(bool sync);
    // When false, incoming messages wait (in order) until it is true again.
    bool IsMessageQueueRunning = true;
    // The service always destroys a leaving player's networked objects (and
    // hands the objects it only owned back to the room); kept for game code
    // that sets it.
    bool AutoCleanUpPlayerObjects = true;
    // The application went to or came back from the background.
    void SetInBackground(bool background);

    // ---- connection ----
    // Starts connecting with the app version text and the cloud session token
    // (the token is never logged or kept after the handshake).
    bool Connect(std::string appVersion, std::string sessionToken);
    void Disconnect();
    ClientState state() const { return state_; }
    bool IsConnected() const;
    bool IsConnectedAndReady() const;
    DisconnectCause lastDisconnectCause() const { return lastCause_; }
    const std::string& appVersion() const { return appVersion_; }
    // Verified by the service; empty until connected.
    const std::string& UserId() const { return userId_; }

    // ---- lobby ----
    bool JoinLobby(TypedLobby lobby = {});
    bool LeaveLobby();
    bool InLobby() const { return state_ == ClientState::JoinedLobby; }
    // The whole current list (the service sends changes; they are applied here).
    const std::vector<RoomInfo>& RoomList() const { return roomList_.rooms(); }
    int CountOfRooms() const { return static_cast<int>(roomList_.rooms().size()); }
    // Players in the listed rooms (the lobby's view of the service).
    int CountOfPlayersInRooms() const;
    int CountOfPlayers() const;

    // ---- rooms ----
    // `nameIsGenerated`: the game made the name up (not the player), so a
    // taken one gets a free variant ("name 2") instead of failing.
    bool CreateRoom(std::string name, RoomOptions options, TypedLobby lobby = {},
                    bool nameIsGenerated = false);
    bool JoinRoom(std::string name, std::string password = {});
    // Fills the fullest matching room first; maxPlayers 0 matches any limit.
    bool JoinRandomRoom(ValueTable expected = {}, std::int32_t maxPlayers = 0);
    // Quick play: joins the fullest matching room, or creates this one when
    // none matches, decided in one step of the service (so a rush of players
    // fills rooms in turn). Ends in OnJoinedRoom (after OnCreatedRoom when it
    // created) or in OnCreateRoomFailed.
    bool JoinRandomOrCreateRoom(ValueTable expected, std::int32_t maxPlayers, std::string name,
                                RoomOptions options, TypedLobby lobby = {},
                                bool nameIsGenerated = false);
    bool LeaveRoom();
    bool InRoom() const { return state_ == ClientState::Joined && room_.has_value(); }
    const Room* CurrentRoom() const { return room_ ? &*room_ : nullptr; }
    // Sent to the service; the local copy changes when the service confirms.
    bool SetRoomProperties(ValueTable changes, ValueTable expected = {});
    bool SetRoomOpen(bool open);
    bool SetRoomVisible(bool visible);
    bool SetPlayerProperties(ValueTable changes);
    // The master may write another player's properties.
    bool SetPlayerProperties(std::int32_t actor, ValueTable changes);
    // Master only: the service closes that player's connection.
    bool CloseConnection(const Player& player);
    bool RaiseEvent(std::uint8_t code, Value payload, EventTarget target = EventTarget::Others,
                    std::vector<std::int32_t> actors = {});

    // ---- players ----
    const Player& LocalPlayer() const { return local_; }
    const std::string& NickName() const { return local_.nickName; }
    void SetNickName(std::string nickName);
    bool IsMasterClient() const;
    const Player* MasterClient() const;
    const Player* GetPlayer(std::int32_t actor) const;
    // Everyone in the room by actor number (the local player included).
    std::vector<Player> PlayerList() const;
    std::vector<Player> PlayerListOthers() const;

    // ---- clock ----
    // Service time in seconds; 0 until synchronised (offline: the world's
    // unscaled time).
    double ServerTime() const;
    // Last measured round trip, seconds.
    double RoundTripTime() const { return rtt_; }
    int GetPing() const { return static_cast<int>(rtt_ * 1000.0 + 0.5); }

    // ---- networked objects ----
    // Instantiates a registered template for everyone; this client owns it.
    // Returns nullptr (and logs) outside a room or for an unknown template.
    GameObject* Instantiate(const std::string& templateName, const Vector3& position,
                            const Quaternion& rotation, std::uint8_t group = 0,
                            ValueArray data = {});
    // Master only: an object of the room, controlled by whoever is master.
    GameObject* InstantiateSceneObject(const std::string& templateName, const Vector3& position,
                                       const Quaternion& rotation, std::uint8_t group = 0,
                                       ValueArray data = {});
    // Destroys a networked object for everyone (its controller only).
    bool Destroy(GameObject& object);
    bool Destroy(NetworkView& view);
    bool RequestOwnership(NetworkView& view);
    bool TransferOwnership(NetworkView& view, std::int32_t actor);
    NetworkView* FindView(std::int32_t viewId) const;

    // ---- used by NetworkView ----
    void RegisterView(NetworkView& view);
    void UnregisterView(NetworkView& view);
    void SendRpc(NetworkView& view, std::string_view method, RpcTarget target,
                 std::int32_t targetActor, ValueArray args);
    // The actor of this client in the room (0 outside).
    std::int32_t localActor() const { return InRoom() || offlineRoom_ ? local_.actorNumber : 0; }
    std::int32_t masterActor() const { return room_ ? room_->masterActor : 0; }
    RpcInfo MakeInfo(std::int32_t sender, double timestamp, std::int32_t viewId) const;

    // Loads a scene while incoming room messages are held (scenes are never
    // synchronised by the service; each client loads its own).
    bool LoadScene(std::string_view name);

    // Counters for tests and logs: malformed incoming messages dropped, and
    // outgoing ones refused for exceeding the service's limits.
    std::uint64_t droppedMessages() const { return dropped_; }
    std::uint64_t refusedMessages() const { return refused_; }

private:
    struct Incoming {
        Message message;
        std::uint32_t generation = 0;
    };

    void OnFrameStart();
    void OnAfterLateUpdate();
    void Pump();
    void ReadIncoming();
    bool HoldingMessages() const;
    void DispatchIncoming();
    void HandleMessage(Message& message);
    // Queues a message as if it came from the service (offline mode and local ends).
    void Push(Message message);
    void Send(const Message& message, Channel channel = Channel::Reliable);
    void SendPing();
    void WriteStreams();
    bool CanStartRoomOperation(std::string_view what);

    void HandleConnected(ConnectedEvent& e);
    void HandleConnectFailed(ConnectFailedEvent& e);
    void HandleJoinedRoom(JoinedRoomEvent& e);
    void HandleOperationFailed(OperationFailedEvent& e);
    void HandleLeftRoom();
    void HandlePlayerJoined(PlayerJoinedEvent& e);
    void HandlePlayerLeft(PlayerLeftEvent& e);
    void HandleMasterChanged(MasterChangedEvent& e);
    void HandleRoomProperties(RoomPropertiesChangedEvent& e);
    void HandlePlayerProperties(PlayerPropertiesChangedEvent& e);
    void HandleInstantiated(InstantiatedEvent& e);
    void HandleDestroyed(DestroyedEvent& e);
    void HandleOwnershipRequested(OwnershipRequestedEvent& e);
    void HandleOwnershipChanged(OwnershipChangedEvent& e);
    void HandleRpc(RpcDeliveredEvent& e);
    void HandleState(StateDeliveredEvent& e);
    void HandleRoomListChanged(RoomListChangedEvent& e);
    void HandleDisconnected(DisconnectCause cause);

    // Leaves the room locally: instantiated objects destroyed, room cleared.
    void ClearRoom();
    void EnterOfflineRoom(const std::string& name, const RoomOptions& options);
    // Back to the state before a failed room operation.
    void ReturnToMaster();
    void FinishPendingDisconnect();
    void SyncLocal();
    void DestroyLocally(NetworkView& main);
    NetworkView* MainViewOf(NetworkView& view) const;
    static OwnershipMode OwnershipOf(GameObject& object);
    std::vector<NetworkView*> ViewsOf(std::int32_t mainViewId) const;
    GameObject* SpawnNetworked(const std::string& templateName, const Vector3& position,
                               const Quaternion& rotation, std::uint8_t group, ValueArray data,
                               std::int32_t owner, std::int32_t creator,
                               const std::vector<std::int32_t>* viewIds, double timestamp,
                               std::vector<std::int32_t>* assignedIds);
    std::int32_t NextViewId(std::int32_t actor, std::int32_t& counter) const;
    double LocalTime() const;

    template <class Fn>
    void ForEachCallback(Fn&& fn);

    World& world_;
    int frameHook_ = 0;
    int lateHook_ = 0;

    std::shared_ptr<Transport> transport_;
    std::string address_;
    std::shared_ptr<Connection> connection_;
    bool handshakeSent_ = false;
    std::string pendingToken_;  // held only until the handshake is sent
    std::string appVersion_;
    std::string userId_;
    ClientState state_ = ClientState::Disconnected;
    ClientState stateBeforeRoomOp_ = ClientState::ConnectedToMaster;
    DisconnectCause lastCause_ = DisconnectCause::None;
    bool disconnectRequested_ = false;
    bool offline_ = false;
    bool offlineRoom_ = false;
    bool background_ = false;
    double backgroundSince_ = 0;
    WireLimits limits_;

    std::deque<Incoming> incoming_;
    // Messages queued before a connect, disconnect or mode switch are stale.
    std::uint32_t generation_ = 0;
    bool closedQueued_ = false;
    std::uint64_t dropped_ = 0;
    std::uint64_t refused_ = 0;
    int sendRate_ = 30;
    int serializationRate_ = 10;

    Player local_;
    std::optional<Room> room_;
    LobbyRoomList roomList_;
    std::map<std::int32_t, Handle<NetworkView>> views_;
    std::int32_t nextPlayerViewN_ = 0;
    std::int32_t nextSceneViewN_ = 0;

    // Clock: service time = local time + offset.
    bool clockSynced_ = false;
    double clockOffset_ = 0;
    double rtt_ = 0;
    mutable double lastServerTime_ = 0;
    double lastPing_ = -1e9;
    double lastStreamWrite_ = -1e9;
};

}  // namespace sk
