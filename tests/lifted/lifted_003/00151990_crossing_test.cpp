// Tests of the ray-triangle crossing test (generated/guest/lifted_003/00151990.cpp) with the game's
// own vector copy: the band on N.D, the window on t, the projection that drops the normal's
// dominant axis, the inside test's borders, and what a miss leaves in the work area. The exact
// cases use triangles and rays whose products and sums are exact in float32; the rounded case was
// computed with a numpy float32 model of the routine's steps under the EE rules (each MUL.S, ADD.S,
// SUB.S and DIV.S formed exactly, then truncated toward zero to float32), /tmp model:
//   B = (0, 0, 0), A = (4, 0, 0), C = (0, 0, 4), O = (0.1, 2.3, 0.7), D = (0.3, -1.1, 0.2):
//   d = 0x418CCCCD, t = 0x4005D173, P = (0x3F3A2E89, 0x35000000, 0x3F8F2094), alpha 0.1818, beta 0.2795.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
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

constexpr u32 kScratch = 0x70000000, kHit = 0x70000050, kT = 0x70000054;
constexpr u32 kTri = 0x00640000, kO = 0x00640100, kD = 0x00640110;
constexpr u32 kFrameW = kTestSp - 0x60 + 0x0C;  // the frame word that becomes the contact's w
constexpr u32 kPoison = 0xCDCDCDCD;

struct V3 {
  float x, y, z;
};

struct Ray {
  V3 a, b, c;  // vertices
  V3 o, d;
  float limit;
  float g = 0, band_low = -0.5f, band_high = 0.5f;
};

struct Outcome {
  bool hit;
  bool t_written;
  u32 t;
  u32 px, py, pz;
  RecordList<u32> heads;
};

Outcome RunRay(const Ray& r) {
  GuestTable table;
  AddGameRow(table, game::kCrossing);
  AddGameRow(table, game::kCopyQuadword);
  table.Register();
  auto put = [](u32 at, V3 v, float w) { PutRecord(at, {F32(0, v.x), F32(4, v.y), F32(8, v.z), F32(12, w)}); };
  put(kTri, r.a, 91);
  put(kTri + 0x10, r.b, 92);
  put(kTri + 0x20, r.c, 93);
  put(kO, r.o, 94);
  put(kD, r.d, 95);
  PutF32(game::kBandLow, r.band_low);
  PutF32(game::kBandHigh, r.band_high);
  PutF32(game::kRayLowerBound, r.g);
  Poison(kScratch, 128, 0xCD);
  Put32(kHit, 1);
  Put32(kFrameW, 0x5EED0001);
  MemorySnapshot snap({{kScratch, 128}, {kTri, 0x120}, {game::kBandLow, 8}, {game::kRayLowerBound, 4}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kTri, kTri + 0x10, kTri + 0x20, kO, kD});
  SetFloatArg(ctx, 0, r.limit);
  Outcome out{};
  {
    LoopHeads heads(ctx);
    heads.Refill(kTestBudget);
    CallGuest(ctx, game::kCrossing);
    out.heads = heads.Heads();
  }
  EXPECT_EQ(ctx.fpr[12], Bits(r.limit)) << "f12 kept";
  out.hit = Get32(kHit) == 1;
  EXPECT_TRUE(out.hit || Get32(kHit) == 0);
  out.t = Get32(kT);
  out.t_written = out.t != kPoison;
  out.px = Get32(kScratch);
  out.py = Get32(kScratch + 4);
  out.pz = Get32(kScratch + 8);
  if (out.hit) {
    EXPECT_EQ(Get32(kScratch + 12), 0x5EED0001u) << "w of the copied frame quadword";
    EXPECT_EQ(snap.ChangesOutside({{kScratch, 16}, {kHit, 8}}), "");
  } else {
    EXPECT_EQ(snap.ChangesOutside({{kHit, 8}}), "") << "a miss leaves the contact words";
  }
  return out;
}

// The flat triangle B = (0, 0, 0), A = (4, 0, 0), C = (0, 0, 4): N = (0, -16, 0); a ray straight
// down from height 2 meets it at t = 2 (d = 16).
Ray Flat(float x, float z, float limit = 10) {
  return Ray{.a = {4, 0, 0}, .b = {0, 0, 0}, .c = {0, 0, 4}, .o = {x, 2, z}, .d = {0, -1, 0}, .limit = limit};
}

TEST(CrossingTest, InsideTestBorders) {
  struct Case {
    float x, z;
    bool hit;
  } cases[] = {
      {1, 1, true},       // alpha = beta = 0.25
      {3, 1, true},       // alpha + beta = 1 exactly
      {3.5f, 1, false},   // alpha + beta = 1.125
      {1, 0, true},       // beta = g (0) exactly
      {0, 1, true},       // alpha = g exactly
      {-0.5f, 1, false},  // alpha < g
      {1, -0.5f, false},  // beta < g
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.x << " " << k.z);
    const Outcome o = RunRay(Flat(k.x, k.z));
    EXPECT_EQ(o.hit, k.hit);
    EXPECT_EQ(o.t, Bits(2)) << "t written once it passed the window, hit or not";
    if (k.hit) {
      EXPECT_EQ(o.px, Bits(k.x));
      EXPECT_EQ(o.py, Bits(0));
      EXPECT_EQ(o.pz, Bits(k.z));
    }
  }
}

TEST(CrossingTest, WindowOnT) {
  struct Case {
    float limit, g;
    bool passes;  // t accepted by the window
    bool hit;
  } cases[] = {
      // clang-format off
      {2, 0, true, true},      // t = f12
      {1.99f, 0, false, false},
      {10, 2, true, false},    // t = g is accepted; g also bounds the coordinates (0.25 < 2)
      {10, 2.5f, false, false},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.limit << " " << k.g);
    Ray r = Flat(1, 1, k.limit);
    r.g = k.g;
    const Outcome o = RunRay(r);
    EXPECT_EQ(o.hit, k.hit);
    EXPECT_EQ(o.t_written, k.passes) << "a rejected t is not stored";
  }
}

TEST(CrossingTest, BandOnNormalTimesRay) {
  // d = 16 for the straight-down ray, 0 for a horizontal one.
  struct Case {
    float dx, dy;
    float low, high;
    bool goes_on;  // reaches the window
    bool charged;  // the back edge to the rejoin point taken
  } cases[] = {
      // clang-format off
      {0, -1, -20, 20, false, false},  // inside the band
      {0, -1, -0.5f, 16, true, true},  // d = upper bound: goes on through the back edge
      {0, -1, 16, 20, true, false},    // d = lower bound: goes on directly
      {0, -1, 20, 30, true, false},    // below the band
      {1, 0, -0.5f, 0.5f, false, false},  // parallel: d = 0 in the band
      {1, 0, 1, 2, true, false},          // d = 0 outside the band: t = FLT_MAX, window rejects
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.dx << " " << k.low << " " << k.high);
    Ray r = Flat(1, 1);
    r.d = {k.dx, k.dy, 0};
    r.band_low = k.low;
    r.band_high = k.high;
    const Outcome o = RunRay(r);
    EXPECT_EQ(o.hit, k.goes_on && k.dy != 0);
    EXPECT_EQ(o.t_written, k.goes_on && k.dy != 0);
    EXPECT_EQ(o.heads, k.charged ? std::vector<u32>{game::kCrossingRejoin} : std::vector<u32>{});
  }
  // The parallel ray outside the band reaches the window with t = +FLT_MAX: a limit of FLT_MAX
  // lets it through to the inside test (P.x = D.x * t + O.x = FLT_MAX, far outside).
  Ray r = Flat(1, 1, FLT_MAX);
  r.d = {1, 0, 0};
  r.band_low = 1;
  r.band_high = 2;
  const Outcome o = RunRay(r);
  EXPECT_FALSE(o.hit);
  EXPECT_EQ(o.t, 0x7F7FFFFFu);
}

TEST(CrossingTest, ProjectionDropsTheDominantAxisTiesFavouringZThenY) {
  // Planes x + y = 0 (N = (-1, -1, 0): drops y) and x + z = 0 (N = (-1, 0, -1): drops z); the
  // point lies in the plane but outside the triangle (a coordinate 1.5). The other projection of
  // a tie is degenerate there and would call the point inside.
  struct Case {
    Ray r;
    bool hit;
  } cases[] = {
      // clang-format off
      {{.a = {1, -1, 0}, .b = {0, 0, 0}, .c = {0, 0, 1}, .o = {2.5f, -0.5f, 0.25f}, .d = {-1, -1, 0}, .limit = 10},
       false},
      {{.a = {1, -1, 0}, .b = {0, 0, 0}, .c = {0, 0, 1}, .o = {1.5f, 0.5f, 0.25f}, .d = {-1, -1, 0}, .limit = 10},
       true},
      {{.a = {0, 1, 0}, .b = {0, 0, 0}, .c = {1, 0, -1}, .o = {2.5f, 0.25f, -0.5f}, .d = {-1, 0, -1}, .limit = 10},
       false},
      {{.a = {0, 1, 0}, .b = {0, 0, 0}, .c = {1, 0, -1}, .o = {1.25f, 0.25f, 0.75f}, .d = {-1, 0, -1}, .limit = 10},
       true},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.r.o.x << " " << k.r.o.y << " " << k.r.o.z);
    const Outcome o = RunRay(k.r);
    EXPECT_EQ(o.hit, k.hit);
    EXPECT_EQ(o.t, Bits(1));
  }
}

TEST(CrossingTest, RoundedRayAgainstTheFloatModel) {
  Ray r = Flat(0.1f, 0.7f);
  r.o.y = 2.3f;
  r.d = {0.3f, -1.1f, 0.2f};
  const Outcome o = RunRay(r);
  EXPECT_TRUE(o.hit);
  EXPECT_EQ(o.t, 0x4005D173u);
  EXPECT_EQ(o.px, 0x3F3A2E89u);
  EXPECT_EQ(o.py, 0x35000000u);
  EXPECT_EQ(o.pz, 0x3F8F2094u);
}

TEST(CrossingTest, CopiesTheMeetingPointOnceAfterSettingTheFlag) {
  GuestTable table;
  AddGameRow(table, game::kCrossing);
  AddGameRow(table, game::kCopyQuadword);
  table.Register();
  PutRecord(kTri, {F32(0, 4), F32(0x24, 0), F32(0x28, 4)});
  PutF32(game::kBandLow, -0.5f);
  PutF32(game::kBandHigh, 0.5f);
  PutF32(game::kRayLowerBound, 0);
  PutRecord(kO, {F32(0, 1), F32(4, 2), F32(8, 1)});
  PutRecord(kD, {F32(4, -1)});
  StandIns s;
  s.Add(game::kCopyQuadword, [](Context&) { EXPECT_EQ(Get32(kHit), 1u) << "flag set before the copy"; });
  s.Capture(game::kCopyQuadword, {StandIns::AtRegister(lifted::kA1, 16)});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kTri, kTri + 0x10, kTri + 0x20, kO, kD});
  SetFloatArg(ctx, 0, 10);
  CallGuest(ctx, game::kCrossing);
  ASSERT_EQ(s.Calls(game::kCopyQuadword).size(), 1u);
  const RecordedCall& call = s.Calls(game::kCopyQuadword)[0];
  EXPECT_EQ(call.Arg(0), 0x70000000u);
  EXPECT_EQ(call.Arg(1), kTestSp - 0x60);
  const std::vector<u8> p = call.windows[0];
  EXPECT_EQ(std::vector<u8>(p.begin(), p.begin() + 12),
            (std::vector<u8>{0, 0, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 0x80, 0x3F}));
}

}  // namespace
