/*
 * Checks the explosive templates against the Blasts table and then through the pool manager that
 * hands out copies of them. Adding the pool manager comes first, as the template lookups, the
 * spawned grenades and the explosion effects are all read after it has been made in the test's
 * world.
 */
#include <gtest/gtest.h>

#include "character/explosives/BaseGrenade.h"
#include "character/explosives/GroundMine.h"
#include "character/explosives/Missile.h"
#include "character/projectiles/WeaponsPoolManager.h"
#include "content/weapons/ExplosiveTemplates.h"
#include "content/weapons/WeaponTemplates.h"
#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/physics/Rigidbody.h"
#include "platform/roomclient/NetworkView.h"

namespace sk {
namespace {

TEST(ExplosiveTemplatesTest, EveryExplosiveHasItsTypeAndABodyAndThePoolHandsThemOut) {
    testing::WorldHarness h;
    World::Scope scope(h.world());
    WeaponsPoolManager& pool = WeaponTemplates::AddPoolManager();
    for (const auto& blast : ExplosiveTemplates::Blasts()) {
        SCOPED_TRACE(blast.templateName);
        GameObject* root = h.world().templates().Find(blast.templateName);
        ASSERT_NE(root, nullptr);
        auto* projectile = root->GetComponent<BaseBulletScript>();
        ASSERT_NE(projectile, nullptr);
        EXPECT_EQ(projectile->type, blast.type);
        EXPECT_NE(root->GetComponent<Rigidbody>(), nullptr);
        // Entries whose script is not a BaseGrenade are checked for type and body alone; damage
        // and radius are compared where the cast succeeds.
        if (auto* grenade = dynamic_cast<BaseGrenade*>(projectile)) {
            EXPECT_FLOAT_EQ(grenade->damage, blast.damage);
            EXPECT_FLOAT_EQ(grenade->damageRadius, blast.radius);
        }
    }
    // The mine is a networked object of its layer.
    EXPECT_NE(
        h.world().templates().Find(ExplosiveTemplates::kGroundMine)->GetComponent<NetworkView>(),
        nullptr);
    // Hand throws by their codes, and the launchers' projectiles by type.
    const int codes[] = {2, 4, 5, 6};
    // Runs parallel to codes: the same index gives the code and the type it must produce. A throw
    // code is not the enum value. Codes 2, 4 and 5 happen to equal theirs, but code 6 must give
    // Present, whose value is 11, while value 6 is BlasterBullet.
    const BulletType thrown[] = {BulletType::Grenade, BulletType::SmokeGrenade,
                                 BulletType::MolotovGrenade, BulletType::Present};
    for (int i = 0; i < 4; ++i) {
        GameObject* copy = pool.SpawnGrenade(Vector3::zero, Quaternion::identity, codes[i]);
        ASSERT_NE(copy, nullptr) << "code " << codes[i];
        EXPECT_EQ(copy->GetComponent<BaseGrenade>()->type, thrown[i]);
    }
    for (BulletType type : {BulletType::Missile_1, BulletType::GrenadeGunBullet})
        EXPECT_NE(pool.Shoot(type, Vector3::zero, Quaternion::identity, nullptr, true), nullptr);
    for (const Handle<GameObject>& effect :
         {pool.grenadeExplosion, pool.missile1Explosion, pool.smokeGrenadeExplosion,
          pool.molotovGrenadeExplosion})
        EXPECT_TRUE(effect);
    // Unlike the single effect handles above, the present's explosions are a list, so its length
    // is checked.
    EXPECT_EQ(pool.presentExplosions.size(), 1u);
}

}  // namespace
}  // namespace sk
