#pragma once

#include "platform/physics/Collider.h"

namespace sk {

// An oriented box of `size` around `center`, in the object's local frame.
class BoxCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center) { center_ = center; }
    Vector3 size() const { return size_; }
    void SetSize(Vector3 size) { size_ = size; }

    detail::ShapeSpec shapeSpec() const override;

private:
    Vector3 center_{0, 0, 0};
    Vector3 size_{1, 1, 1};
};

}  // namespace sk
