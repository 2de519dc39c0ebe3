/*
 * Chainable settings and controls over a state shared with the runner, so copies of a Tween steer
 * the same animation. A default-constructed Tween has no state, and its calls do nothing.
 */
#include "platform/ui/Tween.h"

#include "platform/ui/TweenRunner.h"

namespace sk {

Tween& Tween::SetEase(Ease ease) {
    if (state_) {
        state_->ease = ease;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Once the tween has started its delay is over, so later changes are ignored.
    if (state_ && !state_->started) {
        state_->delay = seconds > 0.0f ? seconds : 0.0f;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (state_) {
        // Any negative count means forever and 0 becomes a single play: -5 gives -1.
        state_->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        state_->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (state_) {
        state_->unscaled = unscaledTime;
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    if (state_) {
        state_->onStart = std::move(fn);
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (state_) {
        state_->onUpdate = std::move(fn);
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (state_) {
        state_->onComplete = std::move(fn);
    }
    return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
    if (state_) {
        state_->onKill = std::move(fn);
    }
    return *this;
}

void Tween::Kill(bool complete) {
    if (!IsActive()) {
        return;
    }
    if (complete) {
        Complete();
        return;
    }
    // Marked before the callback runs, so a Kill from inside it returns at once. The runner drops
    // the state in a later sweep.
    state_->killed = true;
    if (auto fn = std::move(state_->onKill)) {
        fn();
    }
}

void Tween::Complete() {
    if (IsActive()) {
        TweenRunner::Finish(*state_);
    }
}

void Tween::Pause() {
    if (state_) {
        state_->paused = true;
    }
}

void Tween::Play() {
    if (state_) {
        state_->paused = false;
    }
}

}  // namespace sk
