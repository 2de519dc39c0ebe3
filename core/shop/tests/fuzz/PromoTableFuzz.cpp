// libFuzzer entry: the promo-code table is refused whole with a reason, or read into codes that
// are valid, unique ignoring case and found by their own text; expiry times read back to the
// text they came from. Never a crash.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/shop/PromoCodeTable.h"
#include "platform/base/tests/fuzz/FuzzCheck.h"

using sk::fuzz::Check;

namespace {

std::string UtcText(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const sys_days days = floor<std::chrono::days>(time);
    const year_month_day date(days);
    const hh_mm_ss clock(floor<seconds>(time - days));
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto time = sk::PromoCodeTable::ParseUtc(text))
        Check(UtcText(*time) == text);

    std::string error;
    auto table = sk::PromoCodeTable::Parse(text, error);
    if (!table) {
        Check(!error.empty());
        return 0;
    }
    Check(table->size() <= sk::PromoCodeTable::kMaxCodes);
    for (const sk::PromoCodeTable::Entry& entry : table->entries()) {
        Check(sk::PromoCodeTable::IsValidCode(entry.code));
        // Unique ignoring case: the first match of its own text is this very entry.
        Check(table->Find(entry.code) == &entry);
        Check(entry.data.ItemId.size() <= 256);
        if (entry.data.ExpiryDate) {
            auto again = sk::PromoCodeTable::ParseUtc(UtcText(*entry.data.ExpiryDate));
            Check(again && *again == *entry.data.ExpiryDate);
        }
    }
    return 0;
}
