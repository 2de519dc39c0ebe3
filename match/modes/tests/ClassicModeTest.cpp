#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud/scores/FragsWidget.h"
#include "match/modes/ClassicModeController.h"
#include "match/modes/tests/ModeBed.h"
#include "platform/roomclient/NetworkView.h"

namespace sk {
namespace {

using S = ClassicGameState;

struct ClassicBed : testing::ModeBed {
    using ModeBed::ModeBed;

    ClassicModeController* classic(std::size_t i) {
        return ClassicModeController::instance.Get(world(i)).Get();
    }
    std::string banner(std::size_t i) {
        FragsWidget* w = FragsWidget::instance.Get(world(i)).Get();
        return w != nullptr && w->classicStateText ? w->classicStateText->text() : "";
    }
    std::string hudText(std::size_t i, Handle<Text> FragsWidget::*field) {
        FragsWidget* w = FragsWidget::instance.Get(world(i)).Get();
        return w != nullptr && (w->*field) ? (w->*field)->text() : "";
    }
    bool AllIn(S state) {
        for (std::size_t i = 0; i < size(); ++i) {
            if (classic(i) == nullptr || classic(i)->currentState != state)
                return false;
        }
        return true;
    }
    bool AllScore(int a, int b, int round) {
        for (std::size_t i = 0; i < size(); ++i) {
            const ClassicModeController* c = classic(i);
            if (c == nullptr || c->teamAScore != a || c->teamBScore != b ||
                c->currentRound != round)
                return false;
        }
        return true;
    }
    bool AllBanner(const std::string& text) {
        for (std::size_t i = 0; i < size(); ++i) {
            if (banner(i) != text)
                return false;
        }
        return true;
    }
    // Runs `frames` frames (or until `done`) recording each client's states,
    // one entry per change.
    bool Record(std::vector<std::vector<S>>& seen, const std::function<bool()>& done,
                int frames = 600) {
        seen.resize(size());
        return StepUntil(
            [&] {
                for (std::size_t i = 0; i < size(); ++i) {
                    if (const ClassicModeController* c = classic(i)) {
                        if (seen[i].empty() || seen[i].back() != c->currentState)
                            seen[i].push_back(c->currentState);
                    }
                }
                return done();
            },
            frames);
    }
};

// Two players (teams A and B) play a whole match to two round wins: every
// client passes through the same states, shows the same scores and rounds
// and the same banners, a round's dead come back for the next, and the match
// starts over from 0:0 in round 1.
TEST(ClassicModeTest, AWholeMatchRunsAlikeOnEveryClient) {
    ClassicBed bed(2);
    ASSERT_TRUE(bed.StartMatch(GameMode::Classic, MapID::Dust2));
    for (std::size_t i = 0; i < 2; ++i)
        bed.classic(i)->maxRounds = 2;
    std::vector<std::vector<S>> seen;
    ASSERT_TRUE(bed.Record(seen, [&] { return bed.AllIn(S::Playing); }));
    EXPECT_TRUE(bed.AllBanner(ClassicModeController::kRoundStartText));
    EXPECT_EQ(bed.hudText(1, &FragsWidget::classicRoundText), "ROUND 1");

    // Round 1: team B's only player dies.
    ASSERT_TRUE(bed.Kill(1, 0));
    ASSERT_TRUE(bed.Record(seen, [&] { return bed.AllIn(S::RoundEnd) && bed.AllScore(1, 0, 1); }));
    EXPECT_TRUE(bed.AllBanner("TEAM A WIN"));
    EXPECT_EQ(bed.hudText(1, &FragsWidget::classicTeamAScore), "1");
    // The countdown shows its whole seconds.
    ASSERT_TRUE(bed.Record(seen, [&] { return bed.AllIn(S::Countdown); }));
    ASSERT_TRUE(bed.StepUntil([&] { return bed.AllBanner("2"); }));
    ASSERT_TRUE(bed.Record(seen, [&] { return bed.AllIn(S::Playing) && bed.AllScore(1, 0, 2); }));
    // Everyone plays the new round alive.
    ASSERT_TRUE(
        bed.StepUntil([&] { return bed.CopyOf(0, 1)->IsAlive() && bed.Ours(1)->IsAlive(); }));
    EXPECT_EQ(bed.hudText(0, &FragsWidget::classicRoundText), "ROUND 2");

    // Round 2: team A's player dies; a tie names team B.
    ASSERT_TRUE(bed.Kill(0, 1));
    ASSERT_TRUE(bed.Record(seen, [&] { return bed.AllIn(S::RoundEnd) && bed.AllScore(1, 1, 2); }));
    EXPECT_TRUE(bed.AllBanner("TEAM B WIN"));
    ASSERT_TRUE(bed.Record(seen, [&] { return bed.AllIn(S::Playing) && bed.AllScore(1, 1, 3); }));

    // Round 3: team A reaches two wins and takes the match.
    ASSERT_TRUE(
        bed.StepUntil([&] { return bed.CopyOf(0, 1)->IsAlive() && bed.CopyOf(1, 0)->IsAlive(); }));
    ASSERT_TRUE(bed.Kill(1, 0));
    ASSERT_TRUE(bed.Record(seen, [&] { return bed.AllIn(S::MatchEnd) && bed.AllScore(2, 1, 3); }));
    EXPECT_TRUE(bed.AllBanner("TEAM A WON MATCH"));
    // Eight seconds later it starts over (two players: at once to the countdown).
    bed.Step(7 * 30);
    EXPECT_TRUE(bed.AllIn(S::MatchEnd));
    ASSERT_TRUE(bed.Record(
        seen, [&] { return bed.AllIn(S::Countdown) && bed.AllScore(0, 0, 1); }, 90));
    EXPECT_EQ(bed.hudText(1, &FragsWidget::classicRoundText), "ROUND 1");
    EXPECT_EQ(bed.hudText(1, &FragsWidget::classicTeamAScore), "0");

    // The same path everywhere; waiting may pass within a frame.
    for (auto& states : seen)
        std::erase(states, S::Waiting);
    const std::vector<S> expected{S::Countdown, S::Playing,  S::RoundEnd,  S::Countdown,
                                  S::Playing,   S::RoundEnd, S::Countdown, S::Playing,
                                  S::MatchEnd,  S::Countdown};
    for (std::size_t i = 0; i < 2; ++i) {
        std::vector<S> path;
        for (S s : seen[i]) {
            if (path.empty() || path.back() != s)
                path.push_back(s);
        }
        // The master may have started a countdown before its start-up's reset.
        while (path.size() > expected.size() && path[0] == S::Countdown && path[1] == S::Countdown)
            path.erase(path.begin());
        EXPECT_EQ(path, expected) << "world " << i;
    }
    EXPECT_TRUE(bed.DroppedCallWarnings(1).empty());
}

// Alone, a player waits; the second registration starts the countdown.
// The round rules on the master: a team-None character counts with team B,
// nobody alive gives team B the round, and the banner names the leader.
TEST(ClassicModeTest, WaitingAndTheRoundRulesOfTheMaster) {
    ClassicBed bed(1);
    ASSERT_TRUE(bed.StartMatch(GameMode::Classic, MapID::Dust2));
    bed.Step(4 * 30);
    EXPECT_TRUE(bed.AllIn(S::Waiting));
    EXPECT_EQ(bed.banner(0), ClassicModeController::kWaitingText);
    EXPECT_EQ(bed.classic(0)->CountRegisteredPlayers(), 1);

    const std::size_t late = bed.AddPlayer();
    ASSERT_TRUE(bed.Enter(late, "match", GameMode::Classic));
    ASSERT_TRUE(bed.ChooseTeam(late, TeamID::TeamB));
    ASSERT_TRUE(bed.StepUntil([&] { return bed.classic(0)->currentState == S::Countdown; }));
    ASSERT_TRUE(bed.StepUntil([&] { return bed.AllIn(S::Playing); }, 600));
    EXPECT_EQ(bed.classic(late)->CountRegisteredPlayers(), 2);

    ClassicModeController* master = bed.classic(0);
    CharacterMotor* copyOfB = bed.CopyOf(0, late);
    // Team A and a team-None character alive: no decision.
    bed.On(0, [&] {
        copyOfB->myTeam = TeamID::None;
        master->OnCharacterDied(copyOfB, nullptr);
    });
    bed.Step(15);
    EXPECT_TRUE(bed.AllIn(S::Playing));
    // Nobody alive (as the master sees it): team B, once for two deaths.
    bed.On(0, [&] {
        bed.Ours(0)->playerInfo.hitPoints = 0;
        copyOfB->playerInfo.hitPoints = 0;
        master->OnCharacterDied(bed.Ours(0), nullptr);
        master->OnCharacterDied(copyOfB, nullptr);
    });
    ASSERT_TRUE(bed.StepUntil([&] { return bed.AllIn(S::RoundEnd) && bed.AllScore(0, 1, 1); }));
    EXPECT_TRUE(bed.AllBanner("TEAM B WIN"));
    bed.Step(10);
    EXPECT_TRUE(bed.AllScore(0, 1, 1));

    // 5:3, then team B wins a round: the banner still names team A.
    bed.On(0, [&] { copyOfB->myTeam = TeamID::TeamB; });
    ASSERT_TRUE(bed.StepUntil([&] { return bed.AllIn(S::Playing); }, 300));
    bed.On(0, [&] {
        master->teamAScore = 5;
        master->teamBScore = 3;
        master->SyncStateRPC(static_cast<int>(S::Playing));
    });
    ASSERT_TRUE(
        bed.StepUntil([&] { return bed.Ours(0)->IsAlive() && bed.CopyOf(late, 0)->IsAlive(); }));
    ASSERT_TRUE(bed.Kill(0, static_cast<int>(late)));
    ASSERT_TRUE(bed.StepUntil([&] { return bed.AllIn(S::RoundEnd) && bed.AllScore(5, 4, 2); }));
    EXPECT_TRUE(bed.AllBanner("TEAM A WIN"));

    // An unknown state only refreshes the HUD.
    bed.On(0, [&] { master->RequestState(static_cast<S>(7)); });
    bed.Step(2);
    EXPECT_EQ(static_cast<int>(bed.classic(late)->currentState), 7);
    EXPECT_EQ(bed.banner(late), "TEAM A WIN");
    EXPECT_EQ(bed.hudText(late, &FragsWidget::classicTeamAScore), "5");
}

// A client that is not the master sends the mode's calls: no other client
// changes its state or scores, and the calls are reported as refused.
TEST(ClassicModeTest, ForgedCallsFromANonMasterChangeNothing) {
    ClassicBed bed(3);
    ASSERT_TRUE(bed.StartMatch(GameMode::Classic, MapID::Dust2));
    ASSERT_TRUE(bed.StepUntil([&] { return bed.AllIn(S::Playing); }, 600));
    bed.On(1, [&] {
        NetworkView* view = bed.classic(1)->networkView();
        view->RPC("SyncStateRPC", RpcTarget::Others, static_cast<int>(S::MatchEnd));
        view->RPC("SyncScoreRPC", RpcTarget::Others, 9, 9, 9);
    });
    bed.Step(20);
    for (std::size_t i : {0u, 2u}) {
        SCOPED_TRACE("world " + std::to_string(i));
        EXPECT_EQ(bed.classic(i)->currentState, S::Playing);
        EXPECT_EQ(bed.classic(i)->teamAScore, 0);
        EXPECT_EQ(bed.classic(i)->currentRound, 1);
        EXPECT_FALSE(bed.DroppedCallWarnings(i).empty());
    }
    // The master's own calls still count, and numbers out of range are dropped.
    bed.On(0,
           [&] { bed.classic(0)->networkView()->RPC("SyncScoreRPC", RpcTarget::All, -1, 2, 0); });
    bed.Step(5);
    EXPECT_TRUE(bed.AllScore(0, 0, 1));
}

}  // namespace
}  // namespace sk
