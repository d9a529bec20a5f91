// Tests of the shared angle routines (generated/guest/lifted_003/00154540.cpp). The guest
// constants are dyadic fixtures (opposite 4 and 4; sum fold bounds 2 and -2 by 4; difference fold
// bounds 3 and -3 by 6; turn T = 8, P = 4, N = -4) so that every step is exact under either
// rounding; the expected values are worked by hand from the game's steps, the turn's also with a
// small Python model of the game's rule. The sine, cosine and arc tangents are recording
// stand-ins with scripted replies.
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

// Checks how the guest's angle routines fold, turn and convert angles, down to the registers and
// loop passes they leave behind. PutConstants writes 15 consecutive words: two for the opposite,
// four each for the sum and the difference, three for the turn and the two pitches for vertical
// directions. Tests whose routines read them must call it before the guest runs. The direction and
// angle tests share one sign rule, in which a positive pitch points down, and script the math
// calls so that only the routine's own steps are measured.
void PutConstants() {
  const float k[] = {4, 4, 2, 4, -2, 4, 3, 6, -3, 6, 8, 4, -4, 1.5f, -1.5f};
  for (u32 i = 0; i < 15; ++i) PutF32(0x0043ddd8 + 4 * i, k[i]);
}

// The turn reads these as the current angle, the target and the step.
struct Floats {
  float f12, f13, f14;
};
// The context is local, so f1 has to be copied into the result before it is lost. The v1 the guest
// returned is overwritten, while v0 stays as the routine left it.
GuestResult CallFloats(u32 fn, Floats f) {
  Context ctx = NewGuestContext();
  SetFloatArg(ctx, 0, f.f12);
  SetFloatArg(ctx, 1, f.f13);
  SetFloatArg(ctx, 2, f.f14);
  GuestResult r = CallGuest(ctx, fn, Returns::kFloat);
  r.v1 = ctx.fpr[1];  // f1 carried back in v1 for the checks
  return r;
}

// The opposite subtracts 4 from a positive angle and adds 4 to zero or a negative one. The folds
// repeat while the value is beyond a bound, and a value on the bound stays: 5 + 6 = 11 goes to 7,
// 3 and -1 in three passes, and 10 - 1 = 9 goes to 3 in one.
TEST(AngleRoutines, OppositeSumAndDifference) {
  GuestTable table;
  for (u32 a : {game::kHalfTurn, game::kAngleSum, game::kDifference}) AddGameRow(table, a);
  table.Register();
  PutConstants();
  struct Case {
    const char* name;
    u32 fn;
    float f12, f13, want, f1;
    u32 head_hi, head_lo;
    size_t passes_hi, passes_lo;
  } cases[] = {
      {"opposite of a positive angle", game::kHalfTurn, 1, 0, -3, 0, 0, 0, 0, 0},
      {"opposite of zero", game::kHalfTurn, 0, 0, 4, 0, 0, 0, 0, 0},
      {"opposite of a negative angle", game::kHalfTurn, -1, 0, 3, 0, 0, 0, 0, 0},
      {"sum inside", game::kAngleSum, 1, 0.5f, 1.5f, -2, 0x156550, 0x156580, 0, 0},
      {"sum on the upper bound", game::kAngleSum, 1, 1, 2, -2, 0x156550, 0x156580, 0, 0},
      {"sum on the lower bound", game::kAngleSum, -1, -1, -2, -2, 0x156550, 0x156580, 0, 0},
      {"sum three steps down", game::kAngleSum, 5, 6, -1, -2, 0x156550, 0x156580, 3, 0},
      {"sum three steps up", game::kAngleSum, -5, -6, 1, -2, 0x156550, 0x156580, 0, 3},
      {"difference one step to the bound", game::kDifference, 10, 1, 3, -3, 0x1565c0, 0x1565f0, 1, 0},
      {"difference two steps up", game::kDifference, -10, 0, 2, -3, 0x1565c0, 0x1565f0, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetFloatArg(ctx, 0, c.f12);
    SetFloatArg(ctx, 1, c.f13);
    EXPECT_EQ(CallGuest(ctx, c.fn, Returns::kFloat).f0, Bits(c.want));
    // After either fold f1 still holds the lower bound, the last value compared. The opposite has
    // no such check.
    if (c.fn != game::kHalfTurn) {
      EXPECT_EQ(ctx.fpr[1], Bits(c.f1));
    }
    EXPECT_EQ(heads.Count(c.head_hi), c.passes_hi);
    EXPECT_EQ(heads.Count(c.head_lo), c.passes_lo);
    // The total rules out charges at any loop head other than the two counted above.
    EXPECT_EQ(heads.Heads().size(), c.passes_hi + c.passes_lo);
  }
}

// Target and step are first brought into the range from 0 to T. A step of P or more then goes
// straight to the goal: 12 becomes 4 and -0.5 becomes 7.5. Otherwise d, target minus angle, picks
// the direction: from N to P it turns towards the sign of d, beyond them the other way through the
// seam. From 0.25 to 6, d = 5.75, so 0.25 - 0.5 = -0.25 wraps to 7.75. When a turn happens, f1 is
// d.
TEST(AngleRoutines, LimitedTurn) {
  GuestTable table;
  AddGameRow(table, game::kTurnToward);
  table.Register();
  PutConstants();
  struct Case {
    const char* name;
    Floats in;
    float want;
    i64 v0;
    float f1;
  } cases[] = {
      {"at the goal", {1, 1, 0.5f}, 1, 0, 0},
      {"equal after reduction", {0, 8, 0.5f}, 0, 1, 8},
      {"step reduces to P", {1, 3, 12}, 3, 1, 8},
      {"negative step reduces past P", {1, 3, -0.5f}, 3, 0, 0},
      {"a step up", {1, 3, 0.5f}, 1.5f, 0, 2},
      {"a reduced step up", {1, 3, 8.5f}, 1.5f, 1, 2},
      {"lands on the goal", {1, 1.25f, 0.5f}, 1.25f, 0, 0.25f},
      {"through the seam, down", {0.25f, 6, 0.5f}, 7.75f, 0, 5.75f},
      {"through the seam, up, past the goal", {7.75f, 0.125f, 0.5f}, 0.25f, 0, -7.625f},
      {"a step down", {3, 1, 0.5f}, 2.5f, 0, -2},
      {"lands on the goal below", {3, 2.75f, 0.5f}, 2.75f, 0, -0.25f},
      {"d equal to P turns up", {1, 5, 0.5f}, 1.5f, 0, 4},
      {"d equal to N turns down", {5, 1, 0.5f}, 4.5f, 0, -4},
      {"target outside the range", {1, 17.25f, 0.5f}, 1.25f, 0, 0.25f},
      {"negative target", {1, -1, 0.5f}, 0.5f, 0, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GuestResult r = CallFloats(game::kTurnToward, c.in);
    EXPECT_EQ(r.f0, Bits(c.want));
    EXPECT_EQ(static_cast<i64>(r.v0), c.v0);
    EXPECT_EQ(Float(static_cast<u32>(r.v1)), c.f1);
  }
}

// The result is (sin yaw * cos pitch, -sin pitch, cos yaw * cos pitch, 1). In the second case that
// is 0.75 * 0.5 = 0.375, -0.125 and 0.25 * 0.5 = 0.125. The first case expects -0.0 in y, because
// a sine of +0 is negated.
TEST(AngleRoutines, DirectionFromYawAndPitch) {
  GuestTable table;
  AddGameRow(table, game::kDirection);
  table.Register();
  struct Case {
    const char* name;
    float cb, sa, sb, ca;  // the replies, in call order
    std::vector<u32> want;
  } cases[] = {
      {"straight ahead", 1, 0, 0, 1, {Bits(0), Bits(-0.0f), Bits(1), Bits(1)}},
      {"turned", 0.5f, 0.75f, 0.125f, 0.25f, {Bits(0.375f), Bits(-0.125f), Bits(0.125f), Bits(1)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandIns s;
    // The replies follow call order, which differs between the two: the cosine is asked for pitch
    // and then yaw, the sine for yaw and then pitch.
    s.Add(game::kCos, StandIns::Script({StandIns::ReturnsFloat(c.cb), StandIns::ReturnsFloat(c.ca)}));
    s.Add(game::kSine, StandIns::Script({StandIns::ReturnsFloat(c.sa), StandIns::ReturnsFloat(c.sb)}));
    constexpr u32 kOut = 0x01C80000;
    // Leaves 16 poisoned bytes on either side of the output, so a store just outside it is
    // noticed.
    Poison(kOut - 16, 48, 0xCD);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kOut});
    SetFloatArg(ctx, 0, 0.625f);  // yaw
    SetFloatArg(ctx, 1, -0.375f);  // pitch
    EXPECT_EQ(CallGuest(ctx, game::kDirection, Returns::kFloat).f0, Bits(1));
    ASSERT_TRUE(CallsAre(s, {game::kCos, game::kSine, game::kSine, game::kCos}));
    constexpr u32 e = game::kDirection;  // each call at a site of its own
    EXPECT_EQ(ReturnAddresses(s), (std::vector<u32>{e + 16, e + 24, e + 32, e + 40}));
    EXPECT_EQ(s.Calls(game::kCos)[0].fpr[0], Bits(-0.375f));
    EXPECT_EQ(s.Calls(game::kSine)[0].fpr[0], Bits(0.625f));
    EXPECT_EQ(s.Calls(game::kSine)[1].fpr[0], Bits(-0.375f));
    EXPECT_EQ(s.Calls(game::kCos)[1].fpr[0], Bits(0.625f));
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ(Get32(kOut + 4 * i), c.want[i]) << i;
    }
    EXPECT_EQ(Get32(kOut - 4), 0xCDCDCDCDu);
    EXPECT_EQ(Get32(kOut + 16), 0xCDCDCDCDu);
  }
}

// Pitch is the arc tangent of -y over the horizontal length, and yaw is atan2(x, z). For (3, 8, 4)
// the length is 5 and the quotient -1.6. With x and z both zero there is no division: the pitch is
// 1.5 for negative y, -1.5 for positive y and 0 for a zero vector.
TEST(AngleRoutines, AnglesOfADirection) {
  GuestTable table;
  AddGameRow(table, game::kAnglesOf);
  table.Register();
  PutConstants();
  constexpr u32 kIn = 0x01C80000, kOut = 0x01C80040;
  struct Case {
    const char* name;
    std::vector<float> v;
    bool same;  // a0 = a1
    bool atan;  // the arc tangent runs
    u32 atan_arg, pitch;
    float atan2_x, atan2_z;
  } cases[] = {
      // -8 / 5 by the EE division, rounded toward zero: 0xBFCCCCCC.
      {"ordinary", {3, 8, 4, 9}, false, true, 0xBFCCCCCC, Bits(0.3f), 3, 4},
      {"vertical, down", {0, -2, 0, 9}, false, false, 0, Bits(1.5f), 0, 0},
      {"vertical, up", {0, 2, 0, 9}, false, false, 0, Bits(-1.5f), 0, 0},
      {"zero vector", {0, 0, 0, 9}, false, false, 0, 0, 0, 0},
      {"in place: yaw from the stored pitch", {3, 8, 4, 9}, true, true, 0xBFCCCCCC, Bits(0.3f), 0.3f, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandIns s;
    s.Add(game::kArcTan, StandIns::ReturnsFloat(0.3f));
    s.Add(game::kAtan2, StandIns::ReturnsFloat(0.7f));
    // In place, the pitch is stored over x before x is read for the yaw, so atan2 receives 0.3
    // instead of 3. Reordering the store and the load would change this result.
    const u32 out = c.same ? kIn : kOut;
    Poison(kOut, 16, 0xCD);
    for (u32 i = 0; i < 4; ++i) PutF32(kIn + 4 * i, c.v[i]);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {out, kIn});
    EXPECT_EQ(CallGuest(ctx, game::kAnglesOf, Returns::kFloat).f0, Bits(0.7f));
    EXPECT_EQ(ctx.fpr[1], 0u);
    EXPECT_EQ(ctx.gpr[lifted::kA0], out);
    EXPECT_EQ(ctx.gpr[lifted::kA1], kIn);
    if (c.atan) {
      ASSERT_TRUE(CallsAre(s, {game::kArcTan, game::kAtan2}));
      EXPECT_EQ(s.Calls(game::kArcTan)[0].fpr[0], c.atan_arg);
    } else {
      // The yaw call is still made for a vertical or zero vector, with both arguments zero.
      ASSERT_TRUE(CallsAre(s, {game::kAtan2}));
    }
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[0], Bits(c.atan2_x));
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[1], Bits(c.atan2_z));
    EXPECT_EQ(Get32(out + 0), c.pitch);
    EXPECT_EQ(Get32(out + 4), Bits(0.7f));
    // The last two words are cleared, not copied: the input's w of 9 must not reach the output.
    EXPECT_EQ(Get32(out + 8), 0u);
    EXPECT_EQ(Get32(out + 12), 0u);
  }
}

}  // namespace
