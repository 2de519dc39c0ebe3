#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/shop/PromoCodeData.h"

namespace sk {

// The promo codes by their text, compared ordinally ignoring case. Read from
// the content's JSON table:
//   {"codes": [{"code": "WELCOME", "bonusAmount": 25, "givesItem": false,
//               "itemId": "", "canBeUsedOnce": true, "usesLeft": 2147483647,
//               "expiryDate": "2030-01-01T00:00:00Z"}]}
// Only "code" is required; the others default to no coins, no item, any
// number of uses per device, unlimited uses and no expiry.
class PromoCodeTable {
public:
    static constexpr std::size_t kMaxCodes = 1000;
    static constexpr std::size_t kMaxCodeLength = 64;
    static constexpr std::size_t kMaxJsonBytes = 256u * 1024u;

    struct Entry {
        std::string code;  // as spelled in the table
        PromoCodeData data;
    };

    // Refuses the whole table (with the reason in `error`) on anything malformed.
    static std::optional<PromoCodeTable> Parse(std::string_view json, std::string& error);
    // "YYYY-MM-DDTHH:MM:SSZ" (UTC).
    static std::optional<std::chrono::system_clock::time_point> ParseUtc(std::string_view text);

    // False when a code of that text (ignoring case) is there already, or the
    // code is not a valid code text.
    bool Add(std::string code, PromoCodeData data);
    Entry* Find(std::string_view code);
    const Entry* Find(std::string_view code) const;

    std::vector<Entry>& entries() { return entries_; }
    const std::vector<Entry>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    // Printable ASCII without spaces or commas (codes are stored joined by commas).
    static bool IsValidCode(std::string_view code);

private:
    std::vector<Entry> entries_;
};

}  // namespace sk
