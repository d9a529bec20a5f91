// Tests of the steered chaser (decision, decoder and mover), the wandering walker with the
// final-motion state, and the banking flyer (set-up, flight state, pilot step, motion step,
// removal and behaviour routines) of generated/guest/lifted_004/00161608.cpp. The tuning floats
// are fixtures chosen so that every EE operation is exact; expectations are worked out by hand.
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

// These routines are addressed by number because the tests enter them directly through CallGuest
// or list them in Rows. The other guest routines here come from the game namespace.
constexpr u32 kChaserStart = 0x00163E18;
constexpr u32 kWalkerFirst = 0x00162D30, kFinal = 0x00162CB8;
constexpr u32 kFlyerSetup = 0x00164448;
constexpr u32 kRateDistance = 0x001648C8, kActClimb = 0x001648E8;
constexpr u32 kRateBearing = 0x00164988, kActOffset = 0x001649D0, kRateObstacle = 0x00164A90, kActAvoid = 0x00164C18;

// The blocks sit 0x1000 bytes apart, and the highest offset the tests use in any of them is +220,
// so writes to one block cannot spill into the next.
constexpr u32 kBody = 0x01000000, kParams = 0x01001000, kTarget = 0x01002000;
constexpr u32 kFound = 0x01003000, kContext = 0x01004000;

// Rebuilds four floats from the raw bytes of a captured window, lowest byte first. The offset is
// in bytes, not elements, and the window must hold at least offset + 16 bytes because the indexing
// is unchecked.
std::vector<float> VecOf(const std::vector<u8>& bytes, u32 offset = 0) {
  std::vector<float> v;
  for (u32 i = 0; i < 4; ++i) {
    u32 w = 0;
    for (u32 b = 0; b < 4; ++b) w |= u32{bytes[offset + 4 * i + b]} << (8 * b);
    v.push_back(Float(w));
  }
  return v;
}
// Reads one float from a window. It uses at(), so a window captured too short throws instead of
// reading past its end.
float FloatAt(const std::vector<u8>& bytes, u32 offset) {
  u32 w = 0;
  for (u32 b = 0; b < 4; ++b) w |= u32{bytes.at(offset + b)} << (8 * b);
  return Float(w);
}
// Turns a list into one scripted result per call: the first call gets the first value, the second
// call the second. Tests use it where the order of draws matters, or where one routine is called
// twice and must answer differently.
StandIns::Behaviour Draws(std::vector<u32> values) {
  std::vector<StandIns::Behaviour> per_call;
  for (u32 v : values) per_call.push_back(StandIns::Returns(v));
  return StandIns::Script(per_call);
}
// Links the records the routines walk through: the unit's first word leads to the body, +304 to
// the default target, and body +220 to the parameters. It writes just these links and the
// position, so a field changed by an earlier case keeps its value until a test sets it again. The
// height of 8 and the position (1, 8, 1) enter into later expected values.
void LayUnit() {
  Put32(game::kUnitRecords, kBody);
  Put32(game::kUnitRecords + 304, kTarget);
  Put32(kBody + 220, kParams);
  PutVec(kBody + 16, {1.0f, 8.0f, 1.0f, 1.0f});
}
// Checks the i-th state change for both the unit and the new state. The ASSERT leaves just this
// helper when the call is missing, so the calling test goes on after the failure.
void ExpectState(const StandIns& s, size_t i, u32 next) {
  ASSERT_GT(s.Calls(game::kSetState).size(), i);
  EXPECT_EQ(s.Calls(game::kSetState)[i].Arg(0), game::kUnitRecords);
  EXPECT_EQ(s.Calls(game::kSetState)[i].Arg(1), next);
}

// ---- steered chaser ----

TEST(SteeredChaser, StartAndStateRunTheDecisionOnlyWhileEngaged) {
  Rows rows({kChaserStart, game::kChaserState});
  LayUnit();
  // Bit 0x00400000 is set on top of 0x000C1234. The start routine is expected to clear that bit
  // and keep the rest, including the low halfword.
  Put32(game::kUnitRecords + 116, 0x004C1234);
  {
    StandIns s;
    s.Add(game::kSetState);
    s.Add(game::kMotionStart, StandIns::Returns(1));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    EXPECT_EQ(CallGuest(ctx, kChaserStart, Returns::kWord).Word(), 1);
    EXPECT_EQ(Get32(game::kUnitRecords + 116), 0x000C1234u);
    ExpectState(s, 0, game::kChaserState);
    const RecordedCall& m = s.Calls(game::kMotionStart)[0];
    EXPECT_EQ(m.Arg(0), kBody);
    EXPECT_EQ(m.Arg(1), 0u);
    EXPECT_EQ(m.Arg(2), 10u);
    EXPECT_EQ(m.Arg(3), 0u);
  }
  // Bit 0x00080000 is what lets the decision run. Without it the decoder and the mover still run
  // in the same order, so flags already waiting in the unit are still turned into movement.
  for (u32 mode : {0x00080000u, 0x00040000u}) {
    Put32(game::kUnitRecords + 116, mode);
    StandIns s;
    s.Add(game::kDecide163EE0);
    s.Add(game::kDecode163F70);
    s.Add(game::kMover);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuest(ctx, game::kChaserState);
    if (mode == 0x00080000u) {
      ASSERT_TRUE(CallsAre(s, {game::kDecide163EE0, game::kDecode163F70, game::kMover}));
    } else {
      ASSERT_TRUE(CallsAre(s, {game::kDecode163F70, game::kMover}));
    }
    EXPECT_EQ(s.Calls(game::kMover)[0].Arg(1), kBody);
  }
}

TEST(SteeredChaser, DecisionAsksForAShotInTheNearBandsAndDrivesBeyond) {
  Rows rows({game::kDecide163EE0});
  LayUnit();
  // Bands 0 and 1 lead to the gated shot, while 2, 4 and -1 lead to the order flag. The -1 row
  // matters because the byte is signed: a plain "less than 2" test would wrongly send it to the
  // shot.
  for (i8 band : {i8{0}, i8{1}, i8{2}, i8{4}, i8{-1}}) {
    StandIns s;
    // The fake evaluation leaves its answer in the unit's byte at +372, as the decision takes the
    // band from there and not from a return value. It has to be written during the call, so a
    // decision that read the byte earlier would see the band of the previous case.
    s.Add(game::kAimEvaluation, [band](Context&) { Put8(game::kUnitRecords + 372, static_cast<u8>(band)); });
    s.Add(game::kSideSteer);
    s.Add(game::kGatedFire);
    s.Add(game::kOrFlags);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuest(ctx, game::kDecide163EE0);
    const RecordedCall& e = s.Calls(game::kAimEvaluation)[0];
    EXPECT_EQ(e.Arg(2), 0x003CA7C0u);
    EXPECT_EQ(e.Arg(3), 4u);
    if (band == 0 || band == 1) {
      ASSERT_TRUE(CallsAre(s, {game::kAimEvaluation, game::kSideSteer, game::kGatedFire}));
      EXPECT_EQ(s.Calls(game::kGatedFire)[0].Arg(2), 0u);
    } else {
      ASSERT_TRUE(CallsAre(s, {game::kAimEvaluation, game::kSideSteer, game::kOrFlags}));
      EXPECT_EQ(s.Calls(game::kOrFlags)[0].Arg(1), 2u);
    }
  }
}

TEST(SteeredChaser, DecoderTurnsOrderFlagsIntoAxesAndClearsThem) {
  Rows rows({game::kDecode163F70});
  // The two speed limits differ so that the chosen one shows in +64: 9 is expected when bit
  // 0x10000 or 0x20000 is set, 3 otherwise.
  PutF32(0x0043E174, 9.0f);
  PutF32(0x0043E178, 3.0f);
  // One order word and the axes expected from it. For three axes one bit switches the axis on and
  // a neighbour gives its sign: 0x08 alone gives strafe -1 and 0x18 gives +1, 0x20 and 0x60 do the
  // same for turn, and 0x04 with 0x02 gives forward +1. Bit 0x10000 drives forward without the
  // 0x04 bit. The last row sets bits that must have no effect on any output.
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
    // The 7 has to move from +8 to +9 while +8 becomes 0, so the old value must be copied before
    // it is cleared. The 1 placed in +9 makes a skipped copy visible.
    Put8(game::kUnitRecords + 8, 7);
    Put8(game::kUnitRecords + 9, 1);
    Put8(game::kUnitRecords + 10, 0);
    // The lift axis starts at 0.25 because the decoder is expected to write it only when lift is
    // ordered. Forward, turn and strafe are different: they are set to 0 when their bits are
    // absent.
    PutF32(game::kUnitRecords + 60, 0.25f);
    Put32(game::kUnitRecords + 364, k.flags);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords});
    EXPECT_EQ(CallGuest(ctx, game::kDecode163F70, Returns::kWord).Word(), 1);
    EXPECT_EQ(Get8(game::kUnitRecords + 8), 0);
    EXPECT_EQ(Get8(game::kUnitRecords + 9), 7);
    EXPECT_EQ(GetF32(game::kUnitRecords + 48), k.forward);
    EXPECT_EQ(GetF32(game::kUnitRecords + 52), k.turn);
    EXPECT_EQ(GetF32(game::kUnitRecords + 56), k.strafe);
    EXPECT_EQ(GetF32(game::kUnitRecords + 64), k.limit);
    EXPECT_EQ(GetF32(game::kUnitRecords + 60), k.lift ? 1.0f : 0.25f);
    EXPECT_EQ(Get8(game::kUnitRecords + 10), k.fire ? 1 : 0);
    EXPECT_EQ(Get32(game::kUnitRecords + 364), 0u);
    // A float comparison treats -0.0 and 0.0 as equal, so the checks above would accept either.
    // Looking at the raw word rejects 0x80000000 and allows just the bit patterns of 0, 1 and -1.
    EXPECT_EQ(Get32(game::kUnitRecords + 48) == 0 || Get32(game::kUnitRecords + 48) == 0x3F800000 ||
                  Get32(game::kUnitRecords + 48) == 0xBF800000,
              true);
  }
}

// Gives the mover a unit at rest, with all axes at 0, no shot requested and no cool-down, so each
// test switches on just what it examines. The wrap takes 1 off above the upper bound but adds 2
// below the lower one, so exchanged constants would change the expected yaw.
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
  for (u32 off : {48u, 52u, 56u, 60u}) PutF32(game::kUnitRecords + off, 0.0f);
  PutF32(game::kUnitRecords + 64, 10.0f);
  // The fourth component is 2 so that scaling which wrongly touched w would show. The push test
  // still expects 2 there after damping has halved x, y and z.
  PutVec(game::kUnitRecords + 144, {0, 0, 0, 2});
  Put8(game::kUnitRecords + 8, 0);
  Put8(game::kUnitRecords + 9, 0);
  Put8(game::kUnitRecords + 10, 0);
  Put8(game::kUnitRecords + 11, 0);
  // A non-zero marker, because the mover is expected to zero this halfword only for some results
  // of the collision move.
  Put16(game::kUnitRecords + 362, 0x1111);
}
// Replaces the mover's callees with fixed answers. The normalise and direction fakes write unit
// vectors along x and z whatever their input is, so each push lands on its own axis and can be
// told apart in the sum. The w values of 5 and 1 must not leak into the velocity.
void AddMoverCallees(StandIns& s, u64 move_result = 0) {
  s.Add(game::kMotionStart);
  s.Add(game::kNormalise, [](Context& c) { PutVec(static_cast<u32>(c.gpr[lifted::kA0]), {1, 0, 0, 5}); });
  s.Add(game::kDirection, [](Context& c) { PutVec(static_cast<u32>(c.gpr[lifted::kA0]), {0, 0, 1, 1}); });
  s.Add(game::kRandom, StandIns::Returns(45));
  s.Add(game::kCentre);
  s.Add(game::kFire);
  // The collision move goes 1 along x.
  s.Add(game::kStageMove, [move_result](Context& c) {
    // The body moves by 1 whatever velocity was passed in. A displacement worked out from the
    // positions before and after therefore differs from the requested velocity, which lets the
    // push test see which of the two is stored.
    const u32 body = static_cast<u32>(c.gpr[lifted::kA1]);
    PutF32(body + 16, GetF32(body + 16) + 1.0f);
    c.gpr[lifted::kV0] = move_result;
  });
  // The velocity has to be copied at the moment of the call. Its address is the unit's +144, which
  // the mover later overwrites with the displacement made, so reading it after the run would give
  // the wrong vector.
  s.Capture(game::kStageMove, {StandIns::AtRegister(lifted::kA2, 16)});
}

TEST(SteeredChaserMover, TurnsWrapTheYawAndOnlyPressedAxesAct) {
  Rows rows({game::kMover, game::kCopyQuadword, game::kScale, game::kAdd, game::kVectorSub});
  struct Case {
    float axis, yaw, after;
  };
  // yaw + axis * 0.5, above 1 less 1 (repeatedly), below -1 plus 2.
  const std::vector<Case> cases = {{1.0f, 0.25f, 0.75f}, {1.0f, 1.0f, 0.5f},  {1.0f, 3.25f, 0.75f},
                                   {-1.0f, -0.5f, -1.0f}, {-1.0f, -1.0f, 0.5f}, {0.5f, 0.25f, 0.25f},
                                   {-0.5f, 0.25f, 0.25f}};
  // The bounds themselves are not wrapped: -0.5 - 0.5 gives -1 and stays. Repetition shows in 3.25
  // + 0.5 = 3.75, which comes down through 2.75 and 1.75 to 0.75. An axis of 0.5 or -0.5 leaves
  // the yaw alone, so a half-deflected axis does not count as pressed and is not scaled into a
  // smaller turn.
  for (const Case& k : cases) {
    LayMover();
    PutF32(game::kUnitRecords + 52, k.axis);
    PutF32(kBody + 36, k.yaw);
    StandIns s;
    AddMoverCallees(s);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuest(ctx, game::kMover);
    EXPECT_EQ(GetF32(kBody + 36), k.after) << k.axis << " " << k.yaw;
    // With the other axes at 0 the mover must skip the vector work, the motion start and the shot,
    // yet it still makes the collision move.
    EXPECT_TRUE(CallsAre(s, {game::kStageMove}));
  }
}

TEST(SteeredChaserMover, PushesLiftDampingClampShotAndMove) {
  // The vector helpers are listed here and get no scripted replacement, so the velocity checked at
  // the stage move depends on their arithmetic as well as on the mover's.
  Rows rows({game::kMover, game::kCopyQuadword, game::kScale, game::kAdd, game::kVectorSub});
  LayMover();
  PutF32(game::kUnitRecords + 56, 1.0f);
  PutF32(game::kUnitRecords + 48, -1.0f);
  PutF32(game::kUnitRecords + 60, 1.0f);
  // Byte +8 is 3 while +9 is 0, and this must start motion 3. In the turn test both bytes are 0
  // and no motion is started.
  Put8(game::kUnitRecords + 8, 3);
  Put8(game::kUnitRecords + 10, 1);
  PutVec(kBody + 64, {2, 0, 0, 5});
  PutF32(kBody + 36, 0.25f);
  PutF32(kBody + 32, 0.125f);
  StandIns s;
  // Result 2 has bit 1 set, which must zero the marker at +362. The clamp test passes 4, with bits
  // 0 and 1 clear, and expects the marker to survive, then passes 1 and expects it to be zeroed.
  AddMoverCallees(s, 2);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kUnitRecords, kBody});
  CallGuest(ctx, game::kMover);
  ASSERT_TRUE(CallsAre(s, {game::kMotionStart, game::kNormalise, game::kDirection, game::kRandom, game::kCentre,
                           game::kFire, game::kStageMove}));
  EXPECT_EQ(s.Calls(game::kMotionStart)[0].Arg(1), 3u);
  EXPECT_EQ(s.Calls(game::kMotionStart)[0].Arg(2), 20u);
  // The vector is normalised in place, so source and destination are the same address.
  EXPECT_EQ(s.Calls(game::kNormalise)[0].Arg(0), s.Calls(game::kNormalise)[0].Arg(1));
  EXPECT_EQ(Float(s.Calls(game::kDirection)[0].fpr[0]), 0.25f);
  EXPECT_EQ(Float(s.Calls(game::kDirection)[0].fpr[1]), 0.125f);
  // (0.5, 0, 0) + (0, 0, -0.25) + lift (0, 0.5, 0), then damped by 0.5.
  EXPECT_EQ(VecOf(s.Calls(game::kStageMove)[0].windows[0]), (std::vector<float>{0.25f, 0.25f, -0.125f, 2.0f}));
  EXPECT_EQ(Float(s.Calls(game::kStageMove)[0].fpr[0]), 10.0f);
  EXPECT_EQ(s.Calls(game::kStageMove)[0].Arg(2), game::kUnitRecords + 144);
  // Firing uses up the request and loads the cool-down. In the clamp test the cool-down is already
  // running, so the request must wait.
  EXPECT_EQ(Get8(game::kUnitRecords + 10), 0);
  EXPECT_EQ(Get8(game::kUnitRecords + 11), 105) << "90 + 45 mod 30";
  EXPECT_EQ(s.Calls(game::kCentre)[0].Arg(1), kTarget);
  const RecordedCall& f = s.Calls(game::kFire)[0];
  EXPECT_EQ(f.Arg(2), 0u);
  // The shot gets the very buffer that the centre routine was told to fill, which means the aim
  // point has to be computed before the shot is made.
  EXPECT_EQ(f.Arg(3), s.Calls(game::kCentre)[0].Arg(0));
  EXPECT_EQ(f.Arg(4), 0u);
  EXPECT_EQ(Get16(game::kUnitRecords + 362), 0);
  EXPECT_EQ(GetVec(game::kUnitRecords + 144), (std::vector<float>{1.0f, 0.0f, 0.0f, 1.0f})) << "the displacement made";
}

// Length is measured over x and z alone: with y included, (3, 1, 4) would not come to exactly 5.
// The height component is still scaled along with the others, from 1 to 0.5.
TEST(SteeredChaserMover, SpeedAboveTheLimitIsClampedAndAtTheLimitDamped) {
  Rows rows({game::kMover, game::kCopyQuadword, game::kScale, game::kAdd, game::kVectorSub});
  struct Case {
    float limit;
    std::vector<float> v;
  };
  // |(3, 4)| = 5: above 2.5 scaled by 0.5; at 5 damped by 0.5; below 10 damped too.
  for (const Case& k : std::vector<Case>{{2.5f, {1.5f, 0.5f, 2.0f, 2.0f}}, {5.0f, {1.5f, 0.5f, 2.0f, 2.0f}}}) {
    LayMover();
    PutF32(0x0043E198, 0.5f);
    PutF32(game::kUnitRecords + 64, k.limit);
    PutVec(game::kUnitRecords + 144, {3, 1, 4, 2});
    Put8(game::kUnitRecords + 11, 3);
    Put8(game::kUnitRecords + 10, 1);
    StandIns s;
    AddMoverCallees(s, 4);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuest(ctx, game::kMover);
    EXPECT_EQ(VecOf(s.Calls(game::kStageMove)[0].windows[0]), k.v);
    EXPECT_EQ(Get8(game::kUnitRecords + 11), 2) << "cool-down runs, request stays";
    EXPECT_EQ(Get8(game::kUnitRecords + 10), 1);
    EXPECT_EQ(Get16(game::kUnitRecords + 362), 0x1111) << "result bits 0 and 1 clear";
  }
  LayMover();
  PutF32(0x0043E198, 0.25f);
  PutF32(game::kUnitRecords + 64, 4.0f);
  PutVec(game::kUnitRecords + 144, {3, 1, 4, 2});
  StandIns s;
  AddMoverCallees(s, 1);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kUnitRecords, kBody});
  CallGuest(ctx, game::kMover);
  // 4 / 5 = 0.8 is not exact in binary: the clamp factor is the EE quotient, and the damping
  // factor 0.25 is not applied.
  const float q = 0.8f;
  const std::vector<float> v = VecOf(s.Calls(game::kStageMove)[0].windows[0]);
  EXPECT_NEAR(v[0], 3.0f * q, 1e-6f);
  EXPECT_NEAR(v[2], 4.0f * q, 1e-6f);
  EXPECT_EQ(Get16(game::kUnitRecords + 362), 0);
}

// ---- wandering walker ----

TEST(WanderingWalker, FirstStateWalkSetUpAndCountdown) {
  Rows rows({kWalkerFirst, game::kWalk162D40});
  LayUnit();
  {
    StandIns s;
    s.Add(game::kSetState);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuest(ctx, kWalkerFirst);
    ExpectState(s, 0, game::kWalk162D40);
  }
  // A zero at +110 means the state has not been set up yet. The first call does the set-up and
  // stores 1, and later calls rely on that to avoid drawing a new length.
  Put16(game::kUnitRecords + 110, 0);
  StandIns s;
  s.Add(game::kRandom, StandIns::Returns(12345));
  s.Add(game::kMotionKeep);
  s.Add(game::kRandRange, StandIns::Returns(2));
  s.Add(game::kRootMove);
  s.Add(game::kSetState);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kUnitRecords, kBody});
  CallGuest(ctx, game::kWalk162D40);
  ASSERT_TRUE(CallsAre(s, {game::kRandom, game::kMotionKeep, game::kRandRange, game::kRootMove}));
  const RecordedCall& m = s.Calls(game::kMotionKeep)[0];
  EXPECT_EQ(m.Arg(0), kBody);
  EXPECT_EQ(m.Arg(1), 3u);
  EXPECT_EQ(m.Arg(2), 20u);
  EXPECT_EQ(m.Arg(3), 1u);
  EXPECT_EQ(s.Calls(game::kRandRange)[0].Arg(0), 1u);
  EXPECT_EQ(s.Calls(game::kRandRange)[0].Arg(1), 3u);
  EXPECT_EQ(s.Calls(game::kRootMove)[0].Arg(0), game::kUnitRecords);
  EXPECT_EQ(Get16(game::kUnitRecords + 110), 1);
  // The draw of 2 gives a walk of 60 calls, and the set-up call already counts as one of them,
  // leaving 59.
  EXPECT_EQ(Get32(game::kUnitRecords + 16), 59u);
  // 58 more calls: the 60th switches to the turn.
  for (int i = 0; i < 59; ++i) {
    ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuest(ctx, game::kWalk162D40);
  }
  EXPECT_EQ(s.Calls(game::kRootMove).size(), 60u);
  EXPECT_EQ(s.Calls(game::kRandom).size(), 1u);
  ASSERT_EQ(s.Calls(game::kSetState).size(), 1u);
  ExpectState(s, 0, game::kTurnOnSpot);
  EXPECT_EQ(Get32(game::kUnitRecords + 16), 0u);
}

TEST(WanderingWalker, TurnSetUpDrawsInOrderTurnsWrapsAndLeavesAfterItsLength) {
  Rows rows({game::kTurnOnSpot});
  LayUnit();
  // In order from here: the unit of the turn step, the upper bound and what is taken off above it,
  // the lower bound and what is added below it.
  PutF32(0x0043E090, 0.25f);
  PutF32(0x0043E094, 1.0f);
  PutF32(0x0043E098, 2.0f);
  PutF32(0x0043E09C, -1.0f);
  PutF32(0x0043E0A0, 2.0f);
  Put16(game::kUnitRecords + 110, 0);
  Put16(game::kUnitRecords + 108, 0);
  PutF32(kBody + 36, 0.25f);
  StandIns s;
  s.Add(game::kStartMotion);
  // The first draw sets the length and the second the turn step. Taken the other way round, 17 mod
  // 3 = 2 would give a length of 210 and 4 mod 15 = 4 a step of 1.0, so both later checks would
  // fail.
  s.Add(game::kRandom, Draws({4, 17}));
  s.Add(game::kSetState);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kUnitRecords, kBody});
  CallGuest(ctx, game::kTurnOnSpot);
  ASSERT_TRUE(CallsAre(s, {game::kStartMotion, game::kRandom, game::kRandom}));
  EXPECT_EQ(s.Calls(game::kStartMotion)[0].Arg(1), 1u);
  EXPECT_EQ(s.Calls(game::kStartMotion)[0].Arg(2), 1u);
  EXPECT_EQ(Get32(game::kUnitRecords + 16), 180u) << "150 + 30 * (4 mod 3)";
  EXPECT_EQ(GetF32(game::kUnitRecords + 48), 0.5f) << "(17 mod 15) * 0.25";
  EXPECT_EQ(Get16(game::kUnitRecords + 110), 1);
  // The yaw has already gone from 0.25 to 0.75, which shows that the set-up call also performs the
  // first turn.
  EXPECT_EQ(GetF32(kBody + 36), 0.75f);
  struct Case {
    float yaw, step, after;
  };
  // The step is added before wrapping, and the wrap repeats: -4.5 + 0.25 = -4.25 goes to -2.25 and
  // then to -0.25, and 4.5 goes to 2.5 and then to 0.5. Exactly 1 and -1 stay as they are.
  for (const Case& k :
       std::vector<Case>{{4.5f, 0.0f, 0.5f}, {1.0f, 0.0f, 1.0f}, {-1.0f, 0.0f, -1.0f}, {-4.5f, 0.25f, -0.25f}}) {
    PutF32(kBody + 36, k.yaw);
    PutF32(game::kUnitRecords + 48, k.step);
    ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuest(ctx, game::kTurnOnSpot);
    EXPECT_EQ(GetF32(kBody + 36), k.after) << k.yaw;
  }
  EXPECT_TRUE(s.Calls(game::kSetState).empty());
  struct Leave {
    i32 length;
    u16 timer;
    bool leaves;
  };
  // The state is left only when the timer is greater than the length, so 180 against 180 stays.
  // The -1 row needs a signed comparison: read as unsigned, the length would be 0xFFFFFFFF and a
  // timer of 0 would never exceed it.
  for (const Leave& k : std::vector<Leave>{{180, 180, false}, {180, 181, true}, {-1, 0, true}}) {
    Put32(game::kUnitRecords + 16, static_cast<u32>(k.length));
    Put16(game::kUnitRecords + 108, k.timer);
    // The call log keeps growing over the whole test, so each row counts only the state changes
    // added since this point.
    const size_t before = s.Calls(game::kSetState).size();
    ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuest(ctx, game::kTurnOnSpot);
    ASSERT_EQ(s.Calls(game::kSetState).size() - before, k.leaves ? 1u : 0u) << k.length << " " << k.timer;
    if (k.leaves) {
      EXPECT_EQ(s.Calls(game::kSetState).back().Arg(1), game::kWalk162D40);
    }
  }
  EXPECT_EQ(s.Calls(game::kRandom).size(), 2u) << "the set-up only once";
}

TEST(WanderingWalker, FinalMotionClearsBit8AndRetiresWhenTheMotionHasEnded) {
  Rows rows({kFinal});
  LayUnit();
  struct Case {
    u64 transition, ended;
    bool retires;
  };
  // In the first row the channel would report an end, but the motion start returns 0, so the
  // channel must not even be asked. Retiring needs both answers to be non-zero, in that order.
  for (const Case& k : std::vector<Case>{{0, 1, false}, {1, 0, false}, {1, 1, true}}) {
    Put8(game::kUnitRecords + 90, 0xFF);
    StandIns s;
    s.Add(game::kMotionStart, StandIns::Returns(k.transition));
    s.Add(game::kChannel0Finished, StandIns::Returns(k.ended));
    s.Add(game::kRemoveNow);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuest(ctx, kFinal);
    // Only bit 0x08 goes from 0xFF, and it goes in each of the three rows, including the two that
    // do not retire the unit.
    EXPECT_EQ(Get8(game::kUnitRecords + 90), 0xF7);
    const RecordedCall& m = s.Calls(game::kMotionStart)[0];
    EXPECT_EQ(m.Arg(0), kBody);
    EXPECT_EQ(m.Arg(1), 26u);
    EXPECT_EQ(m.Arg(2), 20u);
    EXPECT_EQ(m.Arg(3), 0u);
    EXPECT_EQ(s.Calls(game::kChannel0Finished).size(), k.transition != 0 ? 1u : 0u);
    ASSERT_EQ(s.Calls(game::kRemoveNow).size(), k.retires ? 1u : 0u);
    if (k.retires) {
      EXPECT_EQ(s.Calls(game::kRemoveNow)[0].Arg(0), game::kUnitRecords);
    }
  }
}

// ---- banking flyer ----

TEST(BankingFlyer, SetUpFacesTheTargetSpawnsTheAttachedObjectsAndNamesTheRemoval) {
  Rows rows({kFlyerSetup, game::kVectorSub});
  PutF32(0x0043E19C, 0.25f);
  PutF32(0x0043E1A0, 0.5f);
  struct Case {
    float yaw, body_yaw;
    u8 scale_byte;
    float scale;
  };
  // A positive yaw has 0.25 taken off, so 1.0 gives 0.75. Zero and negative yaws have 0.5 added,
  // giving 0.5 and -0.5. For the scale only a byte of 1 selects 150, while 0 and 2 both give 300;
  // the distance rating later divides by this value.
  for (const Case& k :
       std::vector<Case>{{1.0f, 0.75f, 1, 150.0f}, {0.0f, 0.5f, 2, 300.0f}, {-1.0f, -0.5f, 0, 300.0f}}) {
    LayUnit();
    // Starts at 7 so that the set-up's write of 0 to the speed can be seen.
    PutF32(game::kUnitRecords + 48, 7.0f);
    Put8(kParams + 43, k.scale_byte);
    StandIns s;
    s.Add(game::kSetState);
    s.Add(game::kCentre, [](Context& c) { PutVec(static_cast<u32>(c.gpr[lifted::kA0]), {4, 8, 5, 1}); });
    s.Capture(game::kAnglesOf, {StandIns::AtRegister(lifted::kA1, 16)});
    const float yaw = k.yaw;
    // Only the second float of the result is written, since the set-up takes the yaw from there.
    s.Add(game::kAnglesOf, [yaw](Context& c) { PutF32(static_cast<u32>(c.gpr[lifted::kA0]) + 4, yaw); });
    // The second spawn returns 0. The set-up must store that 0 at +28 as it is and still complete,
    // so later users of the two words have to cope with a missing object.
    s.Add(game::kSpawnMount, Draws({0x01300000, 0}));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuest(ctx, kFlyerSetup);
    ASSERT_TRUE(CallsAre(s, {game::kSetState, game::kCentre, game::kAnglesOf, game::kSpawnMount, game::kSpawnMount}));
    ExpectState(s, 0, game::kFlight);
    EXPECT_EQ(s.Calls(game::kCentre)[0].Arg(1), kTarget);
    // The centre (4, 8, 5) less the body position (1, 8, 1) leaves (3, 0, 4). The fourth component
    // is 1, not the difference 1 - 1 = 0.
    EXPECT_EQ(VecOf(s.Calls(game::kAnglesOf)[0].windows[0]), (std::vector<float>{3, 0, 4, 1}));
    EXPECT_EQ(GetF32(game::kUnitRecords + 48), 0.0f);
    EXPECT_EQ(GetF32(kBody + 36), k.body_yaw);
    EXPECT_EQ(GetF32(game::kUnitRecords + 56), k.scale);
    EXPECT_EQ(s.Calls(game::kSpawnMount)[0].Arg(1), 235u);
    EXPECT_EQ(s.Calls(game::kSpawnMount)[0].Arg(2), 16u);
    EXPECT_EQ(s.Calls(game::kSpawnMount)[1].Arg(2), 17u);
    EXPECT_EQ(Get32(game::kUnitRecords + 24), 0x01300000u);
    EXPECT_EQ(Get32(game::kUnitRecords + 28), 0u);
    // The set-up leaves the address of the removal routine in the unit, which ties the release of
    // the two spawned objects to the unit itself.
    EXPECT_EQ(Get32(game::kUnitRecords + 376), game::kFlyerRemoval);
  }
}

TEST(BankingFlyer, RemovalReleasesBothObjectsAndFlightHandsTheCommandOver) {
  Rows rows({game::kFlyerRemoval, game::kFlight});
  LayUnit();
  Put32(game::kUnitRecords + 24, 0x01300000);
  Put32(game::kUnitRecords + 28, 0);
  {
    StandIns s;
    s.Add(game::kRelease);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords});
    CallGuest(ctx, game::kFlyerRemoval);
    // The release is called for both words without a test for 0, so the second call receives 0.
    ASSERT_EQ(s.Calls(game::kRelease).size(), 2u);
    EXPECT_EQ(s.Calls(game::kRelease)[0].Arg(0), 0x01300000u);
    EXPECT_EQ(s.Calls(game::kRelease)[1].Arg(0), 0u);
    EXPECT_EQ(Get32(game::kUnitRecords + 24), 0x01300000u) << "the words are not cleared";
  }
  struct Case {
    u8 voice;
    u32 mode;
    u8 voice_after;
    std::vector<u32> calls;
  };
  // A voice byte of 80 or 200 asks for the loop sound again, and 3 leaves it alone. The byte has
  // to be read as unsigned, because 200 as a signed byte is -56 and would fall below 80. Only the
  // low byte of the answer is kept, so 0x0107 is stored as 0x07. Bit 0x00080000 decides whether
  // the pilot runs, and the motion step runs in each row.
  const std::vector<Case> cases = {
      {80, 0x00080000, 0x07, {game::kLoopSound, game::kPilot, game::kFlyerMotion}},
      {200, 0x00040000, 0x51, {game::kLoopSound, game::kFlyerMotion}},
      {3, 0x00080000, 3, {game::kPilot, game::kFlyerMotion}},
  };
  for (const Case& k : cases) {
    Put8(game::kUnitRecords + 121, k.voice);
    Put32(game::kUnitRecords + 116, k.mode);
    // The command halfword must move to +126 and then read 0. The pilot and motion fakes write
    // nothing, so the 0 comes from the flight state itself. The old 0x1111 at +126 shows that the
    // copy took place.
    Put16(game::kUnitRecords + 124, 0x4090);
    Put16(game::kUnitRecords + 126, 0x1111);
    StandIns s;
    s.Add(game::kLoopSound, StandIns::Returns(k.voice == 80 ? 0x0107 : 0x51));
    s.Add(game::kPilot);
    s.Add(game::kFlyerMotion);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuest(ctx, game::kFlight);
    ASSERT_EQ(s.Order(), k.calls);
    EXPECT_EQ(Get8(game::kUnitRecords + 121), k.voice_after);
    EXPECT_EQ(Get16(game::kUnitRecords + 126), 0x4090);
    EXPECT_EQ(Get16(game::kUnitRecords + 124), 0);
    if (k.voice >= 80) {
      const RecordedCall& p = s.Calls(game::kLoopSound)[0];
      EXPECT_EQ(p.Arg(0), 4007u);
      EXPECT_EQ(p.Arg(1), 0x003C007Fu);
      EXPECT_EQ(p.Arg(2), kBody + 16);
      EXPECT_EQ(Float(p.fpr[0]), 300.0f);
    }
  }
}

// One pilot step: what the callees answer and what the unit holds, then the expected outcome. The
// draw decides whether a new behaviour is chosen: 81919 chooses and 81920 does not. The draw
// 1638400 + 100 chooses too, so the number is not compared raw. That outcome is separate from the
// chance roll, which belongs to the shot.
struct PilotCase {
  u64 found;
  float distance, bearing, angle;
  i16 countdown;
  u64 chance;
  // This value lives in the global fire gate, not in the unit. Only the middle band depends on it:
  // a 0 lets weapon 0 fire and is replaced by the reload value, while a 3 blocks the shot and
  // stays 3.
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
  Rows rows({game::kPilot});
  PutF32(0x0043E1A4, 0.75f);
  PutF32(0x0043E1A8, 0.5f);
  PutF32(0x0043E1AC, 0.5f);
  PutF32(0x0043E1B0, -0.5f);
  PutF32(0x0043E1B4, 0.25f);
  PutF32(0x0043E1B8, -0.25f);
  // Distances 100, 250 and 500 give bands 1, 0 and -1, and 499 is still band 0. The fire window
  // excludes its edges: a bearing of 0.5 or an angle of -0.25 already prevents the roll. A
  // countdown at or below 0 allows an attempt. A failed roll leaves the countdown at -2, so the
  // next step may try again, while a passed roll reloads it with 22 in the near band or 11 in the
  // middle one.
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
    if (k.found == 0) Put32(game::kUnitRecords + 304, 0);
    // The countdown shares a word with the mode flags. The cast to u16 keeps a negative countdown
    // such as -4 from spreading ones into the upper half. The pilot must likewise write only the
    // lower half, which is why +118 is checked afterwards.
    Put32(game::kUnitRecords + 116, 0x00280000 | static_cast<u16>(k.countdown));
    Put16(game::kUnitRecords + 124, 0x0010);
    // The two reload values differ, so the countdown left behind shows which weapon's entry was
    // read: +178 for weapon 0 and +194 for weapon 1.
    Put8(kParams + 178, 11);
    Put8(kParams + 194, 22);
    Put32(game::kFireGate, static_cast<u32>(k.gate));
    Put32(game::kMissionNumber, 0);
    StandIns s;
    s.Add(game::kSearch, StandIns::Returns(k.found));
    const PilotCase kc = k;
    s.Add(game::kFillContext, [kc](Context& c) {
      const u32 tc = static_cast<u32>(c.gpr[lifted::kA1]);
      // Fills the block with a pattern before setting the three inputs. The floats expected from
      // +68 to +87 at the action call can then only be right if the pilot writes them after this
      // call.
      for (u32 i = 0; i < 96; i += 4) Put32(tc + i, 0xCDCDCDCD);
      PutF32(tc + 40, kc.distance);
      PutF32(tc + 44, kc.angle);
      PutF32(tc + 48, kc.bearing);
    });
    s.Add(game::kRandom, StandIns::Returns(k.draw));
    s.Add(game::kChoose);
    s.Add(game::kChance, StandIns::Returns(k.chance));
    s.Add(game::kCentre);
    s.Add(game::kFire);
    s.Add(game::kAction);
    // 88 bytes reach just past the float at +84, the last one checked. They are copied during the
    // call, so the checks see the context as the action received it.
    s.Capture(game::kAction, {StandIns::AtRegister(lifted::kA2, 88)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuest(ctx, game::kPilot);
    const RecordedCall& search = s.Calls(game::kSearch)[0];
    EXPECT_EQ(search.Arg(0), kBody + 16);
    EXPECT_EQ(search.Arg(1), kBody + 32);
    EXPECT_EQ(search.Arg(2), 2u) << "side code";
    EXPECT_EQ(Float(search.fpr[0]), 300.0f);
    EXPECT_EQ(Float(search.fpr[1]), 0.75f);
    EXPECT_EQ(Float(search.fpr[2]), 0.5f);
    const u32 candidate = k.found != 0 ? kFound : 0;
    EXPECT_EQ(Get32(game::kUnitRecords + 368), candidate);
    EXPECT_EQ(s.Calls(game::kFillContext)[0].Arg(2), candidate);
    EXPECT_EQ(static_cast<i8>(Get8(game::kUnitRecords + 9)), k.band);
    EXPECT_EQ(static_cast<i16>(Get16(game::kUnitRecords + 116)), k.countdown_after);
    EXPECT_EQ(Get16(game::kUnitRecords + 118), 0x0028) << "the flag bits above the countdown";
    ASSERT_EQ(s.Calls(game::kChoose).size(), k.chooses ? 1u : 0u);
    if (k.chooses) {
      EXPECT_EQ(s.Calls(game::kChoose)[0].Arg(1), 0x003CA7E0u);
      EXPECT_EQ(s.Calls(game::kChoose)[0].Arg(2), 3u);
      // The fill, the choice and the action must all work on the same context block, so the
      // distance and angles found once serve the whole step.
      EXPECT_EQ(s.Calls(game::kChoose)[0].Arg(3), s.Calls(game::kFillContext)[0].Arg(1));
    }
    ASSERT_EQ(s.Calls(game::kChance).size(), k.rolls ? 1u : 0u);
    if (k.rolls) {
      EXPECT_EQ(s.Calls(game::kChance)[0].Arg(2), static_cast<u64>(static_cast<i64>(k.band)));
    }
    ASSERT_EQ(s.Calls(game::kFire).size(), k.weapon >= 0 ? 1u : 0u);
    if (k.weapon == 1) {
      EXPECT_EQ(s.Calls(game::kCentre)[0].Arg(1), kFound);
      EXPECT_EQ(s.Calls(game::kFire)[0].Arg(2), 1u);
      EXPECT_EQ(s.Calls(game::kFire)[0].Arg(3), s.Calls(game::kCentre)[0].Arg(0));
      // The two weapons are aimed differently: weapon 1 gets a computed centre point and no
      // object, weapon 0 gets the object itself and no point.
      EXPECT_EQ(s.Calls(game::kFire)[0].Arg(4), 0u);
    } else if (k.weapon == 0) {
      EXPECT_EQ(s.Calls(game::kFire)[0].Arg(2), 0u);
      EXPECT_EQ(s.Calls(game::kFire)[0].Arg(3), 0u);
      EXPECT_EQ(s.Calls(game::kFire)[0].Arg(4), kFound);
    }
    EXPECT_EQ(static_cast<i32>(Get32(game::kFireGate)), k.gate_after);
    const RecordedCall& action = s.Calls(game::kAction)[0];
    EXPECT_EQ(action.Arg(2), s.Calls(game::kFillContext)[0].Arg(1));
    EXPECT_EQ(VecOf(action.windows[0], 68), (std::vector<float>{1, 0, 0, 0}));
    EXPECT_EQ(FloatAt(action.windows[0], 84), 0.0f);
    // The command started as 0x0010 and ends as 0x4010, so the pilot must add the thrust bit
    // without dropping bits that are already there.
    EXPECT_EQ(Get16(game::kUnitRecords + 124), 0x4010);
  }
}

TEST(BankingFlyer, PilotHeightCeilingInMode23RemovesOnlyTheUpBit) {
  Rows rows({game::kPilot});
  PutF32(0x0043E1BC, 5.0f);
  struct Case {
    i32 mode;
    float y;
    u16 command;
  };
  // At height 8 against a ceiling of 5, 0x00F0 with the thrust bit becomes 0x40F0 and then loses
  // 0x10, giving 0x40E0. A height equal to the ceiling changes nothing, and neither does any
  // height in mode 22.
  for (const Case& k : std::vector<Case>{{23, 8.0f, 0x40E0}, {23, 5.0f, 0x40F0}, {22, 8.0f, 0x40F0}}) {
    LayUnit();
    PutF32(kBody + 20, k.y);
    // A countdown of 5 keeps the step from attempting a shot, so the chance, centre and fire
    // routines need no scripted answers in this test.
    Put32(game::kUnitRecords + 116, 5);
    Put16(game::kUnitRecords + 124, 0x00F0);
    Put32(game::kMissionNumber, static_cast<u32>(k.mode));
    StandIns s;
    for (u32 a : {game::kSearch, game::kFillContext, game::kRandom, game::kChoose, game::kAction}) s.Add(a);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuest(ctx, game::kPilot);
    EXPECT_EQ(Get16(game::kUnitRecords + 124), k.command) << k.mode << " " << k.y;
  }
}

// Sets up a flyer with speed 1, vertical speed 0.5, yaw rate 0.5 and yaw 0.25. All values are sums
// of powers of two, so the steps, limits and halvings can be compared exactly.
void LayFlyerMotion() {
  LayUnit();
  PutRecord(kParams, {F32(88, 0.5f), F32(92, 2.0f), F32(96, 0.25f), F32(100, 1.0f)});
  const float consts[18] = {0.5f, 0.25f, 1.0f, 0.25f, -1.0f, 0.125f, -0.125f, 0.25f, 1.0f,
                            0.25f, -1.0f, 0.125f, -0.125f, 0.5f, 1.0f, 2.0f, -1.0f, 2.0f};
  for (u32 i = 0; i < 18; ++i) PutF32(0x0043E1E4 + 4 * i, consts[i]);
  PutF32(game::kUnitRecords + 48, 1.0f);
  PutF32(game::kUnitRecords + 160, 0.5f);
  PutF32(game::kUnitRecords + 172, 0.5f);
  PutVec(kBody + 32, {0.0f, 0.25f, 0.0f, 0.0f});
}

struct MotionCase {
  u16 command;
  float speed, bank, pitch;  // before
  float speed_after, bank_after, pitch_after, vspeed_after, rate_after;
  float yaw_rate_arg;  // 0: no call
};

TEST(BankingFlyerMotion, SpeedBankPitchAndVerticalSpeedFromTheCommandBits) {
  Rows rows({game::kFlyerMotion});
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
    Put16(game::kUnitRecords + 124, k.command);
    PutF32(game::kUnitRecords + 48, k.speed);
    PutF32(kBody + 40, k.bank);
    PutF32(kBody + 32, k.pitch);
    // The downward row starts near the lower limit, so the vertical speed is checked against its
    // bound: -0.875 - 0.25 would be -1.125 and must stop at -1.
    if (k.command == 0x0040) PutF32(game::kUnitRecords + 160, -0.875f);
    Put32(game::kUnitRecords + 24, 0x01300000);
    Put32(game::kUnitRecords + 28, 0x01300400);
    StandIns s;
    s.Add(game::kYawRate);
    s.Add(game::kForward);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuest(ctx, game::kFlyerMotion);
    EXPECT_EQ(GetF32(game::kUnitRecords + 48), k.speed_after);
    EXPECT_EQ(GetF32(kBody + 40), k.bank_after);
    EXPECT_EQ(GetF32(kBody + 32), k.pitch_after);
    EXPECT_EQ(GetF32(game::kUnitRecords + 160), k.command == 0x0040 ? -1.0f : k.vspeed_after);
    EXPECT_EQ(GetF32(game::kUnitRecords + 172), k.rate_after);
    ASSERT_EQ(s.Calls(game::kYawRate).size(), k.yaw_rate_arg != 0 ? 1u : 0u);
    if (k.yaw_rate_arg != 0) {
      const RecordedCall& r = s.Calls(game::kYawRate)[0];
      EXPECT_EQ(r.Arg(0), game::kUnitRecords);
      EXPECT_EQ(r.Arg(1), kBody);
      EXPECT_EQ(r.Arg(2), kParams);
      EXPECT_EQ(Float(r.fpr[0]), k.yaw_rate_arg);
    }
    ASSERT_EQ(s.Calls(game::kForward).size(), 1u);
    // The forward move gets the negated speed after this step's change, so the speed has to be
    // updated before the body is moved.
    EXPECT_EQ(Float(s.Calls(game::kForward)[0].fpr[0]), -k.speed_after);
    const bool cross = (k.command & 0x4000) != 0;
    // With the thrust bit the two attached objects get opposite values, 1 and -1. Without it both
    // words go back to 0, so they follow the command on each step.
    EXPECT_EQ(Get32(0x01300000 + 200), cross ? 1u : 0u);
    EXPECT_EQ(static_cast<i32>(Get32(0x01300400 + 200)), cross ? -1 : 0);
    EXPECT_EQ(Get16(game::kUnitRecords + 124), k.command) << "the command is only read";
  }
}

TEST(BankingFlyerMotion, YawTurnsByTheRateAndWrapsAndMissingObjectsAreSkipped) {
  Rows rows({game::kFlyerMotion});
  struct Case {
    float yaw, rate, after;
  };
  // Without left or right the rate is first decayed by 0.75; the yaw step adds the decayed rate.
  for (const Case& k :
       std::vector<Case>{{0.5f, 0.5f, 0.875f}, {4.5f, 0.0f, 0.5f}, {1.0f, 0.0f, 1.0f}, {-4.0f, 0.0f, 0.0f}}) {
    LayFlyerMotion();
    Put16(game::kUnitRecords + 124, 0);
    PutF32(kBody + 36, k.yaw);
    PutF32(game::kUnitRecords + 172, k.rate);
    // The first object is missing and the second is present. The step must skip the 0 and still
    // reach the second object, whose 0x77 has to become 0.
    Put32(game::kUnitRecords + 24, 0);
    Put32(game::kUnitRecords + 28, 0x01300400);
    Put32(0x01300400 + 200, 0x77);
    StandIns s;
    s.Add(game::kForward);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuest(ctx, game::kFlyerMotion);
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
  // clang-format off
  const std::vector<Case> cases = {
      {150, 150, 1.0f, 1.0f, 0.5f}, {300, 150, -1.0f, 2.0f, 0.25f}, {0, 300, 0.0f, 0.0f, 0.0f},
      {10, 0, -2.0f, 3.4028235e38f, 0.5f},
  };
  // clang-format on
  for (const Case& k : cases) {
    PutF32(game::kUnitRecords + 56, k.scale);
    PutF32(kContext + 36, k.distance);
    PutF32(kContext + 48, k.bearing);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kContext});
    EXPECT_EQ(CallGuest(ctx, kRateDistance, Returns::kFloat).Float(), k.by_distance);
    ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kContext});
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
  PutF32(game::kUnitRecords + 132, 50.0f);   // home height: down above 60, up below 40
  struct Case {
    u32 fn;
    float bearing, y;
    u16 bits;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {kActClimb, 0.5f, 121.0f, 0x0060},  {kActClimb, -0.5f, 99.0f, 0x0090},
      {kActClimb, 0.25f, 120.0f, 0x0000}, {kActClimb, -0.25f, 100.0f, 0x0000},
      {kActOffset, 1.5f, 61.0f, 0x0060},  {kActOffset, 0.5f, 39.0f, 0x0090},
      {kActOffset, 0.0f, 60.0f, 0x0020},  {kActOffset, -1.5f, 40.0f, 0x0080},
      {kActOffset, 1.25f, 50.0f, 0x0000},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.fn << std::dec << " b " << k.bearing << " y " << k.y);
    PutF32(kContext + 48, k.bearing);
    PutF32(kBody + 20, k.y);
    // The thrust bit is set beforehand to show that the actions only add bits to the command.
    Put16(game::kUnitRecords + 124, 0x4000);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kContext});
    CallGuest(ctx, k.fn);
    EXPECT_EQ(Get16(game::kUnitRecords + 124), 0x4000 | k.bits);
  }
  struct Side {
    i32 side;
    u16 bits;
  };
  // The side comes from the unit's +20, which the obstacle rating fills in, so that rating has to
  // run before this action. Only -1 and 1 produce a turn; 0 and 2 leave the command as it was.
  for (const Side& k : std::vector<Side>{{-1, 0x20}, {1, 0x80}, {0, 0}, {2, 0}}) {
    Put32(game::kUnitRecords + 20, static_cast<u32>(k.side));
    Put16(game::kUnitRecords + 124, 0x0001);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kContext});
    CallGuest(ctx, kActAvoid);
    EXPECT_EQ(Get16(game::kUnitRecords + 124), 0x0001 | k.bits) << k.side;
  }
}

TEST(FlyerBehaviours, ObstacleRatingProbesBothSidesAndKeepsTheNearerSide) {
  Rows rows({kRateObstacle});
  // With a factor of 1/512 the rating is 1 - distance / 512, which is exact for the chosen
  // distances: 256 gives 0.5 and 64 gives 0.875.
  PutF32(0x0043E1E0, 1.0f / 512.0f);
  LayUnit();
  PutF32(kBody + 212, 3.0f);
  struct Case {
    u64 hit_a, hit_b;
    float da, db;
    i32 side;
    float rating;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {0, 0, 0, 0, 0, 0.0f},
      {1, 0, 200, 0, -1, 1.0f - 200.0f / 512.0f},
      {0, 1, 0, 256, 1, 0.5f},
      {1, 1, 100, 100, 1, 1.0f - 100.0f / 512.0f},
      {1, 1, 64, 128, -1, 0.875f},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "hits " << k.hit_a << k.hit_b);
    // An old value that must be replaced in each row, even when neither probe hits anything.
    Put32(game::kUnitRecords + 20, 0x55);
    StandIns s;
    s.Capture(game::kProduct, {StandIns::AtRegister(lifted::kA0, 64)});
    s.Add(game::kProduct);
    s.Add(game::kSegment, Draws({static_cast<u32>(k.hit_a), static_cast<u32>(k.hit_b)}));
    // The distance routine is expected only for a probe that hit, so the script holds one entry
    // per hit, in probe order. A zero for a miss would shift the second probe's distance to the
    // wrong call.
    std::vector<float> ds;
    if (k.hit_a) ds.push_back(k.da);
    if (k.hit_b) ds.push_back(k.db);
    std::vector<StandIns::Behaviour> per;
    for (float d : ds) per.push_back(StandIns::ReturnsFloat(d));
    // Keeps the script from being empty when both probes miss. The entry is not meant to be used,
    // as the check at the end of the loop still expects no distance call in that row.
    if (per.empty()) per.push_back(StandIns::ReturnsFloat(0));
    s.Add(game::kDistance, StandIns::Script(per));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kContext});
    EXPECT_EQ(CallGuest(ctx, kRateObstacle, Returns::kFloat).Float(), k.rating);
    EXPECT_EQ(static_cast<i32>(Get32(game::kUnitRecords + 20)), k.side);
    const RecordedCall& m = s.Calls(game::kProduct)[0];
    // The points are transformed in place by the matrix at body +64. The fake product changes
    // nothing, so the captured window shows them in local space: two lines at x = 3 and x = -3,
    // taken from body +212, each running from z = 0 to -800.
    EXPECT_EQ(m.Arg(0), m.Arg(2));
    EXPECT_EQ(m.Arg(1), kBody + 64);
    EXPECT_EQ(VecOf(m.windows[0], 0), (std::vector<float>{3, 0, 0, 1}));
    EXPECT_EQ(VecOf(m.windows[0], 16), (std::vector<float>{3, 0, -800, 1}));
    EXPECT_EQ(VecOf(m.windows[0], 32), (std::vector<float>{-3, 0, 0, 1}));
    EXPECT_EQ(VecOf(m.windows[0], 48), (std::vector<float>{-3, 0, -800, 1}));
    const auto& seg = s.Calls(game::kSegment);
    ASSERT_EQ(seg.size(), 2u);
    // The four points form one block of 16-byte vectors. The first probe runs between points 0 and
    // 1 and the second between points 2 and 3, which ties the two scripted hits to the x = 3 and x
    // = -3 sides.
    const u32 sp = static_cast<u32>(m.Arg(0));
    EXPECT_EQ(seg[0].Arg(0), sp);
    EXPECT_EQ(seg[0].Arg(1), sp + 16);
    EXPECT_EQ(seg[1].Arg(0), sp + 32);
    EXPECT_EQ(seg[1].Arg(1), sp + 48);
    EXPECT_EQ(s.Calls(game::kDistance).size(), ds.size());
  }
}

}  // namespace
