// Tests of the triangle contact test for standing bodies (generated/guest/lifted_003/00151990.cpp)
// with the game's own vector difference and normalise, a recording stand-in or the real crossing
// test for its rays. The bounds are fixture words: the flatness bound 0.5, the offset bound g = 0,
// the head-probe band [0.5, 1.1], the floor threshold 0.7 and the snap bound -2, every
// axis band (-0.01, 0.01), the steep ray's limit 1, the walk's start 100 and the vertex cap 50.
//
// Triangles (y up; E01 = V0 - V1, E21 = V2 - V1, Nu = E01 x E21, all exact):
//  - kFlat: V0 = (0, 0, 4), V1 = (0, 0, 0), V2 = (4, 0, 0); Nu = (0, 16, 0), so t = -P.y. In x and
//    z, u = P.x / 4 and w = P.z / 4; the hypotenuse V2-V0 has the slope m = -1 and P's squared
//    distance from it is (4 - P.x - P.z)^2 / 2.
//  - kUp: the plane y = x through (0, 0, 4), (0, 0, 0), (4, 4, 0); Nu = (-16, 16, 0), t = P.x - P.y.
//    The edge V0-V1 runs along z (flat), V2-V1 along x (rising to A), V2-V0 at 45 degrees (m = -1).
//  - kDown: the plane y = -x through (0, 0, 4), (0, 0, 0), (4, -4, 0); V2-V1 along x falls to A.
//  - kValley: y = -x through (0, 0, 4), (0, 0, 0), (2, -2, 2): both edges at V2 at 45 degrees,
//    falling to V2, V0-V1 along z.
//  - kZRise: the plane y = z through (0, 4, 4), (0, 0, 0), (4, 0, 0): V0-V1 along z rising to A.
//  - kSlant: the plane y = z through (2, 2, 2), (0, 0, 0), (2, 6, 6): Nu = (0, -8, 8), so N.y < 0
//    and n = 8 (P.y - P.z) < 0 for a body below it; V0-V1 runs at 45 degrees (m = 1), V2-V0
//    along z rising to A.
//  - kRoof: the plane x + y = 2.5 through (-1, 3.5, 4), (-1, 3.5, -4), (2.5, 0, 0), unit normal
//    y 0.7071; kRoofFlipped has V0 and V1 swapped (Nu negated, so n < 0).
// Heights on an edge at a fraction that is not a power of two were computed with a small float32
// model of the EE rules (numpy, each product, sum, quotient and square root cut toward zero).
#include <gtest/gtest.h>

#include <array>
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

constexpr u32 kScratch = 0x70000000, kContactY = 0x70000004, kHit = 0x70000050, kParam = 0x70000054;
constexpr u32 kPos = 0x70000010;
constexpr u32 kTri = 0x00680000;
constexpr u32 kPoison = 0xCDCDCDCD;
constexpr u32 kFrame = kTestSp - 384;

using Tri = std::array<std::array<float, 3>, 3>;
constexpr Tri kFlat = {{{0, 0, 4}, {0, 0, 0}, {4, 0, 0}}};
constexpr Tri kUp = {{{0, 0, 4}, {0, 0, 0}, {4, 4, 0}}};
constexpr Tri kDown = {{{0, 0, 4}, {0, 0, 0}, {4, -4, 0}}};
constexpr Tri kValley = {{{0, 0, 4}, {0, 0, 0}, {2, -2, 2}}};
constexpr Tri kZRise = {{{0, 4, 4}, {0, 0, 0}, {4, 0, 0}}};
constexpr Tri kSlant = {{{2, 2, 2}, {0, 0, 0}, {2, 6, 6}}};
constexpr Tri kRoof = {{{-1, 3.5f, 4}, {-1, 3.5f, -4}, {2.5f, 0, 0}}};
constexpr Tri kRoofFlipped = {{{-1, 3.5f, -4}, {-1, 3.5f, 4}, {2.5f, 0, 0}}};

enum class Ray { kStandIn, kReal };

struct Body {
  Tri tri = kFlat;
  float px = 0, py = 0, pz = 0;
  float r = 1, h = 2;
  float flat = 0.5f, g = 0, head_high = 1.1f, head_low = 0.5f, floor = 0.7f, snap = -2;
  float cap = 50, ray_low = 0, ray_limit = 1;
  Ray ray = Ray::kStandIn;
  bool ray_hits = false;  // the stand-in's answer
};

struct Seen {
  u32 flag, param, y, x, z;
  RecordList<u32> heads;
  RecordList<RecordedCall> rays;
};

Seen RunStanding(const Body& k) {
  GuestTable table;
  for (u32 a : {game::kGroundContact, game::kVectorSub, game::kNorm}) AddGameRow(table, a);
  if (k.ray == Ray::kReal) {
    AddGameRow(table, game::kCrossing);
    AddGameRow(table, game::kCopyQuadword);  // its copy of the meeting point
  }
  table.Register();
  StandIns stand;
  if (k.ray == Ray::kStandIn) {
    const bool hits = k.ray_hits;
    stand.Add(game::kCrossing, [hits](Context&) {
      Put32(kHit, hits ? 1 : 0);
      if (hits) {
        PutRecord(kScratch, {F32(0, 7), F32(4, 8), F32(8, 9)});
        PutF32(kParam, 0.25f);
      }
    });
    stand.Capture(game::kCrossing, {StandIns::AtRegister(lifted::kA3, 12), StandIns::AtRegister(lifted::kT0, 12)});
  }
  for (u32 i = 0; i < 3; ++i) {
    PutRecord(kTri + 16 * i, {F32(0, k.tri[i][0]), F32(4, k.tri[i][1]), F32(8, k.tri[i][2]), F32(12, 5)});
  }
  PutF32(0x0043DC80, k.flat);
  PutF32(0x004408B4, k.g);
  PutF32(0x0043DC84, k.head_high);
  PutF32(0x0043DC88, k.head_low);
  PutF32(0x0043DC8C, k.floor);
  PutF32(0x0043DC90, k.snap);
  for (u32 a : {0x0043DC94u, 0x0043DC9Cu, 0x0043DCACu, 0x0043DCB4u}) PutF32(a, 0.01f);
  for (u32 a : {0x0043DC98u, 0x0043DCA0u, 0x0043DCB0u, 0x0043DCB8u}) PutF32(a, -0.01f);
  PutF32(0x0043DCA4, k.ray_limit);
  PutF32(0x0043DCA8, 100);
  PutF32(0x0043DCBC, k.cap);
  // The crossing test's bounds: its lower bound and the band of N.D it refuses.
  PutF32(game::kRayLowerBound, k.ray_low);
  PutF32(game::kBandLow, -0.01f);
  PutF32(game::kBandHigh, 0.01f);
  Poison(kScratch, 128, 0xCD);
  Put32(kHit, 1);
  PutRecord(kPos, {F32(0, k.px), F32(4, k.py), F32(8, k.pz), F32(12, 0)});
  PutF32(0x70000058, k.r);
  PutF32(0x7000005C, k.h);
  MemorySnapshot snap({{kScratch, 128}, {kTri, 0x30}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kTri, kTri + 0x10, kTri + 0x20, kPos});
  Seen s{};
  {
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kGroundContact);
    s.heads = heads.Heads();
  }
  s.flag = Get32(kHit);
  s.param = Get32(kParam);
  s.y = Get32(kContactY);
  s.x = Get32(kScratch);
  s.z = Get32(kScratch + 8);
  if (k.ray == Ray::kStandIn) s.rays = stand.Calls(game::kCrossing);
  EXPECT_EQ(snap.ChangesOutside({{kScratch, 16}, {kHit, 8}}), "") << "only the contact point, flag and t";
  for (u32 i = 0; i < 10; ++i) {
    EXPECT_EQ(Get32(kFrame + 304 + 8 * i), FloatCanary(20 + i)) << "f" << 20 + i << " saved";
  }
  return s;
}

// ---- entry, early returns and the head-height probe ----

TEST(StandingContact, EarlyReturnsAndPathChoice) {
  // kFlat: N.y = 1, t = -P.y; P over the triangle at (1, _, 1).
  struct Case {
    const char* what;
    Body k;
    u32 flag, param, y;
    std::vector<u32> heads;
    size_t rays = 0;
  } cases[] = {
      // clang-format off
      {"Nu.y * Nu.y = 256 below the flatness bound", {.px = 1, .py = -1, .pz = 1, .flat = 300}, 0, kPoison, kPoison,
       {}},
      {"t = 1 below g = 1.5: t is left written", {.px = 1, .py = -1, .pz = 1, .g = 1.5f}, 0, Bits(1), kPoison, {}},
      {"t = g goes on", {.px = 1, .py = -1, .pz = 1, .g = 1}, 1, Bits(1), Bits(0),
       {game::kFloorOver, game::kStandReturn}},
      {"t = H: the floor contact", {.px = 1, .py = -2, .pz = 1}, 1, Bits(2), Bits(0),
       {game::kFloorOver, game::kStandReturn}},
      {"t < 0 above g = -5: the plane below the foot", {.px = 1, .py = 1, .pz = 1, .g = -5}, 1, Bits(-1), Bits(0),
       {game::kFloorOver, game::kStandReturn}},
      {"t > H, N.y above the band", {.px = 1, .py = -3, .pz = 1, .head_high = 0.9f}, 0, Bits(3), kPoison,
       {game::kStandReturn}},
      {"t > H, N.y below the band", {.px = 1, .py = -3, .pz = 1, .head_high = 2, .head_low = 1.5f}, 0, Bits(3), kPoison,
       {}},
      // N.y = 1 at either word of the head-probe band: the probe runs (its direction is zero here)
      {"N.y at the band's upper word", {.px = 1, .py = -3, .pz = 1, .head_high = 1}, 0, Bits(3), kPoison,
       {game::kStandReturn}, 1},
      {"N.y at the band's lower word", {.px = 1, .py = -3, .pz = 1, .head_high = 2, .head_low = 1}, 0, Bits(3), kPoison,
       {game::kStandReturn}, 1},
      {"N.y equal to the floor threshold: snapped", {.px = 1, .py = -1, .pz = 1, .floor = 1}, 1, Bits(1), Bits(0),
       {game::kFloorOver, game::kStandReturn}},
      {"N.y below the threshold, equal to the snap bound", {.px = 1, .py = -1, .pz = 1, .floor = 1.5f, .snap = 1}, 1,
       Bits(1), Bits(0), {game::kFloorOver, game::kStandReturn}},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Seen s = RunStanding(c.k);
    EXPECT_EQ(s.flag, c.flag);
    EXPECT_EQ(s.param, c.param);
    EXPECT_EQ(s.y, c.y);
    EXPECT_EQ(s.x, kPoison) << "the contact x is not written";
    EXPECT_EQ(s.z, kPoison);
    EXPECT_EQ(s.heads, c.heads);
    EXPECT_EQ(s.rays.size(), c.rays);
  }
}

TEST(StandingContact, HeadProbeCastsFromTheTopTowardsThePlane) {
  // kRoof over P = (0, 0, 0): the plane lies 2.5 above P (> H = 2); the ray starts at (0, 2, 0)
  // and runs along +x for either winding (n = 70 keeps N's horizontal part; the flipped winding
  // has n = -70 and N = (-0.7071, -0.7071, 0), whose horizontal part is negated).
  for (bool flipped : {false, true}) {
    SCOPED_TRACE(flipped);
    Body k{.tri = flipped ? kRoofFlipped : kRoof, .head_low = -1.1f, .ray_hits = true};
    k.r = 1.5f;
    const Seen s = RunStanding(k);
    ASSERT_EQ(s.rays.size(), 1u);
    const RecordedCall& call = s.rays[0];
    EXPECT_EQ(call.Arg(0), kTri);
    EXPECT_EQ(call.Arg(1), kTri + 0x10u);
    EXPECT_EQ(call.Arg(2), kTri + 0x20u);
    EXPECT_EQ(call.Arg(3), kFrame + 80u);
    EXPECT_EQ(call.Arg(4), kFrame + 96u);
    EXPECT_EQ(call.fpr[0], Bits(1.5f)) << "f12 = r";
    EXPECT_EQ(call.Ra(), 0x0015225Cu);
    const std::vector<u8> top = {0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0, 0, 0};  // (0, 2, 0)
    EXPECT_EQ(call.windows[0], top);
    const std::vector<u8>& dir = call.windows[1];
    float dx;
    std::memcpy(&dx, dir.data(), 4);
    EXPECT_NEAR(dx, 1.0f, 1e-6f) << "unit +x";
    // y is the stored 0; z is N.z: the cross product's z lane is 0 * e2.y - e2.x * 0 = -0, kept
    // for kRoof and negated to +0 for the flipped winding.
    const u8 z_sign = flipped ? 0 : 0x80;
    EXPECT_EQ(std::vector<u8>(dir.begin() + 4, dir.end()), (std::vector<u8>{0, 0, 0, 0, 0, 0, 0, z_sign}));
    EXPECT_EQ(s.flag, 1u) << "the ray's answer is the routine's";
    EXPECT_EQ(s.param, Bits(0.25f));
    EXPECT_EQ(s.y, Bits(8));
    EXPECT_EQ(s.heads, std::vector<u32>{game::kStandReturn});
  }
}

TEST(StandingContact, HeadProbeChainWithTheCrossingTest) {
  // The real crossing test: the ray from (0, 2, 0) along +x meets x + y = 2.5 at x = 0.5 (a
  // parameter of 0.5, the unit direction exact to an ulp), inside the triangle; with r = 0.25 the
  // meeting lies past the limit, and t = 2.5 stays in the parameter word. The crossing test's own
  // N . D is 28 for kRoof (above its band: its back edge) and -28 for the flipped winding.
  for (bool flipped : {false, true}) {
    for (float r : {1.0f, 0.25f}) {
      SCOPED_TRACE(testing::Message() << flipped << " " << r);
      Body k{.tri = flipped ? kRoofFlipped : kRoof, .head_low = -1.1f, .ray = Ray::kReal};
      k.r = r;
      const Seen s = RunStanding(k);
      if (r == 1.0f) {
        EXPECT_EQ(s.flag, 1u);
        EXPECT_NEAR(std::bit_cast<float>(s.x), 0.5f, 1e-6f);
        EXPECT_EQ(s.y, Bits(2)) << "the top's height";
        EXPECT_EQ(s.z & 0x7FFFFFFF, 0u) << "z = +-0";
        EXPECT_NEAR(std::bit_cast<float>(s.param), 0.5f, 1e-6f);
      } else {
        EXPECT_EQ(s.flag, 0u);
        EXPECT_EQ(s.param, Bits(2.5f));
        EXPECT_EQ(s.y, kPoison);
      }
      EXPECT_EQ(s.heads, (flipped ? std::vector<u32>{game::kStandReturn}
                                  : std::vector<u32>{game::kCrossingRejoin, game::kStandReturn}));
    }
  }
}

// ---- floor contact ----

TEST(StandingContact, FloorContactOverEdgesAndCorners) {
  // kFlat with P.y = -1: t = 1, the contact height P.y + t = 0; r = 1.
  struct Case {
    float px, pz;
    bool hit;
    std::vector<u32> heads;
  } cases[] = {
      // clang-format off
      {1, 1, true, {game::kFloorOver, game::kStandReturn}},                 // over the triangle
      {3, 1, true, {game::kFloorOver, game::kStandReturn}},                 // u + w = 1 exactly
      {1, 0, true, {game::kFloorOver, game::kStandReturn}},                 // w = 0
      {0, 1, true, {game::kFloorOver, game::kStandReturn}},                 // u = 0
      // u < 0: the edge V0-V1 along z, 0.5 across, the ends' z offsets multiply to -4
      {-0.5f, 2, true, {game::kFloorEdgeCall, game::kFloorEdgeContact, game::kStandReturn}},
      // across = r: no corner within r
      {-1, 2, false, {game::kFloorEdgeCall, game::kFloorCornersB, game::kStandReturn}},
      // offsets multiply to 2.25: V0 within r
      {-0.5f, 4.5f, true, {game::kFloorEdgeCall, game::kFloorCornersA, game::kStandReturn}},
      {-0.5f, -0.5f, true, {game::kFloorEdgeCall, game::kFloorCornersA, game::kStandReturn}}, // V1 within r
      // w < 0: V2-V1 along x (e.x = 1 outside the z band without a unit)
      {2, -0.5f, true, {game::kFloorSelect, game::kFloorEdgeContact, game::kStandReturn}},
      {2, -1, false, {game::kFloorSelect, game::kFloorCornersB, game::kStandReturn}},
      // u + w > 1: the general edge V2-V0, squared distance 0.5, then 2
      {2.5f, 2.5f, true,
       {game::kFloorSelect, game::kFloorEdgeCall, game::kFloorGeneral, game::kFloorEdgeContact, game::kStandReturn}},
      {3, 3, false,
       {game::kFloorSelect, game::kFloorEdgeCall, game::kFloorGeneral, game::kFloorCornersA, game::kStandReturn}},
      // a.x * b.x = 2.25: V2
      {4.5f, 0.5f, true, {game::kFloorSelect, game::kFloorEdgeCall, game::kFloorGeneral, game::kStandReturn}},
      {0.5f, 4.5f, true,
       // a.z * b.z = 2.25: V0
       {game::kFloorSelect, game::kFloorEdgeCall, game::kFloorGeneral, game::kFloorCornersC, game::kStandReturn}},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.px << " " << c.pz);
    const Seen s = RunStanding({.px = c.px, .py = -1, .pz = c.pz});
    EXPECT_EQ(s.flag, c.hit ? 1u : 0u);
    EXPECT_EQ(s.param, Bits(1));
    EXPECT_EQ(s.y, c.hit ? Bits(0) : kPoison);
    EXPECT_EQ(s.x, kPoison);
    EXPECT_EQ(s.z, kPoison);
    EXPECT_EQ(s.heads, c.heads);
    EXPECT_TRUE(s.rays.empty());
  }
}

// ---- steep-slope ray and edge walk ----
// The floor threshold 0.9 puts N.y = 0.7071 of the sloped triangles below it and above the snap
// bound: the snap flag is clear and every call takes the steep-slope path.

TEST(StandingContact, SteepRayFromTheLoweredHeight) {
  // kUp, P = (2, 1.5, 0): t = 0.5, n = 8 > 0, so the ray runs along N's horizontal part, -x,
  // from (2, P.y + t - r * |Nh| / |N.y|, 0) = (2, 1, 0) (the unit normal's equal lanes give the
  // ratio 1 to an ulp). The stand-in's hit ends the call with its contact.
  const Seen s = RunStanding({.tri = kUp, .px = 2, .py = 1.5f, .pz = 0, .floor = 0.9f, .ray_hits = true});
  ASSERT_EQ(s.rays.size(), 1u);
  const RecordedCall& call = s.rays[0];
  EXPECT_EQ(call.Arg(0), kTri);
  EXPECT_EQ(call.Arg(1), kTri + 0x10u);
  EXPECT_EQ(call.Arg(2), kTri + 0x20u);
  EXPECT_EQ(call.Arg(3), kFrame + 80u);
  EXPECT_EQ(call.Arg(4), kFrame + 112u);
  EXPECT_EQ(call.fpr[0], Bits(1)) << "f12 = the ray's limit word";
  EXPECT_EQ(call.Ra(), 0x001527BCu);
  float q[3], d[3];
  std::memcpy(q, call.windows[0].data(), 12);
  std::memcpy(d, call.windows[1].data(), 12);
  EXPECT_EQ(q[0], 2.0f);
  EXPECT_NEAR(q[1], 1.0f, 1e-6f);
  EXPECT_EQ(q[2], 0.0f);
  EXPECT_NEAR(d[0], -1.0f, 1e-6f);
  EXPECT_EQ(d[1], 0.0f);
  EXPECT_EQ(d[2], 0.0f);
  EXPECT_EQ(s.flag, 1u);
  EXPECT_EQ(s.y, Bits(8)) << "the ray's contact, not a walk result";
  EXPECT_EQ(s.x, Bits(7));
  EXPECT_EQ(s.param, Bits(0.25f));
  EXPECT_EQ(s.heads, (std::vector<u32>{game::kFloorToSteep, game::kStandReturn}));
}

TEST(StandingContact, SteepRayChainWithTheCrossingTest) {
  // kUp, P = (2, 1.5, 1), r = 0.5: the ray from (2, 1.5, 1) along -x meets y = x at (1.5, 1.5, 1),
  // 0.5 away, inside the triangle. With the limit 0.25 it misses; no edge comes within r and no
  // vertex, so the walk stores the lowered height 1.5 (above the lowest vertex, 0) with the flag 0.
  for (float limit : {1.0f, 0.25f}) {
    SCOPED_TRACE(limit);
    Body k{.tri = kUp, .px = 2, .py = 1.5f, .pz = 1, .floor = 0.9f, .ray_limit = limit, .ray = Ray::kReal};
    k.r = 0.5f;
    const Seen s = RunStanding(k);
    EXPECT_NEAR(std::bit_cast<float>(s.y), 1.5f, 1e-6f);
    if (limit == 1.0f) {
      EXPECT_EQ(s.flag, 1u);
      EXPECT_NEAR(std::bit_cast<float>(s.x), 1.5f, 1e-6f);
      EXPECT_EQ(s.z, Bits(1));
      EXPECT_NEAR(std::bit_cast<float>(s.param), 0.5f, 1e-6f);
      EXPECT_EQ(s.heads, (std::vector<u32>{game::kFloorToSteep, game::kCrossingRejoin, game::kStandReturn}));
    } else {
      EXPECT_EQ(s.flag, 0u);
      EXPECT_EQ(s.x, kPoison);
      EXPECT_EQ(s.param, Bits(0.5f)) << "t, the ray's parameter past its limit is not written";
      EXPECT_EQ(s.heads,
                (std::vector<u32>{game::kFloorToSteep, game::kCrossingRejoin, game::kWalkNext, game::kWalkXAxis,
                                  game::kWalkNext, game::kWalkXAxis, game::kWalkGeneral, game::kStandReturn}));
    }
  }
}

TEST(StandingContact, EdgeWalkCandidatesAndResult) {
  // The stand-in ray misses. t = 0.5 in every case; r = 1 unless given.
  struct Case {
    const char* what;
    Body k;
    u32 y;
    bool hit;
    std::vector<u32> heads;
  } cases[] = {
      // V0-V1 within r but its near chord end 2.28 of the way past A: no candidate; the lowered
      // height (about -0.5) is raised to the lowest vertex
      // clang-format off
      {"no edge, no vertex", {.tri = kUp, .px = 0.5f, .py = 0, .pz = 10}, Bits(0), false,
       {game::kWalkNext, game::kWalkXAxis, game::kWalkNext, game::kWalkXAxis, game::kWalkGeneral, game::kStandReturn}},
      {"no edge, the cap lowers it", {.tri = kUp, .px = 0.5f, .py = 0, .pz = 10, .cap = -1}, Bits(-1), false,
       {game::kWalkNext, game::kWalkXAxis, game::kWalkNext, game::kWalkXAxis, game::kWalkGeneral, game::kStandReturn}},
      // V2-V1 along x straddled, rising to A: near end (2 - 1) / 4 = 0.25 of the way, height 1
      {"axis, near end", {.tri = kUp, .px = 2, .py = 1.5f, .pz = 0}, Bits(1), true,
       {game::kFloorToSteep, game::kWalkNext, game::kWalkXAxis, game::kWalkRecord, game::kWalkNext, game::kWalkXAxis,
        game::kWalkGeneral, game::kStandReturn}},
      // V0-V1 has B inside the circle (height 0); V2-V1's near end (0.5 - 1) / 4 is clamped to 0
      {"axis, B inside and a clamp to 0", {.tri = kUp, .px = 0.5f, .py = 0, .pz = 0}, Bits(0), true,
       {game::kFloorToSteep, game::kWalkRecord, game::kWalkNext, game::kWalkXAxis, game::kWalkClampZero,
        game::kWalkRecord, game::kWalkNext, game::kWalkXAxis, game::kWalkGeneral, game::kStandReturn}},
      // V2-V1 of kDown falls to A: the far end (3.5 + 1) / 4 is clamped to 1, A's height -4
      {"axis, far end clamped", {.tri = kDown, .px = 3.5f, .py = -4, .pz = 0}, Bits(-4), true,
       {game::kFloorToSteep, game::kWalkNext, game::kWalkXAxis, game::kWalkClampOne, game::kWalkRecord, game::kWalkNext,
        game::kWalkXAxis, game::kWalkGeneral, game::kStandReturn}},
      // beyond A of the falling V2-V1: P.y + a.y = -4; V2-V0 records about -3.59 through its tail
      {"axis, same side below", {.tri = kDown, .px = 4.5f, .py = -5, .pz = 0}, Bits(-4), true,
       {game::kWalkNext, game::kWalkXAxis, game::kWalkRecord, game::kWalkNext, game::kWalkXAxis, game::kWalkGeneral,
        game::kWalkTail, game::kWalkRecord, game::kStandReturn}},
      // V2-V0 of kUp straddled at its middle, rising: (sqrt 8 - 1) / sqrt 32 of the way, model
      // height 1.2928932 (0x3FA57D86)
      {"general, straddled", {.tri = kUp, .px = 2, .py = 1.5f, .pz = 2}, 0x3FA57D86u, true,
       {game::kFloorToSteep, game::kWalkNext, game::kWalkXAxis, game::kWalkNext, game::kWalkXAxis, game::kWalkGeneral,
        game::kWalkRecord, game::kStandReturn}},
      // kZRise: V0-V1 along z rising to A with n * dy > 0: the far end 1.125 clamped, height 4;
      // V2-V0 straddled by z only, falling: lowers the minimum to the model's 3.0885623
      // (0x4045AB01) without recording
      {"axis far end, then a general edge lowering", {.tri = kZRise, .px = 0, .py = 3, .pz = 3.5f}, 0x4045AB01u, true,
       {game::kFloorToSteep, game::kWalkClampOne, game::kWalkRecord, game::kWalkNext, game::kWalkXAxis, game::kWalkNext,
        game::kWalkXAxis, game::kWalkGeneral, game::kWalkStraddle, game::kWalkNoRecord, game::kStandReturn}},
      // beyond A of the rising V2-V1 along x: (4.5 - 1) / 4 = 0.875 of the way, height 3.5;
      // V2-V0 records about 3.59
      {"axis along x, same side above", {.tri = kUp, .px = 4.5f, .py = 4, .pz = 0}, Bits(3.5f), true,
       {game::kWalkNext, game::kWalkXAxis, game::kWalkRecord, game::kWalkNext, game::kWalkXAxis, game::kWalkGeneral,
        game::kWalkRecord, game::kStandReturn}},
      // beyond A of kZRise's rising V0-V1 along z: (4.5 - 1) / 4 = 0.875, height 3.5; V2-V0 seen
      // from beyond its B records about 3.59
      {"axis along z, same side above", {.tri = kZRise, .px = 0, .py = 4, .pz = 4.5f}, Bits(3.5f), true,
       {game::kWalkRecord, game::kWalkNext, game::kWalkXAxis, game::kWalkNext, game::kWalkXAxis, game::kWalkGeneral,
        game::kWalkRecord, game::kStandReturn}},
      // beyond B of kDown's falling V2-V0, on its line: (1 - sqrt 0.5) / sqrt 32 of the way,
      // model height -0.20710678 (0xBE5413CD), below the flat V0-V1's 0
      {"general, beyond B", {.tri = kDown, .px = -0.5f, .py = 0, .pz = 4.5f}, 0xBE5413CDu, true,
       {game::kWalkRecord, game::kWalkNext, game::kWalkXAxis, game::kWalkNext, game::kWalkXAxis, game::kWalkGeneral,
        game::kWalkRecord, game::kStandReturn}},
      // kValley: both edges at V2 straddled and falling, their far chord ends past L: no
      // candidate; V2 lies 0.2 away: the flag and the cap -2
      {"vertex within r", {.tri = kValley, .px = 1.8f, .py = -2.3f, .pz = 2}, Bits(-2), true,
       {game::kFloorToSteep, game::kWalkNext, game::kWalkXAxis, game::kWalkGeneral, game::kWalkNext, game::kWalkXAxis,
        game::kWalkGeneral, game::kStandReturn}},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Body k = c.k;
    k.floor = 0.9f;
    const Seen s = RunStanding(k);
    EXPECT_EQ(s.y, c.y);
    EXPECT_EQ(s.flag, c.hit ? 1u : 0u);
    EXPECT_EQ(s.param, Bits(0.5f));
    EXPECT_EQ(s.x, kPoison);
    EXPECT_EQ(s.z, kPoison);
    EXPECT_EQ(s.heads, c.heads);
    ASSERT_EQ(s.rays.size(), 1u);
  }
}

TEST(StandingContact, StraddlingFallingEdgeGivesWayToTheLoweredHeight) {
  // kValley, P = (1, -1.5, 1.2), r = 0.5: V2-V1 is straddled and falls to V2; its candidate
  // (about -1.44) lowers the minimum but records nothing, so the result is the lowered height
  // P.y + t - r = -1.5 (to an ulp of the unit normal), not -1.44, and the flag stays 0.
  Body k{.tri = kValley, .px = 1, .py = -1.5f, .pz = 1.2f, .floor = 0.9f};
  k.r = 0.5f;
  const Seen s = RunStanding(k);
  EXPECT_NEAR(std::bit_cast<float>(s.y), -1.5f, 1e-6f);
  EXPECT_EQ(s.flag, 0u);
  EXPECT_EQ(s.heads, (std::vector<u32>{game::kFloorToSteep, game::kWalkNext, game::kWalkXAxis, game::kWalkGeneral,
                                       game::kWalkNoRecord, game::kWalkNext, game::kWalkXAxis, game::kWalkGeneral,
                                       game::kStandReturn}));
}

TEST(StandingContact, AlongZEdgeTakesTheGeneralEdgesOffsetAsItsSide) {
  // kSlant, P = (2, 2.5, 3), r = 0.8: t = 0.5, n = -4. The ray runs along -N's horizontal part,
  // -z. The general edge V0-V1 passes the distance test (D2 = 0.5) and leaves its sA = sqrt 0.5
  // in f27 without a candidate (its fraction 1.12 is past 1); V2-V1 stays out of reach
  // (D2 = 0.9). V2-V0 along z is straddled with dy > 0: f27 * dy > 0 takes the far end
  // (1 + c) / 4, height 2 + 4 * 0.45 = model 3.8 (0x40733333), where n * dy < 0 would have
  // taken the near end (height 2.2).
  Body k{.tri = kSlant, .px = 2, .py = 2.5f, .pz = 3, .floor = 0.9f};
  k.r = 0.8f;
  const Seen s = RunStanding(k);
  ASSERT_EQ(s.rays.size(), 1u);
  float d[3];
  std::memcpy(d, s.rays[0].windows[1].data(), 12);
  EXPECT_EQ(d[0], 0.0f);
  EXPECT_EQ(d[1], 0.0f);
  EXPECT_NEAR(d[2], -1.0f, 1e-6f) << "negated, towards the plane";
  EXPECT_EQ(s.y, 0x40733333u);
  EXPECT_EQ(s.flag, 1u);
  EXPECT_EQ(s.heads, (std::vector<u32>{game::kFloorToSteep, game::kWalkXAxis, game::kWalkGeneral, game::kWalkNext,
                                       game::kWalkXAxis, game::kWalkGeneral, game::kWalkNext, game::kWalkRecord,
                                       game::kStandReturn}));
}

}  // namespace
