// The IOP scheduler and run loop under the virtual clock: thread order and slices, the
// time-driven events of a pass (DMA completion routines, delays, alarms, hard timers,
// interrupts), the quiet model, the bound on idle re-passes, and the report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/iop/iop.h"
#include "host/iop/iop_vm.h"
#include "host/kernel/timers.h"
#include "tests/iop/iop_kit.h"
#include "zo2zori/memory.h"

namespace zo2zori::testing {
namespace {

using namespace iop_kit;

constexpr u32 J(u32 target) { return (2u << 26) | ((target >> 2) & 0x03FFFFFF); }
constexpr u32 Jal(u32 target) { return (3u << 26) | ((target >> 2) & 0x03FFFFFF); }

class IopScheduler : public ::testing::Test {
 protected:
  void SetUp() override {
    SetVirtualClock(true);
    TheVm().NowUs();  // the model clock starts here
  }

  // Binds handler to a stub at address (syscall, jr ra, nop); returns the address.
  u32 Stub(u32 address, LibraryHandler handler) {
    Put(address, {Bind(std::move(handler)), Jr(ra), Nop()});
    return address;
  }

  // Code at address that calls the stub for ever: five instructions a round.
  u32 CallLoop(u32 address, u32 stub) {
    Put(address, {Jal(stub), Nop(), J(address), Nop()});
    return address;
  }

  // Code that runs without a host call for ever.
  u32 SpinAt(u32 address) {
    Put(address, {Spin(), Nop()});
    return address;
  }

  Thread& T(u32 id) { return TheVm().threads.at(id); }
};

// Which thread made each call.
struct CallLog {
  std::vector<u32> ids;
  LibraryHandler Handler(Outcome outcome = Outcome::Done) {
    return [this, outcome](Vm& vm, Context&) {
      ids.push_back(vm.current);
      return outcome;
    };
  }
};

TEST_F(IopScheduler, EqualPrioritiesRunInReadyOrderUntilOneYields) {
  CallLog log;
  bool yield_next = false;
  const u32 tick = Stub(0x1000, [&](Vm& vm, Context&) {
    log.ids.push_back(vm.current);
    if (yield_next) {
      yield_next = false;
      return Outcome::Yield;
    }
    return Outcome::Done;
  });
  const u32 a = NewThread(CallLoop(0x2000, tick), 10).id;
  const u32 b = NewThread(CallLoop(0x2000, tick), 10).id;
  iop::Run(20000);
  ASSERT_FALSE(log.ids.empty());
  for (u32 id : log.ids) EXPECT_EQ(id, a);  // a slice that merely ran out keeps its place

  log.ids.clear();
  yield_next = true;
  iop::Run(20000);
  ASSERT_GE(log.ids.size(), 2u);
  EXPECT_EQ(log.ids[0], a);
  for (size_t i = 1; i < log.ids.size(); ++i) EXPECT_EQ(log.ids[i], b) << i;
}

TEST_F(IopScheduler, WakingAMoreUrgentThreadEndsTheSlice) {
  CallLog log;
  const u32 tick = Stub(0x1000, log.Handler());
  Thread& high = NewThread(CallLoop(0x2000, tick), 10);
  const u32 high_id = high.id;
  high.ready = false;
  high.wait = Wait::Semaphore;
  high.wait_id = 77;
  const u32 signal = Stub(0x1100, [&](Vm& v, Context&) {
    log.ids.push_back(1000 + v.current);
    v.MakeReady(v.threads.at(high_id));
    return Outcome::Done;
  });
  const u32 low_id = NewThread(CallLoop(0x3000, signal), 20).id;
  iop::Run(10000);
  ASSERT_GE(log.ids.size(), 2u);
  EXPECT_EQ(log.ids[0], 1000 + low_id);
  for (size_t i = 1; i < log.ids.size(); ++i) EXPECT_EQ(log.ids[i], high_id) << i;
  EXPECT_EQ(T(low_id).ctx.pc, 0x3008u);  // it stopped right after its call returned
  EXPECT_TRUE(T(low_id).ready);
}

TEST_F(IopScheduler, DelayedThreadWakesAtItsTimeWithV0Zero) {
  CallLog log;
  const u32 tick = Stub(0x1000, log.Handler());
  const u32 delay = Stub(0x1100, [](Vm& v, Context& ctx) {
    Thread& t = v.threads.at(v.current);
    t.wake_at = v.NowUs() + ctx.gpr[4];
    ctx.gpr[2] = 0x55;
    v.Block(ctx, Wait::Delay, 0);
    return Outcome::Blocked;
  });
  Put(0x2000, {Jal(delay), Addiu(a0, zero, 1000), Addu(s0, v0, zero), Jal(tick), Nop(), J(0x200C), Nop()});
  const u32 id = NewThread(0x2000, 10).id;
  AdvanceClock(2000000);  // 2000 us
  iop::Run(10000);
  EXPECT_EQ(T(id).wait, Wait::Delay);
  EXPECT_EQ(T(id).wake_at, 3000u);
  EXPECT_EQ(T(id).blocked_at, 2000u);
  iop::Run(10000);  // the clock has not moved
  AdvanceClock(999999);
  iop::Run(10000);
  EXPECT_TRUE(log.ids.empty());
  EXPECT_FALSE(T(id).ready);
  AdvanceClock(1000);
  iop::Run(10000);
  EXPECT_FALSE(log.ids.empty());
  EXPECT_EQ(T(id).ctx.gpr[s0], 0u);  // the scheduler set v0 when it woke the thread
}

TEST_F(IopScheduler, AlarmsFireOncePerPassAndReArmFromNow) {
  Vm& vm = TheVm();
  // The routine counts its calls at 0x5000, keeps its argument at 0x5004 and returns the word
  // at 0x5008.
  Put(0x4000, {Lw(t0, zero, 0x5000), Sw(a0, zero, 0x5004), Addiu(t0, t0, 1), Sw(t0, zero, 0x5000), Lw(v0, zero, 0x5008),
               Jr(ra), Nop()});
  vm.Write(0x5008, 20);  // fewer than 37 ticks: re-armed at the same now
  AdvanceClock(7000000);
  vm.alarms[0x4000] = {7000, 0x4000, 0xABC};
  iop::Run(1000);
  EXPECT_EQ(vm.Read32(0x5000), 1u);
  EXPECT_EQ(vm.Read32(0x5004), 0xABCu);
  ASSERT_EQ(vm.alarms.count(0x4000), 1u);
  EXPECT_EQ(vm.alarms[0x4000].due, 7000u);
  iop::Run(1000);
  EXPECT_EQ(vm.Read32(0x5000), 2u);

  vm.Write(0x5008, 36864);  // one millisecond of ticks, counted at 37 a microsecond
  iop::Run(1000);
  EXPECT_EQ(vm.Read32(0x5000), 3u);
  EXPECT_EQ(vm.alarms[0x4000].due, 7996u);
  AdvanceClock(995000);
  iop::Run(1000);
  EXPECT_EQ(vm.Read32(0x5000), 3u);
  AdvanceClock(1000);
  vm.Write(0x5008, 0);  // 0: not re-armed
  iop::Run(1000);
  EXPECT_EQ(vm.Read32(0x5000), 4u);
  EXPECT_TRUE(vm.alarms.empty());
}

struct SoundCalls {
  static inline std::vector<bool> catch_ups;
  static inline std::vector<u64> advances;
  static inline bool behind = false;
  static inline bool native = false;
  static bool Interrupts(Vm&, bool catch_up) {
    catch_ups.push_back(catch_up);
    return behind;
  }
  static void Advance(u64 now) { advances.push_back(now); }
  static bool Native() { return native; }
  static void Install() {
    catch_ups.clear();
    advances.clear();
    behind = false;
    native = false;
    iop::testing::ReplaceSound(Interrupts, Advance, Native);
  }
};

// The budget is tested between slices, so 50,000 gives 13 slices of 4,096; a call that ends on
// its budget with a thread still ready holds the model, and the next call's first sound step is
// not a catch-up.
TEST_F(IopScheduler, BudgetCountsSlicesAndHoldsTheModel) {
  SoundCalls::Install();
  Vm& vm = TheVm();
  NewThread(SpinAt(0x2000), 10);
  const u64 before = vm.instructions;
  iop::Run(50000);
  EXPECT_EQ(vm.instructions - before, 13u * 4096u);
  EXPECT_TRUE(iop::testing::Held());
  ASSERT_EQ(SoundCalls::catch_ups.size(), 14u);
  EXPECT_TRUE(SoundCalls::catch_ups[0]);
  for (size_t i = 1; i < 14; ++i) EXPECT_FALSE(SoundCalls::catch_ups[i]) << i;

  SoundCalls::catch_ups.clear();
  iop::Run(1);
  EXPECT_EQ(vm.instructions - before, 14u * 4096u);  // one more slice: the budget is tested before it
  ASSERT_FALSE(SoundCalls::catch_ups.empty());
  EXPECT_FALSE(SoundCalls::catch_ups[0]);

  // A thread that returns from its entry routine becomes dormant; the model is then not held.
  vm.threads.clear();
  Put(0x3000, {Jr(ra), Nop()});
  const u32 id = NewThread(0x3000, 10).id;
  iop::Run(50000);
  EXPECT_FALSE(iop::testing::Held());
  EXPECT_EQ(T(id).wait, Wait::Dormant);
  EXPECT_FALSE(T(id).ready);
  SoundCalls::catch_ups.clear();
  iop::Run(50000);
  ASSERT_EQ(SoundCalls::catch_ups.size(), 1u);
  EXPECT_TRUE(SoundCalls::catch_ups[0]);
}

TEST_F(IopScheduler, QuietModelOnlyAdvancesTheNativeSoundPath) {
  SoundCalls::Install();
  AdvanceClock(5000000);
  iop::Run(20000000);
  EXPECT_TRUE(SoundCalls::advances.empty());  // the native path is off
  SoundCalls::native = true;
  iop::Run(20000000);
  EXPECT_EQ(SoundCalls::advances, std::vector<u64>{5000});
  EXPECT_TRUE(SoundCalls::catch_ups.empty());
  EXPECT_EQ(TheVm().instructions, 0u);

  // Any alarm, timer, DMA routine or thread makes the model take its full pass.
  TheVm().hard_timers[0x3BF80112] = {};
  iop::Run(1000);
  EXPECT_EQ(SoundCalls::catch_ups.size(), 1u);
  EXPECT_EQ(SoundCalls::advances.size(), 1u);
}

TEST_F(IopScheduler, DmaCompletionRoutinesRunFirstInOrder) {
  Vm& vm = TheVm();
  // The routine appends its argument to a list at 0x5004 counted at 0x5000.
  Put(0x4000, {Lw(t0, zero, 0x5000), Nop(), Addu(t1, t0, t0), Addu(t1, t1, t1), Sw(a0, t1, 0x5004), Addiu(t0, t0, 1),
               Sw(t0, zero, 0x5000), Jr(ra), Nop()});
  u32 seen_count = 99;
  const u32 tick = Stub(0x1000, [&](Vm& v, Context&) {
    seen_count = v.Read32(0x5000);
    return Outcome::Yield;
  });
  NewThread(CallLoop(0x2000, tick), 10);
  vm.dma_callbacks = {{0x4000, 0x11}, {0x4000, 0x22}};
  iop::Run(100);
  EXPECT_EQ(seen_count, 2u);
  EXPECT_EQ(vm.Read32(0x5004), 0x11u);
  EXPECT_EQ(vm.Read32(0x5008), 0x22u);
  EXPECT_TRUE(vm.dma_callbacks.empty());
}

TEST_F(IopScheduler, HardTimerTimes) {
  iop::HardTimer t;
  t.prescale = 1;
  t.source = 1;
  EXPECT_EQ(iop::HardTimerTicksUs(t, 36864), 1000u);
  EXPECT_EQ(iop::HardTimerTicksUs(t, 1), 1u);  // 0.027 us counts as 1
  EXPECT_EQ(iop::HardTimerTicksUs(t, 0), 1u);
  t.source = 2;
  EXPECT_EQ(iop::HardTimerTicksUs(t, 13500000), 1000000u);
  t.source = 6;  // horizontal lines win over the pixel clock
  EXPECT_EQ(iop::HardTimerTicksUs(t, 15734), 999984u);
  t.source = 8;
  t.prescale = 256;
  t.compare = 144;
  EXPECT_EQ(iop::HardTimerPeriodUs(t), 1000u);
  // A period that would not fit is held at 2^62 microseconds.
  t.source = 4;
  t.prescale = 0xFFFFFFFF;
  EXPECT_EQ(iop::HardTimerTicksUs(t, 1ull << 40), 1ull << 62);
}

TEST_F(IopScheduler, ModeDrivenTimersRaiseTheirLineAndHandlersRun) {
  Vm& vm = TheVm();
  // The interrupt routine counts its calls at 0x5000 and returns the word at 0x5008.
  Put(0x4000, {Lw(t0, zero, 0x5000), Sw(a0, zero, 0x5004), Addiu(t0, t0, 1), Sw(t0, zero, 0x5000), Lw(v0, zero, 0x5008),
               Jr(ra), Nop()});
  vm.Write(0x5008, 1);
  AdvanceClock(10000000);  // 10,000 us
  iop::HardTimer& timer = vm.hard_timers[0x3BF80112];
  timer.counter = 2;
  timer.size = 16;
  timer.source = 1;
  timer.prescale = 1;
  timer.compare = 36864;  // 1000 us
  timer.mode = 0x18;      // restart at the target, interrupt at the first target only
  timer.due = 10000;
  vm.interrupts[6] = {0x4000, 0x66, true, false};
  iop::Run(1000);
  EXPECT_EQ(timer.status, 0x800u);
  EXPECT_EQ(timer.due, 11000u);
  EXPECT_EQ(timer.counting_since, 10000u);
  EXPECT_EQ(vm.Read32(0x5000), 1u);
  EXPECT_EQ(vm.Read32(0x5004), 0x66u);
  EXPECT_TRUE(vm.interrupts[6].enabled);  // the routine returned 1
  EXPECT_FALSE(vm.interrupts[6].pending);

  AdvanceClock(1000000);
  iop::Run(1000);
  EXPECT_EQ(timer.due, 12000u);
  EXPECT_EQ(vm.Read32(0x5000), 1u);  // no bit 6: one interrupt after the mode was set
  timer.mode = 0x58;
  vm.Write(0x5008, 0);
  AdvanceClock(1000000);
  iop::Run(1000);
  EXPECT_EQ(vm.Read32(0x5000), 2u);
  EXPECT_FALSE(vm.interrupts[6].enabled);  // the routine returned 0
  AdvanceClock(1000000);
  iop::Run(1000);
  EXPECT_TRUE(vm.interrupts[6].pending);  // stays pending while disabled
  EXPECT_EQ(vm.Read32(0x5000), 2u);

  // More than 100,000 us behind: one catch-up step from now.
  AdvanceClock(500000000);
  iop::Run(1000);
  EXPECT_EQ(timer.counting_since, 513000u);
  EXPECT_EQ(timer.due, 514000u);

  // Without restart at the target the next target is a whole counter wrap later.
  timer.mode = 0x10;
  timer.due = 513000;
  iop::Run(1000);
  EXPECT_EQ(timer.due, 513000u + 1777u);  // 65536 counts
}

TEST_F(IopScheduler, HandlerTimedTimersKeepTheirGridOrStop) {
  Vm& vm = TheVm();
  Put(0x4000, {Lw(t0, zero, 0x5000), Nop(), Addiu(t0, t0, 1), Sw(t0, zero, 0x5000), Lw(v0, zero, 0x5008), Jr(ra),
               Nop()});
  vm.Write(0x5008, 36864);
  AdvanceClock(10000000);
  iop::HardTimer& timer = vm.hard_timers[0x6BF8014A];
  timer.source = 1;
  timer.prescale = 1;
  timer.handler = 0x4000;
  timer.running = true;
  timer.due = 9500;
  iop::Run(1000);
  EXPECT_EQ(vm.Read32(0x5000), 1u);
  EXPECT_EQ(timer.compare, 36864u);
  EXPECT_EQ(timer.due, 10500u);  // due + period
  timer.due = 5000;
  iop::Run(1000);
  EXPECT_EQ(timer.due, 10000u);  // fell behind: from now
  vm.Write(0x5008, 0);
  iop::Run(1000);
  EXPECT_FALSE(timer.running);
  EXPECT_EQ(vm.Read32(0x5000), 3u);
}

// A pass is repeated while sound or a timer is behind, but not for ever when nothing runs.
TEST_F(IopScheduler, IdleRePassesAreBounded) {
  SoundCalls::Install();
  SoundCalls::behind = true;
  Thread& t = NewThread(0x2000, 10);
  t.ready = false;
  t.wait = Wait::Dormant;
  iop::Run(50000);
  EXPECT_EQ(SoundCalls::catch_ups.size(), 17u);
  for (size_t i = 1; i < SoundCalls::catch_ups.size(); ++i) EXPECT_TRUE(SoundCalls::catch_ups[i]);

  // A timer 50 ms late with a period of 1 us and no handler on its line would take 50,000
  // passes to catch up (for ever with a real-time clock).
  SoundCalls::behind = false;
  Vm& vm = TheVm();
  AdvanceClock(100000000);
  iop::HardTimer& timer = vm.hard_timers[0x3BF80112];
  timer.counter = 2;
  timer.size = 16;
  timer.source = 1;
  timer.prescale = 1;
  timer.compare = 1;
  timer.mode = 0x18;
  timer.due = 50000;
  iop::Run(50000);
  EXPECT_EQ(timer.due, 50017u);
  EXPECT_TRUE(vm.interrupts[6].pending);
}

TEST_F(IopScheduler, ThreadInServerLoopIsHandedItsRequest) {
  Vm& vm = TheVm();
  const u32 loop = Stub(0x1000, [](Vm& v, Context& ctx) {
    Thread& t = v.threads.at(v.current);
    t.rpc_queue = ctx.gpr[4];
    v.Block(ctx, Wait::Rpc, ctx.gpr[4]);
    return Outcome::Blocked;
  });
  u32 seen[4] = {};
  const u32 probe = Stub(0x1100, [&](Vm&, Context& ctx) {
    for (int i = 0; i < 3; ++i) seen[i] = ctx.gpr[4 + i];
    seen[3] = ctx.gpr[31];
    return Outcome::Done;
  });
  Put(0x2000, {Jal(loop), Addiu(a0, zero, 0x700), Spin(), Nop()});
  Put(0x3000, {Addu(s0, ra, zero), Jal(probe), Nop(), Jr(s0), Addiu(v0, zero, 0x40)});  // the server routine
  vm.rpc_servers[0x600] = {0x80001234, 0x600, 0x3000, 0x800, 0, 0x900, 0x700};
  vm.rpc_requests[0x700].push_back({0x600, 5, 24, 0x100000, 16, std::vector<u8>(48, 1)});
  for (u32 i = 0; i < 16; ++i) vm.Write8(0x40 + i, static_cast<u8>(0xA0 + i));  // the reply the routine names
  const u32 id = NewThread(0x2000, 10).id;
  iop::Run(100000);
  EXPECT_EQ(seen[0], 5u);
  EXPECT_EQ(seen[1], 0x800u);
  EXPECT_EQ(seen[2], 24u);
  EXPECT_EQ(seen[3], 0x300Cu);
  EXPECT_EQ(T(id).rpc_reply_address, 0x100000u);
  EXPECT_EQ(T(id).rpc_packet.size(), 48u);
  EXPECT_TRUE(vm.rpc_requests[0x700].empty());
  // The routine returned: its reply reached the EE, the call's end is queued, and the thread
  // waits for the next request.
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(GuestMemory().Read(0x100000 + i, 1), 0xA0u + i) << i;
  EXPECT_EQ(GuestMemory().Read(0x100010, 1), 0u);
  EXPECT_EQ(IopRpcEndsQueued(), 1u);
  EXPECT_FALSE(T(id).ready);
  EXPECT_EQ(T(id).wait, Wait::Rpc);
}

TEST_F(IopScheduler, ReportLines) {
  Vm& vm = TheVm();
  EXPECT_EQ(iop::Report(), "");
  const Wait waits[] = {Wait::None, Wait::Semaphore, Wait::EventFlag, Wait::Sleep, Wait::Delay,
                        Wait::Dormant, Wait::Rpc, Wait::MessageBox};
  for (Wait w : waits) {
    Thread& t = NewThread(0x2000 + 0x10 * vm.next_id, 20 - static_cast<int>(w));
    t.ctx.pc = 0x3000 + static_cast<u32>(w);
    if (w != Wait::None) {
      t.ready = false;
      t.wait = w;
    }
  }
  T(2).wait_id = 50;  // a semaphore that does not exist: no details
  Thread& waiting = NewThread(0x9000, 3);
  waiting.ready = false;
  waiting.wait = Wait::Semaphore;
  waiting.wait_id = 51;
  waiting.interrupts_off = true;
  iop::Semaphore& sema = vm.semaphores[51];
  sema.count = 0;
  sema.waiters = {9};
  AdvanceClock(4500000000);
  sema.giver = 3;
  sema.giver_address = 0x1234;
  sema.given_at = 1000000;
  EXPECT_EQ(iop::Report(),
            "  IOP thread 1: ready, priority 20, entry 0x00002010, at 0x00003000\n"
            "  IOP thread 2: waiting on a semaphore, priority 19, entry 0x00002020, at 0x00003001\n"
            "  IOP thread 3: waiting on an event flag, priority 18, entry 0x00002030, at 0x00003002\n"
            "  IOP thread 4: sleeping, priority 17, entry 0x00002040, at 0x00003003\n"
            "  IOP thread 5: delayed, priority 16, entry 0x00002050, at 0x00003004\n"
            "  IOP thread 6: dormant, priority 15, entry 0x00002060, at 0x00003005\n"
            "  IOP thread 7: serving RPC, priority 14, entry 0x00002070, at 0x00003006\n"
            "  IOP thread 8: waiting on a message box, priority 13, entry 0x00002080, at 0x00003007\n"
            "  IOP thread 9: waiting on a semaphore, priority 3, entry 0x00009000, at 0x00009000 (semaphore 51: count "
            "0, 1 queued; taken by thread 0 at 0x00000000 -1.0 s ago, given by 3 at 0x00001234 3.5 s ago), interrupts "
            "off\n");

  // While tracing, the most frequent calls come first (equal counts: higher target first), at
  // most 30.
  vm.threads.clear();
  vm.trace = true;
  for (u32 i = 0; i < 40; ++i) vm.calls[0x1000 + 4 * i] = {i < 20 ? 7u : i, 0x500 + i};
  const std::string report = iop::Report();
  std::vector<std::string> lines;
  for (size_t at = 0, end; (end = report.find('\n', at)) != std::string::npos; at = end + 1) {
    lines.push_back(report.substr(at, end - at));
  }
  ASSERT_EQ(lines.size(), 31u);
  EXPECT_EQ(lines[0], "  IOP calls, most frequent:");
  EXPECT_EQ(lines[1], "    0x0000109C x39 (from 0x00000527)");
  EXPECT_EQ(lines[20], "    0x00001050 x20 (from 0x00000514)");
  EXPECT_EQ(lines[21], "    0x0000104C x7 (from 0x00000513)");
  EXPECT_EQ(lines[30], "    0x00001028 x7 (from 0x0000050A)");
}

}  // namespace
}  // namespace zo2zori::testing
