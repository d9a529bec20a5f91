// Tests of the height-band flyer (generated/guest/lifted_005/00165088.cpp): its init and the
// state routine's sound, phases, shot roll, height band, turn, heading and tilt. Values are short
// binary fractions, so every EE operation on them is exact; the double steps run through the
// game's own soft-double routines in a chain test.
#include <bit>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_005/00165088_kit.h"

namespace {

using namespace unit_kinds;

constexpr u32 kInit = 0x00168968;
constexpr u32 kInitSize = 408, kStateSize = 1840;  // the two routines' code bytes

// Stores the host double's bit pattern as one 64-bit guest value, the form in which the double
// constants are laid for the last test.
void PutDouble(u32 at, double d) { Put64(at, std::bit_cast<u64>(d)); }

struct Flyer {
  StandIns s;
  // d, h and r are the answers of the distance, angle-sum and random calls. The same r answers
  // every draw in a frame, so a shot case's r decides both the roll and the cooldown that follows
  // it.
  Flyer(float d, float h, u32 r = 0) {
    // The answer is wider than a byte on purpose: storing it in the one-byte slot must leave 0x05.
    s.Add(game::kLoopSound, StandIns::Returns(0x105));
    s.Add(game::kFlatDistance, StandIns::ReturnsFloat(d));
    s.Add(game::kBearing, StandIns::ReturnsFloat(0.125f));
    s.Add(game::kAngleSum, StandIns::ReturnsFloat(h));
    s.Add(game::kRandom, StandIns::Returns(r));
    AddAll(s, {game::kCentre, game::kVoiceStop, game::kFire, game::kForward});
    PutVec(0x0043E44C, {0.25f, 1.0f, 2.0f, 0.5f, 100.0f, 0.25f, 0.5f, 0.25f, 0.5f, 0.5f, 0.25f, 0.5f, 0.5f,
                        1.0f, 0.5f, -1.0f, 0.5f, 3.0f, 2.0f, -3.0f, 2.0f, 1.0f, 2.0f, -1.0f, 2.0f,
                        0.75f, 0.5f, 1.0f, 2.0f, -1.0f, 2.0f});
    LayUnit();
    Put32(kUnit + 304, kOther);
    // The height band hangs from the target's height: 200 gives 100 to 170, and the body's 150
    // below lies inside it, so the clamp does nothing by default.
    PutF32(kOther + 20, 200.0f);
    PutF32(kBody + 20, 150.0f);
    // A slot below 80 counts as a held voice, so no loop sound is started.
    Put8(kUnit + 121, 3);
    Put32(kUnit + 16, 50);
    // Phase 7 has no work of its own; tests of phases 0 to 2 overwrite it.
    Put16(kUnit + 110, 7);
    // At 100 the tilt leaves the body alone; the tilt cases use 0 and 99.
    Put16(kUnit + 360, 100);
    PutF32(kUnit + 48, 2.0f);
  }
};

TEST(FlyerInit, RandomFieldsStateAndStartHeading) {
  struct Case {
    u32 r1, r2, r3, r4;
    float h0;
    float spread;
    u32 cooldown, timer;
    float height, heading;
  };
  // The rows fit spread 2 + 0.25 * r1, height 500 + 30 * (r4 mod 3), and 180 + 60 * (draw mod 3)
  // for cooldown and timer. In the second row that is 3.0, 560, 240 and 240. The heading comes
  // from h0: 0.5 becomes 0.5 - 1 = -0.5, while 0 and -0.25 gain 2 to become 2.0 and 1.75. In each
  // row r2 and r3 leave the same remainder by 3, so swapping those two draws would go unnoticed.
  const std::vector<Case> cases = {
      {0, 0, 0, 0, 0.5f, 2.0f, 180, 180, 500.0f, -0.5f},
      {4, 1, 16384, 2, 0.0f, 3.0f, 240, 240, 560.0f, 2.0f},
      {3, 2, 32768 + 49152, 4, -0.25f, 2.75f, 300, 300, 530.0f, 1.75f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.r1);
    Rows rows({kInit});
    StandIns s;
    s.Add(game::kRandom, StandIns::Script({StandIns::Returns(k.r1), StandIns::Returns(k.r2), StandIns::Returns(k.r3),
                                   StandIns::Returns(k.r4)}));
    AddAll(s, {game::kSetState, game::kCentre, game::kVectorSub});
    // Writes the angles through the first argument, as the routine reads its result from memory.
    // h0 sits in the second component, the one the start heading is made from.
    s.Add(game::kAnglesOf, [h0 = k.h0](Context& c) { PutVec(static_cast<u32>(c.gpr[lifted::kA0]), {0.0f, h0, 0, 0}); });
    PutVec(0x0043E44C, {0.25f, 1.0f, 2.0f});
    LayUnit();
    Put32(kUnit + 304, kOther);
    // An arbitrary pattern at +132 shows that the whole word is copied to +68.
    Put32(kUnit + 132, 0x12345678);
    // A stale 9 proves that init clears this byte, which the state routine later reads as its
    // mode.
    Put8(kUnit + 8, 9);
    Put16(kBody + 2, 0x0001);
    RunUnit(kInit);
    ASSERT_TRUE(CallsAre(s, {game::kRandom, game::kRandom, game::kRandom, game::kRandom, game::kSetState, game::kCentre,
                             game::kVectorSub, game::kAnglesOf}));
    EXPECT_EQ(GetF32(kUnit + 48), 2.5f);
    EXPECT_EQ(GetF32(kUnit + 52), k.spread);
    EXPECT_EQ(Get32(kUnit + 16), k.cooldown);
    EXPECT_EQ(Get32(kUnit + 20), k.timer);
    EXPECT_EQ(Get32(kUnit + 68), 0x12345678u);
    EXPECT_EQ(Get8(kUnit + 8), 0u);
    EXPECT_EQ(GetF32(kUnit + 72), k.height);
    // Init adds 0x80 and has to keep the bit that was already set.
    EXPECT_EQ(Get16(kBody + 2), 0x0081u);
    EXPECT_EQ(GetF32(kBody + 36), k.heading);
    EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), game::kFlyerState);
    const RecordedCall& c = s.Calls(game::kCentre)[0];
    EXPECT_EQ(c.Arg(1), kOther);
    const RecordedCall& sub = s.Calls(game::kVectorSub)[0];
    // The subtraction works in place: the target's centre is both destination and first operand,
    // and the same vector then goes to the angle call.
    EXPECT_EQ(sub.Arg(0), c.Arg(0));
    EXPECT_EQ(sub.Arg(1), c.Arg(0));
    EXPECT_EQ(sub.Arg(2), kBody + 16);
    EXPECT_EQ(s.Calls(game::kAnglesOf)[0].Arg(1), c.Arg(0));
    // The four draws are four calls.
    EXPECT_TRUE(OwnSites(ReturnAddresses(s), kInit, kInitSize));
  }
}

TEST(FlyerState, SoundWhileNoVoiceIsHeld) {
  // 80 is the first value that means no voice is held, and 81 shows that the test is a threshold,
  // not an equality.
  for (u8 slot : {79, 80, 81}) {
    SCOPED_TRACE(int{slot});
    Rows rows({game::kFlyerState});
    Flyer f(1000.0f, 0.0f);
    Put8(kUnit + 121, slot);
    RunUnit(game::kFlyerState);
    ASSERT_EQ(f.s.Calls(game::kLoopSound).size(), slot >= 80 ? 1u : 0u);
    if (slot >= 80) {
      const RecordedCall& snd = f.s.Calls(game::kLoopSound)[0];
      EXPECT_EQ(snd.Arg(0), 4007u);
      EXPECT_EQ(snd.Arg(1), 0x3C007Fu);
      EXPECT_EQ(snd.Arg(2), kBody + 16);
      EXPECT_EQ(snd.fpr[0], Bits(300.0f));
      EXPECT_EQ(Get8(kUnit + 121), 0x05u) << "the slot's low byte";
    } else {
      EXPECT_EQ(Get8(kUnit + 121), 79u);
    }
  }
}

TEST(FlyerState, ShotOnAOneInThirtyRoll) {
  struct Case {
    const char* name;
    i32 cooldown;
    float d, h;
    u32 r;
    bool rolls, fires;
    i32 after;
  };
  // A shot needs a cooldown at or below 0, a distance up to 300 and h strictly between -0.25 and
  // 0.5; failing one of these, no number is drawn. The rolls fit (r / 32768) mod 150 < 5: 163839
  // gives 4 and fires, 163840 gives 5 and fails, 4915200 gives 150, which wraps to 0 and fires. A
  // failed roll leaves the cooldown at 0.
  const std::vector<Case> cases = {
      {"counting down", 1, 10.0f, 0.0f, 0, false, false, 0},
      {"roll succeeds at 300, h 0", 0, 300.0f, 0.0f, 163839, true, true, 180},
      {"roll fails", 0, 10.0f, 0.25f, 163840, true, false, 0},
      {"out of reach", 0, 300.5f, 0.0f, 0, false, false, 0},
      {"h at the positive window", -1, 10.0f, 0.5f, 0, false, false, -1},
      {"h inside the negative window", 0, 10.0f, -0.125f, 4915200, true, true, 180},
      {"h at the negative window", 0, 10.0f, -0.25f, 0, false, false, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kFlyerState});
    Flyer f(k.d, k.h, k.r);
    Put32(kUnit + 16, static_cast<u32>(k.cooldown));
    RunUnit(game::kFlyerState);
    // One draw is the roll; a second one, after a hit, sets the new cooldown.
    const size_t draws = k.rolls ? (k.fires ? 2 : 1) : 0;
    EXPECT_EQ(f.s.Calls(game::kRandom).size(), draws);
    ASSERT_EQ(f.s.Calls(game::kFire).size(), k.fires ? 1u : 0u);
    if (k.fires) {
      const RecordedCall& fire = f.s.Calls(game::kFire)[0];
      EXPECT_EQ(fire.Arg(2), 0u);
      EXPECT_EQ(fire.Arg(3), 0u);
      EXPECT_EQ(fire.Arg(4), kOther);
    }
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 16)), k.after);
  }
}

TEST(FlyerState, HeightBandTurnHeadingAndTilt) {
  struct Case {
    const char* name;
    float y, climb, rate, heading, bank;
    u16 tilt;
    float y_after, rate_after, heading_after, bank_after, x_after;
  };
  // Target y 200: the band is 100 .. 170. Turn limit 0.5.
  const std::vector<Case> cases = {
      {"inside", 150.0f, 2.0f, 0.25f, 1.0f, 0.0f, 100, 151.0f, 0.125f, 1.125f, 0.0f, 0.0f},
      {"below the band", 50.0f, 0.0f, 0.0f, 0.0f, 0.0f, 100, 100.0f, 0.0f, 0.0f, 0.0f, 0.0f},
      {"above the band", 180.0f, 0.0f, 0.0f, 0.0f, 0.0f, 100, 170.0f, 0.0f, 0.0f, 0.0f, 0.0f},
      {"turn wraps then the limit", 150.0f, 0.0f, 4.0f, 0.0f, 0.0f, 100, 150.0f, 0.5f, 0.5f, 0.0f, 0.0f},
      {"turn below -limit", 150.0f, 0.0f, -1.5f, 0.0f, 0.0f, 100, 150.0f, -0.5f, -0.5f, 0.0f, 0.0f},
      {"heading wraps", 150.0f, 0.0f, 0.5f, 3.0f, 0.0f, 100, 150.0f, 0.25f, 1.25f, 0.0f, 0.0f},
      {"tilt 0 banks by the rate", 150.0f, 0.0f, 0.0078125f, 0.0f, 0.0f, 0, 150.0f, 0.00390625f, 0.00390625f,
       -0.1171875f, 0.0f},
      {"tilt 0 wraps the bank", 150.0f, 0.0f, 0.25f, 0.0f, 0.0f, 0, 150.0f, 0.125f, 0.125f, -1.75f + 2.0f, 0.0f},
      {"tilt 99 spins", 150.0f, 0.0f, 0.0f, 0.0f, 0.75f, 99, 150.0f, 0.0f, 0.0f, -0.75f, 0.75f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kFlyerState});
    // A distance of 1000 lies beyond shot range and short of the release.
    Flyer f(1000.0f, 0.0f);
    PutF32(kBody + 20, k.y);
    PutF32(kUnit + 60, k.climb);
    PutF32(kUnit + 56, k.rate);
    PutF32(kBody + 36, k.heading);
    PutF32(kBody + 40, k.bank);
    PutF32(kBody + 32, 0.0f);
    Put16(kUnit + 360, k.tilt);
    RunUnit(game::kFlyerState);
    EXPECT_EQ(GetF32(kBody + 20), k.y_after);
    EXPECT_EQ(GetF32(kUnit + 56), k.rate_after);
    EXPECT_EQ(GetF32(kBody + 36), k.heading_after);
    EXPECT_EQ(GetF32(kBody + 40), k.bank_after);
    EXPECT_EQ(GetF32(kBody + 32), k.x_after);
    const RecordedCall& step = f.s.Calls(game::kForward).at(0);
    EXPECT_EQ(step.Arg(0), kUnit);
    EXPECT_EQ(step.fpr[0], Bits(2.0f));
  }
}

TEST(FlyerState, PhasesZeroAndOne) {
  struct Case {
    const char* name;
    i16 phase;
    float d, speed, y, limit;
    i16 phase_after;
    float speed_after;
  };
  // Phase 0 goes straight to 2, skipping 1. Phase 1 needs both a settled speed and enough height:
  // the last row is high enough, but its speed was still 2.625 at the start of the frame, so it
  // stays in phase 1 although it ends at 2.5.
  const std::vector<Case> cases = {
      {"phase 0 at the distance stays", 0, 100.0f, 2.0f, 150.0f, 0.0f, 0, 2.0f},
      {"phase 0 nearer goes to 2", 0, 99.0f, 2.0f, 150.0f, 0.0f, 2, 2.0f},
      {"phase 1 settled and high enough", 1, 500.0f, 2.5f, 150.0f, 150.0f, 2, 2.5f},
      {"phase 1 slowing", 1, 500.0f, 2.625f, 150.0f, 100.0f, 1, 2.5f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kFlyerState});
    Flyer f(k.d, 0.0f);
    Put16(kUnit + 110, static_cast<u16>(k.phase));
    PutF32(kUnit + 48, k.speed);
    PutF32(kBody + 20, k.y);
    PutF32(kUnit + 68, k.limit);
    RunUnit(game::kFlyerState);
    EXPECT_EQ(static_cast<i16>(Get16(kUnit + 110)), k.phase_after);
    EXPECT_EQ(GetF32(kUnit + 48), k.speed_after);
  }
}

// A phase-2 frame that makes every call but the sound and the release: the two centre points, the
// speed's double step that restarts the timer, the climb's double step, the roll, the shot and the
// cooldown's draw. Each is a call of its own, made in that order.
TEST(FlyerState, EveryCallOfAFrameFromAPlaceOfItsOwn) {
  for (i8 mode : {0, 1}) {
    SCOPED_TRACE(int{mode});
    Rows rows({game::kFlyerState});
    // Distance 10, h 0 and a draw of 0 make the shot certain once the cooldown is cleared below.
    // The fixture's held voice slot and the short distance keep out the sound and the release.
    Flyer f(10.0f, 0.0f, 0);
    // The narrowed speed, 1.5 past the cap of 1.25 when speeding up and 0.5 below the floor of 1.0
    // when slowing down, restarts the timer either way.
    f.s.Add(game::kToFloat, StandIns::ReturnsFloat(mode == 0 ? 1.5f : 0.5f));
    AddAll(f.s, {game::kToDouble, game::kDoubleAdd, game::kDoubleSub});
    Put16(kUnit + 110, 2);
    Put8(kUnit + 8, static_cast<u8>(mode));
    Put32(kUnit + 20, 0);
    Put32(kUnit + 16, 0);
    RunUnit(game::kFlyerState);
    const u32 step = mode == 0 ? game::kDoubleAdd : game::kDoubleSub;
    std::vector<u32> order = {game::kCentre, game::kFlatDistance, game::kBearing, game::kAngleSum,
                              game::kToDouble, step, game::kToFloat, game::kRandom};
    // The climb passes through doubles in mode 0 alone, so mode 1 is three calls shorter.
    if (mode == 0) order.insert(order.end(), {game::kToDouble, game::kDoubleSub, game::kToFloat});
    order.insert(order.end(), {game::kCentre, game::kRandom, game::kFire, game::kRandom, game::kForward});
    ASSERT_EQ(f.s.Order(), order);
    EXPECT_TRUE(OwnSites(ReturnAddresses(f.s), game::kFlyerState, kStateSize));
  }
}

// Phase 2 with the game's soft-double routines: speed + 0.125 (mode 0) or - 0.5 (mode 1) and climb
// 0 - 0.25 (then damped by half), the release beyond 2000.
TEST(FlyerState, PhaseTwoWithTheGuestDoubles) {
  struct Case {
    const char* name;
    i8 mode;
    i32 timer;
    float speed, d;
    float speed_after, climb_after;
    bool release;
  };
  // With the timer at 0, 1.25 + 0.125 is capped at 1.25 and 1.25 - 0.5 = 0.75 is raised to 1.0;
  // hitting either bound restarts the timer, while 1.125 is within bounds and leaves it at 0. A
  // running timer counts down and holds the speed. Mode 1 climbs by 0.25 instead of sinking, hence
  // +0.125 after damping.
  const std::vector<Case> cases = {
      {"speed up by the double", 0, 0, 1.0f, 1000.0f, 1.125f, -0.125f, false},
      {"speed capped at 1.25", 0, 0, 1.25f, 1000.0f, 1.25f, -0.125f, false},
      {"timer running", 0, 3, 1.0f, 1000.0f, 1.0f, -0.125f, false},
      {"slow down by the double", 1, 0, 1.25f, 1000.0f, 1.0f, 0.125f, false},
      {"release beyond 2000", 1, 5, 1.5f, 2000.5f, 1.5f, 0.125f, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    UseGameFunctions();  // the soft-double routines and their helpers run for real
    Flyer f(k.d, 0.0f, 16384);
    PutDouble(0x00433DA0, 0.5);
    PutDouble(0x00433DA8, 0.125);
    PutDouble(0x00433DB0, 0.25);
    Put16(kUnit + 110, 2);
    Put8(kUnit + 8, static_cast<u8>(k.mode));
    Put32(kUnit + 20, static_cast<u32>(k.timer));
    PutF32(kUnit + 48, k.speed);
    PutF32(kUnit + 60, 0.0f);
    PutF32(kUnit + 56, 0.25f);
    Put8(kUnit + 121, 12);
    RunUnit(game::kFlyerState);
    EXPECT_EQ(GetF32(kUnit + 48), k.speed_after);
    EXPECT_EQ(GetF32(kUnit + 60), k.climb_after);
    if (k.mode != 0) {
      // The turn rate starts at 0.25 and damping alone would leave 0.125, so a result of 0 shows
      // that the limit was applied.
      EXPECT_EQ(GetF32(kUnit + 56) == 0.0f, true) << "the limit is zeroed";
    }
    // The rows are recognised by the text of their names, so renaming one in the table without
    // changing it here gives the wrong expected timer.
    const bool reset = k.name == std::string("speed capped at 1.25") ||
                       k.name == std::string("slow down by the double");
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 20)), reset ? 240 : k.timer > 0 ? k.timer - 1 : 0);
    EXPECT_EQ(f.s.Calls(game::kVoiceStop).size(), k.release ? 1u : 0u);
    if (k.release) {
      EXPECT_EQ(Get8(kUnit + 121), 80u);
      EXPECT_EQ(Get8(kUnit + 90) & 0x40, 0x40);
    }
  }
}

}  // namespace
