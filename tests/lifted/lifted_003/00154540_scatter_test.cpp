// Tests of the random scatter and cone directions (generated/guest/lifted_003/00154540.cpp) with
// the game's generator running for real. Steps from a Python model of the generator (state =
// state * 1103515245 + 12345 mod 2^32, r = state & 0x7fffffff, k = ((r mod 344064) >> 14) - 10):
// from state 12345 the steps are -7, 0 (state 0xa70427df), then 6, -2 (state 0x0daa96f5). Spreads
// of 10 and 20 make the offsets k and 2k exactly.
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

constexpr u32 kLibRecord = 0x01C90000, kVec = 0x01C80000, kOut = 0x01C80010;

TEST(RandomScatter, TwoDrawsInOrder) {
  GuestTable table;
  AddGameRow(table, game::kScatter);
  AddGameRow(table, game::kRandom);
  table.Register();
  Put32(game::kReentWord, kLibRecord);
  Put32(kLibRecord + 0x58, 0xa70427df);
  PutF32(kVec, 1);
  PutF32(kVec + 4, 2);
  PutF32(kVec + 8, 99);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kVec, kVec});  // in place
  SetFloatArg(ctx, 0, 10);
  SetFloatArg(ctx, 1, 20);
  const GuestResult r = CallGuest(ctx, game::kScatter, Returns::kWordPair);
  EXPECT_EQ(GetF32(kVec), 7.0f);
  EXPECT_EQ(GetF32(kVec + 4), -2.0f);
  EXPECT_EQ(GetF32(kVec + 8), 99.0f);
  EXPECT_EQ(r.v0, 344064u);
  EXPECT_EQ(static_cast<i64>(r.v1), -2);
  EXPECT_EQ(ctx.fpr[0], Bits(-2));
  EXPECT_EQ(ctx.fpr[1], Bits(-2));
  EXPECT_EQ(Get32(kLibRecord + 0x58), 0x0daa96f5u);
}

TEST(RandomCone, AnglesThenTwoDrawsThenTheDirection) {
  struct Case {
    const char* name;
    std::vector<float> v;
    bool atan;
    float elevation;  // before the step
  } cases[] = {
      {"ordinary", {3, 8, 4, 5}, true, 0.25f},
      {"vertical, down", {0, -2, 0, 5}, false, 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GuestTable table;
    AddGameRow(table, game::kCone);
    AddGameRow(table, game::kRandom);
    table.Register();
    StandIns s;
    s.Add(game::kArcTan, StandIns::ReturnsFloat(0.25f));
    s.Add(game::kAtan2, StandIns::ReturnsFloat(0.5f));
    s.Add(game::kCos, StandIns::Script({StandIns::ReturnsFloat(0.5f), StandIns::ReturnsFloat(0.75f)}));
    s.Add(game::kSine, StandIns::Script({StandIns::ReturnsFloat(0.25f), StandIns::ReturnsFloat(0.125f)}));
    PutF32(0x0043de14, 1.5f);
    PutF32(0x0043de18, -1.5f);
    Put32(game::kReentWord, kLibRecord);
    Put32(kLibRecord + 0x58, 12345);
    for (u32 i = 0; i < 4; ++i) PutF32(kVec + 4 * i, c.v[i]);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kOut, kVec});
    SetFloatArg(ctx, 0, 10);
    SetFloatArg(ctx, 1, 20);
    EXPECT_EQ(CallGuest(ctx, game::kCone, Returns::kFloat).f0, Bits(1));
    // Each call returns to a site of its own: the square root's (not reached) and the arc
    // tangent's come first, the two draws (the generator runs for real) stand before the angles.
    constexpr u32 k = game::kCone;
    if (c.atan) {
      ASSERT_TRUE(CallsAre(s, {game::kArcTan, game::kAtan2, game::kCos, game::kSine, game::kSine, game::kCos}));
      EXPECT_EQ(ReturnAddresses(s), (std::vector<u32>{k + 24, k + 32, k + 56, k + 64, k + 72, k + 80}));
    } else {
      ASSERT_TRUE(CallsAre(s, {game::kAtan2, game::kCos, game::kSine, game::kSine, game::kCos}));
      EXPECT_EQ(ReturnAddresses(s), (std::vector<u32>{k + 32, k + 56, k + 64, k + 72, k + 80}));
    }
    const float e = c.elevation - 7, h = 0.5f + 0;  // steps -7 and 0
    EXPECT_EQ(s.Calls(game::kCos)[0].fpr[0], Bits(e));
    EXPECT_EQ(s.Calls(game::kSine)[0].fpr[0], Bits(h));
    EXPECT_EQ(s.Calls(game::kSine)[1].fpr[0], Bits(e));
    EXPECT_EQ(s.Calls(game::kCos)[1].fpr[0], Bits(h));
    EXPECT_EQ(Get32(kLibRecord + 0x58), 0xa70427dfu);
    EXPECT_EQ(GetF32(kOut + 0), 0.25f * 0.5f);
    EXPECT_EQ(GetF32(kOut + 4), -0.125f);
    EXPECT_EQ(GetF32(kOut + 8), 0.75f * 0.5f);
    EXPECT_EQ(GetF32(kOut + 12), 1.0f);
  }
}

}  // namespace
