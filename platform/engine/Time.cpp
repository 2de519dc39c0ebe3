/*
 * Reads and adjusts the current world's clock through static calls. Each call finds the clock
 * again through the current world and forwards to it, so no time is stored here and two worlds can
 * run at different scales or steps. The setters change that world's clock alone.
 */
#include "platform/engine/Time.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/WorldClock.h"

namespace sk {

namespace {
WorldClock& Clock() {
    return detail::CurrentWorldOrDie().clock();
}
}  // namespace

float Time::deltaTime() {
    return Clock().deltaTime();
}
float Time::unscaledDeltaTime() {
    return Clock().unscaledDeltaTime();
}
float Time::time() {
    return Clock().time();
}
double Time::timeAsDouble() {
    return Clock().timeAsDouble();
}
float Time::unscaledTime() {
    return Clock().unscaledTime();
}
// Reads the same clock value as unscaledTime(), so the two agree whenever they are read together.
float Time::realtimeSinceStartup() {
    return Clock().unscaledTime();
}
float Time::fixedTime() {
    return Clock().fixedTime();
}
float Time::timeScale() {
    return Clock().timeScale();
}
// Passed on unchanged; any limits on the value are the clock's affair.
void Time::SetTimeScale(float scale) {
    Clock().SetTimeScale(scale);
}
float Time::fixedDeltaTime() {
    return Clock().fixedDeltaTime();
}
void Time::SetFixedDeltaTime(float step) {
    Clock().SetFixedDeltaTime(step);
}
float Time::maximumDeltaTime() {
    return Clock().maximumDeltaTime();
}
std::int64_t Time::frameCount() {
    return Clock().frameCount();
}
float Time::timeSinceLevelLoad() {
    return Clock().timeSinceLevelLoad();
}
bool Time::inFixedTimeStep() {
    return Clock().inFixedStep();
}
double Time::utcNow() {
    return Clock().utcNow();
}
double Time::localNow() {
    return Clock().localNow();
}
std::chrono::system_clock::time_point Time::utcNowPoint() {
    return Clock().utcNowPoint();
}

}  // namespace sk
