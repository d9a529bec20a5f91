// The GPU layer's counters, reports and device-lost functions (see gpu_reports.h).
#include "gpu/device/gpu_reports.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "gpu/device/gpu.h"
#include "gpu/device/vulkan_gpu.h"

namespace ps2gpu {

// clang-format off
const char* const kProfileKindNames[kProfileKinds] = {
    "other",   "draws",  "swizzle", "image<->linear", "memory copies", "feedback copies",
    "decodes", "uploads", "clears", "DATE",           "read-backs",    "effects",
};
// clang-format on
std::atomic<u64> g_profile_ns[kProfileKinds];
// Guarded by g_draw_ns_lock, since a map can't be changed and walked at once; GpuProfileReport
// empties it under that lock.
std::unordered_map<u32, u64> g_draw_ns;
std::mutex g_draw_ns_lock;

std::atomic<u64> g_gpu_ns{0};
std::atomic<u64> g_submits{0};
std::atomic<double> g_wait_seconds{0};
// A slot whose reason is null is unclaimed, and SubmitStats passes over it.
GpuWaits g_waits[kWaitReasons];

std::atomic<u64> g_barriers{0}, g_transitions{0}, g_dispatches{0}, g_draws{0}, g_passes{0}, g_feedback{0},
    g_feedback_blend{0};
std::atomic<u64> g_pass_ends[6];
std::atomic<u64> g_area_whole{0}, g_area_used{0}, g_area_cuts{0};
std::atomic<u64> g_msaa_expands{0};
std::atomic<u64> g_depth_unstored{0}, g_depth_unloaded{0};
std::atomic<u64> g_beside{0};
std::atomic<u64> g_renamed{0};

namespace {

using ull = unsigned long long;

// Relaxed is enough because each counter is read for its own value and no other data is published
// through it; figures loaded one after another may therefore be a few events apart.
ull Load(const std::atomic<u64>& counter) { return counter.load(std::memory_order_relaxed); }

}  // namespace

u64 GpuBusyNanoseconds() { return g_gpu_ns.load(); }

// Drains what it reports: each slot is swapped with zero in one atomic step, so time added
// meanwhile lands either in this report or in the next, never in both. Two callers would split the
// figures between them.
std::string GpuProfileReport() {
  u64 ns[kProfileKinds];
  u64 total = 0;
  for (int i = 0; i < kProfileKinds; ++i) {
    ns[i] = g_profile_ns[i].exchange(0);
    total += ns[i];
  }
  // Also keeps the divisions below from dividing by zero. It returns before the draw map is
  // touched, so entries in the map wait for a later report.
  if (total == 0) return std::string();
  std::string text = "GPU " + std::to_string(total / 1000000) + " ms:";
  char buffer[128];
  for (int i = 0; i < kProfileKinds; ++i) {
    if (ns[i] == 0) continue;
    std::snprintf(buffer, 64, " %s %.1f%%", kProfileKindNames[i], 100.0 * static_cast<double>(ns[i]) / total);
    text += buffer;
  }
  // The time comes first in the pair so that the plain pair comparison below sorts by time,
  // longest first, with the larger label ahead on a tie.
  std::vector<std::pair<u64, u32>> draws;
  {
    // The lock covers just the copy and the clear; sorting and formatting work on the private
    // copy, so a thread adding draw times is not held up by them.
    std::lock_guard<std::mutex> lock(g_draw_ns_lock);
    draws.reserve(g_draw_ns.size());
    for (const auto& [label, time] : g_draw_ns) draws.emplace_back(time, label);
    g_draw_ns.clear();
  }
  std::sort(draws.begin(), draws.end(), [](const auto& a, const auto& b) { return a > b; });
  if (draws.size() > 12) draws.resize(12);
  for (const auto& [time, label] : draws) {
    char texture[32];
    // Bits 0-12 hold the texture part and bit 13 the blend flag, so a blended draw without a
    // texture still reads "untextured". Label 0x08C07046 gives 0x1046 here: bit 12 is set and the
    // low nine bits are 46, so the line reads "draws into 8C/01, from target 46, shader blend".
    if ((label & 0x1FFF) == 0) {
      std::snprintf(texture, sizeof texture, "untextured");
    } else if (label & (1u << 12)) {
      std::snprintf(texture, sizeof texture, "from target %X", label & 0x1FF);
    } else {
      std::snprintf(texture, sizeof texture, "textured");
    }
    // The share is of the total over all kinds, not of the draws alone, so these lines need not
    // add up to 100%.
    std::snprintf(buffer, sizeof buffer, "\n[gpu]     draws into %X/%02X, %s%s: %.1f%%", label >> 20,
                  (label >> 14) & 0x3F, texture, (label & (1u << 13)) ? ", shader blend" : "",
                  100.0 * static_cast<double>(time) / total);
    text += buffer;
  }
  return text;
}

// The counters are never reset; the previous values are kept in function statics and subtracted.
// With 500 barriers at the last call and 620 now it prints 120, and the first call prints the full
// totals. The statics have no lock, so calls must not overlap.
std::string RendererCounters() {
  static u64 last[7] = {};
  static u64 last_ends[6] = {};
  const u64 now[7] = {Load(g_barriers), Load(g_transitions), Load(g_dispatches), Load(g_draws),
                      Load(g_passes),   Load(g_feedback),    Load(g_feedback_blend)};
  char first[240];
  std::snprintf(first, sizeof first,
                "%llu barriers, %llu transitions, %llu dispatches, %llu draws, %llu passes, %llu feedback copies "
                "(%llu for blending alone)",
                ull(now[0] - last[0]), ull(now[1] - last[1]), ull(now[2] - last[2]), ull(now[3] - last[3]),
                ull(now[4] - last[4]), ull(now[5] - last[5]), ull(now[6] - last[6]));
  // Saves the very values that were printed, not fresh loads, so events counted since the snapshot
  // appear in the next report.
  std::copy(now, now + 7, last);
  u64 ends[6];
  for (int i = 0; i < 6; ++i) ends[i] = Load(g_pass_ends[i]);
  char second[160];
  std::snprintf(second, sizeof second,
                "; passes ended by: alpha test %llu, own copy %llu, a source %llu, target %llu, depth %llu, other "
                "work %llu",
                ull(ends[0] - last_ends[0]), ull(ends[1] - last_ends[1]), ull(ends[2] - last_ends[2]),
                ull(ends[3] - last_ends[3]), ull(ends[4] - last_ends[4]), ull(ends[5] - last_ends[5]));
  std::copy(ends, ends + 6, last_ends);
  char third[256] = "";
  const u64 whole = Load(g_area_whole);
  // Without any deferred pass the area is zero and the share would be 0/0; the third part then
  // stays an empty string and adds nothing to the result.
  if (whole != 0) {
    std::snprintf(third, sizeof third,
                  "; deferred passes: %.0f%% of their area drawn, depth not stored %llu, not loaded %llu, work beside "
                  "them %llu, textures renamed %llu (in all)",
                  100.0 * static_cast<double>(Load(g_area_used)) / static_cast<double>(whole),
                  ull(Load(g_depth_unstored)), ull(Load(g_depth_unloaded)), ull(Load(g_beside)), ull(Load(g_renamed)));
  }
  return std::string(first) + second + third;
}

// Reads without resetting, so the figures are totals that grow from call to call, unlike those of
// GpuProfileReport.
std::string SubmitStats() {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "%llu submissions, the GPU busy %.1f s, %.1f s waiting for them",
                ull(Load(g_submits)), static_cast<double>(g_gpu_ns.load()) / 1e9, g_wait_seconds.load());
  std::string text = buffer;
  for (const GpuWaits& wait : g_waits) {
    const char* reason = wait.reason.load();
    const u64 count = wait.count.load(std::memory_order_relaxed);
    // The reason and the count are separate atomics, so a slot may be seen with its reason set and
    // nothing counted yet; it is left out until both are there.
    if (reason == nullptr || count == 0) continue;
    // The reason's length is the caller's; only the numbers are bounded.
    text += "; ";
    text += reason;
    std::snprintf(buffer, sizeof buffer, " %llu, %.1f s", ull(count), wait.seconds.load(std::memory_order_relaxed));
    text += buffer;
  }
  return text;
}

// The exchange tests and sets in one step, so of several threads that find the loss together just
// one sees false and prints. The flag then stays set until DeviceMadeAgain.
void LoseDevice() {
  if (!g_device_lost.exchange(true)) std::fputs("[ps2gpu] the GPU's device taken as lost\n", stderr);
}

bool DeviceLost() { return g_device_lost.load(); }

bool DeviceMadeAgain() {
  // Cleared before g_device_lost, so a thread that sees the lost flag cleared by the exchange
  // below also finds this one cleared.
  g_device_dead.store(false);
  return g_device_lost.exchange(false);
}

}  // namespace ps2gpu
