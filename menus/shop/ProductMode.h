#pragma once

#include <optional>

namespace sk {

// The shop's categories, numbered as the category tabs pass them; 12 and 16
// are no categories.
enum class ProductMode {
    WeaponsCat1 = 0,
    Players = 1,
    Hats = 2,
    Shoes = 3,
    Eyes = 4,
    Smiles = 5,
    Vehicles = 6,
    Pets = 7,
    OtherVehicles = 8,
    WeaponsCat2 = 9,
    Bodyguards = 10,
    Horses = 11,
    Packs = 13,
    Suits = 14,
    Tails = 15,
    Earrings = 17,
    WeaponSkin = 18,
    WeaponCases = 19,
};

// The member's name ("WeaponsCat1" ...).
const char* ProductModeName(ProductMode mode);
// The member with that number; nothing for 12, 16 and numbers out of range.
std::optional<ProductMode> ProductModeFromInt(int value);

inline bool IsWeaponMode(ProductMode mode) {
    return mode == ProductMode::WeaponsCat1 || mode == ProductMode::WeaponsCat2;
}
// The categories shown on the vehicle stand (vehicles, other vehicles, pets, horses).
inline bool IsStandMode(ProductMode mode) {
    return mode == ProductMode::Vehicles || mode == ProductMode::Pets ||
           mode == ProductMode::OtherVehicles || mode == ProductMode::Horses;
}
inline bool IsCreatureMode(ProductMode mode) {
    return mode == ProductMode::Pets || mode == ProductMode::Horses;
}

}  // namespace sk
