/*
 * Declares the scene object and defines the templates that need its complete type, including those
 * belonging to Component, Object and World. AddComponent builds the concrete type, binds its
 * script tables while that type is still known, and hands ownership to the object's list. Lookups
 * on an object filter that list with dynamic_cast, skip destroyed entries, and extend to children
 * or parents through the transform. World-wide searches pass a visitor to the world and repeat the
 * cast on each candidate. Instantiate forwards to one untyped tree copy and casts the result back.
 */
#pragma once

#include <any>
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/PhysicsCallbacks.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace sk {

class MonoBehaviour;

namespace detail {

template <class T>
struct MessageTableOf;

// Stored as a plain function pointer beside each component, so a copy can be made later without
// knowing T. The static_cast requires the original to be a T, which holds because AddComponent
// passes the copier for the type it has just constructed. A type that cannot be copied yields
// nullptr.
template <class T>
std::unique_ptr<Component> CopyComponent(const Component& original) {
    if constexpr (std::is_copy_constructible_v<T>) {
        return std::make_unique<T>(static_cast<const T&>(original));
    } else {
        return nullptr;
    }
}

// Set while AddComponent constructs a component, so the Object base joins the
// right world.
World* ConstructingWorld();
class ConstructionScope {
public:
    explicit ConstructionScope(World& world);
    ~ConstructionScope();
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;

private:
    World* previous_;
};

}  // namespace detail

// A named object of the scene with a transform and components. Created active;
// components added while it is inactive wake on its first activation.
class GameObject final : public Object {
public:
    // A new root object in the current world.
    static GameObject& Create(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Part of a registered template: never wakes, never found by lookups.
    bool isTemplate() const;
    // Read from the root object's flag, so a child shares the answer of its whole tree.
    bool survivesSceneLoad() const;

    // Do not keep this reference across the adding of a Transform subtype: the replaced transform
    // then reads as destroyed, and this returns the new one.
    Transform& transform() const { return *transform_; }

    // Constructs T, attaches it and, when the object is active, runs Awake and
    // OnEnable before returning (inside a World::BuildScope: when it ends). Adding a Transform
    // subtype replaces the plain transform, keeping its pose, parent and children.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const;
    // On failure `out` is overwritten with nullptr, so an earlier value does not survive.
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const;
    // Depth first from this object; inactive objects only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then up the parent chain.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    // The parent's object (nullptr for a root) and the children's, in order.
    GameObject* parentObject() const;
    int childObjectCount() const;
    // The index is not checked; it must be in [0, childObjectCount()).
    GameObject& childObject(int index) const;

    // Counts list entries, which may include components already marked destroyed; the GetComponent
    // family skips those.
    int componentCount() const { return static_cast<int>(components_.size()); }
    Component* componentAt(int index) const { return components_[index].get(); }

    // Calls the handler named `method` on every script of this (active) object;
    // returns how many were called. No receiver is fine unless required.
    int SendMessageArgs(std::string_view method, std::span<const std::any> args,
                        SendMessageOptions options = SendMessageOptions::DontRequireReceiver) const;
    template <class... Args>
    int SendMessage(std::string_view method, Args&&... args) const {
        // std::any stores the decayed type, so 5 arrives as an int and a string literal as a const
        // char*, not a std::string. Each argument is copied or moved into the array, so a handler
        // does not receive a reference to the caller's variable.
        std::array<std::any, sizeof...(Args)> values{std::any(std::forward<Args>(args))...};
        return SendMessageArgs(method, values);
    }
    // Same, on this object and every active descendant.
    template <class... Args>
    int BroadcastMessage(std::string_view method, Args&&... args) const {
        std::array<std::any, sizeof...(Args)> values{std::any(std::forward<Args>(args))...};
        return BroadcastMessageArgs(method, values);
    }
    int BroadcastMessageArgs(std::string_view method, std::span<const std::any> args) const;

    // An active scene object by name, or by a path "Root/Child/Leaf" from a root.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Use GameObject::Create or World::CreateGameObject.
    GameObject(World& world, std::string name);

private:
    friend class World;
    friend class Transform;
    friend class Object;
    friend class TemplateLibrary;

    Component& Attach(std::unique_ptr<Component> component, detail::ComponentCopier copier);
    Transform& ReplaceTransform(std::unique_ptr<Transform> replacement,
                                detail::ComponentCopier copier);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Differs from activeSelf_ when a parent is inactive: the object's own flag can be true while
    // this one is false.
    bool activeInHierarchy_ = false;  // set by the world once the object is placed
    // Meaningful on a root only; isTemplate() looks it up there for the whole tree.
    bool templateRoot_ = false;
    bool survives_ = false;
    bool placed_ = false;  // construction done; lifecycle may run
    // Not owning: it points at the component held by entry 0 of components_, and ReplaceTransform
    // must change both together.
    Transform* transform_ = nullptr;
    // Owns the components in the order they were added, transform first. GetComponent returns the
    // earliest match, so this order is visible to callers.
    std::vector<std::unique_ptr<Component>> components_;
};

// ---- template definitions ----

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    static_assert(!std::is_abstract_v<T>, "AddComponent needs a concrete type");
    // Stays open until the function returns, so it covers attaching and any waking as well as the
    // constructor.
    detail::ConstructionScope scope(world());
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    // Taken before ownership moves away; the component stays at the same heap address, so the
    // reference remains valid.
    T& ref = *component;
    // Has to happen before Attach, which may wake the script at once. It also has to happen here,
    // since Attach sees only a Component and no longer knows T.
    if constexpr (std::is_base_of_v<MonoBehaviour, T>) {
        detail::MessageTableOf<T>::Bind(ref);
        ref.physicsCallbacks_ = detail::PhysicsCallbacksOf<T>();
    }
    if constexpr (std::is_base_of_v<Transform, T>) {
        ReplaceTransform(std::move(component), &detail::CopyComponent<T>);
    } else {
        Attach(std::move(component), &detail::CopyComponent<T>);
    }
    return ref;
}

// T may be a base class or an interface, as the match is by dynamic_cast. The first match in list
// order wins, so GetComponent<Component>() normally gives the transform.
template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (c->destroyed())
            continue;
        if (T* t = dynamic_cast<T*>(c.get()))
            return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (c->destroyed())
            continue;
        if (T* t = dynamic_cast<T*>(c.get()))
            out.push_back(t);
    }
    return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive,
                                   bool firstOnly) const {
    // An inactive object ends the search for its whole subtree. Templates are exempt: they never
    // wake, so without the exemption a search inside one would find nothing unless includeInactive
    // was set.
    if (!includeInactive && !activeInHierarchy_ && !isTemplate())
        return;
    for (const auto& c : components_) {
        if (c->destroyed())
            continue;
        if (T* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly)
                return;
        }
    }
    const int children = childObjectCount();
    for (int i = 0; i < children; ++i) {
        childObject(i).CollectInChildren(out, includeInactive, firstOnly);
        // Tests `out` rather than a return value, so a firstOnly search must start with an empty
        // vector, as GetComponentInChildren does.
        if (firstOnly && !out.empty())
            return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* go = this; go != nullptr; go = go->parentObject()) {
        // Skips this object but keeps climbing, because an ancestor can still be active: from an
        // inactive child of an active parent, the parent's components are found.
        if (!includeInactive && !go->activeInHierarchy_ && !go->isTemplate())
            continue;
        if (T* found = go->GetComponent<T>())
            return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> out;
    for (const GameObject* go = this; go != nullptr; go = go->parentObject()) {
        if (!includeInactive && !go->activeInHierarchy_ && !go->isTemplate())
            continue;
        for (T* found : go->GetComponents<T>())
            out.push_back(found);
    }
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
// Drops the count of called handlers, and a message without a receiver passes silently.
template <class... Args>
void Component::SendMessage(std::string_view method, Args&&... args) const {
    gameObject_->SendMessage(method, std::forward<Args>(args)...);
}

namespace detail {
// Components of scene objects in creation order (see Object::FindObjectsOfType).
void ForEachSceneComponent(World& world, bool includeInactive,
                           const std::function<bool(Component&)>& visit);
// The same over the components that may be a `type` (see World::IndexComponents).
void ForEachSceneComponentOf(World& world, const std::type_info& type, bool includeInactive,
                             const std::function<bool(Component&)>& visit);
World& CurrentWorldOrDie();
// Null pointers stand for arguments the caller did not give; the Instantiate overloads below pass
// them for the pose or the parent.
Component& InstantiateComponentTree(const Component& original, const Vector3* position,
                                    const Quaternion* rotation, Transform* parent);
}  // namespace detail

template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    detail::ForEachSceneComponentOf(detail::CurrentWorldOrDie(), typeid(T), includeInactive,
                                    [&](Component& c) {
                                        found = dynamic_cast<T*>(&c);
                                        // The visitor returns true to go on and false to stop. A
                                        // candidate that is not a T leaves `found` null and the
                                        // search continues; the first real T ends it.
                                        return found == nullptr;
                                    });
    return found;
}

template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    detail::ForEachSceneComponentOf(detail::CurrentWorldOrDie(), typeid(T), includeInactive,
                                    [&](Component& c) {
                                        // The cast is still needed because the candidates are only
                                        // those that may be a T.
                                        if (T* t = dynamic_cast<T*>(&c))
                                            out.push_back(t);
                                        return true;
                                    });
    return out;
}

template <class T>
std::vector<T*> World::FindComponents(bool includeInactive) {
    std::vector<T*> out;
    // Searches this world, whereas Object::FindObjectsOfType searches the current one.
    ForEachComponentOf(typeid(T), includeInactive, [&](Component& c) {
        if (T* t = dynamic_cast<T*>(&c))
            out.push_back(t);
        return true;
    });
    return out;
}

template <class T>
void World::IndexComponents() {
    // The lambda captures nothing and carries T in its cast, so the world can test components
    // against the type without being a template.
    AddComponentIndex(typeid(T), [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; });
}

template <class T>
int World::CountActive() {
    int n = 0;
    // Passing false leaves out inactive objects; counting in the visitor avoids building a vector.
    ForEachComponentOf(typeid(T), false, [&](Component& c) {
        if (dynamic_cast<T*>(&c) != nullptr)
            ++n;
        return true;
    });
    return n;
}

template <class T>
T& Object::Instantiate(const T& component) {
    // The cast back to T relies on the copy having the same concrete type as the original, which
    // is what the stored copier constructs.
    return static_cast<T&>(detail::InstantiateComponentTree(component, nullptr, nullptr, nullptr));
}
template <class T>
T& Object::Instantiate(const T& component, const Vector3& position, const Quaternion& rotation) {
    // Passes the addresses of the caller's position and rotation, which therefore need to live
    // only until this call returns.
    return static_cast<T&>(
        detail::InstantiateComponentTree(component, &position, &rotation, nullptr));
}
template <class T>
T& Object::Instantiate(const T& component, Transform* parent) {
    return static_cast<T&>(detail::InstantiateComponentTree(component, nullptr, nullptr, parent));
}

}  // namespace sk
