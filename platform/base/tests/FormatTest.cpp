/*
 * Pins down the exact text that Format produces for floats, doubles, integers and composite
 * strings, mostly through tables of value, format and expected output. The tables cover standard
 * letters first and custom patterns after them, then rounding functions and placeholder strings.
 * Failure messages include the value and the format, since many cases share one assertion.
 * Expected texts are compared exactly, so a change in rounding, sign or exponent width shows up
 * here.
 */
#include "platform/base/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/base/Vector3.h"

namespace sk {
namespace {

// Keeps the value as a float so that the single-precision overload is chosen; a double here would
// print up to fifteen digits.
struct FloatCase {
    float value;
    const char* format;
    const char* expected;
};

TEST(FormatTest, SingleWithSevenSignificantDigits) {
    const float inf = std::numeric_limits<float>::infinity();
    // The expected texts follow from rounding to seven digits first. 0.1f under F10 shows zeros
    // instead of the float's binary tail, and 1.45f under F1 rounds the text 1.45 up to 1.5.
    // 16777216 under R needs more than seven digits, because 1.677722E+07 would read back as
    // another number.
    const FloatCase cases[] = {
        {1.5f, "", "1.5"},
        {0.00001f, "", "1E-05"},
        {0.0001f, "", "0.0001"},
        {1e20f, "", "1E+20"},
        {-0.0f, "", "0"},
        {0.1f, "", "0.1"},
        {1.0f / 3.0f, "", "0.3333333"},
        {123456789.0f, "", "1.234568E+08"},
        {1234567.0f, "", "1234567"},
        {12345678.0f, "", "1.234568E+07"},
        {100.0f, "G", "100"},
        {-1.25f, "", "-1.25"},
        {3.4028235e38f, "", "3.402823E+38"},
        {1e-45f, "", "1.401298E-45"},
        {std::nanf(""), "", "NaN"},
        {inf, "", "Infinity"},
        {-inf, "F2", "-Infinity"},
        {0.1f, "R", "0.1"},
        {16777216.0f, "R", "16777216"},
        {1.0f / 3.0f, "R", "0.333333343"},
        {1.45f, "F1", "1.5"},
        {0.1f, "F10", "0.1000000000"},
        {2.5f, "F0", "3"},
        {12.5f, "F0", "13"},
        {1.7777777f, "F2", "1.78"},
        {3.14159f, "0.00", "3.14"},
        {0.1f, "0.000000000", "0.100000000"},
        {1234.5f, "G9", "1234.5"},
    };
    for (const FloatCase& c : cases) {
        EXPECT_EQ(Format::ToString(c.value, c.format), c.expected)
            << c.value << " with \"" << c.format << "\"";
    }
}

// Shared by the standard and the custom tables; integer literals in them are converted to double.
struct DoubleCase {
    double value;
    const char* format;
    const char* expected;
};

TEST(FormatTest, DoubleStandardFormats) {
    // Several values are not exact in binary: 2.675 is stored slightly below its decimal form, yet
    // its fifteen-digit text is 2.675, so F2 gives 2.68. Rounding can also add a digit, as 99.95
    // becoming 100.0, or remove the sign, as -0.001 becoming 0.00.
    const DoubleCase cases[] = {
        // General, fifteen digits.
        {1.0 / 3.0, "", "0.333333333333333"},
        {0.1 + 0.2, "", "0.3"},
        {1e15, "", "1E+15"},
        {123456789012345.0, "", "123456789012345"},
        {1e-5, "", "1E-05"},
        {-0.0, "", "0"},
        {1234.5678, "G3", "1.23E+03"},
        {0.000012345, "G2", "1.2E-05"},
        {0.5, "g", "0.5"},
        {1e-10, "g", "1e-10"},
        // Round trip.
        {0.1 + 0.2, "R", "0.30000000000000004"},
        {0.1, "R", "0.1"},
        // Fixed point rounds the fifteen-digit text half away from zero.
        {2.5, "F0", "3"},
        {3.5, "F0", "4"},
        {-2.5, "F0", "-3"},
        {0.5, "F0", "1"},
        {0.125, "F2", "0.13"},
        {1.005, "F2", "1.01"},
        {2.675, "F2", "2.68"},
        {99.95, "F1", "100.0"},
        {-0.001, "F2", "0.00"},
        {1234.5678, "F1", "1234.6"},
        {1234.5678, "F", "1234.57"},
        {1e-7, "F3", "0.000"},
        {0.006, "F2", "0.01"},
        {1e20, "F0", "100000000000000000000"},
        {-1.5, "f1", "-1.5"},
        // Grouped.
        {1234567.891, "N", "1,234,567.89"},
        {-1234.5, "N1", "-1,234.5"},
        {999.999, "N2", "1,000.00"},
        {0.0, "N", "0.00"},
        {123.0, "N0", "123"},
        // Scientific.
        {12345.6789, "E", "1.234568E+004"},
        {0.0, "E2", "0.00E+000"},
        {-0.000123, "e3", "-1.230e-004"},
        {1e-7, "E2", "1.00E-007"},
        // Percent.
        {0.125, "P", "12.50 %"},
        {0.5, "P0", "50 %"},
        {-0.1234, "P1", "-12.3 %"},
    };
    for (const DoubleCase& c : cases) {
        EXPECT_EQ(Format::ToString(c.value, c.format), c.expected)
            << c.value << " with \"" << c.format << "\"";
    }
}

TEST(FormatTest, CustomFormats) {
    // The rows go from digits and optional places to grouping, scaling, exponents, sections and
    // literals. Text between placeholders does not interrupt the number, so 1234 under "00:00"
    // gives 12:34. 0.256 under "0%" is scaled to 25.6 before rounding and gives 26%. With "#"
    // alone zero prints nothing.
    const DoubleCase cases[] = {
        {1.5, "0.00", "1.50"},
        {0.125, "0.00", "0.13"},
        {-0.001, "0.00", "0.00"},
        {1234.567, "0.00", "1234.57"},
        {1.25, "0.#", "1.3"},
        {1.0, "0.#", "1"},
        {0.04, "0.#", "0"},
        {0.5, "#.##", ".5"},
        {0.05, "#.##", ".05"},
        {0.0, "#.##", ""},
        {0.0, "#", ""},
        {0.0, "0", "0"},
        {5, "00", "05"},
        {123, "00", "123"},
        {5.5, "00", "06"},
        {4.5, "00", "05"},
        {-5, "00", "-05"},
        {2.5, "0", "3"},
        {-0.5, "0", "-1"},
        {1234567, "#,0", "1,234,567"},
        {12, "#,0", "12"},
        {-1234, "#,0", "-1,234"},
        {1234.5, "#,##0.00", "1,234.50"},
        {5, "#,0000", "0,005"},
        {1234567890, "0,,", "1235"},
        {1234567, "#,0,", "1,235"},
        {0.256, "0%", "26%"},
        {0.1234, "0.0%", "12.3%"},
        {12345, "0.00E+00", "1.23E+04"},
        {0.00012345, "0.00E+00", "1.23E-04"},
        {1234, "0.0e0", "1.2e3"},
        {1234, "0.0E-00", "1.2E03"},
        {-5, "0;(0)", "(5)"},
        {5, "0;(0)", "5"},
        {0, "0;(0);zero", "zero"},
        {0.04, "0.0;-0.0;zero", "zero"},
        {-0.04, "0.0;(0.0)", "0.0"},
        {5, "'#'0", "#5"},
        {5, "\\#0", "#5"},
        {5, "0 m", "5 m"},
        {5, "[00]", "[05]"},
        {1234, "00:00", "12:34"},
        {-0.5, "00.00", "-00.50"},
        {3.14159, "0.###", "3.142"},
        {42, "abc", "abc"},
    };
    for (const DoubleCase& c : cases) {
        EXPECT_EQ(Format::ToString(c.value, c.format), c.expected)
            << c.value << " with \"" << c.format << "\"";
    }
}

TEST(FormatTest, IntegerFormats) {
    const struct {
        // Wide enough for any row, but the loop narrows the value to int so that the 32-bit
        // overload is tested.
        std::int64_t value;
        const char* format;
        const char* expected;
    } cases[] = {
        {7, "D2", "07"},
        {-7, "D3", "-007"},
        {123, "D2", "123"},
        {0, "D", "0"},
        {255, "X", "FF"},
        {255, "x4", "00ff"},
        {-1, "X", "FFFFFFFF"},
        {1234567, "N0", "1,234,567"},
        {1234, "N", "1,234.00"},
        {5, "F2", "5.00"},
        {123456, "G3", "1.23E+05"},
        {1234, "G", "1234"},
        {-42, "", "-42"},
        {5, "0.00", "5.00"},
        {1234567, "#,0", "1,234,567"},
        {3, "P0", "300 %"},
        {12345, "E2", "1.23E+004"},
        {std::numeric_limits<int>::min(), "D", "-2147483648"},
    };
    for (const auto& c : cases) {
        // The cast decides the hex width: -1 prints eight F digits here and sixteen in the 64-bit
        // check below.
        EXPECT_EQ(Format::ToString(static_cast<int>(c.value), c.format), c.expected)
            << c.value << " with \"" << c.format << "\"";
    }
    // The limits of the 64-bit types must print in full, with no exponent and no overflow when the
    // smallest value loses its sign.
    EXPECT_EQ(Format::ToString(std::numeric_limits<std::int64_t>::max()), "9223372036854775807");
    EXPECT_EQ(Format::ToString(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(Format::ToString(std::int64_t{-1}, "X"), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(Format::ToString(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
    EXPECT_EQ(Format::ToString(true), "True");
    EXPECT_EQ(Format::ToString(false), "False");
}

TEST(FormatTest, RuntimeRoundIsHalfToEvenUnlikeFormatting) {
    // Ties go to the even neighbour: 2.5 and -2.5 move towards zero, while 3.5 and -1.5 move away
    // from it.
    EXPECT_EQ(Format::Round(2.5), 2.0);
    EXPECT_EQ(Format::Round(3.5), 4.0);
    EXPECT_EQ(Format::Round(-2.5), -2.0);
    EXPECT_EQ(Format::Round(0.5), 0.0);
    EXPECT_EQ(Format::Round(-1.5), -2.0);
    EXPECT_EQ(Format::Round(2.6), 3.0);
    // The same 2.5 prints as 3, so rounding a number before formatting it can change the displayed
    // digit.
    EXPECT_EQ(Format::ToString(2.5, "F0"), "3");
    // Exact halves at two decimals go to the even neighbour too.
    EXPECT_DOUBLE_EQ(Format::Round(1.125, 2), 1.12);
    // 1.375 is exact in binary and therefore a true tie, as are 1.125 and -0.125. 1.126 is past
    // the halfway point and simply rounds up.
    EXPECT_DOUBLE_EQ(Format::Round(1.375, 2), 1.38);
    EXPECT_DOUBLE_EQ(Format::Round(-0.125, 2), -0.12);
    EXPECT_DOUBLE_EQ(Format::Round(1.126, 2), 1.13);
    // The explicit away-from-zero version agrees with what the formatter does with ties.
    EXPECT_EQ(Format::RoundAwayFromZero(2.5), 3.0);
    EXPECT_EQ(Format::RoundAwayFromZero(-2.5), -3.0);
    EXPECT_DOUBLE_EQ(Format::RoundAwayFromZero(1.125, 2), 1.13);
}

TEST(FormatTest, CompositeFormats) {
    // An item is an index with an optional width and an optional format after the colon. Items may
    // repeat or come in any order, and arguments may have different types.
    EXPECT_EQ(Format::String("Best: {0:00}:{1:00}.{2:00}", 2, 5, 45), "Best: 02:05.45");
    EXPECT_EQ(Format::String("{0:D2}:{1:D2}", 2, 5), "02:05");
    EXPECT_EQ(Format::String("{0} {1} {2} {3}", 1.5f, 0.1, true, "x"), "1.5 0.1 True x");
    EXPECT_EQ(Format::String("{1:F1} then {0}", "a", 2.25), "2.3 then a");
    // A positive width pads on the left and a negative one on the right; the format is applied
    // first, so the padding counts the finished text.
    EXPECT_EQ(Format::String("[{0,5}]", "ab"), "[   ab]");
    EXPECT_EQ(Format::String("[{0,-5}]", "ab"), "[ab   ]");
    EXPECT_EQ(Format::String("[{0,6:F1}]", 1.25), "[   1.3]");
    EXPECT_EQ(Format::String("[{0,-4:00}]", 7), "[07  ]");
    // Spaces around the comma are accepted, but one before the index is an error, as the table in
    // the next test shows.
    EXPECT_EQ(Format::String("[{0 , 3}]", 7), "[  7]");
    // Width counts characters, not bytes. The two Cyrillic letters take four bytes in UTF-8, so
    // counting bytes would add no padding here.
    EXPECT_EQ(Format::String("[{0,4}]", "жж"), "[  жж]");
    EXPECT_EQ(Format::String("{{0}} is {0}", 1), "{0} is 1");
    // The first closing brace ends the item, and the doubled one after it becomes a single literal
    // brace.
    EXPECT_EQ(Format::String("{0}}}", 1), "1}");
    EXPECT_EQ(Format::String("{0}{0}", "ab"), "abab");
    EXPECT_EQ(Format::String("Время: {0:F0} сек", 12.5f), "Время: 13 сек");
    EXPECT_EQ(Format::String("аспект {0:F2}.", 1.7777778f), "аспект 1.78.");
    EXPECT_EQ(Format::String("{0}", Vector3(1, 2, 3)), "(1.00, 2.00, 3.00)");
    EXPECT_EQ(Format::String("{0} {1} {2}", std::int64_t{-5}, 7u, 'c'), "-5 7 c");
    EXPECT_EQ(Format::String("no items"), "no items");
    // Compose is the form that takes a ready-made argument list.
    EXPECT_EQ(Format::Compose("{0}-{1}", {FormatArg(1), FormatArg("b")}), "1-b");
}

TEST(FormatTest, BadCompositeFormatsAreReportedNotThrown) {
    const struct {
        const char* format;
        // Number of arguments assumed by the validity check. "{1}" is bad only because index 1
        // needs two arguments, while most other rows break the syntax itself.
        std::size_t args;
    } bad[] = {
        {"{0", 1},    {"{1}", 1},  {"}", 0},     {"{a}", 1},       {"{0,}", 1},  {"{ 0}", 1},
        {"{0:F2", 1}, {"{-1}", 1}, {"{0,-}", 1}, {"{9999999}", 1}, {"a { b", 0},
    };
    for (const auto& c : bad) {
        EXPECT_FALSE(Format::IsValidComposite(c.format, c.args)) << c.format;
        // Compose gets one argument for every row, including those listed with 0, because these
        // fail on a stray brace whatever is passed.
        EXPECT_NE(Format::Compose(c.format, {FormatArg(1)}).find("<format error>"),
                  std::string::npos)
            << c.format;
    }
    // Text before the faulty item is kept, and the marker takes the place of the rest.
    EXPECT_EQ(Format::String("ok {0} then {", 5), "ok 5 then <format error>");
    // Validity needs more arguments than the highest index used: index 1 passes with two arguments
    // and fails with one on the next line.
    EXPECT_TRUE(Format::IsValidComposite("{0:00}:{1,-3:F1} {{x}}", 2));
    EXPECT_FALSE(Format::IsValidComposite("{0:00}:{1,-3:F1}", 1));
}

}  // namespace
}  // namespace sk
