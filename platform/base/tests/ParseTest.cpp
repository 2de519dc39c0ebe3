/*
 * Pins down which texts the number and boolean parsers accept, and what they leave in the output.
 * Tables pair each text with its expected outcome, first under the default style and then under
 * wider or narrower NumberStyles. The output variable is loaded with a marker value before most
 * table calls, so a parser that writes to it on failure is caught. Later tests cover range limits,
 * exact round trips through the "R" format and the fallback variants.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/base/Format.h"

namespace sk {
namespace {

// When ok is false, value is ignored: the tests then expect the output to keep its earlier
// content.
struct IntCase {
    const char* text;
    bool ok;
    int value;
};

TEST(ParseTest, IntegerSyntaxByDefault) {
    // The default style takes surrounding white space and one leading sign, but no point,
    // separator, exponent or parentheses. Both ends of the int range parse, and one step beyond
    // either fails instead of wrapping round.
    const IntCase cases[] = {
        {"42", true, 42},
        {"  -17 ", true, -17},
        {"+5", true, 5},
        {"007", true, 7},
        {"\t9\n", true, 9},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, std::numeric_limits<int>::min()},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999", false, 0},
        {"1.0", false, 0},
        {"1,000", false, 0},
        {"1e3", false, 0},
        {"", false, 0},
        {" ", false, 0},
        {"12a", false, 0},
        {"0x10", false, 0},
        {"- 5", false, 0},
        {"5-", false, 0},
        {"--5", false, 0},
        {"(5)", false, 0},
    };
    for (const IntCase& c : cases) {
        // No accepted case yields 12345, so finding it afterwards shows that nothing was written.
        int out = 12345;
        EXPECT_EQ(Format::TryParseInt(c.text, out), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(out, c.ok ? c.value : 12345) << '"' << c.text << '"';
    }
}

TEST(ParseTest, IntegerWithAnyStyle) {
    // The whole number must be integral once the exponent is applied: "2.5e1" is 25 and passes,
    // while "1.5" and "1E-1" fail. Parentheses or a trailing minus negate, but not together with a
    // leading sign. The last literal is split because a hex escape swallows all hex digits after
    // it, and the 5 would become part of it.
    const IntCase cases[] = {
        {"1,000", true, 1000},
        {"1.0", true, 1},
        {"1.5", false, 0},
        {"1e3", true, 1000},
        {"(42)", true, -42},
        {"42-", true, -42},
        {"1e10", false, 0},
        {"2.5e1", true, 25},
        {"-0", true, 0},
        {"1.", true, 1},
        {",1", false, 0},
        {"1E-1", false, 0},
        {"(42", false, 0},
        {"-(42)", false, 0},
        {"1 000", false, 0},
        {"\xC2\xA4"
         "5",
         true, 5},
    };
    for (const IntCase& c : cases) {
        int out = 12345;
        EXPECT_EQ(Format::TryParseInt(c.text, out, NumberStyles::Any), c.ok)
            << '"' << c.text << '"';
        EXPECT_EQ(out, c.ok ? c.value : 12345) << '"' << c.text << '"';
    }
}

TEST(ParseTest, HexNumbers) {
    // Hex digits give the bit pattern, not a magnitude: eight f's fill all 32 bits and read as -1,
    // and a ninth digit is too many. Neither a sign nor a 0x prefix is accepted.
    const IntCase cases[] = {
        {"FF", true, 255},  {"ff", true, 255},       {"ffffffff", true, -1},
        {" 1A ", true, 26}, {"1FFFFFFFF", false, 0}, {"0xFF", false, 0},
        {"-1", false, 0},   {"", false, 0},          {"G1", false, 0},
    };
    for (const IntCase& c : cases) {
        int out = 12345;
        EXPECT_EQ(Format::TryParseInt(c.text, out, NumberStyles::HexNumber), c.ok) << c.text;
        EXPECT_EQ(out, c.ok ? c.value : 12345) << c.text;
    }
    std::int64_t wide = 0;
    EXPECT_TRUE(Format::TryParseLong("FFFFFFFFFFFFFFFF", wide, NumberStyles::HexNumber));
    EXPECT_EQ(wide, -1);
}

TEST(ParseTest, LongLimits) {
    std::int64_t v = 0;
    EXPECT_TRUE(Format::TryParseLong("9223372036854775807", v));
    EXPECT_EQ(v, std::numeric_limits<std::int64_t>::max());
    EXPECT_TRUE(Format::TryParseLong("-9223372036854775808", v));
    EXPECT_EQ(v, std::numeric_limits<std::int64_t>::min());
    EXPECT_FALSE(Format::TryParseLong("9223372036854775808", v));
    // The failed call just before must leave the minimum from the earlier parse in place.
    EXPECT_EQ(v, std::numeric_limits<std::int64_t>::min());
    EXPECT_TRUE(Format::TryParseLong("12345678901", v));
    EXPECT_EQ(v, 12345678901LL);
}

TEST(ParseTest, FloatsWithAnyStyle) {
    const float inf = std::numeric_limits<float>::infinity();
    // Commas after the first digit are skipped wherever they stand, so "1,5" is 15 and not one and
    // a half. Overflow and underflow differ: "3.5e38" is above the largest float and fails, while
    // "1e-50" succeeds as 0. The word Infinity must match in case.
    const struct {
        const char* text;
        bool ok;
        float value;
    } cases[] = {
        {"1.5", true, 1.5f},
        {" -2.25e2 ", true, -225.0f},
        {"1,234.5", true, 1234.5f},
        {".5", true, 0.5f},
        {"5.", true, 5.0f},
        {"1e-05", true, 1e-5f},
        {"1E+20", true, 1e20f},
        {"(1.5)", true, -1.5f},
        {"1.5-", true, -1.5f},
        {"+.25", true, 0.25f},
        {"0.1", true, 0.1f},
        {"1,5", true, 15.0f},
        {"00012.50", true, 12.5f},
        {"1e-50", true, 0.0f},
        {"3.4028235e38", true, 3.4028235e38f},
        {"3.5e38", false, 0},
        {"1e400", false, 0},
        {"Infinity", true, inf},
        {"-Infinity", true, -inf},
        {"abc", false, 0},
        {"", false, 0},
        {".", false, 0},
        {"-", false, 0},
        {"1.2.3", false, 0},
        {"e5", false, 0},
        {"1e", false, 0},
        {"1e+", false, 0},
        {"--1", false, 0},
        {"1 2", false, 0},
        {"1,5,", true, 15.0f},
        {"1.5f", false, 0},
        {"infinity", false, 0},
    };
    for (const auto& c : cases) {
        float out = 99.0f;
        EXPECT_EQ(Format::TryParseFloat(c.text, out), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(out, c.ok ? c.value : 99.0f) << '"' << c.text << '"';
    }
    float nan = 0;
    EXPECT_TRUE(Format::TryParseFloat(" NaN ", nan));
    // NaN is unequal to itself, so it cannot go through the table's equality check.
    EXPECT_TRUE(std::isnan(nan));
}

TEST(ParseTest, FloatStylesCanBeNarrowed) {
    float out = 0;
    // The Float style drops thousands separators and parentheses but keeps the exponent and outer
    // white space. Integer, used last, refuses even the decimal point.
    EXPECT_FALSE(Format::TryParseFloat("1,234.5", out, NumberStyles::Float));
    EXPECT_FALSE(Format::TryParseFloat("(1.5)", out, NumberStyles::Float));
    EXPECT_TRUE(Format::TryParseFloat(" -1.5e3 ", out, NumberStyles::Float));
    EXPECT_EQ(out, -1500.0f);
    EXPECT_FALSE(Format::TryParseFloat("1.5", out, NumberStyles::Integer));
}

TEST(ParseTest, DoublesKeepFullPrecision) {
    double out = 0;
    EXPECT_TRUE(Format::TryParseDouble("0.1", out));
    EXPECT_EQ(out, 0.1);
    EXPECT_TRUE(Format::TryParseDouble("1.7976931348623157E+308", out));
    EXPECT_EQ(out, std::numeric_limits<double>::max());
    EXPECT_TRUE(Format::TryParseDouble("123456789012345678901234567890", out));
    EXPECT_EQ(out, 1.2345678901234568e29);
    EXPECT_TRUE(Format::TryParseDouble("0.30000000000000004", out));
    // The sum 0.1 + 0.2 is not the double nearest 0.3, so this passes only if the last digit of
    // the text counts.
    EXPECT_EQ(out, 0.1 + 0.2);
    EXPECT_TRUE(Format::TryParseDouble("4.9e-324", out));
    // The text is close to the smallest positive double, which must not be flushed to zero.
    EXPECT_GT(out, 0.0);
    const double before = out;
    EXPECT_FALSE(Format::TryParseDouble("1e309", out));
    // The exponent is too large for an ordinary integer, so it must not wrap while being read: the
    // positive one fails as overflow, the negative one below gives 0.
    EXPECT_FALSE(Format::TryParseDouble("1e99999999999999999999", out));
    EXPECT_EQ(out, before);
    EXPECT_TRUE(Format::TryParseDouble("1e-99999999999999999999", out));
    EXPECT_EQ(out, 0.0);
}

TEST(ParseTest, FormattedValuesReadBack) {
    const float floats[] = {1.5f, 0.1f, 1e-5f, 1e20f, -123.456f, 16777216.0f, 3.4028235e38f};
    for (const float f : floats) {
        float back = 0;
        ASSERT_TRUE(Format::TryParseFloat(Format::ToString(f, "R"), back)) << f;
        // Exact equality is intended: "R" has to write enough digits to get the same bits back.
        EXPECT_EQ(back, f);
    }
    const double doubles[] = {0.1 + 0.2, 1.0 / 3.0, 1e-300, -2.5e100};
    for (const double d : doubles) {
        double back = 0;
        ASSERT_TRUE(Format::TryParseDouble(Format::ToString(d, "R"), back)) << d;
        EXPECT_EQ(back, d);
    }
}

TEST(ParseTest, Booleans) {
    const struct {
        const char* text;
        bool ok;
        bool value;
    } cases[] = {
        {"True", true, true},    {"false", true, false},     {" TRUE ", true, true},
        {"tRuE", true, true},    {"\tFalse\n", true, false}, {"yes", false, false},
        {"1", false, false},     {"", false, false},         {"Tru", false, false},
        {"True!", false, false},
    };
    for (const auto& c : cases) {
        bool out = true;
        // Failed cases must leave out at true, although their table value says false.
        const bool initial = out;
        EXPECT_EQ(Format::TryParseBool(c.text, out), c.ok) << c.text;
        EXPECT_EQ(out, c.ok ? c.value : initial) << c.text;
    }
}

TEST(ParseTest, ParseOrFallback) {
    EXPECT_EQ(Format::ParseIntOr(" 12 ", -1), 12);
    // The default integer style refuses the point, so the fallback is returned and not a truncated
    // 12.
    EXPECT_EQ(Format::ParseIntOr("12.5", -1), -1);
    EXPECT_EQ(Format::ParseFloatOr("2.5", -1), 2.5f);
    EXPECT_EQ(Format::ParseFloatOr("x", -1), -1.0f);
}

}  // namespace
}  // namespace sk
