// Tests of the steering kind's straight-run and turn-and-sight states
// (generated/guest/lifted_005/00174d00.cpp), with the real vector difference as callee. Float
// expectations that are not exact come from a small model of the EE FPU (numpy float32: each
// operation done in double, then truncated toward zero to single precision).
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

constexpr u32 kUnit = 0x01000000, kBody = 0x01000400, kParams = 0x01000800, kTarget = 0x01001000;

StandIns::Behaviour Floats(std::vector<float> values) {
  std::vector<StandIns::Behaviour> per;
  for (float v : values) per.push_back(StandIns::ReturnsFloat(v));
  return StandIns::Script(per);
}
u32 Word(const std::vector<u8>& v, size_t at) {
  return static_cast<u32>(v[at] | v[at + 1] << 8 | v[at + 2] << 16 | v[at + 3] << 24);
}

// Body at (1, 2, 3), target at (4, 6, 3): dx 3, dy 4, dz 0, length 5, dy / length = 0x3F4CCCCC
// (toward zero). Window limits: heading above 0 0.3, 0 or below 0.2; pitch above 0 0.25, 0 or
// below 0.15. Pitch clamp -0.5 .. 0.5. atan2 gives 0.7, offset 0.125: 0x3F533333 (model).
void Fixture(u32 window, u32 offset_at) {
  Put32(kUnit, kBody);
  Put32(kBody + 220, kParams);
  Put32(kUnit + 304, kTarget);
  PutF32(kBody + 16, 1.0f);
  PutF32(kBody + 20, 2.0f);
  PutF32(kBody + 24, 3.0f);
  PutF32(kTarget + 16, 4.0f);
  PutF32(kTarget + 20, 6.0f);
  PutF32(kTarget + 24, 3.0f);
  PutF32(kBody + 32, -0.125f);
  PutF32(kBody + 36, 1.5f);
  PutF32(kParams + 76, 0.0625f);
  PutF32(kParams + 84, 2.5f);
  PutF32(kUnit + 64, 2.25f);
  PutF32(offset_at, 0.125f);
  PutF32(offset_at + 4, -0.5f);
  PutF32(offset_at + 8, 0.5f);
  PutF32(window + 0, 0.3f);
  PutF32(window + 4, 0.2f);
  PutF32(window + 8, 0.25f);
  PutF32(window + 12, 0.15f);
}

struct Case {
  const char* name;
  float d1, d2, arcsine;
  i32 countdown;
  u64 arrived;  // turn-and-sight only
  bool back, sighted;
  std::vector<u32> heads;
  u32 pitch;
};

void Common(StandIns& s, const Case& k) {
  s.Add(game::kSine, StandIns::ReturnsFloat(0.8f));
  s.Add(game::kCos, StandIns::ReturnsFloat(0.6f));
  s.Add(game::kStageMove);
  s.Add(game::kAtan2, StandIns::ReturnsFloat(0.7f));
  s.Add(game::kWrap, [](Context& c) { c.fpr[0] = c.fpr[12]; });
  s.Add(game::kArcSin, StandIns::ReturnsFloat(k.arcsine));
  s.Add(game::kAngleDiff, Floats({k.d1, k.d2}));
  s.Add(game::kSetState, StandIns::Returns(1));
  s.Add(game::kMotionStart);
  s.Add(game::kHover);
  s.Add(game::kTurnTo, StandIns::Returns(k.arrived));
}

void CheckCommon(const StandIns& s, const Case& k, i32 countdown_after) {
  EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[0], Bits(3.0f));
  EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[1], Bits(0.0f));
  EXPECT_EQ(s.Calls(game::kWrap)[0].fpr[0], 0x3F533333u);
  EXPECT_EQ(Get32(kUnit + 48), 0x3F533333u);
  EXPECT_EQ(s.Calls(game::kArcSin)[0].fpr[0], 0x3F4CCCCCu);
  EXPECT_EQ(Get32(kUnit + 52), k.pitch);
  const auto& d = s.Calls(game::kAngleDiff);
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].fpr[0], 0x3F533333u);
  EXPECT_EQ(d[0].fpr[1], Bits(1.5f));
  EXPECT_EQ(d[1].fpr[0], k.pitch);
  EXPECT_EQ(d[1].fpr[1], Bits(-0.125f));
  ASSERT_EQ(s.Calls(game::kSetState).size(), k.back ? 1u : 0u);
  ASSERT_EQ(s.Calls(game::kMotionStart).size(), k.back ? 1u : 0u);
  if (k.back) {
    EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(0), kUnit);
    EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), game::kSteering);
    const RecordedCall& m = s.Calls(game::kMotionStart)[0];
    EXPECT_EQ(m.Arg(0), kBody);
    EXPECT_EQ(m.Arg(1), 0u);
    EXPECT_EQ(m.Arg(2), 300u);
    EXPECT_EQ(m.Arg(3), 1u);
  }
  EXPECT_EQ(Get32(kUnit + 36), k.sighted ? 1u : 7u);
  EXPECT_EQ(static_cast<i32>(Get32(kUnit + 32)), countdown_after);
  ASSERT_EQ(s.Calls(game::kHover).size(), 1u);
  EXPECT_EQ(s.Calls(game::kHover)[0].Arg(0), kUnit);
  EXPECT_EQ(s.Calls(game::kHover)[0].Arg(1), kBody);
}

TEST(StraightRun, StepAimWindowCountdownAndBudgetPoints) {
  Rows rows({game::kStraightRunState, game::kVectorSub});
  const std::vector<Case> cases = {
      {"inside, both above 0", 0.1f, 0.1f, 0.2f, 5, 0, true, true, {0x00175FC4, 0x00176008}, Bits(0.2f)},
      {"heading at its limit", 0.3f, 0.0f, 0.2f, 5, 0, false, false, {0x00176038}, Bits(0.2f)},
      {"zero differences are inside", 0.0f, 0.0f, 0.6f, 5, 0, true, true, {}, Bits(0.5f)},
      {"heading at the lower limit", -0.2f, 0.0f, -0.7f, 5, 0, false, false, {}, Bits(-0.5f)},
      {"pitch above 0 outside", 0.1f, 0.25f, 0.2f, 5, 0, false, false, {0x00175FC4, 0x00176038}, Bits(0.2f)},
      {"pitch 0 or below outside", -0.1f, -0.15f, 0.2f, 5, 0, false, false, {0x00176038}, Bits(0.2f)},
      {"pitch 0 or below inside", -0.1f, -0.1f, 0.2f, 5, 0, true, true, {}, Bits(0.2f)},
      {"countdown ends", -0.5f, 0.0f, 0.2f, 1, 0, true, false, {}, Bits(0.2f)},
      {"countdown below 1 goes on", -0.5f, 0.0f, 0.2f, 0, 0, false, false, {}, Bits(0.2f)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    Common(s, k);
    s.Capture(game::kStageMove, {StandIns::AtRegister(lifted::kA2, 16)});
    Fixture(0x0043EA94, 0x0043EA88);
    Put32(kUnit + 32, static_cast<u32>(k.countdown));
    Put32(kUnit + 36, 7);
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}, {kTarget, 0x100}});
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, game::kStraightRunState);
    EXPECT_EQ(heads.Heads(), k.heads);
    const bool sighted_path = k.sighted;
    CheckCommon(s, k, sighted_path ? k.countdown : k.countdown - 1);
    // Each written call has its site, whichever way the window test goes (the subtraction runs for
    // real): the step's three, the aim's arc tangent, wrap and arc sine (the library root between
    // them is not called), the two differences, the sighted hand-back + 96 and + 104, the
    // countdown's hand-back + 112 and + 120, the hover step + 128.
    const u32 e = game::kStraightRunState;
    std::vector<u32> ras = {e + 16, e + 24, e + 32, e + 48, e + 56, e + 72, e + 80, e + 88};
    if (k.back) {
      const u32 back = e + (k.sighted ? 96 : 112);
      ras.insert(ras.end(), {back, back + 8});
    }
    ras.push_back(e + 128);
    EXPECT_EQ(ReturnAddresses(s), ras);
    // Step against the heading: 0.8 * -2.5 and 0.6 * -2.5 (model), the heading unchanged.
    EXPECT_EQ(s.Calls(game::kSine)[0].fpr[0], Bits(1.5f));
    EXPECT_EQ(s.Calls(game::kCos)[0].fpr[0], Bits(1.5f));
    const RecordedCall& move = s.Calls(game::kStageMove)[0];
    EXPECT_EQ(move.Arg(0), kUnit);
    EXPECT_EQ(move.Arg(1), kBody);
    EXPECT_EQ(Word(move.windows[0], 0), 0xC0000000u);
    EXPECT_EQ(Word(move.windows[0], 8), 0xBFC00000u);
    // The frame keeps f20 and f21 at +64 and +72.
    EXPECT_EQ(Get32(static_cast<u32>(move.Arg(2)) + 64), ctx.fpr[20]);
    EXPECT_EQ(Get32(static_cast<u32>(move.Arg(2)) + 72), ctx.fpr[21]);
    EXPECT_TRUE(s.Calls(game::kTurnTo).empty());
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 32, 8}, {kUnit + 48, 8}}), "");
  }
}

TEST(TurnAndSight, TurnAimWindowArrivalAndBudgetPoints) {
  Rows rows({game::kTurnManoeuvre, game::kVectorSub});
  const std::vector<Case> cases = {
      {"inside, both above 0", 0.1f, 0.1f, 0.2f, 5, 0, true, true, {0x001761E8, 0x0017622C}, Bits(0.2f)},
      {"inside wins over arrival", 0.0f, 0.0f, 0.2f, 5, 1, true, true, {}, Bits(0.2f)},
      {"heading above 0 outside, arrived", 0.3f, 0.0f, 0.6f, 5, 1, true, false, {0x00176258}, Bits(0.5f)},
      {"heading above 0 outside, still turning", 0.5f, 0.0f, 0.2f, 5, 0, false, false, {0x00176258}, Bits(0.2f)},
      {"heading 0 or below outside", -0.2f, 0.0f, -0.7f, 5, 0, false, false, {}, Bits(-0.5f)},
      {"pitch above 0 outside",
       0.1f,
       0.25f,
       0.2f,
       5,
       0xFFFFFFFFFFFFFFFFull,
       true,
       false,
       {0x001761E8, 0x00176258},
       Bits(0.2f)},
      {"pitch 0 or below outside", -0.1f, -0.15f, 0.2f, 5, 0, false, false, {0x00176258}, Bits(0.2f)},
      {"pitch 0 or below inside", -0.1f, -0.1f, 0.2f, 5, 0, true, true, {}, Bits(0.2f)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    Common(s, k);
    Fixture(0x0043EAB0, 0x0043EAA4);
    Put32(kUnit + 32, static_cast<u32>(k.countdown));
    Put32(kUnit + 36, 7);
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}, {kTarget, 0x100}});
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, game::kTurnManoeuvre);
    EXPECT_EQ(heads.Heads(), k.heads);
    CheckCommon(s, k, k.countdown);
    // The turn + 16; the aim's arc tangent, wrap and arc sine + 32 to + 48 (this routine has no
    // library root); the differences + 56, + 64; the sighted hand-back + 72 and + 80, the arrival's
    // + 88 and + 96; the hover step + 104.
    const u32 e = game::kTurnManoeuvre;
    std::vector<u32> ras = {e + 16, e + 32, e + 40, e + 48, e + 56, e + 64};
    if (k.back) {
      const u32 back = e + (k.sighted ? 72 : 88);
      ras.insert(ras.end(), {back, back + 8});
    }
    ras.push_back(e + 104);
    EXPECT_EQ(ReturnAddresses(s), ras);
    ASSERT_EQ(s.Calls(game::kTurnTo).size(), 1u);
    const RecordedCall& turn = s.Calls(game::kTurnTo)[0];
    EXPECT_EQ(turn.Arg(0), kBody + 36);
    EXPECT_EQ(turn.fpr[0], Bits(2.25f));
    EXPECT_EQ(turn.fpr[1], Bits(0.0625f));
    EXPECT_TRUE(s.Calls(game::kStageMove).empty());
    EXPECT_EQ(s.Order().front(), game::kTurnTo);
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 36, 4}, {kUnit + 48, 8}}), "");
  }
}

struct SidestepCase {
  const char* name;
  i32 side;
  u64 moved;  // v0 of the move
  i32 countdown, weapon0, weapon1;
  u32 x, z;
  std::vector<u32> trig;
  u32 next_state;  // 0: none
  i32 side_after;
};

void SidestepStandIns(StandIns& s, const SidestepCase& k) {
  s.Add(game::kSine, StandIns::ReturnsFloat(0.8f));
  s.Add(game::kCos, StandIns::ReturnsFloat(0.6f));
  s.Add(game::kAtan2, StandIns::ReturnsFloat(0.7f));
  s.Add(game::kWrap, [](Context& c) { c.fpr[0] = c.fpr[12]; });
  s.Add(game::kTurnTo, StandIns::Returns(0));
  s.Add(game::kStageMove, StandIns::Returns(k.moved));
  s.Add(game::kSetState, StandIns::Returns(1));
  s.Add(game::kAlignedFire);
  s.Add(game::kHover);
  s.Capture(game::kStageMove, {StandIns::AtRegister(lifted::kA2, 16)});
}

// The calls in order and their return addresses. Each written call has its site in both states:
// in the facing one (its subtraction runs for real) the aim's arc tangent + 24, wrap + 32 and turn
// + 40, the sideways cosine and sine + 48 and + 56, the straight sine and cosine + 64 and + 72,
// the move + 80, the stopped hand-back + 88, the countdown's + 96, the aligned fire + 104 and the
// hover step + 112; in the curving one the wrap + 16, then the same from + 24 on, one call fewer
// before each (+ 24 ... + 88).
void CheckSidestep(const StandIns& s, const SidestepCase& k, bool facing) {
  const u32 e = facing ? game::kFacingSidestep : game::kCurvingSidestep;
  const u32 after = facing ? 48 : 24;  // the site of the sideways cosine's return
  std::vector<u32> order, ras;
  if (facing) {
    order = {game::kAtan2, game::kWrap, game::kTurnTo};
    ras = {e + 24, e + 32, e + 40};
  } else {
    order = {game::kWrap};
    ras = {e + 16};
  }
  order.insert(order.end(), k.trig.begin(), k.trig.end());
  const bool sideways = k.side != 0;
  const u32 trig = e + after + (sideways ? 0 : 16);
  ras.insert(ras.end(), {trig, trig + 8});
  order.push_back(game::kStageMove);
  ras.push_back(e + after + 32);
  const bool stopped = (k.moved & 1) != 0;
  if (stopped || k.countdown == 1) {
    order.push_back(game::kSetState);
    ras.push_back(e + after + (stopped ? 40 : 48));
  }
  if (!stopped) {
    order.push_back(game::kAlignedFire);
    order.push_back(game::kHover);
    ras.insert(ras.end(), {e + after + 56, e + after + 64});
  }
  ASSERT_EQ(s.Order(), order);
  EXPECT_EQ(ReturnAddresses(s), ras);
  const RecordedCall& move = s.Calls(game::kStageMove)[0];
  EXPECT_EQ(move.Arg(0), kUnit);
  EXPECT_EQ(move.Arg(1), kBody);
  EXPECT_EQ(Word(move.windows[0], 0), k.x);
  EXPECT_EQ(Word(move.windows[0], 8), k.z);
  if (!s.Calls(game::kSetState).empty()) {
    EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), k.next_state);
  }
  EXPECT_EQ(static_cast<i32>(Get32(kUnit + 40)), k.side_after);
  const i32 dec = stopped ? 0 : 1;
  EXPECT_EQ(static_cast<i32>(Get32(kUnit + 32)), k.countdown - dec);
  EXPECT_EQ(static_cast<i32>(Get32(kUnit + 16)), k.weapon0 > 0 ? k.weapon0 - dec : k.weapon0);
  EXPECT_EQ(static_cast<i32>(Get32(kUnit + 20)), k.weapon1 > 0 ? k.weapon1 - dec : k.weapon1);
  for (u32 callee : {game::kAlignedFire, game::kHover}) {
    for (const RecordedCall& call : s.Calls(callee)) {
      EXPECT_EQ(call.Arg(0), kUnit);
      EXPECT_EQ(call.Arg(1), kBody);
    }
  }
}

// p = 2.5, sine 0.8, cosine 0.6 (model): sideways n = 1 x 0xC0400000 z 0x40800000, n = -2
// x 0x40C00000 z 0xC1000000; against the heading x 0xC0800000 z 0xC0400000; along it x 0x40800000
// z 0x40400000.
TEST(FacingSidestep, AimTurnStepAndCountdowns) {
  Rows rows({game::kFacingSidestep, game::kVectorSub});
  const std::vector<SidestepCase> cases = {
      {"sideways", 1, 0, 10, 3, 0, 0xC0400000, 0x40800000, {game::kCos, game::kSine}, 0, 1},
      {"sideways twice, other side, countdown ends",
       -2,
       2,
       1,
       1,
       5,
       0x40C00000,
       0xC1000000,
       {game::kCos, game::kSine},
       game::kSteering,
       -2},
      {"against the heading", 0, 0, 0, -1, 0, 0xC0800000, 0xC0400000, {game::kSine, game::kCos}, 0, 0},
      {"stopped", 1, 3, 10, 3, 4, 0xC0400000, 0x40800000, {game::kCos, game::kSine}, game::kSteering, 1},
  };
  for (const SidestepCase& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    SidestepStandIns(s, k);
    Fixture(0x0043EA94, 0x0043EA88);
    PutF32(0x0043EAC0, 0.125f);
    Put32(kUnit + 40, static_cast<u32>(k.side));
    Put32(kUnit + 32, static_cast<u32>(k.countdown));
    Put32(kUnit + 16, static_cast<u32>(k.weapon0));
    Put32(kUnit + 20, static_cast<u32>(k.weapon1));
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}, {kTarget, 0x100}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, game::kFacingSidestep);
    CheckSidestep(s, k, true);
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[0], Bits(3.0f));
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[1], Bits(0.0f));
    EXPECT_EQ(Get32(kUnit + 48), 0x3F533333u);
    const RecordedCall& turn = s.Calls(game::kTurnTo)[0];
    EXPECT_EQ(turn.Arg(0), kBody + 36);
    EXPECT_EQ(turn.fpr[0], 0x3F533333u);
    EXPECT_EQ(turn.fpr[1], Bits(0.0625f));
    // y and w of the vector are the offset's (dy 4, the target's w 0).
    EXPECT_EQ(Word(s.Calls(game::kStageMove)[0].windows[0], 4), Bits(4.0f));
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 16, 8}, {kUnit + 32, 4}, {kUnit + 48, 4}}), "");
  }
}

// Turn rate 0.3: 0.3 / 3 * n + 1.0 = 0x3F8CCCCC for n = 1, 0x3F4CCCCC for n = -2 (model).
TEST(CurvingSidestep, TurnStepReverseOnStopAndCountdowns) {
  Rows rows({game::kCurvingSidestep});
  struct Extra {
    u32 wrap_argument;
  };
  // clang-format off
  const std::vector<std::pair<SidestepCase, Extra>> cases = {
      {{"sideways", 1, 0, 10, 3, 0, 0xC0400000, 0x40800000, {game::kCos, game::kSine}, 0, 1}, {0x3F8CCCCC}},
      {{"sideways twice, countdown ends", -2, 0, 1, 0, 2, 0x40C00000, 0xC1000000, {game::kCos, game::kSine},
        game::kSteering, -2},
       {0x3F4CCCCC}},
      {{"along the heading", 0, 0, 0, 1, 1, 0x40800000, 0x40400000, {game::kSine, game::kCos}, 0, 0}, {0x3F800000}},
      {{"stopped reverses the side", 1, 1, 10, 3, 4, 0xC0400000, 0x40800000, {game::kCos, game::kSine},
        game::kFacingSidestep, -1},
       {0x3F8CCCCC}},
      {{"stopped straight keeps side 0", 0, 1, 10, 3, 4, 0x40800000, 0x40400000, {game::kSine, game::kCos},
        game::kFacingSidestep, 0},
       {0x3F800000}},
  };
  // clang-format on
  for (const auto& [k, extra] : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    SidestepStandIns(s, k);
    Fixture(0x0043EA94, 0x0043EA88);
    PutF32(kParams + 76, 0.3f);
    PutF32(kBody + 36, 1.0f);
    Put32(kUnit + 40, static_cast<u32>(k.side));
    Put32(kUnit + 32, static_cast<u32>(k.countdown));
    Put32(kUnit + 16, static_cast<u32>(k.weapon0));
    Put32(kUnit + 20, static_cast<u32>(k.weapon1));
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}, {kTarget, 0x100}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, game::kCurvingSidestep);
    CheckSidestep(s, k, false);
    EXPECT_EQ(s.Calls(game::kWrap)[0].fpr[0], extra.wrap_argument);
    EXPECT_EQ(Get32(kBody + 36), extra.wrap_argument) << "the turn is stored before the move";
    EXPECT_EQ(s.Calls(game::kSine)[0].fpr[0], extra.wrap_argument);
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 16, 8}, {kUnit + 32, 4}, {kUnit + 40, 4}, {kBody + 36, 4}}), "");
  }
}

}  // namespace
