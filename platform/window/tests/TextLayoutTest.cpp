/*
 * Tests text layout with a real font by looking at the quads it returns, without a window. Lay
 * turns marked-up text into runs, fills in the layout's input and returns the placed glyphs; the
 * four edge helpers then reduce these to the block's bounds. Coordinates have y up from the
 * rectangle's lower left corner, so the top of a 100-high box is near 100. Expected values leave
 * some slack, since glyph shapes don't fill their cells exactly.
 */
#include "platform/window/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/window/FontAtlas.h"

namespace sk {
namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(atlas_.Load(SK_TEST_FONT_DIR, error)) << error;
    }
    TextLayoutResult Lay(const std::string& text, float width, float height,
                         TextAnchor alignment = TextAnchor::UpperLeft, int size = 20,
                         bool bold = false) {
        TextLayoutInput in;
        in.runs = RichText::Parse(text);
        in.fontSize = size;
        in.bold = bold;
        in.width = width;
        in.height = height;
        in.alignment = alignment;
        return TextLayout::Lay(atlas_, in);
    }
    static float Left(const TextLayoutResult& r) {
        // Starts beyond any real coordinate, so the first quad replaces it. A result without quads
        // returns this value, which fails the range checks rather than passing as 0.
        float x = 1e9f;
        for (const TextQuad& q : r.quads)
            x = std::min(x, q.x0);
        return x;
    }
    static float Right(const TextLayoutResult& r) {
        float x = -1e9f;
        for (const TextQuad& q : r.quads)
            x = std::max(x, q.x1);
        return x;
    }
    static float Top(const TextLayoutResult& r) {
        // Starts far below, as tops can be negative when text runs out of its box.
        float y = -1e9f;
        for (const TextQuad& q : r.quads)
            y = std::max(y, q.y1);
        return y;
    }
    static float Bottom(const TextLayoutResult& r) {
        float y = 1e9f;
        for (const TextQuad& q : r.quads)
            y = std::min(y, q.y0);
        return y;
    }
    FontAtlas atlas_;
};

TEST_F(TextLayoutTest, ShippedFontDrawsLatinAndCyrillicAndBoldIsWider) {
    // Includes '?', which stands in for characters the font lacks.
    for (char32_t c : {U'A', U'z', U'Ж', U'ё', U'Я', U'?'})
        EXPECT_TRUE(atlas_.HasGlyph(c)) << static_cast<int>(c);
    const TextLayoutResult russian = Lay("Войти", 400, 50);
    // One quad for each of the five letters, though each takes two bytes in UTF-8.
    EXPECT_EQ(russian.quads.size(), 5u);
    const TextLayoutResult regular = Lay("Sign in", 400, 50);
    const TextLayoutResult bold = Lay("Sign in", 400, 50, TextAnchor::UpperLeft, 20, true);
    // Compares widths from edge to edge, so a different starting offset doesn't matter.
    EXPECT_GT(Right(bold) - Left(bold), Right(regular) - Left(regular));
    // A character the font lacks shows as '?', not as nothing.
    EXPECT_EQ(Lay(std::string("\xF0\x9F\x8E\xAE"), 400, 50).quads.size(), 1u);
}

TEST_F(TextLayoutTest, LongTextWrapsAtSpacesInsideItsWidth) {
    // Wide enough for one line; its quad count is the measure for the wrapped text below.
    const TextLayoutResult one = Lay("Enter your login and password", 1000, 200);
    EXPECT_EQ(one.lines, 1);
    const TextLayoutResult wrapped = Lay("Enter your login and password", 120, 200);
    EXPECT_GE(wrapped.lines, 3);
    // Half a pixel of slack for rounding at the edge.
    EXPECT_LE(Right(wrapped), 120.5f);
    EXPECT_EQ(wrapped.quads.size(), one.quads.size());  // no glyph lost
    EXPECT_EQ(Lay("first\nsecond", 1000, 200).lines, 2);
    // A word longer than the line breaks where it must.
    const TextLayoutResult word = Lay("Сгенерировать", 60, 200);
    // There is no space to wrap at, so the break has to fall inside the word.
    EXPECT_GE(word.lines, 2);
    EXPECT_LE(Right(word), 60.5f);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInItsRectangle) {
    const TextLayoutResult centred = Lay("Play", 300, 100, TextAnchor::MiddleCenter);
    // Equal margins on both sides: a block from 130 to 170 in a width of 300 leaves 130 left and
    // 300 - 170 = 130 right.
    EXPECT_NEAR(Left(centred), 300 - Right(centred), 3.0f);
    // Looser than the sideways check, because "Play" has a descender and the ink need not sit in
    // the middle of its line.
    EXPECT_NEAR(Bottom(centred), 100 - Top(centred), 6.0f);
    const TextLayoutResult right = Lay("Play", 300, 100, TextAnchor::LowerRight);
    EXPECT_NEAR(Right(right), 300, 3.0f);
    // With y up, the lower edge is near 0, and the upper edge of the last case is near 100.
    EXPECT_LT(Bottom(right), 10.0f);
    const TextLayoutResult left = Lay("Play", 300, 100, TextAnchor::UpperLeft);
    EXPECT_LT(Left(left), 4.0f);
    EXPECT_GT(Top(left), 90.0f);
}

TEST_F(TextLayoutTest, RichTextRunsKeepTheirColourAndSize) {
    const TextLayoutResult r =
        Lay("a<color=#ff0000>b</color><size=60>c</size>", 1000, 200, TextAnchor::LowerLeft);
    // The tags take no quads, which leaves one for each letter, in text order.
    ASSERT_EQ(r.quads.size(), 3u);
    EXPECT_EQ(r.quads[0].color.ToString(), Color::white.ToString());
    EXPECT_EQ(r.quads[1].color.ToString(), Color::red.ToString());
    // Size 60 against the default 20 is three times as large; asking for more than twice leaves
    // room for the letters' different heights.
    EXPECT_GT(r.quads[2].y1 - r.quads[2].y0, 2.0f * (r.quads[0].y1 - r.quads[0].y0));
    // Markup a player typed shows as it stands when it is broken.
    EXPECT_EQ(Lay("<b>x", 1000, 200).quads.size(), 4u);
}

TEST_F(TextLayoutTest, BestFitShrinksTextUntilItFits) {
    TextLayoutInput in;
    in.runs = RichText::Parse("A rather long title for a small box");
    // At this size the 35 characters can't fit a box 150 wide and 40 high, so the layout has to
    // choose a smaller one.
    in.fontSize = 40;
    in.width = 150;
    in.height = 40;
    in.bestFit = true;
    const TextLayoutResult fitted = TextLayout::Lay(atlas_, in);
    // The result reports the size that was used, not the one asked for.
    EXPECT_LT(fitted.fontSize, 40);
    EXPECT_LE(fitted.height, 40.0f);
}

}  // namespace
}  // namespace sk
