#include <gtest/gtest.h>

#include <string>

#include "hud/finaltables/CaptureFlagFinalTable.h"
#include "hud/scores/FragsWidget.h"
#include "hud/window/GameWindow.h"
#include "match/modes/CaptureFlagModeManager.h"
#include "match/modes/Flag.h"
#include "match/modes/tests/ModeBed.h"
#include "platform/engine/GameObject.h"
#include "platform/roomclient/NetworkView.h"

namespace sk {
namespace {

struct FlagBed : testing::ModeBed {
    using ModeBed::ModeBed;

    Flag* flag(std::size_t i, TeamID team) {
        NetworkView* view =
            View(i, team == TeamID::TeamA ? ModeContent::kFlagAViewId : ModeContent::kFlagBViewId);
        return view != nullptr ? view->GetComponent<Flag>() : nullptr;
    }
    CaptureFlagModeManager* manager(std::size_t i) {
        return CaptureFlagModeManager::instance.Get(world(i)).Get();
    }
    Vector3 home(TeamID team) { return flag(0, team)->initPos->position(); }
    // World i's own character stands at `at` (its copies follow its stream).
    void Put(std::size_t i, Vector3 at) {
        On(i, [&] { Ours(i)->transform().SetPosition(at); });
    }
    // Every client sees world `carrier`'s character carry the team's flag
    // (carrier -1: nobody), at half size.
    bool CarriedEverywhere(TeamID team, int carrier) {
        for (std::size_t i = 0; i < size(); ++i) {
            const Flag* f = flag(i, team);
            if (f == nullptr)
                return false;
            if (carrier < 0) {
                if (f->HasCarrier() || f->transform().localScale().x != 1.0f)
                    return false;
            } else if (f->carrier.Get() != CopyOf(i, static_cast<std::size_t>(carrier)) ||
                       f->transform().localScale().x != Flag::kCarriedScale || f->isOnBase) {
                return false;
            }
        }
        return true;
    }
    bool HomeEverywhere(TeamID team) {
        for (std::size_t i = 0; i < size(); ++i) {
            const Flag* f = flag(i, team);
            if (f == nullptr || f->HasCarrier() || !f->isOnBase ||
                (f->transform().position() - home(team)).magnitude() > 0.01f)
                return false;
        }
        return true;
    }
    bool ScoresEverywhere(int a, int b) {
        for (std::size_t i = 0; i < size(); ++i) {
            const CaptureFlagModeManager* m = manager(i);
            if (m == nullptr || m->teamAScore != a || m->teamBScore != b)
                return false;
        }
        return true;
    }
    std::string stripA(std::size_t i) {
        FragsWidget* w = FragsWidget::instance.Get(world(i)).Get();
        return w != nullptr && w->TeamA_fragsCount ? w->TeamA_fragsCount->text() : "";
    }
};

const Vector3 kMidfield{6, 0, 0};

// Two players (A and B) and a late joiner: a team cannot take its own flag
// from home; the enemy takes it, a death drops it where it was, its own team
// takes it back and brings it home with no score, the enemy captures it at
// its own base for team B; a player who joins while the flag is carried
// sees the carrier and the score; every client agrees at each step.
TEST(CaptureFlagTest, TakeDropReturnAndCaptureSeenAlikeAndByALateJoiner) {
    FlagBed bed(2);
    ASSERT_TRUE(bed.StartTeams(GameMode::CaptureFlag));
    ASSERT_NE(bed.flag(1, TeamID::TeamA), nullptr);
    ASSERT_TRUE(bed.HomeEverywhere(TeamID::TeamA));

    // Team A at its own flag's home: nothing.
    bed.Put(0, bed.home(TeamID::TeamA));
    bed.Step(20);
    EXPECT_TRUE(bed.CarriedEverywhere(TeamID::TeamA, -1));
    EXPECT_TRUE(bed.flag(0, TeamID::TeamA)->isOnBase);
    bed.Put(0, kMidfield + Vector3(-12, 0, 0));

    // Team B takes flag A and runs to midfield: the flag rides above it.
    bed.Put(1, bed.home(TeamID::TeamA));
    ASSERT_TRUE(bed.StepUntil([&] { return bed.CarriedEverywhere(TeamID::TeamA, 1); }));
    bed.Put(1, kMidfield);
    ASSERT_TRUE(bed.StepUntil([&] {
        const Vector3 at = bed.flag(0, TeamID::TeamA)->transform().position();
        return (at - (kMidfield + Vector3(0, Flag::kCarryHeight, 0))).magnitude() < 0.3f;
    }));
    // A second player touching a carried flag changes nothing.
    bed.Put(0, kMidfield + Vector3(0.5f, 0, 0));
    bed.Step(10);
    EXPECT_TRUE(bed.CarriedEverywhere(TeamID::TeamA, 1));
    bed.Put(0, kMidfield + Vector3(-12, 0, 0));
    bed.Step(10);

    // The carrier dies: the flag stays there, full size, not at home.
    ASSERT_TRUE(bed.Kill(1, 0));
    ASSERT_TRUE(bed.StepUntil([&] { return bed.CarriedEverywhere(TeamID::TeamA, -1); }));
    for (std::size_t i = 0; i < 2; ++i) {
        const Flag* f = bed.flag(i, TeamID::TeamA);
        EXPECT_FALSE(f->isOnBase) << "world " << i;
        EXPECT_LT((f->transform().position() - kMidfield).magnitude(), 2.5f) << "world " << i;
    }

    // Team A picks its own flag up away from home and brings it back: no score.
    bed.Put(0, kMidfield);
    ASSERT_TRUE(bed.StepUntil([&] { return bed.CarriedEverywhere(TeamID::TeamA, 0); }));
    bed.Put(0, bed.home(TeamID::TeamA) + Vector3(0.5f, 0, 0));
    ASSERT_TRUE(bed.StepUntil([&] { return bed.HomeEverywhere(TeamID::TeamA); }));
    bed.Put(0, kMidfield + Vector3(-12, 0, 0));
    bed.Step(10);
    EXPECT_TRUE(bed.ScoresEverywhere(0, 0));

    // Team B, back in play, captures flag A at base B.
    bed.On(1, [&] { bed.Ours(1)->Respawn(); });
    ASSERT_TRUE(bed.StepUntil([&] { return bed.CopyOf(0, 1)->IsAlive(); }));
    bed.Put(1, bed.home(TeamID::TeamA));
    ASSERT_TRUE(bed.StepUntil([&] { return bed.CarriedEverywhere(TeamID::TeamA, 1); }));
    bed.Put(1, bed.home(TeamID::TeamB) + Vector3(0.5f, 0, 0));
    ASSERT_TRUE(bed.StepUntil([&] { return bed.ScoresEverywhere(0, 1); }));
    ASSERT_TRUE(bed.StepUntil([&] { return bed.HomeEverywhere(TeamID::TeamA); }));
    // Our own team's captures first on the strip.
    EXPECT_EQ(bed.stripA(1), "1");
    EXPECT_EQ(bed.stripA(0), "0");
    EXPECT_TRUE(bed.world(0).log().Contains(CaptureFlagModeManager::kCaptureMessage));

    // Team B takes flag A again; a team-A player joins meanwhile.
    bed.Put(1, kMidfield + Vector3(12, 0, 0));
    bed.Step(10);
    bed.Put(1, bed.home(TeamID::TeamA));
    ASSERT_TRUE(bed.StepUntil([&] { return bed.CarriedEverywhere(TeamID::TeamA, 1); }));
    bed.Put(1, kMidfield);
    const std::size_t late = bed.Join(TeamID::TeamA, GameMode::CaptureFlag);
    ASSERT_EQ(late, 2u);
    ASSERT_TRUE(bed.StepUntil(
        [&] { return bed.CarriedEverywhere(TeamID::TeamA, 1) && bed.ScoresEverywhere(0, 1); }));
    EXPECT_EQ(bed.stripA(late), "0");
    // Its copy of the other flag stands where the controller has it.
    EXPECT_LT((bed.flag(late, TeamID::TeamB)->transform().position() - bed.home(TeamID::TeamB))
                  .magnitude(),
              0.01f);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(bed.DroppedCallWarnings(i).empty()) << "world " << i;

    // The period ends: both flags home on every client, no call needed.
    for (std::size_t i = 0; i < 3; ++i)
        bed.On(i, [] { GameController::MatchTimeEnded.Invoke(); });
    EXPECT_TRUE(bed.HomeEverywhere(TeamID::TeamA));
    EXPECT_TRUE(bed.HomeEverywhere(TeamID::TeamB));

    // Every client's final table reads the master's count, our side first,
    // pays team B's players for the win, then resets the count.
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("world " + std::to_string(i));
        bed.On(i, [&] { GameWindow::Get()->ShowFinalTable(); });
        const CaptureFlagFinalTable* table =
            GameWindow::instance.Get(bed.world(i))->captureFlagFinalTable.Get();
        ASSERT_TRUE(table->gameObject().activeSelf());
        EXPECT_EQ(table->teamAScoreText->text(), i == 1 ? "1" : "0");
        EXPECT_EQ(table->totalCoinsLabel->text(), i == 1 ? "7" : "3");
        EXPECT_EQ(bed.manager(i)->teamBScore, 0);
    }
}

// Calls that only the flag's controller (the master) may send, from another
// client, and a drop while the carrier lives, change nothing elsewhere.
TEST(CaptureFlagTest, ForgedFlagCallsChangeNothing) {
    FlagBed bed(3);
    ASSERT_TRUE(bed.StartTeams(GameMode::CaptureFlag));
    bed.Put(1, bed.home(TeamID::TeamA));
    ASSERT_TRUE(bed.StepUntil([&] { return bed.CarriedEverywhere(TeamID::TeamA, 1); }));
    bed.On(2, [&] {
        bed.flag(2, TeamID::TeamA)->networkView()->RPC("SetFlagBusy", RpcTarget::Others, -1);
        bed.flag(2, TeamID::TeamA)->networkView()->RPC("OnDropR", RpcTarget::Others);
        bed.manager(2)->networkView()->RPC("SyncCFScore", RpcTarget::Others, 5, 5);
    });
    bed.Step(20);
    for (std::size_t i : {0u, 1u}) {
        SCOPED_TRACE("world " + std::to_string(i));
        EXPECT_EQ(bed.flag(i, TeamID::TeamA)->carrier.Get(), bed.CopyOf(i, 1));
        EXPECT_EQ(bed.manager(i)->teamAScore, 0);
        EXPECT_FALSE(bed.DroppedCallWarnings(i).empty());
    }
    EXPECT_TRUE(bed.world(0).log().Contains("OnDropR ignored"));
    // A carrier who leaves the room drops the flag where it is.
    bed.On(1, [&] { bed.client(1).LeaveRoom(); });
    ASSERT_TRUE(bed.StepUntil([&] {
        return !bed.flag(0, TeamID::TeamA)->HasCarrier() &&
               !bed.flag(2, TeamID::TeamA)->HasCarrier();
    }));
    EXPECT_FALSE(bed.flag(2, TeamID::TeamA)->isOnBase);
}

}  // namespace
}  // namespace sk
