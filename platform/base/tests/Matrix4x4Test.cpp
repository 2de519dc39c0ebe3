/*
 * Checks 4x4 transforms against the same work done step by step with vectors and quaternions.
 * Sample poses are built into matrices, applied to points, read back into their parts and undone
 * by the inverse. Further tests fix the memory layout, the clip range of the projections and the
 * direction an object faces after LookAt.
 */
#include "platform/base/Matrix4x4.h"

#include <gtest/gtest.h>

#include "platform/base/tests/Near.h"

namespace sk {
namespace {

using sk::testing::Near;
using sk::testing::SameRotation;

struct Pose {
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};

// The poses mix plain, uneven and steeply pitched cases. The scales are all positive, because a
// mirrored scale could not be told apart from a different rotation when the matrix is split up
// again.
const Pose kPoses[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, 2, 3}, {0, 90, 0}, {1, 1, 1}},
    {{-5, 0.5f, 10}, {30, -45, 15}, {2, 3, 0.5f}},
    {{0, -1, 0}, {80, 200, -30}, {1, 1, 4}},
};

TEST(Matrix4x4Test, TrsMatchesScaleThenRotateThenTranslate) {
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0, 2, -3}, {-1, 1, 1}};
    for (const Pose& pose : kPoses) {
        const Quaternion q = Quaternion::Euler(pose.euler);
        const Matrix4x4 m = Matrix4x4::TRS(pose.position, q, pose.scale);
        for (const Vector3& p : points) {
            // Scale acts along the object's own axes, so it has to come before the rotation; the
            // position is added last.
            const Vector3 expected = pose.position + q * Vector3::Scale(pose.scale, p);
            EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), expected));
            EXPECT_TRUE(Near(m.MultiplyPoint(p), expected));
            // Directions ignore the translation, so the position is left out here.
            EXPECT_TRUE(Near(m.MultiplyVector(p), q * Vector3::Scale(pose.scale, p)));
        }
        EXPECT_TRUE(SameRotation(m.rotation(), q));
        EXPECT_TRUE(Near(m.lossyScale(), pose.scale));
        EXPECT_TRUE(Near(m.GetPosition(), pose.position));
    }
}

TEST(Matrix4x4Test, ProductComposesAndInverseUndoes) {
    const Matrix4x4 a = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 2, 2});
    const Matrix4x4 b = Matrix4x4::TRS({-4, 0, 1}, Quaternion::Euler(0, -70, 5), {1, 3, 1});
    const Vector3 p(0.5f, -1, 2);
    // The right-hand matrix acts first: b moves the point, then a.
    EXPECT_TRUE(Near((a * b).MultiplyPoint3x4(p), a.MultiplyPoint3x4(b.MultiplyPoint3x4(p))));
    for (const Pose& pose : kPoses) {
        const Matrix4x4 m =
            Matrix4x4::TRS(pose.position, Quaternion::Euler(pose.euler), pose.scale);
        const Matrix4x4 product = m.inverse() * m;
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c) {
                EXPECT_NEAR(product(r, c), r == c ? 1.0f : 0.0f, 1e-4f);
            }
        }
        EXPECT_TRUE(Near(m.inverse().MultiplyPoint(m.MultiplyPoint(p)), p));
    }
    // Flattening y cannot be undone. The inverse of such a matrix is the zero matrix, which
    // callers can compare for exactly.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).inverse(), Matrix4x4::zero);
    EXPECT_NEAR(Matrix4x4::Scale({2, 3, 4}).determinant(), 24.0f, 1e-4f);
    EXPECT_TRUE(Matrix4x4::identity.isIdentity());
    EXPECT_TRUE(a.transpose().transpose() == a);
}

TEST(Matrix4x4Test, StorageIsColumnMajorWithRowColumnNames) {
    const Matrix4x4 m = Matrix4x4::Translate({7, 8, 9});
    EXPECT_EQ(m.m03, 7.0f);
    EXPECT_EQ(m(1, 3), 8.0f);
    // Element (row, column) sits at index column * 4 + row, so the x translation m03 is at 12 and
    // the z translation at 14.
    EXPECT_EQ(m.data()[12], 7.0f);
    EXPECT_EQ(m.data()[14], 9.0f);
    EXPECT_EQ(m.GetColumn(3), Vector4(7, 8, 9, 1));
    EXPECT_EQ(m.GetRow(0), Vector4(1, 0, 0, 7));
    Matrix4x4 n;
    n.SetRow(2, {1, 2, 3, 4});
    // Row and column cross at (2, 0). The column is written last, so its 7 replaces the 1 from the
    // row.
    n.SetColumn(0, {5, 6, 7, 8});
    EXPECT_EQ(n(2, 0), 7.0f);
    EXPECT_EQ(n(2, 3), 4.0f);
    EXPECT_EQ(n * Vector4(1, 0, 0, 0), Vector4(5, 6, 7, 8));
}

TEST(Matrix4x4Test, ProjectionsMapTheViewVolumeToClipSpace) {
    // The camera looks down -z in view space.
    const Matrix4x4 p = Matrix4x4::Perspective(90, 2, 1, 100);
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, -1}), {0, 0, -1}));
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, -100}), {0, 0, 1}, 1e-3f));
    // With a 90 degree vertical field the half height at distance 1 is tan(45) = 1, and aspect 2
    // makes the half width 2. This point is thus the top right corner of the near plane, where
    // depth is -1.
    EXPECT_TRUE(Near(p.MultiplyPoint({2, 1, -1}), {1, 1, -1}));
    const Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -2, 2, 0.5f, 10);
    EXPECT_TRUE(Near(o.MultiplyPoint({4, 2, -0.5f}), {1, 1, -1}));
    EXPECT_TRUE(Near(o.MultiplyPoint({-4, -2, -10}), {-1, -1, 1}));
}

TEST(Matrix4x4Test, LookAtPlacesAnObjectFacingTheTarget) {
    const Matrix4x4 m = Matrix4x4::LookAt({1, 2, 3}, {1, 2, 10}, Vector3::up);
    // Objects face along +z, unlike the view space of the projections: one unit forward from z = 3
    // is z = 4.
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(Vector3::forward), {1, 2, 4}));
    const Matrix4x4 side = Matrix4x4::LookAt(Vector3::zero, {5, 0, 0}, Vector3::up);
    EXPECT_TRUE(Near(side.MultiplyVector(Vector3::forward), Vector3::right));
    EXPECT_TRUE(Near(side.MultiplyVector(Vector3::up), Vector3::up));
}

}  // namespace
}  // namespace sk
