// The frame end: the fast path hands the frame to the GS side and pumps the window; the slow path
// first makes the VIF1 worker and the GS threads catch up, then serves captures, GS dumps, GS
// traces and frame dumps and presents the frame itself.
#include "host/run/frame_end.h"

#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>

#include "gpu/display/display.h"
#include "gpu/device/gpu_reports.h"
#include "host/base/format.h"
#include "host/base/notes.h"
#include "host/base/profile.h"
#include "host/base/reset.h"
#include "host/base/settings.h"
#include "host/base/shown_path.h"
#include "host/base/timeline.h"
#include "host/bridge/gpu_bridge.h"
#include "host/gs/gs.h"
#include "host/gs/gs_memory.h"
#include "host/gs/gs_thread.h"
#include "host/sound/music.h"
#include "host/kernel/devices.h"
#include "host/kernel/pacing.h"
#include "host/kernel/threads.h"
#include "host/kernel/vif1_worker.h"
#include "host/movie/native_video.h"
#include "host/window/dbc.h"
#include "host/window/window.h"
#include "lifted/context.h"
#include "zo2zori/errors.h"
#include "zo2zori/vu.h"

namespace zo2zori {

// Doubles as the capture's running flag: FrameDone starts a capture only while this is below 0,
// and EndCapture puts -1 back as its last step.
std::atomic<i64> g_capture_frame{-1};
std::string g_capture_dir;

namespace {

namespace fs = std::filesystem;

u64 GpuBusy() { return ps2gpu::GpuBusyNanoseconds(); }

// clang-format off
const testing::FrameEndCalls kRealCalls{
    PumpWindow,        PresentFrame,  WindowClosed,         DbcFrame,         LoadingScreen,
    NativeVideoBgra,   GpuBridgeActive, SetGpuPassDumps,    GpuCaptureScreen, GpuShadowFrame,
    MusicBlank,        Vif1BusyMicroseconds, Vif1WaitMicroseconds, GsBusyMicroseconds, GpuBusy,
};
// clang-format on
testing::FrameEndCalls g_calls = kRealCalls;

// ---- settings ----
std::string g_frames_dir;
i32 g_frames_every = 30;
i32 g_frames_limit = 100;
u64 g_frames_from = 0;
i64 g_gs_trace_frame = -1;
i64 g_gs_dump_frame = -1;
u64 g_until_frame = 0;
u32 g_frame_times = 0;

// ---- run-time state ----
i32 g_frames_written = 0;
// Latched by FrameDone so that the stop bit is set and the budgets are taken away only once,
// although the frame stays at or past the limit.
bool g_until_reached = false;
std::atomic<bool> g_capture_request{false};
i64 g_capture_frame_env = -2;           // ZO2ZORI_CAPTURE_FRAME: -2 not read, -1 absent
i64 g_capture_frames_env = -1;          // ZO2ZORI_CAPTURE_FRAMES, at least 2: -1 not read

// The frame-times line: its last report and the counters as they were then.
struct FrameTimesState {
  // False until the first FrameDone with an interval set, which stores the counters as they are
  // then; without that baseline the first line would measure from a zero time point.
  bool started = false;
  std::chrono::steady_clock::time_point time;
  u64 frame = 0;
  // Running totals as of the last report, each in the unit its suffix names; FrameTimes prints the
  // difference from the current totals.
  u64 lost = 0, idle_ns = 0, worker_us = 0, join_us = 0, frame_wait_us = 0, full_us = 0, gs_us = 0, gpu_us = 0;
  u64 guesses = 0, chain_words = 0, vif1_starts = 0;
};
FrameTimesState g_times;

constexpr u64 kGsMemoryBytes = 4u << 20;

void ResetFrameEnd() {
  g_calls = kRealCalls;
  g_frames_dir.clear();
  g_frames_every = 30;
  g_frames_limit = 100;
  g_frames_from = 0;
  g_gs_trace_frame = -1;
  g_gs_dump_frame = -1;
  g_until_frame = 0;
  g_frame_times = 0;
  g_frames_written = 0;
  g_until_reached = false;
  g_capture_request.store(false);
  g_capture_frame.store(-1);
  g_capture_dir.clear();
  g_capture_frame_env = -2;
  g_capture_frames_env = -1;
  g_times = FrameTimesState{};
}

// Before the GS itself is renewed (order 16): a capture may have its trace file there.
const testing::ResetHook kReset("frame end", 12, ResetFrameEnd);

void GiveUpBudget(lifted::Context& c) { lifted::ExchangeBudget(c, -1); }

i64 CaptureFrameEnv() {
  // The variable is read once and cached. Unset gives -1, which equals no frame number; text
  // without a leading number gives 0.
  if (g_capture_frame_env == -2) {
    const char* v = std::getenv("ZO2ZORI_CAPTURE_FRAME");
    g_capture_frame_env = v != nullptr ? static_cast<i64>(std::strtoull(v, nullptr, 10)) : -1;
  }
  return g_capture_frame_env;
}

i64 CaptureFrames() {
  if (g_capture_frames_env < 0) {
    const char* v = std::getenv("ZO2ZORI_CAPTURE_FRAMES");
    const i64 n = v != nullptr ? static_cast<i64>(std::strtoull(v, nullptr, 10)) : 2;
    // At least 2, so a capture started at one frame end can't be due at that same frame end.
    // Unset, "0" and "1" all give 2, and so does a number too large for strtoull, whose maximum
    // becomes -1 in the cast.
    g_capture_frames_env = n < 2 ? 2 : n;
  }
  return g_capture_frames_env;
}

// ---- catching up with the worker and the GS ----

void SyncRings() {
  // Either pointer may be null, in which case that feed is skipped.
  if (gs::detail::Feed* front = gs::detail::g_feed.load(std::memory_order_acquire)) front->Sync();
  if (gs::detail::Feed* back = gs::detail::g_back.load(std::memory_order_acquire)) back->Sync();
}

// GS local memory as it is after all the guest's work so far, with what the GPU drew in it.
gs::Gs& CurrentGs() {
  gs::Gs& gs = gs::TheGs();
  gs.FinishJobs();
  // The hook is optional. The range 0 to 0x4000 counts 256-byte units: 0x4000 * 256 is 4 MB, the
  // whole of kGsMemoryBytes.
  if (gs.memory_sync_hook) gs.memory_sync_hook(0, 0x4000, false);
  return gs;
}

bool WriteFile(const std::string& path, const void* data, u64 size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool ok = std::fwrite(data, 1, size, file) == size;
  // The file is closed even after a short write, and a failed close counts as a failure because
  // buffered data may reach the disk only then. A partial file is left in place.
  return std::fclose(file) == 0 && ok;
}

// ---- the frame-times line ----

struct Counters {
  u64 lost, idle_ns, worker_us, join_us, frame_wait_us, full_us, gs_us, gpu_us, guesses, wrong, chain_words,
      vif1_starts;
};

// Totals since the start, read one after another, not as one snapshot. GPU time arrives in
// nanoseconds and is brought to microseconds like the other busy times.
Counters ReadCounters() {
  Counters c;
  c.lost = LostVblanks();
  c.idle_ns = IdleNanoseconds();
  c.worker_us = g_calls.worker_busy_us();
  g_calls.worker_wait_us(&c.join_us, &c.frame_wait_us, &c.full_us);
  c.gs_us = g_calls.gs_busy_us();
  c.gpu_us = g_calls.gpu_busy_ns() / 1000;
  c.guesses = g_guesses.load();
  c.wrong = g_wrong.load();
  c.chain_words = g_chain_words.load();
  c.vif1_starts = g_vif1_transfers.load();
  return c;
}

// The wrong guesses are not kept, since the line gives them as a total and not per interval.
void Remember(const Counters& c, u64 frame) {
  g_times.time = std::chrono::steady_clock::now();
  g_times.frame = frame;
  g_times.lost = c.lost;
  g_times.idle_ns = c.idle_ns;
  g_times.worker_us = c.worker_us;
  g_times.join_us = c.join_us;
  g_times.frame_wait_us = c.frame_wait_us;
  g_times.full_us = c.full_us;
  g_times.gs_us = c.gs_us;
  g_times.gpu_us = c.gpu_us;
  g_times.guesses = c.guesses;
  g_times.chain_words = c.chain_words;
  g_times.vif1_starts = c.vif1_starts;
}

void FrameTimes(u64 frame) {
  const Counters c = ReadCounters();
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - g_times.time).count();
  // Microseconds as a share of the interval, rounded to the nearest whole percent: 500000 us in 2
  // s is 25%. It divides by secs, so callers check secs > 0 first.
  auto percent = [secs](u64 us) { return static_cast<int>(static_cast<double>(us) * 100.0 / 1e6 / secs + 0.5); };
  const u64 worker = c.worker_us - g_times.worker_us;
  const u64 join = c.join_us - g_times.join_us;
  const u64 frame_wait = c.frame_wait_us - g_times.frame_wait_us;
  const u64 full = c.full_us - g_times.full_us;
  std::string parts;
  if (secs > 0) {
    if (worker != 0) parts += ", VIF1's worker busy " + std::to_string(percent(worker)) + "%";
    parts += Format(", GS thread busy %d%%", percent(c.gs_us - g_times.gs_us));
    if (join != 0 || frame_wait != 0 || full != 0) {
      parts +=
          Format(", EE waiting: joins %d%%, frames %d%%, room %d%%", percent(join), percent(frame_wait), percent(full));
    }
  }
  // Parts whose counter did not move since the last report are left out, which keeps the line
  // short.
  if (c.gpu_us != g_times.gpu_us && secs > 0) parts += Format(", GPU busy %d%%", percent(c.gpu_us - g_times.gpu_us));
  if (ps2gpu::Display* display = g_display.load()) {
    const ps2gpu::PacingStats pacing = display->TakePacing();
    if (pacing.presents != 0 && secs > 0) {
      parts += Format(", presents %.1f/s every %.2f ms (jitter %.2f, longest %.1f)",
                      static_cast<double>(pacing.presents) / secs, pacing.mean_ms, pacing.jitter_ms, pacing.longest_ms);
    }
  }
  if (c.guesses != g_times.guesses) {
    parts += Format(", %llu status reads guessed (%llu wrong in all)",
                    static_cast<unsigned long long>(c.guesses - g_times.guesses),
                    static_cast<unsigned long long>(c.wrong));
  }
  if (c.chain_words != g_times.chain_words && secs > 0) {
    // A chain word is 4 bytes: 5,000,000 words in 2 s print as 10.0 MB a second.
    parts += Format(", %.1f MB a second copied for VIF1's worker",
                    static_cast<double>(c.chain_words - g_times.chain_words) * 4 / 1e6 / secs);
  }
  std::string tail;
  if (c.lost != g_times.lost)
    tail += ", " + std::to_string(c.lost - g_times.lost) + " vertical blanks lost (the EE busy through them)";
  // Idle time is in nanoseconds, hence 1e9 and not the percent helper: 1e9 ns in 2 s is 50%.
  if (c.idle_ns != g_times.idle_ns && secs > 0) {
    tail +=
        ", EE idle " +
        std::to_string(static_cast<int>(static_cast<double>(c.idle_ns - g_times.idle_ns) * 100.0 / 1e9 / secs + 0.5)) +
        "%";
  }
  // Lost blanks and idle time come first in the line, although the other parts were put together
  // before them.
  tail += parts;
  const double frames = secs > 0 ? static_cast<double>(frame - g_times.frame) / secs : 0.0;
  const double starts = secs > 0 ? static_cast<double>(c.vif1_starts - g_times.vif1_starts) / secs : 0.0;
  std::fprintf(stderr, "[frames] %llu-%llu: %.2f s, %.1f frames a second, %.1f VIF1 transfers a second%s\n",
               static_cast<unsigned long long>(g_times.frame), static_cast<unsigned long long>(frame), secs, frames,
               starts, tail.c_str());
  Remember(c, frame);
}

// ---- captures ----

void StartCapture(u64 frame) {
  const std::string& settings = SettingsPath();
  // Captures go beside the settings file, or under the current directory when there is no settings
  // path.
  const fs::path base = settings.empty() ? fs::path("captures") : fs::path(settings).parent_path() / "captures";
  const time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  char name[64];
  // The capture starts at the end of a frame, so the first frame it records is the next one.
  // Requested at the end of frame 99, the folder is named frame100.
  std::snprintf(name, sizeof name, "%04d%02d%02d-%02d%02d%02d-frame%llu", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, static_cast<unsigned long long>(frame + 1));
  const fs::path folder = base / name;
  std::error_code error;
  // Creating the passes folder creates its parents too. On failure nothing has been changed yet:
  // g_capture_frame is still -1, so a later request can try again.
  fs::create_directories(folder / "passes", error);
  if (error) {
    std::fprintf(stderr, "[capture] no directory %s: %s\n", ShownPath(folder.string()).c_str(),
                 error.message().c_str());
    return;
  }
  g_capture_dir = folder.string();
  // With the default of 2 frames, a start at frame 99 ends at frame 101 and covers 100 and 101.
  // The pass dumps cover frame + 1 to frame + 2 whatever the length.
  g_capture_frame.store(static_cast<i64>(frame) + CaptureFrames());
  g_calls.set_gpu_pass_dumps((folder / "passes").string(), frame + 1, frame + 2);
  // The worker is joined before the feeds are synced, because VIF1 work still under way can send
  // more to the GS. The recording must begin from a settled state.
  JoinVif1("syncgs");
  SyncRings();
  gs::Gs& gs = CurrentGs();
  // What the GPU drew comes back into GS memory before the record takes its copy of it.
  gs.FinishJobs();
  if (gs.touch_hook) gs.touch_hook(0, gs::kMemoryBytes / 256, false);
  // A file that can't be opened only leaves that part out; the capture goes on, and EndCapture
  // checks what was opened.
  if (std::FILE* record = std::fopen((folder / "replay.bin").string().c_str(), "wb")) gs.BeginRecord(record);
  if (std::FILE* trace = std::fopen((folder / "trace.txt").string().c_str(), "w")) {
    gs.trace_file = trace;
    gs.trace_on = true;
    std::fprintf(trace, "[gs] ---- frame %llu (a capture)\n", static_cast<unsigned long long>(frame + 1));
  }
  std::fprintf(stderr, "[capture] frame %llu to %s\n", static_cast<unsigned long long>(frame + 1),
               ShownPath(g_capture_dir).c_str());
}

void EndCapture(u64 frame) {
  // The same catching up as at the start, so that the last frame's packets reach the record and
  // the trace before both are closed.
  JoinVif1("syncgs");
  SyncRings();
  gs::Gs& gs = gs::TheGs();
  if (gs.record_file != nullptr) gs.EndRecord();
  // Anything but stderr is the file StartCapture opened: tracing stops before it is closed, and
  // stderr comes back as the target. stderr itself must not be closed here.
  if (gs.trace_file != stderr) {
    gs.trace_on = false;
    if (gs.trace_file != nullptr) std::fclose(gs.trace_file);
    gs.trace_file = stderr;
  }
  const fs::path folder = g_capture_dir;
  const std::string summary = g_calls.gpu_capture_screen(g_capture_dir);
  // CurrentGs is asked again so that the saved memory includes what the GPU drew.
  WriteFile((folder / "gsmem.bin").string(), CurrentGs().memory.Data(), kGsMemoryBytes);
  if (std::FILE* info = std::fopen((folder / "info.txt").string().c_str(), "w")) {
    std::fprintf(info, "frame %llu\n%s\nresolution setting: %s\n", static_cast<unsigned long long>(frame),
                 summary.c_str(), Setting("resolution", "original").c_str());
    std::fputs("files: screen.bmp (as drawn, at the internal resolution), screen_1x.bmp (the PS2's 640x448), passes/ "
               "(each target as a pass left it, at 1x), gsmem.bin (GS local memory after the frame: "
               "engine/tools/gsmem.py), trace.txt (the frame's GS packets and primitives), replay.bin (the frames' GS "
               "stream: --gs-replay, ZO2ZORI_REPLAY_GPU, ZO2ZORI_REPLAY_SCALE, ZO2ZORI_REPLAY_STOP_PRIM)\n",
               info);
    std::fclose(info);
  }
  std::fprintf(stderr, "[capture] saved %s\n", ShownPath(g_capture_dir).c_str());
  g_capture_frame.store(-1);
}

// ---- dumps ----

void DumpGsMemory(u64 frame) {
  const gs::Gs& gs = CurrentGs();
  // Without a frame dump folder the file goes to the current directory.
  const std::string path =
      (g_frames_dir.empty() ? std::string(".") : g_frames_dir) + "/gsmem_" + std::to_string(frame) + ".bin";
  if (!WriteFile(path, gs.memory.Data(), kGsMemoryBytes)) return;
  std::fprintf(stderr, "[gs] local memory after frame %llu written to %s\n", static_cast<unsigned long long>(frame),
               ShownPath(path).c_str());
}

void DumpFrame(u64 frame) {
  char name[32];
  // The buffer fits the longest u64: 7 characters, 20 digits, 4 for the extension and the
  // terminator make 32. Frame 30 becomes frame_000030.bmp.
  std::snprintf(name, sizeof name, "/frame_%06llu.bmp", static_cast<unsigned long long>(frame));
  const std::string path = g_frames_dir + name;
  std::vector<u32> pixels;
  u32 width = 0, height = 0;
  bool written = false;
  // The first source that has a picture wins: loading screen, native movie, then the GS output.
  // The loading screen reports no size, so its pixels must be 640 by 448.
  if (g_calls.loading_screen(&pixels)) {
    written = WriteBmp32(path, pixels.data(), 640, 448);
  } else if (g_calls.native_video(&pixels, &width, &height)) {
    written = WriteBmp32(path, pixels.data(), width, height);
  } else if (gs::TheGs().Picture(&pixels, &width, &height)) {
    written = WriteBmp32(path, pixels.data(), width, height);
  }
  // Only files really written count towards the limit.
  if (written) ++g_frames_written;
  const Vu& vu1 = Vu1();
  // The names are fixed, so each dump overwrites these two files and they hold the VU1 state of
  // the latest one.
  WriteFile(g_frames_dir + "/vu1_micro.bin", vu1.micro.bytes, vu1.micro.size);
  WriteFile(g_frames_dir + "/vu1_data.bin", vu1.data.bytes, vu1.data.size);
}

// Runs at the end of a frame, so it acts for the next one. For T = 100 tracing goes on at the end
// of 99 and off at the end of 105, and the headers read 100 to 105. It has to see each frame end,
// which is why a set trace frame keeps FrameDone off the fast path.
void TraceFrame(u64 frame) {
  if (g_gs_trace_frame < 0) return;
  gs::Gs& gs = gs::TheGs();
  const u64 first = static_cast<u64>(g_gs_trace_frame);
  if (frame + 1 == first) gs.trace_on = true;
  if (frame == first + 5) gs.trace_on = false;
  if (gs.trace_on && gs.trace_file != nullptr) {
    std::fprintf(gs.trace_file, "[gs] ---- frame %llu\n", static_cast<unsigned long long>(frame + 1));
  }
}

}  // namespace

void FrameDone(u64 frame) {
  if (g_frame_times != 0) {
    if (!g_times.started) {
      Remember(ReadCounters(), 0);
      g_times.started = true;
    }
    // Counted from the last report, not by multiples of the interval.
    if (frame >= g_times.frame + g_frame_times) FrameTimes(frame);
  }
  g_calls.music_blank();
  timeline::Frame(frame);
  SampleFrame(frame);
  Vu::SnapshotFrame(frame);
  Vif1Run(ReleaseHeldPath3AtFrameEnd);

  if (g_until_frame != 0 && frame >= g_until_frame && !g_until_reached) {
    // Guest code gives up the processor at its next budget check and the scheduler ends the run.
    g_until_reached = true;
    // Only bit 0 is set; other bits already there stay.
    StopRequested()->fetch_or(1);
    ForEachContext(GiveUpBudget);
  }

  // Frames are multiples of the interval, not counted from g_frames_from: every 30 from 45 gives
  // 60, 90, 120.
  const bool dump = !g_frames_dir.empty() && g_frames_written < g_frames_limit && frame >= g_frames_from &&
                    frame % static_cast<u64>(g_frames_every) == 0;
  // Must come before the exchange below, so that the capture starts at this very frame end.
  if (static_cast<i64>(frame) == CaptureFrameEnv()) RequestCapture();
  // The exchange comes first, so a request is used up even when a capture is already running or
  // the GPU bridge is inactive; it is not kept for later.
  if (g_capture_request.exchange(false) && g_capture_frame.load() < 0 && g_calls.gpu_bridge_active())
    StartCapture(frame);

  const bool capture_ends = g_capture_frame.load() == static_cast<i64>(frame);
  // The fast path is only for frames where nothing has to look at settled GS state. When GsFrame
  // returns false, the frame goes through the slow path after all.
  if (!dump && g_gs_dump_frame != static_cast<i64>(frame) && g_gs_trace_frame < 0 && !capture_ends) {
    if (GsFrame(frame)) {
      if (!g_calls.pump_window()) throw GuestExit{0};
      g_calls.dbc_frame();
      return;
    }
  }

  JoinVif1();
  JoinVif1("syncgs");
  // After the joins, so that the feeds already hold all the worker sent. What follows reads GS
  // memory and state directly.
  SyncRings();
  if (capture_ends) EndCapture(frame);
  if (g_gs_dump_frame == static_cast<i64>(frame)) DumpGsMemory(frame);
  TraceFrame(frame);
  g_calls.dbc_frame();
  g_calls.present_frame();
  // Comes before the dumps, so a frame during which the window closed is not dumped.
  if (g_calls.window_closed()) throw GuestExit{0};
  // An empty folder on frames that are not dumped.
  g_calls.gpu_shadow_frame(frame, dump ? g_frames_dir : std::string());
  if (dump) DumpFrame(frame);
}

void SetFrameDumps(const std::string& folder, i32 every, i32 limit, u64 from) {
  g_frames_dir = folder;
  // Never below 1, since FrameDone takes the frame number modulo this value.
  g_frames_every = every < 2 ? 1 : every;
  g_frames_limit = limit;
  g_frames_from = from;
}

void SetGsTraceFrame(i64 frame) { g_gs_trace_frame = frame; }

void SetGsDumpFrame(i64 frame) { g_gs_dump_frame = frame; }

void SetUntilFrame(u64 frame) {
  g_until_frame = frame;
  // Cleared so that a new limit can stop the run again.
  g_until_reached = false;
}

void SetFrameTimes(u32 interval) { g_frame_times = interval; }

bool UntilFrameReached() { return g_until_reached; }

// Only sets the flag; the next FrameDone serves it. Being atomic, it may be called from another
// thread.
bool RequestCapture() { return g_capture_request.exchange(true); }

bool WriteBmp32(const std::string& path, const u32* pixels, u32 width, u32 height) {
  // 32-bit pixels need no row padding. 640 by 448 gives 1146880 bytes and a file size of 1146934;
  // the sum has to fit in 32 bits.
  const u32 image = width * height * 4;
  u8 header[54] = {};
  // Byte by byte, low byte first, as BMP requires: 54 is stored as 36 00 in hex.
  auto put16 = [&header](int at, u32 v) {
    header[at] = static_cast<u8>(v);
    header[at + 1] = static_cast<u8>(v >> 8);
  };
  auto put32 = [&](int at, u32 v) {
    put16(at, v & 0xFFFF);
    put16(at + 2, v >> 16);
  };
  header[0] = 0x42;
  header[1] = 0x4D;
  put32(2, image + 54);
  // Pixels start after the 14-byte file header and the 40-byte info header.
  put32(10, 54);
  put32(14, 40);
  put32(18, width);
  // A negative height marks top-down rows: 448 is stored as 0xFFFFFE40. With a positive one the
  // picture would appear upside down.
  put32(22, static_cast<u32>(-static_cast<i32>(height)));  // rows top to bottom
  put16(26, 1);
  put16(28, 32);
  put32(34, image);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  bool ok = std::fwrite(header, 1, sizeof header, file) == sizeof header;
  ok = ok && std::fwrite(pixels, 1, image, file) == image;
  return std::fclose(file) == 0 && ok;
}

namespace testing {
// A mutable reference, so a test can replace single entries; ResetFrameEnd restores them all.
FrameEndCalls& FrameEndNeighbours() { return g_calls; }
}  // namespace testing

}  // namespace zo2zori
