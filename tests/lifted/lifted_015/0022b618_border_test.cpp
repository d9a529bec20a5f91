// Tests of the frame border placement (generated/guest/lifted_015/0022b618.cpp): the eight border
// cells laid along the frame cell's rectangle through the placement table, whose fixture holds the
// game's blocks in slot order; truncation and the 16-bit fields; a table word inside a block,
// inside the set-up or outside the routine; and the budget sweep of its per-instruction form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "zo2zori/errors.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kBlocks[8] = {0x0022D358, 0x0022D364, 0x0022D388, 0x0022D3AC,
                            0x0022D3E8, 0x0022D410, 0x0022D444, 0x0022D46C};

// A main cell with its frame cell at kFrame and border cell t at Cell(t).
struct Widget {
  static constexpr u32 kMain = 0x01C00000, kFrame = 0x01C01000, kCells = 0x01C02000;
  static u32 Cell(u32 t) { return kCells + 256 * t; }
  Widget(float x0, float y0, float x1, float y1, float alpha) {
    Poison(kMain, 256);
    Poison(kFrame, 256);
    Poison(kCells, 8 * 256);
    Put32(kMain + 48, kFrame);
    for (u32 t = 0; t < 8; ++t) Put32(kMain + 52 + 4 * t, Cell(t));
    PutVec(kFrame + 16, x0, y0, x1, y1);
    PutF32(kFrame + 64, alpha);
    PutJumpTable(game::kBorderTable,
                 {kBlocks[0], kBlocks[1], kBlocks[2], kBlocks[3], kBlocks[4], kBlocks[5], kBlocks[6], kBlocks[7]});
  }
  static std::vector<u16> Xs() {
    std::vector<u16> v;
    for (u32 t = 0; t < 8; ++t) v.push_back(Get16(Cell(t) + 44));
    return v;
  }
  static std::vector<u16> Ys() {
    std::vector<u16> v;
    for (u32 t = 0; t < 8; ++t) v.push_back(Get16(Cell(t) + 46));
    return v;
  }
};

u16 H(int v) { return static_cast<u16>(v); }

TEST(FrameBorder, PlacesTheEightPiecesAlongTheFrameRectangle) {
  Rows rows({game::kViewLayout});
  struct Case {
    float x0, y0, x1, y1, alpha;
    std::vector<u16> xs, ys;
    u32 alpha_word;
  };
  // clang-format off
  const std::vector<Case> cases = {
      // Centre (228, 178).
      {100, 50, 356, 306, 64.0f, {1600, 5440, 1600, 5440, 3520, 3520, 1600, 5440},
       {800, 800, 4640, 4640, 800, 4640, 2720, 2720}, 64},
      // Collapsed to a point: the pieces overlap.
      {200, 100, 200, 100, 128.0f, {3200, 2944, 3200, 2944, 3072, 3072, 3200, 2944},
       {1600, 1600, 1344, 1344, 1600, 1344, 1472, 1472}, 128},
      // Fractions dropped toward zero: 100.9 -> 100, -3.5 -> -3; alpha 127.9 -> 127; the centre
      // (48.7, 10.25) less 8 gives 40.7 -> 40 and 2.25 -> 2.
      {100.9f, -3.5f, -3.5f, 24.0f, 127.9f, {1600, H(-19 * 16), 1600, H(-19 * 16), 640, 640, 1600, H(-19 * 16)},
       {H(-48), H(-48), 128, 128, H(-48), 128, 32, 32}, 127},
      // Only the low 16 bits of x 16: 4096 stores 0; the centre 0.5 less 8 gives -7.5 -> -7.
      {4096, 0, 1, 16, 0.0f, {0, H(-15 * 16), 0, H(-15 * 16), H(2040 * 16), H(2040 * 16), 0, H(-15 * 16)},
       {0, 0, 0, 0, 0, 0, 0, 0}, 0},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.x0 << "," << k.y0 << "," << k.x1 << "," << k.y1);
    Widget w(k.x0, k.y0, k.x1, k.y1, k.alpha);
    MemorySnapshot snap({{Widget::kMain, 256}, {Widget::kFrame, 256}, {Widget::kCells, 8 * 256}});
    Call(game::kViewLayout, {Widget::kMain});
    EXPECT_EQ(Widget::Xs(), k.xs);
    EXPECT_EQ(Widget::Ys(), k.ys);
    for (u32 t = 0; t < 8; ++t) EXPECT_EQ(Get32(Widget::Cell(t) + 48), k.alpha_word) << t;
    std::vector<std::pair<u32, u32>> allowed;
    for (u32 t = 0; t < 8; ++t) allowed.push_back({Widget::Cell(t) + 44, 8});
    EXPECT_EQ(snap.ChangesOutside({allowed[0], allowed[1], allowed[2], allowed[3], allowed[4], allowed[5],
                                   allowed[6], allowed[7]}),
              "");
  }
}

TEST(FrameBorder, CentresNearTheLeftEdge) {
  Rows rows({game::kViewLayout});
  // x0 = 0, x1 = 1: cx = 0.5, hx = -7.5, stored as int(-7.5) x 16 = -112.
  Widget w(0, 0, 1, 1, 0);
  Call(game::kViewLayout, {Widget::kMain});
  EXPECT_EQ(Get16(Widget::Cell(4) + 44), H(-112));
  EXPECT_EQ(Get16(Widget::Cell(5) + 44), H(-112));
}

TEST(FrameBorder, TheTableAloneChoosesEachSlotsBlockAndEmptySlotsAreSkipped) {
  Rows rows({game::kViewLayout});
  Widget w(100, 50, 356, 306, 64.0f);
  // Every slot through the bottom-right block, except slot 2 through the top edge.
  PutJumpTable(game::kBorderTable,
               {kBlocks[3], kBlocks[3], kBlocks[4], kBlocks[3], kBlocks[3], kBlocks[3], kBlocks[3], kBlocks[3]});
  Put32(Widget::kMain + 52 + 4 * 5, 0);
  Call(game::kViewLayout, {Widget::kMain});
  for (u32 t : {0u, 1u, 3u, 4u, 6u, 7u}) {
    EXPECT_EQ(Get16(Widget::Cell(t) + 44), 5440u) << t;
    EXPECT_EQ(Get16(Widget::Cell(t) + 46), 4640u) << t;
  }
  EXPECT_EQ(Get16(Widget::Cell(2) + 44), 3520u);
  EXPECT_EQ(Get16(Widget::Cell(2) + 46), 800u);
  EXPECT_EQ(Get32(Widget::Cell(5) + 48), 0xCDCDCDCDu);  // slot 5 empty: its cell untouched
}

TEST(FrameBorder, TableWordsInsideABlockInsideTheSetUpOrOutsideTheRoutine) {
  Rows rows({game::kViewLayout});
  {
    // Slot 1 into the middle of the bottom-left block: its step as from its first instruction.
    Widget w(100, 50, 356, 306, 64.0f);
    Put32(game::kBorderTable + 4, kBlocks[2] + 8);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {Widget::kMain});
    CallGuest(ctx, game::kViewLayout);
    EXPECT_EQ(Get16(Widget::Cell(1) + 44), 1600u);
    EXPECT_EQ(Get16(Widget::Cell(1) + 46), 4640u);
    EXPECT_EQ(heads.Count(kBlocks[2] + 8), 2u);  // slot 1 entered there, then slot 2's pass
    EXPECT_EQ(heads.Count(kBlocks[2]), 1u);      // slot 2's pass alone
  }
  {
    // Slot 3 names an instruction of the set-up: the placement starts over from slot 0 and comes
    // back to slot 3 each time, until the budget ends the run.
    Widget w(100, 50, 356, 306, 64.0f);
    Put32(game::kBorderTable + 12, game::kViewLayout + 16);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    heads.Limit(400);
    SetArgs(ctx, {Widget::kMain});
    EXPECT_THROW(CallGuest(ctx, game::kViewLayout), lifted::Abort);
    EXPECT_TRUE(heads.LimitReached());
    EXPECT_GE(heads.Count(game::kViewLayout + 16), 2u);
    EXPECT_EQ(Get16(Widget::Cell(3) + 44), 0xCDCDu);  // slot 3 is never placed
  }
  {
    // A word outside the routine: a tail call there with a0 the main cell.
    Widget w(100, 50, 356, 306, 64.0f);
    StandIns s;
    s.Add(0x00500000);
    Put32(game::kBorderTable + 8, 0x00500000);
    Call(game::kViewLayout, {Widget::kMain});
    ASSERT_EQ(s.Calls(0x00500000).size(), 1u);
    EXPECT_EQ(s.Calls(0x00500000)[0].Arg(0), Widget::kMain);
    EXPECT_EQ(Get16(Widget::Cell(1) + 44), 5440u);
    EXPECT_EQ(Get32(Widget::Cell(2) + 48), 64u);  // the alpha is stored before the jump
    EXPECT_EQ(Get16(Widget::Cell(2) + 44), 0xCDCDu);
  }
}

std::string RunBorder(Context& ctx) {
  Widget w(100.5f, 50, 356, 306, 64.0f);
  SetArgs(ctx, {Widget::kMain});
  CallGuest(ctx, game::kViewLayout);
  std::string out;
  for (u16 v : Widget::Xs()) out += std::to_string(v) + " ";
  for (u16 v : Widget::Ys()) out += std::to_string(v) + " ";
  for (u32 t = 0; t < 8; ++t) out += std::to_string(Get32(Widget::Cell(t) + 48)) + " ";
  return out;
}

TEST(FrameBorder, ChargesItsStretchesOneUnitAnInstruction) {
  Rows rows({game::kViewLayout});
  const auto units = BudgetSweep(RunBorder, game::kViewLayout, game::kViewZoom);
  // The set-up and first pass (34 instructions to the first block), one unit at the entry for
  // each later pass, and every block's stretch to the next named address.
  u32 blocks = 0;
  for (u32 b = 0; b < 8; ++b) blocks += ((b < 7 ? kBlocks[b + 1] : game::kViewZoom) - kBlocks[b]) / 4;
  ASSERT_FALSE(units.empty());
  ASSERT_EQ(units.size(), 34u + 7u + blocks);
  EXPECT_EQ(units.front(), game::kViewLayout);
  EXPECT_EQ(units.back(), game::kViewZoom - 4);
}

}  // namespace
