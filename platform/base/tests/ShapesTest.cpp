/*
 * Pins the edge rules and derived values of the rectangle, box, ray and colour types with small
 * hand-computed cases. The shapes differ on purpose at their borders: a Rect leaves out its max
 * edges and does not count touching as overlap, while Bounds includes its faces and does. Tests
 * that follow one object through several setters depend on the order of the steps, since each
 * expected value builds on the last.
 */
#include <gtest/gtest.h>

#include "platform/base/Bounds.h"
#include "platform/base/Color.h"
#include "platform/base/Ray.h"
#include "platform/base/Rect.h"
#include "platform/base/tests/Near.h"

namespace sk {
namespace {

using sk::testing::Near;

TEST(RectTest, ContainsIncludesMinEdgesOnly) {
    const Rect r(0, 0, 10, 10);
    const struct {
        Vector2 p;
        bool inside;
    } cases[] = {{{0, 0}, true},   {{9.99f, 9.99f}, true}, {{10, 10}, false}, {{5, 10}, false},
                 {{10, 5}, false}, {{-0.01f, 5}, false},   {{5, 5}, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(r.Contains(c.p), c.inside) << c.p.ToString();
    }
    // Negative sizes make this span 0 to 10 on both axes, but its stored min edge is 10. The plain
    // test therefore rejects 5, and the extra argument accepts it.
    const Rect inverted(10, 10, -10, -10);
    EXPECT_FALSE(inverted.Contains(Vector3(5, 5, 0)));
    EXPECT_TRUE(inverted.Contains(Vector3(5, 5, 0), true));
}

TEST(RectTest, OverlapsIsStrict) {
    const Rect r(0, 0, 10, 10);
    EXPECT_FALSE(r.Overlaps({10, 0, 5, 5}));
    EXPECT_TRUE(r.Overlaps({9, 9, 5, 5}));
    // This one covers y from -5 to 0, so it shares just the edge y = 0 with r.
    EXPECT_FALSE(r.Overlaps({0, -5, 10, 5}));
    EXPECT_TRUE(r.Overlaps({2, 2, 1, 1}));
    // Spans x 8..12 once normalised; taken literally its min edge lies past r.
    EXPECT_FALSE(r.Overlaps({12, 5, -4, 2}));
    EXPECT_TRUE(r.Overlaps({12, 5, -4, 2}, true));
}

TEST(RectTest, DerivedValuesAndEdges) {
    Rect r(1, 2, 4, 6);
    EXPECT_EQ(r.center(), Vector2(3, 5));
    EXPECT_EQ(r.min(), Vector2(1, 2));
    EXPECT_EQ(r.max(), Vector2(5, 8));
    // Moving the left edge from 1 to 0 leaves the right edge at 5, so the width grows from 4 to 5.
    r.SetXMin(0);
    EXPECT_EQ(r.width, 5.0f);
    EXPECT_EQ(r.xMax(), 5.0f);
    // The size stays 5 by 6, so the min corner lands half of that below the centre.
    r.SetCenter({0, 0});
    EXPECT_EQ(r.min(), Vector2(-2.5f, -3));
    EXPECT_EQ(Rect::MinMaxRect(1, 1, 4, 5), Rect(1, 1, 3, 4));
}

TEST(BoundsTest, ContainsAndIntersectsIncludeFaces) {
    // The second argument is the full size, so this box reaches from -1 to 1 on each axis.
    const Bounds b(Vector3::zero, Vector3(2, 2, 2));
    EXPECT_TRUE(b.Contains({1, 1, 1}));
    EXPECT_TRUE(b.Contains({0, 0, 0}));
    EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
    // A box of size 2 centred at x = 2 starts at x = 1, exactly on the face of b. At 2.1 it starts
    // at 1.1 and misses.
    EXPECT_TRUE(b.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));
    EXPECT_FALSE(b.Intersects(Bounds({2.1f, 0, 0}, {2, 2, 2})));
    // Each axis is clamped by itself: 5 becomes 1, 0.5 stays, and -3 becomes -1.
    EXPECT_TRUE(Near(b.ClosestPoint({5, 0.5f, -3}), {1, 0.5f, -1}));
    EXPECT_EQ(b.ClosestPoint({0.5f, 0, 0}), Vector3(0.5f, 0, 0));
    EXPECT_NEAR(b.SqrDistance({3, 0, 0}), 4.0f, 1e-5f);
}

TEST(BoundsTest, EncapsulateAndExpand) {
    // A box of zero size is still a point at the origin, and that point stays part of whatever is
    // added later.
    Bounds b(Vector3::zero, Vector3::zero);
    b.Encapsulate(Vector3(2, -1, 0));
    b.Encapsulate(Vector3(-2, 3, 1));
    EXPECT_TRUE(Near(b.min(), {-2, -1, 0}));
    EXPECT_TRUE(Near(b.max(), {2, 3, 1}));
    b.Encapsulate(Bounds({10, 0, 0}, {2, 2, 2}));
    EXPECT_TRUE(Near(b.max(), {11, 3, 1}));
    // The amount is added to the full size, so each face moves by 1. The min z was already -1 from
    // the box added above, hence -2.
    b.Expand(2);
    EXPECT_TRUE(Near(b.min(), {-3, -2, -2}));
}

TEST(BoundsTest, IntersectRay) {
    const Bounds b(Vector3::zero, Vector3(2, 2, 2));
    float distance = -1;
    EXPECT_TRUE(b.IntersectRay(Ray({-5, 0, 0}, Vector3::right), distance));
    EXPECT_NEAR(distance, 4.0f, 1e-5f);
    // A ray that starts inside hits at distance zero instead of reporting the far face.
    EXPECT_TRUE(b.IntersectRay(Ray(Vector3::zero, Vector3::up), distance));
    EXPECT_EQ(distance, 0.0f);
    EXPECT_FALSE(b.IntersectRay(Ray({-5, 0, 0}, Vector3::left)));
    EXPECT_FALSE(b.IntersectRay(Ray({-5, 3, 0}, Vector3::right)));
    // The ray enters at (-1, -1, 0) after moving 4 on both axes, so the distance is sqrt(32).
    // Measured in multiples of the unnormalised (1, 1, 0) it would be 4.
    EXPECT_TRUE(b.IntersectRay(Ray({-5, -5, 0}, Vector3(1, 1, 0)), distance));
    EXPECT_NEAR(distance, std::sqrt(32.0f), 1e-4f);
}

TEST(RayTest, DirectionIsNormalised) {
    Ray ray({1, 2, 3}, {0, 0, 5});
    EXPECT_EQ(ray.direction(), Vector3::forward);
    EXPECT_EQ(ray.GetPoint(2), Vector3(1, 2, 5));
    ray.SetDirection({0, -3, 0});
    EXPECT_EQ(ray.direction(), Vector3::down);
}

TEST(ColorTest, ByteConversionsRoundAndClamp) {
    const struct {
        Color in;
        Color32 out;
    } cases[] = {
        {{1, 0.5f, 0, 0.2f}, {255, 128, 0, 51}},
        {{2, -1, 0.999f, 1}, {255, 0, 255, 255}},
        {{0.00196f, 0.00197f, 0, 1}, {0, 1, 0, 255}},
    };
    // Channels are clamped to 0..1, scaled by 255 and rounded: 0.5 gives 127.5 and so 128, 0.00196
    // gives 0.4998 and so 0, and 0.00197 gives 0.502 and so 1.
    for (const auto& c : cases) {
        const Color32 got = c.in;
        EXPECT_EQ(got, c.out) << c.in.ToString() << " -> " << got.ToString();
    }
    const Color back = Color32(255, 51, 0, 128);
    EXPECT_EQ(back, Color(1, 0.2f, 0, 128 / 255.0f));
    // Byte blending drops the fraction, so 127.5 becomes 127, unlike the conversion from Color,
    // which rounds up to 128.
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 255, 255, 255}, 0.5f), Color32(127, 127, 127, 127));
}

TEST(ColorTest, HsvConversions) {
    // Hue is a fraction of a full turn, and greys report hue and saturation 0. For (0.2, 0.4, 0.1)
    // the spread is 0.3, so saturation is 0.3 / 0.4 = 0.75 and hue is (2 + (0.1 - 0.2) / 0.3) / 6
    // = 5/18.
    const struct {
        Color rgb;
        float h, s, v;
    } cases[] = {
        {Color::red, 0, 1, 1},
        {Color::green, 1 / 3.0f, 1, 1},
        {Color::blue, 2 / 3.0f, 1, 1},
        {Color(1, 1, 0), 1 / 6.0f, 1, 1},
        {Color::magenta, 5 / 6.0f, 1, 1},
        {Color(0.5f, 0.5f, 0.5f), 0, 0, 0.5f},
        {Color::black, 0, 0, 0},
        {Color(0.2f, 0.4f, 0.1f), 5 / 18.0f, 0.75f, 0.4f},
    };
    for (const auto& c : cases) {
        float h, s, v;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-4f) << c.rgb.ToString();
        EXPECT_NEAR(s, c.s, 1e-4f) << c.rgb.ToString();
        EXPECT_NEAR(v, c.v, 1e-4f) << c.rgb.ToString();
        EXPECT_EQ(Color::HSVToRGB(c.h, c.s, c.v), c.rgb) << c.rgb.ToString();
    }
    // The last argument lets a value above 1 through; without it the 2 is clamped to 1.
    EXPECT_EQ(Color::HSVToRGB(0.5f, 1, 2, true), Color(0, 2, 2));
    EXPECT_EQ(Color::HSVToRGB(0.5f, 1, 2, false), Color(0, 1, 1));
    EXPECT_EQ(Color::HSVToRGB(1.0f, 1, 1), Color::red);
}

TEST(ColorTest, LerpConstantsAndText) {
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 3), Color::white);
    EXPECT_EQ(Color::clear.a, 0.0f);
    EXPECT_EQ(Color::grey, Color::gray);
    EXPECT_EQ(Color::red.ToString(), "RGBA(1.000, 0.000, 0.000, 1.000)");
    EXPECT_EQ(Color32(255, 0, 10, 255).ToString(), "RGBA(255, 0, 10, 255)");
    // Scaling applies to alpha as well, so white at half strength is also half transparent.
    EXPECT_EQ(Color::white * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
}

}  // namespace
}  // namespace sk
