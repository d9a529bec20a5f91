// Key taps shorter than a frame on a real X server (the run's Xvfb) through the real SDL window:
// a key that xdotool presses and lets go between two frames of the launcher, or of the game with
// the in-game settings panel, counts as one press on each of the launcher's five screens and in
// the panel (which it opens, steps and closes), and as no more than one.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "game/launcher/launcher.h"
#include "game/launcher/settings_panel.h"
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

namespace kv2 {
namespace {

namespace fs = std::filesystem;
using zo2zori::testing::CommandOutput;

class KeyTaps : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!zo2zori::testing::UseXvfb() || zo2zori::testing::RequireTool("xdotool", "xdotool").empty()) return;
    folder_ = zo2zori::testing::FreshTestFolder("launcher_keys_xvfb_test");
    fs::create_directories(folder_ / "data");
    fs::create_directories(folder_ / "program");
    zo2zori::LoadSettings((folder_ / "pc_settings.ini").string());
    zo2zori::SetSetting("renderer", "sdl");
    zo2zori::g_virtual_clock = 1;  // a scripted run: no controllers opened
    // As a dev build, whatever repository this build names: no update check at the start.
    testing::LauncherNeighbours().repository = "";
    ASSERT_TRUE(zo2zori::OpenWindow(L"Key taps", 1280, 720));
    auto* display = dynamic_cast<ps2gpu::SdlWindowDisplay*>(zo2zori::g_display.load());
    ASSERT_NE(display, nullptr);
    window_ = zo2zori::testing::XWindowOf(display->Window());
    ASSERT_NE(window_, 0ul);
    int status = 0;
    const std::string out = CommandOutput("xdotool windowfocus --sync " + std::to_string(window_) + " 2>&1", &status);
    ASSERT_EQ(status, 0) << out;
    while (!zo2zori::WindowFocused()) {  // a focus that never comes hangs the test
      zo2zori::PumpLauncherWindow();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ready_ = true;
  }
  void TearDown() override {
    if (folder_.empty()) return;
    CommandOutput("xdotool keyup Down keyup F9 keyup Escape 2>&1");
    zo2zori::testing::ResetRuntime();
    zo2zori::testing::RemoveTestFolder(folder_);
  }

  // Presses and lets go of the key at once; xdotool ends once the server has taken both, and a
  // round trip on the window's connection brings both events to SDL, so that the window's next
  // pump takes the press and the release together.
  static void Tap(const std::string& key) {
    int status = 0;
    const std::string out = CommandOutput("xdotool key --delay 0 " + key + " 2>&1", &status);
    ASSERT_EQ(status, 0) << out;
    zo2zori::testing::SyncX(dynamic_cast<ps2gpu::SdlWindowDisplay*>(zo2zori::g_display.load())->Window());
  }

  fs::path folder_;
  unsigned long window_ = 0;
  bool ready_ = false;
};

TEST_F(KeyTaps, ATapBetweenTwoFramesCountsOnceOnEveryLauncherScreen) {
  if (!ready_) return;
  zo2zori::LauncherContext context;
  context.data_dir = (folder_ / "data").string();
  context.program_dir = (folder_ / "program").string();
  VelloranLauncher l(&context);
  l.Begin();
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(l.Pass());
  struct Case {
    LauncherScreen screen;
    int* selection;
  };
  const Case cases[] = {
      {LauncherScreen::Title, &l.title_item},   {LauncherScreen::Setup, &l.setup_item},
      {LauncherScreen::Mods, &l.mods_item},     {LauncherScreen::Settings, &l.settings.row},
      {LauncherScreen::Update, &l.update_item},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(LauncherScreenName(c.screen));
    l.screen = c.screen;
    *c.selection = 0;
    ASSERT_TRUE(l.Pass());
    ASSERT_EQ(*c.selection, 0);
    Tap("Down");
    ASSERT_TRUE(l.Pass());
    EXPECT_EQ(*c.selection, 1) << "the tap moves the selection";
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(l.Pass());
    EXPECT_EQ(*c.selection, 1) << "once";
    EXPECT_EQ(l.screen, c.screen);
  }
}

TEST_F(KeyTaps, ATapBetweenTwoFramesCountsOnceInTheInGamePanel) {
  if (!ready_) return;
  zo2zori::SetPictureSource([](std::vector<u32>* pixels, u32* w, u32* h) {
    pixels->assign(640 * 448, 0xff305070);
    *w = 640;
    *h = 448;
    return true;
  });
  RegisterSettingsPanel();
  // One game frame as the game makes it: the pad's frame, the picture, the pump with the panel.
  const auto frames = [](int n) {
    for (int i = 0; i < n; ++i) {
      zo2zori::DbcFrame();
      zo2zori::PresentFrame();
      zo2zori::PumpWindow();
    }
  };
  frames(5);
  ASSERT_FALSE(zo2zori::PcMenuOpen());
  Tap("F9");
  frames(1);
  EXPECT_TRUE(zo2zori::PcMenuOpen()) << "F9 opens the panel";
  frames(3);
  ASSERT_TRUE(zo2zori::PcMenuOpen()) << "and only once";
  const int row = testing::PanelScreenState().row;
  Tap("Down");
  frames(1);
  EXPECT_EQ(testing::PanelScreenState().row, row + 1) << "Down steps the selection";
  frames(3);
  EXPECT_EQ(testing::PanelScreenState().row, row + 1) << "once";
  Tap("Escape");
  // The closing frame holds the game's input back; the next, with no key held, lets it go.
  frames(2);
  EXPECT_FALSE(zo2zori::PcMenuOpen()) << "Escape closes the panel";
  EXPECT_EQ(testing::PanelScreenState().row, row + 1);
}

}  // namespace
}  // namespace kv2
