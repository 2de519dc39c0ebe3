#pragma once

#include "character/damage/IDamageable.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/physics/Rigidbody.h"

namespace sk {

// A ball that bullets knock away. A flying bullet (an object tagged
// "Bullet") that strikes it pushes it away from the bullet; a traced shot,
// which reaches it as damage, pushes it away from the shooter.
class BallPushByBullet : public MonoBehaviour, public IDamageable {
public:
    float pushForce = 10.0f;
    Handle<Rigidbody> body;

    void Awake() override;
    void OnCollisionEnter(const Collision& collision) override;
    void Damage(float val, int fromWhom) override;

private:
    void PushAwayFrom(Vector3 from);
};

}  // namespace sk
