// The VU1 per-program profile: where the run entry accounts each timed run, and the report.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "host/base/reset.h"
#include "host/vu/vu_tools.h"

namespace zo2zori {

// Adds up time, runs and instruction pairs per VU1 program and prints them, largest time first.
// VuProfile decides once, from an environment variable, whether a table exists; null means
// profiling is off, and VuProfileAdd uses the pointer it is given unchecked. VuCodeHash identifies
// a program by its code, VuProfileAdd merges a run into the table, and VuProfileReport prints it,
// the last two under the table's mutex.
struct ProgramTime {
  u64 time = 0;  // nanoseconds
  u64 runs = 0;
  u64 pairs = 0;
  u64 interpreted = 0;
  u32 address = 0;
  u32 words = 0;
  u64 hash = 0;
};

struct ProgramTimes {
  std::mutex mutex;
  std::unordered_map<u64, ProgramTime> times;

  // The entries by time, largest first.
  std::vector<std::pair<u64, ProgramTime>> Report() const {
    // Takes no lock, so the caller must hold mutex, as VuProfileReport does.
    std::vector<std::pair<u64, ProgramTime>> list(times.begin(), times.end());
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.second.time > b.second.time; });
    return list;
  }
};

namespace {

u64 (*g_clock)() = nullptr;

void ResetProfile() {
  g_clock = nullptr;
  if (ProgramTimes* times = VuProfile()) {
    const std::lock_guard lock(times->mutex);
    times->times.clear();
  }
}

const testing::ResetHook kReset("vu profile", 19, ResetProfile);

}  // namespace

ProgramTimes* VuProfile() {
  static ProgramTimes* const times = [] {
    const char* value = std::getenv("ZO2ZORI_VU_PROFILE");
    // Unset, empty or starting with 0 turns the profile off. The table is not freed, and a reset
    // empties it but keeps the pointer valid.
    return value != nullptr && value[0] != '\0' && value[0] != '0' ? new ProgramTimes : nullptr;
  }();
  return times;
}

u64 VuProfileFrom() {
  static const u64 from = [] {
    const char* value = std::getenv("ZO2ZORI_VU_PROFILE_FROM");
    return value != nullptr ? std::strtoull(value, nullptr, 10) : 0ull;
  }();
  return from;
}

u64 VuProfileNow() {
  if (g_clock != nullptr) return g_clock();
  return static_cast<u64>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

u64 VuCodeHash(const Vu& vu, u32 start) {
  const u32 mask = static_cast<u32>(vu.micro.size - 1);
  // The mask relies on a power-of-two micro size. 64 words, or 256 bytes, are hashed, wrapping at
  // the end: with 0x4000 bytes and start 0x3FF8, k = 2 reads address 0. Programs that differ only
  // further on share a hash.
  const u32 a = start & ~7u & mask;
  u64 h = 0x14650FB0739D0383ull;
  for (u32 k = 0; k < 64; ++k) {
    u32 w;
    std::memcpy(&w, vu.micro.bytes + ((a + 4 * k) & mask), 4);
    h = (h ^ w) * 0x100000001B3ull;
  }
  return h;
}

void VuProfileAdd(ProgramTimes* times, u32 address, u32 words, u64 hash, u64 nanoseconds, u64 pairs, u64 interpreted) {
  // Mixing in words gives the same code a separate entry for each word count. address is not part
  // of the key, so the entry shows that of the latest run.
  const u64 key = hash ^ (static_cast<u64>(words) * 0x9E3779B97F4A7C15ull);
  const std::lock_guard lock(times->mutex);
  ProgramTime& t = times->times[key];
  t.time += nanoseconds;
  t.runs += 1;
  t.pairs += pairs;
  t.interpreted += interpreted;
  t.address = address;
  t.words = words;
  t.hash = hash;
}

void VuProfileReport() {
  ProgramTimes* times = VuProfile();
  if (times == nullptr) return;
  const std::lock_guard lock(times->mutex);
  if (times->times.empty()) return;
  const auto list = times->Report();
  u64 total = 0, runs = 0;
  for (const auto& [key, t] : list) {
    total += t.time;
    runs += t.runs;
  }
  std::fprintf(stderr, "[vu profile] VU1: %.1f ms in %llu runs, %zu microprograms (by their code at the start)\n",
               static_cast<double>(total) / 1e6, static_cast<unsigned long long>(runs), list.size());
  // Shares below are of all programs' time, including those past the 40 printed; the max calls
  // keep zero counts from dividing by zero.
  const size_t shown = std::min<size_t>(list.size(), 40);
  for (size_t i = 0; i < shown; ++i) {
    const ProgramTime& t = list[i].second;
    std::fprintf(stderr,
                 "[vu profile]  %016llX at 0x%04X, things of %3u words: %5.1f%% %9.1f ms, %8llu runs, %11llu pairs "
                 "(%llu a run), %.0f%% interpreted\n",
                 static_cast<unsigned long long>(t.hash), t.address, t.words,
                 static_cast<double>(t.time) * 100.0 / static_cast<double>(std::max<u64>(total, 1)),
                 static_cast<double>(t.time) / 1e6, static_cast<unsigned long long>(t.runs),
                 static_cast<unsigned long long>(t.pairs),
                 static_cast<unsigned long long>(t.pairs / std::max<u64>(t.runs, 1)),
                 static_cast<double>(t.interpreted) * 100.0 / static_cast<double>(std::max<u64>(t.pairs, 1)));
  }
}

namespace testing {
void SetVuProfileClock(u64 (*now)()) { g_clock = now; }
}  // namespace testing

}  // namespace zo2zori
