#include "sandbox/daynight/DayNightCycle.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/media/DynamicGI.h"
#include "platform/media/RenderSettings.h"

namespace sk {
namespace {

class DayNightCycleTest : public ::testing::Test {
protected:
    // Steps of a quarter second: with the defaults an hour is 25 seconds.
    DayNightCycleTest() : h(1, 0.25f) {
        h.Run(0, [&] {
            day->SetColor(Color(0.2f, 0.5f, 1.0f));
            night->SetColor(Color(0.0f, 0.0f, 0.1f));
            GameObject& sunObject = GameObject::Create("Sun");
            sun = &sunObject.AddComponent<Light>();
            GameObject& object = GameObject::Create("DayNight");
            object.SetActive(false);
            cycle = &object.AddComponent<DayNightCycle>();
            cycle->sun = sun;
            cycle->daySkybox = day;
            cycle->nightSkybox = night;
            cycle->sunIntensity = AnimationCurve::Linear(0, 0, 1, 1);
        });
    }
    void Begin() {
        h.Run(0, [&] { cycle->gameObject().SetActive(true); });
    }
    // Steps until `seconds` of the day have passed since it began.
    void RunTo(float seconds) {
        while (elapsed_ + 0.125f < seconds) {
            h.StepFrames(1);
            elapsed_ += 0.25f;
        }
    }
    std::shared_ptr<Material> Sky() {
        std::shared_ptr<Material> sky;
        h.Run(0, [&] { sky = RenderSettings::skybox(); });
        return sky;
    }
    int Environment() {
        int count = 0;
        h.Run(0, [&] { count = DynamicGI::environmentUpdateCount(); });
        return count;
    }

    testing::WorldHarness h;
    std::shared_ptr<Material> day = std::make_shared<Material>("Skybox");
    std::shared_ptr<Material> night = std::make_shared<Material>("Skybox");
    Light* sun = nullptr;
    DayNightCycle* cycle = nullptr;
    float elapsed_ = 0;
};

TEST_F(DayNightCycleTest, TheDefaultDayTurnsThroughDuskMidnightDawnAndNoon) {
    Begin();
    RunTo(0.25f);
    EXPECT_EQ(Sky(), day) << "at noon the day material itself, not the copy";
    EXPECT_NEAR(sun->transform().eulerAngles().x, 90.0f, 0.5f);
    // Dusk: from 125 s to 175 s the copy blends towards the night, with the
    // environment recomputed each frame.
    RunTo(150.0f);
    EXPECT_NEAR(cycle->timeOfDay, 18.0f, 0.02f);
    EXPECT_EQ(Sky(), cycle->skyCopy());
    const Color halfway = cycle->skyCopy()->color();
    EXPECT_NEAR(halfway.b, 0.55f, 0.02f);
    const int before = Environment();
    RunTo(151.0f);
    EXPECT_EQ(Environment(), before + 4);
    // Night: the night material, set once.
    RunTo(200.0f);
    EXPECT_EQ(Sky(), night);
    const int atNight = Environment();
    RunTo(290.0f);
    EXPECT_EQ(Environment(), atNight);
    // Midnight at 300 s, the sun at -90 degrees.
    RunTo(300.0f);
    EXPECT_LT(cycle->timeOfDay, 0.02f);
    EXPECT_NEAR(sun->intensity(), 0.0f, 0.01f);
    // Dawn from 425 s to 475 s, full day after it.
    RunTo(450.0f);
    EXPECT_EQ(Sky(), cycle->skyCopy());
    EXPECT_NEAR(cycle->skyCopy()->color().b, 0.55f, 0.02f);
    RunTo(480.0f);
    EXPECT_EQ(Sky(), day);
    RunTo(600.0f);
    EXPECT_NEAR(cycle->timeOfDay, 12.0f, 0.02f);
    EXPECT_NEAR(sun->intensity(), 0.5f, 0.01f);
}

TEST_F(DayNightCycleTest, TheClockWrapsToExactlyMidnight) {
    h.Run(0, [&] { cycle->timeOfDay = 23.99f; });
    h.SetFrameTime(1.25f);  // 0.05 hours of the default day
    Begin();
    h.StepFrames(1);
    EXPECT_EQ(cycle->timeOfDay, 0.0f);
}

TEST_F(DayNightCycleTest, WhereDawnAndDuskOverlapDawnWins) {
    h.Run(0, [&] {
        cycle->sunriseStart = 10;
        cycle->sunriseEnd = 14;
        cycle->sunsetStart = 11;
        cycle->sunsetEnd = 13;
    });
    Begin();
    h.StepFrames(1);
    // Halfway through the dawn window: half-way from night to day.
    EXPECT_NEAR(cycle->skyCopy()->color().b, 0.55f, 0.02f);
}

TEST_F(DayNightCycleTest, ADayOfNoLengthIsRefused) {
    for (float length : {0.0f, -5.0f}) {
        h.Run(0, [&] {
            cycle->gameObject().SetActive(false);
            cycle->SetEnabled(true);
            cycle->dayDuration = length;
            cycle->timeOfDay = 12;
        });
        Begin();
        h.StepFrames(3);
        EXPECT_EQ(cycle->timeOfDay, 12.0f);
        EXPECT_FALSE(cycle->enabled());
    }
    EXPECT_TRUE(h.world().log().Contains("is refused", LogLevel::Error));
}

}  // namespace
}  // namespace sk
