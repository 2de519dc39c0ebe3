/*
 * Splits a shot in two: Fire spends the owner's round and sends muzzle position and aim, and
 * SpawnRemoteBullet launches the rocket with its sound and updates the one seen in the barrel.
 */
#include "character/weapons/MiniRPG.h"

#include "character/weapons/PlayerWeaponManager.h"
#include "platform/engine/GameObject.h"

namespace sk {

void MiniRPG::Fire() {
    if (!weaponEnabled || weaponDisabled || !gameObject().activeInHierarchy())
        return;
    if (ammo == 0) {
        Reload();
        if (AudioSource* sound = shootSound.Get())
            sound->Stop();
        return;
    }
    if (!IsOwner() || bulletPivots.empty())
        return;
    // Muzzle and sender are checked before the ammunition drops, so a shot that cannot be sent
    // costs nothing.
    const Transform* muzzle = bulletPivots.front().Get();
    IShotSender* sender = shootRPCDelegate.Get();
    if (muzzle == nullptr || sender == nullptr)
        return;
    SetAmmo(ammo - 1);
    Quaternion aim = muzzle->rotation();
    if (const PlayerWeaponManager* manager = AimingManager()) {
        const Vector3 toTarget = manager->bulletTargetPoint - muzzle->position();
        // A target point on the muzzle gives no direction to look along; the muzzle's own rotation
        // then stands.
        if (toTarget.sqrMagnitude() > 1e-8f)
            aim = Quaternion::LookRotation(toTarget);
    }
    sender->SendPushBullet(muzzle->position(), aim.eulerAngles(), 0.0f);
}

void MiniRPG::SpawnRemoteBullet(Vector3 position, Vector3 eulerAngles, float time) {
    BaseWeaponScript::SpawnRemoteBullet(position, eulerAngles, time);
    if (AudioSource* sound = shootSound.Get()) {
        if (isLoopSound)
            sound->SetTime(0.0f);
        else
            sound->PlayOneShot(sound->clip());
    }
    // With one round left, the owner's Fire has already set `ammo` to 0, so the barrel empties as
    // the rocket leaves.
    if (GameObject* rocket = missileInBarrel.Get())
        rocket->SetActive(ammo > 0);
}

}  // namespace sk
