/*
 * Keeps a local room list current by swapping in whole lists and merging versioned changes.
 * Replace sets the version that Apply demands as a change's base; after Clear, changes are refused
 * until a Replace brings a new version. A refused change leaves the list and version untouched.
 */
#include "platform/net/LobbyRoomList.h"

#include <string_view>
#include <unordered_set>
#include <utility>

namespace sk {

void LobbyRoomList::Replace(RoomListEvent list) {
    rooms_ = std::move(list.rooms);
    version_ = list.version;
}

LobbyRoomList::Outcome LobbyRoomList::Apply(RoomListChangedEvent change) {
    if (version_ == 0 || change.baseVersion != version_) {
        return Outcome::Stale;
    }
    // Rooms that stay unchanged keep their order; the changed ones are put
    // at their places among them.
    std::vector<bool> keep(rooms_.size(), true);
    std::size_t kept = rooms_.size();
    {
        // Holds views into the strings of change, so it must be gone before the entries are moved
        // out below.
        std::unordered_set<std::string_view> moved;
        for (const std::string& name : change.removed) {
            moved.insert(name);
        }
        for (const RoomListEntry& entry : change.changed) {
            moved.insert(entry.room.name);
        }
        for (std::size_t i = 0; i < rooms_.size(); ++i) {
            if (moved.count(rooms_[i].name) != 0) {
                keep[i] = false;
                --kept;
            }
        }
    }
    const std::size_t total = kept + change.changed.size();
    std::int64_t previous = -1;
    for (const RoomListEntry& entry : change.changed) {
        // Starting from -1, this refuses negative, repeated and falling places. It runs before
        // anything is moved.
        if (entry.index <= previous || static_cast<std::size_t>(entry.index) >= total) {
            return Outcome::Malformed;
        }
        previous = entry.index;
    }
    std::vector<RoomInfo> next;
    next.reserve(total);
    std::size_t unchanged = 0;
    auto entry = change.changed.begin();
    // From A, B, C with B removed, D put at 0 and C changed at 2, only A is kept, total is 3 and
    // the result is D, A, C.
    while (next.size() < total) {
        if (entry != change.changed.end() &&
            static_cast<std::size_t>(entry->index) == next.size()) {
            next.push_back(std::move(entry->room));
            ++entry;
            continue;
        }
        while (!keep[unchanged]) {
            ++unchanged;
        }
        next.push_back(std::move(rooms_[unchanged++]));
    }
    rooms_ = std::move(next);
    version_ = change.version;
    return Outcome::Applied;
}

void LobbyRoomList::Clear() {
    rooms_.clear();
    version_ = 0;
}

}  // namespace sk
