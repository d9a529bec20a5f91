// The PC menu on the shared fake display: opening and closing (F9, L3 with R3), the text lines,
// navigation, the DISPLAY rows' values and what they store, release gating with the neutral pad,
// tabs with the game layer's pages, binding capture with its time-out, the custom menu, and the
// mouse over the panel rectangle.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "host/base/settings.h"
#include "host/gs/high_fps.h"
#include "host/sound/audio.h"
#include "host/window/dbc.h"
#include "host/window/pc_menu.h"
#include "tests/window/window_kit.h"

namespace zo2zori::window_test {
namespace {

using testing::OutputCapture;

constexpr int kF9 = 0x78, kUp = 0x26, kDown = 0x28, kLeft = 0x25, kRight = 0x27, kEnter = 0x0D, kEscape = 0x1B,
              kPageDown = 0x22;

class PcMenuTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    testing::WindowNeighbours().pc_menu_open = PcMenuOpen;
    d_ = Open();
  }
  // One menu step with exactly these keys held.
  void Step(std::initializer_list<int> keys = {}) {
    d_->keys_down.clear();
    for (int k : keys) d_->keys_down.insert(KeyScancode(k));
    UpdatePcMenu();
  }
  // Press and release.
  void Tap(int key) {
    Step({key});
    Step();
  }
  std::vector<std::string> Lines() const { return testing::OverlayLines(); }
  void Mouse(float x, float y, u32 pressed, u32 held = 0, float wheel = 0, bool moved = false) {
    d_->panel_mouse = {true, x, y, held, pressed, wheel, moved};
    Step();
  }
  testing::FakeDisplay* d_ = nullptr;
};

const std::vector<std::string> kDisplayLines = {
    "PC SETTINGS > DISPLAY",
    "> Resolution   < Original (640x448) >",
    "  Aspect ratio   < 4:3 >",
    "  Fullscreen   < Off >",
    "  Fullscreen mode   < Borderless >",
    "  V-sync   < Off >",
    "  Frame pacing   < On >",
    "  VRR   < Off >",
    "  GPU boost   < On >",
    "  Native renderer   < On >",
    "  HDR   < Off >",
};

TEST_F(PcMenuTest, F9OpensOnceAndTheLinesFollowTheSelection) {
  OutputCapture err;
  Step({kF9});
  Step({kF9});  // held: no second toggle
  EXPECT_TRUE(testing::PcMenu().open);
  EXPECT_EQ(Lines(), kDisplayLines);
  Tap(kDown);
  std::vector<std::string> expected = kDisplayLines;
  expected[1][0] = ' ';
  expected[2][0] = '>';
  EXPECT_EQ(Lines(), expected);
  Tap(kUp);
  Tap(kUp);  // from the first row to the last
  EXPECT_EQ(Lines().back(), "> HDR   < Off >");
  Tap(kDown);  // and round to the first
  EXPECT_EQ(Lines()[1], kDisplayLines[1]);
  Tap(kF9);
  EXPECT_FALSE(testing::PcMenu().open);
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(err.Text(), "[pc menu] open\n[pc menu] closed\n");
  // HDR on shows its two brightness rows.
  SetSetting("hdr", "on");
  Tap(kF9);
  EXPECT_EQ(Lines().size(), kDisplayLines.size() + 2);
  EXPECT_EQ(Lines().back(), "  HDR paper white   < 200 nits >");
}

// The frame-rate row that suits the game shows once the high-frame-rate stepper is configured: the
// one offering 30 for a game of half a step a blank, the one offering 60 for one step.
TEST_F(PcMenuTest, TheFrameRateRowFollowsTheGamesOwnRate) {
  Tap(kF9);
  EXPECT_EQ(Lines(), kDisplayLines) << "not configured: no frame-rate row";
  HighFpsGame game;
  game.steps_per_blank = 1.0;
  HighFpsConfigure(game);
  Tap(kF9);
  Tap(kF9);
  std::vector<std::string> expected = kDisplayLines;
  expected.insert(expected.begin() + 7, "  Frame rate    < 60 (the game's) >");
  EXPECT_EQ(Lines(), expected);
  game.steps_per_blank = 0.5;
  HighFpsConfigure(game);
  SetSetting("frame_rate", "144");
  Tap(kF9);
  Tap(kF9);
  expected[7] = "  Frame rate   < 144 >";
  EXPECT_EQ(Lines(), expected);
}

TEST_F(PcMenuTest, ControllerToggleNeedsL3AndR3Together) {
  testing::FakeDisplay::Controller pad;
  d_->controllers.push_back(pad);
  for (u16 buttons : {u16(1u << 1), u16(1u << 2)}) {
    d_->controllers[0].state.buttons = buttons;
    Step();
    d_->controllers[0].state.buttons = 0;
    Step();
    EXPECT_FALSE(testing::PcMenu().open);
  }
  d_->controllers[0].state.buttons = (1u << 1) | (1u << 2);
  Step();
  EXPECT_TRUE(testing::PcMenu().open);
  d_->controllers[0].state.buttons = 1u << 6;  // DPAD DOWN
  Step();
  EXPECT_EQ(testing::PcMenu().row, 1);
}

// The menu's change reaches pc_settings.ini; a value outside a row's list counts as its first.
TEST_F(PcMenuTest, ChangesAreStoredAndEchoed) {
  SetSetting("frame_pacing", "off");
  Tap(kF9);
  for (int i = 0; i < 5; ++i) Tap(kDown);
  EXPECT_EQ(Lines()[6], "> Frame pacing   < Off >");
  OutputCapture err;
  Tap(kRight);
  EXPECT_NE(ReadSettingsFile().find("frame_pacing=on\n"), std::string::npos) << ReadSettingsFile();
  EXPECT_EQ(Lines()[6], "> Frame pacing   < On >");
  EXPECT_EQ(err.Text(), "[pc menu] Frame pacing: on\n");
  SetSetting("frame_pacing", "junk");
  Tap(kLeft);  // reads "off": a step either way writes "on"
  EXPECT_EQ(Setting("frame_pacing", ""), "on");
  Tap(kLeft);
  EXPECT_EQ(Setting("frame_pacing", ""), "off");
}

TEST_F(PcMenuTest, DisplayRowsReadAndStoreTheirSettings) {
  const std::vector<Choice>& c = Choices();
  ASSERT_EQ(c.size(), 17u);
  auto row = [&](const std::string& label) -> const Choice& {
    for (const Choice& ch : c)
      if (label == ch.label) return ch;
    ADD_FAILURE() << label;
    return c[0];
  };
  for (const Choice& ch : c) {
    EXPECT_FALSE(ch.values.empty()) << ch.label;
    EXPECT_EQ(ch.values.size(), ch.value_labels.size()) << ch.label;
    EXPECT_EQ(ch.values.size(), ch.captions.size()) << ch.label;
  }
  SetSetting("resolution", "9x");
  Tap(kF9);
  EXPECT_EQ(Lines()[1], "> Resolution   < 9x >");
  Tap(kRight);
  EXPECT_EQ(Setting("resolution", ""), "2x");
  SetSetting("resolution", "9x");
  Tap(kLeft);
  EXPECT_EQ(Setting("resolution", ""), "display");
  // HDR peak: 1000 → 1100; a value off the list (350) counts as 400.
  SetWindowHdrPeakNits(350);
  row("HDR peak brightness").set("500");
  EXPECT_EQ(WindowHdrPeakNits(), 500);
  row("HDR peak brightness").set(" +1100xyz");
  EXPECT_EQ(row("HDR peak brightness").get(), "1100");
  // The frame-rate rows keep the display's refresh for 144, display and unlocked (in exclusive
  // full screen without VRR; otherwise it is kept anyway).
  SetSetting("fullscreen_mode", "exclusive");
  row("Frame rate ").set("144");
  EXPECT_EQ(d_->Calls().back(), "SetKeepRefresh(1)");
  EXPECT_EQ(row("Frame rate").get(), "144");
  row("Frame rate ").set("120");
  EXPECT_EQ(d_->Calls().back(), "SetKeepRefresh(0)");
  // The live window's fullscreen shows at once; the upscaler's factor is its own.
  d_->fullscreen = true;
  EXPECT_EQ(row("Fullscreen").get(), "on");
  row("HD texture scale").set("4x");
  EXPECT_EQ(row("HD texture scale").get(), "4x");
  EXPECT_EQ(Setting("hd_texture_scale", ""), "4x");
  row("Native renderer").set("yes");
  EXPECT_EQ(Setting("native_renderer", ""), "off");
}

// Closing with Escape held keeps the game's pad neutral until every menu key is up.
TEST_F(PcMenuTest, TheGameGetsANeutralPadUntilTheMenuKeysAreReleased) {
  u8 neutral[18], pad[18];
  NeutralPadData(neutral);
  Tap(kF9);
  EXPECT_TRUE(PcMenuOpen());
  Step({kEscape, kEnter});
  EXPECT_FALSE(testing::PcMenu().open);
  EXPECT_TRUE(PcMenuOpen());
  PadData(0, pad);
  EXPECT_EQ(std::memcmp(pad, neutral, 18), 0);
  Step({kEnter});
  EXPECT_TRUE(PcMenuOpen());
  PadData(0, pad);
  EXPECT_EQ(std::memcmp(pad, neutral, 18), 0);
  Step({kEnter, 0x58});  // a game key alone does not hold the menu
  Step({0x58});
  EXPECT_FALSE(PcMenuOpen());
}

TEST_F(PcMenuTest, TabsOfTheGameLayerAndTheirRows) {
  static int g_value = 0;
  AddPortOptions({{"GAME",
                   "Subtitles",
                   "Words under the voices.",
                   {"Off", "On"},
                   [] { return g_value; },
                   [](int v) { g_value = v; }},
                  {"EXTRA", "Nothing", "", {"A"}, nullptr, nullptr}});
  AddPortOptions({{"GAME", "Bad", "", {"A", "B"}, [] { return 7; }, nullptr}});
  bindings::PanelPage page;
  page.name = "CAMERA";
  page.table = "camera";
  page.device = bindings::Keyboard;
  page.defaults.fill(0);
  page.defaults[14] = 'Z';
  page.rows = {{14, "Turn"}};
  AddPanelPage(page);
  OutputCapture err;
  Tap(kF9);
  Tap(kPageDown);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"PC SETTINGS > AUDIO", "> Master volume   < 50% >"}));
  Tap(kLeft);
  EXPECT_EQ(AudioVolume(), 45);
  Tap(kPageDown);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"PC SETTINGS > GAME", "> Subtitles   < Off >", "  Bad   < ? >"}));
  Tap(kRight);
  EXPECT_EQ(g_value, 1);
  Tap(kPageDown);
  Tap(kPageDown);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"PC SETTINGS > CAMERA", "> Turn   < Z >", "  Defaults   < RESET >"}));
  Tap(kPageDown);
  EXPECT_EQ(Lines()[0], "PC SETTINGS > KEYBOARD");
  EXPECT_EQ(Lines().size(), 17u);
  Tap(kPageDown);
  EXPECT_EQ(Lines()[0], "PC SETTINGS > DISPLAY");
  EXPECT_EQ(err.Text(),
            "[pc menu] open\n[pc menu] tab AUDIO\n[pc menu] AUDIO: master volume 45%\n[pc menu] tab GAME\n"
            "[pc menu] GAME: Subtitles On\n[pc menu] tab EXTRA\n[pc menu] tab CAMERA\n[pc menu] tab KEYBOARD\n"
            "[pc menu] tab DISPLAY\n");
  // Reopening starts on DISPLAY's first row.
  Tap(kPageDown);
  Tap(kF9);
  Tap(kF9);
  EXPECT_EQ(testing::PcMenu().tab_name, "DISPLAY");
}

// A capture ignores a key held when it starts, binds the next one, and times out after 300 steps.
TEST_F(PcMenuTest, BindingCaptureWaitsForAFreshKeyAndTimesOut) {
  Tap(kF9);
  Tap(kPageDown);
  Tap(kPageDown);  // KEYBOARD
  ASSERT_EQ(testing::PcMenu().tab_name, "KEYBOARD");
  Tap(kDown);      // DPAD DOWN
  OutputCapture err;
  Step({kEnter});
  EXPECT_EQ(Lines()[2], "> DPAD DOWN   < PRESS A KEY >");
  EXPECT_EQ(Lines()[1].find("PRESS"), std::string::npos);
  Step({kEnter, 'K'});  // still held from the start: ignored
  EXPECT_EQ(testing::PcMenu().binding, 1);
  Step();
  Step({'K'});
  EXPECT_EQ(testing::PcMenu().binding, -1);
  EXPECT_EQ(bindings::GameKeys()[6], 'K');
  EXPECT_EQ(Lines()[2], "> DPAD DOWN   < K >");
  EXPECT_NE(ReadSettingsFile().find("bind.keyboard.game.down=K\n"), std::string::npos) << ReadSettingsFile();
  Step();
  Step({kEnter});
  for (int i = 0; i < 300; ++i) Step();
  EXPECT_EQ(testing::PcMenu().binding, 1);
  Step();
  EXPECT_EQ(testing::PcMenu().binding, -1);
  EXPECT_EQ(bindings::GameKeys()[6], 'K');
  EXPECT_EQ(err.Text(), "[pc menu] DPAD DOWN: waiting for its key\n[pc menu] DPAD DOWN: K\n"
                        "[pc menu] DPAD DOWN: waiting for its key\n[pc menu] DPAD DOWN: left as it was\n");
}

TEST_F(PcMenuTest, ControllerPageCapturesAButtonAndEscapeDoesNotCancel) {
  static int g_changes = 0;
  bindings::PanelPage page;
  page.name = "PAD";
  page.table = "pad";
  page.device = bindings::Controller;
  for (int i = 0; i < 16; ++i) page.defaults[i] = i;
  page.rows = {{14, "Jump"}};
  page.on_change = [] { ++g_changes; };
  AddPanelPage(page);
  d_->controllers.emplace_back();
  Tap(kF9);
  Tap(kPageDown);
  Tap(kPageDown);
  Tap(kEnter);
  EXPECT_EQ(Lines()[1], "> Jump   < PRESS A BUTTON >");
  Tap(kEscape);
  EXPECT_EQ(testing::PcMenu().binding, 0);
  d_->controllers[0].state.buttons = (1u << 12) | (1u << 15);  // TRIANGLE and SQUARE: the lowest
  Step();
  EXPECT_EQ(testing::PcMenu().binding, -1);
  EXPECT_EQ(bindings::Load(bindings::Controller, "pad", page.defaults, false)[14], 12);
  EXPECT_EQ(bindings::Load(bindings::Controller, "pad", page.defaults, false)[12], 14);  // swapped
  EXPECT_EQ(g_changes, 1);
  d_->controllers[0].state.buttons = 0;
  Tap(kDown);
  Tap(kEnter);  // Defaults
  EXPECT_EQ(bindings::Load(bindings::Controller, "pad", page.defaults, false)[14], 14);
  EXPECT_EQ(g_changes, 2);
}

TEST_F(PcMenuTest, ACustomMenuReplacesTheBuiltInOne) {
  static int g_updates = 0;
  static bool g_custom_open = true;
  SetCustomPcMenu({[] { ++g_updates; }, [] { return g_custom_open; }, nullptr});
  Tap(kF9);
  EXPECT_EQ(g_updates, 2);
  EXPECT_FALSE(testing::PcMenu().open);
  EXPECT_TRUE(PcMenuOpen());
  g_custom_open = false;
  EXPECT_FALSE(PcMenuOpen());
}

// The mouse at positions computed from the panel metrics of a 1280 × 720 window.
TEST_F(PcMenuTest, TheMouseSwitchesTabsStepsRowsDragsTheVolumeAndCloses) {
  d_->pixel_width = 1280;
  d_->pixel_height = 720;
  const testing::PanelGeometry g = testing::Panel(1280, 720);
  EXPECT_EQ(g.s, 0.7);  // 720 / 1080 clamped
  EXPECT_EQ(g.width, 784);
  EXPECT_EQ(g.height, 462);
  EXPECT_EQ(g.left, 248);
  EXPECT_EQ(g.top, 129);
  EXPECT_EQ(g.visible, 10);  // (462 - 64 - 58) / 33
  SetAudioVolume(20);
  Tap(kF9);
  const float tab_x = g.left + 10, row_x = g.left + g.tab_column + 10;
  OutputCapture err;
  // A click just under the header is the first tab; one on the header does nothing.
  Mouse(tab_x, g.top + g.header + 12 * g.s + 44 * g.s + 2, 1);  // second tab: AUDIO
  EXPECT_EQ(testing::PcMenu().tab_name, "AUDIO");
  Mouse(tab_x, g.top + g.header - 2, 1);
  EXPECT_EQ(testing::PcMenu().tab_name, "AUDIO");
  Mouse(tab_x, g.top + g.header + 1, 1);
  EXPECT_EQ(testing::PcMenu().tab_name, "DISPLAY");
  EXPECT_EQ(err.Text(), "");  // no tab message for clicks
  // Hover selects, a click steps the row forward; the left arrow zone steps it back.
  Mouse(row_x, g.top + g.y0 + g.row_height * 5 + 3, 0, 0, 0, true);
  EXPECT_EQ(testing::PcMenu().row, 5);
  Mouse(row_x, g.top + g.y0 + g.row_height * 5 + 3, 1);
  EXPECT_EQ(Setting("frame_pacing", ""), "off");
  Mouse(g.left + g.box_left + 5, g.top + g.y0 + g.row_height * 5 + 3, 1);
  EXPECT_EQ(Setting("frame_pacing", ""), "on");
  // The volume bar, dragged past both ends.
  Mouse(tab_x, g.top + g.header + 12 * g.s + 44 * g.s + 2, 1);
  const float bar_y = g.top + g.y0 + 3;
  Mouse(g.left + (g.bar_a + g.bar_b) / 2.0f, bar_y, 1, 1);
  EXPECT_EQ(AudioVolume(), 50);
  Mouse(g.left + g.bar_b + 200, bar_y, 0, 1);
  EXPECT_EQ(AudioVolume(), 100);
  Mouse(g.left + g.bar_b + 300, bar_y, 0, 1);  // unchanged: no message
  Mouse(0, bar_y, 0, 1);
  EXPECT_EQ(AudioVolume(), 0);
  Mouse(0, bar_y, 0, 0);  // released
  Mouse(g.left + g.bar_b + 200, bar_y, 0, 0);
  EXPECT_EQ(AudioVolume(), 0);
  // Outside the bar's grab span on the volume row: a step of 5.
  Mouse(g.left + g.box_right - 5, bar_y, 1);
  EXPECT_EQ(AudioVolume(), 5);
  // A right click cancels a capture first, then closes.
  Tap(kPageDown);  // the KEYBOARD tab
  Mouse(row_x, g.top + g.y0 + 3, 1);
  EXPECT_EQ(testing::PcMenu().binding, 0);
  Mouse(row_x, g.top + g.y0 + g.row_height + 3, 0, 0, 0, true);  // hovering does nothing now
  EXPECT_EQ(testing::PcMenu().row, 0);
  Mouse(5, 5, 4);
  EXPECT_EQ(testing::PcMenu().binding, -1);
  EXPECT_TRUE(testing::PcMenu().open);
  // The wheel scrolls from anywhere; the selection follows.
  Mouse(5, 5, 0, 0, -20.0f);
  EXPECT_EQ(testing::PcMenu().scroll, 16 - g.visible);
  EXPECT_EQ(testing::PcMenu().row, 16 - g.visible);
  Mouse(5, 5, 4);
  EXPECT_FALSE(testing::PcMenu().open);
  EXPECT_EQ(err.Text(),
            "[pc menu] Frame pacing: off\n[pc menu] Frame pacing: on\n[pc menu] AUDIO: master volume 50%\n"
            "[pc menu] AUDIO: master volume 100%\n[pc menu] AUDIO: master volume 0%\n[pc menu] AUDIO: master volume "
            "5%\n"
            "[pc menu] tab KEYBOARD\n[pc menu] DPAD UP: waiting for its key\n[pc menu] DPAD UP: left as it was\n"
            "[pc menu] closed\n");
}

}  // namespace
}  // namespace zo2zori::window_test
