#pragma once

#include <string_view>

namespace sk {

// Lines to the current world's log (stderr when no world runs).
class Debug {
public:
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
};

}  // namespace sk
