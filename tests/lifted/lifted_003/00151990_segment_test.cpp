// Tests of the segment test against a body cylinder (generated/guest/lifted_003/00151990.cpp) with
// the game's own vector copy, difference and normalise. The body B = (0, 10, 0), radius 1, height
// 4 (y 6..10); the vertical band (c1, c2) = (-0.01, 0.01), Z = 0. Segments run along x (or x and
// y, or straight down) in the plane z = 0 unless a case says otherwise, so N, t, C and every square root are
// exact; every segment that is not vertical enters the general case through its back edge.
// Expected values follow the routine's rules by hand: e.g. S = (-3, 8, 0), L = 6 along x:
// t = 3 / 6, C = (0, 8, 0), middle case, a = sqrt(1 - 0) = 1, distance |C - S| - a = 2.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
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

constexpr u32 kScratch = 0x70000000, kHit = 0x70000050, kDist = 0x70000054;
constexpr u32 kB = 0x00670000, kS = 0x00670010, kU = 0x00670020;
constexpr u32 kPoison = 0xCDCDCDCD;

struct Seg {
  float sx, sy, sz, ux, uy, uz, len;
  float c2 = 0.01f;
};

struct Seen {
  u32 flag, dist, x, y, z;
  RecordList<u32> heads;
};

Seen RunSegment(const Seg& g) {
  GuestTable table;
  for (u32 a : {game::kSegmentTest, game::kCopyQuadword, game::kVectorSub, game::kNorm}) AddGameRow(table, a);
  table.Register();
  PutRecord(kB, {F32(0, 0), F32(4, 10), F32(8, 0), F32(12, 5)});
  PutRecord(kS, {F32(0, g.sx), F32(4, g.sy), F32(8, g.sz), F32(12, 6)});
  PutRecord(kU, {F32(0, g.ux), F32(4, g.uy), F32(8, g.uz), F32(12, 7)});
  PutF32(0x0043DCE4, -0.01f);
  PutF32(0x0043DCE8, g.c2);
  PutF32(0x004408BC, 0);
  Poison(kScratch, 128, 0xCD);
  Put32(kHit, 1);
  MemorySnapshot snap({{kScratch, 128}, {kB, 48}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kB, kS, kU});
  SetFloatArg(ctx, 0, 1);
  SetFloatArg(ctx, 1, 4);
  SetFloatArg(ctx, 2, g.len);
  Seen s{};
  {
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kSegmentTest);
    s.heads = heads.Heads();
  }
  s.flag = Get32(kHit);
  s.dist = Get32(kDist);
  s.x = Get32(kScratch);
  s.y = Get32(kScratch + 4);
  s.z = Get32(kScratch + 8);
  if (s.flag == 1) {
    EXPECT_EQ(ctx.gpr[lifted::kV0], 1u);
    EXPECT_EQ(snap.ChangesOutside({{kScratch, 12}, {kHit, 8}}), "");
  } else {
    EXPECT_EQ(snap.ChangesOutside({{kHit, 4}}), "") << "a miss writes nothing but the flag";
  }
  const u32 frame = kTestSp - 208;
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(Get32(frame + 160 + 8 * i), FloatCanary(20 + i)) << i;
  return s;
}

TEST(SegmentTest, CasesAndHitWords) {
  struct Case {
    Seg g;
    bool hit;
    float dist;  // NaN: left as it was
    float x, y, z;
    std::vector<u32> heads;
  } cases[] = {
      // middle case, S outside: |C - S| - a
      {{-3, 8, 0, 1, 0, 0, 6}, true, 2, 0, 8, 0, {game::kGeneralCase}},
      // both ends at y = by: not rejected
      {{-3, 10, 0, 1, 0, 0, 6}, true, 2, 0, 10, 0, {game::kGeneralCase}},
      // t = 1 exactly: middle case
      {{-3, 8, 0, 1, 0, 0, 3}, true, 2, 0, 8, 0, {game::kGeneralCase}},
      // middle case, S inside the circle: distance 0, the point S
      {{-0.5f, 8, 0, 1, 0, 0, 2}, true, 0, -0.5f, 8, 0, {game::kGeneralCase}},
      // t = Z exactly with S on the axis: middle case, S inside
      {{0, 8, 0, 1, 0, 0, 2}, true, 0, 0, 8, 0, {game::kGeneralCase}},
      // C exactly r from the axis: a = 0, the x-z distance S to C
      {{-3, 8, 1, 1, 0, 0, 6}, true, 3, 0, 8, 1, {game::kGeneralCase}},
      // closest approach outside the circle
      {{-3, 8, 2, 1, 0, 0, 6}, false, NAN, 0, 0, 0, {game::kGeneralCase}},
      // end case Q = E (t = 1.5), E exactly r from the axis: k = 0, ((g - k) * L) / g = 2
      {{-3, 8, 0, 1, 0, 0, 2}, true, 2, 0, 8, 0, {game::kGeneralCase}},
      // end case Q = E beyond reach
      {{-3, 8, 0, 1, 0, 0, 1.5f}, false, NAN, 0, 0, 0, {game::kGeneralCase}},
      // end case Q = S (t = -0.25): k = 1 - 0.5, distance (2 - 0.5) * 2 / 2
      {{0.5f, 8, 0, 1, 0, 0, 2}, true, 1.5f, 0, 8, 0, {game::kGeneralCase, game::kStartEnd}},
      // rising to E.y = 11 > by with S.y = 9: first span check taken; C beyond E, its y outside
      {{-3, 9, 0, 1, 1, 0, 2}, true, 2, 0, 12, 0, {game::kSpanSecond, game::kGeneralCase}},
      // falling to E.y = 5 < by - h with S.y = 7: second span check taken
      {{-3, 7, 0, 1, -1, 0, 2}, true, 2, 0, 4, 0, {game::kSpanDone, game::kGeneralCase}},
      // middle case with C.y above by
      {{-3, 13.5f, 0, 1, -1, 0, 6}, false, NAN, 0, 0, 0, {game::kGeneralCase}},
      // middle case with C.y = by exactly
      {{-3, 13, 0, 1, -1, 0, 6}, true, 2, 0, 10, 0, {game::kGeneralCase}},
      // wholly above, wholly below
      {{-3, 10.5f, 0, 1, 0, 0, 6}, false, NAN, 0, 0, 0, {}},
      {{-3, 5.5f, 0, 1, 0, 0, 6}, false, NAN, 0, 0, 0, {}},
      // vertical segment r from the axis: a hit at (S.x, by, S.z), distance left alone
      {{1, 12, 0, 0, -1, 0, 4}, true, NAN, 1, 10, 0, {}},
      {{1.5f, 12, 0, 0, -1, 0, 4}, false, NAN, 0, 0, 0, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.g.sx << " " << k.g.sy << " " << k.g.sz << " u " << k.g.ux << " "
                                    << k.g.uy << " L " << k.g.len);
    const Seen s = RunSegment(k.g);
    EXPECT_EQ(s.flag, k.hit ? 1u : 0u);
    EXPECT_EQ(s.dist, k.dist == k.dist ? Bits(k.dist) : kPoison);
    if (k.hit) {
      EXPECT_EQ(s.x, Bits(k.x));
      EXPECT_EQ(s.y, Bits(k.y));
      EXPECT_EQ(s.z, Bits(k.z));
    }
    EXPECT_EQ(s.heads, k.heads);
  }
}

TEST(SegmentTest, VerticalSegmentOutsideTheBandTakesTheGeneralCase) {
  // g1 = 0 with c2 = 0: the general case through its back edge, t = 0 / 0 = +FLT_MAX, the
  // end-point case with Q = E, and the distance (0 * L) / 0 = +FLT_MAX.
  const Seen s = RunSegment({.sx = 1, .sy = 12, .sz = 0, .ux = 0, .uy = -1, .uz = 0, .len = 4, .c2 = 0});
  EXPECT_EQ(s.flag, 1u);
  EXPECT_EQ(s.dist, 0x7F7FFFFFu);
  EXPECT_EQ(s.x, Bits(1));
  EXPECT_EQ(s.heads, std::vector<u32>{game::kGeneralCase});
}

}  // namespace
