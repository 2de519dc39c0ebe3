#include "platform/physics/BoxCollider.h"

namespace sk {

detail::ShapeSpec BoxCollider::shapeSpec() const {
    detail::ShapeSpec spec;
    spec.kind = detail::ShapeKind::Box;
    spec.center = center_;
    spec.size = size_;
    return spec;
}

}  // namespace sk
