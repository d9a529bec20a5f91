// Tests of the sphere test against a body cylinder (generated/guest/lifted_003/00151990.cpp) with
// the game's own vector difference, sum, scale and normalise. The body B = (0, 10, 0), height 4
// (y 6..10), the end bound Z = 0.5; the sphere radius R = 1. Every centre puts B - S along an axis
// or on it, so the unit vector and all squares are exact; expected values follow the routine's
// rules: rim point P = B + r * n on the far side of the axis, q = |S - P|^2 against R * R, then the
// horizontal distance against r * r (end cases) or (r + R)^2 (side case).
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

constexpr u32 kScratch = 0x70000000, kHit = 0x70000050, kSquare = 0x70000054;
constexpr u32 kB = 0x00650000, kS = 0x00650010;

TEST(SphereTest, EndAndSideCases) {
  struct Case {
    float sx, sy, r;
    bool hit, side;
    float square;  // |B - S|^2, written at every call
  } cases[] = {
      // clang-format off
      {0, 11, 1, true, false, 1},          // dy = -R: not rejected; on the axis, d2 = 0 < r * r
      {0, 11.5f, 1, false, false, 2.25f},  // dy < -R
      {0, 5, 1, true, false, 25},          // dy = R + h: not rejected
      {0, 4.5f, 1, false, false, 30.25f},  // dy > R + h
      {2, 8, 1, false, true, 8},           // side: d2 = (r + R)^2 is a miss
      {1.5f, 8, 1, true, true, 6.25f},     // side: d2 = 2.25 < 4
      {1.5f, 9.5f, 1, true, true, 2.5f},   // dy = Z exactly: the side case
      {1.5f, 6, 1, true, true, 18.25f},    // dy = h exactly: the side case
      {1.5f, 10.5f, 1, false, false, 2.5f},  // near rim within R, far rim P = (-1, 10, 0) not
      {0, 10.5f, 0, true, false, 0.25f},     // r = 0: q = 0.25 < 1 at the top rim
      {0, 5.5f, 0, true, false, 20.25f},     // r = 0: q = (dy - h)^2 = 0.25 at the lower rim
      {0, 5, 0, false, false, 25},           // r = 0: q = 1, d2 = 0 not below 0
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.sx << " " << k.sy << " r " << k.r);
    GuestTable table;
    for (u32 a : {game::kCylinderSphere, game::kAdd, game::kVectorSub, game::kScale, game::kNorm}) AddGameRow(table, a);
    table.Register();
    PutRecord(kB, {F32(0, 0), F32(4, 10), F32(8, 0), F32(12, 7)});
    PutRecord(kS, {F32(0, k.sx), F32(4, k.sy), F32(8, 0), F32(12, 8)});
    PutF32(game::kSphereEndBound, 0.5f);
    Poison(kScratch, 128, 0xCD);
    Put32(kHit, 1);
    MemorySnapshot snap({{kScratch, 128}, {kB, 32}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kB, kS});
    SetFloatArg(ctx, 0, k.r);
    SetFloatArg(ctx, 1, 4);
    SetFloatArg(ctx, 2, 1);
    RecordList<u32> heads;
    {
      LoopHeads recorder(ctx);
      recorder.Refill(kTestBudget);
      CallGuest(ctx, game::kCylinderSphere);
      heads = recorder.Heads();
    }
    EXPECT_EQ(Get32(kHit), k.hit ? 1u : 0u);
    EXPECT_EQ(Get32(kSquare), Bits(k.square));
    EXPECT_EQ(snap.ChangesOutside({{kHit, 8}}), "") << "no contact point";
    EXPECT_EQ(heads, k.side ? std::vector<u32>{game::kSphereFinal} : std::vector<u32>{});
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(Get32(kTestSp - 128 + 96 + 8 * i), FloatCanary(20 + i));
  }
}

// With the vector routines as stand-ins, each call returns to a site of its own: the difference
// always, and on an end case the normalisation, the scale, the sum and the second difference.
TEST(SphereTest, EachCallReturnsToASiteOfItsOwn) {
  constexpr u32 e = game::kCylinderSphere;
  struct Case {
    const char* name;
    float sy;
    std::vector<u32> returns;
  } cases[] = {
      {"an end case", 11, {e + 16, e + 24, e + 32, e + 40, e + 48}},
      {"the side case", 8, {e + 16}},
      {"rejected below", 11.5f, {e + 16}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kCylinderSphere});
    StandIns s;
    for (u32 a : {game::kAdd, game::kVectorSub, game::kScale, game::kNorm}) s.Add(a);
    PutRecord(kB, {F32(0, 0), F32(4, 10), F32(8, 0), F32(12, 7)});
    PutRecord(kS, {F32(0, 0), F32(4, k.sy), F32(8, 0), F32(12, 8)});
    PutF32(game::kSphereEndBound, 0.5f);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kB, kS});
    SetFloatArg(ctx, 0, 1);
    SetFloatArg(ctx, 1, 4);
    SetFloatArg(ctx, 2, 1);
    LoopHeads recorder(ctx);
    recorder.Refill(kTestBudget);
    CallGuest(ctx, game::kCylinderSphere);
    EXPECT_EQ(ReturnAddresses(s), k.returns);
  }
}

}  // namespace
