// Tests of the block pre-test, the body cylinder and point-in-column tests and the two triangle box
// pre-tests (generated/guest/lifted_003/00151990.cpp), with the game's own vector difference and
// normalise. Expected values come from the routines' rules on exactly representable
// inputs (differences, squares and the unit vectors along an axis are exact in float32), so the
// boundaries the rules name (on the circle, cylinders that only touch, a body on a widened edge)
// are met exactly.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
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

constexpr u32 kEmpty = 0x001539B0, kColumn = 0x00153B00;
constexpr u32 kScratch = 0x70000000, kHit = 0x70000050;
constexpr u32 kBlock = 0x00600000, kBounds = 0x00600200, kPoint = 0x00610000;
constexpr u32 kA = 0x00620000, kB = 0x00620010;
constexpr u32 kV1 = 0x00630000, kV2 = 0x00630010, kV3 = 0x00630020;
constexpr u64 kV0Sentinel = 0x0000000012345678;

u32 WindowWord(const std::vector<u8>& w, u32 i) {
  return u32{w[4 * i]} | u32{w[4 * i + 1]} << 8 | u32{w[4 * i + 2]} << 16 | u32{w[4 * i + 3]} << 24;
}

TEST(BlockPreTest, CircleAndSquareBoundaries) {
  // Centre (10, 20); the square tests reject first, the circle then; on either counts inside.
  struct Case {
    float r, dx, dz;
    u32 v0;
  } cases[] = {
      {2, 2, 0, 0},         // on the circle along x
      {2, -2, 0, 0},        // on the square's other side
      {2, 0, 2, 0},         //
      {2, 0, -2, 0},        //
      {2, 1.6f, 1.6f, 1},   // r * 0.8 each way: inside the square, outside the circle
      {2, 1.25f, 1.5f, 0},  // s = 3.8125 < 4
      {2, 2.5f, 0, 1},      // beyond x
      {2, -2.5f, 0, 1},     //
      {2, 0, 2.5f, 1},      //
      {2, 0, -2.5f, 1},     //
      {0, 0, 0, 0},         // r = 0 on the centre
      {0, 0.5f, 0, 1},      //
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.r << " " << k.dx << " " << k.dz);
    Rows rows({game::kCircle});
    Put32(kBlock + 192, kBounds);
    PutVec(kBounds + 16, 10, 99, 20, 77);  // the centre at +16 (x) and +24 (z)
    PutVec(kPoint, 10 + k.dx, -5, 20 + k.dz, 88);
    MemorySnapshot snap({{kBlock, 0x300}, {kPoint, 16}, {kScratch, 128}, {kTestSp - 0x100, 0x200}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kBlock, kPoint});
    SetFloatArg(ctx, 0, k.r);
    const GuestResult r = CallGuest(ctx, game::kCircle, Returns::kWord);
    EXPECT_EQ(r.v0, k.v0);
    EXPECT_EQ(snap.Describe(), "") << "writes no memory";
  }
}

TEST(EmptyRoutine, ChangesNothing) {
  Rows rows({kEmpty});
  MemorySnapshot snap({{kScratch, 128}, {kTestSp - 0x100, 0x200}});
  Context ctx = NewGuestContext();
  const Context before = ctx;
  CallGuest(ctx, kEmpty);
  EXPECT_EQ(snap.Describe(), "");
  EXPECT_EQ(0, std::memcmp(ctx.gpr, before.gpr, sizeof ctx.gpr));
}

TEST(CylinderTest, OverlapAndContactPoint) {
  // A at (ax, ay, az) radius ra height ha; B at (bx, by, bz) radius rb height hb. B - A runs along
  // z (or is zero), so the unit direction is exact and the contact x, z are B - rb * n.
  struct Case {
    float ax, ay, az, ra, ha, bx, by, bz, rb, hb;
    bool horizontal;  // the horizontal test passes: contact words written
    bool hit;
    float cx, cy, cz;
  } cases[] = {
      {0, 5, 2, 1, 1, 0, 5, 0, 1, 1, false, false, 0, 0, 0},  // centres 2 apart, radii 1 and 1
      {0, 5, 4, 2, 1, 0, 5, 0, 2, 1, false, false, 0, 0, 0},  // touching: 16 = (2 + 2)^2
      {0, 5, 4, 3, 1, 0, 5, 0, 2, 1, true, true, 0, 5, 2},    // overlap, contact y = A.y
      {0, 6, 4, 3, 1, 0, 5, 0, 2, 1, true, true, 0, 6, 2},    // A.y - ha = B.y exactly: a hit
      {0, 8, 4, 3, 1, 0, 5, 0, 2, 1, true, false, 0, 7, 2},   // A wholly above: y = A.y - ha
      {0, 5, 4, 3, 1, 0, 9, 0, 2, 2, true, false, 0, 7, 2},   // B wholly above: y = B.y - hb
      {0, 4, -4, 3, 2, 0, 5, 0, 2, 1, true, true, 0, 4, -2},  // from the other side
      {3, 5, 4, 1, 1, 3, 5, 4, 1, 1, true, true, 3, 5, 4},    // same x and z: zero direction
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.ay << " " << k.az << " / " << k.by);
    Rows rows({game::kPair, game::kVectorSub, game::kNorm});
    PutVec(kA, k.ax, k.ay, k.az, 11);
    PutVec(kB, k.bx, k.by, k.bz, 12);
    Poison(kScratch, 0x50, 0xCD);
    Put32(kHit, 1);  // an earlier test's flag
    MemorySnapshot snap({{kA, 32}, {kScratch, 128}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kA, kB});
    ctx.gpr[lifted::kV0] = kV0Sentinel;
    SetFloatArg(ctx, 0, k.ra);
    SetFloatArg(ctx, 1, k.ha);
    SetFloatArg(ctx, 2, k.rb);
    SetFloatArg(ctx, 3, k.hb);
    CallGuest(ctx, game::kPair);
    EXPECT_EQ(Get32(kHit), k.hit ? 1u : 0u);
    EXPECT_EQ(ctx.gpr[lifted::kV0], k.hit ? 1u : kV0Sentinel);
    if (k.horizontal) {
      EXPECT_EQ(Get32(0x70000000), Bits(k.cx));
      EXPECT_EQ(Get32(0x70000004), Bits(k.cy));
      EXPECT_EQ(Get32(0x70000008), Bits(k.cz));
      EXPECT_EQ(snap.ChangesOutside({{0x70000000, 12}, {kHit, 4}}), "");
    } else {
      EXPECT_EQ(snap.ChangesOutside({{kHit, 4}}), "") << "nothing but the flag";
    }
    // f20-f23 saved in the 128-byte frame.
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(Get32(kTestSp - 128 + 96 + 8 * i), FloatCanary(20 + i));
  }
}

TEST(CylinderTest, CallsDifferenceThenNormaliseOnTheFrame) {
  Rows rows({game::kPair, game::kVectorSub, game::kNorm});
  PutVec(kA, 0, 5, 4, 11);
  PutVec(kB, 0, 5, 0, 12);
  StandIns s;
  s.Add(game::kVectorSub, [](Context& c) {
    // d = B - A = (0, 0, -4)
    PutVec(static_cast<u32>(c.gpr[lifted::kA0]), 0, 7, -4, 12);
  });
  s.Add(game::kNorm, [](Context& c) { PutVec(static_cast<u32>(c.gpr[lifted::kA0]), 0, 0, -1, 0); });
  s.Capture(game::kNorm, {StandIns::AtRegister(lifted::kA0, 16)});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kA, kB});
  SetFloatArg(ctx, 0, 3);
  SetFloatArg(ctx, 1, 1);
  SetFloatArg(ctx, 2, 2);
  SetFloatArg(ctx, 3, 1);
  CallGuest(ctx, game::kPair);
  const u32 frame = kTestSp - 128;
  ASSERT_EQ(s.Order(), (std::vector<u32>{game::kVectorSub, game::kNorm}));
  const RecordedCall& sub = s.Calls(game::kVectorSub)[0];
  EXPECT_EQ(sub.Arg(0), frame + 16u);
  EXPECT_EQ(sub.Arg(1), kB);
  EXPECT_EQ(sub.Arg(2), kA);
  EXPECT_EQ(sub.Ra(), 0x001539B8u + 16);
  const RecordedCall& norm = s.Calls(game::kNorm)[0];
  EXPECT_EQ(norm.Arg(0), frame + 16u);
  EXPECT_EQ(norm.Arg(1), frame + 16u);
  EXPECT_EQ(norm.Ra(), 0x001539B8u + 24);
  EXPECT_EQ(WindowWord(norm.windows[0], 1), 0u) << "d.y cleared before normalising";
  EXPECT_EQ(Get32(0x70000008), Bits(2.0f));
}

TEST(ColumnTest, VerticalThenHorizontal) {
  // Column B at (0, 5, 0), height 2 (reaching y 3..5), squared radius 4.
  struct Case {
    float ax, ay, az;
    bool v0;
    u32 flag;
  } cases[] = {
      // clang-format off
      {1, 5, 1, true, 1},     // A.y = B.y passes; s = 2 < 4
      {2, 5, 0, true, 0x77},  // s = 4 = f12: no flag, v0 still 1
      {1, 3, 1, true, 1},     // A.y = B.y - h passes
      {1, 5.5f, 1, false, 0x77},
      {1, 2.5f, 1, false, 0x77},
      {3, 4, 0, true, 0x77},  // outside horizontally
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.ax << " " << k.ay);
    Rows rows({kColumn, game::kVectorSub});
    PutVec(kA, k.ax, k.ay, k.az, 11);
    PutVec(kB, 0, 5, 0, 12);
    Poison(kScratch, 128, 0xCD);
    Put32(kHit, 0x77);
    MemorySnapshot snap({{kA, 32}, {kScratch, 128}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kA, kB});
    ctx.gpr[lifted::kV0] = kV0Sentinel;
    SetFloatArg(ctx, 0, 4);
    SetFloatArg(ctx, 1, 2);
    CallGuest(ctx, kColumn);
    EXPECT_EQ(ctx.gpr[lifted::kV0], k.v0 ? 1u : kV0Sentinel);
    EXPECT_EQ(Get32(kHit), k.flag);
    EXPECT_EQ(snap.ChangesOutside({{kHit, 4}}), "");
    EXPECT_EQ(Get32(kTestSp - 48 + 32), FloatCanary(20)) << "f20 saved";
  }
}

// The box pre-tests over the triangle (0, 1, 0), (4, 3, 2), (2, -1, 6): box (0, -1, 0)..(4, 3, 6),
// widened by r = 1 in x and z to (-1, -1, -1)..(5, 3, 7).
struct BoxCase {
  float px, py, pz;
  float extent;  // body height (hanging) or top (standing)
  u32 v0;
};

void RunBox(u32 routine, const BoxCase& k) {
  Rows rows({routine});
  PutVec(kV1, 0, 1, 0, 101);
  PutVec(kV2, 4, 3, 2, 102);
  PutVec(kV3, 2, -1, 6, 103);
  Poison(kScratch, 128, 0xCD);
  PutVec(0x70000010, k.px, k.py, k.pz, 55);
  PutF32(0x70000058, 1);
  PutF32(routine == game::kReject ? 0x7000005C : 0x70000070, k.extent);
  MemorySnapshot snap({{kV1, 48}, {kScratch, 128}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kV1, kV2, kV3});
  ctx.vf[19].u[3] = 0x11111111;
  ctx.vf[20].u[3] = 0x22222222;
  const GuestResult r = CallGuest(ctx, routine, Returns::kWord);
  EXPECT_EQ(r.v0, k.v0);
  // The box is stored whether or not the triangle is rejected; w from the work registers.
  const u32 min[4] = {Bits(-1), Bits(-1), Bits(-1), 0x11111111};
  const u32 max[4] = {Bits(5), Bits(3), Bits(7), 0x22222222};
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(Get32(0x70000030 + 4 * i), min[i]) << i;
    EXPECT_EQ(Get32(0x70000040 + 4 * i), max[i]) << i;
  }
  EXPECT_EQ(snap.ChangesOutside({{0x70000030, 32}}), "");
  EXPECT_EQ(ctx.gpr[lifted::kA0], kV1);
  EXPECT_EQ(ctx.gpr[lifted::kA2], kV3);
  if (routine == game::kGroundReject) {
    EXPECT_EQ(ctx.gpr[lifted::kV1], 0x70000030u);
    EXPECT_EQ(ctx.gpr[lifted::kA3], 0x70000000u);
    EXPECT_EQ(ctx.gpr[lifted::kT0], Bits(1));
  } else {
    EXPECT_EQ(ctx.gpr[lifted::kV1], 0x70000000u);
  }
}

TEST(BoxPreTests, HangingBodyColumn) {
  // Column [P.y - h, P.y] with h = 2.
  const BoxCase cases[] = {
      {-1, 0, 3, 2, 0},     // on the widened min x edge
      {5, 0, 7, 2, 0},      // on the max x and max z edges
      {2, 0, -1, 2, 0},     // on the min z edge
      {-1.5f, 0, 3, 2, 1},  //
      {2, 0, -1.5f, 2, 1},  //
      {5.5f, 0, 3, 2, 1},   //
      {2, 0, 7.5f, 2, 1},   //
      {2, -1, 3, 2, 0},     // P.y = min.y
      {2, -1.5f, 3, 2, 1},  // box wholly above the body
      {2, 5, 3, 2, 0},      // P.y - h = max.y
      {2, 5.5f, 3, 2, 1},   // body wholly above the box
  };
  for (const BoxCase& k : cases) {
    SCOPED_TRACE(testing::Message() << k.px << " " << k.py << " " << k.pz);
    RunBox(game::kReject, k);
  }
}

TEST(BoxPreTests, StandingBodyColumn) {
  // Column [P.y, T].
  const BoxCase cases[] = {
      {-1, 0, 3, 4, 0},      // on the widened edge
      {5, 0, 7, 4, 0},       //
      {-1.5f, 0, 3, 4, 1},   //
      {2, 0, -1.5f, 4, 1},   //
      {5.5f, 0, 3, 4, 1},    //
      {2, 0, 7.5f, 4, 1},    //
      {2, 3, 3, 4, 0},       // P.y = max.y
      {2, 3.5f, 3, 4, 1},    // body wholly above the box
      {2, -3, 3, -1, 0},     // T = min.y
      {2, -3, 3, -1.5f, 1},  // box wholly above the body's top
  };
  for (const BoxCase& k : cases) {
    SCOPED_TRACE(testing::Message() << k.px << " " << k.py << " " << k.pz << " top " << k.extent);
    RunBox(game::kGroundReject, k);
  }
}

TEST(BoxPreTests, DegenerateTriangleGivesTwoRSquare) {
  for (u32 routine : {game::kReject, game::kGroundReject}) {
    Rows rows({routine});
    for (u32 v : {kV1, kV2, kV3}) PutVec(v, 2, 3, 4, 0);
    PutVec(0x70000010, 1, 3, 5, 0);
    PutF32(0x70000058, 1);
    PutF32(0x7000005C, 0);  // hanging: P.y - h = y
    PutF32(0x70000070, 3);  // standing: T = y
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kV1, kV2, kV3});
    EXPECT_EQ(CallGuest(ctx, routine, Returns::kWord).v0, 0u);
    EXPECT_EQ(Get32(0x70000030), Bits(1));
    EXPECT_EQ(Get32(0x70000034), Bits(3));
    EXPECT_EQ(Get32(0x70000048), Bits(5));
    EXPECT_EQ(Get32(0x70000044), Bits(3));
  }
}

}  // namespace
