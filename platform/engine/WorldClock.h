#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace sk {

// A world's time: advanced only by World::Step, so runs are repeatable. The wall
// clock is the system's unless a test injects one.
class WorldClock {
public:
    // Frame times add up in binary fractions: a due time within this of the
    // clock counts as reached (five 0.02 s frames make 0.1 s).
    static constexpr double kDueTolerance = 1e-5;

    explicit WorldClock(float fixedDeltaTime = 0.02f, float maximumDeltaTime = 1.0f / 3.0f);

    // Inside a fixed step deltaTime is the fixed step and time the fixed time.
    float deltaTime() const;
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
    float time() const { return static_cast<float>(timeAsDouble()); }
    double timeAsDouble() const;
    float unscaledTime() const { return static_cast<float>(unscaled_); }
    double unscaledTimeAsDouble() const { return unscaled_; }
    float fixedTime() const { return static_cast<float>(fixedTime_); }
    float timeScale() const { return timeScale_; }
    // Negative values are refused (kept at the old scale).
    void SetTimeScale(float scale);
    float fixedDeltaTime() const { return fixedDelta_; }
    // Values below 0.0001 s are refused.
    void SetFixedDeltaTime(float step);
    float maximumDeltaTime() const { return maximumDelta_; }
    void SetMaximumDeltaTime(float value);
    std::int64_t frameCount() const { return frameCount_; }
    float timeSinceLevelLoad() const { return static_cast<float>(scaled_ - levelLoadTime_); }
    bool inFixedStep() const { return inFixedStep_; }

    // Wall clock in seconds since 1970-01-01 UTC, and local (UTC plus offset).
    double utcNow() const;
    double localNow() const { return utcNow() + utcOffsetSeconds(); }
    std::chrono::system_clock::time_point utcNowPoint() const;
    double utcOffsetSeconds() const;
    // From now on the wall clock reads `utcSeconds` and then advances with the
    // unscaled frame time (no real clock is read any more).
    void SetWallClock(double utcSeconds);
    // Any source instead (called on the main thread).
    void SetWallClockSource(std::function<double()> utcSeconds);
    void SetUtcOffset(double seconds) { utcOffset_ = seconds; }
    // Back to the system clock and time zone.
    void UseSystemWallClock();

    // ---- driven by World ----
    void BeginFrame(float dt);
    // Whether another fixed step is due; if so enters it (fixedTime advances).
    bool BeginFixedStep();
    void EndFixedStep() { inFixedStep_ = false; }
    void MarkLevelLoaded() { levelLoadTime_ = scaled_; }
    std::uint64_t fixedStepCount() const { return fixedSteps_; }

private:
    float fixedDelta_;
    float maximumDelta_;
    float timeScale_ = 1.0f;
    double scaledDelta_ = 0;
    double unscaledDelta_ = 0;
    double scaled_ = 0;
    double unscaled_ = 0;
    double fixedTime_ = 0;
    double levelLoadTime_ = 0;
    std::int64_t frameCount_ = 0;
    std::uint64_t fixedSteps_ = 0;
    int stepsThisFrame_ = 0;
    bool inFixedStep_ = false;

    std::optional<double> injectedStart_;
    double injectedAtUnscaled_ = 0;
    std::function<double()> source_;
    std::optional<double> utcOffset_;
};

}  // namespace sk
