// Tests of the look-at view matrix builder (generated/guest/lifted_003/00154540.cpp) with the
// game's own soft-double routines running for real. The first case is worked out by hand; the second,
// E = (0, 0, 0), T = (3, 0, 4), U = (0, 2, 0) (up not of unit length, its z on the stack), has f =
// (0.6, 0, 0.8), r = U x f normalised = (0.8, 0, -0.6), v = (0, 1, 0) (numpy float32, exact up to
// the last bit, hence a small tolerance).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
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

constexpr u32 kOut = 0x01C80000;

TEST(LookAt, BuildsTheAxesAndTranslation) {
  UseGameFunctions();
  struct Case {
    const char* name;
    std::vector<float> args;  // f12-f19, then the stacked up z
    std::vector<float> want;
  } cases[] = {
      // clang-format off
      {"from -10 on z", {0, 0, -10, 0, 0, 0, 0, 1, 0}, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -0.0f, -0.0f, 10, 1}},
      {"turned, long up", {0, 0, 0, 3, 0, 4, 0, 2, 0},
       {0.8f, 0, 0.6f, 0, 0, 1, 0, 0, -0.6f, 0, 0.8f, 0, -0.0f, -0.0f, -0.0f, 1}},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Poison(kOut - 16, 96, 0xCD);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kOut});
    for (int i = 0; i < 8; ++i) SetFloatArg(ctx, i, c.args[i]);
    SetStackArg(ctx, 0, std::bit_cast<u32>(c.args[8]));
    ctx.fpr[20] = std::bit_cast<u32>(c.args[8]) ^ 0x40000000;  // never read in place of the stacked z
    CallGuest(ctx, game::kLookAt);
    for (u32 i = 0; i < 16; ++i) {
      EXPECT_NEAR(GetF32(kOut + 4 * i), c.want[i], 1e-6) << i;
    }
    EXPECT_EQ(std::signbit(GetF32(kOut + 0x30)), std::signbit(c.want[12]));
    EXPECT_EQ(Get32(kOut - 4), 0xCDCDCDCDu);
    EXPECT_EQ(Get32(kOut + 64), 0xCDCDCDCDu);
  }
}

// The three reciprocal lengths are four double-precision calls each, every call at a site of its
// own in the order written: the first length's calls return to entry + 16 ... + 40, the second's
// and the third's after them.
TEST(LookAt, EachCallReturnsToASiteOfItsOwn) {
  Rows rows({game::kLookAt});
  StandIns s;
  for (u32 a : {game::kToDouble, game::kDoubleSqrt, game::kDiv, game::kToFloat}) s.Add(a);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kOut});
  SetStackArg(ctx, 0, 0);
  CallGuest(ctx, game::kLookAt);
  std::vector<u32> callees, returns;
  for (u32 k = 0; k < 12; ++k) {
    callees.push_back(std::vector<u32>{game::kToDouble, game::kDoubleSqrt, game::kDiv, game::kToFloat}[k % 4]);
    returns.push_back(game::kLookAt + 16 + 8 * k);
  }
  EXPECT_EQ(std::vector<u32>(s.Order().begin(), s.Order().end()), callees);
  EXPECT_EQ(ReturnAddresses(s), returns);
}

}  // namespace
