#pragma once

#include <string>

#include "platform/engine/MonoBehaviour.h"

namespace sk {

// What the frame-rate overlay draws: a vertical group, a gap, two labels.
struct FpsOverlay {
    float groupWidth = 230.0f;
    float topGap = 0;  // 0.525 of the screen height
    int fontSize = 45;
    std::string frameRateLabel;  // "F: " + frames per second
    std::string pingLabel;       // "P: " + round trip in milliseconds
};

// Frame rate averaged over an interval, with its lowest and highest values and
// the room service's round trip; on only in development builds.
class FPSLogger : public MonoBehaviour {
public:
    float FpsUpdateInterval = 0.5f;

    void Start() override;
    void Update() override;

    int value() const { return last_; }
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    int updates() const { return updates_; }
    FpsOverlay Overlay() const;

private:
    float sum_ = 0;
    int frames_ = 0;
    float timeLeft_ = 0;
    int last_ = 0;
    int minimum_ = 1000;
    int maximum_ = 0;
    int updates_ = 0;
};

}  // namespace sk
