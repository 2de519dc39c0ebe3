#pragma once

#include <cstdint>
#include <string_view>

namespace sk::detail {

// 32-bit FNV-1a of the bytes, as a signed int: stable across runs and builds,
// so hashes may be stored in content.
inline int NameHash(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

}  // namespace sk::detail
