#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/session/PlayerDataManager.h"
#include "match/controller/GameController.h"
#include "match/controller/testing/MatchBed.h"
#include "platform/base/Format.h"
#include "platform/engine/Engine.h"

namespace sk {
namespace {

using testing::MatchBed;

// Every period end a world announced: the shared time and the period begun.
struct PeriodEnd {
    double sharedTime;
    int period;
};

std::vector<PeriodEnd>* RecordPeriodEnds(MatchBed& bed, std::size_t i,
                                         std::vector<std::vector<PeriodEnd>>& ends) {
    bed.On(i, [&, i] {
        GameController::MatchTimeEnded.Subscribe([&, i] {
            ends[i].push_back({bed.client(i).ServerTime(), bed.controller(i)->currentPeriod});
        });
    });
    return &ends[i];
}

// Two periods of six seconds on three clients: each ends both periods once,
// at the boundary of the shared clock, and pauses its character meanwhile.
TEST(MatchClockTest, EveryClientEndsEachPeriodOnceAtTheSameSharedTime) {
    constexpr double kLength = 6.0;
    MatchBed bed(3);
    std::vector<std::vector<PeriodEnd>> ends(3);
    for (std::size_t i = 0; i < 3; ++i)
        RecordPeriodEnds(bed, i, ends);
    ASSERT_TRUE(bed.StartMatch(GameMode::TeamFight, MapID::Dust2));
    for (std::size_t i = 0; i < 3; ++i)
        bed.SetPeriodLength(i, kLength);
    ASSERT_TRUE(bed.StepUntil([&] {
        for (std::size_t i = 0; i < 3; ++i) {
            if (!bed.controller(i)->startTimeKnown)
                return false;
        }
        return true;
    }));
    const double start = bed.controller(0)->matchStartTime;
    // Playing: the time left counts down from the length.
    bed.Step(30);
    for (std::size_t i = 0; i < 3; ++i) {
        const double left = bed.controller(i)->TimeUntilTheEndOfLevel;
        EXPECT_GT(left, 0.0);
        EXPECT_LE(left, kLength);
        EXPECT_NEAR(left, start + kLength - bed.client(i).ServerTime(), 0.05) << "world " << i;
    }
    ASSERT_TRUE(bed.StepUntil([&] { return bed.client(0).ServerTime() > start + 2 * kLength + 1; },
                              30 * 20));
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("world " + std::to_string(i));
        ASSERT_EQ(ends[i].size(), 2u);
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(ends[i][k].period, k + 1);
            // Within a frame of the boundary, on every client's shared clock.
            EXPECT_NEAR(ends[i][k].sharedTime, start + (k + 1) * kLength, 1.0 / 30 + 0.01);
            EXPECT_NEAR(ends[i][k].sharedTime, ends[0][k].sharedTime, 1.0 / 30 + 0.01);
        }
        EXPECT_TRUE(bed.controller(i)->IsLevelFinished);
        EXPECT_TRUE(bed.Ours(i)->isPaused);
    }
    // Play again: the character comes back; the clock runs on.
    int continued = 0;
    bed.On(1, [&] {
        GameController::ContinueMatch.Subscribe([&] { ++continued; });
        bed.controller(1)->ContinueAfterPeriodEnd();
    });
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(bed.controller(1)->IsLevelFinished);
    EXPECT_FALSE(bed.Ours(1)->isPaused);
}

// A client's start time set by hand: the master writes the room's
// "starttime" as text; everyone reads it back.
void SetStartTime(MatchBed& bed, double start) {
    bed.On(0, [&] {
        bed.client(0).SetRoomProperties({{"starttime", Value(Format::ToString(start))}});
    });
    ASSERT_TRUE(bed.StepUntil([&] {
        for (std::size_t i = 0; i < bed.size(); ++i) {
            if (std::fabs(bed.controller(i)->matchStartTime - start) > 1e-6)
                return false;
        }
        return true;
    }));
}

TEST(MatchClockTest, HalfASecondBeforeTheEndThePeriodEndsOnceAndStartsAgainFull) {
    MatchBed bed(1);
    int ended = 0;
    bed.On(0, [&] { GameController::MatchTimeEnded.Subscribe([&] { ++ended; }); });
    ASSERT_TRUE(bed.StartMatch(GameMode::PvP, MapID::Dust2));
    ASSERT_EQ(bed.controller(0)->lastPeriod, -1);
    const double start = bed.client(0).ServerTime() - 219.5;
    SetStartTime(bed, start);
    // The time left is what remains of 220 seconds from the start, down to the
    // frame the shared clock passes the end.
    while (bed.client(0).ServerTime() < start + 220.0) {
        const double now = bed.client(0).ServerTime();
        EXPECT_NEAR(bed.controller(0)->TimeUntilTheEndOfLevel, start + 220.0 - now, 0.01);
        EXPECT_EQ(ended, 0);
        bed.Step();
    }
    EXPECT_EQ(ended, 1);
    EXPECT_NEAR(bed.controller(0)->TimeUntilTheEndOfLevel,
                220.0 - (bed.client(0).ServerTime() - start - 220.0), 0.01);
    bed.Step(60);
    EXPECT_EQ(ended, 1);
}

// A client that learns the start time in the middle of the third period
// takes it as its first and ends only that one.
TEST(MatchClockTest, ALateStartTimeAnnouncesOnlyTheCurrentPeriodsEnd) {
    MatchBed bed(1);
    std::vector<std::vector<PeriodEnd>> ends(1);
    RecordPeriodEnds(bed, 0, ends);
    ASSERT_TRUE(bed.StartMatch(GameMode::TeamFight, MapID::Dust2));
    bed.SetPeriodLength(0, 10.0);
    SetStartTime(bed, bed.client(0).ServerTime() - 29.0);  // one second of period 2 left
    bed.Step();
    EXPECT_EQ(bed.controller(0)->currentPeriod, 2);
    bed.Step(45);
    ASSERT_EQ(ends[0].size(), 1u);
    EXPECT_EQ(ends[0][0].period, 3);
}

TEST(MatchClockTest, ModesWithoutTablesOrClockEndNothing) {
    struct Case {
        GameMode mode;
        double length;
        bool counts;  // the time left counts down
    };
    const Case cases[] = {
        {GameMode::Sandbox, 4.0, true},  // wraps without a table or pause
        {GameMode::Training, 4.0, true},         {GameMode::ZombieGrinder, 4.0, true},
        {GameMode::ZombieKill, 4.0, false},  // no clock
        {GameMode::BattleRoyalePvP, 4.0, false}, {GameMode::ChickJump, 4.0, false},
        {GameMode::TeamFight, 0.0, false},  // a period of no length
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(GameModeName(c.mode)) + " " + std::to_string(c.length));
        MatchBed bed(1);
        int ended = 0;
        bed.On(0, [&] { GameController::MatchTimeEnded.Subscribe([&] { ++ended; }); });
        ASSERT_TRUE(bed.StartMatch(c.mode, MapID::Dust2));
        bed.SetPeriodLength(0, c.length);
        ASSERT_TRUE(bed.StepUntil([&] { return bed.controller(0)->startTimeKnown; }));
        double lowest = 1e9;
        double highest = -1;
        for (int frame = 0; frame < 30 * 10; ++frame) {
            bed.Step();
            lowest = std::min(lowest, bed.controller(0)->TimeUntilTheEndOfLevel);
            highest = std::max(highest, bed.controller(0)->TimeUntilTheEndOfLevel);
        }
        EXPECT_EQ(ended, 0);
        EXPECT_FALSE(bed.Ours(0)->isPaused);
        if (c.counts) {
            EXPECT_LT(lowest, 0.1);  // down to the end, then full again
            EXPECT_GT(highest, c.length - 0.1);
        } else {
            EXPECT_EQ(highest, 0.0);
        }
    }
}

TEST(MatchClockTest, ThePeriodLengthFollowsTheModeOfEachMatch) {
    MatchBed bed(1);
    ASSERT_TRUE(bed.StartMatch(GameMode::SniperFight, MapID::Dust2, "sniper"));
    bed.On(0, [] { EXPECT_EQ(GameConfigData::Ensure().matchDurationSeconds, 300.0); });
    bed.On(0, [&] { bed.mc(0).LeaveCurrentRoom(); });
    ASSERT_TRUE(
        bed.StepUntil([&] { return bed.world(0).scenes().activeSceneName() == "MainMenu"; }));
    ASSERT_TRUE(bed.Host(0, "team", GameMode::TeamFight, MapID::Dust2));
    bed.Step(2);
    bed.On(0, [] { EXPECT_EQ(GameConfigData::Ensure().matchDurationSeconds, 220.0); });
}

// 0.82 seconds after the end our figures of the period go to the profile and
// start again from zero, and the master's team scores are reset.
TEST(MatchClockTest, ThePeriodEndRecordsOurFiguresAndResetsThem) {
    MatchBed bed(2);
    ASSERT_TRUE(bed.StartMatch(GameMode::TeamFight, MapID::Dust2));
    PlayerDataManager* stats[2] = {};
    for (std::size_t i = 0; i < 2; ++i) {
        bed.On(i, [&, i] {
            stats[i] = &GameObject::Create("PlayerDataManager").AddComponent<PlayerDataManager>();
        });
        bed.SetPeriodLength(i, 5.0);
    }
    ASSERT_TRUE(bed.StepUntil(
        [&] { return bed.controller(0)->startTimeKnown && bed.controller(1)->startTimeKnown; }));
    bed.On(1, [&] {
        CharacterMotor* ours = bed.Ours(1);
        ours->fragsCount = 4;
        ours->playerInfo.deathCount = 2;
        ours->playerInfo.killAssistsCount = 1;
    });
    bed.On(0, [&] { bed.controller(0)->AddTeamScore(10, TeamID::TeamA); });
    ASSERT_TRUE(bed.StepUntil([&] { return bed.controller(1)->teamScores.TeamAScore == 10; }));
    ASSERT_TRUE(bed.StepUntil([&] { return bed.controller(1)->IsLevelFinished; }, 30 * 8));
    // At the end the figures are still there (the table reads them).
    EXPECT_EQ(bed.Ours(1)->fragsCount, 4);
    EXPECT_EQ(stats[1]->Kills(), 0);
    bed.Step(static_cast<int>(GameController::kPeriodEndDelay * 30) + 2);
    EXPECT_EQ(stats[1]->Kills(), 4);
    EXPECT_EQ(stats[1]->Deaths(), 2);
    EXPECT_EQ(stats[1]->Assists(), 1);
    EXPECT_EQ(bed.Ours(1)->fragsCount, 0);
    ASSERT_TRUE(bed.StepUntil([&] {
        return bed.controller(1)->teamScores.TeamAScore == 0 &&
               bed.controller(0)->teamScores.TeamAScore == 0;
    }));
    // Recorded once: the next frames add nothing.
    bed.Step(30);
    EXPECT_EQ(stats[1]->Kills(), 4);
}

}  // namespace
}  // namespace sk
