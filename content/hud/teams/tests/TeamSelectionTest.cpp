#include "hud/teams/TeamSelectionPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "content/hud/teams/TeamsHud.h"
#include "content/maps/MapSceneBuilder.h"
#include "hud/teams/TeamJoiningPlayerRow.h"
#include "hud/window/GameWindow.h"
#include "match/controller/testing/MatchBed.h"
#include "platform/engine/SceneSystem.h"

namespace sk {
namespace {

using testing::MatchBed;

// Rooms whose map scenes carry the team panels; world 0 hosts. Players go
// through the panel, never through the test bed's own team choice.
class TeamSelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        bed_ = std::make_unique<MatchBed>(kWorlds);
        static std::once_flag once;
        std::call_once(once, [] {
            MapSceneBuilder::AddPart("Teams", [](World& w) { TeamsHud::AddObjects(w); });
        });
    }
    MatchBed& bed() { return *bed_; }
    TeamSelectionPanel& Panel(std::size_t i) {
        return *TeamSelectionPanel::instance.Get(bed_->world(i)).Get();
    }
    bool Host(GameMode mode, int maxPlayers) {
        if (!bed().ConnectToLobby(0))
            return false;
        bed().On(0, [&] {
            *MultiplayerController::gameType = mode;
            bed().mc(0).selectedMapID = MapID::Dust2;
            bed().mc(0).CreatePublicRoom("teams", maxPlayers);
        });
        return InMap(0);
    }
    bool Enter(std::size_t i, GameMode mode) {
        if (!bed().ConnectToLobby(i))
            return false;
        bed().On(i, [&] {
            *MultiplayerController::gameType = mode;
            bed().mc(i).JoinRoomByName("teams", "");
        });
        return InMap(i);
    }
    bool InMap(std::size_t i) {
        return bed().StepUntil([&] {
            return bed().client(i).InRoom() && bed().controller(i) != nullptr &&
                   !bed().world(i).scenes().loadPending() &&
                   TeamSelectionPanel::instance.Get(bed().world(i)).Get() != nullptr;
        });
    }
    // The chooser of world i has counted the teams.
    bool Counted(std::size_t i) {
        return bed().StepUntil([&] {
            const TeamSelectionPanel& panel = Panel(i);
            return panel.chooserShown() && (panel.SelectTeamA_Btn->gameObject().activeSelf() ||
                                            panel.SelectTeamB_Btn->gameObject().activeSelf());
        });
    }
    bool Spawned(std::size_t i) {
        return bed().StepUntil([&] {
            CharacterMotor* ours = bed().Ours(i);
            return ours != nullptr && ours->StartUpDone();
        });
    }
    void Click(std::size_t i, Button& button) {
        bed().On(i, [&] { button.onClick.Invoke(); });
        bed().Step();
    }
    std::vector<std::string> Names(const Transform& content) {
        std::vector<std::string> names;
        for (Transform* row : content.children()) {
            if (auto* script = row->GetComponent<TeamJoiningPlayerRow>();
                script != nullptr && !row->gameObject().destroyPending())
                names.push_back(script->playerName->text());
        }
        return names;
    }
    // World i enters a TeamFight room and joins `team` by its button.
    void JoinBy(std::size_t i, bool teamA) {
        ASSERT_TRUE(i == 0 ? Host(GameMode::TeamFight, kRoom) : Enter(i, GameMode::TeamFight));
        ASSERT_TRUE(Counted(i));
        TeamSelectionPanel& panel = Panel(i);
        Click(i, teamA ? *panel.SelectTeamA_Btn : *panel.SelectTeamB_Btn);
        ASSERT_TRUE(Spawned(i));
        bed().Step(5);
    }

    static constexpr std::size_t kWorlds = 3;
    static constexpr int kRoom = 4;  // two a team
    std::unique_ptr<MatchBed> bed_;
};

TEST(TeamSelectionRules, EachModeEntersAsItShould) {
    struct Case {
        GameMode mode;
        TeamSelectionPanel::Entry entry;
        TeamID team;
    };
    using E = TeamSelectionPanel::Entry;
    const Case cases[] = {
        {GameMode::TeamFight, E::Chooser, TeamID::None},
        {GameMode::Classic, E::Chooser, TeamID::None},
        {GameMode::BattleRoyaleTeams, E::LobbyAndChooser, TeamID::None},
        {GameMode::PvP, E::Join, TeamID::None},
        {GameMode::SniperFight, E::Join, TeamID::None},
        {GameMode::BattleRoyalePvP, E::LobbyAndJoin, TeamID::None},
        {GameMode::ChickJump, E::Join, TeamID::TeamB},
        {GameMode::ZombieGrinder, E::Join, TeamID::TeamB},
        {GameMode::ZombieKill, E::Join, TeamID::TeamA},
        {GameMode::CaptureFlag, E::Nothing, TeamID::None},
    };
    for (const Case& c : cases) {
        TeamID team = TeamID::TeamA;
        EXPECT_EQ(TeamSelectionPanel::EntryFor(c.mode, team), c.entry) << static_cast<int>(c.mode);
        EXPECT_EQ(team, c.team) << static_cast<int>(c.mode);
    }
}

TEST(TeamSelectionRules, TheCountdownPicksTheSmallerTeamAndDrawsOnEqualOnes) {
    EXPECT_EQ(TeamSelectionPanel::AutoTeam(5, 3, 0.9f), TeamID::TeamB);
    EXPECT_EQ(TeamSelectionPanel::AutoTeam(1, 4, 0.1f), TeamID::TeamA);
    EXPECT_EQ(TeamSelectionPanel::AutoTeam(2, 2, 0.51f), TeamID::TeamA);
    EXPECT_EQ(TeamSelectionPanel::AutoTeam(2, 2, 0.5f), TeamID::TeamB);
}

TEST_F(TeamSelectionTest, AFreeForAllModeJoinsAtOnceWithoutTheChooser) {
    ASSERT_TRUE(Host(GameMode::PvP, 10));
    ASSERT_TRUE(Spawned(0));
    EXPECT_TRUE(Panel(0).joined());
    EXPECT_FALSE(Panel(0).chooserShown());
    EXPECT_EQ(bed().Ours(0)->myTeam, TeamID::None);
}

TEST_F(TeamSelectionTest, AFullTeamIsNotJoinedAndTheChooserListsWhoIsInEach) {
    JoinBy(0, true);
    JoinBy(1, true);
    // Team A holds half the room: the third player is offered team B only.
    ASSERT_TRUE(Enter(2, GameMode::TeamFight));
    ASSERT_TRUE(Counted(2));
    TeamSelectionPanel& panel = Panel(2);
    EXPECT_EQ(panel.teamACount, 2);
    EXPECT_EQ(panel.teamBCount, 0);
    EXPECT_TRUE(panel.FullTeamA_Btn->activeSelf());
    EXPECT_FALSE(panel.SelectTeamA_Btn->gameObject().activeSelf());
    EXPECT_FALSE(panel.FullTeamB_Btn->activeSelf());
    EXPECT_TRUE(panel.SelectTeamB_Btn->gameObject().activeSelf());
    std::vector<std::string> teamA = Names(*panel.TeamAPlayersScrollContent);
    std::sort(teamA.begin(), teamA.end());
    EXPECT_EQ(teamA, (std::vector<std::string>{"n0", "n1"}));
    EXPECT_TRUE(Names(*panel.TeamBPlayersScrollContent).empty());
    // Asked for team A anyway (a stale button): refused, the choice stays open.
    bed().On(2, [&] { panel.JoinToTeam_A(); });
    bed().Step(3);
    EXPECT_FALSE(panel.joined());
    EXPECT_TRUE(panel.chooserShown());
    EXPECT_EQ(bed().Ours(2), nullptr);
    Click(2, *panel.SelectTeamB_Btn);
    ASSERT_TRUE(Spawned(2));
    EXPECT_FALSE(panel.chooserShown());
    bed().Step(10);
    for (std::size_t i = 0; i < kWorlds; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(bed().CopyOf(i, 2), nullptr);
        EXPECT_EQ(bed().CopyOf(i, 2)->myTeam, TeamID::TeamB);
        EXPECT_EQ(bed().CopyOf(i, 0)->myTeam, TeamID::TeamA);
    }
}

TEST_F(TeamSelectionTest, TheCountdownShowsItsSecondsThenJoinsTheSmallerTeam) {
    JoinBy(0, true);
    ASSERT_TRUE(Enter(1, GameMode::TeamFight));
    ASSERT_TRUE(bed().StepUntil([&] { return Panel(1).chooserShown(); }));
    bed().Step();
    EXPECT_EQ(Panel(1).timer->text(), "11");
    // 12 seconds run out; 1.3 seconds later the player is put in team B.
    ASSERT_TRUE(bed().StepUntil([&] { return Panel(1).timeCounter <= 0.0f; }, 12 * 30 + 10));
    EXPECT_EQ(Panel(1).timer->text(), TeamSelectionPanel::kJoiningRandom);
    EXPECT_EQ(bed().Ours(1), nullptr);
    bed().Step(15);
    EXPECT_FALSE(Panel(1).joined());
    ASSERT_TRUE(bed().StepUntil([&] { return Panel(1).joined(); }, 60));
    ASSERT_TRUE(Spawned(1));
    EXPECT_EQ(bed().Ours(1)->myTeam, TeamID::TeamB);
}

TEST_F(TeamSelectionTest, AOnePlayerRoomJoinsTeamAOnceTheChooserHasCounted) {
    ASSERT_TRUE(Host(GameMode::TeamFight, 1));
    ASSERT_TRUE(bed().StepUntil([&] { return Panel(0).chooserShown(); }));
    bed().Step(static_cast<int>(TeamSelectionPanel::kRefreshDelay * 30) - 3);
    EXPECT_FALSE(Panel(0).joined());
    ASSERT_TRUE(bed().StepUntil([&] { return Panel(0).joined(); }, 10));
    ASSERT_TRUE(Spawned(0));
    EXPECT_EQ(bed().Ours(0)->myTeam, TeamID::TeamA);
}

TEST_F(TeamSelectionTest, ATeamChosenAnotherWayClosesTheChooser) {
    ASSERT_TRUE(Host(GameMode::TeamFight, kRoom));
    ASSERT_TRUE(Counted(0));
    GameObject& hud = *GameWindow::instance.Get(bed().world(0))->MainUI;
    EXPECT_FALSE(hud.activeSelf());  // the chooser covers the match
    // Nor do the window's notices show through its cover.
    GameWindow& window = *GameWindow::instance.Get(bed().world(0));
    EXPECT_FALSE(window.ConnectionPanel->activeInHierarchy());
    EXPECT_FALSE(window.WaitingOtherPlayersPanel->activeInHierarchy());
    ASSERT_TRUE(bed().ChooseTeam(0, TeamID::TeamB));
    EXPECT_TRUE(Panel(0).joined());
    EXPECT_FALSE(Panel(0).chooserShown());
    EXPECT_TRUE(hud.activeSelf());
    // The countdown no longer runs to a second choice.
    bed().Step(15 * 30);
    EXPECT_EQ(bed().Ours(0)->myTeam, TeamID::TeamB);
}

}  // namespace
}  // namespace sk
