// Interrupt handlers, the enable masks, DMA completions, alarms and the order of a frame's steps,
// driven as the game drives them: kernel calls through lifted::Syscall from guest functions (host
// lambdas standing in for translated code), interrupts raised by host code, and whole runs of a
// hand-written guest program through zo2zori::Run.
#include "host/kernel/threads.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "generated/accessors.h"
#include "host/base/reset.h"
#include "host/kernel/pacing.h"
#include "host/kernel/timers.h"
#include "host/kernel/vblank_timer.h"
#include "host/run/frame_end.h"
#include "host/run/host.h"
#include "lifted/context.h"
#include "tests/support/capture.h"
#include "tests/support/folders.h"
#include "tests/support/guest_kit.h"
#include "tests/support/guest_program.h"
#include "zo2zori/errors.h"
#include "zo2zori/memory.h"

namespace zo2zori {
namespace {

using lifted::Context;
using lifted::kA0;
using lifted::kA1;
using lifted::kA2;
using lifted::kA3;
using lifted::kGp;
using lifted::kRa;
using lifted::kSp;
using lifted::kV0;
using testing::Guest;
using testing::Hex32;
using testing::kBudget;
using testing::kRealTime;
using testing::OutputCapture;
using testing::S32;
using testing::SpentLoopHead;
using testing::StandIns;
using testing::Sys;

// Kernel call numbers for Sys. kIWakeupThread is stored negative, while kISetAlarm and
// kIReleaseAlarm are stored positive and negated where they are called, because the positive form
// of those two is a tested case of its own that does nothing.
enum : int {
  kAddIntcHandler = 16,
  kRemoveIntcHandler = 17,
  kAddDmacHandler = 18,
  kRemoveDmacHandler = 19,
  kEnableIntc = 20,
  kDisableIntc = 21,
  kEnableDmac = 22,
  kDisableDmac = 23,
  kCreateThread = 32,
  kStartThread = 34,
  kSleepThread = 50,
  kIWakeupThread = -52,
  kSetAlarm = 252,
  kReleaseAlarm = 253,
  kISetAlarm = 254,
  kIReleaseAlarm = 255,
};

// One frame at 60000/1001 Hz is 16683333.3 ns, cut here to whole nanoseconds. GuestRun multiplies
// it by 60 and expects an exact match, so the fraction must not build up from frame to frame.
constexpr u64 kFrameNs = 16683333;
constexpr u32 kDStat = 0x1000E010;
// An ordinary head is not registered through AddIdleLoop. kIdleHead is registered by the first
// alarm test, which lets virtual time skip ahead there instead of spinning.
constexpr u32 kOrdinaryHead = 0x00100404;
constexpr u32 kIdleHead = 0x00100804;

// ---- INTC handlers and the mask ----

TEST(IntcHandlers, HandlersOfACauseRunInRegistrationOrderWithTheirOwnArgument) {
  // The log reads name(a0,a1), here the cause and the handler's own argument in decimal: A added
  // for cause 2 with 0x11 shows as A(2,17).
  Guest g;
  const u32 a = g.Handler("A"), b = g.Handler("B"), c = g.Handler("C");
  EXPECT_EQ(Sys(kAddIntcHandler, 2, a, 0, 0x11), 1);
  EXPECT_EQ(Sys(kAddIntcHandler, 3, c, 0, 0x33), 2) << "ids are shared by the causes";
  EXPECT_EQ(Sys(kAddIntcHandler, 2, b, 7, 0x22), 3) << "the position, a2, does not put B first";
  EXPECT_EQ(Sys(kEnableIntc, 2), 1);
  DeliverFrame();
  DeliverFrame();
  EXPECT_EQ(g.Logged(), "A(2,17) B(2,34) A(2,17) B(2,34)") << "cause 3 is disabled";
  // The status bit is 1 << cause, so causes 2 and 3 give 0x4 | 0x8 = 0xC. The bit of cause 3 is
  // set although its handler C did not run.
  EXPECT_EQ(IntcStat(), 0xCu) << "both blank bits are set all the same";
  // The first recorded call of B shows the registers a handler starts with: a fixed stack pointer,
  // and a return address of 0 since no guest code called it.
  const testing::RecordedCall& seen = g.Calls(b).at(0);
  EXPECT_EQ(seen.gpr[kSp], 0x1F80000u);
  EXPECT_EQ(seen.gpr[kRa], 0u);

  // Swapping the two enable bits swaps which handlers run: this frame adds just C, with 0x33
  // logged as 51, and neither A nor B.
  EXPECT_EQ(Sys(kDisableIntc, 2), 1);
  EXPECT_EQ(Sys(kEnableIntc, 3), 1);
  DeliverFrame();
  EXPECT_EQ(g.Logged(), "A(2,17) B(2,34) A(2,17) B(2,34) C(3,51)");
}

// A raise sets the status bit whether or not the cause is enabled, but the handlers run only if it
// is enabled at that moment. INTC raises are not kept for later, unlike the DMAC completions
// tested further down.
TEST(IntcHandlers, ADisabledCauseSetsItsStatusBitAndIsNotReplayedOnEnable) {
  Guest g;
  Sys(kAddIntcHandler, 2, g.Handler("A"), 0, 1);
  RaiseIntc(2);
  EXPECT_EQ(IntcStat(), 0x4u);
  Sys(kEnableIntc, 2);
  EXPECT_EQ(g.Logged(), "") << "the missed raise does not run";
  // The bit must be cleared first. Otherwise the last check would pass on the bit left by the
  // first raise and would say nothing about the second.
  ClearIntcStat(0x4);
  EXPECT_EQ(IntcStat(), 0u);
  RaiseIntc(2);
  EXPECT_EQ(g.Logged(), "A(2,1)");
  EXPECT_EQ(IntcStat(), 0x4u);
}

// 41 = 32 + 9 and 73 = 2 x 32 + 9, so both name cause 9. The final mask of 0 shows that the
// disable cleared the very bit the enable had set.
TEST(IntcHandlers, MaskBitNumbersAreTakenModulo32) {
  Guest g;
  Sys(kAddIntcHandler, 9, g.Handler("T"), 0, 0);
  Sys(kEnableIntc, 41);
  RaiseIntc(9);
  EXPECT_EQ(g.Logged(), "T(9,0)");
  Sys(kDisableIntc, 73);
  RaiseIntc(9);
  EXPECT_EQ(g.Logged(), "T(9,0)");
  EXPECT_EQ(S().intc_mask, 0u);
}

// Two raises of cause 2 are traced. The first starts with A, B and C: A removes B and adds D, then
// C runs and removes itself, giving A C. The second finds A and D.
TEST(IntcHandlers, HandlersAddedOrRemovedByAHandlerTakeEffectAtTheNextRaise) {
  Guest g;
  u32 b_id = 0, late = 0;
  const u32 b = g.Handler("B");
  const u32 d = g.Handler("D");
  late = g.Handler("late");
  // A removes B (registered after it) and an unknown id, and adds D; C removes itself.
  const u32 a = g.Handler("A", [&](Context& c) {
    // b_id doubles as a once-only switch: it is filled in after registration, which is why the
    // lambda captures by reference, and zeroed here so that the second raise does not add D again.
    if (b_id != 0) {
      EXPECT_EQ(Sys(c, kRemoveIntcHandler, 0, b_id), 0);
      EXPECT_EQ(Sys(c, kRemoveIntcHandler, 0, 999), 0) << "an unknown id: nothing";
      b_id = 0;
      Sys(c, kAddIntcHandler, 2, d, 0, 4);
    }
  });
  u32 c_id = 0;
  const u32 c = g.Handler("C", [&](Context& ctx) { Sys(ctx, kRemoveIntcHandler, 0, c_id); });
  Sys(kAddIntcHandler, 2, a, 0, 1);
  b_id = static_cast<u32>(Sys(kAddIntcHandler, 2, b, 0, 2));
  c_id = static_cast<u32>(Sys(kAddIntcHandler, 2, c, 0, 3));
  Sys(kAddIntcHandler, 3, late, 0, 5);
  Sys(kEnableIntc, 2);
  RaiseIntc(2);
  EXPECT_EQ(g.Logged(), "A(2,1) C(2,3)") << "B was removed before its turn; D came after the raise began";
  RaiseIntc(2);
  EXPECT_EQ(g.Logged(), "A(2,1) C(2,3) A(2,1) D(2,4)");
  // The list holds the handlers of all causes together: A and D for cause 2, and "late" for cause
  // 3, which was never raised.
  EXPECT_EQ(S().intc_handlers.size(), 3u);
}

// INTC and DMAC handlers draw their ids from one counter, so A gets 1 and D gets 2. A removal
// looks in its own list alone, and it returns 0 whether or not it found the id.
TEST(IntcHandlers, RemovingAnUnknownHandlerChangesNothing) {
  Guest g;
  Sys(kAddIntcHandler, 2, g.Handler("A"), 0, 1);
  Sys(kAddDmacHandler, 4, g.Handler("D"), 0, 2);
  EXPECT_EQ(Sys(kRemoveIntcHandler, 0, 2), 0) << "id 2 is a DMAC handler";
  EXPECT_EQ(Sys(kRemoveDmacHandler, 0, 1), 0) << "id 1 is an INTC handler";
  EXPECT_EQ(Sys(kRemoveIntcHandler, 0, 77), 0);
  EXPECT_EQ(S().intc_handlers.size(), 1u);
  EXPECT_EQ(S().dmac_handlers.size(), 1u);
  Sys(kEnableIntc, 2);
  Sys(kEnableDmac, 4);
  RaiseIntc(2);
  RaiseDmac(4);
  EXPECT_EQ(g.Logged(), "A(2,1) D(4,2)");
}

// A handler raised on a running thread runs on the scheduler's register file and call stack,
// with the thread's gp, and leaves the thread's call stack as it was.
TEST(IntcHandlers, AHandlerRunsOnTheSchedulersContextAndCallStack) {
  // RaiseIntc runs the handler before it returns, so main can compare its state straight after the
  // call. The handler's findings are copied into seen and checked once the run is over, when the
  // guest contexts are no longer being switched.
  Guest g;
  struct Seen {
    bool in_handler = false;
    bool own_calls = false;
    std::vector<u32> interrupted;
    u64 gp = 0;
    i64 budget = 0;
    const Context* context = nullptr;
  } seen;
  const u32 h = g.Function([&](Context& c) {
    seen.in_handler = S().in_handler;
    // A size of 1 means the handler's own entry is the sole one on the scheduler's call stack. The
    // interrupted thread's entries are reached through InterruptedCalls instead, which gives main
    // here.
    seen.own_calls = CurrentCalls() == &S().idle_calls && CurrentCalls()->size() == 1;
    seen.interrupted = InterruptedCalls();
    seen.gp = c.gpr[kGp];
    seen.budget = lifted::LoadBudget(c);
    seen.context = &c;
  });
  bool restored = false;
  const u32 main = g.Function([&](Context& m) {
    Sys(m, kAddIntcHandler, 10, h, 0, 0);
    Sys(m, kEnableIntc, 10);
    std::vector<u32>* before = CurrentCalls();
    RaiseIntc(10);
    restored = CurrentCalls() == before && before == &S().current->calls && !S().in_handler;
  });
  EXPECT_EQ(g.Run(main, 4321, 0x00345678), "GuestExit 0");
  EXPECT_TRUE(seen.in_handler);
  EXPECT_TRUE(seen.own_calls);
  EXPECT_EQ(seen.interrupted, (std::vector<u32>{main}));
  EXPECT_EQ(seen.gp, 0x00345678u);
  // The handler gets the budget the run was started with, 4321, in a context separate from the
  // thread's own.
  EXPECT_EQ(seen.budget, 4321);
  EXPECT_EQ(seen.context, &S().handler_context);
  EXPECT_TRUE(restored);
}

// Three phases fill gps and budgets: a raise before there are threads, the blanks delivered while
// thread 1 sleeps, and a raise after a stop was requested. The second phase may add several
// entries, so the last one is read with back().
TEST(IntcHandlers, WithNoThreadCurrentTheGpIsTheLowestThreadsAndAStopGivesBudgetMinusOne) {
  Guest g;
  std::vector<u64> gps;
  std::vector<i64> budgets;
  const u32 h = g.Function([&](Context& c) {
    gps.push_back(c.gpr[kGp]);
    budgets.push_back(lifted::LoadBudget(c));
  });
  Sys(kAddIntcHandler, 2, h, 0, 0);
  Sys(kEnableIntc, 2);
  // Recognisable values planted in the scheduler's state: with no thread to take them from, the
  // handler must see this gp and the default budget unchanged.
  S().handler_context.gpr[kGp] = 0x777;
  S().default_budget = 55;
  RaiseIntc(2);  // no threads: the gp stays
  const u32 worker = g.Function([](Context&) {});
  const u32 main = g.Function([&](Context& m) {
    // Thread 2 has a gp of its own, 0x00222222, so seeing 0x00111111 in the handler proves that
    // the lowest thread id was picked and not the newest thread.
    Sys(m, kCreateThread, g.ThreadParams(worker, 5, 0x00180000, 0x4000, 0x00222222));
    Sys(m, kSleepThread);
  });
  // Thread 1 sleeps with gp 0x00111111; the blanks of the idle passes run the handler.
  EXPECT_EQ(g.Run(main, 66, 0x00111111).substr(0, 28), "Unimplemented: every thread ");
  // With a stop requested the handler still runs, but with a budget of -1 in place of the 66 the
  // run had given.
  StopRequested()->store(1);
  RaiseIntc(2);
  ASSERT_GE(gps.size(), 3u);
  EXPECT_EQ(gps[0], 0x777u);
  EXPECT_EQ(gps[1], 0x00111111u);
  EXPECT_EQ(budgets[0], 55);
  EXPECT_EQ(budgets[1], 66);
  EXPECT_EQ(budgets.back(), -1);
}

// ---- DMA completions ----

TEST(DmacHandlers, NotesOfADeliveredAndAnUnhandledChannelAreGivenOncePerChannel) {
  // Channel 5 is enabled without a handler so that it takes the "no handler" path. Left disabled,
  // it would be reported as masked instead.
  Guest g;
  Sys(kAddDmacHandler, 2, g.Handler("D"), 0, 9);
  Sys(kEnableDmac, 2);
  Sys(kEnableDmac, 5);
  OutputCapture err;
  RaiseDmac(5);
  RaiseDmac(5);
  RaiseDmac(2);
  RaiseDmac(2);
  // 37 = 32 + 5. The channel is reduced before the note is looked up, so this raise counts as a
  // repeat and prints nothing.
  RaiseDmac(37);  // channel 5's notes
  EXPECT_EQ(g.Logged(), "D(2,9) D(2,9)");
  std::vector<std::string> notes;
  for (const std::string& line : err.Lines()) {
    if (line.rfind("[host] ", 0) == 0) notes.push_back(line);  // not the dispatcher's "[call]" line
  }
  EXPECT_EQ(notes, (std::vector<std::string>{
                             // clang-format off
                             "[host] DMAC: channel 5 interrupt has no handler",
                             "[host] DMAC: channel 2 interrupt delivered",
                             // clang-format on
                         }));
  // A key whose note has been given answers false. "dmac 2 masked" still answers true, because
  // channel 2 was enabled each time it completed.
  EXPECT_FALSE(Noting("dmac 5 none"));
  EXPECT_FALSE(Noting("dmac 2"));
  EXPECT_TRUE(Noting("dmac 2 masked"));
}

// Without SetNotingAll the second completion would be a repeat of the first note and stay silent,
// leaving one line. Channel 3 is never enabled here, which is what selects this wording.
TEST(DmacHandlers, UnderAllNotesEveryCompletionIsNoted) {
  SetNotingAll(true);
  OutputCapture err;
  RaiseDmac(3);
  RaiseDmac(3);
  EXPECT_EQ(err.Lines().size(), 2u) << err.Text();
  EXPECT_EQ(err.Lines()[0], "[host] DMAC: channel 3 completed while its interrupt is disabled");
}

// A channel that completed while disabled is kept; _EnableDmac replays it only while its D_STAT
// bit is still set, and the handlers run at the thread's next loop head.
TEST(DmacHandlers, AMaskedCompletionIsReplayedOnEnableWhileDStatHoldsIt) {
  struct Case {
    const char* name;
    u32 d_stat;
    const char* log;
  } const cases[] = {
      {"the D_STAT bit still set", 1u << 6, "enabled D(6,8) head"},
      {"the guest acknowledged it", 1u << 5, "enabled head"},
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The handler ids, the masks and the notes already given live in the runtime's shared state,
    // so the second case starts from a reset one.
    if (!first) testing::ResetRuntime();
    first = false;
    SetVirtualClock(true);  // loop heads with nothing to deliver go on
    Guest g;
    const u32 d = g.Handler("D");
    const u32 main = g.Function([&](Context& m) {
      Sys(m, kAddDmacHandler, 6, d, 0, 8);
      PostDmac(6);  // as a channel start does: raised at the next loop head, still disabled
      SpentLoopHead(m, kOrdinaryHead);
      EXPECT_EQ(S().masked_dmac, 1u << 6);
      // Sets what the enable will find in D_STAT: 1 << 6 still holds channel 6, while 1 << 5 has
      // another channel's bit and so stands for a completion the guest has already dealt with.
      GuestMemory().Write(kDStat, c.d_stat, 4);
      EXPECT_EQ(Sys(m, kEnableDmac, 6), 1);
      // Logged between the enable and the loop head. "enabled" coming before D(6,8) shows that the
      // enable merely queues the replay and does not call the handler itself.
      g.Log("enabled");
      SpentLoopHead(m, kOrdinaryHead);
      g.Log("head");
      // The kept completion is used up in both cases, replayed or dropped. The D_STAT bit is
      // looked at once, at the enable.
      EXPECT_EQ(S().masked_dmac, 0u);
      Sys(m, kEnableDmac, 6);  // kept no more: a second enable replays nothing
      SpentLoopHead(m, kOrdinaryHead);
    });
    EXPECT_EQ(g.Run(main, kRealTime), "GuestExit 0");
    EXPECT_EQ(g.Logged(), c.log);
    EXPECT_NE(g.Errors().find("[host] DMAC: channel 6 completed while its interrupt is disabled"), std::string::npos);
  }
}

// The same replay without a loop head: main goes to sleep and the scheduler raises the channel.
// The D_STAT value 0x2 is 1 << 1, the bit of channel 1.
TEST(DmacHandlers, AReplayedCompletionIsRaisedAtTheNextSchedulerPass) {
  Guest g;
  const u32 d = g.Handler("D", [](Context& c) { Sys(c, kIWakeupThread, 1); });
  const u32 main = g.Function([&](Context& m) {
    Sys(m, kAddDmacHandler, 1, d, 0, 3);
    RaiseDmac(1);
    GuestMemory().Write(kDStat, 0x2, 4);
    Sys(m, kEnableDmac, 1);
    g.Log("sleep");
    Sys(m, kSleepThread);  // the pass that follows raises the channel, whose handler wakes us
    g.Log("woken");
  });
  EXPECT_EQ(g.Run(main), "GuestExit 0");
  EXPECT_EQ(g.Logged(), "sleep D(1,3) woken");
  // A replay that waited for the next blank would also wake main and give the same log, so the
  // frame count is what tells the two apart.
  EXPECT_EQ(S().frame, 0u) << "woken before any idle frame";
}

TEST(DmacHandlers, DisablingAChannelKeepsItsNextCompletion) {
  Guest g;
  Sys(kAddDmacHandler, 9, g.Handler("D"), 0, 0);
  Sys(kEnableDmac, 9);
  RaiseDmac(9);
  EXPECT_EQ(Sys(kDisableDmac, 41), 1) << "41 is channel 9";
  RaiseDmac(9);
  EXPECT_EQ(g.Logged(), "D(9,0)");
  // The completion after the disable is recorded in masked_dmac rather than handled, ready for a
  // later enable.
  EXPECT_EQ(S().masked_dmac, 1u << 9);
}

// ---- delivery requests ----

TEST(Delivery, ARequestZeroesTheRunningThreadsBudgetOnceAndNotInAHandler) {
  // A request moves the running thread's budget into saved_budget and stores 0, so that the thread
  // reaches the scheduler at its next loop head. yield_requested marks that this is done, and the
  // loop head undoes it.
  Guest g;
  struct Seen {
    i64 budget, saved;
    bool requested;
  };
  std::vector<Seen> seen;
  auto look = [&](Context& c) {
    seen.push_back({lifted::LoadBudget(c), S().current->saved_budget, S().current->yield_requested});
  };
  const u32 h = g.Function([&](Context&) { RequestDelivery(); });
  const u32 main = g.Function([&](Context& m) {
    Sys(m, kAddIntcHandler, 2, h, 0, 0);
    Sys(m, kEnableIntc, 2);
    lifted::StoreBudget(m, 500);
    RaiseIntc(2);  // from a handler: nothing
    look(m);
    RequestDelivery();
    look(m);
    // A budget of 3 is planted to expose a repeated request. If it saved again, the 500 would be
    // overwritten by 3 and the thread would lose the rest of its budget.
    lifted::StoreBudget(m, 3);
    RequestDelivery();  // already asked: the saved budget stays
    look(m);
    SpentLoopHead(m, kOrdinaryHead);
    look(m);
  });
  EXPECT_EQ(g.Run(main), "GuestExit 0");
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].budget, 500);
  EXPECT_FALSE(seen[0].requested);
  EXPECT_EQ(seen[1].budget, 0);
  EXPECT_EQ(seen[1].saved, 500);
  EXPECT_TRUE(seen[1].requested);
  EXPECT_EQ(seen[2].budget, 3);
  EXPECT_EQ(seen[2].saved, 500);
  EXPECT_EQ(seen[3].budget, 500) << "the loop head gives the saved budget back";
  EXPECT_FALSE(seen[3].requested);
}

// InterruptWait is a scoped object: it counts itself in g_interrupt_waits for as long as it lives,
// in both kinds of time. In real time it also sets the running thread's preempt flag and zeroes
// its budget.
TEST(Delivery, AnInterruptWaitPokesTheRunningThreadOnlyInRealTime) {
  struct Case {
    const char* name;
    bool virtual_time;
    i32 preempt;
    i64 budget;
  } const cases[] = {
      {"real time", false, 1, 0},
      {"virtual time", true, 0, 20000},
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!first) testing::ResetRuntime();
    first = false;
    SetVirtualClock(c.virtual_time);
    Guest g;
    i32 preempt = -1, waits = 0, nested = 0, after = -1;
    i64 budget = -1;
    const u32 main = g.Function([&](Context& m) {
      {
        InterruptWait wait;
        preempt = lifted::LoadPreempt(m);
        budget = lifted::LoadBudget(m);
        waits = g_interrupt_waits.load();
        {
          // A nested wait raises the count to 2, and leaving both scopes returns it to 0. It is a
          // count and not a flag, so an inner wait ending does not end the outer one.
          InterruptWait inner;
          nested = g_interrupt_waits.load();
        }
        // Takes the poke back before main goes on. The flag was already copied into preempt for
        // the checks below.
        lifted::StorePreempt(m, 0);
      }
      after = g_interrupt_waits.load();
    });
    EXPECT_EQ(g.Run(main, kRealTime), "GuestExit 0");
    EXPECT_EQ(preempt, c.preempt);
    EXPECT_EQ(budget, c.budget);
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(nested, 2);
    EXPECT_EQ(after, 0);
  }
}

// ---- alarms ----

// SetAlarm(0x100, h, x) in virtual time: the idle loop skips to the alarm, which runs with the id,
// the ticks and the argument once 0x100 x 1e9 / 15734.25 ns (16270238 ns) have passed.
TEST(Alarms, AnAlarmRunsAfterItsTicksOfVirtualTime) {
  AddIdleLoop(kIdleHead);
  SetVirtualClock(true);
  Guest g;
  u64 set_at = 0, ran_at = 0;
  const u32 h = g.Handler("h", [&](Context& c) {
    ran_at = ClockNs();
    g.Log("a2=" + std::to_string(c.gpr[kA2]));
  });
  i32 id = 0, released = 0, unknown = 0;
  i64 next = 0;
  const u32 main = g.Function([&](Context& m) {
    set_at = ClockNs();
    id = Sys(m, kSetAlarm, 0x100, h, 77);
    // Read right after the alarm is set. Virtual time has not moved since, so the whole delay of
    // 16270238 ns is still left.
    next = NanosToNextAlarm();
    while (ran_at == 0) lifted::LoopHead(m, kIdleHead);
    released = Sys(m, kReleaseAlarm, static_cast<u32>(id));
    unknown = Sys(m, kReleaseAlarm, 99);
  });
  EXPECT_EQ(g.Run(main, kRealTime), "GuestExit 0");
  EXPECT_EQ(id, 1);
  EXPECT_EQ(next, 16270238);
  EXPECT_EQ(g.Logged(), "h(1,256) a2=77");
  EXPECT_EQ(ran_at - set_at, 16270238u);
  EXPECT_EQ(S().frame, 0u) << "the blank (16683333 ns) comes later";
  EXPECT_EQ(released, -1) << "the alarm has run";
  EXPECT_EQ(unknown, -1);
  // -1 means that no alarm is pending, which is distinct from the 0 given for an alarm that is
  // already due.
  EXPECT_EQ(NanosToNextAlarm(), -1);
}

// The alarms are made in the order A, B, C but fall due in the order C, B, A, at 5, 10 and 20
// ticks. When one delivery finds them all due, the creation order wins over the due times.
TEST(Alarms, AlarmsDueTogetherRunInCreationOrder) {
  SetVirtualClock(true);
  Guest g;
  const u32 a = g.Handler("A"), b = g.Handler("B"), c = g.Handler("C");
  EXPECT_EQ(Sys(kSetAlarm, 20, a, 0), 1);
  EXPECT_EQ(Sys(kSetAlarm, 10, b, 0), 2) << "due earlier, made later";
  EXPECT_EQ(Sys(kSetAlarm, 0x10005, c, 0), 3) << "ticks are 16 bits: 5";
  // 5 x 1e9 / 15734.25 is 317778.1, cut to 317778. The nearest alarm counts, here the last one
  // made.
  EXPECT_EQ(NanosToNextAlarm(), 317778);  // 5 ticks
  AdvanceClock(317778);
  EXPECT_EQ(NanosToNextAlarm(), 0);
  // The clock now stands at 2317778 ns, past A's 20 ticks of about 1271112 ns, so a single
  // DeliverAlarms finds the three of them due.
  AdvanceClock(2000000);
  DeliverAlarms();
  EXPECT_EQ(g.Logged(), "A(1,20) B(2,10) C(3,5)");
  EXPECT_EQ(NanosToNextAlarm(), -1);
}

TEST(Alarms, AHandlerMaySetAndReleaseAlarmsWhileAlarmsAreDelivered) {
  SetVirtualClock(true);
  Guest g;
  const u32 now = g.Handler("now");
  const u32 later = g.Handler("later");
  const u32 second = g.Handler("second");
  // The first alarm releases the second (due as well) and sets one due at once and one later.
  const u32 first = g.Handler("first", [&](Context& c) {
    // Alarm 2 is due as well, but it is released before its turn and so does not run: delivery
    // must cope with the list changing under it.
    EXPECT_EQ(Sys(c, -kIReleaseAlarm, 2), 0);
    // An alarm of 0 ticks is due at once and runs within the same delivery, after the handler that
    // set it.
    EXPECT_EQ(Sys(c, -kISetAlarm, 0, now, 0), 3);
    EXPECT_EQ(Sys(c, kISetAlarm, 0, now, 0), 0) << "254 with a positive sign does nothing";
    // Getting id 4 shows that the ignored positive call used up no id. 100 ticks are about 6.36
    // ms, far beyond the 0.1 ms on the clock, so this is the one alarm left at the end.
    EXPECT_EQ(Sys(c, -kISetAlarm, 100, later, 0), 4);
  });
  Sys(kSetAlarm, 1, first, 0);
  Sys(kSetAlarm, 1, second, 0);
  AdvanceClock(100000);
  DeliverAlarms();
  EXPECT_EQ(g.Logged(), "first(1,1) now(3,0)");
  EXPECT_EQ(S().alarms.size(), 1u);
  EXPECT_EQ(Sys(-kReleaseAlarm, 4), 0);
  EXPECT_EQ(Sys(kReleaseAlarm, 4), -1);
  // The ignored call returns 0, whereas a real release of the missing alarm 4 has just returned
  // -1.
  EXPECT_EQ(Sys(kIReleaseAlarm, 4), 0) << "255 with a positive sign does nothing";
}

// An alarm may fall due before the thread would next enter the scheduler, so setting one makes a
// delivery request: the budget drops to 0 and yield_requested is set.
TEST(Alarms, SettingAnAlarmAsksTheRunningThreadToReachItsLoopHead) {
  SetVirtualClock(true);
  Guest g;
  const u32 h = g.Handler("h");
  i64 budget = -1;
  bool requested = false;
  const u32 main = g.Function([&](Context& m) {
    Sys(m, kSetAlarm, 1, h, 0);
    budget = lifted::LoadBudget(m);
    requested = S().current->yield_requested;
  });
  EXPECT_EQ(g.Run(main, kRealTime), "GuestExit 0");
  EXPECT_EQ(budget, 0);
  EXPECT_TRUE(requested);
}

// ---- frame delivery ----

std::vector<std::string>* g_steps;

// Reaches the list through g_steps, so lambdas that capture nothing can record their steps.
// g_steps must point to a vector first, which the next test arranges and undoes at its end.
void Step(const std::string& what) { g_steps->push_back(what); }

TEST(FrameDelivery, TheStepsOfAFrameComeInTheirOrder) {
  SetVirtualClock(true);
  std::vector<std::string> steps;
  g_steps = &steps;
  // The replaced steps record IntcStat to place the moment the blank bits are set: still 0 at the
  // settings step, 12 (0xC) at the iop step.
  testing::ReplaceFrameSteps(
      [](u64 frame) { Step("settings " + std::to_string(frame) + " stat " + std::to_string(IntcStat())); },
      [](u64 budget) { Step("iop " + std::to_string(budget) + " stat " + std::to_string(IntcStat())); },
      [](u64 frame) { Step("done " + std::to_string(frame)); });
  Guest g;
  const u32 start = g.Function([](Context& c) { Step("start " + std::to_string(c.gpr[kA1])); });
  const u32 end = g.Function([](Context& c) { Step("end " + std::to_string(c.gpr[kA1])); });
  const u32 alarm = g.Function([](Context&) { Step("alarm"); });
  Sys(kAddIntcHandler, 3, end, 0, 30);  // cause 3 first: the causes' order, not the ids', counts
  Sys(kAddIntcHandler, 2, start, 0, 20);
  Sys(kAddIntcHandler, 2, start, 0, 21);
  Sys(kEnableIntc, 2);
  Sys(kEnableIntc, 3);
  Sys(kSetAlarm, 1, alarm, 0);
  // 1 ms is well past the alarm's single tick of about 63.6 us. It is thus due before the frame
  // begins, and running last is a matter of order and not of time.
  AdvanceClock(1000000);
  DeliverFrame();
  EXPECT_EQ(steps, (std::vector<std::string>{"settings 1 stat 0", "iop 20000000 stat 12", "done 1", "start 20",
                                             "start 21", "end 30", "alarm"}));
  // Nothing in these handlers clears the blank bits, so without this the second frame's settings
  // step would report 12 instead of 0. The alarm ran once and is gone from the second list.
  ClearIntcStat(0xC);
  steps.clear();
  DeliverFrame();
  EXPECT_EQ(steps, (std::vector<std::string>{"settings 2 stat 0", "iop 20000000 stat 12", "done 2", "start 20",
                                             "start 21", "end 30"}));
  g_steps = nullptr;
}

// A cause-2 handler that disables cause 3 keeps this frame's cause-3 handlers from running: the
// mask is read again.
TEST(FrameDelivery, TheMaskOfTheEndOfTheBlankIsReadAfterTheStartHandlers) {
  Guest g;
  Sys(kAddIntcHandler, 2, g.Handler("S", [](Context& c) { Sys(c, kDisableIntc, 3); }), 0, 0);
  Sys(kAddIntcHandler, 3, g.Handler("E"), 0, 0);
  Sys(kEnableIntc, 2);
  // Both causes are enabled when the frame begins, so E staying out of the log can only come from
  // the call S makes.
  Sys(kEnableIntc, 3);
  DeliverFrame();
  EXPECT_EQ(g.Logged(), "S(2,0)");
}

TEST(FrameDelivery, AVirtualTimeRunSwitchesToRealTimeAtItsFrame) {
  struct Case {
    const char* name;
    i64 budget;
    bool real_time;
    bool timer_note;
  } const cases[] = {
      {"the default budget: real time", kRealTime, true, true},
      {"a budget: budget mode", 5000000, false, false},
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!first) testing::ResetRuntime();
    first = false;
    SetVirtualClock(true);
    SetRealTimeFrom(3);
    Guest g;
    u64 before = 0, after = 0, host_before = 0, host_after = 0;
    i64 budget = 0, other_budget = 0;
    const u32 worker = g.Function([](Context&) {});
    const u32 main = g.Function([&](Context& m) {
      // A second thread, created but not started, shows that the switch to real time gives the
      // budget to other threads too and not just to the running one.
      Sys(m, kCreateThread, g.ThreadParams(worker, 5));
      while (S().frame < 2) SpentLoopHead(m, kOrdinaryHead);
      // Both flags are raised by hand to stand for events left over from before the switch. The
      // frame that changes to real time must drop them.
      S().blank_pending.store(true);
      S().timer_pending.store(true);
      // The host interval encloses the guest one, so no jump forward means guest <= host.
      host_before = HostNs();
      before = ClockNs();
      DeliverFrame();
      after = ClockNs();
      host_after = HostNs();
      budget = lifted::LoadBudget(m);
      other_budget = lifted::LoadBudget(S().threads.at(2)->context);
    });
    EXPECT_EQ(g.Run(main, c.budget), "GuestExit 0");
    EXPECT_EQ(S().frame, 3u);
    EXPECT_FALSE(VirtualClock());
    EXPECT_FALSE(S().virtual_time);
    // Leaving virtual time does not by itself mean real-time mode: with a budget of 5000000 the
    // virtual clock is off too, yet real_time stays false and the blank timer is not started.
    EXPECT_EQ(S().real_time, c.real_time);
    EXPECT_FALSE(S().blank_pending.load());
    EXPECT_FALSE(S().timer_pending.load());
    EXPECT_GE(after, before) << "no jump back";
    EXPECT_LE(after - before, host_after - host_before) << "no jump forward";
    EXPECT_EQ(budget, c.budget);
    EXPECT_EQ(other_budget, c.budget);
    EXPECT_NE(g.Errors().find("[host] real time from frame 3\n"), std::string::npos) << g.Errors();
    EXPECT_EQ(testing::BlankTimerRunning(), c.timer_note) << "the vertical-blank timer starts in real time";
  }
}

// --paced on a clock of the test's own whose sleeps take exactly until their time: frame k of a
// virtual-time run is due k x 16683350 ns after the first; a stall in frame 4's end of up to
// 100 ms is made up (frames 5 and 6 keep their times), one of more starts the pacing afresh from
// then instead of running the missed frames back to back.
u64 g_paced_clock = 0;
std::vector<i64> g_paced_dues;  // the times the frames slept until
u64 g_paced_stall = 0;

// Frame 4 sleeps until 66.7 ms. A 50 ms stall puts the clock at 116.7 ms, 33.3 ms past frame 5's
// time of 83.4 ms, so the schedule is kept. A 250 ms stall puts it at 316.7 ms, 233.3 ms late, so
// frame 5 becomes due at that moment and frame 6 one period later.
TEST(FrameDelivery, PacedFramesFollowTheHostClockWithoutCatchingUp) {
  constexpr i64 kPacedNs = 16683350;
  constexpr i64 kStart = 1000000000;
  const struct {
    const char* what;
    u64 stall;
    i64 fifth, sixth;  // due times after kStart
  } cases[] = {
      {"a stall of 50 ms is made up", 50000000, 5 * kPacedNs, 6 * kPacedNs},
      {"a stall of 250 ms starts afresh", 250000000, 4 * kPacedNs + 250000000, 5 * kPacedNs + 250000000},
  };
  bool first = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (!first) testing::ResetRuntime();
    first = false;
    g_paced_clock = kStart;
    g_paced_dues.clear();
    g_paced_stall = c.stall;
    SetPaced(true);
    S().virtual_time = true;
    testing::ReplacePaceClock([] { return g_paced_clock; }, [](i64 due) {
      g_paced_dues.push_back(due);
      // A due time already past leaves the clock alone, as a sleep that returns at once would.
      // This keeps the made-up frames from turning the clock back.
      g_paced_clock = std::max(g_paced_clock, static_cast<u64>(due));
    });
    testing::ReplaceFrameSteps(nullptr, nullptr, [](u64 frame) {
      // The stall comes in the last step of frame 4, after its sleep, so frame 4 keeps its due
      // time and frame 5 is the first to notice.
      if (frame == 4) g_paced_clock += g_paced_stall;
    });
    for (int i = 0; i < 6; ++i) DeliverFrame();
    ASSERT_EQ(g_paced_dues.size(), 6u);
    for (i64 k = 1; k <= 4; ++k) EXPECT_EQ(g_paced_dues[k - 1], kStart + k * kPacedNs) << "frame " << k;
    EXPECT_EQ(g_paced_dues[4], kStart + c.fifth) << "frame 5";
    EXPECT_EQ(g_paced_dues[5], kStart + c.sixth) << "frame 6";
  }
}

// ---- a guest program: the handler of the start of the blank counts the frames ----

constexpr u32 kEntry = 0x00100000;
constexpr u32 kVblankHandler = 0x00100200;
constexpr u32 kFaultingHandler = 0x00100300;
constexpr u32 kCounter = 0x00200000;
constexpr u32 kGameIdleHead = 0x00100040;
// Read by F_00100000 when the guest registers its handler, so a test has to set it before calling
// RunGame.
u32 g_handler = kVblankHandler;

// main: AddIntcHandler(2, handler, 0, 0); _EnableIntc(2); then an idle loop at 0x00100040:
//   beq zero, zero, 0x00100040
void F_00100000(Context& c) {
  c.gpr[kA0] = 2;
  c.gpr[kA1] = g_handler;
  c.gpr[kA2] = 0;
  c.gpr[kA3] = 0;
  c.gpr[lifted::kV1] = kAddIntcHandler;
  lifted::Syscall(c);
  c.gpr[kA0] = 2;
  c.gpr[lifted::kV1] = kEnableIntc;
  lifted::Syscall(c);
  // This loop has no exit of its own. The run ends from within LoopHead, either at the frame limit
  // or through a fault in a handler run there.
  for (;;) lifted::LoopHead(c, kGameIdleHead);
}

// handler: lui t0, 0x20; lw t1, 0(t0); addiu t1, t1, 1; sw t1, 0(t0); addiu v0, zero, -1; jr ra
void F_00100200(Context& c) {
  c.gpr[lifted::kT0] = 0x00200000;
  c.gpr[lifted::kT1] = generated::ReadS32(static_cast<u32>(c.gpr[lifted::kT0]));
  // The sum is made in 32 bits and then widened through S32, following addiu, which sign-extends
  // its 32-bit result into the 64-bit register.
  c.gpr[lifted::kT1] = S32(static_cast<u32>(c.gpr[lifted::kT1]) + 1);
  generated::Write32(static_cast<u32>(c.gpr[lifted::kT0]), static_cast<u32>(c.gpr[lifted::kT1]));
  c.gpr[kV0] = S32(0xFFFFFFFF);
}

// handler: lui t0, 0x400; lw t1, 0(t0) -- no guest memory there
void F_00100300(Context& c) {
  c.gpr[lifted::kT0] = 0x04000000;
  c.gpr[lifted::kT1] = generated::ReadS32(static_cast<u32>(c.gpr[lifted::kT0]));
}

// Runs a whole game through zo2zori::Run. The ELF file supplies just the entry point and 0x400
// zero bytes of code, while the behaviour comes from the host functions that the table ties to the
// guest addresses.
class GuestRun : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testing::FreshTestFolder("interrupts_test");
    elf_ = (folder_ / "game.elf").string();
    // 0x400 bytes from kEntry reach 0x001003FF, which covers the three function addresses, the
    // highest being 0x00100300.
    const std::vector<u8> code(0x400, 0);
    const std::vector<u8> elf = testing::MakeElf({{1, kEntry, code, std::nullopt}}, kEntry);
    std::ofstream(elf_, std::ios::binary).write(reinterpret_cast<const char*>(elf.data()), elf.size());
    table_.Add(kEntry, F_00100000, "main")
        .Add(kVblankHandler, F_00100200, "vblank_handler")
        .Add(kFaultingHandler, F_00100300, "faulting_handler")
        .Register();
    AddIdleLoop(kGameIdleHead);
  }
  void TearDown() override { testing::RemoveTestFolder(folder_); }

  // Returns the run's exit status: 0 when the frame limit ends it, 2 when a handler faults. Both
  // output streams are captured for the length of the run and copied to out_ and err_ before the
  // captures go out of scope.
  int RunGame(u64 until_frame) {
    Options o;
    o.virtual_time = true;
    o.until_frame = until_frame;
    o.executable = elf_;
    OutputCapture out(1);
    OutputCapture err(2);
    const int status = zo2zori::Run(o);
    out_ = out.Text();
    err_ = err.Text();
    return status;
  }

  std::filesystem::path folder_;
  std::string elf_;
  std::string out_, err_;
  testing::GuestTable table_;
};

// The counter matching the frame number shows that the handler of frame 60 still runs before the
// run stops there.
TEST_F(GuestRun, TheStartOfBlankHandlerCountsSixtyFrames) {
  g_handler = kVblankHandler;
  EXPECT_EQ(RunGame(60), 0) << out_ << err_;
  EXPECT_EQ(GuestMemory().Read(kCounter, 4), 60u);
  EXPECT_EQ(S().frame, 60u);
  // The idle loop skips straight to each blank.
  EXPECT_EQ(ClockNs() - 1000000000u, 60 * kFrameNs);
  EXPECT_NE(out_.find("stopped: frame 60 reached (--until-frame)"), std::string::npos) << out_;
}

// The fault comes at the first blank, hence frame 1. The report lists the handler's call stack
// apart from that of the thread it interrupted, since the two are kept separately.
TEST_F(GuestRun, AHandlerThatFaultsEndsTheRunLikeAnyOtherStop) {
  g_handler = kFaultingHandler;
  EXPECT_EQ(RunGame(60), 2);
  EXPECT_EQ(S().frame, 1u);
  EXPECT_NE(out_.find("stopped: a read at 0x04000000, outside guest memory\n"), std::string::npos) << out_;
  EXPECT_NE(out_.find("guest call stack where it stopped (innermost last):\n  0x00100300 faulting_handler\n"),
            std::string::npos)
      << out_;
  EXPECT_NE(out_.find("in an interrupt handler; the thread it interrupted was in:\n  0x00100000 main\n"),
            std::string::npos)
      << out_;
  // The handler never returned normally, so the flag has to be cleared on the way out of the fault
  // as well. Left set, it would make later code believe that it still runs inside a handler.
  EXPECT_FALSE(S().in_handler);
}

}  // namespace
}  // namespace zo2zori
