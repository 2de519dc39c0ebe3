/*
 * Creates rotations from angles, axes, directions and bases, interpolates between them, and
 * converts them back to angles. Much of it ends in Normalize, which keeps results at unit length
 * and turns a zero quaternion into identity. Since q and -q are the same rotation, interpolation
 * flips one operand when their dot product is negative, and comparisons use its absolute value.
 * The dot product is the cosine of half the angle between two rotations, which is why angles are
 * halved or doubled throughout.
 */
#include "platform/base/Quaternion.h"

#include "platform/base/Format.h"

namespace sk {

namespace {

// Wraps degrees into [0, 360).
float WrapDegrees(float degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 below.
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) {
        r += 360.0f;
    }
    // Adding 360 to a tiny negative value can round to exactly 360, which is outside the range.
    return r >= 360.0f ? 0.0f : r;
}

// Rotation from an orthonormal basis given as the images of right, up, forward.
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
    // Matrix element mRC: column 0 is r, 1 is u, 2 is f.
    const float m00 = r.x, m10 = r.y, m20 = r.z;
    const float m01 = u.x, m11 = u.y, m21 = u.z;
    const float m02 = f.x, m12 = f.y, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // The trace equals 4w² - 1, so a positive one means |w| is above 0.5 and dividing by it is
    // accurate. Otherwise the largest of x, y and z, found from the diagonal, becomes the divisor.
    if (trace > 0.0f) {
        const float s = 0.5f / std::sqrt(trace + 1.0f);
        q = {(m21 - m12) * s, (m02 - m20) * s, (m10 - m01) * s, 0.25f / s};
    } else if (m00 > m11 && m00 > m22) {
        // The root is 2|x|, so s is 4|x|. For a half turn about x the diagonal is 1, -1, -1: s is
        // 4, x is 1 and w is 0.
        const float s = 2.0f * std::sqrt(1.0f + m00 - m11 - m22);
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = 2.0f * std::sqrt(1.0f + m11 - m00 - m22);
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = 2.0f * std::sqrt(1.0f + m22 - m00 - m11);
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

}  // namespace

Vector3 Quaternion::eulerAngles() const {
    const Quaternion q = Normalize(*this);
    // Elements of the rotation matrix R = Ry * Rx * Rz.
    const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    // cos(x) from the two other elements of the column keeps precision near the poles.
    const float cosX = std::sqrt(m02 * m02 + m22 * m22);
    // cosX is never negative, so pitch stays within -90..90 before wrapping; -10 is returned as
    // 350.
    const float ex = std::atan2(-m12, cosX);
    float ey, ez;
    if (cosX > 5e-4f) {
        const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
        const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: yaw and roll share an axis, put it all in yaw.
        const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
        const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        // At pitch 90 only yaw minus roll can be recovered: Euler(90, 30, 10) comes back as about
        // (90, 20, 0), the same rotation.
        ey = std::atan2(-m20, m00);
        ez = 0.0f;
    }
    return {WrapDegrees(ex * Mathf::Rad2Deg), WrapDegrees(ey * Mathf::Rad2Deg),
            WrapDegrees(ez * Mathf::Rad2Deg)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    Quaternion q = Normalize(*this);
    // Rounding can push w slightly past 1, which would make acos and the square root below return
    // NaN.
    const float w = Mathf::Clamp(q.w, -1.0f, 1.0f);
    angle = 2.0f * std::acos(w) * Mathf::Rad2Deg;
    const float s = std::sqrt(1.0f - w * w);
    if (s < 1e-6f) {
        axis = Vector3::right;
    } else {
        axis = Vector3(q.x / s, q.y / s, q.z / s);
    }
}

std::string Quaternion::ToString() const {
    return ToString("F5");
}

std::string Quaternion::ToString(std::string_view format) const {
    return "(" + Format::ToString(x, format) + ", " + Format::ToString(y, format) + ", " +
           Format::ToString(z, format) + ", " + Format::ToString(w, format) + ")";
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    const float hx = x * Mathf::Deg2Rad * 0.5f;
    const float hy = y * Mathf::Deg2Rad * 0.5f;
    const float hz = z * Mathf::Deg2Rad * 0.5f;
    const Quaternion qx{std::sin(hx), 0.0f, 0.0f, std::cos(hx)};
    const Quaternion qy{0.0f, std::sin(hy), 0.0f, std::cos(hy)};
    const Quaternion qz{0.0f, 0.0f, std::sin(hz), std::cos(hz)};
    // z first, then x, then y.
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    const Vector3 n = axis.normalized();
    if (n == Vector3::zero) {
        return identity;
    }
    const float half = angle * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.normalized();
    if (f == Vector3::zero) {
        return identity;
    }
    // This order gives right for up and forward; swapping the operands would mirror the basis.
    const Vector3 r = Vector3::Cross(up, f).normalized();
    if (r == Vector3::zero) {
        // Up is parallel to forward: any roll will do.
        return FromToRotation(Vector3::forward, f);
    }
    const Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a == Vector3::zero || b == Vector3::zero) {
        return identity;
    }
    const float dot = Vector3::Dot(a, b);
    // For opposite vectors the cross product and 1 + dot both vanish, so a half turn about some
    // perpendicular axis is used. The second choice covers a lying along right.
    if (dot < -1.0f + 1e-6f) {
        Vector3 axis = Vector3::Cross(Vector3::right, a);
        if (axis.sqrMagnitude() < 1e-6f) {
            axis = Vector3::Cross(Vector3::up, a);
        }
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin θ and w is 1 + cos θ, which is the half-angle quaternion
    // times 2cos(θ/2). Normalising removes that factor without any trigonometry.
    return Normalize({c.x, c.y, c.z, 1.0f + dot});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float dot = Dot(a, b);
    // The shorter way round.
    if (dot < 0.0f) {
        dot = -dot;
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    // Near-equal inputs make sinTheta almost 0, so the weights below would lose precision.
    if (dot > 0.9995f) {
        return LerpUnclamped(a, b, t);
    }
    const float theta = std::acos(Mathf::Clamp(dot, -1.0f, 1.0f));
    const float sinTheta = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return Normalize(
        {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    const float s = 1.0f - t;
    return Normalize({a.x * s + b.x * t, a.y * s + b.y * t, a.z * s + b.z * t, a.w * s + b.w * t});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) {
        return to;
    }
    // The cap stops at the target: 90 degrees apart with a step of 30 gives t = 1/3. A negative
    // step turns away from it.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    const float dot = Mathf::Min(std::fabs(Dot(Normalize(a), Normalize(b))), 1.0f);
    // Angles below about 0.16 degrees count as 0, which makes RotateTowards snap to its target.
    return dot > 1.0f - 1e-6f ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalize(Quaternion q) {
    const float mag = std::sqrt(Dot(q, q));
    if (mag < 1e-20f) {
        return identity;
    }
    return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

// Expands q * p * q⁻¹ into two cross products, which holds only for a unit quaternion.
Vector3 operator*(Quaternion rotation, Vector3 point) {
    const Vector3 u{rotation.x, rotation.y, rotation.z};
    const Vector3 t = 2.0f * Vector3::Cross(u, point);
    return point + rotation.w * t + Vector3::Cross(u, t);
}

// Unlike Angle, this does not normalise its operands, so both must already be unit length.
bool operator==(Quaternion a, Quaternion b) {
    return std::fabs(Quaternion::Dot(a, b)) > 1.0f - 1e-6f;
}

}  // namespace sk
