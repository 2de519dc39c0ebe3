/*
 * Turns values into text and text into values, and supplies the string helpers around that.
 * Composite formatting is one scanner, RunComposite, which either writes output or only validates,
 * and hands each placeholder to FormatArg::ToString. Decimal parsing first reduces the text to a
 * digit string and a scale, which the integer and floating-point paths then convert separately.
 * Text is UTF-8, yet widths and substring positions count UTF-16 units, so DecodeAt sits beneath
 * the casing, white space, padding and slicing helpers. A malformed byte does not stop those
 * helpers; it is handled as a character of its own, one unit long.
 */
#include "platform/base/Format.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/base/detail/NumberFormat.h"

namespace sk {

namespace {

constexpr std::string_view kFormatError = "<format error>";
// Indexes and widths must stay below this. Testing after each digit also keeps the running value
// from overflowing on a long run of digits.
constexpr std::size_t kMaxIndexOrWidth = 1000000;
// Digits kept when parsing; more cannot change a double.
constexpr std::size_t kMaxParsedDigits = 800;

// ---- UTF-8 -----------------------------------------------------------------

// Decodes the character at text[i]. Returns its byte length; `cp` is the code
// point, or -1 for a byte that does not start a well-formed sequence (length 1).
std::size_t DecodeAt(std::string_view text, std::size_t i, long& cp) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    std::size_t len;
    long value;
    // Smallest code point that needs this many bytes; a lower value means an overlong encoding,
    // such as C0 80 for zero.
    long min;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        value = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        value = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        value = b0 & 0x07;
        min = 0x10000;
    } else {
        cp = -1;
        return 1;
    }
    // A sequence cut off by the end of the text makes only its lead byte bad. The bytes after it
    // are then examined one by one on later calls.
    if (i + len > text.size()) {
        cp = -1;
        return 1;
    }
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80) {
            cp = -1;
            return 1;
        }
        // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and ends as
        // 0x20AC.
        value = (value << 6) | (b & 0x3F);
    }
    // Besides overlong forms this rejects values above the Unicode range and encoded surrogates,
    // such as ED A0 80 for 0xD800.
    if (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        cp = -1;
        return 1;
    }
    cp = value;
    return len;
}

// Inverse of DecodeAt. It does no checking of its own, so the caller must not pass the -1 that
// marks a malformed byte.
void AppendUtf8(std::string& out, long cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Code points from 0x10000 up take a surrogate pair in UTF-16, so an emoji such as U+1F600 counts
// as two.
std::size_t UnitsOf(long cp) {
    return cp >= 0x10000 ? 2 : 1;
}

bool IsWhiteSpace(long cp) {
    return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F ||
           cp == 0x205F || cp == 0x3000;
}

// Maps one code point to one code point for ASCII, Latin-1, Latin Extended-A, basic Greek and
// Cyrillic. Anything else comes back unchanged. UpperOf holds the reverse pairs, so a change here
// usually needs its counterpart there.
long LowerOf(long cp) {
    if (cp >= 'A' && cp <= 'Z') {
        return cp + 32;
    }
    if (cp < 0xC0) {
        return cp;
    }
    // 0xD7 is the multiplication sign, which sits among the capitals but has no lower-case form.
    if (cp <= 0xDE && cp != 0xD7) {
        return cp + 32;
    }
    if (cp >= 0x100 && cp <= 0x17F && cp != 0x130 && cp != 0x131 && cp != 0x138 && cp != 0x149 &&
        cp != 0x17F) {
        // The partner of this capital lies outside the block, in Latin-1, so the pairing rule
        // below does not fit it.
        if (cp == 0x178) {
            return 0xFF;
        }
        // Pairs start on even code points except in 0x139-0x148 and 0x179-0x17E.
        const bool oddFirst = (cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E);
        // With even pairs 0x100 becomes 0x101; in the odd ranges 0x139 becomes 0x13A. A code point
        // that is already lower case is returned as it is.
        const bool isUpper = oddFirst ? (cp % 2 == 1) : (cp % 2 == 0);
        return isUpper ? cp + 1 : cp;
    }
    // 0x3A2 is an unassigned gap in the Greek capitals.
    if (cp >= 0x391 && cp <= 0x3A9 && cp != 0x3A2) {
        return cp + 32;
    }
    // The accented Greek capitals do not share one offset with their small letters, so they are
    // mapped in groups: 0x388 + 37 is 0x3AD, and 0x38E + 63 is 0x3CD.
    if (cp == 0x386) {
        return 0x3AC;
    }
    if (cp >= 0x388 && cp <= 0x38A) {
        return cp + 37;
    }
    if (cp == 0x38C) {
        return 0x3CC;
    }
    if (cp == 0x38E || cp == 0x38F) {
        return cp + 63;
    }
    if (cp >= 0x410 && cp <= 0x42F) {
        return cp + 32;
    }
    if (cp >= 0x400 && cp <= 0x40F) {
        return cp + 80;
    }
    return cp;
}

long UpperOf(long cp) {
    if (cp >= 'a' && cp <= 'z') {
        return cp - 32;
    }
    // This also leaves the sharp s, 0xDF, alone, since its usual capital form is two letters and
    // the map can return only one.
    if (cp < 0xE0) {
        return cp;
    }
    // 0xF7 is the division sign, the counterpart of 0xD7 in LowerOf.
    if (cp <= 0xFE && cp != 0xF7) {
        return cp - 32;
    }
    if (cp == 0xFF) {
        return 0x178;
    }
    if (cp >= 0x100 && cp <= 0x17F && cp != 0x130 && cp != 0x131 && cp != 0x138 && cp != 0x149 &&
        cp != 0x17F && cp != 0x178) {
        const bool oddFirst = (cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E);
        const bool isLower = oddFirst ? (cp % 2 == 0) : (cp % 2 == 1);
        return isLower ? cp - 1 : cp;
    }
    // 0x3C2 is the final sigma. Subtracting 32 would land on the unassigned 0x3A2, so it stays
    // unchanged.
    if (cp >= 0x3B1 && cp <= 0x3C9 && cp != 0x3C2) {
        return cp - 32;
    }
    if (cp == 0x3AC) {
        return 0x386;
    }
    if (cp >= 0x3AD && cp <= 0x3AF) {
        return cp - 37;
    }
    if (cp == 0x3CC) {
        return 0x38C;
    }
    if (cp == 0x3CD || cp == 0x3CE) {
        return cp - 63;
    }
    if (cp >= 0x430 && cp <= 0x44F) {
        return cp - 32;
    }
    if (cp >= 0x450 && cp <= 0x45F) {
        return cp - 80;
    }
    return cp;
}

template <typename Map>
std::string MapCase(std::string_view text, Map map) {
    std::string out;
    // Both case maps keep the encoded length of a character, so the input size is enough.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        long cp;
        const std::size_t len = DecodeAt(text, i, cp);
        if (cp < 0) {
            // A malformed byte is copied through untouched, so changing case never loses data.
            out += text[i];
        } else {
            AppendUtf8(out, map(cp));
        }
        i += len;
    }
    return out;
}

// Byte offset where leading white space ends.
std::size_t WhiteEnd(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        long cp;
        const std::size_t len = DecodeAt(text, i, cp);
        // A malformed byte counts as visible text and ends the white space.
        if (cp < 0 || !IsWhiteSpace(cp)) {
            break;
        }
        i += len;
    }
    return i;
}

// Byte offset where trailing white space starts.
std::size_t WhiteStart(std::string_view text) {
    // Scans forward, because characters are decoded from their lead byte, and moves the mark past
    // each one that is not white. For "a b  " it ends at 3; for text that is all white it stays 0.
    std::size_t keep = 0;
    for (std::size_t i = 0; i < text.size();) {
        long cp;
        const std::size_t len = DecodeAt(text, i, cp);
        i += len;
        if (cp < 0 || !IsWhiteSpace(cp)) {
            keep = i;
        }
    }
    return keep;
}

// ---- Number parsing ----------------------------------------------------------

bool IsNumberWhite(char c) {
    // Narrower than IsWhiteSpace: only the ASCII blanks count around numbers, so a no-break space
    // makes a number invalid.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The text without the surrounding white that the styles allow.
std::string_view StripAllowedWhite(std::string_view s, NumberStyles st) {
    // Serves the hexadecimal and non-finite parsers. ParseDecimal handles white space itself,
    // since there it can mix with signs and currency symbols.
    std::size_t b = 0;
    std::size_t e = s.size();
    if (HasStyle(st, NumberStyles::AllowLeadingWhite)) {
        while (b < e && IsNumberWhite(s[b])) {
            ++b;
        }
    }
    if (HasStyle(st, NumberStyles::AllowTrailingWhite)) {
        while (e > b && IsNumberWhite(s[e - 1])) {
            --e;
        }
    }
    return s.substr(b, e - b);
}

// value = 0.digits x 10^scale; digits without leading or trailing zeros.
struct ParsedNumber {
    // Kept for zero too, which lets ParseFinite return negative zero for "-0".
    bool negative = false;
    // Empty means the value is zero.
    std::string digits;
    // "12.5" is stored as digits 125 with scale 2, and "0.05" as digit 5 with scale -1.
    long scale = 0;
};

// The generic currency sign U+00A4 takes two bytes in UTF-8, so the parser compares a substring
// and advances by its size.
constexpr std::string_view kCurrency = "\xC2\xA4";

// Works in three passes over one index: prefix, digits with exponent, then suffix. The fields of
// `n` are accumulated, so it must arrive freshly constructed, and its contents mean nothing after
// a false return.
bool ParseDecimal(std::string_view s, NumberStyles st, ParsedNumber& n) {
    std::size_t i = 0;
    const std::size_t end = s.size();
    bool signSeen = false;
    bool parenOpen = false;
    bool currencySeen = false;
    // Reads a zero past the end, which lets the exponent code look ahead without bounds checks.
    auto at = [&](std::size_t k) { return k < end ? s[k] : '\0'; };
    // Leading white space, sign, parenthesis and currency symbol, in any order.
    while (i < end) {
        const char c = s[i];
        // White space is no longer accepted once a sign has been seen, so "- 5" fails while " -5"
        // parses.
        if (IsNumberWhite(c) && HasStyle(st, NumberStyles::AllowLeadingWhite) && !signSeen) {
            ++i;
        } else if ((c == '+' || c == '-') && HasStyle(st, NumberStyles::AllowLeadingSign) &&
                   !signSeen) {
            signSeen = true;
            n.negative = c == '-';
            ++i;
        } else if (c == '(' && HasStyle(st, NumberStyles::AllowParentheses) && !signSeen) {
            // An opening parenthesis takes the place of the sign, so "(5)" is -5 and "(-5)" is
            // rejected.
            signSeen = true;
            parenOpen = true;
            n.negative = true;
            ++i;
        } else if (HasStyle(st, NumberStyles::AllowCurrencySymbol) && !currencySeen &&
                   s.substr(i, kCurrency.size()) == kCurrency) {
            currencySeen = true;
            i += kCurrency.size();
        } else {
            break;
        }
    }
    bool digitsSeen = false;
    bool decimal = false;
    // Commas are skipped wherever they follow a digit and precede the point, without checking
    // group sizes: "1,2,3" reads as 123.
    while (i < end) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            digitsSeen = true;
            // Leading zeros are not stored. Before the point they have no effect; after it each
            // one lowers the scale.
            if (!n.digits.empty() || c != '0') {
                if (n.digits.size() < kMaxParsedDigits) {
                    n.digits += c;
                }
                // The scale grows even when the digit itself was dropped for length, so the
                // magnitude stays right.
                if (!decimal) {
                    n.scale++;
                }
            } else if (decimal) {
                n.scale--;
            }
        } else if (c == '.' && HasStyle(st, NumberStyles::AllowDecimalPoint) && !decimal) {
            decimal = true;
        } else if (c == ',' && HasStyle(st, NumberStyles::AllowThousands) && digitsSeen &&
                   !decimal) {
            // Group separators are only decoration.
        } else {
            break;
        }
        ++i;
    }
    if (!digitsSeen) {
        return false;
    }
    if ((at(i) == 'e' || at(i) == 'E') && HasStyle(st, NumberStyles::AllowExponent)) {
        std::size_t k = i + 1;
        bool expNegative = false;
        if (at(k) == '+' || at(k) == '-') {
            expNegative = at(k) == '-';
            ++k;
        }
        // An exponent mark without digits is not consumed. The index stays on the 'e', and the
        // final check then rejects "5e".
        if (at(k) >= '0' && at(k) <= '9') {
            long exponent = 0;
            while (at(k) >= '0' && at(k) <= '9') {
                // Anything this large over- or underflows every type anyway.
                if (exponent < 100000) {
                    exponent = exponent * 10 + (at(k) - '0');
                }
                ++k;
            }
            // The exponent only shifts the scale: "1.5e3" has digits 15 and goes from scale 1 to
            // 4, which is 1500.
            n.scale += expNegative ? -exponent : exponent;
            i = k;
        }
    }
    // The suffix shares signSeen and currencySeen with the prefix, so "-5-" and a second currency
    // symbol are both rejected.
    while (i < end) {
        const char c = s[i];
        if (IsNumberWhite(c) && HasStyle(st, NumberStyles::AllowTrailingWhite)) {
            ++i;
        } else if ((c == '+' || c == '-') && HasStyle(st, NumberStyles::AllowTrailingSign) &&
                   !signSeen) {
            signSeen = true;
            n.negative = c == '-';
            ++i;
        } else if (c == ')' && parenOpen) {
            parenOpen = false;
            ++i;
        } else if (HasStyle(st, NumberStyles::AllowCurrencySymbol) && !currencySeen &&
                   s.substr(i, kCurrency.size()) == kCurrency) {
            currencySeen = true;
            i += kCurrency.size();
        } else {
            break;
        }
    }
    // Fails on leftover characters, such as a second decimal point, and on a parenthesis that was
    // never closed.
    if (i != end || parenOpen) {
        return false;
    }
    // The scale counts from the front, so it does not change: "1500" becomes 15 with scale 4.
    // IntegerMagnitude relies on this trimming to see that "1.0" is whole.
    while (!n.digits.empty() && n.digits.back() == '0') {
        n.digits.pop_back();
    }
    // Text such as "0.00" or "0e9" has moved the scale by now; zero gets a single form.
    if (n.digits.empty()) {
        n.scale = 0;
    }
    return true;
}

// Takes bare hexadecimal digits, with no sign or prefix. `bits` is the width of the target, 32 or
// 64, and `value` is written only on success.
bool ParseHex(std::string_view text, NumberStyles st, unsigned bits, std::uint64_t& value) {
    const std::string_view s = StripAllowedWhite(text, st);
    std::size_t i = 0;
    const std::size_t end = s.size();
    if (i == end) {
        return false;
    }
    std::uint64_t v = 0;
    for (; i < end; ++i) {
        const char c = s[i];
        int d;
        if (c >= '0' && c <= '9') {
            d = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            d = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            d = c - 'A' + 10;
        } else {
            return false;
        }
        // If the top four bits of the target are in use, one more shift would push them out.
        // Leading zeros leave them clear, so padding with zeros to any length is accepted.
        if ((v >> (bits - 4)) != 0) {
            return false;  // overflow
        }
        v = (v << 4) | static_cast<std::uint64_t>(d);
    }
    value = v;
    return true;
}

// Whole-number magnitude of a parsed decimal; false when it has a fraction or
// exceeds `limit`.
bool IntegerMagnitude(const ParsedNumber& n, std::uint64_t limit, std::uint64_t& magnitude) {
    if (n.digits.empty()) {
        magnitude = 0;
        return true;
    }
    // A scale below the digit count leaves a fraction: "12.5" has three digits and scale 2. The
    // sign is tested first so that a negative scale is not converted to unsigned. Twenty digits
    // are the most a 64-bit value can have.
    if (n.scale <= 0 || static_cast<std::size_t>(n.scale) < n.digits.size() || n.scale > 20) {
        return false;
    }
    std::uint64_t v = 0;
    for (long k = 0; k < n.scale; ++k) {
        // Positions past the stored digits are the trimmed zeros, so 15 with scale 4 is read as 1,
        // 5, 0, 0.
        const unsigned d = k < static_cast<long>(n.digits.size())
                               ? static_cast<unsigned>(n.digits[static_cast<std::size_t>(k)] - '0')
                               : 0u;
        // Tests before multiplying, so nothing can wrap. With limit 2147483647 and v at 214748364,
        // a 7 passes, while an 8 lowers the bound to 214748363 and fails.
        if (v > (limit - d) / 10) {
            return false;
        }
        v = v * 10 + d;
    }
    magnitude = v;
    return true;
}

// Both forms end in a signed 64-bit result, which is written only on success. Hexadecimal text
// gives a bit pattern; decimal text gives a sign and a magnitude checked against the target range.
bool ParseInteger(std::string_view text, NumberStyles styles, unsigned bits, std::int64_t& out) {
    if (HasStyle(styles, NumberStyles::AllowHexSpecifier)) {
        std::uint64_t v;
        if (!ParseHex(text, styles, bits, v)) {
            return false;
        }
        // Going through the 32-bit types extends the sign: "FFFFFFFF" is -1 for 32 bits but
        // 4294967295 for 64.
        out = bits == 32 ? static_cast<std::int32_t>(static_cast<std::uint32_t>(v))
                         : static_cast<std::int64_t>(v);
        return true;
    }
    ParsedNumber n;
    if (!ParseDecimal(text, styles, n)) {
        return false;
    }
    const std::uint64_t maxPositive = bits == 32 ? 0x7FFFFFFFull : 0x7FFFFFFFFFFFFFFFull;
    std::uint64_t magnitude;
    // The negative range reaches one further, so "-2147483648" is accepted for 32 bits and
    // "2147483648" is not.
    if (!IntegerMagnitude(n, n.negative ? maxPositive + 1 : maxPositive, magnitude)) {
        return false;
    }
    if (n.negative) {
        // The 64-bit minimum has no positive counterpart to negate, so the lowest value comes from
        // a constant.
        out = magnitude == maxPositive + 1 ? (bits == 32 ? INT32_MIN : INT64_MIN)
                                           : -static_cast<std::int64_t>(magnitude);
    } else {
        out = static_cast<std::int64_t>(magnitude);
    }
    return true;
}

// The spelling and case must match exactly; only surrounding white space allowed by the styles is
// ignored.
bool ParseNonFinite(std::string_view text, NumberStyles styles, double& out) {
    const std::string_view t = StripAllowedWhite(text, styles);
    if (t == "Infinity" || t == "+Infinity") {
        out = std::numeric_limits<double>::infinity();
    } else if (t == "-Infinity") {
        out = -std::numeric_limits<double>::infinity();
    } else if (t == "NaN") {
        out = std::numeric_limits<double>::quiet_NaN();
    } else {
        return false;
    }
    return true;
}

// Finite double of a decimal text; false on overflow or bad syntax.
bool ParseFinite(std::string_view text, NumberStyles styles, double& out) {
    ParsedNumber n;
    if (HasStyle(styles, NumberStyles::AllowHexSpecifier) || !ParseDecimal(text, styles, n)) {
        return false;
    }
    // Below this scale the value is far under the smallest double, so it becomes zero and keeps
    // its sign.
    if (n.digits.empty() || n.scale < -400) {
        out = n.negative ? -0.0 : 0.0;
        return true;
    }
    if (n.scale > 400) {
        return false;
    }
    // Rebuilds a plain form without sign, commas or currency: "-1,250" becomes "0.125e4", and the
    // sign is put back at the end.
    const std::string normal = "0." + n.digits + "e" + std::to_string(n.scale);
    double v = 0.0;
    const auto res = std::from_chars(normal.data(), normal.data() + normal.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        // from_chars gives the same error for too large and too small. The sign of the scale tells
        // them apart: overflow fails, underflow gives zero.
        if (n.scale > 0) {
            return false;
        }
        v = 0.0;
    } else if (res.ec != std::errc() || !std::isfinite(v)) {
        return false;
    }
    out = n.negative ? -v : v;
    return true;
}

// ---- Composite formatting ----------------------------------------------------

// Runs the composite format; with `out` null it only validates.
bool RunComposite(std::string_view format, const FormatArg* args, std::size_t count,
                  std::string* out) {
    // A placeholder is an index, then an optional comma with a width, then an optional colon with
    // a format. The scan stops with false at the first fault, and text already written to `out`
    // stays there.
    std::size_t i = 0;
    const std::size_t n = format.size();
    auto emit = [&](std::string_view s) {
        if (out) {
            out->append(s);
        }
    };
    while (i < n) {
        const char c = format[i];
        // Outside a placeholder a closing brace is valid only when doubled, which gives one
        // literal brace.
        if (c == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                emit("}");
                i += 2;
                continue;
            }
            return false;
        }
        if (c != '{') {
            const std::size_t next = format.find_first_of("{}", i);
            const std::size_t stop = next == std::string_view::npos ? n : next;
            emit(format.substr(i, stop - i));
            i = stop;
            continue;
        }
        if (i + 1 < n && format[i + 1] == '{') {
            emit("{");
            i += 2;
            continue;
        }
        ++i;
        // The index must follow the brace directly, so "{ 0}" is rejected, although spaces are
        // accepted after the index and around the width.
        if (i >= n || format[i] < '0' || format[i] > '9') {
            return false;
        }
        std::size_t index = 0;
        while (i < n && format[i] >= '0' && format[i] <= '9') {
            index = index * 10 + static_cast<std::size_t>(format[i] - '0');
            if (index >= kMaxIndexOrWidth) {
                return false;
            }
            ++i;
        }
        while (i < n && format[i] == ' ') {
            ++i;
        }
        bool leftAlign = false;
        std::size_t width = 0;
        if (i < n && format[i] == ',') {
            ++i;
            while (i < n && format[i] == ' ') {
                ++i;
            }
            // A minus sign pads on the right: 42 in "{0,-5}" is followed by three spaces.
            if (i < n && format[i] == '-') {
                leftAlign = true;
                ++i;
            }
            if (i >= n || format[i] < '0' || format[i] > '9') {
                return false;
            }
            while (i < n && format[i] >= '0' && format[i] <= '9') {
                width = width * 10 + static_cast<std::size_t>(format[i] - '0');
                if (width >= kMaxIndexOrWidth) {
                    return false;
                }
                ++i;
            }
            while (i < n && format[i] == ' ') {
                ++i;
            }
        }
        std::string itemFormat;
        if (i < n && format[i] == ':') {
            ++i;
            // Doubled braces inside the item format stand for one brace, and a single closing
            // brace ends it. "{0:a}}b}" therefore passes "a}b" on.
            while (true) {
                if (i >= n) {
                    return false;
                }
                const char f = format[i];
                if (f == '{') {
                    if (i + 1 < n && format[i + 1] == '{') {
                        ++i;
                    } else {
                        return false;
                    }
                } else if (f == '}') {
                    if (i + 1 < n && format[i + 1] == '}') {
                        ++i;
                    } else {
                        break;
                    }
                }
                itemFormat += f;
                ++i;
            }
        }
        if (i >= n || format[i] != '}') {
            return false;
        }
        ++i;
        // Tested when only validating too, so a format that names an absent argument is refused in
        // both modes.
        if (index >= count) {
            return false;
        }
        if (out) {
            const std::string text = args[index].ToString(itemFormat);
            const std::size_t units = Format::Utf16Length(text);
            // The width is a minimum: longer text is never cut, and the test keeps the unsigned
            // subtraction from wrapping.
            const std::size_t pad = width > units ? width - units : 0;
            if (!leftAlign) {
                out->append(pad, ' ');
            }
            out->append(text);
            if (leftAlign) {
                out->append(pad, ' ');
            }
        }
    }
    return true;
}

std::string ComposeArray(std::string_view format, const FormatArg* args, std::size_t count) {
    std::string out;
    if (!RunComposite(format, args, count, &out)) {
        // Whatever was written before the fault stays in front of the marker: "a{" gives "a<format
        // error>".
        out.append(kFormatError);
    }
    return out;
}

}  // namespace

// ---- FormatArg -----------------------------------------------------------------

std::string FormatArg::ToString(std::string_view format) const {
    switch (kind_) {
        case Kind::Int32:
        case Kind::Int64: {
            const bool negative = i_ < 0;
            // Negates in unsigned arithmetic, because the lowest 64-bit value cannot be negated as
            // a signed one. Here it correctly gives 2 to the power 63.
            const std::uint64_t magnitude =
                negative ? ~static_cast<std::uint64_t>(i_) + 1 : static_cast<std::uint64_t>(i_);
            return detail::FormatInteger(magnitude, negative, kind_ == Kind::Int64, format);
        }
        case Kind::UInt64:
            return detail::FormatInteger(u_, false, true, format);
        case Kind::Single:
            // A Single is kept in d_ as well and is narrowed back to float for formatting.
            return detail::FormatSingle(static_cast<float>(d_), format);
        case Kind::Double:
            return detail::FormatDouble(d_, format);
        case Kind::Bool:
            // The format text has no effect on booleans, nor on text arguments below.
            return i_ ? "True" : "False";
        case Kind::Text:
            return text_;
    }
    return text_;
}

// ---- Format --------------------------------------------------------------------

std::string Format::Compose(std::string_view format, std::initializer_list<FormatArg> args) {
    return ComposeArray(format, args.begin(), args.size());
}

std::string Format::Compose(std::string_view format, const std::vector<FormatArg>& args) {
    return ComposeArray(format, args.data(), args.size());
}

bool Format::IsValidComposite(std::string_view format, std::size_t argCount) {
    // Validation never reads the arguments.
    const FormatArg placeholder(0);
    // Only the count matters, as the limit for indexes: "{1}" is valid from an argCount of 2.
    std::vector<FormatArg> args(argCount, placeholder);
    return RunComposite(format, args.data(), args.size(), nullptr);
}

// The integer overloads go through FormatArg, so a number prints as it would inside a composite
// format.
std::string Format::ToString(int value, std::string_view format) {
    return FormatArg(value).ToString(format);
}
std::string Format::ToString(long value, std::string_view format) {
    return FormatArg(value).ToString(format);
}
std::string Format::ToString(long long value, std::string_view format) {
    return FormatArg(value).ToString(format);
}
std::string Format::ToString(unsigned value, std::string_view format) {
    return FormatArg(value).ToString(format);
}
std::string Format::ToString(unsigned long value, std::string_view format) {
    return FormatArg(value).ToString(format);
}
std::string Format::ToString(unsigned long long value, std::string_view format) {
    return FormatArg(value).ToString(format);
}
std::string Format::ToString(float value, std::string_view format) {
    return detail::FormatSingle(value, format);
}
std::string Format::ToString(double value, std::string_view format) {
    return detail::FormatDouble(value, format);
}
std::string Format::ToString(bool value) {
    return value ? "True" : "False";
}

double Format::Round(double value) {
    // Independent of the floating-point rounding mode.
    const double lower = std::floor(value);
    const double diff = value - lower;
    if (diff > 0.5) {
        return lower + 1.0;
    }
    if (diff < 0.5) {
        return lower;
    }
    // An exact half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    // Infinities and NaN also arrive here, since both comparisons are false for them, and come out
    // unchanged.
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

double Format::Round(double value, int digits) {
    if (digits <= 0) {
        return Round(value);
    }
    if (digits > 15) {
        digits = 15;
    }
    // Written as a negation so that NaN is caught too. Doubles this large have no fractional part,
    // so there is nothing to round.
    if (!(std::fabs(value) < 1e16)) {
        return value;
    }
    const double power = std::pow(10.0, digits);
    // Scales, rounds half to even and scales back: 1.25 to one digit goes through 12.5 and 12 to
    // 1.2.
    return Round(value * power) / power;
}

double Format::RoundAwayFromZero(double value, int digits) {
    if (digits < 0) {
        digits = 0;
    }
    if (digits > 15) {
        digits = 15;
    }
    if (!(std::fabs(value) < 1e16)) {
        return value;
    }
    const double power = std::pow(10.0, digits);
    double scaled = value * power;
    // modf leaves the whole part in `scaled` and returns a fraction with the same sign. For -2.5
    // that is -2 and -0.5, so the step below moves away from zero to -3.
    const double fraction = std::modf(scaled, &scaled);
    if (std::fabs(fraction) >= 0.5) {
        scaled += fraction < 0 ? -1.0 : 1.0;
    }
    return scaled / power;
}

bool Format::TryParseInt(std::string_view text, int& out, NumberStyles styles) {
    std::int64_t v;
    if (!ParseInteger(text, styles, 32, v)) {
        return false;
    }
    // The 32-bit limit was enforced by the parser, so the narrowing loses nothing.
    out = static_cast<int>(v);
    return true;
}

bool Format::TryParseLong(std::string_view text, std::int64_t& out, NumberStyles styles) {
    // ParseInteger assigns its result only on success, so `out` can be passed straight through.
    return ParseInteger(text, styles, 64, out);
}

bool Format::TryParseDouble(std::string_view text, double& out, NumberStyles styles) {
    double v;
    // The words for infinity and NaN are tried only after the decimal parse fails. An overflow
    // such as "1e999" matches neither and returns false.
    if (ParseFinite(text, styles, v) || ParseNonFinite(text, styles, v)) {
        out = v;
        return true;
    }
    return false;
}

bool Format::TryParseFloat(std::string_view text, float& out, NumberStyles styles) {
    double v;
    if (ParseFinite(text, styles, v)) {
        // Through double, as the runtime does; too large for a float fails.
        const float f = static_cast<float>(v);
        if (std::isinf(f)) {
            return false;
        }
        out = f;
        return true;
    }
    if (ParseNonFinite(text, styles, v)) {
        // An infinity that is spelled out is accepted, unlike one that comes from narrowing a
        // large number above.
        out = static_cast<float>(v);
        return true;
    }
    return false;
}

bool Format::TryParseBool(std::string_view text, bool& out) {
    // Trims the full Unicode white space, wider than what the number parsers accept.
    const std::string t = Trim(text);
    if (EqualsIgnoreCase(t, "True")) {
        out = true;
        return true;
    }
    if (EqualsIgnoreCase(t, "False")) {
        out = false;
        return true;
    }
    return false;
}

// Any failure yields the fallback, a number outside the int range included.
int Format::ParseIntOr(std::string_view text, int fallback) {
    int v = fallback;
    return TryParseInt(text, v) ? v : fallback;
}

float Format::ParseFloatOr(std::string_view text, float fallback) {
    float v = fallback;
    return TryParseFloat(text, v) ? v : fallback;
}

std::size_t Format::Utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        long cp;
        i += DecodeAt(text, i, cp);
        // A malformed byte counts as one unit, the same as the U+FFFD that SanitizeUtf8 puts in
        // its place.
        units += cp < 0 ? 1 : UnitsOf(cp);
    }
    return units;
}

std::string Format::Utf16Substring(std::string_view text, std::size_t start, std::size_t length) {
    // The sum saturates, so a huge length simply means up to the end.
    const std::size_t endUnit = length > std::numeric_limits<std::size_t>::max() - start
                                    ? std::numeric_limits<std::size_t>::max()
                                    : start + length;
    std::size_t units = 0;
    std::size_t begin = std::string_view::npos;
    std::size_t end = text.size();
    for (std::size_t i = 0; i < text.size();) {
        long cp;
        const std::size_t len = DecodeAt(text, i, cp);
        const std::size_t next = units + (cp < 0 ? 1 : UnitsOf(cp));
        // A character straddling either cut is left out, so the result never
        // holds more than `length` units.
        if (begin == std::string_view::npos && units >= start) {
            begin = i;
        }
        if (next > endUnit) {
            end = i;
            break;
        }
        units = next;
        i += len;
    }
    // Covers a start at or past the end, a zero length, and a first character too wide for the
    // length.
    if (begin == std::string_view::npos || begin >= end) {
        return {};
    }
    return std::string(text.substr(begin, end - begin));
}

std::string Format::Utf16Truncate(std::string_view text, std::size_t maxUnits) {
    // A character that would straddle the limit is dropped whole, so the result can be one unit
    // shorter than maxUnits.
    return Utf16Substring(text, 0, maxUnits);
}

bool Format::IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        long cp;
        i += DecodeAt(text, i, cp);
        if (cp < 0) {
            return false;
        }
    }
    return true;
}

std::string Format::SanitizeUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        long cp;
        const std::size_t len = DecodeAt(text, i, cp);
        if (cp < 0) {
            // Each bad byte gets its own replacement character, so a sequence cut to E2 82 yields
            // two. The output can therefore outgrow the reserved size.
            AppendUtf8(out, 0xFFFD);
        } else {
            out.append(text.substr(i, len));
        }
        i += len;
    }
    return out;
}

std::string Format::ToLowerInvariant(std::string_view text) {
    return MapCase(text, LowerOf);
}

std::string Format::ToUpperInvariant(std::string_view text) {
    return MapCase(text, UpperOf);
}

bool Format::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Only the pairs known to LowerOf compare equal. A final sigma and an ordinary sigma stay
    // different, and malformed bytes must match exactly.
    return ToLowerInvariant(a) == ToLowerInvariant(b);
}

std::string Format::Trim(std::string_view text) {
    const std::size_t b = WhiteEnd(text);
    const std::size_t e = WhiteStart(text);
    // For text that is all white the start is the full size and the end is 0, so the order has to
    // be tested before subtracting.
    return b >= e ? std::string() : std::string(text.substr(b, e - b));
}

std::string Format::TrimStart(std::string_view text) {
    return std::string(text.substr(WhiteEnd(text)));
}

std::string Format::TrimEnd(std::string_view text) {
    return std::string(text.substr(0, WhiteStart(text)));
}

std::string Format::Trim(std::string_view text, std::string_view chars) {
    // Matches single bytes, unlike the white space overload, so a non-ASCII character in `chars`
    // would be taken as its separate bytes.
    const std::size_t b = text.find_first_not_of(chars);
    if (b == std::string_view::npos) {
        return {};
    }
    const std::size_t e = text.find_last_not_of(chars);
    return std::string(text.substr(b, e - b + 1));
}

bool Format::IsNullOrWhiteSpace(std::string_view text) {
    // Empty text counts as white too, since both sides are 0.
    return WhiteEnd(text) == text.size();
}

std::string Format::Join(std::string_view separator, const std::vector<std::string>& parts) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            out.append(separator);
        }
        out.append(parts[i]);
    }
    return out;
}

std::vector<std::string> Format::Split(std::string_view text, std::string_view separator,
                                       bool removeEmpty) {
    std::vector<std::string> parts;
    // An empty separator would be found at the start position again and again without advancing,
    // so the text is returned as one part.
    if (separator.empty()) {
        if (!(removeEmpty && text.empty())) {
            parts.emplace_back(text);
        }
        return parts;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t pos = text.find(separator, start);
        // When no separator is left this is the rest of the text, possibly empty: "a," gives "a"
        // and "", and empty text gives one empty part unless removeEmpty is set.
        const std::string_view part = text.substr(
            start, pos == std::string_view::npos ? std::string_view::npos : pos - start);
        if (!(removeEmpty && part.empty())) {
            parts.emplace_back(part);
        }
        if (pos == std::string_view::npos) {
            break;
        }
        start = pos + separator.size();
    }
    return parts;
}

std::vector<std::string> Format::SplitAny(std::string_view text, std::string_view separators,
                                          bool removeEmpty) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        // Any one byte of the set ends a part, so "a, b" split on ", " gives "a", an empty part
        // and "b". An empty set returns the text whole.
        const std::size_t pos =
            separators.empty() ? std::string_view::npos : text.find_first_of(separators, start);
        const std::string_view part = text.substr(
            start, pos == std::string_view::npos ? std::string_view::npos : pos - start);
        if (!(removeEmpty && part.empty())) {
            parts.emplace_back(part);
        }
        if (pos == std::string_view::npos) {
            break;
        }
        start = pos + 1;
    }
    return parts;
}

std::string Format::Replace(std::string_view text, std::string_view from, std::string_view to) {
    // An empty pattern would match without advancing and never end the loop.
    if (from.empty()) {
        return std::string(text);
    }
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t pos = text.find(from, start);
        if (pos == std::string_view::npos) {
            out.append(text.substr(start));
            break;
        }
        out.append(text.substr(start, pos - start));
        out.append(to);
        // Continues after the match in the source, so inserted text is not searched again:
        // replacing "aa" with "b" in "aaa" gives "ba".
        start = pos + from.size();
    }
    return out;
}

std::string Format::PadLeft(std::string_view text, std::size_t totalWidth, char pad) {
    const std::size_t units = Utf16Length(text);
    std::string out;
    // Counts UTF-16 units rather than bytes, so accented text lines up with plain text. Text
    // already at or over the width is returned unchanged.
    if (units < totalWidth) {
        out.append(totalWidth - units, pad);
    }
    out.append(text);
    return out;
}

std::string Format::PadRight(std::string_view text, std::size_t totalWidth, char pad) {
    // Copies the text first because the padding goes after it; the width rule is that of PadLeft.
    std::string out(text);
    const std::size_t units = Utf16Length(text);
    if (units < totalWidth) {
        out.append(totalWidth - units, pad);
    }
    return out;
}

}  // namespace sk
