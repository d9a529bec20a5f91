// Tests of the spinning hover gun unit's set-up and state routines
// (generated/guest/lifted_005/00171f70.cpp): the set-up through the dispatcher, the goal point of
// each zone rule, the burst cycle, the spin and the phase counter. The set-up heading of the draw
// 0x7FFFFFFF is from an exact rational model rounded toward zero at each step (Python fractions):
// float(0x7FFFFFFF) = 2147483520, x 360 = 0x5333FFFF, x 2^-30 = 0x4433FFFF, 360 - that =
// 0xC3B3FFFE, x 0.5 = 0xC333FFFE.
#include <bit>
#include <cstring>
#include <memory>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_005/00171f70_kit.h"

namespace {

using namespace gun_units;

constexpr u32 kSetUp = 0x00172210;

// The routines reach every record from the unit: its first word leads to the body, unit + 304 to
// the target, body + 220 to the parameters. The byte at parameters + 178 is the base of the
// countdown draws.
void PutUnit(u8 base) {
  Put32(kUnit, kBody);
  Put32(kUnit + 304, kTarget);
  Put32(kBody + 220, kParams);
  Put8(kParams + 178, base);
}

// Row one traces as (0xFFFF x 5) >> 16 = 4, n = 10 + 5 x 4 = 30, then (0x8000 x 30) >> 16 = 15.
// Rows three and four sit on either side of a step: 0x3333 x 5 = 65535 still gives 0, 0x3334 x 5 =
// 65540 gives 1, so n is 0 and then 7 + 5 = 12. Headings run from 180 for a third draw of 0 down
// to just above -180.
TEST(SpinningHoverSetUp, FlagsCountdownStateAndRandomHeading) {
  struct Case {
    u8 base;
    u32 r1, r2, r3;
    u32 countdown, heading;
  };
  // Countdown as the other kinds' set-up; heading (360 - r3 x 360 x 2^-30) x 0.5.
  const std::vector<Case> cases = {
      {10, 0x8000, 0xFFFF, 0x40000000, 15, Bits(0.0f)},
      {10, 0x7FFFFFFF, 0xFFFF, 0x20000000, 29, Bits(90.0f)},
      {0, 0xFFFF, 0x3333, 0, 0, Bits(180.0f)},
      {7, 0xFFFF, 0x3334, 0x7FFFFFFF, 11, 0xC333FFFEu},
  };
  Rows rows({kSetUp});
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.r1 << " " << k.r2 << " " << k.r3);
    StandIns s;
    // Values are consumed in call order, so r1 and r2 feed the countdown and r3 the heading; a
    // fourth draw would throw from the vector's at().
    s.Add(game::kRandom, Draws({k.r1, k.r2, k.r3}));
    s.Add(game::kSetState);
    PutUnit(k.base);
    PutF32(0x0043E938, 0.5f);
    // From here each field the set-up writes is seeded with something other than its expected
    // result, so a skipped write shows.
    Put32(kUnit + 192, 0xDEADBEEF);
    Put64(kUnit + 112, 0x1234000000005678ull);
    Put32(kUnit + 16, 0xFFFFFFFF);
    Put32(kUnit + 28, 77);
    PutF32(kBody + 36, 9.0f);
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}, {kParams, 0x200}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, kSetUp);
    ASSERT_TRUE(CallsAre(s, {game::kRandom, game::kRandom, game::kSetState, game::kRandom}));
    EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(0), kUnit);
    EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), game::kHoverState);
    EXPECT_EQ(Get32(kUnit + 192), 0u);
    EXPECT_EQ(Get64(kUnit + 112), 0x1274000000005678ull) << "bit 54 added";
    EXPECT_EQ(Get32(kUnit + 28), 0u);
    EXPECT_EQ(Get32(kUnit + 16), k.countdown);
    // Compared as raw bits, because the last row depends on the exact rounding just above -180.
    EXPECT_EQ(Get32(kBody + 36), k.heading);
    EXPECT_EQ(snap.ChangesOutside(
                  {{kUnit + 192, 4}, {kUnit + 112, 8}, {kUnit + 16, 4}, {kUnit + 28, 4}, {kBody + 36, 4}}),
              "");
  }
}

// The frame's fixed part: post point (0, 0), target at (0, 50, 100): dx 0, dz 100, the atan2
// stand-in gives 0.5, + 0.25 = h 0.75 (the wrap passes its argument on); the distance 100 less 30
// = 70; sinf 0.5, cosf 0.25: approach point (-35, 50 - 30, -17.5).
void FrameFixture() {
  PutUnit(10);
  // Four consecutive floats, so their order matters: 0.25 is added to the approach angle, 4.0 goes
  // to the flight step, 0.125 is added to the aim heading and 0.1 is the least pitch.
  PutVec(0x0043E93C, {0.25f, 4.0f, 0.125f, 0.1f});
  PutF32(kParams + 76, 0.25f);
  PutVec(kTarget + 16, {0.0f, 50.0f, 100.0f, 1.0f});
  PutF32(kUnit + 128, 0.0f);
  PutF32(kUnit + 136, 0.0f);
  PutF32(kBody + 36, 0.5f);
}
void FrameStandIns(StandIns& s, float d, float pitch, u64 chance = 1) {
  s.Add(game::kTargetDistance, StandIns::ReturnsFloat(d));
  s.Add(game::kAtan2, StandIns::ReturnsFloat(0.5f));
  // In the context, fpr[0] is the result register and fpr[12] the first float argument; in a
  // recorded call fpr[0] is that first argument.
  s.Add(game::kWrap, [](Context& c) { c.fpr[0] = c.fpr[12]; });
  s.Add(game::kSine, StandIns::ReturnsFloat(0.5f));
  s.Add(game::kCos, StandIns::ReturnsFloat(0.25f));
  s.Add(game::kVecStep);
  s.Capture(game::kVecStep, {StandIns::AtRegister(lifted::kA0, 16)});
  s.Add(game::kArcSin, StandIns::ReturnsFloat(pitch));
  s.Add(game::kChance, StandIns::Returns(chance));
  s.Add(game::kUnitFire);
  s.Add(game::kRandom, StandIns::Returns(0xFFFF));
  s.Add(game::kSoundRecord);
}

// Smaller y is higher. In the central square, |x| and |z| under 85, a y from -120 to just short of
// -100 aims for -140 and one from -100 to just short of -80 aims for -80, both at the body's own x
// and z; from -80 on, the approach point's x and z are taken with the body's y. In the strip 185 <
// x < 340 with |z| < 85, a y greater than -120 aims for -120. The other rows get the plain
// approach point.
TEST(SpinningHoverFrame, GoalPointOfEachZoneRule) {
  struct Case {
    const char* name;
    float x, y, z;
    std::vector<float> goal;
  };
  const std::vector<float> approach = {-35.0f, 20.0f, -17.5f, 1.0f};
  const std::vector<Case> cases = {
      {"central, above -120: approach", 10.0f, -130.0f, -20.0f, approach},
      {"central, at -120: climbs", 10.0f, -120.0f, -20.0f, {10.0f, -140.0f, -20.0f, 1.0f}},
      {"central, -110: climbs", -84.0f, -110.0f, 84.9f, {-84.0f, -140.0f, 84.9f, 1.0f}},
      {"central, at -100: descends", 10.0f, -100.0f, -20.0f, {10.0f, -80.0f, -20.0f, 1.0f}},
      {"central, -90: descends", 10.0f, -90.0f, -20.0f, {10.0f, -80.0f, -20.0f, 1.0f}},
      {"central, at -80: keeps its height", 10.0f, -80.0f, -20.0f, {-35.0f, -80.0f, -17.5f, 1.0f}},
      {"central, lower: keeps its height", 10.0f, -50.0f, -20.0f, {-35.0f, -50.0f, -17.5f, 1.0f}},
      {"central square ends at 85", 85.0f, -110.0f, 0.0f, approach},
      {"outer strip, -100: climbs to -120", 200.0f, -100.0f, 0.0f, {200.0f, -120.0f, 0.0f, 1.0f}},
      {"outer strip, at -120: approach", 200.0f, -120.0f, 0.0f, approach},
      {"outer strip starts after 185", 185.0f, -100.0f, 0.0f, approach},
      {"outer strip ends before 340", 340.0f, -100.0f, 0.0f, approach},
      {"outer strip, |z| 85 is outside", 200.0f, -100.0f, -85.0f, approach},
      {"negative x is no outer strip", -200.0f, -100.0f, 0.0f, approach},
  };
  // The subtraction runs as real code beside the state routine, so it has no entry in the expected
  // call order.
  Rows rows({game::kHoverState, game::kVectorSub});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    FrameStandIns(s, 500.0f, 0.0f);
    FrameFixture();
    Put32(kUnit + 28, 0);
    // A running countdown with no burst keeps the firing step quiet, so one call order holds for
    // all rows.
    Put32(kUnit + 16, 9);
    PutVec(kBody + 16, {k.x, k.y, k.z, 1.0f});
    Context ctx = NewGuestContext();
    // Address of the goal vector in the routine's frame, worked out before the call from the
    // caller's stack pointer.
    const u32 work = static_cast<u32>(ctx.gpr[lifted::kSp]) - 96;
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, game::kHoverState);
    ASSERT_EQ(s.Order(), (std::vector<u32>{game::kTargetDistance, game::kAtan2, game::kWrap, game::kSine, game::kCos,
                                           game::kVecStep, game::kAtan2, game::kWrap, game::kArcSin, game::kWrap}));
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[0], Bits(0.0f));
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[1], Bits(100.0f));
    EXPECT_EQ(s.Calls(game::kWrap)[0].fpr[0], Bits(0.75f));
    EXPECT_EQ(s.Calls(game::kSine)[0].fpr[0], Bits(0.75f));
    EXPECT_EQ(s.Calls(game::kCos)[0].fpr[0], Bits(0.75f));
    const RecordedCall& flight = s.Calls(game::kVecStep)[0];
    EXPECT_EQ(flight.Arg(0), work);
    EXPECT_EQ(flight.Arg(1), kBody + 16);
    EXPECT_EQ(flight.fpr[0], Bits(4.0f));
    EXPECT_EQ(flight.windows.at(0), VecBytes({k.goal[0], k.goal[1], k.goal[2], k.goal[3]}));
    // Aim from the body (not moved by the stand-in) to the target.
    EXPECT_EQ(s.Calls(game::kAtan2)[1].fpr[0], Bits(0.0f - k.x));
    EXPECT_EQ(s.Calls(game::kAtan2)[1].fpr[1], Bits(100.0f - k.z));
    EXPECT_EQ(GetF32(kUnit + 48), 0.625f);
    EXPECT_EQ(GetF32(kUnit + 56), 500.0f);
  }
}

// A burst above 0 drops by one per frame and shoots when the new count is a multiple of four: 5 to
// 4 shoots, 3 to 2 does not. Reaching 0 also redraws the countdown. With no burst, a countdown
// above 0 drops by one; at 0 or below, the target's y must exceed the body's, the distance be
// under 300 and the pitch above 0.1 before the chance is rolled, and a won roll sets the burst to
// 80. The phase grows by 2, and 358 goes to 0.
TEST(SpinningHoverFrame, BurstCycleSpinAndPhase) {
  struct Case {
    const char* name;
    i32 burst, countdown;
    float body_y, d, pitch;
    u64 chance;
    std::vector<u32> calls;  // of the firing step
    i32 burst_after, countdown_after;
    i32 phase, phase_after;
  };
  // Target (3, 3, 2), body at (1, body_y, 1). Least pitch 0.1; countdown reload 10 + 5 x 4.
  // clang-format off
  const std::vector<Case> cases = {
      {"burst, a shot frame", 5, 0, 1.0f, 100.0f, 0.5f, 1, {game::kUnitFire}, 4, 0, 356, 358},
      {"burst, no shot", 3, 0, 1.0f, 100.0f, 0.5f, 1, {}, 2, 0, 358, 0},
      {"last burst frame shoots and redraws", 1, 0, 1.0f, 100.0f, 0.5f, 1, {game::kUnitFire, game::kRandom}, 0, 30, 0,
       2},
      {"waiting", 0, 3, 1.0f, 100.0f, 0.5f, 1, {}, 0, 2, -3, -1},
      {"ready, all tests pass", 0, 0, 1.0f, 299.0f, 0.5f, 1, {game::kChance, game::kSoundRecord}, 80, 0, 10, 12},
      {"ready, roll fails", -1, -5, 1.0f, 299.0f, 0.5f, 0, {game::kChance}, -1, -5, 10, 12},
      {"target as high as the body", 0, 0, 3.0f, 100.0f, 0.5f, 1, {}, 0, 0, 10, 12},
      {"target 300 away", 0, 0, 1.0f, 300.0f, 0.5f, 1, {}, 0, 0, 10, 12},
      {"pitch on the least pitch", 0, 0, 1.0f, 100.0f, 0.1f, 1, {}, 0, 0, 10, 12},
  };
  // clang-format on
  Rows rows({game::kHoverState, game::kVectorSub});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    FrameStandIns(s, k.d, k.pitch, k.chance);
    FrameFixture();
    PutVec(kTarget + 16, {3.0f, 3.0f, 2.0f, 1.0f});
    PutVec(kBody + 16, {1.0f, k.body_y, 1.0f, 1.0f});
    Put32(kUnit + 28, static_cast<u32>(k.burst));
    Put32(kUnit + 16, static_cast<u32>(k.countdown));
    Put32(kUnit + 36, static_cast<u32>(k.phase));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, game::kHoverState);
    std::vector<u32> order = {game::kTargetDistance, game::kAtan2, game::kWrap, game::kSine,  game::kCos,
                              game::kVecStep,        game::kAtan2, game::kWrap, game::kArcSin};
    order.insert(order.end(), k.calls.begin(), k.calls.end());
    order.push_back(game::kWrap);
    ASSERT_EQ(s.Order(), order);
    // With body y 1 the offset is (2, 2, 1), of length 3; rounding to nearest would end in B, not
    // A.
    if (k.body_y == 1.0f) {
      EXPECT_EQ(s.Calls(game::kArcSin)[0].fpr[0], 0x3F2AAAAAu) << "2 / 3 toward zero";
    }
    EXPECT_EQ(GetF32(kUnit + 52), k.pitch);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 28)), k.burst_after);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 16)), k.countdown_after);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 36)), k.phase_after);
    // The last of three wrap calls; the earlier two take the approach angle and the aim heading.
    EXPECT_EQ(s.Calls(game::kWrap).back().fpr[0], Bits(0.75f)) << "turn rate + heading";
    EXPECT_EQ(GetF32(kBody + 36), 0.75f);
    if (!s.Calls(game::kUnitFire).empty()) {
      const RecordedCall& f = s.Calls(game::kUnitFire)[0];
      EXPECT_EQ(f.Arg(0), kUnit);
      EXPECT_EQ(f.Arg(1), kBody);
      EXPECT_EQ(f.Arg(2), 0u);
      EXPECT_EQ(f.Arg(3), 0u);
    }
    if (!s.Calls(game::kChance).empty()) {
      EXPECT_EQ(s.Calls(game::kChance)[0].Arg(2), 0u);
    }
    if (!s.Calls(game::kSoundRecord).empty()) {
      const RecordedCall& p = s.Calls(game::kSoundRecord)[0];
      EXPECT_EQ(p.Arg(0), kParams + 120);
      EXPECT_EQ(p.Arg(1), kBody + 16);
      EXPECT_EQ(p.Arg(2), 0u);
      EXPECT_EQ(p.fpr[0], Bits(1.0f));
    }
  }
}

// Twenty shots over the eighty frames of a burst: the starting frame does not fire, the last one
// redraws the countdown.
TEST(SpinningHoverFrame, ABurstFiresTwentyShots) {
  Rows rows({game::kHoverState, game::kVectorSub});
  StandIns s;
  FrameStandIns(s, 100.0f, 0.5f);
  FrameFixture();
  PutVec(kTarget + 16, {3.0f, 3.0f, 2.0f, 1.0f});
  PutVec(kBody + 16, {1.0f, 1.0f, 1.0f, 1.0f});
  Put32(kUnit + 28, 0);
  Put32(kUnit + 16, 0);
  std::vector<int> shot_frames;
  for (int frame = 0; frame <= 80; ++frame) {
    const size_t before = s.Calls(game::kUnitFire).size();
    // Burst and countdown carry from frame to frame through guest memory alone, so the context can
    // be new each time but the fixture must not be rerun in the loop.
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, game::kHoverState);
    if (s.Calls(game::kUnitFire).size() > before) shot_frames.push_back(frame);
  }
  // Frame 0 sets the burst to 80, frame 4 takes it from 77 to 76 for the first shot, and frame 80
  // from 1 to 0 for the twentieth.
  std::vector<int> expected;
  for (int f = 4; f <= 80; f += 4) expected.push_back(f);
  EXPECT_EQ(shot_frames, expected);
  // The single draw comes on frame 80; one more frame would already have counted the fresh 30 down
  // to 29.
  EXPECT_EQ(s.Calls(game::kRandom).size(), 1u);
  EXPECT_EQ(Get32(kUnit + 16), 30u);
}

}  // namespace
