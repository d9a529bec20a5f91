// The controls at work in a mission, on the stand-ins of the game's routines: the player input
// override's game states and call sites, the mouse capture with its warm-up, suppressed buttons
// and releases, the modern layout over captured controllers (two on one port, recency), the mouse
// camera's geometry and limits, the keyboard pad mapper in menus, missions, the pause menu and the
// map, scripted --key and --mouse input through the pad data into the game's input routine, and
// the per-call paths allocating nothing.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/controls.h"
#include "game/prompts.h"
#include "host/base/settings.h"
#include "host/kernel/pacing.h"
#include "host/window/dbc.h"
#include "host/window/hud.h"
#include "host/window/pc_menu.h"
#include "tests/game/game_kit.h"
#include "tests/support/allocations.h"
#include "zo2zori/dispatch.h"
#include "zo2zori/memory.h"

namespace kv2::test {
namespace {

using zo2zori::testing::NextFrame;

bool g_settings_panel_open = false;
bool SettingsPanelOpen() { return g_settings_panel_open; }

class MissionTest : public GameLayerTest {
 protected:
  void SetUp() override {
    GameLayerTest::SetUp();
    g_settings_panel_open = false;
    OpenDisplay();
    LiveMission();
    RegisterControlOverrides();
  }
  // Keys held for this pad frame only ("w", "enter", "0x1b" ...).
  static void Hold(std::initializer_list<const char*> keys) {
    const u64 frame = zo2zori::PadFrame();
    for (const char* key : keys) ASSERT_TRUE(zo2zori::ScriptKey(key, frame, frame)) << key;
  }
  // The settings panel of the game layer stands for a host menu.
  static void HostMenu(bool open) {
    g_settings_panel_open = open;
    zo2zori::SetCustomPcMenu({nullptr, SettingsPanelOpen, nullptr});
  }
  // F10 in a frame of its own (the editor acts on a press), on a wide picture.
  static void HudEditorKey() {
    zo2zori::RunSetting("aspect", "16:9");
    NextFrame();
    zo2zori::hud::EditorInput();
    const u64 frame = zo2zori::PadFrame();
    zo2zori::ScriptKey("0x79", frame, frame);
    zo2zori::hud::EditorInput();
  }
  int Captures(bool on) const {
    int n = 0;
    for (const std::string& call : display_->Calls()) n += call == (on ? "SetMouseCaptured(1)" : "SetMouseCaptured(0)");
    return n;
  }
  float Yaw() const { return ReadFloat(kMachine0 + 0x64); }
  // Captures the mouse and lets the two warm-up frames pass.
  void CaptureMouse() {
    Frame();
    Frame();
    ASSERT_TRUE(testing::MouseCaptured());
  }
};

// ---- the player input routine ----

TEST_F(MissionTest, KeysReachTheFirstPlayerInLivePlayOnly) {
  const ActionMasks m = DistinctMasks();
  zo2zori::ScriptKey("w", 0, 1000);
  EXPECT_EQ(Input(0, 0x8000), 0x8000u | m[kMoveForward]) << "a1 zero-extended, the game's own bits kept";
  EXPECT_EQ(testing::Prompts().device, 2) << "the keyboard is the device in use";
  EXPECT_EQ(testing::Prompts().device_frame, zo2zori::FrameNumber());
  EXPECT_EQ(Input(0, 0xFFFFFFFF00000000ull), m[kMoveForward]) << "only the pad word's 16 bits are read";
  Write8(kGameMode, 3);
  EXPECT_EQ(Input(1, 0x10), 0x10u) << "the keyboard belongs to the first player";
  // Game states in which the routine gets the word it was given.
  struct State {
    const char* what;
    u32 address;
    u32 value;
  };
  for (const State& s : {State{"an event scene", kEventScene, 1}, State{"scene mode 3", kSceneMode, 3},
                         State{"scene mode 4", kSceneMode, 4}, State{"scene mode 5", kSceneMode, 5},
                         State{"the first player not live", kGameMode, 1}}) {
    LiveMission();
    Write8(s.address, s.value);
    EXPECT_EQ(Input(0, 0x10), 0x10u) << s.what;
  }
  LiveMission();
  Write32(kMachine0 + 4, 0);
  EXPECT_EQ(Input(0, 0), m[kMoveForward]) << "a destroyed machine keeps the keyboard";
  LiveMission();
  HostMenu(true);
  EXPECT_EQ(Input(0, 0x10), 0x10u) << "a host menu";
  HostMenu(false);
  HudEditorKey();
  ASSERT_TRUE(zo2zori::hud::EditorOn());
  EXPECT_EQ(Input(0, 0x10), 0x10u) << "the HUD editor";
}

// ---- mouse capture ----

TEST_F(MissionTest, CaptureIgnoresTwoFramesAndTheButtonsHeldAtIt) {
  const ActionMasks m = DistinctMasks();
  display_->mouse.held = 1;  // the click that started the mission
  display_->mouse.pressed = 1;
  display_->mouse.dx = 40;
  const float yaw = Yaw();
  EXPECT_EQ(Frame(), 0);
  EXPECT_EQ(Captures(true), 1);
  display_->mouse.dx = 40;
  EXPECT_EQ(Frame(), 0);
  EXPECT_EQ(Yaw(), yaw) << "warm-up: no turn";
  display_->mouse.dx = 40;
  EXPECT_EQ(Frame(), 0) << "still held since the capture: no fire";
  EXPECT_NE(Yaw(), yaw) << "the third frame turns";
  display_->mouse.held = 0;
  EXPECT_EQ(Frame(), 0);
  display_->mouse.held = 1;
  display_->mouse.pressed = 1;
  const u64 reported = testing::Prompts().device_frame;
  EXPECT_EQ(Frame(), m[kFire]) << "pressed again: fires";
  EXPECT_EQ(testing::Prompts().device_frame, zo2zori::FrameNumber() - 1) << "reported in that frame";
  EXPECT_NE(testing::Prompts().device_frame, reported);
  EXPECT_EQ(Frame(), m[kFire]) << "and goes on while held";
  // A click shorter than a frame still counts.
  display_->mouse.held = 0;
  display_->mouse.pressed = 4;
  EXPECT_EQ(Frame(), m[kBlade]);
  EXPECT_EQ(Captures(true), 1);
}

TEST_F(MissionTest, PauseMapFocusMenusAndTheSettingReleaseTheMouse) {
  CaptureMouse();
  // The pause menu: released at once; Escape resumes (START and CIRCLE) while it runs; motion made
  // in the menu never reaches the camera.
  u16 in_pause = 0;
  bool captured_in_pause = true;
  kit_->Act(kPauseMenu, [&](lifted::Context&) {
    captured_in_pause = testing::MouseCaptured();
    Hold({"0x1b"});
    in_pause = testing::KeyboardMapper();
    display_->mouse.dx = 500;
  });
  lifted::Context ctx = zo2zori::testing::NewGuestContext();
  zo2zori::testing::CallGuestFrom(ctx, kPauseMenu, 0x108c90);
  EXPECT_FALSE(captured_in_pause);
  EXPECT_EQ(Captures(false), 1);
  EXPECT_EQ(in_pause, kStart | kCircle);
  const float yaw = Yaw();
  Frame();
  Frame();
  EXPECT_EQ(Yaw(), yaw) << "the menu's motion and the warm-up";
  EXPECT_EQ(Captures(true), 2);
  // The map: Escape closes it (SELECT and CIRCLE).
  u16 in_map = 0;
  kit_->Act(kMapScreen, [&](lifted::Context&) {
    Hold({"0x1b"});
    in_map = testing::KeyboardMapper();
  });
  zo2zori::testing::CallGuestFrom(ctx, kMapScreen, 0x108ca0);
  EXPECT_EQ(in_map, kSelect | kCircle);
  EXPECT_EQ(Captures(false), 2);
  CaptureMouse();
  // Focus lost: released at the next live frame; back: captured with a warm-up again.
  display_->focused = false;
  Frame();
  EXPECT_FALSE(testing::MouseCaptured());
  display_->focused = true;
  display_->mouse.dx = 30;
  const float before = Yaw();
  Frame();
  EXPECT_TRUE(testing::MouseCaptured());
  display_->mouse.dx = 30;
  Frame();
  EXPECT_EQ(Yaw(), before);
  // A host menu releases it; so does the HUD editor.
  HostMenu(true);
  Frame();
  EXPECT_FALSE(testing::MouseCaptured());
  HostMenu(false);
  CaptureMouse();
  HudEditorKey();
  Frame();
  EXPECT_FALSE(testing::MouseCaptured());
  HudEditorKey();
  ASSERT_FALSE(zo2zori::hud::EditorOn());
  CaptureMouse();
  // The MOUSE CAMERA option off releases at once; from then on no capture and no mouse input.
  const int releases = Captures(false);
  for (const zo2zori::PortOption& row : zo2zori::testing::AddedPortOptions()) {
    if (row.label == "MOUSE CAMERA") row.set(0);
  }
  EXPECT_EQ(Captures(false), releases + 1);
  for (int i = 0; i < 3; ++i) {
    display_->mouse.pressed = 1;
    display_->mouse.dx = 30;
    const float y = Yaw();
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(Yaw(), y);
    EXPECT_EQ(display_->mouse.dx, 0) << "pending input dropped";
  }
  EXPECT_FALSE(testing::MouseCaptured());
}

TEST_F(GameLayerTest, WithoutADisplayCaptureOnlyKeepsItsFlagsAndScriptedStepsAreTaken) {
  LiveMission();
  RegisterControlOverrides();
  ASSERT_TRUE(zo2zori::ScriptMouse("1:0.5,0.5,L"));
  ASSERT_TRUE(zo2zori::ScriptMouse("3:0.5,0.5,R"));
  for (int frame = 0; frame < 5; ++frame) EXPECT_EQ(Frame(), 0) << frame;
  EXPECT_FALSE(testing::MouseCaptured()) << "no display has the focus";
  ReleaseMouseCapture();
  EXPECT_FALSE(testing::MouseCaptured());
}

// ---- the modern layout over captured controllers ----

class ModernTest : public MissionTest {
 protected:
  ps2gpu::Display::PadState& AddController(u32 id) {
    ps2gpu::Display::ControllerInfo info;
    info.id = id;
    info.name = "pad " + std::to_string(id);
    display_->controllers.push_back({info, {}});
    return display_->controllers.back().state;
  }
  // The pad data of port 0 as the game's pad read composes it (the filter sees each controller).
  static u16 PadRead() {
    u8 pad[18];
    zo2zori::PadData(0, pad);
    return static_cast<u16>(~(pad[0] | pad[1] << 8));
  }
};

TEST_F(ModernTest, CapturedControllersTakeTheModernLayoutsActions) {
  const ActionMasks m = DistinctMasks();
  AddController(1).buttons = kCross;
  display_->controllers[0].state.left_y = 20;
  zo2zori::SetSetting("controller_layout", "modern");
  const u16 raw = PadRead();
  EXPECT_EQ(raw, kCross);
  EXPECT_EQ(Input(0, raw), m[kMoveForward] | m[kBoost]) << "the raw buttons give way to the layout's actions";
  EXPECT_EQ(testing::Prompts().device, 1) << "the controller is the device in use";
  EXPECT_TRUE(testing::Prompts().has_controller_style);
  // Classic, and "Modern" in another case: the buttons reach the game through its own layout.
  for (const char* layout : {"classic", "Modern"}) {
    zo2zori::SetSetting("controller_layout", layout);
    EXPECT_EQ(Input(0, raw), raw) << layout;
  }
  zo2zori::SetSetting("controller_layout", "modern");
  // A controller no longer read counts for two more frames.
  display_->controllers.clear();
  for (int later = 1; later <= 3; ++later) {
    NextFrame();
    EXPECT_EQ(Input(0, 0), later < 3 ? m[kMoveForward] | m[kBoost] : 0) << later << " frames later";
  }
  // The inverted right stick.
  AddController(1).right_y = 10;
  zo2zori::SetSetting("invert_look_y", "on");
  PadRead();
  EXPECT_EQ(Input(0, 0), m[kLookDown]);
  // The second player's controller (port 1) is remapped the same way; the keyboard is not theirs.
  zo2zori::HostPadState second;
  second.port = 1;
  second.buttons = kR1;
  testing::CaptureController(&second);
  Write8(kGameMode, 3);
  zo2zori::ScriptKey("w", 0, 1000);
  EXPECT_EQ(Input(1, kR1), m[kChangeWeapon]);
  Write8(kGameMode, 0);
  EXPECT_EQ(Input(1, kR1), kR1) << "the second player is live only when both pads are read";
  // A state of another port, or none, is ignored.
  second.port = 2;
  testing::CaptureController(&second);
  testing::CaptureController(nullptr);
}

TEST_F(ModernTest, TwoControllersOnOnePortMergeAndAHostMenuClearsThem) {
  const ActionMasks m = DistinctMasks();
  zo2zori::SetSetting("controller_layout", "modern");
  // The first centred within 16: the second's sticks; buttons of both; the larger trigger.
  ps2gpu::Display::PadState& first = AddController(1);
  first.left_x = 128 + 16;
  first.buttons = kL1;
  first.l2 = 70;
  ps2gpu::Display::PadState& second = AddController(2);
  second.left_x = 250;
  second.buttons = kR1;
  second.l2 = 30;
  PadRead();
  EXPECT_EQ(Input(0, 0), m[kStrafeRight] | m[kExtension] | m[kChangeWeapon] | m[kBlade]);
  // A deflected first stick wins.
  NextFrame();
  display_->controllers[0].state.left_x = 128 - 17;
  PadRead();
  EXPECT_EQ(Input(0, 0), m[kExtension] | m[kChangeWeapon] | m[kBlade]) << "117: inside the dead zone";
  NextFrame();
  display_->controllers[0].state.left_x = 20;
  PadRead();
  EXPECT_EQ(Input(0, 0), m[kStrafeLeft] | m[kExtension] | m[kChangeWeapon] | m[kBlade]);
  // A host menu: the entries are cleared and no activity is reported.
  NextFrame();
  const u64 reported = testing::Prompts().device_frame;
  HostMenu(true);
  PadRead();
  HostMenu(false);
  EXPECT_EQ(testing::Prompts().device_frame, reported);
  EXPECT_EQ(Input(0, 0), 0) << "the cleared entry";
}

// ---- the mouse camera ----

class CameraTest : public MissionTest {
 protected:
  static constexpr u32 kEye = 0x2b6090, kTarget = 0x2b60b0, kOffset = 0x2b60d4;
  void SetUp() override {
    MissionTest::SetUp();
    Write32(0x2b6088, 1);
    CaptureMouse();
  }
  void Limits(float lo, float hi) {
    WriteFloat(0x4299d8, lo);
    WriteFloat(0x4299dc, hi);
  }
  void Angles(float yaw, float pitch) {
    WriteFloat(kMachine0 + 0x64, yaw);
    WriteFloat(kMachine0 + 0x30, pitch);
  }
  float Pitch() const { return ReadFloat(kMachine0 + 0x30); }
  void Move(float dx, float dy) {
    display_->mouse.dx = dx;
    display_->mouse.dy = dy;
    Frame();
  }
  void Place(float ex, float ey, float ez, float tx, float ty, float tz, float offset) {
    const float v[] = {ex, ey, ez};
    const float t[] = {tx, ty, tz};
    for (int i = 0; i < 3; ++i) {
      WriteFloat(kEye + 4 * i, v[i]);
      WriteFloat(kTarget + 4 * i, t[i]);
    }
    WriteFloat(kOffset, offset);
  }
  std::vector<u8> Snapshot() const {
    std::vector<u8> bytes;
    for (u32 a = kMachine0; a < kMachine0 + 0xD00; ++a)
      bytes.push_back(static_cast<u8>(zo2zori::GuestMemory().Read(a, 1)));
    for (u32 a = 0x2b6080; a < 0x2b6100; ++a) bytes.push_back(static_cast<u8>(zo2zori::GuestMemory().Read(a, 1)));
    return bytes;
  }
};

TEST_F(CameraTest, MotionTurnsAndTiltsWithinTheLimits) {
  Limits(-1.0f, 0.5f);
  struct Case {
    const char* what;
    float yaw, pitch, dx, dy;
    const char* sensitivity;
    bool invert;
    float want_yaw, want_pitch;
  };
  const Case cases[] = {
      {"right turns, up tilts up", 0.5f, 0.0f, 100, -40, "100", false, 0.75f, 0.1f},
      {"half the speed", 0.5f, 0.0f, 100, -40, "50", false, 0.625f, 0.05f},
      {"twice", 0.5f, 0.0f, 100, -40, "200", false, 1.0f, 0.2f},
      {"inverted", 0.5f, 0.0f, 0, -40, "100", true, 0.5f, -0.1f},
      {"clamped above", 0.0f, 0.45f, 0, -400, "100", false, 0.0f, 0.5f},
      {"clamped below", 0.0f, -0.9f, 0, 400, "100", false, 0.0f, -1.0f},
      {"past pi wraps to just above -pi", 3.1f, 0.0f, 100, 0, "100", false, 3.35f - 6.2831855f, 0.0f},
      {"exactly -pi is pi", -3.1415927f + 0.25f, 0.0f, -100, 0, "100", false, 3.1415927f, 0.0f},
  };
  for (const Case& c : cases) {
    zo2zori::SetSetting("mouse_sensitivity", c.sensitivity);
    zo2zori::SetSetting("invert_mouse_y", c.invert ? "on" : "off");
    Angles(c.yaw, c.pitch);
    Move(c.dx, c.dy);
    EXPECT_NEAR(Yaw(), c.want_yaw, 1e-6) << c.what;
    EXPECT_NEAR(Pitch(), c.want_pitch, 1e-6) << c.what;
    EXPECT_GT(Yaw(), -3.1415927f) << c.what;
    EXPECT_LE(Yaw(), 3.1415927f) << c.what;
  }
  // A non-finite yaw becomes 0.
  Angles(std::numeric_limits<float>::infinity(), 0);
  Move(10, 0);
  EXPECT_EQ(Yaw(), 0.0f);
  // A yaw too large for steps of a turn to change still ends in range.
  Angles(1e30f, 0);
  Move(10, 0);
  EXPECT_GT(Yaw(), -3.1415927f);
  EXPECT_LE(Yaw(), 3.1415927f);
}

TEST_F(CameraTest, LimitsOutsideTheHalfTurnFallBackTo1_1781) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float lo, hi;
    bool fallback;
  };
  for (const Case& c :
       {Case{-1.0f, 1.0f, false}, Case{-3.1415927f, 3.1415927f, false}, Case{0.0f, 1.0f, true}, Case{0.2f, 1.0f, true},
        Case{-4.0f, 1.0f, true}, Case{-1.0f, 4.0f, true}, Case{-1.0f, 0.0f, true}, Case{nan, 1.0f, true}}) {
    Limits(c.lo, c.hi);
    Angles(0, 0);
    Move(0, -4000);  // far up
    EXPECT_EQ(Pitch(), c.fallback ? 1.1781f : c.hi) << c.lo << " " << c.hi;
    Move(0, 8000);  // far down
    EXPECT_EQ(Pitch(), c.fallback ? -1.1781f : c.lo) << c.lo << " " << c.hi;
  }
  EXPECT_EQ(std::bit_cast<u32>(1.1781f), 0x3F96CBFBu);
}

TEST_F(CameraTest, TheEyeOrbitsTheTargetAtTheSameDistance) {
  Limits(-1.4f, 1.4f);
  struct Case {
    float ex, ey, ez, tx, ty, tz, offset, dx, dy;
  };
  const Case cases[] = {
      {10, 5, -20, 3, 2, 1, 0, 120, -30}, {-4, 1, 7, 0, 0, 0, 1.5f, -300, 50}, {100, 40, 100, 90, 38, 95, 0, 10, 10},
      {0, 3, -15, 0, 2, 0, 0, 0, -200},   {5, 0, 5, -5, 0, -5, -2, 400, 0},
  };
  for (const Case& c : cases) {
    Place(c.ex, c.ey, c.ez, c.tx, c.ty, c.tz, c.offset);
    Angles(0, 0);
    Move(c.dx, c.dy);
    const float base = c.ty - c.offset;
    const auto distance = [&](float x, float y, float z) {
      return std::sqrt((x - c.tx) * (x - c.tx) + (y - base) * (y - base) + (z - c.tz) * (z - c.tz));
    };
    const float before = distance(c.ex, c.ey, c.ez);
    const float after = distance(ReadFloat(kEye), ReadFloat(kEye + 4), ReadFloat(kEye + 8));
    EXPECT_NEAR(after / before, 1.0f, 1e-5) << c.ex << " " << c.ez;
    // The horizontal direction turned by the yaw change (clockwise seen from above for a positive dx).
    const float dyaw = c.dx * 0.0025f;
    const float turned = std::atan2(ReadFloat(kEye) - c.tx, ReadFloat(kEye + 8) - c.tz);
    const float was = std::atan2(c.ex - c.tx, c.ez - c.tz);
    EXPECT_NEAR(std::remainder(turned - was - dyaw, 6.2831853f), 0.0f, 1e-4) << c.ex << " " << c.ez;
  }
  // A tilt that would carry the eye over the top of the target leaves its height and distance.
  Place(0.5f, 10, 0, 0, 0, 0, 0);
  Angles(0, 0);
  Move(0, -40);
  EXPECT_EQ(ReadFloat(kEye), 0.5f);
  EXPECT_EQ(ReadFloat(kEye + 4), 10.0f);
  EXPECT_NEAR(Pitch(), 0.1f, 1e-6);
  // Within 0.001 of the target horizontally: the angles change, the eye stays.
  Place(1.0005f, 9, 2, 1, 0, 2, 0);
  Angles(0, 0);
  Move(100, -100);
  EXPECT_EQ(ReadFloat(kEye), 1.0005f);
  EXPECT_EQ(ReadFloat(kEye + 4), 9.0f);
  EXPECT_NE(Yaw(), 0.0f);
  // Camera kind 1 also turns the machine, but the eye is not moved; a camera not set up neither.
  Place(10, 5, -20, 3, 2, 1, 0);
  Write8(kCamera0, 1);
  Angles(0, 0);
  Move(100, 0);
  EXPECT_EQ(ReadFloat(kEye), 10.0f);
  EXPECT_NE(Yaw(), 0.0f);
  Write8(kCamera0, 0);
  Write32(0x2b6088, 0);
  Move(100, 0);
  EXPECT_EQ(ReadFloat(kEye), 10.0f);
  // Any other camera kind: no mouse at all, and the pointer is given back.
  Write32(0x2b6088, 1);
  Write8(kCamera0, 2);
  Angles(0, 0);
  Move(100, 0);
  EXPECT_EQ(Yaw(), 0.0f);
  EXPECT_FALSE(testing::MouseCaptured());
}

TEST_F(CameraTest, NoMotionNoSecondPlayerNoWrite) {
  Limits(-1.0f, 1.0f);
  Place(10, 5, -20, 3, 2, 1, 0);
  for (const u32 cleared : {0xA8u, 0x24u, 0x40u, 0xCE4u}) Write32(kMachine0 + cleared, 0x77);
  Angles(0.3f, 0.2f);
  const std::vector<u8> before = Snapshot();
  Move(0, 0);
  EXPECT_EQ(Snapshot(), before) << "zero motion writes nothing";
  // The second player's machine never moves with the mouse.
  Write8(kGameMode, 3);
  WriteFloat(kMachine1 + 0x64, 0.3f);
  display_->mouse.dx = 100;
  Input(1, 0);
  EXPECT_EQ(ReadFloat(kMachine1 + 0x64), 0.3f);
  EXPECT_EQ(Snapshot(), before);
  // Motion that changes neither angle (the pitch at its limit) writes nothing either.
  Angles(0.3f, 1.0f);
  const std::vector<u8> at_limit = Snapshot();
  Move(0, -50);
  EXPECT_EQ(Snapshot(), at_limit);
  Angles(0.3f, 0.2f);
  // Another object's control during the first player's turn is left alone.
  kit_->Act(kPlayerInput, [](lifted::Context& c) {
    const u64 a0 = c.gpr[lifted::kA0];
    c.gpr[lifted::kA0] = kMachine1;
    zo2zori::Dispatch(c, kPitchAndCamera);
    c.gpr[lifted::kA0] = a0;
  });
  Move(100, 0);
  EXPECT_EQ(ReadFloat(kMachine1 + 0x64), 0.3f);
  EXPECT_NE(Yaw(), 0.3f);
  kit_->Act(kPlayerInput, {});
  Angles(0.3f, 0.2f);
  for (const u32 cleared : {0xA8u, 0x24u, 0x40u, 0xCE4u}) Write32(kMachine0 + cleared, 0x77);
  // A turn clears +0xA8 and +0xCE4, a tilt +0x24 and +0x40.
  Move(100, 0);
  EXPECT_EQ(Read32(kMachine0 + 0xA8), 0u);
  EXPECT_EQ(Read32(kMachine0 + 0xCE4), 0u);
  EXPECT_EQ(Read32(kMachine0 + 0x24), 0x77u);
  Move(0, -100);
  EXPECT_EQ(Read32(kMachine0 + 0x24), 0u);
  EXPECT_EQ(Read32(kMachine0 + 0x40), 0u);
}

// ---- the keyboard pad mapper ----

TEST_F(MissionTest, TheMapperFollowsMenusMissionsPauseAndMap) {
  zo2zori::SetSetting("bind.keyboard.play.start", "P");
  zo2zori::SetSetting("bind.keyboard.play.select", "N");
  enum Mode { kMenu, kMission, kPause, kMap };
  struct Case {
    Mode mode;
    std::vector<const char*> keys;
    u16 want;
  };
  const Case cases[] = {
      {kMenu, {"0x26"}, kUp},
      {kMenu, {"w"}, kUp},
      {kMenu, {"a", "s", "d"}, kLeft | kDown | kRight},
      {kMenu, {"space"}, kCross},
      {kMenu, {"x", "c", "z", "v"}, kCross | kCircle | kSquare | kTriangle},
      {kMenu, {"enter"}, kStart},
      {kMenu, {"backspace"}, kSelect},
      {kMenu, {"0x1b"}, kCircle},
      {kMenu, {"p"}, 0},
      {kMission, {"p"}, kStart},
      {kMission, {"0x1b"}, kStart},
      {kMission, {"n"}, kSelect},
      {kMission, {"enter", "space", "w", "0x26"}, 0},
      {kPause, {"0x1b"}, kStart | kCircle},
      {kPause, {"p"}, kStart},
      {kPause, {"0x26", "x"}, kUp | kCross},
      {kMap, {"0x1b"}, kSelect | kCircle},
      {kMap, {"n"}, kSelect},
      {kMap, {"backspace"}, kSelect},
  };
  for (const Case& c : cases) {
    NextFrame();
    if (c.mode != kMenu) Input(0, 0);  // a mission frame
    const u64 frame = zo2zori::PadFrame();
    std::string keys;
    for (const char* key : c.keys) {
      zo2zori::ScriptKey(key, frame, frame);
      keys += std::string(key) + " ";
    }
    u16 got = 0xFFFF;
    if (c.mode == kPause || c.mode == kMap) {
      const u32 screen = c.mode == kPause ? kPauseMenu : kMapScreen;
      kit_->Act(screen, [&](lifted::Context&) { got = testing::KeyboardMapper(); });
      lifted::Context ctx = zo2zori::testing::NewGuestContext();
      zo2zori::testing::CallGuestFrom(ctx, screen, 0x108c90);
      kit_->Act(screen, {});
    } else {
      got = testing::KeyboardMapper();
    }
    EXPECT_EQ(got, c.want) << "mode " << c.mode << ": " << keys;
    // A mission lasts 5 frames after the last input call: the mission's 6th frame is a menu.
    for (int i = 0; i < 5; ++i) NextFrame();
  }
  // A mission lasts from its input call's frame through the 4 frames after it.
  NextFrame();
  Input(0, 0);
  for (int later = 0; later <= 5; ++later) {
    Hold({"0x1b"});
    EXPECT_EQ(testing::KeyboardMapper(), later < 5 ? kStart : kCircle) << later << " frames after";
    NextFrame();
  }
  // A menu key bound to W takes W from the cursor.
  zo2zori::SetSetting("bind.keyboard.game.triangle", "W");
  ReloadMenuKeys();
  NextFrame();
  Hold({"w"});
  EXPECT_EQ(testing::KeyboardMapper(), kTriangle);
}

TEST_F(MissionTest, TheMissionsKeysReachTheGameOnceAndNotThroughBothRoutes) {
  // The mapper gave START in this frame: the player input takes it out of the game's word and
  // adds it back only through the gameplay table.
  const u64 frame = zo2zori::PadFrame();
  zo2zori::ScriptKey("enter", frame, frame);
  Input(0, 0);
  EXPECT_EQ(testing::KeyboardMapper(), kStart);
  EXPECT_EQ(Input(0, kStart), kStart);
  for (int later = 1; later <= 3; ++later) {
    NextFrame();
    EXPECT_EQ(Input(0, kStart | kCross), later < 3 ? kCross : kStart | kCross)
        << later << " frames after the mapper's START";
  }
}

TEST_F(MissionTest, TheMapperReportsNewPressesAndStaysQuietUnderAHostMenu) {
  // The frame of the keyboard's last report.
  const auto reported = [] { return testing::Prompts().device == 2 ? testing::Prompts().device_frame : 0; };
  const u64 first = zo2zori::FrameNumber() + 1;
  zo2zori::ScriptKey("x", 1, 3);
  zo2zori::ScriptKey("x", 5, 5);
  std::vector<u16> got;
  std::vector<u64> counted;
  for (int f = 0; f < 6; ++f) {
    NextFrame();
    got.push_back(testing::KeyboardMapper());
    got.push_back(testing::KeyboardMapper());  // a second read in the frame
    counted.push_back(reported());
  }
  EXPECT_EQ(got, (std::vector<u16>{kCross, kCross, kCross, kCross, kCross, kCross, 0, 0, kCross, kCross, 0, 0}));
  EXPECT_EQ(counted, (std::vector<u64>{first, first, first, first, first + 4, first + 4}));
  EXPECT_TRUE(testing::Prompts().initialized) << "the prompts follow the reads";
  EXPECT_EQ(testing::Prompts().applied, kPromptKeyboard);
  HostMenu(true);
  zo2zori::ScriptKey("x", 7, 12);
  for (int f = 0; f < 3; ++f) {
    NextFrame();
    EXPECT_EQ(testing::KeyboardMapper(), 0);
  }
  EXPECT_EQ(reported(), first + 4);
  HostMenu(false);
  HudEditorKey();
  ASSERT_TRUE(zo2zori::hud::EditorOn());
  EXPECT_EQ(testing::KeyboardMapper(), 0) << "the HUD editor";
  EXPECT_EQ(reported(), first + 4);
}

TEST_F(MissionTest, TheMapperReleasesTheMouseWhenLivePlayStops) {
  CaptureMouse();
  testing::KeyboardMapper();
  EXPECT_TRUE(testing::MouseCaptured()) << "live play";
  for (int i = 0; i < 2; ++i) NextFrame();
  testing::KeyboardMapper();
  EXPECT_TRUE(testing::MouseCaptured()) << "3 frames since the last live frame";
  NextFrame();
  testing::KeyboardMapper();
  EXPECT_FALSE(testing::MouseCaptured()) << "4 frames";
}

// ---- scripted input end to end ----

TEST_F(MissionTest, ScriptedKeysAndMouseReachTheGameThroughThePadData) {
  const ActionMasks m = DistinctMasks();
  // Pad frames as the mission loop's blank waits advance them: the loop's first frame is 1.
  zo2zori::ScriptKey("w", 2, 3);
  zo2zori::ScriptKey("enter", 5, 5);
  zo2zori::ScriptKey("q", 7, 7);
  ASSERT_TRUE(zo2zori::ScriptMouse("2:0.5,0.5,L"));  // in the warm-up
  ASSERT_TRUE(zo2zori::ScriptMouse("4:0.5,0.5,R"));
  ASSERT_TRUE(zo2zori::ScriptMouse("6:0.5,0.5,U"));
  lifted::Context ctx = zo2zori::testing::NewGuestContext();
  zo2zori::testing::RunMissionFrames(ctx, 9);
  std::vector<u16> words;
  for (const auto& call : kit_->Calls(kPlayerInput)) {
    EXPECT_EQ(call.Ra(), kMissionInput);
    words.push_back(static_cast<u16>(call.Arg(1)));
  }
  const std::vector<u16> want = {
      0,                 // 1: capture, the first frame ignored
      m[kMoveForward],   // 2: W; the click falls in the second
      m[kMoveForward],   // 3: W
      m[kBlade],         // 4: right click
      kStart,            // 5: Enter, through the pad data and the gameplay table
      m[kChangeWeapon],  // 6: a wheel notch
      m[kChangeWeapon],  // 7: Q (the wheel's pulse rests)
      0,                 // 8
      0,                 // 9
  };
  EXPECT_EQ(words, want);
  EXPECT_EQ(kit_->Calls(0x10a8b8).size(), 9u);
  EXPECT_EQ(kit_->Calls(kPitchAndCamera).size(), 9u);
  // The loop's calls in their order, with their return addresses.
  std::vector<u32> order;
  for (const u32 address : kit_->Order()) {
    if (address != 0x281ba0 && address != kPitchAndCamera) order.push_back(address);
  }
  std::vector<u32> frame_order;
  for (const auto& call : zo2zori::testing::MissionFrameCalls()) {
    if (call.address != 0x10e1b0) frame_order.push_back(call.address);  // no terrain chain here
  }
  ASSERT_EQ(order.size(), 9 * frame_order.size());
  EXPECT_EQ(std::vector<u32>(order.begin(), order.begin() + frame_order.size()), frame_order);
  // Focus lost: scripted keys still count; the mouse is released.
  display_->focused = false;
  zo2zori::ScriptKey("s", 10, 10);
  zo2zori::testing::RunMissionFrames(ctx, 1);
  EXPECT_EQ(static_cast<u16>(kit_->Calls(kPlayerInput).back().Arg(1)), m[kMoveBack]);
  EXPECT_FALSE(testing::MouseCaptured());
}

TEST_F(ModernTest, ScriptedControllersOnOnePortReachTheGameTogether) {
  const ActionMasks m = DistinctMasks();
  zo2zori::SetSetting("controller_layout", "modern");
  // Two scripted controllers on port 0: L1 on one, R2 on the other, over frames 2-3.
  ASSERT_TRUE(zo2zori::ScriptPress("pad2:l1", 2, 3, 255));
  ASSERT_TRUE(zo2zori::ScriptPress("pad3:r2", 2, 3, 255));
  lifted::Context ctx = zo2zori::testing::NewGuestContext();
  zo2zori::testing::RunMissionFrames(ctx, 4);
  std::vector<u16> words;
  for (const auto& call : kit_->Calls(kPlayerInput)) words.push_back(static_cast<u16>(call.Arg(1)));
  const u16 both = m[kExtension] | m[kFire];
  EXPECT_EQ(words, (std::vector<u16>{0, both, both, 0}));
}

// ---- no allocation per call ----

void Nothing(lifted::Context&) {}

TEST_F(MissionTest, TheMapperAndThePlayerInputAllocateNothingPerCall) {
  zo2zori::testing::GuestTable table;
  table.Add(kPlayerInput, Nothing).Add(kPitchAndCamera, Nothing);
  table.Register();
  RegisterControlOverrides();
  display_->mouse.dx = 3;
  lifted::Context ctx = zo2zori::testing::NewGuestContext();
  const auto call = [&] {
    ctx.gpr[lifted::kA0] = 0;
    ctx.gpr[lifted::kA1] = 0;
    ctx.gpr[lifted::kRa] = kMissionInput;
    zo2zori::Dispatch(ctx, kPlayerInput);
    testing::KeyboardMapper();
  };
  for (int i = 0; i < 4; ++i) call();  // capture, warm-up, the first use of every table
  ASSERT_TRUE(testing::MouseCaptured());
  Quiet(true);  // the recorders of the parts not built keep their log in strings
  const u64 before = zo2zori::testing::Allocations();
  for (int i = 0; i < 100; ++i) {
    display_->mouse.dx = 3;
    call();
  }
  const u64 after = zo2zori::testing::Allocations();
  Quiet(false);
  EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace kv2::test
