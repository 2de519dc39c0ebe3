#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/hud/window/tests/HudBed.h"
#include "core/session/PlayerDataManager.h"
#include "hud/finaltables/FinalTable.h"
#include "hud/finaltables/TeamFinalTable.h"
#include "match/controller/GameController.h"
#include "platform/device/Preferences.h"
#include "platform/engine/Engine.h"

namespace sk {
namespace {

using testing::HudBed;

bool AllFinished(HudBed& bed) {
    for (std::size_t i = 0; i < bed.size(); ++i) {
        if (!bed.controller(i)->IsLevelFinished)
            return false;
    }
    return true;
}

void ContinueEverywhere(HudBed& bed) {
    for (std::size_t i = 0; i < bed.size(); ++i)
        bed.On(i, [&, i] { bed.controller(i)->ContinueAfterPeriodEnd(); });
}

// Three clients, teams A, B, A, play two periods of a team fight: each
// period ends once everywhere with the same table, and each client is paid
// once a period for its own share.
TEST(MatchFlowTest, TwoPeriodsEndWithTheSameTableEverywhereAndPayEachPlayerOnce) {
    constexpr double kLength = 7.0;
    HudBed bed(3);
    ASSERT_TRUE(bed.StartMatch(GameMode::TeamFight, MapID::Dust2));
    for (std::size_t i = 0; i < 3; ++i)
        bed.SetPeriodLength(i, kLength);
    ASSERT_TRUE(bed.StepUntil([&] { return bed.controller(2)->startTimeKnown; }));
    int coins[3];
    int xp[3];
    for (std::size_t i = 0; i < 3; ++i) {
        coins[i] = bed.Coins(i);
        xp[i] = bed.Experience(i);
    }

    // World 0 kills world 1's character; world 2 helped.
    ASSERT_TRUE(bed.Kill(1, 0, {2}));
    ASSERT_TRUE(bed.StepUntil([&] {
        for (std::size_t i = 0; i < 3; ++i) {
            if (bed.controller(i)->teamScores.TeamAScore != 13)
                return false;
        }
        return true;
    }));
    ASSERT_TRUE(bed.StepUntil([&] { return AllFinished(bed); }, 30 * 12));

    // The same rows on every client: team A's players in A's column, by frags.
    std::vector<HudBed::Row> rows[3];
    for (std::size_t i = 0; i < 3; ++i) {
        TeamFinalTable& table = *bed.window(i).teamFightFinalTable;
        ASSERT_TRUE(table.gameObject().activeSelf()) << "world " << i;
        EXPECT_FALSE(bed.window(i).MainUI->activeSelf());
        rows[i] = HudBed::RowsOf(table.rows);
        EXPECT_EQ(table.teamAScoreText->text(), "13");
        EXPECT_EQ(table.teamBScoreText->text(), "0");
        // Team A won: worlds 0 and 2 see the victory mark.
        EXPECT_EQ(table.winLabel->activeSelf(), i != 1) << "world " << i;
        EXPECT_EQ(table.defeatLabel->activeSelf(), i == 1);
    }
    const std::vector<HudBed::Row> expected = {
        {"TeamA", "n0", "1", "0", "0", "10", false},
        {"TeamB", "n1", "0", "0", "1", "0", false},
        {"TeamA", "n2", "0", "1", "0", "3", false},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_EQ(rows[i].size(), 3u) << "world " << i;
        for (std::size_t r = 0; r < 3; ++r) {
            HudBed::Row seen = rows[i][r];
            // Each client highlights its own row only.
            EXPECT_EQ(seen.highlighted, seen.name == "n" + std::to_string(i));
            seen.highlighted = false;
            EXPECT_EQ(seen, expected[r]) << "world " << i << " row " << r;
        }
    }
    // The share of 1 frag among 3 players: 15 for the killer, 1 for the
    // others, one more for the winners; coins and experience alike.
    const int paid[3] = {16, 1, 2};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(bed.Coins(i) - coins[i], paid[i]) << "world " << i;
        EXPECT_EQ(bed.Experience(i) - xp[i], paid[i]) << "world " << i;
        EXPECT_EQ(bed.window(i).teamFightFinalTable->totalCoinsLabel->text(),
                  std::to_string(paid[i]));
    }
    // Paid once: the period-end step and later frames add nothing; the
    // figures go to the profile and start again, and the scores are reset.
    bed.Step(40);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(bed.Coins(i) - coins[i], paid[i]) << "world " << i;
        EXPECT_EQ(bed.controller(i)->teamScores.TeamAScore, 0);
        EXPECT_EQ(bed.Ours(i)->fragsCount, 0);
        coins[i] = bed.Coins(i);
        xp[i] = bed.Experience(i);
    }
    bed.On(0, [] { EXPECT_EQ(PlayerDataManager::GetInstance()->Kills(), 1); });

    // Everyone plays on; the second period ends without a kill: the last
    // winner stands, and each client is paid once more.
    ContinueEverywhere(bed);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(bed.window(i).teamFightFinalTable->gameObject().activeSelf());
        EXPECT_TRUE(bed.window(i).MainUI->activeSelf());
    }
    ASSERT_TRUE(bed.StepUntil([&] { return AllFinished(bed); }, 30 * 12));
    bed.Step(40);
    const int second[3] = {2, 1, 2};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(bed.controller(i)->currentPeriod, 2);
        EXPECT_EQ(bed.Coins(i) - coins[i], second[i]) << "world " << i;
        EXPECT_EQ(bed.Experience(i) - xp[i], second[i]) << "world " << i;
        const std::vector<HudBed::Row> again =
            HudBed::RowsOf(bed.window(i).teamFightFinalTable->rows);
        ASSERT_EQ(again.size(), 3u);
        for (const HudBed::Row& row : again)
            EXPECT_EQ(row.kills, "0");
    }
}

// The deathmatch table lists everyone, ours included, and pays our share;
// the player with the most frags counts one more match at the top.
TEST(MatchFlowTest, TheDeathmatchTableListsAndPaysTheLocalPlayer) {
    HudBed bed(2);
    ASSERT_TRUE(bed.StartMatch(GameMode::PvP, MapID::Dust2));
    for (std::size_t i = 0; i < 2; ++i)
        bed.SetPeriodLength(i, 6.0);
    ASSERT_TRUE(bed.StepUntil([&] { return bed.controller(1)->startTimeKnown; }));
    const int coins[2] = {bed.Coins(0), bed.Coins(1)};
    const int xp[2] = {bed.Experience(0), bed.Experience(1)};
    ASSERT_TRUE(bed.Kill(0, 1));
    ASSERT_TRUE(bed.StepUntil([&] { return AllFinished(bed); }, 30 * 8));
    bed.Step();
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE("world " + std::to_string(i));
        FinalTable& table = *bed.window(i).dmFinalTable;
        ASSERT_TRUE(table.gameObject().activeSelf());
        const std::vector<HudBed::Row> rows = HudBed::RowsUnder(*table.scrollContent);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].name, "n1");  // the killer first
        EXPECT_EQ(rows[0].kills, "1");
        EXPECT_EQ(rows[1].name, "n0");
        EXPECT_EQ(rows[1].deaths, "1");
        EXPECT_TRUE(rows[i == 1 ? 0 : 1].highlighted);
    }
    // One frag among two: 10 for the killer, 1 for the victim.
    EXPECT_EQ(bed.Coins(1) - coins[1], 10);
    EXPECT_EQ(bed.Experience(1) - xp[1], 10);
    EXPECT_EQ(bed.Coins(0) - coins[0], 1);
    EXPECT_EQ(bed.Experience(0) - xp[0], 1);
    EXPECT_EQ(bed.world(1).preferences().GetInt("mult_score", 0), 1);
    EXPECT_EQ(bed.world(0).preferences().GetInt("mult_score", 0), 0);
}

}  // namespace
}  // namespace sk
