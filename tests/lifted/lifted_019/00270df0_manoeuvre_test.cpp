// Tests of the boost presses, the manoeuvre actions with their four-way choice, and the manoeuvre
// ratings (generated/guest/lifted_019/00270df0.cpp): the press gate with its budget charge, the
// state rules over the previous frame's word, the strict choice over the option values with its
// loop head, the ladder's bits on each rung, the point ahead of the target, the rating bands.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// Guest addresses the tests call directly. The first three are exercised together because they
// share the turn step; kSideways and kAhead have tests of their own.
constexpr u32 kCloseIn = 0x00273DF0, kBackOff = 0x00273EB0, kTurnOnly = 0x00273F08;
constexpr u32 kSideways = 0x00273F90, kAhead = 0x00274158;
// Ratings take the situation as their second argument and give their result in f0. kRise and kFall
// depend on its distance, kAngle on its angle, kNear on both, and kAlways on neither.
constexpr u32 kRise = 0x00273D90, kFall = 0x00273E48, kAlways = 0x00273EF8, kNear = 0x00273F10, kAngle = 0x00274100;

// Holds guest addresses, not host pointers, so fields are reached through offsets such as record +
// 124.
struct Unit {
  u32 record, body;
};
// Links three records the way the press routines follow them: record +0 points to the body, body
// +220 to the block, and the gate byte sits at block +42. The command word is at record +124 and
// the previous frame's word at +126.
Unit PutUnit(FixtureHeap& heap, u8 gate, u8 mode, u16 command, u16 previous, float y = 0) {
  const u32 block = heap.Record(64, {U8(42, gate)});
  const u32 body = heap.Record(256, {F32(20, y), U32(220, block)});
  const u32 record = heap.Record(384, {U32(0, body), U8(91, mode), U16(124, command), U16(126, previous)});
  return {record, body};
}

// Runs three press routines over one case table, then the do-nothing routine by itself. Bit 0x4000
// is the press. Moving stores nothing at gate 1, while the other two store the press even at gates
// 2 and 5 and there leave the direction bits alone: in place at gate 2 turns 0x0010 into 0x4010,
// but on the ground at gate 0 it turns 0x0CF1 into 0x4001.
TEST(BoostPress, GateStateAndPreviousFrameDecideThePress) {
  GuestTable table;
  for (u32 a : {game::kPressNone, game::kPressMoving, game::kPressInPlace, game::kPressByHeight}) AddGameRow(table, a);
  table.Register();
  // The result is split because a routine can report one word and store another: the airborne
  // moving case leaves 0x0400 in the record but gives back 0x4400 in v0. The charged flag says
  // whether a loop head is expected, which these cases have at gate 3.
  struct Case {
    const char* name;
    u32 routine;
    u8 gate, mode;
    u16 command, previous;
    float y;  // the unit's body y; the reference body's y is 100 (limit 36)
    u16 after;
    u32 v0, v1;
    bool charged;
  } cases[] = {
      // clang-format off
      {"moving: no direction", game::kPressMoving, 0, 0x80, 0x0020, 0, 0, 0x0020, 0, 3, false},
      {"moving: direction pressed", game::kPressMoving, 0, 0x80, 0x0010, 0, 0, 0x4010, 0x4010, 3, false},
      {"moving: gate 3 charges", game::kPressMoving, 3, 0x84, 0x0800, 0, 0, 0x4800, 0x4800, 3, true},
      {"moving: airborne reports only", game::kPressMoving, 0, 0x35, 0x0400, 0, 0, 0x0400, 0x4400, 3, false},
      {"moving: gate 1 stores nothing", game::kPressMoving, 1, 0x80, 0x0040, 0, 0, 0x0040, 3, 1, false},
      {"in place: ground drops direction and turn", game::kPressInPlace, 0, 0x80, 0x0CF1, 0, 0, 0x4001, 0x4001, 1,
       false},
      {"in place: dash, held before", game::kPressInPlace, 0, 0x10, 0x0010, 0x4000, 0, 0x0010, 0x0010, 1, false},
      {"in place: dash, not held", game::kPressInPlace, 3, 0x10, 0x0010, 0x0000, 0, 0x4010, 0x0010, 1, true},
      {"in place: airborne", game::kPressInPlace, 0, 0x30, 0x0C51, 0, 0, 0x4C51, 0x4001, 1, false},
      {"in place: gate 2 keeps the press", game::kPressInPlace, 2, 0x80, 0x0010, 0, 0, 0x4010, 3, 2, false},
      {"height: above the limit, ground", game::kPressByHeight, 0, 0x80, 0x0C51, 0, 37, 0x4001, 0x4001, 1, false},
      {"height: equal to the limit", game::kPressByHeight, 0, 0x80, 0x0C51, 0, 36, 0x0001, 0x0001, 1, false},
      {"height: dash, held before", game::kPressByHeight, 0, 0x10, 0x0001, 0x4000, 37, 0x0001, 0x0001, 1, false},
      {"height: dash, not held", game::kPressByHeight, 3, 0x10, 0x0001, 0, 37, 0x4001, 0, 1, true},
      {"height: airborne", game::kPressByHeight, 0, 0x30, 0x0011, 0, 37, 0x4011, 3, 1, false},
      {"height: gate 5 keeps the press", game::kPressByHeight, 5, 0x80, 0x0011, 0, 37, 0x4011, 3, 5, false},
      // clang-format on
  };
  // Loop heads in the order moving, in place, by height; the nested choice below picks the index
  // by routine.
  const u32 heads[] = {0x00273B0C, 0x00273B64, 0x00273BF4};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    FixtureHeap heap;
    const Unit u = PutUnit(heap, k.gate, k.mode, k.command, k.previous, k.y);
    const u32 reference = heap.Record(64, {F32(20, 100)});
    // The height rule follows the second argument's +32 to the reference body. With its y at 100
    // the limit is 36, so a unit at 37 presses, while one at exactly 36 loses its direction bits
    // without gaining the press.
    const u32 other = heap.Record(64, {U32(32, reference)});
    // The reference and the record pointing to it are watched too, so a write through the second
    // argument shows up just as one to the unit would.
    MemorySnapshot snap({{u.record, 384}, {u.body, 256}, {reference, 64}, {other, 64}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {u.record, other});
    LoopHeads hook(ctx);
    const GuestResult r = CallGuest(ctx, k.routine, Returns::kWordPair);
    EXPECT_EQ(Get16(u.record + 124), k.after);
    EXPECT_EQ(snap.ChangesOutside({{u.record + 124, 2}}), "");
    EXPECT_EQ(r.v0, k.v0);
    EXPECT_EQ(r.v1, k.v1);
    // A gate 3 press passes its head exactly once; the other cases must leave the list empty, so a
    // stray charge fails as surely as a lost one.
    const u32 head = heads[k.routine == game::kPressMoving ? 0 : k.routine == game::kPressInPlace ? 1 : 2];
    EXPECT_EQ(hook.Heads(), k.charged ? std::vector<u32>{head} : std::vector<u32>{});
    // The unit's y and the limit must still be in f0 and f1 on return. This holds for the gate 5
    // case as well, so both heights are worked out even when the gate cuts the rest short.
    if (k.routine == game::kPressByHeight) {
      EXPECT_EQ(ctx.fpr[0], Bits(k.y));
      EXPECT_EQ(ctx.fpr[1], Bits(36));
    }
  }
  // The option 0 follow-up changes nothing.
  FixtureHeap heap;
  const Unit u = PutUnit(heap, 0, 0x80, 0x0010, 0);
  MemorySnapshot snap({{u.record, 384}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {u.record, 0});
  // Memory alone would not prove that nothing happens: v0 is read before the call and compared in
  // full afterwards, so a routine that set a result would fail.
  const u64 v0 = ctx.gpr[lifted::kV0];
  CallGuest(ctx, game::kPressNone);
  EXPECT_EQ(ctx.gpr[lifted::kV0], v0);
  EXPECT_EQ(snap.Describe(), "");
}

// kRise climbs as (d - 10) / 100 and kFall drops as (120 - d) / 100, both held to 0..1: at 60 the
// first gives 0.5, at 70 the second does. The angle ratings have no lower clamp, so an angle of 4
// over a span of 2 gives 1 - 2 = -1.
TEST(ManoeuvreRatings, BandsFromTheDistanceAndTheAngle) {
  GuestTable table;
  for (u32 a : {kRise, kFall, kAlways, kNear, kAngle}) AddGameRow(table, a);
  table.Register();
  // Spans for the near rating, then for the angle rating, the one for angles at or above zero
  // first in each pair. Unequal values show which side was taken: angle 1 gives 1 - 1/2 = 0.5,
  // angle -1 gives 1 - 1/4 = 0.75.
  PutF32(0x00440504, 2.0f);
  PutF32(0x00440508, 4.0f);
  PutF32(0x00440534, 0.5f);
  PutF32(0x00440538, 0.0f);
  struct Case {
    u32 routine;
    float d;
    // Kept as bits so that negative zero can be named exactly. For kAngle it must take the 0.5
    // span and rate 1; the zero span below would bring in the zero divisor.
    u32 a;  // angle bits
    u32 f0;
  } cases[] = {
      // clang-format off
      {kRise, 10, 0, Bits(0.0f)},        {kRise, 60, 0, Bits(0.5f)},         {kRise, 110, 0, Bits(1.0f)},
      {kRise, 200, 0, Bits(1.0f)},       {kRise, 5, 0, Bits(0.0f)},          {kFall, 20, 0, Bits(1.0f)},
      {kFall, 70, 0, Bits(0.5f)},        {kFall, 120, 0, Bits(0.0f)},        {kFall, 10, 0, Bits(1.0f)},
      {kFall, 500, 0, Bits(0.0f)},       {kAlways, 999, 0, Bits(1.0f)},
      // Angle ratings: span 2 for a >= 0, 4 below; beyond 50 the near rating is 0.
      {kNear, 50, Bits(1.0f), Bits(0.5f)}, {kNear, 50.5f, Bits(0.0f), Bits(0.0f)},
      {kNear, 0, Bits(2.0f), Bits(0.0f)},  {kNear, 0, Bits(4.0f), Bits(-1.0f)},
      {kNear, 0, Bits(-1.0f), Bits(0.75f)}, {kNear, 0, 0x80000000, Bits(1.0f)},
      // The angle rating's spans: 0.5 for a >= 0; 0 below, a zero divisor giving the largest
      // finite value with the dividend's sign (1 - 3.4028235e38).
      {kAngle, 900, Bits(0.25f), Bits(0.5f)}, {kAngle, 0, 0x80000000, Bits(1.0f)},
      {kAngle, 0, Bits(-1.0f), 0xFF7FFFFF},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << k.routine << " d " << k.d << " a " << k.a);
    FixtureHeap heap;
    // Distance goes to +36 and angle to +56. The record argument is passed as 0, since the
    // expected ratings follow from these two fields and the spans.
    const u32 situation = heap.Record(96, {F32(36, k.d), U32(56, k.a)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0, situation});
    // Results are compared as bit patterns, so a zero of the wrong sign or a last-place rounding
    // difference fails.
    EXPECT_EQ(CallGuest(ctx, k.routine, Returns::kFloat).f0, k.f0);
  }
}

// Option 0 is the value at +68, option 1 is B times +72, option 2 is B times +76 plus the ramp,
// and option 3 is the value at +80. A later option must be strictly larger to win, so ties stay
// with the earlier one. With nothing above zero the pick remains 0; a win by option 3 runs no
// follow-up.
TEST(FourWayChoice, LargestOptionAboveZeroRunsItsFollowUp) {
  GuestTable table;
  AddGameRow(table, game::kChoice273C48);
  table.Register();
  // The factor on the angle in the balance B. At 0.5, an angle of 1 halves the weights and an
  // angle of -3 turns them negative.
  PutF32(0x00440500, 0.5f);
  struct Case {
    const char* name;
    float o0, w1, w2, o3, ramp;
    float angle;  // +56; B = 1 - |0.5 * angle|
    int chosen;   // -1: none
  } cases[] = {
      {"all at or below zero", 0, 0, -1, -2, 0, 0, 0},
      {"option 1 and 2 equal", 0.5f, 1, 1, 0, 0, 0, 1},
      {"option 3 equal to the best", 0.5f, 1, 0, 1, 0, 0, 1},
      {"option 3 largest", 0.5f, 1, 0, 2, 0, 0, -1},
      {"option 2 by the ramp", 0.5f, 0, 0, 0, 0.75f, 0, 2},
      {"option 0 largest", 3, 1, 1, 0, 1, 0, 0},
      // angle -3: B = 1 - 1.5 = -0.5, weights become penalties.
      {"negative balance", 0, 2, 2, 0, 0, -3, 0},
      // angle 1: B = 0.5; option 1 = 0.5 * 3 = 1.5 beats option 2 = 0.5 * 2 + 0.25 = 1.25.
      {"balance halves the weights", 1.2f, 3, 2, 1.4f, 0.25f, 1, 1},
  };
  // Both arrays are indexed by the chosen option. They stop at option 2 because option 3 has no
  // routine to run, which the cases write as -1.
  const u32 follow[] = {game::kPressNone, game::kPressMoving, game::kPressInPlace},
            ras[] = {0x00273D58, 0x00273D68, 0x00273D78};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns stand_ins;
    stand_ins.Add(game::kRising, StandIns::ReturnsFloat(k.ramp));
    for (u32 a : follow) stand_ins.Add(a);
    FixtureHeap heap;
    const u32 record = heap.Record(384);
    const u32 situation = heap.Record(96, {F32(4, 12), F32(56, k.angle), F32(68, k.o0), F32(72, k.w1),
                                           F32(76, k.w2), F32(80, k.o3), F32(84, 8)});
    MemorySnapshot snap({{record, 384}, {situation, 96}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {record, situation});
    LoopHeads hook(ctx);
    CallGuest(ctx, game::kChoice273C48);
    EXPECT_EQ(snap.Describe(), "");
    // Four passes of the loop head are expected whichever option wins, one for each option value,
    // so the scan does not stop early.
    EXPECT_EQ(hook.Heads(), std::vector<u32>(4, 0x00273CF0));
    if (k.chosen >= 0) {
      // The exact call list is asserted, not just expected, because the code below takes the first
      // recorded call of the chosen routine and needs it to exist.
      ASSERT_TRUE(CallsAre(stand_ins, {game::kRising, follow[k.chosen]}));
    } else {
      ASSERT_TRUE(CallsAre(stand_ins, {game::kRising}));
    }
    const RecordedCall& ramp = stand_ins.Calls(game::kRising)[0];
    EXPECT_EQ(ramp.Ra(), 0x00273CC4u);
    // The ramp receives the field at +4 negated (12 becomes -12), then the field at +84 (8), then
    // the constant 2.
    EXPECT_EQ(ramp.fpr[0], Bits(-12));
    EXPECT_EQ(ramp.fpr[1], Bits(8));
    EXPECT_EQ(ramp.fpr[2], Bits(2));
    if (k.chosen >= 0) {
      const RecordedCall& f = stand_ins.Calls(follow[k.chosen])[0];
      EXPECT_EQ(f.Arg(0), record);
      // The follow-up's second argument is the option's index, not the situation address that the
      // choice itself was given.
      EXPECT_EQ(f.Arg(1), static_cast<u64>(k.chosen));
      EXPECT_EQ(f.Ra(), ras[k.chosen]);
    }
  }
}

// The actions' turn step, their own manoeuvre and their tail into the choice (stood in).
TEST(ManoeuvreActions, TurnThenManoeuvreThenTheChoice) {
  GuestTable table;
  for (u32 a : {kCloseIn, kBackOff, kTurnOnly}) AddGameRow(table, a);
  table.Register();
  for (u32 routine : {kCloseIn, kBackOff, kTurnOnly}) {
    SCOPED_TRACE(testing::Message() << std::hex << routine);
    StandIns stand_ins;
    for (u32 a : {game::kTurn1612D0, game::kSteerTo, game::kChoice273C48}) stand_ins.Add(a);
    FixtureHeap heap;
    const u32 target = heap.Record(64);
    // Bit 0 of the command word is set beforehand to show that an action adds its own bits rather
    // than replacing the word. The target that kCloseIn steers to comes from +304.
    const u32 record = heap.Record(384, {U16(124, 0x0001), U32(304, target)});
    const u32 situation = heap.Record(96, {F32(48, -0.25f)});
    MemorySnapshot snap({{record, 384}, {situation, 96}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {record, situation});
    CallGuest(ctx, routine);
    const RecordedCall& turn = stand_ins.Calls(game::kTurn1612D0)[0];
    EXPECT_EQ(turn.Arg(0), record);
    EXPECT_EQ(turn.fpr[0], Bits(-0.25f));
    // kTurnOnly jumps into the turn instead of calling it, so the turn sees the test's own return
    // address and nothing runs after it.
    if (routine == kTurnOnly) {
      ASSERT_TRUE(CallsAre(stand_ins, {game::kTurn1612D0}));
      EXPECT_EQ(turn.Ra(), kReturnSentinel);
      EXPECT_EQ(snap.Describe(), "");
      continue;
    }
    const RecordedCall& tail = stand_ins.Calls(game::kChoice273C48)[0];
    // The sentinel return address together with the entry stack pointer shows a tail jump: the
    // action has released its frame before entering the choice, and the choice returns straight to
    // the caller.
    EXPECT_EQ(tail.Ra(), kReturnSentinel);
    EXPECT_EQ(tail.Sp(), kTestSp);
    EXPECT_EQ(tail.Arg(0), record);
    EXPECT_EQ(tail.Arg(1), situation);
    if (routine == kCloseIn) {
      ASSERT_TRUE(CallsAre(stand_ins, {game::kTurn1612D0, game::kSteerTo, game::kChoice273C48}));
      EXPECT_EQ(turn.Ra(), 0x00273E10u);
      const RecordedCall& steer = stand_ins.Calls(game::kSteerTo)[0];
      EXPECT_EQ(steer.Ra(), 0x00273E28u);
      EXPECT_EQ(steer.Arg(0), record);
      // Steering is given the address 16 bytes into the target, where the x, y and z floats begin,
      // and the constant 10.
      EXPECT_EQ(steer.Arg(1), target + 16);
      EXPECT_EQ(steer.fpr[0], Bits(10));
      EXPECT_EQ(snap.Describe(), "");
    } else {
      ASSERT_TRUE(CallsAre(stand_ins, {game::kTurn1612D0, game::kChoice273C48}));
      EXPECT_EQ(turn.Ra(), 0x00273ED0u);
      // Backing off adds 0x0040 to the waiting 0x0001 and makes no steer call.
      EXPECT_EQ(Get16(record + 124), 0x0041);
      EXPECT_EQ(snap.ChangesOutside({{record + 124, 2}}), "");
    }
  }
}

// An angle at or above zero climbs the positive rungs until it is strictly under one; a negative
// angle goes down the negative rungs the same way. So 10 misses the first rung and lands on the
// second, 0x440, while 50 misses the last and adds no bits. The negative side mirrors the positive
// with 0x400 and 0x800 swapped: 25 and -25 both give 0x040, 5 would give 0x400 and -5 gives 0x800.
TEST(SidewaysLadder, FirstRungTheAngleLiesUnderSetsItsBits) {
  GuestTable table;
  AddGameRow(table, kSideways);
  table.Register();
  // Two tables of five floats lie back to back, the positive limits at 0x0044050C and the negative
  // ones directly after at 0x00440520. Evenly spaced values make the rung for a test angle easy to
  // read off.
  const float p[] = {10, 20, 30, 40, 50}, m[] = {-10, -20, -30, -40, -50};
  for (u32 i = 0; i < 5; ++i) {
    PutF32(0x0044050C + 4 * i, p[i]);
    PutF32(0x00440520 + 4 * i, m[i]);
  }
  // The angle is given as bits for the sake of the zeros: 0x80000000 is negative zero and
  // 0x80000001 the smallest negative denormal. Both must count as zero and take the first positive
  // rung, 0x400, not the 0x800 of the negative side.
  struct Case {
    u32 y;
    u16 bits;
  } cases[] = {
      // clang-format off
      {Bits(0), 0x400},    {0x80000000, 0x400},   {0x80000001, 0x400},  {Bits(10), 0x440},
      {Bits(25), 0x040},   {Bits(39.5f), 0x840},  {Bits(49), 0x800},    {Bits(50), 0},
      {Bits(-5), 0x800},   {Bits(-10), 0x840},    {Bits(-25), 0x040},   {Bits(-35), 0x440},
      {Bits(-45), 0x400},  {Bits(-50), 0},        {Bits(-900), 0},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << k.y);
    StandIns stand_ins;
    FixtureHeap heap;
    const u32 record = heap.Record(384, {U16(124, 0x0001)});
    const u32 situation = heap.Record(96, {F32(48, 0.5f), U32(56, k.y)});
    // The angle is read before the turn: the turn's change of it is not seen.
    stand_ins.Add(game::kTurn1612D0, StandIns::Writes(situation + 56, {0, 0, 0, 0}));
    stand_ins.Add(game::kChoice273C48);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {record, situation});
    CallGuest(ctx, kSideways);
    ASSERT_TRUE(CallsAre(stand_ins, {game::kTurn1612D0, game::kChoice273C48}));
    EXPECT_EQ(stand_ins.Calls(game::kTurn1612D0)[0].Ra(), 0x00273FB8u);
    EXPECT_EQ(stand_ins.Calls(game::kChoice273C48)[0].Ra(), kReturnSentinel);
    // The rung's bits are joined to the 0x0001 already there, so an angle outside the ladder
    // leaves the word unchanged.
    EXPECT_EQ(Get16(record + 124), 0x0001 | k.bits);
  }
}

TEST(PointAheadOfTarget, LeadOf200AlongTheTargetsHeading) {
  GuestTable table;
  AddGameRow(table, kAhead);
  table.Register();
  StandIns stand_ins;
  stand_ins.Add(game::kTurn1612D0);
  // Fixed results replace the real sine and cosine, which keeps the expected point exact: 0.5 and
  // -0.25 times 200 are whole numbers. That both get the heading 0.75 is checked separately below.
  stand_ins.Add(game::kSine, StandIns::ReturnsFloat(0.5f));
  stand_ins.Add(game::kCos, StandIns::ReturnsFloat(-0.25f));
  stand_ins.Add(game::kSteerTo);
  stand_ins.Add(game::kPressByHeight);
  // The point is passed by address, so its 16 bytes are copied at the moment of the call;
  // afterwards that memory need not still hold it.
  stand_ins.Capture(game::kSteerTo, {StandIns::AtRegister(lifted::kA1, 16)});
  FixtureHeap heap;
  const u32 target = heap.Record(64, {F32(16, 1), F32(20, -7), F32(24, 3), F32(36, 0.75f)});
  const u32 record = heap.Record(384);
  // This action finds its target through situation +32, unlike kCloseIn, which uses record +304;
  // the record here is given no target.
  const u32 situation = heap.Record(96, {U32(32, target), F32(48, 2)});
  MemorySnapshot snap({{record, 384}, {situation, 96}, {target, 64}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {record, situation});
  CallGuest(ctx, kAhead);
  EXPECT_EQ(snap.Describe(), "");
  ASSERT_TRUE(CallsAre(stand_ins, {game::kTurn1612D0, game::kSine, game::kCos, game::kSteerTo, game::kPressByHeight}));
  EXPECT_EQ(stand_ins.Calls(game::kTurn1612D0)[0].Ra(), 0x0027418Cu);
  EXPECT_EQ(stand_ins.Calls(game::kSine)[0].Ra(), 0x00274198u);
  EXPECT_EQ(stand_ins.Calls(game::kSine)[0].fpr[0], Bits(0.75f));
  EXPECT_EQ(stand_ins.Calls(game::kCos)[0].Ra(), 0x002741BCu);
  EXPECT_EQ(stand_ins.Calls(game::kCos)[0].fpr[0], Bits(0.75f));
  const RecordedCall& steer = stand_ins.Calls(game::kSteerTo)[0];
  EXPECT_EQ(steer.Ra(), 0x002741E0u);
  EXPECT_EQ(steer.Arg(0), record);
  EXPECT_EQ(steer.fpr[0], Bits(10));
  // Rebuilds little-endian floats from the copied bytes, with the index counting floats, so at(2)
  // covers bytes 8 to 11.
  const std::vector<u8>& point = steer.windows[0];
  auto at = [&](int i) {
    return std::bit_cast<float>(
        u32(point[4 * i] | point[4 * i + 1] << 8 | point[4 * i + 2] << 16 | point[4 * i + 3] << 24));
  };
  // x = 1 + 200 * 0.5, y copied, z = 3 + 200 * -0.25.
  EXPECT_EQ(at(0), 101.0f);
  EXPECT_EQ(at(1), -7.0f);
  EXPECT_EQ(at(2), -47.0f);
  // The action ends in the height-based press rather than the choice, and by an ordinary call. It
  // passes the situation on, whose +32 is where that press looks for its reference body.
  const RecordedCall& press = stand_ins.Calls(game::kPressByHeight)[0];
  EXPECT_EQ(press.Ra(), 0x002741ECu);
  EXPECT_EQ(press.Arg(0), record);
  EXPECT_EQ(press.Arg(1), situation);
}

// A start needs game mode 31, a target, a unit above 80 and more than 20 above the target: 100
// against 79 starts, 100 against 80 does not. A start gives phase 1 and rating 1, and sets the
// weight at +76, which the four-way choice reads for option 2. With the mode and target right but
// the heights wrong, a loop head is passed and the phase then follows the height.
TEST(AltitudePhase, RatingStartsAndMovesThePhase) {
  GuestTable table;
  AddGameRow(table, 0x002727B8);
  table.Register();
  // The unit's height drives the phase. From phase 1, -30 leads to 2 and -50 straight on to 3 in
  // one call. From phase 3, -50 stays and -30 returns to 0, both clearing the weight. The limits
  // are strict, so phase 2 at exactly -20 keeps its state.
  struct Case {
    const char* name;
    i32 mode;
    bool target;
    float y, target_y;
    u8 phase;
    float weight;  // S+76 before
    u8 phase_after;
    float weight_after, f0;
    bool charged;
  } cases[] = {
      {"starts", 31, true, 100, 79, 0, 0.5f, 1, 1, 1, false},
      {"target not 20 above", 31, true, 100, 80, 2, 0.5f, 2, 0.5f, 0, true},
      {"unit at exactly 80", 31, true, 80, -100, 2, 0.5f, 2, 0.5f, 0, true},
      {"other game mode", 30, true, 100, 0, 2, 0.5f, 2, 0.5f, 0, false},
      {"phase 1 below -20", 31, true, -30, -30, 1, 0.5f, 2, 0.5f, 0, true},
      {"phase 1 below -40", 31, false, -50, 0, 1, 0.5f, 3, 0.5f, 0, false},
      {"phase 3 below -20", 31, false, -30, 0, 3, 0.5f, 0, 0, 0, false},
      {"phase 3 below -40", 31, true, -50, 0, 3, 0.5f, 3, 0, 0, true},
      {"phase 2 at -20 exactly", 31, false, -20, 0, 2, 0.5f, 2, 0.5f, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Put32(game::kMissionNumber, static_cast<u32>(k.mode));
    FixtureHeap heap;
    const u32 body = heap.Record(64, {F32(20, k.y)});
    const u32 target = heap.Record(64, {F32(20, k.target_y)});
    const u32 record = heap.Record(384, {U32(0, body), U8(15, k.phase), U32(304, k.target ? target : 0)});
    const u32 situation = heap.Record(96, {F32(76, k.weight)});
    MemorySnapshot snap({{record, 384}, {situation, 96}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {record, situation});
    LoopHeads hook(ctx);
    EXPECT_EQ(CallGuest(ctx, 0x002727B8, Returns::kFloat).f0, Bits(k.f0));
    EXPECT_EQ(Get8(record + 15), k.phase_after);
    EXPECT_EQ(GetF32(situation + 76), k.weight_after);
    EXPECT_EQ(snap.ChangesOutside({{record + 15, 1}, {situation + 76, 4}}), "");
    // The head is passed when the mode and target allow a start but the heights refuse it. A
    // start, a missing target or another mode must leave the list empty.
    EXPECT_EQ(hook.Heads(), k.charged ? std::vector<u32>{0x00272838} : std::vector<u32>{});
  }
}

// The turn comes first in every phase. Phase 1 adds the press 0x4000, phase 2 adds the press and
// direction 0x0010, and phase 3 adds the direction alone. Phase 0 and the out-of-range 0xFF add
// nothing, so unknown phases fall through to the plain turn.
TEST(AltitudePhase, ActionByPhase) {
  GuestTable table;
  AddGameRow(table, 0x002728A8);
  table.Register();
  struct Case {
    u8 phase;
    u16 after;
    int steers;  // 0 none, 2 from the phase 2 sites, 3 from the phase 3 sites
  } cases[] = {{0, 0x0001, 0}, {1, 0x4001, 0}, {2, 0x4011, 2}, {3, 0x0011, 3}, {0xFF, 0x0001, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.phase));
    StandIns stand_ins;
    for (u32 a : {game::kTurn1612D0, game::kSteerTo, game::kChoice273C48}) stand_ins.Add(a);
    FixtureHeap heap;
    const u32 target = heap.Record(64);
    const u32 record = heap.Record(384, {U8(15, k.phase), U16(124, 0x0001), U32(304, target)});
    const u32 situation = heap.Record(96, {F32(48, 0.125f)});
    MemorySnapshot snap({{record, 384}, {situation, 96}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {record, situation});
    CallGuest(ctx, 0x002728A8);
    EXPECT_EQ(Get16(record + 124), k.after);
    EXPECT_EQ(snap.ChangesOutside({{record + 124, 2}}), "");
    const RecordedCall& turn = stand_ins.Calls(game::kTurn1612D0)[0];
    EXPECT_EQ(turn.Ra(), 0x002728C8u);
    EXPECT_EQ(turn.Arg(0), record);
    EXPECT_EQ(turn.fpr[0], Bits(0.125f));
    // Phases without steering must end after the turn; leaving here also keeps the code below from
    // indexing calls that were not made.
    if (k.steers == 0) {
      ASSERT_TRUE(CallsAre(stand_ins, {game::kTurn1612D0}));
      continue;
    }
    ASSERT_TRUE(CallsAre(stand_ins, {game::kTurn1612D0, game::kSteerTo, game::kChoice273C48}));
    const RecordedCall& steer = stand_ins.Calls(game::kSteerTo)[0];
    const RecordedCall& choice = stand_ins.Calls(game::kChoice273C48)[0];
    // Phases 2 and 3 have separate copies of the steer and choice calls, so the return address
    // tells which branch ran. The choice is an ordinary call here, not the tail jump of the other
    // actions.
    EXPECT_EQ(steer.Ra(), k.steers == 2 ? 0x0027290Cu : 0x0027294Cu);
    EXPECT_EQ(choice.Ra(), k.steers == 2 ? 0x00272918u : 0x00272958u);
    EXPECT_EQ(steer.Arg(1), target + 16);
    EXPECT_EQ(steer.fpr[0], Bits(10));
    EXPECT_EQ(choice.Arg(0), record);
    EXPECT_EQ(choice.Arg(1), situation);
  }
}

}  // namespace
