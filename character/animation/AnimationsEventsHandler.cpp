/*
 * Turns messages named in animation clips into calls on the character. DeclareMessages binds the
 * names to methods, and Awake finds the motor if none was set. Shots, melee strikes and grenade
 * releases go to the motor; reload and arrow messages go to the weapon that CurrentWeapon finds
 * through the motor at that moment. Where the motor or weapon is missing, the call meant for it is
 * silently dropped.
 */
#include "character/animation/AnimationsEventsHandler.h"

#include "character/animation/CharacterAnimation.h"
#include "character/motor/CharacterMotor.h"
#include "character/weapons/PlayerWeaponManager.h"

namespace sk {

void AnimationsEventsHandler::DeclareMessages(MessageTable& table) {
    // The strings are the lookup keys, so they must match the names the senders use, spelling
    // included; renaming a method does not change them.
    table.Add("ShootEvent", &AnimationsEventsHandler::ShootEvent);
    table.Add("MeleeAttackEvent", &AnimationsEventsHandler::MeleeAttackEvent);
    table.Add("TwrowGrenadeEvent", &AnimationsEventsHandler::TwrowGrenadeEvent);
    table.Add("ShootCycleEnded", &AnimationsEventsHandler::ShootCycleEnded);
    table.Add("PlayReloadSound", &AnimationsEventsHandler::PlayReloadSound);
    table.Add("OnReloadFinished", &AnimationsEventsHandler::OnReloadFinished);
    table.Add("ShowArrow", &AnimationsEventsHandler::ShowArrow);
    table.Add("HideArrow", &AnimationsEventsHandler::HideArrow);
}

void AnimationsEventsHandler::Awake() {
    if (!characterMotor)
        characterMotor = gameObject().GetComponentInParent<CharacterMotor>(true);
}

BaseWeaponScript* AnimationsEventsHandler::CurrentWeapon() const {
    const CharacterMotor* motor = characterMotor.Get();
    const PlayerWeaponManager* weapons =
        motor != nullptr ? motor->playerWeaponManager.Get() : nullptr;
    return weapons != nullptr ? weapons->CurrentWeapon() : nullptr;
}

void AnimationsEventsHandler::ShootEvent() {
    if (CharacterMotor* motor = characterMotor.Get())
        motor->FireCurrentWeapon();
}

void AnimationsEventsHandler::MeleeAttackEvent() {
    if (CharacterMotor* motor = characterMotor.Get())
        motor->MeleeStrikeEvent();
}

void AnimationsEventsHandler::TwrowGrenadeEvent() {
    // The held grenade is hidden even without a motor. CharacterAnimation::PlayGrenadeThrow is the
    // step that shows one, through a handle of its own.
    if (GameObject* held = grenade.Get())
        held->SetActive(false);
    if (CharacterMotor* motor = characterMotor.Get())
        motor->ReleaseGrenade();
}

void AnimationsEventsHandler::ShootCycleEnded() {
    CharacterMotor* motor = characterMotor.Get();
    if (motor == nullptr)
        return;
    // The animation settles "IsAttack" before the weapon may start a reload, because
    // CharacterAnimation::ReloadR reads that flag.
    if (CharacterAnimation* animation = motor->GetComponent<CharacterAnimation>())
        animation->ShootCycleEnded();
    if (BaseWeaponScript* weapon = CurrentWeapon())
        weapon->ReloadIfEmpty();
}

void AnimationsEventsHandler::PlayReloadSound() {
    if (BaseWeaponScript* weapon = CurrentWeapon())
        weapon->PlayReloadSound();
}

void AnimationsEventsHandler::OnReloadFinished() {
    if (BaseWeaponScript* weapon = CurrentWeapon())
        weapon->OnReloadFinished();
}

void AnimationsEventsHandler::ShowArrow() {
    if (BaseWeaponScript* weapon = CurrentWeapon())
        weapon->SendMessage("ShowArrow");
}

void AnimationsEventsHandler::HideArrow() {
    if (BaseWeaponScript* weapon = CurrentWeapon())
        weapon->SendMessage("HideArrow");
}

}  // namespace sk
