/*
 * Throws a grenade whose speed grows with the time the button was held. StartFire stores that
 * time, Fire runs on the owner and sends the throw through the character, and ThrowProjectile then
 * launches the grenade on each client. The loaded model follows the ammo count, so it is refreshed
 * after each change made here.
 */
#include "character/launchers/ArmGrenadeLauncher.h"

#include "character/explosives/BaseGrenade.h"
#include "character/motor/CharacterMotor.h"

namespace sk {

void ArmGrenadeLauncher::OnEnable() {
    SyncShootGun::OnEnable();
    ShowPlaceholder();
}

void ArmGrenadeLauncher::ShowPlaceholder() {
    if (GameObject* loaded = grenadeBulletPlaceholder.Get())
        loaded->SetActive(ammo > 0);
}

void ArmGrenadeLauncher::StartFire(float strength) {
    SyncShootGun::StartFire(strength);
    holdStrength = strength;
}

void ArmGrenadeLauncher::Fire() {
    if (!IsOwner())
        return;
    CharacterMotor* character = OwnerCharacter();
    if (ammo == 0) {
        if (AudioSource* sound = shootSound.Get()) {
            // The sound is stopped first, so the dry click does not play over the end of a shot.
            sound->Stop();
            if (!sound->isPlaying())
                sound->PlayOneShot(dryFireClip);
        }
    } else if (!bulletPivots.empty() && bulletPivots.front() && character != nullptr) {
        const Transform& pivot = *bulletPivots.front();
        // Held for 1.5 seconds this gives 1.5 x 8 + 5 = 17, and a tap of nearly zero still throws
        // at about 5.
        character->SendThrowBullet(pivot.position(), pivot.eulerAngles(),
                                   holdStrength * kStrengthPerSecond + kBaseStrength);
        SpendShot();
        ShowPlaceholder();
    }
    // Shooting ends after a dry click as well as after a throw.
    if (character != nullptr)
        character->StopShooting();
}

void ArmGrenadeLauncher::ThrowProjectile(Vector3 position, Vector3 eulerAngles, float strength) {
    if (AudioSource* sound = shootSound.Get(); sound != nullptr && !sound->isPlaying())
        sound->Play();
    BaseBulletScript* projectile = SpawnProjectile(position, Quaternion::Euler(eulerAngles));
    auto* grenade = dynamic_cast<BaseGrenade*>(projectile);
    if (grenade == nullptr) {
        // A bullet type without a grenade template throws nothing.
        if (projectile != nullptr)
            projectile->RecycleSelf();
        return;
    }
    grenade->Throw(strength, kThrowTorque);
}

bool ArmGrenadeLauncher::AddAmmoBonus() {
    SetAmmo(ammo + _findedAmmoBonusCount);
    ShowPlaceholder();
    return true;
}

}  // namespace sk
