#pragma once
// Counts heap allocations in this benchmark binary, so benchmarks can report allocations
// per frame (it must be zero in steady state). Every allocation is counted where it reaches
// the C heap: operator new, and SDL's and any other library's malloc, calloc and realloc.
// A frame runs on the benchmark's own thread; what other threads allocate meanwhile (a sound
// device's callback, a loader) is counted apart, so it is neither blamed on the frame nor lost.
#include <atomic>
#include <cstddef>

namespace bench {
extern std::atomic<long long> gAllocations;  // every thread
extern thread_local long long tAllocations;  // the calling thread's own

// Allocations made so far on the calling thread.
inline long long Allocations() { return tAllocations; }
// Allocations made so far on every thread together.
inline long long AllThreadAllocations() { return gAllocations.load(std::memory_order_relaxed); }
}  // namespace bench
