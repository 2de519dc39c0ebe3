#pragma once

#include "character/damage/BodyPart.h"
#include "character/damage/DamageReciver2.h"
#include "character/motor/CharacterMotor.h"
#include "platform/engine/Handle.h"

namespace sk {

// On a character's body-part collider (tag "BodyPart", layer
// CombatLayers::kBodyPart): scales a hit by the part's multiplier and hands it
// to the character's damage entry.
class BodyPartDmgReceiver : public DamageReciver2 {
public:
    float damageMultiplier = 1.0f;
    Handle<CharacterMotor> myPlayer;  // the character above, found when unset
    BodyPart bodyPart = BodyPart::Body;

    void Awake() override;
    void Damage(float dmg, int fromWhom) override;
};

}  // namespace sk
