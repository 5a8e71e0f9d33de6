#pragma once

// Counts the allocations made through operator new while counting is on. It replaces the program's
// operator new and delete, so include it in exactly one source file of a test program.

#include <atomic>
#include <cstdlib>
#include <new>

// The replaced operators pair malloc with free; GCC cannot see that through the replacement.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace ZanpoTest::CountingNew {

inline std::atomic<bool> counting{false};
inline std::atomic<long> allocations{0};

}  // namespace ZanpoTest::CountingNew

void* operator new(std::size_t size) {
    if (ZanpoTest::CountingNew::counting.load(std::memory_order_relaxed))
        ZanpoTest::CountingNew::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
