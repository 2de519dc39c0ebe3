#pragma once

namespace sk {

// Sent as a number in the character's spawn values and in team calls.
enum class TeamID {
    None = 0,
    TeamA = 1,
    TeamB = 2,
    Terrorist = 3,
    CounterTerrorist = 4,
};

}  // namespace sk
