// Tests of the window table's operations by id and the shared close routine
// (generated/guest/lifted_010/001b5360.cpp), on windows laid by hand in the 128-entry table at
// 0x1d1da00; the menu free is a recording stand-in.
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

// Checks how the lifted routines find menu windows by id, change their fields and remove them from
// the table. PutWindow lays a poisoned block and registers it at a chosen entry, PutSlot fills the
// three words kept per id, and Everything snapshots that memory before a call. A test then runs
// the routine through Call or CallGuest and compares the return value, the fields and the
// snapshot, so a stray write shows up as a difference. The tests use the same guest addresses, so
// each lays its own windows first.
constexpr u32 kBlocks = 0x01C00000;

// A 432-byte window block with id at table entry e (blocks 0x200 apart by entry).
u32 PutWindow(u32 e, i32 id) {
  // 432 bytes fit in the 0x200 stride with 80 to spare, so neighbouring blocks never overlap;
  // entry 127 starts at kBlocks + 0xFE00.
  const u32 w = kBlocks + 0x200 * e;
  // The filler 0x11 is neither 0 nor 1, so a flag byte that was really written can be told from
  // one left alone.
  Poison(w, 432, 0x11);
  Put32(w, static_cast<u32>(id));
  Put32(game::kMenuWindowTable + 4 * e, w);
  return w;
}
void PutSlot(i32 id) {
  Put32(game::kUpdateWords + 4 * id, 0x1B5360);
  Put32(game::kDrawWords + 4 * id, 0x1B57D0);
  Put32(game::kCloseWords + 4 * id, 0x1B58E0);
}
std::vector<u32> SlotWords(i32 id) {
  return {Get32(game::kUpdateWords + 4 * id), Get32(game::kDrawWords + 4 * id), Get32(game::kCloseWords + 4 * id)};
}
// Everything the operations may touch: the table, the bar table word after it, the blocks, the
// slot words.
MemorySnapshot Everything() {
  // 0x210 is the 128 four-byte entries (0x200) plus 16 bytes, which brings a write just past the
  // last entry into view.
  return MemorySnapshot({{game::kMenuWindowTable, 0x210}, {kBlocks, 0x200 * 128}, {game::kUpdateWords, 0x1800}});
}

// The duplicate-id fixture: id 40 at entries 2 and 7, id 41 at entry 5.
struct Duplicates {
  // Members initialise in declaration order before the constructor body runs, so the windows are
  // already registered when the slot words are written.
  u32 w2 = PutWindow(2, 40), w5 = PutWindow(5, 41), w7 = PutWindow(7, 40);
  Duplicates() {
    PutSlot(40);
    PutSlot(41);
    // A marker directly behind the table; a loop that cleared one entry too many would destroy it.
    Put32(game::kBarTable, 0xDEADBEEF);
  }
};

TEST(WindowRanges, CloseRequestAndHighlightReachOnlyTheLowerEntryOfAnId) {
  Rows rows({game::kCloseWindows, game::kShow});
  for (const auto& [fn, offset] : {std::pair{game::kCloseWindows, 132u}, std::pair{game::kShow, 126u}}) {
    SCOPED_TRACE(fn);
    // Building the fixture anew poisons the blocks again, so the byte set for the previous routine
    // cannot satisfy this one.
    Duplicates d;
    const MemorySnapshot before = Everything();
    EXPECT_EQ(Call(fn, {40, 41}, Returns::kWord).Word(), 1);
    EXPECT_EQ(Get8(d.w2 + offset), 1);
    EXPECT_EQ(Get8(d.w5 + offset), 1);
    // The block at entry 7 also has id 40 but is not in the allowed list, so any write to the
    // duplicate fails here.
    EXPECT_EQ(before.ChangesOutside({{d.w2 + offset, 1}, {d.w5 + offset, 1}}), "");
  }
}

TEST(WindowRanges, EmptyRangeReadsAndWritesNothing) {
  Rows rows({game::kCloseWindows, game::kShow, game::kWindowsOpen});
  Duplicates d;
  const MemorySnapshot before = Everything();
  // With nothing to do, the close request and highlight routines still return 1, while the
  // presence query returns 0.
  const struct {
    u32 fn;
    i32 v0;
  } cases[] = {{game::kCloseWindows, 1}, {game::kShow, 1}, {game::kWindowsOpen, 0}};
  for (const auto& k : cases) {
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    // Both ids are registered, so a routine that ran even one pass before comparing the bounds
    // would find a window.
    SetArgs(ctx, {41, 40});
    EXPECT_EQ(CallGuest(ctx, k.fn, Returns::kWord).Word(), k.v0) << k.fn;
    EXPECT_TRUE(heads.Heads().empty()) << k.fn;
  }
  EXPECT_EQ(before.Describe(), "");
}

TEST(WindowRanges, PresenceIsTheFirstIdOfTheRangeFound) {
  Rows rows({game::kWindowsOpen});
  // Windows at the first and last entries exercise both ends of the search.
  PutWindow(0, 12);
  PutWindow(127, 78);
  const struct {
    // Both bounds are inclusive. The range -5 to 12 finds id 12 only if the bounds compare as
    // signed; taken as unsigned, -5 would lie above 12 and the range would be empty.
    i32 first, last, v0;
  } cases[] = {{78, 78, 1}, {26, 45, 0}, {12, 12, 1}, {-5, 12, 1}, {79, 200, 0}, {13, 77, 0}};
  for (const auto& k : cases)
    EXPECT_EQ(Call(game::kWindowsOpen, {Arg32(k.first), Arg32(k.last)}, Returns::kWord).Word(), k.v0)
        << k.first << ".." << k.last;
}

TEST(WindowRanges, PresenceChargesEachIdAndEachEntryAtTheEntry) {
  Rows rows({game::kWindowsOpen});
  PutWindow(3, 8);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {7, 8});
  EXPECT_EQ(CallGuest(ctx, game::kWindowsOpen, Returns::kWord).Word(), 1);
  // id 7: one pass, 128 entries searched; id 8: one pass, entries 0 to 3.
  EXPECT_EQ(heads.Count(game::kWindowsOpen), 1u + 128u + 1u + 4u);
  // The total number of recorded heads equals the 134 counted at the routine's entry, so no head
  // was recorded under another address.
  EXPECT_EQ(heads.Heads().size(), heads.Count(game::kWindowsOpen));
}

TEST(WindowRanges, DestroyClearsSlotWordsFreesAndClearsEntriesOfTheLowerWindows) {
  Rows rows({game::kDestroyWindows});
  Duplicates d;
  StandIns stand_ins;
  std::vector<std::vector<u32>> seen;  // at each free: slot words of both ids and entries 2, 5
  // The callback reads memory during the call, which proves the order of the steps; the final
  // state alone would not show whether a slot was cleared before or after its free.
  stand_ins.Add(game::kHeapFree, [&](Context&) {
    std::vector<u32> s = SlotWords(40);
    for (u32 v : SlotWords(41)) s.push_back(v);
    s.push_back(Get32(game::kMenuWindowTable + 8));
    s.push_back(Get32(game::kMenuWindowTable + 20));
    seen.push_back(s);
  });
  const MemorySnapshot before = Everything();
  // Id 42 has no window, so the range covers three ids but produces two frees.
  Call(game::kDestroyWindows, {40, 42});
  ASSERT_EQ(stand_ins.Calls(game::kHeapFree).size(), 2u);
  EXPECT_EQ(stand_ins.Calls(game::kHeapFree)[0].Arg(0), d.w2);
  EXPECT_EQ(stand_ins.Calls(game::kHeapFree)[1].Arg(0), d.w5);
  for (const RecordedCall& call : stand_ins.Calls(game::kHeapFree)) EXPECT_EQ(call.Ra(), game::kDestroyWindows + 16);
  // The first free sees slot 40 cleared and entry 2 still set; the second, slot 41 too, entry 2
  // gone and entry 5 still set.
  EXPECT_EQ(seen[0], (std::vector<u32>{0, 0, 0, 0x1B5360, 0x1B57D0, 0x1B58E0, d.w2, d.w5}));
  EXPECT_EQ(seen[1], (std::vector<u32>{0, 0, 0, 0, 0, 0, 0, d.w5}));
  // The second window of id 40 stays registered although the slot words of that id are now zero.
  EXPECT_EQ(Get32(game::kMenuWindowTable + 28), d.w7);
  EXPECT_EQ(Get32(game::kBarTable), 0xDEADBEEFu);
  // Offset 160 is 4 * 40, and 8 bytes span the words of ids 40 and 41; a change to the word of id
  // 42 at 168 would be reported.
  EXPECT_EQ(before.ChangesOutside({{game::kMenuWindowTable + 8, 4},
                                   {game::kMenuWindowTable + 20, 4},
                                   {game::kUpdateWords + 160, 8},
                                   {game::kDrawWords + 160, 8},
                                   {game::kCloseWords + 160, 8}}),
            "");
}

TEST(WindowClose, RemovesOnlyAWindowWhoseDestroyFlagIsSet) {
  Rows rows({game::kWindowClose});
  for (int flag : {1, 0, -1}) {  // -1: no window of id 85 registered
    SCOPED_TRACE(flag);
    StandIns stand_ins;
    std::vector<u32> at_free;
    stand_ins.Add(game::kHeapFree, [&](Context&) {
      at_free = SlotWords(85);
      at_free.push_back(Get32(game::kMenuWindowTable + 12));
    });
    // This neighbour's byte +133 holds the filler 0x11, which is nonzero, so a routine that tested
    // the flag before the id could pick the wrong window.
    PutWindow(0, 84);
    // In the -1 case the block has id 86 with its destroy flag set, so only the id mismatch keeps
    // it from being freed.
    const u32 w = PutWindow(3, flag < 0 ? 86 : 85);
    Put8(w + 133, static_cast<u8>(flag < 0 ? 1 : flag));
    PutSlot(85);
    const MemorySnapshot before = Everything();
    Call(game::kWindowClose, {85});
    if (flag == 1) {
      ASSERT_EQ(stand_ins.Calls(game::kHeapFree).size(), 1u);
      EXPECT_EQ(stand_ins.Calls(game::kHeapFree)[0].Arg(0), w);
      EXPECT_EQ(stand_ins.Calls(game::kHeapFree)[0].Ra(), game::kWindowClose + 16);
      // The slot words are already zero at the free, but the table entry still points to the block
      // and is cleared afterwards.
      EXPECT_EQ(at_free, (std::vector<u32>{0, 0, 0, w}));
      EXPECT_EQ(Get32(game::kMenuWindowTable + 12), 0u);
      EXPECT_EQ(before.ChangesOutside({{game::kMenuWindowTable + 12, 4},
                                       {game::kUpdateWords + 340, 4},
                                       {game::kDrawWords + 340, 4},
                                       {game::kCloseWords + 340, 4}}),
                "");
    } else {
      EXPECT_TRUE(stand_ins.Calls(game::kHeapFree).empty());
      EXPECT_EQ(before.Describe(), "");
    }
  }
}

TEST(WindowSingle, ShiftMovesTheTargetEdgesByTwoPixels) {
  Rows rows({game::kWindowMove});
  // Direction 1 subtracts 2 from both edges, 2 adds 2, and other values move nothing yet still
  // return the id. 0x100000001 has a low word of 1 but does not count as direction 1, so the full
  // register is compared. The result is the id found: for id 0 it is 0 even though the window
  // moved, the same value as for the missing id 9.
  const struct {
    i32 id;
    u64 direction;
    i32 v0;
    float top, bottom;
  } cases[] = {{7, 1, 7, 98.0f, 148.0f}, {7, 2, 7, 102.0f, 152.0f}, {7, 3, 7, 100.0f, 150.0f},
               {7, 0x100000001ull, 7, 100.0f, 150.0f}, {9, 1, 0, 100.0f, 150.0f}, {0, 1, 0, 98.0f, 150.0f - 2.0f}};
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.id << " " << k.direction);
    const u32 w = PutWindow(4, k.id == 0 ? 0 : 7);
    PutVec(w + 20, {100.0f, 0.0f, 150.0f});
    // The word between the two edges gets a pattern of its own and lies outside the allowed
    // changes, so it must survive the move.
    Put32(w + 24, 0x12345678);
    const MemorySnapshot before = Everything();
    EXPECT_EQ(Call(game::kWindowMove, {Arg32(k.id), k.direction}, Returns::kWord).Word(), k.v0);
    EXPECT_EQ(GetF32(w + 20), k.top);
    EXPECT_EQ(GetF32(w + 28), k.bottom);
    EXPECT_EQ(before.ChangesOutside({{w + 20, 4}, {w + 28, 4}}), "");
  }
}

TEST(WindowSingle, FlagsAndEdgesOnTheFoundWindowOnly) {
  Rows rows({game::kWindowStyle, game::kWindowSpan, game::kWindowFlagOn, game::kWindowFlagOff, game::kWindowMove});
  const u32 w = PutWindow(127, 300);
  PutWindow(5, 301);
  // Closable: the low byte of a1.
  EXPECT_EQ(Call(game::kWindowStyle, {300, 258}, Returns::kWord).Word(), 1);
  // 258 is 0x102, so only its low byte 2 is stored.
  EXPECT_EQ(Get8(w + 125), 2);
  // Hide and show.
  EXPECT_EQ(Call(game::kWindowFlagOn, {300}, Returns::kWord).Word(), 1);
  EXPECT_EQ(Get8(w + 124), 1);
  EXPECT_EQ(Call(game::kWindowFlagOff, {300}, Returns::kWord).Word(), 1);
  EXPECT_EQ(Get8(w + 124), 0);
  // Edges: bit patterns stored unchanged, targets and current edges.
  EXPECT_EQ(Call(game::kWindowSpan, {300}, Returns::kWord, {111.5f, 222.25f}).Word(), 1);
  EXPECT_EQ(Get32(w + 16), Bits(111.5f));
  EXPECT_EQ(Get32(w + 160), Bits(111.5f));
  EXPECT_EQ(Get32(w + 24), Bits(222.25f));
  EXPECT_EQ(Get32(w + 176), Bits(222.25f));
  // The whole register is the id: high bits that differ match no window; a missing id changes
  // nothing and gives 0.
  const MemorySnapshot before = Everything();
  // The first id has 300 (0x12C) in its low word with bit 32 set, so a 32-bit comparison would
  // wrongly match the window at entry 127.
  for (u64 id : {u64{0x000000010000012Cull}, u64{302}}) {
    EXPECT_EQ(Call(game::kWindowStyle, {id, 1}, Returns::kWord).Word(), 0);
    EXPECT_EQ(Call(game::kWindowFlagOn, {id}, Returns::kWord).Word(), 0);
    EXPECT_EQ(Call(game::kWindowFlagOff, {id}, Returns::kWord).Word(), 0);
    EXPECT_EQ(Call(game::kWindowSpan, {id}, Returns::kWord, {1.0f, 2.0f}).Word(), 0);
    EXPECT_EQ(Call(game::kWindowMove, {id, 1}, Returns::kWord).Word(), 0);
  }
  EXPECT_EQ(before.Describe(), "");
}

TEST(WindowRanges, RecolourWritesTheNineChannelsOfEachWindowFound) {
  Rows rows({game::kColour});
  // The range 20 to 22 has a gap at 21, which is skipped without changing the result 1; id 23 lies
  // just above the range.
  const u32 a = PutWindow(0, 20), b = PutWindow(1, 22), other = PutWindow(2, 23);
  // The channels arrive as signed integers and are stored as floats: -1 becomes -1.0, and 16777217
  // (2^24 + 1) does not fit a float's 24-bit significand, so it becomes 16777216.
  const struct {
    i32 r, g, b;
    float fr, fg, fb;
  } cases[] = {{240, 110, 15, 240.0f, 110.0f, 15.0f}, {-1, 0, 16777217, -1.0f, 0.0f, 16777216.0f}};
  for (const auto& k : cases) {
    const MemorySnapshot before = Everything();
    EXPECT_EQ(Call(game::kColour, {20, 22, Arg32(k.r), Arg32(k.g), Arg32(k.b)}, Returns::kWord).Word(), 1);
    for (u32 w : {a, b}) {
      for (u32 block : {144u, 240u, 336u}) {
        EXPECT_EQ(GetF32(w + block + 48), k.fr);
        EXPECT_EQ(GetF32(w + block + 52), k.fg);
        EXPECT_EQ(GetF32(w + block + 56), k.fb);
      }
    }
    // Twelve bytes per block cover the three channels at +48, +52 and +56, so the word at +60 must
    // stay as it was.
    std::initializer_list<std::pair<u32, u32>> allowed = {
        // clang-format off
        {a + 192, 12}, {a + 288, 12}, {a + 384, 12}, {b + 192, 12}, {b + 288, 12}, {b + 384, 12}};
        // clang-format on
    EXPECT_EQ(before.ChangesOutside(allowed), "");
  }
  EXPECT_EQ(Get32(other + 192), 0x11111111u);
}

}  // namespace
