// Tests of the cruising unit's state routine (generated/guest/lifted_005/00165088.cpp): the phase
// work, the paired shots and their cooldown, the damped rates with their clamps and the heading
// wraps. Values are short binary fractions, so every EE operation on them is exact.
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_005/00165088_kit.h"

namespace {

using namespace unit_kinds;

constexpr u32 kCruiseSize = 976;  // the state routine's code bytes

struct Cruise {
  StandIns s;
  // d is what the distance call answers, h the angle sum and r the random draw. Distances
  // therefore do not follow from the positions in memory: moving the body changes nothing that
  // depends on d.
  explicit Cruise(float d, float h = 0.0f, u32 r = 0) {
    AddAll(s, {game::kCentre, game::kVoiceStop, game::kMuzzleShot, game::kForward});
    s.Add(game::kFlatDistance, StandIns::ReturnsFloat(d));
    s.Add(game::kBearing, StandIns::ReturnsFloat(0.125f));
    s.Add(game::kAngleSum, StandIns::ReturnsFloat(h));
    s.Add(game::kRandom, StandIns::Returns(r));
    // spread, phase-0 distance 100, speed step 0.25, climb step 0.5, gain 0.5, climb damping
    // 0.5, turn damping 0.5, turn rate 0.25 .. -0.25, heading 3 (step 2) and -3 (step 2).
    PutVec(0x0043E22C, {0.25f, 100.0f, 0.25f, 0.5f, 0.5f, 0.5f, 0.5f, 0.25f, -0.25f, 3.0f, 2.0f, -3.0f, 2.0f});
    LayUnit();
    Put32(kUnit + 304, kOther);
    // A height limit of 1000 is far above the heights used here, so the upper clamp stays out of
    // the way until a case lowers it.
    PutF32(kUnit + 68, 1000.0f);
    // A running cooldown keeps the paired shots, and their random draw, out of tests that do not
    // ask for them.
    Put32(kUnit + 16, 50);
    PutF32(kUnit + 48, 2.5f);
    Put8(kUnit + 121, 12);
    PutF32(kUnit + 56, 0.0f);
    PutF32(kUnit + 60, 0.0f);
    PutF32(kBody + 36, 0.0f);
    // This clears eight bytes, +88 to +95, so a test that sets the byte at +90 has to do it after
    // the fixture is built.
    Put64(kUnit + 88, 0);
    Put16(kBody + 2, 0);
  }
};

TEST(CruiseState, CallsAndTheirArguments) {
  Rows rows({game::kCruiseState});
  Cruise f(400.0f, 0.75f);
  RunUnit(game::kCruiseState);
  ASSERT_TRUE(CallsAre(f.s, {game::kCentre, game::kFlatDistance, game::kBearing, game::kAngleSum, game::kCentre,
                             game::kForward}));
  const RecordedCall& c0 = f.s.Calls(game::kCentre)[0];
  EXPECT_EQ(c0.Arg(1), kOther);
  const RecordedCall& dist = f.s.Calls(game::kFlatDistance)[0];
  EXPECT_EQ(dist.Arg(0), kBody + 16);
  // The vector filled by the first centre call must be the one measured against, so the two
  // addresses are compared rather than fixed.
  EXPECT_EQ(dist.Arg(1), c0.Arg(0));
  EXPECT_EQ(f.s.Calls(game::kBearing)[0].Arg(0), 0x003CA8E0u);
  EXPECT_EQ(f.s.Calls(game::kBearing)[0].Arg(1), kBody + 16);
  // The bearing's answer has to arrive unchanged as the angle sum's first float argument; the raw
  // bits are compared.
  EXPECT_EQ(f.s.Calls(game::kAngleSum)[0].fpr[0], Bits(0.125f));
  const RecordedCall& c1 = f.s.Calls(game::kCentre)[1];
  EXPECT_EQ(c1.Arg(0), kUnit + 272);
  EXPECT_EQ(c1.Arg(1), kOther);
  const RecordedCall& step = f.s.Calls(game::kForward)[0];
  EXPECT_EQ(step.Arg(0), kUnit);
  EXPECT_EQ(step.Arg(1), kBody);
  EXPECT_EQ(step.fpr[0], Bits(2.5f));
  EXPECT_EQ(Get32(kUnit + 16), 49u);
}

TEST(CruiseState, PhaseWork) {
  struct Case {
    const char* name;
    i16 phase;
    float d, speed, limit;
    i16 phase_after;
    float speed_after, climb_after;  // +60 after the phase work and the damping
  };
  // In phase 1 the speed is tested before it is eased. A speed of 1.75 drops to 1.5 this frame yet
  // the phase stays 1, even with the height condition met; a speed already at 1.5 with a limit of
  // -200 moves on to phase 2. Climb grows by 0.5 and is then halved, giving 0.25, but gets nothing
  // when -200 already reaches the limit.
  const std::vector<Case> cases = {
      {"phase 0 at the distance stays", 0, 100.0f, 2.5f, 1000.0f, 0, 2.5f, 0.0f},
      {"phase 0 nearer starts", 0, 99.0f, 2.5f, 1000.0f, 1, 2.5f, 0.0f},
      {"phase 1 eases the speed and climbs", 1, 500.0f, 1.75f, 0.0f, 1, 1.5f, 0.25f},
      {"phase 1 eases to no less than 1.5", 1, 500.0f, 1.625f, 0.0f, 1, 1.5f, 0.25f},
      {"phase 1 settled but below the limit", 1, 500.0f, 1.5f, 0.0f, 1, 1.5f, 0.25f},
      {"phase 1 settled at a limit of -200", 1, 500.0f, 1.5f, -200.0f, 2, 1.5f, 0.0f},
      {"phase 1 not settled before the step", 1, 500.0f, 1.75f, -300.0f, 1, 1.5f, 0.0f},
      {"phase 3 does nothing", 3, 50.0f, 2.5f, 1000.0f, 3, 2.5f, 0.0f},
      {"phase -1 does nothing", -1, 50.0f, 2.5f, 1000.0f, -1, 2.5f, 0.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kCruiseState});
    Cruise f(k.d);
    Put16(kUnit + 110, static_cast<u16>(k.phase));
    PutF32(kUnit + 48, k.speed);
    PutF32(kUnit + 68, k.limit);
    // The start height of 5 is a decoy: phase 1 has to restart from -200. Otherwise the first
    // phase-1 row would end at its limit of 0 instead of -199.75.
    PutF32(kBody + 20, 5.0f);
    RunUnit(game::kCruiseState);
    EXPECT_EQ(static_cast<i16>(Get16(kUnit + 110)), k.phase_after);
    EXPECT_EQ(GetF32(kUnit + 48), k.speed_after);
    EXPECT_EQ(GetF32(kUnit + 60), k.climb_after);
    if (k.phase == 1) {
      // y is -200 at the frame's start, plus the damped rate, held within -200 .. +68.
      const float y = -200.0f + k.climb_after;
      // The upper limit wins over the -200 floor, so a limit of -300 gives -300.
      EXPECT_EQ(GetF32(kBody + 20), y > k.limit ? k.limit : y);
    }
  }
}

TEST(CruiseState, PhaseTwoSteersAndReleases) {
  struct Case {
    const char* name;
    float d;
    u64 flags88;
    u16 body_flags;
    float rate_after;  // (0.125 + h * 0.5 when d > 300) damped by half, then clamped
    bool release;
  };
  // Both distance tests are strict: exactly 300 does not steer and exactly 2000 does not release.
  // With steering, 0.125 + 0.25 * 0.5 = 0.25, halved to 0.125; without it, 0.125 is halved to
  // 0.0625. Both stay inside the 0.25 clamp.
  const std::vector<Case> cases = {
      {"steers", 400.0f, 0, 0, (0.125f + 0.25f * 0.5f) * 0.5f, false},
      {"at 300 no steering", 300.0f, 0, 0, 0.0625f, false},
      {"at 2000 no release", 2000.0f, 0, 0, 0.125f, false},
      {"beyond 2000 releases", 2001.0f, 0, 0, 0.125f, true},
      {"held by flag bit 22", 2001.0f, u64{1} << 22, 0, 0.125f, false},
      {"held by flag bit 23", 2001.0f, u64{1} << 23, 0, 0.125f, false},
      {"held by the body flag", 2001.0f, 0, 0x4, 0.125f, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kCruiseState});
    Cruise f(k.d, 0.25f);
    Put16(kUnit + 110, 2);
    PutF32(kUnit + 56, 0.125f);
    Put64(kUnit + 88, k.flags88);
    // On the little-endian guest, +90 is bits 16 to 23 of the word at +88, so the case's flags are
    // written again here together with bit 16, which the release must preserve.
    Put8(kUnit + 90, static_cast<u8>(k.flags88 >> 16) | 0x01);
    Put16(kBody + 2, k.body_flags);
    Put16(kUnit + 100, 0x1111);
    Put16(kUnit + 360, 0x2222);
    RunUnit(game::kCruiseState);
    EXPECT_EQ(GetF32(kUnit + 56), k.rate_after);
    ASSERT_EQ(f.s.Calls(game::kVoiceStop).size(), k.release ? 1u : 0u);
    if (k.release) {
      EXPECT_EQ(f.s.Calls(game::kVoiceStop)[0].Arg(0), 12u);
      EXPECT_EQ(f.s.Calls(game::kVoiceStop)[0].Arg(1), 0u);
      // The release adds 0x40 to the 0x01 seeded above. That is bit 22 of +88, the same bit that
      // holds a release back in the table.
      EXPECT_EQ(Get8(kUnit + 90), 0x41u);
      EXPECT_EQ(Get16(kUnit + 100), 0u);
      EXPECT_EQ(Get16(kUnit + 360), 0u);
      EXPECT_EQ(Get8(kUnit + 121), 80u);
      // Releasing does not advance the phase.
      EXPECT_EQ(Get16(kUnit + 110), 2u);
      // The two centre points, the distance, bearing, sum, the stop and the forward step are calls
      // of their own.
      EXPECT_TRUE(OwnSites(ReturnAddresses(f.s), game::kCruiseState, kCruiseSize));
    } else {
      EXPECT_EQ(Get16(kUnit + 100), 0x1111u);
      EXPECT_EQ(Get8(kUnit + 121), 12u);
    }
  }
}

TEST(CruiseState, PairedShotsAndTheirCooldown) {
  struct Case {
    const char* name;
    i32 cooldown;
    float d;
    u32 r;
    bool shots;
    i32 after;
  };
  // A cooldown of 1 reaches 0 without firing in that frame, although the distance would allow it.
  // At 0 or below, a distance up to and including 300 fires. The new cooldowns fit 180 + 60 * (r
  // mod 3): 7 gives 240 and 8 gives 300. Out of reach, the cooldown rests at 0.
  const std::vector<Case> cases = {
      {"cooldown 1 counts down without a shot", 1, 100.0f, 0, false, 0},
      {"ready within 300", 0, 300.0f, 7, true, 240},
      {"ready, cooldown below 0", -5, 10.0f, 8, true, 300},
      {"ready beyond 300", 0, 300.5f, 0, false, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kCruiseState});
    Cruise f(k.d, 0.0f, k.r);
    // Phase 5 has no work of its own, so the shots are shown not to depend on phases 0 to 2.
    Put16(kUnit + 110, 5);
    Put32(kUnit + 16, static_cast<u32>(k.cooldown));
    RunUnit(game::kCruiseState);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 16)), k.after);
    ASSERT_EQ(f.s.Calls(game::kMuzzleShot).size(), k.shots ? 2u : 0u);
    if (k.shots) {
      ASSERT_TRUE(CallsAre(f.s, {game::kCentre, game::kFlatDistance, game::kBearing, game::kAngleSum, game::kCentre,
                                 game::kMuzzleShot, game::kMuzzleShot, game::kRandom, game::kForward}));
      const RecordedCall& a = f.s.Calls(game::kMuzzleShot)[0];
      const RecordedCall& b = f.s.Calls(game::kMuzzleShot)[1];
      EXPECT_EQ(a.Arg(0), kUnit);
      EXPECT_EQ(a.Arg(1), 0x003CA850u);
      EXPECT_EQ(b.Arg(1), 0x003CA860u);
      EXPECT_EQ(a.Arg(2), b.Arg(2));
      EXPECT_EQ(a.Arg(3), 4u);
      EXPECT_EQ(b.Arg(3), 4u);
      EXPECT_EQ(a.fpr[0], 0u);
      EXPECT_EQ(b.fpr[0], 0u);
      EXPECT_NE(a.Arg(2), f.s.Calls(game::kCentre)[0].Arg(0)) << "S is not the target-centre vector";
      EXPECT_TRUE(OwnSites(ReturnAddresses(f.s), game::kCruiseState, kCruiseSize));
    }
  }
}

TEST(CruiseState, HeightTurnRateAndHeadingClamps) {
  struct Case {
    const char* name;
    float climb, y, limit, rate, yaw;
    float climb_after, y_after, rate_after, yaw_after;
  };
  // Rates are halved before use, and clamping the height leaves the climb alone: -198 - 4 is held
  // at -200 while the climb stays -4. Heading wraps repeat until the value is no longer beyond 3:
  // 6.875 + 0.125 = 7 goes to 5 and then 3, where it stops because 3 itself is allowed, while 7.25
  // needs a third pass to reach 1.25.
  const std::vector<Case> cases = {
      {"free", 2.0f, 10.0f, 1000.0f, 0.25f, 1.0f, 1.0f, 11.0f, 0.125f, 1.125f},
      {"below -200", -8.0f, -198.0f, 1000.0f, 0.0f, 0.0f, -4.0f, -200.0f, 0.0f, 0.0f},
      {"above the limit", 8.0f, 0.0f, 2.0f, 0.0f, 0.0f, 4.0f, 2.0f, 0.0f, 0.0f},
      {"limit below -200", 0.0f, 0.0f, -300.0f, 0.0f, 0.0f, 0.0f, -300.0f, 0.0f, 0.0f},
      {"turn rate clamped high", 0.0f, 0.0f, 1000.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.25f, 0.25f},
      {"turn rate clamped low", 0.0f, 0.0f, 1000.0f, -1.0f, 0.0f, 0.0f, 0.0f, -0.25f, -0.25f},
      {"heading down two passes", 0.0f, 0.0f, 1000.0f, 0.25f, 6.875f, 0.0f, 0.0f, 0.125f, 3.0f},
      {"heading down three passes", 0.0f, 0.0f, 1000.0f, 0.25f, 7.125f, 0.0f, 0.0f, 0.125f, 1.25f},
      {"heading up", 0.0f, 0.0f, 1000.0f, -0.25f, -3.0f, 0.0f, 0.0f, -0.125f, -1.125f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kCruiseState});
    // A distance of 1000 is beyond shot range, and phase 7 below adds no steering or climb,
    // leaving just the damping, clamps and wraps.
    Cruise f(1000.0f);
    Put16(kUnit + 110, 7);
    PutF32(kUnit + 60, k.climb);
    PutF32(kBody + 20, k.y);
    PutF32(kUnit + 68, k.limit);
    PutF32(kUnit + 56, k.rate);
    PutF32(kBody + 36, k.yaw);
    RunUnit(game::kCruiseState);
    EXPECT_EQ(GetF32(kUnit + 60), k.climb_after);
    EXPECT_EQ(GetF32(kBody + 20), k.y_after);
    EXPECT_EQ(GetF32(kUnit + 56), k.rate_after);
    EXPECT_EQ(GetF32(kBody + 36), k.yaw_after);
  }
}

}  // namespace
