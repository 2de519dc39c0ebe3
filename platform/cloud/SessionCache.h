#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sk {

// The device's copy of its session token: one small file in the data folder, readable by the
// owner only, replaced atomically. The password is never kept anywhere on the device.
class SessionCache {
public:
    static constexpr const char* kFileName = "cloud_session";
    static constexpr std::size_t kMaxTokenBytes = 128;

    explicit SessionCache(std::filesystem::path file);

    // The cached token; nullopt when there is none or the file does not hold a valid one.
    std::optional<std::string> Load() const;
    bool Exists() const { return Load().has_value(); }
    bool Store(std::string_view token);
    bool Clear();

    const std::filesystem::path& file() const { return file_; }
    // Tokens are URL-safe Base64 text of bounded length.
    static bool IsWellFormed(std::string_view token);

private:
    std::filesystem::path file_;
};

}  // namespace sk
