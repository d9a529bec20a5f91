// Tests of the ground probes, the ground plane, the axis smoothing, the basis, the posture step
// and the per-class motion flags and hover control (generated/guest/lifted_003/00143670.cpp).
// The vector, matrix and soft-double routines run for real (chain tests); the stage test, the
// sine and the posture's own steps are stand-ins. Expected vectors are hand-worked cross
// products, normalised with numpy (noted at each case).
#include <gtest/gtest.h>

#include <array>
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

// The machine under test and the current machine lie at different addresses, so a test can give
// the same field a different value in each and see which one a routine reads.
constexpr u32 kMachine = 0x00600000, kCurrent = 0x00610000, kMachineSize = 14560;
constexpr u32 kParts = 0x00620000, kModel = 0x00630000;
// Parts are 256 bytes apart and their matrix sits at +64, so part 21's matrix is at kParts + 5376
// + 64 and part 22's one part further on.
constexpr u32 kA21 = kParts + 21 * 256 + 64, kA22 = kParts + 22 * 256 + 64;
// Addresses of the math routines that run for real in the chain tests; AddMath enters them in a
// table together with the norm and the transpose.
constexpr std::array<u32, 6> kVectorRoutines = {0x00276440, 0x00276940, 0x002769A0, 0x00276970, 0x00276888, 0x00276810};

void PutVector(u32 at, std::array<float, 4> v) {
  for (u32 i = 0; i < 4; ++i) PutF32(at + 4 * i, v[i]);
}
std::array<float, 4> GetVector(u32 at) { return {GetF32(at), GetF32(at + 4), GetF32(at + 8), GetF32(at + 12)}; }
// The rows lie 16 bytes apart and points are multiplied as row vectors, so a translation goes in
// row 3, as in the probe cases that move a point by (100, 200, 300).
void PutMatrix(u32 at, std::array<std::array<float, 4>, 4> rows) {
  for (u32 r = 0; r < 4; ++r) PutVector(at + 16 * r, rows[r]);
}
constexpr std::array<std::array<float, 4>, 4> kIdentity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

// Leaves w out, so callers check +12 separately where it matters. The tolerance allows for
// single-precision rounding in the normalised results.
void ExpectNearVector(u32 at, std::array<float, 3> v, float tolerance = 2e-6f) {
  for (u32 i = 0; i < 3; ++i) EXPECT_NEAR(GetF32(at + 4 * i), v[i], tolerance) << "component " << i;
}

// Only fills the table; the caller adds the routines under test and then calls Register before
// making any guest call.
void AddMath(GuestTable& table) {
  for (u32 f : kVectorRoutines) AddGameRow(table, f);
  AddGameRow(table, game::kNorm);
  AddGameRow(table, game::kTranspose);
}

// Both probe routines are run through the same steps: carry a local point to world space, ask the
// stage test about a point h above it, and return the surface's y or a fixed one. The cases differ
// in where the point and its matrix come from and in which constants apply.
TEST(GroundProbe, ProbePointsAndMountPointsTestTheStageFromAboveAndFallBackToTheFixedY) {
  GuestTable table;
  AddMath(table);
  AddGameRow(table, 0x00143CE0);
  AddGameRow(table, 0x00143C18);
  table.Register();
  constexpr u32 kG = 0x00640000, kMountMatrix = 0x00641000;
  struct Case {
    const char* name;
    u32 function;
    u32 index;
    bool found;
    // When a surface is found, the result is whatever the stage test wrote, so those cases leave
    // the fallback at 0 and never compare it.
    std::array<float, 4> point;  // world position of the point
    float reach_limit, fallback;
  } cases[] = {
      // A21 moves points by (100, 200, 300); probe point 2 is (2, 4, 6, 1).
      {"probe 2, surface found", 0x00143CE0, 2, true, {102, 204, 306, 1}, 7.0f, 0},
      {"probe 2, nothing found", 0x00143CE0, 2, false, {102, 204, 306, 1}, 7.0f, 77.0f},
      // Mount record 1's matrix moves points by (10, 20, 30); its point is (1, 2, 3, 1).
      {"mount 1, nothing found", 0x00143C18, 1, false, {11, 22, 33, 1}, 8.0f, 88.0f},
      {"mount 1, surface found", 0x00143C18, 1, true, {11, 22, 33, 1}, 8.0f, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Poison(kMachine, kMachineSize, 0);
    // The 4.0 at +3120 is the h of the checks below: it lifts the queried point by 4 and gives the
    // first float argument, 4 + 10 = 14.
    PutRecord(kMachine, {F32(3120, 4.0f), U32(3140, kModel), U32(3144, kParts)});
    PutMatrix(kA21, {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {100, 200, 300, 1}}});
    // Probe points start at +6176 and take 16 bytes each, so index 2 is at +32. Through A21 the
    // point (2, 4, 6) becomes (102, 204, 306).
    PutVector(kMachine + 6176 + 32, {2, 4, 6, 1});
    PutMatrix(kMountMatrix, {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {10, 20, 30, 1}}});
    // Mount records start at +3504 and are 80 bytes long; record 1 is therefore at +80, with its
    // point at +48 and a pointer to its matrix at +64.
    Put32(kMachine + 3504 + 80 + 64, kMountMatrix);
    PutVector(kMachine + 3504 + 80 + 48, {1, 2, 3, 1});
    // The two routines have their own reach limit and fallback y. The four values differ, so a
    // routine that picked up the other's constant would fail the case.
    PutF32(0x0043DB40, 8.0f);
    PutF32(0x0043DB44, 7.0f);
    PutF32(0x00440844, 88.0f);
    PutF32(0x00440848, 77.0f);
    Poison(kG, 16);
    StandIns s;
    s.Add(game::kStageTest, k.found ? StandIns::Writes(kG, std::vector<u8>(16, 0x11), StandIns::Returns(1))
                              : StandIns::Writes(kG, std::vector<u8>(16, 0x11), StandIns::Returns(0)));
    // The point is passed by pointer in a1, so its 16 bytes are recorded with the call and can be
    // compared afterwards.
    s.Capture(game::kStageTest, {StandIns::AtRegister(lifted::kA1, 16)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kG, kMachine, k.index});
    CallGuest(ctx, k.function, Returns::kFloat);
    ASSERT_EQ(s.Calls(game::kStageTest).size(), 1u);
    const RecordedCall& test = s.Calls(game::kStageTest)[0];
    EXPECT_EQ(test.Arg(0), kModel);
    EXPECT_EQ(test.Arg(2), kG);
    EXPECT_EQ(test.fpr[0], Bits(14.0f)) << "h + 10";
    EXPECT_EQ(test.fpr[1], Bits(k.reach_limit));
    std::array<float, 4> q;
    std::memcpy(q.data(), test.windows[0].data(), 16);
    // A smaller y is higher up, so h is subtracted: probe 2 is queried at (102, 200, 306, 1) and
    // mount 1 at (11, 18, 33, 1).
    EXPECT_EQ(q, (std::array<float, 4>{k.point[0], k.point[1] - 4.0f, k.point[2], k.point[3]})) << "h above";
    if (k.found) {
      // On a hit the output stays as the stage test wrote it, and the float returned is its y, the
      // word 0x11111111 at kG + 4.
      EXPECT_EQ(GetBytes(kG, 16), std::vector<u8>(16, 0x11));
      EXPECT_EQ(ctx.fpr[0], 0x11111111u);
    } else {
      // On a miss the point keeps its own x and z, takes the fixed y and gets w = 1; the same y is
      // returned.
      EXPECT_EQ(GetVector(kG), (std::array<float, 4>{k.point[0], k.fallback, k.point[2], 1.0f}));
      EXPECT_EQ(ctx.fpr[0], Bits(k.fallback));
    }
  }
}

// The expected normals pin down the order of the three remaining points as well as their choice,
// because swapping two of them would reverse the sign of the cross product.
TEST(GroundPlane, ChoosesThreePointsCapsTheirHeightsAndTakesTheNormalInPartTwentyOnesFrame) {
  UseGameFunctions();
  constexpr u32 kV = 0x00640000, kG = 0x00640100;
  // Exchanges x and y, so the level normal (0, -1, 0) must come out as (-1, 0, 0) once it is
  // expressed in the part's frame.
  constexpr std::array<std::array<float, 4>, 4> kSwapXY = {{{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  struct Case {
    const char* name;
    // The y values of the four ground points. A point displaces the current choice only when its y
    // is larger by more than the margin, and the chosen point is the one left out of the plane.
    std::array<float, 4> ys;
    // The plane is refused once the ground's y exceeds this by 5: ground at 10 with the machine at
    // 5 is refused, with the machine at 5.25 it is accepted.
    float machine_y;
    std::array<std::array<float, 4>, 4> a21;
    bool accepted;
    std::array<float, 3> v;
  } cases[] = {
      // Points (0,y,0), (4,y,0), (0,y,4), (4,y,4). idx 0: T = G1, G2, G3; (C-B)x(B-A) =
      // (4,0,0)x(-4,0,4) = (0,-16,0).
      // clang-format off
      {"level ground", {10, 10, 10, 10}, 10, kIdentity, true, {0, -1, 0}},
      {"carried by part 21's axes", {10, 10, 10, 10}, 10, kSwapXY, true, {-1, 0, 0}},
      // G1 exactly e (0.5) above: idx stays 0; T0.y relative 0.5: (4,0,0)x(-4,-0.5,4) = (0,-16,-2),
      // normalised by numpy: (0, -0.99227788, -0.12403473).
      {"a point by exactly the margin does not win", {10, 10.5f, 10, 10}, 10, kIdentity, true,
       {0, -0.99227788f, -0.12403473f}},
      // G1 wins: T = G0, G2, G3, level: (4,0,0)x(0,0,4) = (0,-16,0).
      {"a point beyond the margin wins", {10, 10.75f, 10, 10}, 10, kIdentity, true, {0, -1, 0}},
      // G3 wins: T = G0, G2, G1: (4,0,-4)x(0,0,4) = (0,-16,0) (G0, G1, G2 would give +16).
      {"the last point wins", {10, 10, 10, 12}, 10, kIdentity, true, {0, -1, 0}},
      // G2 wins: T = G0, G3, G1 with relative y 0, 0, 4 cut to c = 3: (0,3,-4)x(4,0,4) =
      // (12,-16,-12), numpy: (0.51449576, -0.68599434, -0.51449576).
      {"heights cut at the cap", {10, 14, 20, 10}, 16, kIdentity, true, {0.51449576f, -0.68599434f, -0.51449576f}},
      {"5.0 below the machine refuses", {10, 10, 10, 10}, 5, kIdentity, false, {}},
      {"4.75 below does not", {10, 10, 10, 10}, 5.25f, kIdentity, true, {0, -1, 0}},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Poison(kMachine, kMachineSize, 0);
    PutRecord(kMachine, {F32(84, k.machine_y), U32(3144, kParts)});
    PutMatrix(kA21, k.a21);
    // The corners of a square with side 4, in the order the worked cross products above assume.
    const float xz[4][2] = {{0, 0}, {4, 0}, {0, 4}, {4, 4}};
    for (u32 i = 0; i < 4; ++i) PutVector(kG + 16 * i, {xz[i][0], k.ys[i], xz[i][1], 1});
    // The first constant is the margin for displacing a point, the second the cap on relative
    // height. With points at 10, 14, 20 and 10, the remaining height of 4 is cut to 3.
    PutF32(0x0043DB4C, 0.5f);
    PutF32(0x0043DB50, 3.0f);
    Poison(kV, 16);
    // The ground points and the machine are watched along with the output, so a routine that
    // capped the heights in the caller's points would be caught.
    MemorySnapshot snap({{kG, 64}, {kMachine, kMachineSize}, {kV, 16}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kV, kMachine, kG});
    const GuestResult r = CallGuest(ctx, 0x00143F30, Returns::kWord);
    EXPECT_EQ(r.v0, k.accepted ? 1u : 0u);
    if (k.accepted) {
      ExpectNearVector(kV, k.v);
      EXPECT_EQ(GetF32(kV + 12), 0.0f);
      EXPECT_EQ(snap.ChangesOutside({{kV, 16}}), "") << "the ground points are copied, not changed";
    } else {
      // A refused plane must leave the output vector untouched too; the caller sees the refusal
      // only in v0.
      EXPECT_EQ(snap.Describe(), "");
    }
  }
}

// The axis is kept in the machine at +6160. Each component moves by the fraction t towards the
// target, then the vector is brought back to unit length: from (0, 1, 0) towards (1, 0, 0) with t
// = 0.5 gives (0.5, 0.5, 0), then (0.7071, 0.7071, 0).
TEST(AxisSmoothing, MovesTheAxisTowardsTheTargetAndDropsItsW) {
  GuestTable table;
  AddMath(table);
  AddGameRow(table, 0x00144220);
  AddGameRow(table, 0x00144188);
  table.Register();
  constexpr u32 kV = 0x00640000;
  struct Case {
    const char* name;
    float t;
    // The target's w of 9 must not reach the axis, whose w ends as 0 although it starts as 1.
    std::array<float, 4> target;
    std::array<float, 3> axis;
  } cases[] = {
      {"half way: (0.5, 0.5, 0) renormalised", 0.5f, {1, 0, 0, 9}, {0.70710678f, 0.70710678f, 0}},
      {"t = 1 jumps to the target", 1.0f, {0, 0, 1, 9}, {0, 0, 1}},
      {"t = 0 only renormalises", 0.0f, {1, 0, 0, 9}, {0, 1, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Fills 16 bytes before the axis and 32 after it as well, so that a write past either end
    // shows up in the snapshot.
    Poison(kMachine + 6144, 64);
    PutVector(kMachine + 6160, {0, 1, 0, 1});  // as the set-up leaves it
    PutVector(kV, k.target);
    PutF32(0x0043DB54, k.t);
    MemorySnapshot snap({{kMachine + 6144, 64}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kMachine, kV});
    CallGuest(ctx, 0x00144220);
    ExpectNearVector(kMachine + 6160, k.axis);
    EXPECT_EQ(GetF32(kMachine + 6172), 0.0f);
    EXPECT_EQ(snap.ChangesOutside({{kMachine + 6160, 16}}), "");
  }
}

// The blend of the three components is one call, repeated: each pass returns to entry + 16; the
// renormalisation is the routine's last act.
TEST(AxisSmoothing, TheBlendIsOneCallRepeated) {
  Rows rows({0x00144220});
  StandIns s;
  s.Add(0x00144188);
  s.Add(game::kNorm);
  PutVector(kMachine + 6160, {0, 1, 0, 1});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kMachine, 0x00640000});
  CallGuest(ctx, 0x00144220);
  // 0x00144230 is entry + 16, seen once for each of x, y and z. The sentinel shows that the norm
  // returns straight to the test, not to the smoothing routine.
  EXPECT_EQ(ReturnAddresses(s), (std::vector<u32>{0x00144230, 0x00144230, 0x00144230, kReturnSentinel}));
}

// Row 1 is the axis U, row 2 is F with its part along U removed and then normalised, and row 0 is
// U x row 2. When F is parallel to U nothing is left to normalise, and rows 0 and 2 come out as
// zeros, not as NaN.
TEST(Basis, RowsFromTheAxisAndTheZDirection) {
  GuestTable table;
  AddMath(table);
  AddGameRow(table, 0x00144320);
  table.Register();
  constexpr u32 kB = 0x00640000, kF = 0x00640100, kU = 0x00640200;
  struct Case {
    const char* name;
    std::array<float, 4> f, u;
    std::array<std::array<float, 3>, 3> rows;
  } cases[] = {
      // clang-format off
      {"identity", {0, 0, 1, 0}, {0, 1, 0, 0}, {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
      // F - (F.U)U = (1, 0, 1) -> /sqrt(2); row 0 = (0,1,0) x (r, 0, r) = (r, 0, -r).
      {"a slanted Z", {1, 1, 1, 0}, {0, 1, 0, 0},
       {{{0.70710678f, 0, -0.70710678f}, {0, 1, 0}, {0.70710678f, 0, 0.70710678f}}}},
      {"Z along the axis gives zero rows", {0, 2, 0, 0}, {0, 1, 0, 0}, {{{0, 0, 0}, {0, 1, 0}, {0, 0, 0}}}},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Poison(kB, 64);
    PutVector(kF, k.f);
    PutVector(kU, k.u);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kB, kF, kU});
    CallGuest(ctx, 0x00144320);
    for (u32 r = 0; r < 3; ++r) {
      SCOPED_TRACE(r);
      ExpectNearVector(kB + 16 * r, k.rows[r]);
      EXPECT_EQ(GetF32(kB + 16 * r + 12), 0.0f);
    }
    // 0xCD is the fill Poison left, so a caller that needs a full matrix must set row 3 itself.
    EXPECT_EQ(GetBytes(kB + 48, 16), std::vector<u8>(16, 0xCD)) << "row 3 is not written";
  }
}

// The arctangent is scripted, which makes the test about its arguments and the placing of the
// results: atan2(sqrt(x * x + y * y), z) goes to +0, and atan2(x, y), negated, to +4.
TEST(DirectionAngles, ElevationAndNegatedHeadingOfAVector) {
  GuestTable table;
  AddGameRow(table, 0x00144198);
  table.Register();
  constexpr u32 kOut = 0x00640000, kV = 0x00640100;
  StandIns s;
  s.Add(game::kAtan2, StandIns::Script({StandIns::ReturnsFloat(0.25f), StandIns::ReturnsFloat(0.75f)}));
  // Leaves 8 filled bytes on each side of the two-float output to catch stray writes.
  Poison(kOut - 8, 24);
  PutVector(kV, {3, 4, 12, 0});
  MemorySnapshot snap({{kOut - 8, 24}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kOut, kV});
  CallGuest(ctx, 0x00144198);
  ASSERT_EQ(s.Calls(game::kAtan2).size(), 2u);
  EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[0], Bits(5.0f)) << "sqrt(3 * 3 + 4 * 4)";
  EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[1], Bits(12.0f));
  EXPECT_EQ(s.Calls(game::kAtan2)[1].fpr[0], Bits(3.0f));
  EXPECT_EQ(s.Calls(game::kAtan2)[1].fpr[1], Bits(4.0f));
  EXPECT_EQ(GetF32(kOut), 0.25f);
  EXPECT_EQ(GetF32(kOut + 4), -0.75f);
  EXPECT_EQ(snap.ChangesOutside({{kOut, 8}}), "");
}

TEST(GroundPosture, ProbesPlaneSmoothingBasisThenTheAxesOfPartTwentyTwo) {
  GuestTable table;
  AddGameRow(table, 0x00143DA8);
  AddGameRow(table, 0x00144598);
  table.Register();
  constexpr u32 kProbe = 0x00143CE0, kPlane = 0x00143F30, kSmooth = 0x00144220, kBasis = 0x00144320;
  constexpr u32 kFlags = 0x001443E0;
  for (u32 plane : {1u, 0u}) {
    SCOPED_TRACE(plane);
    StandIns s;
    for (u32 f : {kProbe, kSmooth, kBasis, game::kTranspose, game::kTransform, game::kWalk}) s.Add(f);
    s.Add(kPlane, StandIns::Returns(plane));
    std::vector<u8> r(64);
    for (u32 i = 0; i < 64; ++i) r[i] = static_cast<u8>(0x40 + i);
    s.Add(game::kProduct, [r](Context& c) { PutBytes(static_cast<u32>(c.gpr[lifted::kA0]), r); });
    s.Add(kFlags, StandIns::Returns(0x1000));
    Poison(kMachine, kMachineSize, 0);
    PutRecord(kMachine, {U32(3144, kParts)});
    Poison(kParts, 30 * 256);
    MemorySnapshot snap({{kParts, 30 * 256}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kMachine});
    const GuestResult res = CallGuest(ctx, 0x00144598, Returns::kWord);
    EXPECT_EQ(res.v0, 0x1000u);
    std::vector<u32> order = {kProbe, kProbe, kProbe, kProbe, kPlane};
    // With no plane to give an axis, row 1 of A22 is carried through the transpose of A21 and
    // serves as the smoothing target instead.
    if (plane == 0) order.insert(order.end(), {game::kTranspose, game::kTransform});
    order.insert(order.end(),
                 {kSmooth, game::kTranspose, game::kTransform, kBasis, game::kProduct, game::kWalk, kFlags});
    ASSERT_EQ(s.Order(), order);
    // The working vectors and matrices sit at fixed offsets from this stack pointer: the axis at
    // +0, four probe points from +16, transposes at +80 and +144, the basis at +208, the product
    // at +272 and the Z direction at +336.
    const u32 sp = kTestSp - 16 - 416;
    const u32 v = sp, g = sp + 16;
    for (u32 k = 0; k < 4; ++k) {
      const RecordedCall& probe = s.Calls(kProbe)[k];
      EXPECT_EQ(probe.Arg(0), g + 16 * k);
      EXPECT_EQ(probe.Arg(1), kMachine);
      EXPECT_EQ(probe.Arg(2), k);
    }
    EXPECT_EQ(s.Calls(kPlane)[0].Arg(0), v);
    EXPECT_EQ(s.Calls(kPlane)[0].Arg(2), g);
    const auto& carries = s.Calls(game::kTransform);
    const auto& transposes = s.Calls(game::kTranspose);
    if (plane == 0) {
      EXPECT_EQ(transposes[0].Arg(0), sp + 80);
      EXPECT_EQ(transposes[0].Arg(1), kA21);
      EXPECT_EQ(carries[0].Arg(0), v);
      EXPECT_EQ(carries[0].Arg(1), sp + 80);
      EXPECT_EQ(carries[0].Arg(2), kA22 + 16) << "row 1 of A22";
    }
    EXPECT_EQ(s.Calls(kSmooth)[0].Arg(0), kMachine);
    EXPECT_EQ(s.Calls(kSmooth)[0].Arg(1), v);
    // The last transpose and transform are the Z direction's on both paths; counting from the end
    // avoids the extra pair the refused plane adds.
    EXPECT_EQ(transposes.back().Arg(0), sp + 144);
    EXPECT_EQ(carries.back().Arg(0), sp + 336);
    EXPECT_EQ(carries.back().Arg(1), sp + 144);
    EXPECT_EQ(carries.back().Arg(2), kA22 + 32) << "row 2 of A22";
    const RecordedCall& basis = s.Calls(kBasis)[0];
    EXPECT_EQ(basis.Arg(0), sp + 208);
    EXPECT_EQ(basis.Arg(1), sp + 336);
    // The basis takes the smoothed axis from the machine, not the raw one at v, so the smoothing
    // must come before it.
    EXPECT_EQ(basis.Arg(2), kMachine + 6160);
    const RecordedCall& product = s.Calls(game::kProduct)[0];
    EXPECT_EQ(product.Arg(0), sp + 272);
    EXPECT_EQ(product.Arg(1), kA21);
    EXPECT_EQ(product.Arg(2), sp + 208);
    EXPECT_EQ(s.Calls(game::kWalk)[0].Arg(0), kParts + 23 * 256);
    EXPECT_EQ(s.Calls(game::kWalk)[0].Arg(1), kA22);
    EXPECT_EQ(s.Calls(kFlags)[0].Arg(0), kMachine);
    EXPECT_EQ(s.Calls(kFlags)[0].Ra(), kReturnSentinel) << "the flags step ends the routine";
    // Each written call returns to a site of its own: the probes' one call, repeated, the plane,
    // the two calls of the fallback axis (on its path only), then the rest in order.
    constexpr u32 e = 0x00143DA8;
    // Sites are 8 bytes apart, starting at entry + 16. An accepted plane skips +32 and +40, but
    // the later calls keep their own addresses.
    std::vector<u32> returns = {e + 16, e + 16, e + 16, e + 16, e + 24};
    if (plane == 0) returns.insert(returns.end(), {e + 32, e + 40});
    returns.insert(returns.end(), {e + 48, e + 56, e + 64, e + 72, e + 80, e + 88, kReturnSentinel});
    EXPECT_EQ(ReturnAddresses(s), returns);
    EXPECT_EQ(GetBytes(kA22, 48), std::vector<u8>(r.begin(), r.begin() + 48));
    EXPECT_EQ(snap.ChangesOutside({{kA22, 48}}), "") << "row 3 of A22 and the other parts stay";
  }
}

// The motion flag classifications of classes 0 (F_00144AE8 through its stub) and 1 and 2
// (F_001443E0) on the same cases, with the real displacement and soft-double routines. Wrap
// bounds (3, -3, steps 6), turn threshold 0.5, still 1.0, far 4.0.
struct FlagSet {
  const char* name;
  u32 entry;
  // Addresses of the constants a routine reads. A yaw difference strictly above upper is lowered
  // by down until it fits, and one below lower is raised by up; turn holds a double, the others
  // floats.
  u32 upper, down, lower, up, turn, still, far;
  // Loop head addresses, used to count the passes of each wrapping loop and of the length
  // calculation.
  u32 head_down, head_up, head_length;
  bool class0;
};
constexpr FlagSet kClass0 = {"class 0", 0x00144CC8, 0x0043DB70, 0x0043DB74, 0x0043DB78, 0x0043DB7C, 0x00433C30,
                             0x0043DB80, 0x0043DB84, 0x00144B58, 0x00144B88, 0x00144C50, true};
constexpr FlagSet kClass12 = {"classes 1 and 2", 0x001443E0, 0x0043DB58, 0x0043DB5C, 0x0043DB60, 0x0043DB64, 0x00433C28,
                              0x0043DB68, 0x0043DB6C, 0x00144420, 0x00144458, 0x00144520, false};

// A displacement beyond far adds 0x0800 to the halfword at +22; a shorter one, or a turn on the
// spot, adds 0x1000; a machine that is still adds nothing. Bits already set are kept, so 0x0400
// becomes 0x0C00 on a far move.
TEST(MotionFlags, ClassifyTurnAndDisplacement) {
  UseGameFunctions();
  struct Case {
    const char* name;
    u16 state, state_flags, requests;
    float yaw;                      // start-of-frame yaw 0
    // Only x and z count: (3, 0, 4) has length 5 and is far, while (0.5, 9, 0.5) is still despite
    // its y of 9.
    std::array<float, 3> moved;     // position - start position
    u16 after0, after12;            // +22 after, class 0 and classes 1, 2
    i64 v0_class0;                  // v0 of class 0 when it stops early (else the new +22)
    size_t down, up, lengths;       // loop heads
  } cases[] = {
      {"far move", 0, 0, 0x0400, 0.25f, {3, 0, 4}, 0x0C00, 0x0C00, 0x0C00, 0, 0, 1},
      {"exactly the far threshold", 0, 0, 0, 0.25f, {0, 0, 4}, 0x1000, 0x1000, 0x1000, 0, 0, 1},
      {"still: small turn and move", 0, 0, 0, 0.25f, {0.5f, 9, 0.5f}, 0, 0, -1, 0, 0, 0},
      {"exactly the still threshold is not still", 0, 0, 0, -0.25f, {1, 0, 0}, 0x1000, 0x1000, 0x1000, 0, 0, 1},
      {"turning on the spot", 0, 0, 0, -0.75f, {0, 0, 0}, 0x1000, 0x1000, 0x1000, 0, 0, 1},
      // 100 - 17 * 6 = -2 and -20 + 3 * 6 = -2: both turns of 2.
      {"wrapped from above", 0, 0, 0, 100, {0, 0, 0}, 0x1000, 0x1000, 0x1000, 17, 0, 1},
      {"wrapped from below", 0, 0, 0, -20, {0, 0, 0}, 0x1000, 0x1000, 0x1000, 0, 3, 1},
      {"equal to the bound is not wrapped", 0, 0, 0, 3, {0, 0, 0}, 0x1000, 0x1000, 0x1000, 0, 0, 1},
      {"state flag bit 0", 0, 1, 0, 1, {3, 0, 4}, 0, 0, 1, 0, 0, 0},
      {"state 1", 1, 0, 0, 1, {3, 0, 4}, 0, 0x0800, 3, 0, 0, 1},
      {"state 3", 3, 0, 0, 1, {3, 0, 4}, 0, 0x0800, 3, 0, 0, 1},
      {"request bit 0x80 held", 0, 0, 0x0080, 1, {3, 0, 4}, 0x0080, 0x0880, 0x80, 0, 0, 1},
      {"request bit 0x02 held", 0, 0, 0x0002, 1, {0, 0, 0}, 0x0002, 0x1002, 0x02, 0, 0, 1},
  };
  for (const FlagSet& set : {kClass0, kClass12}) {
    SCOPED_TRACE(set.name);
    for (const Case& k : cases) {
      SCOPED_TRACE(k.name);
      PutF32(set.upper, 3);
      PutF32(set.down, 6);
      PutF32(set.lower, -3);
      PutF32(set.up, 6);
      const double turn = 0.5;
      // The turn threshold is compared in double precision, so its 64 bits are stored whole,
      // unlike the float constants around it.
      u64 turn_bits;
      std::memcpy(&turn_bits, &turn, 8);
      Put64(set.turn, turn_bits);
      PutF32(set.still, 1);
      PutF32(set.far, 4);
      Poison(kMachine, kMachineSize, 0);
      // The position at +80 is the start position at +112 plus the case's displacement, and the
      // starting yaw at +132 is 0, so the yaw at +100 is itself the turn.
      PutRecord(kMachine, {U16(12, k.state), U16(14, k.state_flags), U16(22, k.requests), F32(80, 10 + k.moved[0]),
                           F32(84, 20 + k.moved[1]), F32(88, 30 + k.moved[2]), F32(100, k.yaw), F32(112, 10),
                           F32(116, 20), F32(120, 30), F32(132, 0)});
      MemorySnapshot snap({{kMachine, kMachineSize}});
      Context ctx = NewGuestContext();
      SetArgs(ctx, {kMachine});
      LoopHeads heads(ctx);
      const GuestResult r = CallGuest(ctx, set.entry, Returns::kWord);
      const u16 after = set.class0 ? k.after0 : k.after12;
      EXPECT_EQ(Get16(kMachine + 22), after);
      EXPECT_EQ(snap.ChangesOutside({{kMachine + 22, 2}}), "");
      // Class 0 gives up before any wrapping in states 1 and 3, or when a bit of 0x183 is set. The
      // other routine still classifies such cases, hence the separate expected values.
      const bool early0 = set.class0 && (k.state == 1 || k.state == 3 || (k.requests & 0x183) != 0);
      if (early0) {
        EXPECT_EQ(static_cast<i64>(r.v0), k.v0_class0);
        EXPECT_TRUE(heads.Heads().empty());
        continue;
      }
      // This must be tested before the still case: state flag bit 0 also leaves +22 unchanged, but
      // returns 1 and not a negative number.
      if (k.state_flags & 1) {
        EXPECT_EQ(r.v0, 1u);
      } else if (after == k.requests) {
        EXPECT_LT(static_cast<i64>(r.v0), 0) << "still: the comparison's negative result";
      } else {
        EXPECT_EQ(r.v0, after);
      }
      EXPECT_EQ(heads.Count(set.head_down), k.down);
      EXPECT_EQ(heads.Count(set.head_up), k.up);
      EXPECT_EQ(heads.Count(set.head_length), k.state_flags & 1 ? 0 : k.lengths);
      // The three counts must add up to every loop head seen, so an unexpected loop fails the test
      // as well.
      EXPECT_EQ(heads.Heads().size(), k.down + k.up + (k.state_flags & 1 ? 0 : k.lengths));
    }
  }
}

// Each written call of the classification returns to a site of its own in the routine that
// classifies, on every path: the displacement, the conversion, the first comparison, the
// negation (only for a negative turn) and the second comparison.
TEST(MotionFlags, EachCallReturnsToASiteOfItsOwn) {
  struct Case {
    const char* name;
    u16 state_flags;
    i64 first_comparison;
    std::vector<u32> offsets;  // return address - entry
  } cases[] = {
      {"state flag bit 0: the displacement only", 1, 1, {16}},
      {"a negative turn is negated", 0, -1, {16, 24, 32, 40, 48}},
      {"a positive turn is not", 0, 1, {16, 24, 32, 48}},
  };
  // Class 0 is entered at the routine itself and not at its stub, because the offsets are counted
  // from the routine's own start; the same offsets hold for both routines.
  for (const u32 entry : {0x00144AE8u, 0x001443E0u}) {
    SCOPED_TRACE(entry);
    for (const Case& k : cases) {
      SCOPED_TRACE(k.name);
      Rows rows({entry});
      StandIns s;
      for (u32 f : {game::kVectorSub, game::kToDouble, game::kDoubleSub}) s.Add(f);
      // The first result gives the sign of the turn and so decides whether the negation at +40
      // runs; the second answers the comparison with the threshold.
      s.Add(game::kCompare,
            StandIns::Script({StandIns::Returns(static_cast<u64>(k.first_comparison)), StandIns::Returns(1)}));
      Poison(kMachine, kMachineSize, 0);
      PutRecord(kMachine, {U16(14, k.state_flags)});
      Context ctx = NewGuestContext();
      SetArgs(ctx, {kMachine});
      CallGuest(ctx, entry, Returns::kWord);
      std::vector<u32> returns;
      for (u32 o : k.offsets) returns.push_back(entry + o);
      EXPECT_EQ(ReturnAddresses(s), returns);
    }
  }
}

// The sine of 5 * e / 50, times a factor, gives the largest descent speed allowed at height e, and
// never less than 0. With sine 0.5 and factor 2 the limit is 1, so a vy of 1.25 is cut to 1 and a
// vy of 0.5 is left alone.
TEST(HoverControl, BrakesTheDescentNearTheSurfaceAndFlagsTheBand) {
  GuestTable table;
  AddGameRow(table, 0x00145178);
  AddGameRow(table, 0x00144FE8);
  table.Register();
  struct Case {
    const char* name;
    u16 state, requests;
    float ref1, ref2, reach;  // +172, +176, [0x43db88]; machine y 0
    float sine;
    float vy, vx, vz;
    bool runs;
    float sine_arg;  // [0x43db8c] = 5: 5 e / 50
    float vy_after;
    u16 requests_after;
    // Hard braking stores 2; otherwise this is 1 when the horizontal speed exceeds 4, as for (3,
    // 4) with speed 5, and 0 when it does not. 0xCD means the byte was not written.
    u8 byte_after;
    u32 v0;
  } cases[] = {
      {"state 2", 2, 0, 40, 60, 20, 0.5f, 3, 0, 0, false, 0, 3, 0, 0xCD, 14},
      {"state 14", 14, 0, 40, 60, 20, 0.5f, 3, 0, 0, false, 0, 3, 0, 0xCD, 14},
      {"above the band", 0, 0, 51, 60, 20, 0.5f, 3, 0, 0, false, 0, 3, 0, 0xCD, 14},
      // L = 0.5 * 2 = 1: vy 1.25 loses 0.25; fast (5 > 4).
      {"top of the band, small excess", 0, 0, 50, 60, 20, 0.5f, 1.25f, 3, 4, true, 5, 1, 0x2000, 1, 1},
      // The second height (30) is higher than the first (40) and less than 20 above: e = 30.
      {"second reference height", 0, 0, 40, 30, 20, 0.5f, 0.5f, 0, 0, true, 3, 0.5f, 0x2000, 0, 0},
      {"second height too far above", 0, 0, 40, 30, -35, 0.5f, 0.5f, 0, 0, true, 4, 0.5f, 0x2000, 0, 0},
      // p = 2 > 1.5 (the machine's threshold): hard braking, cut 0.5.
      {"hard braking", 0, 0x0100, 40, 60, 20, 0.5f, 3, 3, 4, true, 4, 2.5f, 0x0102, 2, 2},
      {"a negative limit becomes 0", 0, 0, 40, 60, 20, -0.5f, 0.25f, 0, 0, true, 4, 0, 0x2000, 0, 0},
      {"braking bit already set", 0, 0x0002, 40, 60, 20, 0.5f, 0.5f, 3, 4, true, 4, 0.5f, 0x0002, 0xCD, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Poison(kMachine, kMachineSize);
    Poison(kCurrent, kMachineSize);
    // The 99s are decoys. The factor 2.0 must come from +2948 of the current machine and the hard
    // braking threshold 1.5 from +2952 of the machine passed in; reading either from the wrong one
    // changes the result.
    PutRecord(kMachine, {U16(12, k.state), U16(22, k.requests), F32(84, 0), F32(144, k.vx), F32(148, k.vy),
                         F32(152, k.vz), F32(172, k.ref1), F32(176, k.ref2), F32(2952, 1.5f), F32(2948, 99)});
    PutRecord(kCurrent, {F32(2948, 2.0f), F32(2952, 99)});
    Put32(game::kCurrentMachine, kCurrent);
    PutF32(0x0043DB88, k.reach);
    PutF32(0x0043DB8C, 5);
    PutF32(0x0043DB90, 4);
    StandIns s;
    s.Add(game::kSine, StandIns::ReturnsFloat(k.sine));
    MemorySnapshot snap({{kMachine, kMachineSize}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kMachine});
    const GuestResult r = CallGuest(ctx, 0x00145178, Returns::kWord);
    EXPECT_EQ(r.v0, k.v0);
    // Outside the band or in an excluded state the routine must leave before the sine and write
    // nothing.
    if (!k.runs) {
      EXPECT_TRUE(s.Order().empty());
      EXPECT_EQ(snap.Describe(), "");
      continue;
    }
    ASSERT_EQ(s.Calls(game::kSine).size(), 1u);
    EXPECT_EQ(s.Calls(game::kSine)[0].fpr[0], Bits(k.sine_arg));
    EXPECT_EQ(GetF32(kMachine + 148), k.vy_after);
    EXPECT_EQ(Get16(kMachine + 22), k.requests_after);
    EXPECT_EQ(Get8(kMachine + 24), k.byte_after);
    // The 3 bytes at +22 are the flag halfword and the byte at +24 right after it; apart from vy
    // nothing else may change.
    EXPECT_EQ(snap.ChangesOutside({{kMachine + 22, 3}, {kMachine + 148, 4}}), "");
  }
}

}  // namespace
