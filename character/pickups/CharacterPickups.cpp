#include "character/pickups/CharacterPickups.h"

#include "character/damage/DamageReciver2.h"
#include "character/motor/CharacterMotor.h"
#include "character/weapons/PlayerWeaponManager.h"
#include "platform/engine/GameObject.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/Collider.h"

namespace sk {

namespace {

void Play(CharacterMotor& motor, const AudioClip& clip) {
    if (AudioSource* source = motor.BonusAudioSource.Get(); source != nullptr && clip)
        source->PlayOneShot(clip);
}

}  // namespace

void CharacterPickups::Awake() {
    if (!character)
        character = GetComponent<CharacterMotor>();
}

void CharacterPickups::OnTriggerEnter(Collider& other) {
    CharacterMotor* motor = character.Get();
    GameObject& pickup = other.gameObject();
    if (motor == nullptr || pickup.destroyPending())
        return;
    if (Take(*motor, pickup))
        Object::Destroy(&pickup);
}

bool CharacterPickups::Take(CharacterMotor& motor, GameObject& pickup) {
    PlayerWeaponManager* weapons = motor.playerWeaponManager.Get();
    const bool owner = motor.IsMine() && !motor.isRemoteCopy;
    if (pickup.CompareTag("Ammo")) {
        BaseWeaponScript* weapon = weapons != nullptr ? weapons->CurrentWeapon() : nullptr;
        if (weapon == nullptr || !weapon->AddAmmoBonus())
            return false;
        Play(motor, motor.bonusSounds.ammo);
        return true;
    }
    if (pickup.CompareTag("LootGun")) {
        if (owner && weapons != nullptr)
            weapons->UnlockLootWeapon(pickup.name());
        Play(motor, motor.bonusSounds.ammo);
        return true;
    }
    struct Throwable {
        const char* tag;
        BulletType type;
    };
    static constexpr Throwable kThrowables[] = {{"Grenade", BulletType::Grenade},
                                                {"SmokeGrenade", BulletType::SmokeGrenade},
                                                {"MolotovGrenade", BulletType::MolotovGrenade}};
    for (const Throwable& throwable : kThrowables) {
        if (!pickup.CompareTag(throwable.tag))
            continue;
        if (!owner || weapons == nullptr || !weapons->AddGrenades(1, throwable.type))
            return false;
        Play(motor, motor.bonusSounds.ammo);
        return true;
    }
    if (pickup.CompareTag("Life")) {
        if (!owner || motor.GetHitPoints() >= static_cast<float>(motor.playerInfo.max_hp))
            return false;
        if (DamageReciver2* receiver = motor.GetComponent<DamageReciver2>())
            receiver->Heal(kLifeHeal);
        else
            motor.AddHealth(kLifeHeal);
        Play(motor, motor.bonusSounds.lifeHeart);
        return true;
    }
    return false;
}

}  // namespace sk
