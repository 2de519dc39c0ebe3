#pragma once

#include <string>
#include <vector>

namespace sk {

class World;

// The pickups of the maps: the four bonus templates (tagged as the character
// collects them), the loot guns a broken crate drops, the networked loot crate,
// and the map part that places the generator (a scene view) with the crates'
// points.
class PickupContent {
public:
    static constexpr const char* kAmmoBonus = "AmmoBonus";
    static constexpr const char* kLifeBonus = "LifeBonus";
    static constexpr const char* kSmokeBonus = "SmokeBonus";
    static constexpr const char* kMolotovBonus = "MolotovBonus";
    static constexpr const char* kLootBox = "LootBox";
    static constexpr const char* kGenerator = "AmmoGenerator";
    static constexpr const char* kLootBoxPoints = "LootBoxPoints";
    // Pickups and bonuses lie on the layer that casts pass through.
    static constexpr int kPickupLayer = 2;

    // The weapon ids a crate may drop; each loot template is named after its
    // weapon, the name the character unlocks.
    static const std::vector<std::string>& LootWeapons();
    static std::string LootTemplate(const std::string& weaponId);

    // Registers every template (once per process).
    static void RegisterAll();
    // Adds the generator and the crates' points to the map scene being built.
    static void AddObjects(World& world);
};

}  // namespace sk
