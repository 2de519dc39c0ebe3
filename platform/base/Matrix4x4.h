#pragma once

#include <string>

#include "platform/base/Quaternion.h"
#include "platform/base/Vector3.h"
#include "platform/base/Vector4.h"

namespace sk {

// 4x4 float matrix acting on column vectors (M * v). Element mRC is row R,
// column C; storage is column by column, so the 16 floats can be handed to
// OpenGL as they are.
struct Matrix4x4 {
    float m00 = 0.0f, m10 = 0.0f, m20 = 0.0f, m30 = 0.0f;
    float m01 = 0.0f, m11 = 0.0f, m21 = 0.0f, m31 = 0.0f;
    float m02 = 0.0f, m12 = 0.0f, m22 = 0.0f, m32 = 0.0f;
    float m03 = 0.0f, m13 = 0.0f, m23 = 0.0f, m33 = 0.0f;

    constexpr Matrix4x4() = default;
    // From four columns.
    constexpr Matrix4x4(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3)
        : m00(c0.x),
          m10(c0.y),
          m20(c0.z),
          m30(c0.w),
          m01(c1.x),
          m11(c1.y),
          m21(c1.z),
          m31(c1.w),
          m02(c2.x),
          m12(c2.y),
          m22(c2.z),
          m32(c2.w),
          m03(c3.x),
          m13(c3.y),
          m23(c3.z),
          m33(c3.w) {}

    static const Matrix4x4 identity;
    static const Matrix4x4 zero;

    // Element at row, column (0..3 each; not range-checked).
    float operator()(int row, int column) const { return data()[column * 4 + row]; }
    float& operator()(int row, int column) { return data()[column * 4 + row]; }
    // Element by column-major index 0..15.
    float operator[](int index) const { return data()[index]; }
    float& operator[](int index) { return data()[index]; }
    const float* data() const { return &m00; }
    float* data() { return &m00; }

    Vector4 GetColumn(int index) const;
    Vector4 GetRow(int index) const;
    void SetColumn(int index, Vector4 column);
    void SetRow(int index, Vector4 row);
    Vector3 GetPosition() const { return {m03, m13, m23}; }

    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;
    bool isIdentity() const;
    // Rotation part of a TRS matrix.
    Quaternion rotation() const;
    // Scale of a TRS matrix (approximate once skewed).
    Vector3 lossyScale() const;

    // Full projective transform, dividing by w.
    Vector3 MultiplyPoint(Vector3 point) const;
    // Affine transform (ignores the projective row): faster for TRS matrices.
    Vector3 MultiplyPoint3x4(Vector3 point) const;
    // Direction: no translation.
    Vector3 MultiplyVector(Vector3 vector) const;

    std::string ToString() const;

    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 offset);
    static Matrix4x4 Rotate(Quaternion rotation);
    static Matrix4x4 Scale(Vector3 scale);
    static Matrix4x4 Inverse(const Matrix4x4& m) { return m.inverse(); }
    static Matrix4x4 Transpose(const Matrix4x4& m) { return m.transpose(); }
    // OpenGL-style clip space (z in [-1, 1]), camera looking down -z as the
    // view matrix convention expects; fov is vertical, in degrees.
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar);
    // Object-to-world matrix of something at `from` whose forward faces `to`.
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up);
};

static_assert(sizeof(Matrix4x4) == 16 * sizeof(float), "elements must be contiguous");

inline constexpr Matrix4x4 Matrix4x4::identity{{1.0f, 0.0f, 0.0f, 0.0f},
                                               {0.0f, 1.0f, 0.0f, 0.0f},
                                               {0.0f, 0.0f, 1.0f, 0.0f},
                                               {0.0f, 0.0f, 0.0f, 1.0f}};
inline constexpr Matrix4x4 Matrix4x4::zero{};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& m, Vector4 v);
// Exact comparison of all elements.
bool operator==(const Matrix4x4& a, const Matrix4x4& b);

}  // namespace sk
