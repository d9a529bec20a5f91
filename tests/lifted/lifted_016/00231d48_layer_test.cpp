// The 2D layer and the cell drawer: the layer's GS register writes and pool passes for both
// selectors (with their return addresses and the tail call), the GS state it leaves for real;
// layer 0 drawing real rectangle cells through the real drawer and builder into the software GS;
// the drawer over fixture cells of every kind and state with a fixture kind table of the case
// addresses, its calls with their registers and return addresses, a table word inside the routine
// and one outside it, and the budget sweep.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/gs/gs.h"
#include "tests/lifted/lifted_016/00231d48_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using namespace direct2d;

// Guest address of the fixture pool. Cells lie 256 bytes apart from here, so cell 1 is at
// 0x01000100 and cell 3 at 0x01000300.
constexpr u32 kCells = 0x01000000;

// The builders the cases call.
constexpr u32 kBuilders[] = {game::kSpriteB,    game::kFlatRect,        game::kTwoColourRect, game::kFontLine,
                             game::kHeaderText, game::kNumberLine,      game::kSliceBars,     game::kTitleBar,
                             game::kPanelBar,   game::kEightPieceFrame, game::kGrid,          game::kOutline,
                             game::kKind9};
// Cell routines of the fixtures.
constexpr u32 kStep = 0x00300000, kPost = 0x00300100;

// A fixture cell: the first four fields become bytes 0 to 3 of the guest cell, and the two flags
// choose whether the words at 4 and 8 hold kStep and kPost or 0, which the drawer takes as no
// routine.
struct Cell {
  u8 kind, in_use, release, draw;
  bool step, post;
  // Offset 0 can mean "none" because byte 0 of a cell is its kind, which has a field of its own.
  u32 extra_offset = 0;  // a selector field of the kind (0: none)
  u8 extra = 0;
};

// Lays cell n from a zero filled base, so a selector field the case does not name reads 0. Kind 4
// with byte 109 set to 5 therefore has 0 in byte 108.
void PutCell(u32 n, const Cell& k) {
  const u32 cell = kCells + 256 * n;
  Poison(cell, 256, 0);
  PutRecord(cell, {U8(0, k.kind), U8(1, k.in_use), U8(2, k.release), U8(3, k.draw), U32(4, k.step ? kStep : 0),
                   U32(8, k.post ? kPost : 0)});
  // The selector at 32 is a full word, the others are single bytes. The builders receive the cell
  // plus 16, so this word is at offset 16 of the record they see.
  if (k.extra_offset == 32) Put32(cell + 32, k.extra);
  else if (k.extra_offset != 0) Put8(cell + k.extra_offset, k.extra);
}

// Only the low 32 bits of a0 enter the text. The format must stay the same as in Line, because
// recorded and expected calls are compared as strings.
std::string Describe(const RecordedCall& call) {
  char line[80];
  std::snprintf(line, sizeof line, "%06x a0=%08x ra=%06x", call.address, static_cast<u32>(call.Arg(0)), call.Ra());
  return line;
}
// Merges the calls kept per routine back into one list in time order. Order gives the routine of
// each call, and seen counts how many calls of that routine are already used: an order of A, B, A
// reads A's call 0, B's call 0, then A's call 1.
std::vector<std::string> CallLines(const StandIns& s) {
  std::vector<std::string> out;
  std::map<u32, size_t> seen;
  for (const u32 a : s.Order()) out.push_back(Describe(s.Calls(a)[seen[a]++]));
  return out;
}
// Builds an expected entry in the text form that Describe gives a recorded call.
std::string Line(u32 routine, u32 a0, u32 ra) {
  char line[80];
  std::snprintf(line, sizeof line, "%06x a0=%08x ra=%06x", routine, a0, ra);
  return line;
}

// ---- the layer ----

TEST(SubmenuLayer, EachSelectorWritesItsRegistersAndDrawsItsPoolsInOrder) {
  // An empty call list means the case expects the calls of selector 1. The last drawer call of
  // each list has ra 0xF0FFF0 rather than an address in the layer: it is a tail call and returns
  // straight to the layer's caller.
  struct Case {
    u64 selector;
    std::vector<std::string> calls;
  };
  // clang-format off
  const Case cases[] = {
      {0,
       {Line(game::kGsRegister, 0x47, 0x232194), Line(game::kGsRegister, 0x14, 0x2321a0),
        Line(game::kGsRegister, 0x42, 0x2321ac),
        Line(game::kDrawer, 0x01000000, 0x2321c0), Line(game::kGsRegister, 0x47, 0x2321cc),
        Line(game::kDrawer, 0x01026000, 0xF0FFF0)}},
      {1,
       {Line(game::kGsRegister, 0x14, 0x2321f0), Line(game::kGsRegister, 0x42, 0x2321fc),
        Line(game::kGsRegister, 0x47, 0x232208),
        Line(game::kDrawer, 0x0102F000, 0x23221c), Line(game::kDrawer, 0x01037000, 0x232228),
        Line(game::kGsRegister, 0x47, 0x232238),
        Line(game::kGsRegister, 0x42, 0x232244), Line(game::kDrawer, 0x01038000, 0xF0FFF0)}},
      {u64{1} << 32, {}},  // compared as a 64-bit value: the second selector's path
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.selector);
    Rows rows({game::kLayer});
    StandIns s;
    s.Add(game::kGsRegister);
    s.Add(game::kDrawer);
    // The pools lie end to end, 256 bytes a cell: pool 0 has 608 cells, 608 x 256 = 0x26000, so
    // pool 1 starts at 0x01026000. Each address is different, so a pass over the wrong pool shows.
    // Pool 2 has a word here but appears in neither selector's passes.
    const u32 pools[6] = {0x01000000, 0x01026000, 0x0102E000, 0x0102F000, 0x01037000, 0x01038000};
    for (u32 p = 0; p < 6; ++p) Put32(game::kPoolWords + 4 * p, pools[p]);
    Call(game::kLayer, {k.selector});
    const std::vector<std::string> expected = k.calls.empty() ? cases[1].calls : k.calls;
    EXPECT_EQ(CallLines(s), expected);
    // The call lines hold only a0 and ra, so the second arguments, the register values and the
    // cell counts, are compared separately here.
    std::vector<std::pair<u64, u64>> regs, passes;
    for (const RecordedCall& c : s.Calls(game::kGsRegister)) regs.push_back({c.Arg(0), c.Arg(1)});
    for (const RecordedCall& c : s.Calls(game::kDrawer)) passes.push_back({c.Arg(0), c.Arg(1)});
    if (k.selector == 0) {
      // In TEST_1, 0x30000 turns the depth test on with a method that always passes, and 0x70000
      // passes only a Z greater than the buffer's. ALPHA_1 at 72 (0x48) adds source x alpha to the
      // destination.
      EXPECT_EQ(regs, (std::vector<std::pair<u64, u64>>{{0x47, 0x30000}, {0x14, 0}, {0x42, 72}, {0x47, 0x70000}}));
      EXPECT_EQ(passes, (std::vector<std::pair<u64, u64>>{{pools[0], 608}, {pools[1], 128}}));
    } else {
      // 0x7000F keeps the greater depth test and adds an alpha test that rejects alpha 0. ALPHA_1
      // at 68 (0x44) mixes source and destination by the source alpha. Both are set after the
      // first two passes, so they apply to the last pool alone.
      EXPECT_EQ(regs, (std::vector<std::pair<u64, u64>>{
                          {0x14, 0}, {0x42, 72}, {0x47, 0x70000}, {0x47, 0x7000F}, {0x42, 68}}));
      EXPECT_EQ(passes, (std::vector<std::pair<u64, u64>>{{pools[3], 128}, {pools[4], 16}, {pools[5], 128}}));
    }
    // The last pass runs on the layer's caller's sp.
    EXPECT_EQ(s.Calls(game::kDrawer).back().Sp(), kTestSp);
  }
}

// Changes a pool word while the layer is running. Pool 4 starts at 0x01400000, and a layer that
// loaded its pool words up front would still pass that address to the second pass.
TEST(SubmenuLayer, EachPoolWordIsReadJustBeforeItsPass) {
  Rows rows({game::kLayer});
  StandIns s;
  s.Add(game::kGsRegister);
  // The first pass moves pool 4's word; the second pass sees the new one.
  s.Add(game::kDrawer, StandIns::Script({[](lifted::Context&) { Put32(game::kPoolWords + 16, 0x01555500); }, {}, {}}));
  for (u32 p = 0; p < 6; ++p) Put32(game::kPoolWords + 4 * p, 0x01000000 + 0x100000 * p);
  Call(game::kLayer, {1});
  ASSERT_EQ(s.Calls(game::kDrawer).size(), 3u);
  EXPECT_EQ(s.Calls(game::kDrawer)[1].Arg(0), 0x01555500u);
}

// Runs the real register routine, with only the drawer stood in for, so the values reach the
// software GS as packets. The expected state is the last value written to each register: selector
// 0 writes TEST_1 twice and leaves 0x70000.
TEST(SubmenuLayerOnGs, TheLayersLeaveTheirTestAndAlphaValuesInTheGs) {
  struct Case {
    u32 selector;
    u64 test, alpha, tex1;
  };
  for (const Case& k : {Case{0, 0x70000, 72, 0}, Case{1, 0x7000F, 68, 0}}) {
    SCOPED_TRACE(k.selector);
    Rows rows({game::kLayer, game::kGsRegister});
    StandIns s;
    s.Add(game::kDrawer);
    gs::Gs& gs = MenuGs();
    // Starts TEX1_1 at a value other than the expected 0, so the check fails if the layer's write
    // to register 0x14 does not arrive.
    gs.WriteRegister(0x14, 0x123);
    LayBuffers(0);
    Call(game::kLayer, {k.selector});
    gs.Finish();
    EXPECT_EQ(gs.contexts[0].test, k.test);
    EXPECT_EQ(gs.contexts[0].alpha, k.alpha);
    EXPECT_EQ(gs.contexts[0].tex1, k.tex1);
    // Each packet sent flips the buffer index. From 0, selector 0's four packets bring it back to
    // 0 and selector 1's five leave it at 1.
    EXPECT_EQ(Get32(game::kGifHalfIndex), k.selector == 0 ? 0u : 1u) << "four or five register packets";
  }
}

TEST(SubmenuLayerOnGs, LayerZeroDrawsItsPoolsCellsThroughTheirBuildersWithTheDepthTestOfEachPass) {
  Rows rows({game::kLayer, game::kDrawer, game::kGsRegister, game::kSend232688, game::kFlatRect});
  gs::Gs& gs = MenuGs();
  LayBuffers(0);
  LayKindTable();
  // The layer walks all 608 and 128 cells of these pools, not just the three laid below. Pool 1
  // has to start at or after 0x01000000 + 608 x 256 = 0x01026000, or the first pass would draw its
  // cells as well.
  const u32 pool0 = 0x01000000, pool1 = 0x01026000;
  Put32(game::kPoolWords + 0, pool0);
  Put32(game::kPoolWords + 4, pool1);
  // A flat rectangle cell (kind 5, gradient selector 0) over pixels x0 .. x0 + 19, rows 10 .. 29.
  const auto rect_cell = [](u32 cell, u32 x0, u32 depth) {
    PutRecord(cell, {U8(0, 5), U8(1, 1), U8(2, 0), U8(3, 1), U32(4, 0), U32(8, 0)});
    // Positions are in sixteenths, and y is halved for the 224 line frame: x0 = 10 gives 160 to
    // 480, pixels 10 to 29, and 320 to 960 gives 20 to 60, rows 10 to 29. Offset 16 is the
    // gradient selector, 20 the alpha, 24 the colour and 32 the depth.
    PutRecord(cell + 16, {U32(0, 16 * x0), U32(4, 320), U32(8, 16 * (x0 + 20)), U32(12, 960), U32(16, 0),
                          U32(20, 128), U32(24, 0x00405060), U32(28, 0), U32(32, depth)});
  };
  rect_cell(pool0, 10, 0);           // pool 0: no depth test
  rect_cell(pool1, 40, 0);           // pool 1: Z 0 is not greater than the buffer's 0
  rect_cell(pool1 + 256, 70, 9);     // Z 9 is
  Call(game::kLayer, {0});
  gs.Finish();
  gs.FinishJobs();
  // The record has red in bits 16 to 23, while a frame pixel has red in its low byte. Colour
  // 0x405060 with alpha 128 is therefore read back as 0x80605040.
  const u32 colour = 0x80605040;
  u32 wrong = 0;
  for (u32 y = 0; y < kFrameHeight; ++y)
    for (u32 x = 0; x < kFrameWidth; ++x) {
      // Pixels 40 to 59 count as background, so the test fails if the cell with Z 0 in pool 1 gets
      // drawn.
      const bool in = y >= 10 && y < 30 && ((x >= 10 && x < 30) || (x >= 70 && x < 90));
      wrong += FramePixel(gs, x, y) != (in ? colour : kFill);
    }
  EXPECT_EQ(wrong, 0u);
  EXPECT_EQ(gs.contexts[0].test, 0x70000u);
  EXPECT_EQ(Get32(game::kGifHalfIndex), 1u) << "four register packets and three rectangles: 7 flips";
}

// ---- the drawer ----

// Stand-ins for every builder and both cell routines, recording their calls.
void AddBuilders(StandIns& s) {
  for (const u32 b : kBuilders) s.Add(b);
}

TEST(SubmenuCellDrawer, EveryKindGoesToItsBuilderAndEveryStateIsHonoured) {
  struct Case {
    Cell cell;
    std::vector<std::pair<u32, u32>> calls;  // routine, ra (a0 = the cell for routines, + 16 for builders)
  };
  // Some kinds choose between builders by a field of the cell: kind 5 by the word at 32, kind 2 by
  // byte 36 and kind 4 by bytes 108 and 109. Values on both sides of a limit are listed, such as 3
  // and 4 against 0 and 5 for kind 2.
  const Case cases[] = {
      {{1, 1, 0, 1, true, true}, {{kStep, 0x2322b4}, {game::kSpriteB, 0x2322fc}, {kPost, 0x232418}}},
      {{5, 1, 0, 1, false, false, 32, 0}, {{game::kFlatRect, 0x23231c}}},
      {{5, 1, 0, 1, false, false, 32, 7}, {{game::kTwoColourRect, 0x23232c}}},
      {{2, 1, 0, 1, false, false, 36, 3}, {{game::kFontLine, 0x232354}}},
      {{2, 1, 0, 1, false, false, 36, 4}, {{game::kFontLine, 0x232354}}},
      {{2, 1, 0, 1, false, false, 36, 0}, {{game::kHeaderText, 0x232364}}},
      {{2, 1, 0, 1, false, false, 36, 5}, {{game::kHeaderText, 0x232364}}},
      {{3, 1, 0, 1, false, true}, {{game::kNumberLine, 0x232374}, {kPost, 0x232418}}},
      {{4, 1, 0, 1, false, false, 108, 1}, {{game::kSliceBars, 0x232398}}},
      {{4, 1, 0, 1, false, false, 109, 5}, {{game::kTitleBar, 0x2323b4}}},
      {{4, 1, 0, 1, false, false, 109, 4}, {{game::kPanelBar, 0x2323c4}}},
      {{4, 1, 0, 1, false, false, 108, 0xFF}, {{game::kPanelBar, 0x2323c4}}},
      {{6, 1, 0, 1, false, false}, {{game::kEightPieceFrame, 0x2323d4}}},
      {{7, 1, 0, 1, false, false}, {{game::kGrid, 0x2323e4}}},
      {{8, 1, 0, 1, false, false}, {{game::kOutline, 0x2323f4}}},
      {{9, 1, 0, 1, true, true}, {{kStep, 0x2322b4}, {game::kKind9, 0x232404}, {kPost, 0x232418}}},
      // Free, not exactly 1, released: nothing runs.
      {{1, 0, 0, 1, true, true}, {}},
      {{1, 2, 0, 1, true, true}, {}},
      {{1, 0xFF, 0, 1, true, true}, {}},
      {{1, 1, 1, 1, true, true}, {}},
      // Not drawn, or a kind out of range: the routines still run.
      {{1, 1, 0, 0, true, true}, {{kStep, 0x2322b4}, {kPost, 0x232418}}},
      {{0, 1, 0, 1, true, true}, {{kStep, 0x2322b4}, {kPost, 0x232418}}},
      {{10, 1, 0, 1, false, true}, {{kPost, 0x232418}}},
      {{200, 1, 0, 1, false, true}, {{kPost, 0x232418}}},
      {{0x80, 1, 0, 0xFF, false, true}, {{kPost, 0x232418}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << int(k.cell.kind) << " in-use " << int(k.cell.in_use) << " release "
                                    << int(k.cell.release) << " draw " << int(k.cell.draw) << " field "
                                    << k.cell.extra_offset << "=" << int(k.cell.extra));
    Rows rows({game::kDrawer});
    StandIns s;
    AddBuilders(s);
    s.Add(kStep);
    s.Add(kPost);
    LayKindTable();
    PutCell(0, k.cell);
    Put8(kCells + 256 + 1, 0);  // a free cell behind it
    const std::vector<u8> before = GetBytes(kCells, 512);
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {kCells, 2, 0x1111, 0x2222});
    CallGuest(ctx, game::kDrawer);
    std::vector<std::string> expected;
    for (const auto& [routine, ra] : k.calls) {
      const bool cell_routine = routine == kStep || routine == kPost;
      expected.push_back(Line(routine, kCells + (cell_routine ? 0 : 16), ra));
    }
    EXPECT_EQ(CallLines(s), expected);
    std::vector<u8> after = before;
    // A released cell is freed without running its step, builder or post-draw routine. The bytes
    // of the free cell behind it are compared too, so a write past the first cell would show.
    if (k.cell.in_use == 1 && k.cell.release != 0) after[1] = 0;
    EXPECT_EQ(GetBytes(kCells, 512), after) << "only a released cell changes: its in-use byte";
    for (const u32 a : s.Order()) {
      const RecordedCall& c = s.Calls(a).back();
      // The drawer keeps its own state in s0 and s1, so a1 still holds the count 2 that the test
      // passed, even in the last routine called.
      EXPECT_EQ(c.Arg(1), 2u) << "a1 to a3 as the drawer's caller left them";
      EXPECT_EQ(c.Arg(2), 0x1111u);
      EXPECT_EQ(c.Arg(3), 0x2222u);
      EXPECT_EQ(c.gpr[lifted::kS0], kCells) << "s0 holds the cell";
    }
  }
}

// The drawer tests the in-use byte before the step routine, and reads the draw flag, the kind and
// the post-draw word after it. A step that frees its own cell is therefore still followed by the
// builder and the post-draw routine in that visit.
TEST(SubmenuCellDrawer, TheFlagsAreReadAfterTheStepRoutine) {
  struct Case {
    const char* what;
    u8 draw_before, kind_before;
    std::function<void(lifted::Context&)> step;
    std::vector<u32> calls;
  };
  const u32 cell = kCells;
  // clang-format off
  const Case cases[] = {
      {"the step clears the draw flag", 1, 1, [](lifted::Context&) { Put8(kCells + 3, 0); }, {kStep, kPost}},
      {"the step sets the draw flag", 0, 1, [](lifted::Context&) { Put8(kCells + 3, 1); },
       {kStep, game::kSpriteB, kPost}},
      {"the step frees the cell", 1, 1, [](lifted::Context&) { Put8(kCells + 1, 0); }, {kStep, game::kSpriteB, kPost}},
      {"the step changes the kind", 1, 1, [](lifted::Context&) { Put8(kCells + 0, 7); }, {kStep, game::kGrid, kPost}},
      {"the step installs a post-draw routine", 1, 1, [](lifted::Context&) { Put32(kCells + 8, kPost); },
       {kStep, game::kSpriteB, kPost}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Rows rows({game::kDrawer});
    StandIns s;
    AddBuilders(s);
    s.Add(kStep, k.step);
    s.Add(kPost);
    LayKindTable();
    PutCell(0, {k.kind_before, 1, 0, k.draw_before, true, false});
    // The case text decides the fixture: only the case whose text contains "installs" starts
    // without a post-draw routine, so rewording it would change the test.
    if (std::string(k.what).find("installs") == std::string::npos) Put32(cell + 8, kPost);
    Call(game::kDrawer, {kCells, 1});
    EXPECT_EQ(s.Order(), k.calls);
  }
}

TEST(SubmenuCellDrawer, APoolIsWalkedInAddressOrderAndACountOfZeroVisitsNothing) {
  Rows rows({game::kDrawer});
  StandIns s;
  AddBuilders(s);
  s.Add(kStep);
  LayKindTable();
  const u8 kinds[6] = {9, 3, 6, 1, 8, 7};
  // Cell 2 is free, cell 4 alone has a step routine, and cell 5 is a valid cell in use, so only
  // the count of 5 keeps it from being drawn.
  for (u32 n = 0; n < 6; ++n) PutCell(n, {kinds[n], static_cast<u8>(n == 2 ? 0 : 1), 0, 1, n == 4, false});
  // The zero count runs first, while the shared call record is still empty. After the second run
  // the check for no calls could not hold.
  Call(game::kDrawer, {kCells, 0});
  EXPECT_TRUE(s.Order().empty());
  Call(game::kDrawer, {kCells, 5});
  EXPECT_EQ(CallLines(s), (std::vector<std::string>{Line(game::kKind9, kCells + 16, 0x232404),
                                                    Line(game::kNumberLine, kCells + 256 + 16, 0x232374),
                                                    Line(game::kSpriteB, kCells + 768 + 16, 0x2322fc),
                                                    Line(kStep, kCells + 1024, 0x2322b4),
                                                    Line(game::kOutline, kCells + 1024 + 16, 0x2323f4)}))
      << "cell 2 is free; cell 5 lies past the count";
  // The count includes the current cell: during cell 1 of 5, cells 1 to 4 are left.
  EXPECT_EQ(s.Calls(game::kNumberLine)[0].gpr[lifted::kS1], 4u) << "s1 counts the cells left";
}

TEST(SubmenuCellDrawer, ATableWordInsideTheRoutineContinuesThereAndOneOutsideIsAJump) {
  constexpr u32 kElsewhere = 0x00310000;
  struct Case {
    u32 word;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      // Into the middle of kind 1's case: its builder call still runs.
      {0x002322F8, {Line(game::kSpriteB, kCells + 16, 0x2322fc), Line(kPost, kCells, 0x232418)}},
      // Straight to the post-draw step.
      {0x00232404, {Line(kPost, kCells, 0x232418)}},
      // Kind 9's case for a kind-1 cell.
      {0x002323FC, {Line(game::kKind9, kCells + 16, 0x232404), Line(kPost, kCells, 0x232418)}},
      // Past the routine: a jump with a0 = the word, the frame open and ra as the step call left it.
      {kElsewhere, {Line(kElsewhere, kElsewhere, 0x2322b4)}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.word);
    Rows rows({game::kDrawer});
    StandIns s;
    AddBuilders(s);
    s.Add(kStep);
    s.Add(kPost);
    s.Add(kElsewhere, [](lifted::Context& c) {
      // What the jumped-to code would do to leave: give the drawer's caller its registers.
      c.gpr[lifted::kSp] += 16;
      c.gpr[lifted::kS0] = Canary(lifted::kS0);
      c.gpr[lifted::kS1] = Canary(lifted::kS1);
      c.gpr[lifted::kRa] = kReturnSentinel;
    });
    // Only the first table word is laid, which is enough because the one cell is of kind 1.
    PutJumpTable(game::kKindTable4366F0, {k.word});
    PutCell(0, {1, 1, 0, 1, true, true});
    Call(game::kDrawer, {kCells, 1});
    std::vector<std::string> calls = CallLines(s);
    ASSERT_FALSE(calls.empty());
    // The step call is the same in each case, since it comes before the table is read. Dropping it
    // leaves only what the table word decides.
    calls.erase(calls.begin());  // the step routine
    EXPECT_EQ(calls, k.calls);
    if (k.word == kElsewhere) {
      const RecordedCall& c = s.Calls(kElsewhere)[0];
      EXPECT_EQ(c.Sp(), kTestSp - 16);
      EXPECT_EQ(c.gpr[lifted::kS0], kCells);
      EXPECT_EQ(c.gpr[lifted::kS1], 1u);
    }
  }
}

TEST(SubmenuCellDrawer, StoppedAtAnyUnitAndResumedItLeavesWhatOneRunLeaves) {
  const auto units = BudgetSweep(
      [](lifted::Context& ctx) {
        Rows rows({game::kDrawer});
        StandIns s;
        AddBuilders(s);
        s.Add(kStep);
        s.Add(kPost);
        LayKindTable();
        // The four cells take different paths: a two colour rectangle with both routines, a
        // released cell, a panel bar with only a post-draw routine, and a cell that is not drawn
        // but has a step.
        PutCell(0, {5, 1, 0, 1, true, true, 32, 1});
        PutCell(1, {1, 1, 1, 1, true, true});
        PutCell(2, {4, 1, 0, 1, false, true, 109, 3});
        PutCell(3, {2, 1, 0, 0, true, false});
        SetArgs(ctx, {kCells, 4});
        CallGuest(ctx, game::kDrawer);
        std::string out;
        for (const std::string& line : CallLines(s)) out += line + "\n";
        // The result text holds the calls in order and all 1024 bytes of the four cells, so a call
        // lost or made twice, or a stray write to a cell, makes two runs differ.
        for (const u8 b : GetBytes(kCells, 1024)) out += std::to_string(b) + " ";
        return out;
      },
      game::kDrawer, game::kGsRegister);
  EXPECT_FALSE(units.empty());
  EXPECT_EQ(units.front(), game::kDrawer);
}

}  // namespace
}  // namespace zo2zori::testing
