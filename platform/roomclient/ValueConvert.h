/*
 * Maps C++ types to wire values and back through specializations of ValueConvert, with From for
 * reading, To for writing and a name for log text. Callers enter through ToValue and FromValue,
 * which strip const and references from the type and then pick the specialization at compile time.
 * A value of the wrong kind comes back as nullopt, which remote-call dispatch turns into
 * WrongArguments and ViewStream into a failed read. The primary template is only declared, so
 * using a type without a specialization fails to compile.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/base/Quaternion.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/net/Value.h"

namespace sk {

// Conversions between the wire's typed values and C++ parameter types, used by
// remote-call dispatch and by state streams. Reading is strict about the kind
// of value: only widenings that lose nothing are accepted (byte to int, int to
// long, float to double), so a call with the wrong argument types is refused
// instead of being guessed at.
template <class T, class Enable = void>
struct ValueConvert;

// Accepts whatever arrives, null included, so a parameter of type Value leaves checking the kind
// to its handler.
template <>
struct ValueConvert<Value> {
    // RpcTypeName puts this text into an entry's signature; matching arguments goes by From and
    // not by the name.
    static constexpr const char* name = "any";
    static std::optional<Value> From(const Value& v) { return v; }
    static Value To(const Value& v) { return v; }
};

template <>
struct ValueConvert<bool> {
    static constexpr const char* name = "bool";
    static std::optional<bool> From(const Value& v) {
        // The condition tests whether the kind matches, not the value itself, so a stored false is
        // returned as false and not as nullopt.
        if (auto p = v.AsBool()) {
            return *p;
        }
        return std::nullopt;
    }
    static Value To(bool v) { return Value(v); }
};

template <>
struct ValueConvert<std::uint8_t> {
    static constexpr const char* name = "byte";
    static std::optional<std::uint8_t> From(const Value& v) {
        // An int is refused even when it would fit: a sender that passes a plain 5 sends an int,
        // and must pass a std::uint8_t to reach a byte parameter.
        if (auto p = v.AsByte()) {
            return *p;
        }
        return std::nullopt;
    }
    static Value To(std::uint8_t v) { return Value(v); }
};

template <>
struct ValueConvert<std::int32_t> {
    static constexpr const char* name = "int";
    static std::optional<std::int32_t> From(const Value& v) {
        if (auto p = v.AsInt()) {
            return *p;
        }
        // A byte always fits, so byte 200 reads as int 200. A long is not tried, because it may be
        // out of range.
        if (auto p = v.AsByte()) {
            return static_cast<std::int32_t>(*p);
        }
        return std::nullopt;
    }
    static Value To(std::int32_t v) { return Value(v); }
};

template <>
struct ValueConvert<std::int64_t> {
    static constexpr const char* name = "long";
    // The widening from smaller integers is left to ToInteger instead of being spelled out here.
    static std::optional<std::int64_t> From(const Value& v) { return v.ToInteger(); }
    static Value To(std::int64_t v) { return Value(v); }
};

template <>
struct ValueConvert<float> {
    static constexpr const char* name = "float";
    static std::optional<float> From(const Value& v) {
        // A double is not narrowed, since that could lose digits. A sender that writes 1.5 instead
        // of 1.5f sends a double, which a float parameter refuses.
        if (auto p = v.AsFloat()) {
            return *p;
        }
        return std::nullopt;
    }
    static Value To(float v) { return Value(v); }
};

template <>
struct ValueConvert<double> {
    static constexpr const char* name = "double";
    static std::optional<double> From(const Value& v) {
        if (auto p = v.AsDouble()) {
            return *p;
        }
        // The float's exact value is kept, so 0.1f reads as the double nearest to nothing but that
        // float, about 0.100000001, and does not compare equal to 0.1.
        if (auto p = v.AsFloat()) {
            return static_cast<double>(*p);
        }
        return std::nullopt;
    }
    static Value To(double v) { return Value(v); }
};

template <>
struct ValueConvert<std::string> {
    static constexpr const char* name = "string";
    static std::optional<std::string> From(const Value& v) {
        if (auto p = v.AsString()) {
            return *p;
        }
        return std::nullopt;
    }
    static Value To(const std::string& v) { return Value(v); }
};

template <>
struct ValueConvert<Vector2> {
    static constexpr const char* name = "Vector2";
    static std::optional<Vector2> From(const Value& v) {
        if (auto p = v.AsVector2()) {
            return *p;
        }
        return std::nullopt;
    }
    static Value To(const Vector2& v) { return Value(v); }
};

template <>
struct ValueConvert<Vector3> {
    static constexpr const char* name = "Vector3";
    // A Vector2 is not extended with a zero z; the sender has to pass a Vector3.
    static std::optional<Vector3> From(const Value& v) {
        if (auto p = v.AsVector3()) {
            return *p;
        }
        return std::nullopt;
    }
    static Value To(const Vector3& v) { return Value(v); }
};

template <>
struct ValueConvert<Quaternion> {
    static constexpr const char* name = "Quaternion";
    static std::optional<Quaternion> From(const Value& v) {
        if (auto p = v.AsQuaternion()) {
            return *p;
        }
        return std::nullopt;
    }
    static Value To(const Quaternion& v) { return Value(v); }
};

// Elements stay as Values, so they may be of mixed kinds; the typed list further down converts
// them one by one.
template <>
struct ValueConvert<ValueArray> {
    static constexpr const char* name = "array";
    static std::optional<ValueArray> From(const Value& v) {
        if (auto p = v.AsArray()) {
            return *p;
        }
        return std::nullopt;
    }
    static Value To(const ValueArray& v) { return Value(v); }
};

template <>
struct ValueConvert<ValueTable> {
    static constexpr const char* name = "table";
    static std::optional<ValueTable> From(const Value& v) {
        if (auto p = v.AsTable()) {
            return *p;
        }
        return std::nullopt;
    }
    static Value To(const ValueTable& v) { return Value(v); }
};

template <>
struct ValueConvert<ByteArray> {
    static constexpr const char* name = "bytes";
    static std::optional<ByteArray> From(const Value& v) {
        if (auto p = v.AsBytes()) {
            return *p;
        }
        return std::nullopt;
    }
    static Value To(const ByteArray& v) { return Value(v); }
};

// Enumerations travel as their number (an int on the wire).
template <class E>
struct ValueConvert<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr const char* name = "enum";
    static std::optional<E> From(const Value& v) {
        // Going through the int conversion means a byte is accepted too: byte 2 gives the
        // enumerator whose number is 2.
        auto n = ValueConvert<std::int32_t>::From(v);
        if (!n) {
            return std::nullopt;
        }
        return static_cast<E>(*n);
    }
    // The underlying type does not matter here: an enum based on std::uint8_t also travels as an
    // int, not as a byte.
    static Value To(E v) { return Value(static_cast<std::int32_t>(v)); }
};

// A typed list (for example a list of user ids) is an array whose every
// element converts.
template <class T>
struct ValueConvert<std::vector<T>, std::enable_if_t<!std::is_same_v<T, Value> &&
                                                     !std::is_same_v<T, std::uint8_t>>> {
    // Vectors of Value and of std::uint8_t are excluded above, so this template never takes bytes
    // apart into an array of single values.
    static constexpr const char* name = "list";
    static std::optional<std::vector<T>> From(const Value& v) {
        auto p = v.AsArray();
        if (!p) {
            return std::nullopt;
        }
        std::vector<T> out;
        out.reserve(p->size());
        for (const Value& element : *p) {
            auto converted = ValueConvert<T>::From(element);
            if (!converted) {
                // One bad element refuses the whole list: byte 3 and int 500 read as a list of int
                // give 3 and 500, but int 3 and a string give nullopt. An empty array is a valid
                // empty list.
                return std::nullopt;
            }
            out.push_back(std::move(*converted));
        }
        return out;
    }
    static Value To(const std::vector<T>& v) {
        ValueArray out;
        out.reserve(v.size());
        for (const T& element : v) {
            out.push_back(ValueConvert<T>::To(element));
        }
        return Value(std::move(out));
    }
};

namespace detail {
// Lets a parameter declared as const std::string& find the specialization for std::string.
template <class T>
using ConvertedType = std::remove_cvref_t<T>;
}  // namespace detail

// A C++ argument as a wire value. Text literals become strings.
template <class T>
Value ToValue(const T& v) {
    using U = detail::ConvertedType<T>;
    // A literal such as "abc" arrives as a char array, for which no specialization exists. The
    // text must be non-null and end in a zero character, where the copy stops.
    if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*> ||
                  std::is_array_v<U>) {
        return Value(std::string(v));
    } else if constexpr (std::is_same_v<U, std::string_view>) {
        return Value(std::string(v));
    } else if constexpr (std::is_same_v<U, int> || std::is_same_v<U, short>) {
        // A short has no specialization of its own, so it is widened here: short 7 travels as int
        // 7.
        return Value(static_cast<std::int32_t>(v));
    } else {
        return ValueConvert<U>::To(v);
    }
}

// The wire value as `T`, or nullopt when its kind does not fit.
template <class T>
std::optional<T> FromValue(const Value& v) {
    // The extra cases of ToValue have no counterpart here: a short or a std::string_view can be
    // sent, but asking for one does not compile. Read them as std::int32_t and std::string.
    return ValueConvert<detail::ConvertedType<T>>::From(v);
}

}  // namespace sk
