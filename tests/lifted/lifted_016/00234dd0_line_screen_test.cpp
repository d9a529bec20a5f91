// Tests of the line screen's set-up (generated/guest/lifted_016/00234dd0.cpp): the line tool cell
// it fills, the mask overlay cell it asks for (with the ninth argument on the stack) by the zoom,
// pixel size and cursor position, the item's display by the count word, and full pools, with
// recording stand-ins for the cell routines.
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

// Each fixture cell has a guest address range of its own, so a snapshot of one cell can't pick up
// writes meant for another.
constexpr u32 kCell = 0x01C00000, kItem = 0x01C01000, kLabel = 0x01C02000, kCursor = 0x01C03000, kView = 0x01C04000,
              kMenu = 0x01C05000, kMaskCell = 0x01C06000, kMask = 0x01C07000;

struct Case {
  u32 zoom, w, h;
  float fx, fy;
  u32 count;
  u32 mask_cell;
};

// Cursor, view and menu are joined by pointers: the cursor's word at +112 leads to the view and
// its word at +128 to kMenu + 16. A take of 0 plays a full pool.
struct LineSetUp {
  StandIns s;
  explicit LineSetUp(const Case& k, u32 take = kCell) {
    Poison(kCell, 256, 0xEE);
    Poison(kMenu, 256, 0);
    Poison(kCursor, 256, 0);
    Poison(kView, 64, 0);
    PutRecord(kCursor, {F32(16, k.fx), F32(20, k.fy), U32(112, kView), U32(128, kMenu + 16)});
    PutRecord(kView, {U32(36, k.w), U32(40, k.h), U32(44, k.zoom)});
    Put32(kMenu + 160, k.count);
    Put32(game::kBitBufferWord, kMask);
    // The header's byte 0 starts as 0xFF, so the 0 expected there later must come from the
    // routine.
    s.Add(game::kTakeCell, [take](Context& c) {
      if (take != 0) PutRecord(take, {U8(0, 0xFF), U8(1, 1), U8(2, 0), U8(3, 1), U32(4, 0), U32(8, 0)});
      c.gpr[lifted::kV0] = take;
    });
    s.Add(game::kMakeBitmap, StandIns::Returns(k.mask_cell));
    s.Add(game::kItemSlots);
  }
};

CallResult RunSetUp() {
  return Call(game::kLineSetUp, {kItem, kLabel, kMenu + 160, kMenu + 164, kCursor, kMenu + 176}, Returns::kWord);
}

TEST(LineScreenSetUp, FillsTheCellAndAsksForTheMask) {
  Rows rows({game::kLineSetUp});
  const u64 m1 = ~u64{0};
  struct Expect {
    Case k;
    u32 ix, iy, cell_w, cell_h;
    u64 slot;
  };
  // Positions truncate toward zero: 100.9 gives 100 and -3.7 gives -3, not -4. The size is the
  // view's size times the zoom, so 3 by 5 at zoom 4 gives 12 by 20. The count is compared as
  // signed: 1 selects slot 5, while 0 and 0xFFFFFFFE (-2) select -1. The last case also has no
  // mask cell, and set-up must still finish.
  for (const Expect& e : {Expect{{8, 2, 2, 100.9f, -3.7f, 0, kMaskCell}, 100, 0xFFFFFFFD, 16, 16, m1},
                          Expect{{1, 2, 2, 10.0f, 20.5f, 1, kMaskCell}, 10, 20, 2, 2, 5},
                          Expect{{4, 3, 5, 0.5f, 7.99f, 0xFFFFFFFE, 0}, 0, 7, 12, 20, m1}}) {
    SCOPED_TRACE(e.k.zoom);
    LineSetUp fixture(e.k);
    const MemorySnapshot cell({{kCell, 256}});
    const CallResult r = RunSetUp();
    EXPECT_EQ(r.v0, kCell);
    EXPECT_EQ(Get8(kCell + 0), 0u);
    EXPECT_EQ(Get32(kCell + 4), 0x00238658u);
    EXPECT_EQ(GetWords(kCell + 16, 4), (std::vector<u32>{kItem, kLabel, kMenu + 160, kMenu + 164}));
    EXPECT_EQ(Get16(kCell + 32), 6u);
    EXPECT_EQ(Get16(kCell + 34), 0u);
    EXPECT_EQ(GetBytes(kCell + 36, 5), (std::vector<u8>{0, 0, 0, 1, 1}));
    EXPECT_EQ(GetWords(kCell + 52, 5), (std::vector<u32>{kCursor, e.k.mask_cell, kMenu + 176, 0xFFFFFFFF, 0xFFFFFFFF}));
    // The 25 bytes from +16 are four words, two halfwords and five single bytes; the 20 from +52
    // are five words. Any other changed byte fails.
    EXPECT_EQ(cell.ChangesOutside({{kCell, 12}, {kCell + 16, 25}, {kCell + 52, 20}}), "");
    ASSERT_TRUE(CallsAre(fixture.s, {game::kTakeCell, game::kMakeBitmap, game::kItemSlots}));
    const RecordedCall& make = fixture.s.Calls(game::kMakeBitmap)[0];
    EXPECT_EQ(std::vector<u64>({make.Arg(0), make.Arg(1), make.Arg(2), make.Arg(3), make.Arg(4), make.Arg(5),
                                make.Arg(6), make.Arg(7)}),
              (std::vector<u64>{5, kMask, kMenu + 16, Arg32(e.ix), Arg32(e.iy), 128, 128, e.cell_w}));
    // Eight arguments travel in registers, so this one is read from the stack at the callee's sp,
    // which lies 144 bytes below the test's.
    EXPECT_EQ(make.Word(0), e.cell_h);  // the ninth argument
    EXPECT_EQ(make.Sp(), kTestSp - 144);
    const RecordedCall& item = fixture.s.Calls(game::kItemSlots)[0];
    EXPECT_EQ(std::vector<u64>({item.Arg(0), item.Arg(1), item.Arg(2), item.Arg(3), item.Arg(4), item.Arg(5)}),
              (std::vector<u64>{kItem, 6, 1, 3, 4, e.slot}));
  }
}

// With no cell to fill, the routine must return 0 before it writes memory or makes a further call.
TEST(LineScreenSetUp, PoolZeroFull) {
  Rows rows({game::kLineSetUp});
  LineSetUp fixture(Case{1, 2, 2, 0.0f, 0.0f, 0, kMaskCell}, 0);
  const MemorySnapshot memory({{kCell, 256}, {kMenu, 256}, {kMask, 64}});
  EXPECT_EQ(RunSetUp().v0, 0u);
  EXPECT_EQ(memory.Describe(), "");
  EXPECT_TRUE(CallsAre(fixture.s, {game::kTakeCell}));
}

}  // namespace
