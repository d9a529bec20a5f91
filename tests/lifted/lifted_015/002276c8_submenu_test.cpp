// The third and fourth nested submenus (generated/guest/lifted_015/002276c8.cpp) at their
// interfaces: both pairs of screen handlers (the one-time close request, the twenty closing frames
// by decision 1 and 5, the frame counter's stop, the teardown), the fourth set-up (a leftover
// instance torn down, the record's 192 bytes) through the launcher stub, and the frame loop's
// passes in order with recording stand-ins for every callee.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kDecision = 0x003F88F0, kScreenState = 0x003F8640, kWordE8 = 0x003F88E8, kWordE4 = 0x003F88E4;
constexpr u32 kSlotA = 0x004244C0, kSlotB = 0x004244F0;
constexpr u32 kRepeatOff = 0x00277CB0, kFree = 0x001ED900, kTakeSlot = 0x001ED8A8, kAlloc = 0x001ED8E0;
constexpr u32 kRecord = 0x01000000, kWork = 0x01001000;

struct Pair {
  u32 pass_a, pass_b, record_word, started, work_word;
};
constexpr Pair kPairs[] = {{0x002276C8, 0x002277A0, 0x00440D84, 0x00441160, 0x00441164},
                           {0x00227C58, 0x00227D30, 0x00440D88, 0x0044116C, 0x00441170}};

void Lay(const Pair& p, bool started, u8 close) {
  Poison(kRecord, 192, 0);
  Put32(p.record_word, kRecord);
  Put32(p.started, started ? 1 : 0);
  Put32(p.work_word, kWork);
  Put8(kWork + 4, close);
  Put32(kRecord + 160, 4);
}

TEST(NestedSubmenuPassA, TheOneTimeCloseRequestCountsAtOnceAndFinishesOnTheTwentiethFrame) {
  for (const Pair& p : kPairs) {
    SCOPED_TRACE(p.pass_a);
    Rows rows({p.pass_a});
    Lay(p, true, 1);
    PutWords(kScreenState, {7});
    Put32(kWordE4, 9);
    const CallResult first = Call(p.pass_a, {4}, Returns::kWordPair);
    EXPECT_EQ(first.v0, 1u);
    EXPECT_EQ(first.v1, 0u);
    EXPECT_EQ(Get32(kScreenState), 0u);
    EXPECT_EQ(Get8(kRecord + 176), 1u);
    EXPECT_EQ(Get32(kWordE8), 1u);
    EXPECT_EQ(Get32(kWordE4), 0u);
    EXPECT_EQ(Get32(kRecord + 168), 1u) << "the frame of the request already counts";
    // The latch: the request does not run again although the close byte stays set.
    Put32(kDecision, 0);
    Put32(kScreenState, 3);
    Call(p.pass_a, {4});
    EXPECT_EQ(Get32(kDecision), 0u);
    EXPECT_EQ(Get32(kScreenState), 3u);
    EXPECT_EQ(Get32(kRecord + 168), 1u) << "counting pauses";
    Put32(kDecision, 5);
    for (int frame = 2; frame <= 20; ++frame) {
      EXPECT_EQ(Get8(kRecord + 177), 0u) << frame;
      Call(p.pass_a, {4});
    }
    EXPECT_EQ(Get8(kRecord + 177), 1u);
    EXPECT_EQ(Get32(kDecision), 0u) << "a value-5 close sets the decision back";
    EXPECT_EQ(Get32(kRecord + 168), 20u);
    EXPECT_EQ(Get32(kRecord + 164), 21u);
  }
}

TEST(NestedSubmenuPassA, WaitsForTheDriverAndCountsADecisionOneClose) {
  const Pair& p = kPairs[1];
  Rows rows({p.pass_a});
  Lay(p, false, 1);
  Put32(kDecision, 0);
  Call(p.pass_a, {0});
  EXPECT_EQ(Get8(kRecord + 176), 0u) << "no request before the driver's first call";
  EXPECT_EQ(Get32(kDecision), 0u);
  Put32(p.started, 1);
  Put8(kWork + 4, 0);
  Put32(kDecision, 1);
  for (int frame = 1; frame <= 20; ++frame) {
    EXPECT_EQ(Get8(kRecord + 177), 0u) << frame;
    Call(p.pass_a, {0});
  }
  EXPECT_EQ(Get8(kRecord + 177), 1u);
  EXPECT_EQ(Get32(kDecision), 1u) << "a value-1 close leaves the decision";
  EXPECT_EQ(Get8(kRecord + 176), 0u);
}

TEST(NestedSubmenuPassA, TheFrameCounterStopsAt100000AndANegativeValueStays) {
  const Pair& p = kPairs[0];
  Rows rows({p.pass_a});
  struct Case {
    u32 before, after;
  };
  for (const Case& k : {Case{99999, 100000}, Case{100000, 100000}, Case{0x80000000u, 0x80000000u}}) {
    Lay(p, false, 0);
    Put32(kDecision, 0);
    Put32(kRecord + 164, k.before);
    const MemorySnapshot before({{kRecord, 192}, {kDecision, 4}});
    const CallResult r = Call(p.pass_a, {0}, Returns::kWordPair);
    EXPECT_EQ(Get32(kRecord + 164), k.after) << k.before;
    EXPECT_EQ(before.ChangesOutside({{kRecord + 164, 4}}), "");
    EXPECT_EQ(r.v1, static_cast<u64>(static_cast<i64>(static_cast<i32>(k.before))));
    EXPECT_EQ(static_cast<u32>(r.v0), k.before + 1);
  }
}

TEST(NestedSubmenuPassB, TearsDownOnlyOnceFinished) {
  for (const Pair& p : kPairs) {
    SCOPED_TRACE(p.pass_b);
    Rows rows({p.pass_b});
    StandIns s;
    s.Add(kRepeatOff);
    s.Add(kFree);
    Lay(p, true, 0);
    for (u32 i = 0; i < 10; ++i) {
      Put32(kSlotA + 4 * i, 0x100 + i);
      Put32(kSlotB + 4 * i, 0x200 + i);
    }
    const MemorySnapshot idle({{kRecord, 192}, {kSlotA, 80}, {p.record_word, 4}});
    Call(p.pass_b, {4});
    EXPECT_EQ(idle.Describe(), "");
    EXPECT_TRUE(s.Order().empty());
    Put8(kRecord + 177, 1);
    const MemorySnapshot before({{kRecord, 192}, {kSlotA, 80}});
    Call(p.pass_b, {4});
    EXPECT_EQ(before.ChangesOutside({{kSlotA + 16, 4}, {kSlotB + 16, 4}}), "");
    EXPECT_EQ(Get32(kSlotA + 16), 0u);
    EXPECT_EQ(Get32(kSlotB + 16), 0u);
    EXPECT_EQ(Get32(p.record_word), 0u);
    ASSERT_TRUE(CallsAre(s, {kRepeatOff, kRepeatOff, kRepeatOff, kRepeatOff, kRepeatOff, kRepeatOff, kFree}));
    const u32 buttons[] = {0x10, 0x40, 0x80, 0x20, 0x400, 0x800};
    for (u32 i = 0; i < 6; ++i) {
      const RecordedCall& call = s.Calls(kRepeatOff)[i];
      EXPECT_EQ(call.Arg(0), 0u);
      EXPECT_EQ(call.Arg(1), 0u);
      EXPECT_EQ(call.Arg(2), buttons[i]);
      EXPECT_EQ(call.Ra(), p.pass_b + 8 * (i + 1) + 8);
    }
    EXPECT_EQ(s.Calls(kFree)[0].Arg(0), kRecord);
    EXPECT_EQ(s.Calls(kFree)[0].Ra(), p.pass_b + 64);
  }
}

// The record as the set-up leaves it, from the record's table: 192 bytes, the unwritten ones kept.
std::vector<u8> ExpectedRecord(u32 slot, u8 poison) {
  std::vector<u8> r(192, poison);
  auto word = [&](u32 at, u32 v) {
    for (u32 k = 0; k < 4; ++k) r[at + k] = static_cast<u8>(v >> (8 * k));
  };
  const float edges[2][4] = {{164.0f, 24.0f, 464.0f, 40.0f}, {16.0f, 408.0f, 624.0f, 424.0f}};
  for (u32 j = 0; j < 2; ++j) {
    const u32 b = 80 * j;
    for (u32 k = 0; k < 4; ++k) word(b + 4 * k, Bits(edges[j][k]));
    const float rest[] = {16.0f, 16.0f, 5.0f, 50.0f, 5.0f, 125.0f, 150.0f, 128.0f};
    for (u32 k = 0; k < 8; ++k) word(b + 16 + 4 * k, Bits(rest[k]));
    word(b + 48, 0);
    word(b + 52, 0);
    word(b + 56, 0xFFFFFFFF);
    word(b + 60, 0xFFFFFFFF);
    word(b + 64, 10 + j);
    word(b + 68, 1);
    word(b + 72, 0xFFFFFFFF);
    r[b + 76] = 0;
    r[b + 77] = 255;
  }
  word(160, slot);
  word(164, 0);
  word(168, 0);
  r[176] = 0;
  r[177] = 0;
  r[178] = 2;
  return r;
}

TEST(NestedSubmenuSetUp, ThroughTheStubTearsALeftoverDownAndFillsTheRecord) {
  Rows rows({0x00227858, 0x00227860});
  StandIns s;
  s.Add(kRepeatOff);
  s.Add(kFree);
  s.Add(kTakeSlot, StandIns::Returns(6));
  constexpr u32 kNew = 0x01002000;
  s.Add(kAlloc, StandIns::Returns(kNew));
  Poison(kNew, 192, 0xA5);
  Lay(kPairs[1], true, 0);
  Put32(kSlotA + 16, 0x1234);
  Put32(kSlotB + 16, 0x5678);
  PutWords(0x0041EAD0, {9});
  Put32(0x003F88EC, 9);
  Put32(0x0044116C, 1);
  const CallResult r = Call(0x00227858, {77}, Returns::kWord);
  EXPECT_EQ(r.v0, 0u);
  ASSERT_TRUE(CallsAre(s, {kRepeatOff, kRepeatOff, kRepeatOff, kRepeatOff, kRepeatOff, kRepeatOff, kFree, kTakeSlot,
                           kAlloc}));
  EXPECT_EQ(s.Calls(kRepeatOff)[5].Arg(2), 0x800u);
  EXPECT_EQ(s.Calls(kFree)[0].Arg(0), kRecord);
  EXPECT_EQ(s.Calls(kAlloc)[0].Arg(0), 192u);
  EXPECT_EQ(s.Calls(kAlloc)[0].Arg(1), 0u);
  EXPECT_EQ(s.Calls(kAlloc)[0].Ra(), 0x00227860u + 80);
  EXPECT_EQ(Get32(kSlotA + 16), 0u);
  EXPECT_EQ(Get32(kSlotB + 16), 0u);
  EXPECT_EQ(Get32(kSlotA + 24), 0x00227C58u);
  EXPECT_EQ(Get32(kSlotB + 24), 0x00227D30u);
  EXPECT_EQ(Get32(0x00440D88), kNew);
  EXPECT_EQ(GetBytes(kNew, 192), ExpectedRecord(6, 0xA5));
  EXPECT_EQ(Get32(0x0041EAD0), 0u);
  EXPECT_EQ(Get32(0x003F88EC), 0u);
  EXPECT_EQ(Get32(0x0044116C), 0u);
}

TEST(NestedSubmenuSetUp, WithoutALeftoverTakesTheSlotAtOnce) {
  Rows rows({0x00227860});
  StandIns s;
  s.Add(kRepeatOff);
  s.Add(kFree);
  s.Add(kTakeSlot, StandIns::Returns(0));
  s.Add(kAlloc, StandIns::Returns(kRecord));
  Poison(kRecord, 192, 0);
  Put32(0x00440D88, 0);
  Call(0x00227860);
  ASSERT_TRUE(CallsAre(s, {kTakeSlot, kAlloc}));
  EXPECT_EQ(s.Calls(kTakeSlot)[0].Ra(), 0x00227860u + 72);
  EXPECT_EQ(Get32(kSlotA), 0x00227C58u);
  EXPECT_EQ(GetBytes(kRecord, 192), ExpectedRecord(0, 0));
}

// ---- the frame loop ----

constexpr u32 kLoop = 0x00227AF0;
constexpr u32 kInput = 0x00268E90, kCamera = 0x001B3B10, kDriver = 0x00267548, kPassA = 0x001ED640,
              kUpdate = 0x001ED4C0, kDraw = 0x001ED518, kTasks = 0x001EDB08, kSpecial = 0x001EDBA8,
              kClose = 0x001ED570, kPassB = 0x001ED5C8, kSound = 0x00196F38, kIdle = 0x00281C38, kVsync = 0x00281BA0,
              kOffset = 0x00282A90, kFlush = 0x002833A0, kFlip = 0x00281B40, kChain2 = 0x001ED3C0,
              kSubDraw = 0x00267770, kChain = 0x001ED288, kFrameStart = 0x001EC3A0;
constexpr u32 kBufferIndex = 0x003EFCF0;

const std::vector<u32> kFrame = {kInput,  kCamera, kDriver, kPassA, kUpdate, kDraw, kTasks,   kSpecial, kClose,
                                 kPassB,  kSound,  kIdle,   kVsync, kOffset, kFlush, kFlip,   kChain2,  kIdle,
                                 kSubDraw, kIdle,  kChain,  kIdle,  kSubDraw, kIdle, kFrameStart};

void AddLoopStandIns(StandIns& s) {
  for (u32 a : {kInput, kCamera, kPassA, kUpdate, kDraw, kTasks, kSpecial, kClose, kSound, kIdle, kOffset, kFlush,
                kFlip, kChain2, kSubDraw, kChain, kFrameStart})
    s.Add(a);
}

TEST(NestedSubmenuLoop, RunsWholeFramesUntilTheRecordIsGoneThenTheDriverOnceMore) {
  Rows rows({kLoop});
  StandIns s;
  AddLoopStandIns(s);
  s.Add(kDriver, StandIns::Script({StandIns::Returns(11), StandIns::Returns(12), StandIns::Returns(13)}));
  s.Add(kVsync, StandIns::Script({StandIns::Returns(0), StandIns::Returns(1)}));
  int passes_b = 0;
  s.Add(kPassB, [&](lifted::Context&) {
    if (++passes_b == 2) Put32(0x00440D88, 0);
  });
  Put32(0x00440D88, kRecord);
  Put32(kBufferIndex, 1);
  const CallResult r = Call(kLoop, {}, Returns::kWordPair);
  EXPECT_EQ(r.v0, 13u) << "what the driver left on its last call";
  EXPECT_EQ(r.v1, 0u);
  std::vector<u32> expected = kFrame;
  expected.insert(expected.end(), kFrame.begin(), kFrame.end());
  expected.insert(expected.end(), {kInput, kCamera, kDriver});
  ASSERT_EQ(s.Order(), expected);
  EXPECT_EQ(Get32(kBufferIndex), 1u) << "flipped once per full frame";
  // Frame 1: buffer index 1 chooses the second draw environment; the blank's v0 = 0 sets the flag.
  const auto& offsets = s.Calls(kOffset);
  ASSERT_EQ(offsets.size(), 2u);
  EXPECT_EQ(offsets[0].Arg(0), 0x003EFBB0u);
  EXPECT_EQ(offsets[1].Arg(0), 0x003EFAC0u);
  for (u32 k = 0; k < 2; ++k) {
    EXPECT_EQ(offsets[k].Arg(1), 2048u);
    EXPECT_EQ(offsets[k].Arg(2), 2048u);
    EXPECT_EQ(offsets[k].Arg(3), k == 0 ? 1u : 0u);
  }
  const auto& draws = s.Calls(kSubDraw);
  ASSERT_EQ(draws.size(), 4u);
  for (u32 k = 0; k < 4; ++k) {
    EXPECT_EQ(draws[k].Arg(0), k % 2);
    EXPECT_EQ(draws[k].Arg(1), k < 2 ? 1u : 0u) << "the same pass's flag";
    EXPECT_EQ(draws[k].Ra(), kLoop + (k % 2 == 0 ? 160u : 192u));
  }
  const auto& flips = s.Calls(kFlip);
  EXPECT_EQ(flips[0].Arg(0), 0x003EFA60u);
  EXPECT_EQ(flips[0].Arg(1), 1u);
  EXPECT_EQ(flips[1].Arg(1), 0u);
  EXPECT_EQ(s.Calls(kFlush)[0].Arg(0), 0u);
  for (const RecordedCall& idle : s.Calls(kIdle)) {
    EXPECT_EQ(idle.Arg(0), 0u);
    EXPECT_EQ(idle.Arg(1), 0u);
  }
  EXPECT_EQ(s.Calls(kVsync)[0].Arg(0), 0u);
  EXPECT_EQ(s.Calls(kInput)[0].Ra(), kLoop + 16);
  EXPECT_EQ(s.Calls(kFrameStart)[0].Ra(), kLoop + 208);
}

TEST(NestedSubmenuLoop, ChargesOneUnitAPassAtItsEntry) {
  Rows rows({kLoop});
  StandIns s;
  AddLoopStandIns(s);
  s.Add(kDriver);
  s.Add(kVsync);
  int passes_b = 0;
  s.Add(kPassB, [&](lifted::Context&) {
    if (++passes_b == 3) Put32(0x00440D88, 0);
  });
  Put32(0x00440D88, kRecord);
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  CallGuest(ctx, kLoop);
  EXPECT_EQ(heads.Heads(), (std::vector<u32>{kLoop, kLoop, kLoop, kLoop})) << "three frames and the last test";
}

TEST(NestedSubmenuLoop, WithoutARecordRunsOnlyInputCameraAndDriver) {
  Rows rows({kLoop});
  StandIns s;
  AddLoopStandIns(s);
  s.Add(kDriver, StandIns::Returns(5));
  s.Add(kVsync);
  s.Add(kPassB);
  Put32(0x00440D88, 0);
  EXPECT_EQ(Call(kLoop, {}, Returns::kWordPair).v0, 5u);
  EXPECT_TRUE(CallsAre(s, {kInput, kCamera, kDriver}));
}

TEST(NestedSubmenuLoop, OnlyIndexOneChoosesTheSecondDrawEnvironment) {
  Rows rows({kLoop});
  StandIns s;
  AddLoopStandIns(s);
  s.Add(kDriver);
  s.Add(kVsync, StandIns::Returns(1));
  s.Add(kPassB, [](lifted::Context&) { Put32(0x00440D88, 0); });
  Put32(0x00440D88, kRecord);
  Put32(kBufferIndex, 2);
  Call(kLoop);
  EXPECT_EQ(s.Calls(kOffset)[0].Arg(0), 0x003EFAC0u);
  EXPECT_EQ(s.Calls(kOffset)[0].Arg(3), 0u);
  EXPECT_EQ(Get32(kBufferIndex), 0xFFFFFFFFu) << "1 - 2 in 32 bits";
}

}  // namespace
}  // namespace zo2zori::testing
