/*
 * Turns categories into names and plain numbers into checked categories. Both functions repeat the
 * enum's members by hand, so a new category needs its own case in the switch and a fresh look at
 * the range and its gaps.
 */
#include "menus/shop/ProductMode.h"

namespace sk {

const char* ProductModeName(ProductMode mode) {
    switch (mode) {
        case ProductMode::WeaponsCat1:
            return "WeaponsCat1";
        case ProductMode::Players:
            return "Players";
        case ProductMode::Hats:
            return "Hats";
        case ProductMode::Shoes:
            return "Shoes";
        case ProductMode::Eyes:
            return "Eyes";
        case ProductMode::Smiles:
            return "Smiles";
        case ProductMode::Vehicles:
            return "Vehicles";
        case ProductMode::Pets:
            return "Pets";
        case ProductMode::OtherVehicles:
            return "OtherVehicles";
        case ProductMode::WeaponsCat2:
            return "WeaponsCat2";
        case ProductMode::Bodyguards:
            return "Bodyguards";
        case ProductMode::Horses:
            return "Horses";
        case ProductMode::Packs:
            return "Packs";
        case ProductMode::Suits:
            return "Suits";
        case ProductMode::Tails:
            return "Tails";
        case ProductMode::Earrings:
            return "Earrings";
        case ProductMode::WeaponSkin:
            return "WeaponSkin";
        case ProductMode::WeaponCases:
            return "WeaponCases";
    }
    // Reached only by a value that matches no case, such as one cast from 12.
    return "";
}

std::optional<ProductMode> ProductModeFromInt(int value) {
    // The check comes before the cast, since a cast 12 would be a ProductMode that no case
    // handles. So 11 gives Horses, 13 gives Packs, and -1, 12, 16 and 20 give nothing.
    if (value < 0 || value > 19 || value == 12 || value == 16)
        return std::nullopt;
    return static_cast<ProductMode>(value);
}

}  // namespace sk
