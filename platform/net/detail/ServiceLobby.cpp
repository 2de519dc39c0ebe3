#include "platform/net/detail/ServiceState.h"

#include <algorithm>

namespace sk {

using namespace roomservice;

RoomInfo RoomService::Impl::ListingOf(const Room& room) const {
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

RoomListEvent RoomService::Impl::ListFor(const Client& c) const {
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

void RoomService::Impl::MarkLobbyDirty() {
    lobbyDirty = true;
    listCache.clear();
}

const Bytes& RoomService::Impl::ListBytesFor(const Client& c) {
    // One list per (version, lobby) and change, shared by everyone who asks.
    auto key = std::pair{c.appVersion, c.lobby.value_or("")};
    auto it = listCache.find(key);
    if (it == listCache.end()) {
        if (listCache.size() >= kMaxCachedLists) {
            listCache.clear();  // many odd lobby names: build again as asked
        }
        it = listCache.emplace(std::move(key), MessageCodec::Encode(ListFor(c))).first;
    }
    return it->second;
}

void RoomService::Impl::SendListTo(Client& c) {
    if (now - c.lastListSent < config.lobbyListInterval) {
        // At most one list per interval, whatever the client sends: it gets
        // the next one when its interval is over.
        c.listPending = true;
        listsPending = true;
        return;
    }
    SendBytes(c, ListBytesFor(c));
    c.lastListSent = now;
    c.listPending = false;
}

void RoomService::Impl::SendLobbyLists() {
    const bool changed = lobbyDirty && now - lastLobbySend >= config.lobbyListInterval;
    if (!changed && !listsPending) {
        return;
    }
    listsPending = false;
    for (auto& [id, c] : clients) {
        if (!c.connected || c.dead || !c.lobby || !c.room.empty()) {
            continue;
        }
        if (changed || c.listPending) {
            SendListTo(c);
        }
    }
    if (changed) {
        lobbyDirty = false;
        lastLobbySend = now;
    }
}

void RoomService::Impl::Handle(Client& c, JoinLobbyRequest& m) {
    if (!c.room.empty()) {
        Fail(c, MessageKind::JoinLobby, FailureCode::AlreadyInRoom, "in a room");
        return;
    }
    if (m.lobby.size() > config.maxRoomNameBytes) {
        return Fail(c, MessageKind::JoinLobby, FailureCode::InvalidRequest, "lobby name too long");
    }
    c.lobby = m.lobby;
    Send(c, LobbyJoinedEvent{m.lobby});
    SendListTo(c);
}

void RoomService::Impl::Handle(Client& c, LeaveLobbyRequest&) {
    c.lobby.reset();
}

}  // namespace sk
