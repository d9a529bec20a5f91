// Tests of the two-axis turret's state routine and the shot decision routine that it shares in
// body with the reversing gun unit (generated/guest/lifted_005/00171f70.cpp). Fixture: aim point
// (3, 3, 2), body at (1, 1, 1), so the offset is (2, 2, 1) of length 3; the sine handed to the
// arc sine is 2/3 rounded toward zero (numpy: 2.0 / 3.0 in double, stepped toward zero to the
// next float32: 0x3F2AAAAA).
#include <bit>
#include <memory>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_005/00171f70_kit.h"

namespace {

using namespace gun_units;

// A stand-in that hands out the given v0 values in order.
StandIns::Behaviour Draws(std::vector<u32> values) {
  auto next = std::make_shared<size_t>(0);
  return [values, next](Context& c) {
    c.gpr[lifted::kV0] = static_cast<u64>(static_cast<i64>(static_cast<i32>(values.at((*next)++))));
  };
}

void PutUnit(u8 base) {
  Put32(kUnit, kBody);
  Put32(kUnit + 304, kTarget);
  Put32(kBody + 220, kParams);
  Put32(kBody + 160, kParts);
  Put8(kParams + 178, base);
}

// ---- shot decision (both entries) ----

TEST(ShotDecision, CountsDownRollsTestsFiresAndReloads) {
  struct Case {
    const char* name;
    u8 base;
    i32 countdown;
    u32 roll, blocked, draw;
    std::vector<u32> calls;
    i32 after;
    i32 v0;
  };
  // Reload: base + 5k, k = ((draw & 0xFFFF) x 5) >> 16.
  // clang-format off
  const std::vector<Case> cases = {
      {"counting", 10, 3, 1, 0, 0, {}, 2, 2},
      {"a countdown of 1 ends at 0 without a roll", 10, 1, 1, 0, 0, {}, 0, 0},
      {"roll fails", 10, 0, 0, 0, 0, {game::kChance}, 0, 0},
      {"line blocked: its result", 10, 0, 1, 7, 0, {game::kChance, game::kLineBlocked}, 0, 7},
      {"negative countdown rolls, fires, k 4", 10, -2, 1, 0, 0x1234FFFF,
       {game::kChance, game::kLineBlocked, game::kUnitFire, game::kRandom}, 30, 20},
      {"13107 still gives k 0", 10, 0, 1, 0, 0x3333,
       {game::kChance, game::kLineBlocked, game::kUnitFire, game::kRandom}, 10, 0},
      {"13108 gives k 1", 10, 0, 1, 0, 0x3334, {game::kChance, game::kLineBlocked, game::kUnitFire, game::kRandom}, 15,
       5},
      {"base 0 and k 0 store 0", 0, 0, 1, 0, 0xFFFF0000,
       {game::kChance, game::kLineBlocked, game::kUnitFire, game::kRandom}, 0, 0},
  };
  // clang-format on
  Rows rows({game::kShotDecision, game::kReversingShot});
  for (const u32 entry : {game::kShotDecision, game::kReversingShot}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(::testing::Message() << std::hex << entry << " " << k.name);
      StandIns s;
      s.Add(game::kChance, StandIns::Returns(k.roll));
      s.Add(game::kLineBlocked, StandIns::Returns(k.blocked));
      s.Add(game::kUnitFire, StandIns::Returns(0x5555));
      s.Add(game::kRandom, StandIns::Returns(k.draw));
      PutUnit(k.base);
      Put32(kUnit + 16, static_cast<u32>(k.countdown));
      MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}, {kParams, 0x200}});
      Context ctx = NewGuestContext();
      SetArgs(ctx, {kUnit, kBody, 0x77, 0xABCD});
      const GuestResult r = CallGuest(ctx, entry, Returns::kWord);
      ASSERT_EQ(s.Order(), k.calls);
      EXPECT_EQ(static_cast<i32>(Get32(kUnit + 16)), k.after);
      EXPECT_EQ(r.Word(), k.v0);
      EXPECT_EQ(snap.ChangesOutside({{kUnit + 16, 4}}), "");
      if (!s.Calls(game::kChance).empty()) {
        const RecordedCall& roll = s.Calls(game::kChance)[0];
        EXPECT_EQ(roll.Arg(0), kUnit);
        EXPECT_EQ(roll.Arg(1), kBody);
        EXPECT_EQ(roll.Arg(2), 0u);
        EXPECT_EQ(roll.Arg(3), 0xABCDu) << "a3 passed on unchanged";
      }
      if (!s.Calls(game::kLineBlocked).empty()) {
        EXPECT_EQ(s.Calls(game::kLineBlocked)[0].Arg(0), kUnit);
        EXPECT_EQ(s.Calls(game::kLineBlocked)[0].Arg(1), kBody);
      }
      if (!s.Calls(game::kUnitFire).empty()) {
        const RecordedCall& f = s.Calls(game::kUnitFire)[0];
        EXPECT_EQ(f.Arg(0), kUnit);
        EXPECT_EQ(f.Arg(1), kBody);
        EXPECT_EQ(f.Arg(2), 0u);
        EXPECT_EQ(f.Arg(3), kTarget);
      }
      for (const u32 callee : {game::kChance, game::kLineBlocked, game::kUnitFire, game::kRandom}) {
        for (const RecordedCall& call : s.Calls(callee)) {
          EXPECT_GT(call.Ra(), entry);
          EXPECT_LT(call.Ra(), entry + 176 + 8);
        }
      }
    }
  }
}

// ---- the turret's frame ----

struct FrameCase {
  const char* name;
  float d;
  std::vector<u32> turns;  // v0 of the yaw turn, then of the tilt turn
  float pitch;             // f0 of the arc sine
  float tilt_goal;
  bool shot;
  i32 countdown, after;
};

TEST(TurretFrame, RangeTurnsGunLimitsAndShotTolerances) {
  // Divisor 8, yaw offset 0.5, largest tilt M 0.5, tolerance above M 0.25, below 0 0.125; turn
  // step 0.0625. atan2 gives 1.0, the wrap stand-in adds 10: yaw target 11.5.
  const std::vector<FrameCase> cases = {
      {"beyond the range freezes", 400.5f, {}, 0, 0, false, 7, 7},
      {"exactly 400 is in range, still swinging", 400.0f, {0}, 0, 0, false, 7, 6},
      {"swung, gun still tilting", 16.0f, {1, 0}, 0.25f, 0.25f, false, 7, 6},
      {"both there, pitch within reach", 16.0f, {0xFFFFFFFF, 1}, 0.25f, 0.25f, true, 7, 6},
      {"pitch above M within the tolerance", 16.0f, {1, 0xFFFFFFFF}, 0.7f, 0.5f, true, 0, 0},
      {"pitch above M on the tolerance", 16.0f, {1, 1}, 0.75f, 0.5f, false, 1, 0},
      {"pitch below 0 within the tolerance", 16.0f, {1, 1}, -0.1f, 0.0f, true, -3, -3},
      {"pitch below 0 on the tolerance", 16.0f, {1, 1}, -0.125f, 0.0f, false, 2, 1},
  };
  Rows rows({game::kTwoAxisAimState, game::kVectorSub});
  for (const FrameCase& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kTargetDistance, StandIns::ReturnsFloat(k.d));
    s.Add(game::kLead);
    s.Add(game::kAtan2, StandIns::ReturnsFloat(1.0f));
    s.Add(game::kWrap, [](Context& c) { c.fpr[0] = Bits(std::bit_cast<float>(c.fpr[12]) + 10.0f); });
    s.Add(game::kTurnTo, Draws(k.turns));
    s.Add(game::kArcSin, StandIns::ReturnsFloat(k.pitch));
    s.Add(game::kCentre);
    s.Add(game::kShotDecision);
    PutUnit(10);
    PutVec(0x0043E924, {8.0f, 0.5f, 0.5f, 0.25f, 0.125f});
    PutF32(kParams + 76, 0.0625f);
    PutVec(kUnit + 272, {3.0f, 3.0f, 2.0f, 1.0f});
    PutVec(kBody + 16, {1.0f, 1.0f, 1.0f, 1.0f});
    PutF32(kParts + 404, 0.3f);
    PutF32(kParts + 656, 0.2f);
    PutF32(kUnit + 48, -8.0f);
    PutF32(kUnit + 52, -9.0f);
    Put32(kUnit + 16, static_cast<u32>(k.countdown));
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}, {kParts, 0x300}, {kParams, 0x200}, {0x0043E900, 0x40}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, game::kTwoAxisAimState);
    EXPECT_EQ(GetF32(kUnit + 56), k.d);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 16)), k.after);
    if (k.turns.empty()) {
      ASSERT_TRUE(CallsAre(s, {game::kTargetDistance}));
      EXPECT_EQ(snap.ChangesOutside({{kUnit + 56, 4}}), "");
      continue;
    }
    // Every written call keeps its site whichever of them run (the subtraction runs for real).
    const u32 e = game::kTwoAxisAimState;
    std::vector<u32> order = {game::kTargetDistance, game::kLead, game::kAtan2, game::kWrap, game::kTurnTo};
    std::vector<u32> ras = {e + 16, e + 24, e + 40, e + 48, e + 56};
    if (k.turns[0] != 0) {
      order.insert(order.end(), {game::kArcSin, game::kTurnTo});
      ras.insert(ras.end(), {e + 64, e + 72});
    }
    if (k.shot) {
      order.push_back(game::kShotDecision);
      ras.push_back(e + 80);
    }
    order.push_back(game::kCentre);
    ras.push_back(e + 88);
    ASSERT_EQ(s.Order(), order);
    EXPECT_EQ(ReturnAddresses(s), ras);
    EXPECT_EQ(s.Calls(game::kTargetDistance)[0].Arg(0), kUnit);
    EXPECT_EQ(s.Calls(game::kLead)[0].Arg(0), kUnit);
    EXPECT_EQ(s.Calls(game::kLead)[0].fpr[0], Bits(k.d / 8.0f));
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[0], Bits(2.0f)) << "f12 = v.x";
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[1], Bits(1.0f)) << "f13 = v.z";
    EXPECT_EQ(s.Calls(game::kWrap)[0].fpr[0], Bits(1.5f)) << "direction + yaw offset";
    EXPECT_EQ(GetF32(kUnit + 48), 11.5f);
    const RecordedCall& yaw = s.Calls(game::kTurnTo)[0];
    EXPECT_EQ(yaw.Arg(0), kParts + 404);
    EXPECT_EQ(yaw.fpr[0], Bits(11.5f));
    EXPECT_EQ(yaw.fpr[1], Bits(0.0625f));
    if (k.turns[0] != 0) {
      EXPECT_EQ(s.Calls(game::kArcSin)[0].fpr[0], 0x3F2AAAAAu);
      EXPECT_EQ(GetF32(kUnit + 52), k.pitch);
      const RecordedCall& tilt = s.Calls(game::kTurnTo)[1];
      EXPECT_EQ(tilt.Arg(0), kParts + 656);
      EXPECT_EQ(tilt.fpr[0], Bits(k.tilt_goal));
      EXPECT_EQ(tilt.fpr[1], Bits(0.0625f));
    } else {
      EXPECT_EQ(GetF32(kUnit + 52), -9.0f) << "the pitch is kept while swinging";
    }
    if (k.shot) {
      EXPECT_EQ(s.Calls(game::kShotDecision)[0].Arg(0), kUnit);
      EXPECT_EQ(s.Calls(game::kShotDecision)[0].Arg(1), kBody);
    }
    EXPECT_EQ(s.Calls(game::kCentre)[0].Arg(0), kUnit + 272);
    EXPECT_EQ(s.Calls(game::kCentre)[0].Arg(1), kTarget);
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 16, 4}, {kUnit + 48, 12}}), "");
  }
}

// The frame's stack: the offset vector at the frame's base (sp - 112) handed to the subtraction
// (w taken from the aim point), the caller's f20 at +96.
TEST(TurretFrame, OffsetVectorAndSavedFloatInTheFrame) {
  Rows rows({game::kTwoAxisAimState, game::kVectorSub});
  StandIns s;
  s.Add(game::kTargetDistance, StandIns::ReturnsFloat(16.0f));
  s.Add(game::kLead);
  s.Add(game::kAtan2);
  s.Add(game::kWrap);
  s.Add(game::kTurnTo, StandIns::Returns(0));
  s.Add(game::kCentre);
  PutUnit(10);
  PutVec(kUnit + 272, {3.0f, 3.0f, 2.0f, 1.0f});
  PutVec(kBody + 16, {1.0f, 1.0f, 1.0f, 1.0f});
  Context ctx = NewGuestContext();
  const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
  SetArgs(ctx, {kUnit, kBody});
  CallGuest(ctx, game::kTwoAxisAimState);
  EXPECT_EQ(Get32(sp - 112 + 96), FloatCanary(20));
  EXPECT_EQ(GetF32(sp - 112), 2.0f);
  EXPECT_EQ(GetF32(sp - 112 + 4), 2.0f);
  EXPECT_EQ(GetF32(sp - 112 + 8), 1.0f);
  EXPECT_EQ(GetF32(sp - 112 + 12), 1.0f) << "w of the aim point";
}

// Chain: the turret's frame with its real shot decision, aim-point lead and fire routine; stand-ins
// for the turning routine, the line test and the weapon routine. Two frames: a countdown of 1 is
// counted to 0 in the first, the second fires weapon 0 at the target's centre.
TEST(TurretFrame, ChainLeadsAimsAndFires) {
  Rows rows({game::kTwoAxisAimState, game::kShotDecision, game::kLead, game::kUnitFire, game::kVectorSub, game::kAdd,
             game::kCopyQuadword, game::kCentre});
  StandIns s;
  s.Add(game::kTargetDistance, StandIns::ReturnsFloat(16.0f));
  s.Add(game::kAtan2, StandIns::ReturnsFloat(0.0f));
  s.Add(game::kWrap, [](Context& c) { c.fpr[0] = c.fpr[12]; });
  s.Add(game::kTurnTo, StandIns::Returns(1));
  s.Add(game::kArcSin, StandIns::ReturnsFloat(0.0f));
  s.Add(game::kChance, StandIns::Returns(1));
  s.Add(game::kLineBlocked, StandIns::Returns(0));
  s.Add(game::kFire);
  s.Capture(game::kFire, {StandIns::AtRegister(lifted::kA3, 16)});
  s.Add(game::kRandom, StandIns::Returns(0));
  PutUnit(4);
  PutVec(0x0043E924, {8.0f, 0.0f, 0.5f, 0.25f, 0.125f});
  PutVec(kUnit + 272, {3.0f, 3.0f, 2.0f, 1.0f});
  PutVec(kBody + 16, {1.0f, 1.0f, 1.0f, 1.0f});
  PutVec(kTarget + 16, {5.0f, 6.0f, 7.0f, 1.0f});
  PutF32(kTarget + 216, 2.0f);
  Put32(kUnit + 16, 1);
  {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, game::kTwoAxisAimState);
  }
  // Centre C = (5, 5, 7); lead factor 16 / 8 = 2: aim = C + 2 (C - (3, 3, 2)) = (9, 9, 17), offset
  // from the body (8, 8, 16).
  ASSERT_EQ(s.Calls(game::kAtan2).size(), 1u);
  EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[0], Bits(8.0f));
  EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[1], Bits(16.0f));
  EXPECT_EQ(Get32(kUnit + 16), 0u) << "1 -> 0 in the decision, the tail leaves 0";
  EXPECT_TRUE(s.Calls(game::kFire).empty());
  EXPECT_EQ(GetF32(kUnit + 280), 7.0f) << "aim point reset to the centre";
  {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, game::kTwoAxisAimState);
  }
  // Second frame: the target has not moved, so the lead is C itself.
  EXPECT_EQ(s.Calls(game::kAtan2)[1].fpr[0], Bits(4.0f));
  EXPECT_EQ(s.Calls(game::kAtan2)[1].fpr[1], Bits(6.0f));
  ASSERT_EQ(s.Calls(game::kFire).size(), 1u);
  const RecordedCall& f = s.Calls(game::kFire)[0];
  EXPECT_EQ(f.Arg(0), kUnit);
  EXPECT_EQ(f.Arg(2), 0u);
  EXPECT_EQ(f.Arg(4), kTarget);
  const std::vector<u8> aim = {0, 0, 0xA0, 0x40, 0, 0, 0xA0, 0x40, 0, 0, 0xE0, 0x40, 0, 0, 0x80, 0x3F};  // 5, 5, 7, 1
  EXPECT_EQ(f.windows.at(0), aim);
  EXPECT_EQ(Get32(kUnit + 16), 3u) << "reloaded with 4, then 3 in the tail";
}

}  // namespace
