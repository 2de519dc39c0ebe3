#include "core/catalogue/LocalStore.h"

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

// Pushes of the balance: the newest one issued and the newest one the cloud
// confirmed. They differ while a local balance may be missing in the cloud.
struct PushState {
    int issued = 0;
    int confirmed = 0;
};
WorldStatic<PushState> pushState;

Task<> SaveCoins(int amount, int generation) {
    CloudValues values;
    values.emplace(LocalStore::kCloudCoinsKey, CloudValue(amount));
    CloudStatus status = co_await CloudServices::Current().Store().Save(std::move(values));
    if (!status) {
        Debug::LogError("[LocalStore] Ошибка сохранения монет: " + status.error().message);
        co_return;
    }
    PushState& state = *pushState;
    if (generation == state.issued)
        state.confirmed = generation;
}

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
    const PushState& state = *pushState;
    return state.issued != state.confirmed;
}

void LocalStore::UpdateCloudCoinsAsync(int amount) {
    PushState& state = *pushState;
    SaveCoins(amount, ++state.issued);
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
    userId = CloudServices::Current().Auth().PlayerId();
    // A push of the previous account says nothing about this one.
    PushState& state = *pushState;
    state.confirmed = state.issued;
    *balance = ReadLocalCopy(userId);
    LoadDataFromCloudSave();
    CancelInvoke("SyncUserDataRoutine");
    InvokeRepeating("SyncUserDataRoutine", kFirstSyncDelay, kSyncPeriod);
}

Task<> LocalStore::LoadDataFromCloudSave() {
    Handle<LocalStore> self(this);
    std::vector<std::string> keys{kCloudCoinsKey, kCloudLevelKey};
    CloudResult<CloudValues> result = co_await CloudServices::Current().Store().Load(keys);
    if (!self)
        co_return;
    if (!result) {
        *isUpdatingFromCloud = false;
        Debug::LogError("[LocalStore] Ошибка загрузки из облака: " + result.error().message);
        co_return;
    }
    *isUpdatingFromCloud = true;
    const CloudValues& values = result.value();
    if (auto coins = values.find(kCloudCoinsKey); coins != values.end()) {
        if (auto amount = ReadInt(coins->second))
            TakeCloudCoins(*amount, false);
    }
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
    std::vector<std::string> keys{kCloudCoinsKey, kCloudLevelKey};
    CloudResult<CloudValues> result = co_await CloudServices::Current().Store().Load(keys);
    if (!self || !result)
        co_return;
    const CloudValues& values = result.value();
    if (auto coins = values.find(kCloudCoinsKey); coins != values.end()) {
        if (auto amount = ReadInt(coins->second);
            amount && (*amount != *balance || balanceUnconfirmed())) {
            *isUpdatingFromCloud = true;
            TakeCloudCoins(*amount, true);
            *isUpdatingFromCloud = false;
        }
    }
    if (auto level = values.find(kCloudLevelKey); level != values.end()) {
        if (auto number = ReadInt(level->second))
            TakeCloudLevel(*number, true);
    }
}

void LocalStore::TakeCloudCoins(int coins, bool poll) {
    if (balanceUnconfirmed()) {
        // The cloud may not have seen this balance yet: taking its value would
        // drop earned coins or give spent ones back.
        Debug::LogWarning("[LocalStore] Баланс " + std::to_string(*balance) +
                          " ещё не подтверждён облаком; повторная отправка.");
        UpdateCloudCoinsAsync(*balance);
        return;
    }
    *balance = coins;
    WriteLocalCopy(userId, coins);
    RaiseBalanceChanged(coins);
    if (poll)
        Debug::Log("[LocalStore] Баланс обновлён из облака: " + std::to_string(coins));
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
