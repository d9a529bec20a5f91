// The bridge's frame handler on the test doubles: what it presents on a fake display (due times on
// the virtual and the real clock, frame pacing off, the locked refresh phase, held pictures under
// the loading screen, the picture between two frames from their GS input, a stale displayed
// target, a refused HoldImage), and the recovery from a lost
// device (ZO2ZORI_GPU_LOSE_AT_FRAME and its mesh threshold, the meshes sent again and written into
// GS stream records, the same picture after it, the pauses between attempts, the fifth loss
// within a minute ending the run cleanly).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "gpu/device/gpu_reports.h"
#include "host/base/reset.h"
#include "host/base/settings.h"
#include "host/bridge/bridge.h"
#include "host/bridge/gpu_bridge.h"
#include "host/gs/gs_record.h"
#include "host/gs/gs_thread.h"
#include "host/kernel/timers.h"
#include "host/kernel/vif1_worker.h"
#include "host/window/window.h"
#include "tests/bridge/bridge_kit.h"
#include "tests/gs/draw_kit.h"
#include "tests/gs/gs_kit.h"
#include "tests/support/capture.h"
#include "tests/support/fake_display.h"
#include "tests/support/folders.h"

namespace zo2zori {
namespace {

using testing::FakeDisplay;
using testing::FakeGpu;
using testing::RecordingRenderer;
using testing::bridge_kit::Started;
using namespace testing::draw_kit;
using testing::gs_kit::Gif;
using Op = RecordingRenderer::Op;
using Shown = FakeDisplay::Shown;

// The recovery's clock: a time the test moves, and the pauses asked of it.
u64 g_now = 1000000000;
std::vector<u32> g_pauses;
u64 Now() { return g_now; }
void Pause(u32 ms) {
  g_pauses.push_back(ms);
  g_now += u64{ms} * 1000000;
}

// The loading screen as a test puts it up.
bool g_loading = false;
bool Loading(std::vector<u32>* pixels) {
  if (g_loading) pixels->assign(640 * 448, 0xFF102030u);
  return g_loading;
}
bool NoVideo(ps2gpu::Display&, u64) { return false; }

// The blanks of the real clock, locked to a 16.6 ms refresh when locked is set.
bool g_locked = false;
u64 g_anchor = 0;
GsBlankState Blanks() {
  GsBlankState s;
  s.refresh_locked = g_locked;
  s.locked_period = 16666666.0;
  s.locked_anchor = g_anchor;
  return s;
}

// A fake display that also reads the displayed target as the window's picture source does
// whenever a GPU picture is presented at a due time.
class ReadingDisplay : public FakeDisplay {
 public:
  using FakeDisplay::FakeDisplay;
  bool PresentImageAt(u64 image, int layout, u32 width, u32 height, u64 due) override {
    std::vector<u32> pixels;
    u32 w = 0, h = 0;
    if (bridge::GpuPicture(&pixels, &w, &h) && w == 640 && h == 448) read.push_back(std::move(pixels));
    return FakeDisplay::PresentImageAt(image, layout, width, height, due);
  }
  std::vector<std::vector<u32>> read;
};

class Frames : public ::testing::Test {
 protected:
  // Starts the bridge in primary mode, on a fake display when display is set.
  void Start(bool display, const std::vector<std::pair<const char*, const char*>>& switches = {}) {
    for (const auto& [name, value] : switches) setenv(name, value, 1);
    names_ = switches;
    testing::ResetAreas({"gs threads", "gs", "gs draw", "gs pipeline", "gpu bridge", "gpu factories", "gpu targets",
                         "texture pack", "settings", "timeline", "profile", "window", "clock"});
    ps2gpu::DeviceMadeAgain();
    if (display) {
      display_ = reading_ ? std::make_unique<ReadingDisplay>(std::make_unique<FakeGpu>())
                          : std::make_unique<FakeDisplay>(std::make_unique<FakeGpu>());
      g_display.store(display_.get());
    }
    testing::OutputCapture quiet;
    started_ = std::make_unique<Started>(kGpuPrimary);
    ASSERT_TRUE(started_->ok) << started_->error;
    bridge::TheRecoveryClock() = bridge::RecoveryClock{Now, Pause};
    bridge::ThePresentationCalls() = bridge::PresentationCalls{Loading, NoVideo};
    g_pauses.clear();
    g_loading = false;
    g_locked = false;
    SetGsBlankSource(Blanks);
    gs::Gs& g = gs::TheGs();
    g.pmode = 1;
    g.dispfb1 = 0 | 10u << 9;
    g.display1 = 2559ull << 32 | 447ull << 44;
  }
  void TearDown() override {
    g_display.store(nullptr);
    started_.reset();
    display_.reset();
    for (const auto& [name, value] : names_) unsetenv(name);
    SetGsBlankSource(nullptr);
    ps2gpu::DeviceMadeAgain();
    testing::ResetAreas({"gs threads", "gs", "gpu bridge", "gpu factories", "window", "clock", "settings"});
  }

  // One game frame: the 640 x 448 buffer at page 0 cleared and a sprite over it, then its end.
  void Frame(u64 frame, u32 red = 255) {
    Canvas(10, 640, 448);
    Sprite(0, 0, 640, 448, Rgba(0, 0, 64, 128));
    Sprite(100, 100, 300, 200, Rgba(red, 0, 0, 128));
    ASSERT_TRUE(GsFrame(frame));
  }
  // The picture of the displayed buffer as the window's picture source reads it.
  std::vector<u32> Picture() {
    std::vector<u32> pixels;
    u32 w = 0, h = 0;
    EXPECT_TRUE(bridge::GpuPicture(&pixels, &w, &h));
    EXPECT_EQ(w, 640u);
    EXPECT_EQ(h, 448u);
    return pixels;
  }
  // Native meshes of one quad and a triangle each, keys from first.
  static void Meshes(u64 first, u32 count) {
    const u32 words[9] = {1, 3, 0, 0, 0, 0, 0, 1, 2};
    for (u64 k = first; k < first + count; ++k) GpuReplayMesh(k, words, 9);
  }

  std::unique_ptr<FakeDisplay> display_;
  bool reading_ = false;  // the display is a ReadingDisplay
  std::unique_ptr<Started> started_;
  std::vector<std::pair<const char*, const char*>> names_;
};

TEST_F(Frames, TheVirtualClockPresentsAtOnceWithoutPicturesBetween) {
  Start(true, {{"ZO2ZORI_GS_BETWEEN", "1"}});
  SetVirtualClock(true);
  // The start may already have put up the pipeline preparation screen (when making the pipelines
  // took long): only the frames' own pictures count.
  const u64 pictures_at_start = display_->Pictures();
  for (u64 f = 1; f <= 3; ++f) {
    bridge::g_between_input[0].packets.resize(1);
    bridge::g_between_input[1].packets.resize(1);
    Frame(f);
  }
  const std::vector<Shown> shown = display_->Images();
  ASSERT_EQ(shown.size(), 3u);
  for (const Shown& s : shown) {
    EXPECT_EQ(s.kind, Shown::kImage);
    EXPECT_EQ(s.due, 0u);
    EXPECT_EQ(s.width, 640u);
    EXPECT_EQ(s.height, 448u);
    EXPECT_EQ(s.tag, 0u);  // no present tag on the virtual clock
  }
  EXPECT_TRUE(display_->HeldPictures().empty());
  EXPECT_EQ(display_->Pictures(), pictures_at_start);  // no software picture
}

TEST_F(Frames, PacingOffPresentsAtOnceTaggedWithTheFrameEnd) {
  Start(true);
  SetVirtualClock(false);
  SetSetting("frame_pacing", "off");
  Frame(7);
  const std::vector<Shown> shown = display_->Images();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, Shown::kImage);
  EXPECT_EQ(shown[0].due, 0u);
  EXPECT_EQ(shown[0].tag, FrameEndedNs(7));
  EXPECT_NE(shown[0].tag, 0u);
  EXPECT_EQ(bridge::g_last_due, 0u);
}

TEST_F(Frames, PacedFramesAreDueInTheMiddleOfALockedRefresh) {
  Start(true);
  SetVirtualClock(false);
  g_locked = true;
  g_anchor = HostNs() - 5000000;
  Frame(1);
  const u64 after = HostNs();
  const std::vector<Shown> shown = display_->Images();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, Shown::kImageAt);
  ASSERT_NE(shown[0].due, 0u);
  EXPECT_EQ(bridge::g_last_due, shown[0].due);
  // Half a refresh after a refresh edge, unless the due time had passed when it was asked.
  const double phase = std::fmod(static_cast<double>(shown[0].due - g_anchor), 16666666.0);
  EXPECT_TRUE(std::fabs(phase - 8333333.0) < 2.0 || shown[0].due <= after) << phase;
}

TEST_F(Frames, HeldPicturesAndTheLoadingScreen) {
  Start(true, {{"ZO2ZORI_GS_BETWEEN", "1"}});
  SetVirtualClock(false);
  const u64 pictures_at_start = display_->Pictures();  // a preparation screen of a slow start
  // A frame with the GS input of the previous one (both when both, else only its own).
  const auto frame = [&](u64 f, bool both) {
    bridge::g_between_input[bridge::g_between_now].packets.resize(1);
    if (both) bridge::g_between_input[bridge::g_between_now ^ 1].packets.resize(1);
    Frame(f);
  };
  // The first frame has no previous one and shows itself; the second's picture is held, the
  // picture between the two presented due half a frame after the first, then the held one shown.
  frame(1, false);
  frame(2, true);
  std::vector<Shown> shown = display_->Images();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].kind, Shown::kImageAt);
  ASSERT_FALSE(display_->HeldPictures().empty());
  EXPECT_EQ(display_->HeldPictures()[0].width, 640u);
  EXPECT_EQ(display_->HeldPictures()[0].height, 448u);
  EXPECT_EQ(shown[1].kind, Shown::kImageAt);
  EXPECT_GT(shown[1].due, shown[0].due);
  EXPECT_EQ(shown[2].kind, Shown::kHeld);
  EXPECT_EQ(shown[2].held, 0);
  EXPECT_EQ(bridge::g_held, -1);

  // The loading screen wins over the picture between and over a held picture, which stays held
  // for the next frame.
  g_loading = true;
  frame(3, true);
  EXPECT_EQ(display_->Images().size(), 3u);
  EXPECT_EQ(display_->Pictures(), pictures_at_start + 2);
  u32 w = 0, h = 0;
  EXPECT_EQ(display_->LastPicture(&w, &h)[0], 0xFF102030u);
  EXPECT_EQ(w, 640u);
  EXPECT_EQ(h, 448u);
  EXPECT_EQ(bridge::g_held, 1);
  g_loading = false;
  frame(4, true);
  shown = display_->Images();
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[3].kind, Shown::kHeld);
  EXPECT_EQ(shown[3].held, 1);  // the picture held under the loading screen, nothing held over it

  // A refused HoldImage: no picture between, the frame presented from the GPU.
  display_->holds = false;
  frame(5, true);
  shown = display_->Images();
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown[4].kind, Shown::kImageAt);
  EXPECT_EQ(bridge::g_held, -1);
}

TEST_F(Frames, ThePictureBetweenShowsTheGsInputHalfway) {
  reading_ = true;
  Start(true, {{"ZO2ZORI_GS_BETWEEN", "1"}});
  SetVirtualClock(false);
  // Frames of GIF packets, kept as the frames' GS input: a small draw into a buffer off the
  // screen, then the shown buffer cleared and a red sprite 40 pixels further each frame.
  const auto frame = [&](u64 f) {
    Gif g;
    g.AD({{0x4C, testing::draw_kit::Frame(300, 1)},
          {0x40, Scissor(0, 63, 0, 63)},
          {0x18, 0},
          {0x47, 0},
          {0x00, Prim(6)}});
    g.TagQ(1, 0, 3, 0x551).Rgbaq(0, 255, 0, 128).Xyz2(0, 0, 0).Xyz2(16 * 16, 16 * 16, 0);
    g.AD({{0x4C, testing::draw_kit::Frame(0, 10)}, {0x40, Scissor(0, 639, 0, 447)}});
    g.TagQ(1, 0, 3, 0x551).Rgbaq(0, 0, 64, 128).Xyz2(0, 0, 0).Xyz2(640 * 16, 448 * 16, 0);
    const u32 x = static_cast<u32>(100 + 40 * f) * 16;
    g.TagQ(1, 0, 3, 0x551, true).Rgbaq(255, 0, 0, 128).Xyz2(x, 100 * 16, 0).Xyz2(x + 100 * 16, 200 * 16, 0);
    gs::TheGs().Words(3, g.w.data(), static_cast<u32>(g.w.size()), 0xFFFFFFFFu);
    ASSERT_TRUE(GsFrame(f));
  };
  const auto red_run = [](const std::vector<u32>& pixels) {
    std::pair<int, int> run{-1, -1};
    for (int x = 0; x < 640; ++x) {
      if (((pixels[150 * 640 + x] >> 16) & 0xFF) < 200) continue;
      if (run.first < 0) run.first = x;
      run.second = x;
    }
    return run;
  };
  frame(1);
  frame(2);
  frame(3);
  const std::vector<std::vector<u32>>& read = static_cast<ReadingDisplay&>(*display_).read;
  // Frame 1 itself, then the pictures between 1 and 2 and between 2 and 3 (frames 2 and 3 are held).
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(red_run(read[0]), (std::pair<int, int>{140, 239}));
  EXPECT_EQ(red_run(read[1]), (std::pair<int, int>{160, 259}));
  EXPECT_EQ(red_run(read[2]), (std::pair<int, int>{200, 299}));
  const std::vector<Shown> shown = display_->Images();
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown[2].kind, Shown::kHeld);
  EXPECT_EQ(shown[4].kind, Shown::kHeld);
}

TEST_F(Frames, AStaleDisplayedTargetFallsBackToTheSoftwarePicture) {
  Start(true);
  SetVirtualClock(true);
  bridge::Bridge& b = started_->B();
  struct Row {
    u32 stale_first_row;
    bool from_gpu;
  } rows[] = {{500, true}, {100, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.stale_first_row);
    Canvas(10, 640, 448);
    Sprite(0, 0, 640, 448, Rgba(0, 0, 64, 128));
    bridge::Owned& t = b.targets.at(bridge::Bridge::Key{0, 10, 0, false});
    t.stale = true;
    t.stale_first_row = row.stale_first_row;
    const size_t images = display_->Images().size();
    const u64 pictures = display_->Pictures();
    // The handler's resolution rule leaves the targets alone at 1x.
    bridge::g_present_waits = true;
    bridge::PresentWaiting();
    EXPECT_EQ(display_->Images().size(), images + (row.from_gpu ? 1 : 0));
    EXPECT_EQ(display_->Pictures(), pictures + (row.from_gpu ? 0 : 1));
  }
}

TEST_F(Frames, ASimulatedLossWaitsForTwoHundredMeshesThenSendsThemAgain) {
  Start(false, {{"ZO2ZORI_GPU_LOSE_AT_FRAME", "3"}});
  Meshes(1, 150);
  testing::OutputCapture err;
  Frame(1);
  const std::vector<u32> before = Picture();
  Frame(3);
  Frame(4);
  EXPECT_EQ(started_->doubles->Renderers(), 1);  // 150 meshes: no loss yet
  Meshes(151, 60);
  Frame(5);
  EXPECT_EQ(started_->doubles->Renderers(), 2);
  EXPECT_EQ(started_->doubles->Gpus(), 2);
  EXPECT_EQ(started_->recording->Count(Op::kUploadMesh), 210u);
  EXPECT_EQ(bridge::g_meshes.size(), 210u);
  EXPECT_FALSE(ps2gpu::DeviceLost());
  const std::string text = err.Text();
  EXPECT_NE(text.find("[gpu] frame 5: the GPU's device lost - the renderer made again\n"), std::string::npos) << text;
  EXPECT_NE(text.find("ms (210 meshes sent again)\n"), std::string::npos) << text;
  // The next frame's picture is the one before the loss.
  Frame(6);
  EXPECT_EQ(Picture(), before);
  // Once made, the loss is not made again.
  Meshes(211, 10);
  Frame(7);
  EXPECT_EQ(started_->doubles->Renderers(), 2);
}

TEST_F(Frames, AGsRecordCarriesTheMeshesTheRendererHolds) {
  Start(false);
  Meshes(6, 1);
  Meshes(5, 1);
  const u32 loose[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  GpuReplayMesh(1ull << 63 | 1, loose, 8);
  const u32 short_mesh[3] = {2, 1, 0};  // two quads and an index announced, one word given
  GpuReplayMesh(9, short_mesh, 3);
  EXPECT_EQ(bridge::g_meshes, (std::set<u64>{5, 6, 1ull << 63 | 1}));
  const std::filesystem::path folder = testing::FreshTestFolder("gpu_record");
  const std::string path = (folder / "replay.bin").string();
  gs::TheGs().BeginRecord(std::fopen(path.c_str(), "wb"));
  gs::TheGs().EndRecord();
  std::ifstream in(path, std::ios::binary);
  const std::vector<u8> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::pair<u64, std::vector<u32>>> meshes;
  for (size_t at = gs::kRecordHeaderBytes; at < bytes.size();) {
    gs::RecordView r;
    ASSERT_TRUE(gs::ReadRecord(bytes.data(), bytes.size(), at, &r)) << at;
    if (r.kind == 'M') {
      std::vector<u32> words(r.words);
      std::memcpy(words.data(), r.data, 4ull * r.words);
      meshes.emplace_back(r.value, words);
    }
    at += r.size;
  }
  const std::vector<u32> quad = {1, 3, 0, 0, 0, 0, 0, 1, 2};
  EXPECT_EQ(meshes, (std::vector<std::pair<u64, std::vector<u32>>>{
                        {5, quad}, {6, quad}, {1ull << 63 | 1, std::vector<u32>(loose, loose + 8)}}));
  testing::RemoveTestFolder(folder);
}

TEST_F(Frames, FourLossesInAMinuteRecoverAndTheFifthEndsTheRunCleanly) {
  // Each new renderer runs on a renderer thread, as the first does.
  Start(false, {{"ZO2ZORI_GPU_THREAD", "1"}});
  testing::OutputCapture err;
  Frame(1);
  const std::vector<u32> before = Picture();
  for (u64 f = 2; f <= 5; ++f) {
    ps2gpu::LoseDevice();
    g_now += 10000000000ull;  // ten seconds apart
    Frame(f);
    ASSERT_NE(bridge::g_bridge, nullptr);
  }
  EXPECT_EQ(started_->doubles->Renderers(), 5);
  Frame(6);
  EXPECT_EQ(Picture(), before);
  ps2gpu::LoseDevice();
  g_now += 10000000000ull;
  Canvas(10, 640, 448);
  try {
    GsFrame(7);
    ADD_FAILURE() << "the fifth loss within a minute recovered";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "the GPU's device was lost and could not be made again");
  }
  EXPECT_NE(err.Text().find("[gpu] the renderer could not be made again (lost five times within a minute): the game "
                            "cannot draw\n"),
            std::string::npos);
  EXPECT_EQ(started_->doubles->Renderers(), 5);  // not even tried
  // The bridge is out of the way: the software GS draws, later frames and hooks find no bridge.
  EXPECT_EQ(bridge::g_bridge, nullptr);
  EXPECT_FALSE(GpuPrimary());
  gs::Gs& g = gs::TheGs();
  EXPECT_TRUE(g.software_drawing);
  EXPECT_FALSE(static_cast<bool>(g.draw_hook));
  EXPECT_FALSE(static_cast<bool>(g.touch_hook));
  Sprite(0, 0, 64, 64, Rgba(0, 255, 0, 128));
  EXPECT_TRUE(GsFrame(8));
  EXPECT_EQ(Pixel(10, 10, 10) & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(GpuShadowSummary(), "");
  EXPECT_EQ(GpuCaptureScreen("."), "no GPU");
}

TEST_F(Frames, ALossExactlyAMinuteOldStillCounts) {
  // Five losses 15 s apart: the first is exactly 60 s old at the fifth and counts; one
  // nanosecond more and it has dropped out.
  struct Case {
    u64 last_gap;
    bool recovers;
  } cases[] = {{15000000000ull, false}, {15000000001ull, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last_gap);
    Start(false);
    testing::OutputCapture quiet;
    bool threw = false;
    for (u64 f = 1; f <= 5; ++f) {
      ps2gpu::LoseDevice();
      g_now += f == 5 ? c.last_gap : 15000000000ull;
      try {
        Frame(f);
      } catch (const std::runtime_error&) {
        threw = true;
      }
    }
    EXPECT_EQ(threw, !c.recovers);
    EXPECT_EQ(bridge::g_bridge != nullptr, c.recovers);
    TearDown();
  }
}

TEST_F(Frames, AFailedAttemptIsTriedAgainAfterOneSecondThenTwo) {
  Start(true);
  SetVirtualClock(true);
  struct Case {
    int failures;
    std::vector<u32> pauses;
    bool recovers;
  } cases[] = {{1, {1000}, true}, {3, {1000, 2000}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failures);
    g_pauses.clear();
    const int resets = display_->Resets();
    testing::OutputCapture err;
    // The display's reset fails `failures` times: the pause before an attempt counts them.
    static int left;
    static FakeDisplay* shown;
    left = c.failures;
    shown = display_.get();
    shown->resets_succeed = false;
    bridge::TheRecoveryClock() = bridge::RecoveryClock{Now, [](u32 ms) {
                                                         Pause(ms);
                                                         if (--left == 0) shown->resets_succeed = true;
                                                       }};
    ps2gpu::LoseDevice();
    bool threw = false;
    try {
      Frame(10);
    } catch (const std::runtime_error&) {
      threw = true;
    }
    EXPECT_EQ(threw, !c.recovers);
    EXPECT_EQ(g_pauses, c.pauses);
    EXPECT_EQ(display_->Resets() - resets, c.recovers ? 2 : 3);
    const std::string text = err.Text();
    EXPECT_NE(text.find("[gpu] the device not made again (the window's device): tried again\n"), std::string::npos);
    if (!c.recovers) {
      EXPECT_NE(text.find("[gpu] the renderer could not be made again (the window's device): the game cannot draw\n"),
                std::string::npos);
    }
  }
}

TEST_F(Frames, AFailedRecoveryOnTheGsThreadReachesTheEeThroughTheWorker) {
  // The run's threads: the frame end goes through the VIF1 worker to the GS thread, whose frame
  // handler cannot make the renderer again.
  Start(false);
  testing::GpuFactoriesInUse().renderer = [](ps2gpu::Gpu&, std::string* why) {
    *why = "no renderer";
    return std::unique_ptr<ps2gpu::GsRenderer>();
  };
  // The frame's register writes as GS input, through the worker's queue to the ring.
  const auto frame = [](u64 f) {
    for (const auto& [reg, value] : std::vector<std::pair<u32, u64>>{
             // clang-format off
             {0x4C, testing::draw_kit::Frame(0, 10)}, {0x40, Scissor(0, 639, 0, 447)}, {0x00, Prim(6)},
             {0x01, Rgba(0, 0, 64, 128)}, {0x05, Xyz(0, 0)}, {0x05, Xyz(640, 448)}}) {
             // clang-format on
      GsRegister(reg, value);
    }
    ASSERT_TRUE(GsFrame(f));
  };
  testing::OutputCapture err;
  StartVif1Worker();
  StartGsThread();
  frame(1);
  SyncGs();
  ps2gpu::LoseDevice();
  frame(2);
  EXPECT_THROW(SyncGs(), std::runtime_error);
  // Later GS input and frames find no bridge and no stored failure; nothing crashes.
  frame(3);
  EXPECT_NO_THROW(SyncGs());
  EXPECT_NO_THROW(StopGsThread());
  testing::ResetAreas({"vif1 worker"});
  EXPECT_EQ(bridge::g_bridge, nullptr);
  EXPECT_EQ(g_pauses, (std::vector<u32>{1000, 2000}));
  EXPECT_NE(err.Text().find("[gpu] the renderer could not be made again (no renderer): the game cannot draw\n"),
            std::string::npos);
}

}  // namespace
}  // namespace zo2zori
