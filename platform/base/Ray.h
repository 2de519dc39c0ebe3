/*
 * Pairs an origin with a unit direction, so points along the ray are found by distance.
 */
#pragma once

#include <string>

#include "platform/base/Vector3.h"

namespace sk {

// Half-line from an origin; the direction is always stored normalised.
class Ray {
public:
    Ray() = default;
    Ray(Vector3 origin, Vector3 direction) : origin_(origin), direction_(direction.normalized()) {}

    Vector3 origin() const { return origin_; }
    Vector3 direction() const { return direction_; }
    void SetOrigin(Vector3 origin) { origin_ = origin; }
    void SetDirection(Vector3 direction) { direction_ = direction.normalized(); }

    // Distance is a true length because the direction is unit: 5 lands 5 units ahead, -5 the same
    // behind.
    Vector3 GetPoint(float distance) const { return origin_ + direction_ * distance; }

    std::string ToString() const;

private:
    Vector3 origin_;
    Vector3 direction_ = Vector3::forward;
};

}  // namespace sk
