#pragma once

#include "platform/anim/AnimationCurve.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Routine.h"

namespace sk {

// A pooled blast visual: each time it is enabled it starts at full size and
// shrinks by 1 - curve(t) over `duration`, then goes back to its pool. It
// deals no damage.
class Explosion : public MonoBehaviour {
public:
    AnimationCurve animationCurve = AnimationCurve::Linear(0, 0, 1, 1);
    float duration = 0.6f;
    float elapsed = 0.0f;

    void OnEnable() override;

private:
    Routine Shrink();
};

}  // namespace sk
