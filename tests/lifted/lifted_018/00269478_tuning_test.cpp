// Tests of the machine tuning pages (generated/guest/lifted_018/00269478.cpp): the page switch
// through a fixture of its seven jump words (each body, the extra entries, a word inside a
// stretch, words outside the routine, the budget sweep), the copies and conversions of its page
// bodies, the page of the three 14-byte entries, the float page with its rebuild, and the two
// equipment slot pages, with the parameter menus and the record builder as recording stand-ins
// and the edited records checked byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kMachine = 0x00700001;  // the machine's data may lie at any alignment

// The addresses of the 4-byte instruction words from `from` up to, but not including, `to`. The
// tests compare these lists with the units a run went through.
std::vector<u32> Units(u32 from, u32 to) {
  std::vector<u32> out;
  for (u32 a = from; a < to; a += 4) out.push_back(a);
  return out;
}
// The first list is taken by value, so the callers' shared `head` list stays as it was and can be
// joined again.
std::vector<u32> Join(std::vector<u32> a, const std::vector<u32>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Distinct bytes: byte i of a run is (seed + 7i) & 0xff.
std::vector<u8> Pattern(u32 n, u32 seed) {
  std::vector<u8> out(n);
  for (u32 i = 0; i < n; ++i) out[i] = static_cast<u8>(seed + 7 * i);
  return out;
}

struct SwitchRun {
  StandIns s;
  SwitchRun() {
    for (u32 a :
         {game::kEntriesPage, game::kFloatMenu, game::kFloatPage, game::kShortMenu, game::kLightFogEditor, 0x00150000u})
      s.Add(a);
  }
};

TEST(TuningPages, PageNumbersOutsideOneToSevenDoNothing) {
  Rows rows({game::kPageSwitch});
  // All seven words are valid bodies, so a page number wrongly let through would reach a callee
  // and appear in the call order.
  PutJumpTable(game::kPageJumps,
               {game::kBodyA, game::kBodyB, game::kBodyC, game::kBodyD, game::kBodyE, game::kBodyF, game::kBodyG});
  // The values next to the range on both sides, then -1, and a word whose low bits alone would
  // pass for page 1.
  for (u32 page : {0u, 8u, 0xFFFFFFFFu, 0x80000001u}) {
    SCOPED_TRACE(page);
    SwitchRun run;
    const CallResult r = Call(game::kPageSwitch, {Arg32(page)}, Returns::kWord);
    EXPECT_EQ(r.v0, 0u);
    EXPECT_TRUE(run.s.Order().empty());
  }
}

TEST(TuningPages, EachJumpWordRunsItsBody) {
  struct Case {
    const char* name;
    u32 word;
    u32 callee;
    bool tail;  // the frame released first: the callee returns to the switch's caller
    // A, D and G set no arguments of their own, so a0 still holds the jump word there. An a1 of 0
    // means that the argument is not checked.
    u64 a0, a1;
    std::vector<u32> units;
  };
  // The stretch every run passes before the jump. A word outside the routine gives this list
  // alone, and a word inside a body adds only the units from that word to the body's end.
  const std::vector<u32> head = Units(game::kPageSwitch, game::kBodyA);
  // clang-format off
  const Case cases[] = {
      {"A", game::kBodyA, game::kEntriesPage, true, game::kBodyA, 0, Join(head, Units(game::kBodyA, game::kBodyB))},
      {"B", game::kBodyB, game::kFloatMenu, true, 0x00429130, 3, Join(head, Units(game::kBodyB, game::kBodyC))},
      {"D", game::kBodyD, game::kFloatPage, true, game::kBodyD, 0, Join(head, Units(game::kBodyD, game::kBodyE))},
      {"D, second entry", game::kBodyDJump, game::kFloatPage, true, game::kBodyDJump, 0,
       Join(head, Units(game::kBodyDJump, game::kBodyE))},
      {"G", game::kBodyG, game::kLightFogEditor, true, game::kBodyG, 0,
       Join(head, Units(game::kBodyG, game::kEntriesPage))},
      {"G, second entry", game::kBodyGJump, game::kLightFogEditor, true, game::kBodyGJump, 0,
       Join(head, Units(game::kBodyGJump, game::kEntriesPage))},
      {"inside B", game::kBodyB + 8, game::kFloatMenu, true, 0x00429130, 3,
       Join(head, Units(game::kBodyB + 8, game::kBodyC))},
      {"outside the routine", 0x00150000, 0x00150000, true, 0x00150000, 0, head},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kPageSwitch});
    // Page 4 takes the fourth word, as the table is indexed by the page number minus one. The
    // other words stay 0 because this call must not read them.
    PutJumpTable(game::kPageJumps, {0, 0, 0, k.word, 0, 0, 0});
    SwitchRun run;
    Context ctx = NewGuestContext();
    SetArgs(ctx, {4});
    // The recorder is attached to the context before the call, since it has to see the first unit
    // as well.
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kPageSwitch);
    ASSERT_EQ(run.s.Order(), std::vector<u32>{k.callee});
    const RecordedCall& call = run.s.Calls(k.callee)[0];
    // The caller's return address and stack pointer show that the switch had released its frame
    // before it entered the callee.
    EXPECT_EQ(call.Ra(), kReturnSentinel);
    EXPECT_EQ(call.Sp(), kTestSp);
    EXPECT_EQ(call.Arg(0), k.a0);
    if (k.a1 != 0) {
      EXPECT_EQ(call.Arg(1), k.a1);
    }
    EXPECT_EQ(heads.Heads(), k.units);
  }
}

TEST(TuningPages, AJumpWordIntoTheEntryStretchReturnsZero) {
  Rows rows({game::kPageSwitch});
  // The word leads back to the third instruction of the entry stretch. The units show one full
  // pass and a second from +8, which then returns 0 without a callee instead of jumping again.
  PutJumpTable(game::kPageJumps, {game::kPageSwitch + 8, 0, 0, 0, 0, 0, 0});
  SwitchRun run;
  Context ctx = NewGuestContext();
  SetArgs(ctx, {1});
  LoopHeads heads(ctx);
  EXPECT_EQ(CallGuest(ctx, game::kPageSwitch, Returns::kWord).v0, 0u);
  EXPECT_TRUE(run.s.Order().empty());
  EXPECT_EQ(heads.Heads(), Join(Units(game::kPageSwitch, game::kBodyA), Units(game::kPageSwitch + 8, game::kBodyA)));
}

// The machine with its parameter record, block and entry words at odd addresses.
void PutMachine(u32 block, u32 entries) {
  Put32(game::kCurrentMachine, kMachine);
  // The order matters: the 1280-byte pattern also covers +0x7C0 and +0x7C4, so the block and entry
  // words must be written after it or they would be lost.
  PutBytes(kMachine + 0x730, Pattern(1280, 3));
  PutBytes(block, Pattern(64, 100));
  Put32(kMachine + 0x7C0, block);
  Put32(kMachine + 0x7C4, entries);
}

TEST(TuningPages, TheRecordPageCopiesTheParameterRecordOutAndBack) {
  Rows rows({game::kPageSwitch});
  PutJumpTable(game::kPageJumps, {0, 0, game::kBodyC, 0, 0, 0, 0});
  PutMachine(0x00710003, 0x00720000);
  StandIns s;
  // The menu changes the first and last byte of the work copy. Finding both in the machine's
  // record proves that the copy back comes after the menu and spans all 1280 bytes.
  s.Add(game::kFloatMenu, [](Context&) {
    Put8(0x01D27AD8, 0xEE);
    Put8(0x01D27AD8 + 1279, 0xDD);
  });
  s.Capture(game::kFloatMenu, {StandIns::At(0x01D27AD8, 1280)});
  // The block and entry words lie inside the record (its words +0x90 and +0x94).
  const std::vector<u8> before = GetBytes(kMachine + 0x730, 1280);
  // The second range, 0x560 bytes, spans three adjoining work areas: 1280 bytes for the record, 64
  // for the block page and 32 for the integer page. A copy running past the record's end would
  // therefore be seen.
  MemorySnapshot snap({{kMachine, 0x1000}, {0x01D27AD8, 0x560}});
  Call(game::kPageSwitch, {3});
  ASSERT_EQ(s.Calls(game::kFloatMenu).size(), 1u);
  const RecordedCall& m = s.Calls(game::kFloatMenu)[0];
  EXPECT_EQ(m.Arg(0), 0x004299E8u);
  EXPECT_EQ(m.Arg(1), 22u);
  // The return address lies inside the routine because the body still has to copy the record back.
  // Bodies with nothing left to do pass on the caller's address instead.
  EXPECT_EQ(m.Ra(), game::kPageSwitch + 16);
  EXPECT_EQ(m.windows[0], before);
  std::vector<u8> want = before;
  want[0] = 0xEE;
  want[1279] = 0xDD;
  EXPECT_EQ(GetBytes(kMachine + 0x730, 1280), want);
  EXPECT_EQ(GetBytes(0x01D27AD8, 1280), want);
  EXPECT_EQ(snap.ChangesOutside({{kMachine + 0x730, 1280}, {0x01D27AD8, 1280}}), "");
}

TEST(TuningPages, TheBlockPageCopiesBackToTheBlockTheMachineNamesAfterTheMenu) {
  Rows rows({game::kPageSwitch});
  PutJumpTable(game::kPageJumps, {0, 0, 0, 0, game::kBodyE, 0, 0});
  constexpr u32 kBlock = 0x00710003, kOther = 0x00730005;
  PutMachine(kBlock, 0x00720000);
  Poison(kOther, 64, 0x11);
  StandIns s;
  s.Add(game::kShortMenu, [](Context&) {
    Put8(0x01D27FD8 + 5, 0x99);
    // The menu switches the block word to kOther. The copy back must read that word again, so the
    // edited bytes land in kOther and the block first copied out keeps its pattern.
    Put32(kMachine + 0x7C0, kOther);
  });
  s.Capture(game::kShortMenu, {StandIns::At(0x01D27FD8, 64)});
  Call(game::kPageSwitch, {5});
  ASSERT_EQ(s.Calls(game::kShortMenu).size(), 1u);
  const RecordedCall& m = s.Calls(game::kShortMenu)[0];
  EXPECT_EQ((std::vector<u64>{m.Arg(0), m.Arg(1), m.Arg(2), m.Arg(3)}),
            (std::vector<u64>{0x0042A090, 13, 0x004411F0, 0}));
  EXPECT_EQ(m.Ra(), game::kPageSwitch + 24);
  EXPECT_EQ(m.windows[0], Pattern(64, 100));
  std::vector<u8> want = Pattern(64, 100);
  want[5] = 0x99;
  EXPECT_EQ(GetBytes(kOther, 64), want);
  EXPECT_EQ(GetBytes(kBlock, 64), Pattern(64, 100));
}

// Body F over the eight integers at 0x2ad1ac, the menu setting the floats given.
std::string RunIntegerPage(Context& ctx, const std::vector<float>& edited, std::vector<u32>* offered = nullptr) {
  PutJumpTable(game::kPageJumps, {0, 0, 0, 0, 0, game::kBodyF, 0});
  // The values try a negative number, zero and 0x01000001, which is 16777217 and has no exact
  // float: it is offered as 16777216.
  PutWords(0x002AD1AC, {static_cast<u32>(-7), 100000, 0, 5, 6, 7, 8, 0x01000001});
  StandIns s;
  s.Add(game::kFloatMenu, [&](Context&) {
    // Only the leading floats are edited; the others go back as the page offered them.
    for (size_t i = 0; i < edited.size(); ++i) PutF32(0x01D28018 + 4 * static_cast<u32>(i), edited[i]);
  });
  SetArgs(ctx, {6});
  CallGuest(ctx, game::kPageSwitch);
  // The floats are read after the run, so they show what the page offered only when `edited` is
  // empty.
  if (offered != nullptr) *offered = GetWords(0x01D28018, 8);
  // The returned text holds the eight integers, the number of menu calls and the first call's a0.
  // The budget sweep uses it as the outcome of a run.
  std::string out;
  for (u32 w : GetWords(0x002AD1AC, 8)) out += std::to_string(w) + " ";
  out += std::to_string(s.Calls(game::kFloatMenu).size()) + " " + std::to_string(s.Calls(game::kFloatMenu)[0].Arg(0));
  return out;
}

TEST(TuningPages, TheIntegerPageOffersFloatsAndStoresThemTruncatedAndSaturated) {
  Rows rows({game::kPageSwitch});
  std::vector<u32> offered;
  Context ctx = NewGuestContext();
  RunIntegerPage(ctx, {}, &offered);
  EXPECT_EQ(offered, (std::vector<u32>{Bits(-7.0f), Bits(100000.0f), 0, Bits(5.0f), Bits(6.0f), Bits(7.0f), Bits(8.0f),
                                       Bits(16777216.0f)}));
  Context ctx2 = NewGuestContext();
  // Conversion drops the fraction towards zero: 12.9 gives 12, -0.5 gives 0 and -12.9 gives -12.
  // Values beyond 32 bits stop at the limits, so 3e9 gives 0x7FFFFFFF. The unedited last integer
  // still changes, from 0x01000001 to 0x01000000, through its trip as a float.
  RunIntegerPage(ctx2, {12.9f, -0.5f, 3e9f, -3e9f, -12.9f});
  EXPECT_EQ(GetWords(0x002AD1AC, 8),
            (std::vector<u32>{12, 0, 0x7FFFFFFF, 0x80000000, static_cast<u32>(-12), 7, 8, 0x01000000}));
}

TEST(TuningPages, StoppedAtAnyUnitAndResumedThePageSwitchLeavesWhatOneRunLeaves) {
  Rows rows({game::kPageSwitch});
  const auto units = BudgetSweep(
      [](Context& ctx) {
        return RunIntegerPage(ctx, {1.5f, -2.0f, 3e9f});
      },
      game::kPageSwitch, game::kEntriesPage);
  // The entry's stretch, body F's two stretches and the seven further passes of each loop.
  std::vector<u32> expected = Join(Units(game::kPageSwitch, game::kBodyA), Units(game::kBodyF, game::kBodyFRun));
  expected = Join(expected, Units(game::kBodyFRun, game::kBodyG));
  expected.insert(expected.end(), 14, game::kBodyFRun);
  EXPECT_EQ(units, expected);
}

TEST(TuningPages, TheEntryPageWidensTheFieldsAndWritesBackTheirLowBits) {
  Rows rows({game::kEntriesPage});
  constexpr u32 kR = 0x00720001, kR2 = 0x00740001;
  PutMachine(0x00710003, kR);
  // Both tables start as zeros, so the later checks can tell that bytes +0 and +5, which belong to
  // no field, are not written.
  Poison(kR, 42, 0x00);
  Poison(kR2, 42, 0x00);
  // Entry j: +3 = 0x80 + j, +4 = 0xf0 + j, +6 = -(j + 1), +8 = 0x7fff - j, +10 = 0x8000 + j, +12 = 10 * j.
  for (u32 j = 0; j < 3; ++j) {
    const u32 e = kR + 14 * j;
    Put8(e + 3, static_cast<u8>(0x80 + j));
    Put8(e + 4, static_cast<u8>(0xF0 + j));
    Put16(e + 6, static_cast<u16>(-static_cast<i32>(j + 1)));
    Put16(e + 8, static_cast<u16>(0x7FFF - j));
    Put16(e + 10, static_cast<u16>(0x8000 + j));
    Put16(e + 12, static_cast<u16>(10 * j));
  }
  StandIns s;
  s.Add(game::kWordMenu, [](Context&) {
    // The menu's table has six words per entry, in the field order +10, +12, +3, +4, +6, +8. Word
    // 2 is therefore entry 0's +3, and word 7 = 6 + 1 is entry 1's +12.
    Put32(0x004298C8 + 4 * 2, 300);      // entry 0 +3: 300 keeps 44
    Put32(0x004298C8 + 4 * 7, 0x12345);  // entry 1 +12: the low 16 bits
    Put32(kMachine + 0x7C4, kR2);        // the write-back fetches R again
  });
  s.Capture(game::kWordMenu, {StandIns::At(0x004298C8, 72)});
  Call(game::kEntriesPage);
  ASSERT_EQ(s.Calls(game::kWordMenu).size(), 1u);
  const RecordedCall& m = s.Calls(game::kWordMenu)[0];
  EXPECT_EQ((std::vector<u64>{m.Arg(0), m.Arg(1), m.Arg(2), m.Arg(3)}),
            (std::vector<u64>{0x0042A1C8, 54, 0x004411F8, 0}));
  std::vector<u32> widened;
  for (u32 j = 0; j < 3; ++j) {
    // The halfwords at +6, +8 and +10 are widened with their sign and the bytes at +3 and +4
    // without: 0x8000 becomes -32768, while 0x80 stays 128.
    widened.insert(widened.end(), {static_cast<u32>(-32768 + static_cast<i32>(j)), 10 * j, 0x80 + j, 0xF0 + j,
                                   static_cast<u32>(-static_cast<i32>(j + 1)), 0x7FFF - j});
  }
  EXPECT_EQ(WordsOf(m.windows[0]), widened);
  EXPECT_EQ(Get8(kR2 + 3), 44);
  EXPECT_EQ(Get16(kR2 + 14 + 12), 0x2345);
  for (u32 j = 0; j < 3; ++j) {
    const u32 e = kR2 + 14 * j;
    // The checks skip the two fields the menu edited. The rest must reach kR2 with their old
    // values, although kR2 held zeros before the menu.
    if (j != 0) {
      EXPECT_EQ(Get8(e + 3), 0x80 + j);
    }
    EXPECT_EQ(Get8(e + 4), 0xF0 + j);
    EXPECT_EQ(Get16(e + 6), static_cast<u16>(-static_cast<i32>(j + 1)));
    EXPECT_EQ(Get16(e + 8), 0x7FFF - j);
    EXPECT_EQ(Get16(e + 10), 0x8000 + j);
    if (j != 1) {
      EXPECT_EQ(Get16(e + 12), 10 * j);
    }
    EXPECT_EQ(Get8(e + 0), 0);  // bytes +0..+2 and +5 are not fields
    EXPECT_EQ(Get8(e + 5), 0);
  }
  EXPECT_EQ(Get8(kR + 3), 0x80);  // the old R is left alone
}

TEST(TuningPages, TheFloatPageRunsTheMenuThenRebuildsTheRecord) {
  Rows rows({game::kFloatPage});
  PutMachine(0x00710003, 0x00720000);
  // The first word of the machine is set to 1 before the page runs; the rebuild is then expected
  // to get the table addresses at +4736 and +656.
  Put32(kMachine, 1);
  StandIns s;
  s.Add(game::kFloatMenu);
  s.Add(game::kBuildParamRecord);
  Call(game::kFloatPage);
  ASSERT_TRUE(CallsAre(s, {game::kFloatMenu, game::kBuildParamRecord}));
  EXPECT_EQ(s.Calls(game::kFloatMenu)[0].Arg(0), 0x00429408u);
  EXPECT_EQ(s.Calls(game::kFloatMenu)[0].Arg(1), 55u);
  EXPECT_EQ(s.Calls(game::kFloatMenu)[0].Ra(), game::kFloatPage + 16);
  const RecordedCall& b = s.Calls(game::kBuildParamRecord)[0];
  EXPECT_EQ((std::vector<u64>{b.Arg(0), b.Arg(1), b.Arg(2)}),
            (std::vector<u64>{kMachine + 0x730, 0x002B93F0 + 4736, 0x003B8C80 + 656}));
  // The menu returns into the page, but the rebuild is its last act: it is entered with the
  // caller's return address and the frame already released.
  EXPECT_EQ(b.Ra(), kReturnSentinel);
  EXPECT_EQ(b.Sp(), kTestSp);
}

// A machine whose selected slot 2 has parameter set k of the given kind; the data pack's entry k
// names the set at kSet.
constexpr u32 kObject = 0x00750000, kPack = 0x00760000, kSet = 0x00770000, kSet2 = 0x00780000;
// Slot entries are 128 bytes apart from +0x8B0 on. The 2 must match the selected slot that PutSlot
// stores at +0x1C.
constexpr u32 kSlotEntry = kObject + 0x8B0 + 128 * 2;
void PutSlot(u32 k, u8 kind, u16 first, u16 second) {
  Put8(kObject + 0x1C, 2);
  Put8(kSlotEntry + 6, kind);
  Put8(kSlotEntry + 102, static_cast<u8>(k));
  Put16(kSlotEntry + 104, first);
  Put16(kSlotEntry + 106, second);
  Put32(game::kDataPack, kPack);
  // The pack's set addresses are 8 bytes apart from +20 on, so set 3 is named at +44. A k of 0
  // means that the slot has no set, though the word is written all the same.
  Put32(kPack + 20 + 8 * k, kSet);
  // Each float equals its own byte offset in the set, so a value found elsewhere tells where it
  // came from.
  for (u32 i = 0; i < 256; i += 4) PutF32(kSet + i, static_cast<float>(i));
}

TEST(TuningPages, TheKindZeroSlotPageFillsTheRowsAndStoresTheLowSixteenBits) {
  Rows rows({game::kEquipmentKind0Page});
  // 0xFFFF must reach the menu as -1.0, which shows that the slot's halfwords are read as signed.
  PutSlot(3, 0, 0xFFFF, 100);
  StandIns s;
  s.Add(game::kFloatMenu, [](Context&) {
    // 40000 does not fit a signed halfword: the slot keeps its bits, 0x9C40, while v0 still
    // returns the full 40000. -2.5 is cut to -2, stored as 0xFFFE and returned in v1 with its
    // sign.
    PutF32(0x00441650, 40000.0f);
    PutF32(0x00441654, -2.5f);
  });
  s.Capture(game::kFloatMenu, {StandIns::At(0x00441650, 8)});
  const CallResult r = Call(game::kEquipmentKind0Page, {kObject}, Returns::kWordPair);
  ASSERT_EQ(s.Calls(game::kFloatMenu).size(), 1u);
  EXPECT_EQ(s.Calls(game::kFloatMenu)[0].Arg(0), 0x0042A600u);
  EXPECT_EQ(s.Calls(game::kFloatMenu)[0].Arg(1), 18u);
  EXPECT_EQ(WordsOf(s.Calls(game::kFloatMenu)[0].windows[0]), (std::vector<u32>{Bits(-1.0f), Bits(100.0f)}));
  // Word +4 of each 20-byte row receives the address of one float in the set. The offsets run
  // through four blocks 64 bytes apart, one field at a time: 24, 88, 152, 216, then 28 and so on.
  const u32 d[16] = {24, 88, 152, 216, 28, 92, 156, 220, 20, 84, 148, 212, 32, 96, 160, 224};
  for (u32 row = 0; row < 16; ++row) EXPECT_EQ(Get32(0x0042A600 + 20 * row + 4), kSet + d[row]) << row;
  EXPECT_EQ(Get32(0x0042A600 + 20 * 16 + 4), 0u);  // rows 16 and 17 are left alone
  EXPECT_EQ(Get16(kSlotEntry + 104), 0x9C40);
  EXPECT_EQ(Get16(kSlotEntry + 106), 0xFFFE);
  EXPECT_EQ(r.v0, 40000u);
  EXPECT_EQ(r.v1, static_cast<u64>(-2));
}

TEST(TuningPages, TheKindSixSlotPageMakesBlockThreeEqualBlockTwo) {
  Rows rows({game::kEquipmentKind6Page});
  PutSlot(1, 6, 7, static_cast<u16>(-9));
  for (u32 i = 0; i < 256; i += 4) PutF32(kSet2 + i, 1000.0f + i);
  StandIns s;
  s.Add(game::kFloatMenu, [](Context&) {
    PutF32(0x00441658, 12.9f);
    // The rows were filled with addresses in kSet, but the copy after the menu must go by the
    // pack's new word: kSet2 is changed and returned, and kSet stays untouched.
    Put32(kPack + 20 + 8, kSet2);  // the set is read again after the menu
  });
  s.Capture(game::kFloatMenu, {StandIns::At(0x00441658, 8)});
  MemorySnapshot snap({{kSet, 256}, {kSet2, 256}});
  const CallResult r = Call(game::kEquipmentKind6Page, {kObject}, Returns::kWord);
  EXPECT_EQ(s.Calls(game::kFloatMenu)[0].Arg(0), 0x0042A768u);
  EXPECT_EQ(s.Calls(game::kFloatMenu)[0].Arg(1), 14u);
  EXPECT_EQ(WordsOf(s.Calls(game::kFloatMenu)[0].windows[0]), (std::vector<u32>{Bits(7.0f), Bits(-9.0f)}));
  // Only blocks 0 to 2 get rows. Block 3 has none because the page overwrites it after the menu
  // with block 2's floats.
  const u32 d[12] = {24, 88, 152, 28, 92, 156, 20, 84, 148, 32, 96, 160};
  for (u32 row = 0; row < 12; ++row) EXPECT_EQ(Get32(0x0042A768 + 20 * row + 4), kSet + d[row]) << row;
  EXPECT_EQ(Get32(0x0042A768 + 20 * 12 + 4), 0u);
  EXPECT_EQ(r.v0, kSet2);
  // The 16 bytes at +148 are copied to +212, one block of 64 bytes further on, so the float at
  // +212 becomes 1148.
  for (u32 i = 0; i < 16; i += 4) EXPECT_EQ(GetF32(kSet2 + 212 + i), 1000.0f + 148 + i);
  EXPECT_EQ(snap.ChangesOutside({{kSet2 + 212, 16}}), "");
  EXPECT_EQ(Get16(kSlotEntry + 104), 12);
  EXPECT_EQ(Get16(kSlotEntry + 106), static_cast<u16>(-9));
}

TEST(TuningPages, SlotPagesWithoutASetOrOfTheOtherKindDoNothing) {
  struct Case {
    u32 page, k;
    u8 kind;
    // The kind-six page leaves 6 in v0 on each of its refusals, with no set as well as with
    // another kind. For the kind-zero page v0 is not checked.
    bool sets_six;
  };
  const Case cases[] = {{game::kEquipmentKind0Page, 0, 0, false}, {game::kEquipmentKind0Page, 2, 6, false},
                        {game::kEquipmentKind0Page, 2, 1, false}, {game::kEquipmentKind6Page, 0, 6, true},
                        {game::kEquipmentKind6Page, 2, 0, true},  {game::kEquipmentKind6Page, 2, 7, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.page << " " << k.k << " " << int{k.kind});
    Rows rows({k.page});
    PutSlot(k.k, k.kind, 1, 2);
    StandIns s;
    s.Add(game::kFloatMenu);
    // 0x300 bytes hold the rows of both pages: 18 rows of 20 bytes end at 0x0042A768, where the
    // other page's 14 begin. The 16 bytes at 0x00441650 are both pages' float pairs. PutSlot
    // writes to the object, so it has to run before the snapshot.
    MemorySnapshot snap({{0x0042A600, 0x300}, {kObject, 0x1000}, {0x00441650, 16}});
    const CallResult r = Call(k.page, {kObject}, Returns::kWord);
    EXPECT_TRUE(s.Order().empty());
    EXPECT_EQ(snap.Describe(), "");
    if (k.sets_six) {
      EXPECT_EQ(r.v0, 6u);
    }
  }
}

}  // namespace
