#pragma once

#include "platform/cloud/CloudError.h"

#include <string>
#include <string_view>

#include "platform/engine/Future.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/WorldStatic.h"

namespace sk {

// Watches the signed-in account's cloud ban flag, links the account to this
// device, and on a ban wipes the device's preferences and returns to the
// sign-in scene. One per world; survives scene changes.
class BanManager : public MonoBehaviour {
public:
    static constexpr const char* kObjectName = "BanManager";
    static constexpr const char* kDeviceFileName = ".sys_cache_id.dat";
    static constexpr const char* kLoginScene = "Login";
    // The device file holds one player id; anything longer is not ours.
    static constexpr std::size_t kMaxDeviceFileBytes = 4096;
    static constexpr float kFirstCheckDelay = 5.0f;
    static constexpr float kCheckPeriod = 30.0f;

    bool isBanned = false;
    std::string banReason;
    std::string deviceId;
    std::string deviceFilePath;

    static BanManager* Instance();
    static void DeclareMessages(MessageTable& table);

    void Awake() override;
    void OnDestroy() override;

    // Replaces the file's content; failures are ignored.
    void WriteDeviceFile(std::string_view text);
    // The file's text, or empty when it is missing or unreadable.
    std::string ReadDeviceFile() const;
    // Saves this device as the account's last one, when signed in.
    Task<> UpdateDeviceLink();
    void StartBanMonitoring();
    Task<> CheckBanStatusRoutine();
    // A ban the service reported on a call (the session ended with it).
    void ApplyBanFromService(const CloudError& error);
    void ApplyBan();
    void StopBanChecks();

private:
    static WorldStatic<Handle<BanManager>> instance_;
};

}  // namespace sk
