// One client: how each explosive flies, when it blows up and what it leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character/damage/DamageReciver2.h"
#include "character/damage/IHealthOwner.h"
#include "character/effects/MolotovFireZone.h"
#include "character/explosives/ArmGrenade.h"
#include "character/explosives/GrenadeBullet.h"
#include "character/explosives/MolotovBullet.h"
#include "character/launchers/ArmGrenadeLauncher.h"
#include "character/launchers/GrenadeGun.h"
#include "character/motor/CharacterMotor.h"
#include "character/projectiles/WeaponsPoolManager.h"
#include "content/effects/EffectTemplates.h"
#include "content/weapons/ExplosiveTemplates.h"
#include "content/weapons/WeaponTemplates.h"
#include "core/pool/ObjectPool.h"
#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/roomclient/NetworkView.h"
#include "sandbox/inventory/InventoryObject.h"
#include "vehicles/base/Vehicle.h"

namespace sk {
namespace {

// Logs every amount it is dealt and keeps no hit points, so it cannot die and a test can compare
// the exact list. A single 60 in it proves one hit of the right size, where a running total would
// hide how the damage was split.
class HealthProbe : public MonoBehaviour, public IHealthOwner {
public:
    std::vector<float> hits;
    void ApplyDamage(float amount, int) override { hits.push_back(amount); }
    void AddHealth(float) override {}
};

// A prop that always reports itself as selected, which is how the barrel bomb test presents one
// that somebody is holding.
class HeldProp : public InventoryObject {
public:
    bool IsSelected() const override { return true; }
};

// A character that records the throws its launcher sends.
class RecordingCharacter : public CharacterMotor {
public:
    std::vector<float> strengths;
    int stops = 0;
    // The strength is stored and nothing is sent, so the test itself plays the receiving side by
    // passing the stored value to ThrowProjectile.
    void SendThrowBullet(Vector3, Vector3, float strength) override {
        strengths.push_back(strength);
    }
    void StopShooting() override { ++stops; }
};

// The engine adds this suffix to the name of an instantiated template, so impacts are compared
// with the suffixed name.
std::string Clone(const char* name) {
    return std::string(name) + "(Clone)";
}

class ExplosivesTest : public ::testing::Test {
protected:
    // The harness is declared before the scope and so is built first, which the scope needs
    // because it takes the harness's world. Both exist before the body creates objects, so these
    // land in that world.
    ExplosivesTest() : h_(1, 0.02f), scope_(h_.world()) {
        WeaponTemplates::RegisterAll();
        GameObject& ground = GameObject::Create("Ground");
        // The box is 1 m high and centred at -0.5, which puts the ground's surface at y 0.
        ground.transform().SetPosition(Vector3(0, -0.5f, 0));
        ground.AddComponent<BoxCollider>().SetSize(Vector3(80, 1, 80));
        pool_ = &WeaponTemplates::AddPoolManager();
        GameObject& thrower = GameObject::Create("Thrower");
        // The thrower stands 30 m behind the origin, well away from the blasts the tests set off
        // there.
        thrower.transform().SetPosition(Vector3(0, 0, -30));
        thrower_ = &thrower.AddComponent<NetworkView>();
        h_.StepFrames(1);
    }

    GameObject& Box(const char* name, Vector3 at, Vector3 size = Vector3(4, 4, 1)) {
        GameObject& box = GameObject::Create(name);
        box.transform().SetPosition(at);
        box.AddComponent<BoxCollider>().SetSize(size);
        return box;
    }
    // The receiver and the probe sit on one object, so a test reads in the probe what the receiver
    // took. The returned reference is valid until the target is destroyed.
    HealthProbe& Target(Vector3 at) {
        GameObject& box = Box("Target", at, Vector3(1, 2, 1));
        box.AddComponent<DamageReciver2>();
        return box.AddComponent<HealthProbe>();
    }
    // A hand grenade of `code` thrown from `at` along `direction` by the thrower.
    BaseGrenade* Throw(int code, Vector3 at, Vector3 direction, float speed = 13.0f) {
        // The rotation carries the direction of the throw, because Throw() gets only a speed and a
        // torque. The result is null when the pool hands out nothing or something that is not a
        // grenade, so callers assert on it.
        GameObject* copy = pool_->SpawnGrenade(at, Quaternion::LookRotation(direction), code);
        auto* grenade = copy != nullptr ? copy->GetComponent<BaseGrenade>() : nullptr;
        if (grenade != nullptr) {
            // The thrower is set before the throw, so whatever the grenade does from then on is
            // already on its behalf.
            grenade->parentView = thrower_;
            grenade->Throw(speed, 11.0f);
        }
        return grenade;
    }
    std::string LastImpact() const {
        const GameObject* impact = pool_->lastImpact.Get();
        return impact != nullptr ? impact->name() : std::string();
    }
    // An exploded grenade goes back to the pool and is not destroyed. Its pointer can therefore
    // still be asked, and false means that it has blown up or was recycled.
    bool Out(const Component* c) const { return ObjectPool::IsSpawned(&c->gameObject()); }

    testing::WorldHarness h_;
    World::Scope scope_;
    WeaponsPoolManager* pool_ = nullptr;
    NetworkView* thrower_ = nullptr;
};

struct FuseCase {
    const char* name;
    const char* tag;
    // A `before` of 0 skips the checks in flight. The wall case steps 1.9 s, looks, then steps the
    // remaining 0.2 s, which brackets the 2 s fuse.
    float before, by;  // seconds: still out before, blown up by
};

TEST_F(ExplosivesTest, AGrenadeBouncesOffAWallAndBlowsUpAtItsFuseButAtOnceOnAPlayer) {
    const FuseCase cases[] = {
        {"wall: after its 2 s life", "Untagged", 1.9f, 2.1f},
        {"player: on contact", "Player", 0.0f, 0.4f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The wall is 1 m thick and centred at z 3, so its near face is at 2.5. A grenade found
        // short of that after 1.9 s did not pass through, though at 13 m/s it gets there in about
        // 0.2 s.
        GameObject& obstacle = Box("Obstacle", Vector3(0, 1, 3));
        obstacle.SetTag(c.tag);
        HealthProbe& near = Target(Vector3(2, 1, 1));
        BaseGrenade* grenade =
            Throw(CharacterMotor::kFragGrenade, Vector3(0, 1, 0), Vector3(0, 0, 1));
        ASSERT_NE(grenade, nullptr);
        if (c.before > 0) {
            h_.StepSeconds(c.before);
            EXPECT_TRUE(Out(grenade));
            EXPECT_EQ(grenade->audioSource->CountPlays("grenade_beep"), 8);
            EXPECT_LT(grenade->transform().position().z, 2.5f) << "bounced back";
            EXPECT_TRUE(near.hits.empty());
        }
        h_.StepSeconds(c.by - c.before);
        EXPECT_FALSE(Out(grenade));
        EXPECT_EQ(LastImpact(), Clone(EffectTemplates::kGrenadeExplosion));
        // Comparing the whole list demands exactly one hit of 60, so a second explosion would fail
        // here too.
        EXPECT_EQ(near.hits, std::vector<float>{60.0f});
        // Each case clears its obstacle and target and lets a frame pass, so that the next blast
        // meets only its own.
        Object::Destroy(&obstacle);
        Object::Destroy(&near.gameObject());
        h_.StepFrames(1);
    }
}

TEST_F(ExplosivesTest, AGrenadeGunShotBurstsOnContactAndLeavesThePooledGrenadeAsItWas) {
    Box("Wall", Vector3(0, 1, 6));
    GameObject& gun = GameObject::Create("GrenadeGun");
    gun.transform().SetParent(&thrower_->transform(), false);
    // The position is set after the parenting. Parenting with false keeps the local pose, so a
    // world position set earlier would have moved along with the thrower at z -30.
    gun.transform().SetPosition(Vector3(0, 1, 0));
    auto& weapon = gun.AddComponent<GrenadeGun>();
    weapon.bulletType = BulletType::Grenade;
    weapon.bulletPivots.emplace_back(&gun.transform());
    weapon.SpawnBulletAtPivot(0);
    // The handle holds a more general bullet type; the cast gives null if the gun fired anything
    // but a grenade.
    auto* shot = dynamic_cast<BaseGrenade*>(weapon.lastBullet.Get());
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(shot->explodeOnContact);
    EXPECT_NEAR(shot->GetComponent<Rigidbody>()->velocity().magnitude(), 20.0f, 0.01f);
    // The wall's near face is 5.5 m away, which 20 m/s covers in about 0.28 s. The shot is
    // therefore due well within this half second and long before a 2 s fuse.
    h_.StepSeconds(0.5f);
    EXPECT_FALSE(Out(shot)) << "burst against the wall 6 m away";
    // The same pooled grenade thrown by hand keeps to its fuse.
    BaseGrenade* hand = Throw(CharacterMotor::kFragGrenade, Vector3(0, 1, 0), Vector3(0, 0, 1));
    ASSERT_NE(hand, nullptr);
    // The flag set by the gun must not survive the return to the pool, or a hand throw would burst
    // at its first touch.
    EXPECT_FALSE(hand->explodeOnContact);
    // At 13 m/s the grenade reaches the wall after about 0.42 s, so by now it has touched
    // something and is still out.
    h_.StepSeconds(1.0f);
    EXPECT_TRUE(Out(hand));
}

struct LauncherCase {
    const char* name;
    int ammo;
    BulletType type;
    // `sent` is the number of throws one press should send, and `grenade` tells whether replaying
    // that throw should produce a grenade. The third case separates the two: the throw is sent and
    // uses ammo, yet no grenade appears.
    int sent;
    bool grenade;
};

TEST_F(ExplosivesTest, AnArmLauncherHeldForOneSecondThrowsWithStrength13) {
    const LauncherCase cases[] = {
        {"loaded", 2, BulletType::Grenade, 1, true},
        {"empty: the dry click", 0, BulletType::Grenade, 0, false},
        {"a bullet type without a grenade", 2, BulletType::SmokeGrenade, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& body = GameObject::Create("Character");
        body.AddComponent<NetworkView>();
        auto& character = body.AddComponent<RecordingCharacter>();
        GameObject& gun = GameObject::Create("Launcher");
        gun.transform().SetParent(&body.transform(), false);
        gun.AddComponent<AudioSource>().SetClip(AudioClip("shoot", 0.2f));
        auto& launcher = gun.AddComponent<ArmGrenadeLauncher>();
        launcher.dryFireClip = AudioClip("dry_fire", 0.1f);
        launcher.bulletPivots.emplace_back(&gun.transform());
        GameObject& loaded = GameObject::Create("Loaded");
        loaded.transform().SetParent(&gun.transform(), false);
        launcher.grenadeBulletPlaceholder = &loaded;
        launcher.bulletType = c.type;
        h_.StepFrames(1);
        launcher.SetAmmo(c.ammo);
        launcher.StartFire(1.0f);
        launcher.Fire();
        EXPECT_EQ(character.strengths.size(), static_cast<std::size_t>(c.sent));
        if (c.sent > 0) {
            EXPECT_FLOAT_EQ(character.strengths.front(), 13.0f);
            EXPECT_EQ(launcher.ammo, c.ammo - 1);
            // The loaded grenade stays visible only while ammo is left. Starting from 2, one throw
            // leaves 1, so it is still shown.
            EXPECT_EQ(loaded.activeSelf(), c.ammo - 1 > 0);
        } else {
            EXPECT_EQ(launcher.shootSound->CountPlays("dry_fire"), 1);
        }
        // The empty launcher must stop its owner as well, although it sent nothing.
        EXPECT_EQ(character.stops, 1) << "the owner stops firing after each press";
        // Every client throws what the call tells.
        if (c.sent > 0) {
            // Clearing the handle keeps a projectile of an earlier case from being taken for this
            // one, which matters for the case that expects none.
            pool_->lastProjectile.Reset();
            launcher.ThrowProjectile(Vector3(0, 1, 0), Vector3::zero, character.strengths[0]);
            auto* grenade = dynamic_cast<BaseGrenade*>(pool_->lastProjectile.Get());
            // The null test comes first because Out() dereferences its argument.
            EXPECT_EQ(grenade != nullptr && Out(grenade), c.grenade);
            if (c.grenade) {
                EXPECT_NEAR(grenade->GetComponent<Rigidbody>()->velocity().magnitude(), 13.0f,
                            0.01f);
            }
        }
        // Destroying the body takes the launcher and the placeholder below it along, and the
        // recycling brings back grenades still in flight, so no case sees the leftovers of
        // another.
        Object::Destroy(&body);
        ObjectPool::RecycleAll();
        h_.StepFrames(1);
    }
}

TEST_F(ExplosivesTest, ABarrelBombRemovesFreePropsAndSparesHeldOnesAndOccupiedVehicles) {
    auto prop = [&](const char* name, Vector3 at) -> GameObject& {
        GameObject& box = Box(name, at, Vector3(1, 1, 1));
        box.AddComponent<NetworkView>();
        return box;
    };
    // Four props stand 3 m from the barrel, one on each side, so distance cannot explain why some
    // survive. The fifth, at 20 m, is spared by distance alone.
    GameObject& free = prop("Free", Vector3(3, 0.5f, 0));
    free.AddComponent<InventoryObject>();
    GameObject& held = prop("Held", Vector3(-3, 0.5f, 0));
    held.AddComponent<HeldProp>();
    GameObject& occupied = prop("Occupied", Vector3(0, 0.5f, 3));
    occupied.AddComponent<InventoryObject>();
    occupied.AddComponent<Vehicle>().isBusyByPlayer = true;
    GameObject& empty = prop("EmptyCar", Vector3(0, 0.5f, -3));
    empty.AddComponent<InventoryObject>();
    empty.AddComponent<Vehicle>();
    GameObject& far = prop("Far", Vector3(20, 0.5f, 0));
    far.AddComponent<InventoryObject>();
    // Handles turn false once their object is destroyed, so they can be tested after the blast,
    // when the references above may no longer be used.
    Handle<GameObject> handles[] = {&free, &held, &occupied, &empty, &far};
    // The barrel is created with a turn of 90 degrees on purpose, so that the later check for 0
    // shows that it set its own rotation.
    GameObject* barrel = Object::InstantiateTemplate(ExplosiveTemplates::kBarrelBomb,
                                                     Vector3(0, 1, 0), Quaternion::Euler(0, 90, 0));
    ASSERT_NE(barrel, nullptr);
    Handle<GameObject> bomb(barrel);
    // The steps of 3.1 s and 0.3 s bracket the explosion: the bomb must exist at 3.1 s and be gone
    // by 3.4 s.
    h_.StepSeconds(3.1f);
    EXPECT_TRUE(bomb);
    EXPECT_EQ(barrel->transform().rotation().eulerAngles().y, 0.0f) << "stands upright";
    h_.StepSeconds(0.3f);
    EXPECT_FALSE(bomb) << "blown up at 3.23 s";
    // In the order of the handles: the free prop goes, the held one and the occupied vehicle stay,
    // the empty vehicle goes and the distant prop stays.
    const bool standing[] = {false, true, true, false, true};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(static_cast<bool>(handles[i]), standing[i]) << "prop " << i;
}

TEST_F(ExplosivesTest, ARocketBlowsUpOnAWallDamagingAndPushingAllButItsShooter) {
    thrower_->SetViewId(7);
    Box("Wall", Vector3(0, 1, 10));
    // The rocket flies along x 0 and the target begins at x 1.5, so it is not struck directly and
    // its damage comes from the blast at the wall.
    HealthProbe& target = Target(Vector3(2, 1, 8));
    // Something of the shooter's own within the blast.
    GameObject& own = Box("ShootersShield", Vector3(-2, 1, 8), Vector3(1, 1, 1));
    // Parenting with true keeps the world position, so the shield stays near the wall and only its
    // ownership changes. It mirrors the target at x -2, so being spared is not a matter of range.
    own.transform().SetParent(&thrower_->transform(), true);
    own.AddComponent<DamageReciver2>();
    auto& ownHealth = own.AddComponent<HealthProbe>();
    // The crate's top is at y 0.75, below the rocket's path at y 1, so it does not stop the
    // flight.
    GameObject& crate = Box("Crate", Vector3(0, 0.5f, 7), Vector3(0.5f, 0.5f, 0.5f));
    auto& body = crate.AddComponent<Rigidbody>();
    BaseBulletScript* rocket =
        pool_->Shoot(BulletType::Missile_1, Vector3(0, 1, 0), Quaternion::identity, thrower_, true);
    ASSERT_NE(rocket, nullptr);
    // The damage is set after the launch but before any step, and so ahead of the impact.
    rocket->SetDamage(50.0f);
    h_.StepSeconds(0.5f);
    EXPECT_FALSE(Out(rocket));
    EXPECT_EQ(LastImpact(), Clone(EffectTemplates::kMissileExplosion));
    EXPECT_EQ(target.hits, std::vector<float>{50.0f});
    EXPECT_TRUE(ownHealth.hits.empty());
    EXPECT_GT(body.velocity().magnitude(), 1.0f) << "pushed by the blast";
}

TEST_F(ExplosivesTest, EveryLauncherGrenadeFromThePoolIsLobbedAfresh) {
    // The second round can be given a grenade that has already flown and burst. Speed or rotation
    // left over from the first flight would change the values checked below.
    for (int shot = 0; shot < 2; ++shot) {
        SCOPED_TRACE("shot " + std::to_string(shot));
        BaseBulletScript* grenade = pool_->Shoot(BulletType::GrenadeGunBullet, Vector3(0, 1, 0),
                                                 Quaternion::identity, thrower_, true);
        ASSERT_NE(grenade, nullptr);
        const Vector3 v = grenade->GetComponent<Rigidbody>()->velocity();
        EXPECT_NEAR(v.magnitude(), 25.0f, 0.01f);
        // The angle is the climb above the horizontal: at 25 m/s, 6.15 degrees means an upward
        // speed of about 2.68 m/s.
        EXPECT_NEAR(std::asin(v.y / v.magnitude()) * 180.0f / 3.14159265f, 6.15f, 0.05f);
        h_.StepSeconds(2.0f);
        EXPECT_FALSE(Out(grenade)) << "burst on the ground";
    }
}

TEST_F(ExplosivesTest, AMolotovLeavesAFireWhereItLandsOnBehalfOfItsThrower) {
    // From 2 m up at 5 m/s the bottle needs at most 0.4 s to land, so 0.6 s covers the fall.
    BaseGrenade* molotov = Throw(CharacterMotor::kMolotov, Vector3(4, 2, 0), Vector3(0, -1, 0), 5);
    ASSERT_NE(molotov, nullptr);
    h_.StepSeconds(0.6f);
    EXPECT_FALSE(Out(molotov));
    EXPECT_EQ(LastImpact(), Clone(EffectTemplates::kMolotovExplosion));
    const auto fires = Object::FindObjectsOfType<MolotovFireZone>();
    ASSERT_EQ(fires.size(), 1u);
    EXPECT_NEAR(fires[0]->transform().position().x, 4.0f, 0.2f);
    // The fire lies on the ground's surface at y 0, the point of contact, and not at the height of
    // the bottle's centre.
    EXPECT_NEAR(fires[0]->transform().position().y, 0.0f, 0.1f);
    EXPECT_FLOAT_EQ(fires[0]->damagePerSecond, 10.0f);
    EXPECT_FLOAT_EQ(fires[0]->maxRadius, 3.0f);
    EXPECT_EQ(fires[0]->ownerView.Get(), thrower_);

    // Without its fire template a molotov says so and leaves no fire.
    BaseGrenade* bare = Throw(CharacterMotor::kMolotov, Vector3(-4, 2, 0), Vector3(0, -1, 0), 5);
    ASSERT_NE(bare, nullptr);
    // The template is removed from this one bottle after the throw but before it lands, since the
    // collision is when it is read.
    static_cast<MolotovBullet*>(bare)->fireZoneTemplate = nullptr;
    h_.StepSeconds(0.6f);
    // The first fire is still burning, so a count of 1 means that the second bottle added none.
    EXPECT_EQ(Object::FindObjectsOfType<MolotovFireZone>().size(), 1u);
    bool logged = false;
    // Only part of the text is searched for, because the message also contains the object's name.
    for (const LogEntry& entry : h_.world().log().Entries())
        logged = logged || (entry.level == LogLevel::Error &&
                            entry.text.find("no fire zone template") != std::string::npos);
    EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace sk
