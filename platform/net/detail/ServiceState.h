#pragma once

// The room service's state and the handlers of its messages, shared by the
// files that implement RoomService (one per concern: connections, lobby,
// rooms, networked objects).

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/Log.h"
#include "platform/net/MessageCodec.h"
#include "platform/net/RoomService.h"
#include "platform/net/detail/CallBuffer.h"

namespace sk {

namespace roomservice {

using Bytes = std::vector<std::uint8_t>;

constexpr int kViewsPerActor = 1000;
constexpr std::size_t kMaxLobbyKeys = 32;
// Encoded list changes a listing keeps for its current version, by base.
constexpr std::size_t kMaxCachedChanges = 16;
// Messages handled per client and Update at most; the rest waits for the next
// Update, so one flooding client cannot starve the others.
constexpr int kMaxMessagesPerUpdate = 2000;

inline std::string Trim(std::string_view s) {
    auto begin = s.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos) {
        return {};
    }
    auto end = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(begin, end - begin + 1));
}

inline bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool Finite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

inline std::size_t EncodedSize(const ValueTable& table) {
    return MessageCodec::EncodeValue(Value(table)).size();
}

struct Player {
    std::int32_t actor = 0;
    std::uint64_t client = 0;
    std::string userId;
    std::string nickname;
    ValueTable properties;
};

struct NetObject {
    InstantiatedEvent event;  // as sent; owner refreshed on replay
    std::uint64_t order = 0;
    std::size_t bytes = 0;  // encoded size, counted against the room's cap
};

struct ViewRecord {
    std::int32_t mainView = 0;  // main view of its object, or itself for a scene-placed view
    bool instantiated = false;
    std::int32_t owner = 0;
    // Declared with the instantiation; a view placed in the scene has none and
    // its requests go to its controller, whose client answers by its table.
    std::optional<OwnershipMode> ownership;
};

// A room as the lobby lists show it; made again only after it changes, and
// shared by every list that shows it.
struct RoomListing {
    RoomInfo info;
    Bytes encoded;          // as a list of one room
    std::size_t bytes = 0;  // its share of an encoded list
};

struct Room {
    std::string name;
    std::string lobby;
    std::string appVersion;
    std::int32_t maxPlayers = 0;
    bool isOpen = true;
    bool isVisible = true;
    ValueTable properties;
    std::vector<std::string> lobbyKeys;
    std::vector<Player> players;  // in joining order: the first is the longest present
    std::int32_t master = 0;
    std::int32_t nextActor = 1;
    std::map<std::int32_t, NetObject> objects;  // by main view id
    std::map<std::int32_t, ViewRecord> views;
    std::set<std::int32_t> destroyedSceneViews;
    detail::CallBuffer buffered;
    std::size_t objectBytes = 0;
    std::uint64_t nextOrder = 1;
    std::uint64_t createdOrder = 0;
    bool operatorRoom = false;    // kept when empty
    double wrongGuesses = 1e300;  // wrong passwords it may still take (refilled)
    double wrongGuessRefill = 0;
    std::uint64_t wrongSinceLog = 0;
    double lastWrongLog = -1e300;
    std::shared_ptr<const RoomListing> listed;
    bool listedStale = true;  // something it may show has changed since

    Player* Find(std::int32_t actor) {
        for (auto& p : players) {
            if (p.actor == actor) {
                return &p;
            }
        }
        return nullptr;
    }
};

struct Client {
    std::uint64_t id = 0;
    std::shared_ptr<Connection> connection;
    std::string address;
    double attachedAt = 0;
    bool connected = false;  // Connect accepted
    bool verifying = false;  // waiting for the token check
    bool dead = false;
    std::string userId;
    std::string nickname;
    std::string appVersion;
    ValueTable properties;  // kept between rooms
    std::optional<std::string> lobby;
    std::string room;  // empty when not in a room
    std::int32_t actor = 0;
    double tokens = 0;
    std::uint64_t rateLimitedSinceLog = 0;
    double lastRateLog = -1e300;
    double answerTokens = 0;
    double answerRefill = 0;
    double wrongGuesses = 1e300;  // wrong passwords it may still send (refilled)
    double wrongGuessRefill = 0;
    double lastRefill = 0;
    std::size_t malformed = 0;
    double lastListSent = -1e300;
    bool listPending = false;
    // Version of the room list it was last sent (0: none, so it gets the whole list).
    std::int64_t listVersion = 0;
    // Set when it goes, so that its token check (if still waiting) is dropped.
    std::shared_ptr<std::atomic<bool>> gone;
    // Reliable messages waiting for room in the transport, in sending order.
    std::deque<Bytes> backlog;
    std::size_t backlogBytes = 0;
};

// The room list of one (app version, lobby) as its clients were last sent
// it, kept so that a change goes to each of them as only the rooms that
// changed, encoded once for all who hold the same version.
struct LobbyListing {
    struct Entry {
        std::shared_ptr<const RoomListing> room;  // the same one while the room is unchanged
        std::int64_t changed = 0;                 // the version that added or last changed it
    };
    struct Gone {
        std::int64_t version = 0;  // the version that no longer lists it
        double at = 0;
    };
    std::vector<Entry> entries;  // in list order, oldest room first
    std::map<std::string, Gone> removed;
    std::int64_t version = 0;
    // Clients holding an older version get the whole list: what left the
    // list before it is no longer kept.
    std::int64_t oldestBase = 0;
    std::uint64_t builtFor = 0;  // the service's room generation it was built from
    std::size_t clients = 0;
    Bytes full;                                 // for `version`, built when first needed
    std::map<std::int64_t, Bytes> changesFrom;  // for `version`, by base version
};

// Answers of asynchronous token checks, filled from any thread.
struct Verifications {
    std::mutex mutex;
    std::vector<std::pair<std::uint64_t, UserVerifier::Result>> answers;
};

}  // namespace roomservice

struct RoomService::Impl {
    using Bytes = roomservice::Bytes;
    using Client = roomservice::Client;
    using Player = roomservice::Player;
    using Room = roomservice::Room;
    using ViewRecord = roomservice::ViewRecord;
    using NetObject = roomservice::NetObject;
    using Verifications = roomservice::Verifications;
    using LobbyListing = roomservice::LobbyListing;
    using ListingKey = std::pair<std::string, std::string>;  // (app version, lobby)

    RoomServiceConfig config;
    std::shared_ptr<Verifications> verifications = std::make_shared<Verifications>();
    std::shared_ptr<UserVerifier> verifier;
    Log* log = nullptr;
    double now = 0;
    std::map<std::uint64_t, Client> clients;
    std::unordered_map<std::string, std::size_t> perAddress;
    std::map<std::string, Room> rooms;
    std::uint64_t nextClient = 1;
    std::uint64_t nextRoomOrder = 1;
    std::uint64_t nextAutoName = 1;
    bool lobbyDirty = false;
    double lastLobbySend = -1e300;
    bool listsPending = false;  // some client waits for its interval to get a list
    // Counts changes to anything a room list shows; a listing built from an
    // older one is rebuilt when next needed.
    std::uint64_t roomGeneration = 1;
    // The lists of the lobbies that have clients.
    std::map<ListingKey, LobbyListing> listings;
    std::int64_t nextListVersion = 1;
    RoomServiceStats stats;
    Bytes scratch;
    double logTokens = 0;
    double logRefill = 0;
    std::uint64_t logSuppressed = 0;

    // ------------------------------------------------------------ plumbing and connections
    // (RoomService.cpp)

    // A token bucket: `tokens` grows by `rate` a second since `last`, up to `burst`.
    void Refill(double& tokens, double& last, double rate, double burst) const {
        tokens = std::min(burst, tokens + (now - last) * rate);
        last = now;
    }
    // Lines about single clients, within the log's rate limit.
    bool MayLog();
    void Info(const std::string& text);
    void Warn(const std::string& text);
    void SendBytes(Client& c, const Bytes& bytes, Channel channel = Channel::Reliable);
    void Send(Client& c, const Message& m);
    // The service's stamps make a delivery a little larger than its request;
    // one that would exceed what clients accept is refused instead.
    bool Deliverable(const Bytes& bytes) const;
    void Fail(Client& c, MessageKind request, FailureCode code, std::string message);
    Client* ClientOf(Room& room, std::int32_t actor);
    // Sends to every player of the room except `except` (0: nobody excepted).
    void Broadcast(Room& room, const Message& m, std::int32_t except = 0);
    void BroadcastBytes(Room& room, const Bytes& bytes, std::int32_t except, Channel ch);
    Room* RoomOf(Client& c);
    ValueTable VisibleProperties(const Room& room) const;
    bool HasPassword(const Room& room) const;
    bool IsBanned(const Room& room, const std::string& userId) const;
    bool IsReadOnly(const std::string& key) const;
    bool IsMasterOnly(const std::string& key) const;
    std::int32_t ClampLimit(std::int32_t maxPlayers) const;
    void Drop(Client& c, DisconnectCause cause);
    // At most maxNicknameBytes, cut before a UTF-8 continuation byte.
    std::string CutNickname(const std::string& name) const;
    void Handle(Client& c, ConnectRequest& m);
    void CompleteVerifications();
    void FinishConnect(Client& c, UserVerifier::Result result);
    void Handle(Client& c, PingRequest& m);
    void Handle(Client& c, CloseConnectionRequest& m);
    void Handle(Client& c, DisconnectRequest&);
    bool TakeToken(Client& c);
    void RateLimited(Client& c, const Message& m);
    // Sends what waits in the backlog as far as the transport's window allows.
    void DrainBacklog(Client& c);
    void CountMalformed(Client& c, const std::string& why);
    void HandlePacket(Client& c, const Packet& packet);

    // ------------------------------------------------------------ lobby (detail/ServiceLobby.cpp)

    RoomInfo ListingOf(const Room& room) const;
    // Moves a client into a lobby (or out of any), keeping the listings of
    // the lobbies with clients; it is sent the whole list next.
    void SetLobby(Client& c, std::optional<std::string> lobby);
    // Brings the listings built before the last change up to date (`only`:
    // that one alone), in one pass over the rooms however many there are.
    void RefreshListings(LobbyListing* only = nullptr);
    void Rebuild(LobbyListing& listing, std::vector<Room*>& members);
    const std::shared_ptr<const roomservice::RoomListing>& ListedOf(Room& room);
    LobbyListing& ListingFor(const Client& c);
    const Bytes& FullListBytes(LobbyListing& listing);
    // The change from `base` to the listing's version; empty when it cannot
    // be sent as one (more removed rooms than a message may list).
    const Bytes& ListChangeBytes(LobbyListing& listing, std::int64_t base);
    // Sends the lists due: to every lobby client after a change (at most once
    // per interval), and to those whose own interval has passed since asking.
    void SendLobbyLists();
    // Something a room list shows has changed (in `room`, or a room went away).
    void MarkLobbyDirty(Room* room);
    void SendListTo(Client& c);
    void Handle(Client& c, JoinLobbyRequest& m);
    void Handle(Client& c, LeaveLobbyRequest&);

    // ------------------------------------------------------------ rooms (detail/ServiceRooms.cpp)

    JoinedRoomEvent JoinedEvent(const Room& room, std::int32_t actor, bool created) const;
    bool EnterRoom(Client& c, Room& room, bool created, MessageKind request);
    // Late joiner: live objects in creation order, then the state of scene
    // views, then the buffered calls in sending order.
    void ReplayTo(Client& c, Room& room);
    void LeaveRoom(Client& c, bool notifyLeaver);
    std::optional<std::string> CheckRoomKeys(const ValueTable& changes, bool isMaster,
                                             FailureCode& code) const;
    void Handle(Client& c, CreateRoomRequest& m);
    // Why `c` may not enter `room`, or nullopt.
    // The actor number of the next player of `room`; 0 when none is free.
    std::int32_t NextActor(Room& room) const;
    // `name` with the lowest free number appended; empty when none is free.
    std::string FreeVariantOf(const std::string& name) const;
    std::optional<std::pair<FailureCode, std::string>> CanEnter(const Client& c,
                                                                const Room& room) const;
    void Handle(Client& c, JoinRoomRequest& m);
    void Handle(Client& c, JoinRandomRoomRequest& m);
    void Handle(Client& c, LeaveRoomRequest&);
    // Applies `changes` to `table` when `expected` holds; the failure otherwise.
    std::optional<std::pair<FailureCode, std::string>> ApplyChanges(ValueTable& table,
                                                                    const ValueTable& changes,
                                                                    const ValueTable& expected,
                                                                    std::size_t cap);
    void Handle(Client& c, SetRoomPropertiesRequest& m);
    void Handle(Client& c, SetRoomStateRequest& m);
    void Handle(Client& c, SetPlayerPropertiesRequest& m);
    void Handle(Client& c, SetNicknameRequest& m);

    // ------------------------------------------------------------ networked objects, calls,
    // streams and events (detail/ServiceObjects.cpp)

    void RemoveObject(Room& room, std::int32_t mainView);
    void Handle(Client& c, InstantiateRequest& m);
    // The current owner of a view (0 for scene views and unknown ones).
    std::int32_t OwnerOf(Room& room, std::int32_t viewId);
    // Whether `actor` controls the view: its owner, or the master when the
    // view belongs to the scene or to nobody present.
    bool Controls(Room& room, std::int32_t viewId, std::int32_t actor);
    void Handle(Client& c, DestroyRequest& m);
    // Record of a view for ownership changes; scene-placed views get one on first use.
    ViewRecord* ViewFor(Room& room, std::int32_t viewId);
    void SetOwner(Room& room, std::int32_t viewId, ViewRecord& view, std::int32_t newOwner);
    void Handle(Client& c, RequestOwnershipRequest& m);
    void Handle(Client& c, TransferOwnershipRequest& m);
    void Handle(Client& c, RpcRequest& m);
    void Handle(Client& c, StateUpdateRequest& m);
    void Handle(Client& c, RaiseEventRequest& m);

    template <class T>
    void Handle(Client&, T&) {
        // Service-side kinds are refused before dispatch.
    }
};

}  // namespace sk
