/*
 * Samples the easing curves at both ends, at chosen midpoints and across their range. Evaluate
 * takes just a curve and a progress value, so the tests need no world or fixture. One test walks
 * the enum by number, one reads a table of expected values, and the last scans for overshoot.
 */
#include "platform/ui/Easing.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

TEST(EasingTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The walk relies on Linear being the first enumerator and InOutBounce the last: a curve added
    // outside that span goes unchecked.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const auto ease = static_cast<Ease>(e);
        EXPECT_NEAR(Easing::Evaluate(ease, 0.0f), 0.0f, 1e-6f) << Easing::Name(ease);
        EXPECT_NEAR(Easing::Evaluate(ease, 1.0f), 1.0f, 1e-6f) << Easing::Name(ease);
        // Just inside the ends the curves stay near their ends (no jumps; circ is steepest).
        EXPECT_NEAR(Easing::Evaluate(ease, 1e-4f), 0.0f, 0.02f) << Easing::Name(ease);
        EXPECT_NEAR(Easing::Evaluate(ease, 1.0f - 1e-4f), 1.0f, 0.02f) << Easing::Name(ease);
        // Out of range progress is clamped.
        EXPECT_EQ(Easing::Evaluate(ease, -1.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(ease, 2.0f), 1.0f);
    }
}

struct MidCase {
    Ease ease;
    float t;
    float expected;
};

TEST(EasingTest, KnownValues) {
    const MidCase cases[] = {
        {Ease::Linear, 0.25f, 0.25f},       {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},
    };
    // InOutQuad mirrors its halves: 2 * 0.25 * 0.25 = 0.125 at a quarter, and 1 - 0.125 = 0.875 at
    // three quarters.
    for (const auto& c : cases) {
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f)
            << Easing::Name(c.ease) << " at " << c.t;
    }
}

TEST(EasingTest, BackCurvesOvershoot) {
    float maxOut = 0.0f;
    float minIn = 0.0f;
    for (int i = 1; i < 100; ++i) {
        const float t = static_cast<float>(i) / 100.0f;
        maxOut = std::max(maxOut, Easing::Evaluate(Ease::OutBack, t));
        minIn = std::min(minIn, Easing::Evaluate(Ease::InBack, t));
    }
    // The margin of 0.05 tells a real overshoot from rounding error.
    EXPECT_GT(maxOut, 1.05f);
    EXPECT_LT(minIn, -0.05f);
}

}  // namespace
}  // namespace sk
