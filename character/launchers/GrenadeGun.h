#pragma once

#include "character/weapons/BaseWeaponScript.h"

namespace sk {

// A gun that fires grenades which burst on their first contact (or at the
// end of their fuse).
class GrenadeGun : public BaseWeaponScript {
public:
    static constexpr float kShotSpeed = 20.0f;

    void SpawnBulletAtPivot(int pivot) override;
};

}  // namespace sk
