#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace sk {

// A set of layers as bits (bit n is layer n). Converts to and from int freely.
// The name lookups use the layer table of the current world's physics.
struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}
    constexpr operator int() const { return value; }

    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    // Bits of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace sk
