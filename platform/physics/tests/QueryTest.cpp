/*
 * Checks spatial queries: casts, overlaps, layer masks, trigger policy and how soon scene edits
 * become visible to them. CastTest lines up four cubes along z, and a table of cases runs one kind
 * of cast against them, comparing the first hit's name and distance. The remaining tests make
 * their own calls against that row or build a scene of their own. No test here steps the
 * simulation, so a query has to pick up new, moved or removed colliders by itself.
 */
#include <cmath>
#include <string>

#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/tests/PhysicsFixture.h"

namespace sk::physics_test {
namespace {

enum class Cast { Ray, Sphere, Box, Line };

struct CastCase {
    const char* label;
    Cast cast;
    int mask;
    QueryTriggerInteraction triggers;
    // Matters only for cases with UseGlobal. Cases with Ignore or Collide set it the opposite way
    // to show that the argument wins.
    bool globalHitsTriggers;
    // For a line cast this is the z of the end point, so it must be finite there.
    float maxDistance;
    const char* expected;  // "" for no hit
    // How far the shape travels, not how far away the surface is: a 0.25 m sphere meets the wall's
    // face at z 4.5 after 4.25 m. Not read when no hit is expected.
    float distance;
};

// Along +z from the origin: a trigger at z 3, a solid box at 5, a box on layer
// 8 at 8 and one on the ignore-raycast layer at 11 (all 1 m cubes).
class CastTest : public PhysicsFixture, public ::testing::WithParamInterface<CastCase> {
protected:
    void SetUp() override {
        // With 1 m cubes the near faces are at z 2.5, 4.5, 7.5 and 10.5, from which the expected
        // distances follow.
        Box("Trigger", {0, 0, 3}, {1, 1, 1}, 0, true);
        Box("Wall", {0, 0, 5});
        Box("Layer8", {0, 0, 8}, {1, 1, 1}, 8);
        Box("NoRay", {0, 0, 11}, {1, 1, 1}, 2);
    }
};

TEST_P(CastTest, FirstHitFollowsMaskAndTriggerPolicy) {
    const CastCase& c = GetParam();
    // Must be set before the cast, as UseGlobal cases depend on it.
    Physics::SetQueriesHitTriggers(c.globalHitsTriggers);
    RaycastHit hit;
    bool found = false;
    const Vector3 dir{0, 0, 1};
    switch (c.cast) {
        case Cast::Ray:
            found = Physics::Raycast({0, 0, 0}, dir, hit, c.maxDistance, c.mask, c.triggers);
            break;
        case Cast::Sphere:
            found =
                Physics::SphereCast({0, 0, 0}, 0.25f, dir, hit, c.maxDistance, c.mask, c.triggers);
            break;
        case Cast::Box:
            found = Physics::BoxCast({0, 0, 0}, {0.25f, 0.25f, 0.25f}, dir, hit,
                                     Quaternion::identity, c.maxDistance, c.mask, c.triggers);
            break;
        case Cast::Line:
            found = Physics::Linecast({0, 0, 0}, {0, 0, c.maxDistance}, hit, c.mask, c.triggers);
            break;
    }
    if (std::string(c.expected).empty()) {
        // GoogleTest evaluates the streamed message only on failure, that is, when something was
        // hit, so a passing case does not dereference the empty collider.
        EXPECT_FALSE(found) << c.label << " hit " << hit.collider->gameObject().name();
        return;
    }
    ASSERT_TRUE(found) << c.label;
    EXPECT_EQ(hit.collider->gameObject().name(), c.expected) << c.label;
    EXPECT_NEAR(hit.distance, c.distance, 0.03f) << c.label;
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f) << c.label;
    // None of the cubes has a Rigidbody, so the hit reports the collider's own transform and an
    // empty body handle.
    EXPECT_EQ(hit.transform.Get(), &hit.collider->transform()) << c.label;
    EXPECT_FALSE(hit.rigidbody) << c.label;
}

constexpr float kInf = Mathf::Infinity;
constexpr int kDefault = Physics::DefaultRaycastLayers;
using Q = QueryTriggerInteraction;

// The short casts stop just before contact: the box would touch the wall at 4.25 m but is limited
// to 4, and the line ends at 4.4, before the face at 4.5. The mask without bits 0 and 8 leaves
// NoRay as the sole candidate, which shows that the default mask excludes its layer.
INSTANTIATE_TEST_SUITE_P(
    Casts, CastTest,
    ::testing::Values(
        CastCase{"ray global hits trigger", Cast::Ray, kDefault, Q::UseGlobal, true, kInf,
                 "Trigger", 2.5f},
        CastCase{"ray global off", Cast::Ray, kDefault, Q::UseGlobal, false, kInf, "Wall", 4.5f},
        CastCase{"ray ignore triggers", Cast::Ray, kDefault, Q::Ignore, true, kInf, "Wall", 4.5f},
        CastCase{"ray collide beats global", Cast::Ray, kDefault, Q::Collide, false, kInf,
                 "Trigger", 2.5f},
        CastCase{"ray layer 8 only", Cast::Ray, 1 << 8, Q::UseGlobal, true, kInf, "Layer8", 7.5f},
        CastCase{"ray ignore-raycast layer asked for", Cast::Ray, 1 << 2, Q::UseGlobal, true, kInf,
                 "NoRay", 10.5f},
        CastCase{"ray default skips ignore-raycast", Cast::Ray, kDefault & ~1 & ~(1 << 8),
                 Q::UseGlobal, true, kInf, "", 0},
        CastCase{"ray too short", Cast::Ray, kDefault, Q::Ignore, true, 4.0f, "", 0},
        CastCase{"sphere ignore triggers", Cast::Sphere, kDefault, Q::Ignore, true, kInf, "Wall",
                 4.25f},
        CastCase{"sphere hits trigger", Cast::Sphere, kDefault, Q::Collide, true, kInf, "Trigger",
                 2.25f},
        CastCase{"sphere layer 8", Cast::Sphere, 1 << 8, Q::UseGlobal, true, kInf, "Layer8", 7.25f},
        CastCase{"box ignore triggers", Cast::Box, kDefault, Q::Ignore, true, kInf, "Wall", 4.25f},
        CastCase{"box hits trigger", Cast::Box, kDefault, Q::UseGlobal, true, kInf, "Trigger",
                 2.25f},
        CastCase{"box short", Cast::Box, kDefault, Q::Ignore, true, 4.0f, "", 0},
        CastCase{"line to the wall", Cast::Line, kDefault, Q::Ignore, true, 20.0f, "Wall", 4.5f},
        CastCase{"line stops short", Cast::Line, kDefault, Q::Ignore, true, 4.4f, "", 0},
        CastCase{"line layer 8", Cast::Line, 1 << 8, Q::Ignore, true, 20.0f, "Layer8", 7.5f}),
    [](const auto& info) { return CaseName(info.param.label); });

TEST_F(CastTest, RaycastAllIsNearestFirstOnePerCollider) {
    // AllLayers is needed to include NoRay, and Collide to include the trigger whatever the global
    // setting is.
    auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, kInf, Physics::AllLayers, Q::Collide);
    ASSERT_EQ(hits.size(), 4u);
    const char* names[] = {"Trigger", "Wall", "Layer8", "NoRay"};
    for (std::size_t i = 0; i < hits.size(); ++i) {
        EXPECT_EQ(hits[i].collider->gameObject().name(), names[i]);
    }
    // A zero direction gives an empty result.
    EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {0, 0, 0}).empty());
}

TEST_F(CastTest, CastsIgnoreTheColliderTheyStartIn) {
    RaycastHit hit;
    // Ray from inside the wall.
    ASSERT_TRUE(Physics::Raycast({0, 0, 5}, {0, 0, 1}, hit, kInf, Physics::AllLayers, Q::Ignore));
    EXPECT_EQ(hit.collider->gameObject().name(), "Layer8");
    // Sphere overlapping the wall at its start.
    ASSERT_TRUE(Physics::SphereCast({0, 0, 4.4f}, 0.25f, {0, 0, 1}, hit, kInf, Physics::AllLayers,
                                    Q::Ignore));
    EXPECT_EQ(hit.collider->gameObject().name(), "Layer8");
    // A box cast starting inside the box it just found moves on to the next one.
    ASSERT_TRUE(Physics::BoxCast({0, 0, 5}, {0.45f, 0.45f, 0.45f}, {0, 0, 1}, hit,
                                 Quaternion::identity, 10.0f, Physics::AllLayers, Q::Ignore));
    EXPECT_EQ(hit.collider->gameObject().name(), "Layer8");
    // The box's front starts at 5.45 and Layer8's near face is at 7.5, which leaves 2.05 m of
    // travel.
    EXPECT_NEAR(hit.distance, 2.05f, 0.05f);
}

TEST_F(CastTest, OverlapSphereFollowsMaskAndTriggers) {
    auto names = [](const std::vector<Handle<Collider>>& cs) {
        std::string s;
        for (const auto& c : cs)
            s += c->gameObject().name() + ",";
        return s;
    };
    // A radius of 1.6 around z 4 spans 2.4 to 5.6 and reaches both cubes, while the 0.4 used below
    // stays within the gap from 3.5 to 4.5. The names are joined in result order, so the order is
    // checked too.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 4}, 1.6f)), "Trigger,Wall,");
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 4}, 1.6f, Physics::AllLayers, Q::Ignore)),
              "Wall,");
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 4}, 0.4f)), "");
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 8}, 0.1f)), "Layer8,");
    // The mask 1 selects layer 0 alone, so the cube on layer 8 is left out although the sphere
    // lies inside it.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 8}, 0.1f, 1)), "");
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 5.6f}, 0.2f));
    // The second argument holds half extents: 1.2 spans z 2.8 to 5.2 and cuts both cubes, while
    // 0.4 below stays in the gap.
    EXPECT_EQ(names(Physics::OverlapBox({0, 0, 4}, {0.2f, 0.2f, 1.2f})), "Trigger,Wall,");
    EXPECT_EQ(names(Physics::OverlapBox({0, 0, 4}, {0.2f, 0.2f, 0.4f})), "");
}

TEST_F(PhysicsFixture, EditsAndRemovalsReachQueriesAtOnce) {
    GameObject& wall = Box("Wall", {0, 0, 5});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    wall.transform().SetPosition({0, 0, 3});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    // The near face moves to 3 - 1.5 = 1.5. The half scale set next shrinks the depth to 1.5 m and
    // puts the face at 2.25.
    wall.GetComponent<BoxCollider>()->SetSize({1, 1, 3});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    wall.transform().SetLocalScale({1, 1, 0.5f});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 2.25f, 1e-3f);
    wall.transform().SetLocalScale({1, 1, 1});
    wall.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    wall.GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    wall.SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    wall.SetActive(true);
    // Fills hit again while the wall exists, so that the last check can show its collider handle
    // going empty on destruction.
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    Object::DestroyImmediate(&wall);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    EXPECT_FALSE(hit.collider);
}

TEST_F(PhysicsFixture, MeshColliderIsHitFromItsFrontOnly) {
    GameObject& floor = GameObject::Create("Floor");
    auto& mesh = floor.AddComponent<MeshCollider>();
    // A 10 m square at y 0 facing up (clockwise seen from above).
    mesh.SetMesh({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}}, {0, 1, 2, 0, 2, 3});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 3, 1}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({1, -3, 1}, {0, 1, 0}));
    // Shapes meet it from either side.
    EXPECT_TRUE(Physics::SphereCast({1, -3, 1}, 0.5f, {0, 1, 0}, hit));
}

TEST_F(PhysicsFixture, BrokenMeshIsLoggedAndLeftOut) {
    GameObject& go = GameObject::Create("Bad");
    auto& mesh = go.AddComponent<MeshCollider>();
    // Three vertices allow indices 0 to 2, so 7 is invalid.
    mesh.SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7});
    // The mesh is processed during the sync, so it is forced here to have the error logged before
    // the check.
    physics().SyncTransforms();
    EXPECT_TRUE(world().log().Contains("triangle index out of range", LogLevel::Error));
    EXPECT_FALSE(Physics::Raycast({0.2f, 1, 0.2f}, {0, -1, 0}));
    // A valid mesh brings the collider back without further calls. The vertices are also reordered
    // so that the triangle faces up, as the ray comes from above and would miss a back face.
    mesh.SetMesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1, 2});
    EXPECT_TRUE(Physics::Raycast({0.2f, 1, 0.2f}, {0, -1, 0}));
}

TEST_F(PhysicsFixture, LayerNamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Vehicles"), -1);
    physics().SetLayerName(9, "Vehicles");
    EXPECT_EQ(LayerMask::NameToLayer("Vehicles"), 9);
    EXPECT_EQ(LayerMask::LayerToName(9), "Vehicles");
    // The unknown name adds no bit to the mask: layer 0 and layer 9 give 1 + 512 = 513.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Vehicles", "Nope"}), 1 | (1 << 9));
    physics().SetLayerName(40, "Bad");
    EXPECT_TRUE(world().log().Contains("out of range", LogLevel::Warning));
}

}  // namespace
}  // namespace sk::physics_test
