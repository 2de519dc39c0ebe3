#pragma once

#include <string>

namespace sk {

// Facts about the current world's device.
class SystemInfo {
public:
    static const std::string& deviceUniqueIdentifier();
    static int systemMemorySize();
    static const std::string& deviceModel();
    static const std::string& operatingSystem();
};

}  // namespace sk
