#pragma once

#include <any>
#include <span>
#include <string>
#include <string_view>

#include "platform/engine/Behaviour.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/PhysicsCallbacks.h"
#include "platform/engine/PhysicsTypes.h"
#include "platform/engine/Routine.h"

namespace sk {

namespace detail {
template <class T>
struct MessageTableOf;
}

// Base of game scripts. Callbacks in frame order: Awake, OnEnable, Start (once,
// before the first frame the script is enabled), FixedUpdate (each fixed step),
// Update, routines, LateUpdate, OnDisable, OnDestroy. Named handlers for
// SendMessage, Invoke and remote calls come from the class's static
// DeclareMessages(MessageTable&) when it has one.
class MonoBehaviour : public Behaviour {
public:
    ~MonoBehaviour() override;

    virtual void Start() {}
    // A Start written as a routine: started right after Start().
    virtual Routine StartRoutine() { return {}; }
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}

    // Sent by the physics library.
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit&) {}

    // Sent by the world to every script of the scene.
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationQuit() {}

    // Runs the routine up to its first wait, then resumes it in later frames.
    // Refused (warning) when the object is inactive. Stopped when the object is
    // deactivated or destroyed, not when the script is only disabled.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();

    // Calls the handler named `method` (zero arguments) after `delay` scaled
    // seconds; repeating: then every `period` seconds. Unknown names warn.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float period);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view method) const;

    // This script's handler table (empty when the class declares none).
    const MessageTable& messages() const;
    // Calls a named handler of this script; false when none matches.
    bool CallMessage(std::string_view method, std::span<const std::any> args = {});

    bool started() const { return started_; }
    // The physics callbacks this script's class overrides (all of them when a
    // script was made other than by AddComponent or a copy).
    PhysicsCallback physicsCallbacks() const { return physicsCallbacks_; }

protected:
    MonoBehaviour() = default;
    MonoBehaviour(const MonoBehaviour& other);

private:
    friend class World;
    friend class GameObject;
    friend class RoutineScheduler;
    template <class T>
    friend struct detail::MessageTableOf;

    const MessageTable* table_ = nullptr;
    PhysicsCallback physicsCallbacks_ = PhysicsCallback::All;
    bool started_ = false;
    int activeIndex_ = -1;   // slot in the world's frame list
    int pendingIndex_ = -1;  // slot in the world's start list
};

namespace detail {

template <class T>
concept DeclaresMessages = requires(MessageTable& t) {
    T::DeclareMessages(t);
};

template <class T>
struct MessageTableOf {
    static const MessageTable* Get() {
        if constexpr (DeclaresMessages<T>) {
            static const MessageTable table = [] {
                MessageTable t;
                T::DeclareMessages(t);
                return t;
            }();
            return &table;
        } else {
            return nullptr;
        }
    }
    static void Bind(MonoBehaviour& script) { script.table_ = Get(); }
};

}  // namespace detail

}  // namespace sk
