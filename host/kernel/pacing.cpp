// Pacing settings and queries of the vertical blank; the state shared with the timer thread.
#include "host/kernel/pacing.h"

#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

#include "host/base/reset.h"
#include "host/base/timeline.h"
#include "host/gs/gs_thread.h"
#include "host/kernel/fiber.h"
#include "host/kernel/threads.h"
#include "host/kernel/timers.h"

namespace zo2zori {

// Holds the settings that decide when vertical blanks come, and answers questions about them. The
// setters and queries work on shared atomics, so they take no lock. A change that must take effect
// at once also bumps the wake word and wakes its waiters, and a return to normal pace in real time
// drains the GS output. The file also measures idle time and decides whether the host has
// processors to spare. BlankState gathers the values for the GS feed, which receives that function
// as its source during static initialisation.
std::atomic<bool> g_blank_unlocked{false};
std::atomic<u32> g_fast_forward{1};
// The setter stores 1 for 0, so the value can be used as a divisor.
std::atomic<u64> g_fast_until{0};
std::atomic<u32> g_fast_until_factor{1};
// 0 means no rate is set, and BlankPeriodNs falls back to the default.
std::atomic<i64> g_blank_period_ns{0};
std::atomic<u64> g_last_vblank_ns{0};
std::atomic<u64> g_lost_vblanks{0};
std::atomic<u64> g_idle_ns{0};
std::atomic<u64> g_refresh_lead{0};
std::atomic<bool> g_refresh_locked{false};
std::atomic<double> g_locked_period{0};
std::atomic<u64> g_locked_anchor{0};
std::atomic<u64> g_blank_due_ns{0};
std::atomic<u64> g_frame_count{0};
bool g_hitch_blanks = std::getenv("ZO2ZORI_HITCH") != nullptr;
bool g_vif1_worker_wanted = false;

namespace {

const char kIdle[] = "idle";

// ZO2ZORI_SPIN, read once: -1 not read, 0 unset, 1 set to "1...", 2 set to anything else.
std::atomic<int> g_spin_env{-1};
std::atomic<u32> g_spare_calls{0};
std::atomic<bool> g_spare{false};

// What the GS feed's frame bookkeeping reads of the blanks.
GsBlankState BlankState() {
  GsBlankState state;
  // Each load is separate and relaxed: the result is a set of recent values, not one consistent
  // moment.
  state.last_vblank_ns = g_last_vblank_ns.load(std::memory_order_relaxed);
  state.idle_ns = g_idle_ns.load(std::memory_order_relaxed);
  state.unlocked = g_blank_unlocked.load(std::memory_order_relaxed);
  state.fast_forward = g_fast_forward.load(std::memory_order_relaxed);
  state.blank_period_ns = g_blank_period_ns.load(std::memory_order_relaxed);
  state.refresh_locked = RefreshLocked(&state.locked_period, &state.locked_anchor);
  return state;
}

[[maybe_unused]] const bool g_source_installed = [] {
  SetGsBlankSource(BlankState);
  return true;
}();

// Puts back the starting values and reads ZO2ZORI_HITCH again; with the spin setting at -1, the
// next SpareCores call reads its variable afresh as well.
void ResetPacing() {
  g_blank_unlocked.store(false);
  g_fast_forward.store(1);
  g_fast_until.store(0);
  g_fast_until_factor.store(1);
  g_blank_period_ns.store(0);
  g_last_vblank_ns.store(0);
  g_lost_vblanks.store(0);
  g_idle_ns.store(0);
  g_refresh_lead.store(0);
  g_refresh_locked.store(false);
  g_locked_period.store(0);
  g_locked_anchor.store(0);
  g_blank_due_ns.store(0);
  g_frame_count.store(0);
  g_hitch_blanks = std::getenv("ZO2ZORI_HITCH") != nullptr;
  g_vif1_worker_wanted = false;
  g_spin_env.store(-1);
  g_spare_calls.store(0);
  g_spare.store(false);
}

const testing::ResetHook kReset("pacing", 10, ResetPacing);
// The GS feed's own reset (order 15) forgets the source.
const testing::ResetHook kSourceReset("pacing source", 17, [] { SetGsBlankSource(BlankState); });

// No picture of the faster pace stays queued when normal pacing resumes.
void DrainGsOutput() { GsDrain(); }

int UsableCpus() {
  cpu_set_t set;  // 128 bytes
  // Counts the processors this thread may run on, which can be fewer than the machine has. If the
  // call fails, the library's estimate is used; that may be 0, which then counts as none to spare.
  if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
  return static_cast<int>(std::thread::hardware_concurrency());
}

}  // namespace

void SetFastUntil(u64 frame, u32 factor) {
  g_fast_until.store(frame);
  g_fast_until_factor.store(factor == 0 ? 1 : factor);
}

void SetRealTimeFrom(u64 frame) { g_real_time_from.store(frame); }

void SetPaced(bool on) { g_paced = on; }

u32 SetFastForward(u32 factor) {
  const u32 previous = g_fast_forward.exchange(factor == 0 ? 1 : factor);
  // Only leaving a faster pace drains: 4 to 1 does, 4 to 2 does not.
  if (factor <= 1 && previous >= 2 && !VirtualClock()) DrainGsOutput();
  return previous;
}

void SetBlankUnlocked(bool on) {
  const bool previous = g_blank_unlocked.exchange(on);
  if (previous == on) return;
  // Wakes first, so that sleepers see the new mode before this thread may block in the drain.
  WakeBlankTimer();
  if (previous && !VirtualClock()) DrainGsOutput();
}

void SetBlankRate(double hz) {
  // Rounded to the nearest nanosecond: 59.94 Hz gives 16683350. The test also turns a NaN into 0.
  g_blank_period_ns.store(hz > 1 ? static_cast<i64>(1000000000.0 / hz + 0.5) : 0);
}

void WakeBlankTimer() {
  // The word changes before the wake, so a thread that read the old value but is not yet asleep
  // finds a mismatch and does not block.
  g_blank_wake_seq.fetch_add(1);
  WakeByAddressAll(&g_blank_wake_seq);
}

bool BlankUnlocked() { return g_blank_unlocked.load(); }

i64 BlankPeriodNs() {
  const u32 factor = g_fast_forward.load();
  // Fast-forward overrides a set rate: factor 4 gives 16683000 / 4 = 4170750 ns.
  if (factor >= 2) return kBlankPeriodNs / factor;
  const i64 period = g_blank_period_ns.load();
  return period > 0 ? period : kBlankPeriodNs;
}

u64 FrameNumber() { return g_frame_count.load(); }

bool RefreshLocked(double* period_ns, u64* anchor_ns) {
  // Both outputs stay untouched when the blanks are not locked; a caller must look at the result
  // first.
  if (!g_refresh_locked.load()) return false;
  const double period = g_locked_period.load();
  *period_ns = period;
  *anchor_ns = g_locked_anchor.load();
  return period > 0;
}

u64 LastVblankNs() { return g_last_vblank_ns.load(); }

void SetRefreshLead(u64 ns) { g_refresh_lead.store(ns); }

u64 LostVblanks() { return g_lost_vblanks.load(); }

u64 IdleNanoseconds() { return g_idle_ns.load(); }

bool SpareCores() {
  int spin = g_spin_env.load(std::memory_order_acquire);
  if (spin < 0) {
    const char* v = std::getenv("ZO2ZORI_SPIN");
    spin = v == nullptr ? 0 : v[0] == '1' ? 1 : 2;
    g_spin_env.store(spin, std::memory_order_release);
  }
  if (spin != 0) return spin == 1;
  // The first call finds the counter at 0 and so measures at once; later calls reuse the answer
  // until the counter reaches a multiple of 64.
  if (g_spare_calls.fetch_add(1, std::memory_order_relaxed) % 64 == 0) g_spare.store(UsableCpus() >= 4);
  return g_spare.load(std::memory_order_relaxed);
}

void FastThread() {
  // On Linux a thread id given with PRIO_PROCESS changes that one thread, not the whole process.
  if (SpareCores()) setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), -4);
}

void RecordIdle(u64 start) {
  const u64 now = HostNs();
  // A start that is not in the past is dropped, as the unsigned difference would otherwise wrap to
  // a huge idle time.
  if (now <= start) return;
  g_idle_ns.fetch_add(now - start, std::memory_order_relaxed);
  timeline::Span(kIdle, start, now);
}

}  // namespace zo2zori
