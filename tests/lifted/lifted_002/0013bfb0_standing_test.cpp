// Tests of the standing, walking and vertical-speed state routines of the player machine
// (generated/guest/lifted_002/0013bfb0.cpp): the motion chosen, the calls with their registers in
// order, the state changes and the fields written and left alone.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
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

// 0x0013D848 enters state 0 and is the way out of the hold state. The other two are tested in
// VerticalStates, and CheckRise describes the calls of the first, which the entry into state 13
// makes as well.
constexpr u32 kToState0 = 0x0013D848;
constexpr u32 kRise = 0x0013C248;
constexpr u32 kVertical = 0x0013C340;

void AddAll(StandIns& s) {
  for (u32 a : {game::kEnterState, game::kDecelerate, game::kMotionStart, game::kTurn, game::kAccelerate,
                game::kVerticalToward, game::kStepDown, game::kRequestStateBit0, game::kRequestStateBit1,
                game::kChannelSound, game::kSoundAt, kToState0, game::kActionEnd, game::kAddHeat}) {
    s.Add(a);
  }
}

TEST(HoldState, SoundsMotionAndTheWayOut) {
  GuestTable table;
  AddGameRow(table, game::kHold13BFB0);
  table.Register();
  struct Case {
    const char* name;
    // +3296 is 0 on the state's first frame, which starts sound 38, and is 1 after the call, even
    // when the state is left at once.
    u16 phase;
    u8 kind;
    // Sound 39 plays when the animation frame is exactly 87, 267 or 377, unless the kind is 3;
    // that kind also gets 0 instead of 1 as the last argument of the motion start.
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
    Put16(game::kMachine0 + 3296, k.phase);
    Put8(game::kMachine0 + 1952, k.kind);
    // Parts are 256 bytes apart, so this is the frame halfword of part 1.
    Put16(kParts + 256 + 188, k.frame);
    Put16(game::kMachine0 + 184, k.pressed);
    // The button masks are themselves fields of the machine. +1850 gets a bit of its own to show
    // that pressing it does not leave the state.
    Put16(game::kMachine0 + 1848, 0x0010);
    Put16(game::kMachine0 + 1850, 0x0020);
    Put16(game::kMachine0 + 1852, 0x0040);
    PutF32(game::kMachine0 + 2968, 0.5f);
    Put32(0x00429934, 70);
    Put32(0x00429964, 300);
    // Level and pitch lie in memory as whole numbers; the pitch is converted on the way to f12, so
    // 300 arrives as 300.0f and -20 as -20.0f.
    Put32(0x00429938, 90);
    Put32(0x00429968, -20);
    MemorySnapshot snap({{game::kMachine0, kMachineSize}});
    StandIns s;
    AddAll(s);
    Call(game::kHold13BFB0, {game::kMachine0, 0});
    std::vector<u32> order;
    if (k.sound38) order.push_back(game::kChannelSound);
    if (k.sound39) order.push_back(game::kSoundAt);
    // The sounds come before the decision to leave, and the deceleration runs last on both paths,
    // so the frame that leaves still makes its sounds and brakes.
    order.push_back(k.leaves ? kToState0 : game::kMotionStart);
    order.push_back(game::kDecelerate);
    ASSERT_EQ(s.Order(), order);
    if (k.sound38) {
      const RecordedCall& r = s.Calls(game::kChannelSound)[0];
      EXPECT_EQ(A(r, 0), game::kMachine0);
      EXPECT_EQ(A(r, 1), 4u);
      EXPECT_EQ(A(r, 2), 38u);
      EXPECT_EQ(A(r, 3), 70u);
      EXPECT_EQ(A(r, 4), 0u);
      EXPECT_EQ(F12(r), 300.0f);
    }
    if (k.sound39) {
      const RecordedCall& r = s.Calls(game::kSoundAt)[0];
      EXPECT_EQ(A(r, 1), 39u);
      EXPECT_EQ(A(r, 2), 90u);
      EXPECT_EQ(F12(r), -20.0f);
    }
    if (k.leaves) {
      EXPECT_EQ(A(s.Calls(kToState0)[0], 0), game::kMachine0);
    } else {
      const RecordedCall& r = s.Calls(game::kMotionStart)[0];
      EXPECT_EQ(A(r, 0), kModel);
      EXPECT_EQ(A(r, 1), 47u);
      EXPECT_EQ(A(r, 2), 30u);
      EXPECT_EQ(A(r, 3), k.loop);
    }
    EXPECT_EQ(A(s.Calls(game::kDecelerate)[0], 0), game::kMachine0);
    EXPECT_EQ(F12(s.Calls(game::kDecelerate)[0]), 0.5f);
    EXPECT_EQ(Get16(game::kMachine0 + 3296), 1);
    EXPECT_EQ(snap.ChangesOutside({{game::kMachine0 + 3296, 2}}), "");
  }
}

// Motions by hand from the routine's rules: turn actions first (69 before 70), +1850 gives 36
// unless energy use is blocked, else 37 (36 when +3328 is set and the vertical speed is not above
// 0); a direction takes its entry of the motion table.
TEST(WalkState, MotionChoiceAndItsBlend) {
  GuestTable table;
  AddGameRow(table, game::kWalk13C0D0);
  table.Register();
  struct Case {
    const char* name;
    // The low half is the direction, 0 to 7, with 8 for none. The row 0x10003 must act as
    // direction 3: motion 43 from the table, and 3 in a1 of the acceleration.
    u32 d;
    u16 held;
    u16 cond;
    i16 block;
    // 0 marks the first frame of the state, on which the flag at +3328 is set anew from part 22:
    // motion 35 there sets it and 34 clears it. On later frames the stored flag is used.
    i32 frames;
    u8 part22, flag;
    float vy;
    // Motion 36 is reached in two ways that differ in their blend: through +1850 it takes 180,
    // through the flag it takes the halfword at kBlend + 10.
    u32 motion, blend;
    // The flag lasts while it is what picks the motion. A vertical speed above 0 or a direction
    // clears it, as the "falling" and "direction 0" rows show.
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
    Put16(game::kMachine0 + 180, k.held);
    Put16(game::kMachine0 + 16, k.cond);
    Put16(game::kMachine0 + 234, static_cast<u16>(k.block));
    Put32(game::kMachine0 + 3300, static_cast<u32>(k.frames));
    Put8(kParts + 22 * 256 + 185, k.part22);
    Put8(game::kMachine0 + 3328, k.flag);
    PutF32(game::kMachine0 + 148, k.vy);
    Put16(game::kMachine0 + 1844, 0x0001);
    Put16(game::kMachine0 + 1846, 0x0002);
    Put16(game::kMachine0 + 1850, 0x0004);
    PutF32(game::kMachine0 + 2924, 1.5f);
    PutF32(game::kMachine0 + 2928, 2.5f);
    PutF32(game::kMachine0 + 2984, 3.0f);
    PutF32(game::kMachine0 + 2988, 9.0f);
    // Read as a signed halfword, so 0xFFF9 is -7 and reaches a2 as 0xFFFFFFF9.
    Put16(kBlend + 10, 0xFFF9);
    // Entry i holds 40 + i, so the motion number tells which entry was read: direction 7 gives 47.
    for (u32 i = 0; i < 8; ++i) Put32(0x003c7e90 + 4 * i, 40 + i);
    MemorySnapshot snap({{game::kMachine0, kMachineSize}});
    StandIns s;
    AddAll(s);
    Call(game::kWalk13C0D0, {game::kMachine0, k.d});
    const bool still = (k.d & 0xffff) == 8;
    ASSERT_EQ(s.Order(),
              (std::vector<u32>{game::kTurn, still ? game::kDecelerate : game::kAccelerate, game::kMotionStart}));
    EXPECT_EQ(F12(s.Calls(game::kTurn)[0]), 1.5f);
    EXPECT_EQ(F13(s.Calls(game::kTurn)[0]), 2.5f);
    if (still) {
      // Braking uses a quarter of the acceleration at +2984, 3.0 / 4 = 0.75; with a direction the
      // full 3.0 is passed.
      EXPECT_EQ(F12(s.Calls(game::kDecelerate)[0]), 0.75f);
    } else {
      const RecordedCall& r = s.Calls(game::kAccelerate)[0];
      EXPECT_EQ(A(r, 0), game::kMachine0);
      EXPECT_EQ(A(r, 1), k.d & 0xffff);
      EXPECT_EQ(F12(r), 3.0f);
      EXPECT_EQ(F13(r), 9.0f);
    }
    const RecordedCall& mo = s.Calls(game::kMotionStart)[0];
    EXPECT_EQ(A(mo, 0), kModel);
    EXPECT_EQ(A(mo, 1), k.motion);
    EXPECT_EQ(A(mo, 2), k.blend);
    EXPECT_EQ(A(mo, 3), 0u);
    EXPECT_EQ(Get8(game::kMachine0 + 3328), k.flag_after);
    EXPECT_EQ(snap.ChangesOutside({{game::kMachine0 + 3328, 1}}), "");
  }
}

void CheckRise(const StandIns& s, size_t at) {
  const auto order = s.Order();
  ASSERT_GE(order.size(), at + 3);
  EXPECT_EQ(order[at], game::kRequestStateBit0);
  EXPECT_EQ(order[at + 1], game::kRequestStateBit1);
  EXPECT_EQ(order[at + 2], game::kStepDown);
  EXPECT_EQ(A(s.Calls(game::kRequestStateBit0)[0], 0), game::kMachine0);
  EXPECT_EQ(A(s.Calls(game::kRequestStateBit1)[0], 0), game::kMachine0);
  const RecordedCall& r = s.Calls(game::kStepDown)[0];
  // The step gets the address of the vertical speed, not its value, and both amounts with their
  // signs turned: 0.25 and 6.0 are stored at +2976 and +2980.
  EXPECT_EQ(A(r, 0), game::kMachine0 + 148);
  EXPECT_EQ(F12(r), -0.25f);
  EXPECT_EQ(F13(r), -6.0f);
}

TEST(VerticalStates, RiseStepAndTowardTheTarget) {
  GuestTable table;
  AddGameRow(table, kRise);
  AddGameRow(table, kVertical);
  table.Register();
  LayMachine();
  PutF32(game::kMachine0 + 2976, 0.25f);
  PutF32(game::kMachine0 + 2980, 6.0f);
  PutF32(game::kMachine0 + 2948, 4.0f);
  PutF32(game::kMachine0 + 2952, 0.125f);
  {
    StandIns s;
    AddAll(s);
    Call(kRise, {game::kMachine0, 0});
    EXPECT_EQ(s.Order().size(), 3u);
    CheckRise(s, 0);
  }
  {
    StandIns s;
    AddAll(s);
    Call(kVertical, {game::kMachine0, 0});
    ASSERT_EQ(s.Order(), std::vector<u32>{game::kVerticalToward});
    const RecordedCall& r = s.Calls(game::kVerticalToward)[0];
    EXPECT_EQ(A(r, 0), game::kMachine0);
    EXPECT_EQ(F12(r), 0.125f);
    EXPECT_EQ(F13(r), 4.0f);
    // The return address is still the one the test set, so the routine hands over with a jump and
    // the callee returns straight to the routine's caller.
    EXPECT_EQ(r.Ra(), kReturnSentinel);
  }
}

// The energy is asked for first, and a refusal ends the entry with 0 and no other call. Once it is
// paid, the rise step depends on the button, while the action end, the heat and the entry into
// state 13 follow in either case.
TEST(State13Entry, PaidWithTheRiseStepWhenHeld) {
  GuestTable table;
  AddGameRow(table, game::kEnterState13);
  table.Register();
  struct Case {
    const char* name;
    u32 granted;
    u16 held;
  } cases[] = {{"refused", 0, 0x0004}, {"paid, not held", 1, 0x0100}, {"paid, held", 1, 0x0004}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LayMachine();
    Put16(game::kMachine0 + 180, k.held);
    Put16(game::kMachine0 + 1850, 0x0004);
    Put32(game::kMachine0 + 2916, 0xFFFFFFF0);
    Put16(game::kMachine0 + 2072, 0x8001);  // unsigned: 32769.0
    PutF32(game::kMachine0 + 2976, 0.25f);
    PutF32(game::kMachine0 + 2980, 6.0f);
    MemorySnapshot snap({{game::kMachine0, kMachineSize}});
    StandIns s;
    AddAll(s);
    // Added after AddAll so that these two return values: the grant decides the path, and the
    // record address must come back as the routine's own result.
    s.Add(game::kUseEnergy, StandIns::Returns(k.granted));
    s.Add(game::kEnterState, StandIns::Returns(0x003c9000));
    const GuestResult r = Call(game::kEnterState13, {game::kMachine0, 0});
    EXPECT_EQ(A(s.Calls(game::kUseEnergy)[0], 1), 0xFFFFFFF0u);
    if (!k.granted) {
      ASSERT_EQ(s.Order(), std::vector<u32>{game::kUseEnergy});
      EXPECT_EQ(r.v0, 0u);
      continue;
    }
    const bool held = k.held == 0x0004;
    std::vector<u32> order{game::kUseEnergy};
    if (held) {
      for (u32 a : {game::kRequestStateBit0, game::kRequestStateBit1, game::kStepDown}) order.push_back(a);
      // The rise step begins at place 1, right after the energy call.
      CheckRise(s, 1);
    }
    for (u32 a : {game::kActionEnd, game::kAddHeat, game::kEnterState}) order.push_back(a);
    ASSERT_EQ(s.Order(), order);
    EXPECT_EQ(F12(s.Calls(game::kAddHeat)[0]), 32769.0f);
    EXPECT_EQ(A(s.Calls(game::kEnterState)[0], 1), 13u);
    EXPECT_EQ(r.v0, 0x003c9000u);
    EXPECT_EQ(snap.ChangesOutside({}), "");
  }
}

}  // namespace
