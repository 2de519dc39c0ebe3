#pragma once

namespace sk {

// Inventory and shop categories of the sandbox; sent as numbers in the room
// property "cats", so the values stay fixed.
enum class InventoryCategoryType {
    Props = 0,
    Vehicles = 1,
    Pets = 2,
    OtherVehicles = 3,
    Horses = 4,
    Food = 5,
    Plants = 6,
};

inline constexpr int kInventoryCategoryTypeCount = 7;

}  // namespace sk
