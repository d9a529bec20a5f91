// Tests of the picture view's three steps (generated/guest/lifted_015/0022e930.cpp): appearing,
// shown (scrolling through the scroll table, whose fixture holds the game's step blocks in the
// game's order, the selection and grid cells, the pop-up panel, and the budget sweep of its
// per-instruction form) and closing, on a view laid by hand with recording stand-ins for the
// layout, cursor and pop-up routines.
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

constexpr u32 kPointer = 0x01CF0000;
constexpr u32 kBlocks[8] = {0x0022EAA0, 0x0022EAAC, 0x0022EAB8, 0x0022EAC4,
                            0x0022EAD0, 0x0022EADC, 0x0022EAE8, 0x0022EAF0};

// A view laid by hand: every slot a fixture cell of its own, the selection rectangle at kRect.
struct View {
  static constexpr u32 kV = 0x01C00000, kCells = 0x01C10000, kRect = 0x01C08000, kPopUpCell = 0x01C30000;
  static u32 Cell(u32 slot) { return kCells + 256 * (slot / 4); }
  View(i32 x, i32 y, i32 w, i32 h) {
    Poison(kV, 256, 0);
    Poison(kCells, 0x10000, 0);
    for (u32 slot = 48; slot <= 120; slot += 4) Put32(kV + slot, Cell(slot));
    for (u32 slot = 84; slot <= 100; slot += 4) Put32(kV + slot, 0);
    PutRecord(kV, {U32(128, kRect), U8(152, 0xFF), U32(124, 0)});
    PutRecord(kRect, {U32(0, static_cast<u32>(x)), U32(4, static_cast<u32>(y)), U32(8, static_cast<u32>(w)),
                      U32(12, static_cast<u32>(h))});
    Put32(Cell(112) + 32, 8);
    PutJumpTable(game::kScrollTable,
                 {kBlocks[0], kBlocks[1], kBlocks[2], kBlocks[3], kBlocks[4], kBlocks[5], kBlocks[6], kBlocks[7]});
    Put32(game::kAuxWord, kPointer);
    Poison(kPointer, 84, 0);
    Put8(game::kPadCross, 0);
  }
  // Scrolling on in direction d (the scroll button held).
  static void Scroll(i8 d) {
    PutRecord(kV, {U8(152, static_cast<u8>(d)), U8(154, 1), U8(155, 1)}), Put8(game::kPadCross, 1);
  }
  static std::pair<i32, i32> At() { return {static_cast<i32>(Get32(kRect)), static_cast<i32>(Get32(kRect + 4))}; }
};

void AddViewStandIns(StandIns& s) {
  s.Add(game::kViewLayout);
  s.Add(game::kViewCursor);
  s.Add(game::kPopUp, StandIns::Returns(View::kPopUpCell));
}

TEST(PictureView, AppearingFadesInUntilThePanelIsOpen) {
  Rows rows({game::kViewFadeIn});
  View view(0, 0, 32, 32);
  StandIns s;
  AddViewStandIns(s);
  for (int k = 1; k <= 10; ++k) Call(game::kViewFadeIn, {View::kV});
  EXPECT_EQ(Get32(View::Cell(104) + 36), 160u);  // no upper limit while the panel opens
  EXPECT_EQ(Get32(View::Cell(108) + 48), 160u);
  EXPECT_EQ(Get32(View::Cell(112) + 60), 160u);
  EXPECT_EQ(Get8(View::kV + 157), 0u);
  Put8(View::Cell(48) + 93, 1);
  Call(game::kViewFadeIn, {View::kV});
  EXPECT_EQ(Get32(View::Cell(104) + 36), 128u);
  EXPECT_EQ(Get32(View::Cell(108) + 48), 128u);
  EXPECT_EQ(Get32(View::Cell(112) + 60), 128u);
  EXPECT_EQ(Get32(View::kV + 4), game::kViewEntry);
  EXPECT_EQ(Get8(View::kV + 157), 1u);
  ASSERT_EQ(s.Calls(game::kViewLayout).size(), 11u);
  EXPECT_EQ(s.Calls(game::kViewLayout)[0].Arg(0), View::kV);
}

struct ScrollCase {
  i32 x, y, w, h;
  i8 d;
  i32 to_x, to_y;
};

TEST(PictureView, ScrollingMovesOnePixelWithinThePictureAxisByAxis) {
  Rows rows({game::kViewEntry});
  // clang-format off
  const std::vector<ScrollCase> cases = {
      {96, 10, 32, 32, 7, 96, 10},  // 97 + 32 = 129: stays
      {95, 10, 32, 32, 7, 96, 10},  // right edge reaches 128
      {0, 10, 32, 32, 6, 0, 10},    // left at the edge
      {0, 0, 32, 32, 0, 0, 0},      // up-left in the corner
      {5, 0, 32, 32, 0, 4, 0},      // up-left at the top edge: only x
      {5, 5, 32, 32, 1, 6, 4},     {5, 5, 32, 32, 2, 4, 6}, {5, 5, 32, 32, 3, 6, 6},
      {5, 5, 32, 32, 4, 5, 4},     {5, 5, 32, 32, 5, 5, 6}, {5, 96, 32, 32, 5, 5, 96},
      {5, 5, 32, 32, -1, 5, 5},    // no direction yet
  };
  // clang-format on
  for (const ScrollCase& k : cases) {
    SCOPED_TRACE(testing::Message() << k.x << "," << k.y << " d " << int(k.d));
    View view(k.x, k.y, k.w, k.h);
    StandIns s;
    AddViewStandIns(s);
    View::Scroll(k.d);
    Call(game::kViewEntry, {View::kV});
    EXPECT_EQ(View::At(), std::make_pair(k.to_x, k.to_y));
    EXPECT_EQ(GetWords(View::Cell(108) + 28, 4),
              (std::vector<u32>{static_cast<u32>(k.to_x), static_cast<u32>(k.to_y), static_cast<u32>(k.to_x + k.w),
                                static_cast<u32>(k.to_y + k.h)}));
  }
}

TEST(PictureView, ScrollConditionsAndTheGridOffsets) {
  Rows rows({game::kViewEntry});
  struct Case {
    u8 active, enable, pad, pointer;
    bool moves;
  };
  for (const Case& k : {Case{1, 1, 1, 0, true}, Case{1, 1, 0, 1, true}, Case{0, 1, 1, 0, false},
                        Case{1, 0, 1, 0, false}, Case{1, 1, 0, 0, false}}) {
    View view(13, 7, 32, 32);
    StandIns s;
    AddViewStandIns(s);
    PutRecord(View::kV, {U8(152, 7), U8(154, k.active), U8(155, k.enable)});
    Put8(game::kPadCross, k.pad);
    Put8(kPointer + 0x50, k.pointer);
    Call(game::kViewEntry, {View::kV});
    EXPECT_EQ(View::At().first, k.moves ? 14 : 13);
    // The selection cell, the grid offsets and the cursor run every frame.
    EXPECT_EQ(Get32(View::Cell(108) + 28), k.moves ? 14u : 13u);
    EXPECT_EQ(Get32(View::Cell(112) + 48), k.moves ? 2u : 3u);
    EXPECT_EQ(Get32(View::Cell(112) + 52), 1u);
    EXPECT_EQ(s.Calls(game::kViewCursor).size(), 1u);
  }
  View view(16, 16, 32, 32);
  StandIns s;
  AddViewStandIns(s);
  Call(game::kViewEntry, {View::kV});
  EXPECT_EQ(Get32(View::Cell(112) + 48), 0u);
  EXPECT_EQ(Get32(View::Cell(112) + 52), 0u);
  Put32(View::Cell(112) + 32, 0);  // spacing 0: offsets left as they are
  Put32(View::Cell(112) + 48, 77);
  Call(game::kViewEntry, {View::kV});
  EXPECT_EQ(Get32(View::Cell(112) + 48), 77u);
}

TEST(PictureView, PopUpFollowsTheActiveByteAndACloseRequestEndsTheFrame) {
  Rows rows({game::kViewEntry});
  View view(0, 0, 32, 32);
  StandIns s;
  AddViewStandIns(s);
  Put8(View::kV + 154, 1);
  Call(game::kViewEntry, {View::kV});
  EXPECT_EQ(Get32(View::kV + 124), View::kPopUpCell);
  const RecordedCall& p = s.Calls(game::kPopUp)[0];
  EXPECT_EQ(std::vector<u64>({p.Arg(0), p.Arg(1), p.Arg(2), p.Arg(3), p.Arg(4)}),
            (std::vector<u64>{336, 56, 288, 288, 0}));
  Call(game::kViewEntry, {View::kV});
  EXPECT_EQ(s.Calls(game::kPopUp).size(), 1u);
  Put8(View::kV + 154, 0);
  Call(game::kViewEntry, {View::kV});
  EXPECT_EQ(Get8(View::kPopUpCell + 58), 1u);
  EXPECT_EQ(Get32(View::kV + 124), 0u);
  // A close request: the panel asked to close, nothing else that frame, the pop-up left alone.
  Put8(View::kV + 154, 1);
  Call(game::kViewEntry, {View::kV});
  Put8(View::kPopUpCell + 58, 0);
  Put8(View::kV + 153, 1);
  const size_t calls = s.Order().size();
  Call(game::kViewEntry, {View::kV});
  EXPECT_EQ(s.Order().size(), calls);
  EXPECT_EQ(Get8(View::Cell(48) + 92), 1u);
  EXPECT_EQ(Get32(View::kV + 4), game::kViewEnd);
  EXPECT_EQ(Get8(View::kV + 157), 2u);
  EXPECT_EQ(Get32(View::kV + 124), View::kPopUpCell);
  EXPECT_EQ(Get8(View::kPopUpCell + 58), 0u);
}

// One shown step for the budget sweep: the fixture from scratch, what the call left.
std::string RunShown(Context& ctx, i8 d, bool close) {
  View view(40, 40, 32, 32);
  StandIns s;
  AddViewStandIns(s);
  View::Scroll(d);
  Put8(View::kV + 153, close ? 1 : 0);
  SetArgs(ctx, {View::kV});
  CallGuest(ctx, game::kViewEntry);
  std::string out = std::to_string(s.Order().size());
  for (u32 w : GetWords(View::kRect, 4)) out += " " + std::to_string(w);
  for (u32 w : GetWords(View::Cell(108) + 28, 4)) out += " " + std::to_string(w);
  out += " " + std::to_string(Get32(View::kV + 4)) + " " + std::to_string(Get32(View::kV + 124));
  return out;
}

TEST(PictureView, ShownStepChargesItsStretchesOneUnitAnInstruction) {
  Rows rows({game::kViewEntry});
  struct Case {
    i8 d;
    bool close;
    size_t units;
    u32 last;
  };
  // The entry's 44 instructions; a block's own (3, or 2 for left); the code after the blocks from
  // 0x22eaf8 (78), which the right block's stretch holds whole (80).
  for (const Case& k : {Case{0, false, 44 + 3 + 78, game::kViewEnd - 4},
                        Case{6, false, 44 + 2 + 78, game::kViewEnd - 4}, Case{7, false, 44 + 80, game::kViewEnd - 4},
                        Case{-1, false, 44 + 78, game::kViewEnd - 4}, Case{3, true, 44, kBlocks[0] - 4}}) {
    SCOPED_TRACE(int(k.d));
    const auto units =
        BudgetSweep([k](Context& ctx) { return RunShown(ctx, k.d, k.close); }, game::kViewEntry, game::kViewEnd);
    ASSERT_FALSE(units.empty());
    EXPECT_EQ(units.front(), game::kViewEntry);
    ASSERT_EQ(units.size(), k.units);
    EXPECT_EQ(units.back(), k.last);
  }
}

TEST(PictureView, TableWordsInsideABlockOrOutsideTheRoutine) {
  Rows rows({game::kViewEntry});
  // Word 2 names the middle of block 1 (up and right): entered there, its step as from its start.
  View view(40, 40, 32, 32);
  StandIns s;
  AddViewStandIns(s);
  s.Add(0x00500000);
  View::Scroll(2);
  Put32(game::kScrollTable + 8, kBlocks[1] + 4);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {View::kV});
  CallGuest(ctx, game::kViewEntry);
  EXPECT_EQ(View::At(), std::make_pair(41, 39));
  EXPECT_EQ(heads.Count(kBlocks[1]), 0u);
  EXPECT_EQ(heads.Count(kBlocks[1] + 4), 1u);
  // A word outside the routine: a tail call there.
  Put32(game::kScrollTable + 8, 0x00500000);
  Call(game::kViewEntry, {View::kV});
  ASSERT_EQ(s.Calls(0x00500000).size(), 1u);
  EXPECT_EQ(s.Calls(0x00500000)[0].Arg(0), View::kV);
}

TEST(PictureView, ClosingFadesEveryCellAndReleasesOnlyOnceThePanelIsClosed) {
  Rows rows({game::kViewEnd});
  View view(0, 0, 32, 32);
  StandIns s;
  AddViewStandIns(s);
  Put32(View::kV + 88, View::Cell(88) + 0x80);
  Put32(View::Cell(88) + 0x80 + 48, 30);
  Put32(View::Cell(104) + 36, 60);
  Put32(View::Cell(108) + 48, 20);
  Put32(View::Cell(112) + 60, 128);
  Put32(View::Cell(116) + 36, 25);
  Put32(View::Cell(120) + 48, 0);
  Put32(View::kV + 124, View::kPopUpCell);
  Call(game::kViewEnd, {View::kV});
  EXPECT_EQ(Get32(View::Cell(104) + 36), 35u);
  EXPECT_EQ(Get32(View::Cell(108) + 48), 0u);
  EXPECT_EQ(Get32(View::Cell(112) + 60), 103u);
  EXPECT_EQ(Get32(View::Cell(116) + 36), 0u);
  EXPECT_EQ(Get32(View::Cell(120) + 48), 0u);
  EXPECT_EQ(Get32(View::Cell(88) + 0x80 + 48), 5u);
  EXPECT_EQ(Get32(View::kV + 48), View::Cell(48));
  Put8(View::Cell(48) + 93, 3);
  Call(game::kViewEnd, {View::kV});
  EXPECT_EQ(Get32(View::Cell(104) + 36), 10u);  // the fade still runs first
  for (u32 slot = 48; slot <= 120; slot += 4) EXPECT_EQ(Get32(View::kV + slot), 0u) << slot;
  for (u32 slot = 48; slot <= 120; slot += 4) {
    if (slot < 84 || slot > 100) {
      EXPECT_EQ(Get8(View::Cell(slot) + 2), 1u) << slot;
    }
  }
  EXPECT_EQ(Get8(View::Cell(88) + 0x80 + 2), 1u);
  EXPECT_EQ(Get32(View::kV + 124), View::kPopUpCell);
  EXPECT_EQ(Get32(View::kV + 4), 0u);
  EXPECT_EQ(Get8(View::kV + 157), 3u);
  EXPECT_EQ(s.Calls(game::kViewLayout).size(), 2u);
}

}  // namespace
