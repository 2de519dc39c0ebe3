/*
 * Pushes the ball with an impulse in proportion to the damage, away from the main camera or,
 * without one, along its own forward axis.
 */
#include "sandbox/worldprops/RollingBall.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/media/Camera.h"

namespace sk {

void RollingBall::OnEnable() {
    if (!body)
        body = GetComponent<Rigidbody>();
    if (Rigidbody* rb = body.Get())
        rb->SetInterpolation(RigidbodyInterpolation::Interpolate);
}

void RollingBall::Damage(float val, int fromWhom) {
    (void)fromWhom;
    Rigidbody* rb = body.Get();
    if (rb == nullptr || !std::isfinite(val))
        return;
    Vector3 direction = transform().forward();
    if (const Camera* camera = Camera::main())
        direction = (transform().position() - camera->transform().position()).normalized();
    // Added before the vector is normalised, so it changes the angle and not the strength: 0.5
    // turns (1, 0, 0) into about (0.89, 0.45, 0).
    direction.y += upwardModifier;
    if (direction.magnitude() < 0.00001f)
        return;
    rb->AddForce(direction.normalized() * (pushForceMultiplier * val), ForceMode::Impulse);
}

}  // namespace sk
