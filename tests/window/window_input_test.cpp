// Host input through the window, on the shared fake display: the virtual-key table, keys, the
// mouse readers, controllers with their family, rumble in both orders of the names, the window's
// queries, and what everything answers without a window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/window/window_kit.h"

namespace zo2zori::window_test {
namespace {

// Runs are checked at both ends and just outside: 65 to 90 gives 4 to 29 (the code minus 61), so
// 64 and 91 must give -1. The digits need an extra row, since 49 to 57 gives 30 to 38 but 48 gives
// 39. Codes 16 to 18 have no scancode, while the sided 160 to 165 do.
TEST(KeyScancodes, TheVirtualKeyTable) {
  // Rows of the table, the ends of its computed runs, and codes that have no key.
  const std::pair<int, int> kRows[] = {
      // clang-format off
      {8, 42},    {9, 43},    {13, 40},   {20, 57},   {27, 41},   {32, 44},   {33, 75},   {34, 78},
      {35, 77},   {36, 74},   {37, 80},   {38, 82},   {39, 79},   {40, 81},   {45, 73},   {46, 76},
      {48, 39},   {49, 30},   {57, 38},   {65, 4},    {90, 29},   {96, 98},   {97, 89},   {105, 97},
      {106, 85},  {107, 87},  {109, 86},  {110, 99},  {111, 84},  {112, 58},  {123, 69},  {160, 225},
      {161, 229}, {162, 224}, {163, 228}, {164, 226}, {165, 230}, {186, 51},  {187, 46},  {188, 54},
      {189, 45},  {190, 55},  {191, 56},  {192, 53},  {219, 47},  {220, 49},  {221, 48},  {222, 52},
      {16, -1},   {17, -1},   {18, -1},   {0, -1},    {47, -1},   {58, -1},   {64, -1},   {91, -1},
      {108, -1},  {124, -1},  {166, -1},  {223, -1},  {255, -1},  {-5, -1},   {1000, -1}};
      // clang-format on
  for (const auto& [key, scancode] : kRows) EXPECT_EQ(KeyScancode(key), scancode) << key;
}

TEST_F(WindowTest, KeysGoThroughTheTableToTheDisplay) {
  EXPECT_FALSE(HostKeyDown(160)) << "no window";
  testing::FakeDisplay* d = Open();
  // Code 160 maps to 225. The -1 is there to catch a mistake: code 16 maps to -1, so a HostKeyDown
  // that passed it on to the display would find it in this list and answer true.
  d->keys_down = {225, -1};
  EXPECT_TRUE(HostKeyDown(160)) << "the left Shift";
  EXPECT_FALSE(HostKeyDown(161));
  EXPECT_FALSE(HostKeyDown(16)) << "the side-less Shift is never down";
  EXPECT_FALSE(HostKeyDown(300));
  d->keys_down = {4};
  EXPECT_TRUE(HostKeyDown(65));
}

TEST_F(WindowTest, TheMouseReadersPassTheDisplaysTakes) {
  HostMouseState m;
  PanelMouseState p;
  EXPECT_FALSE(TakeHostMouse(&m));
  EXPECT_FALSE(TakePanelMouse(&p));
  testing::FakeDisplay* d = Open();
  // The numbers all differ, so a reader that swaps two fields fails. Held 5 is bits 0 and 2,
  // pressed 4 is bit 2 alone, which keeps the two masks apart.
  d->mouse = {true, 0.25f, 1.5f, 5, 4, -2.0f, true, 3.0f, -1.0f};
  d->panel_mouse = {true, 100.0f, 50.0f, 1, 1, 1.0f, true};
  ASSERT_TRUE(TakeHostMouse(&m));
  EXPECT_TRUE(m.inside);
  EXPECT_FLOAT_EQ(m.x, 0.25f);
  EXPECT_FLOAT_EQ(m.y, 1.5f);
  EXPECT_EQ(m.held, 5u);
  EXPECT_EQ(m.pressed, 4u);
  EXPECT_FLOAT_EQ(m.wheel, -2.0f);
  EXPECT_TRUE(m.moved);
  EXPECT_FLOAT_EQ(m.dx, 3.0f);
  EXPECT_FLOAT_EQ(m.dy, -1.0f);
  ASSERT_TRUE(TakePanelMouse(&p));
  EXPECT_FLOAT_EQ(p.x, 100.0f);
  EXPECT_FLOAT_EQ(p.y, 50.0f);
  EXPECT_EQ(p.held, 1u);
  EXPECT_EQ(p.pressed, 1u);
  EXPECT_FLOAT_EQ(p.wheel, 1.0f);
  EXPECT_TRUE(p.moved);
  SetMouseCaptured(true);
  EXPECT_EQ(d->Calls().back(), "SetMouseCaptured(1)");
}

TEST_F(WindowTest, ControllersTheirFamilyAndRumble) {
  HostPadState state;
  EXPECT_FALSE(HostPad(&state));
  EXPECT_TRUE(WindowControllers().empty());
  HostRumble(255, 1);  // nothing to do without a window
  testing::FakeDisplay* d = Open();
  // An open window with no controller attached answers like no window at all.
  EXPECT_FALSE(HostPad(&state));
  const struct {
    u32 id;
    u8 kind;
    ControllerFamily family;
  } kPads[] = {
      {7, 1, kControllerPlayStation}, {9, 2, kControllerXbox}, {4, 0, kControllerOther}, {5, 3, kControllerOther}};
  // Kinds 1 and 2 have a family of their own; 0 and 3 both come out as kControllerOther. The id
  // doubles as the button mask, so a state read back tells which pad it came from.
  for (const auto& c : kPads) {
    ps2gpu::Display::ControllerInfo info;
    info.id = c.id;
    info.name = "pad " + std::to_string(c.id);
    info.kind = c.kind;
    info.path = "/dev/input/event" + std::to_string(c.id);
    ps2gpu::Display::PadState pad;
    pad.buttons = static_cast<u16>(c.id);
    pad.right_x = 1, pad.right_y = 2, pad.left_x = 3, pad.left_y = 4, pad.l2 = 5, pad.r2 = 6;
    pad.kind = c.kind;
    d->controllers.push_back({info, pad});
  }
  const std::vector<HostDevice> list = WindowControllers();
  ASSERT_EQ(list.size(), 4u);
  for (size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list[i].id, kPads[i].id);
    EXPECT_EQ(list[i].name, "pad " + std::to_string(kPads[i].id));
    EXPECT_EQ(list[i].style, kPads[i].family);
    EXPECT_EQ(list[i].path, "/dev/input/event" + std::to_string(kPads[i].id));
    // Marks set before each read: a WindowControllerPad that cleared the whole struct would lose
    // them.
    state.pressure[3] = 77;
    state.port = 1;
    ASSERT_TRUE(WindowControllerPad(kPads[i].id, &state));
    EXPECT_EQ(state.buttons, kPads[i].id);
    EXPECT_EQ(state.style, kPads[i].family);
    EXPECT_EQ(state.pressure[3], 77) << "left alone";
    EXPECT_EQ(state.port, 1) << "left alone";
  }
  EXPECT_FALSE(WindowControllerPad(8, &state));
  // HostPad takes the first controller in the display's list, id 7. The loop's last turn read pad
  // 5, so a 7 here comes from this call.
  ASSERT_TRUE(HostPad(&state));
  EXPECT_EQ(state.buttons, 7);
  EXPECT_EQ(state.right_x, 1);
  EXPECT_EQ(state.right_y, 2);
  EXPECT_EQ(state.left_x, 3);
  EXPECT_EQ(state.left_y, 4);
  EXPECT_EQ(state.l2, 5);
  EXPECT_EQ(state.r2, 6);
  // The large motor goes first, to the display's first (large, low-frequency) value.
  HostRumble(255, 1);
  // Eight-bit strengths are scaled by 257, so that 255 reaches the full 65535. Here 128 x 257 =
  // 32896, and the 1 in the call above gives 257.
  HostRumbleOf(9, 0, 128);
  ReleaseController();
  // Kept in a variable so that both iterators below belong to one vector. Only the last three
  // calls are compared, whatever came before them.
  const auto calls = d->Calls();
  EXPECT_EQ(std::vector<std::string>(calls.end() - 3, calls.end()),
            (std::vector<std::string>{"SetRumble(65535,257)", "SetRumbleOf(9,0,32896)", "ReleaseController()"}));
}

TEST_F(WindowTest, TheWindowsQueries) {
  u32 w = 11, h = 12;
  EXPECT_FALSE(WindowFocused());
  EXPECT_FALSE(WindowMinimized());
  EXPECT_EQ(WindowGpu(), nullptr);
  EXPECT_FALSE(WindowPixelsOnly());
  EXPECT_FALSE(WindowPixelSize(&w, &h));
  EXPECT_EQ(w, 11u) << "nothing written without a window";
  EXPECT_EQ(WindowDisplay(), nullptr);
  KeepWindowAnswering();
  testing::FakeDisplay* d = Open();
  EXPECT_EQ(WindowDisplay(), d);
  EXPECT_TRUE(WindowFocused());
  EXPECT_TRUE(WindowPixelsOnly()) << "the fake display has no GPU";
  d->minimized = true;
  d->focused = false;
  EXPECT_TRUE(WindowMinimized());
  EXPECT_FALSE(WindowFocused());
  ASSERT_TRUE(WindowPixelSize(&w, &h));
  EXPECT_EQ(w, 640u);
  EXPECT_EQ(h, 448u);
  // A zero height makes the query fail, yet the size is still written, unlike the case without a
  // window. Callers must go by the result, not by whether the values changed.
  d->pixel_height = 0;
  EXPECT_FALSE(WindowPixelSize(&w, &h));
  EXPECT_EQ(h, 0u);
}

}  // namespace
}  // namespace zo2zori::window_test
