/*
 * Implements the box queries and the growing operations on top of the stored centre and half-size.
 * Queries first derive the low and high corners and then work axis by axis; operations that
 * include more space compute new corners and go back through SetMinMax.
 */
#include "platform/base/Bounds.h"

#include <limits>

namespace sk {

void Bounds::SetMinMax(Vector3 min, Vector3 max) {
    // The half-size comes first because the centre is built from it: corners 2 and 6 give 2, then
    // 4. Each min component should not exceed its max, or the half-size turns negative.
    extents = (max - min) * 0.5f;
    center = min + extents;
}

bool Bounds::Contains(Vector3 p) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    const Vector3 lo = min(), hi = max();
    const Vector3 olo = other.min(), ohi = other.max();
    return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z &&
           hi.z >= olo.z;
}

// Clips the ray against one pair of faces per axis and keeps the span [tNear, tFar] common to
// them. For a box from -1 to 1 and an origin at x = -5 heading along +x, the span is 4 to 6 and
// the distance 4. The distance counts in lengths of the direction vector, and is left untouched on
// a miss.
bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    const Vector3 o = ray.origin();
    const Vector3 d = ray.direction();
    const Vector3 lo = min(), hi = max();
    float tNear = 0.0f;
    float tFar = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(d[axis]) < 1e-12f) {
            // Parallel to this slab: inside it or never.
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) {
                return false;
            }
            continue;
        }
        float t1 = (lo[axis] - o[axis]) / d[axis];
        float t2 = (hi[axis] - o[axis]) / d[axis];
        // A negative direction component reaches the high face first.
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        // tNear starts at 0, so a box wholly behind the origin has a tFar below it and is
        // rejected.
        tNear = Mathf::Max(tNear, t1);
        tFar = Mathf::Min(tFar, t2);
        if (tNear > tFar) {
            return false;
        }
    }
    distance = tNear;
    return true;
}

bool Bounds::IntersectRay(const Ray& ray) const {
    float distance = 0.0f;
    return IntersectRay(ray, distance);
}

Vector3 Bounds::ClosestPoint(Vector3 p) const {
    return Vector3::Max(min(), Vector3::Min(max(), p));
}

float Bounds::SqrDistance(Vector3 p) const {
    return (ClosestPoint(p) - p).sqrMagnitude();
}

void Bounds::Encapsulate(Vector3 point) {
    // The corners are computed before SetMinMax changes the fields. A zero-size box still counts
    // its centre as content, so start from a first point, not from an arbitrary empty box.
    SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
}

void Bounds::Expand(float amount) {
    // Half goes to each side: an amount of 2 moves every face out by 1.
    extents += Vector3(amount, amount, amount) * 0.5f;
}

void Bounds::Expand(Vector3 amount) {
    extents += amount * 0.5f;
}

std::string Bounds::ToString() const {
    return "Center: " + center.ToString() + ", Extents: " + extents.ToString();
}

}  // namespace sk
