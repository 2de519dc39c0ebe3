/*
 * Checks the templates that PropTemplates and CarTemplates add to a world against the built-in
 * catalogue. The fixture builds one harness world per test and puts both sets of templates in it,
 * since the catalogue's items include vehicles as well as props. The first test walks the
 * catalogue and inspects the template behind each item, the second goes through DataModel as
 * CatalogueContent::Apply fills it, and the third covers the world props, which are looked up by
 * name.
 */
#include "content/props/PropTemplates.h"

#include <gtest/gtest.h>

#include "content/catalogue/CatalogueContent.h"
#include "content/vehicles/CarTemplates.h"
#include "core/catalogue/DataModel.h"
#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/physics/BoxCollider.h"
#include "platform/roomclient/NetworkView.h"
#include "sandbox/inventory/InventoryCarObject.h"
#include "sandbox/inventory/PropStateSync.h"
#include "sandbox/worldprops/PistonTrigger.h"
#include "sandbox/worldprops/TextProp.h"
#include "vehicles/base/Vehicle.h"

namespace sk {
namespace {

class PropTemplatesTest : public ::testing::Test {
protected:
    // The scope is opened on the harness's world, so `h` has to be declared before `scope`:
    // members are built in that order and destroyed in reverse, which closes the scope while its
    // world still exists.
    PropTemplatesTest() : scope(h.world()) {
        CarTemplates::AddTo(h.world().templates());
        PropTemplates::AddTo(h.world().templates());
    }

    testing::WorldHarness h;
    World::Scope scope;
};

TEST_F(PropTemplatesTest, EveryInventoryItemHasAPlaceableTemplateStandingOnTheGround) {
    const CatalogueContent::Result catalogue = CatalogueContent::LoadBuiltin();
    ASSERT_TRUE(catalogue.ok());
    int items = 0;
    for (const CatalogueContent::Category& category : catalogue.data->inventory) {
        for (std::size_t i = 0; i < category.items.size(); ++i) {
            const CatalogueContent::Item& item = category.items[i];
            ++items;
            GameObject* root = h.world().templates().Find(item.templateName);
            // An ASSERT, because the lines below dereference `root`; the EXPECT checks let the
            // walk go on and report further items.
            ASSERT_NE(root, nullptr) << item.id;
            EXPECT_NE(root->GetComponent<NetworkView>(), nullptr) << item.id;
            // Cars are the vehicles' own, with their own stream and collider.
            const bool car = root->GetComponent<Vehicle>() != nullptr;
            // Exactly one of the two must hold: a car has Vehicle and no PropStateSync, any other
            // item has PropStateSync and no Vehicle.
            EXPECT_EQ(root->GetComponent<PropStateSync>() != nullptr, !car) << item.id;
            if (car) {
                const ISandboxVehicle* link = root->GetComponent<ISandboxVehicle>();
                ASSERT_NE(link, nullptr) << item.id;
                EXPECT_FALSE(link->IsTaken()) << item.id;
            }
            const InventoryObject* prop = root->GetComponent<InventoryObject>();
            ASSERT_NE(prop, nullptr) << item.id;
            EXPECT_EQ(prop->categoryType, category.type) << item.id;
            EXPECT_EQ(prop->categoryId, category.id) << item.id;
            // The id is the item's position within its own category, so it starts again at 0 in
            // each one and reordering the catalogue changes it.
            EXPECT_EQ(prop->id, i) << item.id;
            EXPECT_EQ(prop->GetTemplateName(), item.templateName);
            EXPECT_EQ(dynamic_cast<const InventoryCarObject*>(prop) != nullptr,
                      category.type == InventoryCategoryType::Vehicles)
                << item.id;
            const BoxCollider* box = root->GetComponent<BoxCollider>();
            ASSERT_NE(box, nullptr) << item.id;
            // The product is the box's volume; 0.001 is that of a cube with sides of 0.1, so a
            // flat or unsized box fails.
            EXPECT_GT(box->size().x * box->size().y * box->size().z, 0.001f) << item.id;
            if (!car) {
                // Centre height less half the height gives the underside: a box 1 high centred at
                // 0.5 gives 0, while one centred at 0 gives -0.5 and fails.
                EXPECT_NEAR(box->center().y - box->size().y * 0.5f, 0.0f, 0.05f)
                    << item.id << " rests on the ground";
            }
        }
    }
    // Cars count here too, so the name list must be as long as the whole catalogue.
    EXPECT_EQ(static_cast<int>(PropTemplates::InventoryTemplateNames().size()), items);
}

TEST_F(PropTemplatesTest, TheCatalogueFindsThePropTemplatesInsteadOfMakingStubs) {
    GameObject& object = GameObject::Create(DataModel::kObjectName);
    object.SetActive(false);
    DataModel& model = object.AddComponent<DataModel>();
    const CatalogueContent::Result catalogue = CatalogueContent::LoadBuiltin();
    ASSERT_TRUE(catalogue.ok());
    CatalogueContent::Apply(*catalogue.data, model);
    // With no categories the loops below would check nothing and still pass.
    ASSERT_FALSE(model.InventoryCategories.empty());
    for (const InventoryCategory& category : model.InventoryCategories) {
        for (const Handle<InventoryObject>& item : category.items) {
            ASSERT_TRUE(item);
            EXPECT_NE(item->GetComponent<NetworkView>(), nullptr) << item->gameObject().name();
        }
    }
}

TEST_F(PropTemplatesTest, WorldPropsAreWired) {
    for (const std::string& name : PropTemplates::WorldPropNames())
        EXPECT_NE(h.world().templates().Find(name), nullptr) << name;
    const TextProp* sign =
        h.world().templates().Find(PropTemplates::kTextSign)->GetComponent<TextProp>();
    ASSERT_NE(sign, nullptr);
    EXPECT_TRUE(sign->targetText);
    EXPECT_FALSE(sign->fonts.empty());
    const PistonTrigger* piston =
        h.world().templates().Find(PropTemplates::kPiston)->GetComponent<PistonTrigger>();
    ASSERT_NE(piston, nullptr);
    EXPECT_TRUE(piston->piston && piston->startPoint && piston->endPoint);
    EXPECT_NEAR(Vector3::Distance(piston->startPoint->position(), piston->endPoint->position()),
                PropTemplates::kPistonStroke, 1e-4f);
}

}  // namespace
}  // namespace sk
