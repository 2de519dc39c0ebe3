/*
 * Carries out the longer Vector3 operations, from interpolation and projection to turning and
 * damped smoothing. Turning functions split a vector into length and unit direction, handle the
 * two separately and multiply them back together. Directions that are parallel, opposite or too
 * short get branches of their own, because the general formula has no usable axis there.
 * SmoothDamp and OrthoNormalize also write through their reference parameters; the rest only
 * return a result.
 */
#include "platform/base/Vector3.h"

#include "platform/base/Format.h"
#include "platform/base/Quaternion.h"

namespace sk {

namespace {

// Shared by normalized(), SlerpUnclamped and RotateTowards, so they agree on when a vector is too
// short to have a direction.
constexpr float kTinyLength = 1e-5f;

// Any unit vector at right angles to a unit vector.
Vector3 AnyPerpendicular(Vector3 dir) {
    Vector3 axis = Vector3::Cross(dir, Vector3::up);
    // The cross product with up vanishes when dir is nearly vertical, so right serves instead. For
    // dir = up this gives (0, 0, -1).
    if (axis.sqrMagnitude() < 1e-6f) {
        axis = Vector3::Cross(dir, Vector3::right);
    }
    return axis.normalized();
}

// Moves a length towards another without passing it: 2 towards 5 by 1 gives 3, and 5 towards 2 by
// 1 gives 4. A negative maxDelta moves away instead.
float MoveLength(float from, float to, float maxDelta) {
    const float delta = to - from;
    return delta > 0.0f ? from + Mathf::Min(delta, maxDelta) : from - Mathf::Min(-delta, maxDelta);
}

}  // namespace

Vector3 Vector3::normalized() const {
    const float mag = magnitude();
    return mag > kTinyLength ? *this / mag : zero;
}

std::string Vector3::ToString() const {
    return ToString("F2");
}

std::string Vector3::ToString(std::string_view format) const {
    return "(" + Format::ToString(x, format) + ", " + Format::ToString(y, format) + ", " +
           Format::ToString(z, format) + ")";
}

float Vector3::Distance(Vector3 a, Vector3 b) {
    return (a - b).magnitude();
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 delta = target - current;
    const float sqrDist = delta.sqrMagnitude();
    // Arriving returns the target itself, so repeated steps end on it exactly instead of circling
    // it through rounding.
    if (sqrDist == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + delta / std::sqrt(sqrDist) * maxDistanceDelta;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    const float sqrMag = v.sqrMagnitude();
    if (sqrMag > maxLength * maxLength) {
        return v / std::sqrt(sqrMag) * maxLength;
    }
    return v;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    // The clamp keeps rounding from handing acos a value outside its domain.
    const float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // Only the side that axis points to matters, not its length: right to up gives +90 about
    // forward and -90 about back.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    const float sqrMag = Dot(onNormal, onNormal);
    if (sqrMag < Mathf::Epsilon) {
        return zero;
    }
    // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto (2,
    // 0, 0) has dot 6, factor 1.5 and result (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqrMag);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    // What is left after removing the part along the normal. A near-zero normal projects to zero,
    // so v comes back unchanged.
    return v - Project(v, planeNormal);
}

Vector3 Vector3::Reflect(Vector3 inDirection, Vector3 inNormal) {
    return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
}

Vector3 Vector3::Min(Vector3 a, Vector3 b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
}

Vector3 Vector3::Max(Vector3 a, Vector3 b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
    const float lenA = a.magnitude();
    const float lenB = b.magnitude();
    // Without a usable direction on one side there is no arc to follow, so the straight line is
    // taken.
    if (lenA < kTinyLength || lenB < kTinyLength) {
        return LerpUnclamped(a, b, t);
    }
    const Vector3 dirA = a / lenA;
    const Vector3 dirB = b / lenB;
    const float dot = Mathf::Clamp(Dot(dirA, dirB), -1.0f, 1.0f);
    const float length = lenA + (lenB - lenA) * t;
    Vector3 dir;
    // Nearly parallel directions leave almost nothing for the relative vector below, so its
    // direction would be mostly rounding noise; a normalized straight blend is accurate enough
    // here.
    if (dot > 1.0f - 1e-6f) {
        dir = LerpUnclamped(dirA, dirB, t).normalized();
    } else if (dot < -1.0f + 1e-6f) {
        // Opposite: any great circle will do.
        const Vector3 axis = AnyPerpendicular(dirA);
        dir = Quaternion::AngleAxis(180.0f * t, axis) * dirA;
    } else {
        const float theta = std::acos(dot) * t;
        // The part of dirB at right angles to dirA, so the cosine and sine below trace the arc
        // between them. From (2, 0, 0) to (0, 4, 0) at t = 0.5, theta is 45 degrees and length is
        // 3, giving about (2.12, 2.12, 0).
        const Vector3 relative = (dirB - dirA * dot).normalized();
        dir = dirA * std::cos(theta) + relative * std::sin(theta);
    }
    return dir * length;
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    const float lenA = current.magnitude();
    const float lenB = target.magnitude();
    if (lenA < kTinyLength || lenB < kTinyLength) {
        return MoveTowards(current, target, maxMagnitudeDelta);
    }
    const Vector3 dirA = current / lenA;
    const Vector3 dirB = target / lenB;
    const float dot = Dot(dirA, dirB);
    // With the directions already aligned, only the length is left to change, which a straight
    // step does.
    if (dot > 1.0f - 1e-6f) {
        return MoveTowards(current, target, maxMagnitudeDelta);
    }
    Vector3 axis;
    float angle;
    if (dot < -1.0f + 1e-6f) {
        axis = AnyPerpendicular(dirA);
        angle = maxRadiansDelta;
    } else {
        axis = Cross(dirA, dirB).normalized();
        // The branches above leave dot strictly inside -1 to 1, so acos needs no clamp. Taking the
        // smaller angle stops the turn at the target direction.
        angle = Mathf::Min(maxRadiansDelta, std::acos(dot));
    }
    // The limits are in radians but AngleAxis takes degrees, hence the conversion.
    const Vector3 rotated = Quaternion::AngleAxis(angle * Mathf::Rad2Deg, axis) * dirA;
    return rotated * MoveLength(lenA, lenB, maxMagnitudeDelta);
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 originalTarget = target;
    Vector3 change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    const float sqrMag = change.sqrMagnitude();
    // With infinite maxSpeed the limit is infinite too, so this branch is never taken.
    if (sqrMag > maxChange * maxChange) {
        change = change / std::sqrt(sqrMag) * maxChange;
    }
    target = current - change;
    // Works as a critically damped spring. On one axis, from 0 to 10 at rest with omega 10 and
    // deltaTime 0.1, change and temp are both -10, so velocity becomes about 36.8 and output about
    // 2.63.
    const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    Vector3 output = target + (change + temp) * exp;
    // Never overshoot the real target.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        currentVelocity = zero;
    }
    return output;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed,
                      Mathf::FrameDeltaTime());
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent) {
    normal = normal.normalized();
    // normalized() returns either unit length or exact zero, so the approximate comparison cannot
    // mistake a valid normal for zero.
    if (normal == zero) {
        normal = forward;
    }
    // Uses the finished normal, so normal must be settled first. A tangent that is zero or
    // parallel to it projects to nothing and is replaced below.
    tangent = ProjectOnPlane(tangent, normal).normalized();
    if (tangent == zero) {
        tangent = AnyPerpendicular(normal);
    }
}

}  // namespace sk
