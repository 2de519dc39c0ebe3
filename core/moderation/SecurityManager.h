#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Future.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/WorldStatic.h"

namespace sk {

// Bans the current account and device, checks the device ban preference and
// the cloud ban flag, and forcibly logs the player out to the sign-in scene.
// One per world; survives scene changes.
class SecurityManager : public MonoBehaviour {
public:
    static constexpr const char* kDeviceFileName = ".sys_cache_id.dat";
    static constexpr const char* kDeviceBannedPrefix = "DeviceBanned_";
    static constexpr const char* kLoginScene = "Login";
    static constexpr const char* kDefaultBanReason = "Нарушение правил";
    // The sign-in form's line after the service ended the session during play.
    static constexpr const char* kSessionEndedMessage = "Сессия завершена сервером. Войдите снова.";
    static constexpr float kFirstCheckDelay = 5.0f;
    static constexpr float kCheckPeriod = 30.0f;
    // A ban reason longer than this is cut before it reaches a log line.
    static constexpr std::size_t kMaxLoggedReasonBytes = 200;

    std::string deviceId;
    std::string deviceFilePath;

    static SecurityManager* GetInstance();
    static void DeclareMessages(MessageTable& table);

    void Awake() override;
    void OnDestroy() override;

    // Replaces the device file's content; failures are ignored.
    void WriteDeviceFile(std::string_view text);
    void StartSecurityMonitoring(std::string_view text);
    void StopSecurityChecks();
    Task<> CheckSecurityStatusRoutine();
    Task<> BanCurrentPlayer(std::string reason);
    void KickToLogin(std::string_view message);

    // The preference that marks this device as banned.
    std::string DeviceBanKey() const { return kDeviceBannedPrefix + deviceId; }

private:
    static WorldStatic<Handle<SecurityManager>> instance_;
};

}  // namespace sk
