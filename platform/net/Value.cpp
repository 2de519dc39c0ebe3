/*
 * Names, converts, compares and prints the typed values that the room service passes around.
 * Nearly everything here switches on type(), which is the index of the alternative the variant
 * holds, so inside a case the matching accessor is non-null and is dereferenced without a check.
 * Both public comparisons share one recursive helper and differ only in a flag, which is handed
 * down to nested elements. Debug text is built the same way, by a recursive helper that appends to
 * one string. Nothing here changes a value or keeps state between calls.
 */
#include "platform/net/Value.h"

#include <bit>
#include <cstdint>
#include <cstdio>

namespace sk {

const char* ValueTypeName(ValueType type) {
    switch (type) {
        case ValueType::Null:
            return "null";
        case ValueType::Bool:
            return "bool";
        case ValueType::Byte:
            return "byte";
        case ValueType::Int:
            return "int";
        case ValueType::Long:
            return "long";
        case ValueType::Float:
            return "float";
        case ValueType::Double:
            return "double";
        case ValueType::String:
            return "string";
        case ValueType::Vector2:
            return "Vector2";
        case ValueType::Vector3:
            return "Vector3";
        case ValueType::Quaternion:
            return "Quaternion";
        case ValueType::Array:
            return "array";
        case ValueType::Table:
            return "table";
        case ValueType::Bytes:
            return "bytes";
    }
    // Reached only when the argument is no listed enumerator, for example a ValueType cast from
    // the number 14. The switch has no default, so a compiler can warn when a new type lacks a
    // name.
    return "unknown";
}

std::optional<std::int64_t> Value::ToInteger() const {
    switch (type()) {
        case ValueType::Byte:
            return *AsByte();
        case ValueType::Int:
            return *AsInt();
        case ValueType::Long:
            return *AsLong();
        // Bool lands here too, so true does not count as 1, and floating types are not rounded.
        default:
            return std::nullopt;
    }
}

std::optional<double> Value::ToNumber() const {
    switch (type()) {
        case ValueType::Float:
            return static_cast<double>(*AsFloat());
        case ValueType::Double:
            return *AsDouble();
        default:
            break;
    }
    if (auto i = ToInteger()) {
        // A long beyond 2^53 may lose its lowest bits here: 9007199254740993 becomes
        // 9007199254740992.
        return static_cast<double>(*i);
    }
    return std::nullopt;
}

namespace {

bool SameFloat(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
bool SameVector2(const Vector2& a, const Vector2& b) {
    return SameFloat(a.x, b.x) && SameFloat(a.y, b.y);
}
bool SameVector3(const Vector3& a, const Vector3& b) {
    return SameFloat(a.x, b.x) && SameFloat(a.y, b.y) && SameFloat(a.z, b.z);
}
bool SameQuaternion(const Quaternion& a, const Quaternion& b) {
    return SameFloat(a.x, b.x) && SameFloat(a.y, b.y) && SameFloat(a.z, b.z) && SameFloat(a.w, b.w);
}

// Shared by operator== (loose false) and LooselyEquals (loose true). The loose rules come first
// and settle integer pairs and floating pairs; any other pair falls through to the strict type
// check. An int 1 and a float 1.0f are therefore unequal in both modes.
bool Equal(const Value& a, const Value& b, bool loose) {
    if (loose) {
        auto ia = a.ToInteger();
        auto ib = b.ToInteger();
        // Compared as 64-bit integers, not through ToNumber, so large longs that would round to
        // the same double stay distinct.
        if (ia && ib) {
            return *ia == *ib;
        }
        bool fa = a.type() == ValueType::Float || a.type() == ValueType::Double;
        bool fb = b.type() == ValueType::Float || b.type() == ValueType::Double;
        if (fa && fb) {
            // Compares numerically after widening: 0.5f equals 0.5, but 0.1f becomes about
            // 0.100000001 and does not equal 0.1. In this branch 0.0 equals -0.0 and a NaN matches
            // nothing. Vector and quaternion components never come here; they compare by bits in
            // both modes.
            return *a.ToNumber() == *b.ToNumber();
        }
    }
    if (a.type() != b.type()) {
        return false;
    }
    switch (a.type()) {
        case ValueType::Null:
            return true;
        case ValueType::Bool:
            return *a.AsBool() == *b.AsBool();
        case ValueType::Byte:
            return *a.AsByte() == *b.AsByte();
        case ValueType::Int:
            return *a.AsInt() == *b.AsInt();
        case ValueType::Long:
            return *a.AsLong() == *b.AsLong();
        case ValueType::Float:
            return std::bit_cast<std::uint32_t>(*a.AsFloat()) ==
                   std::bit_cast<std::uint32_t>(*b.AsFloat());
        case ValueType::Double:
            return std::bit_cast<std::uint64_t>(*a.AsDouble()) ==
                   std::bit_cast<std::uint64_t>(*b.AsDouble());
        case ValueType::String:
            return *a.AsString() == *b.AsString();
        case ValueType::Vector2:
            return SameVector2(*a.AsVector2(), *b.AsVector2());
        case ValueType::Vector3:
            return SameVector3(*a.AsVector3(), *b.AsVector3());
        case ValueType::Quaternion:
            return SameQuaternion(*a.AsQuaternion(), *b.AsQuaternion());
        case ValueType::Bytes:
            return *a.AsBytes() == *b.AsBytes();
        case ValueType::Array: {
            const auto& x = *a.AsArray();
            const auto& y = *b.AsArray();
            if (x.size() != y.size()) {
                return false;
            }
            for (std::size_t i = 0; i < x.size(); ++i) {
                if (!Equal(x[i], y[i], loose)) {
                    return false;
                }
            }
            return true;
        }
        case ValueType::Table: {
            const auto& x = *a.AsTable();
            const auto& y = *b.AsTable();
            // Equal sizes let the loop below test only i against its end; j cannot run past its
            // own.
            if (x.size() != y.size()) {
                return false;
            }
            auto i = x.begin();
            auto j = y.begin();
            for (; i != x.end(); ++i, ++j) {
                // Both maps are sorted by key, so equal tables line up entry by entry and the
                // first differing key settles the result.
                if (i->first != j->first || !Equal(i->second, j->second, loose)) {
                    return false;
                }
            }
            return true;
        }
    }
    return false;
}

// Nine significant digits tell any two different floats apart, but may shorten a double. The
// longest result, such as -1.23456789e+308, fits the buffer easily. A whole number prints without
// a point, so a Double 1 reads like an Int 1.
void AppendFloat(std::string& out, double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    out += buf;
}

void AppendQuoted(std::string& out, const std::string& s) {
    out += '"';
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        // Control characters become '?', which keeps a log entry on one line. Without the cast,
        // bytes from 0x80 up would be negative where char is signed, and UTF-8 text would turn
        // into question marks.
        if (static_cast<unsigned char>(c) < 0x20) {
            out += '?';
            continue;
        }
        out += c;
    }
    out += '"';
}

// Suffixes mark the type where digits alone would not: b for byte, L for long, f for float. A
// table holding byte 7 under "a" and long 5 under "b" gives {"a": 7b, "b": 5L}.
void AppendDebug(std::string& out, const Value& v) {
    switch (v.type()) {
        case ValueType::Null:
            out += "null";
            break;
        case ValueType::Bool:
            out += *v.AsBool() ? "true" : "false";
            break;
        case ValueType::Byte:
            out += std::to_string(*v.AsByte()) + "b";
            break;
        case ValueType::Int:
            out += std::to_string(*v.AsInt());
            break;
        case ValueType::Long:
            out += std::to_string(*v.AsLong()) + "L";
            break;
        case ValueType::Float:
            AppendFloat(out, *v.AsFloat());
            out += "f";
            break;
        case ValueType::Double:
            AppendFloat(out, *v.AsDouble());
            break;
        case ValueType::String:
            AppendQuoted(out, *v.AsString());
            break;
        case ValueType::Vector2: {
            const auto& p = *v.AsVector2();
            out += "(";
            AppendFloat(out, p.x);
            out += ", ";
            AppendFloat(out, p.y);
            out += ")";
            break;
        }
        case ValueType::Vector3: {
            const auto& p = *v.AsVector3();
            out += "(";
            AppendFloat(out, p.x);
            out += ", ";
            AppendFloat(out, p.y);
            out += ", ";
            AppendFloat(out, p.z);
            out += ")";
            break;
        }
        case ValueType::Quaternion: {
            const auto& q = *v.AsQuaternion();
            out += "(";
            AppendFloat(out, q.x);
            out += ", ";
            AppendFloat(out, q.y);
            out += ", ";
            AppendFloat(out, q.z);
            out += ", ";
            AppendFloat(out, q.w);
            out += ")";
            break;
        }
        case ValueType::Array: {
            out += "[";
            bool first = true;
            for (const auto& e : *v.AsArray()) {
                if (!first) {
                    out += ", ";
                }
                first = false;
                AppendDebug(out, e);
            }
            out += "]";
            break;
        }
        case ValueType::Table: {
            out += "{";
            bool first = true;
            for (const auto& [k, e] : *v.AsTable()) {
                if (!first) {
                    out += ", ";
                }
                first = false;
                AppendQuoted(out, k);
                out += ": ";
                AppendDebug(out, e);
            }
            out += "}";
            break;
        }
        case ValueType::Bytes:
            // Only the length is printed, so a large payload does not fill the log.
            out += "bytes[" + std::to_string(v.AsBytes()->size()) + "]";
            break;
    }
}

}  // namespace

bool Value::operator==(const Value& other) const {
    return Equal(*this, other, false);
}

bool Value::LooselyEquals(const Value& other) const {
    return Equal(*this, other, true);
}

std::string Value::ToDebugString() const {
    std::string out;
    AppendDebug(out, *this);
    return out;
}

}  // namespace sk
