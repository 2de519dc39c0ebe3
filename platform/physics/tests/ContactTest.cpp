#include <cmath>

#include "platform/physics/Physics.h"
#include "platform/physics/tests/PhysicsFixture.h"

namespace sk::physics_test {
namespace {

TEST_F(PhysicsFixture, LandingSendsEnterStayExitWithImpactSpeed) {
    GameObject& ground = Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    auto& groundLog = ground.AddComponent<Recorder>();
    GameObject& ball = Ball("Ball", {0, 5.5f, 0});  // falls 5 m before touching
    auto& ballLog = ball.AddComponent<Recorder>();
    Steps(80);

    ASSERT_EQ(ballLog.Count("CollisionEnter"), 1);
    ASSERT_EQ(groundLog.Count("CollisionEnter"), 1);
    EXPECT_GT(ballLog.Count("CollisionStay"), 5);
    EXPECT_EQ(ballLog.Count("TriggerEnter"), 0);
    EXPECT_EQ(ballLog.events.front().kind, "CollisionEnter");

    const Collision& hit = ballLog.First("CollisionEnter")->collision;
    const float impact = std::sqrt(2.0f * 9.81f * 5.0f);
    EXPECT_EQ(hit.gameObject.Get(), &ground);
    EXPECT_FALSE(hit.rigidbody);
    // Seen from the ball the ground comes up at it, and the normal points at the ball.
    EXPECT_NEAR(hit.relativeVelocity.y, impact, 0.6f);
    ASSERT_GT(hit.contactCount(), 0);
    EXPECT_NEAR(hit.GetContact(0).normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(hit.GetContact(0).point.y, 0.0f, 0.05f);
    EXPECT_EQ(hit.GetContact(0).thisCollider.Get(), ball.GetComponent<SphereCollider>());

    const Collision& seen = groundLog.First("CollisionEnter")->collision;
    EXPECT_EQ(seen.gameObject.Get(), &ball);
    EXPECT_EQ(seen.rigidbody.Get(), ball.GetComponent<Rigidbody>());
    EXPECT_NEAR(seen.relativeVelocity.y, -impact, 0.6f);
    EXPECT_NEAR(seen.GetContact(0).normal.y, -1.0f, 1e-3f);

    ball.transform().SetPosition({0, 10, 0});
    Steps(2);
    EXPECT_EQ(ballLog.Count("CollisionExit"), 1);
    EXPECT_EQ(groundLog.Count("CollisionExit"), 1);
    EXPECT_EQ(ballLog.events.back().kind, "CollisionExit");
}

TEST_F(PhysicsFixture, TriggerEnterStayExitInOrderOnBothSides) {
    Physics::SetGravity({0, 0, 0});
    GameObject& zone = Box("Zone", {0, 0, 5}, {2, 2, 2}, 0, true);
    auto& zoneLog = zone.AddComponent<Recorder>();
    GameObject& ball = Ball("Ball", {0, 0, 0}, 0.25f);
    auto& ballLog = ball.AddComponent<Recorder>();
    ball.GetComponent<Rigidbody>()->SetVelocity({0, 0, 5});
    Steps(100);  // passes through the zone in about 0.5 s

    for (Recorder* log : {&zoneLog, &ballLog}) {
        ASSERT_GE(log->events.size(), 3u);
        EXPECT_EQ(log->events.front().kind, "TriggerEnter");
        EXPECT_EQ(log->events.back().kind, "TriggerExit");
        EXPECT_EQ(log->Count("TriggerEnter"), 1);
        EXPECT_EQ(log->Count("TriggerExit"), 1);
        // About 2.5 m of overlap at 0.1 m a step.
        EXPECT_NEAR(log->Count("TriggerStay"), 24, 3);
        EXPECT_EQ(log->Count("CollisionEnter"), 0);
    }
    EXPECT_EQ(zoneLog.events.front().other, "Ball");
    EXPECT_EQ(ballLog.events.front().other, "Zone");
    // A trigger never stops the body.
    EXPECT_NEAR(ball.GetComponent<Rigidbody>()->velocity().z, 5.0f, 1e-3f);
}

TEST_F(PhysicsFixture, StaticTriggerAndStaticColliderDoNotMeet) {
    GameObject& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, 0, true);
    auto& zoneLog = zone.AddComponent<Recorder>();
    Box("Wall", {0, 0, 0.5f});
    Steps(5);
    EXPECT_TRUE(zoneLog.events.empty());
}

TEST_F(PhysicsFixture, EventsReachTheBodyObjectOfAChildCollider) {
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& root = GameObject::Create("Body");
    root.transform().SetPosition({0, 1, 0});
    root.AddComponent<Rigidbody>();
    auto& rootLog = root.AddComponent<Recorder>();
    GameObject& child = GameObject::Create("Foot");
    child.transform().SetParent(&root.transform(), false);
    child.AddComponent<SphereCollider>().SetRadius(0.3f);
    auto& childLog = child.AddComponent<Recorder>();
    Steps(40);
    EXPECT_EQ(rootLog.Count("CollisionEnter"), 1);
    EXPECT_EQ(childLog.Count("CollisionEnter"), 1);
}

TEST_F(PhysicsFixture, DestroyingInACallbackIsSafe) {
    class Breaker : public MonoBehaviour {
    public:
        void OnCollisionEnter(const Collision& c) override {
            if (c.gameObject)
                Object::DestroyImmediate(c.gameObject.Get());
        }
    };
    GameObject& ground = Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    ground.AddComponent<Breaker>();
    Handle<GameObject> ball(&Ball("Ball", {0, 1, 0}));
    Steps(40);
    EXPECT_FALSE(ball);
    EXPECT_EQ(physics().bodyCount(), 0);
}

}  // namespace
}  // namespace sk::physics_test

namespace sk::physics_test {
namespace {

TEST_F(PhysicsFixture, WorldFramesStepPhysicsAfterFixedUpdate) {
    class Pusher : public MonoBehaviour {
    public:
        int steps = 0;
        float speedSeen = 0;
        void FixedUpdate() override {
            // Sees the velocity of the previous step: physics runs after us.
            speedSeen = GetComponent<Rigidbody>()->velocity().y;
            ++steps;
        }
    };
    GameObject& ball = Ball("Ball", {0, 10, 0});
    auto& pusher = ball.AddComponent<Pusher>();
    harness_.SetFrameTime(0.02f);
    harness_.StepFrames(50);
    EXPECT_EQ(pusher.steps, 50);
    EXPECT_NEAR(pusher.speedSeen, -9.81f * 49 * 0.02f, 0.02f);
    EXPECT_NEAR(ball.transform().position().y, 10.0f - 0.5f * 9.81f, 0.15f);
}

TEST_F(PhysicsFixture, InstantiatedCopiesAreSeparateBodies) {
    GameObject& original = Ball("Crate", {0, 10, 0});
    original.GetComponent<Rigidbody>()->SetUseGravity(false);
    GameObject& copy = Object::Instantiate(original, Vector3{5, 10, 0}, Quaternion::identity);
    EXPECT_EQ(physics().bodyCount(), 2);
    EXPECT_EQ(physics().colliderCount(), 2);
    copy.GetComponent<Rigidbody>()->SetVelocity({0, 0, 1});
    Steps(10);
    EXPECT_NEAR(copy.transform().position().z, 0.2f, 1e-3f);
    EXPECT_NEAR(original.transform().position().z, 0.0f, 1e-5f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 20, 0.2f}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Crate(Clone)");
    // Bounds follow the copy.
    const Bounds b = copy.GetComponent<SphereCollider>()->bounds();
    EXPECT_NEAR(b.center.x, 5.0f, 1e-3f);
    EXPECT_NEAR(b.extents.y, 0.5f, 0.02f);
    EXPECT_NEAR(copy.GetComponent<SphereCollider>()->ClosestPoint({5, 0, 0.2f}).y, 9.5f, 1e-2f);
}

}  // namespace
}  // namespace sk::physics_test
