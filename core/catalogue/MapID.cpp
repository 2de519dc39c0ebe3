/*
 * Converts map ids to and from names and numbers through one table indexed by the enum's value.
 * Table and enum must keep the same order, since nothing else ties a name to its id.
 */
#include "core/catalogue/MapID.h"

namespace sk {

// "Trench" stands at index 4 because MapID::Trench is 4. A name left out would shift the later
// ones and leave an empty last entry.
const std::array<std::string_view, kMapIDCount> kMapIDNames = {
    "Dust2",           "Dungeons",      "DravoHouse",       "DesertSity",      "Trench",
    "BotsPlace",       "SciFiHouse",    "SciFiCity",        "DravoHouseSnow",  "Dust2Snow",
    "LegasyGB",        "MistyTown",     "DesertBase",       "TownBridge",      "ScaryHouse",
    "TheVoid",         "DesertVoid",    "OldVillage",       "SurrounHouse",    "EmptyDesert",
    "SummerCity",      "Dust3",         "DustTraining",     "ScaryDust2",      "SurrounHouseZM",
    "FarmJump",        "SniperLego",    "SniperDust",       "Military2",       "Office",
    "ScaryIsland",     "Island",        "ScaryMilitary",    "MountainVillage", "CalmingTown",
    "ScaryDravoHouse", "HouseJump",     "DravoHouseSnowPF", "Dust2SnowPF",     "MiniCity",
    "BotsPlaceSnow",   "DesertBaseSun", "SciFiJump",        "DravoHouseDM",    "JumpBuild",
    "RoadJump",
};

std::string_view MapIDName(MapID id) {
    const int value = static_cast<int>(id);
    if (value < 0 || value >= kMapIDCount)
        return {};
    return kMapIDNames[static_cast<std::size_t>(value)];
}

// Compares in table order and minds case, so "dust2" finds nothing.
std::optional<MapID> MapIDFromName(std::string_view name) {
    for (int i = 0; i < kMapIDCount; ++i) {
        if (kMapIDNames[static_cast<std::size_t>(i)] == name)
            return static_cast<MapID>(i);
    }
    return std::nullopt;
}

std::optional<MapID> MapIDFromInt(int value) {
    // Checked before the cast: 45 gives RoadJump, while 46 and -1 give nullopt.
    if (value < 0 || value >= kMapIDCount)
        return std::nullopt;
    return static_cast<MapID>(value);
}

}  // namespace sk
