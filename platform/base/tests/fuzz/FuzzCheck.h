#pragma once

#include <cstdlib>

namespace sk::fuzz {

// A broken promise of the code under a fuzz target: abort, so libFuzzer keeps the input.
inline void Check(bool ok) {
    if (!ok)
        std::abort();
}

}  // namespace sk::fuzz
