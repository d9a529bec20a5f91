// Guest threads, semaphores, the scheduler and its loop-head hook; interrupt and alarm handlers
// and the delivery of a frame.
#include "host/kernel/threads.h"

#include <time.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <unordered_set>

#include "host/base/notes.h"
#include "host/base/profile.h"
#include "host/base/reset.h"
#include "host/base/settings.h"
#include "host/gs/gs_thread.h"
#include "host/guest/dispatch.h"
#include "host/iop/iop.h"
#include "host/iop/iop_vm.h"
#include "host/kernel/fiber.h"
#include "host/kernel/pacing.h"
#include "host/kernel/timers.h"
#include "host/run/frame_end.h"
#include "host/sound/audio.h"
#include "zo2zori/dispatch.h"
#include "zo2zori/errors.h"
#include "zo2zori/memory.h"

namespace zo2zori {

// Runs the guest's threads as fibers that share one host thread. RunThreads is the home loop: it
// picks the best ready thread, switches to its fiber, and gets control back when that thread
// waits, is preempted, ends or throws. While a thread runs, LoopHead is called from its loops when
// its budget is used up, and delivers blanks, timers, alarms and DMA interrupts on that thread's
// fiber. ThreadSyscall changes thread states and gives way through the home fiber. Pending events
// are kept as atomic flags, and sleepers wait on the sequence words defined here.
std::atomic<u32> g_blank_wake_seq{0};
// The word idle waits sleep on. A waiter reads it before its last look at the pending flags, so a
// change in between makes the wait return at once.
std::atomic<u32> g_timer_seq{0};
// The interrupt status bits. They are set even for a cause that is disabled, so a guest can poll
// them, and they stay set until ClearIntcStat or a reset.
std::atomic<u32> g_intc_stat{0};
// The number of InterruptWait objects alive now.
std::atomic<i32> g_interrupt_waits{0};
bool g_paced = false;
std::atomic<u64> g_real_time_from{0};

namespace {

constexpr u64 kFrameNs = 16683333;
constexpr u64 kThreadStack = 0x100000;
// In virtual time the clock moves when a budget runs out, so this also sets how much guest work
// passes between two clock steps.
constexpr i64 kVirtualBudget = 20000;
// A known idle loop gets less, so it is soon back at the loop head, where the clock can jump on.
constexpr i64 kIdleBudget = 256;
constexpr i64 kAfterWaitBudget = 16;
// Passing this budget to RunThreads without a virtual clock selects a real-time run.
constexpr i64 kNoBudget = INT64_MAX;
// The 601st idle frame in a row ends the run, about ten seconds of guest time.
constexpr u32 kIdleFrameLimit = 600;
constexpr u32 kHandlerSp = 0x1F80000;     // the stack interrupt and alarm handlers run on
constexpr u32 kDStat = 0x1000E010;        // D_STAT: bit n is channel n's completion status
constexpr u64 kIopFrameBudget = 20000000;  // IOP instructions per frame
constexpr i64 kPacedFrameNs = 16683350;   // host time between frames with --paced
constexpr i64 kPaceSlackNs = 100000000;   // further behind than this, pacing starts afresh
constexpr double kHblankHz = 15734.25;    // alarm ticks per guest second

// The steps of a frame that other areas own; tests replace them.
void (*g_apply_settings)(u64) = ApplyScheduledSettings;
void (*g_iop_run)(u64) = iop::Run;
void (*g_frame_done)(u64) = FrameDone;

// --paced: the host time the next frame waits for, once the first paced frame has set it.
bool g_pace_started = false;
i64 g_pace_deadline = 0;

// Sleeps until that monotonic time (at once when it has passed).
void SleepUntilNs(i64 ns) {
  timespec until;
  until.tv_sec = static_cast<time_t>(ns / 1000000000);
  until.tv_nsec = static_cast<long>(ns % 1000000000);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
  }
}

// --paced frames' clock and sleep; tests replace them.
u64 (*g_pace_now)() = HostNs;
void (*g_pace_sleep_until)(i64 ns) = SleepUntilNs;

// Bit 0 asks the run to stop. StopRequested hands out the address, so the flag can be set from
// outside this file.
std::atomic<u8> g_stop{0};

// A function-local set exists from its first use, so addresses can be added even during static
// initialisation.
std::unordered_set<u32>& IdleLoops() {
  static std::unordered_set<u32> loops;
  return loops;
}

const char* StateName(u32 state) {
  static const char* const kNames[] = {"dormant", "ready", "running", "waiting on a semaphore", "sleeping"};
  return state <= kSleeping ? kNames[state] : "?";
}

// Points the call record at the running thread's list. With no thread running, or inside a
// handler, calls go to the scheduler's own list and the thread's stays as it was.
void UseCallsOf(Scheduler& s) {
  g_current_calls = s.current != nullptr && !s.in_handler ? &s.current->calls : &s.idle_calls;
}

Thread* Find(u32 id) {
  Scheduler& s = S();
  const auto it = s.threads.find(id);
  return it != s.threads.end() ? it->second.get() : nullptr;
}

void MakeReady(Thread* t) {
  t->state = kReady;
  // A new, higher number puts the thread behind those of equal priority that were ready before it.
  t->ready_seq = ++S().ready_counter;
}

Thread* PickReady() {
  Thread* best = nullptr;
  for (auto& [id, owned] : S().threads) {
    Thread* t = owned.get();
    // A suspended thread may be ready and still is passed over. One without a fiber has no stack
    // to run on.
    if (t->state != kReady || t->suspended || t->fiber == nullptr) continue;
    // A lower number is a better priority, and the older ready_seq breaks ties. Among priority 10
    // with number 5, priority 10 with number 3 and priority 20 with number 1, the second wins.
    if (best == nullptr || t->priority < best->priority ||
        (t->priority == best->priority && t->ready_seq < best->ready_seq)) {
      best = t;
    }
  }
  return best;
}

void GiveWay() {
  Scheduler& s = S();
  // The caller sets the thread's new state before this: the home loop does not change it, and a
  // thread left as running would not be picked again. Inside a handler nothing happens and the
  // caller simply goes on.
  if (!s.in_handler && s.current != nullptr) SwitchToFiber(s.home_fiber);
}

void Preempt(Thread* t) {
  Scheduler& s = S();
  // Equal priority does not preempt. From a handler no switch is made; the thread stays ready and
  // is considered at the next pick.
  if (s.in_handler || s.current == nullptr || t->priority >= s.current->priority) return;
  MakeReady(s.current);
  GiveWay();
}

void FreshContext(lifted::Context& c) {
  c = lifted::Context{};
  // Register vf0 of the vector unit is the constant (0, 0, 0, 1), so a zeroed context needs its w
  // set.
  c.vf[0].f[3] = 1.0f;
}

// The entry of every thread fiber. It never returns: it always ends by switching home, and an
// exception is carried home outside the catch block (switching inside it would corrupt the host
// thread's exception state, which all fibers share).
void ThreadMain(void* data) {
  Thread* t = static_cast<Thread*>(data);
  try {
    Dispatch(t->context, t->entry);
    // Returning from the entry function ends the thread just as ExitThread does.
    t->state = kDormant;
  } catch (...) {
    S().pending_exception = std::current_exception();
  }
  SwitchToFiber(S().home_fiber);
  // A dormant thread gets a new fiber when started again, so control does not come back to this
  // point.
  __builtin_trap();
}

// The budget a fresh run of a thread starts with.
i64 StartBudget() {
  Scheduler& s = S();
  return s.virtual_time ? kVirtualBudget : s.default_budget;
}

// A vertical blank taken by the EE: a late one is reported (ZO2ZORI_HITCH); owed blanks stay
// pending one at a time; waiters learn of it.
void TakeBlank() {
  Scheduler& s = S();
  if (g_hitch_blanks) {
    const u64 due = g_blank_due_ns.load();
    const u64 now = ClockNs();
    // A due time of 0 means none was recorded. Only a delay above 4 ms is reported.
    if (due != 0 && now > due && now - due > 4000000) {
      const u64 host = HostNs();
      // The window is the delay measured back from now, less its first half millisecond: for a
      // blank 10 ms late, the last 9.5 ms of host time.
      SampleOnly(host - (now - due) + 500000, host);
      std::fprintf(stderr, "[hitch] a blank taken %.1f ms late\n", static_cast<double>(now - due) / 1e6);
    }
    g_blank_due_ns.store(0);
  }
  u32 owed = s.owed_blanks.load();
  while (owed > 0) {
    // Moves one owed blank to pending. With three owed, two remain and the next loop head takes
    // another. A failed exchange reloads the count, and the loop ends if it has become 0.
    if (s.owed_blanks.compare_exchange_weak(owed, owed - 1)) {
      s.blank_pending.store(true);
      break;
    }
  }
  g_blank_wake_seq.fetch_add(1);
  WakeByAddressAll(&g_blank_wake_seq);
}

void DeliverDue() {
  Scheduler& s = S();
  while (DeliverIopReply()) {
  }
  while (s.pending_dmac != 0) {
    const u32 channel = static_cast<u32>(__builtin_ctz(s.pending_dmac));
    // The lowest channel goes first, and its bit is cleared before the handlers run. A handler
    // that posts the same channel therefore sets it anew and this loop serves it again.
    s.pending_dmac &= s.pending_dmac - 1;
    RaiseDmac(channel);
  }
}

// Virtual time: the next blank after the one just reached.
void MoveNextBlank(Scheduler& s, u64 now) {
  const u64 next = s.next_blank_ns + kFrameNs;
  // A clock that jumped past more than one frame gets a single blank, not a burst: due at 100 ms
  // and reached at 140, the next is 140 + 16.68, not 116.68.
  s.next_blank_ns = next > now ? next : now + kFrameNs;
}

// Nanoseconds until the next event of a virtual-time run: the blank, a timer, an alarm.
u64 NanosToNextEvent(Scheduler& s, u64 now) {
  u64 step = s.next_blank_ns > now ? s.next_blank_ns - now : 0;
  const i64 timer = NanosToNextTimerEvent();
  // -1 means there is no such event. It is tested before the cast, which would turn it into a huge
  // number.
  if (timer != -1 && static_cast<u64>(timer) < step) step = static_cast<u64>(timer);
  const i64 alarm = NanosToNextAlarm();
  if (alarm != -1 && static_cast<u64>(alarm) < step) step = static_cast<u64>(alarm);
  return step;
}

bool StopSet() { return (g_stop.load(std::memory_order_relaxed) & 1) != 0; }

// Unlocked blanks: one is taken as soon as the GS has room for another frame. True when it was.
bool TakeUnlockedBlank(Scheduler& s) {
  // Two frames in flight are the limit; above it the EE would only run ahead of the GS.
  if (GsFramesInFlight() >= 2) return false;
  g_last_vblank_ns.store(HostNs());
  s.blank_pending.store(true);
  return true;
}

// A loop in a known idle loop of a real-time run sleeps until something happens.
bool IdleWait(Scheduler& s) {
  const u64 start = HostNs();
  auto done = [&s] {
    return s.blank_pending.load() || s.timer_pending.load() || s.current->yield_requested || StopSet() ||
           IopReplyPending();
  };
  while (!done()) {
    if (g_blank_unlocked.load()) {
      // The blank is only marked pending here; LoopHead delivers it after the wait.
      if (TakeUnlockedBlank(s)) break;
      const u32 seen = g_blank_wake_seq.load();
      // The conditions are looked at again after the word was read, so a wake in between is not
      // missed. The timeout of 1 ms bounds the sleep for changes that wake nobody.
      if (g_blank_unlocked.load() && GsFramesInFlight() >= 2 && !done()) WaitOnAddress(&g_blank_wake_seq, &seen, 4, 1);
      continue;
    }
    const u32 seen = g_timer_seq.load();
    if (done()) break;
    // Sleeps 2 ms at most, so a stop request is noticed even if nothing changes the word.
    WaitOnAddress(&g_timer_seq, &seen, 4, 2);
  }
  RecordIdle(start);
  return true;
}

void LoopHead(lifted::Context& ctx, u32 address) {
  Scheduler& s = S();
  lifted::StorePreempt(ctx, 0);
  // Only the current thread can be switched away from here. A handler, or any other context, that
  // uses up its budget is ended by the exception instead, as is a run asked to stop.
  if (StopSet() || s.in_handler || s.current == nullptr || &ctx != &s.current->context) {
    throw lifted::Abort{address, lifted::kAbortBudget};
  }
  const bool idle_loop = IdleLoops().count(address) != 0;
  const bool idle = s.virtual_time && idle_loop;
  bool waited = false;
  if (s.real_time && idle_loop) waited = IdleWait(s);
  // A requested yield comes before the budget is used up, so it does not move the clock.
  if (s.virtual_time && !s.current->yield_requested) {
    const u64 now = ClockNs();
    // An ordinary loop advances guest time by 1 ms. An idle loop jumps to the next event but by at
    // least 12800 ns: an event 5 ms away gives 5 ms, one 3000 ns away gives 12800.
    u64 step = 1000000;
    if (idle) {
      step = NanosToNextEvent(s, now);
      if (step < 12801) step = 12800;
    }
    AdvanceClock(step);
    const u64 after = ClockNs();
    if (after >= s.next_blank_ns) {
      MoveNextBlank(s, after);
      s.blank_pending.store(true);
    }
    // Set on every clock step, so that timers and alarms are checked against the new time below.
    s.timer_pending.store(true);
  }
  // Read and cleared in one step: a blank raised after this stays pending for the next loop head.
  // TakeBlank may set the flag again for one that is owed.
  const bool blank = s.blank_pending.exchange(false);
  if (blank) TakeBlank();
  const bool timer = s.timer_pending.exchange(false);
  const bool yield = s.current->yield_requested;
  // With a fixed budget and no event to explain the call, the budget is truly used up and the run
  // ends.
  if (!s.virtual_time && !s.real_time && !blank && !timer && !yield) {
    throw lifted::Abort{address, lifted::kAbortBudget};
  }
  s.current->yield_requested = false;
  i64 budget;
  if (yield) {
    // RequestDelivery cut the budget to 0 to get here, so the thread receives what it had left:
    // 700 remaining means 700 again.
    budget = s.current->saved_budget;
  } else if (s.virtual_time) {
    budget = idle ? kIdleBudget : kVirtualBudget;
  } else if (s.real_time && waited) {
    // After a wait the idle loop needs just a few rounds to see whether its condition holds, so it
    // gets a tiny budget.
    budget = kAfterWaitBudget;
  } else {
    budget = s.default_budget;
  }
  if (StopSet()) budget = -1;
  if (s.real_time && (s.blank_pending.load() || s.timer_pending.load())) budget = 0;
  // Stored ahead of the deliveries: a RequestDelivery made during them saves this value and writes
  // 0, which a later store would overwrite.
  lifted::StoreBudget(ctx, budget);

  if (blank) DeliverFrame();
  if (timer) {
    DeliverTimers();
    DeliverAlarms();
  }
  DeliverDue();
  // The deliveries may have readied a better thread. The current one is marked ready and resumes
  // from here when it is picked again.
  Thread* next = PickReady();
  if (next != nullptr && s.current != nullptr && next->priority < s.current->priority) {
    MakeReady(s.current);
    GiveWay();
  }
}

// ---- interrupt and alarm handlers ----

u64 S32(u32 v) { return static_cast<u64>(static_cast<i64>(static_cast<i32>(v))); }

// The registers every handler starts with; the others keep what earlier handlers left.
void PrepareHandlerContext(Scheduler& s) {
  lifted::Context& c = s.handler_context;
  c.gpr[lifted::kSp] = kHandlerSp;
  c.gpr[lifted::kRa] = 0;
  const Thread* from = s.current;
  // With no thread interrupted, the thread with the lowest id supplies gp, which handler code
  // needs to reach its global data.
  if (from == nullptr && !s.threads.empty()) from = s.threads.begin()->second.get();
  if (from != nullptr) c.gpr[lifted::kGp] = from->context.gpr[lifted::kGp];
  lifted::StoreBudget(c, StopSet() ? -1 : s.default_budget);
}

// While a handler runs: in_handler is set and calls go on the scheduler's own stack. Both are
// restored on the way out, by return or exception.
class HandlerScope {
 public:
  // The previous flag is kept rather than assumed false, so a handler run inside another leaves
  // the outer one still marked as a handler.
  explicit HandlerScope(Scheduler& s) : s_(s), saved_(s.in_handler) {
    s_.in_handler = true;
    g_current_calls = &s_.idle_calls;
  }
  ~HandlerScope() {
    s_.in_handler = saved_;
    // Comes after the flag is restored, because UseCallsOf reads it to choose the list.
    UseCallsOf(s_);
  }
  HandlerScope(const HandlerScope&) = delete;
  HandlerScope& operator=(const HandlerScope&) = delete;

 private:
  Scheduler& s_;
  bool saved_;
};

void RunHandler(Scheduler& s, u32 function) {
  HandlerScope scope(s);
  Dispatch(s.handler_context, function);
}

// Runs the handlers of the cause in registration order; whether any ran. A handler may add or
// remove handlers: the ids are taken before the first one runs and each is looked up again
// before it runs, so one removed meanwhile is skipped and one added waits for the next raise.
// The ids of a game's few handlers fit in the inline buffer: a raise allocates nothing.
bool RunHandlers(std::map<u32, Handler>& handlers, u32 cause) {
  constexpr size_t kInline = 16;
  u32 inline_ids[kInline];
  std::vector<u32> more_ids;
  size_t count = 0;
  for (const auto& [id, handler] : handlers) {
    if (handler.cause != cause) continue;
    if (count < kInline) {
      inline_ids[count] = id;
    } else {
      more_ids.push_back(id);
    }
    ++count;
  }
  Scheduler& s = S();
  bool ran = false;
  for (size_t i = 0; i < count; ++i) {
    const auto it = handlers.find(i < kInline ? inline_ids[i] : more_ids[i - kInline]);
    if (it == handlers.end()) continue;
    // A copy, because the handler may remove itself, which destroys the map entry while it runs.
    const Handler handler = it->second;
    PrepareHandlerContext(s);
    s.handler_context.gpr[lifted::kA0] = S32(cause);
    s.handler_context.gpr[lifted::kA1] = S32(handler.arg);
    RunHandler(s, handler.function);
    ran = true;
  }
  return ran;
}

// The three notes of a DMA channel's interrupt, each given once per channel (every time under
// --notes).
enum DmacNote : int { kDmacMasked, kDmacDelivered, kDmacNoHandler };

struct DmacTexts {
  std::string key[3];
  std::string text[3];
};

const DmacTexts& DmacTextsOf(u32 channel) {
  // All texts are built once, on the first note, so later interrupts build no strings.
  static const std::array<DmacTexts, 32> texts = [] {
    std::array<DmacTexts, 32> made;
    for (u32 n = 0; n < 32; ++n) {
      const std::string number = std::to_string(n);
      made[n].key[kDmacMasked] = "dmac " + number + " masked";
      made[n].text[kDmacMasked] = "DMAC: channel " + number + " completed while its interrupt is disabled";
      made[n].key[kDmacDelivered] = "dmac " + number;
      made[n].text[kDmacDelivered] = "DMAC: channel " + number + " interrupt delivered";
      made[n].key[kDmacNoHandler] = "dmac " + number + " none";
      made[n].text[kDmacNoHandler] = "DMAC: channel " + number + " interrupt has no handler";
    }
    return made;
  }();
  return texts[channel];
}

bool g_dmac_noted[32][3];

void ResetDmacNotes() {
  for (auto& channel : g_dmac_noted) {
    for (bool& noted : channel) noted = false;
  }
}

void NoteDmac(u32 channel, DmacNote which) {
  if (g_dmac_noted[channel][which] && !NotingAll()) return;
  g_dmac_noted[channel][which] = true;
  const DmacTexts& texts = DmacTextsOf(channel);
  Note(texts.key[which], texts.text[which]);
}

// ---- frame delivery ----

// --paced: frames follow each other at the host period; a run that falls far behind starts
// afresh from now instead of catching up in a burst.
void PaceFrame() {
  if (!g_pace_started) {
    g_pace_started = true;
    // The deadline starts at now and one period is added below, so the first paced frame already
    // waits a full period.
    g_pace_deadline = static_cast<i64>(g_pace_now());
  }
  g_pace_deadline += kPacedFrameNs;
  const i64 now = static_cast<i64>(g_pace_now());
  // A run 40 ms behind keeps its deadline, so the sleeps return at once until it has caught up. At
  // 150 ms behind, past the 100 ms slack, the deadline becomes now.
  if (now - g_pace_deadline > kPaceSlackNs) g_pace_deadline = now;
  if (g_pace_deadline <= 0) return;
  g_pace_sleep_until(g_pace_deadline);
}

// --real-time-from: guest time goes on from its virtual value on the host clock.
void SwitchToRealTime(Scheduler& s) {
  LeaveVirtualClock();
  s.virtual_time = false;
  // A run that was given a finite budget does not become real time: it goes on without a virtual
  // clock and still ends when the budget is used up.
  s.real_time = s.default_budget == kNoBudget;
  // Events raised by the virtual clock are dropped; from here on they come from the host clock.
  s.blank_pending.store(false);
  s.timer_pending.store(false);
  // Each thread still holds a virtual-time budget, which would bring it to the loop head for no
  // event.
  for (auto& [id, t] : s.threads) lifted::StoreBudget(t->context, s.default_budget);
  if (s.real_time) StartRealTimeThreads();
  AudioResync();
  std::fprintf(stderr, "[host] real time from frame %llu\n", static_cast<unsigned long long>(s.frame));
}

[[noreturn]] void EveryThreadWaits() {
  std::string text =
      "every thread is waiting, and " + std::to_string(kIdleFrameLimit) + " frames of interrupts woke none:";
  for (auto& [id, t] : S().threads) text += "\n    thread " + std::to_string(id) + ": " + StateName(t->state);
  throw Unimplemented{text};
}

void ResetScheduler() {
  Scheduler& s = S();
  // The stacks are unmapped before the records that point to them are destroyed.
  for (auto& [id, t] : s.threads) DeleteFiber(t->fiber);
  s.threads.clear();
  s.next_thread_id = 1;
  s.current = nullptr;
  if (s.home_fiber != nullptr && CurrentFiber() == s.home_fiber) DeleteFiber(s.home_fiber);
  s.home_fiber = nullptr;
  s.ready_counter = 0;
  s.pending_exception = nullptr;
  s.semaphores.clear();
  s.next_semaphore_id = 1;
  s.intc_handlers.clear();
  s.dmac_handlers.clear();
  s.next_handler_id = 1;
  s.intc_mask = s.dmac_mask = 0;
  s.default_budget = 0;
  s.frame = 0;
  s.in_handler = false;
  FreshContext(s.handler_context);
  s.pending_dmac = s.masked_dmac = 0;
  s.real_time = s.virtual_time = false;
  s.next_blank_ns = 0;
  s.blank_pending.store(false);
  s.owed_blanks.store(0);
  s.timer_pending.store(false);
  s.running_context.store(nullptr);
  s.idle_calls.clear();
  {
    std::lock_guard<std::mutex> lock(s.alarm_mutex);
    s.alarms.clear();
    s.next_alarm_id = 1;
  }
  s.first = nullptr;
  // The pointer may still refer to the call list of a thread destroyed above.
  g_current_calls = &s.idle_calls;
  g_stop.store(0);
  g_blank_wake_seq.store(0);
  g_timer_seq.store(0);
  IdleLoops().clear();
  lifted::loop_head_hook = nullptr;
  g_intc_stat.store(0);
  g_interrupt_waits.store(0);
  ResetDmacNotes();
  g_apply_settings = ApplyScheduledSettings;
  g_iop_run = iop::Run;
  g_frame_done = FrameDone;
  g_paced = false;
  g_real_time_from.store(0);
  g_pace_started = false;
  g_pace_deadline = 0;
  g_pace_now = HostNs;
  g_pace_sleep_until = SleepUntilNs;
}

const testing::ResetHook kReset("threads", 10, ResetScheduler);

u32 Arg(const lifted::Context& c, unsigned reg) { return static_cast<u32>(c.gpr[reg]); }

u32 ReadWord(u32 address) { return static_cast<u32>(GuestMemory().Read(address, 4)); }
void WriteWord(u32 address, u32 value) { GuestMemory().Write(address, value, 4); }

// All ones: the -1 that a guest reads as failure.
constexpr u64 kFail = static_cast<u64>(-1);

u64 StatusBits(const Thread& t) {
  // The guest's status bits: 1 running, 2 ready, 4 waiting, 8 suspended, 0x10 dormant. A thread
  // that waits and is suspended shows both, 0x0C.
  switch (t.state) {
    case kDormant: return 0x10;
    case kReady: case kRunning: return t.suspended ? 0x08 : (t.state == kReady ? 0x02 : 0x01);
    default: return t.suspended ? 0x0C : 0x04;
  }
}

}  // namespace

// Until the scheduler exists (static initialisation, tests that call the dispatcher directly)
// calls are kept on a stack of their own.
std::vector<u32> g_boot_calls;
std::vector<u32>* g_current_calls = &g_boot_calls;

Scheduler::Scheduler() {
  handler_context.vf[0].f[3] = 1.0f;
  idle_calls.reserve(1024);
}

// The fibers' stacks go with the scheduler, but only when the process ends on the EE thread's own
// stack: on a guest fiber, or on another host thread, a guest stack may still be in use.
Scheduler::~Scheduler() {
  if (home_fiber == nullptr || CurrentFiber() != home_fiber) return;
  for (auto& [id, t] : threads) DeleteFiber(t->fiber);
  DeleteFiber(home_fiber);
}

Scheduler& S() {
  static Scheduler scheduler;
  return scheduler;
}

std::atomic<u8>* StopRequested() { return &g_stop; }

// True when the address was new, false when it was already listed.
bool AddIdleLoop(u32 address) { return IdleLoops().insert(address).second; }

void DeliverFrame() {
  Scheduler& s = S();
  // The number goes up first, so the settings, the pacing and the frame-end step all see the frame
  // being delivered. This function runs on whichever fiber took the blank.
  ++s.frame;
  g_frame_count.store(s.frame, std::memory_order_relaxed);
  g_apply_settings(s.frame);
  if (g_paced && s.virtual_time) PaceFrame();
  // Set whether or not the interrupts are enabled; the masks further down only decide whether
  // handlers run.
  g_intc_stat.fetch_or((1u << 2) | (1u << 3));  // VBLANK start and end
  const u64 real_from = g_real_time_from.load();
  // Checked after the virtual pacing and before the IOP's share, so the rest of this frame already
  // runs on the real clock.
  if (s.virtual_time && real_from != 0 && s.frame >= real_from) SwitchToRealTime(s);
  {
    Timed iop(Section::kIop);
    g_iop_run(kIopFrameBudget);
  }
  g_frame_done(s.frame);
  // The guest sees the blank only after the frame has ended on the host side.
  if (s.intc_mask & (1u << 2)) RunHandlers(s.intc_handlers, 2);
  if (s.intc_mask & (1u << 3)) RunHandlers(s.intc_handlers, 3);
  DeliverAlarms();
}

void RunThreads(const lifted::Context& ctx, u32 entry, i64 budget) {
  // The loop below has no normal way out. A run ends by an exception: the guest's exit, a stop or
  // used-up budget, an error carried home from a fiber, or every thread waiting too long.
  Scheduler& s = S();
  s.default_budget = budget;
  lifted::loop_head_hook = LoopHead;
  s.virtual_time = VirtualClock();
  s.real_time = budget == kNoBudget && !s.virtual_time;
  if (s.real_time) StartRealTimeThreads();
  s.next_blank_ns = ClockNs() + kFrameNs;
  // A run after an earlier one on this thread (no reset between) starts from a fresh home fiber:
  // the earlier one is given back first.
  if (s.home_fiber != nullptr && CurrentFiber() == s.home_fiber) DeleteFiber(s.home_fiber);
  s.home_fiber = ConvertThreadToFiber(nullptr);

  auto owned = std::make_unique<Thread>();
  Thread* first = owned.get();
  first->id = s.next_thread_id++;
  first->entry = entry;
  // The first thread starts with the caller's registers; threads started by the guest begin from a
  // fresh context instead.
  first->context = ctx;
  first->context.budget = s.virtual_time ? kVirtualBudget : budget;
  first->calls.reserve(256);
  // The fiber keeps a raw pointer to the thread. That holds because the map owns the object
  // through a unique_ptr and moving that pointer does not move the object.
  first->fiber = CreateFiber(kThreadStack, ThreadMain, first);
  if (first->fiber == nullptr) throw Unimplemented{"cannot map the stack of the first guest thread"};
  s.threads.emplace(first->id, std::move(owned));
  s.first = first;
  MakeReady(first);

  u32 idle_frames = 0;
  for (;;) {
    if (s.pending_exception) {
      std::exception_ptr failure = s.pending_exception;
      // Cleared before the rethrow, so that a later run does not throw the same failure again.
      s.pending_exception = nullptr;
      std::rethrow_exception(failure);
    }
    if (StopSet()) throw lifted::Abort{0, lifted::kAbortBudget};
    // Replies and interrupts come before the pick, since their handlers may make a better thread
    // ready.
    DeliverDue();

    if (Thread* t = PickReady()) {
      s.current = t;
      ++t->runs;
      t->state = kRunning;
      // Non-null only while control is on a guest fiber.
      s.running_context.store(&t->context);
      UseCallsOf(s);
      // Returns when the thread waits, is preempted, ends or throws; its state already says which,
      // and an exception is picked up at the top of the loop.
      SwitchToFiber(t->fiber);
      s.running_context.store(nullptr);
      s.current = nullptr;
      UseCallsOf(s);
      // Events that arrived while the thread was leaving are delivered here, before the next
      // thread is chosen.
      if (s.blank_pending.exchange(false)) {
        TakeBlank();
        DeliverFrame();
      }
      if (s.timer_pending.exchange(false)) {
        DeliverTimers();
        DeliverAlarms();
      }
      idle_frames = 0;
      continue;
    }

    // Reached only when no thread can run. If the first thread has ended by then, the program is
    // over, even if others still wait.
    if (s.first->state == kDormant) throw GuestExit{0};
    bool framed = false;
    if (s.virtual_time) {
      const u64 now = ClockNs();
      // With nobody to run, the clock jumps straight to the next event. A timer 3 ms away with the
      // blank at 9 ms moves it by 3 and delivers no frame yet.
      AdvanceClock(NanosToNextEvent(s, now));
      DeliverTimers();
      DeliverAlarms();
      const u64 after = ClockNs();
      if (after >= s.next_blank_ns) {
        MoveNextBlank(s, after);
        DeliverFrame();
        framed = true;
      }
    } else if (s.real_time) {
      const u64 start = HostNs();
      auto pending = [&s] { return s.blank_pending.load() || s.timer_pending.load(); };
      while (!pending() && !StopSet()) {
        {
          Timed iop(Section::kIop);
          // The IOP runs in short slices while the EE waits, as its reply may be the very thing a
          // thread waits for.
          iop::Run(50000);
        }
        // Leaves without taking the reply; DeliverDue at the top of the loop does that.
        if (IopReplyPending()) break;
        if (g_blank_unlocked.load()) {
          if (TakeUnlockedBlank(s)) break;
          const u32 seen = g_blank_wake_seq.load();
          if (g_blank_unlocked.load() && GsFramesInFlight() >= 2 && !pending() && !StopSet() && !IopReplyPending()) {
            WaitOnAddress(&g_blank_wake_seq, &seen, 4, 1);
          }
          continue;
        }
        const u32 seen = g_timer_seq.load();
        if (pending()) break;
        // The short timeout sends the loop back to give the IOP its next slice even if no event
        // comes.
        WaitOnAddress(&g_timer_seq, &seen, 4, 1);
      }
      RecordIdle(start);
      if (s.timer_pending.exchange(false)) {
        DeliverTimers();
        DeliverAlarms();
      }
      if (s.blank_pending.exchange(false)) {
        TakeBlank();
        DeliverFrame();
        framed = true;
      }
    } else {
      // A fixed-budget run has no clock to wait for, so the next frame is delivered at once.
      DeliverFrame();
      framed = true;
    }
    // Counts only frames delivered with no thread having run in between; any switch to a thread
    // sets it back to 0.
    if (framed && ++idle_frames > kIdleFrameLimit) EveryThreadWaits();
  }
}

bool ThreadSyscall(lifted::Context& ctx, int number, u64& result) {
  if (number < -255 || number > 253) return false;
  Scheduler& s = S();
  const u32 a0 = Arg(ctx, lifted::kA0);
  const u32 a1 = Arg(ctx, lifted::kA1);
  switch (number) {
    case 32: {  // CreateThread
      auto t = std::make_unique<Thread>();
      // The guest's parameter block holds the entry at offset 4, the stack at 8, its size at 12,
      // gp at 16 and the priority at 20. No host stack is mapped until StartThread.
      t->entry = ReadWord(a0 + 4);
      t->stack = ReadWord(a0 + 8);
      t->stack_size = ReadWord(a0 + 12);
      t->gp = ReadWord(a0 + 16);
      t->priority = t->initial_priority = static_cast<i32>(ReadWord(a0 + 20));
      t->id = s.next_thread_id++;
      FreshContext(t->context);
      t->calls.reserve(256);
      result = t->id;
      s.threads.emplace(t->id, std::move(t));
      return true;
    }
    case 34: {  // StartThread
      Thread* t = Find(a0);
      // Only a dormant thread can be started, and not the one making the call.
      if (t == nullptr || t->state != kDormant || t == s.current) {
        result = kFail;
        return true;
      }
      FreshContext(t->context);
      t->context.gpr[lifted::kA0] = static_cast<u64>(static_cast<i64>(static_cast<i32>(a1)));
      t->context.gpr[lifted::kGp] = static_cast<u64>(static_cast<i64>(static_cast<i32>(t->gp)));
      // For a stack at 0x300000 of 0x4000 bytes: 0x304000 - 672 = 0x303D60, the same distance
      // below the top that SetupThread uses.
      const u32 sp = t->stack + t->stack_size - 672;
      t->context.gpr[lifted::kSp] = static_cast<u64>(static_cast<i64>(static_cast<i32>(sp)));
      t->context.budget = StartBudget();
      t->calls.clear();
      // The stack of an earlier run is freed here because a thread cannot unmap the stack it is
      // ending on.
      DeleteFiber(t->fiber);
      t->fiber = CreateFiber(kThreadStack, ThreadMain, t);
      if (t->fiber == nullptr) {
        result = kFail;
        return true;
      }
      MakeReady(t);
      result = a0;
      // If the new thread is better, the caller stops here and its call completes only when it is
      // picked again.
      Preempt(t);
      return true;
    }
    case 35: case 36: {  // ExitThread, ExitDeleteThread
      result = 0;
      if (s.current != nullptr) {
        s.current->state = kDormant;
        // In a handler the interrupted thread is only marked; the handler itself runs on to its
        // end.
        if (!s.in_handler) {
          SwitchToFiber(s.home_fiber);
          __builtin_trap();  // a dormant thread's fiber is never resumed
        }
      }
      return true;
    }
    case 41: case -41: {  // ChangeThreadPriority
      Thread* t = a0 == 0 ? s.current : Find(a0);
      if (t == nullptr) {
        result = kFail;
        return true;
      }
      // The result is the old priority, read before it is replaced.
      result = static_cast<u64>(static_cast<i64>(t->priority));
      t->priority = static_cast<i32>(a1);
      if (t == s.current) {
        // Lowering its own priority can leave the caller behind a ready thread, which then runs
        // first. An equal one does not displace it.
        Thread* other = PickReady();
        if (other != nullptr && other->priority < t->priority) {
          MakeReady(t);
          GiveWay();
        }
      }
      return true;
    }
    case 43: case -43:  // RotateThreadReadyQueue
      result = 0;
      // Only the running thread's own priority level is rotated: it goes to the back of its
      // equals, so the one that was ready longest runs next.
      if (s.current != nullptr && static_cast<i32>(a0) == s.current->priority && !s.in_handler) {
        MakeReady(s.current);
        GiveWay();
      }
      return true;
    case 47: case -47:  // GetThreadId
      result = s.current != nullptr ? s.current->id : 1;
      return true;
    case 48: case -49: {  // ReferThreadStatus
      Thread* t = a0 == 0 ? s.current : Find(a0);
      if (t == nullptr) {
        result = kFail;
        return true;
      }
      const u32 bits = static_cast<u32>(StatusBits(*t));
      if (a1 != 0) {
        // The guest's wait kinds: 1 for sleeping, 2 for a semaphore, 0 for neither.
        const u32 wait_type = t->state == kWaitingSema ? 2 : t->state == kSleeping ? 1 : 0;
        const u32 record[12] = {bits, t->entry, t->stack, t->stack_size, t->gp,
                                static_cast<u32>(t->initial_priority), static_cast<u32>(t->priority), 0, 0,
                                wait_type, t->state == kWaitingSema ? t->wait_sema : 0,
                                static_cast<u32>(t->wakeups)};
        for (u32 i = 0; i < 12; ++i) WriteWord(a1 + 4 * i, record[i]);
      }
      result = bits;
      return true;
    }
    case 50:  // SleepThread
      result = 0;
      if (s.current != nullptr) {
        // Wakeups sent before the sleep are remembered: after two of them, two SleepThread calls
        // return at once and the third sleeps.
        if (s.current->wakeups > 0) {
          --s.current->wakeups;
        } else {
          s.current->state = kSleeping;
          GiveWay();
        }
      }
      return true;
    case 51: case 52: case -52: {  // WakeupThread, iWakeupThread
      Thread* t = Find(a0);
      if (t == nullptr) {
        result = kFail;
        return true;
      }
      result = 0;
      if (t->state == kSleeping) {
        MakeReady(t);
        Preempt(t);
      } else {
        ++t->wakeups;
      }
      return true;
    }
    case 55: case -56: {  // SuspendThread, iSuspendThread
      Thread* t = Find(a0);
      if (t == nullptr || t->state == kDormant || t->suspended || (t == s.current && !s.in_handler)) {
        result = kFail;
        return true;
      }
      // The state is left alone: a waiting thread can still be signalled and become ready while
      // suspended, but it is not picked until ResumeThread.
      t->suspended = true;
      result = a0;
      return true;
    }
    case 57: case -58: {  // ResumeThread, iResumeThread
      Thread* t = Find(a0);
      if (t == nullptr || !t->suspended) {
        result = kFail;
        return true;
      }
      t->suspended = false;
      result = a0;
      // Only a ready thread can take over; one still waiting just loses the mark.
      if (t->state == kReady) Preempt(t);
      return true;
    }
    case 64: {  // CreateSema
      Semaphore sema;
      // The parameter block has the maximum at offset 4 and the starting count at 8.
      sema.count = static_cast<i32>(ReadWord(a0 + 8));
      sema.max_count = static_cast<i32>(ReadWord(a0 + 4));
      const u32 id = s.next_semaphore_id++;
      s.semaphores.emplace(id, sema);
      result = id;
      return true;
    }
    case 65:  // DeleteSema
      s.semaphores.erase(a0);
      result = a0;
      return true;
    case 66: case 67: case -66: case -67: {  // SignalSema, iSignalSema
      const auto it = s.semaphores.find(a0);
      if (it == s.semaphores.end()) {
        result = kFail;
        return true;
      }
      result = a0;
      Thread* waiter = nullptr;
      for (auto& [id, owned] : s.threads) {
        Thread* t = owned.get();
        if (t->state != kWaitingSema || t->wait_sema != a0) continue;
        // The best priority wins, then the longest wait: WaitSema stamped ready_seq when the wait
        // began.
        if (waiter == nullptr || t->priority < waiter->priority ||
            (t->priority == waiter->priority && t->ready_seq < waiter->ready_seq)) {
          waiter = t;
        }
      }
      // The signal goes directly to the waiter and the count stays as it is; the woken WaitSema
      // takes nothing from it either. Raising the count here as well would let a second thread
      // through on one signal.
      if (waiter != nullptr) {
        MakeReady(waiter);
        Preempt(waiter);
      } else {
        ++it->second.count;
      }
      return true;
    }
    case 68: {  // WaitSema
      const auto it = s.semaphores.find(a0);
      if (it == s.semaphores.end()) {
        result = kFail;
        return true;
      }
      result = a0;
      if (it->second.count > 0) {
        --it->second.count;
      } else if (s.current != nullptr && !s.in_handler) {
        s.current->state = kWaitingSema;
        s.current->wait_sema = a0;
        // Records the start of the wait, so that signals serve equal priorities in order of
        // arrival.
        s.current->ready_seq = ++s.ready_counter;
        // Comes back once a signal has made the thread ready; the result was set before the wait.
        GiveWay();
      }
      return true;
    }
    case 69: case -69: {  // PollSema
      const auto it = s.semaphores.find(a0);
      // An unknown semaphore and one without a free count give the same answer, and the caller
      // does not wait.
      if (it == s.semaphores.end() || it->second.count <= 0) {
        result = kFail;
        return true;
      }
      --it->second.count;
      result = a0;
      return true;
    }
    case 16: case -16:    // AddIntcHandler (a2, the position, is ignored: registration order)
    case 18: case -18: {  // AddDmacHandler
      // One counter serves both maps, so an id is not shared by an INTC and a DMAC handler.
      const u32 id = s.next_handler_id++;
      auto& handlers = number == 16 || number == -16 ? s.intc_handlers : s.dmac_handlers;
      handlers[id] = Handler{a0, a1, Arg(ctx, lifted::kA3)};
      result = id;
      return true;
    }
    case 17: case -17:  // RemoveIntcHandler
      s.intc_handlers.erase(a1);
      result = 0;
      return true;
    case 19: case -19:  // RemoveDmacHandler
      s.dmac_handlers.erase(a1);
      result = 0;
      return true;
    case 20: case -20:  // _EnableIntc: causes raised before are not replayed
      s.intc_mask |= 1u << (a0 & 31);
      result = 1;
      return true;
    case 21: case -21:  // _DisableIntc
      s.intc_mask &= ~(1u << (a0 & 31));
      result = 1;
      return true;
    case 22: case -22: {  // _EnableDmac: a completion kept while disabled is replayed when the
                          // guest has not acknowledged it in D_STAT
      const u32 channel = a0 & 31;
      const u32 bit = 1u << channel;
      s.dmac_mask |= bit;
      if (s.masked_dmac & bit) {
        if (ReadWord(kDStat) & bit) PostDmac(channel);
        // Forgotten whether or not it was replayed, so one completion is delivered at most once.
        // Channel 5, finished while disabled and acknowledged since, raises nothing.
        s.masked_dmac &= ~bit;
      }
      result = 1;
      return true;
    }
    case 23: case -23:  // _DisableDmac
      s.dmac_mask &= ~(1u << (a0 & 31));
      result = 1;
      return true;
    case 252: case -252: case -254: {  // SetAlarm, iSetAlarm
      // The tick count is 16 bits wide; higher bits of the argument are ignored.
      const u32 ticks = a0 & 0xFFFF;
      i32 id;
      {
        std::lock_guard<std::mutex> lock(s.alarm_mutex);
        id = s.next_alarm_id++;
        Scheduler::Alarm& alarm = s.alarms[id];
        alarm.handler = a1;
        alarm.arg = Arg(ctx, lifted::kA2);
        alarm.ticks = ticks;
        // Converts horizontal-blank ticks to guest time: 60 ticks are 60 / 15734.25 s, about 3.81
        // ms from now.
        alarm.due_ns = ClockNs() + static_cast<u64>(static_cast<double>(ticks) * 1000000000.0 / kHblankHz);
      }
      RequestDelivery();
      result = static_cast<u64>(static_cast<i64>(id));
      return true;
    }
    case 253: case -253: case -255: {  // ReleaseAlarm, iReleaseAlarm
      std::lock_guard<std::mutex> lock(s.alarm_mutex);
      // An alarm that has already gone off was erased before its handler ran, so releasing it then
      // fails.
      result = s.alarms.erase(static_cast<i32>(a0)) != 0 ? 0 : kFail;
      return true;
    }
    default:
      return false;
  }
}

// The host's counterpart of SignalSema: it chooses the waiter the same way but switches to nobody.
// The thread becomes ready and runs at a later pick; an unknown id is ignored.
void SignalSemaphore(u32 id) {
  Scheduler& s = S();
  const auto it = s.semaphores.find(id);
  if (it == s.semaphores.end()) return;
  Thread* waiter = nullptr;
  for (auto& [tid, owned] : s.threads) {
    Thread* t = owned.get();
    if (t->state != kWaitingSema || t->wait_sema != id) continue;
    if (waiter == nullptr || t->priority < waiter->priority ||
        (t->priority == waiter->priority && t->ready_seq < waiter->ready_seq)) {
      waiter = t;
    }
  }
  if (waiter != nullptr) {
    MakeReady(waiter);
  } else {
    ++it->second.count;
  }
}

std::string ThreadReport() {
  std::string out;
  char line[256];
  for (auto& [id, t] : S().threads) {
    std::snprintf(line, sizeof line, "  thread %u: %s%s, priority %d, entry 0x%08X, ran %llu times\n", id,
                  StateName(t->state), t->suspended ? " (suspended)" : "", t->priority, t->entry,
                  static_cast<unsigned long long>(t->runs));
    out += line;
    // Only the last ten calls are listed: with 25 recorded, it starts at index 15.
    const size_t from = t->calls.size() > 10 ? t->calls.size() - 10 : 0;
    for (size_t i = from; i < t->calls.size(); ++i) {
      const char* name = FunctionName(t->calls[i]);
      std::snprintf(line, sizeof line, "      0x%08X %s\n", t->calls[i], name != nullptr ? name : "");
      out += line;
    }
  }
  return out;
}

void ForEachContext(void (*fn)(lifted::Context&)) {
  Scheduler& s = S();
  for (auto& [id, t] : s.threads) fn(t->context);
  // Handlers run on registers of their own that belong to no thread, so they are visited
  // separately.
  fn(s.handler_context);
}

std::vector<u32> InterruptedCalls() {
  Scheduler& s = S();
  // While a handler runs, its calls go to the scheduler's list, so the thread's own list still
  // shows where it was interrupted.
  if (s.in_handler && s.current != nullptr) return s.current->calls;
  return {};
}

int GuestCallsNow(unsigned*, int) { return 0; }

void RaiseIntc(u32 cause) {
  const u32 bit = 1u << (cause & 31);
  g_intc_stat.fetch_or(bit);
  Scheduler& s = S();
  // Runs the handlers at once, on the caller's stack. A disabled cause leaves its status bit and
  // is not replayed later.
  if (s.intc_mask & bit) RunHandlers(s.intc_handlers, cause);
}

u32 IntcStat() { return g_intc_stat.load(); }

void ClearIntcStat(u32 bits) { g_intc_stat.fetch_and(~bits); }

void RaiseDmac(u32 channel) {
  Scheduler& s = S();
  const u32 n = channel & 31;
  const u32 bit = 1u << n;
  if (s.dmac_mask & bit) {
    NoteDmac(n, RunHandlers(s.dmac_handlers, channel) ? kDmacDelivered : kDmacNoHandler);
  } else {
    // Kept for _EnableDmac, which may replay it.
    s.masked_dmac |= bit;
    NoteDmac(n, kDmacMasked);
  }
}

void PostDmac(u32 channel) {
  // Only marks the channel; DeliverDue raises it later. Posting twice before then gives a single
  // interrupt.
  S().pending_dmac |= 1u << (channel & 31);
  RequestDelivery();
}

void RequestDelivery() {
  Scheduler& s = S();
  Thread* t = s.current;
  // A second request must not run the exchange again: it would save the 0 written by the first and
  // lose the thread's real budget. In a handler, or with no thread running, the mark is found at
  // the next delivery anyway.
  if (s.in_handler || t == nullptr || t->yield_requested) return;
  // With the budget at 0 the thread comes to its loop head, which hands the saved value back.
  t->saved_budget = lifted::ExchangeBudget(t->context, 0);
  t->yield_requested = true;
}

bool DeliverIopPacketNow() {
  // Only a lone reply is delivered out of turn; with several queued they are left to DeliverDue.
  if (S().in_handler || IopRepliesQueued() != 1) return false;
  return DeliverIopReply();
}

InterruptWait::InterruptWait() {
  g_interrupt_waits.fetch_add(1);
  Scheduler& s = S();
  // Sends the running thread to its loop head promptly, where a fresh budget is stored; the old
  // one is not saved because a real-time run does not count it.
  if (s.real_time && !s.in_handler && s.current != nullptr) {
    lifted::StorePreempt(s.current->context, 1);
    lifted::StoreBudget(s.current->context, 0);
  }
}

InterruptWait::~InterruptWait() { g_interrupt_waits.fetch_sub(1); }

i64 NanosToNextAlarm() {
  Scheduler& s = S();
  std::lock_guard<std::mutex> lock(s.alarm_mutex);
  if (s.alarms.empty()) return -1;
  u64 earliest = UINT64_MAX;
  for (const auto& [id, alarm] : s.alarms) earliest = std::min(earliest, alarm.due_ns);
  const u64 now = ClockNs();
  // An overdue alarm gives 0, which keeps it distinct from the -1 for no alarm.
  return earliest > now ? static_cast<i64>(earliest - now) : 0;
}

// Due alarms run in id order (creation order), not in order of due time. The mutex is released
// while a handler runs: the handler may set or release alarms, and one it sets that is already
// due runs in this same call.
void DeliverAlarms() {
  Scheduler& s = S();
  std::unique_lock<std::mutex> lock(s.alarm_mutex);
  for (;;) {
    // Read again on each pass, so an alarm that falls due while a handler runs is also served now.
    const u64 now = ClockNs();
    auto it = s.alarms.begin();
    while (it != s.alarms.end() && it->second.due_ns > now) ++it;
    if (it == s.alarms.end()) return;
    const i32 id = it->first;
    const Scheduler::Alarm alarm = it->second;
    // Copied and erased before the mutex is released: the handler may change the map, and an alarm
    // goes off only once.
    s.alarms.erase(it);
    lock.unlock();
    PrepareHandlerContext(s);
    s.handler_context.gpr[lifted::kA0] = S32(static_cast<u32>(id));
    s.handler_context.gpr[lifted::kA1] = S32(alarm.ticks);
    s.handler_context.gpr[lifted::kA2] = S32(alarm.arg);
    RunHandler(s, alarm.handler);
    // The next pass searches from the beginning, as no iterator can be trusted after the handler
    // has run.
    lock.lock();
  }
}

namespace testing {

void ReplaceFrameSteps(void (*apply_settings)(u64), void (*iop_run)(u64), void (*frame_done)(u64)) {
  // A null argument puts the real step back, so a test can replace one and keep the others.
  g_apply_settings = apply_settings != nullptr ? apply_settings : ApplyScheduledSettings;
  g_iop_run = iop_run != nullptr ? iop_run : iop::Run;
  g_frame_done = frame_done != nullptr ? frame_done : FrameDone;
}

void ReplacePaceClock(u64 (*now)(), void (*sleep_until)(i64 ns)) {
  g_pace_now = now != nullptr ? now : HostNs;
  g_pace_sleep_until = sleep_until != nullptr ? sleep_until : SleepUntilNs;
}

}  // namespace testing

}  // namespace zo2zori
