/*
 * Turns the first solid contact into a blast: damage, a push on nearby bodies, the visual, then
 * recycling. Damage passes through an ownership check, while the push runs on each copy that blows
 * up.
 */
#include "character/explosives/Missile.h"

#include <algorithm>
#include <vector>

#include "character/effects/AreaDamage.h"
#include "character/projectiles/WeaponsPoolManager.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace sk {

void Missile::OnTriggerContact(Collider& other) {
    if (!other.isTrigger())
        OnHit(other);
}

void Missile::OnHit(Collider&) {
    // A copy no longer active has had its blast, so a second contact in the same step does
    // nothing.
    if (gameObject().activeInHierarchy())
        Blow();
}

void Missile::Blow() {
    const Vector3 at = transform().position();
    DealBlastDamage(at);
    PushBodies(at);
    if (WeaponsPoolManager* pool = WeaponsPoolManager::Instance())
        pool->ShowSurfaceImpact(at, Vector3(0, 1, 0), type);
    RecycleSelf();
}

void Missile::DealBlastDamage(Vector3 position) {
    const NetworkView* shooter = parentView.Get();
    // A shooter who has left deals nothing; only the shooter's copy counts.
    if ((shooter == nullptr && parentViewID != 0) || (shooter != nullptr && !shooter->IsMine()))
        return;
    // Reached with a local shooter, or with no shooter and id 0; a null view with id 7 has
    // returned above.
    AreaDamage::Deal(position, damageRadius, damage, parentViewID, Physics::AllLayers,
                     [this](const Collider& c) { return IsShooters(c); });
}

void Missile::PushBodies(Vector3 position) {
    std::vector<Rigidbody*> pushed;
    for (const Handle<Collider>& collider : Physics::OverlapSphere(position, damageRadius)) {
        if (!collider || IsShooters(*collider))
            continue;
        Rigidbody* body = collider->attachedRigidbody();
        // A body with three colliders in range would otherwise be pushed three times.
        if (body == nullptr || std::find(pushed.begin(), pushed.end(), body) != pushed.end())
            continue;
        pushed.push_back(body);
        body->AddExplosionForce(explosionForce, position, damageRadius, explosionUpModifier,
                                forceMode);
    }
}

}  // namespace sk
