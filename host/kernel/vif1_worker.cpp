// The VIF1 worker thread. Producers append to the pending list under the mutex; the worker takes
// the whole list as one batch (swapping it with its running list, so both keep their storage) and
// runs it outside the mutex. The outstanding count covers pending and running jobs; it is an
// atomic so that the quick tests (Vif1Busy, an empty join) read it without the mutex. Wake-ups
// are not lost: a waiter raises `waiters` under the mutex before it tests its condition, and
// whoever changes a count that a waiter tests reads `waiters` afterwards (both sequentially
// consistent) and notifies under the mutex.
#include "host/kernel/vif1_worker.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "host/base/profile.h"
#include "host/base/reset.h"
#include "host/base/timeline.h"
#include "host/gs/gs_thread.h"
#include "host/iop/iop_vm.h"
#include "host/kernel/pacing.h"
#include "host/vu/vif.h"

namespace zo2zori {

std::atomic<u64> g_vif1_outstanding{0};

namespace {

constexpr u64 kRoomLimit = 4096;  // outstanding jobs that make a producer wait
constexpr u64 kRoomLevel = 2047;  // ... until no more than this many are left
constexpr i32 kFrameLimit = 2;    // frame jobs outstanding at most
constexpr u64 kIopStep = 50000;   // IOP instructions per 2 ms of waiting for a frame job

struct Job {
  std::function<void()> fn;
  bool frame = false;  // a frame job: lowers frames_pending once it ran or was dropped
};

struct Worker {
  std::thread thread;
  std::mutex mutex;
  std::condition_variable work;      // wakes the sleeping worker
  std::condition_variable progress;  // wakes producers waiting for room, frames or a join
  std::vector<Job> pending;
  std::vector<Job> running;
  bool stop = false;
  bool sleeping = false;
  std::atomic<i32> waiters{0};
  std::atomic<i32> frames_pending{0};
  std::exception_ptr failure;        // under mutex
  std::atomic<bool> failed{false};   // a failure is held
  std::atomic<u64> busy_us{0};

  Worker() {
    pending.reserve(256);
    running.reserve(256);
  }
};

Worker& TheWorker() {
  static Worker worker;
  return worker;
}

std::atomic<Worker*> g_worker{nullptr};
std::mutex g_start_mutex;
bool g_exit_registered = false;
bool g_stopped_for_exit = false;

std::atomic<u64> g_join_us{0};
std::atomic<u64> g_frame_wait_us{0};
std::atomic<u64> g_full_us{0};

void (*g_iop_step)(u64) = iop::Run;

// ---- the join log ----

struct JoinEntry {
  u64 joins = 0;
  u64 us = 0;
};

std::mutex g_join_log_mutex;
std::map<std::pair<std::string, u32>, JoinEntry> g_join_log;
bool g_join_log_printer = false;

bool JoinLogOn() {
  static const bool on = std::getenv("ZO2ZORI_JOIN_LOG") != nullptr;
  return on;
}

void PrintJoinLog() {
  std::lock_guard<std::mutex> lock(g_join_log_mutex);
  for (const auto& [key, entry] : g_join_log) {
    std::fprintf(stderr, "[join] %s %08X: %llu joins, %llu us\n", key.first.c_str(), key.second,
                 static_cast<unsigned long long>(entry.joins), static_cast<unsigned long long>(entry.us));
  }
}

void LogJoin(const char* why, u32 address, u64 us) {
  std::lock_guard<std::mutex> lock(g_join_log_mutex);
  JoinEntry& entry = g_join_log[{why != nullptr ? why : "?", address}];
  entry.joins += 1;
  entry.us += us;
  if (!g_join_log_printer) {
    g_join_log_printer = true;
    std::atexit(PrintJoinLog);
  }
}

// ---- the thread ----

inline u64 NowUs() {
  return static_cast<u64>(
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

void NotifyWaiters(Worker& w) {
  if (w.waiters.load() == 0) return;
  std::lock_guard<std::mutex> lock(w.mutex);
  w.progress.notify_all();
}

void HoldFailure(Worker& w, std::exception_ptr e) {
  std::lock_guard<std::mutex> lock(w.mutex);
  if (!w.failure) w.failure = std::move(e);
  w.failed.store(true);
}

void WorkerMain(Worker* w) {
  t_on_vif1_worker = true;
  timeline::NameThread("VIF1 worker");
  FastThread();
  for (;;) {
    w->running.clear();
    {
      std::unique_lock<std::mutex> lock(w->mutex);
      if (w->pending.empty()) {
        if (w->stop) return;
        w->sleeping = true;
        w->work.wait(lock, [w] { return !w->pending.empty() || w->stop; });
        w->sleeping = false;
        if (w->pending.empty()) return;
      }
      std::swap(w->pending, w->running);
    }
    const u64 start = NowUs();
    const u64 span_start = timeline::On() ? timeline::Now() : 0;
    for (Job& job : w->running) {
      if (!w->failed.load(std::memory_order_relaxed)) {
        try {
          job.fn();
        } catch (...) {
          HoldFailure(*w, std::current_exception());
        }
      }
      job.fn = nullptr;
      if (job.frame) {
        w->frames_pending.fetch_sub(1);
        NotifyWaiters(*w);
      }
    }
    w->busy_us.fetch_add(NowUs() - start, std::memory_order_relaxed);
    if (span_start != 0) {
      const u64 span_end = timeline::Now();
      if (span_end > span_start) timeline::Span("busy", span_start, span_end);
    }
    g_vif1_outstanding.fetch_sub(w->running.size());
    NotifyWaiters(*w);
  }
}

void Enqueue(std::function<void()>&& fn, bool frame) {
  Worker* w = g_worker.load(std::memory_order_acquire);
  if (w == nullptr || t_on_vif1_worker) {
    fn();
    return;
  }
  std::unique_lock<std::mutex> lock(w->mutex);
  if (g_vif1_outstanding.load() >= kRoomLimit) {
    const Timed timed(Section::kWaitingForGs);
    const u64 start = NowUs();
    w->waiters.fetch_add(1);
    w->progress.wait(lock, [] { return g_vif1_outstanding.load() <= kRoomLevel; });
    w->waiters.fetch_sub(1);
    g_full_us.fetch_add(NowUs() - start, std::memory_order_relaxed);
  }
  g_vif1_outstanding.fetch_add(1);
  w->pending.push_back(Job{std::move(fn), frame});
  // Only a sleeping worker is woken, once: the first producer to see it asleep clears the flag.
  const bool wake = w->sleeping;
  w->sleeping = false;
  lock.unlock();
  if (wake) w->work.notify_one();
}

// Stops the thread after it ran every queued job.
void StopThread() {
  Worker* w = g_worker.load();
  if (w == nullptr) return;
  {
    std::lock_guard<std::mutex> lock(w->mutex);
    w->stop = true;
  }
  w->work.notify_one();
  if (w->thread.joinable()) w->thread.join();
  g_worker.store(nullptr);
  std::lock_guard<std::mutex> lock(w->mutex);
  w->stop = false;
}

void StopWorker() {
  std::lock_guard<std::mutex> lock(g_start_mutex);
  g_stopped_for_exit = true;
  StopThread();
}

u64 BusyNow() { return Vif1BusyMicroseconds(); }
bool OnWorkerNow() { return t_on_vif1_worker; }
void JoinNow(const char* why, u32 address) { JoinVif1(why, address); }

[[gnu::noinline, gnu::cold]] void JoinSlow(const char* why, u32 address) {
  Worker* w = g_worker.load(std::memory_order_acquire);
  if (w == nullptr) return;
  if (g_vif1_outstanding.load() != 0) {
    const Timed timed(Section::kWaitingForGs);
    const u64 start = NowUs();
    {
      std::unique_lock<std::mutex> lock(w->mutex);
      w->waiters.fetch_add(1);
      w->progress.wait(lock, [] { return g_vif1_outstanding.load() == 0; });
      w->waiters.fetch_sub(1);
    }
    const u64 us = NowUs() - start;
    g_join_us.fetch_add(us, std::memory_order_relaxed);
    if (JoinLogOn()) LogJoin(why, address, us);
  }
  if (w->failed.load()) {
    std::exception_ptr e;
    {
      std::lock_guard<std::mutex> lock(w->mutex);
      e = std::move(w->failure);
      w->failure = nullptr;
      w->failed.store(false);
    }
    if (e) std::rethrow_exception(e);
  }
}

void ResetWorker() {
  {
    std::lock_guard<std::mutex> lock(g_start_mutex);
    StopThread();
  }
  Worker& w = TheWorker();
  {
    std::lock_guard<std::mutex> lock(w.mutex);
    w.failure = nullptr;
    w.failed.store(false);
    w.pending.clear();
    w.running.clear();
  }
  w.frames_pending.store(0);
  w.waiters.store(0);
  w.busy_us.store(0);
  g_vif1_outstanding.store(0);
  g_join_us.store(0);
  g_frame_wait_us.store(0);
  g_full_us.store(0);
  g_iop_step = iop::Run;
  std::lock_guard<std::mutex> lock(g_join_log_mutex);
  g_join_log.clear();
}

// First of all: nothing else may be reset while the worker still runs jobs.
const testing::ResetHook kReset("vif1 worker", -10, ResetWorker);

// Guest memory asks the worker before the EE thread touches what the worker may own.
const bool kMemoryHooked = [] {
  MemoryHooks& hooks = TheMemoryHooks();
  hooks.worker_busy = Vif1Busy;
  hooks.join_worker = [](const char* why, u32 address) { JoinVif1(why, address); };
  hooks.guess = Vif1Guess;
  hooks.settled = Vif1Settled;
  return true;
}();

}  // namespace

void StartVif1Worker() {
  std::lock_guard<std::mutex> lock(g_start_mutex);
  if (g_worker.load() != nullptr || g_stopped_for_exit) return;
  Worker& w = TheWorker();
  w.thread = std::thread(WorkerMain, &w);
  g_worker.store(&w, std::memory_order_release);
  UseVif1WorkerForGs();
  if (!g_exit_registered) {
    g_exit_registered = true;
    std::atexit(StopWorker);
  }
}

void Vif1Run(std::function<void()> job) { Enqueue(std::move(job), false); }

void Vif1RunFrame(std::function<void()> job) {
  Worker* w = g_worker.load(std::memory_order_acquire);
  if (w == nullptr || t_on_vif1_worker) {
    job();
    return;
  }
  if (w->frames_pending.load() >= kFrameLimit) {
    const Timed timed(Section::kWaitingForGs);
    const u64 start = NowUs();
    std::unique_lock<std::mutex> lock(w->mutex);
    w->waiters.fetch_add(1);
    for (;;) {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
      if (w->progress.wait_until(lock, deadline, [w] { return w->frames_pending.load() < kFrameLimit; })) break;
      // Two frames still outstanding: keep sound and disc replies moving while waiting.
      lock.unlock();
      {
        const Timed iop(Section::kIop);
        g_iop_step(kIopStep);
      }
      lock.lock();
    }
    w->waiters.fetch_sub(1);
    lock.unlock();
    g_frame_wait_us.fetch_add(NowUs() - start, std::memory_order_relaxed);
  }
  w->frames_pending.fetch_add(1);
  Enqueue(std::move(job), true);
}

void JoinVif1(const char* why, u32 address) {
  if (!t_on_vif1_worker) {
    Worker* w = g_worker.load(std::memory_order_acquire);
    if (w != nullptr && (g_vif1_outstanding.load(std::memory_order_acquire) != 0 ||
                         w->failed.load(std::memory_order_acquire))) {
      JoinSlow(why, address);
    }
  }
  Vif1().FlushDeferred();
}

void UseVif1WorkerForGs() { SetGsWorker(GsWorker{Vif1Async, OnWorkerNow, JoinNow, Vif1Run, Vif1RunFrame, BusyNow}); }

bool Vif1Async() { return g_worker.load(std::memory_order_acquire) != nullptr; }

u64 Vif1BusyMicroseconds() {
  Worker* w = g_worker.load(std::memory_order_acquire);
  return w != nullptr ? w->busy_us.load(std::memory_order_relaxed) : 0;
}

void Vif1WaitMicroseconds(u64* join_us, u64* frame_wait_us, u64* full_us) {
  if (join_us != nullptr) *join_us = g_join_us.load(std::memory_order_relaxed);
  if (frame_wait_us != nullptr) *frame_wait_us = g_frame_wait_us.load(std::memory_order_relaxed);
  if (full_us != nullptr) *full_us = g_full_us.load(std::memory_order_relaxed);
}

namespace testing {

void ReplaceVif1IopStep(void (*step)(u64 budget)) { g_iop_step = step != nullptr ? step : iop::Run; }

}  // namespace testing

}  // namespace zo2zori
