// The controls' tables and mappings, straight from their definitions: the default key tables and
// their reloads, keyboard keys, mouse buttons with the wheel's pulses, the modern controller layout,
// the mouse sensitivity's parsing, and the "CONTROLS" option rows and keyboard binding pages with
// their exact texts and their get/set round trips.
#include "game/controls.h"
#include "game/prompts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "host/base/settings.h"
#include "host/window/dbc.h"
#include "host/window/pc_menu.h"
#include "tests/game/game_kit.h"

namespace kv2::test {
namespace {

namespace bindings = zo2zori::bindings;

// ---- key tables ----

TEST_F(GameLayerTest, KeyTablesAreTheDefaultsUnderTheStoredBindings) {
  // A table has 16 slots indexed by button and holds virtual-key codes, where a letter is its
  // capital's ASCII code. Slot 4 is "Move forward" on the play page, so 0x57 there is W. Zero
  // means unbound, as in slots 8, 9 and 11.
  EXPECT_EQ(DefaultGameplayKeys(),
            (bindings::Table{0x4D, 0xA0, 0x43, 0x0D, 0x57, 0x44, 0x53, 0x41, 0, 0, 0x52, 0, 0x51, 0x45, 0x20, 0x46}));
  // The same slots serve the menus with other keys: slot 14, Cross, is 0x58, the X key, and slots
  // 4 to 7 are the arrows. Slots 1 and 2, L3 and R3, start unbound.
  EXPECT_EQ(DefaultMenuKeys(), (bindings::Table{0x08, 0, 0, 0x0D, 0x26, 0x27, 0x28, 0x25, 0x31, 0x33, 0x51, 0x45, 0x56,
                                                0x43, 0x58, 0x5A}));
  // The first use loads both tables with the player's bindings.
  zo2zori::SetSetting("bind.keyboard.play.up", "I");
  // Both bindings have to be stored before the first use below, because the tables are cached from
  // then on. "up" lands in slot 4 and "cross" in slot 14, so "I" and "K" are expected as 0x49 and
  // 0x4B.
  zo2zori::SetSetting("bind.keyboard.game.cross", "K");
  zo2zori::SetSetting("button_prompts", "keyboard");
  Write32(kKeyAssignTablePointer, kKeyAssignSlotAddrs[0]);
  RegisterControlOverrides();
  testing::KeyboardMapper();
  EXPECT_EQ(g_play_keys[4], 0x49);
  EXPECT_EQ(g_menu_keys[14], 0x4B);
  EXPECT_EQ(Label(9), "K") << "the key-assignment screen's CROSS";
  // A changed binding is read again only by its reload; the menu table's reload redraws the prompts.
  zo2zori::SetSetting("bind.keyboard.play.up", "NONE");
  zo2zori::SetSetting("bind.keyboard.game.cross", "J");
  EXPECT_EQ(g_play_keys[4], 0x49);
  ReloadPlayKeys();
  EXPECT_EQ(g_play_keys[4], 0);
  // "J" is already stored for cross, but reloading the play table must leave the menu table and
  // its prompt alone.
  EXPECT_EQ(Label(9), "K");
  ReloadMenuKeys();
  EXPECT_EQ(g_menu_keys[14], 0x4A);
  EXPECT_EQ(Label(9), "J");
}

// ---- keyboard ----

std::set<int> g_held;
// Passed to the mapper as its key query, so a test chooses the pressed keys by assigning g_held
// before the call.
bool Held(int code) { return g_held.count(code) != 0; }

TEST(KeyboardMapping, EachPlayKeyAddsItsAction) {
  // The expected values are built from the same masks the mapper receives, so the test checks
  // which action a key selects and not a fixed button bit.
  const ActionMasks m = DistinctMasks();
  struct Case {
    int key;
    u16 want;
  };
  // C gives both look directions at once, which is how centering the camera is expressed. M, Enter
  // and Escape give kSelect and kStart directly, not through the masks. The four arrows work
  // although the default table doesn't hold them, while X and 1 are in neither group and give 0.
  const Case cases[] = {
      {'W', m[kMoveForward]},
      {'S', m[kMoveBack]},
      {'A', m[kStrafeLeft]},
      {'D', m[kStrafeRight]},
      {' ', m[kBoost]},
      {0xA0, m[kOverBoost]},
      {'F', m[kFire]},
      {'E', m[kBlade]},
      {'Q', m[kChangeWeapon]},
      {'R', m[kExtension]},
      {'C', static_cast<u16>(m[kLookUp] | m[kLookDown])},
      {'M', kSelect},
      {0x0D, kStart},
      {0x1B, kStart},
      {0x25, m[kTurnLeft]},
      {0x27, m[kTurnRight]},
      {0x26, m[kLookUp]},
      {0x28, m[kLookDown]},
      {'X', 0},
      {'1', 0},
  };
  for (const Case& c : cases) {
    g_held = {c.key};
    EXPECT_EQ(MapNativeKeyboardGameplay(DefaultGameplayKeys(), m, Held), c.want) << "key " << c.key;
  }
  // Held keys are combined with OR, whether they come from the table or, like 0x25, from the fixed
  // arrows.
  g_held = {'W', 'F', 0x25};
  EXPECT_EQ(MapNativeKeyboardGameplay(DefaultGameplayKeys(), m, Held), m[kMoveForward] | m[kFire] | m[kTurnLeft]);
}

TEST(KeyboardMapping, EscapeAndTheArrowsOutsideTheTable) {
  const ActionMasks m = DistinctMasks();
  // Nothing bound: Escape still pauses.
  const bindings::Table none{};
  g_held = {0x1B};
  EXPECT_EQ(MapNativeKeyboardGameplay(none, m, Held), kStart);
  // The unused slots L2, R2 and R1 add nothing, but an arrow bound to any slot stops being a look key.
  bindings::Table table = DefaultGameplayKeys();
  // With Up bound to slot 8 and X to slot 9, holding both gives 0: the slots have no action, and
  // the binding takes Up away from looking. Clearing slot 8 below gives Up its look action back,
  // while X still adds nothing.
  table[8] = 0x26;  // L2: Up arrow
  table[9] = 'X';
  g_held = {0x26, 'X'};
  EXPECT_EQ(MapNativeKeyboardGameplay(table, m, Held), 0);
  table[8] = 0;
  EXPECT_EQ(MapNativeKeyboardGameplay(table, m, Held), m[kLookUp]);
}

TEST_F(GameLayerTest, GameplayKeysCountWithFocusOrScriptedKeys) {
  zo2zori::testing::FakeDisplay* display = OpenDisplay();
  display->keys_down = {26};  // W's scancode
  EXPECT_TRUE(GameplayKeyDown('W'));
  // Zero marks an unbound slot, so it must never count as a pressed key.
  EXPECT_FALSE(GameplayKeyDown(0));
  display->focused = false;
  EXPECT_FALSE(GameplayKeyDown('W')) << "an unfocused window's keys never count";
  zo2zori::ScriptKey("w", 0, 5);
  EXPECT_TRUE(GameplayKeyDown('W')) << "scripted keys count without the focus";
}

// ---- mouse ----

TEST(MouseMapping, ButtonsMapToFireBladeAndCenter) {
  const ActionMasks m = DistinctMasks();
  MouseWheelState state;
  // The button argument is a bit mask: 1 is left, 2 middle and 4 right, so 7 below is all three
  // and gives the union of their actions. The wheel stays at 0 here, which keeps weapon changes
  // out of the results.
  EXPECT_EQ(MapNativeMouseButtons(1, 0, state, m), m[kFire]);
  EXPECT_EQ(MapNativeMouseButtons(4, 0, state, m), m[kBlade]);
  EXPECT_EQ(MapNativeMouseButtons(2, 0, state, m), m[kLookUp] | m[kLookDown]);
  EXPECT_EQ(MapNativeMouseButtons(7, 0, state, m), m[kFire] | m[kBlade] | m[kLookUp] | m[kLookDown]);
}

TEST(MouseMapping, WheelNotchesBecomeSeparatePresses) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    std::vector<float> wheel;  // per call
    std::string presses;       // 1: change weapon pressed in that call
  };
  // A press lasts one call and needs a call without one before the next, so that two notches read
  // as two presses. For {2, 2, 0, ...} the first call presses and leaves one pending, the second
  // refills to the limit of two but has to stay released, and the third and fifth calls press:
  // three presses from four notches. The half-notch rows settle the tie: 0.5 counts at once and a
  // later 0.5 only makes up the remainder, while -0.5 waits for a second -0.5.
  const Case cases[] = {
      {"three notches in one frame: two presses, apart", {3, 0, 0, 0, 0}, "10100"},
      {"the remainder carries", {0.4f, 0.2f, 0, 0}, "0100"},
      {"down counts too", {-1, 0, -1, 0}, "1010"},
      {"a notch in the frame after a press waits a frame", {1, 1, 0, 0}, "1010"},
      {"half notches", {0.5f, 0, 0, 0, 0.5f, 0, 0}, "1000000"},
      {"half notches down", {-0.5f, 0, -0.5f, 0, 0}, "00100"},
      {"a NaN is no notch", {nan, 1, 0, 0}, "0100"},
      {"nor is an infinity", {inf, -inf, 0, 1, 0}, "00010"},
      {"a huge value counts two", {1e30f, 0, 0, 0, 0}, "10100"},
      {"no more than two are remembered", {2, 2, 0, 0, 0, 0, 0}, "1010100"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, but kept across its calls, since the remainder and the pending presses
    // carry from one frame to the next.
    MouseWheelState state;
    std::string presses;
    for (const float w : c.wheel) {
      // No button is held, so a nonzero result can only come from the wheel.
      presses += MapNativeMouseButtons(0, w, state, DistinctMasks()) != 0 ? '1' : '0';
    }
    EXPECT_EQ(presses, c.presses) << c.what;
    // The remainder must stay finite and within half a notch. A NaN or an infinity stored here
    // would spoil each later sum, and the wheel would stop working.
    EXPECT_TRUE(std::isfinite(state.accumulated) && std::fabs(state.accumulated) <= 0.5f) << c.what;
    EXPECT_GE(state.pending, 0) << c.what;
    EXPECT_LE(state.pending, 2) << c.what;
  }
}

// ---- the modern controller ----

TEST(ModernMapping, SticksTriggersAndButtons) {
  const ActionMasks m = DistinctMasks();
  struct Case {
    const char* what;
    zo2zori::HostPadState state;
    bool invert;
    u16 want;
  };
  // Axes run from 0 to 255 with 128 at the centre, and a smaller y is up.
  const auto sticks = [](u8 lx, u8 ly, u8 rx, u8 ry) {
    zo2zori::HostPadState s;
    s.left_x = lx;
    s.left_y = ly;
    s.right_x = rx;
    s.right_y = ry;
    return s;
  };
  // Leaves the sticks at the struct's defaults, which have to count as centred for the button
  // cases to hold.
  const auto pressed = [](u16 buttons, u8 l2 = 0, u8 r2 = 0) {
    zo2zori::HostPadState s;
    s.buttons = buttons;
    s.l2 = l2;
    s.r2 = r2;
    return s;
  };
  // The dead zone includes both of its edges, 100 and 156, which is 28 either side of 128; 99 and
  // 157 are the first values that act. A trigger acts from 65 on its analog value, or through its
  // button bit with the analog value at 0. Inverting swaps only looking up and down. The d-pad and
  // square give nothing, even pressed together.
  const Case cases[] = {
      {"at rest", sticks(128, 128, 128, 128), false, 0},
      {"the dead zone's low edge", sticks(100, 100, 100, 100), false, 0},
      {"the dead zone's high edge", sticks(156, 156, 156, 156), false, 0},
      {"left stick up and left", sticks(99, 99, 128, 128), false, static_cast<u16>(m[kMoveForward] | m[kStrafeLeft])},
      {"left stick down and right", sticks(157, 157, 128, 128), false,
       static_cast<u16>(m[kMoveBack] | m[kStrafeRight])},
      {"right stick left and up", sticks(128, 128, 99, 99), false, static_cast<u16>(m[kTurnLeft] | m[kLookUp])},
      {"right stick right and down", sticks(128, 128, 157, 157), false, static_cast<u16>(m[kTurnRight] | m[kLookDown])},
      {"inverted up looks down", sticks(128, 128, 128, 99), true, m[kLookDown]},
      {"inverted down looks up", sticks(128, 128, 128, 157), true, m[kLookUp]},
      {"triggers below 65", pressed(0, 64, 64), false, 0},
      {"triggers at 65", pressed(0, 65, 65), false, static_cast<u16>(m[kFire] | m[kBlade])},
      {"trigger bits", pressed(kL2 | kR2), false, static_cast<u16>(m[kFire] | m[kBlade])},
      {"triangle", pressed(kTriangle), false, m[kBlade]},
      {"R1", pressed(kR1), false, m[kChangeWeapon]},
      {"L1", pressed(kL1), false, m[kExtension]},
      {"circle", pressed(kCircle), false, m[kBoost]},
      {"cross", pressed(kCross), false, m[kBoost]},
      {"L3", pressed(kL3), false, m[kOverBoost]},
      {"R3", pressed(kR3), false, static_cast<u16>(m[kLookUp] | m[kLookDown])},
      {"select and start pass", pressed(kSelect | kStart), false, static_cast<u16>(kSelect | kStart)},
      {"the d-pad and square mean nothing", pressed(kUp | kDown | kLeft | kRight | kSquare), false, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(MapModernController(c.state, m, c.invert), c.want) << c.what;
}

// ---- sensitivity and the option rows ----

TEST_F(GameLayerTest, MouseSensitivityIsReadToTheNearestTen) {
  struct Case {
    const char* text;
    int percent;
  };
  // Numbers round to the nearest ten with halves going up, then are held within 10 to 200: 14
  // gives 10, 15 gives 20, 105 gives 110 and 250 gives 200. Text that isn't wholly a number, such
  // as "12a", gives the default 100 and not its leading digits.
  const Case cases[] = {{"15", 20},  {"14", 10}, {"104", 100}, {"105", 110}, {"250", 200}, {"5", 10},
                        {"-40", 10}, {"", 10},   {"12a", 100}, {"abc", 100}, {"200", 200}, {"195", 200}};
  for (const Case& c : cases) {
    zo2zori::RunSetting("mouse_sensitivity", c.text);
    EXPECT_EQ(testing::MouseSensitivityPercent(), c.percent) << "\"" << c.text << "\"";
  }
  // Drops the value left by the last case, so the next line sees the default.
  zo2zori::testing::ResetRuntime();
  EXPECT_EQ(testing::MouseSensitivityPercent(), 100) << "unset";
}

// Compares the label exactly and returns null when no added row has it.
const zo2zori::PortOption* Row(const std::string& label) {
  for (const zo2zori::PortOption& row : zo2zori::testing::AddedPortOptions()) {
    if (row.label == label) return &row;
  }
  return nullptr;
}

TEST_F(GameLayerTest, ControlsOptionRowsAreExactAndRoundTrip) {
  RegisterControlOverrides();
  const auto& rows = zo2zori::testing::AddedPortOptions();
  // Stops the test on a mismatch, because the loops below index want and defaults, five entries
  // each, by the number of rows.
  ASSERT_EQ(rows.size(), 5u);
  const std::vector<std::string> off_on = {"OFF", "ON"};
  std::vector<std::string> percents;
  // Twenty choices, where choice i stands for (i + 1) * 10 percent, so the default of 100% is
  // choice 9.
  for (int p = 10; p <= 200; p += 10) percents.push_back(std::to_string(p) + "%");
  struct Want {
    const char* label;
    const char* help;
    std::vector<std::string> values;
  };
  const Want want[] = {
      {"CONTROLLER LAYOUT",
       "Modern (KV6-style) twin-stick in missions/arena: L-Stick move/strafe, R-Stick look/turn, R2 fire, L2 blade, "
       "R1 swap, L1 ext, X/O boost, L3 overboost, R3 center camera. Menus stay normal.",
       {"CLASSIC", "MODERN"}},
      {"INVERT LOOK Y", "Modern controller layout: invert right stick vertical look (up looks down, down looks up).",
       off_on},
      {"MOUSE CAMERA",
       "Native raw mouse camera in missions/arena: moves KV yaw and pitch directly, LMB fire, RMB blade/event, Wheel "
       "swap weapon, MMB center camera. Releases cursor in menus and pause.",
       off_on},
      {"MOUSE SENSITIVITY", "Native mouse camera speed (10% to 200%).", percents},
      {"INVERT MOUSE Y", "Native mouse camera: invert vertical look (moving mouse up looks down).", off_on},
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].page, "CONTROLS");
    EXPECT_EQ(rows[i].label, want[i].label);
    EXPECT_EQ(rows[i].help, want[i].help);
    EXPECT_EQ(rows[i].values, want[i].values);
    // The calls below go through these two functions, so a missing one has to end the test here.
    ASSERT_NE(rows[i].get, nullptr);
    ASSERT_NE(rows[i].set, nullptr);
  }

  // Defaults: classic, invert off, mouse camera on, 100%, invert off.
  const int defaults[] = {0, 0, 1, 9, 0};
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].get(), defaults[i]) << rows[i].label;

  // Each on/off row and the layout: get after set, and the stored text.
  struct RoundTrip {
    const char* label;
    const char* key;
    const char* off_text;
    const char* on_text;
  };
  // The layout row stores words of its own, while the other three store "off" and "on". The
  // sensitivity row is left out because its choices are numbers, checked separately below.
  for (const RoundTrip& r :
       {RoundTrip{"CONTROLLER LAYOUT", "controller_layout", "classic", "modern"},
        RoundTrip{"INVERT LOOK Y", "invert_look_y", "off", "on"}, RoundTrip{"MOUSE CAMERA", "mouse_look", "off", "on"},
        RoundTrip{"INVERT MOUSE Y", "invert_mouse_y", "off", "on"}}) {
    const zo2zori::PortOption* row = Row(r.label);
    // Set to 1 first and then to 0, so both texts are checked whatever the default. The mouse
    // camera is already on, yet choosing it must still store "on".
    row->set(1);
    EXPECT_EQ(zo2zori::Setting(r.key, ""), r.on_text);
    EXPECT_EQ(row->get(), 1) << r.label;
    row->set(0);
    EXPECT_EQ(zo2zori::Setting(r.key, ""), r.off_text);
    EXPECT_EQ(row->get(), 0) << r.label;
  }
  // "Modern" in another case is the classic layout.
  zo2zori::SetSetting("controller_layout", "Modern");
  EXPECT_EQ(Row("CONTROLLER LAYOUT")->get(), 0);
  // Sensitivity: stored values to choices, choices to stored values.
  const zo2zori::PortOption* sensitivity = Row("MOUSE SENSITIVITY");
  // Reading rounds before it picks a choice: 105 becomes 110, which is choice 10, while 104
  // becomes 100, choice 9.
  for (const auto& [stored, choice] :
       std::vector<std::pair<std::string, int>>{{"105", 10}, {"104", 9}, {"10", 0}, {"200", 19}}) {
    zo2zori::SetSetting("mouse_sensitivity", stored);
    EXPECT_EQ(sensitivity->get(), choice) << stored;
  }
  // Choices outside 0 to 19 are held to the ends: 20 would be 210% and stores "200", and -1 would
  // be 0% and stores "10".
  for (const auto& [choice, stored] : std::vector<std::pair<int, std::string>>{
           {0, "10"}, {9, "100"}, {19, "200"}, {20, "200"}, {25, "200"}, {-1, "10"}}) {
    sensitivity->set(choice);
    EXPECT_EQ(zo2zori::Setting("mouse_sensitivity", ""), stored) << choice;
  }
}

TEST_F(GameLayerTest, KeyboardBindingPagesAreExactAndReloadTheirTables) {
  RegisterControlOverrides();
  const auto& pages = zo2zori::testing::AddedPanelPages();
  ASSERT_EQ(pages.size(), 2u);
  using Rows = std::vector<std::pair<int, std::string>>;
  // Reduces each row to its slot and label, so that a whole page, including the order of its rows,
  // is compared at once.
  const auto rows_of = [](const bindings::PanelPage& page) {
    Rows rows;
    for (const auto& row : page.rows) rows.emplace_back(row.button, row.label);
    return rows;
  };
  EXPECT_EQ(pages[0].name, "KEYBOARD (PLAY)");
  EXPECT_EQ(pages[0].table, "play");
  EXPECT_EQ(pages[0].device, bindings::Keyboard);
  EXPECT_EQ(pages[0].defaults, DefaultGameplayKeys());
  // The first number is the slot in the key table, not the row's position: "Boost / jump" edits
  // slot 14, whose default is Space. Slots 8, 9 and 11 have no row, since a key bound there does
  // nothing in play.
  EXPECT_EQ(rows_of(pages[0]), (Rows{{4, "Move forward"},
                                     {6, "Move back"},
                                     {7, "Strafe left"},
                                     {5, "Strafe right"},
                                     {14, "Boost / jump"},
                                     {1, "Over boost"},
                                     {15, "Fire weapon (also LMB)"},
                                     {13, "Blade / event (also RMB)"},
                                     {12, "Change weapon (also wheel)"},
                                     {10, "Extension"},
                                     {2, "Center camera (also MMB)"},
                                     {0, "Map"},
                                     {3, "Pause (also Esc)"}}));
  EXPECT_EQ(pages[1].name, "KEYBOARD (MENUS)");
  EXPECT_EQ(pages[1].table, "game");
  EXPECT_EQ(pages[1].device, bindings::Keyboard);
  EXPECT_EQ(pages[1].defaults, DefaultMenuKeys());
  // All 16 slots have a row here, including L3 and R3, which are unbound by default.
  EXPECT_EQ(rows_of(pages[1]), (Rows{{4, "D-pad up"},
                                     {6, "D-pad down"},
                                     {7, "D-pad left"},
                                     {5, "D-pad right"},
                                     {14, "Cross (confirm)"},
                                     {13, "Circle (back)"},
                                     {15, "Square"},
                                     {12, "Triangle"},
                                     {10, "L1"},
                                     {11, "R1"},
                                     {8, "L2"},
                                     {9, "R2"},
                                     {1, "L3"},
                                     {2, "R3"},
                                     {3, "Start"},
                                     {0, "Select"}}));
  // A page's change reloads its own table at once (the menu table's redraws the keyboard prompts).
  zo2zori::SetSetting("button_prompts", "keyboard");
  Write32(kKeyAssignTablePointer, kKeyAssignSlotAddrs[0]);
  // The first use loads both tables. It has to come before the copies below, which would otherwise
  // not start from the loaded bindings.
  testing::KeyboardMapper();
  // Copies the whole table because Save takes all of it; only slot 14 differs, so the other
  // bindings are stored unchanged.
  bindings::Table play = g_play_keys;
  play[14] = 'G';
  bindings::Save(bindings::Keyboard, "play", play);
  // Save only stores the bindings; this callback is what brings them into g_play_keys.
  pages[0].on_change();
  EXPECT_EQ(g_play_keys[14], 'G');
  bindings::Table menus = g_menu_keys;
  menus[14] = 'H';
  bindings::Save(bindings::Keyboard, "game", menus);
  // The menu page's callback also has to redraw the prompt, which the label check below confirms.
  pages[1].on_change();
  EXPECT_EQ(g_menu_keys[14], 'H');
  EXPECT_EQ(Label(9), "H");
}

}  // namespace
}  // namespace kv2::test
