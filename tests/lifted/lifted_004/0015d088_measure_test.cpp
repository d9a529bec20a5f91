// Tests of the target distances, the body reference points and the turn angles toward a point
// (generated/guest/lifted_004/0015d088.cpp). The vector routines and the distance run for real;
// the centre point, the angle routines and the arc tangent are recording stand-ins. Distances are
// picked so that the EE square root is exact (3-4-5, 3-4-12-13).
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kUnit = 0x00610000, kBody = 0x00611000, kTarget = 0x00612000, kPoint = 0x00613000;
constexpr u32 kDest = 0x00614000;

// The rest of the body is poison, so a test that needs another field, such as the heading at 36,
// must write it after this call.
void PutBody(u32 body, float x, float y, float z, float height) {
  Poison(body, 256);
  PutVec(body + 16, x, y, z, 1.0f);
  PutF32(body + 216, height);
}

// The centre point as the angle routines' service writes it: the body a1's position with y less
// half its height, at a0.
void WriteCentre(Context& ctx) {
  // Smaller y is higher in these tests: a height of 4 at y -20 puts the centre at -22.
  const u32 to = static_cast<u32>(ctx.gpr[lifted::kA0]), body = static_cast<u32>(ctx.gpr[lifted::kA1]);
  PutVec(to, GetF32(body + 16), GetF32(body + 20) - GetF32(body + 216) / 2, GetF32(body + 24), GetF32(body + 28));
}

TEST(TargetDistance, InSpaceAndOverTheGround) {
  struct Case {
    const char* name;
    float ux, uy, uz, tx, ty, tz, height;
    float space, ground;
  } cases[] = {
      {"target straight above", 5.0f, 10.0f, 7.0f, 5.0f, -20.0f, 7.0f, 4.0f, 32.0f, 0.0f},
      {"same position", 5.0f, 10.0f, 7.0f, 5.0f, 10.0f, 7.0f, 8.0f, 4.0f, 0.0f},
      {"3-4-12 away", 10.0f, 20.0f, 30.0f, 13.0f, 10.0f, 34.0f, 4.0f, 13.0f, 5.0f},  // centre y 8
  };
  // The first address measures in space, the second over the ground. In the 3-4-12 case the
  // target's centre is at y 10 - 4 / 2 = 8, so the offsets are 3, -12 and 4: 13 in space, 5
  // without y.
  for (u32 routine : {0x00160980u, 0x001609C0u}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(testing::Message() << std::hex << routine << " " << k.name);
      GuestTable table;
      AddGameRow(table, routine);
      AddGameRow(table, game::kDistance);
      AddGameRow(table, game::kVectorSub);
      table.Register();
      StandIns s;
      s.Add(game::kCentre, WriteCentre);
      Poison(kUnit, 384);
      Put32(kUnit, kBody);
      Put32(kUnit + 304, kTarget);
      // A height of 50 would move the centre of the unit's own body by 25, so the expected numbers
      // hold only if the distance starts at its plain position.
      PutBody(kBody, k.ux, k.uy, k.uz, 50.0f);
      PutBody(kTarget, k.tx, k.ty, k.tz, k.height);
      MemorySnapshot snapshot({{kUnit, 384}, {kBody, 256}, {kTarget, 256}});
      Context ctx = NewGuestContext();
      SetArgs(ctx, {kUnit});
      const GuestResult r = CallGuest(ctx, routine, Returns::kFloat);
      ASSERT_EQ(s.Calls(game::kCentre).size(), 1u);
      EXPECT_EQ(s.Calls(game::kCentre)[0].Arg(0), kTestSp - 32);
      EXPECT_EQ(s.Calls(game::kCentre)[0].Arg(1), kTarget);
      EXPECT_EQ(s.Calls(game::kCentre)[0].Ra(), routine + 16);
      EXPECT_EQ(snapshot.Describe(), "");
      EXPECT_EQ(Float(r.f0), routine == 0x00160980 ? k.space : k.ground);
    }
  }
}

TEST(TargetDistance, OwnBodyReadAfterTheCentrePoint) {
  // The centre stand-in moves the unit onto another body: the distance is measured from that one.
  GuestTable table;
  AddGameRow(table, game::kTargetDistance);
  table.Register();
  StandIns s;
  // Replaces the body pointer while the routine is running. Had the routine read it beforehand, it
  // would pass kBody + 16 to the distance instead of kPoint + 16.
  s.Add(game::kCentre, [](Context& ctx) { Put32(kUnit, kPoint); });
  s.Add(game::kDistance, StandIns::ReturnsFloat(6.5f));
  Poison(kUnit, 384);
  Put32(kUnit, kBody);
  Put32(kUnit + 304, kTarget);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kUnit});
  const GuestResult r = CallGuest(ctx, game::kTargetDistance, Returns::kFloat);
  ASSERT_EQ(s.Order(), (std::vector<u32>{game::kCentre, game::kDistance}));
  const auto& call = s.Calls(game::kDistance)[0];
  EXPECT_EQ(call.Arg(0), kPoint + 16);
  EXPECT_EQ(call.Arg(1), kTestSp - 32);
  EXPECT_EQ(call.Ra(), 0x00160980u + 24);
  EXPECT_EQ(Float(r.f0), 6.5f);
}

TEST(BodyPoints, DistanceFromTheCentrePoint) {
  struct Case {
    float px, py, pz, expected;
  } cases[] = {{1.0f, -2.0f, 3.0f, 0.0f}, {4.0f, 10.0f, 7.0f, 13.0f}};  // body (1, 2, 3), height 8
  // The body's centre is at y 2 - 8 / 2 = -2. The first point is that centre; the second is 3, 12
  // and 4 away from it, which makes 13.
  for (const Case& k : cases) {
    GuestTable table;
    AddGameRow(table, 0x0015F3F0);
    AddGameRow(table, game::kDistance);
    AddGameRow(table, game::kVectorSub);
    table.Register();
    StandIns s;
    s.Add(game::kCentre, WriteCentre);
    PutBody(kBody, 1.0f, 2.0f, 3.0f, 8.0f);
    PutVec(kPoint, k.px, k.py, k.pz, 1.0f);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kPoint, kBody});
    const GuestResult r = CallGuest(ctx, 0x0015F3F0, Returns::kFloat);
    ASSERT_EQ(s.Calls(game::kCentre).size(), 1u);
    EXPECT_EQ(s.Calls(game::kCentre)[0].Arg(1), kBody);
    EXPECT_EQ(s.Calls(game::kCentre)[0].Ra(), 0x0015F3F0u + 16);
    EXPECT_EQ(Float(r.f0), k.expected);
  }
}

TEST(BodyPoints, PointAtAFractionOfTheHeight) {
  struct Case {
    float fraction, p, y;
  } cases[] = {{0.0f, 0.0f, 2.0f}, {1.0f, 8.0f, -6.0f}, {0.75f, 6.0f, -4.0f}, {0.5f, 4.0f, -2.0f},
               {-0.5f, -4.0f, 6.0f}};  // body (1, 2, 3, w 7), height 8
  // The fraction times the height is subtracted from y: 0.75 gives 6 and y 2 - 6 = -4, while -0.5
  // gives -4 and y 6, below the body's position. The product itself comes back in f0.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.fraction);
    GuestTable table;
    AddGameRow(table, game::kHeightPoint);
    AddGameRow(table, game::kCopyQuadword);
    table.Register();
    PutBody(kBody, 1.0f, 2.0f, 3.0f, 8.0f);
    // Replaces the 1 that PutBody wrote, so a copied w can be told from a constant.
    PutF32(kBody + 28, 7.0f);
    // 16 bytes of poison on either side of the result catch a write outside the quadword.
    Poison(kDest - 16, 48);
    MemorySnapshot snapshot({{kDest - 16, 48}, {kBody, 256}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kDest, kBody});
    ctx.fpr[12] = Bits(k.fraction);
    const GuestResult r = CallGuest(ctx, game::kHeightPoint, Returns::kFloat);
    EXPECT_EQ(snapshot.ChangesOutside({{kDest, 16}}), "");
    EXPECT_EQ(GetF32(kDest), 1.0f);
    EXPECT_EQ(GetF32(kDest + 4), k.y);
    EXPECT_EQ(GetF32(kDest + 8), 3.0f);
    EXPECT_EQ(GetF32(kDest + 12), 7.0f);
    EXPECT_EQ(Float(r.f0), k.p);
    EXPECT_EQ(Float(ctx.fpr[1]), k.y);
    EXPECT_EQ(Float(ctx.fpr[12]), k.fraction);
  }
}

TEST(TurnAngle, BetweenTwoPointsThroughTheWrapRoutines) {
  GuestTable table;
  AddGameRow(table, 0x00160A70);
  AddGameRow(table, game::kVectorSub);
  table.Register();
  StandIns s;
  // The returned values are links in a chain rather than true angles: 0.5 must arrive as the sum's
  // first argument, 1.75 as the difference's first, and -0.25 as the result. The 3 stored at
  // 0x0043E000 and the 2 in f12 are the second arguments.
  s.Add(game::kAtan2, StandIns::ReturnsFloat(0.5f));
  s.Add(game::kAngleSum, StandIns::ReturnsFloat(1.75f));
  s.Add(game::kDifference, StandIns::ReturnsFloat(-0.25f));
  PutF32(0x0043E000, 3.0f);
  PutVec(kPoint, 1.0f, 2.0f, 3.0f, 1.0f);
  PutVec(kDest, 4.0f, -8.0f, -1.0f, 1.0f);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kPoint, kDest});
  ctx.fpr[12] = Bits(2.0f);
  // A marker: the routine has to hand f20 back as it found it.
  ctx.fpr[20] = Bits(11.0f);
  const GuestResult r = CallGuest(ctx, 0x00160A70, Returns::kFloat);
  ASSERT_EQ(s.Order(), (std::vector<u32>{game::kAtan2, game::kAngleSum, game::kDifference}));
  const auto& atan = s.Calls(game::kAtan2)[0];
  EXPECT_EQ(Float(atan.fpr[0]), 3.0f);   // B.x - A.x
  EXPECT_EQ(Float(atan.fpr[1]), -4.0f);  // B.z - A.z
  EXPECT_EQ(atan.Ra(), 0x00160A70u + 24);
  EXPECT_EQ(Float(s.Calls(game::kAngleSum)[0].fpr[0]), 0.5f);
  EXPECT_EQ(Float(s.Calls(game::kAngleSum)[0].fpr[1]), 3.0f);
  EXPECT_EQ(s.Calls(game::kAngleSum)[0].Ra(), 0x00160A70u + 32);
  EXPECT_EQ(Float(s.Calls(game::kDifference)[0].fpr[0]), 1.75f);
  EXPECT_EQ(Float(s.Calls(game::kDifference)[0].fpr[1]), 2.0f);
  EXPECT_EQ(s.Calls(game::kDifference)[0].Ra(), 0x00160A70u + 40);
  EXPECT_EQ(Float(r.f0), -0.25f);
  EXPECT_EQ(Float(ctx.fpr[20]), 11.0f);
}

TEST(TurnAngle, FromABodysHeadingCorrectedOnce) {
  // K1 1, K2 2, K3 3, K4 6, K5 -3, K6 6 (fixtures that tell the branches apart).
  struct Case {
    const char* name;
    float heading, yaw, expected;
  } cases[] = {
      // clang-format off
      {"heading 0 takes K2", 0.0f, 1.0f, -1.0f},
      {"positive heading takes K1", 0.5f, 1.0f, 1.5f},
      {"exactly K3 unchanged", -1.0f, 4.0f, 3.0f},
      {"above K3", -1.0f, 4.5f, -2.5f},
      {"exactly K5 unchanged", 0.0f, -1.0f, -3.0f},
      {"below K5", 0.0f, -1.5f, 2.5f},
      // clang-format on
  };
  // The expected values follow yaw - heading, plus K1 for a positive heading or minus K2
  // otherwise, then at most one correction. 4.5 + 1 - 2 = 3.5 lies above K3, so K4 is taken off,
  // leaving -2.5; -1.5 - 0 - 2 = -3.5 lies below K5, gains K6 and becomes 2.5.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, game::kAngleAround);
    AddGameRow(table, game::kVectorSub);
    table.Register();
    StandIns s;
    const float yaw = k.yaw;
    s.Add(game::kAnglesOf, [yaw](Context& ctx) {
      const u32 to = static_cast<u32>(ctx.gpr[lifted::kA0]);
      // The turn comes from the second word; this one is a decoy that would shift the result if it
      // were read instead.
      PutF32(to, 0.125f);
      PutF32(to + 4, yaw);
    });
    s.Capture(game::kAnglesOf, {StandIns::AtRegister(lifted::kA1, 12)});
    const float consts[] = {1.0f, 2.0f, 3.0f, 6.0f, -3.0f, 6.0f};
    for (u32 i = 0; i < 6; ++i) PutF32(0x0043E004 + 4 * i, consts[i]);
    PutBody(kBody, 1.0f, 2.0f, 3.0f, 8.0f);
    PutF32(kBody + 36, k.heading);
    PutVec(kPoint, 4.0f, -8.0f, -1.0f, 1.0f);
    MemorySnapshot snapshot({{kBody, 256}, {kPoint, 16}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kBody, kPoint});
    const GuestResult r = CallGuest(ctx, game::kAngleAround, Returns::kFloat);
    ASSERT_EQ(s.Calls(game::kAnglesOf).size(), 1u);
    const auto& call = s.Calls(game::kAnglesOf)[0];
    EXPECT_EQ(call.Ra(), 0x00160AC0u + 24);
    std::vector<u8> d(12);
    for (u32 i = 0; i < 3; ++i) {
      const float v[] = {3.0f, -10.0f, -4.0f};  // P - position
      const u32 b = Bits(v[i]);
      std::memcpy(&d[4 * i], &b, 4);
    }
    EXPECT_EQ(call.windows[0], d);
    // The angles must not be written over the difference they are worked out from.
    EXPECT_NE(call.Arg(0), call.Arg(1));
    EXPECT_EQ(snapshot.Describe(), "");
    EXPECT_EQ(Float(r.f0), k.expected);
  }
}

}  // namespace
