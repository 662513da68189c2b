#include "bench/AllocationCounter.h"

#include <atomic>
#include <cstddef>

// The allocator's own entry points, which the wrappers below forward to.
extern "C" {
void* __libc_malloc(std::size_t size) noexcept;
void* __libc_calloc(std::size_t count, std::size_t size) noexcept;
void* __libc_realloc(void* p, std::size_t size) noexcept;
void* __libc_memalign(std::size_t alignment, std::size_t size) noexcept;
}

namespace {

std::atomic<long> g_allocations{0};

void counted() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
}

bool isPowerOfTwoMultipleOfPointer(std::size_t alignment) {
    return alignment != 0 && (alignment & (alignment - 1)) == 0 && alignment % sizeof(void*) == 0;
}

}  // namespace

// Defined in the program itself, these take the place of the C library's for every library the
// benchmarks load, libstdc++'s operator new included.
extern "C" {

void* malloc(std::size_t size) noexcept {
    counted();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) noexcept {
    counted();
    return __libc_calloc(count, size);
}

void* realloc(void* p, std::size_t size) noexcept {
    counted();
    return __libc_realloc(p, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    counted();
    return __libc_memalign(alignment, size);
}

void* memalign(std::size_t alignment, std::size_t size) noexcept {
    counted();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
    if (!isPowerOfTwoMultipleOfPointer(alignment)) return 22;  // EINVAL
    counted();
    void* p = __libc_memalign(alignment, size);
    if (p == nullptr && size != 0) return 12;  // ENOMEM
    *out = p;
    return 0;
}

}  // extern "C"

namespace vlbench {

long allocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}

}  // namespace vlbench
