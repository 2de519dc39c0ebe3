/*
 * Replaces the missile's flight with rigid-body motion while keeping its blast: collisions go to
 * OnHit, which ignores a copy that is no longer active.
 */
#include "character/explosives/GrenadeBullet.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace sk {

void GrenadeBullet::Launch() {
    // Every shot from the pool is lobbed afresh, not only a copy's first.
    transform().Rotate(transform().right(), -kLobDegrees, Space::World);
    if (Rigidbody* body = GetComponent<Rigidbody>()) {
        // The rotation comes first, since this velocity follows the forward axis it has just
        // tilted.
        body->SetVelocity(transform().forward() * speed);
        body->SetAngularVelocity(Vector3::zero);
        body->AddRelativeTorque(Vector3(9.5f, 0, 0), ForceMode::Impulse);
    }
}

void GrenadeBullet::Step(float deltaTime) {
    AgeStep(deltaTime);
}

void GrenadeBullet::OnTriggerContact(Collider&) {}

void GrenadeBullet::OnCollisionEnter(const Collision& collision) {
    if (Collider* other = collision.collider.Get())
        OnHit(*other);
}

}  // namespace sk
