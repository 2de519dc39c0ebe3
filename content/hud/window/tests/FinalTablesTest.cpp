/*
 * Opens the result tables of several game modes on world 0 and checks what they pay, which texts
 * and marks they show and what they hide. Each test calls Start first, because the other helpers
 * all reach through the bed it creates. A test then sets frags, teams or scores by hand where it
 * needs them and mostly opens the table inside Paid, which turns the change in balance into the
 * amounts to compare. Several tests open the same table more than once, so earlier openings can
 * affect later ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/hud/window/tests/HudBed.h"
#include "hud/finaltables/BattleRoyalePvPFinalTable.h"
#include "hud/finaltables/CaptureFlagFinalTable.h"
#include "hud/finaltables/ChickJumpFinalTable.h"
#include "hud/finaltables/FinalTable.h"
#include "hud/finaltables/SniperFightFinalTable.h"
#include "hud/finaltables/TeamFinalTable.h"
#include "hud/finaltables/WingmanFinalTable.h"
#include "match/controller/GameController.h"
#include "platform/device/Preferences.h"
#include "platform/engine/Engine.h"

namespace sk {
namespace {

using testing::HudBed;

// What world 0 pays and shows when one of its tables opens, the figures of
// the characters set by hand on world 0.
class FinalTablesTest : public ::testing::Test {
protected:
    // ASSERT_TRUE leaves the function it stands in and needs one that returns void, so the set-up
    // reports failure through gtest and not through a result.
    void Start(std::size_t players, GameMode mode) {
        bed_ = std::make_unique<HudBed>(players);
        ASSERT_TRUE(bed_->StartMatch(mode, MapID::Dust2));
    }
    HudBed& bed() { return *bed_; }
    GameWindow& window() { return bed_->window(0); }
    // World 0's copy of world j's character gets these figures and team.
    void Figures(std::size_t j, int frags, TeamID team) {
        // Only the copy in world 0 is written, and that is the world whose table the tests open.
        CharacterMotor* c = bed_->CopyOf(0, j);
        c->fragsCount = frags;
        c->myTeam = team;
    }
    void Scores(int a, int b) { bed_->controller(0)->teamScores = TeamsScores{a, b}; }
    // Opens a table on world 0; the coins and experience it paid.
    template <class Open>
    std::pair<int, int> Paid(Open&& open) {
        // Takes differences, not totals, so a test can open a table repeatedly and still see what
        // each opening paid.
        const int coins = bed_->Coins(0);
        const int xp = bed_->Experience(0);
        bed_->On(0, open);
        return {bed_->Coins(0) - coins, bed_->Experience(0) - xp};
    }

    std::unique_ptr<HudBed> bed_;
};

TEST_F(FinalTablesTest, TheTeamTableNamesTheWinnerAndPaysTheShareOfFrags) {
    Start(4, GameMode::TeamFight);
    TeamFinalTable& table = *window().teamFightFinalTable;
    struct Case {
        const char* what;
        int a, b;
        int ourFrags;  // world 0, team A; three others hold 15 frags in all
        bool won;
        // Coins and experience are both held to this one figure. In the last case our share of 15
        // frags is 0, yet 2 is due: at least 1 for the share, and 1 for winning.
        int reward;
    };
    const Case cases[] = {
        // 4 players, 20 frags, ours 5: ceil(5 / 20 x 20) = 5, +1 for winning.
        {"team A ahead", 7, 3, 5, true, 6},
        // Equal scores give team B: A's players lose and get no bonus.
        {"equal scores", 3, 3, 5, false, 5},
        // No points: the last winner (B) stands.
        {"no points", 0, 0, 5, false, 5},
        {"no frags of ours", 2, 1, 0, true, 2},
    };
    // The order of the cases matters, since they share one table. "no points" expects a defeat
    // because "equal scores" just before it left B as the winner; placed straight after "team A
    // ahead" it would find A there.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Figures(0, c.ourFrags, TeamID::TeamA);
        Figures(1, 5, TeamID::TeamB);
        Figures(2, 5, TeamID::TeamA);
        Figures(3, 5, TeamID::None);  // no team: team B's column
        Scores(c.a, c.b);
        const auto [coins, xp] = Paid([&] { table.ShowResult(); });
        EXPECT_EQ(coins, c.reward);
        EXPECT_EQ(xp, c.reward);
        EXPECT_EQ(table.winLabel->activeSelf(), c.won);
        EXPECT_EQ(table.defeatLabel->activeSelf(), !c.won);
        EXPECT_EQ(table.totalCoinsLabel->text(), std::to_string(c.reward));
        EXPECT_TRUE(table.lockPanel->activeSelf());
        bed().Step(5);  // the cover lifts
        EXPECT_FALSE(table.lockPanel->activeSelf());
        // Four rows in every round also shows that a new opening replaces the rows of the one
        // before.
        const std::vector<HudBed::Row> rows = HudBed::RowsOf(table.rows);
        ASSERT_EQ(rows.size(), 4u);
        int inB = 0;
        for (const HudBed::Row& row : rows)
            inB += row.column == "TeamB" ? 1 : 0;
        // Player 1 and the player without a team.
        EXPECT_EQ(inB, 2);
    }
}

TEST_F(FinalTablesTest, BeforeAnyPointNoTeamHasWonTheFirstTable) {
    // Needs a new bed: a table that had already named a winner would keep it at 0:0. With no
    // winner the defeat mark shows and the bonus is not paid.
    Start(2, GameMode::TeamFight);
    TeamFinalTable& table = *window().teamFightFinalTable;
    Figures(0, 0, TeamID::TeamA);
    Figures(1, 0, TeamID::TeamB);
    Scores(0, 0);
    const auto [coins, xp] = Paid([&] { table.ShowResult(); });
    EXPECT_EQ(table.winnerTeam, TeamID::None);
    EXPECT_TRUE(table.defeatLabel->activeSelf());
    EXPECT_EQ(coins, 1);  // no frags at all: 1
    EXPECT_EQ(xp, 1);
}

TEST_F(FinalTablesTest, TheSniperTablePaysItsBaseRewardAndMorePerFrag) {
    Start(2, GameMode::SniperFight);
    SniperFightFinalTable& table = *window().sniperFightFinalTable;
    Figures(0, 4, TeamID::TeamA);
    Figures(1, 1, TeamID::TeamB);
    struct Case {
        std::vector<int> winRewards;
        int a, b;
        int coins, xp;
    };
    const Case cases[] = {
        {{30, 50}, 5, 1, 42, 90},  // win: 30 + 3 x 4, 50 + 10 x 4
        {{99}, 5, 1, 42, 90},      // a list of one entry: the defaults
        {{60, 70}, 5, 1, 72, 110},
        {{60, 70}, 1, 5, 22, 55},  // defeat: 10 + 12, 15 + 40
    };
    for (const Case& c : cases) {
        // The first entry is the base for coins, the second for experience. With 4 frags {60, 70}
        // gives 60 + 12 = 72 and 70 + 40 = 110, while the single 99 is not used at all.
        table.winRewards = c.winRewards;
        // Left empty so that the defeat case starts from the table's own 10 and 15.
        table.defeatRewards = {};
        Scores(c.a, c.b);
        const auto [coins, xp] = Paid([&] { table.ShowResult(); });
        EXPECT_EQ(coins, c.coins) << c.a << ":" << c.b;
        EXPECT_EQ(xp, c.xp);
    }
}

TEST_F(FinalTablesTest, TheDeathmatchTableWithoutFragsPaysOneAndCountsTheTopPlayer) {
    Start(3, GameMode::PvP);
    FinalTable& table = *window().dmFinalTable;
    const auto [coins, xp] = Paid([&] { table.Show(); });
    EXPECT_EQ(coins, 1);
    EXPECT_EQ(xp, 1);
    bed().Step();
    const std::vector<HudBed::Row> rows = HudBed::RowsUnder(*table.scrollContent);
    ASSERT_EQ(rows.size(), 3u);
    // Equal frags go by actor: world 0 (actor 1) is first, and counts a match.
    EXPECT_EQ(rows[0].name, "n0");
    EXPECT_TRUE(rows[0].highlighted);
    EXPECT_EQ(bed().world(0).preferences().GetInt("mult_score", 0), 1);
    // Filled again: the old rows go.
    bed().On(0, [&] { table.Show(); });
    // RowsUnder reads the container itself, so rows surviving from the first Show would make the
    // count 6.
    bed().Step();
    EXPECT_EQ(HudBed::RowsUnder(*table.scrollContent).size(), 3u);
}

TEST_F(FinalTablesTest, TheDuelTableRewardsTheWinningPair) {
    Start(2, GameMode::Duels);
    WingmanFinalTable* table = nullptr;
    // The lookup names no world, so it has to run inside On to search world 0.
    bed().On(0, [&] { table = Object::FindObjectOfType<WingmanFinalTable>(true); });
    ASSERT_NE(table, nullptr);
    Figures(0, 2, TeamID::TeamB);
    // Not const here, so that std::tie can put the second payment into the same two variables. Our
    // player is on team B, which makes this call the win and the next one the defeat.
    auto [coins, xp] = Paid([&] { table->ShowResult("TeamB"); });
    EXPECT_EQ(coins, 50);
    EXPECT_EQ(xp, 25);
    EXPECT_TRUE(table->victoryLabel->activeSelf());
    EXPECT_EQ(table->winnerTeamText->text(), "WINNER: TeamB");
    EXPECT_EQ(HudBed::RowsOf(table->rows).size(), 2u);
    std::tie(coins, xp) = Paid([&] { table->ShowResult("TeamA"); });
    EXPECT_EQ(coins, 15);
    EXPECT_EQ(xp, 10);
    EXPECT_TRUE(table->defeatLabel->activeSelf());
    EXPECT_EQ(HudBed::RowsOf(table->rows).size(), 2u);
}

TEST_F(FinalTablesTest, TheChickJumpTableAtAPeriodEndShowsNoTimeAndTenCoins) {
    Start(1, GameMode::ChickJump);
    ChickJumpFinalTable& table = *window().chickJumpFinalTable;
    // Goes through the window and not the table, so that hiding the HUD is covered too.
    const auto [coins, xp] = Paid([&] { window().ShowFinalTable(); });
    EXPECT_EQ(coins, 10);
    EXPECT_EQ(xp, 0);
    EXPECT_EQ(table.finalTimeLabel->text(), "--:--.--");
    EXPECT_EQ(table.totalCoinsLabel->text(), "+10 COINS");
    EXPECT_FALSE(window().MainUI->activeSelf());
    // Playing on hides only this table; the character comes back.
    bed().On(0, [&] {
        // Paused by hand first; otherwise the isPaused check below would pass even if OnPlayAgain
        // did nothing to the character.
        bed().Ours(0)->EnterPauseMode();
        table.OnPlayAgain();
    });
    EXPECT_FALSE(table.gameObject().activeSelf());
    EXPECT_FALSE(bed().Ours(0)->isPaused);
}

TEST_F(FinalTablesTest, TheCaptureTableShowsOurSideFirstAndStaysHiddenWithoutTheMode) {
    Start(1, GameMode::CaptureFlag);
    CaptureFlagFinalTable& table = *window().captureFlagFinalTable;
    // Without the capture-the-flag manager nothing fills it: hidden, unpaid.
    auto [coins, xp] = Paid([&] { window().ShowFinalTable(); });
    EXPECT_FALSE(table.gameObject().activeSelf());
    EXPECT_EQ(coins, 0);
    // Team B on purpose: for a team A player "ours first" would look the same as plain A, B order.
    Figures(0, 0, TeamID::TeamB);
    // The scores are given as A, B. Our 3 beats 1 here and pays 7 and 14; against 4 below the same
    // 3 loses and pays 3 and 6.
    std::tie(coins, xp) = Paid([&] { table.ShowResult(TeamsScores{1, 3}); });
    EXPECT_EQ(table.teamAScoreText->text(), "3");  // ours first
    EXPECT_EQ(table.teamBScoreText->text(), "1");
    EXPECT_EQ(coins, 7);
    EXPECT_EQ(xp, 14);
    std::tie(coins, xp) = Paid([&] { table.ShowResult(TeamsScores{4, 3}); });
    EXPECT_EQ(coins, 3);
    EXPECT_EQ(xp, 6);
}

TEST_F(FinalTablesTest, ABattleRoyaleWonByNobodySaysSoAndReturnsToTheMenu) {
    Start(1, GameMode::BattleRoyalePvP);
    BattleRoyalePvPFinalTable* table = nullptr;
    bed().On(0, [&] { table = Object::FindObjectOfType<BattleRoyalePvPFinalTable>(true); });
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(table->panel->activeSelf());
    // The table is not called directly: its panel opens in answer to this event, raised in world
    // 0.
    bed().On(0, [] { GameController::BattleRoyaleFinished.Invoke(""); });
    EXPECT_TRUE(table->panel->activeSelf());
    EXPECT_EQ(table->winnerNameText->text(), "Nobody O_o");
    // Bounds the delay from both sides: the menu must not be there after 60 steps, but must come
    // within the limit of 40 given to StepUntil.
    bed().Step(60);
    EXPECT_NE(bed().world(0).scenes().activeSceneName(), "MainMenu");
    ASSERT_TRUE(bed().StepUntil(
        [&] { return bed().world(0).scenes().activeSceneName() == "MainMenu"; }, 40));
}

}  // namespace
}  // namespace sk
