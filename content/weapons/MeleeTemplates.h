#pragma once

#include <string_view>

namespace sk {

class BaseMeleeWeapon;
class GameObject;

// The melee weapons of the catalogue (fists, knife, boxing gloves, sword,
// chainsaw, bow): each weapon id's class, its blade pivot (the strike's line
// starts there, along the weapon's forward) and what it strikes.
class MeleeTemplates {
public:
    // Adds the melee weapon of catalogue id `id` to a weapon template's root.
    static BaseMeleeWeapon& Add(GameObject& root, std::string_view id);
};

}  // namespace sk
