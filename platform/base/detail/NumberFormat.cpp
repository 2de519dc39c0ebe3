/*
 * Turns integers, floats and doubles into text under a standard format or a custom pattern of
 * placeholders. A value is first reduced to a sign, a string of decimal digits and a scale, and
 * rounding and layout then work on that string without further floating-point arithmetic. The
 * three public functions parse the format, round the digits to what the style needs and then lay
 * them out. That order matters, because the layout routines copy digits and do not round. No state
 * is kept between calls.
 */
#include "platform/base/detail/NumberFormat.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

namespace sk::detail {

namespace {

// value = 0.d1d2d3... x 10^scale; digits carry no leading or trailing zeros
// and are empty for zero.
struct Digits {
    bool negative = false;
    std::string d;
    // Place of the decimal point counted from the first digit: 123.45 is "12345" with scale 3, and
    // 0.00123 is "123" with scale -2.
    int scale = 0;
};

// The scale counts from the front of the string, so zeros dropped at the back leave the value
// unchanged: 1200 becomes "12" with scale 4. An emptied string gets scale 0, the single form used
// for zero.
void StripTrailingZeros(Digits& n) {
    while (!n.d.empty() && n.d.back() == '0') {
        n.d.pop_back();
    }
    if (n.d.empty()) {
        n.scale = 0;
    }
}

// Correctly rounded to `precision` significant digits.
Digits FromDouble(double value, int precision) {
    Digits n;
    n.negative = std::signbit(value);
    value = std::fabs(value);
    // Negative zero keeps its sign flag here; RoundDigits or Custom clears it later.
    if (value == 0.0) {
        return n;
    }
    char buf[64];
    // Scientific form prints one digit before the point, hence precision - 1. Callers ask for at
    // most 17 digits, so the text fits the buffer.
    const auto res =
        std::to_chars(buf, buf + sizeof(buf), value, std::chars_format::scientific, precision - 1);
    const char* end = res.ptr;
    const char* p = buf;
    for (; p < end && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') {
            n.d.push_back(*p);
        }
    }
    int exponent = 0;
    if (p < end) {
        ++p;
        // std::from_chars accepts a minus sign but not a plus, so the plus is stepped over by
        // hand.
        if (*p == '+') {
            ++p;
        }
        std::from_chars(p, end, exponent);
    }
    // The text has one digit before the point and Digits has none, so the scale is one higher:
    // 1.5e+00 becomes "15" with scale 1.
    n.scale = exponent + 1;
    StripTrailingZeros(n);
    return n;
}

Digits FromInteger(std::uint64_t magnitude, bool negative) {
    Digits n;
    n.negative = negative;
    if (magnitude == 0) {
        return n;
    }
    n.d = std::to_string(magnitude);
    // Must be taken before the zeros are stripped, since the scale of an integer is its full digit
    // count.
    n.scale = static_cast<int>(n.d.size());
    StripTrailingZeros(n);
    return n;
}

// Keeps `pos` leading digits, rounding half away from zero on the digit
// string (the runtime's formatting rule); zero loses its sign.
void RoundDigits(Digits& n, int pos) {
    // A negative pos never matches i, so the whole value drops to zero. A pos of 0 can still round
    // up into a new digit: 0.006 at two decimals is "6" with scale -2, pos is 0, and the result is
    // "1" with scale -1, which is 0.01.
    int i = 0;
    const int len = static_cast<int>(n.d.size());
    while (i < pos && i < len) {
        ++i;
    }
    if (i == pos && i < len && n.d[i] >= '5') {
        // A carry runs back over nines, which are cut off because they would turn into trailing
        // zeros. If nothing but nines was kept, the value becomes a single 1 one place higher:
        // 999.999 at two decimals gives "1" with scale 4, that is 1000.
        while (i > 0 && n.d[i - 1] == '9') {
            --i;
        }
        if (i > 0) {
            n.d[i - 1]++;
        } else {
            n.scale++;
            n.d[0] = '1';
            i = 1;
        }
    } else {
        // Without a carry, zeros left at the cut are removed to keep the rule that digits have no
        // trailing zeros.
        while (i > 0 && n.d[i - 1] == '0') {
            --i;
        }
    }
    if (i == 0) {
        n.scale = 0;
        n.negative = false;
    }
    n.d.resize(static_cast<std::size_t>(i));
}

// Positions outside the string read as '0', which lets the layout code run past either end for
// padding zeros and for the zeros after the point in small numbers.
char DigitAt(const Digits& n, int index) {
    if (index < 0 || index >= static_cast<int>(n.d.size())) {
        return '0';
    }
    return n.d[static_cast<std::size_t>(index)];
}

std::string Padded(unsigned value, int minDigits) {
    std::string s = std::to_string(value);
    if (static_cast<int>(s.size()) < minDigits) {
        s.insert(0, static_cast<std::size_t>(minDigits) - s.size(), '0');
    }
    return s;
}

std::string ExponentText(int exponent, char expChar, int minDigits, bool alwaysSign) {
    std::string s(1, expChar);
    if (exponent < 0) {
        s += '-';
    } else if (alwaysSign) {
        s += '+';
    }
    s += Padded(static_cast<unsigned>(exponent < 0 ? -exponent : exponent), minDigits);
    return s;
}

// Integer digits, then `precision` decimals, optionally grouped by three.
std::string Fixed(const Digits& n, int precision, bool group) {
    std::string intPart;
    if (n.scale > 0) {
        // The scale can exceed the number of stored digits; the missing ones come out as zeros, so
        // "1" with scale 4 prints 1000.
        for (int i = 0; i < n.scale; ++i) {
            intPart += DigitAt(n, i);
        }
    } else {
        intPart = "0";
    }
    if (group && intPart.size() > 3) {
        std::string grouped;
        const std::size_t len = intPart.size();
        for (std::size_t i = 0; i < len; ++i) {
            grouped += intPart[i];
            // The comma depends on how many digits are still to come, not on how many were
            // written: in 1234567 it follows the 1 (six left) and the 4 (three left).
            const std::size_t remaining = len - i - 1;
            if (remaining > 0 && remaining % 3 == 0) {
                grouped += ',';
            }
        }
        intPart = std::move(grouped);
    }
    if (precision > 0) {
        intPart += '.';
        for (int k = 0; k < precision; ++k) {
            // The index is negative while the value has zeros right after the point: 0.05 is "5"
            // with scale -1, so two decimals read index -1 as '0' and index 0 as '5'.
            intPart += DigitAt(n, n.scale + k);
        }
    }
    return intPart;
}

std::string Scientific(const Digits& n, int precision, char expChar) {
    std::string s(1, DigitAt(n, 0));
    if (precision > 0) {
        s += '.';
        for (int k = 1; k <= precision; ++k) {
            s += DigitAt(n, k);
        }
    }
    // One digit stands before the point, so the exponent is one less than the scale: 12345.6789
    // has scale 5 and prints E+004. Zero has no first digit and takes exponent 0.
    const int exponent = n.d.empty() ? 0 : n.scale - 1;
    return s + ExponentText(exponent, expChar, 3, true);
}

std::string General(const Digits& n, int precision, char expChar) {
    // Exponent form is used when the integer part needs more digits than the precision, or when
    // the value is below 0.0001. That value has scale -3 and stays plain, while 0.00001 has scale
    // -4 and prints as 1E-05.
    const bool scientific = !n.d.empty() && (n.scale > precision || n.scale < -3);
    const int digPos = scientific ? 1 : n.scale;
    const int len = static_cast<int>(n.d.size());
    std::string s;
    if (digPos > 0) {
        for (int i = 0; i < digPos; ++i) {
            s += DigitAt(n, i);
        }
    } else {
        s = "0";
    }
    if (len > digPos) {
        s += '.';
        // A negative scale means zeros between the point and the first digit: 0.001 has scale -2
        // and gets two of them.
        for (int i = digPos; i < 0; ++i) {
            s += '0';
        }
        s.append(n.d, static_cast<std::size_t>(digPos > 0 ? digPos : 0), std::string::npos);
    }
    if (scientific) {
        s += ExponentText(n.scale - 1, expChar, 2, true);
    }
    return s;
}

// A standard format is one letter and at most two digits of precision.
bool ParseStandard(std::string_view format, char& letter, int& precision) {
    if (format.empty()) {
        letter = 'G';
        precision = -1;
        return true;
    }
    const char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) || format.size() > 3) {
        return false;
    }
    // -1 means that no precision was written, which callers must keep apart from an explicit 0: F
    // prints two decimals, F0 none.
    precision = -1;
    if (format.size() > 1) {
        precision = 0;
        for (std::size_t i = 1; i < format.size(); ++i) {
            // A non-digit after the letter makes the whole text a custom pattern, which is why
            // "abc" prints as literal text.
            if (format[i] < '0' || format[i] > '9') {
                return false;
            }
            precision = precision * 10 + (format[i] - '0');
        }
    }
    letter = c;
    return true;
}

char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Formats a number under F, N, E, G or P; false for any other letter.
bool Standard(Digits n, char letter, int precision, int generalPrecision, std::string& out) {
    std::string body;
    switch (Upper(letter)) {
        case 'F':
        case 'N': {
            if (precision < 0) {
                precision = 2;
            }
            // The cut is counted from the first digit, so the integer digits are added to the
            // decimals. 1234.5678 has scale 4, and one decimal keeps five digits: "12346", printed
            // as 1234.6.
            RoundDigits(n, n.scale + precision);
            body = Fixed(n, precision, Upper(letter) == 'N');
            break;
        }
        case 'E': {
            if (precision < 0) {
                precision = 6;
            }
            // One more than the precision, because the digit before the point counts as well.
            RoundDigits(n, precision + 1);
            body = Scientific(n, precision, letter == 'e' ? 'e' : 'E');
            break;
        }
        case 'G': {
            // Both G and G0 use the default precision handed in by the caller.
            const int p = precision > 0 ? precision : generalPrecision;
            RoundDigits(n, p);
            body = General(n, p, letter == 'g' ? 'e' : 'E');
            break;
        }
        case 'P': {
            if (precision < 0) {
                precision = 2;
            }
            // Multiplies by 100 by moving the point, so no floating-point error creeps in. Zero is
            // left out to keep its scale at 0.
            if (!n.d.empty()) {
                n.scale += 2;
            }
            RoundDigits(n, n.scale + precision);
            body = Fixed(n, precision, true) + " %";
            break;
        }
        default:
            return false;
    }
    // The sign is read after rounding, since RoundDigits clears it when nothing is left; -0.001
    // under F2 therefore prints 0.00.
    out = n.negative ? "-" + body : body;
    return true;
}

// Longer than one char, so ReadLayout has to compare a substring instead of using a switch case.
constexpr std::string_view kPerMille = "\xE2\x80\xB0";

// Start and length of each ';'-separated section, honouring quotes and escapes.
std::vector<std::string_view> Sections(std::string_view format) {
    // The sections are views into the caller's format and are valid only as long as that text is.
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '\\') {
            ++i;
        } else if (c == '"' || c == '\'') {
            // A semicolon inside quotes does not split. An unclosed quote runs to the end of the
            // format.
            const std::size_t close = format.find(c, i + 1);
            i = close == std::string_view::npos ? format.size() : close;
        } else if (c == ';') {
            sections.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    // The last section is added even when it is empty, so the list has at least one entry and
    // index 0 can be read without a check.
    sections.push_back(format.substr(start < format.size() ? start : format.size()));
    return sections;
}

// A section that is absent or empty falls back to the first one, so "0;;zero" prints negative
// numbers with the first section.
int PickSection(const std::vector<std::string_view>& sections, int wanted) {
    if (wanted > 0 && wanted < static_cast<int>(sections.size()) &&
        !sections[static_cast<std::size_t>(wanted)].empty()) {
        return wanted;
    }
    return 0;
}

// What one section asks for. Positions count the digit placeholders from the left, so "#,##0.00"
// gives digitCount 6, decimalPos 4, firstDigit 3 and lastDigit 6.
struct CustomLayout {
    int digitCount = 0;
    int decimalPos = -1;
    // Stays at INT_MAX when the section has no '0', which later means that no leading zeros are
    // forced.
    int firstDigit = INT_MAX;
    int lastDigit = 0;
    // Power of ten applied to the value before rounding: percent adds 2, per mille adds 3, and a
    // scaling comma takes away 3.
    int scaleAdjust = 0;
    bool thousandSeps = false;
    bool scientific = false;
};

CustomLayout ReadLayout(std::string_view s) {
    CustomLayout l;
    int thousandPos = -1;
    int thousandCount = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        switch (c) {
            case '#':
                l.digitCount++;
                break;
            case '0':
                if (l.firstDigit == INT_MAX) {
                    l.firstDigit = l.digitCount;
                }
                l.digitCount++;
                l.lastDigit = l.digitCount;
                break;
            case '.':
                if (l.decimalPos < 0) {
                    l.decimalPos = l.digitCount;
                }
                break;
            case ',':
                // Commas before the first placeholder or after the point are ignored. Adjacent
                // commas are counted together, because their meaning depends on whether another
                // digit placeholder follows them.
                if (l.digitCount > 0 && l.decimalPos < 0) {
                    if (thousandPos >= 0) {
                        if (thousandPos == l.digitCount) {
                            thousandCount++;
                            break;
                        }
                        l.thousandSeps = true;
                    }
                    thousandPos = l.digitCount;
                    thousandCount = 1;
                }
                break;
            case '%':
                l.scaleAdjust += 2;
                break;
            case '"':
            case '\'': {
                const std::size_t close = s.find(c, i + 1);
                i = close == std::string_view::npos ? s.size() : close;
                break;
            }
            case '\\':
                ++i;
                break;
            case 'E':
            case 'e': {
                const char n1 = i + 1 < s.size() ? s[i + 1] : '\0';
                const char n2 = i + 2 < s.size() ? s[i + 2] : '\0';
                // An E starts an exponent only when zeros follow, with or without a sign;
                // otherwise it is literal text. Custom repeats this test when it writes the
                // output, so the two must stay in step.
                if (n1 == '0' || ((n1 == '+' || n1 == '-') && n2 == '0')) {
                    ++i;
                    while (i + 1 < s.size() && s[i + 1] == '0') {
                        ++i;
                    }
                    l.scientific = true;
                }
                break;
            }
            default:
                if (s.substr(i, kPerMille.size()) == kPerMille) {
                    l.scaleAdjust += 3;
                    i += kPerMille.size() - 1;
                }
                break;
        }
    }
    if (l.decimalPos < 0) {
        l.decimalPos = l.digitCount;
    }
    if (thousandPos >= 0) {
        // Commas that end up right before the point divide by a thousand each: "0,," lowers the
        // scale by 6, and 1234567890 prints as 1235. Commas further left switch on grouping
        // instead.
        if (thousandPos == l.decimalPos) {
            l.scaleAdjust -= thousandCount * 3;
        } else {
            l.thousandSeps = true;
        }
    }
    return l;
}

std::string Custom(Digits n, std::string_view format) {
    const std::vector<std::string_view> sections = Sections(format);
    // The third section is for zero, the second for negative values and the first for everything
    // else.
    int section = PickSection(sections, n.d.empty() ? 2 : (n.negative ? 1 : 0));
    CustomLayout l;
    // Rounding can leave nothing of a small value, which then starts again with the zero section:
    // 0.04 under "0.0;-0.0;zero" prints zero. The second pass finds no digits and leaves, so the
    // loop runs at most twice.
    while (true) {
        l = ReadLayout(sections[static_cast<std::size_t>(section)]);
        if (!n.d.empty()) {
            n.scale += l.scaleAdjust;
            // An exponent pattern keeps as many digits as it has placeholders. Otherwise the
            // integer digits are kept plus the decimal placeholders: 1234.567 under "0.00" keeps 4
            // + 3 - 1 = 6 digits.
            const int pos = l.scientific ? l.digitCount : n.scale + l.digitCount - l.decimalPos;
            RoundDigits(n, pos);
            if (n.d.empty()) {
                const int zeroSection = PickSection(sections, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            n.negative = false;
            n.scale = 0;
        }
        break;
    }
    const std::string_view s = sections[static_cast<std::size_t>(section)];
    // From here positions are measured from the point: 1 is the units digit, 0 the first decimal,
    // and negative numbers lie further right. For "0.00" firstDigit is 1 and lastDigit is -2.
    const int firstDigit = l.firstDigit < l.decimalPos ? l.decimalPos - l.firstDigit : 0;
    const int lastDigit = l.lastDigit > l.decimalPos ? l.decimalPos - l.lastDigit : 0;
    int digPos;
    int adjust;
    if (l.scientific) {
        digPos = l.decimalPos;
        adjust = 0;
    } else {
        digPos = n.scale > l.decimalPos ? n.scale : l.decimalPos;
        // Positive when the value has more integer digits than the pattern has places, negative
        // when it has fewer: 123 under "00" gives 1, and 5 under "00" gives -1.
        adjust = n.scale - l.decimalPos;
    }
    std::size_t dig = 0;
    auto nextDigit = [&]() -> char { return dig < n.d.size() ? n.d[dig] : '\0'; };
    std::string out;
    // Only the first section gets an automatic minus. A separate negative section supplies its own
    // mark, so -5 under "0;(0)" prints (5).
    if (n.negative && section == 0) {
        out += '-';
    }
    auto separatorAfter = [&](int position) {
        // Position counts integer digits up to the point, so commas follow the digits at positions
        // 4, 7, 10 and so on.
        if (l.thousandSeps && position > 1 && (position - 1) % 3 == 0) {
            out += ',';
        }
    };
    bool decimalWritten = false;
    bool scientific = l.scientific;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (adjust > 0 && (c == '#' || c == '0' || c == '.')) {
            // Digits beyond the placeholders all go before the first one.
            while (adjust > 0) {
                const char d = nextDigit();
                out += d != '\0' ? d : '0';
                if (d != '\0') {
                    ++dig;
                }
                separatorAfter(digPos);
                digPos--;
                adjust--;
            }
        }
        switch (c) {
            case '#':
            case '0': {
                char d;
                // The value does not reach this place yet. It prints a zero only at or after the
                // first '0' placeholder, so 5 gives 05 under "00" but just 5 under "#0".
                if (adjust < 0) {
                    adjust++;
                    d = digPos <= firstDigit ? '0' : '\0';
                } else {
                    d = nextDigit();
                    if (d != '\0') {
                        ++dig;
                    } else if (digPos > lastDigit) {
                        d = '0';
                    }
                }
                if (d != '\0') {
                    out += d;
                    separatorAfter(digPos);
                }
                digPos--;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) {
                    break;
                }
                // The point appears only if a forced decimal or a remaining digit will follow it,
                // so 1 under "0.#" prints without a dangling point.
                if (lastDigit < 0 || (l.decimalPos < l.digitCount && nextDigit() != '\0')) {
                    out += '.';
                    decimalWritten = true;
                }
                break;
            case ',':
                break;
            case '"':
            case '\'': {
                const std::size_t close = s.find(c, i + 1);
                const std::size_t stop = close == std::string_view::npos ? s.size() : close;
                out.append(s.substr(i + 1, stop - i - 1));
                i = stop;
                break;
            }
            case '\\':
                if (i + 1 < s.size()) {
                    out += s[++i];
                }
                break;
            case 'E':
            case 'e': {
                if (!scientific) {
                    out += c;
                    break;
                }
                const char n1 = i + 1 < s.size() ? s[i + 1] : '\0';
                const char n2 = i + 2 < s.size() ? s[i + 2] : '\0';
                bool positiveSign = false;
                if (n1 == '+' && n2 == '0') {
                    positiveSign = true;
                    ++i;
                } else if (n1 == '-' && n2 == '0') {
                    ++i;
                } else if (n1 != '0') {
                    out += c;
                    break;
                }
                int zeros = 0;
                while (i + 1 < s.size() && s[i + 1] == '0') {
                    ++zeros;
                    ++i;
                }
                if (zeros > 10) {
                    zeros = 10;
                }
                // The digits before the point take up decimalPos places, and the exponent covers
                // the rest: 12345 under "0.00E+00" has scale 5 and gives 5 - 1 = 4.
                const int exponent = n.d.empty() ? 0 : n.scale - l.decimalPos;
                out += ExponentText(exponent, c, zeros, positiveSign);
                // Just the first exponent is expanded; a later E in the section is copied as text.
                scientific = false;
                break;
            }
            default:
                out += c;
                break;
        }
    }
    return out;
}

std::string NonFinite(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    return value > 0 ? "Infinity" : "-Infinity";
}

// Parses the text back in the value's own type, so a float is judged at float precision rather
// than after widening to double.
template <typename T>
bool ReadsBack(const std::string& text, T value) {
    T parsed{};
    const auto res = std::from_chars(text.data(), text.data() + text.size(), parsed);
    return res.ec == std::errc() && parsed == value;
}

// Floats print through a fixed number of significant digits first (7 for
// single, 15 for double, more only when a format asks for it), then the
// format rounds that digit string.
template <typename T>
std::string FormatFloating(T value, std::string_view format, int basePrecision, int widePrecision) {
    // NaN and the infinities ignore the format altogether.
    if (!std::isfinite(value)) {
        return NonFinite(static_cast<double>(value));
    }
    const double v = static_cast<double>(value);
    char letter = 'G';
    int precision = -1;
    if (ParseStandard(format, letter, precision)) {
        const char up = Upper(letter);
        if (up == 'R') {
            // Round trip tries the short digit string first and widens only if that does not read
            // back to the same value. 0.1 stays 0.1, while 0.1 + 0.2 needs all 17 digits:
            // 0.30000000000000004.
            Digits first = FromDouble(v, basePrecision);
            RoundDigits(first, basePrecision);
            const std::string text =
                (first.negative ? "-" : "") + General(first, basePrecision, 'E');
            if (ReadsBack(text, value)) {
                return text;
            }
            Digits wide = FromDouble(v, widePrecision);
            RoundDigits(wide, widePrecision);
            return (wide.negative ? "-" : "") + General(wide, widePrecision, 'E');
        }
        int digits = basePrecision;
        // E counts decimals after the leading digit, so a precision equal to the base already
        // needs one digit more. G counts all significant digits, so it widens only above the base.
        if (up == 'E' && precision >= basePrecision) {
            digits = widePrecision;
        } else if (up == 'G' && precision > basePrecision) {
            digits = widePrecision;
        }
        const Digits n = FromDouble(v, digits);
        std::string out;
        if (Standard(n, letter, precision, basePrecision, out)) {
            return out;
        }
        // A letter that Standard does not know is treated as plain G, so a bad format still yields
        // a number.
        Standard(n, 'G', -1, basePrecision, out);
        return out;
    }
    // Custom patterns work from the base precision however many decimals they show; further places
    // are filled with zeros.
    return Custom(FromDouble(v, basePrecision), format);
}

std::string HexText(std::uint64_t bits, bool upper, int minDigits) {
    const char* alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string s;
    // Runs at least once so that zero prints as "0". A minDigits of -1 adds no padding.
    do {
        s.insert(s.begin(), alphabet[bits & 0xF]);
        bits >>= 4;
    } while (bits != 0);
    if (static_cast<int>(s.size()) < minDigits) {
        s.insert(0, static_cast<std::size_t>(minDigits) - s.size(), '0');
    }
    return s;
}

}  // namespace

// Magnitude and sign arrive apart because the smallest signed 64-bit value has no positive
// counterpart in its own type.
std::string FormatInteger(std::uint64_t magnitude, bool negative, bool is64,
                          std::string_view format) {
    if (magnitude == 0) {
        negative = false;
    }
    char letter = 'G';
    int precision = -1;
    const Digits n = FromInteger(magnitude, negative);
    if (ParseStandard(format, letter, precision)) {
        const char up = Upper(letter);
        if (up == 'X') {
            // Rebuilds the two's complement bits from the magnitude: -1 becomes all ones, and the
            // mask below cuts that to eight hex digits for 32-bit values.
            std::uint64_t bits = negative ? (~magnitude + 1) : magnitude;
            if (!is64) {
                bits &= 0xFFFFFFFFull;
            }
            return HexText(bits, letter == 'X', precision);
        }
        if (up == 'D' || (up == 'G' && precision <= 0) || up == 'R') {
            // Written straight from the integer, so all digits appear and no exponent form is
            // used. D pads the digits only; the minus comes on top, so -7 under D3 is -007.
            std::string s = std::to_string(magnitude);
            if (up == 'D' && static_cast<int>(s.size()) < precision) {
                s.insert(0, static_cast<std::size_t>(precision) - s.size(), '0');
            }
            return negative ? "-" + s : s;
        }
        std::string out;
        const int all = static_cast<int>(std::to_string(magnitude).size());
        if (Standard(n, letter, precision, all, out)) {
            return out;
        }
        const std::string s = std::to_string(magnitude);
        return negative ? "-" + s : s;
    }
    return Custom(n, format);
}

std::string FormatSingle(float value, std::string_view format) {
    // Nine significant digits are enough to restore any float exactly, and 17 do the same for a
    // double.
    return FormatFloating(value, format, 7, 9);
}

std::string FormatDouble(double value, std::string_view format) {
    return FormatFloating(value, format, 15, 17);
}

}  // namespace sk::detail
