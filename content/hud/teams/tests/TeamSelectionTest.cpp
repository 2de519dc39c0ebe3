/*
 * Plays whole team selections on a multi-world test bed: one world hosts a room, others enter it,
 * and the assertions compare what their panels, lobbies and character copies show. The usual path
 * is Host or Enter, which return once the map scene has its panel, then Counted until a team
 * button is offered, Click, and Spawned until the character is ready. Skipping a wait breaks the
 * later steps, since the panel and the character are dereferenced without a check. The plain rule
 * tests call static functions and need no bed, and the last suite repeats one scenario for several
 * team modes.
 */
#include "hud/teams/TeamSelectionPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "content/hud/teams/TeamsHud.h"
#include "content/maps/MapSceneBuilder.h"
#include "content/modes/ModeContent.h"
#include "hud/teams/BattleRoyaleLobbyWaitingPanel.h"
#include "hud/teams/TeamJoiningPlayerRow.h"
#include "hud/window/GameWindow.h"
#include "match/controller/testing/MatchBed.h"
#include "match/modes/Flag.h"
#include "platform/engine/SceneSystem.h"
#include "platform/media/MeshRenderer.h"
#include "platform/roomclient/NetworkView.h"

namespace sk {
namespace {

using testing::MatchBed;

// Rooms whose map scenes carry the team panels; world 0 hosts. Players go
// through the panel, never through the test bed's own team choice.
class TeamSelectionTest : public ::testing::Test {
protected:
    // Every test gets a bed of its own, while the map part is registered once per process. The
    // flag is local to this function, so the derived fixture, which calls it too, shares that
    // single registration.
    void SetUp() override {
        bed_ = std::make_unique<MatchBed>(kWorlds);
        static std::once_flag once;
        std::call_once(once, [] {
            MapSceneBuilder::AddPart("Teams", [](World& w) { TeamsHud::AddObjects(w); });
        });
    }
    MatchBed& bed() { return *bed_; }
    // Valid only after Host or Enter has returned true: both pointers are dereferenced unchecked,
    // and InMap is what waits for the instance to exist.
    TeamSelectionPanel& Panel(std::size_t i) {
        return *TeamSelectionPanel::instance.Get(bed_->world(i)).Get();
    }
    // Mode and map are set before the room is created, in the same On call. The result is false if
    // the lobby or the map is not reached within the step limit.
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
    // The caller passes the same mode as the host did; it is set on this world before joining by
    // the name Host gave the room.
    bool Enter(std::size_t i, GameMode mode) {
        if (!bed().ConnectToLobby(i))
            return false;
        bed().On(i, [&] {
            *MultiplayerController::gameType = mode;
            bed().mc(i).JoinRoomByName("teams", "");
        });
        return InMap(i);
    }
    // Being in the room is not enough, because the map may still be loading. The panel is asked
    // for last, once no scene load is pending.
    bool InMap(std::size_t i) {
        return bed().StepUntil([&] {
            return bed().client(i).InRoom() && bed().controller(i) != nullptr &&
                   !bed().world(i).scenes().loadPending() &&
                   TeamSelectionPanel::instance.Get(bed().world(i)).Get() != nullptr;
        });
    }
    // The chooser of world i has counted the teams.
    bool Counted(std::size_t i) {
        // A shown chooser may not have counted yet, and then neither select button is active. One
        // active button is enough, as a full team's button stays hidden: with 2 players in team A
        // of a 4-player room only B's appears.
        return bed().StepUntil([&] {
            const TeamSelectionPanel& panel = Panel(i);
            return panel.chooserShown() && (panel.SelectTeamA_Btn->gameObject().activeSelf() ||
                                            panel.SelectTeamB_Btn->gameObject().activeSelf());
        });
    }
    // Our character is null until a team is joined, and once it exists it still has to finish its
    // start-up before a test relies on it.
    bool Spawned(std::size_t i) {
        return bed().StepUntil([&] {
            CharacterMotor* ours = bed().Ours(i);
            return ours != nullptr && ours->StartUpDone();
        });
    }
    // Invokes the handler directly instead of simulating a pointer press, so callers wait for
    // Counted first. The step afterwards lets the click take effect.
    void Click(std::size_t i, Button& button) {
        bed().On(i, [&] { button.onClick.Invoke(); });
        bed().Step();
    }
    // The search includes inactive objects, because the lobby hides itself and the tests still
    // read it afterwards.
    BattleRoyaleLobbyWaitingPanel* Lobby(std::size_t i) {
        BattleRoyaleLobbyWaitingPanel* lobby = nullptr;
        bed().On(i, [&] { lobby = Object::FindObjectOfType<BattleRoyaleLobbyWaitingPanel>(true); });
        return lobby;
    }
    // Rows already marked for destruction can still be children of the container, so they are
    // skipped; otherwise a refilled list could show a player twice. Names come in child order,
    // which callers sort when it does not matter.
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
        // World 0 has to come first, since it creates the room the others enter. The helper
        // returns void because the ASSERT macros require it.
        ASSERT_TRUE(i == 0 ? Host(GameMode::TeamFight, kRoom) : Enter(i, GameMode::TeamFight));
        ASSERT_TRUE(Counted(i));
        TeamSelectionPanel& panel = Panel(i);
        Click(i, teamA ? *panel.SelectTeamA_Btn : *panel.SelectTeamB_Btn);
        ASSERT_TRUE(Spawned(i));
        bed().Step(5);
    }

    static constexpr std::size_t kWorlds = 3;
    // One seat more than there are worlds: two players can fill a team while the room itself still
    // has space for a third.
    static constexpr int kRoom = 4;  // two a team
    std::unique_ptr<MatchBed> bed_;
};

// Only the modes that join directly can carry a fixed team; where the player chooses, the team
// comes back as None.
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
        {GameMode::SniperFight, E::Chooser, TeamID::None},
        {GameMode::OnlyKnifes, E::Chooser, TeamID::None},
        {GameMode::Sandbox, E::Join, TeamID::None},
        {GameMode::BattleRoyalePvP, E::LobbyAndJoin, TeamID::None},
        {GameMode::ChickJump, E::Join, TeamID::TeamB},
        {GameMode::ZombieGrinder, E::Join, TeamID::TeamB},
        {GameMode::ZombieKill, E::Join, TeamID::TeamA},
        {GameMode::CaptureFlag, E::Chooser, TeamID::None},
        {GameMode::ZombieSurvival, E::Nothing, TeamID::None},
    };
    for (const Case& c : cases) {
        // Starts as TeamA so that a mode expecting None or TeamB passes only if EntryFor really
        // writes the output.
        TeamID team = TeamID::TeamA;
        EXPECT_EQ(TeamSelectionPanel::EntryFor(c.mode, team), c.entry) << static_cast<int>(c.mode);
        EXPECT_EQ(team, c.team) << static_cast<int>(c.mode);
    }
}

// With unequal teams the draw is ignored: 5 against 3 gives B even at 0.9. With equal ones a draw
// above 0.5 gives A, and exactly 0.5 already gives B.
TEST(TeamSelectionRules, TheCountdownPicksTheSmallerTeamAndDrawsOnEqualOnes) {
    EXPECT_EQ(TeamSelectionPanel::AutoTeam(5, 3, 0.9f), TeamID::TeamB);
    EXPECT_EQ(TeamSelectionPanel::AutoTeam(1, 4, 0.1f), TeamID::TeamA);
    EXPECT_EQ(TeamSelectionPanel::AutoTeam(2, 2, 0.51f), TeamID::TeamA);
    EXPECT_EQ(TeamSelectionPanel::AutoTeam(2, 2, 0.5f), TeamID::TeamB);
}

// PvP takes the direct entry, so the player is joined and spawned with no click, and with no team.
TEST_F(TeamSelectionTest, AFreeForAllModeJoinsAtOnceWithoutTheChooser) {
    ASSERT_TRUE(Host(GameMode::PvP, 10));
    ASSERT_TRUE(Spawned(0));
    EXPECT_TRUE(Panel(0).joined());
    EXPECT_FALSE(Panel(0).chooserShown());
    EXPECT_EQ(bed().Ours(0)->myTeam, TeamID::None);
    // The battle-royale lobby hid itself and holds nobody.
    ASSERT_NE(Lobby(0), nullptr);
    EXPECT_FALSE(Lobby(0)->gameObject().activeSelf());
    bed().On(0, [] { EXPECT_FALSE(BattleRoyaleLobbyWaitingPanel::HoldsCharacters()); });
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
    // Sorted on a copy, because the test cares who is listed and not in which order.
    std::vector<std::string> teamA = Names(*panel.TeamAPlayersScrollContent);
    std::sort(teamA.begin(), teamA.end());
    EXPECT_EQ(teamA, (std::vector<std::string>{"n0", "n1"}));
    EXPECT_TRUE(Names(*panel.TeamBPlayersScrollContent).empty());
    // Asked for team A anyway (a stale button): refused, the choice stays open.
    bed().On(2, [&] { panel.JoinToTeam_A(); });
    // A few steps give a wrongly accepted join time to show before its absence is checked.
    bed().Step(3);
    EXPECT_FALSE(panel.joined());
    EXPECT_TRUE(panel.chooserShown());
    EXPECT_EQ(bed().Ours(2), nullptr);
    Click(2, *panel.SelectTeamB_Btn);
    ASSERT_TRUE(Spawned(2));
    EXPECT_FALSE(panel.chooserShown());
    bed().Step(10);
    // The choice is checked on every client's copy, not just on the chooser's own character.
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
    // Seconds are shown without their fraction: one step of 1/30 s after the start about 11.97
    // remain, which reads 11.
    EXPECT_EQ(Panel(1).timer->text(), "11");
    // 12 seconds run out; 1.3 seconds later the player is put in team B.
    ASSERT_TRUE(bed().StepUntil([&] { return Panel(1).timeCounter <= 0.0f; }, 12 * 30 + 10));
    EXPECT_EQ(Panel(1).timer->text(), TeamSelectionPanel::kJoiningRandom);
    EXPECT_EQ(bed().Ours(1), nullptr);
    // Half a second, well inside the 1.3 s pause, so the player must still be without a team. The
    // 60 steps allowed next cover the rest. Team A has one player and B none, hence team B.
    bed().Step(15);
    EXPECT_FALSE(Panel(1).joined());
    ASSERT_TRUE(bed().StepUntil([&] { return Panel(1).joined(); }, 60));
    ASSERT_TRUE(Spawned(1));
    EXPECT_EQ(bed().Ours(1)->myTeam, TeamID::TeamB);
}

TEST_F(TeamSelectionTest, AOnePlayerRoomJoinsTeamAOnceTheChooserHasCounted) {
    ASSERT_TRUE(Host(GameMode::TeamFight, 1));
    ASSERT_TRUE(bed().StepUntil([&] { return Panel(0).chooserShown(); }));
    // Stops three steps short of the first count, where joining would be too early, then allows
    // ten steps for it to happen. Nobody clicks anything.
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
    // The bed's own team choice bypasses the panel, which has to notice it and close itself.
    ASSERT_TRUE(bed().ChooseTeam(0, TeamID::TeamB));
    EXPECT_TRUE(Panel(0).joined());
    EXPECT_FALSE(Panel(0).chooserShown());
    EXPECT_TRUE(hud.activeSelf());
    // The countdown no longer runs to a second choice.
    bed().Step(15 * 30);
    // 450 steps are 15 seconds, more than the 12 of the countdown plus the 1.3 after it, so a
    // second choice would have shown by now.
    EXPECT_EQ(bed().Ours(0)->myTeam, TeamID::TeamB);
}

// The map scene is built the game's way: the window's team selection panel
// is the chooser, so closing the selection closes it.
TEST_F(TeamSelectionTest, TheWindowClosesTheTeamPanelsChooser) {
    ASSERT_TRUE(Host(GameMode::TeamFight, kRoom));
    ASSERT_TRUE(Counted(0));
    GameWindow& window = *GameWindow::instance.Get(bed().world(0));
    // The window and the panel must hold the very same object; an equal-looking second chooser
    // would stay open when the window closes its own.
    EXPECT_EQ(window.teamSelectionPanel.Get(), Panel(0).chooser.Get());
    bed().On(0, [&] { window.CloseTeamSelection(); });
    EXPECT_FALSE(Panel(0).chooserShown());
    EXPECT_TRUE(window.MainUI->activeSelf());
}

TEST_F(TeamSelectionTest, TheBattleRoyaleLobbyWaitsForAFullRoomThenTheMasterStartsTheBattle) {
    // The room holds exactly as many players as there are worlds, so it stays one short until
    // world 2 enters.
    ASSERT_TRUE(Host(GameMode::BattleRoyalePvP, 3));
    ASSERT_TRUE(Spawned(0));
    ASSERT_TRUE(Enter(1, GameMode::BattleRoyalePvP));
    ASSERT_TRUE(Spawned(1));
    bed().Step(10);
    for (std::size_t i : {0, 1}) {
        SCOPED_TRACE(i);
        BattleRoyaleLobbyWaitingPanel* lobby = Lobby(i);
        ASSERT_NE(lobby, nullptr);
        EXPECT_TRUE(lobby->isWaiting);
        EXPECT_TRUE(lobby->gameObject().activeSelf());
        EXPECT_EQ(lobby->maxPlayersText->text(), "3");
    }
    EXPECT_EQ(Lobby(0)->currentPlayersText->text(), "2");
    // Each client shows its own count, so both are checked and not just the master's.
    EXPECT_EQ(Lobby(1)->currentPlayersText->text(), "2");
    // Nobody is hurt while the lobby waits, whoever reports the hit.
    const float full = bed().Ours(1)->GetHitPoints();
    bed().Hit(1, 0, 30.0f);
    bed().Hit(1, -1, 30.0f);
    bed().Step(10);
    for (std::size_t i : {0, 1}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bed().CopyOf(i, 1)->GetHitPoints(), full);
    }
    // Taken while the lobby still waits, to be compared with the position after the battle has
    // started.
    const Vector3 before = bed().Ours(1)->transform().position();
    ASSERT_TRUE(Enter(2, GameMode::BattleRoyalePvP));
    ASSERT_TRUE(Spawned(2));
    // Full: 0.6 s later the master starts the battle and everyone is let go.
    ASSERT_TRUE(bed().StepUntil([&] { return !Lobby(0)->isWaiting; }, 60));
    // The wait above watches only the master's lobby; these steps let the start reach the other
    // clients.
    bed().Step(10);
    for (std::size_t i = 0; i < kWorlds; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(Lobby(i)->isWaiting);
        EXPECT_FALSE(Lobby(i)->gameObject().activeSelf());
        bed().On(i, [] { EXPECT_FALSE(BattleRoyaleLobbyWaitingPanel::HoldsCharacters()); });
    }
    // The start moved the characters out of the lobby, and hits count again.
    EXPECT_GT(Vector3::Distance(bed().Ours(1)->transform().position(), before), 1.0f);
    bed().Hit(1, 0, 30.0f);
    // Compares with exactly one hit of 30, so damage applied twice, or missing on one client,
    // never satisfies the wait.
    ASSERT_TRUE(bed().StepUntil([&] {
        for (std::size_t i = 0; i < kWorlds; ++i) {
            if (bed().CopyOf(i, 1)->GetHitPoints() != full - 30.0f)
                return false;
        }
        return true;
    }));
}

// The team modes that the chooser used to leave without a team, with their
// rule objects in the map scenes.
class TeamModesTest : public TeamSelectionTest, public ::testing::WithParamInterface<GameMode> {
protected:
    void SetUp() override {
        // Registered before the base set-up, so the mode objects are in place before any test
        // builds a map.
        ModeContent::RegisterMapPart();
        TeamSelectionTest::SetUp();
    }
    // Reads the colour from world i's own copy of the flag. A missing view or flag gives white
    // with zero alpha, which passes the not-black checks, so finding it is left to the comparison
    // with the team colour.
    Color FlagColor(std::size_t i, std::int32_t viewId) {
        NetworkView* view = bed().client(i).FindView(viewId);
        const Flag* flag = view != nullptr ? view->GetComponent<Flag>() : nullptr;
        return flag != nullptr ? flag->meshRenderer->material()->color() : Color(1, 1, 1, 0);
    }
};

TEST_P(TeamModesTest, EveryPlayerIsPutInATeamSeenAlikeByEveryClient) {
    const GameMode mode = GetParam();
    ASSERT_TRUE(Host(mode, kRoom));
    ASSERT_TRUE(Counted(0));
    Click(0, *Panel(0).SelectTeamA_Btn);
    ASSERT_TRUE(Spawned(0));
    ASSERT_TRUE(Enter(1, mode));
    ASSERT_TRUE(Counted(1));
    Click(1, *Panel(1).SelectTeamB_Btn);
    ASSERT_TRUE(Spawned(1));
    // The third leaves it to the countdown.
    ASSERT_TRUE(Enter(2, mode));
    ASSERT_TRUE(Counted(2));
    // Shortens the 12-second wait once the chooser has counted. The teams stand at 1 against 1, so
    // the pick is a draw and either team is accepted below.
    bed().On(2, [&] { Panel(2).timeCounter = 0.2f; });
    ASSERT_TRUE(Spawned(2));
    ASSERT_TRUE(bed().StepUntil([&] { return bed().EveryoneSeesEveryone(); }));
    bed().Step(10);
    const TeamID third = bed().Ours(2)->myTeam;
    EXPECT_TRUE(third == TeamID::TeamA || third == TeamID::TeamB);
    // The third entry is what that player's own client says, so the nine comparisons below show
    // that the others agree with it.
    const TeamID teams[] = {TeamID::TeamA, TeamID::TeamB, third};
    for (std::size_t i = 0; i < kWorlds; ++i) {
        for (std::size_t j = 0; j < kWorlds; ++j)
            EXPECT_EQ(bed().CopyOf(i, j)->myTeam, teams[j]) << "world " << i << " player " << j;
    }
    if (mode == GameMode::CaptureFlag) {
        // Each client paints the flags as ours and theirs, never the black of no team.
        const Color black(0, 0, 0, 1);
        for (std::size_t i = 0; i < kWorlds; ++i) {
            SCOPED_TRACE(i);
            const Color a = FlagColor(i, ModeContent::kFlagAViewId);
            const Color b = FlagColor(i, ModeContent::kFlagBViewId);
            EXPECT_FALSE(a == black);
            EXPECT_FALSE(b == black);
            // The colours are relative to the viewer's team, so each world's own controller
            // supplies the expected ones.
            bed().On(i, [&] {
                EXPECT_TRUE(a == bed().controller(i)->GetTeamColorRelative(TeamID::TeamA));
                EXPECT_TRUE(b == bed().controller(i)->GetTeamColorRelative(TeamID::TeamB));
            });
        }
        // Capture the flag ends here; the kill score below is checked for the other modes only.
        return;
    }
    // Team B's player dies: team A scores, on every client.
    ASSERT_TRUE(bed().Kill(1, 0));
    // Players 0 and 1 chose A and B by button, so the score is 1 to 0 whichever team the third was
    // given.
    EXPECT_TRUE(bed().StepUntil([&] {
        for (std::size_t i = 0; i < kWorlds; ++i) {
            const TeamsScores& scores = bed().controller(i)->teamScores;
            if (scores.TeamAScore != 1 || scores.TeamBScore != 0)
                return false;
        }
        return true;
    }));
}

// Each value runs the whole scenario. A mode added here must enter through the chooser, as these
// do in the entry table above, or Counted would wait in vain.
INSTANTIATE_TEST_SUITE_P(Modes, TeamModesTest,
                         ::testing::Values(GameMode::CaptureFlag, GameMode::SniperFight,
                                           GameMode::OnlyKnifes));

}  // namespace
}  // namespace sk
