#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/base/Quaternion.h"
#include "platform/base/Vector3.h"

namespace sk {

class World;
class GameObject;
class Transform;
class Component;
class Object;

namespace detail {

// Shared by an object and every handle to it; `object` is cleared when the
// object is destroyed, so handles read as missing instead of dangling.
struct LifeSlot {
    Object* object = nullptr;
};

}  // namespace detail

// Base of scene objects and components. Objects belong to one world; the static
// helpers act in World::Current().
class Object {
public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    World& world() const { return *world_; }
    // Unique within the world, never reused.
    int GetInstanceID() const { return instanceId_; }
    // Destroy has run its callbacks (the object reads as missing to handles).
    bool destroyed() const { return lifeSlot_->object == nullptr; }
    // Destroy was asked for and has not happened yet.
    bool destroyPending() const { return destroyPending_; }

    const std::shared_ptr<detail::LifeSlot>& lifeSlot() const { return lifeSlot_; }

    // Destroys at the end of the current frame, or `delay` scaled seconds later.
    // A null object is ignored. Destroying a game object destroys its children.
    static void Destroy(Object* object, float delay = 0.0f);
    static void Destroy(Object& object, float delay = 0.0f) { Destroy(&object, delay); }
    // Runs the destroy callbacks now; memory is released at the end of the frame.
    static void DestroyImmediate(Object* object);
    // Keeps the object's root game object through scene loads.
    static void DontDestroyOnLoad(Object* object);
    static void DontDestroyOnLoad(Object& object) { DontDestroyOnLoad(&object); }

    // Copies the whole tree of `original` (a template or a scene object); the copy
    // is named name + "(Clone)". Handles inside the tree point at the copies.
    static GameObject& Instantiate(const GameObject& original);
    static GameObject& Instantiate(const GameObject& original, Transform* parent,
                                   bool worldPositionStays = false);
    static GameObject& Instantiate(const GameObject& original, const Vector3& position,
                                   const Quaternion& rotation);
    static GameObject& Instantiate(const GameObject& original, const Vector3& position,
                                   const Quaternion& rotation, Transform* parent);
    // Copies the tree of the component's game object; returns the matching copy.
    template <class T>
    static T& Instantiate(const T& component);
    template <class T>
    static T& Instantiate(const T& component, const Vector3& position, const Quaternion& rotation);
    template <class T>
    static T& Instantiate(const T& component, Transform* parent);
    // A registered template by name (see TemplateLibrary); nullptr and an error
    // line when the name is unknown.
    static GameObject* InstantiateTemplate(std::string_view name);
    static GameObject* InstantiateTemplate(std::string_view name, const Vector3& position,
                                           const Quaternion& rotation);

    // Components of type T of scene objects in creation order, active and enabled
    // only unless includeInactive (templates are never included).
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

protected:
    // Joins the world that is adding the component (see GameObject::AddComponent),
    // else World::Current().
    Object();
    explicit Object(World& world);
    // A copy is a new object of the same world with its own identity.
    Object(const Object& other);

private:
    friend class World;
    friend class GameObject;

    World* world_;
    int instanceId_;
    std::shared_ptr<detail::LifeSlot> lifeSlot_;
    bool destroyPending_ = false;
};

}  // namespace sk
