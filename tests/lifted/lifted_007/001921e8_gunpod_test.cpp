// Tests of the gun pod effect kind (effect slice 0x1921e8-0x1964c7,
// generated/guest/lifted_007/001921e8.cpp): the shared station counter and station points, the
// init with its shot interval, the turn toward the wanted angles, the shot schedule and point,
// the new target search, the end, the contact codes and the update's travel, station, range,
// target and end paths. The vector routines, the point move, the body centre and the hit-test
// switch run for real; the angle routines, rand, the target search, the object spawner and the
// pod's own routines are recording stand-ins where a test says so.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "generated/accessors.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;

// Besides the records used by the effect itself, kT stands for a target body and kO for another
// effect met in a contact.
constexpr u32 kE = 0x00400000, kP = 0x00401000, kD = 0x00402000, kL = 0x00403000, kT = 0x00404000,
              kO = 0x00405000;

// Lists the float lanes as little-endian bytes, so that guest memory and captured windows can be
// compared exactly, bit for bit.
std::vector<u8> FloatBytes(std::initializer_list<float> lanes) {
  std::vector<u8> bytes;
  for (float f : lanes) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<u8>(Bits(f) >> (8 * i)));
  }
  return bytes;
}

// E with its descriptor, parameter and launch records; wide angle bounds; no spin.
void LayRecords() {
  // Covers all six records up to and including kO. The rates at D+128 are thereby zero, which is
  // what keeps the angles from spinning.
  PutBytes(kE, std::vector<u8>(0x6000, 0));
  Put32(kE + 68, kD);
  Put32(kE + 72, kP);
  Put32(kE + 76, kL);
  // The pod has its own table of bounds, with one row per angle: upper bound, step down, lower
  // bound, step up. Bounds this wide leave the angles alone.
  for (u32 i = 0; i < 3; ++i) {
    PutF32(0x43F6C0 + 16 * i, 100), PutF32(0x43F6C4 + 16 * i, 1);
    PutF32(0x43F6C8 + 16 * i, -100), PutF32(0x43F6CC + 16 * i, 1);
  }
}

// The counter is a global, not a field of the pod, so successive calls hand out successive
// stations whichever pod asks.
TEST(GunPod, StationCounterCyclesAndStationPointsFaceTheTarget) {
  UseGameFunctions();
  lifted::Context ctx = NewGuestContext();
  StandIns stand_ins;
  // Writes the angles through the first argument, so they land wherever the guest asked. The yaw
  // of 1.25 must then go into the half turn, whose result replaces it at E+244.
  stand_ins.Add(game::kAnglesOf, [](lifted::Context& c) {
    PutVec(static_cast<u32>(c.gpr[lifted::kA0]), 0.5f, 1.25f, 0, 0);
  });
  stand_ins.Add(game::kHalfTurn, StandIns::ReturnsFloat(-1.75f));
  LayRecords();
  // Starts away from zero so that the clear has something to undo.
  Put32(game::kStationCounter, 4);
  SetArgs(ctx, {});
  CallGuest(ctx, game::kStationCounterClear);
  EXPECT_EQ(Get32(game::kStationCounter), 0u);
  // A different length for each direction makes the resulting z tell which entry was used.
  for (u32 k = 0; k < 6; ++k) PutVec(game::kStationDirections + 16 * k, 0, 0, static_cast<float>(k + 1), 0);
  Put32(kE + 212, kT);
  PutVec(kT + 16, 10, 20, 30, 3);
  // The counter is advanced before it is used, so the first call after a clear gets station 1 and
  // station 0 comes after 5.
  const u32 stations[] = {1, 2, 3, 4, 5, 0, 1};
  for (u32 call = 0; call < 7; ++call) {
    SetArgs(ctx, {kE});
    CallGuest(ctx, game::kPodStation);
    // For station 1 the target at (10, 20, 30) gives y = 20 - 2.5 = 17.5 and z = 30 + 45 × 2 =
    // 120.
    const u32 k = stations[call];
    EXPECT_EQ(Get32(game::kStationCounter), k);
    // (10, 20 - 2.5, 30) + 45 × (0, 0, k + 1); w the target's.
    EXPECT_EQ(GetBytes(kE + 224, 16), FloatBytes({10, 17.5f, 30 + 45.0f * static_cast<float>(k + 1), 3}));
    EXPECT_EQ(stand_ins.Calls(game::kAnglesOf).back().Arg(0), kE + 240);
    EXPECT_EQ(stand_ins.Calls(game::kAnglesOf).back().Arg(1), game::kStationDirections + 16 * k);
    EXPECT_EQ(stand_ins.Calls(game::kHalfTurn).back().fpr[0], Bits(1.25f));
    EXPECT_EQ(GetF32(kE + 244), -1.75f);
  }
  // No target: the counter still advances; nothing else is written.
  Put32(kE + 212, 0);
  // The counter lies outside this range, so its step from 1 to 2 is checked separately from the
  // untouched pod.
  MemorySnapshot snap({{kE, 0x100}});
  SetArgs(ctx, {kE});
  CallGuest(ctx, game::kPodStation);
  EXPECT_EQ(Get32(game::kStationCounter), 2u);
  EXPECT_EQ(snap.ChangesOutside({}), "");
}

// Pairs a raw random number with the shot interval that init must store at E+192.
struct IntervalCase {
  u32 rand, interval;
};
// The rows fit 10 + (rand >> 14) % 7, an interval of 10 to 16 frames. 114687 >> 14 is 6, the
// largest remainder, giving 16; one more makes 7, which wraps to 0 and gives 10. The largest input
// shifts to 131071, whose remainder is 3.
constexpr IntervalCase kIntervals[] = {{114687, 16}, {16383, 10}, {114688, 10}, {0x7FFFFFFF, 10 + 3}};

TEST(GunPod, InitTakesItsStationAndDrawsTheShotInterval) {
  UseGameFunctions();
  for (const IntervalCase& k : kIntervals) {
    lifted::Context ctx = NewGuestContext();
    StandIns stand_ins;
    stand_ins.Add(game::kPodStation);
    stand_ins.Add(game::kRandom, StandIns::Returns(k.rand));
    LayRecords();
    // A decoy: the pod's life must come from P+0, not from the descriptor, which the drifting
    // particle uses for its life.
    Put16(kD + 8, 99);
    Put16(kP + 0, 25);
    Put32(kL + 80, kT), Put32(kL + 84, 0x1234), Put32(kL + 88, 0x5678);
    // E+66 arrives holding the value for E+40 and is then reused as the station state. Init must
    // copy the 7 out before it clears the halfword to 0, the travelling state.
    Put16(kE + 66, 7);
    SetArgs(ctx, {kE});
    CallGuest(ctx, game::kGunPodInit);
    EXPECT_EQ(Get8(kE + 40), 7u);
    EXPECT_EQ(Get8(kE + 43), 1u);
    EXPECT_EQ(Get16(kE + 8), 25u);
    EXPECT_EQ(Get32(kE + 48), game::kPodUpdate);
    EXPECT_EQ(Get32(kE + 52), game::kSharedHit);
    EXPECT_EQ(Get32(kE + 56), 0u);
    EXPECT_EQ(Get32(kE + 212), kT);
    EXPECT_EQ(Get32(kE + 216), 0x1234u);
    EXPECT_EQ(Get32(kE + 220), 0x5678u);
    EXPECT_EQ(Get16(kE + 66), 0u);
    EXPECT_EQ(Get32(kE + 252), game::kPodContact);
    EXPECT_EQ(Get32(kE + 192), k.interval) << k.rand;
    // The station is taken first and the interval drawn after it, with a single random number per
    // pod.
    EXPECT_TRUE(CallsAre(stand_ins, {game::kPodStation, game::kRandom}));
  }
  // A launch record at 0xFFFFFFF0: the launch words stay.
  lifted::Context ctx = NewGuestContext();
  StandIns stand_ins;
  stand_ins.Add(game::kPodStation);
  stand_ins.Add(game::kRandom, StandIns::Returns(0));
  LayRecords();
  Put32(kE + 76, 0xFFFFFFF0u);
  // The 3 would be lost if init copied launch words here. This pointer is not null, so it is a
  // case of its own.
  Put32(kE + 212, 3);
  SetArgs(ctx, {kE});
  CallGuest(ctx, game::kGunPodInit);
  EXPECT_EQ(Get32(kE + 212), 3u);
}

// Aligned counts the angles within tolerance, and the tolerance itself still counts as within. In
// the second row 0.15 exceeds the pitch limit of 0.1 while -0.4 just meets the yaw limit, giving
// 1. The sign of the difference selects which limit applies.
struct TurnCase {
  float pitch_diff, yaw_diff;
  u32 aligned;
};
// Tolerances: pitch 0.1 (positive), 0.2 (negative); yaw 0.3, 0.4.
constexpr TurnCase kTurns[] = {
    {.pitch_diff = 0.1f, .yaw_diff = 0.3f, .aligned = 2},
    {.pitch_diff = 0.15f, .yaw_diff = -0.4f, .aligned = 1},
    {.pitch_diff = -0.2f, .yaw_diff = -0.5f, .aligned = 1},
    {.pitch_diff = -0.25f, .yaw_diff = 0.5f, .aligned = 0},
};

TEST(GunPod, TurnClosesAQuarterOfAnOutOfToleranceDifference) {
  UseGameFunctions();
  for (const TurnCase& k : kTurns) {
    lifted::Context ctx = NewGuestContext();
    StandIns stand_ins;
    // The scripted results are handed out in call order, so this relies on pitch being measured
    // before yaw.
    stand_ins.Add(game::kDifference,
                  StandIns::Script({StandIns::ReturnsFloat(k.pitch_diff), StandIns::ReturnsFloat(k.yaw_diff)}));
    // Matches neither a current nor a wanted angle, so a stored 9 can only be the turn routine's
    // result.
    stand_ins.Add(game::kTurnToward, StandIns::ReturnsFloat(9.0f));
    LayRecords();
    PutF32(0x43F6F0, 0.1f), PutF32(0x43F6F4, 0.2f), PutF32(0x43F6F8, 0.3f), PutF32(0x43F6FC, 0.4f);
    PutF32(kE + 144, 1), PutF32(kE + 148, 2), PutF32(kE + 240, 3), PutF32(kE + 244, 4);
    SetArgs(ctx, {kE});
    EXPECT_EQ(CallGuest(ctx, game::kPodTurn, Returns::kWord).v0, k.aligned);
    const auto& diff = stand_ins.Calls(game::kDifference);
    ASSERT_EQ(diff.size(), 2u);
    // The wanted angle comes first and the current one second; swapping them would reverse the
    // sign of the difference and so pick the other tolerance.
    EXPECT_EQ(diff[0].fpr[0], Bits(3.0f));
    EXPECT_EQ(diff[0].fpr[1], Bits(1.0f));
    EXPECT_EQ(diff[1].fpr[0], Bits(4.0f));
    EXPECT_EQ(diff[1].fpr[1], Bits(2.0f));
    const auto& turns = stand_ins.Calls(game::kTurnToward);
    // Counts turn calls separately from angles, because an aligned angle makes no call: when just
    // the yaw is off, its call is number 0.
    size_t t = 0;
    const float diffs[] = {k.pitch_diff, k.yaw_diff};
    for (u32 angle = 0; angle < 2; ++angle) {
      // Works out the expected outcome from the tolerances, independently of the aligned count in
      // the table.
      const bool aligned = angle == 0 ? (k.pitch_diff >= 0 ? k.pitch_diff <= 0.1f : -k.pitch_diff <= 0.2f)
                                      : (k.yaw_diff >= 0 ? k.yaw_diff <= 0.3f : -k.yaw_diff <= 0.4f);
      EXPECT_EQ(GetF32(kE + 144 + 4 * angle), aligned ? 1.0f + static_cast<float>(angle) : 9.0f);
      if (aligned) continue;
      ASSERT_LT(t, turns.size());
      EXPECT_EQ(turns[t].fpr[0], Bits(1.0f + static_cast<float>(angle)));
      EXPECT_EQ(turns[t].fpr[1], Bits(3.0f + static_cast<float>(angle)));
      // For a difference of 0.15 the step is 0.0375, and for -0.25 it is -0.0625.
      EXPECT_EQ(turns[t].fpr[2], Bits(diffs[angle] * 0.25f)) << "a quarter, with its sign";
      ++t;
    }
    EXPECT_EQ(turns.size(), t);
  }
}

// A shot falls due when the frames flown divide evenly by the interval, the launch frame included.
TEST(GunPod, ShotsAtMultiplesOfTheIntervalFromAPointAhead) {
  UseGameFunctions();
  // The yaw is turned by half a circle, set to 3 here, and brought back by 6 if it goes beyond 3:
  // 1 + 3 = 4 becomes -2, -1 + 3 stays 2, and 0 + 3 is exactly 3 and stays. With 35 frames left, 5
  // have been flown, which is no multiple of 12.
  struct ShotCase {
    u16 left;
    float yaw, direction_yaw;
    bool shoots;
  };
  // Life 40, interval 12: shots where 40 - left is 0, 12, 24; half turn 3 (minus 6 beyond it).
  for (const ShotCase& k : {ShotCase{40, 1, -2, true}, ShotCase{28, -1, 2, true}, ShotCase{16, 0, 3, true},
                            ShotCase{35, 1, 0, false}}) {
    lifted::Context ctx = NewGuestContext();
    StandIns stand_ins;
    // Returns one fixed direction along z whatever the angles are, so the shot point can be worked
    // out by hand; the angles passed in are checked on their own.
    stand_ins.Add(game::kDirection, [](lifted::Context& c) {
      PutVec(static_cast<u32>(c.gpr[lifted::kA0]), 0, 0, 1, 1);
    });
    // Captures the position behind the fifth argument. The shot point is compared by content, and
    // the loop over the arguments below skips its address.
    stand_ins.Capture(game::kSpawn, {StandIns::AtRegister(lifted::kT0, 12)});
    stand_ins.Add(game::kSpawn);
    LayRecords();
    PutF32(0x43F700, 3), PutF32(0x43F704, 6);
    Put16(kP + 0, 40);
    Put16(kE + 8, k.left);
    Put32(kE + 192, 12);
    PutF32(kE + 144, 0.5f), PutF32(kE + 148, k.yaw);
    PutVec(kE + 128, 1, 2, 3, 1);
    // The object id and the second side byte have their top bits set, to show that both are
    // sign-extended on the way to the spawner.
    Put16(kE + 216, 0x8021);
    Put8(kE + 44, 1), Put8(kE + 45, 0x80);
    SetArgs(ctx, {kE});
    CallGuest(ctx, game::kPodShot);
    if (!k.shoots) {
      // Off the schedule not even the direction is worked out.
      EXPECT_TRUE(stand_ins.Order().empty());
      continue;
    }
    ASSERT_TRUE(CallsAre(stand_ins, {game::kDirection, game::kSpawn}));
    EXPECT_EQ(stand_ins.Calls(game::kDirection)[0].fpr[0], Bits(k.direction_yaw)) << k.left;
    EXPECT_EQ(stand_ins.Calls(game::kDirection)[0].fpr[1], Bits(0.5f));
    const auto& spawn = stand_ins.Calls(game::kSpawn)[0];
    const u64 args[] = {0xFFFFFFFFFFFF8021ull, 1, 0xFFFFFFFFFFFFFF80ull, 0};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(spawn.Arg(i), args[i]) << i;
    EXPECT_EQ(spawn.Arg(5), kE + 144);
    EXPECT_EQ(spawn.Arg(6), 0u);
    EXPECT_EQ(spawn.Arg(7), 0u);
    EXPECT_EQ(spawn.Word(0), 0u);
    // 3 - 5 × 1 = -2 in z. Because the direction was taken at the half-turned yaw, stepping back
    // along it puts the point in front of the pod.
    EXPECT_EQ(spawn.windows[0], FloatBytes({1, 2, -2})) << "5 units back along the direction";
  }
}

// A successful search sends the pod travelling again to a new station; a failed one still
// overwrites the old target, and the caller must act on the returned 0.
TEST(GunPod, NewTargetSearchAndEnd) {
  UseGameFunctions();
  for (u32 found : {kO, 0u}) {
    lifted::Context ctx = NewGuestContext();
    StandIns stand_ins;
    stand_ins.Add(game::kCandidates, StandIns::Returns(found));
    stand_ins.Add(game::kPodStation);
    LayRecords();
    // The two search limits differ here, so each must come from its own table entry.
    PutF32(0x43F708, 0.25f), PutF32(0x43F70C, 0.5f);
    Put32(kE + 212, kT);
    // Begins on station, so the change to 0 after a find is visible, and so is the 1 that stays
    // after a failure.
    Put16(kE + 66, 1);
    Put8(kE + 44, 2), Put8(kE + 45, 5);
    SetArgs(ctx, {kE});
    EXPECT_EQ(CallGuest(ctx, game::kPodNewTarget, Returns::kWord).v0, found != 0 ? 1u : 0u);
    EXPECT_EQ(Get32(kE + 212), found);
    EXPECT_EQ(Get16(kE + 66), found != 0 ? 0u : 1u);
    EXPECT_EQ(stand_ins.Calls(game::kPodStation).size(), found != 0 ? 1u : 0u);
    const auto& select = stand_ins.Calls(game::kCandidates)[0];
    const u64 args[] = {kE + 128, kE + 144, 1, 2, 5};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(select.Arg(i), args[i]) << i;
    EXPECT_EQ(select.fpr[0], Bits(150.0f));
    EXPECT_EQ(select.fpr[1], Bits(0.25f));
    EXPECT_EQ(select.fpr[2], Bits(0.5f));
  }
  lifted::Context ctx = NewGuestContext();
  StandIns stand_ins;
  stand_ins.Add(game::kSpawn);
  stand_ins.Add(game::kEffectEnd);
  LayRecords();
  Put16(kE + 220, 0x0045);
  SetArgs(ctx, {kE});
  CallGuest(ctx, game::kPodEnd);
  ASSERT_TRUE(CallsAre(stand_ins, {game::kSpawn, game::kEffectEnd}));
  // The end object is placed at E+128, the pod's present position, without a target or launching
  // effect. It must be spawned before the effect is ended.
  const u64 args[] = {0x45, 0, 0, 0, kE + 128, kE + 144, 0, 0};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(stand_ins.Calls(game::kSpawn)[0].Arg(i), args[i]) << i;
  EXPECT_EQ(stand_ins.Calls(game::kSpawn)[0].Word(0), 0u);
  EXPECT_EQ(stand_ins.Calls(game::kEffectEnd)[0].Arg(0), kE);
  EXPECT_EQ(stand_ins.Calls(game::kEffectEnd)[0].Arg(1), 0u);
  EXPECT_EQ(stand_ins.Calls(game::kEffectEnd)[0].Ra(), kReturnSentinel) << "a jump";
}

// Codes 1 and 2 end the pod below a distance of 10, with 10 itself outside. Code 3 first needs
// both side bytes to differ from the pod's, so (1, 4) and (3, 2) fail at any range; class 4 then
// ends it up to and including 4.0, while class 3 still ends it at 80. Codes 0 and 4 do nothing.
struct ContactCase {
  u32 code;
  float distance;  // along x from the pod to the other
  u8 other_sides[2], other_class;
  bool ends;
};
// The pod's sides (1, 2).
const ContactCase kContacts[] = {
    {.code = 1, .distance = 9.5f, .other_sides = {0, 0}, .other_class = 0, .ends = true},
    {.code = 1, .distance = 10.0f, .other_sides = {0, 0}, .other_class = 0, .ends = false},
    {.code = 2, .distance = 9.5f, .other_sides = {0, 0}, .other_class = 0, .ends = true},
    {.code = 2, .distance = 10.0f, .other_sides = {0, 0}, .other_class = 0, .ends = false},
    {.code = 3, .distance = 4.0f, .other_sides = {3, 4}, .other_class = 4, .ends = true},
    {.code = 3, .distance = 4.5f, .other_sides = {3, 4}, .other_class = 4, .ends = false},
    {.code = 3, .distance = 80.0f, .other_sides = {3, 4}, .other_class = 3, .ends = true},
    {.code = 3, .distance = 1.0f, .other_sides = {1, 4}, .other_class = 0, .ends = false},
    {.code = 3, .distance = 1.0f, .other_sides = {3, 2}, .other_class = 0, .ends = false},
    {.code = 0, .distance = 1.0f, .other_sides = {3, 4}, .other_class = 0, .ends = false},
    {.code = 4, .distance = 1.0f, .other_sides = {3, 4}, .other_class = 0, .ends = false},
};

TEST(GunPod, ContactCodesEndThePodWithinTheirDistances) {
  UseGameFunctions();
  for (const ContactCase& k : kContacts) {
    lifted::Context ctx = NewGuestContext();
    StandIns stand_ins;
    // Stops the real end from running, so the outcome is simply whether it was called.
    stand_ins.Add(game::kPodEnd);
    LayRecords();
    Put8(kE + 44, 1), Put8(kE + 45, 2);
    Put8(kE + 47, 2);
    PutVec(kE + 128, 5, 0, 0, 1);
    u32 operand = 0;
    if (k.code == 1 || k.code == 2) {
      // The body at (5 + distance, 4, 0), height 8: its centre (5 + distance, 0, 0).
      const u32 slot = k.code == 1 ? 0x324D80 + 384 * 2 : 0x2BB8F0 + 14560 * 3 + 3140;
      // Codes 1 and 2 find the body through a pointer in a global table, each with its own. The
      // code 1 slot is in row 2, which matches E+47 and not the operand 7; the code 2 slot is in
      // row 3, which matches its operand.
      Put32(slot, kT);
      operand = k.code == 1 ? 7 : 3;
      // The y of 4 is offset by half the height, 4 - 8 / 2 = 0, so the distance to the centre lies
      // wholly along x.
      PutVec(kT + 16, 5 + k.distance, 4, 0, 1);
      PutF32(kT + 216, 8);
    } else {
      // For code 3 the operand is the other effect's address itself, with no table in between.
      operand = kO;
      Put8(kO + 44, k.other_sides[0]), Put8(kO + 45, k.other_sides[1]);
      Put8(kO + 40, k.other_class);
      PutVec(kO + 128, 5 + k.distance, 0, 0, 1);
    }
    SetArgs(ctx, {kE, k.code, operand});
    CallGuest(ctx, game::kPodContact);
    EXPECT_EQ(stand_ins.Calls(game::kPodEnd).size(), k.ends ? 1u : 0u)
        << "code " << k.code << " distance " << k.distance;
  }
}

// Update: the pod at the origin, station point (10, 0, 0), approach fraction 0.5.
void LayTravel() {
  // Sets the station state to 0 through the clear, so the pod starts out travelling, and it has no
  // target.
  LayRecords();
  PutVec(kE + 128, 0, 0, 0, 1);
  PutVec(kE + 224, 10, 0, 0, 1);
  PutF32(kP + 4, 0.5f);
  // Nine frames left keeps the end on the last frame out of these tests.
  Put16(kE + 8, 9);
}

// Arrival needs both conditions at once: the two angles aligned and the pod close enough.
TEST(GunPod, TravellingClosesInAndArrivesWhenAlignedAndNear) {
  UseGameFunctions();
  struct TravelCase {
    u32 aligned;
    float arrival;
    u16 state;
  };
  // Half of the 10-unit gap is covered, which leaves 5. An arrival distance of 6 is enough, but 5
  // is not, so the comparison is strict; with one angle aligned the pod keeps travelling even when
  // near.
  for (const TravelCase& k : {TravelCase{2, 6, 1}, TravelCase{1, 6, 0}, TravelCase{2, 5, 0}}) {
    lifted::Context ctx = NewGuestContext();
    StandIns stand_ins;
    stand_ins.Add(game::kPodTurn, StandIns::Returns(k.aligned));
    LayTravel();
    PutF32(0x43F6BC, k.arrival);
    SetArgs(ctx, {kE});
    CallGuest(ctx, game::kPodUpdate);
    EXPECT_EQ(GetF32(kE + 128), 5.0f);
    // Velocity and speed hold the step just made, 0.5 × 10 = 5, and the direction is its unit
    // vector.
    EXPECT_EQ(GetF32(kE + 112), 5.0f);
    EXPECT_NEAR(GetF32(kE + 96), 1.0f, 1e-6) << "the guest normalise rounds toward zero";
    EXPECT_EQ(GetF32(kE + 20), 5.0f);
    EXPECT_EQ(Get16(kE + 66), k.state) << k.aligned << " " << k.arrival;
    EXPECT_TRUE(CallsAre(stand_ins, {game::kPodTurn}));
  }
}

// The target's state is looked at before its distance: with state 4 the pod searches even though
// the target is 1 unit away.
TEST(GunPod, OnStationAimsFiresOrMovesOnOrSearchesANewTarget) {
  UseGameFunctions();
  // The calls are compared in order and in full, so a row also states what must not run.
  struct StationCase {
    float distance;
    u16 target_state;
    u32 search_result;
    std::vector<u32> calls;
    u16 state, life;
  };
  // clang-format off
  const StationCase cases[] = {
      {.distance = 149.0f, .target_state = 0, .search_result = 0,
       .calls = {game::kAnglesOf, game::kHalfTurn, game::kPodTurn, game::kPodShot},
       .state = 1, .life = 9},
      {.distance = 150.0f, .target_state = 0, .search_result = 0, .calls = {game::kPodStation}, .state = 0, .life = 9},
      {.distance = 1.0f, .target_state = 4, .search_result = 0, .calls = {game::kPodNewTarget, game::kPodEnd},
       .state = 1, .life = 1},
      {.distance = 1.0f, .target_state = 4, .search_result = 1, .calls = {game::kPodNewTarget}, .state = 1, .life = 9},
  };
  // clang-format on
  for (const StationCase& k : cases) {
    lifted::Context ctx = NewGuestContext();
    StandIns stand_ins;
    stand_ins.Add(game::kAnglesOf);
    stand_ins.Add(game::kHalfTurn, StandIns::ReturnsFloat(2.5f));
    // The turn result does not matter on station: the shot routine must be called after it
    // regardless.
    stand_ins.Add(game::kPodTurn);
    stand_ins.Add(game::kPodShot);
    stand_ins.Add(game::kPodStation);
    stand_ins.Add(game::kPodNewTarget, StandIns::Returns(k.search_result));
    stand_ins.Add(game::kPodEnd);
    stand_ins.Capture(game::kAnglesOf, {StandIns::AtRegister(lifted::kA1, 12)});
    LayTravel();
    Put16(kE + 66, 1);
    Put32(kE + 212, kT);
    Put16(kT + 2, k.target_state);
    // The pod sits at the origin and the body has height 0, so the separation is exactly the row's
    // distance along z. At 149 the pod still aims; 150 already sends it to a new station.
    PutVec(kT + 16, 0, 0, -k.distance, 1);
    SetArgs(ctx, {kE});
    CallGuest(ctx, game::kPodUpdate);
    ASSERT_EQ(stand_ins.Order(), k.calls) << k.distance;
    EXPECT_EQ(Get16(kE + 66), k.state);
    EXPECT_EQ(Get16(kE + 8), k.life);
    // The station point is 10 units away, so a step made by mistake would show here.
    EXPECT_EQ(GetF32(kE + 128), 0.0f) << "no move on station";
    if (k.calls.front() == game::kAnglesOf) {
      const std::vector<u8>& v = stand_ins.Calls(game::kAnglesOf)[0].windows[0];
      float lanes[3];
      // Rebuilds each float from its little-endian bytes. The top byte is cast to unsigned before
      // the shift so that a set sign bit does not shift into the sign of an int.
      for (int i = 0; i < 3; ++i) {
        lanes[i] = std::bit_cast<float>(static_cast<u32>(v[4 * i] | v[4 * i + 1] << 8 | v[4 * i + 2] << 16 |
                                                         static_cast<u32>(v[4 * i + 3]) << 24));
      }
      EXPECT_EQ(lanes[0], 0.0f);
      EXPECT_EQ(lanes[1], 0.0f);
      EXPECT_NEAR(lanes[2], 1.0f, 1e-6) << "unit vector from the target";
      // The wanted yaw at E+244 must hold the half turn's result, since that is what the turn
      // routine steers by.
      EXPECT_EQ(GetF32(kE + 244), 2.5f);
    }
  }
}

// The spin is applied in every case, including the update on which the pod ends.
TEST(GunPod, UpdateSpinsWithinBoundsAndEndsOnTheLastFrame) {
  UseGameFunctions();
  // The end needs a life of exactly 1 and the value 2 absent from the flags byte at E+2; with that
  // flag set the last frame passes without an end.
  struct EndCase {
    u8 flags;
    u16 life;
    bool ends;
  };
  for (const EndCase& k : {EndCase{0, 1, true}, EndCase{2, 1, false}, EndCase{0, 2, false}}) {
    lifted::Context ctx = NewGuestContext();
    StandIns stand_ins;
    stand_ins.Add(game::kPodEnd);
    LayRecords();
    // No target on station: only the spin. Bounds: upper 3 (step 2), lower -3 (step 2).
    for (u32 i = 0; i < 3; ++i) {
      PutF32(0x43F6C0 + 16 * i, 3), PutF32(0x43F6C4 + 16 * i, 2);
      PutF32(0x43F6C8 + 16 * i, -3), PutF32(0x43F6CC + 16 * i, 2);
    }
    // On station with a null target at E+212, the update skips aiming, shooting and searching, so
    // just the spin and the end test are left.
    Put16(kE + 66, 1);
    PutVec(kE + 144, 6, -4, 1, 0.75f);
    PutVec(kD + 128, 1, -1, 0.5f, 0);
    Put8(kE + 2, k.flags);
    Put16(kE + 8, k.life);
    SetArgs(ctx, {kE});
    CallGuest(ctx, game::kPodUpdate);
    // 6 + 1 = 7 goes down by 2 twice to reach 3, -4 - 1 = -5 goes up once to -3, and 1 + 0.5 is
    // within bounds. An angle equal to a bound is left there, and w is not touched.
    EXPECT_EQ(GetBytes(kE + 144, 16), FloatBytes({3, -3, 1.5f, 0.75f}));
    EXPECT_EQ(stand_ins.Calls(game::kPodEnd).size(), k.ends ? 1u : 0u);
  }
}

// Init installs the shared hit routine for the pod too, and that routine uses E+66 as a number of
// releases, where the pod keeps its station state. A change to either meaning affects the other.
TEST(GunPod, SharedHitRoutineReadsTheStationStateAsItsReleaseCount) {
  UseGameFunctions();
  for (u16 state : {u16{0}, u16{1}}) {
    lifted::Context ctx = NewGuestContext();
    StandIns stand_ins;
    stand_ins.Add(game::kObjectAt);
    stand_ins.Add(game::kEndLinked);
    stand_ins.Add(game::kSpawn);
    stand_ins.Add(game::kScatter);
    stand_ins.Add(game::kBlockFill);
    // Finding no target does not stop a release: the spawner is still called when the search gives
    // 0.
    stand_ins.Add(game::kCandidates, StandIns::Returns(0));
    LayRecords();
    Put16(kE + 66, state);
    // Code 0 takes the releasing path; codes 1 and 3 would leave E+66 alone.
    SetArgs(ctx, {kE, 0});
    CallGuest(ctx, game::kSharedHit);
    EXPECT_EQ(stand_ins.Calls(game::kSpawn).size(), static_cast<size_t>(state))
        << "one release on station, none travelling";
    // State 1 goes to 0 with one release and then to 0xFFFF as the loop stops; state 0 goes there
    // at once.
    EXPECT_EQ(Get16(kE + 66), 0xFFFFu) << "read as on station afterwards";
  }
}

}  // namespace
