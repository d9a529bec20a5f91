// Guest threads, semaphores, the scheduler, loop heads and virtual time, driven the way the game
// drives them: guest programs of translated functions making kernel calls through
// lifted::Syscall, run by zo2zori::RunThreads until the run ends.
#include "host/kernel/threads.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <exception>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "generated/accessors.h"
#include "host/base/reset.h"
#include "host/guest/dispatch.h"
#include "host/kernel/fiber.h"
#include "host/kernel/timers.h"
#include "host/kernel/vblank_timer.h"
#include "lifted/context.h"
#include "tests/support/allocations.h"
#include "tests/support/capture.h"
#include "tests/support/guest_kit.h"
#include "tests/support/guest_program.h"
#include "tests/support/mappings.h"
#include "zo2zori/errors.h"
#include "zo2zori/memory.h"

namespace zo2zori {
namespace {

using lifted::Context;
using lifted::kA0;
using lifted::kGp;
using lifted::kSp;
using lifted::kV0;
using testing::Guest;
using testing::GuestTable;
using testing::Hex32;
using testing::MappingOf;
using testing::kBudget;
using testing::kRealTime;
using testing::Outcome;
using testing::S32;
using testing::SpentLoopHead;
using testing::StandIns;
using testing::Sys;

// Kernel service numbers.
enum : int {
  // Sys takes one of these numbers followed by the arguments. The translated functions further
  // down make the same calls by hand, with the number in v1, the arguments in a0 and a1 and the
  // result in v0. The run's statistics count service n at index n + 256.
  kExit = 4,
  kCreateThread = 32,
  kStartThread = 34,
  kExitThread = 35,
  kChangeThreadPriority = 41,
  kRotateThreadReadyQueue = 43,
  kGetThreadId = 47,
  kReferThreadStatus = 48,
  kSleepThread = 50,
  kWakeupThread = 51,
  kSuspendThread = 55,
  kResumeThread = 57,
  kCreateSema = 64,
  kSignalSema = 66,
  kWaitSema = 68,
  kPollSema = 69,
};

// Blank period of virtual time. It has to be exact to the nanosecond, because one test multiplies
// it by 601 and compares the clock for equality: 601 x 16683333 = 10026683133 ns.
constexpr u32 kFrameNs = 16683333;

// ---- the scheduler's rules, one guest program per case ----

struct SchedulerCase {
  const char* name;
  u32 (*program)(Guest&);  // lays the program out; returns the first thread's entry
  // What the guest functions logged, entries joined by single spaces. The order of the entries is
  // the order in which the threads ran, so this string is the real check of the scheduling rule.
  const char* log;
  const char* outcome;
  // Frames delivered by the end of the run: 0 where some thread could go on until the end, 601
  // where all threads waited, one more than the 600 fruitless frames the message speaks of.
  u64 frames;
};

// A smaller number is more urgent, and the first thread starts at priority 0, so workers run only
// once it lowers itself or blocks. When its function returns, ready threads still run on, and the
// run ends with GuestExit 0 when none is left that can. That is why some logs end with a worker's
// entry after the first thread's last one.
const SchedulerCase kSchedulerCases[] = {
    {"priority 5 runs before two 10s; of those, the one made ready first, whatever the ids",
     [](Guest& g) {
       const u32 a = g.Worker(10, [&g](Context&) { g.Log("A"); });
       const u32 b = g.Worker(10, [&g](Context&) { g.Log("B"); });
       const u32 c = g.Worker(5, [&g](Context&) { g.Log("C"); });
       return g.Function([&g, a, b, c](Context& m) {
         // The first thread has id 1, so the three creations return 2, 3 and 4. Starting ib before
         // ia is what tells ready order from id order: the log must read C B A, where a queue
         // sorted by id would give C A B.
         const i32 ia = Sys(m, kCreateThread, a), ib = Sys(m, kCreateThread, b), ic = Sys(m, kCreateThread, c);
         g.Log("ids" + std::to_string(ia) + std::to_string(ib) + std::to_string(ic));
         Sys(m, kStartThread, ib);  // none of them preempts the first thread (priority 0)
         Sys(m, kStartThread, ia);
         Sys(m, kStartThread, ic);
         g.Log("old=", Sys(m, kChangeThreadPriority, 0, 50));  // gives way to all three
       });
     },
     "ids234 C B A old=0", "GuestExit 0", 0},

    {"ChangeThreadPriority returns the old priority; GetThreadId",
     [](Guest& g) {
       return g.Function([&g](Context& m) {
         // a0 = 0 means the calling thread. The result is the priority before the change, so the
         // log reads 0, then 7, then 9 when the same thread is named by its id 1. The unknown id
         // 99 gives -1 and changes nothing here.
         g.Log("", Sys(m, kChangeThreadPriority, 0, 7));
         g.Log("", Sys(m, kChangeThreadPriority, 0, 9));
         g.Log("", Sys(m, kChangeThreadPriority, 1, 3));
         g.Log("", Sys(m, kChangeThreadPriority, 99, 1));
         g.Log("id=", Sys(m, kGetThreadId));
       });
     },
     "0 7 9 -1 id=1", "GuestExit 0", 0},

    {"RotateThreadReadyQueue with the own priority goes behind its equals; any other a0 does nothing",
     [](Guest& g) {
       const u32 x = g.Worker(10, [&g](Context&) { g.Log("X"); });
       const u32 y = g.Worker(10, [&g](Context&) { g.Log("Y"); });
       return g.Function([&g, x, y](Context& m) {
         Sys(m, kStartThread, Sys(m, kCreateThread, x));
         Sys(m, kStartThread, Sys(m, kCreateThread, y));
         Sys(m, kChangeThreadPriority, 0, 10);  // equal priority never preempts
         g.Log("same");
         g.Log("r11=", Sys(m, kRotateThreadReadyQueue, 11));
         // The caller moves behind X and Y, which both run to their end inside this call. The
         // result is logged only after the call returns, so r10=0 comes last.
         g.Log("r10=", Sys(m, kRotateThreadReadyQueue, 10));
       });
     },
     "same r11=0 X Y r10=0", "GuestExit 0", 0},

    {"equal priority never preempts: StartThread, SignalSema, WakeupThread",
     [](Guest& g) {
       const u32 t = g.Worker(10, [&g](Context& c) {
         g.Log("T-waits");
         // The semaphore arrives in a0 as the argument given to StartThread. The count is 0, so T
         // blocks here until the first thread signals.
         Sys(c, kWaitSema, static_cast<u32>(c.gpr[kA0]));
         g.Log("T-woke");
         Sys(c, kSleepThread);
         g.Log("T-end");
       });
       const u32 sema = g.SemaParams(0);
       return g.Function([&g, t, sema](Context& m) {
         Sys(m, kChangeThreadPriority, 0, 10);
         const i32 s = Sys(m, kCreateSema, sema);
         const i32 id = Sys(m, kCreateThread, t);
         Sys(m, kStartThread, id, s);
         g.Log("started");
         // Both threads have priority 10, so T gets the processor only where the first thread
         // rotates the queue or ends. This rotation lets T run up to its wait; the next one, after
         // the signal, lets it run up to SleepThread. The last wake-up has no rotation after it,
         // so T-end is logged once the first thread has returned.
         Sys(m, kRotateThreadReadyQueue, 10);
         Sys(m, kSignalSema, s);
         g.Log("signalled");
         Sys(m, kRotateThreadReadyQueue, 10);
         Sys(m, kWakeupThread, id);
         g.Log("woken");
       });
     },
     "started T-waits signalled T-woke woken T-end", "GuestExit 0", 0},

    {"a wake-up of a thread that does not sleep makes its next SleepThread return at once",
     [](Guest& g) {
       const u32 w = g.Worker(10, [&g](Context& c) {
         g.Log("W");
         Sys(c, kWakeupThread, 1);  // the sleeping first thread preempts
         g.Log("W-again");
       });
       return g.Function([&g, w](Context& m) {
         // Wake-ups are counted, not merely remembered: two calls on a running thread let the two
         // SleepThread calls below return at once. The third SleepThread finds the count used up
         // and really blocks, which gives W its turn.
         g.Log("", Sys(m, kWakeupThread, 1));
         g.Log("", Sys(m, kWakeupThread, 1));
         g.Log("", Sys(m, kWakeupThread, 99));
         Sys(m, kSleepThread);
         Sys(m, kSleepThread);
         g.Log("slept-twice");
         Sys(m, kStartThread, Sys(m, kCreateThread, w));
         Sys(m, kSleepThread);  // no wake-up left: sleeps
         g.Log("woken");
       });
     },
     "0 0 -1 slept-twice W woken W-again", "GuestExit 0", 0},

    {"SignalSema wakes the most urgent waiter, then the earliest; the count stays 0",
     [](Guest& g) {
       // Makes a worker body that logs name> before its wait and name< with the wait's result
       // after it. The poll that follows must give -1: the signal went straight to the waiter, so
       // no count is left to take.
       auto waiter = [&g](const char* name) {
         return [&g, name](Context& c) {
           const u32 sema = static_cast<u32>(c.gpr[kA0]);
           g.Log(std::string(name) + ">");
           g.Log(std::string(name) + "<", Sys(c, kWaitSema, sema));
           g.Log("poll=", Sys(c, kPollSema, sema));
         };
       };
       const u32 w1 = g.Worker(20, waiter("W1"));
       const u32 w2 = g.Worker(10, waiter("W2"));
       const u32 w3 = g.Worker(10, waiter("W3"));
       const u32 sema = g.SemaParams(0);
       return g.Function([&g, w1, w2, w3, sema](Context& m) {
         const i32 s = Sys(m, kCreateSema, sema);
         const i32 i1 = Sys(m, kCreateThread, w1), i2 = Sys(m, kCreateThread, w2), i3 = Sys(m, kCreateThread, w3);
         Sys(m, kStartThread, i1, s);
         // The semaphore's waiters now line up as W1 (20), W3 (10), W2 (10). W3 is made to wait
         // before W2 although its id is higher, so the signals must wake W3, W2, W1: priority
         // first, then time of arrival, not id.
         Sys(m, kChangeThreadPriority, 0, 30);  // W1 runs and waits first
         Sys(m, kStartThread, i3, s);           // preempts and waits second
         Sys(m, kStartThread, i2, s);           // preempts and waits last
         g.Log("main");
         for (int i = 0; i < 4; ++i) Sys(m, kSignalSema, s);  // the fourth finds no waiter
         // The fourth signal raised the count to 1, so the first poll succeeds and takes it, and
         // the second poll finds 0 and returns -1.
         g.Log("poll=", Sys(m, kPollSema, s));
         g.Log("poll=", Sys(m, kPollSema, s));
         g.Log("signal99=", Sys(m, kSignalSema, 99));
       });
     },
     "W1> W3> W2> main W3<1 poll=-1 W2<1 poll=-1 W1<1 poll=-1 poll=1 poll=-1 signal99=-1", "GuestExit 0", 0},

    {"WaitSema in a handler returns at once",
     [](Guest& g) {
       const u32 sema = g.SemaParams(0);
       return g.Function([&g, sema](Context& m) {
         const i32 s = Sys(m, kCreateSema, sema);
         // With the flag set the kernel takes the caller for an interrupt handler, which must not
         // block. The wait on a count of 0 then returns 1 at once, and the poll after it shows
         // that the count is still 0.
         S().in_handler = true;
         g.Log("", Sys(m, kWaitSema, s));
         S().in_handler = false;
         g.Log("poll=", Sys(m, kPollSema, s));
         g.Log("wait99=", Sys(m, kWaitSema, 99));
       });
     },
     "1 poll=-1 wait99=-1", "GuestExit 0", 0},

    {"StartThread needs a dormant thread",
     [](Guest& g) {
       // T is running when it tries to start itself, so it gets -1, as the first thread does for
       // itself. On success StartThread returns the thread's id, which is the 2 in the log.
       const u32 t = g.Worker(10, [&g](Context& c) { g.Log("T=", Sys(c, kStartThread, Sys(c, kGetThreadId))); });
       return g.Function([&g, t](Context& m) {
         const i32 id = Sys(m, kCreateThread, t);
         g.Log("", Sys(m, kStartThread, 99));
         g.Log("", Sys(m, kStartThread, id));
         g.Log("", Sys(m, kStartThread, id));  // ready
         g.Log("", Sys(m, kStartThread, 1));   // running
         Sys(m, kChangeThreadPriority, 0, 20);
       });
     },
     "-1 2 -1 -1 T=-1", "GuestExit 0", 0},

    {"ExitThread, then StartThread: a fresh start with a zeroed context",
     [](Guest& g) {
       const u32 t = g.Worker(10, [&g](Context& c) {
         // What a newly started thread must see: zeroed registers, vf[0] holding its constant with
         // x = 0 and w = 1, and the run's full budget. The lines before ExitThread soil four of
         // these registers, so state carried over into the second start would print fresh=0.
         const bool fresh = c.gpr[lifted::kS0] == 0 && c.gpr[lifted::kT0] == 0 && c.hi == 0 && c.fpr[2] == 0 &&
                            c.vf[5].u[1] == 0 && c.vf[0].f[3] == 1.0f && c.vf[0].f[0] == 0.0f &&
                            lifted::LoadBudget(c) == kBudget;
         char text[64];
         // All 64 bits of a0 are printed because the sign extension is visible only in the upper
         // half: 0x80001234 must arrive as FFFFFFFF80001234.
         std::snprintf(text, sizeof text, "T a0=%016llX fresh=%d", static_cast<unsigned long long>(c.gpr[kA0]),
                       fresh);
         g.Log(text);
         c.gpr[lifted::kS0] = c.gpr[lifted::kT0] = 0x55;
         c.hi = 1;
         c.fpr[2] = 3;
         c.vf[5].u[1] = 9;
         Sys(c, kExitThread);
         g.Log("after-exit");  // never: the fiber is not resumed
       });
       return g.Function([&g, t](Context& m) {
         const i32 id = Sys(m, kCreateThread, t);
         Sys(m, kStartThread, id, 0x11);
         Sys(m, kChangeThreadPriority, 0, 50);
         // Status 16 is 0x10, dormant: the thread exited while the first thread was at priority
         // 50. From here on a start of it preempts at once, so its second entry is logged before
         // main.
         g.Log("status=", Sys(m, kReferThreadStatus, id, 0));
         Sys(m, kStartThread, id, 0x80001234);  // the argument arrives sign-extended, as lw loads it
         g.Log("main");
       });
     },
     "T a0=0000000000000011 fresh=1 status=16 T a0=FFFFFFFF80001234 fresh=1 main", "GuestExit 0", 0},

    {"SuspendThread and ResumeThread",
     [](Guest& g) {
       const u32 t = g.Worker(10, [&g](Context&) { g.Log("T"); });
       return g.Function([&g, t](Context& m) {
         const i32 id = Sys(m, kCreateThread, t);
         // A dormant thread cannot be suspended, hence -1; once started and ready it can, and the
         // call returns its id 2.
         g.Log("", Sys(m, kSuspendThread, id));  // dormant
         Sys(m, kStartThread, id);
         g.Log("", Sys(m, kSuspendThread, id));
         g.Log("", Sys(m, kSuspendThread, id));  // already suspended
         g.Log("", Sys(m, kSuspendThread, 1));   // the current thread, no handler
         g.Log("", Sys(m, kSuspendThread, 99));
         Sys(m, kChangeThreadPriority, 0, 20);   // a suspended thread is never picked
         g.Log("not-picked");
         // T runs to its end inside this call, so the log shows T before the 2 that the call
         // returns.
         g.Log("", Sys(m, kResumeThread, id));   // ready and more urgent: preempts
         g.Log("", Sys(m, kResumeThread, id));   // not suspended
         S().in_handler = true;
         // The same request that gave -1 above succeeds while in_handler is set. It is undone
         // before the flag is cleared, so the first thread is not left suspended when it returns.
         g.Log("", Sys(m, kSuspendThread, 1));   // the current thread, from a handler
         g.Log("", Sys(m, kResumeThread, 1));
         S().in_handler = false;
       });
     },
     "-1 2 -1 -1 -1 not-picked T 2 -1 1 1", "GuestExit 0", 0},

    {"the first thread's ExitThread ends the game",
     [](Guest& g) {
       return g.Function([&g](Context& m) {
         g.Log("bye");
         Sys(m, kExitThread);
         g.Log("never");
       });
     },
     "bye", "GuestExit 0", 0},

    {"the only thread sleeps forever",
     [](Guest& g) { return g.Function([](Context& m) { Sys(m, kSleepThread); }); }, "",
     "Unimplemented: every thread is waiting, and 600 frames of interrupts woke none:\n    thread 1: sleeping", 601},

    {"every thread waits: the list names each state",
     [](Guest& g) {
       // Worker bodies for the three other states in the list. w blocks on a semaphore with count
       // 0, d is created but not started, and r is suspended while ready; the first thread keeps
       // priority 0, so r cannot run before it is suspended. The list shows r as ready, since
       // suspension is not one of the states it names.
       const u32 w = g.Worker(5, [](Context& c) { Sys(c, kWaitSema, static_cast<u32>(c.gpr[kA0])); });
       const u32 d = g.Worker(5, [](Context&) {});
       const u32 r = g.Worker(5, [](Context&) {});
       const u32 sema = g.SemaParams(0);
       return g.Function([w, d, r, sema](Context& m) {
         const i32 s = Sys(m, kCreateSema, sema);
         Sys(m, kStartThread, Sys(m, kCreateThread, w), s);
         Sys(m, kCreateThread, d);
         const i32 ready = Sys(m, kCreateThread, r);
         Sys(m, kStartThread, ready);
         Sys(m, kSuspendThread, ready);
         Sys(m, kSleepThread);
       });
     },
     "",
     "Unimplemented: every thread is waiting, and 600 frames of interrupts woke none:\n    thread 1: sleeping\n"
     "    thread 2: waiting on a semaphore\n    thread 3: dormant\n    thread 4: ready",
     601},
};

TEST(Scheduler, RulesOfTheReadyQueueSemaphoresAndWakeUps) {
  bool first = true;
  for (const SchedulerCase& c : kSchedulerCases) {
    SCOPED_TRACE(c.name);
    // Scheduler state is global, so a case after the first needs a reset. The reset comes before
    // the Guest is made, and the previous Guest is already gone by then because it lives inside
    // the loop body.
    if (!first) testing::ResetRuntime();
    first = false;
    Guest g;
    const u32 main = c.program(g);
    EXPECT_EQ(g.Run(main), c.outcome);
    EXPECT_EQ(g.Logged(), c.log);
    EXPECT_EQ(S().frame, c.frames);
  }
}

TEST(Scheduler, ReferThreadStatusReportsBitsAndTheRecord) {
  Guest g;
  const u32 wait_entry = g.Function([](Context& c) { Sys(c, kWaitSema, static_cast<u32>(c.gpr[kA0])); });
  const u32 sleep_entry = g.Function([](Context& c) { Sys(c, kSleepThread); });
  const u32 idle_entry = g.Function([](Context&) {});
  const u32 waiter = g.ThreadParams(wait_entry, 5, 0x00140000, 0x2000, 0x00345678);
  const u32 sleeper = g.ThreadParams(sleep_entry, 6);
  const u32 dormant = g.ThreadParams(idle_entry, 10);
  const u32 ready = g.ThreadParams(idle_entry, 10);
  const u32 sema = g.SemaParams(0);
  const u32 record = g.Record();
  struct Seen {
    std::vector<i32> bits;
    std::vector<u32> waiter_record, sleeper_record, ready_record;
    i32 unknown = 0, without_record = 0;
  } seen;
  // Copies the 12 words of the status record out of guest memory. It has to run straight after the
  // call that filled the record, because the next ReferThreadStatus overwrites the same address.
  auto read_record = [record] {
    std::vector<u32> words;
    for (u32 i = 0; i < 12; ++i) words.push_back(static_cast<u32>(GuestMemory().Read(record + 4 * i, 4)));
    return words;
  };
  const u32 main = g.Function([&](Context& m) {
    const i32 s = Sys(m, kCreateSema, sema);
    const i32 w = Sys(m, kCreateThread, waiter), z = Sys(m, kCreateThread, sleeper);
    const i32 d = Sys(m, kCreateThread, dormant), r = Sys(m, kCreateThread, ready);
    Sys(m, kStartThread, w, s);
    Sys(m, kStartThread, z);
    Sys(m, kStartThread, r);
    Sys(m, kWakeupThread, r);               // one pending wake-up for the ready thread
    // Priority 8 lies between the two groups: the waiter (5) and the sleeper (6) run and block,
    // while the dormant and the ready thread (10) do not get to run. So one snapshot below can
    // show five different threads in four states.
    Sys(m, kChangeThreadPriority, 0, 8);    // the waiter and the sleeper block
    // Id 0 stands for the caller. In order the bits are 0x01 running, 0x10 dormant, 0x02 ready,
    // and 0x04 waiting for both the waiter and the sleeper.
    for (const i32 id : {0, d, r, w, z}) seen.bits.push_back(Sys(m, kReferThreadStatus, static_cast<u32>(id), record));
    Sys(m, kSuspendThread, r);
    Sys(m, kSuspendThread, w);
    Sys(m, kSuspendThread, z);
    // Suspending a ready thread replaces its state with 0x08. Suspending a waiting one adds to it,
    // 0x04 + 0x08 = 0x0C, because it still waits for its event.
    for (const i32 id : {r, w, z}) seen.bits.push_back(Sys(m, kReferThreadStatus, static_cast<u32>(id), record));
    Sys(m, kReferThreadStatus, static_cast<u32>(w), record);
    seen.waiter_record = read_record();
    Sys(m, kReferThreadStatus, static_cast<u32>(z), record);
    seen.sleeper_record = read_record();
    Sys(m, kReferThreadStatus, static_cast<u32>(r), record);
    seen.ready_record = read_record();
    // Marks the words at guest address 0, so that a call without a record that wrote through the
    // null address would be noticed.
    testing::PutWords(0, {0xA5A5A5A5, 0xA5A5A5A5});
    seen.without_record = Sys(m, kReferThreadStatus, static_cast<u32>(z), 0);
    seen.unknown = Sys(m, kReferThreadStatus, 99, record);
  });
  EXPECT_EQ(g.Run(main), "GuestExit 0") << "the first thread ended while the others wait or are suspended";
  EXPECT_EQ(seen.bits, (std::vector<i32>{0x01, 0x10, 0x02, 0x04, 0x04, 0x08, 0x0C, 0x0C}));
  // bits, entry, stack, stack size, gp, initial and current priority, 0, 0, wait type and id, wake-ups
  using Words = std::vector<u32>;
  // Word 9 tells the kinds of wait apart: 2 for a semaphore, with its id 1 in word 10, and 1 for
  // sleep, with no id. The last word is the count of pending wake-ups, which is 1 for the thread
  // that was woken while it was ready.
  EXPECT_EQ(seen.waiter_record, (Words{0x0C, wait_entry, 0x00140000, 0x2000, 0x00345678, 5, 5, 0, 0, 2, 1, 0}));
  EXPECT_EQ(seen.sleeper_record, (Words{0x0C, sleep_entry, 0x00180000, 0x4000, 0x00300000, 6, 6, 0, 0, 1, 0, 0}));
  EXPECT_EQ(seen.ready_record, (Words{0x08, idle_entry, 0x00180000, 0x4000, 0x00300000, 10, 10, 0, 0, 0, 0, 1}));
  EXPECT_EQ(seen.without_record, 0x0C);
  EXPECT_EQ(GuestMemory().Read(0, 8), 0xA5A5A5A5A5A5A5A5u) << "a1 = 0 writes nothing";
  EXPECT_EQ(seen.unknown, -1);
}

// ---- an end-to-end guest program of translated functions ----

constexpr u32 kCafeWord = 0x00200000;
constexpr u32 kSemaRecord = 0x00200010;
// Thread parameters, in the same field order as the status record: entry at +4, stack at +8, stack
// size at +12, gp at +16 and priority at +20. Main fills them in before it calls CreateThread.
constexpr u32 kWorkerRecord = 0x00200020;

// 0x00100000 main: lowers its own priority, makes a semaphore (count 0) and a more urgent
// worker, starts it with the semaphore as its argument, waits, checks the worker's word and
// exits with 7 (1 when the word is wrong).
void F_00100000(Context& c) {
  c.gpr[kA0] = 0, c.gpr[lifted::kA1] = 10, c.gpr[lifted::kV1] = kChangeThreadPriority;
  lifted::Syscall(c);
  generated::Write32(kSemaRecord + 4, 1);
  generated::Write32(kSemaRecord + 8, 0);
  c.gpr[kA0] = kSemaRecord, c.gpr[lifted::kV1] = kCreateSema;
  lifted::Syscall(c);
  // The semaphore's id moves to s0 because the next kernel call puts its own result in v0.
  // StartThread and WaitSema both need the id later.
  c.gpr[lifted::kS0] = c.gpr[kV0];
  generated::Write32(kWorkerRecord + 4, 0x00100100);
  generated::Write32(kWorkerRecord + 8, 0x00180000);
  generated::Write32(kWorkerRecord + 12, 0x4000);
  generated::Write32(kWorkerRecord + 16, 0x00300000);
  generated::Write32(kWorkerRecord + 20, 5);
  c.gpr[kA0] = kWorkerRecord, c.gpr[lifted::kV1] = kCreateThread;
  lifted::Syscall(c);
  // The worker has priority 5 against main's 10, so it preempts here, stores its word, signals and
  // ends before this call returns. The WaitSema that follows therefore finds a count of 1 and does
  // not block.
  c.gpr[kA0] = c.gpr[kV0], c.gpr[lifted::kA1] = c.gpr[lifted::kS0], c.gpr[lifted::kV1] = kStartThread;
  lifted::Syscall(c);
  c.gpr[kA0] = c.gpr[lifted::kS0], c.gpr[lifted::kV1] = kWaitSema;
  lifted::Syscall(c);
  c.gpr[kA0] = generated::ReadU32(kCafeWord) == 0xCAFE ? 7 : 1, c.gpr[lifted::kV1] = kExit;
  lifted::Syscall(c);
}

// 0x00100100 worker(a0 = semaphore): stores 0xCAFE and signals.
void F_00100100(Context& c) {
  // The word is stored before the signal, since main may read it as soon as its wait is over. a0
  // still holds the semaphore from StartThread, so only v1 has to be set for the call.
  generated::Write32(kCafeWord, 0xCAFE);
  c.gpr[lifted::kV1] = kSignalSema;
  lifted::Syscall(c);
}

TEST(Scheduler, EndToEndProgramExitsWithSeven) {
  GuestTable table;
  table.Add(0x00100000, F_00100000, "main").Add(0x00100100, F_00100100, "worker").Register();
  SetVirtualClock(true);
  Context ctx{};
  ctx.gpr[kSp] = S32(0x01FFFFF0);
  i32 code = -1;
  try {
    RunThreads(ctx, 0x00100000, kRealTime);
  } catch (const GuestExit& e) {
    code = e.code;
  }
  EXPECT_EQ(code, 7);
  // Main ran twice: from its start to the preemption in StartThread, and from there to Exit. A
  // third run would mean that it blocked in WaitSema. It is still listed as running because Exit
  // ended the run from inside it.
  EXPECT_EQ(ThreadReport(),
            "  thread 1: running, priority 10, entry 0x00100000, ran 2 times\n"
            "  thread 2: dormant, priority 5, entry 0x00100100, ran 1 times\n");
  EXPECT_EQ(RunStats().fault_calls, std::vector<u32>{0x00100000}) << "Exit ends the run from main";
  const Stats& stats = RunStats();
  for (const int n : {kChangeThreadPriority, kCreateSema, kCreateThread, kStartThread, kWaitSema, kSignalSema, kExit}) {
    EXPECT_EQ(stats.services[n + 256], 1u) << "service " << n;
  }
  EXPECT_EQ(stats.services[kSleepThread + 256], 0u);
  EXPECT_EQ(ClockNs(), 1000000000u) << "no loop head and no idle pass: virtual time stood still";
}

// The report lists the last ten entries of a thread's call stack, oldest first, with names.
TEST(Scheduler, ThreadReportShowsTheLastTenCalls) {
  static const char* const kNames[] = {"f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12"};
  Guest g;
  // f1 at 0x00100000 calls f2 at 0x00100100, and so on; f12 sleeps.
  for (u32 i = 0; i < 12; ++i) {
    // The address of the next function in the chain, which is registered only in the next round;
    // that is enough, because the call looks it up when the program runs. It relies on Guest
    // handing out addresses from 0x00100000 in steps of 0x100. 0 marks the end of the chain.
    const u32 next = i < 11 ? 0x00100000 + 0x100 * (i + 1) : 0;
    g.Function(
        [next](Context& c) {
          if (next != 0) {
            lifted::Call(c, next);
          } else {
            Sys(c, kSleepThread);
          }
        },
        kNames[i]);
  }
  EXPECT_EQ(g.Run(0x00100000),
            "Unimplemented: every thread is waiting, and 600 frames of interrupts woke none:\n    thread 1: sleeping");
  // Twelve calls are open when f12 sleeps, so the two oldest, f1 and f2, drop out of the list.
  EXPECT_EQ(ThreadReport(),
            "  thread 1: sleeping, priority 0, entry 0x00100000, ran 1 times\n"
            "      0x00100200 f3\n      0x00100300 f4\n      0x00100400 f5\n      0x00100500 f6\n"
            "      0x00100600 f7\n      0x00100700 f8\n      0x00100800 f9\n      0x00100900 f10\n"
            "      0x00100A00 f11\n      0x00100B00 f12\n");
}

// ---- virtual time ----

constexpr u32 kOrdinaryHead = 0x00100404;
constexpr u32 kIdleHead = 0x00100804;

// One arrival at a loop head in virtual time: the situation before it, and what the clock, the
// loop's budget and the frame count must show after it.
struct LoopHeadCase {
  const char* name;
  bool idle;
  u64 to_blank;  // the next vertical blank is this far away
  bool yield;
  u64 step;      // the clock advances this much
  i64 budget;    // and the loop goes on with this budget
  u64 frames;    // frames delivered at this head
};

// An ordinary head moves the clock by 1 ms and hands out 20000 arrivals, which is 50 ns each. An
// idle head jumps to the next blank but goes at least 12800 ns, which is 256 arrivals at the same
// 50 ns. A yield wins over both: the clock stands still and the saved budget comes back.
const LoopHeadCase kLoopHeadCases[] = {
    {"ordinary loop", false, 10000000, false, 1000000, 20000, 0},
    {"ordinary loop reaching the blank", false, 500000, false, 1000000, 20000, 1},
    {"idle loop, blank 3 ms away", true, 3000000, false, 3000000, 256, 1},
    {"idle loop, blank 12801 ns away", true, 12801, false, 12801, 256, 1},
    {"idle loop, blank 12800 ns away", true, 12800, false, 12800, 256, 1},
    {"idle loop, blank 5000 ns away: the minimum step", true, 5000, false, 12800, 256, 1},
    {"idle loop, blank due now", true, 0, false, 12800, 256, 1},
    {"yield requested: the saved budget, no time", false, 500000, true, 0, 777, 0},
    {"idle loop with a yield requested", true, 5000, true, 0, 777, 0},
};

TEST(VirtualTime, EachLoopHeadAdvancesTheClockAndWritesTheBudget) {
  AddIdleLoop(kIdleHead);
  SetVirtualClock(true);
  struct Seen {
    u64 step;
    i64 budget;
    u64 frames;
  };
  std::vector<Seen> seen;
  Guest g;
  const u32 main = g.Function([&](Context& m) {
    Scheduler& s = S();
    for (const LoopHeadCase& c : kLoopHeadCases) {
      // Sets the distance to the blank by hand, so no case depends on where the one before it left
      // the clock. The results are gathered here and compared after the run, outside the guest
      // thread.
      s.next_blank_ns = ClockNs() + c.to_blank;
      if (c.yield) {
        s.current->yield_requested = true;
        s.current->saved_budget = 777;
      }
      const u64 before = ClockNs(), frames = s.frame;
      SpentLoopHead(m, c.idle ? kIdleHead : kOrdinaryHead);
      seen.push_back({ClockNs() - before, lifted::LoadBudget(m), s.frame - frames});
    }
  });
  EXPECT_EQ(g.Run(main, kRealTime), "GuestExit 0");
  ASSERT_EQ(seen.size(), std::size(kLoopHeadCases));
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(kLoopHeadCases[i].name);
    EXPECT_EQ(seen[i].step, kLoopHeadCases[i].step);
    EXPECT_EQ(seen[i].budget, kLoopHeadCases[i].budget);
    EXPECT_EQ(seen[i].frames, kLoopHeadCases[i].frames);
  }
}

TEST(VirtualTime, TheSeventeenthLoopHeadAfterABlankRaisesTheNext) {
  SetVirtualClock(true);
  std::vector<int> raised;
  Guest g;
  const u32 main = g.Function([&](Context& m) {
    for (int head = 1; head <= 120; ++head) {
      const u64 frames = S().frame;
      SpentLoopHead(m, kOrdinaryHead);
      if (S().frame != frames) raised.push_back(head);
    }
  });
  EXPECT_EQ(g.Run(main, kRealTime), "GuestExit 0");
  // Blanks every 16683333 ns from the start, loop heads every 1 ms.
  EXPECT_EQ(raised, (std::vector<int>{17, 34, 51, 67, 84, 101, 117}));
  EXPECT_EQ(ClockNs(), 1000000000u + 120 * 1000000u);
}

TEST(Scheduler, ThreadsStartWithTheBudgetOfTheRunsMode) {
  // In virtual time threads get the 20000 arrivals of an ordinary head, although the run was asked
  // for with kRealTime. In budget mode the number given to the run is the starting budget of the
  // first thread and of the started one alike.
  struct Case {
    const char* name;
    bool virtual_time;
    i64 budget;
    i64 first, started;
  } const cases[] = {
      {"virtual time", true, kRealTime, 20000, 20000},
      {"budget mode", false, 12345, 12345, 12345},
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!first) testing::ResetRuntime();
    first = false;
    SetVirtualClock(c.virtual_time);
    i64 seen_first = 0, seen_started = 0;
    Guest g;
    const u32 worker = g.Worker(5, [&](Context& t) { seen_started = lifted::LoadBudget(t); });
    const u32 main = g.Function([&](Context& m) {
      seen_first = lifted::LoadBudget(m);
      Sys(m, kStartThread, Sys(m, kCreateThread, worker));
      Sys(m, kChangeThreadPriority, 0, 50);
    });
    EXPECT_EQ(g.Run(main, c.budget), "GuestExit 0");
    EXPECT_EQ(seen_first, c.first);
    EXPECT_EQ(seen_started, c.started);
  }
}

TEST(VirtualTime, OwedBlanksAreTakenOnePerLoopHead) {
  SetVirtualClock(true);
  std::vector<u64> frames;
  std::vector<u32> owed;
  Guest g;
  const u32 main = g.Function([&](Context& m) {
    // Three blanks are outstanding, one pending and two owed. Taking the pending one turns an owed
    // one into the new pending one, so the heads leave 101, 100 and 0. Four heads advance the
    // clock by 4 ms at most, too little for a blank of the clock's own to join in.
    S().owed_blanks.store(2);
    S().blank_pending.store(true);
    for (int i = 0; i < 4; ++i) {
      SpentLoopHead(m, kOrdinaryHead);
      frames.push_back(S().frame);
      owed.push_back(S().owed_blanks.load() + (S().blank_pending.load() ? 100 : 0));
    }
  });
  EXPECT_EQ(g.Run(main, kRealTime), "GuestExit 0");
  EXPECT_EQ(frames, (std::vector<u64>{1, 2, 3, 3}));
  EXPECT_EQ(owed, (std::vector<u32>{101, 100, 0, 0})) << "owed blanks, +100 while one is pending";
}

TEST(VirtualTime, WithEveryThreadWaitingTheSchedulerSkipsToEachBlank) {
  SetVirtualClock(true);
  Guest g;
  const u32 main = g.Function([](Context& m) { Sys(m, kSleepThread); });
  EXPECT_EQ(g.Run(main, kRealTime),
            "Unimplemented: every thread is waiting, and 600 frames of interrupts woke none:\n    thread 1: sleeping");
  EXPECT_EQ(S().frame, 601u);
  // With no thread to run, the clock jumps exactly from deadline to deadline, so the total is
  // whole periods with no remainder. The 1000000000 is where the virtual clock starts.
  EXPECT_EQ(ClockNs(), 1000000000u + 601ull * kFrameNs);
}

TEST(VirtualTime, AMoreUrgentThreadReadiedFromHostCodeTakesOverAtTheNextLoopHead) {
  SetVirtualClock(true);
  Guest g;
  const u32 t = g.Worker(5, [&g](Context& c) {
    Sys(c, kWaitSema, static_cast<u32>(c.gpr[kA0]));
    g.Log("T");
  });
  const u32 sema = g.SemaParams(0);
  const u32 main = g.Function([&](Context& m) {
    Sys(m, kChangeThreadPriority, 0, 10);
    const i32 s = Sys(m, kCreateSema, sema);
    Sys(m, kStartThread, Sys(m, kCreateThread, t), s);  // runs at once and waits
    SignalSemaphore(99);                                // no such semaphore: ignored
    SignalSemaphore(static_cast<u32>(s));               // ready, but no preemption here
    g.Log("main");
    // T (priority 5) has been ready since the signal, but host code does not switch threads. This
    // head is the first place where the scheduler can let it in ahead of main (10), so T is logged
    // between the two entries of main.
    SpentLoopHead(m, kOrdinaryHead);
    g.Log("after-head");
  });
  EXPECT_EQ(g.Run(main, kRealTime), "GuestExit 0");
  EXPECT_EQ(g.Logged(), "main T after-head");
}

struct RunResult {
  std::string outcome;
  u64 clock;
  u64 frames;
  std::string report;
};

// Two threads with loops, a semaphore hand-off, a sleep forever and an idle loop, in virtual time.
RunResult RunBusyProgram() {
  // The loop counts are chosen to cross budget refills: 45000 and 100000 arrivals exceed the 20000
  // of an ordinary head, so the clock moves in the middle of the loops. The 3000 idle arrivals, at
  // 256 a refill, make more than ten jumps to a blank, which the test below checks.
  AddIdleLoop(kIdleHead);
  SetVirtualClock(true);
  Guest g;
  const u32 worker = g.Worker(5, [](Context& c) {
    const u32 sema = static_cast<u32>(c.gpr[kA0]);
    for (int i = 0; i < 45000; ++i) lifted::LoopHead(c, 0x00100104);
    Sys(c, kWaitSema, sema);
    for (int i = 0; i < 30000; ++i) lifted::LoopHead(c, 0x00100110);
    Sys(c, kSleepThread);
  });
  const u32 sema = g.SemaParams(0);
  const u32 main = g.Function([&](Context& m) {
    Sys(m, kChangeThreadPriority, 0, 10);
    const i32 s = Sys(m, kCreateSema, sema);
    Sys(m, kStartThread, Sys(m, kCreateThread, worker), s);
    for (int i = 0; i < 100000; ++i) lifted::LoopHead(m, kOrdinaryHead);
    Sys(m, kSignalSema, s);
    for (int i = 0; i < 3000; ++i) lifted::LoopHead(m, kIdleHead);
    Sys(m, kExit, 3);
  });
  RunResult r;
  r.outcome = g.Run(main, kRealTime);
  r.clock = ClockNs();
  r.frames = S().frame;
  r.report = ThreadReport();
  return r;
}

// Virtual time must depend on the program alone, not on the host's speed. Outcome, clock, frames
// and thread report of the second run have to equal the first, so anything that lets host time
// leak into the scheduler shows up here.
TEST(VirtualTime, TwoRunsOfOneProgramAgree) {
  const RunResult first = RunBusyProgram();
  testing::ResetRuntime();
  const RunResult second = RunBusyProgram();
  EXPECT_EQ(first.outcome, "GuestExit 3");
  EXPECT_GT(first.frames, 10u) << "the idle loop skipped to blanks";
  EXPECT_EQ(second.outcome, first.outcome);
  EXPECT_EQ(second.clock, first.clock);
  EXPECT_EQ(second.frames, first.frames);
  EXPECT_EQ(second.report, first.report);
}

// ---- budget mode and stop requests ----

TEST(BudgetMode, ALoopLongerThanTheBudgetEndsTheRun) {
  struct Case {
    const char* name;
    // With a budget of 100 the hundredth arrival uses up the last of it and still passes; the
    // hundred-and-first finds none left and ends the run with reason 2 at the loop's address.
    int arrivals;  // at the loop head, the first included
    bool on_worker;
    const char* outcome;
  } const cases[] = {
      {"as many arrivals as the budget", 100, false, "GuestExit 0"},
      {"one more", 101, false, "Abort 0x00100404 reason 2"},
      {"one more, on a started thread", 101, true, "Abort 0x00100404 reason 2"},
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!first) testing::ResetRuntime();
    first = false;
    Guest g;
    auto loop = [n = c.arrivals](Context& ctx) {
      for (int i = 0; i < n; ++i) lifted::LoopHead(ctx, kOrdinaryHead);
    };
    const u32 worker = g.Worker(5, loop);
    // The started thread runs once the first thread (priority 0) has ended.
    auto start_worker = [worker](Context& m) { Sys(m, kStartThread, Sys(m, kCreateThread, worker)); };
    const u32 main = c.on_worker ? g.Function(start_worker) : g.Function(loop);
    EXPECT_EQ(g.Run(main, 100), c.outcome);
  }
}

TEST(BudgetMode, AStopRequestEndsTheRunAtTheNextPassOrLoopHead) {
  struct Case {
    const char* name;
    // How the guest reaches the kernel after the stop was asked for. RotateThreadReadyQueue is
    // given 0 because that is the first thread's own priority; another value would do nothing. A
    // scheduler pass has no guest address to report, so it aborts at 0, while a loop head reports
    // its own.
    void (*after_stop)(Context&);
    const char* outcome;
  } const cases[] = {
      {"the next scheduler pass", [](Context& m) { Sys(m, kRotateThreadReadyQueue, 0); }, "Abort 0x00000000 reason 2"},
      {"the next loop head", [](Context& m) { SpentLoopHead(m, kOrdinaryHead); }, "Abort 0x00100404 reason 2"},
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!first) testing::ResetRuntime();
    first = false;
    Guest g;
    const u32 main = g.Function([&c, &g](Context& m) {
      StopRequested()->store(1);
      c.after_stop(m);
      g.Log("went on");
    });
    EXPECT_EQ(g.Run(main), c.outcome);
    EXPECT_EQ(g.Logged(), "");
  }
}

// A real-time run whose thread waits in an idle loop until another host thread signals: a timer
// event lets the loop go on with budget 16; a stop request with budget -1, so that it stops at
// its next arrival. The run's vertical-blank timer is stopped first, so that only the other
// thread ends the wait.
TEST(RealTime, AnIdleWaitEndsWhenAnotherHostThreadSignals) {
  struct Case {
    const char* name;
    void (*signal)();
    i64 budget;
    const char* outcome;
  } const cases[] = {
      {"a timer event", [] { S().timer_pending.store(true); }, 16, "GuestExit 0"},
      {"a stop request", [] { StopRequested()->store(1); }, -1, "Abort 0x00100804 reason 2"},
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!first) testing::ResetRuntime();
    first = false;
    AddIdleLoop(kIdleHead);
    std::thread other;
    i64 budget_after = 0;
    // Starts as true, so a run that ended before the guest read the flag would fail the check as
    // well.
    bool timer_left = true;
    bool timer_started = false;
    Guest g;
    const u32 main = g.Function([&](Context& m) {
      timer_started = testing::BlankTimerRunning();
      // The timer is stopped before the flag is cleared. The other way round it could raise one
      // more blank in between, and that would end the wait in place of the other thread.
      testing::StopBlankTimer();
      S().blank_pending.store(false);
      other = std::thread([&c] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // The event is stored before the sequence number moves and the waiters are woken, so a
        // waiter that wakes finds the reason already there.
        c.signal();
        g_timer_seq.fetch_add(1);
        WakeByAddressAll(&g_timer_seq);
      });
      // The thread still has budget left, so without this request the head would just count an
      // arrival and not enter the idle wait.
      lifted::StorePreempt(m, 1);  // as the vertical-blank timer asks for the loop head
      lifted::LoopHead(m, kIdleHead);
      budget_after = lifted::LoadBudget(m);
      timer_left = S().timer_pending.load();
      // Budget 16 lets this second arrival pass, and the run ends normally. Budget -1 makes it
      // abort with reason 2, which is why the values to check are taken before it.
      lifted::LoopHead(m, kIdleHead);
    });
    EXPECT_EQ(g.Run(main, kRealTime), c.outcome);
    other.join();
    EXPECT_EQ(budget_after, c.budget);
    EXPECT_FALSE(timer_left) << "the loop head took the timer event";
    EXPECT_TRUE(timer_started) << "a real-time run starts the vertical-blank timer";
  }
}

// ---- bad input ----

TEST(BadInput, RecordsOutsideGuestMemoryEndTheRunWithAMemoryFault) {
  struct Case {
    const char* name;
    int service;
    u32 a0, a1;
    // The address in the outcome shows the first field touched: CreateThread begins with the entry
    // at +4, CreateSema with the count at +8, and ReferThreadStatus writes from +0.
    const char* outcome;
  } const cases[] = {
      {"CreateThread's parameters", kCreateThread, 0x40000000, 0, "MemoryFault 0x40000004 read"},
      {"CreateSema's parameters", kCreateSema, 0x40000000, 0, "MemoryFault 0x40000008 read"},
      {"ReferThreadStatus's record", kReferThreadStatus, 0, 0x40000000, "MemoryFault 0x40000000 write"},
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!first) testing::ResetRuntime();
    first = false;
    Guest g;
    const u32 main = g.Function([&c](Context& m) { Sys(m, c.service, c.a0, c.a1); });
    EXPECT_EQ(g.Run(main), c.outcome);
    // Only the first thread exists: a CreateThread that faults on its parameters must not leave a
    // half-made thread in the table.
    EXPECT_EQ(S().threads.size(), 1u);
  }
}

TEST(BadInput, AStackSizeThatWrapsGivesAWrappedStackPointer) {
  struct Case {
    // The expected sp is stack + size - 0x2A0 in 32 bits. 0x00100000 + 0x4000 - 0x2A0 =
    // 0x00103D60; 0xFFFFF000 + 0x2000 wraps to 0x1000, which gives 0xD60; 0x100 + 0 - 0x2A0 goes
    // below 0 and gives 0xFFFFFE60.
    u32 stack, size, sp;
  } const cases[] = {
      {0x00100000, 0x4000, 0x00103D60},
      {0xFFFFF000, 0x2000, 0x00000D60},  // wraps past 2^32
      {0x00000100, 0, 0xFFFFFE60},       // wraps below 0
      {0, 0, 0xFFFFFD60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Hex32(c.stack) + " + " + Hex32(c.size));
    testing::ResetRuntime();
    Guest g;
    u32 sp = 0, gp = 0;
    const u32 entry = g.Function([&](Context& t) {
      sp = static_cast<u32>(t.gpr[kSp]);
      gp = static_cast<u32>(t.gpr[kGp]);
    });
    const u32 params = g.ThreadParams(entry, 5, c.stack, c.size, 0x00345678);
    const u32 main = g.Function([params](Context& m) {
      Sys(m, kStartThread, Sys(m, kCreateThread, params));
      Sys(m, kChangeThreadPriority, 0, 50);  // the worker runs
    });
    EXPECT_EQ(g.Run(main), "GuestExit 0");
    EXPECT_EQ(sp, c.sp);
    EXPECT_EQ(gp, 0x00345678u);
  }
}

// What a run that a guest thread's exception ended shows where the test catches it.
struct Surfaced {
  std::string outcome;
  std::string stack_mapping;  // of the frame that caught it
  bool exception_left_over = true;
};

// Runs a program whose last-started worker calls a function that throws. worker_count includes
// that worker; the others are started before it and just sleep, so with 1 the thrower is thread 2
// and with 2 it is thread 3. The order of registration fixes the addresses the tests expect:
// thrower 0x00100000, worker 0x00100100, idle 0x00100200, main 0x00100300.
template <typename Throw>
Surfaced RunThrowingOn(Guest& g, u32 worker_count, Throw thrower) {
  Surfaced out;
  const u32 nested = g.Function([thrower](Context&) { thrower(); }, "thrower");
  const u32 worker = g.Worker(5, [nested](Context& c) { lifted::Call(c, nested); });
  const u32 idle = g.Worker(5, [](Context& c) { Sys(c, kSleepThread); });
  const u32 main = g.Function([=](Context& m) {
    for (u32 i = 1; i < worker_count; ++i) Sys(m, kStartThread, Sys(m, kCreateThread, idle));
    Sys(m, kStartThread, Sys(m, kCreateThread, worker));
    Sys(m, kSleepThread);
  });
  Context ctx{};
  try {
    RunThreads(ctx, main, kBudget);
  } catch (...) {
    // Looks up which mapping holds this very frame. [stack] means that the catch block runs on the
    // process's main stack and not on the stack of a guest fiber.
    out.stack_mapping = MappingOf(__builtin_frame_address(0)).name;
    // Outcome gets a function that rethrows the exception being handled, which works only inside
    // this catch block.
    out.outcome = Outcome([] { throw; });
  }
  // Has to come after the catch block: inside it the exception is still current, and the check
  // would be true every time.
  out.exception_left_over = std::current_exception() != nullptr || std::uncaught_exceptions() != 0;
  return out;
}

TEST(Exceptions, AnExceptionOnAGuestThreadSurfacesOnTheMainStackWithThatThreadsCalls) {
  Guest g;
  const Surfaced s = RunThrowingOn(g, 1, [] { throw Unimplemented{"from thread 2"}; });
  EXPECT_EQ(s.outcome, "Unimplemented: from thread 2");
  EXPECT_EQ(s.stack_mapping, "[stack]");
  EXPECT_FALSE(s.exception_left_over);
  // main at 0x00100300 started thread 2 (entry 0x00100100), which called 0x00100000.
  EXPECT_EQ(RunStats().fault_calls, (std::vector<u32>{0x00100100, 0x00100000}));
  // Thread 1 still lists its open call, with an empty name because main was registered without
  // one. Thread 2 lists none: the calls it had open when it threw are found in fault_calls.
  EXPECT_EQ(ThreadReport(),
            "  thread 1: sleeping, priority 0, entry 0x00100300, ran 1 times\n"
            "      0x00100300 \n"
            "  thread 2: running, priority 5, entry 0x00100100, ran 1 times\n");
}

// Exceptions leave guest fibers outside their catch blocks: one after the other, from two
// different threads, each surfaces as itself and leaves no exception behind.
TEST(Exceptions, ExceptionsFromTwoThreadsInTurnBothSurface) {
  {
    Guest g;
    // A trap gives reason 1, unlike the reason 2 of a spent budget or a stop request. The throw
    // passes through two translated functions on the worker's fiber before it surfaces.
    const Surfaced s = RunThrowingOn(g, 1, [] { lifted::Trap(0x00123450); });
    EXPECT_EQ(s.outcome, "Abort 0x00123450 reason 1");
    EXPECT_EQ(s.stack_mapping, "[stack]");
    EXPECT_FALSE(s.exception_left_over);
    EXPECT_EQ(RunStats().fault_calls, (std::vector<u32>{0x00100100, 0x00100000}));
  }
  testing::ResetRuntime();
  {
    Guest g;
    const Surfaced s = RunThrowingOn(g, 2, [] { generated::ReadU32(0x40000000); });
    EXPECT_EQ(s.outcome, "MemoryFault 0x40000000 read");
    EXPECT_EQ(s.stack_mapping, "[stack]");
    EXPECT_FALSE(s.exception_left_over);
    EXPECT_EQ(RunStats().fault_calls, (std::vector<u32>{0x00100100, 0x00100000})) << "thread 3's calls";
  }
}

// ---- allocations ----

TEST(Scheduler, SemaphorePingPongsAllocateNothingAfterWarmUp) {
  Guest g;
  const u32 sema = g.SemaParams(0);
  // Starts at the largest value, so the final check also fails if the guest leaves before it has
  // measured anything.
  u64 allocations = ~0ull;
  int pongs = 0;
  const u32 partner = g.Worker(0, [&pongs](Context& c) {
    // A started thread receives a single argument, so the partner derives the second semaphore as
    // ping + 1. Main asserts that the two ids really are neighbours before it starts the partner.
    const u32 ping = static_cast<u32>(c.gpr[kA0]), pong = ping + 1;
    for (;;) {
      Sys(c, kWaitSema, ping);
      ++pongs;
      Sys(c, kSignalSema, pong);
    }
  });
  const u32 main = g.Function([&](Context& m) {
    const i32 ping = Sys(m, kCreateSema, sema), pong = Sys(m, kCreateSema, sema);
    ASSERT_EQ(pong, ping + 1);
    Sys(m, kStartThread, Sys(m, kCreateThread, partner), ping);
    auto rounds = [&](int n) {
      for (int i = 0; i < n; ++i) {
        // Both threads have priority 0, so this signal does not preempt. The switch comes when
        // main blocks on pong; the partner then counts, signals pong and blocks on ping again,
        // which returns the processor to main.
        Sys(m, kSignalSema, ping);
        Sys(m, kWaitSema, pong);
      }
    };
    // Lets the queues and fiber stacks reach their working size before the count is taken. The
    // 10000 rounds after it must then allocate nothing; together with these 100 they make the
    // 10100 pongs checked below.
    rounds(100);
    const u64 before = testing::Allocations();
    rounds(10000);
    allocations = testing::Allocations() - before;
  });
  EXPECT_EQ(g.Run(main), "GuestExit 0");
  EXPECT_EQ(pongs, 10100);
  EXPECT_EQ(allocations, 0u);
}

}  // namespace
}  // namespace zo2zori
