#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sk {

// Lines to the current world's log (stderr when no world runs).
class Debug {
public:
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
};

namespace detail {
// A name from outside (network, files) made fit for a log line: at most
// `maxBytes` bytes, control characters shown as '?'.
std::string LogSafe(std::string_view text, std::size_t maxBytes = 120);
}  // namespace detail

}  // namespace sk
