/*
 * Runs weapons on a shooter instantiated in an offline room and checks ammo, reloads, muzzle
 * choice, aim and flame reach. The fixture's probe receives the reload and shot calls, while
 * bullets are counted in the shared pool. Tables reuse one world for all their rows, so a row has
 * to clear what the row before left behind.
 */
#include "character/weapons/BaseWeaponScript.h"

#include <gtest/gtest.h>

#include "character/damage/DamageReciver2.h"
#include "character/weapons/FlameThrowerGun.h"
#include "character/weapons/MissileTurretGun.h"
#include "character/weapons/PlayerWeaponManager.h"
#include "character/weapons/tests/WeaponFixture.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/physics/BoxCollider.h"
#include "platform/roomclient/RoomClient.h"

namespace sk::testing {
namespace {

// One world in an offline room: the shooter is ours.
class BaseWeaponScriptTest : public ::testing::Test {
protected:
    // The order matters: the template is registered under the name that Instantiate asks for,
    // offline mode is set before the room is created, and the shooter is made only after the room
    // has had a frame.
    BaseWeaponScriptTest() : h_(1, 0.02f), scope_(h_.world()) {
        pool_ = &MakePool(h_.world());
        GameObject& shooter = h_.world().templates().Create("Shooter");
        shooter.AddComponent<NetworkView>();
        shooter.AddComponent<ShooterProbe>();
        RoomClient& rooms = h_.world().Service<RoomClient>();
        rooms.SetOfflineMode(true);
        h_.StepFrames(1);
        rooms.CreateRoom("", {});
        h_.StepFrames(1);
        shooter_ = rooms.Instantiate("Shooter", Vector3::zero, Quaternion::identity, 0, {});
        probe_ = shooter_->GetComponent<ShooterProbe>();
    }
    int Bullets() const { return ObjectPool::CountSpawned(pool_->gunBullet.Get()); }

    // Declared before scope_, so the world exists when the scope opens on it and is destroyed
    // after the scope has closed.
    WorldHarness h_;
    World::Scope scope_;
    WeaponsPoolManager* pool_ = nullptr;
    GameObject* shooter_ = nullptr;
    ShooterProbe* probe_ = nullptr;
};

struct MagazineCase {
    const char* name;
    int startAmmo;
    int fires;
    int reloads;  // Reload() calls after the shots
    int ammoAfter;
    int bullets;
    int reloadCalls;  // "ReloadR" sent
    bool reloading;
};

// The rows with an empty magazine and with a last shot belong together: going from 1 to 0 sends no
// "ReloadR", and it takes a further Fire() at 0 to send one. That Fire() spawns no bullet and
// leaves the ammo at 0.
TEST_F(BaseWeaponScriptTest, TheMagazineSpendsAShotPerFireAndReloadsOnlyWhenBelowItsMaximum) {
    const MagazineCase cases[] = {
        {"three shots from a full magazine", 30, 3, 0, 27, 3, 0, false},
        {"an empty magazine starts a reload and spawns nothing", 0, 1, 0, 0, 0, 1, true},
        {"a full magazine does not reload", 30, 0, 1, 30, 0, 0, false},
        {"a magazine above its maximum keeps its shots", 36, 0, 1, 36, 0, 0, false},
        {"a second reload during a reload is ignored", 10, 0, 2, 10, 0, 1, true},
        {"the last shot does not start a reload by itself", 1, 1, 0, 0, 1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Bullets() counts the copies still out of the pool, so those of the previous row would be
        // added to this one's.
        ObjectPool::RecycleAll();
        auto& weapon = MakeWeapon<BaseWeaponScript>(*shooter_, 1);
        weapon.MAX_AMMO = 30;
        h_.StepFrames(1);
        // The probe lives on the shooter and outlasts the row's weapon. Zeroing it after the frame
        // leaves only the calls made by the shots and reloads below.
        probe_->reloads = 0;
        weapon.SetAmmo(c.startAmmo);
        for (int i = 0; i < c.fires; ++i)
            weapon.Fire();
        for (int i = 0; i < c.reloads; ++i)
            weapon.Reload();
        EXPECT_EQ(weapon.ammo, c.ammoAfter);
        EXPECT_EQ(Bullets(), c.bullets);
        EXPECT_EQ(probe_->reloads, c.reloadCalls);
        EXPECT_EQ(weapon.isReloading, c.reloading);
        // Removed at once and not at the end of the frame, so no weapon of this row is alive when
        // the next one is made.
        Object::DestroyImmediate(&weapon.gameObject());
    }
}

TEST_F(BaseWeaponScriptTest, AFinishedReloadFillsTheMagazineAndAnEnableResetsTheWeapon) {
    auto& weapon = MakeWeapon<BaseWeaponScript>(*shooter_, 3);
    weapon.shootType = ShootType::ByQueue;
    h_.StepFrames(1);
    weapon.SetAmmo(0);
    // At 0 ammo this call only starts the reload, which OnReloadFinished then ends directly, with
    // no wait.
    weapon.Fire();
    ASSERT_TRUE(weapon.isReloading);
    weapon.OnReloadFinished();
    EXPECT_FALSE(weapon.isReloading);
    EXPECT_EQ(weapon.ammo, weapon.MAX_AMMO);
    weapon.Fire();
    weapon.Fire();
    // Fire() has run three times, but the call on the empty magazine did not count as a shot.
    EXPECT_EQ(weapon.shotCounter, 2);
    // Hiding and showing is what resets the weapon: two shots had been spent and the counter stood
    // at 2.
    weapon.SetEquipped(false);
    weapon.SetEquipped(true);
    EXPECT_EQ(weapon.ammo, weapon.MAX_AMMO) << "a weapon shown again has a full magazine";
    EXPECT_EQ(weapon.shotCounter, 0);
    weapon.SetEquipped(false);
    weapon.Fire();
    EXPECT_EQ(weapon.ammo, weapon.MAX_AMMO) << "a hidden weapon does not fire";
}

// With three pivots, ByQueue sends its fourth shot from 3 % 3 = 0, the first pivot again. AllAtOne
// spawns 4 x 3 = 12 bullets yet spends 4 shots, because a plain gun pays per Fire() and not per
// bullet.
TEST_F(BaseWeaponScriptTest, ShootTypesChooseTheMuzzlePoints) {
    struct Case {
        const char* name;
        ShootType type;
        std::vector<float> pivotX;  // the x of each bullet spawned by four Fire()
        int ammoSpent;
    };
    const Case cases[] = {
        {"ByQueue takes the pivots in turn", ShootType::ByQueue, {0, 1, 2, 0}, 4},
        {"AllAtOne fires every pivot, one shot each Fire",
         ShootType::AllAtOne,
         {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2},
         4},
        {"SingleOne always the first", ShootType::SingleOne, {0, 0, 0, 0}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ObjectPool::RecycleAll();
        // The three pivots stand at x = 0, 1 and 2, so a bullet's x names the pivot it left from.
        auto& weapon = MakeWeapon<BaseWeaponScript>(*shooter_, 3);
        weapon.shootType = c.type;
        h_.StepFrames(1);
        std::vector<float> xs;
        for (int i = 0; i < 4; ++i) {
            const int before = weapon.shotCounter;
            weapon.Fire();
            (void)before;
        }
        // No frame runs between the shots and this read, so the bullets have not flown yet. The
        // comparison also covers their order.
        for (const auto& copy : ObjectPool::GetSpawned(pool_->gunBullet.Get()))
            xs.push_back(copy->transform().position().x);
        EXPECT_EQ(xs, c.pivotX);
        EXPECT_EQ(weapon.MAX_AMMO - weapon.ammo, c.ammoSpent);
        Object::DestroyImmediate(&weapon.gameObject());
    }
}

TEST_F(BaseWeaponScriptTest, ATurretSpendsOneShotPerPivotItFires) {
    // One event with three pivots costs three shots here, unlike AllAtOne on a plain gun, which
    // pays one. The probe takes the place of the shot sender and records each start point, the
    // third being the pivot at x = 2.
    auto& turret = MakeWeapon<MissileTurretGun>(*shooter_, 3);
    turret.shootType = ShootType::AllAtOne;
    turret.shootRPCDelegate = probe_;
    h_.StepFrames(1);
    turret.PushBulletEvent();
    EXPECT_EQ(turret.MAX_AMMO - turret.ammo, 3);
    ASSERT_EQ(probe_->sentFrom.size(), 3u);
    EXPECT_EQ(probe_->sentFrom[2].x, 2.0f);
}

TEST_F(BaseWeaponScriptTest, TheOwnersShotsAimAtTheTargetPoint) {
    auto& manager = shooter_->AddComponent<PlayerWeaponManager>();
    auto& weapon = MakeWeapon<BaseWeaponScript>(*shooter_, 1);
    h_.StepFrames(1);
    weapon.SetEquipped(true);  // the manager hid it: it has no catalogue id to start with
    weapon.SetGunInfo(weapon.GetComponent<GunInfoMB>());  // an enable forgets the record
    manager.bulletTargetPoint = Vector3(10, 1, 10);
    weapon.Fire();
    ASSERT_TRUE(weapon.lastBullet);
    const Vector3 forward = weapon.lastBullet->transform().forward();
    // The direction is level because the muzzle is as high as the target point, at y = 1; equal x
    // and z parts put it halfway between the two axes.
    EXPECT_EQ(forward, Vector3(1, 0, 1).normalized());
    EXPECT_TRUE(weapon.lastBullet->isOriginal);
    EXPECT_FLOAT_EQ(weapon.lastBullet->damage, 10.0f);
}

struct FlameCase {
    const char* name;
    Vector3 target;
    bool burnt;
};

// The second row is the edge case: its box is centred 0.4 to the side at 4.9 ahead, so a thin ray
// along the middle line would pass it, as the box begins at x = 0.25.
TEST_F(BaseWeaponScriptTest, TheFlamethrowerBurnsWhatIsWithinItsReach) {
    const FlameCase cases[] = {
        {"3 m ahead", Vector3(0, 1, 3), true},
        {"beside the middle line at the end of the reach", Vector3(0.4f, 1, 4.9f), true},
        {"7 m ahead", Vector3(0, 1, 7), false},
        {"behind", Vector3(0, 1, -3), false},
    };
    auto& flame = MakeWeapon<FlameThrowerGun>(*shooter_, 0, 4.0f);
    // Raised to the height of the targets, so the rows differ only in distance and side.
    flame.transform().SetLocalPosition(Vector3(0, 1, 0));
    h_.StepFrames(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& target = GameObject::Create("Target");
        target.transform().SetPosition(c.target);
        target.AddComponent<BoxCollider>().SetSize(Vector3(0.3f, 0.3f, 0.3f));
        // Adds the damage up instead of keeping the last amount, so a target hit twice by one
        // Fire() would read 8 and fail the check for 4.
        struct Hp : MonoBehaviour, IHealthOwner {
            float taken = 0;
            void ApplyDamage(float amount, int) override { taken += amount; }
            void AddHealth(float) override {}
        };
        auto& hp = target.AddComponent<Hp>();
        target.AddComponent<DamageReciver2>();
        flame.Fire();
        EXPECT_FLOAT_EQ(hp.taken, c.burnt ? 4.0f : 0.0f);
        // Gone before the next row, whose Fire() then meets only its own target.
        Object::DestroyImmediate(&target);
    }
}

}  // namespace
}  // namespace sk::testing
