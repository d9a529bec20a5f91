// Tests of the four-object kind's heading walk step and weapon routine
// (generated/guest/lifted_006/0017dd30.cpp) against recording stand-ins; the expected countdowns
// follow base + step * (((r & 0xFFFF) * 5) >> 16), the steps are exact float products.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kWalk = 0x0017FFA8, kWeapons = 0x00180128;
constexpr u32 kArcTan = 0x002977B0, kWrap = 0x0024C630, kAngleDiff = 0x0024C6B8, kMotion = 0x00128148;
constexpr u32 kSin = 0x002973C0, kCos = 0x002972B8, kStageMove = 0x0015FC50;
constexpr u32 kAngleDist = 0x0024C6F8, kChance = 0x0015DEF8, kUnitFire = 0x00171B18, kRand = 0x0029E1B8;
constexpr u32 kCentre = 0x00159D50;

constexpr u32 kUnit = 0x00324D80, kBody = 0x01000000, kParams = 0x01001000, kTarget = 0x01002000;
constexpr u32 kMotions = 0x01003000, kCaller = 0x00123450;

u32 WordAt(const std::vector<u8>& bytes, size_t at) {
  u32 w;
  std::memcpy(&w, bytes.data() + at, 4);
  return w;
}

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

TEST(WeaponRoutine, CountdownsBurstAndOneWeaponPerCall) {
  struct Case {
    const char* what;
    i32 c16, c20, c24, burst;
    float target_y;
    std::vector<float> angles;
    std::vector<u32> chances, draws;
    std::vector<u32> calls;
    std::vector<u32> fired;  // weapon indexes
    i32 w16, w20, w24, wburst;
    u8 used;
  };
  const std::vector<Case> cases = {
      {"facing away: countdowns only", 5, 0, -2, 0, 9.0f, {1.0f}, {}, {}, {kAngleDist, kCentre}, {}, 4, 0, -2, 0, 0},
      {"burst shot at 48", 3, 0, 0, 49, 9.0f, {0.0f}, {}, {}, {kUnitFire, kAngleDist, kCentre}, {2}, 2, 0, 0, 48, 1},
      {"burst ends: weapon 2 reload", 0, 0, 0, 1, 9.0f, {0.0f}, {}, {0xFFFF}, {kUnitFire, kRand, kAngleDist, kCentre},
       {2}, 0, 0, 28, 0, 1},
      {"negative burst counts on, no shot", 0, 0, 0, -1, 9.0f, {0.0f}, {}, {}, {kAngleDist, kCentre}, {}, 0, 0, 0, -2,
       1},
      {"weapon 1 after its countdown reached 0", 0, 1, 4, 0, 9.0f, {0.0f}, {1}, {0x8000},
       {kAngleDist, kChance, kUnitFire, kRand, kCentre}, {1}, 0, 70, 3, 0, 1},
      {"weapon 1 roll fails, weapon 0", 0, 0, 4, 0, 9.0f, {0.0f, 0.125f}, {0, 1}, {0x0000},
       {kAngleDist, kChance, kAngleDist, kChance, kUnitFire, kRand, kCentre}, {0}, 30, 0, 3, 0, 1},
      {"weapon 0 misaligned, burst starts", 0, 7, 0, 0, 9.0f, {0.0f, 0.25f}, {1}, {},
       {kAngleDist, kAngleDist, kChance, kCentre}, {}, 0, 6, 0, 56, 0},
      {"target at the unit's height: no burst", 9, 9, 0, 0, 4.0f, {0.0f}, {}, {}, {kAngleDist, kCentre}, {}, 8, 8, 0,
       0, 0},
  };
  for (const Case& k : cases) {
    GuestTable table;
    AddGameRow(table, kWeapons);
    table.Register();
    Put32(kUnit + 16, static_cast<u32>(k.c16));
    Put32(kUnit + 20, static_cast<u32>(k.c20));
    Put32(kUnit + 24, static_cast<u32>(k.c24));
    Put32(kUnit + 28, static_cast<u32>(k.burst));
    Put8(kUnit + 9, 0xEE);
    PutF32(kUnit + 48, 1.75f);
    Put32(kUnit + 304, kTarget);
    PutF32(kTarget + 20, k.target_y);
    PutF32(kBody + 20, 4.0f);
    PutF32(kBody + 36, 1.5f);
    Put32(kBody + 220, kParams);
    Put8(kParams + 178, 30);
    Put8(kParams + 194, 40);
    Put8(kParams + 210, 8);
    PutF32(0x0043EF2C, 0.5f);
    PutF32(0x0043EF30, 0.25f);
    MemorySnapshot snap({{kUnit, 512}, {kBody, 384}, {kParams, 512}, {kTarget, 384}});
    StandIns s;
    s.Add(kAngleDist, Floats(k.angles));
    s.Add(kChance, Words(k.chances.empty() ? std::vector<u32>{0} : k.chances));
    s.Add(kUnitFire);
    s.Add(kRand, Words(k.draws.empty() ? std::vector<u32>{0} : k.draws));
    s.Add(kCentre);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuestFrom(ctx, kWeapons, kCaller);
    ASSERT_EQ(s.Order(), k.calls) << k.what;
    std::vector<u32> fired;
    for (const RecordedCall& r : s.Calls(kUnitFire)) {
      fired.push_back(static_cast<u32>(r.Arg(2)));
      EXPECT_EQ(r.Arg(0), kUnit);
      EXPECT_EQ(r.Arg(1), kBody);
      EXPECT_EQ(r.Arg(3), kTarget);
    }
    EXPECT_EQ(fired, k.fired) << k.what;
    for (const RecordedCall& r : s.Calls(kChance)) {
      EXPECT_EQ(r.Arg(0), kUnit);
      EXPECT_EQ(r.Arg(1), kBody);
    }
    for (const RecordedCall& r : s.Calls(kAngleDist)) {
      EXPECT_EQ(r.fpr[0], Bits(1.75f));
      EXPECT_EQ(r.fpr[1], Bits(1.5f));
      EXPECT_EQ(r.Sp(), kTestSp - 48);
      EXPECT_EQ(r.StackSlot(0), Canary(lifted::kS0));
      EXPECT_EQ(r.StackSlot(2), Canary(lifted::kS1));
      EXPECT_EQ(r.StackSlot(4), kCaller);
    }
    const RecordedCall& centre = s.Calls(kCentre)[0];
    EXPECT_EQ(centre.Arg(0), kUnit + 272);
    EXPECT_EQ(centre.Arg(1), kTarget);
    EXPECT_EQ(centre.Ra(), kCaller);  // the tail jump
    EXPECT_EQ(centre.Sp(), kTestSp);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 16)), k.w16) << k.what;
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 20)), k.w20) << k.what;
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 24)), k.w24) << k.what;
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 28)), k.wburst) << k.what;
    EXPECT_EQ(Get8(kUnit + 9), k.used) << k.what;
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 9, 1}, {kUnit + 16, 16}}), "") << k.what;
  }
}

// The chance indexes in the order of the tries: weapon 1, weapon 0, weapon 2.
TEST(WeaponRoutine, ChanceIndexesInTryOrder) {
  GuestTable table;
  AddGameRow(table, kWeapons);
  table.Register();
  Put32(kUnit + 304, kTarget);
  PutF32(kTarget + 20, 9.0f);
  PutF32(kBody + 20, 4.0f);
  Put32(kBody + 220, kParams);
  PutF32(0x0043EF2C, 0.5f);
  PutF32(0x0043EF30, 0.25f);
  StandIns s;
  s.Add(kAngleDist, StandIns::ReturnsFloat(0.0f));
  s.Add(kChance, StandIns::Returns(0));
  s.Add(kCentre);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kUnit, kBody});
  CallGuest(ctx, kWeapons);
  const auto& rolls = s.Calls(kChance);
  ASSERT_EQ(rolls.size(), 3u);
  EXPECT_EQ(rolls[0].Arg(2), 1u);
  EXPECT_EQ(rolls[1].Arg(2), 0u);
  EXPECT_EQ(rolls[2].Arg(2), 2u);
  EXPECT_EQ(Get32(kUnit + 28), 0u);
}

TEST(WalkStep, HeadingMotionByTurnStepThenWeapons) {
  struct Case {
    float turn;
    u8 playing;
    u32 motion;  // 0: no motion call
  };
  // Thresholds -0.25 and 0.25, strict.
  const Case cases[] = {{-0.5f, 0, 4}, {0.5f, 0, 5}, {0.25f, 0, 2}, {-0.25f, 4, 2}, {0.5f, 5, 0}, {0.0f, 2, 0}};
  for (const Case& k : cases) {
    GuestTable table;
    AddGameRow(table, kWalk);
    table.Register();
    PutF32(kUnit + 64, 12.0f);
    PutF32(kUnit + 68, 30.0f);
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
    const u32 frame = kTestSp - 80;
    Put32(frame + 4, 0xDEADBEEF);
    MemorySnapshot snap({{kUnit, 512}, {kBody, 384}, {kParams, 512}, {kMotions, 512}});
    StandIns s;
    s.Add(kArcTan, StandIns::ReturnsFloat(1.0f));
    s.Add(kWrap, StandIns::ReturnsFloat(1.0625f));
    s.Add(kAngleDiff, StandIns::ReturnsFloat(k.turn));
    s.Add(kMotion);
    s.Add(kSin, StandIns::ReturnsFloat(0.5f));
    s.Add(kCos, StandIns::ReturnsFloat(-0.25f));
    s.Add(kStageMove);
    s.Add(kWeapons);
    s.Capture(kArcTan, {StandIns::AtRegister(lifted::kSp, 12), StandIns::AtRegister(lifted::kSp, 12, 64)});
    s.Capture(kWrap, {StandIns::At(kUnit + 48, 4)});
    s.Capture(kStageMove, {StandIns::AtRegister(lifted::kA2, 12)});
    s.Capture(kWeapons, {StandIns::At(kUnit + 48, 4)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, kWalk);
    std::vector<u32> want = {kArcTan, kWrap, kAngleDiff};
    if (k.motion != 0) want.push_back(kMotion);
    want.insert(want.end(), {kSin, kCos, kStageMove, kWeapons});
    ASSERT_EQ(s.Order(), want) << k.turn;
    const RecordedCall& atan = s.Calls(kArcTan)[0];
    EXPECT_EQ(atan.fpr[0], Bits(2.0f));
    EXPECT_EQ(atan.fpr[1], Bits(4.0f));
    EXPECT_EQ(WordAt(atan.windows[0], 0), Bits(2.0f));  // dx and dz in the frame
    EXPECT_EQ(WordAt(atan.windows[0], 8), Bits(4.0f));
    EXPECT_EQ(WordAt(atan.windows[1], 0), FloatCanary(20));
    EXPECT_EQ(WordAt(atan.windows[1], 8), FloatCanary(21));
    EXPECT_EQ(s.Calls(kWrap)[0].fpr[0], Bits(1.125f));
    EXPECT_EQ(WordAt(s.Calls(kWrap)[0].windows[0], 0), Bits(1.0f));  // the raw angle stored first
    EXPECT_EQ(s.Calls(kAngleDiff)[0].fpr[0], Bits(1.0625f));
    EXPECT_EQ(s.Calls(kAngleDiff)[0].fpr[1], Bits(0.75f));
    if (k.motion != 0) {
      const RecordedCall& m = s.Calls(kMotion)[0];
      EXPECT_EQ(m.Arg(0), kBody);
      EXPECT_EQ(m.Arg(1), k.motion);
      EXPECT_EQ(m.Arg(2), 300u);
      EXPECT_EQ(m.Arg(3), 1u);
    }
    EXPECT_EQ(s.Calls(kSin)[0].fpr[0], Bits(1.0625f));
    EXPECT_EQ(s.Calls(kCos)[0].fpr[0], Bits(1.0625f));
    const RecordedCall& move = s.Calls(kStageMove)[0];
    EXPECT_EQ(move.Arg(0), kUnit);
    EXPECT_EQ(move.Arg(1), kBody);
    EXPECT_EQ(move.Arg(2), frame);
    EXPECT_EQ(move.windows[0], (std::vector<u8>{0x00, 0x00, 0x80, 0xBF, 0xEF, 0xBE, 0xAD, 0xDE, 0x00, 0x00, 0x00,
                                                0x3F}));  // -1.0, sp + 4 untouched, 0.5
    EXPECT_EQ(s.Calls(kWeapons)[0].Arg(0), kUnit);
    EXPECT_EQ(s.Calls(kWeapons)[0].Arg(1), kBody);
    EXPECT_EQ(GetF32(kUnit + 48), 1.0625f);
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 48, 4}}), "");
  }
}

}  // namespace
