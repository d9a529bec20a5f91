// Tests of the hovering sentry's sway-and-fire state (generated/guest/lifted_006/0017dd30.cpp)
// against recording stand-ins, with the real vector subtraction. The fixture's values are chosen so
// that every float step is exact, but the pitch quotient 3/7, whose EE value (rounded towards
// zero, 0x3EDB6DB6) is one unit below the round-to-nearest one.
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

constexpr u32 kBody = 0x01000000, kParams = 0x01001000, kTarget = 0x01002000;

// The state rebuilds the position from the point (10, 5, 20) at +128 on each run, so the body's
// own position needs no value here. The aim offset's length is sqrt(4 + 9 + 36) = 7, which leaves
// the pitch quotient as the one inexact step.
void Lay(i32 phase, i32 delay) {
  Put32(game::kUnitRecords + 16, static_cast<u32>(delay));
  Put32(game::kUnitRecords + 40, static_cast<u32>(phase));
  PutF32(game::kUnitRecords + 128, 10.0f);
  PutF32(game::kUnitRecords + 132, 5.0f);
  PutF32(game::kUnitRecords + 136, 20.0f);
  // The aim point: the body's new position (9.5, 5.75, 18.5) plus (2, 3, 6), length 7.
  PutF32(game::kUnitRecords + 272, 11.5f);
  PutF32(game::kUnitRecords + 276, 8.75f);
  PutF32(game::kUnitRecords + 280, 24.5f);
  PutF32(game::kUnitRecords + 284, 1.0f);
  Put32(game::kUnitRecords + 304, kTarget);
  PutF32(kBody + 32, 0.375f);
  PutF32(kBody + 36, 2.5f);
  Put32(kBody + 220, kParams);
  PutF32(kParams + 76, 0.0625f);
  Put8(kParams + 178, 30);
  // Phase 100 times this gives the bob's angle 6.25; the sway uses half of that, 3.125.
  PutF32(0x0043EE4C, 0.0625f);  // phase scale
  PutF32(0x0043EE50, 8.0f);     // shot speed
  PutF32(0x0043EE54, 0.5f);     // heading offset
  PutF32(0x0043EE58, 0.25f);    // heading tolerance
  PutF32(0x0043EE5C, 0.125f);   // pitch tolerance
}

// Every case goes through sway, bob, lead and turn and ends with the centre call; the delay
// decides whether firing is tried in between.
TEST(SentrySway, SwayBobLeadTurnAndFire) {
  struct Case {
    float distance;
    // The phase grows by 3 and wraps at 720: 717 becomes 0 and 718 becomes 1. A positive delay
    // only counts down, so 1 -> 0 fires nothing. With 0 or -1 firing is tried in the same run, and
    // a failed try leaves the delay as it was.
    i32 phase, delay;
    // Each test must pass before the next call is made: heading distance below 0.25, pitch
    // distance below 0.125, then the chance. A distance equal to its tolerance fails and ends the
    // firing calls early.
    float heading_dist, pitch_dist;
    u32 chance;
    std::vector<u32> fire_calls;  // the calls between the turn and the centre
    u32 want_phase, want_delay;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {200.0f, 100, 3, 0, 0, 1, {}, 103, 2},
      {400.0f, 717, 0, 0.0f, 0.0f, 1,
       {game::kAngleDist, game::kAngleDist, game::kChance, game::kUnitFire, game::kRandom}, 0, 50},
      {200.0f, 718, -1, 0.25f, 0.0f, 1, {game::kAngleDist}, 1, static_cast<u32>(-1)},  // not below the tolerance
      {200.0f, 100, 0, 0.0f, 0.125f, 1, {game::kAngleDist, game::kAngleDist}, 103, 0},
      {200.0f, 100, 0, 0.0f, 0.0f, 0, {game::kAngleDist, game::kAngleDist, game::kChance}, 103, 0},
      {200.0f, 0, 1, 0, 0, 1, {}, 3, 0},  // 1 -> 0 without a test
  };
  // clang-format on
  for (const Case& k : cases) {
    GuestTable table;
    AddGameRow(table, game::kKindState42);
    AddGameRow(table, game::kVectorSub);
    table.Register();
    Lay(k.phase, k.delay);
    MemorySnapshot snap({{game::kUnitRecords, 512}, {kBody, 384}, {kParams, 512}, {kTarget, 384}});
    StandIns s;
    s.Add(game::kTargetDistance, StandIns::ReturnsFloat(k.distance));
    // Answers in call order: the sway's sine, the heading's sine, the bob's sine. A state that
    // asked in another order would place the body elsewhere.
    s.Add(game::kSine, StandIns::Script({StandIns::ReturnsFloat(0.5f), StandIns::ReturnsFloat(-0.75f),
                                  StandIns::ReturnsFloat(0.375f)}));
    s.Add(game::kCos, StandIns::ReturnsFloat(0.25f));
    s.Add(game::kLead);
    s.Add(game::kAtan2, StandIns::ReturnsFloat(1.0f));
    // Differs from the 1.5 passed in, so the checks below show that the wrapped angle is the one
    // stored and used.
    s.Add(game::kWrap, StandIns::ReturnsFloat(1.25f));
    s.Add(game::kArcSin, StandIns::ReturnsFloat(0.125f));
    s.Add(game::kTurnTo);
    s.Add(game::kAngleDist,
          StandIns::Script({StandIns::ReturnsFloat(k.heading_dist), StandIns::ReturnsFloat(k.pitch_dist)}));
    s.Add(game::kChance, StandIns::Returns(k.chance));
    s.Add(game::kUnitFire);
    s.Add(game::kRandom, StandIns::Returns(0x7FFFFFFF));  // k = 4
    s.Add(game::kCentre);
    s.Capture(game::kTargetDistance, {StandIns::AtRegister(lifted::kSp, 32, 96)});
    // Shows that the phase is stored before the turn, not just by the end.
    s.Capture(game::kTurnTo, {StandIns::At(game::kUnitRecords + 40, 4)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuest(ctx, game::kKindState42);
    std::vector<u32> want = {game::kTargetDistance, game::kSine,  game::kCos,  game::kSine,   game::kSine,
                             game::kLead,           game::kAtan2, game::kWrap, game::kArcSin, game::kTurnTo};
    want.insert(want.end(), k.fire_calls.begin(), k.fire_calls.end());
    want.push_back(game::kCentre);
    ASSERT_EQ(s.Order(), want) << k.phase;
    // f20-f23 saved as words at sp + 96, 104, 112, 120.
    const std::vector<u8>& saved = s.Calls(game::kTargetDistance)[0].windows[0];
    // The slots are 8 bytes apart, although each holds a single word.
    for (unsigned i = 0; i < 4; ++i) {
      u32 word;
      std::memcpy(&word, saved.data() + 8 * i, 4);
      EXPECT_EQ(word, FloatCanary(20 + i)) << i;
    }
    EXPECT_EQ(s.Calls(game::kTargetDistance)[0].Sp(), kTestSp - 128);
    // Sway of phase p: sine of p/32, the heading's cosine and sine, then the bob's sine of p/16.
    const auto& sines = s.Calls(game::kSine);
    // The sines use the phase from before the advance: 100 here, though 103 is what gets stored.
    EXPECT_EQ(sines[0].fpr[0], Bits(static_cast<float>(k.phase) / 32.0f));
    EXPECT_EQ(sines[1].fpr[0], Bits(2.5f));
    EXPECT_EQ(s.Calls(game::kCos)[0].fpr[0], Bits(2.5f));
    EXPECT_EQ(sines[2].fpr[0], Bits(static_cast<float>(k.phase) / 16.0f));
    EXPECT_EQ(GetF32(kBody + 16), 9.5f);    // 10 - 0.25 * (4 * 0.5)
    EXPECT_EQ(GetF32(kBody + 20), 5.75f);   // 5 + 2 * 0.375
    EXPECT_EQ(GetF32(kBody + 24), 18.5f);   // 20 + (-0.75) * 2
    // Every expected phase is below 256, so the low byte holds it whole and the other three are 0.
    EXPECT_EQ(s.Calls(game::kTurnTo)[0].windows[0], (std::vector<u8>{static_cast<u8>(k.want_phase), 0, 0, 0}));
    EXPECT_EQ(Get32(game::kUnitRecords + 40), k.want_phase);
    EXPECT_EQ(s.Calls(game::kLead)[0].Arg(0), game::kUnitRecords);
    EXPECT_EQ(s.Calls(game::kLead)[0].fpr[0], Bits(k.distance / 8.0f));
    // The x and z offsets from the swayed position: 11.5 - 9.5 and 24.5 - 18.5. From the point at
    // +128 they would be 1.5 and 4.5, so the move has to come first.
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[0], Bits(2.0f));
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[1], Bits(6.0f));
    EXPECT_EQ(s.Calls(game::kWrap)[0].fpr[0], Bits(1.5f));
    EXPECT_EQ(s.Calls(game::kArcSin)[0].fpr[0], 0x3EDB6DB6u);  // 3 / 7 rounded towards zero
    EXPECT_EQ(GetF32(game::kUnitRecords + 48), 1.25f);
    EXPECT_EQ(GetF32(game::kUnitRecords + 52), 0.125f);
    EXPECT_EQ(GetF32(game::kUnitRecords + 56), k.distance);
    const RecordedCall& turn = s.Calls(game::kTurnTo)[0];
    EXPECT_EQ(turn.Arg(0), kBody + 36);
    EXPECT_EQ(turn.fpr[0], Bits(1.25f));
    EXPECT_EQ(turn.fpr[1], Bits(0.0625f));
    const auto& angles = s.Calls(game::kAngleDist);
    if (angles.size() >= 1) {
      EXPECT_EQ(angles[0].fpr[0], Bits(1.25f));
      EXPECT_EQ(angles[0].fpr[1], Bits(2.5f));
    }
    if (angles.size() >= 2) {
      EXPECT_EQ(angles[1].fpr[0], Bits(0.125f));
      EXPECT_EQ(angles[1].fpr[1], Bits(0.375f));
    }
    for (const RecordedCall& r : s.Calls(game::kChance)) {
      EXPECT_EQ(r.Arg(0), game::kUnitRecords);
      EXPECT_EQ(r.Arg(1), kBody);
      EXPECT_EQ(r.Arg(2), 0u);
    }
    for (const RecordedCall& r : s.Calls(game::kUnitFire)) {
      EXPECT_EQ(r.Arg(0), game::kUnitRecords);
      EXPECT_EQ(r.Arg(1), kBody);
      EXPECT_EQ(r.Arg(2), 0u);
      EXPECT_EQ(r.Arg(3), kTarget);
    }
    EXPECT_EQ(Get32(game::kUnitRecords + 16), k.want_delay);
    EXPECT_EQ(s.Calls(game::kCentre)[0].Arg(0), game::kUnitRecords + 272);
    EXPECT_EQ(s.Calls(game::kCentre)[0].Arg(1), kTarget);
    // The 12 bytes at body +16 are x, y and z; the yaw and the fourth word of the position have to
    // stay as they were.
    EXPECT_EQ(snap.ChangesOutside({{game::kUnitRecords + 16, 4},
                                   {game::kUnitRecords + 40, 4},
                                   {game::kUnitRecords + 48, 12},
                                   {kBody + 16, 12}}),
              "");
  }
}

// A distance of 400 is still in range, as the table above shows; 400.03125 is 400 + 1/32, an exact
// float just past the limit. Beyond it the state stops after the distance: phase and delay stand
// still, and neither turn nor centre is called.
TEST(SentrySway, BeyondFourHundredOnlyTheDistanceIsStored) {
  GuestTable table;
  AddGameRow(table, game::kKindState42);
  table.Register();
  Lay(100, 0);
  MemorySnapshot snap({{game::kUnitRecords, 512}, {kBody, 384}, {kParams, 512}});
  StandIns s;
  s.Add(game::kTargetDistance, StandIns::ReturnsFloat(400.03125f));
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kUnitRecords, kBody});
  CallGuest(ctx, game::kKindState42);
  ASSERT_TRUE(CallsAre(s, {game::kTargetDistance}));
  EXPECT_EQ(s.Calls(game::kTargetDistance)[0].Arg(0), game::kUnitRecords);
  EXPECT_EQ(s.Calls(game::kTargetDistance)[0].Arg(1), kBody);
  EXPECT_EQ(GetF32(game::kUnitRecords + 56), 400.03125f);
  EXPECT_EQ(snap.ChangesOutside({{game::kUnitRecords + 56, 4}}), "");
}

// A lead point at the body's own position: 0 / 0 gives the largest float, passed on unchanged.
TEST(SentrySway, ZeroOffsetGivesTheLargestQuotient) {
  GuestTable table;
  AddGameRow(table, game::kKindState42);
  AddGameRow(table, game::kVectorSub);
  table.Register();
  Lay(100, 5);
  // Equals the body's position after sway and bob, so the offset and its length are both 0.
  PutF32(game::kUnitRecords + 272, 9.5f);
  PutF32(game::kUnitRecords + 276, 5.75f);
  PutF32(game::kUnitRecords + 280, 18.5f);
  StandIns s;
  s.Add(game::kTargetDistance, StandIns::ReturnsFloat(10.0f));
  s.Add(game::kSine, StandIns::Script({StandIns::ReturnsFloat(0.5f), StandIns::ReturnsFloat(-0.75f),
                                StandIns::ReturnsFloat(0.375f)}));
  s.Add(game::kCos, StandIns::ReturnsFloat(0.25f));
  for (u32 a : {game::kLead, game::kAtan2, game::kWrap, game::kArcSin, game::kTurnTo, game::kCentre}) s.Add(a);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kUnitRecords, kBody});
  CallGuest(ctx, game::kKindState42);
  ASSERT_EQ(s.Calls(game::kArcSin).size(), 1u);
  // Plain IEEE arithmetic would give NaN for 0 / 0; the state must pass on 0x7F7FFFFF, the largest
  // finite single, instead.
  EXPECT_EQ(s.Calls(game::kArcSin)[0].fpr[0], 0x7F7FFFFFu);
}

}  // namespace
