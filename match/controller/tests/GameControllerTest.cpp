/*
 * Runs the match controller on one to four simulated clients and checks what it spawns, lists,
 * announces and answers. Each client of a MatchBed has its own world: `On(i, ...)` runs code
 * inside world i, `Step` and `StepUntil` advance the frames, and the results are read back through
 * `controller(i)`, `Ours(i)` and `CopyOf(i, j)`. A match has to be hosted or started before its
 * controller is used, and effects that cross the network are waited for rather than read at once.
 * The tests that need no room use a bare WorldHarness with a world scope instead.
 */
#include "match/controller/GameController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "character/motor/SpawnValues.h"
#include "core/catalogue/BadgeManager.h"
#include "core/catalogue/DataModel.h"
#include "match/controller/testing/MatchBed.h"
#include "match/rooms/ArenaScript.h"
#include "match/rooms/ServerGate.h"
#include "platform/device/Preferences.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/roomclient/NetworkView.h"

namespace sk {
namespace {

using testing::MatchBed;

// Whether a point of the arena's container `name` stands at `position`.
bool IsPointOf(World& world, const std::string& name, Vector3 position) {
    // The arena is looked up for the given world, not the current one. A world without an arena,
    // or an arena without that container, answers false, so a misspelt name fails the expectation
    // instead of crashing.
    ArenaScript* arena = ArenaScript::instance.Get(world).Get();
    Transform* container = arena != nullptr ? arena->transform().Find(name) : nullptr;
    if (container == nullptr)
        return false;
    // Height counts here, and the tolerance of a centimetre only absorbs rounding. This suits a
    // point just returned by the controller, not a character that has since settled or been
    // pushed.
    for (Transform* point : container->children()) {
        if (Vector3::Distance(point->position(), position) < 0.01f)
            return true;
    }
    return false;
}

// The container of the arena point nearest to `position` on the ground plane,
// when one lies within a metre.
std::string NearestContainer(World& world, Vector3 position) {
    // Unlike IsPointOf, this requires the world's arena to be loaded.
    ArenaScript* arena = ArenaScript::instance.Get(world).Get();
    std::string nearest;
    // The strict comparison against this start value sets the limit: a point exactly one metre
    // away is not taken, and the name stays empty. On a tie the container visited first wins.
    float best = 1.0f;
    for (Transform* container : arena->transform().children()) {
        for (Transform* point : container->children()) {
            const Vector3 p = point->position();
            const float d = Vector2::Distance(Vector2(p.x, p.z), Vector2(position.x, position.z));
            if (d < best) {
                best = d;
                nearest = container->gameObject().name();
            }
        }
    }
    return nearest;
}

TEST(GameControllerTest, SpawnValuesCarryTheLocalSettingsInTheirFourteenPlaces) {
    testing::WorldHarness h;
    World& w = h.world();
    // Makes this harness's world the current one, so the objects created and the values collected
    // below belong to it until the test ends.
    World::Scope scope(w);
    Preferences& prefs = w.preferences();
    prefs.SetString("PlayerName", "Bob");
    // Each key stores a text made from its own name, so two swapped places show up as a mismatch.
    for (const char* key : {"Hat", "Eyes", "Smile", "Shoes", "Suit", "Pack", "Tail", "Earring"})
        prefs.SetString(key, std::string(key) + "-id");
    prefs.SetInt("duckTextureIndex", 3);
    // The weapon skin takes two lookups: `duck_gun` gives "rifle", then `WeaponSkin_rifle` gives
    // "gold", which is expected at place 11. The character name given to Collect therefore decides
    // the skin.
    prefs.SetString("duck_gun", "rifle");
    prefs.SetString("WeaponSkin_rifle", "gold");

    ValueArray values = SpawnValues::Collect(TeamID::TeamB, "duck");
    ASSERT_EQ(values.size(), SpawnValues::kCount);
    // The order is the contract between the sender and the reader of the values. TeamB reads as
    // "2" at place 1, texture 3 as "3" at place 10, and the last place is lower-case "none" while
    // no badge service exists.
    const std::vector<std::string> texts{"Bob",      "2",       "Hat-id",  "Eyes-id", "Smile-id",
                                         "Shoes-id", "Suit-id", "Pack-id", "Tail-id", "Earring-id",
                                         "3",        "gold",    "duck",    "none"};
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(SpawnValues::TextAt(values, i), texts[i]) << "value " << i;
    // TextAt gives text for numbers too, so the comparison above cannot tell 2 from "2". These
    // checks make sure that the team and the texture index travel as integers.
    EXPECT_NE(values[SpawnValues::kTeam].AsInt(), nullptr);
    EXPECT_NE(values[SpawnValues::kTextureIndex].AsInt(), nullptr);

    // With the badge service the badge is its member name, "None" included.
    BadgeManager& badges = GameObject::Create("BadgeManager").AddComponent<BadgeManager>();
    EXPECT_EQ(SpawnValues::TextAt(SpawnValues::Collect(TeamID::None, "duck"), 13), "None");
    badges.localBadge = PlayerBadge::YouTuber;
    EXPECT_EQ(SpawnValues::TextAt(SpawnValues::Collect(TeamID::None, "duck"), 13), "YouTuber");
    // No weapon chosen for the character: no weapon skin.
    EXPECT_EQ(SpawnValues::TextAt(SpawnValues::Collect(TeamID::None, "chicken"), 11), "");
}

// One hosted room serves all the cases: SpawnPointFor reads the mode at each call, so overwriting
// `gameType` is enough and the map need not be loaded again.
TEST(GameControllerTest, SpawnPointsFollowTheModeAndTheTeam) {
    struct Case {
        GameMode mode;
        TeamID team;
        const char* container;
    };
    // Some modes ignore the team: PvP and CaptureFlag send even TeamA to the general points. In a
    // team mode, a player without a team also falls back to those.
    const Case cases[] = {
        {GameMode::TeamFight, TeamID::TeamA, "TeamAPoints"},
        {GameMode::TeamFight, TeamID::TeamB, "TeamBPoints"},
        {GameMode::TeamFight, TeamID::None, "RespawnPoints"},
        {GameMode::SniperFight, TeamID::TeamB, "TeamBPoints"},
        {GameMode::Classic, TeamID::TeamA, "TeamAPoints"},
        {GameMode::Duels, TeamID::TeamA, "DuelTeamAPoints"},
        {GameMode::Duels, TeamID::TeamB, "DuelTeamBPoints"},
        {GameMode::BattleRoyalePvP, TeamID::TeamA, "BattleRoyalePvPLobbyPoints"},
        {GameMode::BattleRoyaleTeams, TeamID::TeamB, "BattleRoyaleTeamBLobbyPoints"},
        {GameMode::PvP, TeamID::TeamA, "RespawnPoints"},
        {GameMode::CaptureFlag, TeamID::TeamA, "RespawnPoints"},
        {GameMode::Sandbox, TeamID::None, "RespawnPoints"},
    };
    MatchBed bed(1);
    ASSERT_TRUE(bed.Host(0, "points", GameMode::TeamFight, MapID::Dust2));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(GameModeName(c.mode)) + " " + std::to_string(int(c.team)));
        bed.On(0, [&] {
            *MultiplayerController::gameType = c.mode;
            // Successive calls may pick different points, so several are drawn and each one has to
            // belong to the expected container.
            for (int draw = 0; draw < 5; ++draw) {
                const Vector3 at = bed.controller(0)->SpawnPointFor(c.team).position();
                EXPECT_TRUE(IsPointOf(bed.world(0), c.container, at)) << at.ToString();
            }
        });
    }
}

// Two, then four clients: everyone lists everyone else, at the point of its
// mode and team, under the names of the spawn values.
TEST(GameControllerTest, EveryClientSeesEveryCharacterAtItsTeamsPoint) {
    for (std::size_t players : {2u, 4u}) {
        SCOPED_TRACE(std::to_string(players) + " players");
        MatchBed bed(players);
        ASSERT_TRUE(bed.StartMatch(GameMode::TeamFight, MapID::Dust2));
        for (std::size_t i = 0; i < players; ++i) {
            GameController* controller = bed.controller(i);
            // `Players` leaves out the client's own character, while the two getters include it:
            // with four clients, three entries against four.
            EXPECT_EQ(controller->Players.size(), players - 1) << "world " << i;
            EXPECT_EQ(controller->GetAllPlayers().size(), players);
            EXPECT_EQ(controller->GetDistinctPlayers().size(), players);
            for (std::size_t j = 0; j < players; ++j) {
                CharacterMotor* copy = bed.CopyOf(i, j);
                ASSERT_NE(copy, nullptr);
                const TeamID team = MatchBed::TeamFor(GameMode::TeamFight, j);
                EXPECT_EQ(copy->myTeam, team);
                EXPECT_EQ(copy->playerInfo.name, "n" + std::to_string(j));
                // The copy stands where the owner spawned it.
                CharacterMotor* original = bed.Ours(j);
                EXPECT_LT(Vector3::Distance(copy->transform().position(),
                                            original->transform().position()),
                          0.5f);
            }
        }
        // Where the owners spawned: a point of their team (they may have settled
        // onto the ground since, or been nudged by a neighbour on the same point).
        for (std::size_t j = 0; j < players; ++j) {
            const std::string expected = MatchBed::TeamFor(GameMode::TeamFight, j) == TeamID::TeamA
                                             ? "TeamAPoints"
                                             : "TeamBPoints";
            EXPECT_EQ(NearestContainer(bed.world(j), bed.Ours(j)->transform().position()), expected)
                << "world " << j;
        }
    }
}

TEST(GameControllerTest, TheMasterWritesTheStartTimeOnceAndEveryoneFollowsIt) {
    MatchBed bed(2);
    ASSERT_TRUE(bed.StartMatch(GameMode::TeamFight, MapID::Dust2));
    // The start time means nothing until `startTimeKnown` is set, and each client learns it in its
    // own frame, so both are awaited before the values are compared.
    ASSERT_TRUE(bed.StepUntil(
        [&] { return bed.controller(0)->startTimeKnown && bed.controller(1)->startTimeKnown; }));
    const double start = bed.controller(0)->matchStartTime;
    EXPECT_GE(start, 1.0);
    EXPECT_EQ(bed.controller(1)->matchStartTime, start);

    // A second team choice of the master spawns nothing and keeps the time.
    CharacterMotor* before = bed.Ours(0);
    ASSERT_TRUE(bed.ChooseTeam(0, TeamID::TeamB));
    // Sixty frames are two seconds, enough for a wrongly spawned character or a rewritten time to
    // reach the other client before the checks.
    bed.Step(60);
    // Compares the objects themselves: an equal but newly spawned character would fail.
    EXPECT_EQ(bed.Ours(0), before);
    EXPECT_EQ(bed.controller(1)->Players.size(), 1u);
    EXPECT_EQ(bed.controller(0)->matchStartTime, start);
    EXPECT_EQ(bed.controller(1)->matchStartTime, start);

    // Whoever changes it later, every client follows.
    bed.On(1, [&] { bed.client(1).SetRoomProperties({{"starttime", Value("42.5")}}); });
    // The change came from client 1, which is not the master, and as text. 42.5 has an exact
    // binary form, so the parsed value can be compared with ==.
    ASSERT_TRUE(bed.StepUntil([&] {
        return bed.controller(0)->matchStartTime == 42.5 &&
               bed.controller(1)->matchStartTime == 42.5;
    }));
}

TEST(GameControllerTest, TheListAndTheJoinEventsNameTheOthersAndOurs) {
    MatchBed bed(2);
    std::vector<std::string> joined[2];
    int created[2] = {0, 0};
    // Subscriptions are made inside each world and before the match starts, because the events
    // fire during the spawning; a later subscriber would miss them.
    for (std::size_t i = 0; i < 2; ++i) {
        bed.On(i, [&, i] {
            GameController::PlayerJoined.Subscribe(
                [&, i](CharacterMotor* c) { joined[i].push_back(c->playerInfo.name); });
            GameController::OurPlayerCreated.Subscribe([&, i](CharacterMotor*) { ++created[i]; });
        });
    }
    ASSERT_TRUE(bed.StartMatch(GameMode::PvP, MapID::Dust2));
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(created[i], 1);
        std::vector<std::string> names = joined[i];
        // The order in which characters arrive may differ between clients, so only the set of
        // names is compared. A client's own character is announced through PlayerJoined as well.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"n0", "n1"})) << "world " << i;
        CharacterMotor* ours = bed.Ours(i);
        // In PvP the team part of the name is "None". Our own object has one underscore after it
        // and a copy on another client has two, so code that searches by name must keep both
        // forms.
        EXPECT_EQ(ours->gameObject().name(), "-------OurPlayer-------None_n" + std::to_string(i));
        EXPECT_EQ(bed.CopyOf(1 - i, i)->gameObject().name(), "Player_None__n" + std::to_string(i));
    }
}

TEST(GameControllerTest, AStaleCharacterOfOursIsRemovedBeforeTheSpawn) {
    MatchBed bed(2);
    ASSERT_TRUE(bed.StartMatch(GameMode::PvP, MapID::Dust2));
    // A second character of actor 1 that the controller lists as another player.
    std::int32_t staleId = 0;
    bed.On(0, [&] {
        // Instantiating through the room client goes round SpawnOurPlayer, so the controller does
        // not take this character for its own.
        GameObject* stale =
            bed.client(0).Instantiate("chicken", Vector3(3, 1, 3), Quaternion::identity, 0,
                                      SpawnValues::Collect(TeamID::None, "chicken"));
        // A failed ASSERT leaves only the lambda, not the test; the wait for two listed players
        // below then fails in its turn.
        ASSERT_NE(stale, nullptr);
        staleId = stale->GetComponent<NetworkView>()->viewId();
    });
    // The two are client 1's character and the stale one.
    ASSERT_TRUE(bed.StepUntil([&] { return bed.controller(0)->Players.size() == 2; }));
    // Clearing the log ties the error expected below to this call of SpawnOurPlayer, not to the
    // start of the match.
    bed.world(0).log().Clear();
    bed.On(0, [&] { bed.controller(0)->SpawnOurPlayer(); });
    EXPECT_TRUE(bed.world(0).log().Contains("SIT!!!", LogLevel::Error));
    // The view has to vanish from both worlds: the removal goes over the network and is not merely
    // local.
    ASSERT_TRUE(bed.StepUntil(
        [&] { return bed.View(0, staleId) == nullptr && bed.View(1, staleId) == nullptr; }));
    bed.Step(3);
    EXPECT_EQ(bed.controller(0)->Players.size(), 1u);
}

TEST(GameControllerTest, ALeaverIsReportedTwiceAndOnlyItsCharacterGoes) {
    MatchBed bed(3);
    ASSERT_TRUE(bed.StartMatch(GameMode::TeamFight, MapID::Dust2));
    // The id is copied now because the character is gone by the time the waits below need it.
    const int leaverView = bed.Ours(0)->GetViewId();
    // On world 1: whether the leaver was still listed at each report.
    std::vector<bool> listedAtReport;
    bed.On(1, [&] {
        GameController::PlayerDisconnected.Subscribe([&](CharacterMotor* c) {
            // Reports about other characters are ignored, so the list below holds the leaver's
            // alone.
            if (c->GetViewId() != leaverView)
                return;
            GameController* controller = bed.controller(1);
            listedAtReport.push_back(std::find(controller->Players.begin(),
                                               controller->Players.end(),
                                               c) != controller->Players.end());
        });
    });
    // The master leaves: the room gets a new master.
    bed.On(0, [&] { bed.client(0).LeaveRoom(); });
    ASSERT_TRUE(bed.StepUntil(
        [&] { return bed.View(1, leaverView) == nullptr && bed.View(2, leaverView) == nullptr; }));
    bed.Step(5);
    // The first report comes while the leaver is still in `Players`, the second after its removal.
    // A subscriber that counts the remaining players gets a different number at each.
    EXPECT_EQ(listedAtReport, (std::vector<bool>{true, false}));
    for (std::size_t i : {1u, 2u}) {
        GameController* controller = bed.controller(i);
        ASSERT_EQ(controller->Players.size(), 1u) << "world " << i;
        // With client 0 gone, 3 - i names the other survivor: 2 for world 1 and 1 for world 2.
        EXPECT_EQ(controller->Players.front().Get(), bed.CopyOf(i, 3 - i));
        EXPECT_NE(bed.Ours(i), nullptr);
    }
    // Which of the two becomes master is the room's choice, so either is accepted.
    EXPECT_TRUE(bed.client(1).IsMasterClient() || bed.client(2).IsMasterClient());
}

TEST(GameControllerTest, ABannedSessionLeavesForTheMainMenu) {
    MatchBed bed(1);
    bed.On(0, [] { ServerGate::SetBanQuery([] { return true; }); });
    // The ban keeps the controller from connecting: enter the room directly.
    bed.On(0, [&] { bed.client(0).Connect("v1", "tok:u0"); });
    // The room can be created only once the client has reached the lobby.
    ASSERT_TRUE(bed.StepUntil([&] { return bed.client(0).InLobby(); }));
    bed.On(0, [&] {
        *MultiplayerController::gameType = GameMode::PvP;
        // The map travels as a room property, stored as a 32-bit integer; joining reads it to know
        // which scene to load.
        RoomOptions options;
        options.properties = {{"map", Value(static_cast<std::int32_t>(MapID::Dust2))}};
        bed.client(0).CreateRoom("banned", options);
    });
    // Joining loads the map; its controller sends the banned player away.
    ASSERT_TRUE(bed.StepUntil([&] { return bed.controller(0) != nullptr; }));
    // The wait for a controller comes first to prove that the map was really entered; the main
    // menu seen here is then a return from it.
    ASSERT_TRUE(
        bed.StepUntil([&] { return bed.world(0).scenes().activeSceneName() == "MainMenu"; }));
    EXPECT_FALSE(bed.client(0).InRoom());
}

TEST(GameControllerTest, ASavedMapIsSpawnedOnceForEveryoneAndUnknownPropsAreSkipped) {
    MatchBed bed(2);
    for (std::size_t i = 0; i < 2; ++i) {
        // The template is registered in both worlds because each client builds its own copy of a
        // networked object from the name it receives.
        bed.world(i).templates().AddBuilder(
            "Crate", [](GameObject& root) { root.AddComponent<NetworkView>(); });
    }
    bed.On(0, [] {
        // Only the host's world holds the saved map. Client 1 can get the crate only through the
        // network.
        SavedGameInfo& saved = GameConfigData::Ensure().savedGame;
        saved.gameTitle = "fort";
        saved.sceneName = "Dust2";
        saved.items = {
            {InventoryCategoryType::Props, "1", "Crate", Vector3(4, 0, 5), Vector3(0, 90, 0)},
            {InventoryCategoryType::Props, "2", "", Vector3(1, 0, 1), Vector3()},
            {InventoryCategoryType::Props, "3", "NoSuchProp", Vector3(2, 0, 2), Vector3()},
        };
    });
    // The saved map has to be in place before hosting, since its props are spawned when the map
    // starts.
    ASSERT_TRUE(bed.Host(0, "saved", GameMode::Sandbox, MapID::Dust2));
    ASSERT_TRUE(bed.Enter(1, "saved", GameMode::Sandbox));
    // A name without a template costs one warning and does not stop the other props.
    EXPECT_TRUE(bed.world(0).log().Contains("NoSuchProp", LogLevel::Warning));
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(bed.StepUntil([&] {
            // The condition runs outside any `On` call, so it opens its own scope for Find to
            // search world i.
            World::Scope scope(bed.world(i));
            return GameObject::Find("Crate(Clone)") != nullptr;
        }));
        World::Scope scope(bed.world(i));
        const Transform& crate = GameObject::Find("Crate(Clone)")->transform();
        EXPECT_LT(Vector3::Distance(crate.position(), Vector3(4, 0, 5)), 0.01f);
        EXPECT_NEAR(crate.eulerAngles().y, 90.0f, 0.01f);
    }
    // Leaving the map forgets the saved map, so it is never spawned twice.
    bed.On(0, [&] { bed.mc(0).LeaveCurrentRoom(); });
    ASSERT_TRUE(
        bed.StepUntil([&] { return bed.world(0).scenes().activeSceneName() == "MainMenu"; }));
    // The configuration outlives the map, so its items must be emptied on leaving or the next
    // match would spawn them again.
    bed.On(0, [] { EXPECT_TRUE(GameConfigData::Ensure().savedGame.items.empty()); });
}

// Queries that need no room: team colours, scores, jetpacks and room flags.
class GameControllerQueriesTest : public ::testing::Test {
protected:
    GameControllerQueriesTest() : scope_(h_.world()) {
        GameObject::Create("MultiplayerController").AddComponent<MultiplayerController>();
        controller_ = &GameObject::Create("GameController").AddComponent<GameController>();
    }

    // The order of these members matters: the harness is built before the scope that enters its
    // world, and destroyed after it.
    testing::WorldHarness h_;
    World::Scope scope_;
    // Not owned: the component belongs to its game object in the harness's world.
    GameController* controller_ = nullptr;
};

TEST_F(GameControllerQueriesTest, TeamColoursAreWhiteInTheSandboxAndWithoutACatalogue) {
    const Color white(1, 1, 1, 1);
    // No catalogue exists yet, which is the case that must answer white instead of failing.
    EXPECT_EQ(controller_->GetTeamColor(TeamID::TeamA), white);
    DataModel& catalogue = GameObject::Create("DataModel").AddComponent<DataModel>();
    catalogue.teamA_Color = Color(0, 0, 1, 1);
    catalogue.teamB_Color = Color(1, 0, 0, 1);
    DataModel::instance = &catalogue;
    (*MultiplayerController::instance)->playerSelectedTeamID = TeamID::TeamB;
    struct Case {
        GameMode mode;
        TeamID team;
        Color expected;
    };
    // The catalogue's two colours mean own side and other side, not the teams themselves. With
    // TeamB selected, TeamB gets `teamA_Color`, while TeamA and even None get `teamB_Color`.
    const Case cases[] = {
        {GameMode::TeamFight, TeamID::TeamB, catalogue.teamA_Color},  // the selected team
        {GameMode::TeamFight, TeamID::TeamA, catalogue.teamB_Color},
        {GameMode::TeamFight, TeamID::None, catalogue.teamB_Color},
        {GameMode::Sandbox, TeamID::TeamB, white},
        {GameMode::Sandbox, TeamID::TeamA, white},
    };
    for (const Case& c : cases) {
        *MultiplayerController::gameType = c.mode;
        EXPECT_EQ(controller_->GetTeamColor(c.team), c.expected)
            << GameModeName(c.mode) << " " << static_cast<int>(c.team);
    }
}

TEST_F(GameControllerQueriesTest, ScoresJetpacksAndRoomFlagsOutsideARoom) {
    controller_->teamScores = TeamsScores{7, 9};
    EXPECT_EQ(controller_->GetTeamScore(TeamID::TeamA), 7);
    EXPECT_EQ(controller_->GetTeamScore(TeamID::TeamB), 9);
    // -1 stands for "no score", which 0 could not, as 0 is a real score. A team outside A and B
    // gets it, and so does our own sum while we have no team.
    EXPECT_EQ(controller_->GetTeamScore(TeamID::Terrorist), -1);
    EXPECT_EQ(controller_->GetOurTeamScoreSum(), -1);
    EXPECT_FALSE(controller_->IsOurTeam(TeamID::TeamA));
    for (GameMode mode : {GameMode::FreeMode, GameMode::Training, GameMode::Sandbox}) {
        *MultiplayerController::gameType = mode;
        EXPECT_TRUE(controller_->IsJetpackEnabled()) << GameModeName(mode);
    }
    *MultiplayerController::gameType = GameMode::TeamFight;
    EXPECT_FALSE(controller_->IsJetpackEnabled());
    // Without a room the fallback comes back unchanged; asking for both values rules out a fixed
    // answer.
    EXPECT_TRUE(GameController::GetRoomBool("inv_spawn_allowed", true));
    EXPECT_FALSE(GameController::GetRoomBool("inv_spawn_allowed", false));
    EXPECT_EQ(GameController::gameConfigData(), GameConfigData::Current());
    // Without this check, two null pointers would satisfy the equality above.
    EXPECT_NE(GameController::gameConfigData(), nullptr);
}

}  // namespace
}  // namespace sk
