/*
 * Decides what happens when a character touches a pickup, going by the pickup's tag.
 * OnTriggerEnter has two paths: a pickup with an IPickupClaim is only asked for, after WouldTake
 * agrees, while one without is applied by Take at once and destroyed. A claim that is won comes
 * back through Grant, which runs the same Take but leaves removing the pickup to its caller.
 * WouldTake is a dry run of Take, so a change to a rule in one usually belongs in the other.
 */
#include "character/pickups/CharacterPickups.h"

#include "character/damage/DamageReciver2.h"
#include "character/motor/CharacterMotor.h"
#include "character/pickups/IPickupClaim.h"
#include "character/weapons/PlayerWeaponManager.h"
#include "platform/engine/GameObject.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/Collider.h"

namespace sk {

namespace {

// A missing source or an unset clip just means silence; the pickup still counts as taken.
void Play(CharacterMotor& motor, const AudioClip& clip) {
    if (AudioSource* source = motor.BonusAudioSource.Get(); source != nullptr && clip)
        source->PlayOneShot(clip);
}

struct Throwable {
    const char* tag;
    BulletType type;
};
// Read by both WouldTake and Take, so a new throwable needs a row here and a case in HasRoomFor,
// whose default refuses it.
constexpr Throwable kThrowables[] = {{"Grenade", BulletType::Grenade},
                                     {"SmokeGrenade", BulletType::SmokeGrenade},
                                     {"MolotovGrenade", BulletType::MolotovGrenade}};

// Whether the counter of a throwable is below its cap.
bool HasRoomFor(const PlayerWeaponManager& weapons, BulletType type) {
    switch (type) {
        case BulletType::Grenade:
            return weapons.grenadesCount < weapons.MAX_GRENADES;
        case BulletType::SmokeGrenade:
            return weapons.smokeGrenadesCount < weapons.MAX_SMOKE_GRENADES;
        case BulletType::MolotovGrenade:
            return weapons.molotovGrenadesCount < weapons.MAX_MOLOTOV_GRENADES;
        default:
            return false;
    }
}

}  // namespace

void CharacterPickups::Awake() {
    if (!character)
        character = GetComponent<CharacterMotor>();
}

bool CharacterPickups::IsOwner() const {
    const CharacterMotor* motor = character.Get();
    return motor != nullptr && motor->IsMine() && !motor->isRemoteCopy;
}

void CharacterPickups::OnTriggerEnter(Collider& other) {
    CharacterMotor* motor = character.Get();
    GameObject& pickup = other.gameObject();
    // A destroyed pickup can still be touched until it is really gone. Without this check a second
    // touch in that time would take it twice.
    if (motor == nullptr || pickup.destroyPending())
        return;
    if (IPickupClaim* claim = pickup.GetComponent<IPickupClaim>()) {
        // Taken once for the room: only our own character asks, and only for
        // what it could take now.
        if (IsOwner() && motor->IsAlive() && WouldTake(*motor, pickup))
            claim->Claim(*motor);
        // Returns even when nothing was asked for, so a claimable pickup is never applied or
        // destroyed by the touch alone.
        return;
    }
    if (Take(*motor, pickup))
        Object::Destroy(&pickup);
}

bool CharacterPickups::Grant(GameObject& pickup) {
    CharacterMotor* motor = character.Get();
    return motor != nullptr && IsOwner() && Take(*motor, pickup);
}

bool CharacterPickups::WouldTake(CharacterMotor& motor, const GameObject& pickup) const {
    const PlayerWeaponManager* weapons = motor.playerWeaponManager.Get();
    // Asks only for a weapon in hand. Whether that weapon accepts the ammunition is settled by
    // AddAmmoBonus in Take, so a granted claim can still yield false.
    if (pickup.CompareTag("Ammo"))
        return weapons != nullptr && weapons->CurrentWeapon() != nullptr;
    if (pickup.CompareTag("LootGun"))
        return true;
    for (const Throwable& throwable : kThrowables) {
        if (pickup.CompareTag(throwable.tag))
            return weapons != nullptr && HasRoomFor(*weapons, throwable.type);
    }
    if (pickup.CompareTag("Life"))
        return motor.GetHitPoints() < static_cast<float>(motor.playerInfo.max_hp);
    return false;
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
        // Only the owner unlocks the weapon, chosen by the pickup's object name. Other copies
        // still report it as taken, so it goes and sounds on their clients too.
        if (owner && weapons != nullptr)
            weapons->UnlockLootWeapon(pickup.name());
        Play(motor, motor.bonusSounds.ammo);
        return true;
    }
    for (const Throwable& throwable : kThrowables) {
        if (!pickup.CompareTag(throwable.tag))
            continue;
        // AddGrenades comes last because it changes the counter: a copy must be turned away before
        // it runs. When it refuses, the pickup stays.
        if (!owner || weapons == nullptr || !weapons->AddGrenades(1, throwable.type))
            return false;
        Play(motor, motor.bonusSounds.ammo);
        return true;
    }
    if (pickup.CompareTag("Life")) {
        if (!owner || motor.GetHitPoints() >= static_cast<float>(motor.playerInfo.max_hp))
            return false;
        // Healing goes through the damage receiver where there is one; AddHealth is the fallback
        // for a character without it.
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
