/*
 * Stores a value as a kind tag plus the member belonging to that kind, and converts it to and from
 * JSON, text and C++ types. The strict reads check the tag and give nullopt on a mismatch. The
 * tolerant scalar reads try a strict read first, then pass Text() to a static parser, and use the
 * fallback when that yields nothing. A number is exact in integer_ when integral_ is set;
 * otherwise number_ holds it.
 */
#include "platform/cloud/CloudValue.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/cloud/CloudJson.h"

namespace sk {

namespace {

std::string_view TrimSpaces(std::string_view text) {
    const char* spaces = " \t\r\n\v\f";
    auto begin = text.find_first_not_of(spaces);
    if (begin == std::string_view::npos)
        return {};
    auto end = text.find_last_not_of(spaces);
    return text.substr(begin, end - begin + 1);
}

std::string ShortestText(double value) {
    char buffer[64];
    // The shortest round-trip form of a double takes at most 24 characters, so the buffer is
    // always large enough.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Halves go to the even neighbour: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
double RoundHalfToEven(double value) {
    double floor = std::floor(value);
    double diff = value - floor;
    if (diff > 0.5)
        return floor + 1.0;
    if (diff < 0.5)
        return floor;
    // An exact half. For -2.5 the floor is -3, which is odd, so the result is -3 + 1 = -2.
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

}  // namespace

CloudValue::CloudValue(bool value) : kind_(Kind::Bool), bool_(value) {}

CloudValue::CloudValue(int value) : CloudValue(static_cast<std::int64_t>(value)) {}

// A double holds whole numbers exactly only up to 2^53, so integer_ keeps the full value beside
// number_.
CloudValue::CloudValue(std::int64_t value)
    : kind_(Kind::Number), number_(static_cast<double>(value)), integral_(true), integer_(value) {}

CloudValue::CloudValue(float value) {
    if (!std::isfinite(value))
        return;  // JSON has no such numbers: null
    char buffer[32];
    // Going through text drops the digits a plain cast would add: 0.1f cast to double is
    // 0.10000000149011612, while its text "0.1" reads back as 0.1.
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double widened = 0.0;
    std::from_chars(buffer, written.ptr, widened);
    kind_ = Kind::Number;
    number_ = widened;
}

CloudValue::CloudValue(double value) {
    if (!std::isfinite(value))
        return;
    kind_ = Kind::Number;
    number_ = value;
}

// A null pointer becomes an empty string, not a null value.
CloudValue::CloudValue(const char* value) : kind_(Kind::String), text_(value ? value : "") {}

CloudValue::CloudValue(std::string value) : kind_(Kind::String), text_(std::move(value)) {}

CloudValue::CloudValue(std::string_view value) : kind_(Kind::String), text_(value) {}

CloudValue::CloudValue(std::vector<std::string> values)
    : kind_(Kind::StringList), list_(std::move(values)) {}

std::optional<CloudValue> CloudValue::FromJson(std::string_view json) {
    auto parsed = detail::ParseBoundedJson(json);
    if (!parsed)
        return std::nullopt;
    return detail::ValueFromJson(*parsed);
}

std::string CloudValue::ToJson() const {
    return detail::DumpJson(detail::ValueToJson(*this));
}

std::optional<bool> CloudValue::TryBool() const {
    if (kind_ != Kind::Bool)
        return std::nullopt;
    return bool_;
}

std::optional<std::int64_t> CloudValue::TryLong() const {
    if (kind_ != Kind::Number)
        return std::nullopt;
    if (integral_)
        return integer_;
    // 2^63 is exactly representable; anything at or above it does not fit.
    if (std::trunc(number_) != number_ || number_ < -9223372036854775808.0 ||
        number_ >= 9223372036854775808.0)
        return std::nullopt;
    // The checks above keep this cast defined: -2^63 fits and passes, 2^63 does not, and fractions
    // such as 7.5 are refused.
    return static_cast<std::int64_t>(number_);
}

std::optional<int> CloudValue::TryInt() const {
    auto wide = TryLong();
    if (!wide || *wide < std::numeric_limits<int>::min() || *wide > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*wide);
}

std::optional<double> CloudValue::TryDouble() const {
    if (kind_ != Kind::Number)
        return std::nullopt;
    return integral_ ? static_cast<double>(integer_) : number_;
}

std::optional<float> CloudValue::TryFloat() const {
    auto value = TryDouble();
    if (!value)
        return std::nullopt;
    return static_cast<float>(*value);
}

std::optional<std::string> CloudValue::TryString() const {
    if (kind_ != Kind::String)
        return std::nullopt;
    return text_;
}

std::optional<std::vector<std::string>> CloudValue::TryStringList() const {
    if (kind_ != Kind::StringList)
        return std::nullopt;
    return list_;
}

std::string CloudValue::Text() const {
    switch (kind_) {
        case Kind::Null:
            return {};
        case Kind::Bool:
            return bool_ ? "true" : "false";
        case Kind::Number:
            return integral_ ? std::to_string(integer_) : ShortestText(number_);
        case Kind::String:
            return text_;
        case Kind::StringList:
        case Kind::Json:
            return ToJson();
    }
    return {};
}

bool CloudValue::AsBool(bool fallback) const {
    if (auto value = TryBool())
        return *value;
    // The number 1 gets here as the text "1" and reads as true; the number 2 matches no accepted
    // word and gives the fallback.
    return ParseBoolText(Text()).value_or(fallback);
}

int CloudValue::AsInt(int fallback) const {
    if (auto value = TryInt())
        return *value;
    // A number that is not a whole int also takes this path: 7.5 becomes "7.5" and rounds to 8.
    return ParseIntText(Text()).value_or(fallback);
}

double CloudValue::AsDouble(double fallback) const {
    if (auto value = TryDouble())
        return *value;
    return ParseNumberText(Text()).value_or(fallback);
}

float CloudValue::AsFloat(float fallback) const {
    if (auto value = TryDouble())
        return static_cast<float>(*value);
    auto parsed = ParseNumberText(Text());
    return parsed ? static_cast<float>(*parsed) : fallback;
}

std::vector<std::string> CloudValue::AsStringList() const {
    if (auto list = TryStringList())
        return *list;
    const CloudValue* source = this;
    // Declared outside the branch because source may point into it until the end of the function.
    std::optional<CloudValue> reparsed;
    if (kind_ != Kind::Json) {
        // A string may itself hold JSON text, such as ["a","b"], so the text is parsed as a value
        // of its own.
        reparsed = FromJson(StripQuotes(Text()));
        if (!reparsed)
            return {};
        if (auto list = reparsed->TryStringList())
            return *list;
        source = &*reparsed;
    }
    auto json = detail::ParseBoundedJson(source->kind_ == Kind::Json ? source->text_ : "");
    std::vector<std::string> out;
    if (json && json->is_array()) {
        // Elements that are not strings are turned into text: [1,true,"x"] gives "1", "true" and
        // "x".
        for (const auto& element : *json)
            out.push_back(detail::ValueFromJson(element).Text());
    }
    return out;
}

std::string CloudValue::StripQuotes(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    // Quotes are removed from each end separately and need not be paired. Text made only of quotes
    // ends up empty, with begin equal to end.
    while (begin < end && text[begin] == '"')
        ++begin;
    while (end > begin && text[end - 1] == '"')
        --end;
    return std::string(text.substr(begin, end - begin));
}

std::optional<bool> CloudValue::ParseBoolText(std::string_view text) {
    std::string stripped = StripQuotes(TrimSpaces(text));
    std::string lower;
    // The second trim removes spaces that stood inside the quotes. Lowercasing covers ASCII
    // letters only and does not depend on the locale.
    for (char c : TrimSpaces(stripped))
        lower.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    if (lower == "true" || lower == "1")
        return true;
    if (lower == "false" || lower == "0")
        return false;
    return std::nullopt;
}

std::optional<double> CloudValue::ParseNumberText(std::string_view text) {
    std::string stripped = StripQuotes(TrimSpaces(text));
    std::string_view rest = TrimSpaces(stripped);
    std::string digits;
    // from_chars accepts no leading plus sign, so the sign is taken off here and only a minus is
    // put back.
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        if (rest.front() == '-')
            digits.push_back('-');
        rest.remove_prefix(1);
    }
    // Group separators are allowed in the whole part, as invariant number styles allow them.
    bool inWhole = true;
    for (char c : rest) {
        if (c == '.' || c == 'e' || c == 'E')
            inWhole = false;
        // "1,234.5" becomes "1234.5". A comma after the point or exponent is kept, which makes the
        // parse below fail.
        if (c == ',' && inWhole)
            continue;
        digits.push_back(c);
    }
    if (digits.empty() || digits == "-")
        return std::nullopt;
    double value = 0.0;
    const char* first = digits.data();
    const char* last = digits.data() + digits.size();
    // from_chars takes no leading '.', which invariant parsing accepts (".5").
    std::string padded;
    std::string_view body(digits);
    bool negative = !body.empty() && body.front() == '-';
    if (negative)
        body.remove_prefix(1);
    if (!body.empty() && body.front() == '.') {
        padded = std::string(negative ? "-0" : "0") + std::string(body);
        // Both pointers now refer to padded, which must live until the parse is done; "-.5" is
        // read as "-0.5".
        first = padded.data();
        last = padded.data() + padded.size();
    }
    auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    // The end check refuses trailing text, as in "12abc". The finite check is needed because
    // from_chars also accepts "inf" and "nan".
    if (ec != std::errc() || ptr != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> CloudValue::ParseIntText(std::string_view text) {
    std::string stripped = StripQuotes(TrimSpaces(text));
    std::string_view rest = TrimSpaces(stripped);
    if (rest.empty())
        return std::nullopt;
    std::string_view digits = rest;
    if (digits.front() == '+')
        digits.remove_prefix(1);
    int whole = 0;
    // Plain integers are parsed directly because the float path below would lose digits: 16777217
    // would turn into 16777216.
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), whole);
    bool doubleSign = rest.front() == '+' && !digits.empty() && digits.front() == '-';
    if (ec == std::errc() && ptr == digits.data() + digits.size() && !doubleSign)
        return whole;
    auto number = ParseNumberText(rest);
    if (!number)
        return std::nullopt;
    // Text such as "2.5" or "1,234" gets here and gives 2 and 1234.
    double rounded = RoundHalfToEven(static_cast<double>(static_cast<float>(*number)));
    // A number outside the int range yields the smallest int, not nullopt, so for "3000000000"
    // AsInt does not use its fallback.
    if (rounded < static_cast<double>(std::numeric_limits<int>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}

bool CloudValue::operator==(const CloudValue& other) const {
    if (kind_ != other.kind_)
        return false;
    switch (kind_) {
        case Kind::Null:
            return true;
        case Kind::Bool:
            return bool_ == other.bool_;
        case Kind::Number:
            // Two whole numbers are compared exactly, since neighbours above 2^53 can be equal as
            // doubles. Mixed forms compare as doubles, so 7 equals 7.0.
            if (integral_ && other.integral_)
                return integer_ == other.integer_;
            return TryDouble() == other.TryDouble();
        case Kind::String:
        case Kind::Json:
            // JSON values are equal only when their texts match character for character.
            return text_ == other.text_;
        case Kind::StringList:
            return list_ == other.list_;
    }
    return false;
}

}  // namespace sk
