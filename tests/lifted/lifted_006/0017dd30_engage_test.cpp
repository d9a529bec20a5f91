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

// Runs the engage routine frame by frame and compares its calls, arguments, return addresses and
// memory writes with expected ones. Frame1 holds the inputs of a frame; PutGameData writes some to
// guest memory and AddStandIns turns the rest into scripted replies, used up in call order.
// RunFrame does both and makes the call, while tests that need a snapshot or changed memory go
// through the same steps by hand, with their change after PutGameData. Expected orders are pieced
// together with Cat from kAim, kAimPitch, kThree and kTwo. The chain test at the end runs the
// partner states' real code as well.
constexpr u32 kBody = 0x01000000, kParams = 0x01001000, kTarget = 0x01002000;
constexpr u32 kMotionRecord = 0x01003000, kCaller = 0x00123450;
// The bottom of the routine's stack frame, 160 bytes below the caller's stack pointer. The
// difference vector and later the probe point sit here, and the saved registers begin 16 bytes up.
constexpr u32 kFrame = kTestSp - 160;
// Case blocks for the probe masks 1 to 6, so mask m uses entry m - 1. Masks 0 and 7 have no entry
// and share a draw of their own.
const std::vector<u32> kBlocks = {0x001809E4, 0x00180A00, 0x00180A18, 0x00180A20, 0x00180A40, 0x00180A4C};

// Inputs of one frame. The defaults lead to the three probes: distance 100 is in range, both angle
// differences are 0, no countdown has run out, and the target at (30, 40) is farther from the
// origin than the body at (10, 20), which rules out circling. A test changes only the fields that
// steer it to another branch.
struct Frame1 {
  float distance = 100.0f, y = 0.0f, q = 0.0f, p = 0.25f, e = 1.0f;
  // The first reply is the bearing to the aim point; circling asks for two more, the body's and
  // the target's bearings from the centre.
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
  // Written as consecutive floats from 0x0043EF34, so position decides meaning and a value cannot
  // be moved or left out. The loop below counts on exactly 22 of them.
  const float data[] = {50.0f, 0.25f, 0.5f, 0.375f, -0.5f, 0.75f, 0.25f, 0.125f, 10.0f, 0.0f, 2.0f,
                        1.0f,  3.0f,  2.0f, -3.0f,  2.0f,  0.5f, 1.5f,  0.25f,  0.125f, 0.5f, 0.375f};
  for (u32 i = 0; i < 22; ++i) PutF32(0x0043EF34 + 4 * i, data[i]);
  for (u32 i = 0; i < 6; ++i) Put32(game::kEngageCases + 4 * i, k.cases[i]);
  Put32(game::kMissionNumber, static_cast<u32>(k.mode));
  Put32(game::kUnitRecords, kBody);
  Put32(game::kUnitRecords + 304, kTarget);
  Put32(game::kUnitRecords + 16, static_cast<u32>(k.count0));
  Put32(game::kUnitRecords + 20, static_cast<u32>(k.count1));
  Put32(game::kUnitRecords + 24, static_cast<u32>(k.count2));
  // 0x77, 0x55, 0x99 and 0x11 are markers in fields that only some branches write. Finding one
  // after a frame shows that the branch left the field alone.
  Put32(game::kUnitRecords + 32, 0x77);
  Put32(game::kUnitRecords + 36, 0x55);
  Put32(game::kUnitRecords + 52, 0x99);
  PutF32(game::kUnitRecords + 60, 0.25f);
  Put8(game::kUnitRecords + 121, 0x11);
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

// Turns values into replies for StandIns::Script, the first value for the first call. Words does
// the same for integer results.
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

// Registers the callees with replies taken from k. set_state is false when the caller supplies its
// own kSetState, as the chain test does to make state changes take effect.
void AddStandIns(StandIns& s, const Frame1& k, bool set_state = true) {
  s.Add(game::kTargetDistance, StandIns::ReturnsFloat(k.distance));
  s.Add(game::kLead);
  s.Add(game::kVectorSub, [](Context& c) {
    const u32 v = static_cast<u32>(c.gpr[lifted::kA0]);
    PutF32(v, 3.0f);
    PutF32(v + 4, 4.0f);
    PutF32(v + 8, 12.0f);
  });
  s.Add(game::kAtan2, StandIns::Script(Floats(k.arctan)));
  // Returns its argument unchanged, so the wanted yaw is simply 0.5 from kAtan2 plus the offset
  // 0.25, that is 0.75.
  s.Add(game::kWrap, [](Context& c) { c.fpr[0] = c.fpr[12]; });
  s.Add(game::kAngleDiff, StandIns::Script(Floats({k.y, k.q})));
  s.Add(game::kArcSin, StandIns::ReturnsFloat(k.p));
  s.Add(game::kSine, StandIns::ReturnsFloat(0.5f));
  s.Add(game::kCos, StandIns::ReturnsFloat(-0.25f));
  s.Add(game::kProbe, StandIns::Script(Words(k.hits)));
  // The probe points are all built in the same stack slot, so each must be copied when its call is
  // made.
  s.Capture(game::kProbe, {StandIns::AtRegister(lifted::kA2, 12)});
  s.Add(game::kRandom, StandIns::Script(Words(k.draws)));
  s.Add(game::kMotionStart);
  s.Add(game::kMotionKeep);
  s.Add(game::kSoundRecord, StandIns::Returns(0x1234));
  if (set_state) s.Add(game::kSetState);
  s.Add(game::kAngleDist, StandIns::ReturnsFloat(k.e));
  // Sets the yaw to 1.0 whatever the arguments are, so the 1.25 that the routine stores next shows
  // that it read the yaw again after the turn.
  s.Add(game::kTurnTo, [](Context&) { PutF32(kBody + 36, 1.0f); });
  s.Add(game::kCentre);
}

// Sets up all data, makes one call and returns the order. It rewrites the guest data each time, so
// a change made beforehand to a field that PutGameData writes would be lost.
RecordList<u32> RunFrame(Context& ctx, StandIns& s, const Frame1& k) {
  PutGameData(k);
  AddStandIns(s, k);
  s.Strict({game::kEngageState});
  SetArgs(ctx, {game::kUnitRecords, kBody});
  CallGuestFrom(ctx, game::kEngageState, kCaller);
  return s.Order();
}

std::vector<u32> Cat(std::initializer_list<std::vector<u32>> parts) {
  std::vector<u32> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

const std::vector<u32> kAim = {game::kTargetDistance, game::kLead, game::kVectorSub,
                               game::kAtan2,          game::kWrap, game::kAngleDiff};
// Built from kAim during static initialisation, which goes in order of definition within a file,
// so kAim has to stay above it. The pitch part is reached only when the yaw difference is inside
// its window.
const std::vector<u32> kAimPitch = Cat({kAim, {game::kArcSin, game::kAngleDiff}});
const std::vector<u32> kThree = {game::kSine,  game::kCos,  game::kProbe, game::kSine, game::kCos,
                                 game::kProbe, game::kSine, game::kCos,   game::kProbe};
const std::vector<u32> kTwo = {game::kSine, game::kCos, game::kProbe, game::kSine, game::kCos, game::kProbe};

// Gives floats as little-endian bytes to match a captured window: 60.0f is 0x42700000 and becomes
// 00 00 70 42.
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
  AddGameRow(table, game::kEngageState);
  table.Register();
  {
    SCOPED_TRACE("beyond 400: only the distance stored");
    Context ctx = NewGuestContext();
    StandIns s;
    Frame1 f;
    f.distance = 400.03125f;
    PutGameData(f);
    MemorySnapshot snap({{game::kUnitRecords, 512}, {kBody, 256}, {kTarget, 64}});
    AddStandIns(s, f);
    s.Strict({game::kEngageState});
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuestFrom(ctx, game::kEngageState, kCaller);
    ASSERT_EQ(s.Order(), std::vector<u32>{game::kTargetDistance});
    EXPECT_EQ(GetF32(game::kUnitRecords + 56), 400.03125f);
    EXPECT_EQ(snap.ChangesOutside({{game::kUnitRecords + 56, 4}}), "");
  }
  {
    SCOPED_TRACE("the body's yaw and pitch come from word +0, not from a1");
    Context ctx = NewGuestContext();
    StandIns s;
    Frame1 f;
    PutGameData(f);
    constexpr u32 kOther = 0x01004000;
    // Has to follow PutGameData, which points this word at kBody. kOther gets yaw 0.375 and pitch
    // 0.5 in place of the body's 0.125 and 0.0625, so the comparisons show which pointer was
    // followed, while the probes still start from kBody.
    Put32(game::kUnitRecords, kOther);
    PutF32(kOther + 32, 0.5f);
    PutF32(kOther + 36, 0.375f);
    AddStandIns(s, f);
    s.Strict({game::kEngageState});
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuestFrom(ctx, game::kEngageState, kCaller);
    ASSERT_EQ(s.Calls(game::kAngleDiff).size(), 2u);
    EXPECT_EQ(s.Calls(game::kAngleDiff)[0].fpr[1], Bits(0.375f));
    EXPECT_EQ(s.Calls(game::kAngleDiff)[1].fpr[1], Bits(0.5f));
    EXPECT_EQ(s.Calls(game::kProbe)[0].Arg(0), kBody);
  }
  struct Pitch {
    float p, stored;
  };
  // Pitch is held between -0.5 and 0.75: -1.0 becomes -0.5, 1.0 becomes 0.75, and the bounds
  // themselves pass unchanged. The clamped value is both stored and compared.
  for (const Pitch& k : {Pitch{0.25f, 0.25f}, Pitch{-1.0f, -0.5f}, Pitch{1.0f, 0.75f}, Pitch{0.75f, 0.75f},
                         Pitch{-0.5f, -0.5f}}) {
    SCOPED_TRACE(k.p);
    Context ctx = NewGuestContext();
    StandIns s;
    Frame1 f;
    f.distance = 400.0f;  // exactly 400 goes on
    f.p = k.p;
    EXPECT_EQ(RunFrame(ctx, s, f),
              Cat({kAimPitch, kThree, {game::kRandom, game::kMotionKeep, game::kSetState, game::kCentre}}));
    EXPECT_EQ(s.Calls(game::kLead)[0].fpr[0], Bits(8.0f));  // 400 / 50
    ExpectCall(s.Calls(game::kLead)[0], {game::kUnitRecords}, game::kEngageState + 24);
    ExpectCall(s.Calls(game::kVectorSub)[0], {kFrame, game::kUnitRecords + 272, kBody + 16}, game::kEngageState + 32);
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[0], Bits(3.0f));
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[1], Bits(12.0f));
    EXPECT_EQ(s.Calls(game::kWrap)[0].fpr[0], Bits(0.75f));
    const RecordedCall& yaw = s.Calls(game::kAngleDiff)[0];
    EXPECT_EQ(yaw.fpr[0], Bits(0.75f));
    EXPECT_EQ(yaw.fpr[1], Bits(0.125f));
    // 4 / 13 lies between 0x3E9D89D8 and 0x3E9D89D9 and is nearer to the second, so ordinary
    // round-to-nearest division on the host would fail here.
    EXPECT_EQ(s.Calls(game::kArcSin)[0].fpr[0], 0x3E9D89D8u);
    const RecordedCall& pitch = s.Calls(game::kAngleDiff)[1];
    EXPECT_EQ(pitch.fpr[0], Bits(k.stored));
    EXPECT_EQ(pitch.fpr[1], Bits(0.0625f));
    EXPECT_EQ(GetF32(game::kUnitRecords + 48), 0.75f);
    EXPECT_EQ(GetF32(game::kUnitRecords + 52), k.stored);
    EXPECT_EQ(GetF32(game::kUnitRecords + 56), 400.0f);
  }
}

// The three replies form a mask, with bit i set when probe i is blocked. Probe 0 stands for side
// 1, probe 1 for side -1 and probe 2 for side 0. One open probe decides alone: mask 3 gives side
// 0, mask 5 gives -1, mask 6 gives 1. With two open a draw splits at 0x8000. With all or none open
// it is scaled by 3, so 0x5555 gives side 1 and 0x5556 side 0. Bits above the low 16 are ignored,
// as 0x17FFF shows.
TEST(EngageState, ProbeMasksThroughTheCaseTable) {
  struct Case {
    u32 mask, r, side, motion;
    bool draws;
  };
  // clang-format off
  const Case cases[] = {
      {0, 0x0000, 1, 5, true},          {0, 0x5556, 0, 3, true},          {7, 0xFFFF, 0xFFFFFFFF, 4, true},
      {7, 0x5555, 1, 5, true},          {1, 0x8000, 0xFFFFFFFF, 4, true}, {1, 0x17FFF, 0, 3, true},
      {2, 0x18000, 1, 5, true},         {2, 0x7FFF, 0, 3, true},          {3, 0, 0, 3, false},
      {4, 0x4000, 1, 5, true},          {4, 0x8000, 0xFFFFFFFF, 4, true}, {5, 0, 0xFFFFFFFF, 4, false},
      {6, 0, 1, 5, false},
  };
  // clang-format on
  GuestTable table;
  AddGameRow(table, game::kEngageState);
  table.Register();
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "mask " << k.mask << " r " << k.r);
    Context ctx = NewGuestContext();
    StandIns s;
    Frame1 f;
    f.hits = {k.mask & 1, k.mask >> 1 & 1, k.mask >> 2 & 1};
    f.draws = {k.r};
    PutGameData(f);
    MemorySnapshot snap({{game::kUnitRecords, 512}, {kBody, 256}, {kTarget, 64}, {kParams, 128}});
    AddStandIns(s, f);
    s.Strict({game::kEngageState});
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuestFrom(ctx, game::kEngageState, kCaller);
    std::vector<u32> tail;
    if (k.draws) tail.push_back(game::kRandom);
    tail.insert(tail.end(), {game::kMotionKeep, game::kSetState, game::kCentre});
    ASSERT_EQ(s.Order(), Cat({kAimPitch, kThree, tail}));
    // The probe points at angles 0.25, 1.25, 2.25: (10 + 100 * 0.5, dy 4, 20 + 100 * -0.25).
    const auto& sines = s.Calls(game::kSine);
    const auto& cosines = s.Calls(game::kCos);
    // The wanted yaw 0.75 less 0.5, plus 0.5 and plus 1.5, the probe offsets in the game data.
    const float angles[] = {0.25f, 1.25f, 2.25f};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(sines[i].fpr[0], Bits(angles[i]));
      EXPECT_EQ(cosines[i].fpr[0], Bits(angles[i]));
      const RecordedCall& probe = s.Calls(game::kProbe)[i];
      EXPECT_EQ(probe.windows[0], Le({60.0f, 4.0f, -5.0f}));
      EXPECT_EQ(probe.fpr[0], Bits(1.0f));
      // Probe i's sine, cosine and line test are the entry block's calls 13 + 3i to 15 + 3i, after
      // the circling block's five.
      const u32 e = game::kEngageState + 24 * static_cast<u32>(i);
      EXPECT_EQ(sines[i].Ra(), e + 120);
      EXPECT_EQ(cosines[i].Ra(), e + 128);
      ExpectCall(probe, {kBody, kBody + 16, kFrame}, e + 136);
      EXPECT_EQ(probe.gpr[lifted::kS2], game::kUnitRecords);
      EXPECT_EQ(probe.gpr[lifted::kS3], kBody);
      EXPECT_EQ(probe.gpr[lifted::kS4], kBody + 16);
      EXPECT_EQ(probe.gpr[lifted::kS5], game::kUnitRecords + 272);
      EXPECT_EQ(probe.gpr[lifted::kS0], game::kUnitRecords + 272);
      EXPECT_EQ(probe.gpr[lifted::kS1], kBody + 16);
      EXPECT_EQ(probe.Sp(), kFrame);
    }
    if (k.draws) {
      // The return address of the draw shows which block ran, even where two masks lead to the
      // same side.
      const u32 block = k.mask == 0 || k.mask == 7 ? 0x00180A58 : kBlocks[k.mask - 1];
      EXPECT_EQ(s.Calls(game::kRandom)[0].Ra(), block + 8);
    }
    EXPECT_EQ(Get32(game::kUnitRecords + 36), k.side);
    EXPECT_EQ(Get32(game::kUnitRecords + 32), 60u);
    ExpectCall(s.Calls(game::kMotionKeep)[0], {kBody, k.motion, 300, 1}, k.motion == 5 ? 0x00180AECu : 0x00180AD4u);
    ExpectCall(s.Calls(game::kSetState)[0], {game::kUnitRecords, game::kTurnState}, 0x00180AFC);
    ExpectCall(s.Calls(game::kCentre)[0], {game::kUnitRecords + 272, kTarget}, 0x00180EA8);
    EXPECT_EQ(snap.ChangesOutside({{game::kUnitRecords + 32, 8}, {game::kUnitRecords + 48, 12}}), "");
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

// The routine must go to whatever address the table holds rather than assume the usual six. The
// entry that the mask selects is given, in turn, another known block, a point inside a block and
// an address outside the routine.
TEST(EngageState, TheCaseTableDecidesTheBlock) {
  GuestTable table;
  AddGameRow(table, game::kEngageState);
  table.Register();
  {
    SCOPED_TRACE("mask 1 through a table word naming the +1 block");
    Context ctx = NewGuestContext();
    StandIns s;
    Frame1 f;
    f.hits = {1, 0, 0};
    // Mask 1 uses entry 0, which now names the block for mask 6. That block sets side 1 without a
    // draw, so kRandom is missing from the expected order.
    f.cases = {0x00180A4C, 0x00180A40, 0x00180A18, 0x00180A20, 0x00180A00, 0x001809E4};
    EXPECT_EQ(RunFrame(ctx, s, f), Cat({kAimPitch, kThree, {game::kMotionKeep, game::kSetState, game::kCentre}}));
    EXPECT_EQ(Get32(game::kUnitRecords + 36), 1u);
    EXPECT_EQ(s.Calls(game::kMotionKeep)[0].Arg(1), 5u);
  }
  {
    SCOPED_TRACE("a word inside the +1 block's stretch runs that block");
    Context ctx = NewGuestContext();
    StandIns s;
    Frame1 f;
    f.hits = {0, 1, 0};
    f.cases = {0x001809E4, 0x00180A50, 0x00180A18, 0x00180A20, 0x00180A40, 0x00180A4C};
    EXPECT_EQ(RunFrame(ctx, s, f), Cat({kAimPitch, kThree, {game::kMotionKeep, game::kSetState, game::kCentre}}));
    EXPECT_EQ(Get32(game::kUnitRecords + 36), 1u);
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
    s.Strict({game::kEngageState});
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuestFrom(ctx, game::kEngageState, kCaller);
    ASSERT_EQ(s.Order(), Cat({kAimPitch, kThree, {0x00123000}}));
    // The routine has released its frame before leaving: sp is the caller's again and ra is
    // kCaller, so the target would return straight to the caller. a0 holds the jump address, and +
    // 36 still holds the mask 3, which a case block would have replaced with a side.
    const RecordedCall& out = s.Calls(0x00123000)[0];
    EXPECT_EQ(out.Ra(), kCaller);
    EXPECT_EQ(out.Sp(), kTestSp);
    EXPECT_EQ(out.Arg(0), 0x00123000u);
    EXPECT_EQ(Get32(game::kUnitRecords + 36), 3u);
  }
}

// This branch opens from distance 30 upwards when one of the three counts is 0 or less. An angle
// distance up to 0.25 fires at once; otherwise a draw decides, where 4 fires and 1, 2 and 3 do
// not. Without a shot, two probes at 0.75 - 0.125 and 0.75 + 0.125 pick the side-step: a block on
// the first alone gives side 1, on the second alone side -1. If both or neither are blocked a
// further draw decides, 0x4000 giving 1 and 0x8000 giving -1.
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
  // clang-format off
  const Case cases[] = {
      {"at the fire window: fire, no draw", 30.0f, 0.25f, 0, 5, 5, {0, 0, 0}, {1}, true, 0x55, {}},
      {"one draw in four fires", 100.0f, 2.0f, 5, -1, 5, {0, 0, 0}, {4}, true, 0x55, {game::kRandom}},
      {"third countdown; probe at h - o blocked", 100.0f, 2.0f, 5, 5, 0, {1, 0}, {1}, false, 1,
       Cat({{game::kRandom}, kTwo})},
      {"probe at h + o blocked", 100.0f, 2.0f, 0, 0, 0, {0, 1}, {2}, false, 0xFFFFFFFF, Cat({{game::kRandom}, kTwo})},
      {"both blocked: a draw", 100.0f, 2.0f, 0, 0, 0, {1, 1}, {3, 0x8000}, false, 0xFFFFFFFF,
       Cat({{game::kRandom}, kTwo, {game::kRandom}})},
      {"neither blocked: a draw", 100.0f, 2.0f, 0, 0, 0, {0, 0}, {3, 0x4000}, false, 1,
       Cat({{game::kRandom}, kTwo, {game::kRandom}})},
  };
  // clang-format on
  GuestTable table;
  AddGameRow(table, game::kEngageState);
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
    std::vector<u32> tail = k.fire ? std::vector<u32>{game::kMotionStart, game::kSetState}
                                   : std::vector<u32>{game::kMotionKeep, game::kSetState};
    ASSERT_EQ(RunFrame(ctx, s, f), Cat({kAimPitch, {game::kAngleDist}, k.between, tail, {game::kCentre}}));
    const RecordedCall& dist = s.Calls(game::kAngleDist)[0];
    EXPECT_EQ(dist.fpr[0], Bits(0.75f));
    EXPECT_EQ(dist.fpr[1], Bits(1.0f));
    EXPECT_EQ(dist.Ra(), 0x00180B10u);
    if (!k.draws.empty() && k.e > 0.25f) {
      EXPECT_EQ(s.Calls(game::kRandom)[0].Ra(), 0x00180B2Cu);
    }
    EXPECT_EQ(Get32(game::kUnitRecords + 36), k.side);
    // Firing leaves the frame count, the side word and the byte at + 121 as they were, so the
    // markers 0x77, 0x55 and 0x11 are still there.
    if (k.fire) {
      ExpectCall(s.Calls(game::kMotionStart)[0], {kBody, 21, 300, 0}, 0x00180C70);
      ExpectCall(s.Calls(game::kSetState)[0], {game::kUnitRecords, game::kFireState}, 0x00180C80);
      EXPECT_EQ(Get32(game::kUnitRecords + 32), 0x77u);
      EXPECT_EQ(Get8(game::kUnitRecords + 121), 0x11u);
      continue;
    }
    // Probes at 0.75 -/+ 0.125 at distance 100: (60, dy 4, -0.25 * 100 + 20).
    EXPECT_EQ(s.Calls(game::kSine)[0].fpr[0], Bits(0.625f));
    EXPECT_EQ(s.Calls(game::kCos)[1].fpr[0], Bits(0.875f));
    EXPECT_EQ(s.Calls(game::kProbe)[1].windows[0], Le({60.0f, 4.0f, -5.0f}));
    EXPECT_EQ(s.Calls(game::kProbe)[0].Ra(), 0x00180B98u);
    EXPECT_EQ(s.Calls(game::kProbe)[0].gpr[lifted::kS0], 1u);
    if (k.draws.size() > 1) {
      EXPECT_EQ(s.Calls(game::kRandom)[1].Ra(), 0x00180C18u);
    }
    EXPECT_EQ(Get32(game::kUnitRecords + 32), 120u);
    ExpectCall(s.Calls(game::kMotionKeep)[0], {kBody, k.side == 1 ? 5u : 4u, 300, 1},
               k.side == 1 ? 0x00180E84u : 0x00180E6Cu);
    ExpectCall(s.Calls(game::kSetState)[0], {game::kUnitRecords, game::kSideState}, 0x00180E94);
    EXPECT_EQ(Get8(game::kUnitRecords + 121), 80u);
  }
  {
    SCOPED_TRACE("below 30 no countdown is looked at");
    Context ctx = NewGuestContext();
    StandIns s;
    Frame1 f;
    f.distance = 29.875f;
    f.count0 = f.count1 = f.count2 = 0;
    EXPECT_EQ(RunFrame(ctx, s, f),
              Cat({kAimPitch, kThree, {game::kRandom, game::kMotionKeep, game::kSetState, game::kCentre}}));
  }
}

TEST(EngageState, PitchAndYawEntries) {
  GuestTable table;
  AddGameRow(table, game::kEngageState);
  table.Register();
  // 0.25 and -0.125 sit exactly on the pitch windows, which is enough to stop short of the probes.
  // The frame then only puts the body back to motion 0: no call if that motion is already set, one
  // start call if it is motion 7.
  for (float q : {0.25f, -0.125f}) {
    for (u8 motion0 : {u8{0}, u8{7}}) {
      SCOPED_TRACE(testing::Message() << "pitch difference " << q << " motion " << int(motion0));
      Context ctx = NewGuestContext();
      StandIns s;
      Frame1 f;
      f.q = q;
      f.motion0 = motion0;
      PutGameData(f);
      MemorySnapshot snap({{game::kUnitRecords, 512}, {kBody, 256}});
      AddStandIns(s, f);
      s.Strict({game::kEngageState});
      SetArgs(ctx, {game::kUnitRecords, kBody});
      CallGuestFrom(ctx, game::kEngageState, kCaller);
      if (motion0 == 0) {
        ASSERT_EQ(s.Order(), Cat({kAimPitch, {game::kCentre}}));
      } else {
        ASSERT_EQ(s.Order(), Cat({kAimPitch, {game::kMotionStart, game::kCentre}}));
        ExpectCall(s.Calls(game::kMotionStart)[0], {kBody, 0, 300, 1}, 0x00180CA4);
      }
      EXPECT_EQ(snap.ChangesOutside({{game::kUnitRecords + 48, 12}}), "");
    }
  }
  struct Yaw {
    const char* what;
    float y, e;
    std::vector<u32> draws, hits;
    u32 side;
    bool reaim;
  };
  // The windows are 0.5 for a positive and 0.375 for a negative yaw difference, limits included,
  // and a NaN enters as well. Then k.e, compared with 0.5, splits the branch: below it a single
  // draw picks the side, from 0.5 on the body is turned and two probes pick it.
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
    std::vector<u32> between = {game::kRandom};
    if (k.reaim)
      between = Cat({{game::kTurnTo, game::kWrap},
                     kTwo,
                     k.hits == std::vector<u32>{1, 1} ? std::vector<u32>{game::kRandom} : std::vector<u32>{}});
    ASSERT_EQ(RunFrame(ctx, s, f),
              Cat({kAim, {game::kAngleDist}, between, {game::kMotionKeep, game::kSetState, game::kCentre}}));
    EXPECT_EQ(s.Calls(game::kAngleDist)[0].Ra(), 0x00180CBCu);
    EXPECT_EQ(s.Calls(game::kAngleDist)[0].fpr[1], Bits(1.0f));
    EXPECT_EQ(Get32(game::kUnitRecords + 36), k.side);
    EXPECT_EQ(Get32(game::kUnitRecords + 32), 120u);
    EXPECT_EQ(Get8(game::kUnitRecords + 121), 80u);
    EXPECT_EQ(Get32(game::kUnitRecords + 52), 0x99u);  // no pitch this frame
    ExpectCall(s.Calls(game::kSetState)[0], {game::kUnitRecords, game::kSideState}, 0x00180E94);
    if (!k.reaim) {
      EXPECT_EQ(s.Calls(game::kRandom)[0].Ra(), 0x00180CD8u);
      EXPECT_EQ(GetF32(kBody + 36), 0.125f);
      continue;
    }
    const RecordedCall& turn = s.Calls(game::kTurnTo)[0];
    ExpectCall(turn, {kBody + 36}, 0x00180D24);
    EXPECT_EQ(turn.fpr[0], Bits(0.75f));
    EXPECT_EQ(turn.fpr[1], Bits(0.0625f));
    EXPECT_EQ(s.Calls(game::kWrap)[1].fpr[0], Bits(1.25f));  // the turned yaw 1.0 plus 0.25
    EXPECT_EQ(s.Calls(game::kWrap)[1].Ra(), 0x00180D3Cu);
    EXPECT_EQ(GetF32(kBody + 36), 1.25f);
    // The probe angles are 0.75 - 0.375 and 0.75 + 0.375, taken from the wanted yaw; the turned
    // yaw 1.25 would give 0.875 and 1.625.
    EXPECT_EQ(s.Calls(game::kSine)[0].fpr[0], Bits(0.375f));
    EXPECT_EQ(s.Calls(game::kSine)[1].fpr[0], Bits(1.125f));
    EXPECT_EQ(s.Calls(game::kProbe)[0].Ra(), 0x00180D94u);
    if (k.draws.size() == 1) {
      EXPECT_EQ(s.Calls(game::kRandom)[0].Ra(), 0x00180E14u);
    }
  }
}

TEST(EngageState, CirclingRoundTheStageCentre) {
  struct Case {
    const char* what;
    i32 mode;
    float tx, tz, a, b;
    // ux and uz are the body's offset from its centre, vx and vz the target's. Mode 11 uses a
    // centre for each: (10, 20) less (10, 0) gives (0, 20), and (3, 5) less (2, 1) gives (1, 4).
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
  AddGameRow(table, game::kEngageState);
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
    ASSERT_EQ(RunFrame(ctx, s, f), Cat({kAimPitch,
                                        {game::kAtan2, game::kAtan2, game::kMotionStart, game::kSetState,
                                         game::kSoundRecord, game::kCentre}}));
    EXPECT_EQ(s.Calls(game::kAtan2)[1].fpr[0], Bits(k.ux));
    EXPECT_EQ(s.Calls(game::kAtan2)[1].fpr[1], Bits(k.uz));
    EXPECT_EQ(s.Calls(game::kAtan2)[2].fpr[0], Bits(k.vx));
    EXPECT_EQ(s.Calls(game::kAtan2)[2].fpr[1], Bits(k.vz));
    EXPECT_EQ(Get32(game::kUnitRecords + 36), k.side);
    // The circling block's calls follow the pitch test's: the two bearings + 80 and + 88, the
    // motion + 96, the state + 104, the sound + 112.
    const u32 e = game::kEngageState;
    EXPECT_EQ(ReturnAddresses(s.Calls(game::kAtan2)), (std::vector<u32>{e + 40, e + 80, e + 88}));
    ExpectCall(s.Calls(game::kMotionStart)[0], {kBody, k.motion, 300, 1}, e + 96);
    EXPECT_EQ(s.Calls(game::kSetState)[0].Ra(), e + 104);
    EXPECT_EQ(Get32(game::kUnitRecords + 32), 60u);
    EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), game::kSideState);
    const RecordedCall& sound = s.Calls(game::kSoundRecord)[0];
    ExpectCall(sound, {kParams + 120, kBody + 16, 1}, e + 112);
    EXPECT_EQ(sound.fpr[0], Bits(1.0f));
    EXPECT_EQ(Get8(game::kUnitRecords + 121), 0x34u);
    ExpectCall(s.Calls(game::kCentre)[0], {game::kUnitRecords + 272, kTarget}, 0x00180EA8);
  }
  {
    SCOPED_TRACE("equal distances probe");
    Context ctx = NewGuestContext();
    StandIns s;
    Frame1 f;
    // 20^2 + 10^2 equals the body's 10^2 + 20^2 = 500, and a tie is not nearer, so the frame
    // probes.
    f.target_x = 20.0f;
    f.target_z = 10.0f;
    EXPECT_EQ(RunFrame(ctx, s, f),
              Cat({kAimPitch, kThree, {game::kRandom, game::kMotionKeep, game::kSetState, game::kCentre}}));
  }
}

// run builds a fresh recorder and Frame1 on each call and gives the outcome back as text, call
// order first and then the written fields, so two runs can be compared as strings. The variants
// steer into the probes without and with a draw, two countdown side-steps, the re-aim, the motion
// restart and circling.
TEST(EngageState, BudgetSweepOverEveryOutcome) {
  GuestTable table;
  AddGameRow(table, game::kEngageState);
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
      for (u32 o : {32u, 36u, 48u, 52u, 56u, 121u}) out += std::to_string(Get32(game::kUnitRecords + o)) + " ";
      out += std::to_string(Get32(kBody + 36));
      return out;
    };
    const auto units = BudgetSweep(run, game::kEngageState, game::kClamp);
    ASSERT_FALSE(units.empty());
    EXPECT_EQ(units.front(), game::kEngageState);
  }
}

// The round trip on the real partner states: the engage state hands the unit to the turning, the
// firing or the side-step state, which counts its frames (60, motion end, 120) and stores the
// engage state again; the state word is kept by a recording state change.
TEST(EngageChain, PartnerStatesHandTheUnitBack) {
  struct Case {
    const char* what;
    u32 partner, frames;
  };
  // Frames each partner runs before it gives the unit back: the counts of 60 and 120 stored by the
  // engage state, and for firing the third kMotionDone reply, the first that is not 0.
  const Case cases[] = {{"turn after the probes", game::kTurnState, 60},
                        {"fire", game::kFireState, 3},
                        {"side step after the yaw entry", game::kSideState, 120}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    GuestTable table;
    for (u32 row : {game::kEngageState, game::kSideState, game::kTurnState, game::kFireState, game::kClamp})
      AddGameRow(table, row);
    table.Register();
    StandIns s;
    Frame1 f;
    if (k.partner == game::kFireState) {
      f.count0 = 0;
      f.e = 0.0f;
    }
    // Yaw difference 1.0 is past its window and 0.25 is below the re-aim limit, so the one draw
    // 0x4000 gives side 1.
    if (k.partner == game::kSideState) {
      f.y = 1.0f;
      f.e = 0.25f;
      f.draws = {0x4000};
    }
    PutGameData(f);
    PutF32(0x0043EF90, 0.125f);   // the side-step state's heading offset
    PutF32(0x0043EF94, 0.0625f);  // the turning state's step
    Put8(kParams + 194, 9);
    Put32(game::kUnitRecords + 184, game::kEngageState);
    AddStandIns(s, f, false);
    s.Add(game::kSetState, [](Context& c) { Put32(game::kUnitRecords + 184, static_cast<u32>(c.gpr[lifted::kA1])); });
    s.Add(game::kMotionDone, StandIns::Script({StandIns::Returns(0), StandIns::Returns(0), StandIns::Returns(1)}));
    for (u32 a : {game::kAttackA, game::kAttackB, game::kMotionMove, game::kKeySound, game::kUnitFire, game::kVoiceStop,
                  game::kStageMove})
      s.Add(a);
    s.Strict({game::kEngageState, game::kSideState, game::kTurnState, game::kFireState, game::kClamp});
    std::vector<u32> states;
    u32 partner_frames = 0;
    // Stops as soon as the engage state is seen for the second time, before running it, so the
    // checks below see memory as the partner left it. 200 frames bound the loop if the unit is not
    // handed back; the longest case needs 121.
    for (int frame = 0; frame < 200 && states.size() < 3; ++frame) {
      const u32 state = Get32(game::kUnitRecords + 184);
      if (states.empty() || states.back() != state) states.push_back(state);
      if (states.size() == 3) break;
      if (state == k.partner) ++partner_frames;
      Context ctx = NewGuestContext();
      SetArgs(ctx, {game::kUnitRecords, kBody});
      CallGuestFrom(ctx, state, kCaller);
    }
    EXPECT_EQ(states, (std::vector<u32>{game::kEngageState, k.partner, game::kEngageState}));
    EXPECT_EQ(partner_frames, k.frames);
    EXPECT_TRUE(s.Calls(game::kVoiceStop).empty());
    if (k.partner == game::kTurnState) {
      EXPECT_EQ(GetF32(kBody + 36), 3.875f);  // 0.125 + 60 * 0.0625 * side 1
      EXPECT_EQ(Get32(game::kUnitRecords + 32), 0u);
    } else if (k.partner == game::kFireState) {
      EXPECT_EQ(Get32(game::kUnitRecords + 20), 9u);
      EXPECT_EQ(Get32(game::kUnitRecords + 32), 0x77u);
    } else {
      EXPECT_EQ(Get32(game::kUnitRecords + 32), 0u);
      EXPECT_EQ(Get8(game::kUnitRecords + 121), 80u);
      EXPECT_EQ(GetF32(game::kUnitRecords + 48), 0.625f);  // 0.5 + 0.125, the side-step state's heading
    }
  }
}

}  // namespace
