// The IOP kernel objects: the library handlers of threads, alarms and the system clock,
// semaphores, event flags and message boxes, interrupt lines, hardware counters and the vertical
// blank, called through the export table as a thread (or a handler routine) would call them; the
// clock conversions against exact 128-bit arithmetic; and IOP modules built with the MIPS cross
// compiler that use these objects, run under the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/iop/iop_libs.h"
#include "host/iop/iop_vm.h"
#include "host/kernel/timers.h"
#include "tests/fixtures/fixture.h"
#include "tests/iop/iop_kit.h"
#include "tests/support/capture.h"

namespace zo2zori::testing {
namespace {

using namespace iop_kit;
using u128 = unsigned __int128;

constexpr u32 Jal(u32 target) { return (3u << 26) | ((target >> 2) & 0x03FFFFFF); }

constexpr u32 kSpin = 0x1000;  // where hand-made threads spin when the scheduler runs them
constexpr u32 kData = 0x1E0000;  // records the tests hand to the handlers

class IopKernel : public ::testing::Test {
 protected:
  void SetUp() override {
    SetVirtualClock(true);
    TheVm().NowUs();  // the model clock starts here
    Put(kSpin, {Spin(), Nop()});
  }

  // Calls export (library, index) as thread `caller` would (its registers are the call's
  // context), or as a handler routine when caller is 0. A new slice for every call: the
  // reschedule flag starts clear. Returns v0.
  u32 Call(const char* library, u32 index, std::initializer_list<u32> args, u32 caller,
           Outcome* outcome = nullptr) {
    Vm& vm = TheVm();
    const iop::LibraryHandler handler = iop::FindLibrary(library, index);
    EXPECT_TRUE(handler) << library << " " << index;
    if (!handler) return 0;
    Context routine{};
    Context& ctx = caller != 0 ? vm.threads.at(caller).ctx : routine;
    if (caller == 0) ctx.gpr[29] = iop::kCallStack;
    ctx.gpr[31] = 0x2000 + 8 * index;  // a recognisable return address
    int n = 0;
    for (u32 a : args) ctx.gpr[4 + n++] = a;
    vm.current = caller;
    vm.in_handler = caller == 0;
    vm.reschedule = false;
    const Outcome result = handler(vm, ctx);
    vm.current = 0;
    vm.in_handler = false;
    if (outcome != nullptr) *outcome = result;
    return ctx.gpr[v0];
  }

  // A ready thread that spins at kSpin when it runs.
  u32 Ready(i32 priority) { return NewThread(kSpin, priority).id; }

  static Thread& T(u32 id) { return TheVm().threads.at(id); }
  static i32 S(u32 v) { return static_cast<i32>(v); }
  static u32 Word(u32 address) { return TheVm().Read32(address); }
};

// ---------------------------------------------------------------------------------------------
// Threads, alarms and the system clock

TEST_F(IopKernel, IdsComeFromOneCounterForEveryKind) {
  Vm& vm = TheVm();
  const u32 caller = Ready(10);
  Put(kData, {0, 0, 0x3000, 0x100, 20});  // thread parameters: entry, stack size, priority
  const u32 a = Call("thbase", 4, {kData}, caller);
  const u32 sema = Call("thsemap", 4, {kData}, caller);
  const u32 b = Call("thbase", 4, {kData}, caller);
  const u32 flag = Call("thevent", 4, {kData}, caller);
  const u32 box = Call("thmsgbx", 4, {kData}, caller);
  EXPECT_EQ(sema, a + 1);
  EXPECT_EQ(b, a + 2);
  EXPECT_EQ(flag, a + 3);
  EXPECT_EQ(box, a + 4);
  EXPECT_EQ(vm.threads.size(), 3u);

  // A stack the heap cannot give: -400, and the id is used up all the same.
  Put(kData, {0, 0, 0x3000, 0x180000, 20});
  EXPECT_EQ(S(Call("thbase", 4, {kData}, caller)), -400);
  EXPECT_EQ(Call("thsemap", 4, {kData}, caller), a + 6);
  EXPECT_EQ(vm.threads.size(), 3u);
}

TEST_F(IopKernel, CreateAndStartThreads) {
  Vm& vm = TheVm();
  const u32 caller = Ready(10);
  T(caller).ctx.gpr[28] = 0x12345678;  // gp, handed on to the new thread
  Put(kData, {0, 0, 0x3000, 0x101, 0xFFFFFFFB});
  const u32 id = Call("thbase", 4, {kData}, caller);
  const Thread& t = T(id);
  EXPECT_EQ(t.wait, Wait::Dormant);
  EXPECT_FALSE(t.ready);
  EXPECT_EQ(t.priority, -5);
  EXPECT_EQ(t.entry, 0x3000u);
  EXPECT_EQ(t.stack_size, 0x110u);  // rounded up to 16 bytes
  EXPECT_EQ(vm.used_blocks.at(t.stack), 0x110u);

  T(id).ctx.gpr[9] = 0xBAD;  // every register is reset at the start
  Outcome outcome;
  EXPECT_EQ(Call("thbase", 6, {id, 0xA0}, caller, &outcome), 0u);
  EXPECT_EQ(outcome, Outcome::Yield) << "priority -5 outranks the caller's 10";
  EXPECT_TRUE(t.ready);
  EXPECT_EQ(t.ctx.gpr[a0], 0xA0u);
  EXPECT_EQ(t.ctx.gpr[9], 0u);
  EXPECT_EQ(t.ctx.gpr[28], 0x12345678u);
  EXPECT_EQ(t.ctx.gpr[sp], t.stack + 0x110 - 16);
  EXPECT_EQ(t.ctx.gpr[ra], iop::kThreadReturn);
  EXPECT_EQ(t.ctx.pc, 0x3000u);
  EXPECT_EQ(t.ctx.npc, 0x3004u);
  EXPECT_EQ(S(Call("thbase", 6, {id, 0}, caller)), -414) << "started twice";
  EXPECT_EQ(S(Call("thbase", 6, {999, 0}, caller)), -407);

  // StartThreadArgs: a0 is the argument address, a1 (the count) is not handed on.
  Put(kData, {0, 0, 0x3000, 0x100, 30});
  const u32 other = Call("thbase", 4, {kData}, caller);
  EXPECT_EQ(Call("thbase", 7, {other, 3, 0xB000}, caller, &outcome), 0u);
  EXPECT_EQ(outcome, Outcome::Done);
  EXPECT_EQ(T(other).ctx.gpr[a0], 0xB000u);
  EXPECT_EQ(T(other).ctx.gpr[a1], 0u);
}

// Calls that need a calling thread, made from a handler routine.
TEST_F(IopKernel, FromAHandlerRoutine) {
  Vm& vm = TheVm();
  struct Case {
    const char* library;
    u32 index;
    i32 v0;
  } cases[] = {
      // clang-format off
      {"thbase", 20, -100},   // GetThreadId
      {"thbase", 42, -100},   // GetThreadCurrentPriority
      {"thbase", 8, -100},    // ExitThread
      {"thbase", 24, -417},   // SleepThread
      {"thbase", 33, -417},   // DelayThread
      {"vblank", 4, -417},    // WaitVblankStart
      {"vblank", 5, -417},    // WaitVblankEnd
      {"intrman", 23, 1},     // QueryIntrContext
      // clang-format on
  };
  for (const Case& c : cases) {
    Outcome outcome;
    EXPECT_EQ(S(Call(c.library, c.index, {1000}, 0, &outcome)), c.v0) << c.library << " " << c.index;
    EXPECT_EQ(outcome, Outcome::Done) << c.library << " " << c.index;
  }
  const u32 caller = Ready(10);
  EXPECT_EQ(Call("intrman", 23, {}, caller), 0u);
  EXPECT_EQ(Call("thbase", 20, {}, caller), caller);
  EXPECT_EQ(Call("thbase", 42, {}, caller), 10u);

  // StartThread from a routine: the scheduler is asked to choose again, the call returns Done.
  Put(kData, {0, 0, 0x3000, 0x100, 50});
  const u32 id = Call("thbase", 4, {kData}, caller);
  Outcome outcome;
  EXPECT_EQ(Call("thbase", 6, {id, 0}, 0, &outcome), 0u);
  EXPECT_EQ(outcome, Outcome::Done);
  EXPECT_TRUE(vm.reschedule);
  EXPECT_TRUE(T(id).ready);
}

TEST_F(IopKernel, WakeUpsAreCounted) {
  const u32 caller = Ready(10);
  // A wake-up for a thread that does not sleep (here the caller itself) is kept.
  EXPECT_EQ(Call("thbase", 25, {caller}, caller), 0u);
  EXPECT_EQ(Call("thbase", 26, {caller}, caller), 0u);
  EXPECT_EQ(T(caller).wakeup_count, 2);
  Outcome outcome;
  EXPECT_EQ(Call("thbase", 24, {}, caller, &outcome), 0u);
  EXPECT_EQ(outcome, Outcome::Done) << "a kept wake-up: SleepThread returns at once";
  EXPECT_EQ(T(caller).wakeup_count, 1);
  EXPECT_EQ(Call("thbase", 27, {0}, caller), 1u) << "CancelWakeupThread(0): the caller's count";
  EXPECT_EQ(T(caller).wakeup_count, 0);
  EXPECT_EQ(S(Call("thbase", 25, {999}, caller)), -407);
  EXPECT_EQ(S(Call("thbase", 27, {999}, caller)), -407);

  // Now it sleeps; a more urgent thread's WakeupThread wakes it with v0 = 0 and gives way.
  EXPECT_EQ(Call("thbase", 24, {}, caller, &outcome), 0u);
  EXPECT_EQ(outcome, Outcome::Blocked);
  EXPECT_EQ(T(caller).wait, Wait::Sleep);
  const u32 low = Ready(20);
  T(caller).ctx.gpr[v0] = 0x55;
  EXPECT_EQ(Call("thbase", 25, {caller}, low, &outcome), 0u);
  EXPECT_EQ(outcome, Outcome::Yield);
  EXPECT_TRUE(T(caller).ready);
  EXPECT_EQ(T(caller).ctx.gpr[v0], 0u);
  EXPECT_EQ(T(caller).wakeup_count, 0);
}

TEST_F(IopKernel, DelayThreadZeroStillBlocksUntilTheNextPass) {
  const u32 id = Ready(10);
  AdvanceClock(5000000);
  Outcome outcome;
  EXPECT_EQ(Call("thbase", 33, {0}, id, &outcome), 0u);
  EXPECT_EQ(outcome, Outcome::Blocked);
  EXPECT_EQ(T(id).wait, Wait::Delay);
  EXPECT_EQ(T(id).wake_at, 5000u);
  T(id).ctx.gpr[v0] = 0x55;
  iop::Run(0);  // one pass: it wakes, with v0 = 0, and runs one slice
  EXPECT_TRUE(T(id).ready);
  EXPECT_EQ(T(id).ctx.gpr[v0], 0u);

  EXPECT_EQ(Call("thbase", 33, {1000}, id), 0u);
  EXPECT_EQ(T(id).wake_at, 6000u);
  AdvanceClock(999999);
  iop::Run(0);
  EXPECT_FALSE(T(id).ready);
  AdvanceClock(1000);
  iop::Run(0);
  EXPECT_TRUE(T(id).ready);
}

TEST_F(IopKernel, EndingAndDeletingThreads) {
  Vm& vm = TheVm();
  const u32 caller = Ready(10);
  Put(kData, {0, 0, 0x3000, 0x100, 20});
  const u32 id = Call("thbase", 4, {kData}, caller);
  const u32 stack = T(id).stack;
  EXPECT_EQ(S(Call("thbase", 5, {999}, caller)), -407);
  EXPECT_EQ(Call("thbase", 6, {id, 0}, caller), 0u);
  EXPECT_EQ(S(Call("thbase", 5, {id}, caller)), -414) << "not dormant";
  Outcome outcome;
  EXPECT_EQ(Call("thbase", 10, {id}, caller, &outcome), 0u);
  EXPECT_EQ(outcome, Outcome::Done);
  EXPECT_EQ(T(id).wait, Wait::Dormant);
  EXPECT_EQ(Call("thbase", 5, {id}, caller), 0u);
  EXPECT_EQ(vm.threads.count(id), 0u);
  EXPECT_EQ(vm.used_blocks.count(stack), 0u);
  EXPECT_EQ(S(Call("thbase", 10, {id}, caller)), -407);

  // The caller terminates itself: 0, dormant, and its slice ends here (Blocked).
  EXPECT_EQ(Call("thbase", 11, {caller}, caller, &outcome), 0u);
  EXPECT_EQ(outcome, Outcome::Blocked);
  EXPECT_EQ(T(caller).wait, Wait::Dormant);
  EXPECT_FALSE(T(caller).ready);
  EXPECT_EQ(S(Call("thbase", 5, {caller}, caller)), -414) << "the calling thread, although dormant";

  const u32 exiting = Ready(10);
  T(exiting).ctx.gpr[v0] = 0x1234;
  EXPECT_EQ(Call("thbase", 8, {}, exiting, &outcome), 0x1234u) << "v0 unchanged";
  EXPECT_EQ(outcome, Outcome::Blocked);
  EXPECT_EQ(T(exiting).wait, Wait::Dormant);
}

// A thread that terminates itself runs nothing after the call, not even the rest of its slice.
TEST_F(IopKernel, SelfTerminationEndsTheSlice) {
  Vm& vm = TheVm();
  u32 after = 0;
  Put(0x3100, {Bind(iop::FindLibrary("thbase", 10)), Jr(ra), Nop()});
  Put(0x3200, {Bind([&](Vm&, Context& ctx) {
                 ++after;
                 ctx.gpr[v0] = 0;
                 return Outcome::Done;
               }),
               Jr(ra), Nop()});
  Put(0x3000, {Jal(0x3100), Addu(a0, s0, zero), Jal(0x3200), Nop(), Spin(), Nop()});
  Thread& t = NewThread(0x3000, 10);
  t.ctx.gpr[s0] = t.id;
  iop::Run(100000);
  EXPECT_EQ(after, 0u);
  EXPECT_EQ(vm.threads.at(t.id).wait, Wait::Dormant);
}

struct EndedThreads {
  static inline std::vector<u32> ids;
  static void Hook(Vm&, u32 id) { ids.push_back(id); }
};

// TerminateThread of a waiting thread takes it out of its queue (and tells the thread-end hooks,
// through which the network libraries drop the deadline of a call it waited in).
TEST_F(IopKernel, TerminatingAWaitingThreadTakesItOutOfItsQueue) {
  Vm& vm = TheVm();
  EndedThreads::ids.clear();
  iop::OnThreadEnd(EndedThreads::Hook);
  iop::OnThreadEnd(EndedThreads::Hook);  // once is enough
  const u32 main = Ready(10);
  Put(kData, {0, 0, 0, 0});
  const u32 sema = Call("thsemap", 4, {kData}, main);
  const u32 box = Call("thmsgbx", 4, {kData}, main);
  const u32 a = Ready(20), b = Ready(20);
  Call("thsemap", 8, {sema}, a);
  Call("thmsgbx", 8, {kData + 0x100, box}, b);
  EXPECT_EQ(vm.semaphores.at(sema).waiters.size(), 1u);
  EXPECT_EQ(vm.message_boxes.at(box).waiters.size(), 1u);
  EXPECT_EQ(Call("thbase", 10, {a}, main), 0u);
  EXPECT_EQ(Call("thbase", 10, {b}, main), 0u);
  EXPECT_TRUE(vm.semaphores.at(sema).waiters.empty());
  EXPECT_TRUE(vm.message_boxes.at(box).waiters.empty());
  Call("thbase", 8, {}, main);  // ExitThread
  EXPECT_EQ(EndedThreads::ids, (std::vector<u32>{a, b, main}));

  // The signal that would have woken a counts instead.
  EXPECT_EQ(Call("thsemap", 6, {sema}, 0), 0u);
  EXPECT_EQ(vm.semaphores.at(sema).count, 1);
}

TEST_F(IopKernel, ReleaseWaitThread) {
  Vm& vm = TheVm();
  const u32 main = Ready(10);
  const u32 sleeper = Ready(20);
  EXPECT_EQ(S(Call("thbase", 18, {999}, main)), -407);
  EXPECT_EQ(S(Call("thbase", 18, {sleeper}, main)), -416) << "ready";
  Call("thbase", 24, {}, sleeper);
  EXPECT_EQ(Call("thbase", 19, {sleeper}, main), 0u);
  EXPECT_TRUE(T(sleeper).ready);
  EXPECT_EQ(S(T(sleeper).ctx.gpr[v0]), -418) << "its SleepThread returns -418";
  Put(kData, {0, 0, 0x3000, 0x100, 20});
  const u32 dormant = Call("thbase", 4, {kData}, main);
  EXPECT_EQ(S(Call("thbase", 18, {dormant}, main)), -416);

  // Released from ReceiveMbx: out of the box's queue, so the next SendMbx queues its message.
  Put(kData, {0, 0});
  const u32 box = Call("thmsgbx", 4, {kData}, main);
  const u32 receiver = Ready(20);
  vm.Write(kData + 0x100, 0xFEEDu);
  Outcome outcome;
  Call("thmsgbx", 8, {kData + 0x100, box}, receiver, &outcome);
  EXPECT_EQ(outcome, Outcome::Blocked);
  EXPECT_EQ(Call("thbase", 18, {receiver}, main, &outcome), 0u);
  EXPECT_EQ(outcome, Outcome::Done) << "priority 20 does not outrank 10";
  EXPECT_EQ(S(T(receiver).ctx.gpr[v0]), -418);
  EXPECT_TRUE(vm.message_boxes.at(box).waiters.empty());
  EXPECT_EQ(Call("thmsgbx", 6, {box, 0x4444}, main), 0u);
  EXPECT_EQ(Word(kData + 0x100), 0xFEEDu);
  EXPECT_EQ(vm.message_boxes.at(box).messages, (std::deque<u32>{0x4444}));
}

TEST_F(IopKernel, PrioritiesAndYields) {
  const u32 caller = Ready(10);
  const u32 other = Ready(20);
  Outcome outcome;
  EXPECT_EQ(Call("thbase", 14, {0, 7}, caller, &outcome), 0u);
  EXPECT_EQ(outcome, Outcome::Yield);
  EXPECT_EQ(T(caller).priority, 7);
  EXPECT_EQ(Call("thbase", 15, {other, 0xFFFFFFFF}, 0, &outcome), 0u);
  EXPECT_EQ(outcome, Outcome::Done) << "from a routine";
  EXPECT_EQ(T(other).priority, -1);
  EXPECT_EQ(S(Call("thbase", 14, {999, 1}, caller, &outcome)), -407);
  EXPECT_EQ(outcome, Outcome::Done);
  EXPECT_EQ(S(Call("thbase", 14, {0, 1}, 0)), -407) << "no calling thread to change";
  EXPECT_EQ(Call("thbase", 16, {10}, caller, &outcome), 0u);
  EXPECT_EQ(outcome, Outcome::Yield);
  EXPECT_EQ(Call("thbase", 16, {10}, 0, &outcome), 0u);
  EXPECT_EQ(outcome, Outcome::Done);
}

TEST_F(IopKernel, AlarmsAndTheSystemClock) {
  Vm& vm = TheVm();
  const u32 caller = Ready(10);
  AdvanceClock(2500000000ull);  // 2.5 s
  EXPECT_EQ(Call("thbase", 34, {kData}, caller), 0u);
  EXPECT_EQ(Word(kData), 92160000u);  // 2.5 s of 36,864,000 ticks
  EXPECT_EQ(Word(kData + 4), 0u);
  EXPECT_EQ(Call("thbase", 43, {}, caller), 92160000u);

  EXPECT_EQ(Call("thbase", 39, {1000000, kData}, caller), 0u);
  EXPECT_EQ(Word(kData), 36864000u);
  EXPECT_EQ(Word(kData + 4), 0u);
  EXPECT_EQ(Call("thbase", 40, {kData, kData + 8, kData + 12}, caller), 0u);
  EXPECT_EQ(Word(kData + 8), 1u);
  EXPECT_EQ(Word(kData + 12), 0u);
  Put(kData, {36864, 0});
  Call("thbase", 40, {kData, kData + 8, kData + 12}, caller);
  EXPECT_EQ(Word(kData + 8), 0u);
  EXPECT_EQ(Word(kData + 12), 1000u);

  // One alarm per handler: the second SetAlarm re-arms it with its own delay and argument.
  Put(kData, {36864 * 3, 0});
  EXPECT_EQ(Call("thbase", 35, {kData, 0x4000, 1}, caller), 0u);
  Put(kData, {36864 * 7, 0});
  EXPECT_EQ(Call("thbase", 36, {kData, 0x4000, 2}, 0), 0u);
  ASSERT_EQ(vm.alarms.size(), 1u);
  EXPECT_EQ(vm.alarms.at(0x4000).due, 2500000u + 7000u);
  EXPECT_EQ(vm.alarms.at(0x4000).argument, 2u);
  EXPECT_EQ(Call("thbase", 37, {0x4000, 99}, caller), 0u) << "the argument is not compared";
  EXPECT_TRUE(vm.alarms.empty());
  EXPECT_EQ(Call("thbase", 38, {0x4000, 0}, caller), 0u) << "no alarm: 0 all the same";
}

// Exact references: floor(x * 36,864,000 / 1,000,000) and the kernel's wrapping 64-bit product
// for SysClock2USec, over boundary values and a spread of others.
TEST_F(IopKernel, ClockConversionsMatchExactArithmetic) {
  Vm& vm = TheVm();
  const u32 caller = Ready(10);
  std::vector<u64> values = {0, 1, 124, 125, 4607, 4608, 36863, 36864, 36864000, 0xFFFFFFFFull, 0x100000000ull,
                             18446744073709ull, 18446744073710ull, 18446744073709551ull, 18446744073709552ull,
                             0x7FFFFFFFFFFFFFFFull, 0xFFFFFFFFFFFFFFFFull};
  u64 x = 0x9E3779B97F4A7C15ull;
  for (int i = 0; i < 200; ++i) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    values.push_back(x >> (i % 64));
  }
  for (u64 value : values) {
    SCOPED_TRACE(value);
    // USec2SysClock takes 32 bits of microseconds.
    const u32 us = static_cast<u32>(value);
    Call("thbase", 39, {us, kData}, caller);
    const u64 ticks = static_cast<u64>(u128{us} * 36864000u / 1000000u);
    EXPECT_EQ(Word(kData), static_cast<u32>(ticks));
    EXPECT_EQ(Word(kData + 4), static_cast<u32>(ticks >> 32));

    // SysClock2USec: the product wraps at 2^64.
    Put(kData, {static_cast<u32>(value), static_cast<u32>(value >> 32)});
    Call("thbase", 40, {kData, kData + 8, kData + 12}, caller);
    const u64 p = static_cast<u64>(u128{value} * 1000000u);
    EXPECT_EQ(Word(kData + 8), static_cast<u32>(u128{p} / 36864000000000ull));
    EXPECT_EQ(Word(kData + 12), static_cast<u32>(u128{p} / 36864000u % 1000000u));

    // An alarm's delay: exact, no wrap.
    Call("thbase", 35, {kData, 0x4000, 0}, caller);
    EXPECT_EQ(vm.alarms.at(0x4000).due - vm.NowUs(), static_cast<u64>(u128{value} * 1000000u / 36864000u));
  }
  // The system clock from a clock far from its start (2^60 ns: 36 years).
  for (u64 ns : {999ull, 123456789ull, 1ull << 40, 1ull << 60}) {
    AdvanceClock(ns);
    Call("thbase", 34, {kData}, caller);
    const u64 ticks = static_cast<u64>(u128{vm.NowUs()} * 36864000u / 1000000u);
    EXPECT_EQ(Word(kData), static_cast<u32>(ticks)) << ns;
    EXPECT_EQ(Word(kData + 4), static_cast<u32>(ticks >> 32)) << ns;
  }
}

// ---------------------------------------------------------------------------------------------
// Semaphores, event flags and message boxes

TEST_F(IopKernel, SemaphoreCountsAndStatus) {
  Vm& vm = TheVm();
  const u32 caller = Ready(10);
  Put(kData, {0x101, 0, 0, 1});  // attribute, option, initial count, largest count
  const u32 one = Call("thsemap", 4, {kData}, caller);
  EXPECT_EQ(Call("thsemap", 6, {one}, caller), 0u);
  EXPECT_EQ(Call("thsemap", 7, {one}, 0), 0u);  // full: the count stays
  EXPECT_EQ(vm.semaphores.at(one).count, 1);
  EXPECT_EQ(Call("thsemap", 11, {one, kData + 0x40}, caller), 0u);
  for (u32 i = 0; i < 6; ++i) {
    EXPECT_EQ(Word(kData + 0x40 + 4 * i), (std::vector<u32>{0x101, 0, 0, 1, 1, 0})[i]) << i;
  }
  Put(kData, {0, 0, 5, 0});  // no limit
  const u32 many = Call("thsemap", 4, {kData}, caller);
  for (int i = 0; i < 10; ++i) Call("thsemap", 6, {many}, caller);
  EXPECT_EQ(vm.semaphores.at(many).count, 15);

  // Taking: from a thread and from a routine (the taker is then 0); polling at zero.
  Outcome outcome;
  EXPECT_EQ(Call("thsemap", 8, {one}, caller, &outcome), 0u);
  EXPECT_EQ(outcome, Outcome::Done);
  EXPECT_EQ(vm.semaphores.at(one).taker, caller);
  EXPECT_EQ(vm.semaphores.at(one).taker_address, 0x2000u + 8 * 8);
  EXPECT_EQ(S(Call("thsemap", 9, {one}, caller)), -419);
  EXPECT_EQ(S(Call("thsemap", 8, {one}, 0)), -417);
  EXPECT_EQ(Call("thsemap", 8, {many}, 0), 0u);
  EXPECT_EQ(vm.semaphores.at(many).taker, 0u);

  for (u32 index : {5u, 6u, 7u, 8u, 9u, 11u, 12u}) {
    EXPECT_EQ(S(Call("thsemap", index, {999, kData}, caller)), -408) << index;
  }
}

// Waiters are woken in the order they began to wait, whatever their priorities.
TEST_F(IopKernel, SemaphoresWakeFirstInFirstOut) {
  Vm& vm = TheVm();
  const u32 giver = Ready(50);
  Put(kData, {0, 0, 0, 0});
  const u32 sema = Call("thsemap", 4, {kData}, giver);
  const u32 slow = Ready(30), urgent = Ready(10), middle = Ready(20);
  for (u32 id : {slow, urgent, middle}) {
    Outcome outcome;
    Call("thsemap", 8, {sema}, id, &outcome);
    EXPECT_EQ(outcome, Outcome::Blocked);
    T(id).ctx.pc = 0x5000 + id;  // where each resumes
  }
  std::vector<u32> woken;
  for (int i = 0; i < 3; ++i) {
    Outcome outcome;
    EXPECT_EQ(Call("thsemap", 6, {sema}, giver, &outcome), 0u);
    EXPECT_EQ(outcome, Outcome::Yield) << "each outranks the giver";
    for (u32 id : {slow, urgent, middle}) {
      if (T(id).ready && std::find(woken.begin(), woken.end(), id) == woken.end()) woken.push_back(id);
    }
    const iop::Semaphore& s = vm.semaphores.at(sema);
    EXPECT_EQ(s.taker, woken.back());
    EXPECT_EQ(s.taker_address, 0x5000 + woken.back());
    EXPECT_EQ(s.giver, giver);
    EXPECT_EQ(s.count, 0);
  }
  EXPECT_EQ(woken, (std::vector<u32>{slow, urgent, middle}));

  // DeleteSema wakes its waiters with -425, in queue order.
  Call("thsemap", 8, {sema}, middle);
  Call("thsemap", 8, {sema}, slow);
  const u64 before = vm.ready_counter;
  EXPECT_EQ(Call("thsemap", 5, {sema}, giver), 0u);
  EXPECT_EQ(S(T(middle).ctx.gpr[v0]), -425);
  EXPECT_EQ(S(T(slow).ctx.gpr[v0]), -425);
  EXPECT_EQ(T(middle).ready_seq, before + 1);
  EXPECT_EQ(T(slow).ready_seq, before + 2);
  EXPECT_EQ(vm.semaphores.count(sema), 0u);
}

TEST_F(IopKernel, EventFlags) {
  Vm& vm = TheVm();
  const u32 setter = Ready(50);
  Put(kData, {0x200, 0, 0x0F});  // attribute, option, initial bits
  const u32 flag = Call("thevent", 4, {kData}, setter);
  EXPECT_EQ(Call("thevent", 13, {flag, kData + 0x40}, setter), 0u);
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(Word(kData + 0x40 + 4 * i), (std::vector<u32>{0x200, 0, 0, 0x0F, 0})[i]) << i;

  // Wanted bits 0: AND holds at once, OR never does.
  const u32 waiter = Ready(10);
  Outcome outcome;
  EXPECT_EQ(Call("thevent", 10, {flag, 0, 0, 0}, waiter, &outcome), 0u);
  EXPECT_EQ(outcome, Outcome::Done);
  EXPECT_EQ(S(Call("thevent", 11, {flag, 0, 1, 0}, waiter)), -421);
  EXPECT_EQ(S(Call("thevent", 11, {flag, 0x30, 0, 0}, waiter)), -421) << "AND: every wanted bit";
  EXPECT_EQ(Call("thevent", 11, {flag, 0x31, 1, kData + 0x80}, waiter), 0u) << "OR: one is enough";
  EXPECT_EQ(Word(kData + 0x80), 0x0Fu);
  EXPECT_EQ(Call("thevent", 11, {flag, 0x03, 0x10, kData + 0x80}, waiter), 0u);
  EXPECT_EQ(Word(kData + 0x80), 0x0Fu) << "the bits before the clearing";
  EXPECT_EQ(vm.event_flags.at(flag).bits, 0x0Cu);
  EXPECT_EQ(S(Call("thevent", 10, {flag, 0, 1, 0}, 0)), -417) << "would wait, from a routine";
  EXPECT_EQ(Call("thevent", 8, {flag, 0}, setter), 0u);
  EXPECT_EQ(vm.event_flags.at(flag).bits, 0u) << "ClearEventFlag keeps the bits given: none";

  // Two threads wait for bit 0x100 with the clearing mode, the higher id first: SetEventFlag
  // serves them in id order, so the lower id takes the bit and the other keeps waiting.
  const u32 low_id = Ready(20), high_id = Ready(20);
  Call("thevent", 10, {flag, 0x100, 0x10, kData + 0x90}, high_id, &outcome);
  EXPECT_EQ(outcome, Outcome::Blocked);
  Call("thevent", 10, {flag, 0x100, 0x10, kData + 0x94}, low_id, &outcome);
  EXPECT_EQ(outcome, Outcome::Blocked);
  T(low_id).ctx.gpr[v0] = 0x55;
  vm.Write(kData + 0x90, 0xAAAA);
  EXPECT_EQ(Call("thevent", 6, {flag, 0x101}, setter, &outcome), 0u);
  EXPECT_EQ(outcome, Outcome::Yield);
  EXPECT_TRUE(T(low_id).ready);
  EXPECT_EQ(T(low_id).ctx.gpr[v0], 0u);
  EXPECT_EQ(Word(kData + 0x94), 0x101u);
  EXPECT_FALSE(T(high_id).ready);
  EXPECT_EQ(Word(kData + 0x90), 0xAAAAu);
  EXPECT_EQ(vm.event_flags.at(flag).bits, 0x001u);
  EXPECT_EQ(Call("thevent", 7, {flag, 0x100}, 0), 0u);
  EXPECT_TRUE(T(high_id).ready);
  EXPECT_EQ(Word(kData + 0x90), 0x101u);

  for (u32 index : {6u, 7u, 8u, 9u, 10u, 11u, 13u, 14u}) {
    EXPECT_EQ(S(Call("thevent", index, {999, 1, 0, 0}, setter)), -409) << index;
  }
  // DeleteEventFlag answers 0 for any id; threads still waiting on the flag get -425.
  EXPECT_EQ(Call("thevent", 5, {999}, setter), 0u);
  Call("thevent", 10, {flag, 0x8000, 0, 0}, high_id);
  EXPECT_EQ(Call("thevent", 5, {flag}, setter), 0u);
  EXPECT_TRUE(T(high_id).ready);
  EXPECT_EQ(S(T(high_id).ctx.gpr[v0]), -425);
  EXPECT_EQ(vm.event_flags.count(flag), 0u);
}

TEST_F(IopKernel, MessageBoxes) {
  Vm& vm = TheVm();
  const u32 sender = Ready(20);
  Put(kData, {7, 0});
  const u32 box = Call("thmsgbx", 4, {kData}, sender);
  EXPECT_EQ(vm.message_boxes.at(box).attr, 7u);
  EXPECT_EQ(S(Call("thmsgbx", 9, {kData + 0x40, box}, sender)), -424);
  EXPECT_EQ(Call("thmsgbx", 6, {box, 0x7000}, sender), 0u);
  EXPECT_EQ(Call("thmsgbx", 7, {box, 0x7100}, 0), 0u);
  EXPECT_EQ(Call("thmsgbx", 8, {kData + 0x40, box}, sender), 0u);
  EXPECT_EQ(Word(kData + 0x40), 0x7000u) << "the oldest first";
  EXPECT_EQ(Call("thmsgbx", 9, {kData + 0x40, box}, sender), 0u);
  EXPECT_EQ(Word(kData + 0x40), 0x7100u);

  // A waiting receiver is handed the next message directly.
  const u32 receiver = Ready(10);
  Outcome outcome;
  Call("thmsgbx", 8, {kData + 0x50, box}, receiver, &outcome);
  EXPECT_EQ(outcome, Outcome::Blocked);
  EXPECT_EQ(S(Call("thmsgbx", 8, {kData + 0x50, box}, 0)), -417);
  EXPECT_EQ(Call("thmsgbx", 6, {box, 0x7200}, sender, &outcome), 0u);
  EXPECT_EQ(outcome, Outcome::Yield);
  EXPECT_EQ(Word(kData + 0x50), 0x7200u);
  EXPECT_TRUE(T(receiver).ready);
  EXPECT_TRUE(vm.message_boxes.at(box).messages.empty());

  // DeleteMbx: its waiters get -425 and nothing at their receive address.
  Call("thmsgbx", 8, {kData + 0x60, box}, receiver);
  vm.Write(kData + 0x60, 0x1111);
  EXPECT_EQ(Call("thmsgbx", 5, {box}, sender), 0u);
  EXPECT_EQ(S(T(receiver).ctx.gpr[v0]), -425);
  EXPECT_EQ(Word(kData + 0x60), 0x1111u);
  for (u32 index : {5u, 6u, 7u}) EXPECT_EQ(S(Call("thmsgbx", index, {box, 0}, sender)), -410) << index;
  for (u32 index : {8u, 9u}) EXPECT_EQ(S(Call("thmsgbx", index, {kData, box}, sender)), -410) << index;
}

// Clears the semaphore diagnostics' variables when it goes.
struct Environment {
  std::vector<const char*> names;
  Environment(std::initializer_list<std::pair<const char*, const char*>> values) {
    for (const auto& [name, value] : values) {
      setenv(name, value, 1);
      names.push_back(name);
    }
  }
  ~Environment() {
    for (const char* name : names) unsetenv(name);
  }
};

TEST_F(IopKernel, OneSignalCanBeLostOnPurpose) {
  Vm& vm = TheVm();
  const u32 giver = Ready(50);
  Put(kData, {0, 0, 0, 0});
  const u32 sema = Call("thsemap", 4, {kData}, giver);
  const u32 waiter = Ready(10);
  Call("thsemap", 8, {sema}, waiter);
  T(waiter).ctx.pc = 0x2040;  // the resume address named below
  AdvanceClock(3000000);
  Environment env{{"ZO2ZORI_IOP_LOSE_WAKE", "2040"}, {"ZO2ZORI_IOP_LOSE_AFTER_US", "2000"}};
  OutputCapture err;
  EXPECT_EQ(Call("thsemap", 6, {sema}, giver), 0u);
  EXPECT_FALSE(T(waiter).ready);
  EXPECT_EQ(vm.semaphores.at(sema).waiters.size(), 1u);
  EXPECT_EQ(vm.semaphores.at(sema).giver, 0u) << "nothing of the signal is recorded";
  EXPECT_EQ(err.Text(), "[iop] a signal to semaphore " + std::to_string(sema) +
                            " lost on purpose (ZO2ZORI_IOP_LOSE_WAKE): thread " + std::to_string(waiter) +
                            " waits on\n");
  EXPECT_EQ(Call("thsemap", 6, {sema}, giver), 0u) << "only one a run";
  EXPECT_TRUE(T(waiter).ready);
}

TEST_F(IopKernel, SignalTracePrintsTheFirstThreeAndPowersOfTwo) {
  const u32 giver = Ready(50);
  Put(kData, {0, 0, 0, 0});
  const u32 sema = Call("thsemap", 4, {kData}, giver);
  Environment env{{"ZO2ZORI_SEMA_TRACE", std::to_string(sema).c_str()}};
  const u32 waiter = Ready(10);
  Call("thsemap", 8, {sema}, waiter);
  OutputCapture err;
  for (int i = 0; i < 9; ++i) Call("thsemap", 6, {sema}, giver);
  const std::string head =
      "[sema] " + std::to_string(sema) + " given by thread " + std::to_string(giver) + " at 0x00002030 (";
  EXPECT_EQ(err.Lines(),
            (std::vector<std::string>{head + "woke its waiter), 1 times so far", head + "counted), 2 times so far",
                                      head + "counted), 3 times so far", head + "counted), 4 times so far",
                                      head + "counted), 8 times so far"}));
}

// ---------------------------------------------------------------------------------------------
// Interrupt lines, hardware counters and the vertical blank

TEST_F(IopKernel, InterruptLines) {
  Vm& vm = TheVm();
  const u32 caller = Ready(10);
  struct Case {
    u32 index;  // intrman export
    u32 line;
    i32 v0;
  } cases[] = {
      // clang-format off
      {4, 47, -101}, {4, 48, 0},   {4, 48, -104}, {4, 0x104, -101},  // RegisterIntrHandler: the whole a0
      {5, 47, -101}, {5, 49, -105}, {5, 48, 0},                         // ReleaseIntrHandler
      {6, 39, -101}, {6, 48, -101}, {6, 0x104, 0},                      // EnableIntr: the low 8 bits
      {7, 0x127, -101},                                                  // DisableIntr
      // clang-format on
  };
  for (const Case& c : cases) {
    EXPECT_EQ(S(Call("intrman", c.index, {c.line, 0, 0x4000 + c.line, 0xA0}, caller)), c.v0)
        << c.index << " line " << c.line;
  }
  EXPECT_TRUE(vm.interrupts.at(4).enabled);
  EXPECT_EQ(vm.interrupts.count(47), 0u);

  // The first handler stays when a second is refused; releasing keeps argument and enable.
  Call("intrman", 4, {9, 0, 0x4100, 0xA1}, caller);
  EXPECT_EQ(S(Call("intrman", 4, {9, 0, 0x4200, 0xA2}, caller)), -104);
  EXPECT_EQ(vm.interrupts.at(9).handler, 0x4100u);
  EXPECT_EQ(vm.interrupts.at(9).argument, 0xA1u);

  // DisableIntr: a line without handler answers 0 and writes its number; one with a handler that
  // is already disabled answers -103 and writes -103; an illegal line writes -103 too.
  EXPECT_EQ(Call("intrman", 7, {0x105, kData}, caller), 0u);
  EXPECT_EQ(Word(kData), 5u);
  EXPECT_EQ(S(Call("intrman", 7, {9, kData}, caller)), -103);
  EXPECT_EQ(S(Word(kData)), -103);
  Call("intrman", 6, {9}, caller);
  EXPECT_EQ(Call("intrman", 7, {9, kData}, caller), 0u);
  EXPECT_EQ(Word(kData), 9u);
  EXPECT_FALSE(vm.interrupts.at(9).enabled);
  vm.Write(kData, 0);
  EXPECT_EQ(S(Call("intrman", 7, {39, kData}, caller)), -101);
  EXPECT_EQ(S(Word(kData)), -103);
}

TEST_F(IopKernel, InterruptStateOfTheCallingThread) {
  const u32 caller = Ready(10);
  TheVm().Write(kData, 0x77);
  EXPECT_EQ(Call("intrman", 17, {kData}, caller), 0u);
  EXPECT_EQ(Word(kData), 1u) << "interrupts were on";
  EXPECT_TRUE(T(caller).interrupts_off);
  Call("intrman", 17, {kData}, caller);
  EXPECT_EQ(Word(kData), 0u) << "already off";
  Call("intrman", 18, {1}, caller);
  EXPECT_FALSE(T(caller).interrupts_off);
  Call("intrman", 18, {0}, caller);
  EXPECT_TRUE(T(caller).interrupts_off);
  Call("intrman", 9, {}, caller);
  EXPECT_FALSE(T(caller).interrupts_off);
  Call("intrman", 8, {}, caller);
  EXPECT_TRUE(T(caller).interrupts_off);
  // From a routine nothing changes, and the state written is 0.
  TheVm().Write(kData, 0x77);
  EXPECT_EQ(Call("intrman", 17, {kData}, 0), 0u);
  EXPECT_EQ(Word(kData), 0u);
  Call("intrman", 9, {}, 0);
  EXPECT_TRUE(T(caller).interrupts_off);
}

TEST_F(IopKernel, HardTimersAreAllocatedInTheirOrder) {
  Vm& vm = TheVm();
  const u32 caller = Ready(10);
  struct Case {
    std::vector<std::vector<u32>> calls;  // (source, size, prescale)
    std::vector<u32> ids;
  } cases[] = {
      {{{1, 16, 1}, {1, 16, 1}, {1, 16, 1}, {1, 16, 1}}, {0x3BF80112, 0x1BF80110, 0x2BF80111, 0xFFFFFF6A}},
      {{{1, 32, 256}, {1, 32, 256}, {1, 32, 256}}, {0x6BF8014A, 0x5BF80149, 0xFFFFFF6A}},
      {{{1, 32, 1}, {1, 32, 1}, {1, 32, 1}, {1, 32, 1}}, {0x6BF8014A, 0x5BF80149, 0x4BF80148, 0xFFFFFF6A}},
      {{{4, 32, 1}}, {0x4BF80148}},
      {{{2, 16, 1}}, {0x1BF80110}},
      {{{1, 16, 16}}, {0xFFFFFF6A}},
      {{{1, 24, 1}}, {0xFFFFFF6A}},
      {{{0x10, 32, 1}}, {0xFFFFFF6A}},
      {{{8, 16, 0}, {8, 16, 0}, {8, 16, 0}}, {0x1BF80110, 0x2BF80111, 0xFFFFFF6A}},  // last: checked below
  };
  for (const Case& c : cases) {
    vm.hard_timers.clear();
    std::vector<u32> got;
    for (const auto& call : c.calls) got.push_back(Call("timrman", 4, {call[0], call[1], call[2]}, caller));
    EXPECT_EQ(got, c.ids) << "source " << c.calls[0][0] << " size " << c.calls[0][1];
  }
  EXPECT_EQ(vm.hard_timers.at(0x1BF80110).prescale, 1u) << "prescale 0 counts as 1";
  EXPECT_EQ(vm.hard_timers.at(0x1BF80110).source, 8u);

  vm.hard_timers.clear();
  const u32 lines[6] = {4, 5, 6, 14, 15, 16};
  const u32 ids[6] = {0x1BF80110, 0x2BF80111, 0x3BF80112, 0x4BF80148, 0x5BF80149, 0x6BF8014A};
  for (u32 c = 0; c < 6; ++c) {
    vm.interrupts[lines[c]].enabled = true;
    vm.hard_timers[ids[c]].counter = c;
    EXPECT_EQ(Call("timrman", 16, {ids[c]}, caller), lines[c]) << c;
  }
  EXPECT_EQ(S(Call("timrman", 16, {0x12345678}, caller)), -151);
  EXPECT_EQ(Call("timrman", 6, {0x4BF80148}, caller), 0u);
  EXPECT_EQ(S(Call("timrman", 6, {0x4BF80148}, caller)), -151);
  EXPECT_EQ(Call("timrman", 4, {5, 32, 1}, caller), 0x4BF80148u) << "free again";
  EXPECT_FALSE(vm.interrupts.at(14).enabled) << "allocation disables the counter's line";
  EXPECT_TRUE(vm.interrupts.at(15).enabled);
  for (u32 index : {8u, 20u, 22u, 23u, 24u}) EXPECT_EQ(S(Call("timrman", index, {0x99}, caller)), -151) << index;
  for (u32 index : {7u, 11u}) EXPECT_EQ(Call("timrman", index, {0x99, 0x10}, caller), 0u) << index;
}

TEST_F(IopKernel, HardTimerSettings) {
  Vm& vm = TheVm();
  const u32 caller = Ready(10);
  const u32 id16 = Call("timrman", 4, {1, 16, 1}, caller);
  EXPECT_EQ(Call("timrman", 11, {id16, 0x12345}, caller), 0u);
  EXPECT_EQ(vm.hard_timers.at(id16).compare, 0x2345u) << "cut to the counter's 16 bits";
  EXPECT_EQ(Call("timrman", 20, {id16, 0x12345, 0x4000, 0xA0}, caller), 0u);
  EXPECT_EQ(vm.hard_timers.at(id16).compare, 0x12345u) << "SetTimerHandler keeps all 32";
  EXPECT_EQ(vm.hard_timers.at(id16).handler, 0x4000u);

  // Modes: the clock source and prescale each counter takes from the mode word.
  struct Case {
    u32 source, size, prescale;  // allocation
    u32 mode;
    u32 want_source, want_prescale;
  } cases[] = {
      {1, 16, 1, 0x0100, 1, 1},     {1, 16, 1, 0x0300, 1, 8},  // counter 2: bit 9 is prescale 8
      {2, 16, 1, 0x0100, 2, 1},     {4, 32, 1, 0x0100, 4, 1},  // counters 0 and 3: pixels, lines
      {1, 32, 256, 0x6000, 1, 256}, {1, 32, 256, 0x4000, 1, 16}, {1, 32, 256, 0x2100, 1, 8},
      {4, 16, 1, 0x0100, 4, 1},     {4, 16, 1, 0x0000, 1, 1},
  };
  for (const Case& c : cases) {
    vm.hard_timers.clear();
    const u32 id = Call("timrman", 4, {c.source, c.size, c.prescale}, caller);
    ASSERT_NE(S(id), -150);
    EXPECT_EQ(Call("timrman", 7, {id, c.mode | 0xFFFF0000}, caller), 0u);
    const iop::HardTimer& t = vm.hard_timers.at(id);
    EXPECT_EQ(t.mode, (c.mode | 0xFFFF0000) & 0xE3FF) << std::hex << c.mode;
    EXPECT_EQ(t.source, c.want_source) << std::hex << id << " " << c.mode;
    EXPECT_EQ(t.prescale, c.want_prescale) << std::hex << id << " " << c.mode;
  }

  // SetupHardTimer sets source and prescale; a period that would not fit saturates.
  vm.hard_timers.clear();
  AdvanceClock(1000000);
  const u32 id = Call("timrman", 4, {1, 32, 1}, caller);
  EXPECT_EQ(Call("timrman", 22, {id, 4, 0, 0xFFFFFFFF}, caller), 0u);
  EXPECT_EQ(vm.hard_timers.at(id).source, 4u);
  EXPECT_EQ(vm.hard_timers.at(id).prescale, 0xFFFFFFFFu);
  Call("timrman", 20, {id, 0xFFFFFFFF, 0x4000, 0}, caller);
  EXPECT_EQ(Call("timrman", 23, {id}, caller), 0u);
  EXPECT_TRUE(vm.hard_timers.at(id).running);
  EXPECT_EQ(vm.hard_timers.at(id).due, 1000u + (1ull << 62));
  Call("timrman", 22, {id, 1, 0, 0}, caller);
  EXPECT_EQ(vm.hard_timers.at(id).prescale, 1u);
  EXPECT_EQ(Call("timrman", 24, {id}, caller), 0u);
  EXPECT_FALSE(vm.hard_timers.at(id).running);
}

TEST_F(IopKernel, TimerStatusAndTargets) {
  Vm& vm = TheVm();
  const u32 caller = Ready(10);
  const u32 id = Call("timrman", 4, {1, 32, 1}, caller);
  Call("timrman", 11, {id, 36864}, caller);  // 1 ms
  EXPECT_EQ(Call("timrman", 7, {id, 0x10}, caller), 0u);
  EXPECT_EQ(vm.hard_timers.at(id).due, 1000u);
  EXPECT_EQ(Call("timrman", 8, {id}, caller), 0x410u);
  AdvanceClock(1000000);
  iop::Run(0);
  EXPECT_EQ(Call("timrman", 8, {id}, caller), 0xC10u);
  EXPECT_EQ(Call("timrman", 8, {id}, caller), 0x410u);
  // Without bit 3 the count runs on to the wrap: the next target is a whole wrap later.
  EXPECT_EQ(vm.hard_timers.at(id).due, 1000u + iop::HardTimerTicksUs(vm.hard_timers.at(id), 1ull << 32));

  // A new compare while counting: counted from the last start, moved past now by whole wraps.
  vm.hard_timers.clear();
  const u32 t16 = Call("timrman", 4, {1, 16, 1}, caller);  // counter 2, wraps every 1777 us
  Call("timrman", 7, {t16, 0x18}, caller);                  // started at 1000
  AdvanceClock(5000000);                                    // now 6000
  Call("timrman", 11, {t16, 3686}, caller);                 // 99 us after the start: long past
  const u64 wrap = iop::HardTimerTicksUs(vm.hard_timers.at(t16), 65536);
  EXPECT_EQ(wrap, 1777u);
  EXPECT_EQ(vm.hard_timers.at(t16).due, 1000u + 99u + wrap * 3);
}

// With bit 4 the counter raises its line at the target: once after SetTimerMode (0x18), or at
// every target with bit 6 (0x58).
TEST_F(IopKernel, TimerInterruptsOnceOrAtEveryTarget) {
  Vm& vm = TheVm();
  // The interrupt routine counts its calls in the word its argument names and returns 1.
  Put(0x4000, {Lw(t0, a0, 0), Addiu(t0, t0, 1), Sw(t0, a0, 0), Jr(ra), Addiu(v0, zero, 1)});
  for (u32 mode : {0x18u, 0x58u}) {
    vm.hard_timers.clear();
    vm.interrupts.clear();
    vm.Write(kData, 0);
    const u32 caller = Ready(10);
    const u32 id = Call("timrman", 4, {1, 32, 1}, caller);
    const u32 line = Call("timrman", 16, {id}, caller);
    EXPECT_EQ(Call("intrman", 4, {line, 0, 0x4000, kData}, caller), 0u);
    Call("intrman", 6, {line}, caller);
    Call("timrman", 11, {id, 36864}, caller);
    const u64 start = vm.NowUs();
    Call("timrman", 7, {id, mode}, caller);
    for (int ms = 1; ms <= 5; ++ms) {
      AdvanceClock(1000000);
      iop::Run(0);
      EXPECT_EQ(vm.hard_timers.at(id).due, start + 1000u * (ms + 1)) << mode;
    }
    EXPECT_EQ(Word(kData), mode == 0x58 ? 5u : 1u) << std::hex << mode;
    EXPECT_EQ(vm.threads.erase(caller), 1u);
  }
}

TEST_F(IopKernel, WaitVblankWakesOnTheGridOfTheIopClock) {
  Vm& vm = TheVm();
  // One thread waits at exactly 16,683,000 ns of the IOP clock, one at 20,000 us: both wake at
  // the next point of the 16,683 us grid.
  const u32 on_the_grid = Ready(10), between = Ready(10);
  AdvanceClock(16683000);
  Outcome outcome;
  EXPECT_EQ(Call("vblank", 5, {}, on_the_grid, &outcome), 0u);
  EXPECT_EQ(outcome, Outcome::Blocked);
  AdvanceClock(20000000 - 16683000);
  EXPECT_EQ(Call("vblank", 4, {}, between, &outcome), 0u);
  EXPECT_EQ(outcome, Outcome::Blocked);
  for (u32 id : {on_the_grid, between}) {
    EXPECT_EQ(T(id).wait, Wait::Delay);
    EXPECT_EQ(T(id).wake_at, 33366u);
  }
  AdvanceClock(33365999 - vm.NowNs());
  iop::Run(0);
  EXPECT_FALSE(T(on_the_grid).ready);
  EXPECT_FALSE(T(between).ready);
  AdvanceClock(1);
  iop::Run(0);
  EXPECT_TRUE(T(on_the_grid).ready);
  EXPECT_TRUE(T(between).ready);
  EXPECT_EQ(Call("loadcore", 5, {}, 0), 0u);  // FlushDcache
}

// ---------------------------------------------------------------------------------------------
// IOP modules built with the cross compiler

// The loadable segments of an ELF32 little-endian executable and its symbols.
struct Module {
  struct Segment {
    u32 address;
    std::string bytes;
    u32 size;  // in memory
  };
  std::vector<Segment> segments;
  std::map<std::string, u32> symbols;
  u32 entry = 0;
};

u32 FileWord(const std::string& f, u64 at) {
  if (at + 4 > f.size()) throw std::runtime_error("ELF read past the end");
  u32 v;
  std::memcpy(&v, f.data() + at, 4);
  return v;
}

Module ReadModule(const std::string& f) {
  Module m;
  m.entry = FileWord(f, 24);
  const u32 phoff = FileWord(f, 28), shoff = FileWord(f, 32);
  const u32 phentsize = FileWord(f, 40) >> 16, phnum = FileWord(f, 44) & 0xFFFF;
  const u32 shentsize = FileWord(f, 46) & 0xFFFF, shnum = FileWord(f, 48) & 0xFFFF;
  for (u32 i = 0; i < phnum; ++i) {
    const u64 ph = phoff + u64{i} * phentsize;
    if (FileWord(f, ph) != 1) continue;  // PT_LOAD
    m.segments.push_back(
        {FileWord(f, ph + 8), f.substr(FileWord(f, ph + 4), FileWord(f, ph + 16)), FileWord(f, ph + 20)});
  }
  for (u32 i = 0; i < shnum; ++i) {
    const u64 sh = shoff + u64{i} * shentsize;
    if (FileWord(f, sh + 4) != 2) continue;  // SHT_SYMTAB
    const u64 strings = FileWord(f, shoff + u64{FileWord(f, sh + 24)} * shentsize + 16);
    for (u32 at = FileWord(f, sh + 16), end = at + FileWord(f, sh + 20); at + 16 <= end; at += 16) {
      m.symbols[std::string(f.c_str() + strings + FileWord(f, at))] = FileWord(f, at + 4);
    }
  }
  return m;
}

// Lays the module into IOP RAM, binds its import stubs to the library handlers the way the module
// linker does (a stub's jr ra becomes the syscall of its handler's slot) and makes its start
// thread: priority 8, a 4 KiB stack from the IOP heap, returning to the thread-exit address.
// Returns the start thread's id.
u32 LoadAndStart(const Module& m) {
  Vm& vm = TheVm();
  for (const auto& s : m.segments) {
    EXPECT_GE(s.address, 0x180000u);
    EXPECT_LE(s.address + s.size, 0x1E0000u);
    std::memset(vm.At(s.address), 0, s.size);
    std::memcpy(vm.At(s.address), s.bytes.data(), s.bytes.size());
    for (u32 x = s.address; x + 20 <= s.address + s.bytes.size(); x += 4) {
      if (vm.Read32(x) != 0x41E00000) continue;
      const std::string library = vm.String(x + 12, 8);
      for (u32 stub = x + 20; vm.Read32(stub) == 0x03E00008 && vm.Read32(stub + 4) - 0x24000000u <= 0xFFFF; stub += 8) {
        const u32 index = vm.Read32(stub + 4) & 0xFFFF;
        iop::LibraryHandler handler = iop::FindLibrary(library, index);
        EXPECT_TRUE(handler) << library << " " << index;
        vm.Write(stub, Bind(std::move(handler)));
        vm.stubs[stub] = {library, index};
      }
    }
  }
  const u32 id = vm.next_id++;
  Thread& t = vm.threads[id];
  t.id = id;
  t.priority = 8;
  t.stack = vm.Allocate(4096);
  t.stack_size = 4096;
  t.entry = m.entry;
  t.ctx.gpr[sp] = t.stack + 4096 - 16;
  t.ctx.gpr[ra] = iop::kThreadReturn;
  t.ctx.pc = m.entry;
  t.ctx.npc = m.entry + 4;
  vm.MakeReady(t);
  return id;
}

// Runs the model under the virtual clock, a microsecond between calls, until the start thread
// has ended; prints the run report. Returns out[1 ... out[0]] and the start routine's result.
std::vector<u32> RunModule(const std::string& name, u32* result, u64* elapsed_us) {
  const std::string path = RequireFixture("iopk/" + name);
  if (path.empty()) return {};
  const Module m = ReadModule(ReadFixture(path));
  Vm& vm = TheVm();
  const u32 id = LoadAndStart(m);
  const u64 began = vm.NowUs();
  for (int i = 0; i < 1000000 && vm.threads.at(id).wait != Wait::Dormant; ++i) {
    iop::Run(iop::kWorkBudget);
    if (vm.threads.at(id).wait != Wait::Dormant) AdvanceClock(1000);
  }
  EXPECT_EQ(vm.threads.at(id).wait, Wait::Dormant) << name << "'s start routine did not finish";
  *result = vm.threads.at(id).ctx.gpr[v0];
  *elapsed_us = vm.NowUs() - began;
  std::printf("%s, after %llu us of IOP time:\n%s", name.c_str(), static_cast<unsigned long long>(*elapsed_us),
              iop::Report().c_str());
  const u32 out = m.symbols.at("out");
  std::vector<u32> words;
  for (u32 i = 0; i < vm.Read32(out); ++i) words.push_back(vm.Read32(out + 4 + 4 * i));
  return words;
}

class IopModules : public ::testing::Test {
 protected:
  void SetUp() override {
    SetVirtualClock(true);
    TheVm().NowUs();
  }
};

TEST_F(IopModules, ThreadsPingPongOverSemaphoresAndMessageBoxes) {
  u32 result = 0;
  u64 elapsed = 0;
  const std::vector<u32> out = RunModule("pingpong", &result, &elapsed);
  if (out.empty()) return;
  EXPECT_EQ(result, 0x600Du);
  ASSERT_EQ(out.size(), 4u * 5 + 3);
  std::vector<u32> semas, boxes;
  for (size_t i = 0; i + 3 < out.size(); ++i) (out[i] >> 16 <= 2 ? semas : boxes).push_back(out[i]);
  std::vector<u32> want_semas, want_boxes;
  for (u32 i = 0; i < 5; ++i) {
    want_semas.insert(want_semas.end(), {0x10000 | i, 0x20000 | i});
    want_boxes.insert(want_boxes.end(), {0x40000 | (11 * i + 1), 0x30000 | (11 * i + 11)});
  }
  EXPECT_EQ(semas, want_semas);
  EXPECT_EQ(boxes, want_boxes);
  // The box pair never waits for time, so it is done before the semaphore pair's second turn.
  EXPECT_EQ(out[0], 0x10000u);
  EXPECT_EQ(out[11], 0x20000u);
  EXPECT_EQ(out[20], 1u) << "the start thread's id";
  EXPECT_EQ(out[21], 0u) << "the message arrived at its own address every time";
  EXPECT_EQ(out[22], 2500u) << "five turns of the partner that delays 500 us";
  EXPECT_EQ(elapsed, 2500u);

  // The report lists the five threads, all ended; nothing is left of the kernel objects.
  const std::string report = iop::Report();
  for (u32 id : {1u, 7u, 8u, 9u, 10u}) {
    EXPECT_NE(report.find("  IOP thread " + std::to_string(id) + ": dormant, priority "), std::string::npos) << report;
  }
  EXPECT_TRUE(TheVm().semaphores.empty());
  EXPECT_TRUE(TheVm().message_boxes.empty());
}

TEST_F(IopModules, AnAlarmChain) {
  u32 result = 1;
  u64 elapsed = 0;
  const std::vector<u32> out = RunModule("alarms", &result, &elapsed);
  if (out.empty()) return;
  EXPECT_EQ(result, 0u);
  // The first alarm at 3 ms; the second 5 ms after it; then every 73,728 / 37 = 1992 us. The
  // module reads the time through whole clock ticks, so it sees a time that is not a multiple of
  // 125 us up to a microsecond early.
  auto seen = [](u64 us) { return static_cast<u32>(us * 36864 / 1000 * 1000 / 36864); };
  std::vector<u32> want = {0xA0007, 3000, 0xB0000, 8000};
  for (u32 i = 1; i < 6; ++i) want.insert(want.end(), {0xB0000 | i, seen(8000 + 1992 * i)});
  EXPECT_EQ(seen(9992), 9991u);
  want.insert(want.end(), {0, 0});
  EXPECT_EQ(out, want);
  EXPECT_EQ(elapsed, 8000u + 1992 * 5);
  EXPECT_TRUE(TheVm().alarms.empty());
}

TEST_F(IopModules, ACountingTimerInterrupt) {
  u32 result = 1;
  u64 elapsed = 0;
  const std::vector<u32> out = RunModule("timer", &result, &elapsed);
  if (out.empty()) return;
  EXPECT_EQ(result, 0u);
  ASSERT_EQ(out.size(), 2u + 10 + 5);
  EXPECT_EQ(out[0], 0x6BF8014Au) << "the first 32-bit counter in the allocation order is counter 5";
  EXPECT_EQ(out[1], 16u);
  for (u32 i = 1; i < 10; ++i) EXPECT_EQ(out[2 + i] - out[1 + i], 36864u) << "1 ms of clock between interrupts, " << i;
  EXPECT_EQ(out[12], 10u);
  EXPECT_EQ(out[13], 0xC58u) << "mode, target reached, and bit 10";
  EXPECT_EQ(out[14], 16u) << "DisableIntr wrote the line";
  EXPECT_EQ(out[15], 0u);
  EXPECT_EQ(out[16], 0u);
  EXPECT_EQ(elapsed, 10000u);
  EXPECT_TRUE(TheVm().hard_timers.empty());
}

}  // namespace
}  // namespace zo2zori::testing
