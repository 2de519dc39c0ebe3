/*
 * Passes hits on a body part to its character, scaled by the part.
 */
#include "character/motor/BodyPartDmgReceiver.h"

#include "character/damage/CombatLayers.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Physics.h"

namespace sk {

void BodyPartDmgReceiver::Awake() {
    if (!myPlayer)
        myPlayer = gameObject().GetComponentInParent<CharacterMotor>(true);
    // Capsules walk through body parts, their own and others'.
    Physics::IgnoreLayerCollision(CombatLayers::kPlayer, CombatLayers::kBodyPart);
}

void BodyPartDmgReceiver::Damage(float dmg, int fromWhom) {
    // With a multiplier of 2, a hit of 35 arrives as 70. Without a character the hit is dropped.
    if (CharacterMotor* player = myPlayer.Get())
        player->ApplyDamageChecked(damageMultiplier * dmg, bodyPart, fromWhom);
}

}  // namespace sk
