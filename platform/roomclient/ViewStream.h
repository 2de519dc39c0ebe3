#pragma once

#include <cstddef>
#include <optional>

#include "platform/net/Value.h"
#include "platform/roomclient/ValueConvert.h"

namespace sk {

// One observed component's record of a state stream. The owner writes values
// in order; every other copy reads them back in the same order. Reading past
// the end or a value of another kind yields nothing (never a crash), so a
// malformed record only leaves the copy as it was.
class ViewStream {
public:
    // A stream for writing.
    ViewStream() = default;
    // A stream reading `values`.
    explicit ViewStream(ValueArray values);

    bool IsWriting() const { return writing_; }
    bool IsReading() const { return !writing_; }

    void SendNext(Value value);
    template <class T>
    void Write(const T& value) {
        SendNext(ToValue(value));
    }

    // The next value, or null when none is left.
    Value ReceiveNext();
    // The next value as `T`; nullopt (and the value is consumed) when absent
    // or of another kind.
    template <class T>
    std::optional<T> Read() {
        return FromValue<T>(ReceiveNext());
    }
    // Reads into `out` when the next value fits; false leaves `out` unchanged.
    template <class T>
    bool Read(T& out) {
        auto v = Read<T>();
        if (!v) {
            return false;
        }
        out = std::move(*v);
        return true;
    }

    std::size_t Count() const { return values_.size(); }
    std::size_t Remaining() const { return values_.size() - readIndex_; }
    const ValueArray& values() const { return values_; }
    ValueArray TakeValues() { return std::move(values_); }

private:
    ValueArray values_;
    std::size_t readIndex_ = 0;
    bool writing_ = true;
};

}  // namespace sk
