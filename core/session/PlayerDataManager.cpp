/*
 * Holds the player's figures and keeps them in step with the cloud record. Match results and race
 * times change the local fields at once and then ask for a save; if the cloud totals aren't loaded
 * yet, that request leads to a load, which merges both before saving. SaveChangesToCloud reads the
 * flags so as not to start a second load or save loop. ResetLocalData raises generation_, and a
 * coroutine that finds it changed after a wait stops without touching the next account's figures.
 */
#include "core/session/PlayerDataManager.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/base/Format.h"
#include "platform/cloud/CloudServices.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace sk {

WorldStatic<Handle<PlayerDataManager>> PlayerDataManager::instance_;

namespace {

constexpr const char* kCoins = "coins";
constexpr const char* kLevel = "level";
constexpr const char* kKills = "kills";
constexpr const char* kDeaths = "deaths";
constexpr const char* kAssists = "assists";
constexpr const char* kBestChickJumpTime = "bestChickJumpTime";

int ReadIntKey(const CloudValues& values, const char* key, int defaultValue) {
    auto found = values.find(key);
    if (found == values.end())
        return defaultValue;
    return PlayerDataManager::ReadInt(found->second, defaultValue);
}

float ReadFloatKey(const CloudValues& values, const char* key, float defaultValue) {
    auto found = values.find(key);
    if (found == values.end())
        return defaultValue;
    return PlayerDataManager::ReadFloat(found->second, defaultValue);
}

// The better of two race times, 0 meaning none.
float BetterTime(float a, float b) {
    // With 0 as "none", a plain minimum would let a missing time win: 0 and 12.5 must give 12.5,
    // while 10 and 12.5 give 10.
    if (a <= 0.0f)
        return b;
    if (b <= 0.0f)
        return a;
    return std::min(a, b);
}

}  // namespace

PlayerDataManager* PlayerDataManager::GetInstance() {
    return instance_.Get().Get();
}

void PlayerDataManager::SetInstance(PlayerDataManager* manager) {
    *instance_ = manager;
}

void PlayerDataManager::Awake() {
    PlayerDataManager* current = GetInstance();
    if (current != nullptr && current != this) {
        Object::Destroy(&gameObject());
        return;
    }
    SetInstance(this);
    Object::DontDestroyOnLoad(&gameObject());
}

void PlayerDataManager::OnDestroy() {
    if (GetInstance() == this)
        SetInstance(nullptr);
}

// Tries a whole number first and falls back to rounding a decimal: "12" gives 12, "12.6" gives 13,
// and text that is no number gives the default.
int PlayerDataManager::ParseInt(std::string_view text, int defaultValue) {
    if (text.empty())
        return defaultValue;
    std::string stripped = Format::Trim(text, "\"");
    int whole = 0;
    if (Format::TryParseInt(stripped, whole))
        return whole;
    float number = 0.0f;
    if (!Format::TryParseFloat(stripped, number, NumberStyles::Any))
        return defaultValue;
    double rounded = Format::Round(static_cast<double>(number));
    // Checked before the cast, because converting a double outside the int range is undefined
    // behaviour. Such values, infinity and NaN give the smallest int, not the default.
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<int>::min() ||
        rounded > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}

float PlayerDataManager::ParseFloat(std::string_view text, float defaultValue) {
    if (text.empty())
        return defaultValue;
    float number = 0.0f;
    if (!Format::TryParseFloat(Format::Trim(text, "\""), number, NumberStyles::Any))
        return defaultValue;
    return number;
}

int PlayerDataManager::ReadInt(const CloudValue& value, int defaultValue) {
    if (auto typed = value.TryInt())
        return *typed;
    return ParseInt(value.Text(), defaultValue);
}

float PlayerDataManager::ReadFloat(const CloudValue& value, float defaultValue) {
    // Only values stored as numbers take the direct way; text such as "1.5" goes through
    // ParseFloat.
    if (value.kind() == CloudValue::Kind::Number)
        if (auto typed = value.TryFloat())
            return *typed;
    return ParseFloat(value.Text(), defaultValue);
}

Task<> PlayerDataManager::LoadPlayerDataFromCloud() {
    Handle<PlayerDataManager> self(this);
    const int generation = generation_;
    loading_ = true;
    std::vector<std::string> keys{kCoins, kLevel, kKills, kDeaths, kAssists, kBestChickJumpTime};
    CloudResult<CloudValues> result =
        co_await CloudServices::Current().Store().Load(std::move(keys));
    // Leaves loading_ alone on purpose: the reset has already cleared it, and a newer load may
    // have set it again.
    if (!self || generation != generation_)
        co_return;
    loading_ = false;
    // The local figures and unsavedChanges_ stay as they are, and loaded_ isn't set, so a later
    // save request tries the load again.
    if (!result) {
        Debug::LogError("[PlayerData] Ошибка загрузки данных: " + result.error().message);
        co_return;
    }
    const CloudValues& values = result.value();
    coins_ = ReadIntKey(values, kCoins, 0);
    level_ = ReadIntKey(values, kLevel, 1);
    int kills = ReadIntKey(values, kKills, 0);
    int deaths = ReadIntKey(values, kDeaths, 0);
    int assists = ReadIntKey(values, kAssists, 0);
    float best = ReadFloatKey(values, kBestChickJumpTime, 0.0f);
    // With 3 kills added locally and 40 in the cloud the result is 43. Race times aren't summed;
    // the better one stays.
    if (unsavedChanges_) {
        // Figures added while the totals were unknown sit on top of the cloud's.
        kills_ += kills;
        deaths_ += deaths;
        assists_ += assists;
        bestChickJumpTime_ = BetterTime(bestChickJumpTime_, best);
    } else {
        kills_ = kills;
        deaths_ = deaths;
        assists_ = assists;
        bestChickJumpTime_ = best;
    }
    // Must be set before the save below, which would otherwise ask for another load instead of
    // writing.
    loaded_ = true;
    Debug::Log(
        Format::String("[PlayerData] Монеты: {0}, Уровень: {1}, Статистика: {2}/{3}/{4}, "
                       "Паркур: {5}с",
                       coins_, level_, kills_, deaths_, assists_, bestChickJumpTime_));
    if (unsavedChanges_)
        SaveChangesToCloud();
}

void PlayerDataManager::SaveChangesToCloud() {
    // Nothing is lost locally when signed out: the changed fields and unsavedChanges_ remain.
    if (!CloudServices::Current().Auth().IsSignedIn())
        return;
    // Set even while a load or save is running. A running SaveLoop sees it after its wait and goes
    // round once more.
    saveRequested_ = true;
    if (!loaded_) {
        if (!loading_)
            LoadThenSave();
        return;
    }
    if (!saving_)
        SaveLoop();
}

Task<> PlayerDataManager::LoadThenSave() {
    // The load saves the merged figures itself once it succeeds.
    co_await LoadPlayerDataFromCloud();
}

Task<> PlayerDataManager::SaveLoop() {
    Handle<PlayerDataManager> self(this);
    const int generation = generation_;
    saving_ = true;
    while (saveRequested_) {
        // Cleared before the values are copied, so a change made during the wait sets it again and
        // is written by the next round. Several changes in one wait share that round.
        saveRequested_ = false;
        CloudValues values;
        values.emplace(kKills, CloudValue(kills_));
        values.emplace(kDeaths, CloudValue(deaths_));
        values.emplace(kAssists, CloudValue(assists_));
        values.emplace(kBestChickJumpTime, CloudValue(bestChickJumpTime_));
        unsavedChanges_ = false;
        CloudStatus status = co_await CloudServices::Current().Store().Save(std::move(values));
        // saving_ isn't cleared here, since after a reset it may belong to a newer loop.
        if (!self || generation != generation_)
            co_return;
        if (!status) {
            Debug::LogError("[PlayerData] Ошибка сохранения: " + status.error().message);
            // Marks the figures as unsaved but doesn't request another round, so a failing service
            // isn't called in a tight loop; the next save request writes them.
            unsavedChanges_ = true;
        }
    }
    saving_ = false;
}

void PlayerDataManager::AddMatchStats(int kills, int deaths, int assists) {
    kills_ += kills;
    deaths_ += deaths;
    assists_ += assists;
    unsavedChanges_ = true;
    SaveChangesToCloud();
}

bool PlayerDataManager::TryRecordBestTime(float seconds) {
    // 0 means no time yet, so the first one is taken. After that only a strictly lower time
    // counts: with 12.5 stored, 12.5 is refused and 12.4 accepted.
    if (bestChickJumpTime_ != 0.0f && !(seconds < bestChickJumpTime_))
        return false;
    bestChickJumpTime_ = seconds;
    unsavedChanges_ = true;
    SaveChangesToCloud();
    return true;
}

void PlayerDataManager::AddCoins(int amount) {
    coins_ += amount;
    SaveChangesToCloud();
}

void PlayerDataManager::IncrementLevel() {
    level_ += 1;
    SaveChangesToCloud();
}

void PlayerDataManager::ResetLocalData() {
    coins_ = 0;
    level_ = 1;
    kills_ = 0;
    deaths_ = 0;
    assists_ = 0;
    bestChickJumpTime_ = 0.0f;
    loaded_ = false;
    loading_ = false;
    saving_ = false;
    saveRequested_ = false;
    unsavedChanges_ = false;
    // Only ever counted up here, never set back, so a task begun before the reset can't mistake
    // the new state for its own.
    ++generation_;
    Debug::Log("[PlayerData] Локальные данные очищены.");
}

}  // namespace sk
