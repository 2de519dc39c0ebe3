/*
 * Defines a two-float value type whose small operations are inline, while longer ones are declared
 * here and implemented in the matching source file. The arithmetic operators return new values and
 * the compound ones change the left operand. Lengths, dot products and these operators are the
 * base on which the interpolation, angle and smoothing functions are built.
 */
#pragma once

#include <string>
#include <string_view>

#include "platform/base/Mathf.h"

namespace sk {

// 2D vector of floats. Equality is approximate (squared distance below 1e-10).
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    // These are only declared here because the struct is still incomplete at this point; the
    // constexpr definitions follow after its closing brace.
    static const Vector2 zero;
    static const Vector2 one;
    static const Vector2 up;
    static const Vector2 down;
    static const Vector2 left;
    static const Vector2 right;
    static const Vector2 positiveInfinity;
    static const Vector2 negativeInfinity;

    // Index 0 is x, 1 is y; anything else is clamped to y.
    float operator[](int i) const { return i == 0 ? x : y; }
    // Returns a reference, so v[0] = 3 writes x and v[7] = 3 writes y instead of reaching outside
    // the struct.
    float& operator[](int i) { return i == 0 ? x : y; }
    void Set(float newX, float newY) {
        x = newX;
        y = newY;
    }

    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root, so limits must be squared before comparing: (3, 4) gives 25, where
    // magnitude() gives 5.
    float sqrMagnitude() const { return x * x + y * y; }
    // Unit vector in the same direction, or zero when shorter than 1e-5.
    Vector2 normalized() const;
    // A vector too short to normalize becomes zero, so callers cannot count on unit length
    // afterwards.
    void Normalize() { *this = normalized(); }

    // "(x.xx, y.yy)" with two decimals, or each component in `format`.
    std::string ToString() const;
    std::string ToString(std::string_view format) const;

    // Positive for angles under 90 degrees, zero at right angles and negative beyond. For unit
    // vectors it is the cosine of the angle between them.
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b);
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t);
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    static Vector2 ClampMagnitude(Vector2 v, float maxLength);
    // Unsigned angle in degrees, in [0, 180].
    static float Angle(Vector2 from, Vector2 to);
    // Angle in degrees, positive counter-clockwise.
    static float SignedAngle(Vector2 from, Vector2 to);
    static Vector2 Reflect(Vector2 inDirection, Vector2 inNormal);
    // Rotated 90 degrees counter-clockwise.
    static Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Min(Vector2 a, Vector2 b);
    static Vector2 Max(Vector2 a, Vector2 b);
    // currentVelocity is both input and output: the caller keeps one per smoothed value and passes
    // it back on the next step, or the motion loses its momentum.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime);
    // Takes the step from Mathf::FrameDeltaTime(), so it suits one call per frame. The infinite
    // default leaves the speed unlimited.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity,
                              float smoothTime, float maxSpeed = Mathf::Infinity);

    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vector2& operator*=(float d) {
        x *= d;
        y *= d;
        return *this;
    }
    // d is a copy, so v /= v.x divides both components by the old x. Zero is not checked and gives
    // infinities or NaN.
    Vector2& operator/=(float d) {
        x /= d;
        y /= d;
        return *this;
    }
};

// The inline definitions let several source files include this header without duplicate symbols.
inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};
// Suits the start of a running Min, since any finite component replaces it; negativeInfinity does
// the same for Max.
inline constexpr Vector2 Vector2::positiveInfinity{Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector2 Vector2::negativeInfinity{Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity};

constexpr Vector2 operator+(Vector2 a, Vector2 b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(Vector2 a, Vector2 b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator-(Vector2 a) {
    return {-a.x, -a.y};
}
// Component-wise, as Scale.
constexpr Vector2 operator*(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
// Divides component by component, so a zero in b affects just the matching component.
constexpr Vector2 operator/(Vector2 a, Vector2 b) {
    return {a.x / b.x, a.y / b.y};
}
constexpr Vector2 operator*(Vector2 a, float d) {
    return {a.x * d, a.y * d};
}
// Lets the scalar come first, as in Reflect and in the omega terms of SmoothDamp.
constexpr Vector2 operator*(float d, Vector2 a) {
    return {a.x * d, a.y * d};
}
constexpr Vector2 operator/(Vector2 a, float d) {
    return {a.x / d, a.y / d};
}
// Not transitive: 0 and 8e-6 on one axis are equal, as are 8e-6 and 1.6e-5, but 0 and 1.6e-5 are
// not. Infinity minus itself is NaN, so a vector with an infinite component does not equal even
// itself.
inline bool operator==(Vector2 a, Vector2 b) {
    return (a - b).sqrMagnitude() < 9.99999944e-11f;
}

}  // namespace sk
