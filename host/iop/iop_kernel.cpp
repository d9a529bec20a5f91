// The IOP kernel objects as the interpreted modules see them: threads, alarms and the system clock
// (thbase), semaphores, event flags and message boxes (thsemap, thevent, thmsgbx), interrupt lines,
// the six hardware counters and the vertical blank (intrman, timrman, vblank, loadcore).
//
// Every handler reads a0-a3 of the calling context, leaves its result in v0 and returns an
// Outcome. Threads, semaphores, event flags and message boxes share one id counter (Vm::next_id).
// The handlers only record state and block or wake threads; the scheduler's pass (iop_vm.cpp)
// wakes delayed threads, fires alarms, advances the counters and calls interrupt routines.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/base/reset.h"
#include "host/iop/iop_libs.h"
#include "host/iop/iop_vm.h"

namespace zo2zori::iop {
namespace {

// ---------------------------------------------------------------------------------------------
// Shared by every handler

// The kernel's error numbers.
constexpr i32 kNoThreadContext = -100;   // no calling thread, or called from a handler routine
constexpr i32 kIllegalLine = -101;
constexpr i32 kLineDisabled = -103;
constexpr i32 kLineHasHandler = -104;
constexpr i32 kLineHasNoHandler = -105;
constexpr i32 kNoTimer = -150;
constexpr i32 kUnknownTimer = -151;
constexpr i32 kNoMemory = -400;
constexpr i32 kUnknownThread = -407;
constexpr i32 kUnknownSemaphore = -408;
constexpr i32 kUnknownEventFlag = -409;
constexpr i32 kUnknownMessageBox = -410;
constexpr i32 kNotDormant = -414;
constexpr i32 kNotWaiting = -416;
constexpr i32 kCannotWait = -417;
constexpr i32 kWaitReleased = -418;
constexpr i32 kSemaphoreZero = -419;
constexpr i32 kEventFlagCondition = -421;
constexpr i32 kMessageBoxEmpty = -424;
constexpr i32 kWaitDeleted = -425;

void Result(Context& ctx, i64 value) { ctx.gpr[2] = static_cast<u32>(value); }

// The call is complete and returns value.
Outcome Done(Context& ctx, i64 value) {
  Result(ctx, value);
  return Outcome::Done;
}

// The object under id in one of the kernel's maps; null when there is none.
template <typename Map>
auto* Find(Map& objects, u32 id) {
  auto it = objects.find(id);
  return it == objects.end() ? nullptr : &it->second;
}

Thread* FindThread(Vm& vm, u32 id) { return Find(vm.threads, id); }

// A new semaphore, event flag or message box under the next id, which the call returns.
template <typename Map, typename Object>
Outcome Create(Vm& vm, Context& ctx, Map& objects, Object object) {
  const u32 id = vm.next_id++;
  objects[id] = std::move(object);
  return Done(ctx, id);
}

// True while the thread waits on the object id of that kind.
bool WaitsOn(const Thread& thread, Wait wait, u32 id) {
  return !thread.ready && thread.wait == wait && thread.wait_id == id;
}

// The thread thread_id while it still waits on the object id of that kind; null otherwise (a
// queue may hold threads that have since been released, terminated or deleted).
Thread* Waiter(Vm& vm, u32 thread_id, Wait wait, u32 id) {
  Thread* thread = FindThread(vm, thread_id);
  return thread != nullptr && WaitsOn(*thread, wait, id) ? thread : nullptr;
}

// The calling thread; null while a routine runs under Vm::Call.
Thread* Caller(Vm& vm) { return vm.current == 0 || vm.in_handler ? nullptr : FindThread(vm, vm.current); }

// Ends a thread's wait: its call returns v0.
void Wake(Vm& vm, Thread& thread, i32 v0) {
  thread.ctx.gpr[2] = static_cast<u32>(v0);
  vm.MakeReady(thread);
}

// The end of a call that may have woken a thread: it returns 0 and gives way when a more urgent
// thread became ready.
Outcome ByWakeRule(const Vm& vm, Context& ctx) {
  Result(ctx, 0);
  return vm.reschedule && !vm.in_handler ? Outcome::Yield : Outcome::Done;
}

u64 ReadClock(Vm& vm, u32 address) { return vm.Read32(address) | (u64{vm.Read32(address + 4)} << 32); }

void WriteClock(Vm& vm, u32 address, u64 ticks) {
  vm.Write(address, static_cast<u32>(ticks));
  vm.Write(address + 4, static_cast<u32>(ticks >> 32));
}

// Blocks the calling thread until NowUs reaches wake_at() (read once the caller is known); the call
// returns 0 then, or -417 at once where there is no calling thread.
template <typename WakeAt>
Outcome DelayCaller(Vm& vm, Context& ctx, WakeAt wake_at) {
  Thread* thread = Caller(vm);
  if (thread == nullptr) return Done(ctx, kCannotWait);
  thread->wake_at = wake_at();
  Result(ctx, 0);
  if (!vm.Block(ctx, Wait::Delay, 0)) return Done(ctx, kCannotWait);
  return Outcome::Blocked;
}

// Takes a waiting thread out of the queue of the semaphore or message box it waits on.
void LeaveQueue(Vm& vm, const Thread& thread) {
  if (thread.wait == Wait::Semaphore) {
    Semaphore* sema = Find(vm.semaphores, thread.wait_id);
    if (sema == nullptr) return;
    auto& q = sema->waiters;
    q.erase(std::remove(q.begin(), q.end(), thread.id), q.end());
  } else if (thread.wait == Wait::MessageBox) {
    MessageBox* box = Find(vm.message_boxes, thread.wait_id);
    if (box == nullptr) return;
    auto& q = box->waiters;
    q.erase(std::remove_if(q.begin(), q.end(), [&](const auto& w) { return w.first == thread.id; }), q.end());
  }
}

std::vector<void (*)(Vm&, u32)>& EndHooks() {
  static std::vector<void (*)(Vm&, u32)> hooks;
  return hooks;
}

void Ended(Vm& vm, u32 id) {
  for (auto hook : EndHooks()) hook(vm, id);
}

// The IOP system clock: 36,864,000 ticks a second, that is 4608 ticks every 125 microseconds.
// Both conversions are exact for every 64-bit operand.
u64 UsToTicks(u64 us) { return us / 125 * 4608 + us % 125 * 4608 / 125; }
u64 TicksToUs(u64 ticks) { return ticks / 4608 * 125 + ticks % 4608 * 125 / 4608; }

// ---------------------------------------------------------------------------------------------
// Diagnostics of SignalSema (environment variables, read once; a fresh runtime reads them again)

struct SemaDiagnostics {
  bool lose_read = false;
  u32 lose_at = 0;  // the waiter's resume address; 0: off
  std::optional<u64> lose_after;
  bool lost = false;  // one signal was dropped in this run
  bool trace_read = false;
  std::optional<u32> traced;
  std::map<std::pair<u32, u32>, u64> given;  // (giver, giver address) -> signals so far
};

SemaDiagnostics& Diagnostics() {
  static SemaDiagnostics d;
  return d;
}

void ResetDiagnostics() { Diagnostics() = SemaDiagnostics{}; }

const zo2zori::testing::ResetHook kReset("iop kernel", 30, ResetDiagnostics);

// Step 2 of SignalSema: true when this signal is dropped on purpose.
bool LoseOnPurpose(Vm& vm, u32 id, const Semaphore& sema) {
  SemaDiagnostics& d = Diagnostics();
  if (!d.lose_read) {
    d.lose_read = true;
    if (const char* text = std::getenv("ZO2ZORI_IOP_LOSE_WAKE"))
      d.lose_at = static_cast<u32>(std::strtoul(text, nullptr, 16));
  }
  if (d.lose_at == 0 || d.lost || sema.waiters.empty()) return false;
  if (!d.lose_after) {
    const char* text = std::getenv("ZO2ZORI_IOP_LOSE_AFTER_US");
    d.lose_after = text != nullptr ? std::strtoull(text, nullptr, 10) : 20000000ull;
  }
  if (vm.NowUs() < *d.lose_after) return false;
  const u32 waiter = sema.waiters.front();
  const Thread* thread = FindThread(vm, waiter);
  if (thread == nullptr || thread->ctx.pc != d.lose_at) return false;
  d.lost = true;
  std::fprintf(stderr, "[iop] a signal to semaphore %u lost on purpose (ZO2ZORI_IOP_LOSE_WAKE): thread %u waits on\n",
               id, waiter);
  return true;
}

// Step 6 of SignalSema.
void TraceSignal(u32 id, const Semaphore& sema, bool woke) {
  SemaDiagnostics& d = Diagnostics();
  if (!d.trace_read) {
    d.trace_read = true;
    if (const char* text = std::getenv("ZO2ZORI_SEMA_TRACE"); text != nullptr && *text != '\0') {
      d.traced = static_cast<u32>(std::strtoul(text, nullptr, 10));
    }
  }
  if (!d.traced || *d.traced != id) return;
  const u64 n = ++d.given[{sema.giver, sema.giver_address}];
  if (n > 3 && (n & (n - 1)) != 0) return;
  std::fprintf(stderr, "[sema] %u given by thread %u at 0x%08X (%s), %llu times so far\n", id, sema.giver,
               sema.giver_address, woke ? "woke its waiter" : "counted", static_cast<unsigned long long>(n));
}

// ---------------------------------------------------------------------------------------------
// Event flags

bool Holds(u32 bits, u32 wanted, u32 mode) { return (mode & 1) ? (bits & wanted) != 0 : (bits & wanted) == wanted; }

constexpr u32 kClearMode = 0x10;

// ---------------------------------------------------------------------------------------------
// Interrupt lines and hardware counters

bool RegistrableLine(u32 line) { return line <= 46 || line == 48 || line == 49; }
bool SwitchableLine(u32 line) { return line <= 46 && line != 39; }

struct Counter {
  u32 sources;       // the source bits it accepts
  u32 size;          // bits
  u32 max_prescale;
  u32 address;       // its registers; only forms the timer id
  u32 line;          // its interrupt line
};

// clang-format off
constexpr Counter kCounters[6] = {
    {0xB, 16, 1, 0xBF801100, 4},   {0xD, 16, 1, 0xBF801110, 5},   {0x1, 16, 8, 0xBF801120, 6},
    {0x5, 32, 1, 0xBF801480, 14},  {0x1, 32, 256, 0xBF801490, 15}, {0x1, 32, 256, 0xBF8014A0, 16},
};
// clang-format on

// The order in which AllocHardTimer tries the counters.
constexpr u32 kAllocationOrder[6] = {2, 5, 4, 3, 0, 1};

constexpr u32 TimerId(u32 counter) { return ((counter + 1) << 28) | (kCounters[counter].address >> 4); }

HardTimer* FindTimer(Vm& vm, u32 id) { return Find(vm.hard_timers, id); }

// Counts to the next target from a counter start: the compare value, or a whole wrap when it is 0.
u64 TargetTicks(const HardTimer& timer) { return timer.compare != 0 ? timer.compare : (1ull << timer.size); }

// The vertical-blank grid of the IOP clock.
constexpr u64 kVblankNs = 16683000;

}  // namespace

void OnThreadEnd(void (*hook)(Vm& vm, u32 thread)) {
  auto& hooks = EndHooks();
  if (std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) hooks.push_back(hook);
}

// ---------------------------------------------------------------------------------------------
// Threads (thbase)

Outcome CreateThread(Vm& vm, Context& ctx) {
  const u32 id = vm.next_id++;  // used up even when the call fails
  const u32 record = ctx.gpr[4];
  const u32 entry = vm.Read32(record + 8);
  const u64 size = (u64{vm.Read32(record + 12)} + 15) & ~u64{15};
  const i32 priority = static_cast<i32>(vm.Read32(record + 16));
  const u32 stack = size > 0xFFFFFFF0u ? 0 : vm.Allocate(static_cast<u32>(size));
  if (stack == 0) return Done(ctx, kNoMemory);
  Thread& thread = vm.threads[id];
  thread = Thread{};
  thread.id = id;
  thread.priority = priority;
  thread.entry = entry;
  thread.stack = stack;
  thread.stack_size = static_cast<u32>(size);
  return Done(ctx, id);
}

Outcome DeleteThread(Vm& vm, Context& ctx) {
  const u32 id = ctx.gpr[4];
  Thread* thread = FindThread(vm, id);
  if (thread == nullptr) {
    Result(ctx, kUnknownThread);
  } else if (thread->wait != Wait::Dormant || id == vm.current) {
    Result(ctx, kNotDormant);
  } else {
    vm.Free(thread->stack);
    vm.threads.erase(id);
    Result(ctx, 0);
  }
  return Outcome::Done;
}

namespace {

Outcome Start(Vm& vm, Context& ctx, u32 id, u32 argument) {
  Thread* thread = FindThread(vm, id);
  if (thread == nullptr) return Done(ctx, kUnknownThread);
  if (thread->wait != Wait::Dormant) return Done(ctx, kNotDormant);
  Context& t = thread->ctx;
  t = Context{};
  t.gpr[4] = argument;
  t.gpr[28] = ctx.gpr[28];
  t.gpr[29] = thread->stack + thread->stack_size - 16;
  t.gpr[31] = kThreadReturn;
  t.pc = thread->entry;
  t.npc = thread->entry + 4;
  vm.MakeReady(*thread);
  return ByWakeRule(vm, ctx);
}

}  // namespace

Outcome StartThread(Vm& vm, Context& ctx) { return Start(vm, ctx, ctx.gpr[4], ctx.gpr[5]); }

Outcome StartThreadArgs(Vm& vm, Context& ctx) { return Start(vm, ctx, ctx.gpr[4], ctx.gpr[6]); }

Outcome ExitThread(Vm& vm, Context& ctx) {
  Thread* thread = Caller(vm);
  if (thread == nullptr) return Done(ctx, kNoThreadContext);
  thread->ready = false;
  thread->wait = Wait::Dormant;
  Ended(vm, thread->id);
  return Outcome::Blocked;
}

Outcome TerminateThread(Vm& vm, Context& ctx) {
  const u32 id = ctx.gpr[4];
  Thread* thread = FindThread(vm, id);
  if (thread == nullptr) return Done(ctx, kUnknownThread);
  if (!thread->ready) LeaveQueue(vm, *thread);
  thread->ready = false;
  thread->wait = Wait::Dormant;
  Ended(vm, id);
  Result(ctx, 0);
  // A thread that terminates itself ends its slice here, as ExitThread does: it must not run on
  // (and wait on something) while it is dormant.
  if (id == vm.current && !vm.in_handler) return Outcome::Blocked;
  return Outcome::Done;
}

Outcome ChangeThreadPriority(Vm& vm, Context& ctx) {
  Thread* thread = FindThread(vm, ctx.gpr[4] == 0 ? vm.current : ctx.gpr[4]);
  if (thread == nullptr) return Done(ctx, kUnknownThread);
  thread->priority = static_cast<i32>(ctx.gpr[5]);
  Result(ctx, 0);
  return vm.in_handler ? Outcome::Done : Outcome::Yield;
}

Outcome RotateThreadReadyQueue(Vm& vm, Context& ctx) {
  Result(ctx, 0);
  return vm.in_handler ? Outcome::Done : Outcome::Yield;
}

Outcome ReleaseWaitThread(Vm& vm, Context& ctx) {
  Thread* thread = FindThread(vm, ctx.gpr[4]);
  if (thread == nullptr) return Done(ctx, kUnknownThread);
  if (thread->ready || thread->wait == Wait::None || thread->wait == Wait::Dormant) return Done(ctx, kNotWaiting);
  LeaveQueue(vm, *thread);
  Wake(vm, *thread, kWaitReleased);
  return ByWakeRule(vm, ctx);
}

Outcome GetThreadId(Vm& vm, Context& ctx) {
  return Done(ctx, vm.in_handler ? kNoThreadContext : static_cast<i64>(vm.current));
}

Outcome GetThreadCurrentPriority(Vm& vm, Context& ctx) {
  Thread* thread = vm.current == 0 ? nullptr : FindThread(vm, vm.current);
  return Done(ctx, thread == nullptr ? kNoThreadContext : thread->priority);
}

Outcome SleepThread(Vm& vm, Context& ctx) {
  Thread* thread = Caller(vm);
  if (thread == nullptr) return Done(ctx, kCannotWait);
  Result(ctx, 0);
  if (thread->wakeup_count >= 1) {
    thread->wakeup_count -= 1;
    return Outcome::Done;
  }
  if (!vm.Block(ctx, Wait::Sleep, 0)) return Done(ctx, kCannotWait);
  return Outcome::Blocked;
}

Outcome WakeupThread(Vm& vm, Context& ctx) {
  Thread* thread = FindThread(vm, ctx.gpr[4]);
  if (thread == nullptr) return Done(ctx, kUnknownThread);
  if (thread->ready || thread->wait != Wait::Sleep) {
    thread->wakeup_count += 1;  // kept for its next SleepThread
  } else {
    Wake(vm, *thread, 0);
  }
  return ByWakeRule(vm, ctx);
}

Outcome CancelWakeupThread(Vm& vm, Context& ctx) {
  Thread* thread = FindThread(vm, ctx.gpr[4] == 0 ? vm.current : ctx.gpr[4]);
  if (thread == nullptr) {
    Result(ctx, kUnknownThread);
  } else {
    Result(ctx, thread->wakeup_count);
    thread->wakeup_count = 0;
  }
  return Outcome::Done;
}

Outcome DelayThread(Vm& vm, Context& ctx) {
  return DelayCaller(vm, ctx, [&] { return vm.NowUs() + ctx.gpr[4]; });
}

Outcome GetSystemTime(Vm& vm, Context& ctx) {
  WriteClock(vm, ctx.gpr[4], UsToTicks(vm.NowUs()));
  return Done(ctx, 0);
}

Outcome GetSystemTimeLow(Vm& vm, Context& ctx) {
  return Done(ctx, static_cast<u32>(UsToTicks(vm.NowUs())));
}

Outcome SetAlarm(Vm& vm, Context& ctx) {
  const u64 ticks = ReadClock(vm, ctx.gpr[4]);
  const u32 handler = ctx.gpr[5];
  vm.alarms[handler] = Alarm{vm.NowUs() + TicksToUs(ticks), handler, ctx.gpr[6]};
  return Done(ctx, 0);
}

Outcome CancelAlarm(Vm& vm, Context& ctx) {
  vm.alarms.erase(ctx.gpr[4]);
  return Done(ctx, 0);
}

Outcome USec2SysClock(Vm& vm, Context& ctx) {
  WriteClock(vm, ctx.gpr[5], UsToTicks(ctx.gpr[4]));
  return Done(ctx, 0);
}

Outcome SysClock2USec(Vm& vm, Context& ctx) {
  // The product wraps past 2^64 (clock values of about 5.8 days and more), as the kernel's does.
  const u64 p = ReadClock(vm, ctx.gpr[4]) * 1000000u;
  vm.Write(ctx.gpr[5], static_cast<u32>(p / 36864000000000ull));
  vm.Write(ctx.gpr[6], static_cast<u32>(p / 36864000u % 1000000u));
  return Done(ctx, 0);
}

// ---------------------------------------------------------------------------------------------
// Semaphores (thsemap)

Outcome CreateSema(Vm& vm, Context& ctx) {
  const u32 record = ctx.gpr[4];
  Semaphore sema;
  sema.attr = vm.Read32(record);
  sema.count = static_cast<i32>(vm.Read32(record + 8));
  sema.max = static_cast<i32>(vm.Read32(record + 12));
  return Create(vm, ctx, vm.semaphores, std::move(sema));
}

Outcome DeleteSema(Vm& vm, Context& ctx) {
  const u32 id = ctx.gpr[4];
  Semaphore* sema = Find(vm.semaphores, id);
  if (sema == nullptr) return Done(ctx, kUnknownSemaphore);
  for (u32 waiter : sema->waiters) {
    if (Thread* thread = Waiter(vm, waiter, Wait::Semaphore, id)) Wake(vm, *thread, kWaitDeleted);
  }
  vm.semaphores.erase(id);
  return Done(ctx, 0);
}

namespace {

Outcome TakeSema(Vm& vm, Context& ctx, bool wait) {
  const u32 id = ctx.gpr[4];
  Semaphore* sema = Find(vm.semaphores, id);
  if (sema == nullptr) return Done(ctx, kUnknownSemaphore);
  if (sema->count >= 1) {
    sema->count -= 1;
    sema->taker = vm.in_handler ? 0 : vm.current;
    sema->taker_address = ctx.gpr[31];
    sema->taken_at = vm.NowUs();
    return Done(ctx, 0);
  }
  if (!wait) return Done(ctx, kSemaphoreZero);
  if (!vm.Block(ctx, Wait::Semaphore, id)) return Done(ctx, kCannotWait);
  sema->waiters.push_back(vm.current);
  return Outcome::Blocked;
}

}  // namespace

Outcome WaitSema(Vm& vm, Context& ctx) { return TakeSema(vm, ctx, true); }

Outcome PollSema(Vm& vm, Context& ctx) { return TakeSema(vm, ctx, false); }

Outcome SignalSema(Vm& vm, Context& ctx) {
  const u32 id = ctx.gpr[4];
  Semaphore* sema = Find(vm.semaphores, id);
  if (sema == nullptr) return Done(ctx, kUnknownSemaphore);
  if (LoseOnPurpose(vm, id, *sema)) return Done(ctx, 0);
  bool woke = false;
  while (!sema->waiters.empty()) {
    const u32 waiter = sema->waiters.front();
    sema->waiters.pop_front();
    Thread* thread = Waiter(vm, waiter, Wait::Semaphore, id);
    if (thread == nullptr) continue;
    Wake(vm, *thread, 0);
    sema->taker = waiter;
    sema->taker_address = thread->ctx.pc;
    sema->taken_at = vm.NowUs();
    woke = true;
    break;
  }
  if (!woke && !(sema->max >= 1 && sema->count >= sema->max)) sema->count += 1;
  sema->giver = vm.in_handler ? 0 : vm.current;
  sema->giver_address = ctx.gpr[31];
  sema->given_at = vm.NowUs();
  TraceSignal(id, *sema, woke);
  return ByWakeRule(vm, ctx);
}

Outcome ReferSemaStatus(Vm& vm, Context& ctx) {
  const Semaphore* sema = Find(vm.semaphores, ctx.gpr[4]);
  if (sema == nullptr) return Done(ctx, kUnknownSemaphore);
  const u32 record = ctx.gpr[5];
  const u32 words[6] = {sema->attr, 0, 0, static_cast<u32>(sema->max), static_cast<u32>(sema->count),
                        static_cast<u32>(sema->waiters.size())};
  for (u32 i = 0; i < 6; ++i) vm.Write(record + 4 * i, words[i]);
  return Done(ctx, 0);
}

// ---------------------------------------------------------------------------------------------
// Event flags (thevent)

Outcome CreateEventFlag(Vm& vm, Context& ctx) {
  const u32 record = ctx.gpr[4];
  EventFlag flag;
  flag.attr = vm.Read32(record);
  flag.bits = vm.Read32(record + 8);
  return Create(vm, ctx, vm.event_flags, flag);
}

// Threads still waiting on the flag are woken with -425, as DeleteSema and DeleteMbx do with
// theirs: no later SetEventFlag could reach them, ids are never reused.
Outcome DeleteEventFlag(Vm& vm, Context& ctx) {
  const u32 id = ctx.gpr[4];
  if (vm.event_flags.erase(id) != 0) {
    for (auto& [tid, thread] : vm.threads) {
      if (WaitsOn(thread, Wait::EventFlag, id)) Wake(vm, thread, kWaitDeleted);
    }
  }
  return Done(ctx, 0);
}

Outcome SetEventFlag(Vm& vm, Context& ctx) {
  const u32 id = ctx.gpr[4];
  EventFlag* flag = Find(vm.event_flags, id);
  if (flag == nullptr) return Done(ctx, kUnknownEventFlag);
  u32& bits = flag->bits;
  bits |= ctx.gpr[5];
  // Waiters in thread-id order; a clearing waiter can leave later ones unsatisfied.
  for (auto& [tid, thread] : vm.threads) {
    if (!WaitsOn(thread, Wait::EventFlag, id)) continue;
    if (!Holds(bits, thread.evf_bits, thread.evf_mode)) continue;
    if (thread.evf_result_addr != 0) vm.Write(thread.evf_result_addr, bits);
    if (thread.evf_mode & kClearMode) bits &= ~thread.evf_bits;
    Wake(vm, thread, 0);
  }
  return ByWakeRule(vm, ctx);
}

Outcome ClearEventFlag(Vm& vm, Context& ctx) {
  EventFlag* flag = Find(vm.event_flags, ctx.gpr[4]);
  if (flag == nullptr) return Done(ctx, kUnknownEventFlag);
  flag->bits &= ctx.gpr[5];
  return Done(ctx, 0);
}

namespace {

Outcome TakeEventFlag(Vm& vm, Context& ctx, bool wait) {
  const u32 id = ctx.gpr[4], wanted = ctx.gpr[5], mode = ctx.gpr[6], result = ctx.gpr[7];
  EventFlag* flag = Find(vm.event_flags, id);
  if (flag == nullptr) return Done(ctx, kUnknownEventFlag);
  u32& bits = flag->bits;
  if (Holds(bits, wanted, mode)) {
    if (result != 0) vm.Write(result, bits);
    if (mode & kClearMode) bits &= ~wanted;
    return Done(ctx, 0);
  }
  if (!wait) return Done(ctx, kEventFlagCondition);
  if (!vm.Block(ctx, Wait::EventFlag, id)) return Done(ctx, kCannotWait);
  Thread& thread = vm.threads.at(vm.current);
  thread.evf_bits = wanted;
  thread.evf_mode = mode;
  thread.evf_result_addr = result;
  return Outcome::Blocked;
}

}  // namespace

Outcome WaitEventFlag(Vm& vm, Context& ctx) { return TakeEventFlag(vm, ctx, true); }

Outcome PollEventFlag(Vm& vm, Context& ctx) { return TakeEventFlag(vm, ctx, false); }

Outcome ReferEventFlagStatus(Vm& vm, Context& ctx) {
  const EventFlag* flag = Find(vm.event_flags, ctx.gpr[4]);
  if (flag == nullptr) return Done(ctx, kUnknownEventFlag);
  const u32 record = ctx.gpr[5];
  const u32 words[5] = {flag->attr, 0, 0, flag->bits, 0};
  for (u32 i = 0; i < 5; ++i) vm.Write(record + 4 * i, words[i]);
  return Done(ctx, 0);
}

// ---------------------------------------------------------------------------------------------
// Message boxes (thmsgbx): only the messages' addresses are kept, in the order sent.

Outcome CreateMbx(Vm& vm, Context& ctx) {
  MessageBox box;
  box.attr = vm.Read32(ctx.gpr[4]);
  return Create(vm, ctx, vm.message_boxes, std::move(box));
}

Outcome DeleteMbx(Vm& vm, Context& ctx) {
  const u32 id = ctx.gpr[4];
  MessageBox* box = Find(vm.message_boxes, id);
  if (box == nullptr) return Done(ctx, kUnknownMessageBox);
  for (const auto& [waiter, address] : box->waiters) {
    if (Thread* thread = Waiter(vm, waiter, Wait::MessageBox, id)) Wake(vm, *thread, kWaitDeleted);
  }
  vm.message_boxes.erase(id);
  return Done(ctx, 0);
}

Outcome SendMbx(Vm& vm, Context& ctx) {
  const u32 id = ctx.gpr[4], message = ctx.gpr[5];
  MessageBox* box = Find(vm.message_boxes, id);
  if (box == nullptr) return Done(ctx, kUnknownMessageBox);
  while (!box->waiters.empty()) {
    const auto [waiter, address] = box->waiters.front();
    box->waiters.pop_front();
    Thread* thread = Waiter(vm, waiter, Wait::MessageBox, id);
    if (thread == nullptr) continue;
    vm.Write(address, message);
    Wake(vm, *thread, 0);
    return ByWakeRule(vm, ctx);
  }
  box->messages.push_back(message);
  return ByWakeRule(vm, ctx);
}

namespace {

Outcome TakeMessage(Vm& vm, Context& ctx, bool wait) {
  const u32 receive = ctx.gpr[4], id = ctx.gpr[5];
  MessageBox* box = Find(vm.message_boxes, id);
  if (box == nullptr) return Done(ctx, kUnknownMessageBox);
  if (!box->messages.empty()) {
    vm.Write(receive, box->messages.front());
    box->messages.pop_front();
    return Done(ctx, 0);
  }
  if (!wait) return Done(ctx, kMessageBoxEmpty);
  if (!vm.Block(ctx, Wait::MessageBox, id)) return Done(ctx, kCannotWait);
  box->waiters.emplace_back(vm.current, receive);
  return Outcome::Blocked;
}

}  // namespace

Outcome ReceiveMbx(Vm& vm, Context& ctx) { return TakeMessage(vm, ctx, true); }

Outcome PollMbx(Vm& vm, Context& ctx) { return TakeMessage(vm, ctx, false); }

// ---------------------------------------------------------------------------------------------
// Interrupt lines and the calling thread's interrupt state (intrman)

Outcome RegisterIntrHandler(Vm& vm, Context& ctx) {
  const u32 line = ctx.gpr[4];
  if (!RegistrableLine(line)) return Done(ctx, kIllegalLine);
  Interrupt& interrupt = vm.interrupts[line];
  if (interrupt.handler != 0) return Done(ctx, kLineHasHandler);
  interrupt.handler = ctx.gpr[6];
  interrupt.argument = ctx.gpr[7];
  return Done(ctx, 0);
}

Outcome ReleaseIntrHandler(Vm& vm, Context& ctx) {
  const u32 line = ctx.gpr[4];
  if (!RegistrableLine(line)) return Done(ctx, kIllegalLine);
  Interrupt& interrupt = vm.interrupts[line];
  if (interrupt.handler == 0) return Done(ctx, kLineHasNoHandler);
  interrupt.handler = 0;
  return Done(ctx, 0);
}

Outcome EnableIntr(Vm& vm, Context& ctx) {
  const u32 line = ctx.gpr[4] & 0xFF;
  if (!SwitchableLine(line)) return Done(ctx, kIllegalLine);
  vm.interrupts[line].enabled = true;
  return Done(ctx, 0);
}

Outcome DisableIntr(Vm& vm, Context& ctx) {
  const u32 line = ctx.gpr[4] & 0xFF;
  const u32 result = ctx.gpr[5];
  if (!SwitchableLine(line)) {
    if (result != 0) vm.Write(result, static_cast<u32>(kLineDisabled));
    return Done(ctx, kIllegalLine);
  }
  Interrupt& interrupt = vm.interrupts[line];
  const bool ok = interrupt.handler == 0 || interrupt.enabled;
  interrupt.enabled = false;
  if (result != 0) vm.Write(result, ok ? line : static_cast<u32>(kLineDisabled));
  return Done(ctx, ok ? 0 : kLineDisabled);
}

Outcome CpuDisableIntr(Vm& vm, Context& ctx) {
  if (Thread* thread = Caller(vm)) thread->interrupts_off = true;
  return Done(ctx, 0);
}

Outcome CpuEnableIntr(Vm& vm, Context& ctx) {
  if (Thread* thread = Caller(vm)) thread->interrupts_off = false;
  return Done(ctx, 0);
}

Outcome CpuSuspendIntr(Vm& vm, Context& ctx) {
  u32 previous = 0;
  if (Thread* thread = Caller(vm)) {
    previous = thread->interrupts_off ? 0 : 1;
    thread->interrupts_off = true;
  }
  if (ctx.gpr[4] != 0) vm.Write(ctx.gpr[4], previous);
  return Done(ctx, 0);
}

Outcome CpuResumeIntr(Vm& vm, Context& ctx) {
  if (Thread* thread = Caller(vm)) thread->interrupts_off = ctx.gpr[4] == 0;
  return Done(ctx, 0);
}

Outcome QueryIntrContext(Vm& vm, Context& ctx) {
  return Done(ctx, vm.in_handler ? 1 : 0);
}

// ---------------------------------------------------------------------------------------------
// Hardware counters (timrman). A counter is a due time on the IOP clock; no export reads a count.

Outcome AllocHardTimer(Vm& vm, Context& ctx) {
  const u32 source = ctx.gpr[4], size = ctx.gpr[5], prescale = ctx.gpr[6];
  for (u32 c : kAllocationOrder) {
    const Counter& counter = kCounters[c];
    if (vm.hard_timers.count(TimerId(c)) != 0 || counter.size != size || (counter.sources & source) == 0 ||
        prescale > counter.max_prescale) {
      continue;
    }
    HardTimer timer;
    timer.source = source;
    timer.prescale = prescale == 0 ? 1 : prescale;
    timer.counter = c;
    timer.size = counter.size;
    vm.hard_timers[TimerId(c)] = timer;
    vm.interrupts[counter.line].enabled = false;
    return Done(ctx, TimerId(c));
  }
  return Done(ctx, kNoTimer);
}

Outcome FreeHardTimer(Vm& vm, Context& ctx) {
  return Done(ctx, vm.hard_timers.erase(ctx.gpr[4]) != 0 ? 0 : kUnknownTimer);
}

// The period arithmetic (HardTimerTicksUs) saturates, so a huge prescale cannot overflow a due
// time.
Outcome SetupHardTimer(Vm& vm, Context& ctx) {
  HardTimer* timer = FindTimer(vm, ctx.gpr[4]);
  if (timer == nullptr) return Done(ctx, kUnknownTimer);
  timer->source = ctx.gpr[5];
  timer->prescale = ctx.gpr[7] == 0 ? 1 : ctx.gpr[7];
  return Done(ctx, 0);
}

Outcome SetTimerHandler(Vm& vm, Context& ctx) {
  HardTimer* timer = FindTimer(vm, ctx.gpr[4]);
  if (timer == nullptr) return Done(ctx, kUnknownTimer);
  timer->compare = ctx.gpr[5];
  timer->handler = ctx.gpr[6];
  timer->argument = ctx.gpr[7];
  return Done(ctx, 0);
}

Outcome StartHardTimer(Vm& vm, Context& ctx) {
  HardTimer* timer = FindTimer(vm, ctx.gpr[4]);
  if (timer == nullptr) return Done(ctx, kUnknownTimer);
  timer->running = true;
  timer->due = vm.NowUs() + HardTimerPeriodUs(*timer);
  return Done(ctx, 0);
}

Outcome StopHardTimer(Vm& vm, Context& ctx) {
  HardTimer* timer = FindTimer(vm, ctx.gpr[4]);
  if (timer == nullptr) return Done(ctx, kUnknownTimer);
  timer->running = false;
  return Done(ctx, 0);
}

Outcome SetTimerMode(Vm& vm, Context& ctx) {
  Result(ctx, 0);
  HardTimer* timer = FindTimer(vm, ctx.gpr[4]);
  if (timer == nullptr) return Outcome::Done;
  const u32 mode = ctx.gpr[5];
  const u32 c = timer->counter;
  timer->mode = mode & 0xE3FF;
  if (mode & 0x100) {
    timer->source = c == 0 ? 2 : (c == 1 || c == 3) ? 4 : 1;
  } else {
    timer->source = 1;
  }
  if (c == 2) {
    timer->prescale = (mode & 0x200) ? 8 : 1;
  } else if (c == 4 || c == 5) {
    static constexpr u32 kPrescales[4] = {1, 8, 16, 256};
    timer->prescale = kPrescales[(mode >> 13) & 3];
  } else {
    timer->prescale = 1;
  }
  timer->status = 0;
  timer->irq_raised = false;
  timer->counting_since = vm.NowUs();
  if (timer->mode != 0) timer->due = timer->counting_since + HardTimerTicksUs(*timer, TargetTicks(*timer));
  return Outcome::Done;
}

Outcome SetTimerCompare(Vm& vm, Context& ctx) {
  Result(ctx, 0);
  HardTimer* timer = FindTimer(vm, ctx.gpr[4]);
  if (timer == nullptr) return Outcome::Done;
  timer->compare = timer->size == 16 ? (ctx.gpr[5] & 0xFFFF) : ctx.gpr[5];
  if (timer->mode == 0) return Outcome::Done;
  timer->due = timer->counting_since + HardTimerTicksUs(*timer, TargetTicks(*timer));
  const u64 now = vm.NowUs();
  if (timer->due < now) {
    // Moved on by whole counter wraps past now.
    const u64 wrap = HardTimerTicksUs(*timer, 1ull << timer->size);
    timer->due += wrap * ((now - timer->due) / wrap + 1);
  }
  return Outcome::Done;
}

Outcome GetTimerStatus(Vm& vm, Context& ctx) {
  HardTimer* timer = FindTimer(vm, ctx.gpr[4]);
  if (timer == nullptr) return Done(ctx, kUnknownTimer);
  Result(ctx, timer->mode | timer->status | 0x400);
  timer->status = 0;
  return Outcome::Done;
}

Outcome GetHardTimerIntrCode(Vm& vm, Context& ctx) {
  HardTimer* timer = FindTimer(vm, ctx.gpr[4]);
  return Done(ctx, timer == nullptr ? kUnknownTimer : static_cast<i32>(kCounters[timer->counter].line));
}

// ---------------------------------------------------------------------------------------------
// The vertical blank and the data cache (vblank, loadcore)

// Both exports wait for the next point of a fixed 16,683 us grid of the IOP clock, counted from
// its start; the EE's own vertical blank does not reach the IOP model.
Outcome WaitVblank(Vm& vm, Context& ctx) {
  return DelayCaller(vm, ctx, [&] { return (vm.NowNs() / kVblankNs + 1) * (kVblankNs / 1000); });
}

// IOP memory has no cache in this model.
Outcome FlushDcache(Vm&, Context& ctx) { return Done(ctx, 0); }

}  // namespace zo2zori::iop
