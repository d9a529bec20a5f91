#include "host/kernel/fiber.h"

#include <gtest/gtest.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <thread>

#include "tests/kernel/thread_kit.h"
#include "tests/support/mappings.h"

namespace zo2zori {
namespace {

using testing::MappingOf;
using testing::MapsLine;

void Never(void*) {}

TEST(Fiber, StackIsPaddedToPagesAboveOneGuardPage) {
  const long page = sysconf(_SC_PAGESIZE);
  ASSERT_EQ(page, 4096);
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
    EXPECT_GE(usable.end, reinterpret_cast<std::uintptr_t>(f->stack_base) + c.mapped);
    DeleteFiber(f);
  }
}

// A new fiber's suspended frame: r15 r14 r13 r12 rbx rbp, the return address into
// ps2_fiber_start, and two zero words that end stack walks, just below the 16-aligned top.
TEST(Fiber, ANewFiberIsSuspendedOnItsInitialFrame) {
  int data = 0;
  Fiber* f = CreateFiber(0x100000, Never, &data);
  ASSERT_NE(f, nullptr);
  const u64 top = (reinterpret_cast<u64>(f->stack_base) + f->stack_len) & ~u64{15};
  ASSERT_EQ(f->saved_sp, top - 72);
  const u64* frame = reinterpret_cast<const u64*>(f->saved_sp);
  EXPECT_EQ(frame[0], 0u);  // r15
  EXPECT_EQ(frame[1], 0u);  // r14
  EXPECT_NE(frame[3], 0u);  // r12: what ps2_fiber_start calls, with r13 as its argument
  EXPECT_EQ(frame[4], 0u);  // rbx
  EXPECT_EQ(frame[5], 0u);  // rbp
  EXPECT_EQ(frame[6], reinterpret_cast<u64>(&ps2_fiber_start));
  EXPECT_EQ(frame[7], 0u);
  EXPECT_EQ(frame[8], 0u);
  DeleteFiber(f);
}

TEST(FiberDeathTest, GuardPageFaults) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Fiber* f = CreateFiber(0x100000, Never, nullptr);
  ASSERT_NE(f, nullptr);
  // The default action, also under AddressSanitizer (whose own handler would exit instead).
  EXPECT_EXIT(
      {
        std::signal(SIGSEGV, SIG_DFL);
        f->stack_base[16] = 1;
      },
      ::testing::KilledBySignal(SIGSEGV), "");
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
  for (;;) {
    ++p->turns;
    SwitchToFiber(p->home);
  }
}

// An entry function that records the stack pointer it was called with, then goes on in C++.
extern "C" {
u64 g_entry_rsp = 0;
void ProbeEntry(void* data);
[[noreturn]] void ProbeEntryBody(void* data) {
  SwitchToFiber(static_cast<Fiber*>(data));
  __builtin_trap();
}
}
asm(R"(
    .text
    .globl ProbeEntry
    .type ProbeEntry, @function
ProbeEntry:
    movq %rsp, g_entry_rsp(%rip)
    jmp ProbeEntryBody
    .size ProbeEntry, .-ProbeEntry
)");

TEST(Fiber, TheEntryIsCalledWithTheStackAlignedAsForAnyCall) {
  Fiber* home = ConvertThreadToFiber();
  Fiber* f = CreateFiber(0x100000, ProbeEntry, home);
  ASSERT_NE(f, nullptr);
  SwitchToFiber(f);
  EXPECT_EQ(g_entry_rsp % 16, 8u) << "rsp + 8 is 16-aligned at a function's first instruction";
  EXPECT_GT(g_entry_rsp, reinterpret_cast<u64>(f->stack_base) + 4096);
  EXPECT_LT(g_entry_rsp, reinterpret_cast<u64>(f->stack_base) + f->stack_len);
  DeleteFiber(f);
  DeleteFiber(home);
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
  EXPECT_GT(local, base + 4096);
  EXPECT_LT(local, base + p.self->stack_len);
  EXPECT_EQ(CurrentFiber(), p.home);
  const u64 saved = p.home->saved_sp;
  SwitchToFiber(p.home);  // the current fiber: nothing happens, nothing is saved
  EXPECT_EQ(p.turns, 1000000u);
  EXPECT_EQ(p.home->saved_sp, saved);
  DeleteFiber(p.self);
  DeleteFiber(p.home);
  DeleteFiber(nullptr);
}

// In a child process under strict seccomp (only read, write, exit and sigreturn allowed; any
// other system call kills it), 1,000,000 round trips between two fibers finish.
TEST(FiberDeathTest, RoundTripsMakeNoSystemCall) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        Pingpong p;
        p.home = ConvertThreadToFiber();
        p.self = CreateFiber(0x100000, PingpongEntry, &p);
        SwitchToFiber(p.self);  // the first entry, before the filter
        if (prctl(PR_SET_SECCOMP, SECCOMP_MODE_STRICT) != 0) syscall(SYS_exit, 3);
        for (int i = 0; i < 1000000; ++i) SwitchToFiber(p.self);
        syscall(SYS_exit, p.turns == 1000001 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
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
  EXPECT_EQ(MappingOf(reinterpret_cast<const void*>(here)).name, "[stack]");

  Fiber* f = CreateFiber(0x10000, OnStackEntry, &trip);
  SwitchToFiber(f);
  EXPECT_EQ(MappingOf(reinterpret_cast<const void*>(trip.seen)).name, "[stack]");
  DeleteFiber(f);
  DeleteFiber(trip.home);
}

// The longest wait there is, some 49 days: a wait that should have ended and did not hangs the
// test (ctest's timeout ends it) instead of passing late.
constexpr u32 kEndless = std::numeric_limits<u32>::max();

TEST(WaitWords, ReturnAtOnceWhenTheWordDiffers) {
  u32 word = 1;
  const u32 other = 2;
  EXPECT_TRUE(WaitOnAddress(&word, &other, 4, kEndless));
}

TEST(WaitWords, TimeOutAndWakeFromAnotherThread) {
  std::atomic<u32> word{7};
  const u32 seen = 7;
  auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(WaitOnAddress(&word, &seen, 4, 1500));  // one second and 500 ms
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1490));

  // A wake ends an endless wait; the word changes and the wake comes only once the waiter is
  // asleep in it. A lost wake leaves the waiter asleep and the join below hangs.
  std::atomic<long> waiter_tid{0};
  std::thread waiter([&] {
    waiter_tid.store(syscall(SYS_gettid));
    while (word.load() == seen) WaitOnAddress(&word, &seen, 4, kEndless);
  });
  while (waiter_tid.load() == 0 || !testing::Asleep(waiter_tid.load()))
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  word.fetch_add(1);
  WakeByAddressAll(&word);
  waiter.join();
}

}  // namespace
}  // namespace zo2zori
