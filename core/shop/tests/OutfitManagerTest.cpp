/*
 * Checks the saved-outfit list from the name input and drop-down through to the preference store,
 * the cloud and the shop preview. Wear sets the pieces a save will copy, SaveNamed and Select act
 * as the player, and Names and Options read back the collection and the drop-down. The list is
 * kept as JSON under OUTFITS on the device and under "outfits" in a signed-in account, so several
 * tests compare the two. The helpers use `manager`, which must come from Make first and again
 * after a restart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/shop/OutfitManager.h"
#include "core/shop/PromoCodeTable.h"
#include "core/shop/ShopControllerLink.h"
#include "core/shop/tests/ShopTestBed.h"
#include "platform/base/Format.h"
#include "platform/ui/RectTransform.h"

namespace sk::shoptest {
namespace {

// Stands in for the menus' shop controller: records the two messages.
class FakeShopController : public MonoBehaviour {
public:
    std::vector<std::string> replacedWith;
    int previewRefreshes = 0;

    static void DeclareMessages(MessageTable& t) {
        // Messages are matched by these names, so they must equal the ones ShopControllerLink
        // sends. As no receiver is required, a misspelling would show only as a message that never
        // arrives.
        t.Add("ReplaceMenuPlayer", &FakeShopController::ReplaceMenuPlayer);
        t.Add("ApplySavedOutfitToPreview", &FakeShopController::ApplySavedOutfitToPreview);
    }
    void Awake() override { ShopControllerLink::Of(world()).Connect(*this); }
    void OnDestroy() override { ShopControllerLink::Of(world()).Disconnect(*this); }
    // Records the id and not the pointer, so the checks do not depend on the item still existing.
    void ReplaceMenuPlayer(ShopItem* item) { replacedWith.push_back(item->id); }
    void ApplySavedOutfitToPreview() { ++previewRefreshes; }
};

class OutfitManagerTest : public ShopTestBed {
protected:
    // A manager with its drop-down and name input, as on the shop's template.
    OutfitManager& Make() {
        return On(0, [&]() -> OutfitManager& {
            GameObject& object = GameObject::Create(OutfitManager::kObjectName);
            // The object stays inactive until both fields are set, so the manager does not wake up
            // without its drop-down and input.
            object.SetActive(false);
            OutfitManager& made = object.AddComponent<OutfitManager>();
            made.outfitDropdown = &GameObject::Create("Dropdown").AddComponent<Dropdown>();
            made.outfitNameInput = &GameObject::Create("Name").AddComponent<InputField>();
            object.SetActive(true);
            return made;
        });
    }
    std::vector<std::string> Options() {
        std::vector<std::string> texts;
        for (const DropdownOption& option : manager->outfitDropdown->options())
            texts.push_back(option.text);
        return texts;
    }
    void SaveNamed(const std::string& name) {
        On(0, [&] {
            manager->outfitNameInput->SetText(name);
            manager->SaveCurrentOutfit();
        });
    }
    // Changes the choice without raising the drop-down's change event, so only the test's explicit
    // call acts on it.
    void Select(int index) {
        On(0, [&] { manager->outfitDropdown->SetValueWithoutNotify(index); });
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const PlayerOutfit& outfit : manager->collection.outfits)
            names.push_back(outfit.name);
        return names;
    }
    // Writes the eight keys an outfit covers and ignores its name. The earring is not among them.
    // The braced looks in the tests list name, hat, eyes, smile, shoes, pack, suit, tail and
    // player, in that order.
    void Wear(const PlayerOutfit& look) {
        On(0, [&] {
            PlayerPrefs::SetString("Hat", look.hat);
            PlayerPrefs::SetString("Eyes", look.eyes);
            PlayerPrefs::SetString("Smile", look.smile);
            PlayerPrefs::SetString("Shoes", look.shoes);
            PlayerPrefs::SetString("Pack", look.pack);
            PlayerPrefs::SetString("Suit", look.suit);
            PlayerPrefs::SetString("Tail", look.tail);
            PlayerPrefs::SetString("SelectedPlayer", look.player);
        });
    }

    OutfitManager* manager = nullptr;
};

TEST_F(OutfitManagerTest, WithoutOutfitsTheListSaysSoAndApplyAndDeleteDoNothing) {
    manager = &Make();
    EXPECT_EQ(Options(), std::vector<std::string>{"No outfits"});
    // Index 0 is the placeholder line, which has no outfit behind it; applying or deleting must
    // notice that the collection is empty.
    Select(0);
    On(0, [&] {
        manager->ApplySelectedOutfit();
        manager->DeleteSelectedOutfit();
    });
    EXPECT_TRUE(manager->collection.outfits.empty());
    EXPECT_EQ(Pref(0, "OUTFITS"), "<absent>");
}

TEST_F(OutfitManagerTest, EmptyNamesAreNumberedByTheListLength) {
    Storage();
    manager = &Make();
    for (int i = 0; i < 3; ++i)
        SaveNamed("");
    // Two spaces are not an empty name, so they are kept as typed.
    SaveNamed("  ");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Outfit 1", "Outfit 2", "Outfit 3", "  "}));
    // Drops the blank-looking entry directly, leaving three outfits, so the next empty name
    // becomes "Outfit 4".
    On(0, [&] { manager->collection.outfits.pop_back(); });

    SaveNamed("");
    EXPECT_EQ(Names().back(), "Outfit 4");
    // Deleting the second renames nothing; the next one is numbered by the count.
    Select(1);
    On(0, [&] { manager->DeleteSelectedOutfit(); });
    // After the deletion three outfits remain, so the number is 3 + 1 = 4 again. Two outfits may
    // share a name.
    SaveNamed("");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Outfit 1", "Outfit 3", "Outfit 4", "Outfit 4"}));
    EXPECT_EQ(Options(), Names());
}

TEST_F(OutfitManagerTest, SavedLookIsStoredAsJsonOnTheDevice) {
    Storage();
    manager = &Make();
    // The name is left empty here because SaveNamed supplies it.
    Wear({"", "cap", "e1", "s1", "boots", "p1", "u1", "t1", "chick"});
    SaveNamed("Party \"look\"");
    // Comparing the exact text fixes the member names, their order and the escaping of quotes.
    EXPECT_EQ(Pref(0, "OUTFITS"),
              R"({"outfits":[{"name":"Party \"look\"","hat":"cap","eyes":"e1","smile":"s1",)"
              R"("shoes":"boots","pack":"p1","suit":"u1","tail":"t1","player":"chick"}]})");
    // A new run reads it back.
    Restart(0);
    manager = &Make();
    EXPECT_EQ(Names(), std::vector<std::string>{"Party \"look\""});
    EXPECT_EQ(manager->collection.outfits[0].shoes, "boots");
}

TEST_F(OutfitManagerTest, NamesAreBoundedAndKeptValidText) {
    Storage();
    manager = &Make();
    // Each letter is one byte, so the size below measures the cut exactly.
    SaveNamed(std::string(200, 'n'));
    // The byte 0xFF never occurs in valid UTF-8. Left in the name, it could make the stored list
    // unreadable.
    SaveNamed("bad\xff");
    EXPECT_EQ(Names()[0].size(), OutfitManager::kMaxNameLength);
    EXPECT_TRUE(Format::IsValidUtf8(Names()[1]));
    EXPECT_TRUE(OutfitCollection::FromJson(Pref(0, "OUTFITS")).has_value());
}

TEST_F(OutfitManagerTest, UnreadableStoredListStartsEmpty) {
    // Written before the manager is made, since the stored list is read as it comes up. The text
    // has the wrong type and lacks its closing brace.
    On(0, [] { PlayerPrefs::SetString("OUTFITS", "{\"outfits\": 5"); });
    manager = &Make();
    EXPECT_TRUE(manager->collection.outfits.empty());
    EXPECT_EQ(Options(), std::vector<std::string>{"No outfits"});
    EXPECT_TRUE(Logged(0, "[OutfitManager]", LogLevel::Warning));
}

TEST_F(OutfitManagerTest, ApplyingWritesOwnedPiecesAndRefreshesThePreview) {
    Storage();
    CloudShopSave& shop = Shop();
    Catalogue();
    FakeShopController& controller = Manager<FakeShopController>(0, "ShopController");
    manager = &Make();
    On(0, [&] { shop.AddPurchase("boots"); });
    // Outfits hold no earring, so this value must survive applying one.
    On(0, [] { PlayerPrefs::SetString("Earring", "ring"); });

    // Saved looks: one of owned pieces with the default (empty) character, one
    // with pieces never bought.
    Wear({"", "cap", "", "", "boots", "", "", "", ""});
    SaveNamed("owned");
    // Wear writes the keys directly and checks no ownership, which is how a look with unbought
    // pieces gets saved.
    Wear({"", "crown", "", "", "", "", "", "halo", "robot"});
    SaveNamed("unowned");

    // Takes everything off and selects another character, so the values checked next can only come
    // from applying the outfit.
    Wear({"", "", "", "", "", "", "", "", "chick"});
    Select(0);
    On(0, [&] { manager->ApplySelectedOutfit(); });
    // The empty character is stored as it is, while the preview needs a real item and receives the
    // first character.
    EXPECT_EQ(Pref(0, "SelectedPlayer"), "");
    EXPECT_EQ(Pref(0, "Hat"), "cap");
    EXPECT_EQ(Pref(0, "Shoes"), "boots");
    EXPECT_EQ(Pref(0, "Earring"), "ring");
    EXPECT_EQ(controller.replacedWith, std::vector<std::string>{"chick"});  // the first character
    EXPECT_EQ(controller.previewRefreshes, 1);

    Select(1);
    // Starts from what the first outfit left behind: a refused piece keeps the current one,
    // whereas an empty piece clears it.
    On(0, [&] { manager->ApplySelectedOutfit(); });
    EXPECT_EQ(Pref(0, "SelectedPlayer"), "");  // robot is not owned
    EXPECT_EQ(Pref(0, "Hat"), "cap");          // crown is not owned
    EXPECT_EQ(Pref(0, "Tail"), "");            // halo is not owned
    EXPECT_EQ(Pref(0, "Shoes"), "");           // the empty piece takes the shoes off
    EXPECT_EQ(controller.replacedWith.back(), "chick");
    EXPECT_EQ(controller.previewRefreshes, 2);
}

TEST_F(OutfitManagerTest, CloudListReplacesALongerLocalOne) {
    Storage();
    manager = &Make();
    for (int i = 0; i < 3; ++i)
        SaveNamed("");
    const std::string user = SignUp(0, "traveller");
    OutfitCollection cloudList;
    // One entry against three local ones shows that the list is replaced, not merged. Its pieces
    // were never bought, yet the list is kept whole; ownership counts only when an outfit is
    // applied.
    cloudList.outfits.push_back({"From phone", "crown", "", "", "", "", "", "", "robot"});
    ASSERT_TRUE(core->OperatorSave(user, {{"outfits", CloudValue(cloudList.ToJson())}}).ok());
    auto done = On(0, [&] { return manager->LoadOutfitsFromCloud(); });
    Await(done);
    EXPECT_EQ(manager->collection, cloudList);
    EXPECT_EQ(Pref(0, "OUTFITS"), cloudList.ToJson());
    EXPECT_EQ(Options(), std::vector<std::string>{"From phone"});
}

TEST_F(OutfitManagerTest, AManagerMadeBeforeTheSignInLoadsTheCloudListAtIt) {
    const std::string user = SignUp(0, "early");
    OutfitCollection cloudList;
    cloudList.outfits.push_back({"Cloud look", "", "", "", "", "", "", "", ""});
    ASSERT_TRUE(core->OperatorSave(user, {{"outfits", CloudValue(cloudList.ToJson())}}).ok());
    // Signed out again so that the manager is created without an account, while the list waits in
    // the cloud.
    On(0, [] { CloudServices::Current().Auth().SignOut(); });
    Storage();
    manager = &Make();
    SaveNamed("local");
    Step();
    // Confirms that the local list is still in place, so the change below must come from the
    // sign-in.
    EXPECT_EQ(Names(), std::vector<std::string>{"local"});
    SignIn(0, "early");
    // The test never asks for a load; signing in has to start it.
    ASSERT_TRUE(StepUntil([&] { return Names() == std::vector<std::string>{"Cloud look"}; }));
}

TEST_F(OutfitManagerTest, MissingOrBrokenCloudListLeavesTheLocalOne) {
    Storage();
    manager = &Make();
    SaveNamed("mine");
    const std::string user = SignUp(0, "keeper");
    // The first round stores no list for the account, the second stores text that is not JSON.
    // Neither may touch the local outfit.
    for (const bool broken : {false, true}) {
        if (broken) {
            ASSERT_TRUE(core->OperatorSave(user, {{"outfits", CloudValue("not json")}}).ok());
        }
        auto done = On(0, [&] { return manager->LoadOutfitsFromCloud(); });
        Await(done);
        EXPECT_EQ(Names(), std::vector<std::string>{"mine"}) << broken;
    }
}

TEST_F(OutfitManagerTest, CloudSavesRunOneAtATimeAndTheNewestListWins) {
    Storage();
    const std::string user = SignUp(0, "saver");
    manager = &Make();
    Step();
    // Slows the first save down so that the next two changes arrive while it is still running.
    faults().Delay(CloudCall::Save, 3);
    SaveNamed("one");
    SaveNamed("two");
    SaveNamed("three");
    EXPECT_EQ(faults().CallCount(CloudCall::Save), 1);
    ASSERT_TRUE(StepUntil([&] { return !manager->cloudSaving(); }));
    // Three changes need two saves: the first carries "one", and a single follow-up carries the
    // newest list with all three.
    EXPECT_EQ(faults().CallCount(CloudCall::Save), 2);
    auto stored = CloudKey(user, "outfits");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->TryString(), manager->collection.ToJson());
    EXPECT_EQ(Names().size(), 3u);
}

TEST_F(OutfitManagerTest, ALocalChangeDuringTheCloudLoadIsKept) {
    Storage();
    const std::string user = SignUp(0, "busy");
    manager = &Make();
    Step();
    OutfitCollection cloudList;
    cloudList.outfits.push_back({"old", "", "", "", "", "", "", "", ""});
    ASSERT_TRUE(core->OperatorSave(user, {{"outfits", CloudValue(cloudList.ToJson())}}).ok());
    faults().Delay(CloudCall::Load, 3);
    auto done = On(0, [&] { return manager->LoadOutfitsFromCloud(); });
    // Saved while the load is still waiting for its answer, so the older cloud list arrives after
    // a newer local change.
    SaveNamed("new");
    Await(done);
    ASSERT_TRUE(StepUntil([&] { return !manager->cloudSaving(); }));
    // The late answer is dropped and not merged; the local list then goes up and replaces "old" in
    // the cloud.
    EXPECT_EQ(Names(), std::vector<std::string>{"new"});
    EXPECT_EQ(CloudKey(user, "outfits")->TryString(), manager->collection.ToJson());
}

TEST_F(OutfitManagerTest, CollectionReadsMissingMembersAsEmptyAndRefusesOtherShapes) {
    // The hat has the wrong type and the other pieces are missing; both cases read as empty
    // without refusing the outfit.
    auto read = OutfitCollection::FromJson(R"({"outfits":[{"name":"n","hat":7}]})");
    ASSERT_TRUE(read);
    ASSERT_EQ(read->outfits.size(), 1u);
    EXPECT_EQ(read->outfits[0].name, "n");
    EXPECT_EQ(read->outfits[0].hat, "");
    // A missing list counts as an empty one, but a list of the wrong type, or an entry that is not
    // an object, refuses the text.
    EXPECT_TRUE(OutfitCollection::FromJson("{}").has_value());
    for (const char* bad : {"", "[]", "{\"outfits\":{}}", "{\"outfits\":[1]}", "{"})
        EXPECT_FALSE(OutfitCollection::FromJson(bad).has_value()) << bad;
}

TEST_F(OutfitManagerTest, HostileStoredTextsAreRefusedWithoutHarm) {
    // Covers deep nesting, a text one byte over the size limit, invalid UTF-8, a zero byte and a
    // number too large for a double. The explicit length keeps the zero byte, at which a plain C
    // string would end.
    const std::vector<std::string> texts = {
        std::string(100000, '[') + std::string(100000, ']'),
        "{\"outfits\":" + std::string(50000, '[') + std::string(50000, ']') + "}",
        std::string(OutfitCollection::kMaxJsonBytes + 1, ' '),
        "{\"outfits\":[{\"name\":\"\xff\xfe\"}]}",
        std::string("{\"outfits\":[{\"name\":\"a\0b\"}]}", 24),
        "{\"outfits\":[{\"name\":1e999}]}",
    };
    for (const std::string& text : texts) {
        std::string error;
        auto parsed = OutfitCollection::FromJson(text, &error);
        // Either outcome is accepted, as long as a parsed list writes back valid UTF-8 and a
        // refusal gives a reason.
        if (parsed) {
            EXPECT_TRUE(Format::IsValidUtf8(parsed->ToJson()));
        } else {
            EXPECT_FALSE(error.empty());
        }
        std::string tableError;
        // The promo-code table must refuse each of these texts, even one that is well formed,
        // because "outfits" is an unknown member there.
        EXPECT_FALSE(PromoCodeTable::Parse(text, tableError).has_value());
    }
}

}  // namespace
}  // namespace sk::shoptest
