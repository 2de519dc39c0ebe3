#pragma once

namespace sk {

// The game mode number carried in the room property "mode".
enum class GameMode {
    PvP = 0,
    TeamFight = 1,
    ZombieSurvival = 2,
    CaptureFlag = 3,
    BattleRoyalePvP = 4,
    BattleRoyaleTeams = 5,
    ChickJump = 6,
    ZombieKill = 7,
    Training = 8,
    OnlyKnifes = 9,
    Duels = 10,
    SniperFight = 11,
    FreeMode = 12,
    ZombieGrinder = 13,
    Sandbox = 14,
    PlantBomb = 15,
    PresentFight = 16,
    Tourney = 17,
    Classic = 18,
};

inline constexpr int kGameModeCount = 19;

}  // namespace sk
