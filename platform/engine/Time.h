#pragma once

#include <chrono>
#include <cstdint>

namespace sk {

// The current world's clock (see WorldClock), as scripts read it.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float fixedTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float step);
    static float maximumDeltaTime();
    static std::int64_t frameCount();
    static float timeSinceLevelLoad();
    static bool inFixedTimeStep();

    // Seconds since 1970-01-01 (UTC, and local time).
    static double utcNow();
    static double localNow();
    static std::chrono::system_clock::time_point utcNowPoint();
};

}  // namespace sk
