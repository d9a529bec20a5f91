// Tests of the angle wrap and the clamped angle step beside the VU0 library (generated/guest/
// lifted_019/00275170.cpp): one step of wrapping only, strict bounds, the step's two stages with
// different bounds, its clamp by sign, its size measured through the game's own soft doubles, and
// the soft-double calls with their 64-bit arguments and return addresses.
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

// Entry addresses of the plain wrap and of the clamped step.
constexpr u32 kWrap = 0x002762F8, kStep = 0x00276338;

// Each group of four is an upper bound, the amount to subtract above it, a lower bound and the
// amount to add below it. The second stage gets the bound 2 in place of 4, so that a difference
// such as 3 passes the first stage unchanged but wraps in the second. All values are exact in
// binary, which allows comparison by bits.
void PutBounds() {
  const float wrap[] = {4, 8, -4, 8}, first[] = {4, 8, -4, 8}, second[] = {2, 8, -2, 8};
  for (u32 i = 0; i < 4; ++i) {
    Put32(0x004405A0 + 4 * i, Bits(wrap[i]));
    Put32(0x004405B0 + 4 * i, Bits(first[i]));
    Put32(0x004405C0 + 4 * i, Bits(second[i]));
  }
}

// Above 4 the routine subtracts 8 once, below -4 it adds 8 once, and the bounds themselves pass
// unchanged. So 5 gives -3, while 13 gives 5 and is not wrapped again.
TEST(AngleWrap, OneStepOnlyAndStrictBounds) {
  GuestTable table;
  AddGameRow(table, kWrap);
  table.Register();
  PutBounds();
  const struct {
    u32 in, want;
  } cases[] = {
      // clang-format off
      {Bits(5), Bits(-3)}, {Bits(-5), Bits(3)}, {Bits(4), Bits(4)}, {Bits(-4), Bits(-4)},
      {Bits(13), Bits(5)},  // still above after its one step
      {Bits(0.5f), Bits(0.5f)},
      // clang-format on
  };
  for (const auto& k : cases) {
    Context ctx = NewGuestContext();
    SetFloatBits(ctx, 0, k.in);
    // A copy of all registers before the call: the wrap may change f0 and no other general or
    // float register.
    const Context before = ctx;
    const GuestResult r = CallGuest(ctx, kWrap, Returns::kFloat);
    EXPECT_EQ(r.f0, k.want) << std::bit_cast<float>(k.in);
    for (unsigned i = 1; i < 32; ++i) EXPECT_EQ(ctx.fpr[i], before.fpr[i]) << "f" << i;
    for (unsigned i = 0; i < 32; ++i) EXPECT_EQ(ctx.gpr[i], before.gpr[i]) << "r" << i;
  }
}

// The first stage supplies the value and its sign, the second only the size held against the
// limit. From 0 to 3 the first stage keeps 3 and the second turns it into -5. Size 5 is under a
// limit of 10, so 3 is returned; with a limit of 4 it is not, so the result is 4 with the sign of
// the 3, larger than the difference itself.
TEST(AngleStep, ClampsTheFirstStageByTheSizeOfTheSecond) {
  UseGameFunctions();  // the game's own soft doubles measure the size
  PutBounds();
  const struct {
    const char* name;
    float from, to, largest, want, measured;
  } cases[] = {
      {"no difference", 1, 1, 0.5f, 0, 0},
      {"inside", 0, 1, 2, 1, 1},
      {"exactly the largest: clamped", 0, 1, 1, 1, 1},
      {"negative, clamped", 0, -1.5f, 1, -1, -1.5f},
      {"stages differ: measured -5, returned 3", 0, 3, 10, 3, -5},
      {"stages differ, clamped", 0, 3, 4, 4, -5},
      {"both stages wrap", 0, -6, 100, 2, 2},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    Context ctx = NewGuestContext();
    SetFloatArg(ctx, 0, k.from);
    SetFloatArg(ctx, 1, k.to);
    SetFloatArg(ctx, 2, k.largest);
    const GuestResult r = CallGuest(ctx, kStep, Returns::kFloat);
    EXPECT_EQ(r.f0, Bits(k.want));
  }
}

// Fixes the order in which the size is found: widen to double, compare with zero, subtract from
// zero if negative, narrow to float. The size 1.5 exceeds the limit 1, so the result is 1 with the
// sign of the difference.
TEST(AngleStep, MeasuresThroughTheSoftDoublesFromItsSites) {
  GuestTable table;
  AddGameRow(table, kStep);
  table.Register();
  PutBounds();
  for (bool negative : {true, false}) {
    SCOPED_TRACE(negative);
    StandIns s;
    const u64 x = negative ? 0xBFF8000000000000ull : 0x3FF8000000000000ull;  // -1.5 / 1.5
    s.Add(game::kToDouble, StandIns::Returns(x));
    // The comparison's negative answer fills all 64 bits, as a sign-extended -1 does in a guest
    // register.
    s.Add(game::kCompare, StandIns::Returns(negative ? ~u64{0} : 1));
    s.Add(game::kDoubleSub, StandIns::Returns(0x3FF8000000000000ull));
    s.Add(game::kToFloat, StandIns::ReturnsFloat(1.5f));
    Context ctx = NewGuestContext();
    SetFloatArg(ctx, 0, 0.0f);
    SetFloatArg(ctx, 1, negative ? -1.5f : 1.5f);
    SetFloatArg(ctx, 2, 1.0f);
    const GuestResult r = CallGuest(ctx, kStep, Returns::kFloat);
    EXPECT_EQ(r.f0, Bits(negative ? -1.0f : 1.0f));
    std::vector<u32> order = {game::kToDouble, game::kCompare};
    if (negative) order.push_back(game::kDoubleSub);
    order.push_back(game::kToFloat);
    // Stops the test on a wrong sequence, since the checks below index the first call of each
    // routine.
    ASSERT_EQ(s.Order(), order);
    EXPECT_EQ(s.Calls(game::kToDouble)[0].fpr[0], Bits(negative ? -1.5f : 1.5f)) << "f12 = the measured difference";
    EXPECT_EQ(s.Calls(game::kToDouble)[0].Ra(), 0x2763D0u);
    EXPECT_EQ(s.Calls(game::kCompare)[0].Arg(0), x);
    EXPECT_EQ(s.Calls(game::kCompare)[0].Arg(1), 0u);
    EXPECT_EQ(s.Calls(game::kCompare)[0].Ra(), 0x2763E0u);
    if (negative) {
      EXPECT_EQ(s.Calls(game::kDoubleSub)[0].Arg(0), 0u);
      EXPECT_EQ(s.Calls(game::kDoubleSub)[0].Arg(1), x);
      EXPECT_EQ(s.Calls(game::kDoubleSub)[0].Ra(), 0x2763F0u);
    }
    // Either way a positive 1.5 is narrowed: the result of the subtraction for a negative
    // difference, the widened value itself otherwise.
    EXPECT_EQ(s.Calls(game::kToFloat)[0].Arg(0), negative ? 0x3FF8000000000000ull : x);
    EXPECT_EQ(s.Calls(game::kToFloat)[0].Ra(), 0x2763FCu);
    EXPECT_EQ(s.Calls(game::kToFloat)[0].Sp(), kTestSp - 48);
  }
}

}  // namespace
