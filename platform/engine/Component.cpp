/*
 * Forwards identity queries to the owning game object, so they need an attached component, and
 * clones through a stored copier.
 */
#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"

namespace sk {

// The owner and the activation flags keep their defaults, so a copy starts unattached and not
// awake.
Component::Component(const Component& other) : Object(other), copier_(other.copier_) {}

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name();
}
const std::string& Component::tag() const {
    return gameObject_->tag();
}
bool Component::CompareTag(std::string_view tag) const {
    return gameObject_->CompareTag(tag);
}

std::unique_ptr<Component> Component::Clone() const {
    return copier_ != nullptr ? copier_(*this) : nullptr;
}

}  // namespace sk
