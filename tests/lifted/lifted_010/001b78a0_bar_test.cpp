// The bar object's table operations at their interface: find, close request, hide and show over
// tables of entries laid by hand, and the close routine and destroy with a recording stand-in for
// the heap free. Expected values follow the tables' rules (entries 0, 1, 2 in order, the overflow
// word for the close routine and destroy only).
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

// Guest address of the close routine. The removal tests also measure the return address of its
// heap free call from here.
constexpr u32 kClose = 0x001B78A0;
// Offsets into the 1232-byte bar block: the byte that hide sets and show clears, the byte a close
// request sets, and the byte that must be set before the close routine frees the block.
constexpr u32 kBlockSize = 1232, kHidden = 1200, kRequest = 1213, kFinished = 1219;

// A bar block with id at +0, its flag bytes 0.
u32 Bar(FixtureHeap& heap, u32 id) { return heap.Record(kBlockSize, {U32(0, id)}); }

// Writes all four words, so nothing of an earlier table survives. A word holds the guest address
// of a bar block, or 0 for a free entry.
void LayTable(u32 e0, u32 e1, u32 e2, u32 overflow) {
  Put32(game::kBarTable + 0, e0);
  Put32(game::kBarTable + 4, e1);
  Put32(game::kBarTable + 8, e2);
  Put32(game::kBarTable + 12, overflow);
}

// Each case runs the routines in a row on one table, so every step starts from what the one before
// left. A free entry does not end the search: with entry 0 at 0, the bar in entry 1 is still
// found.
TEST(BarTable, FindRequestHideAndShowActOnTheFirstMatchingEntry) {
  Rows rows({game::kFindBar, game::kCloseBar, game::kBarFlagOn, game::kBarFlagOff});
  struct Case {
    const char* name;
    int holder;  // -1: none of entries 0-2 holds id 411 (3: only the overflow word)
    bool twice;  // entry 2 holds a second bar of the same id
  };
  const Case cases[] = {{"empty", -1, false}, {"entry 0", 0, false}, {"entry 1 after a free 0", 1, false},
                        {"entry 2", 2, false}, {"overflow only", 3, false}, {"same id twice", 1, true}};
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    FixtureHeap heap;
    const u32 other = Bar(heap, 12);
    const u32 bar = Bar(heap, 411), twin = Bar(heap, 411);
    u32 words[4] = {0, 0, 0, 0};
    // Entries below the holder are filled so that the search has to pass them. Holder 2 gives
    // {other, other, bar, 0}, holder 1 with a twin gives {0, bar, twin, 0}, and holder 3 leaves
    // the first three words 0.
    if (t.holder >= 1 && t.holder <= 2) words[0] = t.holder == 1 ? 0 : other;
    if (t.holder == 2) words[1] = other;
    if (t.holder >= 0) words[t.holder] = bar;
    if (t.twice) words[2] = twin;
    LayTable(words[0], words[1], words[2], words[3]);
    const bool found = t.holder >= 0 && t.holder <= 2;
    MemorySnapshot snapshot({{FixtureHeap::kDefaultBase, 3 * kBlockSize}, {game::kBarTable, 16}});

    // Find answers 1 for a hit in whichever entry, not the entry's index, and -1 for a miss. The
    // other three routines answer 0 for a miss.
    EXPECT_EQ(Call(game::kFindBar, {411}, Returns::kWord).Word(), found ? 1 : -1);
    EXPECT_EQ(Call(game::kBarFlagOn, {411}, Returns::kWord).Word(), found ? 1 : 0);
    if (found) {
      EXPECT_EQ(Get8(bar + kHidden), 1u);
    }
    EXPECT_EQ(Call(game::kBarFlagOn, {411}, Returns::kWord).Word(), found ? 1 : 0);
    EXPECT_EQ(Call(game::kBarFlagOff, {411}, Returns::kWord).Word(), found ? 1 : 0);
    EXPECT_EQ(Get8(bar + kHidden), 0u) << "hiding twice and showing once shows it";
    EXPECT_EQ(Call(game::kCloseBar, {411}, Returns::kWord).Word(), found ? 1 : 0);
    if (found) {
      // Show has put the hidden byte back to 0 by now, so against the snapshot the request byte is
      // the one difference allowed, in the blocks and in the table.
      EXPECT_EQ(snapshot.ChangesOutside({{bar + kRequest, 1}}), "");
      EXPECT_EQ(Get8(bar + kRequest), 1u);
    } else {
      EXPECT_EQ(snapshot.Describe(), "") << "no match writes nothing";
    }
    EXPECT_EQ(Get8(twin + kRequest), 0u) << "the lower entry is the one acted upon";
  }
}

class BarRemoval : public ::testing::Test {
 protected:
  void SetUp() override {
    // The handler words get nonzero values first, so that a cleared word can be told from one that
    // was never set.
    for (u32 s : {7u, 411u, 412u}) {
      Put32(game::kUpdateWords + 4 * s, 0x1b6000);
      Put32(game::kDrawWords + 4 * s, 0x1b6100);
      Put32(game::kCloseWords + 4 * s, 0x1b78a0);
    }
  }
  Rows rows_{kClose, game::kDestroyBar, game::kFindBar};
};

TEST_F(BarRemoval, TheCloseRoutineFreesOnlyAFinishedBar) {
  StandIns s;
  s.Add(game::kHeapFree);
  // The windows copy this memory at the moment of the call, which lets the test check the order of
  // the clearing and the free, not just the end state.
  s.Capture(game::kHeapFree,
            {StandIns::At(game::kUpdateWords + 4 * 411, 4), StandIns::At(game::kDrawWords + 4 * 411, 4),
             StandIns::At(game::kCloseWords + 4 * 411, 4), StandIns::At(game::kBarTable, 16)});
  FixtureHeap heap;
  const u32 other = Bar(heap, 7), bar = Bar(heap, 411);
  LayTable(0, other, bar, 0);
  MemorySnapshot before({{game::kUpdateWords, 0x1800}, {game::kBarTable, 16}, {bar, kBlockSize}});
  Call(kClose, {411});
  EXPECT_TRUE(s.Order().empty());
  EXPECT_EQ(before.Describe(), "") << "finished byte 0: the bar stays";

  Put8(bar + kFinished, 1);
  Call(kClose, {411});
  ASSERT_EQ(s.Calls(game::kHeapFree).size(), 1u);
  const RecordedCall& call = s.Calls(game::kHeapFree)[0];
  EXPECT_EQ(call.Arg(0), bar);
  // On MIPS, ra holds the address after the call's delay slot, so this places the call instruction
  // at kClose + 8.
  EXPECT_EQ(call.Ra(), kClose + 16);
  EXPECT_EQ(call.Sp(), kTestSp - 16);
  // The three handler words are 0 before the free, the entry only after it.
  for (int w = 0; w < 3; ++w) EXPECT_EQ(WordsOf(call.windows[w]), std::vector<u32>{0});
  EXPECT_EQ(WordsOf(call.windows[3]), (std::vector<u32>{0, other, bar, 0}));
  // The entry is emptied in place: the other bar stays in entry 1 and does not move down into the
  // free entry 0.
  EXPECT_EQ(GetWords(game::kBarTable, 4), (std::vector<u32>{0, other, 0, 0}));
  // The finished byte is listed because the test set it after taking the snapshot. The rest of the
  // block must reach the heap free unchanged.
  EXPECT_EQ(before.ChangesOutside({{game::kUpdateWords + 4 * 411, 4},
                                   {game::kDrawWords + 4 * 411, 4},
                                   {game::kCloseWords + 4 * 411, 4},
                                   {game::kBarTable + 8, 4},
                                   {bar + kFinished, 1}}),
            "");
  EXPECT_EQ(Call(game::kFindBar, {411}, Returns::kWord).Word(), -1);
}

TEST_F(BarRemoval, AFourthBarInTheOverflowWordIsFreedByItsCloseRoutine) {
  StandIns s;
  s.Add(game::kHeapFree);
  FixtureHeap heap;
  const u32 a = Bar(heap, 7), b = Bar(heap, 412), c = Bar(heap, 12), fourth = Bar(heap, 411);
  LayTable(a, b, c, fourth);
  // Find stops after entry 2, so it misses a bar that the close routine below still removes.
  EXPECT_EQ(Call(game::kFindBar, {411}, Returns::kWord).Word(), -1);
  Put8(fourth + kFinished, 1);
  Call(kClose, {411});
  EXPECT_EQ(GetWords(game::kBarTable, 4), (std::vector<u32>{a, b, c, 0}));
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 411), 0u);
  EXPECT_EQ(s.Calls(game::kHeapFree).at(0).Arg(0), fourth);
}

// The finished byte stays 0 here, a state in which the close routine would keep the bar. Destroy
// frees it at once and clears the same handler words and table entry.
TEST_F(BarRemoval, DestroyRemovesTheBarWhateverItsState) {
  StandIns s;
  s.Add(game::kHeapFree);
  FixtureHeap heap;
  const u32 bar = Bar(heap, 412), other = Bar(heap, 411);
  LayTable(other, bar, 0, 0);
  Put8(bar + kRequest, 1);  // a close request still winding down
  Call(game::kDestroyBar, {412});
  ASSERT_EQ(s.Calls(game::kHeapFree).size(), 1u);
  EXPECT_EQ(s.Calls(game::kHeapFree)[0].Arg(0), bar);
  EXPECT_EQ(s.Calls(game::kHeapFree)[0].Ra(), game::kDestroyBar + 16);
  EXPECT_EQ(GetWords(game::kBarTable, 4), (std::vector<u32>{other, 0, 0, 0}));
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 412), 0u);
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 412), 0u);
  EXPECT_EQ(Get32(game::kCloseWords + 4 * 412), 0u);
  // The neighbour's handlers must survive, since the words are indexed by id and only those of 412
  // may be cleared.
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 411), 0x1b6100u);
}

}  // namespace
}  // namespace zo2zori::testing
