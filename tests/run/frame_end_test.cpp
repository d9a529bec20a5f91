// The frame end: the frame-times line, frame dumps as BMP files an independent reader accepts,
// the until frame, GS traces and dumps, the fast and slow paths, and captures.
#include "host/run/frame_end.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "host/window/window.h"
#include "host/base/reset.h"
#include "host/base/settings.h"
#include "host/gs/gs.h"
#include "host/gs/gs_thread.h"
#include "host/kernel/devices.h"
#include "host/kernel/pacing.h"
#include "host/kernel/threads.h"
#include "lifted/context.h"
#include "tests/support/capture.h"
#include "tests/support/fake_display.h"
#include "tests/support/folders.h"
#include "zo2zori/errors.h"

namespace zo2zori {
namespace {

namespace fs = std::filesystem;
using testing::FrameEndNeighbours;
using testing::OutputCapture;
using namespace std::chrono_literals;

// Standard output of a Python script (with arguments); "python failed: ..." when it fails.
std::string Python(const fs::path& folder, const std::string& script, const std::string& args) {
  // The script is written into the test's folder and run by python3. Standard error is joined to
  // the output, so the message of a failed assert comes back as part of the returned text.
  const fs::path file = folder / "check.py";
  std::ofstream(file) << script;
  int status = 0;
  const std::string out = testing::CommandOutput("python3 " + file.string() + " " + args + " 2>&1", &status);
  // The prefix keeps the output of a script that printed something and then failed from being
  // equal to an expected line.
  return status == 0 ? out : "python failed: " + out;
}

// Reads a BMP header with struct as the format has it; prints "WIDTH HEIGHT FIRST LAST" (the
// first and last pixel words) or what is wrong.
const char kBmpCheck[] = R"(import struct, sys
data = open(sys.argv[1], 'rb').read()
(magic, size, reserved, offset, header, width, height, planes, bpp, compression, image) = \
    struct.unpack('<2sIIIIiiHHII', data[:38])
assert data[38:54] == bytes(16), 'the last 16 header bytes'
assert magic == b'BM', magic
assert size == len(data) == width * -height * 4 + 54, (size, len(data))
assert (reserved, offset, header, planes, bpp, compression) == (0, 54, 40, 1, 32, 0)
assert height < 0, 'rows top to bottom'
assert image == width * -height * 4
first, = struct.unpack('<I', data[54:58])
last, = struct.unpack('<I', data[-4:])
print(width, height, first, last)
)";

// The fixture gives each test a folder of its own and undoes what tests change for the whole
// process: the working folder, the capture variables, the display pointer and the runtime's state.
class FrameEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testing::FreshTestFolder("frame_end_test");
    cwd_ = fs::current_path();
  }
  // The working folder is put back before the test's folder is deleted, because some tests move
  // into it. The display is a local of a test's body and no longer exists here, so its pointer is
  // dropped before the reset.
  void TearDown() override {
    fs::current_path(cwd_);
    unsetenv("ZO2ZORI_CAPTURE_FRAME");
    unsetenv("ZO2ZORI_CAPTURE_FRAMES");
    g_display.store(nullptr);
    testing::ResetRuntime();
    testing::RemoveTestFolder(folder_);
  }
  // Ends the frames from..to, both included, and returns what was written meanwhile. Each call
  // captures anew, so a test can tell which frames a line came from by splitting the range, as in
  // 1-59 and then 60.
  std::string Frames(u64 from, u64 to) {
    OutputCapture err;
    for (u64 f = from; f <= to; ++f) FrameDone(f);
    return err.Text();
  }
  fs::path folder_;
  fs::path cwd_;
};

// ---- the frame-times line ----

TEST_F(FrameEnd, TheFrameTimesLineEverySixtyFrames) {
  SetFrameTimes(60);
  EXPECT_EQ(Frames(1, 59), "");
  const std::string sixty = Frames(60, 60);
  // The whole line has to match, so this also checks that the optional parts (lost blanks, idle
  // time, presents and so on) are absent while their counters stand still.
  EXPECT_TRUE(std::regex_match(sixty, std::regex("\\[frames\\] 0-60: [0-9]+\\.[0-9]{2} s, [0-9]+\\.[0-9] frames a "
                                                 "second, 0\\.0 VIF1 transfers a second, GS thread busy 0%\n")))
      << sixty;
  EXPECT_EQ(Frames(61, 119), "");
  // Searching backwards from position 0 can only match at position 0, which makes this a "starts
  // with" test. The second line has to count on from frame 60, not from 0.
  EXPECT_EQ(Frames(120, 120).rfind("[frames] 60-120: ", 0), 0u);
}

// Running totals behind the fake counters below. The test only ever adds to them, so a line that
// printed totals instead of differences would show here.
u64 g_worker_us = 0, g_join_us = 0, g_gs_us = 0, g_gpu_ns = 0;
ps2gpu::PacingStats g_pacing;

class PacingDisplay : public testing::FakeDisplay {
 public:
  // Taking the figures clears them, so presents appear in one line and are gone from the next.
  ps2gpu::PacingStats TakePacing() override {
    const ps2gpu::PacingStats taken = g_pacing;
    g_pacing = {};
    return taken;
  }
};

// Every part of the line in its place when its counter moved, and none when nothing moved.
TEST_F(FrameEnd, TheFrameTimesLineReportsWhatMoved) {
  testing::FrameEndCalls& calls = FrameEndNeighbours();
  calls.worker_busy_us = [] { return g_worker_us; };
  // Only the join time moves; the other two waits stay 0, which is why the expected line reads
  // "frames 0%, room 0%".
  calls.worker_wait_us = [](u64* join, u64* frames, u64* full) {
    *join = g_join_us;
    *frames = 0;
    *full = 0;
  };
  calls.gs_busy_us = [] { return g_gs_us; };
  calls.gpu_busy_ns = [] { return g_gpu_ns; };
  PacingDisplay display;
  g_display.store(&display);
  SetFrameTimes(2);
  // The end of frame 1 opens the line's span, so the additions below fall inside it and belong to
  // the line printed at frame 2.
  Frames(1, 1);
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(100ms);
  // The counters differ in unit: idle and GPU time are in nanoseconds, worker, join and GS time in
  // microseconds. 25000000 ns is 25 ms, and 50000 us is 50 ms.
  g_lost_vblanks += 2;
  g_idle_ns += 25000000;
  g_worker_us += 50000;
  g_join_us += 10000;
  g_gs_us += 30000;
  g_gpu_ns += 40000000;
  g_pacing = {6, 16.68, 0.25, 20.5};
  g_guesses += 5;
  g_wrong += 1;
  // 250000 words of 4 bytes are 1000000 bytes, the 1.0 MB that group 9 is checked against.
  g_chain_words += 250000;
  g_vif1_transfers += 12;
  // Read before the line's own clock: its span can only be longer (it began before `start`).
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const std::string line = Frames(2, 2);
  std::smatch m;
  ASSERT_TRUE(std::regex_match(
      line, m,
      std::regex(
          "\\[frames\\] 0-2: ([0-9.]+) s, [0-9.]+ frames a second, ([0-9.]+) VIF1 transfers a second, 2 vertical "
          "blanks lost \\(the EE busy through them\\), EE idle ([0-9]+)%, VIF1's worker busy ([0-9]+)%, GS "
          "thread busy ([0-9]+)%, EE waiting: joins ([0-9]+)%, frames 0%, room 0%, GPU busy ([0-9]+)%, presents "
          "([0-9.]+)/s every 16\\.68 ms \\(jitter 0\\.25, longest 20\\.5\\), 5 status reads guessed \\(1 wrong "
          "in all\\), ([0-9.]+) MB a second copied for VIF1's worker\n")))
      << line;
  // Shares of the ~0.1 s since the first frame: 25 ms idle, 50 ms worker, 30 ms GS, 10 ms joins, 40 ms GPU.
  // The rates are taken over the line's own span, which starts at the first frame, before `start`
  // (on a loaded machine the two can be tens of milliseconds apart); the span covers the sleep,
  // give or take the line's rounding.
  const double span = std::stod(m[1]);
  // The line prints its seconds with two decimals, so the figure may lie up to 0.005 below the
  // real span.
  EXPECT_GE(span + 0.005, secs) << line;
  // Each value is what the figure would be over a span of exactly one second; dividing by the real
  // span scales it. 25 ms of idle time is 2.5% of a second, so over 0.1 s the line should say
  // about 25%, and 25 * 0.15 + 1 allows 4.75 either way. The added 1 covers the rounding to whole
  // percents.
  auto near = [&](int i, double value) { EXPECT_NEAR(std::stod(m[i]), value / span, value / span * 0.15 + 1) << line; };
  // The numbers are the groups of the expression from left to right; 12 transfers in 0.1 s are
  // about 120 a second.
  near(2, 12);
  near(3, 2.5);
  near(4, 5);
  near(5, 3);
  near(6, 1);
  near(7, 4);
  near(8, 6);
  near(9, 1.0);
  // The line at frame 4 is thrown away. Nothing has moved since frame 2, so the line for 4-6 has
  // to be the short form again, although the fake totals are still above zero.
  Frames(3, 4);
  EXPECT_TRUE(std::regex_match(Frames(5, 6), std::regex("\\[frames\\] 4-6: [0-9.]+ s, [0-9.]+ frames a second, 0\\.0 "
                                                        "VIF1 transfers a second, GS thread busy 0%\n")));
}

// ---- frame dumps ----

u32 g_picture_from = 0;  // the fakes show a picture from this frame on
// The picture fakes are not told the frame number, so a test that depends on it has to set this
// before each FrameDone.
u64 g_frame = 0;

// Each pixel holds its own index, so the first and last words of a dump show both the order and
// the size: 640 * 448 = 286720 pixels, the last one being 286719.
bool LoadingPicture(std::vector<u32>* pixels) {
  if (g_frame < g_picture_from) return false;
  pixels->resize(640 * 448);
  for (u32 i = 0; i < pixels->size(); ++i) (*pixels)[i] = i;
  return true;
}

bool VideoPicture(std::vector<u32>* pixels, u32* width, u32* height) {
  // One colour throughout except the first pixel: the checker prints 7 for the first word and
  // 4278255360, which is 0xFF00FF00, for the last.
  pixels->assign(320 * 240, 0xFF00FF00);
  (*pixels)[0] = 7;
  *width = 320;
  *height = 240;
  return true;
}

// These two stand for a frame without a loading screen and one without a native video.
bool Nothing(std::vector<u32>*) { return false; }
bool NoVideo(std::vector<u32>*, u32*, u32*) { return false; }

// When both sources offer a picture the loading screen wins: the second case expects 640 by 448,
// not the video's 320 by 240.
TEST_F(FrameEnd, FrameDumpsAreBmpFilesAnIndependentReaderAccepts) {
  struct Case {
    const char* name;
    bool (*loading)(std::vector<u32>*);
    bool (*video)(std::vector<u32>*, u32*, u32*);
    std::string header;  // the checker's line
  } const cases[] = {
      {"a loading screen", LoadingPicture, NoVideo, "640 -448 0 286719\n"},
      {"a loading screen over a native video", LoadingPicture, VideoPicture, "640 -448 0 286719\n"},
      {"a native video", Nothing, VideoPicture, "320 -240 7 4278255360\n"},
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!first) testing::ResetRuntime();
    first = false;
    const fs::path dir = folder_ / "frames";
    // The list of files below is compared as a whole, so nothing from the case before may remain.
    fs::remove_all(dir);
    fs::create_directories(dir);
    FrameEndNeighbours().loading_screen = c.loading;
    FrameEndNeighbours().native_video = c.video;
    // The arguments after the folder are the interval, the limit and the first frame. With an
    // interval of 30, frames 1 to 61 give dumps at 30 and 60, far below the limit of 100.
    SetFrameDumps(dir.string(), 30, 100, 0);
    EXPECT_EQ(Frames(1, 61), "");
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path().filename().string());
    // A directory iterator promises no order, so the names are sorted before they are compared.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files,
              (std::vector<std::string>{"frame_000030.bmp", "frame_000060.bmp", "vu1_data.bin", "vu1_micro.bin"}));
    for (const char* bmp : {"frame_000030.bmp", "frame_000060.bmp"}) {
      // The height is negative in the expected lines because the rows are stored top to bottom. A
      // failed check in the script shows up here as its Python error.
      EXPECT_EQ(Python(folder_, kBmpCheck, (dir / bmp).string()), c.header) << bmp;
    }
    EXPECT_EQ(fs::file_size(dir / "vu1_micro.bin"), 16384u);
    EXPECT_EQ(fs::file_size(dir / "vu1_data.bin"), 16384u);
  }
}

// With every 0 or 1 each frame from the first one is dumped until the limit; frames with no
// picture to write do not count.
TEST_F(FrameEnd, EveryFrameUntilTheLimit) {
  for (const i32 every : {0, 1}) {
    SCOPED_TRACE(every);
    testing::ResetRuntime();
    const fs::path dir = folder_ / ("every" + std::to_string(every));
    fs::create_directories(dir);
    FrameEndNeighbours().loading_screen = LoadingPicture;
    g_picture_from = 7;
    // Dumps may start at frame 5, but there is no picture before 7. Frames 5 and 6 therefore use
    // up none of the limit of 3, and the files are those of 7, 8 and 9.
    SetFrameDumps(dir.string(), every, 3, 5);
    // This loop stands in for Frames because LoadingPicture reads g_frame, which has to follow the
    // frame being ended.
    for (g_frame = 1; g_frame <= 20; ++g_frame) FrameDone(g_frame);
    std::vector<std::string> bmps;
    for (const auto& entry : fs::directory_iterator(dir)) {
      // Only pictures are counted; the folder may hold the VU1 memory files as well.
      if (entry.path().extension() == ".bmp") bmps.push_back(entry.path().filename().string());
    }
    std::sort(bmps.begin(), bmps.end());
    EXPECT_EQ(bmps, (std::vector<std::string>{"frame_000007.bmp", "frame_000008.bmp", "frame_000009.bmp"}));
  }
  // The variable is the test's own, so it is put back by hand. At 0, LoadingPicture has a picture
  // whatever g_frame was left at.
  g_picture_from = 0;
}

TEST_F(FrameEnd, AFolderThatCannotBeWrittenIsSkippedSilently) {
  // A path below a regular file can never become a folder, whatever rights the user running the
  // test has.
  std::ofstream(folder_ / "file") << "not a folder";
  FrameEndNeighbours().loading_screen = LoadingPicture;
  SetFrameDumps((folder_ / "file" / "frames").string(), 1, 100, 0);
  EXPECT_EQ(Frames(1, 5), "");
  EXPECT_FALSE(fs::exists(folder_ / "file" / "frames"));
}

// ---- the until frame ----

TEST_F(FrameEnd, TheUntilFrameStopsTheRun) {
  struct Case {
    u64 until;
    u64 stops_at;  // 0: never
  } const cases[] = {{0, 0}, {1, 1}, {3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.until);
    testing::ResetRuntime();
    SetUntilFrame(c.until);
    // A known budget makes the change visible: it has to be -1 once the run is to stop, and still
    // 1000 when no until frame is set.
    lifted::StoreBudget(S().handler_context, 1000);
    u64 stopped = 0;
    for (u64 f = 1; f <= 5 && stopped == 0; ++f) {
      FrameDone(f);
      // Bit 0 of the stop word is the request to stop. The loop ends at the first frame that sets
      // it, so stopped holds that frame, or 0 after five frames without one.
      if (StopRequested()->load() & 1) stopped = f;
    }
    EXPECT_EQ(stopped, c.stops_at);
    EXPECT_EQ(UntilFrameReached(), c.stops_at != 0);
    EXPECT_EQ(lifted::LoadBudget(S().handler_context), c.stops_at != 0 ? -1 : 1000) << "guest code gives up at once";
  }
}

// ---- the two paths ----

struct PathLog {
  int pumps = 0, presents = 0, handled = 0, dbc = 0;
  bool pump_result = true;
  bool closed = false;
};
PathLog g_path;

// Starts a fresh log with an open window, then lets the fakes count into it. Anything a case wants
// to change in g_path has to be set after this call.
void FakeWindow() {
  g_path = PathLog{};
  testing::FrameEndCalls& calls = FrameEndNeighbours();
  calls.pump_window = [] {
    ++g_path.pumps;
    return g_path.pump_result;
  };
  calls.present_frame = [] { ++g_path.presents; };
  calls.window_closed = [] { return g_path.closed; };
  calls.dbc_frame = [] { ++g_path.dbc; };
}

// The fast path needs a frame handler and no GS trace or dump asked for: it calls the handler and
// pumps the window. In the other cases the frame is presented and neither of those happens, even
// when the trace frame is still 999 frames away.
TEST_F(FrameEnd, TheFastPathHandsTheFrameToTheGsAndTheSlowOnePresents) {
  struct Case {
    const char* name;
    bool handler;
    void (*set)();
    int handled, pumps, presents;
    const char* outcome;
  } const cases[] = {
      {"no frame handler", false, [] {}, 0, 0, 1, "done"},
      {"a frame handler", true, [] {}, 1, 1, 0, "done"},
      {"the window closed, fast", true, [] { g_path.pump_result = false; }, 1, 1, 0, "GuestExit 0"},
      {"the window closed, slow", false, [] { g_path.closed = true; }, 0, 0, 1, "GuestExit 0"},
      {"a GS trace frame far away", true, [] { SetGsTraceFrame(1000); }, 0, 0, 1, "done"},
      {"a GS dump of this frame", true, [] { SetGsDumpFrame(1); }, 0, 0, 1, "done"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ResetRuntime();
    fs::current_path(folder_);  // where the GS dump goes
    FakeWindow();
    if (c.handler) SetGsFrameHandler([](u64) { ++g_path.handled; });
    // Runs after FakeWindow, which would otherwise overwrite the closed window that two of the
    // cases set up.
    c.set();
    std::string outcome = "done";
    OutputCapture err;
    try {
      FrameDone(1);
    } catch (const GuestExit& e) {
      outcome = "GuestExit " + std::to_string(e.code);
    }
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(g_path.handled, c.handled);
    EXPECT_EQ(g_path.pumps, c.pumps);
    EXPECT_EQ(g_path.presents, c.presents);
    // A closed window ends the fast path before dbc_frame, but the slow path only after it. So the
    // count is 0 for the first and 1 for the second, the same as their presents.
    EXPECT_EQ(g_path.dbc, c.outcome == std::string("done") ? 1 : c.presents);
  }
}

// A GS trace frame of 100 traces the GS traffic of frames 100 to 105, each headed by its number.
TEST_F(FrameEnd, AGsTraceFrameTracesSixFrames) {
  const fs::path trace = folder_ / "trace.txt";
  gs::Gs& gs = gs::TheGs();
  gs.trace_file = std::fopen(trace.c_str(), "w");
  ASSERT_NE(gs.trace_file, nullptr);
  SetGsTraceFrame(100);
  std::vector<u64> traced;
  for (u64 f = 95; f <= 110; ++f) {
    FrameDone(f);
    // The end of frame f switches the trace for the frame that follows, so tracing found on after
    // FrameDone(99) means frame 100 is traced.
    if (gs.trace_on) traced.push_back(f + 1);
  }
  // Closing writes out what is still buffered before the file is read back, and the GS gets
  // standard error again so that it does not keep a closed file.
  std::fclose(gs.trace_file);
  gs.trace_file = stderr;
  EXPECT_EQ(traced, (std::vector<u64>{100, 101, 102, 103, 104, 105}));
  std::ifstream in(trace);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"[gs] ---- frame 100", "[gs] ---- frame 101", "[gs] ---- frame 102",
                                             "[gs] ---- frame 103", "[gs] ---- frame 104", "[gs] ---- frame 105"}));
}

// ---- the GS dump ----

std::vector<std::string> g_syncs;

TEST_F(FrameEnd, TheGsDumpWritesGsMemoryAfterItsFrame) {
  for (const bool in_frames_folder : {true, false}) {
    SCOPED_TRACE(in_frames_folder ? "the frames folder" : "the working folder");
    testing::ResetRuntime();
    fs::current_path(folder_);
    g_syncs.clear();
    // Notes each request for memory drawn elsewhere. The test expects exactly one, a read of all
    // 16384 blocks, which at 256 bytes each make up the 4 MB.
    gs::TheGs().memory_sync_hook = [](u32 first, u32 count, bool write) {
      g_syncs.push_back(std::to_string(first) + "," + std::to_string(count) + "," + (write ? "write" : "read"));
    };
    u8* memory = gs::TheGs().memory.Data();
    // Marks the first byte of every 4096 with its index, cut to 8 bits, so a dump with shifted
    // contents is noticed: the byte at 4096 * 77 has to be 77.
    for (u32 i = 0; i < (4u << 20); i += 4096) memory[i] = static_cast<u8>(i >> 12);
    const fs::path dir = folder_ / "frames";
    fs::create_directories(dir);
    // Only the folder matters here. With an interval of 1000, none of the four frames is dumped as
    // a picture.
    if (in_frames_folder) SetFrameDumps(dir.string(), 1000, 100, 0);
    SetGsDumpFrame(3);
    const std::string err = Frames(1, 4);
    const std::string path = in_frames_folder ? (dir / "gsmem_3.bin").string() : "./gsmem_3.bin";
    EXPECT_EQ(err, "[gs] local memory after frame 3 written to " + path + "\n");
    EXPECT_EQ(g_syncs, std::vector<std::string>{"0,16384,read"});
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 4u << 20);
    EXPECT_EQ(static_cast<u8>(bytes[4096 * 77]), 77);
    fs::remove(path);
    // The hook sits in the one GS object, so it is taken out again once the case is done.
    gs::TheGs().memory_sync_hook = nullptr;
  }
}

// ---- captures ----

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

std::vector<std::string> g_pass_dumps;
std::vector<std::string> g_screens;

void FakeBridge(bool active) {
  testing::FrameEndCalls& calls = FrameEndNeighbours();
  // The plus turns each lambda into a plain function pointer. Without it the two branches would
  // have different types and the conditional would not compile.
  calls.gpu_bridge_active = active ? +[] { return true; } : +[] { return false; };
  g_pass_dumps.clear();
  g_screens.clear();
  // Keeps the request as "folder first-last", so one comparison covers all three arguments.
  calls.set_gpu_pass_dumps = [](const std::string& folder, u64 first, u64 last) {
    g_pass_dumps.push_back(folder + " " + std::to_string(first) + "-" + std::to_string(last));
  };
  calls.gpu_capture_screen = [](const std::string& folder) {
    g_screens.push_back(folder);
    return std::string("a picture of the capture");
  };
}

// ZO2ZORI_CAPTURE_FRAME 10 starts a capture at frame 10's end; ZO2ZORI_CAPTURE_FRAMES 1 still
// captures two frames, so it ends at frame 12's.
TEST_F(FrameEnd, ACaptureAndItsFolder) {
  setenv("ZO2ZORI_CAPTURE_FRAME", "10", 1);
  setenv("ZO2ZORI_CAPTURE_FRAMES", "1", 1);
  // The folder of the settings file decides where captures go: the expected path below is
  // "captures" beside it.
  LoadSettings((folder_ / "pc_settings.ini").string());
  FakeBridge(true);
  // The bridge's memory sync: a read of the whole memory brings what the GPU drew back first.
  std::vector<std::string> touches;
  gs::TheGs().touch_hook = [&touches](u32 first, u32 end, bool write) {
    // Tells reads made before the record file is open from later ones. The plain "0-16384 read"
    // looked for below has no such ending, so the whole memory must have been synced before
    // recording began.
    const bool recording = gs::TheGs().record_file != nullptr;
    touches.push_back(std::to_string(first) + "-" + std::to_string(end) + (write ? " write" : " read") +
                      (recording ? " recording" : ""));
    // Plays the GPU's part by changing one byte during the sync. If the memory were copied into
    // the record first, the byte checked at the end would not be 0xA5.
    if (first == 0 && end == 16384 && !write) gs::TheGs().memory.Data()[0x1234] = 0xA5;
  };
  const std::string err = Frames(1, 14);
  std::smatch m;
  ASSERT_TRUE(std::regex_match(err, m,
                               std::regex("\\[capture\\] frame 11 to (" + folder_.string() +
                                          "/captures/[0-9]{8}-[0-9]{6}-frame11)\n\\[capture\\] saved ([^\n]*)\n")))
      << err;
  const fs::path capture = m[1].str();
  EXPECT_EQ(m[2].str(), capture.string());
  EXPECT_TRUE(fs::is_directory(capture / "passes"));
  // The request is taken at the end of frame 10, so the passes wanted are those of 11 and 12.
  EXPECT_EQ(g_pass_dumps, std::vector<std::string>{(capture / "passes").string() + " 11-12"});
  EXPECT_EQ(g_screens, std::vector<std::string>{capture.string()});
  EXPECT_EQ(g_capture_frame.load(), -1);
  EXPECT_EQ(fs::file_size(capture / "gsmem.bin"), 4u << 20);
  std::ifstream replay(capture / "replay.bin", std::ios::binary);
  const std::string record((std::istreambuf_iterator<char>(replay)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(record.empty());
  EXPECT_EQ(record.back(), 'V') << "the record ends with a blank";
  EXPECT_NE(std::find(touches.begin(), touches.end(), "0-16384 read"), touches.end());
  // The memory image starts 5 bytes into the record, so its byte 0x1234 is found at 5 + 0x1234;
  // the record has to be longer than that before it is indexed.
  ASSERT_GT(record.size(), 5u + 0x1234u);
  EXPECT_EQ(static_cast<u8>(record[5 + 0x1234]), 0xA5) << "the recorded memory is the synced one";
  std::ifstream trace(capture / "trace.txt");
  std::string first_line;
  std::getline(trace, first_line);
  EXPECT_EQ(first_line, "[gs] ---- frame 11 (a capture)");
  // The capture borrows the GS trace for its own file and has to give it back, switched off.
  EXPECT_EQ(gs::TheGs().trace_file, stderr);
  EXPECT_FALSE(gs::TheGs().trace_on);
  std::ifstream info(capture / "info.txt");
  const std::string text((std::istreambuf_iterator<char>(info)), std::istreambuf_iterator<char>());
  // The file names the last frame captured, 12, while the folder is named after the first, 11.
  EXPECT_EQ(text.substr(0, text.find("files: ")),
            "frame 12\na picture of the capture\nresolution setting: original\n");
  EXPECT_EQ(text.find("files: screen.bmp (as drawn, at the internal resolution), "), text.find("files: "));
  EXPECT_EQ(text.back(), '\n');
}

TEST_F(FrameEnd, CaptureRequests) {
  LoadSettings((folder_ / "pc_settings.ini").string());
  // Two requests within one capture's frames make one capture.
  FakeBridge(true);
  // The result tells whether a request was already waiting: false for the first, true for the
  // second.
  EXPECT_FALSE(RequestCapture());
  EXPECT_TRUE(RequestCapture()) << "asked for already";
  std::string err = Frames(1, 1);
  // False again, because the end of frame 1 took the earlier request. This one falls within the
  // running capture and must not start another.
  EXPECT_FALSE(RequestCapture());
  err += Frames(2, 5);
  EXPECT_EQ(Count(err, "[capture] frame "), 1u) << err;
  EXPECT_EQ(Count(err, "[capture] saved "), 1u) << err;
  // The capture's first line is followed directly by its last, with nothing written in between.
  EXPECT_NE(err.find("-frame2\n[capture] saved "), std::string::npos) << err;
  EXPECT_EQ(g_pass_dumps.size(), 1u);

  // Without an active GPU bridge a request is taken and does nothing.
  testing::ResetRuntime();
  FakeBridge(false);
  RequestCapture();
  EXPECT_EQ(Frames(1, 4), "");
  EXPECT_FALSE(RequestCapture()) << "the request was taken";
  EXPECT_TRUE(g_pass_dumps.empty());
}

TEST_F(FrameEnd, ACaptureFolderThatCannotBeMadeStartsNoCapture) {
  std::ofstream(folder_ / "file") << "not a folder";
  // The captures folder would have to be made below a regular file, which fails with "Not a
  // directory".
  LoadSettings((folder_ / "file" / "pc_settings.ini").string());
  FakeBridge(true);
  RequestCapture();
  // The end of frame 5 takes the request, so the message names frame 6. It has to be the only one
  // in four frames: the failed capture is not tried again.
  const std::string err = Frames(5, 8);
  EXPECT_TRUE(std::regex_match(err, std::regex("\\[capture\\] no directory " + (folder_ / "file").string() +
                                               "/captures/[0-9]{8}-[0-9]{6}-frame6: Not a directory\n")))
      << err;
  // The failure has to come before anything is set up: no frame stays marked for capture, and the
  // bridge is asked for neither passes nor a screen.
  EXPECT_EQ(g_capture_frame.load(), -1);
  EXPECT_TRUE(g_pass_dumps.empty());
  EXPECT_TRUE(g_screens.empty());
}

}  // namespace
}  // namespace zo2zori
