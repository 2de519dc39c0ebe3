/*
 * Checks the two time-based value sources of the animation code, curves and colour gradients, by
 * sampling them at chosen times and comparing with values worked out by hand. Both tables include
 * times outside the keys, where the nearest end value must hold.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/anim/AnimationCurve.h"
#include "platform/anim/Gradient.h"

namespace sk {
namespace {

// Keyframe takes time, value, incoming and outgoing tangent. The eased curve has flat ends, so it
// follows 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625. An infinite tangent makes a step,
// so at 0.9 the value is still 1 and not near 5.
TEST(CurveTest, EvaluatesHermiteSegmentsAndHoldsTheEnds) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* label;
        AnimationCurve curve;
        float time;
        float expected;
    };
    const Case cases[] = {
        {"no keys", AnimationCurve(), 0.3f, 0.0f},
        {"one key", AnimationCurve({Keyframe(2, 7)}), -5.0f, 7.0f},
        {"linear middle", AnimationCurve::Linear(0, 0, 2, 10), 0.5f, 2.5f},
        {"linear before", AnimationCurve::Linear(0, 0, 2, 10), -1.0f, 0.0f},
        {"linear after", AnimationCurve::Linear(0, 0, 2, 10), 3.0f, 10.0f},
        {"ease quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"ease middle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        {"constant", AnimationCurve::Constant(0, 1, 4), 0.7f, 4.0f},
        {"step holds", AnimationCurve({Keyframe(0, 1, 0, inf), Keyframe(1, 5, inf, 0)}), 0.9f,
         1.0f},
        {"three keys second segment",
         AnimationCurve({Keyframe(0, 0, 0, 1), Keyframe(1, 1, 1, 1), Keyframe(2, 2, 1, 0)}), 1.5f,
         1.5f},
        {"unsorted keys", AnimationCurve({Keyframe(1, 1, 1, 0), Keyframe(0, 0, 0, 1)}), 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f);
    }
    AnimationCurve curve;
    // AddKey returns the index where the key landed, or -1 if its time is taken. The key at 0 goes
    // in front of the one at 1, hence index 0 twice. Removing index 9 changes nothing, leaving two
    // keys.
    EXPECT_EQ(curve.AddKey(1, 1), 0);
    EXPECT_EQ(curve.AddKey(0, 0), 0) << "kept in time order";
    EXPECT_EQ(curve.AddKey(1, 3), -1) << "one key per time";
    curve.RemoveKey(9);
    EXPECT_EQ(curve.length(), 2);
}

TEST(CurveTest, GradientBlendsOrHoldsColourAndAlphaApart) {
    // Alpha ends at 0.5 while colour runs to 1, so at 0.25 colour is a quarter of the way but
    // alpha already half. Fixed mode takes the next key at or after the time: at 0.25 that is blue
    // with alpha 0.
    Gradient g({{Color::red, 0.0f}, {Color::blue, 1.0f}}, {{1.0f, 0.0f}, {0.0f, 0.5f}});
    struct Case {
        GradientMode mode;
        float time;
        Color expected;
    };
    const Case cases[] = {
        {GradientMode::Blend, 0.0f, Color(1, 0, 0, 1)},
        {GradientMode::Blend, 0.25f, Color(0.75f, 0, 0.25f, 0.5f)},
        {GradientMode::Blend, 0.75f, Color(0.25f, 0, 0.75f, 0)},
        {GradientMode::Blend, 7.0f, Color(0, 0, 1, 0)},
        {GradientMode::Fixed, 0.25f, Color(0, 0, 1, 0)},
        {GradientMode::Fixed, 0.0f, Color(1, 0, 0, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        g.SetMode(c.mode);
        EXPECT_EQ(g.Evaluate(c.time), c.expected);
    }
    EXPECT_EQ(Gradient().Evaluate(0.5f), Color::white);
}

}  // namespace
}  // namespace sk
