/*
 * Grows the object from nothing toward its starting x scale, one step per frame while kGrowTime
 * lasts.
 */
#include "hud/damagefx/LifeHeart.h"

#include "platform/engine/Time.h"

namespace sk {

Routine LifeHeart::StartRoutine() {
    // Read before the scale is zeroed, or every step would be zero.
    const float full = transform().localScale().x;
    transform().SetLocalScale(Vector3::zero);
    float t = 0.0f;
    while (true) {
        t += Time::deltaTime();
        if (t >= kGrowTime)
            co_return;
        const float s = t / kGrowTime * full;
        transform().SetLocalScale(Vector3(s, s, s));
        co_await NextFrame{};
    }
}

}  // namespace sk
