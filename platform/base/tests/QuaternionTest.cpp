/*
 * Fixes the rotation conventions that the quaternion code must keep: the order of Euler angles,
 * the turning direction, and the ranges angles read back in. Results are mostly checked by turning
 * known vectors or by comparing rotations, because q and -q differ in their components yet turn
 * alike. Degenerate input, such as a zero direction, a zero axis or an all-zero quaternion, is
 * expected to give the identity. The remaining tests cover interpolation, products and inverses.
 */
#include "platform/base/Quaternion.h"

#include <gtest/gtest.h>

#include "platform/base/tests/Near.h"

namespace sk {
namespace {

using sk::testing::Near;
using sk::testing::SameRotation;

TEST(QuaternionTest, EulerTurnsVectorsTheEngineWay) {
    // Positive yaw takes forward to right and positive pitch takes forward down. In the last case
    // roll turns right into up, pitch turns up into forward, and yaw turns forward back into
    // right.
    const struct {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    } cases[] = {
        {{0, 90, 0}, Vector3::forward, Vector3::right},
        {{0, -90, 0}, Vector3::forward, Vector3::left},
        {{90, 0, 0}, Vector3::forward, Vector3::down},
        {{-90, 0, 0}, Vector3::forward, Vector3::up},
        {{0, 0, 90}, Vector3::right, Vector3::up},
        {{0, 180, 0}, Vector3::right, Vector3::left},
        {{0, 0, 0}, Vector3(1, 2, 3), Vector3(1, 2, 3)},
        // z first, then x, then y: pitch down and then yaw keeps pointing down.
        {{90, 90, 0}, Vector3::forward, Vector3::down},
        // Roll first turns up into left, then the yaw turns left into forward.
        {{0, 90, 90}, Vector3::up, Vector3::forward},
        // Roll, pitch and yaw together.
        {{90, 90, 90}, Vector3::right, Vector3::right},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected))
            << "Euler" << c.euler.ToString() << " * " << c.input.ToString();
    }
}

TEST(QuaternionTest, EulerEqualsTheComposedAxisRotations) {
    // The rightmost factor acts first: roll by 50, then pitch by 30, then yaw by 40.
    const Quaternion composed = Quaternion::AngleAxis(40, Vector3::up) *
                                Quaternion::AngleAxis(30, Vector3::right) *
                                Quaternion::AngleAxis(50, Vector3::forward);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(30, 40, 50), composed));
    const Quaternion otherOrder = Quaternion::AngleAxis(50, Vector3::forward) *
                                  Quaternion::AngleAxis(30, Vector3::right) *
                                  Quaternion::AngleAxis(40, Vector3::up);
    // Guards the check above: if both orders gave the same rotation, it would prove nothing about
    // the order.
    EXPECT_FALSE(SameRotation(Quaternion::Euler(30, 40, 50), otherOrder));
}

TEST(QuaternionTest, EulerAnglesReadBackInZeroTo360) {
    // The same angles come back only for pitches between -90 and 90, and negative ones are shifted
    // up by 360, so -89.5 reads as 270.5.
    const struct {
        Vector3 in;
        Vector3 expected;
    } cases[] = {
        {{30, 40, 50}, {30, 40, 50}},
        {{-30, -40, -50}, {330, 320, 310}},
        {{0, 370, 0}, {0, 10, 0}},
        {{10, 200, 300}, {10, 200, 300}},
        {{0, 0, 0}, {0, 0, 0}},
        {{45, 0, 0}, {45, 0, 0}},
        {{0, -0.001f, 0}, {0, 359.999f, 0}},
        {{89, 10, 20}, {89, 10, 20}},
        {{-89.5f, 170, 0}, {270.5f, 170, 0}},
    };
    for (const auto& c : cases) {
        const Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        // The tolerance is wider than usual because pitches close to 90 lose precision when read
        // back.
        EXPECT_TRUE(Near(e, c.expected, 2e-2f)) << "Euler" << c.in.ToString();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(e[axis], 0.0f);
            // The strict bound matters for tiny negative angles: adding 360 to one can round to
            // exactly 360 in float, which must then become 0.
            EXPECT_LT(e[axis], 360.0f);
        }
    }
}

TEST(QuaternionTest, EulerAnglesRoundTripAsRotations) {
    // Angles outside the principal range read back differently but must
    // describe the same rotation, including straight up and down.
    const Vector3 cases[] = {{120, 30, 0}, {90, 30, 0},    {-90, 30, 45},   {270, 10, 10},
                             {180, 0, 0},  {135, 250, 80}, {400, -400, 720}};
    for (const Vector3& in : cases) {
        const Quaternion q = Quaternion::Euler(in);
        const Vector3 e = q.eulerAngles();
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q))
            << in.ToString() << " -> " << e.ToString();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(e[axis], 0.0f);
            EXPECT_LT(e[axis], 360.0f);
        }
    }
    // Straight down, yaw and roll turn about the same axis and only their combination is defined.
    // The expected split puts it all into yaw and leaves roll at 0.
    EXPECT_TRUE(Near(Quaternion::Euler(90, 30, 0).eulerAngles(), Vector3(90, 30, 0), 5e-2f));
}

TEST(QuaternionTest, LookRotation) {
    // Up and down are parallel to the default up vector, and the last direction nearly so, which
    // leaves no clear sideways axis to build from.
    const Vector3 directions[] = {Vector3::right,       Vector3::back, Vector3(1, 1, 0),
                                  Vector3(-3, 2, 5),    Vector3::up,   Vector3::down,
                                  Vector3(0, -1, 1e-3f)};
    for (const Vector3& d : directions) {
        const Quaternion q = Quaternion::LookRotation(d);
        EXPECT_TRUE(Near(q * Vector3::forward, d.normalized())) << d.ToString();
        // The up vector stays in the plane of world up and the direction (no roll).
        const Vector3 up = q * Vector3::up;
        EXPECT_NEAR(Vector3::Dot(up, d.normalized()), 0.0f, 1e-4f);
        // Close to vertical the sideways axis is arbitrary, so the check for no roll applies only
        // to the flatter directions.
        if (std::fabs(d.normalized().y) < 0.99f) {
            EXPECT_NEAR(Vector3::Dot(q * Vector3::right, Vector3::up), 0.0f, 1e-4f) << d.ToString();
            EXPECT_GT(up.y, 0.0f);
        }
    }
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::forward), Quaternion::identity));
    // A zero vector has no direction; the identity is returned instead of NaN.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::zero), Quaternion::identity));
    // An up vector of right rolls the object about its unchanged forward axis.
    const Quaternion rolled = Quaternion::LookRotation(Vector3::forward, Vector3::right);
    EXPECT_TRUE(Near(rolled * Vector3::up, Vector3::right));
    EXPECT_TRUE(Near(rolled * Vector3::forward, Vector3::forward));
    EXPECT_TRUE(
        SameRotation(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0, 90, 0)));
}

TEST(QuaternionTest, FromToAndAngleAxis) {
    // For opposite vectors the cross product is zero and any perpendicular axis will do, so only
    // the place where from lands is checked. Lengths must not matter, hence the doubled forward.
    const struct {
        Vector3 from, to;
    } cases[] = {{Vector3::forward, Vector3::right},
                 {Vector3::up, Vector3::down},
                 {Vector3::right, Vector3::left},
                 {Vector3(1, 2, 3), Vector3(-2, 0.5f, 1)},
                 {Vector3::forward, Vector3::forward * 2.0f}};
    for (const auto& c : cases) {
        EXPECT_TRUE(
            Near(Quaternion::FromToRotation(c.from, c.to) * c.from.normalized(), c.to.normalized()))
            << c.from.ToString() << " -> " << c.to.ToString();
    }
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90, Vector3::up) * Vector3::forward, Vector3::right));
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(45, Vector3::zero), Quaternion::identity));

    float angle = 0;
    Vector3 axis;
    Quaternion::AngleAxis(60, Vector3(1, 1, 0)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 60.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3(1, 1, 0).normalized()));
    // The identity has no axis of its own, yet callers still get one of unit length that they can
    // use.
    Quaternion::identity.ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_NEAR(axis.magnitude(), 1.0f, 1e-5f);
}

TEST(QuaternionTest, InterpolationAndRotateTowards) {
    const Quaternion a = Quaternion::identity;
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
    // The unclamped form carries on past b: twice the 90 degree turn is 180, whereas the clamped
    // call above stops at b.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    // Both ends given with opposite signs still blend along the shorter arc.
    const Quaternion c = Quaternion::Euler(0, 10, 0);
    Quaternion d = Quaternion::Euler(0, 30, 0);
    // Negating all four components keeps the rotation but makes the dot product with c negative. A
    // blend that ignored this would come out at 200 degrees instead of 20.
    d = {-d.x, -d.y, -d.z, -d.w};
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(c, d, 0.5f), Quaternion::Euler(0, 20, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(c, d, 0.5f), Quaternion::Euler(0, 20, 0)));
    const Quaternion lerped = Quaternion::Lerp(a, b, 0.3f);
    // A plain blend of two unit quaternions is shorter than one, so Lerp has to normalize its
    // result.
    EXPECT_NEAR(Quaternion::Dot(lerped, lerped), 1.0f, 1e-5f);

    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::RotateTowards(a, b, 30)), 30.0f, 1e-2f);
    // The step of 200 exceeds the 90 degrees between the two, so the turn ends at b.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 200), b));
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    // Exactly 0 is expected, so a rounding error in the dot product must not surface as a small
    // angle.
    EXPECT_EQ(Quaternion::Angle(b, {-b.x, -b.y, -b.z, -b.w}), 0.0f);
}

TEST(QuaternionTest, ProductInverseAndEquality) {
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    const Quaternion r = Quaternion::Euler(-40, 5, 70);
    const Vector3 v(1, -2, 3);
    // The right-hand factor acts first, as with matrices.
    EXPECT_TRUE(Near((q * r) * v, q * (r * v)));
    EXPECT_TRUE(SameRotation(Quaternion::Inverse(q) * q, Quaternion::identity));
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v));
    // Equality is about the rotation, so opposite signs compare equal.
    EXPECT_TRUE(q == Quaternion(-q.x, -q.y, -q.z, -q.w));
    EXPECT_FALSE(q == r);
    Quaternion acc = Quaternion::identity;
    acc *= q;
    EXPECT_TRUE(acc == q);
    // The length is zero here, so dividing by it would give NaN; the identity stands in.
    EXPECT_TRUE(SameRotation(Quaternion::Normalize({0, 0, 0, 0}), Quaternion::identity));
    // Scaled to unit length, y and w are both about 0.707, the sine and cosine of half of 90
    // degrees.
    EXPECT_TRUE(SameRotation(Quaternion(0, 2, 0, 2).normalized(), Quaternion::Euler(0, 90, 0)));
}

}  // namespace
}  // namespace sk
