// The bridge's start-up on the test doubles: the hooks each mode installs, the threaded renderer
// around the renderer unless switched off, the failure texts,
// the internal-resolution rule, the enhancement and MSAA settings, the wait observer, and the
// window's picture source.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "gpu/device/gpu.h"
#include "gpu/renderer/threaded_renderer.h"
#include "host/base/reset.h"
#include "host/base/settings.h"
#include "host/bridge/bridge.h"
#include "host/bridge/gpu_bridge.h"
#include "host/gs/gs.h"
#include "host/window/window.h"
#include "tests/bridge/bridge_kit.h"
#include "tests/gs/draw_kit.h"
#include "tests/support/capture.h"
#include "tests/support/fake_display.h"

namespace zo2zori {
namespace {

using testing::FakeDisplay;
using testing::FakeGpu;
using testing::bridge_kit::Started;

// Starts the bridge on a fake GPU under different modes, environment variables, settings and
// displays, then checks what each start leaves in the GS, the bridge and the process-wide
// pointers. Inputs must be in place before Started is constructed, because the start reads them
// there. Settings, variables, g_display and the picture source outlive a single start, so tests
// that loop over rows set or clear them on each pass, and TearDown clears the shared ones again.
// The later tests go on to a running bridge: they change its scale or mark a target stale and read
// the flags, the renderer's recorded calls or the picture.
class Bridge : public ::testing::Test {
 protected:
  // The picture source is process-wide; one left by an earlier test would make HasPictureSource
  // true here.
  void SetUp() override { SetPictureSource(nullptr); }
  void TearDown() override {
    // Runs after the test body's locals are gone, also when an ASSERT ended it early, so no
    // pointer to a display on the test's stack is left for the next test.
    g_display.store(nullptr);
    for (const char* v : {"ZO2ZORI_RENDERER", "ZO2ZORI_ENHANCE", "ZO2ZORI_MSAA", "ZO2ZORI_GS_BETWEEN"}) unsetenv(v);
    SetPictureSource(nullptr);
  }
};

// A picture source is expected where show is true or the mode is primary: the second row gets it
// from show, the third without it.
TEST_F(Bridge, EachModeInstallsItsHooks) {
  const struct {
    GpuMode mode;
    bool show;
    bool primary, shadow_targets, picture;
    const char* line;
  } kModes[] = {
      {kGpuShadow, false, false, false, false, "gpu: drawing on a fake GPU beside the software GS"},
      {kGpuShadowTargets, true, false, true, true, "gpu: drawing on a fake GPU beside the software GS"},
      {kGpuPrimary, false, true, false, true, "gpu: drawing on a fake GPU instead of the software GS"},
  };
  for (const auto& m : kModes) {
    // Renews the GS for each row; hooks from the row before would otherwise satisfy or spoil the
    // checks below.
    testing::ResetRuntime();
    SetPictureSource(nullptr);
    Started s(m.mode, m.show);
    ASSERT_TRUE(s.ok) << s.error;
    EXPECT_NE(s.output.find(m.line), std::string::npos) << s.output;
    EXPECT_EQ(GpuPrimary(), m.primary);
    EXPECT_EQ(s.B().shadow_targets, m.shadow_targets);
    const gs::Gs& g = gs::TheGs();
    // Every mode draws beside or instead; only primary takes the memory over.
    EXPECT_TRUE(g.draw_hook);
    EXPECT_TRUE(g.effect_hook);
    EXPECT_EQ(g.software_drawing, !m.primary);
    // These eight stand or fall together: all set in primary mode, all empty in both shadow modes.
    // A failure prints the mode but not which hook, so look through the list in order.
    for (bool installed : {static_cast<bool>(g.draw_run_hook), static_cast<bool>(g.native_hook),
                           static_cast<bool>(g.record_hook), static_cast<bool>(g.touch_hook),
                           static_cast<bool>(g.cover_hook), static_cast<bool>(g.clut_hook),
                           static_cast<bool>(g.local_copy_hook), static_cast<bool>(g.transferred_hook)}) {
      EXPECT_EQ(installed, m.primary) << m.mode;
    }
    EXPECT_FALSE(g.held_draw_hook);
    EXPECT_EQ(HasPictureSource(), m.picture) << m.mode;
    EXPECT_EQ(static_cast<bool>(g.memory_sync_hook), m.primary);
    EXPECT_EQ(ps2gpu::g_wait_observer.load(), &bridge::WaitObserver);
    EXPECT_NE(ps2gpu::g_renderer_thread_start.load(), nullptr);
    // Each Started makes its own doubles, so the count is one GPU and one renderer for every row,
    // not a running total.
    EXPECT_EQ(s.doubles->Gpus(), 1);
    EXPECT_EQ(s.doubles->Renderers(), 1);
    EXPECT_EQ(bridge::g_gpu_name, "a fake GPU");
  }
}

TEST_F(Bridge, TheRendererRunsOnAThreadOfItsOwnUnlessTheSwitchSaysNo) {
  for (const char* value : {"1", "0"}) {
    testing::ResetRuntime();
    // Set after the reset and before the start, which is when the choice of renderer is made.
    setenv("ZO2ZORI_GPU_THREAD", value, 1);
    {
      Started s(kGpuPrimary);
      ASSERT_TRUE(s.ok) << s.error;
      // Looks at the outermost renderer the bridge holds: with "1" it is the threaded wrapper
      // around the recording renderer, with "0" the cast gives null.
      const bool threaded = dynamic_cast<ps2gpu::ThreadedGsRenderer*>(s.B().renderer.get()) != nullptr;
      EXPECT_EQ(threaded, value[0] == '1');
      EXPECT_EQ(s.B().renderer->Scale(), 1u);
    }
    unsetenv("ZO2ZORI_GPU_THREAD");
  }
  testing::ResetRuntime();
}

TEST_F(Bridge, AFailedStartSaysWhyAndLeavesNoBridge) {
  {
    // The window's display without a GPU of its own.
    FakeDisplay display;
    // The fake display is made without a GPU. The start must then fail instead of making a GPU of
    // its own, which the zero from Gpus() shows.
    g_display.store(&display);
    Started s(kGpuPrimary);
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.error, "the window has no GPU display: the software GS draws");
    EXPECT_EQ(s.doubles->Gpus(), 0);
    // Cleared before the display leaves its scope, since g_display holds only a raw pointer.
    g_display.store(nullptr);
  }
  EXPECT_EQ(bridge::g_bridge, nullptr);
  {
    // The renderer cannot be made: its factory's text.
    testing::ScopedGpuDoubles doubles(nullptr);
    std::string error;
    EXPECT_FALSE(StartGpuRenderer(&error, kGpuPrimary, false));
    EXPECT_EQ(error, "no renderer");
    EXPECT_EQ(bridge::g_bridge, nullptr);
  }
  {
    // Without the seam: the GPU layer's own factories, on a machine without a Vulkan driver.
    setenv("VK_ICD_FILENAMES", "/nonexistent/icd.json", 1);
    // The Vulkan loader knows both variables, an older and a newer name for the driver list, so
    // both point at a file that does not exist. Result -9 is VK_ERROR_INCOMPATIBLE_DRIVER, the
    // loader's answer when it finds no driver.
    setenv("VK_DRIVER_FILES", "/nonexistent/icd.json", 1);
    std::string error;
    EXPECT_FALSE(StartGpuRenderer(&error, kGpuPrimary, false));
    EXPECT_EQ(error, "vkCreateInstance failed (VkResult -9)");
    unsetenv("VK_ICD_FILENAMES");
    unsetenv("VK_DRIVER_FILES");
    // The same call now fails with the Direct3D text, so the variable picks the back end at each
    // start. TearDown unsets it.
    setenv("ZO2ZORI_RENDERER", "d3d11", 1);
    EXPECT_FALSE(StartGpuRenderer(&error, kGpuShadow, false));
    EXPECT_EQ(error, "no Direct3D 11 in this build");
    EXPECT_FALSE(StartGpuRenderer(nullptr, kGpuShadow, false));  // no text asked for
    EXPECT_EQ(bridge::g_bridge, nullptr);
  }
  EXPECT_FALSE(GpuPrimary());
  // With no bridge the call has to return quietly; the check is that it does not crash.
  GpuSetScale(3);  // nothing to rescale
}

TEST_F(Bridge, TheDisplaysGpuIsUsedWhenTheWindowLendsOne) {
  FakeDisplay display(std::make_unique<FakeGpu>("the display's GPU"));
  g_display.store(&display);
  // Declared after the display, so it is destroyed first and the bridge's doubles never outlive
  // the GPU they borrow.
  Started s(kGpuPrimary);
  ASSERT_TRUE(s.ok) << s.error;
  // The GPU factory is not called and the bridge's own pointer stays null: the GPU still belongs
  // to the display, and only its name is taken over.
  EXPECT_EQ(s.doubles->Gpus(), 0);
  EXPECT_EQ(s.B().gpu, nullptr);
  EXPECT_EQ(bridge::g_gpu_name, "the display's GPU");
}

// For "display" the factor is neither cut off nor rounded up against 448 lines: 720 is 1.6 times
// 448 and gives 2, 600 is 1.3 times and gives 1. A height of 4000 stops at 6, while the unknown
// "7x" falls back to 1. Both ssaa2 and ssaa4 double the factor, even past 6 (4x becomes 8); fxaa
// leaves it alone.
TEST_F(Bridge, TheInternalResolutionRule) {
  const struct {
    const char* resolution;
    const char* antialiasing;
    int display_height;  // 0: no display
    u32 factor;
  } kRows[] = {
      // clang-format off
      {"original", "", 0, 1},  {"2x", "", 0, 2},        {"6x", "", 0, 6},          {"7x", "", 0, 1},
      {"1x", "", 0, 1},        {"display", "", 720, 2}, {"display", "", 1440, 3},  {"display", "", 600, 1},
      {"display", "", 0, 1},   {"display", "", 4000, 6}, {"4x", "ssaa4", 0, 8},    {"2x", "ssaa2", 0, 4},
      {"3x", "fxaa", 0, 3},
      // clang-format on
  };
  for (const auto& row : kRows) {
    RunSetting("resolution", row.resolution);
    RunSetting("antialiasing", row.antialiasing);
    FakeDisplay display;
    display.pixel_height = row.display_height;
    // Height 0 stands for a null display, not for a display without height.
    g_display.store(row.display_height != 0 ? &display : nullptr);
    EXPECT_EQ(bridge::WantedScale(), row.factor)
        << row.resolution << " " << row.antialiasing << " " << row.display_height;
    g_display.store(nullptr);
  }
}

// The enhancement text is read with its C prefix: "0x5" is 5 and "010" is octal, so 8; unset gives
// 3. A set MSAA variable wins over the setting, so "2x" with "1" gives 1 sample and "off" with "4"
// gives 4. The values "0" and "16x" both end at 1.
TEST_F(Bridge, EnhancementsAndMsaaFromTheSettingsAndTheEnvironment) {
  const struct {
    const char* enhance;  // null: unset
    const char* msaa_setting;
    const char* msaa_variable;
    u32 bits, samples;
  } kRows[] = {
      {nullptr, "off", nullptr, 3, 1}, {"0x5", "4x", nullptr, 5, 4}, {"7", "8x", nullptr, 7, 8},
      {"010", "2x", "1", 8, 1},        {nullptr, "8x", "0", 3, 1},   {nullptr, "off", "4", 3, 4},
      {nullptr, "16x", nullptr, 3, 1},
  };
  for (const auto& row : kRows) {
    // Every row sets or unsets both variables, so nothing carries over from the row before.
    row.enhance != nullptr ? setenv("ZO2ZORI_ENHANCE", row.enhance, 1) : unsetenv("ZO2ZORI_ENHANCE");
    row.msaa_variable != nullptr ? setenv("ZO2ZORI_MSAA", row.msaa_variable, 1) : unsetenv("ZO2ZORI_MSAA");
    RunSetting("msaa", row.msaa_setting);
    ApplyGraphicsEnhancements();
    EXPECT_EQ(ps2gpu::MeshEnhancements(), row.bits) << (row.enhance ? row.enhance : "unset");
    EXPECT_EQ(ps2gpu::GpuMsaa(), row.samples)
        << row.msaa_setting << " " << (row.msaa_variable ? row.msaa_variable : "");
  }
}

TEST_F(Bridge, InBetweenPicturesKeepTheGsInput) {
  setenv("ZO2ZORI_GS_BETWEEN", "1", 1);
  Started s(kGpuPrimary);
  ASSERT_TRUE(s.ok);
  EXPECT_TRUE(bridge::g_between);
  // The GS gets a pointer into the bridge's global input storage, at its first entry.
  EXPECT_EQ(gs::TheGs().keep_picture, &bridge::g_between_input[0]);
  EXPECT_NE(s.output.find("gpu: a picture between each two of the game's, from their GS input (ZO2ZORI_GS_BETWEEN)"),
            std::string::npos);
}

TEST_F(Bridge, RescaleWritesBackFirstAndMakesEveryTargetStale) {
  Started s(kGpuPrimary);
  ASSERT_TRUE(s.ok);
  bridge::Bridge& b = s.B();
  bridge::Owned& t = bridge::Use(b, 0, 2, 0, false, 128, 512, 64, true);
  bridge::Drew(b, t, 0, 100, 40, 0);
  // Drops the calls made by the start and by loading the target, so the names below are the
  // rescale's alone.
  s.recording->Clear();
  const u64 generation = b.generation, mutations = bridge::g_mutations;
  testing::OutputCapture err;
  GpuSetScale(2);
  EXPECT_NE(err.Text().find("[gpu] internal resolution: 2x"), std::string::npos);
  // The order matters: the target holds pixels newer than GS memory, and they must be written back
  // before the scale changes, or the drawing would be lost.
  EXPECT_EQ(s.recording->Names(false), (std::vector<std::string>{"TargetToMemory", "SetScale"}));
  EXPECT_FALSE(t.gpu_newer);
  // The image has to be reloaded from GS memory on its next use, whole, and no longer counts as
  // drawn. The entry itself stays in place, which is why the reference t is still good here.
  EXPECT_TRUE(t.stale);
  EXPECT_TRUE(t.stale_pages.all());
  EXPECT_EQ(t.dirty_first, bridge::kNone);
  EXPECT_GT(b.generation, generation);
  // A changed mutation count sends the next draw down the slow path, so no translation made for
  // the old scale is reused.
  EXPECT_GT(bridge::g_mutations, mutations);
  s.recording->Clear();
  GpuSetScale(2);  // the factor in use: nothing
  EXPECT_EQ(s.recording->Names(false), std::vector<std::string>{});
}

// ---- the picture source ----

TEST_F(Bridge, ThePictureSourceShowsTheGpuTargetWhenItHasTheShownRows) {
  using namespace testing::draw_kit;
  Started s(kGpuPrimary);
  ASSERT_TRUE(s.ok);
  std::vector<u32> pixels;
  u32 w = 0, h = 0;
  EXPECT_FALSE(bridge::GpuPicture(&pixels, &w, &h));  // nothing displayed
  // A 1024-wide buffer shown through DISPFB1 (FBP 0, FBW 16), 448 lines.
  gs::Gs& g = gs::TheGs();
  // Bit 0 of PMODE turns on read circuit 1, the one that DISPFB1 and DISPLAY1 describe.
  g.pmode = 1;
  g.dispfb1 = 0 | 16ull << 9;
  // Width and height are stored less one, so 447 means 448 lines, rows 0 to 447.
  g.display1 = 1023ull << 32 | 447ull << 44;
  EXPECT_FALSE(bridge::GpuPicture(&pixels, &w, &h));  // no target yet
  bridge::Bridge& b = s.B();
  bridge::Owned& t = bridge::Use(b, 0, 16, 0, false, 1024, 512, 448, true);  // loaded from memory
  // What the GPU drew there.
  std::vector<u32> start(1024 * 512);
  // Each pixel holds its own index. The largest, 524287, fits in 24 bits, so the top byte stays
  // 0x11.
  for (u32 i = 0; i < start.size(); ++i) start[i] = 0x11000000u | i;
  // Goes straight to the reference renderer, past the bridge and GS memory, so these values can
  // reach the picture only from the GPU target.
  s.reference->UploadTarget(0, 16, 0, start.data(), 1024, 512);
  t.stale = true;
  t.stale_first_row = 300;
  EXPECT_FALSE(bridge::GpuPicture(&pixels, &w, &h));  // row 300 is shown: the image lacks it
  // Row 448 is the first one below the shown lines. The target is still marked stale, but all that
  // is shown is current, so the picture is given.
  t.stale_first_row = 448;
  ASSERT_TRUE(bridge::GpuPicture(&pixels, &w, &h));
  EXPECT_EQ(w, 640u);
  EXPECT_EQ(h, 448u);
  ASSERT_EQ(pixels.size(), 640u * 448u);
  // Pixel (7, 5) is index 5127, so c is 0x11001407. With red and blue exchanged the picture must
  // hold 0x11071400, found at 5 * 640 + 7: the 1024-wide rows are cropped to 640, not scaled.
  const u32 c = start[5 * 1024 + 7];
  EXPECT_EQ(pixels[5 * 640 + 7], (c & 0xFF00FF00u) | (c & 0xFF) << 16 | ((c >> 16) & 0xFF));
  // With FBW 0 nothing is shown.
  g.dispfb1 = 0;
  g.pmode = 0;
  EXPECT_FALSE(bridge::GpuPicture(&pixels, &w, &h));
}

}  // namespace
}  // namespace zo2zori
