/*
 * Checks the pool manager through the fixture's templates: which pools are filled at the start,
 * what a shot carries, what happens for types that have no template, and how long an impact effect
 * stays out. The fixture has already stepped one frame, so the counts read at the top of a test
 * are those after start-up.
 */
#include <gtest/gtest.h>

#include "character/projectiles/tests/ProjectileFixture.h"

namespace sk::testing {
namespace {

using WeaponsPoolManagerTest = ProjectileFixture;

TEST_F(WeaponsPoolManagerTest, StartFillsThePoolsOfTheTemplatesItHas) {
    EXPECT_EQ(ObjectPool::CountPooled(bullet_), 30);
    EXPECT_EQ(ObjectPool::CountPooled(particles_), 10);
    EXPECT_EQ(ObjectPool::CountPooled(blood_), 6);
    EXPECT_EQ(ObjectPool::CountPooled(hole_), 0) << "holes are not pre-filled";
}

TEST_F(WeaponsPoolManagerTest, AShotTakesACopyWithTheShootersMarks) {
    GameObject& shooter = GameObject::Create("Shooter");
    auto& view = shooter.AddComponent<NetworkView>();
    BaseBulletScript* shot =
        pool_->Shoot(BulletType::GunBullet, Vector3(1, 2, 3), Quaternion::identity, &view, true);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->transform().position(), Vector3(1, 2, 3));
    EXPECT_TRUE(shot->isOriginal);
    EXPECT_EQ(shot->parentView.Get(), &view);
    EXPECT_EQ(pool_->lastProjectile.Get(), shot);
    // 30 were pre-filled and one is out, which shows that the shot came from the pool and was not
    // created on top of it.
    EXPECT_EQ(ObjectPool::CountPooled(bullet_), 29);
}

TEST_F(WeaponsPoolManagerTest, TypesWithoutATemplateYieldNothing) {
    // The fixture assigns a template for the gun bullet alone among the projectiles, so these
    // types have nothing to copy.
    for (BulletType type : {BulletType::Missile_1, BulletType::SmokeGrenade,
                            BulletType::TeleportGunBullet, BulletType::Present}) {
        EXPECT_EQ(pool_->Shoot(type, Vector3::zero, Quaternion::identity, nullptr, true), nullptr);
    }
    EXPECT_EQ(pool_->SpawnGrenade(Vector3::zero, Quaternion::identity, 3), nullptr);
}

TEST_F(WeaponsPoolManagerTest, SurfaceParticlesFaceTheNormalAndGoBackAfterTheirTime) {
    pool_->ShowSurfaceImpact(Vector3(0, 1, 0), Vector3(1, 0, 0), BulletType::GunBullet);
    GameObject* impact = pool_->lastImpact.Get();
    ASSERT_NE(impact, nullptr);
    EXPECT_EQ(impact->transform().up(), Vector3(1, 0, 0));
    h_.StepSeconds(0.7f);
    EXPECT_TRUE(ObjectPool::IsSpawned(impact));
    // The effect is still out at 0.7 s and back at 0.9 s in total, so its time must end between
    // the two.
    h_.StepSeconds(0.2f);
    EXPECT_FALSE(ObjectPool::IsSpawned(impact));
}

}  // namespace
}  // namespace sk::testing
