#pragma once

#include "character/melee/BaseMeleeWeapon.h"
#include "platform/engine/MonoBehaviour.h"

namespace sk {

// Melee weapons that strike as the base does.
class BoxingGloves : public BaseMeleeWeapon {};
class Chainsaw : public BaseMeleeWeapon {};

// Marks a sword's template.
class MeleeSword : public MonoBehaviour {};

}  // namespace sk
