// Tests of the two-option (colour) screen's set-up (generated/guest/lifted_016/00234dd0.cpp): the
// record it writes over a poisoned cell (and the bytes it leaves), the colour table's backup at
// any alignment of the table and the block, its copy loop's charges, the owner's display call,
// a full pool and the heap that gives no block, with recording stand-ins for the cell, heap and
// item routines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/errors.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// Each region starts 0x1000 bytes from the next, so the 256 bytes poisoned at kCell touch no other
// one. The remaining six are passed only as bare addresses, and because they all differ, a word
// found in the record shows which argument was stored there.
constexpr u32 kCell = 0x01C00000, kOwner = 0x01C01000, kText = 0x01C02000, kMenu = 0x01C03000, kEntry = 0x01C04000,
              kGrid = 0x01C05000, kCompanion = 0x01C06000;

struct TwoOption {
  StandIns s;
  TwoOption(u32 table, u32 block, u32 take = kCell) {
    Poison(kCell, 256, 0xEE);
    Put32(game::kGridWord, table);
    // The fill runs to 0x4420 = 0x4020 + 0x400, the end of the 1024 colour bytes that get backed
    // up. Neighbouring bytes differ by 7 and the pattern repeats only after 256, so a copy shifted
    // by fewer bytes than that cannot match.
    for (u32 k = 0; k < 0x4420; ++k) Put8(table + k, static_cast<u8>(k * 7 + 3));
    // The 16 bytes past the block are poisoned as well, to show an overrun. A zero block is
    // skipped, since the poison would then land at address 0.
    if (block != 0) Poison(block, 1024 + 16, 0xCC);
    s.Add(game::kTakeCell, [take](Context& c) {
      // The header is written as the allocator would leave it, with 0xFF at +0. The later check
      // for 0 there therefore proves that the set-up clears it.
      if (take != 0) PutRecord(take, {U8(0, 0xFF), U8(1, 1), U8(2, 0), U8(3, 1), U32(4, 0), U32(8, 0)});
      c.gpr[lifted::kV0] = take;
    });
    s.Add(game::kHeapAlloc, StandIns::Returns(block));
    s.Add(game::kItemSlots);
  }
};

std::initializer_list<u64> Args() {
  // Copying an initializer_list does not copy its elements. The static list keeps its array alive
  // after the return; with a local one the caller would read a dead array.
  static const std::initializer_list<u64> args = {kOwner, kText, kMenu + 160, kMenu + 164, kMenu + 176, kEntry, kGrid,
                                                  kCompanion};
  return args;
}

TEST(TwoOptionSetUp, WritesTheRecordAndLeavesTheRest) {
  Rows rows({game::kStartTwoOption});
  TwoOption fixture(0x01D00000, 0x01A00000);
  const MemorySnapshot cell({{kCell, 256}});
  const CallResult r = Call(game::kStartTwoOption, Args(), Returns::kWord);
  EXPECT_EQ(r.v0, kCell);
  EXPECT_EQ(Get8(kCell + 0), 0u);
  EXPECT_EQ(Get32(kCell + 4), 0x00236E18u);
  EXPECT_EQ(GetWords(kCell + 16, 4), (std::vector<u32>{kOwner, kText, kMenu + 160, kMenu + 164}));
  EXPECT_EQ(GetBytes(kCell + 32, 9), (std::vector<u8>(9, 0)));
  EXPECT_EQ(GetWords(kCell + 64, 4), (std::vector<u32>{0, 0, 16, 16}));
  // The twelve words cover +80 to +127. The tenth, at 80 + 9 * 4 = +116, is still poison, and the
  // eleventh, at +120, is the backup block's address.
  EXPECT_EQ(GetWords(kCell + 80, 12),
            (std::vector<u32>{0, 0, kEntry, kCompanion, kGrid, 0, 0, 0, kMenu + 176, 0xEEEEEEEE, 0x01A00000, 0}));
  EXPECT_EQ(Get32(kCell + 128), 0u);
  EXPECT_EQ(Get16(kCell + 136), 0u);
  // Only the fields the set-up names (and the allocator's header) change: +41..+63, +116,
  // +132..+135 and +138 on keep the cell's old bytes.
  EXPECT_EQ(cell.ChangesOutside({{kCell, 12}, {kCell + 16, 25}, {kCell + 64, 52}, {kCell + 120, 12}, {kCell + 136, 2}}),
            "");
  ASSERT_TRUE(CallsAre(fixture.s, {game::kTakeCell, game::kHeapAlloc, game::kItemSlots}));
  EXPECT_EQ(fixture.s.Calls(game::kTakeCell)[0].Arg(0), 0u);
  EXPECT_EQ(fixture.s.Calls(game::kHeapAlloc)[0].Arg(0), 1024u);
  EXPECT_EQ(fixture.s.Calls(game::kHeapAlloc)[0].Arg(1), 1u);
  const RecordedCall& item = fixture.s.Calls(game::kItemSlots)[0];
  const u64 m1 = ~u64{0};
  EXPECT_EQ(std::vector<u64>({item.Arg(0), item.Arg(1), item.Arg(2), item.Arg(3), item.Arg(4), item.Arg(5)}),
            (std::vector<u64>{kOwner, m1, 0, 3, m1, m1}));
  // At the call the stack pointer lies 160 bytes below the test's, which pins the size of the
  // set-up's frame.
  EXPECT_EQ(item.Sp(), kTestSp - 160);
}

TEST(TwoOptionSetUp, BacksTheColourTableUpAtAnyAlignment) {
  Rows rows({game::kStartTwoOption});
  // 0x4020 is a multiple of 32, so the colours share the table's alignment. The pairs cover both
  // sides aligned, both off by different amounts, and only the table off an 8-byte boundary.
  for (const auto& [table, block] : {std::pair<u32, u32>{0x01D00000, 0x01A00000}, {0x01D00003, 0x01A00005},
                                     {0x01D00001, 0x01A00008}, {0x01D00004, 0x01A00002}}) {
    SCOPED_TRACE(table);
    TwoOption fixture(table, block);
    const std::vector<u8> colours = GetBytes(table + 0x4020, 1024);
    // The snapshot guards the 16 bytes on either side of the block, and also the table, which the
    // backup may only read.
    const MemorySnapshot around({{block - 16, 16}, {block + 1024, 16}, {table, 0x4420}});
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, Args());
    CallGuest(ctx, game::kStartTwoOption);
    EXPECT_EQ(GetBytes(block, 1024), colours);
    EXPECT_EQ(around.Describe(), "");
    EXPECT_EQ(heads.Count(game::kStartTwoOption), 32u);  // one unit per 32-byte step
    // The total equals the count at the routine's entry, so no other loop head charged anything.
    EXPECT_EQ(heads.Heads().size(), 32u);
  }
}

TEST(TwoOptionSetUp, PoolZeroFull) {
  Rows rows({game::kStartTwoOption});
  TwoOption fixture(0x01D00000, 0x01A00000, 0);
  const MemorySnapshot memory({{kCell, 256}, {0x01A00000, 1024}});
  EXPECT_EQ(Call(game::kStartTwoOption, Args(), Returns::kWord).v0, 0u);
  EXPECT_EQ(memory.Describe(), "");
  EXPECT_TRUE(CallsAre(fixture.s, {game::kTakeCell}));
}

TEST(TwoOptionSetUp, NoBackupBlockStopsTheRun) {
  Rows rows({game::kStartTwoOption});
  TwoOption fixture(0x01D00000, 0);
  // A copy to a null block would fill addresses 0 to 0x3FF, which this window covers.
  const MemorySnapshot low({{0, 0x800}});
  try {
    Call(game::kStartTwoOption, Args(), Returns::kWord);
    ADD_FAILURE() << "no stop";
  } catch (const zo2zori::Unimplemented& e) {
    EXPECT_NE(e.text.find("0x00236C20"), std::string::npos) << e.text;
  }
  EXPECT_EQ(low.Describe(), "");
  EXPECT_TRUE(fixture.s.Calls(game::kItemSlots).empty());
}

}  // namespace
