#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/base/Quaternion.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"

namespace sk {

// Wire tags of the typed values; the numbers are part of the wire format.
enum class ValueType : std::uint8_t {
    Null = 0,
    Bool = 1,
    Byte = 2,
    Int = 3,
    Long = 4,
    Float = 5,
    Double = 6,
    String = 7,
    Vector2 = 8,
    Vector3 = 9,
    Quaternion = 10,
    Array = 11,
    Table = 12,
    Bytes = 13,
};

const char* ValueTypeName(ValueType type);

class Value;
using ValueArray = std::vector<Value>;
// Sorted by key so that encoding is deterministic.
using ValueTable = std::map<std::string, Value, std::less<>>;
using ByteArray = std::vector<std::uint8_t>;

// A typed value as it travels through the room service: property values, call
// arguments, instantiation data, stream records, event payloads.
class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool v) : data_(std::in_place_type<bool>, v) {}
    Value(std::uint8_t v) : data_(std::in_place_type<std::uint8_t>, v) {}
    Value(std::int32_t v) : data_(std::in_place_type<std::int32_t>, v) {}
    Value(std::int64_t v) : data_(std::in_place_type<std::int64_t>, v) {}
    Value(float v) : data_(std::in_place_type<float>, v) {}
    Value(double v) : data_(std::in_place_type<double>, v) {}
    Value(std::string v) : data_(std::in_place_type<std::string>, std::move(v)) {}
    Value(std::string_view v) : data_(std::in_place_type<std::string>, v) {}
    Value(const char* v) : data_(std::in_place_type<std::string>, v) {}
    Value(const Vector2& v) : data_(std::in_place_type<Vector2>, v) {}
    Value(const Vector3& v) : data_(std::in_place_type<Vector3>, v) {}
    Value(const Quaternion& v) : data_(std::in_place_type<Quaternion>, v) {}
    Value(ValueArray v) : data_(std::in_place_type<ValueArray>, std::move(v)) {}
    Value(ValueTable v) : data_(std::in_place_type<ValueTable>, std::move(v)) {}
    Value(ByteArray v) : data_(std::in_place_type<ByteArray>, std::move(v)) {}

    ValueType type() const { return static_cast<ValueType>(data_.index()); }
    bool IsNull() const { return type() == ValueType::Null; }

    // Typed access: nullptr when the value holds another type.
    const bool* AsBool() const { return std::get_if<bool>(&data_); }
    const std::uint8_t* AsByte() const { return std::get_if<std::uint8_t>(&data_); }
    const std::int32_t* AsInt() const { return std::get_if<std::int32_t>(&data_); }
    const std::int64_t* AsLong() const { return std::get_if<std::int64_t>(&data_); }
    const float* AsFloat() const { return std::get_if<float>(&data_); }
    const double* AsDouble() const { return std::get_if<double>(&data_); }
    const std::string* AsString() const { return std::get_if<std::string>(&data_); }
    const Vector2* AsVector2() const { return std::get_if<Vector2>(&data_); }
    const Vector3* AsVector3() const { return std::get_if<Vector3>(&data_); }
    const Quaternion* AsQuaternion() const { return std::get_if<Quaternion>(&data_); }
    const ValueArray* AsArray() const { return std::get_if<ValueArray>(&data_); }
    const ValueTable* AsTable() const { return std::get_if<ValueTable>(&data_); }
    const ByteArray* AsBytes() const { return std::get_if<ByteArray>(&data_); }
    ValueArray* AsArray() { return std::get_if<ValueArray>(&data_); }
    ValueTable* AsTable() { return std::get_if<ValueTable>(&data_); }

    // Byte, int or long widened; nullopt for any other type.
    std::optional<std::int64_t> ToInteger() const;
    // Any integer or floating type as double; nullopt otherwise.
    std::optional<double> ToNumber() const;

    // Same type and same contents; floats compare bit for bit, so a NaN
    // equals itself after a round trip.
    bool operator==(const Value& other) const;
    // Like ==, but byte, int and long with the same number are equal, and so
    // are float and double with the same number; tables and arrays compare
    // their elements the same way. Used for expected-property matches.
    bool LooselyEquals(const Value& other) const;

    // Short readable form for logs, e.g. {"map": 3, "mode": 1}.
    std::string ToDebugString() const;

private:
    std::variant<std::monostate, bool, std::uint8_t, std::int32_t, std::int64_t, float, double,
                 std::string, Vector2, Vector3, Quaternion, ValueArray, ValueTable, ByteArray>
        data_;
};

}  // namespace sk
