// Tests of the searching turret, the tracking turret, the stationary chance-fire unit and the
// root-motion unit (generated/guest/lifted_004/00161608.cpp), with the road of one frame of a
// searching turret through the real per-frame step, turn state, fire step and weapon fire. The
// tuning floats are fixtures chosen so that every EE operation is exact; the wrapped sum and
// difference stand-ins add and subtract those exact values.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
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

constexpr u32 kInit = 0x00162FD0;
constexpr u32 kTrackSetup = 0x00163480, kYawOnly = 0x001638D0;
constexpr u32 kCountdown = 0x00163C68;
constexpr u32 kChanceStart = 0x00163C88, kRootStart = 0x00163D50;

// One unit is enough here: its body, parameter block and target, the object a search finds, and
// the mount table have fixed places that the tests share.
constexpr u32 kBody = 0x01000000, kParams = 0x01001000, kTarget = 0x01002000;
constexpr u32 kFound = 0x01003000, kMounts = 0x01100000;

// Exact sums and differences stand in for the wrapped ones (the fixtures never leave the range).
void AddWraps(StandIns& s) {
  // The operands arrive in f12 and f13 and the result goes back in f0. For the difference the
  // order matters: it is f12 minus f13.
  s.Add(game::kAngleSum, [](Context& c) { c.fpr[0] = Bits(Float(c.fpr[12]) + Float(c.fpr[13])); });
  s.Add(game::kDifference, [](Context& c) { c.fpr[0] = Bits(Float(c.fpr[12]) - Float(c.fpr[13])); });
}
void CentreAt(StandIns& s, u32 object, std::initializer_list<float> point) {
  const std::vector<float> p(point);
  s.Add(game::kCentre, [object, p](Context& c) {
    EXPECT_EQ(static_cast<u32>(c.gpr[lifted::kA1]), object);
    const u32 at = static_cast<u32>(c.gpr[lifted::kA0]);
    for (u32 i = 0; i < 4; ++i) PutF32(at + 4 * i, p[i]);
  });
}
// Links record 0 to its body, target and parameter block and puts the body at (1, 8, 1). It resets
// nothing else, so a test that loops over cases must write the timers, rates and candidate it
// depends on itself.
void LayUnit() {
  Put32(game::kUnitRecords, kBody);
  Put32(game::kUnitRecords + 304, kTarget);
  Put32(kBody + 220, kParams);
  PutVec(kBody + 16, {1.0f, 8.0f, 1.0f, 1.0f});
}
void ExpectState(const StandIns& s, size_t i, u32 next) {
  // The assertion leaves this helper before the index is used, so a state change that did not
  // happen is reported and not read past the end of the list.
  ASSERT_GT(s.Calls(game::kSetState).size(), i);
  EXPECT_EQ(s.Calls(game::kSetState)[i].Arg(0), game::kUnitRecords);
  EXPECT_EQ(s.Calls(game::kSetState)[i].Arg(1), next);
}

// ---- searching turret ----

TEST(SearchingTurret, InitSetsBurstClearsMovementAndNamesTheSearch) {
  Rows rows({kInit});
  LayUnit();
  // A movement routine is put in place first, so that its clearing can be seen.
  Put32(game::kUnitRecords + 192, 0x0015D260);
  StandIns s;
  s.Add(game::kSetState);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kUnitRecords, kBody});
  CallGuest(ctx, kInit);
  // Offset 20 holds the burst counter, which kFireStep counts down and refills with the same 40.
  EXPECT_EQ(Get32(game::kUnitRecords + 20), 40u);
  EXPECT_EQ(Get32(game::kUnitRecords + 192), 0u);
  ExpectState(s, 0, game::kSearchState);
}

TEST(SearchingTurret, SearchCountsDownOrWaitsARandomTime) {
  Rows rows({game::kSearchState});
  // The candidate at record offset 368 decides what the search state does: zero means search,
  // anything else means aim at that object.
  struct Case {
    i32 countdown;
    u64 found, blocked;
    u32 draw;
    i32 after;
    u32 candidate;
  };
  // 120 + 10 * ((r mod 98304) >> 14).
  // clang-format off
  const std::vector<Case> cases = {
      {1, 0, 0, 0, 0, 0},          {0, 0, 0, 3 * 16384, 150, 0},   {0, 0, 0, 98303, 170, 0},
      {0, 0, 0, 98304 + 16383, 120, 0}, {0, kFound, 1, 5 * 16384 + 7, 170, 0},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "countdown " << k.countdown << " draw " << k.draw);
    LayUnit();
    Put32(game::kUnitRecords + 24, static_cast<u32>(k.countdown));
    Put32(game::kUnitRecords + 368, 0);
    Put32(game::kUnitRecords + 116, 0x00200000);  // side code 2
    PutF32(0x0043E0A4, 0.5f);
    PutF32(0x0043E0A8, 0.25f);
    StandIns s;
    s.Add(game::kSearch, StandIns::Returns(k.found));
    s.Add(game::kLineOfFire, StandIns::Returns(k.blocked));
    s.Add(game::kRandom, StandIns::Returns(k.draw));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuest(ctx, game::kSearchState);
    EXPECT_EQ(static_cast<i32>(Get32(game::kUnitRecords + 24)), k.after);
    EXPECT_EQ(Get32(game::kUnitRecords + 368), k.candidate);
    // While the countdown runs, the state makes none of the recorded calls, so neither a search
    // nor a draw takes place.
    if (k.countdown > 0) {
      EXPECT_TRUE(s.Order().empty());
      continue;
    }
    const RecordedCall& r = s.Calls(game::kSearch)[0];
    EXPECT_EQ(r.Arg(0), kBody + 16);
    EXPECT_EQ(r.Arg(1), kBody + 32);
    EXPECT_EQ(r.Arg(2), 2u);
    // The search gets the address of record offset 64 and writes the distance there. Aiming reads
    // it from that place on the next call.
    EXPECT_EQ(r.Arg(3), game::kUnitRecords + 64);
    EXPECT_EQ(r.Arg(4), 0u);
    EXPECT_EQ(r.Arg(5), 0u);
    EXPECT_EQ(Float(r.fpr[0]), 300.0f);
    EXPECT_EQ(Float(r.fpr[1]), 0.5f);
    EXPECT_EQ(Float(r.fpr[2]), 0.25f);
    EXPECT_EQ(s.Calls(game::kRandom).size(), 1u);
  }
}

TEST(SearchingTurret, FoundVisibleTargetStoresItsCentreAndTheNextCallAimsWithLead) {
  Rows rows({game::kSearchState, game::kVectorSub, game::kAdd, game::kScale});
  LayUnit();
  Put32(game::kUnitRecords + 24, 0);
  Put32(game::kUnitRecords + 368, 0);
  // The first value is added to the yaw angle, so 0.5 becomes 0.75. The other two are the bounds
  // that clamp the pitch.
  PutF32(0x0043E0AC, 0.25f);
  PutF32(0x0043E0B0, -1.0f);
  PutF32(0x0043E0B4, 1.0f);
  {
    StandIns s;
    s.Add(game::kSearch, [](Context& c) {
      PutF32(static_cast<u32>(c.gpr[lifted::kA3]), 30.0f);
      c.gpr[lifted::kV0] = kFound;
    });
    s.Add(game::kLineOfFire, StandIns::Returns(0));
    CentreAt(s, kFound, {1.0f, 8.0f, -5.0f, 1.0f});
    s.Add(game::kRandom);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuest(ctx, game::kSearchState);
    EXPECT_EQ(s.Calls(game::kLineOfFire)[0].Arg(0), kBody);
    EXPECT_EQ(s.Calls(game::kLineOfFire)[0].Arg(1), kFound);
    // The centre is stored in the record, so the next call can measure how far the target has
    // moved in between. Finding a target thus takes one call and aiming at it another.
    EXPECT_EQ(s.Calls(game::kCentre)[0].Arg(0), game::kUnitRecords + 272);
    EXPECT_TRUE(s.Calls(game::kRandom).empty());
    EXPECT_EQ(Get32(game::kUnitRecords + 368), kFound);
  }
  struct Case {
    float asin, pitch;
  };
  // A pitch of 0.5 lies within the bounds and is kept, while -3 and 2 are clamped to -1 and 1.
  for (const Case& k : std::vector<Case>{{0.5f, 0.5f}, {-3.0f, -1.0f}, {2.0f, 1.0f}}) {
    // Aiming overwrites this point with the led one, so it has to be laid again for each case.
    // Otherwise the movement of the target would come out wrong.
    PutVec(game::kUnitRecords + 272, {1.0f, 8.0f, -5.0f, 1.0f});
    Put32(game::kUnitRecords + 368, kFound);
    PutF32(game::kUnitRecords + 64, 30.0f);
    StandIns s;
    // The target moved by (2, 0, 0) in the frame; lead k = 30 / 15 = 2.
    CentreAt(s, kFound, {3.0f, 8.0f, -5.0f, 1.0f});
    s.Add(game::kAtan2, StandIns::ReturnsFloat(0.5f));
    s.Add(game::kArcSin, StandIns::ReturnsFloat(k.asin));
    s.Add(game::kSetState);
    AddWraps(s);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuest(ctx, game::kSearchState);
    // The led point is the new centre plus movement times lead: (3, 8, -5) + 2 * (2, 0, 0) = (7,
    // 8, -5). Less the body's position (1, 8, 1) this gives (6, 0, -6), the source of the atan2
    // arguments checked next.
    EXPECT_EQ(GetVec(game::kUnitRecords + 272), (std::vector<float>{7.0f, 8.0f, -5.0f, 1.0f}));
    EXPECT_EQ(Float(s.Calls(game::kAtan2)[0].fpr[0]), 6.0f);
    EXPECT_EQ(Float(s.Calls(game::kAtan2)[0].fpr[1]), -6.0f);
    EXPECT_EQ(s.Calls(game::kArcSin)[0].fpr[0], 0u) << "V.y / len with V.y = 0";
    EXPECT_EQ(GetF32(game::kUnitRecords + 60), 0.75f);
    EXPECT_EQ(GetF32(game::kUnitRecords + 56), k.pitch);
    ExpectState(s, 0, game::kYawTurn);
    EXPECT_EQ(Get32(game::kUnitRecords + 368), kFound);
  }
}

struct TurnCase {
  // The error e is the wanted angle minus the current one. When aligned is true the rate must
  // become 0 and the angle must stay as it was.
  float e, rate_before, rate_after, angle_after;
  bool aligned;
};

TEST(SearchingTurret, YawAndPitchTurnsAlignStrictlyDampTheRateAndEndInTheFireStep) {
  Rows rows({game::kYawTurn, game::kPitchTurn});
  // Limits +0.5 / -0.25, damping 0.5, gain 0.5 for both turns.
  for (u32 base : {0x0043E0B8u, 0x0043E0C8u}) {
    PutF32(base, 0.5f);
    PutF32(base + 4, 0.25f);
    PutF32(base + 8, 0.5f);
    PutF32(base + 12, 0.5f);
  }
  // clang-format off
  const std::vector<TurnCase> cases = {
      {0.0f, 0.75f, 0.0f, 0.125f, true},    {0.25f, 0.75f, 0.0f, 0.125f, true},
      {-0.125f, 0.75f, 0.0f, 0.125f, true}, {0.5f, 0.5f, 0.5f, 0.625f, false},
      {-0.25f, 1.0f, 0.375f, 0.5f, false},
  };
  // clang-format on
  struct Turn {
    u32 fn, wanted, rate, angle, next;
  };
  for (const Turn& t :
       {Turn{game::kYawTurn, 60, 48, 36, game::kPitchTurn}, Turn{game::kPitchTurn, 56, 52, 32, game::kSearchState}}) {
    for (const TurnCase& k : cases) {
      SCOPED_TRACE(::testing::Message() << "fn " << std::hex << t.fn << std::dec << " e " << k.e);
      LayUnit();
      Put32(game::kUnitRecords + 368, kFound);
      PutF32(game::kUnitRecords + t.wanted, 0.125f + k.e);
      PutF32(kBody + t.angle, 0.125f);
      PutF32(game::kUnitRecords + t.rate, k.rate_before);
      StandIns s;
      AddWraps(s);
      s.Add(game::kSetState);
      s.Add(game::kFireStep);
      Context ctx = NewGuestContext();
      SetArgs(ctx, {game::kUnitRecords, kBody});
      CallGuest(ctx, t.fn);
      EXPECT_EQ(GetF32(game::kUnitRecords + t.rate), k.rate_after);
      EXPECT_EQ(GetF32(kBody + t.angle), k.angle_after);
      if (k.aligned) {
        ExpectState(s, 0, t.next);
      } else {
        EXPECT_TRUE(s.Calls(game::kSetState).empty());
      }
      // The aligned pitch turn drops the candidate, so the search state that follows looks for a
      // target again and does not go on aiming. The yaw turn has to keep it.
      EXPECT_EQ(Get32(game::kUnitRecords + 368), k.aligned && t.fn == game::kPitchTurn ? 0u : kFound);
      // The fire step runs once per turn call, whether the turret is aligned or still turning.
      ASSERT_EQ(s.Calls(game::kFireStep).size(), 1u);
      EXPECT_EQ(s.Calls(game::kFireStep)[0].Arg(0), game::kUnitRecords);
      EXPECT_EQ(s.Calls(game::kFireStep)[0].Arg(1), kBody);
    }
  }
}

TEST(SearchingTurret, FireStepPausesHoldsOnABlockedLineAndFiresEveryEighthStep) {
  Rows rows({game::kFireStep});
  struct Case {
    i32 pause, burst;
    u64 blocked;
    i32 pause_after, burst_after;
    bool fires, draws;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {2, 5, 0, 1, 5, false, false},  {0, 5, 1, 0, 5, false, false}, {0, 0, 0, 50, 40, false, true},
      {0, -3, 0, 50, 40, false, true}, {0, 10, 0, 0, 9, false, false}, {0, 9, 0, 0, 8, true, false},
      {0, 1, 0, 0, 0, true, false},
      {0, 33, 0, 0, 32, true, false},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "pause " << k.pause << " burst " << k.burst);
    LayUnit();
    Put32(game::kUnitRecords + 16, static_cast<u32>(k.pause));
    Put32(game::kUnitRecords + 20, static_cast<u32>(k.burst));
    StandIns s;
    s.Add(game::kLineBlocked, StandIns::Returns(k.blocked));
    s.Add(game::kRandom, StandIns::Returns(7));  // 40 + 5 * (7 mod 5) = 50
    s.Add(game::kFire);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuest(ctx, game::kFireStep);
    EXPECT_EQ(static_cast<i32>(Get32(game::kUnitRecords + 16)), k.pause_after);
    EXPECT_EQ(static_cast<i32>(Get32(game::kUnitRecords + 20)), k.burst_after);
    EXPECT_EQ(s.Calls(game::kRandom).size(), k.draws ? 1u : 0u);
    ASSERT_EQ(s.Calls(game::kFire).size(), k.fires ? 1u : 0u);
    if (k.fires) {
      const RecordedCall& r = s.Calls(game::kFire)[0];
      EXPECT_EQ(r.Arg(0), game::kUnitRecords);
      EXPECT_EQ(r.Arg(1), kBody);
      for (int n = 2; n < 5; ++n) EXPECT_EQ(r.Arg(n), 0u);
    }
    if (k.pause > 0) {
      EXPECT_TRUE(s.Calls(game::kLineBlocked).empty());
    } else {
      // The line is tested before the burst counter is looked at, so the call is expected even in
      // the rows that merely start a new pause.
      EXPECT_EQ(s.Calls(game::kLineBlocked)[0].Arg(0), game::kUnitRecords);
    }
  }
}

TEST(SearchingTurret, OneFrameThroughTheStepTurnFireStepAndWeaponFire) {
  Rows rows({game::kUnitUpdate, game::kYawTurn, game::kFireStep, game::kLineBlocked, game::kFire});
  LayUnit();
  Put32(game::kUnitRecords + 116, 0x000C0000);
  // The step takes the state routine from offset 184 and the ones at 196 and 200 after it. The
  // movement slot at 192 is zero and must be passed over.
  Put32(game::kUnitRecords + 184, game::kYawTurn);
  Put32(game::kUnitRecords + 192, 0);
  Put32(game::kUnitRecords + 196, 0x00170300);
  Put32(game::kUnitRecords + 200, 0x00170400);
  Put32(game::kUnitRecords + 20, 1);  // the last counted step of the burst: a volley
  Put16(game::kUnitRecords + 108, 6);
  PutF32(game::kUnitRecords + 60, 1.0f);
  PutF32(kBody + 36, 0.5f);
  // The error will be 1.0 - 0.5 = 0.5, outside this window of 0.25, so the yaw turns in this frame
  // and no state change is expected.
  for (u32 at : {0x0043E0B8u, 0x0043E0BCu}) PutF32(at, 0.25f);
  PutF32(0x0043E0C0, 0.5f);
  PutF32(0x0043E0C4, 0.5f);
  // Weapon 0: three mounts from mount 4, mount 5 absent.
  Put8(game::kUnitRecords + 6, 1);
  Put16(kParams + 176, 40);
  // The high digit is the number of mounts and the low digit the first one: 0x34 covers mounts 4,
  // 5 and 6. Mount 5 gets no part pointer at entry offset 64 and is left out, so two objects are
  // spawned.
  Put8(kParams + 179, 0x34);
  Put32(game::kMountTable, kMounts);
  Put32(kMounts + 1920 + 80 * 4 + 64, 0x01200000);
  Put32(kMounts + 1920 + 80 * 6 + 64, 0x01200100);
  StandIns s;
  AddWraps(s);
  s.Add(game::kFlatDistance, StandIns::ReturnsFloat(12.0f));
  CentreAt(s, kTarget, {5.0f, 5.0f, 5.0f, 1.0f});
  s.Add(game::kProbe, StandIns::Returns(0));
  int spawned = 0;
  s.Add(game::kSpawnAtMount,
        [&spawned](Context& c) { c.gpr[lifted::kV0] = 0x01300000 + 0x200 * static_cast<u32>(spawned++); });
  s.Add(0x00170300);
  s.Add(0x00170400);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kUnitRecords});
  CallGuest(ctx, game::kUnitUpdate);
  // The order shows the frame's path: the distance to the target, the yaw turn with its difference
  // and sum, the line test with centre and probe, the two spawns, and last the two routines from
  // the record.
  ASSERT_TRUE(CallsAre(s, {game::kFlatDistance, game::kDifference, game::kAngleSum, game::kCentre, game::kProbe,
                           game::kSpawnAtMount, game::kSpawnAtMount, 0x00170300, 0x00170400}));
  EXPECT_EQ(spawned, 2) << "one object per present mount of weapon 0";
  EXPECT_EQ(s.Calls(game::kSpawnAtMount)[0].Arg(4), kMounts + 1920 + 80 * 4);
  EXPECT_EQ(s.Calls(game::kSpawnAtMount)[1].Arg(4), kMounts + 1920 + 80 * 6);
  EXPECT_EQ(s.Calls(game::kSpawnAtMount)[0].Arg(0), 40u);
  // e = 0.5: rate (0 - 0) + 0.25, yaw 0.75; the burst ends at 0 and the state timer counts.
  EXPECT_EQ(GetF32(game::kUnitRecords + 48), 0.25f);
  EXPECT_EQ(GetF32(kBody + 36), 0.75f);
  EXPECT_EQ(Get32(game::kUnitRecords + 20), 0u);
  EXPECT_EQ(Get16(game::kUnitRecords + 108), 7);
  EXPECT_EQ(GetF32(game::kUnitRecords + 228), 12.0f);
}

// ---- tracking turret ----

void LayTracking() {
  LayUnit();
  // The target centre of the previous frame. A test that returns this same point for the target
  // has no movement and so no lead.
  PutVec(game::kUnitRecords + 272, {1.0f, 8.0f, -5.0f, 1.0f});
  // The tuning words of the tracking state. The 0.25 is added to the yaw angle and the 0.125 to
  // the pitch angle, and the pair -1 and 1 bounds the pitch.
  PutF32(0x0043E0D8, 0.25f);
  PutF32(0x0043E0DC, 0.5f);
  PutF32(0x0043E0E0, 0.5f);
  PutF32(0x0043E0E4, 0.125f);
  PutF32(0x0043E0E8, -1.0f);
  PutF32(0x0043E0EC, 1.0f);
  PutF32(0x0043E0F0, 0.5f);
  PutF32(0x0043E0F4, 0.5f);
  // Both turn steps: damping 0.5, gain 0.5, bounds 1 / -1, steps 2.
  for (u32 base : {0x0043E0F8u, 0x0043E110u}) {
    PutF32(base, 0.5f);
    PutF32(base + 4, 0.5f);
    PutF32(base + 8, 1.0f);
    PutF32(base + 12, 2.0f);
    PutF32(base + 16, -1.0f);
    PutF32(base + 20, 2.0f);
  }
}

TEST(TrackingTurret, SetUpClearsMovementDrawsTheFireTimerAndNamesTracking) {
  Rows rows({kTrackSetup});
  LayUnit();
  Put32(game::kUnitRecords + 192, 1);
  StandIns s;
  // The draw is taken modulo 5, so 9 counts as 4 and the timer becomes 180 + 300 = 480. The
  // possible timers run from 180 to 480 in steps of 75.
  s.Add(game::kRandom, StandIns::Returns(9));  // 180 + 75 * 4
  s.Add(game::kSetState);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kUnitRecords, kBody});
  CallGuest(ctx, kTrackSetup);
  EXPECT_EQ(Get32(game::kUnitRecords + 192), 0u);
  EXPECT_EQ(Get32(game::kUnitRecords + 16), 480u);
  ExpectState(s, 0, game::kTracking);
  EXPECT_TRUE(CallsAre(s, {game::kRandom, game::kSetState}));
}

TEST(TrackingTurret, OutOfRangeDoesNothingButStoreTheDistance) {
  Rows rows({game::kTracking});
  LayTracking();
  Put32(game::kUnitRecords + 16, 5);
  StandIns s;
  // The smallest float above 400 is already out of range, while the next test passes exactly 400
  // and is still tracked. That fixes the comparison to the last bit.
  s.Add(game::kTargetDistance, StandIns::ReturnsFloat(std::nextafter(400.0f, 1000.0f)));
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kUnitRecords, kBody});
  CallGuest(ctx, game::kTracking);
  EXPECT_TRUE(CallsAre(s, {game::kTargetDistance}));
  EXPECT_EQ(GetF32(game::kUnitRecords + 64), std::nextafter(400.0f, 1000.0f));
  EXPECT_EQ(Get32(game::kUnitRecords + 16), 5u);
  // The stored centre stays as it was too, so an out-of-range frame does not feed the lead
  // calculation.
  EXPECT_EQ(GetVec(game::kUnitRecords + 272), (std::vector<float>{1.0f, 8.0f, -5.0f, 1.0f}));
}

TEST(TrackingTurret, YawOutsideItsWindowTurnsOnlyTheYaw) {
  Rows rows({game::kTracking, game::kVectorSub, game::kAdd});
  struct Case {
    float yaw, yaw_after;
  };
  // e = 0.75 - yaw; rate (0.5 - 0.25) + 0.5 * e; a = yaw + rate, wrapped by 2 above 1.
  for (const Case& k : std::vector<Case>{{0.0f, 0.625f}, {-0.5f, 0.375f}}) {
    LayTracking();
    Put32(game::kUnitRecords + 16, 5);
    PutF32(game::kUnitRecords + 48, 0.5f);
    PutF32(kBody + 36, k.yaw);
    // A marker that the pitch part would replace if it ran.
    PutF32(game::kUnitRecords + 56, 9.0f);
    StandIns s;
    s.Add(game::kTargetDistance, StandIns::ReturnsFloat(400.0f));
    CentreAt(s, kTarget, {1.0f, 8.0f, -5.0f, 1.0f});
    s.Add(game::kAtan2, StandIns::ReturnsFloat(0.5f));
    s.Add(game::kArcSin);
    AddWraps(s);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuest(ctx, game::kTracking);
    EXPECT_TRUE(s.Calls(game::kArcSin).empty());
    EXPECT_EQ(GetF32(game::kUnitRecords + 60), 0.75f);
    EXPECT_EQ(GetF32(kBody + 36), k.yaw_after);
    EXPECT_EQ(GetF32(game::kUnitRecords + 56), 9.0f) << "pitch part skipped";
    // The fire timer goes down even in a frame that ends after the yaw turn.
    EXPECT_EQ(Get32(game::kUnitRecords + 16), 4u);
  }
  // A yaw stepped past the upper bound is wrapped: wanted 0.5 + 1.375, e = 1.0, rate 0.25 + 0.5,
  // 0.875 + 0.75 = 1.625 above 1: - 2.
  LayTracking();
  PutF32(game::kUnitRecords + 48, 0.5f);
  PutF32(kBody + 36, 0.875f);
  PutF32(0x0043E0D8, 1.375f);
  StandIns s;
  s.Add(game::kTargetDistance, StandIns::ReturnsFloat(1.0f));
  CentreAt(s, kTarget, {1.0f, 8.0f, -5.0f, 1.0f});
  s.Add(game::kAtan2, StandIns::ReturnsFloat(0.5f));
  AddWraps(s);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kUnitRecords, kBody});
  CallGuest(ctx, game::kTracking);
  EXPECT_EQ(GetF32(game::kUnitRecords + 48), 0.75f);
  EXPECT_EQ(GetF32(kBody + 36), -0.375f);
}

TEST(TrackingTurret, AlignedWithTimerZeroHandsOverAndLowersTheNewTimerAtOnce) {
  Rows rows({game::kTracking, game::kVectorSub, game::kAdd});
  LayTracking();
  Put32(game::kUnitRecords + 16, 0);
  // Both angles are laid exactly on their wanted values, 0.5 + 0.25 for the yaw and 0.125 + 0.125
  // for the pitch. With no error left the state can hand over in this call, and the rate of 3.0
  // has to be cleared.
  PutF32(kBody + 36, 0.75f);
  PutF32(kBody + 32, 0.25f);
  PutF32(game::kUnitRecords + 52, 3.0f);
  StandIns s;
  s.Add(game::kTargetDistance, StandIns::ReturnsFloat(30.0f));
  // The target has moved by (2, 0, 0) since the stored centre, and the distance of 30 gives a lead
  // of 30 / 15 = 2.
  CentreAt(s, kTarget, {3.0f, 8.0f, -5.0f, 1.0f});
  s.Add(game::kAtan2, StandIns::ReturnsFloat(0.5f));
  s.Add(game::kArcSin, StandIns::ReturnsFloat(0.125f));
  AddWraps(s);
  s.Add(game::kSetState);
  s.Add(game::kRandom, StandIns::Returns(3));
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kUnitRecords, kBody});
  CallGuest(ctx, game::kTracking);
  // L = (3, 8, -5) + (2, 0, 0) * 2 = (7, 8, -5); V = (6, 0, -6).
  EXPECT_EQ(Float(s.Calls(game::kAtan2)[0].fpr[0]), 6.0f);
  EXPECT_EQ(Float(s.Calls(game::kAtan2)[0].fpr[1]), -6.0f);
  EXPECT_EQ(s.Calls(game::kArcSin)[0].fpr[0], 0u);
  EXPECT_EQ(GetF32(game::kUnitRecords + 56), 0.25f);
  EXPECT_EQ(GetF32(game::kUnitRecords + 52), 0.0f);
  ExpectState(s, 0, game::kTrackFire);
  // The new timer is drawn and then lowered in the same call: 180 + 225 = 405 becomes 404. The
  // timer step therefore comes after the hand-over.
  EXPECT_EQ(Get32(game::kUnitRecords + 16), 404u) << "180 + 75 * 3, less one";
  // Tracking stores the plain centre here, unlike the search state, which stores the led point.
  // The next frame then measures the target's true movement.
  EXPECT_EQ(GetVec(game::kUnitRecords + 272), (std::vector<float>{3.0f, 8.0f, -5.0f, 1.0f}))
      << "the centre at the close";
  EXPECT_EQ(GetF32(game::kUnitRecords + 64), 30.0f);
}

TEST(TrackingTurret, FireStateSectorLineOfFireAndShot) {
  Rows rows({game::kTrackFire});
  struct Case {
    float yaw, pitch;
    u64 blocked;
    bool in_sector, fires;
  };
  // lo = 1 - 0.5 = 0.5, hi = 1 + 0.5 = 1.5, pitch floor 0.
  // clang-format off
  const std::vector<Case> cases = {
      {1.0f, 0.25f, 0, true, false},   {0.5f, 0.25f, 0, false, true}, {1.5f, 0.25f, 0, false, true},
      {1.0f, 0.0f, 0, false, true},    {1.0f, 0.0f, 1, false, false},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "yaw " << k.yaw << " pitch " << k.pitch);
    LayUnit();
    Put32(kBody + 188, 0x01004000);
    // The sector is centred on the yaw of the placement block and not on the body's current yaw,
    // so it stays put while the turret turns.
    PutF32(0x01004000 + 20, 1.0f);
    PutF32(0x0043E168, -0.5f);
    PutF32(0x0043E16C, 0.5f);
    PutF32(0x0043E170, 0.0f);
    PutF32(kBody + 36, k.yaw);
    PutF32(kBody + 32, k.pitch);
    Put32(game::kUnitRecords + 16, 7);
    StandIns s;
    AddWraps(s);
    s.Add(game::kSetState);
    s.Add(game::kLineBlocked, StandIns::Returns(k.blocked));
    s.Add(game::kFire);
    s.Add(game::kRandom, StandIns::Returns(1));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuest(ctx, game::kTrackFire);
    if (k.in_sector) {
      ASSERT_TRUE(CallsAre(s, {game::kAngleSum, game::kAngleSum, game::kSetState}));
      ExpectState(s, 0, game::kTracking);
      // Going back to tracking without a shot leaves the timer alone. A new one is drawn after
      // firing.
      EXPECT_EQ(Get32(game::kUnitRecords + 16), 7u);
    } else if (!k.fires) {
      ASSERT_TRUE(CallsAre(s, {game::kAngleSum, game::kAngleSum, game::kLineBlocked}));
      // With a blocked line the unit stays in the fire state, timer and state unchanged, and can
      // test the line again on its next call.
      EXPECT_EQ(Get32(game::kUnitRecords + 16), 7u);
    } else {
      ASSERT_TRUE(CallsAre(s, {game::kAngleSum, game::kAngleSum, game::kLineBlocked, game::kFire, game::kRandom,
                               game::kSetState}));
      for (int n = 2; n < 5; ++n) EXPECT_EQ(s.Calls(game::kFire)[0].Arg(n), 0u);
      // A draw of 1 gives 180 + 75 = 255.
      EXPECT_EQ(Get32(game::kUnitRecords + 16), 255u);
      ExpectState(s, 0, game::kTracking);
    }
  }
}

TEST(TrackingTurret, CountdownAndTurnOnlyStates) {
  Rows rows({kCountdown, kYawOnly, game::kTurnOnlyPitch});
  struct Count {
    i32 t, after;
    bool hands_over;
  };
  // The hand-over happens in a call that finds the timer at 0 or below. A timer of 1 just drops to
  // 0 and hands over one call later. A negative timer is not lowered further, so -3 stays.
  for (const Count& k : std::vector<Count>{{1, 0, false}, {0, 0, true}, {-3, -3, true}, {5, 4, false}}) {
    Put32(game::kUnitRecords + 16, static_cast<u32>(k.t));
    StandIns s;
    s.Add(game::kSetState);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuest(ctx, kCountdown);
    EXPECT_EQ(static_cast<i32>(Get32(game::kUnitRecords + 16)), k.after);
    EXPECT_EQ(s.Calls(game::kSetState).size(), k.hands_over ? 1u : 0u);
    if (k.hands_over) ExpectState(s, 0, game::kTrackFire);
  }
  struct Turn {
    // Here k is the address of the turn's eight tuning words.
    u32 fn, wanted, rate, angle, k, next;
  };
  for (const Turn& t : {Turn{kYawOnly, 60, 48, 36, 0x0043E128, game::kTurnOnlyPitch},
                        Turn{game::kTurnOnlyPitch, 56, 52, 32, 0x0043E148, game::kTracking}}) {
    // Window 0.5 / 0.5, damping 0.5, gain 0.5, bounds 1 / -1, steps 2.
    const float consts[8] = {0.5f, 0.5f, 0.5f, 0.5f, 1.0f, 2.0f, -1.0f, 2.0f};
    for (u32 i = 0; i < 8; ++i) PutF32(t.k + 4 * i, consts[i]);
    // An error of 0.25 lies within the window and ends the turn with the rate cleared. An error of
    // 0.75 lies outside and takes one step. Neither turn makes a call to the fire step, unlike the
    // turns of the searching turret.
    for (float e : {0.25f, 0.75f}) {
      LayUnit();
      PutF32(game::kUnitRecords + t.wanted, 0.25f + e);
      PutF32(kBody + t.angle, 0.25f);
      PutF32(game::kUnitRecords + t.rate, 0.5f);
      StandIns s;
      AddWraps(s);
      s.Add(game::kSetState);
      Context ctx = NewGuestContext();
      SetArgs(ctx, {game::kUnitRecords, kBody});
      CallGuest(ctx, t.fn);
      if (e == 0.25f) {
        EXPECT_EQ(GetF32(game::kUnitRecords + t.rate), 0.0f);
        EXPECT_EQ(GetF32(kBody + t.angle), 0.25f);
        ExpectState(s, 0, t.next);
      } else {
        // (0.5 - 0.25) + 0.375 = 0.625; 0.25 + 0.625 = 0.875.
        EXPECT_EQ(GetF32(game::kUnitRecords + t.rate), 0.625f);
        EXPECT_EQ(GetF32(kBody + t.angle), 0.875f);
        EXPECT_TRUE(s.Calls(game::kSetState).empty());
      }
    }
  }
}

// ---- chance-fire and root-motion units ----

TEST(ChanceFireUnit, StartFlagsTheBodyAndFiringOnlyWhileEngagedAndLucky) {
  Rows rows({kChanceStart, game::kChanceFire});
  LayUnit();
  // Two bits are set beforehand, so the expected 0x0205 shows that the start adds 0x0200 and keeps
  // what was there.
  Put16(kBody + 2, 0x0005);
  {
    StandIns s;
    s.Add(game::kSetState);
    // The start routine returns whatever this last call gives back, so the address must come out
    // unchanged.
    s.Add(game::kPartMask, StandIns::Returns(0x01005000));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    EXPECT_EQ(static_cast<u32>(CallGuest(ctx, kChanceStart, Returns::kWord).Word()), 0x01005000u);
    EXPECT_EQ(Get16(kBody + 2), 0x0205);
    ExpectState(s, 0, game::kChanceFire);
    EXPECT_EQ(s.Calls(game::kPartMask)[0].Arg(0), kBody);
    EXPECT_EQ(s.Calls(game::kPartMask)[0].Arg(1), 1u);
    EXPECT_EQ(s.Calls(game::kPartMask)[0].Arg(2), 0u);
  }

  struct Case {
    u32 mode;
    u64 roll;
    bool fires;
  };
  // The mode word must have 0x00080000 set, the bit that kToggleBit51 handles, before a chance is
  // drawn at all. With the bit set, a roll of 0 ends the call and another value fires.
  for (const Case& k : std::vector<Case>{{0x00040000, 1, false}, {0x00080000, 0, false}, {0x00080000, 1, true}}) {
    Put32(game::kUnitRecords + 116, k.mode);
    StandIns f;
    f.Add(game::kChance, StandIns::Returns(k.roll));
    CentreAt(f, kTarget, {1, 2, 3, 1});
    f.Add(game::kFire, StandIns::Returns(0x55));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    const i32 v0 = CallGuest(ctx, game::kChanceFire, Returns::kWord).Word();
    if (k.mode == 0x00040000) {
      EXPECT_TRUE(f.Order().empty()) << "no draw while not engaged";
      EXPECT_EQ(v0, 0);
      continue;
    }
    EXPECT_EQ(f.Calls(game::kChance)[0].Arg(2), 0u);
    if (!k.fires) {
      ASSERT_TRUE(CallsAre(f, {game::kChance}));
      EXPECT_EQ(v0, 0);
      continue;
    }
    ASSERT_TRUE(CallsAre(f, {game::kChance, game::kCentre, game::kFire}));
    const RecordedCall& r = f.Calls(game::kFire)[0];
    EXPECT_EQ(r.Arg(2), 0u);
    // The fire call must get the very buffer into which the target's centre was written, so the
    // shot goes towards that point.
    EXPECT_EQ(r.Arg(3), f.Calls(game::kCentre)[0].Arg(0));
    EXPECT_EQ(r.Arg(4), 0u);
  }
}

TEST(RootMotionUnit, StartClearsTheTargetAndMovingHandsTheAreaOnToTheTarget) {
  Rows rows({kRootStart, game::kRootState});
  LayUnit();
  Put16(kBody + 2, 0x0001);
  StandIns s;
  s.Add(game::kSetState);
  s.Add(game::kStartMotion);
  s.Add(game::kRootMove);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kUnitRecords, kBody});
  CallGuest(ctx, kRootStart);
  // LayUnit had set a target here, so the zero proves that the start routine removes it.
  EXPECT_EQ(Get32(game::kUnitRecords + 304), 0u);
  EXPECT_EQ(Get16(kBody + 2), 0x0201);
  ExpectState(s, 0, game::kRootState);
  EXPECT_EQ(s.Calls(game::kStartMotion)[0].Arg(0), kBody);
  EXPECT_EQ(s.Calls(game::kStartMotion)[0].Arg(1), 2u);
  EXPECT_EQ(s.Calls(game::kStartMotion)[0].Arg(2), 1u);

  // Without a target only the root motion runs.
  ctx = NewGuestContext();
  SetArgs(ctx, {game::kUnitRecords, kBody});
  CallGuest(ctx, game::kRootState);
  ASSERT_EQ(s.Calls(game::kRootMove).size(), 1u);
  EXPECT_EQ(s.Calls(game::kRootMove)[0].Arg(0), game::kUnitRecords);

  // With one: area object 2 of the array.
  const u32 areas = 0x01010000, area = areas + 2 * 384, area_place = 0x01011000, target_place = 0x01012000;
  Put32(game::kObjectTableWord, areas);
  // The body names its area by index, and the address is the array's base plus 384 bytes per
  // object, here areas + 768.
  Put16(kBody + 280, 2);
  Put32(area + 188, area_place);
  Put8(area_place + 60, 9);
  Put32(game::kUnitRecords + 304, kTarget);
  Put32(kTarget + 188, target_place);
  Poison(target_place, 64);
  for (u16 flag : {u16{0x0020}, u16{0x0000}}) {
    Put16(area + 2, static_cast<u16>(flag | 0x0101));
    // The target starts with the opposite of the area's 0x0020 bit, so both directions show a real
    // change: 0x8421 becomes 0x8401 and 0x8401 becomes 0x8421. Its other bits must stay, and the
    // area's 0x0101 must not be copied along.
    Put16(kTarget + 2, static_cast<u16>(flag == 0 ? 0x8421 : 0x8401));
    ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuest(ctx, game::kRootState);
    EXPECT_EQ(Get8(target_place + 60), 9);
    EXPECT_EQ(Get16(kTarget + 2), flag == 0 ? 0x8401 : 0x8421);
    // The byte next to the copied one keeps its poison, so a single byte is handed on.
    EXPECT_EQ(Get8(target_place + 59), 0xCD);
    EXPECT_EQ(s.Calls(game::kRootMove).back().Arg(0), game::kUnitRecords);
  }
}

}  // namespace

namespace {

// The turn step rounds every operation toward zero. Expected bits from a numpy model of the EE
// FPU (each operation in double, truncated toward zero to float32): rate = (0.7 - 0.7 * 0.1) +
// 0.3 * 1.1 = 0x3F75C28F, angle 0.2 + rate = 0x3F947AE1 (round-to-nearest would give 0x3F75C290
// and 0x3F947AE2).
TEST(TrackingTurret, TurnStepRoundsEachOperationTowardZero) {
  Rows rows({kYawOnly});
  // The words are the window (0.5, 0.5), the damping 0.1, the gain 0.3 and the bounds of 10 and
  // -10 with their steps. The bounds are wide enough that no wrap disturbs the rounding under
  // test.
  const float consts[8] = {0.5f, 0.5f, 0.1f, 0.3f, 10.0f, 2.0f, -10.0f, 2.0f};
  for (u32 i = 0; i < 8; ++i) PutF32(0x0043E128 + 4 * i, consts[i]);
  LayUnit();
  PutF32(game::kUnitRecords + 48, 0.7f);
  PutF32(kBody + 36, 0.2f);
  StandIns s;
  // The error is given directly, so no wanted angle has to be laid. At 1.1 it lies outside the
  // window, which makes the step run.
  s.Add(game::kDifference, StandIns::ReturnsFloat(1.1f));
  s.Add(game::kSetState);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kUnitRecords, kBody});
  CallGuest(ctx, kYawOnly);
  // The bits are compared because the two rounding modes differ by one unit in the last place,
  // which a comparison with tolerance would accept.
  EXPECT_EQ(Get32(game::kUnitRecords + 48), 0x3F75C28Fu);
  EXPECT_EQ(Get32(kBody + 36), 0x3F947AE1u);
}

}  // namespace
