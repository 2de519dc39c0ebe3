/*
 * Turns firing into flame effects on each client and, on the owner's copy alone, into up to four
 * line checks that deal the gun record's damage to the first thing struck.
 */
#include "character/weapons/FlameThrowerGun.h"

#include "character/damage/DamageReciver2.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace sk {

void FlameThrowerGun::Fire() {
    if (!weaponEnabled || weaponDisabled || !gameObject().activeInHierarchy())
        return;
    if (ParticleSystem* attack = fireFlameAttack.Get(); attack != nullptr && !attack->isPlaying()) {
        if (ParticleSystem* idle = fireFlameIdle.Get())
            idle->Stop();
        attack->Play();
    }
    // Each copy's checks would report the same hit again; the owner's counts.
    if (!IsOwner())
        return;
    const Transform& t = transform();
    const Vector3 p = t.position();
    const Vector3 f = t.forward();
    // The checks begin 0.25 ahead of the weapon and end `attackDist` from it: with 5, one ends
    // dead ahead and the others 0.4 to the right, left and above that point.
    const Vector3 start = p + f * kStartOffset;
    const Vector3 reach = p + f * attackDist;
    const Vector3 ends[] = {reach, reach + t.right() * kSideOffset, reach - t.right() * kSideOffset,
                            reach + t.up() * kSideOffset};
    for (const Vector3& end : ends) {
        RaycastHit hit;
        if (!Physics::Linecast(start, end, hit, Physics::AllLayers))
            continue;
        if (hit.collider) {
            if (auto* receiver = hit.collider->gameObject().GetComponent<DamageReciver2>())
                receiver->Damage(GetDamage(), GetOwnerViewId());
        }
        // The first line to hit anything ends the call, receiver or not: a wall struck by the
        // centre line blocks the side lines, and one call damages at most one receiver.
        return;
    }
}

void FlameThrowerGun::StopFire() {
    BaseWeaponScript::StopFire();
    if (ParticleSystem* attack = fireFlameAttack.Get())
        attack->Stop();
    if (ParticleSystem* idle = fireFlameIdle.Get())
        idle->Play();
}

}  // namespace sk
