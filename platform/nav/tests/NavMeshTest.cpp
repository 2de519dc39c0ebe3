/*
 * Exercises the whole navigation chain on small scenes of boxes and ramps: collecting colliders,
 * building the mesh, querying it and walking an agent over it. Tests place their objects first and
 * build afterwards, because the mesh is a snapshot of the colliders at that moment. Expected
 * values follow from the box sizes and the default build settings, with tolerances for the voxel
 * grid.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"

namespace sk {
namespace {

// A 20 x 20 m floor (top at y 0) with a wall across the middle that leaves a
// gap near x = +8.
class NavTest : public ::testing::Test {
protected:
    NavTest() : scope_(harness_.world()) {}

    GameObject& Box(const char* name, Vector3 p, Vector3 s) {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition(p);
        go.AddComponent<BoxCollider>().SetSize(s);
        return go;
    }
    // The wall spans x from -10 to 6 and z from -0.5 to 0.5. With the agent radius of 0.5 taken
    // off both sides, the gap can be walked from about x = 6.5 to 9.5.
    void Arena() {
        Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
        Box("Wall", {-2, 1, 0}, {16, 2, 1});
    }

    // Declared before scope_, which is constructed from its world and must be destroyed first.
    testing::WorldHarness harness_;
    World::Scope scope_;
};

TEST_F(NavTest, PathGoesAroundTheWall) {
    Arena();
    ASSERT_TRUE(NavMeshBuilder::BuildNavMesh());
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // A straight line would have two corners, so going round the wall needs at least one more.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.front().z, -5.0f, 0.2f);
    EXPECT_NEAR(path.corners.back().z, 5.0f, 0.2f);
    // It passes through the gap beyond the wall's end at x = 6.
    float maxX = -100;
    for (const Vector3& c : path.corners)
        maxX = std::max(maxX, c.x);
    EXPECT_GT(maxX, 6.0f);
    // Turning near (6.5, -1) and (6.5, 1) gives two legs of about 7.6 and one of 2, roughly 17.3
    // in all.
    EXPECT_GT(path.length(), 16.0f);
    // Far longer than the straight 10 m, shorter than a wide detour.
    EXPECT_LT(path.length(), 24.0f);
}

// The floor ends at x = 5 and the island starts at x = 25, so no step can bridge them, yet both
// ends lie on the mesh.
TEST_F(NavTest, UnreachableTargetGivesPartialOrNoPath) {
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    Box("Island", {30, -0.5f, 0}, {10, 1, 10});
    ASSERT_TRUE(NavMeshBuilder::BuildNavMesh());
    NavMeshPath path;
    EXPECT_TRUE(NavMesh::CalculatePath({0, 0, 0}, {30, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    EXPECT_LT(path.corners.back().x, 5.0f);
    // Off the mesh altogether.
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {100, 0, 0}, NavMesh::AllAreas, path));
    // The path object still held the partial result, so this also checks that a failed query wipes
    // old corners.
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners.empty());
}

// The expected point is read only when found is true.
struct SampleCase {
    Vector3 point;
    float maxDistance;
    bool found;
    Vector3 expected;
};

class SampleTest : public NavTest, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(SampleTest, NearestPointWithinRadius) {
    Arena();
    ASSERT_TRUE(NavMeshBuilder::BuildNavMesh());
    const SampleCase& c = GetParam();
    NavMeshHit hit;
    EXPECT_EQ(NavMesh::SamplePosition(c.point, hit, c.maxDistance), c.found);
    EXPECT_EQ(hit.hit, c.found);
    if (!c.found)
        return;
    // The mesh is cut from cells about 0.17 wide and 0.1 high, so its points can sit slightly off
    // the exact geometry.
    EXPECT_NEAR(hit.position.x, c.expected.x, 0.25f);
    EXPECT_NEAR(hit.position.y, c.expected.y, 0.15f);
    EXPECT_NEAR(hit.position.z, c.expected.z, 0.25f);
    EXPECT_NEAR(hit.distance, (hit.position - c.point).magnitude(), 1e-3f);
}

// The floor ends at x = 10 and the mesh at 9.5, so a point at x = 12 is 2.5 away: found within 3,
// missed within 1. The wall's face at z = 0.5 plus the radius gives the expected z of 1.
INSTANTIATE_TEST_SUITE_P(
    Points, SampleTest,
    ::testing::Values(SampleCase{{3, 1, 4}, 2.0f, true, {3, 0, 4}},
                      SampleCase{{3, 5, 4}, 2.0f, false, {}},
                      // Beside the floor: the mesh edge is kept one agent radius in.
                      SampleCase{{12, 0, 2}, 3.0f, true, {9.5f, 0, 2}},
                      SampleCase{{12, 0, 2}, 1.0f, false, {}},
                      // Inside the wall: the nearest free floor next to it.
                      SampleCase{{0, 0, 0.2f}, 2.0f, true, {0, 0, 1.0f}}));

// The three extra boxes each fail a different condition: a rigid body, a trigger and an inactive
// object.
TEST_F(NavTest, BuilderTakesOnlyStaticSolidColliders) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& crate = Box("Crate", {0, 0.5f, 0}, {4, 1, 4});
    crate.AddComponent<Rigidbody>();
    GameObject& zone = Box("Zone", {5, 0.5f, 5}, {4, 1, 4});
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    GameObject& hidden = Box("Hidden", {-5, 0.5f, -5}, {4, 1, 4});
    hidden.SetActive(false);
    std::vector<Vector3> verts;
    std::vector<int> tris;
    NavMeshBuilder::CollectSceneTriangles(harness_.world(), ~0, verts, tris);
    EXPECT_EQ(tris.size(), 36u);  // the floor's 12 triangles only
    ASSERT_TRUE(NavMeshBuilder::BuildNavMesh());
    NavMeshHit hit;
    // The crate covers the origin, so a hit at floor height shows that it was left out.
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f));
    EXPECT_NEAR(hit.position.y, 0.0f, 0.15f);
}

TEST_F(NavTest, MeshCollidersAndSlopesFollowTheLimit) {
    // A ramp mesh rising 35 degrees and one rising 60 degrees.
    auto ramp = [](const char* name, float x, float degrees) {
        GameObject& go = GameObject::Create(name);
        const float rise = std::tan(degrees * Mathf::Deg2Rad) * 6.0f;
        // The first triangle's normal is (0, 24, -4 * rise). Its positive y makes the ramp face
        // up, so only the slope decides.
        go.AddComponent<MeshCollider>().SetMesh(
            {{x - 2, 0, 0}, {x - 2, rise, 6}, {x + 2, rise, 6}, {x + 2, 0, 0}}, {0, 1, 2, 0, 2, 3});
    };
    ramp("Gentle", 0, 35);
    ramp("Steep", 10, 60);
    ASSERT_TRUE(NavMeshBuilder::BuildNavMesh());
    NavMeshHit hit;
    // The point halfway up the ramp, at z = 3. The default limit of 45 degrees lies between the
    // two slopes.
    EXPECT_TRUE(NavMesh::SamplePosition({0, std::tan(35 * Mathf::Deg2Rad) * 3, 3}, hit, 0.5f));
    EXPECT_FALSE(NavMesh::SamplePosition({10, std::tan(60 * Mathf::Deg2Rad) * 3, 3}, hit, 0.5f));
}

TEST_F(NavTest, BuildRejectsEmptyOrBrokenInput) {
    // The world holds no colliders yet, so the triangle list is empty.
    EXPECT_FALSE(NavMeshBuilder::BuildNavMesh());
    EXPECT_TRUE(harness_.world().log().Contains("no triangles", LogLevel::Warning));
    auto& nav = harness_.world().Service<NavMeshWorld>();
    // Three indices over two vertices: index 2 has nothing to refer to.
    EXPECT_FALSE(nav.Build({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2}, {}));
    EXPECT_TRUE(harness_.world().log().Contains("out of range", LogLevel::Warning));
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 10));
}

TEST_F(NavTest, AgentWalksAroundTheWallToItsDestination) {
    Arena();
    ASSERT_TRUE(NavMeshBuilder::BuildNavMesh());
    GameObject& bot = GameObject::Create("Bot");
    bot.transform().SetPosition({0, 0, -5});
    auto& agent = bot.AddComponent<NavMeshAgent>();
    agent.SetSpeed(4);
    agent.SetStoppingDistance(0.5f);
    EXPECT_TRUE(agent.isOnNavMesh());
    ASSERT_TRUE(agent.SetDestination({0, 0, 5}));
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
    const float planned = agent.remainingDistance();
    EXPECT_GT(planned, 16.0f);

    harness_.SetFrameTime(0.02f);
    harness_.StepFrames(25);
    // At the default acceleration of 8, speed 4 takes 0.5 s, which is 25 frames of 0.02 s. The
    // agent has then covered about 1.04, just enough for the check below.
    EXPECT_NEAR(agent.velocity().magnitude(), 4.0f, 0.05f);  // up to speed after 0.5 s
    EXPECT_LT(agent.remainingDistance(), planned - 1.0f);
    agent.Stop();
    const Vector3 held = bot.transform().position();
    harness_.StepFrames(10);
    // Exact equality holds because a stopped agent returns from Update before touching its
    // transform.
    EXPECT_EQ(bot.transform().position(), held);
    EXPECT_EQ(agent.velocity(), Vector3::zero);
    agent.Resume();
    ASSERT_TRUE(harness_.StepUntil([&] { return agent.remainingDistance() <= 0.5f + 1e-3f; }, 600));
    // The wait above accepts 1e-3 over the stopping distance while Update halts at 1e-4, so a few
    // more frames let the velocity drop to zero.
    harness_.StepFrames(5);
    EXPECT_NEAR((bot.transform().position() - Vector3(0, 0, 5)).magnitude(), 0.5f, 0.1f);
    EXPECT_EQ(agent.velocity(), Vector3::zero);
    // It faced where it went: roughly back along -x or +z at the end.
    EXPECT_GT(Vector3::Dot(bot.transform().forward(), Vector3(-1, 0, 1).normalized()), 0.0f);
}

TEST_F(NavTest, AgentWarpAndOffMeshDestinations) {
    Arena();
    ASSERT_TRUE(NavMeshBuilder::BuildNavMesh());
    GameObject& bot = GameObject::Create("Bot");
    bot.transform().SetPosition({3, 1.5f, 3});
    auto& agent = bot.AddComponent<NavMeshAgent>();
    // At 1.5 above the floor the agent is beyond the reach of 1 used here, but within the 2 that
    // Warp searches, so the same point succeeds below.
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_TRUE(agent.Warp({3, 1.5f, 3}));
    EXPECT_NEAR(bot.transform().position().y, 0.0f, 0.15f);
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.Warp({50, 0, 50}));
    EXPECT_FALSE(agent.SetDestination({60, 0, 0}));
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathInvalid);
    harness_.StepFrames(5);
    // The failed Warp left the agent in place and the failed SetDestination left no path, so
    // stepping frames moves nothing.
    EXPECT_NEAR(bot.transform().position().x, 3.0f, 1e-4f);
}

}  // namespace
}  // namespace sk
