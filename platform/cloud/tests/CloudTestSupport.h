/*
 * Gives the cloud tests a throwaway folder, a hand-driven clock and cores opened with the cheapest
 * password hashing. A test makes the folder first, builds core settings around a database path
 * inside it, then opens the core from them. The folder should outlive the core, because its
 * destructor deletes the database file.
 */
#pragma once

#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/cloud/CloudServiceCore.h"

namespace sk::testing {

// A fresh folder under the system's temp folder, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "skcloud-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so the pattern must be a writable
        // string. On failure path_ stays empty and the destructor removes nothing.
        if (mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A settable clock shared by a core and its test.
struct FakeClock {
    std::shared_ptr<std::atomic<std::int64_t>> now =
        std::make_shared<std::atomic<std::int64_t>>(1'700'000'000);
    std::function<std::int64_t()> Function() const {
        // The lambda keeps its own reference to the counter, so it outlives this FakeClock and
        // still follows Advance.
        auto shared = now;
        return [shared] { return shared->load(); };
    }
    void Advance(std::int64_t seconds) { *now += seconds; }
};

inline CloudCoreSettings QuickCoreSettings(const std::filesystem::path& database,
                                           const FakeClock* clock = nullptr) {
    CloudCoreSettings settings;
    settings.databasePath = database;
    settings.hashing = PasswordHashSettings::Minimum();
    if (clock) {
        // Both clocks read one counter, so Advance moves them together.
        settings.clock = clock->Function();
        settings.monotonicClock = clock->Function();
    }
    return settings;
}

inline std::shared_ptr<CloudServiceCore> OpenCore(const CloudCoreSettings& settings) {
    auto core = CloudServiceCore::Open(settings);
    return core ? core.value() : nullptr;
}

inline constexpr const char* kGoodPassword = "Str0ng!Pass";

}  // namespace sk::testing
