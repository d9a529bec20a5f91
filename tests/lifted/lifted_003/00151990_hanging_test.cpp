// Tests of the triangle contact test for hanging bodies (generated/guest/lifted_003/00151990.cpp)
// with the game's own vector difference and normalise and, for the far case, a recording stand-in
// for the crossing test. The triangle V0 = (4, 0, 0), V1 = (0, 0, 0), V2 = (0, 0, 4) has
// N = E01 x E21 = (0, -16, 0) and N' = (0, -1, 0); the body has radius 1 and height 2, so its
// clearance c is P.y. In x and z, u = P.x / 4 and v = P.z / 4. The hypotenuse V2-V0 runs along
// (-1, 0, 1) / sqrt 2, so the general edge test's slope m is -1 and the distance from P to its
// line is |P.x + P.z - 4| / sqrt 2 (its square 0.5 at P = (2.5, _, 2.5)); all values exact.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kHanging = 0x001531F8, kCrossing = 0x00151990, kSub = 0x00276940, kNorm = 0x0028A600;
constexpr u32 kScratch = 0x70000000, kHit = 0x70000050, kClear = 0x70000054;
constexpr u32 kTri = 0x00680000;
constexpr u32 kPoison = 0xCDCDCDCD;
constexpr u32 kInside = 0x0015351C, kEdges = 0x001535D8, kEdgeCall = 0x001536B4, kCorners = 0x00153834;
constexpr u32 kReturn = 0x001538F8, kAlongX = 0x00153734;

u32 Bits(float f) { return std::bit_cast<u32>(f); }

struct Setup {
  float px, py, pz;
  float g = 0, h = 2, flat = 0.5f;
  float slope_high = -2, slope_low = -3;  // no slope band by default
  float far_high = 1.1f, far_low = -1.1f;
};

struct Seen {
  u32 flag, clear, y;
  std::vector<u32> heads;
};

Seen RunHanging(const Setup& k) {
  GuestTable table;
  for (u32 a : {kHanging, kCrossing, kSub, kNorm}) AddGameRow(table, a);
  table.Register();
  PutRecord(kTri, {F32(0, 4), F32(12, 1), F32(0x1C, 2), F32(0x28, 4), F32(0x2C, 3)});
  PutF32(0x0043DCC0, k.flat);
  PutF32(0x004408B8, k.g);
  PutF32(0x0043DCC4, k.far_high);
  PutF32(0x0043DCC8, k.far_low);
  PutF32(0x0043DCCC, k.slope_high);
  PutF32(0x0043DCD0, k.slope_low);
  for (u32 a : {0x0043DCD4u, 0x0043DCDCu}) PutF32(a, 0.01f);
  for (u32 a : {0x0043DCD8u, 0x0043DCE0u}) PutF32(a, -0.01f);
  Poison(kScratch, 128, 0xCD);
  Put32(kHit, 1);
  PutRecord(0x70000010, {F32(0, k.px), F32(4, k.py), F32(8, k.pz), F32(12, 0)});
  PutF32(0x70000058, 1);
  PutF32(0x7000005C, k.h);
  MemorySnapshot snap({{kScratch, 128}, {kTri, 0x30}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kTri, kTri + 0x10, kTri + 0x20, 0x70000010});
  Seen s{};
  {
    LoopHeads heads(ctx);
    CallGuest(ctx, kHanging);
    s.heads = heads.Heads();
  }
  s.flag = Get32(kHit);
  s.clear = Get32(kClear);
  s.y = Get32(kScratch + 4);
  if (s.flag == 1) {
    EXPECT_EQ(ctx.gpr[lifted::kV0], 1u);
    EXPECT_EQ(snap.ChangesOutside({{kScratch + 4, 4}, {kHit, 8}}), "") << "only the flag and the height";
  } else {
    EXPECT_EQ(snap.ChangesOutside({{kHit, 8}}), "");
  }
  EXPECT_EQ(Get32(kTestSp - 272 + 256), FloatCanary(20)) << "f20 saved";
  return s;
}

TEST(HangingContact, InsideEdgeAndCornerTests) {
  struct Case {
    float px, pz;
    bool hit;
    std::vector<u32> heads;
  } cases[] = {
      {1, 1, true, {}},                                   // inside
      {3, 1, true, {}},                                   // u + v = 1 exactly
      {1, 0, true, {}},                                   // v = 0 on the edge V1-V0
      {2, -0.5f, true, {kEdgeCall}},                      // region 0, edge along x, 0.5 across
      {2, -1, false, {kEdgeCall, kCorners}},              // across = R: the corners, none within R
      {-0.5f, 2, true, {kEdges}},                         // region 1, edge along z
      {-1, 2, false, {kEdges, kCorners}},                 //
      {-0.5f, -0.5f, true, {kCorners}},                   // region 3: V1 within R
      // region 2: d.x = -0.707 is below the along-z band's upper word but not above its lower one
      // (a unit at the along-x check), then the general test: dist2 = 0.5
      {2.5f, 2.5f, true, {kEdges, kEdgeCall, kAlongX}},
      {3, 3, false, {kEdges, kEdgeCall, kAlongX, kCorners}},  // dist2 = 2
      // region 0 past V0: the endpoint offsets multiply to 2.25, not below G; V0 within R
      {4.5f, -0.5f, true, {kEdgeCall, kCorners}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.px << " " << k.pz);
    const Seen s = RunHanging({.px = k.px, .py = 1, .pz = k.pz});
    EXPECT_EQ(s.flag, k.hit ? 1u : 0u);
    EXPECT_EQ(s.clear, Bits(1));
    if (k.hit) {
      EXPECT_EQ(s.y, Bits(0)) << "P.y - c";
    }
    EXPECT_EQ(s.heads, k.heads);
  }
}

}  // namespace
