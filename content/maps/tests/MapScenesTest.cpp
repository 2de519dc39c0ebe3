/*
 * Loads generated map scenes in a one-world harness and checks that they hold what a match needs.
 * One test walks through every map id and checks spawn points, floor, hidden point, visible boxes,
 * camera and sun; another loads two maps in turn to see the first arena go; the last checks the
 * process-wide registration. The first two give their builders to the harness's own world, so they
 * do not depend on that registration.
 */
#include "content/maps/MapSceneBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/rooms/ArenaScript.h"
#include "platform/engine/SceneSystem.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/media/Camera.h"
#include "platform/media/Material.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/RenderSettings.h"
#include "platform/physics/Physics.h"

namespace sk {
namespace {

using Points = ArenaScript::Points ArenaScript::*;

// The point arrays each mode's spawn code reads.
struct ModeNeed {
    // Printed with a failure, so the log says which kind of point is missing.
    const char* what;
    // A pointer to member, so one loop can read a different array of the same arena on each pass.
    Points points;
};

const std::vector<ModeNeed>& Needs() {
    static const std::vector<ModeNeed> needs{
        {"general (every mode)", &ArenaScript::RespawnPoints},
        {"team A (team modes)", &ArenaScript::TeanARespawnPoints},
        {"team B (team modes)", &ArenaScript::TeanBRespawnPoints},
        {"duel A (Duels)", &ArenaScript::DuelTeamARespawnPoints},
        {"duel B (Duels)", &ArenaScript::DuelTeamBRespawnPoints},
        {"battle-royale lobby", &ArenaScript::BattleRoyalePvPLobbyPoints},
        {"battle-royale team A lobby", &ArenaScript::BattleRoyaleTeamALobbyPoints},
        {"battle-royale team B lobby", &ArenaScript::BattleRoyaleTeamBLobbyPoints},
        {"zombie points", &ArenaScript::ZombieSpawnPoints},
    };
    return needs;
}

TEST(MapScenesTest, EveryMapLoadsWithGroundAndEveryPointKind) {
    testing::WorldHarness h(1);
    World& world = h[0];
    // Must come before the first load, since the loads below find their scenes by map name.
    MapSceneBuilder::AddTo(world.scenes());
    // The cast relies on the map ids running from 0 to kMapIDCount - 1 without gaps.
    for (int i = 0; i < kMapIDCount; ++i) {
        const MapID map = static_cast<MapID>(i);
        const std::string name(MapIDName(map));
        SCOPED_TRACE(name);
        // A failed ASSERT leaves only this lambda, so the loop goes on to the next map; the trace
        // above names the map that failed.
        h.Run(0, [&] {
            ASSERT_TRUE(world.scenes().LoadSceneNow(name));
            EXPECT_EQ(world.scenes().activeSceneName(), name);
            ArenaScript* arena = (*ArenaScript::instance).Get();
            ASSERT_NE(arena, nullptr);
            for (const ModeNeed& need : Needs()) {
                const auto& points = arena->*need.points;
                ASSERT_TRUE(points.has_value()) << need.what;
                EXPECT_FALSE(points->empty()) << need.what;
                // Every point stands over the arena's floor (or its lobby platform).
                for (const auto& p : *points) {
                    // Checked before the ray, which reads the point's position.
                    ASSERT_TRUE(p);
                    // The ray starts 0.5 above the point and is 5 long, so the floor may lie at
                    // most 4.5 below it. Starting higher keeps a point lying exactly on the floor
                    // from missing it.
                    EXPECT_TRUE(
                        Physics::Raycast(p->position() + Vector3{0, 0.5f, 0}, {0, -1, 0}, 5.0f))
                        << need.what << " at " << p->position().y;
                }
            }
            ASSERT_NE(arena->HiddenPoint.Get(), nullptr);
            // The hidden point is out of the play space: nothing below it.
            EXPECT_FALSE(Physics::Raycast(arena->HiddenPoint->position() + Vector3{0, 0.5f, 0},
                                          {0, -1, 0}, 5.0f));
            // For these two only the container object is checked, not the points in it.
            EXPECT_NE(world.Find("BonusPoints"), nullptr);
            EXPECT_NE(world.Find("SandboxPoints"), nullptr);
            EXPECT_TRUE(arena->isNavMeshArena);
            // A window shows it: every static box has a visible shape, the
            // scene a main camera and a sun.
            for (const char* box : {"Level/Ground", "Level/WallNorth", "Level/Cover_0"}) {
                GameObject* object = world.Find(box);
                ASSERT_NE(object, nullptr) << box;
                auto renderers = object->GetComponentsInChildren<MeshRenderer>();
                // Exactly one renderer is wanted: none would leave a collider nobody sees, and two
                // would draw the box twice.
                ASSERT_EQ(renderers.size(), 1u) << box;
                ASSERT_NE(renderers[0]->sharedMaterial(), nullptr) << box;
            }
            ASSERT_NE(Camera::main(), nullptr);
            ASSERT_NE(RenderSettings::sun(), nullptr);
        });
    }
}

TEST(MapScenesTest, LoadingAnotherMapReplacesTheArena) {
    testing::WorldHarness h(1);
    World& world = h[0];
    MapSceneBuilder::AddTo(world.scenes());
    h.Run(0, [&] {
        ASSERT_TRUE(world.scenes().LoadSceneNow("Dust2"));
        // A handle, not a raw pointer: it turns false once its object is destroyed, which is what
        // the check after the second load reads.
        Handle<ArenaScript> first = (*ArenaScript::instance).Get();
        ASSERT_TRUE(world.scenes().LoadSceneNow("RoadJump"));
        EXPECT_FALSE(first);
        ASSERT_NE((*ArenaScript::instance).Get(), nullptr);
        // Counting the components catches an old arena left in the world beside the new one, which
        // the instance check alone would miss.
        EXPECT_EQ(world.FindComponents<ArenaScript>().size(), 1u);
    });
}

// Only the presence of a builder under each name is checked; no scene is loaded here.
TEST(MapScenesTest, RegisteredBuildersCoverEveryMapName) {
    MapSceneBuilder::RegisterAll();
    MapSceneBuilder::RegisterAll();  // twice is harmless
    for (int i = 0; i < kMapIDCount; ++i)
        EXPECT_TRUE(SceneSystem::HasRegisteredBuilder(MapIDName(static_cast<MapID>(i)))) << i;
}

}  // namespace
}  // namespace sk
