/*
 * Packs the capsule's fields unchanged; a height below twice the radius is not raised here.
 */
#include "platform/physics/CapsuleCollider.h"

namespace sk {

detail::ShapeSpec CapsuleCollider::shapeSpec() const {
    detail::ShapeSpec desc;
    desc.kind = detail::ShapeKind::Capsule;
    desc.center = center_;
    desc.radius = radius_;
    desc.height = height_;
    desc.direction = direction_;
    return desc;
}

}  // namespace sk
