#pragma once

#include "platform/physics/Collider.h"

namespace sk {

// A sphere; the radius grows with the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center) { center_ = center; }
    float radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius; }

    detail::ShapeSpec shapeSpec() const override;

private:
    Vector3 center_{0, 0, 0};
    float radius_ = 0.5f;
};

}  // namespace sk
