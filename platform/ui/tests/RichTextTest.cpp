/*
 * Checks how markup in a string is told apart from plain text. Strip and PlainLength look at the
 * text that is shown, Parse at the styled runs it splits into, and ParseColor at the colour forms
 * accepted in tags. The calls are static and share no state, so no fixture is needed.
 */
#include "platform/ui/RichText.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

struct StripCase {
    const char* input;
    const char* plain;
};

TEST(RichTextTest, StripRemovesOnlyWellFormedMatchedMarkup) {
    // Tag names are lower case only, while hex digits may be either case and must number six or
    // eight. A bad value makes the whole pair literal text. The quad tag stands alone, without a
    // closing tag, and shows nothing.
    const StripCase cases[] = {
        {"plain", "plain"},
        {"<b>bold</b>", "bold"},
        {"<i>it</i> and <b>b</b>", "it and b"},
        {"<color=#FF8000>x</color>", "x"},
        {"<color=#ff800080>x</color>", "x"},
        {"<color=red>Игрок </color>done", "Игрок done"},
        {"<size=20>big</size>", "big"},
        {"<b><color=#00FF00>Bob</color></b> : hi", "Bob : hi"},
        {"[DEV] <color=#ffffff>name</color>", "[DEV] name"},
        // Unclosed and unknown tags stay as typed.
        {"<b>open", "<b>open"},
        {"a < b > c", "a < b > c"},
        {"<u>x</u>", "<u>x</u>"},
        {"<B>x</B>", "<B>x</B>"},
        {"<color=nope>x</color>", "<color=nope>x</color>"},
        {"<color=#12345>x</color>", "<color=#12345>x</color>"},
        {"<size=big>x</size>", "<size=big>x</size>"},
        // Crossed tags: only the properly nested pair is markup.
        {"<b><i>x</b></i>", "<b>x</b>"},
        {"</b>stray", "</b>stray"},
        {"<<b>x</b>", "<x"},
        {"x<quad size=10 width=2>y", "xy"},
        {"<material=2>m</material>", "m"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RichText::Strip(c.input), c.plain) << c.input;
    }
}

TEST(RichTextTest, ParseGivesNestedStylesPerRun) {
    // A new run starts wherever the style changes. Nested tags add up, so "d" is bold, italic and
    // blue, and "e" has only its size because the other tags are closed by then.
    const auto runs = RichText::Parse("a<b>b<i>c<color=#0000FF>d</color></i></b><size=7>e</size>");
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_FALSE(runs[0].bold);
    EXPECT_EQ(runs[1].text, "b");
    EXPECT_TRUE(runs[1].bold);
    EXPECT_FALSE(runs[1].italic);
    EXPECT_EQ(runs[2].text, "c");
    EXPECT_TRUE(runs[2].bold && runs[2].italic);
    EXPECT_FALSE(runs[2].color.has_value());
    EXPECT_EQ(runs[3].text, "d");
    ASSERT_TRUE(runs[3].color.has_value());
    EXPECT_EQ(*runs[3].color, Color(0, 0, 1, 1));
    EXPECT_TRUE(runs[3].bold && runs[3].italic);
    EXPECT_EQ(runs[4].text, "e");
    EXPECT_EQ(runs[4].size, 7);
    EXPECT_FALSE(runs[4].bold);
}

TEST(RichTextTest, InnerColourWinsAndOuterReturns) {
    // Closing the inner tag restores the outer colour instead of clearing it, so the third run is
    // red again.
    const auto runs = RichText::Parse("<color=red>r<color=#00FF00>g</color>r</color>");
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(*runs[0].color, Color(1, 0, 0, 1));
    EXPECT_EQ(*runs[1].color, Color(0, 1, 0, 1));
    EXPECT_EQ(*runs[2].color, Color(1, 0, 0, 1));
}

TEST(RichTextTest, HugeSizesAreBounded) {
    auto runs = RichText::Parse("<size=99999999>x</size>");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].size, RichText::kMaxSize);
    // A negative number is still a number, so the tag counts as markup and its size is raised to
    // the minimum, unlike a word such as "big".
    runs = RichText::Parse("<size=-5>x</size>");
    EXPECT_EQ(runs[0].size, RichText::kMinSize);
}

TEST(RichTextTest, ParseColorForms) {
    EXPECT_EQ(*RichText::ParseColor("#FFD700"), Color(1, 215 / 255.0f, 0, 1));
    // The last two digits are alpha, 0x80 = 128; with six digits alpha is 1.
    EXPECT_EQ(*RichText::ParseColor("#ff000080"), Color(1, 0, 0, 128 / 255.0f));
    EXPECT_EQ(*RichText::ParseColor("yellow"), Color(1, 1, 0, 1));
    EXPECT_FALSE(RichText::ParseColor("#GG0000").has_value());
    // Colour names are matched case by case, unlike hex digits.
    EXPECT_FALSE(RichText::ParseColor("Red").has_value());
    EXPECT_FALSE(RichText::ParseColor("").has_value());
}

TEST(RichTextTest, PlainLengthCountsUtf16UnitsOfShownText) {
    EXPECT_EQ(RichText::PlainLength("<b>abc</b>"), 3u);
    EXPECT_EQ(RichText::PlainLength("<color=yellow>🔥 ok</color>"), 5u);  // the emoji is a pair
    // Two Cyrillic letters take four bytes in UTF-8 but two UTF-16 units.
    EXPECT_EQ(RichText::PlainLength("Вы"), 2u);
}

}  // namespace
}  // namespace sk
