#pragma once

#include <string_view>

namespace sk {

// A badge shown as a coloured tag before a player's name.
enum class PlayerBadge {
    None = 0,
    Developer = 1,
    YouTuber = 2,
    BetaTester = 3,
    Painter = 4,
    Speedrunner = 5,
    TournamentOrganizer = 6,
};

// The member name ("Developer"), as the badge travels in spawn values and
// player properties; "None" for a value out of range.
constexpr std::string_view PlayerBadgeName(PlayerBadge badge) {
    switch (badge) {
        case PlayerBadge::Developer:
            return "Developer";
        case PlayerBadge::YouTuber:
            return "YouTuber";
        case PlayerBadge::BetaTester:
            return "BetaTester";
        case PlayerBadge::Painter:
            return "Painter";
        case PlayerBadge::Speedrunner:
            return "Speedrunner";
        case PlayerBadge::TournamentOrganizer:
            return "TournamentOrganizer";
        case PlayerBadge::None:
            break;
    }
    return "None";
}

}  // namespace sk
