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
#include "platform/roomclient/NetworkTransformSync.h"
#include "platform/roomclient/NetworkView.h"
#include "vehicles/bodyguards/Bodyguard.h"
#include "vehicles/bodyguards/BodyguardAnimEvents.h"

namespace sk {
namespace {

class CreatureTemplatesTest : public ::testing::Test {
protected:
    CreatureTemplatesTest() : scope(harness.world()) {
        CreatureTemplates::AddTo(harness.world().templates());
    }
    sk::testing::WorldHarness harness;
    World::Scope scope;
};

TEST_F(CreatureTemplatesTest,
       EveryBodyguardOfTheCatalogueIsANetworkedBodyguardWhoseStrikeReachesIt) {
    DataModel& model = CatalogueContent::CreateDataModel();
    ASSERT_FALSE(model.Bodyguards.empty());
    for (const Handle<GameObject>& entry : model.Bodyguards) {
        ASSERT_TRUE(entry);
        SCOPED_TRACE(entry->name());
        Bodyguard* guard = entry->GetComponent<Bodyguard>();
        ASSERT_NE(guard, nullptr);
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
        const CapsuleCollider* hitbox = entry->GetComponentInChildren<CapsuleCollider>(true);
        ASSERT_NE(hitbox, nullptr);
        EXPECT_TRUE(hitbox->gameObject().CompareTag("BodyPart"));
    }
}

}  // namespace
}  // namespace sk
