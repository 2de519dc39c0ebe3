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
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()),
                 text.data());
}
}  // namespace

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
