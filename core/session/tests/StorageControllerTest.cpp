/*
 * Pins what StorageController keeps in PlayerPrefs and what it sends to the cloud, in a simulated
 * world that advances through Step. Every test starts the component through one helper, then
 * compares its getters and setters with raw preference keys, so a renamed key fails even when
 * getter and setter still agree. Only the name test signs in and follows a nickname into the cloud
 * record. The fixture's call counter shows whether a cloud request was made at all.
 */
#include "core/session/StorageController.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/session/CloudNicknameSync.h"
#include "core/session/tests/SessionFixture.h"

namespace sk::sessiontest {
namespace {

class StorageControllerTest : public SessionTest {
protected:
    // The Step after AddComponent gives the component a frame to start, so the defaults are
    // written before a test reads them. Preferences that startup should find must be set before
    // this call.
    StorageController& StartStore() {
        auto& store = GameObject::Create("StorageController").AddComponent<StorageController>();
        Step();
        return store;
    }
};

TEST_F(StorageControllerTest, FreshInstallStartsWithDefaults) {
    StorageController& store = StartStore();
    EXPECT_EQ(PlayerPrefs::GetString("PlayerName"), "Player");
    EXPECT_EQ(store.IsVibrationAllowed(), 1);
    EXPECT_EQ(PlayerPrefs::GetString("SelectedArenaId"), "Location1");
    EXPECT_TRUE(store.IsFirstLaunch());
    EXPECT_EQ(StorageController::GetWeaponSkin("ak47"), "");
    EXPECT_FALSE(StorageController::IsAutoshootOn());
    EXPECT_EQ(store.GetIntPref("ak47"), 0);
    // Without a session nothing goes to the cloud.
    EXPECT_EQ(faults->TotalCalls(), 0);
}

TEST_F(StorageControllerTest, StartKeepsChosenValues) {
    PlayerPrefs::SetString("PlayerName", "Rooster");
    PlayerPrefs::SetInt("IsVibroAllowed", 0);
    PlayerPrefs::SetString("SelectedArenaId", "Arena2");
    StorageController& store = StartStore();
    EXPECT_EQ(store.GetPlayerName(), "Rooster");
    EXPECT_EQ(store.IsVibrationAllowed(), 0);
    // The arena is not kept: startup writes Location1 over the stored Arena2, while the name and
    // the vibration flag survive.
    EXPECT_EQ(PlayerPrefs::GetString("SelectedArenaId"), "Location1");
}

TEST_F(StorageControllerTest, EmptyNameGetsADefaultFromTheDeviceLanguage) {
    StorageController& store = StartStore();
    struct Case {
        SystemLanguage language;
        bool russian;
    };
    // German stands for a language that is neither Russian nor English and must draw from the
    // English list.
    for (const Case c : {Case{SystemLanguage::Russian, true}, Case{SystemLanguage::English, false},
                         Case{SystemLanguage::German, false}}) {
        world().device().SetSystemLanguage(c.language);
        // Repeating the pick gives a name from the wrong list more chances to show up.
        for (int i = 0; i < 20; ++i) {
            PlayerPrefs::SetString("PlayerName", "");
            std::string name = store.GetPlayerName();
            // The first read replaces the empty name and stores the pick, so the second read must
            // return that same name and not draw again.
            EXPECT_EQ(PlayerPrefs::GetString("PlayerName"), name);
            EXPECT_EQ(store.GetPlayerName(), name);
            bool inRu =
                std::ranges::find(store.defaultNicknamesRu, name) != store.defaultNicknamesRu.end();
            bool inEn =
                std::ranges::find(store.defaultNicknamesEn, name) != store.defaultNicknamesEn.end();
            // Both lists are checked, so a nickname present in both of them fails as well.
            EXPECT_EQ(inRu, c.russian) << name;
            EXPECT_EQ(inEn, !c.russian) << name;
        }
    }
}

TEST_F(StorageControllerTest, KeysOfTheTable) {
    StorageController& store = StartStore();
    struct Case {
        void (*set)(std::string_view);
        std::string (*get)();
        const char* key;
    };
    // The keys are spelled out here and not taken from the constants, because a changed constant
    // would orphan the values already saved on devices.
    const Case cases[] = {
        {&StorageController::SetHat, &StorageController::GetHat, "Hat"},
        {&StorageController::SetEyes, &StorageController::GetEyes, "Eyes"},
        {&StorageController::SetSmile, &StorageController::GetSmile, "Smile"},
        {&StorageController::SetShoes, &StorageController::GetShoes, "Shoes"},
        {&StorageController::SetPack, &StorageController::GetPack, "Pack"},
        {&StorageController::SetSuit, &StorageController::GetSuit, "Suit"},
        {&StorageController::SetTail, &StorageController::GetTail, "Tail"},
        {&StorageController::SetEarring, &StorageController::GetEarring, "Earring"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.get(), "") << c.key;
        c.set("item_7");
        EXPECT_EQ(PlayerPrefs::GetString(c.key), "item_7") << c.key;
        EXPECT_EQ(c.get(), "item_7") << c.key;
    }
    // For these five only the stored key is checked, through the setter.
    const std::pair<void (*)(std::string_view), const char*> writers[] = {
        {&StorageController::SetVehicle, "Vehicle"},
        {&StorageController::SetOtherVehicle, "OtherVehicle"},
        {&StorageController::SetPet, "Pet"},
        {&StorageController::SetHorse, "Horse"},
        {&StorageController::SetBodyguard, "Bodyguard"},
    };
    for (const auto& [set, key] : writers) {
        set("v1");
        EXPECT_EQ(PlayerPrefs::GetString(key), "v1") << key;
    }
    store.SetSelectedPlayer("chick");
    EXPECT_EQ(PlayerPrefs::GetString("SelectedPlayer"), "chick");
    store.SetWeaponForPlayerSkin("chick", "ak47");
    // The skin id comes first in this key: chick gives chick_gun.
    EXPECT_EQ(PlayerPrefs::GetString("chick_gun"), "ak47");
    EXPECT_EQ(store.GetWeaponForPlayerSkin("chick"), "ak47");
    StorageController::SetWeaponSkin("ak47", "gold");
    // Here the weapon id comes last, so ak47 gives WeaponSkin_ak47. The bare WeaponSkin key below
    // is a separate entry that only the legacy getter is checked against.
    EXPECT_EQ(PlayerPrefs::GetString("WeaponSkin_ak47"), "gold");
    PlayerPrefs::SetString("WeaponSkin", "old");
    EXPECT_EQ(StorageController::GetEquippedWeaponSkinLegacy(), "old");
    StorageController::SetAutoshoot(true);
    EXPECT_EQ(PlayerPrefs::GetInt("Autoshoot"), 1);
    EXPECT_TRUE(StorageController::IsAutoshootOn());
    StorageController::SetSkinTextureIndex(std::string_view("chick"), 3);
    // The suffix follows the id without a separator, unlike in chick_gun.
    EXPECT_EQ(PlayerPrefs::GetInt("chickTextureIndex"), 3);
    EXPECT_EQ(StorageController::GetSkinTextureIndex("chick"), 3);
    store.SetFirstLaunch(false);
    EXPECT_EQ(PlayerPrefs::GetInt("IsFirstLaunch"), 0);
    EXPECT_FALSE(store.IsFirstLaunch());
    store.IncrementMatchesPlayed();
    store.IncrementMatchesPlayed();
    // Counting starts from a missing key, which reads as 0, so two increments give 2.
    EXPECT_EQ(PlayerPrefs::GetInt("mult_score"), 2);
}

TEST_F(StorageControllerTest, SetPlayerNameGoesToTheCloudOnlyWhenSignedIn) {
    StorageController& store = StartStore();
    store.SetPlayerName("  Spaced  ");
    // The extra steps give a wrongly issued save time to show up in the counter before it is
    // checked.
    Step(2);
    EXPECT_EQ(PlayerPrefs::GetString("PlayerName"), "  Spaced  ");
    EXPECT_EQ(faults->CallCount(CloudCall::Save), 0);

    auto started = cloud().Initialize();
    StepUntil([&] { return started.IsReady(); });
    const std::string id = MakeAccount("xena");
    auto signedIn = cloud().Auth().SignIn("xena", kPassword);
    StepUntil([&] { return signedIn.IsReady(); });
    // The test signs in directly through Auth, so it fills in the session's user id itself.
    GameSession::FindOrCreate().userId = id;
    store.SetPlayerName("Xena");
    // An assertion that stops the test, since the record check below means nothing if no save was
    // made.
    ASSERT_TRUE(StepUntil([&] { return faults->CallCount(CloudCall::Save) == 1; }));
    // The counter only shows that Save was called; two more steps give the value time to reach the
    // record.
    Step(2);
    EXPECT_EQ(Record(id)["nickname"], CloudValue("Xena"));
}

TEST_F(StorageControllerTest, ASecondStoreRemovesItself) {
    StorageController& first = StartStore();
    GameObject::Create("StorageController").AddComponent<StorageController>();
    Step();
    EXPECT_EQ(Object::FindObjectsOfType<StorageController>(true).size(), 1u);
    // The earlier store must be the survivor, since callers may already hold references to it.
    EXPECT_EQ(StorageController::instance.Get().Get(), &first);
}

}  // namespace
}  // namespace sk::sessiontest
