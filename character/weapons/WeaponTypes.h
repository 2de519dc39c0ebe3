#pragma once

namespace sk {

enum class WeaponClass { Gun = 0, Melee = 1 };

// The weapon tab of the shop and the selector that lists the weapon.
enum class WeaponMenuCategory { Cat1 = 0, Cat2 = 1 };

enum class ShootType {
    SingleOne = 0,  // one bullet from the first pivot
    AllAtOne = 1,   // one bullet from every pivot at once
    ByQueue = 2,    // one bullet per shot, the pivots in turn
};

// Handed to the touch controls: fire when the button goes down or up.
enum class ShootBtnMode { ShootOnDown = 0, ShootOnUp = 1 };

}  // namespace sk
