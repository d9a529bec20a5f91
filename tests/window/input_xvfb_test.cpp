// Host input on a real X server (the run's Xvfb) through the real SDL display: a key pressed on the
// server with xdotool reaches the game's pad area while it is held, the left Shift by its own
// code, a scripted key hides the real keyboard; and the mouse readers over events injected with
// SDL_PushEvent (which leaves SDL's keyboard state alone, hence xdotool for the keys).
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "gpu/display/window_display.h"
#include "host/base/reset.h"
#include "host/base/settings.h"
#include "host/kernel/timers.h"
#include "host/window/dbc.h"
#include "host/window/window.h"
#include "tests/fixtures/fixture.h"
#include "tests/support/capture.h"
#include "tests/support/folders.h"
#include "tests/support/xvfb.h"
#include "tests/window/dbc_kit.h"

namespace zo2zori {
namespace {

using testing::CommandOutput;

class RealInput : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::UseXvfb() || testing::RequireTool("xdotool", "xdotool").empty()) return;
    folder_ = testing::FreshTestFolder("input_xvfb_test");
    LoadSettings((folder_ / "pc_settings.ini").string());
    SetSetting("renderer", "sdl");
    g_virtual_clock = 1;  // a scripted run: no controllers opened
    ASSERT_TRUE(OpenWindow(L"PS2 port", 640, 448));
    SetPictureSource([](std::vector<u32>* pixels, u32* w, u32* h) {
      pixels->assign(640 * 448, 0xff000000);
      *w = 640;
      *h = 448;
      return true;
    });
    ready_ = Frames([] { return WindowFocused(); });
    ASSERT_TRUE(ready_) << "the window never had the focus";
  }
  void TearDown() override {
    if (!ready_) return;
    CommandOutput("xdotool keyup x keyup Shift_L 2>&1");
    testing::ResetRuntime();
    testing::RemoveTestFolder(folder_);
  }

  // Runs frames (present, pump, the pad's frame) until done holds, however long the X server
  // takes: what never comes hangs the test. Always true.
  static bool Frames(const std::function<bool()>& done) {
    for (;;) {
      PresentFrame();
      PumpWindow();
      DbcFrame();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  // Byte 3 (the high button byte) of the pad area's half the last frame wrote.
  static u8 AreaButtons() {
    const u32 sequence = sif_test::Word(dbc_test::kArea + 0x58) > sif_test::Word(dbc_test::kArea + 128 + 0x58)
                             ? sif_test::Word(dbc_test::kArea + 0x58)
                             : sif_test::Word(dbc_test::kArea + 128 + 0x58);
    const u32 half = (sequence & 1) != 0 ? dbc_test::kArea + 128 : dbc_test::kArea;
    return sif_test::Bytes(half + 3, 1)[0];
  }
  // xdotool on the window by its title.
  static void Xdotool(const std::string& what) {
    int status = 0;
    const std::string out =
        CommandOutput("xdotool search --name 'PS2 port' windowfocus --sync " + what + " --delay 0 x 2>&1", &status);
    ASSERT_EQ(status, 0) << out;
  }
  SDL_Window* Sdl() const { return dynamic_cast<ps2gpu::SdlWindowDisplay*>(g_display.load())->Window(); }
  void Button(bool down, u8 button, int x, int y) {
    testing::PushMouseButton(Sdl(), down, button, x, y);
    PumpWindow();
  }
  void WindowEvent(u8 what) {
    testing::PushWindowEvent(Sdl(), what);
    PumpWindow();
  }

  bool ready_ = false;
  std::filesystem::path folder_;
};

TEST_F(RealInput, ARealXKeyHoldsCrossInThePadArea) {
  if (!ready_) return;
  dbc_test::OpenArea(0, 0, dbc_test::kArea);
  ASSERT_TRUE(Frames([] { return AreaButtons() == 0xFF; }));
  Xdotool("keydown");
  ASSERT_TRUE(Frames([] { return AreaButtons() == 0xBF; })) << "X is CROSS";
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(Frames([] { return true; }));
    EXPECT_EQ(AreaButtons(), 0xBF) << "while it is held";
  }
  Xdotool("keyup");
  ASSERT_TRUE(Frames([] { return AreaButtons() == 0xFF; }));
}

TEST_F(RealInput, TheLeftShiftByItsOwnCodeAndAScriptedKeyHidesTheKeyboard) {
  if (!ready_) return;
  CommandOutput("xdotool keydown Shift_L");
  ASSERT_TRUE(Frames([] { return HostKeyDown(160); }));
  EXPECT_FALSE(HostKeyDown(161));
  EXPECT_FALSE(HostKeyDown(16)) << "the side-less Shift";
  CommandOutput("xdotool keyup Shift_L");
  ASSERT_TRUE(Frames([] { return !HostKeyDown(160); }));
  Xdotool("keydown");
  ASSERT_TRUE(Frames([] { return HostKeyDown(88); }));
  ASSERT_TRUE(ScriptKey("a", 100000, 100000));
  EXPECT_FALSE(HostKeyDown(88)) << "a scripted key hides the real keyboard";
  Xdotool("keyup");
}

TEST_F(RealInput, TheMouseTakes) {
  if (!ready_) return;
  HostMouseState m;
  PanelMouseState p;
  TakeHostMouse(&m);
  TakePanelMouse(&p);
  // Pressed and released between two takes: pressed, not held.
  Button(true, SDL_BUTTON_LEFT, 320, 224);
  Button(false, SDL_BUTTON_LEFT, 320, 224);
  ASSERT_TRUE(TakeHostMouse(&m));
  EXPECT_TRUE(m.inside);
  EXPECT_NEAR(m.x, 0.5, 0.01);
  EXPECT_NEAR(m.y, 0.5, 0.01);
  EXPECT_EQ(m.pressed, 1u);
  EXPECT_EQ(m.held, 0u);
  // A second take without events: the per-take fields are clear, the rest persists.
  Button(true, SDL_BUTTON_RIGHT, 100, 50);
  ASSERT_TRUE(TakeHostMouse(&m));
  ASSERT_TRUE(TakePanelMouse(&p));
  EXPECT_EQ(p.held, 4u);
  EXPECT_FLOAT_EQ(p.x, 100.0f);
  EXPECT_FLOAT_EQ(p.y, 50.0f);
  ASSERT_TRUE(TakeHostMouse(&m));
  EXPECT_EQ(m.pressed, 0u);
  EXPECT_EQ(m.wheel, 0.0f);
  EXPECT_FALSE(m.moved);
  EXPECT_EQ(m.dx, 0.0f);
  EXPECT_EQ(m.held, 4u);
  EXPECT_TRUE(m.inside);
  // Losing the focus clears the game mouse's buttons only; leaving clears both.
  WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  ASSERT_TRUE(TakeHostMouse(&m));
  ASSERT_TRUE(TakePanelMouse(&p));
  EXPECT_EQ(m.held, 0u);
  EXPECT_EQ(p.held, 4u);
  WindowEvent(SDL_WINDOWEVENT_LEAVE);
  ASSERT_TRUE(TakeHostMouse(&m));
  ASSERT_TRUE(TakePanelMouse(&p));
  EXPECT_FALSE(m.inside);
  EXPECT_FALSE(p.inside);
  EXPECT_EQ(p.held, 0u);
}

}  // namespace
}  // namespace zo2zori
