/*
 * Turns a game mode into its name by using its number as a table index, so the names must stay in
 * enumerator order.
 */
#include "match/rooms/GameMode.h"

#include <array>

namespace sk {

std::string_view GameModeName(GameMode mode) {
    static constexpr std::array<std::string_view, kGameModeCount> kNames{
        "PvP",         "TeamFight",       "ZombieSurvival",
        "CaptureFlag", "BattleRoyalePvP", "BattleRoyaleTeams",
        "ChickJump",   "ZombieKill",      "Training",
        "OnlyKnifes",  "Duels",           "SniperFight",
        "FreeMode",    "ZombieGrinder",   "Sandbox",
        "PlantBomb",   "PresentFight",    "Tourney",
        "Classic"};
    const int value = static_cast<int>(mode);
    // Checked before indexing because a cast can produce any number.
    if (value < 0 || value >= kGameModeCount)
        return {};
    return kNames[static_cast<std::size_t>(value)];
}

}  // namespace sk
