// The frame end: what the host does once per guest frame (the frame-times line, the timeline and
// profile ticks, the PATH3 release, the until-frame stop, captures, GS dumps and traces, frame
// dumps and the hand-over of the frame to the window), and the run's settings for it.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "zo2zori/types.h"

namespace zo2zori {

// Ends guest frame `frame` (the blank count after it advanced) for the host; throws GuestExit 0
// when the window has been closed.
void FrameDone(u64 frame);

// The run's settings, stored before the first frame.
// --frames: BMP dumps of every `every`-th frame from `from` on (every below 2 is 1), at most
// `limit` of them.
void SetFrameDumps(const std::string& folder, i32 every, i32 limit, u64 from);
void SetGsTraceFrame(i64 frame);   // -1: none; otherwise frames T to T + 5 are traced
void SetGsDumpFrame(i64 frame);    // -1: none
void SetUntilFrame(u64 frame);     // 0: none
void SetFrameTimes(u32 interval);  // 0: none
// Whether the run was stopped by the until frame.
bool UntilFrameReached();

// Asks for a capture at the next frame end; whether one was asked for already.
bool RequestCapture();
// The frame at which the running capture ends (-1: none runs), and its folder.
extern std::atomic<i64> g_capture_frame;
extern std::string g_capture_dir;

// Writes pixels (BGRA words, rows top to bottom) as a 32-bit top-down BMP; false, silently, when
// the file cannot be written.
bool WriteBmp32(const std::string& path, const u32* pixels, u32 width, u32 height);

namespace testing {
// What the frame end calls of the window, the GPU and the worker, replaceable by tests (the
// runtime reset puts the real ones back).
struct FrameEndCalls {
  bool (*pump_window)();
  void (*present_frame)();
  bool (*window_closed)();
  void (*dbc_frame)();
  bool (*loading_screen)(std::vector<u32>* pixels);
  bool (*native_video)(std::vector<u32>* pixels, u32* width, u32* height);
  bool (*gpu_bridge_active)();
  void (*set_gpu_pass_dumps)(const std::string& folder, u64 first, u64 last);
  std::string (*gpu_capture_screen)(const std::string& folder);
  void (*gpu_shadow_frame)(u64 frame, const std::string& folder);
  void (*music_blank)();
  u64 (*worker_busy_us)();
  void (*worker_wait_us)(u64* join_us, u64* frame_wait_us, u64* full_us);
  u64 (*gs_busy_us)();
  u64 (*gpu_busy_ns)();
};
FrameEndCalls& FrameEndNeighbours();
}  // namespace testing

}  // namespace zo2zori
