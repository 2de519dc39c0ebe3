#include "platform/net/detail/ServiceState.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace sk {

using namespace roomservice;

namespace {

// Encoded size of a list without rooms; a one-room list is this plus the room.
const std::size_t kEmptyListBytes = MessageCodec::Encode(RoomListEvent{}).size();
// The room count of a long list takes a byte more than that of a short one.
constexpr std::size_t kListCountMargin = 2;
// Rooms that left a list are remembered this many intervals for the clients
// that have not been sent the change yet (every client is sent one each
// interval), and at most as many as the service has rooms.
constexpr double kRemovedKeptIntervals = 10;

}  // namespace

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

void RoomService::Impl::MarkLobbyDirty(Room* room) {
    lobbyDirty = true;
    ++roomGeneration;
    if (room) {
        room->listedStale = true;
    }
}

const std::shared_ptr<const RoomListing>& RoomService::Impl::ListedOf(Room& room) {
    if (room.listedStale) {
        room.listedStale = false;
        auto listed = std::make_shared<RoomListing>();
        listed->info = ListingOf(room);
        listed->encoded = MessageCodec::Encode(RoomListEvent{{listed->info}, 0});
        listed->bytes = listed->encoded.size() - kEmptyListBytes;
        // A change to what the lists do not show keeps the room's listing as it was.
        if (!room.listed || room.listed->encoded != listed->encoded) {
            room.listed = std::move(listed);
        }
    }
    return room.listed;
}

void RoomService::Impl::SetLobby(Client& c, std::optional<std::string> lobby) {
    if (c.lobby) {
        auto it = listings.find(ListingKey{c.appVersion, *c.lobby});
        if (it != listings.end() && --it->second.clients == 0) {
            listings.erase(it);
        }
    }
    c.lobby = std::move(lobby);
    c.listVersion = 0;
    if (c.lobby) {
        ++listings[ListingKey{c.appVersion, *c.lobby}].clients;
    }
}

void RoomService::Impl::RefreshListings(LobbyListing* only) {
    // In the listings' order, so versions are given out alike on every run.
    std::vector<std::pair<LobbyListing*, std::vector<Room*>>> members;
    std::unordered_map<const LobbyListing*, std::size_t> index;
    for (auto& [key, listing] : listings) {
        if (listing.builtFor != roomGeneration && (!only || only == &listing)) {
            index.emplace(&listing, members.size());
            members.emplace_back(&listing, std::vector<Room*>{});
        }
    }
    if (members.empty()) {
        return;
    }
    ListingKey key;
    auto add = [&](const std::string& lobby, Room& room) {
        key.second = lobby;
        auto it = listings.find(key);
        if (it == listings.end()) {
            return;
        }
        if (auto m = index.find(&it->second); m != index.end()) {
            members[m->second].second.push_back(&room);
        }
    };
    for (auto& [name, room] : rooms) {
        if (!room.isVisible) {
            continue;
        }
        // The default lobby lists every room of its version; a named one only its own.
        key.first = room.appVersion;
        add("", room);
        if (!room.lobby.empty()) {
            add(room.lobby, room);
        }
    }
    for (auto& [listing, list] : members) {
        Rebuild(*listing, list);
    }
}

void RoomService::Impl::Rebuild(LobbyListing& listing, std::vector<Room*>& members) {
    std::sort(members.begin(), members.end(),
              [](const Room* a, const Room* b) { return a->createdOrder < b->createdOrder; });
    // A room unchanged since the last build is listed by the same object.
    std::unordered_map<const RoomListing*, std::int64_t> before;
    for (const auto& entry : listing.entries) {
        before.emplace(entry.room.get(), entry.changed);
    }
    const std::int64_t candidate = nextListVersion;
    bool changed = listing.version == 0;
    // The whole list must fit in one message the client accepts; the oldest rooms win.
    std::vector<LobbyListing::Entry> next;
    next.reserve(members.size());
    std::size_t size = kEmptyListBytes + kListCountMargin;
    for (Room* room : members) {
        const auto& listed = ListedOf(*room);
        if (size + listed->bytes > config.limits.maxMessageBytes ||
            next.size() >= config.limits.maxArrayCount) {
            break;
        }
        size += listed->bytes;
        auto old = before.find(listed.get());
        if (old != before.end()) {
            next.push_back(LobbyListing::Entry{listed, old->second});
        } else {
            next.push_back(LobbyListing::Entry{listed, candidate});
            listing.removed.erase(listed->info.name);
            changed = true;
        }
    }
    if (changed || next.size() != listing.entries.size()) {
        std::unordered_set<std::string_view> listed;
        for (const auto& entry : next) {
            listed.insert(entry.room->info.name);
        }
        for (const auto& entry : listing.entries) {
            if (listed.count(entry.room->info.name) == 0) {
                listing.removed[entry.room->info.name] = LobbyListing::Gone{candidate, now};
                changed = true;
            }
        }
    }
    const double keepFor = kRemovedKeptIntervals * config.lobbyListInterval;
    for (auto it = listing.removed.begin(); it != listing.removed.end();) {
        if (now - it->second.at > keepFor) {
            listing.oldestBase = std::max(listing.oldestBase, it->second.version);
            it = listing.removed.erase(it);
        } else {
            ++it;
        }
    }
    if (listing.removed.size() > config.maxRooms) {
        listing.oldestBase = candidate;
        listing.removed.clear();
    }
    listing.entries = std::move(next);
    listing.builtFor = roomGeneration;
    if (changed) {
        listing.version = nextListVersion++;
        listing.full.clear();
        listing.changesFrom.clear();
    }
}

LobbyListing& RoomService::Impl::ListingFor(const Client& c) {
    LobbyListing& listing = listings[ListingKey{c.appVersion, c.lobby.value_or("")}];
    if (listing.builtFor != roomGeneration) {
        RefreshListings(&listing);
    }
    return listing;
}

const Bytes& RoomService::Impl::FullListBytes(LobbyListing& listing) {
    if (listing.full.empty()) {
        RoomListEvent list;
        list.version = listing.version;
        list.rooms.reserve(listing.entries.size());
        for (const auto& entry : listing.entries) {
            list.rooms.push_back(entry.room->info);
        }
        listing.full = MessageCodec::Encode(list);
    }
    return listing.full;
}

const Bytes& RoomService::Impl::ListChangeBytes(LobbyListing& listing, std::int64_t base) {
    auto it = listing.changesFrom.find(base);
    if (it != listing.changesFrom.end()) {
        return it->second;
    }
    if (listing.changesFrom.size() >= kMaxCachedChanges) {
        listing.changesFrom.clear();  // clients at many versions: encode again as asked
    }
    RoomListChangedEvent change;
    change.baseVersion = base;
    change.version = listing.version;
    for (const auto& [name, gone] : listing.removed) {
        if (gone.version > base) {
            change.removed.push_back(name);
        }
    }
    for (std::size_t i = 0; i < listing.entries.size(); ++i) {
        if (listing.entries[i].changed > base) {
            change.changed.push_back(
                RoomListEntry{static_cast<std::int32_t>(i), listing.entries[i].room->info});
        }
    }
    Bytes bytes;
    if (change.removed.size() <= config.limits.maxArrayCount) {
        bytes = MessageCodec::Encode(change);
    }
    return listing.changesFrom.emplace(base, std::move(bytes)).first->second;
}

void RoomService::Impl::SendListTo(Client& c) {
    if (now - c.lastListSent < config.lobbyListInterval) {
        // At most one list per interval, whatever the client sends: it gets
        // the next one when its interval is over.
        c.listPending = true;
        listsPending = true;
        return;
    }
    c.listPending = false;
    LobbyListing& listing = ListingFor(c);
    if (c.listVersion == listing.version) {
        return;  // it holds this list already
    }
    // Only what changed since the list it holds, unless the whole list is smaller.
    const Bytes* bytes = &FullListBytes(listing);
    if (c.listVersion != 0 && c.listVersion >= listing.oldestBase) {
        const Bytes& change = ListChangeBytes(listing, c.listVersion);
        if (!change.empty() && change.size() < bytes->size()) {
            bytes = &change;
        }
    }
    SendBytes(c, *bytes);
    c.listVersion = listing.version;
    c.lastListSent = now;
}

void RoomService::Impl::SendLobbyLists() {
    const bool changed = lobbyDirty && now - lastLobbySend >= config.lobbyListInterval;
    if (!changed && !listsPending) {
        return;
    }
    listsPending = false;
    if (changed) {
        RefreshListings();
        lobbyDirty = false;
        lastLobbySend = now;
    }
    for (auto& [id, c] : clients) {
        if (!c.connected || c.dead || !c.lobby || !c.room.empty()) {
            continue;
        }
        if (changed || c.listPending) {
            SendListTo(c);
        }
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
    SetLobby(c, m.lobby);
    Send(c, LobbyJoinedEvent{m.lobby});
    SendListTo(c);
}

void RoomService::Impl::Handle(Client& c, LeaveLobbyRequest&) {
    SetLobby(c, std::nullopt);
}

}  // namespace sk
