// Getting into and out of a car from the match screen, seen by every client
// of one room: the get-in button, the seat, the chase camera and the car's
// panel, and the ways out (the get-out button, a wreck, a lost race).
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "character/input/GameInputController.h"
#include "character/seats/CharacterSeat.h"
#include "content/controls/PlayerViewScene.h"
#include "hud/window/GameWindow.h"
#include "platform/device/InputState.h"
#include "platform/media/Camera.h"
#include "platform/physics/CharacterController.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "vehicles/input/CarInputController.h"
#include "vehicles/switcher/CarOrPlayerSwitcher.h"
#include "vehicles/testing/VehicleBed.h"

namespace sk {
namespace {

using testing::VehicleBed;

const Vector3 kCarAt(0, 0.05f, 0);
constexpr float kCarYaw = 30.0f;
// Beside the driver's door, inside the car's entry zone.
const Vector3 kBesideTheCar = kCarAt + Vector3(2.2f, 0.1f, 0);

class CarOrPlayerSwitcherTest : public ::testing::Test {
protected:
    CarOrPlayerSwitcherTest() : bed(3) {
        // The map scenes carry the player's view, as the game's do.
        PlayerViewScene::RegisterMapPart();
        for (std::size_t i = 0; i < bed.size(); ++i) {
            bed.world(i).input().SetScreen(1280, 720, 96);
            bed.world(i).input().SetTouchSupported(false);
        }
    }

    void SetUp() override {
        ASSERT_TRUE(bed.StartMatch(GameMode::FreeMode, MapID::Dust2));
        car = bed.SpawnCar(0, "sedan", kCarAt, kCarYaw);
        ASSERT_NE(car, 0);
        ASSERT_TRUE(bed.StepUntil([&] { return bed.EveryoneHasCar(car); }));
        for (std::size_t i = 0; i < bed.size(); ++i)
            bed.On(i, [&] {
                bed.Ours(i)->transform().SetPosition(
                    Vector3(-8.0f + 4.0f * static_cast<float>(i), 0.1f, -10.0f));
            });
        bed.Step(30);
        for (std::size_t i = 0; i < bed.size(); ++i)
            ASSERT_NE(Switcher(i).carCamera.Get(), nullptr) << "the main camera has a car camera";
    }

    CarOrPlayerSwitcher& Switcher(std::size_t i) {
        return *CarOrPlayerSwitcher::instance.Get(bed.world(i)).Get();
    }
    GameWindow& Window(std::size_t i) { return *GameWindow::instance.Get(bed.world(i)).Get(); }
    CharacterSeat& Seat(std::size_t i) { return *bed.Ours(i)->GetComponent<CharacterSeat>(); }
    static bool Shown(const Handle<GameObject>& object) {
        return object && object->activeInHierarchy();
    }
    // Client i presses a button of its match screen.
    void Press(std::size_t i, GameObject* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->activeInHierarchy()) << button->name() << " is not shown";
        bed.On(i, [&] { button->GetComponent<Button>()->onClick.Invoke(); });
    }
    GameObject* GetOutButton(std::size_t i) {
        Transform* found = Window(i).CarControlsPanel->transform().Find("GetOutCarButton");
        return found != nullptr ? &found->gameObject() : nullptr;
    }
    // Client i walks up to the car; true once its get-in button shows.
    bool WalkToTheCar(std::size_t i) {
        bed.On(i, [&] { bed.Ours(i)->transform().SetPosition(kBesideTheCar); });
        return bed.StepUntil([&] { return Shown(Window(i).getInCarButton); }, 30);
    }
    // Every client shows player `of` in the car's seat (or on foot).
    bool AllSee(std::size_t of, bool seated) {
        for (std::size_t i = 0; i < bed.size(); ++i) {
            CharacterMotor* copy = bed.CopyOf(i, of);
            CarController* c = bed.Car(i, car);
            if (copy == nullptr || c == nullptr || copy->isInCar != seated)
                return false;
            if (copy->transform().IsChildOf(c->transform()) != seated ||
                copy->characterController->enabled() == seated)
                return false;
            if (seated && c->myDriver.Get() != copy)
                return false;
        }
        return true;
    }
    // Client i looks through the chase camera at the car with the car's panel,
    // or through first person with the on-foot controls.
    void ExpectDriving(std::size_t i, bool driving) {
        SCOPED_TRACE(driving ? "driving" : "on foot");
        CarOrPlayerSwitcher& s = Switcher(i);
        GameWindow& w = Window(i);
        EXPECT_EQ(s.carCamera->enabled(), driving);
        EXPECT_EQ(s.fpsCamera->enabled(), !driving);
        EXPECT_FALSE(s.tpsCamera->enabled());
        EXPECT_TRUE(s.IsCurrentCamera(driving ? static_cast<BaseCamera*>(s.carCamera.Get())
                                              : s.fpsCamera.Get()));
        EXPECT_EQ(Shown(w.CarControlsPanel), driving);
        EXPECT_EQ(Shown(w.PlayerControlsPanel), !driving);
        EXPECT_EQ(Shown(w.crosshair), !driving);
        EXPECT_FALSE(Shown(w.getInCarButton));
        EXPECT_EQ(Shown(w.cameraModeBtn), !driving);
        ExpectTouchControls(i, !driving);
    }
    // The on-foot touch controls (a canvas of their own under the HUD) show
    // and take presses on foot only: seated, a press on one reaches nothing
    // of theirs.
    void ExpectTouchControls(std::size_t i, bool onFoot) {
        bed.On(i, [&] {
            // Their root holds the input controller (a hidden one is not found by name).
            GameInputController* input = GameInputController::instance.Get(bed.world(i)).Get();
            ASSERT_NE(input, nullptr);
            ASSERT_EQ(input->gameObject().name(), PlayerViewScene::kControlsObject);
            GameObject* controls = &input->gameObject();
            for (const char* name : {"JumpButton", "ShootButton", "GrenadeButton", "ReloadButton",
                                     "CameraButton", "AutoshootToggle", "StickArea"}) {
                auto* rect = dynamic_cast<RectTransform*>(controls->transform().Find(name));
                ASSERT_NE(rect, nullptr) << name;
                EXPECT_EQ(rect->gameObject().activeInHierarchy(), onFoot) << name;
                const auto c = rect->worldCorners();
                const Vector2 centre((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2);
                const GameObject* hit = bed.world(i).Service<EventSystem>().Raycast(centre);
                EXPECT_EQ(hit != nullptr && hit->transform().IsChildOf(*rect), onFoot) << name;
            }
        });
    }

    VehicleBed bed;
    std::int32_t car = 0;
};

TEST_F(CarOrPlayerSwitcherTest,
       TheGetInButtonSeatsUsWithTheChaseCameraAndTheGetOutButtonPutsUsBack) {
    ASSERT_TRUE(WalkToTheCar(1));
    EXPECT_FALSE(Shown(Window(0).getInCarButton)) << "only the one at the car is offered it";
    EXPECT_FALSE(Shown(Window(2).getInCarButton));

    Press(1, Window(1).getInCarButton.Get());
    ASSERT_TRUE(bed.StepUntil([&] { return AllSee(1, true); }, 60)) << "everyone sees A drive";
    ExpectDriving(1, true);
    for (std::size_t i : {std::size_t{0}, std::size_t{2}})
        ExpectDriving(i, false);
    ASSERT_TRUE(bed.StepUntil([&] { return bed.Car(1, car)->IsMine(); }, 60));

    // The car's panel drives it; the main camera chases it from behind.
    auto* panel = Window(1).CarControlsPanel->GetComponent<CarInputController>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->currentCar.Get(), bed.Car(1, car));
    bed.On(1, [&] { panel->OnAccelDown(); });
    bed.Step(60);
    bed.On(1, [&] { panel->OnAccelUp(); });
    const Vector3 driven = bed.Car(1, car)->transform().position();
    EXPECT_GT(Vector3::Distance(driven, kCarAt), 4.0f) << "the panel's throttle moved the car";
    ASSERT_TRUE(bed.StepUntil(
        [&] { return Vector3::Distance(bed.Car(2, car)->transform().position(), driven) < 1.5f; },
        60))
        << "another client sees it where it went";
    bed.On(1, [&] {
        const Transform& view = Camera::main()->transform();
        const Transform& c = bed.Car(1, car)->transform();
        const Vector3 toCamera = view.position() - c.position();
        EXPECT_EQ(view.parent(), nullptr);
        EXPECT_GT(toCamera.magnitude(), 5.0f);
        EXPECT_LT(toCamera.magnitude(), 14.0f);
        EXPECT_LT(Vector3::Dot(toCamera, c.forward()), 0.0f) << "behind the car";
        EXPECT_GT(toCamera.y, 1.0f) << "above it";
    });

    Press(1, GetOutButton(1));
    bed.On(1, [&] {
        // Out at once, above the car; first person again, in our character's
        // aim pivot.
        const Transform& c = bed.Car(1, car)->transform();
        EXPECT_LT(Vector3::Distance(bed.Ours(1)->transform().position(),
                                    c.position() + Vector3(0, CharacterSeat::kLeaveLift, 0)),
                  0.01f);
        EXPECT_TRUE(Camera::main()->transform().IsChildOf(bed.Ours(1)->transform()));
    });
    ASSERT_TRUE(bed.StepUntil([&] { return AllSee(1, false); }, 60)) << "everyone sees A out";
    ExpectDriving(1, false);
    bed.Step(150);  // past the car's idle delays
    for (std::size_t i = 0; i < bed.size(); ++i) {
        EXPECT_TRUE(bed.Car(i, car)->IsFreeToEnter()) << "client " << i;
        EXPECT_TRUE(bed.DroppedCallWarnings(i).empty()) << "client " << i;
    }
}

// A control held as we sit down is let go of with the hidden controls: its
// lift, made while seated, reaches nothing, and we must not walk on getting
// out. (This free-mode bed draws no gun, so a held FIRE starts no shot here.)
TEST_F(CarOrPlayerSwitcherTest, AControlHeldWhileGettingInDoesNothingOnGettingOut) {
    ASSERT_TRUE(WalkToTheCar(1));
    GameInputController* input = GameInputController::instance.Get(bed.world(1)).Get();
    ASSERT_NE(input, nullptr);
    for (const char* control : {"StickArea"}) {
        SCOPED_TRACE(control);
        Vector2 at;
        bed.On(1, [&] {
            auto* area = dynamic_cast<RectTransform*>(input->transform().Find(control));
            ASSERT_NE(area, nullptr);
            const auto c = area->worldCorners();
            at = Vector2((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2);
        });
        InputState& mouse = bed.world(1).input();
        mouse.SetMousePosition(at);
        mouse.SetMouseButton(0, true);
        bed.Step(2);
        mouse.SetMousePosition(at + Vector2(0, 60));
        bed.Step(2);
        CharacterMotor& ours = *bed.Ours(1);
        ASSERT_GT(ours.moveNormalDir.magnitude(), 0.1f) << "the stick works on foot";

        Press(1, Window(1).getInCarButton.Get());
        ASSERT_TRUE(bed.StepUntil([&] { return AllSee(1, true); }, 60));
        mouse.SetMouseButton(0, false);  // lifted over the car's panel
        bed.Step(5);
        Press(1, GetOutButton(1));
        ASSERT_TRUE(bed.StepUntil([&] { return AllSee(1, false); }, 60));
        bed.Step(10);
        EXPECT_FALSE(input->myJoystick->isActive);
        EXPECT_EQ(ours.moveNormalDir, Vector2(0, 0));
        EXPECT_FALSE(ours.isNowShooting);
        EXPECT_EQ(input->lookFingerId, -1);
        ASSERT_TRUE(WalkToTheCar(1));
    }
}

TEST_F(CarOrPlayerSwitcherTest, ASeatTakenSinceTheButtonShowedIsRefusedAndKeepsUsOnFoot) {
    // B stood at the car first, then A got in.
    ASSERT_TRUE(WalkToTheCar(2));
    ASSERT_TRUE(WalkToTheCar(1));
    Press(1, Window(1).getInCarButton.Get());
    ASSERT_TRUE(bed.StepUntil([&] { return AllSee(1, true); }, 60));
    ASSERT_EQ(Seat(2).myCar.Get(), bed.Car(2, car));

    // B's press finds the seat taken: nobody moves, B keeps its view.
    bed.On(2, [&] { Window(2).EnterCarBtnClick(); });
    bed.Step(20);
    EXPECT_TRUE(AllSee(1, true));
    EXPECT_TRUE(AllSee(2, false));
    ExpectDriving(2, false);
    ExpectDriving(1, true);
    // Getting out without a seat does nothing either.
    bed.On(2, [&] { Window(2).LeaveCarBtnClick(); });
    bed.Step(10);
    EXPECT_TRUE(AllSee(1, true));
    EXPECT_EQ(bed.Ours(2)->transform().parent(), nullptr);
    ExpectDriving(2, false);
}

TEST_F(CarOrPlayerSwitcherTest, AWreckPutsOurDriverOutBeforeTheCarGoes) {
    ASSERT_TRUE(WalkToTheCar(1));
    Press(1, Window(1).getInCarButton.Get());
    ASSERT_TRUE(bed.StepUntil([&] { return AllSee(1, true) && bed.Car(1, car)->IsMine(); }, 60));

    bed.On(2, [&] { bed.Car(2, car)->damageReciver->Damage(10000.0f, bed.Ours(2)->GetViewId()); });
    ASSERT_TRUE(bed.StepUntil([&] { return bed.Car(1, car)->isDestroyed; }, 60));
    ASSERT_TRUE(bed.StepUntil([&] { return AllSee(1, false); }, 30))
        << "out on every client while the wreck still stands";
    ExpectDriving(1, false);
    EXPECT_TRUE(bed.StepUntil([&] { return bed.client(0).FindView(car) == nullptr; }, 150));
    EXPECT_FALSE(bed.Ours(1)->isInCar);
}

TEST_F(CarOrPlayerSwitcherTest, DyingInTheSeatPutsUsOutAndTheKillerCameraTakesTheView) {
    ASSERT_TRUE(WalkToTheCar(1));
    Press(1, Window(1).getInCarButton.Get());
    ASSERT_TRUE(bed.StepUntil([&] { return AllSee(1, true); }, 60));

    // The pause window's respawn: our own fatal damage.
    bed.On(1, [&] {
        const int self = bed.Ours(1)->GetViewId();
        bed.Ours(1)->networkView()->RPC("DamageRPC", RpcTarget::All, 9999.0f, self);
    });
    ASSERT_TRUE(bed.StepUntil([&] { return bed.DeadEverywhere(1); }, 60));
    ASSERT_TRUE(bed.StepUntil(
        [&] {
            for (std::size_t i = 0; i < bed.size(); ++i) {
                if (bed.CopyOf(i, 1)->isInCar || bed.Car(i, car)->myDriver)
                    return false;
            }
            return true;
        },
        60));
    for (std::size_t i = 0; i < bed.size(); ++i)
        EXPECT_FALSE(bed.CopyOf(i, 1)->characterController->enabled())
            << "client " << i << ": the dead body stands in nobody's way";
    CarOrPlayerSwitcher& s = Switcher(1);
    EXPECT_TRUE(s.killerCamera->enabled());
    EXPECT_FALSE(s.carCamera->enabled());
    EXPECT_FALSE(s.fpsCamera->enabled());
    EXPECT_FALSE(Shown(Window(1).CarControlsPanel));
    ExpectTouchControls(1, true);
}

TEST_F(CarOrPlayerSwitcherTest, OfTwoPressesInOneFrameOneDrivesAndTheOtherIsPutBackOnFoot) {
    ASSERT_TRUE(WalkToTheCar(0));
    ASSERT_TRUE(WalkToTheCar(2));
    Press(0, Window(0).getInCarButton.Get());
    Press(2, Window(2).getInCarButton.Get());

    std::size_t winner = bed.size();
    ASSERT_TRUE(bed.StepUntil(
        [&] {
            for (std::size_t j : {std::size_t{0}, std::size_t{2}}) {
                const std::size_t other = j == 0 ? 2 : 0;
                if (AllSee(j, true) && AllSee(other, false))
                    winner = j;
            }
            return winner != bed.size();
        },
        120));
    const std::size_t loser = winner == 0 ? 2 : 0;
    bed.Step(20);
    EXPECT_TRUE(AllSee(winner, true));
    EXPECT_TRUE(AllSee(loser, false));
    ExpectDriving(winner, true);
    ExpectDriving(loser, false);
    EXPECT_TRUE(bed.Car(winner, car)->IsMine());
}

}  // namespace
}  // namespace sk
