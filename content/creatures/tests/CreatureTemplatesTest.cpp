/*
 * Checks the creature templates as they are built, mostly without spawning them. The fixture adds
 * the builders to a world's library; the tests then fetch a template, through the catalogue or by
 * name, and look at its components and the references between them. Only the swarm test also
 * places live objects and runs frames.
 */
#include <gtest/gtest.h>

#include "content/catalogue/CatalogueContent.h"
#include "content/creatures/CreatureTemplates.h"
#include "core/catalogue/DataModel.h"
#include "core/catalogue/ShopItem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/roomclient/NetworkTransformSync.h"
#include "platform/roomclient/NetworkView.h"
#include "vehicles/bodyguards/Bodyguard.h"
#include "vehicles/bodyguards/BodyguardAnimEvents.h"
#include "vehicles/creatures/Butterfly.h"
#include "vehicles/creatures/Chicken.h"

namespace sk {
namespace {

class CreatureTemplatesTest : public ::testing::Test {
protected:
    CreatureTemplatesTest() : scope(harness.world()) {
        // Runs before each test body, so the templates are already known when the catalogue is
        // made or a name is looked up.
        CreatureTemplates::AddTo(harness.world().templates());
    }
    // Must stay declared before `scope`, which is built from its world; members are destroyed in
    // reverse, so the scope ends while the world still exists.
    sk::testing::WorldHarness harness;
    World::Scope scope;
};

// Starts from the catalogue's entries rather than the builders' names, so a bodyguard whose
// catalogue name matches no builder shows up here too.
TEST_F(CreatureTemplatesTest,
       EveryBodyguardOfTheCatalogueIsANetworkedBodyguardWhoseStrikeReachesIt) {
    DataModel& model = CatalogueContent::CreateDataModel();
    // With an empty list the loop below would pass without checking anything.
    ASSERT_FALSE(model.Bodyguards.empty());
    for (const Handle<GameObject>& entry : model.Bodyguards) {
        ASSERT_TRUE(entry);
        SCOPED_TRACE(entry->name());
        Bodyguard* guard = entry->GetComponent<Bodyguard>();
        ASSERT_NE(guard, nullptr);
        // Looking the entry up by its shop id must lead back to the very same object, so two
        // bodyguards sharing an id would fail here.
        EXPECT_EQ(model.GetBodyguardTemplate(entry->GetComponent<ShopItem>()->id), entry.Get());
        EXPECT_NE(entry->GetComponent<NetworkView>(), nullptr);
        EXPECT_NE(entry->GetComponent<NetworkTransformSync>(), nullptr);
        EXPECT_GT(guard->hp, 0.0f);
        ASSERT_TRUE(guard->animator);
        ASSERT_TRUE(guard->charController);
        // The attack clip's event has its handler on the animated model.
        BodyguardAnimEvents* events = guard->animator->GetComponent<BodyguardAnimEvents>();
        ASSERT_NE(events, nullptr);
        EXPECT_TRUE(events->messages().Has("AttackEvent"));
        // The hitbox is searched for through the children, inactive ones included, since the
        // capsule that bullets hit need not be on the root.
        const CapsuleCollider* hitbox = entry->GetComponentInChildren<CapsuleCollider>(true);
        ASSERT_NE(hitbox, nullptr);
        EXPECT_TRUE(hitbox->gameObject().CompareTag("BodyPart"));
    }
}

TEST_F(CreatureTemplatesTest, TheChickenIsANetworkedTriggerWithItsSoundsAndBothLeftovers) {
    GameObject* root = harness.world().templates().Find(CreatureTemplates::kChicken);
    ASSERT_NE(root, nullptr);
    Chicken* chicken = root->GetComponent<Chicken>();
    ASSERT_NE(chicken, nullptr);
    EXPECT_NE(root->GetComponent<NetworkView>(), nullptr);
    EXPECT_NE(root->GetComponent<NetworkTransformSync>(), nullptr);
    const SphereCollider* trigger = root->GetComponent<SphereCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger());
    // The references are asserted before use, because the next line goes through this one.
    ASSERT_TRUE(chicken->chickenRigidbody);
    EXPECT_TRUE(chicken->chickenRigidbody->isKinematic());
    ASSERT_TRUE(chicken->animator);
    ASSERT_TRUE(chicken->audioSource);
    EXPECT_EQ(chicken->cluckSounds.size(), 3u);
    EXPECT_TRUE(chicken->peckSound && chicken->panicSound && chicken->deathSound);
    // The leftovers wait switched off inside the chicken.
    ASSERT_TRUE(chicken->featherExplosionTemplate);
    ASSERT_TRUE(chicken->burntChickenTemplate);
    EXPECT_FALSE(chicken->featherExplosionTemplate->activeSelf());
    EXPECT_FALSE(chicken->burntChickenTemplate->activeSelf());
    // The builder sets no health, so this pins the default of the Chicken class itself.
    EXPECT_EQ(chicken->maxHealth, 30.0f);
}

// Looks at the template first, then at live swarms made from it.
TEST_F(CreatureTemplatesTest, TheSwarmFliesTwoModels) {
    GameObject* root = harness.world().templates().Find(CreatureTemplates::kButterflySwarm);
    ASSERT_NE(root, nullptr);
    const Butterfly* swarm = root->GetComponent<Butterfly>();
    ASSERT_NE(swarm, nullptr);
    EXPECT_GT(swarm->butterflyCount, 0);
    ASSERT_EQ(swarm->butterflyObjects.size(), 2u);
    for (const Handle<GameObject>& model : swarm->butterflyObjects) {
        ASSERT_TRUE(model);
        EXPECT_FALSE(model->activeSelf());
    }
    // A map gets two swarms, which fly their butterflies.
    CreatureTemplates::AddMapSwarms(harness.world());
    // The builder leaves `fliers` alone; the swarms fill it as they run, so frames must pass
    // before the count.
    harness.StepFrames(2);
    const std::vector<Butterfly*> swarms = Object::FindObjectsOfType<Butterfly>();
    // Exactly two: the template in the library must not be counted among the live swarms. Each
    // then has the template's eight butterflies.
    ASSERT_EQ(swarms.size(), 2u);
    for (const Butterfly* s : swarms)
        EXPECT_EQ(s->fliers.size(), static_cast<std::size_t>(swarm->butterflyCount));
}

}  // namespace
}  // namespace sk
