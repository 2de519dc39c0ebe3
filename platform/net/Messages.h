#pragma once

// Every message of the room service, in one place. Requests go from a client to
// the service, events from the service to clients. Fields that identify the
// sender (actor numbers, service time) are always stamped by the service; a
// client never fills them in.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/base/Quaternion.h"
#include "platform/base/Vector3.h"
#include "platform/net/Value.h"

namespace sk {

// Wire numbers of the message kinds; part of the wire format, never reuse one.
enum class MessageKind : std::uint8_t {
    // client -> service
    Connect = 1,
    Ping = 2,
    JoinLobby = 3,
    LeaveLobby = 4,
    CreateRoom = 5,
    JoinRoom = 6,
    JoinRandomRoom = 7,
    LeaveRoom = 8,
    SetRoomProperties = 9,
    SetRoomState = 10,
    SetPlayerProperties = 11,
    SetNickname = 12,
    Instantiate = 13,
    Destroy = 14,
    RequestOwnership = 15,
    TransferOwnership = 16,
    Rpc = 17,
    StateUpdate = 18,
    RaiseEvent = 19,
    CloseConnection = 20,
    Disconnect = 21,

    // service -> client
    Connected = 64,
    ConnectFailed = 65,
    Pong = 66,
    LobbyJoined = 67,
    RoomList = 68,
    JoinedRoom = 69,
    OperationFailed = 70,
    LeftRoom = 71,
    PlayerJoined = 72,
    PlayerLeft = 73,
    MasterChanged = 74,
    RoomPropertiesChanged = 75,
    RoomStateChanged = 76,
    PlayerPropertiesChanged = 77,
    NicknameChanged = 78,
    Instantiated = 79,
    Destroyed = 80,
    OwnershipRequested = 81,
    OwnershipChanged = 82,
    RpcDelivered = 83,
    StateDelivered = 84,
    EventDelivered = 85,
    Disconnected = 86,
    RoomListChanged = 87,
};

const char* MessageKindName(MessageKind value);
// True for the kinds a client may send to the service.
bool IsRequestKind(MessageKind kind);

// Remote-call target groups. All and AllBuffered run on the sender inside the
// send (the client does that), so the service delivers them to the others only.
enum class RpcTarget : std::uint8_t {
    All = 0,
    Others = 1,
    MasterClient = 2,
    Player = 3,  // the actor in targetActor
    AllBuffered = 4,
    OthersBuffered = 5,
};

// How a networked object's ownership may change, declared by its class (its
// remote-call table) and sent with its instantiation; the service enforces it.
enum class OwnershipMode : std::uint8_t {
    Fixed = 0,     // never changes hands (requests and transfers are refused)
    Takeover = 1,  // a request moves it at once, without asking the owner
    Request = 2,   // the owner is asked and may transfer it
};

// Raised-event receivers.
enum class EventTarget : std::uint8_t {
    Others = 0,
    All = 1,  // including the sender (echoed back by the service)
    MasterClient = 2,
    Actors = 3,  // the actors listed in targetActors
};

// Failure causes of operations (join, create, property change, ...).
enum class FailureCode : std::uint8_t {
    None = 0,
    InvalidRequest = 1,
    NotConnected = 2,
    NotInLobbyOrRoom = 3,
    AlreadyInRoom = 4,
    RoomNameTaken = 5,
    RoomNotFound = 6,
    RoomFull = 7,
    RoomClosed = 8,
    WrongPassword = 9,
    Banned = 10,
    NoMatchFound = 11,
    TooManyRooms = 12,
    ReadOnlyKey = 13,
    ExpectedValueMismatch = 14,
    NotAllowed = 15,  // e.g. close connection by a non-master, destroy by a non-owner
    UnknownView = 16,
    ViewIdInUse = 17,
    UnknownActor = 18,
    RateLimited = 19,      // dropped: the sender is over its message rate
    TooManyAttempts = 20,  // too many wrong passwords for now; try later
};

const char* FailureCodeName(FailureCode value);

// Why a client's connection ended (sent in Disconnected / ConnectFailed, and
// reported by the client library).
enum class DisconnectCause : std::uint8_t {
    None = 0,
    ClientRequest = 1,
    ClosedByMaster = 2,  // the master client closed this player's connection
    InvalidToken = 3,
    TooManyConnections = 4,  // per-address limit
    ServerFull = 5,
    ProtocolError = 6,  // too many malformed messages
    RateLimited = 7,
    Timeout = 8,
    ServerShutdown = 9,
    TransportError = 10,
    Flooding = 11,     // kept sending faster than the service reads
    TooSlow = 12,      // did not take what the service sent it
    ServiceBusy = 13,  // the session check is overloaded: try again
};

const char* DisconnectCauseName(DisconnectCause value);

// ---------------------------------------------------------------- shared parts

// A room as listed in the lobby: only lobby-listed properties, never "pass".
struct RoomInfo {
    std::string name;
    std::int32_t playerCount = 0;
    std::int32_t maxPlayers = 0;  // 0: no limit
    bool isOpen = true;
    ValueTable properties;
    bool hasPassword = false;  // the password itself never leaves the service
};

struct PlayerInfo {
    std::int32_t actor = 0;
    std::string userId;  // verified by the service from the session token
    std::string nickname;
    ValueTable properties;
};

// Room options given at creation.
struct RoomOptions {
    std::int32_t maxPlayers = 0;  // 0: the service's cap
    bool isOpen = true;
    bool isVisible = true;
    ValueTable properties;
    std::vector<std::string> lobbyKeys;  // property keys shown in the room list
};

// ---------------------------------------------------------------- requests

struct ConnectRequest {
    std::string appVersion;  // e.g. "v1"; rooms are shared only between equal versions
    std::string token;       // cloud session token; never logged
    std::string nickname;
};

struct PingRequest {
    double clientTime = 0;  // echoed back in Pong
};

struct JoinLobbyRequest {
    std::string lobby;  // empty: the default lobby
};

struct LeaveLobbyRequest {};

struct CreateRoomRequest {
    std::string name;  // empty: the service makes a unique one
    std::string lobby;
    RoomOptions options;
    // The name was made by the game, not typed by the player: when it is
    // taken, the room gets a free variant ("name 2", "name 3", ...) instead of
    // failing with RoomNameTaken.
    bool nameIsGenerated = false;
};

struct JoinRoomRequest {
    std::string name;
    std::string password;  // compared with the room's "pass"; never stored
};

// Only open, visible rooms without a password are candidates; the fullest
// match is joined (the oldest among equals).
struct JoinRandomRoomRequest {
    // Every key must hold a loosely equal value (a null one: the key is absent).
    // "pass" is ignored here, as rooms with a password never match.
    ValueTable expected;
    std::int32_t maxPlayers = 0;  // 0: any; else only rooms with exactly this limit
    // Quick play: when no room matches, this room is created and joined in the
    // same step of the service, so clients that arrive together fill rooms in
    // turn instead of each making its own. Its failures are those of CreateRoom.
    std::optional<CreateRoomRequest> orCreate;
};

struct LeaveRoomRequest {};

struct SetRoomPropertiesRequest {
    ValueTable changes;   // a null value removes the key
    ValueTable expected;  // applied only if every key currently has this value (null: absent)
};

struct SetRoomStateRequest {
    std::optional<bool> isOpen;
    std::optional<bool> isVisible;
    std::optional<std::int32_t> maxPlayers;
};

struct SetPlayerPropertiesRequest {
    std::int32_t actor = 0;  // 0: the sender; others only by the master
    ValueTable changes;
    ValueTable expected;
};

struct SetNicknameRequest {
    std::string nickname;
};

struct InstantiateRequest {
    std::string templateName;
    Vector3 position;
    Quaternion rotation;
    std::uint8_t group = 0;
    // View ids chosen by the client: actor x 1000 + n, or n (actor 0) for a
    // scene object created by the master. The first is the object's main view.
    std::vector<std::int32_t> viewIds;
    ValueArray data;
    bool sceneObject = false;
    OwnershipMode ownership = OwnershipMode::Fixed;
};

struct DestroyRequest {
    std::int32_t viewId = 0;  // the main view id of the object
};

// Granted, passed to the owner or refused by the object's declared mode; a
// view placed in the scene (never instantiated) is always passed to its
// controller, whose client answers by its own table.
struct RequestOwnershipRequest {
    std::int32_t viewId = 0;
};

struct TransferOwnershipRequest {
    std::int32_t viewId = 0;
    std::int32_t newOwner = 0;  // 0: back to the scene (master controls it)
};

struct RpcRequest {
    std::int32_t viewId = 0;
    std::string method;
    ValueArray args;
    RpcTarget target = RpcTarget::All;
    std::int32_t targetActor = 0;  // for RpcTarget::Player
    // Buffered targets only: replaces the buffered call of the same view and
    // method (the sender's own, or anyone's when the sender controls the view).
    bool latestOnly = false;
};

struct ViewState {
    std::int32_t viewId = 0;
    ValueArray values;  // the owner's serialised records, read back in order
};

// One send tick's stream records of the sender's views (unreliable, sequenced).
struct StateUpdateRequest {
    std::vector<ViewState> views;
};

struct RaiseEventRequest {
    std::uint8_t code = 0;
    Value payload;
    EventTarget target = EventTarget::Others;
    std::vector<std::int32_t> targetActors;
};

struct CloseConnectionRequest {
    std::int32_t actor = 0;
};

struct DisconnectRequest {};

// ---------------------------------------------------------------- events

struct ConnectedEvent {
    std::string userId;
    double serviceTime = 0;
};

struct ConnectFailedEvent {
    DisconnectCause cause = DisconnectCause::None;
    std::string message;
};

struct PongEvent {
    double clientTime = 0;
    double serviceTime = 0;
};

struct LobbyJoinedEvent {
    std::string lobby;
};

// The whole visible room list of the client's lobby, oldest room first: sent
// on joining the lobby, and instead of a change that would be larger.
// `version` names this state of the list; changes are sent against it.
struct RoomListEvent {
    std::vector<RoomInfo> rooms;
    std::int64_t version = 0;
};

// A listed room that was added or changed, at its place in the new list.
struct RoomListEntry {
    std::int32_t index = 0;
    RoomInfo room;
};

// What changed in the lobby's room list since the list of `baseVersion`
// (the last one the client was sent): rooms no longer listed, and rooms
// added or changed at their places in the new list (ascending). Changes
// within a lobby interval reach a client as one.
struct RoomListChangedEvent {
    std::int64_t baseVersion = 0;
    std::int64_t version = 0;
    std::vector<std::string> removed;
    std::vector<RoomListEntry> changed;
};

// Sent to the joining client; followed by the replay of live instantiations
// (Instantiated, in creation order) and then of buffered calls (RpcDelivered,
// in sending order).
struct JoinedRoomEvent {
    std::string name;
    bool created = false;  // the client created this room
    std::int32_t maxPlayers = 0;
    bool isOpen = true;
    bool isVisible = true;
    ValueTable properties;  // "pass" stripped
    std::vector<std::string> lobbyKeys;
    std::int32_t localActor = 0;
    std::int32_t masterActor = 0;
    std::vector<PlayerInfo> players;  // everyone in the room, the local player included
    double serviceTime = 0;
};

struct OperationFailedEvent {
    MessageKind request = MessageKind::Connect;  // the request that failed
    FailureCode code = FailureCode::None;
    std::string message;
};

struct LeftRoomEvent {};

struct PlayerJoinedEvent {
    PlayerInfo player;
};

struct PlayerLeftEvent {
    std::int32_t actor = 0;
};

struct MasterChangedEvent {
    std::int32_t newMaster = 0;
    std::int32_t previousMaster = 0;
};

// Accepted property changes reach every player of the room, the sender too.
struct RoomPropertiesChangedEvent {
    ValueTable changes;  // only the changed keys; null = removed; never "pass"
    std::int32_t sender = 0;
};

struct RoomStateChangedEvent {
    bool isOpen = true;
    bool isVisible = true;
    std::int32_t maxPlayers = 0;
};

struct PlayerPropertiesChangedEvent {
    std::int32_t actor = 0;
    ValueTable changes;
    std::int32_t sender = 0;
};

struct NicknameChangedEvent {
    std::int32_t actor = 0;
    std::string nickname;
};

// Instantiations, destructions and nickname changes reach the others only
// (the sender has already done them); ownership changes reach everyone.
struct InstantiatedEvent {
    std::string templateName;
    Vector3 position;
    Quaternion rotation;
    std::uint8_t group = 0;
    std::vector<std::int32_t> viewIds;
    ValueArray data;
    std::int32_t creator = 0;  // the sender of the instantiation (stamped)
    std::int32_t owner = 0;    // current owner (0: scene object)
    double serviceTime = 0;    // when it was instantiated
};

struct DestroyedEvent {
    std::int32_t viewId = 0;  // main view id
    std::int32_t sender = 0;  // 0: the service (its owner left)
};

struct OwnershipRequestedEvent {
    std::int32_t viewId = 0;
    std::int32_t requester = 0;
};

struct OwnershipChangedEvent {
    std::int32_t viewId = 0;
    std::int32_t newOwner = 0;
    std::int32_t previousOwner = 0;
};

struct RpcDeliveredEvent {
    std::int32_t viewId = 0;
    std::string method;
    ValueArray args;
    std::int32_t sender = 0;  // stamped by the service
    double serviceTime = 0;   // when the service received the call
};

struct StateDeliveredEvent {
    std::int32_t sender = 0;
    double serviceTime = 0;
    std::vector<ViewState> views;
};

struct EventDeliveredEvent {
    std::uint8_t code = 0;
    Value payload;
    std::int32_t sender = 0;
    double serviceTime = 0;
};

struct DisconnectedEvent {
    DisconnectCause cause = DisconnectCause::None;
};

// One message of either direction. The variant index order follows no wire
// number; use KindOf().
using Message =
    std::variant<ConnectRequest, PingRequest, JoinLobbyRequest, LeaveLobbyRequest,
                 CreateRoomRequest, JoinRoomRequest, JoinRandomRoomRequest, LeaveRoomRequest,
                 SetRoomPropertiesRequest, SetRoomStateRequest, SetPlayerPropertiesRequest,
                 SetNicknameRequest, InstantiateRequest, DestroyRequest, RequestOwnershipRequest,
                 TransferOwnershipRequest, RpcRequest, StateUpdateRequest, RaiseEventRequest,
                 CloseConnectionRequest, DisconnectRequest, ConnectedEvent, ConnectFailedEvent,
                 PongEvent, LobbyJoinedEvent, RoomListEvent, JoinedRoomEvent, OperationFailedEvent,
                 LeftRoomEvent, PlayerJoinedEvent, PlayerLeftEvent, MasterChangedEvent,
                 RoomPropertiesChangedEvent, RoomStateChangedEvent, PlayerPropertiesChangedEvent,
                 NicknameChangedEvent, InstantiatedEvent, DestroyedEvent, OwnershipRequestedEvent,
                 OwnershipChangedEvent, RpcDeliveredEvent, StateDeliveredEvent, EventDeliveredEvent,
                 DisconnectedEvent, RoomListChangedEvent>;

MessageKind KindOf(const Message& message);

}  // namespace sk
