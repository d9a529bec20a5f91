// Tests of the four-object kind's flank-point and strafe state (generated/guest/lifted_006/0017dd30.cpp)
// against recording stand-ins, with the real 16-byte copy and vector subtraction. The target's
// sine and cosine are stand-ins returning 0.0625, so the candidate points lie 12.5 (or 6.25) from
// the target in x and z, worked out by hand; the budget joins charged are recorded.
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

// The blocks sit at least 0x1000 bytes apart, so the 384-byte body window that a later test
// snapshots cannot overlap the parameters, target or parts.
constexpr u32 kBody = 0x01000000, kParams = 0x01001000, kTarget = 0x01002000;
constexpr u32 kParts = 0x01004000;

// The six tests' constants: lo, hi, off, thr (the first test's lo is the hold bound).
void Tests(std::initializer_list<std::array<float, 4>> tests) {
  // Row 1 has a different memory layout from the others: its upper bound is at 0x43EE98 and its
  // offset at 0x43EE94, while rows 2 to 6 store lo, hi, off, thr in address order. Listing the
  // addresses in argument order lets callers write the same four-value tuple for each test. The
  // table has six rows, so passing more than six tuples would read past it.
  const u32 base[6][4] = {{0x43EE90, 0x43EE98, 0x43EE94, 0x43EE9C}, {0x43EEA0, 0x43EEA4, 0x43EEA8, 0x43EEAC},
                          {0x43EEB0, 0x43EEB4, 0x43EEB8, 0x43EEBC}, {0x43EEC0, 0x43EEC4, 0x43EEC8, 0x43EECC},
                          {0x43EED0, 0x43EED4, 0x43EED8, 0x43EEDC}, {0x43EEE0, 0x43EEE4, 0x43EEE8, 0x43EEEC}};
  size_t i = 0;
  for (const auto& t : tests) {
    for (size_t j = 0; j < 4; ++j) PutF32(base[i][j], t[j]);
    ++i;
  }
}

// Builds the scene the expected numbers rest on: target at (tx, ty, 0), body at (1000, by, -20),
// mode byte at record offset 10 and speed 1.0 at offset 60. It does not write the six tests'
// constants, so Tests must supply them, including 0x43EE90, which doubles as the hold bound.
void Lay(float tx, float ty, float by, u8 mode) {
  Put32(game::kUnitRecords + 304, kTarget);
  PutF32(kTarget + 16, tx);
  PutF32(kTarget + 20, ty);
  PutF32(kTarget + 24, 0.0f);
  PutF32(kTarget + 28, 1.0f);
  PutF32(kTarget + 36, 0.5f);
  PutF32(kBody + 16, 1000.0f);
  PutF32(kBody + 20, by);
  PutF32(kBody + 24, -20.0f);
  PutF32(kBody + 28, 1.0f);
  PutF32(kBody + 36, 1.25f);
  Put32(kBody + 160, kParts);
  Put32(kBody + 220, kParams);
  PutF32(kParams + 76, 0.25f);
  PutF32(kParams + 84, 3.0f);
  Put8(game::kUnitRecords + 10, mode);
  PutF32(game::kUnitRecords + 60, 1.0f);
  // The saved copy equals the body's position, so a hold leaves it where it is.
  PutF32(game::kUnitRecords + 256, 1000.0f);
  PutF32(game::kUnitRecords + 260, by);
  PutF32(game::kUnitRecords + 264, -20.0f);
  PutF32(game::kUnitRecords + 268, 1.0f);
  PutF32(0x0043EEF0, 1200.0f);  // side reference x
  PutF32(0x0043EEF4, 0.125f);
  PutF32(0x0043EEF8, 900.0f);   // x clamp
  PutF32(0x0043EEFC, 1100.0f);
  PutF32(0x0043EF00, 0.5f);     // toggle speed
  PutF32(0x0043EF04, 60.0f);    // mode 0 goal, rise, factor
  PutF32(0x0043EF08, 0.25f);
  PutF32(0x0043EF0C, 2.0f);
  PutF32(0x0043EF10, 40.0f);    // mode 1 limits, rise, factor
  PutF32(0x0043EF14, 10.0f);
  PutF32(0x0043EF18, 0.75f);
  PutF32(0x0043EF1C, 4.0f);
  PutF32(game::kPlayerHeading, 0.0f);
}

// Replaces the callees with fixed results so that branches depend on the case data alone. The
// arctangent returns 0.5 whatever its inputs, so direction checks must look at the recorded
// arguments rather than at a resulting angle.
void AddStandIns(StandIns& s, float distance, std::vector<float> dists, float diff) {
  s.Add(game::kTargetDistance, StandIns::ReturnsFloat(distance));
  s.Add(game::kAtan2, StandIns::ReturnsFloat(0.5f));
  // Passes the first float argument register straight through to the float return register,
  // leaving angles unwrapped. That keeps sums exact, such as 0.5 + 0.125 = 0.625 in the strafe
  // test.
  s.Add(game::kWrap, [](Context& c) { c.fpr[0] = c.fpr[12]; });
  s.Add(game::kTurnTo);
  s.Add(game::kCos, StandIns::ReturnsFloat(0.0625f));
  s.Add(game::kSine, StandIns::ReturnsFloat(0.0625f));
  std::vector<StandIns::Behaviour> d;
  for (float f : dists) d.push_back(StandIns::ReturnsFloat(f));
  // An empty list still gets one scripted result, 0.0. That is below the 0.5 threshold the tests
  // use as a filler, so a point that passes its bounds in such a run is rejected and control goes
  // on to the strafe.
  if (d.empty()) d.push_back(StandIns::ReturnsFloat(0.0f));
  s.Add(game::kAngleDist, StandIns::Script(d));
  s.Add(game::kWalkStep);
  s.Add(game::kAngleDiff, StandIns::ReturnsFloat(diff));
  s.Add(game::kStageMove);
  s.Add(game::kMotionStart);
  s.Add(game::kMoveToward);
  s.Add(game::kWeapons);
}

// Calls expected before the first candidate is judged: distance, bearing and turn, then three sine
// and cosine pairs, one for each far point. All three far points are therefore computed up front,
// even when the first is accepted.
const std::vector<u32> kHead = {game::kTargetDistance, game::kAtan2, game::kWrap, game::kTurnTo, game::kCos,
                                game::kSine,           game::kCos,   game::kSine, game::kSine,   game::kCos};
// Calls made for a candidate whose x has passed both bounds. A candidate that fails a bound adds
// none of these, so their number in the order shows how many points got as far as the threshold.
const std::vector<u32> kTry = {game::kAtan2, game::kWrap, game::kAngleDist};
// Fallback when no candidate is accepted: choose a side from the reference direction, then build
// the step and hand it to the stage move.
const std::vector<u32> kStrafe = {game::kAtan2, game::kWrap, game::kAngleDiff, game::kCos,
                                  game::kSine,  game::kSine, game::kCos,       game::kStageMove};

std::vector<u32> Join(std::initializer_list<std::vector<u32>> parts) {
  std::vector<u32> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(FlankPoint, PointTestsInOrderWithTheirJoins) {
  // Far set: P1 = T + 200F = (1012.5, 12.5) at test 1, P2 = T - 200S = (987.5, 12.5), P3 = T + 200S
  // = (1012.5, -12.5). Near set: P4 = T + 100S = (1006.25, -6.25), P5 = T - 100S = (993.75, 6.25),
  // P6 = T - 200F = (987.5, -12.5).
  const std::array<float, 4> never = {5000.0f, 6000.0f, 0.0f, 0.5f};
  struct Case {
    const char* what;
    float distance;
    std::vector<std::array<float, 4>> tests;
    std::vector<float> dists;
    std::vector<u32> calls;
    std::vector<u32> heads;
    float want_x, want_z;  // the stored point, 0 when none
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"test 1 accepts", 150.0f, {{1000.0f, 1100.0f, 0.0f, 0.5f}, never, never}, {1.0f},
       Join({kHead, kTry, {game::kWalkStep}}), {}, 1012.5f, 12.5f},
      {"first-bound fails uncounted; test 3 at its threshold", 150.0f,
       {never, never, {1000.0f, 1100.0f, 0.0f, 0.25f}}, {0.25f},
       Join({kHead, kTry, kStrafe, {game::kMotionStart, game::kMoveToward, game::kWeapons}}),
       {0x17F968}, 0.0f, 0.0f},
      {"upper bound counted; test 2 accepts", 150.0f,
       {{1000.0f, 1012.5f, 0.0f, 0.5f}, {900.0f, 1000.0f, 0.0f, 0.5f}, never}, {1.0f},
       Join({kHead, kTry, {game::kWalkStep}}),
       {0x17F7F8}, 987.5f, 12.5f},
      {"at 100.0 the near set is skipped", 100.0f, {never, never, never}, {},
       Join({kHead, kStrafe, {game::kMotionStart, game::kMoveToward, game::kWeapons}}),
       {}, 0.0f, 0.0f},
      {"near set: test 4 accepts", 50.0f, {never, never, never, {1000.0f, 1100.0f, 0.0f, 0.5f}}, {1.0f},
       Join({kHead, {game::kCos, game::kSine, game::kCos, game::kSine, game::kSine, game::kCos}, kTry,
             {game::kWalkStep}}), {}, 1006.25f, -6.25f},
      {"near set: 5 fails its threshold, 6 its first bound (counted)", 50.0f,
       {never, never, never, never, {990.0f, 1000.0f, 0.0f, 2.0f}, never}, {1.0f},
       Join({kHead, {game::kCos, game::kSine, game::kCos, game::kSine, game::kSine, game::kCos}, kTry, kStrafe,
             {game::kMotionStart, game::kMoveToward, game::kWeapons}}), {0x17FBA4, 0x17FC6C},
       0.0f, 0.0f},
  };
  // clang-format on
  for (const Case& k : cases) {
    GuestTable table;
    AddGameRow(table, game::kFlankState);
    AddGameRow(table, game::kCopyQuadword);
    AddGameRow(table, game::kVectorSub);
    table.Register();
    Lay(1000.0f, 50.0f, 20.0f, 0);
    std::vector<std::array<float, 4>> tests = k.tests;
    while (tests.size() < 6) tests.push_back(never);
    // Tuple 1's lower bound also decides the hold. With the filler value 5000 the target's x of
    // 1000 is below it, so the body is restored from the saved copy; Lay made the two equal, which
    // is why the body's x must still read 1000 afterwards.
    Tests({tests[0], tests[1], tests[2], tests[3], tests[4], tests[5]});
    PutF32(0x0043EE90, tests[0][0]);
    StandIns s;
    AddStandIns(s, k.distance, k.dists, 0.0f);
    Context ctx = NewGuestContext();
    // Attached to the context before the call so that the joins charged during the run are
    // recorded.
    LoopHeads heads(ctx);
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuest(ctx, game::kFlankState);
    // Fatal on a mismatch, because the checks below index into the recorded calls and would read
    // missing entries if the path had differed.
    ASSERT_EQ(s.Order(), k.calls) << k.what;
    EXPECT_EQ(GetF32(kBody + 16), 1000.0f) << k.what;
    EXPECT_EQ(heads.Heads(), k.heads) << k.what;
    // A want_x of zero marks a case with no accepted point, so the stored point is checked only on
    // acceptance. The last arctangent call is then the accepted candidate's: for P1 its arguments
    // are 12.5 and 12.5 + 20 = 32.5.
    if (k.want_x != 0.0f) {
      EXPECT_EQ(GetF32(game::kUnitRecords + 64), k.want_x) << k.what;
      EXPECT_EQ(GetF32(game::kUnitRecords + 68), k.want_z) << k.what;
      // The tried direction: (x - 1000, z + 20) from the body.
      EXPECT_EQ(s.Calls(game::kAtan2).back().fpr[0], Bits(k.want_x - 1000.0f));
      EXPECT_EQ(s.Calls(game::kAtan2).back().fpr[1], Bits(k.want_z + 20.0f));
      EXPECT_EQ(s.Calls(game::kWalkStep)[0].Arg(0), game::kUnitRecords);
      EXPECT_EQ(s.Calls(game::kWalkStep)[0].Arg(1), kBody);
    }
    EXPECT_EQ(GetF32(game::kUnitRecords + 56), k.distance);
  }
}

// The three target positions straddle two limits. At 799.5 the function returns before doing
// anything; at exactly 800 it goes on, and being below the 850 bound it holds the body; at 900 it
// saves the body's position instead.
TEST(FlankPoint, EarlyExitHoldAndSave) {
  for (float tx : {799.5f, 800.0f, 900.0f}) {
    GuestTable table;
    AddGameRow(table, game::kFlankState);
    AddGameRow(table, game::kCopyQuadword);
    AddGameRow(table, game::kVectorSub);
    table.Register();
    Lay(tx, 50.0f, 20.0f, 0);
    const std::array<float, 4> never = {5000.0f, 6000.0f, 0.0f, 0.5f};
    Tests({never, never, never, never, never, never});
    // Must follow Tests, which has just written the filler 5000 to this shared address.
    PutF32(0x0043EE90, 850.0f);  // hold bound
    // Four distinct words that differ from the body's position, so the direction of the copy can
    // be told and a partial copy would show.
    for (u32 i = 0; i < 4; ++i) Put32(game::kUnitRecords + 256 + 4 * i, 0x44000000 + i);
    // Covers the record, the body and the stack below the starting pointer, so a stray write to
    // any of them on the early exit is reported.
    MemorySnapshot snap({{game::kUnitRecords, 512}, {kBody, 384}, {kTestSp - 176, 176}});
    StandIns s;
    AddStandIns(s, 150.0f, {}, 0.0f);
    // Both windows are taken when the distance call happens, after the hold or save but before the
    // later movement steps can alter the position.
    s.Capture(game::kTargetDistance, {StandIns::At(kBody + 16, 16), StandIns::At(game::kUnitRecords + 256, 16)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuest(ctx, game::kFlankState);
    if (tx < 800.0f) {
      EXPECT_TRUE(s.Order().empty());
      EXPECT_EQ(snap.ChangesOutside({{kTestSp - 32, 32}}), "");  // only the saved f20-f22
      continue;
    }
    ASSERT_FALSE(s.Calls(game::kTargetDistance).empty());
    const auto& w = s.Calls(game::kTargetDistance)[0].windows;
    EXPECT_EQ(w[0], w[1]);  // the saved copy follows the body
    // Equal windows alone do not show which way the copy went. The first word does: 0x44000000
    // means saved copy to body, the bits of 1000.0 mean body to saved copy.
    u32 x0;
    std::memcpy(&x0, w[0].data(), 4);
    EXPECT_EQ(x0, tx < 850.0f ? 0x44000000u : Bits(1000.0f)) << tx;  // held: back to the saved copy
  }
}

TEST(FlankPoint, StrafeSideClampAndHeight) {
  struct Case {
    float diff;
    u8 playing;
    float ty, by;
    u8 mode;
    u32 want_motion;  // 0: none started
    u8 want_mode;
    float want_speed;
    float approach_goal, approach_step;  // 0: no call
  };
  // v = 3: step (3 cos + ...)*sigma - 3 sin / 3 with sin = cos = 0.0625.
  // clang-format off
  const Case cases[] = {
      {-0.5f, 0, 50.0f, 20.0f, 0, 5, 0, 1.25f, 60.0f, 2.5f},     // mode 0 below the goal: 1 + 0.25, x2
      {0.0f, 4, 50.0f, 70.0f, 0, 0, 0, 1.0f, 0.0f, 0.0f},        // d = 0: motion 4 already playing
      {0.5f, 0, 25.0f, 20.0f, 0, 4, 1, 0.5f, 0.0f, 0.0f},        // dy 5 < 8: toggled to 1, y not above 25
      {0.5f, 0, 80.0f, 50.0f, 1, 4, 1, 1.75f, 40.0f, 7.0f},      // mode 1: ty limited to 40
      {0.5f, 0, 5.0f, 30.0f, 1, 4, 1, 1.75f, 10.0f, 7.0f},       // mode 1: ty raised to 10
      {0.5f, 0, 38.0f, 30.0f, 1, 4, 1, 1.0f, 0.0f, 0.0f},        // dy exactly 8: no toggle; y below 38
  };
  // clang-format on
  for (const Case& k : cases) {
    GuestTable table;
    AddGameRow(table, game::kFlankState);
    AddGameRow(table, game::kCopyQuadword);
    AddGameRow(table, game::kVectorSub);
    table.Register();
    Lay(1000.0f, k.ty, k.by, k.mode);
    Put8(kParts + 185, k.playing);
    const std::array<float, 4> never = {5000.0f, 6000.0f, 0.0f, 0.5f};
    Tests({never, never, never, never, never, never});
    // Lowers the hold bound below the target's x of 1000, so the position is saved rather than
    // held. It also lets P1 at 1012.5 through test 1's bounds, and the default distance of 0.0
    // then rejects it against 0.5, so the run still reaches the strafe.
    PutF32(0x0043EE90, 900.0f);
    PutF32(kBody + 16, 1000.0f);
    // Cleared for each case so that a nonzero value left by an earlier run cannot satisfy the
    // check against the mode byte at the end.
    Put64(game::kUnitRecords + 112, 0);
    StandIns s;
    AddStandIns(s, 150.0f, {}, k.diff);
    // Copies the 12-byte step vector at the moment of the call, through the pointer in the third
    // argument register.
    s.Capture(game::kStageMove, {StandIns::AtRegister(lifted::kA2, 12)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuest(ctx, game::kFlankState);
    // Side choice: atan(1200 - 1000, -0) + 0.125 against the machine's heading 0.
    const RecordedCall& side = s.Calls(game::kAtan2).back();
    EXPECT_EQ(side.fpr[0], Bits(200.0f));
    EXPECT_EQ(side.fpr[1], Bits(-0.0f));
    EXPECT_EQ(s.Calls(game::kAngleDiff)[0].fpr[0], Bits(0.625f));
    // Zero difference counts as the positive side, which the second case covers.
    const float sigma = k.diff < 0.0f ? -1.0f : 1.0f;
    // x: 3 * 0.0625 * sigma - 3 * 0.0625 / 3; z: 0.0625 * -3 * sigma - 3 * 0.0625 / 3.
    const std::vector<u8>& step = s.Calls(game::kStageMove)[0].windows[0];
    u32 sx, sz;
    std::memcpy(&sx, step.data(), 4);
    std::memcpy(&sz, step.data() + 8, 4);
    // For the positive side this gives x = 0.125 and z = -0.25; for the negative side the two
    // values swap. These fractions are exact in binary, so a bitwise comparison is fair.
    EXPECT_EQ(sx, Bits(0.1875f * sigma - 0.0625f));
    EXPECT_EQ(sz, Bits(-0.1875f * sigma - 0.0625f));
    if (k.want_motion != 0) {
      ASSERT_EQ(s.Calls(game::kMotionStart).size(), 1u);
      EXPECT_EQ(s.Calls(game::kMotionStart)[0].Arg(1), k.want_motion);
    } else {
      EXPECT_TRUE(s.Calls(game::kMotionStart).empty());
    }
    EXPECT_EQ(Get8(game::kUnitRecords + 10), k.want_mode) << k.ty << " " << k.by;
    EXPECT_EQ(GetF32(game::kUnitRecords + 60), k.want_speed) << k.ty << " " << k.by;
    // Mode 0 only climbs toward its goal and mode 1 only descends toward the limited target
    // height. In the fourth case the speed becomes 1 + 0.75 = 1.75 and the step 1.75 * 4 = 7;
    // without an approach the speed does not rise.
    if (k.approach_goal != 0.0f) {
      ASSERT_EQ(s.Calls(game::kMoveToward).size(), 1u) << k.ty << " " << k.by;
      EXPECT_EQ(s.Calls(game::kMoveToward)[0].Arg(0), kBody + 20);
      EXPECT_EQ(s.Calls(game::kMoveToward)[0].fpr[0], Bits(k.approach_goal));
      EXPECT_EQ(s.Calls(game::kMoveToward)[0].fpr[1], Bits(k.approach_step));
    } else {
      EXPECT_TRUE(s.Calls(game::kMoveToward).empty());
    }
    // The 64-bit field must be nonzero exactly when the final mode is nonzero, including the case
    // that toggles from 0 to 1 during the call.
    EXPECT_EQ(Get64(game::kUnitRecords + 112) != 0, Get8(game::kUnitRecords + 10) != 0);
    EXPECT_EQ(s.Order().back(), game::kWeapons);
  }
}

}  // namespace
