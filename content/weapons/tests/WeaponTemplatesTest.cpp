/*
 * Checks the weapon templates from three sides: against the built-in catalogue, as copies inside a
 * character's container, and as a live weapon that fires. The catalogue and the records are joined
 * by weapon id, so a new catalogue weapon fails here until it has a record and a template of the
 * matching name. The firing test also needs a DataModel and a pool manager in the world, because
 * damage comes from the catalogue's gun record and bullets from the pool.
 */
#include "content/weapons/WeaponTemplates.h"

#include <gtest/gtest.h>

#include <string>

#include "character/projectiles/WeaponsPoolManager.h"
#include "character/weapons/BaseWeaponScript.h"
#include "content/catalogue/CatalogueContent.h"
#include "core/catalogue/DataModel.h"
#include "core/catalogue/ShopItem.h"
#include "core/pool/ObjectPool.h"
#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"

namespace sk {
namespace {

class WeaponTemplatesTest : public ::testing::Test {
protected:
    WeaponTemplatesTest() : scope_(h_.world()) { WeaponTemplates::RegisterAll(); }

    testing::WorldHarness h_;
    World::Scope scope_;
};

TEST_F(WeaponTemplatesTest, EveryWeaponOfTheCatalogueHasATemplateFoundByItsId) {
    const auto content = CatalogueContent::LoadBuiltin();
    ASSERT_TRUE(content.ok());
    // An empty catalogue would make the loop below pass without checking anything.
    ASSERT_FALSE(content.data->weapons.empty());
    for (const auto& entry : content.data->weapons) {
        SCOPED_TRACE(entry.item.id);
        EXPECT_EQ(entry.item.templateName, WeaponTemplates::TemplateName(entry.item.id));
        ASSERT_NE(WeaponTemplates::Find(entry.item.id), nullptr) << "no record";
        GameObject* original = h_.world().templates().Find(entry.item.templateName);
        ASSERT_NE(original, nullptr);
        const auto* weapon = original->GetComponent<BaseWeaponScript>();
        ASSERT_NE(weapon, nullptr);
        EXPECT_EQ(weapon->GetWeaponId(), entry.item.id);
        // Gun, Sniper and Rocket records all have to report false here; Melee is the one kind that
        // reports true.
        EXPECT_EQ(weapon->IsMelee(),
                  WeaponTemplates::Find(entry.item.id)->kind == WeaponTemplates::Kind::Melee);
        if (!weapon->IsMelee()) {
            EXPECT_FALSE(weapon->bulletPivots.empty());
            for (const auto& pivot : weapon->bulletPivots)
                EXPECT_TRUE(pivot) << "every muzzle point exists";
        }
    }
}

TEST_F(WeaponTemplatesTest, ACharacterContainerGetsOneCopyOfEachWeapon) {
    GameObject& character = h_.world().templates().Create("TestCharacter");
    GameObject& guns = h_.world().CreateGameObject("Guns");
    guns.transform().SetParent(&character.transform(), false);
    WeaponTemplates::AddTo(guns);
    const auto weapons = guns.GetComponentsInChildren<BaseWeaponScript>(true);
    // Stops the test on a size mismatch, which also keeps the index into Records() in range below.
    // The pairwise comparison then fixes the order as well as the content.
    ASSERT_EQ(weapons.size(), WeaponTemplates::Records().size());
    for (std::size_t i = 0; i < weapons.size(); ++i)
        EXPECT_EQ(weapons[i]->GetWeaponId(), WeaponTemplates::Records()[i].id);
}

// A weapon from its template, held in a scene with the catalogue and the
// pool manager: the shot carries the gun record's damage.
TEST_F(WeaponTemplatesTest, AWeaponFromItsTemplateFiresWithItsRecordsDamage) {
    GameObject* dataModel = nullptr;
    {
        World::BuildScope build(h_.world());
        dataModel = &CatalogueContent::CreateDataModel().gameObject();
    }
    WeaponsPoolManager& pool = WeaponTemplates::AddPoolManager();
    // DataModel publishes its instance in its start routine and builds the catalogue a frame
    // later, so frames must pass before the instance is dereferenced on the next line.
    h_.StepFrames(2);
    const GunInfo* record = (*DataModel::instance)->GetGunInfo("shotgun");
    ASSERT_NE(record, nullptr);
    GameObject& holder = GameObject::Create("Holder");
    holder.AddComponent<NetworkView>();
    GameObject& shotgun =
        Object::Instantiate(*h_.world().templates().Find(WeaponTemplates::TemplateName("shotgun")),
                            &holder.transform(), false);
    auto* weapon = shotgun.GetComponent<BaseWeaponScript>();
    ASSERT_NE(weapon, nullptr);
    h_.StepFrames(1);
    weapon->Fire();
    // Six bullets leave the pool for a single Fire, yet the magazine check below expects one round
    // to be spent, not six.
    EXPECT_EQ(ObjectPool::CountSpawned(pool.gunBullet.Get()), 6) << "one pellet per muzzle point";
    ASSERT_TRUE(weapon->lastBullet);
    EXPECT_FLOAT_EQ(weapon->lastBullet->damage, record->GetDamage());
    EXPECT_TRUE(weapon->lastBullet->isOriginal);
    EXPECT_EQ(weapon->ammo, 7) << "one shot of the magazine per Fire";
    EXPECT_FLOAT_EQ(weapon->shootDuration, record->GetFireRate());

    // An id the catalogue lacks: its shots deal nothing, and one line says why.
    shotgun.GetComponent<ShopItem>()->id = "no_such_gun";
    // Taking the weapon out of hand and back makes it pick up the changed id before the next
    // shots.
    weapon->SetEquipped(false);
    weapon->SetEquipped(true);
    // Several calls are needed to tell a message logged once from one logged for each shot.
    for (int i = 0; i < 3; ++i)
        weapon->Fire();
    ASSERT_TRUE(weapon->lastBullet);
    EXPECT_FLOAT_EQ(weapon->lastBullet->damage, 0.0f);
    int lines = 0;
    for (const LogEntry& entry : h_.world().log().Entries()) {
        if (entry.text.find("No gun record for weapon \"no_such_gun\"") != std::string::npos)
            ++lines;
    }
    EXPECT_EQ(lines, 1) << "once, not once per shot";
    (void)dataModel;
}

}  // namespace
}  // namespace sk
