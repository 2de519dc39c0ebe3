/*
 * Adds up a rate for each frame and, when the interval runs out, publishes their average and folds
 * it into the lowest and highest values.
 */
#include "core/diagnostics/FPSLogger.h"

#include <algorithm>

#include "core/diagnostics/SettingsStoreLink.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {

void FPSLogger::Start() {
    timeLeft_ = FpsUpdateInterval;
    // An empty optional, meaning no settings store, leaves the enabled state as it was.
    if (auto development = SettingsStoreLink::Of(world()).isDevelopmentBuild())
        SetEnabled(*development);
}

void FPSLogger::Update() {
    const float dt = Time::deltaTime();
    // A zero delta cannot be divided by; such a frame adds nothing to the sum but still counts.
    if (dt > 0.0f)
        sum_ += Time::timeScale() / dt;
    ++frames_;
    timeLeft_ -= dt;
    if (timeLeft_ > 0.0f)
        return;
    // The cast drops any fraction: 32 frames of 1/64 s sum to 2048, giving 64.
    last_ = static_cast<int>(sum_ / static_cast<float>(frames_));
    minimum_ = std::min(minimum_, last_);
    maximum_ = std::max(maximum_, last_);
    ++updates_;
    sum_ = 0;
    frames_ = 0;
    timeLeft_ = FpsUpdateInterval;
}

FpsOverlay FPSLogger::Overlay() const {
    FpsOverlay overlay;
    overlay.topGap = 0.525f * static_cast<float>(Screen::height());
    overlay.frameRateLabel = "F: " + std::to_string(last_);
    // The room client is not made here just to read it.
    const RoomClient* room = world().FindService<RoomClient>();
    overlay.pingLabel = "P: " + std::to_string(room != nullptr ? room->GetPing() : 0);
    return overlay;
}

}  // namespace sk
