/*
 * Turns the JSON text of the promo-code table into a list of entries and looks codes up in it
 * ignoring case. Parse works from the outside in: text size, root object, member names, array
 * length, then each entry, whose values pass through small checking lambdas into a PromoCodeData.
 * A finished entry goes through Add, which checks the code text again and refuses duplicates. The
 * first failure writes its reason to `error` and returns an empty optional, so a caller gets the
 * whole table or nothing.
 */
#include "core/shop/PromoCodeTable.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "platform/base/Format.h"

namespace sk {

namespace {

using Json = nlohmann::json;

// Reads `count` decimal digits from position `at` without a bounds check, so the caller must know
// that the text is long enough. After a refusal `out` holds the digits read so far and must not be
// used.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& out) {
    out = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        // For "59" this gives 0 * 10 + 5 = 5, then 5 * 10 + 9 = 59.
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

// Messages count from one: index 0 with WELCOME gives "code 1 (WELCOME)". An empty code leaves
// just the number, for entries whose code text has not been accepted yet.
std::string Where(std::size_t index, std::string_view code) {
    std::string where = "code " + std::to_string(index + 1);
    if (!code.empty())
        where += " (" + std::string(code) + ")";
    return where;
}

}  // namespace

bool PromoCodeTable::IsValidCode(std::string_view code) {
    if (code.empty() || code.size() > kMaxCodeLength)
        return false;
    for (char c : code) {
        // Bytes outside ASCII fail on either kind of char: signed ones are negative and so below
        // the space, unsigned ones lie above '~'.
        if (c <= ' ' || c > '~' || c == ',')
            return false;
    }
    return true;
}

std::optional<std::chrono::system_clock::time_point> PromoCodeTable::ParseUtc(
    std::string_view text) {
    // 2030-01-31T23:59:59Z
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':' || text[19] != 'Z')
        return std::nullopt;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The length check above makes these fixed offsets valid. Signs and spaces inside a field are
    // refused here because only 0 to 9 count as digits.
    if (!Digits(text, 0, 4, year) || !Digits(text, 5, 2, month) || !Digits(text, 8, 2, day) ||
        !Digits(text, 11, 2, hour) || !Digits(text, 14, 2, minute) || !Digits(text, 17, 2, second))
        return std::nullopt;
    // Building the date accepts impossible values such as 2030-02-30; the ok() test below is what
    // refuses them.
    const std::chrono::year_month_day date{std::chrono::year(year),
                                           std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    if (!date.ok() || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    using std::chrono::seconds;
    using Clock = std::chrono::system_clock;
    // The sum is kept in whole seconds so that the range can be compared before the time is
    // converted to the clock's own ticks.
    const std::chrono::sys_seconds time = std::chrono::sys_days(date) + std::chrono::hours(hour) +
                                          std::chrono::minutes(minute) + seconds(second);
    // The clock's ticks reach only from about 1678 to 2262; outside them the time overflows.
    if (time < std::chrono::time_point_cast<seconds>(Clock::time_point::min()) ||
        time > std::chrono::time_point_cast<seconds>(Clock::time_point::max()))
        return std::nullopt;
    return std::chrono::time_point_cast<Clock::duration>(time);
}

// Adding can move the stored entries in memory, so a pointer from an earlier Find must not be used
// afterwards.
bool PromoCodeTable::Add(std::string code, PromoCodeData data) {
    if (!IsValidCode(code) || Find(code) != nullptr)
        return false;
    entries_.push_back({std::move(code), std::move(data)});
    return true;
}

// Searches in table order. The pointer leads into the vector and stays good only until entries are
// added or removed.
PromoCodeTable::Entry* PromoCodeTable::Find(std::string_view code) {
    for (Entry& entry : entries_) {
        if (Format::EqualsIgnoreCase(entry.code, code))
            return &entry;
    }
    return nullptr;
}

const PromoCodeTable::Entry* PromoCodeTable::Find(std::string_view code) const {
    // Shares the search above. Casting const away is sound because that search changes nothing and
    // the result becomes const again.
    return const_cast<PromoCodeTable*>(this)->Find(code);
}

std::optional<PromoCodeTable> PromoCodeTable::Parse(std::string_view json, std::string& error) {
    // Checked before parsing, so an oversized text costs no parsing work.
    if (json.size() > kMaxJsonBytes) {
        error = "the promo-code table is too long";
        return std::nullopt;
    }
    // The final false turns exceptions off; malformed text then comes back as a discarded value,
    // tested next.
    Json root = Json::parse(json.begin(), json.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "the promo-code table is not a JSON object";
        return std::nullopt;
    }
    // An unknown name is an error, so a misspelled member is reported instead of quietly leaving a
    // default in force.
    for (const auto& [key, value] : root.items()) {
        if (key != "codes") {
            error = "unknown member \"" + key + "\"";
            return std::nullopt;
        }
    }
    auto codes = root.find("codes");
    if (codes == root.end() || !codes->is_array()) {
        error = "\"codes\" must be an array";
        return std::nullopt;
    }
    if (codes->size() > kMaxCodes) {
        error = "more than " + std::to_string(kMaxCodes) + " codes";
        return std::nullopt;
    }

    PromoCodeTable table;
    for (std::size_t index = 0; index < codes->size(); ++index) {
        const Json& entry = (*codes)[index];
        if (!entry.is_object()) {
            error = Where(index, {}) + " is not a JSON object";
            return std::nullopt;
        }
        auto code = entry.find("code");
        // The type test has to come before get_ref, which throws when the value is not a string.
        if (code == entry.end() || !code->is_string() ||
            !IsValidCode(code->get_ref<const std::string&>())) {
            error = Where(index, {}) +
                    ": \"code\" must be 1 to 64 printable characters without spaces or commas";
            return std::nullopt;
        }
        const std::string& text = code->get_ref<const std::string&>();
        PromoCodeData data;
        for (const auto& item : entry.items()) {
            // Not a structured binding: clang 14 cannot capture one in the lambdas below.
            const std::string& key = item.key();
            const Json& value = item.value();
            const std::string where = Where(index, text) + ": \"" + key + "\"";
            auto wholeNumber = [&](int& out) {
                // A number written with a fraction is stored as floating point, so 25.0 is refused
                // just like 25.5.
                if (!value.is_number_integer() ||
                    value.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                    value.get<std::int64_t>() > std::numeric_limits<int>::max()) {
                    error = where + " must be a whole number";
                    return false;
                }
                out = static_cast<int>(value.get<std::int64_t>());
                return true;
            };
            auto flag = [&](bool& out) {
                if (!value.is_boolean()) {
                    error = where + " must be true or false";
                    return false;
                }
                out = value.get<bool>();
                return true;
            };
            // Already checked and read before this loop.
            if (key == "code") {
                continue;
            } else if (key == "bonusAmount") {
                if (!wholeNumber(data.BonusAmount))
                    return std::nullopt;
            } else if (key == "givesItem") {
                if (!flag(data.GivesItem))
                    return std::nullopt;
            } else if (key == "itemId") {
                if (!value.is_string() || value.get_ref<const std::string&>().size() > 256) {
                    error = where + " must be a text of at most 256 bytes";
                    return std::nullopt;
                }
                data.ItemId = value.get<std::string>();
            } else if (key == "canBeUsedOnce") {
                if (!flag(data.CanBeUsedOnce))
                    return std::nullopt;
            } else if (key == "usesLeft") {
                if (!wholeNumber(data.UsesLeft))
                    return std::nullopt;
            } else if (key == "expiryDate") {
                // Null leaves the field at its default, the same as leaving the member out.
                if (value.is_null())
                    continue;
                auto date = value.is_string() ? ParseUtc(value.get_ref<const std::string&>())
                                              : std::nullopt;
                if (!date) {
                    error = where + " must be null or a UTC time like 2030-01-31T23:59:59Z";
                    return std::nullopt;
                }
                data.ExpiryDate = date;
            } else {
                error = Where(index, text) + ": unknown member \"" + key + "\"";
                return std::nullopt;
            }
        }
        // The text passed IsValidCode above, so a refusal here can only mean a duplicate, such as
        // "Welcome" after "WELCOME".
        if (!table.Add(text, std::move(data))) {
            error = Where(index, text) + " is listed twice";
            return std::nullopt;
        }
    }
    return table;
}

}  // namespace sk
