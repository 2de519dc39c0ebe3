#include "character/launchers/GrenadeGun.h"

#include "character/explosives/BaseGrenade.h"

namespace sk {

void GrenadeGun::SpawnBulletAtPivot(int pivot) {
    lastBullet.Reset();
    BaseWeaponScript::SpawnBulletAtPivot(pivot);
    auto* grenade = dynamic_cast<BaseGrenade*>(lastBullet.Get());
    if (grenade == nullptr)
        return;
    grenade->Throw(kShotSpeed, 0.0f);
    // For this shot only: the grenade gives the flag back with itself.
    grenade->explodeOnContact = true;
}

}  // namespace sk
