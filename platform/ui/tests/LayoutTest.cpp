/*
 * Checks where layout groups put their children and how large text and fitted content become. Most
 * tests build a small tree of widgets, let the layout run by stepping a frame or forcing a canvas
 * update, and then compare rectangles on screen. Screen y grows upwards, so a vertical list starts
 * at the high end and works down. The grid arithmetic is tested directly on numbers, without
 * widgets, and its y offsets grow downwards instead.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutMath.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "platform/ui/tests/UiFixture.h"

namespace sk::uitest {
namespace {

// Screen rectangle (left, bottom, right, top) of a widget.
struct Box {
    float left, bottom, right, top;
};

Box ScreenBox(const RectTransform& rt) {
    // Corner 0 is the bottom left and corner 2 the top right, so these two give the whole
    // rectangle.
    const auto c = rt.worldCorners();
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

void ExpectBox(const RectTransform& rt, Box expected) {
    const Box b = ScreenBox(rt);
    EXPECT_NEAR(b.left, expected.left, 1e-3f) << rt.name();
    EXPECT_NEAR(b.bottom, expected.bottom, 1e-3f) << rt.name();
    EXPECT_NEAR(b.right, expected.right, 1e-3f) << rt.name();
    EXPECT_NEAR(b.top, expected.top, 1e-3f) << rt.name();
}

class LayoutTest : public UiTest {
protected:
    RectTransform& Child(RectTransform& parent, const std::string& name, Vector2 size) {
        RectTransform& rt = RectTransform::Create(name, &parent);
        // The size delta equals the size only while the anchors meet in one point. A group that
        // controls a dimension replaces it.
        rt.SetSizeDelta(size);
        return rt;
    }
};

TEST_F(LayoutTest, VerticalGroupStacksFromTheTopWithPaddingAndSpacing) {
    RectTransform& box = Widget("List", Vector2(0, 0), Vector2(200, 400));
    auto& group = box.gameObject().AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom. The first child starts at 400 - 20 = 380 and ends at
    // 350; after a gap of 5 the next one spans 345 to 295.
    group.padding = {10, 10, 20, 5};
    group.spacing = 5;
    group.childForceExpandWidth = false;
    group.childForceExpandHeight = false;
    RectTransform& a = Child(box, "a", Vector2(100, 30));
    RectTransform& hidden = Child(box, "hidden", Vector2(100, 70));
    // An inactive child takes no room and no spacing, so b follows a directly.
    hidden.gameObject().SetActive(false);
    RectTransform& b = Child(box, "b", Vector2(100, 50));
    RectTransform& ignored = Child(box, "ignored", Vector2(10, 10));
    ignored.gameObject().AddComponent<LayoutElement>().ignoreLayout = true;
    ignored.SetAnchoredPosition(Vector2(3, 4));
    Step();  // layouts run every frame
    ExpectBox(a, {10, 350, 110, 380});
    ExpectBox(b, {10, 295, 110, 345});
    EXPECT_EQ(ignored.anchoredPosition(), Vector2(3, 4));

    group.childAlignment = TextAnchor::MiddleCenter;
    // Changing a group's fields moves nothing by itself; the positions are current only after a
    // layout pass.
    Canvas::ForceUpdateCanvases();
    // 85 of content in 375 of room: 145 above and below the stack (under the top
    // padding of 20), and 50 on each side.
    ExpectBox(a, {50, 205, 150, 235});
}

TEST_F(LayoutTest, HorizontalGroupSharesSurplusByFlexibility) {
    RectTransform& row = Widget("Row", Vector2(100, 100), Vector2(300, 40));
    auto& group = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    group.spacing = 10;
    group.childControlWidth = true;
    group.childControlHeight = true;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 3; ++i) {
        RectTransform& c = Child(row, "c" + std::to_string(i), Vector2(1, 1));
        auto& le = c.gameObject().AddComponent<LayoutElement>();
        le.preferredWidth = 50;
        // A negative value leaves the flexible width unset. Expansion, which is on by default,
        // then counts that child as 1.
        le.flexibleWidth = i == 2 ? 2.0f : -1.0f;
        cells.push_back(&c);
    }
    Canvas::ForceUpdateCanvases();
    // 130 to spare over 4 flexible units (1, 1 forced by expansion, 2).
    ExpectBox(*cells[0], {100, 100, 182.5f, 140});
    // Two gaps of 10 and three preferred widths of 50 leave 300 - 20 - 150 = 130, or 32.5 a unit.
    // The first two cells get 82.5 each and the last gets 50 + 65 = 115.
    ExpectBox(*cells[1], {192.5f, 100, 275, 140});
    ExpectBox(*cells[2], {285, 100, 400, 140});

    // Too little room: children shrink from preferred towards minimum.
    for (auto* c : cells) {
        c->gameObject().GetComponent<LayoutElement>()->minWidth = 20;
    }
    row.SetSizeDelta(Vector2(95, 40));
    Canvas::ForceUpdateCanvases();
    // 95 less the two gaps leaves 75, so each cell gets 25, between its minimum of 20 and its
    // preferred 50.
    EXPECT_NEAR(cells[0]->rect().width, 25.0f, 1e-3f);
    EXPECT_NEAR(ScreenBox(*cells[2]).right, 195.0f, 1e-3f);
}

struct GridCase {
    const char* name;
    LayoutMath::GridCorner corner;
    LayoutMath::GridAxis axis;
    LayoutMath::GridConstraint constraint;
    int count;
    // Expected offset of each cell in child order, with x to the right and y down.
    std::vector<Vector2> cells;
};

TEST(LayoutMathTest, GridCellsByCornerAxisAndConstraint) {
    using C = LayoutMath::GridCorner;
    using A = LayoutMath::GridAxis;
    using K = LayoutMath::GridConstraint;
    const GridCase cases[] = {
        {"flexible fills rows",
         C::UpperLeft,
         A::Horizontal,
         K::Flexible,
         0,
         {{0, 0}, {60, 0}, {120, 0}, {0, 60}, {60, 60}}},
        {"two columns",
         C::UpperLeft,
         A::Horizontal,
         K::FixedColumnCount,
         2,
         {{0, 0}, {60, 0}, {0, 60}, {60, 60}, {0, 120}}},
        {"from the upper right",
         C::UpperRight,
         A::Horizontal,
         K::FixedColumnCount,
         2,
         {{60, 0}, {0, 0}, {60, 60}, {0, 60}, {60, 120}}},
        {"columns first",
         C::UpperLeft,
         A::Vertical,
         K::FixedRowCount,
         2,
         {{0, 0}, {0, 60}, {60, 0}, {60, 60}, {120, 0}}},
    };
    for (const auto& c : cases) {
        LayoutMath::GridInput in;
        // Three cells need 3 * 50 + 2 * 10 = 170 of the 200 units of width and a fourth would need
        // 230, so the flexible case wraps after three. The cases with a fixed count ignore this
        // room and wrap at the count.
        in.size = Vector2(200, 300);
        in.cellSize = Vector2(50, 50);
        in.spacing = Vector2(10, 10);
        in.startCorner = c.corner;
        in.startAxis = c.axis;
        in.constraint = c.constraint;
        in.constraintCount = c.count;
        in.childCount = 5;
        const auto cells = LayoutMath::Grid(in);
        ASSERT_EQ(cells.size(), c.cells.size()) << c.name;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // Exact comparison works because the offsets are small whole numbers, which a float
            // holds exactly.
            EXPECT_EQ(cells[i], c.cells[i]) << c.name << " cell " << i;
        }
    }
}

TEST_F(LayoutTest, ScrollContentGrowsToItsRowsWithAFitter) {
    RectTransform& content = Widget("Content", Vector2(0, 0), Vector2(200, 10));
    content.SetAnchors(Vector2(0, 1), Vector2(1, 1));
    content.SetPivot(Vector2(0.5f, 1));
    // The anchors now span the parent's full width, so a delta of 0 in x means as wide as the
    // parent, while y is still a plain height. The pivot at the top makes the content grow
    // downwards.
    content.SetSizeDelta(Vector2(0, 10));
    content.SetAnchoredPosition(Vector2(0, 0));
    auto& group = content.gameObject().AddComponent<VerticalLayoutGroup>();
    group.padding = {0, 0, 5, 5};
    group.spacing = 10;
    group.childControlHeight = true;
    group.childControlWidth = true;
    group.childForceExpandHeight = false;
    // The group works out the preferred height from its rows, and the fitter applies it to the
    // content's own rectangle.
    content.gameObject().AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 3; ++i) {
        RectTransform& row = Child(content, "row" + std::to_string(i), Vector2(10, 10));
        row.gameObject().AddComponent<LayoutElement>().preferredHeight = 40;
        rows.push_back(&row);
    }
    Canvas::ForceUpdateCanvases();
    // 5 + 3 * 40 + 2 * 10 + 5 = 150. The third row starts 5 + 2 * 50 = 105 below the top of the
    // 600 high screen, at 495.
    EXPECT_NEAR(content.rect().height, 150.0f, 1e-3f);
    ExpectBox(*rows[2], {0, 455, 800, 495});
    // A row with a text gets the text's height.
    RectTransform& textRow = Child(content, "text", Vector2(10, 10));
    Text& t = textRow.gameObject().AddComponent<Text>();
    t.SetFontSize(20);
    t.SetText("two\nlines");
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(textRow.rect().height, 40.0f, 1e-3f);
    // The text row has two lines of 20 and brings one more gap of 10: 150 + 10 + 40 = 200.
    EXPECT_NEAR(content.rect().height, 200.0f, 1e-3f);
}

TEST_F(LayoutTest, TextPreferredSizeIsAMonospaceEstimateOfTheShownText) {
    Text& t = Widget("t", Vector2(0, 0), Vector2(10, 10)).gameObject().AddComponent<Text>();
    t.SetFontSize(20);
    const struct {
        const char* text;
        bool rich;
        float width;
        float height;
    } cases[] = {
        {"abc", true, 30, 20},
        {"<b>ab</b>", true, 20, 20},
        {"<b>ab</b>", false, 90, 20},
        {"a<size=40>b</size>", true, 30, 40},
        {"long line\nx", true, 90, 40},
        {"Иван", true, 40, 20},
        {"", true, 0, 0},
    };
    // A character is counted as half its font size wide. Rich text drops the tags first, so "ab"
    // in bold tags is 20 wide, but with rich text off all nine characters show and give 90. The
    // size tag makes b 20 wide, so that case is 10 + 20 = 30, and the line is 40 high. With
    // several lines the longest one sets the width, and letters of more than one byte count once.
    for (const auto& c : cases) {
        t.SetSupportRichText(c.rich);
        t.SetText(c.text);
        EXPECT_FLOAT_EQ(t.preferredWidth(), c.width) << c.text;
        EXPECT_FLOAT_EQ(t.preferredHeight(), c.height) << c.text;
    }
}

}  // namespace
}  // namespace sk::uitest
