/*
 * Flies at a fixed speed and spin, deals direct damage on collision and otherwise ends by its
 * timer; the inherited Explode only recycles it, with no blast.
 */
#include "character/explosives/BotteBullet.h"

#include "character/damage/DamageReciver2.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace sk {

void BotteBullet::GrenadeStart() {
    Invoke("Explode", kLifeSeconds);
}

void BotteBullet::Throw(float, float) {
    if (Rigidbody* body = Body()) {
        body->SetVelocity(transform().forward() * kThrowSpeed);
        body->SetAngularVelocity(Vector3::zero);
        body->AddTorque(Vector3(189, 43, 218), ForceMode::Impulse);
    }
}

void BotteBullet::OnGrenadeCollision(const Collision& collision) {
    const Collider* other = collision.collider.Get();
    // Only the thrower's copy hurts, so a hit counts once.
    DamageReciver2* receiver =
        other != nullptr ? other->gameObject().GetComponent<DamageReciver2>() : nullptr;
    if (receiver != nullptr && DealsDamageHere())
        receiver->Damage(damage, parentView->viewId());
    // Last, because the base may recycle the bottle, and the damage above still needs its thrower.
    BaseGrenade::OnGrenadeCollision(collision);
}

}  // namespace sk
