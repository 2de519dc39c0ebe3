/*
 * Drives the shop screen the way a player would and checks what the controller then holds and
 * shows. The fixture opens the menu and then the shop; after that the tests switch category with
 * Mode, pick an item with Select and read the outcome back from the lists, labels and previews.
 * Saved progress is written and controller methods are called inside On(0, ...). Tests that change
 * ownership while a category is listed leave it through Hats and come back before they look at the
 * list again.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "character/clothing/PlayerClothingManager.h"
#include "character/weapons/PlayerWeaponManager.h"
#include "content/menus/MenuStyle.h"
#include "content/menus/tests/ShopBed.h"
#include "core/catalogue/DataModel.h"
#include "core/shop/ShopControllerLink.h"
#include "menus/shop/BootsShopItem.h"
#include "menus/shop/GunPropsWidget.h"
#include "menus/shop/PlayerShopPreview.h"
#include "menus/shop/ShopItemButton.h"
#include "menus/shop/ShopScreen.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/media/Renderer.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Graphic.h"
#include "sandbox/inventory/InventoryCategoryType.h"

namespace sk::testing {
namespace {

using Ids = std::vector<std::string>;

// Every test starts with the shop already open on its opening category, WeaponsCat1, so a test
// about another category has to switch first.
class ShopListsTest : public ShopBed {
protected:
    void SetUp() override {
        // The menu comes first because the shop is entered from it; tests that press the back
        // button land in the menu again and need only OpenShop to return.
        OpenMenu();
        OpenShop();
    }
    // The list button of the item at `index` (0-based).
    ShopItemButton* ButtonAt(std::size_t index) {
        // The range check has to stand before the slot check: with five buttons, index 5 is
        // refused without reading the vector. An empty slot gives null as well, so callers test
        // one pointer for both cases.
        if (index >= shop().shopItemButtons.size() || !shop().shopItemButtons[index])
            return nullptr;
        return shop().shopItemButtons[index]->GetComponent<ShopItemButton>();
    }
};

// The ids are compared as ordered vectors, so two swapped items fail just as a missing or extra
// one does.
TEST_F(ShopListsTest, EveryCategoryListsItsItemsInCatalogueOrder) {
    // WeaponCases must stay the last row: the checks after the loop read the state that this empty
    // category leaves behind.
    const struct {
        ProductMode mode;
        Ids ids;
    } cases[] = {
        {ProductMode::WeaponsCat1, {"pistol", "ak47", "m4", "shotgun", "sniper"}},
        {ProductMode::WeaponsCat2,
         {"knife", "rpg", "grenade_launcher", "blaster", "snowball", "Hands", "boxing_gloves",
          "sword", "chainsaw", "bow"}},
        // The golden chicken is hidden: neither owned nor a secret item.
        {ProductMode::Players, {"chicken", "rooster", "duck", "penguin", "turkey"}},
        {ProductMode::Hats, {"cap", "crown", "top_hat", "cowboy_hat"}},
        {ProductMode::Eyes, {"eyes_round", "eyes_angry", "sunglasses"}},
        {ProductMode::Smiles, {"beak_smile", "beak_open", "beak_whistle"}},
        {ProductMode::Shoes, {"sneakers", "boots"}},
        {ProductMode::Suits, {"suit_police", "suit_ninja", "suit_tuxedo"}},
        {ProductMode::Packs, {"backpack", "wings"}},
        {ProductMode::Tails, {"tail_fox", "tail_peacock"}},
        {ProductMode::Earrings, {"earring_gold", "earring_star"}},
        {ProductMode::Vehicles,
         {"sedan", "pickup", "monster_truck", "motorbike", "helicopter", "plane"}},
        {ProductMode::Pets, {"pet_dog", "pet_cat", "pet_chick"}},
        {ProductMode::OtherVehicles, {"hoverboard", "bicycle"}},
        {ProductMode::Horses, {"horse_brown", "horse_white"}},
        {ProductMode::Bodyguards, {"guard_rooster", "guard_eagle", "guard_robot"}},
        {ProductMode::WeaponCases, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ProductModeName(c.mode));
        Mode(c.mode);
        EXPECT_EQ(Listed(), c.ids);
        // Counted apart from the ids to catch buttons left over from a longer list: going from the
        // ten weapons of WeaponsCat2 to the five characters must leave five buttons.
        EXPECT_EQ(shop().shopItemButtons.size(), c.ids.size());
        // An empty category has no first button, hence a condition and not an assertion. Labels
        // count from 1 while ButtonAt counts from 0.
        if (ShopItemButton* first = ButtonAt(0)) {
            EXPECT_EQ(Text(first->indexLabel), "1");
        }
    }
    EXPECT_TRUE(Logged(0, "No items found for mode: WeaponCases"));
    // With nothing listed there is nothing to buy or apply, so both buttons have to be hidden,
    // whatever the category before it showed.
    EXPECT_FALSE(Shown(shop().BuyButton.Get()));
    EXPECT_FALSE(Shown(shop().ApplyButton.Get()));
}

// Takes the same hidden character through three states: neither secret nor owned, secret only,
// owned only. Each of the two reasons is thus shown to be enough by itself.
TEST_F(ShopListsTest, AHiddenItemIsListedOnlyWhenOwnedOrSecret) {
    Mode(ProductMode::Players);
    EXPECT_EQ(ListedItem("golden_chicken"), nullptr);
    EXPECT_TRUE(Logged(0,
                       "[Shop] Скрыт предмет: Player_golden_chicken (ID: golden_chicken) - "
                       "Закрыт и не куплен."));
    // A secret item of the account.
    On(0, [] { GameSession::GetInstance()->secretItems.push_back("golden_chicken"); });
    // Players is already the current category, so the detour through Hats makes the return a real
    // category change, with the list built from the new state.
    Mode(ProductMode::Hats);
    Mode(ProductMode::Players);
    EXPECT_NE(ListedItem("golden_chicken"), nullptr);
    // Owned, without the secret.
    On(0, [] { GameSession::GetInstance()->secretItems.clear(); });
    // Ownership is stored under the item id with an underscore added, here "golden_chicken_", and
    // 1 means owned. The secret list was emptied just before, so only this entry can bring the
    // item back.
    On(0, [] { PlayerPrefs::SetInt("golden_chicken_", 1); });
    Mode(ProductMode::Hats);
    Mode(ProductMode::Players);
    ASSERT_NE(ListedItem("golden_chicken"), nullptr);
}

TEST_F(ShopListsTest, OwnedLockedAndBuyableItemsShowTheirButtons) {
    // Level 3 lies between the rooster's 2 and the duck's 4, so one list holds an owned, a buyable
    // and a locked item at the same time.
    On(0, [] { DataModel::SetLevel(3); });
    Mode(ProductMode::Players);
    // chicken: free, owned. rooster: level 2, buyable. duck: level 4, locked.
    Select("chicken");
    EXPECT_FALSE(Shown(shop().BuyButton.Get()));
    EXPECT_TRUE(Shown(shop().ApplyButton.Get()));
    EXPECT_EQ(Text(shop().ApplyBtnLabel), "Apply");
    EXPECT_EQ(Text(shop().PriceLabel), "0");
    Select("rooster");
    EXPECT_TRUE(Shown(shop().BuyButton.Get()));
    EXPECT_FALSE(Shown(shop().ApplyButton.Get()));
    EXPECT_EQ(Text(shop().PriceLabel), "200");
    Select("duck");
    // A locked item offers neither button: it can't be bought below its level and, not being
    // owned, can't be applied.
    EXPECT_FALSE(Shown(shop().BuyButton.Get()));
    EXPECT_FALSE(Shown(shop().ApplyButton.Get()));
    // The lock image follows the level alone: an owned duck keeps it in the
    // list, yet is not locked for applying.
    ASSERT_NE(ButtonAt(2), nullptr);
    EXPECT_TRUE(Shown(ButtonAt(2)->lockImg.Get()));
    EXPECT_FALSE(Shown(ButtonAt(1)->lockImg.Get()));
    EXPECT_EQ(Text(ButtonAt(2)->openeingLevelText), "4");
    // Buying is simulated by the ownership entry alone. The level stays at 3, still below the
    // duck's 4, which is why the lock image remains while the Apply button appears.
    On(0, [] { PlayerPrefs::SetInt("duck_", 1); });
    Mode(ProductMode::Hats);
    Mode(ProductMode::Players);
    EXPECT_TRUE(Shown(ButtonAt(2)->lockImg.Get()));
    Select("duck");
    EXPECT_TRUE(Shown(shop().ApplyButton.Get()));
}

TEST_F(ShopListsTest, SelectingTheSelectedItemAgainChangesNothingAlsoAfterReopening) {
    Mode(ProductMode::Hats);
    Select("crown");
    EXPECT_EQ(shop().selectedItem->id, "crown");
    // The label serves as a marker: a selection that refreshed the item's details would overwrite
    // "touched" with the crown's price, so the text surviving proves that the second Select did
    // nothing.
    On(0, [&] { shop().PriceLabel->SetText("touched"); });
    Select("crown");
    EXPECT_EQ(Text(shop().PriceLabel), "touched");
    // Back to the menu and in again: the category and the selection stay.
    On(0, [&] { shopScreen().OnBackButtonClick(); });
    Step();
    OpenShop();
    EXPECT_EQ(shop().currentMode, ProductMode::Hats);
    Select("crown");
    // The marker has now outlived leaving the shop, opening it and selecting the crown once more,
    // so none of these steps may rewrite the price label while the selection is unchanged.
    EXPECT_EQ(Text(shop().PriceLabel), "touched");
}

TEST_F(ShopListsTest, StandCategoriesSelectAndShowTheirFirstItemAtOnce) {
    for (ProductMode mode : {ProductMode::Vehicles, ProductMode::Pets, ProductMode::OtherVehicles,
                             ProductMode::Horses}) {
        SCOPED_TRACE(ProductModeName(mode));
        Mode(mode);
        // Nothing was selected by hand: the switch of category alone must have done it. The
        // assertion guards the dereference on the next line.
        ASSERT_TRUE(shop().selectedItem);
        EXPECT_EQ(shop().selectedItem->id, Listed().front());
        EXPECT_TRUE(Shown(shop().vehiclePreview.Get()));
        EXPECT_TRUE(Shown(shop().carsCamera.Get()));
    }
    // Hats is the counter-case: entering it drops the selection without making a new one, and with
    // no item selected neither button may show.
    Mode(ProductMode::Hats);
    EXPECT_FALSE(shop().selectedItem);
    EXPECT_FALSE(Shown(shop().carsCamera.Get()));
    EXPECT_FALSE(Shown(shop().BuyButton.Get()));
    EXPECT_FALSE(Shown(shop().ApplyButton.Get()));
}

TEST_F(ShopListsTest, TwoVehiclesInARowLeaveOnePreviewAndHatsTakeItAway) {
    Mode(ProductMode::Vehicles);
    Select("pickup");
    Select("motorbike");
    // Lets the engine run on before counting, as the replaced preview may still be waiting for its
    // destruction.
    Step(2);
    const int previews = On(0, [] {
        int count = 0;
        // Adds 1 for each scene object whose name starts with "Vehicle_" and that isn't already
        // marked for destruction. Searching the whole scene also finds a copy that vehiclePreview
        // no longer points to.
        for (GameObject* object : World::Current()->SceneObjects())
            count += object->name().rfind("Vehicle_", 0) == 0 && !object->destroyPending();
        return count;
    });
    EXPECT_EQ(previews, 1);
    ASSERT_TRUE(shop().vehiclePreview);
    EXPECT_EQ(shop().vehiclePreview->name(), "Vehicle_motorbike(Clone)");
    // A stand copy carries no driving, networked or thinking script.
    for (MonoBehaviour* script :
         shop().vehiclePreview->GetComponentsInChildren<MonoBehaviour>(true))
        EXPECT_NE(dynamic_cast<ShopItem*>(script), nullptr);
    // Leaving the vehicles has two effects to check: the copy goes, and the menu character is
    // shown again.
    Mode(ProductMode::Hats);
    EXPECT_FALSE(shop().vehiclePreview);
    EXPECT_TRUE(Shown(shop().MenuPlayer()));
}

TEST_F(ShopListsTest, ABodyguardStandsOnItsOwnPivotUntilAnotherCategory) {
    Mode(ProductMode::Bodyguards);
    Select("guard_eagle");
    ASSERT_TRUE(shop().bodyguardPreview);
    // Compares addresses, so the parent must be this very pivot object and not merely one that
    // looks the same.
    EXPECT_EQ(&shop().bodyguardPreview->transform().parent()->gameObject(),
              &shop().shopBogyguardPivot->gameObject());
    Mode(ProductMode::Players);
    EXPECT_FALSE(shop().bodyguardPreview);
}

// The stands copy the game's own templates, models and all, with nothing
// left that would move, think or go over the network.
TEST_F(ShopListsTest, TheStandsShowTheRealTemplatesStill) {
    // The kind of stand decides four things below: which preview field is read, where the template
    // is looked up, which pivot is the parent and which item supplies the scale.
    enum class Stand { Car, Pet, Guard };
    // The inventory category is read for Pet rows only; the other rows leave it value-initialised.
    // Horses count as Pet because they share the pets' pivot and template lookup.
    const struct {
        ProductMode mode;
        const char* id;
        Stand stand;
        InventoryCategoryType category;
    } cases[] = {
        {ProductMode::Bodyguards, "guard_eagle", Stand::Guard, {}},
        {ProductMode::Bodyguards, "guard_robot", Stand::Guard, {}},
        {ProductMode::Pets, "pet_dog", Stand::Pet, InventoryCategoryType::Pets},
        {ProductMode::Horses, "horse_brown", Stand::Pet, InventoryCategoryType::Horses},
        {ProductMode::Vehicles, "helicopter", Stand::Car, {}},
        {ProductMode::Vehicles, "plane", Stand::Car, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        Mode(c.mode);
        Select(c.id);
        Step(2);
        // Only bodyguards have a preview field of their own; pets and horses use vehiclePreview
        // just as cars do.
        GameObject* preview =
            c.stand == Stand::Guard ? shop().bodyguardPreview.Get() : shop().vehiclePreview.Get();
        ASSERT_NE(preview, nullptr);
        // The return type is spelled out because the branches return both GameObject pointers and
        // a plain nullptr, from which no single type could be deduced.
        const GameObject* original = On(0, [&]() -> GameObject* {
            const DataModel& catalogue = *(*DataModel::instance).Get();
            switch (c.stand) {
                case Stand::Guard:
                    return catalogue.GetBodyguardTemplate(c.id);
                case Stand::Pet:
                    return catalogue.GetInventoryObjectTemplate(c.id, c.category);
                case Stand::Car:
                    // For vehicles the template listed in the shop takes precedence, and the
                    // general vehicle template is used only when the shop has none under this id.
                    if (GameObject* listed = catalogue.FindShopTemplateById(c.id))
                        return listed;
                    return catalogue.GetVehicleTemplate(c.id);
            }
            return nullptr;
        });
        ASSERT_NE(original, nullptr);
        EXPECT_EQ(preview->name(), original->name() + "(Clone)");
        const Transform* pivot = c.stand == Stand::Guard ? shop().shopBogyguardPivot.Get()
                                 : c.stand == Stand::Pet ? shop().shopPetPivot.Get()
                                                         : shop().shopCarPivot.Get();
        EXPECT_EQ(preview->transform().parent(), pivot);
        // A zero local position puts the copy exactly on its pivot, whatever position the template
        // itself had.
        EXPECT_EQ(preview->transform().localPosition(), Vector3());
        // The template's own models, drawn on the stand.
        const std::size_t models = original->GetComponentsInChildren<Renderer>(true).size();
        // Keeps the next comparison meaningful: a template without renderers would otherwise pass
        // it with 0 == 0.
        EXPECT_GT(models, 0u) << "the real template, not a stand-in";
        EXPECT_EQ(preview->GetComponentsInChildren<Renderer>(true).size(), models);
        // Still: no script but its item, no walking or falling body.
        for (MonoBehaviour* script : preview->GetComponentsInChildren<MonoBehaviour>(true))
            EXPECT_NE(dynamic_cast<ShopItem*>(script), nullptr) << script->gameObject().name();
        for (const CharacterController* body :
             preview->GetComponentsInChildren<CharacterController>(true))
            EXPECT_FALSE(body->enabled()) << "the stand copy does not walk";
        for (const Rigidbody* body : preview->GetComponentsInChildren<Rigidbody>(true))
            EXPECT_TRUE(body->isKinematic()) << "the stand copy does not fall";
        // Car stands are left out of the layer check. For the others a negative answer from
        // NameToLayer is raised to 0, and each part is checked because a layer belongs to a single
        // object and isn't inherited from its parent.
        if (c.stand != Stand::Car) {
            // The default layer while the layer has no name.
            const int layer = std::max(
                0, On(0, [] { return LayerMask::NameToLayer(ShopController::kPreviewLayer); }));
            for (const Transform* part : preview->GetComponentsInChildren<Transform>(true))
                EXPECT_EQ(part->gameObject().layer(), layer) << part->gameObject().name();
        }
        const ShopItem* listed = ListedItem(c.id);
        ASSERT_NE(listed, nullptr);
        // Cars take their scale from the item in the shop list, pets and guards from the ShopItem
        // on the template. Either way one number is used for all three axes, so the proportions
        // stay.
        const float scale = c.stand == Stand::Car
                                ? listed->scaleForShop
                                : original->GetComponent<ShopItem>()->scaleForShop;
        EXPECT_EQ(preview->transform().localScale(), Vector3(scale, scale, scale));
    }
}

TEST_F(ShopListsTest, WeaponCategoriesArmTheMenuCharacterAndShowTheGunProps) {
    Mode(ProductMode::WeaponsCat1);
    // The pointer is kept for the whole test: the same widget must be filled again for each weapon
    // and finally be hidden, not removed, when the category changes.
    GunPropsWidget* props = shop().gunPropsWidget.Get();
    ASSERT_NE(props, nullptr);
    EXPECT_TRUE(Shown(props));
    Select("ak47");
    PlayerWeaponManager* weapons = shop().MenuWeapons();
    ASSERT_NE(weapons, nullptr);
    ASSERT_NE(weapons->CurrentWeapon(), nullptr);
    EXPECT_EQ(weapons->CurrentWeapon()->GetWeaponId(), "ak47");
    EXPECT_EQ(shop().selectedWeaponId, "ak47");
    EXPECT_EQ(Text(props->currentLevel), "1/1");
    EXPECT_EQ(Text(props->damage), "140");
    EXPECT_TRUE(Shown(shop().weaponSkinsButton.Get()));
    // A second weapon with a different damage, 48 after 140, shows that the panel follows the
    // selection and doesn't keep its first values.
    Select("pistol");
    EXPECT_EQ(Text(props->damage), "48");
    // The pistol has one skin, the shotgun none.
    EXPECT_TRUE(On(0, [&] { return shop().HasSkinsForWeapon("pistol"); }));
    EXPECT_FALSE(On(0, [&] { return shop().HasSkinsForWeapon("shotgun"); }));
    Mode(ProductMode::Hats);
    EXPECT_FALSE(Shown(props));
    EXPECT_FALSE(Shown(shop().weaponSkinsButton.Get()));
}

TEST_F(ShopListsTest, WeaponSkinsOpenForTheSelectedWeaponOnly) {
    Mode(ProductMode::WeaponsCat1);
    // No weapon selected yet: nothing happens.
    On(0, [&] { shop().OpenWeaponSkins(); });
    EXPECT_EQ(shop().currentMode, ProductMode::WeaponsCat1);
    // Now a weapon is selected, but one without skins, so the request must again leave the
    // category as it is.
    Select("shotgun");
    On(0, [&] { shop().OpenWeaponSkins(); });
    EXPECT_EQ(shop().currentMode, ProductMode::WeaponsCat1);
    Select("ak47");
    GameObject* skins = Child(shopScreen().gameObject(), "WeaponSkinsButton");
    ASSERT_NE(skins, nullptr);
    // This time the request goes through the button itself, which also proves that the button is
    // wired to the controller.
    ASSERT_TRUE(Click(*skins));
    EXPECT_EQ(shop().currentMode, ProductMode::WeaponSkin);
    EXPECT_EQ(Listed(), (Ids{"ak47_gold", "ak47_camo"}));
    // Opening the skins selects the first one by itself, so the selection moves from the weapon
    // ak47 to ak47_gold without a Select.
    ASSERT_TRUE(shop().selectedItem);
    EXPECT_EQ(shop().selectedItem->id, "ak47_gold");
}

TEST_F(ShopListsTest, TheTabOfTheCategoryShownIsTheOneHighlighted) {
    GameObject& root = shopScreen().gameObject();
    // The tabs drawn in the accent colour.
    const auto highlighted = [&] {
        std::vector<std::string> names;
        GameObject* tabs = Child(root, "Tabs");
        for (int c = 0; tabs != nullptr && c < tabs->childObjectCount(); ++c) {
            const Button* button = tabs->childObject(c).GetComponent<Button>();
            if (button != nullptr && button->targetGraphic() != nullptr &&
                button->targetGraphic()->color() == menu_style::kAccent)
                names.push_back(tabs->childObject(c).name());
        }
        return names;
    };
    EXPECT_EQ(highlighted(), (Ids{"Tab_WeaponsCat1"}));
    GameObject* heavy = Child(root, "Tab_WeaponsCat2");
    ASSERT_NE(heavy, nullptr);
    // A real click on the tab checks its wiring; the later switches use Mode and check only that
    // the highlight follows.
    ASSERT_TRUE(Click(*heavy));
    EXPECT_EQ(shop().currentMode, ProductMode::WeaponsCat2);
    EXPECT_EQ(highlighted(), (Ids{"Tab_WeaponsCat2"}));
    Mode(ProductMode::Hats);
    EXPECT_EQ(highlighted(), (Ids{"Tab_Hats"}));
    // The weapon skins have no tab: the weapon tab they opened from stays lit.
    Mode(ProductMode::WeaponsCat1);
    Select("ak47");
    On(0, [&] { shop().OpenWeaponSkins(); });
    ASSERT_EQ(shop().currentMode, ProductMode::WeaponSkin);
    EXPECT_EQ(highlighted(), (Ids{"Tab_WeaponsCat1"}));
}

TEST_F(ShopListsTest, AnItemAlreadySavedShowsEquipped) {
    // Owning and wearing are stored separately: the underscore entries make the items owned, the
    // StorageController calls make them the saved outfit. A weapon skin is saved per weapon, hence
    // the two ids.
    On(0, [] {
        PlayerPrefs::SetInt("crown_", 1);
        PlayerPrefs::SetInt("ak47_camo_", 1);
        PlayerPrefs::SetInt("backpack_", 1);
        StorageController::SetHat("crown");
        StorageController::SetPack("backpack");
        StorageController::SetWeaponSkin("ak47", "ak47_camo");
    });
    Mode(ProductMode::Hats);
    Select("crown");
    EXPECT_EQ(Text(shop().ApplyBtnLabel), "Equipped");
    Mode(ProductMode::Packs);
    Select("backpack");
    EXPECT_EQ(Text(shop().ApplyBtnLabel), "Apply");  // only hats, shoes and eyes say so
    Mode(ProductMode::WeaponsCat1);
    Select("ak47");
    On(0, [&] { shop().OpenWeaponSkins(); });
    // Needed because opening the skins selects ak47_gold, which is not the saved skin.
    Select("ak47_camo");
    EXPECT_EQ(Text(shop().ApplyBtnLabel), "Equipped");
}

TEST_F(ShopListsTest, TheMenuCharacterIsMadeOnceAndReplacedByTheChosenCharacter) {
    GameObject* first = shop().MenuPlayer();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetComponent<ShopItem>()->id, "chicken");
    // The menu shown again: still the same character.
    On(0, [&] { shopScreen().OnBackButtonClick(); });
    Step();
    // Compares pointers: the very same object must survive the way back to the menu, not be
    // replaced by another chicken.
    EXPECT_EQ(shop().MenuPlayer(), first);
    // Saved before the character is exchanged, so that the checks below can tell when the new
    // character gets dressed.
    On(0, [] { StorageController::SetHat("top_hat"); });
    OpenShop();
    Mode(ProductMode::Players);
    Select("rooster");
    GameObject* rooster = shop().MenuPlayer();
    ASSERT_NE(rooster, nullptr);
    EXPECT_NE(rooster, first);
    EXPECT_EQ(rooster->GetComponent<ShopItem>()->id, "rooster");
    EXPECT_EQ(&rooster->transform().parent()->gameObject(), &shop().menuPlayerPivot->gameObject());
    // The saved hat goes on at the next category change.
    PlayerClothingManager* clothing = shop().playerShopPreview->playerClothingManager.Get();
    ASSERT_NE(clothing, nullptr);
    // Choosing a character doesn't dress it: right after the exchange the rooster has no hat,
    // although top_hat is already saved.
    EXPECT_FALSE(clothing->lastHat);
    Mode(ProductMode::Hats);
    ASSERT_TRUE(clothing->lastHat);
    EXPECT_EQ(clothing->lastHat->id, "top_hat");
    EXPECT_TRUE(Shown(clothing->lastHat.Get()));
}

// Calls go through ShopControllerLink and not through the shop, to prove that the link leads to
// this shop's controller.
TEST_F(ShopListsTest, TheOutfitManagersMessagesReachTheMenuCharacter) {
    On(0, [] { StorageController::SetEyes("sunglasses"); });
    ShopItem* penguin =
        On(0, [] { return ShopItemOf((*DataModel::instance)->GetPlayerTemplate("penguin")); });
    ASSERT_NE(penguin, nullptr);
    // The character is replaced before the outfit is applied, so the saved sunglasses have to end
    // up on the penguin and not on the character it replaced.
    On(0, [&] { ShopControllerLink::Current().ReplaceMenuPlayer(*penguin); });
    ASSERT_NE(shop().MenuPlayer(), nullptr);
    EXPECT_EQ(shop().MenuPlayer()->GetComponent<ShopItem>()->id, "penguin");
    On(0, [] { ShopControllerLink::Current().ApplySavedOutfitToPreview(); });
    PlayerClothingManager* clothing = shop().playerShopPreview->playerClothingManager.Get();
    ASSERT_TRUE(clothing->lastEyes);
    EXPECT_EQ(clothing->lastEyes->id, "sunglasses");
}

// Needs nothing from the shop: two bare objects are enough, with the component on the left shoe
// holding a pointer to the right one.
TEST_F(ShopListsTest, APairOfBootsIsWornAndTakenOffAsOne) {
    On(0, [] {
        GameObject& left = GameObject::Create("boots");
        GameObject& right = GameObject::Create("boots_right");
        BootsShopItem& boots = left.AddComponent<BootsShopItem>();
        boots.rightShoe = &right;
        // Hiding comes first, so that showing afterwards is a real change for both shoes.
        boots.SetShown(false);
        EXPECT_FALSE(left.activeSelf());
        EXPECT_FALSE(right.activeSelf());
        boots.SetShown(true);
        EXPECT_TRUE(left.activeSelf());
        EXPECT_TRUE(right.activeSelf());
    });
}

TEST_F(ShopListsTest, AnUnknownCategoryNumberIsIgnored) {
    // Starts from Hats because the shop opens on WeaponsCat1: a fallback to the opening category
    // would otherwise go unnoticed.
    Mode(ProductMode::Hats);
    for (int bad : {12, 16, -1, 20, 1000}) {
        On(0, [&] { shop().OnBtnChangeMode(bad); });
        EXPECT_EQ(shop().currentMode, ProductMode::Hats);
    }
}

}  // namespace
}  // namespace sk::testing
