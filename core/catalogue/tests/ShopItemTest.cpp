/*
 * Checks when a shop item counts as owned, when its level locks it, and what marking or hiding it
 * does. Ownership comes from three sources: the item being free, a mark in the preferences under
 * the item's id followed by an underscore, and the purchase store reached through
 * PurchaseStoreLink. The fixture stands in for that store with a set of ids to answer from and a
 * list of ids it was told to add.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/catalogue/PurchaseStoreLink.h"
#include "core/catalogue/tests/CatalogueFixture.h"

namespace sk::cataloguetest {
namespace {

class ShopItemTest : public CatalogueTest {
protected:
    // A purchase store holding `ids`, recording what is added.
    void ConnectStore(std::set<std::string> ids) {
        purchased = std::move(ids);
        PurchaseStoreLink::Of(world()).Connect(
            {[this](std::string_view id) { return purchased.count(std::string(id)) > 0; },
             [this](const std::string& id) { added.push_back(id); }, [] {}});
    }
    // A signed-in player at `xp` experience, with a built catalogue.
    void PlayerAt(int xp) {
        SignUp("player");
        LocalStore& store = Store();
        // The id must be set and the experience written before the catalogue starts, since the
        // experience is stored under a key made from that id.
        store.userId = cloud().Auth().PlayerId();
        PlayerPrefs::SetInt(DataModel::XpKey(store.userId), xp);
        StartedCatalogue();
    }
    std::set<std::string> purchased;
    std::vector<std::string> added;
};

TEST_F(ShopItemTest, OwnedWhenFreeMarkedOnThisDeviceOrInThePurchaseStore) {
    struct Case {
        const char* name;
        bool free;
        int mark;  // -1: no preference
        bool inStore;
        bool owned;
    };
    // A mark of 0 counts the same as no mark, so only a non-zero one, a free item or the store
    // makes an item owned.
    const Case cases[] = {
        {"free", true, -1, false, true},
        {"marked here", false, 1, false, true},
        {"bought elsewhere", false, -1, true, true},
        {"marked 0", false, 0, false, false},
        {"nowhere", false, -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the id "hat", so a mark left by one would make the item owned in the
        // next.
        PlayerPrefs::DeleteAll();
        ConnectStore(c.inStore ? std::set<std::string>{"hat"} : std::set<std::string>{});
        GameObject& root = Item(std::string("Hat_") + c.name, "hat", 10, c.free);
        ShopItem& item = *root.GetComponent<ShopItem>();
        if (c.mark >= 0)
            PlayerPrefs::SetInt("hat_", c.mark);
        EXPECT_EQ(item.IsOwned(), c.owned);
        if (c.inStore) {  // the store's answer is kept on the device
            EXPECT_EQ(PlayerPrefs::GetInt("hat_", -1), 1);
        }
    }
    // Without a purchase store nothing else owns it.
    PlayerPrefs::DeleteAll();
    PurchaseStoreLink::Of(world()).Disconnect();
    EXPECT_FALSE(Item("Hat2", "hat").GetComponent<ShopItem>()->IsOwned());
}

TEST_F(ShopItemTest, SetOwnedWritesTheMarkAndRecordsOnlyPurchases) {
    ConnectStore({});
    ShopItem& item = *Item("Hat", "hat").GetComponent<ShopItem>();
    item.SetOwned(true);
    EXPECT_EQ(PlayerPrefs::GetInt("hat_", -1), 1);
    item.SetOwned(false);
    EXPECT_EQ(PlayerPrefs::GetInt("hat_", -1), 0);
    // Both calls write the mark, but only the one that grants ownership reaches the purchase
    // store.
    EXPECT_EQ(added, std::vector<std::string>{"hat"});
}

TEST_F(ShopItemTest, LockedByLevelUntilThePlayerReachesTheOpeningLevel) {
    ConnectStore({});
    PlayerAt(41);  // level 3
    struct Case {
        const char* name;
        int openingLevel;
        bool owned;
        bool locked;
    };
    // An item opens at its level, not one above it: level 3 opens an item of level 3 and leaves
    // level 4 locked. Ownership overrides the level, so the owned item of level 10 is not locked.
    const Case cases[] = {
        {"below", 2, false, false},
        {"at", 3, false, false},
        {"above", 4, false, true},
        {"owned above", 10, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& root = Item(std::string("Gun_") + c.name, c.name, 10, false, c.openingLevel);
        // Ids are the case names, so this mark belongs to this case's item alone.
        if (c.owned)
            PlayerPrefs::SetInt(std::string(c.name) + "_", 1);
        EXPECT_EQ(root.GetComponent<ShopItem>()->IsLockedByLevel(), c.locked);
    }
}

TEST_F(ShopItemTest, LockedWithoutACatalogue) {
    // Even opening level 0 stays locked, as there is no catalogue to give the player's level.
    ShopItem& item = *Item("Gun", "gun", 10, false, 0).GetComponent<ShopItem>();
    EXPECT_TRUE(item.IsLockedByLevel());
}

TEST_F(ShopItemTest, SetShownTogglesTheObject) {
    GameObject& object = GameObject::Create("Boots");
    ShopItem& item = object.AddComponent<ShopItem>();
    item.SetShown(false);
    EXPECT_FALSE(object.activeSelf());
    item.SetShown(true);
    EXPECT_TRUE(object.activeSelf());
}

}  // namespace
}  // namespace sk::cataloguetest
