/*
 * Passes on the unscaled centre and radius; BuildShape applies the scale given to it.
 */
#include "platform/physics/SphereCollider.h"

namespace sk {

detail::ShapeSpec SphereCollider::shapeSpec() const {
    detail::ShapeSpec desc;
    desc.kind = detail::ShapeKind::Sphere;
    desc.center = center_;
    desc.radius = radius_;
    return desc;
}

}  // namespace sk
