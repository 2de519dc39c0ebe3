#include "platform/device/Preferences.h"

namespace sk {
struct Preferences::Impl {
    std::filesystem::path path;
};
Preferences::Preferences(const std::filesystem::path& dataFolder, Log&, PreferencesOptions options)
    : impl_(std::make_unique<Impl>()) {
    impl_->path = dataFolder / options.fileName;
}
Preferences::~Preferences() = default;
int Preferences::GetInt(std::string_view, int d) const {
    return d;
}
float Preferences::GetFloat(std::string_view, float d) const {
    return d;
}
std::string Preferences::GetString(std::string_view, std::string_view d) const {
    return std::string(d);
}
bool Preferences::HasKey(std::string_view) const {
    return false;
}
void Preferences::SetInt(std::string_view, int) {}
void Preferences::SetFloat(std::string_view, float) {}
void Preferences::SetString(std::string_view, std::string_view) {}
void Preferences::DeleteKey(std::string_view) {}
void Preferences::DeleteAll() {}
bool Preferences::Save() {
    return true;
}
bool Preferences::IsInSync() const {
    return true;
}
const std::filesystem::path& Preferences::filePath() const {
    return impl_->path;
}
std::vector<std::string> Preferences::Keys() const {
    return {};
}
}  // namespace sk
