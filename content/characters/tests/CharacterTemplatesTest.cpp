/*
 * Fills a fresh harness world with the character builders and inspects the templates they yield.
 * The first test walks the catalogue's ids and checks components, the motor's references and
 * values, and where model and wearables sit in the hierarchy. The second compares the slots the
 * clothing manager reports with the wardrobe table that Build reads. Both open a world scope
 * before they add the builders to that world's own library.
 */
#include "content/characters/CharacterTemplates.h"

#include <gtest/gtest.h>

#include <string>

#include "character/clothing/PlayerClothingManager.h"
#include "character/motor/CharacterMotor.h"
#include "core/catalogue/ShopItem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/media/Renderer.h"
#include "platform/roomclient/NetworkView.h"

namespace sk {
namespace {

TEST(CharacterTemplatesTest, EveryCatalogueCharacterHasANetworkedTemplateOfItsId) {
    const std::vector<std::string> ids = CharacterTemplates::CharacterIds();
    // A catalogue that fails to load gives an empty list; stopping here keeps front() off an empty
    // vector and the loop from passing with nothing checked.
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids.front(), "chicken");
    testing::WorldHarness h;
    World::Scope scope(h.world());
    CharacterTemplates::AddTo(h.world().templates());
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        GameObject* root = h.world().templates().Find(id);
        ASSERT_NE(root, nullptr);
        EXPECT_NE(root->GetComponent<NetworkView>(), nullptr);
        CharacterMotor* motor = root->GetComponent<CharacterMotor>();
        ASSERT_NE(motor, nullptr);
        EXPECT_FALSE(motor->awake());
        EXPECT_EQ(motor->characterController.Get(), root->GetComponent<CharacterController>());
        EXPECT_NE(motor->hudPivot.Get(), nullptr);
        EXPECT_NE(motor->grenagePivot.Get(), nullptr);
        EXPECT_NE(motor->shadowPlane.Get(), nullptr);
        EXPECT_NE(motor->playerWeaponManager.Get(), nullptr);
        EXPECT_EQ(motor->gravity, 20.0f);
        EXPECT_EQ(motor->jumpSpeed, 11.0f);
        EXPECT_EQ(motor->MAX_NEGATIVE_SPEED_VALUE, 30.0f);
        EXPECT_EQ(motor->playerInfo.max_hp, 70);
        // The team tint lands on the body's stand-in model, not on a wearable.
        Renderer* first = root->GetComponentInChildren<Renderer>(true);
        // The search takes in inactive objects, so hidden wearables count too; the model comes
        // first because Build attaches it before it adds the slots.
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(first->transform().IsChildOf(*root->transform().Find("Body/Model")));
        // The wearables follow the model's bones.
        PlayerClothingManager* clothing = root->GetComponent<PlayerClothingManager>();
        // Build falls back to the body object when a bone is missing, so the name tells the real
        // bone from the fallback, which is called Body.
        EXPECT_EQ(clothing->HeadContainer->gameObject().name(), "Head");
        EXPECT_EQ(clothing->hatsContainer->parent(), clothing->HeadContainer.Get());
        EXPECT_EQ(motor->playerWeaponManager->gunsContainer->parent()->gameObject().name(),
                  "Weapon_R");
    }
}

TEST(CharacterTemplatesTest, EveryWardrobeItemIsHiddenUnderItsSlot) {
    testing::WorldHarness h;
    World::Scope scope(h.world());
    CharacterTemplates::AddTo(h.world().templates());
    GameObject* root = h.world().templates().Find("chicken");
    ASSERT_NE(root, nullptr);
    PlayerClothingManager* clothing = root->GetComponent<PlayerClothingManager>();
    ASSERT_NE(clothing, nullptr);
    // Listed in the order of Wardrobe(), since the loop pairs slots and table rows by index; a row
    // added or moved there needs the same change here.
    const std::vector<std::vector<ShopItem*>> slots{
        clothing->GetHats(),  clothing->GetEyes(),  clothing->GetBeaks(), clothing->GetShoes(),
        clothing->GetSuits(), clothing->GetPacks(), clothing->GetTails(), clothing->GetEarrings()};
    const auto& wardrobe = CharacterTemplates::Wardrobe();
    ASSERT_EQ(slots.size(), wardrobe.size());
    for (std::size_t s = 0; s < slots.size(); ++s) {
        SCOPED_TRACE(wardrobe[s].container);
        ASSERT_EQ(slots[s].size(), wardrobe[s].ids.size());
        for (std::size_t i = 0; i < slots[s].size(); ++i) {
            EXPECT_EQ(slots[s][i]->id, wardrobe[s].ids[i]);
            EXPECT_FALSE(slots[s][i]->gameObject().activeSelf());
        }
    }
}

}  // namespace
}  // namespace sk
