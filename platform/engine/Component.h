#pragma once

#include <any>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Object.h"

namespace sk {

class Component;

namespace detail {
using ComponentCopier = std::unique_ptr<Component> (*)(const Component&);
}

// Whether a message must find a receiver; a missing one is then an error line.
enum class SendMessageOptions { DontRequireReceiver, RequireReceiver };

// Base of everything attached to a game object. The lifecycle callbacks are
// virtual here so that engine components (colliders, bodies, audio) follow the
// same activation rules as scripts; scripts derive from MonoBehaviour.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Calls the handler registered under `method` on every script of this game
    // object (see MessageTable).
    template <class... Args>
    void SendMessage(std::string_view method, Args&&... args) const;

    // Created: the game object is active in the hierarchy for the first time.
    virtual void Awake() {}
    // Became enabled and active (after Awake, and after each re-activation).
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // Only called when Awake ran.
    virtual void OnDestroy() {}

    // A field-by-field copy for Instantiate. By default the copy constructor of
    // the type given to AddComponent; override for types that cannot be copied.
    virtual std::unique_ptr<Component> Clone() const;

    // Whether the component takes part in callbacks; Behaviour adds its flag.
    virtual bool enabledFlag() const { return true; }
    // Awake has run.
    bool awake() const { return awake_; }
    // Between OnEnable and OnDisable.
    bool enabledActive() const { return enabledActive_; }

protected:
    bool attached() const { return gameObject_ != nullptr; }
    Component() = default;
    // The copy belongs to no game object until Instantiate attaches it.
    Component(const Component& other);

private:
    friend class GameObject;
    friend class World;

    GameObject* gameObject_ = nullptr;
    detail::ComponentCopier copier_ = nullptr;
    bool awake_ = false;
    bool enabledActive_ = false;
};

}  // namespace sk

#include "platform/engine/GameObject.h"
