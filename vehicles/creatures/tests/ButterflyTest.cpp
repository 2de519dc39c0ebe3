// The butterfly swarm: fliers inside its box, the models mixed, new targets
// on arrival, and nothing at all without fliers or models.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/engine/GameObject.h"
#include "platform/engine/testing/WorldHarness.h"
#include "vehicles/creatures/Butterfly.h"

namespace sk {
namespace {

// Builds swarms around one centre inside a world of its own. harness has to be declared before
// scope, because members are initialised in that order and scope is built from harness.world().
class ButterflyTest : public ::testing::Test {
protected:
    ButterflyTest() : scope(harness.world()) {}
    // Start has not run yet when this returns; the first StepFrames brings it. The models are
    // switched off, so Start has to switch its copies on.
    Butterfly& Swarm(int count, int models, Vector3 zone = {4, 2, 4}) {
        GameObject& root = GameObject::Create("Swarm");
        root.transform().SetPosition(centre);
        Butterfly& swarm = root.AddComponent<Butterfly>();
        swarm.zoneSize = zone;
        swarm.butterflyCount = count;
        for (int i = 0; i < models; ++i) {
            GameObject& model = GameObject::Create("Model" + std::to_string(i));
            model.SetActive(false);
            swarm.butterflyObjects.emplace_back(&model);
        }
        return swarm;
    }
    // Takes half the box size, and allows 1e-4 for float rounding.
    bool Inside(Vector3 p, Vector3 half) {
        const Vector3 d = p - centre;
        return std::fabs(d.x) <= half.x + 1e-4f && std::fabs(d.y) <= half.y + 1e-4f &&
               std::fabs(d.z) <= half.z + 1e-4f;
    }
    sk::testing::WorldHarness harness;
    World::Scope scope;
    Vector3 centre{10, 3, -2};
};

// With 60 even draws from two models, the chance that one is never picked is 2 in 2^60. Velocities
// are still zero in the first frame, so the positions checked there are the spawn points.
TEST_F(ButterflyTest, FliersAndTheirTargetsStayInTheBoxAndBothModelsFly) {
    Butterfly& swarm = Swarm(60, 2);
    harness.StepFrames(1);
    ASSERT_EQ(swarm.fliers.size(), 60u);
    std::set<std::string> names;
    for (std::size_t i = 0; i < swarm.fliers.size(); ++i) {
        const Transform* flier = swarm.fliers[i].Get();
        ASSERT_NE(flier, nullptr);
        names.insert(flier->gameObject().name());
        EXPECT_TRUE(Inside(flier->position(), {2, 1, 2})) << i;
        EXPECT_TRUE(Inside(swarm.targets[i], {2, 1, 2})) << i;
    }
    EXPECT_EQ(names, (std::set<std::string>{"Model0(Clone)", "Model1(Clone)"}));
    // They fly at the swarm's speed toward their targets.
    harness.StepFrames(3);
    const Vector3 v = swarm.velocities[0];
    // Velocities hold the displacement of one frame, so the speed is multiplied by the frame time.
    EXPECT_NEAR(v.magnitude(), swarm.maxSpeed * harness.frameTime(), 1e-4f);
    for (int frame = 0; frame < 200; ++frame) {
        harness.StepFrames(1);
        for (std::size_t i = 0; i < swarm.targets.size(); ++i)
            ASSERT_TRUE(Inside(swarm.targets[i], {2, 1, 2})) << i;
    }
}

TEST_F(ButterflyTest, AFlierWithinArrivalOfItsTargetPicksANewOneOnItsFirstFrame) {
    Butterfly& swarm = Swarm(1, 1, {40, 40, 40});
    harness.StepFrames(1);
    Transform& flier = *swarm.fliers[0];
    // 0.1 lies within the arrivalRadius of 0.2, and the zero velocity below keeps the flier from
    // moving away first. The 40 m box makes drawing the same point again practically impossible.
    const Vector3 near = flier.position() + Vector3(0.1f, 0, 0);
    swarm.targets[0] = near;
    swarm.velocities[0] = Vector3();
    harness.StepFrames(1);
    EXPECT_NE(swarm.targets[0], near);
}

TEST_F(ButterflyTest, NoFliersOrNoModelsCreateAndRunNothing) {
    const int before = static_cast<int>(Object::FindObjectsOfType<Transform>(true).size());
    Butterfly& none = Swarm(0, 2);
    Butterfly& empty = Swarm(5, 0);
    harness.StepFrames(3);
    // Zero fliers and zero models take different paths through Start, but both end with empty
    // lists.
    EXPECT_TRUE(none.fliers.empty());
    EXPECT_TRUE(empty.fliers.empty());
    // Only the two swarms and their two models were made.
    EXPECT_EQ(static_cast<int>(Object::FindObjectsOfType<Transform>(true).size()), before + 4);
}

}  // namespace
}  // namespace sk
