// Key bindings: the key-name table and the button names, settings keys, a save read back from
// the settings file, values the load does not take, swaps, entries outside their range, and the
// key test the PC menu waits with.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "host/base/settings.h"
#include "host/window/bindings.h"
#include "tests/window/window_kit.h"

namespace zo2zori::window_test {
namespace {

using namespace bindings;

// The table's order is part of the check: letters take indexes 0 to 25, the digits start at 26
// with 48, and 36 holds 38, the UP ARROW code.
TEST(Bindings, TheKeyTable) {
  const std::vector<int>& keys = BindableKeys();
  ASSERT_EQ(keys.size(), 90u);
  // Both calls must return the same object, so a reference held by a caller stays on the one
  // table.
  EXPECT_EQ(&keys, &BindableKeys());
  EXPECT_EQ(std::set<int>(keys.begin(), keys.end()).size(), 90u) << "each key once";
  EXPECT_EQ(keys[0], 65);
  EXPECT_EQ(keys[25], 90);
  EXPECT_EQ(keys[26], 48);
  EXPECT_EQ(keys[36], 38);
  EXPECT_EQ(keys[89], 222);
  const std::pair<int, const char*> kNames[] = {
      {65, "A"}, {90, "Z"}, {48, "0"}, {57, "9"}, {13, "ENTER"}, {160, "LEFT SHIFT"}, {20, "CAPS LOCK"},
      {113, "F2"}, {119, "F8"}, {122, "F11"}, {96, "NUM 0"}, {110, "NUM POINT"}, {106, "NUM TIMES"},
      {186, "SEMICOLON"}, {192, "BACKQUOTE"}, {222, "APOSTROPHE"}};
  for (const auto& [code, name] : kNames) {
    ASSERT_NE(KeyName(code), nullptr) << code;
    EXPECT_STREQ(KeyName(code), name);
  }
  // Codes with no name cannot be written as a binding. Escape (27), Tab (9) and F1 (112) are among
  // them, and 0 marks an unbound key slot.
  for (const int code : {27, 9, 112, 120, 121, 123, 16, 0, -1, 300}) EXPECT_EQ(KeyName(code), nullptr) << code;
}

TEST(Bindings, ButtonNamesWordsAndSettingsKeys) {
  EXPECT_EQ(ButtonName(12, Xbox), "Y");
  EXPECT_EQ(ButtonName(12, PlayStation), "TRIANGLE");
  EXPECT_EQ(ButtonName(0, Xbox), "VIEW");
  EXPECT_EQ(ButtonName(14, static_cast<Style>(5)), "CROSS") << "only Xbox is told apart";
  EXPECT_EQ(ButtonName(16, Xbox), "NONE");
  EXPECT_EQ(ButtonName(-1, PlayStation), "NONE");
  EXPECT_EQ(ButtonByName("DPAD LEFT"), 7);
  EXPECT_EQ(ButtonByName("SQUARE"), 15);
  // Only the exact PlayStation names are found: the Xbox name "A" and lower case both give -1.
  // "NONE" gives -1 too, which is also the value of an unbound controller slot.
  for (const char* other : {"A", "square", "LT", "", "NONE"}) EXPECT_EQ(ButtonByName(other), -1) << other;
  EXPECT_EQ(InputKey(14), "cross");
  EXPECT_EQ(InputKey(16), "?");
  EXPECT_EQ(SettingKey(Keyboard, "game", 14), "bind.keyboard.game.cross");
  // A device value that is neither of the two named ones gets the controller's word in its key.
  EXPECT_EQ(SettingKey(static_cast<Device>(3), "play", 0), "bind.controller.play.select");
  EXPECT_EQ(SettingKey(Keyboard, "game", 16), "") << "no key for a slot outside 0-15";
  EXPECT_EQ(SettingKey(Keyboard, "game", -1), "");
  Table a{}, b{};
  EXPECT_TRUE(Same(a, b));
  // The tables differ in the last slot alone, so a comparison that stopped early would fail here.
  b[15] = 1;
  EXPECT_FALSE(Same(a, b));
}

TEST_F(WindowTest, SavedTablesReadBackFromTheFile) {
  // Slots run from select (0) to square (15). Slot 14 holds 88, saved as X, while slot 15 holds
  // Escape, which has no key name and is therefore written as NONE.
  Table keyboard = {8, 0, 0, 13, 38, 39, 40, 37, 49, 51, 81, 69, 86, 67, 88, 27};
  Save(Keyboard, "game", keyboard);
  const std::string file = ReadSettingsFile();
  for (const char* line : {"bind.keyboard.game.cross=X\n", "bind.keyboard.game.square=NONE\n",
                           "bind.keyboard.game.l3=NONE\n", "bind.keyboard.game.select=BACKSPACE\n",
                           "bind.keyboard.game.up=UP ARROW\n", "bind.keyboard.game.l2=1\n"}) {
    EXPECT_NE(file.find(line), std::string::npos) << line << file;
  }
  // An unbound controller slot is -1 and not 0, because 0 is a real button, SELECT.
  Table controller = {0, 1, 2, 3, -1, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  Save(Controller, "play", controller);
  EXPECT_NE(ReadSettingsFile().find("bind.controller.play.cross=CROSS\n"), std::string::npos);
  EXPECT_NE(ReadSettingsFile().find("bind.controller.play.up=NONE\n"), std::string::npos);
  // Read back from the file: Escape was saved as NONE and comes back unbound.
  LoadSettings(settings_);
  // No keyboard slot was saved as 1, so a slot that wrongly fell back to its default would show in
  // the comparison.
  const Table defaults = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  Table expected = keyboard;
  expected[15] = 0;
  EXPECT_EQ(Load(Keyboard, "game", defaults, false), expected);
  EXPECT_EQ(Load(Controller, "play", defaults, false), controller);
  // Nothing was saved under this table name, so all sixteen slots come back as the defaults.
  EXPECT_EQ(Load(Controller, "none", defaults, false), defaults);
}

TEST_F(WindowTest, ValuesTheLoadDoesNotTakeKeepTheDefaultsAndTheLogShowsWhatItTook) {
  SetSetting("bind.keyboard.game.cross", "x");
  // ESCAPE is no key name either, so slot 15 keeps its default 90. NONE on the next line is a
  // value the load takes, and it unbinds slot 13.
  SetSetting("bind.keyboard.game.square", "ESCAPE");
  SetSetting("bind.keyboard.game.circle", "NONE");
  SetSetting("bind.keyboard.game.start", "SPACE");
  SetSetting("bind.controller.game.cross", "A");
  SetSetting("bind.controller.game.circle", "CROSS");
  SetSetting("bind.controller.game.up", "NONE");
  const Table defaults = {8, 0, 0, 13, 38, 39, 40, 37, 49, 51, 81, 69, 86, 67, 88, 90};
  // The capture covers both loads, but only the first asks for the log. The expected text has one
  // line for each value taken, in slot order: start (3) comes before circle (13) although circle
  // was set first. Refused values leave no line.
  testing::OutputCapture err;
  Table keys = Load(Keyboard, "game", defaults, true);
  EXPECT_EQ(keys[14], 88) << "lower case is not a key name";
  EXPECT_EQ(keys[15], 90);
  EXPECT_EQ(keys[13], 0);
  EXPECT_EQ(keys[3], 32);
  Table pads = Load(Controller, "game", defaults, false);
  // The default 88 is no button number, yet it comes back unchanged: the load does not check the
  // defaults it is given.
  EXPECT_EQ(pads[14], 88) << "an Xbox name keeps the default";
  EXPECT_EQ(pads[13], 14);
  EXPECT_EQ(pads[4], -1);
  EXPECT_EQ(err.Text(), "[controls] keyboard game start: SPACE (the settings')\n"
                        "[controls] keyboard game circle: NONE (the settings')\n");
}

TEST_F(WindowTest, BindSwapsAndEntriesOutsideTheirRangeSaveNone) {
  Table t = {8, 0, 0, 13, 38, 39, 40, 37, 49, 51, 81, 69, 86, 67, 88, 90};
  // Slot 14 already holds 88, so it receives slot 15's old 90 and no key ends up on two slots.
  Bind(t, 15, 88);
  EXPECT_EQ(t[15], 88);
  EXPECT_EQ(t[14], 90);
  const Table before = t;
  Bind(t, 15, 88);
  EXPECT_EQ(t, before) << "a slot's own key changes nothing";
  Bind(t, 16, 13);
  Bind(t, -1, 13);
  EXPECT_EQ(t, before) << "no slot outside 0-15";
  Bind(t, 1, 0);  // unbinding L3 again: the other unbound slot gets L3's old 0
  EXPECT_EQ(t, before);
  // As button numbers, -7, 300 and 16 are out of range, -1 is unbound and 15 is the highest valid
  // one, SQUARE. The keyboard save reads the same numbers as key codes, where -7 and 300 have no
  // name.
  Table odd = {-7, 300, 16, -1, 15, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  Save(Controller, "odd", odd);
  Save(Keyboard, "odd", odd);
  for (const char* line : {"bind.controller.odd.select=NONE\n", "bind.controller.odd.l3=NONE\n",
                           "bind.controller.odd.r3=NONE\n", "bind.controller.odd.up=SQUARE\n",
                           "bind.keyboard.odd.select=NONE\n", "bind.keyboard.odd.l3=NONE\n"}) {
    EXPECT_NE(ReadSettingsFile().find(line), std::string::npos) << line;
  }
}

TEST_F(WindowTest, AnyKeyDownCoversTheTableAndEscape) {
  // With no window open yet the answer is false.
  EXPECT_FALSE(AnyKeyDown());
  testing::FakeDisplay* d = Open();
  EXPECT_FALSE(AnyKeyDown());
  // The fake display takes scancodes, not the key codes of the table: Escape is 41 here and 27
  // there. Escape counts as a key down although it cannot be bound.
  for (const int scancode : {41, 52, 4, 225}) {  // Escape, apostrophe, A, left Shift
    d->keys_down = {scancode};
    EXPECT_TRUE(AnyKeyDown()) << scancode;
  }
  // Keys without a name in the table do not count, so holding one of these does not register.
  for (const int scancode : {43, 58, 66, 69}) {  // Tab, F1, F9, F12
    d->keys_down = {scancode};
    EXPECT_FALSE(AnyKeyDown()) << scancode;
  }
}

}  // namespace
}  // namespace zo2zori::window_test
