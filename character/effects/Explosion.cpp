/*
 * Restarts scale and timer on every enabling, so a recycled blast shrinks in full again.
 */
#include "character/effects/Explosion.h"

#include "core/pool/PoolShortcuts.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace sk {

void Explosion::OnEnable() {
    transform().SetLocalScale(Vector3(1, 1, 1));
    elapsed = 0.0f;
    StartCoroutine(Shrink());
}

Routine Explosion::Shrink() {
    while (elapsed < duration) {
        // With the default curve and duration, 0.3 s gives 1 - 0.5 = 0.5.
        const float s = 1.0f - animationCurve.Evaluate(elapsed / duration);
        transform().SetLocalScale(Vector3(s, s, s));
        elapsed += Time::deltaTime();
        co_await NextFrame{};
    }
    PoolShortcuts::Recycle(&gameObject());
}

}  // namespace sk
