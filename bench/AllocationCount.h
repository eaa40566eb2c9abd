#pragma once

// The heap allocations of a benchmark program so far. Every benchmark program links AllocationCounter.c,
// the counter scripts/bench preloads into a whole game process, so both count the same calls: each
// malloc, calloc, realloc and aligned allocation, whether operator new or a C library made it.
#include <cstdint>

extern "C" unsigned long long tovinka_allocation_count(void);

namespace tovinka::bench {

inline uint64_t allocationCount() {
    return tovinka_allocation_count();
}

}  // namespace tovinka::bench
