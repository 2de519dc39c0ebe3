/*
 * On the owner only, spends one shot, picks the pivot it leaves from and sends that pivot's
 * position and angles.
 */
#include "character/weapons/SyncShootGun.h"

#include "character/weapons/WeaponFiring.h"

namespace sk {

void SyncShootGun::PushBulletEvent() {
    if (!IsOwner())
        return;
    const int pivots = static_cast<int>(bulletPivots.size());
    const int pivot =
        shootType == ShootType::ByQueue ? WeaponFiring::QueuePivot(shotCounter, pivots) : 0;
    SetAmmo(ammo - 1);
    // Without pivots the index is 0 and 0 < 0 fails, so the empty list is not read.
    const Transform* muzzle =
        pivot < pivots ? bulletPivots[static_cast<std::size_t>(pivot)].Get() : nullptr;
    if (IShotSender* sender = shootRPCDelegate.Get(); sender != nullptr && muzzle != nullptr)
        sender->SendPushBullet(muzzle->position(), muzzle->eulerAngles(), 0.0f);
    ++shotCounter;
}

}  // namespace sk
