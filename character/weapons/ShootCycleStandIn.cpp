/*
 * Polls the character's current weapon once a frame and turns its firing state into timed shots;
 * the two remote calls end a reload after a wait and count damage reactions. Update and ReloadR
 * each look the weapon up afresh through the character, so a missing character, manager or weapon
 * ends in a null check.
 */
#include "character/weapons/ShootCycleStandIn.h"

#include "character/motor/CharacterMotor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace sk {

const RpcTable& ShootCycleStandIn::Rpcs() {
    static const RpcTable table{
        Rpc("ReloadR", &ShootCycleStandIn::ReloadR, RpcSender::Owner),
        Rpc("PlayDamageReactionRPC", &ShootCycleStandIn::PlayDamageReactionRPC, RpcSender::Owner),
    };
    return table;
}

void ShootCycleStandIn::Awake() {
    character_ = GetComponent<CharacterMotor>();
}

void ShootCycleStandIn::Update() {
    CharacterMotor* character = character_.Get();
    PlayerWeaponManager* weapons =
        character != nullptr ? character->playerWeaponManager.Get() : nullptr;
    const BaseWeaponScript* weapon = weapons != nullptr ? weapons->CurrentWeapon() : nullptr;
    const bool firing = weapon != nullptr && weapon->IsFiring();
    // The first frame of a burst shoots at once, and held fire then waits for nextShot_: with
    // shootDuration 0.1, a burst begun at 2.0 shoots again on the first frame at or after 2.1.
    if (firing && (!wasFiring_ || Time::time() >= nextShot_)) {
        nextShot_ = Time::time() + weapon->shootDuration;
        character->FireCurrentWeapon();
    }
    wasFiring_ = firing;
}

Routine ShootCycleStandIn::ReloadR() {
    co_await WaitForSeconds{reloadSeconds};
    CharacterMotor* character = character_.Get();
    PlayerWeaponManager* weapons =
        character != nullptr ? character->playerWeaponManager.Get() : nullptr;
    if (BaseWeaponScript* weapon = weapons != nullptr ? weapons->CurrentWeapon() : nullptr)
        weapon->OnReloadFinished();
}

void ShootCycleStandIn::PlayDamageReactionRPC() {
    ++damageReactions;
}

}  // namespace sk
