/*
 * Exercises the purchase store against a cloud whose calls can be failed, delayed and counted
 * through faults(). A purchase enters the purchased set and a pending set; a successful upload
 * empties the pending set, while the preference store carries the pending ids and a checked backup
 * of the purchases across restarts. The helpers go through `shop`, so a test sets it with Ready or
 * Shop first, and again after a restart. Uploads take several steps, so the tests step until they
 * finish before reading the outcome.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/shop/tests/ShopTestBed.h"
#include "platform/base/Crypto.h"
#include "platform/engine/SystemInfo.h"

namespace sk::shoptest {
namespace {

using Ids = std::vector<std::string>;

class CloudShopSaveTest : public ShopTestBed {
protected:
    // Signs a new account up and makes the store; returns the player id.
    std::string Ready(const std::string& user) {
        // The account comes first, so the store is created with a user already signed in.
        const std::string id = SignUp(0, user);
        shop = &Shop();
        return id;
    }
    // Recording a purchase also starts an upload, so the tests need no separate call to send it.
    void Buy(const std::string& id) {
        On(0, [&] { shop->AddPurchase(id); });
    }
    void LoadShop() {
        auto done = On(0, [&] { return shop->LoadShop(); });
        Await(done);
    }
    // Idle means that no upload is running, not that everything was sent: a failed run ends idle
    // with its ids still pending.
    bool Idle() { return !shop->uploading(); }
    int Saves() { return faults().CallCount(CloudCall::Save); }
    int Loads() { return faults().CallCount(CloudCall::Load); }
    std::string PendingPref(const std::string& user) {
        return Pref(0, CloudShopSave::PendingKey(user));
    }

    CloudShopSave* shop = nullptr;
};

TEST_F(CloudShopSaveTest, BuyingTwiceRecordsOnceAndUploadsOnce) {
    const std::string user = Ready("buyer");
    Buy("rifle");
    Buy("rifle");
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    Step();
    EXPECT_EQ(shop->GetPurchasedIds(), Ids{"rifle"});
    EXPECT_EQ(Saves(), 1);
    EXPECT_EQ(CloudList(user, "boughtItems"), Ids{"rifle"});
    EXPECT_TRUE(shop->GetPendingIds().empty());
    // After a successful upload the key holds an empty text; it is not removed, or it would read
    // "<absent>".
    EXPECT_EQ(PendingPref(user), "");
    EXPECT_TRUE(Logged(0, "[CloudShopSave] Очередь оффлайн-покупок отправлена."));
    // The backup holds the set with its check value.
    const std::string backup = Pref(0, CloudShopSave::InventoryKey(user));
    EXPECT_EQ(backup, "rifle");
    EXPECT_EQ(Pref(0, CloudShopSave::HashKey(user)),
              On(0, [&] { return shop->CheckValue(backup); }));
}

TEST_F(CloudShopSaveTest, RefusesEmptyAndUnstorableIds) {
    const std::string user = Ready("careful");
    // Ids are stored joined by commas, so "a,b" would read back as two purchases.
    for (const char* id : {"", "a,b"})
        Buy(id);
    Step(3);
    EXPECT_TRUE(shop->GetPurchasedIds().empty());
    EXPECT_EQ(Saves(), 0);
    // The refusal has to come before any write, so the backup key does not even exist.
    EXPECT_EQ(Pref(0, CloudShopSave::InventoryKey(user)), "<absent>");
}

TEST_F(CloudShopSaveTest, CheckValueDependsOnTextDeviceAndSaltButNotTheUser) {
    Ready("checker");
    const std::string base = On(0, [&] { return shop->CheckValue("a,b"); });
    // Spells out the formula independently: Base64 of the SHA-256 of the text, the device
    // identifier and the salt, joined in that order.
    EXPECT_EQ(base, On(0, [&] {
                  return Crypto::Base64Encode(Crypto::Sha256(
                      "a,b" + SystemInfo::deviceUniqueIdentifier() + shop->listSalt));
              }));
    EXPECT_EQ(shop->listSalt.size(), CloudShopSave::kListSaltLength);
    EXPECT_NE(base, On(0, [&] { return shop->CheckValue("a,c"); }));
    shop->listSalt = std::string(42, 'x');
    EXPECT_NE(base, On(0, [&] { return shop->CheckValue("a,b"); }));
    // The salt goes back first, so the user id is the only thing that differs from the base value.
    shop->listSalt = CloudShopSave::kDefaultListSalt;
    Session(0);
    On(0, [&] { GameSession::GetInstance()->userId = "someone-else"; });
    EXPECT_EQ(base, On(0, [&] { return shop->CheckValue("a,b"); }));
}

TEST_F(CloudShopSaveTest, SignInMergesCloudAndLocalAndQueuesTheLocalOnly) {
    const std::string user = Ready("merger");
    // With saves failing, both purchases stay pending and the cloud record can be set up
    // separately.
    faults().Fail(CloudCall::Save, CloudErrorCode::Unreachable, "offline");
    Buy("B");
    Buy("C");
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    EXPECT_EQ(shop->GetPendingIds(), (Ids{"B", "C"}));
    faults().Clear(CloudCall::Save);
    // B is now on both sides, A only in the cloud and C only here, so the merge must give A, B, C
    // with B once.
    ASSERT_TRUE(core->OperatorSave(user, {{"boughtItems", CloudValue(Ids{"A", "B"})}}).ok());

    auto done = On(0, [&] { return shop->LoadShop(); });
    ASSERT_TRUE(StepUntil([&] { return done.IsReady(); }));
    EXPECT_EQ(shop->GetPurchasedIds(), (Ids{"A", "B", "C"}));
    const Ids pending = shop->GetPendingIds();
    // Only C is required here. B may still be pending too, because its own upload failed earlier.
    EXPECT_NE(std::find(pending.begin(), pending.end(), "C"), pending.end());

    ASSERT_TRUE(StepUntil([&] { return Idle() && shop->GetPendingIds().empty(); }));
    EXPECT_EQ(CloudList(user, "boughtItems"), (Ids{"A", "B", "C"}));
    // The request must carry the whole merged list, not just the ids that were pending.
    EXPECT_NE(faults().LastBody(CloudCall::Save).find(R"(["A","B","C"])"), std::string::npos)
        << faults().LastBody(CloudCall::Save);
    Step();
    EXPECT_EQ(PendingPref(user), "");
}

TEST_F(CloudShopSaveTest, EmptyPendingSetMakesNoCloudCall) {
    Ready("idle");
    // Taken after the sign-up, so only calls made from here on count.
    const int calls = faults().TotalCalls();
    On(0, [&] { shop->TrySyncPendingPurchases(); });
    Step(5);
    EXPECT_EQ(faults().TotalCalls(), calls);
}

TEST_F(CloudShopSaveTest, PurchaseWhileTheCloudIsDownReachesItAtTheNextScheduledRun) {
    const std::string user = Ready("patient");
    Step();  // the store starts: its repeating upload is scheduled
    faults().SetOffline(true);
    Buy("rifle");
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    Step();
    // The failed upload leaves the id in the stored pending list, from which a later run can send
    // it.
    EXPECT_EQ(PendingPref(user), "rifle");
    EXPECT_TRUE(CloudList(user, "boughtItems").empty());
    EXPECT_TRUE(Logged(0, "[CloudShopSave]", LogLevel::Error));

    faults().SetOffline(false);
    // The first scheduled run comes 15 seconds after the start.
    StepSeconds(16);
    EXPECT_EQ(CloudList(user, "boughtItems"), Ids{"rifle"});
    EXPECT_TRUE(shop->GetPendingIds().empty());
    EXPECT_EQ(PendingPref(user), "");

    // Then every 60 seconds.
    faults().SetOffline(true);
    Buy("jeep");
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    faults().SetOffline(false);
    // Runs fall at about 15 and 75 seconds. With the 16 seconds already stepped this reaches about
    // 46, so the jeep must still be waiting; the next 35 seconds lead to about 81, past the second
    // run.
    StepSeconds(30);
    EXPECT_EQ(CloudList(user, "boughtItems"), Ids{"rifle"});
    StepSeconds(35);
    EXPECT_EQ(CloudList(user, "boughtItems"), (Ids{"rifle", "jeep"}));
}

// A purchase that never reached the cloud survives a restart, whether the
// cloud answers the next sign-in's load or not.
TEST_F(CloudShopSaveTest, OfflinePurchaseReachesTheCloudAfterARestart) {
    for (const bool cloudUpAtSignIn : {true, false}) {
        SCOPED_TRACE(cloudUpAtSignIn ? "cloud up at sign-in" : "cloud down at sign-in");
        // Each round has its own account, so the second cannot pass on purchases left by the
        // first.
        const std::string name = cloudUpAtSignIn ? "restart_up" : "restart_down";
        Restart(0);
        const std::string user = Ready(name);
        faults().SetOffline(true);
        Buy("rifle");
        ASSERT_TRUE(StepUntil([&] { return Idle(); }));
        Step();

        // The restart drops what was in memory; the purchase can come back only from the
        // preference store.
        Restart(0);
        SignIn(0, name);
        shop = &Shop();
        // Set after the sign-in, so that the failure meets the shop load and not an earlier call.
        if (!cloudUpAtSignIn)
            faults().Fail(CloudCall::Load, CloudErrorCode::Unreachable, "down", 1);
        LoadShop();
        EXPECT_EQ(shop->GetPurchasedIds(), Ids{"rifle"});
        if (!cloudUpAtSignIn) {
            EXPECT_TRUE(Logged(0, "[CloudShopSave] Облако недоступно: down. Используем крипто-кэш.",
                               LogLevel::Warning));
        }
        // Just past the first scheduled run, 15 seconds after the new store starts. No new
        // purchase is made to trigger an upload.
        StepSeconds(16);
        EXPECT_EQ(CloudList(user, "boughtItems"), Ids{"rifle"});
        EXPECT_TRUE(shop->GetPendingIds().empty());
    }
}

TEST_F(CloudShopSaveTest, BackupIsTrustedOnlyWithItsCheckValue) {
    // `edit` tells whether the stored list is changed outside the store; `robotOwned` is what the
    // load must then conclude about the one item that was really bought.
    struct Case {
        const char* name;
        bool edit;
        bool robotOwned;
    };
    for (const Case& c : {Case{"intact", false, true}, Case{"edited", true, false}}) {
        SCOPED_TRACE(c.name);
        Restart(0);
        const std::string user = Ready(c.name);
        faults().SetOffline(true);
        On(0, [&] { shop->AddPurchase("robot"); });
        ASSERT_TRUE(StepUntil([&] { return Idle(); }));

        // A new run, the cloud unreachable at sign-in.
        Restart(0);
        SignIn(0, c.name);
        if (c.edit) {
            On(0, [&] {
                // Only the list changes and its stored check value stays, so the two no longer
                // match.
                PlayerPrefs::SetString(CloudShopSave::InventoryKey(user), "robot,rifle,jeep");
            });
        }
        shop = &Shop();
        Catalogue();
        // With the load failing, the backup is the only source of purchases.
        faults().Fail(CloudCall::Load, CloudErrorCode::Unreachable, "down", 1);
        LoadShop();
        const bool kept = Pref(0, CloudShopSave::InventoryKey(user)) != "<absent>";
        // A backup that fails the check is removed together with its check value, and none of its
        // ids count. Even the robot, really bought, is not owned in that round.
        EXPECT_EQ(kept, !c.edit);
        EXPECT_EQ(Pref(0, CloudShopSave::HashKey(user)) != "<absent>", !c.edit);
        EXPECT_EQ(Owned(0, "robot"), c.robotOwned);
        for (const char* paid : {"rifle", "jeep", "guard", "dog"})
            EXPECT_FALSE(Owned(0, paid)) << paid;
        // Free items stay owned whatever happens to the backup.
        for (const char* free : {"chick", "pistol"})
            EXPECT_TRUE(Owned(0, free)) << free;
    }
}

TEST_F(CloudShopSaveTest, ApplyToCatalogueWritesEveryKindsOwnedFlagWithoutUploading) {
    const std::string user = Ready("collector");
    ASSERT_TRUE(
        core->OperatorSave(user, {{"boughtItems", CloudValue(Ids{"robot", "rifle", "dog"})}}).ok());
    Catalogue();
    On(0, [] {
        PlayerPrefs::SetInt("jeep_", 1);  // owned on this device only: not in the set
    });
    LoadShop();
    for (const char* id : {"robot", "rifle", "dog", "chick", "pistol"})
        EXPECT_TRUE(Owned(0, id)) << id;
    for (const char* id : {"jeep", "guard"})
        EXPECT_FALSE(Owned(0, id)) << id;
    EXPECT_EQ(On(0, [] { return PlayerPrefs::GetInt("rifle_", -1); }), 1);
    // The default of -1 shows that the flag was really written as 0 and not merely missing.
    EXPECT_EQ(On(0, [] { return PlayerPrefs::GetInt("jeep_", -1); }), 0);
    Step(5);
    // Setting an owned flag normally records a purchase, as the next test shows. Applying the
    // loaded list must not do so, or each load would upload it again.
    EXPECT_EQ(Saves(), 0);
    EXPECT_TRUE(shop->GetPendingIds().empty());
}

TEST_F(CloudShopSaveTest, OwningThroughTheCatalogueRecordsThePurchase) {
    const std::string user = Ready("owner");
    Catalogue();
    On(0, [&] {
        DataModel* catalogue = (*DataModel::instance).Get();
        // The store is not called directly; marking the item as owned must be enough for it to
        // record and upload the purchase.
        ShopItemOf(catalogue->GetPlayerTemplate("robot"))->SetOwned(true);
    });
    EXPECT_EQ(shop->GetPurchasedIds(), Ids{"robot"});
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    EXPECT_EQ(CloudList(user, "boughtItems"), Ids{"robot"});
}

TEST_F(CloudShopSaveTest, PromoPathListsTheSecretItemAndAppliesIt) {
    Ready("lucky");
    Catalogue();
    // Granted twice in a row, yet the session's list below must hold the id once.
    On(0, [&] { shop->AddPurchaseAndApply("guard"); });
    On(0, [&] { shop->AddPurchaseAndApply("guard"); });
    EXPECT_EQ(On(0, [] { return GameSession::GetInstance()->secretItems; }), Ids{"guard"});
    EXPECT_EQ(On(0, [] { return PlayerPrefs::GetInt("guard_", -1); }), 1);
    EXPECT_TRUE(Owned(0, "guard"));
}

TEST_F(CloudShopSaveTest, OverlappingUploadsRunOneAtATimeAndDropNothing) {
    const std::string user = Ready("overlap");
    // The first upload's load answers late; a second purchase meanwhile must
    // not start a run whose save could land before the first one's.
    faults().Delay(CloudCall::Load, 5);
    Buy("A");
    // Lets the first run begin and wait for its slow load before the delay is lifted. A second run
    // started now would be fast enough to overtake it.
    Step();
    faults().Clear(CloudCall::Load);
    Buy("B");
    // Both conditions are needed: between two runs the store could be idle while B is still
    // pending.
    ASSERT_TRUE(StepUntil([&] { return Idle() && shop->GetPendingIds().empty(); }));
    EXPECT_EQ(CloudList(user, "boughtItems"), (Ids{"A", "B"}));
}

TEST_F(CloudShopSaveTest, UploadStopsWhenTheAccountChangesMidway) {
    Ready("first");
    faults().Delay(CloudCall::Load, 3);
    Buy("rifle");
    Step();
    // The sign-out falls between the upload's load and its save.
    On(0, [] { CloudServices::Current().Auth().SignOut(); });
    faults().Clear(CloudCall::Load);
    const std::string second = SignUp(0, "second");
    // Gives the delayed answer time to arrive while the second account is signed in.
    Step(10);
    // The key must not exist at all: nothing bought under the first account may be written to the
    // second.
    EXPECT_FALSE(CloudKey(second, "boughtItems").has_value());
}

TEST_F(CloudShopSaveTest, SignOutClearsBothSetsAndLeavesTheBackup) {
    const std::string user = Ready("leaver");
    faults().SetOffline(true);
    Buy("rifle");
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    On(0, [] { GameSession::AccountDataCleared.Invoke(); });
    EXPECT_TRUE(shop->GetPurchasedIds().empty());
    EXPECT_TRUE(shop->GetPendingIds().empty());
    // The backup is kept under the user's own key, so it can wait for that user's next sign-in.
    EXPECT_EQ(Pref(0, CloudShopSave::InventoryKey(user)), "rifle");
}

TEST_F(CloudShopSaveTest, SecondStoreDestroysItsOwnObject) {
    Ready("single");
    CloudShopSave& second = Shop();
    // The handle turns empty once the object is destroyed, whereas the plain reference above must
    // not be touched after the step.
    Handle<GameObject> object(&second.gameObject());
    Step();
    EXPECT_FALSE(object);
    // The first store has to remain the registered instance.
    EXPECT_EQ(On(0, [] { return (*CloudShopSave::instance).Get(); }), shop);
}

}  // namespace
}  // namespace sk::shoptest
