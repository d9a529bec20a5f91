// Tests of the sphere-against-triangle face test (generated/guest/lifted_003/0014ea18.cpp) with
// the game's own normalisation, vector scale, sum, difference and quadword copy. The triangle of
// the cases, V0 = (0, 0, 0), V1 = (10, 0, 0), V2 = (0, 0, 10), has c = e1 x e2 =
// (0, 100, 0) and n = (0, 1, 0); a centre (x, y, z) then has s = -y, foot (x, 0, z), and, in the
// (z, x) plane with D = 100, t2 = z / 10 and t1 = 1 - (x + z) / 10 (worked by hand). The unit
// normal comes from VU0 and the weights from divisions, so those values are checked to within
// the rounding; the exits, the flags, the w lanes and what is left alone are exact.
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

constexpr u32 kFace = 0x00150D00;
constexpr u32 kV0 = 0x00700000, kV1 = 0x00700010, kV2 = 0x00700020, kC = 0x00700030;
constexpr u32 kPoint = 0x70000000, kNormal = 0x70000020, kFlag = 0x70000050, kDistance = 0x70000054;

struct Tri {
  float v[3][3];
};
constexpr Tri kFloor{{{0, 0, 0}, {10, 0, 0}, {0, 0, 10}}};

struct Face {
  u64 v0;
  u32 f0, f1, f12;
  u32 caller_sp;
  RecordList<u32> heads;
};

Face Touch(const Tri& t, float cx, float cy, float cz, float r, float m = 0.0f) {
  GuestTable table;
  for (u32 a : {kFace, game::kNorm, game::kCopyQuadword, game::kAdd, game::kVectorSub, game::kScale})
    AddGameRow(table, a);
  table.Register();
  const u32 at[3] = {kV0, kV1, kV2};
  for (int k = 0; k < 3; ++k) {
    PutRecord(at[k], {F32(0, t.v[k][0]), F32(4, t.v[k][1]), F32(8, t.v[k][2]), F32(12, 3.0f + k)});
  }
  PutRecord(kC, {F32(0, cx), F32(4, cy), F32(8, cz), F32(12, 9.0f)});
  PutF32(0x004408A0, m);
  Put32(kFlag, 0x55);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kV0, kV1, kV2, kC});
  SetFloatArg(ctx, 0, r);
  const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
  LoopHeads heads(ctx);
  const GuestResult g = CallGuest(ctx, kFace);
  EXPECT_EQ(ctx.gpr[lifted::kA3], static_cast<u64>(kC));
  EXPECT_EQ(ctx.gpr[lifted::kAt], static_cast<u64>(kPoint));
  EXPECT_EQ(ctx.gpr[lifted::kV1], static_cast<u64>(kNormal));
  return {g.v0, ctx.fpr[0], ctx.fpr[1], ctx.fpr[12], sp, heads.Heads()};
}

TEST(SphereFaceTest, ExitsOverTheFloorTriangle) {
  enum Exit { kAbove = 1, kBelow = 2, kWeight = 3, kSum = 4, kHit = 5 };
  struct Case {
    const char* what;
    float cx, cy, cz, r, m;
    Exit exit;
    float t1, t2;  // the weights, for exits 3, 4 and the hit
  } cases[] = {
      {"centre 1 above, |s| < r: a hit", 2, 1, 3, 1.5f, 0, kHit, 0.5f, 0.3f},
      {"centre below, s = 2 >= r", 2, -2, 3, 1.5f, 0, kAbove, 0, 0},
      {"centre too high, s = -2 < -r", 2, 2, 3, 1.5f, 0, kBelow, 0, 0},
      {"r = 0", 2, 0.5f, 3, 0, 0, kBelow, 0, 0},
      {"negative r", 2, 0, 3, -1, 0, kAbove, 0, 0},
      {"foot beyond V1V0 (t2 < 0)", 2, 1, -1, 1.5f, 0, kWeight, 0, -0.1f},
      {"foot beyond V1V2 (t1 < 0)", 8, 1, 8, 1.5f, 0, kWeight, -0.6f, 0.8f},
      {"foot beyond V0V2 (t1 + t2 > 1)", -1, 1, 3, 1.5f, 0, kSum, 0.8f, 0.3f},
      {"m above both weights' floor", 2, 1, 3, 1.5f, 0.4f, kWeight, 0.5f, 0.3f},
      {"negative m lets t2 < 0 in", 2, 1, -1, 1.5f, -0.5f, kHit, 0.9f, -0.1f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Poison(kPoint, 16);
    Poison(kDistance, 4);
    const Face f = Touch(kFloor, k.cx, k.cy, k.cz, k.r, k.m);
    EXPECT_TRUE(f.heads.empty());
    EXPECT_EQ(Get32(kFlag), k.exit == kHit ? 1u : 0u);
    // faceNormal = c * k with k = 1/sqrt(2 c.x^2 + c.y^2 + c.z^2) = 1/100, w = V0.w.
    EXPECT_EQ(Get32(kNormal + 0), 0u);
    EXPECT_NEAR(GetF32(kNormal + 4), 1.0f, 2e-7);
    EXPECT_EQ(Get32(kNormal + 8), 0u);
    EXPECT_EQ(Get32(kNormal + 12), Bits(3.0f));
    const bool plane_passed = k.exit >= kWeight;
    if (plane_passed) {
      EXPECT_NEAR(GetF32(kDistance), -k.cy, 1e-6);
      EXPECT_EQ(f.f12, Get32(kDistance)) << "f12 = s";
    } else {
      EXPECT_EQ(Get32(kDistance), 0xCDCDCDCDu);
      EXPECT_EQ(f.f12, Bits(k.r));
      EXPECT_EQ(f.v0, static_cast<u64>(f.caller_sp - 128));
    }
    switch (k.exit) {
      case kAbove:
        EXPECT_NEAR(std::bit_cast<float>(f.f0), -k.cy, 1e-6) << "q = -n.C";
        EXPECT_EQ(f.f1, 0u) << "n.z * V1.z";
        break;
      case kBelow:
        EXPECT_EQ(f.f0, Bits(-k.r));
        EXPECT_EQ(f.f1, 0u);
        break;
      case kWeight:
        EXPECT_EQ(f.v0, 0x440000u);
        EXPECT_EQ(f.f0, Bits(k.m));
        EXPECT_NEAR(std::bit_cast<float>(f.f1), k.t2, 1e-6);
        break;
      case kSum:
      case kHit:
        EXPECT_EQ(f.v0, 1u);
        EXPECT_EQ(f.f0, Bits(1.0f));
        EXPECT_NEAR(std::bit_cast<float>(f.f1), k.t1 + k.t2, 1e-6);
        break;
    }
    if (k.exit == kHit) {
      EXPECT_NEAR(GetF32(kPoint + 0), k.cx, 1e-6);
      EXPECT_NEAR(GetF32(kPoint + 4), 0.0f, 1e-6);
      EXPECT_NEAR(GetF32(kPoint + 8), k.cz, 1e-6);
      EXPECT_EQ(Get32(kPoint + 12), Bits(9.0f)) << "w = C.w";
    } else {
      EXPECT_EQ(GetBytes(kPoint, 16), std::vector<u8>(16, 0xCD));
    }
  }
}

TEST(SphereFaceTest, NormalScaleAndDegenerateTriangle) {
  // A wall x = 5: c = (-100, 0, 0), so faceNormal.x = -100 / sqrt(2 * 100^2) = -1/sqrt 2.
  const Tri wall{{{5, 0, 0}, {5, 10, 0}, {5, 0, 10}}};
  const Face w = Touch(wall, 5.5f, 3, 3, 1);
  EXPECT_NEAR(GetF32(kNormal + 0), -0.70710678f, 2e-7);
  EXPECT_EQ(Get32(kNormal + 4), 0u);
  EXPECT_EQ(Get32(kNormal + 8), 0u);
  EXPECT_EQ(Get32(kFlag), 1u) << "the test itself works with the unit normal";
  EXPECT_EQ(w.v0, 1u);
  // Coincident corners: c = +0, Q the largest float, faceNormal +0; n = 0 and s = 0 pass the
  // plane test; D = 0 makes both weights the largest float and the sum passes 1.0: exit 4.
  const Tri point{{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}};
  Poison(kPoint, 16);
  const Face d = Touch(point, 2, 2, 2, 1);
  EXPECT_EQ(GetBytes(kNormal, 12), std::vector<u8>(12, 0));
  EXPECT_EQ(Get32(kNormal + 12), Bits(3.0f));
  EXPECT_EQ(Get32(kDistance), 0u);
  EXPECT_EQ(Get32(kFlag), 0u);
  EXPECT_EQ(d.v0, 1u);
  EXPECT_EQ(d.f1, 0x7F7FFFFFu);
  EXPECT_EQ(GetBytes(kPoint, 16), std::vector<u8>(16, 0xCD));
}

}  // namespace
