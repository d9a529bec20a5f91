// Sizes taken from an untrusted image are checked before anything is allocated for them: a root
// directory or a file claiming almost 4 GiB on a small ISO is refused without a large allocation.
// This program replaces operator new to see the largest request.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "host/disc.h"
#include "tests/fixtures/fixture.h"

// The replacements pair malloc with free themselves; GCC cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

std::atomic<std::size_t> g_largest{0};

void Record(std::size_t n) {
  std::size_t seen = g_largest.load(std::memory_order_relaxed);
  while (n > seen && !g_largest.compare_exchange_weak(seen, n, std::memory_order_relaxed)) {
  }
}

void* Allocate(std::size_t n, std::size_t alignment = 0) {
  Record(n);
  if (n == 0) n = 1;
  if (alignment > alignof(std::max_align_t)) return std::aligned_alloc(alignment, (n + alignment - 1) / alignment * alignment);
  return std::malloc(n);
}

void* AllocateOrThrow(std::size_t n, std::size_t alignment = 0) {
  if (void* p = Allocate(n, alignment)) return p;
  throw std::bad_alloc();
}

}  // namespace

// Every form of operator new and delete, so that each allocation pairs with its release.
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

namespace zo2zori::testing {
namespace {

TEST(DiscUntrustedSizes, NoAllocationForAnExtentPastTheImage) {
  constexpr std::size_t kLimit = 1u << 20;  // the fixture ISOs are under 1 MiB
  for (const char* name : {"disc/huge_root.iso", "disc/huge_file.iso", "disc/extent_past_image.iso"}) {
    SCOPED_TRACE(name);
    const std::string path = RequireFixture(name);
    if (path.empty()) return;
    Disc disc;
    ASSERT_TRUE(disc.Open(path));
    g_largest = 0;
    std::vector<u8> bytes;
    EXPECT_FALSE(disc.ReadFile("/DATA/FILE.BIN", &bytes));
    disc.BootPath();
    disc.VerifyBootExecutable("KRVX_319.07", "0", nullptr);
    EXPECT_LT(g_largest.load(), kLimit);
  }
}

}  // namespace
}  // namespace zo2zori::testing
