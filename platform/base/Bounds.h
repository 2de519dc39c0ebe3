#pragma once

#include <string>

#include "platform/base/Ray.h"
#include "platform/base/Vector3.h"

namespace sk {

// Axis-aligned box from its centre and half-size. Stored values are fields,
// derived ones are methods.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // From centre and full size.
    constexpr Bounds(Vector3 center_, Vector3 size)
        : center(center_), extents(size.x * 0.5f, size.y * 0.5f, size.z * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetSize(Vector3 size) { extents = size * 0.5f; }
    void SetMinMax(Vector3 min, Vector3 max);

    // Faces included.
    bool Contains(Vector3 point) const;
    // Touching boxes intersect.
    bool Intersects(const Bounds& other) const;
    // Distance along the ray to the box (0 when the origin is inside).
    bool IntersectRay(const Ray& ray, float& distance) const;
    bool IntersectRay(const Ray& ray) const;
    // The box point nearest to `point` (the point itself when inside).
    Vector3 ClosestPoint(Vector3 point) const;
    float SqrDistance(Vector3 point) const;

    // Grows to include the point or the other box.
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    // Grows the full size by `amount` on every axis.
    void Expand(float amount);
    void Expand(Vector3 amount);

    std::string ToString() const;
};

inline bool operator==(const Bounds& a, const Bounds& b) {
    return a.center == b.center && a.extents == b.extents;
}

}  // namespace sk
