/*
 * Checks how the worn pieces travel between the local preference keys and the signed-in account's
 * cloud record. The tests prepare an account and local keys, create the managers they need, run a
 * load or a save, and compare the keys on the receiving side. Load goes through the `loadout`
 * pointer, so a test has to set that first. Ownership matters as well: cloud pieces are expected
 * to arrive only when the player owns them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/shop/tests/ShopTestBed.h"

namespace sk::shoptest {
namespace {

class CloudLoadoutSaveTest : public ShopTestBed {
protected:
    // Waits for the returned result, so the checks that follow see a finished load.
    void Load() {
        auto done = On(0, [&] { return loadout->LoadLoadout(); });
        Await(done);
    }
    void SetLocal(const char* key, const std::string& value) {
        On(0, [&] { PlayerPrefs::SetString(key, value); });
    }
    // A key that was never written reads as "<absent>", which the tests tell apart from an empty
    // string.
    std::string Local(const char* key) { return Pref(0, key); }

    CloudLoadoutSave* loadout = nullptr;
};

TEST_F(CloudLoadoutSaveTest, SignInTakesTheCloudPiecesThatAreSetAndOwned) {
    // An empty optional leaves the key out of the cloud record, while "" stores an empty text;
    // both must keep the local piece. `before` and `after` are the local values around the load.
    struct Case {
        const char* cloudKey;
        const char* localKey;
        const char* before;
        std::optional<std::string> cloud;
        const char* after;
    };
    const Case cases[] = {
        {"selectedHat", "Hat", "cap", "", "cap"},                 // empty keeps the local piece
        {"selectedShoes", "Shoes", "", "boots", "boots"},         // bought on this device
        {"selectedTail", "Tail", "", "crown", "crown"},           // bought on another device
        {"selectedEarring", "Earring", "", "ring", "ring"},       // free
        {"selectedSmile", "Smile", "cap", "halo", "cap"},         // not owned
        {"selectedSuit", "Suit", "cap", "no-such-piece", "cap"},  // unknown
        {"selectedEyes", "Eyes", "cap", std::nullopt, "cap"},     // missing key
        {"selectedPlayer", "SelectedPlayer", "chick", "robot", "chick"},  // character not owned
    };
    const std::string user = SignUp(0, "dresser");
    // The crown is owned through this list alone, so the tail case passes only if the shop list
    // has been loaded.
    CloudValues record{{"boughtItems", CloudValue(std::vector<std::string>{"crown"})}};
    for (const Case& c : cases) {
        if (c.cloud)
            record.emplace(c.cloudKey, CloudValue(*c.cloud));
    }
    ASSERT_TRUE(core->OperatorSave(user, record).ok());
    Storage();
    CloudShopSave& shop = Shop();
    Catalogue();
    for (const Case& c : cases)
        SetLocal(c.localKey, c.before);
    // The piece's id with an underscore is its owned flag on this device; it stands for the local
    // purchase of the boots.
    On(0, [] { PlayerPrefs::SetInt("boots_", 1); });
    // The shop list loads before the loadout because ownership decides which cloud pieces are
    // accepted.
    auto shopLoaded = On(0, [&] { return shop.LoadShop(); });
    Await(shopLoaded);
    loadout = &Loadout();
    Load();
    EXPECT_TRUE(loadout->loaded());
    for (const Case& c : cases)
        EXPECT_EQ(Local(c.localKey), c.after) << c.cloudKey;
}

TEST_F(CloudLoadoutSaveTest, NoCloudLoadoutSetsTheFlagAndChangesNoLocalKey) {
    SignUp(0, "plain");
    Storage();
    loadout = &Loadout();
    SetLocal("Hat", "cap");
    Load();
    EXPECT_TRUE(loadout->loaded());
    EXPECT_EQ(Local("Hat"), "cap");
    // The key must stay unwritten: a missing cloud value may not even turn into an empty local
    // one.
    EXPECT_EQ(Local("Shoes"), "<absent>");
}

TEST_F(CloudLoadoutSaveTest, SaveSendsTheNineLocalKeysOnlyWhenSignedIn) {
    Storage();
    loadout = &Loadout();
    SetLocal("Hat", "cap");
    SetLocal("SelectedPlayer", "chick");
    // Nobody is signed in yet. The steps after it give an unwanted upload time to show up in the
    // call count.
    On(0, [&] { loadout->SaveLoadout(); });
    Step(3);
    EXPECT_EQ(faults().CallCount(CloudCall::Save), 0);

    const std::string user = SignUp(0, "pusher");
    On(0, [&] { loadout->SaveLoadout(); });
    Step(3);
    EXPECT_EQ(faults().CallCount(CloudCall::Save), 1);
    for (const auto& slot : CloudLoadoutSave::kSlots) {
        auto value = CloudKey(user, slot.cloudKey);
        ASSERT_TRUE(value) << slot.cloudKey;
        // Local keys that were never set are still sent, as empty texts, so every slot except the
        // hat and the character expects "".
        const std::string expected = std::string(slot.cloudKey) == "selectedHat"      ? "cap"
                                     : std::string(slot.cloudKey) == "selectedPlayer" ? "chick"
                                                                                      : "";
        EXPECT_EQ(value->TryString(), expected) << slot.cloudKey;
    }
}

TEST_F(CloudLoadoutSaveTest, AStorageStartReappliesTheLoadoutUntilItIsReset) {
    const std::string user = SignUp(0, "restarter");
    ASSERT_TRUE(core->OperatorSave(user, {{"selectedEarring", CloudValue("ring")}}).ok());
    Catalogue();
    StorageController& first = Storage();
    loadout = &Loadout();
    Load();
    EXPECT_EQ(Local("Earring"), "ring");

    // A new settings store (next scene) applies the same values again.
    SetLocal("Earring", "");
    // Destroyed at once, so the old store is gone before its successor is made. The loadout object
    // itself lives on and has to notice the new store.
    On(0, [&] { Object::DestroyImmediate(&first.gameObject()); });
    StorageController& second = Storage();
    Step();
    EXPECT_EQ(Local("Earring"), "ring");

    // After sign-out it applies nothing.
    On(0, [] { GameSession::AccountDataCleared.Invoke(); });
    EXPECT_FALSE(loadout->loaded());
    // Cleared again so that a value reapplied after the sign-out would be visible.
    SetLocal("Earring", "");
    On(0, [&] { Object::DestroyImmediate(&second.gameObject()); });
    Storage();
    Step();
    EXPECT_EQ(Local("Earring"), "");
}

TEST_F(CloudLoadoutSaveTest, LoadFailureIsLoggedAndKeepsTheFlag) {
    SignUp(0, "unlucky");
    Storage();
    loadout = &Loadout();
    faults().Fail(CloudCall::Load, CloudErrorCode::Unreachable, "no network", 1);
    Load();
    // The flag was not set before, and a failed load must not set it.
    EXPECT_FALSE(loadout->loaded());
    EXPECT_TRUE(Logged(0, "no network", LogLevel::Error));
}

}  // namespace
}  // namespace sk::shoptest
