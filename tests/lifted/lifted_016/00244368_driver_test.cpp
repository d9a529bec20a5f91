// The submenu module's frame at its interfaces: the start-up entry that fills the current-entry
// record, the module start's layout and clearing on poisoned memory, the state driver run frame
// by frame over a fixture state table of recording handlers (set-up steps, background reads,
// update phase, state changes, idle state, counters, registers at the handler calls) and the draw
// step. The word fill and copy are stand-ins that do the routines' work.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_016/00244368_kit.h"

namespace zo2zori::testing {
namespace {

using namespace submenu_module;

// Index 39 is the last of the 40 records, so its copy must end exactly on the last loaded byte: 64
// * 39 + 64 = 2560. Index 0 shows that no offset is added when the first record is chosen.
TEST(SubmenuStartUp, CopiesTheChosenEntryAndSetsTheSelectionWords) {
  for (u32 entry : {0u, 7u, 39u}) {
    SCOPED_TRACE(entry);
    Rows rows({game::kStartUp244F38});
    StandIns s;
    // The read of file 2100 fills the buffer with 40 distinct records.
    s.Add(game::kReadFile, [](lifted::Context& c) {
      // The i / 64 term keeps the records apart. With i * 7 alone, a record would start 448 (192
      // as a byte) above the one before, so records four apart would be identical and a copy from
      // the wrong one could pass. With it, record r starts with the byte 193 * r, which differs
      // for each r below 40.
      for (u32 i = 0; i < 2560; ++i) Put8(Lo(c, lifted::kA1) + i, static_cast<u8>(i * 7 + i / 64));
      SetV0(c, 0);
    });
    AddCopyWords(s);
    // The poisoned window is 16 bytes, the 64-byte record, then 16 more bytes, so a copy that
    // starts early or runs long shows up in the snapshot comparison.
    Poison(game::kCurrentEntry - 16, 96);
    Put32(game::kSelection1, 3);
    Put32(game::kEntryWord, 9);
    const MemorySnapshot before({{game::kCurrentEntry - 16, 96}});
    const auto r = Call(game::kStartUp244F38, {entry, kLoadBuffer}, Returns::kWord);
    // Neither routine called here supplies this value: the read sets v0 to 0 and the word copy
    // leaves v0 alone. The -1 has to come from the entry itself.
    EXPECT_EQ(r.Word(), -1);
    EXPECT_EQ(GetBytes(game::kCurrentEntry, 64), GetBytes(kLoadBuffer + 64 * entry, 64));
    EXPECT_EQ(before.ChangesOutside({{game::kCurrentEntry, 64}}), "");
    EXPECT_EQ(Get32(game::kSelection1), 0xFFFFFFFFu);
    EXPECT_EQ(Get32(game::kEntryWord), entry);
    ASSERT_TRUE(CallsAre(s, {game::kReadFile, game::kCopyWords}));
    const auto& read = s.Calls(game::kReadFile)[0];
    // The last argument is 1 here, while the reload start and the picture read pass 0 in that
    // place for their background reads.
    EXPECT_EQ((std::vector<u64>{read.Arg(0), read.Arg(1), read.Arg(2), read.Arg(3)}),
              (std::vector<u64>{2100, kLoadBuffer, 0, 1}));
    EXPECT_EQ(read.Ra(), game::kStartUp244F38 + 16);
    const auto& copy = s.Calls(game::kCopyWords)[0];
    EXPECT_EQ((std::vector<u64>{copy.Arg(0), copy.Arg(1), copy.Arg(2)}),
              (std::vector<u64>{game::kCurrentEntry, kLoadBuffer + 64 * entry, 16}));
    EXPECT_EQ(copy.Ra(), game::kStartUp244F38 + 24);
  }
}

// The areas follow each other without gaps: the table takes 40 * 64 = 0xA00 bytes, the work area
// starts at 0xB90, and 0xB90 + 14224 gives 0x4320 for the word after it. The buffer is poisoned 32
// bytes beyond that, so a clear that runs too far is caught.
TEST(SubmenuModuleStart, LaysTheAreasOutAndClearsTheWorkAreaByteForByte) {
  struct Case {
    u32 selection1;
    u8 preselected, chosen;
  };
  // A first selection word of -1 means nothing was selected: byte 17 stays 0 and byte 19 becomes
  // 0xFF. With 7 in that word, byte 17 becomes 1 and byte 19 becomes 0.
  for (const Case& k : {Case{0xFFFFFFFF, 0, 0xFF}, Case{7, 1, 0}}) {
    SCOPED_TRACE(k.selection1);
    Rows rows({game::kModuleStart});
    StandIns s;
    AddZeroWords(s);
    Put32(game::kBufferBaseWord, kBufferBase);
    Poison(kBufferBase, 0x4340);
    Put32(game::kSelection1, k.selection1);
    Put32(game::kEntryWord, 5);
    const MemorySnapshot before({{kBufferBase, 0x4340}});
    const auto r = Call(game::kModuleStart, {}, Returns::kWordPair);
    EXPECT_EQ(r.v0, kWork);
    EXPECT_EQ(r.v1, 1u);
    EXPECT_EQ((std::vector<u32>{Get32(game::kEntryTableWord441600), Get32(game::kRevealTable),
                                Get32(game::kSubmenuState), Get32(game::kAfterWorkWord)}),
              (std::vector<u32>{kBufferBase, kBufferBase + 0xA00, kBufferBase + 0xB90, kBufferBase + 0x4320}));
    EXPECT_EQ(before.ChangesOutside({{kWork, kWorkSize}}), "") << "the entry table, header and what follows kept";
    std::vector<u8> expected(kWorkSize, 0);
    // After the clear only these bytes may be nonzero. Byte 1 is the state asked for, which the
    // driver enters on its next pass, and byte 18 is the reload flag that the list build clears
    // later. Byte 34 is the low byte of the little-endian cursor slot halfword, so byte 35 must
    // stay 0.
    expected[1] = 1;
    expected[17] = k.preselected;
    expected[18] = 1;
    expected[19] = k.chosen;
    expected[34] = 1;
    EXPECT_EQ(GetBytes(kWork, kWorkSize), expected);
    // The module start only reads the selection word, but it consumes the entry word: the 5 laid
    // above has to be replaced by -1 in both cases.
    EXPECT_EQ(Get32(game::kSelection1), k.selection1);
    EXPECT_EQ(Get32(game::kEntryWord), 0xFFFFFFFFu);
    ASSERT_TRUE(CallsAre(s, {game::kZeroFill}));
    EXPECT_EQ(s.Calls(game::kZeroFill)[0].Arg(0), kWork);
    EXPECT_EQ(s.Calls(game::kZeroFill)[0].Arg(1), 3556u);
    EXPECT_EQ(s.Calls(game::kZeroFill)[0].Ra(), game::kModuleStart + 16);
    EXPECT_EQ(s.Calls(game::kZeroFill)[0].Sp(), kTestSp - 16);
  }
}

// The driver's run over the fixture table: each handler call as "s<state>:<name>" in order.
struct Driver {
  StandIns s;
  std::vector<std::string> log;
  std::vector<u8> finish_results;  // step-finish results, one per call (the last repeats)
  std::vector<u8> update_results;
  std::vector<u32> read_done;      // completion word written by each poll (the last repeats)
  // The driver keeps the step start's result in byte 7 of the work area. With 1, the following
  // calls poll the read before they try the step finish; with 0, they go to the finish without a
  // poll.
  u8 start_result = 1;
  size_t finishes = 0, updates = 0, polls = 0;

  // The handlers capture this, so a Driver must stay where it is after Install: a copied or moved
  // one would still log into the old object.
  void Install() {
    // The order matches the six words of a state's row in the table. Words 0 to 3 are called by
    // the driver, words 4 and 5 by the draw step, so the index n serves both as the name and as
    // the word.
    static const char* const kNames[6] = {"start", "finish", "frame", "update", "draw0", "draw1"};
    for (u32 st = 1; st <= 2; ++st) {
      for (u32 n = 0; n < 6; ++n) {
        s.Add(Handler(st, n), [this, st, n](lifted::Context& c) {
          log.push_back("s" + std::to_string(st) + ":" + kNames[n]);
          // Only the step start, step finish and update have results that the driver acts on. The
          // frame and draw handlers leave v0 as they find it, which the register test relies on.
          if (n == 0) SetV0(c, start_result);
          if (n == 1) SetV0(c, Next(finish_results, finishes));
          if (n == 3) SetV0(c, Next(update_results, updates));
        });
      }
    }
    s.Add(game::kPoll, [this](lifted::Context&) {
      log.push_back("poll");
      // An empty script has to mean that the read is complete. Next gives 0 for an empty list,
      // which would keep the driver waiting before the finish for ever.
      Put32(game::kReadDone, read_done.empty() ? 1 : Next(read_done, polls));
    });
  }
  template <typename T>
  static u32 Next(const std::vector<T>& v, size_t& i) {
    // With an empty script the finish reports "not complete" and the update asks for state 0.
    // Otherwise the index keeps counting while the lookup is clamped: {1, 2, 2, 0} gives those
    // four results in turn, then 0 on each later call.
    if (v.empty()) return 0;
    const T value = v[std::min(i, v.size() - 1)];
    ++i;
    return value;
  }
  // One driver call; the handler calls it made.
  std::vector<std::string> Frame() {
    // Only the log starts afresh. The script positions carry over from frame to frame, so one list
    // of results describes a whole run.
    log.clear();
    Call(game::kHubSubScreenDriver, {}, Returns::kWord);
    return log;
  }
};

using Log = std::vector<std::string>;

void StartedAtState1() {
  LayWorkArea();
  // With the flag set the driver skips the module start and uses the work area as laid. Byte 0
  // (current state) is still 0 and byte 1 (state asked for) is 1, so the first Frame is the one
  // that enters state 1.
  Put32(game::kSetUpFlag, 1);
}

TEST(SubmenuStateDriver, FirstCallStartsTheModuleThenEntersState1) {
  // Both routines run for real here, since the driver itself has to call the module start while
  // the set-up flag is 0. The step counts of 1 and the poisoned buffer mean that the values read
  // below come from that start and this one pass.
  Rows rows({game::kHubSubScreenDriver, game::kModuleStart});
  Driver d;
  d.Install();
  AddZeroWords(d.s);
  LayStateTable({{1, 1}, {2, 1}});
  Put32(game::kBufferBaseWord, kBufferBase);
  Put32(game::kSetUpFlag, 0);
  Put32(game::kSelection1, 0xFFFFFFFF);
  Poison(kBufferBase, 0x4320);
  const auto r = Call(game::kHubSubScreenDriver, {}, Returns::kWord);
  EXPECT_EQ(Get32(game::kSetUpFlag), 1u);
  EXPECT_EQ(d.log, (Log{"s1:frame", "s1:start"}));
  EXPECT_EQ(r.Word(), 1) << "v0 = the new call counter";
  // In order: the current state has caught up with the state asked for, the step has been started,
  // and a read is to be polled before its finish.
  EXPECT_EQ((std::vector<u32>{Get8(kWork + 0), Get8(kWork + 1), Get8(kWork + 6), Get8(kWork + 7)}),
            (std::vector<u32>{1, 1, 1, 1}));
  EXPECT_EQ(Get32(kWork + 20), 1u);
  EXPECT_EQ(Get32(kWork + 12), 1u);
  EXPECT_EQ(Get32(kWork + 8), 0u);
  ASSERT_EQ(d.s.Calls(game::kZeroFill).size(), 1u);
  EXPECT_EQ(d.s.Calls(game::kZeroFill)[0].Ra(), game::kModuleStart + 16);
}

// The step counter at +5 goes up with each finish call, whatever its result. While it is below the
// step count of 3, a finish of 0 leads to another start on the next call. Once it reaches 3 there
// are no more starts, and the finish is simply repeated until it returns nonzero. The set-up
// therefore ends by the finish result, not by the count.
TEST(SubmenuStateDriver, RunsThreeStepsWithReadsThenTheUpdatePhase) {
  Rows rows({game::kHubSubScreenDriver});
  Driver d;
  d.Install();
  LayStateTable({{1, 3}});
  StartedAtState1();
  d.finish_results = {0, 0, 0, 0, 1};
  d.update_results = {1};
  d.read_done = {0, 1};
  const std::vector<Log> expected = {
      {"s1:frame", "s1:start"},
      {"s1:frame", "poll"},  // the read has not ended
      {"s1:frame", "poll", "s1:finish"},
      {"s1:frame", "s1:start"},
      {"s1:frame", "poll", "s1:finish"},
      {"s1:frame", "s1:start"},
      {"s1:frame", "poll", "s1:finish"},  // the third step: no further start
      {"s1:frame", "poll", "s1:finish"},
      {"s1:frame", "poll", "s1:finish", "s1:update"},  // complete: the update in the same call
      {"s1:frame", "s1:update"},
  };
  for (size_t f = 0; f < expected.size(); ++f) {
    SCOPED_TRACE(f);
    EXPECT_EQ(d.Frame(), expected[f]);
  }
  // Five finish calls were made, so the counter stands at 5 although the state has 3 steps. The
  // update counter at +8 is 2, while +20 and +12 counted all ten frames.
  EXPECT_EQ(Get8(kWork + 5), 5u);
  EXPECT_EQ(Get8(kWork + 2), 1u);
  EXPECT_EQ(Get32(kWork + 8), 2u);
  EXPECT_EQ(Get32(kWork + 20), 10u);
  EXPECT_EQ(Get32(kWork + 12), 10u);
}

TEST(SubmenuStateDriver, AStateWithoutAStepStartNeitherWaitsNorDrawsWhileStepsRemain) {
  Rows rows({game::kHubSubScreenDriver, game::kDrawStep245268});
  Driver d;
  d.Install();
  // The step count is 2 but the first finish returns 1, so the set-up is complete with a step
  // still to go. As no start handler ran, byte 7 is 0 and the finish comes without a poll.
  LayStateTable({{1, 2}}, /*no_start=*/true);
  StartedAtState1();
  d.finish_results = {1};
  d.update_results = {1};
  EXPECT_EQ(d.Frame(), (Log{"s1:frame"}));
  EXPECT_EQ(Get8(kWork + 7), 0u);
  EXPECT_EQ(d.Frame(), (Log{"s1:frame", "s1:finish", "s1:update"}));
  EXPECT_EQ(Get8(kWork + 6), 0u) << "a step remains: the step counter is below 2";
  EXPECT_EQ(d.Frame(), (Log{"s1:frame", "s1:update"}));
  d.log.clear();
  // Byte 2 says the set-up is complete, but the started byte at +6 is 0. The draw step needs both,
  // so it returns 0 and calls no handler even while updates are running.
  EXPECT_EQ(Call(game::kDrawStep245268, {0, 1}, Returns::kWord).Word(), 0);
  EXPECT_TRUE(d.log.empty());
}

TEST(SubmenuStateDriver, ChangesStateOnTheNextCallKeepsItOnItsOwnNumberAndIdlesInState0) {
  Rows rows({game::kHubSubScreenDriver, game::kDrawStep245268});
  Driver d;
  d.Install();
  LayStateTable({{1, 1}, {2, 1}});
  StartedAtState1();
  d.finish_results = {1};
  // The update's result is the number of the state wanted next. 1 keeps state 1, the first 2
  // leaves it, the second 2 keeps state 2, and 0 goes to the idle state. A change is only noted in
  // byte 1 and takes effect at the start of the next call.
  d.update_results = {1, 2, 2, 0};
  d.start_result = 0;
  d.Frame();
  EXPECT_EQ(d.Frame(), (Log{"s1:frame", "s1:finish", "s1:update"}));  // keeps state 1
  EXPECT_EQ(d.Frame(), (Log{"s1:frame", "s1:update"}));                 // asks for 2
  EXPECT_EQ(Get8(kWork + 1), 2u);
  // These bytes are 0 after a run like this one, so they are given other values to show that
  // entering a state really clears them.
  Put8(kWork + 3, 9);
  Put8(kWork + 4, 9);
  EXPECT_EQ(d.Frame(), (Log{"s2:frame", "s2:start"}));
  EXPECT_EQ((std::vector<u32>{Get8(kWork + 0), Get8(kWork + 2), Get8(kWork + 3), Get8(kWork + 4), Get8(kWork + 5)}),
            (std::vector<u32>{2, 0, 0, 0, 0}));
  EXPECT_EQ(Get32(kWork + 8), 0u);
  EXPECT_EQ(Get32(kWork + 20), 1u);
  EXPECT_EQ(d.Frame(), (Log{"s2:frame", "s2:finish", "s2:update"}));  // keeps 2
  EXPECT_EQ(d.Frame(), (Log{"s2:frame", "s2:update"}));                 // asks for 0
  EXPECT_EQ(Get32(kWork + 8), 2u);
  EXPECT_EQ(d.Frame(), Log{});
  EXPECT_EQ(d.Frame(), Log{});
  EXPECT_EQ(Get8(kWork + 0), 0u);
  // The eight driver calls since the work area was laid are all counted, the two idle ones
  // included. Unlike the counters at +8 and +20, this one is not reset by a state change.
  EXPECT_EQ(Get32(kWork + 12), 8u) << "the call counter goes on in the idle state";
  d.log.clear();
  Call(game::kDrawStep245268, {1, 7});
  EXPECT_TRUE(d.log.empty());
  // The field word is stored before the state is looked at, so it changes even when nothing is
  // drawn.
  EXPECT_EQ(Get32(game::kFieldWord), 7u);
}

TEST(SubmenuStateDriver, CountersStopAtMinusOneAndTheStepCounterWrapsAsAByte) {
  Rows rows({game::kHubSubScreenDriver});
  Driver d;
  d.Install();
  LayStateTable({{1, 1}});
  StartedAtState1();
  d.start_result = 0;
  d.finish_results = {0};
  d.Frame();
  // The 32-bit counters stop at 0xFFFFFFFF, while the byte at +5 has no such stop: 255 + 1 becomes
  // 0. As 0 is below the step count of 1, the started byte is cleared and the next call starts the
  // step over again.
  Put32(kWork + 20, 0xFFFFFFFF);
  Put8(kWork + 5, 255);
  Put8(kWork + 6, 1);
  EXPECT_EQ(d.Frame(), (Log{"s1:frame", "s1:finish"}));
  EXPECT_EQ(Get32(kWork + 20), 0xFFFFFFFFu);
  EXPECT_EQ(Get8(kWork + 5), 0u);
  EXPECT_EQ(Get8(kWork + 6), 0u) << "0 is below the step count 1 again";
  EXPECT_EQ(d.Frame(), (Log{"s1:frame", "s1:start"}));
  d.finish_results = {1};
  d.finishes = 0;
  d.update_results = {1};
  d.Frame();
  Put32(kWork + 8, 0xFFFFFFFF);
  EXPECT_EQ(d.Frame(), (Log{"s1:frame", "s1:update"}));
  EXPECT_EQ(Get32(kWork + 8), 0xFFFFFFFFu);
}

TEST(SubmenuStateDriver, HandlersSeeTheGamesRegistersAndTheSavedFrame) {
  Rows rows({game::kHubSubScreenDriver});
  Driver d;
  d.Install();
  LayStateTable({{1, 2}});
  StartedAtState1();
  d.finish_results = {1};
  d.update_results = {1};
  d.read_done = {1};
  d.s.Add(game::kPoll, [](lifted::Context& c) {
    Put32(game::kReadDone, 1);
    c.gpr[lifted::kA0] = 0x1234;  // what the poll leaves in a0 reaches the step-finish handler
  });
  d.Frame();  // frame (state change), start
  d.Frame();  // frame, poll, finish, update
  // A row is six words, so state 1 lies 24 bytes into the table. The same 24 is expected in s1 and
  // as the update's second argument.
  const u32 row = game::kStateTable4270D0 + 24;
  const u32 frame_sp = kTestSp - 64;
  // The index picks the nth call of that handler, since the frame handler runs in both frames. A
  // v0 or v1 of 0 means that the register is not checked, not that it must be 0.
  struct Expect {
    u32 handler, index;
    u64 a0, v0, v1;
    u32 ra;
  };
  for (const Expect& e : {Expect{Handler(1, 2), 0, kWork, row, 0, game::kHubSubScreenDriver + 24},
                          Expect{Handler(1, 0), 0, kWork, 0, kWork, game::kHubSubScreenDriver + 32},
                          Expect{Handler(1, 2), 1, 1, row, 0, game::kHubSubScreenDriver + 24},
                          Expect{Handler(1, 1), 0, 0x1234, 0, row, game::kHubSubScreenDriver + 48},
                          Expect{Handler(1, 3), 0, kWork, 0, row, game::kHubSubScreenDriver + 56}}) {
    SCOPED_TRACE(e.handler);
    const auto& call = d.s.Calls(e.handler)[e.index];
    EXPECT_EQ(call.Arg(0), e.a0);
    if (e.v0 != 0) {
      EXPECT_EQ(call.gpr[lifted::kV0], e.v0);
    }
    if (e.v1 != 0) {
      EXPECT_EQ(call.gpr[lifted::kV1], e.v1);
    }
    EXPECT_EQ(call.Ra(), e.ra);
    EXPECT_EQ(call.Sp(), frame_sp);
    // These registers hold the table address and the row offset across the handler calls. The
    // driver reads them again after a handler returns, so a handler must preserve them as the
    // calling convention demands.
    EXPECT_EQ((std::vector<u64>{call.gpr[lifted::kS0], call.gpr[lifted::kS1], call.gpr[lifted::kS2]}),
              (std::vector<u64>{0x4270D0, 24, 0x420000}));
    // The caller's s0 to s2 and the return address must already be in the frame at each handler
    // call, because the driver overwrites those registers and has to restore them on its way out.
    EXPECT_EQ(call.StackSlot(0), Canary(lifted::kS0));
    EXPECT_EQ(call.StackSlot(2), Canary(lifted::kS1));
    EXPECT_EQ(call.StackSlot(4), Canary(lifted::kS2));
    EXPECT_EQ(call.StackSlot(6), kReturnSentinel);
  }
  EXPECT_EQ(d.s.Calls(Handler(1, 3))[0].Arg(1), 24u);
  EXPECT_EQ(d.s.Calls(game::kPoll)[0].Ra(), game::kHubSubScreenDriver + 40);
}

TEST(SubmenuDrawStep, CallsThePassHandlerOnceTheSetUpIsCompleteAndTheStepStarted) {
  // Pass 0 selects word 4 of the row and any other pass word 5. The 5 shows that the pass is
  // tested against zero and not used as an index, which would run into the next rows.
  for (u32 pass : {0u, 1u, 5u}) {
    SCOPED_TRACE(pass);
    Rows rows({game::kDrawStep245268});
    Driver d;
    d.Install();
    LayStateTable({{1, 1}, {2, 1}});
    LayWorkArea();
    Put8(kWork + 0, 2);
    Put8(kWork + 2, 1);
    Put8(kWork + 6, 1);
    Call(game::kDrawStep245268, {pass, 1});
    EXPECT_EQ(Get32(game::kFieldWord), 1u);
    const u32 handler = Handler(2, pass == 0 ? 4 : 5);
    ASSERT_TRUE(CallsAre(d.s, {handler}));
    const auto& call = d.s.Calls(handler)[0];
    // State 2's row lies at 2 * 24 = 48. The handler also finds its own address in a0 and the
    // state number in a1, left there by the lookup.
    EXPECT_EQ((std::vector<u64>{call.gpr[lifted::kV0], call.gpr[lifted::kV1], call.Arg(0), call.Arg(1)}),
              (std::vector<u64>{game::kStateTable4270D0 + 48, 48, handler, 2}));
    EXPECT_EQ(call.Ra(), game::kDrawStep245268 + 16);
    EXPECT_EQ(call.Sp(), kTestSp - 16);
  }
  // Either byte alone is not enough: a completed set-up without a started step, or a started step
  // without a completed set-up, draws nothing and returns 0.
  for (auto [done, started] : {std::pair<u8, u8>{0, 1}, {1, 0}}) {
    Rows rows({game::kDrawStep245268});
    Driver d;
    d.Install();
    LayStateTable({{1, 1}});
    LayWorkArea();
    Put8(kWork + 0, 1);
    Put8(kWork + 2, done);
    Put8(kWork + 6, started);
    EXPECT_EQ(Call(game::kDrawStep245268, {0, 0}, Returns::kWord).Word(), 0);
    EXPECT_TRUE(d.s.Order().empty());
  }
}

}  // namespace
}  // namespace zo2zori::testing
