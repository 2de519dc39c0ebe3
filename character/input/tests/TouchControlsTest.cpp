#include <gtest/gtest.h>

#include <memory>

#include "character/input/testing/ControlsBed.h"
#include "character/motor/CharacterMotor.h"
#include "character/motor/tests/MotorFixture.h"
#include "content/controls/PlayerViewScene.h"
#include "core/session/StorageController.h"
#include "platform/device/InputState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ui/EventSystem.h"

namespace sk {
namespace {

using testing::ControlsBed;

// Inside the stick's area (the left of the screen) and on the look area
// (the right, above the buttons).
constexpr Vector2 kStickPress(200, 200);
constexpr Vector2 kLookPress(800, 500);

// Hears the jetpack calls the jump button sends to our character.
class JetpackProbe : public MonoBehaviour {
public:
    int starts = 0;
    int stops = 0;
    static void DeclareMessages(MessageTable& t) {
        t.Add("StartFlight", &JetpackProbe::StartFlight);
        t.Add("StopFlight", &JetpackProbe::StopFlight);
    }
    void StartFlight() { ++starts; }
    void StopFlight() { ++stops; }
};

class TouchControlsTest : public ::testing::Test {
protected:
    void Start(std::size_t players = 1, bool touch = true) {
        bed_ = std::make_unique<ControlsBed>(players, touch);
        ASSERT_TRUE(bed_->Start());
        ours_ = bed_->Ours(0);
        ASSERT_NE(ours_, nullptr);
        input_ = bed_->input(0);
        stick_ = bed_->stick(0);
    }
    // Our character on open ground in the middle of the map (it faces where
    // the first-person view looks).
    void PlaceInTheOpen() {
        bed_->On(0, [&] { ours_->transform().SetPosition(Vector3(0, 0, 0)); });
        bed_->Step(10);
    }

    std::unique_ptr<ControlsBed> bed_;
    CharacterMotor* ours_ = nullptr;
    GameInputController* input_ = nullptr;
    JoystickController* stick_ = nullptr;
};

TEST_F(TouchControlsTest, DraggingTheStickUpRunsOurCharacterForwardUntilTheFingerLifts) {
    Start();
    PlaceInTheOpen();
    bed_->Press(0, 0, kStickPress);
    bed_->Step();
    EXPECT_TRUE(stick_->isActive);
    EXPECT_EQ(stick_->fingerId, 0);
    bed_->Move(0, 0, kStickPress + Vector2(0, 60));
    bed_->Step();
    EXPECT_NEAR(ours_->moveNormalDir.x, 0.0f, 1e-5f);
    EXPECT_NEAR(ours_->moveNormalDir.y, 1.0f, 1e-5f);
    const Vector3 before = ours_->transform().position();
    bed_->Step(15);  // half a second
    const Vector3 moved = ours_->transform().position() - before;
    const Vector3 forward = ours_->transform().forward();
    EXPECT_GT(Vector3::Dot(moved, forward), 2.0f) << "forward";
    EXPECT_NEAR(Vector3::Dot(moved, ours_->transform().right()), 0.0f, 0.05f) << "not sideways";

    bed_->Lift(0, 0, kStickPress + Vector2(0, 60));
    bed_->Step();
    EXPECT_FALSE(stick_->isActive);
    EXPECT_EQ(ours_->moveNormalDir, Vector2(0, 0));
    const Vector3 stopped = ours_->transform().position();
    bed_->Step(10);
    EXPECT_NEAR((ours_->transform().position() - stopped).magnitude(), 0.0f, 0.01f);
}

// The stick goes to full deflection after one pixel; the direction is the
// finger's from the press point.
TEST_F(TouchControlsTest, TheStickGivesAUnitDirectionFromOnePixelOn) {
    Start();
    const struct {
        Vector2 offset;
        Vector2 expected;
    } cases[] = {
        {{1, 0}, {1, 0}},
        {{0, -1}, {0, -1}},
        {{30, 30}, {0.70711f, 0.70711f}},
        {{-200, 0}, {-1, 0}},
    };
    for (const auto& c : cases) {
        bed_->Press(0, 0, kStickPress);
        bed_->Step();
        bed_->Move(0, 0, kStickPress + c.offset);
        bed_->Step();
        EXPECT_NEAR(stick_->output().x, c.expected.x, 1e-4f) << c.offset.ToString();
        EXPECT_NEAR(stick_->output().y, c.expected.y, 1e-4f) << c.offset.ToString();
        EXPECT_NEAR(input_->moveInput.magnitude(), 1.0f, 1e-4f);
        bed_->Lift(0, 0, kStickPress + c.offset);
        bed_->Step();
        EXPECT_EQ(input_->moveInput, Vector2(0, 0));
    }
    // Idle on a touch device: zero every frame, whatever else set it.
    ours_->moveNormalDir = Vector2(0.5f, 0.5f);
    bed_->Step();
    EXPECT_EQ(ours_->moveNormalDir, Vector2(0, 0));
}

TEST_F(TouchControlsTest, ASecondFingerOnTheStickIsIgnoredUntilTheFirstLifts) {
    Start();
    bed_->Press(0, 0, kStickPress);
    bed_->Step();
    bed_->Move(0, 0, kStickPress + Vector2(50, 0));
    bed_->Step();
    ASSERT_EQ(stick_->fingerId, 0);

    // A second finger presses inside the area and drags the other way.
    const Vector2 second = kStickPress + Vector2(100, 150);
    bed_->Press(0, 1, second);
    bed_->Step();
    bed_->Move(0, 1, second + Vector2(0, -80));
    bed_->Step();
    EXPECT_EQ(stick_->fingerId, 0);
    EXPECT_EQ(stick_->touchDownPos, kStickPress);
    EXPECT_NEAR(input_->moveInput.x, 1.0f, 1e-5f);
    // Its lift is not the stick's release.
    bed_->Lift(0, 1, second + Vector2(0, -80));
    bed_->Step();
    EXPECT_TRUE(stick_->isActive);
    EXPECT_NEAR(input_->moveInput.x, 1.0f, 1e-5f);

    bed_->Lift(0, 0, kStickPress + Vector2(50, 0));
    bed_->Step();
    EXPECT_FALSE(stick_->isActive);
    // Now the next press takes it.
    bed_->Press(0, 1, second);
    bed_->Step();
    EXPECT_EQ(stick_->fingerId, 1);
    EXPECT_EQ(stick_->touchDownPos, second);
}

// A drag across the look area turns by 320 degrees per screen width, times
// the sensitivity; the sensitivity is kept in the preference "Sensitivity".
TEST_F(TouchControlsTest, SensitivityScalesTheLookDragAndIsKept) {
    Start();
    const struct {
        float sensitivity;
        float yaw;    // degrees after a 128 pixel drag to the right
        float delta;  // mouseDelta.x of the drag's one frame
    } cases[] = {{1.0f, 32.0f, 128.0f}, {2.0f, 64.0f, 256.0f}, {0.5f, 16.0f, 64.0f}};
    for (const auto& c : cases) {
        bed_->On(0, [&] { input_->SetSensitivity(c.sensitivity); });
        const float start = input_->moveOffset.x;
        bed_->Press(0, 0, kLookPress);
        bed_->Step();
        EXPECT_EQ(input_->lookFingerId, 0);
        bed_->Move(0, 0, kLookPress + Vector2(128, 0));
        bed_->Step();
        EXPECT_NEAR(input_->mouseDelta.x, c.delta, 1e-3f) << c.sensitivity;
        EXPECT_NEAR(input_->moveOffset.x - start, c.yaw, 1e-3f) << c.sensitivity;
        bed_->Step();
        EXPECT_EQ(input_->mouseDelta, Vector2(0, 0)) << "a finger at rest drags nothing";
        bed_->Lift(0, 0, kLookPress + Vector2(128, 0));
        bed_->Step();
        EXPECT_EQ(input_->lookFingerId, -1);
        EXPECT_EQ(input_->mouseDelta, Vector2(0, 0));
    }
    bed_->On(0, [&] { EXPECT_EQ(PlayerPrefs::GetFloat("Sensitivity", 1.0f), 0.5f); });
}

// Dragging up past 60 (or down past -70) holds at the limit, and turning
// back moves away from it at once.
TEST_F(TouchControlsTest, PitchHoldsAtItsLimitsAndLeavesThemAtOnce) {
    Start();
    const struct {
        float push;   // pixels of the drag past the limit
        float limit;  // degrees
    } cases[] = {{800, 60.0f}, {-800, -70.0f}};
    for (const auto& c : cases) {
        bed_->Press(0, 0, Vector2(800, 360));
        bed_->Step();
        Vector2 at(800, 360);
        for (int step = 0; step < 4; ++step) {
            at.y += c.push / 4;
            bed_->Move(0, 0, at);
            bed_->Step();
        }
        EXPECT_EQ(input_->moveOffset.y, c.limit);
        // Ten pixels back: 2.5 degrees off the limit.
        at.y -= c.push > 0 ? 10 : -10;
        bed_->Move(0, 0, at);
        bed_->Step();
        EXPECT_NEAR(input_->moveOffset.y, c.limit + (c.push > 0 ? -2.5f : 2.5f), 1e-3f);
        bed_->Lift(0, 0, at);
        bed_->Step();
    }
}

// Without touch the mouse drags the look area (the window's mouse without a
// touch screen) and the keyboard's axes run the character while the stick is idle.
TEST_F(TouchControlsTest, OnADesktopTheMouseLooksAndTheKeysMove) {
    Start(1, false);
    bed_->MouseDown(0, kLookPress);
    bed_->Step();
    EXPECT_EQ(input_->lookFingerId, GameInputController::kMouseFinger);
    bed_->MouseTo(0, kLookPress + Vector2(-64, 0));
    bed_->Step();
    EXPECT_NEAR(input_->moveOffset.x, -16.0f, 1e-3f);
    bed_->MouseUp(0);
    bed_->Step();
    EXPECT_EQ(input_->lookFingerId, -1);

    bed_->world(0).input().SetKey(KeyCode::W, true);
    bed_->Step(20);
    EXPECT_NEAR(ours_->moveNormalDir.y, 1.0f, 1e-4f);
    bed_->world(0).input().SetKey(KeyCode::W, false);
    bed_->Step(20);
    EXPECT_EQ(ours_->moveNormalDir, Vector2(0, 0));
}

TEST_F(TouchControlsTest, AutoshootHidesTheShootButtonAndIsKept) {
    Start();
    GameObject& shoot = *input_->shootNormalBtn;
    ASSERT_FALSE(input_->autoshootEnabled);
    EXPECT_TRUE(shoot.activeSelf());
    int heard = 0;
    bool last = false;
    bed_->On(0, [&] {
        GameInputController::AutoshootToggled += [&](bool on) {
            ++heard;
            last = on;
        };
    });
    const Vector2 toggle = bed_->CentreOf(0, "AutoshootToggle");
    for (const bool expected : {true, false}) {
        bed_->Press(0, 0, toggle);
        bed_->Step();
        bed_->Lift(0, 0, toggle);
        bed_->Step();
        EXPECT_EQ(input_->autoshootEnabled, expected);
        EXPECT_EQ(shoot.activeSelf(), !expected);
        EXPECT_EQ(last, expected);
        bed_->On(0, [&] { EXPECT_EQ(StorageController::IsAutoshootOn(), expected); });
    }
    EXPECT_EQ(heard, 2);
}

// The shoot button by its mode: on down it shoots at the press; on up the
// press only turns the view, the release shoots once.
TEST_F(TouchControlsTest, TheShootButtonFiresOnPressOrOnReleaseByItsMode) {
    bed_ = std::make_unique<ControlsBed>(1);
    testing::GiveAPistol(*bed_, 0);
    ASSERT_TRUE(bed_->Start());
    testing::DrawPistols(*bed_);
    bed_->Step(2);
    ours_ = bed_->Ours(0);
    input_ = bed_->input(0);
    bed_->controller(0)->cameraMode = CameraMode::FPS;  // no turn before a shot
    auto* weapon = testing::WeaponOf(*ours_);
    ASSERT_NE(weapon, nullptr);
    const Vector2 shoot = bed_->CentreOf(0, "ShootButton");

    const struct {
        ShootBtnMode mode;
        int startsAfterPress;
    } cases[] = {{ShootBtnMode::ShootOnDown, 1}, {ShootBtnMode::ShootOnUp, 0}};
    for (const auto& c : cases) {
        bed_->On(0, [&] { input_->SetShootBtnMode(c.mode); });
        bed_->Step(10);  // past the weapon's shot interval
        const int starts = weapon->starts;
        const int stops = weapon->stops;
        bed_->Press(0, 0, shoot);
        bed_->Step();
        EXPECT_EQ(weapon->starts - starts, c.startsAfterPress);
        EXPECT_EQ(input_->lookFingerId, 0) << "the button turns the view too";
        bed_->Lift(0, 0, shoot);
        bed_->Step();
        EXPECT_EQ(weapon->starts - starts, 1);
        EXPECT_EQ(weapon->stops - stops, 1);
        EXPECT_FALSE(ours_->isNowShooting);
    }
}

// A tap shorter than 0.3 s on the ground only jumps; a hold starts the
// jetpack; in the air (after 0.12 s) a press starts it on the next frame.
TEST_F(TouchControlsTest, HoldingJumpStartsTheJetpack) {
    Start();
    PlaceInTheOpen();
    JetpackProbe* probe = nullptr;
    bed_->On(0, [&] { probe = &ours_->gameObject().AddComponent<JetpackProbe>(); });
    const Vector2 jump = bed_->CentreOf(0, "JumpButton");

    bed_->Press(0, 0, jump);
    bed_->Step(3);
    bed_->Lift(0, 0, jump);
    bed_->Step(20);
    EXPECT_EQ(probe->starts, 0);
    EXPECT_EQ(probe->stops, 1);
    EXPECT_GT(ours_->timeInAir, 0.0f) << "the tap jumped";

    bed_->Step(60);  // back on the ground
    ASSERT_TRUE(ours_->IsGrounded());
    bed_->Press(0, 0, jump);
    bed_->Step(9);  // 0.27 s after the press
    EXPECT_EQ(probe->starts, 0);
    bed_->Step(2);
    EXPECT_EQ(probe->starts, 1);
    bed_->Lift(0, 0, jump);
    bed_->Step();

    bed_->On(0, [&] {
        ours_->transform().SetPosition(Vector3(0, 20, 0));
        ours_->timeInAir = 0.5f;
    });
    bed_->Press(0, 0, jump);
    bed_->Step();
    EXPECT_EQ(probe->starts, 1);
    bed_->Step();
    EXPECT_EQ(probe->starts, 2);
    bed_->Lift(0, 0, jump);
    bed_->Step();
}

// Letting go of all input lets go of a held JUMP: its jetpack stops, and a
// hold that has not run out starts none.
TEST_F(TouchControlsTest, ReleasingAllInputLetsGoOfAHeldJump) {
    Start();
    PlaceInTheOpen();
    JetpackProbe* probe = nullptr;
    bed_->On(0, [&] { probe = &ours_->gameObject().AddComponent<JetpackProbe>(); });
    const Vector2 jump = bed_->CentreOf(0, "JumpButton");
    for (const int held : {15, 3}) {
        SCOPED_TRACE(held);
        bed_->Step(60);  // on the ground
        const int starts = probe->starts;
        const int stops = probe->stops;
        bed_->Press(0, 0, jump);
        bed_->Step(held);
        EXPECT_EQ(probe->starts - starts, held > 10 ? 1 : 0);
        bed_->On(0, [&] { input_->ReleaseAllInput(); });
        EXPECT_EQ(probe->stops - stops, 1) << "stopped at once";
        bed_->Step(20);
        EXPECT_EQ(probe->starts - starts, held > 10 ? 1 : 0) << "and not started again";
        bed_->Lift(0, 0, jump);
        bed_->Step();
    }
}

// The end of the match lets go of the held stick and the look drag.
TEST_F(TouchControlsTest, MatchEndReleasesEveryHeldControl) {
    Start();
    bed_->Press(0, 0, kStickPress);
    bed_->Press(0, 1, kLookPress);
    bed_->Step();
    bed_->Move(0, 0, kStickPress + Vector2(0, 40));
    bed_->Step();
    ASSERT_TRUE(stick_->isActive);
    ASSERT_EQ(input_->lookFingerId, 1);
    bed_->On(0, [&] { GameController::MatchTimeEnded.Invoke(); });
    EXPECT_FALSE(stick_->isActive);
    EXPECT_EQ(input_->lookFingerId, -1);
    EXPECT_EQ(ours_->moveNormalDir, Vector2(0, 0));
}

// In a match scene, with the whole match HUD drawn over the map, a press at
// each control's centre still reaches that control.
TEST_F(TouchControlsTest, EveryControlIsOnTopOfTheMatchHud) {
    Start();
    bed_->On(0, [&] {
        if (GameObject* sniper = input_->sniperModeBtn.Get())
            sniper->SetActive(true);
    });
    bed_->Step();
    for (const char* name : {"ShootButton", "JumpButton", "ReloadButton", "GrenadeButton",
                             "AutoshootToggle", "CameraButton", "SniperButton"}) {
        const Vector2 centre = bed_->CentreOf(0, name);
        bed_->On(0, [&] {
            const GameObject* hit = bed_->world(0).Service<EventSystem>().Raycast(centre);
            const Transform* control =
                GameObject::Find(PlayerViewScene::kControlsObject)->transform().Find(name);
            ASSERT_NE(hit, nullptr) << name;
            ASSERT_NE(control, nullptr) << name;
            EXPECT_TRUE(hit->transform().IsChildOf(*control))
                << name << " is under " << hit->name();
        });
    }
}

}  // namespace
}  // namespace sk
