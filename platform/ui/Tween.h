#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Easing.h"

namespace sk {

enum class LoopType { Restart, Yoyo, Incremental };

namespace detail {

struct TweenState {
    Handle<Object> target;
    Handle<GameObject> owner;                      // the target's object, for kills by object
    std::function<void()> capture;                 // reads the start value
    std::function<void(float t, int loop)> apply;  // eased progress of one loop
    float duration = 0.0f;
    float delay = 0.0f;
    float delayElapsed = 0.0f;
    float elapsed = 0.0f;
    Ease ease = Easing::kDefault;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool started = false;
    bool paused = false;
    bool killed = false;
    bool completed = false;
    std::int64_t createdFrame = 0;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::function<void()> onKill;
};

}  // namespace detail

// A running tween, as returned by the Tweens factory. Settings chain:
// `Tweens::Fade(image, 0, 0.3f).SetEase(Ease::InQuad).OnComplete(...)`. The
// start value is read when the tween starts (after its delay). A tween whose
// target is destroyed dies silently: no completion call.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenState> state) : state_(std::move(state)) {}

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // Number of plays; -1 repeats forever. Yoyo plays every other loop backwards;
    // Incremental carries on from where the previous loop ended.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Unscaled time runs on while the game is paused (time scale 0).
    Tween& SetUpdate(bool unscaledTime);
    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    // Called once, when the tween reaches its end (or Complete() is called).
    Tween& OnComplete(std::function<void()> fn);
    // Called once when the tween is removed for any reason but its target dying.
    Tween& OnKill(std::function<void()> fn);

    // Stops it; with complete the target jumps to the end value and OnComplete runs.
    void Kill(bool complete = false);
    void Complete();
    void Pause();
    void Play();

    bool IsActive() const { return state_ && !state_->killed; }
    bool IsPlaying() const { return IsActive() && !state_->paused; }
    bool IsComplete() const { return state_ && state_->completed; }
    float Elapsed() const { return state_ ? state_->elapsed : 0.0f; }
    float Duration() const { return state_ ? state_->duration : 0.0f; }
    explicit operator bool() const { return IsActive(); }

private:
    std::shared_ptr<detail::TweenState> state_;
};

}  // namespace sk
