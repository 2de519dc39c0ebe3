/*
 * Advances a world's tweens once per frame and removes those that ended. Update steps each tween
 * through Advance, which handles delay, start and loops and hands over to Finish at the end.
 * Ending a tween only marks it killed; Sweep erases it later, so callbacks can kill or add tweens
 * during an update.
 */
#include "platform/ui/TweenRunner.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/World.h"
#include "platform/engine/WorldClock.h"

namespace sk {

TweenRunner::TweenRunner(World& world) : world_(world) {
    hook_ = world_.AddHook(FramePhase::AfterUpdate, [this] {
        Update(world_.clock().deltaTime(), world_.clock().unscaledDeltaTime());
    });
}

TweenRunner::~TweenRunner() {
    // The hook captures this object, so it must not outlive it.
    world_.RemoveHook(hook_);
}

Tween TweenRunner::Add(std::shared_ptr<detail::TweenState> state) {
    state->createdFrame = world_.clock().frameCount();
    tweens_.push_back(state);
    return Tween(std::move(state));
}

void TweenRunner::Finish(detail::TweenState& s) {
    if (s.killed) {
        return;
    }
    if (!s.target) {
        s.killed = true;
        return;
    }
    // Completing during the delay still has to read the start value, which apply may depend on.
    if (!s.started) {
        s.started = true;
        if (s.capture) {
            s.capture();
        }
    }
    // Forever-looping tweens end at the end of their current loop.
    int last = s.loops > 0 ? s.loops - 1 : 0;
    // With duration 0.5 and 1.7 elapsed, the current loop is 3.
    if (s.loops < 0 && s.duration > 0.0f) {
        last = static_cast<int>(std::floor(s.elapsed / s.duration));
    }
    // An odd last loop of a Yoyo runs backwards, so two loops end at progress 0, where they began.
    const bool backwards = s.loopType == LoopType::Yoyo && last % 2 == 1;
    if (s.apply) {
        s.apply(backwards ? 0.0f : 1.0f, last);
    }
    // Both flags are set before the callbacks, so a Kill or Complete inside them cannot end the
    // tween twice.
    s.completed = true;
    s.killed = true;
    if (auto fn = std::move(s.onComplete)) {
        fn();
    }
    if (auto fn = std::move(s.onKill)) {
        fn();
    }
}

void TweenRunner::Advance(detail::TweenState& s, float dt) {
    if (s.killed || s.paused) {
        return;
    }
    if (!s.target) {
        s.killed = true;  // died with its target: no callbacks
        return;
    }
    if (s.delayElapsed < s.delay) {
        s.delayElapsed += dt;
        if (s.delayElapsed < s.delay) {
            return;
        }
        // Time beyond the delay counts towards the animation: 0.9 waited of 1.0 plus a step of 0.3
        // leaves 0.2.
        dt = s.delayElapsed - s.delay;
        s.delayElapsed = s.delay;
    }
    if (!s.started) {
        s.started = true;
        if (s.capture) {
            s.capture();
        }
        if (s.onStart) {
            s.onStart();
        }
        // onStart may have killed the tween or destroyed its target.
        if (s.killed || !s.target) {
            return;
        }
    }
    s.elapsed += dt;
    const bool finite = s.loops > 0;
    const double total = finite ? static_cast<double>(s.duration) * s.loops : 0.0;
    if (s.duration <= 0.0f || (finite && s.elapsed >= total)) {
        Finish(s);
        return;
    }
    const int loop = static_cast<int>(std::floor(s.elapsed / s.duration));
    // With duration 2 and 5 elapsed, loop is 2 and the fraction 0.5. Yoyo mirrors it before
    // easing.
    float fraction = (s.elapsed - static_cast<float>(loop) * s.duration) / s.duration;
    if (s.loopType == LoopType::Yoyo && loop % 2 == 1) {
        fraction = 1.0f - fraction;
    }
    if (s.apply) {
        s.apply(Easing::Evaluate(s.ease, fraction), loop);
    }
    if (s.onUpdate && !s.killed) {
        s.onUpdate();
    }
}

void TweenRunner::Update(float scaledDelta, float unscaledDelta) {
    World::Scope scope(world_);
    const auto frame = world_.clock().frameCount();
    // Tweens added by callbacks are appended and wait for the next frame.
    const std::size_t count = tweens_.size();
    updating_ = true;
    for (std::size_t i = 0; i < count; ++i) {
        // Holding a copy keeps the state alive if a callback makes the vector grow.
        auto state = tweens_[i];
        const float dt =
            state->createdFrame == frame ? 0.0f : (state->unscaled ? unscaledDelta : scaledDelta);
        Advance(*state, dt);
    }
    updating_ = false;
    Sweep();
}

void TweenRunner::Sweep() {
    // Erasing during Update would shift the entries it is indexing.
    if (!updating_) {
        std::erase_if(tweens_, [](const auto& s) { return s->killed; });
    }
}

int TweenRunner::Kill(const Object& target, bool complete) {
    int n = 0;
    const auto tweens = tweens_;
    for (const auto& s : tweens) {
        if (s->killed) {
            continue;
        }
        const auto* slot = target.lifeSlot().get();
        // Matching the owner too lets a game object stand for every tween on its components.
        if (s->target.slot() == slot || s->owner.slot() == slot) {
            Tween(s).Kill(complete);
            ++n;
        }
    }
    Sweep();
    return n;
}

int TweenRunner::KillAll(bool complete) {
    int n = 0;
    // Works on a copy, so tweens added by the callbacks survive.
    const auto tweens = tweens_;
    for (const auto& s : tweens) {
        if (!s->killed) {
            Tween(s).Kill(complete);
            ++n;
        }
    }
    Sweep();
    return n;
}

std::size_t TweenRunner::activeCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& s) { return !s->killed; }));
}

}  // namespace sk
