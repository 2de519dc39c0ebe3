#pragma once

#include <string>
#include <string_view>

#include "platform/device/DeviceInfo.h"

namespace sk {

// Facts about the running app on the current world's device.
class Application {
public:
    static PlatformKind platform();
    static bool isMobilePlatform();
    static const std::string& version();
    static std::string persistentDataPath();
    static SystemLanguage systemLanguage();
    // Only http and https links; recorded by the device (see DeviceInfo).
    static bool OpenURL(std::string_view url);
    // Sends OnApplicationQuit to the scene's scripts and marks the world as quit.
    static void Quit();
    static bool isQuitting();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace sk
