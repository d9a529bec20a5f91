// Tests of the first-screen launcher, its stub, its nested menu frame loop and the first screen's
// pass-A and pass-B routines (generated/guest/lifted_016/0023bc40.cpp), with recording stand-ins
// for the menu heap and screen slots, the pad auto-repeat, the framed window and every routine
// the frame loop runs.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "generated/guest/names.h"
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

// The two records sit 0x1000 bytes apart, far more than the 192 bytes a test fills, so a write
// meant for one cannot show up in the other. kDriverState is where the pass-A fixture points
// kWorkWord.
constexpr u32 kBlock = 0x01C00000, kOldBlock = 0x01C01000, kDriverState = 0x01C02000;
// The order is part of the check: call i must carry mask i, both when the repeat is switched on
// and when it is switched off.
const std::vector<u64> kMasks = {0x10, 0x40, 0x80, 0x20, 0x400, 0x800};

// The six auto-repeat calls: port 0, slot 0 and the masks in the button order; on also 20 and 10.
void ExpectRepeatCalls(const RecordList<RecordedCall>& calls, bool on) {
  // A wrong count must stop here, because the loop below indexes six calls. The ASSERT leaves only
  // this helper, so the calling test still runs on.
  ASSERT_EQ(calls.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(calls[i].Arg(0), 0u);
    EXPECT_EQ(calls[i].Arg(1), 0u);
    EXPECT_EQ(calls[i].Arg(2), kMasks[i]) << i;
    // The off calls are checked for port, slot and mask alone; what their later argument registers
    // hold is left open.
    if (on) {
      EXPECT_EQ(calls[i].Arg(3), 20u);
      EXPECT_EQ(calls[i].Arg(4), 10u);
    }
  }
}

// Runs the launcher over globals and records that start with values it must replace, so that a
// zero found afterwards proves a write and not an untouched word.
class Launcher : public testing::Test {
 protected:
  void SetUp() override {
    // Slot 3 decides where the results are looked for: each table entry is a word, so the routines
    // land at byte 12 of the pass-A and pass-B tables.
    stand_ins_.Add(game::kScreenSlot, StandIns::Returns(3));
    stand_ins_.Add(game::kAllocate, StandIns::Returns(kBlock));
    stand_ins_.Add(game::kHeapFree);
    stand_ins_.Add(game::kRepeatOn);
    stand_ins_.Add(game::kRepeatOff);
    Poison(kBlock, 192, 0xA5);
    Poison(kOldBlock, 192, 0x5A);
    Poison(game::kMenuScreenPassA, 48, 0x77);
    // The value has its top bit set on purpose. Read as a signed byte it would reach the record as
    // 0xFFFFFF9C, while the expected word is 0x9C.
    Put8(game::kMenuFlagByte, 0x9C);
    Put32(game::kCursorCopy, 0x12345678);
    Put32(game::kMenuCursorWord, 2);
    Put32(game::kSetupWord, 1);
  }
  // The new screen in slot 3 and its record, as the launcher leaves them.
  void ExpectNewScreen() {
    EXPECT_EQ(Get32(game::kLayoutWord), kBlock);
    EXPECT_EQ(Get32(game::kMenuScreenPassA + 12), game::kFirstScreenPassA);
    EXPECT_EQ(Get32(game::kMenuScreenPassB + 12), game::kFirstScreenPassB);
    // The record keeps its own slot number at +160, which is what later lets a removal find the
    // table entries to clear. The two words after it are the frame counter and the close countdown
    // that pass A advances.
    EXPECT_EQ(Get32(kBlock + 160), 3u);
    EXPECT_EQ(Get32(kBlock + 164), 0u);
    EXPECT_EQ(Get32(kBlock + 168), 0u);
    EXPECT_EQ(Get32(kBlock + 172), 0x9Cu) << "the flag byte zero-extended";
    // The first two bytes are the leave mark and the close request. Both must start at 0: a
    // request left over in the block would make pass B remove the screen at its first call.
    EXPECT_EQ(GetBytes(kBlock + 176, 3), (std::vector<u8>{0, 0, 2}));
    EXPECT_EQ(Get32(game::kCursorCopy), 0u);
    EXPECT_EQ(Get32(game::kMenuCursorWord), 0u);
    EXPECT_EQ(Get32(game::kSetupWord), 0u);
    // The record holds the byte's former value 0x9C while the byte itself is now 1, so the
    // launcher has to read it before setting it.
    EXPECT_EQ(Get8(game::kMenuFlagByte), 1u);
    const auto& take = stand_ins_.Calls(game::kAllocate);
    ASSERT_EQ(take.size(), 1u);
    // The size asked for matches the 192 bytes that the fixtures fill for a record.
    EXPECT_EQ(take[0].Arg(0), 192u);
    EXPECT_EQ(take[0].Arg(1), 0u);
    ExpectRepeatCalls(stand_ins_.Calls(game::kRepeatOn), true);
  }
  Rows rows_{game::kFirstScreen, game::kLauncher};
  StandIns stand_ins_;
};

TEST_F(Launcher, TheStubCreatesTheScreenInAFreeSlotAndTouchesNothingElse) {
  // Taken after SetUp has filled the memory, so the later comparison reports just what the call
  // changed, neighbours in the two slot tables included.
  const MemorySnapshot before(
      {{kBlock, 192}, {game::kMenuScreenPassA, 48}, {game::kMenuScreenPassB, 48}, {game::kInitFlag, 8}});
  const CallResult r = Call(game::kFirstScreen, {0xDEAD}, Returns::kWord);
  EXPECT_EQ(r.v0, 1u);
  ExpectNewScreen();
  // The 19 bytes from +160 are the four words up to +175 and the three bytes at +176 to +178. A
  // change in the record below or above them fails the test.
  EXPECT_EQ(before.ChangesOutside({{kBlock + 160, 19},
                                   {game::kMenuScreenPassA + 12, 4},
                                   {game::kMenuScreenPassB + 12, 4},
                                   {game::kMenuFlagByte, 1}}),
            "");
  // The list holds neither a repeat-off nor a free: with no earlier record there is nothing to
  // take down.
  ASSERT_TRUE(CallsAre(stand_ins_, {game::kScreenSlot, game::kAllocate, game::kRepeatOn, game::kRepeatOn,
                                    game::kRepeatOn, game::kRepeatOn, game::kRepeatOn, game::kRepeatOn}));
  // The entry was the stub, yet the return addresses lie in the launcher, which shows that the
  // stub hands over to it. Sites are 8 bytes apart, so the six repeat calls return to +88, +96 and
  // so on up to +128.
  EXPECT_EQ(stand_ins_.Calls(game::kScreenSlot)[0].Ra(), game::kLauncher + 72);
  EXPECT_EQ(stand_ins_.Calls(game::kAllocate)[0].Ra(), game::kLauncher + 80);
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(stand_ins_.Calls(game::kRepeatOn)[i].Ra(), game::kLauncher + 88 + 8 * i);
}

TEST_F(Launcher, AnOldScreenIsRemovedFirst) {
  Put32(game::kLayoutWord, kOldBlock);
  // Slot 7 of the old record selects byte 4 * 7 = 28 in both tables. It differs from the new slot
  // 3, so clearing the old entry and filling the new one can be told apart.
  Put32(kOldBlock + 160, 7);
  Put32(game::kMenuScreenPassA + 28, game::kFirstScreenPassA);
  Put32(game::kMenuScreenPassB + 28, game::kFirstScreenPassB);
  stand_ins_.Add(game::kHeapFree, [](Context& c) {
    EXPECT_EQ(Get32(game::kMenuScreenPassA + 28), 0u) << "the slot words are cleared before the free";
    EXPECT_EQ(Get32(game::kMenuScreenPassB + 28), 0u);
    EXPECT_EQ(Get32(game::kLayoutWord), kOldBlock) << "the word is cleared after the free";
    EXPECT_EQ(static_cast<u32>(c.gpr[kA0]), kOldBlock);
  });
  const CallResult r = Call(game::kLauncher, {}, Returns::kWord);
  EXPECT_EQ(r.v0, 1u);
  // The whole removal comes before the new slot is asked for. Creating first would overwrite
  // kLayoutWord, the only word here that leads to the old record.
  ASSERT_TRUE(
      CallsAre(stand_ins_, {game::kRepeatOff, game::kRepeatOff, game::kRepeatOff, game::kRepeatOff, game::kRepeatOff,
                            game::kRepeatOff, game::kHeapFree, game::kScreenSlot, game::kAllocate, game::kRepeatOn,
                            game::kRepeatOn, game::kRepeatOn, game::kRepeatOn, game::kRepeatOn, game::kRepeatOn}));
  ExpectRepeatCalls(stand_ins_.Calls(game::kRepeatOff), false);
  EXPECT_EQ(stand_ins_.Calls(game::kRepeatOff)[0].Ra(), game::kLauncher + 16);
  EXPECT_EQ(stand_ins_.Calls(game::kHeapFree)[0].Ra(), game::kLauncher + 64);
  ExpectNewScreen();
  EXPECT_EQ(Get32(game::kMenuScreenPassA + 28), 0u);
  EXPECT_EQ(Get32(game::kMenuScreenPassB + 28), 0u);
  // The comparison ends at +160 because the test itself wrote the slot number there.
  EXPECT_EQ(GetBytes(kOldBlock, 160), std::vector<u8>(160, 0x5A)) << "the old record is freed, not cleared";
}

// The pass-A routine over a screen record at kBlock, frame after frame.
class PassA : public testing::Test {
 protected:
  // The zeroed record starts each test at counter 0 with no countdown, no leave mark and no close
  // request. The flag byte starts at 1 so that a leave, which clears it, can be seen.
  void SetUp() override {
    stand_ins_.Add(game::kFramedWindow);
    Poison(kBlock, 192, 0);
    Put32(game::kLayoutWord, kBlock);
    Put32(game::kWorkWord, kDriverState);
    Poison(kDriverState, 32, 0);
    Put8(game::kMenuFlagByte, 1);
  }
  // Each call works on the counter value it finds and then adds one, so n calls from 0 cover the
  // starting values 0 to n - 1 and leave the counter at n.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Call(game::kFirstScreenPassA, {3});
  }
  u32 Count() const { return Get32(kBlock + 164); }
  u32 Countdown() const { return Get32(kBlock + 168); }
  u8 CloseRequest() const { return Get8(kBlock + 177); }
  Rows rows_{game::kFirstScreenPassA};
  StandIns stand_ins_;
};

// The first 20 calls start at counters 0 to 19 and change nothing, and the 21st starts at 20. The
// next 25 start at 21 to 45, so the last of them sets state 2 and leaves the counter at 46.
TEST_F(PassA, AnUndecidedScreenSetsItsStateAtTwentyAndFortyFive) {
  Frames(20);
  EXPECT_EQ(Get32(game::kScreenState), 0u);
  Frames(1);
  EXPECT_EQ(Get32(game::kScreenState), 1u) << "the call that starts at counter 20";
  Frames(25);
  EXPECT_EQ(Get32(game::kScreenState), 2u) << "the call that starts at counter 45";
  EXPECT_EQ(Count(), 46u);
  Frames(10);
  EXPECT_EQ(Get32(game::kScreenState), 2u);
  EXPECT_EQ(Countdown(), 0u);
  EXPECT_EQ(CloseRequest(), 0u);
  EXPECT_EQ(Get8(kBlock + 176), 0u) << "no leave while the submenu is not active";
}

// Fifty calls run past counter 45, where an undecided screen goes to state 2; any nonzero kDecided
// at that point holds it at 1 only as far as the value 3 used here shows.
TEST_F(PassA, ADecisionOtherThanNoneKeepsTheStateAtOne) {
  Put32(game::kDecided, 3);
  Frames(50);
  EXPECT_EQ(Get32(game::kScreenState), 1u);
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
    // The recorded calls pile up over the cases, so each case is judged by how many it added.
    const size_t seen = stand_ins_.Calls(game::kFramedWindow).size();
    // Going back to 0 lets the 40 calls cross counter 25 once in every case; without it the
    // counter would already be past the window's frame.
    Put32(kBlock + 164, 0);
    Put8(kBlock + 176, k.leaving);
    Put32(game::kModeWord, k.no_window);
    Put8(kDriverState + 21, k.driver_byte);
    Frames(40);
    ASSERT_EQ(stand_ins_.Calls(game::kFramedWindow).size() - seen, k.windows);
    if (k.windows == 1) {
      const RecordedCall& call = stand_ins_.Calls(game::kFramedWindow).back();
      // The slot number given to pass A is handed on to the window.
      EXPECT_EQ(call.Arg(0), 3u);
      EXPECT_EQ(call.Ra(), game::kFirstScreenPassA + 16);
      EXPECT_EQ(Get32(kBlock + 164), 40u);
    }
  }
}

// The last two starting values are negative when read as signed. A signed comparison would find
// them below 100000 and count them up, so their standing still shows the unsigned one.
TEST_F(PassA, TheCounterStopsAtOneHundredThousandComparedUnsigned) {
  for (const auto& [from, to] : std::vector<std::pair<u32, u32>>{
           {99998, 99999}, {99999, 100000}, {100000, 100000}, {0x80000000u, 0x80000000u}, {0xFFFFFFFFu, 0xFFFFFFFFu}}) {
    Put32(kBlock + 164, from);
    Frames(1);
    EXPECT_EQ(Count(), to) << from;
  }
}

TEST_F(PassA, ADecisionClosesInTheTwentiethCall) {
  Put32(game::kDecided, 1);
  const MemorySnapshot before({{kBlock, 192}, {0x003F8600, 0x400}});
  Frames(19);
  EXPECT_EQ(Countdown(), 19u);
  // The request is raised by the call that brings the countdown to 20, so after 19 calls it must
  // still be 0.
  EXPECT_EQ(CloseRequest(), 0u);
  Frames(1);
  EXPECT_EQ(Countdown(), 20u);
  EXPECT_EQ(CloseRequest(), 1u);
  EXPECT_EQ(Get32(game::kDecided), 1u);
  EXPECT_EQ(Get8(game::kMenuFlagByte), 1u) << "a decision leaves the flag byte set";
  // The eight bytes from +164 are the counter and the countdown, the two words that move in each
  // of these frames.
  EXPECT_EQ(before.ChangesOutside({{kBlock + 164, 8}, {kBlock + 177, 1}, {game::kScreenState, 4}}), "");
  Frames(1);
  EXPECT_EQ(Countdown(), 21u) << "the countdown runs on while the decision stands";
}

TEST_F(PassA, TheLeaveCheckNeedsTheStateTheActiveSubmenuAndTheDriversLeaveByte) {
  struct Case {
    u32 state, active;
    u8 leave;
    bool leaves;
  };
  // Each false case takes away one of the three conditions. The last case uses odd nonzero values,
  // which shows that the tests are for nonzero and not for 1 or for a positive number.
  for (const Case& k : {Case{1, 1, 1, true}, Case{0, 1, 1, false}, Case{2, 0, 1, false}, Case{2, 1, 0, false},
                        Case{0xFFFFFFFFu, 5, 0x80, true}}) {
    SCOPED_TRACE(testing::Message() << k.state << " " << k.active << " " << int(k.leave));
    Poison(kBlock, 192, 0);
    // Counter 60 is past 20 and 45, so pass A does not set the state itself and the case's own
    // state reaches the leave check.
    Put32(kBlock + 164, 60);
    Put32(game::kScreenState, k.state);
    Put32(game::kSetupWord, k.active);
    Put8(kDriverState + 4, k.leave);
    Put32(game::kDecided, 0);
    // The 7s are values a leave never writes, so both its writes and their absence in the other
    // cases are visible.
    Put32(game::kSignal, 7);
    Put32(game::kMenuWordE4, 7);
    Put8(game::kMenuFlagByte, 1);
    Frames(1);
    EXPECT_EQ(Get32(game::kScreenState), k.leaves ? 0u : k.state);
    EXPECT_EQ(Get8(kBlock + 176), k.leaves ? 1u : 0u);
    EXPECT_EQ(Get32(game::kDecided), k.leaves ? 5u : 0u);
    EXPECT_EQ(Get32(game::kSignal), k.leaves ? 1u : 7u);
    EXPECT_EQ(Get32(game::kMenuWordE4), k.leaves ? 0u : 7u);
    EXPECT_EQ(Get8(game::kMenuFlagByte), k.leaves ? 0u : 1u);
    EXPECT_EQ(Countdown(), k.leaves ? 1u : 0u) << "the leave counts its first frame in the same call";
  }
}

TEST_F(PassA, ALeaveClosesTwentyFramesLaterWithTheCursorAtThree) {
  Put32(game::kSetupWord, 1);
  Put8(kDriverState + 4, 1);
  Frames(20);
  EXPECT_EQ(Get32(game::kScreenState), 0u);
  Frames(1);  // counter 20: state 1, and the leave check takes it at once
  EXPECT_EQ(Get32(game::kScreenState), 0u);
  EXPECT_EQ(Get8(kBlock + 176), 1u);
  EXPECT_EQ(Get32(game::kDecided), 5u);
  // The leaving call already counted 1, so 18 more bring the countdown to 19 and the next one
  // closes.
  Frames(18);
  EXPECT_EQ(Countdown(), 19u);
  EXPECT_EQ(CloseRequest(), 0u);
  Frames(1);
  EXPECT_EQ(Countdown(), 20u);
  EXPECT_EQ(CloseRequest(), 1u);
  EXPECT_EQ(Get32(game::kDecided), 0u);
  EXPECT_EQ(Get32(game::kMenuCursorWord), 3u);
  EXPECT_TRUE(stand_ins_.Calls(game::kFramedWindow).empty()) << "leaving at counter 20 comes before the window's frame";
}

// One countdown word serves both values: 12 calls with decision 1 and 7 with 5 give 19, and the
// twentieth closes. Which ending runs depends on kDecided at that moment, here 5, so the decision
// is cleared and the cursor set to 3, though the leave mark was never set.
TEST_F(PassA, BothClosePathsShareTheCountdown) {
  Put32(game::kDecided, 1);
  Frames(12);
  Put32(game::kDecided, 5);
  Frames(7);
  EXPECT_EQ(CloseRequest(), 0u);
  EXPECT_EQ(Countdown(), 19u);
  Frames(1);
  EXPECT_EQ(CloseRequest(), 1u);
  EXPECT_EQ(Get32(game::kDecided), 0u);
  EXPECT_EQ(Get32(game::kMenuCursorWord), 3u);
}

// Pass B is called on every frame but may act only when the byte at +177 is set. Slot 9 puts the
// table entries at byte 36.
TEST(PassB, RemovesTheScreenOnlyOnACloseRequest) {
  Rows rows({game::kFirstScreenPassB});
  StandIns stand_ins;
  stand_ins.Add(game::kRepeatOff);
  stand_ins.Add(game::kHeapFree);
  Poison(kBlock, 192, 0);
  Put32(kBlock + 160, 9);
  Put32(game::kLayoutWord, kBlock);
  Put32(game::kMenuScreenPassA + 36, game::kFirstScreenPassA);
  Put32(game::kMenuScreenPassB + 36, game::kFirstScreenPassB);
  const MemorySnapshot before({{kBlock, 192}, {game::kMenuScreenPassA, 80}, {game::kLayoutWord, 4}});
  Call(game::kFirstScreenPassB, {9});
  EXPECT_TRUE(stand_ins.Order().empty());
  EXPECT_EQ(before.Describe(), "");
  // Written after the snapshot was taken, which is why this byte appears among the allowed changes
  // at the end although pass B does not write it.
  Put8(kBlock + 177, 1);
  Call(game::kFirstScreenPassB, {9});
  ASSERT_TRUE(CallsAre(stand_ins, {game::kRepeatOff, game::kRepeatOff, game::kRepeatOff, game::kRepeatOff,
                                   game::kRepeatOff, game::kRepeatOff, game::kHeapFree}));
  ExpectRepeatCalls(stand_ins.Calls(game::kRepeatOff), false);
  // The six off calls return to +16 up to +56 and the free to +64, so the free follows directly on
  // the last of them.
  for (size_t i = 0; i < 6; ++i)
    EXPECT_EQ(stand_ins.Calls(game::kRepeatOff)[i].Ra(), game::kFirstScreenPassB + 16 + 8 * i);
  EXPECT_EQ(stand_ins.Calls(game::kHeapFree)[0].Arg(0), kBlock);
  EXPECT_EQ(stand_ins.Calls(game::kHeapFree)[0].Ra(), game::kFirstScreenPassB + 64);
  EXPECT_EQ(Get32(game::kLayoutWord), 0u);
  EXPECT_EQ(Get32(game::kMenuScreenPassA + 36), 0u);
  EXPECT_EQ(Get32(game::kMenuScreenPassB + 36), 0u);
  EXPECT_EQ(before.ChangesOutside({{game::kMenuScreenPassA + 36, 4},
                                   {game::kMenuScreenPassB + 36, 4},
                                   {game::kLayoutWord, 4},
                                   {kBlock + 177, 1}}),
            "");
}

// One frame's calls from the screen pass A on, in the loop's order.
const std::vector<u32> kFrameCalls = {game::kScreenPassA, game::kUpdatePass,  game::kDrawPass,    game::kTaskPass,
                                      game::kSpecialPass, game::kClosePass,   game::kScreenPassB, game::kSoundTick,
                                      game::kSync,        game::kVsync,       game::kDrawOffset,  game::kFlushCache,
                                      game::kFlip,        game::kSecondChain, game::kSync,        game::kDrawStep,
                                      game::kSync,        game::kMainChain,   game::kSync,        game::kDrawStep,
                                      game::kSync,        game::kFrameStart};

// Records the loop's calls without running their work. The frame loop ends only through
// kLayoutWord, so a test that starts with a record must also supply something that clears that
// word.
class FrameLoop : public testing::Test {
 protected:
  void SetUp() override {
    // kScreenPassB is missing from this list because the test that runs whole frames adds its own,
    // which removes the screen.
    for (u32 a :
         {game::kInput, game::kCamera, game::kFirstScreenDriver, game::kScreenPassA, game::kUpdatePass, game::kDrawPass,
          game::kTaskPass, game::kSpecialPass, game::kClosePass, game::kSoundTick, game::kSync, game::kDrawOffset,
          game::kFlushCache, game::kFlip, game::kSecondChain, game::kDrawStep, game::kMainChain, game::kFrameStart}) {
      stand_ins_.Add(a);
    }
    // One answer is used per frame. The third is 7 so that the field flag is seen to depend on the
    // answer being 0, not on its being different from 1.
    stand_ins_.Add(game::kVsync, StandIns::Script({StandIns::Returns(0), StandIns::Returns(1), StandIns::Returns(7)}));
    Put32(game::kFlipIndex, 0);
  }
  // The calls of a run of frames frames, the last of them removing the screen.
  std::vector<u32> Expected(int frames) const {
    std::vector<u32> calls;
    for (int f = 0; f < frames; ++f) {
      calls.insert(calls.end(), {game::kInput, game::kCamera, game::kFirstScreenDriver});
      calls.insert(calls.end(), kFrameCalls.begin(), kFrameCalls.end());
    }
    // The loop looks at the record only after the three head calls, so the removed screen still
    // costs one more head: three frames give 3 * 25 + 3 = 78 calls.
    calls.insert(calls.end(), {game::kInput, game::kCamera, game::kFirstScreenDriver});
    return calls;
  }
  Rows rows_{game::kSubmenuLoop};
  StandIns stand_ins_;
};

TEST_F(FrameLoop, WithNoScreenItRunsOneHeadAndReturns) {
  Put32(game::kLayoutWord, 0);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  const GuestResult r = CallGuest(ctx, game::kSubmenuLoop, Returns::kWord);
  EXPECT_EQ(r.v0, 0u);
  ASSERT_TRUE(CallsAre(stand_ins_, {game::kInput, game::kCamera, game::kFirstScreenDriver}));
  // The head count starts at 1 for the entry itself, so a run of n frames is counted as n + 1.
  EXPECT_EQ(heads.Count(game::kSubmenuLoop), 1u);
  EXPECT_EQ(stand_ins_.Calls(game::kInput)[0].Ra(), game::kSubmenuLoop + 16);
  EXPECT_EQ(stand_ins_.Calls(game::kFirstScreenDriver)[0].Ra(), game::kSubmenuLoop + 32);
}

TEST_F(FrameLoop, RunsWholeFramesUntilPassBRemovesTheScreen) {
  Put32(game::kLayoutWord, kBlock);
  int passes = 0;
  // The word is cleared in the middle of the third frame. That frame must still finish with its
  // sound, sync and draw calls, and only the fourth head sees the change.
  stand_ins_.Add(game::kScreenPassB, [&](Context&) {
    if (++passes == 3) Put32(game::kLayoutWord, 0);
  });
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  const GuestResult r = CallGuest(ctx, game::kSubmenuLoop, Returns::kWord);
  EXPECT_EQ(r.v0, 0u);
  EXPECT_EQ(heads.Count(game::kSubmenuLoop), 4u);
  const std::vector<u32> expected = Expected(3);
  ASSERT_EQ(stand_ins_.Order(), expected);
  // Every call from its own site, entry + 8, + 16, ... in the frame's order, the same in every frame.
  std::map<u32, size_t> seen;
  for (size_t i = 0; i < expected.size(); ++i) {
    const u32 a = expected[i];
    const RecordedCall& call = stand_ins_.Calls(a)[seen[a]++];
    // A frame has 3 head calls and 22 others, hence 25 sites, from +16 to 8 * 24 + 16 = +208. The
    // closing head has indexes 75 to 77 and so falls on the first three sites again.
    EXPECT_EQ(call.Ra(), game::kSubmenuLoop + 8 * (i % 25) + 16) << i;
  }
  for (const RecordedCall& wait : stand_ins_.Calls(game::kSync)) {
    EXPECT_EQ(wait.Arg(0), 0u);
    EXPECT_EQ(wait.Arg(1), 0u);
  }
  EXPECT_EQ(stand_ins_.Calls(game::kVsync)[0].Arg(0), 0u);
  // The buffers alternate; the field flag is 1 only where the blank wait answered 0.
  const auto& offset = stand_ins_.Calls(game::kDrawOffset);
  const auto& put = stand_ins_.Calls(game::kFlip);
  const auto& draw = stand_ins_.Calls(game::kDrawStep);
  // The flip index runs 0, 1, 0 over the three frames, so the first and third use the same
  // registers, and the third flip leaves it at 1.
  const std::vector<u32> registers = {0x003EFAC0, 0x003EFBB0, 0x003EFAC0};
  const std::vector<u32> field = {1, 0, 0};
  for (size_t f = 0; f < 3; ++f) {
    EXPECT_EQ(offset[f].Arg(0), registers[f]);
    EXPECT_EQ(offset[f].Arg(1), 2048u);
    EXPECT_EQ(offset[f].Arg(2), 2048u);
    EXPECT_EQ(offset[f].Arg(3), field[f]);
    EXPECT_EQ(put[f].Arg(0), 0x003EFA60u);
    EXPECT_EQ(put[f].Arg(1), f % 2);
    // The draw step runs twice a frame, first with 0 and then with 1, so frame f owns the recorded
    // calls 2f and 2f + 1.
    EXPECT_EQ(draw[2 * f].Arg(0), 0u);
    EXPECT_EQ(draw[2 * f].Arg(1), field[f]);
    EXPECT_EQ(draw[2 * f + 1].Arg(0), 1u);
    EXPECT_EQ(draw[2 * f + 1].Arg(1), field[f]);
    EXPECT_EQ(stand_ins_.Calls(game::kFlushCache)[f].Arg(0), 0u);
  }
  EXPECT_EQ(Get32(game::kFlipIndex), 1u);
}

}  // namespace
