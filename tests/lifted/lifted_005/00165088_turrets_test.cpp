// Tests of the point-aiming gun, the leading turret and the proximity-triggered unit
// (generated/guest/lifted_005/00165088.cpp). Values are short binary fractions, so every EE
// operation on them is exact; the one square root (of 25) is exact too.
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_005/00165088_kit.h"

namespace {

using namespace unit_kinds;

// These routines have no name in unit_kinds, so the tests start them by their entry addresses.
constexpr u32 kGunEmpty = 0x00168598, kGunInit = 0x001685A0, kGunMarks = 0x00168920;
constexpr u32 kTurretInit = 0x00169230;
// The length bounds the range in which the return addresses of the search's calls must fall.
constexpr u32 kSearchSize = 488;  // the search and aim solution's code bytes
constexpr u32 kProxInit = 0x00169610;

// ---- gun ----

TEST(GunInit, MarkingsThenTheStateRoutine) {
  // Both routines must leave the same two marks in memory. They differ in what follows: kGunInit
  // goes on to install the state routine, while kGunMarks calls nothing, so one body checks both.
  for (u32 routine : {kGunInit, kGunMarks}) {
    SCOPED_TRACE(routine);
    Rows rows({routine});
    StandIns s;
    s.Add(game::kSetState);
    LayUnit();
    // Bit 53 is set and bit 52 clear at the start, and the routine must swap them. Bit 1 is there
    // to show that the rest of the 64-bit word is kept, which a plain store would break.
    Put64(kUnit + 112, 0x0020000000000002ull);
    Put16(kBody + 140, 0x0100);
    MemorySnapshot snap({{kUnit, 384}, {kBody, 384}});
    RunUnit(routine);
    EXPECT_EQ(Get64(kUnit + 112), 0x0010000000000002ull);
    // Bit 0 is added to the halfword while bit 8, set beforehand, survives, so the mark has to be
    // an OR.
    EXPECT_EQ(Get16(kBody + 140), 0x0101u);
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 112, 8}, {kBody + 140, 2}}), "");
    if (routine == kGunInit) {
      ASSERT_TRUE(CallsAre(s, {game::kSetState}));
      EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), game::kGunState);
      // The state change is a tail call: it goes straight back to the caller of kGunInit, so no
      // work of the routine can follow it.
      EXPECT_EQ(s.Calls(game::kSetState)[0].Ra(), kReturnSentinel);
    } else {
      EXPECT_TRUE(s.Order().empty());
    }
  }
  // No routine is faked here, and the whole 384-byte unit is compared, because the expected
  // behaviour is to write nothing.
  Rows rows({kGunEmpty});
  MemorySnapshot snap({{kUnit, 384}});
  RunUnit(kGunEmpty);
  EXPECT_EQ(snap.Describe(), "");
}

TEST(GunState, FireOnceAndIdlePhases) {
  // Phase 2 fires and drops back to 0. Phase 1 is the turning phase and has its own tests below.
  // The values 3 and -1 show that phases outside 0 to 2 idle as well.
  for (i16 phase : {2, 0, 3, -1}) {
    SCOPED_TRACE(phase);
    Rows rows({game::kGunState});
    StandIns s;
    s.Add(game::kFire);
    LayUnit();
    Put16(kUnit + 110, static_cast<u16>(phase));
    // The snapshot has to come after the phase is written, or the test's own write would count as
    // a change.
    MemorySnapshot snap({{kUnit, 384}, {kBody, 384}});
    RunUnit(game::kGunState);
    if (phase == 2) {
      ASSERT_TRUE(CallsAre(s, {game::kFire}));
      const RecordedCall& f = s.Calls(game::kFire)[0];
      EXPECT_EQ(f.Arg(0), kUnit);
      EXPECT_EQ(f.Arg(1), kBody);
      EXPECT_EQ(f.Arg(2), 0u);
      EXPECT_EQ(f.Arg(3), 0u);
      EXPECT_EQ(f.Arg(4), 0u);
      EXPECT_EQ(Get16(kUnit + 110), 0u);
      EXPECT_EQ(snap.ChangesOutside({{kUnit + 110, 2}}), "");
    } else {
      EXPECT_TRUE(s.Order().empty());
      // An idle phase must leave even the phase halfword alone, so 3 and -1 are not normalised to
      // 0.
      EXPECT_EQ(snap.Describe(), "");
    }
  }
}

// Tolerances: yaw 0.25 / 0.125, pitch 0.25 / 0.125; pitch goal within -1 .. 1; offsets 0.5 (yaw)
// and 0.25 (pitch); dampings 0.5, gains 0.5; wraps at 3 (step 2) and -3 (step 2).
struct Gun {
  StandIns s;
  // The first angle difference the gun asks for is the yaw error e and the second is the pitch
  // error q. The script hands them out in call order, so a routine that compared pitch first would
  // receive the wrong one.
  Gun(float e, float q, float asin = 0.5f) {
    // The fixed difference (3, 4, 0) has length 5, which keeps the square root exact and makes the
    // sine of the pitch 4 / 5, whatever positions are in memory.
    s.Add(game::kVectorSub, [](Context& c) { PutVec(static_cast<u32>(c.gpr[lifted::kA0]), {3.0f, 4.0f, 0.0f, 0.0f}); });
    s.Add(game::kAtan2, StandIns::ReturnsFloat(0.75f));
    s.Add(game::kAngleSum, StandIns::ReturnsFloat(1.25f));
    s.Add(game::kDifference, StandIns::Script({StandIns::ReturnsFloat(e), StandIns::ReturnsFloat(q)}));
    s.Add(game::kArcSin, StandIns::ReturnsFloat(asin));
    // Twenty consecutive floats are laid out, and their order is part of the test. The last twelve
    // are two groups of six, one per axis: damping, gain, then the upper and lower wrap limits
    // with their steps.
    PutVec(0x0043E3FC, {0.5f, 0.25f, 0.125f, 0.25f, -1.0f, 1.0f, 0.25f, 0.125f, 0.5f, 0.5f, 3.0f, 2.0f, -3.0f, 2.0f,
                        0.5f, 0.5f, 3.0f, 2.0f, -3.0f, 2.0f});
    LayUnit();
    // Phase 1 is the one that turns. It is set after LayUnit so that the unit's layout cannot
    // overwrite it.
    Put16(kUnit + 110, 1);
    // Offsets 48 and 52 of the unit hold the yaw and pitch rates, and offsets 32 and 36 of the
    // body the current pitch and yaw. The four start values differ enough for a mixed-up axis to
    // show.
    PutF32(kUnit + 48, 0.5f);
    PutF32(kUnit + 52, 0.25f);
    PutF32(kBody + 32, 0.125f);
    PutF32(kBody + 36, 1.0f);
  }
};

TEST(GunState, YawTurnFirstWithItsTolerances) {
  struct Case {
    float e;
    bool aligned;
  };
  // The tolerance is lopsided and its ends count as outside: 0.25 still turns and 0.1875 is
  // aligned, while on the negative side -0.125 turns and -0.0625 is aligned.
  for (const Case& k : std::vector<Case>{{0.25f, false}, {0.1875f, true}, {-0.125f, false}, {-0.0625f, true}}) {
    SCOPED_TRACE(k.e);
    Rows rows({game::kGunState});
    // The pitch error of 1.0 lies beyond its tolerance, so an aligned yaw leads into pitch work
    // that does not finish in this run.
    Gun g(k.e, 1.0f);
    RunUnit(game::kGunState);
    const RecordedCall& sub = g.s.Calls(game::kVectorSub)[0];
    EXPECT_EQ(sub.Arg(1), kUnit + 272);
    EXPECT_EQ(sub.Arg(2), kBody + 16);
    // The yaw comes from the first and third components of the difference, 3 and 0. The second, 4,
    // is the height and matters to the pitch alone.
    EXPECT_EQ(g.s.Calls(game::kAtan2)[0].fpr[0], Bits(3.0f));
    EXPECT_EQ(g.s.Calls(game::kAtan2)[0].fpr[1], Bits(0.0f));
    EXPECT_EQ(g.s.Calls(game::kAngleSum)[0].fpr[0], Bits(0.75f));
    EXPECT_EQ(g.s.Calls(game::kAngleSum)[0].fpr[1], Bits(0.5f));
    // The yaw goal is the sum routine's result, and it is stored before the tolerance is tested,
    // so it is present in aligned and turning frames alike.
    EXPECT_EQ(GetF32(kUnit + 60), 1.25f);
    EXPECT_EQ(g.s.Calls(game::kDifference)[0].fpr[0], Bits(1.25f));
    EXPECT_EQ(g.s.Calls(game::kDifference)[0].fpr[1], Bits(1.0f));
    if (!k.aligned) {
      // rate (0.5 - 0.25) + 0.5 e; yaw 1 + rate.
      const float rate = 0.25f + 0.5f * k.e;
      // With e = 0.25 the rate becomes 0.25 + 0.125 = 0.375 and the yaw 1.375. With e = -0.125
      // they are 0.1875 and 1.1875, so the leftover rate can still outweigh a small negative
      // error.
      EXPECT_EQ(GetF32(kUnit + 48), rate);
      EXPECT_EQ(GetF32(kBody + 36), 1.0f + rate);
      EXPECT_TRUE(g.s.Calls(game::kArcSin).empty()) << "no pitch work in a turning frame";
      EXPECT_EQ(GetF32(kUnit + 52), 0.25f);
      EXPECT_EQ(Get16(kUnit + 110), 1u);
    } else {
      // An aligned yaw skips the damping too: the old rate of 0.5 stays in the unit, neither
      // applied nor cleared.
      EXPECT_EQ(GetF32(kUnit + 48), 0.5f);
      ASSERT_EQ(g.s.Calls(game::kArcSin).size(), 1u);
      // The bits are compared because rounding matters here. The nearest float to 0.8 is
      // 0x3F4CCCCD, one unit higher, so a comparison with the host's 0.8f would fail.
      EXPECT_EQ(g.s.Calls(game::kArcSin)[0].fpr[0], 0x3F4CCCCCu) << "d.y / |d| = 4 / 5, rounded toward zero";
    }
  }
}

TEST(GunState, PitchGoalClampTurnAndCompletion) {
  struct Case {
    const char* name;
    float asin, q;
    float goal;
    bool done;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"inside", 0.5f, 0.1875f, 0.75f, true},
      {"clamped high", 1.0f, -0.0625f, 1.0f, true},
      {"clamped low", -2.0f, 0.0f, -1.0f, true},
      {"at the tolerance turns", 0.0f, 0.25f, 0.25f, false},
      {"negative beyond", 0.0f, -0.5f, 0.25f, false},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kGunState});
    // A yaw error of 0 counts as aligned, so the pitch step runs within the same call.
    Gun g(0.0f, k.q, k.asin);
    RunUnit(game::kGunState);
    // The goal is the arc sine plus 0.25, then clamped: 0.5 gives 0.75, 1.0 gives 1.25 and is cut
    // to 1.0, and -2.0 gives -1.75 and is raised to -1.0. The difference below must use the
    // clamped value.
    EXPECT_EQ(GetF32(kUnit + 56), k.goal);
    EXPECT_EQ(g.s.Calls(game::kDifference)[1].fpr[0], Bits(k.goal));
    EXPECT_EQ(g.s.Calls(game::kDifference)[1].fpr[1], Bits(0.125f));
    // Once the pitch error is within tolerance the phase returns to 0 and the pitch rate is
    // zeroed, but the pitch angle is not snapped to its goal.
    if (k.done) {
      EXPECT_EQ(Get16(kUnit + 110), 0u);
      EXPECT_EQ(GetF32(kUnit + 52), 0.0f);
      EXPECT_EQ(GetF32(kBody + 32), 0.125f);
    } else {
      // The old rate 0.25 is halved to 0.125 before the gain is applied. With q = 0.25 the rate is
      // 0.25 and the pitch 0.375; with q = -0.5 the rate is -0.125 and the pitch ends at 0.
      const float rate = 0.125f + 0.5f * k.q;
      EXPECT_EQ(Get16(kUnit + 110), 1u);
      EXPECT_EQ(GetF32(kUnit + 52), rate);
      EXPECT_EQ(GetF32(kBody + 32), 0.125f + rate);
    }
    EXPECT_EQ(GetF32(kUnit + 48), 0.5f) << "the yaw rate is kept";
  }
}

TEST(GunState, YawWrapPasses) {
  struct Case {
    float yaw, after;
  };
  // e = 4 turns by rate 0.25 + 2 = 2.25.
  for (const Case& k : std::vector<Case>{{0.75f, 3.0f}, {1.0f, 1.25f}, {5.0f, 1.25f}, {-7.0f, -2.75f}}) {
    SCOPED_TRACE(k.yaw);
    Rows rows({game::kGunState});
    Gun g(4.0f, 0.0f);
    // This replaces the yaw of 1.0 set by Gun. The faked difference still returns 4, so the rate
    // is the same 2.25 in each case.
    PutF32(kBody + 36, k.yaw);
    RunUnit(game::kGunState);
    // 0.75 + 2.25 = 3.0 sits exactly on the limit and is not wrapped. 1.0 reaches 3.25 and wraps
    // once to 1.25. 5.0 reaches 7.25 and needs three steps of 2, so the wrap has to loop. -7.0
    // reaches -4.75 and comes up once to -2.75.
    EXPECT_EQ(GetF32(kBody + 36), k.after);
  }
}

// ---- turret ----

TEST(TurretInit, ClearsTheRoutineWordThenSearches) {
  Rows rows({kTurretInit});
  StandIns s;
  s.Add(game::kSetState);
  // A nonzero word is planted so that the clearing can be seen.
  Put32(kUnit + 192, 0x00123456);
  RunUnit(kTurretInit);
  EXPECT_EQ(Get32(kUnit + 192), 0u);
  ASSERT_TRUE(CallsAre(s, {game::kSetState}));
  EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), game::kTurretSearch);
  EXPECT_EQ(s.Calls(game::kSetState)[0].Ra(), kReturnSentinel);
}

TEST(TurretSearch, WithoutATargetSearchesAndKeepsItsPosition) {
  for (u32 found : {kOther, 0u}) {
    SCOPED_TRACE(found);
    Rows rows({game::kTurretSearch});
    StandIns s;
    s.Add(game::kSearch, StandIns::Returns(found));
    AddAll(s, {game::kCopyQuadword, game::kSetState});
    LayUnit();
    PutVec(kParams + 256, {300.0f, 0.5f, 0.25f});
    // Bits 52 and 53 are both set, and the search is expected to receive 3 as its third argument.
    Put64(kUnit + 112, 0x0030000000000000ull);
    // A zero target word is what selects the search; a nonzero one leads to the lead computation
    // tested below.
    Put32(kUnit + 368, 0);
    RunUnit(game::kTurretSearch);
    const RecordedCall& q = s.Calls(game::kSearch).at(0);
    EXPECT_EQ(q.Arg(0), kBody + 16);
    EXPECT_EQ(q.Arg(1), kBody + 32);
    EXPECT_EQ(q.Arg(2), 3u);
    EXPECT_EQ(q.Arg(3), 0u);
    EXPECT_EQ(q.Arg(4), 0u);
    EXPECT_EQ(q.Arg(5), 0u);
    EXPECT_EQ(q.fpr[0], Bits(300.0f));
    EXPECT_EQ(q.fpr[1], Bits(0.5f));
    EXPECT_EQ(q.fpr[2], Bits(0.25f));
    // The result is stored even when it is 0, which leaves the unit searching on its next run.
    EXPECT_EQ(Get32(kUnit + 368), found);
    if (found != 0) {
      ASSERT_TRUE(CallsAre(s, {game::kSearch, game::kCopyQuadword}));
      // The found body's position is saved in the unit because the next run subtracts it from the
      // new position to learn how far the target moved.
      EXPECT_EQ(s.Calls(game::kCopyQuadword)[0].Arg(0), kUnit + 272);
      EXPECT_EQ(s.Calls(game::kCopyQuadword)[0].Arg(1), kOther + 16);
      // The expected return addresses number the call sites in steps of 8. The search branch owns
      // +16 and +24, and the six calls of the lead branch follow from +32 to +72.
      EXPECT_EQ(ReturnAddresses(s), (std::vector<u32>{game::kTurretSearch + 16, game::kTurretSearch + 24}));
    } else {
      ASSERT_TRUE(CallsAre(s, {game::kSearch}));
      EXPECT_EQ(ReturnAddresses(s), (std::vector<u32>{game::kTurretSearch + 16}));
    }
  }
}

// The target moved by m = (3, 0, 4) (|m| = 5): the lead offset m * 5 / 5 = m through the stand-ins,
// which do the routines' vector arithmetic.
TEST(TurretSearch, LeadPointAnglesAndClampedGoals) {
  struct Case {
    const char* name;
    // A nonzero selector picks the first limit of the table, 0.5, and zero picks the second, 0.25.
    u8 selector;
    float pitch, yaw;
    float goal_pitch, goal_yaw;
  };
  // K = 0.5 (selector set) or 0.25; yaw goal yaw - 1 when yaw > 0, else 2 + yaw.
  const std::vector<Case> cases = {
      {"inside", 1, -0.25f, 0.5f, 0.25f, -0.5f},
      {"at K stays", 1, -0.5f, 0.0f, 0.5f, 2.0f},
      {"above K", 1, -0.75f, -0.5f, 0.5f, 1.5f},
      {"below -K, other limit", 0, 0.5f, 1.0f, -0.25f, 0.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kTurretSearch});
    StandIns s;
    auto vec = [](u32 a) { return std::vector<float>{GetF32(a), GetF32(a + 4), GetF32(a + 8), GetF32(a + 12)}; };
    // Both inputs are copied before the output is written, so the result stays right if the
    // routine passes the same address for an input and the output. The fourth component is taken
    // from the first input.
    s.Add(game::kVectorSub, [&](Context& c) {
      const auto a = vec(static_cast<u32>(c.gpr[lifted::kA1])), b = vec(static_cast<u32>(c.gpr[lifted::kA2]));
      PutVec(static_cast<u32>(c.gpr[lifted::kA0]), {a[0] - b[0], a[1] - b[1], a[2] - b[2], a[3]});
    });
    s.Add(game::kScale, [&](Context& c) {
      const float f = Float(c.fpr[12]);
      const auto a = vec(static_cast<u32>(c.gpr[lifted::kA1]));
      PutVec(static_cast<u32>(c.gpr[lifted::kA0]), {a[0] * f, a[1] * f, a[2] * f, a[3]});
    });
    s.Add(game::kAdd, [&](Context& c) {
      const auto a = vec(static_cast<u32>(c.gpr[lifted::kA1])), b = vec(static_cast<u32>(c.gpr[lifted::kA2]));
      PutVec(static_cast<u32>(c.gpr[lifted::kA0]), {a[0] + b[0], a[1] + b[1], a[2] + b[2], a[3]});
    });
    s.Add(game::kAnglesOf, [&](Context& c) { PutVec(static_cast<u32>(c.gpr[lifted::kA0]), {k.pitch, k.yaw, 0, 0}); });
    // The direction is captured at the moment of the call, since its buffer may be reused before
    // the test gets to look at it.
    s.Capture(game::kAnglesOf, {StandIns::AtRegister(lifted::kA1, 16)});
    // The state change returns into the routine: the goals are written before it, and what it
    // leaves in them stays.
    float goal_pitch = 0, goal_yaw = 0;
    s.Add(game::kSetState, [&](Context&) {
      goal_pitch = GetF32(kUnit + 56);
      goal_yaw = GetF32(kUnit + 60);
      PutF32(kUnit + 56, 7.0f);
      PutF32(kUnit + 60, 9.0f);
    });
    // In order these are the pitch limit for a set selector, the limit for a clear one, the amount
    // taken from a positive yaw, and the amount added otherwise.
    PutVec(0x0043E4C8, {0.5f, 0.25f, 1.0f, 2.0f});
    LayUnit();
    Put8(kParams + 43, k.selector);
    Put32(kUnit + 368, kOther);
    // Against the saved position (10, 20, 30) the target has moved by (3, 0, 4). Half the height
    // of 8 lifts its y to 24, and adding the movement gives the expected lead point (16, 24, 38).
    PutVec(kOther + 16, {13.0f, 20.0f, 34.0f, 1.0f});
    PutF32(kOther + 216, 8.0f);
    PutVec(kUnit + 272, {10.0f, 20.0f, 30.0f, 1.0f});
    PutVec(kBody + 16, {0.0f, 0.0f, 0.0f, 1.0f});
    RunUnit(game::kTurretSearch);
    ASSERT_TRUE(
        CallsAre(s, {game::kVectorSub, game::kScale, game::kAdd, game::kVectorSub, game::kAnglesOf, game::kSetState}));
    // The two differences are calls of their own, and the state change is a call that returns
    // into the routine, made from its 64-byte frame like the others; nothing follows it.
    const std::vector<u32> ras = ReturnAddresses(s);
    EXPECT_TRUE(OwnSites(ras, game::kTurretSearch, kSearchSize));
    const u32 e = game::kTurretSearch;
    EXPECT_EQ(ras, (std::vector<u32>{e + 32, e + 40, e + 48, e + 56, e + 64, e + 72}));
    // An equal stack pointer at the first and last call shows that the frame is still open during
    // the state change, which a tail call would have released first.
    EXPECT_EQ(s.Calls(game::kSetState)[0].Sp(), s.Calls(game::kVectorSub)[0].Sp());
    EXPECT_EQ(s.Calls(game::kSetState)[0].Sp(), kTestSp - 64) << "the routine's frame";
    EXPECT_EQ(GetF32(kUnit + 56), 7.0f);
    EXPECT_EQ(GetF32(kUnit + 60), 9.0f);
    EXPECT_EQ(s.Calls(game::kScale)[0].fpr[0], Bits(1.0f)) << "|m| / 5";
    EXPECT_EQ(vec(kUnit + 272), (std::vector<float>{16.0f, 24.0f, 38.0f, 1.0f})) << "lead point, y + height / 2";
    EXPECT_EQ(s.Calls(game::kAnglesOf)[0].windows[0], GetBytes(kUnit + 272, 16)) << "direction from the origin body";
    // The pitch is negated and then clamped to K on both sides: -0.75 becomes 0.75 and is cut to
    // 0.5, while 0.5 becomes -0.5 and, with K = 0.25, is raised to -0.25.
    EXPECT_EQ(goal_pitch, k.goal_pitch);
    EXPECT_EQ(goal_yaw, k.goal_yaw);
    EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(0), kUnit);
    EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), game::kTurretYaw);
  }
}

TEST(TurretTurns, StepTowardTheGoalOrHandOver) {
  struct Case {
    // goal is an offset into the unit and angle an offset into the body, so one test body serves
    // both the yaw and the pitch routine.
    u32 routine, goal, angle, next;
    float tolerance, step;
  };
  const std::vector<Case> turns = {{game::kTurretYaw, 60, 36, game::kTurretPitch, 0.25f, 0.125f},
                                   {game::kTurretPitch, 56, 32, game::kTurretFire, 0.5f, 0.0625f}};
  for (const Case& t : turns) {
    for (float e : {1.0f, -1.0f, 0.0f}) {
      for (float scale : {1.0f, 0.0f}) {
        // For the yaw routine, e = 1 gives 0.375 when the extra 0.125 is added and exactly 0.25
        // when it is not. The second value sits on the tolerance and must hand over, unlike the
        // gun, which still turns at its limit.
        const float d = e * t.tolerance + (scale == 1.0f ? e * 0.125f : 0.0f);  // beyond or at
        SCOPED_TRACE(::testing::Message() << std::hex << t.routine << " e " << d);
        Rows rows({t.routine});
        StandIns s;
        s.Add(game::kDifference, StandIns::ReturnsFloat(d));
        // The result 9.5 is unrelated to the angles, so finding it in the body proves that the
        // returned value itself is stored.
        s.Add(game::kTurnToward, StandIns::ReturnsFloat(9.5f));
        s.Add(game::kSetState);
        // The table holds tolerance and step for the yaw, then tolerance and step for the pitch.
        PutVec(0x0043E4D8, {0.25f, 0.125f, 0.5f, 0.0625f});
        LayUnit();
        PutF32(kUnit + t.goal, 1.5f);
        PutF32(kBody + t.angle, 0.75f);
        RunUnit(t.routine);
        const RecordedCall& diff = s.Calls(game::kDifference)[0];
        EXPECT_EQ(diff.fpr[0], Bits(1.5f));
        EXPECT_EQ(diff.fpr[1], Bits(0.75f));
        const bool turns_now = e != 0.0f && scale == 1.0f;
        if (turns_now) {
          ASSERT_TRUE(CallsAre(s, {game::kDifference, game::kTurnToward}));
          const RecordedCall& tt = s.Calls(game::kTurnToward)[0];
          EXPECT_EQ(tt.fpr[0], Bits(0.75f));
          EXPECT_EQ(tt.fpr[1], Bits(1.5f));
          EXPECT_EQ(tt.fpr[2], Bits(t.step));
          EXPECT_EQ(GetF32(kBody + t.angle), 9.5f);
          EXPECT_EQ(ReturnAddresses(s), (std::vector<u32>{t.routine + 16, t.routine + 24}));
        } else {
          ASSERT_TRUE(CallsAre(s, {game::kDifference, game::kSetState}));
          EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), t.next);
          EXPECT_EQ(ReturnAddresses(s), (std::vector<u32>{t.routine + 16, kReturnSentinel})) << "a tail call";
          EXPECT_EQ(GetF32(kBody + t.angle), 0.75f);
        }
      }
    }
  }
}

TEST(TurretFire, ReloadRollShotAndBackToTheSearch) {
  struct Case {
    // A positive count is lowered by one and nothing else happens. At zero or below the roll
    // decides: a failed roll keeps count and target, so the next run rolls again, and a successful
    // one fires, reloads the count and drops the target.
    i32 count;
    u64 roll;
    std::vector<u32> calls;
    i32 count_after;
    u32 target_after;
  };
  const std::vector<Case> cases = {
      {2, 1, {}, 1, kOther},
      {0, 0, {game::kChance}, 0, kOther},
      {0, 1, {game::kChance, game::kFire, game::kSetState}, 7, 0},
      {-3, 1, {game::kChance, game::kFire, game::kSetState}, 7, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.count << " roll " << k.roll);
    Rows rows({game::kTurretFire});
    StandIns s;
    s.Add(game::kChance, StandIns::Returns(k.roll));
    AddAll(s, {game::kFire, game::kSetState});
    LayUnit();
    Put32(kUnit + 16, static_cast<u32>(k.count));
    Put32(kUnit + 368, kOther);
    // The reload value is a single byte of the parameters; 7 must turn up as the full 32-bit count
    // after a shot.
    Put8(kParams + 178, 7);
    RunUnit(game::kTurretFire);
    ASSERT_EQ(s.Order(), k.calls);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 16)), k.count_after);
    EXPECT_EQ(Get32(kUnit + 368), k.target_after);
    if (!s.Calls(game::kChance).empty()) {
      EXPECT_EQ(s.Calls(game::kChance)[0].Arg(2), 0u);
    }
    if (!s.Calls(game::kFire).empty()) {
      const RecordedCall& f = s.Calls(game::kFire)[0];
      EXPECT_EQ(f.Arg(2), 0u);
      EXPECT_EQ(f.Arg(3), 0u);
      EXPECT_EQ(f.Arg(4), 0u);
      // Since the shot also cleared the target word, the search routine will look for a new target
      // instead of leading the old one.
      EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), game::kTurretSearch);
      // The roll and the shot are calls of their own; the way back to the search is a tail call.
      EXPECT_EQ(ReturnAddresses(s),
                (std::vector<u32>{game::kTurretFire + 16, game::kTurretFire + 24, kReturnSentinel}));
    }
  }
}

// ---- proximity-triggered unit ----

TEST(ProximityInit, InstallsTheStateRoutine) {
  Rows rows({kProxInit});
  StandIns s;
  s.Add(game::kSetState);
  MemorySnapshot snap({{kUnit, 384}});
  RunUnit(kProxInit);
  ASSERT_TRUE(CallsAre(s, {game::kSetState}));
  EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(0), kUnit);
  EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), game::kProximityState);
  // Installing the routine is the sole effect: the init leaves the unit's own memory as it was.
  EXPECT_EQ(snap.Describe(), "");
}

TEST(ProximityState, GoesOffNearAnotherBodyAndSpawnsWhileReleased) {
  struct Case {
    const char* name;
    u32 found;
    // In the flag byte at offset 90, 0x40 marks the unit as released and 0x80 as further on. Going
    // off needs both bits clear, and spawning needs 0x40 without 0x80.
    u8 flags90;
    u16 body_flags;
    bool goes_off, spawns;
  };
  const std::vector<Case> cases = {
      {"another body", kOther, 0, 0, true, true},
      {"nothing near", 0, 0, 0, false, false},
      {"its own body", kBody, 0, 0, false, false},
      {"body flag 4 blocks going off", kOther, 0, 0x4, false, false},
      {"already released spawns", 0, 0x40, 0x4, false, true},
      {"released and further", kOther, 0xC0, 0, false, false},
      {"further only", kOther, 0x80, 0, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kProximityState});
    StandIns s;
    s.Add(game::kCandidates, StandIns::Returns(k.found));
    AddAll(s, {game::kVoiceStop, game::kCentre, game::kSpawn});
    PutF32(0x0043E4E8, 0.375f);
    LayUnit();
    Put8(kUnit + 6, 0x85);
    // Byte 90 is bits 16 to 23 of the little-endian word at offset 88, so the shift places the
    // flags there and clears the seven bytes around them.
    Put64(kUnit + 88, static_cast<u64>(k.flags90) << 16);
    Put16(kBody + 2, k.body_flags);
    Put8(kUnit + 121, 9);
    Put16(kUnit + 100, 0x1111);
    Put16(kUnit + 360, 0x2222);
    // The high bit is set so that the spawn's first argument tells sign extension from zero
    // extension.
    Put16(kParams + 176, 0xFFF0);
    MemorySnapshot snap({{kUnit, 384}, {kBody, 384}});
    RunUnit(game::kProximityState);
    const RecordedCall& q = s.Calls(game::kCandidates).at(0);
    EXPECT_EQ(q.Arg(0), kBody + 16);
    EXPECT_EQ(q.Arg(1), kBody + 32);
    EXPECT_EQ(q.Arg(2), 0u);
    EXPECT_EQ(q.Arg(3), 1u);
    EXPECT_EQ(q.Arg(4), 0x85u);
    EXPECT_EQ(q.fpr[0], Bits(20.0f));
    EXPECT_EQ(q.fpr[1], Bits(0.375f));
    EXPECT_EQ(q.fpr[2], Bits(0.375f));
    // Each call has its own site, whichever of them run.
    const u32 e = game::kProximityState;
    // Skipping a call does not shift the later sites. In the case that is already released the
    // voice stop is absent, yet the centre and spawn calls still return to +32 and +40.
    std::vector<u32> order = {game::kCandidates}, ras = {e + 16};
    if (k.goes_off) {
      order.push_back(game::kVoiceStop);
      ras.push_back(e + 24);
    }
    if (k.spawns) {
      order.push_back(game::kCentre);
      order.push_back(game::kSpawn);
      ras.push_back(e + 32);
      ras.push_back(e + 40);
    }
    ASSERT_EQ(s.Order(), order);
    EXPECT_EQ(ReturnAddresses(s), ras);
    if (k.goes_off) {
      EXPECT_EQ(s.Calls(game::kVoiceStop)[0].Arg(0), 9u);
      EXPECT_EQ(s.Calls(game::kVoiceStop)[0].Arg(1), 0u);
      // Going off sets 0x40 before the spawn condition is tested, which is why the first case goes
      // off and spawns in a single run.
      EXPECT_EQ(Get8(kUnit + 90), 0x40u);
      EXPECT_EQ(Get8(kUnit + 121), 80u);
      EXPECT_EQ(Get16(kUnit + 100), 0u);
      EXPECT_EQ(Get16(kUnit + 360), 0u);
      EXPECT_EQ(snap.ChangesOutside({{kUnit + 90, 1}, {kUnit + 100, 2}, {kUnit + 121, 1}, {kUnit + 360, 2}}), "");
    } else {
      // A run that spawns without going off writes to neither the unit nor the body.
      EXPECT_EQ(snap.Describe(), "");
    }
    if (k.spawns) {
      const RecordedCall& c = s.Calls(game::kCentre)[0];
      EXPECT_EQ(c.Arg(1), kBody);
      const RecordedCall& sp = s.Calls(game::kSpawn)[0];
      EXPECT_EQ(sp.Arg(0), 0xFFFFFFFFFFFFFFF0ull) << "the object id, sign-extended";
      EXPECT_EQ(sp.Arg(1), 0u);
      EXPECT_EQ(sp.Arg(2), 0u);
      EXPECT_EQ(sp.Arg(3), kParams + 184);
      // The centre routine's output address is handed on to the spawn, so the object appears at
      // the centre just computed.
      EXPECT_EQ(sp.Arg(4), c.Arg(0));
      EXPECT_EQ(sp.Arg(5), 0u);
      EXPECT_EQ(sp.Arg(6), 0u);
      EXPECT_EQ(sp.Arg(7), 0u);
      EXPECT_EQ(sp.Word(0), 0u) << "the ninth argument";
      // Eight arguments travel in registers and the ninth sits at the bottom of the stack frame.
      // If the centre shared that slot, storing the zero would overwrite its first component.
      EXPECT_NE(c.Arg(0), sp.Sp()) << "the centre is not the stack argument slot";
    }
  }
}

}  // namespace
