// Balls that shots knock away: a real gun bullet against the push ball, and
// damage against the rolling ball.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "character/projectiles/GunBullet.h"
#include "character/projectiles/WeaponsPoolManager.h"
#include "content/props/PropTemplates.h"
#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/media/Camera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "sandbox/worldprops/BallPushByBullet.h"
#include "sandbox/worldprops/RollingBall.h"

namespace sk {
namespace {

// A flat ground and a camera looking on from behind the spot where balls appear, so that away from
// the viewer means towards positive z.
class PhysicsBallsTest : public ::testing::Test {
protected:
    PhysicsBallsTest() : scope(h.world()) {
        PropTemplates::AddTo(h.world().templates());
        GameObject& ground = GameObject::Create("Ground");
        // The box is 1 high, so centring it at -0.5 puts its top at y = 0.
        ground.transform().SetPosition(Vector3(0, -0.5f, 0));
        ground.AddComponent<BoxCollider>().SetSize(Vector3(200, 1, 200));
        // The shooter's eye, behind the ball.
        GameObject& eye = GameObject::Create("Camera");
        eye.SetTag("MainCamera");
        eye.transform().SetPosition(Vector3(0, 0.5f, -10));
        eye.AddComponent<Camera>();
    }

    // Returns a ball already at rest, so that the speeds measured later come from the hit and not
    // from the drop.
    Rigidbody& Ball(const char* name) {
        GameObject* ball =
            Object::InstantiateTemplate(name, Vector3(0, 0.5f, 0), Quaternion::identity);
        h.StepSeconds(0.5f);  // settles on the ground
        return *ball->GetComponent<Rigidbody>();
    }

    // Declared before scope, which is built from its world; members are destroyed in reverse
    // order, so the scope ends first.
    testing::WorldHarness h{1, 1.0f / 50.0f};
    World::Scope scope;
};

TEST_F(PhysicsBallsTest, ABallHitByABulletRollsAwayAlongTheShot) {
    GameObject& bulletTemplate = h.world().templates().Create("TestGunBullet");
    GunBullet& gun = bulletTemplate.AddComponent<GunBullet>();
    gun.speed = 200.0f;
    gun.lifeTime = 2.0f;
    WeaponsPoolManager& pool = GameObject::Create("Pool").AddComponent<WeaponsPoolManager>();
    pool.gunBullet = &bulletTemplate;
    // Lets the pool run a frame with its template set before the first shot.
    h.StepFrames(1);

    Rigidbody& ball = Ball(PropTemplates::kPushBall);
    const Vector3 rest = ball.position();
    BaseBulletScript* shot = pool.Shoot(BulletType::GunBullet, Vector3(0, 0.5f, -10),
                                        Quaternion::identity, nullptr, true);
    ASSERT_NE(shot, nullptr);
    shot->SetDamage(20);
    // At speed 200 the 10 units to the ball take 0.05 s, so the hit falls well inside these 0.2 s.
    h.StepSeconds(0.2f);
    EXPECT_GT(ball.velocity().z, 1.0f) << "knocked along the shot";
    h.StepSeconds(1.0f);
    const Vector3 moved = ball.position() - rest;
    EXPECT_GT(moved.z, 1.0f);
    // The shot has no sideways part, so the ball should hardly leave its line.
    EXPECT_LT(std::abs(moved.x), 0.2f);
    EXPECT_NEAR(ball.position().y, rest.y, 0.1f) << "it rolls on the ground, not off it";
    EXPECT_GT(ball.angularVelocity().magnitude(), 0.5f) << "rolling, not sliding";
}

TEST_F(PhysicsBallsTest, DamagePushesTheRollingBallAwayFromTheViewerHarderTheMoreItTakes) {
    float speeds[2] = {};
    for (int k = 0; k < 2; ++k) {
        Rigidbody& ball = Ball(PropTemplates::kRollingBall);
        RollingBall& rolling = *ball.gameObject().GetComponent<RollingBall>();
        EXPECT_EQ(ball.interpolation(), RigidbodyInterpolation::Interpolate);
        rolling.Damage(k == 0 ? 2.0f : 6.0f, 0);
        h.StepFrames(1);
        EXPECT_GT(ball.velocity().z, 0.0f) << "away from the camera behind it";
        EXPECT_LT(std::abs(ball.velocity().x), 0.01f);
        speeds[k] = ball.velocity().magnitude();
        // Removed at once, because the next ball appears at the same spot and would collide with
        // this one.
        Object::DestroyImmediate(&ball.gameObject());
    }
    // The damage is three times as large, 6 against 2; asking only for more than double leaves
    // room for losses in the physics step.
    EXPECT_GT(speeds[1], speeds[0] * 2.0f);
}

TEST_F(PhysicsBallsTest, BadDamageLeavesTheRollingBallAtRest) {
    Rigidbody& ball = Ball(PropTemplates::kRollingBall);
    // Neither value may reach the body, where it would make the velocity meaningless.
    for (const float bad : {std::nanf(""), std::numeric_limits<float>::infinity()})
        ball.gameObject().GetComponent<RollingBall>()->Damage(bad, 0);
    h.StepFrames(2);
    // This also catches a NaN speed, since any comparison with NaN is false.
    EXPECT_LT(ball.velocity().magnitude(), 0.01f);
}

}  // namespace
}  // namespace sk
