#pragma once

#include "character/weapons/BaseWeaponScript.h"

namespace sk {

// A plain gun; its template turns on the sniper scope (hasSniperMode).
class SniperRifle : public BaseWeaponScript {
public:
    SniperRifle() { hasSniperMode = true; }
};

}  // namespace sk
