// The display's controllers on SDL's own virtual joysticks (SDL's dummy video driver, no X server):
// reading sticks, triggers and buttons into the PS2 pad record, the order of open controllers and
// unplugging, a controller announced twice, rumble kept alive and stopped, the DualSense trigger
// packet as the device receives it, effect targets, the touch pad's taps and the L3 + R3 capture.
// Time is stepped by hand through the layer's tick source.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "gpu/display/display.h"
#include "gpu/display/sdl_compat.h"
#include "gpu/display/window_display.h"
#include "tests/support/capture.h"
#include "tests/support/virtual_pads.h"

namespace ps2gpu {
namespace {

using zo2zori::testing::OutputCapture;

std::atomic<u64> g_now{1000000000};
u64 FakeNs() { return g_now.load(); }

using Device = zo2zori::testing::VirtualPadLog;
using zo2zori::testing::kDualSense;
using zo2zori::testing::kMicrosoft;
using zo2zori::testing::kSony;
using zo2zori::testing::kXboxOne;

class SdlControllers : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    sdl::SetTickSource(&FakeNs);
    g_now = 1000000000;
    UseControllers(true);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
  }
  void TearDown() override {
    display.reset();
    ShowTouchPad(false);
    sdl::SetTickSource(nullptr);
    SDL_Quit();
  }

  // A virtual controller with SDL's standard layout; its device index.
  int Attach(u16 vendor, u16 product) {
    devices.emplace_back();
    return zo2zori::testing::AttachVirtualPad(vendor, product, &devices.back());
  }

  void Open() {
    std::string why;
    display = CreateSdlDisplay("controllers", 320, 240, &why);
    ASSERT_NE(display, nullptr) << why;
    display->Pump();  // opens the controllers announced
    display->Pump();  // sends their first output
  }

  // The open controller's joystick, to move its virtual sticks and buttons.
  SDL_Joystick* Stick(size_t which = 0) {
    const auto list = display->Controllers();
    return which < list.size() ? SDL_JoystickFromInstanceID(static_cast<SDL_JoystickID>(list[which].id)) : nullptr;
  }

  Display::PadState Read() {
    display->Pump();
    Display::PadState pad;
    EXPECT_TRUE(display->Pad(&pad));
    return pad;
  }

  std::deque<Device> devices;
  std::unique_ptr<Display> display;
};

TEST_F(SdlControllers, SticksTriggersAndButtonsReadAsThePs2Pad) {
  ASSERT_GE(Attach(kSony, kDualSense), 0);
  Open();
  ASSERT_EQ(display->Controllers().size(), 1u);
  SDL_Joystick* j = Stick();
  ASSERT_NE(j, nullptr);
  EXPECT_EQ(Read().kind, 1);  // PlayStation faces

  const struct {
    i16 axis;
    u8 byte;
  } kSticks[] = {{0, 128}, {4095, 128}, {-4095, 128}, {4096, 144}, {-4096, 112}, {-32768, 0}, {32767, 255}};
  for (const auto& c : kSticks) {
    SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTX, c.axis);
    SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_RIGHTY, c.axis);
    const Display::PadState pad = Read();
    EXPECT_EQ(pad.left_x, c.byte) << c.axis;
    EXPECT_EQ(pad.right_y, c.byte) << c.axis;
    EXPECT_EQ(pad.left_y, 128);
    EXPECT_EQ(pad.right_x, 128);
  }

  // SDL maps the virtual device's full-range trigger axis onto 0..32767: find the device values
  // that SDL itself reports as 8192 and 8193.
  SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickInstanceID(j));
  for (const i16 wanted : {i16(8192), i16(8193), i16(32767), i16(0)}) {
    bool found = false;
    const int around = 2 * wanted - 32768;
    for (int raw = std::max(around - 4, -32768); raw <= std::min(around + 4, 32767) && !found; ++raw) {
      SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_TRIGGERLEFT, static_cast<i16>(raw));
      SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, static_cast<i16>(raw));
      SDL_GameControllerUpdate();
      found = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT) == wanted;
    }
    ASSERT_TRUE(found) << wanted;
    const Display::PadState state = Read();
    const bool pressed = wanted > 8192;
    EXPECT_EQ((state.buttons >> 8) & 1, pressed ? 1 : 0) << wanted;  // L2
    EXPECT_EQ((state.buttons >> 9) & 1, pressed ? 1 : 0) << wanted;  // R2
    EXPECT_EQ(state.l2, wanted >> 7) << wanted;
    EXPECT_EQ(state.r2, wanted >> 7) << wanted;
  }
  SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
  SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);

  // SDL's positional buttons (A south, B east, X west, Y north) onto the PS2 bits.
  const struct {
    SDL_GameControllerButton button;
    int bit;
  } kButtons[] = {
      // clang-format off
      {SDL_CONTROLLER_BUTTON_BACK, 0},           {SDL_CONTROLLER_BUTTON_LEFTSTICK, 1},
      {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 2},     {SDL_CONTROLLER_BUTTON_START, 3},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, 4},        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 5},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 6},      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 7},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 10},  {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 11},
      {SDL_CONTROLLER_BUTTON_Y, 12},             {SDL_CONTROLLER_BUTTON_B, 13},
      {SDL_CONTROLLER_BUTTON_A, 14},             {SDL_CONTROLLER_BUTTON_X, 15},
      // clang-format on
  };
  for (const auto& c : kButtons) {
    SDL_JoystickSetVirtualButton(j, c.button, 1);
    EXPECT_EQ(Read().buttons, 1u << c.bit) << "button " << c.button;
    SDL_JoystickSetVirtualButton(j, c.button, 0);
  }
  SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_GUIDE, 1);
  EXPECT_EQ(Read().buttons, 0u);

  // The hints that make SDL2 behave as the layer expects were in force when the pad opened.
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS), "0");
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_JOYSTICK_HIDAPI_PS5_RUMBLE), "1");
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_JOYSTICK_HIDAPI_PS4_RUMBLE), "1");
}

TEST_F(SdlControllers, TwoPadsInOpeningOrderAndUnplugging) {
  // A first device plugged in and out moves SDL's instance ids ahead of the device indices, so that
  // an index taken for an id (or the other way round) shows.
  const int gone = Attach(kSony, kDualSense);
  SDL_JoystickDetachVirtual(gone);
  ASSERT_EQ(Attach(kSony, kDualSense), 0);
  OutputCapture err;
  Open();
  ASSERT_EQ(Attach(kMicrosoft, kXboxOne), 1);
  display->Pump();

  // SDL names a controller after its layout ("Virtual Controller" here), not the device's own name.
  auto list = display->Controllers();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].name, "Virtual Controller");
  EXPECT_EQ(list[0].kind, 1);
  EXPECT_EQ(list[0].path, "");
  EXPECT_EQ(list[1].kind, 2);
  EXPECT_NE(list[0].id, 0u) << "the id is SDL's instance id, not the device index";
  EXPECT_EQ(list[0].id, static_cast<u32>(SDL_JoystickGetDeviceInstanceID(0)));
  EXPECT_EQ(list[1].id, static_cast<u32>(SDL_JoystickGetDeviceInstanceID(1)));

  SDL_JoystickSetVirtualButton(Stick(1), SDL_CONTROLLER_BUTTON_START, 1);
  Display::PadState pad;
  display->Pump();
  ASSERT_TRUE(display->Pad(&pad));
  EXPECT_EQ(pad.buttons, 0u) << "Pad reads the first controller opened";
  ASSERT_TRUE(display->PadOf(list[1].id, &pad));
  EXPECT_EQ(pad.buttons, 1u << 3);
  EXPECT_EQ(pad.kind, 2);

  // The same device announced again (its device index, as SDL2 sends it) is not opened again.
  SDL_Event again{};
  again.type = SDL_CONTROLLERDEVICEADDED;
  again.cdevice.which = 0;
  SDL_PushEvent(&again);
  display->Pump();
  EXPECT_EQ(display->Controllers().size(), 2u);

  const u32 first_id = list[0].id;
  SDL_JoystickDetachVirtual(0);
  display->Pump();
  list = display->Controllers();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].kind, 2);
  ASSERT_TRUE(display->Pad(&pad));
  EXPECT_EQ(pad.buttons, 1u << 3) << "the other controller is the first now";
  pad.buttons = 0x5A5A;
  EXPECT_FALSE(display->PadOf(first_id, &pad)) << "unplugged";
  EXPECT_EQ(pad.buttons, 0x5A5A);

  const std::string text = err.Text();
  EXPECT_NE(text.find("[window] 1 controller(s) plugged in, 1 of them with a known layout\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("[window] controller " + std::to_string(list[0].id) + ": Virtual Controller\n"),
            std::string::npos);
  EXPECT_NE(text.find("[window] controller " + std::to_string(first_id) + " unplugged\n"), std::string::npos) << text;
}

TEST_F(SdlControllers, NoControllerLeavesThePadAlone) {
  UseControllers(false);
  OutputCapture err;
  Open();
  EXPECT_NE(err.Text().find("[window] the PC's controllers not read (a scripted run)\n"), std::string::npos);
  Display::PadState pad;
  pad.buttons = 0x1234;
  pad.left_x = 7;
  EXPECT_FALSE(display->Pad(&pad));
  EXPECT_FALSE(display->PadOf(5, &pad));
  EXPECT_EQ(pad.buttons, 0x1234);
  EXPECT_EQ(pad.left_x, 7);
  EXPECT_TRUE(display->Controllers().empty());
}

TEST_F(SdlControllers, RumbleIsKeptAliveThenStoppedOnce) {
  ASSERT_GE(Attach(kMicrosoft, kXboxOne), 0);
  Open();
  Device& device = devices.front();
  const sdl::RumbleCalls before = sdl::RumbleCallsSoFar();

  // One second at 60 pumps a second: sent at the first pump and then every 13th (201 ms).
  display->SetRumble(0xFFFF, 0);
  std::vector<int> sent_at;
  for (int pump = 0; pump < 60; ++pump) {
    const u64 calls = sdl::RumbleCallsSoFar().calls;
    display->Pump();
    if (sdl::RumbleCallsSoFar().calls != calls) sent_at.push_back(pump);
    g_now += 16666667;
  }
  EXPECT_EQ(sent_at, (std::vector<int>{0, 13, 26, 39, 52}));
  sdl::RumbleCalls now = sdl::RumbleCallsSoFar();
  EXPECT_EQ(now.nonzero - before.nonzero, 5u);
  EXPECT_EQ(now.low, 0xFFFF);
  EXPECT_EQ(now.high, 0);
  EXPECT_EQ(now.ms, 400u);

  display->SetRumble(0, 0);
  for (int pump = 0; pump < 30; ++pump) {
    display->Pump();
    g_now += 16666667;
  }
  now = sdl::RumbleCallsSoFar();
  EXPECT_EQ(now.calls - before.calls, 6u) << "one stop after the five sends";
  EXPECT_EQ(now.low, 0);
  EXPECT_EQ(now.ms, 0u);

  // The device: SDL2 passes a call on only when the values change, so it saw the start and the
  // stop (and, should SDL's own 400 ms run out between two sends on a slow machine, a stop and a
  // start again).
  ASSERT_GE(device.rumbles.size(), 2u);
  EXPECT_EQ(device.rumbles.front(), std::make_pair(u16(0xFFFF), u16(0)));
  EXPECT_EQ(device.rumbles.back(), std::make_pair(u16(0), u16(0)));

  // SetRumbleOf reaches only the controller named; ReleaseController stops the motors but keeps the
  // wish, which the next sends carry on.
  ASSERT_GE(Attach(kSony, kDualSense), 0);
  display->Pump();
  const auto list = display->Controllers();
  ASSERT_EQ(list.size(), 2u);
  display->SetRumbleOf(list[1].id, 0x1000, 0x2000);
  display->Pump();
  EXPECT_EQ(devices[1].rumbles.back(), std::make_pair(u16(0x1000), u16(0x2000)));
  EXPECT_EQ(device.rumbles.back(), std::make_pair(u16(0), u16(0)));
  const size_t packets = devices[1].effects.size();
  display->ReleaseController();
  EXPECT_EQ(devices[1].rumbles.back(), std::make_pair(u16(0), u16(0)));
  ASSERT_EQ(devices[1].effects.size(), packets + 1);
  EXPECT_EQ(devices[1].effects.back()[10], 0x05);
  EXPECT_EQ(devices[1].effects.back()[21], 0x05);
  EXPECT_TRUE(device.effects.empty()) << "an Xbox pad takes no effect packet";
  g_now += 201000000;
  display->Pump();
  EXPECT_EQ(devices[1].rumbles.back(), std::make_pair(u16(0x1000), u16(0x2000)));
}

TEST_F(SdlControllers, TriggerPacketsReachOnlyDualSensePadsThatAreTargets) {
  ASSERT_GE(Attach(kSony, kDualSense), 0);
  ASSERT_GE(Attach(kMicrosoft, kXboxOne), 0);
  Open();
  Device& dualsense = devices[0];
  Device& xbox = devices[1];
  // SDL takes the virtual pad with the DualSense's ids for one.
  const auto list = display->Controllers();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(SDL_GameControllerGetType(SDL_GameControllerFromInstanceID(static_cast<SDL_JoystickID>(list[0].id))),
            SDL_CONTROLLER_TYPE_PS5);
  // Just opened: the effects go out once (both off) even though none was set.
  ASSERT_EQ(dualsense.effects.size(), 1u);
  EXPECT_EQ(dualsense.effects[0].size(), 47u);
  EXPECT_EQ(dualsense.effects[0][0], 0x0C);
  EXPECT_EQ(dualsense.effects[0][10], 0x05);
  EXPECT_EQ(dualsense.effects[0][21], 0x05);

  // Right: resistance by zones 0 and 9 (zone 0 at strength 1 adds nothing to the strengths);
  // left: vibration from a point.
  Display::TriggerEffect zones;
  zones.kind = 3;
  zones.zones[0] = 1;
  zones.zones[9] = 8;
  Display::TriggerEffect vibration;
  vibration.kind = 2;
  vibration.start = 3;
  vibration.strength = 4;
  vibration.frequency = 5;
  display->SetTriggerEffects(vibration, zones);
  display->Pump();
  display->Pump();  // unchanged: not sent again
  ASSERT_EQ(dualsense.effects.size(), 2u);
  std::vector<u8> expected(47, 0);
  expected[0] = 0x0C;
  // right block at 10: 0x21, mask 0x0201, strengths 7 << 27 = 0x38000000
  const u8 right[] = {0x21, 0x01, 0x02, 0x00, 0x00, 0x00, 0x38};
  std::copy(std::begin(right), std::end(right), expected.begin() + 10);
  // left block at 21: 0x06, frequency, strength, start
  const u8 left[] = {0x06, 5, 4, 3};
  std::copy(std::begin(left), std::end(left), expected.begin() + 21);
  EXPECT_EQ(dualsense.effects[1], expected);
  EXPECT_TRUE(xbox.effects.empty());

  // A DualSense that is not a target gets both triggers off.
  const u32 dualsense_id = list[0].id;
  display->SetTriggerTargets({dualsense_id + 100});
  display->Pump();
  ASSERT_EQ(dualsense.effects.size(), 3u);
  EXPECT_EQ(dualsense.effects[2][10], 0x05);
  EXPECT_EQ(dualsense.effects[2][21], 0x05);
  display->SetTriggerTargets({dualsense_id});
  display->Pump();
  ASSERT_EQ(dualsense.effects.size(), 4u);
  EXPECT_EQ(dualsense.effects[3], expected);
  EXPECT_TRUE(xbox.effects.empty()) << "no packet is ever sent to a pad that is not a DualSense";
}

TEST(TriggerBlocks, TheDualSenseBytesOfEachKind) {
  const auto effect = [](u8 kind, u8 start, u8 strength, u8 frequency, std::array<u8, 10> zones) {
    Display::TriggerEffect e;
    e.kind = kind;
    e.start = start;
    e.strength = strength;
    e.frequency = frequency;
    std::copy(zones.begin(), zones.end(), e.zones);
    return e;
  };
  const struct {
    const char* what;
    Display::TriggerEffect effect;
    std::array<u8, 11> block;
  } kCases[] = {
      // clang-format off
      {"off", effect(0, 9, 9, 9, {}), {0x05}},
      {"unknown kind", effect(9, 9, 9, 9, {1}), {0x05}},
      {"resistance from a point", effect(1, 40, 200, 0, {}), {0x01, 40, 200}},
      {"vibration from a point", effect(2, 40, 200, 30, {}), {0x06, 30, 200, 40}},
      {"zones all 0", effect(3, 0, 0, 0, {}), {0x05}},
      {"vibration zones without a frequency", effect(4, 0, 0, 0, {3}), {0x05}},
      {"strength 20 counts as 8", effect(3, 0, 0, 0, {20}), {0x21, 0x01, 0x00, 0x07}},
      {"every zone at 2", effect(3, 0, 0, 0, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}),
       {0x21, 0xFF, 0x03, 0x49, 0x92, 0x24, 0x09}},
      {"vibration zones", effect(4, 0, 0, 12, {0, 5}), {0x26, 0x02, 0x00, 0x20, 0x00, 0x00, 0x00, 0, 0, 12}},
      // clang-format on
  };
  for (const auto& c : kCases) EXPECT_EQ(TriggerBlock(c.effect), c.block) << c.what;
}

TEST_F(SdlControllers, TouchPadStandsInAndKeepsShortTapsFor60Ms) {
  UseControllers(false);
  Open();
  Display::PadState pad;
  Display::PadState touch;
  touch.buttons = 1 << 14;  // CROSS
  touch.left_x = 200;
  SetTouchPad(touch);
  EXPECT_FALSE(display->Pad(&pad)) << "hidden until shown";
  EXPECT_TRUE(display->Controllers().empty());

  ShowTouchPad(true);
  EXPECT_TRUE(TouchPadShown());
  const auto list = display->Controllers();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].id, 0x7F000001u);
  EXPECT_EQ(list[0].name, "Touch screen");
  EXPECT_EQ(list[0].kind, 1);
  EXPECT_EQ(list[0].path, "");
  ASSERT_TRUE(display->Pad(&pad));
  EXPECT_EQ(pad.buttons, 1u << 14);
  EXPECT_EQ(pad.left_x, 200);
  EXPECT_EQ(pad.kind, 1);

  // Released at once, and an L2 tap: both still count for 60 ms after their press.
  const u64 pressed_at = g_now;
  touch.buttons = 0;
  SetTouchPad(touch);
  touch.buttons = 1 << 8;
  SetTouchPad(touch);
  touch.buttons = 0;
  SetTouchPad(touch);
  g_now = pressed_at + 59000000;
  ASSERT_TRUE(display->PadOf(kTouchPadId, &pad));
  EXPECT_EQ(pad.buttons, (1u << 14) | (1u << 8));
  EXPECT_EQ(pad.l2, 255);
  EXPECT_EQ(pad.r2, 0);
  g_now = pressed_at + 60000000;
  ASSERT_TRUE(display->PadOf(kTouchPadId, &pad));
  EXPECT_EQ(pad.buttons, 0u);
  EXPECT_EQ(pad.l2, 0);

  // Held R2 reads full pressure whatever was stored.
  touch.buttons = 1 << 9;
  touch.r2 = 10;
  SetTouchPad(touch);
  g_now += 1000000000;
  ASSERT_TRUE(display->Pad(&pad));
  EXPECT_EQ(pad.r2, 255);

  // Hidden again: the stored pad is reset.
  ShowTouchPad(false);
  EXPECT_FALSE(display->PadOf(kTouchPadId, &pad));
  ShowTouchPad(true);
  ASSERT_TRUE(display->Pad(&pad));
  EXPECT_EQ(pad.buttons, 0u);
  EXPECT_EQ(pad.left_x, 128);
  EXPECT_EQ(pad.kind, 0);
}

TEST_F(SdlControllers, StickButtonsTogetherAskForACapture) {
  ASSERT_GE(Attach(kSony, kDualSense), 0);
  Open();
  SDL_Joystick* j = Stick();
  ASSERT_NE(j, nullptr);
  SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_LEFTSTICK, 1);
  display->Pump();
  EXPECT_FALSE(display->TakeCapture()) << "L3 alone";
  SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_RIGHTSTICK, 1);
  display->Pump();
  EXPECT_TRUE(display->TakeCapture());
  EXPECT_FALSE(display->TakeCapture()) << "taken once";
}

// The setters come from other threads while the window thread pumps and the pad code reads.
TEST_F(SdlControllers, SettersAndReadersOnOtherThreads) {
  ASSERT_GE(Attach(kSony, kDualSense), 0);
  Open();
  std::atomic<bool> done{false};
  std::thread writer([&] {
    Display::TriggerEffect e;
    for (int i = 0; i < 400; ++i) {
      e.kind = static_cast<u8>(i % 5);
      display->SetRumble(static_cast<u16>(i), 0);
      display->SetTriggerEffects(e, e);
      display->SetTriggerTargets({static_cast<u32>(i % 3)});
      TouchPadShown();
    }
    done = true;
  });
  std::thread reader([&] {
    Display::PadState pad;
    while (!done) {
      display->Pad(&pad);
      display->Controllers();
    }
  });
  while (!done) display->Pump();
  writer.join();
  reader.join();
  display->Pump();
  EXPECT_EQ(display->Controllers().size(), 1u);
}

}  // namespace
}  // namespace ps2gpu
