#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace sk {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

const char* LogLevelName(LogLevel level);

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string text;
};

// One log of one running copy of the game (a world) or of a program. Keeps the
// newest entries so tests can read them, and forwards every line to the
// listeners and, when echo is on, to stderr. Thread-safe: servers log from
// their network threads.
class Log {
public:
    using Listener = std::function<void(const LogEntry&)>;

    explicit Log(std::string prefix = {}, std::size_t capacity = 4096);

    void Write(LogLevel level, std::string_view text);
    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }

    // Kept entries, oldest first.
    std::vector<LogEntry> Entries() const;
    // Whether a kept entry of at least `minLevel` contains `fragment`.
    bool Contains(std::string_view fragment, LogLevel minLevel = LogLevel::Info) const;
    std::size_t Count(LogLevel level) const;
    void Clear();

    // Returns an id for RemoveListener.
    int AddListener(Listener listener);
    void RemoveListener(int id);

    void SetEcho(bool echo);
    void SetMinEchoLevel(LogLevel level);
    const std::string& Prefix() const { return prefix_; }

private:
    std::string prefix_;
    std::size_t capacity_;
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;  // ring once full
    std::size_t head_ = 0;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListenerId_ = 1;
    bool echo_ = false;
    LogLevel minEchoLevel_ = LogLevel::Info;
};

}  // namespace sk
