// The EE timers T0-T3 through their registers in guest memory, on the virtual clock: counts at
// each clock select, zero return, the compare and overflow events with their flags, the next
// event the scheduler sleeps to, and the interrupts that a delivery pass raises.
#include "host/kernel/timers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "host/kernel/threads.h"
#include "lifted/context.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/errors.h"
#include "zo2zori/memory.h"

namespace zo2zori {
namespace {

// Tests act as guest code would: they write COMP, COUNT and MODE through guest memory, move the
// virtual clock by a computed number of ticks, then read the registers back. Where events matter,
// DeliverTimers comes between, turning the matches and overflows since the last pass into MODE
// flags, INTC status bits and handler calls. Handlers are host lambdas bound to guest addresses,
// and the fixture logs the causes they receive. Register writes take no virtual time, so expected
// counts and delays are exact. The last test leaves the clock to the thread scheduler instead of
// advancing it by hand.
constexpr u32 kBases[4] = {0x10000000, 0x10000800, 0x10001000, 0x10001800};
constexpr u32 kCount = 0x00, kMode = 0x10, kComp = 0x20, kHold = 0x30;

// MODE bits.
constexpr u32 kZeroReturn = 0x040;
constexpr u32 kCountEnable = 0x080;
constexpr u32 kCompareIrq = 0x100;
constexpr u32 kOverflowIrq = 0x200;
// Both flags are cleared by writing one, so a MODE write that includes these bits acknowledges old
// events, and one that leaves them zero keeps them pending.
constexpr u32 kCompareFlag = 0x400;
constexpr u32 kOverflowFlag = 0x800;
constexpr u32 kHblank = 3;  // clock select 3

// Ticks per second, indexed by clock select: the bus clock, a sixteenth of it, a 256th of it, and
// the horizontal blank rate.
constexpr double kRates[4] = {147456000.0, 9216000.0, 576000.0, 15734.25};

// The timer argument indexes kBases, so it must be 0 to 3; the offset is one of the register
// offsets above, or another address in that timer's block.
u32 Reg(u32 timer, u32 offset) { return static_cast<u32>(GuestMemory().Read(kBases[timer] + offset, 4)); }
void SetReg(u32 timer, u32 offset, u32 value) { GuestMemory().Write(kBases[timer] + offset, value, 4); }

// The guest time after which a timer at this clock select has counted n ticks more.
u64 NsOfTicks(u32 select, u64 n) { return static_cast<u64>(std::ceil(static_cast<double>(n) * 1e9 / kRates[select])); }

// Fixture for all the tests: it installs the timers on the virtual clock and keeps the log that
// handlers registered by HandleCause append to.
class Timers : public ::testing::Test {
 protected:
  void SetUp() override {
    SetVirtualClock(true);
    InstallTimers();
  }

  // A guest handler for an INTC cause, enabled; each run logs the cause.
  void HandleCause(u32 cause) {
    const u32 address = 0x00100000 + 0x100 * cause;
    // The logged value is whatever the dispatcher passes in a0, not the cause captured here, so
    // the log also proves that the handler gets the right argument.
    stand_ins_.Add(address, [this](lifted::Context& c) { raised_.push_back(static_cast<u32>(c.gpr[lifted::kA0])); });
    u64 result = 0;
    lifted::Context c{};
    c.gpr[lifted::kA0] = cause;
    c.gpr[lifted::kA1] = address;
    // Syscall 16 registers the handler at the address in a1 for the cause in a0; syscall 20 then
    // enables that cause. Both read a0 from the same context.
    ASSERT_TRUE(ThreadSyscall(c, 16, result));
    ASSERT_TRUE(ThreadSyscall(c, 20, result));
  }

  testing::StandIns stand_ins_;
  std::vector<u32> raised_;
};

TEST_F(Timers, EachClockSelectCountsAtItsRate) {
  struct Case {
    u32 timer, select;
    u64 ns;
    u32 count;
  } const cases[] = {
      // clang-format off
      {0, 0, 1000, 147},                  // 147.456 ticks
      {0, 0, 1000000, 147456 % 65536},    // past two wraps
      {1, 1, 1000, 9},                    // 9.216
      {2, 2, 1000000, 576},
      {3, kHblank, 1000000000, 15734},    // 15734.25 per guest second
      {3, kHblank, 4000000000ull, 62937},
      {3, kHblank, 10000000000ull, 157342 % 65536},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("T" + std::to_string(c.timer) + " clock select " + std::to_string(c.select) + " after " +
                 std::to_string(c.ns) + " ns");
    // MODE goes first and COUNT second, so the count starts from zero with the clock select
    // already in force. The clock does not move between the two writes.
    SetReg(c.timer, kMode, kCountEnable | c.select);
    SetReg(c.timer, kCount, 0);
    AdvanceClock(c.ns);
    // Fractions of a tick are dropped and the count wraps at 16 bits: 147456 ticks in a
    // millisecond leave 147456 - 2 * 65536 = 16384.
    EXPECT_EQ(Reg(c.timer, kCount), c.count);
    // Stops the timer, since later cases may reuse it.
    SetReg(c.timer, kMode, 0);
  }
}

TEST_F(Timers, ACountWriteReadsBackAndStandsStillWithoutCountEnable) {
  SetReg(1, kCount, 0x12345);
  EXPECT_EQ(Reg(1, kCount), 0x2345u) << "16 bits are kept";
  AdvanceClock(5000000000ull);
  EXPECT_EQ(Reg(1, kCount), 0x2345u);
  // The five seconds spent stopped must not be credited once counting is enabled.
  SetReg(1, kMode, kCountEnable | 2);
  EXPECT_EQ(Reg(1, kCount), 0x2345u) << "the MODE write starts from the count it found";
  AdvanceClock(NsOfTicks(2, 10));
  EXPECT_EQ(Reg(1, kCount), 0x2345u + 10);
  SetReg(1, kMode, 2);
  AdvanceClock(1000000000);
  EXPECT_EQ(Reg(1, kCount), 0x2345u + 10) << "stopped where it was";
  EXPECT_EQ(Reg(2, kCount), 0u) << "the other timers never started";
}

TEST_F(Timers, HoldAndOtherTimerAddressesAreMemory) {
  // HOLD keeps all 32 bits, unlike COUNT, and does not move with the clock.
  SetReg(0, kHold, 0xABCD1234);
  SetReg(2, 0x04, 0x55);
  AdvanceClock(1000000);
  EXPECT_EQ(Reg(0, kHold), 0xABCD1234u);
  EXPECT_EQ(Reg(2, 0x04), 0x55u);
}

TEST_F(Timers, ZeroReturnWrapsAfterCompareAndNeverOverflows) {
  HandleCause(12);
  // With zero return the period is COMP + 1 ticks: counts 0 to 100 each last one tick, so tick 101
  // reads 0 and tick 202 reads 0 again. The 70000 tick step lies beyond 65536, where a timer
  // without zero return would have overflowed; here it reads 70000 % 101 = 7.
  SetReg(3, kComp, 100);
  SetReg(3, kCount, 0);
  SetReg(3, kMode, kCountEnable | kZeroReturn | kOverflowIrq | kHblank);
  EXPECT_EQ(NanosToNextTimerEvent(), -1) << "its only event can never come";
  const u64 base = ClockNs();
  const std::vector<std::pair<u64, u32>> ticks_and_counts = {{50, 50}, {100, 100}, {101, 0}, {150, 49}, {202, 0},
                                                             {70000, 70000 % 101}};
  for (const auto& [ticks, count] : ticks_and_counts) {
    // Each target is measured from base rather than from the previous step, so the rounding up in
    // NsOfTicks does not add up across steps.
    AdvanceClock(base + NsOfTicks(kHblank, ticks) - ClockNs());
    EXPECT_EQ(Reg(3, kCount), count) << ticks << " ticks";
    DeliverTimers();
  }
  EXPECT_TRUE(raised_.empty());
  EXPECT_EQ(IntcStat(), 0u);
  EXPECT_EQ(Reg(3, kMode) & kOverflowFlag, 0u);
}

TEST_F(Timers, ModeFlagsClearByWritingOneAndHighBitsAreNeverStored) {
  struct Case {
    const char* name;
    u32 written;
    u32 mode;  // read back afterwards
  } const cases[] = {
      {"zeros in bits 10 and 11 keep both flags", kCountEnable | 1, kCountEnable | 1 | kCompareFlag | kOverflowFlag},
      {"bit 10 clears the compare flag", kCountEnable | 1 | kCompareFlag, kCountEnable | 1 | kOverflowFlag},
      {"bit 11 clears the overflow flag", kCountEnable | 1 | kOverflowFlag, kCountEnable | 1 | kCompareFlag},
      {"both clear both", 0xC00 | 0x3C7, 0x3C7},
      {"bits 12 and up are dropped", 0xFFFFF000 | 0x2A5, 0x2A5 | kCompareFlag | kOverflowFlag},
      {"all ones", 0xFFFFFFFF, 0x3FF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both flags set by one pass: a compare match at 10 and an overflow of T1.
    SetReg(1, kMode, 0);
    SetReg(1, kComp, 10);
    SetReg(1, kCount, 0xFFF0);
    // Writing ones to the flag bits clears what the previous case left, so the assertion below
    // proves that this pass set both. From 0xFFF0 the overflow comes after 16 ticks and the match
    // at 10 after 26, both within the 32 ticks advanced.
    SetReg(1, kMode, kCountEnable | kCompareIrq | kOverflowIrq | kCompareFlag | kOverflowFlag | 1);
    AdvanceClock(NsOfTicks(1, 0x20));
    DeliverTimers();
    ASSERT_EQ(Reg(1, kMode) & 0xC00, 0xC00u);
    // No time passes between this write and the read, so a flag that remains was kept by the write
    // and not set again.
    SetReg(1, kMode, c.written);
    EXPECT_EQ(Reg(1, kMode), c.mode);
  }
}

TEST_F(Timers, OnePassCoveringACompareAndAnOverflowRaisesTheCauseOnce) {
  HandleCause(9);
  SetReg(0, kComp, 10);
  SetReg(0, kCount, 65530);
  SetReg(0, kMode, kCountEnable | kCompareIrq | kOverflowIrq | kHblank);
  AdvanceClock(NsOfTicks(kHblank, 20));  // 65530 -> 65550: the overflow, then 10
  DeliverTimers();
  EXPECT_EQ(raised_, (std::vector<u32>{9}));
  EXPECT_EQ(Reg(0, kMode) & 0xC00, 0xC00u);
  // The status bit is 1 << cause, here bit 9, and it stays set after the handler has run.
  EXPECT_EQ(IntcStat(), 0x200u);
  EXPECT_EQ(Reg(0, kCount), 14u);
  DeliverTimers();
  EXPECT_EQ(raised_.size(), 1u) << "nothing new since the last pass";
}

TEST_F(Timers, EventsSetOnlyTheFlagsThatAreEnabled) {
  struct Case {
    const char* name;
    u32 irqs;
    u32 flags;
  } const cases[] = {
      {"compare only", kCompareIrq, kCompareFlag},
      {"overflow only", kOverflowIrq, kOverflowFlag},
      {"neither", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetReg(2, kComp, 3);
    // One tick reaches the overflow and four reach the compare value 3, so both events happen in
    // every case and only the enable bits decide which flags appear.
    SetReg(2, kCount, 65535);
    SetReg(2, kMode, kCountEnable | c.irqs | kCompareFlag | kOverflowFlag | kHblank);
    AdvanceClock(NsOfTicks(kHblank, 5));
    DeliverTimers();
    EXPECT_EQ(Reg(2, kMode) & 0xC00, c.flags);
    // 0x800 is bit 11 of the INTC status here, the cause of T2, and not the overflow flag of MODE,
    // which has the same value.
    EXPECT_EQ((IntcStat() & 0x800) != 0, c.flags != 0);
    // The status bit outlives the pass, so without this the "neither" case would still see the one
    // raised before it.
    ClearIntcStat(0x800);
  }
}

TEST_F(Timers, EachTimerRaisesItsOwnCause) {
  for (u32 cause = 9; cause <= 12; ++cause) HandleCause(cause);
  // T3 first in time, then T1, T0, T2: a pass raises in timer order, whatever the times.
  const u32 compares[4] = {30, 20, 40, 10};
  for (u32 i = 0; i < 4; ++i) {
    SetReg(i, kComp, compares[i]);
    SetReg(i, kCount, 0);
    SetReg(i, kMode, kCountEnable | kCompareIrq | kHblank);
  }
  AdvanceClock(NsOfTicks(kHblank, 15));
  DeliverTimers();
  EXPECT_EQ(raised_, (std::vector<u32>{12}));
  // This brings the counts to 45, past 20, 30 and 40. In time order the causes would be 10, 9, 11;
  // the log shows 9, 10, 11. T3 is past its match at 10 and does not raise again.
  AdvanceClock(NsOfTicks(kHblank, 30));
  DeliverTimers();
  EXPECT_EQ(raised_, (std::vector<u32>{12, 9, 10, 11}));
  EXPECT_EQ(IntcStat(), 0x1E00u);
}

TEST_F(Timers, AMatchAtTheCountOfTheLastRebaseIsNotSignalledAgain) {
  HandleCause(10);
  SetReg(1, kCount, 50);
  SetReg(1, kMode, kCountEnable | kCompareIrq | kHblank);
  SetReg(1, kComp, 50);  // rebases at count 50, on the compare value
  AdvanceClock(NsOfTicks(kHblank, 5));
  DeliverTimers();
  EXPECT_TRUE(raised_.empty());
  // The count returns to 50 exactly 65536 ticks after the COMP write, and the 5 ticks already
  // passed put this pass beyond it.
  AdvanceClock(NsOfTicks(kHblank, 65536));
  DeliverTimers();
  EXPECT_EQ(raised_, (std::vector<u32>{10})) << "the next match, a period later";
}

// The handlers of a timer's cause may use the timer's registers: they run after the lock is gone.
TEST_F(Timers, AHandlerMayReadAndAcknowledgeItsTimer) {
  u32 seen_count = 0;
  stand_ins_.Add(0x00100900, [&](lifted::Context&) {
    seen_count = Reg(0, kCount);
    // The value read has the compare flag set, so writing it back clears that flag while the
    // enable bits and clock select stay as they were.
    SetReg(0, kMode, Reg(0, kMode));  // writes the flag back: clears it
  });
  u64 result = 0;
  lifted::Context c{};
  c.gpr[lifted::kA0] = 9;
  c.gpr[lifted::kA1] = 0x00100900;
  ThreadSyscall(c, 16, result);
  ThreadSyscall(c, 20, result);
  SetReg(0, kComp, 100);
  SetReg(0, kMode, kCountEnable | kCompareIrq | 2);
  AdvanceClock(NsOfTicks(2, 101));
  DeliverTimers();
  // The handler sees the count at delivery, one tick past the match at 100. COUNT is not written
  // in this test, so it relies on starting from 0.
  EXPECT_EQ(seen_count, 101u);
  EXPECT_EQ(Reg(0, kMode), kCountEnable | kCompareIrq | 2u);
}

TEST_F(Timers, TheNextEventIsTheNearestEnabledOneAndNeverNow) {
  struct Timer {
    u32 mode, count, compare;
  };
  struct Case {
    const char* name;
    std::vector<Timer> timers;  // T0, T1 ...
    i64 ns;
  } const cases[] = {
      // clang-format off
      {"nothing counts", {}, -1},
      {"counting without interrupts", {{kCountEnable | kHblank, 0, 100}}, -1},
      {"interrupts without counting", {{kCompareIrq | kOverflowIrq | kHblank, 0, 100}}, -1},
      {"100 ticks to the compare", {{kCountEnable | kCompareIrq | kHblank, 0, 100}}, 6355562},
      {"at the compare: a whole period", {{kCountEnable | kCompareIrq | kHblank, 100, 100}}, 4165181055},
      {"past the compare", {{kCountEnable | kCompareIrq | kHblank, 65530, 4}}, 635557},
      {"6 ticks to the overflow", {{kCountEnable | kOverflowIrq | kHblank, 65530, 100}}, 381334},
      {"the nearer of compare and overflow", {{kCountEnable | kCompareIrq | kOverflowIrq | kHblank, 65530, 65533}},
       190667},
      {"zero return: the compare, at its period",
       {{kCountEnable | kZeroReturn | kCompareIrq | kOverflowIrq | kHblank, 100, 100}},
       6419118},
      {"one tick at the bus clock", {{kCountEnable | kCompareIrq, 0, 1}}, 7},
      {"the nearest of several timers",
       {{kCountEnable | kCompareIrq | kHblank, 0, 100}, {kCountEnable | kOverflowIrq | kHblank, 65530, 0},
        {kCountEnable | kHblank, 0, 1}},
       381334},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Stops all four timers first, so those a case does not list cannot supply the nearest event.
    for (u32 i = 0; i < 4; ++i) SetReg(i, kMode, 0);
    for (u32 i = 0; i < c.timers.size(); ++i) {
      SetReg(i, kCount, c.timers[i].count);
      SetReg(i, kComp, c.timers[i].compare);
      SetReg(i, kMode, c.timers[i].mode);
    }
    // The delay is rounded up to a whole nanosecond, and -1 means that no event is due. A timer
    // already on its compare value waits a full period: 65536 ticks normally, but 101 with zero
    // return at 100. In the last case T2 would match after one tick but has no interrupt enabled,
    // so the 6 ticks of T1 win.
    EXPECT_EQ(NanosToNextTimerEvent(), c.ns);
  }
}

// The idle loop of a virtual-time run sleeps exactly to a timer's compare match.
TEST_F(Timers, AnIdleLoopWakesAtTheTimersCompareMatch) {
  constexpr u32 kIdleHead = 0x00100804;
  AddIdleLoop(kIdleHead);
  u64 raised_at = 0;
  // A nonzero time also ends the guest loop below, so the thread finishes only once the handler
  // has run.
  stand_ins_.Add(0x00100C00, [&](lifted::Context&) { raised_at = ClockNs(); });
  u64 start = 0;
  stand_ins_.Add(0x00100D00, [&](lifted::Context& m) {
    lifted::Context& c = m;
    c.gpr[lifted::kA0] = 12;
    c.gpr[lifted::kA1] = 0x00100C00;
    c.gpr[lifted::kV1] = 16;
    lifted::Syscall(c);
    c.gpr[lifted::kA0] = 12;
    c.gpr[lifted::kV1] = 20;
    lifted::Syscall(c);
    SetReg(3, kComp, 200);
    SetReg(3, kCount, 0);
    SetReg(3, kMode, kCountEnable | kCompareIrq | kHblank);
    // Taken at the moment of the MODE write, so the difference checked at the end is the timer's
    // own delay, without the setup before it.
    start = ClockNs();
    while (raised_at == 0) lifted::LoopHead(m, kIdleHead);
  });
  lifted::Context ctx{};
  ctx.gpr[lifted::kSp] = 0x01FFFFF0;
  try {
    RunThreads(ctx, 0x00100D00, INT64_MAX);
  } catch (const GuestExit& e) {
    EXPECT_EQ(e.code, 0);
  }
  // 200 ticks are 12711123.8 ns; the wake comes 1 ns after the truncated time.
  EXPECT_EQ(raised_at - start, 12711124u);
  // The frame count is still zero, so the wake came from the timer and not from a later frame.
  EXPECT_EQ(S().frame, 0u);
}

}  // namespace
}  // namespace zo2zori
