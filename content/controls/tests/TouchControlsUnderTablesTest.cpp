// The touch controls and the final tables, on the game's own match screen
// (the window's templates and the player's controls): while a table is up no
// control shows or takes a press, on foot or in a vehicle, and they come back
// as the player plays on.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "character/input/GameInputController.h"
#include "character/jetpack/JetPack.h"
#include "character/seats/CharacterSeat.h"
#include "content/controls/PlayerViewScene.h"
#include "content/vehicles/CarPanelTemplate.h"
#include "content/weapons/WeaponTemplates.h"
#include "hud/finaltables/BattleRoyalePvPFinalTable.h"
#include "hud/finaltables/FinalTable.h"
#include "hud/finaltables/WingmanFinalTable.h"
#include "hud/window/GameWindow.h"
#include "platform/device/InputState.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "vehicles/input/CarInputController.h"
#include "vehicles/testing/VehicleBed.h"

namespace sk {
namespace {

using testing::VehicleBed;

const std::vector<std::string> kOnFoot{"StickArea",      "ShootButton",  "JumpButton",
                                       "GrenadeButton",  "ReloadButton", "CameraButton",
                                       "AutoshootToggle"};
const std::vector<std::string> kCarControls{CarPanelTemplate::kAccel, CarPanelTemplate::kBrake,
                                            CarPanelTemplate::kLeft, CarPanelTemplate::kGetOut};
const Vector3 kCarAt(0, 0.05f, 0);
const Vector3 kBesideTheCar = kCarAt + Vector3(2.2f, 0.1f, 0);
constexpr double kShortPeriod = 4.0;

Vector2 Centre(const RectTransform& rect) {
    const auto c = rect.worldCorners();
    return Vector2((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2);
}

class TouchControlsUnderTablesTest : public ::testing::Test {
protected:
    void Start(GameMode mode, std::size_t players) {
        // Before the bed makes the catalogue, which finds the guns' templates
        // only when they are registered (a test run alone would have none).
        WeaponTemplates::RegisterAll();
        bed_ = std::make_unique<VehicleBed>(players);
        // After the bed's parts, as the game adds it after the window.
        PlayerViewScene::RegisterMapPart();
        for (std::size_t i = 0; i < bed_->size(); ++i) {
            bed_->world(i).input().SetScreen(1280, 720, 96);
            bed_->world(i).input().SetTouchSupported(false);
        }
        ASSERT_TRUE(bed_->StartMatch(mode, MapID::Dust2));
        bed_->Step(10);
    }
    VehicleBed& bed() { return *bed_; }
    GameWindow& Window(std::size_t i) { return *GameWindow::instance.Get(bed().world(i)).Get(); }
    GameInputController& Input(std::size_t i) {
        return *GameInputController::instance.Get(bed().world(i)).Get();
    }
    RectTransform* Control(GameObject& root, const std::string& name) {
        return dynamic_cast<RectTransform*>(root.transform().Find(name));
    }
    // Whether each named control under `root` shows and takes a press at its
    // centre (a press that reaches something else does not count).
    void ExpectControls(std::size_t i, GameObject& root, const std::vector<std::string>& names,
                        bool usable) {
        bed().On(i, [&] {
            for (const std::string& name : names) {
                RectTransform* rect = Control(root, name);
                ASSERT_NE(rect, nullptr) << name;
                EXPECT_EQ(rect->gameObject().activeInHierarchy(), usable) << name;
                const GameObject* hit =
                    bed().world(i).Service<EventSystem>().Raycast(Centre(*rect));
                EXPECT_EQ(hit != nullptr && hit->transform().IsChildOf(*rect), usable) << name;
            }
        });
    }
    void ExpectOnFootControls(std::size_t i, bool usable) {
        SCOPED_TRACE(usable ? "on-foot controls usable" : "on-foot controls covered");
        ExpectControls(i, Input(i).gameObject(), kOnFoot, usable);
    }
    void ExpectCarControls(std::size_t i, bool usable) {
        SCOPED_TRACE(usable ? "car controls usable" : "car controls covered");
        ExpectControls(i, *Window(i).CarControlsPanel, kCarControls, usable);
    }
    // None of the vehicles' panels shows.
    void ExpectNoVehiclePanel(std::size_t i) {
        GameWindow& w = Window(i);
        for (const Handle<GameObject>* panel : {&w.CarControlsPanel, &w.HeliControlsPanel,
                                                &w.PlaneControlsPanel, &w.HorseControlsPanel})
            EXPECT_FALSE((*panel)->activeInHierarchy()) << (*panel)->name();
        EXPECT_FALSE(w.getInCarButton->activeInHierarchy());
    }
    // Client i holds the mouse down on a control of its screen.
    void Hold(std::size_t i, RectTransform& control) {
        InputState& mouse = bed().world(i).input();
        Vector2 at;
        bed().On(i, [&] { at = Centre(control); });
        mouse.SetMousePosition(at);
        mouse.SetMouseButton(0, true);
        bed().Step(2);
    }
    // Client i's period ends (as every client's does, on the shared clock)
    // and the table has come up.
    void EndPeriod() {
        for (std::size_t i = 0; i < bed().size(); ++i)
            bed().SetPeriodLength(i, kShortPeriod);
        ASSERT_TRUE(bed().StepUntil(
            [&] {
                for (std::size_t i = 0; i < bed().size(); ++i) {
                    if (!bed().controller(i)->IsLevelFinished)
                        return false;
                }
                return true;
            },
            30 * 10));
        // Past the period-end step, and the cover over the table's buttons.
        bed().Step(35);
        for (std::size_t i = 0; i < bed().size(); ++i)
            bed().SetPeriodLength(i, 10000.0);
    }
    // Client i presses the table's PLAY AGAIN.
    void PlayAgain(std::size_t i, GameObject& table) {
        Transform* button = table.transform().Find("Window/PlayAgainButton");
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->gameObject().activeInHierarchy());
        bed().On(i, [&] { button->gameObject().GetComponent<Button>()->onClick.Invoke(); });
        bed().Step(5);
    }

    std::unique_ptr<VehicleBed> bed_;
};

// Every table of the match screen, opened the way the game opens it: the
// period's end, or the mode's own call. None lets a touch control show or
// take a press; playing on brings the on-foot controls back.
TEST_F(TouchControlsUnderTablesTest, NoTouchControlIsUsableUnderAnyTable) {
    struct Case {
        const char* name;
        GameMode mode;
        // Opens the table on client 0 (nothing: the period's end opens it).
        std::function<void(GameWindow&)> open;
        // The table's object; whether its PLAY AGAIN takes it away.
        std::function<GameObject*(GameWindow&)> table;
        bool playsOn;
    };
    auto object = [](const auto& handle) { return &handle->gameObject(); };
    const Case cases[] = {
        {"team fight", GameMode::TeamFight, nullptr,
         [&](GameWindow& w) { return object(w.teamFightFinalTable); }, true},
        {"deathmatch", GameMode::PvP, nullptr,
         [&](GameWindow& w) { return object(w.dmFinalTable); }, true},
        {"snipers", GameMode::SniperFight, nullptr,
         [&](GameWindow& w) { return object(w.sniperFightFinalTable); }, true},
        {"knives only", GameMode::OnlyKnifes, nullptr,
         [&](GameWindow& w) { return object(w.sniperFightFinalTable); }, true},
        {"classic", GameMode::Classic, nullptr,
         [&](GameWindow& w) { return object(w.ClassicFinalTable); }, true},
        {"capture the flag", GameMode::CaptureFlag,
         [](GameWindow& w) {
             w.captureFlagFinalTable->ShowResult(TeamsScores{2, 1});
         },
         [&](GameWindow& w) { return object(w.captureFlagFinalTable); }, true},
        {"chick jump finish", GameMode::ChickJump,
         [](GameWindow& w) { w.chickJumpFinalTable->ShowResult("00:42.10", 12); },
         [&](GameWindow& w) { return object(w.chickJumpFinalTable); }, true},
        {"duels", GameMode::Duels,
         [](GameWindow& w) {
             w.GetComponentInChildren<WingmanFinalTable>(true)->ShowResult("TeamA");
         },
         [](GameWindow& w) {
             return &w.GetComponentInChildren<WingmanFinalTable>(true)->gameObject();
         },
         false},  // the window hides no table of the duels when play goes on
        {"zombie kill", GameMode::ZombieKill, [](GameWindow& w) { w.ShowFinalTable(); },
         [&](GameWindow& w) { return object(w.zombieKillFinalTable); }, false},
        {"battle royale", GameMode::BattleRoyalePvP,
         [](GameWindow& w) {
             w.GetComponentInChildren<BattleRoyalePvPFinalTable>(true)->OnBattleRoyaleFinished(
                 "n0");
         },
         [](GameWindow& w) {
             return w.GetComponentInChildren<BattleRoyalePvPFinalTable>(true)->panel.Get();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.mode, 1);
        ExpectOnFootControls(0, true);
        if (c.open) {
            bed().On(0, [&] { c.open(Window(0)); });
            bed().Step(5);
        } else {
            EndPeriod();
        }
        GameObject* table = c.table(Window(0));
        ASSERT_NE(table, nullptr);
        ASSERT_TRUE(table->activeInHierarchy()) << "the table is up";
        ExpectOnFootControls(0, false);
        ExpectNoVehiclePanel(0);
        bed().Step(30);
        ExpectOnFootControls(0, false);
        if (!c.playsOn)
            continue;
        PlayAgain(0, *table);
        EXPECT_FALSE(table->activeInHierarchy());
        ExpectOnFootControls(0, true);
        ExpectNoVehiclePanel(0);
    }
}

// A FIRE held as the period ends stops firing and is let go of: the shot
// does not come back with the controls.
TEST_F(TouchControlsUnderTablesTest, AFireHeldAsThePeriodEndsStopsAndStaysStopped) {
    Start(GameMode::PvP, 2);
    CharacterMotor& ours = *bed().Ours(1);
    ASSERT_TRUE(bed().StepUntil(
        [&] {
            return ours.playerWeaponManager && ours.playerWeaponManager->CurrentWeapon() != nullptr;
        },
        60))
        << "the deathmatch hands out a gun";
    Hold(1, *Control(Input(1).gameObject(), "ShootButton"));
    bed().Step(3);
    ASSERT_TRUE(ours.isNowShooting) << "the held FIRE fires";
    EndPeriod();
    for (std::size_t i = 0; i < bed().size(); ++i)
        ExpectOnFootControls(i, false);
    EXPECT_FALSE(ours.isNowShooting);
    PlayAgain(1, Window(1).dmFinalTable->gameObject());
    bed().Step(10);
    ExpectOnFootControls(1, true);
    EXPECT_FALSE(ours.isNowShooting) << "the finger still down fires nothing";
    bed().world(1).input().SetMouseButton(0, false);
    bed().Step(3);
    EXPECT_FALSE(ours.isNowShooting);
}

// Seated in a car as the period ends: neither the car's panel nor the
// on-foot controls show or take a press under the table, on the driver's
// screen or a walker's; playing on gives the driver the car's panel again.
TEST_F(TouchControlsUnderTablesTest, TheCarsPanelIsCoveredToAndComesBackToTheSeatedDriver) {
    Start(GameMode::PvP, 2);
    const std::int32_t car = bed().SpawnCar(0, "sedan", kCarAt, 30.0f);
    ASSERT_NE(car, 0);
    ASSERT_TRUE(bed().StepUntil([&] { return bed().EveryoneHasCar(car); }));
    bed().On(1, [&] { bed().Ours(1)->transform().SetPosition(kBesideTheCar); });
    ASSERT_TRUE(bed().StepUntil([&] { return Window(1).getInCarButton->activeInHierarchy(); }, 30));
    bed().On(1, [&] { Window(1).EnterCarBtnClick(); });
    ASSERT_TRUE(bed().StepUntil([&] { return bed().Ours(1)->isInCar; }, 60));
    bed().Step(5);
    ExpectCarControls(1, true);
    ExpectOnFootControls(1, false);
    auto* pedals = Window(1).CarControlsPanel->GetComponent<CarInputController>();
    ASSERT_NE(pedals, nullptr);
    Hold(1, *Control(*Window(1).CarControlsPanel, CarPanelTemplate::kAccel));
    ASSERT_GT(pedals->accel, 0.0f) << "the held GAS drives";

    EndPeriod();
    ASSERT_TRUE(bed().Ours(1)->isInCar);
    ExpectCarControls(1, false);
    ExpectOnFootControls(1, false);
    ExpectOnFootControls(0, false);
    EXPECT_EQ(pedals->accel, 0.0f) << "the GAS is let go of";

    PlayAgain(1, Window(1).dmFinalTable->gameObject());
    PlayAgain(0, Window(0).dmFinalTable->gameObject());
    bed().world(1).input().SetMouseButton(0, false);
    bed().Step(5);
    ExpectOnFootControls(0, true);
    ASSERT_TRUE(bed().Ours(1)->isInCar);
    ExpectCarControls(1, true);
    ExpectOnFootControls(1, false);
}

// A JUMP held into the jetpack's flight is let go of on getting in: the
// jetpack stops with the seat and does not start again while seated, nor
// from a JUMP pressed just before (its hold had not run out).
TEST_F(TouchControlsUnderTablesTest, GettingInCutsAHeldJumpsJetpack) {
    Start(GameMode::FreeMode, 2);
    const std::int32_t car = bed().SpawnCar(0, "sedan", kCarAt, 30.0f);
    ASSERT_NE(car, 0);
    ASSERT_TRUE(bed().StepUntil([&] { return bed().EveryoneHasCar(car); }));
    CharacterMotor& ours = *bed().Ours(1);
    JetPack* jetpack = ours.GetComponent<JetPack>();
    ASSERT_NE(jetpack, nullptr);
    for (const int heldFrames : {20, 3}) {
        SCOPED_TRACE(heldFrames);
        bed().On(1, [&] { ours.transform().SetPosition(kBesideTheCar); });
        ASSERT_TRUE(
            bed().StepUntil([&] { return Window(1).getInCarButton->activeInHierarchy(); }, 30));
        Hold(1, *Control(Input(1).gameObject(), "JumpButton"));
        bed().Step(heldFrames);
        if (heldFrames > 10) {
            ASSERT_TRUE(jetpack->IsFlying()) << "the held JUMP flies";
        }
        bed().On(1, [&] { Window(1).EnterCarBtnClick(); });
        ASSERT_TRUE(ours.isInCar);
        EXPECT_FALSE(jetpack->IsFlying()) << "stopped with the seat";
        bed().Step(20);
        EXPECT_FALSE(jetpack->IsFlying()) << "and not again while seated";
        EXPECT_FALSE(ours.isJetFlying);
        EXPECT_FALSE(bed().CopyOf(0, 1)->isJetFlying) << "as the others see it";
        bed().world(1).input().SetMouseButton(0, false);
        bed().Step(3);
        bed().On(1, [&] { Window(1).LeaveCarBtnClick(); });
        bed().Step(20);
        EXPECT_FALSE(ours.isInCar);
        EXPECT_FALSE(jetpack->IsFlying());
    }
}

}  // namespace
}  // namespace sk
