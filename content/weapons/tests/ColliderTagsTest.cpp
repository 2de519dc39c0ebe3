// The tags by which creatures and props tell a flying bullet or a fire from
// anything else are carried by the templates themselves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character/projectiles/WeaponsPoolManager.h"
#include "content/effects/EffectTemplates.h"
#include "content/weapons/ExplosiveTemplates.h"
#include "content/weapons/WeaponTemplates.h"
#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/physics/Collider.h"

namespace sk {
namespace {

// Each test gets a world of its own, and the template builders are registered before the test body
// runs, so a lookup by name can succeed from the first line.
class ColliderTagsTest : public ::testing::Test {
protected:
    ColliderTagsTest() : scope_(h_.world()) { WeaponTemplates::RegisterAll(); }

    GameObject* Template(const std::string& name) { return h_.world().templates().Find(name); }

    // Must stay declared before scope_: members are initialised in declaration order and destroyed
    // in reverse, so the scope opens on a live world and closes before that world goes.
    testing::WorldHarness h_;
    World::Scope scope_;
};

TEST_F(ColliderTagsTest, EveryShotProjectileWithAColliderIsTaggedBulletAndTracedOnesHaveNone) {
    struct Case {
        std::string name;
        bool flies;  // has a collider of its own; else it is traced
    };
    std::vector<Case> cases{{ExplosiveTemplates::kMissile, true},
                            {ExplosiveTemplates::kLauncherGrenade, true}};
    // The expectation follows from the type: an Arrow entry must have a collider, an entry of
    // another type must have none. A new record is covered without touching the test, but a new
    // flying type needs this condition extended.
    for (const WeaponTemplates::Projectile& p : WeaponTemplates::Projectiles())
        cases.push_back({p.templateName, p.type == BulletType::Arrow});
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GameObject* root = Template(k.name);
        ASSERT_NE(root, nullptr);
        const auto colliders = root->GetComponentsInChildren<Collider>(true);
        // Fails both for a flying projectile without a collider and for a traced one that has
        // gained one.
        EXPECT_EQ(!colliders.empty(), k.flies);
        // Readers compare the collider's own object.
        for (const Collider* collider : colliders)
            EXPECT_TRUE(collider->CompareTag(WeaponTemplates::kBulletTag));
    }
}

TEST_F(ColliderTagsTest, EveryFireZoneHasATaggedTriggerThatBulletsAndSightPass) {
    // The manager has to exist first, because the burning vehicle's fire is reached through its
    // carFire handle.
    const WeaponsPoolManager& pool = WeaponTemplates::AddPoolManager();
    struct Case {
        const char* name;
        GameObject* root;
    };
    for (const Case& k : {Case{"molotov fire", Template(EffectTemplates::kMolotovFire)},
                          Case{"burning vehicle", pool.carFire.Get()}}) {
        SCOPED_TRACE(k.name);
        GameObject* root = k.root;
        ASSERT_NE(root, nullptr);
        const auto colliders = root->GetComponentsInChildren<Collider>(true);
        // Without this check a fire with no colliders would pass, as the loop below would run zero
        // times.
        ASSERT_FALSE(colliders.empty());
        for (const Collider* collider : colliders) {
            EXPECT_TRUE(collider->isTrigger());
            EXPECT_TRUE(collider->CompareTag(EffectTemplates::kMolotovFireTag) ||
                        collider->CompareTag(EffectTemplates::kFireTag));
            EXPECT_EQ(collider->gameObject().layer(), 2);
        }
    }
}

TEST_F(ColliderTagsTest, ThrownAndPlacedExplosivesAreNotBullets) {
    // A grenade at rest or a mine underfoot must not read as a shot.
    for (const char* name : {ExplosiveTemplates::kFragGrenade, ExplosiveTemplates::kMolotov,
                             ExplosiveTemplates::kGroundMine, ExplosiveTemplates::kBarrelBomb}) {
        SCOPED_TRACE(name);
        GameObject* root = Template(name);
        ASSERT_NE(root, nullptr);
        // Compares the tag of the root object itself; tags on child objects are not looked at
        // here.
        EXPECT_FALSE(root->CompareTag(WeaponTemplates::kBulletTag));
    }
}

}  // namespace
}  // namespace sk
