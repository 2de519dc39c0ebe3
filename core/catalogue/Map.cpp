/*
 * Turns a game mode into a pointer to the Map member that holds its flag, so one lookup can be
 * applied to any map. Modes without a flag give nullptr, which must be tested before use, as
 * IsCompatible does.
 */
#include "core/catalogue/Map.h"

namespace sk {

// The result is tied to no map: for PvP it is &Map::PvPCompatible, and map.*flag then reads that
// map's own value.
bool Map::*Map::FlagFor(GameMode mode) {
    switch (mode) {
        case GameMode::PvP:
            return &Map::PvPCompatible;
        case GameMode::TeamFight:
            return &Map::teamFightCompatible;
        case GameMode::CaptureFlag:
            return &Map::captureFlagCompatible;
        case GameMode::BattleRoyalePvP:
            return &Map::BattleRoyale_PvPCompatible;
        case GameMode::BattleRoyaleTeams:
            return &Map::BattleRoyale_TeamsCompatible;
        case GameMode::ChickJump:
            return &Map::ChickJumpCompatible;
        case GameMode::Sandbox:
            return &Map::SandboxCompatible;
        case GameMode::ZombieKill:
            return &Map::ZombieKillCompatible;
        case GameMode::OnlyKnifes:
            return &Map::onlyKnifesCompatible;
        case GameMode::Training:
            return &Map::TrainingCompatible;
        case GameMode::Duels:
            return &Map::DuelsCompatible;
        case GameMode::SniperFight:
            return &Map::SniperFightCompatible;
        case GameMode::ZombieGrinder:
            return &Map::ZombieGrinderCompatible;
        case GameMode::FreeMode:
            return &Map::FreemodeCompatible;
        case GameMode::PlantBomb:
            return &Map::PlantBombCompatible;
        case GameMode::PresentFight:
            return &Map::PresentFightCompatible;
        case GameMode::Classic:
            return &Map::ClassicCompatible;
        case GameMode::ZombieSurvival:
        case GameMode::Tourney:
            return nullptr;
    }
    // Reached by a number cast to GameMode that matches no case; without it the function would end
    // without a value.
    return nullptr;
}

}  // namespace sk
