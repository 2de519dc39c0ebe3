/*
 * Lets a turret carry its own gun record and turns each bullet event into remote shots, with
 * `shootType` choosing the pivots and `shotCounter` carrying the queue's position from one event
 * to the next.
 */
#include "character/weapons/MissileTurretGun.h"

#include "character/weapons/WeaponFiring.h"

namespace sk {

void MissileTurretGun::Awake() {
    BaseWeaponScript::Awake();
    if (gunInfoOverrided) {
        bulletType = gunInfoOverrided->bulletType;
        // Runs after the base Awake so the override wins; a fire rate of 0 or below leaves
        // `shootDuration` as it was.
        if (gunInfoOverrided->GetFireRate() > 0.0f)
            shootDuration = gunInfoOverrided->GetFireRate();
    }
}

GunInfo* MissileTurretGun::GetGunInfo() {
    // The pointer leads into this component's own optional, so it is good only while the override
    // stays set.
    if (gunInfoOverrided)
        return &*gunInfoOverrided;
    return BaseWeaponScript::GetGunInfo();
}

void MissileTurretGun::PushBulletEvent() {
    if (!IsOwner())
        return;
    const int pivots = static_cast<int>(bulletPivots.size());
    switch (shootType) {
        case ShootType::SingleOne:
            SetAmmo(ammo - 1);
            SendShotFromPivot(0);
            break;
        case ShootType::ByQueue:
            SetAmmo(ammo - 1);
            SendShotFromPivot(WeaponFiring::QueuePivot(shotCounter, pivots));
            break;
        case ShootType::AllAtOne:
            // Each pivot costs a round: three pivots take `ammo` from 30 to 27.
            for (int i = 0; i < pivots; ++i) {
                SetAmmo(ammo - 1);
                SendShotFromPivot(i);
            }
            break;
    }
}

void MissileTurretGun::SendShotFromPivot(int pivot) {
    if (pivot < 0 || pivot >= static_cast<int>(bulletPivots.size()))
        return;
    const Transform* muzzle = bulletPivots[static_cast<std::size_t>(pivot)].Get();
    // The first-person camera's aim point joins when that camera exists; until
    // then a turret fires along its pivot.
    if (IShotSender* sender = shootRPCDelegate.Get(); sender != nullptr && muzzle != nullptr)
        sender->SendPushBullet(muzzle->position(), muzzle->eulerAngles(), 0.0f);
    // Counts after the send, so QueuePivot sees the number of shots before this one.
    ++shotCounter;
}

}  // namespace sk
