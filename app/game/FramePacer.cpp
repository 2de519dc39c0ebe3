/*
 * Holds a loop to a frame rate and returns the time step for the next frame. Each call sleeps
 * until a due time that moves on by one period, so small delays do not add up. Unpaced, it returns
 * the nominal step at once.
 */
#include "app/game/FramePacer.h"

#include <algorithm>
#include <thread>

namespace sk {

FramePacer::FramePacer(bool paced, Now now, SleepUntil sleepUntil)
    : paced_(paced), now_(std::move(now)), sleepUntil_(std::move(sleepUntil)) {
    if (!now_)
        now_ = [] { return Clock::now(); };
    if (!sleepUntil_)
        sleepUntil_ = [](Clock::time_point t) { std::this_thread::sleep_until(t); };
}

float FramePacer::Wait(int rate) {
    const double seconds = 1.0 / static_cast<double>(std::clamp(rate, 1, 1000));
    if (!paced_)
        return static_cast<float>(seconds);
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    Clock::time_point now = now_();
    if (!started_) {
        started_ = true;
        last_ = now;
        due_ = now + period;
        return static_cast<float>(seconds);
    }
    if (now < due_) {
        sleepUntil_(due_);
        now = now_();
    }
    const double took = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    due_ += period;
    // More than one period behind, the schedule restarts from now; otherwise a long stall would be
    // followed by a rush of frames without sleep.
    if (due_ + period < now)
        due_ = now + period;
    // Small jitter is hidden behind the nominal step, and only a clearly late frame reports its
    // real length.
    return static_cast<float>(took >= seconds * kLateFrames ? took : seconds);
}

}  // namespace sk
