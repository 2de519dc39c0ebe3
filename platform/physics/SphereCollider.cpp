#include "platform/physics/SphereCollider.h"

namespace sk {

detail::ShapeSpec SphereCollider::shapeSpec() const {
    detail::ShapeSpec spec;
    spec.kind = detail::ShapeKind::Sphere;
    spec.center = center_;
    spec.radius = radius_;
    return spec;
}

}  // namespace sk
