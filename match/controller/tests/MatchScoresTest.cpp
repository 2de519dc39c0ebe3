#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/controller/GameController.h"
#include "match/controller/testing/MatchBed.h"
#include "match/rooms/ArenaScript.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/roomclient/NetworkView.h"

namespace sk {
namespace {

using testing::MatchBed;

// What a grenade that kills a character on the master's frame hands every
// client's controller: a death with its killer and damagers, by hand.
void DieAtOnce(MatchBed& bed, std::size_t victim, std::size_t killer) {
    for (std::size_t i = 0; i < bed.size(); ++i) {
        bed.On(i, [&, i] {
            CharacterMotor* copy = bed.CopyOf(i, victim);
            copy->lastKillerId = bed.Ours(killer)->GetViewId();
            copy->playerInfo.hitPoints = 0;
            bed.controller(i)->OnPlayerKilled(*copy);
        });
    }
}

bool ScoresAre(MatchBed& bed, int a, int b) {
    for (std::size_t i = 0; i < bed.size(); ++i) {
        const TeamsScores& s = bed.controller(i)->teamScores;
        if (s.TeamAScore != a || s.TeamBScore != b)
            return false;
    }
    return true;
}

// Four clients, teams A, B, A, B: world 0 kills world 1's character, world 2
// helped. Each client credits its own character only, every copy shows the
// figures, and the team score (through the master) is the same everywhere.
TEST(MatchScoresTest, KillsAndAssistsAreCreditedOnTheKillersClientAndScoresAgree) {
    MatchBed bed(4);
    ASSERT_TRUE(bed.StartMatch(GameMode::TeamFight, MapID::Dust2));
    int kills[4] = {};
    int assists[4] = {};
    int ourDeaths[4] = {};
    int killed[4] = {};
    for (std::size_t i = 0; i < 4; ++i) {
        bed.On(i, [&, i] {
            GameController::PlayerMakeKill.Subscribe([&, i] { ++kills[i]; });
            GameController::PlayerMakeKillAssist.Subscribe([&, i] { ++assists[i]; });
            GameController::OurPlayerKilled.Subscribe([&, i] { ++ourDeaths[i]; });
            GameController::PlayerKilled.Subscribe([&, i](CharacterMotor*) { ++killed[i]; });
        });
    }
    // Teams A, B, A, B. The killer is not the master, so its team's points
    // go through the master.
    ASSERT_TRUE(bed.Kill(1, 2, {0}));
    ASSERT_TRUE(bed.StepUntil([&] { return ScoresAre(bed, 13, 0); }));
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE("world " + std::to_string(i));
        EXPECT_EQ(killed[i], 1);
        EXPECT_EQ(kills[i], i == 2 ? 1 : 0);
        EXPECT_EQ(assists[i], i == 0 ? 1 : 0);
        EXPECT_EQ(ourDeaths[i], i == 1 ? 1 : 0);
    }
    // A bot finishes off a character that world 0 hit: an assist, no kill.
    ASSERT_TRUE(bed.Kill(3, -1, {0}));
    // World 3 (team B) shoots world 2 (team A).
    ASSERT_TRUE(bed.Kill(2, 3, {}));
    ASSERT_TRUE(bed.StepUntil([&] { return ScoresAre(bed, 16, 10); }));
    EXPECT_EQ(assists[0], 2);
    EXPECT_EQ(kills[3], 1);
    // Every copy of each character carries its owner's figures.
    struct Figures {
        int frags, assists, deaths, score;
    };
    const Figures expected[4] = {{0, 2, 0, 6}, {0, 0, 1, 0}, {1, 0, 1, 10}, {1, 0, 1, 10}};
    ASSERT_TRUE(bed.StepUntil([&] {
        for (std::size_t i = 0; i < 4; ++i) {
            for (std::size_t j = 0; j < 4; ++j) {
                const CharacterMotor* c = bed.CopyOf(i, j);
                const Figures& f = expected[j];
                if (c->fragsCount != f.frags || c->playerInfo.killAssistsCount != f.assists ||
                    c->playerInfo.deathCount != f.deaths || c->playerInfo.score != f.score)
                    return false;
            }
        }
        return true;
    }));
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(killed[i], 3) << "world " << i;
    EXPECT_TRUE(bed.DroppedCallWarnings(0).empty());
}

// The master leaves mid-period: the next master keeps the clock and the
// scores, and goes on adding points.
TEST(MatchScoresTest, AMasterSwitchMidPeriodKeepsTheClockAndTheScores) {
    MatchBed bed(3);
    ASSERT_TRUE(bed.StartMatch(GameMode::TeamFight, MapID::Dust2));
    for (std::size_t i = 0; i < 3; ++i)
        bed.SetPeriodLength(i, 8.0);
    ASSERT_TRUE(bed.StepUntil([&] { return bed.controller(2)->startTimeKnown; }));
    const double start = bed.controller(0)->matchStartTime;
    std::vector<double> ends[3];
    for (std::size_t i : {1u, 2u}) {
        bed.On(i, [&, i] {
            GameController::MatchTimeEnded.Subscribe(
                [&, i] { ends[i].push_back(bed.client(i).ServerTime()); });
        });
    }
    ASSERT_TRUE(bed.Kill(1, 0, {}));
    ASSERT_TRUE(bed.StepUntil([&] { return ScoresAre(bed, 10, 0); }));

    bed.On(0, [&] { bed.client(0).LeaveRoom(); });
    ASSERT_TRUE(bed.StepUntil(
        [&] { return bed.client(1).IsMasterClient() || bed.client(2).IsMasterClient(); }));
    const std::size_t master = bed.client(1).IsMasterClient() ? 1 : 2;
    for (std::size_t i : {1u, 2u}) {
        EXPECT_EQ(bed.controller(i)->matchStartTime, start);
        EXPECT_EQ(bed.controller(i)->teamScores.TeamAScore, 10);
    }
    // World 1 (team B) kills world 2 (team A), whoever is master now.
    bed.Hit(2, 1, 1000.0f);
    ASSERT_TRUE(bed.StepUntil([&] {
        return bed.controller(1)->teamScores.TeamBScore == 10 &&
               bed.controller(2)->teamScores.TeamBScore == 10;
    })) << "master "
        << master;
    ASSERT_TRUE(bed.StepUntil([&] { return bed.client(1).ServerTime() > start + 8.5; }, 30 * 10));
    for (std::size_t i : {1u, 2u}) {
        ASSERT_EQ(ends[i].size(), 1u) << "world " << i;
        EXPECT_NEAR(ends[i][0], start + 8.0, 1.0 / 30 + 0.01);
    }
}

// A client that sends the master's broadcasts is disconnected by the master;
// the master's own, fifty in a tenth of a second, all count.
TEST(MatchScoresTest, AFloodingClientIsDisconnectedAndAnHonestMasterIsNot) {
    MatchBed bed(3);
    ASSERT_TRUE(bed.StartMatch(GameMode::TeamFight, MapID::Dust2));
    for (int frame = 0; frame < 3; ++frame) {
        bed.On(1, [&] {
            NetworkView* view = bed.controller(1)->networkView();
            for (int n = 0; n < 17; ++n)
                view->RPC("SyncTeamScoreR", RpcTarget::All, 99, 99);
        });
        bed.Step();
    }
    ASSERT_TRUE(bed.StepUntil([&] { return !bed.client(1).InRoom(); }));
    EXPECT_TRUE(bed.world(0).log().Contains(
        "[ANTI-CHEAT] Closing connection for malicious player ID: 2 (n1)", LogLevel::Error));
    // Logged once per sender within the cooldown, not for each call.
    int kicks = 0;
    for (const LogEntry& e : bed.world(2).log().Entries())
        kicks += e.text.find("[ANTI-CHEAT]") != std::string::npos ? 1 : 0;
    EXPECT_LE(kicks, 3);
    for (std::size_t i : {0u, 2u})
        EXPECT_EQ(bed.controller(i)->teamScores.TeamAScore, 0);

    // The master adds fifty kills' worth in three frames.
    for (int frame = 0; frame < 3; ++frame) {
        bed.On(0, [&] {
            for (int n = 0; n < (frame < 2 ? 17 : 16); ++n)
                bed.controller(0)->AddTeamScore(GameController::KillScoreReward, TeamID::TeamB);
        });
        bed.Step();
    }
    ASSERT_TRUE(bed.StepUntil([&] {
        return bed.controller(0)->teamScores.TeamBScore == 500 &&
               bed.controller(2)->teamScores.TeamBScore == 500;
    }));
    bed.Step(30);
    EXPECT_TRUE(bed.client(0).InRoom());
    EXPECT_TRUE(bed.client(2).InRoom());
    EXPECT_TRUE(bed.client(0).IsMasterClient());
}

// The team points a client asks the master for: only a reward's worth, and
// only for the team of the sender's own character.
TEST(MatchScoresTest, TeamPointsRequestsCarryOnlyARewardForTheSendersTeam) {
    MatchBed bed(2);
    ASSERT_TRUE(bed.StartMatch(GameMode::TeamFight, MapID::Dust2));
    bed.On(1, [&] {
        NetworkView* view = bed.controller(1)->networkView();
        view->RPC("AddTeamScoreR", RpcTarget::MasterClient, 1000);
        view->RPC("AddTeamScoreR", RpcTarget::MasterClient, -10);
        view->RPC("AddTeamScoreR", RpcTarget::MasterClient, GameController::KillAssistScoreReward);
    });
    ASSERT_TRUE(bed.StepUntil([&] { return ScoresAre(bed, 0, 3); }));
    bed.Step(10);
    EXPECT_TRUE(ScoresAre(bed, 0, 3));
    EXPECT_TRUE(bed.world(0).log().Contains("1000 is not a reward", LogLevel::Warning));
    // Outside the team modes nothing counts.
    bed.On(0, [] { *MultiplayerController::gameType = GameMode::PvP; });
    bed.On(0, [&] { bed.controller(0)->AddTeamScore(10, TeamID::TeamA); });
    bed.Step(5);
    EXPECT_TRUE(ScoresAre(bed, 0, 3));
}

// Six networked instantiations of one client within a second disconnect it;
// five do not, nor ten in two bursts a second apart.
TEST(MatchScoresTest, ASixthInstantiationWithinASecondDisconnectsItsSender) {
    MatchBed bed(3);
    for (std::size_t i = 0; i < 3; ++i) {
        bed.world(i).templates().AddBuilder(
            "Crate", [](GameObject& root) { root.AddComponent<NetworkView>(); });
    }
    ASSERT_TRUE(bed.StartMatch(GameMode::Sandbox, MapID::Dust2));
    auto spawn = [&](std::size_t i) {
        bed.On(i, [&] {
            ASSERT_NE(bed.client(i).Instantiate("Crate", Vector3(), Quaternion::identity), nullptr);
        });
    };
    bed.Step(36);  // the characters' own instantiations count too
    // World 2: five in five frames, and five more once a second has passed.
    for (int burst = 0; burst < 2; ++burst) {
        for (int n = 0; n < 5; ++n) {
            spawn(2);
            bed.Step();
        }
        bed.Step(36);
    }
    EXPECT_TRUE(bed.client(2).InRoom());
    // World 1: six in six frames.
    for (int n = 0; n < 6; ++n) {
        spawn(1);
        bed.Step();
    }
    ASSERT_TRUE(bed.StepUntil([&] { return !bed.client(1).InRoom(); }));
    EXPECT_TRUE(bed.world(0).log().Contains(
        "[ANTI-CHEAT] Player 2 is spamming Instantiate! Action: Kick.", LogLevel::Error));
    EXPECT_TRUE(bed.client(2).InRoom());
}

TEST(MatchScoresTest, AJoinerWhoseActorAlreadyHasACharacterIsDisconnected) {
    MatchBed bed(2);
    ASSERT_TRUE(bed.StartMatch(GameMode::PvP, MapID::Dust2));
    bed.On(0, [&] {
        Player duplicate = *bed.client(0).GetPlayer(2);
        bed.controller(0)->OnPlayerEnteredRoom(duplicate);
    });
    EXPECT_TRUE(bed.world(0).log().Contains(
        "[ANTI-CHEAT] Duplicate bot detected with ID: 2. Kicking instantly.", LogLevel::Error));
    ASSERT_TRUE(bed.StepUntil([&] { return !bed.client(1).InRoom(); }));
}

// Whether world i's character hangs about 40 m above a general spawn point.
bool LiftedAboveAStartPoint(MatchBed& bed, std::size_t i) {
    ArenaScript* arena = ArenaScript::instance.Get(bed.world(i)).Get();
    const Vector3 at = bed.Ours(i)->transform().position();
    for (const Handle<Transform>& point : *arena->RespawnPoints) {
        const Vector3 p = point->position();
        if (Vector2::Distance(Vector2(p.x, p.z), Vector2(at.x, at.z)) < 0.5f &&
            at.y > p.y + GameController::kBattleRoyaleLift - 1.0f)
            return true;
    }
    return false;
}

// The battle royale: the master starts the round, everyone is lifted above a
// start point; the last one standing, or nobody, ends it on every client.
TEST(MatchScoresTest, TheLastOneStandingOrNobodyEndsTheBattleRoyale) {
    for (bool lastTwoAtOnce : {false, true}) {
        SCOPED_TRACE(lastTwoAtOnce ? "the last two die at once" : "one survives");
        MatchBed bed(3);
        ASSERT_TRUE(bed.StartMatch(GameMode::BattleRoyalePvP, MapID::Dust2));
        std::vector<std::string> winners[3];
        int periodEnds[3] = {};
        for (std::size_t i = 0; i < 3; ++i) {
            bed.On(i, [&, i] {
                GameController::BattleRoyaleFinished.Subscribe(
                    [&, i](const std::string& w) { winners[i].push_back(w); });
                GameController::MatchTimeEnded.Subscribe([&, i] { ++periodEnds[i]; });
            });
        }
        // A non-master cannot start it.
        bed.On(1, [&] { bed.controller(1)->SendStartBattleRoyale(); });
        bed.Step();
        EXPECT_FALSE(LiftedAboveAStartPoint(bed, 1));
        bed.On(0, [&] { bed.controller(0)->SendStartBattleRoyale(); });
        EXPECT_TRUE(LiftedAboveAStartPoint(bed, 0));
        ASSERT_TRUE(bed.StepUntil(
            [&] { return LiftedAboveAStartPoint(bed, 1) && LiftedAboveAStartPoint(bed, 2); }));
        ASSERT_TRUE(bed.Kill(1, 0, {}));
        bed.Step(3);
        EXPECT_TRUE(winners[0].empty());
        if (lastTwoAtOnce) {
            bed.On(0, [&] { bed.Ours(0)->playerInfo.hitPoints = 0; });
            DieAtOnce(bed, 2, 0);
        } else {
            ASSERT_TRUE(bed.Kill(2, 0, {}));
        }
        const std::string expected = lastTwoAtOnce ? "" : "n0";
        ASSERT_TRUE(bed.StepUntil([&] {
            return winners[0].size() == 1 && winners[1].size() == 1 && winners[2].size() == 1;
        }));
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(winners[i].front(), expected) << "world " << i;
            EXPECT_EQ(periodEnds[i], 1);
            EXPECT_TRUE(bed.Ours(i)->isPaused);
            EXPECT_EQ(bed.Ours(i)->GetHitPoints(), bed.Ours(i)->playerInfo.max_hp);
        }
    }
}

}  // namespace
}  // namespace sk
