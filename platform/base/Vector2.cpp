/*
 * Carries out the longer Vector2 operations: text, interpolation, limited steps, angles and damped
 * smoothing. They take vectors by value and return results; SmoothDamp alone also writes to its
 * caller, through currentVelocity. Lengths are compared as squares where possible, and divisions
 * by a length are guarded against zero.
 */
#include "platform/base/Vector2.h"

#include "platform/base/Format.h"

namespace sk {

Vector2 Vector2::normalized() const {
    const float mag = magnitude();
    return mag > 1e-5f ? *this / mag : zero;
}

std::string Vector2::ToString() const {
    return ToString("F2");
}

std::string Vector2::ToString(std::string_view format) const {
    return "(" + Format::ToString(x, format) + ", " + Format::ToString(y, format) + ")";
}

float Vector2::Distance(Vector2 a, Vector2 b) {
    return (a - b).magnitude();
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector2 Vector2::LerpUnclamped(Vector2 a, Vector2 b, float t) {
    // Any t is accepted and values outside 0 to 1 extrapolate: from 2 to 4 with t = 1.5 gives 5.
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    const Vector2 delta = target - current;
    const float sqrDist = delta.sqrMagnitude();
    // Zero distance has its own test because a negative step skips the second one and would reach
    // the division by zero below. A negative step moves away from the target: from (0, 0) towards
    // (10, 0) by -2 gives (-2, 0).
    if (sqrDist == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + delta / std::sqrt(sqrDist) * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    const float sqrMag = v.sqrMagnitude();
    if (sqrMag > maxLength * maxLength) {
        return v / std::sqrt(sqrMag) * maxLength;
    }
    return v;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the cosine of parallel vectors slightly past 1, for which acos returns
    // NaN.
    const float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    // The sign comes from the z part of the 3D cross product: (1, 0) to (0, 1) gives 1, hence +90
    // degrees.
    const float sign = Mathf::Sign(from.x * to.y - from.y * to.x);
    return Angle(from, to) * sign;
}

Vector2 Vector2::Reflect(Vector2 inDirection, Vector2 inNormal) {
    // inNormal must have unit length. Direction (1, -1) on normal (0, 1) has dot -1 and comes back
    // as (1, 1).
    return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
}

Vector2 Vector2::Min(Vector2 a, Vector2 b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
}

Vector2 Vector2::Max(Vector2 a, Vector2 b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    // Written as a negation so that NaN is caught too; currentVelocity is left as it was.
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e^-x without calling exp. With smoothTime 0.2 and deltaTime 0.1, omega is 10, x
    // is 1 and the result is about 0.368.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector2 originalTarget = target;
    Vector2 change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    const float sqrMag = change.sqrMagnitude();
    if (sqrMag > maxChange * maxChange) {
        change = change / std::sqrt(sqrMag) * maxChange;
    }
    // The working target follows the clamped change, so a long gap is treated as one of length
    // maxChange. The true target stays in originalTarget for the overshoot test.
    target = current - change;
    const Vector2 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    Vector2 output = target + (change + temp) * exp;
    // A positive dot means the output lies beyond the target as seen from current. Snapping and
    // zeroing the velocity stops it from swinging back.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        currentVelocity = zero;
    }
    return output;
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed,
                      Mathf::FrameDeltaTime());
}

}  // namespace sk
