/*
 * Routes log lines to the current world's log, or to stderr when there is none, and cleans outside
 * text for logging.
 */
#include "platform/engine/Debug.h"

#include <cstdio>
#include <string>

#include "platform/engine/World.h"

namespace sk {

namespace {
void Write(LogLevel level, std::string_view text) {
    if (World* w = World::Current()) {
        w->log().Write(level, text);
        return;
    }
    // The explicit length matters because a string_view need not end in NUL.
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()),
                 text.data());
}
}  // namespace

namespace detail {
std::string LogSafe(std::string_view text, std::size_t maxBytes) {
    std::string out;
    const bool cut = text.size() > maxBytes;
    if (cut)
        text = text.substr(0, maxBytes);
    out.reserve(text.size() + 3);
    // Without the unsigned cast, UTF-8 bytes could be negative and become '?'. With a limit of 4,
    // "ab\ncdef" gives "ab?c...".
    for (char c : text)
        out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    if (cut)
        out += "...";
    return out;
}
}  // namespace detail

void Debug::Log(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Debug::LogWarning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Debug::LogError(std::string_view text) {
    Write(LogLevel::Error, text);
}

}  // namespace sk
