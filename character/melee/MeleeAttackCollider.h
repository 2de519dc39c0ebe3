#pragma once

#include "character/melee/BaseMeleeWeapon.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace sk {

// A trigger on a melee weapon that hurts what it touches while the weapon
// attacks, on the owner's client only and never its wielder.
class MeleeAttackCollider : public MonoBehaviour {
public:
    Handle<BaseMeleeWeapon> weapon;  // the weapon above, found when created

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace sk
