/*
 * Turns both kinds of bullet hit into one impulse on the ball's body, pointing from the source of
 * the hit to the ball. A collision supplies the bullet's position, and damage supplies the
 * shooter's or, if that id has no view, the main camera's.
 */
#include "sandbox/worldprops/BallPushByBullet.h"

#include "platform/engine/GameObject.h"
#include "platform/media/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/roomclient/NetworkView.h"

namespace sk {

void BallPushByBullet::Awake() {
    body = GetComponent<Rigidbody>();
}

void BallPushByBullet::OnCollisionEnter(const Collision& collision) {
    const GameObject* other = collision.gameObject.Get();
    if (other != nullptr && other->CompareTag("Bullet"))
        PushAwayFrom(other->transform().position());
}

void BallPushByBullet::Damage(float val, int fromWhom) {
    (void)val;
    if (const NetworkView* shooter = NetworkView::Find(fromWhom))
        return PushAwayFrom(shooter->transform().position());
    if (const Camera* camera = Camera::main())
        PushAwayFrom(camera->transform().position());
}

void BallPushByBullet::PushAwayFrom(Vector3 from) {
    Rigidbody* rb = body.Get();
    if (rb == nullptr)
        return;
    // Vector3::normalized is zero below 0.00001.
    const Vector3 direction = (transform().position() - from).normalized();
    // The strength is pushForce at any distance. A ball at (3, 0, 4) pushed from the origin has
    // direction (0.6, 0, 0.8), so a force of 10 gives (6, 0, 8).
    rb->AddForce(direction * pushForce, ForceMode::Impulse);
}

}  // namespace sk
