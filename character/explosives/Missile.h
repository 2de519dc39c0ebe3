#pragma once

#include "character/projectiles/BaseBulletScript.h"
#include "platform/physics/PhysicsTypes.h"

namespace sk {

// A rocket: it flies straight and blows up against the first solid thing that
// is not its shooter's, damaging (on the shooter's client) and pushing (on
// every client) what is within `damageRadius`.
class Missile : public BaseBulletScript {
public:
    float damageRadius = 5.0f;
    float explosionForce = 300.0f;
    float explosionUpModifier = 0.3f;
    ForceMode forceMode = ForceMode::Impulse;

    void OnTriggerContact(Collider& other) override;
    void OnHit(Collider& other) override;
    virtual void DealBlastDamage(Vector3 position);
    virtual void PushBodies(Vector3 position);

protected:
    // The blast at the missile's position, then back to the pool.
    void Blow();
};

}  // namespace sk
