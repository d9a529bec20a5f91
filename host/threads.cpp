// Guest threads, semaphores, the scheduler and its loop-head hook.
#include "host/threads.h"

#include <climits>
#include <cstdio>
#include <unordered_set>

#include "host/dispatch.h"
#include "host/fiber.h"
#include "host/host.h"
#include "host/iop.h"
#include "host/iop_vm.h"
#include "host/reset.h"
#include "host/timers.h"
#include "zo2zori/dispatch.h"
#include "zo2zori/errors.h"
#include "zo2zori/memory.h"

namespace zo2zori {

// TakeBlank adds one before it wakes the sleepers on this address, so a waiter that compares
// against the value it read earlier sees a change even if it had not yet gone to sleep.
std::atomic<u32> g_blank_wake_seq{0};
std::atomic<u32> g_timer_seq{0};

namespace {

// One frame is 16.683333 ms, about 59.94 frames a second.
constexpr u64 kFrameNs = 16683333;
constexpr u64 kThreadStack = 0x100000;
constexpr i64 kVirtualBudget = 20000;
constexpr i64 kIdleBudget = 256;
constexpr i64 kAfterWaitBudget = 16;
constexpr i64 kNoBudget = INT64_MAX;
// RunThreads counts frames in a row with no thread to run; at kFrameNs each, 600 of them are about
// ten seconds of guest time.
constexpr u32 kIdleFrameLimit = 600;

// Only bit 0 is tested (StopSet). StopRequested hands out the address, so the flag can be set from
// elsewhere and is noticed at the next loop head or the next pass of RunThreads.
std::atomic<u8> g_stop{0};

// A function-local static is built on first use, so AddIdleLoop works even when called during
// static initialisation.
std::unordered_set<u32>& IdleLoops() {
  static std::unordered_set<u32> loops;
  return loops;
}

// The names are indexed by state number, so their order must follow the state constants, with
// kSleeping last; a larger number gives "?".
const char* StateName(u32 state) {
  static const char* const kNames[] = {"dormant", "ready", "running", "waiting on a semaphore", "sleeping"};
  return state <= kSleeping ? kNames[state] : "?";
}

// Points the call record at the stack that is really running: the current thread's, or idle_calls
// inside a handler or between threads. It must be called again after each change of s.current, as
// RunThreads does on both sides of a switch.
void UseCallsOf(Scheduler& s) {
  g_current_calls = s.current != nullptr && !s.in_handler ? &s.current->calls : &s.idle_calls;
}

Thread* Find(u32 id) {
  Scheduler& s = S();
  const auto it = s.threads.find(id);
  return it != s.threads.end() ? it->second.get() : nullptr;
}

// The rising ready_seq puts the thread behind the others of its priority that are already ready,
// which makes each priority first come, first served.
void MakeReady(Thread* t) {
  t->state = kReady;
  t->ready_seq = ++S().ready_counter;
}

// The lowest priority number wins and the lowest ready_seq breaks a tie: of (40, seq 7), (40, seq
// 5) and (50, seq 1) the second is picked. A suspended thread keeps its kReady state but is passed
// over. Nothing is changed by the pick; null means no thread can run.
Thread* PickReady() {
  Thread* best = nullptr;
  for (auto& [id, owned] : S().threads) {
    Thread* t = owned.get();
    if (t->state != kReady || t->suspended || t->fiber == nullptr) continue;
    if (best == nullptr || t->priority < best->priority ||
        (t->priority == best->priority && t->ready_seq < best->ready_seq)) {
      best = t;
    }
  }
  return best;
}

// Leaves the current thread's fiber for the loop in RunThreads and returns only when that loop
// picks the thread again. The caller must set the thread's new state first, since the loop goes by
// it. In a handler, or with no current thread, it does nothing.
void GiveWay() {
  Scheduler& s = S();
  if (!s.in_handler && s.current != nullptr) SwitchToFiber(s.home_fiber);
}

// Expects t to be ready already. Only a strictly lower priority number takes over: with the
// current thread at 40, a thread at 30 runs at once and one at 40 waits its turn. In a handler
// nothing switches, and t stays ready for a later pick.
void Preempt(Thread* t) {
  Scheduler& s = S();
  if (s.in_handler || s.current == nullptr || t->priority >= s.current->priority) return;
  MakeReady(s.current);
  GiveWay();
}

void FreshContext(lifted::Context& c) {
  c = lifted::Context{};
  // The vector unit's register vf0 reads as (0, 0, 0, 1) on the hardware, and guest code uses it
  // as a constant.
  c.vf[0].f[3] = 1.0f;
}

// The entry of every thread fiber. It never returns: it always ends by switching home, and an
// exception is carried home outside the catch block (switching inside it would corrupt the host
// thread's exception state, which all fibers share).
void ThreadMain(void* data) {
  Thread* t = static_cast<Thread*>(data);
  try {
    Dispatch(t->context, t->entry);
    // Returning from the entry function ends the thread just as ExitThread does, so StartThread
    // may start it again.
    t->state = kDormant;
  } catch (...) {
    // RunThreads rethrows this on the home fiber before it picks another thread.
    S().pending_exception = std::current_exception();
  }
  SwitchToFiber(S().home_fiber);
  // Reached only if this finished fiber were resumed; StartThread makes a new fiber for each start
  // instead.
  __builtin_trap();
}

// The budget a fresh run of a thread starts with.
i64 StartBudget() {
  Scheduler& s = S();
  return s.virtual_time ? kVirtualBudget : s.default_budget;
}

// A vertical blank taken by the EE: owed blanks stay pending one at a time; waiters learn of it.
void TakeBlank() {
  Scheduler& s = S();
  u32 owed = s.owed_blanks.load();
  while (owed > 0) {
    // A failed exchange reloads owed, so the loop retries with the current count. With two blanks
    // owed, one is left and blank_pending is raised again, so a later check takes the next.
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
  // Replies go first and until none is left; then the DMA channels follow, lowest number first.
  while (DeliverIopReply()) {
  }
  while (s.pending_dmac != 0) {
    const u32 channel = static_cast<u32>(__builtin_ctz(s.pending_dmac));
    // Clears the lowest set bit before the channel is raised (0b0110 becomes 0b0100 for channel
    // 1), so a bit set during the call is kept for the next pass.
    s.pending_dmac &= s.pending_dmac - 1;
    RaiseDmac(channel);
  }
}

// Virtual time: the next blank after the one just reached.
void MoveNextBlank(Scheduler& s, u64 now) {
  // Blanks stay on a fixed grid unless the clock has run past a whole frame. With a blank at 100
  // ms and the clock at 101 ms, the next is at 116.68 ms; with the clock at 130 ms the grid
  // restarts and gives 146.68 ms.
  const u64 next = s.next_blank_ns + kFrameNs;
  s.next_blank_ns = next > now ? next : now + kFrameNs;
}

// Nanoseconds until the next event of a virtual-time run: the blank, a timer, an alarm.
u64 NanosToNextEvent(Scheduler& s, u64 now) {
  // A blank already due gives 0, and the timer and alarm can only shorten the step. Their -1 means
  // none is set, so it must be excluded before the unsigned comparison.
  u64 step = s.next_blank_ns > now ? s.next_blank_ns - now : 0;
  const i64 timer = NanosToNextTimerEvent();
  if (timer != -1 && static_cast<u64>(timer) < step) step = static_cast<u64>(timer);
  const i64 alarm = NanosToNextAlarm();
  if (alarm != -1 && static_cast<u64>(alarm) < step) step = static_cast<u64>(alarm);
  return step;
}

bool StopSet() { return (g_stop.load(std::memory_order_relaxed) & 1) != 0; }

// A loop in a known idle loop of a real-time run sleeps until something happens.
bool IdleWait(Scheduler& s) {
  while (!s.blank_pending.load() && !s.timer_pending.load() && !s.current->yield_requested && !StopSet() &&
         !IopReplyPending()) {
    // The counter is read before the flags are checked again. If an event sets its flag and then
    // bumps the counter after this read, the values differ and the wait returns at once instead of
    // missing it.
    const u32 seen = g_timer_seq.load();
    if (s.blank_pending.load() || s.timer_pending.load() || StopSet()) break;
    // The wait is cut off after 2 ms, so the loop also rechecks yield requests and IOP replies,
    // which the second test does not cover.
    WaitOnAddress(&g_timer_seq, &seen, 4, 2);
  }
  return true;
}

// RunThreads installs this as the hook that lifted code calls at a loop head. It takes what is due
// (blank, timer, yield), stores a new budget, delivers the events and then gives way if a thread
// of higher priority is ready. Throwing Abort is how it ends a run.
void LoopHead(lifted::Context& ctx, u32 address) {
  Scheduler& s = S();
  // Cleared before the pending flags are read, so a request raised from here on is not wiped out.
  lifted::StorePreempt(ctx, 0);
  // Scheduling makes sense only on the current thread's own context and outside a handler, so any
  // other caller is ended as if its budget had run out.
  if (StopSet() || s.in_handler || s.current == nullptr || &ctx != &s.current->context) {
    throw lifted::Abort{address, lifted::kAbortBudget};
  }
  const bool idle_loop = IdleLoops().count(address) != 0;
  const bool idle = s.virtual_time && idle_loop;
  bool waited = false;
  if (s.real_time && idle_loop) waited = IdleWait(s);
  // Virtual time moves on only through visits like this one. A visit caused by a yield request
  // leaves the clock alone.
  if (s.virtual_time && !s.current->yield_requested) {
    const u64 now = ClockNs();
    // An ordinary loop costs 1 ms of virtual time per visit, so a frame passes in about 17 visits.
    u64 step = 1000000;
    if (idle) {
      step = NanosToNextEvent(s, now);
      // An idle loop jumps straight to the next event but by at least 12.8 microseconds, so the
      // clock still moves when an event is already due and the step came out as 0.
      if (step < 12801) step = 12800;
    }
    AdvanceClock(step);
    const u64 after = ClockNs();
    if (after >= s.next_blank_ns) {
      MoveNextBlank(s, after);
      s.blank_pending.store(true);
    }
    s.timer_pending.store(true);
  }
  // The exchange reads and clears in one step, so a blank that arrives afterwards stays pending.
  // TakeBlank may raise the flag again for an owed one.
  const bool blank = s.blank_pending.exchange(false);
  if (blank) TakeBlank();
  const bool timer = s.timer_pending.exchange(false);
  const bool yield = s.current->yield_requested;
  // Without a clock, a visit with nothing pending means that the fixed budget of the run is used
  // up.
  if (!s.virtual_time && !s.real_time && !blank && !timer && !yield) {
    throw lifted::Abort{address, lifted::kAbortBudget};
  }
  s.current->yield_requested = false;
  i64 budget;
  if (yield) {
    // A yield interrupts a budget that was not spent, so the thread goes on with what it had left.
    budget = s.current->saved_budget;
  } else if (s.virtual_time) {
    budget = idle ? kIdleBudget : kVirtualBudget;
  } else if (s.real_time && waited) {
    budget = kAfterWaitBudget;
  } else {
    budget = s.default_budget;
  }
  if (StopSet()) budget = -1;
  // Something became pending again in the meantime, for example an owed blank, so the thread gets
  // no budget to run on with.
  if (s.real_time && (s.blank_pending.load() || s.timer_pending.load())) budget = 0;
  // Stored before the deliveries and the possible switch below, so the thread has its budget
  // whenever it resumes.
  lifted::StoreBudget(ctx, budget);

  if (blank) DeliverFrame();
  if (timer) {
    DeliverTimers();
    DeliverAlarms();
  }
  DeliverDue();
  Thread* next = PickReady();
  // Threads of equal priority do not take over here; they wait until this one blocks or rotates
  // the queue.
  if (next != nullptr && s.current != nullptr && next->priority < s.current->priority) {
    MakeReady(s.current);
    GiveWay();
  }
}

[[noreturn]] void EveryThreadWaits() {
  std::string text = "every thread is waiting, and " + std::to_string(kIdleFrameLimit) + " frames of interrupts woke none:";
  for (auto& [id, t] : S().threads) text += "\n    thread " + std::to_string(id) + ": " + StateName(t->state);
  throw Unimplemented{text};
}

void ResetScheduler() {
  Scheduler& s = S();
  // The map owns the Thread objects but not their fibers, so the fibers have to go before the map
  // is cleared.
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
  s.next_alarm_id = 1;
  s.first = nullptr;
  // The pointer may still lead to the call list of a thread freed above.
  g_current_calls = &s.idle_calls;
  g_stop.store(0);
  g_blank_wake_seq.store(0);
  g_timer_seq.store(0);
  IdleLoops().clear();
  lifted::loop_head_hook = nullptr;
}

const testing::ResetHook kReset("threads", 10, ResetScheduler);

u32 Arg(const lifted::Context& c, unsigned reg) { return static_cast<u32>(c.gpr[reg]); }

u32 ReadWord(u32 address) { return static_cast<u32>(GuestMemory().Read(address, 4)); }
void WriteWord(u32 address, u32 value) { GuestMemory().Write(address, value, 4); }

constexpr u64 kFail = static_cast<u64>(-1);

// The bits are 0x01 running, 0x02 ready, 0x04 waiting, 0x08 suspended and 0x10 dormant. A thread
// that waits while suspended gives both, 0x0C.
u64 StatusBits(const Thread& t) {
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

bool AddIdleLoop(u32 address) { return IdleLoops().insert(address).second; }

void DeliverFrame() {
  // Frame delivery for now counts the frame; the ordered steps of a frame (scheduled settings,
  // the blank interrupts, the IOP step, the frame end, alarms) join it with the interrupt code.
  ++S().frame;
}

// Sets up the clock mode, the home fiber and the first thread, then loops: deliver what is due,
// pick a thread, switch to its fiber and go on when it switches back. With no thread ready, the
// loop advances to the next event instead. It never returns normally; a run ends by GuestExit,
// Abort or another exception.
void RunThreads(const lifted::Context& ctx, u32 entry, i64 budget) {
  Scheduler& s = S();
  s.default_budget = budget;
  lifted::loop_head_hook = LoopHead;
  s.virtual_time = VirtualClock();
  // There are three modes: virtual clock, real time (no budget limit and no virtual clock), and a
  // plain run on a fixed budget with no clock to drive frames.
  s.real_time = budget == kNoBudget && !s.virtual_time;
  if (s.real_time) StartRealTimeThreads();
  s.next_blank_ns = ClockNs() + kFrameNs;
  // The host thread has to be a fiber itself before it can switch to others, and each guest thread
  // comes back to this one.
  s.home_fiber = ConvertThreadToFiber(nullptr);

  auto owned = std::make_unique<Thread>();
  Thread* first = owned.get();
  first->id = s.next_thread_id++;
  first->entry = entry;
  first->context = ctx;
  first->context.budget = s.virtual_time ? kVirtualBudget : budget;
  first->calls.reserve(256);
  first->fiber = CreateFiber(kThreadStack, ThreadMain, first);
  if (first->fiber == nullptr) throw Unimplemented{"cannot map the stack of the first guest thread"};
  s.threads.emplace(first->id, std::move(owned));
  s.first = first;
  MakeReady(first);

  u32 idle_frames = 0;
  for (;;) {
    if (s.pending_exception) {
      std::exception_ptr failure = s.pending_exception;
      // Cleared first, so the same failure is not thrown again if the scheduler is used
      // afterwards.
      s.pending_exception = nullptr;
      std::rethrow_exception(failure);
    }
    if (StopSet()) throw lifted::Abort{0, lifted::kAbortBudget};
    DeliverDue();

    if (Thread* t = PickReady()) {
      // The current thread, the running context and the call list must all be in place before the
      // switch, because guest code and LoopHead use them at once.
      s.current = t;
      ++t->runs;
      t->state = kRunning;
      s.running_context.store(&t->context);
      UseCallsOf(s);
      SwitchToFiber(t->fiber);
      s.running_context.store(nullptr);
      s.current = nullptr;
      UseCallsOf(s);
      // A thread may come back through a blocking service without passing LoopHead, so events
      // still pending are served here too.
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

    // Nothing can run and the first thread has ended, so the program is over, even if other
    // threads still wait.
    if (s.first->state == kDormant) throw GuestExit{0};
    bool framed = false;
    if (s.virtual_time) {
      const u64 now = ClockNs();
      // With every thread waiting, the clock jumps straight to the next event. If that is a timer
      // before the blank, the pass does not count as an idle frame.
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
      while (!s.blank_pending.load() && !s.timer_pending.load() && !StopSet()) {
        // The IOP gets time while the EE idles, as its replies may be what wakes a thread; a reply
        // ends the wait so that DeliverDue can handle it.
        iop::Run(50000);
        if (IopReplyPending()) break;
        const u32 seen = g_timer_seq.load();
        if (s.blank_pending.load() || s.timer_pending.load()) break;
        WaitOnAddress(&g_timer_seq, &seen, 4, 1);
      }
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
      DeliverFrame();
      framed = true;
    }
    // 600 idle frames are allowed and the 601st ends the run. Each thread that gets to run sets
    // the count back to 0.
    if (framed && ++idle_frames > kIdleFrameLimit) EveryThreadWaits();
  }
}

// Returns false for a number it does not serve and leaves result alone; otherwise result holds the
// guest's return value, with -1 for failure. A service that blocks or preempts switches fibers
// inside this call and returns when its thread is picked again.
bool ThreadSyscall(lifted::Context& ctx, int number, u64& result) {
  if (number < -255 || number > 253) return false;
  Scheduler& s = S();
  const u32 a0 = Arg(ctx, lifted::kA0);
  const u32 a1 = Arg(ctx, lifted::kA1);
  switch (number) {
    case 32: {  // CreateThread
      auto t = std::make_unique<Thread>();
      // The guest's parameter block holds the entry at +4, stack at +8, stack size at +12, gp at
      // +16 and priority at +20. The fiber is made only by StartThread.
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
      // The test against s.current matters after an exit inside a handler: the thread is dormant
      // then, but its fiber is still in use and must not be deleted below.
      if (t == nullptr || t->state != kDormant || t == s.current) {
        result = kFail;
        return true;
      }
      FreshContext(t->context);
      // 32-bit values are kept sign-extended in the 64-bit registers, as MIPS does: 0x80001000
      // becomes 0xFFFFFFFF80001000.
      t->context.gpr[lifted::kA0] = static_cast<u64>(static_cast<i64>(static_cast<i32>(a1)));
      t->context.gpr[lifted::kGp] = static_cast<u64>(static_cast<i64>(static_cast<i32>(t->gp)));
      // The stack grows down from its end, with 672 bytes left free above it: a stack at 0x100000
      // of size 0x4000 starts at 0x103D60.
      const u32 sp = t->stack + t->stack_size - 672;
      t->context.gpr[lifted::kSp] = static_cast<u64>(static_cast<i64>(static_cast<i32>(sp)));
      t->context.budget = StartBudget();
      t->calls.clear();
      DeleteFiber(t->fiber);
      t->fiber = CreateFiber(kThreadStack, ThreadMain, t);
      if (t->fiber == nullptr) {
        result = kFail;
        return true;
      }
      MakeReady(t);
      result = a0;
      Preempt(t);
      return true;
    }
    case 35: case 36: {  // ExitThread, ExitDeleteThread
      result = 0;
      if (s.current != nullptr) {
        s.current->state = kDormant;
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
      result = static_cast<u64>(static_cast<i64>(t->priority));
      t->priority = static_cast<i32>(a1);
      // Only a change to the caller's own priority is acted on here. A change to another thread
      // takes effect at the next pick, at a loop head or in RunThreads.
      if (t == s.current) {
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
      if (s.current != nullptr && static_cast<i32>(a0) == s.current->priority && !s.in_handler) {
        // A new ready_seq moves the caller behind its equals; if it has none and nothing better is
        // ready, it is picked again straight away.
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
        // Wakeups that came before the sleep are used up first: after two early WakeupThread
        // calls, the next two SleepThread calls return at once.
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
      // The state is left as it is, so a suspended thread can still receive its semaphore or
      // wakeup and become ready; it runs only after ResumeThread.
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
      if (t->state == kReady) Preempt(t);
      return true;
    }
    case 64: {  // CreateSema
      Semaphore sema;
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
        if (waiter == nullptr || t->priority < waiter->priority ||
            (t->priority == waiter->priority && t->ready_seq < waiter->ready_seq)) {
          waiter = t;
        }
      }
      // The signal goes straight to the waiter, so the count stays as it is: the waiter continues
      // after its GiveWay in WaitSema and takes nothing from the count itself.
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
        // While a thread waits, ready_seq marks when it began, so SignalSema wakes the longest
        // waiter among equal priorities.
        s.current->ready_seq = ++s.ready_counter;
        GiveWay();
      }
      return true;
    }
    case 69: case -69: {  // PollSema
      const auto it = s.semaphores.find(a0);
      if (it == s.semaphores.end() || it->second.count <= 0) {
        result = kFail;
        return true;
      }
      --it->second.count;
      result = a0;
      return true;
    }
    case 16: case 17: case 18: case 19: case 20: case 21: case 22: case 23:
    case -16: case -17: case -18: case -19: case -20: case -21: case -22: case -23:
    case 252: case 253: case -252: case -253: case -254: case -255:
      // Interrupt handlers and alarms are served with the interrupt code, which is not built yet.
      throw Unimplemented{"EE kernel service " + std::to_string(number) +
                          ": interrupt handlers and alarms are not built yet"};
    default:
      return false;
  }
}

// Chooses the waiter as SignalSema does but never switches threads: the woken thread is only made
// ready, and the next pick decides. An unknown id is ignored.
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
    // Only the last ten calls are listed, oldest first: of 14 calls, entries 4 to 13.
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
  fn(s.handler_context);
}

// While a handler runs, calls are recorded in idle_calls, so the interrupted thread's own list
// still shows where it stopped. The result is a copy, and it is empty outside a handler.
std::vector<u32> InterruptedCalls() {
  Scheduler& s = S();
  if (s.in_handler && s.current != nullptr) return s.current->calls;
  return {};
}

int GuestCallsNow(unsigned*, int) { return 0; }

// Interrupt handlers, DMA interrupts and alarms join the scheduler with the interrupt code. Until
// then no alarm can be set (the services end the run) and no channel completion is posted.
i64 NanosToNextAlarm() { return -1; }

void DeliverAlarms() {}

void RaiseDmac(u32 channel) {
  throw Unimplemented{"DMA channel " + std::to_string(channel) + " completed: DMA interrupts are not built yet"};
}

// The vertical-blank timer and the pacing threads are not built yet: a real-time run goes on
// without vertical blanks, and says so.
void StartRealTimeThreads() {
  Note("real-time threads", "the vertical-blank timer is not built yet: this real-time run has no vertical blanks");
}

}  // namespace zo2zori
