// Tests of the ray bounding-sphere pre-test (generated/guest/lifted_003/0014ea18.cpp) with the
// game's own vector difference, scale, sum and quadword copy. The segment starts at S = (0, 0, 0)
// (w = 7) and runs along D = (1, 0, 0) (w = 5); centres, radii and lengths are small integers, so
// every product and sum is exact and each case's t, dd and e follow from the geometry alone. One
// case with inexact inputs pins the grouping and the rounding toward zero: its bits come from an
// exact-rational model that rounds each operation toward zero to single precision (Python
// fractions + numpy float32, the steps in the grouping the routine uses; round-to-nearest gives
// e = 0x3ff93560 instead).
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

constexpr u32 kCentre = 0x00700000, kStart = 0x70000010, kDir = 0x00700020, kSlot = 0x70000000;

struct Outcome {
  u64 v0;
  u32 f0, f1, f12, f13;
  RecordList<u32> heads;
};

Outcome Sphere(const float (&s)[4], const float (&d)[4], const float (&cen)[3], u32 r, u32 len) {
  GuestTable table;
  for (u32 a : {game::kSphere, game::kCopyQuadword, game::kAdd, game::kVectorSub, game::kScale}) AddGameRow(table, a);
  table.Register();
  PutRecord(kStart, {F32(0, s[0]), F32(4, s[1]), F32(8, s[2]), F32(12, s[3])});
  PutRecord(kDir, {F32(0, d[0]), F32(4, d[1]), F32(8, d[2]), F32(12, d[3])});
  PutRecord(kCentre, {F32(0, cen[0]), F32(4, cen[1]), F32(8, cen[2]), U32(12, r)});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kCentre, kStart, kDir});
  SetFloatBits(ctx, 0, r);
  SetFloatBits(ctx, 1, len);
  LoopHeads heads(ctx);
  const GuestResult g = CallGuest(ctx, game::kSphere, Returns::kWord);
  return {g.v0, ctx.fpr[0], ctx.fpr[1], ctx.fpr[12], ctx.fpr[13], heads.Heads()};
}

TEST(RaySphereTest, EndPointsAndLineCheck) {
  constexpr float kS[4] = {0, 0, 0, 7}, kD[4] = {1, 0, 0, 5};
  enum class Slot { kLeft, kStart, kFarEnd };
  struct Case {
    const char* what;
    float cx, cy, r, len;
    u64 v0;
    float f0, f1;  // the squared distance last compared and the square named for it
    Slot slot;
    bool head;     // the line check reached from a failed end-point check
  } cases[] = {
      {"start inside, t < 0", -1, 0, 2, 10, 0, 1, 0, Slot::kStart, false},
      {"start exactly r away, t < 0", -2, 0, 2, 10, 0, 0, 0, Slot::kLeft, true},
      {"behind, within r of the line", -5, 1, 2, 10, 0, 1, 1, Slot::kLeft, true},
      {"behind, off the line", -5, 3, 2, 10, 1, 9, 9, Slot::kLeft, true},
      {"over the span, line distance r", 5, 2, 2, 10, 1, 4, 4, Slot::kLeft, false},
      {"over the span, within r", 5, 1, 2, 10, 0, 1, 1, Slot::kLeft, false},
      {"t exactly 0", 0, 3, 2, 10, 1, 9, 9, Slot::kLeft, false},
      {"t exactly L", 10, 1, 2, 10, 0, 1, 1, Slot::kLeft, false},
      {"beyond, far end inside", 11, 0, 2, 10, 0, 1, 0, Slot::kFarEnd, false},
      {"beyond, far end outside", 13, 1, 2, 10, 0, 1, 1, Slot::kLeft, true},
      {"r = 0 on the line", 5, 0, 0, 10, 1, 0, 0, Slot::kLeft, false},
      {"L = 0, t > 0", 1, 0, 2, 0, 0, 1, 0, Slot::kFarEnd, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Poison(kSlot, 16);
    const Outcome run = Sphere(kS, kD, {k.cx, k.cy, 0}, Bits(k.r), Bits(k.len));
    EXPECT_EQ(run.v0, k.v0);
    EXPECT_EQ(run.f0, Bits(k.f0));
    EXPECT_EQ(run.f1, Bits(k.f1));
    const bool before = k.cx < 0;
    EXPECT_EQ(run.f12, before ? Bits(k.r) : Bits(k.len)) << "f12 is L once t >= 0";
    EXPECT_EQ(run.f13, Bits(k.len));
    EXPECT_EQ(run.heads, k.head ? std::vector<u32>{0x150AAC} : std::vector<u32>{});
    switch (k.slot) {
      case Slot::kLeft:
        EXPECT_EQ(GetBytes(kSlot, 16), std::vector<u8>(16, 0xCD));
        break;
      case Slot::kStart:
        EXPECT_EQ(GetBytes(kSlot, 16), GetBytes(kStart, 16));
        break;
      case Slot::kFarEnd:  // S + D * L, w = S.w
        EXPECT_EQ(Get32(kSlot + 0), Bits(k.len));
        EXPECT_EQ(Get32(kSlot + 4), 0u);
        EXPECT_EQ(Get32(kSlot + 8), 0u);
        EXPECT_EQ(Get32(kSlot + 12), Bits(7.0f));
        break;
    }
  }
}

TEST(RaySphereTest, GroupingAndRoundingTowardZero) {
  // t = 0x40ad4fde, e = 0x3ff93590 < r*r = 0x412e3d70: the line check passes the block; f1 is
  // the y square (C.y - S.y)^2 = 9.
  Poison(kSlot, 16);
  const Outcome run =
      Sphere({0.3f, -1.7f, 2.9f, 1}, {0.48f, 0.6f, 0.64f, 0}, {4.1f, 1.3f, 5.7f}, Bits(3.3f), Bits(10.0f));
  EXPECT_EQ(run.v0, 0u);
  EXPECT_EQ(run.f0, 0x3ff93590u);
  EXPECT_EQ(run.f1, Bits(9.0f));
  EXPECT_TRUE(run.heads.empty());
  EXPECT_EQ(GetBytes(kSlot, 16), std::vector<u8>(16, 0xCD));
}

}  // namespace
