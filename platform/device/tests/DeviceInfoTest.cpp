/*
 * Checks how DeviceInfo gets and keeps its device id, reads the host's language and memory, and
 * decides which links to open. The state that matters lives in the folder and the log handed to
 * the constructor, so tests prepare a TempFolder, build DeviceInfo on it, and then count log
 * entries as well as results. The locale and meminfo parsers are called directly with tables of
 * text, without a folder.
 */
#include "platform/device/DeviceInfo.h"

#include <stdlib.h>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "platform/device/tests/TempFolder.h"

namespace sk {
namespace {

using testing::TempFolder;

// The length test matters for the empty string, where find_first_not_of also returns npos.
// Upper-case digits fail, so this also checks that ids come out in lower case.
bool IsLowerHex32(const std::string& id) {
    return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST(DeviceInfoTest, DeviceIdIsMadeOnceAndKeptPerFolder) {
    TempFolder a;
    TempFolder b;
    Log log;
    // The temporary DeviceInfo is gone after this statement, so the next one built on the same
    // folder can only return the same id by reading what was stored there.
    std::string first = DeviceInfo(a.path(), log).deviceUniqueIdentifier();
    EXPECT_TRUE(IsLowerHex32(first)) << first;
    EXPECT_EQ(DeviceInfo(a.path(), log).deviceUniqueIdentifier(), first);
    // Both folders are on the same host, so an id derived from the machine alone would fail the
    // inequality below.
    std::string other = DeviceInfo(b.path(), log).deviceUniqueIdentifier();
    EXPECT_TRUE(IsLowerHex32(other));
    EXPECT_NE(other, first);
    // Making an id in an empty folder is a normal first start and logs nothing.
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST(DeviceInfoTest, MalformedStoredIdIsReplacedOnce) {
    // Each entry breaks the format differently: nothing, too few digits, 32 characters outside the
    // hex range, one digit too many, and a long run of valid digits.
    const std::vector<std::string> stored = {"", "short", std::string(32, 'g'),
                                             std::string(33, 'a'), std::string(5000, 'f')};
    for (const auto& content : stored) {
        SCOPED_TRACE(content.substr(0, 40));
        TempFolder folder;
        {
            // The stream's scope closes before DeviceInfo is built, which puts the content on disk
            // in time.
            std::ofstream out(folder.path() / DeviceInfo::kDeviceIdFileName);
            out << content;
        }
        Log log;
        std::string id = DeviceInfo(folder.path(), log).deviceUniqueIdentifier();
        EXPECT_TRUE(IsLowerHex32(id));
        EXPECT_EQ(DeviceInfo(folder.path(), log).deviceUniqueIdentifier(), id);
        // Both constructions share this log, so a total of one means the first replaced the bad id
        // with a message and the second found a good one. Either level is accepted.
        EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 1u);
    }
}

TEST(DeviceInfoTest, StoredIdWithNewlineOrUpperCaseIsAccepted) {
    TempFolder folder;
    {
        std::ofstream out(folder.path() / DeviceInfo::kDeviceIdFileName);
        // The file holds 33 bytes, 32 digits and a newline. Unlike the 33 digits refused above, it
        // must be kept, with the newline dropped and the letters lowered.
        out << "0123456789ABCDEF0123456789abcdef\n";
    }
    Log log;
    EXPECT_EQ(DeviceInfo(folder.path(), log).deviceUniqueIdentifier(),
              "0123456789abcdef0123456789abcdef");
}

TEST(DeviceInfoTest, LocaleTextsMapToLanguages) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    // Encoding and modifier suffixes do not matter, and both '_' and '-' separate the region.
    // Chinese needs more than the language code: CN gives Simplified, TW or the Hant script gives
    // Traditional, and a bare "zh" stays generic. An empty locale is Unknown, while "C" and
    // "POSIX" count as English.
    const Case cases[] = {
        {"ru_RU.UTF-8", SystemLanguage::Russian},
        {"en_US.UTF-8", SystemLanguage::English},
        {"en", SystemLanguage::English},
        {"de_DE", SystemLanguage::German},
        {"fr_FR@euro", SystemLanguage::French},
        {"es-ES", SystemLanguage::Spanish},
        {"pt_BR.UTF-8", SystemLanguage::Portuguese},
        {"uk_UA", SystemLanguage::Ukrainian},
        {"nb_NO", SystemLanguage::Norwegian},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_TW", SystemLanguage::ChineseTraditional},
        {"zh-Hant-HK", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese},
        {"C", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},
        {"", SystemLanguage::Unknown},
        {"x", SystemLanguage::Unknown},
        {"xx_YY", SystemLanguage::Unknown},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LanguageFromLocale(c.locale), c.language)
            << c.locale << " gave " << SystemLanguageName(LanguageFromLocale(c.locale));
    }
    EXPECT_STREQ(SystemLanguageName(SystemLanguage::Russian), "Russian");
    EXPECT_STREQ(SystemLanguageName(SystemLanguage::Unknown), "Unknown");
}

TEST(DeviceInfoTest, DefaultsComeFromTheHost) {
    TempFolder folder;
    Log log;
    const char* saved = getenv("LANG");
    // The text is copied because setenv may invalidate the pointer from getenv. The optional keeps
    // an unset LANG apart from an empty one, so the restore below can tell them apart.
    std::optional<std::string> previous = saved ? std::optional<std::string>(saved) : std::nullopt;
    setenv("LANG", "ru_RU.UTF-8", 1);
    DeviceInfo info(folder.path(), log);
    // LANG is put back before any expectation runs, so the language checked below has to be the
    // one picked up during construction.
    if (previous) {
        setenv("LANG", previous->c_str(), 1);
    } else {
        unsetenv("LANG");
    }
    EXPECT_EQ(info.systemLanguage(), SystemLanguage::Russian);
    EXPECT_EQ(info.platform(), PlatformKind::Desktop);
    EXPECT_EQ(info.appVersion(), "1.0");
    EXPECT_GT(info.systemMemorySize(), 0);
    EXPECT_FALSE(info.keepScreenAwake());
    EXPECT_FALSE(info.allowExternalOpen());
}

TEST(DeviceInfoTest, MemInfoTotalIsReadInMegabytes) {
    struct Case {
        const char* text;
        std::optional<int> mb;
    };
    // Results are whole megabytes rounded down: 16318588 / 1024 is 15936.1, giving 15936, and 1023
    // kB gives 0, which differs from nullopt for unreadable text. The 20-digit number does not fit
    // in 64 bits and must be refused, not wrapped.
    const Case cases[] = {
        {"MemTotal:       16318588 kB\nMemFree:  1 kB\n", 15936},
        {"MemFree:  1 kB\nMemTotal: 2048 kB\n", 2},
        {"MemTotal: 3 GB\n", 3072},
        {"MemTotal: 1023 kB\n", 0},
        {"MemFree: 100 kB\n", std::nullopt},
        {"MemTotal: lots\n", std::nullopt},
        {"MemTotal: -5 kB\n", std::nullopt},
        {"MemTotal: 99999999999999999999 kB\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DeviceInfo::ParseMemInfoMb(c.text), c.mb) << c.text;
    }
}

TEST(DeviceInfoTest, OnlyHttpAndHttpsLinksOpen) {
    struct Case {
        std::string url;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"http://example.com", true},
        {"https://example.com/path?q=1&r=2#frag", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"https://user@host.example:8080/x", true},
        {"http://[::1]:8080/", true},
        {"https://play.example/store/apps/details?id=com.example.game", true},
        {"", false},
        {"ftp://example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {"httpx://example.com", false},
        {"//example.com", false},
        {"http:/example.com", false},
        {"http://", false},
        {"https:///path", false},
        {"http://exa mple.com", false},
        {"http://example.com/\nInjected", false},
        {"http://bad\"host/", false},
        {"https://example.com/" + std::string(3000, 'a'), false},
    };
    TempFolder folder;
    Log log;
    // One object serves all the cases, so its list of opened links and the log add up over the
    // loop.
    DeviceInfo info(folder.path(), log);
    std::vector<std::string> expectedOpened;
    std::size_t refused = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(info.OpenURL(c.url), c.accepted) << c.url.substr(0, 60);
        if (c.accepted) {
            expectedOpened.push_back(c.url);
        } else {
            ++refused;
        }
    }
    // Accepted links are recorded in call order and exactly as given, upper case included.
    EXPECT_EQ(info.openedUrls(), expectedOpened);
    EXPECT_EQ(log.Count(LogLevel::Warning), refused);
    EXPECT_FALSE(log.Contains("\nInjected")) << "control characters never reach the log";
}

}  // namespace
}  // namespace sk
