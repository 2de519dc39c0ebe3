/*
 * Implements the larger operations of a four-float vector: unit length, distance, interpolation,
 * stepping, projection, component-wise extremes and text. The functions return new values and
 * leave their inputs alone, and the convenience versions forward to the general ones, so a change
 * to LerpUnclamped or the two-argument ToString reaches both.
 */
#include "platform/base/Vector4.h"

#include "platform/base/Format.h"

namespace sk {

Vector4 Vector4::normalized() const {
    const float mag = magnitude();
    // A length of 1e-5 or less gives no usable direction, so the result is the zero vector rather
    // than a division by almost nothing.
    return mag > 1e-5f ? *this / mag : zero;
}

std::string Vector4::ToString() const {
    return ToString("F2");
}

std::string Vector4::ToString(std::string_view format) const {
    return "(" + Format::ToString(x, format) + ", " + Format::ToString(y, format) + ", " +
           Format::ToString(z, format) + ", " + Format::ToString(w, format) + ")";
}

float Vector4::Distance(Vector4 a, Vector4 b) {
    return (a - b).magnitude();
}

Vector4 Vector4::Lerp(Vector4 a, Vector4 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector4 Vector4::LerpUnclamped(Vector4 a, Vector4 b, float t) {
    return a + (b - a) * t;
}

Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
    const Vector4 delta = target - current;
    const float sqrDist = delta.sqrMagnitude();
    // The zero test keeps the division below from producing NaN. A negative step never counts as
    // arrival and moves away from the target: from 0 towards 10 with step -2 gives -2.
    if (sqrDist == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + delta / std::sqrt(sqrDist) * maxDistanceDelta;
}

Vector4 Vector4::Project(Vector4 a, Vector4 b) {
    const float sqr = Dot(b, b);
    if (sqr < Mathf::Epsilon) {
        return zero;
    }
    return b * (Dot(a, b) / sqr);
}

Vector4 Vector4::Min(Vector4 a, Vector4 b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
}

Vector4 Vector4::Max(Vector4 a, Vector4 b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
}

}  // namespace sk
