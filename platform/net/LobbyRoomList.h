#pragma once

#include <cstdint>
#include <vector>

#include "platform/net/Messages.h"

namespace sk {

// A lobby client's copy of the room list: the whole list as last sent, with
// the changes sent since applied to it, so the client always holds the
// service's full current list while the service sends only what changed.
class LobbyRoomList {
public:
    // What became of a change.
    enum class Outcome : std::uint8_t {
        Applied,
        Stale,      // not against the list held (it left the lobby meanwhile): ignored
        Malformed,  // places out of order or beyond the list: ignored
    };

    const std::vector<RoomInfo>& rooms() const { return rooms_; }
    // The version of the list held; 0 for none.
    std::int64_t version() const { return version_; }

    void Replace(RoomListEvent list);
    Outcome Apply(RoomListChangedEvent change);
    void Clear();

private:
    std::vector<RoomInfo> rooms_;
    std::int64_t version_ = 0;
};

}  // namespace sk
