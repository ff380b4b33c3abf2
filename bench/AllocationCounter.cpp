/*
 * Replaces the C allocation functions and the global operator new and delete, so that heap
 * requests are tallied on their way to glibc's own allocator. Each replaced C allocation function
 * calls Count, which raises a program-wide total and a total for the calling thread, then forwards
 * the request. The operators go through malloc and free and so add no count of their own. Nothing
 * lowers the totals: a cost is the difference between two readings.
 */
#include "AllocationCounter.h"

#include <cerrno>
#include <cstdlib>
#include <new>

namespace bench {
std::atomic<long long> gAllocations{0};
// Constant-initialised, so reading it from inside malloc never allocates.
thread_local long long tAllocations = 0;
}

namespace {
void Count() {
    // Relaxed order is enough: the total must not lose an increment, but it orders no other memory
    // between threads.
    bench::gAllocations.fetch_add(1, std::memory_order_relaxed);
    ++bench::tAllocations;
}
}  // namespace

// The C heap, replaced for the whole program (SDL allocates through malloc): each call is
// counted, then served by the C library's own allocator.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);

void* malloc(std::size_t size) {
    Count();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    Count();
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
    // Counts as one request whether the block grows in place or moves.
    Count();
    return __libc_realloc(p, size);
}
void free(void* p) { __libc_free(p); }
void* memalign(std::size_t alignment, std::size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    Count();
    void* p = __libc_memalign(alignment, size);
    // The error is the return value, as POSIX has it, and *out is left untouched on failure.
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
}

// operator new reaches malloc above, which counts it.
void* operator new(std::size_t size) {
    // malloc(0) may return null, which would look like exhausted memory here, so a request for
    // zero bytes asks for one.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
