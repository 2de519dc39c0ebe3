#include "platform/physics/CapsuleCollider.h"

namespace sk {

detail::ShapeSpec CapsuleCollider::shapeSpec() const {
    detail::ShapeSpec spec;
    spec.kind = detail::ShapeKind::Capsule;
    spec.center = center_;
    spec.radius = radius_;
    spec.height = height_;
    spec.direction = direction_;
    return spec;
}

}  // namespace sk
