#include "platform/device/DeviceInfo.h"

namespace sk {
const char* SystemLanguageName(SystemLanguage) {
    return "Unknown";
}
SystemLanguage LanguageFromLocale(std::string_view) {
    return SystemLanguage::Unknown;
}
const char* PlatformKindName(PlatformKind) {
    return "Desktop";
}
DeviceInfo::DeviceInfo(std::filesystem::path dataFolder, Log& log)
    : dataFolder_(std::move(dataFolder)), log_(log) {}
const std::string& DeviceInfo::deviceUniqueIdentifier() {
    return deviceId_;
}
void DeviceInfo::SetDeviceUniqueIdentifier(std::string id) {
    deviceId_ = std::move(id);
}
std::optional<int> DeviceInfo::ParseMemInfoMb(std::string_view) {
    return std::nullopt;
}
bool DeviceInfo::OpenURL(std::string_view) {
    return false;
}
bool DeviceInfo::IsOpenableUrl(std::string_view) {
    return false;
}
}  // namespace sk
