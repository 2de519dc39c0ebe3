// The helicopter's, the plane's and the horse's panels: each button, pressed
// through the pointer routing, holds its input until the pointer lets go; the
// aircraft's stick flies the aircraft while held and lets go to centre; and
// every name a panel binds has its handler.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/vehicles/HeliPanelTemplate.h"
#include "content/vehicles/HorsePanelTemplate.h"
#include "content/vehicles/PanelStick.h"
#include "content/vehicles/PlanePanelTemplate.h"
#include "menus/common/ButtonMessage.h"
#include "platform/device/InputState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/ui/ButtonHoldMessage.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "vehicles/helicopter/HeliInputController.h"
#include "vehicles/horse/HorseInputController.h"
#include "vehicles/plane/PlaneInputController.h"

namespace sk {
namespace {

// Gives each test a world with a canvas, a hidden panel to build on and a window object for the
// way out. A test builds its panel first, then calls Show, then presses through the EventSystem.
class VehiclePanelTest : public ::testing::Test {
protected:
    VehiclePanelTest() : scope_(h_.world()) {
        h_.world().input().SetScreen(1280, 720, 96.0f);
        canvas_ = &Canvas::Create("Canvas");
        NewPanel();
        window_ = &GameObject::Create("GameWindow");
    }

    void NewPanel() {
        panel_ = &RectTransform::Create("ControlsPanel", canvas_->rectTransform());
        // Anchored to all four corners with no offsets, the panel fills the canvas, so positions
        // from its centre are positions from the canvas's centre.
        panel_->SetAnchors(Vector2(0, 0), Vector2(1, 1));
        panel_->SetOffsetMin(Vector2(0, 0));
        panel_->SetOffsetMax(Vector2(0, 0));
        // Built hidden and shown when boarding, as the match window does.
        panel_->gameObject().SetActive(false);
    }

    void Show() { panel().SetActive(true); }

    GameObject& panel() { return panel_->gameObject(); }

    // Finds a widget's midpoint and checks that a pointer there would hit that widget itself, not
    // a label, picture or neighbour drawn over it. A missing widget is recorded as a failure and
    // yields (0, 0), so the test runs on.
    Vector2 Centre(const char* name) {
        // The layout must be brought up to date first, or the corners of a panel just built or
        // shown could be stale.
        Canvas::ForceUpdateCanvases();
        Transform* found = panel_->transform().Find(name);
        EXPECT_NE(found, nullptr) << name;
        if (found == nullptr)
            return {};
        const auto corners = dynamic_cast<RectTransform&>(*found).worldCorners();
        // Corners 0 and 2 are diagonal opposites, so their average is the middle.
        const Vector2 at((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
        EXPECT_EQ(EventSystem::current().Raycast(at), &found->gameObject())
            << name << " is not the topmost widget at its centre";
        return at;
    }

    struct Hold {
        const char* button;
        std::function<float()> read;
        float held;
    };

    // Each button in turn: pressed it holds its value over frames, let go it
    // gives 0.
    void PressEach(const std::initializer_list<Hold>& cases) {
        EventSystem& events = EventSystem::current();
        for (const Hold& c : cases) {
            SCOPED_TRACE(c.button);
            const Vector2 at = Centre(c.button);
            events.PointerDown(at);
            // Three frames tell a held value from one that lasts a single frame: the helicopter's
            // down button must still read -1 after them, and 0 one frame after release.
            h_.StepFrames(3);
            EXPECT_EQ(c.read(), c.held) << "held";
            events.PointerUp(at);
            h_.StepFrames(1);
            EXPECT_EQ(c.read(), 0.0f) << "let go";
        }
    }

    // Every held button and every click on the panel names a handler of
    // `handlers` (the stick's on the stick), the way out the window's.
    void ExpectEveryBindingHandled(const MessageTable& handlers, int expectedHolds) {
        int holds = 0;
        // Passing true takes in inactive objects as well; without it the hidden gun button would
        // be missed and an aircraft would give 3 holds instead of 4.
        for (const ButtonHoldMessage* hold :
             panel().GetComponentsInChildren<ButtonHoldMessage>(true)) {
            ++holds;
            const GameObject* target = hold->target.Get();
            // A failed ASSERT leaves only this helper, so the calling test goes on to its next
            // case.
            ASSERT_NE(target, nullptr);
            const MessageTable* table = &handlers;
            if (target != &panel()) {
                const PanelStick* stick = target->GetComponent<PanelStick>();
                ASSERT_NE(stick, nullptr) << "a hold on " << target->name();
                table = &stick->messages();
            }
            EXPECT_TRUE(table->Has(hold->pressMethod)) << hold->pressMethod;
            EXPECT_TRUE(table->Has(hold->releaseMethod)) << hold->releaseMethod;
        }
        EXPECT_EQ(holds, expectedHolds);
        int ways = 0;
        for (const ButtonMessage* click : panel().GetComponentsInChildren<ButtonMessage>(true)) {
            ++ways;
            EXPECT_EQ(click->target.Get(), window_);
            EXPECT_EQ(click->method, "LeaveCarBtnClick");
        }
        EXPECT_EQ(ways, 1) << "the way out only";
    }

    // Holding the stick with the mouse and moving it by `by` deflects the
    // aircraft's stick input fully that way; letting go centres it.
    void DragStick(const char* name, const std::function<Vector2()>& read) {
        EventSystem& events = EventSystem::current();
        const Vector2 at = Centre(name);
        // The polled mouse position and the pointer event are set to the same point each time, so
        // both views of the pointer agree.
        h_.world().input().SetMousePosition(at);
        events.PointerDown(at);
        h_.StepFrames(1);
        const Vector2 right = at + Vector2(60, 0);
        h_.world().input().SetMousePosition(right);
        events.PointerMove(right);
        h_.StepFrames(2);
        EXPECT_NEAR(read().x, 1.0f, 1e-4f);
        EXPECT_NEAR(read().y, 0.0f, 1e-4f);
        // Measured from the press point, not from the last one, so x has to return to 0 while y
        // goes to -1.
        const Vector2 down = at + Vector2(0, -60);
        h_.world().input().SetMousePosition(down);
        events.PointerMove(down);
        h_.StepFrames(2);
        EXPECT_NEAR(read().x, 0.0f, 1e-4f);
        EXPECT_NEAR(read().y, -1.0f, 1e-4f);
        events.PointerUp(down);
        h_.StepFrames(1);
        // Let go, the stick must be exactly 0, where the deflected values are allowed a rounding
        // error of 1e-4.
        EXPECT_EQ(read().x, 0.0f) << "let go";
        EXPECT_EQ(read().y, 0.0f) << "let go";
    }

    // scope_ is made from the world of h_, so h_ has to be declared before it; it is then also
    // destroyed after it.
    testing::WorldHarness h_;
    World::Scope scope_;
    Canvas* canvas_ = nullptr;
    RectTransform* panel_ = nullptr;
    GameObject* window_ = nullptr;
};

TEST_F(VehiclePanelTest, HelicopterEngineButtonsClimbAndDescendWhileHeld) {
    HeliPanelTemplate::Build(panel(), *window_);
    Show();
    auto* input = panel().GetComponent<HeliInputController>();
    ASSERT_NE(input, nullptr);
    HelicopterController& heli = GameObject::Create("Heli").AddComponent<HelicopterController>();
    input->myHeli = &heli;
    PressEach({{HeliPanelTemplate::kEngineUp, [&] { return heli.engineInput; }, 1.0f},
               {HeliPanelTemplate::kEngineDown, [&] { return heli.engineInput; }, -1.0f}});
    DragStick(HeliPanelTemplate::kStick, [&] { return heli.moveInput; });
    // Climbing and turning at once, with two fingers.
    EventSystem& events = EventSystem::current();
    // Pointer ids 0 and 1 stand for two fingers. No frame is stepped from here on, so the engine
    // value has to be set by the press itself, and lifting finger 1 must not release what finger 0
    // holds.
    events.PointerDown(Centre(HeliPanelTemplate::kEngineUp), 0);
    events.PointerDown(Centre(HeliPanelTemplate::kStick), 1);
    EXPECT_EQ(heli.engineInput, 1.0f);
    events.PointerUp(Centre(HeliPanelTemplate::kStick), 1);
    EXPECT_EQ(heli.engineInput, 1.0f) << "the engine button is still held";
}

TEST_F(VehiclePanelTest, HidingThePanelWithTheStickHeldCentresIt) {
    HeliPanelTemplate::Build(panel(), *window_);
    Show();
    auto* input = panel().GetComponent<HeliInputController>();
    HelicopterController& heli = GameObject::Create("Heli").AddComponent<HelicopterController>();
    input->myHeli = &heli;
    const Vector2 at = Centre(HeliPanelTemplate::kStick);
    h_.world().input().SetMousePosition(at);
    EventSystem::current().PointerDown(at);
    // No PointerMove is sent here: the new mouse position alone must pull the held stick across
    // within the next frames.
    h_.world().input().SetMousePosition(at + Vector2(60, 0));
    h_.StepFrames(2);
    ASSERT_NEAR(heli.moveInput.x, 1.0f, 1e-4f);
    // Getting out hides the panel while the finger is still down.
    panel().SetActive(false);
    // No frame passes after hiding, so the zero has to come from PanelStick::OnDisable releasing
    // the stick at once.
    EXPECT_EQ(heli.moveInput.x, 0.0f);
    EXPECT_FALSE(input->myJoystick->isActive);
}

TEST_F(VehiclePanelTest, ACopyOfThePanelFliesWithItsOwnStick) {
    HeliPanelTemplate::Build(panel(), *window_);
    // The copy's input must refer to the copy's stick. Were it still tied to the original's,
    // dragging the visible stick would move nothing, as the original panel stays hidden.
    GameObject& copy = Object::Instantiate(panel(), canvas_->rectTransform());
    // From here on Show, Centre and the press helpers work on the copy.
    panel_ = &dynamic_cast<RectTransform&>(copy.transform());
    Show();
    auto* input = copy.GetComponent<HeliInputController>();
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(input->myJoystick);
    EXPECT_TRUE(input->myJoystick->transform().IsChildOf(copy.transform()));
    HelicopterController& heli = GameObject::Create("Heli").AddComponent<HelicopterController>();
    input->myHeli = &heli;
    PressEach({{HeliPanelTemplate::kEngineUp, [&] { return heli.engineInput; }, 1.0f}});
    DragStick(HeliPanelTemplate::kStick, [&] { return heli.moveInput; });
}

TEST_F(VehiclePanelTest, PlaneEngineButtonsHoldTheirOppositeSigns) {
    PlanePanelTemplate::Build(panel(), *window_);
    Show();
    auto* input = panel().GetComponent<PlaneInputController>();
    ASSERT_NE(input, nullptr);
    PlaneController& plane = GameObject::Create("Plane").AddComponent<PlaneController>();
    input->myHeli = &plane;
    // The plane's input gives the opposite signs to the helicopter's for the same two buttons: UP
    // reads -1 and DOWN reads 1.
    PressEach({{PlanePanelTemplate::kEngineUp, [&] { return plane.engineInput; }, -1.0f},
               {PlanePanelTemplate::kEngineDown, [&] { return plane.engineInput; }, 1.0f}});
    DragStick(PlanePanelTemplate::kStick, [&] { return plane.moveInput; });
}

TEST_F(VehiclePanelTest, HorseButtonsRideAndTurnWhileHeld) {
    HorsePanelTemplate::Build(panel(), *window_);
    Show();
    auto* input = panel().GetComponent<HorseInputController>();
    ASSERT_NE(input, nullptr);
    // The values are read from the input controller itself, so no horse is needed.
    PressEach({{HorsePanelTemplate::kForward, [&] { return input->accel; }, 1.0f},
               {HorsePanelTemplate::kBack, [&] { return input->accel; }, -1.0f},
               {HorsePanelTemplate::kLeft, [&] { return input->steer; }, -1.0f},
               {HorsePanelTemplate::kRight, [&] { return input->steer; }, 1.0f}});
}

TEST_F(VehiclePanelTest, AircraftGunButtonsWaitHiddenForTheInput) {
    HeliPanelTemplate::Build(panel(), *window_);
    Show();
    auto* heli = panel().GetComponent<HeliInputController>();
    ASSERT_NE(heli, nullptr);
    ASSERT_TRUE(heli->shootBtn);
    EXPECT_EQ(heli->shootBtn->name(), HeliPanelTemplate::kShoot);
    EXPECT_FALSE(heli->shootBtn->activeSelf()) << "no helicopter, so no gun";
    ASSERT_TRUE(heli->myJoystick);
    EXPECT_EQ(heli->myJoystick->gameObject().name(), HeliPanelTemplate::kStick);
}

TEST_F(VehiclePanelTest, EveryBoundNameHasItsHandler) {
    struct Case {
        const char* name;
        void (*build)(GameObject&, GameObject&);
        // Asked for the table only after the panel is built, since the controller that owns it
        // does not exist before.
        std::function<const MessageTable*(GameObject&)> handlers;
        int holds;
    };
    // The horse has no gun and no stick; its four holds are the two turning buttons, back and
    // forward.
    const Case cases[] = {
        {"helicopter", &HeliPanelTemplate::Build,
         [](GameObject& p) { return &p.GetComponent<HeliInputController>()->messages(); },
         4},  // stick, two engine buttons, gun
        {"plane", &PlanePanelTemplate::Build,
         [](GameObject& p) { return &p.GetComponent<PlaneInputController>()->messages(); }, 4},
        {"horse", &HorsePanelTemplate::Build,
         [](GameObject& p) { return &p.GetComponent<HorseInputController>()->messages(); }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty panel: built on the same one, the second would find 8 holds
        // instead of 4 and two ways out.
        NewPanel();
        c.build(panel(), *window_);
        Show();
        ExpectEveryBindingHandled(*c.handlers(panel()), c.holds);
    }
}

}  // namespace
}  // namespace sk
