/*
 * Sends a bottle tumbling along its own forward direction and turns it into a fire when it strikes
 * something. The collision handler passes its damage, radius and thrower's view to the new zone,
 * then ends in Explode() even when no pool manager or fire template was found.
 */
#include "character/explosives/MolotovBullet.h"

#include "character/effects/MolotovFireZone.h"
#include "character/projectiles/WeaponsPoolManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace sk {

// A speed of 0 or less becomes 25, and the caller's torque is ignored in favour of the fixed one
// below.
void MolotovBullet::Throw(float speed, float) {
    if (Rigidbody* body = Body()) {
        body->SetVelocity(transform().forward() * (speed > 0.0f ? speed : kDefaultSpeed));
        body->SetAngularVelocity(Vector3::zero);
        body->AddTorque(Vector3(199, 114, 298), ForceMode::Impulse);
    }
}

void MolotovBullet::OnGrenadeCollision(const Collision& collision) {
    const Vector3 at = transform().position();
    if (WeaponsPoolManager* pool = WeaponsPoolManager::Instance())
        pool->ShowSurfaceImpact(at, Vector3(0, 1, 0), BulletType::MolotovGrenade);
    if (const GameObject* fire = fireZoneTemplate.Get()) {
        // A collision without contacts falls back to the bottle's position, because front() needs
        // a non-empty list.
        const Vector3 point = collision.contacts.empty() ? at : collision.contacts.front().point;
        GameObject& zone = Object::Instantiate(*fire, point, Quaternion::identity);
        if (auto* burning = zone.GetComponent<MolotovFireZone>())
            burning->Begin(damage, damageRadius, parentView.Get());
    } else {
        Debug::LogError("The molotov '" + gameObject().name() + "' has no fire zone template");
    }
    Explode();
}

}  // namespace sk
