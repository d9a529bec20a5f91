// Tests of the hovering kind's frame routine 0x182e98 (generated/guest/lifted_006/00180ed8.cpp),
// whole frames over fixture candidate sets. The steering and close-attack routines are recording
// stand-ins; the angle routines follow simple rules (arc tangent = its x argument, wrap = identity,
// distance |a - b|, arc sine = its argument) and the target heading's sine and cosine are 0.5 and
// 0.25, so the candidate points and every compared value are exact in single precision and the
// expected choice follows from the points by hand: with the unit's bearing b = -x(unit) the
// distance of a candidate C is |C.x + offset|.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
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

constexpr u32 kBody = 0x01000000, kParams = 0x01001000, kTarget = 0x01002000;
constexpr u32 kParts = 0x01010000;

// The defaults describe a quiet unit: it already faces its target, close attack is off and no
// candidate can pass, so a frame left alone ends in the strafe. A test changes just the inputs it
// studies. An Add made later for the same address takes the place of the one made here.
struct Fixture {
  GuestTable table;
  StandIns s;
  Context ctx = NewGuestContext();
  Fixture() {
    AddGameRow(table, game::kHoverFrame);
    table.Register();
    Put32(game::kUnitRecords, kBody);
    Put32(game::kUnitRecords + 304, kTarget);
    Put32(kBody + 220, kParams);
    Put32(kBody + 160, kParts);
    for (u32 a : {game::kHoverSteer, game::kCloseAttack, game::kUnitFire, game::kTurnTo, game::kMoveToward,
                  game::kChance, game::kRandom, game::kMotionStart, game::kStageMove})
      s.Add(a);
    s.Add(game::kTargetDistance, StandIns::ReturnsFloat(150.0f));
    // Destination, minuend and subtrahend arrive in a0, a1 and a2. Three floats are written, 12
    // bytes, so a fourth word of the destination keeps its old content.
    s.Add(game::kVectorSub, [](Context& c) {
      const u32 d = static_cast<u32>(c.gpr[lifted::kA0]), a = static_cast<u32>(c.gpr[lifted::kA1]);
      const u32 b = static_cast<u32>(c.gpr[lifted::kA2]);
      for (u32 i = 0; i < 12; i += 4) PutF32(d + i, GetF32(a + i) - GetF32(b + i));
    });
    // The register word is copied unchanged, so a bearing equals the x difference it was given.
    // With the target at x 0 and the unit at x 10 the bearing is 0 - 10 = -10.
    s.Add(game::kAtan2, [](Context& c) { c.fpr[0] = c.fpr[12]; });
    s.Add(game::kArcSin, [](Context& c) { c.fpr[0] = c.fpr[12]; });
    s.Add(game::kWrap, [](Context& c) { c.fpr[0] = c.fpr[12]; });
    s.Add(game::kAngleDist, [](Context& c) { c.fpr[0] = Bits(std::fabs(Float(c.fpr[12]) - Float(c.fpr[13]))); });
    s.Add(game::kAngleDiff, [](Context& c) { c.fpr[0] = Bits(Float(c.fpr[12]) - Float(c.fpr[13])); });
    s.Add(game::kSine, StandIns::ReturnsFloat(0.5f));
    s.Add(game::kCos, StandIns::ReturnsFloat(0.25f));
    // The move vector is copied at the moment of the call. It sits in working memory of the
    // routine, which may be reused before the test looks at it.
    s.Capture(game::kStageMove, {StandIns::AtRegister(lifted::kA2, 16)});
    // Target at the origin, 40 high, heading 0.75; the unit at (10, 60, 0), facing its bearing
    // -10 so that the fire branch is not taken, and no close attack (threshold 0).
    PutF32(kTarget + 20, 40.0f);
    PutF32(kTarget + 36, 0.75f);
    PutF32(kBody + 16, 10.0f);
    PutF32(kBody + 20, 60.0f);
    PutF32(kBody + 36, -10.0f);
    PutF32(kParams + 76, 0.0625f);
    PutF32(kParams + 84, 1.0f);
    // The unit counts as turning when its remaining turn exceeds this 0.5. The next word is the
    // close-attack threshold, and at 0 no distance can be below it.
    PutF32(0x0043F0A4, 0.5f);
    PutF32(0x0043F0A8, 0.0f);
    // Six rows of 16 bytes, one per candidate: lower z bound, upper z bound, offset, threshold.
    // They come in the order the candidates are tried: far P3, P1, P2, then near P2, P1, P3. A
    // candidate needs a distance above its threshold, so 1000 turns each of them down.
    for (u32 k = 0x0043F0AC; k < 0x0043F10C; k += 16) {  // every bound wide open, thresholds 1000
      PutF32(k, -1000.0f);
      PutF32(k + 4, 1000.0f);
      PutF32(k + 8, 0.0f);
      PutF32(k + 12, 1000.0f);
    }
    // These words count down once a frame, and 9 keeps the weapons gated by +16 and +40 unready.
    // The word at +28 goes from 9 to 8, which does fire weapon 3 once, so a test that lists shots
    // sets it to 0.
    for (u32 w : {16u, 20u, 24u, 28u, 36u, 40u}) Put32(game::kUnitRecords + w, 9);
    SetArgs(ctx, {game::kUnitRecords, kBody});
  }
};

// Far set: P1 (-50, 100), P2 (50, -100), P3 (100, 50); near set: P1 (-25, 50), P2 (25, -50),
// P3 (-100, -50). A candidate's distance is |C.x + offset|.
TEST(HoverFrame, ChoosesTheFirstCandidateThatPassesOrStrafes) {
  // One override of a candidate row. The lower z bound at +0 is left as the fixture set it.
  struct Limits {
    u32 row;       // the constants' first address
    float upper_z, offset, threshold;
  };
  struct Case {
    const char* what;
    float distance;
    std::vector<Limits> limits;
    bool chosen;
    // The world position stored on success, which is the target's position plus the candidate's
    // offset. With the target at x 130, far P1 is stored as 130 - 50 = 80.
    float x, z;
    int tests;  // arc tangent calls of the candidate tests
    float target_x = 0.0f;
  };
  // clang-format off
  const Case cases[] = {
      {"far P3", 150.0f, {{0x0043F0AC, 1000, 0, 50}}, true, 100.0f, 50.0f, 1},
      {"far P3 at its upper z bound, then far P1", 150.0f, {{0x0043F0AC, 50, 0, 0}, {0x0043F0BC, 1000, 0, 49}},
       true, -50.0f, 100.0f, 1},
      {"far P3 and P1 at their thresholds, then far P2", 150.0f,
       {{0x0043F0AC, 1000, 0, 100}, {0x0043F0BC, 1000, 0, 50}, {0x0043F0CC, 1000, 10, 59}}, true, 50.0f, -100.0f,
       3},
      {"far P3 within the threshold by its offset, the rest too: strafe", 150.0f,
       {{0x0043F0AC, 1000, -100, 0.5f}}, false, 0, 0, 3},
      {"far set fails, near: P2", 99.0f, {{0x0043F0DC, 1000, 0, 24}}, true, 25.0f, -50.0f, 4},
      {"far set fails, near: P2 at its threshold, then P1", 99.0f,
       {{0x0043F0DC, 1000, 0, 25}, {0x0043F0EC, 1000, 0, 24}}, true, -25.0f, 50.0f, 5},
      // Target x 130: far P3 at x 230 fails the x bound untested; far P1 (80, 100) is 50 from the
      // bearing 120 (130 - 10) against 80 - 10.
      {"far P3 beyond x 220, then far P1", 150.0f, {{0x0043F0BC, 1000, 0, 49}}, true, 80.0f, 100.0f, 1, 130.0f},
      {"near: P3", 99.0f, {{0x0043F0FC, 1000, 0, 99}}, true, -100.0f, -50.0f, 6},
      {"near set fails: strafe", 99.0f, {}, false, 0, 0, 6},
      {"distance 100: no near set, strafe", 100.0f, {{0x0043F0DC, 1000, 0, 0}}, false, 0, 0, 3},
  };
  // clang-format on
  for (const Case& k : cases) {
    // A new fixture rewrites all six rows, so limits set for one case cannot reach the next.
    Fixture f;
    f.s.Add(game::kTargetDistance, StandIns::ReturnsFloat(k.distance));
    for (const Limits& l : k.limits) {
      PutF32(l.row + 4, l.upper_z);
      PutF32(l.row + 8, l.offset);
      PutF32(l.row + 12, l.threshold);
    }
    // Motion 4 is the one the strafe wants on side +1. With it already playing, no motion start is
    // expected and the speed at +68 is not reset.
    Put8(kParts + 185, 4);
    PutF32(game::kUnitRecords + 68, 2.0f);
    PutF32(0x0043F118, 1.0f);
    PutF32(0x0043F11C, 0.5f);
    PutF32(0x0043F120, 4.0f);
    // A strafing frame compares the fixed point's bearing with this heading: -0 - (-100) = 100 is
    // positive and selects side +1.
    PutF32(game::kPlayerHeading, -100.0f);
    PutF32(kTarget + 16, k.target_x);
    // A strafing frame asks for one more bearing after the candidates, and the count below takes
    // it off. With far P3, P1 and P2 tested and failed there are 3 + 3 + 1 = 7 calls, which leaves
    // 3 tests. A candidate outside its bounds costs no call, so the count also proves that it was
    // skipped.
    CallGuest(f.ctx, game::kHoverFrame);
    // Three arc tangents before the candidates: the bearing and the two parts.
    ASSERT_EQ(static_cast<int>(f.s.Calls(game::kAtan2).size()) - 3 - (k.chosen ? 0 : 1), k.tests) << k.what;
    ASSERT_EQ(f.s.Calls(game::kHoverSteer).size(), k.chosen ? 1u : 0u) << k.what;
    if (k.chosen) {
      // The chosen point must be in the record when the frame ends, because the steering routine
      // is handed just the record and the body.
      EXPECT_EQ(GetF32(game::kUnitRecords + 60), k.x) << k.what;
      EXPECT_EQ(GetF32(game::kUnitRecords + 64), k.z) << k.what;
      EXPECT_EQ(f.s.Calls(game::kHoverSteer)[0].Ra(), 0x18396Cu);
      EXPECT_EQ(f.s.Calls(game::kHoverSteer)[0].Arg(0), game::kUnitRecords);
      EXPECT_EQ(f.s.Calls(game::kHoverSteer)[0].Arg(1), kBody);
      // Choosing a point and strafing exclude each other: steering is the last call of such a
      // frame and no stage move is made.
      ASSERT_EQ(f.s.Calls(game::kStageMove).size(), 0u);
      EXPECT_EQ(f.s.Order().back(), game::kHoverSteer);
    } else {
      // Strafe: the fixed point's bearing -0 vs yaw -100: d > 0, side +1, motion 4 already plays:
      // 1.0 * 2.0 < 1.0 is false, so +68 stays 2; D = (1 * (0.25 * 8), 1 * (0.5 * -8)).
      EXPECT_EQ(GetF32(game::kUnitRecords + 68), 2.0f);
      EXPECT_EQ(f.s.Calls(game::kMotionStart).size(), 0u);
      ASSERT_EQ(f.s.Calls(game::kStageMove).size(), 1u);
      float dx, dz;
      // Bytes 0 and 8 of the captured window are x and z. The copy through memcpy reads floats
      // from a byte buffer without breaking alignment or aliasing rules.
      std::memcpy(&dx, f.s.Calls(game::kStageMove)[0].windows[0].data(), 4);
      std::memcpy(&dz, f.s.Calls(game::kStageMove)[0].windows[0].data() + 8, 4);
      EXPECT_EQ(dx, 2.0f);
      EXPECT_EQ(dz, -4.0f);
      EXPECT_EQ(f.s.Calls(game::kStageMove)[0].Ra(), 0x183AD0u);
      // The strafe ends by calling the close-attack routine from its own call site, whatever the
      // threshold used in the facing branch. Finding this return address on the first recorded
      // call shows that the facing branch made none.
      EXPECT_EQ(f.s.Order().back(), game::kCloseAttack);
      EXPECT_EQ(f.s.Calls(game::kCloseAttack)[0].Ra(), 0x183ADCu);
      EXPECT_EQ(f.s.Calls(game::kAtan2).back().Ra(), 0x1839A4u);
      EXPECT_EQ(Float(f.s.Calls(game::kAtan2).back().fpr[0]), -0.0f);
      EXPECT_EQ(Float(f.s.Calls(game::kAtan2).back().fpr[1]), 1120.0f);
    }
  }
}

// All candidate thresholds stay at 1000 here, so each frame reaches the strafe. The side follows
// the sign of d: yaw -1 gives d = 1 and motion 4, yaw 1 gives d = -1 and motion 5.
TEST(HoverFrame, StrafeSideMotionAndSpeed) {
  struct Case {
    const char* what;
    float yaw;
    u8 motion;
    float speed, limit;
    // Changing motion replaces the speed by that motion's start speed, so the 9 put in beforehand
    // must vanish. For side -1 that speed is 1.5, giving x = -(0.25 * 4 * 1.5) = -1.5 and z =
    // -(0.5 * 4 * -1.5) = 3.
    float speed_after, dx, dz;
    u32 started;
  };
  // Bearing of the fixed point: -T.x = -0 (+ offset 0); d = -0 - yaw. Step factor 4.
  const Case cases[] = {
      {"side +1, motion 5 playing: motion 4 at its start speed", -1.0f, 5, 9.0f, 1.0f, 3.0f, 3.0f, -6.0f, 4},
      {"side -1, motion 4 playing: motion 5", 1.0f, 4, 9.0f, 1.0f, 1.5f, -1.5f, 3.0f, 5},
      {"side -1, motion 5 playing, below the limit: faster", 1.0f, 5, 2.0f, 2.5f, 2.5f, -2.5f, 5.0f, 0},
      {"limit equal: unchanged", 1.0f, 5, 2.0f, 2.0f, 2.0f, -2.0f, 4.0f, 0},
  };
  for (const Case& k : cases) {
    Fixture f;
    PutF32(game::kPlayerHeading, k.yaw);
    Put8(kParts + 185, k.motion);
    PutF32(game::kUnitRecords + 68, k.speed);
    PutF32(kParams + 84, k.limit);
    // Start speeds: 3 for motion 4 and 1.5 for motion 5. When the motion goes on instead, the 0.5
    // at 0x0043F11C is added while the speed is below the limit: 2 becomes 2.5 under a limit of
    // 2.5 and stays 2 under a limit of 2.
    PutF32(0x0043F110, 3.0f);
    PutF32(0x0043F114, 1.5f);
    PutF32(0x0043F118, 1.0f);
    PutF32(0x0043F11C, 0.5f);
    PutF32(0x0043F120, 4.0f);
    CallGuest(f.ctx, game::kHoverFrame);
    EXPECT_EQ(GetF32(game::kUnitRecords + 68), k.speed_after) << k.what;
    ASSERT_EQ(f.s.Calls(game::kMotionStart).size(), k.started ? 1u : 0u) << k.what;
    if (k.started) {
      const RecordedCall& m = f.s.Calls(game::kMotionStart)[0];
      EXPECT_EQ(m.Arg(0), kBody);
      EXPECT_EQ(m.Arg(1), k.started);
      EXPECT_EQ(m.Arg(2), 300u);
      EXPECT_EQ(m.Arg(3), 1u);
      // The two sides start their motion from separate call sites, so the return address confirms
      // the branch as well as the motion number.
      EXPECT_EQ(m.Ra(), k.started == 4 ? 0x183A00u : 0x183A2Cu);
    }
    float dx, dz;
    std::memcpy(&dx, f.s.Calls(game::kStageMove)[0].windows[0].data(), 4);
    std::memcpy(&dz, f.s.Calls(game::kStageMove)[0].windows[0].data() + 8, 4);
    // D.x = s * (cos h * (4 v)), D.z = s * (sin h * (4 * -v)), cos 0.25, sin 0.5.
    EXPECT_EQ(dx, k.dx) << k.what;
    EXPECT_EQ(dz, k.dz) << k.what;
  }
}

// The unit faces its target, so weapons 0 and 4 stay silent although their counters are 0. The
// shots seen here come from the burst counter at +28 alone.
TEST(HoverFrame, CountdownsBurstBearingAndPartAim) {
  struct Case {
    u32 burst;
    bool shot;
  };
  // A shot falls on a count that has just dropped to a multiple of 8: 1 to 0, 9 to 8 and 57 to 56
  // fire, while 8 to 7 and 56 to 55 do not. A counter already at 0 is not lowered and does not
  // fire.
  const Case cases[] = {{0, false}, {1, true}, {9, true}, {8, false}, {56, false}, {57, true}};
  for (const Case& k : cases) {
    Fixture f;
    Put32(game::kUnitRecords + 16, 0);
    Put32(game::kUnitRecords + 20, 1);
    // Counters are tested for being nonzero, not for being positive: 0 stays 0, but 0xFFFFFFFF
    // goes on down to 0xFFFFFFFE.
    Put32(game::kUnitRecords + 24, 0xFFFFFFFF);
    Put32(game::kUnitRecords + 36, 5);
    Put32(game::kUnitRecords + 40, 0);
    Put32(game::kUnitRecords + 28, k.burst);
    // Part 15 at (-4, 40, -3): D = (4, 0, 3), L 5, pitch goal 0 - 0.125, yaw goal 4 - 0.25.
    // Part 18 at (0, 32, 0): D = (0, 8, 0), L 8, pitch goal 1 - 0.125, yaw goal 0 - 0.375.
    PutF32(kParts + 15 * 256 + 128, -4.0f);
    PutF32(kParts + 15 * 256 + 132, 40.0f);
    PutF32(kParts + 15 * 256 + 136, -3.0f);
    PutF32(kParts + 18 * 256 + 128, 0.0f);
    PutF32(kParts + 18 * 256 + 132, 32.0f);
    PutF32(kParts + 18 * 256 + 136, 0.0f);
    PutF32(0x0043F080, 0.0f);
    // This word is taken off both pitch goals. The two words after it belong to the yaw goals of
    // part 15 and part 18.
    PutF32(0x0043F084, 0.125f);
    PutF32(0x0043F088, 0.25f);
    PutF32(0x0043F08C, 0.375f);
    CallGuest(f.ctx, game::kHoverFrame);
    EXPECT_EQ(Get32(game::kUnitRecords + 16), 0u);
    EXPECT_EQ(Get32(game::kUnitRecords + 20), 0u);
    EXPECT_EQ(Get32(game::kUnitRecords + 24), 0xFFFFFFFEu);
    EXPECT_EQ(Get32(game::kUnitRecords + 36), 4u);
    EXPECT_EQ(Get32(game::kUnitRecords + 40), 0u);
    EXPECT_EQ(Get32(game::kUnitRecords + 28), k.burst == 0 ? 0u : k.burst - 1) << k.burst;
    const auto& fires = f.s.Calls(game::kUnitFire);
    ASSERT_EQ(fires.size(), k.shot ? 1u : 0u) << k.burst;
    if (k.shot) {
      EXPECT_EQ(fires[0].Arg(2), 3u);
      EXPECT_EQ(fires[0].Arg(3), kTarget);
      EXPECT_EQ(fires[0].Ra(), 0x182F48u);
    }
    // The frame leaves the target's distance at +56 and its bearing at +48.
    EXPECT_EQ(GetF32(game::kUnitRecords + 56), 150.0f);
    EXPECT_EQ(GetF32(game::kUnitRecords + 48), -10.0f);
    const auto& turns = f.s.Calls(game::kTurnTo);
    ASSERT_EQ(turns.size(), 5u);
    // Parts are 256 bytes apart, with pitch at +144 and yaw at +148: 15 * 256 + 144 = 3984 and 18
    // * 256 + 144 = 4752. The body's yaw is turned first, then pitch and yaw of each part, all
    // with the step from the parameters at +76.
    const u32 angles[5] = {kBody + 36, kParts + 3984, kParts + 3988, kParts + 4752, kParts + 4756};
    const float goals[5] = {-10.0f, -0.125f, 3.75f, 0.875f, -0.375f};
    const u32 ras[5] = {0x182FA4, 0x183034, 0x183064, 0x1830F0, 0x183120};
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(turns[i].Arg(0), angles[i]) << i;
      EXPECT_EQ(Float(turns[i].fpr[0]), goals[i]) << i;
      EXPECT_EQ(Float(turns[i].fpr[1]), 0.0625f) << i;
      EXPECT_EQ(turns[i].Ra(), ras[i]) << i;
    }
    // The arc sine receives the height difference over the length: 0 / 5 for part 15 and 8 / 8 for
    // part 18.
    EXPECT_EQ(Float(f.s.Calls(game::kArcSin)[0].fpr[0]), 0.0f);
    EXPECT_EQ(Float(f.s.Calls(game::kArcSin)[1].fpr[0]), 1.0f);
  }
}

// Byte +9 selects climbing at 0 and descending at any other tested value, 0xFF included. A switch
// resets the speed at +72 to 1 and the new direction moves in the same frame: to descent, the
// speed becomes 1 + 0.25 = 1.25 and the step 4 * 1.25 = 5.
TEST(HoverFrame, HeightControlSwitchesClimbsAndDescends) {
  struct Case {
    const char* what;
    u8 flag;
    float y, target_y;
    u32 arrived;
    u8 flag_after;
    float speed_after;
    u64 bits_after;
    int moves;
    // The climb aims at 49.5 but starts only below 48. The descent aims at the target's height
    // held between -30 and 0: a target at 53 gives 0, at -10 gives -10, at -50 gives -30.
    float goal, step;
  };
  // Switch speed 1; climb +0.5, factor 2; descent +0.25, factor 4. Bit 54 starts set.
  const u64 b54 = 0x0040000000000000ull, rest = 0x1234;
  const Case cases[] = {
      {"climb, far from the target, below 48", 0, 30.0f, 100.0f, 0, 0, 3.5f, b54 | rest, 1, 49.5f, 7.0f},
      {"climb arrives: bit 54 cleared", 0, 47.0f, 100.0f, 1, 0, 3.5f, rest, 1, 49.5f, 7.0f},
      {"climb at 48: nothing", 0, 48.0f, 100.0f, 1, 0, 3.0f, b54 | rest, 0, 0, 0},
      {"within 8 below: to descent", 0, 60.0f, 53.0f, 0, 1, 1.25f, b54 | rest, 1, 0.0f, 5.0f},
      {"exactly 8: no switch, climb at 60 does nothing", 0, 60.0f, 52.0f, 0, 0, 3.0f, b54 | rest, 0, 0, 0},
      {"descent toward a low target: floor -30", 1, 20.0f, -50.0f, 0, 1, 3.25f, b54 | rest, 1, -30.0f, 13.0f},
      {"descent toward -10", 0xFF, 20.0f, -10.0f, 0, 0xFF, 3.25f, b54 | rest, 1, -10.0f, 13.0f},
      {"level with the target: back to climb, which moves at once", 1, -10.0f, -10.0f, 0, 0, 1.5f, b54 | rest, 1, 49.5f,
       3.0f},
      {"descent at its floor stays", 1, 0.0f, 20.0f, 0, 1, 3.0f, b54 | rest, 0, 0, 0},
  };
  for (const Case& k : cases) {
    Fixture f;
    PutF32(0x0043F090, 1.0f);
    PutF32(0x0043F094, 0.5f);
    PutF32(0x0043F098, 2.0f);
    PutF32(0x0043F09C, 0.25f);
    PutF32(0x0043F0A0, 4.0f);
    Put8(game::kUnitRecords + 9, k.flag);
    PutF32(game::kUnitRecords + 72, 3.0f);
    // The low bits are there to show that arriving clears bit 54 and nothing else in the 64-bit
    // word.
    Put64(game::kUnitRecords + 112, b54 | rest);
    PutF32(kBody + 20, k.y);
    PutF32(kTarget + 20, k.target_y);
    f.s.Add(game::kMoveToward, StandIns::Returns(k.arrived));
    CallGuest(f.ctx, game::kHoverFrame);
    EXPECT_EQ(Get8(game::kUnitRecords + 9), k.flag_after) << k.what;
    // A frame that does not move must not gain speed either; otherwise a unit waiting at its goal
    // would leave it too fast.
    EXPECT_EQ(GetF32(game::kUnitRecords + 72), k.speed_after) << k.what;
    EXPECT_EQ(Get64(game::kUnitRecords + 112), k.bits_after) << k.what;
    ASSERT_EQ(static_cast<int>(f.s.Calls(game::kMoveToward).size()), k.moves) << k.what;
    if (k.moves == 1) {
      const RecordedCall& m = f.s.Calls(game::kMoveToward)[0];
      EXPECT_EQ(m.Arg(0), kBody + 20);
      EXPECT_EQ(Float(m.fpr[0]), k.goal) << k.what;
      EXPECT_EQ(Float(m.fpr[1]), k.step) << k.what;
    }
  }
}

// Counters drop before they are tested, so a weapon set to 1 is ready in this frame. Weapon 0 goes
// first, and once it is ready its roll settles the frame: a failed roll does not pass the turn to
// weapon 4.
TEST(HoverFrame, HeadingGatedFireAndCloseAttack) {
  struct Case {
    const char* what;
    float heading;
    u32 w0, w4;
    u32 chance;
    std::vector<u32> calls;
    // After a shot the counter is the base plus 5 times the draw: 30 + 5 * 4 = 50 for weapon 0 and
    // 50 + 5 * 4 = 70 for weapon 4. The other counter shows just its normal step.
    u32 w0_after, w4_after;
    u8 byte8;
    float target_heading;
  };
  // Bearing -10. Remaining turn |-10 - heading| against 0.5; close attack when |-10 - T.h| < 1.
  // Re-arm: rand 0xCCCD: (0xCCCD * 5) >> 16 = 4, (0xCCCD * 6) >> 16 = 4; bases 30 and 50.
  const Case cases[] = {
      {"turning, weapon 0 ready", 0.0f, 1, 5, 1, {game::kChance, game::kUnitFire, game::kRandom}, 50, 4, 1, 0},
      {"turning, weapon 0 ready, roll fails: no weapon 4", 0.0f, 1, 1, 0, {game::kChance}, 0, 0, 1, 0},
      {"turning, weapon 4 ready", 0.0f, 3, 1, 1, {game::kChance, game::kUnitFire, game::kRandom}, 2, 70, 1, 0},
      {"turning, both counting", 0.0f, 3, 3, 1, {}, 2, 2, 1, 0},
      {"facing at the threshold, target heading near", -9.5f, 3, 3, 1, {game::kCloseAttack}, 2, 2, 0, -9.5f},
      {"facing, target heading at 1.0", -10.0f, 3, 3, 1, {}, 2, 2, 0, -9.0f},
  };
  for (const Case& k : cases) {
    Fixture f;
    PutF32(0x0043F0A8, 1.0f);
    PutF32(kBody + 36, k.heading);
    PutF32(kTarget + 36, k.target_heading);
    Put32(game::kUnitRecords + 16, k.w0);
    Put32(game::kUnitRecords + 40, k.w4);
    Put8(game::kUnitRecords + 8, 0);
    // An idle burst keeps weapon 3 out of the list of shots.
    Put32(game::kUnitRecords + 28, 0);
    Put8(kParams + 178, 30);
    Put8(kParams + 242, 50);
    f.s.Add(game::kChance, StandIns::Returns(k.chance));
    // Just the low half of the random word enters the draw; the 0x1234 above it must make no
    // difference.
    f.s.Add(game::kRandom, StandIns::Returns(0x1234CCCD));
    f.s.Add(game::kTargetDistance, StandIns::ReturnsFloat(150.0f));
    // Without a passing candidate the frame would strafe and end in a close-attack call, which
    // would then appear in the list even for a unit that is turning.
    PutF32(0x0043F0AC + 12, 0.0f);  // far P3 always passes: the frame ends with the step toward it
    CallGuest(f.ctx, game::kHoverFrame);
    std::vector<u32> seen;
    for (u32 a : f.s.Order())
      if (a == game::kChance || a == game::kRandom || a == game::kCloseAttack || (a == game::kUnitFire))
        seen.push_back(a);
    EXPECT_EQ(seen, k.calls) << k.what;
    EXPECT_EQ(Get32(game::kUnitRecords + 16), k.w0_after) << k.what;
    EXPECT_EQ(Get32(game::kUnitRecords + 40), k.w4_after) << k.what;
    // Byte +8 records whether the unit was still turning. A remaining turn of exactly 0.5 counts
    // as facing and gives 0.
    EXPECT_EQ(Get8(game::kUnitRecords + 8), k.byte8) << k.what;
    if (!f.s.Calls(game::kChance).empty()) {
      const u32 weapon = k.w0 == 1 ? 0u : 4u;
      EXPECT_EQ(f.s.Calls(game::kChance)[0].Arg(2), weapon);
      EXPECT_EQ(f.s.Calls(game::kChance)[0].Ra(), weapon == 0 ? 0x1832C8u : 0x18332Cu);
      if (!f.s.Calls(game::kUnitFire).empty()) {
        EXPECT_EQ(f.s.Calls(game::kUnitFire)[0].Arg(2), weapon);
        EXPECT_EQ(f.s.Calls(game::kUnitFire)[0].Arg(3), kTarget);
        EXPECT_EQ(f.s.Calls(game::kRandom)[0].Ra(), weapon == 0 ? 0x1832E8u : 0x18334Cu);
      }
    }
    if (!f.s.Calls(game::kCloseAttack).empty()) {
      EXPECT_EQ(f.s.Calls(game::kCloseAttack)[0].Ra(), 0x1833A8u);
    }
  }
}

}  // namespace
