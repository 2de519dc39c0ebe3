/*
 * Answers questions about the host: its language, memory, platform, a lasting device id, and
 * whether a link may be opened. The constructor takes language and memory from the environment and
 * /proc/meminfo, and setters can replace them later. The device id is looked up on first request,
 * from memory, then from the data folder through Files, then from fresh random bytes. OpenURL puts
 * each link through IsOpenableUrl before it records it or starts a program with it. The parsing
 * helpers work on plain text, so they can be run without a real device behind them.
 */
#include "platform/device/DeviceInfo.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <thread>

#include "platform/device/Files.h"

// Handed to posix_spawnp so the started program inherits this process's environment, such as its
// PATH and display settings.
extern char** environ;

namespace sk {

namespace {

struct LanguageEntry {
    SystemLanguage language;
    const char* name;
    const char* code;  // ISO 639-1, lower case
};

// The array size must match the number of rows: a larger size would leave rows with null pointers,
// which the comparison in LanguageFromLocale would then read. Rows with an empty code can be named
// but are not found by code.
constexpr std::array<LanguageEntry, 44> kLanguages{{
    {SystemLanguage::Afrikaans, "Afrikaans", "af"},
    {SystemLanguage::Arabic, "Arabic", "ar"},
    {SystemLanguage::Basque, "Basque", "eu"},
    {SystemLanguage::Belarusian, "Belarusian", "be"},
    {SystemLanguage::Bulgarian, "Bulgarian", "bg"},
    {SystemLanguage::Catalan, "Catalan", "ca"},
    {SystemLanguage::Chinese, "Chinese", "zh"},
    {SystemLanguage::Czech, "Czech", "cs"},
    {SystemLanguage::Danish, "Danish", "da"},
    {SystemLanguage::Dutch, "Dutch", "nl"},
    {SystemLanguage::English, "English", "en"},
    {SystemLanguage::Estonian, "Estonian", "et"},
    {SystemLanguage::Faroese, "Faroese", "fo"},
    {SystemLanguage::Finnish, "Finnish", "fi"},
    {SystemLanguage::French, "French", "fr"},
    {SystemLanguage::German, "German", "de"},
    {SystemLanguage::Greek, "Greek", "el"},
    {SystemLanguage::Hebrew, "Hebrew", "he"},
    {SystemLanguage::Hungarian, "Hungarian", "hu"},
    {SystemLanguage::Icelandic, "Icelandic", "is"},
    {SystemLanguage::Indonesian, "Indonesian", "id"},
    {SystemLanguage::Italian, "Italian", "it"},
    {SystemLanguage::Japanese, "Japanese", "ja"},
    {SystemLanguage::Korean, "Korean", "ko"},
    {SystemLanguage::Latvian, "Latvian", "lv"},
    {SystemLanguage::Lithuanian, "Lithuanian", "lt"},
    {SystemLanguage::Norwegian, "Norwegian", "no"},
    {SystemLanguage::Polish, "Polish", "pl"},
    {SystemLanguage::Portuguese, "Portuguese", "pt"},
    {SystemLanguage::Romanian, "Romanian", "ro"},
    {SystemLanguage::Russian, "Russian", "ru"},
    {SystemLanguage::SerboCroatian, "SerboCroatian", "sh"},
    {SystemLanguage::Slovak, "Slovak", "sk"},
    {SystemLanguage::Slovenian, "Slovenian", "sl"},
    {SystemLanguage::Spanish, "Spanish", "es"},
    {SystemLanguage::Swedish, "Swedish", "sv"},
    {SystemLanguage::Thai, "Thai", "th"},
    {SystemLanguage::Turkish, "Turkish", "tr"},
    {SystemLanguage::Ukrainian, "Ukrainian", "uk"},
    {SystemLanguage::Vietnamese, "Vietnamese", "vi"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified", ""},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional", ""},
    {SystemLanguage::Hindi, "Hindi", "hi"},
    {SystemLanguage::Unknown, "Unknown", ""},
}};

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // std::tolower is undefined for negative values, so bytes from 0x80 up must go through
        // unsigned char first.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// Accepts upper and lower case digits; the caller lowers the result to keep ids in one form.
bool IsHex32(std::string_view text) {
    if (text.size() != 32) {
        return false;
    }
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

// Builds 4 words of 8 hex digits each, 32 characters in all, which is the form IsHex32 demands
// when the id is read back.
std::string MakeDeviceId() {
    std::random_device random;  // /dev/urandom or the CPU's source on this library
    std::string id;
    static constexpr char kHex[] = "0123456789abcdef";
    for (int i = 0; i < 4; ++i) {
        std::uint32_t word = random();
        for (int n = 0; n < 8; ++n) {
            // Digits come out lowest four bits first, so the word 0x1234abcd is written as
            // "dcba4321". The order carries no meaning, as the bits are random.
            id.push_back(kHex[(word >> (n * 4)) & 0xfu]);
        }
    }
    return id;
}

// Gives 0 when the file cannot be opened or holds no usable MemTotal, so 0 stands for an unknown
// amount.
int ReadHostMemoryMb() {
    std::ifstream in("/proc/meminfo");
    if (!in) {
        return 0;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DeviceInfo::ParseMemInfoMb(text).value_or(0);
}

// A check of single characters, not of the host's structure. Bytes from 0x80 up let UTF-8 host
// names through, and brackets and colons are needed for IPv6 literals.
bool IsHostChar(char c) {
    auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~' || c == '%' ||
           c == '[' || c == ']' || c == ':' || u >= 0x80;
}

}  // namespace

const char* SystemLanguageName(SystemLanguage language) {
    for (const auto& entry : kLanguages) {
        if (entry.language == language) {
            return entry.name;
        }
    }
    return "Unknown";
}

// Lowers the text, cuts it at the first separator and looks the code up: "pt-BR" becomes "pt".
// Special cases come before the table because their codes are missing from it or need the region
// as well.
SystemLanguage LanguageFromLocale(std::string_view locale) {
    std::string text = Lower(locale);
    // The "c." prefix covers forms such as "C.UTF-8"; without this branch the one-letter code
    // would end as Unknown.
    if (text == "c" || text == "posix" || text.starts_with("c.")) {
        return SystemLanguage::English;
    }
    std::size_t end = text.find_first_of("_-.@");
    std::string code = text.substr(0, end);
    if (code == "zh") {
        // The rest keeps its separator, so "zh_TW.UTF-8" leaves "_tw.utf-8" and matches the "_tw"
        // test. A script tag such as "zh-Hant" is found anywhere in the rest.
        std::string rest = end == std::string::npos ? "" : text.substr(end);
        if (rest.find("hant") != std::string::npos || rest.starts_with("_tw") ||
            rest.starts_with("-tw") || rest.starts_with("_hk") || rest.starts_with("-hk") ||
            rest.starts_with("_mo") || rest.starts_with("-mo")) {
            return SystemLanguage::ChineseTraditional;
        }
        // A bare "zh" stays plain Chinese; with anything after it that is not a traditional
        // marker, as in "zh_CN", it counts as simplified.
        return rest.empty() ? SystemLanguage::Chinese : SystemLanguage::ChineseSimplified;
    }
    // Bokmål and Nynorsk have their own codes, while the table lists just "no".
    if (code == "nb" || code == "nn") {
        return SystemLanguage::Norwegian;
    }
    if (code == "sr" || code == "hr" || code == "bs") {
        return SystemLanguage::SerboCroatian;
    }
    // "iw" here and "in" below are the older codes for Hebrew and Indonesian, which some systems
    // still report.
    if (code == "iw") {
        return SystemLanguage::Hebrew;
    }
    if (code == "in") {
        return SystemLanguage::Indonesian;
    }
    // Must stay ahead of the loop: an empty code would equal the first row with an empty code and
    // give ChineseSimplified for an empty locale.
    if (code.size() < 2) {
        return SystemLanguage::Unknown;
    }
    for (const auto& entry : kLanguages) {
        if (code == entry.code) {
            return entry.language;
        }
    }
    return SystemLanguage::Unknown;
}

const char* PlatformKindName(PlatformKind kind) {
    switch (kind) {
        case PlatformKind::Desktop:
            return "Desktop";
        case PlatformKind::Android:
            return "Android";
        case PlatformKind::IPhone:
            return "IPhone";
    }
    // Reached when the value is none of the listed kinds, for instance after a cast from an
    // integer.
    return "Desktop";
}

// Keeps a reference to the log, which must outlive this object. An unset LANG is read as an empty
// locale and gives Unknown.
DeviceInfo::DeviceInfo(std::filesystem::path dataFolder, Log& log)
    : dataFolder_(std::move(dataFolder)), log_(log) {
    const char* lang = std::getenv("LANG");
    language_ = LanguageFromLocale(lang != nullptr ? lang : "");
    memoryMb_ = ReadHostMemoryMb();
}

// Once an id is held, later calls return it without touching the disk, which is also why an id set
// by SetDeviceUniqueIdentifier wins over the stored one.
const std::string& DeviceInfo::deviceUniqueIdentifier() {
    if (!deviceId_.empty()) {
        return deviceId_;
    }
    Files files(dataFolder_, &log_);
    // A missing, unreadable or over 256 byte file gives no text, so the code goes straight on to
    // make a new id.
    if (auto text = files.ReadAllText(kDeviceIdFileName, 256)) {
        std::string_view stored = *text;
        // Strips trailing white space, such as a newline left by an editor, which would otherwise
        // fail the 32 character test.
        while (!stored.empty() && std::isspace(static_cast<unsigned char>(stored.back()))) {
            stored.remove_suffix(1);
        }
        if (IsHex32(stored)) {
            deviceId_ = Lower(stored);
            return deviceId_;
        }
        log_.Warning("[DeviceInfo] the stored device id is malformed; making a new one");
    }
    // Set before the write, so when saving fails the id still stays the same for the life of this
    // object.
    deviceId_ = MakeDeviceId();
    if (!files.WriteAllText(kDeviceIdFileName, deviceId_)) {
        log_.Error("[DeviceInfo] cannot keep the device id; it holds for this run only");
    }
    return deviceId_;
}

void DeviceInfo::SetDeviceUniqueIdentifier(std::string id) {
    deviceId_ = std::move(id);
}

// The first MemTotal line decides the result, good or bad. "MemTotal: 16318480 kB" gives 16318480
// / 1024 = 15936, rounded down.
std::optional<int> DeviceInfo::ParseMemInfoMb(std::string_view meminfo) {
    std::istringstream in{std::string(meminfo)};
    std::string line;
    while (std::getline(in, line)) {
        if (!line.starts_with("MemTotal:")) {
            continue;
        }
        // 9 is the length of "MemTotal:"; the stream then skips the padding before the number.
        std::istringstream fields(line.substr(9));
        long long amount = -1;
        std::string unit;
        if (!(fields >> amount) || amount < 0) {
            return std::nullopt;
        }
        fields >> unit;
        unit = Lower(unit);
        long long mb;
        if (unit == "kb" || unit.empty()) {
            mb = amount / 1024;
        } else if (unit == "mb") {
            mb = amount;
        } else if (unit == "gb") {
            mb = amount * 1024;
        } else {
            return std::nullopt;
        }
        // Tested while the value is still a long long, since the cast to int below could change a
        // larger one.
        if (mb > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(mb);
    }
    return std::nullopt;
}

bool DeviceInfo::IsOpenableUrl(std::string_view url) {
    if (url.empty() || url.size() > kMaxUrlBytes) {
        return false;
    }
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        // Refuses the space as well as control characters; bytes from 0x80 up pass here.
        if (u <= 0x20 || u == 0x7f) {
            return false;
        }
    }
    std::size_t colon = url.find("://");
    if (colon == std::string_view::npos) {
        return false;
    }
    std::string scheme = Lower(url.substr(0, colon));
    if (scheme != "http" && scheme != "https") {
        return false;
    }
    std::string_view rest = url.substr(colon + 3);
    // The authority ends at the first '/', '?' or '#'. Cutting there first keeps an '@' in the
    // path or query from being taken for the end of the user part.
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // The user part has to go before the port is cut: "user:pw@host:80" would otherwise stop at
    // its first colon and give "user" as the host.
    if (std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    std::string_view host = authority;
    // A bracketed IPv6 literal has colons of its own, so it is kept whole, with any port after it.
    if (!host.empty() && host.front() != '[') {
        host = host.substr(0, host.find(':'));
    }
    if (host.empty()) {
        return false;
    }
    for (char c : host) {
        if (!IsHostChar(c)) {
            return false;
        }
    }
    return true;
}

// True means the link was accepted and recorded, even when external opening is off or the program
// could not be started.
bool DeviceInfo::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        // Caps the logged text at 200 bytes and replaces control characters, so a refused link
        // cannot break the log line in two.
        std::string shown(url.substr(0, 200));
        for (char& c : shown) {
            if (static_cast<unsigned char>(c) < 0x20) {
                c = '?';
            }
        }
        log_.Warning("[DeviceInfo] refused to open \"" + shown + "\": only http and https links");
        return false;
    }
    openedUrls_.emplace_back(url);
    if (allowExternalOpen_ && platform_ == PlatformKind::Desktop) {
        // Arguments go straight to the program: no shell sees the link.
        std::string link(url);
        // argv needs writable char pointers, hence the local array and the string copy. The child
        // gets its own copy, so both may go when this call returns.
        char program[] = "xdg-open";
        char* argv[] = {program, link.data(), nullptr};
        pid_t pid = 0;
        if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
            log_.Warning("[DeviceInfo] xdg-open could not be started");
        } else {
            // Some thread has to wait for the child, or it stays a zombie after it exits. The
            // thread is detached so the caller does not block, and takes pid by value because the
            // local is gone by then.
            std::thread([pid] {
                int status = 0;
                waitpid(pid, &status, 0);
            }).detach();
        }
    }
    return true;
}

}  // namespace sk
