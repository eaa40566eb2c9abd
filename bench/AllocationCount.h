#pragma once

// Counts the heap allocations of a benchmark program: include it in the program's one source file,
// which then replaces the global operator new and delete. allocationCount() is the number made so far.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace tovinka::bench {

inline std::atomic<uint64_t>& allocationCounter() {
    static std::atomic<uint64_t> count{0};
    return count;
}

inline uint64_t allocationCount() {
    return allocationCounter().load(std::memory_order_relaxed);
}

}  // namespace tovinka::bench

// The replaced pair is malloc and free throughout; the compiler, seeing free inside an operator delete,
// takes it for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    tovinka::bench::allocationCounter().fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
