/*
 * Stores a local pose and derives world values by walking up the parent chain on each call, so
 * nothing is cached and a moved parent shows at once in its children. World setters turn their
 * argument into the parent's space and store the local result. The hierarchy is linked both ways,
 * through parent_ and the parent's children_, and both sides must change together. SetParent does
 * this and then has the world wake or disable the subtree when its active state changes.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace sk {

namespace {

// A zero scale on an axis gives 0 there instead of infinity or NaN. The original coordinate cannot
// be recovered, because that axis was flattened.
Vector3 SafeDivide(const Vector3& v, const Vector3& s) {
    auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

}  // namespace

Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

Transform::~Transform() = default;

// Leaves the parent and children links alone; World::CloneTree sets those itself.
void Transform::CopyPoseFrom(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
}

std::unique_ptr<Component> Transform::Clone() const {
    return Component::Clone();
}

Vector3 Transform::position() const {
    if (parent_ == nullptr)
        return localPosition_;
    return parent_->TransformPoint(localPosition_);
}

// With an unrotated parent at x = 10 and scale 2, setting x = 14 stores a local x of (14 - 10) / 2
// = 2.
void Transform::SetPosition(const Vector3& position) {
    localPosition_ = parent_ == nullptr ? position : parent_->InverseTransformPoint(position);
}

Quaternion Transform::rotation() const {
    if (parent_ == nullptr)
        return localRotation_;
    return parent_->rotation() * localRotation_;
}

void Transform::SetRotation(const Quaternion& rotation) {
    // Undoes the parent's world rotation first, so that rotation() multiplies it back in and
    // yields the requested value.
    localRotation_ =
        parent_ == nullptr ? rotation : Quaternion::Inverse(parent_->rotation()) * rotation;
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::eulerAngles() const {
    return rotation().eulerAngles();
}
void Transform::SetEulerAngles(const Vector3& degrees) {
    SetRotation(Quaternion::Euler(degrees));
}
Vector3 Transform::localEulerAngles() const {
    return localRotation_.eulerAngles();
}
void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    localRotation_ = Quaternion::Euler(degrees);
}

// Multiplies axis by axis: a local scale of 3 under a parent of 2 gives 6.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* p = parent_; p != nullptr; p = p->parent_)
        s = Vector3::Scale(s, p->localScale_);
    return s;
}

Vector3 Transform::forward() const {
    return rotation() * Vector3(0, 0, 1);
}
Vector3 Transform::right() const {
    return rotation() * Vector3(1, 0, 0);
}
Vector3 Transform::up() const {
    return rotation() * Vector3(0, 1, 0);
}
void Transform::SetForward(const Vector3& forward) {
    SetRotation(Quaternion::LookRotation(forward, Vector3(0, 1, 0)));
}
void Transform::SetRight(const Vector3& right) {
    SetRotation(Quaternion::FromToRotation(Vector3(1, 0, 0), right));
}
void Transform::SetUp(const Vector3& up) {
    SetRotation(Quaternion::FromToRotation(Vector3(0, 1, 0), up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_)
        return;
    // IsChildOf also counts the object itself, so this refuses self-parenting too. A cycle would
    // make the walks up the chain endless.
    if (parent != nullptr && parent->IsChildOf(*this)) {
        world().log().Error("SetParent: \"" + name() + "\" cannot become a child of its own child");
        return;
    }
    if (parent != nullptr && &parent->world() != &world()) {
        world().log().Error("SetParent: \"" + name() + "\" cannot move to another world");
        return;
    }
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    // The world pose has to be read before the links change, since it is computed from the old
    // parent.
    if (worldPositionStays) {
        position = this->position();
        rotation = this->rotation();
        scale = lossyScale();
    }
    if (parent_ != nullptr)
        std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_ != nullptr)
        parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        // Divides out the new parent's scale: a world scale of 6 under a parent of 2 becomes 3.
        localScale_ = parent_ == nullptr ? scale : SafeDivide(scale, parent_->lossyScale());
    }
    GameObject& go = gameObject();
    // An object still being built is not woken here; World::EndBuild activates it once the build
    // is complete.
    if (!go.placed_)
        return;
    // A root counts as having an active parent unless it is a template, so moving an object under
    // a template puts it to sleep.
    const bool parentActive =
        parent_ != nullptr ? parent_->gameObject().activeInHierarchy() : !go.isTemplate();
    const bool shouldBeActive = parentActive && go.activeSelf();
    if (shouldBeActive && !go.activeInHierarchy()) {
        world().ActivateTree(go);
    } else if (!shouldBeActive && go.activeInHierarchy()) {
        world().DeactivateTree(go);
    }
}

Transform& Transform::root() const {
    const Transform* t = this;
    while (t->parent_ != nullptr)
        t = t->parent_;
    return const_cast<Transform&>(*t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    return children_[index];
}

// Goes down one name at a time and takes the first live child that matches, without trying a later
// sibling of the same name if the rest of the path fails. Empty parts are skipped, so "a//b" means
// the same as "a/b".
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty())
            continue;
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (!child->gameObject().destroyed() && child->name() == part) {
                next = child;
                break;
            }
        }
        if (next == nullptr)
            return nullptr;
        current = next;
    }
    // An empty path, or one made of slashes alone, names no child and gives null.
    return current == this ? nullptr : const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &ancestor)
            return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr)
        return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

// The index counts positions after removal: in A, B, C, moving A to 2 gives B, C, A. Values out of
// range are clamped to the ends.
void Transform::SetSiblingIndex(int index) {
    if (parent_ == nullptr)
        return;
    auto& list = parent_->children_;
    std::erase(list, this);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_ != nullptr)
        SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// SetParent takes each child out of children_, which is what ends the loop.
void Transform::DetachChildren() {
    while (!children_.empty())
        children_.back()->SetParent(nullptr, true);
}

// Scale, then rotation, then translation, repeated for each parent. Unrotated at x = 5 with scale
// 2, the point x = 1 lands at 7.
Vector3 Transform::TransformPoint(const Vector3& point) const {
    Vector3 p = localRotation_ * Vector3::Scale(point, localScale_) + localPosition_;
    return parent_ == nullptr ? p : parent_->TransformPoint(p);
}

// Undoes the same steps in reverse, starting from the topmost parent.
Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    Vector3 p = parent_ == nullptr ? point : parent_->InverseTransformPoint(point);
    return SafeDivide(Quaternion::Inverse(localRotation_) * (p - localPosition_), localScale_);
}

Vector3 Transform::TransformDirection(const Vector3& direction) const {
    return rotation() * direction;
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return Quaternion::Inverse(rotation()) * direction;
}

// Applies scale and rotation but no translation, whereas TransformDirection applies rotation
// alone.
Vector3 Transform::TransformVector(const Vector3& vector) const {
    Vector3 v = localRotation_ * Vector3::Scale(vector, localScale_);
    return parent_ == nullptr ? v : parent_->TransformVector(v);
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    Vector3 v = parent_ == nullptr ? vector : parent_->InverseTransformVector(vector);
    return SafeDivide(Quaternion::Inverse(localRotation_) * v, localScale_);
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ == nullptr ? local : parent_->localToWorldMatrix() * local;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    return localToWorldMatrix().inverse();
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    // Self turns the offset with the object but ignores its scale: moving by 1 at scale 2 still
    // covers one world unit.
    if (relativeTo == Space::Self) {
        SetPosition(position() + TransformDirection(translation));
    } else {
        SetPosition(position() + translation);
    }
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const Quaternion delta = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world's.
        localRotation_ = localRotation_ * delta;
    } else {
        SetRotation(delta * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float angleDegrees, Space relativeTo) {
    if (relativeTo == Space::Self) {
        localRotation_ = localRotation_ * Quaternion::AngleAxis(angleDegrees, axis);
    } else {
        SetRotation(Quaternion::AngleAxis(angleDegrees, axis) * rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angleDegrees) {
    const Quaternion q = Quaternion::AngleAxis(angleDegrees, axis);
    // Swings the offset from the point: x = 1 turned 180 degrees about y around the origin ends at
    // x = -1.
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    const Vector3 dir = worldPosition - position();
    // At zero distance there is no direction to face, so the rotation stays as it is.
    if (dir.sqrMagnitude() == 0.0f)
        return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) {
    LookAt(target.position(), worldUp);
}

}  // namespace sk
