// The window's statistics from the display's observers (see window.h): late and dropped
// pictures, the refresh alignment of shown pictures (ZO2ZORI_REFRESH_LOG), and the GPU latency
// with the lead the vertical-blank timer keeps over the screen's refresh. Each observer runs on
// one thread of the display and keeps its own state, touched by no other thread.
#include "host/window/window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>

#include "host/base/reset.h"
#include "host/base/settings.h"
#include "host/base/timeline.h"
#include "host/kernel/pacing.h"

namespace zo2zori {

// Counts dropped pictures and ones shown too long after the one before, both while
// g_blank_unlocked is false.
std::atomic<u64> g_late_pictures{0};

namespace {

// In nanoseconds, about 59.94 refreshes a second; used when no blank period is set, and as the
// base for fast forward.
constexpr double kDefaultPeriod = 16683000;
constexpr u64 kWindowNs = 2000000000;  // the latency statistics look back 2 s
constexpr double kMs = 1e6;

// The present observer's memory.
std::atomic<u64> g_previous_shown{0};  // 0: none yet

// NoteRefreshes' window of 600 pictures.
struct Refreshes {
  u32 pictures = 0;
  u32 doubled = 0;
  u32 missed = 0;
  // The smallest distance in nanoseconds between a picture and a refresh; it starts above any real
  // distance so that the first picture replaces it.
  double nearest = 1e18;
  bool have_last = false;
  double last_blank = 0;
} g_refreshes;

// NoteGpuDone's memory.
struct Latency {
  struct Seen {
    u64 done;
    u64 lag;
  };
  std::deque<Seen> seen;
  // Kept from call to call because the test for starting a lead is stricter than the one for
  // keeping it.
  bool leading = false;
  double sum = 0, longest = 0, lag_sum = 0;
  u32 n = 0;
} g_latency;

// The time of the first refresh after t, by the refresh timing (period, anchor).
double NextRefresh(double t, double period, u64 anchor) {
  const double since = t - static_cast<double>(anchor);
  // The floor keeps the phase from 0 up to the period even for a t before the anchor: with period
  // 16, anchor 100 and t 90 the phase is 6 and the result 100. A t exactly on a refresh gives the
  // one after it.
  const double phase = since - std::floor(since / period) * period;
  return t + period - phase;
}

void ResetStats() {
  g_late_pictures = 0;
  g_previous_shown = 0;
  g_refreshes = Refreshes{};
  g_latency = Latency{};
}

const testing::ResetHook kReset("window statistics", 22, ResetStats);

}  // namespace

u64 LatePictures() { return g_late_pictures.load(); }

float WindowRefreshRate() {
  ps2gpu::Display* d = g_display.load();
  return d != nullptr ? d->RefreshRate() : 0.0f;
}

bool WindowRefreshTiming(double* period, u64* anchor) {
  // The pointer is loaded and used under the same lock; loading it earlier would leave a gap in
  // which the display could change.
  std::lock_guard<std::mutex> lock(DisplayUseLock());
  const ps2gpu::Display* d = g_display.load();
  return d != nullptr && d->RefreshTiming(period, anchor);
}

void NotePresent(u64 tag, u64 shown, bool dropped) {
  const bool locked = !g_blank_unlocked.load();
  // A dropped picture does not touch g_previous_shown, so the next one is measured from the last
  // picture really shown.
  if (dropped) {
    timeline::Dropped(tag);
    if (locked) ++g_late_pictures;
    return;
  }
  thread_local bool named = false;
  if (!named) {
    named = true;
    timeline::NameThread("present");
  }
  timeline::Presented(tag, shown);
  // Exchanged before the tests below, so pictures shown while unlocked still move the mark and the
  // first locked one is not measured against an old time.
  const u64 previous = g_previous_shown.exchange(shown);
  if (!locked || previous == 0 || shown <= previous) return;
  double period = g_blank_period_ns.load() > 0 ? static_cast<double>(g_blank_period_ns.load()) : kDefaultPeriod;
  const u32 factor = g_fast_forward.load();
  // Fast forward overrides a set blank period: at factor 2 the period is 8341500 ns, and a gap
  // above 12512250 ns counts as late.
  if (factor >= 2) period = kDefaultPeriod / factor;
  if (static_cast<double>(shown - previous) > 1.5 * period) ++g_late_pictures;
}

void NoteRefreshes(u64 shown) {
  double period = 0;
  u64 anchor = 0;
  // Written as a negation so that a NaN period is turned away along with zero and negative ones,
  // before the divisions.
  if (!WindowRefreshTiming(&period, &anchor) || !(period > 0)) return;
  Refreshes& r = g_refreshes;
  const double visible = NextRefresh(static_cast<double>(shown), period, anchor);
  const double phase = period - (visible - static_cast<double>(shown));
  // The phase is the time since the refresh before, so the smaller of it and its remainder is the
  // distance to the closer one: 15 ms into a 16 ms period counts as 1 ms.
  r.nearest = std::min(r.nearest, std::min(phase, period - phase));
  if (r.have_last) {
    // Whole refreshes since the last picture's; rounding absorbs small shifts in the timing. 0
    // means both fell to the same refresh, 1 is regular, and 3 adds two missed ones.
    const long long k = std::llround((visible - r.last_blank) / period);
    if (k < 1) {
      ++r.doubled;
    } else {
      r.missed += static_cast<u32>(k - 1);
    }
  }
  r.have_last = true;
  r.last_blank = visible;
  if (++r.pictures < 600) return;
  const bool locked = g_refresh_locked.load() && g_locked_period.load() > 0;
  std::fprintf(stderr,
               "[refresh] 600 pictures on a %.4f ms refresh: %u to a refresh that had one, %u refreshes without one; "
               "nearest a blank %.2f ms; blanks %s\n",
               period / kMs, r.doubled, r.missed, r.nearest / kMs,
               locked ? "locked to the screen's" : "by the processor's clock");
  // have_last and last_blank are kept, so the first picture of the next 600 is still compared with
  // the last of these.
  r.pictures = 0;
  r.doubled = 0;
  r.missed = 0;
  r.nearest = 1e18;
}

void NoteGpuDone(u64 blank, u64 done) {
  double period = 0;
  u64 anchor = 0;
  // A done time not after the blank is refused, as the unsigned lag would wrap round to a huge
  // number.
  if (done <= blank || !WindowRefreshTiming(&period, &anchor) || !(period > 0)) return;
  Latency& l = g_latency;
  const u64 lag = done - blank;
  // Added before the old entries are trimmed: its own age is 0, so the list is never empty when
  // the mean divides by its size.
  l.seen.push_back({done, lag});
  while (!l.seen.empty() && done - l.seen.front().done > kWindowNs) l.seen.pop_front();

  // The longest lag, and the mean of the lags each rounded up to whole refreshes.
  double longest = 0, rounded = 0;
  for (const Latency::Seen& s : l.seen) {
    longest = std::max(longest, static_cast<double>(s.lag));
    rounded += std::ceil(static_cast<double>(s.lag) / period) * period;
  }
  const double mean = rounded / static_cast<double>(l.seen.size());
  // The longest lag with a tenth and 1 ms to spare: 8 ms gives 9.8 ms. A lead starts when the mean
  // is over 1 ms above this and lasts while the mean stays above it, so small changes do not
  // switch it back and forth.
  const double limit = 1.1 * longest + 1000000;
  l.leading = l.leading ? mean > limit : mean - 1000000 > limit;
  // Whole periods are taken off, as they would not move the blank against the refresh: a limit of
  // 20 ms at a period of 16 ms leaves 4 ms.
  const double lead = l.leading ? std::fmod(limit, period) : 0;

  const char* lead_env = std::getenv("ZO2ZORI_REFRESH_LEAD");
  const bool off = (lead_env != nullptr && lead_env[0] == '0') || SettingOn("frame_pacing", true);
  SetRefreshLead(off ? 0 : static_cast<u64>(lead));

  if (std::getenv("ZO2ZORI_REFRESH_LOG") == nullptr) return;
  const double after_blank = NextRefresh(static_cast<double>(done), period, anchor) - static_cast<double>(blank);
  l.sum += after_blank;
  l.longest = std::max(l.longest, after_blank);
  l.lag_sum += static_cast<double>(lag);
  if (++l.n < 600) return;
  std::fprintf(stderr,
               "[latency] 600 pictures: blank to shown %.2f ms (longest %.2f), blank to done on the GPU %.2f ms; the "
               "blanks' lead %.2f ms\n",
               l.sum / 600 / kMs, l.longest / kMs, l.lag_sum / 600 / kMs, lead / kMs);
  // Just the log's sums start again; the 2 s of lags and the leading state carry on.
  l.sum = 0;
  l.longest = 0;
  l.lag_sum = 0;
  l.n = 0;
}

}  // namespace zo2zori
