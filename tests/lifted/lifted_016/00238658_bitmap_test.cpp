// The grid tools' bitmap work against the independent model (00238658_model.py): the rectangle
// and ellipse drawers point for point and in order (and clipped through the real point routine),
// the flood fill on noise, a full grid, a single cell and a corner, the region copy and paste
// (overlapping, reversed corners, cut off at the edges), the flips and the wrap-around scroll,
// each result cell for cell, with what the routines leave alone.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_016/00238658_kit.h"

namespace zo2zori::testing {
namespace {

using namespace grid_tools;

// ---- the drawers ----

struct Box {
  // The corners are signed, as a shape may start or end off the grid, and either corner may be the
  // larger one.
  i32 x0, y0, x1, y1;
  // Zero draws the outline and anything else fills; the boxes include a 7 to check that the test
  // is not for 1 alone.
  u8 fill;
};

// The shape tool cell's drawer fields: the view, the overlay, the anchor and the selection.
void PutShape(const Box& b) {
  // The two corners reach the drawers by different ways: the second is the cursor in the work
  // area, the first sits in the cell at +80 and +84. Negative values pass through u32 unchanged in
  // their bits.
  PutWorkArea(static_cast<u32>(b.x1), static_cast<u32>(b.y1));
  PutRecord(kCell, {U32(52, kView), U32(56, kOverlay), U32(80, static_cast<u32>(b.x0)), U32(84, static_cast<u32>(b.y0)),
                    U8(88, b.fill)});
}

std::string Command(const char* kind, const Box& b) {
  // The model is given only 0 or 1 for the fill, so {2, 9, 3, 9, 7} becomes "rect 2 9 3 9 1".
  return std::string(kind) + " " + std::to_string(b.x0) + " " + std::to_string(b.y0) + " " + std::to_string(b.x1) +
         " " + std::to_string(b.y1) + " " + std::to_string(b.fill != 0 ? 1 : 0);
}

TEST(GridShapeDrawers, PointsInOrderAgainstTheModel) {
  const std::vector<Box> boxes = {
      // clang-format off
      {5, 5, 5, 5, 0},     {5, 5, 8, 5, 0},     {5, 5, 8, 5, 1},      {14, 23, 10, 20, 0}, {14, 23, 10, 20, 1},
      {0, 0, 5, 4, 0},     {0, 0, 5, 4, 1},     {0, 0, 2, 2, 0},      {10, 10, 30, 24, 0}, {30, 24, 10, 10, 1},
      {10, 10, 12, 30, 0}, {10, 10, 12, 30, 1}, {20, 30, 23, 30, 0},  {20, 30, 20, 35, 1}, {-3, 0, 2, 0, 0},
      {-7, -5, 6, 9, 1},   {120, 3, 131, 17, 0}, {40, 40, 97, 101, 1}, {2, 9, 3, 9, 7},    {64, 64, 0, 127, 0}};
      // clang-format on
  for (const char* kind : {"rect", "ellipse"}) {
    const u32 routine = std::string(kind) == "rect" ? game::kRectangle : game::kEllipse;
    for (const Box& b : boxes) {
      SCOPED_TRACE(Command(kind, b));
      Rows rows({routine});
      StandIns s;
      // Recording the point calls in place of setting bits keeps their order, any repeats and the
      // points off the grid, none of which the bitmap could show.
      s.Add(game::kSetBit);
      PutShape(b);
      // One bit for each of 128 x 128 cells makes the 2048 bytes watched at kBits.
      const MemorySnapshot cell({{kCell, 256}, {kView, 256}, {kBits, 2048}});
      Call(routine, {kCell + 16});
      const std::vector<u32> expected = Model(Command(kind, b));
      std::vector<u32> got;
      for (const RecordedCall& r : s.Calls(game::kSetBit)) {
        EXPECT_EQ(r.Arg(0), kOverlay + 16);
        if (routine == game::kRectangle) {
          // The return address is checked for the rectangle only, whose point calls must all
          // return to its entry + 16.
          EXPECT_EQ(r.Ra(), game::kRectangle + 16);
        }
        got.push_back(static_cast<u32>(r.Arg(1)));
        got.push_back(static_cast<u32>(r.Arg(2)));
      }
      EXPECT_EQ(got, expected);
      EXPECT_EQ(cell.Describe(), "");  // neither routine reads or writes the bitmap or the cell
    }
  }
}

TEST(GridShapeDrawers, ClippedThroughTheRealPointRoutine) {
  for (const Box& b : {Box{-7, -5, 6, 9, 1}, Box{120, 100, 140, 135, 0}, Box{100, 120, 135, 140, 1}}) {
    for (const u32 routine : {game::kRectangle, game::kEllipse}) {
      SCOPED_TRACE(routine);
      // Here the real point routine runs, so the drawers may hand it coordinates off the grid and
      // the clipping is left to it.
      Rows rows({routine, game::kSetBit});
      PutShape(b);
      Call(routine, {kCell + 16});
      const std::vector<u32> m = Model(Command(routine == game::kRectangle ? "rect" : "ellipse", b));
      // A bitmap keeps neither order nor repeats, so the model's list is reduced to a set before
      // comparing.
      std::set<std::pair<u32, u32>> expected;
      for (size_t i = 0; i + 1 < m.size(); i += 2) {
        // The model's words are unsigned, so -7 arrives as 0xFFFFFFF9; only points with both
        // coordinates in 0..127 can appear in the bitmap.
        if (static_cast<i32>(m[i]) >= 0 && m[i] < 128 && static_cast<i32>(m[i + 1]) >= 0 && m[i + 1] < 128)
          expected.insert({m[i], m[i + 1]});
      }
      // Without this, a box wholly off the grid would let two empty sets pass as equal.
      EXPECT_FALSE(expected.empty());
      EXPECT_EQ(BitmapPoints(), expected);
    }
  }
}

// ---- the flood fill ----

struct FillFixture {
  StandIns s;
  FillFixture(u32 x, u32 y, u32 value, u32 count) {
    PutWorkArea(x, y);
    // The block holds two bytes, x then y, for each of the 16384 cells: 0x8000 in all.
    Poison(kHeapBlock, 0x8000, 0xCD);
    // The flood routine's address goes in at +4, and the tests reach it through RunFrame instead
    // of calling it. The word at +60 starts at 0 so that the old cell value stored there by the
    // fill can be seen.
    PutRecord(kCell, {U32(4, game::kFlood), U8(36, 1), U32(16, kItem), U32(20, kMessage), U32(24, kCounter),
                      U32(28, kPending), U32(52, kView), U32(56, kValue), U32(60, 0)});
    Put32(kValue, value);
    Put32(kCounter, count);
    Put8(game::kPadCross, 1);
    AddGridServices(s);
    for (u32 a : {game::kSound, game::kItemSlots, game::kBackUp, game::kFree}) s.Add(a);
    s.Add(game::kHeapAlloc, StandIns::Returns(kHeapBlock));
  }
};

TEST(GridFloodFill, FillsTheFourConnectedRegionAsTheModel) {
  struct Case {
    const char* what;
    std::vector<u8> grid;
    u32 x, y, value;
  };
  std::vector<u8> single(16384, 3);
  // Cells are indexed as y * 128 + x, so this is the cell at x 50, y 40, and the fill must change
  // it alone.
  single[40 * 128 + 50] = 1;
  std::vector<u8> checker(16384);
  // On the checkerboard a cell's side neighbours hold the other value while its diagonal ones hold
  // the same. From (127, 0) just one cell may change; a fill that also went diagonally would
  // spread.
  for (u32 i = 0; i < 16384; ++i) checker[i] = static_cast<u8>(((i % 128) + (i / 128)) % 2);
  const std::vector<Case> cases = {{"noise of two values", NoiseGrid(7, 2), 64, 64, 9},
                                   {"noise of three values", NoiseGrid(11, 3), 0, 0, 200},
                                   {"a full grid", std::vector<u8>(16384, 5), 127, 127, 6},
                                   {"a full grid from the middle", std::vector<u8>(16384, 0), 70, 33, 255},
                                   {"a single cell", single, 50, 40, 2},
                                   {"a checkerboard cell", checker, 127, 0, 4},
                                   {"from the bottom row", NoiseGrid(3, 2), 10, 127, 7}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The flood and its step both run for real, so this checks the whole loop of taking a seed,
    // filling its run and adding new seeds.
    Rows rows({game::kFlood, game::kFillStep});
    FillFixture f(k.x, k.y, k.value, 2);
    PutGrid(k.grid);
    // The grid's 16384 cells start 32 bytes into the block. The two ranges are what lies before
    // and after them, and the fill must leave both alone.
    const MemorySnapshot outside({{kBlock, 32}, {kBlock + 32 + 16384, kBlockBytes - 32 - 16384}});
    RunFrame(kCell);
    EXPECT_EQ(GridWords(), Model("fill " + std::to_string(k.x) + " " + std::to_string(k.y) + " " +
                                 std::to_string(k.value) + " " + Hex(k.grid)));
    EXPECT_EQ(outside.Describe(), "");
    // The value being replaced is read before the fill and kept at +60. For the single cell that
    // is index 40 * 128 + 50 = 5170, which held 1.
    EXPECT_EQ(Get32(kCell + 60), k.grid[k.y * 128 + k.x]);
    // The grid services are recorded along with these calls, so the check is for the named calls
    // among others, not for an exact list.
    ASSERT_TRUE(CallsInclude(f.s, {game::kSound, game::kBackUp, game::kHeapAlloc, game::kFree}));
    EXPECT_TRUE(f.s.Calls(game::kItemSlots).empty());  // the edit counter is 2
    ASSERT_EQ(f.s.Calls(game::kHeapAlloc).size(), 1u);
    EXPECT_EQ(f.s.Calls(game::kHeapAlloc)[0].Arg(0), 0x8000u);
    EXPECT_EQ(f.s.Calls(game::kHeapAlloc)[0].Arg(1), 1u);
    EXPECT_EQ(f.s.Calls(game::kFree)[0].Arg(0), kHeapBlock);
    EXPECT_EQ(f.s.Calls(game::kBackUp)[0].Arg(0), kCounter);
    EXPECT_EQ(f.s.Calls(game::kBackUp)[0].Arg(1), kPending);
  }
}

TEST(GridFloodFill, OneStepFromARowOfTheEdge) {
  // A seed on row 0 scans only row 1, from its right end down, a seed at every second cell.
  Rows rows({game::kFillStep});
  StandIns s;
  PutWorkArea();
  AddGridServices(s);
  std::vector<u8> g(16384, 9);
  for (u32 x = 3; x <= 8; ++x) g[x] = 1;          // row 0: the run 3..8
  for (u32 x = 2; x <= 9; ++x) g[128 + x] = 1;    // row 1: a run 2..9 under it
  g[128 + 6] = 9;                                 // split at 6
  PutGrid(g);
  PutRecord(kCell, {U32(56, kValue), U32(60, 1)});
  // Of 0x105 only 5 reaches the grid, as the row check below confirms.
  Put32(kValue, 0x105);  // the store takes the low byte
  Poison(kHeapBlock, 64, 0xCD);
  // The 0x77 pair stands for an older seed below the one being taken, (5, 0), and must survive the
  // step.
  PutBytes(kHeapBlock, {0x77, 0x77, 5, 0});
  // The second argument points just past the newest seed. The step takes that seed off, going back
  // to +2, then writes three new ones of two bytes each, so it returns the new end at +8.
  const CallResult r = Call(game::kFillStep, {kCell + 16, kHeapBlock + 4}, Returns::kWord);
  // Row 1 from column 8 down to 3: 8 seeded, 7 skipped, 6 not equal, 5 seeded, 4 skipped, 3 seeded.
  EXPECT_EQ(r.v0, kHeapBlock + 2 + 6);
  // The first new seed overwrites the one taken, the older pair stays, and the poison from +8 on
  // shows that no fourth seed was written.
  EXPECT_EQ(GetBytes(kHeapBlock, 10), (std::vector<u8>{0x77, 0x77, 8, 1, 5, 1, 3, 1, 0xCD, 0xCD}));
  // The run in row 0 grows from the seed at 5 both ways until it meets a 9, so cells 3 to 8 change
  // and their neighbours at 2 and 9 do not.
  for (u32 x = 0; x < 128; ++x) EXPECT_EQ(Get8(Cell(x, 0)), x >= 3 && x <= 8 ? 5 : 9) << x;
  for (const RecordedCall& c : s.Calls(game::kGridGet)) EXPECT_LE(c.Arg(1), 1u);  // nothing above row 0
}

// ---- the region copy and paste ----

TEST(GridRegionCopy, CopyThenPasteAsTheModel) {
  struct Case {
    // The first corner is read from the cell and the second from the cursor; x and y are where the
    // cursor goes for the paste.
    u32 x0, y0, x1, y1, x, y;
  };
  for (const Case& k : {Case{10, 10, 20, 15, 15, 12},   // overlapping, right and down
                        Case{40, 50, 30, 45, 27, 41},   // reversed corners, overlapping up and left
                        Case{0, 0, 127, 127, 0, 0},     // the whole grid onto itself
                        Case{5, 5, 5, 5, 127, 127},     // one cell into the last corner
                        Case{2, 3, 40, 60, 100, 90},    // cut off at both edges
                        Case{0, 100, 127, 127, 64, 0}}) {
    SCOPED_TRACE(k.x);
    Rows rows({game::kCopyRegion, game::kPaste});
    PutWorkArea(k.x1, k.y1);
    const std::vector<u8> g = NoiseGrid(k.x0 * 131 + k.y1, 256);
    PutGrid(g);
    // The buffer gets 16 bytes more than a full grid needs, so that even the 128 x 128 copy has a
    // poisoned byte after it to check.
    Poison(kHeapBlock2, 0x4010, 0xCD);
    PutRecord(kCell,
              {U32(52, kView), U32(60, kHeapBlock2), U16(64, static_cast<u16>(k.x0)), U16(66, static_cast<u16>(k.y0))});
    EXPECT_EQ(Call(game::kCopyRegion, {kCell + 16}, Returns::kWord).v0, 1u);
    // Both corners belong to the region and may come in either order. From (40, 50) to (30, 45)
    // gives 40 - 30 + 1 = 11 by 50 - 45 + 1 = 6, so 66 bytes.
    const u32 w = (k.x0 > k.x1 ? k.x0 - k.x1 : k.x1 - k.x0) + 1, h = (k.y0 > k.y1 ? k.y0 - k.y1 : k.y1 - k.y0) + 1;
    EXPECT_EQ(Get16(kCell + 68), w);
    EXPECT_EQ(Get16(kCell + 70), h);
    EXPECT_EQ(Get8(kHeapBlock2 + w * h), 0xCD);  // nothing past the copy
    // The cursor must move only after the copy, which took it as the second corner; the paste
    // reads the same cursor as its target.
    MoveCursor(k.x, k.y);
    // Taken after the cursor has moved, so that any change outside the cells is the paste's own.
    const MemorySnapshot outside({{kBlock, 32}, {kBlock + 32 + 16384, kBlockBytes - 32 - 16384}});
    Call(game::kPaste, {kCell + 16});
    EXPECT_EQ(GridWords(),
              Model("copy " + std::to_string(k.x0) + " " + std::to_string(k.y0) + " " + std::to_string(k.x1) + " " +
                    std::to_string(k.y1) + " " + std::to_string(k.x) + " " + std::to_string(k.y) + " " + Hex(g)));
    EXPECT_EQ(outside.Describe(), "");
  }
}

// ---- the flip ----

TEST(GridFlip, RowsAndColumnsAsTheModel) {
  struct Case {
    // Mode 0 swaps rows and any other value swaps columns; the case with 5 is compared with the
    // model's flip 1.
    u32 mode;
    i32 x0, y0, x1, y1;
  };
  for (const Case& k : {Case{0, 10, 20, 30, 25}, Case{0, 0, 0, 127, 127}, Case{0, 5, 9, 60, 9}, Case{1, 10, 20, 30, 25},
                        Case{1, 0, 0, 127, 127}, Case{1, 7, 3, 7, 90}, Case{5, 3, 4, 10, 11}, Case{0, 3, 4, 10, 11}}) {
    // The mode and the left edge are packed into one number, so 1010 in a failure means mode 1
    // from column 10.
    SCOPED_TRACE(k.mode * 1000 + static_cast<u32>(k.x0));
    // The copy routine runs for real here, because the row flip moves its cells through it and the
    // grid must really change.
    Rows rows({game::kFlipRect, game::kMemCopy});
    StandIns s;
    s.Add(game::kHeapAlloc, StandIns::Returns(kHeapBlock));
    s.Add(game::kFree, StandIns::Returns(0x1234));
    PutWorkArea();
    const std::vector<u8> g = NoiseGrid(k.mode + static_cast<u32>(k.y1), 256);
    PutGrid(g);
    // The selection is at +48 to +60 from the address handed to the routine, which is itself 16
    // bytes into the cell.
    PutRecord(kCell + 16, {U32(48, static_cast<u32>(k.x0)), U32(52, static_cast<u32>(k.y0)),
                           U32(56, static_cast<u32>(k.x1)), U32(60, static_cast<u32>(k.y1))});
    const MemorySnapshot outside({{kBlock, 32}, {kBlock + 32 + 16384, kBlockBytes - 32 - 16384}});
    const CallResult r = Call(game::kFlipRect, {kCell + 16, k.mode}, Returns::kWord);
    EXPECT_EQ(r.v0, 0x1234u);  // what the freeing returns
    EXPECT_EQ(GridWords(), Model("flip " + std::to_string(k.mode == 0 ? 0 : 1) + " " + std::to_string(k.x0) + " " +
                                 std::to_string(k.y0) + " " + std::to_string(k.x1) + " " + std::to_string(k.y1) + " " +
                                 Hex(g)));
    EXPECT_EQ(outside.Describe(), "");
    // The list is exact for each case, so even a box one row high, with no pair to swap, takes and
    // frees its buffer.
    ASSERT_TRUE(CallsAre(s, {game::kHeapAlloc, game::kFree}));
    const u32 w = static_cast<u32>(k.x1 - k.x0 + 1), h = static_cast<u32>(k.y1 - k.y0 + 1);
    // The buffer holds a single line: a row's width when rows are swapped, a column's height
    // otherwise. The box (10, 20)-(30, 25) asks for 21 bytes in mode 0 and 6 in mode 1.
    EXPECT_EQ(s.Calls(game::kHeapAlloc)[0].Arg(0), k.mode == 0 ? w : h);
    EXPECT_EQ(s.Calls(game::kHeapAlloc)[0].Arg(1), 0u);  // heap 0
    EXPECT_EQ(s.Calls(game::kFree)[0].Arg(0), kHeapBlock);
    EXPECT_EQ(s.Calls(game::kHeapAlloc)[0].Ra(), game::kFlipRect + 16);
  }
}

TEST(GridFlip, RowCopiesThreePerPairThroughTheCopyRoutine) {
  Rows rows({game::kFlipRect});
  StandIns s;
  s.Add(game::kHeapAlloc, StandIns::Returns(kHeapBlock));
  s.Add(game::kFree);
  s.Add(game::kMemCopy);
  PutWorkArea();
  PutRecord(kCell + 16, {U32(48, 4), U32(52, 10), U32(56, 9), U32(60, 14)});  // 6 wide, 5 high: 2 pairs
  Call(game::kFlipRect, {kCell + 16, 0});
  ASSERT_EQ(s.Calls(game::kMemCopy).size(), 6u);
  const u32 up0 = Cell(4, 10), lo0 = Cell(4, 14), up1 = Cell(4, 11), lo1 = Cell(4, 13);
  // Each pair is swapped in three copies: the upper row to the buffer, the lower row over the
  // upper, the buffer over the lower. The order matters, as the upper row is lost unless it is
  // saved first. Row 12, the middle one of five, is never copied.
  const std::vector<std::vector<u64>> expected = {{kHeapBlock, up0, 6}, {up0, lo0, 6}, {lo0, kHeapBlock, 6},
                                                  {kHeapBlock, up1, 6}, {up1, lo1, 6}, {lo1, kHeapBlock, 6}};
  for (size_t i = 0; i < 6; ++i) {
    const RecordedCall& c = s.Calls(game::kMemCopy)[i];
    EXPECT_EQ((std::vector<u64>{c.Arg(0), c.Arg(1), c.Arg(2)}), expected[i]) << i;
    // The three copies come from three call places, whose return addresses are 24, 32 and 40 bytes
    // past the entry, the same for both pairs.
    EXPECT_EQ(c.Ra(), game::kFlipRect + 24 + 8 * (i % 3)) << i;
  }
}

TEST(GridFlip, NoBufferChangesNothing) {
  Rows rows({game::kFlipRect});
  StandIns s;
  s.Add(game::kHeapAlloc, StandIns::Returns(0));
  PutWorkArea();
  PutGrid(NoiseGrid(1, 256));
  PutRecord(kCell + 16, {U32(48, 0), U32(52, 0), U32(56, 9), U32(60, 9)});
  const MemorySnapshot grid({{kBlock, kBlockBytes}});
  // With no buffer the routine returns 0 before touching the grid, and the exact call list below
  // shows that it does not try to free the null address.
  EXPECT_EQ(Call(game::kFlipRect, {kCell + 16, 1}, Returns::kWord).v0, 0u);
  EXPECT_EQ(grid.Describe(), "");
  EXPECT_TRUE(CallsAre(s, {game::kHeapAlloc}));
}

// ---- the wrap-around scroll ----

TEST(GridWrapScroll, EachDirectionAsTheModel) {
  // The directions are 0 to 3; 4 and -1 lie outside them. Even for those two the routine must take
  // and free its temporary, flush the cache and set the byte at +38, as the checks below are the
  // same for all six.
  for (const u32 d : {0u, 1u, 2u, 3u, 4u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(d);
    Rows rows({game::kScrollGrid});
    StandIns s;
    s.Add(game::kHeapAlloc, StandIns::Returns(kHeapBlock + 3));  // an address that is not aligned
    s.Add(game::kFree);
    s.Add(game::kFlushCache, StandIns::Returns(0x55));
    PutWorkArea();
    // The bytes before and after the cells get different poison, so that a stray copy from one
    // side shows which side it came from.
    Poison(kBlock, 32, 0xA1);
    Poison(kBlock + 32 + 16384, kBlockBytes - 32 - 16384, 0xB2);
    const std::vector<u8> g = NoiseGrid(d + 40, 256);
    PutGrid(g);
    // The cell is zeroed so that the 1 written at +38 shows as a change.
    Poison(kCell, 256, 0);
    const MemorySnapshot outside({{kBlock, kBlockBytes}, {kCell, 256}});
    const CallResult r = Call(game::kScrollGrid, {kCell + 16, d}, Returns::kWord);
    EXPECT_EQ(r.v0, 0x55u);  // the cache write-back's result
    // The direction goes to the model as a signed number, so 0xFFFFFFFF is sent as -1.
    EXPECT_EQ(GridWords(), Model("scroll " + std::to_string(static_cast<i32>(d)) + " " + Hex(g)));
    EXPECT_EQ(outside.ChangesOutside({{kGrid, 16384}, {kCell + 38, 1}}), "");
    EXPECT_EQ(Get8(kCell + 38), 1u);
    ASSERT_TRUE(CallsAre(s, {game::kHeapAlloc, game::kFree, game::kFlushCache}));
    // The temporary is 128 bytes, enough for the one row or column that wraps round, and is asked
    // of heap 1, where the flip uses heap 0.
    EXPECT_EQ((std::vector<u64>{s.Calls(game::kHeapAlloc)[0].Arg(0), s.Calls(game::kHeapAlloc)[0].Arg(1)}),
              (std::vector<u64>{128, 1}));
    EXPECT_EQ(s.Calls(game::kFree)[0].Arg(0), kHeapBlock + 3);
    EXPECT_EQ(s.Calls(game::kFlushCache)[0].Arg(0), 0u);
  }
}

TEST(GridWrapScroll, UpThenDownAndAFullTurnGiveTheGridBack) {
  Rows rows({game::kScrollGrid});
  StandIns s;
  s.Add(game::kHeapAlloc, StandIns::Returns(kHeapBlock));
  s.Add(game::kFree);
  s.Add(game::kFlushCache);
  PutWorkArea();
  const std::vector<u8> g = NoiseGrid(99, 256);
  PutGrid(g);
  Call(game::kScrollGrid, {kCell + 16, 0});
  // Direction 1 must undo direction 0 exactly, including the row that wrapped round.
  Call(game::kScrollGrid, {kCell + 16, 1});
  EXPECT_EQ(GetBytes(kGrid, 16384), g);
  // Each call moves the grid by one column, so after 128 calls every column is back in its place.
  // The loop starts from the grid just checked to equal g.
  for (u32 i = 0; i < 128; ++i) Call(game::kScrollGrid, {kCell + 16, 3});
  EXPECT_EQ(GetBytes(kGrid, 16384), g);
}

TEST(GridWrapScroll, NoTemporaryChangesNothing) {
  Rows rows({game::kScrollGrid});
  StandIns s;
  s.Add(game::kHeapAlloc, StandIns::Returns(0));
  PutWorkArea();
  PutGrid(NoiseGrid(5, 256));
  Poison(kCell, 256, 0);
  // The cell is watched as well as the grid: without a temporary the byte at +38 must stay 0, and
  // the cache is not flushed either.
  const MemorySnapshot all({{kBlock, kBlockBytes}, {kCell, 256}});
  Call(game::kScrollGrid, {kCell + 16, 2});
  EXPECT_EQ(all.Describe(), "");
  EXPECT_TRUE(CallsAre(s, {game::kHeapAlloc}));
}


// ---- the loops' charges ----

TEST(GridToolLoops, EveryPassChargesOneUnitAtTheRoutinesEntry) {
  struct Case {
    const char* what;
    u32 routine;
    u64 a0, a1;
    // The expected number of loop passes, outer and inner added together. Columns flipped in a 4 x
    // 3 box give 2 pairs plus 2 * 3 * 3 = 18 moves, so 20; scrolling left gives 128 + 128 + 16256
    // = 16512.
    size_t passes;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"a 4 x 2 rectangle: 2 rows, 8 points", game::kRectangle, kCell + 16, 0, 2 + 8},
      {"a 3 x 2 copy: 2 rows, 6 cells", game::kCopyRegion, kCell + 16, 0, 2 + 6},
      {"a 3 x 2 paste: 2 rows, 6 cells", game::kPaste, kCell + 16, 0, 2 + 6},
      {"rows flipped in a 5-row box: 2 pairs", game::kFlipRect, kCell + 16 + 0x100, 0, 2},
      {"columns flipped in a 4 x 3 box: 2 pairs of 3 rows, three moves each", game::kFlipRect, kCell + 16 + 0x200, 1,
       2 + 18},
      {"up: two 128-byte copies in 32-byte turns, 16256 bytes", game::kScrollGrid, kCell + 16, 0, 8 + 16256},
      {"left: 128 columns kept, 128 rows of 127 moves", game::kScrollGrid, kCell + 16, 2, 128 + 128 + 128 * 127},
      {"another direction: no loop", game::kScrollGrid, kCell + 16, 9, 0},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Rows rows({k.routine});
    StandIns s;
    for (u32 a : {game::kSetBit, game::kFree, game::kFlushCache, game::kMemCopy}) s.Add(a);
    s.Add(game::kHeapAlloc, StandIns::Returns(kHeapBlock));
    PutWorkArea(8, 6);
    // The shape (5, 5)-(8, 6); the copy's first corner (6, 5) to the cursor (8, 6), 3 x 2.
    PutRecord(kCell, {U32(52, kView), U32(56, kOverlay), U32(60, kHeapBlock2), U16(64, 6), U16(66, 5), U16(68, 3),
                      U16(70, 2), U32(80, 5), U32(84, 5)});
    // The two flip boxes have their own records, 0x100 and 0x200 further on, because the flip's
    // fields at +48 to +60 would otherwise fall on the cell fields set above.
    PutRecord(kCell + 16 + 0x100, {U32(48, 2), U32(52, 10), U32(56, 9), U32(60, 14)});
    PutRecord(kCell + 16 + 0x200, {U32(48, 2), U32(52, 10), U32(56, 5), U32(60, 12)});
    // Only the paste needs the cursor elsewhere; for the rectangle and the copy it has to stay at
    // (8, 6) as their second corner. At (0, 0) all 3 x 2 cells fit in the grid.
    if (k.routine == game::kPaste) MoveCursor(0, 0);
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    heads.Refill(0);
    SetArgs(ctx, {k.a0, k.a1});
    CallGuest(ctx, k.routine);
    EXPECT_EQ(heads.Count(k.routine), k.passes);
    // Equal counts mean that every pass was charged at the routine's entry and none at another
    // address.
    EXPECT_EQ(heads.Heads().size(), k.passes);
  }
}

}  // namespace
}  // namespace zo2zori::testing
