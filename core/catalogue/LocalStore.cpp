#include "core/catalogue/LocalStore.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/catalogue/DataModel.h"
#include "core/catalogue/ShopItem.h"
#include "core/diagnostics/CoinStoreLink.h"
#include "core/services/AnalyticsEvents.h"
#include "platform/base/Crypto.h"
#include "platform/cloud/CloudServices.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SystemInfo.h"

namespace sk {

WorldStatic<Handle<LocalStore>> LocalStore::instance;
WorldStatic<int> LocalStore::balance{0};
WorldStatic<bool> LocalStore::startedOnce{false};
WorldStatic<bool> LocalStore::isUpdatingFromCloud{false};
StaticEvent<int> LocalStore::CurrencyBalanceChanged;
StaticEvent<> LocalStore::IAPCompleted;
StaticEvent<> LocalStore::ShopRefreshRequested;

namespace {

// How the balance stands against the cloud. `base` is the cloud value the
// balance was last reconciled with; the balance minus the base is this device's
// change that the cloud has not confirmed yet. `baseKnown` is false until the
// sign-in sync; `baseAbsent` when the record had no coins at all.
struct CoinSync {
    int base = 0;
    bool baseKnown = false;
    bool baseAbsent = false;
    bool pushing = false;    // a conditional save is on its way
    bool pushAgain = false;  // the balance changed while it was
    int generation = 0;      // bumped at each sign-in sync: older replies are dropped
    // A sign-in sync of the same account came while a push was on its way: it
    // runs once the push has answered, so it starts from the base that push set.
    bool syncAfterPush = false;
};
WorldStatic<CoinSync> coinSync;

std::optional<int> ReadInt(const CloudValue& value) {
    if (auto number = value.TryInt())
        return number;
    return CloudValue::ParseIntText(value.Text());
}

void RaiseBalanceChanged(int value) {
    LocalStore::CurrencyBalanceChanged.Invoke(value);
    if (World* world = World::Current())
        CoinStoreLink::Of(*world).CurrencyBalanceChanged.Invoke(value);
}

}  // namespace

void LocalStore::DeclareMessages(MessageTable& t) {
    t.Add("SyncUserDataRoutine", &LocalStore::SyncUserData);
}

void LocalStore::Awake() {
    LocalStore* current = (*instance).Get();
    if (current != nullptr && current != this) {
        Object::Destroy(&gameObject());
        return;
    }
    instance = this;
    Object::DontDestroyOnLoad(&gameObject());
    if (balanceSalt.size() != kBalanceSaltLength)
        Debug::LogWarning("[LocalStore] The balance salt setting should be 26 ASCII characters.");
    CoinStoreLink::Of(world()).Connect([] { return *balance; },
                                       [](int amount) { AddCoins(amount); });
}

void LocalStore::Start() {
    if ((*instance).Get() != this)
        return;
    if (!*startedOnce) {
        *startedOnce = true;
        ShopRefreshRequested.Invoke();
    }
    AnalyticsEvents::ReportBalance(*balance);
}

void LocalStore::OnDestroy() {
    CancelInvoke();
    if ((*instance).Get() == this) {
        instance = nullptr;
        CoinStoreLink::Of(world()).Disconnect();
    }
}

bool LocalStore::CloudSignedIn() {
    World* world = World::Current();
    if (world == nullptr)
        return false;
    CloudServices* cloud = world->FindService<CloudServices>();
    return cloud != nullptr && cloud->Auth().IsSignedIn();
}

std::optional<int> LocalStore::cloudBase() {
    const CoinSync& sync = *coinSync;
    if (!sync.baseKnown || sync.baseAbsent)
        return std::nullopt;
    return sync.base;
}

void LocalStore::SetBalance(int value) {
    *balance = value;
    LocalStore* store = (*instance).Get();
    if (store != nullptr && CloudSignedIn()) {
        store->WriteLocalCopy(store->userId, value);
        if (!*isUpdatingFromCloud)
            UpdateCloudCoinsAsync(value);
    }
    RaiseBalanceChanged(value);
}

void LocalStore::AddCoins(int amount) {
    SetBalance(*balance + amount);
}

bool LocalStore::TrySpend(int amount) {
    if (*balance < amount)
        return false;
    SetBalance(*balance - amount);
    return true;
}

bool LocalStore::TryBuyItem(ShopItem& item) {
    if (*balance < item.price)
        return false;
    item.SetOwned(true);
    SetBalance(*balance - item.price);
    return true;
}

bool LocalStore::IsBoughtWithRealMoney() {
    return PlayerPrefs::GetInt(kRealMoneyKey, 0) == 9;
}

void LocalStore::SetBoughtWithRealMoney(bool bought) {
    PlayerPrefs::SetInt(kRealMoneyKey, bought ? 9 : 0);
}

bool LocalStore::balanceUnconfirmed() {
    const CoinSync& sync = *coinSync;
    return sync.pushing || (sync.baseKnown && (sync.baseAbsent || *balance != sync.base));
}

void LocalStore::UpdateCloudCoinsAsync(int /*amount*/) {
    // The push always carries the balance of the moment it is sent.
    Push();
}

void LocalStore::Push() {
    CoinSync& sync = *coinSync;
    if (!sync.baseKnown)
        return;  // the sign-in sync reconciles first
    if (sync.pushing) {
        sync.pushAgain = true;
        return;
    }
    sync.pushing = true;
    sync.pushAgain = false;
    PushCoins(*balance, sync.baseAbsent ? std::nullopt : std::optional<int>(sync.base),
              sync.generation);
}

Task<> LocalStore::PushCoins(int amount, std::optional<int> base, int generation) {
    CloudValues values;
    values.emplace(kCloudCoinsKey, CloudValue(amount));
    CloudValues expected;
    expected.emplace(kCloudCoinsKey, base ? CloudValue(*base) : CloudValue());
    CloudStatus status = co_await CloudServices::Current().Store().SaveIfUnchanged(
        std::move(values), std::move(expected));
    CoinSync& sync = *coinSync;
    if (generation != sync.generation)
        co_return;  // another account since
    sync.pushing = false;
    LocalStore* store = (*instance).Get();
    if (status) {
        sync.base = amount;
        sync.baseAbsent = false;
        if (store != nullptr)
            store->WriteBase(store->userId, amount);
    }
    if (sync.syncAfterPush) {
        sync.syncAfterPush = false;
        if (store != nullptr) {
            store->SyncWithCloudOnLogin();
            co_return;
        }
    }
    if (status) {
        if (sync.pushAgain || *balance != amount)
            Push();
        co_return;
    }
    if (status.error().Is(CloudErrorCode::Conflict) && store != nullptr) {
        // Another device changed the balance: merge with its value and push again.
        store->ReloadAfterConflict();
        co_return;
    }
    Debug::LogError("[LocalStore] Ошибка сохранения монет: " + status.error().message);
    sync.pushAgain = false;  // the next poll tries again
}

Task<> LocalStore::ReloadAfterConflict() {
    Handle<LocalStore> self(this);
    const int generation = (*coinSync).generation;
    std::vector<std::string> keys{kCloudCoinsKey};
    CloudResult<CloudValues> result = co_await CloudServices::Current().Store().Load(keys);
    if (!self || generation != (*coinSync).generation)
        co_return;
    if (!result) {
        Debug::LogError("[LocalStore] Ошибка загрузки из облака: " + result.error().message);
        co_return;  // the next poll merges
    }
    std::optional<int> coins;
    if (auto found = result.value().find(kCloudCoinsKey); found != result.value().end())
        coins = ReadInt(found->second);
    Debug::Log("[LocalStore] Баланс изменён на другом устройстве; изменения объединены.");
    Reconcile(coins, true);
}

void LocalStore::Reconcile(std::optional<int> coins, bool poll) {
    CoinSync& sync = *coinSync;
    const int cloud = coins.value_or(0);
    const int change = *balance - (sync.baseKnown && !sync.baseAbsent ? sync.base : *balance);
    // Spends never take the balance below zero; earnings beyond int are capped.
    const long long sum = static_cast<long long>(cloud) + change;
    const int merged = static_cast<int>(std::clamp<long long>(sum, 0, INT32_MAX));
    const bool changed = merged != *balance;
    sync.baseKnown = true;
    sync.baseAbsent = !coins.has_value();
    sync.base = cloud;
    *isUpdatingFromCloud = true;
    *balance = merged;
    WriteLocalCopy(userId, merged);
    WriteBase(userId, coins);
    if (changed || !poll)
        RaiseBalanceChanged(merged);
    *isUpdatingFromCloud = false;
    if (changed && poll)
        Debug::Log("[LocalStore] Баланс обновлён из облака: " + std::to_string(merged));
    if (merged != cloud || !coins)
        Push();
}

void LocalStore::WriteBase(std::string_view user, std::optional<int> base) {
    if (!base) {
        PlayerPrefs::DeleteKey(BaseKey(user));
        PlayerPrefs::DeleteKey(BaseHashKey(user));
    } else {
        PlayerPrefs::SetInt(BaseKey(user), *base);
        PlayerPrefs::SetString(BaseHashKey(user), CheckValue(*base, "base:" + std::string(user)));
    }
    PlayerPrefs::Save();
}

std::optional<int> LocalStore::ReadBase(std::string_view user) const {
    if (!PlayerPrefs::HasKey(BaseKey(user)))
        return std::nullopt;
    const int base = PlayerPrefs::GetInt(BaseKey(user), 0);
    const std::string hash = PlayerPrefs::GetString(BaseHashKey(user), "");
    if (!Crypto::ConstantTimeEquals(hash, CheckValue(base, "base:" + std::string(user))))
        return std::nullopt;  // an edited base counts for nothing: the cloud wins
    return base;
}

std::string LocalStore::CheckValue(int value, std::string_view user) const {
    std::string text = std::to_string(value);
    text += user;
    text += SystemInfo::deviceUniqueIdentifier();
    text += balanceSalt;
    const Sha256Digest digest = Crypto::Sha256(text);
    return Crypto::Base64Encode(digest);
}

void LocalStore::WriteLocalCopy(std::string_view user, int value) {
    PlayerPrefs::SetInt(CurrencyKey(user), value);
    PlayerPrefs::SetString(HashKey(user), CheckValue(value, user));
    PlayerPrefs::Save();
}

int LocalStore::ReadLocalCopy(std::string_view user) {
    const int stored = PlayerPrefs::GetInt(CurrencyKey(user), 0);
    const std::string hash = PlayerPrefs::GetString(HashKey(user), "");
    if (stored == 0 || Crypto::ConstantTimeEquals(hash, CheckValue(stored, user)))
        return stored;
    Debug::LogError("[Anti-Cheat] Обнаружена подмена валюты! Сброс баланса.");
    WriteLocalCopy(user, 0);
    return 0;
}

void LocalStore::SyncWithCloudOnLogin() {
    if (!CloudSignedIn())
        return;
    const std::string signedIn = CloudServices::Current().Auth().PlayerId();
    CoinSync& sync = *coinSync;
    // A push of this account on its way would land after the sync read the base
    // it started from, and its spend would count twice: the sync waits for it.
    if (sync.pushing && signedIn == userId) {
        sync.syncAfterPush = true;
        return;
    }
    userId = signedIn;
    // Pushes of the previous account say nothing about this one.
    sync = CoinSync{0, false, false, false, false, sync.generation + 1, false};
    *balance = ReadLocalCopy(userId);
    // Without a kept base the local copy counts as in step with the cloud, so the
    // cloud value wins unless this device changed the balance since.
    sync.base = ReadBase(userId).value_or(*balance);
    sync.baseKnown = true;
    LoadDataFromCloudSave();
    CancelInvoke("SyncUserDataRoutine");
    InvokeRepeating("SyncUserDataRoutine", kFirstSyncDelay, kSyncPeriod);
}

Task<> LocalStore::LoadDataFromCloudSave() {
    Handle<LocalStore> self(this);
    const int generation = (*coinSync).generation;
    std::vector<std::string> keys{kCloudCoinsKey, kCloudLevelKey};
    CloudResult<CloudValues> result = co_await CloudServices::Current().Store().Load(keys);
    if (!self)
        co_return;
    if (!result) {
        *isUpdatingFromCloud = false;
        Debug::LogError("[LocalStore] Ошибка загрузки из облака: " + result.error().message);
        co_return;
    }
    const CloudValues& values = result.value();
    if (auto coins = values.find(kCloudCoinsKey);
        coins != values.end() && generation == (*coinSync).generation) {
        if (auto amount = ReadInt(coins->second))
            Reconcile(*amount, false);
    }
    *isUpdatingFromCloud = true;
    if (auto level = values.find(kCloudLevelKey); level != values.end()) {
        if (auto number = ReadInt(level->second))
            TakeCloudLevel(*number, false);
    }
    *isUpdatingFromCloud = false;
}

void LocalStore::SyncUserData() {
    SyncUserDataRoutine();
}

Task<> LocalStore::SyncUserDataRoutine() {
    if (!CloudSignedIn())
        co_return;
    Handle<LocalStore> self(this);
    const int generation = (*coinSync).generation;
    std::vector<std::string> keys{kCloudCoinsKey, kCloudLevelKey};
    CloudResult<CloudValues> result = co_await CloudServices::Current().Store().Load(keys);
    if (!self || !result)
        co_return;
    const CloudValues& values = result.value();
    if (auto coins = values.find(kCloudCoinsKey);
        coins != values.end() && generation == (*coinSync).generation) {
        // A push on its way decides by itself: its answer comes first.
        if (auto amount = ReadInt(coins->second); amount && !(*coinSync).pushing)
            Reconcile(*amount, true);
    }
    if (auto level = values.find(kCloudLevelKey); level != values.end()) {
        if (auto number = ReadInt(level->second))
            TakeCloudLevel(*number, true);
    }
}

void LocalStore::TakeCloudLevel(int cloudLevel, bool poll) {
    DataModel* catalogue = (*DataModel::instance).Get();
    const std::string levelKey = DataModel::LevelKey(userId);
    const int localLevel =
        catalogue != nullptr ? catalogue->GetPlayerLevel() : PlayerPrefs::GetInt(levelKey, 1);
    if (cloudLevel > localLevel) {
        if (poll)
            *DataModel::isUpdatingFromCloud = true;
        DataModel::SetLevel(cloudLevel);
        *DataModel::isUpdatingFromCloud = false;
        if (poll)
            Debug::Log("[LocalStore] Уровень обновлён из облака: " + std::to_string(cloudLevel));
        return;
    }
    if (PlayerPrefs::GetInt(levelKey, 1) != localLevel) {
        PlayerPrefs::SetInt(levelKey, localLevel);
        PlayerPrefs::Save();
    }
    // Experience earned here outranks an older cloud level: raise the cloud.
    if (cloudLevel < localLevel)
        DataModel::PushLevelToCloud(localLevel);
}

}  // namespace sk
