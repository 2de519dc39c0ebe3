/*
 * Keeps one world's scaled, unscaled and fixed time and answers wall-clock questions. BeginFrame
 * adds the frame's time first; BeginFixedStep is then called until it returns false, which lets
 * fixed time catch up with scaled time. While a step is open, deltaTime and timeAsDouble give the
 * fixed values, so EndFixedStep has to close it before frame code reads them.
 */
#include "platform/engine/WorldClock.h"

#include <algorithm>
#include <ctime>

namespace sk {

namespace {

double SystemUtcNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

double SystemUtcOffset() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    std::tm utc{};
    localtime_r(&now, &local);
    gmtime_r(&now, &utc);
    // mktime reads both as local standard time, so the zone cancels out and a daylight-saving hour
    // in the local fields stays in the difference.
    local.tm_isdst = 0;
    utc.tm_isdst = 0;
    return std::difftime(std::mktime(&local), std::mktime(&utc));
}

}  // namespace

WorldClock::WorldClock(float fixedDeltaTime, float maximumDeltaTime)
    : fixedDelta_(std::max(fixedDeltaTime, 0.0001f)), maximumDelta_(maximumDeltaTime) {}

float WorldClock::deltaTime() const {
    return inFixedStep_ ? fixedDelta_ : static_cast<float>(scaledDelta_);
}

double WorldClock::timeAsDouble() const {
    return inFixedStep_ ? fixedTime_ : scaled_;
}

void WorldClock::SetTimeScale(float scale) {
    if (scale >= 0.0f)
        timeScale_ = scale;
}

void WorldClock::SetFixedDeltaTime(float step) {
    if (step >= 0.0001f)
        fixedDelta_ = step;
}

void WorldClock::SetMaximumDeltaTime(float value) {
    if (value > 0.0f)
        maximumDelta_ = value;
}

void WorldClock::BeginFrame(float dt) {
    if (!(dt >= 0.0f))
        dt = 0.0f;  // also refuses NaN
    ++frameCount_;
    unscaledDelta_ = dt;
    unscaled_ += dt;
    // The cap applies to scaled time alone: with a 1/3 s maximum at scale 1, a 10 s frame adds 1/3
    // s here but 10 s to unscaled_.
    scaledDelta_ = static_cast<double>(std::min(dt, maximumDelta_)) * timeScale_;
    scaled_ += scaledDelta_;
    stepsThisFrame_ = 0;
}

bool WorldClock::BeginFixedStep() {
    // A tiny tolerance so that 0.02 s frames give exactly one step each.
    if (fixedTime_ + fixedDelta_ > scaled_ + 1e-9)
        return false;
    // The rest carries over: a first frame of 0.05 s gives steps ending at 0.02 and 0.04 and
    // leaves 0.01 s for the next frame.
    fixedTime_ += fixedDelta_;
    ++fixedSteps_;
    ++stepsThisFrame_;
    inFixedStep_ = true;
    return true;
}

double WorldClock::utcNow() const {
    if (source_)
        return source_();
    if (injectedStart_)
        return *injectedStart_ + (unscaled_ - injectedAtUnscaled_);
    return SystemUtcNow();
}

std::chrono::system_clock::time_point WorldClock::utcNowPoint() const {
    using namespace std::chrono;
    return system_clock::time_point(
        duration_cast<system_clock::duration>(duration<double>(utcNow())));
}

double WorldClock::utcOffsetSeconds() const {
    if (utcOffset_)
        return *utcOffset_;
    // Without an explicit offset, an injected clock reads as UTC, whatever the machine's time
    // zone.
    if (injectedStart_ || source_)
        return 0.0;
    return SystemUtcOffset();
}

void WorldClock::SetWallClock(double utcSeconds) {
    source_ = nullptr;
    injectedStart_ = utcSeconds;
    injectedAtUnscaled_ = unscaled_;
}

void WorldClock::SetWallClockSource(std::function<double()> utcSeconds) {
    source_ = std::move(utcSeconds);
    injectedStart_.reset();
}

void WorldClock::UseSystemWallClock() {
    source_ = nullptr;
    injectedStart_.reset();
    utcOffset_.reset();
}

}  // namespace sk
