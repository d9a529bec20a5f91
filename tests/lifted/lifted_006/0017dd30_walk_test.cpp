// Tests of the four-object kind's heading walk step and weapon routine
// (generated/guest/lifted_006/0017dd30.cpp) against recording stand-ins; the expected countdowns
// follow base + step * (((r & 0xFFFF) * 5) >> 16), the steps are exact float products.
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

// Separate blocks, so that a field read through the wrong pointer does not find the value meant
// for another one.
constexpr u32 kBody = 0x01000000, kParams = 0x01001000, kTarget = 0x01002000;
constexpr u32 kMotions = 0x01003000, kCaller = 0x00123450;

// Copies the bytes instead of casting the pointer, since a word in a byte window need not be
// aligned. The caller must keep at + 4 within the window.
u32 WordAt(const std::vector<u8>& bytes, size_t at) {
  u32 w;
  std::memcpy(&w, bytes.data() + at, 4);
  return w;
}

// One return per call, in list order, so a case can give the first aim check and the second one
// different angles.
StandIns::Behaviour Floats(std::vector<float> values) {
  std::vector<StandIns::Behaviour> script;
  for (float v : values) script.push_back(StandIns::ReturnsFloat(v));
  return StandIns::Script(script);
}
StandIns::Behaviour Words(std::vector<u32> values) {
  std::vector<StandIns::Behaviour> script;
  for (u32 v : values) script.push_back(StandIns::Returns(v));
  return StandIns::Script(script);
}

// A countdown above 0 drops by one per call, while 0 and negative values stay: 5, 0, -2 become 4,
// 0, -2. A running burst is served before the aim check and bars the other weapons for that call.
// Reloads take the whole base + step * k: weapon 1 with draw 0x8000 has k = 2, so 40 + 15 * 2 =
// 70.
TEST(WeaponRoutine, CountdownsBurstAndOneWeaponPerCall) {
  struct Case {
    const char* what;
    // The inputs are the countdowns of weapons 0, 1 and 2 at +16, +20 and +24, and the burst count
    // at +28. The w fields below are the same four words after the call.
    i32 c16, c20, c24, burst;
    float target_y;
    // The first angle is tested against 0.5 for weapon 1, the second against 0.25 for weapon 0.
    // Both tests are strict, as the case with exactly 0.25 shows by not firing.
    std::vector<float> angles;
    std::vector<u32> chances, draws;
    std::vector<u32> calls;
    std::vector<u32> fired;  // weapon indexes
    i32 w16, w20, w24, wburst;
    // The byte at +9: 1 after a shot or while a burst count is running, 0 otherwise. Starting a
    // burst leaves it 0, since nothing is fired in that call.
    u8 used;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"facing away: countdowns only", 5, 0, -2, 0, 9.0f, {1.0f}, {}, {}, {game::kAngleDist, game::kCentre}, {}, 4, 0,
       -2, 0, 0},
      {"burst shot at 48", 3, 0, 0, 49, 9.0f, {0.0f}, {}, {}, {game::kUnitFire, game::kAngleDist, game::kCentre}, {2},
       2, 0, 0, 48, 1},
      {"burst ends: weapon 2 reload", 0, 0, 0, 1, 9.0f, {0.0f}, {}, {0xFFFF},
       {game::kUnitFire, game::kRandom, game::kAngleDist, game::kCentre},
       {2}, 0, 0, 28, 0, 1},
      {"negative burst counts on, no shot", 0, 0, 0, -1, 9.0f, {0.0f}, {}, {}, {game::kAngleDist, game::kCentre}, {}, 0,
       0, 0, -2,
       1},
      {"weapon 1 after its countdown reached 0", 0, 1, 4, 0, 9.0f, {0.0f}, {1}, {0x8000},
       {game::kAngleDist, game::kChance, game::kUnitFire, game::kRandom, game::kCentre}, {1}, 0, 70, 3, 0, 1},
      {"weapon 1 roll fails, weapon 0", 0, 0, 4, 0, 9.0f, {0.0f, 0.125f}, {0, 1}, {0x0000},
       {game::kAngleDist, game::kChance, game::kAngleDist, game::kChance, game::kUnitFire, game::kRandom,
        game::kCentre}, {0}, 30, 0, 3, 0, 1},
      {"weapon 0 misaligned, burst starts", 0, 7, 0, 0, 9.0f, {0.0f, 0.25f}, {1}, {},
       {game::kAngleDist, game::kAngleDist, game::kChance, game::kCentre}, {}, 0, 6, 0, 56, 0},
      {"target at the unit's height: no burst", 9, 9, 0, 0, 4.0f, {0.0f}, {}, {}, {game::kAngleDist, game::kCentre}, {},
       8, 8, 0,
       0, 0},
  };
  // clang-format on
  for (const Case& k : cases) {
    GuestTable table;
    AddGameRow(table, game::kWeapons);
    table.Register();
    Put32(game::kUnitRecords + 16, static_cast<u32>(k.c16));
    Put32(game::kUnitRecords + 20, static_cast<u32>(k.c20));
    Put32(game::kUnitRecords + 24, static_cast<u32>(k.c24));
    Put32(game::kUnitRecords + 28, static_cast<u32>(k.burst));
    // Neither 0 nor 1, so the routine has to write the byte in each case, including those in which
    // no weapon is used.
    Put8(game::kUnitRecords + 9, 0xEE);
    // Differs from the body's 1.5 at +36, so swapped arguments to the angle check would be
    // noticed.
    PutF32(game::kUnitRecords + 48, 1.75f);
    Put32(game::kUnitRecords + 304, kTarget);
    // A burst starts when the target is above the body, whose height is 4.0. The last case sets
    // the two equal and expects none.
    PutF32(kTarget + 20, k.target_y);
    PutF32(kBody + 20, 4.0f);
    PutF32(kBody + 36, 1.5f);
    Put32(kBody + 220, kParams);
    Put8(kParams + 178, 30);
    Put8(kParams + 194, 40);
    Put8(kParams + 210, 8);
    PutF32(0x0043EF2C, 0.5f);
    PutF32(0x0043EF30, 0.25f);
    MemorySnapshot snap({{game::kUnitRecords, 512}, {kBody, 384}, {kParams, 512}, {kTarget, 384}});
    StandIns s;
    s.Add(game::kAngleDist, Floats(k.angles));
    // An empty list stands for a case that expects no call. It still gets a single 0 as its
    // script, and the order check reports any call that does happen.
    s.Add(game::kChance, Words(k.chances.empty() ? std::vector<u32>{0} : k.chances));
    s.Add(game::kUnitFire);
    s.Add(game::kRandom, Words(k.draws.empty() ? std::vector<u32>{0} : k.draws));
    s.Add(game::kCentre);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuestFrom(ctx, game::kWeapons, kCaller);
    // The full order is compared, so a try that should have been skipped shows up as an extra call
    // even when it changes no memory.
    ASSERT_EQ(s.Order(), k.calls) << k.what;
    std::vector<u32> fired;
    for (const RecordedCall& r : s.Calls(game::kUnitFire)) {
      fired.push_back(static_cast<u32>(r.Arg(2)));
      EXPECT_EQ(r.Arg(0), game::kUnitRecords);
      EXPECT_EQ(r.Arg(1), kBody);
      EXPECT_EQ(r.Arg(3), kTarget);
    }
    EXPECT_EQ(fired, k.fired) << k.what;
    for (const RecordedCall& r : s.Calls(game::kChance)) {
      EXPECT_EQ(r.Arg(0), game::kUnitRecords);
      EXPECT_EQ(r.Arg(1), kBody);
    }
    // Checked on each aim call: unit heading first, body heading second, inside a 48-byte frame
    // that holds the caller's s0, s1 and ra.
    for (const RecordedCall& r : s.Calls(game::kAngleDist)) {
      EXPECT_EQ(r.fpr[0], Bits(1.75f));
      EXPECT_EQ(r.fpr[1], Bits(1.5f));
      EXPECT_EQ(r.Sp(), kTestSp - 48);
      EXPECT_EQ(r.StackSlot(0), Canary(lifted::kS0));
      EXPECT_EQ(r.StackSlot(2), Canary(lifted::kS1));
      EXPECT_EQ(r.StackSlot(4), kCaller);
    }
    // The centre call closes each case, even when nothing was fired, and the frame has been
    // released by then.
    const RecordedCall& centre = s.Calls(game::kCentre)[0];
    EXPECT_EQ(centre.Arg(0), game::kUnitRecords + 272);
    EXPECT_EQ(centre.Arg(1), kTarget);
    EXPECT_EQ(centre.Ra(), kCaller);  // the tail jump
    EXPECT_EQ(centre.Sp(), kTestSp);
    EXPECT_EQ(static_cast<i32>(Get32(game::kUnitRecords + 16)), k.w16) << k.what;
    EXPECT_EQ(static_cast<i32>(Get32(game::kUnitRecords + 20)), k.w20) << k.what;
    EXPECT_EQ(static_cast<i32>(Get32(game::kUnitRecords + 24)), k.w24) << k.what;
    EXPECT_EQ(static_cast<i32>(Get32(game::kUnitRecords + 28)), k.wburst) << k.what;
    EXPECT_EQ(Get8(game::kUnitRecords + 9), k.used) << k.what;
    // The second range is the 16 bytes of the three countdowns and the burst count.
    EXPECT_EQ(snap.ChangesOutside({{game::kUnitRecords + 9, 1}, {game::kUnitRecords + 16, 16}}), "") << k.what;
  }
}

// The chance indexes in the order of the tries: weapon 1, weapon 0, weapon 2.
TEST(WeaponRoutine, ChanceIndexesInTryOrder) {
  GuestTable table;
  AddGameRow(table, game::kWeapons);
  table.Register();
  Put32(game::kUnitRecords + 304, kTarget);
  PutF32(kTarget + 20, 9.0f);
  PutF32(kBody + 20, 4.0f);
  Put32(kBody + 220, kParams);
  PutF32(0x0043EF2C, 0.5f);
  PutF32(0x0043EF30, 0.25f);
  StandIns s;
  s.Add(game::kAngleDist, StandIns::ReturnsFloat(0.0f));
  // Failing each roll is what lets one call go through all three tries, since a success would end
  // the search.
  s.Add(game::kChance, StandIns::Returns(0));
  s.Add(game::kCentre);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kUnitRecords, kBody});
  CallGuest(ctx, game::kWeapons);
  const auto& rolls = s.Calls(game::kChance);
  ASSERT_EQ(rolls.size(), 3u);
  EXPECT_EQ(rolls[0].Arg(2), 1u);
  EXPECT_EQ(rolls[1].Arg(2), 0u);
  EXPECT_EQ(rolls[2].Arg(2), 2u);
  // With its roll failed, weapon 2 must not start a burst, so the count stays 0.
  EXPECT_EQ(Get32(game::kUnitRecords + 28), 0u);
}

TEST(WalkStep, HeadingMotionByTurnStepThenWeapons) {
  struct Case {
    float turn;
    // The motion now playing. When it equals the one chosen, no start call is made, so that the
    // motion is not begun afresh on every step.
    u8 playing;
    u32 motion;  // 0: no motion call
  };
  // Thresholds -0.25 and 0.25, strict.
  const Case cases[] = {{-0.5f, 0, 4}, {0.5f, 0, 5}, {0.25f, 0, 2}, {-0.25f, 4, 2}, {0.5f, 5, 0}, {0.0f, 2, 0}};
  for (const Case& k : cases) {
    GuestTable table;
    AddGameRow(table, game::kWalkStep);
    table.Register();
    PutF32(game::kUnitRecords + 64, 12.0f);
    PutF32(game::kUnitRecords + 68, 30.0f);
    PutF32(kBody + 16, 10.0f);
    PutF32(kBody + 24, 26.0f);
    PutF32(kBody + 36, 0.75f);
    Put32(kBody + 160, kMotions);
    Put8(kMotions + 185, k.playing);
    Put32(kBody + 220, kParams);
    PutF32(kParams + 84, 2.0f);
    PutF32(0x0043EF20, 0.125f);
    PutF32(0x0043EF24, -0.25f);
    PutF32(0x0043EF28, 0.25f);
    // The step vector sits at the bottom of the routine's 80-byte frame. Marking its middle word
    // beforehand shows that just x and z are written.
    const u32 frame = kTestSp - 80;
    Put32(frame + 4, 0xDEADBEEF);
    MemorySnapshot snap({{game::kUnitRecords, 512}, {kBody, 384}, {kParams, 512}, {kMotions, 512}});
    StandIns s;
    s.Add(game::kAtan2, StandIns::ReturnsFloat(1.0f));
    s.Add(game::kWrap, StandIns::ReturnsFloat(1.0625f));
    s.Add(game::kAngleDiff, StandIns::ReturnsFloat(k.turn));
    s.Add(game::kMotionStart);
    s.Add(game::kSine, StandIns::ReturnsFloat(0.5f));
    s.Add(game::kCos, StandIns::ReturnsFloat(-0.25f));
    s.Add(game::kStageMove);
    s.Add(game::kWeapons);
    // The first window is the bottom of the frame, the second starts at sp + 64, where the
    // caller's f20 and f21 must be saved before the routine uses them.
    s.Capture(game::kAtan2, {StandIns::AtRegister(lifted::kSp, 12), StandIns::AtRegister(lifted::kSp, 12, 64)});
    // The heading field is written twice, and this capture catches the first value, before the
    // wrapped one replaces it.
    s.Capture(game::kWrap, {StandIns::At(game::kUnitRecords + 48, 4)});
    s.Capture(game::kStageMove, {StandIns::AtRegister(lifted::kA2, 12)});
    s.Capture(game::kWeapons, {StandIns::At(game::kUnitRecords + 48, 4)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuest(ctx, game::kWalkStep);
    // Built per case, because the motion start is the one call that may be absent. The weapons
    // come last, after the move.
    std::vector<u32> want = {game::kAtan2, game::kWrap, game::kAngleDiff};
    if (k.motion != 0) want.push_back(game::kMotionStart);
    want.insert(want.end(), {game::kSine, game::kCos, game::kStageMove, game::kWeapons});
    ASSERT_EQ(s.Order(), want) << k.turn;
    const RecordedCall& atan = s.Calls(game::kAtan2)[0];
    EXPECT_EQ(atan.fpr[0], Bits(2.0f));
    EXPECT_EQ(atan.fpr[1], Bits(4.0f));
    EXPECT_EQ(WordAt(atan.windows[0], 0), Bits(2.0f));  // dx and dz in the frame
    EXPECT_EQ(WordAt(atan.windows[0], 8), Bits(4.0f));
    EXPECT_EQ(WordAt(atan.windows[1], 0), FloatCanary(20));
    EXPECT_EQ(WordAt(atan.windows[1], 8), FloatCanary(21));
    EXPECT_EQ(s.Calls(game::kWrap)[0].fpr[0], Bits(1.125f));
    EXPECT_EQ(WordAt(s.Calls(game::kWrap)[0].windows[0], 0), Bits(1.0f));  // the raw angle stored first
    EXPECT_EQ(s.Calls(game::kAngleDiff)[0].fpr[0], Bits(1.0625f));
    EXPECT_EQ(s.Calls(game::kAngleDiff)[0].fpr[1], Bits(0.75f));
    if (k.motion != 0) {
      const RecordedCall& m = s.Calls(game::kMotionStart)[0];
      EXPECT_EQ(m.Arg(0), kBody);
      EXPECT_EQ(m.Arg(1), k.motion);
      EXPECT_EQ(m.Arg(2), 300u);
      EXPECT_EQ(m.Arg(3), 1u);
    }
    EXPECT_EQ(s.Calls(game::kSine)[0].fpr[0], Bits(1.0625f));
    EXPECT_EQ(s.Calls(game::kCos)[0].fpr[0], Bits(1.0625f));
    const RecordedCall& move = s.Calls(game::kStageMove)[0];
    EXPECT_EQ(move.Arg(0), game::kUnitRecords);
    EXPECT_EQ(move.Arg(1), kBody);
    EXPECT_EQ(move.Arg(2), frame);
    // With speed 2, x is sine * -2 = 0.5 * -2 = -1.0 and z is cosine * -2 = -0.25 * -2 = 0.5.
    EXPECT_EQ(move.windows[0], (std::vector<u8>{0x00, 0x00, 0x80, 0xBF, 0xEF, 0xBE, 0xAD, 0xDE, 0x00, 0x00, 0x00,
                                                0x3F}));  // -1.0, sp + 4 untouched, 0.5
    EXPECT_EQ(s.Calls(game::kWeapons)[0].Arg(0), game::kUnitRecords);
    EXPECT_EQ(s.Calls(game::kWeapons)[0].Arg(1), kBody);
    EXPECT_EQ(GetF32(game::kUnitRecords + 48), 1.0625f);
    EXPECT_EQ(snap.ChangesOutside({{game::kUnitRecords + 48, 4}}), "");
  }
}

}  // namespace
