/*
 * Checks the shot arithmetic with fixed numbers in place of random ones, so each expected value
 * can be worked out by hand. The inputs need no world or weapon object.
 */
#include "character/weapons/WeaponFiring.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

TEST(WeaponFiringTest, RecoilFollowsThePatternAndHoldsItsLastPoint) {
    RecoilPatternData pattern;
    pattern.patternPoints = {Vector2(0, 1), Vector2(0.5f, 2), Vector2(-1, 3)};
    pattern.recoilScaleX = 2.0f;
    pattern.recoilScaleY = 0.5f;
    struct Case {
        const char* name;
        bool use;
        int k;
        Vector2 kick;
    };
    const Case cases[] = {
        {"first bullet after a reset: first point", true, 0, Vector2(0, 0.5f)},
        {"second bullet", true, 1, Vector2(1, 1)},
        {"last point", true, 2, Vector2(-2, 1.5f)},
        {"past the pattern: the last point again", true, 7, Vector2(-2, 1.5f)},
        {"pattern switched off", false, 1, Vector2(0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WeaponFiring::RecoilKick(c.use, &pattern, c.k), c.kick);
    }
    // An empty pattern has no last point to hold, so it must give no kick, just like a null one.
    const RecoilPatternData empty;
    EXPECT_EQ(WeaponFiring::RecoilKick(true, &empty, 0), Vector2(0, 0));
    EXPECT_EQ(WeaponFiring::RecoilKick(true, nullptr, 0), Vector2(0, 0));
}

// At the low ends x is 10 + 4 x (0 - 0.5) = 8 and y is 20 + 6 x (0 - 0.5) = 17. In the kick row
// the zero errorDelta cancels r1 and r2, leaving 10 - 2 = 8 and 20 + 1 = 21.
TEST(WeaponFiringTest, SpreadAddsTheKickAndACentredRandomShareOfTheErrorDelta) {
    struct Case {
        const char* name;
        Vector2 kick;
        Vector3 errorDelta;
        float r1, r2;
        Vector3 euler;
    };
    const Vector3 start(10, 20, 30);
    const Case cases[] = {
        {"no kick, middle of the spread: straight", {0, 0}, {4, 6, 0}, 0.5f, 0.5f, {10, 20, 30}},
        {"spread at its low ends", {0, 0}, {4, 6, 0}, 0.0f, 0.0f, {8, 17, 30}},
        {"spread at its high ends", {0, 0}, {4, 6, 0}, 1.0f, 1.0f, {12, 23, 30}},
        {"kick up and right: pitch down by y, yaw by x",
         {1, 2},
         {0, 0, 0},
         0.9f,
         0.1f,
         {8, 21, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WeaponFiring::SpreadEuler(start, c.kick, c.errorDelta, c.r1, c.r2), c.euler);
    }
}

TEST(WeaponFiringTest, QueuedShotsTakeThePivotsInTurn) {
    const int expected[] = {0, 1, 2, 0, 1};
    for (int shot = 0; shot < 5; ++shot)
        EXPECT_EQ(WeaponFiring::QueuePivot(shot, 3), expected[shot]);
    // No pivots must give 0 before the remainder is taken, since that would divide by zero.
    EXPECT_EQ(WeaponFiring::QueuePivot(4, 0), 0);
}

}  // namespace
}  // namespace sk
