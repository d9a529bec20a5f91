// Tests of the model and motion block attachment and the reporting wrappers of the slice
// generated/guest/lifted_000/00109918.cpp: hand-built models of the three layouts and motion
// blocks, with the links, object fields and part records expected from the layouts'
// lengths, the bytes outside them left alone, and the local-matrix and report calls recorded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

// The numbers in the first two names are the object offsets at which those routines store the
// address of the per-part table, as the leaf cases further down expect.
constexpr u32 kSizedLeaf252 = 0x0010A280, kSizedLeaf176 = 0x0010A350, kTrailing = 0x0010A408;
// The model and the object lie 0x10000 bytes apart. The longest model filled here is 0x300 bytes
// and the object is 296, so neither fill can reach the other.
constexpr u32 kModel = 0x00200000, kObject = 0x00210000;
constexpr u32 kMotionBlock = 0x00220000;

// ---- part array placement ----

TEST(PartPlacement, RoundsTheFreeAddressUpAndLeavesRoomForEveryPart) {
  struct Case {
    u32 free, n, start;
  };
  // The start is the free address rounded up to 16. For 0x300007 that is 0x300010, and two parts
  // of 256 bytes make the returned end 0x300210. An address already on a boundary stays put, and a
  // count of 0 still rounds but reserves nothing.
  for (const Case& t : {Case{0x300000, 3, 0x300000}, Case{0x300007, 2, 0x300010}, Case{0x30000F, 0, 0x300010},
                        Case{0x300011, 1, 0x300020}}) {
    SCOPED_TRACE(t.free);
    ResetRuntime();
    Rows rows({game::kPlaceParts});
    Poison(kObject, 296);
    Put16(kObject + 4, static_cast<u16>(t.n));
    // Taken after the fills, so the setup itself does not count as a change. The 0x400 bytes cover
    // the three parts of the largest case and 0x100 bytes beyond them.
    MemorySnapshot snap({{kObject, 296}, {t.start, 0x400}});
    EXPECT_EQ(Call(game::kPlaceParts, {t.free, kObject}, Returns::kWord).v0, t.start + 256 * t.n);
    EXPECT_EQ(Get32(kObject + 160), t.start);
    EXPECT_EQ(snap.ChangesOutside({{kObject + 160, 4}}), "") << "the part records are not written";
  }
}

// ---- the sectioned layout ----

// Two parts: entry 0 with blocks of k = 1 and k = 0 and tables of 1 and 2 rows; entry 1 with no
// block and empty tables. Its sections begin at +176 and end at +320, the trailing table at +352.
void PutSectionedModel() {
  // The fill has to come first, because the writes below replace parts of it. A link that the
  // routine fails to write then reads back as 0x11111111, which matches no expected address.
  Poison(kModel, 0x200, 0x11);
  Put16(kModel + 8, 2);
  for (u32 j = 0; j < 2; ++j) {
    const u32 e = kModel + 16 + 80 * j;
    // Each word names its part and its place, so a copy from the wrong entry or offset shows in
    // the value: word 3 of entry 1 is 0x2003.
    for (u32 w = 0; w < 8; ++w) Put32(e + 4 * w, 0x1000 * (j + 1) + w);  // position and rotation
    // Three counts sit in the entry: blocks at +48, rows of the first table at +56 and rows of the
    // second at +64. The link belonging to each is the word 4 bytes after it.
    Put16(e + 48, j == 0 ? 2 : 0);
    Put16(e + 56, j == 0 ? 1 : 0);
    Put16(e + 64, j == 0 ? 2 : 0);
  }
  // A block's length follows from its own k, 32 + 32k bytes here, so a walk has to read block 0 to
  // find block 1. The k of block 1 therefore goes at +240.
  Put16(kModel + 176, 1);        // block 0: k = 1, 64 bytes
  Put16(kModel + 176 + 64, 0);   // block 1: k = 0, 32 bytes
}
struct SectionedLinks {
  u32 entry, blocks, first, second;
};
// Entry 0's blocks start at +176, where the two 80-byte entries end. Adding 64 and 32 gives the
// first table at +272, one 16-byte row gives the second at +288, and two rows end at +320. Entry 1
// has nothing of its own, so its three links share that end address.
const SectionedLinks kSectionedLinks[] = {{kModel + 16, kModel + 176, kModel + 272, kModel + 288},
                                          {kModel + 96, kModel + 320, kModel + 320, kModel + 320}};

void ExpectSectionedLinks() {
  for (const SectionedLinks& l : kSectionedLinks) {
    EXPECT_EQ(Get32(l.entry + 52), l.blocks);
    EXPECT_EQ(Get32(l.entry + 60), l.first);
    EXPECT_EQ(Get32(l.entry + 68), l.second);
  }
}
// The eight words of an entry are expected at +128 of its 256-byte part. The loop checks two
// parts, so a caller needs a model with two entries.
void ExpectPartsFilled(u32 parts) {
  for (u32 j = 0; j < 2; ++j) {
    for (u32 w = 0; w < 8; ++w) EXPECT_EQ(Get32(parts + 256 * j + 128 + 4 * w), 0x1000 * (j + 1) + w) << j << " " << w;
  }
}

// The free address is reached in two steps: the heap word points to a record, and word +8 of that
// record holds the address. Placement moves that word past the parts it reserves.
void PutArea(u32 free) {
  Put32(game::kHeapWord, game::kAreaRecord);
  Put32(game::kAreaRecord + 8, free);
}

TEST(SectionedAttach, LinksEverySectionAndPlacesAndFillsThePartsWhenTheFlagIsZero) {
  // Flag 0 links the model and also places and fills the parts. Flag 1 stops after the links, so
  // the area word and the part memory must stay as they were.
  for (const u32 flag : {0u, 1u}) {
    SCOPED_TRACE(flag);
    ResetRuntime();
    Rows rows({game::kSectioned, game::kPlaceParts});
    PutSectionedModel();
    Poison(kObject, 296);
    // An unaligned address makes the rounding visible: the parts start at 0x300010, and two of
    // them move the free word to 0x300210.
    PutArea(0x300007);
    Poison(0x300000, 0x300);
    MemorySnapshot snap({{kModel, 0x200}, {kObject, 296}, {0x300000, 0x300}, {game::kAreaRecord, 16}});
    EXPECT_EQ(Call(game::kSectioned, {kModel, kObject, flag}, Returns::kWord).v0, kModel + 320);
    // The part count is stored twice, in the halfwords +4 and +6, and the entry table's address
    // follows at +8. Together they are the 8 bytes allowed to change from +4 on.
    EXPECT_EQ(Get16(kObject + 4), 2u);
    EXPECT_EQ(Get16(kObject + 6), 2u);
    EXPECT_EQ(Get32(kObject + 8), kModel + 16);
    ExpectSectionedLinks();
    if (flag == 0) {
      EXPECT_EQ(Get32(kObject + 160), 0x300010u);
      EXPECT_EQ(Get32(game::kAreaRecord + 8), 0x300210u);
      ExpectPartsFilled(0x300010);
      // Each 20-byte range runs from the link at +52 to the end of the link at +68, and so takes
      // in the counts between them. Of a part, just the 32 copied bytes at +128 may change.
      EXPECT_EQ(snap.ChangesOutside({{kObject + 4, 8},
                                     {kObject + 160, 4},
                                     {game::kAreaRecord + 8, 4},
                                     {kModel + 16 + 52, 20},
                                     {kModel + 96 + 52, 20},
                                     {0x300010 + 128, 32},
                                     {0x300110 + 128, 32}}),
                "");
    } else {
      // Without placement, neither the parts pointer at +160 nor the area record is on the list,
      // so a write to either one fails here.
      EXPECT_EQ(snap.ChangesOutside({{kObject + 4, 8}, {kModel + 16 + 52, 20}, {kModel + 96 + 52, 20}}), "");
    }
  }
}

TEST(SectionedAttach, TheFreeWordVariantFillsEveryPartAndBuildsEachLocalMatrixAfterTheWalk) {
  Rows rows({game::kModelSetUp, game::kPlaceParts});
  StandIns stand_ins;
  std::vector<u32> first_link_at_call;
  stand_ins.Add(game::kPartMatrix, [&](Context&) { first_link_at_call.push_back(Get32(kModel + 96 + 68)); });
  PutSectionedModel();
  Poison(kObject, 296);
  const u32 free_word = 0x00230000;
  // Here the third argument is the address of a word holding the free address, not a flag. The
  // word goes from 0x310008 to 0x310210: rounded to 0x310010, then two parts of 0x100.
  Put32(free_word, 0x310008);
  EXPECT_EQ(Call(game::kModelSetUp, {kModel, kObject, free_word}, Returns::kWord).v0, kModel + 320);
  EXPECT_EQ(Get32(kObject + 160), 0x310010u);
  EXPECT_EQ(Get32(free_word), 0x310210u);
  ExpectSectionedLinks();
  ExpectPartsFilled(0x310010);
  const auto& calls = stand_ins.Calls(game::kPartMatrix);
  ASSERT_EQ(calls.size(), 2u);
  for (u32 j = 0; j < 2; ++j) {
    // The second argument is the part itself and the third is the address 64 bytes into it. The
    // stack pointer checked below fixes the routine's own frame at 64 bytes.
    EXPECT_EQ(calls[j].Arg(1), 0x310010 + 256 * j);
    EXPECT_EQ(calls[j].Arg(2), 0x310010 + 256 * j + 64);
    EXPECT_EQ(calls[j].Sp(), kTestSp - 64);
    EXPECT_EQ(first_link_at_call[j], kModel + 320) << "after every entry is walked";
  }
}

TEST(SectionedAttach, TheTrailingTableVariantPlacesNothingAndSetsBit14) {
  Rows rows({kTrailing});
  PutSectionedModel();
  Poison(kObject, 296);
  // Bits 15, 1 and 0 are set beforehand to show that the flag is merged in: 0x8003 with 0x4000
  // added is 0xC003.
  Put16(kObject + 168, 0x8003);
  MemorySnapshot snap({{kObject, 296}});
  // The trailing table starts where the sections end, at +320, and takes 32 bytes for the two
  // parts, so the returned end is +352.
  EXPECT_EQ(Call(kTrailing, {kModel, kObject}, Returns::kWord).v0, kModel + 320 + 32);
  ExpectSectionedLinks();
  EXPECT_EQ(Get32(kObject + 180), kModel + 320);
  EXPECT_EQ(Get16(kObject + 168), 0xC003u);
  EXPECT_EQ(Get32(kObject + 8), kModel + 16);
  // The parts pointer at +160 is missing from the list, which is how the test shows that this
  // variant places nothing.
  EXPECT_EQ(snap.ChangesOutside({{kObject + 4, 8}, {kObject + 168, 2}, {kObject + 180, 4}}), "");
}

TEST(SectionedAttach, APartCountOfZeroEndsAtPlus16) {
  // With no entries there are no sections, and the trailing table is empty too, so both routines
  // return the address right after the 16-byte header. The third argument of 0 lets the sectioned
  // routine go through placement with zero parts, which is why an area is set up.
  for (const u32 routine : {game::kSectioned, kTrailing}) {
    SCOPED_TRACE(routine);
    ResetRuntime();
    Rows rows({routine, game::kPlaceParts});
    Poison(kModel, 64);
    Put16(kModel + 8, 0);
    Poison(kObject, 296);
    PutArea(0x300000);
    EXPECT_EQ(Call(routine, {kModel, kObject, 0}, Returns::kWord).v0, kModel + 16);
  }
}

// ---- the block layout ----

TEST(BlockAttach, LinksBlockListsOf16ByteBlocksAndTables) {
  for (const u32 flag : {0u, 1u}) {
    SCOPED_TRACE(flag);
    ResetRuntime();
    Rows rows({game::kCompanionAttach, game::kPlaceParts});
    Poison(kModel, 0x100, 0x22);
    Put16(kModel + 8, 2);
    // Entries are 64 bytes in this layout, at +16 and +80, with the block count at +48 and the
    // table's row count at +50. The links follow at +52 and +56.
    Put16(kModel + 16 + 48, 1);  // one block of k = 2: 48 bytes
    Put16(kModel + 16 + 50, 1);
    Put16(kModel + 80 + 48, 1);  // one block of k = 0: 16 bytes
    Put16(kModel + 80 + 50, 0);
    // The blocks start at +144, after both entries, and take 16 + 16k bytes. Block 0 with k = 2
    // ends at +192, one table row ends at +208, and entry 1's block with k = 0 ends at +224, where
    // its empty table and the returned address meet.
    Put16(kModel + 144, 2);
    Put16(kModel + 208, 0);
    Poison(kObject, 296);
    PutArea(0x300000);
    Poison(0x300000, 0x300);
    MemorySnapshot snap({{kModel, 0x100}, {kObject, 296}, {0x300000, 0x300}});
    EXPECT_EQ(Call(game::kCompanionAttach, {kModel, kObject, flag}, Returns::kWord).v0, kModel + 224);
    EXPECT_EQ(Get32(kObject + 200), kModel + 16);
    EXPECT_EQ(Get32(kModel + 16 + 52), kModel + 144);
    EXPECT_EQ(Get32(kModel + 16 + 56), kModel + 192);
    EXPECT_EQ(Get32(kModel + 80 + 52), kModel + 208);
    EXPECT_EQ(Get32(kModel + 80 + 56), kModel + 224);
    // The two lists differ in the parts pointer at +160, which may change when the flag is 0. The
    // part memory is on neither list, so filling a part would fail in both runs.
    const std::string outside =
        flag == 0 ? snap.ChangesOutside({{kObject + 4, 4}, {kObject + 160, 4}, {kObject + 200, 4},
                                         {kModel + 16 + 52, 8}, {kModel + 80 + 52, 8}})
                  : snap.ChangesOutside({{kObject + 4, 4}, {kObject + 200, 4}, {kModel + 16 + 52, 8},
                                         {kModel + 80 + 52, 8}});
    EXPECT_EQ(outside, "") << "no part copy, word +8 untouched";
    if (flag == 0) { EXPECT_EQ(Get32(kObject + 160), 0x300000u); }
  }
}

// ---- the sized layout ----

// n parts, the given size; per-part table from +16, entries from +16 + 16n.
void PutSizedModel(u32 n, u32 size) {
  // The header holds the part count at +0 and the total size at +4. The size is taken as given, so
  // a caller must pass at least 16 + 96n, the room for the header and both tables.
  Poison(kModel, 0x300, 0x33);
  Put16(kModel, static_cast<u16>(n));
  Put32(kModel + 4, size);
  for (u32 j = 0; j < n; ++j) {
    for (u32 w = 0; w < 8; ++w) Put32(kModel + 16 + 16 * n + 80 * j + 4 * w, 0x1000 * (j + 1) + w);
  }
}

TEST(SizedAttach, RecordsThePiecesAndTheRemainderSizeAndFillsThePartsWhenTheFlagIsZero) {
  struct Case {
    u32 n, size, flag;
  };
  // For two parts and 0x200 bytes, the entries start at +48, the remainder at +208, and its size
  // is 512 - 208 = 304. With no parts and size 16, the three addresses all equal the model's +16
  // and the remainder size is 0.
  for (const Case& t : {Case{2, 0x200, 0}, Case{2, 0x200, 1}, Case{0, 16, 0}}) {
    SCOPED_TRACE(std::to_string(t.n) + " " + std::to_string(t.flag));
    ResetRuntime();
    Rows rows({game::kAttach, game::kPlaceParts});
    PutSizedModel(t.n, t.size);
    Poison(kObject, 296);
    // Two low bits are set beforehand so that the test can tell adding bit 15, which gives 0x8005,
    // from overwriting the halfword.
    Put16(kObject + 168, 0x0005);
    PutArea(0x300004);
    Poison(0x300000, 0x300);
    MemorySnapshot snap({{kModel, 0x300}, {kObject, 296}, {0x300000, 0x300}});
    EXPECT_EQ(Call(game::kAttach, {kModel, kObject, t.flag}, Returns::kWord).v0, kModel + t.size);
    EXPECT_EQ(Get16(kObject + 4), t.n);
    EXPECT_EQ(Get16(kObject + 6), t.n);
    EXPECT_EQ(Get32(kObject + 176), kModel + 16);
    EXPECT_EQ(Get32(kObject + 8), kModel + 16 + 16 * t.n);
    EXPECT_EQ(Get32(kObject + 172), kModel + 16 + 96 * t.n);
    EXPECT_EQ(Get32(kObject + 292), t.size - 16 - 96 * t.n);
    EXPECT_EQ(Get16(kObject + 168), 0x8005u);
    // The 12 bytes from +168 take in the flag halfword and the two addresses at +172 and +176. The
    // remainder's size at +292 stands apart.
    std::vector<std::pair<u32, u32>> allowed = {{kObject + 4, 8}, {kObject + 168, 12}, {kObject + 292, 4}};
    if (t.flag == 0) {
      EXPECT_EQ(Get32(kObject + 160), 0x300010u);
      allowed.push_back({kObject + 160, 4});
      // The allowed ranges grow with the part count, so with no parts any write into the part
      // memory counts as a stray one, although the parts pointer is still set.
      for (u32 j = 0; j < t.n; ++j) allowed.push_back({0x300010 + 256 * j + 128, 32});
      if (t.n == 2) ExpectPartsFilled(0x300010);
    }
    std::string outside;
    // ChangesOutside takes a list; build the answer from the changes by hand.
    for (const MemorySnapshot::Change& c : snap.Changes()) {
      // Every changed byte is tested by itself against the half-open ranges. Offsets are printed
      // relative to the object in unsigned arithmetic, so a change at the start of the model,
      // which lies below it, prints as 4294901760.
      for (u32 i = 0; i < c.after.size(); ++i) {
        const u32 a = c.address + i;
        bool ok = false;
        for (const auto& [at, len] : allowed) ok = ok || (a >= at && a < at + len);
        if (!ok) outside += " " + std::to_string(a - kObject);
      }
    }
    EXPECT_EQ(outside, "") << "the model itself is not rewritten";
  }
}

TEST(SizedAttach, TheMatrixVariantBuildsEachPartsMatrixRightAfterItsCopyFromTheCallersEntryTable) {
  Rows rows({game::kSizedMatrices, game::kPlaceParts});
  StandIns stand_ins;
  std::vector<u32> copied_at_call;
  stand_ins.Add(game::kPartMatrix, [&](Context& c) {
    copied_at_call.push_back(Get32(static_cast<u32>(c.gpr[lifted::kA1]) + 128));
  });
  PutSizedModel(2, 0x200);
  Poison(kObject, 296);
  // This variant reads the entry table's address from the object, so it must be set before the
  // call. For two parts it is 16 + 16 * 2 = 48 bytes into the model.
  Put32(kObject + 8, kModel + 48);  // the entry table as the caller leaves it
  PutArea(0x300000);
  EXPECT_EQ(Call(game::kSizedMatrices, {kModel, kObject, 0}, Returns::kWord).v0, kModel + 0x200);
  EXPECT_EQ(Get32(kObject + 8), kModel + 48) << "word +8 is not set here";
  EXPECT_EQ(Get32(kObject + 176), kModel + 16);
  EXPECT_EQ(Get32(kObject + 172), kModel + 208);
  // This is the fill that Poison leaves by default, so the value shows that the remainder's size
  // is not recorded by this variant.
  EXPECT_EQ(Get32(kObject + 292), 0xCDCDCDCDu);
  const auto& calls = stand_ins.Calls(game::kPartMatrix);
  ASSERT_EQ(calls.size(), 2u);
  for (u32 j = 0; j < 2; ++j) {
    EXPECT_EQ(calls[j].Arg(1), 0x300000 + 256 * j);
    EXPECT_EQ(calls[j].Arg(2), 0x300000 + 256 * j + 64);
    EXPECT_EQ(calls[j].Sp(), kTestSp - 96);
    EXPECT_EQ(copied_at_call[j], 0x1000 * (j + 1)) << "the part's own copy is done first";
  }
  EXPECT_EQ(Get32(0x300100 + 128 + 4), 0x2001u) << "part 1 filled from entry 1";
}

TEST(SizedAttach, TheLeafVariantsRecordTheirTwoTablesAndTheFlagOnly) {
  struct Case {
    u32 routine, table, remainder;
  };
  // Both routines do the same work and differ in the two object offsets they write, so each case
  // gives the offset of the per-part table and that of the remainder.
  for (const Case& t : {Case{kSizedLeaf252, 252, 276}, Case{kSizedLeaf176, 176, 172}}) {
    SCOPED_TRACE(t.routine);
    ResetRuntime();
    Rows rows({t.routine});
    PutSizedModel(3, 0x1F0);
    Poison(kObject, 296);
    Put16(kObject + 168, 0x4000);
    MemorySnapshot snap({{kModel, 0x300}, {kObject, 296}});
    EXPECT_EQ(Call(t.routine, {kModel, kObject}, Returns::kWord).v0, kModel + 0x1F0);
    EXPECT_EQ(Get32(kObject + t.table), kModel + 16);
    // Three parts take 96 bytes each in the two tables together, so the remainder starts 288 bytes
    // after the header. The entries start at +64, after three 16-byte rows.
    EXPECT_EQ(Get32(kObject + t.remainder), kModel + 16 + 288);
    EXPECT_EQ(Get32(kObject + 8), kModel + 64);
    EXPECT_EQ(Get16(kObject + 4), 3u);
    EXPECT_EQ(Get16(kObject + 6), 3u);
    EXPECT_EQ(Get16(kObject + 168), 0xC000u);
    EXPECT_EQ(snap.ChangesOutside({{kObject + 4, 8}, {kObject + 168, 2}, {kObject + t.table, 4},
                                   {kObject + t.remainder, 4}}),
              "");
  }
}

// ---- motion blocks ----

TEST(MotionAttach, TurnsSlotNumbersIntoScratchpadAddressesAndLinksTheTables) {
  ResetRuntime();
  Rows rows({game::kCollisionAttach});
  Poison(kMotionBlock, 0x200, 0x44);
  // The header has the group count at +0, the count for the second table at +12 and a halfword
  // count for the third at +20. The links go to +4, +8 and +16.
  Put32(kMotionBlock + 0, 2);
  Put32(kMotionBlock + 12, 3);
  Put16(kMotionBlock + 20, 2);
  const u32 g0 = kMotionBlock + 32;
  Put16(g0, 3);
  Put32(g0 + 32, 0);
  Put32(g0 + 48, 1);
  // A slot becomes 0x70000100 + 16 * slot. For 0x3ef that is 0x70003FF0, the last 16 bytes of the
  // 16 KB scratchpad, so this case tests the upper end.
  Put32(g0 + 64, 0x3ef);
  // A group is a 32-byte head and k entries of 16 bytes, so three entries put the next head 80
  // bytes on.
  const u32 g1 = g0 + 32 + 48;  // k = 0: the next head follows directly
  Put16(g1, 0);
  const u32 second = g1 + 32;
  Poison(kObject, 296);
  MemorySnapshot snap({{kMotionBlock, 0x200}, {kObject, 296}});
  EXPECT_EQ(Call(game::kCollisionAttach, {kMotionBlock, kObject}, Returns::kWord).v0, second + 48 + 32);
  EXPECT_EQ(Get32(kObject + 184), kMotionBlock);
  EXPECT_EQ(Get32(kMotionBlock + 4), g0);
  EXPECT_EQ(Get32(kMotionBlock + 8), second);
  EXPECT_EQ(Get32(kMotionBlock + 16), second + 48);
  EXPECT_EQ(Get32(g0 + 32), 0x70000100u);
  EXPECT_EQ(Get32(g0 + 48), 0x70000110u);
  EXPECT_EQ(Get32(g0 + 64), 0x70003FF0u);
  // Just the first word of each 16-byte entry may change, along with the three links in the header
  // and the object's pointer at +184.
  EXPECT_EQ(snap.ChangesOutside({{kObject + 184, 4}, {kMotionBlock + 4, 8}, {kMotionBlock + 16, 4}, {g0 + 32, 4},
                                 {g0 + 48, 4}, {g0 + 64, 4}}),
            "");
}

TEST(MotionAttach, NoGroupsOrANegativeCountWalkNothing) {
  // The count is compared as a signed number. Read as unsigned, -1 would walk more than four
  // billion groups through the memory after the header.
  for (const i32 g : {0, -1, -0x7fffffff}) {
    SCOPED_TRACE(g);
    ResetRuntime();
    Rows rows({game::kCollisionAttach});
    Poison(kMotionBlock, 0x100, 0x44);
    Put32(kMotionBlock + 0, static_cast<u32>(g));
    Put32(kMotionBlock + 12, 5);
    Put16(kMotionBlock + 20, 1);
    // The snapshot starts after the 32-byte header, whose links do change, and runs to the end of
    // the filled block.
    MemorySnapshot snap({{kMotionBlock + 32, 0xD0}});
    // With no groups the second table begins right at +32. Five rows of 16 bytes put the third at
    // +112, and its single row ends at +128.
    EXPECT_EQ(Call(game::kCollisionAttach, {kMotionBlock, kObject}, Returns::kWord).v0, kMotionBlock + 32 + 80 + 16);
    EXPECT_EQ(Get32(kMotionBlock + 4), kMotionBlock + 32);
    EXPECT_EQ(Get32(kMotionBlock + 8), kMotionBlock + 32);
    EXPECT_EQ(Get32(kMotionBlock + 16), kMotionBlock + 32 + 80);
    EXPECT_EQ(snap.Describe(), "") << "no entry changed";
  }
}

// ---- the reporting wrappers ----

struct WrapperCase {
  // The text is the address expected in the second print. The three flags record where the
  // wrappers differ: attaching even after a report, clearing the motion word, and passing on a
  // fourth argument.
  u32 wrapper, attach, text;
  bool attaches_anyway, clears_motion, takes_a3;
};
const WrapperCase kWrappers[] = {
    {0x00109BE8, game::kSectioned, 0x4336d0, false, false, true},
    {0x00109FF8, game::kAttach, 0x4336e8, false, false, true},
    {0x0010A2D0, kSizedLeaf176, 0x4336e8, false, false, true},
    {0x0010A3A0, kTrailing, 0x433700, true, false, false},
    {0x0010A4E8, game::kCollisionAttach, 0x433718, false, true, false},
};

TEST(ReportingWrappers, ReportWhenTheTestAnswersAndAttachOnlyWhereTheyDo) {
  for (const WrapperCase& t : kWrappers) {
    for (const u64 answer : {u64{1}, u64{0}}) {
      SCOPED_TRACE(std::to_string(t.wrapper) + " answer " + std::to_string(answer));
      ResetRuntime();
      Rows rows({t.wrapper});
      StandIns stand_ins;
      stand_ins.Add(game::kAlwaysOne, StandIns::Returns(answer));
      stand_ins.Add(game::kPrintf);
      // The answer is a value that differs from the model's address, so the result shows whether
      // it came from the attach routine or from the wrapper itself.
      stand_ins.Add(t.attach, StandIns::Returns(0x00777770));
      Poison(kObject, 296);
      Put32(kObject + 184, 0x00123450);
      Context ctx = NewGuestContext();
      // The first argument goes to the report. The others move down one place for the attach
      // routine: model first, object second, and the 7 third where the wrapper passes it on.
      SetArgs(ctx, {0x55, kModel, kObject, 7});
      const GuestResult r = CallGuest(ctx, t.wrapper, Returns::kWord);
      const bool reports = answer != 0;
      const bool attaches = !reports || t.attaches_anyway;
      // The expected order is built from the two decisions: the test first, then two prints if it
      // answers nonzero, then the attach call if there is one. A wrapper that attaches before it
      // prints fails here.
      std::vector<u32> order = {game::kAlwaysOne};
      if (reports) order.insert(order.end(), {game::kPrintf, game::kPrintf});
      if (attaches) order.push_back(t.attach);
      ASSERT_EQ(stand_ins.Order(), order);
      if (reports) {
        const auto& prints = stand_ins.Calls(game::kPrintf);
        EXPECT_EQ(prints[0].Arg(0), game::kReportFormat);
        EXPECT_EQ(prints[0].Arg(1), 0x55u);
        EXPECT_EQ(prints[1].Arg(0), t.text);
      }
      if (attaches) {
        const RecordedCall& a = stand_ins.Calls(t.attach)[0];
        EXPECT_EQ(a.Arg(0), kModel);
        EXPECT_EQ(a.Arg(1), kObject);
        if (t.takes_a3) { EXPECT_EQ(a.Arg(2), 7u); }
        EXPECT_EQ(r.v0, 0x00777770u);
      } else {
        EXPECT_EQ(r.v0, kModel) << "the data's own address";
      }
      EXPECT_EQ(Get32(kObject + 184), reports && t.clears_motion ? 0u : 0x00123450u);
      // The two wrappers that take no fourth argument use a 64-byte frame and the other three use
      // 80 bytes, seen from the stack pointer at the first call.
      const u32 frame = t.wrapper == 0x0010A3A0 || t.wrapper == 0x0010A4E8 ? 64 : 80;
      EXPECT_EQ(stand_ins.Calls(game::kAlwaysOne)[0].Sp(), kTestSp - frame);
    }
  }
}

TEST(ReportingWrappers, AReportingSectionedWrapperLeavesTheModelUntouchedOnTheRealTest) {
  // The always-true test runs for real; only the print is stood in for.
  ResetRuntime();
  // The real attach and placement routines are registered as well, so a wrapper that went on to
  // attach would change the model, and the snapshot would show it.
  Rows rows({0x00109BE8, game::kAlwaysOne, game::kSectioned, game::kPlaceParts});
  StandIns stand_ins;
  stand_ins.Add(game::kPrintf);
  PutSectionedModel();
  Poison(kObject, 296);
  MemorySnapshot snap({{kModel, 0x200}, {kObject, 296}});
  EXPECT_EQ(Call(0x00109BE8, {1, kModel, kObject, 0}, Returns::kWord).v0, kModel);
  EXPECT_EQ(snap.Describe(), "");
  EXPECT_EQ(stand_ins.Calls(game::kPrintf).size(), 2u);
}

}  // namespace
}  // namespace zo2zori::testing
