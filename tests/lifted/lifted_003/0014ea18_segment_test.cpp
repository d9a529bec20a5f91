// Tests of the segment test (generated/guest/lifted_003/0014ea18.cpp) with the game's own vector
// difference and normalisation and a recording stand-in for the ray test, which sets hitFlag and
// returns an attribute in v0. The segments have integer lengths (3-4-0 and 2-3-6 triangles), so
// the length handed on in f12 is exact; the square-root fallback is never called.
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

constexpr u32 kS = 0x00700000, kE = 0x00700010, kOut = 0x00700020, kHitFlag = 0x70000050;

float Value(const std::vector<u8>& q, int lane) {
  u32 w = 0;
  for (int b = 0; b < 4; ++b) w |= static_cast<u32>(q[4 * lane + b]) << (8 * b);
  return std::bit_cast<float>(w);
}

TEST(SegmentTest, LengthDirectionAndHitFlag) {
  struct Case {
    const char* what;
    float s[3], e[3];
    u32 flag;       // what the ray test leaves in hitFlag
    float len;
    float dir[3];   // the unit direction, to within one unit in the last place
  } cases[] = {
      {"3-4-0, hit", {1, 2, 3}, {4, 6, 3}, 1, 5, {0.6f, 0.8f, 0}},
      {"2-3-6, miss", {0, 0, 0}, {-2, 3, 6}, 0, 7, {-2.0f / 7, 3.0f / 7, 6.0f / 7}},
      {"S equal to E", {5, 5, 5}, {5, 5, 5}, 0, 0, {0, 0, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    GuestTable table;
    for (u32 a : {game::kSegment, game::kVectorSub, game::kNorm}) AddGameRow(table, a);
    table.Register();
    PutRecord(kS, {F32(0, k.s[0]), F32(4, k.s[1]), F32(8, k.s[2]), F32(12, 9)});
    PutRecord(kE, {F32(0, k.e[0]), F32(4, k.e[1]), F32(8, k.e[2]), F32(12, 8)});
    Put32(kHitFlag, 0x55);
    StandIns s;
    const u32 flag = k.flag;
    s.Add(game::kRayTest, [flag](Context& c) {
      Put32(kHitFlag, flag);
      c.gpr[lifted::kV0] = 0x1234;
    });
    s.Capture(game::kRayTest, {StandIns::AtRegister(lifted::kA1, 16)});
    s.Add(game::kSqrt);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kS, kE, kOut});
    const GuestResult g = CallGuest(ctx, game::kSegment, Returns::kWord);
    EXPECT_EQ(g.v0, k.flag) << "v0 is the hit flag, not the attribute";
    EXPECT_TRUE(s.Calls(game::kSqrt).empty());
    ASSERT_EQ(s.Calls(game::kRayTest).size(), 1u);
    const RecordedCall& ray = s.Calls(game::kRayTest)[0];
    EXPECT_EQ(ray.Ra(), 0x14F240u);
    EXPECT_EQ(ray.Arg(0), static_cast<u64>(kS));
    EXPECT_EQ(ray.Arg(2), static_cast<u64>(kOut));
    EXPECT_EQ(ray.Arg(1), static_cast<u64>(ray.Sp())) << "the direction at the frame's base";
    EXPECT_EQ(ray.fpr[0], Bits(k.len));
    const std::vector<u8>& dir = ray.windows[0];
    for (int l = 0; l < 3; ++l) {
      EXPECT_NEAR(Value(dir, l), k.dir[l], std::ldexp(1.0, -23)) << l;
    }
    EXPECT_EQ(Value(dir, 3), 0.0f) << "the unit direction's w";
  }
}

}  // namespace
