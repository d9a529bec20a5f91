// What the game layer's tests share: a fresh settings file and the window tests' fake display
// (opened on request), stand-ins for every game routine the layer calls as rows of the registered
// table, the recorder of the parts not built yet, guest memory laid out as a mission in live play,
// and calls of the player input routine from its call sites.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "game/controls.h"
#include "tests/game/layer_recorder.h"
#include "tests/support/fake_display.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_kit.h"
#include "tests/support/guest_standins.h"
#include "tests/window/window_kit.h"

namespace kv2::test {

inline constexpr u32 kPlayerInput = 0x138ab8;
inline constexpr u32 kPitchAndCamera = 0x13e9d0;
inline constexpr u32 kPauseMenu = 0x1030a0;
inline constexpr u32 kMapScreen = 0x102ac8;
inline constexpr u32 kFieldKick = 0x26b320;
inline constexpr u32 kMissionInput = 0x108740;  // the mission frame loop's call of the input routine
inline constexpr u32 kMachine0 = 0x2bb8f0;
inline constexpr u32 kMachine1 = 0x2bf1d0;
inline constexpr u32 kGameMode = 0x2b6902;
inline constexpr u32 kEventScene = 0x2b68ec;
inline constexpr u32 kSceneMode = 0x2b68ed;
inline constexpr u32 kCamera0 = 0x2b6080;

// Pad bits.
inline constexpr u16 kSelect = 0x0001, kStart = 0x0008, kUp = 0x0010, kRight = 0x0020, kDown = 0x0040, kLeft = 0x0080,
                     kL2 = 0x0100, kR2 = 0x0200, kL1 = 0x0400, kR1 = 0x0800, kTriangle = 0x1000, kCircle = 0x2000,
                     kCross = 0x4000, kSquare = 0x8000, kL3 = 0x0002, kR3 = 0x0004;

// 14 masks of one bit each, none of them SELECT or START: action i is mask bit kMaskBits[i].
ActionMasks DistinctMasks();

void Write8(u32 address, u32 value);
void Write16(u32 address, u32 value);
void Write32(u32 address, u32 value);
void WriteFloat(u32 address, float value);
u32 Read32(u32 address);
float ReadFloat(u32 address);
// Label j of the game's key-assignment table (kv2::kKeyAssignSlotAddrs) up to its first zero byte.
std::string Label(size_t j);

class GameLayerTest : public zo2zori::window_test::WindowTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens the fake display (focused, 640 × 448).
  zo2zori::testing::FakeDisplay* OpenDisplay();
  // Both players' machines in live play (mode 0, no event scene, armour 100, the normal
  // camera) with the distinct action masks.
  void LiveMission();
  // A call of the player input routine from ra with a0 = player and a1 = pad; the a1 (all 64
  // bits) that the game's routine was handed.
  u64 Input(u32 player, u64 pad, u32 ra = kMissionInput);
  // The pad word the game's routine got for player 0 with a1 = 0 this frame, then the next frame.
  u16 Frame(u16 pad = 0);

  // Set before SetUp: the game's own vertical-blank wait runs translated (under the scheduler)
  // instead of its stand-in.
  bool translated_blank_wait_ = false;
  zo2zori::testing::GuestTable table_;
  std::unique_ptr<zo2zori::testing::GuestStandIns> kit_;
  zo2zori::testing::FakeDisplay* display_ = nullptr;
};

}  // namespace kv2::test
