#include "platform/device/Files.h"

namespace sk {
Files::Files(std::filesystem::path dataFolder, Log* log)
    : dataFolder_(std::move(dataFolder)), log_(log) {}
std::optional<std::filesystem::path> Files::Resolve(std::string_view) const {
    return std::nullopt;
}
bool Files::IsSafeName(std::string_view) {
    return false;
}
std::optional<std::vector<std::uint8_t>> Files::ReadAllBytes(std::string_view, std::size_t) const {
    return std::nullopt;
}
std::optional<std::string> Files::ReadAllText(std::string_view, std::size_t) const {
    return std::nullopt;
}
bool Files::WriteAllBytes(std::string_view, std::span<const std::uint8_t>) {
    return false;
}
bool Files::WriteAllText(std::string_view, std::string_view) {
    return false;
}
bool Files::Exists(std::string_view) const {
    return false;
}
bool Files::Delete(std::string_view) {
    return false;
}
std::optional<std::vector<std::uint8_t>> Files::ReadPath(const std::filesystem::path&, std::size_t,
                                                         std::string*) {
    return std::nullopt;
}
bool Files::WritePathAtomically(const std::filesystem::path&, std::span<const std::uint8_t>,
                                std::string*) {
    return false;
}
void Files::Report(std::string_view) const {}
}  // namespace sk
