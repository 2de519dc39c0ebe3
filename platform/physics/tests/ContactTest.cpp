/*
 * Checks how simulated contacts and trigger overlaps turn into script callbacks, and how bodies
 * and colliders follow their objects. A test builds a small scene from static boxes and dynamic
 * balls, attaches scripts that record or count callbacks, advances the simulation in 0.02 s steps
 * and compares the result with motion worked out by hand. Step counts are part of those
 * expectations, since they must leave time for the fall or the crossing. Setting a transform
 * between steps teleports the object, which is how contacts are ended on purpose. A parameterised
 * test repeats the landing and crossing scenes with scripts that override a single callback.
 */
#include <cmath>
#include <functional>

#include "platform/physics/Physics.h"
#include "platform/physics/tests/PhysicsFixture.h"

namespace sk::physics_test {
namespace {

// The ball's underside starts 5 m above the ground's top at y 0, so it lands after sqrt(2 * 5 /
// 9.81), about 1.01 s or 51 steps. That leaves nearly 30 of the 80 steps for stay events.
TEST_F(PhysicsFixture, LandingSendsEnterStayExitWithImpactSpeed) {
    GameObject& ground = Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    auto& groundLog = ground.AddComponent<Recorder>();
    GameObject& ball = Ball("Ball", {0, 5.5f, 0});  // falls 5 m before touching
    auto& ballLog = ball.AddComponent<Recorder>();
    Steps(80);

    // These two are assertions because First returns null when no enter was recorded, and its
    // result is dereferenced below.
    ASSERT_EQ(ballLog.Count("CollisionEnter"), 1);
    ASSERT_EQ(groundLog.Count("CollisionEnter"), 1);
    EXPECT_GT(ballLog.Count("CollisionStay"), 5);
    EXPECT_EQ(ballLog.Count("TriggerEnter"), 0);
    EXPECT_EQ(ballLog.events.front().kind, "CollisionEnter");

    // This reference points into the recorder's vector, which can reallocate when more events
    // arrive, so it must be used before the next call to Steps.
    const Collision& hit = ballLog.First("CollisionEnter")->collision;
    // The speed after a free fall of h is sqrt(2gh), here about 9.9 m/s. One step changes it by
    // about 0.2 m/s, so the tolerance of 0.6 covers landing a few steps early or late.
    const float impact = std::sqrt(2.0f * 9.81f * 5.0f);
    EXPECT_EQ(hit.gameObject.Get(), &ground);
    // The ground has a collider but no Rigidbody, so the ball's view carries an empty body handle,
    // while the ground's view below names the ball's body.
    EXPECT_FALSE(hit.rigidbody);
    // Seen from the ball the ground comes up at it, and the normal points at the ball.
    EXPECT_NEAR(hit.relativeVelocity.y, impact, 0.6f);
    ASSERT_GT(hit.contactCount(), 0);
    EXPECT_NEAR(hit.GetContact(0).normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(hit.GetContact(0).point.y, 0.0f, 0.05f);
    EXPECT_EQ(hit.GetContact(0).thisCollider.Get(), ball.GetComponent<SphereCollider>());

    // The same contact from the other side: the partner is swapped and both the velocity and the
    // normal change sign.
    const Collision& seen = groundLog.First("CollisionEnter")->collision;
    EXPECT_EQ(seen.gameObject.Get(), &ball);
    EXPECT_EQ(seen.rigidbody.Get(), ball.GetComponent<Rigidbody>());
    EXPECT_NEAR(seen.relativeVelocity.y, -impact, 0.6f);
    EXPECT_NEAR(seen.GetContact(0).normal.y, -1.0f, 1e-3f);

    // The teleport ends the contact without a bounce. In two steps the ball falls only about a
    // centimetre from y 10, so no new enter can follow the exit.
    ball.transform().SetPosition({0, 10, 0});
    Steps(2);
    EXPECT_EQ(ballLog.Count("CollisionExit"), 1);
    EXPECT_EQ(groundLog.Count("CollisionExit"), 1);
    EXPECT_EQ(ballLog.events.back().kind, "CollisionExit");
}

TEST_F(PhysicsFixture, TriggerEnterStayExitInOrderOnBothSides) {
    // Without gravity the ball keeps to the z axis at a constant speed, which makes the number of
    // overlapping steps predictable.
    Physics::SetGravity({0, 0, 0});
    // The zone spans z 4 to 6 and the ball's radius is 0.25, so they overlap while its centre is
    // between 3.75 and 6.25. That is about 25 steps, of which the first sends the enter, leaving
    // about 24 stays.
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

// The wall spans z 0 to 1, inside the zone's -1 to 1, so the shapes do overlap. The log stays
// empty because neither object has a Rigidbody.
TEST_F(PhysicsFixture, StaticTriggerAndStaticColliderDoNotMeet) {
    GameObject& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, 0, true);
    auto& zoneLog = zone.AddComponent<Recorder>();
    Box("Wall", {0, 0, 0.5f});
    Steps(5);
    EXPECT_TRUE(zoneLog.events.empty());
}

// The Rigidbody and the collider sit on different objects here, and one landing must be reported
// once to each of them.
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
    // With the foot at the body's origin, its 0.3 m sphere falls 0.7 m, which takes about 19 of
    // these 40 steps.
    Steps(40);
    EXPECT_EQ(rootLog.Count("CollisionEnter"), 1);
    EXPECT_EQ(childLog.Count("CollisionEnter"), 1);
}

// The partner is destroyed while the step's callbacks are still being delivered, so the simulation
// has to finish that step and the following ones without it.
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
    // A handle reads false once its object is gone, so it can be tested after the destruction,
    // when the plain reference returned by Ball would dangle.
    Handle<GameObject> ball(&Ball("Ball", {0, 1, 0}));
    Steps(40);
    EXPECT_FALSE(ball);
    // The ground has no Rigidbody and is not counted, so losing the ball brings the count to zero.
    EXPECT_EQ(physics().bodyCount(), 0);
}

}  // namespace
}  // namespace sk::physics_test

namespace sk::physics_test {
namespace {

// Drives whole world frames instead of calling Steps, so that FixedUpdate runs as well. At 0.02 s
// a frame, 50 frames give 50 fixed updates and one second of fall.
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
    // The 50th FixedUpdate has 49 steps behind it, so it sees about -9.61 m/s. One more step would
    // add about 0.2 m/s, ten times the tolerance, so running physics before the scripts would fail
    // here.
    EXPECT_NEAR(pusher.speedSeen, -9.81f * 49 * 0.02f, 0.02f);
    // One second of free fall is 4.905 m. An integrator that updates velocity before position
    // gives 9.81 * 0.02 * 0.02 * 1275, about 5.0 m, which the tolerance allows for.
    EXPECT_NEAR(ball.transform().position().y, 10.0f - 0.5f * 9.81f, 0.15f);
}

TEST_F(PhysicsFixture, InstantiatedCopiesAreSeparateBodies) {
    GameObject& original = Ball("Crate", {0, 10, 0});
    original.GetComponent<Rigidbody>()->SetUseGravity(false);
    GameObject& copy = Object::Instantiate(original, Vector3{5, 10, 0}, Quaternion::identity);
    // Read before any step, so the copy's body and collider must be registered as soon as it is
    // instantiated.
    EXPECT_EQ(physics().bodyCount(), 2);
    EXPECT_EQ(physics().colliderCount(), 2);
    copy.GetComponent<Rigidbody>()->SetVelocity({0, 0, 1});
    Steps(10);
    // Ten steps at 1 m/s cover 0.2 m. The original was given no velocity and must stay at z 0,
    // which shows that the two bodies share no state.
    EXPECT_NEAR(copy.transform().position().z, 0.2f, 1e-3f);
    EXPECT_NEAR(original.transform().position().z, 0.0f, 1e-5f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 20, 0.2f}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Crate(Clone)");
    // Bounds follow the copy.
    const Bounds b = copy.GetComponent<SphereCollider>()->bounds();
    EXPECT_NEAR(b.center.x, 5.0f, 1e-3f);
    EXPECT_NEAR(b.extents.y, 0.5f, 0.02f);
    // The sphere's nearest point to a position straight below it is its underside, 10 - 0.5 = 9.5.
    // This also needs the copy to have taken over the disabled gravity, as ten steps of falling
    // would lower it by about 0.2 m.
    EXPECT_NEAR(copy.GetComponent<SphereCollider>()->ClosestPoint({5, 0, 0.2f}).y, 9.5f, 1e-2f);
}

}  // namespace
}  // namespace sk::physics_test

namespace sk::physics_test {
namespace {

// Joins each event's kind and partner into one string, so a single vector comparison checks the
// content, the order and the absence of extra events.
std::vector<std::string> Kinds(const Recorder& log) {
    std::vector<std::string> out;
    for (const auto& e : log.events)
        out.push_back(e.kind + " " + e.other);
    return out;
}

TEST_F(PhysicsFixture, OneStepSendsEntersThenStaysThenExitsInColliderOrder) {
    GameObject& ground = Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    auto& log = ground.AddComponent<Recorder>();
    // A and B start with their undersides exactly at the ground's top, so the first step already
    // reports both contacts. C waits out of reach with gravity off.
    GameObject& a = Ball("A", {4, 0.5f, 0});
    Ball("B", {-4, 0.5f, 0});
    GameObject& c = Ball("C", {0, 50, 0});
    c.GetComponent<Rigidbody>()->SetUseGravity(false);
    Steps(1);
    EXPECT_EQ(Kinds(log), (std::vector<std::string>{"CollisionEnter A", "CollisionEnter B"}));
    log.events.clear();
    Steps(1);
    EXPECT_EQ(Kinds(log), (std::vector<std::string>{"CollisionStay A", "CollisionStay B"}));

    // In one step A leaves, B stays and C arrives.
    log.events.clear();
    a.transform().SetPosition({4, 50, 0});
    a.GetComponent<Rigidbody>()->SetUseGravity(false);
    c.transform().SetPosition({0, 0.5f, 0});
    Steps(1);
    // C was created last but comes first here, so the kind of event outranks collider order.
    // Collider order decides among events of one kind, as with A and B above.
    EXPECT_EQ(Kinds(log),
              (std::vector<std::string>{"CollisionEnter C", "CollisionStay B", "CollisionExit A"}));
}

TEST_F(PhysicsFixture, ListenerAddedDuringAContactHearsStaysNotAnEnter) {
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& zone = Box("Zone", {0, 0.5f, 0}, {2, 2, 2}, 0, true);
    GameObject& ball = Ball("Ball", {0, 0.5f, 0});
    Steps(20);  // touching the ground and inside the zone, with no one listening
    auto& ballLog = ball.AddComponent<Recorder>();
    auto& zoneLog = zone.AddComponent<Recorder>();
    Steps(1);
    EXPECT_EQ(Kinds(ballLog),
              (std::vector<std::string>{"CollisionStay Ground", "TriggerStay Zone"}));
    // The zone also overlaps the ground, but neither has a Rigidbody, so the ball is its one
    // partner.
    EXPECT_EQ(Kinds(zoneLog), (std::vector<std::string>{"TriggerStay Ball"}));
}

// Runs the landing twice with a recorder on one side at a time, so neither view may depend on the
// other side having a listener.
TEST_F(PhysicsFixture, ContactSeenFromEitherSideAlone) {
    for (const bool ballListens : {true, false}) {
        Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
        GameObject& ball = Ball("Ball", {0, 3, 0});
        GameObject& listener = ballListens ? ball : *GameObject::Find("Ground");
        auto& log = listener.AddComponent<Recorder>();
        // The ball falls 2.5 m before touching, about 36 of these 60 steps.
        Steps(60);
        const Recorder::Event* enter = log.First("CollisionEnter");
        ASSERT_NE(enter, nullptr) << ballListens;
        const Collision& c = enter->collision;
        const float up = ballListens ? 1.0f : -1.0f;  // normals point at the listener
        ASSERT_GT(c.contactCount(), 0);
        EXPECT_NEAR(c.GetContact(0).normal.y, up, 1e-3f) << ballListens;
        EXPECT_EQ(&c.GetContact(0).thisCollider->gameObject(), &listener) << ballListens;
        EXPECT_NE(&c.GetContact(0).otherCollider->gameObject(), &listener) << ballListens;
        EXPECT_EQ(c.relativeVelocity.y > 0.0f, ballListens) << ballListens;
        // The reported body is the partner's, so it is null for the ball, which meets a static
        // ground, and set for the ground.
        EXPECT_EQ(c.rigidbody.Get() != nullptr, !ballListens) << ballListens;
        // Both rounds share one fixture world, so the scene is emptied before the next. Otherwise
        // Find("Ground") could return the first round's ground and its objects would take part in
        // the second landing. The extra step lets the simulation run once with them gone.
        for (GameObject* go : world().SceneObjects())
            Object::DestroyImmediate(go);
        Steps(1);
    }
}

TEST_F(PhysicsFixture, EachChildColliderOfABodyIsAPairOfItsOwn) {
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& root = GameObject::Create("Body");
    root.transform().SetPosition({0, 1, 0});
    root.AddComponent<Rigidbody>();
    auto& rootLog = root.AddComponent<Recorder>();
    for (const float x : {-1.0f, 1.0f}) {
        GameObject& foot = GameObject::Create(x < 0 ? "Left" : "Right");
        foot.transform().SetParent(&root.transform(), false);
        foot.transform().SetLocalPosition({x, 0, 0});
        foot.AddComponent<SphereCollider>().SetRadius(0.3f);
    }
    Steps(40);
    // One body with two colliders gives two enters, one for each pair of foot and ground, not one
    // merged event.
    ASSERT_EQ(rootLog.Count("CollisionEnter"), 2);
    for (const auto& e : rootLog.events) {
        if (e.kind != "CollisionEnter")
            continue;
        ASSERT_GT(e.collision.contactCount(), 0);
        for (const ContactPoint& p : e.collision.contacts) {
            // Each pair's points are of its own foot.
            const float x = p.thisCollider->transform().position().x;
            // The feet are 2 m apart, so a margin just above the 0.3 m radius cannot accept a
            // point that belongs to the other foot.
            EXPECT_NEAR(p.point.x, x, 0.35f);
            EXPECT_EQ(p.otherCollider->gameObject().name(), "Ground");
        }
    }
    // Both feet land in the same step and enters are sent before stays, so the first two events
    // are the two enters.
    EXPECT_NE(rootLog.events[0].collision.contacts[0].thisCollider,
              rootLog.events[1].collision.contacts[0].thisCollider);
}

// Scripts that take one callback each, to show each one arrives on its own.
struct Counting : MonoBehaviour {
    // Kept in a common base so that the parameterised test can read the count without knowing the
    // concrete script type.
    int calls = 0;
};
struct OnlyTriggerEnter : Counting {
    void OnTriggerEnter(Collider&) override { ++calls; }
};
struct OnlyTriggerStay : Counting {
    void OnTriggerStay(Collider&) override { ++calls; }
};
struct OnlyTriggerExit : Counting {
    void OnTriggerExit(Collider&) override { ++calls; }
};
struct OnlyCollisionEnter : Counting {
    void OnCollisionEnter(const Collision&) override { ++calls; }
};
struct OnlyCollisionStay : Counting {
    void OnCollisionStay(const Collision&) override { ++calls; }
};
struct OnlyCollisionExit : Counting {
    void OnCollisionExit(const Collision&) override { ++calls; }
};
// Declares no override itself, so the callback must also be found when a base class provides it.
struct InheritedCollisionEnter : OnlyCollisionEnter {};
// C++ checks access against the type used in the call, not against the override, so a private
// override is still reached through the base class.
class PrivateTriggerEnter : public Counting {
    void OnTriggerEnter(Collider&) override { ++calls; }
};

struct CallbackCase {
    const char* label;
    // Attaches the script and returns the one to count, which need not be on the object passed in:
    // the copy case returns the script of a clone.
    std::function<Counting&(GameObject&)> add;
    bool trigger;  // the ball passes through a trigger zone, else it lands and is lifted away
    int calls;     // -1: more than one
};

class CallbackTest : public PhysicsFixture, public ::testing::WithParamInterface<CallbackCase> {};

TEST_P(CallbackTest, ReachesAScriptThatTakesOnlyIt) {
    const CallbackCase& c = GetParam();
    GameObject& ball = Ball("Ball", {0, 0, 0}, 0.25f);
    if (c.trigger) {
        Physics::SetGravity({0, 0, 0});
        Box("Zone", {0, 0, 5}, {2, 2, 2}, 0, true);
        ball.GetComponent<Rigidbody>()->SetVelocity({0, 0, 5});
    } else {
        // The ground's top is at y -1 and the ball's underside at -0.25, so the 0.75 m fall takes
        // about 20 of the 100 steps and the rest produce stays.
        Box("Ground", {0, -1.5f, 0}, {20, 1, 20});
    }
    Counting& script = c.add(ball);
    Steps(100);
    if (!c.trigger) {
        // Lifting the ball ends the contact, which the exit case needs. The trigger cases need no
        // such move, because 100 steps carry the ball 10 m, well past the zone's end at z 6.
        ball.transform().SetPosition({0, 50, 0});
        Steps(2);
    }
    if (c.calls < 0) {
        EXPECT_GT(script.calls, 1) << c.label;
    } else {
        EXPECT_EQ(script.calls, c.calls) << c.label;
    }
}

// Returns the base type so that every instantiation has the same signature and fits the
// std::function in CallbackCase.
template <class T>
Counting& Add(GameObject& go) {
    return go.AddComponent<T>();
}

INSTANTIATE_TEST_SUITE_P(
    Physics, CallbackTest,
    ::testing::Values(
        CallbackCase{"trigger enter", Add<OnlyTriggerEnter>, true, 1},
        CallbackCase{"trigger stay", Add<OnlyTriggerStay>, true, -1},
        CallbackCase{"trigger exit", Add<OnlyTriggerExit>, true, 1},
        CallbackCase{"collision enter", Add<OnlyCollisionEnter>, false, 1},
        CallbackCase{"collision stay", Add<OnlyCollisionStay>, false, -1},
        CallbackCase{"collision exit", Add<OnlyCollisionExit>, false, 1},
        CallbackCase{"override in a base script", Add<InheritedCollisionEnter>, false, 1},
        CallbackCase{"private override", Add<PrivateTriggerEnter>, true, 1},
        CallbackCase{
            "script of a copy",
            [](GameObject& go) -> Counting& {
                go.AddComponent<OnlyCollisionEnter>();
                GameObject& copy = Object::Instantiate(go, Vector3{3, 0, 0}, Quaternion::identity);
                // The clone is 3 m to the side, still over the 20 m wide ground, and lands by
                // itself. Only the original is lifted afterwards, so the clone's count stays at
                // one enter.
                return *copy.GetComponent<OnlyCollisionEnter>();
            },
            false, 1}),
    [](const auto& info) { return CaseName(info.param.label); });

}  // namespace
}  // namespace sk::physics_test

namespace sk::physics_test {
namespace {

// Bounds read between steps follow every move made since, on a collider of its own, on a body
// and on a body's child, while the other colliders are left for the next sync.
TEST_F(PhysicsFixture, BoundsFollowMovesAndScalesMadeSinceTheLastStep) {
    GameObject& wall = Box("Wall", {0, 0, 0}, {2, 2, 2});
    GameObject& ball = Ball("Ball", {10, 5, 0});
    GameObject& arm = Box("Arm", {0, 0, 0}, {1, 1, 1});
    // The arm has no Rigidbody of its own, so under the ball its collider belongs to the ball's
    // body.
    arm.transform().SetParent(&ball.transform(), false);
    arm.transform().SetLocalPosition({0, 0, 3});
    Steps(1);
    struct Case {
        const char* name;
        std::function<void()> move;
        const Collider* collider;
        Vector3 center;
        Vector3 size;
    };
    // The rows run in order on one scene and build on each other: the scaled wall is expected at x
    // 4 from the first row, and the arm at x -10 from the body's move. Reordering them breaks the
    // expected centres.
    const Case cases[] = {
        {"a wall moved",
         [&] {
             wall.transform().SetPosition({4, 0, 0});
         },
         wall.GetComponent<Collider>(),
         {4, 0, 0},
         {2, 2, 2}},
        {"a wall scaled",
         [&] {
             // The box is 2 m wide before scaling, so a scale of 2 on x gives 4 m and leaves the
             // other sides at 2 m.
             wall.transform().SetLocalScale({2, 1, 1});
         },
         wall.GetComponent<Collider>(),
         {4, 0, 0},
         {4, 2, 2}},
        {"a body moved",
         [&] {
             ball.transform().SetPosition({-10, 5, 0});
         },
         ball.GetComponent<Collider>(),
         {-10, 5, 0},
         {1, 1, 1}},
        {"a body's child moved",
         [&] {
             arm.transform().SetLocalPosition({0, 0, -3});
         },
         arm.GetComponent<Collider>(),
         {-10, 5, -3},
         {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.move();
        // No step runs between the move and this read, so bounds() has to take in the pending
        // transform change itself.
        const Bounds b = c.collider->bounds();
        EXPECT_LT(Vector3::Distance(b.center, c.center), 0.02f);
        EXPECT_LT(Vector3::Distance(b.size(), c.size), 0.05f);
    }
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({4, 10, 0}, {0, -1, 0}, hit)) << "the moved wall is hit";
}

}  // namespace
}  // namespace sk::physics_test
