/*
 * Checks the traced bullet from launch to impact, and the pool manager's timers and hole cap
 * behind it. Most tests place a box in the line of fire, shoot, step the simulated time past the
 * travel time, then count damage on a probe and the effects still out of the pool. The times
 * therefore depend on the bullet speed of 200 and on how long each effect stays out. The near-miss
 * test needs no world and calls the static geometry check directly.
 */
#include <gtest/gtest.h>

#include "character/projectiles/tests/ProjectileFixture.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace sk::testing {
namespace {

using GunBulletTest = ProjectileFixture;

struct ReachCase {
    const char* name;
    float distance;
    bool damaged;
};

// The bullet ages twice per frame: with speed 200 and life time 2 it reaches
// 200 units before it is given back.
TEST_F(GunBulletTest, ATargetIsDamagedAfterTheTravelTimeOnlyWithinHalfTheLifeTime) {
    // The limit is 1 s of flight, half the life time of 2. At 190 the hit is due after 0.95 s and
    // still lands; at 210 it would be due after 1.05 s, when the bullet is already gone.
    const ReachCase cases[] = {
        {"wall at 100 m: hit after 0.5 s", 100.0f, true},
        {"wall at 190 m: hit after 0.95 s", 190.0f, true},
        {"wall at 210 m: bullet gone first", 210.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& wall = Box(c.distance);
        auto& probe = wall.AddComponent<DamageProbe>();
        Fire(25, true);
        const float travel = c.distance / 200.0f;
        // Stops 0.05 s before the hit is due, and the next step ends 0.05 s after it, so both an
        // early and a late hit fail.
        h_.StepSeconds(travel - 0.05f);
        EXPECT_EQ(probe.hits, 0);
        h_.StepSeconds(0.1f);
        EXPECT_EQ(probe.hits, c.damaged ? 1 : 0);
        // Runs well past the end of the flight to show that the hit lands once only and that the
        // bullet has gone back.
        h_.StepSeconds(1.2f);
        EXPECT_EQ(probe.hits, c.damaged ? 1 : 0);
        EXPECT_FLOAT_EQ(probe.taken, c.damaged ? 25.0f : 0.0f);
        EXPECT_EQ(Spawned(bullet_), 0) << "every bullet is back in the pool";
        // The old wall must be gone before the next case, or the box at 100 would stop the trace
        // meant for the one at 190.
        Object::Destroy(wall);
        h_.StepFrames(1);
    }
}

struct ImpactCase {
    const char* name;
    bool damageable;
    bool bodyPart;
    int blood, particles, holes;
};

TEST_F(GunBulletTest, TheImpactShownDependsOnWhatWasHit) {
    const ImpactCase cases[] = {
        {"plain wall: particles and a hole", false, false, 0, 1, 1},
        {"damageable crate: particles, no hole", true, false, 0, 1, 0},
        {"body part: blood, no hole", true, true, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Bullet holes have no timer, so one left from an earlier case could be counted in this
        // one.
        ObjectPool::RecycleAll();
        GameObject& target = Box(20);
        if (c.damageable)
            target.AddComponent<DamageProbe>();
        if (c.bodyPart)
            target.SetTag("BodyPart");
        Fire(10, true);
        // The hit lands after 20 / 200 = 0.1 s. At 0.2 s the particles (0.8 s) and the blood (1 s)
        // are still out to be counted.
        h_.StepSeconds(0.2f);
        EXPECT_EQ(Spawned(blood_), c.blood);
        EXPECT_EQ(Spawned(particles_), c.particles);
        EXPECT_EQ(Spawned(hole_) + Spawned(playerHole_), c.holes);
        Object::Destroy(target);
        h_.StepFrames(1);
    }
}

TEST_F(GunBulletTest, OnlyTheShootersCopyDealsDamageButEveryCopyShowsTheImpact) {
    GameObject& target = Box(20);
    target.SetTag("BodyPart");
    auto& probe = target.AddComponent<DamageProbe>();
    Fire(10, false);
    h_.StepSeconds(0.3f);
    EXPECT_EQ(probe.hits, 0);
    EXPECT_EQ(Spawned(blood_), 1);
    Fire(10, true);
    h_.StepSeconds(0.3f);
    EXPECT_EQ(probe.hits, 1);
}

TEST_F(GunBulletTest, ATriggerOnTheWayDoesNotEndTheBullet) {
    // A pickup zone the trace ignores (layer 2) but the bullet's body touches.
    GameObject& withBody = h_.world().templates().Create("TestBulletWithBody");
    withBody.AddComponent<GunBullet>().speed = 200.0f;
    withBody.AddComponent<SphereCollider>().SetIsTrigger(true);
    withBody.AddComponent<Rigidbody>().SetIsKinematic(true);
    pool_->gunBullet = &withBody;
    GameObject& zone = Box(10, "PickupZone");
    zone.SetLayer(2);
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    // Long in the flight direction: at 60 frames per second the bullet moves about 3.3 units a
    // frame, so it cannot step over 20 units without a contact.
    zone.GetComponent<BoxCollider>()->SetSize(Vector3(4, 4, 20));
    GameObject& wall = Box(60);
    auto& probe = wall.AddComponent<DamageProbe>();
    Fire(10, true);
    h_.StepSeconds(0.5f);
    EXPECT_EQ(probe.hits, 1);
}

TEST_F(GunBulletTest, AnImpactTimerDoesNotRecycleTheSameCopyHandedOutAgain) {
    GameObject* single = &h_.world().templates().Create("TestSingle");
    // A pool of one copy makes the second spawn reuse the first, which is the case under test.
    ObjectPool::CreatePool(single, 1);
    GameObject* effect = pool_->SpawnEffect(single, Vector3::zero, Quaternion::identity);
    ASSERT_NE(effect, nullptr);
    pool_->RecycleAfter(1.0f, *effect);
    h_.StepSeconds(0.5f);
    ObjectPool::Recycle(effect);
    GameObject* again = pool_->SpawnEffect(single, Vector3::zero, Quaternion::identity);
    ASSERT_EQ(again, effect) << "the pool hands the same copy out again";
    // Now 1.2 s have passed since the first timer was set for 1 s, so it has come due and must
    // have been ignored.
    h_.StepSeconds(0.7f);
    EXPECT_TRUE(ObjectPool::IsSpawned(again)) << "the first spawn's timer must not end the second";
    pool_->RecycleAfter(0.5f, *again);
    h_.StepSeconds(0.6f);
    EXPECT_FALSE(ObjectPool::IsSpawned(again));
}

TEST_F(GunBulletTest, BulletHolesAreCappedAndTheOldestGoesFirst) {
    GameObject& wall = Box(5);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit, 10.0f));
    std::vector<Handle<GameObject>> holes;
    // One more than the cap, so exactly one hole, the first, has to go back.
    for (std::size_t i = 0; i < WeaponsPoolManager::kMaxBulletHoles + 1; ++i) {
        pool_->PlaceBulletHole(hit, false);
        holes.emplace_back(pool_->lastBulletHole);
    }
    EXPECT_EQ(static_cast<std::size_t>(Spawned(hole_)), WeaponsPoolManager::kMaxBulletHoles);
    EXPECT_FALSE(ObjectPool::IsSpawned(holes.front().Get()));
    EXPECT_TRUE(ObjectPool::IsSpawned(holes.back().Get()));
    EXPECT_EQ(holes.back()->transform().parent(), &wall.transform());
}

struct NearMissCase {
    const char* name;
    Vector3 head;
    bool flashes;
};

TEST(GunBulletNearMiss, APassWithinTwoAndAHalfMetresAheadOfTheStartCounts) {
    // The last three rows sit at the limits: the radius itself does not count, nor does a point
    // behind the start or past the trace length of 250.
    const NearMissCase cases[] = {
        {"2 m beside the path", Vector3(2, 0, 50), true},
        {"on the path", Vector3(0, 0, 100), true},
        {"3 m beside the path", Vector3(3, 0, 50), false},
        {"exactly 2.5 m", Vector3(2.5f, 0, 50), false},
        {"behind the start", Vector3(1, 0, -5), false},
        {"beyond the trace", Vector3(0, 0, 251), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The direction has length 3 on purpose. Without normalizing, a head at z = 50 would give
        // t = 150 and a nearest point at z = 450, and the first row would fail.
        EXPECT_EQ(GunBullet::PassesNear(Vector3::zero, Vector3(0, 0, 3), c.head), c.flashes);
    }
}

}  // namespace
}  // namespace sk::testing
