// Tests of the first-screen launcher, its stub, its nested menu frame loop and the first screen's
// pass-A and pass-B routines (generated/guest/lifted_016/0023bc40.cpp), with recording stand-ins
// for the menu heap and screen slots, the pad auto-repeat, the framed window and every routine
// the frame loop runs.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;
using lifted::kA0;
using lifted::kA1;
using lifted::kA2;
using lifted::kA3;
using lifted::kT0;

constexpr u32 kStub = 0x0023D698, kLauncher = 0x0023D6A0, kLoop = 0x0023D890;
constexpr u32 kPassA = 0x0023D9F8, kPassB = 0x0023DB78;
constexpr u32 kRepeatOn = 0x00277C28, kRepeatOff = 0x00277CB0;
constexpr u32 kFreeSlot = 0x001ED8A8, kHeapTake = 0x001ED8E0, kHeapGive = 0x001ED900, kWindow = 0x001E0648;

constexpr u32 kStateWord = 0x00440DC4, kPassATable = 0x004244C0, kPassBTable = 0x004244F0;
constexpr u32 kScreenState = 0x003F8640, kMenuFlagWord = 0x003F8650, kMenuFlagByte = 0x003F8655;
constexpr u32 kWordE4 = 0x003F88E4, kWordE8 = 0x003F88E8, kCursor = 0x003F88EC, kDecision = 0x003F88F0;
constexpr u32 kActive = 0x00441118, kDriverWord = 0x0044111C, kNoWindow = 0x00440FB0, kCleared = 0x0041EAD0;

constexpr u32 kBlock = 0x01C00000, kOldBlock = 0x01C01000, kDriverState = 0x01C02000;
const std::vector<u64> kMasks = {0x10, 0x40, 0x80, 0x20, 0x400, 0x800};

// The six auto-repeat calls: port 0, slot 0 and the masks in the button order; on also 20 and 10.
void ExpectRepeatCalls(const std::vector<RecordedCall>& calls, bool on) {
  ASSERT_EQ(calls.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(calls[i].Arg(0), 0u);
    EXPECT_EQ(calls[i].Arg(1), 0u);
    EXPECT_EQ(calls[i].Arg(2), kMasks[i]) << i;
    if (on) {
      EXPECT_EQ(calls[i].Arg(3), 20u);
      EXPECT_EQ(calls[i].Arg(4), 10u);
    }
  }
}

class Launcher : public testing::Test {
 protected:
  void SetUp() override {
    stand_ins_.Add(kFreeSlot, StandIns::Returns(3));
    stand_ins_.Add(kHeapTake, StandIns::Returns(kBlock));
    stand_ins_.Add(kHeapGive);
    stand_ins_.Add(kRepeatOn);
    stand_ins_.Add(kRepeatOff);
    Poison(kBlock, 192, 0xA5);
    Poison(kOldBlock, 192, 0x5A);
    Poison(kPassATable, 48, 0x77);
    Put8(kMenuFlagByte, 0x9C);
    Put32(kCleared, 0x12345678);
    Put32(kCursor, 2);
    Put32(kActive, 1);
  }
  // The new screen in slot 3 and its record, as the launcher leaves them.
  void ExpectNewScreen() {
    EXPECT_EQ(Get32(kStateWord), kBlock);
    EXPECT_EQ(Get32(kPassATable + 12), kPassA);
    EXPECT_EQ(Get32(kPassBTable + 12), kPassB);
    EXPECT_EQ(Get32(kBlock + 160), 3u);
    EXPECT_EQ(Get32(kBlock + 164), 0u);
    EXPECT_EQ(Get32(kBlock + 168), 0u);
    EXPECT_EQ(Get32(kBlock + 172), 0x9Cu) << "the flag byte zero-extended";
    EXPECT_EQ(GetBytes(kBlock + 176, 3), (std::vector<u8>{0, 0, 2}));
    EXPECT_EQ(Get32(kCleared), 0u);
    EXPECT_EQ(Get32(kCursor), 0u);
    EXPECT_EQ(Get32(kActive), 0u);
    EXPECT_EQ(Get8(kMenuFlagByte), 1u);
    const auto& take = stand_ins_.Calls(kHeapTake);
    ASSERT_EQ(take.size(), 1u);
    EXPECT_EQ(take[0].Arg(0), 192u);
    EXPECT_EQ(take[0].Arg(1), 0u);
    ExpectRepeatCalls(stand_ins_.Calls(kRepeatOn), true);
  }
  Rows rows_{kStub, kLauncher};
  StandIns stand_ins_;
};

TEST_F(Launcher, TheStubCreatesTheScreenInAFreeSlotAndTouchesNothingElse) {
  const MemorySnapshot before({{kBlock, 192}, {kPassATable, 48}, {kPassBTable, 48}, {kMenuFlagWord, 8}});
  const CallResult r = Call(kStub, {0xDEAD}, Returns::kWord);
  EXPECT_EQ(r.v0, 1u);
  ExpectNewScreen();
  EXPECT_EQ(before.ChangesOutside({{kBlock + 160, 19}, {kPassATable + 12, 4}, {kPassBTable + 12, 4}, {kMenuFlagByte, 1}}),
            "");
  ASSERT_TRUE(CallsAre(stand_ins_, {kFreeSlot, kHeapTake, kRepeatOn, kRepeatOn, kRepeatOn, kRepeatOn, kRepeatOn,
                                    kRepeatOn}));
  EXPECT_EQ(stand_ins_.Calls(kFreeSlot)[0].Ra(), kLauncher + 72);
  EXPECT_EQ(stand_ins_.Calls(kHeapTake)[0].Ra(), kLauncher + 80);
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(stand_ins_.Calls(kRepeatOn)[i].Ra(), kLauncher + 88 + 8 * i);
}

TEST_F(Launcher, AnOldScreenIsRemovedFirst) {
  Put32(kStateWord, kOldBlock);
  Put32(kOldBlock + 160, 7);
  Put32(kPassATable + 28, kPassA);
  Put32(kPassBTable + 28, kPassB);
  stand_ins_.Add(kHeapGive, [](Context& c) {
    EXPECT_EQ(Get32(kPassATable + 28), 0u) << "the slot words are cleared before the free";
    EXPECT_EQ(Get32(kPassBTable + 28), 0u);
    EXPECT_EQ(Get32(kStateWord), kOldBlock) << "the word is cleared after the free";
    EXPECT_EQ(static_cast<u32>(c.gpr[kA0]), kOldBlock);
  });
  const CallResult r = Call(kLauncher, {}, Returns::kWord);
  EXPECT_EQ(r.v0, 1u);
  ASSERT_TRUE(CallsAre(stand_ins_, {kRepeatOff, kRepeatOff, kRepeatOff, kRepeatOff, kRepeatOff, kRepeatOff, kHeapGive,
                                    kFreeSlot, kHeapTake, kRepeatOn, kRepeatOn, kRepeatOn, kRepeatOn, kRepeatOn,
                                    kRepeatOn}));
  ExpectRepeatCalls(stand_ins_.Calls(kRepeatOff), false);
  EXPECT_EQ(stand_ins_.Calls(kRepeatOff)[0].Ra(), kLauncher + 16);
  EXPECT_EQ(stand_ins_.Calls(kHeapGive)[0].Ra(), kLauncher + 64);
  ExpectNewScreen();
  EXPECT_EQ(Get32(kPassATable + 28), 0u);
  EXPECT_EQ(Get32(kPassBTable + 28), 0u);
  EXPECT_EQ(GetBytes(kOldBlock, 160), std::vector<u8>(160, 0x5A)) << "the old record is freed, not cleared";
}

// The pass-A routine over a screen record at kBlock, frame after frame.
class PassA : public testing::Test {
 protected:
  void SetUp() override {
    stand_ins_.Add(kWindow);
    Poison(kBlock, 192, 0);
    Put32(kStateWord, kBlock);
    Put32(kDriverWord, kDriverState);
    Poison(kDriverState, 32, 0);
    Put8(kMenuFlagByte, 1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Call(kPassA, {3});
  }
  u32 Count() const { return Get32(kBlock + 164); }
  u32 Countdown() const { return Get32(kBlock + 168); }
  u8 CloseRequest() const { return Get8(kBlock + 177); }
  Rows rows_{kPassA};
  StandIns stand_ins_;
};

TEST_F(PassA, AnUndecidedScreenSetsItsStateAtTwentyAndFortyFive) {
  Frames(20);
  EXPECT_EQ(Get32(kScreenState), 0u);
  Frames(1);
  EXPECT_EQ(Get32(kScreenState), 1u) << "the call that starts at counter 20";
  Frames(25);
  EXPECT_EQ(Get32(kScreenState), 2u) << "the call that starts at counter 45";
  EXPECT_EQ(Count(), 46u);
  Frames(10);
  EXPECT_EQ(Get32(kScreenState), 2u);
  EXPECT_EQ(Countdown(), 0u);
  EXPECT_EQ(CloseRequest(), 0u);
  EXPECT_EQ(Get8(kBlock + 176), 0u) << "no leave while the submenu is not active";
}

TEST_F(PassA, ADecisionOtherThanNoneKeepsTheStateAtOne) {
  Put32(kDecision, 3);
  Frames(50);
  EXPECT_EQ(Get32(kScreenState), 1u);
  EXPECT_EQ(Countdown(), 0u) << "3 is neither a decision nor a leave";
}

TEST_F(PassA, TheFramedWindowComesOnlyAtCounterTwentyFiveWithNothingAgainstIt) {
  struct Case {
    u32 no_window;
    u8 driver_byte;
    u8 leaving;
    size_t windows;
  };
  for (const Case& k : {Case{0, 0, 0, 1}, Case{1, 0, 0, 0}, Case{0, 1, 0, 0}, Case{0, 0, 1, 0}}) {
    SCOPED_TRACE(testing::Message() << k.no_window << " " << int(k.driver_byte) << " " << int(k.leaving));
    const size_t seen = stand_ins_.Calls(kWindow).size();
    Put32(kBlock + 164, 0);
    Put8(kBlock + 176, k.leaving);
    Put32(kNoWindow, k.no_window);
    Put8(kDriverState + 21, k.driver_byte);
    Frames(40);
    ASSERT_EQ(stand_ins_.Calls(kWindow).size() - seen, k.windows);
    if (k.windows == 1) {
      const RecordedCall& call = stand_ins_.Calls(kWindow).back();
      EXPECT_EQ(call.Arg(0), 3u);
      EXPECT_EQ(call.Ra(), kPassA + 16);
      EXPECT_EQ(Get32(kBlock + 164), 40u);
    }
  }
}

TEST_F(PassA, TheCounterStopsAtOneHundredThousandComparedUnsigned) {
  for (const auto& [from, to] : std::vector<std::pair<u32, u32>>{
           {99998, 99999}, {99999, 100000}, {100000, 100000}, {0x80000000u, 0x80000000u}, {0xFFFFFFFFu, 0xFFFFFFFFu}}) {
    Put32(kBlock + 164, from);
    Frames(1);
    EXPECT_EQ(Count(), to) << from;
  }
}

TEST_F(PassA, ADecisionClosesInTheTwentiethCall) {
  Put32(kDecision, 1);
  const MemorySnapshot before({{kBlock, 192}, {0x003F8600, 0x400}});
  Frames(19);
  EXPECT_EQ(Countdown(), 19u);
  EXPECT_EQ(CloseRequest(), 0u);
  Frames(1);
  EXPECT_EQ(Countdown(), 20u);
  EXPECT_EQ(CloseRequest(), 1u);
  EXPECT_EQ(Get32(kDecision), 1u);
  EXPECT_EQ(Get8(kMenuFlagByte), 1u) << "a decision leaves the flag byte set";
  EXPECT_EQ(before.ChangesOutside({{kBlock + 164, 8}, {kBlock + 177, 1}, {kScreenState, 4}}), "");
  Frames(1);
  EXPECT_EQ(Countdown(), 21u) << "the countdown runs on while the decision stands";
}

TEST_F(PassA, TheLeaveCheckNeedsTheStateTheActiveSubmenuAndTheDriversLeaveByte) {
  struct Case {
    u32 state, active;
    u8 leave;
    bool leaves;
  };
  for (const Case& k : {Case{1, 1, 1, true}, Case{0, 1, 1, false}, Case{2, 0, 1, false}, Case{2, 1, 0, false},
                        Case{0xFFFFFFFFu, 5, 0x80, true}}) {
    SCOPED_TRACE(testing::Message() << k.state << " " << k.active << " " << int(k.leave));
    Poison(kBlock, 192, 0);
    Put32(kBlock + 164, 60);
    Put32(kScreenState, k.state);
    Put32(kActive, k.active);
    Put8(kDriverState + 4, k.leave);
    Put32(kDecision, 0);
    Put32(kWordE8, 7);
    Put32(kWordE4, 7);
    Put8(kMenuFlagByte, 1);
    Frames(1);
    EXPECT_EQ(Get32(kScreenState), k.leaves ? 0u : k.state);
    EXPECT_EQ(Get8(kBlock + 176), k.leaves ? 1u : 0u);
    EXPECT_EQ(Get32(kDecision), k.leaves ? 5u : 0u);
    EXPECT_EQ(Get32(kWordE8), k.leaves ? 1u : 7u);
    EXPECT_EQ(Get32(kWordE4), k.leaves ? 0u : 7u);
    EXPECT_EQ(Get8(kMenuFlagByte), k.leaves ? 0u : 1u);
    EXPECT_EQ(Countdown(), k.leaves ? 1u : 0u) << "the leave counts its first frame in the same call";
  }
}

TEST_F(PassA, ALeaveClosesTwentyFramesLaterWithTheCursorAtThree) {
  Put32(kActive, 1);
  Put8(kDriverState + 4, 1);
  Frames(20);
  EXPECT_EQ(Get32(kScreenState), 0u);
  Frames(1);  // counter 20: state 1, and the leave check takes it at once
  EXPECT_EQ(Get32(kScreenState), 0u);
  EXPECT_EQ(Get8(kBlock + 176), 1u);
  EXPECT_EQ(Get32(kDecision), 5u);
  Frames(18);
  EXPECT_EQ(Countdown(), 19u);
  EXPECT_EQ(CloseRequest(), 0u);
  Frames(1);
  EXPECT_EQ(Countdown(), 20u);
  EXPECT_EQ(CloseRequest(), 1u);
  EXPECT_EQ(Get32(kDecision), 0u);
  EXPECT_EQ(Get32(kCursor), 3u);
  EXPECT_TRUE(stand_ins_.Calls(kWindow).empty()) << "leaving at counter 20 comes before the window's frame";
}

TEST_F(PassA, BothClosePathsShareTheCountdown) {
  Put32(kDecision, 1);
  Frames(12);
  Put32(kDecision, 5);
  Frames(7);
  EXPECT_EQ(CloseRequest(), 0u);
  EXPECT_EQ(Countdown(), 19u);
  Frames(1);
  EXPECT_EQ(CloseRequest(), 1u);
  EXPECT_EQ(Get32(kDecision), 0u);
  EXPECT_EQ(Get32(kCursor), 3u);
}

TEST(PassB, RemovesTheScreenOnlyOnACloseRequest) {
  Rows rows({kPassB});
  StandIns stand_ins;
  stand_ins.Add(kRepeatOff);
  stand_ins.Add(kHeapGive);
  Poison(kBlock, 192, 0);
  Put32(kBlock + 160, 9);
  Put32(kStateWord, kBlock);
  Put32(kPassATable + 36, kPassA);
  Put32(kPassBTable + 36, kPassB);
  const MemorySnapshot before({{kBlock, 192}, {kPassATable, 80}, {kStateWord, 4}});
  Call(kPassB, {9});
  EXPECT_TRUE(stand_ins.Order().empty());
  EXPECT_EQ(before.Describe(), "");
  Put8(kBlock + 177, 1);
  Call(kPassB, {9});
  ASSERT_TRUE(CallsAre(stand_ins, {kRepeatOff, kRepeatOff, kRepeatOff, kRepeatOff, kRepeatOff, kRepeatOff, kHeapGive}));
  ExpectRepeatCalls(stand_ins.Calls(kRepeatOff), false);
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(stand_ins.Calls(kRepeatOff)[i].Ra(), kPassB + 16 + 8 * i);
  EXPECT_EQ(stand_ins.Calls(kHeapGive)[0].Arg(0), kBlock);
  EXPECT_EQ(stand_ins.Calls(kHeapGive)[0].Ra(), kPassB + 64);
  EXPECT_EQ(Get32(kStateWord), 0u);
  EXPECT_EQ(Get32(kPassATable + 36), 0u);
  EXPECT_EQ(Get32(kPassBTable + 36), 0u);
  EXPECT_EQ(before.ChangesOutside({{kPassATable + 36, 4}, {kPassBTable + 36, 4}, {kStateWord, 4}, {kBlock + 177, 1}}),
            "");
}

// The frame loop over stand-ins of everything it runs.
constexpr u32 kInput = 0x00268E90, kCamera = 0x001B3B10, kDriver = 0x0025C638, kScreenA = 0x001ED640;
constexpr u32 kObjUpdate = 0x001ED4C0, kObjDraw = 0x001ED518, kTask = 0x001EDB08, kSpecial = 0x001EDBA8;
constexpr u32 kObjClose = 0x001ED570, kScreenB = 0x001ED5C8, kSound = 0x00196F38, kPathWait = 0x00281C38;
constexpr u32 kVsync = 0x00281BA0, kDrawOffset = 0x00282A90, kFlush = 0x002833A0, kPutBuffer = 0x00281B40;
constexpr u32 kSendSecond = 0x001ED3C0, kDrawStep = 0x0025C868, kSendMain = 0x001ED288, kFrameStart = 0x001EC3A0;
constexpr u32 kBufferIndex = 0x003EFCF0;

// One frame's calls from the screen pass A on, in the loop's order.
const std::vector<u32> kFrameCalls = {kScreenA,   kObjUpdate, kObjDraw, kTask,     kSpecial,  kObjClose,
                                      kScreenB,   kSound,     kPathWait, kVsync,   kDrawOffset, kFlush,
                                      kPutBuffer, kSendSecond, kPathWait, kDrawStep, kPathWait, kSendMain,
                                      kPathWait,  kDrawStep,  kPathWait, kFrameStart};

class FrameLoop : public testing::Test {
 protected:
  void SetUp() override {
    for (u32 a : {kInput, kCamera, kDriver, kScreenA, kObjUpdate, kObjDraw, kTask, kSpecial, kObjClose, kSound,
                  kPathWait, kDrawOffset, kFlush, kPutBuffer, kSendSecond, kDrawStep, kSendMain, kFrameStart}) {
      stand_ins_.Add(a);
    }
    stand_ins_.Add(kVsync, StandIns::Script({StandIns::Returns(0), StandIns::Returns(1), StandIns::Returns(7)}));
    Put32(kBufferIndex, 0);
  }
  // The calls of a run of frames frames, the last of them removing the screen.
  std::vector<u32> Expected(int frames) const {
    std::vector<u32> calls;
    for (int f = 0; f < frames; ++f) {
      calls.insert(calls.end(), {kInput, kCamera, kDriver});
      calls.insert(calls.end(), kFrameCalls.begin(), kFrameCalls.end());
    }
    calls.insert(calls.end(), {kInput, kCamera, kDriver});
    return calls;
  }
  Rows rows_{kLoop};
  StandIns stand_ins_;
};

TEST_F(FrameLoop, WithNoScreenItRunsOneHeadAndReturns) {
  Put32(kStateWord, 0);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  const GuestResult r = CallGuest(ctx, kLoop, Returns::kWord);
  EXPECT_EQ(r.v0, 0u);
  ASSERT_TRUE(CallsAre(stand_ins_, {kInput, kCamera, kDriver}));
  EXPECT_EQ(heads.Count(kLoop), 1u);
  EXPECT_EQ(stand_ins_.Calls(kInput)[0].Ra(), kLoop + 16);
  EXPECT_EQ(stand_ins_.Calls(kDriver)[0].Ra(), kLoop + 32);
}

TEST_F(FrameLoop, RunsWholeFramesUntilPassBRemovesTheScreen) {
  Put32(kStateWord, kBlock);
  int passes = 0;
  stand_ins_.Add(kScreenB, [&](Context&) {
    if (++passes == 3) Put32(kStateWord, 0);
  });
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  const GuestResult r = CallGuest(ctx, kLoop, Returns::kWord);
  EXPECT_EQ(r.v0, 0u);
  EXPECT_EQ(heads.Count(kLoop), 4u);
  const std::vector<u32> expected = Expected(3);
  ASSERT_EQ(stand_ins_.Order(), expected);
  // Every call from its own site, entry + 8, + 16, ... in the frame's order, the same in every frame.
  std::map<u32, size_t> seen;
  for (size_t i = 0; i < expected.size(); ++i) {
    const u32 a = expected[i];
    const RecordedCall& call = stand_ins_.Calls(a)[seen[a]++];
    EXPECT_EQ(call.Ra(), kLoop + 8 * (i % 25) + 16) << i;
  }
  for (const RecordedCall& wait : stand_ins_.Calls(kPathWait)) {
    EXPECT_EQ(wait.Arg(0), 0u);
    EXPECT_EQ(wait.Arg(1), 0u);
  }
  EXPECT_EQ(stand_ins_.Calls(kVsync)[0].Arg(0), 0u);
  // The buffers alternate; the field flag is 1 only where the blank wait answered 0.
  const auto& offset = stand_ins_.Calls(kDrawOffset);
  const auto& put = stand_ins_.Calls(kPutBuffer);
  const auto& draw = stand_ins_.Calls(kDrawStep);
  const std::vector<u32> registers = {0x003EFAC0, 0x003EFBB0, 0x003EFAC0};
  const std::vector<u32> field = {1, 0, 0};
  for (size_t f = 0; f < 3; ++f) {
    EXPECT_EQ(offset[f].Arg(0), registers[f]);
    EXPECT_EQ(offset[f].Arg(1), 2048u);
    EXPECT_EQ(offset[f].Arg(2), 2048u);
    EXPECT_EQ(offset[f].Arg(3), field[f]);
    EXPECT_EQ(put[f].Arg(0), 0x003EFA60u);
    EXPECT_EQ(put[f].Arg(1), f % 2);
    EXPECT_EQ(draw[2 * f].Arg(0), 0u);
    EXPECT_EQ(draw[2 * f].Arg(1), field[f]);
    EXPECT_EQ(draw[2 * f + 1].Arg(0), 1u);
    EXPECT_EQ(draw[2 * f + 1].Arg(1), field[f]);
    EXPECT_EQ(stand_ins_.Calls(kFlush)[f].Arg(0), 0u);
  }
  EXPECT_EQ(Get32(kBufferIndex), 1u);
}

}  // namespace
