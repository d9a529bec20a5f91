// The grid screens that work on blocks, frame by frame over pad sequences: the region copy
// screen (set-up, corners, copy, paste, ends), the flip tool (set-up with its snapshot, corner
// picking to the hand-over, the flip handler's flips, pulse, confirm and cancel) and the scroll
// screen (set-up, opening, held directions, accept and cancel), with the real overlay bitmap
// routines, copy, paste, flip, block copy and wrap-around scroll, and recording stand-ins for
// the cell, marker, text, sound, panel, heap and grid services; grids against the model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_016/00238658_kit.h"

namespace zo2zori::testing {
namespace {

using namespace grid_tools;

constexpr u32 kMarkers = 0x0111A000;  // four marker cells, 0x100 apart
// The two heap blocks the flip tool gets. They sit 0x8000 apart, so a full grid block of 0x4420
// bytes written at the first ends at 0x01144420, short of the second.
constexpr u32 kBlockA = 0x01140000, kBlockB = 0x01148000;

// Shared bench for the block screens: it clears the guest memory, gives the screens' callees a
// scripted answer or a plain recorder, and drives the cell's handler one frame at a time. A test
// may call s.Add again for the same routine; the later entry is then the one used, which the
// full-pool test relies on.
struct Screen {
  StandIns s;
  PadWalker pad;
  explicit Screen(u32 count = 0) {
    PutWorkArea();
    Poison(kCell, 256, 0);
    Poison(kItem, 256, 0);
    Poison(kMenu, 256, 0);
    Poison(kMarkers, 0x400, 0);
    // kCounter lies inside the menu record, at kMenu + 160, so the edit count has to be written
    // after kMenu is cleared.
    Put32(kCounter, count);
    AddGridServices(s);
    for (u32 a : {game::kSound, game::kItemSlots, game::kLabelText, game::kBackUp, game::kFree, game::kFlushCache,
                  game::kSetLevel})
      s.Add(a);
    s.Add(game::kTakeCell, StandIns::Returns(kCell));
    s.Add(game::kMakeBitmap, StandIns::Returns(kOverlay));
    // Successive calls hand out the markers in order, which the tests read as up, down, left,
    // right: LEFT, for instance, lights index 2.
    s.Add(game::kMakeCursor, StandIns::Script({StandIns::Returns(kMarkers), StandIns::Returns(kMarkers + 0x100),
                                     StandIns::Returns(kMarkers + 0x200), StandIns::Returns(kMarkers + 0x300)}));
  }
  // The pad moves before the handler runs, so a button named for the first time is seen with
  // counter 1 and one named again in the next frame with counter 2. A fresh press therefore needs
  // a frame without that button in between.
  void Frame(std::initializer_list<u32> held) {
    pad.Step(held);
    RunFrame(kCell);
  }
  std::vector<u64> Sounds() const {
    std::vector<u64> out;
    for (const RecordedCall& c : s.Calls(game::kSound)) out.push_back(c.Arg(0));
    return out;
  }
  std::vector<std::vector<u64>> Texts() const {
    std::vector<std::vector<u64>> out;
    for (const RecordedCall& c : s.Calls(game::kLabelText)) out.push_back({c.Arg(1), c.Arg(2)});
    return out;
  }
  std::vector<std::vector<u64>> Slots() const {
    std::vector<std::vector<u64>> out;
    for (const RecordedCall& c : s.Calls(game::kItemSlots)) out.push_back(Args6(c));
    return out;
  }
};


// ---- the region copy screen ----

TEST(GridRegionCopyScreen, SetUpTakesTheOverlayAndTheClipboard) {
  Rows rows({game::kCopySetUp});
  Screen f(1);
  f.s.Add(game::kHeapAlloc, StandIns::Returns(kHeapBlock2));
  // Filling the cell with 0xEE first makes the zero bytes expected below proof of a store by the
  // set-up, not leftovers.
  Poison(kCell, 256, 0xEE);
  PutRecord(kView, {F32(16, 7.9f), F32(20, 300.25f), U32(112, kMenu + 64), U32(128, 0x77)});
  PutRecord(kMenu + 64, {U32(36, 4), U32(40, 5), U32(44, 2)});
  EXPECT_EQ(Call(game::kCopySetUp, {kItem, kMessage, kCounter, kPending, kView}, Returns::kWord).v0, kCell);
  EXPECT_EQ(Get32(kCell + 4), game::kRegionCopy);
  EXPECT_EQ(Get16(kCell + 32), 10u);
  EXPECT_EQ(Get16(kCell + 34), 0u);
  EXPECT_EQ(GetBytes(kCell + 36, 5), (std::vector<u8>{0, 0, 0, 0, 1}));
  EXPECT_EQ(GetWords(kCell + 52, 3), (std::vector<u32>{kView, kOverlay, kHeapBlock2}));
  // Halfwords +64 and +66 hold the first corner, -1 while none is picked; +68 and +70 hold the
  // clipboard's width and height, 0 while it is empty.
  EXPECT_EQ(GetWords(kCell + 64, 2), (std::vector<u32>{0xFFFFFFFF, 0}));
  // Traced from the records above: 7.9 and 300.25 are cut to 7 and 300, 0x77 passes through from
  // view +128, and the last two sizes are products with the 2 at +44: 4 x 2 = 8 and, as the ninth
  // argument, 5 x 2 = 10.
  const RecordedCall& m = f.s.Calls(game::kMakeBitmap)[0];
  EXPECT_EQ((std::vector<u64>{m.Arg(0), m.Arg(1), m.Arg(2), m.Arg(3), m.Arg(4), m.Arg(5), m.Arg(6), m.Arg(7)}),
            (std::vector<u64>{5, kBits, 0x77, 7, 300, 128, 128, 8}));
  EXPECT_EQ(m.Word(0), 10u);
  EXPECT_EQ((std::vector<u64>{f.s.Calls(game::kHeapAlloc)[0].Arg(0), f.s.Calls(game::kHeapAlloc)[0].Arg(1)}),
            (std::vector<u64>{0x4000, 1}));
  EXPECT_EQ(f.Slots(), (std::vector<std::vector<u64>>{{kItem, kMinus1, 0, 3, kMinus1, 5}}));
  EXPECT_TRUE(CallsAre(f.s, {game::kTakeCell, game::kMakeBitmap, game::kHeapAlloc, game::kItemSlots}));
}

TEST(GridRegionCopyScreen, CornersCopyPastesAndEnds) {
  Rows rows({game::kRegionCopy, game::kCopyRegion, game::kPaste, game::kClearBits, game::kSetBit, game::kDottedRect});
  Screen f(0);
  // Starts the handler without its set-up. State byte +36 stays 0 from the cleared cell, so the
  // first frame is still the one that waits for the panel.
  PutRecord(kCell, {U32(4, game::kRegionCopy), U32(16, kItem), U32(20, kMessage), U32(24, kCounter), U32(28, kPending),
                    U16(32, 10), U32(52, kView), U32(56, kOverlay), U32(60, kHeapBlock2), U16(64, 0xFFFF),
                    U16(66, 0xFFFF)});
  const std::vector<u8> g = NoiseGrid(21, 256);
  PutGrid(g);
  Put8(kItem + 49, 1);
  f.Frame({});  // ready: text 1
  MoveCursor(12, 40);
  f.Frame({game::kPadCross});  // the first corner
  // Halfword +34 is the step: 0 with no corner, 1 with the first corner picked, 2 once the
  // clipboard is filled and a confirm pastes.
  EXPECT_EQ(Get16(kCell + 34), 1u);
  MoveCursor(6, 44);
  f.Frame({});  // the frame from the first corner to the cursor
  EXPECT_TRUE(BitmapPoints().count({12, 40}) && BitmapPoints().count({6, 44}) && BitmapPoints().count({6, 40}));
  f.Frame({game::kPadCircle});  // back to the first corner
  EXPECT_EQ(Get16(kCell + 34), 0u);
  f.Frame({});
  MoveCursor(12, 40);
  f.Frame({game::kPadCross});
  f.Frame({});
  MoveCursor(6, 44);
  f.Frame({game::kPadCross});  // the copy
  EXPECT_EQ(Get16(kCell + 34), 2u);
  // Width and height count both ends: 12 - 6 + 1 = 7 and 44 - 40 + 1 = 5, although the second
  // corner lies to the left of the first.
  EXPECT_EQ(GetBytes(kCell + 68, 4), (std::vector<u8>{7, 0, 5, 0}));
  f.Frame({});
  // The target covers x 9 to 15 and y 42 to 46, crossing the source at x 9 to 12, y 42 to 44.
  // Going through the clipboard keeps the source values; a direct cell-by-cell copy could read
  // cells it had already overwritten.
  MoveCursor(9, 42);  // overlapping the source
  f.Frame({game::kPadCross});  // the first paste
  const std::vector<u32> once = Model("copy 12 40 6 44 9 42 " + Hex(g));
  EXPECT_EQ(GridWords(), once);
  f.Frame({});
  // From (125, 126) a 7 x 5 block would reach (131, 130), so outline and paste both have to stop
  // at 127; running on would spill into the next row or past the grid.
  MoveCursor(125, 126);
  f.Frame({});
  EXPECT_TRUE(BitmapPoints().count({125, 126}) && BitmapPoints().count({127, 126}));  // the footprint, cut at 127
  f.Frame({game::kPadCross});  // again at the edge
  std::vector<u8> after(16384);
  for (u32 i = 0; i < 4096; ++i)
    for (u32 b = 0; b < 4; ++b) after[4 * i + b] = static_cast<u8>(once[i] >> (8 * b));
  // The clipboard still holds the first copy of g's rectangle; only its top-left 3 x 2 fits.
  for (u32 y = 0; y < 128; ++y) {
    for (u32 x = 0; x < 128; ++x) {
      // Cell (127, 127), for example, takes g[(40 + 1) * 128 + 6 + 2], the source cell (8, 41).
      // Cells outside this corner keep the result of the first paste.
      const u32 want = x >= 125 && y >= 126 ? g[(40 + y - 126) * 128 + 6 + x - 125] : after[y * 128 + x];
      ASSERT_EQ(Get8(Cell(x, y)), want) << x << "," << y;
    }
  }
  f.Frame({});
  f.Frame({game::kPadCircle, game::kPadCross});  // cancel wins: the end
  EXPECT_EQ(Get8(kCell + 36), 3u);
  EXPECT_EQ(Get8(kCell + 37), 1u);
  EXPECT_EQ(Get8(kOverlay + 2), 1u);
  EXPECT_EQ(Get32(kCell + 56), 0u);
  EXPECT_EQ(Get8(kView + 154), 0u);
  EXPECT_EQ(f.s.Calls(game::kFree)[0].Arg(0), kHeapBlock2);
  EXPECT_EQ(f.Sounds(), (std::vector<u64>{1006, 1003, 1006, 1006, 1006, 1006, 1003}));
  EXPECT_EQ(f.Texts(), (std::vector<std::vector<u64>>{{10, 1}, {10, 2}, {10, 1}, {10, 2}, {10, 3}}));
  // The last row ends in -1 because the edit counter is still 0: the backup recorder does not
  // count the two pastes.
  EXPECT_EQ(f.Slots(), (std::vector<std::vector<u64>>{{kItem, kMinus1, kMinus1, 0, 3, kMinus1},
                                                      {kItem, kMinus1, 1, 3, kMinus1, 5},
                                                      {kItem, kMinus1, 1, 3, kMinus1, 5},
                                                      {kItem, 6, 0, 3, kMinus1, kMinus1}}));
  EXPECT_EQ(f.s.Calls(game::kBackUp).size(), 2u);
  f.Frame({game::kPadCross});  // ended: nothing
  EXPECT_EQ(f.Sounds().size(), 7u);
}

// ---- the flip tool ----

TEST(GridFlipTool, SetUpSnapshotsTheGrid) {
  Rows rows({game::kFlipSetUp});
  Screen f(0);
  // The order of the answers matters: the first allocation becomes the snapshot at +104, the
  // second the block at +108, which stays unfilled until the hand-over to the flip handler.
  f.s.Add(game::kHeapAlloc, StandIns::Script({StandIns::Returns(kBlockA), StandIns::Returns(kBlockB)}));
  Poison(kCell, 256, 0xEE);
  Poison(kBlockA, kBlockBytes, 0xCD);
  Poison(kBlockB, kBlockBytes, 0xCD);
  // The live block is filled before PutGrid, so its 32 header bytes stay 0x3C ahead of the noise
  // grid, and comparing all 0x4420 bytes below shows that the header is copied too.
  Poison(kBlock, kBlockBytes, 0x3C);
  PutGrid(NoiseGrid(8, 256));
  // 0x41F00000 is 30.0, which the set-up takes into cell word +116 as the pulse step; the
  // 0x41E00000 expected at +112 is the starting level, 28.0.
  Put32(0x0044008C, 0x41F00000);
  PutRecord(kView, {F32(16, 1.0f), F32(20, 2.0f), U32(112, kMenu + 64)});
  EXPECT_EQ(Call(game::kFlipSetUp, {kItem, kMessage, kCounter, kPending, kView}, Returns::kWord).v0, kCell);
  EXPECT_EQ(GetBytes(kBlockA, kBlockBytes), GetBytes(kBlock, kBlockBytes));
  EXPECT_EQ(Get8(kBlockB), 0xCD);
  EXPECT_EQ(Get32(kCell + 4), game::kCorners);
  EXPECT_EQ(Get16(kCell + 32), 12u);
  EXPECT_EQ(GetBytes(kCell + 34, 7), (std::vector<u8>{0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(GetWords(kCell + 80, 10),
            (std::vector<u32>{kView, kOverlay, 0, 0, 0, 0, kBlockA, kBlockB, 0x41E00000, 0x41F00000}));
  // Byte +121 names the highlighted marker, and 4 lies past the indexes 0 to 3, so none is singled
  // out yet. The halfwords after it are the first corner, both -1.
  EXPECT_EQ(GetBytes(kCell + 120, 10), (std::vector<u8>{1, 4, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}));
  ASSERT_TRUE(CallsAre(f.s, {game::kTakeCell, game::kMakeBitmap, game::kHeapAlloc, game::kHeapAlloc, game::kFlushCache,
                             game::kItemSlots}));
  EXPECT_EQ(f.s.Calls(game::kHeapAlloc)[1].Arg(0), kBlockBytes);
  EXPECT_EQ(f.Slots(), (std::vector<std::vector<u64>>{{kItem, kMinus1, 0, 3, kMinus1, kMinus1}}));
}

// Leaves the cell as after the flip set-up, with state and step 0 supplied by the cleared cell.
// Tests that start later write a second record over it; fields they do not name keep these values.
void PutFlipCell() {
  PutRecord(kCell, {U32(4, game::kCorners), U32(16, kItem), U32(20, kMessage), U32(24, kCounter), U32(28, kPending),
                    U16(32, 12), U32(80, kView), U32(84, kOverlay), U32(104, kBlockA), U32(108, kBlockB),
                    U32(112, 0x41E00000), U32(116, 0x41F00000), U8(120, 1), U8(121, 4), U16(122, 0xFFFF),
                    U16(124, 0xFFFF)});
}

TEST(GridFlipTool, CornersFlipAndConfirm) {
  Rows rows({game::kCorners, game::kFlipTool, game::kFlipRect, game::kMemCopy, game::kClearBits, game::kSetBit,
             game::kDottedRect});
  Screen f(0);
  f.s.Add(game::kHeapAlloc, StandIns::Returns(kHeapBlock));
  u32 grid_word_at_commit = 0;
  // Catches the grid word at the moment of the commit. The handler points it at snapshot block A
  // around the backup, so the undo copy gets the grid from before the screen, and puts kBlock back
  // afterwards.
  f.s.Add(game::kBackUp, [&](lifted::Context&) { grid_word_at_commit = Get32(game::kGridWord); });
  PutFlipCell();
  const std::vector<u8> g = NoiseGrid(31, 256);
  PutGrid(g);
  Poison(kBlockA, kBlockBytes, 0x11);
  Put8(kItem + 49, 1);
  f.Frame({});
  MoveCursor(20, 30);
  f.Frame({game::kPadCross});
  EXPECT_EQ(GetBytes(kCell + 122, 4), (std::vector<u8>{20, 0, 30, 0}));
  f.Frame({});
  MoveCursor(10, 40);
  f.Frame({game::kPadCross});  // the hand-over
  // Picked as (20, 30) and (10, 40), the corners are sorted into left 10, top 30, right 20, bottom
  // 40.
  EXPECT_EQ(GetWords(kCell + 64, 4), (std::vector<u32>{10, 30, 20, 40}));
  // Block B is taken at the hand-over, so a cancel undoes the flips of the current rectangle and
  // keeps those confirmed before it; block A still holds the grid from the opening.
  EXPECT_EQ(GetBytes(kBlockB + 32, 16384), g);
  EXPECT_EQ(GetWords(kCell + 88, 4),
            (std::vector<u32>{kMarkers, kMarkers + 0x100, kMarkers + 0x200, kMarkers + 0x300}));
  ASSERT_EQ(f.s.Calls(game::kMakeCursor).size(), 4u);
  const std::vector<std::vector<u64>> places = {{36, 472, 52}, {37, 472, 331}, {38, 333, 192}, {39, 611, 192}};
  for (size_t i = 0; i < 4; ++i) {
    const RecordedCall& m = f.s.Calls(game::kMakeCursor)[i];
    EXPECT_EQ((std::vector<u64>{m.Arg(0), m.Arg(1), m.Arg(2)}), places[i]);
  }
  EXPECT_EQ(Get32(kCell + 4), game::kFlipTool);
  EXPECT_EQ(Get16(kCell + 34), 2u);
  EXPECT_EQ(Get8(kCell + 36), 0u);
  f.Frame({});  // waiting for the up marker and the panel; the outline is drawn
  EXPECT_EQ(Get8(kCell + 36), 0u);
  EXPECT_TRUE(BitmapPoints().count({10, 30}) && BitmapPoints().count({20, 40}));
  // Byte +33 marks the up marker as open. The panel flag at kItem + 49 was set earlier, so this is
  // the last thing the handler waits for.
  Put8(kMarkers + 33, 1);
  f.Frame({game::kUp});  // turns active, ignores the press
  EXPECT_EQ(Get8(kCell + 36), 1u);
  EXPECT_EQ(GetBytes(kGrid, 16384), g);
  f.Frame({});
  const u32 level_before = Get32(kCell + 112);
  // UP is acted on first and one flip runs, while the highlight ends on LEFT, which is tested
  // later; hence index 2 at +121.
  f.Frame({game::kUp, game::kLeft});  // a top-to-bottom flip only
  const std::vector<u32> flipped = Model("flip 0 10 30 20 40 " + Hex(g));
  EXPECT_EQ(GridWords(), flipped);
  // Falling from 28.0 by 30.0: 28.0, rising next; the highlight 0 then 2 (UP and LEFT held).
  EXPECT_EQ(level_before, 0x41E00000u);
  EXPECT_EQ(Get8(kCell + 121), 2u);
  ASSERT_GE(f.s.Calls(game::kSetLevel).size(), 8u);
  const auto& levels = f.s.Calls(game::kSetLevel);
  // Picks out the last four level calls, one per marker. The size check above also keeps n - 4
  // from wrapping below zero. The highlighted marker gets the moving level, the others rest at
  // 28.0.
  const size_t n = levels.size();
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(levels[n - 4 + i].Arg(0), kMarkers + 0x100 * i);
    EXPECT_EQ(levels[n - 4 + i].fpr[0], i == 2 ? Get32(kCell + 112) : 0x41E00000u) << i;
  }
  f.Frame({});
  f.Frame({game::kPadCross, game::kPadCircle});  // confirm wins
  EXPECT_EQ(grid_word_at_commit, kBlockA);
  EXPECT_EQ(Get32(game::kGridWord), kBlock);
  // Byte +38 remembers that this screen has committed once; a later confirm then skips the backup,
  // as the next test checks.
  EXPECT_EQ(Get8(kCell + 38), 1u);
  EXPECT_EQ(GridWords(), flipped);  // the flip stays
  EXPECT_EQ(Get32(kCell + 4), game::kCorners);
  EXPECT_EQ(Get16(kCell + 34), 0u);
  EXPECT_EQ(Get8(kCell + 36), 0u);
  EXPECT_EQ(GetWords(kCell + 88, 4), (std::vector<u32>(4, 0)));
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(Get8(kMarkers + 0x100 * i + 32), 1u);
  EXPECT_EQ(f.Texts(), (std::vector<std::vector<u64>>{{12, 1}, {12, 2}, {12, 3}}));
  EXPECT_EQ(f.Slots(), (std::vector<std::vector<u64>>{{kItem, kMinus1, 1, 3, kMinus1, kMinus1},
                                                      {kItem, kMinus1, 0, 3, kMinus1, kMinus1}}));
  EXPECT_EQ(f.Sounds(), (std::vector<u64>{1006, 1006, 1006, 1006}));
}

TEST(GridFlipTool, CancelRestoresBlockBAndACommittedScreenDoesNotCommitAgain) {
  Rows rows({game::kFlipTool, game::kFlipRect, game::kMemCopy, game::kClearBits, game::kSetBit, game::kDottedRect});
  Screen f(0);
  f.s.Add(game::kHeapAlloc, StandIns::Returns(kHeapBlock));
  PutFlipCell();
  // Starts in the active state with the whole grid as the rectangle, 0 to 127 both ways, and with
  // +38 already 1 as after an earlier confirm.
  PutRecord(kCell, {U32(4, game::kFlipTool), U16(34, 2), U8(36, 1), U8(38, 1), U32(64, 0), U32(68, 0), U32(72, 127),
                    U32(76, 127), U32(88, kMarkers), U32(92, kMarkers + 0x100), U32(96, kMarkers + 0x200),
                    U32(100, kMarkers + 0x300)});
  const std::vector<u8> b = NoiseGrid(2, 256);
  // Block B differs from the live block in both header and cells, so the comparison after the
  // cancel holds only if the entire block was copied back.
  Poison(kBlockB, kBlockBytes, 0x5A);
  PutBytes(kBlockB + 32, b);
  PutGrid(NoiseGrid(3, 256));
  f.Frame({game::kRight});  // a left-to-right flip of the whole grid
  f.Frame({game::kRight});  // held: no second flip
  EXPECT_EQ(f.Sounds(), (std::vector<u64>{1006}));
  f.Frame({});
  f.Frame({game::kPadCircle, game::kDown});  // cancel, no flip
  EXPECT_EQ(GetBytes(kBlock, kBlockBytes), GetBytes(kBlockB, kBlockBytes));
  EXPECT_EQ(f.Sounds(), (std::vector<u64>{1006, 1003}));
  EXPECT_TRUE(f.s.Calls(game::kBackUp).empty());
  EXPECT_EQ(Get32(kCell + 4), game::kCorners);
  EXPECT_EQ(f.s.Calls(game::kFlushCache).size(), 1u);
  // Confirm on a screen that has committed before: no commit.
  PutRecord(kCell, {U32(4, game::kFlipTool), U16(34, 2), U8(36, 1), U32(88, kMarkers), U32(92, kMarkers + 0x100),
                    U32(96, kMarkers + 0x200), U32(100, kMarkers + 0x300)});
  f.Frame({game::kPadCross});
  EXPECT_TRUE(f.s.Calls(game::kBackUp).empty());
  EXPECT_EQ(f.Sounds().back(), 1006u);
}

TEST(GridFlipTool, CornerPickingCancelsAndCloses) {
  for (const u32 count : {2u, 0u}) {
    Rows rows({game::kCorners, game::kClearBits, game::kSetBit, game::kDottedRect});
    Screen f(count);
    PutFlipCell();
    PutRecord(kCell, {U8(36, 1)});
    MoveCursor(4, 5);
    f.Frame({game::kPadCross});
    f.Frame({});
    f.Frame({game::kPadCircle});  // back to no corner
    EXPECT_EQ(Get16(kCell + 34), 0u);
    f.Frame({});
    f.Frame({game::kPadCircle});  // the exit
    EXPECT_EQ(Get8(kCell + 36), 3u);
    EXPECT_EQ(Get8(kCell + 37), 1u);
    EXPECT_EQ(Get8(kOverlay + 2), 1u);
    EXPECT_EQ(Get32(kCell + 84), 0u);
    EXPECT_EQ(GetWords(kCell + 104, 2), (std::vector<u32>{kBlockA, kBlockB}));
    ASSERT_EQ(f.s.Calls(game::kFree).size(), 2u);
    EXPECT_EQ(f.s.Calls(game::kFree)[0].Arg(0), kBlockA);
    EXPECT_EQ(f.s.Calls(game::kFree)[1].Arg(0), kBlockB);
    // The exit panel depends on the edit counter: with 2 edits the arguments end in 5, with none
    // in -1, and the 6 moves from third place to second.
    const std::vector<u64> exit = count >= 1 ? std::vector<u64>{kItem, kMinus1, 6, 0, 3, 5}
                                             : std::vector<u64>{kItem, 6, 0, 3, kMinus1, kMinus1};
    EXPECT_EQ(f.Slots(), (std::vector<std::vector<u64>>{exit}));
    EXPECT_EQ(f.Sounds(), (std::vector<u64>{1006, 1003, 1003}));
    f.Frame({game::kPadCross});
    EXPECT_EQ(f.Sounds().size(), 3u);
  }
}

// ---- the scroll screen ----

TEST(GridScrollScreen, SetUpMarkersSnapshotAndOpening) {
  Rows rows({game::kScrollSetUp, game::kScrollOpen});
  Screen f(0);
  f.s.Add(game::kHeapAlloc, StandIns::Returns(kBlockA));
  Poison(kCell, 256, 0xEE);
  Poison(kBlock, kBlockBytes, 0x3C);
  // 0x40A00000 is 5.0 and lands in cell word +76 as the pulse step. The flip tool takes its own
  // step from a different word, 0x0044008C.
  Put32(0x00440090, 0x40A00000);
  EXPECT_EQ(Call(game::kScrollSetUp, {kItem, kMessage, kCounter, kPending}, Returns::kWord).v0, kCell);
  EXPECT_EQ(GetBytes(kBlockA, kBlockBytes), GetBytes(kBlock, kBlockBytes));
  EXPECT_EQ(Get32(kCell + 4), game::kScrollOpen);
  EXPECT_EQ(Get16(kCell + 32), 13u);
  EXPECT_EQ(Get16(kCell + 34), 0xFFFFu);
  EXPECT_EQ(GetBytes(kCell + 36, 5), (std::vector<u8>(5, 0)));
  EXPECT_EQ(GetWords(kCell + 52, 7), (std::vector<u32>{kMarkers, kMarkers + 0x100, kMarkers + 0x200, kMarkers + 0x300,
                                                        kBlockA, 0x41E00000, 0x40A00000}));
  EXPECT_EQ(Get8(kCell + 80), 1u);
  EXPECT_TRUE(CallsAre(f.s, {game::kTakeCell, game::kMakeCursor, game::kMakeCursor, game::kMakeCursor,
                             game::kMakeCursor, game::kHeapAlloc, game::kFlushCache, game::kItemSlots}));
  EXPECT_EQ(f.Slots(), (std::vector<std::vector<u64>>{{kItem, kMinus1, 1, 3, kMinus1, kMinus1}}));
  RunFrame(kCell);  // the up marker still opening
  EXPECT_EQ(Get32(kCell + 4), game::kScrollOpen);
  Put8(kMarkers + 33, 1);
  RunFrame(kCell);
  EXPECT_EQ(Get32(kCell + 4), game::kScroll);
  EXPECT_EQ(Get8(kCell + 36), 1u);
  EXPECT_EQ(f.Texts(), (std::vector<std::vector<u64>>{{13, 1}}));
}

// step is the bit pattern of a float, the pulse's change per frame. Byte +38 stays 0 from the
// cleared cell, meaning that no scroll step has been made yet.
void PutScrollCell(u32 step) {
  PutRecord(kCell, {U32(4, game::kScroll), U32(16, kItem), U32(20, kMessage), U32(24, kCounter), U32(28, kPending),
                    U16(32, 13), U8(36, 1), U32(52, kMarkers), U32(56, kMarkers + 0x100), U32(60, kMarkers + 0x200),
                    U32(64, kMarkers + 0x300), U32(68, kBlockA), U32(72, 0x41E00000), U32(76, step), U8(80, 1)});
}

TEST(GridScrollScreen, HeldRightStepsOnItsRepeatFramesAndAcceptCommitsTheSnapshot) {
  Rows rows({game::kScroll, game::kScrollGrid});
  Screen f(0);
  f.s.Add(game::kHeapAlloc, StandIns::Returns(kHeapBlock));
  u32 grid_word_at_commit = 0;
  f.s.Add(game::kBackUp, [&](lifted::Context&) { grid_word_at_commit = Get32(game::kGridWord); });
  PutScrollCell(0x41F00000);  // 30.0
  const std::vector<u8> g = NoiseGrid(77, 256);
  PutGrid(g);
  PutBytes(kBlockA + 32, g);
  for (int i = 0; i < 40; ++i) f.Frame({game::kRight, game::kLeft});  // RIGHT and LEFT: LEFT is tested first
  // Forty held frames give four steps, not forty: the press acts at once and the rest wait for the
  // repeat counts.
  EXPECT_EQ(f.Sounds(), (std::vector<u64>(4, 1012)));
  std::vector<u8> want = g;
  for (int i = 0; i < 4; ++i) {
    // Direction 2 is LEFT. Each pass feeds the previous result back into the model, so want ends
    // as the grid scrolled four times.
    const std::vector<u32> w = Model("scroll 2 " + Hex(want));
    for (u32 k = 0; k < 4096; ++k)
      for (u32 b = 0; b < 4; ++b) want[4 * k + b] = static_cast<u8>(w[k] >> (8 * b));
  }
  EXPECT_EQ(GetBytes(kGrid, 16384), want);
  EXPECT_EQ(Get8(kCell + 38), 1u);
  // The pulse: 28.0 falls to 28.0 and turns, then rises by 30.0 a frame to 128.0 and falls again.
  const auto& levels = f.s.Calls(game::kSetLevel);
  // Forty frames times four markers. Entry 4 * k + i is marker i in frame k, which the index sums
  // below use.
  ASSERT_EQ(levels.size(), 160u);
  const std::vector<float> pulse = {28, 58, 88, 118, 128, 98, 68, 38, 28, 58};
  for (size_t k = 0; k < pulse.size(); ++k) {
    EXPECT_EQ(levels[4 * k + 2].fpr[0], Bits(pulse[k])) << k;  // LEFT is lit from the first frame on
  }
  EXPECT_EQ(levels[0].fpr[0], Bits(28.0f));
  EXPECT_EQ(levels[4 * 1 + 0].fpr[0], Bits(28.0f));  // UP only sinks while LEFT alone pulses
  EXPECT_EQ(levels[4 * 8 + 0].fpr[0], Bits(28.0f));  // back at 28.0: all four again from here
  EXPECT_EQ(levels[4 * 9 + 0].fpr[0], Bits(58.0f));
  f.Frame({});
  f.Frame({game::kPadCross, game::kPadCircle});  // accept wins
  EXPECT_EQ(grid_word_at_commit, kBlockA);
  EXPECT_EQ(Get32(game::kGridWord), kBlock);
  EXPECT_EQ(GetBytes(kGrid, 16384), want);
  EXPECT_EQ(Get8(kCell + 37), 1u);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(Get8(kMarkers + 0x100 * i + 32), 1u);
  // The last free is the one to check, since the scroll routine may use the heap for work blocks
  // of its own before the snapshot is released.
  EXPECT_EQ(f.s.Calls(game::kFree).back().Arg(0), kBlockA);
  EXPECT_EQ(f.Slots(), (std::vector<std::vector<u64>>{{kItem, 6, 0, 3, kMinus1, kMinus1}}));
  EXPECT_EQ(f.Sounds().back(), 1006u);
}

TEST(GridScrollScreen, CancelRestoresTheSnapshotAndAcceptWithoutAStepCommitsNothing) {
  for (const bool cancel : {true, false}) {
    SCOPED_TRACE(cancel);
    Rows rows({game::kScroll, game::kScrollGrid});
    Screen f(4);
    f.s.Add(game::kHeapAlloc, StandIns::Returns(kHeapBlock));
    PutScrollCell(0x40000000);
    Poison(kBlockA, kBlockBytes, 0x6B);
    PutGrid(NoiseGrid(4, 256));
    const std::vector<u8> before = GetBytes(kBlock, kBlockBytes);
    f.pad.Step({game::kPadCross});
    f.Frame({game::kPadCross});  // held from before the screen: a counter of 2 does not accept
    EXPECT_EQ(Get8(kCell + 37), 0u);
    f.Frame({});
    f.Frame({cancel ? game::kPadCircle : game::kPadCross});
    EXPECT_EQ(Get8(kCell + 37), 1u);
    EXPECT_EQ(GetBytes(kBlock, kBlockBytes), cancel ? GetBytes(kBlockA, kBlockBytes) : before);
    // No scroll step was made, so +38 is still 0 and even the accept has nothing to commit.
    EXPECT_TRUE(f.s.Calls(game::kBackUp).empty());
    EXPECT_EQ(f.s.Calls(game::kFlushCache).size(), cancel ? 1u : 0u);
    EXPECT_EQ(f.Sounds(), (std::vector<u64>{cancel ? 1003u : 1006u}));
    EXPECT_EQ(f.Slots(), (std::vector<std::vector<u64>>{{kItem, 6, 0, 3, kMinus1, 5}}));
    EXPECT_EQ(f.s.Calls(game::kFree)[0].Arg(0), kBlockA);
  }
}


// ---- every set-up with pool 0 full ----

TEST(GridToolSetUps, PoolZeroFullGivesZeroAndChangesNothing) {
  for (const u32 setup : {game::kShapeSetUp, game::kFloodSetUp, game::kCopySetUp, game::kFlipSetUp, game::kPickerSetUp,
                          game::kScrollSetUp}) {
    SCOPED_TRACE(setup);
    Rows rows({setup});
    Screen f(1);
    // Replaces the answer given by Screen. The heap would still return a block, so a set-up that
    // went on after a zero cell would show up in the call list.
    f.s.Add(game::kTakeCell, StandIns::Returns(0));
    f.s.Add(game::kHeapAlloc, StandIns::Returns(kBlockA));
    PutRecord(kView, {U32(112, kMenu + 64)});
    const MemorySnapshot all({{kCell, 256}, {kItem, 256}, {kMenu, 256}, {kBlock, kBlockBytes}, {kBits, 2048}});
    EXPECT_EQ(Call(setup, {kItem, kMessage, kCounter, kPending, kView, kValue, 0x01119000, 0}, Returns::kWord).v0, 0u);
    EXPECT_EQ(all.Describe(), "");
    ASSERT_TRUE(CallsAre(f.s, {game::kTakeCell}));
    EXPECT_EQ(f.s.Calls(game::kTakeCell)[0].Arg(0), 0u);
  }
}

TEST(GridToolSetUps, ScrollSetUpWithoutASnapshotGivesZero) {
  Rows rows({game::kScrollSetUp});
  Screen f(1);
  f.s.Add(game::kHeapAlloc, StandIns::Returns(0));
  EXPECT_EQ(Call(game::kScrollSetUp, {kItem, kMessage, kCounter, kPending}, Returns::kWord).v0, 0u);
  // The heap is asked after the cell and the four markers, so a zero block ends the set-up there:
  // no cache flush and no slots call follow.
  EXPECT_TRUE(CallsAre(f.s, {game::kTakeCell, game::kMakeCursor, game::kMakeCursor, game::kMakeCursor,
                             game::kMakeCursor, game::kHeapAlloc}));
  EXPECT_EQ(Get32(kCell + 68), 0u);
}

TEST(GridFlipTool, OtherStatesOnlyDrawTheOutline) {
  Rows rows({game::kFlipTool, game::kClearBits, game::kSetBit, game::kDottedRect});
  Screen f(0);
  PutFlipCell();
  PutRecord(kCell, {U32(4, game::kFlipTool), U16(34, 0), U8(36, 5), U32(64, 2), U32(68, 2), U32(72, 6), U32(76, 4)});
  // Row 100 starts at byte 1600 and its byte 12 covers x 96 to 103, lowest bit first, so 0x81 sets
  // (96, 100) and (103, 100).
  Put8(kBits + 16 * 100 + 12, 0x81);  // left from before: not cleared while the count is 0
  f.Frame({game::kPadCross, game::kUp});
  std::set<std::pair<u32, u32>> expected = {{96, 100}, {103, 100}};
  // The outline of (2, 2) to (6, 4) is dotted, setting every second cell: x 2, 4, 6 on rows 2 and
  // 4, and y 2, 4 on columns 2 and 6, six different points together.
  for (u32 x = 2; x <= 6; x += 2) expected.insert({x, 2}), expected.insert({x, 4});
  for (u32 y = 2; y <= 4; y += 2) expected.insert({2, y}), expected.insert({6, y});
  EXPECT_EQ(BitmapPoints(), expected);
  EXPECT_TRUE(f.s.Order().empty());
  EXPECT_EQ(Get8(kCell + 36), 5u);
}

}  // namespace
}  // namespace zo2zori::testing
