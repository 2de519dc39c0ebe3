/*
 * Drives the steering wheel with a simulated mouse and checks its layout, its drag and the presses
 * it must ignore. Each helper changes the mouse state and then runs one frame, so the wheel sees
 * every press, move and release in an update of its own.
 */
#include <gtest/gtest.h>

#include "platform/device/InputState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/ui/RectTransform.h"
#include "vehicles/input/GameFinishedGUI.h"

namespace sk {
namespace {

// A 1000 x 500 screen: the rectangle is centred on (200, 100), 300 x 75.
class GameFinishedGUITest : public ::testing::Test {
protected:
    void SetUp() override {
        // The screen size must be set before the wheel wakes, because it is read only then.
        h.world().input().SetScreen(1000, 500, 96);
        h.Run(0, [&] {
            // Built inactive, as a template is: its images are set when it
            // is first enabled.
            GameObject& root = GameObject::Create("SteeringWheel");
            root.SetActive(false);
            wheel = &root.AddComponent<GameFinishedGUI>();
            wheel->steeringWheel = &RectTransform::Create("Wheel", &root.transform())
                                        .gameObject()
                                        .AddComponent<RawImage>();
            wheel->steeringRect = &RectTransform::Create("Rect", &root.transform())
                                       .gameObject()
                                       .AddComponent<RawImage>();
            root.SetActive(true);
        });
        h.StepFrames(1);
    }
    void Press(Vector2 at) {
        h.world().input().SetMousePosition(at);
        h.world().input().SetMouseButton(0, true);
        h.StepFrames(1);
    }
    void MoveTo(Vector2 at) {
        h.world().input().SetMousePosition(at);
        h.StepFrames(1);
    }
    void Lift() {
        h.world().input().SetMouseButton(0, false);
        h.StepFrames(1);
    }
    float WheelTurn() const { return wheel->steeringWheel->transform().eulerAngles().z; }

    testing::WorldHarness h{1, 1.0f / 30.0f};
    GameFinishedGUI* wheel = nullptr;
};

TEST_F(GameFinishedGUITest, LaysItselfOutFromTheScreenSize) {
    // The x is 0.052 * 1000 plus half the 200 wide wheel, 152; the y is half its height, 100.
    EXPECT_EQ(wheel->steeringWheel->transform().position(), Vector3(152, 100, 0));
    EXPECT_EQ(wheel->steeringWheel->rectTransform()->sizeDelta(), Vector2(200, 200));
    EXPECT_EQ(wheel->steeringRect->transform().position(), Vector3(200, 100, 0));
    EXPECT_EQ(wheel->steeringRect->rectTransform()->sizeDelta(), Vector2(300, 75));
}

TEST_F(GameFinishedGUITest, ADragInsideSteersUnlimitedAndLettingGoResetsTheValue) {
    // 75 pixels right of the centre at 200, over a half width of 150, gives 0.5. The later move to
    // 425 gives 225 / 150 = 1.5, and its height plays no part.
    Press(Vector2(275, 100));
    EXPECT_TRUE(wheel->dragging);
    EXPECT_FLOAT_EQ(wheel->steering, 0.5f);
    MoveTo(Vector2(425, 130));  // past the edge: not limited
    EXPECT_FLOAT_EQ(wheel->steering, 1.5f);
    EXPECT_NEAR(WheelTurn(), 1.5f, 1e-3f);
    Lift();
    EXPECT_FALSE(wheel->dragging);
    EXPECT_EQ(wheel->steering, 0.0f);
    EXPECT_NEAR(WheelTurn(), 1.5f, 1e-3f) << "the image keeps its last turn";
}

TEST_F(GameFinishedGUITest, APressOutsideOrOnTheEdgeDoesNotDragEvenWhenItMovesInside) {
    // The first point lies beyond the right edge at 350. The others sit exactly on the left edge,
    // 200 - 150 = 50, and the top edge, 100 + 37.5 = 137.5, which count as outside.
    for (const Vector2 start : {Vector2(400, 100), Vector2(50, 100), Vector2(200, 137.5f)}) {
        SCOPED_TRACE(::testing::Message() << start.x << ", " << start.y);
        Press(start);
        // The button is still held here, but a grab needs the press itself to land inside.
        MoveTo(Vector2(250, 100));
        EXPECT_FALSE(wheel->dragging);
        EXPECT_EQ(wheel->steering, 0.0f);
        // Lets the next starting point begin with a fresh press.
        Lift();
    }
}

}  // namespace
}  // namespace sk
