#pragma once

namespace sk {

// The phases of a classic round match, sent as an int.
enum class ClassicGameState : int {
    Waiting = 0,
    Countdown = 1,
    Playing = 2,
    RoundEnd = 3,
    MatchEnd = 4,
};

}  // namespace sk
