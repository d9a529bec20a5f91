// Tests of the character-entry screen's set-up, page set-ups and build-up steps
// (generated/guest/lifted_016/0023bc40.cpp): the set-up's record byte for byte and the grids of
// each page against a recording stand-in of the grid constructor (its registers, its two stack
// arguments and the start-code buffer at each call), the build-up frame by frame over stand-in
// grids whose state the test sets, and page 0 built for real (grids, keys and their children
// walked as the submenu layer pass steps pool 0) until the main step routine takes over.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_015/0022e930_kit.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// Runs the set-up and then the build-up routines by hand, checking which grids each call asks for
// and what it writes into the cell. The set-up takes a cell, fills it, makes the top row and
// stores the page's build-up routine in the word at 4; each later call adds one row once the row
// above is active, and a last one stores the main step there. The fixture's grids never advance on
// their own, so the tests set their state byte at 250 to let the build-up go on. The chain test
// uses real grids and checks the frame timing instead.
constexpr u32 kCell = 0x01C00000, kGrids = 0x01C10000, kEndKey = 0x01C20000;

// What the grid constructor was asked for.
struct GridCall {
  // The first six come from the argument registers, mode and source from the stack. With mode 0
  // the source is a text address; with the other modes used here it is the cell's start-code
  // buffer at 178.
  u32 x, y, cols, rows, col0, row0, mode, source;
  bool operator==(const GridCall&) const = default;
};
// Lets a failed comparison print the grids in readable form instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const GridCall& g) {
  return os << "(" << g.x << "," << g.y << " " << g.cols << "x" << g.rows << " @" << g.col0 << "," << g.row0
            << " mode " << g.mode << " " << std::hex << g.source << std::dec << ")";
}

class EntryScreen : public testing::Test {
 protected:
  void SetUp() override {
    // The fill value is neither 0 nor a value the set-up writes, so a byte that still reads 0xEE
    // was left alone, and one that reads 0 was cleared on purpose.
    Poison(kCell, 256, 0xEE);
    stand_ins_.Add(game::kTakeCell, StandIns::Returns(kCell));
    // Each call also checks that the grid gets the addresses of the cell's cursor column and row,
    // not their values. The grids are handed out 256 bytes apart in call order and zeroed, so a
    // new grid starts as not yet active whatever a test wrote there before.
    stand_ins_.Add(game::kMakeGrid, [this](Context& c) {
      EXPECT_EQ(static_cast<u32>(c.gpr[lifted::kT2]), kCell + 168);
      EXPECT_EQ(static_cast<u32>(c.gpr[lifted::kT3]), kCell + 170);
      const u32 grid = kGrids + 256 * made_++;
      Poison(grid, 256, 0);
      c.gpr[lifted::kV0] = grid;
    });
    // The buffer is copied at the moment of each call because later calls reuse the same three
    // bytes for other start codes.
    stand_ins_.Capture(game::kMakeGrid, {StandIns::At(kCell + 178, 3)});
    stand_ins_.Add(game::kMakeKey, StandIns::Returns(kEndKey));
  }
  u32 SetUpScreen(u32 variant, u32 page, u32 col = 0, u32 row = 0) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {variant, page, 0x01D00000, 0x01D00010, 0x01D00020, 0x01D00024, 0x01D00028, 0x01D0002C});
    SetStackArg(ctx, 0, col);
    SetStackArg(ctx, 1, row);
    SetStackArg(ctx, 2, 0x01D00030);
    SetStackArg(ctx, 3, 0x01D00034);
    return static_cast<u32>(CallGuest(ctx, game::kPageTwoMake, Returns::kWord).v0);
  }
  // Passing the number of grids already checked as from gives just the ones made since.
  std::vector<GridCall> Grids(size_t from = 0) const {
    std::vector<GridCall> g;
    const auto& calls = stand_ins_.Calls(game::kMakeGrid);
    for (size_t i = from; i < calls.size(); ++i) {
      const RecordedCall& k = calls[i];
      g.push_back({static_cast<u32>(k.Arg(0)), static_cast<u32>(k.Arg(1)), static_cast<u32>(k.Arg(2)),
                   static_cast<u32>(k.Arg(3)), static_cast<u32>(k.Arg(4)), static_cast<u32>(k.Arg(5)), k.Word(0),
                   k.Word(2)});
    }
    return g;
  }
  // Grids are numbered from 0 in the order they were made, across set-up and build-up, so 3 is the
  // left grid of page 0's second row.
  u32 GridMade(size_t n) const { return kGrids + 256 * static_cast<u32>(n); }
  void Build(u32 routine) { Call(routine, {kCell}); }
  Rows rows_{game::kPageTwoMake, game::kPage0Setup, game::kPage0Build, game::kPage1Setup, game::kPage1Build};
  StandIns stand_ins_;
  u32 made_ = 0;
};

TEST_F(EntryScreen, PageZeroSetUpFillsTheRecordAndMakesTheTopGridRow) {
  // The arguments are wider than their fields on purpose: 0x1FE is kept as the byte 0xFE, column
  // 65541 (0x10005) as 5 and row 0x20003 as 3.
  EXPECT_EQ(SetUpScreen(0x1FE, 0, 65541, 0x20003), kCell);
  // The three grids share the 16 columns as 5 + 5 + 6, and the column and row arguments say where
  // each one starts within the whole keyboard.
  EXPECT_EQ(Grids(), (std::vector<GridCall>{{30, 116, 5, 2, 0, 0, 0, 0x00436880},
                                            {214, 116, 5, 2, 5, 0, 0, 0x00436898},
                                            {398, 116, 6, 2, 10, 0, 12, kCell + 178}}));
  EXPECT_EQ(stand_ins_.Calls(game::kMakeGrid)[2].windows[0], (std::vector<u8>{0x83, 0x9F, 0}));
  EXPECT_EQ(stand_ins_.Calls(game::kMakeGrid)[0].Ra(), game::kPage0Setup + 16);
  EXPECT_EQ(stand_ins_.Calls(game::kMakeGrid)[2].Ra(), game::kPage0Setup + 32);
  EXPECT_EQ(Get8(kCell), 0u);
  EXPECT_EQ(Get32(kCell + 4), game::kPage0Build);
  EXPECT_EQ(WordsOf(GetBytes(kCell + 16, 12)), (std::vector<u32>{GridMade(0), GridMade(1), GridMade(2)}));
  EXPECT_EQ(GetBytes(kCell + 28, 72), std::vector<u8>(72, 0)) << "the other grid slots and the unread words";
  EXPECT_EQ(WordsOf(GetBytes(kCell + 100, 68)),
            (std::vector<u32>{0, 0x01D00000, 0x01D00010, 0, 0, 0, 0x01D00020, 0x01D00024, 0x01D00028, 0x01D0002C,
                              0xEEEEEEEE, 0x01D00030, 0x01D00034, 0, 0, 16, 8}));
  // Read as little-endian halfwords: cursor (5, 3), end key columns 8 and 9, end key row 7, then
  // the start code bytes 0x83 0x9F.
  EXPECT_EQ(WordsOf(GetBytes(kCell + 168, 12)), (std::vector<u32>{0x00030005, 0x00090008, 0x9F830007}))
      << "the stand-in grid leaves the start code as the set-up wrote it";
  EXPECT_EQ(Get8(kCell + 180), 0u);
  // Bytes 196 and 197 keep the fill value, so the set-up does not initialise the prompt number;
  // the main step writes it when it opens the first prompt.
  EXPECT_EQ(GetBytes(kCell + 196, 13),
            (std::vector<u8>{0xEE, 0xEE, 0, 0, 0, 0, 0, 0, 0, 0xEE, 0xEE, 0, 0xFE}));
  EXPECT_EQ(stand_ins_.Calls(game::kTakeCell)[0].Arg(0), 0u);
}

TEST_F(EntryScreen, PageOneSetUpMakesOneGridAndOtherPagesNone) {
  SetUpScreen(1, 1);
  EXPECT_EQ(Grids(), (std::vector<GridCall>{{114, 124, 12, 2, 0, 0, 0, 0x00436918}}));
  EXPECT_EQ(stand_ins_.Calls(game::kMakeGrid)[0].Ra(), game::kPage1Setup + 16);
  EXPECT_EQ(Get32(kCell + 4), game::kPage1Build);
  EXPECT_EQ(Get32(kCell + 16), GridMade(0));
  EXPECT_EQ(WordsOf(GetBytes(kCell + 160, 8)), (std::vector<u32>{12, 6}));
  EXPECT_EQ(WordsOf(GetBytes(kCell + 172, 4)), (std::vector<u32>{0x000B000A}));
  EXPECT_EQ(Get16(kCell + 176), 5u);
  // This page takes its characters from texts, so the start-code buffer is never written.
  EXPECT_EQ(GetBytes(kCell + 178, 3), (std::vector<u8>{0xEE, 0xEE, 0xEE}));
  // The cell is filled again and its routine word cleared, so that the checks for page 2 cannot
  // pass on what page 1 left. For such a page the slots are cleared, but neither a routine nor the
  // page size is stored.
  Poison(kCell, 256, 0xEE);
  Put32(kCell + 4, 0);
  SetUpScreen(1, 2);
  EXPECT_EQ(stand_ins_.Calls(game::kMakeGrid).size(), 1u);
  EXPECT_EQ(Get32(kCell + 4), 0u);
  EXPECT_EQ(GetBytes(kCell + 16, 48), std::vector<u8>(48, 0));
  EXPECT_EQ(Get32(kCell + 160), 0xEEEEEEEEu);
}

// When no cell can be had, the set-up returns 0 without making a grid and without writing to the
// cell's address.
TEST_F(EntryScreen, AFullPoolSetsNothingUp) {
  stand_ins_.Add(game::kTakeCell, StandIns::Returns(0));
  const MemorySnapshot before({{kCell, 256}});
  EXPECT_EQ(SetUpScreen(0, 0), 0u);
  EXPECT_TRUE(CallsAre(stand_ins_, {game::kTakeCell}));
  EXPECT_EQ(before.Describe(), "");
}

TEST_F(EntryScreen, PageZeroBuildsOneRowAFrameBelowAnActiveRowThenHandsOver) {
  SetUpScreen(0, 0);
  Build(game::kPage0Build);
  EXPECT_EQ(Grids().size(), 3u) << "the top row is still appearing";
  // The middle grid is marked active first and nothing may happen; the row counts as ready when
  // its left grid does.
  Put8(GridMade(1) + 250, 1);  // only the left grid counts
  Build(game::kPage0Build);
  EXPECT_EQ(Grids().size(), 3u);
  Put8(GridMade(0) + 250, 1);
  Build(game::kPage0Build);
  // The second row starts at y = 116 + 2 * 36 = 188. Its left grid runs from code 0x8754 and its
  // right one from 0x83AB, twelve codes after the 0x839F of the row above.
  EXPECT_EQ(Grids(3), (std::vector<GridCall>{{30, 188, 5, 2, 0, 2, 10, kCell + 178},
                                             {214, 188, 5, 2, 5, 2, 0, 0x004368B0},
                                             {398, 188, 6, 2, 10, 2, 12, kCell + 178}}));
  EXPECT_EQ(stand_ins_.Calls(game::kMakeGrid)[3].windows[0], (std::vector<u8>{0x87, 0x54, 0}));
  EXPECT_EQ(stand_ins_.Calls(game::kMakeGrid)[5].windows[0], (std::vector<u8>{0x83, 0xAB, 0}));
  EXPECT_EQ(WordsOf(GetBytes(kCell + 28, 12)), (std::vector<u32>{GridMade(3), GridMade(4), GridMade(5)}));
  Build(game::kPage0Build);
  EXPECT_EQ(Grids().size(), 6u);
  for (size_t g = 3; g < 9; ++g) Put8(GridMade(g) + 250, 1);
  Build(game::kPage0Build);
  EXPECT_EQ(Grids(6), (std::vector<GridCall>{{30, 260, 5, 3, 0, 4, 0, 0x004368C8},
                                             {214, 260, 5, 3, 5, 4, 0, 0x004368E8},
                                             {398, 260, 6, 3, 10, 4, 18, kCell + 178}}));
  EXPECT_EQ(stand_ins_.Calls(game::kMakeGrid)[8].windows[0], (std::vector<u8>{0x83, 0xBF, 0}));
  Put8(GridMade(6) + 250, 1);
  EXPECT_TRUE(stand_ins_.Calls(game::kMakeKey).empty());
  Build(game::kPage0Build);
  // The middle grid has three columns instead of five, which leaves columns 8 and 9 to the end
  // key. Its x follows from that: 214 + 3 * 36 = 322.
  EXPECT_EQ(Grids(9), (std::vector<GridCall>{{30, 368, 5, 1, 0, 7, 0, 0x00436908},
                                             {214, 368, 3, 1, 5, 7, 0, 0x00440DC8},
                                             {398, 368, 6, 1, 10, 7, 18, kCell + 178}}));
  EXPECT_EQ(stand_ins_.Calls(game::kMakeGrid)[11].windows[0], (std::vector<u8>{0x83, 0xD1, 0}));
  ASSERT_EQ(stand_ins_.Calls(game::kMakeKey).size(), 1u);
  const RecordedCall& key = stand_ins_.Calls(game::kMakeKey)[0];
  EXPECT_EQ(std::vector<u64>({key.Arg(0), key.Arg(1), key.Arg(2), key.Arg(3), key.Arg(4)}),
            (std::vector<u64>{1, 322, 368, 0x00440DD0, 0}));
  EXPECT_EQ(key.Ra(), game::kPage0Build + 88);
  EXPECT_EQ(Get32(kCell + 100), kEndKey);
  EXPECT_EQ(Get32(kCell + 4), game::kPage0Build);
  const std::vector<u32> sites = {16, 24, 32, 40, 48, 56, 64, 72, 80};
  for (size_t g = 3; g < 12; ++g)
    EXPECT_EQ(stand_ins_.Calls(game::kMakeGrid)[g].Ra(), game::kPage0Build + sites[g - 3]) << g;
  // The left grid of the last row is explicitly not active here, yet the next call hands over: the
  // main step does not wait for the last row to finish appearing.
  Put8(GridMade(9) + 250, 0);
  Build(game::kPage0Build);
  EXPECT_EQ(Get32(kCell + 4), game::kEntryMain) << "whatever state the grids are in";
  EXPECT_EQ(Get8(kCell + 199), 1u);
  EXPECT_EQ(Grids().size(), 12u);
}

// The rows hold 2 + 2 + 1 + 1 = 6 key rows. The last grid is 10 columns wide, and the end key
// fills columns 10 and 11 from x = 114 + 10 * 36 = 474.
TEST_F(EntryScreen, PageOneBuildsItsThreeRowsAndTheEndKey) {
  SetUpScreen(0, 1);
  for (int f = 0; f < 3; ++f) {
    Put8(GridMade(f) + 250, 1);
    Build(game::kPage1Build);
  }
  EXPECT_EQ(Grids(1), (std::vector<GridCall>{{114, 196, 12, 2, 0, 2, 0, 0x00436950},
                                             {114, 268, 12, 1, 0, 4, 0, 0x00436988},
                                             {114, 304, 10, 1, 0, 5, 0, 0x004369A8}}));
  EXPECT_EQ(WordsOf(GetBytes(kCell + 16, 16)), (std::vector<u32>{GridMade(0), GridMade(1), GridMade(2), GridMade(3)}));
  EXPECT_EQ(GetBytes(kCell + 32, 32), std::vector<u8>(32, 0));
  const RecordedCall& key = stand_ins_.Calls(game::kMakeKey)[0];
  EXPECT_EQ(std::vector<u64>({key.Arg(0), key.Arg(1), key.Arg(2), key.Arg(3), key.Arg(4)}),
            (std::vector<u64>{1, 474, 304, 0x00440DD0, 0}));
  Build(game::kPage1Build);
  EXPECT_EQ(Get32(kCell + 4), game::kEntryMain);
  EXPECT_EQ(Get8(kCell + 199), 1u);
}

// An empty left slot is what tells the build-up that a row is still to be made. After the failure
// the other two grids are stored, but the next call finds the slot at 0 and makes three again,
// giving 3 + 3 + 3 = 9 calls with the set-up's.
TEST_F(EntryScreen, ARowWhoseLeftGridFailedIsMadeAgain) {
  SetUpScreen(0, 0);
  Put8(GridMade(0) + 250, 1);
  stand_ins_.Add(game::kMakeGrid, StandIns::Script({StandIns::Returns(0), StandIns::Returns(GridMade(20)),
                                               StandIns::Returns(GridMade(21)), StandIns::Returns(GridMade(22))}));
  Build(game::kPage0Build);
  EXPECT_EQ(WordsOf(GetBytes(kCell + 28, 12)), (std::vector<u32>{0, GridMade(20), GridMade(21)}));
  Build(game::kPage0Build);
  EXPECT_EQ(stand_ins_.Calls(game::kMakeGrid).size(), 9u) << "the whole row again";
  EXPECT_EQ(Get32(kCell + 28), GridMade(22));
}

// Page 0 built for real: the grids appear row by row and the screen hands over to its main step.
TEST(EntryScreenChain, PageZeroBuildsItsWholeKeyboardTopToBottom) {
  using namespace submenu_kit;
  UseGameFunctions();
  LayArena();
  for (u32 at : {0x00436880u, 0x00436898u, 0x004368B0u, 0x004368C8u, 0x004368E8u, 0x00436908u, 0x00440DC8u}) {
    std::vector<u8> text;
    // Fifteen characters fill a 5 by 3 grid. Texts 24 bytes apart overwrite each other's tails,
    // but those grids read 10 characters, or 20 bytes.
    for (u32 i = 0; i < 15; ++i) text.insert(text.end(), {0x82, static_cast<u8>(0xA0 + i)});
    PutBytes(at, text);
  }
  // This has to follow the loop, because the 30 bytes written at 0x00440DC8 run over this address.
  PutBytes(0x00440DD0, {0x81, 0x40});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0, 0, 0, 0, 0x01D00020, 0x01D00024, 0x01D00028, 0x01D0002C});
  SetStackArg(ctx, 0, 0);
  SetStackArg(ctx, 1, 0);
  SetStackArg(ctx, 2, 0x01D00030);
  SetStackArg(ctx, 3, 0x01D00034);
  const u32 cell = static_cast<u32>(CallGuest(ctx, game::kPageTwoMake, Returns::kWord).v0);
  ASSERT_EQ(cell, CellOf(0, 0));
  EXPECT_EQ(GetBytes(cell + 178, 3), (std::vector<u8>{0x83, 0xAB, 0}));
  int frames = 0;
  std::vector<int> made_at;
  // These are the left slots of the second, third and fourth rows: 16 + 4 * 3 = 28, then 12 bytes
  // further for each row.
  for (u32 slot : {28u, 40u, 52u}) {
    while (Get32(cell + slot) == 0 && frames < 100) {
      WalkFrame();
      ++frames;
    }
    // For the values below: the top row's grids step in frames 1 to 3 and are seen active in frame
    // 4. The second row steps in 4 to 6 and is seen in 7, and the third, with one key row more,
    // steps in 7 to 10 and is seen in 11.
    made_at.push_back(frames);
  }
  // Rows of 2, 2 and 3 key rows: each row waits for the one above to show all its key rows. The
  // screen's cell lies before its grids, so in each frame the build-up looks before the grids step
  // (a grid of R key rows is active after its frame R + 1), and a row made in a frame takes its
  // first step in that same frame.
  EXPECT_EQ(made_at, (std::vector<int>{4, 7, 11}));
  while (Get32(cell + 4) != game::kEntryMain && frames < 100) {
    WalkFrame();
    ++frames;
  }
  EXPECT_EQ(frames, 12) << "the hand-over comes one frame after the last row";
  EXPECT_EQ(GetBytes(cell + 178, 3), (std::vector<u8>{0x83, 0xD7, 0})) << "after tau to omega";
  // The left grid of the second row takes its characters from a start code and not a text, so its
  // ten keys must carry consecutive codes from 0x8754 on.
  const u32 roman = Get32(cell + 28);
  for (u32 i = 0; i < 10; ++i) {
    EXPECT_EQ(GetBytes(Get32(roman + 16 + 4 * i) + 28, 2), (std::vector<u8>{0x87, static_cast<u8>(0x54 + i)}));
  }
  const u32 end_key = Get32(cell + 100);
  ASSERT_NE(end_key, 0u);
  EXPECT_EQ(Get8(end_key + 40), 1u);
  EXPECT_EQ(Get32(end_key + 32), 322u);
  EXPECT_EQ(GetBytes(end_key + 28, 2), (std::vector<u8>{0x81, 0x40}));
}

}  // namespace
