#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/net/Value.h"

namespace sk {

// A player of the current room as this client knows it. A copy is a snapshot:
// read the client again (RoomClient::GetPlayer) for fresh facts after a
// change notification.
struct Player {
    std::int32_t actorNumber = 0;  // from 1; 0 is "nobody"
    std::string userId;            // verified by the service, never claimed by a client
    std::string nickName;
    ValueTable properties;
    bool isMasterClient = false;
    bool isLocal = false;

    // A property, or nullptr when absent.
    const Value* Property(std::string_view key) const {
        auto it = properties.find(key);
        return it == properties.end() ? nullptr : &it->second;
    }
};

}  // namespace sk
