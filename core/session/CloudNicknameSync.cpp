/*
 * Keeps the nickname in step between the cloud store, a per-world cache and PlayerPrefs. Loading
 * goes from the cloud to the cache, then to the prefs, and on to StorageController if one is live;
 * UpdateNickname writes to the cloud only.
 */
#include "core/session/CloudNicknameSync.h"

#include "core/session/StorageController.h"
#include "platform/cloud/CloudServices.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerPrefs.h"

namespace sk {

WorldStatic<std::string> CloudNicknameSync::cachedNickname;

namespace {

// Takes the name by value so that the coroutine owns it while the save is pending.
Task<> SaveNickname(std::string nickname) {
    CloudValues values;
    values.emplace(CloudNicknameSync::kCloudKey, CloudValue(std::move(nickname)));
    CloudStatus status = co_await CloudServices::Current().Store().Save(std::move(values));
    if (!status)
        Debug::LogError("[CloudNicknameSync] Ошибка сохранения никнейма: " +
                        status.error().message);
}

}  // namespace

// Returns without waiting for the save; a failure shows only in the log.
void CloudNicknameSync::UpdateNickname(std::string_view nickname) {
    SaveNickname(std::string(nickname));
}

Task<> CloudNicknameSync::LoadNickname() {
    std::vector<std::string> keys{std::string(kCloudKey)};
    CloudResult<CloudValues> result =
        co_await CloudServices::Current().Store().Load(std::move(keys));
    // After a failed load or a missing key, the cache and prefs keep what they had.
    if (!result) {
        Debug::LogError("[CloudNicknameSync] Ошибка загрузки никнейма: " + result.error().message);
        co_return;
    }
    auto found = result.value().find(kCloudKey);
    if (found == result.value().end())
        co_return;
    *cachedNickname = found->second.Text();
    PlayerPrefs::SetString(StorageController::kPlayerName, *cachedNickname);
    PlayerPrefs::Save();
    if (StorageController::instance.Get())
        PushLocalNickname();
}

void CloudNicknameSync::PushLocalNickname() {
    // An empty cache is filled from the prefs, or with "Player" if they hold no name.
    if (cachedNickname->empty())
        *cachedNickname = PlayerPrefs::GetString(StorageController::kPlayerName, "Player");
    if (StorageController* storage = StorageController::instance.Get().Get())
        storage->SetPlayerName(*cachedNickname);
}

// The cloud copy is left alone, so a later LoadNickname brings the name back.
void CloudNicknameSync::ClearLocalNickname() {
    cachedNickname->clear();
    PlayerPrefs::DeleteKey(StorageController::kPlayerName);
    PlayerPrefs::Save();
    Debug::Log("[CloudNicknameSync] Локальный никнейм очищен.");
}

}  // namespace sk
