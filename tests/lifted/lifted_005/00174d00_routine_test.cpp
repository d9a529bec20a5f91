// Tests of the steering kind's state routine (generated/guest/lifted_005/00174d00.cpp): the
// return home, the unsighted probes and side table, the sighted aim with its case table, evade
// check and smoothing blocks, and the common tail, with recording stand-ins for every callee.
// The tables at 0x434150 and 0x434170 are filled with the routine's own case addresses. All float
// inputs and results are exact binary fractions, so no rounding model is needed.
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

StandIns::Behaviour Values(std::vector<u64> values) {
  std::vector<StandIns::Behaviour> per;
  for (u64 v : values) per.push_back(StandIns::Returns(v));
  return StandIns::Script(per);
}
StandIns::Behaviour Floats(std::vector<float> values) {
  std::vector<StandIns::Behaviour> per;
  for (float v : values) per.push_back(StandIns::ReturnsFloat(v));
  return StandIns::Script(per);
}
float WordF(const std::vector<u8>& v, size_t at) {
  return std::bit_cast<float>(static_cast<u32>(v[at] | v[at + 1] << 8 | v[at + 2] << 16 | v[at + 3] << 24));
}

// Unit, body and the tables; the guest tuning words the routine reads.
void Fixture(u32 mode) {
  GuestTable table;
  Put32(kUnit, kBody);
  Put32(kBody + 220, kParams);
  Put32(kUnit + 304, kTarget);
  PutF32(kBody + 16, 10.0f);
  PutF32(kBody + 20, 2.0f);
  PutF32(kBody + 24, 20.0f);
  PutF32(kBody + 32, -0.125f);
  PutF32(kBody + 36, 1.5f);
  PutF32(kParams + 76, 0.0625f);
  PutF32(kParams + 84, 2.0f);
  PutF32(kUnit + 48, 1.0f);
  PutF32(kUnit + 64, 2.0f);
  PutF32(kUnit + 60, 1.0f);
  Put32(kUnit + 32, 77);
  Put32(kUnit + 16, 3);
  Put32(kUnit + 20, 0);
  Put32(kTarget + 36, Bits(0.75f));
  Put32(game::kMissionNumber, mode);
  const u32 side[] = {0x00175410, 0x00175428, 0x00175444, 0x0017544C, 0x0017546C, 0x00175478};
  const u32 cases[] = {0x00175894, 0x001758B0, 0x001758C8, 0x001758D0, 0x001758F0, 0x001758FC};
  for (u32 k = 0; k < 6; ++k) {
    Put32(0x00434150 + 4 * k, side[k]);
    Put32(0x00434170 + 4 * k, cases[k]);
  }
  PutF32(0x0043EA28, 0.25f);  // home offset
  PutF32(0x0043EA2C, 0.25f);  // first side angle
  PutF32(0x0043EA30, 0.5f);   // heading per side
  PutF32(0x0043EA34, 2.0f);   // lead divisor
  PutF32(0x0043EA38, 0.125f);
  PutF32(0x0043EA3C, 0.3f);
  PutF32(0x0043EA40, 0.2f);
  PutF32(0x0043EA44, -0.5f);
  PutF32(0x0043EA48, 0.5f);
  PutF32(0x0043EA4C, 0.25f);
  PutF32(0x0043EA50, 0.15f);
  PutF32(0x0043EA54, 0.25f);    // second side angle
  PutF32(0x0043EA58, 0.0625f);  // third probe offset
  PutF32(0x0043EA5C, 0.2f);     // evade window
  PutF32(0x0043EA60, 0.375f);   // evade probe angle
  PutF32(0x0043EA64, 0.5f);
  PutF32(0x0043EA68, 0.25f);
  PutF32(0x0043EA6C, 0.375f);
  PutF32(0x0043EA70, 0.25f);
  PutF32(0x0043EA74, -0.375f);
  PutF32(0x0043EA78, 0.25f);
  PutF32(0x0043EA7C, 0.5f);
  PutF32(0x0043EA80, 0.25f);
  PutF32(0x0043EA84, 0.125f);  // yaw probe angle
}

struct Rig {
  GuestTable table;
  StandIns s;
  Rig() {
    AddGameRow(table, game::kSteering);
    table.Register();
  }
};

void CommonStandIns(StandIns& s, float dist, std::vector<u64> probes, u64 r) {
  s.Add(game::kTargetDistance, StandIns::ReturnsFloat(dist));
  s.Add(game::kSine, StandIns::ReturnsFloat(0.5f));
  s.Add(game::kCos, StandIns::ReturnsFloat(0.25f));
  s.Add(game::kProbe, Values(probes));
  s.Capture(game::kProbe, {StandIns::AtRegister(lifted::kA2, 16)});
  s.Add(game::kRandom, StandIns::Returns(r));
  s.Add(game::kSetState);
  s.Add(game::kMotionStart);
  s.Add(game::kMotionKeep);
  s.Add(game::kAlignedFire);
  s.Add(game::kCentre);
  s.Add(game::kHover);
  s.Add(game::kAtan2, StandIns::ReturnsFloat(0.5f));
  s.Add(game::kWrap, [](Context& c) { c.fpr[0] = c.fpr[12]; });
  s.Add(game::kTurnTo);
  s.Add(game::kStageMove);
  s.Capture(game::kStageMove, {StandIns::AtRegister(lifted::kA2, 16)});
}

std::vector<u32> Range(u32 from, u32 to) {
  std::vector<u32> v;
  for (u32 a = from; a < to; a += 4) v.push_back(a);
  return v;
}

TEST(SteeringRoutine, UnsightedSideTableChoosesSideAndState) {
  struct Case {
    const char* name;
    std::vector<u64> probes;  // h - a, h + a, h
    u64 r;
    u32 mode;
    i32 side;
    size_t draws;
  };
  const std::vector<Case> cases = {
      {"h - a blocked, bit 15 set", {1, 0, 0}, 0x8000, 0, 1, 1},
      {"h - a blocked, bits above 15 ignored", {1, 0, 0}, 0x17FFF, 0, 0, 1},
      {"h + a blocked", {0, 1, 0}, 0x8000, 0, -1, 1},
      {"both side lines", {1, 1, 0}, 0x8000, 0, 0, 0},
      {"both side lines, game mode 2", {1, 1, 0}, 0, 2, 0, 0},
      {"straight line, bit 15 set", {0, 0, 1}, 0x8000, 0, -1, 1},
      {"straight line, bit 15 clear", {0, 0, 1}, 0x7FFF, 0, 1, 1},
      {"h - a and h", {1, 0, 1}, 0, 0, 1, 0},
      {"h + a and h", {0, 1, 1}, 0, 0, -1, 0},
      {"none blocked, 21845", {0, 0, 0}, 21845, 0, 1, 1},
      {"none blocked, 21846", {0, 0, 0}, 21846, 0, 0, 1},
      {"all blocked, 43690 with high bits", {1, 1, 1}, 0x7FFF0000 | 43690, 0, 0, 1},
      {"all blocked, 43691", {1, 1, 1}, 43691, 0, -1, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rig run;
    StandIns& s = run.s;
    CommonStandIns(s, 100.0f, k.probes, k.r);
    Fixture(k.mode);
    Put32(kUnit + 36, 0);
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, game::kSteering);
    EXPECT_EQ(GetF32(kUnit + 56), 100.0f);
    // Probe angles h - a, h + a, h; end points body - d * (sin, cos) = (10 - 50, 20 - 25).
    const auto& sines = s.Calls(game::kSine);
    ASSERT_EQ(sines.size(), 3u);
    EXPECT_EQ(sines[0].fpr[0], Bits(0.75f));
    EXPECT_EQ(sines[1].fpr[0], Bits(1.25f));
    EXPECT_EQ(sines[2].fpr[0], Bits(1.0f));
    const auto& probes = s.Calls(game::kProbe);
    ASSERT_EQ(probes.size(), 3u);
    for (const RecordedCall& p : probes) {
      EXPECT_EQ(p.Arg(0), kBody);
      EXPECT_EQ(p.Arg(1), kBody + 16);
      EXPECT_EQ(p.fpr[0], Bits(1.0f));
      EXPECT_EQ(WordF(p.windows[0], 0), -40.0f);
      EXPECT_EQ(WordF(p.windows[0], 8), -5.0f);
    }
    EXPECT_EQ(s.Calls(game::kRandom).size(), k.draws);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 40)), k.side);
    ASSERT_EQ(s.Calls(game::kSetState).size(), 1u);
    EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(0), kUnit);
    EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), k.side == 0 ? 0x00175E28u : 0x00176090u);
    const auto& motion = s.Calls(k.side == 0 ? game::kMotionKeep : game::kMotionStart);
    EXPECT_TRUE(s.Calls(k.side == 0 ? game::kMotionStart : game::kMotionKeep).empty());
    ASSERT_EQ(motion.size(), 1u);
    EXPECT_EQ(motion[0].Arg(0), kBody);
    EXPECT_EQ(motion[0].Arg(1), k.side == 0 ? 2u : 1u);
    EXPECT_EQ(motion[0].Arg(2), 300u);
    EXPECT_EQ(motion[0].Arg(3), 1u);
    // The probes' nine calls stand in their stretch from + 8 on, each hand-over's two calls in
    // its own stretch: the turn's at 0x1754a8, the straight run's at 0x1754f8.
    EXPECT_EQ(ReturnAddresses(probes), (std::vector<u32>{0x001752C0 + 32, 0x001752C0 + 56, 0x001752C0 + 80}));
    const u32 hand_over = k.side == 0 ? 0x001754F8 : 0x001754A8;
    EXPECT_EQ(s.Calls(game::kSetState)[0].Ra(), hand_over + 16);
    EXPECT_EQ(motion[0].Ra(), hand_over + 24);
    // Goal heading 1.0 + side * 0.5 only for a side; the countdown only for side 0.
    EXPECT_EQ(GetF32(kUnit + 64), k.side == 0 ? 2.0f : 1.0f + 0.5f * static_cast<float>(k.side));
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 32)), k.side != 0 ? 77 : k.mode == 2 ? 90 : 180);
    // Tail entered past the aligned-fire check; countdown 3 drops, 0 stays.
    EXPECT_TRUE(s.Calls(game::kAlignedFire).empty());
    ASSERT_EQ(s.Calls(game::kCentre).size(), 1u);
    EXPECT_EQ(s.Calls(game::kCentre)[0].Arg(0), kUnit + 272);
    EXPECT_EQ(s.Calls(game::kCentre)[0].Arg(1), kTarget);
    EXPECT_EQ(Get32(kUnit + 16), 2u);
    EXPECT_EQ(Get32(kUnit + 20), 0u);
    ASSERT_EQ(s.Calls(game::kHover).size(), 1u);
    EXPECT_EQ(s.Calls(game::kHover)[0].Arg(0), kUnit);
    EXPECT_EQ(s.Calls(game::kHover)[0].Arg(1), kBody);
    EXPECT_EQ(
        snap.ChangesOutside({{kUnit + 16, 4}, {kUnit + 32, 4}, {kUnit + 40, 4}, {kUnit + 56, 4}, {kUnit + 64, 4}}), "");
  }
}

TEST(SteeringRoutine, ChargesEveryInstructionOfTheStretchesItRuns) {
  Rig run;
  CommonStandIns(run.s, 100.0f, {1, 1, 0}, 0);
  Fixture(0);
  Put32(kUnit + 36, 0);
  Context ctx = NewGuestContext();
  const u64 s0 = ctx.gpr[lifted::kS0], s5 = ctx.gpr[lifted::kS5], f20 = ctx.fpr[20];
  LoopHeads heads(ctx);
  SetArgs(ctx, {kUnit, kBody});
  CallGuest(ctx, game::kSteering);
  // Entry and branches, probes, the side-0 block through the side table, the side re-read, the
  // side-0 hand-over, the tail from its centre-point step, the epilogue.
  std::vector<u32> expected;
  for (auto [from, to] : std::vector<std::pair<u32, u32>>{{0x00175150, 0x001752C0},
                                                          {0x001752C0, 0x00175410},
                                                          {0x00175444, 0x0017544C},
                                                          {0x001754A8, 0x001754F8},
                                                          {0x001754F8, 0x00175540},
                                                          {0x00175DC0, 0x00175E28}}) {
    for (u32 a : Range(from, to)) expected.push_back(a);
  }
  EXPECT_EQ(heads.Heads(), expected);
  // The saved registers come back.
  EXPECT_EQ(ctx.gpr[lifted::kS0], s0);
  EXPECT_EQ(ctx.gpr[lifted::kS5], s5);
  EXPECT_EQ(ctx.fpr[20], f20);
  // The callees saw s5 = rec + 272 and f20 = the side angle.
  EXPECT_EQ(static_cast<u32>(run.s.Calls(game::kCentre)[0].gpr[lifted::kS5]), kUnit + 272);
}

TEST(SteeringRoutine, ReturnHomeAndHeightFloor) {
  struct Case {
    const char* name;
    u16 kind;
    float dist;
    float home_dx, home_dz;  // home point minus body position
    u32 mode;
    float y, y_after;
    bool walks, probes;
  };
  const std::vector<Case> cases = {
      {"kind 27 at exactly 300 stays", 27, 300.0f, 2.0f, 0.0f, 0, 2.0f, 2.0f, false, true},
      {"kind 26 far away stays", 26, 400.0f, 2.0f, 0.0f, 0, 2.0f, 2.0f, false, true},
      {"squared distance equal to the speed squared walks", 27, 301.0f, 2.0f, 0.0f, 0, 2.0f, 2.0f, true, false},
      {"within one speed unit is home", 27, 301.0f, 1.0f, 1.0f, 0, 2.0f, 2.0f, false, false},
      {"floor in game mode 30", 27, 301.0f, 1.0f, 1.0f, 30, -100.5f, -100.0f, false, false},
      {"floor keeps exactly -100", 27, 301.0f, 1.0f, 1.0f, 30, -100.0f, -100.0f, false, false},
      {"no floor in other modes", 27, 301.0f, 1.0f, 1.0f, 3, -100.5f, -100.5f, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rig run;
    StandIns& s = run.s;
    CommonStandIns(s, k.dist, {0, 0, 0}, 0);
    Fixture(k.mode);
    Put32(kUnit + 36, 0);
    Put16(kUnit + 4, k.kind);
    PutF32(kBody + 20, k.y);
    PutF32(kUnit + 128, 10.0f + k.home_dx);
    PutF32(kUnit + 136, 20.0f + k.home_dz);
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}});
    Context ctx = NewGuestContext();
    const u64 sp = ctx.gpr[lifted::kSp];
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, game::kSteering);
    EXPECT_EQ(ctx.gpr[lifted::kSp], sp);
    EXPECT_EQ(GetF32(kBody + 20), k.y_after);
    EXPECT_EQ(s.Calls(game::kProbe).size(), k.probes ? 3u : 0u);
    if (k.probes) continue;
    // Neither exit of the return home runs the tail.
    EXPECT_TRUE(s.Calls(game::kCentre).empty());
    EXPECT_TRUE(s.Calls(game::kHover).empty());
    ASSERT_EQ(s.Calls(game::kStageMove).size(), k.walks ? 1u : 0u);
    if (!k.walks) {
      EXPECT_TRUE(s.Calls(game::kAtan2).empty());
      EXPECT_EQ(snap.ChangesOutside({{kUnit + 56, 4}, {kBody + 20, 4}}), "");
      continue;
    }
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[0], Bits(2.0f));
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[1], Bits(0.0f));
    EXPECT_EQ(s.Calls(game::kWrap)[0].fpr[0], Bits(0.75f));  // 0.5 + 0.25
    EXPECT_EQ(GetF32(kUnit + 48), 0.75f);
    const RecordedCall& turn = s.Calls(game::kTurnTo)[0];
    EXPECT_EQ(turn.Arg(0), kBody + 36);
    EXPECT_EQ(turn.fpr[0], Bits(0.75f));
    EXPECT_EQ(turn.fpr[1], Bits(0.0625f));
    EXPECT_EQ(s.Calls(game::kSine)[0].fpr[0], Bits(1.5f));
    const RecordedCall& move = s.Calls(game::kStageMove)[0];
    EXPECT_EQ(move.Arg(0), kUnit);
    EXPECT_EQ(move.Arg(1), kBody);
    EXPECT_EQ(WordF(move.windows[0], 0), -1.0f);   // 0.5 * -2
    EXPECT_EQ(WordF(move.windows[0], 8), -0.5f);   // 0.25 * -2
    EXPECT_TRUE(s.Calls(game::kSetState).empty());
  }
}

TEST(SteeringRoutine, SightedBranchCasesEvadeAndSmoothing) {
  struct Case {
    const char* name;
    float dist;
    u32 mode;
    i32 countdown0;
    float d1, d2, evade_d;
    std::vector<u64> probes;
    u64 r;
    std::vector<u32> states;
    std::vector<u32> motions;
    i32 side, countdown;
    float rate60, rate64, pitch, heading;
    bool fire_check;
    u32 hand_over;  // the stretch whose calls change the state (0: none)
  };
  constexpr u32 kSighted = 0x00175540, kCaseMotion = 0x0017592C, kEvadeStep = 0x001759E8, kYawStep = 0x00175C4C;
  // clang-format off
  const std::vector<Case> cases = {
      {"far target in mode 34", 250, 34, 3, 0.1f, 0.1f, 0, {}, 0, {0x001762A8}, {}, 0, 90, 0, 2, -0.125f, 1.5f, true,
       kSighted},
      {"200 in mode 34 probes", 200, 34, 3, 0.1f, 0.1f, 0, {1, 1, 0}, 0, {0x00176460}, {3}, 0, 120, 0, 2, -0.125f,
       1.5f, true, kCaseMotion},
      {"case h - b", 40, 0, 0, 0.1f, -0.1f, 0, {1, 0, 0}, 0x8000, {0x00176460}, {4}, -1, 120, 0, 2, -0.125f, 1.5f,
       true, kCaseMotion},
      {"case h + b", 40, 0, 0, 0.0f, 0.0f, 0, {0, 1, 0}, 0x8000, {0x00176460}, {5}, 1, 120, 0, 2, -0.125f, 1.5f, true,
       kCaseMotion},
      {"case third line, mode 2", 40, 2, 0, 0.1f, 0.1f, 0, {0, 0, 1}, 0x8000, {0x00176460}, {4}, -1, 60, 0, 2,
       -0.125f, 1.5f, true, kCaseMotion},
      {"case h - b and third", 40, 0, 0, 0.1f, 0.1f, 0, {1, 0, 1}, 0, {0x00176460}, {4}, -1, 120, 0, 2, -0.125f, 1.5f,
       true, kCaseMotion},
      {"case h + b and third", 40, 0, 0, 0.1f, 0.1f, 0, {0, 1, 1}, 0, {0x00176460}, {5}, 1, 120, 0, 2, -0.125f, 1.5f,
       true, kCaseMotion},
      {"default case", 60, 0, 3, 0.1f, 0.1f, 0, {1, 1, 1}, 43691, {0x00176460}, {4}, -1, 120, 0, 2, -0.125f, 1.5f,
       true, kCaseMotion},
      {"evade allowed, h + a blocked", 50, 0, 0, 0.1f, 0.1f, 0.1f, {0, 1}, 4, {0x001762A8}, {4}, -1, 180, 0, 2,
       -0.125f, 1.5f, true, kEvadeStep},
      {"evade at the window edge", 50, 0, 0, 0.1f, 0.1f, 0.2f, {}, 4, {}, {}, 77, 77, 0, 2, -0.125f, 1.5f, true, 0},
      {"evade lost the draw", 50, 0, 0, 0.1f, 0.1f, 0.1f, {}, 1, {}, {}, 77, 77, 0, 2, -0.125f, 1.5f, true, 0},
      // (1 - 0.5) + 0.25 * 0.5 = 0.625; -0.125 + 0.625 = 0.5 above 0.375: one pass of -0.25.
      {"pitch above, one pass down", 40, 0, 0, 0.1f, 0.5f, 0, {}, 0, {}, {}, 77, 77, 0.625f, 2, 0.25f, 1.5f, true, 0},
      // Yaw: (2 - 0.5 * 2) + 0.25 * 0.5 = 1.125; heading 1.5 + 1.125; sidestep with h - a blocked.
      {"yaw not aligned", 40, 2, 0, 0.5f, 0.0f, 0, {1, 0}, 0, {0x001762A8}, {5}, 1, 90, 1, 1.125f, -0.125f, 2.625f,
       true, kYawStep},
      // (2 - 1) + 0.25 * -0.2 = 0.95; heading 1.5 + 0.95.
      {"yaw both lines free, bit 15 set", 40, 0, 0, -0.2f, 0.0f, 0, {0, 0}, 0x8000, {0x001762A8}, {4}, -1, 180, 1,
       0.95f, -0.125f, 2.45f, true, kYawStep},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rig run;
    StandIns& s = run.s;
    CommonStandIns(s, k.dist, k.probes, k.r);
    s.Add(game::kLead);
    s.Add(game::kVectorSub, [](Context& c) {
      const u32 v = static_cast<u32>(c.gpr[lifted::kA0]);
      PutF32(v + 0, 3.0f);
      PutF32(v + 4, 4.0f);
      PutF32(v + 8, 0.0f);
    });
    s.Add(game::kAngleDiff, Floats({k.d1, k.d2}));
    s.Add(game::kArcSin, StandIns::ReturnsFloat(0.25f));
    s.Add(game::kAngleDist, StandIns::ReturnsFloat(k.evade_d));
    Fixture(k.mode);
    Put32(kUnit + 36, 1);
    Put32(kUnit + 40, 55);
    Put32(kUnit + 16, static_cast<u32>(k.countdown0));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, game::kSteering);
    // Lead factor dist / 2; the aim heading 0.5 + 0.125.
    ASSERT_EQ(s.Calls(game::kLead).size(), 1u);
    EXPECT_EQ(s.Calls(game::kLead)[0].Arg(0), kUnit);
    EXPECT_EQ(s.Calls(game::kLead)[0].fpr[0], Bits(k.dist / 2));
    EXPECT_EQ(s.Calls(game::kVectorSub)[0].Arg(1), kUnit + 272);
    EXPECT_EQ(s.Calls(game::kVectorSub)[0].Arg(2), kBody + 16);
    EXPECT_EQ(GetF32(kUnit + 48), 0.625f);
    std::vector<u32> states, motions;
    for (const RecordedCall& c : s.Calls(game::kSetState)) states.push_back(static_cast<u32>(c.Arg(1)));
    for (const RecordedCall& c : s.Calls(game::kMotionStart)) {
      motions.push_back(static_cast<u32>(c.Arg(1)));
      EXPECT_EQ(c.Arg(0), kBody);
      EXPECT_EQ(c.Arg(2), 300u);
      EXPECT_EQ(c.Arg(3), 1u);
    }
    EXPECT_EQ(states, k.states);
    EXPECT_EQ(motions, k.motions);
    // The calls written in a stretch stand at its own address + 8, + 16, ... in the order of its
    // text, whichever of them run: the sighted aim's lead + 16 ... its second difference + 72
    // (the library root + 56 and the arc sine + 64 between), its far-target hand-over + 80; the
    // side motion's three motions + 16 to + 32 and hand-over + 40; a sidestep's probes, draw + 64,
    // two motions + 72 and + 80 and hand-over + 88.
    const bool aligned = k.d1 > -0.2f && k.d1 < 0.3f;
    EXPECT_EQ(ReturnAddresses(s.Calls(game::kArcSin)), std::vector<u32>(aligned ? 1 : 0, kSighted + 64));
    std::vector<u32> differences = {kSighted + 48};
    if (aligned) differences.push_back(kSighted + 72);
    EXPECT_EQ(ReturnAddresses(s.Calls(game::kAngleDiff)), differences);
    std::vector<u32> state_ras, motion_ras;
    for (u32 m : k.motions) {
      motion_ras.push_back(k.hand_over == kCaseMotion ? kCaseMotion + 16 + 8 * (m - 3)
                                                      : k.hand_over + 72 + 8 * (m - 4));
    }
    if (k.hand_over != 0) {
      state_ras.push_back(k.hand_over + (k.hand_over == kSighted ? 80 : k.hand_over == kCaseMotion ? 40 : 88));
    }
    EXPECT_EQ(ReturnAddresses(s.Calls(game::kSetState)), state_ras);
    EXPECT_EQ(ReturnAddresses(s.Calls(game::kMotionStart)), motion_ras);
    // The yaw block's wrap is the first call of its second stretch, entered through the first.
    if (k.hand_over == kYawStep) {
      EXPECT_EQ(ReturnAddresses(s.Calls(game::kWrap)), (std::vector<u32>{kSighted + 40, 0x00175C20}));
    }
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 40)), k.side == 77 ? 55 : k.side);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 32)), k.countdown);
    EXPECT_EQ(GetF32(kUnit + 60), k.rate60);
    EXPECT_FLOAT_EQ(GetF32(kUnit + 64), k.rate64);
    EXPECT_EQ(GetF32(kBody + 32), k.pitch);
    EXPECT_FLOAT_EQ(GetF32(kBody + 36), k.heading);
    EXPECT_EQ(s.Calls(game::kAlignedFire).size(), k.fire_check ? 1u : 0u);
    ASSERT_EQ(s.Calls(game::kCentre).size(), 1u);
    EXPECT_EQ(s.Calls(game::kCentre)[0].Arg(0), kUnit + 272);
    EXPECT_EQ(s.Calls(game::kHover).size(), 1u);
    // Every probe of the sighted paths adds d * (sin, cos): (10 + dist / 2, 20 + dist / 4).
    for (const RecordedCall& p : s.Calls(game::kProbe)) {
      EXPECT_EQ(WordF(p.windows[0], 0), 10.0f + k.dist * 0.5f);
      EXPECT_EQ(WordF(p.windows[0], 8), 20.0f + k.dist * 0.25f);
      EXPECT_EQ(WordF(p.windows[0], 4), 4.0f);
    }
  }
}

TEST(SteeringRoutine, PitchBelowTheLowerBoundTakesAsManyPassesAsNeeded) {
  Rig run;
  StandIns& s = run.s;
  CommonStandIns(s, 40, {}, 0);
  s.Add(game::kLead);
  s.Add(game::kVectorSub);
  s.Add(game::kAngleDiff, Floats({0.0f, -0.5f}));
  s.Add(game::kArcSin, StandIns::ReturnsFloat(0.0f));
  Fixture(0);
  Put32(kUnit + 36, 1);
  PutF32(kUnit + 60, 0.0f);
  PutF32(kBody + 32, -1.0f);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kUnit, kBody});
  CallGuest(ctx, game::kSteering);
  // q' = 0 - 0 + 0.25 * -0.5 = -0.125; -1.125 + 0.25 three times = -0.375, not below the bound.
  EXPECT_EQ(GetF32(kUnit + 60), -0.125f);
  EXPECT_EQ(GetF32(kBody + 32), -0.375f);
  EXPECT_TRUE(s.Calls(game::kSetState).empty());
}

// The pitch wraps lie inside the stretch at 0x175b6c: its one charge covers each loop's first
// pass, and every further pass is one unit at 0x175b6c.
TEST(SteeringRoutine, EachFurtherPitchWrapPassIsChargedAtItsStretch) {
  struct Case {
    const char* name;
    float d2, pitch0;  // the second angle difference (q' = 0.25 d2) and the body pitch
    float pitch;       // the body pitch afterwards
    size_t units;      // units at 0x175b6c: the stretch's own, then one per further pass
  };
  // clang-format off
  const Case cases[] = {
      {"inside the bounds", -0.5f, 0.0f, -0.125f, 1},
      {"below, one pass", -0.5f, -0.5f, -0.375f, 1},
      {"below, three passes", -0.5f, -1.0f, -0.375f, 3},
      {"above, one pass", 0.5f, 0.5f, 0.375f, 1},
      {"above, three passes", 0.5f, 1.0f, 0.375f, 3},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rig run;
    StandIns& s = run.s;
    CommonStandIns(s, 40, {}, 0);
    s.Add(game::kLead);
    s.Add(game::kVectorSub);
    s.Add(game::kAngleDiff, Floats({0.0f, k.d2}));
    s.Add(game::kArcSin, StandIns::ReturnsFloat(0.0f));
    Fixture(0);
    Put32(kUnit + 36, 1);
    PutF32(kUnit + 60, 0.0f);
    PutF32(kBody + 32, k.pitch0);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, game::kSteering);
    EXPECT_EQ(GetF32(kBody + 32), k.pitch);
    EXPECT_EQ(heads.Count(0x00175B6C), k.units);
  }
}

TEST(SteeringRoutine, TableWordsInsideAStretchAndOutsideTheRoutine) {
  // A side-table word on the second instruction of the side-0 block enters it there; a word
  // outside the routine is a jump there, after which the routine ends (no tail).
  struct Case {
    const char* name;
    u32 word;
    bool outside;
  };
  const std::vector<Case> cases = {{"inside the side-0 block", 0x00175448, false},
                                   {"outside the routine", 0x00200000, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rig run;
    CommonStandIns(run.s, 100.0f, {1, 1, 0}, 0);
    run.s.Add(0x00200000);
    Fixture(0);
    Put32(kUnit + 36, 0);
    Put32(0x00434150 + 8, k.word);
    Context ctx = NewGuestContext();
    const u64 sp = ctx.gpr[lifted::kSp];
    LoopHeads heads(ctx);
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, game::kSteering);
    EXPECT_EQ(ctx.gpr[lifted::kSp], sp);
    EXPECT_EQ(run.s.Calls(0x00200000).size(), k.outside ? 1u : 0u);
    EXPECT_EQ(run.s.Calls(game::kHover).size(), k.outside ? 0u : 1u);
    EXPECT_EQ(heads.Count(0x00175444), 0u);
    EXPECT_EQ(heads.Count(0x00175448), k.outside ? 0u : 1u);
    ASSERT_EQ(run.s.Calls(game::kSetState).size(), k.outside ? 0u : 1u);
    if (!k.outside) {
      EXPECT_EQ(Get32(kUnit + 40), 0u);
      EXPECT_EQ(run.s.Calls(game::kSetState)[0].Arg(1), 0x00175E28u);
    }
  }
}

}  // namespace
