/*
 * Checks where rectangles end up on screen for given anchors, pivots, sizes and canvas scales. The
 * expected numbers follow from the fixture's 800 x 600 screen, with results read as hit tests,
 * local rects, world corners or positions. Tests that change the canvas scale or the screen call
 * ForceUpdateCanvases before reading, since the root's size depends on both. The last test
 * exercises the quad geometry alone and needs no scene.
 */
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "platform/base/Quaternion.h"
#include "platform/ui/RectMath.h"
#include "platform/ui/tests/UiFixture.h"

namespace sk::uitest {
namespace {

// Position and size are in canvas units, while the inside and outside points are screen pixels.
// The two differ when scale is not 1.
struct HitCase {
    const char* name;
    float scale;
    Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
    float rotationZ;
    Vector2 inside[2];
    Vector2 outside[2];
};

class RectTransformTest : public UiTest {};

TEST_F(RectTransformTest, HitTestFollowsAnchorsPivotScaleAndRotation) {
    // Size is the anchor span plus sizeDelta, and the pivot sits at the anchor plus position.
    // Stretched with margins: 800 - 20 = 780 wide around the centre, so x 10..790. Upper right
    // corner: the pivot is at (790, 590), so the 100 unit square covers x 690..790 and y 490..590.
    // Rotated: 200 x 20 around (400, 300) becomes x 390..410 and y 200..400.
    const HitCase cases[] = {
        {"lower left",
         1,
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 20},
         {100, 50},
         0,
         {{11, 21}, {109, 69}},
         {{9, 30}, {50, 71}}},
        {"stretched with margins",
         1,
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -20},
         0,
         {{11, 11}, {789, 589}},
         {{5, 300}, {400, 595}}},
        {"upper right corner",
         1,
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {100, 100},
         0,
         {{691, 491}, {789, 589}},
         {{689, 550}, {700, 591}}},
        {"centred pivot",
         1,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         0,
         {{301, 251}, {499, 349}},
         {{299, 300}, {400, 351}}},
        {"top band",
         1,
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 0},
         {0, 40},
         0,
         {{1, 561}, {799, 599}},
         {{400, 559}, {400, 601}}},
        // Canvas units are two pixels each at scale factor 2.
        {"scaled canvas",
         2,
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 10},
         {50, 50},
         0,
         {{21, 21}, {119, 119}},
         {{19, 50}, {121, 50}}},
        // A wide bar turned a quarter is tall.
        {"rotated",
         1,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 20},
         90,
         {{400, 201}, {405, 399}},
         {{450, 300}, {400, 410}}},
    };
    for (const auto& c : cases) {
        // The canvas is shared by the rows, so each one sets the scale again; otherwise the row
        // after the scaled canvas would still run at 2.
        canvas().SetScaleFactor(c.scale);
        Canvas::ForceUpdateCanvases();
        RectTransform& rt = RectTransform::Create(c.name, &root());
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetSizeDelta(c.sizeDelta);
        rt.SetAnchoredPosition(c.position);
        // The angle is in degrees about the z axis, and the rect turns around its pivot.
        rt.SetLocalRotation(Quaternion::Euler(0, 0, c.rotationZ));
        for (Vector2 p : c.inside) {
            EXPECT_TRUE(rt.ContainsScreenPoint(p)) << c.name << " (" << p.x << ", " << p.y << ")";
        }
        for (Vector2 p : c.outside) {
            EXPECT_FALSE(rt.ContainsScreenPoint(p)) << c.name << " (" << p.x << ", " << p.y << ")";
        }
        // Removing the rect keeps the rows from piling up under the shared root.
        Object::DestroyImmediate(&rt.gameObject());
    }
}

TEST_F(RectTransformTest, RectAndWorldCornersOfStretchedChild) {
    RectTransform& rt = RectTransform::Create("panel", &root());
    rt.SetAnchors(Vector2(0.25f, 0), Vector2(0.75f, 1));
    rt.SetPivot(Vector2(0, 1));
    // With stretched anchors sizeDelta is added to the span: half of 800 plus 10 gives 410 wide,
    // and 600 - 100 gives 500 high.
    rt.SetSizeDelta(Vector2(10, -100));
    rt.SetAnchoredPosition(Vector2(5, -20));
    const Rect r = rt.rect();
    EXPECT_FLOAT_EQ(r.width, 410.0f);
    EXPECT_FLOAT_EQ(r.height, 500.0f);
    // The rect is measured from the pivot. With the pivot at the upper left corner, x starts at 0
    // and y runs from -500 up to 0.
    EXPECT_FLOAT_EQ(r.x, 0.0f);
    EXPECT_FLOAT_EQ(r.y, -500.0f);
    // Corner 0 is the lower left, 1 the upper left and 2 the upper right.
    const auto w = rt.worldCorners();
    // The anchors span x 200..600; the pivot is the upper left corner, moved by (5, -20).
    EXPECT_NEAR(w[1].x, 205.0f, 1e-3f);
    EXPECT_NEAR(w[1].y, 580.0f, 1e-3f);
    EXPECT_NEAR(w[2].x, w[1].x + 410.0f, 1e-3f);
    EXPECT_NEAR(w[0].y, w[1].y - 500.0f, 1e-3f);
}

TEST_F(RectTransformTest, AnchoredPositionSurvivesParentResizeAndReadsDirectMoves) {
    RectTransform& parent = Widget("parent", Vector2(0, 0), Vector2(200, 200));
    RectTransform& child = RectTransform::Create("child", &parent);
    child.SetAnchors(Vector2(1, 1), Vector2(1, 1));
    child.SetAnchoredPosition(Vector2(-10, -10));
    // The child hangs on the parent's upper right corner. As that moves from (200, 200) to (400,
    // 300), the child's position goes from (190, 190) to (390, 290) while its anchored position
    // stays the same.
    parent.SetSizeDelta(Vector2(400, 300));
    EXPECT_EQ(child.anchoredPosition(), Vector2(-10, -10));
    EXPECT_NEAR(child.position().x, 390.0f, 1e-3f);
    EXPECT_NEAR(child.position().y, 290.0f, 1e-3f);
    // Moving the transform itself shows in the anchored position.
    child.SetPosition(Vector3(300, 100, 0));
    // The anchor is at (400, 300), so (300, 100) reads back as (-100, -200).
    EXPECT_EQ(child.anchoredPosition(), Vector2(-100, -200));
    // A new screen size keeps widgets anchored to the corner in place relative to it.
    RectTransform& corner = Widget("corner", Vector2(0, 0), Vector2(10, 10));
    corner.SetAnchors(Vector2(1, 1), Vector2(1, 1));
    corner.SetAnchoredPosition(Vector2(-20, -20));
    // The root's upper right corner moves to (1000, 500), which puts the widget at (980, 480) once
    // the canvases are updated.
    world().input().SetScreen(1000, 500, 96.0f);
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(corner.position().x, 980.0f, 1e-3f);
    EXPECT_NEAR(corner.position().y, 480.0f, 1e-3f);
}

TEST_F(RectTransformTest, OffsetsAndEdgeInsets) {
    RectTransform& rt = RectTransform::Create("r", &root());
    rt.SetAnchors(Vector2(0, 0), Vector2(1, 1));
    // Each offset is measured from its own anchor corner, so an inward offset is positive for the
    // minimum and negative for the maximum. The width left is 800 - 10 - 30 = 760 and the height
    // 600 - 20 - 40 = 540.
    rt.SetOffsetMin(Vector2(10, 20));
    rt.SetOffsetMax(Vector2(-30, -40));
    EXPECT_EQ(rt.offsetMin(), Vector2(10, 20));
    EXPECT_EQ(rt.offsetMax(), Vector2(-30, -40));
    EXPECT_FLOAT_EQ(rt.rect().width, 760.0f);
    EXPECT_FLOAT_EQ(rt.rect().height, 540.0f);

    // The inset counts down from the parent's top edge: 600 - 15 = 585 for the upper side and 50
    // less for the lower. The fixed size replaces the stretched height of 540.
    rt.SetInsetAndSizeFromParentEdge(RectEdge::Top, 15, 50);
    const auto w = rt.worldCorners();
    EXPECT_NEAR(w[1].y, 585.0f, 1e-3f);
    EXPECT_NEAR(w[0].y, 535.0f, 1e-3f);
}

TEST_F(RectTransformTest, ScaleWithScreenSizeMatchesWidthOrHeight) {
    canvas().SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    canvas().SetReferenceResolution(Vector2(400, 400));
    // The width ratio is 800 / 400 = 2 and the height ratio 600 / 400 = 1.5. Halfway between them
    // is the geometric mean, sqrt(2 * 1.5), about 1.732, and not the average 1.75.
    const struct {
        float match;
        float expected;
    } cases[] = {{0.0f, 2.0f}, {1.0f, 1.5f}, {0.5f, std::sqrt(3.0f)}};
    for (const auto& c : cases) {
        canvas().SetMatchWidthOrHeight(c.match);
        Canvas::ForceUpdateCanvases();
        EXPECT_NEAR(canvas().scaleFactor(), c.expected, 1e-4f) << c.match;
        // The root is measured in canvas units, so a larger scale makes it smaller: 800 / 2 = 400
        // when matching width.
        EXPECT_NEAR(root().rect().width, 800.0f / c.expected, 1e-2f);
    }
}

// Expanding, the whole reference fits every screen shape: the canvas is the
// reference along one side and longer along the other.
TEST_F(RectTransformTest, ScaleWithScreenSizeExpandsSoTheReferenceAlwaysFits) {
    canvas().SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    canvas().SetReferenceResolution(Vector2(1280, 720));
    canvas().SetScreenMatchMode(ScreenMatchMode::Expand);
    // The smaller of the two ratios wins. For 2400 x 1080 they are 1.875 and 1.5, so the scale is
    // 1.5 and the canvas 1600 x 720. For 1024 x 768 they are 0.8 and about 1.07, so the scale is
    // 0.8 and the canvas 1280 x 960.
    const struct {
        int width, height;
        float scale, canvasWidth, canvasHeight;
    } cases[] = {{1280, 720, 1.0f, 1280, 720},
                 {2400, 1080, 1.5f, 1600, 720},
                 {1024, 768, 0.8f, 1280, 960},
                 {2560, 1440, 2.0f, 1280, 720},
                 {720, 1280, 0.5625f, 1280, 2275.56f}};
    for (const auto& c : cases) {
        world().input().SetScreen(c.width, c.height, 96.0f);
        Canvas::ForceUpdateCanvases();
        EXPECT_NEAR(canvas().scaleFactor(), c.scale, 1e-4f) << c.width << "x" << c.height;
        EXPECT_NEAR(root().rect().width, c.canvasWidth, 1e-1f) << c.width << "x" << c.height;
        EXPECT_NEAR(root().rect().height, c.canvasHeight, 1e-1f) << c.width << "x" << c.height;
    }
}

TEST(RectMathTest, QuadContainsIncludesEdgesAndRejectsDegenerate) {
    const std::array<Vector2, 4> quad = RectMath::Corners(Rect(0, 0, 10, 10));
    EXPECT_TRUE(RectMath::QuadContains(quad, Vector2(0, 0)));
    EXPECT_TRUE(RectMath::QuadContains(quad, Vector2(10, 5)));
    EXPECT_FALSE(RectMath::QuadContains(quad, Vector2(10.01f, 5)));
    // A quad without area contains nothing, not even a point lying on its line, so a widget
    // collapsed to zero width cannot be hit.
    EXPECT_FALSE(RectMath::QuadContains(RectMath::Corners(Rect(0, 0, 0, 10)), Vector2(0, 5)));
}

}  // namespace
}  // namespace sk::uitest
