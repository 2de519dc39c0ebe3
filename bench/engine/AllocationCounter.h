#pragma once

namespace sk::bench {

// Heap allocations made by this program so far (operator new is replaced in
// AllocationCounter.cpp, kept apart so the compiler never inlines the pair).
long long AllocationCount();

}  // namespace sk::bench
