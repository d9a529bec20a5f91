// The PC menu over a fixed game picture in a real SDL window on the run's Xvfb: opened by the
// scripted keys of the command line (F9 at pad frame 5, Down at 20) and by a real F9 from xdotool,
// read back from an xwd screenshot (the title line in its colour, the highlight on the second
// row), and a tab clicked by xdotool's pointer at a position computed from the panel metrics.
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
#include "host/window/dbc.h"
#include "host/window/pc_menu.h"
#include "host/window/window.h"
#include "tests/fixtures/fixture.h"
#include "tests/support/capture.h"
#include "tests/support/folders.h"
#include "tests/support/xvfb.h"

namespace zo2zori {
namespace {

using testing::CommandOutput;

constexpr u32 kTitle = 0x78beff, kHighlight = 0xffd23c;

class MenuWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::UseXvfb()) return;
    for (const auto& [tool, package] : {std::pair{"xwd", "x11-apps"}, std::pair{"convert", "imagemagick"},
                                        std::pair{"xdotool", "xdotool"}}) {
      if (testing::RequireTool(tool, package).empty()) return;
    }
    folder_ = testing::FreshTestFolder("pc_menu_xvfb_test");
    LoadSettings((folder_ / "pc_settings.ini").string());
    SetSetting("renderer", "sdl");
    g_virtual_clock = 1;
    // The pointer away from the panel, so that it hovers over no row.
    CommandOutput("xdotool mousemove 1 1 2>&1");
    ASSERT_TRUE(OpenWindow(L"PS2 port", 1280, 720));
    SetPictureSource([](std::vector<u32>* pixels, u32* w, u32* h) {
      pixels->assign(640 * 448, 0xff305070);
      *w = 640;
      *h = 448;
      return true;
    });
    ready_ = true;
  }
  void TearDown() override {
    testing::ResetRuntime();
    if (!folder_.empty()) testing::RemoveTestFolder(folder_);
  }
  // One game frame: the pad frame advances, the picture is shown, the window pumped (the menu's step).
  static void Frame() {
    DbcFrame();
    PresentFrame();
    PumpWindow();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  SDL_Window* Sdl() const { return dynamic_cast<ps2gpu::SdlWindowDisplay*>(g_display.load())->Window(); }
  // The first and last screen row holding a pixel of this colour, in the overlay's corner.
  static std::pair<int, int> Band(const testing::Screenshot& shot, u32 colour) {
    int first = -1, last = -1;
    for (int y = 0; y < shot.height / 2; ++y) {
      for (int x = 0; x < 600; ++x) {
        if (shot.Pixel(x, y) == colour) {
          if (first < 0) first = y;
          last = y;
          break;
        }
      }
    }
    return {first, last};
  }
  static void Xdotool(const std::string& what) {
    int status = 0;
    const std::string out =
        CommandOutput("xdotool search --name 'PS2 port' windowfocus --sync " + what + " 2>&1", &status);
    ASSERT_EQ(status, 0) << out;
  }
  // The menu's title line in blue above one highlighted row, the second one (the third line).
  void ExpectDisplayTabWithSecondRowSelected() {
    std::string lines;
    for (const std::string& line : testing::OverlayLines()) lines += line + "\n";
    SCOPED_TRACE(lines);
    const testing::Screenshot shot = testing::CaptureWindow(Sdl());
    ASSERT_EQ(shot.width, 1280);
    const auto [title_top, title_bottom] = Band(shot, kTitle);
    const auto [row_top, row_bottom] = Band(shot, kHighlight);
    ASSERT_GE(title_top, 0) << "no title line";
    ASSERT_GE(row_top, 0) << "no highlighted row";
    const int pitch = 15;  // one overlay line at 720 pixels
    EXPECT_GE(row_top, title_top + 2 * pitch - 3);
    EXPECT_LE(row_bottom, title_bottom + 2 * pitch + 3);
    EXPECT_EQ(testing::OverlayLines()[0], "PC SETTINGS > DISPLAY");
    EXPECT_EQ(testing::OverlayLines()[2], "> Aspect ratio   < 4:3 >");
  }
  bool ready_ = false;
  std::filesystem::path folder_;
};

TEST_F(MenuWindow, ScriptedKeysOpenTheMenuAndMoveTheSelection) {
  if (!ready_) return;
  ASSERT_TRUE(ScriptKey("0x78", 5, 5));
  ASSERT_TRUE(ScriptKey("0x28", 20, 20));
  while (PadFrame() < 30) Frame();
  EXPECT_TRUE(PcMenuOpen());
  ExpectDisplayTabWithSecondRowSelected();
}

TEST_F(MenuWindow, RealKeysAndARealClick) {
  if (!ready_) return;
  // Each step runs frames until the window has seen its keys, however long the X server takes.
  for (int i = 0; i < 20; ++i) Frame();
  Xdotool("keydown F9");
  while (!HostKeyDown(0x78)) Frame();
  Xdotool("keyup F9 keydown Down");
  while (HostKeyDown(0x78) || !HostKeyDown(0x28)) Frame();
  Xdotool("keyup Down");
  while (HostKeyDown(0x28)) Frame();
  EXPECT_TRUE(testing::PcMenu().open);
  ExpectDisplayTabWithSecondRowSelected();
  // The second tab (AUDIO) under the pointer, at the panel's metrics.
  const testing::PanelGeometry g = testing::Panel(1280, 720);
  const int x = g.left + 20, y = g.top + g.header + static_cast<int>(12 * g.s + 44 * g.s) + 5;
  Xdotool("mousemove --window %1 " + std::to_string(x) + " " + std::to_string(y) + " click 1");
  while (testing::PcMenu().tab_name != "AUDIO") Frame();  // a click that misses the tab hangs the test
  // A right click closes.
  Xdotool("click 3");
  while (testing::PcMenu().open) Frame();
}

}  // namespace
}  // namespace zo2zori
