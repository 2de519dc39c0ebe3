/*
 * Tests the coin balance through its whole life: the signed local copy, spending and buying,
 * pushes to the cloud, polls, and merges between devices or runs. The fixture records balance
 * events from before a store exists, and tests clear that list once their starting balance is set.
 * Cloud work needs steps to finish, so a check straight after a call sees local state and a check
 * after stepping sees the cloud's answer. The rule behind the merge tests is that an unsent change
 * is kept as a difference and applied to whatever the cloud holds by then.
 */
#include <gtest/gtest.h>

#include "core/catalogue/tests/CatalogueFixture.h"
#include "core/diagnostics/CoinStoreLink.h"
#include "platform/base/Crypto.h"

namespace sk::cataloguetest {
namespace {

class LocalStoreTest : public CatalogueTest {
protected:
    // Subscribes before any store is created, so even a balance event raised during a store's
    // start is recorded.
    LocalStoreTest() {
        LocalStore::CurrencyBalanceChanged.Subscribe(
            [this](int value) { events.push_back(value); });
    }
    // Signed in with a synced store whose cloud record holds `coins`.
    void SyncedPlayer(int coins) {
        userId = SignUp("player", {{"coins", CloudValue(coins)}, {"level", CloudValue(1)}});
        store = &Store();
        store->SyncWithCloudOnLogin();
        Step(5);
        ASSERT_EQ(LocalStore::GetBalance(), coins);
        // Drops the events of the sync, so a test compares only the changes it makes itself.
        events.clear();
    }
    std::string userId;
    LocalStore* store = nullptr;
    std::vector<int> events;
};

// The text that is hashed is the balance in decimal, the user, the device id and the salt, joined
// without separators. Changing the balance or the user alone must change the value, otherwise a
// copy could be edited or moved between accounts.
TEST_F(LocalStoreTest, CheckValueIsTheDigestOfBalanceUserDeviceAndSalt) {
    LocalStore& local = Store();
    const Sha256Digest digest = Crypto::Sha256(std::string("250") + "u1" + "device-1" + kSalt);
    EXPECT_EQ(local.CheckValue(250, "u1"), Crypto::Base64Encode(digest));
    EXPECT_NE(local.CheckValue(250, "u1"), local.CheckValue(251, "u1"));
    EXPECT_NE(local.CheckValue(250, "u1"), local.CheckValue(250, "u2"));
}

TEST_F(LocalStoreTest, AnEditedLocalCopyResetsTheBalanceToZero) {
    LocalStore& local = Store();
    struct Case {
        const char* name;
        int stored;
        std::string hash;  // "valid": the right check value
        int read;
        bool tampered;
    };
    // A missing hash is accepted only beside a balance of 0, as on a device that has never stored
    // one. With 250 coins the same empty hash counts as tampering.
    const Case cases[] = {
        {"valid", 250, "valid", 250, false},
        {"edited balance", 9999, local.CheckValue(250, "u1"), 0, true},
        {"empty hash", 250, "", 0, true},
        {"zero without hash", 0, "", 0, false},
        {"other user's copy", 250, local.CheckValue(250, "u2"), 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log outlives a case, so without this an earlier tampering message would satisfy the
        // check of a later one.
        world().log().Clear();
        PlayerPrefs::SetInt(LocalStore::CurrencyKey("u1"), c.stored);
        PlayerPrefs::SetString(LocalStore::HashKey("u1"),
                               c.hash == "valid" ? local.CheckValue(c.stored, "u1") : c.hash);
        EXPECT_EQ(local.ReadLocalCopy("u1"), c.read);
        EXPECT_EQ(Logged("[Anti-Cheat] Обнаружена подмена валюты! Сброс баланса.", LogLevel::Error),
                  c.tampered);
        if (c.tampered) {  // rewritten as a valid zero
            EXPECT_EQ(PlayerPrefs::GetInt(LocalStore::CurrencyKey("u1"), -1), 0);
            EXPECT_EQ(PlayerPrefs::GetString(LocalStore::HashKey("u1")), local.CheckValue(0, "u1"));
        }
    }
}

// The price is 100. With 99 coins the purchase is refused with no event and no ownership mark; one
// more coin makes it exact, and the events are 100 for the added coin and 0 for the purchase.
TEST_F(LocalStoreTest, BuyingAtTheExactPriceLeavesZeroAndOneCoinShortChangesNothing) {
    Store();
    GameObject& hat = Item("Hat", "hat", 100);
    ShopItem& item = *hat.GetComponent<ShopItem>();
    LocalStore::SetBalance(99);
    events.clear();
    EXPECT_FALSE(LocalStore::TryBuyItem(item));
    EXPECT_EQ(LocalStore::GetBalance(), 99);
    EXPECT_FALSE(item.IsOwned());
    EXPECT_FALSE(PlayerPrefs::HasKey("hat_"));
    EXPECT_TRUE(events.empty());

    LocalStore::AddCoins(1);
    EXPECT_TRUE(LocalStore::TryBuyItem(item));
    EXPECT_EQ(LocalStore::GetBalance(), 0);
    EXPECT_TRUE(item.IsOwned());
    EXPECT_EQ(events, (std::vector<int>{100, 0}));
}

TEST_F(LocalStoreTest, SpendingChecksTheBalance) {
    Store();
    LocalStore::SetBalance(30);
    events.clear();
    EXPECT_TRUE(LocalStore::TrySpend(0));
    EXPECT_FALSE(LocalStore::TrySpend(31));
    EXPECT_TRUE(LocalStore::TrySpend(30));
    EXPECT_EQ(LocalStore::GetBalance(), 0);
    // Spending 0 succeeds and still raises an event with the unchanged 30, while the refused 31
    // raises none.
    EXPECT_EQ(events, (std::vector<int>{30, 0}));
}

TEST_F(LocalStoreTest, SignedOutChangesStayInMemory) {
    Store();
    int linked = 0;
    CoinStoreLink::Of(world()).CurrencyBalanceChanged.Subscribe([&](int value) { linked = value; });
    const int saves = faults->CallCount(CloudCall::Save);
    LocalStore::AddCoins(10);
    EXPECT_EQ(events, std::vector<int>{10});
    EXPECT_EQ(linked, 10);
    // With no user the key would be built from an empty id, and a copy stored there would be
    // shared by everyone who is signed out.
    EXPECT_FALSE(PlayerPrefs::HasKey(LocalStore::CurrencyKey("")));
    Step(3);
    EXPECT_EQ(faults->CallCount(CloudCall::Save), saves);
    // The diagnostics reach the store through the link.
    EXPECT_TRUE(CoinStoreLink::Of(world()).AddCoins(5));
    // The 10 added directly and the 5 added through the link land in the same balance.
    EXPECT_EQ(CoinStoreLink::Of(world()).balance(), 15);
}

TEST_F(LocalStoreTest, TheCloudBalanceWinsAtSignInWithoutAWriteBack) {
    userId = SignUp("player", {{"coins", CloudValue(500)}});
    LocalStore& local = Store();
    local.userId = userId;
    local.WriteLocalCopy(userId, 300);
    // Cleared so that the check after the sync shows that the sync itself sets the id.
    local.userId.clear();
    const int saves = faults->CallCount(CloudCall::Save);
    local.SyncWithCloudOnLogin();
    // No step has run yet, so the id and the local 300 are in place before the cloud answers. The
    // cloud's 500 arrives during the steps below and raises the only event.
    EXPECT_EQ(local.userId, userId);
    EXPECT_EQ(LocalStore::GetBalance(), 300);  // the local copy first, silently
    EXPECT_TRUE(events.empty());
    Step(5);
    EXPECT_EQ(LocalStore::GetBalance(), 500);
    EXPECT_EQ(events, std::vector<int>{500});
    EXPECT_EQ(local.ReadLocalCopy(userId), 500);
    // A balance taken from the cloud is stored locally but not saved back, so the count of saves
    // stays the same.
    EXPECT_EQ(faults->CallCount(CloudCall::Save), saves);
    EXPECT_FALSE(*LocalStore::isUpdatingFromCloud);
}

TEST_F(LocalStoreTest, ACloudLoadFailureAtSignInKeepsTheLocalCopy) {
    userId = SignUp("player", {{"coins", CloudValue(500)}});
    LocalStore& local = Store();
    local.WriteLocalCopy(userId, 300);
    faults->Fail(CloudCall::Load, CloudErrorCode::Unreachable, "offline", 1);
    local.SyncWithCloudOnLogin();
    Step(5);
    EXPECT_EQ(LocalStore::GetBalance(), 300);
    EXPECT_TRUE(Logged("[LocalStore] Ошибка загрузки из облака: offline", LogLevel::Error));
    // The flag has to drop on the failure path too, not just after a successful load.
    EXPECT_FALSE(*LocalStore::isUpdatingFromCloud);
}

TEST_F(LocalStoreTest, LocalChangesArePushedAndPollsTakeCloudChanges) {
    SyncedPlayer(100);
    LocalStore::AddCoins(25);
    Step(5);
    EXPECT_EQ(RecordInt(userId, "coins"), 125);
    EXPECT_FALSE(LocalStore::balanceUnconfirmed());

    ASSERT_TRUE(core->OperatorSave(userId, {{"coins", CloudValue(40)}}).ok());
    // All local changes are confirmed at this point, so the poll takes the cloud's 40 although it
    // is lower than the local 125.
    StepSeconds(16);
    EXPECT_EQ(LocalStore::GetBalance(), 40);
    EXPECT_EQ(store->ReadLocalCopy(userId), 40);
    EXPECT_TRUE(Logged("[LocalStore] Баланс обновлён из облака: 40"));
    EXPECT_EQ(RecordInt(userId, "coins"), 40);  // not pushed back
}

TEST_F(LocalStoreTest, APollAfterAFailedPushKeepsTheLocalBalanceAndRetries) {
    SyncedPlayer(100);
    faults->Fail(CloudCall::Save, CloudErrorCode::Unreachable, "offline", 1);
    LocalStore::AddCoins(50);  // earned while the push fails
    Step(5);
    EXPECT_TRUE(Logged("[LocalStore] Ошибка сохранения монет: offline", LogLevel::Error));
    EXPECT_EQ(RecordInt(userId, "coins"), 100);
    // The failed push leaves the balance marked as unconfirmed, and this mark keeps the next poll
    // from replacing 150 with the cloud's 100.
    EXPECT_TRUE(LocalStore::balanceUnconfirmed());

    StepSeconds(16);  // the poll sees 100 in the cloud
    EXPECT_EQ(LocalStore::GetBalance(), 150);
    EXPECT_EQ(store->ReadLocalCopy(userId), 150);
    Step(5);
    EXPECT_EQ(RecordInt(userId, "coins"), 150);
    EXPECT_FALSE(LocalStore::balanceUnconfirmed());
    // One event for the 50 coins earned; neither the poll nor the retry changes the balance, so
    // they raise none.
    EXPECT_EQ(events, std::vector<int>{150});
}

TEST_F(LocalStoreTest, ASpendWhosePushFailedIsNotUndoneByAPoll) {
    SyncedPlayer(100);
    // Two failures cover the first push and the retry made by the first poll. Taking the cloud's
    // 100 at that poll would hand the spent 60 coins back.
    faults->Fail(CloudCall::Save, CloudErrorCode::Unreachable, "offline", 2);
    ASSERT_TRUE(LocalStore::TrySpend(60));
    StepSeconds(16);  // first poll: retry fails too
    EXPECT_EQ(LocalStore::GetBalance(), 40);
    EXPECT_EQ(RecordInt(userId, "coins"), 100);
    StepSeconds(30);  // second poll: retry lands
    EXPECT_EQ(LocalStore::GetBalance(), 40);
    Step(5);
    EXPECT_EQ(RecordInt(userId, "coins"), 40);
}

// Two devices of one account on one cloud, each with its own coin store.
class TwoDevices {
public:
    explicit TwoDevices(int cloudCoins) {
        core_ = sk::testing::OpenCore(sk::testing::QuickCoreSettings(folder_.path() / "cloud.db"));
        harness_ = std::make_unique<sk::testing::WorldHarness>(2, 0.1f);
        for (std::size_t i = 0; i < 2; ++i)
            harness_->Run(i, [&] {
                World& world = harness_->world(i);
                world.device().SetDeviceUniqueIdentifier("device-" + std::to_string(i));
                CloudServices& cloud = world.Service<CloudServices>();
                cloud.UseEmbedded(core_, EmbeddedCloudMode::Inline);
                faults_[i] = &cloud.Faults();
                cloud.Initialize();
            });
        harness_->StepFrames(2);
        // One device at a time: the account that device 0 signs up must exist before device 1 can
        // sign in to it.
        for (std::size_t i = 0; i < 2; ++i) {
            Future<CloudStatus> signedIn;
            harness_->Run(i, [&] {
                CloudAuth& auth = CloudServices::Current().Auth();
                signedIn = i == 0 ? auth.SignUp("shared", sk::testing::kGoodPassword)
                                  : auth.SignIn("shared", sk::testing::kGoodPassword);
            });
            EXPECT_TRUE(harness_->StepUntil([&] { return signedIn.IsReady(); }, 50));
            if (i == 0)
                harness_->Run(0, [&] { playerId_ = CloudServices::Current().Auth().PlayerId(); });
        }
        EXPECT_TRUE(core_->OperatorSave(playerId_, {{"coins", CloudValue(cloudCoins)}}).ok());
        for (std::size_t i = 0; i < 2; ++i)
            harness_->Run(i, [&] {
                GameObject& object = GameObject::Create(LocalStore::kObjectName);
                // The object stays inactive until the salt is set, so the store never becomes
                // active without it.
                object.SetActive(false);
                LocalStore& store = object.AddComponent<LocalStore>();
                store.balanceSalt = kSalt;
                object.SetActive(true);
                store.SyncWithCloudOnLogin();
            });
        harness_->StepFrames(5);
    }

    int Balance(std::size_t device) {
        // Stays -1 if the function is not run, a value no balance in these tests can have.
        int balance = -1;
        harness_->Run(device, [&] { balance = LocalStore::GetBalance(); });
        return balance;
    }
    // Asks the core directly, so the answer does not depend on either device being online. A
    // failed load, a missing field and a value that is not an integer all give -1.
    int Cloud() {
        auto record = core_->OperatorLoadAll(playerId_);
        return record.ok() && record.value().contains("coins")
                   ? record.value().at("coins").TryInt().value_or(-1)
                   : -1;
    }
    bool Spend(std::size_t device, int amount) {
        bool spent = false;
        harness_->Run(device, [&] { spent = LocalStore::TrySpend(amount); });
        return spent;
    }
    void SetOffline(std::size_t device, bool offline) { faults_[device]->SetOffline(offline); }
    void StepFrames(int frames) { harness_->StepFrames(frames); }
    void StepSeconds(float seconds) { harness_->StepSeconds(seconds); }

private:
    // Members are destroyed in reverse order: the harness with its worlds goes before the core,
    // and the folder with the database file goes last.
    sk::testing::TempFolder folder_;
    std::shared_ptr<CloudServiceCore> core_;
    std::unique_ptr<sk::testing::WorldHarness> harness_;
    FaultInjectingBackend* faults_[2] = {nullptr, nullptr};
    std::string playerId_;
};

TEST(LocalStoreTwoDevicesTest, SpendsOnTwoDevicesBothCountAndNeverGoBelowZero) {
    struct Case {
        const char* name;
        int spendA;
        int spendB;
        int offlineDevice;  // -1: both online
        bool sameFrame;
        int expected;
    };
    // Both spends count against the shared 300: 300 - 50 - 100 = 150, in whatever order they reach
    // the cloud. In the last case each device can afford its own spend, but together they take
    // 350, so the result stops at 0.
    const Case cases[] = {
        {"A spends while its cloud is down, B online", 50, 100, 0, false, 150},
        {"B spends while its cloud is down, A online", 50, 100, 1, false, 150},
        {"both spend in the same frame", 50, 100, -1, true, 150},
        {"one after the other, both online", 50, 100, -1, false, 150},
        {"together more than the balance", 250, 100, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoDevices devices(300);
        ASSERT_EQ(devices.Balance(0), 300);
        ASSERT_EQ(devices.Balance(1), 300);
        if (c.offlineDevice >= 0)
            devices.SetOffline(static_cast<std::size_t>(c.offlineDevice), true);
        EXPECT_TRUE(devices.Spend(0, c.spendA));
        if (!c.sameFrame)
            devices.StepFrames(5);
        // Accepted in every case, because a device checks a spend against its own balance and does
        // not wait for the other.
        EXPECT_TRUE(devices.Spend(1, c.spendB));
        devices.StepFrames(5);
        if (c.offlineDevice >= 0) {
            devices.StepSeconds(20);  // a poll while the cloud is still down changes nothing
            devices.SetOffline(static_cast<std::size_t>(c.offlineDevice), false);
        }
        // Long enough for every device to poll twice after the last change.
        devices.StepSeconds(75);
        EXPECT_EQ(devices.Cloud(), c.expected);
        EXPECT_EQ(devices.Balance(0), c.expected);
        EXPECT_EQ(devices.Balance(1), c.expected);
    }
}

TEST_F(LocalStoreTest, AChangeMadeWhileTheCloudWasDownSurvivesARestart) {
    SyncedPlayer(300);
    faults->SetOffline(true);
    ASSERT_TRUE(LocalStore::TrySpend(50));
    Step(5);
    // The cloud drops to 200 while this device holds an unsent spend of 50 made from 300. After
    // the restart the difference is applied to the new value: 200 - 50 = 150, not the local 250.
    ASSERT_TRUE(core->OperatorSave(userId, {{"coins", CloudValue(200)}}).ok());  // spent elsewhere
    // The game closes before the cloud is back; the next run signs in again.
    Object::Destroy(&store->gameObject());
    Step(2);
    faults->SetOffline(false);
    store = &Store();
    store->SyncWithCloudOnLogin();
    Step(5);
    EXPECT_EQ(LocalStore::GetBalance(), 150);
    EXPECT_EQ(RecordInt(userId, "coins"), 150);
    // An edited base counts for nothing: the cloud value wins.
    PlayerPrefs::SetInt(LocalStore::BaseKey(userId), 1000);
    // Taken at its word, a base of 1000 beside a balance of 150 would look like an unsent spend of
    // 850 and empty the account.
    store->SyncWithCloudOnLogin();
    Step(5);
    EXPECT_EQ(LocalStore::GetBalance(), 150);
    EXPECT_EQ(RecordInt(userId, "coins"), 150);
}

TEST_F(LocalStoreTest, ASecondStoreRemovesItselfAndTheFirstStartReportsTheBalance) {
    int refreshes = 0;
    LocalStore::ShopRefreshRequested.Subscribe([&] { ++refreshes; });
    LocalStore& first = Store();
    // A handle is needed here because the second store is destroyed during the steps and a
    // reference to it would dangle.
    Handle<LocalStore> second(Store());
    Step(2);
    EXPECT_FALSE(second);
    EXPECT_EQ((*LocalStore::instance).Get(), &first);
    EXPECT_EQ(refreshes, 1);
    Object::Destroy(&first.gameObject());
    Step();
    Store();
    Step(2);
    // The third store does start, but startedOnce outlives the destroyed first one, so the shop is
    // not asked to refresh again.
    EXPECT_EQ(refreshes, 1);  // once per run
    EXPECT_TRUE(*LocalStore::startedOnce);
}

TEST_F(LocalStoreTest, RealMoneyMarker) {
    EXPECT_FALSE(LocalStore::IsBoughtWithRealMoney());
    LocalStore::SetBoughtWithRealMoney(true);
    EXPECT_EQ(PlayerPrefs::GetInt(LocalStore::kRealMoneyKey), 9);
    EXPECT_TRUE(LocalStore::IsBoughtWithRealMoney());
    // Being present or non-zero is not enough: a stored 1 does not count as the marker.
    PlayerPrefs::SetInt(LocalStore::kRealMoneyKey, 1);
    EXPECT_FALSE(LocalStore::IsBoughtWithRealMoney());
}

}  // namespace
}  // namespace sk::cataloguetest
