// Profile sections, the sampling switches and the GPU renderer thread's CPU clock.
#include "host/base/profile.h"

#include <pthread.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

#include "host/base/reset.h"
#include "host/base/timeline.h"

namespace zo2zori {

// Charges each thread's time to named sections and adds the threads up into one line of text; it
// also holds sampling switches and a reading of one thread's CPU clock. A Timed object writes to
// its own thread's record without locking, while summaries lock the thread list and add the live
// records to the totals left by ended threads. The names are indexed by Section's values, so both
// must keep the same order.
const char* const kSectionNames[kSectionCount] = {
    "GS drawing",   "GS image transfers", "VU1", "VU0", "GPU bookkeeping", "GPU drawing", "GPU and memory in step",
    "DMA and VIF",  "IOP",                "SPU2", "waiting for the GS thread",
};

namespace {

constexpr int kTracked = 16;  // open sections per thread that are stacked and get spans

u64 SteadyNs() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<u64>(now.tv_sec) * 1000000000ull + static_cast<u64>(now.tv_nsec);
}

// The clock of the sections, their spans and the summary: the steady clock (the timeline's), or a
// test's own.
std::atomic<u64 (*)()> g_clock{SteadyNs};
inline u64 NowNs() { return g_clock.load(std::memory_order_relaxed)(); }

// One thread's totals and open sections. Only its thread writes; the summary reads the totals,
// which are therefore relaxed atomics.
struct ThreadRecord {
  std::atomic<u64> totals[kSectionCount] = {};
  u64 span_start[kTracked] = {};
  int stack[kTracked] = {};
  int depth = 0;
  u64 last = 0;
};

std::mutex g_threads_mutex;
std::vector<ThreadRecord*> g_threads;
u64 g_ended[kSectionCount] = {};
u64 g_start = SteadyNs();

// Registers the thread's record on its first Timed and hands its totals over when it ends.
struct ThreadSlot {
  ThreadRecord record;
  ThreadSlot() {
    std::lock_guard<std::mutex> lock(g_threads_mutex);
    g_threads.push_back(&record);
  }
  // Handing over the totals and leaving the list happen under one lock, so a summary counts this
  // thread exactly once, either as live or as ended.
  ~ThreadSlot() {
    std::lock_guard<std::mutex> lock(g_threads_mutex);
    for (int i = 0; i < kSectionCount; ++i) g_ended[i] += record.totals[i].load(std::memory_order_relaxed);
    g_threads.erase(std::find(g_threads.begin(), g_threads.end(), &record));
  }
};

thread_local ThreadSlot t_slot;

// A separate load and store is enough because only the owning thread adds; with two adders, one
// addition could be lost.
void Add(std::atomic<u64>& total, u64 ns) {
  total.store(total.load(std::memory_order_relaxed) + ns, std::memory_order_relaxed);
}

std::atomic<bool> g_sampling{true};
std::atomic<u64> g_sample_from{0};
std::atomic<bool> g_sample_gs{false};
std::atomic<bool> g_sample_vif1{false};
std::atomic<bool> g_sample_renderer{false};
std::atomic<bool> g_renderer_noted{false};
std::atomic<clockid_t> g_renderer_clock{0};

// The GPU layer's setter of its renderer thread's start function, once the run has registered it.
std::atomic<void (*)(void (*)())> g_set_renderer_start{nullptr};

void SetRendererStart(void (*start)()) {
  if (void (*set)(void (*)()) = g_set_renderer_start.load()) set(start);
}

std::mutex g_windows_mutex;
std::vector<std::pair<u64, u64>> g_windows;

// Only the totals of live threads are cleared. Their depth and stack stay, because Timed objects
// still open will pop them later. The inner block releases the thread lock before the windows lock
// is taken, so the two are never held together.
void ResetProfile() {
  {
    std::lock_guard<std::mutex> lock(g_threads_mutex);
    for (u64& total : g_ended) total = 0;
    for (ThreadRecord* r : g_threads) {
      for (auto& total : r->totals) total.store(0, std::memory_order_relaxed);
    }
    g_clock.store(SteadyNs);
    g_start = SteadyNs();
  }
  g_sampling.store(true);
  g_sample_from.store(0);
  g_sample_gs.store(false);
  g_sample_vif1.store(false);
  g_sample_renderer.store(false);
  g_renderer_noted.store(false);
  SetRendererStart(nullptr);
  std::lock_guard<std::mutex> lock(g_windows_mutex);
  g_windows.clear();
}

const testing::ResetHook kReset("profile", 10, ResetProfile);

}  // namespace

// Opening a section first charges the time since the last boundary to the enclosing one. If VU1
// opens at 100, DMA and VIF opens inside it at 130 and closes at 150, and VU1 closes at 180, VU1
// gets 30 + 30 = 60 and DMA and VIF gets 20.
Timed::Timed(Section section) : section_(section) {
  ThreadRecord& r = t_slot.record;
  const u64 now = NowNs();
  // Past kTracked levels the stack holds no further entries, so the enclosing time goes to the
  // sixteenth section.
  if (r.depth > 0) Add(r.totals[r.stack[std::min(r.depth, kTracked) - 1]], now - r.last);
  if (r.depth < kTracked) {
    r.stack[r.depth] = static_cast<int>(section);
    // Zero marks a section opened while the timeline was off; it gets no span even if recording
    // starts before it closes.
    r.span_start[r.depth] = timeline::On() ? NowNs() : 0;
  }
  ++r.depth;
  r.last = now;
}

Timed::~Timed() {
  ThreadRecord& r = t_slot.record;
  const u64 now = NowNs();
  const int s = static_cast<int>(section_);
  Add(r.totals[s], now - r.last);
  const int level = --r.depth;
  if (level < kTracked) {
    if (r.span_start[level] != 0 && timeline::On()) timeline::Span(kSectionNames[s], r.span_start[level], NowNs());
    r.span_start[level] = 0;
  }
  // Moving the boundary here resumes the enclosing section, whose next stretch then excludes the
  // one just closed.
  r.last = now;
}

// Shares are of elapsed time, not of the sum over threads, so they can pass 100% together: two
// threads each busy for 6 of 10 seconds add up to 120%. Time since a thread's last section
// boundary is not yet included.
std::string ProfileSummary() {
  u64 totals[kSectionCount];
  u64 elapsed;
  {
    std::lock_guard<std::mutex> lock(g_threads_mutex);
    for (int i = 0; i < kSectionCount; ++i) {
      totals[i] = g_ended[i];
      for (const ThreadRecord* r : g_threads) totals[i] += r->totals[i].load(std::memory_order_relaxed);
    }
    elapsed = NowNs() - g_start;
  }
  char text[128];
  std::snprintf(text, sizeof text, "time: %.1f s;", static_cast<double>(elapsed) / 1e9);
  std::string out = text;
  bool first = true;
  for (int i = 0; i < kSectionCount; ++i) {
    // The first four sections are listed even at 0.0%; the rest appear once they have time.
    if (i >= 4 && totals[i] == 0) continue;
    const double share = elapsed > 0 ? 100.0 * static_cast<double>(totals[i]) / static_cast<double>(elapsed) : 0.0;
    std::snprintf(text, sizeof text, "%s %s %.1f%%", first ? "" : ",", kSectionNames[i], share);
    out += text;
    first = false;
  }
  return out;
}

// With 300, sampling goes off until SampleFrame sees frame 300 or later; SampleFrame itself never
// switches it off.
void SetSampleFrom(u64 frame) {
  g_sample_from.store(frame);
  g_sampling.store(frame == 0);
}

void SampleFrame(u64 frame) {
  if (!g_sampling.load(std::memory_order_relaxed) && frame >= g_sample_from.load(std::memory_order_relaxed)) {
    g_sampling.store(true);
  }
}

bool Sampling() { return g_sampling.load(); }

void SetSampleGsThread(bool on) { g_sample_gs.store(on); }
bool SampleGsThread() { return g_sample_gs.load(); }
void SetSampleVif1Thread(bool on) { g_sample_vif1.store(on); }
bool SampleVif1Thread() { return g_sample_vif1.load(); }

void SetSampleRendererThread(bool on) {
  g_sample_renderer.store(on);
  SetRendererStart(on ? NoteRendererThread : nullptr);
}

void RegisterRendererThreadStart(void (*set_start)(void (*start)())) { g_set_renderer_start.store(set_start); }

bool SampleRendererThread() { return g_sample_renderer.load(); }

void NoteRendererThread() {
  timeline::NameThread("GPU renderer");
  clockid_t clock;
  if (pthread_getcpuclockid(pthread_self(), &clock) == 0) {
    // The clock is stored before the flag, so a reader that sees the flag set also finds a valid
    // clock.
    g_renderer_clock.store(clock);
    g_renderer_noted.store(true);
  }
}

double RendererThreadCpuMs() {
  if (!g_renderer_noted.load()) return 0;
  timespec t;
  if (clock_gettime(g_renderer_clock.load(), &t) != 0) return 0;
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

u64 RendererThreadCycles() { return static_cast<u64>(RendererThreadCpuMs() * 1e6); }

void SampleOnly(u64 from, u64 to) {
  std::lock_guard<std::mutex> lock(g_windows_mutex);
  g_windows.emplace_back(from, to);
}

void InstallCrashReport() {}
void StartStallWatch() {}
void StallWorkBegan() {}
void StallWorkEnded() {}
void StartSampler() {}
std::string SampleReport(int) { return {}; }

namespace testing {
// The start is read anew from the new clock under the summary's lock, so elapsed time never mixes
// two clocks. Switch while no section is open: an open one still holds a boundary from the old
// clock, and the unsigned difference could wrap.
void SetProfileClock(u64 (*clock)()) {
  std::lock_guard<std::mutex> lock(g_threads_mutex);
  g_clock.store(clock != nullptr ? clock : SteadyNs);
  g_start = NowNs();
}

u64 SectionNanoseconds(Section section) {
  const int s = static_cast<int>(section);
  std::lock_guard<std::mutex> lock(g_threads_mutex);
  u64 total = g_ended[s];
  for (const ThreadRecord* r : g_threads) total += r->totals[s].load(std::memory_order_relaxed);
  return total;
}
}  // namespace testing

}  // namespace zo2zori
