/*
 * Turns a target, an end value and a duration into a TweenState and hands it to the runner of the
 * target's world. Make builds the state around two closures: capture reads the start value, and
 * apply writes the blend for a given progress. The value tweens differ in the getter and setter
 * they pass to Make, while DelayedCall fills a state without either closure. The closures reach
 * the target through a handle that is checked on each call, so once the target is gone they do
 * nothing.
 */
#include "platform/ui/Tweens.h"

#include "platform/engine/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TweenRunner.h"

namespace sk {
namespace {

float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}
Vector2 Mix(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}
Vector3 Mix(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}
Color Mix(Color a, Color b, float t) {
    return a + (b - a) * t;
}

// The runner of the target's own world, so a tween made from another world's
// callback still runs with its target.
TweenRunner& Runner(const Object& target) {
    return target.world().Service<TweenRunner>();
}

// A component resolves to its game object and a game object to itself; other objects give nullptr.
// Make and DelayedCall store the result beside the target, so a component's tween also records
// which game object it belongs to.
GameObject* OwnerOf(Object& target) {
    if (auto* go = dynamic_cast<GameObject*>(&target)) {
        return go;
    }
    if (auto* c = dynamic_cast<Component*>(&target)) {
        return &c->gameObject();
    }
    return nullptr;
}

// A tween of a value read by `get` and written by `set`, from its value at the start to `to`.
template <class V, class Get, class Set>
Tween Make(Object& target, V to, float duration, Get get, Set set) {
    auto state = std::make_shared<detail::TweenState>();
    state->target = Handle<Object>(&target);
    state->owner = Handle<GameObject>(OwnerOf(target));
    state->duration = duration;
    // Shared by both closures: capture fills it and apply reads it, so the blend starts from the
    // value at capture time, not from the one the target had when the tween was made.
    auto from = std::make_shared<V>();
    Handle<Object> weak(&target);
    state->capture = [from, weak, get] {
        if (Object* t = weak.Get()) {
            *from = get(*t);
        }
    };
    // A plain pointer, because apply is stored inside the state it points to: a shared_ptr here
    // would make the state own itself and never be freed.
    auto* raw = state.get();
    state->apply = [from, weak, to, set, raw](float t, int loop) {
        Object* obj = weak.Get();
        if (obj == nullptr) {
            return;
        }
        V start = *from;
        V end = to;
        // Each incremental loop moves both ends on by the whole distance: from 10 to 30, loop 2
        // runs from 50 to 70. loopType is read on each call, so it can still be set after the
        // tween is made.
        if (raw->loopType == LoopType::Incremental && loop > 0) {
            const V step = to - *from;
            start = start + step * static_cast<float>(loop);
            end = end + step * static_cast<float>(loop);
        }
        set(*obj, Mix(start, end, t));
    };
    return Runner(target).Add(std::move(state));
}

}  // namespace

Tween Tweens::Scale(Transform& target, Vector3 to, float duration) {
    // The casts hold because Make hands the lambdas the same object that was passed as target; the
    // methods below rely on this too.
    return Make(
        target, to, duration, [](Object& o) { return static_cast<Transform&>(o).localScale(); },
        [](Object& o, Vector3 v) { static_cast<Transform&>(o).SetLocalScale(v); });
}

Tween Tweens::Scale(Transform& target, float to, float duration) {
    return Scale(target, Vector3(to, to, to), duration);
}

Tween Tweens::Move(Transform& target, Vector3 to, float duration) {
    return Make(
        target, to, duration, [](Object& o) { return static_cast<Transform&>(o).position(); },
        [](Object& o, Vector3 v) { static_cast<Transform&>(o).SetPosition(v); });
}

Tween Tweens::LocalMove(Transform& target, Vector3 to, float duration) {
    return Make(
        target, to, duration, [](Object& o) { return static_cast<Transform&>(o).localPosition(); },
        [](Object& o, Vector3 v) { static_cast<Transform&>(o).SetLocalPosition(v); });
}

Tween Tweens::AnchorPos(RectTransform& target, Vector2 to, float duration) {
    return Make(
        target, to, duration,
        [](Object& o) { return static_cast<RectTransform&>(o).anchoredPosition(); },
        [](Object& o, Vector2 v) { static_cast<RectTransform&>(o).SetAnchoredPosition(v); });
}

Tween Tweens::Fade(Graphic& target, float to, float duration) {
    return Make(
        target, to, duration, [](Object& o) { return static_cast<Graphic&>(o).color().a; },
        [](Object& o, float v) { static_cast<Graphic&>(o).SetAlpha(v); });
}

Tween Tweens::Fade(CanvasGroup& target, float to, float duration) {
    return Make(
        target, to, duration, [](Object& o) { return static_cast<CanvasGroup&>(o).alpha(); },
        [](Object& o, float v) { static_cast<CanvasGroup&>(o).SetAlpha(v); });
}

Tween Tweens::ColorTo(Graphic& target, Color to, float duration) {
    return Make(
        target, to, duration, [](Object& o) { return static_cast<Graphic&>(o).color(); },
        [](Object& o, Color v) { static_cast<Graphic&>(o).SetColor(v); });
}

Tween Tweens::Value(Object& target, float from, float to, float duration,
                    std::function<void(float)> setter) {
    // The getter ignores the object and returns the given start, so the target decides only how
    // long the setter keeps being called.
    return Make(
        target, to, duration, [from](Object&) { return from; },
        [setter = std::move(setter)](Object&, float v) {
            // Calling an empty std::function would throw.
            if (setter) {
                setter(v);
            }
        });
}

Tween Tweens::DelayedCall(Object& target, float delay, std::function<void()> fn) {
    auto state = std::make_shared<detail::TweenState>();
    state->target = Handle<Object>(&target);
    state->owner = Handle<GameObject>(OwnerOf(target));
    // A negative or NaN delay fails the comparison and becomes 0.
    state->delay = delay > 0.0f ? delay : 0.0f;
    state->onComplete = std::move(fn);
    return Runner(target).Add(std::move(state));
}

int Tweens::Kill(const Object& target, bool complete) {
    return Runner(target).Kill(target, complete);
}

int Tweens::KillAll(bool complete) {
    World* w = World::Current();
    return w == nullptr ? 0 : w->Service<TweenRunner>().KillAll(complete);
}

}  // namespace sk
