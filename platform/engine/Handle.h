#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/engine/Object.h"

namespace sk {

namespace detail {

class HandleBase;

// Records the handles copied while Instantiate copies a tree, so that handles
// pointing inside the original tree are pointed at the copies afterwards.
class CloneTracker {
public:
    using Retarget = void (*)(HandleBase& handle, Object* copy);
    // The tracker of the copy running on this thread, or nullptr.
    static CloneTracker* Active();
    static void SetActive(CloneTracker* tracker);
    virtual void Track(HandleBase* handle, Retarget retarget) = 0;
    virtual void Untrack(HandleBase* handle) = 0;

protected:
    ~CloneTracker() = default;
};

class HandleBase {
public:
    const LifeSlot* slot() const { return slot_.get(); }
    bool alive() const { return slot_ && slot_->object != nullptr; }

protected:
    HandleBase() = default;
    explicit HandleBase(std::shared_ptr<LifeSlot> slot) : slot_(std::move(slot)) {}
    std::shared_ptr<LifeSlot> slot_;
};

inline const std::shared_ptr<LifeSlot>& SlotOf(const Object& object) {
    return object.lifeSlot();
}

}  // namespace detail

// A checked reference to a scene object or component. Reads as missing (Get()
// returns nullptr, bool false) once the target is destroyed. Copying a handle
// never extends the target's life. Two handles are equal when they name the same
// target; a handle equals nullptr when it is empty or its target is destroyed.
template <class T>
class Handle : public detail::HandleBase {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) { Assign(target); }
    Handle(T& target) { Assign(&target); }

    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Handle(const Handle<U>& other)
        : HandleBase(other.slotShared()), ptr_(other.Raw()) {
        TrackCopy();
    }

    Handle(const Handle& other) : HandleBase(other.slot_), ptr_(other.ptr_) { TrackCopy(); }
    Handle(Handle&& other) noexcept : HandleBase(std::move(other.slot_)), ptr_(other.ptr_) {
        other.ptr_ = nullptr;
        TrackCopy();
    }
    Handle& operator=(const Handle& other) {
        slot_ = other.slot_;
        ptr_ = other.ptr_;
        TrackCopy();
        return *this;
    }
    Handle& operator=(Handle&& other) noexcept {
        slot_ = std::move(other.slot_);
        ptr_ = other.ptr_;
        other.ptr_ = nullptr;
        TrackCopy();
        return *this;
    }
    Handle& operator=(T* target) {
        Assign(target);
        return *this;
    }
    Handle& operator=(std::nullptr_t) {
        slot_.reset();
        ptr_ = nullptr;
        return *this;
    }
    ~Handle() {
        if (auto* tracker = detail::CloneTracker::Active())
            tracker->Untrack(this);
    }

    T* Get() const { return alive() ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return alive(); }

    // The target cast to U, or an empty handle when it is not a U.
    template <class U>
    Handle<U> As() const {
        T* target = Get();
        if (target == nullptr)
            return {};
        if constexpr (std::is_convertible_v<T*, U*>) {
            return Handle<U>(static_cast<U*>(target));
        } else {
            return Handle<U>(dynamic_cast<U*>(target));
        }
    }

    void Reset() { *this = nullptr; }

    // The pointer as stored, even when the target is gone (identity only).
    T* Raw() const { return ptr_; }
    const std::shared_ptr<detail::LifeSlot>& slotShared() const { return slot_; }

    friend bool operator==(const Handle& a, std::nullptr_t) { return !a.alive(); }
    template <class U>
    friend bool operator==(const Handle& a, const Handle<U>& b) {
        return a.slot() == b.slot();
    }
    friend bool operator==(const Handle& a, const T* b) {
        return b == nullptr ? !a.alive() : a.Get() == b;
    }
    friend bool operator<(const Handle& a, const Handle& b) { return a.slot() < b.slot(); }

private:
    void Assign(T* target) {
        ptr_ = target;
        slot_.reset();
        if (target == nullptr)
            return;
        if constexpr (std::is_base_of_v<Object, T>) {
            slot_ = detail::SlotOf(*target);
        } else {
            static_assert(std::is_polymorphic_v<T>, "Handle<T> needs an Object or a polymorphic T");
            Object* object = dynamic_cast<Object*>(target);
            if (object == nullptr) {
                ptr_ = nullptr;
                return;
            }
            slot_ = detail::SlotOf(*object);
        }
    }

    void TrackCopy() {
        if (slot_ == nullptr)
            return;
        if (auto* tracker = detail::CloneTracker::Active())
            tracker->Track(this, &Handle::Retarget);
    }

    static void Retarget(detail::HandleBase& base, Object* copy) {
        auto& self = static_cast<Handle&>(base);
        if (T* target = dynamic_cast<T*>(copy))
            self.Assign(target);
    }

    T* ptr_ = nullptr;
};

}  // namespace sk

template <class T>
struct std::hash<sk::Handle<T>> {
    std::size_t operator()(const sk::Handle<T>& h) const noexcept {
        return std::hash<const void*>()(h.slot());
    }
};
