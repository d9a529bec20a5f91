// The pad data: neutral, the game keyboard table and the window's focus, the keyboard mapper,
// controllers with their triggers and sticks merged, the button of each pressure byte, the
// controller filter, scripted presses and controllers, the PC menu's neutral data under a
// scripted stick, the last-input report and the game keyboard table's binding. Keys and
// controllers come from the shared fake display.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "host/base/settings.h"
#include "tests/window/dbc_kit.h"
#include "tests/window/window_kit.h"

namespace zo2zori::dbc_test {
namespace {

using window_test::S;

constexpr int kScancodeX = 27, kScancodeZ = 29, kScancodeEnter = 40;

class PadDataTest : public window_test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    display_ = Open();
  }
  void TearDown() override {
    unsetenv("ZO2ZORI_SCRIPT_CONTROLLER");
    WindowTest::TearDown();
  }
  // A controller on the fake display.
  ps2gpu::Display::PadState& AddController(u32 id, u8 kind = 1) {
    ps2gpu::Display::ControllerInfo info;
    info.id = id;
    info.name = "pad " + std::to_string(id);
    info.kind = kind;
    display_->controllers.push_back({info, {}});
    return display_->controllers.back().state;
  }
  // The pad data of the next pad frame.
  std::string Next() {
    DbcFrame();
    return PadText();
  }

  testing::FakeDisplay* display_ = nullptr;
};

TEST_F(PadDataTest, NeutralThenTheKeyBoundToCross) {
  EXPECT_EQ(PadText(), kNeutral);
  display_->keys_down = {kScancodeX};
  EXPECT_EQ(PadText(), "FF BF 80 80 80 80 00 00 00 00 00 00 FF 00 00 00 00 00");
  display_->keys_down = {kScancodeX, kScancodeZ, kScancodeEnter};
  EXPECT_EQ(PadText(), "F7 3F 80 80 80 80 00 00 00 00 00 00 FF FF 00 00 00 00");
  // Without the focus the table's keys are not read; other ports are always neutral.
  display_->focused = false;
  EXPECT_EQ(PadText(), kNeutral);
  display_->focused = true;
  u8 pad[18];
  PadData(1, pad);
  EXPECT_EQ(Hex(pad, 18), kNeutral);
}

TEST_F(PadDataTest, TheGameKeyboardTableComesFromTheSettingsAndRebinds) {
  SetSetting("bind.keyboard.game.cross", "Z");
  SetSetting("bind.keyboard.game.square", "NONE");
  EXPECT_EQ(bindings::GameKeys()[14], 90);
  EXPECT_EQ(bindings::GameKeys()[15], 0);
  display_->keys_down = {kScancodeZ};
  EXPECT_EQ(PadText(), "FF BF 80 80 80 80 00 00 00 00 00 00 FF 00 00 00 00 00");
  // Binding X to SQUARE while nothing else holds X; then Z to SQUARE swaps with CROSS.
  bindings::SetGameKey(15, 88);
  EXPECT_EQ(Setting("bind.keyboard.game.square", ""), "X");
  bindings::SetGameKey(15, 90);
  EXPECT_EQ(bindings::GameKeys()[14], 88);
  EXPECT_EQ(Setting("bind.keyboard.game.cross", ""), "X");
  EXPECT_EQ(Setting("bind.keyboard.game.square", ""), "Z");
  EXPECT_EQ(PadText(), "FF 7F 80 80 80 80 00 00 00 00 00 00 00 FF 00 00 00 00");
}

u16 g_mapped = 0;
u16 Mapper() { return g_mapped; }

TEST_F(PadDataTest, AKeyboardMapperReplacesTheTableAndNeedsNoFocus) {
  SetKeyboardMapper(Mapper);
  EXPECT_TRUE(bindings::PortMapsKeyboard());
  display_->keys_down = {kScancodeX};
  display_->focused = false;
  g_mapped = 1 << 3 | 1 << 12;  // START, TRIANGLE
  EXPECT_EQ(PadText(), "F7 EF 80 80 80 80 00 00 00 00 FF 00 00 00 00 00 00 00");
  SetKeyboardMapper(nullptr);
  EXPECT_FALSE(bindings::PortMapsKeyboard());
  display_->focused = true;
  EXPECT_EQ(PadText(), "FF BF 80 80 80 80 00 00 00 00 00 00 FF 00 00 00 00 00");
}

TEST_F(PadDataTest, ControllerTriggersPressuresAndTheTwoStickRule) {
  ps2gpu::Display::PadState& first = AddController(11);
  first.buttons = 1 << 8 | 1 << 14;  // L2 with its trigger at 0, CROSS
  EXPECT_EQ(PadText(), "FF BE 80 80 80 80 00 00 00 00 00 00 FF 00 00 00 01 00");
  first.l2 = 200;
  first.buttons |= 1 << 9;
  first.r2 = 7;
  EXPECT_EQ(PadText(), "FF BC 80 80 80 80 00 00 00 00 00 00 FF 00 00 00 C8 07");
  // Two controllers: the first centred, the second pushed: the second's sticks.
  first.buttons = 0;
  ps2gpu::Display::PadState& second = AddController(12, 2);
  ps2gpu::Display::PadState& first_again = display_->controllers[0].state;
  first_again.left_x = 0x80 + 16;  // still within 16 of the centre
  second.right_x = 0x10;
  second.left_y = 0xF0;
  second.buttons = 1 << 4;
  EXPECT_EQ(PadText(), "EF FF 10 80 80 F0 00 00 FF 00 00 00 00 00 00 00 00 00");
  // Both pushed: the first's.
  display_->controllers[0].state.left_x = 0x80 + 17;
  EXPECT_EQ(PadText(), "EF FF 80 80 91 80 00 00 FF 00 00 00 00 00 00 00 00 00");
  // A key and a controller on one button: the higher pressure.
  display_->controllers.pop_back();
  display_->controllers[0].state = {};
  display_->controllers[0].state.buttons = 1 << 8;
  display_->controllers[0].state.l2 = 9;
  display_->keys_down = {30};  // "1": L2
  EXPECT_EQ(PadText(), "FF FE 80 80 80 80 00 00 00 00 00 00 00 00 00 00 FF 00");
}

HostPadState g_seen[4];
int g_filtered = 0;
void Filter(HostPadState* state) {
  if (g_filtered < 4) g_seen[g_filtered] = *state;
  ++g_filtered;
  state->buttons &= static_cast<u16>(~(1 << 14));  // the game layer takes CROSS away
  state->buttons |= 1 << 13;                       // and presses CIRCLE
  state->pressure[13] = 0x42;
}

TEST_F(PadDataTest, TheControllerFilterSeesEachRecordAndItsChangesReachTheGame) {
  g_filtered = 0;
  ps2gpu::Display::PadState& pad = AddController(21, 7);
  pad.buttons = 1 << 14 | 1 << 8;
  pad.l2 = 0;
  ASSERT_TRUE(ScriptPress("pad3:square", 1, 1, 9));
  SetControllerFilter(Filter);
  EXPECT_EQ(Next(), "FF 5E 80 80 80 80 00 00 00 00 00 42 00 FF 00 00 01 00");
  ASSERT_EQ(g_filtered, 2);
  EXPECT_EQ(g_seen[0].buttons, 1 << 14 | 1 << 8);
  EXPECT_EQ(g_seen[0].pressure[14], 255);
  EXPECT_EQ(g_seen[0].pressure[8], 1);
  EXPECT_EQ(g_seen[0].style, kControllerOther) << "kind 7 is no family";
  EXPECT_EQ(g_seen[0].port, 0);
  EXPECT_EQ(g_seen[1].buttons, 1 << 15) << "scripted controller 3";
  EXPECT_EQ(g_seen[1].pressure[15], 255);
  // The report goes by the buttons before the filter: CROSS from the controller.
  u64 frame = 0;
  EXPECT_EQ(LastInputDevice(&frame), 1);
  EXPECT_EQ(frame, 1u);
  SetControllerFilter(nullptr);
}

TEST_F(PadDataTest, ScriptedPressesAndScriptedControllers) {
  ASSERT_TRUE(ScriptPress("cross", 2, 3, 40));
  ASSERT_TRUE(ScriptPress("cross", 3, 3, 200));
  ASSERT_TRUE(ScriptPress("pad2:r2", 2, 2, 0x33));
  ASSERT_TRUE(ScriptPress("ls_up", 3, 3, 255));
  ASSERT_TRUE(ScriptPress("rs_right", 3, 3, 255));
  EXPECT_EQ(Next(), kNeutral);
  EXPECT_EQ(Next(), "FF BD 80 80 80 80 00 00 00 00 00 00 28 00 00 00 00 33");
  EXPECT_EQ(Next(), "FF BF FF 80 80 00 00 00 00 00 00 00 C8 00 00 00 00 00");
  EXPECT_EQ(Next(), kNeutral);
}

// Each pressure byte 6-17 belongs to one button: RIGHT, LEFT, UP, DOWN, TRIANGLE, CIRCLE, CROSS,
// SQUARE, L1, R1, L2, R2. Every button alone, then all of them at once, each with a pressure of its
// own, so that two bytes exchanged show.
TEST_F(PadDataTest, EachPressureByteIsItsButtons) {
  struct Button {
    const char* name;
    int bit;  // in the button word
  };
  const Button kOrder[12] = {{"right", 5},   {"left", 7},   {"up", 4},     {"down", 6},
                             {"triangle", 12}, {"circle", 13}, {"cross", 14}, {"square", 15},
                             {"l1", 10},     {"r1", 11},    {"l2", 8},     {"r2", 9}};
  const auto expected = [&](u16 held, const u8* pressures) {
    u8 pad[18] = {};
    const u16 word = static_cast<u16>(~held);
    pad[0] = static_cast<u8>(word);
    pad[1] = static_cast<u8>(word >> 8);
    for (int i = 2; i < 6; ++i) pad[i] = 0x80;
    for (int i = 0; i < 12; ++i) pad[6 + i] = pressures[i];
    return Hex(pad, 18);
  };
  u64 frame = 1;
  for (int i = 0; i < 12; ++i) {
    const u8 pressure = static_cast<u8>(0x21 + 7 * i);
    ASSERT_TRUE(ScriptPress(kOrder[i].name, frame, frame, pressure));
    u8 pressures[12] = {};
    pressures[i] = pressure;
    EXPECT_EQ(Next(), expected(static_cast<u16>(1 << kOrder[i].bit), pressures)) << kOrder[i].name;
    ++frame;
  }
  u8 pressures[12];
  u16 held = 0;
  for (int i = 0; i < 12; ++i) {
    pressures[i] = static_cast<u8>(0x90 + i);
    held = static_cast<u16>(held | 1 << kOrder[i].bit);
    ASSERT_TRUE(ScriptPress(kOrder[i].name, frame, frame, pressures[i]));
  }
  EXPECT_EQ(Next(), expected(held, pressures));
}

TEST_F(PadDataTest, WithTheScriptControllerSwitchThePressesMakeAController) {
  setenv("ZO2ZORI_SCRIPT_CONTROLLER", "0", 1);  // set, whatever the value
  ASSERT_TRUE(ScriptPress("l2", 1, 2, 0x20));
  ASSERT_TRUE(ScriptPress("cross", 1, 1, 0x30));
  EXPECT_EQ(Next(), "FF BE 80 80 80 80 00 00 00 00 00 00 FF 00 00 00 20 00");
  EXPECT_EQ(LastInputDevice(nullptr), 1) << "a controller";
  // A host controller that answers takes its place.
  AddController(5);
  EXPECT_EQ(Next(), kNeutral);
}

TEST_F(PadDataTest, TheMenuGivesNeutralDataButAScriptedStickShows) {
  S().menu_open = true;
  display_->keys_down = {kScancodeX};
  AddController(1).buttons = 1 << 13;
  ASSERT_TRUE(ScriptPress("ls_down", 1, 1, 255));
  ASSERT_TRUE(ScriptPress("square", 1, 1, 255));
  EXPECT_EQ(Next(), "FF FF 80 80 80 FF 00 00 00 00 00 00 00 00 00 00 00 00");
  S().menu_open = false;
  EXPECT_EQ(PadText(), "FF 1F 80 80 80 FF 00 00 00 00 00 FF FF FF 00 00 00 00");
}

TEST_F(PadDataTest, TheLastInputDevice) {
  u64 frame = 99;
  EXPECT_EQ(LastInputDevice(&frame), 0);
  EXPECT_EQ(frame, 0u);
  DbcFrame();
  display_->keys_down = {kScancodeX};
  Next();
  EXPECT_EQ(LastInputDevice(&frame), 2);
  EXPECT_EQ(frame, 2u);
  // A key held on is no new input; a controller whose stick moves far is.
  ps2gpu::Display::PadState& pad = AddController(3);
  Next();
  EXPECT_EQ(LastInputDevice(&frame), 2);
  pad.left_x = 0x80 - 81;
  Next();
  EXPECT_EQ(LastInputDevice(&frame), 1);
  EXPECT_EQ(frame, 4u);
  // A new key and a new controller button in one frame: the controller.
  display_->keys_down = {kScancodeX, kScancodeZ};
  pad.buttons = 1;
  Next();
  EXPECT_EQ(LastInputDevice(&frame), 1);
  EXPECT_EQ(frame, 5u);
  display_->keys_down = {kScancodeEnter};
  Next();
  EXPECT_EQ(LastInputDevice(&frame), 2);
  EXPECT_EQ(frame, 6u);
}

}  // namespace
}  // namespace zo2zori::dbc_test
