// Tests of the direction from angles, the path ray test and the nearer position
// (generated/guest/lifted_006/00186bc0.cpp). The sine table fixture holds powers of two
// (entry k = 2^((k mod 13) - 6)), so every product is exact and the expected vectors follow from
// the indices alone; the indices are worked by hand from the quarter turn and the routines'
// edges. The ray test is a recording stand-in that fills the scratchpad result words; the nearer
// position runs with the game's vector scale, add and copy.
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

constexpr u32 kEffect = 0x002D4D00 + 256 * 40, kWork = 0x01300000;

float Entry(u32 k) { return std::ldexp(1.0f, static_cast<int>(k % 13) - 6); }

TEST(EffectAngles, DirectionFromTheTableIndices) {
  Rows rows({game::kDirectionOfAngles});
  for (u32 k = 0; k < 5120; ++k) PutF32(game::kSineTable + 4 * k, Entry(k));
  PutF32(game::kFullTurn, 4.0f);
  struct Case {
    float x, y;
    u32 ip, iy;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {0.0f, 0.0f, 0, 0},
      {1.0f, 0.0f, 1024, 0},                              // a quarter turn of pitch
      {0.0f, 1.0f, 0, 1024},                              // a quarter turn of yaw
      {-1.0f / 1024.0f, 0.0f, 4095, 0},                   // -K/4096
      {4.0f, 4.0f, 0, 0},                                 // exactly K
      {std::bit_cast<float>(0x407FFFFFu), 2.0f, 4095, 2048},  // just below K
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.x << " " << k.y);
    PutF32(kWork + 0x100, k.x);
    PutF32(kWork + 0x104, k.y);
    Poison(kWork, 16);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kWork), Arg32(kWork + 0x100)});
    CallGuest(ctx, game::kDirectionOfAngles);
    EXPECT_EQ(Get32(kWork), Bits(Entry(k.iy) * Entry(k.ip + 1024)));
    EXPECT_EQ(Get32(kWork + 4), Bits(Entry(k.ip)));
    EXPECT_EQ(Get32(kWork + 8), Bits(Entry(k.iy + 1024) * Entry(k.ip + 1024)));
    EXPECT_EQ(Get32(kWork + 12), 0xCDCDCDCDu);
  }
  // A null output writes nothing.
  MemorySnapshot none({{0, 256}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0, Arg32(kWork + 0x100)});
  CallGuest(ctx, game::kDirectionOfAngles);
  EXPECT_EQ(none.Describe(), "");
}

TEST(EffectPath, RayTestResultsIntoTheRecord) {
  Rows rows({game::kPathTest, game::kRayTest});
  for (u8 hit : {0, 1}) {
    SCOPED_TRACE(int{hit});
    StandIns stand_ins;
    stand_ins.Add(game::kRayTest, [hit](Context& c) {
      Put32(0x70000050, 0xAB00 | hit);
      Put32(0x70000054, Bits(12.5f));
      Put16(0x70000064, 0x8123);
      c.gpr[lifted::kV0] = 0x1234;
    });
    Poison(kEffect, 256);
    Poison(kWork, 16);
    MemorySnapshot snap({{kEffect, 256}, {kWork, 16}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kEffect), Arg32(kWork)});
    SetFloatArg(ctx, 0, 300.0f);
    const GuestResult r = CallGuest(ctx, game::kPathTest, Returns::kWordPair);
    ASSERT_TRUE(CallsAre(stand_ins, {game::kRayTest}));
    const RecordedCall& c = stand_ins.Calls(game::kRayTest)[0];
    EXPECT_EQ(static_cast<u32>(c.gpr[lifted::kA0]), kEffect + 128);
    EXPECT_EQ(static_cast<u32>(c.gpr[lifted::kA1]), kEffect + 96);
    EXPECT_EQ(static_cast<u32>(c.gpr[lifted::kA2]), kEffect + 80);
    EXPECT_EQ(c.fpr[0], Bits(300.0f));
    EXPECT_EQ(Get8(kEffect + 61), 0x34);
    EXPECT_EQ(Get8(kEffect + 60), hit);
    EXPECT_EQ(r.v1, hit);
    if (hit != 0) {
      EXPECT_EQ(r.v0, 0x8123u);
      EXPECT_EQ(Get16(kEffect + 62), 0x8123);
      EXPECT_EQ(Get32(kWork), Bits(12.5f));
      EXPECT_EQ(snap.ChangesOutside({{kEffect + 60, 4}, {kWork, 4}}), "");
    } else {
      EXPECT_EQ(r.v0, 0u);
      EXPECT_EQ(snap.ChangesOutside({{kEffect + 60, 2}}), "");
    }
  }
  StandIns stand_ins;
  stand_ins.Add(game::kRayTest);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0, Arg32(kWork)});
  ctx.gpr[lifted::kV0] = 0x11;
  ctx.gpr[lifted::kV1] = 0x22;
  const GuestResult r = CallGuest(ctx, game::kPathTest);
  EXPECT_EQ(r.v0, 0x11u);
  EXPECT_EQ(r.v1, 0x22u);
  EXPECT_TRUE(stand_ins.Order().empty());
}

TEST(EffectPath, NearerOfNowAndOneFrameAhead) {
  Rows rows({game::kNearer, game::kScale, game::kAdd, game::kCopyQuadword});
  struct Case {
    float point_x, speed;
    float out_x;
  };
  // Position (0, 0, 0, 1), direction (1, 0, 0, 0): ahead = (2 speed ... ).
  const std::vector<Case> cases = {{3.0f, 2.0f, 2.0f}, {-1.0f, 2.0f, 0.0f}, {1.0f, 2.0f, 2.0f}, {5.0f, 0.0f, 0.0f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.point_x << " " << k.speed);
    Poison(kEffect, 256);
    for (u32 i = 0; i < 4; ++i) {
      PutF32(kEffect + 128 + 4 * i, i == 3 ? 1.0f : 0.0f);
      PutF32(kEffect + 96 + 4 * i, i == 0 ? 1.0f : 0.0f);
      PutF32(kWork + 0x100 + 4 * i, i == 0 ? k.point_x : 0.0f);
    }
    PutF32(kEffect + 20, k.speed);
    Poison(kWork, 16);
    MemorySnapshot snap({{kEffect, 256}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kEffect), Arg32(kWork + 0x100), Arg32(kWork)});
    CallGuest(ctx, game::kNearer);
    EXPECT_EQ(Get32(kWork), Bits(k.out_x));
    EXPECT_EQ(Get32(kWork + 4), 0u);
    EXPECT_EQ(Get32(kWork + 8), 0u);
    EXPECT_EQ(Get32(kWork + 12), Bits(1.0f));
    EXPECT_EQ(snap.Describe(), "");
  }
}

}  // namespace
