/*
 * Runs the life of a room: creating it, letting clients in, changing its properties and state, and
 * taking clients out. The create and join requests end in EnterRoom, which adds the player, tells
 * the others and replays the room's objects and buffered calls to the newcomer. LeaveRoom undoes
 * this, hands on the master role and closes the room when it is empty, unless an operator keeps
 * it. Changes that lobby lists may show mark them stale. Property changes go through ApplyChanges,
 * which applies a request whole or not at all.
 */
#include "platform/net/detail/ServiceState.h"

#include <algorithm>

namespace sk {

using namespace roomservice;

// Call it once the player is in the room and the master is set, since the snapshot takes both from
// the room. The properties go through VisibleProperties rather than being copied straight from the
// table.
JoinedRoomEvent RoomService::Impl::JoinedEvent(const Room& room, std::int32_t actor,
                                               bool created) const {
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

// Adds the client as a player, or answers the request with a failure and returns false. Callers
// check access beforehand; this method tests just for a free actor number and a deliverable join
// message.
bool RoomService::Impl::EnterRoom(Client& c, Room& room, bool created, MessageKind request) {
    Player p;
    p.actor = NextActor(room);
    if (p.actor == 0) {
        Fail(c, request, FailureCode::RoomFull, "no free actor number");
        return false;
    }
    p.client = c.id;
    p.userId = c.userId;
    p.nickname = c.nickname;
    p.properties = c.properties;
    room.players.push_back(p);
    // True when the room had no master, in which case the newcomer becomes it. The flag is kept so
    // the failure path below can take the role back.
    bool wasMaster = room.master == 0;
    if (wasMaster) {
        room.master = p.actor;
    }
    JoinedRoomEvent joined = JoinedEvent(room, p.actor, created);
    // The join message holds the players and properties, so its size is known only after the
    // player is added. If it passes the message limit, the player and the master role are
    // withdrawn before anyone has been told.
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
    // Leaving the lobby stops the list updates, because SendLobbyLists skips clients without one.
    SetLobby(c, std::nullopt);
    MarkLobbyDirty(&room);
    Info("Actor " + std::to_string(p.actor) + " joined room '" + room.name + "'");

    // The newcomer first learns of the room and its players, then receives the replayed objects
    // and calls that refer to them.
    Send(c, joined);
    Broadcast(room, PlayerJoinedEvent{PlayerInfo{p.actor, p.userId, p.nickname, p.properties}},
              p.actor);
    ReplayTo(c, room);
    return true;
}

// Brings a newcomer up to date in a fixed order: objects, owners of scene views, destroyed scene
// views, then buffered calls. Calls come last so that the views they address already exist on the
// client.
void RoomService::Impl::ReplayTo(Client& c, Room& room) {
    std::vector<const NetObject*> objects;
    for (const auto& [id, obj] : room.objects) {
        objects.push_back(&obj);
    }
    std::sort(objects.begin(), objects.end(),
              [](const NetObject* a, const NetObject* b) { return a->order < b->order; });
    for (const NetObject* obj : objects) {
        InstantiatedEvent ev = obj->event;
        // The stored event still names the owner at creation, so the current one is filled in. An
        // object made by actor 2 and since handed to 5 is replayed with owner 5.
        auto v = room.views.find(ev.viewIds.front());
        if (v != room.views.end()) {
            ev.owner = v->second.owner;
        }
        Send(c, ev);
    }
    for (const auto& [id, view] : room.views) {
        // Instantiated views are left out, since their owner went along with the object above; an
        // owner of 0 is what a scene view starts with.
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

// Does nothing if the client is in no room. The player is removed before the broadcasts, so they
// reach those who stay, and the leaver hears of it only when notifyLeaver is set.
void RoomService::Impl::LeaveRoom(Client& c, bool notifyLeaver) {
    Room* room = RoomOf(c);
    if (!room) {
        return;
    }
    // Saved because the client's own number is cleared a few lines below, while the rest of the
    // method still needs it.
    std::int32_t actor = c.actor;
    std::erase_if(room->players, [&](const Player& p) { return p.actor == actor; });
    c.room.clear();
    c.actor = 0;
    MarkLobbyDirty(room);
    Info("Actor " + std::to_string(actor) + " left room '" + room->name + "'");
    if (notifyLeaver) {
        Send(c, LeftRoomEvent{});
    }

    Broadcast(*room, PlayerLeftEvent{actor});
    if (room->master == actor) {
        // Players are appended on entry, so the front one has been here longest. If 1, 2 and 3 are
        // present and master 1 leaves, 2 takes over.
        std::int32_t next = room->players.empty() ? 0 : room->players.front().actor;
        room->master = next;
        if (next != 0) {
            Broadcast(*room, MasterChangedEvent{next, actor});
        }
    }
    // The leaver's objects go with it; objects it only owned fall back to the scene.
    std::vector<std::int32_t> doomed;
    for (const auto& [id, obj] : room->objects) {
        // This tests the creator and the owner recorded at creation. An object the leaver made for
        // itself goes even if it was handed to someone else since, while a scene object it made as
        // master stays.
        if (obj.event.creator == actor && obj.event.owner != 0) {
            doomed.push_back(id);
        }
    }
    std::vector<std::pair<std::uint64_t, std::int32_t>> order;
    for (std::int32_t id : doomed) {
        // Ids are gathered before any removal, since RemoveObject erases from the map being
        // walked, and are then sorted so that objects are destroyed in the order they were made.
        order.emplace_back(room->objects[id].order, id);
    }
    std::sort(order.begin(), order.end());
    for (auto& [ord, id] : order) {
        RemoveObject(*room, id);
        Broadcast(*room, DestroyedEvent{id, 0});
    }
    // Two passes: this one announces the change for main views, the next clears the sibling views
    // without a message, as one event covers the object.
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
            // With no master, the next player to enter takes the role in EnterRoom. The room's
            // properties are kept.
            room->master = 0;
        } else {
            // The name is copied because the original lies inside the room that the erase
            // destroys. After it, the room pointer is no longer valid.
            std::string name = room->name;
            Info("Room '" + name + "' closed");
            rooms.erase(name);
        }
    }
}

// Returns the reason for the first key the sender may not write and sets the code along with it.
// Nothing is returned when the changes are allowed, and the code is then left untouched.
std::optional<std::string> RoomService::Impl::CheckRoomKeys(const ValueTable& changes,
                                                            bool isMaster,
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

void RoomService::Impl::Handle(Client& c, CreateRoomRequest& m) {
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
            // The counter moves on with each try, so a name that a client has already chosen is
            // passed over.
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
        // A name the client marks as generated may be altered to avoid a clash; one the player
        // chose is refused instead.
        if (!m.nameIsGenerated) {
            return Fail(c, kind, FailureCode::RoomNameTaken, "a room with this name exists");
        }
        name = FreeVariantOf(name);
        if (name.empty()) {
            return Fail(c, kind, FailureCode::RoomNameTaken, "no free variant of this name");
        }
    }
    FailureCode code{};
    // The creator is checked as master, the role it takes on entering the empty room.
    if (auto why = CheckRoomKeys(m.options.properties, true, code)) {
        return Fail(c, kind, code, *why);
    }
    for (const auto& [key, value] : m.options.properties) {
        // In a later change null means removing a key, so it has no meaning in a new table.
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
    // The room must be in the map first, because EnterRoom works on the stored one. If the creator
    // cannot enter, the room is removed again so that no empty one is left.
    if (!EnterRoom(c, it->second, true, kind)) {
        rooms.erase(name);
    }
}

// Returns 0 if no number is free, which EnterRoom reports as a full room.
std::int32_t RoomService::Impl::NextActor(Room& room) const {
    // Numbers grow, and past the last one that view ids (actor x 1000 + n)
    // can hold they start again from 1, skipping those still present in the
    // room or in its views, so a long-lived room never runs out.
    const std::int32_t last = std::max<std::int32_t>(config.maxActorNumber, 1);
    for (std::int64_t tries = 0; tries <= last; ++tries) {
        if (room.nextActor < 1 || room.nextActor > last) {
            room.nextActor = 1;
        }
        const std::int32_t actor = room.nextActor++;
        if (room.Find(actor)) {
            continue;
        }
        // Looks for any view in the number's range. With a last number of 3 and the counter at 4,
        // the search restarts at 1; if player 1 is present and view 2001 exists, it returns 3.
        auto view = room.views.lower_bound(actor * kViewsPerActor);
        if (view != room.views.end() && view->first < (actor + 1) * kViewsPerActor) {
            continue;
        }
        return actor;
    }
    return 0;
}

// Tries "arena 2", "arena 3" and so on, shortening the base where the suffix would pass the name
// limit. With a limit of 8 bytes, "abcdefgh" becomes "abcdef 2". An empty result means no variant
// was free.
std::string RoomService::Impl::FreeVariantOf(const std::string& name) const {
    // More tries than there can be rooms: one of them is free.
    for (std::size_t n = 2; n <= config.maxRooms + 1; ++n) {
        const std::string suffix = " " + std::to_string(n);
        std::string base = name;
        if (base.size() + suffix.size() > config.maxRoomNameBytes) {
            base.resize(config.maxRoomNameBytes - suffix.size());
            // Cut before a UTF-8 continuation byte.
            while (!base.empty() && (static_cast<unsigned char>(base.back()) & 0xC0) == 0x80) {
                base.pop_back();
            }
            // The loop above removed the continuation bytes and this removes their lead byte, so
            // no part of a character remains: a base ending in C3 A9 loses both bytes.
            if (!base.empty() && (static_cast<unsigned char>(base.back()) & 0xC0) == 0xC0) {
                base.pop_back();
            }
        }
        std::string candidate = base + suffix;
        if (!rooms.count(candidate)) {
            return candidate;
        }
    }
    return {};
}

// Returns the reason for refusing entry, or nothing when the client may enter, so a true result
// means no. The password is left to the callers.
std::optional<std::pair<FailureCode, std::string>> RoomService::Impl::CanEnter(
    const Client& c, const Room& room) const {
    if (room.appVersion != c.appVersion) {
        // A room of another version is reported as missing, with the same code and text as a name
        // that does not exist.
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

void RoomService::Impl::Handle(Client& c, JoinRoomRequest& m) {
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
        // Guessing is slowed per client and per room: once either has used
        // its wrong guesses, no password is compared until they refill.
        Refill(c.wrongGuesses, c.wrongGuessRefill, config.wrongPasswordsPerSecond,
               config.wrongPasswordBurst);
        Refill(room.wrongGuesses, room.wrongGuessRefill, config.roomWrongPasswordsPerSecond,
               config.roomWrongPasswordBurst);
        // Each wrong guess costs one from both allowances, and a right one costs nothing. A client
        // at 0.5 must wait for the refill even if the room still has 5.
        if (c.wrongGuesses < 1.0 || room.wrongGuesses < 1.0) {
            return Fail(c, kind, FailureCode::TooManyAttempts,
                        "too many wrong passwords; try again later");
        }
        // The lookup is dereferenced without a test, so it relies on HasPassword being true just
        // when the key is present. A value that is not a string matches no guess.
        const std::string* pass = room.properties.find(config.passwordKey)->second.AsString();
        if (!pass || Trim(*pass) != Trim(m.password)) {
            c.wrongGuesses -= 1.0;
            room.wrongGuesses -= 1.0;
            ++room.wrongSinceLog;
            // Wrong guesses are counted and logged at most once a second per room, so a burst
            // gives one line with its total.
            if (now - room.lastWrongLog >= 1.0) {
                Info(std::to_string(room.wrongSinceLog) + " wrong passwords for room '" +
                     room.name + "'");
                room.lastWrongLog = now;
                room.wrongSinceLog = 0;
            }
            return Fail(c, kind, FailureCode::WrongPassword, "wrong password");
        }
    }
    EnterRoom(c, room, false, kind);
}

void RoomService::Impl::Handle(Client& c, JoinRandomRoomRequest& m) {
    const auto kind = MessageKind::JoinRandomRoom;
    if (!c.room.empty()) {
        return Fail(c, kind, FailureCode::AlreadyInRoom, "already in a room");
    }
    Room* best = nullptr;
    for (auto& [name, room] : rooms) {
        // CanEnter gives a reason when entry is refused, so such a room is skipped. Rooms with a
        // password are too, since this request carries none.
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
            // A missing property matches an expected null, so a client can ask for rooms where a
            // key is not set.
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
        if (m.orCreate) {
            // The create request runs through its own handler with its own checks, and answers the
            // client in place of this one.
            return Handle(c, *m.orCreate);
        }
        return Fail(c, kind, FailureCode::NoMatchFound, "no matching room");
    }
    EnterRoom(c, *best, false, kind);
}

void RoomService::Impl::Handle(Client& c, LeaveRoomRequest&) {
    if (c.room.empty()) {
        return Fail(c, MessageKind::LeaveRoom, FailureCode::NotInLobbyOrRoom, "not in a room");
    }
    LeaveRoom(c, true);
}

// Checks the expected values against the current table, then builds the result in a copy and swaps
// it in if it fits the cap. On any failure the table is unchanged. With {a: 1}, the changes {a:
// null, b: 2} give {b: 2}.
std::optional<std::pair<FailureCode, std::string>> RoomService::Impl::ApplyChanges(
    ValueTable& table, const ValueTable& changes, const ValueTable& expected, std::size_t cap) {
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

void RoomService::Impl::Handle(Client& c, SetRoomPropertiesRequest& m) {
    const auto kind = MessageKind::SetRoomProperties;
    Room* room = RoomOf(c);
    if (!room) {
        return Fail(c, kind, FailureCode::NotInLobbyOrRoom, "not in a room");
    }
    // The hidden password is never compared for a member: a change that
    // expects a value of it would tell a right guess from a wrong one.
    if (m.expected.count(config.passwordKey)) {
        Warn("Actor " + std::to_string(c.actor) + " expected a value of the room password");
        return Fail(c, kind, FailureCode::NotAllowed, "the room password cannot be expected");
    }
    FailureCode code{};
    if (auto why = CheckRoomKeys(m.changes, room->master == c.actor, code)) {
        Warn("Actor " + std::to_string(c.actor) + ": " + *why);
        return Fail(c, kind, code, *why);
    }
    if (auto why =
            ApplyChanges(room->properties, m.changes, m.expected, config.maxRoomPropertyBytes)) {
        return Fail(c, kind, why->first, why->second);
    }
    // Comes before the password key is taken out of the changes: setting a password alters the
    // listing even though members are not told of it.
    MarkLobbyDirty(room);
    // Members never receive the password, and a request that changed nothing else sends no
    // broadcast.
    m.changes.erase(config.passwordKey);
    if (!m.changes.empty()) {
        Broadcast(*room, RoomPropertiesChangedEvent{std::move(m.changes), c.actor});
    }
}

void RoomService::Impl::Handle(Client& c, SetRoomStateRequest& m) {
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
        // Lowering the limit below the present number removes nobody; CanEnter just refuses
        // newcomers until enough have left.
        room->maxPlayers = ClampLimit(*m.maxPlayers);
    }
    MarkLobbyDirty(room);
    // Sends the three values as they now stand, including those the request left out.
    Broadcast(*room, RoomStateChangedEvent{room->isOpen, room->isVisible, room->maxPlayers});
}

void RoomService::Impl::Handle(Client& c, SetPlayerPropertiesRequest& m) {
    const auto kind = MessageKind::SetPlayerProperties;
    Room* room = RoomOf(c);
    if (!room) {
        // Outside a room a client sets only its own; they travel into the next room.
        if (m.actor != 0) {
            return Fail(c, kind, FailureCode::NotInLobbyOrRoom, "not in a room");
        }
        if (auto why =
                ApplyChanges(c.properties, m.changes, m.expected, config.maxPlayerPropertyBytes)) {
            return Fail(c, kind, why->first, why->second);
        }
        return;
    }
    // Actor 0 means the sender itself.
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
        // Copied back to the client because EnterRoom takes a new player's properties from there,
        // so changes made in this room, even by the master, go along to the next.
        owner->properties = p->properties;
    }
    Broadcast(*room, PlayerPropertiesChangedEvent{target, std::move(m.changes), c.actor});
}

void RoomService::Impl::Handle(Client& c, SetNicknameRequest& m) {
    if (m.nickname.size() > config.maxNicknameBytes) {
        return Fail(c, MessageKind::SetNickname, FailureCode::InvalidRequest, "nickname too long");
    }
    // The client's copy is used for later rooms and the player's copy for the join message of this
    // one, so both are updated.
    c.nickname = m.nickname;
    if (Room* room = RoomOf(c)) {
        if (Player* p = room->Find(c.actor)) {
            p->nickname = m.nickname;
        }
        Broadcast(*room, NicknameChangedEvent{c.actor, m.nickname}, c.actor);
    }
}

}  // namespace sk
