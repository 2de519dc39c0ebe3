/*
 * Steps small worlds frame by frame to check two components: a text that shows a followed
 * transform's speed, and a spinner that can be stopped and started. Objects are built inside Run,
 * then StepFrames lets the components update before the next expectation. The frame time given to
 * the harness decides the expected numbers.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/ui/Text.h"
#include "vehicles/base/PlayerSpeedUI.h"
#include "vehicles/base/RotateObjest.h"

namespace sk {
namespace {

TEST(PlayerSpeedUITest, ShowsWholeMetresPerSecondOfTheFollowedObject) {
    testing::WorldHarness h(1, 0.02f);
    GameObject* target = nullptr;
    PlayerSpeedUI* display = nullptr;
    h.Run(0, [&] {
        target = &GameObject::Create("Car");
        GameObject& label = GameObject::Create("Speed");
        display = &label.AddComponent<PlayerSpeedUI>();
        display->target = &target->transform();
        display->speedText = &label.AddComponent<Text>();
    });
    h.StepFrames(3);
    EXPECT_EQ(display->speedText->text(), "0") << "standing still";
    target->transform().SetPosition(Vector3(10, 0, 0));
    h.StepFrames(1);
    EXPECT_EQ(display->speedText->text(), "500") << "10 m in 0.02 s";
    // The step of 0.099 m over 0.02 s is 4.95 m/s; the label must drop the fraction, since
    // rounding would show 5.
    target->transform().SetPosition(Vector3(10.099f, 0, 0));
    h.StepFrames(1);
    EXPECT_EQ(display->speedText->text(), "4") << "4.95 m/s is cut to 4";
    // A frame that takes no time shows the last speed rather than dividing by it.
    h.SetFrameTime(0.0f);
    target->transform().SetPosition(Vector3(20, 0, 0));
    h.StepFrames(1);
    EXPECT_EQ(display->speedText->text(), "4");
}

TEST(RotateObjestTest, StoppedAndStartedAgainItGoesOnFromWhereItStopped) {
    testing::WorldHarness h(1, 0.05f);
    GameObject* propeller = nullptr;
    RotateObjest* spinner = nullptr;
    h.Run(0, [&] {
        propeller = &GameObject::Create("Propeller");
        spinner = &propeller->AddComponent<RotateObjest>();
        spinner->SetSpinSpeed(Vector3(0, 0, 90));
    });
    h.StepFrames(10);  // 0.5 s
    EXPECT_NEAR(propeller->transform().localEulerAngles().z, 45.0f, 0.5f);
    h.Run(0, [&] { spinner->StopSpin(); });
    h.StepFrames(10);
    EXPECT_NEAR(propeller->transform().localEulerAngles().z, 45.0f, 0.5f) << "stays while stopped";
    h.Run(0, [&] { spinner->StartSpin(); });
    // Only running time counts: 0.5 s before the stop and 0.5 s after it at 90 degrees a second
    // make 90; counting the stopped half second as well would give 135.
    h.StepFrames(10);
    EXPECT_NEAR(propeller->transform().localEulerAngles().z, 90.0f, 0.5f);
}

}  // namespace
}  // namespace sk
