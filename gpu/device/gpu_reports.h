// The GPU layer's process-wide counters and the reports made of them (the GPU's busy time, the
// per-category GPU profile, the renderer's event counters, the submission statistics), and the
// device-lost flag's three functions.
//
// The GPU device writes the busy time, the profile and the submission figures; the renderer
// counts its events. All are atomics (relaxed where a single thread writes them), so that the
// reports may be read on any thread while the renderer keeps counting.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <unordered_map>

#include "zo2zori/types.h"

namespace ps2gpu {

// ---- profile (GPU time by the kind of the timestamp mark that closed it) ----
inline constexpr int kProfileKinds = 12;
// "other", "draws", "swizzle", "image<->linear", "memory copies", "feedback copies", "decodes",
// "uploads", "clears", "DATE", "read-backs", "effects".
extern const char* const kProfileKindNames[kProfileKinds];
extern std::atomic<u64> g_profile_ns[kProfileKinds];
// GPU time of draw marks by draw label: bits 20-28 the target's FBP, 14-19 its PSM, 13 shader
// blending, 12 textured from a held target (whose FBP is in bits 0-8), 11 textured from GS memory.
extern std::unordered_map<u32, u64> g_draw_ns;
extern std::mutex g_draw_ns_lock;

// ---- submissions ----
extern std::atomic<u64> g_gpu_ns;          // GPU time of all submissions
extern std::atomic<u64> g_submits;         // queue submissions
extern std::atomic<double> g_wait_seconds; // CPU time spent waiting for them
inline constexpr int kWaitReasons = 16;
struct GpuWaits {
  std::atomic<const char*> reason{nullptr};  // stored, not copied
  std::atomic<u64> count{0};
  std::atomic<double> seconds{0};
};
extern GpuWaits g_waits[kWaitReasons];

// ---- renderer events ----
extern std::atomic<u64> g_barriers, g_transitions, g_dispatches, g_draws, g_passes, g_feedback, g_feedback_blend;
// Passes ended by: 0 alpha test, 1 own copy, 2 a source, 3 target, 4 depth, 5 other work.
extern std::atomic<u64> g_pass_ends[6];
extern std::atomic<u64> g_area_whole, g_area_used;           // deferred passes: area, area drawn
extern std::atomic<u64> g_area_cuts;                         // pass areas cut to their attachments
extern std::atomic<u64> g_msaa_expands;                      // MSAA twins refreshed
extern std::atomic<u64> g_depth_unstored, g_depth_unloaded;  // deferred passes' depth not stored/loaded
extern std::atomic<u64> g_beside;                            // work recorded beside a deferred pass
extern std::atomic<u64> g_renamed;                           // textures given a fresh image

// Adds to a single-writer counter (a relaxed load and store).
inline void Count(std::atomic<u64>& counter, u64 n = 1) {
  counter.store(counter.load(std::memory_order_relaxed) + n, std::memory_order_relaxed);
}

// The GPU's busy time so far.
u64 GpuBusyNanoseconds();
// "GPU %u ms: <category> %.1f%% ..." with up to twelve draw lines, since the previous call; empty
// when no GPU time was recorded.
std::string GpuProfileReport();
// The renderer's counters since the previous call (the deferred-pass part in totals).
std::string RendererCounters();
// "%llu submissions, the GPU busy %.1f s, %.1f s waiting for them" and the waits by reason.
std::string SubmitStats();

// Marks the device lost ("[ps2gpu] the GPU's device taken as lost" the first time).
void LoseDevice();
bool DeviceLost();
// Clears the mark (and the driver's loss); whether it was set.
bool DeviceMadeAgain();

}  // namespace ps2gpu
