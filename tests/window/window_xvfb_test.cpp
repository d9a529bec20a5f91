// The window on a real X server (the run's Xvfb) through the real SDL display: the title as xprop
// reads it, fullscreen toggled in the window and saved only then (its size as xwininfo reads it),
// and the overlay at 720 and 1080 pixels in an xwd screenshot.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "gpu/display/window_display.h"
#include "host/base/reset.h"
#include "host/base/settings.h"
#include "host/kernel/timers.h"
#include "host/window/window.h"
#include "tests/fixtures/fixture.h"
#include "tests/support/capture.h"
#include "tests/support/folders.h"
#include "tests/support/xvfb.h"

namespace zo2zori {
namespace {

using testing::CommandOutput;

class RealWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::UseXvfb()) return;
    for (const auto& [tool, package] : {std::pair{"xprop", "x11-utils"}, std::pair{"xwininfo", "x11-utils"},
                                        std::pair{"xwd", "x11-apps"}, std::pair{"convert", "imagemagick"}}) {
      if (testing::RequireTool(tool, package).empty()) return;
    }
    folder_ = testing::FreshTestFolder("window_xvfb_test");
    settings_ = (folder_ / "pc_settings.ini").string();
    LoadSettings(settings_);
    SetSetting("renderer", "sdl");
    g_virtual_clock = 1;  // a scripted run: the PC's controllers are not opened (no wait for them)
  }
  void TearDown() override {
    testing::ResetRuntime();
    if (!folder_.empty()) testing::RemoveTestFolder(folder_);
  }

  SDL_Window* Sdl() const { return dynamic_cast<ps2gpu::SdlWindowDisplay*>(g_display.load())->Window(); }
  // Pumps (and presents a black picture) until the window has the size asked, however long the
  // X server takes: a size that never comes hangs the test. Always true.
  bool Settle(int width, int height) {
    SetPictureSource([](std::vector<u32>* pixels, u32* w, u32* h) {
      pixels->assign(640 * 448, 0xff000000);
      *w = 640;
      *h = 448;
      return true;
    });
    for (;;) {
      PresentFrame();
      PumpWindow();
      if (g_display.load()->PixelWidth() == width && g_display.load()->PixelHeight() == height) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  std::string Geometry() {
    const std::string info = CommandOutput("xwininfo -id " + std::to_string(testing::XWindowOf(Sdl())));
    const size_t w = info.find("Width: "), h = info.find("Height: ");
    if (w == std::string::npos || h == std::string::npos) return info;
    return info.substr(w + 7, info.find('\n', w) - w - 7) + "x" + info.substr(h + 8, info.find('\n', h) - h - 8);
  }

  std::filesystem::path folder_;
  std::string settings_;
};

TEST_F(RealWindow, TheTitleAndFullscreenSavedOnlyAfterAChange) {
  testing::OutputCapture err;
  ASSERT_TRUE(OpenWindow(L"PS2 port", 1280, 720));
  EXPECT_NE(err.Text().find("[host] window: SDL on SDL's opengl renderer (no GPU display)\n"), std::string::npos)
      << err.Text();
  ASSERT_TRUE(Settle(1280, 720));
  EXPECT_EQ(CommandOutput("xprop -name 'PS2 port' WM_NAME 2>&1"), "WM_NAME(STRING) = \"PS2 port\"\n");
  EXPECT_EQ(Geometry(), "1280x720");
  for (int i = 0; i < 5; ++i) PumpWindow();
  EXPECT_EQ(Setting("fullscreen", "unset"), "unset") << "the state found at the first pump is not saved";

  // Alt+Enter in the window. Xvfb has no window manager to make the X window cover the screen, so
  // the window's own state is what is looked at: SDL's fullscreen flag and its size.
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_RETURN;
  key.key.keysym.mod = KMOD_LALT;
  SDL_PushEvent(&key);
  ASSERT_TRUE(Settle(1920, 1080));
  EXPECT_TRUE(WindowFullscreen());
  EXPECT_EQ(Setting("fullscreen", ""), "on");
  EXPECT_NE(CommandOutput("cat '" + settings_ + "'").find("fullscreen=on\n"), std::string::npos);
  SetWindowFullscreen(false);
  PumpWindow();
  EXPECT_FALSE(WindowFullscreen());
  EXPECT_EQ(Setting("fullscreen", ""), "off");
}

// The overlay in the top left corner, 16 pixels in: one line on a 720-pixel window is 15 + 7
// pixels high, on a 1080-pixel one 22 + 11, its text in the first line's blue.
TEST_F(RealWindow, TheOverlayAt720And1080Pixels) {
  const struct {
    int width, height, overlay_height;
  } kWindows[] = {{1280, 720, 22}, {1920, 1080, 33}};
  for (const auto& c : kWindows) {
    SCOPED_TRACE(c.height);
    ASSERT_TRUE(OpenWindow(L"PS2 port", c.width, c.height));
    ASSERT_TRUE(Settle(c.width, c.height));
    SetWindowOverlay({"FPS --"});
    PresentFrame();
    PumpWindow();
    const testing::Screenshot shot = testing::CaptureWindow(Sdl());
    ASSERT_EQ(shot.width, c.width);
    EXPECT_EQ(shot.Pixel(15, 16), 0x000000u);
    EXPECT_EQ(shot.Pixel(16, 16), 0x101420u);
    EXPECT_EQ(shot.Pixel(16, 16 + c.overlay_height - 1), 0x101420u);
    EXPECT_EQ(shot.Pixel(16, 16 + c.overlay_height), 0x000000u);
    int blue = 0;
    for (int y = 16; y < 16 + c.overlay_height; ++y) {
      for (int x = 16; x < 216; ++x) blue += shot.Pixel(x, y) == 0x78beffu;
    }
    EXPECT_GT(blue, 20) << "the text drawn in the first line's colour";
    SetWindowOverlay({});
  }
}

}  // namespace
}  // namespace zo2zori
