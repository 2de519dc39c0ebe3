#pragma once

#include <string>

namespace sk {

// A saved look: a name, the seven clothing pieces and the character skin.
// Fields in their stored order.
struct PlayerOutfit {
    std::string name;
    std::string hat;
    std::string eyes;
    std::string smile;
    std::string shoes;
    std::string pack;
    std::string suit;
    std::string tail;
    std::string player;

    bool operator==(const PlayerOutfit&) const = default;
};

}  // namespace sk
