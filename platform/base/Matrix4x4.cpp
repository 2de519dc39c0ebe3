/*
 * Builds, combines, inverts and applies matrices for column vectors, and reads rotation and scale
 * back out of them. In a product the right operand acts first, so parent * child takes child space
 * into parent space. TRS scales the columns that Rotate produces, and rotation() and lossyScale()
 * later read those same columns. LookAt gets its rotation from Quaternion::LookRotation and passes
 * it to TRS.
 */
#include "platform/base/Matrix4x4.h"

#include "platform/base/Format.h"

namespace sk {

Vector4 Matrix4x4::GetColumn(int index) const {
    const float* c = data() + index * 4;
    return {c[0], c[1], c[2], c[3]};
}

// A row is spread across the four columns, so the stride is 4: row 1 is floats 1, 5, 9 and 13. The
// caller must keep index in 0..3.
Vector4 Matrix4x4::GetRow(int index) const {
    const float* d = data();
    return {d[index], d[4 + index], d[8 + index], d[12 + index]};
}

void Matrix4x4::SetColumn(int index, Vector4 column) {
    float* c = data() + index * 4;
    c[0] = column.x;
    c[1] = column.y;
    c[2] = column.z;
    c[3] = column.w;
}

void Matrix4x4::SetRow(int index, Vector4 row) {
    float* d = data();
    d[index] = row.x;
    d[4 + index] = row.y;
    d[8 + index] = row.z;
    d[12 + index] = row.w;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 t;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            t(r, c) = (*this)(c, r);
        }
    }
    return t;
}

Matrix4x4 Matrix4x4::inverse() const {
    // Cofactor expansion in double to keep ill-conditioned camera matrices usable.
    const float* m = data();
    // Holds the adjugate in the same column-major order as m. Each entry is the signed 3x3
    // determinant left after dropping one row and one column; dividing all of them by the full
    // determinant gives the inverse.
    double inv[16];
    inv[0] = double(m[5]) * m[10] * m[15] - double(m[5]) * m[11] * m[14] -
             double(m[9]) * m[6] * m[15] + double(m[9]) * m[7] * m[14] +
             double(m[13]) * m[6] * m[11] - double(m[13]) * m[7] * m[10];
    inv[4] = -double(m[4]) * m[10] * m[15] + double(m[4]) * m[11] * m[14] +
             double(m[8]) * m[6] * m[15] - double(m[8]) * m[7] * m[14] -
             double(m[12]) * m[6] * m[11] + double(m[12]) * m[7] * m[10];
    inv[8] = double(m[4]) * m[9] * m[15] - double(m[4]) * m[11] * m[13] -
             double(m[8]) * m[5] * m[15] + double(m[8]) * m[7] * m[13] +
             double(m[12]) * m[5] * m[11] - double(m[12]) * m[7] * m[9];
    inv[12] = -double(m[4]) * m[9] * m[14] + double(m[4]) * m[10] * m[13] +
              double(m[8]) * m[5] * m[14] - double(m[8]) * m[6] * m[13] -
              double(m[12]) * m[5] * m[10] + double(m[12]) * m[6] * m[9];
    inv[1] = -double(m[1]) * m[10] * m[15] + double(m[1]) * m[11] * m[14] +
             double(m[9]) * m[2] * m[15] - double(m[9]) * m[3] * m[14] -
             double(m[13]) * m[2] * m[11] + double(m[13]) * m[3] * m[10];
    inv[5] = double(m[0]) * m[10] * m[15] - double(m[0]) * m[11] * m[14] -
             double(m[8]) * m[2] * m[15] + double(m[8]) * m[3] * m[14] +
             double(m[12]) * m[2] * m[11] - double(m[12]) * m[3] * m[10];
    inv[9] = -double(m[0]) * m[9] * m[15] + double(m[0]) * m[11] * m[13] +
             double(m[8]) * m[1] * m[15] - double(m[8]) * m[3] * m[13] -
             double(m[12]) * m[1] * m[11] + double(m[12]) * m[3] * m[9];
    inv[13] = double(m[0]) * m[9] * m[14] - double(m[0]) * m[10] * m[13] -
              double(m[8]) * m[1] * m[14] + double(m[8]) * m[2] * m[13] +
              double(m[12]) * m[1] * m[10] - double(m[12]) * m[2] * m[9];
    inv[2] = double(m[1]) * m[6] * m[15] - double(m[1]) * m[7] * m[14] -
             double(m[5]) * m[2] * m[15] + double(m[5]) * m[3] * m[14] +
             double(m[13]) * m[2] * m[7] - double(m[13]) * m[3] * m[6];
    inv[6] = -double(m[0]) * m[6] * m[15] + double(m[0]) * m[7] * m[14] +
             double(m[4]) * m[2] * m[15] - double(m[4]) * m[3] * m[14] -
             double(m[12]) * m[2] * m[7] + double(m[12]) * m[3] * m[6];
    inv[10] = double(m[0]) * m[5] * m[15] - double(m[0]) * m[7] * m[13] -
              double(m[4]) * m[1] * m[15] + double(m[4]) * m[3] * m[13] +
              double(m[12]) * m[1] * m[7] - double(m[12]) * m[3] * m[5];
    inv[14] = -double(m[0]) * m[5] * m[14] + double(m[0]) * m[6] * m[13] +
              double(m[4]) * m[1] * m[14] - double(m[4]) * m[2] * m[13] -
              double(m[12]) * m[1] * m[6] + double(m[12]) * m[2] * m[5];
    inv[3] = -double(m[1]) * m[6] * m[11] + double(m[1]) * m[7] * m[10] +
             double(m[5]) * m[2] * m[11] - double(m[5]) * m[3] * m[10] -
             double(m[9]) * m[2] * m[7] + double(m[9]) * m[3] * m[6];
    inv[7] = double(m[0]) * m[6] * m[11] - double(m[0]) * m[7] * m[10] -
             double(m[4]) * m[2] * m[11] + double(m[4]) * m[3] * m[10] +
             double(m[8]) * m[2] * m[7] - double(m[8]) * m[3] * m[6];
    inv[11] = -double(m[0]) * m[5] * m[11] + double(m[0]) * m[7] * m[9] +
              double(m[4]) * m[1] * m[11] - double(m[4]) * m[3] * m[9] -
              double(m[8]) * m[1] * m[7] + double(m[8]) * m[3] * m[5];
    inv[15] = double(m[0]) * m[5] * m[10] - double(m[0]) * m[6] * m[9] -
              double(m[4]) * m[1] * m[10] + double(m[4]) * m[2] * m[9] +
              double(m[8]) * m[1] * m[6] - double(m[8]) * m[2] * m[5];
    // Row 0 of the adjugate times column 0 of the matrix is the determinant. For Scale(2, 2, 2),
    // inv[0] is 2 * 2 * 1 = 4 and det is 2 * 4 = 8, so element 0 becomes 4 / 8 = 0.5.
    const double det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    Matrix4x4 result;
    // Must come before the division. The zero matrix is the only sign of failure, so a caller that
    // may hold a singular matrix has to test for it.
    if (det == 0.0 || !std::isfinite(det)) {
        return zero;  // singular
    }
    float* out = result.data();
    for (int i = 0; i < 16; ++i) {
        out[i] = static_cast<float>(inv[i] / det);
    }
    return result;
}

// Expands along row 0 with alternating signs. Scale(2, 3, 4) gives 2 * (3 * 4 * 1) = 24; a
// negative value means the matrix mirrors.
float Matrix4x4::determinant() const {
    const Matrix4x4& a = *this;
    // The arguments name the three rows and three columns that the minor keeps.
    auto det3 = [&](int r0, int r1, int r2, int c0, int c1, int c2) {
        return double(a(r0, c0)) * (double(a(r1, c1)) * a(r2, c2) - double(a(r1, c2)) * a(r2, c1)) -
               double(a(r0, c1)) * (double(a(r1, c0)) * a(r2, c2) - double(a(r1, c2)) * a(r2, c0)) +
               double(a(r0, c2)) * (double(a(r1, c0)) * a(r2, c1) - double(a(r1, c1)) * a(r2, c0));
    };
    const double d = a(0, 0) * det3(1, 2, 3, 1, 2, 3) - a(0, 1) * det3(1, 2, 3, 0, 2, 3) +
                     a(0, 2) * det3(1, 2, 3, 0, 1, 3) - a(0, 3) * det3(1, 2, 3, 0, 1, 2);
    return static_cast<float>(d);
}

// The comparison is exact, so a product that is identity only up to rounding gives false.
bool Matrix4x4::isIdentity() const {
    return *this == identity;
}

// Uses the forward and up columns alone, normalised to remove scale. Column 0 is not read, so
// mirroring along x does not show here, only as the sign in lossyScale().
Quaternion Matrix4x4::rotation() const {
    const Vector3 f = Vector3(m02, m12, m22).normalized();
    const Vector3 u = Vector3(m01, m11, m21).normalized();
    // A column scaled to zero has no direction left to recover.
    if (f == Vector3::zero || u == Vector3::zero) {
        return Quaternion::identity;
    }
    return Quaternion::LookRotation(f, u);
}

// In a TRS matrix each column is a unit axis times its scale, so its length loses the sign. The
// determinant tells only whether an odd number of axes is mirrored: Scale(1, -1, 1) reads back as
// (-1, 1, 1).
Vector3 Matrix4x4::lossyScale() const {
    const float sx = Vector3(m00, m10, m20).magnitude();
    const float sy = Vector3(m01, m11, m21).magnitude();
    const float sz = Vector3(m02, m12, m22).magnitude();
    // A mirrored basis shows as a negative x scale.
    return {determinant() < 0.0f ? -sx : sx, sy, sz};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const float x = m00 * p.x + m01 * p.y + m02 * p.z + m03;
    const float y = m10 * p.x + m11 * p.y + m12 * p.z + m13;
    const float z = m20 * p.x + m21 * p.y + m22 * p.z + m23;
    // With a bottom row of 0, 0, 0, 1, as TRS leaves it, w is 1 and the result equals
    // MultiplyPoint3x4. After Perspective, w is -z, so dividing by it shrinks distant points.
    float w = m30 * p.x + m31 * p.y + m32 * p.z + m33;
    w = 1.0f / w;
    return {x * w, y * w, z * w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
            m20 * p.x + m21 * p.y + m22 * p.z + m23};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
            m20 * v.x + m21 * v.y + m22 * v.z};
}

std::string Matrix4x4::ToString() const {
    std::string s;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            s += Format::ToString((*this)(r, c), "F5");
            s += c < 3 ? "\t" : "\n";
        }
    }
    return s;
}

// Equals Translate * Rotate * Scale without the two products. Scaling columns makes scale act
// first, along local axes: with no rotation, scale 2 and position x 5, the point x = 1 lands at 7.
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion q, Vector3 scale) {
    Matrix4x4 m = Rotate(q);
    m.m00 *= scale.x;
    m.m10 *= scale.x;
    m.m20 *= scale.x;
    m.m01 *= scale.y;
    m.m11 *= scale.y;
    m.m21 *= scale.y;
    m.m02 *= scale.z;
    m.m12 *= scale.z;
    m.m22 *= scale.z;
    m.m03 = position.x;
    m.m13 = position.y;
    m.m23 = position.z;
    return m;
}

Matrix4x4 Matrix4x4::Translate(Vector3 offset) {
    Matrix4x4 m = identity;
    m.m03 = offset.x;
    m.m13 = offset.y;
    m.m23 = offset.z;
    return m;
}

// Expects a unit quaternion and does not normalise it. A quarter turn about y has y = w = 0.7071,
// so yy and wy are 0.5, making m02 1 and m22 0: forward maps to (1, 0, 0).
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 m = identity;
    m.m00 = 1.0f - 2.0f * (yy + zz);
    m.m01 = 2.0f * (xy - wz);
    m.m02 = 2.0f * (xz + wy);
    m.m10 = 2.0f * (xy + wz);
    m.m11 = 1.0f - 2.0f * (xx + zz);
    m.m12 = 2.0f * (yz - wx);
    m.m20 = 2.0f * (xz - wy);
    m.m21 = 2.0f * (yz + wx);
    m.m22 = 1.0f - 2.0f * (xx + yy);
    return m;
}

Matrix4x4 Matrix4x4::Scale(Vector3 scale) {
    Matrix4x4 m = identity;
    m.m00 = scale.x;
    m.m11 = scale.y;
    m.m22 = scale.z;
    return m;
}

// aspect is width over height, and zNear and zFar must differ. With near 1 and far 3, m22 is -2
// and m23 is -3: z = -1 gives -1 / 1 = -1, and z = -3 gives 3 / 3 = 1.
Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    const float cotangent = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
    const float deltaZ = zNear - zFar;
    Matrix4x4 m;
    m.m00 = cotangent / aspect;
    m.m11 = cotangent;
    m.m22 = (zFar + zNear) / deltaZ;
    m.m23 = 2.0f * zNear * zFar / deltaZ;
    // Puts -z into w for the later divide; m33 must stay at its default 0 for that.
    m.m32 = -1.0f;
    return m;
}

// Maps each range linearly onto [-1, 1], so opposite bounds must differ. With left 0 and right 10,
// m00 is 0.2 and m03 is -1: x = 10 gives 1.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar) {
    Matrix4x4 m = identity;
    m.m00 = 2.0f / (right - left);
    m.m11 = 2.0f / (top - bottom);
    m.m22 = -2.0f / (zFar - zNear);
    m.m03 = -(right + left) / (right - left);
    m.m13 = -(top + bottom) / (top - bottom);
    m.m23 = -(zFar + zNear) / (zFar - zNear);
    return m;
}

// The local +z axis ends up pointing at the target. When both points coincide, LookRotation gets a
// zero forward and the rotation is identity.
Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    const Quaternion q = Quaternion::LookRotation(to - from, up);
    return TRS(from, q, Vector3::one);
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    // A separate result leaves a and b intact while they are still being read.
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            r(row, col) = a(row, 0) * b(0, col) + a(row, 1) * b(1, col) + a(row, 2) * b(2, col) +
                          a(row, 3) * b(3, col);
        }
    }
    return r;
}

Vector4 operator*(const Matrix4x4& m, Vector4 v) {
    return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
            m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
            m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
            m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace sk
