#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/MonoBehaviour.h"

namespace sk {

class BaseWeaponScript;
class CharacterMotor;

// Beside the character's animator: receives the events its clips fire (on
// every copy) and hands them to the character and its drawn weapon.
class AnimationsEventsHandler : public MonoBehaviour {
public:
    Handle<CharacterMotor> characterMotor;  // found above when unset
    Handle<GameObject> grenade;             // the hand-held grenade

    static void DeclareMessages(MessageTable& table);

    void Awake() override;

    void ShootEvent();
    void MeleeAttackEvent();
    void TwrowGrenadeEvent();
    void ShootCycleEnded();
    void PlayReloadSound();
    void OnReloadFinished();
    // A bow's draw: passed to the drawn weapon by name (character/melee).
    void ShowArrow();
    void HideArrow();

private:
    BaseWeaponScript* CurrentWeapon() const;
};

}  // namespace sk
