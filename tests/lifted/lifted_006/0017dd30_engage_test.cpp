// Tests of the engage kind's engage state (generated/guest/lifted_006/0017dd30.cpp), a function of
// the per-instruction form, one frame at a time against recording stand-ins: the range exit, the
// three-probe masks through a fixture case table holding the case-block addresses, the countdown,
// pitch and yaw entries with their side steps, firing and re-aim, the circling round the stage
// centre in modes 5, 11 and 43 with its angle wraps, the saved frame and registers, and the budget
// sweep. Values are exact in single precision; the one quotient, dy / len = 4 / 13 rounded toward
// zero, is 0x3E9D89D8.
#include <gtest/gtest.h>

#include <bit>
#include <string>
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

constexpr u32 kEngage = 0x001804A0, kEngageEnd = 0x00180ED8;
constexpr u32 kDistance = 0x00160980, kLead = 0x00171A88, kVecSub = 0x00276940, kArcTan = 0x002977B0;
constexpr u32 kWrap = 0x0024C630, kAngleDiff = 0x0024C6B8, kArcSin = 0x002976B0, kSin = 0x002973C0;
constexpr u32 kCos = 0x002972B8, kProbe = 0x0015D7F8, kRand = 0x0029E1B8, kMotion = 0x00128148;
constexpr u32 kMotionKeep = 0x00128208, kSound = 0x0015E1A8, kSetState = 0x0015FC30;
constexpr u32 kAngleDist = 0x0024C6F8, kTurnTo = 0x0024B7E0, kCentre = 0x00159D50;
constexpr u32 kTurnState = 0x00181150, kSideState = 0x00180F08, kFireState = 0x001812E8;
constexpr u32 kMode = 0x00440654, kCases = 0x00434220;
constexpr u32 kUnit = 0x00324D80, kBody = 0x01000000, kParams = 0x01001000, kTarget = 0x01002000;
constexpr u32 kMotionRecord = 0x01003000, kCaller = 0x00123450;
constexpr u32 kFrame = kTestSp - 160;
const std::vector<u32> kBlocks = {0x001809E4, 0x00180A00, 0x00180A18, 0x00180A20, 0x00180A40, 0x00180A4C};

struct Frame1 {
  float distance = 100.0f, y = 0.0f, q = 0.0f, p = 0.25f, e = 1.0f;
  std::vector<float> arctan = {0.5f};
  i32 mode = 5;
  i32 count0 = 5, count1 = 5, count2 = 5;
  float target_x = 30.0f, target_z = 40.0f;
  u8 motion0 = 0;
  std::vector<u32> hits = {0, 0, 0};
  std::vector<u32> draws = {0};
  std::vector<u32> cases = kBlocks;
};

struct Seen {
  std::vector<u32> calls;
  StandIns* s;
};

// The game data of the engage state, fixed for every frame: shot speed 50, heading offset 0.25,
// yaw windows 0.5 / 0.375, pitch bounds -0.5 / 0.75, pitch windows 0.25 / 0.125, the mode-11
// centres (10, 0) and (2, 1), wraps above 3 by 2 and below -3 by 2, probe offsets 0.5 and 1.5, fire
// window 0.25, probe offset 0.125, side-step window 0.5, re-aim probe offset 0.375.
void PutGameData(const Frame1& k) {
  const float data[] = {50.0f, 0.25f, 0.5f, 0.375f, -0.5f, 0.75f, 0.25f, 0.125f, 10.0f, 0.0f, 2.0f,
                        1.0f,  3.0f,  2.0f, -3.0f,  2.0f,  0.5f, 1.5f,  0.25f,  0.125f, 0.5f, 0.375f};
  for (u32 i = 0; i < 22; ++i) PutF32(0x0043EF34 + 4 * i, data[i]);
  for (u32 i = 0; i < 6; ++i) Put32(kCases + 4 * i, k.cases[i]);
  Put32(kMode, static_cast<u32>(k.mode));
  Put32(kUnit, kBody);
  Put32(kUnit + 304, kTarget);
  Put32(kUnit + 16, static_cast<u32>(k.count0));
  Put32(kUnit + 20, static_cast<u32>(k.count1));
  Put32(kUnit + 24, static_cast<u32>(k.count2));
  Put32(kUnit + 32, 0x77);
  Put32(kUnit + 36, 0x55);
  Put32(kUnit + 52, 0x99);
  PutF32(kUnit + 60, 0.25f);
  Put8(kUnit + 121, 0x11);
  PutF32(kBody + 16, 10.0f);
  PutF32(kBody + 20, 5.0f);
  PutF32(kBody + 24, 20.0f);
  PutF32(kBody + 32, 0.0625f);
  PutF32(kBody + 36, 0.125f);
  Put32(kBody + 160, kMotionRecord);
  Put32(kBody + 220, kParams);
  PutF32(kParams + 76, 0.0625f);
  Put8(kMotionRecord + 185, k.motion0);
  PutF32(kTarget + 16, k.target_x);
  PutF32(kTarget + 24, k.target_z);
  PutF32(kTarget + 36, 1.0f);
}

std::vector<StandIns::Behaviour> Floats(const std::vector<float>& v) {
  std::vector<StandIns::Behaviour> out;
  for (float f : v) out.push_back(StandIns::ReturnsFloat(f));
  return out;
}
std::vector<StandIns::Behaviour> Words(const std::vector<u32>& v) {
  std::vector<StandIns::Behaviour> out;
  for (u32 w : v) out.push_back(StandIns::Returns(w));
  return out;
}

void AddStandIns(StandIns& s, const Frame1& k, bool set_state = true) {
  s.Add(kDistance, StandIns::ReturnsFloat(k.distance));
  s.Add(kLead);
  s.Add(kVecSub, [](Context& c) {
    const u32 v = static_cast<u32>(c.gpr[lifted::kA0]);
    PutF32(v, 3.0f);
    PutF32(v + 4, 4.0f);
    PutF32(v + 8, 12.0f);
  });
  s.Add(kArcTan, StandIns::Script(Floats(k.arctan)));
  s.Add(kWrap, [](Context& c) { c.fpr[0] = c.fpr[12]; });
  s.Add(kAngleDiff, StandIns::Script(Floats({k.y, k.q})));
  s.Add(kArcSin, StandIns::ReturnsFloat(k.p));
  s.Add(kSin, StandIns::ReturnsFloat(0.5f));
  s.Add(kCos, StandIns::ReturnsFloat(-0.25f));
  s.Add(kProbe, StandIns::Script(Words(k.hits)));
  s.Capture(kProbe, {StandIns::AtRegister(lifted::kA2, 12)});
  s.Add(kRand, StandIns::Script(Words(k.draws)));
  s.Add(kMotion);
  s.Add(kMotionKeep);
  s.Add(kSound, StandIns::Returns(0x1234));
  if (set_state) s.Add(kSetState);
  s.Add(kAngleDist, StandIns::ReturnsFloat(k.e));
  s.Add(kTurnTo, [](Context&) { PutF32(kBody + 36, 1.0f); });
  s.Add(kCentre);
}

std::vector<u32> RunFrame(Context& ctx, StandIns& s, const Frame1& k) {
  PutGameData(k);
  AddStandIns(s, k);
  s.Strict({kEngage});
  SetArgs(ctx, {kUnit, kBody});
  CallGuestFrom(ctx, kEngage, kCaller);
  return s.Order();
}

std::vector<u32> Cat(std::initializer_list<std::vector<u32>> parts) {
  std::vector<u32> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

const std::vector<u32> kAim = {kDistance, kLead, kVecSub, kArcTan, kWrap, kAngleDiff};
const std::vector<u32> kAimPitch = Cat({kAim, {kArcSin, kAngleDiff}});
const std::vector<u32> kThree = {kSin, kCos, kProbe, kSin, kCos, kProbe, kSin, kCos, kProbe};
const std::vector<u32> kTwo = {kSin, kCos, kProbe, kSin, kCos, kProbe};

std::vector<u8> Le(std::initializer_list<float> v) {
  std::vector<u8> out;
  for (float f : v)
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<u8>(Bits(f) >> (8 * i)));
  return out;
}

void ExpectCall(const RecordedCall& call, std::initializer_list<u64> args, u32 ra) {
  int n = 0;
  for (u64 a : args) EXPECT_EQ(call.Arg(n++), a) << "argument " << n - 1;
  EXPECT_EQ(call.Ra(), ra);
}

TEST(EngageState, RangeExitAndTheMeasurements) {
  GuestTable table;
  AddGameRow(table, kEngage);
  table.Register();
  {
    SCOPED_TRACE("beyond 400: only the distance stored");
    Context ctx = NewGuestContext();
    StandIns s;
    Frame1 f;
    f.distance = 400.03125f;
    PutGameData(f);
    MemorySnapshot snap({{kUnit, 512}, {kBody, 256}, {kTarget, 64}});
    AddStandIns(s, f);
    s.Strict({kEngage});
    SetArgs(ctx, {kUnit, kBody});
    CallGuestFrom(ctx, kEngage, kCaller);
    ASSERT_EQ(s.Order(), std::vector<u32>{kDistance});
    EXPECT_EQ(GetF32(kUnit + 56), 400.03125f);
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 56, 4}}), "");
  }
  {
    SCOPED_TRACE("the body's yaw and pitch come from word +0, not from a1");
    Context ctx = NewGuestContext();
    StandIns s;
    Frame1 f;
    PutGameData(f);
    constexpr u32 kOther = 0x01004000;
    Put32(kUnit, kOther);
    PutF32(kOther + 32, 0.5f);
    PutF32(kOther + 36, 0.375f);
    AddStandIns(s, f);
    s.Strict({kEngage});
    SetArgs(ctx, {kUnit, kBody});
    CallGuestFrom(ctx, kEngage, kCaller);
    ASSERT_EQ(s.Calls(kAngleDiff).size(), 2u);
    EXPECT_EQ(s.Calls(kAngleDiff)[0].fpr[1], Bits(0.375f));
    EXPECT_EQ(s.Calls(kAngleDiff)[1].fpr[1], Bits(0.5f));
    EXPECT_EQ(s.Calls(kProbe)[0].Arg(0), kBody);
  }
  struct Pitch {
    float p, stored;
  };
  for (const Pitch& k : {Pitch{0.25f, 0.25f}, Pitch{-1.0f, -0.5f}, Pitch{1.0f, 0.75f}, Pitch{0.75f, 0.75f},
                         Pitch{-0.5f, -0.5f}}) {
    SCOPED_TRACE(k.p);
    Context ctx = NewGuestContext();
    StandIns s;
    Frame1 f;
    f.distance = 400.0f;  // exactly 400 goes on
    f.p = k.p;
    EXPECT_EQ(RunFrame(ctx, s, f), Cat({kAimPitch, kThree, {kRand, kMotionKeep, kSetState, kCentre}}));
    EXPECT_EQ(s.Calls(kLead)[0].fpr[0], Bits(8.0f));  // 400 / 50
    ExpectCall(s.Calls(kLead)[0], {kUnit}, kEngage + 24);
    ExpectCall(s.Calls(kVecSub)[0], {kFrame, kUnit + 272, kBody + 16}, kEngage + 32);
    EXPECT_EQ(s.Calls(kArcTan)[0].fpr[0], Bits(3.0f));
    EXPECT_EQ(s.Calls(kArcTan)[0].fpr[1], Bits(12.0f));
    EXPECT_EQ(s.Calls(kWrap)[0].fpr[0], Bits(0.75f));
    const RecordedCall& yaw = s.Calls(kAngleDiff)[0];
    EXPECT_EQ(yaw.fpr[0], Bits(0.75f));
    EXPECT_EQ(yaw.fpr[1], Bits(0.125f));
    EXPECT_EQ(s.Calls(kArcSin)[0].fpr[0], 0x3E9D89D8u);
    const RecordedCall& pitch = s.Calls(kAngleDiff)[1];
    EXPECT_EQ(pitch.fpr[0], Bits(k.stored));
    EXPECT_EQ(pitch.fpr[1], Bits(0.0625f));
    EXPECT_EQ(GetF32(kUnit + 48), 0.75f);
    EXPECT_EQ(GetF32(kUnit + 52), k.stored);
    EXPECT_EQ(GetF32(kUnit + 56), 400.0f);
  }
}

TEST(EngageState, ProbeMasksThroughTheCaseTable) {
  struct Case {
    u32 mask, r, side, motion;
    bool draws;
  };
  const Case cases[] = {
      {0, 0x0000, 1, 5, true},          {0, 0x5556, 0, 3, true},          {7, 0xFFFF, 0xFFFFFFFF, 4, true},
      {7, 0x5555, 1, 5, true},          {1, 0x8000, 0xFFFFFFFF, 4, true}, {1, 0x17FFF, 0, 3, true},
      {2, 0x18000, 1, 5, true},         {2, 0x7FFF, 0, 3, true},          {3, 0, 0, 3, false},
      {4, 0x4000, 1, 5, true},          {4, 0x8000, 0xFFFFFFFF, 4, true}, {5, 0, 0xFFFFFFFF, 4, false},
      {6, 0, 1, 5, false},
  };
  GuestTable table;
  AddGameRow(table, kEngage);
  table.Register();
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "mask " << k.mask << " r " << k.r);
    Context ctx = NewGuestContext();
    StandIns s;
    Frame1 f;
    f.hits = {k.mask & 1, k.mask >> 1 & 1, k.mask >> 2 & 1};
    f.draws = {k.r};
    PutGameData(f);
    MemorySnapshot snap({{kUnit, 512}, {kBody, 256}, {kTarget, 64}, {kParams, 128}});
    AddStandIns(s, f);
    s.Strict({kEngage});
    SetArgs(ctx, {kUnit, kBody});
    CallGuestFrom(ctx, kEngage, kCaller);
    std::vector<u32> tail;
    if (k.draws) tail.push_back(kRand);
    tail.insert(tail.end(), {kMotionKeep, kSetState, kCentre});
    ASSERT_EQ(s.Order(), Cat({kAimPitch, kThree, tail}));
    // The probe points at angles 0.25, 1.25, 2.25: (10 + 100 * 0.5, dy 4, 20 + 100 * -0.25).
    const auto& sines = s.Calls(kSin);
    const auto& cosines = s.Calls(kCos);
    const float angles[] = {0.25f, 1.25f, 2.25f};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(sines[i].fpr[0], Bits(angles[i]));
      EXPECT_EQ(cosines[i].fpr[0], Bits(angles[i]));
      const RecordedCall& probe = s.Calls(kProbe)[i];
      EXPECT_EQ(probe.windows[0], Le({60.0f, 4.0f, -5.0f}));
      EXPECT_EQ(probe.fpr[0], Bits(1.0f));
      ExpectCall(probe, {kBody, kBody + 16, kFrame}, probe.Ra());
      EXPECT_EQ(probe.gpr[lifted::kS2], kUnit);
      EXPECT_EQ(probe.gpr[lifted::kS3], kBody);
      EXPECT_EQ(probe.gpr[lifted::kS4], kBody + 16);
      EXPECT_EQ(probe.gpr[lifted::kS5], kUnit + 272);
      EXPECT_EQ(probe.gpr[lifted::kS0], kUnit + 272);
      EXPECT_EQ(probe.gpr[lifted::kS1], kBody + 16);
      EXPECT_EQ(probe.Sp(), kFrame);
    }
    if (k.draws) {
      const u32 block = k.mask == 0 || k.mask == 7 ? 0x00180A58 : kBlocks[k.mask - 1];
      EXPECT_EQ(s.Calls(kRand)[0].Ra(), block + 8);
    }
    EXPECT_EQ(Get32(kUnit + 36), k.side);
    EXPECT_EQ(Get32(kUnit + 32), 60u);
    ExpectCall(s.Calls(kMotionKeep)[0], {kBody, k.motion, 300, 1}, k.motion == 5 ? 0x00180AECu : 0x00180AD4u);
    ExpectCall(s.Calls(kSetState)[0], {kUnit, kTurnState}, 0x00180AFC);
    ExpectCall(s.Calls(kCentre)[0], {kUnit + 272, kTarget}, 0x00180EA8);
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 32, 8}, {kUnit + 48, 12}}), "");
    // The frame: s0 ... s5 and ra as doublewords, f20 ... f22 as words.
    EXPECT_EQ(Get64(kFrame + 16), Canary(lifted::kS0));
    EXPECT_EQ(Get64(kFrame + 32), Canary(lifted::kS1));
    EXPECT_EQ(Get64(kFrame + 48), Canary(lifted::kS2));
    EXPECT_EQ(Get64(kFrame + 64), Canary(lifted::kS3));
    EXPECT_EQ(Get64(kFrame + 80), Canary(lifted::kS4));
    EXPECT_EQ(Get64(kFrame + 96), Canary(lifted::kS5));
    EXPECT_EQ(Get64(kFrame + 112), kCaller);
    EXPECT_EQ(Get32(kFrame + 128), FloatCanary(20));
    EXPECT_EQ(Get32(kFrame + 136), FloatCanary(21));
    EXPECT_EQ(Get32(kFrame + 144), FloatCanary(22));
  }
}

TEST(EngageState, TheCaseTableDecidesTheBlock) {
  GuestTable table;
  AddGameRow(table, kEngage);
  table.Register();
  {
    SCOPED_TRACE("mask 1 through a table word naming the +1 block");
    Context ctx = NewGuestContext();
    StandIns s;
    Frame1 f;
    f.hits = {1, 0, 0};
    f.cases = {0x00180A4C, 0x00180A40, 0x00180A18, 0x00180A20, 0x00180A00, 0x001809E4};
    EXPECT_EQ(RunFrame(ctx, s, f), Cat({kAimPitch, kThree, {kMotionKeep, kSetState, kCentre}}));
    EXPECT_EQ(Get32(kUnit + 36), 1u);
    EXPECT_EQ(s.Calls(kMotionKeep)[0].Arg(1), 5u);
  }
  {
    SCOPED_TRACE("a word inside the +1 block's stretch runs that block");
    Context ctx = NewGuestContext();
    StandIns s;
    Frame1 f;
    f.hits = {0, 1, 0};
    f.cases = {0x001809E4, 0x00180A50, 0x00180A18, 0x00180A20, 0x00180A40, 0x00180A4C};
    EXPECT_EQ(RunFrame(ctx, s, f), Cat({kAimPitch, kThree, {kMotionKeep, kSetState, kCentre}}));
    EXPECT_EQ(Get32(kUnit + 36), 1u);
  }
  {
    SCOPED_TRACE("a word outside the routine is a tail call");
    Context ctx = NewGuestContext();
    StandIns s;
    Frame1 f;
    f.hits = {1, 1, 0};
    f.cases = {0x001809E4, 0x00180A00, 0x00123000, 0x00180A20, 0x00180A40, 0x00180A4C};
    PutGameData(f);
    AddStandIns(s, f);
    s.Add(0x00123000);
    s.Strict({kEngage});
    SetArgs(ctx, {kUnit, kBody});
    CallGuestFrom(ctx, kEngage, kCaller);
    ASSERT_EQ(s.Order(), Cat({kAimPitch, kThree, {0x00123000}}));
    const RecordedCall& out = s.Calls(0x00123000)[0];
    EXPECT_EQ(out.Ra(), kCaller);
    EXPECT_EQ(out.Sp(), kTestSp);
    EXPECT_EQ(out.Arg(0), 0x00123000u);
    EXPECT_EQ(Get32(kUnit + 36), 3u);
  }
}

TEST(EngageState, CountdownEntryFiresOrSideSteps) {
  struct Case {
    const char* what;
    float distance, e;
    i32 count0, count1, count2;
    std::vector<u32> hits, draws;
    bool fire;
    u32 side;
    std::vector<u32> between;
  };
  const Case cases[] = {
      {"at the fire window: fire, no draw", 30.0f, 0.25f, 0, 5, 5, {0, 0, 0}, {1}, true, 0x55, {}},
      {"one draw in four fires", 100.0f, 2.0f, 5, -1, 5, {0, 0, 0}, {4}, true, 0x55, {kRand}},
      {"third countdown; probe at h - o blocked", 100.0f, 2.0f, 5, 5, 0, {1, 0}, {1}, false, 1, Cat({{kRand}, kTwo})},
      {"probe at h + o blocked", 100.0f, 2.0f, 0, 0, 0, {0, 1}, {2}, false, 0xFFFFFFFF, Cat({{kRand}, kTwo})},
      {"both blocked: a draw", 100.0f, 2.0f, 0, 0, 0, {1, 1}, {3, 0x8000}, false, 0xFFFFFFFF,
       Cat({{kRand}, kTwo, {kRand}})},
      {"neither blocked: a draw", 100.0f, 2.0f, 0, 0, 0, {0, 0}, {3, 0x4000}, false, 1, Cat({{kRand}, kTwo, {kRand}})},
  };
  GuestTable table;
  AddGameRow(table, kEngage);
  table.Register();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Context ctx = NewGuestContext();
    StandIns s;
    Frame1 f;
    f.distance = k.distance;
    f.e = k.e;
    f.count0 = k.count0;
    f.count1 = k.count1;
    f.count2 = k.count2;
    f.hits = k.hits;
    f.draws = k.draws;
    std::vector<u32> tail = k.fire ? std::vector<u32>{kMotion, kSetState} : std::vector<u32>{kMotionKeep, kSetState};
    ASSERT_EQ(RunFrame(ctx, s, f), Cat({kAimPitch, {kAngleDist}, k.between, tail, {kCentre}}));
    const RecordedCall& dist = s.Calls(kAngleDist)[0];
    EXPECT_EQ(dist.fpr[0], Bits(0.75f));
    EXPECT_EQ(dist.fpr[1], Bits(1.0f));
    EXPECT_EQ(dist.Ra(), 0x00180B10u);
    if (!k.draws.empty() && k.e > 0.25f) {
      EXPECT_EQ(s.Calls(kRand)[0].Ra(), 0x00180B2Cu);
    }
    EXPECT_EQ(Get32(kUnit + 36), k.side);
    if (k.fire) {
      ExpectCall(s.Calls(kMotion)[0], {kBody, 21, 300, 0}, 0x00180C70);
      ExpectCall(s.Calls(kSetState)[0], {kUnit, kFireState}, 0x00180C80);
      EXPECT_EQ(Get32(kUnit + 32), 0x77u);
      EXPECT_EQ(Get8(kUnit + 121), 0x11u);
      continue;
    }
    // Probes at 0.75 -/+ 0.125 at distance 100: (60, dy 4, -0.25 * 100 + 20).
    EXPECT_EQ(s.Calls(kSin)[0].fpr[0], Bits(0.625f));
    EXPECT_EQ(s.Calls(kCos)[1].fpr[0], Bits(0.875f));
    EXPECT_EQ(s.Calls(kProbe)[1].windows[0], Le({60.0f, 4.0f, -5.0f}));
    EXPECT_EQ(s.Calls(kProbe)[0].Ra(), 0x00180B98u);
    EXPECT_EQ(s.Calls(kProbe)[0].gpr[lifted::kS0], 1u);
    if (k.draws.size() > 1) {
      EXPECT_EQ(s.Calls(kRand)[1].Ra(), 0x00180C18u);
    }
    EXPECT_EQ(Get32(kUnit + 32), 120u);
    ExpectCall(s.Calls(kMotionKeep)[0], {kBody, k.side == 1 ? 5u : 4u, 300, 1},
               k.side == 1 ? 0x00180E84u : 0x00180E6Cu);
    ExpectCall(s.Calls(kSetState)[0], {kUnit, kSideState}, 0x00180E94);
    EXPECT_EQ(Get8(kUnit + 121), 80u);
  }
  {
    SCOPED_TRACE("below 30 no countdown is looked at");
    Context ctx = NewGuestContext();
    StandIns s;
    Frame1 f;
    f.distance = 29.875f;
    f.count0 = f.count1 = f.count2 = 0;
    EXPECT_EQ(RunFrame(ctx, s, f), Cat({kAimPitch, kThree, {kRand, kMotionKeep, kSetState, kCentre}}));
  }
}

TEST(EngageState, PitchAndYawEntries) {
  GuestTable table;
  AddGameRow(table, kEngage);
  table.Register();
  for (float q : {0.25f, -0.125f}) {
    for (u8 motion0 : {u8{0}, u8{7}}) {
      SCOPED_TRACE(testing::Message() << "pitch difference " << q << " motion " << int(motion0));
      Context ctx = NewGuestContext();
      StandIns s;
      Frame1 f;
      f.q = q;
      f.motion0 = motion0;
      PutGameData(f);
      MemorySnapshot snap({{kUnit, 512}, {kBody, 256}});
      AddStandIns(s, f);
      s.Strict({kEngage});
      SetArgs(ctx, {kUnit, kBody});
      CallGuestFrom(ctx, kEngage, kCaller);
      if (motion0 == 0) {
        ASSERT_EQ(s.Order(), Cat({kAimPitch, {kCentre}}));
      } else {
        ASSERT_EQ(s.Order(), Cat({kAimPitch, {kMotion, kCentre}}));
        ExpectCall(s.Calls(kMotion)[0], {kBody, 0, 300, 1}, 0x00180CA4);
      }
      EXPECT_EQ(snap.ChangesOutside({{kUnit + 48, 12}}), "");
    }
  }
  struct Yaw {
    const char* what;
    float y, e;
    std::vector<u32> draws, hits;
    u32 side;
    bool reaim;
  };
  const Yaw yaws[] = {
      {"positive at its window; side step up", 0.5f, 0.25f, {0x4000}, {}, 1, false},
      {"negative at its window; side step down", -0.375f, 0.375f, {0x8000}, {}, 0xFFFFFFFF, false},
      {"not a number", Float(0x7FC00000), 0.25f, {0}, {}, 1, false},
      {"re-aim, h - o blocked", 0.625f, 0.5f, {}, {1, 0}, 1, true},
      {"re-aim, both blocked", -1.0f, 0.75f, {0x8000}, {1, 1}, 0xFFFFFFFF, true},
  };
  for (const Yaw& k : yaws) {
    SCOPED_TRACE(k.what);
    Context ctx = NewGuestContext();
    StandIns s;
    Frame1 f;
    f.y = k.y;
    f.e = k.e;
    f.draws = k.draws.empty() ? std::vector<u32>{0} : k.draws;
    f.hits = k.hits.empty() ? std::vector<u32>{0} : k.hits;
    std::vector<u32> between = {kRand};
    if (k.reaim) between = Cat({{kTurnTo, kWrap}, kTwo, k.hits == std::vector<u32>{1, 1} ? std::vector<u32>{kRand} : std::vector<u32>{}});
    ASSERT_EQ(RunFrame(ctx, s, f), Cat({kAim, {kAngleDist}, between, {kMotionKeep, kSetState, kCentre}}));
    EXPECT_EQ(s.Calls(kAngleDist)[0].Ra(), 0x00180CBCu);
    EXPECT_EQ(s.Calls(kAngleDist)[0].fpr[1], Bits(1.0f));
    EXPECT_EQ(Get32(kUnit + 36), k.side);
    EXPECT_EQ(Get32(kUnit + 32), 120u);
    EXPECT_EQ(Get8(kUnit + 121), 80u);
    EXPECT_EQ(Get32(kUnit + 52), 0x99u);  // no pitch this frame
    ExpectCall(s.Calls(kSetState)[0], {kUnit, kSideState}, 0x00180E94);
    if (!k.reaim) {
      EXPECT_EQ(s.Calls(kRand)[0].Ra(), 0x00180CD8u);
      EXPECT_EQ(GetF32(kBody + 36), 0.125f);
      continue;
    }
    const RecordedCall& turn = s.Calls(kTurnTo)[0];
    ExpectCall(turn, {kBody + 36}, 0x00180D24);
    EXPECT_EQ(turn.fpr[0], Bits(0.75f));
    EXPECT_EQ(turn.fpr[1], Bits(0.0625f));
    EXPECT_EQ(s.Calls(kWrap)[1].fpr[0], Bits(1.25f));  // the turned yaw 1.0 plus 0.25
    EXPECT_EQ(s.Calls(kWrap)[1].Ra(), 0x00180D3Cu);
    EXPECT_EQ(GetF32(kBody + 36), 1.25f);
    EXPECT_EQ(s.Calls(kSin)[0].fpr[0], Bits(0.375f));
    EXPECT_EQ(s.Calls(kSin)[1].fpr[0], Bits(1.125f));
    EXPECT_EQ(s.Calls(kProbe)[0].Ra(), 0x00180D94u);
    if (k.draws.size() == 1) {
      EXPECT_EQ(s.Calls(kRand)[0].Ra(), 0x00180E14u);
    }
  }
}

TEST(EngageState, CirclingRoundTheStageCentre) {
  struct Case {
    const char* what;
    i32 mode;
    float tx, tz, a, b;
    float ux, uz, vx, vz;
    u32 side, motion;
  };
  const Case cases[] = {
      {"origin, wrapped down twice", 5, 3.0f, 4.0f, 2.5f, -3.0f, 10.0f, 20.0f, 3.0f, 4.0f, 1, 9},
      {"origin, wrapped up twice", 5, 3.0f, 4.0f, -3.0f, 2.5f, 10.0f, 20.0f, 3.0f, 4.0f, 0xFFFFFFFF, 8},
      {"difference 0", 5, 3.0f, 4.0f, 1.0f, 1.0f, 10.0f, 20.0f, 3.0f, 4.0f, 0xFFFFFFFF, 8},
      {"mode 11 centres", 11, 3.0f, 5.0f, 0.5f, 0.25f, 0.0f, 20.0f, 1.0f, 4.0f, 1, 9},
      {"mode 43 shifts x by -560", 43, 3.0f, 4.0f, 0.5f, 0.25f, 570.0f, 20.0f, 563.0f, 4.0f, 1, 9},
  };
  GuestTable table;
  AddGameRow(table, kEngage);
  table.Register();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Context ctx = NewGuestContext();
    StandIns s;
    Frame1 f;
    f.mode = k.mode;
    f.target_x = k.tx;
    f.target_z = k.tz;
    f.arctan = {0.5f, k.a, k.b};
    ASSERT_EQ(RunFrame(ctx, s, f),
              Cat({kAimPitch, {kArcTan, kArcTan, kMotion, kSetState, kSound, kCentre}}));
    EXPECT_EQ(s.Calls(kArcTan)[1].fpr[0], Bits(k.ux));
    EXPECT_EQ(s.Calls(kArcTan)[1].fpr[1], Bits(k.uz));
    EXPECT_EQ(s.Calls(kArcTan)[2].fpr[0], Bits(k.vx));
    EXPECT_EQ(s.Calls(kArcTan)[2].fpr[1], Bits(k.vz));
    EXPECT_EQ(Get32(kUnit + 36), k.side);
    ExpectCall(s.Calls(kMotion)[0], {kBody, k.motion, 300, 1}, s.Calls(kMotion)[0].Ra());
    EXPECT_EQ(Get32(kUnit + 32), 60u);
    EXPECT_EQ(s.Calls(kSetState)[0].Arg(1), kSideState);
    const RecordedCall& sound = s.Calls(kSound)[0];
    ExpectCall(sound, {kParams + 120, kBody + 16, 1}, sound.Ra());
    EXPECT_EQ(sound.fpr[0], Bits(1.0f));
    EXPECT_EQ(Get8(kUnit + 121), 0x34u);
    ExpectCall(s.Calls(kCentre)[0], {kUnit + 272, kTarget}, 0x00180EA8);
  }
  {
    SCOPED_TRACE("equal distances probe");
    Context ctx = NewGuestContext();
    StandIns s;
    Frame1 f;
    f.target_x = 20.0f;
    f.target_z = 10.0f;
    EXPECT_EQ(RunFrame(ctx, s, f), Cat({kAimPitch, kThree, {kRand, kMotionKeep, kSetState, kCentre}}));
  }
}

TEST(EngageState, BudgetSweepOverEveryOutcome) {
  GuestTable table;
  AddGameRow(table, kEngage);
  table.Register();
  for (int variant = 0; variant < 7; ++variant) {
    SCOPED_TRACE(variant);
    const auto run = [&](Context& ctx) {
      StandIns s;
      Frame1 f;
      f.hits = {0, 1, 1};
      f.draws = {0x8001, 0x8000};
      if (variant == 1) f.hits = {0, 0, 0};
      if (variant == 2) {
        f.count1 = 0;
        f.e = 2.0f;
        f.hits = {1, 1};
      }
      if (variant == 3) f.count2 = -3;
      if (variant == 4) {
        f.y = 1.0f;
        f.e = 1.0f;
      }
      if (variant == 5) {
        f.q = 1.0f;
        f.motion0 = 3;
      }
      if (variant == 6) {
        f.target_x = 3.0f;
        f.target_z = 4.0f;
        f.arctan = {0.5f, 2.5f, -3.0f};
      }
      std::string out;
      for (u32 a : RunFrame(ctx, s, f)) out += std::to_string(a) + " ";
      for (u32 o : {32u, 36u, 48u, 52u, 56u, 121u}) out += std::to_string(Get32(kUnit + o)) + " ";
      out += std::to_string(Get32(kBody + 36));
      return out;
    };
    const std::vector<u32> units = BudgetSweep(run, kEngage, kEngageEnd);
    ASSERT_FALSE(units.empty());
    EXPECT_EQ(units.front(), kEngage);
  }
}

// The round trip on the real partner states: the engage state hands the unit to the turning, the
// firing or the side-step state, which counts its frames (60, motion end, 120) and stores the
// engage state again; the state word is kept by a recording state change.
TEST(EngageChain, PartnerStatesHandTheUnitBack) {
  constexpr u32 kClamp = 0x00180ED8, kAttackA = 0x00181218, kAttackB = 0x00181370;
  constexpr u32 kMotionMove = 0x00160120, kStepSound = 0x0016BE80, kMotionDone = 0x00128310;
  constexpr u32 kUnitFire = 0x00171B18, kVoiceStop = 0x00198708, kStageMove = 0x0015FC50;
  struct Case {
    const char* what;
    u32 partner, frames;
  };
  const Case cases[] = {{"turn after the probes", kTurnState, 60},
                        {"fire", kFireState, 3},
                        {"side step after the yaw entry", kSideState, 120}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    GuestTable table;
    for (u32 row : {kEngage, kSideState, kTurnState, kFireState, kClamp}) AddGameRow(table, row);
    table.Register();
    StandIns s;
    Frame1 f;
    if (k.partner == kFireState) {
      f.count0 = 0;
      f.e = 0.0f;
    }
    if (k.partner == kSideState) {
      f.y = 1.0f;
      f.e = 0.25f;
      f.draws = {0x4000};
    }
    PutGameData(f);
    PutF32(0x0043EF90, 0.125f);   // the side-step state's heading offset
    PutF32(0x0043EF94, 0.0625f);  // the turning state's step
    Put8(kParams + 194, 9);
    Put32(kUnit + 184, kEngage);
    AddStandIns(s, f, false);
    s.Add(kSetState, [](Context& c) { Put32(kUnit + 184, static_cast<u32>(c.gpr[lifted::kA1])); });
    s.Add(kMotionDone, StandIns::Script({StandIns::Returns(0), StandIns::Returns(0), StandIns::Returns(1)}));
    for (u32 a : {kAttackA, kAttackB, kMotionMove, kStepSound, kUnitFire, kVoiceStop, kStageMove}) s.Add(a);
    s.Strict({kEngage, kSideState, kTurnState, kFireState, kClamp});
    std::vector<u32> states;
    u32 partner_frames = 0;
    for (int frame = 0; frame < 200 && states.size() < 3; ++frame) {
      const u32 state = Get32(kUnit + 184);
      if (states.empty() || states.back() != state) states.push_back(state);
      if (states.size() == 3) break;
      if (state == k.partner) ++partner_frames;
      Context ctx = NewGuestContext();
      SetArgs(ctx, {kUnit, kBody});
      CallGuestFrom(ctx, state, kCaller);
    }
    EXPECT_EQ(states, (std::vector<u32>{kEngage, k.partner, kEngage}));
    EXPECT_EQ(partner_frames, k.frames);
    EXPECT_TRUE(s.Calls(kVoiceStop).empty());
    if (k.partner == kTurnState) {
      EXPECT_EQ(GetF32(kBody + 36), 3.875f);  // 0.125 + 60 * 0.0625 * side 1
      EXPECT_EQ(Get32(kUnit + 32), 0u);
    } else if (k.partner == kFireState) {
      EXPECT_EQ(Get32(kUnit + 20), 9u);
      EXPECT_EQ(Get32(kUnit + 32), 0x77u);
    } else {
      EXPECT_EQ(Get32(kUnit + 32), 0u);
      EXPECT_EQ(Get8(kUnit + 121), 80u);
      EXPECT_EQ(GetF32(kUnit + 48), 0.625f);  // 0.5 + 0.125, the side-step state's heading
    }
  }
}

}  // namespace
