#pragma once

#include <chrono>
#include <functional>

namespace sk {

// Paces the frame loop to the wall clock: Wait sleeps until the next frame is
// due at the given rate and tells the frame time to step. While the loop
// keeps up, every frame steps exactly one period, so game time stays
// repeatable; a frame that ran late (a slow renderer) steps the real time it
// took, so the game does not slow down with it. A loop that fell more than a
// frame behind starts counting again from now instead of rushing to catch up.
// Unpaced (flat out), Wait returns at once with one period.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    using Now = std::function<Clock::time_point()>;
    using SleepUntil = std::function<void(Clock::time_point)>;

    // The wall clock and a real sleep unless a test hands in its own.
    explicit FramePacer(bool paced, Now now = {}, SleepUntil sleepUntil = {});

    // Frame time in seconds of the frame about to run; `rate` is clamped to
    // 1 .. 1000 frames a second.
    float Wait(int rate);
    bool paced() const { return paced_; }

    // A frame counts as late once it took this many periods.
    static constexpr double kLateFrames = 1.5;

private:
    bool paced_;
    Now now_;
    SleepUntil sleepUntil_;
    bool started_ = false;
    Clock::time_point due_{};
    Clock::time_point last_{};
};

}  // namespace sk
