// The vertical-blank timer thread, its refresh lock, and the start of a real-time run's threads.
#include "host/kernel/vblank_timer.h"

#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "host/base/reset.h"
#include "host/base/settings.h"
#include "host/base/timeline.h"
#include "host/kernel/fiber.h"
#include "host/kernel/pacing.h"
#include "host/kernel/threads.h"
#include "host/kernel/timers.h"
#include "host/kernel/vif1_worker.h"
#include "lifted/context.h"

namespace zo2zori {
namespace {

constexpr i64 kP0 = kBlankPeriodNs;   // the timer's default period (not the guest's 16683333)
constexpr i64 kRecheckNs = 500000;    // a flag the EE has not looked at yet is signalled again after this
constexpr i64 kSpinNs = 700000;       // with processors to spare, the last stretch before a blank spins
constexpr i64 kLateNs = 1000000;      // a blank raised later than this is marked on the timeline
constexpr u32 kOwedLimit = 3;

const char kBlankLate[] = "blank late (us)";

std::atomic<bool> g_timer_stop{false};
bool g_stop_timer_registered = false;

std::thread& TimerThread() {
  static std::thread thread;
  return thread;
}

i64 Now() { return static_cast<i64>(HostNs()); }

id_t ThisThread() { return static_cast<id_t>(syscall(SYS_gettid)); }

bool RunStopped() { return (StopRequested()->load(std::memory_order_relaxed) & 1) != 0; }
bool Stopping() { return g_timer_stop.load(std::memory_order_relaxed) || RunStopped(); }

void SleepUntil(i64 deadline) {
  if (deadline <= 0) return;
  timespec until;
  until.tv_sec = static_cast<time_t>(deadline / 1000000000);
  until.tv_nsec = static_cast<long>(deadline % 1000000000);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
  }
}

// ---- whether the lock is wanted ----

std::atomic<int> g_lock_env{-1};  // ZO2ZORI_REFRESH_LOCK: -1 not read, 0 unset, 1 "1...", 2 other
u32 g_lock_calls = 0;             // the timer thread's alone
bool g_lock_setting = true;

bool RefreshLockWanted() {
  int env = g_lock_env.load(std::memory_order_relaxed);
  if (env < 0) {
    const char* v = std::getenv("ZO2ZORI_REFRESH_LOCK");
    env = v == nullptr ? 0 : v[0] == '1' ? 1 : 2;
    g_lock_env.store(env, std::memory_order_relaxed);
  }
  if (env != 0) return env == 1;
  if (g_lock_calls++ % 256 == 0) g_lock_setting = SettingOn("refresh_lock", true) && !SettingOn("vrr", false);
  return g_lock_setting;
}

// ---- the refresh lock: a phase-locked loop of the blank deadlines on the screen's refreshes ----

struct RefreshLock {
  int state = 0;  // 0 the processor's clock, 1 pulling in, 2 locked, 3 the refresh follows the pictures
  int ratio = 0;  // screen refreshes per blank
  double pull_ns = 0;
  double mark_ns = 0;
  double drift_ns = 0;
  double vrr_period = 0;
  double period = 0;
  double trim_ns = 0;
  double ref_error = 0;
  u64 anchor = 0;
  int changes = 0;

  // Back to pulling in (not reported).
  void Restart() {
    if (state != 1) ++changes;
    state = 1;
    pull_ns = 0;
  }

  void Publish(double p, u64 a) {
    period = p;
    anchor = a;
    g_locked_period.store(p);
    g_locked_anchor.store(a);
    g_refresh_locked.store(true);
  }

  void Unpublish() { g_refresh_locked.store(false); }

  double Step(double s, i64 next, bool unlocked);
};

RefreshLock g_lock;
std::atomic<RefreshTimingSource> g_refresh_source{nullptr};

double RefreshLock::Step(double s, i64 next, bool unlocked) {
  // Measure: how many refreshes of the screen make one blank, when that is a whole number.
  int m = 0;
  double p = 0;
  u64 a = 0;
  if (!unlocked && RefreshLockWanted()) {
    const RefreshTimingSource source = g_refresh_source.load();
    const bool timed = source != nullptr && source(&p, &a);
    if (timed && s != 0 && p > 0) {
      const long long r = std::llround(s / p);
      if (r >= 1 && r <= 4 && std::fabs(s - static_cast<double>(r) * p) <= s * 0.005) m = static_cast<int>(r);
    }
  }
  const int c0 = changes;
  double step = s;
  bool follow = false;
  if (state == 3) {
    if (m != 0 && std::fabs(p - vrr_period) >= p * 0.01) {
      ++changes;
      state = 1;
      pull_ns = 0;
      ratio = m;
      follow = true;
    } else {
      if (m == 0) state = 0;
      Unpublish();
    }
  } else if (m == 0) {
    if (state != 0) {
      ++changes;
      state = 0;
    }
    Unpublish();
  } else {
    if (state == 0 || m != ratio) {
      if (state != 1) ++changes;
      state = 1;
      pull_ns = 0;
      ratio = m;
    }
    follow = true;
  }

  if (follow) {
    const double tol = p * 0.004;
    const double half = p * 0.5;
    auto wrap = [p, half](double v) {
      if (v < 0) v += p;
      if (v > half) v -= p;
      return v;
    };
    double adj = 0;
    if (state == 2) {
      const double x = wrap(std::fmod(static_cast<double>(g_refresh_lead.load()), p));
      const double y = wrap(std::fmod(x - trim_ns, p));
      adj = std::clamp(y, -tol, tol);
    }
    trim_ns += adj;
    drift_ns -= adj;
    const double target = m * p;
    // The phase error of the blank after `next` against the screen's refreshes.
    const double e = wrap(std::fmod(static_cast<double>(next - static_cast<i64>(a)) + target + trim_ns, p));
    const double c = std::clamp(e * 0.1, -tol, tol);
    pull_ns += s;
    if (state == 1) {
      if (std::fabs(e) < p * 0.0625) {
        ++changes;
        state = 2;
        drift_ns = 0;
        ref_error = e - c;
        mark_ns = pull_ns;
        step = target - c;
        Publish(p, a);
      } else if (pull_ns > 1e10) {
        ++changes;
        state = 3;
        vrr_period = p;
        Unpublish();
      } else {
        anchor = a;
        period = p;
        step = target - c;
        Unpublish();
      }
    } else if (std::fabs(e) <= p * 0.125) {
      // The corrections applied since the mark must explain the phase now, or the screen does not
      // keep a steady refresh.
      drift_ns += c;
      if (std::fabs(drift_ns - (ref_error - (e - c))) > 1000000) {
        ++changes;
        state = 3;
        vrr_period = p;
        Unpublish();
      } else {
        if (pull_ns - mark_ns > 1e10) {
          drift_ns = 0;
          mark_ns = pull_ns;
          ref_error = e - c;
        }
        step = target - c;
        Publish(p, a);
      }
    } else {
      ++changes;
      state = 1;
      pull_ns = 0;
      anchor = a;
      period = p;
      step = target - c;
      Unpublish();
    }
  }

  if (changes != c0) {
    switch (state) {
      case 0:
        std::fputs("[refresh] the blanks by the processor's clock\n", stderr);
        break;
      case 1:
        std::fprintf(stderr, "[refresh] the blanks pulling in to the screen's: %d of its %.4f ms refreshes each\n",
                     ratio, p / 1e6);
        break;
      case 2:
        std::fputs("[refresh] the blanks locked to the screen's\n", stderr);
        break;
      default:
        std::fputs("[refresh] the screen's refresh follows the pictures (VRR?): the blanks by the processor's clock\n",
                   stderr);
        break;
    }
  }
  return step;
}

// ---- the timer ----

i64 CurrentPeriod() {
  const u32 factor = g_fast_forward.load();
  if (factor >= 2) return kP0 / factor;
  const i64 period = g_blank_period_ns.load();
  return period > 0 ? period : kP0;
}

// The nominal period of the blank being raised: --fast-until's factor counts until its frame.
i64 NominalPeriod() {
  u32 factor = g_fast_forward.load();
  if (g_frame_count.load() < g_fast_until.load()) factor = std::max(factor, g_fast_until_factor.load());
  if (factor >= 2) return (16683 / factor) * 1000;
  const i64 period = g_blank_period_ns.load();
  return period > 0 ? period : kP0;
}

void Raise(Scheduler& s) {
  if (g_hitch_blanks && !s.blank_pending.load()) g_blank_due_ns.store(ClockNs());
  if (!s.blank_pending.exchange(true)) return;
  u32 owed = s.owed_blanks.load();
  for (;;) {
    if (owed >= kOwedLimit) {
      g_lost_vblanks.fetch_add(1);
      timeline::BlankLost();
      return;
    }
    if (s.owed_blanks.compare_exchange_weak(owed, owed + 1)) return;
  }
}

// The running guest thread reaches its loop head at its next back-edge.
void Poke(Scheduler& s) {
  if (lifted::Context* running = s.running_context.load()) {
    lifted::StorePreempt(*running, 1);
    lifted::ExchangeBudget(*running, 0);
  }
}

void Signal(std::atomic<u32>& word) {
  word.fetch_add(1);
  WakeByAddressAll(&word);
}

void TimerBody() {
  timeline::NameThread("vertical blank timer");
  const id_t self = ThisThread();
  if (SpareCores()) setpriority(PRIO_PROCESS, self, -4);
  setpriority(PRIO_PROCESS, self, -16);
  Scheduler& s = S();
  i64 next = Now() + kP0;
  i64 period = CurrentPeriod();
  bool prev_unlocked = false;
  if (RunStopped()) return;
  while (!g_timer_stop.load()) {
    const bool unlocked = g_blank_unlocked.load();
    if (unlocked) g_refresh_locked.store(false);
    const i64 current = CurrentPeriod();
    if (!unlocked && prev_unlocked) {
      next = Now() + kP0;
      g_lock.Restart();
      period = current;
    } else if (current != period) {
      const u64 last = g_last_vblank_ns.load();
      if (current < period && last != 0) next = std::min(next, std::max(static_cast<i64>(last) + current, Now()));
      period = current;
    }

    // The next timer or alarm event, unless the EE has yet to look at the last one.
    const i64 t = NanosToNextTimerEvent();
    const i64 a = NanosToNextAlarm();
    i64 d = t;
    if (a >= 0 && (d < 0 || a < d)) d = a;
    if (d >= 0 && d < kRecheckNs && s.timer_pending.load()) d = kRecheckNs;
    const bool event = d >= 0;
    const i64 event_at = event ? Now() + d : 0;

    i64 wake = event ? std::min(next, event_at) : next;
    bool early = false;
    if (s.blank_pending.load() || s.timer_pending.load()) {
      const i64 recheck = Now() + kRecheckNs;
      early = recheck < wake;
      wake = std::min(wake, recheck);
    }

    // Host code waits inside guest code for an interrupt: keep poking it every millisecond.
    if (g_interrupt_waits.load() > 0 && Now() + 1700000 < wake) {
      SleepUntil(Now() + 1000000);
      Poke(s);
      Signal(g_timer_seq);
      prev_unlocked = unlocked;
      if (RunStopped()) break;
      continue;
    }

    if (!SpareCores() || wake != next || early) {
      SleepUntil(wake);
    } else {
      if (next - Now() > kSpinNs) SleepUntil(next - kSpinNs);
      while (Now() < next && !Stopping()) sched_yield();
    }

    const i64 now = Now();
    if (now >= next) {
      const u64 last = g_last_vblank_ns.load();
      if (unlocked && last != 0 && static_cast<i64>(last) <= now && now - static_cast<i64>(last) < kP0) {
        // The EE took a blank of its own within the last period.
        next = static_cast<i64>(last) + kP0;
      } else {
        if (now - next > kLateNs && timeline::On()) {
          timeline::Instant(kBlankLate, static_cast<u64>(now), static_cast<u64>((now - next) / 1000));
        }
        g_last_vblank_ns.store(static_cast<u64>(next));
        const double step = g_lock.Step(static_cast<double>(NominalPeriod()), next, unlocked);
        const i64 advance = std::llround(step);
        if (Now() < next + advance + kP0) {
          next += advance;
        } else {
          next = Now() + kP0;  // more than a period behind: no burst of blanks
          g_lock.Restart();
        }
        Raise(s);
      }
    }

    if (event && (!early || Now() >= event_at)) {
      s.timer_pending.store(true);
      Signal(g_blank_wake_seq);
    }
    if (s.running_context.load() != nullptr && (!early || s.blank_pending.load() || s.timer_pending.load())) Poke(s);
    Signal(g_timer_seq);
    prev_unlocked = unlocked;
    if (RunStopped()) break;
  }
}

void StopTimer() {
  g_timer_stop.store(true);
  Signal(g_blank_wake_seq);
  std::thread& thread = TimerThread();
  if (thread.joinable()) thread.join();
}

void ResetTimer() {
  testing::StopBlankTimer();
  g_lock = RefreshLock{};
  g_lock_env.store(-1);
  g_lock_calls = 0;
  g_lock_setting = true;
}

// First of all: the thread reads the scheduler, the alarms and the timers that other areas reset.
const testing::ResetHook kReset("vertical blank timer", -10, ResetTimer);

}  // namespace

void SetRefreshTimingSource(RefreshTimingSource source) { g_refresh_source.store(source); }

void StartRealTimeThreads() {
  FastThread();
  setpriority(PRIO_PROCESS, ThisThread(), -8);
  std::thread& thread = TimerThread();
  if (!thread.joinable()) {
    thread = std::thread(TimerBody);
    if (!g_stop_timer_registered) {
      g_stop_timer_registered = true;
      std::atexit(StopTimer);
    }
  }
  if (g_vif1_worker_wanted) StartVif1Worker();
}

namespace testing {

bool BlankTimerRunning() { return TimerThread().joinable(); }

void StopBlankTimer() {
  StopTimer();
  TimerThread() = std::thread();
  g_timer_stop.store(false);
}

double RefreshLockStep(double period, i64 next, bool unlocked) { return g_lock.Step(period, next, unlocked); }

int RefreshLockState() { return g_lock.state; }

void RaiseBlank() { Raise(S()); }

}  // namespace testing
}  // namespace zo2zori
