#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud/finaltables/WingmanFinalTable.h"
#include "hud/scores/FragsWidget.h"
#include "hud/window/GameWindow.h"
#include "match/modes/WingmanModeController.h"
#include "match/modes/tests/ModeBed.h"
#include "platform/engine/Object.h"
#include "platform/roomclient/NetworkView.h"

namespace sk {
namespace {

constexpr float kFrame = 1.0f / 15.0f;
constexpr int kFramesPerSecond = 15;

struct DuelBed : testing::ModeBed {
    explicit DuelBed(std::size_t worlds) : ModeBed(worlds, kFrame) {}

    WingmanModeController* duel(std::size_t i) {
        return WingmanModeController::instance.Get(world(i)).Get();
    }
    std::string message(std::size_t i) {
        GameWindow* w = GameWindow::instance.Get(world(i)).Get();
        if (w == nullptr || !w->roundMessagePanel || !w->roundMessagePanel->activeSelf())
            return "";
        return w->roundMessageText ? w->roundMessageText->text() : "";
    }
    std::string strip(std::size_t i, Handle<Text> FragsWidget::*field) {
        FragsWidget* w = FragsWidget::instance.Get(world(i)).Get();
        return w != nullptr && (w->*field) ? (w->*field)->text() : "";
    }
    template <class Pred>
    bool All(Pred pred) {
        for (std::size_t i = 0; i < size(); ++i) {
            if (duel(i) == nullptr || !pred(*duel(i)))
                return false;
        }
        return true;
    }
    bool Rounds(int a, int b) {
        return All(
            [&](const WingmanModeController& d) { return d.teamAScore == a && d.teamBScore == b; });
    }
    // The next round is on: no pause, no freeze, everyone alive everywhere.
    bool RoundOn() {
        if (!All([](const WingmanModeController& d) {
                return d.matchStarted && !d.roundDecided && !d.freezeActive;
            }))
            return false;
        for (std::size_t i = 0; i < size(); ++i) {
            for (std::size_t j = 0; j < size(); ++j) {
                if (!CopyOf(i, j)->IsAlive())
                    return false;
            }
        }
        return true;
    }
    int Seconds(float s) const { return static_cast<int>(s * kFramesPerSecond); }
};

// Two against two: three players wait, the fourth starts the warmup, a hurt
// player of the master is put back 2 s later, the rounds start after the
// pause and the freeze, eliminations decide them, a tie one round short of
// the target brings overtime, and the match ends with the duel table on
// every client.
TEST(WingmanModeTest, WarmupRoundsOvertimeAndTheEndAlikeOnEveryClient) {
    DuelBed bed(3);
    ASSERT_TRUE(bed.StartTeams(GameMode::Duels));
    bed.Step(5);
    EXPECT_EQ(bed.message(0), "WAITING FOR PLAYERS...\n3 / 4");
    EXPECT_EQ(bed.strip(0, &FragsWidget::duelStatusText), FragsWidget::kDuelWaitingText);
    EXPECT_FALSE(bed.duel(0)->warmupActive);

    const std::size_t fourth = bed.Join(TeamID::TeamB, GameMode::Duels);
    ASSERT_EQ(fourth, 3u);
    ASSERT_TRUE(bed.StepUntil([&] { return bed.All([](auto& d) { return d.warmupActive; }); }));
    EXPECT_EQ(bed.strip(3, &FragsWidget::duelStatusText), "WARMUP: 30s\nFight to warm up!");
    for (std::size_t i = 0; i < 4; ++i)
        bed.duel(i)->roundsToWin = 2;

    // The warmup: the master's player, hurt, is whole again 2 s later.
    const float full = static_cast<float>(bed.Ours(0)->playerInfo.max_hp);
    bed.Hit(0, 1, 30.0f);
    ASSERT_TRUE(bed.StepUntil([&] { return bed.Ours(0)->GetHitPoints() < full; }));
    bed.Step(bed.Seconds(1.5f));
    EXPECT_LT(bed.Ours(0)->GetHitPoints(), full);
    ASSERT_TRUE(
        bed.StepUntil([&] { return bed.CopyOf(2, 0)->GetHitPoints() == full; }, bed.Seconds(2)));
    // Whole again, it is not put back once more.
    const Vector3 back = bed.Ours(0)->transform().position();
    bed.On(0, [&] { bed.Ours(0)->transform().SetPosition(back + Vector3(3, 0, 0)); });
    bed.Step(bed.Seconds(3));
    EXPECT_GT((bed.Ours(0)->transform().position() - back).magnitude(), 2.0f);

    // The match: scores 0:0 on the strip, then the pause and a 5 s freeze.
    ASSERT_TRUE(bed.StepUntil([&] { return bed.All([](auto& d) { return d.matchStarted; }); },
                              bed.Seconds(31)));
    EXPECT_FALSE(bed.duel(2)->warmupActive);
    EXPECT_EQ(bed.strip(2, &FragsWidget::duelScoreTeamA), "0");
    bed.Step(bed.Seconds(4.5f));
    EXPECT_TRUE(bed.duel(1)->freezeActive);
    EXPECT_EQ(bed.message(1).rfind("FREEZE TIME: ", 0), 0u) << bed.message(1);
    ASSERT_TRUE(bed.StepUntil([&] { return bed.RoundOn(); }, bed.Seconds(6)));

    // Round 1: both of team B fall.
    ASSERT_TRUE(bed.Kill(1, 0));
    bed.Step(3);
    EXPECT_TRUE(bed.Rounds(0, 0));  // one of B still stands
    ASSERT_TRUE(bed.Kill(3, 2));
    ASSERT_TRUE(bed.StepUntil([&] { return bed.Rounds(1, 0); }));
    EXPECT_EQ(bed.message(3), "ROUND WON BY\nTEAM TeamA");
    EXPECT_EQ(bed.strip(3, &FragsWidget::duelScoreTeamA), "1");

    // Round 2: both of team A fall: 1:1 one short of 2, overtime to 4.
    ASSERT_TRUE(bed.StepUntil([&] { return bed.RoundOn(); }, bed.Seconds(11)));
    ASSERT_TRUE(bed.Kill(0, 1));
    ASSERT_TRUE(bed.Kill(2, 3));
    ASSERT_TRUE(bed.StepUntil([&] { return bed.Rounds(1, 1); }));
    EXPECT_TRUE(bed.All([](auto& d) { return d.roundsToWin == 4; }));
    EXPECT_EQ(bed.message(2), WingmanModeController::kOvertimeMessage);

    // Two more rounds to team A as the master awards them, then the last
    // falls to an elimination: 4:1 ends the match.
    bed.On(0, [&] { bed.duel(0)->AwardRound(TeamID::TeamA); });
    bed.On(0, [&] { bed.duel(0)->AwardRound(TeamID::TeamA); });
    ASSERT_TRUE(bed.StepUntil([&] { return bed.Rounds(3, 1); }));
    ASSERT_TRUE(bed.StepUntil([&] { return bed.RoundOn(); }, bed.Seconds(11)));
    EXPECT_FALSE(bed.duel(1)->matchOver);
    ASSERT_TRUE(bed.Kill(1, 0));
    ASSERT_TRUE(bed.Kill(3, 0));
    ASSERT_TRUE(bed.StepUntil([&] {
        return bed.Rounds(4, 1) && bed.All([](auto& d) { return d.matchOver && !d.matchStarted; });
    }));
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE("world " + std::to_string(i));
        WingmanFinalTable* table = nullptr;
        bed.On(i, [&] { table = Object::FindObjectOfType<WingmanFinalTable>(true); });
        ASSERT_NE(table, nullptr);
        EXPECT_TRUE(table->gameObject().activeSelf());
        EXPECT_EQ(table->winnerTeamText->text(), "WINNER: TeamA");
        EXPECT_TRUE(bed.DroppedCallWarnings(i).empty());
    }
    // Nothing starts again.
    bed.Step(bed.Seconds(5));
    EXPECT_TRUE(bed.All([](auto& d) { return d.matchOver && !d.warmupActive; }));
}

// One against one (and a spare): a forged round or end from a non-master
// changes nothing; the last of team A leaving gives the round to team B.
TEST(WingmanModeTest, ForgedCallsChangeNothingAndALeaverLosesTheRound) {
    DuelBed bed(3);
    ASSERT_TRUE(bed.StartTeams(GameMode::Duels, {TeamID::TeamB, TeamID::TeamA, TeamID::TeamB}));
    for (std::size_t i = 0; i < 3; ++i)
        bed.duel(i)->playersPerTeam = 1;
    bed.On(0, [&] { bed.duel(0)->CheckReadyToWarmup(); });
    ASSERT_TRUE(bed.StepUntil([&] { return bed.All([](auto& d) { return d.warmupActive; }); }));
    ASSERT_TRUE(bed.StepUntil([&] { return bed.RoundOn(); }, bed.Seconds(42)));

    bed.On(2, [&] {
        NetworkView* view = bed.duel(2)->networkView();
        view->RPC("SyncRoundsRPC", RpcTarget::Others, 5, 0, std::string("TeamA"));
        view->RPC("EndMatchRPC", RpcTarget::Others, std::string("TeamB"));
    });
    bed.Step(10);
    for (std::size_t i : {0u, 1u}) {
        SCOPED_TRACE("world " + std::to_string(i));
        EXPECT_EQ(bed.duel(i)->teamAScore, 0);
        EXPECT_FALSE(bed.duel(i)->matchOver);
        EXPECT_FALSE(bed.DroppedCallWarnings(i).empty());
    }
    // The master's own call with a team that is none is dropped too.
    bed.On(0, [&] {
        bed.duel(0)->networkView()->RPC("SyncRoundsRPC", RpcTarget::All, 1, 0, std::string("X"));
    });
    bed.Step(3);
    EXPECT_TRUE(bed.Rounds(0, 0));

    // Team A's only player leaves mid-round.
    bed.On(1, [&] { bed.client(1).LeaveRoom(); });
    ASSERT_TRUE(bed.StepUntil(
        [&] { return bed.duel(0)->teamBScore == 1 && bed.duel(2)->teamBScore == 1; }));
    EXPECT_EQ(bed.duel(2)->teamAScore, 0);
}

// The round results as every client applies them: the target grows by two
// at each tie one round short of it, and the first team to reach it wins.
TEST(WingmanModeTest, OvertimeRaisesTheTargetAtEachTieOneShort) {
    DuelBed bed(1);
    ASSERT_TRUE(bed.StartTeams(GameMode::Duels));
    WingmanModeController& duel = *bed.duel(0);
    struct Case {
        int a, b;
        int targetAfter;
        bool over;
    };
    const Case cases[] = {
        {7, 8, 9, false},    {8, 8, 11, false},   {9, 9, 11, false},
        {10, 10, 13, false}, {11, 10, 13, false}, {13, 11, 13, true},
    };
    bed.On(0, [&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.a) + ":" + std::to_string(c.b));
            duel.SyncRoundsRPC(c.a, c.b, "TeamA");
            EXPECT_EQ(duel.roundsToWin, c.targetAfter);
            EXPECT_EQ(duel.matchOver, c.over);
        }
    });
    bed.Step(2);
    EXPECT_EQ(bed.message(0), "ROUND WON BY\nTEAM TeamA");
}

}  // namespace
}  // namespace sk
