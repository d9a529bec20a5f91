// The assembly totals panel's creation, totals and update at their interface: the eleven totals
// against values worked out here from the part records and the sum routines' answers (stand-ins
// that record their arguments), the ratio of total 7 at its edges (a zero divisor, 0 / 0,
// rounding toward zero), the 192-byte record over poison, the refusals, and the update frame by
// frame as a table of states.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

// Copies the word in host byte order with memcpy, so the offset need not be aligned. Nothing
// checks the bounds: offset + 4 must stay within the vector.
void Word(std::vector<u8>& b, u32 offset, u32 value) { std::memcpy(&b[offset], &value, 4); }

// Part records for slots 0-13 in the heap, the table pointing at them; list words as given.
struct Parts {
  u32 record[14];
};
// Gives every slot a zeroed 160-byte record, a table entry and the list word 100 + slot, then
// marks the empty slots with 0xFFFFFFFF in the list. An empty slot keeps its record and its table
// entry, so a total that skipped the list check would pick up the field's value instead of 0.
Parts LayParts(FixtureHeap& heap, u32 list, const std::vector<int>& empty) {
  Parts p{};
  for (u32 s = 0; s < 14; ++s) {
    p.record[s] = heap.Alloc(160);
    Poison(p.record[s], 160, 0);
    Put32(game::kEntryTable + 4 * s, p.record[s]);
    Put32(list + 4 * s, 100 + s);
  }
  // Has to come after the loop, which would otherwise put 100 + s back over the empty mark.
  for (int s : empty) Put32(list + 4 * static_cast<u32>(s), 0xFFFFFFFF);
  return p;
}

// The sum routines answer fixed values; the one at 0x20d6c0 answers by mode and list.
void AddSums(StandIns& s, u32 divisor) {
  // The answers all differ, so a sum stored in the wrong word of the block shows up in the
  // comparison.
  s.Add(game::kD580, StandIns::Returns(1580));
  s.Add(game::kD200, StandIns::Returns(1200));
  s.Add(game::kD168, StandIns::Returns(1168));
  s.Add(game::kThirdTotal, StandIns::Returns(1398));
  s.Add(game::kSecondTotal, StandIns::Returns(15));
  s.Add(game::kFirstTotal, [divisor](lifted::Context& c) {
    const u32 list = static_cast<u32>(c.gpr[lifted::kA0]);
    // The list is tested before the mode: on list 2 the answer is the divisor, although the
    // ratio's call passes mode 1. On another list mode 1 gives 1601 and mode 0 gives 1600, which
    // tells the two plain calls apart.
    c.gpr[lifted::kV0] = list == game::kPartList2 ? divisor : (c.gpr[lifted::kA2] != 0 ? 1601 : 1600);
  });
}

// Total 7 is 10 x (+140 plus +158 of part 3) plus 1000 x (+128 of part 4) over the divisor,
// truncated: 70 + 1000 x 50 / 200 = 320. An empty slot 4 leaves the 70 alone; an empty slot 3
// makes the whole total 0. With a zero divisor the ratio becomes 2147483647, and adding 70 gives
// the word 0x80000045.
TEST(AssemblyTotals, ElevenTotalsFromThePartRecords) {
  struct Case {
    const char* what;
    std::vector<int> empty;
    u16 f4;       // field +128 of part 4
    u32 divisor;  // F_0020D6C0 on list 2
    u32 total7;
  };
  // Part 3: +140 = 3, +158 = 4, so 10 x 7 = 70 before the ratio.
  const Case cases[] = {
      {"all occupied: 1000 x 50 / 200 = 250", {}, 50, 200, 70 + 250},
      {"slot 4 empty: no ratio", {4}, 50, 200, 70},
      {"slot 3 empty: totals 3 and 7 are 0", {3}, 50, 200, 0},
      {"slot 6 and slot 1 empty", {6, 1}, 50, 200, 320},
      {"a zero divisor saturates and wraps", {}, 50, 0, 70u + 2147483647u},
      {"0 / 0 gives the largest float too", {}, 0, 0, 70u + 2147483647u},
      {"1000 x (1 / 3) truncated", {}, 1, 3, 70 + 333},
      {"the largest field", {}, 65535, 1, 70u + 65535000u},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    Rows rows({game::kTotals});
    StandIns s;
    AddSums(s, t.divisor);
    FixtureHeap heap;
    const Parts p = LayParts(heap, game::kPartListA, t.empty);
    Put16(p.record[6] + 128, 66);
    Put16(p.record[3] + 138, 33);
    // Slot 1's field reaches word 4 whatever the list says: the case with slots 6 and 1 empty
    // still expects 11 there, while word 2 drops to 0.
    Put16(p.record[1] + 136, 11);
    Put16(p.record[3] + 140, 3);
    Put16(p.record[3] + 158, 4);
    Put16(p.record[4] + 128, t.f4);
    const u32 block = heap.Alloc(48);
    // The block is one word longer than the eleven totals (44 bytes), so its last word must come
    // back as poison.
    Poison(block, 48, 0xCD);
    Call(game::kTotals, {block, game::kEntryTable, game::kPartListA});
    auto empty = [&t](int s) { return std::find(t.empty.begin(), t.empty.end(), s) != t.empty.end(); };
    const std::vector<u32> expected = {1580, 1601, empty(6) ? 0u : 66u, empty(3) ? 0u : 33u, 11, 1200, 1168,
                                       t.total7, 1398, 1600, 15};
    EXPECT_EQ(GetWords(block, 11), expected);
    EXPECT_EQ(Get32(block + 44), 0xCDCDCDCDu);
    // The calls in order, each with list and table; the ratio's with list 2 only when slots 3
    // and 4 are occupied.
    const bool ratio = !empty(3) && !empty(4);
    // The ratio's call falls between kD168 and kThirdTotal. The ASSERT stops the test when the
    // calls differ, which keeps mode[1] below from being read when that call was not made.
    if (ratio) {
      ASSERT_TRUE(CallsAre(s, {game::kD580, game::kFirstTotal, game::kD200, game::kD168, game::kFirstTotal,
                               game::kThirdTotal, game::kFirstTotal, game::kSecondTotal}));
    } else {
      ASSERT_TRUE(CallsAre(s, {game::kD580, game::kFirstTotal, game::kD200, game::kD168, game::kThirdTotal,
                               game::kFirstTotal, game::kSecondTotal}));
    }
    const auto& mode = s.Calls(game::kFirstTotal);
    EXPECT_EQ(mode[0].Arg(0), game::kPartListA);
    EXPECT_EQ(mode[0].Arg(2), 1u);
    // Call sites return to entry + 16 + 8n, with n counted from 0 in the routine's text, so + 24
    // is the second site.
    EXPECT_EQ(mode[0].Ra(), game::kTotals + 24);
    if (ratio) {
      EXPECT_EQ(mode[1].Arg(0), game::kPartList2);
      EXPECT_EQ(mode[1].Arg(1), game::kEntryTable);
      EXPECT_EQ(mode[1].Arg(2), 1u);
      EXPECT_EQ(mode[1].Ra(), game::kTotals + 48);
    }
    // Taken from the back because the mode 0 call is the third of its routine with the ratio and
    // the second without it.
    EXPECT_EQ(mode.back().Arg(2), 0u);
    EXPECT_EQ(s.Calls(game::kD580)[0].Arg(0), game::kPartListA);
    EXPECT_EQ(s.Calls(game::kD580)[0].Arg(1), game::kEntryTable);
    // The eighth site: 16 + 8 x 7 = 72. Skipping the ratio's call makes this the seventh call
    // made, but its return address stays the same.
    EXPECT_EQ(s.Calls(game::kSecondTotal)[0].Ra(), game::kTotals + 72);
  }
}

// Total 7's divisor comes from list 2 whatever list the caller names.
TEST(AssemblyTotals, TheRatioAlwaysUsesList2) {
  Rows rows({game::kTotals});
  StandIns s;
  AddSums(s, 400);
  FixtureHeap heap;
  const u32 other = heap.Alloc(56);
  const Parts p = LayParts(heap, other, {});
  // Part 3's +140 and +158 stay 0 from the layout, so word 7 is the ratio alone: 1000 x 100 / 400
  // = 250.
  Put16(p.record[4] + 128, 100);
  const u32 block = heap.Alloc(48);
  Call(game::kTotals, {block, game::kEntryTable, other});
  EXPECT_EQ(Get32(block + 28), 250u);
  EXPECT_EQ(s.Calls(game::kFirstTotal)[1].Arg(0), game::kPartList2);
  EXPECT_EQ(s.Calls(game::kFirstTotal)[0].Arg(0), other);
}

TEST(AssemblyTotals, CreationFillsTheRecordAndTailCallsTheTotals) {
  Rows rows({game::kDetailPanel2});
  StandIns s;
  FixtureHeap heap;
  const u32 r = heap.Alloc(192);
  Poison(r, 192, 0xCD);
  // The poisoned range starts 16 bytes before the update words, so a write just below them is
  // caught along with one to another slot's entry.
  Poison(game::kUpdateWords - 16, 0x1810, 0xEE);
  const MemorySnapshot before({{game::kUpdateWords - 16, 0x1810}});
  s.Add(game::kSlotAllocate, StandIns::Returns(80));
  s.Add(game::kAllocate, StandIns::Returns(r));
  s.Add(game::kTotals);
  const CallResult res = Call(game::kDetailPanel2, {});
  std::vector<u8> b(192, 0xCD);
  Word(b, 0, Bits(0.0f));
  Word(b, 4, Bits(232.0f));
  Word(b, 8, Bits(1.0f));
  for (u32 o : {16u, 20u, 24u}) Word(b, o, Bits(210.0f));
  Word(b, 28, Bits(0.0f));
  b[32] = 0x48;
  b[36] = 0;
  Word(b, 40, 0);
  b[48] = 0;
  b[49] = 1;
  Word(b, 152, 0);
  Word(b, 156, 80);
  Word(b, 164, 0);
  Word(b, 168, Bits(232.0f));
  Word(b, 172, Bits(0.0f));
  Word(b, 176, Bits(0.0f));
  b[180] = 0;
  b[181] = 0;
  // The record starts with the cross-fade byte on and both alphas at 0.
  b[182] = 1;
  EXPECT_EQ(GetBytes(r, 192), b);
  EXPECT_EQ(Get32(game::kTotalsWord), r);
  // 320 is 4 x 80, the entry of the slot that was claimed.
  EXPECT_EQ(Get32(game::kUpdateWords + 320), game::kTotalsUpdate);
  EXPECT_EQ(Get32(game::kDrawWords + 320), 0x001CBD20u);
  EXPECT_EQ(Get32(game::kCloseWords + 320), 0x001CC380u);
  EXPECT_EQ(before.ChangesOutside(
                {{game::kUpdateWords + 320, 4}, {game::kDrawWords + 320, 4}, {game::kCloseWords + 320, 4}}),
            "");
  ASSERT_TRUE(CallsAre(s, {game::kSlotAllocate, game::kAllocate, game::kTotals}));
  EXPECT_EQ(s.Calls(game::kSlotAllocate)[0].Arg(0), 80u);
  EXPECT_EQ(s.Calls(game::kSlotAllocate)[0].Ra(), game::kDetailPanel2 + 16);
  EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(0), 192u);
  EXPECT_EQ(s.Calls(game::kAllocate)[0].Ra(), game::kDetailPanel2 + 24);
  const RecordedCall& totals = s.Calls(game::kTotals)[0];
  EXPECT_EQ(totals.Arg(0), r + 64);
  EXPECT_EQ(totals.Arg(1), game::kEntryTable);
  EXPECT_EQ(totals.Arg(2), game::kPartListA);
  // A tail call: the totals return straight to creation's caller, so they see the sentinel as
  // return address and the stack pointer already restored.
  EXPECT_EQ(totals.Ra(), kReturnSentinel);
  EXPECT_EQ(totals.Sp(), static_cast<u32>(res.ctx.gpr[lifted::kSp]));
}

TEST(AssemblyTotals, CreationRefusesAFailedClaimAndAnEmptyHeap) {
  Rows rows({game::kDetailPanel2});
  // The first claim fails at the slot; the second gets slot 80 and then fails because the
  // allocator answers 0.
  for (u32 claim : {0xFFFFFFFFu, 80u}) {
    SCOPED_TRACE(claim);
    StandIns s;
    Poison(game::kUpdateWords - 16, 0x1810, 0xEE);
    for (u32 words : {game::kUpdateWords, game::kDrawWords, game::kCloseWords}) Put32(words + 320, 0);
    // A nonzero value, so that clearing the panel word on a refusal would count as a change too.
    Put32(game::kTotalsWord, 0x00ABCDE0);
    const MemorySnapshot before({{game::kUpdateWords - 16, 0x1810}, {game::kTotalsWord, 4}});
    s.Add(game::kSlotAllocate, StandIns::Returns(claim));
    s.Add(game::kAllocate, StandIns::Returns(0));
    s.Add(game::kTotals);
    Call(game::kDetailPanel2, {});
    if (claim == 80) {
      EXPECT_TRUE(CallsAre(s, {game::kSlotAllocate, game::kAllocate}));
    } else {
      EXPECT_TRUE(CallsAre(s, {game::kSlotAllocate}));
    }
    EXPECT_EQ(before.ChangesOutside({}), "");
  }
}

// The members are not in record order: cross_fading is at +182 and finished at +181, which matters
// when reading the brace lists in the table below.
struct Panel {
  u32 close_request;
  u8 refresh, cross_fading, finished;
  float shown, candidate;
  u32 frames;
};

// Each row runs one frame. A closing fade takes 16 off each alpha and stops at 0, so 10 and 5 both
// end at 0 and set finished. A cross-fade moves the alphas by 8 in opposite directions, 128 to 120
// and 0 to 8. A dialog holds back input, cross-fade and count, but not the fade-out once kDecided
// is nonzero.
TEST(AssemblyTotals, UpdateFrameTable) {
  Rows rows({game::kTotalsUpdate});
  struct Case {
    const char* what;
    u64 pad;
    u8 dialog, state;
    u32 decided;
    Panel before, after;
  };
  constexpr u64 kTriangle = 0x10000000, kConfirm = 0x20000000, kLeft = 0x80, kUp = 0x10;
  // A settled panel past its first frame: only the shown layer is visible, and the count of 5 lets
  // triangle through.
  const Panel shown{0, 0, 0, 0, 128, 0, 5};
  // clang-format off
  const Case cases[] = {
      {"triangle on the first frame ignored", kTriangle, 0, 0, 0, {0, 0, 0, 0, 128, 0, 0}, {0, 0, 0, 0, 128, 0, 1}},
      {"triangle closes and fades at once", kTriangle, 0, 0, 0, shown, {1, 0, 0, 0, 112, 0, 6}},
      {"triangle with confirm: a direction still marks", kTriangle | kConfirm | kLeft, 0, 0, 0, shown,
       {0, 1, 0, 0, 128, 0, 6}},
      {"triangle with a direction: closes only", kTriangle | kUp, 0, 0, 0, shown, {1, 0, 0, 0, 112, 0, 6}},
      {"direction, state byte 1: the cross-fade starts", kLeft, 0, 1, 0, shown, {0, 0, 1, 0, 120, 8, 6}},
      {"dialog: input, cross-fade and count stand", kTriangle | kUp, 1, 1, 0, {0, 0, 1, 0, 64, 64, 5},
       {0, 0, 1, 0, 64, 64, 5}},
      {"decided under a dialog fades out to finished", 0, 1, 0, 5, {0, 0, 1, 0, 10, 5, 5},
       {0, 0, 1, 1, 0, 0, 5}},
      {"count stops at 1000000", 0, 0, 0, 0, {0, 0, 0, 0, 128, 0, 999999}, {0, 0, 0, 0, 128, 0, 1000000}},
      {"count at 1000000 stays", 0, 0, 0, 0, {0, 0, 0, 0, 128, 0, 1000000}, {0, 0, 0, 0, 128, 0, 1000000}},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    FixtureHeap heap;
    PutF32(0x0043FBFC, 16.0f);
    PutF32(0x0043FC00, 8.0f);
    PutF32(0x0043FC04, 8.0f);
    const u32 r = heap.Alloc(192);
    Poison(r, 192, 0xCD);
    Put32(r + 164, t.before.close_request);
    Put8(r + 180, t.before.refresh);
    Put8(r + 182, t.before.cross_fading);
    Put8(r + 181, t.before.finished);
    PutF32(r + 172, t.before.shown);
    PutF32(r + 176, t.before.candidate);
    Put32(r + 152, t.before.frames);
    Put32(game::kTotalsWord, r);
    Put64(game::kMenuPadWord, t.pad);
    Put8(game::kDialog, t.dialog);
    Put8(game::kPartDataState, t.state);
    Put32(game::kDecided, t.decided);
    const MemorySnapshot before({{r, 192}});
    Call(game::kTotalsUpdate, {80});
    EXPECT_EQ(Get32(r + 164), t.after.close_request);
    EXPECT_EQ(Get8(r + 180), t.after.refresh);
    EXPECT_EQ(Get8(r + 182), t.after.cross_fading);
    EXPECT_EQ(Get8(r + 181), t.after.finished);
    EXPECT_EQ(GetF32(r + 172), t.after.shown);
    EXPECT_EQ(GetF32(r + 176), t.after.candidate);
    EXPECT_EQ(Get32(r + 152), t.after.frames);
    // The last range is 11 bytes: the two alphas at +172 and +176, then the three state bytes at
    // +180 to +182.
    EXPECT_EQ(before.ChangesOutside({{r + 152, 4}, {r + 164, 4}, {r + 172, 11}}), "");
  }
}

// The end of a cross-fade: the alphas swap and the candidate totals become the shown ones,
// copied a word a pass.
TEST(AssemblyTotals, TheEndOfACrossFadeTakesTheCandidateTotals) {
  Rows rows({game::kTotalsUpdate});
  FixtureHeap heap;
  PutF32(0x0043FC00, 8.0f);
  PutF32(0x0043FC04, 8.0f);
  const u32 r = heap.Alloc(192);
  Poison(r, 192, 0xCD);
  PutF32(r + 172, 4.0f);
  PutF32(r + 176, 124.0f);
  Put8(r + 182, 1);
  Put32(r + 164, 0);
  Put32(r + 152, 9);
  // The two blocks lie back to back, 108 = 64 + 44, and hold different values, so the direction of
  // the copy can be seen.
  for (u32 k = 0; k < 11; ++k) {
    Put32(r + 64 + 4 * k, 0x100 + k);
    Put32(r + 108 + 4 * k, 0x200 + k);
  }
  Put32(game::kTotalsWord, r);
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {80});
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kTotalsUpdate);
  EXPECT_EQ(GetF32(r + 172), 128.0f);
  EXPECT_EQ(GetF32(r + 176), 0.0f);
  EXPECT_EQ(Get8(r + 182), 0u);
  std::vector<u32> candidate;
  for (u32 k = 0; k < 11; ++k) candidate.push_back(0x200 + k);
  EXPECT_EQ(GetWords(r + 64, 11), candidate);
  // The candidate block keeps its words: the totals are copied, whereas the alphas are exchanged.
  EXPECT_EQ(GetWords(r + 108, 11), candidate);
  EXPECT_EQ(heads.Heads(), std::vector<u32>(11, game::kTotalsUpdate));
}

}  // namespace
}  // namespace zo2zori::testing
