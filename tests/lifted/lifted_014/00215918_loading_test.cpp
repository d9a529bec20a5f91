// The preview panel's data routines at their interface, with the real block search and recording
// stand-ins for the menu heap, the disc file read, the assembly check and the menu text fill: the
// blocks chosen for every kind of entry (the game's table of blocks), the variant flag, the busy
// disc reader, the read of the selected entry's file, the processing of the incoming file, and a
// missing block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "zo2zori/errors.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

// kFile and kIncoming receive the same block layout, so the base of a resulting address shows
// which of the two file words the code followed.
constexpr u32 kPanel = 0x01D00000, kFile = 0x01D40000, kIncoming = 0x01D90000, kWork = 0x01DF0000;

// Block ids 2, 0, 5, 2, 3, 2, 0, 2, end, 2; block i at offset 0x1000 × (i + 1).
void LayFile(u32 f) {
  // Ids are bytes from offset 6 and offsets are words from 52, both by block index. Id 2 gives the
  // part trees at 0x1000, 0x4000, 0x6000 and 0x8000, id 0 the mesh sets at 0x2000 and 0x7000, and
  // id 3 a block at 0x5000. The last 2 follows the 0xFF end, so a search that runs past the end
  // would find a fifth tree.
  PutBytes(f + 6, {2, 0, 5, 2, 3, 2, 0, 2, 0xFF, 2});
  for (u32 i = 0; i < 10; ++i) Put32(f + 52 + 4 * i, 0x1000 * (i + 1));
}

// Runs the three data routines with the real block search, over a poisoned panel and a reader that
// has finished. A test changes fields after construction and before its call.
struct Loading {
  Rows rows{{game::kStartEntryFileRead, game::kPreviewFileProcess, game::kPoint, game::kFindEntry}};
  StandIns s;
  explicit Loading(u8 entry) {
    s.Add(game::kAllocate, StandIns::Returns(kIncoming));
    s.Add(game::kReadFile, StandIns::Returns(1));
    s.Add(game::kCheck, StandIns::Returns(5));
    // This is -100 as a 64-bit value, so a caller that passes it on must keep the upper half. It
    // also differs from the check's 5, which shows whose result is returned.
    s.Add(game::kRecordText, StandIns::Returns(0xFFFFFFFFFFFFFF9Cull));
    Poison(kPanel, 1648);
    Put32(game::kPanelWord4415B8, kPanel);
    Put8(kPanel + 1634, entry);
    Put8(kPanel + 1613, 0);
    // The two tree words get distinct markers, so a tree left alone can be told from one cleared
    // to 0.
    Put32(kPanel + 1624, 0x11111111);
    Put32(kPanel + 1628, 0x22222222);
    Put32(game::kDataFileWord, kFile);
    Put32(game::kIncomingFileWord, kIncoming);
    LayFile(kFile);
    LayFile(kIncoming);
    Put32(game::kReadDone, 8);
    Put8(game::kLoadState, 30);
  }
};

TEST(PreviewPanelLoading, BlocksChosenByEntry) {
  // The panel's poison pattern: the second mesh set word still holds it when nothing was stored
  // there.
  constexpr u32 kKept = 0xCDCDCDCD;
  struct Case {
    u8 entry, variant, has_second;
    u32 tree, second_tree;
    u8 has_after;
    u32 second_mesh;
  };
  // Entry 10 takes the second tree, 0x4000, with the flag at 0, and the third and fourth, 0x6000
  // and 0x8000, with it set; 0x80 shows that a nonzero value other than 1 counts too. Entries 4,
  // 11 and 12 ignore the flag. Entry 8 keeps its second-model flag and both tree words, yet still
  // gets the second mesh set.
  const std::vector<Case> cases = {
      {0, 0, 0, kFile + 0x1000, 0, 0, kKept},
      {4, 1, 0, kFile + 0x1000, 0, 0, kKept},
      {11, 1, 0, kFile + 0x1000, 0, 0, kKept},
      {9, 0, 0, kFile + 0x6000, 0, 0, kFile + 0x7000},
      {9, 1, 0, kFile + 0x6000, 0, 0, kFile + 0x7000},
      {10, 0, 0, kFile + 0x4000, 0, 0, kKept},
      {10, 1, 0, kFile + 0x6000, kFile + 0x8000, 1, kFile + 0x7000},
      {10, 0x80, 0, kFile + 0x6000, kFile + 0x8000, 1, kFile + 0x7000},
      {12, 1, 0, kFile + 0x4000, 0, 0, kKept},
      {13, 0, 0, kFile + 0x4000, 0, 0, kKept},
      {14, 0, 0, 0x11111111, 0x22222222, 0, kKept},
      {5, 1, 0, 0x11111111, 0x22222222, 0, kKept},
      {8, 0, 1, 0x11111111, 0x22222222, 1, kFile + 0x7000},
      {0x80, 0, 0, 0x11111111, 0x22222222, 0, kKept},
      // A second model set earlier and none found now: cleared.
      {0, 0, 1, kFile + 0x1000, 0, 0, kKept},
  };
  for (const Case& k : cases) {
    Loading l(k.entry);
    Put8(game::kTwoModelFlag10, k.variant);
    Put8(kPanel + 1613, k.has_second);
    MemorySnapshot snap({{kPanel, 1648}, {game::kDataFileWord, 12}});
    Call(game::kPoint, {});
    const std::string at = "entry " + std::to_string(k.entry) + " flag " + std::to_string(k.variant);
    EXPECT_EQ(Get8(game::kLoadState), 29u) << at;
    EXPECT_EQ(Get8(kPanel + 1612), 1u) << at;
    EXPECT_EQ(Get8(kPanel + 1613), k.has_after) << at;
    EXPECT_EQ(Get32(kPanel + 1616), kFile + 0x2000) << at;
    EXPECT_EQ(Get32(kPanel + 1620), k.second_mesh) << at;
    EXPECT_EQ(Get32(kPanel + 1624), k.tree) << at;
    EXPECT_EQ(Get32(kPanel + 1628), k.second_tree) << at;
    // Allowed changes are the loaded and second-model bytes, then the four words for two mesh sets
    // and two trees. The file words must stay as they were.
    EXPECT_EQ(snap.ChangesOutside({{kPanel + 1612, 2}, {kPanel + 1616, 16}}), "") << at;
  }
}

TEST(PreviewPanelLoading, BusyReaderWritesNothing) {
  Loading l(0);
  Put32(game::kReadDone, 0);
  MemorySnapshot snap({{kPanel, 1648}, {game::kLoadState, 1}});
  Call(game::kPoint, {});
  EXPECT_EQ(snap.Describe(), "");

  // Unlike the call above, a busy start does write the load state: it becomes 40, which is also
  // the result, and nothing is allocated, so the start can be tried again.
  const CallResult r = Call(game::kStartEntryFileRead, {}, Returns::kWord);
  EXPECT_EQ(r.v0, 40u);
  EXPECT_EQ(Get8(game::kLoadState), 40u);
  EXPECT_TRUE(CallsAre(l.s, {}));
  EXPECT_EQ(Get32(game::kIncomingFileWord), kIncoming);
}

TEST(PreviewPanelLoading, StartReadsTheSelectedEntrysFile) {
  struct Case {
    u8 entry;
    u32 table_word;
  };
  // The entry is a signed index into words at 0x003EEAA0: 14 gives 0x003EEAA0 + 56 = 0x003EEAD8,
  // and 0xFF is -1, the word just before the table.
  for (const Case& k : {Case{14, 0x003EEAD8}, Case{0, 0x003EEAA0}, Case{0xFF, 0x003EEA9C}}) {
    Loading l(k.entry);
    Put8(game::kLoadState, 40);
    // Starts at another address so that storing the new allocation is visible.
    Put32(game::kIncomingFileWord, kFile);
    Put32(k.table_word, 500);
    Put32(game::kCursorEntry, 17);
    const CallResult r = Call(game::kStartEntryFileRead, {}, Returns::kWord);
    EXPECT_EQ(r.v0, 1u);
    ASSERT_TRUE(CallsAre(l.s, {game::kAllocate, game::kReadFile}));
    const RecordedCall& alloc = l.s.Calls(game::kAllocate)[0];
    EXPECT_EQ(alloc.Arg(0), 0x48000u);
    EXPECT_EQ(alloc.Arg(1), 1u);
    EXPECT_EQ(alloc.Ra(), game::kStartEntryFileRead + 16);
    const RecordedCall& read = l.s.Calls(game::kReadFile)[0];
    // The table word plus the cursor entry: 500 + 17.
    EXPECT_EQ(read.Arg(0), 517u) << int{k.entry};
    EXPECT_EQ(read.Arg(1), kIncoming);
    EXPECT_EQ(read.Arg(2), 0u);
    EXPECT_EQ(read.Arg(3), 0u);
    EXPECT_EQ(read.Ra(), game::kStartEntryFileRead + 24);
    EXPECT_EQ(Get32(game::kIncomingFileWord), kIncoming);
    EXPECT_EQ(Get8(game::kLoadState), 41u);
  }
}

TEST(PreviewPanelLoading, ProcessChecksAndFillsTheTexts) {
  for (u8 entry : {14, 0xFE}) {
    Loading l(entry);
    Put32(game::kDataWord, kWork);
    const CallResult r = Call(game::kPreviewFileProcess, {}, Returns::kWord);
    EXPECT_EQ(r.v0, 0xFFFFFFFFFFFFFF9Cull);
    ASSERT_TRUE(CallsAre(l.s, {game::kCheck, game::kRecordText}));
    // The entry byte reaches both calls sign-extended to 64 bits, so 0xFE arrives as -2.
    const u64 e = static_cast<u64>(static_cast<i64>(static_cast<i8>(entry)));
    const RecordedCall& check = l.s.Calls(game::kCheck)[0];
    EXPECT_EQ(check.Arg(0), e);
    EXPECT_EQ(check.Arg(1), kWork + 0xA43C);
    EXPECT_EQ(check.Arg(2), 0x003EEA60u);
    EXPECT_EQ(check.Arg(3), 1u);
    EXPECT_EQ(check.Ra(), game::kPreviewFileProcess + 24);
    const RecordedCall& fill = l.s.Calls(game::kRecordText)[0];
    EXPECT_EQ(fill.Arg(0), e);
    // The text fill gets the id 3 block of the incoming file, not of the data file.
    EXPECT_EQ(fill.Arg(1), kIncoming + 0x5000);
    EXPECT_EQ(fill.Ra(), game::kPreviewFileProcess + 32);
  }
}

TEST(PreviewPanelLoading, MissingBlocksStopTheRun) {
  {
    // The id list ends before any mesh set.
    Loading l(14);
    // Entry 14 needs no tree, so the missing mesh set alone causes the throw.
    PutBytes(kFile + 6, {0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_THROW(Call(game::kPoint, {}), Unimplemented);
  }
  {
    // Entry 10 with the variant flag needs a 4th part tree.
    Loading l(10);
    Put8(game::kTwoModelFlag10, 1);
    // Both mesh sets and three trees come before the end; the fourth 2 lies after 0xFF and must
    // not count.
    PutBytes(kFile + 6, {2, 0, 2, 2, 0, 0xFF, 2, 0, 0, 0});
    EXPECT_THROW(Call(game::kPoint, {}), Unimplemented);
  }
  {
    Loading l(14);
    // With no id 3 block the search throws before the check is called.
    PutBytes(kIncoming + 6, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_THROW(Call(game::kPreviewFileProcess, {}), Unimplemented);
    EXPECT_TRUE(CallsAre(l.s, {}));
  }
  {
    Loading l(14);
    // A zero allocation must stop the start before a file read is issued.
    l.s.Add(game::kAllocate, StandIns::Returns(0));
    EXPECT_THROW(Call(game::kStartEntryFileRead, {}), Unimplemented);
    EXPECT_TRUE(CallsAre(l.s, {game::kAllocate}));
  }
}

}  // namespace
}  // namespace zo2zori::testing
