// The PC menu stays visible while the game presents nothing, on the Vulkan display (lavapipe, with
// the validation layer) and on the plain SDL display in a real window on the run's Xvfb: over the
// graphics-preparation screen, over no picture at all, over a game picture the window presented
// once, and over a picture of the GS renderer held on screen (paced, and presented at once).
// Scripted F9 and Escape open and close it while only the window's pump runs, as the frame end runs
// it; xwd screenshots show the menu's title line over the picture, and the picture alone again once
// it is closed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "gpu/display/vulkan_display.h"
#include "gpu/display/window_display.h"
#include "gpu/device/vulkan_gpu.h"
#include "gpu/renderer/vulkan_gs_renderer.h"
#include "host/base/reset.h"
#include "host/base/settings.h"
#include "host/kernel/timers.h"
#include "host/window/dbc.h"
#include "host/window/pc_menu.h"
#include "host/window/window.h"
#include "tests/fixtures/fixture.h"
#include "tests/support/capture.h"
#include "tests/support/folders.h"
#include "tests/support/vulkan_harness.h"
#include "tests/support/xvfb.h"

namespace zo2zori {
namespace {

using testing::Screenshot;

constexpr u32 kTitle = 0x78beff;        // the overlay's first line
constexpr u32 kOverlayBack = 0x101420;  // the overlay's background
constexpr u32 kPreparation = 0x201410;  // the preparation screen's background
constexpr u32 kHeld = 0x607080;         // the renderer's picture (grey-blue, its words R in the low byte)

// A picture's colour where nothing of the overlay lies (the window's lower right quarter, inside
// the 4:3 picture of a 1280 x 720 window).
constexpr int kPictureX = 1000, kPictureY = 650;

bool TitleShown(const Screenshot& shot) {
  for (int y = 16; y < 120; ++y) {
    for (int x = 16; x < 600; ++x) {
      if (shot.Pixel(x, y) == kTitle) return true;
    }
  }
  return false;
}

class MenuOverPictures : public ps2gpu::testing::GpuTest, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    ps2gpu::testing::GpuTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    DropGpu();  // the display's instance gets the debug messenger
    if (!testing::UseXvfb()) return;
    for (const auto& [tool, package] : {std::pair{"xwd", "x11-apps"}, std::pair{"convert", "imagemagick"}}) {
      if (testing::RequireTool(tool, package).empty()) return;
    }
    folder_ = testing::FreshTestFolder("menu_over_pictures_xvfb_test");
    LoadSettings((folder_ / "pc_settings.ini").string());
    SetSetting("renderer", GetParam());
    SetSetting("aspect", "4:3");
    g_virtual_clock = 1;
    {
      testing::OutputCapture quiet;  // the window's note
      ASSERT_TRUE(OpenWindow(L"PS2 port", 1280, 720));
    }
    vulkan_ = dynamic_cast<ps2gpu::VulkanDisplay*>(g_display.load());
    ASSERT_EQ(vulkan_ != nullptr, GetParam() == "vulkan") << g_display.load()->Describe();
    ready_ = true;
  }
  void TearDown() override {
    renderer_.reset();
    testing::ResetRuntime();
    if (!folder_.empty()) testing::RemoveTestFolder(folder_);
    ps2gpu::testing::GpuTest::TearDown();
  }

  // One game frame as the frame end's fast path has it: the pad frame advances and the window is
  // pumped (the menu's step); no picture is presented.
  static void Frame() {
    DbcFrame();
    PumpWindow();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  SDL_Window* Sdl() const { return dynamic_cast<ps2gpu::SdlWindowDisplay*>(g_display.load())->Window(); }
  // Runs frames until the screenshot passes `shown`, however long the X server takes (a window
  // that never shows it hangs the test); that screenshot.
  Screenshot FramesUntil(const std::function<bool(const Screenshot&)>& shown) {
    for (;;) {
      for (int f = 0; f < 4; ++f) Frame();
      const Screenshot shot = testing::CaptureWindow(Sdl());
      if (shot.width > 0 && shown(shot)) return shot;
    }
  }
  // F9 in the next frames: the menu opens while nothing is presented, over `picture` (the colour
  // where the overlay does not lie); then Escape closes it and the picture shows alone again.
  void MenuOpensAndClosesOver(u32 picture) {
    const u64 now = PadFrame();
    ASSERT_TRUE(ScriptKey("0x78", now + 2, now + 2));
    const Screenshot open = FramesUntil([](const Screenshot& s) { return TitleShown(s); });
    EXPECT_TRUE(PcMenuOpen());
    ASSERT_EQ(open.width, 1280);
    EXPECT_EQ(open.Pixel(20, 18), kOverlayBack) << "the overlay's box in the window's corner";
    EXPECT_EQ(open.Pixel(kPictureX, kPictureY), picture) << "the picture stays beneath the menu";
    const u64 later = PadFrame();
    ASSERT_TRUE(ScriptKey("0x1B", later + 2, later + 2));
    const Screenshot closed = FramesUntil([](const Screenshot& s) { return !TitleShown(s); });
    EXPECT_FALSE(testing::PcMenu().open);
    EXPECT_NE(closed.Pixel(20, 18), kOverlayBack) << "the menu's box went";
    EXPECT_EQ(closed.Pixel(kPictureX, kPictureY), picture);
  }
  // A picture of the GS renderer on the display's shared device, filled flat with 0xRRGGBB.
  VkImage RendererPicture(u32 colour) {
    auto* gpu = dynamic_cast<ps2gpu::VulkanGpu*>(vulkan_->SharedGpu());
    EXPECT_NE(gpu, nullptr);
    if (gpu == nullptr) return VK_NULL_HANDLE;
    if (renderer_ == nullptr) {
      renderer_ = std::make_unique<ps2gpu::VulkanGsRenderer>(*gpu);
      texture_ = renderer_->TextureImage(1, 640, 448, 1);
    }
    EXPECT_NE(texture_, nullptr);
    if (texture_ == nullptr) return VK_NULL_HANDLE;
    const u32 word = 0xFF000000u | (colour >> 16 & 0xFF) | (colour & 0xFF00) | (colour & 0xFF) << 16;
    const std::vector<u32> rgba(640 * 448, word);
    renderer_->Fill(*texture_, rgba.data());
    EXPECT_TRUE(gpu->Submit("a picture for the display"));
    return texture_->image.image;
  }

  bool ready_ = false;
  std::filesystem::path folder_;
  ps2gpu::VulkanDisplay* vulkan_ = nullptr;
  std::unique_ptr<ps2gpu::VulkanGsRenderer> renderer_;
  ps2gpu::Texture* texture_ = nullptr;
};

TEST_P(MenuOverPictures, OverThePreparationScreen) {
  if (!ready_) return;
  // The screen shown at once and kept for 200 ms, as on a first start; the game then goes on and
  // presents nothing.
  ::setenv("ZO2ZORI_LOADING_HOLD", "200", 1);
  {
    testing::OutputCapture quiet;
    WaitForGpuPipelines(nullptr);
  }
  ::unsetenv("ZO2ZORI_LOADING_HOLD");
  const Screenshot before =
      FramesUntil([](const Screenshot& s) { return s.Pixel(kPictureX, kPictureY) == kPreparation; });
  EXPECT_FALSE(TitleShown(before));
  MenuOpensAndClosesOver(kPreparation);
}

TEST_P(MenuOverPictures, OverNoPictureAtAll) {
  if (!ready_) return;
  MenuOpensAndClosesOver(0x000000);
}

// The game's picture presented once by the window (the picture source answers once), then none.
TEST_P(MenuOverPictures, OverAGamePictureHeldOnScreen) {
  if (!ready_) return;
  bool answered = false;
  SetPictureSource([&answered](std::vector<u32>* pixels, u32* w, u32* h) {
    if (answered) return false;
    answered = true;
    pixels->assign(640 * 448, 0xFF000000u | kHeld);
    *w = 640;
    *h = 448;
    return true;
  });
  PresentFrame();
  ASSERT_TRUE(answered);
  FramesUntil([](const Screenshot& s) { return s.Pixel(kPictureX, kPictureY) == kHeld; });
  MenuOpensAndClosesOver(kHeld);
}

// Only the Vulkan display has a GPU device for the renderer to draw on.
class MenuOverRendererPictures : public MenuOverPictures {};

TEST_P(MenuOverRendererPictures, OverTheRenderersPictureHeldOnScreen) {
  if (!ready_) return;
  // Paced (through the pacing thread, at once), then presented directly: each is the last picture
  // before the game stops presenting.
  for (const bool paced : {true, false}) {
    SCOPED_TRACE(paced ? "paced" : "at once");
    const u64 handle = reinterpret_cast<u64>(RendererPicture(kHeld));
    ASSERT_NE(handle, 0u);
    ASSERT_TRUE(paced ? vulkan_->PresentImageAt(handle, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, 640, 448, 0)
                      : vulkan_->PresentImage(handle, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, 640, 448));
    FramesUntil([](const Screenshot& s) { return s.Pixel(kPictureX, kPictureY) == kHeld; });
    // The renderer draws into its picture again: what shows beneath the menu is the display's own
    // copy of the picture it showed.
    ASSERT_NE(RendererPicture(0xC02010), VK_NULL_HANDLE);
    MenuOpensAndClosesOver(kHeld);
  }
}

INSTANTIATE_TEST_SUITE_P(Displays, MenuOverPictures, ::testing::Values("vulkan", "sdl"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
INSTANTIATE_TEST_SUITE_P(Displays, MenuOverRendererPictures, ::testing::Values("vulkan"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace zo2zori
