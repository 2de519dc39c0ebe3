#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Future.h"
#include "platform/engine/WorldStatic.h"

namespace sk {

// Keeps the nickname in step between the device ("PlayerName") and the cloud
// record's "nickname". A static service: its state is per world.
class CloudNicknameSync {
public:
    static constexpr const char* kCloudKey = "nickname";

    // The nickname last taken from the cloud or the device.
    static WorldStatic<std::string> cachedNickname;

    // Saves {"nickname": nickname} in the background; failures are logged.
    static void UpdateNickname(std::string_view nickname);
    // Takes the cloud nickname onto the device (never fails outward).
    static Task<> LoadNickname();
    static void PushLocalNickname();
    static void ClearLocalNickname();
};

}  // namespace sk
