// Tests of the ray test against the stage (generated/guest/lifted_003/0014ea18.cpp), with the
// game's own quadword copy, matrix load, vector scale and sum, the real sphere pre-test and a
// recording stand-in for the circle pre-test (not yet translated). Each block holds one triangle,
// (-1, -1, 0), (1, -1, 0), (0, 2, 0) in block space, moved to z = k by the block's matrix; rays
// start at (px, py, 0) (w = 7) and run along a unit axis (w = 5) for L = 10. For such a wall the
// numbers are exact in single precision: N = A x B = (0, 0, -6), N.d = -6 for d = (0, 0, 1),
// num = -6k and t = k; the projection drops z (x and y squares are 0) and det = 6. So each case's
// hit, distance, end point and halfReach (= T/2 with H = 1) follow from the geometry alone.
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
constexpr u32 kBuffer = 0x70000100, kRecord = 0x70000000;

struct Wall {
  float z;
  u16 flags = 0;
  bool three_vertices = false;
  float min_y = -1;
  bool facing_x = false;  // block x and z exchanged: the wall lies in the plane x = z here
};

void PutWalls(const std::vector<Wall>& walls) {
  Put32(game::kObjectTableWord, kBlocks);
  Put32(game::kStageData, kCounts);
  Put16(kCounts, static_cast<u16>(walls.size()));
  PutF32(0x00440894, 0.0f);     // c0
  PutF32(0x0043DC38, -0.001f);  // the parallel band c1 .. c2
  PutF32(0x0043DC3C, 0.001f);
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
    PutF32(b + 0x148, walls[i].min_y);
    PutF32(b + 0x14C, 2.0f);
    PutRecord(bounds, {F32(16, walls[i].facing_x ? k : 0), F32(20, 0), F32(24, walls[i].facing_x ? 0 : k),
                       F32(28, 3.0f), F32(52, 2.5f)});
  }
  PutRecord(kMesh, {U32(0, 1), U32(4, kStrips), U32(8, kVerts), U32(12, 4)});
  PutRecord(kMesh3, {U32(0, 1), U32(4, kStrips), U32(8, kVerts), U32(12, 3)});
  const float v[4][3] = {{-1, -1, 0}, {1, -1, 0}, {0, 2, 0}, {9, 9, 9}};
  for (u32 k = 0; k < 4; ++k) {
    PutRecord(kVerts + 16 * k, {F32(0, v[k][0]), F32(4, v[k][1]), F32(8, v[k][2]), F32(12, 1.0f)});
  }
  Put16(kStrips, 3);
  for (u32 e = 0; e < 3; ++e) Put32(kStrips + 32 + 16 * e, kBuffer + 16 * e);
  Put16(kStrips + 32 + 12, 0x8001);  // the triangle's attribute, negative as a halfword
}

struct Hit {
  u64 v0, fp;
  std::vector<u32> circle_f12;  // halfReach + flatRadius at each block's circle test
  RecordList<u32> heads;
};

Hit Cast(float px, float py, float dx, float dz, float pz = 0) {
  GuestTable table;
  for (u32 a : {game::kRayTest, game::kCopyQuadword, game::kLoadMatrixRegisters, game::kScale, game::kAdd,
                game::kVectorSub, game::kSphere})
    AddGameRow(table, a);
  table.Register();
  PutRecord(kStart, {F32(0, px), F32(4, py), F32(8, pz), F32(12, 7.0f)});
  PutRecord(kDir, {F32(0, dx), F32(4, 0), F32(8, dz), F32(12, 5.0f)});
  StandIns s;
  s.Add(game::kCircle, StandIns::Returns(0));
  s.Add(game::kSqrt);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kStart, kDir, kOut});
  SetFloatArg(ctx, 0, 10.0f);
  const u64 fp = ctx.gpr[lifted::kFp];
  LoopHeads heads(ctx);
  const GuestResult g = CallGuest(ctx, game::kRayTest);
  Hit r{g.v0, fp, {}, heads.Heads()};
  EXPECT_TRUE(s.Calls(game::kSqrt).empty());
  for (const auto& call : s.Calls(game::kCircle)) {
    r.circle_f12.push_back(call.fpr[0]);
    EXPECT_EQ(call.Ra(), 0x14EBC4u);
    EXPECT_EQ(call.Arg(1), static_cast<u64>(call.Sp())) << "the midpoint at the frame's base";
  }
  return r;
}

TEST(RayTest, NearestTriangleAndRecord) {
  struct Case {
    const char* what;
    std::vector<Wall> walls;
    float px, py, dx, dz;
    int block;       // the block hit, -1 for none
    float t;         // T: the hit's distance or L
    std::vector<float> reach;  // halfReach at each block's circle test
  } cases[] = {
      {"no blocks", {}, 0, 0, 0, 1, -1, 10, {}},
      {"one wall", {{3}}, 0, 0, 0, 1, 0, 3, {5}},
      {"5, 3, 2", {{5}, {3}, {2}}, 0, 0, 0, 1, 2, 2, {5, 2.5f, 1.5f}},
      {"3, 2, 5", {{3}, {2}, {5}}, 0, 0, 0, 1, 1, 2, {5, 1.5f, 1}},
      {"equal distances: the later one", {{3}, {3}}, 0, 0, 0, 1, 1, 3, {5, 1.5f}},
      {"at the reach", {{10}}, 0, 0, 0, 1, 0, 10, {5}},
      {"beyond the reach", {{10.5f}}, 0, 0, 0, 1, -1, 10, {5}},
      {"back face", {{-3}}, 0, 0, 0, -1, 0, 3, {5}},
      {"parallel", {{0}}, 0, 0, 1, 0, -1, 10, {5}},
      {"beside the triangle", {{3}}, 5, 0, 0, 1, -1, 10, {5}},
      {"on a corner", {{3}}, 1, -1, 0, 1, 0, 3, {5}},
      {"wall facing x, projected on y and z", {{3, 0, false, -1, true}}, 0, 0, 1, 0, 0, 3, {5}},
      {"on the far corner", {{3}}, 0, 2, 0, 1, 0, 3, {5}},
      {"flag 0x0002", {{3, 0x0002}}, 0, 0, 0, 1, -1, 10, {}},
      {"flag 0x0020 alone", {{3, 0x0020}}, 0, 0, 0, 1, 0, 3, {5}},
      {"three vertices", {{3, 0, true}}, 0, 0, 0, 1, -1, 10, {}},
      {"block below the ray", {{3, 0, false, 0.5f}}, 0, 0, 0, 1, -1, 10, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    PutWalls(k.walls);
    Poison(kOut, 16);
    Poison(kRecord, 0x68);
    const Hit r = Cast(k.px, k.py, k.dx, k.dz);
    const bool hit = k.block >= 0;
    EXPECT_EQ(r.v0, hit ? 0xFFFFFFFFFFFF8001ull : r.fp) << "the attribute, or s8's value";
    EXPECT_EQ(Get32(0x70000050), hit ? 1u : 0u);
    EXPECT_EQ(Get32(0x70000058), Bits(k.t));
    if (hit) {
      EXPECT_EQ(Get32(0x70000054), Bits(k.t));
      EXPECT_EQ(Get16(0x70000064), static_cast<u16>(k.block));
    } else {
      EXPECT_EQ(Get32(0x70000054), 0xCDCDCDCDu);
      EXPECT_EQ(Get16(0x70000064), 0xCDCDu);
    }
    EXPECT_EQ(GetBytes(0x70000020, 16), std::vector<u8>(16, 0xCD)) << "faceNormal untouched";
    // point = d * T (w = d.w); the output = O + d * T (w = O.w).
    EXPECT_EQ(Get32(kRecord + 0), Bits(k.dx * k.t));
    EXPECT_EQ(Get32(kRecord + 8), Bits(k.dz * k.t));
    EXPECT_EQ(Get32(kRecord + 12), Bits(5.0f));
    EXPECT_EQ(Get32(kOut + 0), Bits(k.px + k.dx * k.t));
    EXPECT_EQ(Get32(kOut + 4), Bits(k.py));
    EXPECT_EQ(Get32(kOut + 8), Bits(k.dz * k.t));
    EXPECT_EQ(Get32(kOut + 12), Bits(7.0f));
    EXPECT_EQ(GetBytes(0x70000010, 16), GetBytes(kStart, 16)) << "origin";
    std::vector<u32> want;
    for (float reach : k.reach) want.push_back(Bits(reach + 2.5f));
    EXPECT_EQ(r.circle_f12, want);
  }
}

TEST(RayTest, WallFacingXBesideTheTriangle) {
  // The turned wall in the plane x = 3, met along +x at z = 1.5, y = 0.5: inside the box, outside
  // the triangle (-1, -1), (1, -1), (0, 2) in (z, y); a projection that dropped z would see a
  // degenerate triangle (det = 0) and let the point in.
  PutWalls({{3, 0, false, -1, true}});
  Cast(0, 0.5f, 1, 0, 1.5f);
  EXPECT_EQ(Get32(0x70000050), 0u);
  EXPECT_EQ(Get32(0x70000058), Bits(10.0f));
}

TEST(RayTest, LoopHeadsAndBox) {
  PutWalls({{4}});
  const Hit r = Cast(0.5f, 0, 0, 1);
  EXPECT_EQ(r.heads, (std::vector<u32>{0x14EB50, 0x14EC10, 0x14ED08, 0x14ED18}));
  // The box of the last triangle, widened by halfReach = 5 in x and z: x -6 .. 6, y -1 .. 2,
  // z -1 .. 9; halfReach, dropY after the hit at 4: 2 and 0.
  EXPECT_EQ(Get32(0x70000030), Bits(-6.0f));
  EXPECT_EQ(Get32(0x70000034), Bits(-1.0f));
  EXPECT_EQ(Get32(0x70000038), Bits(-1.0f));
  EXPECT_EQ(Get32(0x70000040), Bits(6.0f));
  EXPECT_EQ(Get32(0x70000044), Bits(2.0f));
  EXPECT_EQ(Get32(0x70000048), Bits(9.0f));
  EXPECT_EQ(Get32(0x70000060), Bits(2.0f));
  EXPECT_EQ(Get32(0x7000005C), Bits(0.0f));
  // A back face passes the band's loop head; five vertices add one single.
  PutWalls({{-4}});
  PutRecord(kMesh, {U32(0, 1), U32(4, kStrips), U32(8, kVerts), U32(12, 5)});
  const Hit b = Cast(0, 0, 0, -1);
  EXPECT_EQ(b.heads, (std::vector<u32>{0x14EB50, 0x14EC10, 0x14ECA8, 0x14ED08, 0x14ED18, 0x14EE90}));
}

TEST(RayTest, TiltedTriangleRoundsTowardZero) {
  // p0 = (-1, -1, 3), p1 = (1, -1.5, 3.5), p2 = (0, 2, 3.25): A, B and N = (1.625, 0, -6.5) are
  // exact; the origin (0.1, 0.2, 0.3) and the direction (0.05, -0.03, 0.9985) are not. The
  // distance t = 0x40411a7c comes from an exact-rational model that rounds each FPU operation
  // toward zero to single precision, in the grouping of the plane and inside steps (Python
  // fractions + numpy float32; round-to-nearest gives 0x40411a7b); the model's u = 0.156,
  // v = 0.438 put the point well inside.
  PutWalls({{0}});
  const float v[3][3] = {{-1, -1, 3}, {1, -1.5f, 3.5f}, {0, 2, 3.25f}};
  for (u32 k = 0; k < 3; ++k) {
    PutRecord(kVerts + 16 * k, {F32(0, v[k][0]), F32(4, v[k][1]), F32(8, v[k][2]), F32(12, 1.0f)});
  }
  PutRecord(kStart, {F32(0, 0.1f), F32(4, 0.2f), F32(8, 0.3f), F32(12, 7.0f)});
  PutRecord(kDir, {F32(0, 0.05f), F32(4, -0.03f), F32(8, 0.9985f), F32(12, 5.0f)});
  GuestTable table;
  for (u32 a : {game::kRayTest, game::kCopyQuadword, game::kLoadMatrixRegisters, game::kScale, game::kAdd,
                game::kVectorSub, game::kSphere})
    AddGameRow(table, a);
  table.Register();
  StandIns s;
  s.Add(game::kCircle, StandIns::Returns(0));
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kStart, kDir, kOut});
  SetFloatArg(ctx, 0, 10.0f);
  CallGuest(ctx, game::kRayTest);
  EXPECT_EQ(Get32(0x70000050), 1u);
  EXPECT_EQ(Get32(0x70000054), 0x40411A7Cu);
  EXPECT_EQ(Get32(0x70000058), 0x40411A7Cu);
  EXPECT_EQ(static_cast<u16>(ctx.gpr[lifted::kV0]), 0x8001u);
}

}  // namespace
