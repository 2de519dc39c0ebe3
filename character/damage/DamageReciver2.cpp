/*
 * Looks the health owner up on demand and passes hits and healing on to it.
 */
#include "character/damage/DamageReciver2.h"

#include "platform/engine/GameObject.h"

namespace sk {

void DamageReciver2::Start() {
    // Allows a second search, in case an early hit looked before the owner was added.
    looked_ = false;
    Target();
}

IHealthOwner* DamageReciver2::Target() {
    if (!looked_ && !myTarget) {
        looked_ = true;
        myTarget = GetComponent<IHealthOwner>();
    }
    return myTarget.Get();
}

void DamageReciver2::Damage(float dmg, int fromWhom) {
    if (IHealthOwner* target = Target())
        target->ApplyDamage(dmg, fromWhom);
}

void DamageReciver2::Heal(float amount) {
    if (IHealthOwner* target = Target())
        target->AddHealth(amount);
}

}  // namespace sk
