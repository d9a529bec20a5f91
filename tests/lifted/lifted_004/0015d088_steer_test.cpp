// Tests of the heading of a direction, the wrapped heading difference, the walk towards a point
// and the three press policies of the command word's 0x4000 bit
// (generated/guest/lifted_004/0015d088.cpp). The angle constants are fixtures with values that
// tell the branches apart; the arc tangent and the heading steerer are recording stand-ins.
#include <gtest/gtest.h>

#include <cstring>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// One address set serves the whole file; the walk test uses kPoint and the press policies use
// kBlock.
constexpr u32 kUnit = 0x00610000, kBody = 0x00611000, kBlock = 0x00612000, kPoint = 0x00613000;

// The four values differ from each other, so the result of a heading call shows which constant was
// used.
void PutHeadingConstants() {
  PutF32(0x0043def4, 3.0f);   // subtracted for z > 0, x > 0
  PutF32(0x0043def8, 3.5f);   // added for z > 0, x <= 0
  PutF32(0x0043defc, 1.25f);  // z = 0, x <= 0
  PutF32(0x0043df00, -1.5f);  // z = 0, x > 0
}

// With z = 0 the arc tangent is not called and a constant is returned. Otherwise it gets x / z,
// and its 0.25 is corrected by quadrant: for z > 0 and x = 2 it becomes 0.25 - 3.0 = -2.75, for z
// > 0 and x <= 0 it becomes 0.25 + 3.5 = 3.75, and for z < 0 it stays 0.25. Negative zero and a
// denormal z count as zero.
TEST(Heading, BranchesOnTheSignsOfXAndZ) {
  struct Case {
    const char* name;
    u32 x, z;
    bool arctan;
    float quotient, expected;  // the stand-in's arc tangent is 0.25
  } cases[] = {
      {"x 0, z 0", Bits(0.0f), Bits(0.0f), false, 0, 1.25f},
      {"x 2, z -0", Bits(2.0f), 0x80000000u, false, 0, -1.5f},
      {"x 2, z denormal", Bits(2.0f), 0x00000001u, false, 0, -1.5f},
      {"x -2, z 0", Bits(-2.0f), Bits(0.0f), false, 0, 1.25f},
      {"x 0, z 4", Bits(0.0f), Bits(4.0f), true, 0.0f, 3.75f},
      {"x 2, z 4", Bits(2.0f), Bits(4.0f), true, 0.5f, -2.75f},
      {"x -2, z 4", Bits(-2.0f), Bits(4.0f), true, -0.5f, 3.75f},
      {"x 2, z -4", Bits(2.0f), Bits(-4.0f), true, -0.5f, 0.25f},
      {"x -2, z -4", Bits(-2.0f), Bits(-4.0f), true, 0.5f, 0.25f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, game::kHeading15E2A8);
    table.Register();
    StandIns s;
    s.Add(game::kArcTan, StandIns::ReturnsFloat(0.25f));
    PutHeadingConstants();
    Context ctx = NewGuestContext();
    // The inputs are raw bit patterns, so that negative zero and the denormal reach the routine
    // unchanged.
    ctx.fpr[12] = k.x;
    ctx.fpr[13] = k.z;
    const GuestResult r = CallGuest(ctx, game::kHeading15E2A8, Returns::kFloat);
    ASSERT_EQ(s.Calls(game::kArcTan).size(), k.arctan ? 1u : 0u);
    // The quotient column is only meaningful when the arc tangent is called; the other rows hold a
    // placeholder 0.
    if (k.arctan) {
      EXPECT_EQ(Float(s.Calls(game::kArcTan)[0].fpr[0]), k.quotient);
    }
    EXPECT_EQ(Float(r.f0), k.expected);
  }
}

// The difference a - b has 6 subtracted above 3 and 6 added below -3. Differences of exactly 3 and
// -3 stay as they are, while 3.5 becomes -2.5. The correction is applied once: 5 - (-5) = 10
// becomes 4, which is still above the bound.
TEST(HeadingDifference, WrappedOnceWithStrictBounds) {
  GuestTable table;
  AddGameRow(table, game::kAngleDiff15E348);
  table.Register();
  PutF32(0x0043df04, 3.0f);
  PutF32(0x0043df08, 6.0f);
  PutF32(0x0043df0c, -3.0f);
  PutF32(0x0043df10, 6.0f);
  struct Case {
    float a, b, expected;
  } cases[] = {{1.0f, -1.0f, 2.0f},   {2.0f, -1.0f, 3.0f},   {2.5f, -1.0f, -2.5f}, {-2.5f, 1.0f, 2.5f},
               {-2.0f, 1.0f, -3.0f},  {5.0f, -5.0f, 4.0f}};
  for (const Case& k : cases) {
    Context ctx = NewGuestContext();
    ctx.fpr[12] = Bits(k.a);
    ctx.fpr[13] = Bits(k.b);
    const GuestResult r = CallGuest(ctx, game::kAngleDiff15E348, Returns::kFloat);
    EXPECT_EQ(Float(r.f0), k.expected) << k.a << " - " << k.b;
  }
}

// The distance is horizontal: dx 3 and dz 4 give 5, and a point far above the body counts as
// distance 0. The walk stops only when the distance is strictly below the radius, so distance 5
// with radius 5 still steers, as does distance 0 with radius 0. The radius counts by its size, so
// -5.5 acts like 5.5.
TEST(WalkTowardsPoint, SteersUnlessWithinTheRadius) {
  struct Case {
    const char* name;
    float px, py, pz, radius;
    bool steers;
  } cases[] = {
      // clang-format off
      {"exactly at the radius", 13.0f, 0.0f, 24.0f, 5.0f, true},   // dx 3, dz 4
      {"inside the radius", 13.0f, 0.0f, 24.0f, 5.5f, false},
      {"negative radius like its size", 13.0f, 0.0f, 24.0f, -5.5f, false},
      {"radius 0 at the body itself", 10.0f, 0.0f, 20.0f, 0.0f, true},
      {"straight above, radius 0.1", 10.0f, -100.0f, 20.0f, 0.1f, false},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, game::kSteerTo);
    table.Register();
    StandIns s;
    s.Add(game::kHeading15E2A8, StandIns::ReturnsFloat(0.75f));
    s.Add(game::kSteerHeading, StandIns::Returns(0x4321));
    Poison(kUnit, 384);
    Poison(kBody, 384);
    Put32(kUnit, kBody);
    PutF32(kBody + 16, 10.0f);
    // The body's height differs from the points' heights, so a routine that counted y would get
    // other distances.
    PutF32(kBody + 20, 7.0f);
    PutF32(kBody + 24, 20.0f);
    PutF32(kPoint, k.px);
    PutF32(kPoint + 4, k.py);
    PutF32(kPoint + 8, k.pz);
    MemorySnapshot snapshot({{kUnit, 384}, {kBody, 384}, {kPoint, 16}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kPoint});
    ctx.fpr[12] = Bits(k.radius);
    const GuestResult r = CallGuest(ctx, game::kSteerTo, Returns::kWord);
    // The walk itself writes nothing to the unit, body or point; turning the unit is left to the
    // steerer.
    EXPECT_EQ(snapshot.Describe(), "");
    if (!k.steers) {
      EXPECT_TRUE(s.Order().empty());
      // On the early return v0 still holds the body pointer.
      EXPECT_EQ(r.v0, kBody);
      continue;
    }
    // The heading must be computed first, because its result, 0.75, is what the steerer receives.
    ASSERT_EQ(s.Order(), (std::vector<u32>{0x0015E2A8, game::kSteerHeading}));
    const auto& heading = s.Calls(game::kHeading15E2A8)[0];
    // The offset is point minus body, 3 and 4 in the first case; the opposite order would steer
    // away from the point.
    EXPECT_EQ(Float(heading.fpr[0]), k.px - 10.0f);
    EXPECT_EQ(Float(heading.fpr[1]), k.pz - 20.0f);
    const auto& steer = s.Calls(game::kSteerHeading)[0];
    EXPECT_EQ(steer.Arg(0), kUnit);
    EXPECT_EQ(Float(steer.fpr[0]), 0.75f);
    // The return address is only required to lie within 120 bytes after the start of the routine,
    // so the exact call site is not fixed here.
    EXPECT_TRUE(steer.Ra() > game::kSteerTo && steer.Ra() < game::kSteerTo + 120);
    EXPECT_EQ(r.v0, 0x4321u);
  }
}

// ---- press policies ----

void PutPolicyUnit(u8 press_mode, u8 drive_mode, u16 word, u16 previous) {
  Poison(kUnit, 384);
  Poison(kBody, 384);
  Poison(kBlock, 64);
  Put32(kUnit, kBody);
  // The press mode is two pointers away from the unit: unit word 0 to the body, then body +220 to
  // the block, whose byte +42 holds it.
  Put32(kBody + 220, kBlock);
  Put8(kBlock + 42, press_mode);
  // The drive mode is the high nibble. The low nibble is filled with 5, so mode 3 is stored as
  // 0x35 and a routine that did not shift the low bits out would misread it.
  Put8(kUnit + 91, static_cast<u8>(drive_mode << 4 | 0x5));
  Put16(kUnit + 124, word);
  Put16(kUnit + 126, previous);
}

// Here word and previous are the command words before the call, after is the word expected in
// memory, and v0 is what the register must hold, which can differ from the stored word.
struct PolicyCase {
  const char* name;
  u8 press_mode, drive_mode;
  u16 word, previous;
  u16 after;
  u64 v0;
};

// Runs one policy on a fresh unit per case and allows changes in the command word alone, so the
// previous word and both modes must survive.
void RunPolicies(u32 policy, std::initializer_list<PolicyCase> cases) {
  for (const PolicyCase& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, policy);
    table.Register();
    PutPolicyUnit(k.press_mode, k.drive_mode, k.word, k.previous);
    MemorySnapshot snapshot({{kUnit, 384}, {kBody, 384}, {kBlock, 64}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit});
    // A recognisable value in v0 shows whether a policy touched the register at all.
    ctx.gpr[lifted::kV0] = 0x77;
    const GuestResult r = CallGuest(ctx, policy, Returns::kWord);
    EXPECT_EQ(Get16(kUnit + 124), k.after);
    EXPECT_EQ(r.v0, k.v0);
    EXPECT_EQ(snapshot.ChangesOutside({{kUnit + 124, 2}}), "");
  }
}

// Both the command word and the preset 0x77 in v0 come through unchanged.
TEST(PressPolicy, NeverPresses) {
  RunPolicies(game::kPressNever, {{"returns at once", 0, 0, 0x0810, 0, 0x0810, 0x77}});
}

// Press mode 1 and a word with just the turning bit 0x0020 are left alone. Otherwise 0x4000 is
// added: 0x0810 becomes 0x4810 and 0x8040 becomes 0xC040. In drive mode 3 the combined word
// appears in v0 but is not stored, so both have to be checked.
TEST(PressPolicy, PressWhileADirectionIsHeld) {
  RunPolicies(game::kPressHeld, {
                              // clang-format off
                              {"press mode 1", 1, 0, 0x0810, 0, 0x0810, 2},
                              {"turning only", 0, 0, 0x0020, 0, 0x0020, 0},
                              {"drive mode 3: no store", 2, 3, 0x0810, 0, 0x0810, 0x4810},
                              {"drive mode 0", 0, 0, 0x0810, 0, 0x4810, 0x4810},
                              {"back bit, press mode 2", 2, 1, 0x8040, 0, 0xC040, 0xC040},
                              // clang-format on
                          });
}

// The press bit goes in first and the drive mode then shapes the word. Mode 0 turns 0x88F0 into
// 0xC000, dropping 0x08F0 but keeping 0x8000; mode 2 also drops 0x0400. Mode 1 removes the press
// again if the previous word had it, even when the current word came in pressed. Mode 3 keeps the
// other bits, and press mode 1 skips the shaping.
TEST(PressPolicy, PressUnconditionallyShapedByDriveMode) {
  RunPolicies(game::kPressAlways, {
                              // clang-format off
                              {"press mode 1 keeps the press", 1, 0, 0x0010, 0, 0x4010, 2},
                              {"drive mode 0 clears direction and turn", 0, 0, 0x88F0, 0, 0xC000, 0xC000},
                              {"drive mode 1, pressed before", 0, 1, 0x0010, 0x4000, 0x0010, 0x0010},
                              {"drive mode 1, not pressed before", 0, 1, 0x0010, 0, 0x4010, 0x0010},
                              {"drive mode 1, word already pressed", 2, 1, 0x4010, 0x4000, 0x0010, 0x0010},
                              {"drive mode 3 keeps the bits", 0, 3, 0x08A0, 0, 0x48A0, 0x4000},
                              {"drive mode 2", 2, 2, 0x8CF0, 0, 0xC000, 0xC000},
                              // clang-format on
                          });
}

}  // namespace
