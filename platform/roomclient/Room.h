#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/Value.h"
#include "platform/roomclient/Player.h"

namespace sk {

// The room this client is in: its settings, properties (without the
// password) and players by actor number.
class Room {
public:
    std::string name;
    std::int32_t maxPlayers = 0;  // 0: the service's cap
    bool isOpen = true;
    bool isVisible = true;
    ValueTable properties;
    std::vector<std::string> lobbyKeys;
    std::int32_t masterActor = 0;
    std::map<std::int32_t, Player> players;

    std::int32_t PlayerCount() const { return static_cast<std::int32_t>(players.size()); }
    // The player, or nullptr.
    const Player* GetPlayer(std::int32_t actor) const;
    Player* GetPlayer(std::int32_t actor);
    // A property, or nullptr when absent.
    const Value* Property(std::string_view key) const;
    // Applies a change set: a null value removes the key.
    static void ApplyChanges(ValueTable& target, const ValueTable& changes);
    // Marks the master flag on every player.
    void SetMaster(std::int32_t actor);
};

}  // namespace sk
