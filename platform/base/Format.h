#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace sk {

// Which parts a number text may have, as flags (the runtime's number styles).
enum class NumberStyles : unsigned {
    None = 0,
    AllowLeadingWhite = 1,
    AllowTrailingWhite = 2,
    AllowLeadingSign = 4,
    AllowTrailingSign = 8,
    AllowParentheses = 16,
    AllowDecimalPoint = 32,
    AllowThousands = 64,
    AllowExponent = 128,
    AllowCurrencySymbol = 256,
    AllowHexSpecifier = 512,
    // White space and a leading sign: ordinary integer syntax.
    Integer = 7,
    HexNumber = 515,
    Number = 111,
    Float = 167,
    // Everything but hex digits.
    Any = 511,
};

constexpr NumberStyles operator|(NumberStyles a, NumberStyles b) {
    return static_cast<NumberStyles>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasStyle(NumberStyles styles, NumberStyles flag) {
    return (static_cast<unsigned>(styles) & static_cast<unsigned>(flag)) != 0;
}

// One argument of a composite format: a number, a bool or text. Anything with
// a ToString() member (vectors, colours...) is taken as its text.
class FormatArg {
public:
    enum class Kind { Int32, Int64, UInt64, Single, Double, Bool, Text };

    FormatArg(bool v) : kind_(Kind::Bool), i_(v ? 1 : 0) {}
    FormatArg(char c) : kind_(Kind::Text), text_(1, c) {}
    template <std::signed_integral T>
    requires(!std::same_as<T, char> && !std::same_as<T, bool>) FormatArg(T v)
        : kind_(sizeof(T) <= 4 ? Kind::Int32 : Kind::Int64), i_(v) {}
    template <std::unsigned_integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T v)
        : kind_(sizeof(T) < 4 ? Kind::Int32 : Kind::UInt64),
          i_(static_cast<std::int64_t>(v)),
          u_(v) {}
    FormatArg(float v) : kind_(Kind::Single), d_(v) {}
    FormatArg(double v) : kind_(Kind::Double), d_(v) {}
    FormatArg(const char* s) : kind_(Kind::Text), text_(s ? s : "") {}
    FormatArg(std::string_view s) : kind_(Kind::Text), text_(s) {}
    FormatArg(const std::string& s) : kind_(Kind::Text), text_(s) {}
    template <typename T>
    requires requires(const T& t) {
        { t.ToString() } -> std::convertible_to<std::string>;
    }
    FormatArg(const T& v) : kind_(Kind::Text), text_(v.ToString()) {}

    Kind kind() const { return kind_; }
    // The argument under a format item's format string ("F1", "00", "" ...).
    std::string ToString(std::string_view format) const;

private:
    Kind kind_;
    std::int64_t i_ = 0;
    std::uint64_t u_ = 0;
    double d_ = 0.0;
    std::string text_;
};

// Culture-invariant text formatting and parsing the way the game's texts
// expect them (.NET rules): standard numeric formats F, N, D, G, R, E, P, X
// with an optional precision; custom patterns such as "0.00", "0.#", "00",
// "#,0", "0%"; composite formats "{0}", "{1:F1}", "{0,5}", "{0,-5:00}" with
// "{{" and "}}" for braces. Floats print with up to 7 significant digits and
// doubles with 15 ("1.5", "1E-05", "1E+20"). The F, N, E and custom formats
// round half away from zero; Round() is half to even. A format that does not
// apply to the value (D or X on a float, an unknown letter) falls back to G
// instead of failing; NaN and infinities print as "NaN", "Infinity" and
// "-Infinity" under every format; negative zero prints as "0".
//
// The string helpers work on UTF-8 text but count and cut in UTF-16 code
// units, never splitting a character.
class Format {
public:
    // Composite formatting: String("{0:00}:{1:00}", minutes, seconds).
    template <typename... Args>
    static std::string String(std::string_view format, const Args&... args) {
        return Compose(format, {FormatArg(args)...});
    }
    // A bad format (unbalanced brace, missing argument) writes the text up to
    // the fault followed by "<format error>" rather than throwing.
    static std::string Compose(std::string_view format, std::initializer_list<FormatArg> args);
    static std::string Compose(std::string_view format, const std::vector<FormatArg>& args);
    // Whether `format` is a valid composite format for `argCount` arguments.
    static bool IsValidComposite(std::string_view format, std::size_t argCount);

    // value.ToString() / value.ToString(format).
    static std::string ToString(int value, std::string_view format = {});
    static std::string ToString(long value, std::string_view format = {});
    static std::string ToString(long long value, std::string_view format = {});
    static std::string ToString(unsigned value, std::string_view format = {});
    static std::string ToString(unsigned long value, std::string_view format = {});
    static std::string ToString(unsigned long long value, std::string_view format = {});
    static std::string ToString(float value, std::string_view format = {});
    static std::string ToString(double value, std::string_view format = {});
    // "True" / "False".
    static std::string ToString(bool value);

    // Half to even, as the runtime's Math.Round: Round(2.5) == 2.
    static double Round(double value);
    // Half to even at `digits` decimals (0..15).
    static double Round(double value, int digits);
    // Half away from zero (the runtime's MidpointRounding.AwayFromZero).
    static double RoundAwayFromZero(double value, int digits = 0);

    // Invariant parsing ('.' decimal point, ',' thousands separator). With
    // NumberStyles::Any: surrounding white space, a leading or trailing sign,
    // parentheses for negative, thousands separators, a decimal point and an
    // exponent. Integers default to ordinary integer syntax (white space and
    // a leading sign), and under wider styles fail on a fraction that is not
    // zero; every parse fails on overflow. HexNumber reads hex digits (a
    // 32-bit "FFFFFFFF" is -1). `out` is left as it was on failure.
    static bool TryParseInt(std::string_view text, int& out,
                            NumberStyles styles = NumberStyles::Integer);
    static bool TryParseLong(std::string_view text, std::int64_t& out,
                             NumberStyles styles = NumberStyles::Integer);
    static bool TryParseFloat(std::string_view text, float& out,
                              NumberStyles styles = NumberStyles::Any);
    static bool TryParseDouble(std::string_view text, double& out,
                               NumberStyles styles = NumberStyles::Any);
    // "True" / "False" in any case, with surrounding white space.
    static bool TryParseBool(std::string_view text, bool& out);
    // Parse or the fallback.
    static int ParseIntOr(std::string_view text, int fallback);
    static float ParseFloatOr(std::string_view text, float fallback);

    // Length in UTF-16 code units (a character outside the BMP counts 2).
    static std::size_t Utf16Length(std::string_view text);
    // Substring by UTF-16 units; start and length are clamped to the text. A
    // character cut by either end (half of a surrogate pair) is left out, so
    // the result never holds more than `length` units.
    static std::string Utf16Substring(std::string_view text, std::size_t start,
                                      std::size_t length = std::string_view::npos);
    // At most maxUnits UTF-16 units of the start of `text`.
    static std::string Utf16Truncate(std::string_view text, std::size_t maxUnits);
    // Whether the text is well-formed UTF-8.
    static bool IsValidUtf8(std::string_view text);
    // Replaces malformed UTF-8 sequences by U+FFFD.
    static std::string SanitizeUtf8(std::string_view text);

    // Culture-free case mapping of ASCII, Latin-1, Greek and Cyrillic letters;
    // other characters are kept.
    static std::string ToLowerInvariant(std::string_view text);
    static std::string ToUpperInvariant(std::string_view text);
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
    // Strips the runtime's white-space set (ASCII spaces and controls 9-13,
    // U+0085, U+00A0, U+1680, U+2000-U+200A, U+2028, U+2029, U+202F, U+205F,
    // U+3000).
    static std::string Trim(std::string_view text);
    static std::string TrimStart(std::string_view text);
    static std::string TrimEnd(std::string_view text);
    // Trims only the given ASCII characters.
    static std::string Trim(std::string_view text, std::string_view chars);
    static bool IsNullOrWhiteSpace(std::string_view text);

    static std::string Join(std::string_view separator, const std::vector<std::string>& parts);
    // Split by a whole separator string ("|||"); an empty separator returns
    // the text as one part. Empty parts are kept unless removeEmpty.
    static std::vector<std::string> Split(std::string_view text, std::string_view separator,
                                          bool removeEmpty = false);
    // Split at any of the given ASCII characters.
    static std::vector<std::string> SplitAny(std::string_view text, std::string_view separators,
                                             bool removeEmpty = false);
    static std::string Replace(std::string_view text, std::string_view from, std::string_view to);
    static bool StartsWith(std::string_view text, std::string_view prefix) {
        return text.substr(0, prefix.size()) == prefix;
    }
    static bool EndsWith(std::string_view text, std::string_view suffix) {
        return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
    }
    static bool Contains(std::string_view text, std::string_view part) {
        return text.find(part) != std::string_view::npos;
    }
    // Pads on the left (right) with `pad` to totalWidth UTF-16 units.
    static std::string PadLeft(std::string_view text, std::size_t totalWidth, char pad = ' ');
    static std::string PadRight(std::string_view text, std::size_t totalWidth, char pad = ' ');
};

}  // namespace sk
