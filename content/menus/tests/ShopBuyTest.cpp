/*
 * Checks buying and applying in the shop across the places that must agree: the balance, the
 * stored preferences, the labels, the cloud and the values for the next spawn. SetUp opens the
 * shop with the sign-in sync finished; the tests then choose a mode, select an item and press Buy
 * or Apply. Where a button is hidden, or a second press is wanted, they call the shop's handler
 * directly, since the rules must hold there too. Cloud results arrive later and are waited for.
 */
#include <gtest/gtest.h>

#include "character/motor/SpawnValues.h"
#include "content/menus/tests/ShopBed.h"
#include "core/catalogue/DataModel.h"
#include "core/catalogue/LocalStore.h"
#include "core/screens/ScreenManager.h"
#include "menus/mainmenu/MainMenuScreen.h"
#include "menus/shop/ShopScreen.h"
#include "platform/engine/PlayerPrefs.h"

namespace sk::testing {
namespace {

class ShopBuyTest : public ShopBed {
protected:
    // The sync has to be over before a test sets its own balance, or the two could mix. Level 3 is
    // set before the shop opens; it stays below the level 10 of the locked item.
    void SetUp() override {
        OpenMenu();
        // The menu's sign-in sync has run: the balance is reconciled with the cloud.
        ASSERT_TRUE(StepUntil(
            [&] {
                auto* menu = dynamic_cast<MainMenuScreen*>(
                    ScreenManager::instance.Get(world()).Get()->mainMenuScreen.Get());
                return menu != nullptr && menu->cloudSyncDone();
            },
            300));
        On(0, [] { DataModel::SetLevel(3); });
        OpenShop();
    }
    // Gives -1 when the key is missing or holds no integer, so that neither can pass for a balance
    // of 0.
    int CloudCoins() {
        const std::optional<CloudValue> coins = CloudKey(playerId, "coins");
        return coins ? coins->AsInt(-1) : -1;
    }
    // The button must be there and reachable, so this serves only when the item is on sale; the
    // refusal tests with a hidden button use the handler.
    void Buy() {
        GameObject* buy = Child(shopScreen().gameObject(), "BuyButton");
        ASSERT_NE(buy, nullptr);
        ASSERT_TRUE(Click(*buy));
    }
    void Apply() {
        GameObject* apply = Child(shopScreen().gameObject(), "ApplyButton");
        ASSERT_NE(apply, nullptr);
        ASSERT_TRUE(Click(*apply));
    }
    int Xp() {
        return On(0, [] { return DataModel::GetLocalXp(); });
    }
    std::vector<std::string> Purchases() {
        return On(0, [] { return (*CloudShopSave::instance)->GetPurchasedIds(); });
    }
};

TEST_F(ShopBuyTest, BuyingOwnsTheItemPaysOnceEquipsItAndReportsIt) {
    SetBalance(500);
    Mode(ProductMode::Players);
    Select("rooster");
    // Noted before the purchase, because the gain of 20 is checked and not the total.
    const int xp = Xp();
    Buy();
    // The rooster costs 200, so 500 leaves 300.
    EXPECT_EQ(Balance(), 300);
    EXPECT_EQ(Text(shop().BalanceLabel), "300");
    EXPECT_TRUE(Owned(0, "rooster"));
    EXPECT_EQ(Pref(0, "SelectedPlayer"), "rooster");
    EXPECT_FALSE(Shown(shop().BuyButton.Get()));
    EXPECT_TRUE(Shown(shop().ApplyButton.Get()));
    EXPECT_EQ(Text(shop().ApplyBtnLabel), "Applied");
    EXPECT_EQ(Xp(), xp + 20);
    // A second press reaching the shop (a double tap, a stale button) takes nothing.
    On(0, [&] { shop().OmBuyBtnClick(); });
    EXPECT_EQ(Balance(), 300);

    // The cloud ends with the lower balance and the purchase, the event is sent.
    EXPECT_TRUE(StepUntil([&] { return CloudCoins() == 300; }, 300))
        << CloudCoins() << " " << Balance();
    EXPECT_TRUE(StepUntil(
        [&] {
            const auto bought = CloudList(playerId, "boughtItems");
            return std::find(bought.begin(), bought.end(), "rooster") != bought.end();
        },
        900));
    // Events are flushed to the cloud before they are counted there.
    auto flushed = On(0, [&] { return cloud().Analytics().Flush(); });
    Await(flushed);
    int reports = 0;
    for (const StoredEvent& event : core->ListEvents("BuyGood")) {
        auto good = event.parameters.find("goodId");
        // Adds 1 for an event about the rooster and 0 for others. The total must be 1 although the
        // buy handler has run twice.
        reports += good != event.parameters.end() && good->second.AsString() == "rooster";
    }
    EXPECT_EQ(reports, 1);
}

// With a price of 200, 199 coins must change nothing and 200 must leave exactly 0.
TEST_F(ShopBuyTest, ExactlyThePriceLeavesNothingAndOneShortIsRefused) {
    SetBalance(199);
    Mode(ProductMode::Players);
    Select("rooster");
    Buy();
    EXPECT_EQ(Balance(), 199);
    EXPECT_FALSE(Owned(0, "rooster"));
    EXPECT_TRUE(Logged(0, "not enough coins"));
    GameObject* panel = shop().NotEnoughMoneyPanel.Get();
    EXPECT_TRUE(Shown(panel));
    EXPECT_TRUE(Shown(shop().BuyButton.Get()));
    EXPECT_NE(Pref(0, "SelectedPlayer"), "rooster");
    GameObject* ok = Child(*panel, "OkButton");
    ASSERT_NE(ok, nullptr);
    ASSERT_TRUE(Click(*ok));
    EXPECT_FALSE(Shown(panel));

    SetBalance(200);
    // The rooster is still selected after the refusal, so it can be bought without choosing it
    // again.
    Buy();
    EXPECT_EQ(Balance(), 0);
    EXPECT_TRUE(Owned(0, "rooster"));
}

TEST_F(ShopBuyTest, TheSignInSyncNeverBringsBackTheBalanceFromBeforeThePurchase) {
    SetBalance(500);
    // The cloud has to hold 500 first, so that the later sync really meets an older and higher
    // balance than the local 300.
    ASSERT_TRUE(StepUntil([&] { return CloudCoins() == 500; }, 300));
    Mode(ProductMode::Players);
    Select("rooster");
    Buy();
    ASSERT_EQ(Balance(), 300);
    // A sign-in sync starts before the purchase's push has landed: the cloud
    // still says 500.
    On(0, [] { (*LocalStore::instance)->SyncWithCloudOnLogin(); });
    // Gives the sync time to finish. The balance is checked here and again once the cloud has
    // caught up.
    StepSeconds(5);
    EXPECT_EQ(Balance(), 300);
    EXPECT_TRUE(StepUntil([&] { return CloudCoins() == 300; }, 300));
    EXPECT_EQ(Balance(), 300);
    EXPECT_TRUE(Owned(0, "rooster"));
}

TEST_F(ShopBuyTest, BuyingAHatWritesItAndTheNextSpawnWearsIt) {
    SetBalance(100);
    Mode(ProductMode::Hats);
    Select("crown");
    Buy();
    EXPECT_EQ(Pref(0, "Hat"), "crown");
    const ValueArray values = On(0, [] { return SpawnValues::Collect(TeamID::None, "chicken"); });
    EXPECT_EQ(SpawnValues::TextAt(values, SpawnValues::kHat), "crown");
    // Going to another hat and back makes the shop work out the label afresh. It then reads
    // "Equipped", while right after a press it reads "Applied".
    Select("cap");
    Select("crown");
    EXPECT_EQ(Text(shop().ApplyBtnLabel), "Equipped");
}

TEST_F(ShopBuyTest, AWeaponIsSavedForTheCharacterShownAndCarriedIntoTheMatch) {
    // Ownership is stored as the item's id with an underscore behind it, set to 1. Writing it
    // directly gives the item without a purchase.
    On(0, [] { PlayerPrefs::SetInt("rooster_", 1); });
    Mode(ProductMode::Players);
    Select("rooster");
    Apply();
    // The chicken's weapon is noted before the change, to show that the knife goes to the rooster
    // alone.
    const std::string chickenGun = Pref(0, "chicken_gun");
    Mode(ProductMode::WeaponsCat2);
    Select("knife");
    Apply();
    // The key is made from the character's id and "_gun", so each character keeps a weapon of its
    // own.
    EXPECT_EQ(Pref(0, "rooster_gun"), "knife");
    EXPECT_EQ(Pref(0, "chicken_gun"), chickenGun);
    On(0, [] { StorageController::SetWeaponSkin("knife", "knife_skin"); });
    const ValueArray values = On(
        0, [] { return SpawnValues::Collect(TeamID::None, SpawnValues::SelectedCharacterId()); });
    EXPECT_EQ(SpawnValues::TextAt(values, SpawnValues::kCharacterId), "rooster");
    EXPECT_EQ(SpawnValues::TextAt(values, SpawnValues::kWeaponSkin), "knife_skin");
}

// Applies one item in each of five modes and checks its local key, then looks at what the cloud
// has received.
TEST_F(ShopBuyTest, ApplyingAStandItemWritesItsKeyAndTheCloudGetsOnlyTheLoadout) {
    const struct {
        ProductMode mode;
        const char* id;
        const char* key;
    } cases[] = {
        {ProductMode::Vehicles, "sedan", "Vehicle"},
        {ProductMode::Pets, "pet_chick", "Pet"},
        {ProductMode::OtherVehicles, "bicycle", "OtherVehicle"},
        {ProductMode::Horses, "horse_brown", "Horse"},
        {ProductMode::Bodyguards, "guard_rooster", "Bodyguard"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        On(0, [&] { PlayerPrefs::SetInt(std::string(c.id) + "_", 1); });
        Mode(c.mode);
        Select(c.id);
        Apply();
        EXPECT_EQ(Pref(0, c.key), c.id);
    }
    On(0, [] { StorageController::SetHat("cap"); });
    Mode(ProductMode::Hats);
    Select("cap");
    On(0, [] { PlayerPrefs::SetInt("cap_", 1); });
    On(0, [&] { shop().OmApplyBtnClick(); });
    // The hat is part of the loadout and serves as the sign that the save has landed. Only then
    // does the absence of the other keys mean anything.
    ASSERT_TRUE(StepUntil(
        [&] {
            const auto hat = CloudKey(playerId, "selectedHat");
            return hat && hat->AsString() == "cap";
        },
        300))
        << "the loadout reaches the cloud";
    for (const char* key : {"Vehicle", "Pet", "OtherVehicle", "Horse", "Bodyguard",
                            "selectedVehicle", "selectedPet", "selectedHorse", "selectedBodyguard"})
        EXPECT_FALSE(CloudKey(playerId, key).has_value()) << key;
}

// The mode is changed by hand while a hat is still selected. The label changes, but the stored hat
// must not.
TEST_F(ShopBuyTest, ApplyingInWeaponCasesWritesNothingButSaysApplied) {
    On(0, [] { PlayerPrefs::SetInt("cap_", 1); });
    Mode(ProductMode::Hats);
    Select("cap");
    const std::string hat = Pref(0, "Hat");
    On(0, [&] {
        shop().currentMode = ProductMode::WeaponCases;
        shop().OmApplyBtnClick();
    });
    EXPECT_EQ(Text(shop().ApplyBtnLabel), "Applied");
    EXPECT_EQ(Pref(0, "Hat"), hat);
}

TEST_F(ShopBuyTest, AnItemNotOwnedIsNeverPutOn) {
    Mode(ProductMode::Hats);
    Select("crown");
    const std::string hat = Pref(0, "Hat");
    // The crown was neither bought nor marked as owned. Calling the handler directly shows that it
    // checks ownership itself, without relying on the button.
    On(0, [&] { shop().OmApplyBtnClick(); });
    EXPECT_EQ(Pref(0, "Hat"), hat);
    const ValueArray values = On(0, [] { return SpawnValues::Collect(TeamID::None, "chicken"); });
    EXPECT_NE(SpawnValues::TextAt(values, SpawnValues::kHat), "crown");
}

TEST_F(ShopBuyTest, ALevelLockedItemIsNeverSold) {
    SetBalance(5000);
    Mode(ProductMode::Players);
    Select("turkey");  // level 10
    // At level 3 the item for level 10 offers no buy button, and the handler called directly must
    // refuse as well, with the coins untouched.
    EXPECT_FALSE(Shown(shop().BuyButton.Get()));
    On(0, [&] { shop().OmBuyBtnClick(); });
    EXPECT_EQ(Balance(), 5000);
    EXPECT_FALSE(Owned(0, "turkey"));
}

}  // namespace
}  // namespace sk::testing
