// Guest threads, semaphores and the scheduler that runs them. Every guest thread is a fiber on
// the one host thread that plays the EE; the scheduler switches among them cooperatively, at
// kernel calls that block or wake a thread and at the loop heads of translated code.
#pragma once

#include <atomic>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include "lifted/context.h"
#include "zo2zori/types.h"

namespace zo2zori {

struct Fiber;

enum ThreadState : u32 {
  kDormant = 0,
  kReady = 1,
  kRunning = 2,
  kWaitingSema = 3,
  kSleeping = 4,
};

struct Thread {
  u32 id = 0;
  u32 entry = 0;
  u32 stack = 0;
  u32 stack_size = 0;
  u32 gp = 0;
  i32 priority = 0;
  i32 initial_priority = 0;
  u32 state = kDormant;
  u64 ready_seq = 0;
  u32 wait_sema = 0;
  i32 wakeups = 0;
  bool suspended = false;
  u64 runs = 0;
  lifted::Context context{};
  std::vector<u32> calls;  // guest call stack, outermost first
  Fiber* fiber = nullptr;
  bool yield_requested = false;
  i64 saved_budget = 0;
};

struct Semaphore {
  i32 count = 0;
  i32 max_count = 0;
};

// A guest interrupt handler: an INTC cause or a DMA channel, the guest function and its argument.
struct Handler {
  u32 cause = 0;
  u32 function = 0;
  u32 arg = 0;
};

// The scheduler's state; one object, built on first use. Guest-visible state is touched only on
// the EE thread; other host threads use only the atomics and the alarm mutex.
struct Scheduler {
  std::map<u32, std::unique_ptr<Thread>> threads;
  u32 next_thread_id = 1;
  Thread* current = nullptr;
  Fiber* home_fiber = nullptr;
  u64 ready_counter = 0;
  std::exception_ptr pending_exception;
  std::map<u32, Semaphore> semaphores;
  u32 next_semaphore_id = 1;
  std::map<u32, Handler> intc_handlers;  // by handler id: ascending id is registration order
  std::map<u32, Handler> dmac_handlers;
  u32 next_handler_id = 1;  // shared by both maps
  u32 intc_mask = 0;
  u32 dmac_mask = 0;
  i64 default_budget = 0;
  u64 frame = 0;
  bool in_handler = false;
  lifted::Context handler_context{};
  u32 pending_dmac = 0;
  u32 masked_dmac = 0;
  bool real_time = false;
  bool virtual_time = false;
  u64 next_blank_ns = 0;
  std::atomic<bool> blank_pending{false};
  std::atomic<u32> owed_blanks{0};
  std::atomic<bool> timer_pending{false};
  std::atomic<lifted::Context*> running_context{nullptr};
  std::vector<u32> idle_calls;
  // A one-shot timed callback, counted in horizontal-blank ticks.
  struct Alarm {
    u32 handler = 0;
    u32 arg = 0;
    u32 ticks = 0;
    u64 due_ns = 0;  // guest time
  };
  std::map<i32, Alarm> alarms;
  i32 next_alarm_id = 1;
  std::mutex alarm_mutex;  // guards alarms and next_alarm_id: the vertical-blank timer reads them
  Thread* first = nullptr;  // the thread made at set-up; the game ends with it

  Scheduler();
  ~Scheduler();  // at process exit on the EE thread's own stack: unmaps the fibers' stacks
};

Scheduler& S();

// Runs the game from its entry until the run ends; leaves only by an exception.
[[noreturn]] void RunThreads(const lifted::Context& ctx, u32 entry, i64 budget);

// The thread, semaphore, handler and alarm services of the kernel call entry. False for a
// number it does not serve; otherwise stores the result (low 32 bits used) and returns true.
bool ThreadSyscall(lifted::Context& ctx, int number, u64& result);

// Signals a semaphore from host code, without preempting the running thread.
void SignalSemaphore(u32 id);

// One line per thread and the last ten entries of its call stack, for the run report.
std::string ThreadReport();

// fn for every thread's context in id order, then for the handlers' context.
void ForEachContext(void (*fn)(lifted::Context&));

// The call stack the dispatcher pushes on: the current thread's, or the scheduler's own while a
// handler runs or no thread is current. Repointed at every switch.
extern std::vector<u32>* g_current_calls;
inline std::vector<u32>* CurrentCalls() { return g_current_calls; }

// A copy of the interrupted thread's call stack while a handler runs; empty otherwise.
std::vector<u32> InterruptedCalls();

// The watchdog's view of the running call stack from another thread: nothing is copied.
int GuestCallsNow(unsigned* buffer, int capacity);

// The process-wide stop request (bit 0); any thread may set it.
std::atomic<u8>* StopRequested();

// Adds a guest loop-head address to the set of known idle loops; true when it was new.
bool AddIdleLoop(u32 address);

// Wait words shared with the vertical-blank timer.
extern std::atomic<u32> g_blank_wake_seq;
extern std::atomic<u32> g_timer_seq;

// Frame delivery at a vertical blank: the frame count, the settings scheduled for the frame, the
// blank's status bits, the IOP step, the frame end, then the guest's VBLANK-start and VBLANK-end
// handlers and the due alarms, in that order.
void DeliverFrame();

// ---- interrupts, handlers and alarms ----
// No interrupt is asynchronous: host code raises a cause on the EE thread and the guest handlers
// registered for it run at once, nested in whatever the EE thread is doing.

// INTC status: bit n is set when cause n was raised and the guest has not cleared it yet.
extern std::atomic<u32> g_intc_stat;
// Live InterruptWait objects; while positive the vertical-blank timer pokes the running thread.
extern std::atomic<i32> g_interrupt_waits;

// Sets the cause's status bit and, when the cause is enabled, runs its handlers.
void RaiseIntc(u32 cause);
// The INTC status, and the guest's write-one-to-clear of it.
u32 IntcStat();
void ClearIntcStat(u32 bits);
// A DMA channel's completion: its handlers run when the channel's interrupt is enabled;
// otherwise it is kept until _EnableDmac.
void RaiseDmac(u32 channel);
// A channel completion raised at the guest's next scheduling point (a pass or a loop head).
void PostDmac(u32 channel);
// Asks the running thread to reach its loop head at its next loop back-edge.
void RequestDelivery();
// Delivers the SIF reply just queued when it is the only one; the delivery's result.
bool DeliverIopPacketNow();

// Host code that waits inside guest code for an interrupt holds one while it waits.
class InterruptWait {
 public:
  InterruptWait();
  ~InterruptWait();
  InterruptWait(const InterruptWait&) = delete;
  InterruptWait& operator=(const InterruptWait&) = delete;
};

// Guest nanoseconds until the earliest alarm is due; 0 when one is due, -1 with none.
i64 NanosToNextAlarm();
// Runs every due alarm, in creation order.
void DeliverAlarms();

namespace testing {
// The steps of a frame that other areas own, replaced for tests (a null pointer restores the
// real one): the scheduled settings, the IOP step and the frame end.
void ReplaceFrameSteps(void (*apply_settings)(u64 frame), void (*iop_run)(u64 budget),
                       void (*frame_done)(u64 frame));
// The monotonic clock --paced frames read and their sleep until a monotonic time, replaced for
// tests (a null pointer restores the real one).
void ReplacePaceClock(u64 (*now)(), void (*sleep_until)(i64 ns));
}  // namespace testing

// The threads of a real-time run, once per process: the vertical-blank timer (vblank_timer.cpp)
// and, when wanted, the VIF1 worker; the EE thread's own priority is raised.
void StartRealTimeThreads();

// Pacing of frame delivery, as the run sets it: --paced spaces the frames of a virtual-time run
// on the host clock; --real-time-from switches a virtual-time run to real time at that frame
// (0: never).
extern bool g_paced;
extern std::atomic<u64> g_real_time_from;

}  // namespace zo2zori
