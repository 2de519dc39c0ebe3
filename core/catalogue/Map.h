#pragma once

#include <string>
#include <vector>

#include "core/catalogue/GameMode.h"
#include "core/catalogue/MapID.h"
#include "platform/ui/Sprite.h"

namespace sk {

// A playable map as the catalogue lists it, with the modes it offers.
struct Map {
    MapID mapID = MapID::Dust2;
    std::string name;
    Sprite icon;
    int order = 0;  // sort key, highest first
    bool isZombie = false;
    bool PvPCompatible = false;
    bool teamFightCompatible = false;
    bool captureFlagCompatible = false;
    bool BattleRoyale_PvPCompatible = false;
    bool BattleRoyale_TeamsCompatible = false;
    bool ChickJumpCompatible = false;
    bool SandboxCompatible = false;
    bool ZombieKillCompatible = false;
    bool onlyKnifesCompatible = false;
    bool TrainingCompatible = false;
    bool DuelsCompatible = false;
    bool SniperFightCompatible = false;
    bool ZombieGrinderCompatible = false;
    bool FreemodeCompatible = false;
    bool PlantBombCompatible = false;
    bool PresentFightCompatible = false;
    bool ClassicCompatible = false;
    std::vector<GameMode> compModes;  // kept from the content; nothing consults it

    // The flag of `mode`, or nullptr for the modes without one (ZombieSurvival,
    // Tourney, values out of range).
    static bool Map::*FlagFor(GameMode mode);
    // Whether the map offers `mode` (false for modes without a flag).
    bool IsCompatible(GameMode mode) const {
        bool Map::*flag = FlagFor(mode);
        return flag != nullptr && this->*flag;
    }
};

}  // namespace sk
