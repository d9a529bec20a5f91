// Tests of the clamp, approach, vector lerps, Hermite curve, smoothstep and float lerp
// (generated/guest/lifted_003/00154540.cpp), with the real vector routines. Operands are dyadic so
// every step is exact; expected values are worked by hand from the game's formulas (the Hermite
// case: P0 = (1, 2, 3), P1 = (5, 2, -1), T0 = (2, 0, 0), T1 = (0, 4, 0), s = 0.5:
// P0 + T0 s + (-3(P0 - P1) - 2T0 - T1) s^2 + (2(P0 - P1) + T0 + T1) s^3
// = (1, 2, 3) + (1, 0, 0) + (8, -4, -12) / 4 + (-6, 4, 8) / 8 = (3.25, 1.5, 1)).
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

constexpr u32 kClamp = 0x00156C08;

struct Table {
  GuestTable table;
  Table() {
    for (u32 a :
         {kClamp, game::kFloatApproach, game::kVectorApproach, game::kVectorLerp, game::kHermite156D38,
          game::kSmoothStep, game::kFloatLerp, game::kCopyQuadword, game::kAdd, game::kVectorSub, game::kScale}) {
      AddGameRow(table, a);
    }
    table.Register();
  }
};

TEST(Interpolation, ScalarRoutines) {
  Table t;
  struct Case {
    const char* name;
    u32 fn;
    float f12, f13, f14, want;
  } cases[] = {
      {"clamp inside", kClamp, 2, 1, 3, 2},
      {"clamp above", kClamp, 4, 1, 3, 3},
      {"clamp below", kClamp, 0, 1, 3, 1},
      {"crossed bounds, above wins", kClamp, 4, 5, 3, 3},
      {"crossed bounds, below", kClamp, 1, 5, 3, 5},
      {"smoothstep at 0", game::kSmoothStep, 2, 6, 0, 2},
      {"smoothstep at 0.5", game::kSmoothStep, 2, 6, 0.5f, 4},
      {"smoothstep at 0.25", game::kSmoothStep, 2, 6, 0.25f, 2.625f},
      {"smoothstep at 1", game::kSmoothStep, 2, 6, 1, 6},
      {"lerp at 0", game::kFloatLerp, 2, 6, 0, 2},
      {"lerp at 0.25", game::kFloatLerp, 2, 6, 0.25f, 3},
      {"lerp beyond 1", game::kFloatLerp, 2, 6, 1.5f, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Context ctx = NewGuestContext();
    SetFloatArg(ctx, 0, c.f12);
    SetFloatArg(ctx, 1, c.f13);
    SetFloatArg(ctx, 2, c.f14);
    EXPECT_EQ(CallGuest(ctx, c.fn, Returns::kFloat).f0, Bits(c.want));
    if (c.fn == game::kSmoothStep) {
      const float t2 = c.f14 * c.f14;
      EXPECT_EQ(ctx.fpr[2], Bits(t2));
      EXPECT_EQ(ctx.fpr[14], Bits(c.f14 * t2));
      EXPECT_EQ(ctx.fpr[1], Bits(t2 * (-3.0f * (c.f12 - c.f13))));
    }
  }
}

TEST(Interpolation, Approach) {
  Table t;
  constexpr u32 kV = 0x01C80000;
  struct Case {
    const char* name;
    float v, target, rate, want;
  } cases[] = {
      {"a quarter", 2, 6, 0.25f, 3},
      {"negative rate as its absolute value", 2, 6, -0.25f, 3},
      {"rate 0", 2, 6, 0, 2},
      {"rate 1", 2, 6, 1, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PutF32(kV, c.v);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kV});
    SetFloatArg(ctx, 0, c.target);
    SetFloatArg(ctx, 1, c.rate);
    EXPECT_EQ(CallGuest(ctx, game::kFloatApproach, Returns::kFloat).f0, Bits(c.want));
    EXPECT_EQ(GetF32(kV), c.want);
    EXPECT_EQ(ctx.fpr[1], Bits(c.v));
  }
}

TEST(Interpolation, VectorRoutines) {
  Table t;
  constexpr u32 kD = 0x01C80000, kS = 0x01C80010, kTo = 0x01C80020, kOut = 0x01C80030, kT0 = 0x01C80040,
                kT1 = 0x01C80050;
  // Toward: s + (1 - t)(d - s); w of d kept.
  struct Toward {
    float t;
    std::vector<float> want;
  } towards[] = {{1, {10, 20, 30, 7}}, {0, {2, 4, 6, 7}}, {0.75f, {8, 16, 24, 7}}};
  for (const Toward& c : towards) {
    SCOPED_TRACE(c.t);
    PutVec(kD, {2, 4, 6, 7});
    PutVec(kS, {10, 20, 30, 9});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kD, kS});
    SetFloatArg(ctx, 0, c.t);
    CallGuest(ctx, game::kVectorApproach);
    EXPECT_EQ(GetVec(kD), c.want);
  }
  // Lerp: from + (to - from) t, w of to.
  struct Lerp {
    float t;
    std::vector<float> want;
  } lerps[] = {{0, {2, 4, 6, 3}}, {0.25f, {4, 8, 12, 3}}, {2, {18, 36, 54, 3}}};
  for (const Lerp& c : lerps) {
    SCOPED_TRACE(c.t);
    PutVec(kS, {2, 4, 6, 9});
    PutVec(kTo, {10, 20, 30, 3});
    Poison(kOut, 16, 0xCD);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kOut, kS, kTo});
    SetFloatArg(ctx, 0, c.t);
    CallGuest(ctx, game::kVectorLerp);
    EXPECT_EQ(GetVec(kOut), c.want);
  }
  // Hermite: P0 at s = 0, the worked case at 0.5, P1 at 1; w of P0.
  struct Hermite {
    float s;
    std::vector<float> want;
  } curves[] = {{0, {1, 2, 3, 7}}, {0.5f, {3.25f, 1.5f, 1, 7}}, {1, {5, 2, -1, 7}}};
  for (const Hermite& c : curves) {
    SCOPED_TRACE(c.s);
    PutVec(kD, {1, 2, 3, 7});
    PutVec(kS, {5, 2, -1, 9});
    PutVec(kT0, {2, 0, 0, 11});
    PutVec(kT1, {0, 4, 0, 13});
    Poison(kOut, 16, 0xCD);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kOut, kD, kS, kT0, kT1});
    SetFloatArg(ctx, 0, c.s);
    CallGuest(ctx, game::kHermite156D38);
    EXPECT_EQ(GetVec(kOut), c.want);
  }
}

// The Hermite curve's fourteen calls, the five scales among them, each return to a site of
// their own in the order written: entry + 16, + 24, ... + 120.
TEST(Interpolation, HermiteCallsReturnToSitesOfTheirOwn) {
  Rows rows({game::kHermite156D38});
  StandIns s;
  for (u32 a : {game::kCopyQuadword, game::kAdd, game::kVectorSub, game::kScale}) s.Add(a);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0x01C80030, 0x01C80000, 0x01C80010, 0x01C80040, 0x01C80050});
  SetFloatArg(ctx, 0, 0.5f);
  CallGuest(ctx, game::kHermite156D38);
  ASSERT_TRUE(CallsAre(s, {game::kVectorSub, game::kScale, game::kScale, game::kAdd, game::kAdd, game::kVectorSub,
                           game::kVectorSub, game::kScale, game::kScale, game::kScale, game::kAdd, game::kAdd,
                           game::kAdd, game::kCopyQuadword}));
  std::vector<u32> returns;
  for (u32 k = 0; k < 14; ++k) returns.push_back(game::kHermite156D38 + 16 + 8 * k);
  EXPECT_EQ(ReturnAddresses(s), returns);
}

}  // namespace
