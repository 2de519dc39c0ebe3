#include "hud/players/DeathMatchPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "content/hud/social/SocialStyle.h"
#include "content/hud/teams/TeamsHud.h"
#include "content/maps/MapSceneBuilder.h"
#include "hud/players/PlayerDeathmatchListItem.h"
#include "match/controller/testing/MatchBed.h"
#include "platform/ui/Image.h"

namespace sk {
namespace {

using testing::MatchBed;

// A deathmatch whose map scenes carry the team panels, the board among them.
class DeathMatchBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        bed_ = std::make_unique<MatchBed>(3);
        static std::once_flag once;
        std::call_once(once, [] {
            MapSceneBuilder::AddPart("Teams", [](World& w) { TeamsHud::AddObjects(w); });
        });
        ASSERT_TRUE(bed().Host(0, "dm", GameMode::PvP, MapID::Dust2));
        for (std::size_t i : {1, 2})
            ASSERT_TRUE(bed().Enter(i, "dm", GameMode::PvP));
        // The chooser joins the free-for-all at once.
        ASSERT_TRUE(bed().StepUntil([&] { return bed().EveryoneSeesEveryone(); }));
        bed().Step(5);
    }
    MatchBed& bed() { return *bed_; }
    DeathMatchPanel* Panel(std::size_t i) {
        DeathMatchPanel* panel = nullptr;
        bed().On(i, [&] { panel = Object::FindObjectOfType<DeathMatchPanel>(); });
        return panel;
    }
    // World i's board, top row first: "name score".
    std::vector<std::string> Board(std::size_t i) {
        std::vector<std::string> rows;
        const DeathMatchPanel* panel = Panel(i);
        if (panel == nullptr)
            return rows;
        for (Transform* child : panel->listContainer->children()) {
            auto* item = child->GetComponent<PlayerDeathmatchListItem>();
            if (item != nullptr && !child->gameObject().destroyPending())
                rows.push_back(item->playerName->text() + " " + item->score->text());
        }
        return rows;
    }
    // Every world in `worlds` shows `expected`.
    bool AllShow(const std::vector<std::size_t>& worlds, const std::vector<std::string>& expected) {
        return bed().StepUntil([&] {
            for (std::size_t i : worlds) {
                if (Board(i) != expected)
                    return false;
            }
            return true;
        });
    }
    // World i's own character scores `score`, as a kill or an assist sends it.
    void Score(std::size_t i, int score) {
        bed().On(i, [&] {
            bed().Ours(i)->SetScore(score);
            bed().Ours(i)->SendStats();
        });
    }
    std::unique_ptr<MatchBed> bed_;
};

TEST_F(DeathMatchBoardTest, EveryClientKeepsOneRowAPlayerSortedByScore) {
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(Panel(i), nullptr) << "the board shows in deathmatch";
        EXPECT_EQ(Board(i).size(), 3u);
        // Our own row is the highlighted one.
        for (Transform* child : Panel(i)->listContainer->children()) {
            const auto* item = child->GetComponent<PlayerDeathmatchListItem>();
            const bool ours = item->playerName->text() == "n" + std::to_string(i);
            EXPECT_EQ(child->GetComponent<Image>()->color() == social_style::kHighlight, ours)
                << item->playerName->text();
        }
    }
    Score(2, 7);
    Score(1, 3);
    EXPECT_TRUE(AllShow({0, 1, 2}, {"n2 7", "n1 3", "n0 0"}));
    // Overtaking moves the row up everywhere.
    Score(1, 12);
    EXPECT_TRUE(AllShow({0, 1, 2}, {"n1 12", "n2 7", "n0 0"}));
    // A late joiner lists everyone with the scores they have now.
    Score(0, 1);
    const std::size_t late = bed().AddPlayer();
    ASSERT_TRUE(bed().Enter(late, "dm", GameMode::PvP));
    ASSERT_TRUE(bed().StepUntil([&] { return bed().EveryoneSeesEveryone(); }));
    EXPECT_TRUE(AllShow({0, 1, 2, late}, {"n1 12", "n2 7", "n0 1", "n3 0"}));
    // A player who leaves takes the row with him.
    bed().On(2, [&] { bed().client(2).LeaveRoom(); });
    EXPECT_TRUE(AllShow({0, 1, late}, {"n1 12", "n0 1", "n3 0"}));
}

TEST_F(DeathMatchBoardTest, AKillReordersTheBoardOnEveryClient) {
    ASSERT_TRUE(bed().Kill(0, 2));
    const int reward = bed().Ours(2)->playerInfo.score;
    ASSERT_GT(reward, 0);
    const std::string top = "n2 " + std::to_string(reward);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(bed().StepUntil([&] { return !Board(i).empty() && Board(i)[0] == top; }));
    }
}

}  // namespace
}  // namespace sk
