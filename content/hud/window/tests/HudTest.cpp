#include <gtest/gtest.h>

#include <string>

#include "character/motor/CharacterMotor.h"
#include "character/weapons/BaseWeaponScript.h"
#include "content/hud/window/HudTemplates.h"
#include "content/hud/window/tests/HudBed.h"
#include "hud/scores/FragsWidget.h"
#include "match/controller/GameController.h"
#include "platform/base/Format.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"

namespace sk {
namespace {

using testing::HudBed;

bool Shown(const Handle<GameObject>& object) {
    return object && object->activeInHierarchy();
}

// The window's tree in a map scene: every piece the window and the scores
// widget reach is set, and the HUD draws above the touch controls.
TEST(HudTest, TheWindowTreeSetsEveryPieceAndDrawsAboveTheControls) {
    HudBed bed(1);
    ASSERT_TRUE(bed.StartMatch(GameMode::TeamFight, MapID::Dust2));
    GameWindow& w = bed.window(0);
    for (const Handle<GameObject>* piece :
         {&w.MainUI, &w.PlayerControlsPanel, &w.CarControlsPanel, &w.PlaneControlsPanel,
          &w.HorseControlsPanel, &w.PausePanel, &w.HeliControlsPanel, &w.ConnectionPanel,
          &w.WaitingOtherPlayersPanel, &w.roundMessagePanel, &w.ChatWidget, &w.sniperAimPanel,
          &w.cameraModeBtn, &w.getInCarButton, &w.teamSelectionPanel, &w.universalInteractButton,
          &w.tvPanel, &w.textPropPanel, &w.crosshair})
        EXPECT_TRUE(*piece);
    EXPECT_TRUE(w.timelLabel && w.ammoCount && w.grenadesCount && w.smokeGrenadesCount &&
                w.molotovGrenadesCount && w.presentCount && w.roundMessageText);
    EXPECT_EQ(w.chatLines.size(), static_cast<std::size_t>(HudTemplates::kChatRows));
    EXPECT_TRUE(w.AimSprite && w.fragsWidget && w.suppressionOverlay && w.gameWindowCanvas);
    EXPECT_TRUE(w.teamFightFinalTable && w.sniperFightFinalTable && w.ClassicFinalTable &&
                w.zombieKillFinalTable && w.captureFlagFinalTable && w.trFinalTable &&
                w.dmFinalTable && w.chickJumpFinalTable);
    EXPECT_EQ(FragsWidget::instance.Get(bed.world(0)).Get(), w.fragsWidget.Get());
    EXPECT_GT(w.gameWindowCanvas->sortingOrder(), 10);
    // The match is on: the notices are gone, the HUD is up, no table is.
    EXPECT_FALSE(w.ConnectionPanel->activeSelf());
    EXPECT_FALSE(w.WaitingOtherPlayersPanel->activeSelf());
    EXPECT_TRUE(w.MainUI->activeSelf());
    EXPECT_FALSE(w.teamFightFinalTable->gameObject().activeSelf());
    // The window's own crosshair, which the recoil moves.
    EXPECT_TRUE(w.crosshairRect);
    EXPECT_EQ(w.crosshair->transform().parent(), &w.MainUI->transform());
}

// The timer shows what is left of the period in minutes and seconds.
TEST(HudTest, TheTimerShowsWhatIsLeftOfThePeriod) {
    HudBed bed(2);
    ASSERT_TRUE(bed.StartMatch(GameMode::TeamFight, MapID::Dust2));
    for (std::size_t i = 0; i < 2; ++i)
        bed.SetPeriodLength(i, 125.0);
    ASSERT_TRUE(bed.StepUntil([&] { return bed.controller(1)->startTimeKnown; }));
    bed.Step(15);
    for (std::size_t i = 0; i < 2; ++i) {
        const double left = bed.controller(i)->TimeUntilTheEndOfLevel;
        const int whole = static_cast<int>(std::llround(left * 1000) / 1000);
        EXPECT_EQ(bed.window(i).timelLabel->text(),
                  Format::String("{0:D2}:{1:D2}", whole / 60, whole % 60));
        EXPECT_EQ(bed.window(i).timelLabel->text().substr(0, 3), "02:");
    }
}

// Shots take rounds from the drawn weapon's magazine, and the counter shows
// what is left (the owner's HUD only).
TEST(HudTest, TheAmmunitionCounterFollowsTheShots) {
    HudBed bed(2, true);
    ASSERT_TRUE(bed.StartMatch(GameMode::PvP, MapID::Dust2));
    BaseWeaponScript* pistol = nullptr;
    ASSERT_TRUE(bed.StepUntil([&] {
        pistol = bed.Ours(0)->playerWeaponManager->CurrentWeapon();
        return pistol != nullptr && pistol->gameObject().activeInHierarchy();
    }));
    bed.Step(5);
    const int full = pistol->ammo;
    ASSERT_GT(full, 3);
    EXPECT_EQ(bed.window(0).ammoCount->text(), std::to_string(full));
    const std::string otherBefore = bed.window(1).ammoCount->text();
    // Three presses of the trigger, a shot each.
    for (int shot = 1; shot <= 3; ++shot) {
        bed.On(0, [&] { bed.Ours(0)->StartShooting(0.0f); });
        ASSERT_TRUE(bed.StepUntil([&] { return pistol->ammo == full - shot; })) << "shot " << shot;
        bed.On(0, [&] { bed.Ours(0)->StopShooting(); });
        bed.Step(30);
        EXPECT_EQ(bed.window(0).ammoCount->text(), std::to_string(full - shot));
    }
    EXPECT_EQ(bed.window(0).ammoCount->text(), std::to_string(pistol->ammo));
    // The other client's counter shows its own weapon, not our shots.
    EXPECT_EQ(bed.window(1).ammoCount->text(), otherBefore);
}

// Our character reads its team on its own start-up, which may come later
// than the widget's two frames (a slow first frame in a window): the mark
// waits for it rather than guessing team B.
TEST(HudTest, TheTeamMarkWaitsForOurCharacterToKnowItsTeam) {
    HudBed bed(1);
    ASSERT_TRUE(bed.StartMatch(GameMode::TeamFight, MapID::Dust2));
    bed.Step(5);  // the mark of the character that started the match is up
    FragsWidget& widget = *bed.window(0).fragsWidget;
    GameObject* late = nullptr;
    CharacterMotor* motor = nullptr;
    bed.On(0, [&] {
        widget.teamA_indc->SetActive(false);
        widget.teamB_indc->SetActive(false);
        late = &GameObject::Create("LateCharacter");
        late->SetActive(false);
        motor = &late->AddComponent<CharacterMotor>();
        widget.OnOurPlayerCreated(motor);
    });
    bed.Step(5);
    EXPECT_FALSE(widget.teamA_indc->activeSelf());
    EXPECT_FALSE(widget.teamB_indc->activeSelf()) << "no mark before the team is known";
    bed.On(0, [&] {
        motor->myTeam = TeamID::TeamA;
        late->SetActive(true);
    });
    ASSERT_TRUE(bed.StepUntil([&] { return motor->StartUpDone(); }));
    bed.Step(2);
    EXPECT_TRUE(widget.teamA_indc->activeSelf());
    EXPECT_FALSE(widget.teamB_indc->activeSelf());
}

// The scores widget of each mode: its panel, and the numbers the match
// reports.
TEST(HudTest, TheScoresWidgetShowsEachModesPanelAndNumbers) {
    {
        SCOPED_TRACE("team fight");
        HudBed bed(2);
        ASSERT_TRUE(bed.StartMatch(GameMode::TeamFight, MapID::Dust2));
        ASSERT_TRUE(bed.Kill(1, 0));
        ASSERT_TRUE(bed.StepUntil([&] {
            return bed.window(1).fragsWidget->TeamA_fragsCount->text() == "10" &&
                   bed.window(0).fragsWidget->TeamA_fragsCount->text() == "10";
        }));
        for (std::size_t i = 0; i < 2; ++i) {
            FragsWidget& widget = *bed.window(i).fragsWidget;
            EXPECT_TRUE(Shown(widget.TeamFightPanel));
            EXPECT_FALSE(Shown(widget.DeathMatchPanel));
            EXPECT_EQ(widget.TeamB_fragsCount->text(), "0");
            // World 0 is team A: its mark is under A; world 1's under B.
            EXPECT_EQ(widget.teamA_indc->activeSelf(), i == 0);
            EXPECT_EQ(widget.teamB_indc->activeSelf(), i == 1);
        }
        EXPECT_EQ(bed.window(0).fragsWidget->fragsCount->text(), "1");
    }
    {
        SCOPED_TRACE("deathmatch");
        HudBed bed(2);
        ASSERT_TRUE(bed.StartMatch(GameMode::PvP, MapID::Dust2));
        ASSERT_TRUE(bed.Kill(0, 1));
        ASSERT_TRUE(
            bed.StepUntil([&] { return bed.window(1).fragsWidget->fragsCount->text() == "1"; }));
        FragsWidget& widget = *bed.window(1).fragsWidget;
        EXPECT_TRUE(Shown(widget.DeathMatchPanel));
        EXPECT_FALSE(Shown(widget.TeamFightPanel));
        EXPECT_EQ(bed.window(0).fragsWidget->fragsCount->text(), "0");
        // A team-score sync leaves the team texts as they were.
        EXPECT_EQ(widget.TeamA_fragsCount->text(), "0");
    }
    {
        SCOPED_TRACE("battle royale");
        HudBed bed(3);
        ASSERT_TRUE(bed.StartMatch(GameMode::BattleRoyalePvP, MapID::Dust2));
        bed.Step(40);  // the count repeats every second
        FragsWidget& widget = *bed.window(2).fragsWidget;
        EXPECT_TRUE(Shown(widget.BattleRoyalePvPPanel));
        EXPECT_EQ(widget.battleRoyalePvPalivesText->text(), "3");
        ASSERT_TRUE(bed.Kill(0, 1));
        EXPECT_EQ(widget.battleRoyalePvPalivesText->text(), "2");
    }
    {
        SCOPED_TRACE("sniper fight and duels");
        HudBed bed(1);
        ASSERT_TRUE(bed.StartMatch(GameMode::SniperFight, MapID::Dust2));
        FragsWidget& widget = *bed.window(0).fragsWidget;
        EXPECT_TRUE(Shown(widget.SniperFightPanel));
        EXPECT_TRUE(Shown(widget.TeamFightPanel));
        // Without a duel controller the duel scores read 0 and 0.
        bed.On(0, [&] {
            *MultiplayerController::gameType = GameMode::Duels;
            widget.ShowModePanel();
            widget.ShowDuelScores();
        });
        EXPECT_TRUE(Shown(widget.DuelModePanel));
        EXPECT_TRUE(Shown(widget.duelScorePanel));
        EXPECT_FALSE(widget.duelStatusText->gameObject().activeSelf());
        EXPECT_EQ(widget.duelScoreTeamA->text(), "0");
        EXPECT_EQ(widget.duelScoreTeamB->text(), "0");
        bed.On(0, [&] { widget.ShowDuelWarmup(7); });
        EXPECT_EQ(widget.duelStatusText->text(), "WARMUP: 7s\nFight to warm up!");
        EXPECT_FALSE(Shown(widget.duelScorePanel));
    }
}

TEST(HudTest, TheScoresWidgetsSettersWriteTheirTexts) {
    HudBed bed(1);
    ASSERT_TRUE(bed.StartMatch(GameMode::Classic, MapID::Dust2));
    FragsWidget& widget = *bed.window(0).fragsWidget;
    EXPECT_TRUE(Shown(widget.ClassicPanel));
    struct Case {
        float seconds;
        const char* shown;
    };
    for (const Case& c : {Case{59.2f, "01:00"}, Case{0.0f, "00:00"}, Case{125.0f, "02:05"}}) {
        widget.SetClassicTimer(c.seconds);
        EXPECT_EQ(widget.classicTimerText->text(), c.shown) << c.seconds;
    }
    widget.SetClassicRound(3);
    EXPECT_EQ(widget.classicRoundText->text(), "ROUND 3");
    widget.SetTeamFrags(4, 2);
    EXPECT_EQ(widget.TeamA_fragsCount->text(), "4");
    EXPECT_EQ(widget.TeamB_fragsCount->text(), "2");
    widget.SetChickJumpTimer("00:41.07");
    EXPECT_EQ(widget.chickJumpTimerText->text(), "00:41.07");
}

}  // namespace
}  // namespace sk
