// Tests of the first-screen submenu's engine (generated/guest/lifted_017/0025c200.cpp): the
// per-frame driver, run frame by frame over a state table of recording stand-ins, and the draw
// step.
#include <gtest/gtest.h>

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

constexpr u32 kW = 0x01000000;

// A state's row is six words, 24 bytes, so state 2 starts at kStateTable + 48. The order is enter,
// step, every-frame, next-state, first draw and second draw routine. A shorter list leaves the
// rest of the row as it was, and a seventh word would land in the next state's row.
void PutRow(u32 state, std::initializer_list<u32> words) {
  u32 a = game::kStateTable + 24 * state;
  for (u32 w : words) {
    Put32(a, w);
    a += 4;
  }
}

// The expected values in the frame table are written in this field order, not by offset: calls
// comes last although it lies at +12, before running at +24. Reordering the fields would silently
// change what those rows mean.
struct Engine {
  u8 state, requested, ready, entered, steps, enter_result;
  u32 running, frames, calls;
};

Engine Read() {
  return {Get8(kW + 0), Get8(kW + 1), Get8(kW + 2), Get8(kW + 5), Get8(kW + 6), Get8(kW + 7),
          Get32(kW + 24), Get32(kW + 28), Get32(kW + 12)};
}

bool operator==(const Engine& a, const Engine& b) {
  return a.state == b.state && a.requested == b.requested && a.ready == b.ready && a.entered == b.entered &&
         a.steps == b.steps && a.enter_result == b.enter_result && a.running == b.running && a.frames == b.frames &&
         a.calls == b.calls;
}

// The int casts make the u8 fields print as numbers; streamed as they are, they would come out as
// characters in a failure message.
std::ostream& operator<<(std::ostream& o, const Engine& e) {
  return o << "state " << int(e.state) << " requested " << int(e.requested) << " ready " << int(e.ready)
           << " entered " << int(e.entered) << " steps " << int(e.steps) << " enter " << int(e.enter_result)
           << " running " << e.running << " frames " << e.frames << " calls " << e.calls;
}

class Driver : public testing::Test {
 protected:
  void SetUp() override {
    // The fill makes a field the driver fails to clear show up as 0xEE instead of passing as zero.
    // Only the state byte and the call count are zeroed here, because they are read before
    // anything has written them.
    Poison(kW, 64, 0xEE);
    Put8(kW + 0, 0);
    Put32(kW + 12, 0);
    Put8(kW + 17, 0x42);
    // Zero here makes the first driver call run the set-up routine.
    Put32(game::kSetupWord, 0);
    PutRow(1, {game::kEnter, game::kFirstScreenListStep, game::kFirstScreenListFrame, game::kFirstScreenListRun,
               game::kDrawA1, game::kDrawB1});
    PutRow(2, {0, game::kOperationStep, game::kFirstScreenCardFrame, game::kCardEntry, game::kCardMessageDraw,
               game::kDrawB2});
    // The repeat table has one word per state, so +4 is state 1 with count 2 and +8 is state 2
    // with count 0.
    Put32(game::kRepeatTable + 4, 2);
    Put32(game::kRepeatTable + 8, 0);
    Put32(game::kReadDone, 0);
    // The set-up hands over the record and asks for state 1.
    stand_ins_.Add(game::kSetUp, [](Context&) {
      Put32(game::kWorkWord, kW);
      Put8(kW + 1, 1);
    });
    // Only the low byte of a routine's result is kept: 0x201 is stored as enter result 1. In the
    // same way the step's 0x100 counts as 0 (not ready yet), and 0x301 from the next-state routine
    // asks for state 1 again.
    stand_ins_.Add(game::kEnter, StandIns::Returns(0x201));
    stand_ins_.Add(game::kFirstScreenListStep,
                   StandIns::Script({StandIns::Returns(0), StandIns::Returns(0x100), StandIns::Returns(3)}));
    stand_ins_.Add(game::kFirstScreenListFrame);
    // The state frame count is copied at the moment of the call, because the driver raises it
    // later in the same call and a read afterwards would be one too high.
    stand_ins_.Capture(game::kFirstScreenListFrame, {StandIns::At(kW + 28, 4)});
    stand_ins_.Add(game::kFirstScreenListRun, StandIns::Script({StandIns::Returns(0x301), StandIns::Returns(2)}));
    stand_ins_.Add(game::kOperationStep, StandIns::Returns(1));
    stand_ins_.Add(game::kFirstScreenCardFrame);
    stand_ins_.Capture(game::kFirstScreenCardFrame, {StandIns::At(kW + 28, 4)});
    stand_ins_.Add(game::kCardEntry, StandIns::Returns(0));
    // The background read ends at the second poll.
    stand_ins_.Add(game::kPoll,
                   StandIns::Script({StandIns::Returns(0), [](Context&) { Put32(game::kReadDone, 1999); }}));
  }
  Rows rows_{game::kFirstScreenDriver, game::kDrawStep};
  StandIns stand_ins_;
};

TEST_F(Driver, RunsTheStatesFrameByFrame) {
  // One driver call: the routines it should reach, in order, and the engine fields it should leave
  // behind.
  struct Frame {
    std::vector<u32> calls;
    Engine after;
  };
  // Frame by frame from the engine's algorithm: the set-up and state 1's enter in the first
  // call; a wait for the disc read; enter and step alternating while the step count is below
  // the repeat count 2; the step's nonzero result running the next state in the same call; the
  // switch to state 2, which has no enter routine and repeat count 0; state 2 asking for state 0.
  // clang-format off
  const std::vector<Frame> frames = {
      {{game::kSetUp, game::kFirstScreenListFrame, game::kEnter}, {1, 1, 0, 1, 0, 1, 0, 1, 1}},
      {{game::kFirstScreenListFrame, game::kPoll}, {1, 1, 0, 1, 0, 1, 0, 2, 2}},
      {{game::kFirstScreenListFrame, game::kPoll, game::kFirstScreenListStep}, {1, 1, 0, 0, 1, 1, 0, 3, 3}},
      {{game::kFirstScreenListFrame, game::kEnter}, {1, 1, 0, 1, 1, 1, 0, 4, 4}},
      {{game::kFirstScreenListFrame, game::kPoll, game::kFirstScreenListStep}, {1, 1, 0, 1, 2, 1, 0, 5, 5}},
      {{game::kFirstScreenListFrame, game::kPoll, game::kFirstScreenListStep, game::kFirstScreenListRun},
       {1, 1, 3, 1, 3, 1, 1, 6, 6}},
      {{game::kFirstScreenListFrame, game::kFirstScreenListRun}, {1, 2, 3, 1, 3, 1, 2, 7, 7}},
      {{game::kFirstScreenCardFrame}, {2, 2, 0, 1, 0, 0, 0, 1, 8}},
      {{game::kFirstScreenCardFrame, game::kOperationStep, game::kCardEntry}, {2, 0, 1, 1, 1, 0, 1, 2, 9}},
      {{}, {0, 0, 0, 0, 0, 0, 0, 0, 10}},
      {{}, {0, 0, 0, 0, 0, 0, 0, 0, 11}},
  };
  // clang-format on
  size_t seen = 0;
  for (size_t n = 0; n < frames.size(); ++n) {
    // Call 7 is the one that switches to state 2. Nonzero values put in just before it mean that
    // zeros read after the loop were written by the driver from this call on.
    if (n == 7) {
      Put8(kW + 3, 9);
      Put8(kW + 4, 9);
      Put8(kW + 16, 9);
    }
    const CallResult r = Call(game::kFirstScreenDriver, {}, Returns::kWord);
    // The driver returns its call count after raising it, so call n gives n + 1, across state
    // changes too.
    EXPECT_EQ(r.v0, n + 1) << "frame " << n;
    const auto& order = stand_ins_.Order();
    // The recorded order grows over the whole test, so only the part past the previous frame's end
    // belongs to this call.
    EXPECT_EQ(std::vector<u32>(order.begin() + seen, order.end()), frames[n].calls) << "frame " << n;
    seen = order.size();
    EXPECT_EQ(Read(), frames[n].after) << "frame " << n;
  }
  // The switch to state 2 cleared +3, +4 and +16, and left +17 alone.
  EXPECT_EQ(Get8(kW + 3), 0u);
  EXPECT_EQ(Get8(kW + 4), 0u);
  EXPECT_EQ(Get8(kW + 16), 0u);
  EXPECT_EQ(Get8(kW + 17), 0x42u);
  EXPECT_EQ(Get32(game::kSetupWord), 1u);
  // The every-frame routines saw the state frame count before its raise: 0 on a state's first call.
  const auto& frame1 = stand_ins_.Calls(game::kFirstScreenListFrame);
  // State 1 lasts from call 0 to call 6, hence seven entries. The first byte of the captured word
  // is its low byte in guest memory, enough for counts 0 to 6.
  ASSERT_EQ(frame1.size(), 7u);
  for (u32 i = 0; i < 7; ++i) EXPECT_EQ(frame1[i].windows[0][0], i) << i;
  EXPECT_EQ(stand_ins_.Calls(game::kFirstScreenCardFrame)[0].windows[0][0], 0u);
  // The call sites and the next-state routine's arguments.
  EXPECT_EQ(stand_ins_.Calls(game::kSetUp)[0].Ra(), game::kFirstScreenDriver + 16);
  // The return address tells which call instruction made the call, so these checks tie each
  // routine to its own call site.
  EXPECT_EQ(frame1[0].Ra(), game::kFirstScreenDriver + 24);
  EXPECT_EQ(stand_ins_.Calls(game::kEnter)[0].Ra(), game::kFirstScreenDriver + 32);
  EXPECT_EQ(stand_ins_.Calls(game::kPoll)[0].Ra(), game::kFirstScreenDriver + 40);
  EXPECT_EQ(stand_ins_.Calls(game::kFirstScreenListStep)[0].Ra(), game::kFirstScreenDriver + 48);
  for (const RecordedCall& next : stand_ins_.Calls(game::kFirstScreenListRun)) {
    EXPECT_EQ(next.Ra(), game::kFirstScreenDriver + 56);
    EXPECT_EQ(next.Arg(0), kW);
    EXPECT_EQ(next.Arg(1), 24u);
  }
  // The frame is 64 bytes.
  EXPECT_EQ(frame1[0].Sp() + 64, static_cast<u32>(NewGuestContext().gpr[lifted::kSp]));
}

TEST_F(Driver, ASecondLaunchRunsTheSetUpAgain) {
  Call(game::kFirstScreenDriver);
  Call(game::kFirstScreenDriver);
  EXPECT_EQ(stand_ins_.Calls(game::kSetUp).size(), 1u);
  // Clearing this word is what makes a launch a new one; the second call above found it set and
  // skipped the set-up.
  Put32(game::kSetupWord, 0);
  Call(game::kFirstScreenDriver);
  EXPECT_EQ(stand_ins_.Calls(game::kSetUp).size(), 2u);
}

TEST_F(Driver, TheCountersStopAtMinusOne) {
  Put32(game::kSetupWord, 1);
  Put32(game::kWorkWord, kW);
  // With state equal to the requested state there is no switch, and with ready and entered set the
  // driver goes straight to the next-state routine. That leaves the counters as the only thing
  // that could move.
  PutRecord(kW, {U8(0, 1), U8(1, 1), U8(2, 1), U8(5, 1), U32(24, 0xFFFFFFFF), U32(28, 0xFFFFFFFF),
                 U32(12, 0xFFFFFFFF)});
  stand_ins_.Add(game::kFirstScreenListRun, StandIns::Returns(1));
  const CallResult r = Call(game::kFirstScreenDriver, {}, Returns::kWord);
  // The running and frame counters hold at 0xFFFFFFFF, but the call count has no such stop:
  // 0xFFFFFFFF + 1 gives 0, which is also the return value.
  EXPECT_EQ(r.v0, 0u) << "the call count wraps";
  EXPECT_TRUE(CallsAre(stand_ins_, {game::kFirstScreenListFrame, game::kFirstScreenListRun}));
  EXPECT_EQ(Get32(kW + 24), 0xFFFFFFFFu);
  EXPECT_EQ(Get32(kW + 28), 0xFFFFFFFFu);
}

TEST_F(Driver, AnEnterResultWithAZeroLowByteLetsTheStepRunWithoutPolling) {
  Put32(game::kSetupWord, 1);
  Put32(game::kWorkWord, kW);
  PutRecord(kW, {U8(0, 1), U8(1, 1), U8(2, 0), U8(5, 0), U8(6, 0), U32(24, 0), U32(28, 0)});
  Put32(game::kRepeatTable + 4, 0);
  // The stored enter result is the low byte of 0x100, which is 0. The driver then has no read to
  // wait for, so the second call steps at once although kReadDone is still 0.
  stand_ins_.Add(game::kEnter, StandIns::Returns(0x100));
  stand_ins_.Add(game::kFirstScreenListStep, StandIns::Returns(0));
  Call(game::kFirstScreenDriver);
  Call(game::kFirstScreenDriver);
  EXPECT_TRUE(CallsAre(stand_ins_, {game::kFirstScreenListFrame, game::kEnter, game::kFirstScreenListFrame,
                                    game::kFirstScreenListStep}));
  EXPECT_EQ(Get8(kW + 7), 0u);
}

// A zero a0 picks the row's fifth word and any other value tried picks the sixth. Drawing needs a
// nonzero state, ready byte and entered byte; the case with ready 2 and entered 7 shows that they
// need not be exactly 1.
TEST(DrawStep, DrawsTheStatesFirstOrSecondRoutineOnlyWhileItRuns) {
  Rows rows({game::kDrawStep});
  StandIns stand_ins;
  stand_ins.Add(game::kDrawA1);
  stand_ins.Add(game::kDrawB1);
  PutRow(3, {0, 0, 0, 0, game::kDrawA1, game::kDrawB1});
  Put32(game::kWorkWord, kW);
  struct Case {
    u8 state, ready, entered;
    u64 a0;
    u32 parity;
    std::vector<u32> calls;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {3, 1, 1, 0, 1, {game::kDrawA1}},     {3, 1, 1, 1, 0, {game::kDrawB1}}, {3, 2, 7, 0xFFFFFFFF, 0, {game::kDrawB1}},
      {0, 1, 1, 0, 1, {}},    {3, 0, 1, 0, 0, {}},
      {3, 1, 0, 1, 1, {}},
  };
  // clang-format on
  size_t seen = 0;
  for (size_t n = 0; n < cases.size(); ++n) {
    const Case& k = cases[n];
    PutRecord(kW, {U8(0, k.state), U8(2, k.ready), U8(5, k.entered)});
    // A stale value before each case proves that the parity in a1 is stored in this word even when
    // nothing is drawn.
    Put32(game::kFieldWord, 0x5555);
    Call(game::kDrawStep, {k.a0, k.parity});
    EXPECT_EQ(Get32(game::kFieldWord), k.parity) << n;
    const auto& order = stand_ins.Order();
    EXPECT_EQ(std::vector<u32>(order.begin() + seen, order.end()), k.calls) << n;
    seen = order.size();
  }
  for (u32 draw : {game::kDrawA1, game::kDrawB1}) {
    for (const RecordedCall& call : stand_ins.Calls(draw)) {
      EXPECT_EQ(call.Arg(1), 3u) << "a1 is the state number";
      // Both routines are reached through one call site, so they share a return address.
      EXPECT_EQ(call.Ra(), game::kDrawStep + 16);
    }
  }
}

}  // namespace
