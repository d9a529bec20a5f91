/*
 * Exercises the fiber layer and the word waits against the real kernel: stacks are looked up in
 * /proc/self/maps, so the tests see the actual mappings rather than only the fiber's own fields.
 * Entry functions report through a struct passed as their data pointer, then switch back to the
 * home fiber, since they must not return. The test thread has to become a fiber before it switches
 * to another. The wait tests time a wait that differs at once, one that expires and one ended by
 * another thread.
 */
#include "host/fiber.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace zo2zori {
namespace {

struct MapsLine {
  std::uintptr_t start = 0, end = 0;
  std::string perms, name;
};

// The /proc/self/maps line that holds address.
MapsLine MappingOf(const void* address) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  const auto a = reinterpret_cast<std::uintptr_t>(address);
  while (std::getline(maps, line)) {
    MapsLine m;
    // Takes the '-' between the two hex addresses; extraction of the start address stops there.
    char dash;
    std::istringstream in(line);
    std::string offset, dev, inode;
    in >> std::hex >> m.start >> dash >> m.end >> m.perms >> offset >> dev >> inode;
    // Takes the rest of the line, so a name with spaces stays whole; an anonymous mapping leaves
    // it empty.
    std::getline(in >> std::ws, m.name);
    if (a >= m.start && a < m.end) return m;
  }
  return {};
}

void Never(void*) {}

TEST(Fiber, StackIsPaddedToPagesAboveOneGuardPage) {
  const long page = sysconf(_SC_PAGESIZE);
  ASSERT_EQ(page, 4096);
  // Size rounds up to whole pages, then one guard page is added: 0x100001 becomes 0x101000, plus
  // 0x1000 gives 0x102000.
  struct Case {
    u64 size, mapped;
  } const cases[] = {{0x100000, 0x101000}, {0x100001, 0x102000}, {1, 0x2000}};
  for (const Case& c : cases) {
    Fiber* f = CreateFiber(c.size, Never, nullptr);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->stack_len, c.mapped) << c.size;
    const MapsLine guard = MappingOf(f->stack_base);
    EXPECT_EQ(guard.perms.substr(0, 3), "---") << c.size;
    EXPECT_EQ(guard.end, reinterpret_cast<std::uintptr_t>(f->stack_base) + page);
    const MapsLine usable = MappingOf(f->stack_base + page);
    EXPECT_EQ(usable.perms.substr(0, 2), "rw");
    // At least, not equal: the kernel may show an adjacent mapping with the same permissions as
    // part of this one.
    EXPECT_GE(usable.end, reinterpret_cast<std::uintptr_t>(f->stack_base) + c.mapped);
    DeleteFiber(f);
  }
}

TEST(FiberDeathTest, GuardPageFaults) {
  // This style runs the test again in a fresh process, which creates its own fiber before the
  // faulting write.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Fiber* f = CreateFiber(0x100000, Never, nullptr);
  ASSERT_NE(f, nullptr);
  EXPECT_EXIT({ f->stack_base[16] = 1; }, ::testing::KilledBySignal(SIGSEGV), "");
  DeleteFiber(f);
}

struct Pingpong {
  Fiber* home = nullptr;
  Fiber* self = nullptr;
  u64 turns = 0;
  bool aligned = false;
  const void* local = nullptr;
};

void PingpongEntry(void* data) {
  auto* p = static_cast<Pingpong*>(data);
  alignas(16) volatile char probe[16] = {};
  p->aligned = reinterpret_cast<std::uintptr_t>(&probe[0]) % 16 == 0;
  p->local = const_cast<const char*>(&probe[0]);
  // Each switch in resumes after SwitchToFiber, so the probe is set up once while turns counts
  // every round.
  for (;;) {
    ++p->turns;
    SwitchToFiber(p->home);
  }
}

TEST(Fiber, RoundTripsRunTheEntryOnItsOwnAlignedStack) {
  Pingpong p;
  p.home = ConvertThreadToFiber();
  p.self = CreateFiber(0x100000, PingpongEntry, &p);
  ASSERT_NE(p.self, nullptr);
  for (int i = 0; i < 1000000; ++i) SwitchToFiber(p.self);
  EXPECT_EQ(p.turns, 1000000u);
  EXPECT_TRUE(p.aligned);
  const auto local = reinterpret_cast<std::uintptr_t>(p.local);
  const auto base = reinterpret_cast<std::uintptr_t>(p.self->stack_base);
  // Skips the guard page, so the local must lie in the usable part.
  EXPECT_GT(local, base + 4096);
  EXPECT_LT(local, base + p.self->stack_len);
  EXPECT_EQ(CurrentFiber(), p.home);
  SwitchToFiber(p.home);  // the current fiber: nothing happens
  EXPECT_EQ(p.turns, 1000000u);
  DeleteFiber(p.self);
  DeleteFiber(p.home);
  DeleteFiber(nullptr);
}

// Records (as a number) where its own stack frame is.
void* WhereAmI(void* out) {
  volatile int local = 0;
  *static_cast<std::uintptr_t*>(out) = reinterpret_cast<std::uintptr_t>(&local);
  return out;
}

struct OnStackTrip {
  Fiber* home;
  std::uintptr_t seen = 0;
};

void OnStackEntry(void* data) {
  auto* trip = static_cast<OnStackTrip*>(data);
  OnThreadStack(WhereAmI, &trip->seen);
  SwitchToFiber(trip->home);
}

TEST(Fiber, OnThreadStackRunsOnTheHostThreadsOwnStack) {
  OnStackTrip trip{ConvertThreadToFiber()};
  std::uintptr_t here = 0;
  OnThreadStack(WhereAmI, &here);  // primary fiber current: runs right here
  // The kernel gives this name to the main thread's stack, so the test has to run on that thread.
  EXPECT_EQ(MappingOf(reinterpret_cast<const void*>(here)).name, "[stack]");

  Fiber* f = CreateFiber(0x10000, OnStackEntry, &trip);
  SwitchToFiber(f);
  EXPECT_EQ(MappingOf(reinterpret_cast<const void*>(trip.seen)).name, "[stack]");
  DeleteFiber(f);
  DeleteFiber(trip.home);
}

TEST(WaitWords, ReturnAtOnceWhenTheWordDiffers) {
  u32 word = 1;
  const u32 other = 2;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(WaitOnAddress(&word, &other, 4, 1500));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
}

TEST(WaitWords, TimeOutAndWakeFromAnotherThread) {
  std::atomic<u32> word{7};
  const u32 seen = 7;
  auto start = std::chrono::steady_clock::now();
  // An expired wait returns true as well, so only the clock shows that it waited.
  EXPECT_TRUE(WaitOnAddress(&word, &seen, 4, 300));
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(290));

  std::thread waker([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    word.fetch_add(1);
    WakeByAddressAll(&word);
  });
  // The loop rechecks the word after an early return. Finishing within 5 seconds, well below the
  // 10 second timeout, shows that the change or the wake ended the wait.
  start = std::chrono::steady_clock::now();
  while (word.load() == seen) WaitOnAddress(&word, &seen, 4, 10000);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  waker.join();
}

}  // namespace
}  // namespace zo2zori
