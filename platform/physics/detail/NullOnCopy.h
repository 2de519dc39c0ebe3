#pragma once

namespace sk::detail {

// A link from a component to its per-world physics record. Copying a
// component (Instantiate) must not share the record, so copies start empty.
template <class T>
class NullOnCopy {
public:
    NullOnCopy() = default;
    NullOnCopy(const NullOnCopy&) {}
    NullOnCopy& operator=(const NullOnCopy&) { return *this; }
    NullOnCopy& operator=(T* value) {
        value_ = value;
        return *this;
    }
    T* get() const { return value_; }
    T* operator->() const { return value_; }
    T& operator*() const { return *value_; }
    explicit operator bool() const { return value_ != nullptr; }

private:
    T* value_ = nullptr;
};

}  // namespace sk::detail
