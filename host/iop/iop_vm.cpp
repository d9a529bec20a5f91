// The IOP model: machine state, heap and clock, and the scheduler and run loop that the EE side
// steps (the R3000 interpreter is host/iop/iop_vm_interpret.cpp).
#include "host/iop/iop_vm.h"

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

#include "host/base/notes.h"
#include "host/base/reset.h"
#include "host/guest/dispatch.h"
#include "host/iop/iop_sound.h"
#include "host/kernel/timers.h"
#include "zo2zori/errors.h"
#include "zo2zori/memory.h"

namespace zo2zori::iop {
namespace {

[[noreturn]] void Stop(const std::string& text) { throw Unimplemented{"IOP: " + text}; }

// The model clock's start (ClockNs at the first use of NowUs).
bool g_clock_started = false;
u64 g_clock_start = 0;

// The previous Run call ended on its budget while a thread was still ready.
bool g_iop_held = false;

// Run calls in progress. A step asked for inside another one, or while a routine runs under
// Vm::Call (a reply that SendCmd delivered at once reached the EE, whose guest code called into
// the IOP again), does not run: threads would run with a handler's semantics, and the running
// step's state would change under it. What was handed over stays queued for the step that runs.
int g_run_depth = 0;

// Passes in a row that ran no IOP instruction and were only repeated because sound or a hard
// timer was still behind. Past this many, Run returns and leaves the rest to its next call.
constexpr int kIdleRepasses = 16;

// Sound entry points (replaceable by tests).
bool (*g_sound_interrupts)(Vm&, bool) = SoundInterrupts;
void (*g_advance_native)(u64) = AdvanceNative;
bool (*g_native_sound)() = NativeSound;

// Names are held in upper case. RunsModule looks up a bare file name, so an entry that RunModule
// stored with a directory or a ";1" suffix is never matched.
std::set<std::string>& RunList() {
  static std::set<std::string> names;
  return names;
}

// Puts the machine, the clock, the run state and the run set back to their start. It also restores
// the real sound entry points, so a replacement made through ReplaceSound does not outlive the
// test that made it.
void ResetIop() {
  TheVm() = Vm();
  g_clock_started = false;
  g_clock_start = 0;
  g_iop_held = false;
  g_run_depth = 0;
  g_sound_interrupts = SoundInterrupts;
  g_advance_native = AdvanceNative;
  g_native_sound = NativeSound;
  RunList().clear();
}

const zo2zori::testing::ResetHook kReset("iop", 30, ResetIop);

}  // namespace

// ---------------------------------------------------------------------------------------------
// Machine state

Vm::Vm() { free_blocks[kHeapStart] = kHeapSize; }

Vm::~Vm() = default;

// The RAM pointer is looked up whenever it is null rather than once, so a machine without it gets
// its 2 MB window bound by the next caller.
Vm& TheVm() {
  static Vm vm;
  if (vm.ram == nullptr) vm.ram = GuestMemory().Translate(0x1C000000u, 0x200000u);
  return vm;
}

// First fit from the lowest address, in units of 16 bytes, zero-filled; 0 means that no free block
// is large enough. Asking for 20 bytes takes 32: a free block of 48 at 0x1000 yields 0x1000 and
// leaves 16 bytes free at 0x1020.
u32 Vm::Allocate(u32 size) {
  // A size whose rounding overflows cannot be met; size 0 still takes a block of its own, so
  // that no address is handed out twice.
  if (size > 0xFFFFFFF0u) return 0;
  u32 n = (size + 15) & ~15u;
  if (n == 0) n = 16;
  for (auto it = free_blocks.begin(); it != free_blocks.end(); ++it) {
    if (it->second < n) continue;
    const u32 address = it->first;
    const u32 rest = it->second - n;
    free_blocks.erase(it);
    if (rest != 0) free_blocks[address + n] = rest;
    used_blocks[address] = n;
    if (ram != nullptr) std::memset(At(address), 0, n);
    return address;
  }
  return 0;
}

// Only the exact start of a used block is accepted; any other address, or a second free of the
// same one, does nothing. The block is merged with both neighbours so that no two free blocks
// touch. Freeing 0x10 bytes at 0x1020 between free blocks 0x1000 (0x20 bytes) and 0x1030 (0x40
// bytes) leaves one block of 0x70 at 0x1000.
void Vm::Free(u32 address) {
  auto used = used_blocks.find(address);
  if (used == used_blocks.end()) return;
  u32 size = used->second;
  used_blocks.erase(used);
  // The upper neighbour is taken in first, so that size already covers it when the lower neighbour
  // grows by size below.
  if (auto above = free_blocks.find(address + size); above != free_blocks.end()) {
    size += above->second;
    free_blocks.erase(above);
  }
  // lower_bound finds the first free block at or above the address; the one before it is the only
  // one that can end exactly where this block starts.
  auto below = free_blocks.lower_bound(address);
  if (below != free_blocks.begin()) {
    --below;
    if (below->first + below->second == address) {
      below->second += size;
      return;
    }
  }
  free_blocks[address] = size;
}

u32 Vm::LargestFree() const {
  u32 largest = 0;
  for (const auto& [address, size] : free_blocks) largest = std::max(largest, size);
  return largest;
}

// The first read starts the clock and so returns 0. The start is kept outside the object, which is
// why a const method can set it.
u64 Vm::NowNs() const {
  const u64 t = ClockNs();
  if (!g_clock_started) {
    g_clock_started = true;
    g_clock_start = t;
  }
  return t - g_clock_start;
}

u64 Vm::NowUs() const { return NowNs() / 1000; }

// Stops at the terminator, at the limit or at the first byte outside RAM, and returns what was
// gathered so far; a bad address gives an empty string, not a fault.
std::string Vm::String(u32 address, u32 limit) const {
  std::string text;
  if (ram == nullptr) return text;
  for (u32 i = 0; i < limit; ++i) {
    const u32 a = address + i;
    if (!ByteInRam(a)) break;
    const char c = static_cast<char>(*At(a));
    if (c == '\0') break;
    text.push_back(c);
  }
  return text;
}

std::string Vm::Where() const {
  if (in_handler || current == 0) return " (in a handler)";
  auto it = threads.find(current);
  const u32 ra = it == threads.end() ? 0 : it->second.ctx.gpr[31];
  return " (IOP thread " + std::to_string(current) + ", $ra " + Hex(ra) + ")";
}

void Vm::ReadFault(u32 address) const {
  Stop("a read of " + Hex(address) + " (IOP hardware or unmapped), by the instruction at " + Hex(pc) + Where());
}

void Vm::WriteFault(u32 address, u32 value) const {
  Stop("a write of " + Hex(value) + " to " + Hex(address) + " (IOP hardware or unmapped), by the instruction at " +
       Hex(pc) + Where());
}

// The first four arguments are in $a0 to $a3 (registers 4 to 7). The MIPS calling convention keeps
// 16 bytes of stack for them, so argument 4 is at $sp + 16, which is $sp + 4n.
u32 Arg(Vm& vm, const Context& ctx, int n) {
  if (n <= 3) return ctx.gpr[4 + n];
  return vm.Read32(ctx.gpr[29] + 4u * static_cast<u32>(n));
}

u32 Allocate(u32 size) { return TheVm().Allocate(size); }

void Free(u32 address) { TheVm().Free(address); }

void SetTrace(bool on) { TheVm().trace = on; }

// ---------------------------------------------------------------------------------------------
// Scheduler

void Vm::MakeReady(Thread& thread) {
  thread.ready = true;
  thread.wait = Wait::None;
  // A fresh, rising number puts the thread behind those of the same priority that were ready
  // before it; ChooseThread breaks ties by it.
  ready_counter += 1;
  thread.ready_seq = ready_counter;
  if (current != 0 && !in_handler) {
    auto it = threads.find(current);
    // A smaller number is a higher priority. A thread of equal priority does not ask for a switch.
    if (it != threads.end() && thread.priority < it->second.priority) reschedule = true;
  }
  // Within a handler priorities are not compared: the request is raised in any case, and
  // ChooseThread decides.
  if (in_handler) reschedule = true;
}

// Marks the current thread as waiting; it does not switch threads itself. False means there is no
// thread to park: a handler is running, or none is current. For Wait::Delay the caller must also
// set wake_at, which Run compares with the clock and this function leaves alone.
bool Vm::Block(Context&, Wait wait, u32 id) {
  if (current == 0 || in_handler) return false;
  auto it = threads.find(current);
  if (it == threads.end()) return false;
  Thread& thread = it->second;
  thread.ready = false;
  thread.wait = wait;
  thread.wait_id = id;
  thread.blocked_at = NowUs();
  return true;
}

// Source bit 4 is tested before bit 2, and with neither the rate is 36.864 MHz. With that rate, a
// prescale of 8 and 4608 ticks, the result is 8 x 4608 / 36.864 = 1000 microseconds.
u64 HardTimerTicksUs(const HardTimer& timer, u64 ticks) {
  const double rate = (timer.source & 4) ? 15734.25 : (timer.source & 2) ? 13500000.0 : 36864000.0;
  const double us = static_cast<double>(timer.prescale) * static_cast<double>(ticks) * 1000000.0 / rate;
  // Past 2^62 microseconds a timer never comes due; the cap keeps the sums below from wrapping.
  constexpr u64 kCap = 1ull << 62;
  if (!(us < static_cast<double>(kCap))) return kCap;
  // At least 1 microsecond, so that adding a period always moves a due time forward.
  return std::max<u64>(1, static_cast<u64>(us));
}

// A compare value of 0 gives the 1 microsecond floor here, not the whole counter wrap that
// TargetTicks uses.
u64 HardTimerPeriodUs(const HardTimer& timer) { return HardTimerTicksUs(timer, timer.compare); }

namespace {

// The counts of the timer's next target from a counter start: its compare value, or a whole
// wrap of the counter when that is 0.
u64 TargetTicks(const HardTimer& timer) { return timer.compare != 0 ? timer.compare : (1ull << timer.size); }

// The interrupt lines of the six hardware counters.
constexpr u32 kCounterLines[6] = {4, 5, 6, 14, 15, 16};

}  // namespace

// Serves the timers without a handler of their own; ServeHandlerTimers takes the others. Lines are
// first marked pending, and only then are routines called, so no routine runs while the timers are
// being walked. Each call moves a timer on by one period at most; true means one is still due, and
// Run passes again to deliver the next period.
bool TimerInterrupts(Vm& vm, u64 now) {
  bool late = false;
  for (auto& [id, timer] : vm.hard_timers) {
    if (timer.mode == 0 || timer.handler != 0 || timer.due > now) continue;
    timer.status |= 0x800;
    // With mode bit 0x10 the timer raises its line. Without bit 0x40 it does so once, and
    // irq_raised blocks further raises until it is cleared elsewhere.
    if ((timer.mode & 0x10) && ((timer.mode & 0x40) || !timer.irq_raised)) {
      timer.irq_raised = true;
      vm.interrupts[kCounterLines[timer.counter % 6]].pending = true;
    }
    u64 period;
    // With bit 0x8 the count restarts at the target, so the next hit is one target away. Otherwise
    // the counter runs on and meets the target again after a full wrap. For size 16 and compare
    // 1000 that is 1000 counts against 65536.
    if (timer.mode & 0x8) {
      // Counted from the due time, not from now, so that late service does not make the timer
      // drift.
      timer.counting_since = timer.due;
      period = HardTimerTicksUs(timer, TargetTicks(timer));
    } else {
      period = HardTimerTicksUs(timer, 1ull << timer.size);
    }
    timer.due += period;
    // A timer still more than 100 ms behind after its step drops the missed periods and starts
    // afresh from now; a smaller lag is made up one period per pass.
    if (timer.due + 100000 < now) {
      timer.counting_since = now;
      timer.due = now + HardTimerTicksUs(timer, TargetTicks(timer));
    }
    if (timer.due <= now) late = true;
  }
  for (auto& [line, interrupt] : vm.interrupts) {
    if (!interrupt.pending || interrupt.handler == 0 || !interrupt.enabled) continue;
    // Both flags are cleared before the call, so a raise during the routine is kept as a new
    // pending interrupt. A routine that returns 0 leaves its line disabled.
    interrupt.enabled = false;
    interrupt.pending = false;
    // The map only grows while the routine runs, so the reference stays valid.
    if (vm.Call(interrupt.handler, {interrupt.argument}) != 0) interrupt.enabled = true;
  }
  return late;
}

namespace {

// The smallest priority number wins, and among equals the one ready longest. Of priority 40
// (sequence 7), 20 (sequence 9) and 20 (sequence 5), the last is chosen. *any tells whether
// threads exist at all, ready or not; the result is null when none is ready.
Thread* ChooseThread(Vm& vm, bool* any) {
  Thread* best = nullptr;
  *any = !vm.threads.empty();
  for (auto& [id, thread] : vm.threads) {
    if (!thread.ready) continue;
    if (best == nullptr || thread.priority < best->priority ||
        (thread.priority == best->priority && thread.ready_seq < best->ready_seq)) {
      best = &thread;
    }
  }
  return best;
}

// The due keys are collected first because the routines may add or remove alarms while they run.
// An alarm set again by its routine waits for a later pass, even when it is due at once.
void FireAlarms(Vm& vm, u64 now) {
  std::vector<u32> due;
  for (const auto& [handler, alarm] : vm.alarms) {
    if (alarm.due <= now) due.push_back(handler);
  }
  for (u32 key : due) {
    auto it = vm.alarms.find(key);
    // An earlier routine in this loop may have cancelled this alarm or moved it to a later time.
    if (it == vm.alarms.end() || it->second.due > now) continue;
    const Alarm alarm = it->second;
    vm.alarms.erase(it);
    const u32 r = vm.Call(alarm.handler, {alarm.argument});
    // A nonzero result sets the alarm again, that many clock ticks from now, at about 37 to the
    // microsecond: 36864 gives 996 microseconds. It replaces any alarm the routine itself set
    // under the same handler.
    if (r != 0) vm.alarms[alarm.handler] = Alarm{now + r / 37, alarm.handler, alarm.argument};
  }
}

// Runs the timers that have a handler. The routine's result is the next compare value, and 0 stops
// the timer.
void ServeHandlerTimers(Vm& vm, u64 now) {
  std::vector<u32> due;
  for (const auto& [id, timer] : vm.hard_timers) {
    if (timer.running && timer.handler != 0 && timer.due <= now) due.push_back(id);
  }
  for (u32 id : due) {
    auto it = vm.hard_timers.find(id);
    if (it == vm.hard_timers.end()) continue;
    const u32 r = vm.Call(it->second.handler, {it->second.argument});
    it = vm.hard_timers.find(id);  // the routine may have freed it
    if (it == vm.hard_timers.end()) continue;
    HardTimer& timer = it->second;
    if (r != 0) {
      timer.compare = r;
      // Counts from the old due time to avoid drift, but never lands in the past: due 1000 plus a
      // period of 500 at time 3000 gives 3000, so the missed periods are not replayed.
      timer.due = std::max(now, timer.due + HardTimerTicksUs(timer, r));
    } else {
      timer.running = false;
    }
  }
}

}  // namespace

bool Stepping() { return g_run_depth > 0 || TheVm().in_handler; }

// Each pass does the sound, the DMA callbacks, the elapsed delays, the alarms and the timers, then
// gives the best ready thread one slice. The budget is in instructions and is checked only between
// slices, so a call can overrun it. Run also returns when nothing is ready and neither sound nor a
// timer is behind.
void Run(u64 budget) {
  Vm& vm = TheVm();
  // With nothing to schedule, only the native sound still needs the clock.
  if (vm.threads.empty() && vm.alarms.empty() && vm.dma_callbacks.empty() && vm.hard_timers.empty()) {
    if (g_native_sound()) g_advance_native(vm.NowUs());
    return;
  }
  if (g_run_depth > 0 || vm.in_handler) {
    Note("iop nested run", "IOP: a step of the IOP model was asked for while an IOP routine or step was running "
                           "(a reply delivered at once came back into the IOP): its work waits for that step");
    return;
  }
  // A destructor lowers the count, so it is right again even when a step ends in an Unimplemented
  // exception.
  struct Depth {
    Depth() { ++g_run_depth; }
    ~Depth() { --g_run_depth; }
  } depth;

  const u64 start = vm.instructions;
  // After a call cut off with a thread still ready, the sound first follows the instructions run
  // and does not jump straight to the present time.
  bool catch_up = !g_iop_held;
  int idle_repasses = 0;
  for (;;) {
    const u64 pass_start = vm.instructions;
    const bool sound_behind = g_sound_interrupts(vm, catch_up);

    // Each entry is copied and removed before its call, so a routine may queue more; those run in
    // this same loop.
    while (!vm.dma_callbacks.empty()) {
      const auto [routine, argument] = vm.dma_callbacks.front();
      vm.dma_callbacks.erase(vm.dma_callbacks.begin());
      vm.Call(routine, {argument});
    }

    const u64 now = vm.NowUs();
    for (auto& [id, thread] : vm.threads) {
      if (thread.wait == Wait::Delay && !thread.ready && thread.wake_at <= now) {
        // $v0 is the result the thread sees from its delay call.
        thread.ctx.gpr[2] = 0;
        vm.MakeReady(thread);
      }
    }
    FireAlarms(vm, now);
    ServeHandlerTimers(vm, now);
    const bool timer_late = TimerInterrupts(vm, now);

    bool any = false;
    Thread* chosen = ChooseThread(vm, &any);
    if (!any) {
      if (vm.instructions - start > budget) {
        g_iop_held = false;
        return;
      }
    } else {
      if (vm.instructions - start > budget) {
        g_iop_held = chosen != nullptr;
        return;
      }
      if (chosen != nullptr) {
        const u32 id = chosen->id;
        vm.current = id;
        vm.reschedule = false;
        bool finished = false;
        const int r = Execute(vm, chosen->ctx, kSlice, &finished);
        // The thread may have been deleted while it ran, so it is looked up by id and the chosen
        // pointer is not used again.
        auto it = vm.threads.find(id);
        if (it != vm.threads.end()) {
          Thread& thread = it->second;
          // The return addresses are markers: a thread whose pc reaches one has returned from its
          // entry routine, or from the server routine that ServeNext started.
          if (thread.ctx.pc == kThreadReturn) {
            thread.ready = false;
            thread.wait = Wait::Dormant;
          } else if (thread.ctx.pc == kRpcReturn) {
            // The reply must be completed before ServeNext overwrites the thread's rpc fields with
            // the next request. The thread must also be marked as waiting for RPC first, or
            // ServeNext would return at once.
            CompleteRpc(vm, thread);
            thread.ready = false;
            thread.wait = Wait::Rpc;
            ServeNext(vm, thread);
          } else if (r == 2 && thread.ready) {
            // A new sequence number sends the thread behind its equals, so threads of one priority
            // take turns.
            vm.ready_counter += 1;
            thread.ready_seq = vm.ready_counter;
          }
          // A thread that began waiting for requests during its slice gets one that is already
          // queued without another pass.
          if (!thread.ready && thread.wait == Wait::Rpc) ServeNext(vm, thread);
        }
        vm.current = 0;
        catch_up = false;
        idle_repasses = 0;
        continue;
      }
    }

    // Nothing ready to run.
    g_iop_held = false;
    if (!sound_behind && !timer_late) return;
    // Sound or a timer is behind: pass again with a full catch-up, but not without end when
    // passes run no instruction (a real-time timer with a short period stays late for ever).
    if (vm.instructions != pass_start) {
      idle_repasses = 0;
    } else if (++idle_repasses > kIdleRepasses) {
      return;
    }
    catch_up = true;
  }
}

// ---------------------------------------------------------------------------------------------
// RPC servers and SIF commands (what the SIF layer and the scheduler ask)

bool RpcServer(u32 sid, u32* key, u32* buffer, u32* callback_buffer) {
  for (const auto& [server_data, entry] : TheVm().rpc_servers) {
    if (entry.sid != sid) continue;
    *key = entry.server_data;
    *buffer = entry.buffer;
    *callback_buffer = entry.callback_buffer;
    return true;
  }
  // The three outputs are left untouched when no server has this sid.
  return false;
}

bool OwnsServer(u32 key) { return TheVm().rpc_servers.count(key) != 0; }

bool HasCommandHandler(u32 command) { return TheVm().command_handlers.count(command) != 0; }

// Hands the oldest queued request to a thread waiting in Wait::Rpc by setting up a call of the
// server routine: procedure, buffer and size in $a0 to $a2. Does nothing when the thread is not
// waiting or its queue is empty.
void ServeNext(Vm& vm, Thread& thread) {
  if (thread.ready || thread.wait != Wait::Rpc) return;
  auto queue = vm.rpc_requests.find(thread.rpc_queue);
  if (queue == vm.rpc_requests.end() || queue->second.empty()) return;
  RpcRequest request = std::move(queue->second.front());
  queue->second.pop_front();
  thread.rpc_server = request.server;
  thread.rpc_procedure = request.procedure;
  thread.rpc_size = request.size;
  thread.rpc_reply_address = request.reply_address;
  thread.rpc_reply_size = request.reply_size;
  thread.rpc_packet = std::move(request.packet);
  const RpcServerEntry& entry = vm.rpc_servers[thread.rpc_server];
  thread.ctx.gpr[4] = thread.rpc_procedure;
  thread.ctx.gpr[5] = entry.buffer;
  thread.ctx.gpr[6] = thread.rpc_size;
  // Returning to this marker is how Run learns that the routine is done and the reply is due.
  thread.ctx.gpr[31] = kRpcReturn;
  thread.ctx.pc = entry.routine;
  // pc and npc are set together because the interpreter keeps the next address apart, as MIPS
  // branch delay slots need.
  thread.ctx.npc = entry.routine + 4;
  vm.MakeReady(thread);
}

// ---------------------------------------------------------------------------------------------
// The run set

void RunModule(const std::string& name) {
  std::string upper = name;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  RunList().insert(upper);
}

// Compares without case, directory or version: "cdrom0:\MODULES\SOUND.IRX;1" is looked up as
// "SOUND.IRX".
bool RunsModule(const std::string& path) {
  std::string name = path;
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const size_t cut = name.find_last_of("\\/:");
  if (cut != std::string::npos) name = name.substr(cut + 1);
  name = name.substr(0, name.find(';'));
  return RunList().count(name) != 0;
}

// ---------------------------------------------------------------------------------------------
// Report

std::string Report() {
  Vm& vm = TheVm();
  std::string text;
  if (vm.trace && !vm.calls.empty()) {
    text += "  IOP calls, most frequent:\n";
    std::vector<std::pair<u32, std::pair<u64, u32>>> calls(vm.calls.begin(), vm.calls.end());
    // By falling count, with the higher address first among equals, so the order is the same from
    // run to run.
    std::sort(calls.begin(), calls.end(), [](const auto& a, const auto& b) {
      if (a.second.first != b.second.first) return a.second.first > b.second.first;
      return a.first > b.first;
    });
    if (calls.size() > 30) calls.resize(30);
    for (const auto& [target, entry] : calls) {
      char line[96];
      std::snprintf(line, sizeof line, "    0x%08X x%llu (from 0x%08X)\n", target,
                    static_cast<unsigned long long>(entry.first), entry.second);
      text += line;
    }
  }
  // Indexed by the value of Wait, so the texts must stay in the order of that enum.
  static const char* const kWaitTexts[] = {"ready",   "waiting on a semaphore", "waiting on an event flag",
                                           "sleeping", "delayed",                "dormant",
                                           "serving RPC", "waiting on a message box"};
  for (const auto& [id, thread] : vm.threads) {
    const u32 wait = static_cast<u32>(thread.wait);
    const char* state = thread.ready ? "ready" : wait < 8 ? kWaitTexts[wait] : "?";
    char line[384];
    int n = std::snprintf(line, sizeof line, "  IOP thread %u: %s, priority %d, entry 0x%08X, at 0x%08X", id, state,
                          thread.priority, thread.entry, thread.ctx.pc);
    // snprintf returns the length it wanted, so n can pass the end of the buffer; the check then
    // skips further additions, and the line stays cut but terminated.
    auto append = [&](const char* format, auto... values) {
      if (n < 0 || n >= static_cast<int>(sizeof line)) return;
      const int more = std::snprintf(line + n, sizeof line - n, format, values...);
      n = more < 0 ? n : n + more;
    };
    if (!thread.ready && thread.wait == Wait::Semaphore) {
      auto sema = vm.semaphores.find(thread.wait_id);
      if (sema != vm.semaphores.end()) {
        const Semaphore& s = sema->second;
        const u64 now = vm.NowUs();
        // A time of 0 means it never happened and is printed as -1.0.
        auto ago = [now](u64 at) { return at == 0 ? -1.0 : static_cast<double>(now - at) / 1000000.0; };
        append(" (semaphore %u: count %d, %zu queued; taken by thread %u at 0x%08X %.1f s ago, given by %u at 0x%08X "
               "%.1f s ago)",
               thread.wait_id, s.count, s.waiters.size(), s.taker, s.taker_address, ago(s.taken_at), s.giver,
               s.giver_address, ago(s.given_at));
      }
    }
    if (thread.interrupts_off) append("%s", ", interrupts off");
    text += line;
    text += "\n";
  }
  return text;
}

// ---------------------------------------------------------------------------------------------
// Tests

namespace testing {

// A null argument puts back the real function for that entry.
void ReplaceSound(bool (*interrupts)(Vm&, bool), void (*advance_native)(u64), bool (*native)()) {
  g_sound_interrupts = interrupts != nullptr ? interrupts : SoundInterrupts;
  g_advance_native = advance_native != nullptr ? advance_native : AdvanceNative;
  g_native_sound = native != nullptr ? native : NativeSound;
}

bool Held() { return g_iop_held; }

}  // namespace testing

}  // namespace zo2zori::iop
