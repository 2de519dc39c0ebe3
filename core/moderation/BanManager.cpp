/*
 * Polls the signed-in account's ban flag and turns a ban into a return to the sign-in scene.
 * StartBanMonitoring stores the player id on the device, links the device to the account and
 * schedules CheckBanStatusRoutine by its message name. A ban read from the loaded values and one
 * reported as a service error both end in ApplyBan, which acts once until monitoring is started
 * again.
 */
#include "core/moderation/BanManager.h"

#include "core/session/GameSession.h"
#include "platform/cloud/CloudServices.h"
#include "platform/device/Files.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SingleInstance.h"
#include "platform/engine/SystemInfo.h"

namespace sk {

WorldStatic<Handle<BanManager>> BanManager::instance_;

namespace {
// DeclareMessages, InvokeRepeating and CancelInvoke must all use this same string, or the
// scheduled check is not found.
constexpr const char* kCheckName = "CheckBanStatusRoutine";
}

BanManager* BanManager::Instance() {
    return instance_.Get().Get();
}

void BanManager::DeclareMessages(MessageTable& table) {
    table.Add(kCheckName, &BanManager::CheckBanStatusRoutine);
}

void BanManager::Awake() {
    // A copy that loses the claim leaves here, with deviceId and deviceFilePath still empty.
    if (!ClaimSingleInstance(instance_, *this, InstanceLifetime::Persistent))
        return;
    deviceId = SystemInfo::deviceUniqueIdentifier();
    deviceFilePath = (world().dataFolder() / kDeviceFileName).string();
}

void BanManager::OnDestroy() {
    StopBanChecks();
    ReleaseSingleInstance(instance_, *this);
}

void BanManager::WriteDeviceFile(std::string_view text) {
    // Files writes through a temp file and a rename: never a half-written file.
    if (!world().files().WriteAllText(kDeviceFileName, text))
        Debug::Log("[BanManager] Device file not written");
}

std::string BanManager::ReadDeviceFile() const {
    return world().files().ReadAllText(kDeviceFileName, kMaxDeviceFileBytes).value_or("");
}

Task<> BanManager::UpdateDeviceLink() {
    CloudServices& cloud = CloudServices::Current();
    if (!cloud.Auth().IsSignedIn())
        co_return;
    CloudValues values;
    values.emplace("lastDeviceId", CloudValue(deviceId));
    co_await cloud.Store().Save(std::move(values));  // a failure changes nothing
}

void BanManager::StartBanMonitoring() {
    // Rearms ApplyBan, whose guard would otherwise ignore a ban after a new sign-in in the same
    // run.
    isBanned = false;
    WriteDeviceFile(CloudServices::Current().Auth().PlayerId());
    // Not awaited, so a slow save does not delay the schedule below.
    UpdateDeviceLink();
    // A second start replaces the first schedule rather than doubling it.
    CancelInvoke(kCheckName);
    // Checks come 5 seconds after the start and then every 30: at 5, 35, 65 and so on.
    InvokeRepeating(kCheckName, kFirstCheckDelay, kCheckPeriod);
}

Task<> BanManager::CheckBanStatusRoutine() {
    Handle<BanManager> self(this);
    CloudServices& cloud = CloudServices::Current();
    if (!cloud.Auth().IsSignedIn())
        co_return;
    std::vector<std::string> keys{"isBanned", "banReason"};
    CloudResult<CloudValues> result = co_await cloud.Store().Load(std::move(keys));
    // The component may have been destroyed during the load, so its members are touched only after
    // this test.
    if (!self)
        co_return;
    // Has to come before the general failure test, which would drop the ban as an ordinary error.
    // Other errors change nothing, and the next repeat tries again.
    if (!result && result.error().Is(CloudErrorCode::AccountBanned)) {
        // The ban ended the session: the service says so instead of the record.
        ApplyBanFromService(result.error());
        co_return;
    }
    if (!result)
        co_return;
    const CloudValues& values = result.value();
    auto banned = values.find("isBanned");
    // Only a real bool counts here; text is left to the sign-in's own test.
    if (banned == values.end() || banned->second.TryBool() != true)
        co_return;
    if (auto reason = values.find("banReason"); reason != values.end())
        banReason = reason->second.Text();
    ApplyBan();
}

void BanManager::ApplyBan() {
    if (isBanned)
        return;
    isBanned = true;
    Debug::LogError("ДОСТУП ЗАБЛОКИРОВАН НАВСЕГДА");
    if (GameSession* session = GameSession::GetInstance())
        session->isBanned = true;
    // This object outlives the scene change, so its schedule would otherwise go on running in the
    // sign-in scene.
    CancelInvoke();
    StopAllCoroutines();
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
    SceneManager::LoadScene(kLoginScene);
}

void BanManager::ApplyBanFromService(const CloudError& error) {
    std::string_view text = error.message;
    std::string_view prefix = kBannedPrefix;
    // substr stops at the end of the text, so a message shorter than the prefix simply does not
    // match and banReason keeps its earlier value.
    if (text.substr(0, prefix.size()) == prefix)
        banReason = std::string(text.substr(prefix.size()));
    ApplyBan();
}

void BanManager::StopBanChecks() {
    CancelInvoke(kCheckName);
}

}  // namespace sk
