// The run timeline: per-thread lanes of spans and instants, the pacing lists of blanks and
// pictures, the trace-event file and the frame-pacing report.
#include "host/base/timeline.h"

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "host/base/reset.h"
#include "host/base/shown_path.h"

namespace zo2zori::timeline {

// Each thread appends spans and instants to a lane of its own, while blanks and pictures also go
// to shared lists under g_frames_mutex. FrameAt raises g_on once the frame number reaches the
// start frame; until then the recorders return early. Finish lowers it, takes g_lanes_mutex and
// then g_frames_mutex, and turns lanes and lists into the trace file and the pacing report. The
// recorders take those two locks one after the other, never nested, so they cannot deadlock with
// Finish.
std::atomic<bool> g_on{false};

namespace {

struct Event {
  u64 start;
  // Equal to start for an instant; a span's end is later than its start, and readers tell the two
  // kinds apart by that alone.
  u64 end;
  const char* name;  // spans merge by the identity of this pointer
  u64 value;
};

constexpr u64 kChunkEvents = 65536;  // 2 MiB of events per chunk
constexpr u64 kMaxChunks = 16384;
// Inclusive: a gap of 19999 ns merges, one of 20000 does not.
constexpr u64 kMergeGap = 19999;     // ns between two spans of one name that still merge

// A thread's lane. Only its thread appends; chunks never move, and the count is published after
// the event is written, so Finish can read what was counted.
struct Lane {
  std::string name;
  std::atomic<u64> count{0};
  Event* chunks[kMaxChunks] = {};

  ~Lane() {
    for (Event* chunk : chunks) delete[] chunk;
  }
  // n must be below count, or the chunk may still be null. Event 65537 is slot 1 of chunk 1.
  Event& At(u64 n) { return chunks[n / kChunkEvents][n % kChunkEvents]; }
};

struct Picture {
  u64 due;
  // 0 for a dropped picture, so such entries must stay out of the interval arithmetic.
  u64 shown;
  bool dropped;
};

// The path comes from the environment once, on first need. -1: not read yet; 0: none; 1: set.
std::mutex g_path_mutex;
std::atomic<int> g_path_state{-1};
std::string g_path;

std::mutex g_lanes_mutex;
// Held by pointer so that a lane keeps its address when the vector grows; each thread's t_lane
// points straight at it.
std::vector<std::unique_ptr<Lane>> g_lanes;
// A thread's lane pointer is good only for the generation it was made in (tests start afresh).
std::atomic<u64> g_generation{1};
thread_local Lane* t_lane = nullptr;
thread_local u64 t_generation = 0;

std::mutex g_frames_mutex;
std::vector<u64> g_blanks;
std::vector<u64> g_lost;
std::vector<Picture> g_pictures;
// Kept up to date even before recording starts; BlankLost uses it to tell after which frame a
// blank was lost.
std::atomic<u64> g_last_frame{0};
i64 g_from = -1;  // ZO2ZORI_PROFILE_FROM, read once while recording is off (EE thread only)

// One array per name gives every use the same pointer, which Span's merge compares; equal literals
// written in several places need not share an address.
const char kFrame[] = "frame";
const char kBlankLost[] = "blank lost";
const char kPresent[] = "present";
const char kShownLate[] = "shown after its time (us)";
const char kDropped[] = "picture dropped";

// Double-checked: the second look under the lock lets one thread alone read the environment, and
// the release store publishes g_path before any thread can see state 1. An empty variable counts
// as none.
bool PathSet() {
  int state = g_path_state.load(std::memory_order_acquire);
  if (state < 0) {
    std::lock_guard<std::mutex> lock(g_path_mutex);
    state = g_path_state.load(std::memory_order_relaxed);
    if (state < 0) {
      const char* path = std::getenv("ZO2ZORI_PROFILE");
      g_path = path != nullptr ? path : "";
      state = g_path.empty() ? 0 : 1;
      g_path_state.store(state, std::memory_order_release);
    }
  }
  return state == 1;
}

// The generation is compared before the cached pointer is used, because Reset frees the lanes and
// a thread's old t_lane would then dangle. It takes g_lanes_mutex itself, so a caller must not
// hold that lock.
Lane* MyLane() {
  const u64 generation = g_generation.load(std::memory_order_acquire);
  if (t_lane != nullptr && t_generation == generation) return t_lane;
  auto lane = std::make_unique<Lane>();
  std::lock_guard<std::mutex> lock(g_lanes_mutex);
  lane->name = "thread " + std::to_string(g_lanes.size());
  t_lane = lane.get();
  t_generation = generation;
  g_lanes.push_back(std::move(lane));
  return t_lane;
}

void Append(Lane* lane, const Event& event) {
  const u64 n = lane->count.load(std::memory_order_relaxed);
  const u64 chunk = n / kChunkEvents;
  // A full lane drops further events; the count stays put, so everything counted remains readable.
  if (chunk >= kMaxChunks) return;
  if (lane->chunks[chunk] == nullptr) lane->chunks[chunk] = new Event[kChunkEvents];
  lane->chunks[chunk][n % kChunkEvents] = event;
  lane->count.store(n + 1, std::memory_order_release);
}

void Reset() {
  g_on.store(false);
  {
    std::lock_guard<std::mutex> lock(g_lanes_mutex);
    g_lanes.clear();
    // Raised under the same lock as the clearing, so a thread's next MyLane call makes a new lane.
    g_generation.fetch_add(1);
  }
  {
    std::lock_guard<std::mutex> lock(g_frames_mutex);
    g_blanks.clear();
    g_lost.clear();
    g_pictures.clear();
  }
  g_last_frame.store(0);
  g_from = -1;
  std::lock_guard<std::mutex> lock(g_path_mutex);
  g_path.clear();
  g_path_state.store(-1);
}

const zo2zori::testing::ResetHook kReset("timeline", 10, Reset);

// ---- the file ----

std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out;
}

double Micros(u64 time, u64 origin) {
  // The unsigned difference is read as signed because an event may start before origin: time 3500
  // with origin 5000 gives -1.5.
  return static_cast<double>(static_cast<i64>(time - origin)) / 1000.0;
}

// The caller holds g_lanes_mutex, which keeps the list and the lane names still.
void WriteTrace(std::FILE* file, u64 origin) {
  std::fputs("{\"displayTimeUnit\":\"ms\",\"traceEvents\":[\n", file);
  bool first = true;
  // The comma goes before every record but the first, since JSON allows none after the last.
  auto next_record = [&] {
    if (!first) std::fputs(",\n", file);
    first = false;
  };
  for (size_t i = 0; i < g_lanes.size(); ++i) {
    Lane& lane = *g_lanes[i];
    const unsigned long long tid = i + 1;
    next_record();
    std::fprintf(file, "{\"ph\":\"M\",\"name\":\"thread_name\",\"pid\":1,\"tid\":%llu,\"args\":{\"name\":\"%s\"}}", tid,
                 Escaped(lane.name).c_str());
    const u64 count = lane.count.load(std::memory_order_acquire);
    for (u64 n = 0; n < count; ++n) {
      const Event& e = lane.At(n);
      next_record();
      if (e.start != e.end) {
        std::fprintf(file, "{\"ph\":\"X\",\"name\":\"%s\",\"pid\":1,\"tid\":%llu,\"ts\":%.3f,\"dur\":%.3f}", e.name,
                     tid, Micros(e.start, origin), static_cast<double>(e.end - e.start) / 1000.0);
      } else {
        std::fprintf(file,
                     "{\"ph\":\"i\",\"s\":\"t\",\"name\":\"%s\",\"pid\":1,\"tid\":%llu,\"ts\":%.3f,\"args\":{\"value\":"
                     "%llu}}",
                     e.name, tid, Micros(e.start, origin), static_cast<unsigned long long>(e.value));
      }
    }
  }
  std::fputs("\n]}\n", file);
}

// ---- the frame-pacing report ----

// What the lanes were busy with in (from, to]: the five largest totals of span overlap, by lane
// and span name, idle time left out.
std::string BusyBreakdown(u64 from, u64 to) {
  // Milliseconds by "lane: span". Overlapping spans of one lane each count in full, so the totals
  // can add up to more than the window.
  std::map<std::string, double> totals;
  for (const auto& owned : g_lanes) {
    Lane& lane = *owned;
    const u64 count = lane.count.load(std::memory_order_acquire);
    for (u64 n = 0; n < count; ++n) {
      const Event& e = lane.At(n);
      // Compared by text, unlike in Span, so the pointer the recording thread used for "idle" does
      // not matter.
      if (e.start == e.end || std::strcmp(e.name, "idle") == 0) continue;
      if (e.start >= to || e.end <= from) continue;
      // Only the part inside the window counts: a span from 10 to 30 ms in a window from 20 to 40
      // ms adds 10 ms.
      const u64 begin = std::max(e.start, from);
      const u64 end = std::min(e.end, to);
      totals[lane.name + ": " + e.name] += static_cast<double>(end - begin) / 1e6;
    }
  }
  std::vector<std::pair<std::string, double>> sorted(totals.begin(), totals.end());
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  std::string out;
  char text[512];
  for (size_t i = 0; i < sorted.size() && i < 5; ++i) {
    std::snprintf(text, sizeof text, " %s %.1f ms;", sorted[i].first.c_str(), sorted[i].second);
    out += text;
  }
  return out;
}

// The caller holds both g_lanes_mutex and g_frames_mutex; the breakdown of late frames walks the
// lanes again.
void PacingReport(u64 origin) {
  std::fputs("\n=== frame pacing (ZO2ZORI_PROFILE) ===\n", stderr);
  std::vector<u64> shown;
  unsigned dropped = 0;
  for (const Picture& p : g_pictures) {
    if (p.dropped) {
      ++dropped;
    } else {
      shown.push_back(p.shown);
    }
  }
  std::fprintf(stderr, "%zu blanks, %zu pictures shown, %u dropped before they were shown, %zu blanks lost by the EE\n",
               g_blanks.size(), shown.size(), dropped, g_lost.size());
  std::vector<u64> blanks = g_blanks;
  // The binary search for each interval's local period below needs the blanks in ascending order.
  std::sort(blanks.begin(), blanks.end());
  std::vector<u64> series = shown;
  if (shown.size() < 2) {
    std::fputs("no pictures shown (no window, or the software GS's): the blanks alone\n", stderr);
    series = blanks;
  }
  std::sort(series.begin(), series.end());
  struct Interval {
    u64 end;     // the later of its two times
    double ns;
  };
  std::vector<Interval> intervals;
  for (size_t i = 1; i < series.size(); ++i) {
    intervals.push_back({series[i], static_cast<double>(series[i] - series[i - 1])});
  }
  // Below here n is at least 1; with 0, n - 1 would wrap and the median would read past the end.
  if (intervals.empty()) return;

  std::vector<double> sorted;
  for (const Interval& iv : intervals) sorted.push_back(iv.ns);
  std::sort(sorted.begin(), sorted.end());
  const size_t n = sorted.size();
  // The value at index p * n rounded down, without interpolation: of 5 intervals the median is
  // index 2, of 10 the 99% value is index 9, the longest.
  auto at = [&](double p) { return sorted[std::min(n - 1, static_cast<size_t>(p * static_cast<double>(n)))]; };
  const double median = at(0.5);
  std::fprintf(stderr, "interval: median %.2f ms, 95%% %.2f, 99%% %.2f, 99.9%% %.2f, longest %.2f\n", median / 1e6,
               at(0.95) / 1e6, at(0.99) / 1e6, at(0.999) / 1e6, sorted.back() / 1e6);

  // A late interval is one well over the local blank period (the median of up to 8 recent blank
  // intervals; the overall median near the start).
  unsigned late = 0, repeated = 0;
  std::vector<Interval> lates;
  for (const Interval& iv : intervals) {
    // The number of blanks at or before the interval's end, so only blanks already past shape its
    // period.
    const size_t k = static_cast<size_t>(std::upper_bound(blanks.begin(), blanks.end(), iv.end) - blanks.begin());
    double period = median;
    if (k >= 3) {
      const size_t m = std::min<size_t>(k - 1, 8);
      std::vector<double> recent;
      // Takes the m newest blank intervals, and j stops at k - m, which is at least 1, so j - 1
      // stays in range. With k = 3, m is 2 and j runs 2, 1; with k = 10, m is 8 and j runs from 9
      // to 2.
      for (size_t j = k - 1; j + m >= k; --j) recent.push_back(static_cast<double>(blanks[j] - blanks[j - 1]));
      std::sort(recent.begin(), recent.end());
      period = recent[recent.size() / 2];
    }
    // Periods of 4 ms or less never count as late.
    if (period > 4e6 && iv.ns > 1.5 * period) {
      ++late;
      // The interval in whole periods, rounded, less the one it was due: 50 ms at a 16.7 ms period
      // is 3 periods, so 2 repeated.
      repeated += static_cast<unsigned>(iv.ns / period + 0.5) - 1;
      lates.push_back(iv);
    }
  }
  std::fprintf(stderr, "frames shown late: %u (%u frames' time the picture repeated)\n", late, repeated);
  std::stable_sort(lates.begin(), lates.end(), [](const Interval& a, const Interval& b) { return a.ns > b.ns; });
  for (size_t i = 0; i < lates.size() && i < 12; ++i) {
    const Interval& iv = lates[i];
    // The window opens one median before the interval itself, to take in work that began earlier
    // and caused the delay. It is cut off at time 0, where the unsigned subtraction would wrap.
    const double back = iv.ns + median;
    const u64 from = back >= static_cast<double>(iv.end) ? 0 : iv.end - static_cast<u64>(back);
    std::fprintf(stderr, "  at %.3f s: %.1f ms; busy then:%s\n",
                 static_cast<double>(static_cast<i64>(iv.end - origin)) / 1e9, iv.ns / 1e6,
                 BusyBreakdown(from, iv.end).c_str());
  }
  std::fprintf(stderr, "the timeline: %s (open it in ui.perfetto.dev)\n", ShownPath(g_path).c_str());
}

}  // namespace

u64 Now() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<u64>(now.tv_sec) * 1000000000ull + static_cast<u64>(now.tv_nsec);
}

void NameThread(const char* name) {
  // Tests the path rather than On(), so threads that start before the first recorded frame can
  // still name their lanes.
  if (!PathSet()) return;
  // Fetched before the lock is taken: MyLane may lock the same mutex, which is not recursive.
  Lane* lane = MyLane();
  std::lock_guard<std::mutex> lock(g_lanes_mutex);
  lane->name = name;
}

void Span(const char* name, u64 start, u64 end) {
  // An empty span is dropped, as it would read as an instant.
  if (!On() || start >= end) return;
  Lane* lane = MyLane();
  const u64 n = lane->count.load(std::memory_order_relaxed);
  if (n > 0) {
    Event& last = lane->At(n - 1);
    // An instant is never extended, and one lying between two spans keeps them apart. The order
    // test comes before the subtraction so that it cannot wrap. For example, 0-100000 followed by
    // 110000-150000 becomes 0-150000.
    if (last.name == name && last.start != last.end && last.end <= start && start - last.end <= kMergeGap) {
      last.end = end;
      return;
    }
  }
  Append(lane, Event{start, end, name, 0});
}

void Instant(const char* name, u64 time, u64 value) {
  if (!On()) return;
  Append(MyLane(), Event{time, time, name, value});
}

void Frame(u64 frame) { testing::FrameAt(frame, 0); }

namespace testing {
void FrameAt(u64 frame, u64 time) {
  if (!PathSet()) return;
  g_last_frame.store(frame, std::memory_order_relaxed);
  if (!On()) {
    if (g_from < 0) {
      const char* from = std::getenv("ZO2ZORI_PROFILE_FROM");
      // Text that is not a number parses as 0, which records from the first frame.
      g_from = from != nullptr ? static_cast<i64>(std::strtoull(from, nullptr, 10)) : 0;
    }
    // The frame that switches recording on is itself recorded below.
    if (frame >= static_cast<u64>(g_from)) g_on.store(true);
  }
  if (!On()) return;
  const u64 now = time != 0 ? time : Now();
  Instant(kFrame, now, frame);
  std::lock_guard<std::mutex> lock(g_frames_mutex);
  g_blanks.push_back(now);
}
}  // namespace testing

void BlankLost() {
  if (!On()) return;
  const u64 now = Now();
  Instant(kBlankLost, now, g_last_frame.load(std::memory_order_relaxed));
  std::lock_guard<std::mutex> lock(g_frames_mutex);
  g_lost.push_back(now);
}

void Presented(u64 due, u64 shown) {
  if (!On()) return;
  // Drawn as a fixed 2 ms ending at the time shown, since only that moment is known; the test
  // keeps the start from wrapping.
  if (shown > 2000000) Span(kPresent, shown - 2000000, shown);
  // Noted only when more than 1 ms late: due at 10 ms and shown at 13 ms gives 3000. Adding to
  // due, not subtracting from shown, keeps an early picture from wrapping.
  if (due + 1000000 < shown) Instant(kShownLate, shown, (shown - due) / 1000);
  std::lock_guard<std::mutex> lock(g_frames_mutex);
  g_pictures.push_back({due, shown, false});
}

void Dropped(u64 due) {
  if (!On()) return;
  Instant(kDropped, Now(), 0);
  std::lock_guard<std::mutex> lock(g_frames_mutex);
  g_pictures.push_back({due, 0, true});
}

void Finish() {
  if (!PathSet()) return;
  // Lowered before the locks are taken, so recorders that check from now on add nothing.
  g_on.store(false);
  std::lock_guard<std::mutex> lanes(g_lanes_mutex);
  std::lock_guard<std::mutex> frames(g_frames_mutex);
  bool any = false;
  u64 origin = 0;
  for (const auto& lane : g_lanes) {
    // An empty lane has no first chunk, so At(0) would go through a null pointer.
    if (lane->count.load(std::memory_order_acquire) == 0) continue;
    const u64 start = lane->At(0).start;
    if (!any || start < origin) origin = start;
    any = true;
  }
  if (!any) {
    std::fputs("[profile] nothing recorded (ZO2ZORI_PROFILE_FROM past the run's end?)\n", stderr);
    return;
  }
  // When the file cannot be opened, the pacing report is still printed.
  if (std::FILE* file = std::fopen(g_path.c_str(), "w")) {
    WriteTrace(file, origin);
    std::fclose(file);
  }
  PacingReport(origin);
}

std::string ThreadCpu() { return {}; }

}  // namespace zo2zori::timeline
