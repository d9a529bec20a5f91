// Tests of the steered chaser (decision, decoder and mover), the wandering walker with the
// final-motion state, and the banking flyer (set-up, flight state, pilot step, motion step,
// removal and behaviour routines) of generated/guest/lifted_004/00161608.cpp. The tuning floats
// are fixtures chosen so that every EE operation is exact; expectations are worked out by hand.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kChaserStart = 0x00163E18, kChaserState = 0x00163E80, kDecide = 0x00163EE0, kDecode = 0x00163F70;
constexpr u32 kMover = 0x00164088;
constexpr u32 kWalkerFirst = 0x00162D30, kWalk = 0x00162D40, kTurn = 0x00162DF0, kFinal = 0x00162CB8;
constexpr u32 kFlyerSetup = 0x00164448, kFlyerRemoval = 0x00164548, kFlight = 0x00164578, kPilot = 0x00164608;
constexpr u32 kFlyerMotion = 0x00164C58, kRateDistance = 0x001648C8, kActClimb = 0x001648E8;
constexpr u32 kRateBearing = 0x00164988, kActOffset = 0x001649D0, kRateObstacle = 0x00164A90, kActAvoid = 0x00164C18;
constexpr u32 kSetState = 0x0015FC30, kRand = 0x0029E1B8, kCentre = 0x00159D50, kFire = 0x00161608;
constexpr u32 kMotion = 0x00128148, kMotionKeep = 0x00128208, kStartMotion = 0x00128238, kMotionEnd = 0x00128330;
constexpr u32 kRootMove = 0x00160070, kRandRange = 0x0015D188, kRemoveNow = 0x00162A28;
constexpr u32 kEvaluate = 0x0015DFC8, kBearingFlags = 0x0015DD38, kChanceOrder = 0x00160B70, kOrFlags = 0x00162C58;
constexpr u32 kCopy = 0x00276440, kNormalise = 0x002769E8, kScale = 0x00276970, kAdd = 0x00276910, kSub = 0x00276940;
constexpr u32 kDirection = 0x001567A8, kStageMove = 0x0015FC50, kAnglesOf = 0x00156830, kSpawnMount = 0x00161728;
constexpr u32 kRelease = 0x001A19B0, kPlaySound = 0x00198950, kSearch = 0x0015DAD8, kFillContext = 0x00160EA8;
constexpr u32 kChoose = 0x0015E388, kChance = 0x0015DEF8, kAction = 0x00161428, kYawRate = 0x0016AC20;
constexpr u32 kForward = 0x001619A0, kMatMul = 0x00276810, kSegment = 0x0014F1B0, kDistance = 0x00123B28;

constexpr u32 kUnit = 0x00324D80, kBody = 0x01000000, kParams = 0x01001000, kTarget = 0x01002000;
constexpr u32 kFound = 0x01003000, kContext = 0x01004000;

std::vector<float> VecOf(const std::vector<u8>& bytes, u32 offset = 0) {
  std::vector<float> v;
  for (u32 i = 0; i < 4; ++i) {
    u32 w = 0;
    for (u32 b = 0; b < 4; ++b) w |= u32{bytes[offset + 4 * i + b]} << (8 * b);
    v.push_back(Float(w));
  }
  return v;
}
float FloatAt(const std::vector<u8>& bytes, u32 offset) {
  u32 w = 0;
  for (u32 b = 0; b < 4; ++b) w |= u32{bytes.at(offset + b)} << (8 * b);
  return Float(w);
}
StandIns::Behaviour Draws(std::vector<u32> values) {
  std::vector<StandIns::Behaviour> per_call;
  for (u32 v : values) per_call.push_back(StandIns::Returns(v));
  return StandIns::Script(per_call);
}
void LayUnit() {
  Put32(kUnit, kBody);
  Put32(kUnit + 304, kTarget);
  Put32(kBody + 220, kParams);
  PutVec(kBody + 16, {1.0f, 8.0f, 1.0f, 1.0f});
}
void ExpectState(const StandIns& s, size_t i, u32 next) {
  ASSERT_GT(s.Calls(kSetState).size(), i);
  EXPECT_EQ(s.Calls(kSetState)[i].Arg(0), kUnit);
  EXPECT_EQ(s.Calls(kSetState)[i].Arg(1), next);
}

// ---- steered chaser ----

TEST(SteeredChaser, StartAndStateRunTheDecisionOnlyWhileEngaged) {
  Rows rows({kChaserStart, kChaserState});
  LayUnit();
  Put32(kUnit + 116, 0x004C1234);
  {
    StandIns s;
    s.Add(kSetState);
    s.Add(kMotion, StandIns::Returns(1));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    EXPECT_EQ(CallGuest(ctx, kChaserStart, Returns::kWord).Word(), 1);
    EXPECT_EQ(Get32(kUnit + 116), 0x000C1234u);
    ExpectState(s, 0, kChaserState);
    const RecordedCall& m = s.Calls(kMotion)[0];
    EXPECT_EQ(m.Arg(0), kBody);
    EXPECT_EQ(m.Arg(1), 0u);
    EXPECT_EQ(m.Arg(2), 10u);
    EXPECT_EQ(m.Arg(3), 0u);
  }
  for (u32 mode : {0x00080000u, 0x00040000u}) {
    Put32(kUnit + 116, mode);
    StandIns s;
    s.Add(kDecide);
    s.Add(kDecode);
    s.Add(kMover);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, kChaserState);
    if (mode == 0x00080000u) {
      ASSERT_TRUE(CallsAre(s, {kDecide, kDecode, kMover}));
    } else {
      ASSERT_TRUE(CallsAre(s, {kDecode, kMover}));
    }
    EXPECT_EQ(s.Calls(kMover)[0].Arg(1), kBody);
  }
}

TEST(SteeredChaser, DecisionAsksForAShotInTheNearBandsAndDrivesBeyond) {
  Rows rows({kDecide});
  LayUnit();
  for (i8 band : {i8{0}, i8{1}, i8{2}, i8{4}, i8{-1}}) {
    StandIns s;
    s.Add(kEvaluate, [band](Context&) { Put8(kUnit + 372, static_cast<u8>(band)); });
    s.Add(kBearingFlags);
    s.Add(kChanceOrder);
    s.Add(kOrFlags);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, kDecide);
    const RecordedCall& e = s.Calls(kEvaluate)[0];
    EXPECT_EQ(e.Arg(2), 0x003CA7C0u);
    EXPECT_EQ(e.Arg(3), 4u);
    if (band == 0 || band == 1) {
      ASSERT_TRUE(CallsAre(s, {kEvaluate, kBearingFlags, kChanceOrder}));
      EXPECT_EQ(s.Calls(kChanceOrder)[0].Arg(2), 0u);
    } else {
      ASSERT_TRUE(CallsAre(s, {kEvaluate, kBearingFlags, kOrFlags}));
      EXPECT_EQ(s.Calls(kOrFlags)[0].Arg(1), 2u);
    }
  }
}

TEST(SteeredChaser, DecoderTurnsOrderFlagsIntoAxesAndClearsThem) {
  Rows rows({kDecode});
  PutF32(0x0043E174, 9.0f);
  PutF32(0x0043E178, 3.0f);
  struct Case {
    u32 flags;
    float forward, turn, strafe, limit;
    bool lift, fire;
  };
  const std::vector<Case> cases = {
      {0x00000000, 0, 0, 0, 3, false, false},  {0x00000006, 1, 0, 0, 3, false, false},
      {0x00020004, -1, 0, 0, 9, false, false}, {0x00010000, 1, 0, 0, 9, false, false},
      {0x00000018, 0, 0, 1, 3, false, false},  {0x00000008, 0, 0, -1, 3, false, false},
      {0x00000060, 0, 1, 0, 3, false, false},  {0x00000020, 0, -1, 0, 3, false, false},
      {0x00000500, 0, 0, 0, 3, true, true},    {0xFFF0F881, 0, 0, 0, 3, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << "flags " << k.flags);
    Put8(kUnit + 8, 7);
    Put8(kUnit + 9, 1);
    Put8(kUnit + 10, 0);
    PutF32(kUnit + 60, 0.25f);
    Put32(kUnit + 364, k.flags);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit});
    EXPECT_EQ(CallGuest(ctx, kDecode, Returns::kWord).Word(), 1);
    EXPECT_EQ(Get8(kUnit + 8), 0);
    EXPECT_EQ(Get8(kUnit + 9), 7);
    EXPECT_EQ(GetF32(kUnit + 48), k.forward);
    EXPECT_EQ(GetF32(kUnit + 52), k.turn);
    EXPECT_EQ(GetF32(kUnit + 56), k.strafe);
    EXPECT_EQ(GetF32(kUnit + 64), k.limit);
    EXPECT_EQ(GetF32(kUnit + 60), k.lift ? 1.0f : 0.25f);
    EXPECT_EQ(Get8(kUnit + 10), k.fire ? 1 : 0);
    EXPECT_EQ(Get32(kUnit + 364), 0u);
    EXPECT_EQ(Get32(kUnit + 48) == 0 || Get32(kUnit + 48) == 0x3F800000 || Get32(kUnit + 48) == 0xBF800000, true);
  }
}

void LayMover() {
  LayUnit();
  PutF32(0x0043E17C, 0.5f);
  PutF32(0x0043E180, 1.0f);
  PutF32(0x0043E184, 1.0f);
  PutF32(0x0043E188, -1.0f);
  PutF32(0x0043E18C, 2.0f);
  PutF32(0x0043E190, 0.5f);
  PutF32(0x0043E194, 0.25f);
  PutF32(0x0043E198, 0.5f);
  for (u32 off : {48u, 52u, 56u, 60u}) PutF32(kUnit + off, 0.0f);
  PutF32(kUnit + 64, 10.0f);
  PutVec(kUnit + 144, {0, 0, 0, 2});
  Put8(kUnit + 8, 0);
  Put8(kUnit + 9, 0);
  Put8(kUnit + 10, 0);
  Put8(kUnit + 11, 0);
  Put16(kUnit + 362, 0x1111);
}
void AddMoverCallees(StandIns& s, u64 move_result = 0) {
  s.Add(kMotion);
  s.Add(kNormalise, [](Context& c) { PutVec(static_cast<u32>(c.gpr[lifted::kA0]), {1, 0, 0, 5}); });
  s.Add(kDirection, [](Context& c) { PutVec(static_cast<u32>(c.gpr[lifted::kA0]), {0, 0, 1, 1}); });
  s.Add(kRand, StandIns::Returns(45));
  s.Add(kCentre);
  s.Add(kFire);
  // The collision move goes 1 along x.
  s.Add(kStageMove, [move_result](Context& c) {
    const u32 body = static_cast<u32>(c.gpr[lifted::kA1]);
    PutF32(body + 16, GetF32(body + 16) + 1.0f);
    c.gpr[lifted::kV0] = move_result;
  });
  s.Capture(kStageMove, {StandIns::AtRegister(lifted::kA2, 16)});
}

TEST(SteeredChaserMover, TurnsWrapTheYawAndOnlyPressedAxesAct) {
  Rows rows({kMover, kCopy, kScale, kAdd, kSub});
  struct Case {
    float axis, yaw, after;
  };
  // yaw + axis * 0.5, above 1 less 1 (repeatedly), below -1 plus 2.
  const std::vector<Case> cases = {{1.0f, 0.25f, 0.75f}, {1.0f, 1.0f, 0.5f},  {1.0f, 3.25f, 0.75f},
                                   {-1.0f, -0.5f, -1.0f}, {-1.0f, -1.0f, 0.5f}, {0.5f, 0.25f, 0.25f},
                                   {-0.5f, 0.25f, 0.25f}};
  for (const Case& k : cases) {
    LayMover();
    PutF32(kUnit + 52, k.axis);
    PutF32(kBody + 36, k.yaw);
    StandIns s;
    AddMoverCallees(s);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, kMover);
    EXPECT_EQ(GetF32(kBody + 36), k.after) << k.axis << " " << k.yaw;
    EXPECT_TRUE(CallsAre(s, {kStageMove}));
  }
}

TEST(SteeredChaserMover, PushesLiftDampingClampShotAndMove) {
  Rows rows({kMover, kCopy, kScale, kAdd, kSub});
  LayMover();
  PutF32(kUnit + 56, 1.0f);
  PutF32(kUnit + 48, -1.0f);
  PutF32(kUnit + 60, 1.0f);
  Put8(kUnit + 8, 3);
  Put8(kUnit + 10, 1);
  PutVec(kBody + 64, {2, 0, 0, 5});
  PutF32(kBody + 36, 0.25f);
  PutF32(kBody + 32, 0.125f);
  StandIns s;
  AddMoverCallees(s, 2);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kUnit, kBody});
  CallGuest(ctx, kMover);
  ASSERT_TRUE(CallsAre(s, {kMotion, kNormalise, kDirection, kRand, kCentre, kFire, kStageMove}));
  EXPECT_EQ(s.Calls(kMotion)[0].Arg(1), 3u);
  EXPECT_EQ(s.Calls(kMotion)[0].Arg(2), 20u);
  EXPECT_EQ(s.Calls(kNormalise)[0].Arg(0), s.Calls(kNormalise)[0].Arg(1));
  EXPECT_EQ(Float(s.Calls(kDirection)[0].fpr[0]), 0.25f);
  EXPECT_EQ(Float(s.Calls(kDirection)[0].fpr[1]), 0.125f);
  // (0.5, 0, 0) + (0, 0, -0.25) + lift (0, 0.5, 0), then damped by 0.5.
  EXPECT_EQ(VecOf(s.Calls(kStageMove)[0].windows[0]), (std::vector<float>{0.25f, 0.25f, -0.125f, 2.0f}));
  EXPECT_EQ(Float(s.Calls(kStageMove)[0].fpr[0]), 10.0f);
  EXPECT_EQ(s.Calls(kStageMove)[0].Arg(2), kUnit + 144);
  EXPECT_EQ(Get8(kUnit + 10), 0);
  EXPECT_EQ(Get8(kUnit + 11), 105) << "90 + 45 mod 30";
  EXPECT_EQ(s.Calls(kCentre)[0].Arg(1), kTarget);
  const RecordedCall& f = s.Calls(kFire)[0];
  EXPECT_EQ(f.Arg(2), 0u);
  EXPECT_EQ(f.Arg(3), s.Calls(kCentre)[0].Arg(0));
  EXPECT_EQ(f.Arg(4), 0u);
  EXPECT_EQ(Get16(kUnit + 362), 0);
  EXPECT_EQ(GetVec(kUnit + 144), (std::vector<float>{1.0f, 0.0f, 0.0f, 1.0f})) << "the displacement made";
}

TEST(SteeredChaserMover, SpeedAboveTheLimitIsClampedAndAtTheLimitDamped) {
  Rows rows({kMover, kCopy, kScale, kAdd, kSub});
  struct Case {
    float limit;
    std::vector<float> v;
  };
  // |(3, 4)| = 5: above 2.5 scaled by 0.5; at 5 damped by 0.5; below 10 damped too.
  for (const Case& k : std::vector<Case>{{2.5f, {1.5f, 0.5f, 2.0f, 2.0f}}, {5.0f, {1.5f, 0.5f, 2.0f, 2.0f}}}) {
    LayMover();
    PutF32(0x0043E198, 0.5f);
    PutF32(kUnit + 64, k.limit);
    PutVec(kUnit + 144, {3, 1, 4, 2});
    Put8(kUnit + 11, 3);
    Put8(kUnit + 10, 1);
    StandIns s;
    AddMoverCallees(s, 4);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, kMover);
    EXPECT_EQ(VecOf(s.Calls(kStageMove)[0].windows[0]), k.v);
    EXPECT_EQ(Get8(kUnit + 11), 2) << "cool-down runs, request stays";
    EXPECT_EQ(Get8(kUnit + 10), 1);
    EXPECT_EQ(Get16(kUnit + 362), 0x1111) << "result bits 0 and 1 clear";
  }
  LayMover();
  PutF32(0x0043E198, 0.25f);
  PutF32(kUnit + 64, 4.0f);
  PutVec(kUnit + 144, {3, 1, 4, 2});
  StandIns s;
  AddMoverCallees(s, 1);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kUnit, kBody});
  CallGuest(ctx, kMover);
  // 4 / 5 = 0.8 is not exact in binary: the clamp factor is the EE quotient, and the damping
  // factor 0.25 is not applied.
  const float q = 0.8f;
  const std::vector<float> v = VecOf(s.Calls(kStageMove)[0].windows[0]);
  EXPECT_NEAR(v[0], 3.0f * q, 1e-6f);
  EXPECT_NEAR(v[2], 4.0f * q, 1e-6f);
  EXPECT_EQ(Get16(kUnit + 362), 0);
}

// ---- wandering walker ----

TEST(WanderingWalker, FirstStateWalkSetUpAndCountdown) {
  Rows rows({kWalkerFirst, kWalk});
  LayUnit();
  {
    StandIns s;
    s.Add(kSetState);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, kWalkerFirst);
    ExpectState(s, 0, kWalk);
  }
  Put16(kUnit + 110, 0);
  StandIns s;
  s.Add(kRand, StandIns::Returns(12345));
  s.Add(kMotionKeep);
  s.Add(kRandRange, StandIns::Returns(2));
  s.Add(kRootMove);
  s.Add(kSetState);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kUnit, kBody});
  CallGuest(ctx, kWalk);
  ASSERT_TRUE(CallsAre(s, {kRand, kMotionKeep, kRandRange, kRootMove}));
  const RecordedCall& m = s.Calls(kMotionKeep)[0];
  EXPECT_EQ(m.Arg(0), kBody);
  EXPECT_EQ(m.Arg(1), 3u);
  EXPECT_EQ(m.Arg(2), 20u);
  EXPECT_EQ(m.Arg(3), 1u);
  EXPECT_EQ(s.Calls(kRandRange)[0].Arg(0), 1u);
  EXPECT_EQ(s.Calls(kRandRange)[0].Arg(1), 3u);
  EXPECT_EQ(s.Calls(kRootMove)[0].Arg(0), kUnit);
  EXPECT_EQ(Get16(kUnit + 110), 1);
  EXPECT_EQ(Get32(kUnit + 16), 59u);
  // 58 more calls: the 60th switches to the turn.
  for (int i = 0; i < 59; ++i) {
    ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, kWalk);
  }
  EXPECT_EQ(s.Calls(kRootMove).size(), 60u);
  EXPECT_EQ(s.Calls(kRand).size(), 1u);
  ASSERT_EQ(s.Calls(kSetState).size(), 1u);
  ExpectState(s, 0, kTurn);
  EXPECT_EQ(Get32(kUnit + 16), 0u);
}

TEST(WanderingWalker, TurnSetUpDrawsInOrderTurnsWrapsAndLeavesAfterItsLength) {
  Rows rows({kTurn});
  LayUnit();
  PutF32(0x0043E090, 0.25f);
  PutF32(0x0043E094, 1.0f);
  PutF32(0x0043E098, 2.0f);
  PutF32(0x0043E09C, -1.0f);
  PutF32(0x0043E0A0, 2.0f);
  Put16(kUnit + 110, 0);
  Put16(kUnit + 108, 0);
  PutF32(kBody + 36, 0.25f);
  StandIns s;
  s.Add(kStartMotion);
  s.Add(kRand, Draws({4, 17}));
  s.Add(kSetState);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kUnit, kBody});
  CallGuest(ctx, kTurn);
  ASSERT_TRUE(CallsAre(s, {kStartMotion, kRand, kRand}));
  EXPECT_EQ(s.Calls(kStartMotion)[0].Arg(1), 1u);
  EXPECT_EQ(s.Calls(kStartMotion)[0].Arg(2), 1u);
  EXPECT_EQ(Get32(kUnit + 16), 180u) << "150 + 30 * (4 mod 3)";
  EXPECT_EQ(GetF32(kUnit + 48), 0.5f) << "(17 mod 15) * 0.25";
  EXPECT_EQ(Get16(kUnit + 110), 1);
  EXPECT_EQ(GetF32(kBody + 36), 0.75f);
  struct Case {
    float yaw, step, after;
  };
  for (const Case& k : std::vector<Case>{{4.5f, 0.0f, 0.5f}, {1.0f, 0.0f, 1.0f}, {-1.0f, 0.0f, -1.0f}, {-4.5f, 0.25f, -0.25f}}) {
    PutF32(kBody + 36, k.yaw);
    PutF32(kUnit + 48, k.step);
    ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, kTurn);
    EXPECT_EQ(GetF32(kBody + 36), k.after) << k.yaw;
  }
  EXPECT_TRUE(s.Calls(kSetState).empty());
  struct Leave {
    i32 length;
    u16 timer;
    bool leaves;
  };
  for (const Leave& k : std::vector<Leave>{{180, 180, false}, {180, 181, true}, {-1, 0, true}}) {
    Put32(kUnit + 16, static_cast<u32>(k.length));
    Put16(kUnit + 108, k.timer);
    const size_t before = s.Calls(kSetState).size();
    ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, kTurn);
    ASSERT_EQ(s.Calls(kSetState).size() - before, k.leaves ? 1u : 0u) << k.length << " " << k.timer;
    if (k.leaves) {
      EXPECT_EQ(s.Calls(kSetState).back().Arg(1), kWalk);
    }
  }
  EXPECT_EQ(s.Calls(kRand).size(), 2u) << "the set-up only once";
}

TEST(WanderingWalker, FinalMotionClearsBit8AndRetiresWhenTheMotionHasEnded) {
  Rows rows({kFinal});
  LayUnit();
  struct Case {
    u64 transition, ended;
    bool retires;
  };
  for (const Case& k : std::vector<Case>{{0, 1, false}, {1, 0, false}, {1, 1, true}}) {
    Put8(kUnit + 90, 0xFF);
    StandIns s;
    s.Add(kMotion, StandIns::Returns(k.transition));
    s.Add(kMotionEnd, StandIns::Returns(k.ended));
    s.Add(kRemoveNow);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, kFinal);
    EXPECT_EQ(Get8(kUnit + 90), 0xF7);
    const RecordedCall& m = s.Calls(kMotion)[0];
    EXPECT_EQ(m.Arg(0), kBody);
    EXPECT_EQ(m.Arg(1), 26u);
    EXPECT_EQ(m.Arg(2), 20u);
    EXPECT_EQ(m.Arg(3), 0u);
    EXPECT_EQ(s.Calls(kMotionEnd).size(), k.transition != 0 ? 1u : 0u);
    ASSERT_EQ(s.Calls(kRemoveNow).size(), k.retires ? 1u : 0u);
    if (k.retires) {
      EXPECT_EQ(s.Calls(kRemoveNow)[0].Arg(0), kUnit);
    }
  }
}

// ---- banking flyer ----

TEST(BankingFlyer, SetUpFacesTheTargetSpawnsTheAttachedObjectsAndNamesTheRemoval) {
  Rows rows({kFlyerSetup, kSub});
  PutF32(0x0043E19C, 0.25f);
  PutF32(0x0043E1A0, 0.5f);
  struct Case {
    float yaw, body_yaw;
    u8 scale_byte;
    float scale;
  };
  for (const Case& k : std::vector<Case>{{1.0f, 0.75f, 1, 150.0f}, {0.0f, 0.5f, 2, 300.0f}, {-1.0f, -0.5f, 0, 300.0f}}) {
    LayUnit();
    PutF32(kUnit + 48, 7.0f);
    Put8(kParams + 43, k.scale_byte);
    StandIns s;
    s.Add(kSetState);
    s.Add(kCentre, [](Context& c) { PutVec(static_cast<u32>(c.gpr[lifted::kA0]), {4, 8, 5, 1}); });
    s.Capture(kAnglesOf, {StandIns::AtRegister(lifted::kA1, 16)});
    const float yaw = k.yaw;
    s.Add(kAnglesOf, [yaw](Context& c) { PutF32(static_cast<u32>(c.gpr[lifted::kA0]) + 4, yaw); });
    s.Add(kSpawnMount, Draws({0x01300000, 0}));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, kFlyerSetup);
    ASSERT_TRUE(CallsAre(s, {kSetState, kCentre, kAnglesOf, kSpawnMount, kSpawnMount}));
    ExpectState(s, 0, kFlight);
    EXPECT_EQ(s.Calls(kCentre)[0].Arg(1), kTarget);
    EXPECT_EQ(VecOf(s.Calls(kAnglesOf)[0].windows[0]), (std::vector<float>{3, 0, 4, 1}));
    EXPECT_EQ(GetF32(kUnit + 48), 0.0f);
    EXPECT_EQ(GetF32(kBody + 36), k.body_yaw);
    EXPECT_EQ(GetF32(kUnit + 56), k.scale);
    EXPECT_EQ(s.Calls(kSpawnMount)[0].Arg(1), 235u);
    EXPECT_EQ(s.Calls(kSpawnMount)[0].Arg(2), 16u);
    EXPECT_EQ(s.Calls(kSpawnMount)[1].Arg(2), 17u);
    EXPECT_EQ(Get32(kUnit + 24), 0x01300000u);
    EXPECT_EQ(Get32(kUnit + 28), 0u);
    EXPECT_EQ(Get32(kUnit + 376), kFlyerRemoval);
  }
}

TEST(BankingFlyer, RemovalReleasesBothObjectsAndFlightHandsTheCommandOver) {
  Rows rows({kFlyerRemoval, kFlight});
  LayUnit();
  Put32(kUnit + 24, 0x01300000);
  Put32(kUnit + 28, 0);
  {
    StandIns s;
    s.Add(kRelease);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit});
    CallGuest(ctx, kFlyerRemoval);
    ASSERT_EQ(s.Calls(kRelease).size(), 2u);
    EXPECT_EQ(s.Calls(kRelease)[0].Arg(0), 0x01300000u);
    EXPECT_EQ(s.Calls(kRelease)[1].Arg(0), 0u);
    EXPECT_EQ(Get32(kUnit + 24), 0x01300000u) << "the words are not cleared";
  }
  struct Case {
    u8 voice;
    u32 mode;
    u8 voice_after;
    std::vector<u32> calls;
  };
  const std::vector<Case> cases = {
      {80, 0x00080000, 0x07, {kPlaySound, kPilot, kFlyerMotion}},
      {200, 0x00040000, 0x51, {kPlaySound, kFlyerMotion}},
      {3, 0x00080000, 3, {kPilot, kFlyerMotion}},
  };
  for (const Case& k : cases) {
    Put8(kUnit + 121, k.voice);
    Put32(kUnit + 116, k.mode);
    Put16(kUnit + 124, 0x4090);
    Put16(kUnit + 126, 0x1111);
    StandIns s;
    s.Add(kPlaySound, StandIns::Returns(k.voice == 80 ? 0x0107 : 0x51));
    s.Add(kPilot);
    s.Add(kFlyerMotion);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, kFlight);
    ASSERT_EQ(s.Order(), k.calls);
    EXPECT_EQ(Get8(kUnit + 121), k.voice_after);
    EXPECT_EQ(Get16(kUnit + 126), 0x4090);
    EXPECT_EQ(Get16(kUnit + 124), 0);
    if (k.voice >= 80) {
      const RecordedCall& p = s.Calls(kPlaySound)[0];
      EXPECT_EQ(p.Arg(0), 4007u);
      EXPECT_EQ(p.Arg(1), 0x003C007Fu);
      EXPECT_EQ(p.Arg(2), kBody + 16);
      EXPECT_EQ(Float(p.fpr[0]), 300.0f);
    }
  }
}

struct PilotCase {
  u64 found;
  float distance, bearing, angle;
  i16 countdown;
  u64 chance;
  i32 gate;
  u32 draw;
  // expectations
  i8 band;
  i16 countdown_after;
  int weapon;  // -1 none
  i32 gate_after;
  bool chooses, rolls;
};

TEST(BankingFlyer, PilotStepBandsFireDecisionsBehaviourAndThrust) {
  Rows rows({kPilot});
  PutF32(0x0043E1A4, 0.75f);
  PutF32(0x0043E1A8, 0.5f);
  PutF32(0x0043E1AC, 0.5f);
  PutF32(0x0043E1B0, -0.5f);
  PutF32(0x0043E1B4, 0.25f);
  PutF32(0x0043E1B8, -0.25f);
  const std::vector<PilotCase> cases = {
      // near band fires weapon 1 at the found target
      {kFound, 100, 0, 0, 0, 1, 0, 81919, 1, 22, 1, 0, true, true},
      // middle band, gate open: weapon 0, gate and countdown reloaded
      {kFound, 250, 0.25f, 0.125f, -4, 1, 0, 81920, 0, 11, 0, 11, false, true},
      // middle band, gate closed: nothing fired, countdown still reloaded
      {kFound, 499, 0, 0, 0, 1, 3, 0, 0, 11, -1, 3, true, true},
      // far band: no attempt
      {kFound, 500, 0, 0, 0, 1, 0, 0, -1, 0, -1, 0, true, false},
      // outside the fire window, no roll
      {kFound, 100, 0.5f, 0, 0, 1, 0, 0, 1, 0, -1, 0, true, false},
      {kFound, 100, 0, -0.25f, 0, 1, 0, 0, 1, 0, -1, 0, true, false},
      // roll fails
      {kFound, 100, 0, 0, -2, 0, 0, 0, 1, -2, -1, 0, true, true},
      // countdown runs
      {kFound, 100, 0, 0, 5, 1, 0, 1638400 + 100, 1, 4, -1, 0, true, false},
      // nothing found: the default target; with it 0, no attempt passes
      {0, 100, 0, 0, 0, 1, 0, 0, 1, 0, -1, 0, true, false},
  };
  for (const PilotCase& k : cases) {
    SCOPED_TRACE(::testing::Message() << "distance " << k.distance << " countdown " << k.countdown);
    LayUnit();
    if (k.found == 0) Put32(kUnit + 304, 0);
    Put32(kUnit + 116, 0x00280000 | static_cast<u16>(k.countdown));
    Put16(kUnit + 124, 0x0010);
    Put8(kParams + 178, 11);
    Put8(kParams + 194, 22);
    Put32(0x00440910, static_cast<u32>(k.gate));
    Put32(0x00440654, 0);
    StandIns s;
    s.Add(kSearch, StandIns::Returns(k.found));
    const PilotCase kc = k;
    s.Add(kFillContext, [kc](Context& c) {
      const u32 tc = static_cast<u32>(c.gpr[lifted::kA1]);
      for (u32 i = 0; i < 96; i += 4) Put32(tc + i, 0xCDCDCDCD);
      PutF32(tc + 40, kc.distance);
      PutF32(tc + 44, kc.angle);
      PutF32(tc + 48, kc.bearing);
    });
    s.Add(kRand, StandIns::Returns(k.draw));
    s.Add(kChoose);
    s.Add(kChance, StandIns::Returns(k.chance));
    s.Add(kCentre);
    s.Add(kFire);
    s.Add(kAction);
    s.Capture(kAction, {StandIns::AtRegister(lifted::kA2, 88)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, kPilot);
    const RecordedCall& search = s.Calls(kSearch)[0];
    EXPECT_EQ(search.Arg(0), kBody + 16);
    EXPECT_EQ(search.Arg(1), kBody + 32);
    EXPECT_EQ(search.Arg(2), 2u) << "side code";
    EXPECT_EQ(Float(search.fpr[0]), 300.0f);
    EXPECT_EQ(Float(search.fpr[1]), 0.75f);
    EXPECT_EQ(Float(search.fpr[2]), 0.5f);
    const u32 candidate = k.found != 0 ? kFound : 0;
    EXPECT_EQ(Get32(kUnit + 368), candidate);
    EXPECT_EQ(s.Calls(kFillContext)[0].Arg(2), candidate);
    EXPECT_EQ(static_cast<i8>(Get8(kUnit + 9)), k.band);
    EXPECT_EQ(static_cast<i16>(Get16(kUnit + 116)), k.countdown_after);
    EXPECT_EQ(Get16(kUnit + 118), 0x0028) << "the flag bits above the countdown";
    ASSERT_EQ(s.Calls(kChoose).size(), k.chooses ? 1u : 0u);
    if (k.chooses) {
      EXPECT_EQ(s.Calls(kChoose)[0].Arg(1), 0x003CA7E0u);
      EXPECT_EQ(s.Calls(kChoose)[0].Arg(2), 3u);
      EXPECT_EQ(s.Calls(kChoose)[0].Arg(3), s.Calls(kFillContext)[0].Arg(1));
    }
    ASSERT_EQ(s.Calls(kChance).size(), k.rolls ? 1u : 0u);
    if (k.rolls) {
      EXPECT_EQ(s.Calls(kChance)[0].Arg(2), static_cast<u64>(static_cast<i64>(k.band)));
    }
    ASSERT_EQ(s.Calls(kFire).size(), k.weapon >= 0 ? 1u : 0u);
    if (k.weapon == 1) {
      EXPECT_EQ(s.Calls(kCentre)[0].Arg(1), kFound);
      EXPECT_EQ(s.Calls(kFire)[0].Arg(2), 1u);
      EXPECT_EQ(s.Calls(kFire)[0].Arg(3), s.Calls(kCentre)[0].Arg(0));
      EXPECT_EQ(s.Calls(kFire)[0].Arg(4), 0u);
    } else if (k.weapon == 0) {
      EXPECT_EQ(s.Calls(kFire)[0].Arg(2), 0u);
      EXPECT_EQ(s.Calls(kFire)[0].Arg(3), 0u);
      EXPECT_EQ(s.Calls(kFire)[0].Arg(4), kFound);
    }
    EXPECT_EQ(static_cast<i32>(Get32(0x00440910)), k.gate_after);
    const RecordedCall& action = s.Calls(kAction)[0];
    EXPECT_EQ(action.Arg(2), s.Calls(kFillContext)[0].Arg(1));
    EXPECT_EQ(VecOf(action.windows[0], 68), (std::vector<float>{1, 0, 0, 0}));
    EXPECT_EQ(FloatAt(action.windows[0], 84), 0.0f);
    EXPECT_EQ(Get16(kUnit + 124), 0x4010);
  }
}

TEST(BankingFlyer, PilotHeightCeilingInMode23RemovesOnlyTheUpBit) {
  Rows rows({kPilot});
  PutF32(0x0043E1BC, 5.0f);
  struct Case {
    i32 mode;
    float y;
    u16 command;
  };
  for (const Case& k : std::vector<Case>{{23, 8.0f, 0x40E0}, {23, 5.0f, 0x40F0}, {22, 8.0f, 0x40F0}}) {
    LayUnit();
    PutF32(kBody + 20, k.y);
    Put32(kUnit + 116, 5);
    Put16(kUnit + 124, 0x00F0);
    Put32(0x00440654, static_cast<u32>(k.mode));
    StandIns s;
    for (u32 a : {kSearch, kFillContext, kRand, kChoose, kAction}) s.Add(a);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, kPilot);
    EXPECT_EQ(Get16(kUnit + 124), k.command) << k.mode << " " << k.y;
  }
}

void LayFlyerMotion() {
  LayUnit();
  PutRecord(kParams, {F32(88, 0.5f), F32(92, 2.0f), F32(96, 0.25f), F32(100, 1.0f)});
  const float consts[18] = {0.5f, 0.25f, 1.0f, 0.25f, -1.0f, 0.125f, -0.125f, 0.25f, 1.0f,
                            0.25f, -1.0f, 0.125f, -0.125f, 0.5f, 1.0f, 2.0f, -1.0f, 2.0f};
  for (u32 i = 0; i < 18; ++i) PutF32(0x0043E1E4 + 4 * i, consts[i]);
  PutF32(kUnit + 48, 1.0f);
  PutF32(kUnit + 160, 0.5f);
  PutF32(kUnit + 172, 0.5f);
  PutVec(kBody + 32, {0.0f, 0.25f, 0.0f, 0.0f});
}

struct MotionCase {
  u16 command;
  float speed, bank, pitch;  // before
  float speed_after, bank_after, pitch_after, vspeed_after, rate_after;
  float yaw_rate_arg;  // 0: no call
};

TEST(BankingFlyerMotion, SpeedBankPitchAndVerticalSpeedFromTheCommandBits) {
  Rows rows({kFlyerMotion});
  // speed factor 0.5; bank +0.25 to 1, -0.25 to -1, return 0.125 over [-0.125, 0.125];
  // pitch +0.25 to 1, -0.25 to -1, return 0.125 over [-0.125, 0.125]; vertical factor 0.5.
  const std::vector<MotionCase> cases = {
      {0x4000, 1.0f, 0.0f, 0.0f, 1.5f, 0.0f, 0.0f, 0.25f, 0.375f, 0},
      {0x4000, 1.75f, 0.0f, 0.0f, 2.0f, 0.0f, 0.0f, 0.25f, 0.375f, 0},
      {0x00A0, 1.0f, 0.875f, 0.0f, 0.5f, 1.0f, 0.0f, 0.25f, 0.5f, -1.0f},
      {0x0020, 1.0f, -0.875f, 0.0f, 0.5f, -1.0f, 0.0f, 0.25f, 0.5f, 1.0f},
      {0x0000, 1.0f, 0.5f, 0.5f, 0.5f, 0.375f, 0.375f, 0.25f, 0.375f, 0},
      {0x0000, 1.0f, -0.5f, -0.5f, 0.5f, -0.375f, -0.375f, 0.25f, 0.375f, 0},
      {0x0000, 1.0f, 0.125f, -0.125f, 0.5f, 0.0f, 0.0f, 0.25f, 0.375f, 0},
      {0x0050, 1.0f, 0.0f, 0.875f, 0.5f, 0.0f, 1.0f, 0.75f, 0.375f, 0},
      {0x0040, 1.0f, 0.0f, -0.875f, 0.5f, 0.0f, -1.0f, 0.25f, 0.375f, 0},
  };
  for (const MotionCase& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << "command " << k.command);
    LayFlyerMotion();
    Put16(kUnit + 124, k.command);
    PutF32(kUnit + 48, k.speed);
    PutF32(kBody + 40, k.bank);
    PutF32(kBody + 32, k.pitch);
    if (k.command == 0x0040) PutF32(kUnit + 160, -0.875f);
    Put32(kUnit + 24, 0x01300000);
    Put32(kUnit + 28, 0x01300400);
    StandIns s;
    s.Add(kYawRate);
    s.Add(kForward);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, kFlyerMotion);
    EXPECT_EQ(GetF32(kUnit + 48), k.speed_after);
    EXPECT_EQ(GetF32(kBody + 40), k.bank_after);
    EXPECT_EQ(GetF32(kBody + 32), k.pitch_after);
    EXPECT_EQ(GetF32(kUnit + 160), k.command == 0x0040 ? -1.0f : k.vspeed_after);
    EXPECT_EQ(GetF32(kUnit + 172), k.rate_after);
    ASSERT_EQ(s.Calls(kYawRate).size(), k.yaw_rate_arg != 0 ? 1u : 0u);
    if (k.yaw_rate_arg != 0) {
      const RecordedCall& r = s.Calls(kYawRate)[0];
      EXPECT_EQ(r.Arg(0), kUnit);
      EXPECT_EQ(r.Arg(1), kBody);
      EXPECT_EQ(r.Arg(2), kParams);
      EXPECT_EQ(Float(r.fpr[0]), k.yaw_rate_arg);
    }
    ASSERT_EQ(s.Calls(kForward).size(), 1u);
    EXPECT_EQ(Float(s.Calls(kForward)[0].fpr[0]), -k.speed_after);
    const bool cross = (k.command & 0x4000) != 0;
    EXPECT_EQ(Get32(0x01300000 + 200), cross ? 1u : 0u);
    EXPECT_EQ(static_cast<i32>(Get32(0x01300400 + 200)), cross ? -1 : 0);
    EXPECT_EQ(Get16(kUnit + 124), k.command) << "the command is only read";
  }
}

TEST(BankingFlyerMotion, YawTurnsByTheRateAndWrapsAndMissingObjectsAreSkipped) {
  Rows rows({kFlyerMotion});
  struct Case {
    float yaw, rate, after;
  };
  // Without left or right the rate is first decayed by 0.75; the yaw step adds the decayed rate.
  for (const Case& k : std::vector<Case>{{0.5f, 0.5f, 0.875f}, {4.5f, 0.0f, 0.5f}, {1.0f, 0.0f, 1.0f}, {-4.0f, 0.0f, 0.0f}}) {
    LayFlyerMotion();
    Put16(kUnit + 124, 0);
    PutF32(kBody + 36, k.yaw);
    PutF32(kUnit + 172, k.rate);
    Put32(kUnit + 24, 0);
    Put32(kUnit + 28, 0x01300400);
    Put32(0x01300400 + 200, 0x77);
    StandIns s;
    s.Add(kForward);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, kFlyerMotion);
    EXPECT_EQ(GetF32(kBody + 36), k.after) << k.yaw;
    EXPECT_EQ(Get32(0x01300400 + 200), 0u);
  }
}

// ---- banking flyer behaviours ----

TEST(FlyerBehaviours, RatingsOfDistanceAndBearing) {
  Rows rows({kRateDistance, kRateBearing});
  PutF32(0x0043E1C8, 2.0f);
  PutF32(0x0043E1CC, 4.0f);
  struct Case {
    float distance, scale, bearing, by_distance, by_bearing;
  };
  const std::vector<Case> cases = {
      {150, 150, 1.0f, 1.0f, 0.5f}, {300, 150, -1.0f, 2.0f, 0.25f}, {0, 300, 0.0f, 0.0f, 0.0f},
      {10, 0, -2.0f, 3.4028235e38f, 0.5f},
  };
  for (const Case& k : cases) {
    PutF32(kUnit + 56, k.scale);
    PutF32(kContext + 36, k.distance);
    PutF32(kContext + 48, k.bearing);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kContext});
    EXPECT_EQ(CallGuest(ctx, kRateDistance, Returns::kFloat).Float(), k.by_distance);
    ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kContext});
    EXPECT_EQ(CallGuest(ctx, kRateBearing, Returns::kFloat).Float(), k.by_bearing);
  }
}

TEST(FlyerBehaviours, ActionsSetTurnAndVerticalBits) {
  Rows rows({kActClimb, kActOffset, kActAvoid});
  PutF32(0x0043E1C0, 0.25f);
  PutF32(0x0043E1C4, -0.25f);
  PutF32(0x0043E1D0, 1.0f);
  PutF32(0x0043E1D4, 1.0f);
  PutF32(0x0043E1D8, 0.25f);
  PutF32(0x0043E1DC, -0.25f);
  LayUnit();
  Put32(kContext + 32, kTarget);
  PutF32(kTarget + 20, 200.0f);  // t = 120: down above 120, up below 100
  PutF32(kUnit + 132, 50.0f);   // home height: down above 60, up below 40
  struct Case {
    u32 fn;
    float bearing, y;
    u16 bits;
  };
  const std::vector<Case> cases = {
      {kActClimb, 0.5f, 121.0f, 0x0060},  {kActClimb, -0.5f, 99.0f, 0x0090},
      {kActClimb, 0.25f, 120.0f, 0x0000}, {kActClimb, -0.25f, 100.0f, 0x0000},
      {kActOffset, 1.5f, 61.0f, 0x0060},  {kActOffset, 0.5f, 39.0f, 0x0090},
      {kActOffset, 0.0f, 60.0f, 0x0020},  {kActOffset, -1.5f, 40.0f, 0x0080},
      {kActOffset, 1.25f, 50.0f, 0x0000},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.fn << std::dec << " b " << k.bearing << " y " << k.y);
    PutF32(kContext + 48, k.bearing);
    PutF32(kBody + 20, k.y);
    Put16(kUnit + 124, 0x4000);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kContext});
    CallGuest(ctx, k.fn);
    EXPECT_EQ(Get16(kUnit + 124), 0x4000 | k.bits);
  }
  struct Side {
    i32 side;
    u16 bits;
  };
  for (const Side& k : std::vector<Side>{{-1, 0x20}, {1, 0x80}, {0, 0}, {2, 0}}) {
    Put32(kUnit + 20, static_cast<u32>(k.side));
    Put16(kUnit + 124, 0x0001);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kContext});
    CallGuest(ctx, kActAvoid);
    EXPECT_EQ(Get16(kUnit + 124), 0x0001 | k.bits) << k.side;
  }
}

TEST(FlyerBehaviours, ObstacleRatingProbesBothSidesAndKeepsTheNearerSide) {
  Rows rows({kRateObstacle});
  PutF32(0x0043E1E0, 1.0f / 512.0f);
  LayUnit();
  PutF32(kBody + 212, 3.0f);
  struct Case {
    u64 hit_a, hit_b;
    float da, db;
    i32 side;
    float rating;
  };
  const std::vector<Case> cases = {
      {0, 0, 0, 0, 0, 0.0f},
      {1, 0, 200, 0, -1, 1.0f - 200.0f / 512.0f},
      {0, 1, 0, 256, 1, 0.5f},
      {1, 1, 100, 100, 1, 1.0f - 100.0f / 512.0f},
      {1, 1, 64, 128, -1, 0.875f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "hits " << k.hit_a << k.hit_b);
    Put32(kUnit + 20, 0x55);
    StandIns s;
    s.Capture(kMatMul, {StandIns::AtRegister(lifted::kA0, 64)});
    s.Add(kMatMul);
    s.Add(kSegment, Draws({static_cast<u32>(k.hit_a), static_cast<u32>(k.hit_b)}));
    std::vector<float> ds;
    if (k.hit_a) ds.push_back(k.da);
    if (k.hit_b) ds.push_back(k.db);
    std::vector<StandIns::Behaviour> per;
    for (float d : ds) per.push_back(StandIns::ReturnsFloat(d));
    if (per.empty()) per.push_back(StandIns::ReturnsFloat(0));
    s.Add(kDistance, StandIns::Script(per));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kContext});
    EXPECT_EQ(CallGuest(ctx, kRateObstacle, Returns::kFloat).Float(), k.rating);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 20)), k.side);
    const RecordedCall& m = s.Calls(kMatMul)[0];
    EXPECT_EQ(m.Arg(0), m.Arg(2));
    EXPECT_EQ(m.Arg(1), kBody + 64);
    EXPECT_EQ(VecOf(m.windows[0], 0), (std::vector<float>{3, 0, 0, 1}));
    EXPECT_EQ(VecOf(m.windows[0], 16), (std::vector<float>{3, 0, -800, 1}));
    EXPECT_EQ(VecOf(m.windows[0], 32), (std::vector<float>{-3, 0, 0, 1}));
    EXPECT_EQ(VecOf(m.windows[0], 48), (std::vector<float>{-3, 0, -800, 1}));
    const auto& seg = s.Calls(kSegment);
    ASSERT_EQ(seg.size(), 2u);
    const u32 sp = static_cast<u32>(m.Arg(0));
    EXPECT_EQ(seg[0].Arg(0), sp);
    EXPECT_EQ(seg[0].Arg(1), sp + 16);
    EXPECT_EQ(seg[1].Arg(0), sp + 32);
    EXPECT_EQ(seg[1].Arg(1), sp + 48);
    EXPECT_EQ(s.Calls(kDistance).size(), ds.size());
  }
}

}  // namespace
