/*
 * Tests the hold button with real presses and stepped time. The fixture records what each event
 * reports, and Hold performs one press, wait and release, so a test compares the recorded lists
 * and the completion count with the length of the hold.
 */
#include "hud/controls/LongTapButton.h"

#include <gtest/gtest.h>

#include <vector>

#include "hud/controls/LongBtnTapRadialImage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"

namespace sk {
namespace {

class LongTapButtonTest : public ::testing::Test {
protected:
    LongTapButtonTest() : h(1, 0.1f) {}

    void SetUp() override {
        World::Scope scope(h.world());
        GameObject& object = GameObject::Create("Throw");
        button = &object.AddComponent<LongTapButton>();
        GameObject& fill = GameObject::Create("Fill");
        // The display is never assigned to the button: being a child, it has to be found by the
        // button's own Start.
        fill.transform().SetParent(&object.transform(), false);
        radial = &fill.AddComponent<LongBtnTapRadialImage>();
        radial->img = &fill.AddComponent<Image>();
        button->OnLongTapUpIncomplete.Subscribe([this](float p) { released.push_back(p); });
        button->TouchUp.Subscribe([this](float p) { heldFor.push_back(p); });
        button->OnLongTapComplete.Subscribe([this] { ++completed; });
        // Lets Start run before any press, so the display is already connected.
        h.StepFrames(1);
    }

    void Hold(float seconds) {
        h.Run(0, [&] { button->OnTouchDown(); });
        h.StepSeconds(seconds);
        h.Run(0, [&] { button->OnTouchUp(); });
    }

    testing::WorldHarness h;
    LongTapButton* button = nullptr;
    LongBtnTapRadialImage* radial = nullptr;
    std::vector<float> released;
    std::vector<float> heldFor;
    int completed = 0;
};

TEST_F(LongTapButtonTest, AShortHoldReportsItsProgressWithoutCompleting) {
    button->PeriodTime = 1.8f;
    Hold(0.9f);
    ASSERT_EQ(released.size(), 1u);
    // 0.9 of 1.8 s is 0.5. One extra 0.1 s step would add 0.056, which the tolerance of 0.06 still
    // covers.
    EXPECT_NEAR(released[0], 0.5f, 0.06f);
    ASSERT_EQ(heldFor.size(), 1u);
    EXPECT_NEAR(heldFor[0], 0.5f, 0.06f);
    EXPECT_EQ(completed, 0);
    EXPECT_FLOAT_EQ(radial->img->fillAmount(), 0.0f) << "the display empties on release";
    EXPECT_FLOAT_EQ(button->progress, 0.0f);
}

TEST_F(LongTapButtonTest, AFullHoldCompletesOnceAndTheReleaseStillReportsTheLastProgress) {
    button->PeriodTime = 1.8f;
    Hold(2.0f);
    EXPECT_EQ(completed, 1);
    ASSERT_EQ(released.size(), 1u);
    // Completion does not clear the progress, so the release after it still reports about 1.
    EXPECT_NEAR(released[0], 1.0f, 0.06f);
}

// Two presses and one release: the first hold must not run on and complete.
TEST_F(LongTapButtonTest, ASecondPressEndsTheRunningHoldSoOneReleaseStopsAll) {
    button->PeriodTime = 1.8f;
    h.Run(0, [&] { button->OnTouchDown(); });
    h.StepSeconds(0.5f);
    Hold(0.5f);
    // By now 3 s have passed since the first press, well over the period, so a hold left running
    // would have completed.
    h.StepSeconds(2.0f);
    EXPECT_EQ(completed, 0);
    EXPECT_FLOAT_EQ(button->progress, 0.0f);
}

}  // namespace
}  // namespace sk
