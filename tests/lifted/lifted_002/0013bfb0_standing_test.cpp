// Tests of the standing, walking and vertical-speed state routines of the player machine
// (generated/guest/lifted_002/0013bfb0.cpp): the motion chosen, the calls with their registers in
// order, the state changes and the fields written and left alone.
#include <gtest/gtest.h>

#include <vector>

#include "lifted/context.h"
#include "tests/lifted/lifted_002/machine_state_kit.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using namespace machine_state_kit;
using lifted::Context;

constexpr u32 kSetState = 0x0013F960, kDecelerate = 0x00140C58, kMotionStart = 0x00128148;
constexpr u32 kTurn = 0x00140AF8, kAccelerate = 0x00140BB8, kVerticalToward = 0x00140E58;
constexpr u32 kAddFloored = 0x00143858, kFlagA = 0x00143938, kFlagB = 0x00143950;
constexpr u32 kChannelSound = 0x001434B8, kSoundAt = 0x00143498, kToState0 = 0x0013D848;
constexpr u32 kUseEnergy = 0x0013EC60, kAddHeat = 0x0013ECB0, kActionEnd = 0x0013DF30;
constexpr u32 kHold = 0x0013BFB0, kWalk = 0x0013C0D0, kRise = 0x0013C248, kState13 = 0x0013C290;
constexpr u32 kVertical = 0x0013C340;

void AddAll(StandIns& s) {
  for (u32 a : {kSetState, kDecelerate, kMotionStart, kTurn, kAccelerate, kVerticalToward, kAddFloored, kFlagA,
                kFlagB, kChannelSound, kSoundAt, kToState0, kActionEnd, kAddHeat}) {
    s.Add(a);
  }
}

TEST(HoldState, SoundsMotionAndTheWayOut) {
  GuestTable table;
  AddGameRow(table, kHold);
  table.Register();
  struct Case {
    const char* name;
    u16 phase;
    u8 kind;
    u16 frame;
    u16 pressed;
    bool sound38, sound39, leaves;
    u32 loop;
  } cases[] = {
      {"first frame", 0, 0, 10, 0, true, false, false, 1},
      {"frame 87", 1, 0, 87, 0, false, true, false, 1},
      {"frame 267", 1, 2, 267, 0, false, true, false, 1},
      {"frame 377", 1, 0, 377, 0, false, true, false, 1},
      {"frame 88", 1, 0, 88, 0, false, false, false, 1},
      {"kind 3 at frame 87", 1, 3, 87, 0, false, false, false, 0},
      {"+1848 pressed", 1, 0, 10, 0x0010, false, false, true, 0},
      {"+1852 pressed on the first frame", 0, 0, 87, 0x0040, true, true, true, 0},
      {"held +1850 only: stays", 1, 0, 10, 0x0020, false, false, false, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LayMachine();
    Put16(kMachine + 3296, k.phase);
    Put8(kMachine + 1952, k.kind);
    Put16(kParts + 256 + 188, k.frame);
    Put16(kMachine + 184, k.pressed);
    Put16(kMachine + 1848, 0x0010);
    Put16(kMachine + 1850, 0x0020);
    Put16(kMachine + 1852, 0x0040);
    PutF32(kMachine + 2968, 0.5f);
    Put32(0x00429934, 70);
    Put32(0x00429964, 300);
    Put32(0x00429938, 90);
    Put32(0x00429968, -20);
    MemorySnapshot snap({{kMachine, kMachineSize}});
    StandIns s;
    AddAll(s);
    Call(kHold, {kMachine, 0});
    std::vector<u32> order;
    if (k.sound38) order.push_back(kChannelSound);
    if (k.sound39) order.push_back(kSoundAt);
    order.push_back(k.leaves ? kToState0 : kMotionStart);
    order.push_back(kDecelerate);
    ASSERT_EQ(s.Order(), order);
    if (k.sound38) {
      const RecordedCall& r = s.Calls(kChannelSound)[0];
      EXPECT_EQ(A(r, 0), kMachine);
      EXPECT_EQ(A(r, 1), 4u);
      EXPECT_EQ(A(r, 2), 38u);
      EXPECT_EQ(A(r, 3), 70u);
      EXPECT_EQ(A(r, 4), 0u);
      EXPECT_EQ(F12(r), 300.0f);
    }
    if (k.sound39) {
      const RecordedCall& r = s.Calls(kSoundAt)[0];
      EXPECT_EQ(A(r, 1), 39u);
      EXPECT_EQ(A(r, 2), 90u);
      EXPECT_EQ(F12(r), -20.0f);
    }
    if (k.leaves) {
      EXPECT_EQ(A(s.Calls(kToState0)[0], 0), kMachine);
    } else {
      const RecordedCall& r = s.Calls(kMotionStart)[0];
      EXPECT_EQ(A(r, 0), kModel);
      EXPECT_EQ(A(r, 1), 47u);
      EXPECT_EQ(A(r, 2), 30u);
      EXPECT_EQ(A(r, 3), k.loop);
    }
    EXPECT_EQ(A(s.Calls(kDecelerate)[0], 0), kMachine);
    EXPECT_EQ(F12(s.Calls(kDecelerate)[0]), 0.5f);
    EXPECT_EQ(Get16(kMachine + 3296), 1);
    EXPECT_EQ(snap.ChangesOutside({{kMachine + 3296, 2}}), "");
  }
}

// Motions by hand from the routine's rules: turn actions first (69 before 70), +1850 gives 36
// unless energy use is blocked, else 37 (36 when +3328 is set and the vertical speed is not above
// 0); a direction takes its entry of the motion table.
TEST(WalkState, MotionChoiceAndItsBlend) {
  GuestTable table;
  AddGameRow(table, kWalk);
  table.Register();
  struct Case {
    const char* name;
    u32 d;
    u16 held;
    u16 cond;
    i16 block;
    i32 frames;
    u8 part22, flag;
    float vy;
    u32 motion, blend;
    u8 flag_after;
  } cases[] = {
      {"both turns held", 8, 0x0003, 0, 0, 5, 0, 0, 0.0f, 69, 180, 0},
      {"second turn over +1850", 8, 0x0006, 0, 0, 5, 0, 0, 0.0f, 70, 180, 0},
      {"+1850 held", 8, 0x0004, 0, 0, 5, 0, 0, 1.0f, 36, 180, 0},
      {"+1850 held, blocked by flag", 8, 0x0004, 0x0004, 0, 5, 0, 0, 1.0f, 37, 180, 0},
      {"+1850 held, blocked by countdown", 8, 0x0004, 0, 2, 5, 0, 1, 0.0f, 36, 0xFFFFFFF9, 1},
      {"nothing held", 8, 0, 0, 0, 5, 0, 0, 0.0f, 37, 180, 0},
      {"flag set, rising speed 0", 8, 0, 0, 0, 5, 0, 1, 0.0f, 36, 0xFFFFFFF9, 1},
      {"flag set, falling", 8, 0, 0, 0, 5, 0, 1, 0.5f, 37, 180, 0},
      {"flag set, negative speed", 8, 0, 0, 0, 5, 0, 1, -0.5f, 36, 0xFFFFFFF9, 1},
      {"first frame, part 22 at motion 35", 8, 0, 0, 0, 0, 35, 0, 0.0f, 36, 0xFFFFFFF9, 1},
      {"first frame, part 22 elsewhere clears", 8, 0, 0, 0, 0, 34, 1, 0.0f, 37, 180, 0},
      {"direction 0", 0, 0, 0, 0, 5, 0, 1, 0.0f, 40, 180, 0},
      {"direction 7", 7, 0x0004, 0, 0, 5, 0, 0, 0.0f, 47, 180, 0},
      {"high half of a1 ignored", 0x10003, 0, 0, 0, 5, 0, 0, 0.0f, 43, 180, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LayMachine();
    Put16(kMachine + 180, k.held);
    Put16(kMachine + 16, k.cond);
    Put16(kMachine + 234, static_cast<u16>(k.block));
    Put32(kMachine + 3300, static_cast<u32>(k.frames));
    Put8(kParts + 22 * 256 + 185, k.part22);
    Put8(kMachine + 3328, k.flag);
    PutF32(kMachine + 148, k.vy);
    Put16(kMachine + 1844, 0x0001);
    Put16(kMachine + 1846, 0x0002);
    Put16(kMachine + 1850, 0x0004);
    PutF32(kMachine + 2924, 1.5f);
    PutF32(kMachine + 2928, 2.5f);
    PutF32(kMachine + 2984, 3.0f);
    PutF32(kMachine + 2988, 9.0f);
    Put16(kBlend + 10, 0xFFF9);
    for (u32 i = 0; i < 8; ++i) Put32(0x003c7e90 + 4 * i, 40 + i);
    MemorySnapshot snap({{kMachine, kMachineSize}});
    StandIns s;
    AddAll(s);
    Call(kWalk, {kMachine, k.d});
    const bool still = (k.d & 0xffff) == 8;
    ASSERT_EQ(s.Order(), (std::vector<u32>{kTurn, still ? kDecelerate : kAccelerate, kMotionStart}));
    EXPECT_EQ(F12(s.Calls(kTurn)[0]), 1.5f);
    EXPECT_EQ(F13(s.Calls(kTurn)[0]), 2.5f);
    if (still) {
      EXPECT_EQ(F12(s.Calls(kDecelerate)[0]), 0.75f);
    } else {
      const RecordedCall& r = s.Calls(kAccelerate)[0];
      EXPECT_EQ(A(r, 0), kMachine);
      EXPECT_EQ(A(r, 1), k.d & 0xffff);
      EXPECT_EQ(F12(r), 3.0f);
      EXPECT_EQ(F13(r), 9.0f);
    }
    const RecordedCall& mo = s.Calls(kMotionStart)[0];
    EXPECT_EQ(A(mo, 0), kModel);
    EXPECT_EQ(A(mo, 1), k.motion);
    EXPECT_EQ(A(mo, 2), k.blend);
    EXPECT_EQ(A(mo, 3), 0u);
    EXPECT_EQ(Get8(kMachine + 3328), k.flag_after);
    EXPECT_EQ(snap.ChangesOutside({{kMachine + 3328, 1}}), "");
  }
}

void CheckRise(const StandIns& s, size_t at) {
  const std::vector<u32> order = s.Order();
  ASSERT_GE(order.size(), at + 3);
  EXPECT_EQ(order[at], kFlagA);
  EXPECT_EQ(order[at + 1], kFlagB);
  EXPECT_EQ(order[at + 2], kAddFloored);
  EXPECT_EQ(A(s.Calls(kFlagA)[0], 0), kMachine);
  EXPECT_EQ(A(s.Calls(kFlagB)[0], 0), kMachine);
  const RecordedCall& r = s.Calls(kAddFloored)[0];
  EXPECT_EQ(A(r, 0), kMachine + 148);
  EXPECT_EQ(F12(r), -0.25f);
  EXPECT_EQ(F13(r), -6.0f);
}

TEST(VerticalStates, RiseStepAndTowardTheTarget) {
  GuestTable table;
  AddGameRow(table, kRise);
  AddGameRow(table, kVertical);
  table.Register();
  LayMachine();
  PutF32(kMachine + 2976, 0.25f);
  PutF32(kMachine + 2980, 6.0f);
  PutF32(kMachine + 2948, 4.0f);
  PutF32(kMachine + 2952, 0.125f);
  {
    StandIns s;
    AddAll(s);
    Call(kRise, {kMachine, 0});
    EXPECT_EQ(s.Order().size(), 3u);
    CheckRise(s, 0);
  }
  {
    StandIns s;
    AddAll(s);
    Call(kVertical, {kMachine, 0});
    ASSERT_EQ(s.Order(), std::vector<u32>{kVerticalToward});
    const RecordedCall& r = s.Calls(kVerticalToward)[0];
    EXPECT_EQ(A(r, 0), kMachine);
    EXPECT_EQ(F12(r), 0.125f);
    EXPECT_EQ(F13(r), 4.0f);
    EXPECT_EQ(r.Ra(), kReturnSentinel);
  }
}

TEST(State13Entry, PaidWithTheRiseStepWhenHeld) {
  GuestTable table;
  AddGameRow(table, kState13);
  table.Register();
  struct Case {
    const char* name;
    u32 granted;
    u16 held;
  } cases[] = {{"refused", 0, 0x0004}, {"paid, not held", 1, 0x0100}, {"paid, held", 1, 0x0004}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LayMachine();
    Put16(kMachine + 180, k.held);
    Put16(kMachine + 1850, 0x0004);
    Put32(kMachine + 2916, 0xFFFFFFF0);
    Put16(kMachine + 2072, 0x8001);  // unsigned: 32769.0
    PutF32(kMachine + 2976, 0.25f);
    PutF32(kMachine + 2980, 6.0f);
    MemorySnapshot snap({{kMachine, kMachineSize}});
    StandIns s;
    AddAll(s);
    s.Add(kUseEnergy, StandIns::Returns(k.granted));
    s.Add(kSetState, StandIns::Returns(0x003c9000));
    const GuestResult r = Call(kState13, {kMachine, 0});
    EXPECT_EQ(A(s.Calls(kUseEnergy)[0], 1), 0xFFFFFFF0u);
    if (!k.granted) {
      ASSERT_EQ(s.Order(), std::vector<u32>{kUseEnergy});
      EXPECT_EQ(r.v0, 0u);
      continue;
    }
    const bool held = k.held == 0x0004;
    std::vector<u32> order{kUseEnergy};
    if (held) {
      for (u32 a : {kFlagA, kFlagB, kAddFloored}) order.push_back(a);
      CheckRise(s, 1);
    }
    for (u32 a : {kActionEnd, kAddHeat, kSetState}) order.push_back(a);
    ASSERT_EQ(s.Order(), order);
    EXPECT_EQ(F12(s.Calls(kAddHeat)[0]), 32769.0f);
    EXPECT_EQ(A(s.Calls(kSetState)[0], 1), 13u);
    EXPECT_EQ(r.v0, 0x003c9000u);
    EXPECT_EQ(snap.ChangesOutside({}), "");
  }
}

}  // namespace
