// Tests of the line-of-sight clip (generated/guest/lifted_003/0014b1d8.cpp), with the game's own
// quadword copy, matrix load, vector scale and sum and stand-ins for the circle and sphere
// pre-tests: walls of one triangle, (-1, -1, 0), (1, -1, 0), (0, 2, 0) in block space, moved to
// z = k by each block's matrix, crossed by lines along z. For such a wall the line test's numbers
// are exact in single precision (N = a x b = (0, 0, -6), N.D = -6 for D = (0, 0, 1), t = k; the
// weights w = c1 / 6 and s = c2 / 6 with c0 = 6), so each case's hit or miss and distance follow
// from the geometry alone: the nearest wall within the reach, both faces, the parallel band, the
// edges, the skipped blocks, and the loop heads.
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

constexpr u32 kCounts = 0x00710000, kBlocks = 0x00720000, kBounds = 0x00730000, kMesh = 0x00740000, kMesh3 = 0x00740100;
constexpr u32 kVerts = 0x00750000, kStrips = 0x00760000;
constexpr u32 kStart = 0x00770000, kDir = 0x00770010, kOut = 0x00770020;
constexpr u32 kBuffer = 0x70000100;

struct Wall {
  float z;
  u16 flags = 0;
  bool three_vertices = false;
};

void PutWalls(const std::vector<Wall>& walls) {
  Put32(game::kObjectTableWord, kBlocks);
  Put32(game::kStageData, kCounts);
  Put16(kCounts, static_cast<u16>(walls.size()));
  PutF32(0x00440890, 0.0f);     // lower bound of t and the weights
  PutF32(0x0043DC30, -0.001f);  // the parallel band
  PutF32(0x0043DC34, 0.001f);
  for (size_t i = 0; i < walls.size(); ++i) {
    const u32 b = kBlocks + 384 * static_cast<u32>(i);
    Put16(b + 2, walls[i].flags);
    const float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, walls[i].z, 1};
    for (u32 k = 0; k < 16; ++k) PutF32(b + 0x40 + 4 * k, m[k]);
    Put32(b + 0xB8, walls[i].three_vertices ? kMesh3 : kMesh);
    Put32(b + 0xC0, kBounds);
  }
  PutF32(kBounds + 0x1C, 6.5f);
  PutRecord(kMesh, {U32(0, 1), U32(4, kStrips), U32(8, kVerts), U32(12, 4)});
  PutRecord(kMesh3, {U32(0, 1), U32(4, kStrips), U32(8, kVerts), U32(12, 3)});
  const float v[4][3] = {{-1, -1, 0}, {1, -1, 0}, {0, 2, 0}, {9, 9, 9}};
  for (u32 k = 0; k < 4; ++k) {
    PutF32(kVerts + 16 * k, v[k][0]);
    PutF32(kVerts + 16 * k + 4, v[k][1]);
    PutF32(kVerts + 16 * k + 8, v[k][2]);
    PutF32(kVerts + 16 * k + 12, 1.0f);
  }
  Put16(kStrips, 3);
  for (u32 e = 0; e < 3; ++e) Put32(kStrips + 32 + 16 * e, kBuffer + 16 * e);
}

struct Sight {
  u64 v0;
  std::vector<u32> circle_f12;  // R + sphere radius at each block's circle test
  RecordList<u32> heads;
};

Sight Clip(float px, float py, float dz, float dx = 0.0f, u32 out = kOut) {
  GuestTable table;
  for (u32 a : {game::kSight, game::kCopyQuadword, game::kLoadMatrixRegisters, game::kScale, game::kAdd})
    AddGameRow(table, a);
  table.Register();
  PutRecord(kStart, {F32(0, px), F32(4, py), F32(8, 0), F32(12, 7.0f)});
  PutRecord(kDir, {F32(0, dx), F32(4, 0), F32(8, dz), F32(12, 5.0f)});
  StandIns s;
  s.Add(game::kCircle, StandIns::Returns(0));
  s.Add(game::kSphere, StandIns::Returns(0));
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kStart, kDir, out});
  SetFloatArg(ctx, 0, 10.0f);
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kSight, Returns::kWord);
  Sight r{ctx.gpr[lifted::kV0], {}, heads.Heads()};
  for (const auto& call : s.Calls(game::kCircle)) r.circle_f12.push_back(call.fpr[0]);
  for (const auto& call : s.Calls(game::kSphere)) {
    EXPECT_EQ(call.Arg(0), Arg32(kBounds + 0x10));
    EXPECT_EQ(call.Arg(1), Arg32(0x70000010));
    EXPECT_EQ(call.Arg(2), Arg32(kDir));
    EXPECT_EQ(call.fpr[0], Bits(6.5f));
    EXPECT_EQ(call.Ra(), 0x14E5A0u);
  }
  return r;
}

TEST(SightClip, NearestWallWithinTheReach) {
  struct Case {
    const char* what;
    std::vector<Wall> walls;
    float px, py, dz, dx;
    u64 v0;
    float x, z;  // the result's x and z (y = py)
    std::vector<float> reach;  // R at each block's circle test
  } cases[] = {
      {"no blocks", {}, 0, 0, 1, 0, 0, 0, 10, {}},
      {"one wall", {{3}}, 0, 0, 1, 0, 1, 0, 3, {10}},
      {"5, 3, 2", {{5}, {3}, {2}}, 0, 0, 1, 0, 1, 0, 2, {10, 5, 3}},
      {"3, 2, 5", {{3}, {2}, {5}}, 0, 0, 1, 0, 1, 0, 2, {10, 3, 2}},
      {"at the reach", {{10}}, 0, 0, 1, 0, 1, 0, 10, {10}},
      {"beyond the reach", {{10.5f}}, 0, 0, 1, 0, 0, 0, 10, {10}},
      {"behind the start", {{-1}}, 0, 0, 1, 0, 0, 0, 10, {10}},
      {"back face", {{-3}}, 0, 0, -1, 0, 1, 0, -3, {10}},
      {"parallel", {{0}}, 0, 0, 0, 1, 0, 10, 0, {10}},
      {"beside the triangle", {{3}}, 5, 0, 1, 0, 0, 5, 10, {10}},
      {"on an edge", {{3}}, 0, -1, 1, 0, 1, 0, 3, {10}},
      {"on a vertex", {{3}}, -1, -1, 1, 0, 1, -1, 3, {10}},
      {"flag 0x0020", {{3, 0x0020}}, 0, 0, 1, 0, 0, 0, 10, {}},
      {"flag 0x0002", {{3, 0x0002}}, 0, 0, 1, 0, 0, 0, 10, {}},
      {"other flags", {{3, 0xFFDD}}, 0, 0, 1, 0, 1, 0, 3, {10}},
      {"three vertices", {{3, 0, true}}, 0, 0, 1, 0, 0, 0, 10, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    PutWalls(k.walls);
    Poison(kOut, 16);
    const Sight r = Clip(k.px, k.py, k.dz, k.dx);
    EXPECT_EQ(r.v0, k.v0);
    EXPECT_EQ(Get32(kOut + 0), Bits(k.x));
    EXPECT_EQ(Get32(kOut + 4), Bits(k.py));
    EXPECT_EQ(Get32(kOut + 8), Bits(k.z));
    EXPECT_EQ(Get32(kOut + 12), Bits(7.0f)) << "w is P's";
    std::vector<u32> want;
    for (float reach : k.reach) want.push_back(Bits(reach + 6.5f));
    EXPECT_EQ(r.circle_f12, want);
  }
}

TEST(SightClip, InPlaceAndLoopHeads) {
  PutWalls({{4}});
  PutRecord(kStart, {});
  const Sight r = Clip(0.5f, 0, 1, 0, kStart);
  EXPECT_EQ(r.v0, 1u);
  EXPECT_EQ(Get32(kStart + 0), Bits(0.5f));
  EXPECT_EQ(Get32(kStart + 8), Bits(4.0f));
  EXPECT_EQ(Get32(kStart + 12), Bits(7.0f));
  EXPECT_EQ(Get32(0x70000058), Bits(4.0f));
  EXPECT_EQ(Get32(0x70000054), Bits(4.0f));
  EXPECT_EQ(r.heads, (std::vector<u32>{0x14E520, 0x14E5C8, 0x14E6C8, 0x14E6D8, 0x14E77C}));
  // A parallel line never reaches the plane-distance step.
  PutWalls({{4}});
  const Sight p = Clip(0, 0, 0, 1);
  EXPECT_EQ(p.heads, (std::vector<u32>{0x14E520, 0x14E5C8, 0x14E6C8, 0x14E6D8}));
}

}  // namespace
