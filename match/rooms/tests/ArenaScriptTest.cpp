/*
 * Builds small arenas in a test world and checks which spawn point the arena hands out and which
 * sandbox rules it takes from room properties. ArenaFixture turns a Layout into containers with
 * named child points, and its Picks method collects the names of the places that repeated random
 * picks land in. The table tests make a new fixture for each row, so mode, configuration and rules
 * set by one row do not reach the next.
 */
#include "match/rooms/ArenaScript.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "match/rooms/GameConfigData.h"
#include "match/rooms/MultiplayerController.h"
#include "platform/engine/testing/WorldHarness.h"

namespace sk {
namespace {

// Which containers an arena fixture has, with how many points each.
struct Layout {
    // For the counts, -1 leaves the arena's pointer null and 0 creates a container without
    // children. The two are different inputs: the first gives an unset point array, the second an
    // empty one.
    int general = 0;
    int teamA = 0;
    int teamB = 0;
    int duelA = 0;
    int duelB = 0;
    int lobby = 0;
    int lobbyA = 0;
    int lobbyB = 0;
    bool hidden = false;
};

// One world holding one arena. The tests read the arena's point arrays straight after
// construction, without stepping a frame, so the containers have to be in place when the build
// scope ends.
class ArenaFixture {
public:
    explicit ArenaFixture(const Layout& layout) {
        h.Run(0, [&] {
            World& w = h[0];
            World::BuildScope build(w);
            GameObject& root = w.CreateGameObject("Arena");
            arena = &root.AddComponent<ArenaScript>();
            arena->RespawnPointsContainer = Container(root, "General", layout.general);
            arena->TeamAPointsContainer = Container(root, "TeamA", layout.teamA);
            arena->TeamBPointsContainer = Container(root, "TeamB", layout.teamB);
            arena->DuelTeamAPointsContainer = Container(root, "DuelA", layout.duelA);
            arena->DuelTeamBPointsContainer = Container(root, "DuelB", layout.duelB);
            arena->BattleRoyalePvPLobbyPointsContainer = Container(root, "Lobby", layout.lobby);
            arena->BattleRoyaleTeamALobbyPointsContainer = Container(root, "LobbyA", layout.lobbyA);
            arena->BattleRoyaleTeamBLobbyPointsContainer = Container(root, "LobbyB", layout.lobbyB);
            if (layout.hidden) {
                GameObject& hidden = w.CreateGameObject("Hidden");
                hidden.transform().SetParent(&root.transform());
                arena->HiddenPoint = &hidden.transform();
            }
        });
    }

    // The container names the calls land in, over many picks.
    std::set<std::string> Picks(const std::function<Transform&(ArenaScript&)>& pick) {
        // Points are reported by their parent, so General0 and General1 both count as "General".
        // The hidden point hangs directly under the arena and the arena itself has no parent, so
        // these two are reported by their own names, "Hidden" and "Arena".
        std::set<std::string> seen;
        h.Run(0, [&] {
            // The picks are random, so one call proves little; 40 calls make it very likely that a
            // stray container shows up in the set.
            for (int i = 0; i < 40; ++i) {
                Transform& t = pick(*arena);
                GameObject* parent = t.gameObject().parentObject();
                seen.insert(parent != nullptr && parent->name() != "Arena" ? parent->name()
                                                                           : t.gameObject().name());
            }
        });
        return seen;
    }

    // The harness owns the world that the raw arena pointer leads into, so the pointer is good
    // only as long as the fixture lives.
    testing::WorldHarness h{1};
    ArenaScript* arena = nullptr;

private:
    Transform* Container(GameObject& root, const std::string& name, int points) {
        if (points < 0)
            return nullptr;  // not set
        GameObject& c = h[0].CreateGameObject(name);
        c.transform().SetParent(&root.transform());
        // The index in the name records the creation order: three points under "General" become
        // General0, General1 and General2, which the order test compares with the array.
        for (int i = 0; i < points; ++i)
            h[0].CreateGameObject(name + std::to_string(i)).transform().SetParent(&c.transform());
        return &c.transform();
    }
};

using Names = std::set<std::string>;

TEST(ArenaScriptTest, PointArraysAreTheContainersChildrenInOrder) {
    ArenaFixture f(Layout{.general = 3, .teamA = -1, .teamB = 0});
    ASSERT_TRUE(f.arena->RespawnPoints);
    ASSERT_EQ(f.arena->RespawnPoints->size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ((*f.arena->RespawnPoints)[i]->gameObject().name(), "General" + std::to_string(i));
    // An unset container leaves the optional without a value, while the childless one below gives
    // a value that is an empty list.
    EXPECT_FALSE(f.arena->TeanARespawnPoints.has_value());  // container not set
    ASSERT_TRUE(f.arena->TeanBRespawnPoints.has_value());
    EXPECT_TRUE(f.arena->TeanBRespawnPoints->empty());
    EXPECT_EQ(ArenaScript::instance.Get(f.h[0]).Get(), f.arena);
}

// Each row names the single place where the picks must land. The rows walk down the chain: duel
// points, team points, general points, hidden point, and last the arena itself, so that a caller
// gets a usable Transform even from a bare arena.
TEST(ArenaScriptTest, SpawnPointFallbacks) {
    struct Case {
        const char* what;
        Layout layout;
        GameMode mode;
        // Whether GameConfigData exists when the pick is made. Without it a duel uses the ordinary
        // team points, although the duel containers are filled.
        bool configured;
        TeamID team;
        Names expected;
    };
    // Two points in every container plus the hidden point, so a wrong choice lands in a container
    // with another name and not on a fallback.
    const Layout full{2, 2, 2, 2, 2, 2, 2, 2, true};
    const std::vector<Case> cases{
        {"team A on its points", full, GameMode::TeamFight, true, TeamID::TeamA, {"TeamA"}},
        {"team B on its points", full, GameMode::TeamFight, true, TeamID::TeamB, {"TeamB"}},
        {"no team: general points", full, GameMode::TeamFight, true, TeamID::None, {"General"}},
        {"terrorists: general points",
         full,
         GameMode::Classic,
         true,
         TeamID::Terrorist,
         {"General"}},
        {"no team containers: general",
         Layout{.general = 2, .teamA = -1, .teamB = 0, .hidden = true},
         GameMode::TeamFight,
         true,
         TeamID::TeamB,
         {"General"}},
        {"no points at all: hidden point",
         Layout{.general = -1, .teamA = -1, .teamB = -1, .hidden = true},
         GameMode::TeamFight,
         true,
         TeamID::TeamA,
         {"Hidden"}},
        {"nothing at all: the arena itself",
         Layout{.general = 0, .teamA = 0, .teamB = -1},
         GameMode::TeamFight,
         true,
         TeamID::TeamB,
         {"Arena"}},
        {"duels: duel points", full, GameMode::Duels, true, TeamID::TeamA, {"DuelA"}},
        {"duels B: duel points", full, GameMode::Duels, true, TeamID::TeamB, {"DuelB"}},
        {"duels without duel points: team points",
         Layout{2, 2, 2, -1, 0, 0, 0, 0, true},
         GameMode::Duels,
         true,
         TeamID::TeamB,
         {"TeamB"}},
        {"duels before the match is configured: team points",
         full,
         GameMode::Duels,
         false,
         TeamID::TeamA,
         {"TeamA"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ArenaFixture f(c.layout);
        f.h.Run(0, [&] {
            *MultiplayerController::gameType = c.mode;
            // The mode alone does not mark the match as configured, so the two are set separately.
            if (c.configured)
                GameConfigData::Ensure();
        });
        EXPECT_EQ(
            f.Picks([&](ArenaScript& a) -> Transform& { return a.GetTeamSpawnPoint(c.team); }),
            c.expected);
    }
}

// A container that is unset or has no points must not end the search: lobby picks go on to the
// general points and then to the hidden point.
TEST(ArenaScriptTest, RandomPointsReachEveryPointAndLobbiesFallBack) {
    ArenaFixture f(Layout{.general = 3, .lobby = 2, .lobbyA = 1, .lobbyB = -1, .hidden = true});
    std::set<std::string> names;
    f.h.Run(0, [&] {
        // If the three points are equally likely, the chance that 60 picks miss one of them is
        // below one in a billion, so the exact comparison is stable.
        for (int i = 0; i < 60; ++i)
            names.insert(f.arena->GetRandomSpawnPoint().gameObject().name());
    });
    EXPECT_EQ(names, (Names{"General0", "General1", "General2"}));
    EXPECT_EQ(f.Picks([](ArenaScript& a) -> Transform& { return a.GetBattleRoyaleLobbyPoint(); }),
              Names{"Lobby"});
    EXPECT_EQ(f.Picks([](ArenaScript& a) -> Transform& {
        return a.GetBattleRoyaleTeamLobbyPoint(TeamID::TeamA);
    }),
              Names{"LobbyA"});
    EXPECT_EQ(f.Picks([](ArenaScript& a) -> Transform& {
        return a.GetBattleRoyaleTeamLobbyPoint(TeamID::TeamB);
    }),
              Names{"General"});
    EXPECT_EQ(f.Picks([](ArenaScript& a) -> Transform& {
        return a.GetBattleRoyaleTeamLobbyPoint(TeamID::None);
    }),
              Names{"General"});

    // The containers exist here but have no children, so the lobby pick passes both the lobby and
    // the general points and ends at the hidden point.
    ArenaFixture empty(Layout{.hidden = true});
    EXPECT_EQ(
        empty.Picks([](ArenaScript& a) -> Transform& { return a.GetBattleRoyaleLobbyPoint(); }),
        Names{"Hidden"});
}

// Covers missing keys, valid values and values of the wrong type or range. A bad limit keeps its
// default of 500 or 10, and bad list entries are dropped one by one without discarding the rest of
// the list.
TEST(ArenaScriptTest, SandboxRulesFromRoomProperties) {
    using C = InventoryCategoryType;
    struct Case {
        const char* what;
        ValueTable properties;
        bool spawnAllowed;
        int maxInv;
        int maxVeh;
        std::vector<C> allowed;  // of all categories
    };
    // The expected lists must keep this order, because the result is gathered by walking it. The
    // category numbers used in the rows match the positions here: 0 is Props, 2 is Pets and 6 is
    // Plants.
    const std::vector<C> all{C::Props,  C::Vehicles, C::Pets,  C::OtherVehicles,
                             C::Horses, C::Food,     C::Plants};
    // The second row mixes integer widths on purpose, so a limit sent as 64 bits or a category
    // sent as one byte must still be read. In the fourth row 9 and "x" fall out of the list and 6
    // stays, which leaves Plants alone.
    const std::vector<Case> cases{
        {"no keys: defaults", {}, true, 500, 10, all},
        {"limits and a list",
         {{"maxInv", Value(20)},
          {"maxVeh", Value(std::int64_t{2})},
          {"inv_spawn_allowed", Value(false)},
          {"cats", Value(ValueArray{Value(0), Value(std::uint8_t{2})})}},
         false,
         20,
         2,
         {C::Props, C::Pets}},
        {"all locked refuses every category whatever the list",
         {{"lock_all_inv_categories", Value(true)}, {"cats", Value(ValueArray{Value(0)})}},
         true,
         500,
         10,
         {}},
        {"unknown categories and bad limits are skipped",
         {{"cats", Value(ValueArray{Value(9), Value("x"), Value(6)})},
          {"maxInv", Value("lots")},
          {"maxVeh", Value(-3)}},
         true,
         500,
         10,
         {C::Plants}},
        {"a list that is not a list keeps every category",
         {{"cats", Value("0,1")}},
         true,
         500,
         10,
         all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ArenaFixture f(Layout{});
        f.h.Run(0, [&] { f.arena->ApplySandboxRules(c.properties); });
        EXPECT_EQ(f.arena->inventorySpawnAllowed, c.spawnAllowed);
        EXPECT_EQ(f.arena->maxInvObjectsCount, c.maxInv);
        EXPECT_EQ(f.arena->maxVehiclesCount, c.maxVeh);
        std::vector<C> allowed;
        // The arena is asked about one category at a time, so the check goes through the same
        // question that callers use and not through the stored list.
        for (C cat : all) {
            if (f.arena->IsInventoryCategoryAllowed(cat))
                allowed.push_back(cat);
        }
        EXPECT_EQ(allowed, c.allowed);
    }
}

}  // namespace
}  // namespace sk
