// Record list screen 6's companion file routine frame by frame: the starting call (read of
// base(row) + offset, or the fixed file 3780 for an offset of -1, into a block from heap 1;
// 255), the finishing call once the read is done (up to four picture copies into slots 4g ..
// 4g+3 with the rest up to slot 7 cleared, the text copy or a zero fill when the pack has no
// text entry, the pack freed, the row and pass bytes advanced, 30 stored when the loading is
// finished; 1), and rows without companion file (no call; 30, or 2 for row 10 whose second
// pass is still to come). The real entry search runs over fixture packs; the allocator, the
// disc read, the copy, the fill and the free are recording stand-ins.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kWork = 0x01C00000, kRecord = 0x01C10000, kLists = 0x01C20000, kPack = 0x01D00000;
constexpr u32 kSelector = 3;

u32 Ra(u32 k) { return game::kCompanion + 8 * k + 8; }  // call site k (1 = the first)

// Block n of the allocator's script: the companion pack first, then the copies.
u32 Block(u32 n) { return 0x01E00000 + 0x20000 * n; }

struct Fixture {
  // rows: the record-block word of each row (-1 = no companion); lists: the companion offsets.
  Fixture(i8 row, const std::vector<u32>& row_words, const std::vector<u32>& lists, const std::vector<u8>& kinds) {
    Poison(kWork, 9264);
    Put8(kWork + 9238, static_cast<u8>(row));
    Put8(kWork + 9239, 0);
    Put32(game::kListScreen6Word, kWork);
    Poison(kRecord, 0x9000);
    Put8(kRecord + 42042, kSelector);
    for (u32 r = 0; r < row_words.size(); ++r) Put32(kRecord + 32768 + 60 * kSelector + 4 * r, row_words[r]);
    Put32(game::kDataWord, kRecord);
    PutWords(kLists, lists);
    Put32(game::kPartListWord, kLists);
    for (u32 r = 0; r < 16; ++r) Put32(game::kPartFileBase + 4 * r, 1000 * (r + 1));
    Put32(game::kCompanionBusy, 0);
    Put32(game::kCompanionPack, 0);
    Put32(game::kReadDone, 1);
    Put8(game::kLoadState, 2);
    Poison(kPack, 0x100);
    std::vector<u8> k(10, 0xCD);
    for (size_t i = 0; i < kinds.size(); ++i) k[i] = kinds[i];
    PutBytes(kPack + 6, k);
    for (u32 i = 0; i < 8; ++i) Put32(kPack + 20 + 4 * i, 0x100 + i);
    for (u32 i = 0; i < 10; ++i) Put32(kPack + 52 + 4 * i, 0x1000 + 0x800 * i);
    std::vector<StandIns::Behaviour> blocks{StandIns::Returns(kPack)};
    for (u32 n = 1; n < 16; ++n) blocks.push_back(StandIns::Returns(Block(n)));
    s.Add(game::kAllocate, StandIns::Script(blocks));
    s.Add(game::kReadFile, StandIns::Writes(game::kReadDone, {0, 0, 0, 0}));
    s.Add(game::kMemCopy);
    s.Add(game::kFill);
    s.Add(game::kHeapFree);
  }
  Rows rows{{game::kCompanion, game::kFindEntry}};
  StandIns s;
};

void ExpectStart(const Fixture& f, u32 file) {
  ASSERT_TRUE(CallsAre(f.s, {game::kAllocate, game::kReadFile}));
  EXPECT_EQ(f.s.Calls(game::kAllocate)[0].Arg(0), 0x48000u);
  EXPECT_EQ(f.s.Calls(game::kAllocate)[0].Arg(1), 1u);
  EXPECT_EQ(f.s.Calls(game::kAllocate)[0].Ra(), Ra(1));
  EXPECT_EQ(f.s.Calls(game::kAllocate)[0].Sp(), kTestSp - 16);
  const RecordedCall& read = f.s.Calls(game::kReadFile)[0];
  EXPECT_EQ(read.Arg(0), file);
  EXPECT_EQ(read.Arg(1), kPack);
  EXPECT_EQ(read.Arg(2), 0u);
  EXPECT_EQ(read.Arg(3), 0u);
  EXPECT_EQ(read.Ra(), Ra(2));
  EXPECT_EQ(Get32(game::kCompanionBusy), 1u);
  EXPECT_EQ(Get32(game::kCompanionPack), kPack);
}

TEST(ListScreen6Companion, OnePassStartsTheReadThenCopiesPicturesAndText) {
  // Row 3, companion offset 7: file 4000 + 7; five pictures (the first four copied), text entry 6.
  Fixture f(3, {0, 0, 0, 5}, {0, 0, 0, 7}, {1, 1, 2, 1, 1, 1, 3, 0xFF});
  EXPECT_EQ(Call(game::kCompanion, {}, Returns::kWord).v0, 255u);
  ExpectStart(f, 4007);
  EXPECT_EQ(Get8(kWork + 9238), 3u);
  EXPECT_EQ(Get8(game::kLoadState), 2u);

  // The next frame, the read not done yet: nothing called.
  EXPECT_EQ(Call(game::kCompanion, {}, Returns::kWord).v0, 255u);
  EXPECT_EQ(f.s.Order().size(), 2u);

  Put32(game::kReadDone, 1);
  MemorySnapshot snap({{kWork, 9264}, {kPack, 0x100}});
  EXPECT_EQ(Call(game::kCompanion, {}, Returns::kWord).v0, 1u);
  const std::vector<u32> pictures{0, 1, 3, 4};
  const auto& copy = f.s.Calls(game::kMemCopy);
  ASSERT_EQ(copy.size(), 5u);
  for (u32 n = 0; n < 4; ++n) {
    EXPECT_EQ(f.s.Calls(game::kAllocate)[1 + n].Arg(0), 0x18000u);
    EXPECT_EQ(f.s.Calls(game::kAllocate)[1 + n].Arg(1), 0u);
    EXPECT_EQ(f.s.Calls(game::kAllocate)[1 + n].Ra(), Ra(4));
    EXPECT_EQ(copy[n].Arg(0), Block(1 + n));
    EXPECT_EQ(copy[n].Arg(1), kPack + 0x1000 + 0x800 * pictures[n]);
    EXPECT_EQ(copy[n].Arg(2), 0x100 + pictures[n]);
    EXPECT_EQ(copy[n].Ra(), Ra(5));
    EXPECT_EQ(Get32(kWork + 9192 + 4 * n), Block(1 + n));
  }
  for (u32 k = 4; k < 8; ++k) EXPECT_EQ(Get32(kWork + 9192 + 4 * k), 0u) << "pass 1's slots cleared";
  EXPECT_EQ(f.s.Calls(game::kAllocate)[5].Arg(0), 0x8000u);
  EXPECT_EQ(f.s.Calls(game::kAllocate)[5].Ra(), Ra(7));
  EXPECT_EQ(Get32(kWork + 9224), Block(5));
  EXPECT_EQ(copy[4].Arg(0), Block(5));
  EXPECT_EQ(copy[4].Arg(1), kPack + 0x1000 + 0x800 * 6);
  EXPECT_EQ(copy[4].Arg(2), 0x106u);
  EXPECT_EQ(copy[4].Ra(), Ra(9));
  EXPECT_TRUE(f.s.Calls(game::kFill).empty());
  ASSERT_EQ(f.s.Calls(game::kHeapFree).size(), 1u);
  EXPECT_EQ(f.s.Calls(game::kHeapFree)[0].Arg(0), kPack);
  EXPECT_EQ(f.s.Calls(game::kHeapFree)[0].Ra(), Ra(10));
  EXPECT_EQ(Get32(game::kCompanionPack), 0u);
  EXPECT_EQ(Get32(game::kCompanionBusy), 0u);
  EXPECT_EQ(Get8(kWork + 9238), 4u);
  EXPECT_EQ(Get8(kWork + 9239), 1u);
  EXPECT_EQ(Get8(game::kLoadState), 30u);
  EXPECT_EQ(snap.ChangesOutside({{kWork + 9192, 36}, {kWork + 9238, 2}}), "");
}

TEST(ListScreen6Companion, Row10TakesRow11AsItsSecondPass) {
  // Row 10's companion list word is -1 (the fixed file 3780); row 11's is 2 (12000 + 2). Pack
  // without pictures and without text: the slots are cleared and the text blocks zero-filled.
  std::vector<u32> lists(12, 0);
  lists[10] = 0xFFFFFFFF;
  lists[11] = 2;
  Fixture f(10, std::vector<u32>(12, 0), lists, {0xFF});
  EXPECT_EQ(Call(game::kCompanion, {}, Returns::kWord).v0, 255u);
  ExpectStart(f, 3780);
  Put32(game::kReadDone, 1);
  EXPECT_EQ(Call(game::kCompanion, {}, Returns::kWord).v0, 1u);
  EXPECT_EQ(Get8(game::kLoadState), 2u) << "row 11 is still to come";
  for (u32 k = 0; k < 8; ++k) EXPECT_EQ(Get32(kWork + 9192 + 4 * k), 0u);
  ASSERT_EQ(f.s.Calls(game::kFill).size(), 1u);
  EXPECT_EQ(f.s.Calls(game::kFill)[0].Arg(0), Block(1));
  EXPECT_EQ(f.s.Calls(game::kFill)[0].Arg(1), 0u);
  EXPECT_EQ(f.s.Calls(game::kFill)[0].Arg(2), 0x8000u);
  EXPECT_EQ(f.s.Calls(game::kFill)[0].Ra(), Ra(8));
  EXPECT_EQ(Get32(kWork + 9224), Block(1));

  // Second pass: row 11, slot group 1, text block +9228; its pack at the same place again.
  PutBytes(kPack + 6, {1, 3, 0xFF});
  f.s.Add(game::kAllocate,
          StandIns::Script({StandIns::Returns(kPack), StandIns::Returns(Block(3)), StandIns::Returns(Block(4))}));
  EXPECT_EQ(Call(game::kCompanion, {}, Returns::kWord).v0, 255u);
  EXPECT_EQ(f.s.Calls(game::kReadFile)[1].Arg(0), 12002u);
  Put32(game::kReadDone, 1);
  EXPECT_EQ(Call(game::kCompanion, {}, Returns::kWord).v0, 1u);
  EXPECT_EQ(Get32(kWork + 9192 + 16), Block(3));
  for (u32 k = 5; k < 8; ++k) EXPECT_EQ(Get32(kWork + 9192 + 4 * k), 0u);
  EXPECT_EQ(Get32(kWork + 9228), Block(4));
  EXPECT_EQ(Get32(kWork + 9224), Block(1)) << "pass 0's text block stays";
  EXPECT_EQ(Get8(kWork + 9238), 12u);
  EXPECT_EQ(Get8(kWork + 9239), 2u);
  EXPECT_EQ(Get8(game::kLoadState), 30u);
}

TEST(ListScreen6Companion, ARowWithoutCompanionFileReadsNothing) {
  struct Case {
    i8 row;
    u8 passes;
    u64 v0;
    u8 state;
  };
  // Row 5: the one pass finishes (30). Row 10: row 11 follows (2). Row 11 as the second pass: 30.
  for (const Case& k : {Case{5, 0, 30, 30}, Case{10, 0, 2, 2}, Case{11, 1, 30, 30}}) {
    ResetRuntime();
    std::vector<u32> words(12, 0);
    words[static_cast<size_t>(k.row)] = 0xFFFFFFFF;
    Fixture f(k.row, words, std::vector<u32>(12, 0), {1, 3, 0xFF});
    Put8(kWork + 9239, k.passes);
    Put32(game::kReadDone, 0);
    MemorySnapshot snap({{kWork, 9264}, {game::kCompanionBusy, 4}, {game::kCompanionPack, 4}});
    EXPECT_EQ(Call(game::kCompanion, {}, Returns::kWord).v0, k.v0) << int{k.row};
    EXPECT_TRUE(CallsAre(f.s, {}));
    EXPECT_EQ(Get8(kWork + 9238), static_cast<u32>(k.row + 1));
    EXPECT_EQ(Get8(kWork + 9239), k.passes + 1u);
    EXPECT_EQ(Get8(game::kLoadState), k.state);
    EXPECT_EQ(snap.ChangesOutside({{kWork + 9238, 2}}), "");
  }
}

TEST(ListScreen6Companion, LoopHeadsCharged) {
  // Three pictures: three copies and one failing search (4 passes), then slots 3..7 cleared (5).
  Fixture f(3, {0, 0, 0, 5}, {0, 0, 0, 7}, {1, 1, 1, 3, 0xFF});
  Put32(game::kCompanionBusy, 1);
  Put32(game::kCompanionPack, kPack);
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kCompanion);
  EXPECT_EQ(heads.Count(game::kCompanion), 4u + 5u);
  EXPECT_EQ(f.s.Calls(game::kMemCopy).size(), 4u);
}

}  // namespace
}  // namespace zo2zori::testing
