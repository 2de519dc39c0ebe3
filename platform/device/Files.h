#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Log.h"

namespace sk {

// Whole-file access inside the device's data folder (created if missing). Names given by the
// game are relative, '/'-separated, and may not escape the folder: absolute paths, ".."
// components, empty names and control characters are refused. Writes are atomic: a temp file in
// the same folder is written, flushed to disk and renamed over the target.
class Files {
public:
    static constexpr std::size_t kMaxNameBytes = 1024;
    static constexpr std::size_t kMaxComponentBytes = 255;
    static constexpr std::size_t kDefaultMaxReadBytes = 256u << 20;

    explicit Files(std::filesystem::path dataFolder, Log* log = nullptr);

    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    // The full path of a game-given name, or nullopt when the name is refused.
    std::optional<std::filesystem::path> Resolve(std::string_view name) const;
    static bool IsSafeName(std::string_view name);

    std::optional<std::vector<std::uint8_t>> ReadAllBytes(
        std::string_view name, std::size_t maxBytes = kDefaultMaxReadBytes) const;
    std::optional<std::string> ReadAllText(std::string_view name,
                                           std::size_t maxBytes = kDefaultMaxReadBytes) const;
    bool WriteAllBytes(std::string_view name, std::span<const std::uint8_t> bytes);
    bool WriteAllText(std::string_view name, std::string_view text);
    bool Exists(std::string_view name) const;
    // True when the file is gone afterwards (also when it never existed).
    bool Delete(std::string_view name);

    // The same operations on full paths, for platform code that made the path itself.
    static std::optional<std::vector<std::uint8_t>> ReadPath(const std::filesystem::path& path,
                                                             std::size_t maxBytes,
                                                             std::string* error = nullptr);
    static bool WritePathAtomically(const std::filesystem::path& path,
                                    std::span<const std::uint8_t> bytes,
                                    std::string* error = nullptr);

private:
    void RemoveStaleTempFiles();
    void Report(std::string_view text) const;

    std::filesystem::path dataFolder_;
    Log* log_ = nullptr;
};

}  // namespace sk
