// Tests of the body contact test against a stage triangle (generated/guest/lifted_003/0014ea18.cpp)
// with the game's own normalisation, vector difference, quadword copy and segment-triangle test,
// each behind a recording stand-in that runs the real routine, and in a chain under the real wall
// sweep. The body stands at P = (0, 0, 0) (the scratchpad origin, w = 9) with r = 1 and h = 2, so
// its upper face is at y = -2 (y points down). Game data: the near-vertical band of -n.y is (-0.1, 0.1), lowerBound 0,
// short edges below a horizontal length of 0.01; the segment-triangle test's parallel band (-0.001, 0.001) and its
// lower bound 0.
//
// Expected values by hand from the geometry: a wall x = k has c = (c.x, 0, 0), so n = (+-1/sqrt 2,
// 0, 0) and the horizontal direction normalises to (+1, 0, 0), pointing at the wall; a ray from
// (0, y, 0) then meets it at (k, y, 0), t = k. The slope x = 2.5 + y has c = (-200, 200, 0),
// n = (-1, 1, 0)/sqrt 3, dn = -2.5/sqrt 3 and t = dn / -n.y = 2.5 > h: its bottom ray would need
// t = 2.5 > r, its top ray from (0, -2, 0) meets it at x = 0.5. Horizontal planes y = k have
// t = -k exactly (k = 0: the floor under the feet; k = -2: the body's top, t = h). The unit
// normal and direction come from VU0 square roots and divisions (rounded toward zero), so points
// are checked to within that rounding; exits, flags, calls and what is left alone are exact.
#include <gtest/gtest.h>

#include <algorithm>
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

constexpr u32 kV0 = 0x00700000, kV1 = 0x00700010, kV2 = 0x00700020, kP = 0x70000010;
constexpr u32 kPoint = 0x70000000, kNormal = 0x70000020, kFlag = 0x70000050, kDistance = 0x70000054;

struct Tri {
  float v[3][3];
};

struct Outcome {
  u64 v0;
  u32 sp;  // the caller's sp
  RecordList<u32> heads;
  RecordList<RecordedCall> rays, normalises, subs;
  RecordList<u32> order;
};

void PutData() {
  PutF32(0x0043DC58, -0.1f);
  PutF32(0x0043DC5C, 0.1f);
  PutF32(0x004408A4, 0.0f);
  PutF32(0x0043DC60, -0.01f);
  PutF32(0x0043DC64, 0.01f);
  PutF32(game::kBandLow, -0.001f);
  PutF32(game::kBandHigh, 0.001f);
  PutF32(game::kRayLowerBound, 0.0f);
}

// One call of the body contact test; ray_misses: the segment-triangle test stands in with no hit.
Outcome Touch(const Tri& t, bool ray_misses = false) {
  GuestTable table;
  for (u32 a : {game::kContact, game::kCrossing, game::kNorm, game::kCopyQuadword, game::kVectorSub})
    AddGameRow(table, a);
  table.Register();
  PutData();
  const u32 at[3] = {kV0, kV1, kV2};
  for (int k = 0; k < 3; ++k) {
    PutRecord(at[k], {F32(0, t.v[k][0]), F32(4, t.v[k][1]), F32(8, t.v[k][2]), F32(12, 3.0f + k)});
  }
  PutRecord(kP, {F32(0, 0), F32(4, 0), F32(8, 0), F32(12, 9)});
  Poison(kPoint, 16);
  Poison(kDistance, 4);
  Put32(kFlag, 0x55);
  StandIns s;
  for (u32 a : {game::kNorm, game::kVectorSub}) {
    s.Add(a, [a](Context& c) { GameFunction(a)(c); });
  }
  if (ray_misses) {
    s.Add(game::kCrossing, [](Context&) { Put32(kFlag, 0); });
  } else {
    s.Add(game::kCrossing, [](Context& c) { GameFunction(game::kCrossing)(c); });
  }
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kV0, kV1, kV2, kP});
  SetFloatArg(ctx, 0, 1.0f);
  SetFloatArg(ctx, 1, 2.0f);
  const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
  LoopHeads heads(ctx);
  const GuestResult g = CallGuest(ctx, game::kContact, Returns::kWord);
  return {g.v0,     sp, heads.Heads(), s.Calls(game::kCrossing), s.Calls(game::kNorm), s.Calls(game::kVectorSub),
          s.Order()};
}

constexpr Tri kFarWall{{{2, 1, -10}, {2, 1, 10}, {2, -19, -10}}};
constexpr Tri kWall{{{0.5f, 1, -10}, {0.5f, 1, 10}, {0.5f, -19, -10}}};
constexpr Tri kHighWall{{{0.5f, -1, -10}, {0.5f, -1, 10}, {0.5f, -21, -10}}};
constexpr Tri kSlope{{{4.5f, 2, -10}, {4.5f, 2, 10}, {-5.5f, -8, -10}}};
constexpr Tri kCeiling{{{-10, -5, -10}, {10, -5, -10}, {-10, -5, 30}}};
constexpr Tri kFloor{{{-10, 0, -10}, {10, 0, -10}, {-10, 0, 30}}};
constexpr Tri kTopPlane{{{-10, -2, -10}, {10, -2, -10}, {-10, -2, 30}}};

constexpr u32 kEdgeHeads[] = {0x1512C8, 0x1513E0, 0x151498, 0x15190C};

TEST(BodyContactTest, FacePhaseExits) {
  enum Exit { kFar = 1, kBottom, kTop, kNone };
  struct Case {
    const char* what;
    Tri t;
    Exit exit;
    bool near_vertical, rays;
    float hit_y, hit_x;
    float nx, ny;  // faceNormal x, y (z = 0)
  } cases[] = {
      {"wall out of reach (dn < -r)", kFarWall, kFar, true, false, 0, 0, -0.70710678f, 0},
      {"wall: the bottom ray hits", kWall, kBottom, true, true, 0, 0.5f, -0.70710678f, 0},
      {"high wall: the top ray hits", kHighWall, kTop, true, true, -2, 0.5f, -0.70710678f, 0},
      {"slope crossing the axis above the top", kSlope, kTop, false, true, -2, 0.5f, -0.57735027f, 0.57735027f},
      {"ceiling: rays along a zero direction, edges above", kCeiling, kNone, false, true, 0, 0, 0, 1},
      {"floor under the feet (t = 0): no rays", kFloor, kNone, false, false, 0, 0, 0, 1},
      {"plane at the body's top (t = h): no rays", kTopPlane, kNone, false, false, 0, 0, 0, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const Outcome r = Touch(k.t);
    const bool hit = k.exit == kBottom || k.exit == kTop;
    EXPECT_EQ(r.v0, k.exit == kFar ? 0x70000020u : hit ? 1u : 0u);
    EXPECT_EQ(Get32(kFlag), hit ? 1u : 0u);
    EXPECT_NEAR(GetF32(kNormal + 0), k.nx, 2e-7);
    EXPECT_NEAR(GetF32(kNormal + 4), k.ny, 2e-7);
    EXPECT_EQ(GetF32(kNormal + 8), 0.0f);
    EXPECT_EQ(Get32(kNormal + 12), Bits(3.0f)) << "w = V0.w";
    // The rays: a0-a2 the corners, a3 the origin, t0 the direction in the frame, f12 = r.
    const size_t rays = k.exit == kFar ? 0 : k.exit == kBottom ? 1 : k.rays ? 2 : 0;
    ASSERT_EQ(r.rays.size(), rays);
    const u32 frame = r.sp - 336;
    const u32 first_ra = k.near_vertical ? 0x1511BC : 0x151264;
    for (size_t i = 0; i < rays; ++i) {
      const RecordedCall& c = r.rays[i];
      EXPECT_EQ(c.Arg(0), kV0);
      EXPECT_EQ(c.Arg(1), kV1);
      EXPECT_EQ(c.Arg(2), kV2);
      EXPECT_EQ(c.Arg(3), i == 0 && !k.near_vertical ? kP : frame + 128);
      EXPECT_EQ(c.Arg(4), frame + 80);
      EXPECT_EQ(c.fpr[0], Bits(1.0f));
      EXPECT_EQ(c.Ra(), i == 0 ? first_ra : 0x1512A8u);
    }
    if (k.rays) {
      ASSERT_FALSE(r.normalises.empty());
      EXPECT_EQ(r.normalises[0].Ra(), k.near_vertical ? 0x151184u : 0x151248u);
      EXPECT_EQ(r.normalises[0].Arg(0), frame + 80);
      EXPECT_EQ(r.normalises[0].Arg(1), frame + 80);
    }
    if (hit) {
      EXPECT_NEAR(GetF32(kPoint + 0), k.hit_x, 2e-6);
      EXPECT_NEAR(GetF32(kPoint + 4), k.hit_y, 2e-6);
      EXPECT_NEAR(GetF32(kPoint + 8), 0, 2e-6);
    } else {
      EXPECT_EQ(GetBytes(kPoint, 16), std::vector<u8>(16, 0xCD));
    }
    // Loop heads: the branch taken, the second ray, then each edge.
    std::vector<u32> heads;
    if (!k.near_vertical) heads.push_back(0x1511EC);
    if (!k.near_vertical && k.rays) heads.push_back(0x15121C);
    if (k.exit == kTop || (k.exit == kNone && k.rays)) heads.push_back(0x1512A0);
    if (k.exit == kNone) {
      for (int e = 0; e < 3; ++e) {
        if (k.t.v[0][1] < -2) {  // every corner above the top: each edge skipped at once
          heads.insert(heads.end(), {0x1512C8, 0x15190C});
        } else {
          heads.insert(heads.end(), std::begin(kEdgeHeads), std::end(kEdgeHeads));
        }
      }
    }
    EXPECT_EQ(r.heads, heads);
    if (k.exit != kNone) {
      EXPECT_TRUE(r.subs.empty()) << "the edge phase is skipped";
    }
  }
}

TEST(BodyContactTest, EdgeContacts) {
  struct Case {
    const char* what;
    Tri t;
    u32 flag;
    float x, y, z;    // the contact point
    u32 sub_ra;       // the difference that gave it (0: none checked)
  } cases[] = {
      // Edge 0 runs along z = 0.5 at y = -1: both corners far, the line test's nearest point
      // (0, -1, 0.5) has d2 = 0.25 <= r*r; later edges skip their line tests.
      {"line test", {{{-5, -1, 0.5f}, {5, -1, 0.5f}, {0, -1, 10}}}, 1, 0, -1, 0.5f, 0x1518CC},
      // Edge 0 vertical through (0.5, y, 0): short edge, C = (B.x, P.y, B.z).
      {"short edge", {{{0.5f, -3, 0}, {0.5f, -1, 0}, {3, -1, 5}}}, 1, 0.5f, 0, 0, 0x151474},
      // Edge 0 from A = (0.5, -3, 0) above the top to B = (1.5, 1, 0) below the bottom: A below
      // the body fails, A above the top gives Y = -2, s = (1 + 2) / 4 = 0.75, C = (0.75, -2, 0),
      // d2 = 0.5625.
      {"clip at the top", {{{0.5f, -3, 0}, {1.5f, 1, 0}, {5, -1, 5}}}, 1, 0.75f, -2, 0, 0x1515E4},
      // Edge 0 from A = (1.5, 1, 0) below the bottom to B = (0.5, -3, 0): Y = P.y, s = 0.75,
      // C = (1.25, 0, 0), d2 = 1.5625 > 1: no contact from the clip, the edge ends there.
      {"clip beyond the radius", {{{1.5f, 1, 0}, {0.5f, -3, 0}, {5, -1, 5}}}, 0, 0, 0, 0, 0x151554},
      // Corner A = (0.5, -1, 0) within the band and 0.25 from the axis.
      {"nearer corner", {{{0.5f, -1, 0}, {3, -1, 3}, {3, -1.5f, -3}}}, 1, 0.5f, -1, 0, 0},
      // A corner exactly at the top is no clip (strict) and fails the corner test (strict); the
      // nearest points of both its edges' lines lie beyond it (s = 1.2 and 15.75 / 15.5 > 1).
      {"corner at the top", {{{0.5f, -2, 0}, {3, -2, 0}, {3, -1.5f, -3}}}, 0, 0, 0, 0, 0},
      {"triangle below the body", {{{-5, 1, -5}, {5, 1, -5}, {0, 3, 5}}}, 0, 0, 0, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Put32(kPoint + 12, 0x77);
    const Outcome r = Touch(k.t, true);
    EXPECT_EQ(r.v0, 0u);
    EXPECT_EQ(Get32(kFlag), k.flag);
    if (k.flag != 0) {
      EXPECT_NEAR(GetF32(kPoint + 0), k.x, 2e-6);
      EXPECT_NEAR(GetF32(kPoint + 4), k.y, 2e-6);
      EXPECT_NEAR(GetF32(kPoint + 8), k.z, 2e-6);
      EXPECT_EQ(Get32(kPoint + 12), 0xCDCDCDCDu) << "point.w not written";
    } else {
      EXPECT_EQ(GetBytes(kPoint, 16), std::vector<u8>(16, 0xCD));
    }
    if (k.sub_ra != 0) {
      bool seen = false;
      for (const RecordedCall& c : r.subs) {
        EXPECT_EQ(c.Arg(1), kP) << "a1 = P";
        seen = seen || c.Ra() == k.sub_ra;
      }
      EXPECT_TRUE(seen);
    }
    EXPECT_EQ(std::count(r.heads.begin(), r.heads.end(), 0x1512C8u), 3);
  }
}

TEST(BodyContactTest, EqualDistancesAndNoLineTestAfterAContact) {
  // Edge 0 (V0-V1): corner B = V1 = (0.5, -1, 0.3) at d2 = 0.25 + 0.09 is a contact. Edge 1
  // (V2-V1) is vertical through (0.5, y, 0.3): the short-edge test at the same d2 replaces the
  // point with (0.5, P.y, 0.3). Edge 2 (V0-V2): corner V2 at the same d2 is no contact (strict).
  // With hitFlag set no edge makes its line test.
  const Tri t{{{-5, -1, 0.8f}, {0.5f, -1, 0.3f}, {0.5f, -1.5f, 0.3f}}};
  // (V0 - V1) x (V2 - V1) = (0.25, 0, 2.75): a vertical face with |dn| < r, so the rays are cast
  // (the segment-triangle test stands in with no hit).
  const Outcome r = Touch(t, true);
  EXPECT_EQ(Get32(kFlag), 1u);
  EXPECT_NEAR(GetF32(kPoint + 0), 0.5f, 2e-6);
  EXPECT_NEAR(GetF32(kPoint + 4), 0.0f, 2e-6);
  EXPECT_NEAR(GetF32(kPoint + 8), 0.3f, 2e-6);
  std::vector<u32> normalise_ras;
  for (const RecordedCall& c : r.normalises) normalise_ras.push_back(c.Ra());
  EXPECT_EQ(normalise_ras, (std::vector<u32>{0x151184, 0x15140C, 0x15140C, 0x15140C}));
  ASSERT_EQ(r.rays.size(), 2u);
}

TEST(BodyContactTest, ChainUnderTheWallSweep) {
  // The wall sweep moves the body from (0, 0, 0) by nothing through a one-block stage holding the
  // wall x = 0.5 (identity matrix, a fourth vertex only for the transform); the body contact test
  // finds the bottom ray's hit (0.5, 0, 0) and the sweep pushes the end out to
  // contact + r * unit(end - contact) = (0.5, 0, 0) + (-1, 0, 0).
  constexpr u32 kBlocks = 0x00720000, kCounts = 0x00710000, kBounds = 0x00730000, kMesh = 0x00740000;
  constexpr u32 kVerts = 0x00750000, kStrip = 0x00760000, kStart = 0x00770000, kMove = 0x00770010;
  constexpr u32 kOut = 0x00770020;
  GuestTable table;
  for (u32 a : {game::kStageSweep, game::kContact, game::kCrossing, game::kNorm, game::kCopyQuadword, game::kVectorSub,
                game::kAdd, game::kLoadMatrixRegisters, game::kScale, game::kCircle, game::kReject}) {
    AddGameRow(table, a);
  }
  table.Register();
  PutData();
  Put32(game::kObjectTableWord, kBlocks);
  Put32(game::kStageData, kCounts);
  Put16(kCounts, 1);
  const float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  for (u32 k = 0; k < 16; ++k) PutF32(kBlocks + 0x40 + 4 * k, m[k]);
  PutRecord(kBlocks, {U32(0xB8, kMesh), U32(0xC0, kBounds), F32(0x148, -100), F32(0x14C, 100)});
  PutRecord(kBounds, {F32(16, 0), F32(20, 0), F32(24, 0), F32(0x34, 30)});
  PutRecord(kMesh, {U32(0, 1), U32(4, kStrip), U32(8, kVerts), U32(12, 4), U16(0x1C, 1)});
  for (u32 k = 0; k < 4; ++k) {
    const float* v = k < 3 ? kWall.v[k] : kWall.v[0];
    PutRecord(kVerts + 16 * k, {F32(0, v[0]), F32(4, v[1]), F32(8, v[2]), F32(12, 1)});
  }
  Put16(kStrip, 3);
  for (u32 e = 0; e < 3; ++e) Put32(kStrip + 32 + 16 * e, 0x70000100 + 16 * e);
  Put16(kStrip + 32 + 8, 255);
  PutRecord(kStart, {F32(0, 0), F32(4, 0), F32(8, 0), F32(12, 1)});
  PutRecord(kMove, {F32(0, 0), F32(4, 0), F32(8, 0), F32(12, 0)});
  StandIns s;
  s.Add(game::kContact, [](Context& c) { GameFunction(game::kContact)(c); });
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kStart, kMove, kOut});
  SetFloatArg(ctx, 0, 1.0f);
  SetFloatArg(ctx, 1, 2.0f);
  const GuestResult g = CallGuest(ctx, game::kStageSweep, Returns::kWordPair);
  ASSERT_EQ(s.Calls(game::kContact).size(), 1u);
  EXPECT_EQ(s.Calls(game::kContact)[0].Arg(3), kP);
  EXPECT_EQ(Get32(kFlag), 1u);
  EXPECT_NEAR(GetF32(kPoint + 0), 0.5f, 2e-6);
  EXPECT_EQ(g.v0, kBlocks) << "the block touched";
  EXPECT_NEAR(GetF32(kOut + 0), -0.5f, 4e-6);
  EXPECT_EQ(GetF32(kOut + 4), 0.0f);
  EXPECT_NEAR(GetF32(kOut + 8), 0.0f, 2e-6);
}

}  // namespace
