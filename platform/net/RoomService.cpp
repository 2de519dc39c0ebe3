#include "platform/net/RoomService.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <set>
#include <unordered_map>

#include "platform/base/Log.h"
#include "platform/net/detail/CallBuffer.h"

namespace sk {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kViewsPerActor = 1000;
constexpr std::size_t kMaxLobbyKeys = 32;
// Messages handled per client and Update at most; the rest waits for the next
// Update, so one flooding client cannot starve the others.
constexpr int kMaxMessagesPerUpdate = 2000;

std::string Trim(std::string_view s) {
    auto begin = s.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos) {
        return {};
    }
    auto end = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(begin, end - begin + 1));
}

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

std::size_t EncodedSize(const ValueTable& table) {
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
    bool operatorRoom = false;  // kept when empty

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
    double lastRefill = 0;
    std::size_t malformed = 0;
    double lastListSent = -1e300;
};

}  // namespace

namespace {

// Answers of asynchronous token checks, filled from any thread.
struct Verifications {
    std::mutex mutex;
    std::vector<std::pair<std::uint64_t, std::optional<std::string>>> answers;
};

}  // namespace

struct RoomService::Impl {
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
    RoomServiceStats stats;
    Bytes scratch;

    // ------------------------------------------------------------ plumbing

    void Info(const std::string& text) {
        if (log) {
            log->Info(text);
        }
    }
    void Warn(const std::string& text) {
        if (log) {
            log->Warning(text);
        }
    }

    void SendBytes(Client& c, const Bytes& bytes, Channel channel = Channel::Reliable) {
        if (c.dead || !c.connection) {
            return;
        }
        ++stats.messagesOut;
        stats.bytesOut += bytes.size();
        c.connection->Send(channel, bytes);
    }
    void Send(Client& c, const Message& m) {
        Channel ch =
            std::holds_alternative<StateDeliveredEvent>(m) ? Channel::Sequenced : Channel::Reliable;
        SendBytes(c, MessageCodec::Encode(m), ch);
    }
    // The service's stamps make a delivery a little larger than its request;
    // one that would exceed what clients accept is refused instead.
    bool Deliverable(const Bytes& bytes) const {
        return bytes.size() <= config.limits.maxMessageBytes;
    }
    void Fail(Client& c, MessageKind request, FailureCode code, std::string message) {
        Send(c, OperationFailedEvent{request, code, std::move(message)});
    }
    Client* ClientOf(Room& room, std::int32_t actor) {
        Player* p = room.Find(actor);
        if (!p) {
            return nullptr;
        }
        auto it = clients.find(p->client);
        return it == clients.end() ? nullptr : &it->second;
    }
    // Sends to every player of the room except `except` (0: nobody excepted).
    void Broadcast(Room& room, const Message& m, std::int32_t except = 0) {
        Channel ch =
            std::holds_alternative<StateDeliveredEvent>(m) ? Channel::Sequenced : Channel::Reliable;
        Bytes bytes = MessageCodec::Encode(m);
        BroadcastBytes(room, bytes, except, ch);
    }
    void BroadcastBytes(Room& room, const Bytes& bytes, std::int32_t except, Channel ch) {
        for (auto& p : room.players) {
            if (p.actor == except) {
                continue;
            }
            if (Client* c = ClientOf(room, p.actor)) {
                SendBytes(*c, bytes, ch);
            }
        }
    }
    Room* RoomOf(Client& c) {
        if (c.room.empty()) {
            return nullptr;
        }
        auto it = rooms.find(c.room);
        return it == rooms.end() ? nullptr : &it->second;
    }

    ValueTable VisibleProperties(const Room& room) const {
        ValueTable out = room.properties;
        out.erase(config.passwordKey);
        return out;
    }
    bool HasPassword(const Room& room) const {
        auto it = room.properties.find(config.passwordKey);
        if (it == room.properties.end() || it->second.IsNull()) {
            return false;
        }
        const std::string* s = it->second.AsString();
        // A password of any other type is still a password: never match it at random.
        return !s || !Trim(*s).empty();
    }
    bool IsBanned(const Room& room, const std::string& userId) const {
        if (userId.empty()) {
            return false;
        }
        auto it = room.properties.find(config.bannedUsersKey);
        if (it == room.properties.end()) {
            return false;
        }
        const ValueArray* list = it->second.AsArray();
        if (!list) {
            return false;
        }
        for (const auto& v : *list) {
            if (const std::string* s = v.AsString(); s && *s == userId) {
                return true;
            }
        }
        return false;
    }
    bool IsReadOnly(const std::string& key) const {
        return std::find(config.readOnlyRoomKeys.begin(), config.readOnlyRoomKeys.end(), key) !=
               config.readOnlyRoomKeys.end();
    }
    bool IsMasterOnly(const std::string& key) const {
        return std::find(config.masterOnlyRoomKeys.begin(), config.masterOnlyRoomKeys.end(), key) !=
               config.masterOnlyRoomKeys.end();
    }
    std::int32_t ClampLimit(std::int32_t maxPlayers) const {
        if (maxPlayers <= 0 || maxPlayers > config.maxPlayersPerRoom) {
            return config.maxPlayersPerRoom;
        }
        return maxPlayers;
    }

    // ------------------------------------------------------------ lobby

    RoomInfo ListingOf(const Room& room) const {
        RoomInfo info;
        info.name = room.name;
        info.playerCount = static_cast<std::int32_t>(room.players.size());
        info.maxPlayers = room.maxPlayers;
        info.isOpen = room.isOpen;
        info.hasPassword = HasPassword(room);
        for (const auto& key : room.lobbyKeys) {
            if (key == config.passwordKey) {
                continue;
            }
            auto it = room.properties.find(key);
            if (it != room.properties.end()) {
                info.properties.emplace(key, it->second);
            }
        }
        return info;
    }
    RoomListEvent ListFor(const Client& c) const {
        std::vector<const Room*> list;
        for (const auto& [name, room] : rooms) {
            if (!room.isVisible || room.appVersion != c.appVersion) {
                continue;
            }
            // The default lobby lists every room; a named one only its own.
            if (c.lobby && !c.lobby->empty() && room.lobby != *c.lobby) {
                continue;
            }
            list.push_back(&room);
        }
        std::sort(list.begin(), list.end(),
                  [](const Room* a, const Room* b) { return a->createdOrder < b->createdOrder; });
        // The whole list must fit in one message the client accepts; the oldest rooms win.
        RoomListEvent ev;
        std::size_t size = 8;
        for (const Room* r : list) {
            RoomInfo info = ListingOf(*r);
            std::size_t bytes = MessageCodec::Encode(RoomListEvent{{info}}).size();
            if (size + bytes > config.limits.maxMessageBytes ||
                ev.rooms.size() >= config.limits.maxArrayCount) {
                break;
            }
            size += bytes;
            ev.rooms.push_back(std::move(info));
        }
        return ev;
    }
    void SendLobbyLists() {
        for (auto& [id, c] : clients) {
            if (c.connected && !c.dead && c.lobby && c.room.empty()) {
                Send(c, ListFor(c));
                c.lastListSent = now;
            }
        }
        lobbyDirty = false;
        lastLobbySend = now;
    }

    // ------------------------------------------------------------ rooms

    JoinedRoomEvent JoinedEvent(const Room& room, std::int32_t actor, bool created) const {
        JoinedRoomEvent ev;
        ev.name = room.name;
        ev.created = created;
        ev.maxPlayers = room.maxPlayers;
        ev.isOpen = room.isOpen;
        ev.isVisible = room.isVisible;
        ev.properties = VisibleProperties(room);
        ev.lobbyKeys = room.lobbyKeys;
        ev.localActor = actor;
        ev.masterActor = room.master;
        for (const auto& p : room.players) {
            ev.players.push_back(PlayerInfo{p.actor, p.userId, p.nickname, p.properties});
        }
        ev.serviceTime = now;
        return ev;
    }

    bool EnterRoom(Client& c, Room& room, bool created, MessageKind request) {
        Player p;
        p.actor = room.nextActor++;
        p.client = c.id;
        p.userId = c.userId;
        p.nickname = c.nickname;
        p.properties = c.properties;
        room.players.push_back(p);
        bool wasMaster = room.master == 0;
        if (wasMaster) {
            room.master = p.actor;
        }
        JoinedRoomEvent joined = JoinedEvent(room, p.actor, created);
        if (MessageCodec::Encode(joined).size() > config.limits.maxMessageBytes) {
            room.players.pop_back();
            if (wasMaster) {
                room.master = 0;
            }
            Warn("Room '" + room.name + "' too large to join");
            Fail(c, request, FailureCode::RoomFull, "room too large to join");
            return false;
        }
        c.room = room.name;
        c.actor = p.actor;
        c.lobby.reset();
        lobbyDirty = true;
        Info("Actor " + std::to_string(p.actor) + " joined room '" + room.name + "'");

        Send(c, joined);
        Broadcast(room, PlayerJoinedEvent{PlayerInfo{p.actor, p.userId, p.nickname, p.properties}},
                  p.actor);
        ReplayTo(c, room);
        return true;
    }

    // Late joiner: live objects in creation order, then the state of scene
    // views, then the buffered calls in sending order.
    void ReplayTo(Client& c, Room& room) {
        std::vector<const NetObject*> objects;
        for (const auto& [id, obj] : room.objects) {
            objects.push_back(&obj);
        }
        std::sort(objects.begin(), objects.end(),
                  [](const NetObject* a, const NetObject* b) { return a->order < b->order; });
        for (const NetObject* obj : objects) {
            InstantiatedEvent ev = obj->event;
            auto v = room.views.find(ev.viewIds.front());
            if (v != room.views.end()) {
                ev.owner = v->second.owner;
            }
            Send(c, ev);
        }
        for (const auto& [id, view] : room.views) {
            if (!view.instantiated && view.owner != 0) {
                Send(c, OwnershipChangedEvent{id, view.owner, 0});
            }
        }
        for (std::int32_t id : room.destroyedSceneViews) {
            Send(c, DestroyedEvent{id, room.master});
        }
        for (const auto& call : room.buffered) {
            SendBytes(c, call.bytes);
        }
    }

    void RemoveObject(Room& room, std::int32_t mainView) {
        auto it = room.objects.find(mainView);
        if (it == room.objects.end()) {
            return;
        }
        std::set<std::int32_t> ids(it->second.event.viewIds.begin(),
                                   it->second.event.viewIds.end());
        for (std::int32_t id : ids) {
            room.views.erase(id);
        }
        room.buffered.DropIf([&](const auto& call) { return ids.count(call.viewId) > 0; });
        room.objectBytes -= it->second.bytes;
        room.objects.erase(it);
    }

    void LeaveRoom(Client& c, bool notifyLeaver) {
        Room* room = RoomOf(c);
        if (!room) {
            return;
        }
        std::int32_t actor = c.actor;
        std::erase_if(room->players, [&](const Player& p) { return p.actor == actor; });
        c.room.clear();
        c.actor = 0;
        lobbyDirty = true;
        Info("Actor " + std::to_string(actor) + " left room '" + room->name + "'");
        if (notifyLeaver) {
            Send(c, LeftRoomEvent{});
        }

        Broadcast(*room, PlayerLeftEvent{actor});
        if (room->master == actor) {
            std::int32_t next = room->players.empty() ? 0 : room->players.front().actor;
            room->master = next;
            if (next != 0) {
                Broadcast(*room, MasterChangedEvent{next, actor});
            }
        }
        // The leaver's objects go with it; objects it only owned fall back to the scene.
        std::vector<std::int32_t> doomed;
        for (const auto& [id, obj] : room->objects) {
            if (obj.event.creator == actor && obj.event.owner != 0) {
                doomed.push_back(id);
            }
        }
        std::vector<std::pair<std::uint64_t, std::int32_t>> order;
        for (std::int32_t id : doomed) {
            order.emplace_back(room->objects[id].order, id);
        }
        std::sort(order.begin(), order.end());
        for (auto& [ord, id] : order) {
            RemoveObject(*room, id);
            Broadcast(*room, DestroyedEvent{id, 0});
        }
        for (auto& [id, view] : room->views) {
            if (view.owner == actor && (view.mainView == id)) {
                view.owner = 0;
                Broadcast(*room, OwnershipChangedEvent{id, 0, actor});
            }
        }
        for (auto& [id, view] : room->views) {
            if (view.owner == actor) {
                view.owner = 0;
            }
        }
        if (room->players.empty()) {
            if (room->operatorRoom) {
                // Nothing of the last session is replayed to the next one.
                room->objects.clear();
                room->views.clear();
                room->destroyedSceneViews.clear();
                room->buffered.Clear();
                room->objectBytes = 0;
                room->master = 0;
            } else {
                std::string name = room->name;
                Info("Room '" + name + "' closed");
                rooms.erase(name);
            }
        }
    }

    void Drop(Client& c, DisconnectCause cause) {
        if (c.dead) {
            return;
        }
        if (cause != DisconnectCause::None && cause != DisconnectCause::ClientRequest &&
            cause != DisconnectCause::TransportError) {
            Send(c, DisconnectedEvent{cause});
        }
        LeaveRoom(c, false);
        c.dead = true;
        if (c.connection) {
            c.connection->Close();
        }
        Info("Client " + std::to_string(c.id) + " disconnected (" + DisconnectCauseName(cause) +
             ")");
    }

    // ------------------------------------------------------------ handlers

    // At most maxNicknameBytes, cut before a UTF-8 continuation byte.
    std::string CutNickname(const std::string& name) const {
        if (name.size() <= config.maxNicknameBytes) {
            return name;
        }
        std::size_t n = config.maxNicknameBytes;
        while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) {
            --n;
        }
        return name.substr(0, n);
    }

    void Handle(Client& c, ConnectRequest& m) {
        if (c.connected || c.verifying) {
            Fail(c, MessageKind::Connect, FailureCode::InvalidRequest, "already connected");
            return;
        }
        if (m.appVersion.size() > config.maxRoomNameBytes) {
            Send(c, ConnectFailedEvent{DisconnectCause::ProtocolError, "app version too long"});
            c.dead = true;
            c.connection->Close();
            return;
        }
        c.appVersion = m.appVersion;
        c.nickname = CutNickname(m.nickname);
        if (!verifier) {
            FinishConnect(c, std::nullopt);
            return;
        }
        // The client's further messages wait in its connection until the answer.
        c.verifying = true;
        std::weak_ptr<Verifications> box = verifications;
        std::uint64_t id = c.id;
        verifier->VerifyAsync(std::move(m.token), [box, id](std::optional<std::string> user) {
            if (auto b = box.lock()) {
                std::lock_guard lock(b->mutex);
                b->answers.emplace_back(id, std::move(user));
            }
        });
        CompleteVerifications();
    }

    void CompleteVerifications() {
        std::vector<std::pair<std::uint64_t, std::optional<std::string>>> answers;
        {
            std::lock_guard lock(verifications->mutex);
            answers.swap(verifications->answers);
        }
        for (auto& [id, user] : answers) {
            auto it = clients.find(id);
            if (it == clients.end() || it->second.dead || !it->second.verifying) {
                continue;  // gone while it was checked
            }
            it->second.verifying = false;
            FinishConnect(it->second, std::move(user));
        }
    }

    void FinishConnect(Client& c, std::optional<std::string> user) {
        if (!user || user->empty() || user->size() > config.maxUserIdBytes) {
            Warn("Client " + std::to_string(c.id) + " refused: invalid session token");
            Send(c, ConnectFailedEvent{DisconnectCause::InvalidToken, "invalid session token"});
            c.dead = true;
            c.connection->Close();
            return;
        }
        c.connected = true;
        c.userId = std::move(*user);
        Info("Client " + std::to_string(c.id) + " connected as user '" + c.userId + "' (" +
             c.appVersion + ")");
        Send(c, ConnectedEvent{c.userId, now});
    }

    void Handle(Client& c, PingRequest& m) { Send(c, PongEvent{m.clientTime, now}); }

    void Handle(Client& c, JoinLobbyRequest& m) {
        if (!c.room.empty()) {
            Fail(c, MessageKind::JoinLobby, FailureCode::AlreadyInRoom, "in a room");
            return;
        }
        if (m.lobby.size() > config.maxRoomNameBytes) {
            return Fail(c, MessageKind::JoinLobby, FailureCode::InvalidRequest,
                        "lobby name too long");
        }
        bool again = c.lobby && *c.lobby == m.lobby;
        c.lobby = m.lobby;
        Send(c, LobbyJoinedEvent{m.lobby});
        // Asking again and again gets no more lists than the periodic ones.
        if (!again || now - c.lastListSent >= config.lobbyListInterval) {
            Send(c, ListFor(c));
            c.lastListSent = now;
        }
    }

    void Handle(Client& c, LeaveLobbyRequest&) { c.lobby.reset(); }

    std::optional<std::string> CheckRoomKeys(const ValueTable& changes, bool isMaster,
                                             FailureCode& code) const {
        for (const auto& [key, value] : changes) {
            if (IsReadOnly(key)) {
                code = FailureCode::ReadOnlyKey;
                return "room key '" + key + "' is read-only";
            }
            if (!isMaster && IsMasterOnly(key)) {
                code = FailureCode::NotAllowed;
                return "room key '" + key + "' is written by the master client only";
            }
        }
        return std::nullopt;
    }

    void Handle(Client& c, CreateRoomRequest& m) {
        const auto kind = MessageKind::CreateRoom;
        if (!c.room.empty()) {
            return Fail(c, kind, FailureCode::AlreadyInRoom, "already in a room");
        }
        if (rooms.size() >= config.maxRooms) {
            return Fail(c, kind, FailureCode::TooManyRooms, "too many rooms");
        }
        std::string name = m.name;
        if (name.empty()) {
            do {
                name = "room-" + std::to_string(nextAutoName++);
            } while (rooms.count(name));
        }
        if (name.size() > config.maxRoomNameBytes || m.lobby.size() > config.maxRoomNameBytes) {
            return Fail(c, kind, FailureCode::InvalidRequest, "room or lobby name too long");
        }
        if (m.options.lobbyKeys.size() > kMaxLobbyKeys) {
            return Fail(c, kind, FailureCode::InvalidRequest, "too many lobby-listed keys");
        }
        for (const auto& key : m.options.lobbyKeys) {
            if (key.size() > config.maxRoomNameBytes) {
                return Fail(c, kind, FailureCode::InvalidRequest, "lobby-listed key too long");
            }
        }
        if (rooms.count(name)) {
            return Fail(c, kind, FailureCode::RoomNameTaken, "a room with this name exists");
        }
        FailureCode code{};
        if (auto why = CheckRoomKeys(m.options.properties, true, code)) {
            return Fail(c, kind, code, *why);
        }
        for (const auto& [key, value] : m.options.properties) {
            if (value.IsNull()) {
                return Fail(c, kind, FailureCode::InvalidRequest, "null room property");
            }
        }
        if (EncodedSize(m.options.properties) > config.maxRoomPropertyBytes) {
            return Fail(c, kind, FailureCode::InvalidRequest, "room properties too large");
        }
        Room room;
        room.name = name;
        room.lobby = m.lobby;
        room.appVersion = c.appVersion;
        room.maxPlayers = ClampLimit(m.options.maxPlayers);
        room.isOpen = m.options.isOpen;
        room.isVisible = m.options.isVisible;
        room.properties = std::move(m.options.properties);
        room.lobbyKeys = std::move(m.options.lobbyKeys);
        room.createdOrder = nextRoomOrder++;
        auto [it, inserted] = rooms.emplace(name, std::move(room));
        Info("Room '" + name + "' created");
        if (!EnterRoom(c, it->second, true, kind)) {
            rooms.erase(name);
        }
    }

    // Why `c` may not enter `room`, or nullopt.
    std::optional<std::pair<FailureCode, std::string>> CanEnter(const Client& c,
                                                                const Room& room) const {
        if (room.appVersion != c.appVersion) {
            return std::pair{FailureCode::RoomNotFound, std::string("no such room")};
        }
        if (!room.isOpen) {
            return std::pair{FailureCode::RoomClosed, std::string("room is closed")};
        }
        if (static_cast<std::int32_t>(room.players.size()) >= room.maxPlayers) {
            return std::pair{FailureCode::RoomFull, std::string("room is full")};
        }
        if (IsBanned(room, c.userId)) {
            return std::pair{FailureCode::Banned, std::string("banned from this room")};
        }
        return std::nullopt;
    }

    void Handle(Client& c, JoinRoomRequest& m) {
        const auto kind = MessageKind::JoinRoom;
        if (!c.room.empty()) {
            return Fail(c, kind, FailureCode::AlreadyInRoom, "already in a room");
        }
        auto it = rooms.find(m.name);
        if (it == rooms.end()) {
            return Fail(c, kind, FailureCode::RoomNotFound, "no such room");
        }
        Room& room = it->second;
        if (auto why = CanEnter(c, room)) {
            return Fail(c, kind, why->first, why->second);
        }
        if (HasPassword(room)) {
            const std::string* pass = room.properties.find(config.passwordKey)->second.AsString();
            if (!pass || Trim(*pass) != Trim(m.password)) {
                Info("Wrong password for room '" + room.name + "'");
                return Fail(c, kind, FailureCode::WrongPassword, "wrong password");
            }
        }
        EnterRoom(c, room, false, kind);
    }

    void Handle(Client& c, JoinRandomRoomRequest& m) {
        const auto kind = MessageKind::JoinRandomRoom;
        if (!c.room.empty()) {
            return Fail(c, kind, FailureCode::AlreadyInRoom, "already in a room");
        }
        Room* best = nullptr;
        for (auto& [name, room] : rooms) {
            if (!room.isVisible || HasPassword(room) || CanEnter(c, room)) {
                continue;
            }
            if (m.maxPlayers > 0 && room.maxPlayers != m.maxPlayers) {
                continue;
            }
            bool match = true;
            for (const auto& [key, want] : m.expected) {
                auto have = room.properties.find(key);
                if (key == config.passwordKey) {
                    continue;  // rooms with a password are already out
                }
                if (have == room.properties.end() ? !want.IsNull()
                                                  : !have->second.LooselyEquals(want)) {
                    match = false;
                    break;
                }
            }
            if (!match) {
                continue;
            }
            // Fill the fullest room first; among equals, the oldest.
            if (!best || room.players.size() > best->players.size() ||
                (room.players.size() == best->players.size() &&
                 room.createdOrder < best->createdOrder)) {
                best = &room;
            }
        }
        if (!best) {
            return Fail(c, kind, FailureCode::NoMatchFound, "no matching room");
        }
        EnterRoom(c, *best, false, kind);
    }

    void Handle(Client& c, LeaveRoomRequest&) {
        if (c.room.empty()) {
            return Fail(c, MessageKind::LeaveRoom, FailureCode::NotInLobbyOrRoom, "not in a room");
        }
        LeaveRoom(c, true);
    }

    // Applies `changes` to `table` when `expected` holds; the failure otherwise.
    std::optional<std::pair<FailureCode, std::string>> ApplyChanges(ValueTable& table,
                                                                    const ValueTable& changes,
                                                                    const ValueTable& expected,
                                                                    std::size_t cap) {
        for (const auto& [key, want] : expected) {
            auto have = table.find(key);
            bool ok = have == table.end() ? want.IsNull() : have->second.LooselyEquals(want);
            if (!ok) {
                return std::pair{FailureCode::ExpectedValueMismatch,
                                 "property '" + key + "' has another value"};
            }
        }
        ValueTable next = table;
        for (const auto& [key, value] : changes) {
            if (value.IsNull()) {
                next.erase(key);
            } else {
                next[key] = value;
            }
        }
        if (EncodedSize(next) > cap) {
            return std::pair{FailureCode::InvalidRequest, std::string("properties too large")};
        }
        table = std::move(next);
        return std::nullopt;
    }

    void Handle(Client& c, SetRoomPropertiesRequest& m) {
        const auto kind = MessageKind::SetRoomProperties;
        Room* room = RoomOf(c);
        if (!room) {
            return Fail(c, kind, FailureCode::NotInLobbyOrRoom, "not in a room");
        }
        FailureCode code{};
        if (auto why = CheckRoomKeys(m.changes, room->master == c.actor, code)) {
            Warn("Actor " + std::to_string(c.actor) + ": " + *why);
            return Fail(c, kind, code, *why);
        }
        if (auto why = ApplyChanges(room->properties, m.changes, m.expected,
                                    config.maxRoomPropertyBytes)) {
            return Fail(c, kind, why->first, why->second);
        }
        lobbyDirty = true;
        m.changes.erase(config.passwordKey);
        if (!m.changes.empty()) {
            Broadcast(*room, RoomPropertiesChangedEvent{std::move(m.changes), c.actor});
        }
    }

    void Handle(Client& c, SetRoomStateRequest& m) {
        const auto kind = MessageKind::SetRoomState;
        Room* room = RoomOf(c);
        if (!room) {
            return Fail(c, kind, FailureCode::NotInLobbyOrRoom, "not in a room");
        }
        if (room->master != c.actor) {
            return Fail(c, kind, FailureCode::NotAllowed, "only the master client may do this");
        }
        if (m.isOpen) {
            room->isOpen = *m.isOpen;
        }
        if (m.isVisible) {
            room->isVisible = *m.isVisible;
        }
        if (m.maxPlayers) {
            room->maxPlayers = ClampLimit(*m.maxPlayers);
        }
        lobbyDirty = true;
        Broadcast(*room, RoomStateChangedEvent{room->isOpen, room->isVisible, room->maxPlayers});
    }

    void Handle(Client& c, SetPlayerPropertiesRequest& m) {
        const auto kind = MessageKind::SetPlayerProperties;
        Room* room = RoomOf(c);
        if (!room) {
            // Outside a room a client sets only its own; they travel into the next room.
            if (m.actor != 0) {
                return Fail(c, kind, FailureCode::NotInLobbyOrRoom, "not in a room");
            }
            if (auto why = ApplyChanges(c.properties, m.changes, m.expected,
                                        config.maxPlayerPropertyBytes)) {
                return Fail(c, kind, why->first, why->second);
            }
            return;
        }
        std::int32_t target = m.actor == 0 ? c.actor : m.actor;
        if (target != c.actor && room->master != c.actor) {
            return Fail(c, kind, FailureCode::NotAllowed, "only the master sets other players");
        }
        Player* p = room->Find(target);
        if (!p) {
            return Fail(c, kind, FailureCode::UnknownActor, "no such player");
        }
        if (auto why =
                ApplyChanges(p->properties, m.changes, m.expected, config.maxPlayerPropertyBytes)) {
            return Fail(c, kind, why->first, why->second);
        }
        if (Client* owner = ClientOf(*room, target)) {
            owner->properties = p->properties;
        }
        Broadcast(*room, PlayerPropertiesChangedEvent{target, std::move(m.changes), c.actor});
    }

    void Handle(Client& c, SetNicknameRequest& m) {
        if (m.nickname.size() > config.maxNicknameBytes) {
            return Fail(c, MessageKind::SetNickname, FailureCode::InvalidRequest,
                        "nickname too long");
        }
        c.nickname = m.nickname;
        if (Room* room = RoomOf(c)) {
            if (Player* p = room->Find(c.actor)) {
                p->nickname = m.nickname;
            }
            Broadcast(*room, NicknameChangedEvent{c.actor, m.nickname}, c.actor);
        }
    }

    void Handle(Client& c, InstantiateRequest& m) {
        const auto kind = MessageKind::Instantiate;
        Room* room = RoomOf(c);
        if (!room) {
            return Fail(c, kind, FailureCode::NotInLobbyOrRoom, "not in a room");
        }
        if (m.templateName.empty() || m.templateName.size() > config.maxTemplateNameBytes ||
            m.viewIds.empty() || m.viewIds.size() > config.maxViewsPerObject ||
            !Finite(m.position) || !Finite(m.rotation)) {
            return Fail(c, kind, FailureCode::InvalidRequest, "bad instantiation");
        }
        if (m.sceneObject && room->master != c.actor) {
            return Fail(c, kind, FailureCode::NotAllowed, "scene objects are made by the master");
        }
        if (room->objects.size() >= config.maxObjectsPerRoom) {
            return Fail(c, kind, FailureCode::InvalidRequest, "too many objects in the room");
        }
        std::int32_t base = m.sceneObject ? 0 : c.actor;
        std::set<std::int32_t> seen;
        for (std::int32_t id : m.viewIds) {
            if (id <= 0 || id / kViewsPerActor != base || id % kViewsPerActor == 0) {
                return Fail(c, kind, FailureCode::InvalidRequest,
                            "view id " + std::to_string(id) + " is not the sender's");
            }
            if (!seen.insert(id).second || room->views.count(id) ||
                room->destroyedSceneViews.count(id)) {
                return Fail(c, kind, FailureCode::ViewIdInUse,
                            "view id " + std::to_string(id) + " in use");
            }
        }
        InstantiatedEvent ev;
        ev.templateName = std::move(m.templateName);
        ev.position = m.position;
        ev.rotation = m.rotation;
        ev.group = m.group;
        ev.viewIds = std::move(m.viewIds);
        ev.data = std::move(m.data);
        ev.creator = c.actor;
        ev.owner = m.sceneObject ? 0 : c.actor;
        ev.serviceTime = now;
        NetObject obj;
        Bytes encoded = MessageCodec::Encode(ev);
        if (!Deliverable(encoded)) {
            return Fail(c, kind, FailureCode::InvalidRequest, "instantiation too large to deliver");
        }
        obj.bytes = encoded.size();
        if (room->objectBytes + obj.bytes > config.maxObjectBytesPerRoom) {
            return Fail(c, kind, FailureCode::InvalidRequest, "too much object data in the room");
        }
        room->objectBytes += obj.bytes;
        std::int32_t main = ev.viewIds.front();
        for (std::int32_t id : ev.viewIds) {
            room->views[id] = ViewRecord{main, true, ev.owner, m.ownership};
        }
        obj.order = room->nextOrder++;
        obj.event = ev;
        room->objects.emplace(main, std::move(obj));
        BroadcastBytes(*room, encoded, c.actor, Channel::Reliable);
    }

    // The current owner of a view (0 for scene views and unknown ones).
    std::int32_t OwnerOf(Room& room, std::int32_t viewId) {
        auto it = room.views.find(viewId);
        return it == room.views.end() ? 0 : it->second.owner;
    }
    // Whether `actor` controls the view: its owner, or the master when the
    // view belongs to the scene or to nobody present.
    bool Controls(Room& room, std::int32_t viewId, std::int32_t actor) {
        std::int32_t owner = OwnerOf(room, viewId);
        if (owner == actor) {
            return true;
        }
        return room.master == actor && (owner == 0 || !room.Find(owner));
    }

    void Handle(Client& c, DestroyRequest& m) {
        const auto kind = MessageKind::Destroy;
        Room* room = RoomOf(c);
        if (!room) {
            return Fail(c, kind, FailureCode::NotInLobbyOrRoom, "not in a room");
        }
        auto v = room->views.find(m.viewId);
        std::int32_t main = v == room->views.end() ? m.viewId : v->second.mainView;
        if (!Controls(*room, main, c.actor)) {
            return Fail(c, kind, FailureCode::NotAllowed, "not the owner of this object");
        }
        if (room->objects.count(main)) {
            RemoveObject(*room, main);
        } else {
            // A view placed in the scene itself: remember it for late joiners.
            if (m.viewId <= 0 || m.viewId >= kViewsPerActor ||
                room->destroyedSceneViews.size() >= config.maxObjectsPerRoom) {
                return Fail(c, kind, FailureCode::UnknownView, "no such object");
            }
            room->views.erase(main);
            room->destroyedSceneViews.insert(main);
            room->buffered.DropIf([&](const auto& call) { return call.viewId == main; });
        }
        Broadcast(*room, DestroyedEvent{main, c.actor}, c.actor);
    }

    // Record of a view for ownership changes; scene-placed views get one on first use.
    ViewRecord* ViewFor(Room& room, std::int32_t viewId) {
        auto it = room.views.find(viewId);
        if (it != room.views.end()) {
            return &it->second;
        }
        if (viewId <= 0 || viewId >= kViewsPerActor || room.destroyedSceneViews.count(viewId) ||
            room.views.size() >= config.maxObjectsPerRoom * 4) {
            return nullptr;
        }
        return &room.views.emplace(viewId, ViewRecord{viewId, false, 0, std::nullopt})
                    .first->second;
    }

    void SetOwner(Room& room, std::int32_t viewId, ViewRecord& view, std::int32_t newOwner) {
        std::int32_t previous = view.owner;
        // Every view of an object changes hands together.
        if (view.instantiated) {
            auto obj = room.objects.find(view.mainView);
            if (obj != room.objects.end()) {
                for (std::int32_t id : obj->second.event.viewIds) {
                    room.views[id].owner = newOwner;
                }
            }
        } else {
            view.owner = newOwner;
        }
        Broadcast(room, OwnershipChangedEvent{viewId, newOwner, previous});
    }

    void Handle(Client& c, RequestOwnershipRequest& m) {
        const auto kind = MessageKind::RequestOwnership;
        Room* room = RoomOf(c);
        if (!room) {
            return Fail(c, kind, FailureCode::NotInLobbyOrRoom, "not in a room");
        }
        ViewRecord* view = ViewFor(*room, m.viewId);
        if (!view) {
            return Fail(c, kind, FailureCode::UnknownView, "no such view");
        }
        std::int32_t mainId = view->mainView;
        if (view->owner == c.actor) {
            return;
        }
        if (view->ownership == OwnershipMode::Fixed) {
            Warn("Actor " + std::to_string(c.actor) + " asked for view " + std::to_string(mainId) +
                 ", whose ownership is fixed");
            return Fail(c, kind, FailureCode::NotAllowed, "ownership of this object is fixed");
        }
        if (view->ownership == OwnershipMode::Takeover) {
            SetOwner(*room, mainId, room->views[mainId], c.actor);
            return;
        }
        std::int32_t asked = view->owner;
        if (asked == 0 || !room->Find(asked)) {
            asked = room->master;
        }
        if (Client* owner = ClientOf(*room, asked)) {
            Send(*owner, OwnershipRequestedEvent{mainId, c.actor});
        }
    }

    void Handle(Client& c, TransferOwnershipRequest& m) {
        const auto kind = MessageKind::TransferOwnership;
        Room* room = RoomOf(c);
        if (!room) {
            return Fail(c, kind, FailureCode::NotInLobbyOrRoom, "not in a room");
        }
        ViewRecord* view = ViewFor(*room, m.viewId);
        if (!view) {
            return Fail(c, kind, FailureCode::UnknownView, "no such view");
        }
        std::int32_t mainId = view->mainView;
        if (!Controls(*room, mainId, c.actor)) {
            return Fail(c, kind, FailureCode::NotAllowed, "not the owner of this view");
        }
        if (view->ownership == OwnershipMode::Fixed) {
            return Fail(c, kind, FailureCode::NotAllowed, "ownership of this object is fixed");
        }
        if (m.newOwner != 0 && !room->Find(m.newOwner)) {
            return Fail(c, kind, FailureCode::UnknownActor, "no such player");
        }
        if (room->views[mainId].owner == m.newOwner) {
            return;
        }
        SetOwner(*room, mainId, room->views[mainId], m.newOwner);
    }

    void Handle(Client& c, RpcRequest& m) {
        const auto kind = MessageKind::Rpc;
        Room* room = RoomOf(c);
        if (!room) {
            return Fail(c, kind, FailureCode::NotInLobbyOrRoom, "not in a room");
        }
        if (m.method.empty()) {
            return Fail(c, kind, FailureCode::InvalidRequest, "no method name");
        }
        if (room->destroyedSceneViews.count(m.viewId)) {
            return;  // its object is gone everywhere
        }
        RpcDeliveredEvent ev{m.viewId, std::move(m.method), std::move(m.args), c.actor, now};
        scratch.clear();
        MessageCodec::EncodeTo(ev, scratch);
        if (!Deliverable(scratch)) {
            return Fail(c, kind, FailureCode::InvalidRequest, "call too large to deliver");
        }
        switch (m.target) {
            case RpcTarget::All:
            case RpcTarget::Others:
                BroadcastBytes(*room, scratch, c.actor, Channel::Reliable);
                break;
            case RpcTarget::AllBuffered:
            case RpcTarget::OthersBuffered:
                if (!room->buffered.Add({m.viewId, ev.method, c.actor, m.latestOnly, scratch},
                                        Controls(*room, m.viewId, c.actor),
                                        config.maxBufferedCallsPerRoom,
                                        config.maxBufferedBytesPerRoom)) {
                    Warn("Room '" + room->name + "': call buffer full, '" + ev.method +
                         "' not buffered");
                    Fail(c, kind, FailureCode::InvalidRequest, "call buffer full");
                }
                BroadcastBytes(*room, scratch, c.actor, Channel::Reliable);
                break;
            case RpcTarget::MasterClient:
                if (Client* master = ClientOf(*room, room->master)) {
                    SendBytes(*master, scratch);
                }
                break;
            case RpcTarget::Player:
                if (Client* target = ClientOf(*room, m.targetActor)) {
                    SendBytes(*target, scratch);
                } else {
                    Fail(c, kind, FailureCode::UnknownActor, "no such player");
                }
                break;
        }
    }

    void Handle(Client& c, StateUpdateRequest& m) {
        Room* room = RoomOf(c);
        if (!room) {
            return;  // streams race with leaving; not worth an answer
        }
        StateDeliveredEvent ev;
        ev.sender = c.actor;
        ev.serviceTime = now;
        for (auto& view : m.views) {
            // Only what the sender controls; anything else is dropped quietly.
            if (Controls(*room, view.viewId, c.actor) && room->views.count(view.viewId) > 0) {
                ev.views.push_back(std::move(view));
            } else if (room->views.count(view.viewId) == 0 && room->master == c.actor &&
                       view.viewId > 0 && view.viewId < kViewsPerActor) {
                ev.views.push_back(std::move(view));  // scene-placed view, master streams it
            }
        }
        if (ev.views.empty()) {
            return;
        }
        scratch.clear();
        MessageCodec::EncodeTo(ev, scratch);
        if (!Deliverable(scratch)) {
            return;
        }
        BroadcastBytes(*room, scratch, c.actor, Channel::Sequenced);
    }

    void Handle(Client& c, RaiseEventRequest& m) {
        const auto kind = MessageKind::RaiseEvent;
        Room* room = RoomOf(c);
        if (!room) {
            return Fail(c, kind, FailureCode::NotInLobbyOrRoom, "not in a room");
        }
        EventDeliveredEvent ev{m.code, std::move(m.payload), c.actor, now};
        scratch.clear();
        MessageCodec::EncodeTo(ev, scratch);
        if (!Deliverable(scratch)) {
            return Fail(c, kind, FailureCode::InvalidRequest, "event too large to deliver");
        }
        switch (m.target) {
            case EventTarget::Others:
                BroadcastBytes(*room, scratch, c.actor, Channel::Reliable);
                break;
            case EventTarget::All:
                BroadcastBytes(*room, scratch, 0, Channel::Reliable);
                break;
            case EventTarget::MasterClient:
                if (Client* master = ClientOf(*room, room->master)) {
                    SendBytes(*master, scratch);
                }
                break;
            case EventTarget::Actors: {
                std::set<std::int32_t> sent;
                for (std::int32_t actor : m.targetActors) {
                    if (!sent.insert(actor).second) {
                        continue;
                    }
                    if (Client* target = ClientOf(*room, actor)) {
                        SendBytes(*target, scratch);
                    }
                }
                break;
            }
        }
    }

    void Handle(Client& c, CloseConnectionRequest& m) {
        const auto kind = MessageKind::CloseConnection;
        Room* room = RoomOf(c);
        if (!room) {
            return Fail(c, kind, FailureCode::NotInLobbyOrRoom, "not in a room");
        }
        if (room->master != c.actor) {
            Warn("Actor " + std::to_string(c.actor) + " tried to close a connection (not master)");
            return Fail(c, kind, FailureCode::NotAllowed,
                        "only the master client may close connections");
        }
        if (m.actor == c.actor) {
            return Fail(c, kind, FailureCode::NotAllowed, "cannot close the own connection");
        }
        Client* target = ClientOf(*room, m.actor);
        if (!target) {
            return Fail(c, kind, FailureCode::UnknownActor, "no such player");
        }
        Info("Master " + std::to_string(c.actor) + " closed the connection of actor " +
             std::to_string(m.actor));
        Drop(*target, DisconnectCause::ClosedByMaster);
    }

    void Handle(Client& c, DisconnectRequest&) { Drop(c, DisconnectCause::ClientRequest); }

    template <class T>
    void Handle(Client&, T&) {
        // Service-side kinds are refused before dispatch.
    }

    // ------------------------------------------------------------ input

    bool TakeToken(Client& c) {
        double elapsed = now - c.lastRefill;
        c.lastRefill = now;
        c.tokens = std::min(config.rateLimitBurst, c.tokens + elapsed * config.rateLimitPerSecond);
        if (c.tokens < 1.0) {
            return false;
        }
        c.tokens -= 1.0;
        return true;
    }

    void CountMalformed(Client& c, const std::string& why) {
        ++stats.malformed;
        ++c.malformed;
        if (c.malformed == 1 || c.malformed == config.maxMalformedPerClient) {
            Warn("Client " + std::to_string(c.id) + ": malformed message dropped (" + why + ")");
        }
        if (c.malformed >= config.maxMalformedPerClient) {
            Drop(c, DisconnectCause::ProtocolError);
        }
    }

    void HandlePacket(Client& c, const Packet& packet) {
        ++stats.messagesIn;
        stats.bytesIn += packet.bytes.size();
        if (!TakeToken(c)) {
            ++stats.rateLimited;
            return;
        }
        DecodeResult result = MessageCodec::Decode(packet.bytes, config.limits);
        if (auto* err = std::get_if<DecodeError>(&result)) {
            CountMalformed(c, err->reason);
            return;
        }
        Message& m = std::get<Message>(result);
        MessageKind kind = KindOf(m);
        if (!IsRequestKind(kind)) {
            CountMalformed(c, std::string("service message kind ") + MessageKindName(kind));
            return;
        }
        if (!c.connected && kind != MessageKind::Connect && kind != MessageKind::Ping &&
            kind != MessageKind::Disconnect) {
            Fail(c, kind, FailureCode::NotConnected, "not connected");
            return;
        }
        std::visit([&](auto& msg) { Handle(c, msg); }, m);
    }
};

RoomService::RoomService(RoomServiceConfig config, std::shared_ptr<UserVerifier> verifier, Log* log)
    : impl_(std::make_unique<Impl>()) {
    impl_->config = std::move(config);
    impl_->verifier = std::move(verifier);
    impl_->log = log;
}

RoomService::~RoomService() = default;

bool RoomService::Attach(std::shared_ptr<Connection> connection) {
    auto& s = *impl_;
    if (!connection) {
        return false;
    }
    std::string address = connection->remoteAddress();
    // Per address means per host: the port of a client changes with every socket.
    std::string host = address;
    if (auto colon = host.rfind(':'); colon != std::string::npos && host.rfind("loop:", 0) != 0) {
        host.resize(colon);
    }
    if (s.clients.size() >= s.config.maxClients ||
        s.perAddress[host] >= s.config.maxConnectionsPerAddress) {
        ++s.stats.refusedConnections;
        s.Warn("Connection from " + address + " refused: too many connections");
        DisconnectCause cause = s.clients.size() >= s.config.maxClients
                                    ? DisconnectCause::ServerFull
                                    : DisconnectCause::TooManyConnections;
        connection->Send(Channel::Reliable,
                         MessageCodec::Encode(ConnectFailedEvent{cause, "connection refused"}));
        connection->Close();
        return false;
    }
    ++s.perAddress[host];
    Client c;
    c.id = s.nextClient++;
    c.connection = std::move(connection);
    c.address = host;
    c.attachedAt = s.now;
    c.lastRefill = s.now;
    c.tokens = s.config.rateLimitBurst;
    s.clients.emplace(c.id, std::move(c));
    return true;
}

void RoomService::AcceptFrom(Transport& transport) {
    while (auto c = transport.Accept()) {
        Attach(std::move(c));
    }
}

void RoomService::Update(double now) {
    auto& s = *impl_;
    s.now = std::max(s.now, now);
    s.CompleteVerifications();
    for (auto& [id, c] : s.clients) {
        for (int n = 0; n < kMaxMessagesPerUpdate && !c.dead && !c.verifying; ++n) {
            auto packet = c.connection->Receive();
            if (!packet) {
                break;
            }
            s.HandlePacket(c, *packet);
        }
        if (c.dead) {
            continue;
        }
        if (c.connection->state() == ConnectionState::Closed) {
            s.Drop(c, DisconnectCause::TransportError);
        } else if (!c.connected && s.now - c.attachedAt > s.config.connectTimeout) {
            s.Drop(c, DisconnectCause::Timeout);
        }
    }
    for (auto it = s.clients.begin(); it != s.clients.end();) {
        if (it->second.dead) {
            if (--s.perAddress[it->second.address] == 0) {
                s.perAddress.erase(it->second.address);
            }
            it = s.clients.erase(it);
        } else {
            ++it;
        }
    }
    if (s.lobbyDirty && s.now - s.lastLobbySend >= s.config.lobbyListInterval) {
        s.SendLobbyLists();
    }
}

double RoomService::time() const {
    return impl_->now;
}

void RoomService::DisconnectAll(DisconnectCause cause) {
    auto& s = *impl_;
    for (auto& [id, c] : s.clients) {
        s.Drop(c, cause);
    }
    s.clients.clear();
    s.perAddress.clear();
}

bool RoomService::CreateRoomAsOperator(const std::string& name, const RoomOptions& options,
                                       const std::string& appVersion) {
    auto& s = *impl_;
    if (name.empty() || s.rooms.count(name) || s.rooms.size() >= s.config.maxRooms) {
        return false;
    }
    Room room;
    room.name = name;
    room.appVersion = appVersion;
    room.maxPlayers = s.ClampLimit(options.maxPlayers);
    room.isOpen = options.isOpen;
    room.isVisible = options.isVisible;
    room.properties = options.properties;
    room.lobbyKeys = options.lobbyKeys;
    room.createdOrder = s.nextRoomOrder++;
    room.operatorRoom = true;
    s.rooms.emplace(name, std::move(room));
    s.lobbyDirty = true;
    s.Info("Room '" + name + "' created by the operator");
    return true;
}

bool RoomService::SetRoomPropertyAsOperator(const std::string& room, const std::string& key,
                                            Value value) {
    auto& s = *impl_;
    auto it = s.rooms.find(room);
    if (it == s.rooms.end()) {
        return false;
    }
    Room& r = it->second;
    if (value.IsNull()) {
        r.properties.erase(key);
    } else {
        r.properties[key] = value;
    }
    s.lobbyDirty = true;
    if (key != s.config.passwordKey) {
        ValueTable changes;
        changes.emplace(key, std::move(value));
        s.Broadcast(r, RoomPropertiesChangedEvent{std::move(changes), 0});
    }
    return true;
}

bool RoomService::RemoveRoom(const std::string& room) {
    auto& s = *impl_;
    auto it = s.rooms.find(room);
    if (it == s.rooms.end()) {
        return false;
    }
    std::vector<std::uint64_t> members;
    for (const auto& p : it->second.players) {
        members.push_back(p.client);
    }
    for (auto id : members) {
        auto c = s.clients.find(id);
        if (c != s.clients.end()) {
            s.LeaveRoom(c->second, true);
        }
    }
    s.rooms.erase(room);
    s.lobbyDirty = true;
    return true;
}

std::size_t RoomService::clientCount() const {
    return impl_->clients.size();
}
std::size_t RoomService::roomCount() const {
    return impl_->rooms.size();
}

std::optional<ValueTable> RoomService::RoomProperties(const std::string& room) const {
    auto it = impl_->rooms.find(room);
    if (it == impl_->rooms.end()) {
        return std::nullopt;
    }
    return it->second.properties;
}

std::vector<std::int32_t> RoomService::RoomActors(const std::string& room) const {
    std::vector<std::int32_t> out;
    auto it = impl_->rooms.find(room);
    if (it != impl_->rooms.end()) {
        for (const auto& p : it->second.players) {
            out.push_back(p.actor);
        }
    }
    return out;
}

std::size_t RoomService::BufferedCallCount(const std::string& room) const {
    auto it = impl_->rooms.find(room);
    return it == impl_->rooms.end() ? 0 : it->second.buffered.size();
}

const RoomServiceStats& RoomService::stats() const {
    return impl_->stats;
}
const RoomServiceConfig& RoomService::config() const {
    return impl_->config;
}

}  // namespace sk
