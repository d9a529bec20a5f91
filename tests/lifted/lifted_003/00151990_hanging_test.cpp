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

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kScratch = 0x70000000, kHit = 0x70000050, kClear = 0x70000054;
constexpr u32 kTri = 0x00680000;
constexpr u32 kPoison = 0xCDCDCDCD;

struct Body {
  float px, py, pz;
  float g = 0, h = 2, flat = 0.5f;
  float slope_high = -2, slope_low = -3;  // no slope band by default
  float far_high = 1.1f, far_low = -1.1f;
};

struct Seen {
  u32 flag, clear, y;
  RecordList<u32> heads;
};

Seen RunHanging(const Body& k) {
  GuestTable table;
  for (u32 a : {game::kSearchContact, game::kCrossing, game::kVectorSub, game::kNorm}) AddGameRow(table, a);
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
    CallGuest(ctx, game::kSearchContact);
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
      // clang-format off
      {1, 1, true, {}},                                   // inside
      {3, 1, true, {}},                                   // u + v = 1 exactly
      {1, 0, true, {}},                                   // v = 0 on the edge V1-V0
      {2, -0.5f, true, {game::kHangEdgeCall}},                      // region 0, edge along x, 0.5 across
      {2, -1, false, {game::kHangEdgeCall, game::kHangCorners}},              // across = R: the corners, none within R
      {-0.5f, 2, true, {game::kHangEdges}},                         // region 1, edge along z
      {-1, 2, false, {game::kHangEdges, game::kHangCorners}},                 //
      {-0.5f, -0.5f, true, {game::kHangCorners}},                   // region 3: V1 within R
      // region 2: d.x = -0.707 is below the along-z band's upper word but not above its lower one
      // (a unit at the along-x check), then the general test: dist2 = 0.5
      {2.5f, 2.5f, true, {game::kHangEdges, game::kHangEdgeCall, game::kHangAlongX}},
      {3, 3, false, {game::kHangEdges, game::kHangEdgeCall, game::kHangAlongX, game::kHangCorners}},  // dist2 = 2
      // region 0 past V0: the endpoint offsets multiply to 2.25, not below G; V0 within R
      {4.5f, -0.5f, true, {game::kHangEdgeCall, game::kHangCorners}},
      // clang-format on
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

TEST(HangingContact, RejectionsAndSlopeBand) {
  struct Case {
    Body k;
    bool hit;
    u32 clear;
    std::vector<u32> heads;
  } cases[] = {
      // clang-format off
      {{.px = 1, .py = 1, .pz = 1, .flat = 300}, false, kPoison, {}},       // N.y * N.y = 256 below the word
      {{.px = 1, .py = 1, .pz = 1, .g = 1}, true, Bits(1), {}},            // c = G goes on
      {{.px = 1, .py = 1, .pz = 1, .g = 1.5f}, false, Bits(1), {}},        // c < G
      {{.px = 1, .py = 1, .pz = 1, .h = 1}, true, Bits(1), {}},            // c = H: the near case
      // slope band holding N'.y = -1: e = 0 on a flat triangle, c kept, one unit at its end
      {{.px = 1, .py = 1, .pz = 1, .slope_high = -0.5f, .slope_low = -1.5f}, true, Bits(1), {game::kHangInside}},
      // N'.y equal to the band's upper word: no correction, no unit
      {{.px = 1, .py = 1, .pz = 1, .slope_high = -1, .slope_low = -1.5f}, true, Bits(1), {}},
      // equal to its lower word: no correction, a unit
      {{.px = 1, .py = 1, .pz = 1, .slope_high = -0.5f, .slope_low = -1}, true, Bits(1), {game::kHangInside}},
      // P below the plane (c = -1 >= G = -5): the corrected value is below 0, no contact
      {{.px = 1, .py = -1, .pz = 1, .g = -5, .slope_high = -0.5f, .slope_low = -1.5f}, false, Bits(-1), {}},
      {{.px = 1, .py = -1, .pz = 1, .g = -5}, true, Bits(-1), {}},
      // far case (c = 3 > H) with N'.y above the band's upper word, below its lower word
      {{.px = 1, .py = 3, .pz = 1, .far_high = -1.5f}, false, Bits(3), {game::kHangReturn}},
      {{.px = 1, .py = 3, .pz = 1, .far_low = -0.5f}, false, Bits(3), {}},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.k.py << " g " << c.k.g << " h " << c.k.h << " flat " << c.k.flat << " slope "
                                    << c.k.slope_high << " " << c.k.slope_low);
    const Seen s = RunHanging(c.k);
    EXPECT_EQ(s.flag, c.hit ? 1u : 0u);
    EXPECT_EQ(s.clear, c.clear);
    if (c.hit) {
      EXPECT_EQ(s.y, Bits(0));
    }
    EXPECT_EQ(s.heads, c.heads);
  }
}

TEST(HangingContact, FarCaseProbesFromTheFoot) {
  // c = 3 > H = 2; N'.y = -1 at either band word still probes. s = N . (V0 - P) = 48 > 0, so the
  // horizontal part of N' (here zero) is negated before it is normalised.
  for (float high : {1.1f, -1.0f}) {
    GuestTable table;
    for (u32 a : {game::kSearchContact, game::kCrossing, game::kVectorSub, game::kNorm}) AddGameRow(table, a);
    table.Register();
    PutRecord(kTri, {F32(0, 4), F32(0x28, 4)});
    PutF32(0x0043DCC0, 0.5f);
    PutF32(0x004408B8, 0);
    PutF32(0x0043DCC4, high);
    PutF32(0x0043DCC8, -1);
    Poison(kScratch, 128, 0xCD);
    PutRecord(0x70000010, {F32(0, 1), F32(4, 3), F32(8, 1)});
    PutF32(0x70000058, 1.5f);
    PutF32(0x7000005C, 2);
    StandIns stand;
    stand.Add(game::kCrossing, [](Context&) {
      Put32(kHit, 1);
      PutF32(0x70000004, 1);
      PutF32(kClear, 0.75f);
    });
    stand.Capture(game::kCrossing, {StandIns::AtRegister(lifted::kA3, 12), StandIns::AtRegister(lifted::kT0, 12)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kTri, kTri + 0x10, kTri + 0x20, 0x70000010});
    RecordList<u32> heads;
    {
      LoopHeads recorder(ctx);
      CallGuest(ctx, game::kSearchContact);
      heads = recorder.Heads();
    }
    ASSERT_EQ(stand.Calls(game::kCrossing).size(), 1u);
    const RecordedCall& call = stand.Calls(game::kCrossing)[0];
    const u32 frame = kTestSp - 272;
    EXPECT_EQ(call.Arg(0), kTri);
    EXPECT_EQ(call.Arg(1), kTri + 0x10u);
    EXPECT_EQ(call.Arg(2), kTri + 0x20u);
    EXPECT_EQ(call.Arg(3), frame + 80u);
    EXPECT_EQ(call.Arg(4), frame + 96u);
    EXPECT_EQ(call.fpr[0], Bits(1.5f)) << "f12 = R";
    EXPECT_EQ(call.Ra(), 0x001533F4u);
    const std::vector<u8> foot = call.windows[0];
    const std::vector<u8> want = {0, 0, 0x80, 0x3F, 0, 0, 0x80, 0x3F, 0, 0, 0x80, 0x3F};  // (1, 3 - 2, 1)
    EXPECT_EQ(foot, want);
    const std::vector<u8> dir = call.windows[1];
    EXPECT_EQ(dir[4] | dir[5] | dir[6] | dir[7], 0) << "the direction's y is 0";
    EXPECT_EQ(Get32(kHit), 1u) << "the probe's result is the routine's";
    EXPECT_EQ(Get32(kClear), Bits(0.75f));
    EXPECT_EQ(heads, std::vector<u32>{game::kHangReturn});
  }
}

TEST(HangingContact, FarProbeChainWithTheCrossingTest) {
  // The real crossing test. The plane x + y = 2.5 through (-1, 3.5, 4), (-1, 3.5, -4), (2.5, 0, 0)
  // (N = (28, 28, 0), N'.y = 0.7071) lies 2.5 below P = (0, 5, 0), deeper than H = 2. s = -70, so
  // the probe from the foot (0, 3, 0) runs along +x, away from the plane, which it meets at the
  // parameter -0.5 (the point (-0.5, 3, 0), inside the triangle): with the crossing test's lower
  // bound 0 it finds nothing and c = 2.5 stays; with the bound -1 it hits and reports the foot's
  // height 3. Its N . D = 28 lies above its refused band: its back edge.
  for (float lower : {0.0f, -1.0f}) {
    SCOPED_TRACE(lower);
    GuestTable table;
    for (u32 a : {game::kSearchContact, game::kCrossing, game::kVectorSub, game::kNorm, game::kCopyQuadword})
      AddGameRow(table, a);
    table.Register();
    PutRecord(kTri,
              {F32(0, -1), F32(4, 3.5f), F32(8, 4), F32(0x10, -1), F32(0x14, 3.5f), F32(0x18, -4), F32(0x20, 2.5f)});
    PutF32(0x0043DCC0, 0.5f);
    PutF32(0x004408B8, 0);
    PutF32(0x0043DCC4, 1.1f);
    PutF32(0x0043DCC8, 0.5f);
    PutF32(game::kRayLowerBound, lower);
    PutF32(game::kBandLow, -0.01f);
    PutF32(game::kBandHigh, 0.01f);
    Poison(kScratch, 128, 0xCD);
    PutRecord(0x70000010, {F32(0, 0), F32(4, 5), F32(8, 0)});
    PutF32(0x70000058, 1);
    PutF32(0x7000005C, 2);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kTri, kTri + 0x10, kTri + 0x20, 0x70000010});
    RecordList<u32> heads;
    {
      LoopHeads recorder(ctx);
      CallGuest(ctx, game::kSearchContact);
      heads = recorder.Heads();
    }
    EXPECT_EQ(heads, (std::vector<u32>{0x00151A44, game::kHangReturn}));
    if (lower == 0.0f) {
      EXPECT_EQ(Get32(kHit), 0u);
      EXPECT_EQ(Get32(kClear), Bits(2.5f));
      EXPECT_EQ(Get32(kScratch + 4), kPoison);
    } else {
      EXPECT_EQ(Get32(kHit), 1u);
      EXPECT_NEAR(GetF32(kClear), -0.5f, 1e-6f);
      EXPECT_NEAR(GetF32(kScratch), -0.5f, 1e-6f);
      EXPECT_EQ(Get32(kScratch + 4), Bits(3)) << "the foot's height";
      EXPECT_EQ(Get32(kScratch + 8) & 0x7FFFFFFF, 0u);
    }
  }
}

}  // namespace
