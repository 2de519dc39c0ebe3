/*
 * Checks the vector types with small geometric cases: products, angles, projections, blending and
 * stepwise motion. The == operator on vectors is approximate, so EXPECT_EQ on whole vectors
 * already allows a tiny error. Near serves for computed results, and single components are
 * compared where the tolerance would hide a difference.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/base/Vector4.h"
#include "platform/base/tests/Near.h"

namespace sk {
namespace {

using sk::testing::Near;

TEST(VectorTest, CrossIsLeftHanded) {
    // The last row traces the formula: y is a.z * b.x - a.x * b.z = 0 - 2 * 3 = -6. Swapping the
    // operands flips the sign, as the first two rows show.
    const struct {
        Vector3 a, b, expected;
    } cases[] = {
        {Vector3::right, Vector3::up, Vector3::forward},
        {Vector3::up, Vector3::right, Vector3::back},
        {Vector3::up, Vector3::forward, Vector3::right},
        {Vector3::forward, Vector3::up, Vector3::left},
        {Vector3(2, 0, 0), Vector3(0, 0, 3), Vector3(0, -6, 0)},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(Near(Vector3::Cross(c.a, c.b), c.expected));
    }
}

TEST(VectorTest, NormalizedTreatsTinyVectorsAsZero) {
    // Compares the component, since the approximate == could take an unscaled 1e-6 for zero.
    // Together with the next line this places the cut-off between 1e-6 and 2e-5.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized().x, 0.0f);
    EXPECT_TRUE(Near(Vector3(2e-5f, 0, 0).normalized(), Vector3::right));
    EXPECT_TRUE(Near(Vector3(3, 0, 4).normalized(), Vector3(0.6f, 0, 0.8f)));
    EXPECT_EQ(Vector2(0, 1e-6f).normalized().y, 0.0f);
    EXPECT_TRUE(Near(Vector2(0, -5).normalized(), Vector2::down));
    Vector3 v(0, 10, 0);
    v.Normalize();
    EXPECT_EQ(v, Vector3::up);
}

TEST(VectorTest, EqualityIsApproximate) {
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1 + 1e-6f, 2, 3 - 1e-6f));
    EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1.001f, 2, 3));
    EXPECT_TRUE(Vector3(1, 2, 3) != Vector3(1, 2, 3.1f));
    EXPECT_TRUE(Vector2(5, 5) == Vector2(5, 5 + 1e-6f));
    EXPECT_FALSE(Vector4(0, 0, 0, 1) == Vector4(0, 0, 0, 1.01f));
}

TEST(VectorTest, AnglesInDegrees) {
    EXPECT_NEAR(Vector3::Angle(Vector3::right, Vector3::up), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(Vector3::right, Vector3::left), 180.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(Vector3(1, 1, 0), Vector3::right), 45.0f, 1e-3f);
    // A zero vector has no direction, so the angle is defined as 0 instead of coming from a
    // division by zero length.
    EXPECT_EQ(Vector3::Angle(Vector3::zero, Vector3::up), 0.0f);
    // Positive is clockwise seen from above, as a positive yaw.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90.0f, 1e-4f);
    // In 2D a positive angle runs counter-clockwise, from right to up.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f, 1e-4f);
}

TEST(VectorTest, ProjectionsAndReflection) {
    // Only the direction of the second vector counts: 15 / 25 * 5 = 3, whatever its length.
    EXPECT_TRUE(Near(Vector3::Project(Vector3(3, 4, 0), Vector3(5, 0, 0)), Vector3(3, 0, 0)));
    EXPECT_EQ(Vector3::Project(Vector3(3, 4, 0), Vector3::zero), Vector3::zero);
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(Vector3(3, 4, 5), Vector3::up), Vector3(3, 0, 5)));
    EXPECT_TRUE(Near(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up), Vector3(1, 1, 0)));
    EXPECT_TRUE(Near(Vector2::Reflect(Vector2(1, -2), Vector2::up), Vector2(1, 2)));
}

TEST(VectorTest, MoveTowardsAndClampMagnitude) {
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::zero, Vector3(10, 0, 0), 3), Vector3(3, 0, 0)));
    // A step longer than the distance left stops at the target instead of passing it.
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, Vector3(10, 0, 0), 20), Vector3(10, 0, 0));
    EXPECT_EQ(Vector3::MoveTowards(Vector3::one, Vector3::one, 1), Vector3::one);
    // The length is 5, so the vector is scaled by 2 / 5; a shorter one, as in the next line, is
    // left as it is.
    EXPECT_TRUE(Near(Vector3::ClampMagnitude(Vector3(3, 4, 0), 2), Vector3(1.2f, 1.6f, 0)));
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0.3f, 0.4f, 0), 2), Vector3(0.3f, 0.4f, 0));
    EXPECT_TRUE(Near(Vector2::MoveTowards(Vector2::zero, Vector2(0, 4), 1), Vector2(0, 1)));
}

TEST(VectorTest, SlerpBlendsDirectionAndLength) {
    // Length and direction are blended apart: halfway between 1 and 3 is 2, and halfway between
    // the axes is 45 degrees, so x and z are 2 * cos(45°) = sqrt(2). A straight blend would give
    // (0.5, 0, 1.5), with a length of about 1.58.
    const Vector3 half = Vector3::Slerp(Vector3::right, Vector3::forward * 3.0f, 0.5f);
    EXPECT_NEAR(half.magnitude(), 2.0f, 1e-4f);
    EXPECT_TRUE(Near(half, Vector3(std::sqrt(2.0f), 0, std::sqrt(2.0f))));
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::right, Vector3::forward, 2.0f), Vector3::forward));
    // Opposite vectors still turn through a perpendicular.
    const Vector3 across = Vector3::Slerp(Vector3::right, Vector3::left, 0.5f);
    // A straight blend of opposites would pass through zero here. Which perpendicular is chosen is
    // left open; only its length and right angle are checked.
    EXPECT_NEAR(across.magnitude(), 1.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Dot(across, Vector3::right), 0.0f, 1e-4f);
    // A zero end falls back to a straight blend.
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::zero, Vector3(0, 4, 0), 0.25f), Vector3(0, 1, 0)));
}

TEST(VectorTest, RotateTowardsLimitsAngleAndLength) {
    // This is 45 degrees, half of the 90 between forward and right.
    const float quarter = Mathf::PI / 4.0f;
    EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::forward, Vector3::right, quarter, 0),
                     Vector3(std::sqrt(0.5f), 0, std::sqrt(0.5f))));
    // The angle limit exceeds the 90 degrees needed, so the turn completes, while the length may
    // grow by just 1, from 1 to 2 out of 5.
    EXPECT_TRUE(
        Near(Vector3::RotateTowards(Vector3::forward, Vector3::right * 5.0f, Mathf::PI, 1.0f),
             Vector3::right * 2.0f));
    // The directions already agree, so only the length changes, from 1 to 1.5.
    EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::forward, Vector3::forward * 3.0f, 1.0f, 0.5f),
                     Vector3::forward * 1.5f));
}

TEST(VectorTest, SmoothDampReachesTarget) {
    Vector3 position(0, 0, 0);
    // SmoothDamp keeps its speed here between calls, so the same variable must be passed on every
    // frame.
    Vector3 velocity;
    const Vector3 target(3, -4, 12);
    // 300 steps of 0.02 make 6 seconds, 24 times the smoothing time, which leaves ample room to
    // settle.
    for (int frame = 0; frame < 300; ++frame) {
        position = Vector3::SmoothDamp(position, target, velocity, 0.25f, Mathf::Infinity, 0.02f);
        // The target is 13 from the start, since 9 + 16 + 144 = 169; going farther out than that
        // would be an overshoot.
        ASSERT_LE(Vector3::Distance(Vector3::zero, position), target.magnitude() + 1e-4f);
    }
    EXPECT_TRUE(Near(position, target, 1e-3f));
    Vector2 p2;
    Vector2 v2;
    for (int frame = 0; frame < 300; ++frame) {
        p2 = Vector2::SmoothDamp(p2, Vector2(5, 5), v2, 0.25f, Mathf::Infinity, 0.02f);
    }
    EXPECT_TRUE(Near(p2, Vector2(5, 5), 1e-3f));
}

TEST(VectorTest, ConversionsAndText) {
    const Vector3 fromV2 = Vector2(1, 2);
    EXPECT_EQ(fromV2, Vector3(1, 2, 0));
    const Vector2 fromV3 = Vector3(1, 2, 3);
    EXPECT_EQ(fromV3, Vector2(1, 2));
    // Widening fills the new component with 0, and narrowing drops the extra one.
    const Vector4 fromV3w = Vector3(1, 2, 3);
    EXPECT_EQ(fromV3w.w, 0.0f);
    EXPECT_EQ(Vector3(1, 2.5f, -3).ToString(), "(1.00, 2.50, -3.00)");
    EXPECT_EQ(Vector2(0.125f, 1).ToString("F1"), "(0.1, 1.0)");
    EXPECT_EQ(Vector3::Scale(Vector3(1, 2, 3), Vector3(2, 3, 4)), Vector3(2, 6, 12));
    EXPECT_EQ(Vector3::Min(Vector3(1, 5, 3), Vector3(2, 3, 4)), Vector3(1, 3, 3));
    EXPECT_EQ(Vector3::Max(Vector3(1, 5, 3), Vector3(2, 3, 4)), Vector3(2, 5, 4));
    EXPECT_EQ(Vector2(1, 2)[1], 2.0f);
    EXPECT_EQ(Vector3(1, 2, 3)[2], 3.0f);
}

TEST(VectorTest, OrthoNormalizeMakesPerpendicularUnitVectors) {
    Vector3 normal(0, 5, 0);
    Vector3 tangent(1, 1, 0);
    // Both arguments are changed in place. The first keeps its direction; the second loses its
    // part along the first, so (1, 1, 0) becomes (1, 0, 0).
    Vector3::OrthoNormalize(normal, tangent);
    EXPECT_TRUE(Near(normal, Vector3::up));
    EXPECT_TRUE(Near(tangent, Vector3::right));
    Vector3 n2(0, 0, 2);
    Vector3 parallel(0, 0, 7);
    // Nothing is left of a parallel tangent once that part is removed, so some other perpendicular
    // has to be supplied. The checks do not fix which one.
    Vector3::OrthoNormalize(n2, parallel);
    EXPECT_NEAR(parallel.magnitude(), 1.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Dot(n2, parallel), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace sk
