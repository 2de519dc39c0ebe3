#include "hud/players/PlayersListWidget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "content/hud/teams/TeamsHud.h"
#include "content/maps/MapSceneBuilder.h"
#include "hud/players/PlayersRowItem.h"
#include "hud/players/ReportPopupUI.h"
#include "hud/window/GameWindow.h"
#include "match/chat/ChatController.h"
#include "match/controller/testing/MatchBed.h"
#include "match/rooms/ArenaScript.h"
#include "platform/device/InputState.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace sk {
namespace {

using testing::MatchBed;

TEST(PlayersListRules, AMoveIsAllowedWhileItKeepsTheTeamsWithinOnePlayer) {
    struct Case {
        int a, b;
        TeamID from, to;
        bool balanced;
    };
    const Case cases[] = {
        {4, 4, TeamID::TeamA, TeamID::TeamB, false},  // 3 against 5
        {5, 3, TeamID::TeamA, TeamID::TeamB, true},   // 4 against 4
        {4, 3, TeamID::TeamA, TeamID::TeamB, true},   // 3 against 4
        {4, 3, TeamID::TeamB, TeamID::TeamA, false},  // 5 against 2
        {3, 4, TeamID::TeamB, TeamID::TeamA, true},   // 4 against 3
        {1, 0, TeamID::TeamA, TeamID::TeamB, true},   // the only player moves
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlayersListWidget::IsBalanced(c.a, c.b, c.from, c.to), c.balanced)
            << c.a << " " << c.b << " " << static_cast<int>(c.from);
    }
}

// A match whose map scenes carry the players list (not the team chooser:
// the bed chooses the teams).
class PlayersListTest : public ::testing::Test {
protected:
    void Start(GameMode mode, std::size_t players) {
        bed_ = std::make_unique<MatchBed>(players);
        for (std::size_t i = 0; i < players; ++i)
            bed_->world(i).input().SetScreen(1280, 720, 96);  // the HUD's reference size
        static std::once_flag once;
        std::call_once(once, [] {
            MapSceneBuilder::AddPart("PlayersList", [](World& w) { TeamsHud::AddPlayersList(w); });
        });
        ASSERT_TRUE(bed_->StartMatch(mode, MapID::Dust2));
        bed_->Step(10);
    }
    MatchBed& bed() { return *bed_; }
    PlayersListWidget& List(std::size_t i) {
        PlayersListWidget* widget = nullptr;
        bed().On(i, [&] { widget = Object::FindObjectOfType<PlayersListWidget>(true); });
        return *widget;
    }
    void Open(std::size_t i) {
        bed().On(i, [&] { List(i).ShowPlayersList(); });
        bed().Step();
    }
    std::vector<PlayersRowItem*> Rows(const Transform& container) {
        std::vector<PlayersRowItem*> rows;
        for (Transform* child : container.children()) {
            auto* row = child->GetComponent<PlayersRowItem>();
            if (row != nullptr && !child->gameObject().destroyPending())
                rows.push_back(row);
        }
        return rows;
    }
    std::vector<std::string> Chat(std::size_t i) {
        std::vector<std::string> texts;
        bed().On(i, [&] {
            for (const std::string& text : ChatController::Get()->GetMessageTexts())
                texts.push_back(text);
        });
        return texts;
    }
    bool ChatHas(std::size_t i, const std::string& part) {
        for (const std::string& text : Chat(i)) {
            if (text.find(part) != std::string::npos)
                return true;
        }
        return false;
    }
    TeamID TeamOn(std::size_t i, std::size_t j) { return bed().CopyOf(i, j)->myTeam; }
    // How far world i's copy of world j's character stands from the nearest
    // spawn point of `team`.
    float FromTeamPoint(std::size_t i, std::size_t j, TeamID team) {
        float nearest = 1e9f;
        bed().On(i, [&] {
            const ArenaScript* arena = (*ArenaScript::instance).Get();
            const Transform* points = team == TeamID::TeamA ? arena->TeamAPointsContainer.Get()
                                                            : arena->TeamBPointsContainer.Get();
            const Vector3 at = bed().CopyOf(i, j)->transform().position();
            for (const Transform* point : points->children())
                nearest = std::min(nearest, Vector3::Distance(point->position(), at));
        });
        return nearest;
    }

    std::unique_ptr<MatchBed> bed_;
};

TEST_F(PlayersListTest, EveryoneIsListedOursHighlightedAndTheOthersReportable) {
    Start(GameMode::PvP, 3);
    // Frags order the rows; scores are what they show.
    bed().On(2, [&] { bed().Ours(2)->fragsCount = 5; });
    bed().On(1, [&] { bed().CopyOf(1, 2)->fragsCount = 5; });
    Open(1);
    PlayersListWidget& list = List(1);
    EXPECT_TRUE(list.IsOpen());
    EXPECT_TRUE(list.totalListContainer->parent()->parent()->gameObject().activeSelf());
    EXPECT_FALSE(list.myteamListContainer->parent()->parent()->gameObject().activeSelf());
    const std::vector<PlayersRowItem*> rows = Rows(*list.totalListContainer);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->playerId, "u2");
    for (PlayersRowItem* row : rows) {
        SCOPED_TRACE(row->playerId);
        const bool ours = row->playerId == "u1";
        EXPECT_EQ(row->playerNickname, "n" + row->playerId.substr(1));
        EXPECT_EQ(row->reportButton->gameObject().activeSelf(), !ours);
        EXPECT_EQ(row->GetComponent<Image>()->color() == row->highlightColor, ours);
    }
    // A second opening rebuilds rather than adds.
    Open(1);
    EXPECT_EQ(Rows(*list.totalListContainer).size(), 3u);
    // A row's report button opens the form for its player.
    bed().On(1, [&] {
        PlayersRowItem* other = Rows(*list.totalListContainer)[0];
        other->reportButton->onClick.Invoke();
        ReportPopupUI* form = ReportPopupUI::Get();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->targetPlayerId, "u2");
        EXPECT_TRUE(form->contentPanel->activeSelf());
    });
}

TEST_F(PlayersListTest, ATeamChangeKeepsTheTeamsWithinOnePlayerAndEveryChatTellsOfIt) {
    Start(GameMode::TeamFight, 3);  // A, B, A
    ASSERT_EQ(TeamOn(0, 1), TeamID::TeamB);
    // Team B's only player asks for team A: 3 against 0 would follow.
    Open(1);
    bed().On(1, [&] { List(1).SwitchTeam(); });
    bed().Step(10);
    for (std::size_t i = 0; i < bed().size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(TeamOn(i, 1), TeamID::TeamB);
        EXPECT_TRUE(ChatHas(i, "Нельзя сменить команду"));
    }
    // A team-A player may move: 1 against 2.
    Open(0);
    EXPECT_EQ(Rows(*List(0).myteamListContainer).size(), 2u);
    EXPECT_EQ(Rows(*List(0).enemyListContainer).size(), 1u);
    bed().On(0, [&] { List(0).JoinTeamB(); });
    bed().Step(10);
    for (std::size_t i = 0; i < bed().size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(TeamOn(i, 0), TeamID::TeamB);
        EXPECT_TRUE(ChatHas(i, std::string(PlayersListWidget::kMovedTo) + "Team B"));
        // The move respawned the player among his new team.
        EXPECT_LT(FromTeamPoint(i, 0, TeamID::TeamB), 1.5f);
    }
    // The list was refilled with the new teams.
    EXPECT_EQ(Rows(*List(0).myteamListContainer).size(), 1u);
    EXPECT_EQ(Rows(*List(0).enemyListContainer).size(), 2u);
    // Team A's last player may not follow: 0 against 3.
    bed().On(2, [&] { List(2).JoinTeamB(); });
    bed().Step(10);
    EXPECT_EQ(TeamOn(1, 2), TeamID::TeamA);
}

TEST_F(PlayersListTest, OnlyItsOwnerCanRespawnACharacterByTheTeamChangeCall) {
    Start(GameMode::TeamFight, 3);
    // World 1 (team B) goes over to the other team's side.
    const Vector3 start = bed().Ours(0)->transform().position();
    bed().On(1, [&] { bed().Ours(1)->transform().SetPosition(start + Vector3(1, 0.5f, 0)); });
    bed().Step(30);
    const Vector3 away = bed().Ours(1)->transform().position();
    ASSERT_GT(FromTeamPoint(1, 1, TeamID::TeamB), 1.5f);
    // World 2 sends the call on its copy of world 1's character.
    bed().On(2, [&] {
        bed().CopyOf(2, 1)->networkView()->RPC("RPC_ForceRespawn", RpcTarget::AllBuffered);
    });
    bed().Step(20);
    EXPECT_LT(Vector3::Distance(bed().Ours(1)->transform().position(), away), 0.01f);
    EXPECT_FALSE(bed().DroppedCallWarnings(1).empty());
    // Its owner's own call respawns it at its team's point.
    bed().On(1, [&] { PlayersListWidget::ForceRespawn(*bed().Ours(1)); });
    bed().Step(20);
    for (std::size_t i = 0; i < bed().size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(FromTeamPoint(i, 1, TeamID::TeamB), 1.5f);
    }
}

// On the match screen at the reference size the players list's button is
// clear of every button the in-match window shows (the next weapon's sat
// under it), so a press on either reaches the one it was meant for.
TEST_F(PlayersListTest, ThePlayersButtonCoversNoButtonOfTheMatchWindow) {
    Start(GameMode::PvP, 1);
    bed().On(0, [&] {
        auto screenRect = [](const RectTransform& rect) {
            const auto c = rect.worldCorners();
            return Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
        };
        GameObject* canvas = GameObject::Find(TeamsHud::kPlayersCanvas);
        ASSERT_NE(canvas, nullptr);
        auto* button = dynamic_cast<RectTransform*>(canvas->transform().Find("PlayersButton"));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->gameObject().activeInHierarchy());
        const Rect players = screenRect(*button);
        EXPECT_GT(players.width, 0.0f);
        GameWindow* window = GameWindow::Get();
        ASSERT_NE(window, nullptr);
        std::vector<std::string> seen;
        for (const Selectable* other : window->GetComponentsInChildren<Selectable>()) {
            const Rect r = screenRect(*other->rectTransform());
            seen.push_back(other->gameObject().name());
            EXPECT_FALSE(players.xMin() < r.xMax() && r.xMin() < players.xMax() &&
                         players.yMin() < r.yMax() && r.yMin() < players.yMax())
                << "the players button covers " << other->gameObject().name();
        }
        EXPECT_NE(std::find(seen.begin(), seen.end(), "NextWeaponButton"), seen.end());
    });
}

}  // namespace
}  // namespace sk
