// The in-game settings panel on the fake display, its update hook called once per frame as the
// window pump calls it: the panel's size for every window of the size table and the pointer's
// offset, opening and closing by F9, Escape and a right click with the holding phase, a key
// capture ended by F9, redraws only when the signature changes (a status message, a resize, a
// value changed outside, nothing), reopening where it was left, and the dump files.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/launcher/settings_catalog.h"
#include "game/launcher/settings_panel.h"
#include "game/launcher/settings_screen.h"
#include "host/base/settings.h"
#include "host/window/pc_menu.h"
#include "tests/launcher/launcher_kit.h"
#include "tests/support/capture.h"

namespace kv2::launcher_test {
namespace {

namespace fs = std::filesystem;

constexpr int kVkEnter = 0x0D, kVkEscape = 0x1B, kVkDelete = 0x2E, kVkF9 = 0x78;

class PanelTest : public LauncherTest {
 protected:
  void SetUp() override {
    LauncherTest::SetUp();
    unsetenv("ZO2ZORI_PANEL_DUMP");
    RegisterSettingsPanel();
    hooks_ = zo2zori::testing::CustomMenu();
  }
  void TearDown() override {
    unsetenv("ZO2ZORI_PANEL_DUMP");
    LauncherTest::TearDown();
  }
  // One game frame: the window pump's call of the update hook.
  void Frame(int frames = 1) {
    for (int i = 0; i < frames; ++i) hooks_.update();
  }
  // A key pressed for one frame, then let go for one.
  void Tap(int code) {
    Key(code, true);
    Frame();
    Key(code, false);
    Frame();
  }
  bool Open() const { return hooks_.is_open(); }
  // The panel pictures the window was handed, by size, in order ("0x0": taken down).
  std::vector<std::string> Overlays() const {
    std::vector<std::string> sizes;
    for (const std::string& call : display->Calls()) {
      if (call.rfind("SetOverlay(", 0) == 0) sizes.push_back(call.substr(11, call.size() - 12));
    }
    return sizes;
  }
  size_t Redraws() const {
    size_t n = 0;
    for (const std::string& size : Overlays()) n += size != "0x0";
    return n;
  }
  static int TabIndex(const char* id) {
    const std::vector<ui::ActiveTab> tabs = ui::BuildSettingsTabs(false);
    for (size_t i = 0; i < tabs.size(); ++i) {
      if (std::string(tabs[i].tab->id) == id) return static_cast<int>(i);
    }
    return -1;
  }

  zo2zori::CustomPcMenu hooks_;
};

TEST_F(PanelTest, RegistrationWritesTheThreeHooks) {
  const zo2zori::CustomPcMenu panel = testing::SettingsPanelHooks();
  EXPECT_NE(panel.update, nullptr);
  EXPECT_NE(panel.is_open, nullptr);
  EXPECT_NE(panel.open, nullptr);
  EXPECT_EQ(hooks_.update, panel.update);
  EXPECT_EQ(hooks_.is_open, panel.is_open);
  EXPECT_EQ(hooks_.open, panel.open);
  // The runtime's own menu no longer runs: the pump's step is the panel's.
  OpenDisplay();
  zo2zori::testing::OutputCapture err;
  Key(kVkF9, true);
  zo2zori::UpdatePcMenu();
  EXPECT_EQ(err.Lines(), std::vector<std::string>{"[settings] open"});
  EXPECT_TRUE(zo2zori::PcMenuOpen());
}

TEST_F(PanelTest, SizeAndPlaceForEveryWindow) {
  OpenDisplay();
  struct Case {
    int w, h;
    int pw, ph;
    int left, top;
  } cases[] = {
      {3840, 2160, 1280, 720, 1280, 720}, {2560, 1440, 1280, 720, 640, 360}, {1920, 1080, 1280, 720, 320, 180},
      {1366, 768, 1280, 720, 43, 24},     {1280, 800, 1248, 702, 16, 49},    {1280, 720, 1223, 688, 28, 16},
      {1024, 768, 992, 558, 16, 105},     {800, 600, 768, 432, 16, 84},      {640, 480, 608, 342, 16, 69},
      {352, 272, 320, 240, 16, 16},       {300, 200, 320, 240, -10, -20},
  };
  const int display_tab = TabIndex("display");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    display->pixel_width = c.w;
    display->pixel_height = c.h;
    hooks_.open();
    ASSERT_FALSE(Overlays().empty());
    EXPECT_EQ(Overlays().back(), std::to_string(c.pw) + "x" + std::to_string(c.ph));
    // A click on a tab's middle, in window pixels: the panel's offset is taken off the pointer.
    const ui::SettingsLayout layout = ui::ComputeSettingsLayout(c.pw, c.ph, ui::BuildSettingsTabs(false));
    const int target = display_tab == 1 ? 2 : 1;
    const ui::RectF& tab = layout.tabs[static_cast<size_t>(target)];
    display->panel_mouse = {};
    display->panel_mouse.inside = true;
    display->panel_mouse.x = tab.x + tab.w / 2 + static_cast<float>(c.left);
    display->panel_mouse.y = tab.y + tab.h / 2 + static_cast<float>(c.top);
    display->panel_mouse.pressed = 1;
    Frame();
    EXPECT_EQ(testing::PanelScreenState().tab, target);
    testing::PanelScreenState().tab = 0;
    display->panel_mouse = {};
    Tap(kVkF9);
    ASSERT_FALSE(testing::PanelShown());
  }
  // A window reporting no size gives no pointer input and the smallest panel.
  display->pixel_width = 0;
  display->pixel_height = 0;
  display->panel_mouse.inside = true;
  display->panel_mouse.pressed = 4;
  hooks_.open();
  EXPECT_EQ(Overlays().back(), "320x240");
  Frame();
  EXPECT_TRUE(testing::PanelShown()) << "a right click from a window of no size";
}

TEST_F(PanelTest, F9OpensOnceAndHoldingItDoesNothingMore) {
  OpenDisplay();
  zo2zori::testing::OutputCapture err;
  Key(kVkF9, true);
  Frame();
  EXPECT_TRUE(testing::PanelShown());
  EXPECT_TRUE(Open());
  Frame(40);
  EXPECT_TRUE(testing::PanelShown());
  EXPECT_EQ(err.Lines(), std::vector<std::string>{"[settings] open"});
  EXPECT_EQ(Redraws(), 1u) << "one picture, at opening";
  Key(kVkF9, false);
  Frame();
  // The next press closes it and takes the picture down; until F9 is let go the game gets nothing.
  Key(kVkF9, true);
  Frame();
  EXPECT_FALSE(testing::PanelShown());
  EXPECT_EQ(Overlays().back(), "0x0");
  Frame(5);
  EXPECT_TRUE(Open());
  Key(kVkF9, false);
  Frame();
  EXPECT_FALSE(Open());
  EXPECT_EQ(err.Lines(), std::vector<std::string>{"[settings] open"});
  // The open hook: opens a closed panel, does nothing to an open one.
  hooks_.open();
  hooks_.open();
  EXPECT_TRUE(testing::PanelShown());
  EXPECT_EQ(err.Lines(), (std::vector<std::string>{"[settings] open", "[settings] open"}));
  EXPECT_EQ(Redraws(), 2u);
}

TEST_F(PanelTest, EscapeClosesAndHoldsTheGameUntilReleased) {
  OpenDisplay();
  hooks_.open();
  Frame();
  Key(kVkEscape, true);
  Frame();
  EXPECT_FALSE(testing::PanelShown());
  for (int i = 0; i < 10; ++i) {
    EXPECT_TRUE(Open()) << "frame " << i;
    Frame();
  }
  Key(kVkEscape, false);
  Frame();
  EXPECT_FALSE(Open());
  // A right click closes it and, with nothing held, the game has its input back at once.
  hooks_.open();
  Frame();
  display->panel_mouse.inside = true;
  display->panel_mouse.x = 640;
  display->panel_mouse.y = 360;
  display->panel_mouse.pressed = 4;
  Frame();
  EXPECT_FALSE(testing::PanelShown());
  EXPECT_FALSE(Open());
}

TEST_F(PanelTest, F9DuringAKeyCaptureEndsItUnbound) {
  OpenDisplay();
  hooks_.open();
  const int keyboard = TabIndex("keyboard");
  ASSERT_GE(keyboard, 0);
  testing::PanelScreenState().tab = keyboard;
  testing::PanelScreenState().row = 0;
  Tap(kVkEnter);
  ASSERT_EQ(testing::PanelScreenState().capture, 0);
  const size_t before = Redraws();
  Key(kVkF9, true);
  Frame();
  EXPECT_FALSE(testing::PanelShown());
  EXPECT_EQ(testing::PanelScreenState().capture, -1);
  Key(kVkF9, false);
  Frame(3);
  EXPECT_EQ(ReadSettingsFile().find("bind.keyboard"), std::string::npos) << ReadSettingsFile();
  EXPECT_EQ(Redraws(), before);
}

TEST_F(PanelTest, RedrawsOnlyWhenThePictureChanges) {
  OpenDisplay();
  hooks_.open();
  Frame(60);
  EXPECT_EQ(Redraws(), 1u) << "nothing changed";
  // A status message (a reset): one redraw when it is set, one when it runs out 240 ticks later.
  Key(kVkDelete, true);
  Frame();
  Key(kVkDelete, false);
  ASSERT_FALSE(testing::PanelScreenState().status.empty());
  EXPECT_EQ(Redraws(), 2u);
  Frame(240);
  EXPECT_EQ(Redraws(), 2u);
  Frame();
  EXPECT_EQ(Redraws(), 3u);
  Frame(30);
  EXPECT_EQ(Redraws(), 3u);
  // A new window size redraws at the new size.
  display->pixel_width = 1024;
  display->pixel_height = 768;
  Frame();
  EXPECT_EQ(Overlays().back(), "992x558");
  // A value of the tab on show changed outside the panel (the window's own fullscreen key).
  ASSERT_EQ(testing::PanelScreenState().tab, TabIndex("display"));
  const size_t before = Redraws();
  display->fullscreen = true;
  Frame();
  EXPECT_EQ(Redraws(), before + 1);
  // A move of the selection.
  Tap(0x28);
  EXPECT_EQ(Redraws(), before + 2);
  EXPECT_EQ(testing::PanelScreenState().row, 1);
}

TEST_F(PanelTest, ReopeningShowsTheTabAndRowLeft) {
  OpenDisplay();
  hooks_.open();
  testing::PanelScreenState().tab = 2;
  testing::PanelScreenState().row = 0;
  Tap(kVkDelete);
  ASSERT_FALSE(testing::PanelScreenState().status.empty());
  Tap(kVkF9);
  ASSERT_FALSE(testing::PanelShown());
  Frame(20);
  Tap(kVkF9);
  EXPECT_TRUE(testing::PanelShown());
  EXPECT_EQ(testing::PanelScreenState().tab, 2);
  EXPECT_EQ(testing::PanelScreenState().row, 0);
  EXPECT_EQ(testing::PanelScreenState().status, "");
}

// The little-endian fields of a BMP header.
u32 Le(const std::string& bytes, size_t at, int n) {
  u32 v = 0;
  for (int i = n - 1; i >= 0; --i) v = v << 8 | static_cast<u8>(bytes[at + static_cast<size_t>(i)]);
  return v;
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(PanelTest, EveryRedrawIsDumped) {
  const fs::path dumps = folder_ / "dumps";
  setenv("ZO2ZORI_PANEL_DUMP", dumps.c_str(), 1);
  // Without a display the panel is sized for 1280 x 720; a folder that does not exist yet takes
  // nothing, and its number is used up all the same.
  hooks_.open();
  EXPECT_FALSE(fs::exists(dumps));
  fs::create_directories(dumps);
  testing::DrawPanel(true);
  EXPECT_FALSE(fs::exists(dumps / "panel_000.bmp"));
  const std::string bytes = ReadBytes(dumps / "panel_001.bmp");
  ASSERT_EQ(bytes.size(), 3365750u);
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  EXPECT_EQ(Le(bytes, 2, 4), 3365750u);
  EXPECT_EQ(Le(bytes, 10, 4), 54u);
  EXPECT_EQ(Le(bytes, 14, 4), 40u);
  EXPECT_EQ(static_cast<i32>(Le(bytes, 18, 4)), 1223);
  EXPECT_EQ(static_cast<i32>(Le(bytes, 22, 4)), -688);
  EXPECT_EQ(Le(bytes, 26, 2), 1u);
  EXPECT_EQ(Le(bytes, 28, 2), 32u);
  EXPECT_EQ(Le(bytes, 30, 4), 0u);
  EXPECT_EQ(Le(bytes, 34, 4), 4u * 1223 * 688);
  for (size_t at = 38; at < 54; ++at) EXPECT_EQ(bytes[at], 0) << at;
  // With a window: the picture handed over is the one in the file.
  OpenDisplay();
  testing::DrawPanel(true);
  u32 w = 0, h = 0;
  const std::vector<u32> shown = display->Overlay(&w, &h);
  ASSERT_EQ(w * h, 1223u * 688u);
  const std::string second = ReadBytes(dumps / "panel_002.bmp");
  ASSERT_EQ(second.size(), 54 + shown.size() * 4);
  EXPECT_EQ(std::memcmp(second.data() + 54, shown.data(), shown.size() * 4), 0);
}

}  // namespace
}  // namespace kv2::launcher_test
