// Tests of the steering kind's set-up, hover height step, aligned fire and weapon reload and the
// burst fire step (generated/guest/lifted_005/00174d00.cpp). Float expectations that are not
// exact come from a small model of the EE FPU (numpy float32: each operation done in double,
// then truncated toward zero to single precision).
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

// The two routines under test that are called here by guest address; the others are reached
// through the game:: names.
constexpr u32 kSetUp = 0x00174E88;
constexpr u32 kWeapon1 = 0x00176740;

// Guest blocks 0x400 bytes apart. The largest window a snapshot takes is 0x180 bytes, so the
// blocks can be compared separately without one window reaching into the next.
constexpr u32 kUnit = 0x01000000, kBody = 0x01000400, kParams = 0x01000800, kParts = 0x01000C00;
// Used purely as a pointer value: nothing is stored there, and the tests check that it arrives
// unchanged as the fourth argument of a shot.
constexpr u32 kTarget = 0x01001000;

// Builds a behaviour that hands out one listed value per call, in list order, so a case can give
// each random draw its own result and show which draw feeds which field.
StandIns::Behaviour Draws(std::vector<u32> values) {
  std::vector<StandIns::Behaviour> per;
  for (u32 v : values) per.push_back(StandIns::Returns(v));
  return StandIns::Script(per);
}
// The float counterpart of Draws, for callees that return in f0. The list may be empty in a case
// that expects no such call.
StandIns::Behaviour Floats(std::vector<float> values) {
  std::vector<StandIns::Behaviour> per;
  for (float v : values) per.push_back(StandIns::ReturnsFloat(v));
  return StandIns::Script(per);
}
// Writes the pointers that the routines follow: unit to body, body to parameters and parts, and
// unit to target. The fields behind them are left to each test. It has to run before a snapshot is
// taken, or these stores would count as changes made by the routine.
void LinkUnit() {
  Put32(kUnit, kBody);
  Put32(kBody + 220, kParams);
  Put32(kBody + 160, kParts);
  Put32(kUnit + 304, kTarget);
}

// ---- set-up ----

TEST(SteeringSetUp, SeedsCountdownsPhaseHeadingAndHandsOverToTheSteeringRoutine) {
  // With the real state change in the table, its effects on the unit can be checked in memory; the
  // random draw is the one callee replaced.
  Rows rows({kSetUp, game::kSetState, game::kSetter});  // the state change and the routine it calls
  struct Case {
    const char* name;
    u16 number;
    i32 mode;
    u64 flags;
    std::vector<u32> draws;
    u8 delay0, delay1;
    u32 flag, countdown0, countdown1, phase, heading;
  };
  // K0 = 0.017453292. Heading bits: K0 * 360 = 0x40C90FDA; r5 = 0x40000000 gives x = 360, h = 0;
  // r5 = 0x12345678 (converted toward zero to 305419872) gives K0 * h = 0x408FDEF8 (numpy model).
  const std::vector<Case> cases = {
      // q(r2) = 0: D0 = 20, (0xFFFF * 20) >> 16 = 19; q(r4) = 4: D1 = 10 + 60, (0x8000 * 70) >> 16 = 35.
      {"full delays",
       5,
       0,
       0x0040000000000000ull,
       {0xFFFF, 0x0000, 0x8000, 0xFFFF, 0, 0xFFFF},
       20,
       10,
       1,
       19,
       35,
       359,
       0x40C90FDA},
      // Number 27 outside mode 30: flag 0; D0 = 0 gives 0; q(r4) = 1 (13108): D1 = 15.
      {"number 27, zero delay",
       27,
       3,
       0x1234000000005678ull,
       {0x7FFF0000, 0x0000, 0x10000, 13108, 0x40000000, 0x10000},
       0,
       0,
       0,
       0,
       0,
       0,
       0},
      // Mode 30 sets the flag whatever the number; high bits of the draws are ignored.
      {"number 27 in mode 30",
       27,
       30,
       0xFFFFFFFFFFFFFFFFull,
       {0x12348000, 39322, 0xFFFF, 65535, 0x12345678, 0x8000},
       7,
       3,
       1,
       11,
       62,
       180,
       0x408FDEF8},
  };
  // The third case traces the scaling: q(39322) = 196610 >> 16 = 3, so D0 = 7 + 5 * 3 = 22 and
  // (0x8000 * 22) >> 16 = 11. With q(65535) = 4, D1 = 3 + 15 * 4 = 63 and (0xFFFF * 63) >> 16 =
  // 62. The expected headings all fit x = 360 * r5 / 2^30 and h = 360 - x.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    // Draws one and three scale the two countdowns, two and four pick how far the base delays are
    // stretched, five gives the heading and six the phase. The phase is (low 16 bits * 360) >> 16,
    // so 0xFFFF gives 359 and 360 itself is out of reach.
    s.Add(game::kRandom, Draws(k.draws));
    LinkUnit();
    Put16(kUnit + 4, k.number);
    Put32(game::kMissionNumber, static_cast<u32>(k.mode));
    Put64(kUnit + 112, k.flags);
    // This value has to reappear at +204, which the hover step reads as its base height in mode
    // 30.
    PutF32(kUnit + 132, 12.5f);
    // Nonzero fillers, so that the zeros expected at +168 and +176 prove a store and not memory
    // that was clear beforehand.
    Put32(kUnit + 168, 0xAAAAAAAA);
    Put32(kUnit + 176, 0xBBBBBBBB);
    // The routine in place before the call. The state change has to move it to +188 when it puts
    // the new one in +184.
    Put32(kUnit + 184, 0x00123450);
    // Two different halves, so a swap shows: copied to +112 and +114 they read back as the
    // little-endian word 0x03040102.
    Put16(kUnit + 108, 0x0102);
    Put16(kUnit + 110, 0x0304);
    Put8(kParams + 178, k.delay0);
    Put8(kParams + 194, k.delay1);
    PutF32(0x0043EA14, 0.017453292f);
    // Taken after the last seed and before the call, so that any difference found later is the
    // routine's own work.
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, kSetUp);
    EXPECT_EQ(Get32(kUnit + 192), 0x0015D260u);
    // The state change writes the saved counters into +112/+114 after the flags are stored.
    const u64 expected_flags = (k.flags & 0xFFBFFFFFFFFFFFFFull & ~0xFFFFFFFFull) | 0x03040102ull;
    // Bit 54 is cleared, the rest of the high word survives and the low word is replaced by the
    // counters. For the second case, 0x1234000000005678 becomes 0x1234000003040102.
    EXPECT_EQ(Get64(kUnit + 112), expected_flags);
    EXPECT_EQ(Get32(kUnit + 204), Bits(12.5f));
    EXPECT_EQ(Get32(kUnit + 36), k.flag);
    EXPECT_EQ(Get32(kUnit + 168), 0u);
    EXPECT_EQ(Get32(kUnit + 176), 0u);
    EXPECT_EQ(Get32(kUnit + 16), k.countdown0);
    EXPECT_EQ(Get32(kUnit + 20), k.countdown1);
    EXPECT_EQ(Get32(kUnit + 44), k.phase);
    EXPECT_EQ(Get32(kBody + 36), k.heading);
    EXPECT_EQ(Get32(kUnit + 184), 0x00175150u);
    EXPECT_EQ(Get32(kUnit + 188), 0x00123450u);
    // The 12 bytes from +108 cover both counters and the 64-bit flags, and the 12 from +184 cover
    // the new routine, the old one and the word at +192. A store elsewhere in the unit or body
    // makes the text non-empty.
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 16, 8},
                                   {kUnit + 36, 4},
                                   {kUnit + 44, 4},
                                   {kUnit + 108, 12},
                                   {kUnit + 168, 4},
                                   {kUnit + 176, 4},
                                   {kUnit + 184, 12},
                                   {kUnit + 204, 4},
                                   {kBody + 36, 4}}),
              "");
    // Counted over the whole run, so neither the state change nor the routine it calls may draw a
    // number; an extra draw would shift the sequence for later users.
    EXPECT_EQ(s.Calls(game::kRandom).size(), 6u);
  }
}

TEST(SteeringSetUp, ChangesStateBetweenTheFourthAndFifthDraw) {
  Rows rows({kSetUp});
  StandIns s;
  s.Add(game::kRandom, Draws({1, 2, 3, 4, 5, 6}));
  s.Add(game::kSetState, StandIns::Returns(1));
  LinkUnit();
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kUnit, kBody});
  CallGuest(ctx, kSetUp);
  ASSERT_EQ(s.Order(), (std::vector<u32>{game::kRandom, game::kRandom, game::kRandom, game::kRandom, game::kSetState,
                                         game::kRandom, game::kRandom}));
  ASSERT_EQ(s.Calls(game::kSetState).size(), 1u);
  EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(0), kUnit);
  EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), 0x00175150u);
  // A MIPS call returns to its own address + 8, past the delay slot. A difference of 8 therefore
  // means that the state change is the very next instruction after the fourth draw returns.
  EXPECT_EQ(s.Calls(game::kSetState)[0].Ra(), s.Calls(game::kRandom)[3].Ra() + 8);
}

// ---- hover height ----

TEST(HoverHeight, TargetHeightBobAndStepCases) {
  // The step leaves the height alone apart from the floor of -100 in mode 30. What it produces is
  // a signed step at +160, limited when the height is outside the band around the bobbing target.
  Rows rows({game::kHover});
  struct Case {
    const char* name;
    i32 mode;
    float y, sine;
    i32 phase;
    bool sine_called;
    u32 argument;  // f12 of the sine
    float y_after;
    i32 phase_after;
    u32 step, f0;
  };
  // Mode 30: scale 0.1, height +204 = 50; H = 42. Other modes: scale 0.017453292, base +132 = 40.
  // Band K3 = 1.0, step above K4 = -0.5. Model values: 42 + 2 * 0.3 = 0x422A6666 (42.6), minus
  // K3 = 0x42266666; 40 + 2 * 0.3 = 0x42226666 (40.6), minus 40.1 = 0.5; 358 * scale = 0x40C7F1E6,
  // -5 * scale = 0xBDB2B8C2,
  // -2 * scale = 0xBD0EFA35, 100 * scale = 0x3FDF66F2, 10 * 0.1 = 1.0.
  const std::vector<Case> cases = {
      {"mode 30 below the floor", 30, -150.0f, 0.3f, 10, true, Bits(1.0f), -100.0f, 13, Bits(1.0f), 0x42266666},
      {"mode 30 at the floor", 30, -100.0f, 0.3f, 10, true, Bits(1.0f), -100.0f, 13, Bits(1.0f), 0x42266666},
      {"mode 5 keeps the height", 5, 7.25f, 0.0f, 10, false, 0, 7.25f, 10, 0, 0},
      {"mode 2 keeps the height", 2, -7.25f, 0.0f, 358, false, 0, -7.25f, 358, 0, 0},
      {"inside the band", 0, 40.1f, 0.3f, 358, true, 0x40C7F1E6, 40.1f, 1, Bits(0.5f), Bits(0.5f)},
      {"above the band", 3, 45.0f, 0.3f, 0, true, 0, 45.0f, 3, Bits(-0.5f), Bits(-0.5f)},
      {"exactly at the top of the band", 0, 41.5f, 0.25f, -5, true, 0xBDB2B8C2, 41.5f, -2, Bits(-1.0f), Bits(-1.0f)},
      {"exactly at the bottom of the band", 0, 39.5f, 0.25f, -2, true, 0xBD0EFA35, 39.5f, 1, Bits(1.0f), Bits(1.0f)},
      {"below the band", 4, 30.0f, 0.25f, 100, true, 0x3FDF66F2, 30.0f, 103, Bits(1.0f), Bits(39.5f)},
  };
  // At exactly the bottom of the band the step is 1.0, the same as below it; f0 tells the two
  // apart, holding the difference 1.0 in the first case and the band's lower edge 39.5 in the
  // second. At the top edge the step is the plain difference -1.0, not K4.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kSine, StandIns::ReturnsFloat(k.sine));
    LinkUnit();
    Put32(game::kMissionNumber, static_cast<u32>(k.mode));
    PutF32(kBody + 20, k.y);
    // The sine takes the phase as it was before the advance of 3. A result past the end of the
    // circle wraps, 358 + 3 = 361 to 1, while a negative phase just counts up, -5 to -2.
    Put32(kUnit + 44, static_cast<u32>(k.phase));
    // The two base heights differ, so reading the wrong one for the mode would move the target by
    // far more than the band's width.
    PutF32(kUnit + 204, 50.0f);
    PutF32(kUnit + 132, 40.0f);
    // A filler that no case expects, so the step of 0 in modes 2 and 5 has to be a real store.
    Put32(kUnit + 160, 0xDEADBEEF);
    // The phase scales and step limits live in guest data and must be in place before the call.
    // Mode 30 uses the first scale and the other bobbing modes the second.
    PutF32(0x0043EA18, 0.1f);
    PutF32(0x0043EA1C, 0.017453292f);
    PutF32(0x0043EA20, 1.0f);
    PutF32(0x0043EA24, -0.5f);
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    const GuestResult r = CallGuest(ctx, game::kHover, Returns::kFloat);
    EXPECT_EQ(Get32(kBody + 20), Bits(k.y_after));
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 44)), k.phase_after);
    EXPECT_EQ(Get32(kUnit + 160), k.step);
    EXPECT_EQ(r.f0, k.f0);
    // The routine must hand back a0 and a1 with the unit and body still in them, which an ordinary
    // call would not promise.
    EXPECT_EQ(ctx.gpr[lifted::kA0], kUnit);
    EXPECT_EQ(ctx.gpr[lifted::kA1], kBody);
    // Modes 2 and 5 return before the sine, so their phase stands still. The count is asserted
    // first because the checks below index the recorded call.
    ASSERT_EQ(s.Calls(game::kSine).size(), k.sine_called ? 1u : 0u);
    if (k.sine_called) {
      EXPECT_EQ(s.Calls(game::kSine)[0].fpr[0], k.argument);
      // Mode 30's bob and the other modes' are two calls of their own.
      EXPECT_EQ(s.Calls(game::kSine)[0].Ra(), game::kHover + (k.mode == 30 ? 16 : 24));
    }
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 44, 4}, {kUnit + 160, 4}, {kBody + 20, 4}}), "");
  }
}

// ---- aligned fire and reload ----

TEST(AlignedFire, FiresWeapon0OnlyWithinBothTolerancesAndAZeroCountdown) {
  Rows rows({game::kAlignedFire});
  struct Case {
    const char* name;
    std::vector<float> distances;
    i32 countdown;
    size_t distance_calls;
    bool fires;
  };
  // Pitch tolerance 0.1, heading tolerance 0.2.
  const std::vector<Case> cases = {
      {"aligned", {0.05f, 0.15f}, 0, 2, true},          {"exactly at both tolerances", {0.1f, 0.2f}, 0, 2, true},
      {"pitch off", {0.11f, 0.0f}, 0, 1, false},        {"heading off", {0.0f, 0.21f}, 0, 2, false},
      {"countdown running", {0.0f, 0.0f}, 3, 2, false}, {"countdown negative", {0.0f, 0.0f}, -1, 2, false},
  };
  // Both tolerances are inclusive. A bad pitch stops after one distance call, while a running
  // countdown still costs two, which shows that it is tested last. A countdown of -1 blocks the
  // shot here, although the weapon attempt itself would accept it.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kAngleDist, Floats(k.distances));
    s.Add(game::kFireWeapon0);
    LinkUnit();
    PutF32(0x0043EAC4, 0.1f);
    PutF32(0x0043EAC8, 0.2f);
    // Four different angles, so that a swapped pair or a wrong field shows in the recorded
    // arguments. The wanted angles are in the unit, the current ones in the body.
    PutF32(kUnit + 48, 1.5f);
    PutF32(kUnit + 52, -0.25f);
    PutF32(kBody + 32, 0.125f);
    PutF32(kBody + 36, 1.25f);
    Put32(kUnit + 16, static_cast<u32>(k.countdown));
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, game::kAlignedFire);
    const auto& d = s.Calls(game::kAngleDist);
    ASSERT_EQ(d.size(), k.distance_calls);
    EXPECT_EQ(d[0].fpr[0], Bits(-0.25f));
    EXPECT_EQ(d[0].fpr[1], Bits(0.125f));
    if (d.size() > 1) {
      EXPECT_EQ(d[1].fpr[0], Bits(1.5f));
      EXPECT_EQ(d[1].fpr[1], Bits(1.25f));
    }
    ASSERT_EQ(s.Calls(game::kFireWeapon0).size(), k.fires ? 1u : 0u);
    if (k.fires) {
      EXPECT_EQ(s.Calls(game::kFireWeapon0)[0].Arg(0), kUnit);
      EXPECT_EQ(s.Calls(game::kFireWeapon0)[0].Arg(1), kBody);
    }
    // The gate writes nothing of its own; the countdown belongs to the weapon attempt.
    EXPECT_EQ(snap.Describe(), "");
  }
}

// Covers both weapon routines with one table, since they differ in countdown field, base delay,
// stretch and target. The hover step comes first and runs even while the countdown blocks the
// shot, so a unit that is reloading keeps bobbing.
TEST(WeaponAttempt, HoverStepThenRollLineShotAndReload) {
  Rows rows({game::kFireWeapon0, kWeapon1});
  struct Case {
    const char* name;
    u32 routine;
    i32 countdown;
    u64 roll, blocked;
    u32 draw;
    std::vector<u32> order;
    i32 countdown_after;
  };
  // Delays: weapon 0 base 12 + 5q, weapon 1 base 30 + 15q; q(39321) = 2, q(39322) = 3, q(65535) = 4.
  // clang-format off
  const std::vector<Case> cases = {
      {"weapon 0 fires", game::kFireWeapon0, 0, 1, 0, 39321,
       {game::kHover, game::kChance, game::kLineBlocked, game::kUnitFire, game::kRandom}, 22},
      {"weapon 0 negative countdown fires",
       game::kFireWeapon0,
       -4,
       1,
       0,
       0xFFFF,
       {game::kHover, game::kChance, game::kLineBlocked, game::kUnitFire, game::kRandom},
       32},
      {"weapon 0 still counting", game::kFireWeapon0, 3, 1, 0, 0, {game::kHover}, 3},
      {"weapon 0 roll fails", game::kFireWeapon0, 0, 0, 0, 0, {game::kHover, game::kChance}, 0},
      {"weapon 0 line blocked", game::kFireWeapon0, 0, 1, 2, 0, {game::kHover, game::kChance, game::kLineBlocked}, 0},
      {"weapon 1 fires", kWeapon1, 0, 1, 0, 0x7FFF999A,
       {game::kHover, game::kChance, game::kLineBlocked, game::kUnitFire, game::kRandom}, 75},
      {"weapon 1 still counting", kWeapon1, 1, 1, 0, 0, {game::kHover}, 1},
      {"weapon 1 line blocked", kWeapon1, 0, 1, 1, 0, {game::kHover, game::kChance, game::kLineBlocked}, 0},
  };
  // clang-format on
  for (const Case& k : cases) {
    // A countdown above zero stops the attempt and is left as it is, 3 staying 3, so the counting
    // down happens elsewhere. For the reload, q = (low 16 bits * 5) >> 16: the draw 0x7FFF999A has
    // low half 39322, q = 3, and weapon 1 gets 30 + 15 * 3 = 75.
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kHover);
    s.Add(game::kChance, StandIns::Returns(k.roll));
    // Any nonzero answer must count as blocked, so the cases use both 1 and 2.
    s.Add(game::kLineBlocked, StandIns::Returns(k.blocked));
    s.Add(game::kUnitFire);
    s.Add(game::kRandom, StandIns::Returns(k.draw));
    LinkUnit();
    Put8(kParams + 178, 12);
    Put8(kParams + 194, 30);
    // Weapon 0 counts at +16 and weapon 1 at +20. The other field is set to zero, so a routine
    // that looked at the wrong one would fire in the still counting cases.
    const u32 field = k.routine == game::kFireWeapon0 ? 16u : 20u;
    const u32 other = k.routine == game::kFireWeapon0 ? 20u : 16u;
    Put32(kUnit + field, static_cast<u32>(k.countdown));
    Put32(kUnit + other, 0);
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}, {kParams, 0x100}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, k.routine);
    EXPECT_EQ(s.Order(), k.order);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + field)), k.countdown_after);
    // A shot may change its own countdown and nothing else, even in the parameters it reads the
    // base delay from.
    EXPECT_EQ(snap.ChangesOutside({{kUnit + field, 4}}), "");
    const u32 weapon = k.routine == game::kFireWeapon0 ? 0u : 1u;
    for (u32 callee : {game::kHover, game::kChance, game::kLineBlocked, game::kUnitFire}) {
      for (const RecordedCall& call : s.Calls(callee)) {
        EXPECT_EQ(call.Arg(0), kUnit);
        EXPECT_EQ(call.Arg(1), kBody);
      }
    }
    for (const RecordedCall& call : s.Calls(game::kChance)) {
      EXPECT_EQ(call.Arg(2), weapon);
    }
    // Weapon 0 passes the unit's target along, whereas weapon 1 passes zero in its place.
    for (const RecordedCall& call : s.Calls(game::kUnitFire)) {
      EXPECT_EQ(call.Arg(2), weapon);
      EXPECT_EQ(call.Arg(3), weapon == 0 ? kTarget : 0u);
    }
  }
}

TEST(AlignedFire, ChainRunsTheHoverStepInsideTheAttempt) {
  Rows rows({game::kAlignedFire, game::kFireWeapon0, game::kHover});
  StandIns s;
  s.Add(game::kAngleDist, StandIns::ReturnsFloat(0.0f));
  s.Add(game::kSine, StandIns::ReturnsFloat(0.0f));
  s.Add(game::kChance, StandIns::Returns(0));
  LinkUnit();
  Put32(game::kMissionNumber, 0);
  Put32(kUnit + 44, 7);
  // Base and height are equal and the sine is zero, so the target is met exactly: the difference,
  // and with it the step at +160, is 0.
  PutF32(kUnit + 132, 3.0f);
  PutF32(kBody + 20, 3.0f);
  PutF32(0x0043EA20, 1.0f);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kUnit, kBody});
  CallGuest(ctx, game::kAlignedFire);
  // Moving from 7 to 10 is a single advance of 3. A second hover step in the same chain would
  // leave 13.
  EXPECT_EQ(Get32(kUnit + 44), 10u) << "the bob phase advanced once by the attempt";
  EXPECT_EQ(Get32(kUnit + 160), 0u);
  EXPECT_EQ(s.Calls(game::kChance).size(), 1u);
}

// ---- burst fire ----

TEST(BurstFire, BurstPauseAndStartCases) {
  // The routine takes one of three paths per call: a running burst, then a pause, then the tests
  // for a new burst. The burst is at +28 and the pause at +16, the field that weapon 0 also
  // reloads.
  Rows rows({game::kBurstStep});
  struct Case {
    const char* name;
    u16 number;
    u8 motion;
    i32 burst, pause;
    std::vector<float> distances;
    u64 roll, blocked, motion_done;
    std::vector<u32> order;
    i32 burst_after, pause_after;
    size_t budget_points;
  };
  // Heading tolerance 0.3, pitch tolerance 0.4; pause base 10 + 5q, q(0xFFFF) = 4.
  const std::vector<Case> cases = {
      {"last call of a burst", 3, 0, 1, 0, {}, 1, 0, 0, {game::kUnitFire, game::kRandom}, 0, 30, 0},
      {"shot on a multiple of 8", 3, 0, 9, 0, {}, 1, 0, 0, {game::kUnitFire}, 8, 0, 0},
      {"no shot between", 3, 0, 12, 5, {}, 1, 0, 0, {}, 11, 5, 0},
      {"pause counting", 3, 0, 0, 1, {}, 1, 0, 0, {}, 0, 0, 0},
      {"start after the tests",
       3,
       21,
       0,
       0,
       {0.3f, 0.4f},
       1,
       0,
       0,
       {game::kAngleDist, game::kAngleDist, game::kChance, game::kLineBlocked},
       40,
       0,
       0},
      {"negative pause counts as over",
       3,
       0,
       0,
       -2,
       {0.0f, 0.0f},
       1,
       0,
       0,
       {game::kAngleDist, game::kAngleDist, game::kChance, game::kLineBlocked},
       40,
       -2,
       0},
      {"heading off", 3, 0, 0, 0, {0.31f}, 1, 0, 0, {game::kAngleDist}, 0, 0, 0},
      {"pitch off", 3, 0, 0, 0, {0.0f, 0.41f}, 1, 0, 0, {game::kAngleDist, game::kAngleDist}, 0, 0, 0},
      {"roll fails", 3, 0, 0, 0, {0.0f, 0.0f}, 0, 0, 0, {game::kAngleDist, game::kAngleDist, game::kChance}, 0, 0, 0},
      {"line blocked",
       3,
       0,
       0,
       0,
       {0.0f, 0.0f},
       1,
       1,
       0,
       {game::kAngleDist, game::kAngleDist, game::kChance, game::kLineBlocked},
       0,
       0,
       0},
      {"number 26 starts motion 21",
       26,
       4,
       0,
       0,
       {0.0f, 0.0f},
       1,
       0,
       0,
       {game::kAngleDist, game::kAngleDist, game::kChance, game::kLineBlocked, game::kMotionStart},
       40,
       0,
       1},
      {"number 26 tests fail", 26, 4, 0, 0, {0.5f}, 1, 0, 0, {game::kAngleDist}, 0, 0, 1},
      {"number 26 motion 21 playing", 26, 21, 0, 0, {}, 1, 0, 0, {game::kMotionDone}, 0, 0, 0},
      {"number 26 motion 21 finished", 26, 21, 0, 0, {}, 1, 0, 1, {game::kMotionDone}, 40, 0, 0},
  };
  // The burst counter drops first and a shot follows when the result is a multiple of 8, zero
  // included. A new burst of 40 therefore fires at 32, 24, 16, 8 and 0, five shots over 40 calls.
  // The pause stays frozen meanwhile, and reaching 0 in a pause does not start a burst in that
  // same call.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kUnitFire);
    // The high half must be ignored: the low half gives q = 4 and a pause of 10 + 5 * 4 = 30.
    s.Add(game::kRandom, StandIns::Returns(0x4321FFFF));
    s.Add(game::kAngleDist, Floats(k.distances));
    s.Add(game::kChance, StandIns::Returns(k.roll));
    s.Add(game::kLineBlocked, StandIns::Returns(k.blocked));
    s.Add(game::kMotionDone, StandIns::Returns(k.motion_done));
    s.Add(game::kMotionStart);
    LinkUnit();
    Put16(kUnit + 4, k.number);
    // The motion number matters for number 26 alone. The first start case gives number 3 motion 21
    // and still expects the ordinary tests with no motion query.
    Put8(kParts + 185, k.motion);
    Put32(kUnit + 28, static_cast<u32>(k.burst));
    Put32(kUnit + 16, static_cast<u32>(k.pause));
    Put8(kParams + 178, 10);
    // Heading is tested before pitch here, the reverse of the aligned fire gate, and equality
    // passes for both.
    PutF32(0x0043EA0C, 0.3f);
    PutF32(0x0043EA10, 0.4f);
    PutF32(kUnit + 48, 2.0f);
    PutF32(kUnit + 52, 0.5f);
    PutF32(kBody + 36, 1.75f);
    PutF32(kBody + 32, 0.25f);
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}, {kParts, 0x100}});
    Context ctx = NewGuestContext();
    // Has to be attached before the call so that it sees the loop heads the routine passes.
    LoopHeads heads(ctx);
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, game::kBurstStep);
    EXPECT_EQ(s.Order(), k.order);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 28)), k.burst_after);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 16)), k.pause_after);
    // The loop head is passed once when number 26 is not yet in motion 21, whether its tests pass
    // or fail. The size check below rules out any other head.
    EXPECT_EQ(heads.Count(0x00174DD0), k.budget_points);
    EXPECT_EQ(heads.Heads().size(), k.budget_points);
    // The parts are in the snapshot as well, so the routine may not write the motion number
    // itself; that is left to the motion start.
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 16, 4}, {kUnit + 28, 4}}), "");
    // Each call returns to its own place whichever case runs: the burst's shot + 16 and pause
    // draw + 24, the motion test + 32, the two tolerance tests + 40 and + 48, the roll + 56, the
    // line test + 64 and the motion start + 72.
    const u32 e = game::kBurstStep;
    const std::vector<std::pair<u32, u32>> sites = {{game::kUnitFire, 16},    {game::kRandom, 24},
                                                    {game::kMotionDone, 32},  {game::kChance, 56},
                                                    {game::kLineBlocked, 64}, {game::kMotionStart, 72}};
    for (const auto& [callee, ra] : sites) {
      for (const RecordedCall& call : s.Calls(callee)) EXPECT_EQ(call.Ra(), e + ra) << std::hex << callee;
    }
    // The expected list is cut to the number of calls made, so a case that stops after the heading
    // test compares just the first address.
    const std::vector<u32> tests = {e + 40, e + 48};
    EXPECT_EQ(ReturnAddresses(s.Calls(game::kAngleDist)),
              std::vector<u32>(tests.begin(), tests.begin() + static_cast<long>(s.Calls(game::kAngleDist).size())));
    for (const RecordedCall& call : s.Calls(game::kUnitFire)) {
      EXPECT_EQ(call.Arg(0), kUnit);
      EXPECT_EQ(call.Arg(1), kBody);
      EXPECT_EQ(call.Arg(2), 0u);
      EXPECT_EQ(call.Arg(3), kTarget);
    }
    const auto& d = s.Calls(game::kAngleDist);
    if (!d.empty()) {
      EXPECT_EQ(d[0].fpr[0], Bits(2.0f));
      EXPECT_EQ(d[0].fpr[1], Bits(1.75f));
    }
    if (d.size() > 1) {
      EXPECT_EQ(d[1].fpr[0], Bits(0.5f));
      EXPECT_EQ(d[1].fpr[1], Bits(0.25f));
    }
    // Motion 21 is started on the body, not the unit, and the query for its end below uses the
    // same pair.
    for (const RecordedCall& call : s.Calls(game::kMotionStart)) {
      EXPECT_EQ(call.Arg(0), kBody);
      EXPECT_EQ(call.Arg(1), 21u);
      EXPECT_EQ(call.Arg(2), 300u);
      EXPECT_EQ(call.Arg(3), 0u);
    }
    for (const RecordedCall& call : s.Calls(game::kMotionDone)) {
      EXPECT_EQ(call.Arg(0), kBody);
      EXPECT_EQ(call.Arg(1), 21u);
    }
  }
}

}  // namespace
