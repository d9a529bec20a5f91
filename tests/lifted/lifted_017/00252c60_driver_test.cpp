// Tests of the hub submenu's first-frame set-up, driver and draw step
// (generated/guest/lifted_017/00252c60.cpp), over a handler table of recording stand-ins laid in
// guest memory at the table's address; expected values worked by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// Guest entry addresses of the per-frame driver and of the draw step. Both pick their handler from
// the table row of the record's current state.
constexpr u32 kDriver = 0x00253CB0, kDraw = 0x00253ED8;

constexpr u32 kBase = 0x00800008;  // the work area; B + 0x3E7F0 is not 16-aligned
// The record follows the list's 0x1400 bytes and the machine area. Both offsets are from the work
// area, so moving kBase moves everything with it.
constexpr u32 kR = kBase + 0x1570;
constexpr u32 kAreasEnd = 0x00870000;

// Stand-in routines of the handler table: state s, slot k at kHandlers + 0x100 * s + 4 * k.
constexpr u32 kHandlers = 0x00700000;
// Gives each state and slot its own address, so a recorded call names its handler. This spacing is
// the test's own; the table holding these addresses has rows of 24 bytes.
constexpr u32 Handler(u32 s, u32 k) { return kHandlers + 0x100 * s + 4 * k; }
// In the order of the six words of a table row; the index is the slot number k.
const char* const kSlotNames[] = {"start", "finish", "frame", "run", "draw1", "draw2"};

// The fill really clears memory, as the set-up test compares the whole record byte by byte. a1
// counts words, not bytes.
void FillWords(Context& c) {
  const u32 at = static_cast<u32>(c.gpr[lifted::kA0]), n = static_cast<u32>(c.gpr[lifted::kA1]);
  for (u32 i = 0; i < n; ++i) Put32(at + 4 * i, 0);
  c.gpr[lifted::kV0] = ~0ull;
}

// One prize fixture: chosen is the index into kMarks or -1 for none, and paid and given are the
// marks expected at +38 and +39.
struct PrizeCase {
  const char* name;
  i32 chosen;
  u8 mark;
  u16 money_units;
  i16 item;
  u32 money_before, money_after;
  u8 paid, given;
  std::vector<u64> give;  // a0, a1, a2 of the item call, or empty
};

// A prize is due only when an entry is chosen and bit 0 of its mark is set, so mark 3 pays and
// mark 2 doesn't. Money is added in hundreds and held at 9999999: 9999950 + 100 gives 9999999.
// Item code -1 means no item. Other codes split by 100 with the sign kept, so 1205 gives 12 and 5,
// -250 gives -2 and -50, and code 0 still hands out an item.
TEST(HubSubmenuSetUp, LaysOutTheWorkAreaClearsTheRecordAndPaysThePrize) {
  // clang-format off
  const std::vector<PrizeCase> cases = {
      {"no choice", -1, 1, 5, 1205, 1000, 1000, 0, 0, {}},
      {"mark bit clear", 3, 2, 5, 1205, 1000, 1000, 0, 0, {}},
      {"money and item", 3, 1, 5, 1205, 1000, 1500, 1, 1, {1, 12, 5}},
      {"money capped", 4, 1, 1, -1, 9999950, 9999999, 1, 0, {}},
      {"no money, negative item code", 4, 3, 0, -250, 1000, 1000, 0, 1,
       {1, Arg32(static_cast<u32>(-2)), Arg32(static_cast<u32>(-50))}},
      {"item code 0", 0, 1, 0, 0, 7, 7, 0, 1, {1, 0, 0}},
  };
  // clang-format on
  for (const PrizeCase& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kSubmenuSetUp253B20});
    StandIns s;
    s.Strict({game::kSubmenuSetUp253B20});
    s.Add(game::kPreviewAreas, StandIns::Returns(kAreasEnd));
    s.Add(game::kZeroFill, FillWords);
    s.Add(game::kGiveItem);
    s.Add(game::kReadPicture);
    Put32(game::kWorkArea, kBase);
    // A non-zero pattern, so any byte the set-up fails to clear shows up in the comparison.
    Poison(kR, 0x6900, 0x5A);
    Put32(game::kChosen, static_cast<u32>(k.chosen));
    // Without a choice there is no mark to write; -1 is not an index into kMarks.
    if (k.chosen >= 0) Put8(game::kMarks + static_cast<u32>(k.chosen), k.mark);
    Put16(game::kPrizeMoney, k.money_units);
    Put16(game::kPrizeItem, static_cast<u16>(k.item));
    Put32(game::kProgress, k.money_before);
    Put32(game::kProgressCounter, 40);
    const CallResult r = Call(game::kSubmenuSetUp253B20, {}, Returns::kWord);
    EXPECT_EQ(r.Word(), -1);
    EXPECT_EQ(Get32(game::kMachineWord), kBase + 0x1400);
    EXPECT_EQ(Get32(game::kEntriesWord), kBase);
    EXPECT_EQ(Get32(game::kHubPreviewWork), kR);
    EXPECT_EQ(Get32(game::kFreeAddress), kAreasEnd);
    ASSERT_EQ(s.Calls(game::kPreviewAreas).size(), 1u);
    EXPECT_EQ(s.Calls(game::kPreviewAreas)[0].Arg(0), kBase + 0x3E7F0);
    EXPECT_EQ(s.Calls(game::kPreviewAreas)[0].Ra(), 0x00253B5Cu);
    ASSERT_EQ(s.Calls(game::kZeroFill).size(), 1u);
    EXPECT_EQ(s.Calls(game::kZeroFill)[0].Arg(0), kR);
    // 62624 words are 0x3D280 bytes. From the record at +0x1570 they reach +0x3E7F0, exactly where
    // the preview areas begin, so a change to one of these numbers means changing the others.
    EXPECT_EQ(s.Calls(game::kZeroFill)[0].Arg(1), 62624u);
    EXPECT_EQ(s.Calls(game::kZeroFill)[0].Ra(), 0x00253B6Cu);
    ASSERT_EQ(s.Calls(game::kReadPicture).size(), 1u);
    EXPECT_EQ(s.Calls(game::kReadPicture)[0].Ra(), 0x00253C94u);
    // The record: the defaults, the prize marks, the addresses; zero elsewhere.
    std::vector<u8> expected(0x6900, 0);
    // The starting values the later steps rely on: next state 1, the flag at +18 that makes the
    // start step read the file, and row 1 selected at +34.
    expected[1] = 1;
    expected[18] = 1;
    expected[34] = 1;
    expected[38] = k.paid;
    expected[39] = k.given;
    // Both addresses are stored as words, lowest byte first.
    for (u32 b = 0; b < 4; ++b) {
      expected[24 + b] = static_cast<u8>((kBase + 0x300000) >> (8 * b));
      expected[0x6898 + b] = static_cast<u8>(kAreasEnd >> (8 * b));
    }
    EXPECT_EQ(GetBytes(kR, 0x6900), expected);
    EXPECT_EQ(Get32(game::kProgress), k.money_after);
    // The choice is reset in every case, paid or not, so a second set-up can't pay the same prize
    // again.
    EXPECT_EQ(Get32(game::kChosen), 0xFFFFFFFFu);
    if (k.give.empty()) {
      EXPECT_TRUE(s.Calls(game::kGiveItem).empty());
      EXPECT_EQ(Get32(game::kProgressCounter), 40u);
    } else {
      ASSERT_EQ(s.Calls(game::kGiveItem).size(), 1u);
      const RecordedCall& give = s.Calls(game::kGiveItem)[0];
      EXPECT_EQ((std::vector<u64>{give.Arg(0), give.Arg(1), give.Arg(2)}), k.give);
      EXPECT_EQ(give.Ra(), 0x00253C7Cu);
      // Only an item raises the counter; a prize of money alone leaves it at 40.
      EXPECT_EQ(Get32(game::kProgressCounter), 41u);
    }
  }
}

// A handler table for states 1 and 2 of stand-ins that record their calls into a log (as
// "<slot><state>") and return the value scripted for them.
struct Table {
  // The handlers keep a pointer to this Table, so it must stay where it was built while they can
  // be called. log, a0, a1 and ra grow together: index n in each belongs to the same call.
  StandIns s;
  std::vector<std::string> log;
  std::vector<u64> a0, a1;
  std::vector<u32> ra;

  Table(std::initializer_list<u32> run_for_real) {
    s.Strict(run_for_real);
    // All handlers answer 0 until a test calls Reply again for the slot. For start and finish 0
    // means there is nothing to wait for and not ready yet; for run it is the next state.
    for (u32 state = 1; state <= 2; ++state) {
      for (u32 k = 0; k < 6; ++k) {
        Put32(game::kStateTable427CB0 + 24 * state + 4 * k, Handler(state, k));
        Reply(state, k, 0);
      }
    }
    s.Add(game::kPoll);
    s.Add(game::kSubmenuSetUp253B20);
  }
  void Reply(u32 state, u32 k, u64 v0) { Reply(state, k, std::vector<u64>{v0}); }
  // Each call takes the next value and the last one repeats, so {1, 0x102} answers 1 once and
  // 0x102 from then on. The list must hold at least one value. The call count is shared, so it
  // survives copies of the handler.
  void Reply(u32 state, u32 k, std::vector<u64> v0s) {
    const std::string name = std::string(kSlotNames[k]) + std::to_string(state);
    auto replies = std::make_shared<std::vector<u64>>(std::move(v0s));
    auto calls = std::make_shared<size_t>(0);
    s.Add(Handler(state, k), [this, name, replies, calls](Context& c) {
      log.push_back(name);
      a0.push_back(c.gpr[lifted::kA0]);
      a1.push_back(c.gpr[lifted::kA1]);
      ra.push_back(static_cast<u32>(c.gpr[lifted::kRa]));
      const size_t n = std::min(*calls, replies->size() - 1);
      ++*calls;
      c.gpr[lifted::kV0] = (*replies)[n];
    });
  }
};

// A record in state `state` (0: just set up, next state 1), the set-up done.
void LayState(u32 state, u32 next) {
  Poison(kR, 64, 0);
  // The driver compares the current state at +0 with the next state at +1. When they differ, its
  // next call enters the new state.
  Put8(kR + 0, static_cast<u8>(state));
  Put8(kR + 1, static_cast<u8>(next));
  Put32(game::kHubPreviewWork, kR);
  Put32(game::kSetUpDone, 1);
  Put32(game::kReadDone, 0);
  // Clears the step limits of states 0 to 3, so a test that wants a limit has to set it after this
  // call.
  for (u32 s = 0; s < 4; ++s) Put32(game::kStepCounts + 4 * s, 0);
}

// One frame of the driver. The result is the total frame count, which is also kept at +12 of the
// record.
u64 Drive() { return Call(kDriver, {}, Returns::kWord).v0; }

TEST(HubSubmenuDriver, TheFirstCallRunsTheSetUpAndEntersStateOne) {
  Rows rows({kDriver});
  Table t({kDriver});
  // Stands for the real set-up by laying a record with state 0 and next state 1.
  t.s.Add(game::kSubmenuSetUp253B20, [](Context&) { LayState(0, 1); });
  Put32(game::kSetUpDone, 0);
  // A useless pointer before the set-up, so the driver only works if it loads the record's address
  // after the set-up has run.
  Put32(game::kHubPreviewWork, 0x12345678);
  EXPECT_EQ(Drive(), 1u);
  EXPECT_EQ(t.s.Calls(game::kSubmenuSetUp253B20)[0].Ra(), 0x00253CD4u);
  EXPECT_EQ(Get32(game::kSetUpDone), 1u);
  EXPECT_EQ(t.log, (std::vector<std::string>{"frame1", "start1"}));
  EXPECT_EQ(t.a0, (std::vector<u64>{kR, kR}));  // the frame routine gets R on the change
  EXPECT_EQ(t.ra, (std::vector<u32>{0x00253D5C, 0x00253DBC}));
  EXPECT_EQ(Get8(kR + 0), 1u);
  EXPECT_EQ(Get8(kR + 5), 1u);
  EXPECT_EQ(Get32(kR + 12), 1u);
  EXPECT_EQ(Get32(kR + 20), 1u);
}

// A start result of 1 makes the driver poll until kReadDone is set. The first call runs start, the
// next two only the frame routine, and the fourth finish and run together, since finish answers 1.
// After five calls the run count at +8 is 2, while the counts at +12 and +20 are 5.
TEST(HubSubmenuDriver, PreparationWaitsForTheReadThenRunsInTheSameFrame) {
  Rows rows({kDriver});
  Table t({kDriver});
  LayState(0, 1);
  t.Reply(1, 0, 1);          // start: wait for the read
  t.Reply(1, 1, 1);          // finish: ready at once
  t.Reply(1, 3, 1);          // run: stay in state 1
  int polls = 0;
  t.s.Add(game::kPoll, [&polls](Context&) {
    if (++polls == 3) Put32(game::kReadDone, 1);
  });
  for (int f = 0; f < 5; ++f) Drive();
  EXPECT_EQ(t.log, (std::vector<std::string>{"frame1", "start1", "frame1", "frame1", "frame1", "finish1", "run1",
                                             "frame1", "run1"}));
  ASSERT_EQ(t.s.Calls(game::kPoll).size(), 3u);
  EXPECT_EQ(t.s.Calls(game::kPoll)[0].Ra(), 0x00253DE4u);
  EXPECT_EQ(t.a0[2], 1u);  // the frame routine gets the state number when nothing changed
  EXPECT_EQ(t.ra[5], 0x00253E0Cu);
  EXPECT_EQ(t.ra[6], 0x00253E80u);
  // The run routine gets the byte offset of its table row in a1: state 1 x 24.
  EXPECT_EQ(t.a1[6], 24u);
  EXPECT_EQ(Get32(kR + 8), 2u);
  EXPECT_EQ(Get32(kR + 20), 5u);
  EXPECT_EQ(Get32(kR + 12), 5u);
  EXPECT_EQ(Get8(kR + 6), 1u);
}

// With start answering 0, each frame makes one step: start, then finish in the next. While finish
// answers 0, the pair repeats up to the state's limit, and after that finish is asked alone. Limit
// 3 gives three pairs in six frames and then two finishes; limits 0 and 1 both give a single
// start.
TEST(HubSubmenuDriver, TheStepLimitRepeatsStartAndFinishThenTheFinishAlone) {
  struct LimitCase {
    i32 limit;
    std::vector<std::string> steps;  // start and finish calls over 8 frames
  };
  const std::vector<LimitCase> cases = {
      {3, {"start1", "finish1", "start1", "finish1", "start1", "finish1", "finish1", "finish1"}},
      {1, {"start1", "finish1", "finish1", "finish1", "finish1", "finish1", "finish1", "finish1"}},
      {0, {"start1", "finish1", "finish1", "finish1", "finish1", "finish1", "finish1", "finish1"}},
  };
  for (const LimitCase& k : cases) {
    SCOPED_TRACE(k.limit);
    Rows rows({kDriver});
    Table t({kDriver});
    LayState(0, 1);
    Put32(game::kStepCounts + 4, static_cast<u32>(k.limit));
    for (int f = 0; f < 8; ++f) Drive();
    std::vector<std::string> steps;
    for (const std::string& name : t.log) {
      // The frame routine runs in every frame and would only hide the order of the steps.
      if (name != "frame1") steps.push_back(name);
    }
    EXPECT_EQ(steps, k.steps);
    EXPECT_TRUE(t.s.Calls(game::kPoll).empty());
  }
}

// The run result's low byte becomes the next state, so 0x102 selects state 2. The current state at
// +0 keeps its value until the following call, which runs the new state's frame and start routines
// instead of run.
TEST(HubSubmenuDriver, TheRunRoutinesResultChangesTheStateOnTheNextCall) {
  Rows rows({kDriver});
  Table t({kDriver});
  LayState(1, 1);
  // Marks state 1 as prepared, so the first call goes straight to run.
  Put8(kR + 2, 1);
  Put32(kR + 8, 0xFFFFFFFF);  // a counter a handler stopped
  Put32(kR + 20, 7);
  t.Reply(1, 3, std::vector<u64>{1, 0x102});  // stay, then state 2 (low byte)
  Drive();
  // A run count of 0xFFFFFFFF is left alone instead of wrapping to 0, while the state's frame
  // count at +20 goes on.
  EXPECT_EQ(Get32(kR + 8), 0xFFFFFFFFu);
  EXPECT_EQ(Get32(kR + 20), 8u);
  Drive();
  EXPECT_EQ(Get8(kR + 1), 2u);
  EXPECT_EQ(Get8(kR + 0), 1u);
  // Junk in the per-state bytes shows that entering a state resets them: +2 to +7 become 0 except
  // +5, which is 1. The total at +12 isn't reset and reaches 3.
  for (u32 off = 3; off <= 7; ++off) Put8(kR + off, 9);
  Drive();
  EXPECT_EQ(t.log, (std::vector<std::string>{"frame1", "run1", "frame1", "run1", "frame2", "start2"}));
  EXPECT_EQ(Get8(kR + 0), 2u);
  EXPECT_EQ(GetBytes(kR + 2, 6), (std::vector<u8>{0, 0, 0, 1, 0, 0}));
  EXPECT_EQ(Get32(kR + 8), 0u);
  EXPECT_EQ(Get32(kR + 20), 1u);
  EXPECT_EQ(Get32(kR + 12), 3u);
}

// With both state bytes 0 no handler runs, not even the frame routine; the total goes from 41 to
// 42 and is returned.
TEST(HubSubmenuDriver, StateZeroOnlyCountsFrames) {
  Rows rows({kDriver});
  Table t({kDriver});
  LayState(0, 0);
  Put32(kR + 12, 41);
  EXPECT_EQ(Drive(), 42u);
  EXPECT_TRUE(t.log.empty());
  EXPECT_TRUE(t.s.Order().empty());
}

// The first argument picks the draw routine, slot 4 for 0 and slot 5 for 1; the second is stored
// in kFieldWord. In state 0 that store is the only effect.
TEST(HubSubmenuDraw, CallsTheRowsDrawRoutineOfThePass) {
  Rows rows({kDraw});
  Table t({kDraw});
  LayState(0, 1);
  const MemorySnapshot before({{kR, 64}, {game::kFieldWord, 4}});
  Call(kDraw, {0, 1});
  EXPECT_TRUE(t.log.empty());
  EXPECT_EQ(before.ChangesOutside({{game::kFieldWord, 4}}), "");
  EXPECT_EQ(Get32(game::kFieldWord), 1u);
  LayState(2, 2);
  Call(kDraw, {0, 0});
  Call(kDraw, {1, 1});
  // Slot name followed by state: draw1 of state 2, then draw2 of state 2. Each routine gets its
  // own address in a0 and the state in a1.
  EXPECT_EQ(t.log, (std::vector<std::string>{"draw12", "draw22"}));
  EXPECT_EQ(t.a0, (std::vector<u64>{Handler(2, 4), Handler(2, 5)}));
  EXPECT_EQ(t.a1, (std::vector<u64>{2, 2}));
  EXPECT_EQ(t.ra, (std::vector<u32>{0x00253F18, 0x00253F3C}));
  EXPECT_EQ(Get32(game::kFieldWord), 1u);
}

}  // namespace
