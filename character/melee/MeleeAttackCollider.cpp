/*
 * Deals a weapon's damagePerHit to receivers that enter its trigger, reading the weapon's state at
 * the moment of contact.
 */
#include "character/melee/MeleeAttackCollider.h"

#include "character/damage/DamageReciver2.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/roomclient/NetworkView.h"

namespace sk {

void MeleeAttackCollider::Awake() {
    // A weapon assigned beforehand is kept.
    if (!weapon)
        weapon = GetComponentInParent<BaseMeleeWeapon>(true);
}

void MeleeAttackCollider::OnTriggerEnter(Collider& other) {
    BaseMeleeWeapon* held = weapon.Get();
    // Live only while the weapon attacks, and only on the owner's client.
    if (held == nullptr || !held->IsOwner() || !held->IsFiring())
        return;
    DamageReciver2* receiver = other.gameObject().GetComponent<DamageReciver2>();
    if (receiver == nullptr)
        return;
    // The receiver may sit deep in a character, so the view is searched upwards. Targets without a
    // view can still be hurt.
    const NetworkView* view = other.gameObject().GetComponentInParent<NetworkView>(true);
    if (view != nullptr && view->viewId() == held->GetOwnerViewId())
        return;
    receiver->Damage(held->damagePerHit, held->GetOwnerViewId());
}

}  // namespace sk
