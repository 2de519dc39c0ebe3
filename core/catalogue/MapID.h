#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace sk {

// The map number carried in the room property "map"; a map's scene is named
// after its member.
enum class MapID {
    Dust2 = 0,
    Dungeons,
    DravoHouse,
    DesertSity,
    Trench,
    BotsPlace,
    SciFiHouse,
    SciFiCity,
    DravoHouseSnow,
    Dust2Snow,
    LegasyGB,
    MistyTown,
    DesertBase,
    TownBridge,
    ScaryHouse,
    TheVoid,
    DesertVoid,
    OldVillage,
    SurrounHouse,
    EmptyDesert,
    SummerCity,
    Dust3,
    DustTraining,
    ScaryDust2,
    SurrounHouseZM,
    FarmJump,
    SniperLego,
    SniperDust,
    Military2,
    Office,
    ScaryIsland,
    Island,
    ScaryMilitary,
    MountainVillage,
    CalmingTown,
    ScaryDravoHouse,
    HouseJump,
    DravoHouseSnowPF,
    Dust2SnowPF,
    MiniCity,
    BotsPlaceSnow,
    DesertBaseSun,
    SciFiJump,
    DravoHouseDM,
    JumpBuild,
    RoadJump,
};

inline constexpr int kMapIDCount = 46;

// Member names in value order; also the scene names.
extern const std::array<std::string_view, kMapIDCount> kMapIDNames;

// The member's name (the map's scene), or empty for a value out of range.
std::string_view MapIDName(MapID id);
// The member with that exact name.
std::optional<MapID> MapIDFromName(std::string_view name);
// The member with that number, when 0..45.
std::optional<MapID> MapIDFromInt(int value);

}  // namespace sk
