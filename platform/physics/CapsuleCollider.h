#pragma once

#include "platform/physics/Collider.h"

namespace sk {

// A capsule along a local axis (`direction` 0 x, 1 y, 2 z); `height` is the
// whole length, caps included, so a height below 2 x radius is a sphere.
class CapsuleCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center) { center_ = center; }
    float radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius; }
    float height() const { return height_; }
    void SetHeight(float height) { height_ = height; }
    int direction() const { return direction_; }
    void SetDirection(int direction) { direction_ = direction; }

    detail::ShapeSpec shapeSpec() const override;

private:
    Vector3 center_{0, 0, 0};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace sk
