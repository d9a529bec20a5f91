// The part-data loading of the setup model object at its interface: the first parse of a
// hand-laid PartDataBlock with the real kind search and byte copy and a stand-in heap, and the
// start of a read with stand-ins for the heap and the disc archive's read routine. The blocks'
// kind lists, sizes and offsets are written out by hand from the container layout.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kBlock = 0x00500000, kCopies = 0x00600000, kCopySize = 0x18000;

// A PartDataBlock at kBlock with the given kinds (0xFF-terminated when fewer than ten); entry k
// lies at 0x100 + 0x40 k, holds 0x20 + 4 k bytes of the pattern (k << 4) + i, and its first
// word is first[k] when given.
void LayBlock(const std::vector<u8>& kinds, const std::vector<std::pair<u32, u32>>& first = {}) {
  std::vector<u8> list(10, 0xFF);
  for (u32 k = 0; k < kinds.size(); ++k) list[k] = kinds[k];
  PutBytes(kBlock + 6, list);
  for (u32 k = 0; k < kinds.size(); ++k) {
    const u32 offset = 0x100 + 0x40 * k, size = 0x20 + 4 * k;
    if (k < 8) Put32(kBlock + 0x14 + 4 * k, size);
    Put32(kBlock + 0x34 + 4 * k, offset);
    for (u32 i = 0; i < size; ++i) Put8(kBlock + offset + i, static_cast<u8>((k << 4) + i));
  }
  for (const auto& [k, word] : first) Put32(kBlock + 0x100 + 0x40 * k, word);
  Put32(game::kCurrentBlock, kBlock);
}

u32 EntryOf(u32 k) { return kBlock + 0x100 + 0x40 * k; }

class FirstParse : public ::testing::Test {
 protected:
  void SetUp() override {
    record_ = heap_.Alloc(1680);
    Poison(record_, 1680);
    Put32(game::kRecordPtr, record_);
  }
  // The heap answers the copies at kCopies, kCopies + 0x18000, ... in turn.
  static void Copies(StandIns& s) {
    std::vector<StandIns::Behaviour> replies;
    for (u32 n = 0; n < 4; ++n) replies.push_back(StandIns::Returns(kCopies + kCopySize * n));
    s.Add(game::kAllocate, StandIns::Script(replies));
  }
  u32 Picture(u32 n) const { return Get32(record_ + 1636 + 4 * n); }
  Rows rows_{game::kFirstParse, game::kFindEntry, game::kMemCopy};
  FixtureHeap heap_;
  u32 record_ = 0;
};

TEST_F(FirstParse, TwoPicturesAmongOtherKindsGiveCopies0And1AndClearTheRest) {
  // Positions: 0 tree, 1 picture, 2 model, 3 kind 3, 4 picture, 5 model, 6 tree.
  StandIns s;
  Copies(s);
  LayBlock({2, 1, 0, 3, 1, 0, 2});
  Put32(game::kPartSlot, 0);
  Put32(game::kPartListB, 4);
  Call(game::kFirstParse, {});
  EXPECT_TRUE(CallsAre(s, {game::kAllocate, game::kAllocate}));
  for (const RecordedCall& call : s.Calls(game::kAllocate)) {
    EXPECT_EQ(call.Arg(0), kCopySize);
    EXPECT_EQ(call.Arg(1), 0u);
    EXPECT_EQ(call.Ra(), game::kFirstParse + 24);
  }
  EXPECT_EQ(GetWords(record_ + 1636, 4), (std::vector<u32>{kCopies, kCopies + kCopySize, 0, 0}));
  EXPECT_EQ(GetBytes(kCopies, 0x24), GetBytes(EntryOf(1), 0x24));
  EXPECT_EQ(GetBytes(kCopies + 0x24, 4), std::vector<u8>(4, 0)) << "size of entry 1 only";
  EXPECT_EQ(GetBytes(kCopies + kCopySize, 0x30), GetBytes(EntryOf(4), 0x30));
  EXPECT_EQ(Get32(record_ + 1628), EntryOf(0));
  EXPECT_EQ(Get32(record_ + 1632), 0u);
  EXPECT_EQ(Get32(record_ + 1624), EntryOf(2));
  EXPECT_EQ(GetBytes(record_ + 1652, 28), std::vector<u8>(28, 0xCD));
  EXPECT_EQ(GetBytes(record_, 1624), std::vector<u8>(1624, 0xCD));
}

TEST_F(FirstParse, FivePicturesGiveFourCopiesAndA119PictureIsSkippedKeepingItsWord) {
  {
    StandIns s;
    Copies(s);
    LayBlock({1, 1, 1, 1, 1, 0});
    Put32(game::kPartSlot, 6);
    Call(game::kFirstParse, {});
    EXPECT_EQ(GetWords(record_ + 1636, 4),
              (std::vector<u32>{kCopies, kCopies + kCopySize, kCopies + 2 * kCopySize, kCopies + 3 * kCopySize}));
    EXPECT_EQ(GetBytes(kCopies + 3 * kCopySize, 0x2C), GetBytes(EntryOf(3), 0x2C));
    EXPECT_EQ(Get32(record_ + 1624), EntryOf(5));
  }
  Poison(record_, 1680);
  for (u32 n = 0; n < 4; ++n) Poison(kCopies + kCopySize * n, 0x40);
  {
    // Pictures at 0, 2, 3; the one at 2 begins with 119. The list ends after position 3.
    StandIns s;
    Copies(s);
    LayBlock({1, 0, 1, 1}, {{2, 119}});
    Call(game::kFirstParse, {});
    EXPECT_EQ(s.Calls(game::kAllocate).size(), 2u);
    EXPECT_EQ(GetWords(record_ + 1636, 4), (std::vector<u32>{kCopies, 0xCDCDCDCD, kCopies + kCopySize, 0}));
    EXPECT_EQ(GetBytes(kCopies + kCopySize, 0x2C), GetBytes(EntryOf(3), 0x2C));
    EXPECT_EQ(Get32(record_ + 1624), EntryOf(1));
  }
}

TEST_F(FirstParse, TheSlotChoosesTheFirstSecondOrThirdTreeOrLeavesTheTreeWords) {
  struct Case {
    u32 slot;
    u32 list_b;
    int tree;  // the position R + 1628 points at, or -1 for untouched
  };
  // Trees at positions 1, 3, 5 and 6.
  for (const Case& k : {Case{0, 0, 1}, Case{4, 7, 1}, Case{9, 0, 5}, Case{10, 0, 3}, Case{13, 2, 3},
                        Case{5, 0, -1}, Case{8, 0, -1}, Case{2, 0xFFFFFFFF, -1}, Case{11, 0xFFFFFFFF, -1}}) {
    SCOPED_TRACE(k.slot);
    StandIns s;
    Copies(s);
    LayBlock({0, 2, 3, 2, 0, 2, 2});
    Poison(record_, 1680);
    Put32(game::kPartSlot, k.slot);
    Put32(game::kPartListB + 4 * k.slot, k.list_b);
    Call(game::kFirstParse, {});
    EXPECT_TRUE(CallsAre(s, {}));
    EXPECT_EQ(GetWords(record_ + 1636, 4), std::vector<u32>(4, 0)) << "no picture: all four cleared";
    EXPECT_EQ(Get32(record_ + 1624), EntryOf(0));
    if (k.tree < 0) {
      EXPECT_EQ(GetWords(record_ + 1628, 2), std::vector<u32>(2, 0xCDCDCDCD));
    } else {
      EXPECT_EQ(GetWords(record_ + 1628, 2), (std::vector<u32>{EntryOf(static_cast<u32>(k.tree)), 0}));
    }
  }
}

TEST(StartRead, WaitsWhileTheArchiveIsBusyElseAllocatesAndReadsTheSlotsFile) {
  Rows rows({game::kStartRead});
  struct Case {
    u32 done;
    u32 slot;
    u32 list_a;
    u64 read_result;
    u32 file;  // 0: no read
  };
  for (const Case& k : {Case{0, 3, 7, 0, 0}, Case{1, 3, 7, 0, 1007}, Case{0x0E5, 13, 0xFFFFFFFF, 0, 3780},
                        Case{1, 0, 0, 0xFFFFFFFFFFFFFFFFull, 2000}}) {
    SCOPED_TRACE(k.file);
    StandIns s;
    s.Add(game::kAllocate, StandIns::Returns(0x00900000));
    s.Add(game::kReadFile, StandIns::Returns(k.read_result));
    Put32(game::kReadDone, k.done);
    Put32(game::kPartSlot, k.slot);
    Put32(game::kPartListA + 4 * k.slot, k.list_a);
    Put32(game::kPartFileBase + 12, 1000);
    Put32(game::kPartFileBase, 2000);
    Put32(game::kPartFileBase + 52, 50);
    Put32(game::kNewBlock, 0x00123450);
    Put8(game::kPartDataState, 0x7F);
    const CallResult r = Call(game::kStartRead, {}, Returns::kWord);
    if (k.file == 0) {
      EXPECT_EQ(r.v0, 2u);
      ASSERT_TRUE(CallsAre(s, {}));
      EXPECT_EQ(Get8(game::kPartDataState), 2u);
      EXPECT_EQ(Get32(game::kNewBlock), 0x00123450u);
      continue;
    }
    EXPECT_EQ(r.v0, k.read_result);
    ASSERT_TRUE(CallsAre(s, {game::kAllocate, game::kReadFile}));
    EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(0), 0x48000u);
    EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(1), 1u);
    EXPECT_EQ(s.Calls(game::kAllocate)[0].Ra(), game::kStartRead + 16);
    const RecordedCall& read = s.Calls(game::kReadFile)[0];
    EXPECT_EQ((std::vector<u64>{read.Arg(0), read.Arg(1), read.Arg(2), read.Arg(3)}),
              (std::vector<u64>{k.file, 0x00900000, 0, 0}));
    EXPECT_EQ(read.Ra(), game::kStartRead + 24);
    EXPECT_EQ(Get8(game::kPartDataState), 3u);
    EXPECT_EQ(Get32(game::kNewBlock), 0x00900000u);
  }
}

}  // namespace
}  // namespace zo2zori::testing
