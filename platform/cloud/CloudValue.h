#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sk {

namespace detail {
struct CloudValueAccess;
}

// One value of the per-player store or the remote configuration. It travels and is kept as JSON:
// bool, number, string, list of strings, or any other JSON (objects, mixed arrays, null).
//
// Reads come in two flavours: the strict Try* reads succeed only for a value of that type, and
// the tolerant As* reads fall back to the value's text, stripped of surrounding double quotes and
// parsed (so "\"12\"" stored as text still reads as the number 12).
class CloudValue {
public:
    enum class Kind { Null, Bool, Number, String, StringList, Json };

    CloudValue() = default;  // null
    CloudValue(bool value);
    CloudValue(int value);
    CloudValue(std::int64_t value);
    // Kept as its shortest round-trip text, so 0.016666668f stays 0.016666668.
    CloudValue(float value);
    CloudValue(double value);
    CloudValue(const char* value);
    CloudValue(std::string value);
    CloudValue(std::string_view value);
    CloudValue(std::vector<std::string> values);

    // Parses JSON text; nullopt when it is not JSON, too deep or too long.
    static std::optional<CloudValue> FromJson(std::string_view json);
    // The JSON text, compact.
    std::string ToJson() const;

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }

    std::optional<bool> TryBool() const;
    // Whole numbers within the 32-bit range only: 7.5 does not read as an int.
    std::optional<int> TryInt() const;
    std::optional<std::int64_t> TryLong() const;
    std::optional<float> TryFloat() const;
    std::optional<double> TryDouble() const;
    std::optional<std::string> TryString() const;
    std::optional<std::vector<std::string>> TryStringList() const;

    // The value as text: a string as it stands, true/false, a number in its shortest form, the
    // JSON text of lists and objects, the empty text for null.
    std::string Text() const;

    bool AsBool(bool fallback = false) const;
    int AsInt(int fallback = 0) const;
    float AsFloat(float fallback = 0.0f) const;
    double AsDouble(double fallback = 0.0) const;
    // Same as Text(): a string is returned unchanged, quotes included.
    std::string AsString() const { return Text(); }
    std::vector<std::string> AsStringList() const;

    // Tolerant parsers of text the way the game reads cloud values: quotes stripped from both
    // ends, invariant digits; an int falls back to a float rounded half to even.
    static std::optional<bool> ParseBoolText(std::string_view text);
    static std::optional<int> ParseIntText(std::string_view text);
    static std::optional<double> ParseNumberText(std::string_view text);
    static std::string StripQuotes(std::string_view text);

    bool operator==(const CloudValue& other) const;

private:
    friend struct detail::CloudValueAccess;

    Kind kind_ = Kind::Null;
    bool bool_ = false;
    double number_ = 0.0;
    bool integral_ = false;  // was written or parsed as a whole number
    std::int64_t integer_ = 0;
    std::string text_;  // string value, or JSON text for Kind::Json
    std::vector<std::string> list_;
};

// Keys to values, as saved and loaded in one request.
using CloudValues = std::map<std::string, CloudValue>;

}  // namespace sk
