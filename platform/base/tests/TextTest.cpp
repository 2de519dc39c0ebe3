/*
 * Exercises the UTF-8 string helpers of Format: measuring and cutting, validation, case mapping,
 * trimming, splitting, joining, replacing and padding. Strings are stored as UTF-8 bytes, but
 * lengths and positions for cutting count UTF-16 units, so byte offsets cannot stand in for them.
 * Several cases feed malformed bytes, because these helpers must give a defined result for them
 * too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Format.h"

namespace sk {
namespace {

const std::string kEmoji = "\xF0\x9F\x98\x80";  // one character, two UTF-16 units

TEST(TextTest, Utf16Length) {
    // Characters up to U+FFFF take one unit and those above take two. Malformed input counts one
    // unit per byte here, so the cut-off "\xE2\x82" gives 2.
    const struct {
        std::string text;
        std::size_t units;
    } cases[] = {
        {"", 0},  {"abc", 3},  {"привет", 6},   {kEmoji, 2}, {"a" + kEmoji + "b", 4},
        {"€", 1}, {"\xFF", 1}, {"\xE2\x82", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Format::Utf16Length(c.text), c.units) << c.text;
    }
}

TEST(TextTest, Utf16SubstringNeverSplitsACharacter) {
    const std::string mixed = "a" + kEmoji + "b";
    // In mixed, 'a' is unit 0, the emoji units 1 and 2, and 'b' unit 3. A range that ends inside
    // the emoji drops it, so [0, 2] gives "a"; one that starts inside it moves on to the next
    // character, so [2, 2] gives "b". A length of npos means the rest of the text, and adding it
    // to a start of 3 would wrap round to 2.
    const struct {
        std::string text;
        std::size_t start;
        std::size_t length;
        std::string expected;
    } cases[] = {
        {mixed, 0, 2, "a"},
        {mixed, 0, 3, "a" + kEmoji},
        {mixed, 1, 2, kEmoji},
        {mixed, 2, 2, "b"},
        {mixed, 1, 1, ""},
        {mixed, 0, 100, mixed},
        {mixed, 4, 3, ""},
        {mixed, 9, 3, ""},
        {"привет", 0, 3, "при"},
        {"привет", 3, std::string::npos, "вет"},
        {"привет", 2, 2, "ив"},
        {kEmoji + kEmoji + kEmoji, 0, 5, kEmoji + kEmoji},
        {"ab\xFF"
         "cd",
         1, 3,
         "b\xFF"
         "c"},
        {"", 0, 5, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Format::Utf16Substring(c.text, c.start, c.length), c.expected)
            << c.text << " [" << c.start << ", " << c.length << "]";
    }
    // The text before the emoji is 8 units and the emoji takes 2, so a limit of 9 would cut it in
    // half and drops it whole.
    EXPECT_EQ(Format::Utf16Truncate("Привет, " + kEmoji, 9), "Привет, ");
    EXPECT_EQ(Format::Utf16Truncate("Привет, " + kEmoji, 10), "Привет, " + kEmoji);
}

TEST(TextTest, Utf8Validation) {
    EXPECT_TRUE(Format::IsValidUtf8("abc привет " + kEmoji));
    EXPECT_FALSE(Format::IsValidUtf8("\xC0\xAF"));          // overlong
    EXPECT_FALSE(Format::IsValidUtf8("\xED\xA0\x80"));      // surrogate
    EXPECT_FALSE(Format::IsValidUtf8("\xF4\x90\x80\x80"));  // beyond U+10FFFF
    EXPECT_FALSE(Format::IsValidUtf8("ab\xE2\x82"));        // cut short
    // The bad byte becomes U+FFFD, which is EF BF BD in UTF-8. The literals are split because a
    // hex escape takes in as many hex digits as follow, and 'b' is one.
    EXPECT_EQ(Format::SanitizeUtf8("a\xFF"
                                   "b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(Format::SanitizeUtf8("ok"), "ok");
}

TEST(TextTest, CaseMapping) {
    EXPECT_EQ(Format::ToLowerInvariant("ABC Привет ÀÉ ΣΩ Ё"), "abc привет àé σω ё");
    // The mapping goes character by character, so ß stays as it is instead of growing into "SS".
    EXPECT_EQ(Format::ToUpperInvariant("ёж straße ÿ"), "ЁЖ STRAßE Ÿ");
    EXPECT_EQ(Format::ToLowerInvariant("BETA TESTER 123"), "beta tester 123");
    // A malformed byte is copied through and does not stop the letter after it from being mapped.
    EXPECT_EQ(Format::ToLowerInvariant("\xFF"
                                       "A"),
              "\xFF"
              "a");
    EXPECT_TRUE(Format::EqualsIgnoreCase("PromoCode", "pROMOcODE"));
    EXPECT_FALSE(Format::EqualsIgnoreCase("code", "codes"));
}

TEST(TextTest, TrimUsesTheRuntimeWhiteSpaceSet) {
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"  a b  ", "a b"},
        {"\t\n a \r\v\f", "a"},
        {"\xC2\xA0"
         "a\xE3\x80\x80",
         "a"},                               // no-break space, ideographic space
        {"\xE2\x80\x80x\xE2\x80\xA8", "x"},  // en quad, line separator
        {"   ", ""},
        {"", ""},
        {"\xE2\x80\x8B"
         "a",
         "\xE2\x80\x8B"
         "a"},  // zero-width space is not white
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Format::Trim(c.text), c.expected) << '"' << c.text << '"';
    }
    EXPECT_EQ(Format::TrimStart("  a  "), "a  ");
    EXPECT_EQ(Format::TrimEnd("  a  "), "  a");
    // A second argument names the characters to trim in place of white space.
    EXPECT_EQ(Format::Trim("\"BETA\"", "\""), "BETA");
    EXPECT_EQ(Format::Trim("\"\"", "\""), "");
    EXPECT_TRUE(Format::IsNullOrWhiteSpace(" \t\xC2\xA0"));
    EXPECT_FALSE(Format::IsNullOrWhiteSpace(" x "));
}

TEST(TextTest, SplitAndJoin) {
    using Parts = std::vector<std::string>;
    // The six bars are two separators with an empty piece between them, which is kept unless the
    // third argument drops empty pieces.
    EXPECT_EQ(Format::Split("a|||b||||||c", "|||"), (Parts{"a", "b", "", "c"}));
    EXPECT_EQ(Format::Split("a|||b||||||c", "|||", true), (Parts{"a", "b", "c"}));
    // Empty text is one empty piece, so the result is an empty list only when empty pieces are
    // dropped.
    EXPECT_EQ(Format::Split("", "|||"), (Parts{""}));
    EXPECT_EQ(Format::Split("", "|||", true), Parts{});
    EXPECT_EQ(Format::Split("abc", "|||"), (Parts{"abc"}));
    EXPECT_EQ(Format::Split("|||", "|||"), (Parts{"", ""}));
    EXPECT_EQ(Format::Split("a||b", "|||"), (Parts{"a||b"}));
    EXPECT_EQ(Format::Split("1,2,,3,", ","), (Parts{"1", "2", "", "3", ""}));
    EXPECT_EQ(Format::Split("1,2,,3,", ",", true), (Parts{"1", "2", "3"}));
    // Here the second argument is a set of single-character separators, whereas Split matches it
    // as a whole.
    EXPECT_EQ(Format::SplitAny("a,b;c", ",;"), (Parts{"a", "b", "c"}));
    EXPECT_EQ(Format::Join(",", {"a", "b", "c"}), "a,b,c");
    EXPECT_EQ(Format::Join("|||", {"one"}), "one");
    EXPECT_EQ(Format::Join(",", {}), "");
    const Parts titles{"My map", "", "Карта"};
    // Splitting undoes joining, empty titles included, as long as no title contains the separator.
    EXPECT_EQ(Format::Split(Format::Join("|||", titles), "|||"), titles);
}

TEST(TextTest, ReplaceAndPad) {
    // Replaced text is not searched again; otherwise a replacement that contains the search text
    // would never end.
    EXPECT_EQ(Format::Replace("a-b-c", "-", "--"), "a--b--c");
    // Matches are taken from the left without overlap, so the first two letters are replaced and
    // the last one stays.
    EXPECT_EQ(Format::Replace("aaa", "aa", "b"), "ba");
    EXPECT_EQ(Format::Replace("abc", "", "x"), "abc");
    // This letter is two bytes in UTF-8 yet gets two spaces, so the width does not count bytes.
    EXPECT_EQ(Format::PadLeft("ж", 3), "  ж");
    EXPECT_EQ(Format::PadRight("7", 3, '0'), "700");
    EXPECT_EQ(Format::PadLeft("long", 2), "long");
    EXPECT_TRUE(Format::StartsWith("save_map", "save_"));
    EXPECT_FALSE(Format::EndsWith("a", "abc"));
    EXPECT_TRUE(Format::Contains("hello", "ell"));
}

}  // namespace
}  // namespace sk
