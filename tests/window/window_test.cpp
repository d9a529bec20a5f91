// Opening the window and the window settings, on the shared fake display: which display is made
// and what the note says, the saved settings applied in order, the setters' saving and clamping,
// the derived values, the launcher's hold on aspect and anti-aliasing, and the display's lock
// against a reader on another thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/kernel/vblank_timer.h"
#include "tests/window/window_kit.h"

namespace zo2zori::window_test {
namespace {

using testing::OutputCapture;

TEST_F(WindowTest, OpeningAppliesTheSavedSettingsInOrder) {
  SetSetting("vrr", "on");
  SetSetting("gpu_boost", "off");
  SetSetting("frame_rate", "60");
  SetSetting("fullscreen_mode", "exclusive");
  SetSetting("fullscreen", "on");
  SetSetting("vsync", "on");
  SetSetting("aspect", "16:9");
  SetSetting("antialiasing", "ssaa4");
  SetSetting("hdr", "on");
  SetSetting("hdr_peak_nits", "4000");
  SetSetting("hdr_paper_white", "100");
  OutputCapture err;
  ASSERT_TRUE(OpenWindow(L"PS2 port \u00e9\u4e2d", 1280, 720));
  EXPECT_EQ(S().made_by, "vulkan");
  EXPECT_EQ(S().made_title, "PS2 port ??") << "one byte a character, '?' beyond ASCII";
  EXPECT_EQ(err.Text(), "[host] window: Vulkan on a fake display\n");
  EXPECT_EQ(S().display->Calls(),
            (std::vector<std::string>{"SetVrr(1)", "SetGpuBoost(0)", "SetKeepRefresh(1)", "SetFullscreen(1)",
                                      "SetPresentObserver()", "SetGpuDoneObserver()", "SetVsync(1)",
                                      "SetAspect(1.7778)", "SetAntiAliasing(2)", "SetHdr(1,4000,100)"}));
  EXPECT_EQ(g_display.load(), S().display);
  EXPECT_TRUE(WindowOpen());
  EXPECT_FALSE(WindowClosed());

  // Nothing saved: the defaults.
  testing::ResetRuntime();
  UseScript();
  SetGameTitle("Karvath 2");
  ASSERT_TRUE(OpenWindow(L"PS2 port", 1280, 896));
  EXPECT_EQ(S().made_title, "Karvath 2") << "the game's title replaces the one passed";
  EXPECT_EQ(S().display->Calls(),
            (std::vector<std::string>{"SetVrr(0)", "SetGpuBoost(1)", "SetKeepRefresh(1)", "SetPresentObserver()",
                                      "SetGpuDoneObserver()", "SetAspect(1.3333)", "SetAntiAliasing(0)",
                                      "SetHdr(0,1000,200)"}));
  SetWindowStatus("moving the HUD");
  SetWindowStatus("");
  const auto calls = S().display->Calls();
  EXPECT_EQ(calls[calls.size() - 2], "SetTitle(Karvath 2  -  moving the HUD)");
  EXPECT_EQ(calls.back(), "SetTitle(Karvath 2)");
}

// The renderer setting (or ZO2ZORI_RENDERER) picks the display; a Vulkan display that cannot be
// made falls back to the SDL one, which the note says.
TEST_F(WindowTest, TheRendererChoosesTheDisplay) {
  const struct {
    const char* renderer;
    const char* env;          // ZO2ZORI_RENDERER, or null
    const char* vulkan_error; // empty: Vulkan works
    bool sdl_fails;
    bool opened;
    const char* made_by;
    const char* note;
  } kCases[] = {
      {"auto", nullptr, "", false, true, "vulkan", "[host] window: Vulkan on a fake display\n"},
      {"auto", nullptr, "no device", false, true, "sdl",
       "[host] window: SDL on a fake display (no GPU display: no device)\n"},
      {"vulkan", nullptr, "no device", false, false, "",
       "[host] window: no GPU display (no device); drawing with GDI\n"},
      {"sdl", nullptr, "", false, true, "sdl", "[host] window: SDL on a fake display\n"},
      {"vulkan", "sdl", "", false, true, "sdl", "[host] window: SDL on a fake display\n"},
      {"d3d11", nullptr, "", false, false, "", "[host] window: no GPU display (); drawing with GDI\n"},
      {"auto", nullptr, "no device", true, false, "",
       "[host] window: no GPU display (SDL_Init: no display) (no GPU display: no device); drawing with GDI\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.renderer) + " " + (c.env ? c.env : "") + " " + c.vulkan_error);
    testing::ResetRuntime();
    S() = Script{};
    UseScript();
    S().vulkan_error = c.vulkan_error;
    S().sdl_fails = c.sdl_fails;
    RunSetting("renderer", c.renderer);
    if (c.env != nullptr) ::setenv("ZO2ZORI_RENDERER", c.env, 1);
    OutputCapture err;
    EXPECT_EQ(OpenWindow(L"PS2 port", 1280, 720), c.opened);
    ::unsetenv("ZO2ZORI_RENDERER");
    EXPECT_EQ(S().made_by, c.made_by);
    EXPECT_EQ(err.Text(), c.note);
    EXPECT_EQ(g_display.load() != nullptr, c.opened);
  }
  // No window: setters save, displays get nothing, queries answer the settings or defaults.
  SetWindowVsync(true);
  SetWindowFullscreen(true);
  EXPECT_TRUE(WindowVsync());
  EXPECT_TRUE(WindowFullscreen());
  EXPECT_FALSE(WindowGpuBoosted());
  EXPECT_FALSE(WindowOpen());
  EXPECT_EQ(WindowRefreshRate(), 0);
  EXPECT_EQ(PictureAspect(), 4.0f / 3.0f);
}

TEST_F(WindowTest, SettersSaveThenApply) {
  testing::FakeDisplay* d = Open();
  const size_t opened = d->Calls().size();
  SetWindowVsync(true);
  SetWindowGpuBoost(false);
  SetWindowFullscreen(true);
  SetWindowHdr(true);
  const auto calls = d->Calls();
  EXPECT_EQ(std::vector<std::string>(calls.begin() + static_cast<long>(opened), calls.end()),
            (std::vector<std::string>{"SetVsync(1)", "SetGpuBoost(0)", "SetFullscreen(1)", "SetHdr(1,1000,200)"}));
  EXPECT_EQ(ReadSettingsFile(), "# The PC port's settings (PC SETTINGS in the main menu).\nfullscreen=on\n"
                                "gpu_boost=off\nhdr=on\nvsync=on\n");
  EXPECT_TRUE(WindowVsync());
  EXPECT_TRUE(WindowFullscreen());
  EXPECT_FALSE(WindowGpuBoost());
  EXPECT_FALSE(WindowGpuBoosted());
  EXPECT_TRUE(WindowHdr());
  d->fullscreen = false;  // the window left fullscreen itself
  EXPECT_FALSE(WindowFullscreen()) << "asked of the display while there is one";
}

// Aspect, HDR clamps, the anti-aliasing mapping and the keep-refresh rule.
TEST_F(WindowTest, DerivedValuesAndClamps) {
  testing::FakeDisplay* d = Open();
  const struct {
    const char* text;
    float aspect;
  } kAspects[] = {{"16:9", 16.0f / 9.0f}, {"21:9", 21.0f / 9.0f}, {"5:1", 4.0f / 3.0f}, {"3:4", 4.0f / 3.0f},
                  {"4:1", 4.0f},         {"1:1", 1.0f},         {"auto", 0.0f},       {"wide", 4.0f / 3.0f},
                  {"16:0", 4.0f / 3.0f}, {"-16:-9", 4.0f / 3.0f}};
  for (const auto& c : kAspects) {
    SetWindowAspect(c.text);
    EXPECT_FLOAT_EQ(SettingAspect(), c.aspect) << c.text;
  }
  SetWindowAspect("auto");
  EXPECT_FLOAT_EQ(PictureAspect(), 640.0f / 448.0f) << "the window's own";
  d->pixel_height = 0;
  EXPECT_FLOAT_EQ(PictureAspect(), 4.0f / 3.0f);

  SetWindowHdrPeakNits(50);
  EXPECT_EQ(Setting("hdr_peak_nits", ""), "200");
  SetWindowHdrPeakNits(20000);
  EXPECT_EQ(Setting("hdr_peak_nits", ""), "10000");
  SetWindowHdrPaperWhite(-5);
  EXPECT_EQ(Setting("hdr_paper_white", ""), "80");
  EXPECT_EQ(d->Calls().back(), "SetHdr(0,10000,80)");
  for (const char* unreadable : {"12a", "", "300 ", "1e3", "0x300", "99999999999999999999"}) {
    RunSetting("hdr_peak_nits", unreadable);
    EXPECT_EQ(WindowHdrPeakNits(), 1000) << unreadable;
  }
  RunSetting("hdr_peak_nits", "150");
  EXPECT_EQ(WindowHdrPeakNits(), 200) << "a stored number is clamped when read";
  RunSetting("hdr_paper_white", "5000");
  EXPECT_EQ(WindowHdrPaperWhite(), 1000);

  const struct {
    const char* mode;
    u32 display;
    u32 factor;
  } kModes[] = {{"off", 0, 1},   {"fxaa", 1, 1},  {"smaa", 3, 1}, {"SMAA", 0, 1},
                {"ssaa2", 2, 2}, {"ssaa4", 2, 4}, {"x", 0, 1}};
  for (const auto& c : kModes) {
    SetWindowAntiAliasing(c.mode);
    EXPECT_EQ(d->Calls().back(), "SetAntiAliasing(" + std::to_string(c.display) + ")") << c.mode;
    EXPECT_EQ(SupersamplingFactor(), c.factor) << c.mode;
  }

  // Only exclusive fullscreen without VRR and with a frame rate that does not keep the refresh
  // lets the display switch it; the fullscreen-mode setter asks only about "display".
  SetSetting("fullscreen_mode", "exclusive");
  SetSetting("frame_rate", "60");
  SetWindowVrr(false);
  EXPECT_EQ(d->Calls().back(), "SetKeepRefresh(0)");
  SetSetting("frame_rate", "144");
  SetWindowVrr(false);
  EXPECT_EQ(d->Calls().back(), "SetKeepRefresh(1)");
  SetWindowFullscreenMode("exclusive");
  EXPECT_EQ(d->Calls().back(), "SetKeepRefresh(0)");
  SetSetting("frame_rate", "display");
  SetWindowFullscreenMode("exclusive");
  EXPECT_EQ(d->Calls().back(), "SetKeepRefresh(1)");
  SetWindowFullscreenMode("borderless");
  SetSetting("frame_rate", "60");
  SetWindowKeepRefresh(false);
  EXPECT_EQ(d->Calls().back(), "SetKeepRefresh(1)");
  for (const char* rate : {"144", "display", "unlocked", "unlimited", "uncapped"}) {
    RunSetting("frame_rate", rate);
    EXPECT_TRUE(FrameRateKeepsRefresh()) << rate;
  }
  RunSetting("frame_rate", "120");
  EXPECT_FALSE(FrameRateKeepsRefresh());
}

// While the launcher owns the window, aspect and anti-aliasing are saved but left off the display.
TEST_F(WindowTest, TheLauncherKeepsAspectAndAntiAliasing) {
  testing::FakeDisplay* d = Open();
  g_launcher_active = true;
  const size_t before = d->Calls().size();
  SetWindowAspect("16:9");
  RunWindowAspect("21:9");
  SetWindowAntiAliasing("fxaa");
  EXPECT_EQ(d->Calls().size(), before);
  EXPECT_EQ(Setting("aspect", ""), "21:9");
  EXPECT_EQ(Setting("antialiasing", ""), "fxaa");
  EXPECT_NE(ReadSettingsFile().find("aspect=16:9\n"), std::string::npos) << "the run value never reaches the file";
  g_launcher_active = false;
  RunWindowAspect("21:9");
  EXPECT_EQ(d->Calls().back(), "SetAspect(2.3333)");
}

// A display whose refresh timing takes its time, and which notes whether it was freed while a
// reader was inside it.
std::atomic<int> g_timing_state{0};  // 0 idle, 1 a reader inside, 2 the reader let go
std::atomic<bool> g_freed_under_reader{false};
std::atomic<bool> g_freed{false};

class SlowTiming : public testing::FakeDisplay {
 public:
  ~SlowTiming() override {
    if (g_timing_state.load() == 1) g_freed_under_reader = true;
    g_freed = true;
  }
  bool RefreshTiming(double* period, u64* anchor) const override {
    g_timing_state = 1;
    while (g_timing_state.load() == 1 && !g_freed.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    *period = 1;
    *anchor = 0;
    return true;
  }
};

std::unique_ptr<ps2gpu::Display> MakeSlow(const char*, int, int, std::string*) {
  return std::make_unique<SlowTiming>();
}

// A second OpenWindow (or the end of the run) frees the old display only once a reader on
// another thread (the vertical-blank timer, the GPU-done observer) is done with it.
TEST_F(WindowTest, ADisplayIsNotFreedUnderAReader) {
  g_timing_state = 0;
  g_freed = false;
  g_freed_under_reader = false;
  testing::WindowNeighbours().create_vulkan_display = MakeSlow;
  ASSERT_TRUE(OpenWindow(L"PS2 port", 1280, 720));
  std::thread reader([] {
    double period = 0;
    u64 anchor = 0;
    WindowRefreshTiming(&period, &anchor);
  });
  while (g_timing_state.load() != 1) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  std::thread releaser([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    g_timing_state = 2;  // the reader may go
  });
  UseScript();
  ASSERT_TRUE(OpenWindow(L"PS2 port", 1280, 720));
  EXPECT_TRUE(g_freed.load());
  EXPECT_FALSE(g_freed_under_reader.load());
  reader.join();
  releaser.join();
}

// The vertical-blank timer learns the screen's refresh from the window: opening it registers the
// display's timing as the timer's refresh source, so the refresh lock starts pulling in to a 60 Hz
// screen; before, with no source, the blanks stay on the processor's clock.
TEST_F(WindowTest, OpeningGivesTheBlankTimerTheDisplaysRefresh) {
  SetRefreshTimingSource(nullptr);
  OutputCapture err;
  const i64 next = 1000000000000;
  testing::RefreshLockStep(16683000.0, next);
  EXPECT_EQ(testing::RefreshLockState(), 0) << "no source before the window opens";
  testing::FakeDisplay* display = Open();
  ASSERT_NE(display, nullptr);
  display->refresh_period = 1e9 / 60;
  display->refresh_anchor = static_cast<u64>(next) + 8333333;
  testing::RefreshLockStep(16683000.0, next);
  EXPECT_EQ(testing::RefreshLockState(), 1) << "pulling in to the display's refresh";
  EXPECT_NE(err.Text().find("[refresh] the blanks pulling in"), std::string::npos) << err.Text();
}

}  // namespace
}  // namespace zo2zori::window_test
