// Tests of the view collision and the first-hit ray test (generated/guest/lifted_003/
// 0014ea18.cpp), with the game's own quadword copy, matrix load, vector scale and sum, the real
// sphere pre-test and a recording stand-in for the circle pre-test (not yet translated). Each
// block holds one triangle, (-1, -1, 0), (1, -1, 0), (0, 2, 0) in block space, moved to z = k by
// the block's matrix; rays start at (px, py, 0) (w = 7) and run along a unit axis (w = 5) for
// L = 10. For such a wall the numbers are exact in single precision (N = (0, 0, -6), N.D = -6
// along +z, num = -6k, t = k; the projection drops z, det = 6), so each case's crossing and
// distance follow from the geometry; what the two walkers differ in is which crossing they keep.
// A wall through the start gives num = +0 (RTZ: -0 - -0 = +0) and so t = +0 / -6 = -0.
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

constexpr u32 kFirstHit = 0x00150430;
constexpr u32 kCounts = 0x00710000, kBlocks = 0x00720000, kBounds = 0x00730000, kMesh = 0x00740000, kMesh3 = 0x00740100;
constexpr u32 kVerts = 0x00750000, kStrips = 0x00760000;
constexpr u32 kStart = 0x00770000, kDir = 0x00770010, kOut = 0x00770020;
constexpr u32 kBuffer = 0x70000100, kRecord = 0x70000000;

struct Wall {
  float z;
  u16 flags = 0;
  bool three_vertices = false;
  bool facing_x = false;  // block x and z exchanged: the wall lies in the plane x = z here
};

void PutWalls(const std::vector<Wall>& walls) {
  Put32(game::kObjectTableWord, kBlocks);
  Put32(game::kStageData, kCounts);
  Put16(kCounts, static_cast<u16>(walls.size()));
  for (u32 a : {0x0043DC48u, 0x0043DC50u}) PutF32(a, -0.001f);  // the bands, view and first-hit
  for (u32 a : {0x0043DC4Cu, 0x0043DC54u}) PutF32(a, 0.001f);
  PutF32(0x00440898, 0.0f);  // the lower bounds
  PutF32(0x0044089C, 0.0f);
  for (size_t i = 0; i < walls.size(); ++i) {
    const u32 b = kBlocks + 384 * static_cast<u32>(i), bounds = kBounds + 64 * static_cast<u32>(i);
    Put16(b + 2, walls[i].flags);
    const float k = walls[i].z;
    const float straight[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, k, 1};
    const float turned[16] = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, k, 0, 0, 1};
    const float* m = walls[i].facing_x ? turned : straight;
    for (u32 k = 0; k < 16; ++k) PutF32(b + 0x40 + 4 * k, m[k]);
    Put32(b + 0xB8, walls[i].three_vertices ? kMesh3 : kMesh);
    Put32(b + 0xC0, bounds);
    PutRecord(bounds, {F32(16, walls[i].facing_x ? k : 0), F32(20, 0), F32(24, walls[i].facing_x ? 0 : k),
                       F32(28, 3.0f)});
  }
  PutRecord(kMesh, {U32(0, 1), U32(4, kStrips), U32(8, kVerts), U32(12, 4)});
  PutRecord(kMesh3, {U32(0, 1), U32(4, kStrips), U32(8, kVerts), U32(12, 3)});
  const float v[4][3] = {{-1, -1, 0}, {1, -1, 0}, {0, 2, 0}, {9, 9, 9}};
  for (u32 k = 0; k < 4; ++k) {
    PutRecord(kVerts + 16 * k, {F32(0, v[k][0]), F32(4, v[k][1]), F32(8, v[k][2]), F32(12, 1.0f)});
  }
  Put16(kStrips, 3);
  for (u32 e = 0; e < 3; ++e) Put32(kStrips + 32 + 16 * e, kBuffer + 16 * e);
}

struct Walk {
  u64 v0;
  std::vector<u32> circle_f12;
  RecordList<u32> heads;
};

Walk Cast(u32 entry, float px, float py, float dz, u32 circle_ra, float dx = 0, float pz = 0) {
  GuestTable table;
  for (u32 a : {entry, game::kCopyQuadword, game::kLoadMatrixRegisters, game::kScale, game::kAdd, game::kVectorSub,
                game::kSphere})
    AddGameRow(table, a);
  table.Register();
  PutRecord(kStart, {F32(0, px), F32(4, py), F32(8, pz), F32(12, 7.0f)});
  PutRecord(kDir, {F32(0, dx), F32(4, 0), F32(8, dz), F32(12, 5.0f)});
  StandIns s;
  s.Add(game::kCircle, StandIns::Returns(0));
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kStart, kDir, kOut});
  SetFloatArg(ctx, 0, 10.0f);
  LoopHeads heads(ctx);
  const GuestResult g = CallGuest(ctx, entry, Returns::kWord);
  Walk r{g.v0, {}, heads.Heads()};
  for (const auto& call : s.Calls(game::kCircle)) {
    r.circle_f12.push_back(call.fpr[0]);
    EXPECT_EQ(call.Ra(), circle_ra);
    EXPECT_EQ(call.Arg(1), 0x70000010u);
  }
  return r;
}

struct Case {
  const char* what;
  std::vector<Wall> walls;
  float px, py, dz;
  u64 view_v0;
  float view_t;     // T of the view collision: the first recorded crossing's t, or L
  int first_block;  // the first-hit test's block, -1 for none
  float first_t;
  std::vector<float> view_reach;  // nearest at each of the view collision's circle tests
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"no blocks", {}, 0, 0, 1, 0, 10, -1, 0, {}},
      {"one wall", {{3}}, 0, 0, 1, 1, 3, 0, 3, {10}},
      {"5, 3, 2: the first in walk order", {{5}, {3}, {2}}, 0, 0, 1, 1, 5, 0, 5, {10, 5, 5}},
      {"at the reach", {{10}}, 0, 0, 1, 1, 10, 0, 10, {10}},
      {"beyond the reach", {{10.5f}}, 0, 0, 1, 0, 10, -1, 0, {10}},
      {"behind the start", {{-1}}, 0, 0, 1, 0, 10, -1, 0, {10}},
      {"at the start: inside, not recorded", {{0}}, 0, 0, 1, 1, 10, 0, -0.0f, {10}},
      {"back face", {{-3}}, 0, 0, -1, 1, 3, 0, 3, {10}},
      {"beside the triangle", {{3}}, 5, 0, 1, 0, 10, -1, 0, {10}},
      {"on a corner", {{3}}, 1, -1, 1, 1, 3, 0, 3, {10}},
      {"flag 0x0020", {{3, 0x0020}, {4}}, 0, 0, 1, 1, 4, 1, 4, {10}},
      {"flag 0x0002", {{3, 0x0002}}, 0, 0, 1, 0, 10, -1, 0, {}},
      {"three vertices", {{3, 0, true}}, 0, 0, 1, 0, 10, -1, 0, {}},
  };
  return cases;
}

TEST(ViewCollision, FirstRecordedCrossing) {
  for (const Case& k : Cases()) {
    SCOPED_TRACE(k.what);
    PutWalls(k.walls);
    Poison(kOut, 16);
    Poison(kRecord, 0x68);
    const Walk r = Cast(game::kStageLine, k.px, k.py, k.dz, 0x14FF78);
    EXPECT_EQ(r.v0, k.view_v0);
    EXPECT_EQ(Get32(0x70000058), Bits(k.view_t));
    const float z = k.dz * k.view_t;
    for (u32 base : {kOut, 0x70000010u}) {
      EXPECT_EQ(Get32(base + 0), Bits(k.px));
      EXPECT_EQ(Get32(base + 4), Bits(k.py));
      EXPECT_EQ(Get32(base + 8), Bits(z));
      EXPECT_EQ(Get32(base + 12), Bits(7.0f));
    }
    for (u32 a : {0x70000050u, 0x7000005Cu, 0x70000060u, 0x70000064u}) EXPECT_EQ(Get32(a), 0xCDCDCDCDu) << a;
    EXPECT_EQ(GetBytes(0x70000020, 32 + 16), std::vector<u8>(48, 0xCD)) << "faceNormal, boxMin, boxMax";
    std::vector<u32> want;
    for (float n : k.view_reach) want.push_back(Bits(n + 3.0f));
    EXPECT_EQ(r.circle_f12, want);
  }
}

TEST(FirstHitTest, FirstCrossingInWalkOrder) {
  for (const Case& k : Cases()) {
    SCOPED_TRACE(k.what);
    PutWalls(k.walls);
    Poison(kRecord, 0x68);
    const Walk r = Cast(kFirstHit, k.px, k.py, k.dz, 0x1504EC);
    const bool hit = k.first_block >= 0;
    EXPECT_EQ(r.v0, hit ? 1u : 0u);
    EXPECT_EQ(GetBytes(0x70000010, 16), GetBytes(kStart, 16)) << "origin";
    if (hit) {
      EXPECT_EQ(Get32(0x70000058), Bits(k.first_t));
      EXPECT_EQ(Get32(0x70000054), Bits(k.first_t));
      EXPECT_EQ(Get32(kRecord + 0), Bits(k.px));
      EXPECT_EQ(Get32(kRecord + 4), Bits(k.py));
      EXPECT_EQ(Get32(kRecord + 8), Bits(0.0f + k.dz * k.first_t));
      // Walked up to the hit block only: one circle test per block that reached it.
      EXPECT_LE(r.circle_f12.size(), static_cast<size_t>(k.first_block + 1));
    } else {
      EXPECT_EQ(Get32(0x70000058), Bits(10.0f));
    }
    for (const u32 f12 : r.circle_f12) EXPECT_EQ(f12, Bits(13.0f)) << "radius + L";
    for (u32 a : {0x70000050u, 0x7000005Cu, 0x70000060u, 0x70000064u}) EXPECT_EQ(Get32(a), 0xCDCDCDCDu) << a;
  }
}

TEST(ViewAndFirstHit, WallFacingXIsProjectedOnYAndZ) {
  // The wall turned into the plane x = 3 (N = (6, 0, 0)), met along +x: only the projection that
  // drops x sees the triangle (the others have det = 0).
  PutWalls({{3, 0, false, true}});
  EXPECT_EQ(Cast(game::kStageLine, 0, 0, 0, 0x14FF78, 1).v0, 1u);
  EXPECT_EQ(Get32(kOut + 0), Bits(3.0f));
  EXPECT_EQ(Get32(kOut + 8), 0u);
  EXPECT_EQ(Get32(0x70000058), Bits(3.0f));
  Poison(kRecord, 16);
  EXPECT_EQ(Cast(kFirstHit, 0, 0, 0, 0x1504EC, 1).v0, 1u);
  EXPECT_EQ(Get32(0x70000058), Bits(3.0f));
  EXPECT_EQ(Get32(kRecord + 0), Bits(3.0f));
  // Beside the triangle at z = 1.5, y = 0.5: a projection that dropped z would let it in.
  EXPECT_EQ(Cast(game::kStageLine, 0, 0.5f, 0, 0x14FF78, 1, 1.5f).v0, 0u);
  EXPECT_EQ(Cast(kFirstHit, 0, 0.5f, 0, 0x1504EC, 1, 1.5f).v0, 0u);
}

TEST(ViewAndFirstHit, LoopHeads) {
  PutWalls({{4}});
  EXPECT_EQ(Cast(game::kStageLine, 0, 0, 1, 0x14FF78).heads,
            (std::vector<u32>{0x14FF20, 0x14FFC8, 0x1500C8, 0x1500D8}));
  EXPECT_EQ(Cast(kFirstHit, 0, 0, 1, 0x1504EC).heads, (std::vector<u32>{0x150498, 0x150540, 0x150638, 0x150648}));
  // A back face passes the view collision's band head; five vertices add one single.
  PutWalls({{-4}});
  PutRecord(kMesh, {U32(0, 1), U32(4, kStrips), U32(8, kVerts), U32(12, 5)});
  EXPECT_EQ(Cast(game::kStageLine, 0, 0, -1, 0x14FF78).heads,
            (std::vector<u32>{0x14FF20, 0x14FFC8, 0x150060, 0x1500C8, 0x1500D8, 0x15017C}));
  EXPECT_EQ(Cast(kFirstHit, 0, 0, -1, 0x1504EC).heads,
            (std::vector<u32>{0x150498, 0x150540, 0x1505D8, 0x150638, 0x150648}));
}

}  // namespace
