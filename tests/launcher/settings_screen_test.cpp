// The settings screen on the real settings store and the window kit's fake display (its keys for
// the key capture): the layout at three canvas sizes, keyboard and controller navigation, the number
// grid and the choice cycle, the key capture with its arming, Escape and expiry, the wheel, the
// mouse hit tests with the arrow zone and the slider's slack, the footer's path, and what the
// drawing shows for a capture and for the two help notes.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "game/controls.h"
#include "game/launcher/backdrop.h"
#include "game/launcher/settings_screen.h"
#include "game/launcher/text.h"
#include "host/base/settings.h"
#include "tests/launcher/launcher_kit.h"
#include "tests/support/capture.h"

namespace kv2::launcher_test {
namespace {

using ui::SettingsScreenState;

constexpr int kVkEnter = 0x0D, kVkEscape = 0x1B, kVkS = 0x53, kVkW = 0x57;

// Tabs of the launcher: 0 DISPLAY (13 rows), 1 GRAPHICS (3), 2 AUDIO (1), 3 CONTROLS (6),
// 4 KEYBOARD (29), 5 SYSTEM (8).
constexpr int kDisplay = 0, kAudio = 2, kKeyboard = 4, kSystem = 5;

struct Input {
  std::array<bool, ui::kNavInputCount> pressed{};
  std::array<bool, ui::kNavInputCount> fired{};
  bool present = false;
  float x = -1, y = -1;
  unsigned held = 0, clicks = 0;
  float wheel = 0;
  bool moved = false;
};

Input Press(int nav) {
  Input in;
  in.pressed[nav] = in.fired[nav] = true;
  return in;
}

Input Pointer(float x, float y, unsigned clicks = 0, unsigned held = 0, bool moved = false) {
  Input in;
  in.present = true;
  in.x = x;
  in.y = y;
  in.clicks = clicks;
  in.held = held;
  in.moved = moved;
  return in;
}

bool Frame(SettingsScreenState& st, const Input& in, bool launcher = true, int width = 1280, int height = 720) {
  return ui::HandleSettingsInput(st, launcher, in.pressed, in.fired, in.present, in.x, in.y, in.held, in.clicks,
                                 in.wheel, in.moved, width, height);
}

// The centre of list row i (counted from the view's top) at 1280 x 720.
float RowY(int i) { return 148 + 44 * i + 22; }

class SettingsScreenTest : public LauncherTest {
 protected:
  SettingsScreenState At(int tab, int row) {
    SettingsScreenState st;
    st.tab = tab;
    st.row = row;
    st.tick = 1000;
    return st;
  }
};

TEST_F(SettingsScreenTest, TheLayoutScalesWithTheCanvas) {
  const ui::SettingsLayout before;
  EXPECT_EQ(before.row_height, 44);
  EXPECT_EQ(before.visible_rows, 9);
  EXPECT_EQ(before.value_x, 0);
  EXPECT_EQ(before.value_w, 290);
  EXPECT_EQ(before.arrow_w, 34);
  EXPECT_EQ(before.list.w, 0);

  const std::vector<ui::ActiveTab> tabs = ui::BuildSettingsTabs(true);
  const auto same = [](const ui::RectF& r, float x, float y, float w, float h, float s) {
    return std::abs(r.x - x * s) < 1e-3f && std::abs(r.y - y * s) < 1e-3f && std::abs(r.w - w * s) < 1e-3f &&
           std::abs(r.h - h * s) < 1e-3f;
  };
  struct Size {
    int width, height;
    float s;
  } sizes[] = {{1280, 720, 1.0f}, {1248, 702, 0.975f}, {800, 600, 0.625f}, {2560, 1440, 2.0f}};
  for (const Size& z : sizes) {
    SCOPED_TRACE(std::to_string(z.width) + "x" + std::to_string(z.height));
    const ui::SettingsLayout l = ui::ComputeSettingsLayout(z.width, z.height, tabs);
    const float s = z.s;
    EXPECT_FLOAT_EQ(l.scale, s);
    EXPECT_EQ(l.visible_rows, 9);
    EXPECT_TRUE(same(l.panel, 36, 88, 884, 520, s));
    EXPECT_TRUE(same(l.help_panel, 944, 88, 300, 520, s));
    EXPECT_TRUE(same(l.band, 36, 622, 1208, 38, s));
    EXPECT_TRUE(same(l.footer, 36, 672, 1208, 30, s));
    EXPECT_TRUE(same(l.prev_tab, 56, 109, 36, 24, s));
    EXPECT_TRUE(same(l.list, 56, 148, 844, 396, s));
    EXPECT_TRUE(same(l.reset_tab, 738, 556, 162, 38, s));
    EXPECT_TRUE(same(l.reset_row, 912, 672, 118, 30, s));
    EXPECT_TRUE(same(l.back, 1148, 672, 96, 30, s));
    EXPECT_NEAR(l.row_height, 44 * s, 1e-3f);
    EXPECT_NEAR(l.value_x, 594 * s, 1e-3f);
    EXPECT_NEAR(l.value_w, 300 * s, 1e-3f);
    EXPECT_NEAR(l.arrow_w, 32 * s, 1e-3f);
    EXPECT_NEAR(l.slider_x0, 638 * s, 1e-3f);
    EXPECT_NEAR(l.slider_x1, 766 * s, 1e-3f);
    // The tabs from 98 s, each its label's width plus 32 s and at least 78 s, 6 s apart; R1 after.
    ASSERT_EQ(l.tabs.size(), tabs.size());
    const int px = std::max(9, static_cast<int>(std::lround(13.5f * s)));
    float x = 98 * s;
    for (size_t j = 0; j < tabs.size(); ++j) {
      const float w = std::max(ui::MeasureText(ui::FontId::Orbitron700, px, 1.2f * s, tabs[j].tab->label) + 32 * s,
                               78 * s);
      EXPECT_TRUE(same(l.tabs[j], x / s, 104, w / s, 34, s)) << tabs[j].tab->label;
      x += w + 6 * s;
    }
    EXPECT_TRUE(same(l.next_tab, x / s, 109, 36, 24, s));
  }
  // "AUDIO" is narrower than 78 - 32: its tab is the least width.
  EXPECT_FLOAT_EQ(ui::ComputeSettingsLayout(1280, 720, tabs).tabs[2].w, 78);
  EXPECT_FLOAT_EQ(ui::ComputeSettingsLayout(1280, 720, {}).next_tab.x, 98);
}

TEST_F(SettingsScreenTest, KeysMoveTheSelectionAndSwitchTabs) {
  SettingsScreenState st = At(kDisplay, 0);
  // Up from the first row selects RESET TAB, down from it the first row; the selection cycles.
  EXPECT_FALSE(Frame(st, Press(ui::kNavUp)));
  EXPECT_EQ(st.row, 13);
  EXPECT_FALSE(Frame(st, Press(ui::kNavDown)));
  EXPECT_EQ(st.row, 0);
  Input repeat;
  repeat.fired[ui::kNavDown] = true;  // a repeat moves too
  Frame(st, repeat);
  EXPECT_EQ(st.row, 1);
  // Tabs wrap both ways and put the selection and the view at the top; both in one frame cancel.
  st.scroll = 3;
  Frame(st, Press(ui::kNavPrevTab));
  EXPECT_EQ(st.tab, kSystem);
  EXPECT_EQ(st.row, 0);
  EXPECT_EQ(st.scroll, 0);
  Frame(st, Press(ui::kNavNextTab));
  EXPECT_EQ(st.tab, kDisplay);
  Input both = Press(ui::kNavPrevTab);
  both.pressed[ui::kNavNextTab] = true;
  st.row = 2;
  Frame(st, both);
  EXPECT_EQ(st.tab, kDisplay);
  EXPECT_EQ(st.row, 0);
  // A tab index out of range is held to the tabs shown; back leaves.
  st.tab = 40;
  EXPECT_TRUE(Frame(st, Press(ui::kNavBack)));
  EXPECT_EQ(st.tab, kSystem);
}

TEST_F(SettingsScreenTest, ResettingARowAndATab) {
  zo2zori::SetSetting("aspect", "21:9");
  zo2zori::SetSetting("vsync", "on");
  zo2zori::SetSetting("msaa", "8x");
  SettingsScreenState st = At(kDisplay, 2);
  {
    zo2zori::testing::OutputCapture err;
    Frame(st, Press(ui::kNavReset));
    EXPECT_EQ(err.Lines(), std::vector<std::string>{"[settings] aspect = 4:3"});
  }
  EXPECT_EQ(st.status, "Aspect ratio reset to default.");
  EXPECT_FALSE(st.status_is_error);
  EXPECT_EQ(st.status_until, 1240u);
  EXPECT_EQ(zo2zori::Setting("aspect", "absent"), "absent");
  // Accept on RESET TAB resets every row of the tab shown, and no other tab's.
  st.row = 13;
  st.tick = 2000;
  zo2zori::testing::OutputCapture err;
  Frame(st, Press(ui::kNavAccept));
  const std::vector<std::string> lines = err.Lines();
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[0], "[settings] resolution = original");
  EXPECT_EQ(lines[12], "[settings] hdr_paper_white = 200");
  EXPECT_EQ(lines[13], "[settings] reset tab DISPLAY");
  EXPECT_EQ(st.status, "DISPLAY settings are back to their defaults.");
  EXPECT_EQ(st.status_until, 2240u);
  EXPECT_EQ(zo2zori::Setting("vsync", "absent"), "absent");
  EXPECT_EQ(zo2zori::Setting("msaa", "absent"), "8x");
  EXPECT_EQ(ReadSettingsFile().find("\nvsync="), std::string::npos);
  // Reset on RESET TAB is the tab's reset too.
  Frame(st, Press(ui::kNavReset));
  EXPECT_EQ(err.Lines().back(), "[settings] reset tab DISPLAY");
}

TEST_F(SettingsScreenTest, StepsAlongTheNumberGridAndAroundTheChoices) {
  struct Case {
    int tab, row;
    const char* key;
    const char* stored;  // null: absent
    int direction;
    const char* after;   // null: nothing applied
  } cases[] = {
      {kAudio, 0, "master_volume", "52", -1, "50"},  // off the grid: the nearest grid value on that side
      {kAudio, 0, "master_volume", "52", +1, "55"},
      {kAudio, 0, "master_volume", "50", -1, "45"},
      {kAudio, 0, "master_volume", "100", +1, nullptr},  // at the end: nothing, not even a log line
      {kAudio, 0, "master_volume", "0", -1, nullptr},
      {kAudio, 0, "master_volume", "150", +1, "100"},  // beyond the range: back to its end
      {kAudio, 0, "master_volume", "loud", +1, "5"},   // not a number: 0
      {kAudio, 0, "master_volume", nullptr, +1, "55"},
      {kDisplay, 12, "hdr_paper_white", "210", +1, "225"},
      {kDisplay, 2, "aspect", "5:4", +1, "16:10"},  // not among the values: the first one's next
      {kDisplay, 2, "aspect", "5:4", -1, "auto"},
      {kDisplay, 2, "aspect", nullptr, -1, "auto"},  // the cycle wraps
      {kDisplay, 2, "aspect", "auto", +1, "4:3"},
      {kSystem, 0, "renderer", "sdl", +1, "auto"},
      {kDisplay, 5, "fullscreen", "TRUE", +1, "off"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + (c.stored != nullptr ? c.stored : "(absent)") +
                 (c.direction < 0 ? " left" : " right"));
    zo2zori::RemoveSetting(c.key);
    if (c.stored != nullptr) zo2zori::SetSetting(c.key, c.stored);
    SettingsScreenState st = At(c.tab, c.row);
    Input in;
    in.fired[c.direction < 0 ? ui::kNavLeft : ui::kNavRight] = true;
    zo2zori::testing::OutputCapture err;
    Frame(st, in);
    if (c.after == nullptr) {
      EXPECT_EQ(err.Text(), "");
      EXPECT_EQ(zo2zori::Setting(c.key, "absent"), c.stored != nullptr ? c.stored : "absent");
    } else {
      EXPECT_EQ(err.Lines(), std::vector<std::string>{std::string("[settings] ") + c.key + " = " + c.after});
      EXPECT_EQ(zo2zori::Setting(c.key, "absent"), c.after);
    }
  }
  // Accept steps forward; on RESET TAB left and right do nothing.
  SettingsScreenState st = At(kAudio, 0);
  zo2zori::SetSetting("master_volume", "50");
  Frame(st, Press(ui::kNavAccept));
  EXPECT_EQ(zo2zori::Setting("master_volume", ""), "55");
  st.row = 1;
  Input sideways;
  sideways.fired[ui::kNavLeft] = sideways.fired[ui::kNavRight] = true;
  zo2zori::testing::OutputCapture err;
  Frame(st, sideways);
  EXPECT_EQ(err.Text(), "");
}

TEST_F(SettingsScreenTest, AKeyCaptureWaitsForTheKeysToBeUpThenBinds) {
  OpenDisplay();
  SettingsScreenState st = At(kKeyboard, 0);  // Move forward, W
  // The Enter that starts the capture is still down: the capture does not take it.
  Key(kVkEnter, true);
  Frame(st, Press(ui::kNavAccept));
  EXPECT_EQ(st.capture, 0);
  EXPECT_FALSE(st.capture_armed);
  EXPECT_EQ(st.capture_deadline, 1360u);
  st.tick++;
  Frame(st, Input{});
  EXPECT_FALSE(st.capture_armed);
  EXPECT_EQ(st.capture, 0);
  Key(kVkEnter, false);
  st.tick++;
  Frame(st, Input{});
  EXPECT_TRUE(st.capture_armed);
  // While it runs, back and the tab keys are ignored.
  Input other = Press(ui::kNavBack);
  other.pressed[ui::kNavNextTab] = true;
  EXPECT_FALSE(Frame(st, other));
  EXPECT_EQ(st.tab, kKeyboard);
  EXPECT_EQ(st.capture, 0);
  // S belongs to Move back: the two slots swap, both stored, and the status and log say so.
  Key(kVkS, true);
  zo2zori::testing::OutputCapture err;
  Frame(st, Input{});
  EXPECT_EQ(st.capture, -1);
  EXPECT_EQ(zo2zori::Setting("bind.keyboard.play.up", ""), "S");
  EXPECT_EQ(zo2zori::Setting("bind.keyboard.play.down", ""), "W");
  EXPECT_EQ(st.status, "Move forward bound to S.");
  EXPECT_EQ(st.status_until, st.tick + 240);
  EXPECT_EQ(err.Lines(), std::vector<std::string>{"[settings] bind.keyboard.play.up = S"});
  EXPECT_EQ(g_play_keys[4], kVkS);
  EXPECT_EQ(g_play_keys[6], kVkW);
  // Binding it back to W swaps again, and both return to their defaults: nothing stays in the file.
  Key(kVkS, false);
  Frame(st, Press(ui::kNavAccept));
  Frame(st, Input{});
  Key(kVkW, true);
  Frame(st, Input{});
  EXPECT_EQ(zo2zori::Setting("bind.keyboard.play.up", "absent"), "absent");
  EXPECT_EQ(zo2zori::Setting("bind.keyboard.play.down", "absent"), "absent");
  EXPECT_EQ(ReadSettingsFile().find("bind."), std::string::npos);
}

TEST_F(SettingsScreenTest, AKeyCaptureEnds) {
  OpenDisplay();
  const auto start = [&](SettingsScreenState& st) {
    Frame(st, Press(ui::kNavAccept));
    ASSERT_EQ(st.capture, st.row);
  };
  // Escape ends it with nothing stored.
  SettingsScreenState st = At(kKeyboard, 2);
  start(st);
  Frame(st, Input{});
  ASSERT_TRUE(st.capture_armed);
  Key(kVkEscape, true);
  zo2zori::testing::OutputCapture err;
  Frame(st, Input{});
  EXPECT_EQ(st.capture, -1);
  Key(kVkEscape, false);
  // A right click ends it.
  start(st);
  Frame(st, Pointer(10, 10, 4));
  EXPECT_EQ(st.capture, -1);
  // It waits up to and including its 360th tick, then ends.
  start(st);
  st.tick += 360;
  Frame(st, Input{});
  EXPECT_EQ(st.capture, st.row);
  st.tick++;
  Key(kVkS, true);
  Frame(st, Input{});
  EXPECT_EQ(st.capture, -1);
  Key(kVkS, false);
  // Without the focus and without a key script it takes no key.
  start(st);
  Frame(st, Input{});
  display->focused = false;
  Key(kVkS, true);
  Frame(st, Input{});
  EXPECT_EQ(st.capture, st.row);
  display->focused = true;
  Key(kVkS, false);
  Frame(st, Pointer(10, 10, 4));
  // A capture whose row is gone ends without binding.
  st.row = 28;
  start(st);
  st.tab = kSystem;
  Frame(st, Input{});
  EXPECT_EQ(st.capture, -1);
  EXPECT_EQ(err.Text(), "");
  EXPECT_EQ(ReadSettingsFile().find("bind."), std::string::npos);
}

TEST_F(SettingsScreenTest, TheWheelScrollsOnlyALongTab) {
  SettingsScreenState st = At(kDisplay, 0);
  Input wheel = Pointer(300, 300);
  wheel.wheel = -10;  // towards the player: down the list
  Frame(st, wheel);
  EXPECT_EQ(st.scroll, 4);  // 13 rows, 9 in view
  EXPECT_EQ(st.row, 4);     // the selection stays in view
  wheel.wheel = 1.4f;
  Frame(st, wheel);
  EXPECT_EQ(st.scroll, 3);
  EXPECT_EQ(st.row, 4);
  wheel.wheel = 10;
  st.row = 12;
  Frame(st, wheel);
  EXPECT_EQ(st.scroll, 0);
  EXPECT_EQ(st.row, 8);
  st.row = 13;  // RESET TAB stays selected
  wheel.wheel = -2;
  Frame(st, wheel);
  EXPECT_EQ(st.scroll, 2);
  EXPECT_EQ(st.row, 13);
  SettingsScreenState system = At(kSystem, 0);
  Frame(system, wheel);
  EXPECT_EQ(system.scroll, 0);
}

TEST_F(SettingsScreenTest, ClicksOnTheRowsArrowsAndSlider) {
  struct Case {
    int tab, row;
    const char* key;
    const char* stored;
    float x;
    const char* after;
  } cases[] = {
      // A choice: the left arrow's zone, 594 up to 632 (the arrow and 6 more), steps back.
      {kDisplay, 2, "aspect", "16:9", 594, "16:10"},
      {kDisplay, 2, "aspect", "16:9", 631.9f, "16:10"},
      {kDisplay, 2, "aspect", "16:9", 632, "21:9"},
      {kDisplay, 2, "aspect", "16:9", 880, "21:9"},
      {kDisplay, 2, "aspect", "16:9", 100, "21:9"},  // the label steps forward too
      {kDisplay, 2, "aspect", "16:9", 593.9f, "21:9"},
      // A number: its track 638 to 766 with 6 of slack takes the value under the pointer.
      {kAudio, 0, "master_volume", "50", 632, "0"},
      {kAudio, 0, "master_volume", "50", 772, "100"},
      {kAudio, 0, "master_volume", "50", 638 + 128 * 0.3f, "30"},
      {kAudio, 0, "master_volume", "50", 631.9f, "45"},  // the arrow zone
      {kAudio, 0, "master_volume", "50", 772.5f, "55"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " at x " + std::to_string(c.x));
    zo2zori::SetSetting(c.key, c.stored);
    SettingsScreenState st = At(c.tab, 0);
    Frame(st, Pointer(c.x, RowY(c.row), 1));
    EXPECT_EQ(st.row, c.row);
    EXPECT_EQ(zo2zori::Setting(c.key, ""), c.after);
    EXPECT_EQ(st.dragging, std::string(c.key) == "master_volume" && c.x >= 632 && c.x <= 772);
  }
  // A drag follows the pointer while the button is held, even off the track; release ends it.
  zo2zori::SetSetting("master_volume", "50");
  SettingsScreenState st = At(kAudio, 0);
  Frame(st, Pointer(702, RowY(0), 1, 1));
  EXPECT_TRUE(st.dragging);
  EXPECT_EQ(st.drag_row, 0);
  {
    zo2zori::testing::OutputCapture err;
    Frame(st, Pointer(702, RowY(0), 0, 1, true));  // the same value: nothing applied
    EXPECT_EQ(err.Text(), "");
  }
  Frame(st, Pointer(900, 400, 0, 1, true));
  EXPECT_EQ(zo2zori::Setting("master_volume", ""), "100");
  Frame(st, Pointer(900, 400, 0, 0, true));
  EXPECT_FALSE(st.dragging);
  EXPECT_EQ(st.drag_row, -1);
  Frame(st, Pointer(600, 400, 0, 1, true));
  EXPECT_EQ(zo2zori::Setting("master_volume", ""), "100");
  // A click on a binding row starts a capture wherever it lands.
  SettingsScreenState keys = At(kKeyboard, 0);
  Frame(keys, Pointer(620, RowY(3), 1));
  EXPECT_EQ(keys.capture, 3);
}

TEST_F(SettingsScreenTest, ClicksOnTabsBadgesHintsAndResetTab) {
  const ui::SettingsLayout l = ui::ComputeSettingsLayout(1280, 720, ui::BuildSettingsTabs(true));
  const auto centre = [](const ui::RectF& r) { return std::pair<float, float>(r.x + r.w / 2, r.y + r.h / 2); };
  SettingsScreenState st = At(kDisplay, 5);
  st.scroll = 2;
  auto [tx, ty] = centre(l.tabs[3]);
  EXPECT_FALSE(Frame(st, Pointer(tx, ty, 1)));
  EXPECT_EQ(st.tab, 3);
  EXPECT_EQ(st.row, 0);
  EXPECT_EQ(st.scroll, 0);
  st.row = 4;
  Frame(st, Pointer(tx, ty, 1));  // the tab shown already: nothing moves
  EXPECT_EQ(st.row, 4);
  auto [px, py] = centre(l.prev_tab);
  Frame(st, Pointer(px, py, 1));
  EXPECT_EQ(st.tab, 2);
  auto [nx, ny] = centre(l.next_tab);
  Frame(st, Pointer(nx, ny, 1));
  Frame(st, Pointer(nx, ny, 1));
  EXPECT_EQ(st.tab, 4);
  // Hovering moves the selection: over a row, over RESET TAB; not past the last row.
  st = At(kSystem, 0);
  Frame(st, Pointer(300, RowY(3), 0, 0, true));
  EXPECT_EQ(st.row, 3);
  Frame(st, Pointer(300, RowY(8), 0, 0, true));  // below SYSTEM's 8 rows
  EXPECT_EQ(st.row, 3);
  Frame(st, Pointer(300, RowY(3), 0, 0, false));  // no motion, no change
  auto [rx, ry] = centre(l.reset_tab);
  Frame(st, Pointer(rx, ry, 0, 0, true));
  EXPECT_EQ(st.row, 8);
  // The DEFAULT hint resets the selected row, RESET TAB the tab; BACK and a right click leave.
  zo2zori::SetSetting("fps_counter", "on");
  st = At(kSystem, 1);
  auto [dx, dy] = centre(l.reset_row);
  Frame(st, Pointer(dx, dy, 1));
  EXPECT_EQ(st.status, "FPS counter reset to default.");
  EXPECT_EQ(zo2zori::Setting("fps_counter", "absent"), "absent");
  {
    zo2zori::testing::OutputCapture err;
    Frame(st, Pointer(rx, ry, 1));
    EXPECT_EQ(err.Lines().back(), "[settings] reset tab SYSTEM");
    EXPECT_EQ(st.row, 8);
  }
  auto [bx, by] = centre(l.back);
  EXPECT_TRUE(Frame(st, Pointer(bx, by, 1)));
  EXPECT_TRUE(Frame(st, Pointer(bx, by, 4)));
  EXPECT_FALSE(Frame(st, Pointer(bx, by, 0)));
  // A pointer off the canvas does nothing; a click on the list's right edge is outside it.
  st = At(kDisplay, 0);
  EXPECT_FALSE(Frame(st, Pointer(-1, RowY(2), 1, 0, true)));
  EXPECT_FALSE(Frame(st, Pointer(1280, 700, 1, 0, true)));
  Frame(st, Pointer(900, RowY(2), 1, 0, true));
  EXPECT_EQ(st.row, 0);
  EXPECT_EQ(zo2zori::Setting("aspect", "absent"), "absent");
}

TEST_F(SettingsScreenTest, TheFooterShowsTheSettingsPath) {
  const std::string path70 = "/home/player/games/karvath-2-pc-port/configuration/pc_settings.ini";
  const std::string seventy = path70 + std::string(70 - path70.size(), 'x');
  ASSERT_EQ(seventy.size(), 70u);
  EXPECT_EQ(ui::SavedToText(seventy), "Saved to ..." + seventy.substr(15));
  EXPECT_EQ(ui::SavedToText(""), "Saved to pc_settings.ini");
  EXPECT_EQ(ui::SavedToText(std::string(58, 'a')), "Saved to " + std::string(58, 'a'));
  EXPECT_EQ(ui::SavedToText(std::string(59, 'a')), "Saved to ..." + std::string(55, 'a'));
}

// The picture of the screen over the static backdrop.
std::vector<u32> Render(SettingsScreenState st, bool launcher, ui::SettingsLayout* layout = nullptr) {
  std::vector<u32> pixels = ui::GetStaticBackdrop(1280, 720);
  ui::Canvas canvas(1280, 720, &pixels);
  ui::RenderSettingsOnCanvas(canvas, st, launcher, layout);
  return pixels;
}

int Differences(const std::vector<u32>& a, const std::vector<u32>& b, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += a[static_cast<size_t>(y) * 1280 + x] != b[static_cast<size_t>(y) * 1280 + x];
  return n;
}

TEST_F(SettingsScreenTest, TheDrawingClampsTheStateAndShowsTheRightNotes) {
  // The state is held to the tabs, rows and a view that shows the selection.
  SettingsScreenState st = At(99, 12);
  ui::SettingsLayout l;
  Render(st, true, &l);
  std::vector<u32> pixels = ui::GetStaticBackdrop(1280, 720);
  ui::Canvas canvas(1280, 720, &pixels);
  st = At(99, -3);
  ui::RenderSettingsOnCanvas(canvas, st, true, &l);
  EXPECT_EQ(st.tab, kSystem);
  EXPECT_EQ(st.row, 0);
  EXPECT_EQ(l.visible_rows, 9);
  st = At(kDisplay, 12);
  ui::RenderSettingsOnCanvas(canvas, st, true, nullptr);
  EXPECT_EQ(st.scroll, 4);
  st.row = 13;
  st.scroll = 0;
  ui::RenderSettingsOnCanvas(canvas, st, true, nullptr);
  EXPECT_EQ(st.scroll, 4);
  st.row = 0;
  ui::RenderSettingsOnCanvas(canvas, st, true, nullptr);
  EXPECT_EQ(st.scroll, 0);

  // The note under the renderer's values, by its exact text: the picture of a row without a note
  // with the note drawn over it, against the renderer's picture, over the note's lines.
  const float y0 = 88 + 520 - 132;
  for (bool launcher : {true, false}) {
    SCOPED_TRACE(launcher ? "in the launcher" : "in the game");
    const int system = launcher ? kSystem : static_cast<int>(ui::BuildSettingsTabs(false).size()) - 1;
    std::vector<u32> expected = Render(At(system, 1), launcher);  // FPS counter
    ui::Canvas over(1280, 720, &expected);
    ui::DrawTextWrapped(over, ui::FontId::Rajdhani600, 14, 18,
                        launcher ? "Saved immediately. Applies when you sortie."
                                 : "Saved immediately. Applies the next time the game starts.",
                        962, y0 + 74, 264, 46, ui::kAmber);
    const std::vector<u32> renderer = Render(At(system, 0), launcher);
    EXPECT_EQ(Differences(renderer, expected, 962, static_cast<int>(y0 + 66), 1244, static_cast<int>(y0 + 128)), 0);
    EXPECT_GT(Differences(renderer, Render(At(system, 1), launcher), 962, static_cast<int>(y0 + 66), 1244,
                          static_cast<int>(y0 + 128)),
              100);
  }

  // A capture changes the row's value box, the NOW line and the band, nothing else.
  SettingsScreenState idle = At(kKeyboard, 1);
  SettingsScreenState capturing = idle;
  capturing.capture = 1;
  const std::vector<u32> a = Render(idle, true), b = Render(capturing, true);
  const int value_box = Differences(a, b, 626, 192, 862, 236);  // row 1's value
  const int now = Differences(a, b, 1100, static_cast<int>(y0), 1228, static_cast<int>(y0 + 28));
  const int band = Differences(a, b, 36, 622, 1244, 660);
  EXPECT_GT(value_box, 50);
  EXPECT_GT(now, 20);
  EXPECT_GT(band, 50);
  EXPECT_EQ(Differences(a, b, 0, 0, 1280, 720), value_box + now + band);
}

}  // namespace
}  // namespace kv2::launcher_test
