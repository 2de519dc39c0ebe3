#pragma once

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

}  // namespace sk
