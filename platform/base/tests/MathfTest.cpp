/*
 * Pins down the scalar math helpers with tables of worked values: angle wrapping, rounding,
 * interpolation, damped motion and powers of two. Most expectations sit at edges such as ties,
 * zero lengths and half turns. The damping tests step frame by frame, feeding each returned value
 * and the updated velocity into the next call. One test installs a process-wide frame time source
 * and must remove it again, since the other tests share it.
 */
#include "platform/base/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sk {
namespace {

// The Repeat and PingPong tables reuse this struct: there, current is the input value and target
// is the length.
struct AngleCase {
    float current;
    float target;
    float expected;
};

TEST(MathfTest, DeltaAngleTakesTheShortestWayRound) {
    // Results lie above -180 and up to +180, so a half turn comes out as +180 in either direction.
    // From -725 to 725 the difference is 1450; four full turns (1440) drop out and leave 10.
    const AngleCase cases[] = {
        {0, 90, 90},    {0, 270, -90},   {350, 10, 20}, {10, 350, -20},
        {0, 180, 180},  {0, -180, 180},  {0, 540, 180}, {720, 0, 0},
        {0, 190, -170}, {-725, 725, 10}, {90, 90, 0},   {0, 180.5f, -179.5f},
    };
    for (const AngleCase& c : cases) {
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.expected, 1e-3f)
            << c.current << " -> " << c.target;
    }
}

TEST(MathfTest, RepeatWrapsIntoHalfOpenRange) {
    // Negative input wraps upwards, unlike fmod, which keeps the sign: -0.5 with length 2 gives
    // 1.5, not -0.5. The length itself maps to 0.
    const AngleCase cases[] = {
        {370, 360, 10},  {-10, 360, 350},  {360, 360, 0}, {0, 360, 0},
        {5.5f, 2, 1.5f}, {-0.5f, 2, 1.5f}, {-4, 2, 0},
    };
    for (const AngleCase& c : cases) {
        EXPECT_NEAR(Mathf::Repeat(c.current, c.target), c.expected, 1e-4f)
            << "Repeat(" << c.current << ", " << c.target << ")";
    }
    // A tiny negative value rounds to the length in float; it must stay below it.
    const float tiny = Mathf::Repeat(-1e-7f, 360.0f);
    EXPECT_GE(tiny, 0.0f);
    EXPECT_LT(tiny, 360.0f);
    // A zero length gives 0 instead of the NaN that a division by it could produce.
    EXPECT_EQ(Mathf::Repeat(5.0f, 0.0f), 0.0f);
}

TEST(MathfTest, PingPongBouncesBetweenZeroAndLength) {
    // The pattern repeats every twice the length. For 9.5 with length 3, taking off one period of
    // 6 leaves 3.5, which is past the top, so the result is 6 - 3.5 = 2.5.
    const AngleCase cases[] = {
        {0, 3, 0}, {1, 3, 1}, {3, 3, 3},  {4, 3, 2},
        {6, 3, 0}, {7, 3, 1}, {-1, 3, 1}, {9.5f, 3, 2.5f},
    };
    for (const AngleCase& c : cases) {
        EXPECT_NEAR(Mathf::PingPong(c.current, c.target), c.expected, 1e-4f)
            << "PingPong(" << c.current << ", " << c.target << ")";
    }
}

TEST(MathfTest, RoundGoesHalfToEven) {
    // Ties go to the even neighbour: 2.5 gives 2 but 3.5 gives 4. A float holds 1000000.5 exactly,
    // so the last case is a real tie too. Rounding -0.4 may give -0.0, which still compares equal
    // to 0.
    const struct {
        float value;
        int expected;
    } cases[] = {
        {2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {-3.5f, -4}, {0.5f, 0}, {1.5f, 2},
        {2.4f, 2}, {2.6f, 3}, {-0.4f, 0},  {-1.6f, -2}, {7.0f, 7}, {1e6f + 0.5f, 1000000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.expected) << c.value;
        EXPECT_EQ(Mathf::Round(c.value), static_cast<float>(c.expected)) << c.value;
    }
}

TEST(MathfTest, FloorCeilAndSign) {
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::FloorToInt(2.999f), 2);
    EXPECT_EQ(Mathf::CeilToInt(2.001f), 3);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero counts as positive here, so a test of the sign bit alone would not do.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
}

TEST(MathfTest, LerpFamily) {
    EXPECT_EQ(Mathf::Lerp(10, 20, 1.5f), 20.0f);
    EXPECT_EQ(Mathf::Lerp(10, 20, -1.0f), 10.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(10, 20, 1.5f), 25.0f);
    EXPECT_EQ(Mathf::InverseLerp(0, 10, 15), 1.0f);
    // The ends may run downwards: (2.5 - 10) / (0 - 10) = 0.75. Equal ends, as in the next check,
    // give 0.
    EXPECT_EQ(Mathf::InverseLerp(10, 0, 2.5f), 0.75f);
    EXPECT_EQ(Mathf::InverseLerp(5, 5, 7), 0.0f);
    // The short way through 360, not back through 180.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(10, 350, 0.5f), 0.0f, 1e-4f);
    EXPECT_NEAR(Mathf::SmoothStep(0, 10, 0.5f), 5.0f, 1e-5f);
    // The curve is t * t * (3 - 2t): 0.0625 * 2.5 = 0.15625, times 10 is 1.5625.
    EXPECT_NEAR(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f, 1e-5f);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 2.0f), 10.0f);
}

TEST(MathfTest, MoveTowardsNeverOvershoots) {
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 30), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3.0f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f, 1e-4f);
    // The gap is only 20 degrees, so a step of 30 lands on the target as given, 10 and not 370.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 30), 10.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(10, 350, 5), 5.0f, 1e-4f);
}

TEST(MathfTest, ClampAndApproximately) {
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-1.5f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(1.0001f), 1.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
    // The tolerance grows with the size of the operands: a gap of 0.5 passes at one million, while
    // 1e-6 is already too far from zero below.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-6f));
    EXPECT_EQ(Mathf::Max({3.0f, -1.0f, 7.5f, 2.0f}), 7.5f);
    EXPECT_EQ(Mathf::Min({3, -1, 7, 2}), -1);
}

TEST(MathfTest, SmoothDampReachesTargetWithoutOvershoot) {
    float value = 0.0f;
    float velocity = 0.0f;
    float previous = value;
    // 200 frames of 0.02 make 4 seconds, over 13 times the smoothing time of 0.3, so the value has
    // settled by the end.
    for (int frame = 0; frame < 200; ++frame) {
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.02f);
        ASSERT_GE(value, previous) << "moved backwards at frame " << frame;
        ASSERT_LE(value, 10.0f) << "overshot at frame " << frame;
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    EXPECT_NEAR(velocity, 0.0f, 1e-2f);
}

TEST(MathfTest, SmoothDampHonoursMaxSpeed) {
    float value = 0.0f;
    float velocity = 0.0f;
    for (int frame = 0; frame < 50; ++frame) {  // one second
        value = Mathf::SmoothDamp(value, 100.0f, velocity, 0.1f, 2.0f, 0.02f);
    }
    // At most 2 units per second for one second allows about 2 units. The lower bound leaves room
    // for speeding up, and without the cap the value would be close to 100.
    EXPECT_GT(value, 1.0f);
    EXPECT_LT(value, 2.5f);
}

TEST(MathfTest, SmoothDampWithZeroDeltaTimeKeepsState) {
    float velocity = 1.5f;
    EXPECT_EQ(Mathf::SmoothDamp(4.0f, 4.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 4.0f);
    // The velocity belongs to the caller, so a zero-length step must hand it back unchanged
    // instead of deriving one from a division by zero.
    EXPECT_EQ(velocity, 1.5f);
    EXPECT_EQ(Mathf::SmoothDamp(1.0f, 4.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 1.0f);
}

TEST(MathfTest, SmoothDampAngleCrossesZero) {
    float angle = 350.0f;
    float velocity = 0.0f;
    for (int frame = 0; frame < 200; ++frame) {
        angle = Mathf::SmoothDampAngle(angle, 10.0f, velocity, 0.2f, Mathf::Infinity, 0.02f);
        // The angle is not wrapped on the way: it climbs from 350 towards 370, so a value below
        // 350 would mean it turned backwards.
        ASSERT_GE(angle, 350.0f) << "went the long way round";
    }
    EXPECT_NEAR(Mathf::DeltaAngle(angle, 10.0f), 0.0f, 1e-2f);
}

TEST(MathfTest, DefaultDeltaTimeComesFromInstalledSource) {
    float velocity = 0.0f;
    // Holds only while no source is installed, so this test depends on others leaving none behind.
    // The zero-length step that follows also keeps velocity at 0 for the comparison below.
    EXPECT_EQ(Mathf::FrameDeltaTime(), 0.0f);
    EXPECT_EQ(Mathf::SmoothDamp(0.0f, 10.0f, velocity, 0.3f), 0.0f);
    Mathf::SetFrameDeltaTimeSource([] { return 0.1f; });
    const float withSource = Mathf::SmoothDamp(0.0f, 10.0f, velocity, 0.3f);
    Mathf::SetFrameDeltaTimeSource(nullptr);
    // The call above has changed velocity, so the explicit 0.1 step needs a fresh zero to start
    // from the same state.
    float expectedVelocity = 0.0f;
    EXPECT_EQ(withSource,
              Mathf::SmoothDamp(0.0f, 10.0f, expectedVelocity, 0.3f, Mathf::Infinity, 0.1f));
    EXPECT_GT(withSource, 0.0f);
}

TEST(MathfTest, PowersOfTwo) {
    // The closest power of a value halfway between two is the larger one: 6 is 2 away from both 4
    // and 8 and gives 8, while 5 gives 4.
    const struct {
        int value;
        int next;
        int closest;
        bool isPower;
    } cases[] = {
        {1, 1, 1, true},  {2, 2, 2, true},           {3, 4, 4, false},         {5, 8, 4, false},
        {6, 8, 8, false}, {1023, 1024, 1024, false}, {1024, 1024, 1024, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.value), c.next) << c.value;
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.value), c.closest) << c.value;
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.value), c.isPower) << c.value;
    }
    EXPECT_EQ(Mathf::NextPowerOfTwo(0), 0);
    EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
}

}  // namespace
}  // namespace sk
