#pragma once
// Counts heap allocations in this benchmark binary, so benchmarks can report allocations
// per frame (it must be zero in steady state). Every allocation is counted where it reaches
// the C heap: operator new, and SDL's and any other library's malloc, calloc and realloc.
#include <atomic>
#include <cstddef>

namespace bench {
extern std::atomic<long long> gAllocations;
inline long long Allocations() { return gAllocations.load(std::memory_order_relaxed); }
}  // namespace bench
