/*
 * Packs a box's centre and size into the description the physics world reads.
 */
#include "platform/physics/BoxCollider.h"

namespace sk {

detail::ShapeSpec BoxCollider::shapeSpec() const {
    detail::ShapeSpec desc;
    desc.kind = detail::ShapeKind::Box;
    desc.center = center_;
    desc.size = size_;
    return desc;
}

}  // namespace sk
