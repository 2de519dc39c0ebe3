// Needs a display: runs under Xvfb (ctest label "display"). The in-match
// window of a team fight as the first client's player sees it, mid-period and
// on the final table; SKIRMISH_SHOTS_DIR keeps the pictures for a look.
#include <gtest/gtest.h>

#include "content/controls/ControlsLayout.h"
#include "content/hud/window/HudTemplates.h"
#include "content/hud/window/tests/HudBed.h"
#include "hud/finaltables/TeamFinalTable.h"
#include "match/controller/GameController.h"
#include "platform/window/testing/WindowShotTest.h"

namespace sk {
namespace {

using testing::HudBed;
using testing::Picture;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

class HudShotTest : public testing::WindowShotTest {
protected:
    void Open() { WindowShotTest::Open(bed_.world(0), kWidth, kHeight); }
    void Step() override { bed_.Step(); }

    HudBed bed_{2, true};
};

// Reference pixels from the canvas centre to the picture (the window is the
// canvas's reference size, so the scale is 1).
int X(float x) {
    return static_cast<int>(kWidth / 2 + x);
}
int Y(float y) {
    return static_cast<int>(kHeight / 2 - y);
}

TEST_F(HudShotTest, TheMatchShowsTheHudAndThePeriodEndsOnItsTable) {
    ASSERT_TRUE(bed_.StartMatch(GameMode::TeamFight, MapID::Dust2));
    ASSERT_TRUE(bed_.StepUntil([&] {
        return bed_.Ours(0)->playerWeaponManager->CurrentWeapon() != nullptr &&
               bed_.controller(0)->startTimeKnown;
    }));
    // Our player takes the other's character down: a kill line in the chat
    // and the team's points in the strip.
    ASSERT_TRUE(bed_.Kill(1, 0));
    ASSERT_TRUE(bed_.StepUntil([&] { return bed_.controller(0)->teamScores.TeamAScore == 10; }));
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Frames(20));

    const Picture hud = Take();
    hud.Keep("hud_in_match");
    // The timer at the top centre, in its colour.
    EXPECT_GT(hud.Count(X(-60), Y(HudTemplates::kTimer.y + 18), X(60),
                        Y(HudTemplates::kTimer.y - 18), HudTemplates::kTimerColor, 0.12f),
              40)
        << "the timer";
    // The crosshair's bars around the centre.
    EXPECT_GT(hud.Count(X(-30), Y(30), X(30), Y(-30), ControlsLayout::kCrosshairColor, 0.12f), 20)
        << "the crosshair";
    // The ammunition counter at the top right: light text on the scene.
    EXPECT_GT(hud.Count(X(HudTemplates::kAmmo.x - 60), Y(HudTemplates::kAmmo.y + 20),
                        X(HudTemplates::kAmmo.x + 60), Y(HudTemplates::kAmmo.y - 20),
                        Color(1, 1, 1, 1), 0.15f),
              60)
        << "the ammunition counter";

    // The period ends: the table hides the HUD.
    bed_.SetPeriodLength(0, 1.0);
    bed_.SetPeriodLength(1, 1.0);
    ASSERT_TRUE(FramesUntil(
        [&] { return bed_.window(0).teamFightFinalTable->gameObject().activeInHierarchy(); },
        30 * 4));
    ASSERT_NO_FATAL_FAILURE(Frames(10));
    const Picture table = Take();
    table.Keep("final_table_team_fight");
    // The table's window over the scene, its left margin plain.
    const float left = -HudTemplates::kTableSize.x / 2;
    EXPECT_GT(table.Count(X(left + 6), Y(100), X(left + 30), Y(-100), HudTemplates::kTable, 0.05f),
              24 * 200 * 9 / 10)
        << "the table's window";
    // Our row, highlighted in team A's column; the victory mark above.
    EXPECT_GT(table.Count(X(-450), Y(200), X(-10), Y(0), HudTemplates::kOwnRowColor, 0.08f),
              HudTemplates::kRowSize.x * HudTemplates::kRowSize.y / 2)
        << "our row";
    EXPECT_GT(
        table.Count(X(-200), Y(HudTemplates::kTableSize.y / 2 - 50), X(200),
                    Y(HudTemplates::kTableSize.y / 2 - 90), HudTemplates::kVictoryColor, 0.1f),
        60)
        << "the victory mark";
    // The timer is gone with the HUD.
    EXPECT_LT(table.Count(X(-60), Y(HudTemplates::kTimer.y + 18), X(60),
                          Y(HudTemplates::kTimer.y - 18), HudTemplates::kTimerColor, 0.12f),
              5);

    // A click on play again brings the HUD back and our player plays on.
    ASSERT_NO_FATAL_FAILURE(Click(X(HudTemplates::kPlayAgain.x), Y(HudTemplates::kPlayAgain.y)));
    ASSERT_NO_FATAL_FAILURE(Frames(3));
    EXPECT_FALSE(bed_.window(0).teamFightFinalTable->gameObject().activeSelf());
    EXPECT_TRUE(bed_.window(0).MainUI->activeSelf());
    EXPECT_FALSE(bed_.Ours(0)->isPaused);
    // The other client's table stays up until its player chooses.
    EXPECT_TRUE(bed_.window(1).teamFightFinalTable->gameObject().activeSelf());
}

}  // namespace
}  // namespace sk
