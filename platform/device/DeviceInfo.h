#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Log.h"

namespace sk {

enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Hindi,
    Unknown,
};

// The member name ("English", "Russian", ...).
const char* SystemLanguageName(SystemLanguage language);
// Language of a locale text such as "ru_RU.UTF-8", "pt-BR" or "C"; Unknown when not recognised.
SystemLanguage LanguageFromLocale(std::string_view locale);

enum class PlatformKind { Desktop, Android, IPhone };

const char* PlatformKindName(PlatformKind kind);

// Facts about the device a world runs on. Defaults come from the host; tests set each one.
class DeviceInfo {
public:
    static constexpr const char* kDeviceIdFileName = "device_id";
    static constexpr std::size_t kMaxUrlBytes = 2048;

    DeviceInfo(std::filesystem::path dataFolder, Log& log);

    const std::filesystem::path& dataFolder() const { return dataFolder_; }

    // 32 lower-case hex characters, made once from the system's random source and kept in the
    // data folder, so it stays the same across runs.
    const std::string& deviceUniqueIdentifier();
    // For tests: replaces the id for this object only; the kept file is left alone.
    void SetDeviceUniqueIdentifier(std::string id);

    SystemLanguage systemLanguage() const { return language_; }
    void SetSystemLanguage(SystemLanguage language) { language_ = language; }

    PlatformKind platform() const { return platform_; }
    void SetPlatform(PlatformKind kind) { platform_ = kind; }
    bool isMobilePlatform() const { return platform_ != PlatformKind::Desktop; }

    // Megabytes.
    int systemMemorySize() const { return memoryMb_; }
    void SetSystemMemorySize(int megabytes) { memoryMb_ = megabytes; }
    // MemTotal of a /proc/meminfo text in megabytes, or nullopt.
    static std::optional<int> ParseMemInfoMb(std::string_view meminfo);

    const std::string& appVersion() const { return appVersion_; }
    void SetAppVersion(std::string version) { appVersion_ = std::move(version); }

    const std::string& deviceModel() const { return deviceModel_; }
    void SetDeviceModel(std::string model) { deviceModel_ = std::move(model); }
    const std::string& operatingSystem() const { return operatingSystem_; }
    void SetOperatingSystem(std::string text) { operatingSystem_ = std::move(text); }

    // Accepts only well-formed http and https links. Accepted links are recorded; on a desktop
    // they are handed to xdg-open when external opening is allowed. Refused ones are logged.
    bool OpenURL(std::string_view url);
    static bool IsOpenableUrl(std::string_view url);
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    void ClearOpenedUrls() { openedUrls_.clear(); }
    void SetAllowExternalOpen(bool allow) { allowExternalOpen_ = allow; }
    bool allowExternalOpen() const { return allowExternalOpen_; }

    bool keepScreenAwake() const { return keepScreenAwake_; }
    void SetKeepScreenAwake(bool awake) { keepScreenAwake_ = awake; }

private:
    std::filesystem::path dataFolder_;
    Log& log_;
    std::string deviceId_;
    SystemLanguage language_ = SystemLanguage::Unknown;
    PlatformKind platform_ = PlatformKind::Desktop;
    int memoryMb_ = 0;
    std::string appVersion_ = "1.0";
    std::string deviceModel_ = "PC";
    std::string operatingSystem_ = "Linux";
    std::vector<std::string> openedUrls_;
    bool allowExternalOpen_ = false;
    bool keepScreenAwake_ = false;
};

}  // namespace sk
