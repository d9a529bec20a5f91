/*
 * Replaces the global operator new and delete so that requests for memory are counted and the
 * largest size is kept. The new forms end in Allocate, the throwing ones by way of
 * AllocateOrThrow, and the delete forms end in free. The two atomics are the shared state that the
 * query functions read.
 */
#include "tests/support/allocations.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

// The replacements pair malloc with free themselves; GCC cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

// Constant-initialised, so they are ready for allocations made by static constructors before main.
std::atomic<u64> g_allocations{0};
std::atomic<std::size_t> g_largest{0};

// Counts the request before trying it, so failed ones count too; returns null on failure. Relaxed
// order is enough because no other data depends on the counters.
void* Allocate(std::size_t n, std::size_t alignment = 0) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  std::size_t seen = g_largest.load(std::memory_order_relaxed);
  // A failed exchange reloads seen, so the loop ends once another thread has stored a size at
  // least as large.
  while (n > seen && !g_largest.compare_exchange_weak(seen, n, std::memory_order_relaxed)) {
  }
  // malloc(0) may return null, which would look like a failure. The recorded size remains 0.
  if (n == 0) n = 1;
  if (alignment > alignof(std::max_align_t)) {
    // The size is rounded up to a multiple of the alignment: 100 at 64 becomes 128.
    return std::aligned_alloc(alignment, (n + alignment - 1) / alignment * alignment);
  }
  return std::malloc(n);
}

void* AllocateOrThrow(std::size_t n, std::size_t alignment = 0) {
  if (void* p = Allocate(n, alignment)) return p;
  throw std::bad_alloc();
}

}  // namespace

namespace zo2zori::testing {

u64 Allocations() { return g_allocations.load(std::memory_order_relaxed); }

std::size_t LargestAllocation() { return g_largest.load(std::memory_order_relaxed); }

// The count has no reset; compare two readings of Allocations() instead.
void ResetLargestAllocation() { g_largest.store(0, std::memory_order_relaxed); }

}  // namespace zo2zori::testing

void* operator new(std::size_t n) { return AllocateOrThrow(n); }
void* operator new[](std::size_t n) { return AllocateOrThrow(n); }
void* operator new(std::size_t n, std::align_val_t a) { return AllocateOrThrow(n, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return AllocateOrThrow(n, static_cast<std::size_t>(a)); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return Allocate(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return Allocate(n, static_cast<std::size_t>(a));
}
// free takes memory from both malloc and aligned_alloc, so size and alignment can be ignored.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
