#include <gtest/gtest.h>

#include <string>

#include "match/modes/SniperAndKnivesModeManager.h"
#include "match/modes/tests/ModeBed.h"
#include "platform/engine/Object.h"

namespace sk {
namespace {

struct SniperBed : testing::ModeBed {
    using ModeBed::ModeBed;

    bool ScoresAre(int a, int b) {
        for (std::size_t i = 0; i < size(); ++i) {
            const TeamsScores& s = controller(i)->teamScores;
            if (s.TeamAScore != a || s.TeamBScore != b)
                return false;
        }
        return true;
    }
    SniperAndKnivesModeManager* manager(std::size_t i) {
        SniperAndKnivesModeManager* found = nullptr;
        On(i, [&] { found = Object::FindObjectOfType<SniperAndKnivesModeManager>(); });
        return found;
    }
};

class SniperAndKnivesTest : public ::testing::TestWithParam<GameMode> {};

// Each death is one point for the victim's other team, whoever or whatever
// killed (the kill rewards add nothing to the team scores here), counted by
// the master and seen alike by every client.
TEST_P(SniperAndKnivesTest, EachDeathScoresOneForTheOtherTeamEverywhere) {
    SniperBed bed(3);
    ASSERT_TRUE(bed.StartTeams(GetParam()));
    ASSERT_NE(bed.manager(0), nullptr);
    // Teams A, B, A. Team B's player dies by a team-A client (not the master).
    ASSERT_TRUE(bed.Kill(1, 2, {0}));
    ASSERT_TRUE(bed.StepUntil([&] { return bed.ScoresAre(1, 0); }));
    EXPECT_EQ(bed.Ours(2)->playerInfo.score, GameController::KillScoreReward);
    // A team-A player dies of a bot's strike: team B scores.
    ASSERT_TRUE(bed.Kill(0, -1));
    ASSERT_TRUE(bed.StepUntil([&] { return bed.ScoresAre(1, 1); }));
    bed.Step(15);
    EXPECT_TRUE(bed.ScoresAre(1, 1));

    // A victim of no team gives no point; a non-master's manager adds none.
    bed.On(0, [&] {
        CharacterMotor* copy = bed.CopyOf(0, 2);
        copy->myTeam = TeamID::None;
        bed.manager(0)->OnPlayerKilled(copy);
        copy->myTeam = TeamID::TeamA;
    });
    bed.On(1, [&] { bed.manager(1)->OnPlayerKilled(bed.CopyOf(1, 2)); });
    bed.Step(15);
    EXPECT_TRUE(bed.ScoresAre(1, 1));
    EXPECT_TRUE(bed.DroppedCallWarnings(0).empty());
}

INSTANTIATE_TEST_SUITE_P(Modes, SniperAndKnivesTest,
                         ::testing::Values(GameMode::SniperFight, GameMode::OnlyKnifes));

// Outside its two modes the manager removes itself, and a team fight still
// counts the kill rewards.
TEST(SniperAndKnivesModeManagerTest, ATeamFightHasNoneAndCountsKillRewards) {
    SniperBed bed(2);
    ASSERT_TRUE(bed.StartMatch(GameMode::TeamFight, MapID::Dust2));
    EXPECT_EQ(bed.manager(0), nullptr);
    bed.On(0, [&] {
        GameObject& extra = GameObject::Create("Extra");
        extra.AddComponent<SniperAndKnivesModeManager>();
    });
    bed.Step(2);
    EXPECT_EQ(bed.manager(0), nullptr);
    ASSERT_TRUE(bed.Kill(1, 0));
    ASSERT_TRUE(bed.StepUntil([&] { return bed.ScoresAre(GameController::KillScoreReward, 0); }));
}

}  // namespace
}  // namespace sk
