#pragma once

#include <functional>

#include "platform/base/Color.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/ui/Tween.h"

namespace sk {

class Transform;
class RectTransform;
class Graphic;
class CanvasGroup;

// Makes tweens, run by the target's world. Durations are seconds; the default
// ease is Easing::kDefault. KillAll acts in the current world.
class Tweens {
public:
    static Tween Scale(Transform& target, Vector3 to, float duration);
    static Tween Scale(Transform& target, float to, float duration);
    // World position.
    static Tween Move(Transform& target, Vector3 to, float duration);
    static Tween LocalMove(Transform& target, Vector3 to, float duration);
    static Tween AnchorPos(RectTransform& target, Vector2 to, float duration);
    // Alpha of a graphic's colour, or of a canvas group.
    static Tween Fade(Graphic& target, float to, float duration);
    static Tween Fade(CanvasGroup& target, float to, float duration);
    static Tween ColorTo(Graphic& target, Color to, float duration);
    // A plain value handed to `setter`, tied to `target`'s life.
    static Tween Value(Object& target, float from, float to, float duration,
                       std::function<void(float)> setter);
    // Calls `fn` after `delay` seconds, as long as `target` lives.
    static Tween DelayedCall(Object& target, float delay, std::function<void()> fn);

    static int Kill(const Object& target, bool complete = false);
    static int KillAll(bool complete = false);
};

}  // namespace sk
