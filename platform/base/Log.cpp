/*
 * Keeps a bounded history of log entries and passes each new one on to stderr and to listeners.
 * Write is the one way in: under the mutex it stores the entry and copies what it needs, then does
 * the output after unlocking. The readers and setters take the same mutex, so they see a
 * consistent ring and settings.
 */
#include "platform/base/Log.h"

#include <algorithm>
#include <cstdio>

namespace sk {

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

// A capacity of 0 becomes 1, since Write takes a remainder by capacity_ and needs a slot to
// overwrite.
Log::Log(std::string prefix, std::size_t capacity)
    : prefix_(std::move(prefix)), capacity_(std::max<std::size_t>(capacity, 1)) {}

void Log::Write(LogLevel level, std::string_view text) {
    LogEntry entry{level, std::string(text)};
    std::vector<Listener> listeners;
    bool echo = false;
    {
        std::lock_guard lock(mutex_);
        if (entries_.size() < capacity_) {
            entries_.push_back(entry);
        } else {
            // Once full, head_ marks the oldest slot. With capacity 3, a fourth entry replaces
            // slot 0 and head_ becomes 1, so Entries reads slots 1, 2, 0.
            entries_[head_] = entry;
            head_ = (head_ + 1) % capacity_;
        }
        echo = echo_ && level >= minEchoLevel_;
        listeners.reserve(listeners_.size());
        for (auto& [id, listener] : listeners_) listeners.push_back(listener);
    }
    if (echo) {
        std::fprintf(stderr, "%s%s[%s] %s\n", prefix_.c_str(), prefix_.empty() ? "" : " ",
                     LogLevelName(level), entry.text.c_str());
    }
    // Listeners run outside the lock so they may log themselves.
    for (auto& listener : listeners) listener(entry);
}

std::vector<LogEntry> Log::Entries() const {
    std::lock_guard lock(mutex_);
    std::vector<LogEntry> out;
    out.reserve(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // Before the ring is full head_ is 0, so this is plain order.
        out.push_back(entries_[(head_ + i) % entries_.size()]);
    }
    return out;
}

bool Log::Contains(std::string_view fragment, LogLevel minLevel) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level >= minLevel && e.text.find(fragment) != std::string::npos;
    });
}

std::size_t Log::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}

void Log::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
    // Refilling appends from slot 0 again, so the oldest entry must be there.
    head_ = 0;
}

int Log::AddListener(Listener listener) {
    std::lock_guard lock(mutex_);
    int id = nextListenerId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    std::lock_guard lock(mutex_);
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetEcho(bool echo) {
    std::lock_guard lock(mutex_);
    echo_ = echo;
}

void Log::SetMinEchoLevel(LogLevel level) {
    std::lock_guard lock(mutex_);
    minEchoLevel_ = level;
}

}  // namespace sk
