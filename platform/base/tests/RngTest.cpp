/*
 * Checks Rng through its observable output: the raw sequence, replay after seeding, range limits
 * and geometric samples. Its generators start from fixed seeds, so the statistical checks draw the
 * same numbers on each run and a failure can be repeated.
 */
#include "platform/base/Rng.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace sk {
namespace {

TEST(RngTest, MatchesThePcg32ReferenceSequence) {
    // Published output of the reference generator seeded with state 42, stream 54.
    Rng rng(42, 54);
    const std::uint32_t expected[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                      0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (const std::uint32_t e : expected) {
        EXPECT_EQ(rng.NextUInt(), e);
    }
}

TEST(RngTest, SeedsReplayAndStateRestores) {
    Rng a(7);
    Rng b(7);
    Rng c(8);
    bool differs = false;
    for (int i = 0; i < 16; ++i) {
        const std::uint32_t x = a.NextUInt();
        EXPECT_EQ(x, b.NextUInt());
        // Two seeds may agree on a single draw, so one difference in 16 is enough. Once it is
        // found, the short circuit stops drawing from c, which is not used again.
        differs = differs || x != c.NextUInt();
    }
    EXPECT_TRUE(differs);
    // Saved 16 draws in, so the restore has to return to mid-sequence rather than to the seed.
    const Rng::State saved = a.GetState();
    std::vector<int> first;
    for (int i = 0; i < 8; ++i) {
        first.push_back(a.Range(0, 1000));
    }
    a.SetState(saved);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(a.Range(0, 1000), first[static_cast<std::size_t>(i)]);
    }
    // By now a is 24 draws in and b only 16, so they agree only if Seed discards the old position.
    a.Seed(7);
    b.Seed(7);
    EXPECT_EQ(a.NextULong(), b.NextULong());
}

TEST(RngTest, IntegerRangeExcludesMaxAndCoversEveryValue) {
    Rng rng(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = rng.Range(-2, 4);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    // The values are -2 to 3, so 4 - (-2) = 6 of them.
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(rng.Range(3, 3), 3);
    std::set<int> reversed;
    for (int i = 0; i < 500; ++i) {
        reversed.insert(rng.Range(5, 2));
    }
    // With the bounds reversed, the first argument is still included and the second excluded: 5,
    // 4, 3 but not 2.
    EXPECT_EQ(reversed, (std::set<int>{3, 4, 5}));
    for (int i = 0; i < 100; ++i) {
        // The span, 2^32 - 1, does not fit in an int.
        const int wide = rng.Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
    }
    EXPECT_EQ(rng.NextBelow(0), 0u);
    EXPECT_EQ(rng.NextBelow(1), 0u);
}

TEST(RngTest, FloatRangesStayInBounds) {
    Rng rng(99);
    double sum = 0;
    for (int i = 0; i < 5000; ++i) {
        const float v = rng.Value01();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        const float r = rng.Range(-3.0f, 5.0f);
        ASSERT_GE(r, -3.0f);
        ASSERT_LE(r, 5.0f);
        const double d = rng.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
    // Far from a biased generator; a fair one lands within a few hundredths.
    EXPECT_NEAR(sum / 5000.0, 0.5, 0.03);
    EXPECT_EQ(rng.Range(2.0f, 2.0f), 2.0f);
}

TEST(RngTest, GeometricSamples) {
    Rng rng(5);
    for (int i = 0; i < 500; ++i) {
        ASSERT_LE(rng.InsideUnitCircle().sqrMagnitude(), 1.0f);
        ASSERT_LE(rng.InsideUnitSphere().sqrMagnitude(), 1.0f);
        ASSERT_NEAR(rng.OnUnitSphere().magnitude(), 1.0f, 1e-5f);
        const Quaternion q = rng.Rotation();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
}

}  // namespace
}  // namespace sk
