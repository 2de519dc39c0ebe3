// libFuzzer entry: a badge text from another player (a room property, an instantiation value or
// a remote call) names one of the badges or none, whatever its case and surrounding white space,
// and its tag is one of the fixed tags: no part of the text reaches the rich text shown.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/catalogue/BadgeManager.h"
#include "platform/base/tests/fuzz/FuzzCheck.h"

using sk::fuzz::Check;

namespace {

std::string AsciiUpper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const sk::PlayerBadge badge = sk::BadgeManager::ParseBadge(text);
    const int value = static_cast<int>(badge);
    Check(value >= 0 && value <= 6);
    Check(sk::BadgeManager::ParseBadge(" \t" + AsciiUpper(text) + "\r\n") == badge);
    const std::string tag = sk::BadgeManager::GetBadgeTag(text);
    Check(tag == sk::BadgeManager::GetBadgeTagById(badge));
    Check(tag.empty() == (badge == sk::PlayerBadge::None));
    return 0;
}
