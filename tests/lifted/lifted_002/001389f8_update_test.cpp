// Tests of the per-frame action update, the carry by the supporting object, the ambient heat
// exchange, the ground-speed smoothing and the equipment put-away and re-select
// (generated/guest/lifted_002/001389f8.cpp): the update's whole call sequence with stand-ins and
// the arguments of its steps, the fields it updates itself, and the carry vector through the
// game's own transpose and vector routines.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_002/machine_kit.h"
#include "tests/support/guest_fixtures.h"

namespace {

using namespace zo2zori::testing;
using namespace zo2zori::testing::machine;
using lifted::Context;

constexpr u32 kUpdate = 0x00139050;
constexpr u32 kSurfaceHit = 0x00139640;
constexpr u32 kBoost = 0x00139BA8, kEnergy = 0x00139C50, kHeatStep = 0x00139F20;
constexpr u32 kSwitch = 0x00147D30;
constexpr u32 kTimedDamage = 0x0013A088, kArea = 0x0013A0D8;
constexpr u32 kPart798 = 0x0013A1B0, kPartSlot = 0x0013A1D8, kPartA = 0x0013A200;
constexpr u32 kPartB = 0x0013A278, kEquipment = 0x0014A3F8, kHub = 0x0013A398, kSounds = 0x0013B530;
constexpr u32 kVibration = 0x0013B870;
// Not called by a fixed address: the update reaches it through the pointer at +0xd50, so it runs
// only where a test stores it there.
constexpr u32 kExtra = 0x00250000;  // a routine named by +0xd50

void AddUpdateCallees(StandIns& s) {
  AddAll(s, {game::kTimed,
             game::kTogglePartDriver,
             game::kStates,
             game::kIntercept,
             game::kDestroyed,
             game::kMove,
             kSurfaceHit,
             game::kVerticalToward,
             kBoost,
             kEnergy,
             kHeatStep,
             game::kEndPartAction,
             game::kAddHeat,
             kSwitch,
             game::kRadarTick,
             game::kLockReset,
             kTimedDamage,
             game::kActionEnd,
             game::kCopyQuadword,
             game::kMotionStep,
             game::kMatrices,
             game::kTimerStep,
             game::kWalk,
             kPart798,
             kPartSlot,
             kPartA,
             kPartB,
             kEquipment,
             kHub,
             kSounds,
             kVibration,
             kExtra});
  // The update looks up two surface kinds in one frame. Scripting an address first and 0 second
  // lets the tests tell which result reached which kSurfaceHit call.
  s.Add(game::kSurfaceEntry, StandIns::Script({StandIns::Returns(0x3C7AB4), StandIns::Returns(0)}));
  // The result matters to the update: its low halfword is stored at +0x14, and it can end action
  // 16.
  s.Add(kArea, StandIns::Returns(0));
}

struct Machine {
  u32 m = game::kMachine0, body, model;
  // Both records come from the test's own heap, so that heap must be declared before the machine.
  explicit Machine(FixtureHeap& heap) : body(heap.Record(384)), model(heap.Record(0x400)) {
    // Starts the whole record from zero. The 14560 bytes (0x38E0) reach to the end of the recorded
    // support matrix at +0x38A0, the highest field the carry tests use. Tests count on this, for
    // example where state 0 at +0xC is assumed and not written.
    Poison(m, 14560, 0);
    Put32(game::kCurrentMachine, m);
    Put32(m + 0xC44, body);
    Put32(m + 0xC48, model);
    // The update hands this word to kWalk as its first argument.
    Put32(model + 0x3A0, 0x01D00000);
    // A positive armour value keeps the destroyed action from starting unless a test lowers it.
    Put32(m + 0x4, 100);
    // The two surface kinds differ, so the arguments of the two lookups show which byte each one
    // came from.
    Put8(body + 0x11A, 5);
    Put8(body + 0x11B, 12);
    // Angles inside the default bounds of 0x43d9b4..0x43d9e0 (all zero: 0 > 0 and 0 > 0 fail).
  }
};

// Turns on as many optional steps as can run in one frame. Two are missing from the list by
// necessity: kAddHeat is the alternative to kEndPartAction, and kActionEnd needs state 16.
TEST(ActionUpdate, RunsEveryStepInItsOrderWhenEachIsEnabled) {
  Rows rows({kUpdate});
  StandIns s;
  AddUpdateCallees(s);
  // The windows are copied when the first callee is entered, so they show that the clearing
  // happens before any step runs. Seven bytes from +0x12 end at +0x18 and leave out +0x19, which
  // is set to 1 below.
  s.Capture(game::kTimed, {StandIns::At(game::kMachine0 + 0x12, 7), StandIns::At(game::kMachine0 + 0x1A, 2)});
  // Writes the state word as a step of the frame would. The update must keep this 0x40 and add the
  // level bit 0x200 to it, giving the 0x0240 that kHub receives.
  s.Add(game::kStates, [](Context&) { Put16(game::kMachine0 + 0x16, 0x0040); });
  FixtureHeap heap;
  Machine f(heap);
  Modes(0, 1, 0);
  const u32 m = f.m;
  // Last frame's state word. It has to be saved before the clearing, because kHub still gets it as
  // its third argument at the end of the frame.
  Put16(m + 0x16, 0x1234);
  Put8(m + 0x18, 7);
  Put16(m + 0x1A, 9);
  Put16(m + 0x12, 3);
  Put32(m + 0x4, 0);  // destroyed, in state 0
  Put32(m + 0x78C, 1);
  // Height 10 above level 1, with a machine 20 high, meets both the second-level test and the
  // level-bit test, so kSurfaceHit runs twice.
  PutF32(m + 0x54, 10.0f);
  PutF32(m + 0xB0, 1.0f);
  PutF32(m + 0xC30, 20.0f);
  PutF32(m + 0xB88, 0.5f);
  PutF32(m + 0xB84, 0.25f);
  // Enables the heat-or-end choice. With the armour at 0 the update takes the end branch, so
  // kEndPartAction is expected.
  Put8(m + 0x19, 1);
  // The two countdowns start at 1 and 2 so that one runs out in this frame and the other does not.
  Put16(m + 0xC8C, 1);
  Put16(m + 0xC8E, 2);
  Put32(m + 0xD50, kExtra);
  for (u32 w : {0x75Eu, 0x760u, 0x762u, 0x764u, 0x766u}) Put16(m + w, 1);
  // Each pointer field holds its own offset as its value, so a callee's argument names the field
  // it was read from; two swapped fields would be noticed.
  Put32(m + 0x790, 0x790);
  Put32(m + 0x794, 0x794);
  Put32(m + 0x798, 0x798);
  Put32(m + 0xC50, 0xC50);
  Put32(m + 0xC54, 0xC54);
  Put32(m + 0xC58, 0xC58);
  Put32(m + 0xC5C, 0xC5C);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {m});
  CallGuest(ctx, kUpdate);
  // Stops the test when the sequence differs, because the checks below index into the recorded
  // calls.
  ASSERT_TRUE(CallsAre(s, {game::kTimed,
                           game::kTogglePartDriver,
                           game::kStates,
                           game::kIntercept,
                           game::kDestroyed,
                           game::kMove,
                           game::kSurfaceEntry,
                           kSurfaceHit,
                           game::kSurfaceEntry,
                           kSurfaceHit,
                           game::kVerticalToward,
                           kBoost,
                           kEnergy,
                           kHeatStep,
                           game::kEndPartAction,
                           kSwitch,
                           game::kRadarTick,
                           game::kLockReset,
                           kTimedDamage,
                           kArea,
                           game::kCopyQuadword,
                           game::kCopyQuadword,
                           game::kMotionStep,
                           game::kMatrices,
                           kExtra,
                           game::kTimerStep,
                           game::kTimerStep,
                           game::kWalk,
                           kPart798,
                           kPartSlot,
                           kPartSlot,
                           game::kMotionStep,
                           game::kMotionStep,
                           kPartA,
                           kPartA,
                           kPartB,
                           kPartB,
                           kPartA,
                           kPartA,
                           kEquipment,
                           kHub,
                           kSounds,
                           kVibration}));
  EXPECT_EQ(s.Calls(game::kTimed)[0].windows[0], std::vector<u8>(7, 0)) << "+0x12 to +0x18 cleared first";
  EXPECT_EQ(s.Calls(game::kTimed)[0].windows[1], std::vector<u8>(2, 0)) << "+0x1a";
  // Takes the callee's address, which of its calls is meant, and the argument number, all counted
  // from zero.
  auto arg = [&](u32 a, size_t i, int n) { return s.Calls(a)[i].Arg(n); };
  EXPECT_EQ(arg(game::kTimed, 0, 1), Arg32(m + 0xD0));
  EXPECT_EQ(arg(game::kTogglePartDriver, 0, 1), Arg32(m + 0x1860));
  EXPECT_EQ(arg(game::kSurfaceEntry, 0, 0), 5u);
  EXPECT_EQ(arg(game::kSurfaceEntry, 1, 0), 12u);
  EXPECT_EQ(arg(kSurfaceHit, 0, 1), Arg32(0x3C7AB4));
  EXPECT_EQ(arg(kSurfaceHit, 1, 1), 0u);
  EXPECT_EQ(s.Calls(game::kVerticalToward)[0].fpr[0], Bits(0.5f));
  EXPECT_EQ(s.Calls(game::kVerticalToward)[0].fpr[1], Bits(0.25f));
  EXPECT_EQ(arg(game::kLockReset, 0, 0), Arg32(m + 0xF0));
  EXPECT_EQ(arg(kArea, 0, 0), Arg32(m + 0x50));
  // The two copies pair the body's +0x10 with the machine's +0x50 and the body's +0x20 with +0x60.
  // They come before kMotionStep and kMatrices, which both work on that body.
  EXPECT_EQ(arg(game::kCopyQuadword, 0, 0), Arg32(f.body + 0x10));
  EXPECT_EQ(arg(game::kCopyQuadword, 0, 1), Arg32(m + 0x50));
  EXPECT_EQ(arg(game::kCopyQuadword, 1, 0), Arg32(f.body + 0x20));
  EXPECT_EQ(arg(game::kCopyQuadword, 1, 1), Arg32(m + 0x60));
  EXPECT_EQ(arg(game::kMotionStep, 0, 0), Arg32(f.body));
  EXPECT_EQ(arg(game::kMatrices, 0, 0), Arg32(f.body));
  EXPECT_EQ(arg(kExtra, 0, 0), Arg32(m));
  EXPECT_EQ(arg(game::kTimerStep, 0, 1), Arg32(m + 0xD70));
  EXPECT_EQ(arg(game::kTimerStep, 1, 1), Arg32(m + 0xD90));
  // The first argument is the value stored at the model's +0x3A0, the second the address of its
  // +0x340; confusing the two would pass a wrong pointer.
  EXPECT_EQ(arg(game::kWalk, 0, 0), Arg32(0x01D00000));
  EXPECT_EQ(arg(game::kWalk, 0, 1), Arg32(f.model + 0x340));
  EXPECT_EQ(arg(kPart798, 0, 1), 0x798u);
  EXPECT_EQ(arg(kPartSlot, 0, 0), 0xC50u);
  EXPECT_EQ(arg(kPartSlot, 0, 1), 0x790u);
  EXPECT_EQ(arg(kPartSlot, 1, 0), 0xC54u);
  EXPECT_EQ(arg(kPartSlot, 1, 1), 0x794u);
  // kMotionStep is shared: its first call takes the body, the later two take the records named by
  // +0xC58 and +0xC5C.
  EXPECT_EQ(arg(game::kMotionStep, 1, 0), 0xC58u);
  EXPECT_EQ(arg(game::kMotionStep, 2, 0), 0xC5Cu);
  // Part numbers in call order. Together with the sequence above, the parts are handled as 1, 0,
  // then 2, 3 through kPartB, then 4, 5.
  std::vector<u64> parts;
  for (const auto& c : s.Calls(kPartA)) parts.push_back(c.Arg(1));
  EXPECT_EQ(parts, (std::vector<u64>{1, 0, 4, 5}));
  EXPECT_EQ(arg(kPartB, 0, 1), 2u);
  EXPECT_EQ(arg(kPartB, 1, 1), 3u);
  EXPECT_EQ(arg(kHub, 0, 1), 0x0240u) << "the frame's state word, with the level bit";
  EXPECT_EQ(arg(kHub, 0, 2), 0x1234u) << "the previous frame's";
  EXPECT_EQ(arg(kVibration, 0, 1), Arg32(m + 0x3880));
  // These steps need nothing but the machine here, so one loop checks the first argument of each
  // and prints the callee's address on a mismatch.
  for (u32 a : {game::kStates, game::kIntercept, game::kDestroyed, game::kMove, kBoost, kEnergy, kHeatStep,
                game::kEndPartAction, kSwitch, game::kRadarTick, kTimedDamage, kEquipment, kSounds}) {
    EXPECT_EQ(arg(a, 0, 0), Arg32(m)) << std::hex << a;
  }
  EXPECT_EQ(Get16(m + 0xC8C), 0u);
  // Counted down from 2 by one, while +0xC8C went from 1 to 0. The flags checked next are still
  // set in the frame in which +0xC8C runs out.
  EXPECT_EQ(Get16(m + 0xC8E), 1u);
  EXPECT_EQ(Get16(m + 0x12), 0x8u);
  EXPECT_EQ(Get16(m + 0xF8), 0x4u);
}

TEST(ActionUpdate, SkipsTheOptionalStepsWhenNothingEnablesThem) {
  Rows rows({kUpdate});
  StandIns s;
  AddUpdateCallees(s);
  FixtureHeap heap;
  Machine f(heap);
  // Scene byte 1 and game byte 1; the third value is the driven byte, as the equipment cases name
  // them.
  Modes(1, 1, 0);  // control taken from the player
  Put16(f.m + 0xC, 7);
  Put8(f.m + 0x1E, 1);
  // Bits 0x4 and 0x1 are set. With the countdown at +0xC8C at zero the update must drop 0x4 and
  // keep 0x1.
  Put16(f.m + 0xF8, 0x0005);
  // Height and level are equal. The comparison is strict, so neither the second surface lookup nor
  // the level bit may follow.
  PutF32(f.m + 0x54, 1.0f);
  PutF32(f.m + 0xB0, 1.0f);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {f.m});
  CallGuest(ctx, kUpdate);
  EXPECT_TRUE(CallsAre(s, {game::kTimed,
                           game::kStates,
                           game::kMove,
                           game::kSurfaceEntry,
                           kSurfaceHit,
                           kBoost,
                           kEnergy,
                           kHeatStep,
                           game::kRadarTick,
                           kArea,
                           game::kCopyQuadword,
                           game::kCopyQuadword,
                           game::kMotionStep,
                           game::kMatrices,
                           game::kTimerStep,
                           game::kTimerStep,
                           game::kWalk,
                           kPart798,
                           kEquipment,
                           kHub,
                           kSounds,
                           kVibration}));
  EXPECT_EQ(Get16(f.m + 0xF8), 0x0001u) << "suppression bit cleared";
}

TEST(ActionUpdate, StartsTheDestroyedActionOnlyInStates0_2_14) {
  Rows rows({kUpdate});
  struct Case {
    i32 armour;
    u16 state;
    bool start;
  } cases[] = {{0, 0, true}, {-4, 2, true}, {0, 14, true}, {0, 3, false}, {1, 0, false}};
  // Covers both halves of the condition: zero and negative armour count as destroyed, and state 3
  // or an armour of 1 each prevents the start by itself.
  for (const Case& k : cases) {
    StandIns s;
    AddUpdateCallees(s);
    FixtureHeap heap;
    Machine f(heap);
    Modes(0, 1, 0);
    Put32(f.m + 0x4, static_cast<u32>(k.armour));
    Put16(f.m + 0xC, k.state);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {f.m});
    CallGuest(ctx, kUpdate);
    EXPECT_EQ(s.Calls(game::kDestroyed).size(), k.start ? 1u : 0u) << k.armour << " " << k.state;
  }
}

TEST(ActionUpdate, FeedsTheHeatOrEndsTheSpecialActionByTheMachinesState) {
  // Heat is fed only with armour above 0, flag 0x4 at +0x10 clear and the halfword at +0xEA not
  // above 0. When one of these fails, the special action is ended instead.
  Rows rows({kUpdate});
  struct Case {
    i32 armour;
    u16 flags;
    i16 lock;
    bool heat;
  } cases[] = {{5, 0, 0, true}, {0, 0, 0, false}, {5, 0x4, 0, false}, {5, 0, 1, false}, {5, 0, -1, true}};
  for (const Case& k : cases) {
    StandIns s;
    AddUpdateCallees(s);
    FixtureHeap heap;
    Machine f(heap);
    Modes(0, 1, 0);
    Put16(f.m + 0xC, 3);
    Put8(f.m + 0x19, 1);
    Put32(f.m + 0x4, static_cast<u32>(k.armour));
    Put16(f.m + 0x10, k.flags);
    // The cast keeps the bit pattern, so -1 is stored as 0xFFFF. The last case expects heat, which
    // requires a signed read; read unsigned it would be 65535 and count as locked.
    Put16(f.m + 0xEA, static_cast<u16>(k.lock));
    // Stored as an integer halfword, while kAddHeat must receive it as the float 300.
    Put16(f.m + 0x818, 300);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {f.m});
    CallGuest(ctx, kUpdate);
    // Exactly one of the two calls is expected per case, never both and never neither.
    ASSERT_EQ(s.Calls(game::kAddHeat).size(), k.heat ? 1u : 0u);
    EXPECT_EQ(s.Calls(game::kEndPartAction).size(), k.heat ? 0u : 1u);
    if (k.heat) {
      EXPECT_EQ(s.Calls(game::kAddHeat)[0].fpr[0], Bits(300.0f));
    }
  }
}

TEST(ActionUpdate, SetsTheLevelBitAndTestsTheSecondLevelByItsMargins) {
  Rows rows({kUpdate});
  // The second level needs y - 2 > level. The level bit needs y - 1 > level and also level > y -
  // height, where y - height is 5 in every case below. Both margins are read from guest memory, so
  // the test sets them itself.
  PutF32(0x0043D9AC, 2.0f);
  PutF32(0x0043D9B0, 1.0f);
  struct Case {
    float y, level, height;
    bool second, bit;
  } cases[] = {
      // clang-format off
      {10.0f, 7.0f, 5.0f, true, true},   // 8 > 7; 9 > 7 and 7 > 5
      {10.0f, 8.0f, 5.0f, false, true},  // 8 > 8 fails; 9 > 8 and 8 > 5
      {10.0f, 9.0f, 5.0f, false, false}, // 9 > 9 fails
      {10.0f, 5.0f, 5.0f, true, false},  // 5 > 5 fails
      {10.0f, 4.0f, 5.0f, true, false},
      // clang-format on
  };
  for (const Case& k : cases) {
    StandIns s;
    AddUpdateCallees(s);
    FixtureHeap heap;
    Machine f(heap);
    Modes(0, 1, 0);
    PutF32(f.m + 0x54, k.y);
    PutF32(f.m + 0xB0, k.level);
    PutF32(f.m + 0xC30, k.height);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {f.m});
    CallGuest(ctx, kUpdate);
    // The first kSurfaceHit does not depend on the level, so the count is 1 or 2.
    EXPECT_EQ(s.Calls(kSurfaceHit).size(), k.second ? 2u : 1u) << k.level;
    EXPECT_EQ(s.Calls(kHub)[0].Arg(1), k.bit ? 0x200u : 0u) << k.level;
  }
}

TEST(ActionUpdate, LiftsOutsideStates7_8_13_16AndEndsAction16OutsideTheArea) {
  Rows rows({kUpdate});
  // The area results include 0x10002, whose low half is 2. It must act like 2, which shows that
  // the update compares the stored halfword and not the full register.
  struct Case {
    u16 state;
    u32 area;
    bool lift, end;
  } cases[] = {{0, 2, true, false}, {7, 2, false, false}, {8, 1, false, false}, {13, 0, false, false},
               {16, 2, false, true}, {16, 0x10002, false, true}, {16, 1, false, false}};
  for (const Case& k : cases) {
    StandIns s;
    AddUpdateCallees(s);
    s.Add(kArea, StandIns::Returns(k.area));
    FixtureHeap heap;
    Machine f(heap);
    Modes(0, 1, 0);
    Put16(f.m + 0xC, k.state);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {f.m});
    CallGuest(ctx, kUpdate);
    EXPECT_EQ(s.Calls(game::kVerticalToward).size(), k.lift ? 1u : 0u) << k.state;
    EXPECT_EQ(s.Calls(game::kActionEnd).size(), k.end ? 1u : 0u) << k.state << " " << k.area;
    EXPECT_EQ(Get16(f.m + 0x14), k.area & 0xFFFF);
  }
}

// The countdown is set once and the same machine is updated four times. Each run gets a new
// context, but guest memory carries over, and that is what is tested.
TEST(ActionUpdate, RunsTheLockOnSuppressionDownResettingOnce) {
  Rows rows({kUpdate});
  StandIns s;
  AddUpdateCallees(s);
  FixtureHeap heap;
  Machine f(heap);
  Modes(0, 1, 0);
  // The flags are set while the count is above 0 at the start of the frame: 3, 2 and 1 give three
  // flagged frames, and the fourth finds 0 and clears them.
  Put16(f.m + 0xC8C, 3);
  const std::vector<u16> want_flags = {0x8, 0x8, 0x8, 0};
  const std::vector<u16> want_f8 = {0x4, 0x4, 0x4, 0};
  for (size_t i = 0; i < 4; ++i) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {f.m});
    CallGuest(ctx, kUpdate);
    EXPECT_EQ(Get16(f.m + 0x12), want_flags[i]) << i;
    EXPECT_EQ(Get16(f.m + 0xF8), want_f8[i]) << i;
  }
  // The lock is reset only when the 0x4 bit at +0xF8 changes from clear to set, not in every
  // suppressed frame.
  EXPECT_EQ(s.Calls(game::kLockReset).size(), 1u);
  EXPECT_EQ(Get16(f.m + 0xC8C), 0u);
}

TEST(ActionUpdate, BringsEachAngleIntoRangeWithItsOwnBounds) {
  Rows rows({kUpdate});
  // Bounds (U, D, L, I) per angle: x (3, 6, -3, 6), yaw (1, 2, -1, 2), z (10, 20, -10, 20).
  const float bounds[3][4] = {{3, 6, -3, 6}, {1, 2, -1, 2}, {10, 20, -10, 20}};
  for (u32 i = 0; i < 3; ++i) {
    // Each angle has four floats, 16 bytes in all: the yaw's L is at 0x43D9B4 + 16 + 8 = 0x43D9CC.
    for (u32 j = 0; j < 4; ++j) PutF32(0x0043D9B4 + 16 * i + 4 * j, bounds[i][j]);
  }
  struct Case {
    float x, y, z;
    float wx, wy, wz;
  } cases[] = {
      // clang-format off
      {3.0f, 1.0f, 10.0f, 3.0f, 1.0f, 10.0f},     // equal to U: kept
      {-3.0f, -1.0f, -10.0f, -3.0f, -1.0f, -10.0f},  // equal to L: kept
      {7.0f, 4.5f, 55.0f, 1.0f, 0.5f, -5.0f},     // one, two and three steps down
      {-10.0f, -1.5f, -10.5f, 2.0f, 0.5f, 9.5f},  // up twice, once, once
      // clang-format on
  };
  for (const Case& k : cases) {
    StandIns s;
    AddUpdateCallees(s);
    FixtureHeap heap;
    Machine f(heap);
    Modes(0, 1, 0);
    PutF32(f.m + 0x60, k.x);
    PutF32(f.m + 0x64, k.y);
    PutF32(f.m + 0x68, k.z);
    // The fourth word of the angle vector is no angle; a recognisable value shows that it is left
    // as it was.
    Put32(f.m + 0x6C, 0x12345678);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {f.m});
    CallGuest(ctx, kUpdate);
    EXPECT_EQ(GetF32(f.m + 0x60), k.wx);
    EXPECT_EQ(GetF32(f.m + 0x64), k.wy);
    EXPECT_EQ(GetF32(f.m + 0x68), k.wz);
    EXPECT_EQ(Get32(f.m + 0x6C), 0x12345678u);
  }
}

TEST(ActionUpdate, CountsTheDestructionCounterAndMarksItAt150) {
  Rows rows({kUpdate});
  // Zero means not counting and stays zero; any other value goes up by one per frame. The mark
  // appears from 150 on, also when the count is already past it, and 0xFFFF wraps to 0 and is not
  // marked.
  struct Case {
    u16 before, after;
    u8 marked;
  } cases[] = {{0, 0, 0}, {1, 2, 0}, {148, 149, 0}, {149, 150, 1}, {200, 201, 1}, {0xFFFF, 0, 0}};
  for (const Case& k : cases) {
    StandIns s;
    AddUpdateCallees(s);
    FixtureHeap heap;
    Machine f(heap);
    Modes(0, 1, 0);
    Put16(f.m + 0xCA0, k.before);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {f.m});
    CallGuest(ctx, kUpdate);
    EXPECT_EQ(Get16(f.m + 0xCA0), k.after) << k.before;
    EXPECT_EQ(Get8(f.m + 0x1E), k.marked) << k.before;
  }
}

// ---- carry, ambient heat, speed smoothing ----

constexpr u32 kCarry = 0x00138C80, kHeat = 0x00138E90, kSmooth = 0x00138F08;

TEST(SupportCarry, ResetsTheCarryWithoutAMatchingSupport) {
  Rows rows({kCarry});
  // Each case fails one condition. In "no support" the index 0xFFFF and the recorded -1 are the
  // same halfword, so equality alone must not count as a match.
  struct Case {
    const char* name;
    u16 attr, index;
    i16 recorded;
  } cases[] = {{"not carried", 0x1, 3, 3}, {"no support", 0, 0xFFFF, -1}, {"another support", 0, 3, 4}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    FixtureHeap heap;
    Machine f(heap);
    Put16(f.m + 0xE, k.attr);
    Put16(f.body + 0x118, k.index);
    Put16(f.m + 0xC80, static_cast<u16>(k.recorded));
    // Fills the carry vector with other values first, so the zeros and the 1.0 in w must have been
    // written by the routine.
    Poison(f.m + 0xCC0, 16);
    PutF32(f.m + 0x64, 0.75f);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {f.m});
    CallGuest(ctx, kCarry);
    EXPECT_EQ(Get32(f.m + 0xCC0), 0u);
    EXPECT_EQ(Get32(f.m + 0xCC4), 0u);
    EXPECT_EQ(Get32(f.m + 0xCC8), 0u);
    EXPECT_EQ(Get32(f.m + 0xCCC), Bits(1.0f));
    EXPECT_EQ(GetF32(f.m + 0x64), 0.75f);
    EXPECT_TRUE(s.Order().empty());
  }
}

// Builds an object table of four 384-byte records and publishes its address where the game looks
// for it. The index k must be below 4. The member order matters: s is computed from table, so
// table has to be declared first.
struct Support {
  u32 table, s;
  Support(FixtureHeap& heap, u32 k) : table(heap.Record(384 * 4)), s(table + 384 * k) {
    Put32(game::kObjectTableWord, table);
  }
};

TEST(SupportCarry, CarriesByTheTranslationOfAnUnturnedSupport) {
  Rows rows({kCarry, game::kVectorSub});
  StandIns s;
  FixtureHeap heap;
  Machine f(heap);
  Support sup(heap, 2);
  Put16(f.body + 0x118, 2);
  // The recorded index equals the body's current one, which is the condition for carrying at all.
  Put16(f.m + 0xC80, 2);
  PutF32(f.m + 0xCD0, 0.5f);
  Put32(f.m + 0xCD4, 0x80000000);  // -0 against +0
  // The angles are compared as the EE FPU does it: -0 equals +0, and a denormal counts as zero. A
  // comparison of raw bits would take this support for turned and choose the longer path.
  Put32(f.m + 0xCD8, 0x00000001);  // a denormal against +0
  PutF32(sup.s + 0x20, 0.5f);
  PutVec(sup.s + 0x70, 5.0f, 2.0f, -1.0f, 7.0f);
  // The recorded translation row, at +0x38A0 + 48. The carry is new minus recorded: (5 - 4, 2 -
  // 2.5, -1 - 1) = (1, -0.5, -2), with w taken over from the new row and not subtracted.
  PutVec(f.m + 0x38D0, 4.0f, 2.5f, 1.0f, 9.0f);
  PutF32(f.m + 0x64, 0.75f);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {f.m});
  CallGuest(ctx, kCarry);
  EXPECT_EQ(GetF32(f.m + 0xCC0), 1.0f);
  EXPECT_EQ(GetF32(f.m + 0xCC4), -0.5f);
  EXPECT_EQ(GetF32(f.m + 0xCC8), -2.0f);
  EXPECT_EQ(GetF32(f.m + 0xCCC), 7.0f) << "w of the new translation row";
  EXPECT_EQ(GetF32(f.m + 0x64), 0.75f);
}

// With the vector routines as stand-ins, each call returns to a site of its own: the unturned
// support's difference, else the turned support's six vector calls and the yaw's sum after it.
TEST(SupportCarry, EachCallReturnsToASiteOfItsOwn) {
  for (const bool turned : {false, true}) {
    SCOPED_TRACE(turned);
    Rows rows({kCarry});
    StandIns s;
    for (u32 a : {game::kVectorSub, game::kAdd, game::kTransform, game::kTranspose, game::kWrappedSum}) s.Add(a);
    FixtureHeap heap;
    Machine f(heap);
    Support sup(heap, 1);
    Put16(f.body + 0x118, 1);
    Put16(f.m + 0xC80, 1);
    PutF32(f.m + 0xCD4, 0.25f);
    // One angle decides the path: 0.25 matches the recorded value, 1.5 does not.
    PutF32(sup.s + 0x24, turned ? 1.5f : 0.25f);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {f.m});
    CallGuest(ctx, kCarry);
    // The call sites are 8 bytes apart. The turned path uses +24 to +64 for its six vector calls
    // and +72 for the yaw, and never the site at +16.
    const std::vector<u32> returns = turned ? std::vector<u32>{kCarry + 24, kCarry + 32, kCarry + 40, kCarry + 48,
                                                               kCarry + 56, kCarry + 64, kCarry + 72}
                                            : std::vector<u32>{kCarry + 16};
    EXPECT_EQ(ReturnAddresses(s), returns);
  }
}

TEST(SupportCarry, CarriesAroundATurnedSupportAndTurnsTheYaw) {
  Rows rows({kCarry, game::kVectorSub, game::kAdd, game::kTransform, game::kTranspose, game::kMatrixCopy});
  StandIns s;
  // The result is fixed at 1.75, which is what 0.5 + (1.5 - 0.25) gives, so the test checks the
  // operands and that the result is stored as the yaw.
  s.Add(game::kWrappedSum, StandIns::ReturnsFloat(1.75f));
  FixtureHeap heap;
  Machine f(heap);
  Support sup(heap, 1);
  Put16(f.body + 0x118, 1);
  Put16(f.m + 0xC80, 1);
  // Recorded: identity matrix at (10, 0, 0), support at (10, 0, 0), angles (0, 0.25, 0).
  const u32 rec = f.m + 0x38A0;
  PutVec(rec, 1, 0, 0, 0);
  PutVec(rec + 16, 0, 1, 0, 0);
  PutVec(rec + 32, 0, 0, 1, 0);
  PutVec(rec + 48, 10, 0, 0, 1);
  // The support's position is recorded apart from its matrix. The machine's offset is taken
  // against this old position, and the turned offset is added to the new position at the support's
  // +0x10.
  PutVec(f.m + 0xC70, 10, 0, 0, 1);
  PutF32(f.m + 0xCD4, 0.25f);
  // Now: turned a quarter about y (x -> -z, z -> x), moved to (10, 0, 5); y angle 1.5.
  PutF32(sup.s + 0x24, 1.5f);
  PutVec(sup.s + 0x40, 0, 0, -1, 0);
  PutVec(sup.s + 0x50, 0, 1, 0, 0);
  PutVec(sup.s + 0x60, 1, 0, 0, 0);
  PutVec(sup.s + 0x70, 10, 0, 5, 1);
  PutVec(sup.s + 0x10, 10, 0, 5, 1);
  PutVec(f.m + 0x50, 12, 1, 0, 1);
  PutF32(f.m + 0x64, 0.5f);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {f.m});
  CallGuest(ctx, kCarry);
  // Offset (2, 1, 0) turned to (0, 1, -2), at (10, 1, 3): the carry (-2, 0, 3), w 0.
  EXPECT_EQ(GetF32(f.m + 0xCC0), -2.0f);
  EXPECT_EQ(GetF32(f.m + 0xCC4), 0.0f);
  EXPECT_EQ(GetF32(f.m + 0xCC8), 3.0f);
  // Here w is a difference of two ones, unlike on the unturned path, where it is copied from the
  // new row.
  EXPECT_EQ(Get32(f.m + 0xCCC), 0u);
  ASSERT_EQ(s.Calls(game::kWrappedSum).size(), 1u);
  EXPECT_EQ(s.Calls(game::kWrappedSum)[0].fpr[0], Bits(1.5f));
  EXPECT_EQ(s.Calls(game::kWrappedSum)[0].fpr[1], Bits(0.25f));
  EXPECT_EQ(GetF32(f.m + 0x64), 1.75f);
}

TEST(AmbientHeat, StepsTowardTheAmbientHeatWithinTheLimits) {
  Rows rows({kHeat});
  // Factor 0.5, upper limit 4, lower limit -2. The step is (ambient - heat) * 0.5 within these
  // limits: 10 against 6 gives 2, 30 against 6 gives 12 and is cut to 4, 0 against 10 gives -5 and
  // is raised to -2.
  PutF32(0x00429398, 0.5f);
  PutF32(0x0042939C, 4.0f);
  PutF32(0x004293A0, -2.0f);
  struct Case {
    float ambient, heat, want;
  } cases[] = {{10.0f, 6.0f, 2.0f}, {30.0f, 6.0f, 4.0f}, {0.0f, 10.0f, -2.0f}, {5.0f, 5.0f, 0.0f}};
  for (const Case& k : cases) {
    StandIns s;
    FixtureHeap heap;
    Machine f(heap);
    // The ambient value is written only during the call, so the routine must read the body's +0x98
    // after kAmbientHeat has returned.
    s.Add(game::kAmbientHeat, [&](Context&) { PutF32(f.body + 0x98, k.ambient); });
    s.Add(game::kAddHeat);
    PutF32(f.m + 0xA0, k.heat);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {f.m});
    CallGuest(ctx, kHeat);
    // kAddHeat is called even for a step of 0, as the last case shows.
    ASSERT_TRUE(CallsAre(s, {game::kAmbientHeat, game::kAddHeat}));
    EXPECT_EQ(s.Calls(game::kAmbientHeat)[0].Arg(0), Arg32(f.body));
    EXPECT_EQ(s.Calls(game::kAddHeat)[0].Arg(0), Arg32(f.m));
    EXPECT_EQ(s.Calls(game::kAddHeat)[0].fpr[0], Bits(k.want)) << k.ambient;
  }
}

TEST(SpeedSmoothing, EasesTowardTheSmallerOfTravelAndVelocity) {
  Rows rows({kSmooth, game::kVectorSub});
  // The share of the remaining difference taken per frame: new = old + (target - old) * 0.25,
  // where the target is the smaller of the distance travelled and the speed.
  PutF32(0x0043D9A8, 0.25f);
  struct Case {
    float px, pz, vx, vz, before, want;
  } cases[] = {
      // clang-format off
      {3, 4, 6, 8, 1.0f, 2.0f},   // travel 5, speed 10: 1 + (5 - 1) / 4
      {6, 8, 3, 4, 1.0f, 2.0f},   // travel 10, speed 5
      {0, 0, 3, 4, 4.0f, 3.0f},   // sliding without moving: toward 0
      {3, 4, 0, 0, 4.0f, 3.0f},   // pushed: toward 0
      // clang-format on
  };
  for (const Case& k : cases) {
    FixtureHeap heap;
    Machine f(heap);
    // The previous position starts at 1 on x and z, so the travel must come from a subtraction.
    // The y values, 9 against -3, differ on purpose and must not count.
    PutVec(f.m + 0x70, 1, 9, 1, 1);
    PutVec(f.m + 0x50, 1 + k.px, -3, 1 + k.pz, 1);
    PutF32(f.m + 0x90, k.vx);
    // A large vertical speed as a decoy: only x and z may enter the ground speed.
    PutF32(f.m + 0x94, 100.0f);
    PutF32(f.m + 0x98, k.vz);
    PutF32(f.m + 0xD80, k.before);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {f.m});
    CallGuest(ctx, kSmooth);
    EXPECT_EQ(GetF32(f.m + 0xD80), k.want);
  }
}

// ---- equipment put-away and re-select ----

TEST(Equipment, PutsAwayOnceAndReturnsTheFlagWhenAlreadyAway) {
  Rows rows({game::kEquipmentAway});
  StandIns s;
  // Sets the put-away flag as the real step would and returns 77, so the test can see that the
  // routine passes the callee's result on.
  s.Add(game::kSlotAway, [](Context& c) {
    Put8(static_cast<u32>(c.gpr[lifted::kA0]) + 0xCEC, 1);
    c.gpr[lifted::kV0] = 77;
  });
  const u32 m = game::kMachine0;
  Put8(m + 0x1C, 3);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {m});
  EXPECT_EQ(CallGuest(ctx, game::kEquipmentAway, Returns::kWord).v0, 77u);
  ASSERT_EQ(s.Calls(game::kSlotAway).size(), 1u);
  EXPECT_EQ(s.Calls(game::kSlotAway)[0].Arg(0), Arg32(m));
  EXPECT_EQ(s.Calls(game::kSlotAway)[0].Arg(1), 3u);
  // The flag is 2 and not 1, so the expected return value proves that the flag itself comes back;
  // the call count stays at 1.
  Put8(m + 0xCEC, 2);
  ctx = NewGuestContext();
  SetArgs(ctx, {m});
  EXPECT_EQ(CallGuest(ctx, game::kEquipmentAway, Returns::kWord).v0, 2u);
  EXPECT_EQ(s.Calls(game::kSlotAway).size(), 1u);
}

TEST(Equipment, ReselectsOnlyUnderLiveControlAndWhenPutAway) {
  Rows rows({game::kEquipmentOut});
  // When no selection happens, v0 is the value of the check that stopped it: the scene byte
  // (sign-extended, 0xFE becomes 0xFFFFFFFE), the driven byte, or the put-away flag 0. The driven
  // byte stops it with game byte 0 but not with game byte 2.
  struct Case {
    u8 scene, game, driven, away;
    bool select;
    u64 v0;
  } cases[] = {
      // clang-format off
      {1, 1, 0, 1, false, 1},      {0xFE, 1, 0, 1, false, Arg32(0xFFFFFFFE)}, {0, 0, 1, 1, false, 1},
      {0, 0, 0, 0, false, 0},      {0, 0, 0, 1, true, 55},                    {0, 2, 1, 1, true, 55},
      // clang-format on
  };
  for (const Case& k : cases) {
    StandIns s;
    s.Add(game::kSelect, StandIns::Returns(55));
    const u32 m = game::kOwn;
    Modes(k.scene, k.game, k.driven);
    Put8(m + 0xCEC, k.away);
    // The slot number at +0x1C must reach kSelect as its second argument.
    Put8(m + 0x1C, 2);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {m});
    // Compares the full v0, because the sign extension and the passed-on 55 are both part of the
    // result.
    EXPECT_EQ(CallGuest(ctx, game::kEquipmentOut, Returns::kWord).v0, k.v0) << int(k.scene);
    ASSERT_EQ(s.Calls(game::kSelect).size(), k.select ? 1u : 0u);
    if (k.select) {
      EXPECT_EQ(s.Calls(game::kSelect)[0].Arg(0), Arg32(m));
      EXPECT_EQ(s.Calls(game::kSelect)[0].Arg(1), 2u);
    }
  }
}

}  // namespace
