/*
 * Moves character controllers through small scenes and checks where they stop, what they report
 * touching and whether they stand on ground. A table of cases drives one shared test that repeats
 * the same motion and compares the end position with a range per axis. Move acts at once, without
 * a physics step, while SimpleMove is called from a script's Update and therefore needs frames to
 * run. The last tests cover the hit callback, including one that destroys an object while the hits
 * of that move are still being delivered.
 */
#include <cmath>
#include <functional>
#include <string>

#include "platform/engine/Time.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/ControllerColliderHit.h"
#include "platform/physics/Physics.h"
#include "platform/physics/tests/PhysicsFixture.h"

namespace sk::physics_test {
namespace {

// The gap the controller keeps between its capsule and whatever it touches; the expected resting
// heights and stopping distances include it.
constexpr float kSkin = 0.08f;
constexpr float kStandY = 1.0f + kSkin;  // a 2 m capsule standing on y 0

// A ramp whose top face starts at ground level at z = z0 and rises along +z.
GameObject& Ramp(float degrees, float z0) {
    GameObject& go = GameObject::Create("Ramp");
    const Quaternion q = Quaternion::Euler(-degrees, 0, 0);
    const Vector3 n = q * Vector3::up;
    const Vector3 f = q * Vector3::forward;
    // The box is 20 long and 1 thick, so going 10 up the slope from the starting edge and 0.5 in
    // below the face gives its centre.
    go.transform().SetPositionAndRotation(Vector3{0, 0, z0} + f * 10.0f - n * 0.5f, q);
    go.AddComponent<BoxCollider>().SetSize({10, 1, 20});
    return go;
}

struct MoveCase {
    const char* label;
    std::function<void(PhysicsFixture&)> scene;
    Vector3 motion;  // per move
    int moves;
    float minZ, maxZ;
    float minY, maxY;
    // Most cases walk straight ahead, so by default x may not drift by more than 1 cm.
    float minX = -0.01f, maxX = 0.01f;
    bool grounded = true;
    bool touchedSides = false;
    bool ownGround = false;  // the scene brings its own floor
};

class MoveTest : public PhysicsFixture, public ::testing::WithParamInterface<MoveCase> {
public:
    // Gives the scene lambdas, which are not members of the fixture, a way to add boxes.
    GameObject& AddBox(const std::string& name, Vector3 p, Vector3 s) { return Box(name, p, s); }
};

TEST_P(MoveTest, EndsWhereExpected) {
    const MoveCase& c = GetParam();
    if (!c.ownGround)
        Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    c.scene(*this);
    GameObject& go = GameObject::Create("Player");
    // Starting 0.02 above standing height means that the controller has to find the ground by its
    // own motion.
    go.transform().SetPosition({0, kStandY + 0.02f, 0});
    auto& cc = go.AddComponent<CharacterController>();
    bool sides = false;
    for (int i = 0; i < c.moves; ++i) {
        // The call to Move must stay on the left of the ||. With `sides` first, the short circuit
        // would skip all further moves after the first side contact.
        sides = HasFlag(cc.Move(c.motion), CollisionFlags::Sides) || sides;
    }
    const Vector3 p = go.transform().position();
    EXPECT_GE(p.z, c.minZ) << c.label;
    EXPECT_LE(p.z, c.maxZ) << c.label;
    EXPECT_GE(p.y, c.minY) << c.label;
    EXPECT_LE(p.y, c.maxY) << c.label;
    EXPECT_GE(p.x, c.minX) << c.label;
    EXPECT_LE(p.x, c.maxX) << c.label;
    EXPECT_EQ(cc.isGrounded(), c.grounded) << c.label;
    EXPECT_EQ(sides, c.touchedSides) << c.label;
}

// The downward part presses the capsule to the ground on every move; the forward part covers 2 m
// in 20 moves.
const Vector3 kWalk{0, -0.1f, 0.1f};

// Floor at y 0 up to z 1.5, then `drop` lower beyond.
void Ledge(MoveTest& t, float drop) {
    // The upper box runs from z -10 to 1.5 and the lower one from 1.5 to 12.5. In the ledge cases
    // about 15 moves of 0.01 down follow the edge, some 0.15 m. Reaching a floor 0.2 lower
    // therefore takes the controller's own pull to the ground, while over a 3 m drop it must not
    // be pulled down and ends only slightly lower.
    t.AddBox("Upper", {0, -0.5f, -4.25f}, {10, 1, 11.5f});
    t.AddBox("Lower", {0, -drop - 0.5f, 7}, {10, 1, 11});
}

INSTANTIATE_TEST_SUITE_P(
    Controller, MoveTest,
    ::testing::Values(
        MoveCase{"flat ground", [](PhysicsFixture&) {}, kWalk, 20, 1.99f, 2.01f, kStandY - 0.01f,
                 kStandY + 0.01f},
        MoveCase{"climbs a low step",
                 [](PhysicsFixture& f) {
                     // The top is at y 0.2 and the front at z 2, so after 4 m of walking the
                     // capsule stands 0.2 higher.
                     static_cast<MoveTest&>(f).AddBox("Step", {0, 0.1f, 6}, {10, 0.2f, 8});
                 },
                 kWalk, 40, 3.99f, 4.01f, kStandY + 0.19f, kStandY + 0.21f},
        MoveCase{"refuses a high step",
                 [](PhysicsFixture& f) {
                     // With its top at y 0.5 this step acts as a wall. Its front is at z 2, so a
                     // capsule of radius 0.5 stops near 2 - 0.5 - 0.08 = 1.42.
                     static_cast<MoveTest&>(f).AddBox("Step", {0, 0.25f, 6}, {10, 0.5f, 8});
                 },
                 kWalk, 40, 1.3f, 1.55f, kStandY - 0.01f, kStandY + 0.01f, -0.01f, 0.01f, true,
                 true},
        MoveCase{"walks up a gentle slope", [](PhysicsFixture&) { Ramp(30, 1.5f); }, kWalk, 50,
                 3.0f, 5.01f, kStandY + 1.0f, kStandY + 2.2f},
        MoveCase{"stopped by a steep slope", [](PhysicsFixture&) { Ramp(60, 1.5f); }, kWalk, 50,
                 0.8f, 1.6f, kStandY - 0.01f, kStandY + 0.3f, -0.01f, 0.01f, true, true},
        MoveCase{"slides along a wall",
                 [](PhysicsFixture& f) {
                     // The wall's front is at z 2, which stops z near 1.42, while x must keep its
                     // full 20 x 0.1 = 2 m.
                     static_cast<MoveTest&>(f).AddBox("Wall", {0, 1.5f, 2.5f}, {20, 3, 1});
                 },
                 Vector3{0.1f, -0.1f, 0.1f}, 20, 1.35f, 1.5f, kStandY - 0.01f, kStandY + 0.01f,
                 1.8f, 2.01f, true, true},
        MoveCase{"sticks to the ground walking off a low ledge",
                 [](PhysicsFixture& f) { Ledge(static_cast<MoveTest&>(f), 0.2f); },
                 Vector3{0, -0.01f, 0.1f}, 30, 2.99f, 3.01f, kStandY - 0.21f, kStandY - 0.19f,
                 -0.01f, 0.01f, true, false, true},
        MoveCase{"falls when walking off a high ledge",
                 [](PhysicsFixture& f) { Ledge(static_cast<MoveTest&>(f), 3.0f); },
                 Vector3{0, -0.01f, 0.1f}, 30, 2.99f, 3.01f, kStandY - 0.3f, kStandY - 0.05f,
                 -0.01f, 0.01f, false, false, true}),
    [](const auto& info) { return CaseName(info.param.label); });

TEST_F(PhysicsFixture, GroundedFlagFollowsTheLastMove) {
    Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    GameObject& go = GameObject::Create("Player");
    go.transform().SetPosition({0, 3, 0});
    auto& cc = go.AddComponent<CharacterController>();
    EXPECT_FALSE(HasFlag(cc.Move({0, -0.5f, 0}), CollisionFlags::Below));
    EXPECT_FALSE(cc.isGrounded());
    int moves = 0;
    // The limit on moves turns a controller that never lands into a failed check instead of an
    // endless loop. From y 3 it takes four moves in all to come down to 1.08.
    while (!cc.isGrounded() && moves++ < 20)
        cc.Move({0, -0.5f, 0});
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_NEAR(go.transform().position().y, kStandY, 0.01f);
    // A ceiling stops a jump and reports it.
    Box("Ceiling", {0, 3.5f, 0}, {4, 1, 4});
    // The ceiling's underside is at y 3. The move asks for a centre at 3.08, but the capsule's top
    // has to stop a skin's width below the ceiling, with the centre at 1.92.
    EXPECT_TRUE(HasFlag(cc.Move({0, 2, 0}), CollisionFlags::Above));
    EXPECT_FALSE(cc.isGrounded());
    EXPECT_NEAR(go.transform().position().y, 3.0f - 1.0f - kSkin, 0.02f);
}

TEST_F(PhysicsFixture, DisabledControllerDoesNotMove) {
    GameObject& go = GameObject::Create("Player");
    auto& cc = go.AddComponent<CharacterController>();
    cc.SetEnabled(false);
    EXPECT_EQ(cc.Move({1, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(go.transform().position(), Vector3::zero);
    EXPECT_TRUE(world().log().Contains("inactive controller", LogLevel::Warning));
}

TEST_F(PhysicsFixture, ControllerIsSeenByRaysAndTriggersButNotBySelf) {
    GameObject& go = GameObject::Create("Player");
    go.transform().SetPosition({0, 1, 5});
    go.AddComponent<CharacterController>();
    // The zone surrounds the player, so the ray would meet its face at z 3.5 first. Ignoring
    // triggers lets it through to the capsule's front at 5 - 0.5 = 4.5.
    GameObject& zone = Box("Zone", {0, 1, 5}, {3, 3, 3}, 0, true);
    auto& log = zone.AddComponent<Recorder>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 20, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject().name(), "Player");
    EXPECT_NEAR(hit.distance, 4.5f, 5e-3f);
    Steps(1);
    EXPECT_EQ(log.Count("TriggerEnter"), 1);
}

class SimpleWalker : public MonoBehaviour {
public:
    Vector3 speed;
    void Update() override { GetComponent<CharacterController>()->SimpleMove(speed); }
};

TEST_F(PhysicsFixture, SimpleMoveWalksAtSpeedAndFallsWithGravity) {
    Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    GameObject& walker = GameObject::Create("Walker");
    walker.transform().SetPosition({0, kStandY, 0});
    auto& cc = walker.AddComponent<CharacterController>();
    // The y of 5 must have no effect, since SimpleMove takes its vertical motion from gravity
    // alone; the walker is expected to stay at standing height.
    walker.AddComponent<SimpleWalker>().speed = {2, 5, 0};
    GameObject& faller = GameObject::Create("Faller");
    faller.transform().SetPosition({10, 20, 0});
    faller.AddComponent<CharacterController>();
    faller.AddComponent<SimpleWalker>();
    // With frames of 0.02 s, 50 of them make one second, so the distance walked equals the speed.
    harness_.SetFrameTime(0.02f);
    harness_.StepFrames(50);
    EXPECT_NEAR(walker.transform().position().x, 2.0f, 0.05f);
    EXPECT_NEAR(walker.transform().position().y, kStandY, 0.01f);
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_NEAR(cc.velocity().x, 2.0f, 0.01f);
    EXPECT_NEAR(cc.velocity().y, 0.0f, 0.01f);
    // One second of free fall: about g / 2.
    EXPECT_NEAR(faller.transform().position().y, 20.0f - 0.5f * 9.81f, 0.25f);
    EXPECT_NEAR(faller.GetComponent<CharacterController>()->velocity().y, -9.81f, 0.25f);
}

TEST_F(PhysicsFixture, MoveReportsWhatItTouched) {
    class HitLog : public MonoBehaviour {
    public:
        std::vector<std::string> names;
        void OnControllerColliderHit(const ControllerColliderHit& hit) override {
            names.push_back(hit.gameObject->name());
        }
    };
    Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    Box("Wall", {0, 1.5f, 1.2f}, {20, 3, 1});
    GameObject& go = GameObject::Create("Player");
    go.transform().SetPosition({0, kStandY, 0});
    go.AddComponent<CharacterController>();
    auto& log = go.AddComponent<HitLog>();
    // The wall's front is at z 0.7, only 0.12 m beyond the capsule and its skin, so this one move
    // meets both wall and ground. The order of the reports, wall before ground, is part of what is
    // checked.
    go.GetComponent<CharacterController>()->Move({0, -0.1f, 0.5f});
    ASSERT_EQ(log.names.size(), 2u);
    EXPECT_EQ(log.names[0], "Wall");
    EXPECT_EQ(log.names[1], "Ground");
}

TEST_F(PhysicsFixture, HitCallbackMayDestroyWhatTheMoveTouched) {
    class Breaker : public MonoBehaviour {
    public:
        std::vector<std::string> names;
        // The wall's hit comes first; the ground goes before its own.
        void OnControllerColliderHit(const ControllerColliderHit& hit) override {
            names.push_back(hit.gameObject->name());
            // The ground is gone before this callback returns, although the move has already
            // touched it. Its own hit must then be left out, so the list holds the wall alone.
            Object::DestroyImmediate(GameObject::Find("Ground"));
        }
    };
    Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    Box("Wall", {0, 1.5f, 1.2f}, {20, 3, 1});
    GameObject& go = GameObject::Create("Player");
    go.transform().SetPosition({0, kStandY, 0});
    auto& cc = go.AddComponent<CharacterController>();
    auto& breaker = go.AddComponent<Breaker>();
    cc.Move({0, -0.1f, 0.5f});
    EXPECT_EQ(breaker.names, (std::vector<std::string>{"Wall"}));
    // The two that remain are the wall and the controller itself.
    EXPECT_EQ(physics().colliderCount(), 2);
    cc.Move({0, -0.1f, 0});
    EXPECT_FALSE(cc.isGrounded());  // nothing is left to stand on
}

}  // namespace
}  // namespace sk::physics_test
