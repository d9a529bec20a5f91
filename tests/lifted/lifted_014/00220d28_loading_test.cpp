// Record list screen 6's first two loading routines at their interface. The read start: the
// loading state stored before anything is called, the older item pack freed only when there is
// one, the new block from heap 1 and the background read of base(row) + cursor (recording
// stand-ins for the allocator, the free and the disc read). The item upload: the real entry
// search over fixture RecordDataPacks (no picture, two pictures among other kinds, six pictures
// of which the first four are taken) with the picture upload and the record text routine as
// recording stand-ins; the tail call's registers, ra and sp, its result passed on, and the stop
// when the pack has no text entry.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kWork = 0x01C00000, kPack = 0x01C10000, kNewBlock = 0x01D00000;

void LayWork(u32 row_word) {
  Poison(kWork, 9264);
  Put32(kWork + 9140, row_word);
  Put32(game::kListScreen6Word, kWork);
}

// ---- the read start ----

TEST(ListScreen6StartRead, FreesTheOlderPackAndReadsTheCursorItemsFile) {
  struct Case {
    u32 older, row, cursor, number;
  };
  for (const Case& k : {Case{0, 3, 5, 1200 + 5}, Case{0x01E00000, 0, 0, 700}, Case{0x01E40000, 12, 63, 4000 + 63}}) {
    ResetRuntime();
    Rows rows{{game::kStartRead2222D8}};
    StandIns s;
    s.Add(game::kHeapFree);
    s.Add(game::kAllocate, StandIns::Returns(kNewBlock));
    s.Add(game::kReadFile);
    for (u32 c : {game::kHeapFree, game::kAllocate, game::kReadFile})
      s.Capture(c, {StandIns::At(game::kLoadState, 1), StandIns::At(game::kDataFileWord, 4)});
    LayWork(k.row);
    for (u32 r = 0; r < 16; ++r) Put32(game::kPartFileBase + 4 * r, r == 3 ? 1200 : r == 0 ? 700 : r == 12 ? 4000 : 9);
    Put32(game::kCursorEntry, k.cursor);
    Put32(game::kDataFileWord, k.older);
    Put8(game::kLoadState, 0);
    Put32(game::kIncomingFileWord, 0x5A5A5A5A);
    MemorySnapshot snap({{kWork, 9264}, {game::kCursorEntry, 12}, {game::kLoadState, 1}, {game::kPartFileBase, 64}});

    EXPECT_EQ(Call(game::kStartRead2222D8, {}, Returns::kWord).v0, 1u);
    if (k.older != 0) {
      ASSERT_TRUE(CallsAre(s, {game::kHeapFree, game::kAllocate, game::kReadFile}));
      const RecordedCall& free = s.Calls(game::kHeapFree)[0];
      EXPECT_EQ(free.Arg(0), k.older);
      EXPECT_EQ(free.Ra(), game::kStartRead2222D8 + 16);
      EXPECT_EQ(free.windows[0], std::vector<u8>{1}) << "the state is stored first";
    } else {
      ASSERT_TRUE(CallsAre(s, {game::kAllocate, game::kReadFile}));
    }
    const RecordedCall& alloc = s.Calls(game::kAllocate)[0];
    EXPECT_EQ(alloc.Arg(0), 0x48000u);
    EXPECT_EQ(alloc.Arg(1), 1u);
    EXPECT_EQ(alloc.Ra(), game::kStartRead2222D8 + 24);
    EXPECT_EQ(alloc.Sp(), kTestSp - 16);
    EXPECT_EQ(alloc.windows[0], std::vector<u8>{1});
    const RecordedCall& read = s.Calls(game::kReadFile)[0];
    EXPECT_EQ(read.Arg(0), k.number);
    EXPECT_EQ(read.Arg(1), kNewBlock);
    EXPECT_EQ(read.Arg(2), 0u);
    EXPECT_EQ(read.Arg(3), 0u);
    EXPECT_EQ(read.Ra(), game::kStartRead2222D8 + 32);
    EXPECT_EQ(WordsOf(read.windows[1])[0], kNewBlock) << "the block is stored before the read";
    EXPECT_EQ(Get32(game::kDataFileWord), kNewBlock);
    EXPECT_EQ(snap.ChangesOutside({{game::kDataFileWord, 4}, {game::kLoadState, 1}}), "");
  }
}

// ---- the item upload ----

// A pack with the given entry kinds (0xFF-terminated when fewer than ten), entry i at offset
// 0x1000 + 0x800 i. The size words of entries 8 and 9 would lie on the offsets of entries 0 and
// 1, so only entries 0-7 get one.
void LayPack(const std::vector<u8>& kinds) {
  Poison(kPack, 0x8000);
  std::vector<u8> k(10, 0xCD);
  for (size_t i = 0; i < kinds.size(); ++i) k[i] = kinds[i];
  PutBytes(kPack + 6, k);
  for (u32 i = 0; i < 8; ++i) Put32(kPack + 20 + 4 * i, 0x100 + i);
  for (u32 i = 0; i < 10; ++i) Put32(kPack + 52 + 4 * i, 0x1000 + 0x800 * i);
}

struct UploadFixture {
  explicit UploadFixture(const std::vector<u8>& kinds, u32 row_word = 0x1234'0005) {
    LayWork(row_word);
    LayPack(kinds);
    Put32(game::kDataFileWord, kPack);
    Put32(game::kIncomingFileWord, 0);
    s.Add(game::kUpload);
    s.Add(game::kRecordText, StandIns::Returns(0xFFFFFFFF80000001ull));
    s.Capture(game::kRecordText, {StandIns::At(game::kIncomingFileWord, 4)});
  }
  Rows rows{{game::kUploadItem, game::kFindEntry}};
  StandIns s;
};

TEST(ListScreen6UploadItem, UploadsUpToFourPicturesAndHandsTheTextOn) {
  struct Case {
    const char* name;
    std::vector<u8> kinds;
    std::vector<u32> pictures;  // entry indexes uploaded, in order
    u32 text;
  };
  const Case cases[] = {
      {"no picture", {3, 0xFF}, {}, 0},
      {"two pictures among other kinds", {2, 1, 3, 0, 1, 0xFF}, {1, 4}, 2},
      {"six pictures: the first four", {1, 1, 4, 1, 1, 1, 1, 3, 0xFF}, {0, 1, 3, 4}, 7},
      {"ten entries, no terminator", {1, 2, 2, 2, 2, 2, 2, 2, 2, 3}, {0}, 9},
  };
  for (const Case& k : cases) {
    ResetRuntime();
    UploadFixture f(k.kinds);
    MemorySnapshot snap({{kWork, 9264}, {kPack, 0x8000}, {game::kCursorEntry, 12}});
    const CallResult r = Call(game::kUploadItem, {}, Returns::kWord);
    EXPECT_EQ(r.v0, 0xFFFFFFFF80000001ull) << "the record text routine's result is passed on";
    const auto& up = f.s.Calls(game::kUpload);
    ASSERT_EQ(up.size(), k.pictures.size()) << k.name;
    for (size_t n = 0; n < up.size(); ++n) {
      EXPECT_EQ(up[n].Arg(0), kPack + 0x1000 + 0x800 * k.pictures[n]) << k.name;
      EXPECT_EQ(up[n].Arg(1), 0u);
      EXPECT_EQ(up[n].Arg(2), 1u);
      EXPECT_EQ(up[n].Ra(), game::kUploadItem + 24);
      EXPECT_EQ(up[n].Sp(), kTestSp - 16);
    }
    ASSERT_EQ(f.s.Calls(game::kRecordText).size(), 1u) << k.name;
    const RecordedCall& text = f.s.Calls(game::kRecordText)[0];
    EXPECT_EQ(text.Arg(0), 5u);
    EXPECT_EQ(text.Arg(1), kPack + 0x1000 + 0x800 * k.text) << k.name;
    EXPECT_EQ(text.Arg(2), kWork);
    EXPECT_EQ(text.Arg(3), kPack);
    EXPECT_EQ(text.Ra(), kReturnSentinel) << "a tail call";
    EXPECT_EQ(text.Sp(), kTestSp);
    EXPECT_EQ(WordsOf(text.windows[0])[0], kPack);
    EXPECT_EQ(snap.ChangesOutside({{game::kIncomingFileWord, 4}}), "") << k.name;
  }
}

TEST(ListScreen6UploadItem, TheCategoryRowIsTheSignExtendedLowByte) {
  UploadFixture f({3, 0xFF}, 0x0000'01F3);
  Call(game::kUploadItem);
  ASSERT_EQ(f.s.Calls(game::kRecordText).size(), 1u);
  EXPECT_EQ(f.s.Calls(game::kRecordText)[0].Arg(0), 0xFFFFFFFFFFFFFFF3ull);
}

TEST(ListScreen6UploadItem, APackWithoutTextEntryStopsTheRun) {
  for (const std::vector<u8>& kinds : {std::vector<u8>{1, 0xFF}, std::vector<u8>{0xFF}}) {
    ResetRuntime();
    UploadFixture f(kinds);
    EXPECT_THROW(Call(game::kUploadItem), Unimplemented);
    EXPECT_TRUE(f.s.Calls(game::kRecordText).empty());
  }
}

}  // namespace
}  // namespace zo2zori::testing
