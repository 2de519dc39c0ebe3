/*
 * Drives the frame-rate components in a test world with a chosen frame time, so the expected
 * counts and rates can be worked out exactly. The cases cover the averaging logger and its build
 * switch, the per-second counter with its scene restart, and the raised frame-rate target.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/diagnostics/FPSLogger.h"
#include "core/diagnostics/PerformanceStats.h"
#include "core/diagnostics/SettingsStoreLink.h"
#include "core/diagnostics/fpsscript.h"
#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"

namespace sk {
namespace {

TEST(FrameRateTest, FpsLoggerReadOutChangesTwiceASecond) {
    // 1/64 s is exact in binary, so 32 frames take the 0.5 s interval down to exactly zero and no
    // rounding shifts an update.
    testing::WorldHarness h(1, 1.0f / 64.0f);
    World::Scope scope(h.world());
    auto& fps = h.world().CreateGameObject("Fps").AddComponent<FPSLogger>();
    h.StepFrames(1);  // start
    // Counting from here keeps the result independent of what the starting frame did.
    const int before = fps.updates();
    h.StepSeconds(1.0f);
    EXPECT_EQ(fps.updates() - before, 2);
    EXPECT_EQ(fps.value(), 64);
    EXPECT_EQ(fps.minimum(), 64);
    EXPECT_EQ(fps.maximum(), 64);
    const FpsOverlay overlay = fps.Overlay();
    EXPECT_EQ(overlay.frameRateLabel, "F: 64");
    // No room client was created in this world, so the ping falls back to 0.
    EXPECT_EQ(overlay.pingLabel, "P: 0");
    EXPECT_EQ(overlay.fontSize, 45);
    EXPECT_FLOAT_EQ(overlay.groupWidth, 230.0f);
    EXPECT_FLOAT_EQ(overlay.topGap, 0.525f * static_cast<float>(Screen::height()));

    // Slower frames lower the value and the minimum, not the maximum.
    h.SetFrameTime(1.0f / 32.0f);
    // Each half second now holds 16 frames at a rate of 32, so the average is 512 / 16 = 32.
    h.StepSeconds(1.0f);
    EXPECT_EQ(fps.value(), 32);
    EXPECT_EQ(fps.minimum(), 32);
    EXPECT_EQ(fps.maximum(), 64);
}

TEST(FrameRateTest, FpsLoggerRunsOnlyInDevelopmentBuildsWhenTheStoreExists) {
    struct Case {
        const char* name;
        std::optional<bool> development;  // nullopt: no settings store
        bool enabled;
    };
    const Case cases[] = {
        {"no store", std::nullopt, true}, {"development", true, true}, {"release", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::WorldHarness h;
        World::Scope scope(h.world());
        // The probe must be set before the frame step, because Start reads the flag just once.
        if (c.development)
            SettingsStoreLink::Of(h.world()).SetProbe([v = *c.development] { return v; });
        auto& fps = h.world().CreateGameObject("Fps").AddComponent<FPSLogger>();
        h.StepFrames(1);
        EXPECT_EQ(fps.enabled(), c.enabled);
    }
}

TEST(FrameRateTest, PerformanceStatsCountsFramesPerSecondStartingFromZero) {
    testing::WorldHarness h(1, 0.25f);
    World::Scope scope(h.world());
    GameObject& go = h.world().CreateGameObject("Stats");
    Text& label = go.AddComponent<Text>();
    go.AddComponent<PerformanceStats>().fpsText = &label;
    h.StepFrames(1);
    // The timer starts at 0, so the first update shows the still empty count and sets the timer to
    // one second.
    EXPECT_EQ(label.text(), "FPS: 0");
    h.StepFrames(3);
    // Three frames leave 0.25 s on the timer, so the label has not been written again.
    EXPECT_EQ(label.text(), "FPS: 0");
    h.StepFrames(1);  // the timer reached 0 after three counted frames
    EXPECT_EQ(label.text(), "FPS: 3");
}

TEST(FrameRateTest, RestartSceneReloadsTheActiveSceneAtNormalSpeed) {
    testing::WorldHarness h;
    World::Scope scope(h.world());
    int builds = 0;
    h.world().scenes().AddBuilder("Dust2", [&](World& w) {
        ++builds;
        w.CreateGameObject("Stats").AddComponent<PerformanceStats>();
    });
    h.world().scenes().LoadSceneNow("Dust2");
    // Time is stopped first, so the final check proves that the restart sets the scale back to 1.
    Time::SetTimeScale(0.0f);
    h.world().FindComponents<PerformanceStats>().front()->RestartScene();
    h.StepFrames(1);
    // One build comes from the direct load above and the second from the restart.
    EXPECT_EQ(builds, 2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST(FrameRateTest, FpsScriptLiftsTheFrameRateCap) {
    testing::WorldHarness h;
    World::Scope scope(h.world());
    h.world().CreateGameObject("Unlock").AddComponent<fpsscript>();
    h.StepFrames(1);
    EXPECT_EQ(Application::targetFrameRate(), 1000);
}

}  // namespace
}  // namespace sk
