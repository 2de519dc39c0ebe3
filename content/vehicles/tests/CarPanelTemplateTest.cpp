// The car panel's widget tree: each driving button, pressed through the
// pointer routing, holds its input on the panel's CarInputController until
// the pointer lets go, and every name the panel binds has its handler.
#include <gtest/gtest.h>

#include <string>

#include "content/vehicles/CarPanelTemplate.h"
#include "menus/common/ButtonMessage.h"
#include "platform/device/InputState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/ui/ButtonHoldMessage.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "vehicles/input/CarInputController.h"

namespace sk {
namespace {

// Builds the real panel on a canvas and drives it through the event system, so the tests cover
// widget layout, hit testing and message delivery together rather than calling the input
// controller directly.
class CarPanelTemplateTest : public ::testing::Test {
protected:
    // scope_ takes h_'s world, so h_ has to stay declared before it: members are built in
    // declaration order and destroyed in reverse.
    CarPanelTemplateTest() : scope_(h_.world()) {
        h_.world().input().SetScreen(1280, 720, 96.0f);
        Canvas& canvas = Canvas::Create("Canvas");
        panel_ = &RectTransform::Create("CarControlsPanel", canvas.rectTransform());
        // Anchors at opposite corners with zero offsets stretch the panel over the whole canvas.
        panel_->SetAnchors(Vector2(0, 0), Vector2(1, 1));
        panel_->SetOffsetMin(Vector2(0, 0));
        panel_->SetOffsetMax(Vector2(0, 0));
        window_ = &GameObject::Create("GameWindow");
        CarPanelTemplate::Build(panel_->gameObject(), *window_);
        input_ = panel_->gameObject().GetComponent<CarInputController>();
        // Layout is brought up to date once the tree is complete, before Centre reads any corner
        // positions.
        Canvas::ForceUpdateCanvases();
    }

    // Finds a widget's middle as the mean of two opposite corners: (100, 50) and (200, 150) give
    // (150, 100). The raycast then confirms that a press there reaches this widget and not one
    // drawn over it, so a later failure points to the input and not to the aim.
    Vector2 Centre(const char* name) {
        Transform* found = panel_->transform().Find(name);
        EXPECT_NE(found, nullptr) << name;
        const auto corners = dynamic_cast<RectTransform&>(*found).worldCorners();
        const Vector2 at((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
        EXPECT_EQ(EventSystem::current().Raycast(at), &found->gameObject())
            << name << " is not the topmost widget at its centre";
        return at;
    }

    testing::WorldHarness h_;
    World::Scope scope_;
    RectTransform* panel_ = nullptr;
    GameObject* window_ = nullptr;
    CarInputController* input_ = nullptr;
};

TEST_F(CarPanelTemplateTest, EachDrivingButtonHoldsItsInputUntilLetGo) {
    ASSERT_NE(input_, nullptr);
    // The member pointer lets one loop check three different fields; left and right share steer
    // and differ only in sign.
    struct Case {
        const char* button;
        float CarInputController::*input;
        float held;
    };
    const Case cases[] = {
        {CarPanelTemplate::kAccel, &CarInputController::accel, 1.0f},
        {CarPanelTemplate::kBrake, &CarInputController::brake, 1.0f},
        {CarPanelTemplate::kLeft, &CarInputController::steer, -1.0f},
        {CarPanelTemplate::kRight, &CarInputController::steer, 1.0f},
    };
    EventSystem& events = EventSystem::current();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const Vector2 at = Centre(c.button);
        events.PointerDown(at);
        // No pointer event arrives during these frames, so the value has to persist by itself
        // while the button is down.
        h_.StepFrames(3);
        EXPECT_EQ(input_->*c.input, c.held) << "held";
        events.PointerUp(at);
        // Read without stepping a frame, so the release has to take effect within PointerUp.
        EXPECT_EQ(input_->*c.input, 0.0f) << "let go";
    }
    // Gas and steering at once, with two fingers.
    events.PointerDown(Centre(CarPanelTemplate::kAccel), 0);
    // The second pointer id keeps this press apart from the first finger's, which is still on the
    // gas.
    events.PointerDown(Centre(CarPanelTemplate::kLeft), 1);
    EXPECT_EQ(input_->accel, 1.0f);
    EXPECT_EQ(input_->steer, -1.0f);
    events.PointerUp(Centre(CarPanelTemplate::kLeft), 1);
    EXPECT_EQ(input_->accel, 1.0f) << "the gas is still held";
    EXPECT_EQ(input_->steer, 0.0f);
}

TEST_F(CarPanelTemplateTest, EveryBoundNameHasItsHandler) {
    ASSERT_NE(input_, nullptr);
    const MessageTable& handlers = input_->messages();
    int holds = 0;
    // Passing true takes in inactive objects too; the gun button starts hidden and would otherwise
    // be left out of the count.
    for (const ButtonHoldMessage* hold :
         panel_->gameObject().GetComponentsInChildren<ButtonHoldMessage>(true)) {
        ++holds;
        EXPECT_EQ(hold->target.Get(), &panel_->gameObject());
        EXPECT_TRUE(handlers.Has(hold->pressMethod)) << hold->pressMethod;
        EXPECT_TRUE(handlers.Has(hold->releaseMethod)) << hold->releaseMethod;
    }
    // The minimum keeps the loop above from passing on an empty panel.
    EXPECT_GE(holds, 6) << "four driving buttons, the horn and the gun";
    for (const ButtonMessage* click :
         panel_->gameObject().GetComponentsInChildren<ButtonMessage>(true)) {
        // The window is a bare object in this test, so for clicks sent to it only the method name
        // can be checked, not a handler.
        if (click->target.Get() == window_)
            EXPECT_EQ(click->method, "LeaveCarBtnClick");
        else
            EXPECT_TRUE(handlers.Has(click->method)) << click->method;
    }
    // Shown by the input only for a car with a gun, and the horn for one with a horn.
    EXPECT_EQ(input_->shootBtn->name(), CarPanelTemplate::kShoot);
    EXPECT_FALSE(input_->shootBtn->activeSelf());
    EXPECT_EQ(input_->hornBtn->name(), CarPanelTemplate::kHorn);
}

}  // namespace
}  // namespace sk
