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
  u32 next_handler_id = 1;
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
  i32 next_alarm_id = 1;
  std::mutex alarm_mutex;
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

// Frame delivery at a vertical blank.
void DeliverFrame();

// Interrupts and alarms, as the scheduler drives them.
i64 NanosToNextAlarm();
void DeliverAlarms();
void RaiseDmac(u32 channel);
// The vertical-blank timer and the other threads of a real-time run.
void StartRealTimeThreads();

}  // namespace zo2zori
