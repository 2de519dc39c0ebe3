#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Log.h"

namespace sk {

// Kind of a stored preference value; reading a key in another kind returns the default.
enum class PreferenceType { Int = 0, Float = 1, String = 2 };

struct PreferencesOptions {
    std::string fileName = "prefs.sqlite";
    // How long a write waits for another connection's lock before it is logged as failed.
    int busyTimeoutMs = 200;
    std::size_t maxKeyBytes = 1024;
    std::size_t maxStringBytes = 8u << 20;
};

// The device's key-value preference store: int, float and string values under string keys,
// kept in one SQLite file in the data folder. Reads come from an in-memory copy; every change
// is written through in its own transaction (WAL, synchronous=FULL), so a crash leaves the last
// committed state. Storage errors are logged and never lose the in-memory values; Save retries
// anything that failed to reach the file and checkpoints the journal.
class Preferences {
public:
    Preferences(const std::filesystem::path& dataFolder, Log& log, PreferencesOptions options = {});
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes back anything a failed write left only in memory, then checkpoints the journal.
    // Returns whether the file now holds every value.
    bool Save();

    // Whether every in-memory value is also in the file.
    bool IsInSync() const;
    const std::filesystem::path& filePath() const;
    std::vector<std::string> Keys() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sk
