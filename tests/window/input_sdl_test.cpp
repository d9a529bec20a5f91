// Controllers through the window layer and the real SDL display, as SDL2 virtual joysticks (SDL's
// dummy video driver, no X server): the list with each pad's family, a pad's buttons, sticks and
// trigger as the game's pad data gets them, and the game's motor command as the device's rumble.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "host/base/reset.h"
#include "host/base/settings.h"
#include "host/kernel/timers.h"
#include "host/window/dbc.h"
#include "host/window/window.h"
#include "tests/support/folders.h"
#include "tests/support/virtual_pads.h"
#include "tests/window/dbc_kit.h"

namespace zo2zori {
namespace {

using testing::VirtualPadLog;

class VirtualPads : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    folder_ = testing::FreshTestFolder("input_sdl_test");
    LoadSettings((folder_ / "pc_settings.ini").string());
    SetSetting("renderer", "sdl");
    g_virtual_clock = 0;  // a player's run: the controllers are read
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
  }
  void TearDown() override {
    testing::ResetRuntime();  // the window's display goes, and SDL with it
    SDL_Quit();
    testing::RemoveTestFolder(folder_);
  }
  void Open() {
    ASSERT_TRUE(OpenWindow(L"PS2 port", 320, 240));
    PumpWindow();  // opens the controllers announced
    PumpWindow();
  }
  // The open controller's virtual joystick, its triggers released (SDL reads a virtual trigger at
  // its axis's middle until it is set).
  static SDL_Joystick* Stick(u32 id) {
    SDL_Joystick* j = SDL_JoystickFromInstanceID(static_cast<SDL_JoystickID>(id));
    if (j != nullptr) {
      SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
      SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    }
    return j;
  }

  std::filesystem::path folder_;
  VirtualPadLog logs_[3];
};

TEST_F(VirtualPads, TheListTheFamiliesAndThePadData) {
  ASSERT_GE(testing::AttachVirtualPad(testing::kSony, testing::kDualSense, &logs_[0]), 0) << SDL_GetError();
  ASSERT_GE(testing::AttachVirtualPad(testing::kMicrosoft, testing::kXboxOne, &logs_[1]), 0);
  ASSERT_GE(testing::AttachVirtualPad(0x1234, 0x5678, &logs_[2]), 0);
  Open();
  const std::vector<HostDevice> list = WindowControllers();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].style, kControllerPlayStation);
  EXPECT_EQ(list[1].style, kControllerXbox);
  EXPECT_EQ(list[2].style, kControllerOther) << "a controller of no known family";
  EXPECT_FALSE(list[0].name.empty());

  SDL_Joystick* first = Stick(list[0].id);
  SDL_Joystick* second = Stick(list[1].id);
  ASSERT_NE(Stick(list[2].id), nullptr);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  SDL_JoystickSetVirtualButton(first, SDL_CONTROLLER_BUTTON_A, 1);  // the south face: CROSS
  SDL_JoystickSetVirtualButton(second, SDL_CONTROLLER_BUTTON_DPAD_UP, 1);
  SDL_JoystickSetVirtualAxis(first, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
  SDL_JoystickSetVirtualAxis(second, SDL_CONTROLLER_AXIS_LEFTX, -32768);  // the first's sticks rest
  PumpWindow();
  HostPadState state;
  ASSERT_TRUE(WindowControllerPad(list[0].id, &state));
  EXPECT_EQ(state.buttons, 1 << 14 | 1 << 8) << "CROSS, and L2 from the trigger";
  EXPECT_EQ(state.l2, 255);
  EXPECT_EQ(state.style, kControllerPlayStation);
  ASSERT_TRUE(HostPad(&state));
  EXPECT_EQ(state.buttons, 1 << 14 | 1 << 8) << "the first controller";
  // The game's pad data: both controllers merged, the second's stick.
  EXPECT_EQ(dbc_test::PadText(), "EF BE 80 80 00 80 00 00 FF 00 00 00 FF 00 00 00 FF 00");
  u64 frame = 0;
  EXPECT_EQ(LastInputDevice(&frame), 1);
}

TEST_F(VirtualPads, TheMotorCommandReachesTheDevice) {
  ASSERT_GE(testing::AttachVirtualPad(testing::kSony, testing::kDualSense, &logs_[0]), 0) << SDL_GetError();
  Open();
  ASSERT_EQ(dbc_test::OpenSocket(0, 0, 0), 0);
  dbc::Server(0x8000131B, dbc_test::Motor(0, 0xFF, 0x01));
  PumpWindow();
  ASSERT_FALSE(logs_[0].rumbles.empty());
  EXPECT_EQ(logs_[0].rumbles.back(), std::make_pair(u16(65535), u16(65535)));
  dbc::Server(0x8000131B, dbc_test::Motor(0, 0x40, 0x00));
  PumpWindow();
  EXPECT_EQ(logs_[0].rumbles.back(), std::make_pair(u16(32 * 257), u16(0))) << "the large motor alone";
  ReleaseController();
  PumpWindow();
  EXPECT_EQ(logs_[0].rumbles.back(), std::make_pair(u16(0), u16(0)));
}

}  // namespace
}  // namespace zo2zori
