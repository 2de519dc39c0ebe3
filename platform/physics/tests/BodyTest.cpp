/*
 * Runs small physics scenes and checks where bodies end up, how fast they move and what rays find.
 * Scenes are built through the fixture's helpers, then a body or the world is given an order,
 * Steps advances the simulation in slices of 0.02 s, and the outcome is compared with numbers that
 * can be worked out by hand. Forces and kinematic moves wait for the next step, so the order of
 * command, step and read is part of what is tested. Two parameterised suites run one scene over
 * several force modes and ignore rules. The later tests change the makeup of a body between steps
 * by moving colliders in and out of it or removing it.
 */
#include <cmath>

#include "platform/physics/Physics.h"
#include "platform/physics/tests/PhysicsFixture.h"

namespace sk::physics_test {
namespace {

TEST_F(PhysicsFixture, BodyFallsUnderGravityAndWritesItsTransform) {
    GameObject& ball = Ball("Ball", {0, 10, 0});
    // Velocity is updated before position, so the drop is about 9.81 x 0.0004 x (1 + 2 + ... + 50)
    // = 5.00 m against the exact 4.905. The position tolerance of 0.15 has to cover that
    // difference.
    Steps(50);  // one second
    auto& rb = *ball.GetComponent<Rigidbody>();
    EXPECT_NEAR(rb.velocity().y, -9.81f, 0.01f);
    // Semi-implicit Euler lands a little below the exact 10 - g/2.
    EXPECT_NEAR(ball.transform().position().y, 10.0f - 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(ball.transform().position().x, 0.0f, 1e-5f);

    Physics::SetGravity({0, 0, 0});
    // This replaces the speed left over from the fall, so with gravity off y must hold still while
    // x gains 10 x 0.02 x 1 = 0.2 m.
    rb.SetVelocity({1, 0, 0});
    const Vector3 before = ball.transform().position();
    Steps(10);
    EXPECT_NEAR(ball.transform().position().x - before.x, 0.2f, 1e-3f);
    EXPECT_NEAR(ball.transform().position().y, before.y, 1e-4f);
}

TEST_F(PhysicsFixture, BodyRestsOnStaticGround) {
    // The box is 1 m thick and centred at -0.5, which puts its upper face at y 0, so a ball of
    // radius 0.5 comes to rest with its centre at 0.5.
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& ball = Ball("Ball", {0, 2, 0});
    // The ball covers the 1.5 m to contact in about 0.55 s; the rest of the 3 s lets it settle, so
    // that the speed can be compared with zero.
    Steps(150);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(ball.GetComponent<Rigidbody>()->velocity().magnitude(), 0.0f, 0.05f);
}

// A ball on a tilted box rolls down its surface: it neither sinks into the box it is turned
// against nor floats off it, whichever way the box is turned.
TEST_F(PhysicsFixture, BallRollsDownATiltedBoxOnItsSurface) {
    struct Ramp {
        Vector3 at;
        Quaternion turn;
        GameObject* ball = nullptr;
    };
    // The ramps are turned about several axes at once, and 100 m apart so that neither scene
    // touches the other.
    Ramp ramps[] = {{{0, 0, 0}, Quaternion::Euler(20, 0, 10)},
                    {{100, 0, 0}, Quaternion::Euler(-35, 45, -15)}};
    for (Ramp& r : ramps) {
        // The turn is set after the box has its collider, so the collision shape has to follow the
        // later change of the transform.
        Box("Ramp", r.at, {20, 1, 20}).transform().SetRotation(r.turn);
        // 1.02 along the ramp's normal is half the box's thickness, 0.5, plus the ball's radius,
        // 0.5, plus a gap of 0.02, so the ball starts clear of the surface.
        r.ball = &Ball("Ball", r.at + r.turn * Vector3::up * 1.02f);
    }
    Steps(50);
    for (const Ramp& r : ramps) {
        const Vector3 up = r.turn * Vector3::up;
        const Vector3 top = r.at + up * 0.5f;  // a point of the upper face
        const Vector3 moved = r.ball->transform().position() - (r.at + up * 1.02f);
        // Taking the part along the normal out of straight down leaves the direction of steepest
        // descent on the face.
        const Vector3 downhill = Vector3::ProjectOnPlane(Vector3::down, up).normalized();
        EXPECT_GT(Vector3::Dot(moved, downhill), 0.5f) << r.at.x;
        // The distance from the face, measured along its normal, must stay the ball's radius
        // however far it has rolled. Sinking in makes it smaller and floating makes it larger.
        EXPECT_NEAR(Vector3::Dot(r.ball->transform().position() - top, up), 0.5f, 0.03f) << r.at.x;
    }
}

struct ForceCase {
    ForceMode mode;
    float expectedSpeed;  // after one 0.02 s step, mass 2, force 10
};

class ForceModeTest : public PhysicsFixture, public ::testing::WithParamInterface<ForceCase> {};

// Runs once per force mode and checks that mass, or inertia, and step length count only in the
// modes that use them.
TEST_P(ForceModeTest, LinearAndAngular) {
    Physics::SetGravity({0, 0, 0});
    GameObject& ball = Ball("Ball", {0, 0, 0}, 0.5f, 2.0f);
    auto& rb = *ball.GetComponent<Rigidbody>();
    // Angular drag would take a share of the spin during the step and blur the comparison further
    // down.
    rb.SetAngularDrag(0);
    rb.AddForce({10, 0, 0}, GetParam().mode);
    // Reads stay unchanged until the step applies the force.
    EXPECT_EQ(rb.velocity(), Vector3::zero);
    Steps(1);
    EXPECT_NEAR(rb.velocity().x, GetParam().expectedSpeed, 1e-3f);
    EXPECT_NEAR(rb.velocity().y, 0.0f, 1e-5f);
    Steps(1);
    EXPECT_NEAR(rb.velocity().x, GetParam().expectedSpeed, 1e-3f) << "a force lasts one step";

    // Same on the angular side: a solid sphere of mass 2, radius 0.5 has I = 0.2.
    rb.AddTorque({0, 0.1f, 0}, GetParam().mode);
    Steps(1);
    const float inertia = 0.4f * 2.0f * 0.25f;
    // With torque 0.1, inertia 0.2 and a step of 0.02 s the modes give 0.01, 0.5, 0.002 and 0.1
    // rad/s, in the order of the cases below.
    float expected = 0;
    switch (GetParam().mode) {
        case ForceMode::Force:
            expected = 0.1f / inertia * 0.02f;
            break;
        case ForceMode::Impulse:
            expected = 0.1f / inertia;
            break;
        case ForceMode::Acceleration:
            expected = 0.1f * 0.02f;
            break;
        case ForceMode::VelocityChange:
            expected = 0.1f;
            break;
    }
    // The tolerance is a share of the expected value because the results run from 0.002 to 0.5;
    // one absolute margin would be too loose for the smallest or too tight for the largest.
    EXPECT_NEAR(rb.angularVelocity().y, expected, expected * 0.05f);
}

// For force 10, mass 2 and a step of 0.02 s: Force gives 10 / 2 x 0.02 = 0.1, Acceleration drops
// the mass, 10 x 0.02 = 0.2, Impulse drops the time, 10 / 2 = 5, and VelocityChange drops both.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 0.1f},
                                           ForceCase{ForceMode::Acceleration, 0.2f},
                                           ForceCase{ForceMode::Impulse, 5.0f},
                                           ForceCase{ForceMode::VelocityChange, 10.0f}));

TEST_F(PhysicsFixture, ExplosionPushesAwayAndFadesWithDistance) {
    Physics::SetGravity({0, 0, 0});
    GameObject& near = Ball("Near", {1.5f, 0, 0});
    GameObject& far = Ball("Far", {-3.5f, 0, 0});
    // Its surface is 7.5 m from the centre, beyond the radius of 5, so it must get no push at all.
    GameObject& out = Ball("Out", {0, 0, 8});
    GameObject& kinematic = Ball("Kinematic", {0, 0, -2});
    // This ball is well within the radius, so only its being kinematic can keep it still.
    kinematic.GetComponent<Rigidbody>()->SetIsKinematic(true);
    for (GameObject* go : {&near, &far, &out, &kinematic}) {
        go->GetComponent<Rigidbody>()->AddExplosionForce(10.0f, {0, 0, 0}, 5.0f, 0.0f,
                                                         ForceMode::Impulse);
    }
    Steps(1);
    const Vector3 vNear = near.GetComponent<Rigidbody>()->velocity();
    const Vector3 vFar = far.GetComponent<Rigidbody>()->velocity();
    // Distances to the surfaces are 1 and 3: impulses 10 x 0.8 and 10 x 0.4.
    EXPECT_NEAR(vNear.x, 8.0f, 0.1f);
    EXPECT_NEAR(vFar.x, -4.0f, 0.1f);
    EXPECT_EQ(out.GetComponent<Rigidbody>()->velocity(), Vector3::zero);
    EXPECT_EQ(kinematic.GetComponent<Rigidbody>()->velocity(), Vector3::zero);

    // The upwards modifier lifts the push; a radius of 0 never fades.
    GameObject& lifted = Ball("Lifted", {0, 0, 20});
    // The modifier of 4 acts as if the blast came from 4 m lower. The ball is 4 m away along z, so
    // the push points along (0, 4, 4) and its y and z parts are equal, about 7.07 each.
    lifted.GetComponent<Rigidbody>()->AddExplosionForce(10.0f, {0, 0, 16}, 0.0f, 4.0f,
                                                        ForceMode::VelocityChange);
    Steps(1);
    const Vector3 v = lifted.GetComponent<Rigidbody>()->velocity();
    EXPECT_NEAR(v.magnitude(), 10.0f, 0.01f);
    EXPECT_NEAR(v.y, v.z, 0.01f);
}

TEST_F(PhysicsFixture, FrozenAxesStayPut) {
    GameObject& ball = Ball("Ball", {0, 5, 0});
    auto& rb = *ball.GetComponent<Rigidbody>();
    // Gravity stays on and a spin is added below, so both the frozen height and the frozen
    // rotation are really put under load. Only x is free: 5 m/s over 0.2 s gives 1 m.
    rb.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    rb.AddForce({5, 0, 0}, ForceMode::VelocityChange);
    rb.AddTorque({0, 0, 3}, ForceMode::VelocityChange);
    Steps(10);
    EXPECT_NEAR(ball.transform().position().y, 5.0f, 1e-5f);
    EXPECT_NEAR(ball.transform().position().x, 1.0f, 1e-3f);
    EXPECT_EQ(ball.transform().rotation(), Quaternion::identity);
}

TEST_F(PhysicsFixture, KinematicMovePositionPushesDynamicBodies) {
    Physics::SetGravity({0, 0, 0});
    GameObject& pusher = Box("Pusher", {0, 0, 0});
    auto& kin = pusher.AddComponent<Rigidbody>();
    kin.SetIsKinematic(true);
    GameObject& ball = Ball("Ball", {0, 0, 1.1f});
    for (int i = 1; i <= 25; ++i) {
        // Each target lies 0.04 m beyond the last, which over a step of 0.02 s amounts to 2 m/s.
        // The ball has to pick up speed from that motion, since a kinematic body that merely
        // jumped would have none to pass on.
        kin.MovePosition({0, 0, 0.04f * i});
        Steps(1);
    }
    EXPECT_NEAR(pusher.transform().position().z, 1.0f, 1e-4f);
    kin.MoveRotation(Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(pusher.transform().rotation(), Quaternion::identity) << "applied at the step";
    Steps(1);
    EXPECT_EQ(pusher.transform().rotation(), Quaternion::Euler(0, 90, 0));
    EXPECT_GT(ball.transform().position().z, 1.9f);
    EXPECT_GT(ball.GetComponent<Rigidbody>()->velocity().z, 0.5f);
}

TEST_F(PhysicsFixture, TransformEditsTeleportBodies) {
    GameObject& ball = Ball("Ball", {0, 0, 0});
    auto& rb = *ball.GetComponent<Rigidbody>();
    // Without gravity the position after the edit can be compared exactly, as nothing but the
    // teleport may change it.
    rb.SetUseGravity(false);
    Steps(1);
    ball.transform().SetPosition({3, 4, 5});
    Steps(1);
    EXPECT_EQ(ball.transform().position(), Vector3(3, 4, 5));
    rb.SetUseGravity(true);
    // One step of gravity lowers the ball by only about 0.004 m, enough for the strict comparison,
    // and shows that the body carries on from the new place.
    Steps(1);
    EXPECT_LT(ball.transform().position().y, 4.0f);
}

struct IgnoreCase {
    const char* label;
    bool ignorePair;
    bool ignoreLayers;
    bool fallsThrough;
};

class IgnoreTest : public PhysicsFixture, public ::testing::WithParamInterface<IgnoreCase> {};

TEST_P(IgnoreTest, BallAndGround) {
    GameObject& ground = Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& ball = Ball("Ball", {0, 1, 0});
    // The ball gets a layer of its own so that the layer rule below can separate it from the
    // ground, which stays on layer 0.
    ball.SetLayer(8);
    // Settle first, so un-ignoring also has to find the pair again.
    Steps(40);
    if (GetParam().ignorePair) {
        Physics::IgnoreCollision(*ground.GetComponent<BoxCollider>(),
                                 *ball.GetComponent<SphereCollider>());
    }
    if (GetParam().ignoreLayers)
        Physics::IgnoreLayerCollision(0, 8);
    // One second of free fall is almost 5 m, so a ball that lost its ground is far below -1 and
    // one that kept it is still near 0.5.
    Steps(50);
    const bool fell = ball.transform().position().y < -1.0f;
    EXPECT_EQ(fell, GetParam().fallsThrough) << GetParam().label;
    // The layers are asked for in the opposite order to the one they were set in, because the rule
    // holds both ways. In the "pair" case the matrix must stay untouched.
    EXPECT_EQ(Physics::GetIgnoreLayerCollision(8, 0), GetParam().ignoreLayers);
}

INSTANTIATE_TEST_SUITE_P(Pairs, IgnoreTest,
                         ::testing::Values(IgnoreCase{"none", false, false, false},
                                           IgnoreCase{"pair", true, false, true},
                                           IgnoreCase{"layers", false, true, true}));

TEST_F(PhysicsFixture, IgnoredPairMeetsAgainWhenRestored) {
    GameObject& ground = Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& ball = Ball("Ball", {0, 1, 0});
    auto& a = *ground.GetComponent<BoxCollider>();
    auto& b = *ball.GetComponent<SphereCollider>();
    Physics::IgnoreCollision(a, b);
    // Ten steps lower the ball by about 0.22 m, so its underside is still some 0.28 m above the
    // ground when the pair is restored. The landing then depends on the restored contact alone.
    Steps(10);
    Physics::IgnoreCollision(a, b, false);
    EXPECT_FALSE(Physics::GetIgnoreCollision(a, b));
    Steps(100);
    EXPECT_GT(ball.transform().position().y, 0.0f);
}

TEST_F(PhysicsFixture, ChildCollidersMoveWithTheirBody) {
    GameObject& root = GameObject::Create("Car");
    root.transform().SetPosition({0, 5, 0});
    auto& rb = root.AddComponent<Rigidbody>();
    GameObject& child = GameObject::Create("Bumper");
    child.transform().SetParent(&root.transform(), false);
    child.transform().SetLocalPosition({0, 0, 2});
    child.AddComponent<BoxCollider>();
    Steps(1);
    RaycastHit hit;
    // The ray comes down at z 2, where only the child's box is. The hit names the child as
    // collider, but rigidbody and transform belong to the root that carries the body.
    ASSERT_TRUE(Physics::Raycast({0, 20, 2}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Bumper");
    EXPECT_EQ(hit.rigidbody.Get(), &rb);
    EXPECT_EQ(hit.transform.Get(), &root.transform());
    const float y = hit.point.y;
    Steps(10);
    ASSERT_TRUE(Physics::Raycast({0, 20, 2}, {0, -1, 0}, hit));
    EXPECT_LT(hit.point.y, y - 0.1f);
}

TEST_F(PhysicsFixture, NonFiniteInputIsIgnored) {
    GameObject& ball = Ball("Ball", {0, 0, 0});
    auto& rb = *ball.GetComponent<Rigidbody>();
    rb.SetUseGravity(false);
    const float nan = std::nanf("");
    rb.SetVelocity({1, 0, 0});
    // The bad value must be dropped whole and leave the earlier velocity of 1 m/s in force, which
    // gives 5 x 0.02 x 1 = 0.1 m of travel below.
    rb.SetVelocity({nan, 0, 0});
    rb.AddForce({0, Mathf::Infinity, 0}, ForceMode::Impulse);
    rb.AddTorque({nan, 0, 0});
    rb.MovePosition({0, nan, 0});
    Steps(5);
    EXPECT_NEAR(ball.transform().position().x, 0.1f, 1e-3f);
    EXPECT_NEAR(ball.transform().position().y, 0.0f, 1e-5f);
    EXPECT_EQ(rb.angularVelocity(), Vector3::zero);
}

TEST_F(PhysicsFixture, SleepStopsAndWakeUpResumes) {
    GameObject& ball = Ball("Ball", {0, 10, 0});
    auto& rb = *ball.GetComponent<Rigidbody>();
    rb.Sleep();
    EXPECT_TRUE(rb.IsSleeping());
    // Gravity is on all this time, so an unchanged height means that the sleeping body was not
    // simulated.
    Steps(10);
    EXPECT_NEAR(ball.transform().position().y, 10.0f, 1e-5f);
    rb.WakeUp();
    Steps(10);
    EXPECT_FALSE(rb.IsSleeping());
    EXPECT_LT(ball.transform().position().y, 9.9f);
}

TEST_F(PhysicsFixture, BodyPutToSleepWhereItWasMovedIsFoundThere) {
    GameObject& ball = Ball("Ball", {0, 10, 0});
    auto& rb = *ball.GetComponent<Rigidbody>();
    Steps(2);
    rb.MovePosition({20, 10, 0});
    // The move is still waiting for a step when the body is put to sleep. It must not be lost, and
    // the collider that rays see has to leave the old place as well.
    rb.Sleep();
    Steps(2);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({20, 20, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Ball");
    EXPECT_FALSE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit));
}

}  // namespace
}  // namespace sk::physics_test

namespace sk::physics_test {
namespace {

TEST_F(PhysicsFixture, ReparentingMovesAColliderIntoAndOutOfABody) {
    GameObject& root = GameObject::Create("Body");
    root.transform().SetPosition({0, 5, 0});
    auto& rb = root.AddComponent<Rigidbody>();
    rb.SetUseGravity(false);
    GameObject& part = Box("Part", {0, 5, 3});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 20, 3}, {0, -1, 0}, hit));
    EXPECT_FALSE(hit.rigidbody);
    // The world position is kept, so the same ray still hits the part. No step runs in between:
    // the query itself must already see the new owner.
    part.transform().SetParent(&root.transform(), true);
    ASSERT_TRUE(Physics::Raycast({0, 20, 3}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.rigidbody.Get(), &rb);
    rb.SetVelocity({1, 0, 0});
    Steps(10);
    EXPECT_NEAR(part.transform().position().x, 0.2f, 1e-3f);
    part.transform().SetParent(nullptr, true);
    // The ray is moved by the 0.2 m the part travelled with the body. Once detached, the part is a
    // collider without a body again.
    ASSERT_TRUE(Physics::Raycast({0.2f, 20, 3}, {0, -1, 0}, hit));
    EXPECT_FALSE(hit.rigidbody);
    // Only the root's body counts; taking the part in and letting it go must neither add a body
    // nor remove one.
    EXPECT_EQ(physics().bodyCount(), 1);
}

}  // namespace
}  // namespace sk::physics_test

namespace sk::physics_test {
namespace {

TEST_F(PhysicsFixture, RemovingTheBodyLeavesAStaticCollider) {
    GameObject& prop = Ball("Prop", {0, 5, 0});
    Steps(10);
    const float y = prop.transform().position().y;
    EXPECT_LT(y, 5.0f);
    Object::DestroyImmediate(prop.GetComponent<Rigidbody>());
    EXPECT_EQ(physics().bodyCount(), 0);
    Steps(10);
    // Exact equality is meant here: a collider without a body is not moved by the simulation, so
    // not even rounding may change the height.
    EXPECT_EQ(prop.transform().position().y, y);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Prop");
    EXPECT_FALSE(hit.rigidbody);
    // And adding one back makes it fall again.
    prop.AddComponent<Rigidbody>();
    Steps(10);
    EXPECT_LT(prop.transform().position().y, y - 0.05f);
}

}  // namespace
}  // namespace sk::physics_test
