#pragma once

#include <cstdint>

namespace sk {

// A chicken's behaviour; sent in its state stream as a 32-bit integer.
enum class ChickenState : std::int32_t {
    Idle = 0,
    Walk = 1,
    Peck = 2,
    Run = 3,
};

}  // namespace sk
