// Tests of the four-object kind's zone strafe-and-run state (generated/guest/lifted_006/0017dd30.cpp)
// against recording stand-ins, with the real vector subtraction; the fixture's floats make every
// step exact, the box and the weapon rules are worked out by hand.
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
constexpr u32 kParts = 0x01004000;
// The stack pointer expected inside the state routine, whose frame takes 112 bytes.
constexpr u32 kFrame = kTestSp - 112;

// Gives the bytes of each float low byte first, so vectors are compared bit for bit and even the
// sign of a zero counts.
std::vector<u8> Floats(std::initializer_list<float> values) {
  std::vector<u8> out;
  for (float v : values) {
    const u32 b = Bits(v);
    for (u32 i = 0; i < 4; ++i) out.push_back(static_cast<u8>(b >> (8 * i)));
  }
  return out;
}

// Writes the inputs shared by the zone tests, with the values that vary as parameters. The weapon
// countdowns and the burst count are not set here, so a test that depends on them has to lay them
// itself.
void Lay(i32 timer, i8 mode, i32 side, float tx, float tz, float bx, float by, float bz) {
  Put8(game::kUnitRecords + 8, static_cast<u8>(mode));
  Put32(game::kUnitRecords + 32, static_cast<u32>(timer));
  Put32(game::kUnitRecords + 36, static_cast<u32>(side));
  Put32(game::kUnitRecords + 304, kTarget);
  PutF32(kTarget + 16, tx);
  // The target height is also the height the body is moved toward, and it lies inside the box
  // range of 150 to 200.
  PutF32(kTarget + 20, 170.0f);
  PutF32(kTarget + 24, tz);
  PutF32(kTarget + 28, 1.0f);
  PutF32(kBody + 16, bx);
  PutF32(kBody + 20, by);
  PutF32(kBody + 24, bz);
  PutF32(kBody + 28, 1.0f);
  // The aim point: the body plus (2, 0, 4).
  PutF32(game::kUnitRecords + 272, bx + 2.0f);
  PutF32(game::kUnitRecords + 276, by);
  PutF32(game::kUnitRecords + 280, bz + 4.0f);
  PutF32(game::kUnitRecords + 284, 1.0f);
  PutF32(kBody + 36, 1.0f);
  // The byte at +185 behind this pointer is the motion now playing. Zero matches neither strafe
  // nor run, so a start call is expected unless a test overwrites it.
  Put32(kBody + 160, kParts);
  Put8(kParts + 185, 0);
  Put32(kBody + 220, kParams);
  // The turn step per call, and below it the speed, which serves the strafe, the run and the
  // change of height alike.
  PutF32(kParams + 76, 0.25f);
  PutF32(kParams + 84, 2.0f);
  Put8(kParams + 178, 30);
  Put8(kParams + 194, 40);
  Put8(kParams + 210, 8);
  // These constants live in guest memory, so the tests can replace them with values that are exact
  // in binary and keep the results free of rounding.
  PutF32(0x0043EE60, 0.0f);     // mode-choice threshold
  PutF32(0x0043EE64, 100.0f);   // side reference x
  PutF32(0x0043EE68, 0.125f);   // side offset
  PutF32(0x0043EE70, 0.25f);    // strafe offset
  PutF32(0x0043EE74, 16.0f);    // lead divisor
  PutF32(0x0043EE78, -30.0f);   // run destination x
  PutF32(0x0043EE7C, 0.5f);     // run offset
  PutF32(0x0043EE80, -200.0f);  // box x
  PutF32(0x0043EE84, 200.0f);
  PutF32(0x0043EE88, 0.5f);     // tolerances
  PutF32(0x0043EE8C, 0.25f);
  PutF32(game::kPlayerHeading, 2.0f);     // player 1's heading
}

void AddStandIns(StandIns& s, float side_diff, std::vector<float> aims, std::vector<u32> chances, u32 draw) {
  s.Add(game::kAtan2, StandIns::ReturnsFloat(0.5f));
  // Hands its argument back unchanged, so a heading can be followed through it: 0.5 from the
  // arctangent plus 0.125 arrives as 0.625.
  s.Add(game::kWrap, [](Context& c) { c.fpr[0] = c.fpr[12]; });
  s.Add(game::kAngleDiff, StandIns::ReturnsFloat(side_diff));
  std::vector<StandIns::Behaviour> a;
  for (float f : aims) a.push_back(StandIns::ReturnsFloat(f));
  s.Add(game::kAngleDist, StandIns::Script(a));
  s.Add(game::kTurnTo);
  s.Add(game::kMoveToward);
  s.Add(game::kVecStep);
  s.Add(game::kTargetDistance, StandIns::ReturnsFloat(64.0f));
  s.Add(game::kLead);
  s.Add(game::kStageMove);
  s.Add(game::kMotionStart);
  s.Add(game::kCos, StandIns::ReturnsFloat(0.25f));
  s.Add(game::kSine, StandIns::ReturnsFloat(0.5f));
  std::vector<StandIns::Behaviour> ch;
  for (u32 v : chances) ch.push_back(StandIns::Returns(v));
  // Gives the script one reply for cases that expect no roll.
  if (ch.empty()) ch.push_back(StandIns::Returns(0));
  s.Add(game::kChance, StandIns::Script(ch));
  s.Add(game::kUnitFire);
  s.Add(game::kRandom, StandIns::Returns(draw));
  s.Add(game::kCentre);
}

// A new mode is chosen when the timer steps from 1 to 0, and the timer is then set to 210. A timer
// already at 0 goes on to -1 and keeps the mode. A target x below 0 gives the strafe; otherwise
// the target z decides, 580 giving mode 2 and 579 mode 1.
TEST(ZoneState, ModeChoiceAndMoves) {
  struct Case {
    const char* what;
    i32 timer;
    i8 mode;
    i32 side;
    // A negative angle gives side -1, and zero counts as positive, giving side +1. It has no
    // effect in cases that make no choice or choose a run.
    float tx, tz, side_diff;
    std::vector<u32> calls;
    i8 want_mode;
    i32 want_side, want_timer;
    // Side +1 and the runs to 800 use motion 4; side -1, side 0 and the run to 360 use motion 5.
    u32 want_motion;  // 0: none started
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"choice: strafe, side -1", 1, 2, 1, -10.0f, 500.0f, -0.5f,
       {game::kAtan2, game::kWrap, game::kAngleDiff, game::kTargetDistance, game::kLead, game::kAtan2, game::kWrap,
        game::kTurnTo, game::kCos, game::kSine, game::kStageMove, game::kMotionStart},
       0, -1, 210, 5},
      {"choice: strafe, side +1 at d = 0", 1, 2, -1, -10.0f, 500.0f, 0.0f,
       {game::kAtan2, game::kWrap, game::kAngleDiff, game::kTargetDistance, game::kLead, game::kAtan2, game::kWrap,
        game::kTurnTo, game::kCos, game::kSine, game::kStageMove, game::kMotionStart},
       0, 1, 210, 4},
      {"choice at the threshold: run to 800 (z = 580)", 1, 0, 1, 0.0f, 580.0f, 0,
       {game::kMotionStart, game::kVecStep, game::kAtan2, game::kWrap, game::kTurnTo}, 2, 1, 210, 4},
      {"choice: run to 360", 1, 0, 1, 50.0f, 579.0f, 0,
       {game::kMotionStart, game::kVecStep, game::kAtan2, game::kWrap, game::kTurnTo}, 1, 1, 210,
       5},
      {"timer at 0 runs on; mode 3 runs to 800", 0, 3, 1, -10.0f, 500.0f, 0,
       {game::kMotionStart, game::kVecStep, game::kAtan2, game::kWrap, game::kTurnTo}, 3, 1, -1, 4},
      {"strafe with side 0", 5, 0, 0, -10.0f, 500.0f, 0,
       {game::kTargetDistance, game::kLead, game::kAtan2, game::kWrap, game::kTurnTo, game::kCos, game::kSine,
        game::kStageMove, game::kMotionStart}, 0, 0, 4, 5},
  };
  // clang-format on
  for (const Case& k : cases) {
    GuestTable table;
    AddGameRow(table, game::kZoneState);
    // The real subtraction is registered, so the target-minus-body vector reaches the arctangent
    // with true values.
    AddGameRow(table, game::kVectorSub);
    table.Register();
    Lay(k.timer, k.mode, k.side, k.tx, k.tz, 10.0f, 170.0f, 500.0f);
    // Countdowns of 3 together with an aim angle of 1.0, outside the tolerance of 0.5, keep the
    // weapons quiet, so the order shows the movement alone.
    Put32(game::kUnitRecords + 16, 3);  // no weapon ready
    Put32(game::kUnitRecords + 20, 3);
    Put32(game::kUnitRecords + 24, 3);
    StandIns s;
    AddStandIns(s, k.side_diff, {1.0f}, {}, 0);
    // The vectors are copied at the time of the call. The last capture reads sp + 96, where the
    // caller's f20 must have been saved.
    s.Capture(game::kVecStep, {StandIns::AtRegister(lifted::kA0, 16)});
    s.Capture(game::kStageMove, {StandIns::AtRegister(lifted::kA2, 16)});
    s.Capture(game::kMoveToward, {StandIns::AtRegister(lifted::kSp, 4, 96)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuest(ctx, game::kZoneState);
    std::vector<u32> want = k.calls;
    // Strafe and run both end this way: height change, weapon aim check, then the centre call.
    want.insert(want.end(), {game::kMoveToward, game::kAngleDist, game::kCentre});
    ASSERT_EQ(s.Order(), want) << k.what;
    EXPECT_EQ(static_cast<i8>(Get8(game::kUnitRecords + 8)), k.want_mode) << k.what;
    EXPECT_EQ(static_cast<i32>(Get32(game::kUnitRecords + 36)), k.want_side) << k.what;
    EXPECT_EQ(static_cast<i32>(Get32(game::kUnitRecords + 32)), k.want_timer) << k.what;
    // The angle difference is taken just when a strafe is being chosen. Its arctangent is the
    // first of two in that case, hence index 0 here and back() for the heading further down.
    if (!s.Calls(game::kAngleDiff).empty()) {
      // atan(100 - x, 580 - z), then + 0.125, compared with player 1's heading.
      EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[0], Bits(100.0f - k.tx));
      EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[1], Bits(580.0f - k.tz));
      EXPECT_EQ(s.Calls(game::kAngleDiff)[0].fpr[0], Bits(0.625f));
      EXPECT_EQ(s.Calls(game::kAngleDiff)[0].fpr[1], Bits(2.0f));
    }
    const auto& motions = s.Calls(game::kMotionStart);
    ASSERT_EQ(motions.size(), 1u) << k.what;
    EXPECT_EQ(motions[0].Arg(0), kBody);
    EXPECT_EQ(motions[0].Arg(1), k.want_motion) << k.what;
    EXPECT_EQ(motions[0].Arg(2), 300u);
    EXPECT_EQ(motions[0].Arg(3), 1u);
    if (!s.Calls(game::kVecStep).empty()) {
      const RecordedCall& m = s.Calls(game::kVecStep)[0];
      // Mode 1 runs to z = 360, modes 2 and 3 to 800. These are the two z faces of the box, so a
      // run ends at one of its edges.
      const float z = k.want_mode == 1 ? 360.0f : 800.0f;
      EXPECT_EQ(m.windows[0], Floats({-30.0f, 170.0f, z, 1.0f})) << k.what;
      EXPECT_EQ(m.Arg(1), kBody + 16);
      EXPECT_EQ(m.fpr[0], Bits(2.0f));
      // Target minus body: (-10 or 0 or 50) - 10, z difference.
      EXPECT_EQ(s.Calls(game::kAtan2).back().fpr[0], Bits(k.tx - 10.0f));
      EXPECT_EQ(s.Calls(game::kAtan2).back().fpr[1], Bits(k.tz - 500.0f));
      EXPECT_EQ(s.Calls(game::kWrap).back().fpr[0], Bits(1.0f));  // 0.5 + 0.5
    }
    if (!s.Calls(game::kStageMove).empty()) {
      // The lead time is the distance over the divisor. The arctangent then takes the aim point
      // minus the body, (2, 4) by the fixture, instead of the target itself.
      EXPECT_EQ(s.Calls(game::kLead)[0].fpr[0], Bits(4.0f));  // 64 / 16
      EXPECT_EQ(s.Calls(game::kAtan2).back().fpr[0], Bits(2.0f));
      EXPECT_EQ(s.Calls(game::kAtan2).back().fpr[1], Bits(4.0f));
      EXPECT_EQ(s.Calls(game::kWrap).back().fpr[0], Bits(0.75f));  // 0.5 + 0.25
      // The measured distance is also kept in the unit record.
      EXPECT_EQ(GetF32(game::kUnitRecords + 56), 64.0f);
      // side * (0.25 * 2) and side * (0.5 * -2); y and w from the offset (0, 1).
      const float side = static_cast<float>(k.want_side);
      const std::vector<u8> want_v = Floats({side * 0.5f, 0.0f, side * -1.0f, 1.0f});
      // x is the first word and z the third, at byte 8; these two are compared.
      EXPECT_EQ(std::vector<u8>(s.Calls(game::kStageMove)[0].windows[0].begin(),
                                s.Calls(game::kStageMove)[0].windows[0].begin() + 4),
                std::vector<u8>(want_v.begin(), want_v.begin() + 4))
          << k.what;
      EXPECT_EQ(std::vector<u8>(s.Calls(game::kStageMove)[0].windows[0].begin() + 8,
                                s.Calls(game::kStageMove)[0].windows[0].begin() + 12),
                std::vector<u8>(want_v.begin() + 8, want_v.begin() + 12))
          << k.what;
    }
    // The address of the body's heading is passed, so the turn works on the field in place, by at
    // most the step 0.25.
    const RecordedCall& turn = s.Calls(game::kTurnTo)[0];
    EXPECT_EQ(turn.Arg(0), kBody + 36);
    EXPECT_EQ(turn.fpr[1], Bits(0.25f));
    const RecordedCall& approach = s.Calls(game::kMoveToward)[0];
    // The height is changed through its address as well, toward the target's 170 at speed 2, in
    // strafe and run alike.
    EXPECT_EQ(approach.Arg(0), kBody + 20);
    EXPECT_EQ(approach.fpr[0], Bits(170.0f));
    EXPECT_EQ(approach.fpr[1], Bits(2.0f));
    u32 f20;
    std::memcpy(&f20, approach.windows[0].data(), 4);
    EXPECT_EQ(f20, FloatCanary(20));
    EXPECT_EQ(approach.Sp(), kFrame);
  }
}

// The body is held to x from -200 to 200, y from 150 to 200 and z from 360 to 800. The cases cover
// a point past each low face, past each high face, exactly on the low faces and inside; the last
// two must come back unchanged.
TEST(ZoneState, BoxFacesAfterTheMove) {
  struct Case {
    float x, y, z;
    float wx, wy, wz;
  };
  const Case cases[] = {
      {-300.0f, 100.0f, 300.0f, -200.0f, 150.0f, 360.0f},
      {300.0f, 250.0f, 900.0f, 200.0f, 200.0f, 800.0f},
      {-200.0f, 150.0f, 360.0f, -200.0f, 150.0f, 360.0f},
      {12.5f, 175.0f, 600.0f, 12.5f, 175.0f, 600.0f},
  };
  for (const Case& k : cases) {
    GuestTable table;
    AddGameRow(table, game::kZoneState);
    AddGameRow(table, game::kVectorSub);
    table.Register();
    Lay(5, 0, 1, -10.0f, 500.0f, k.x, k.y, k.z);
    StandIns s;
    // An aim angle of 1.0 rules out weapon tries, whatever the countdowns hold.
    AddStandIns(s, 0, {1.0f}, {}, 0);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuest(ctx, game::kZoneState);
    EXPECT_EQ(GetF32(kBody + 16), k.wx);
    EXPECT_EQ(GetF32(kBody + 20), k.wy);
    EXPECT_EQ(GetF32(kBody + 24), k.wz);
  }
}

// Countdowns, burst and reloads follow the same pattern as the walk step's weapon routine, with
// one difference: body and target are both at height 170 here, yet the last case starts a burst,
// so it does not need a higher target. The first case has an angle of exactly 0.5 and makes no
// try, so that limit is strict.
TEST(ZoneState, WeaponsOnePerFrame) {
  struct Case {
    const char* what;
    i32 c16, c20, c24, burst;
    std::vector<float> aims;
    std::vector<u32> chances;
    u32 draw;
    // Holds just the weapon calls; the fixed strafe calls before them and the centre call after
    // them are added in the loop.
    std::vector<u32> calls;  // after the approach, before the centre
    std::vector<u32> fired;
    i32 w16, w20, w24, wburst;
    u8 used;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"misaligned", 5, 0, -1, 0, {0.5f}, {}, 0, {game::kAngleDist}, {}, 4, 0, -1, 0, 0},
      {"burst shot at 48, no tries", 0, 0, 0, 49, {0.0f}, {}, 0, {game::kUnitFire, game::kAngleDist}, {2}, 0, 0, 0, 48,
       1},
      {"burst over: reload", 0, 0, 0, 1, {0.0f}, {}, 0xFFFF, {game::kUnitFire, game::kRandom, game::kAngleDist}, {2}, 0,
       0, 28, 0, 1},
      {"weapon 1", 0, 1, 4, 0, {0.0f}, {1}, 0x8000, {game::kAngleDist, game::kChance, game::kUnitFire, game::kRandom},
       {1}, 0, 70, 3, 0, 1},
      {"weapon 0 after a failed roll", 0, 0, 4, 0, {0.0f, 0.125f}, {0, 1}, 0,
       {game::kAngleDist, game::kChance, game::kAngleDist, game::kChance, game::kUnitFire, game::kRandom}, {0}, 30, 0,
       3, 0, 1},
      {"weapon 0 misaligned, burst start", 0, 7, 0, 0, {0.0f, 0.25f}, {1}, 0,
       {game::kAngleDist, game::kAngleDist, game::kChance}, {},
       0, 6, 0, 56, 0},
  };
  // clang-format on
  for (const Case& k : cases) {
    GuestTable table;
    AddGameRow(table, game::kZoneState);
    AddGameRow(table, game::kVectorSub);
    table.Register();
    Lay(5, 0, 1, -10.0f, 500.0f, 10.0f, 170.0f, 500.0f);
    Put32(game::kUnitRecords + 16, static_cast<u32>(k.c16));
    Put32(game::kUnitRecords + 20, static_cast<u32>(k.c20));
    Put32(game::kUnitRecords + 24, static_cast<u32>(k.c24));
    // A count of 49 steps to 48 and fires, 1 steps to 0, fires and reloads weapon 2: 8 + 5 * 4 =
    // 28 for the draw 0xFFFF.
    Put32(game::kUnitRecords + 28, static_cast<u32>(k.burst));
    // Side +1 asks for motion 4, so no start call is made and the order below can leave it out.
    Put8(kParts + 185, 4);  // the strafe motion already playing
    StandIns s;
    AddStandIns(s, 0, k.aims, k.chances, k.draw);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuest(ctx, game::kZoneState);
    // The same strafe in each case: timer 5 goes to 4, so no choice comes first and side_diff is
    // not used.
    std::vector<u32> want = {game::kTargetDistance, game::kLead,      game::kAtan2,
                             game::kWrap,           game::kTurnTo,    game::kCos,
                             game::kSine,           game::kStageMove, game::kMoveToward};
    want.insert(want.end(), k.calls.begin(), k.calls.end());
    want.push_back(game::kCentre);
    ASSERT_EQ(s.Order(), want) << k.what;
    std::vector<u32> fired;
    for (const RecordedCall& r : s.Calls(game::kUnitFire)) {
      fired.push_back(static_cast<u32>(r.Arg(2)));
      EXPECT_EQ(r.Arg(3), kTarget);
    }
    EXPECT_EQ(fired, k.fired) << k.what;
    EXPECT_EQ(static_cast<i32>(Get32(game::kUnitRecords + 16)), k.w16) << k.what;
    EXPECT_EQ(static_cast<i32>(Get32(game::kUnitRecords + 20)), k.w20) << k.what;
    EXPECT_EQ(static_cast<i32>(Get32(game::kUnitRecords + 24)), k.w24) << k.what;
    EXPECT_EQ(static_cast<i32>(Get32(game::kUnitRecords + 28)), k.wburst) << k.what;
    // Set to 1 by a shot from any weapon, burst shots included. It stays 0 in the last case, where
    // the burst is begun but not yet fired.
    EXPECT_EQ(Get8(game::kUnitRecords + 9), k.used) << k.what;
    EXPECT_EQ(s.Calls(game::kCentre)[0].Arg(0), game::kUnitRecords + 272);
    EXPECT_EQ(s.Calls(game::kCentre)[0].Arg(1), kTarget);
  }
}

}  // namespace
