/*
 * Keeps a scene object's component list and hierarchy links in step with its world. Components
 * enter through Attach, or through ReplaceTransform for a transform subtype; both register the
 * component, then wake it only if the object is placed and active in the hierarchy.
 * ReplaceTransform relies on the transform being entry 0 of the list, which the constructor
 * ensures by attaching it first. Parent, child and root questions go through the transform, while
 * lookups by name or tag go to the current world.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/Debug.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/World.h"

namespace sk {

GameObject::GameObject(World& world, std::string name) : Object(world), name_(std::move(name)) {
    detail::ConstructionScope scope(world);
    Attach(std::make_unique<Transform>(), &detail::CopyComponent<Transform>);
}

GameObject::~GameObject() {
    // Last added first, the transform last, and each one out of the list
    // before the next goes: a component's teardown (a body leaving the
    // physics, which looks up its colliders' bodies) may still look up the
    // object's components.
    while (!components_.empty())
        components_.pop_back();
}

GameObject& GameObject::Create(std::string name) {
    return detail::CurrentWorldOrDie().CreateGameObject(std::move(name));
}

GameObject* GameObject::parentObject() const {
    Transform* p = transform_->parent();
    return p != nullptr ? &p->gameObject() : nullptr;
}

int GameObject::childObjectCount() const {
    return transform_->childCount();
}

GameObject& GameObject::childObject(int index) const {
    return transform_->children()[index]->gameObject();
}

bool GameObject::isTemplate() const {
    const Transform* t = transform_;
    while (t->parent() != nullptr)
        t = t->parent();
    // The flag is read from the topmost object only, so the answer for a child costs a walk up its
    // whole parent chain.
    return t->gameObject().templateRoot_;
}

bool GameObject::survivesSceneLoad() const {
    return transform_->root().gameObject().survives_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed())
        return;
    activeSelf_ = active;
    // Until the object is placed only the flag is recorded; no lifecycle work starts from here.
    if (!placed_)
        return;
    if (active) {
        world().ActivateTree(*this);
    } else if (activeInHierarchy_) {
        // Under an inactive parent the object is already off in the hierarchy, so clearing its own
        // flag is enough.
        world().DeactivateTree(*this);
    }
}

Component& GameObject::Attach(std::unique_ptr<Component> component,
                              detail::ComponentCopier copier) {
    Component& ref = *component;
    // The owner and copier are filled in before the world sees the component, because waking it
    // may run code that uses its object.
    ref.gameObject_ = this;
    ref.copier_ = copier;
    // Only the constructor's first Attach finds this null, and it passes a Transform, which makes
    // the static_cast valid.
    if (transform_ == nullptr)
        transform_ = static_cast<Transform*>(&ref);
    components_.push_back(std::move(component));
    world().RegisterComponent(ref);
    if (placed_ && activeInHierarchy_)
        world().WakeComponent(ref);
    return ref;
}

Transform& GameObject::ReplaceTransform(std::unique_ptr<Transform> replacement,
                                        detail::ComponentCopier copier) {
    Transform& old = *transform_;
    Transform& t = *replacement;
    t.CopyPoseFrom(old);
    t.parent_ = old.parent_;
    t.children_ = std::move(old.children_);
    old.children_.clear();
    for (Transform* child : t.children_)
        child->parent_ = &t;
    if (t.parent_ != nullptr) {
        // Overwriting the entry in place keeps the sibling order: children [A, old, B] become [A,
        // t, B].
        for (auto& sibling : t.parent_->children_) {
            if (sibling == &old)
                sibling = &t;
        }
    }
    old.parent_ = nullptr;
    t.gameObject_ = this;
    t.copier_ = copier;
    transform_ = &t;
    // The old transform reads as destroyed; the new one takes its place.
    world().RegisterComponent(t);
    // Emptying the slot makes existing handles to the old transform read as missing, even while
    // the world still holds the buried object.
    old.lifeSlot_->object = nullptr;
    world().Bury(std::move(components_[0]));
    // Entry 0 must be refilled straight after the old transform is handed over, because the
    // component loops dereference entries without a null check.
    components_[0] = std::move(replacement);
    if (placed_ && activeInHierarchy_)
        world().WakeComponent(t);
    return t;
}

int GameObject::SendMessageArgs(std::string_view method, std::span<const std::any> args,
                                SendMessageOptions options) const {
    int called = 0;
    if (activeInHierarchy_) {
        // Indexing with a fresh size() each round tolerates a handler that adds components, where
        // growth of the vector would invalidate iterators. Components appended meanwhile are
        // visited too.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            auto* s = dynamic_cast<MonoBehaviour*>(components_[i].get());
            if (s == nullptr || s->destroyed())
                continue;
            if (s->CallMessage(method, args))
                ++called;
        }
    }
    if (called == 0 && options == SendMessageOptions::RequireReceiver) {
        world().log().Error("SendMessage " + detail::LogSafe(method) + " has no receiver on \"" +
                            name_ + "\"");
    }
    return called;
}

int GameObject::BroadcastMessageArgs(std::string_view method,
                                     std::span<const std::any> args) const {
    // The default options apply at each level, so a broadcast that reaches nobody returns 0
    // without logging an error.
    int called = SendMessageArgs(method, args);
    for (std::size_t i = 0; i < transform_->children().size(); ++i) {
        called += transform_->children()[i]->gameObject().BroadcastMessageArgs(method, args);
    }
    return called;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    return detail::CurrentWorldOrDie().Find(nameOrPath);
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    // With several matches, the first in the order of SceneObjects() wins.
    for (GameObject* o : detail::CurrentWorldOrDie().SceneObjects()) {
        if (o->activeInHierarchy() && o->tag_ == tag)
            return o;
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* o : detail::CurrentWorldOrDie().SceneObjects()) {
        if (o->activeInHierarchy() && o->tag_ == tag)
            out.push_back(o);
    }
    return out;
}

}  // namespace sk
