// The preview panel's constructor, mover and close handler at their interface, with recording
// stand-ins for the slot allocator and the menu heap and the real matrix copy: the record as list
// screen 1 makes it (every field, the bytes left alone, the handler words, the calls with their
// registers and return addresses), the entry byte and the entry record's values, a refused slot,
// the mover's window and centre, and the close handler with and without its request and data file.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

// Creation, Closing and the mover's cases each lay a poisoned record and the words around it, run
// one guest routine and compare memory with what is expected. The panel word ties the routines
// together: the constructor stores the record's address there, and the mover and the close handler
// find the record through it. Snapshots are taken after the set-up and before the call, so they
// hold only the routine's own changes. The two refusal tests put an old address in the panel word
// first, to see that it survives.
constexpr u32 kPanel = 0x01D00000, kEntryRecord = 0x01D10000, kOtherRecord = 0x01D10100;
constexpr u32 kPanelBytes = 1648;

// The default matrices: 32 distinct floats.
void LayDefaults() {
  // No two values are alike, so a shifted or swapped element of the copy would show.
  for (u32 k = 0; k < 32; ++k) PutF32(game::kDefaultMatrices + 4 * k, 0.5f + static_cast<float>(k));
}

// An entry record with its depth bits and centre offsets.
void LayEntry(u32 entry_address, u32 record, u32 depth, u16 dx, u16 dy) {
  Put32(entry_address, record);
  // The depth is given as bits, so that patterns which are not ordinary numbers can be laid too.
  PutRecord(record, {U32(120, depth), U16(124, dx), U16(126, dy)});
}

struct Creation {
  Rows rows{{game::kPreview, game::kPreviewPanelClose, game::kPreviewMove, game::kCopyMatrix}};
  StandIns s;
  // A slot of -1 makes the allocator refuse, and a block of 0 makes the heap return nothing.
  explicit Creation(i32 slot = 145, u32 block = kPanel) {
    s.Add(game::kSlotAllocate, StandIns::Returns(static_cast<u64>(static_cast<i64>(slot))));
    s.Add(game::kAllocate, StandIns::Returns(block));
    s.Add(game::kHeapFree);
    Poison(kPanel, kPanelBytes);
    LayDefaults();
  }
};

TEST(PreviewPanelCreate, ListScreenOnesPanelHasEveryFieldAndOnlyThose) {
  Creation cr;
  // 0xFFFB is -5 as a signed halfword, which appears as -5.0 at +1576.
  LayEntry(game::kEntryTable + 4 * 14, kEntryRecord, Bits(-300.0f), 12, 0xFFFB);
  // An old panel word is laid so that the new address must really be stored over it.
  Put32(game::kPanelWord4415B8, 0x12345670);
  const CallResult r = Call(game::kPreview, {14, 0, 9, 145}, Returns::kWord, {432.0f, 95.0f});
  EXPECT_EQ(r.v0, kPanel);
  EXPECT_EQ(Get32(game::kPanelWord4415B8), kPanel);
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 145), 0x00215F40u);
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 145), 0x00216948u);
  EXPECT_EQ(Get32(game::kCloseWords + 4 * 145), 0x00216D00u);

  ASSERT_TRUE(CallsAre(cr.s, {game::kSlotAllocate, game::kAllocate}));
  EXPECT_EQ(cr.s.Calls(game::kSlotAllocate)[0].Arg(0), 145u);
  EXPECT_EQ(cr.s.Calls(game::kSlotAllocate)[0].Ra(), game::kPreview + 16);
  EXPECT_EQ(cr.s.Calls(game::kAllocate)[0].Arg(0), kPanelBytes);
  EXPECT_EQ(cr.s.Calls(game::kAllocate)[0].Arg(1), 0u);
  EXPECT_EQ(cr.s.Calls(game::kAllocate)[0].Ra(), game::kPreview + 24);

  EXPECT_EQ(Get32(kPanel + 0), 145u);
  // The 128 bytes are the two default matrices, copied one after the other.
  EXPECT_EQ(GetBytes(kPanel + 16, 128), GetBytes(game::kDefaultMatrices, 128));
  EXPECT_EQ(GetVec(kPanel + 1488), (std::vector<float>{128.0f, 128.0f, 128.0f, 0.0f}));
  EXPECT_EQ(GetVec(kPanel + 1504), (std::vector<float>{0.0f, 0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(Get32(kPanel + 1520), 0u);
  EXPECT_EQ(Get32(kPanel + 1524), 0u);
  EXPECT_EQ(Get32(kPanel + 1532), Bits(1.0f));
  EXPECT_EQ(Get64(kPanel + 1536), 0x44u);
  EXPECT_EQ(Get32(kPanel + 1544), 0u);
  EXPECT_EQ(Get32(kPanel + 1548), 9u);
  EXPECT_EQ(Get32(kPanel + 1552), 0u);
  struct FloatField {
    u32 offset;
    float value;
  };
  // The bounds lie 30 either side of x and 20 either side of y: 432 gives 402 and 462, and 95
  // gives 75 and 115.
  for (const FloatField& f : std::vector<FloatField>{{1560, 432.0f}, {1564, 95.0f}, {1568, -300.0f},
                                                     {1572, 12.0f}, {1576, -5.0f}, {1580, 432.0f},
                                                     {1584, 402.0f}, {1588, 462.0f}, {1592, 95.0f},
                                                     {1596, 75.0f}, {1600, 115.0f}}) {
    EXPECT_EQ(GetF32(kPanel + f.offset), f.value) << "+" << f.offset;
  }
  EXPECT_EQ(Get16(kPanel + 1604), 288u);
  // The constructor's right bound is 552, whereas the mover computes 551 from the same left bound
  // of 288.
  EXPECT_EQ(Get16(kPanel + 1606), 552u);
  EXPECT_EQ(Get32(kPanel + 1608), 0u);
  EXPECT_EQ(GetBytes(kPanel + 1612, 2), (std::vector<u8>{0, 0}));
  EXPECT_EQ(Get32(kPanel + 1616), 0u);
  EXPECT_EQ(Get32(kPanel + 1620), 0u);
  // The third byte, at +1634, is the entry. The request byte that the close handler tests, at
  // +1637, starts at 0.
  EXPECT_EQ(GetBytes(kPanel + 1632, 8), (std::vector<u8>{1, 2, 14, 0, 0, 0, 0, 0}));

  // Bytes the constructor does not write keep what the heap block held.
  struct Untouched {
    u32 offset, length;
  };
  // These ranges and the fields checked above add up to all 1648 bytes.
  for (const Untouched& u : std::vector<Untouched>{
           // clang-format off
           {4, 12}, {144, 1344}, {1528, 4}, {1556, 4}, {1614, 2}, {1624, 8}, {1640, 8}}) {
           // clang-format on
    EXPECT_EQ(GetBytes(kPanel + u.offset, u.length), std::vector<u8>(u.length, 0xCD)) << "+" << u.offset;
  }
}

// The entry byte is a0's low byte, read back signed for the table; the depth word is copied as
// bits and the halfwords are signed.
TEST(PreviewPanelCreate, EntryByteAndEntryRecordValues) {
  struct Case {
    // 0x10E keeps only its low byte, 14. 0xFF is read back as -1, so its table word is the one
    // just before the table.
    u64 a0;
    u8 entry;
    u32 table_word;
    u32 depth;
    u16 dx, dy;
    float x, y;
  };
  const std::vector<Case> cases = {
      {0x10E, 14, game::kEntryTable + 4 * 14, 0x7FC00001u, 0xFFF6, 0x7FFF, -10.0f, 32767.0f},
      {0xFF, 0xFF, game::kEntryTable - 4, 0x00000001u, 0x8000, 3, -32768.0f, 3.0f},
      {0xFFFFFFFFFFFFFF09ull, 9, game::kEntryTable + 4 * 9, Bits(512.25f), 0, 0xFFFF, 0.0f, -1.0f},
  };
  for (const Case& k : cases) {
    Creation cr(169);
    // The decoy must be laid first, because the first case uses the same table word and replaces
    // it. In the other cases its values would show that the wrong entry was read.
    LayEntry(game::kEntryTable + 4 * 14, kOtherRecord, 0, 1, 1);
    LayEntry(k.table_word, kEntryRecord, k.depth, k.dx, k.dy);
    Call(game::kPreview, {k.a0, 0, 3, 169}, Returns::kWord, {420.0f, 95.0f});
    EXPECT_EQ(Get8(kPanel + 1634), k.entry) << k.a0;
    // The depth is compared as bits because 0x7FC00001 is a NaN, which does not equal itself as a
    // float.
    EXPECT_EQ(Get32(kPanel + 1568), k.depth) << k.a0;
    EXPECT_EQ(GetF32(kPanel + 1572), k.x) << k.a0;
    EXPECT_EQ(GetF32(kPanel + 1576), k.y) << k.a0;
    EXPECT_EQ(Get32(kPanel + 0), 169u);
  }
}

TEST(PreviewPanelCreate, RefusedSlotStoresNothingAndAllocatesNothing) {
  Creation cr(-1);
  LayEntry(game::kEntryTable + 4 * 14, kEntryRecord, 0, 0, 0);
  Put32(game::kPanelWord4415B8, 0x01C00000);
  // The block is watched as well, though the heap is not asked for it, so that a store made before
  // the slot is checked would be seen.
  MemorySnapshot snap({{game::kUpdateWords, 0x1800}, {game::kPanelWord4415B8, 4}, {kPanel, kPanelBytes}});
  const CallResult r = Call(game::kPreview, {14, 0, 9, 145}, Returns::kWord, {432.0f, 95.0f});
  EXPECT_EQ(r.v0, 0u);
  EXPECT_TRUE(CallsAre(cr.s, {game::kSlotAllocate}));
  EXPECT_EQ(snap.Describe(), "");
}

TEST(PreviewPanelCreate, NoBlockFromTheHeapLeavesTheSlotFree) {
  Creation cr(145, 0);
  LayEntry(game::kEntryTable + 4 * 14, kEntryRecord, 0, 0, 0);
  Put32(game::kPanelWord4415B8, 0x01C00000);
  const CallResult r = Call(game::kPreview, {14, 0, 9, 145}, Returns::kWord, {432.0f, 95.0f});
  EXPECT_EQ(r.v0, 0u);
  EXPECT_TRUE(CallsAre(cr.s, {game::kSlotAllocate, game::kAllocate}));
  // The slot was granted, but without a record its handler words must stay 0, or the slot would
  // have handlers with no record behind them.
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 145), 0u);
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 145), 0u);
  EXPECT_EQ(Get32(game::kCloseWords + 4 * 145), 0u);
  EXPECT_EQ(Get32(game::kPanelWord4415B8), 0x01C00000u);
}

TEST(PreviewPanelMove, WindowAndCentre) {
  struct Case {
    float x, left;
    // Both bounds are cut towards zero, and the right one is computed from the float before
    // cutting. For a left of -5.5 the left bound is -5, and -5.5 + 263 = 257.5 gives 257, not -5 +
    // 263 = 258.
    i16 clip_left, clip_right;
    float min_x, max_x;
  };
  const std::vector<Case> cases = {
      {200.0f, 100.75f, 100, 363, 170.0f, 230.0f},
      {200.0f, -5.5f, -5, 257, 170.0f, 230.0f},
      {420.0f, 288.0f, 288, 551, 390.0f, 450.0f},
  };
  for (const Case& k : cases) {
    Rows rows({game::kPreviewMove});
    Poison(kPanel, kPanelBytes);
    Put32(game::kPanelWord4415B8, kPanel);
    // A known height is put over the fill so that the mover can be seen to leave it alone.
    PutF32(kPanel + 1564, 99.0f);
    MemorySnapshot snap({{kPanel, kPanelBytes}});
    Call(game::kPreviewMove, {}, Returns::kNothing, {k.x, k.left});
    EXPECT_EQ(static_cast<i16>(Get16(kPanel + 1604)), k.clip_left) << k.left;
    EXPECT_EQ(static_cast<i16>(Get16(kPanel + 1606)), k.clip_right) << k.left;
    EXPECT_EQ(GetF32(kPanel + 1560), k.x);
    EXPECT_EQ(GetF32(kPanel + 1580), k.x);
    EXPECT_EQ(GetF32(kPanel + 1584), k.min_x);
    EXPECT_EQ(GetF32(kPanel + 1588), k.max_x);
    EXPECT_EQ(GetF32(kPanel + 1564), 99.0f);
    // The 12 bytes at +1580 are the centre and its two bounds, and the 4 bytes at +1604 are the
    // two window halfwords.
    EXPECT_EQ(snap.ChangesOutside({{kPanel + 1560, 4}, {kPanel + 1580, 12}, {kPanel + 1604, 4}}), "");
  }
}

TEST(PreviewPanelMove, NoPanelWritesNothing) {
  Rows rows({game::kPreviewMove});
  Put32(game::kPanelWord4415B8, 0);
  // With a panel word of 0, the field offsets 1560 to 1607 would fall in the first 0x1000 bytes of
  // memory, so that is the range watched.
  MemorySnapshot snap({{0, 0x1000}});
  Call(game::kPreviewMove, {}, Returns::kNothing, {200.0f, 100.0f});
  EXPECT_EQ(snap.Describe(), "");
}

struct Closing {
  Rows rows{{game::kPreviewPanelClose}};
  StandIns s;
  // request goes to the byte at +1637, and data_file is the address to be freed, with 0 meaning
  // that no file is loaded.
  Closing(u8 request, u32 data_file) {
    s.Add(game::kHeapFree);
    Poison(kPanel, kPanelBytes);
    Put32(kPanel + 0, 145);
    Put8(kPanel + 1637, request);
    Put32(game::kPanelWord4415B8, kPanel);
    Put32(game::kDataFileWord, data_file);
    for (u32 base : {game::kUpdateWords, game::kDrawWords, game::kCloseWords}) {
      // Slots 144 and 146 are marked to show that only the panel's own slot is cleared.
      for (u32 slot : {144u, 145u, 146u}) Put32(base + 4 * slot, 0x00200000 + slot);
    }
  }
};

TEST(PreviewPanelClose, WithoutRequestNothingChanges) {
  Closing cl(0, 0x01A00000);
  // A data file is present here, so the test also shows that it is kept while no request is set.
  MemorySnapshot snap(
      {{game::kUpdateWords, 0x1800}, {game::kPanelWord4415B8, 4}, {game::kDataFileWord, 4}, {kPanel, kPanelBytes}});
  Call(game::kPreviewPanelClose, {145});
  EXPECT_TRUE(CallsAre(cl.s, {}));
  EXPECT_EQ(snap.Describe(), "");
}

TEST(PreviewPanelClose, RequestReleasesSlotRecordAndDataFile) {
  for (u32 file : {0x01A00000u, 0u}) {
    Closing cl(1, file);
    MemorySnapshot snap(
        {{game::kUpdateWords, 0x1800}, {game::kPanelWord4415B8, 4}, {game::kDataFileWord, 4}, {kPanel, kPanelBytes}});
    // The argument 7 is not the panel's slot; 145 must come from the word at +0 of the record.
    Call(game::kPreviewPanelClose, {7});
    for (u32 base : {game::kUpdateWords, game::kDrawWords, game::kCloseWords}) {
      EXPECT_EQ(Get32(base + 4 * 145), 0u);
      // 144 is 0x90 and 146 is 0x92, so these are the neighbours' marks, unchanged.
      EXPECT_EQ(Get32(base + 4 * 144), 0x00200090u);
      EXPECT_EQ(Get32(base + 4 * 146), 0x00200092u);
    }
    EXPECT_EQ(Get32(game::kPanelWord4415B8), 0u);
    EXPECT_EQ(Get32(game::kDataFileWord), 0u);
    const auto& frees = cl.s.Calls(game::kHeapFree);
    // The record is freed first and the data file second. A file word of 0 must not reach the
    // heap, which leaves one call.
    ASSERT_EQ(frees.size(), file != 0 ? 2u : 1u);
    EXPECT_EQ(frees[0].Arg(0), kPanel);
    EXPECT_EQ(frees[0].Ra(), game::kPreviewPanelClose + 16);
    if (file != 0) {
      EXPECT_EQ(frees[1].Arg(0), file);
      EXPECT_EQ(frees[1].Ra(), game::kPreviewPanelClose + 24);
    }
    // The record itself is not in the list, so it has to be released without being written to.
    EXPECT_EQ(snap.ChangesOutside({{game::kUpdateWords + 4 * 145, 4},
                                   {game::kDrawWords + 4 * 145, 4},
                                   {game::kCloseWords + 4 * 145, 4},
                                   {game::kPanelWord4415B8, 4},
                                   {game::kDataFileWord, 4}}),
              "");
  }
}

}  // namespace
}  // namespace zo2zori::testing
