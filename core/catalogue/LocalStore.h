#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Future.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/StaticEvent.h"
#include "platform/engine/WorldStatic.h"

namespace sk {

class ShopItem;

// The player's coin balance: one value per world, stored on the device with a
// check value and mirrored to the cloud record's "coins". Every push names the
// cloud value it was based on and lands only while the cloud still holds it;
// otherwise the device adds its own unconfirmed change (balance minus base) to
// the newer cloud value and pushes again, so spends on two devices both count.
class LocalStore : public MonoBehaviour {
public:
    static constexpr const char* kObjectName = "LocalStore";
    static constexpr const char* kCloudCoinsKey = "coins";
    static constexpr const char* kCloudLevelKey = "level";
    static constexpr const char* kRealMoneyKey = "HasEverBoughtByRealMoney";
    static constexpr std::size_t kBalanceSaltLength = 26;
    static constexpr float kFirstSyncDelay = 15.0f;
    static constexpr float kSyncPeriod = 30.0f;

    static WorldStatic<Handle<LocalStore>> instance;
    static WorldStatic<int> balance;
    static WorldStatic<bool> startedOnce;
    static WorldStatic<bool> isUpdatingFromCloud;
    static StaticEvent<int> CurrencyBalanceChanged;
    static StaticEvent<> IAPCompleted;
    // Raised at the first start of a store in the run; the shop refreshes its
    // balance label and buttons when it exists.
    static StaticEvent<> ShopRefreshRequested;

    // Setting: mixed into every check value; the same on every device
    // (26 ASCII characters). Set on the scene object from the content.
    std::string balanceSalt;
    // The cloud player id recorded at the sign-in sync.
    std::string userId;

    static void DeclareMessages(MessageTable& t);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static int GetBalance() { return *balance; }
    static void SetBalance(int value);
    static void AddCoins(int amount);
    static bool TrySpend(int amount);
    static bool TryBuyItem(ShopItem& item);
    static bool IsBoughtWithRealMoney();
    static void SetBoughtWithRealMoney(bool bought);

    // After sign-in: read the local copy, let the cloud win, then poll.
    void SyncWithCloudOnLogin();
    // Pushes the balance `amount` (the current one) based on the last cloud value seen.
    static void UpdateCloudCoinsAsync(int amount);
    Task<> LoadDataFromCloudSave();
    Task<> SyncUserDataRoutine();
    // The repeating call by name.
    void SyncUserData();

    // Whether the balance holds a change the cloud has not confirmed yet.
    static bool balanceUnconfirmed();
    // The cloud value the balance was last reconciled with (nothing before the sign-in sync).
    static std::optional<int> cloudBase();

    // The check value of `value` for `user` on this device.
    std::string CheckValue(int value, std::string_view user) const;
    void WriteLocalCopy(std::string_view user, int value);
    int ReadLocalCopy(std::string_view user);

    static std::string CurrencyKey(std::string_view user) {
        return "Currency_" + std::string(user);
    }
    static std::string HashKey(std::string_view user) {
        return "CurrencyHash_" + std::string(user);
    }
    // The cloud value the local copy was based on, kept so a change made while the cloud was
    // out of reach survives a restart; checked like the balance.
    static std::string BaseKey(std::string_view user) {
        return "CurrencyBase_" + std::string(user);
    }
    static std::string BaseHashKey(std::string_view user) {
        return "CurrencyBaseHash_" + std::string(user);
    }

private:
    static bool CloudSignedIn();
    static void Push();
    static Task<> PushCoins(int amount, std::optional<int> base, int generation);
    // Takes the cloud value `coins` (nullopt: the record has none) with the device's own
    // unconfirmed change added, and pushes when that differs from the cloud.
    void Reconcile(std::optional<int> coins, bool poll);
    Task<> ReloadAfterConflict();
    void WriteBase(std::string_view user, std::optional<int> base);
    std::optional<int> ReadBase(std::string_view user) const;
    // Levels: the cloud wins only when higher; a lower cloud level is raised.
    void TakeCloudLevel(int cloudLevel, bool poll);
};

}  // namespace sk
