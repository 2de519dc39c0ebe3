/*
 * Sends the player back to the sign-in scene when the device or account is banned or the service
 * ends the session. The repeated check, BanCurrentPlayer and the SessionRevoked handler meet in
 * KickToLogin, except that an account ban reported by the service goes to BanManager when there is
 * one. The handler is in place from Awake on, while the repeated check runs only after
 * StartSecurityMonitoring.
 */
#include "core/moderation/SecurityManager.h"

#include "core/moderation/BanManager.h"
#include "core/session/GameSession.h"
#include "core/session/LoginController.h"
#include "platform/cloud/CloudServices.h"
#include "platform/device/Files.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SingleInstance.h"
#include "platform/engine/SystemInfo.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {

WorldStatic<Handle<SecurityManager>> SecurityManager::instance_;

namespace {
// The schedule finds the routine by this string, so registering, starting and cancelling must
// share it.
constexpr const char* kCheckName = "CheckSecurityStatusRoutine";
}

SecurityManager* SecurityManager::GetInstance() {
    return instance_.Get().Get();
}

void SecurityManager::DeclareMessages(MessageTable& table) {
    table.Add(kCheckName, &SecurityManager::CheckSecurityStatusRoutine);
}

void SecurityManager::Awake() {
    if (!ClaimSingleInstance(instance_, *this, InstanceLifetime::Persistent))
        return;
    // DeviceBanKey is built from this id, so it must be set before a check or a ban runs.
    deviceId = SystemInfo::deviceUniqueIdentifier();
    deviceFilePath = (world().dataFolder() / kDeviceFileName).string();
    // A session the service ended (revoked by the operator, expired, banned) sends the player
    // back to the sign-in at the first call that finds out, wherever the game is.
    world().Service<CloudServices>().Auth().SessionRevoked.Subscribe(
        *this, [this](const CloudError& error) {
            Debug::LogWarning("[SecurityManager] " +
                              detail::LogSafe(error.message, kMaxLoggedReasonBytes));
            // Without a BanManager, an account ban is handled like any other ended session.
            if (BanManager* bans = BanManager::Instance();
                bans != nullptr && error.Is(CloudErrorCode::AccountBanned)) {
                bans->ApplyBanFromService(error);
                return;
            }
            // Left for the sign-in form before the kick, because KickToLogin only logs its message
            // and may load the scene at once.
            LoginController::ShowAtNextStart(kSessionEndedMessage);
            KickToLogin(kSessionEndedMessage);
        });
}

void SecurityManager::OnDestroy() {
    StopSecurityChecks();
    ReleaseSingleInstance(instance_, *this);
}

void SecurityManager::WriteDeviceFile(std::string_view text) {
    if (!world().files().WriteAllText(kDeviceFileName, text))
        Debug::Log("[SecurityManager] Device file not written");
}

void SecurityManager::StartSecurityMonitoring(std::string_view text) {
    // Cancels an earlier schedule first, so that a second start does not double the checks.
    StopSecurityChecks();
    WriteDeviceFile(text);
    InvokeRepeating(kCheckName, kFirstCheckDelay, kCheckPeriod);
}

void SecurityManager::StopSecurityChecks() {
    CancelInvoke(kCheckName);
}

Task<> SecurityManager::CheckSecurityStatusRoutine() {
    Handle<SecurityManager> self(this);
    // The device ban is tested first, as it needs neither a sign-in nor the network. With the
    // deviceId "abc" the key is "DeviceBanned_abc"; a missing key reads as 0, not banned.
    if (PlayerPrefs::GetInt(DeviceBanKey(), 0) == 1) {
        KickToLogin("Ваше устройство заблокировано!");
        co_return;
    }
    CloudServices& cloud = CloudServices::Current();
    if (!cloud.Auth().IsSignedIn())
        co_return;
    std::vector<std::string> keys{"isBanned"};
    CloudResult<CloudValues> result = co_await cloud.Store().Load(std::move(keys));
    // A failed load is not taken as a ban; the next repeat asks again.
    if (!self || !result)
        co_return;
    auto banned = result.value().find("isBanned");
    if (banned != result.value().end() && banned->second.TryBool() == true)
        KickToLogin("Вы были заблокированы администрацией!");
}

Task<> SecurityManager::BanCurrentPlayer(std::string reason) {
    Handle<SecurityManager> self(this);
    GameSession* session = GameSession::GetInstance();
    // The session flag stops a second ban while the first is still saving. With no session there
    // is no such guard and the ban goes ahead.
    if (session != nullptr && session->isBanned)
        co_return;
    if (session != nullptr)
        session->isBanned = true;
    // Stored before the cloud save, so the device stays marked even if that save fails or this
    // object is destroyed while waiting.
    PlayerPrefs::SetInt(DeviceBanKey(), 1);
    PlayerPrefs::Save();
    CloudServices& cloud = CloudServices::Current();
    if (cloud.Auth().IsSignedIn()) {
        CloudValues values;
        values.emplace("isBanned", CloudValue(true));
        values.emplace("banReason",
                       CloudValue(reason.empty() ? std::string(kDefaultBanReason) : reason));
        co_await cloud.Store().Save(std::move(values));  // a failure is ignored
        if (!self)
            co_return;
    }
    KickToLogin("Бан: " + reason);
}

void SecurityManager::KickToLogin(std::string_view message) {
    Debug::LogWarning("[SecurityManager] КИК: " + detail::LogSafe(message, kMaxLoggedReasonBytes));
    // The object survives the scene load, so the checks would otherwise continue on the sign-in
    // screen.
    StopSecurityChecks();
    // Looks the client up without requiring it, since a kick can come when no room is open.
    if (RoomClient* rooms = world().FindService<RoomClient>(); rooms && rooms->IsConnected())
        rooms->Disconnect();
    if (GameSession* session = GameSession::GetInstance())
        session->ClearSession();
    if (CloudServices* cloud = world().FindService<CloudServices>();
        cloud && cloud->Auth().IsSignedIn())
        cloud->Auth().SignOut(false);
    // Removes just these two keys and not all preferences, so a device ban mark stays and the next
    // check still finds it.
    PlayerPrefs::DeleteKey("remember_account");
    PlayerPrefs::DeleteKey("login");
    PlayerPrefs::Save();
    // When the sign-in scene is already active it is not loaded again.
    if (SceneManager::GetActiveScene().name != kLoginScene)
        SceneManager::LoadScene(kLoginScene);
}

}  // namespace sk
