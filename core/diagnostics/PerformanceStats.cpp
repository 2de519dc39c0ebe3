/*
 * Counts frames until a one-second timer runs out, then shows the count and starts again.
 */
#include "core/diagnostics/PerformanceStats.h"

#include <algorithm>
#include <string>

#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

namespace sk {

void PerformanceStats::DeclareMessages(MessageTable& t) {
    t.Add("RestartScene", &PerformanceStats::RestartScene);
}

void PerformanceStats::Update() {
    timer_ = std::max(0.0f, timer_ - Time::deltaTime());
    // The frame that empties the timer is not counted: with 0.25 s frames, three are counted and
    // the fourth shows 3.
    if (timer_ > 0.0f) {
        ++frames_;
        return;
    }
    if (fpsText)
        fpsText->SetText("FPS: " + std::to_string(frames_));
    timer_ = 1.0f;
    frames_ = 0;
}

void PerformanceStats::RestartScene() {
    SceneManager::LoadScene(SceneManager::GetActiveScene().name);
    Time::SetTimeScale(1.0f);
}

}  // namespace sk
