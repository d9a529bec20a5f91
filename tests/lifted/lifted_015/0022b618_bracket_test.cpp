// Tests of the off-view bracket (generated/guest/lifted_015/0022b618.cpp): the sprite builder
// through its kind and corner tables (fixtures holding the game's entries and piece blocks in
// address order), with the arena's real sprite cell constructor, and its budget sweep; the
// bracket update's choice of kind from the cursor's place, its rebuild, pulse and release.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_015/0022e930_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using namespace submenu_kit;
using lifted::Context;

constexpr u32 kCornerTables[4] = {0x004365D0, 0x004365F0, 0x00436610, 0x00436630};
constexpr u32 kEntries[8] = {0x0022DF34, 0x0022E094, 0x0022E204, 0x0022E37C,
                             0x0022E4F0, 0x0022E5DC, 0x0022E6C8, 0x0022E7AC};
constexpr u32 kCornerBlocks[4][5] = {{0x0022DF54, 0x0022DF94, 0x0022DFD4, 0x0022E014, 0x0022E054},
                                     {0x0022E0B4, 0x0022E104, 0x0022E144, 0x0022E184, 0x0022E1C4},
                                     {0x0022E224, 0x0022E27C, 0x0022E2BC, 0x0022E2FC, 0x0022E33C},
                                     {0x0022E39C, 0x0022E3F0, 0x0022E430, 0x0022E470, 0x0022E4B0}};

// The tables in the game's order: kinds 0-7 to the entries in address order, each corner's
// slots 0-4 to its blocks in address order.
void LayTables() {
  PutJumpTable(game::kKindTable4365B0, {kEntries[0], kEntries[1], kEntries[2], kEntries[3], kEntries[4], kEntries[5],
                                        kEntries[6], kEntries[7]});
  for (u32 k = 0; k < 4; ++k) {
    const u32* b = kCornerBlocks[k];
    PutJumpTable(kCornerTables[k], {b[0], b[1], b[2], b[3], b[4]});
  }
}

// The bracket element (main cell + 16) with its frame rectangle.
constexpr u32 kMain = 0x01C00000, kElement = kMain + 16, kFrameCell = 0x01C01000;
void LayElement(float x0, float y0, float x1, float y1, i8 kind) {
  Poison(kMain, 256, 0);
  Poison(kFrameCell, 256, 0);
  PutVec(kElement + 16, x0, y0, x1, y1);
  Put32(kElement + 32, kFrameCell);
  Put8(kElement + 136, static_cast<u8>(kind));
}

// A piece as the game's tables give it: size (1/16 pixel), texels, position (pixels).
struct Piece {
  int w, h, u0, v0, u1, v1, x, y;
};

void ExpectPiece(u32 cell, const Piece& p) {
  EXPECT_EQ(Get8(cell + 0), 1u);
  EXPECT_EQ(Get8(cell + 2), 0u);
  EXPECT_EQ(Get32(cell + 4), 0x00230D68u);
  EXPECT_EQ(Get32(cell + 8), 0x00230D58u);
  EXPECT_EQ(Get64(cell + 16), 0x8007910621312BB0ull);
  EXPECT_EQ(Get16(cell + 24), static_cast<u16>(p.w));
  EXPECT_EQ(Get16(cell + 26), static_cast<u16>(p.h));
  EXPECT_EQ(GetWords(cell + 28, 4), (std::vector<u32>{static_cast<u32>(p.u0), static_cast<u32>(p.v0),
                                                      static_cast<u32>(p.u1), static_cast<u32>(p.v1)}));
  EXPECT_EQ(Get16(cell + 44), static_cast<u16>(p.x * 16));
  EXPECT_EQ(Get16(cell + 46), static_cast<u16>(p.y * 16));
  EXPECT_EQ(Get32(cell + 48), 128u);
  EXPECT_EQ(Get32(cell + 52), 0xBA8038u);
  EXPECT_EQ(Get32(cell + 56), 1004100u);
  EXPECT_EQ(Get8(cell + 60), 0u);
}

u32 Slot(u32 s) { return Get32(kElement + 68 + 4 * s); }

TEST(BracketBuilder, EveryKindBuildsItsPiecesOnTheFrameRectangle) {
  Rows rows({game::kBracketBuild, game::kSpriteCell, game::kTakeCell});
  // X0 100.9 -> 100, Y0 50, X1 388, Y1 338.7 -> 338.
  const int X0 = 100, Y0 = 50, X1 = 388, Y1 = 338;
  const std::vector<std::vector<Piece>> kinds = {
      {{384, 384, 120, 144, 144, 168, X0 - 4, Y0 - 4},
       {512, 384, 136, 192, 152, 216, X0 + 20, Y0 - 4},
       {256, 384, 152, 192, 168, 216, X0 + 52, Y0 - 4},
       {384, 512, 96, 160, 120, 176, X0 - 4, Y0 + 20},
       {384, 256, 96, 176, 120, 192, X0 - 4, Y0 + 52}},
      {{384, 384, 144, 144, 168, 168, X1 - 20, Y0 - 4},
       {512, 384, 136, 192, 152, 216, X1 - 52, Y0 - 4},
       {256, 384, 120, 192, 136, 216, X1 - 68, Y0 - 4},
       {384, 512, 96, 160, 120, 176, X1 - 20, Y0 + 20},
       {384, 256, 96, 176, 120, 192, X1 - 20, Y0 + 52}},
      {{384, 384, 120, 168, 144, 192, X0 - 4, Y1 - 20},
       {512, 384, 136, 192, 152, 216, X0 + 20, Y1 - 20},
       {256, 384, 152, 192, 168, 216, X0 + 52, Y1 - 20},
       {384, 512, 96, 160, 120, 176, X0 - 4, Y1 - 52},
       {384, 256, 96, 144, 120, 160, X0 - 4, Y1 - 68}},
      {{384, 384, 144, 168, 168, 192, X1 - 20, Y1 - 20},
       {512, 384, 136, 192, 152, 216, X1 - 52, Y1 - 20},
       {256, 384, 120, 192, 136, 216, X1 - 68, Y1 - 20},
       {384, 512, 96, 160, 120, 176, X1 - 20, Y1 - 52},
       {384, 256, 96, 144, 120, 160, X1 - 20, Y1 - 68}},
      {{256, 384, 120, 192, 136, 216, X0 + 60, Y0 - 4},
       {2176, 384, 136, 192, 152, 216, X0 + 76, Y0 - 4},
       {256, 384, 152, 192, 168, 216, X1 - 76, Y0 - 4}},
      {{256, 384, 120, 192, 136, 216, X0 + 60, Y1 - 20},
       {2176, 384, 136, 192, 152, 216, X0 + 76, Y1 - 20},
       {256, 384, 152, 192, 168, 216, X1 - 76, Y1 - 20}},
      {{384, 256, 96, 144, 120, 160, X0 - 4, Y0 + 60},
       {384, 2176, 96, 160, 120, 176, X0 - 4, Y0 + 76},
       {384, 256, 96, 176, 120, 192, X0 - 4, Y1 - 76}},
      {{384, 256, 96, 144, 120, 160, X1 - 20, Y0 + 60},
       {384, 2176, 96, 160, 120, 176, X1 - 20, Y0 + 76},
       {384, 256, 96, 176, 120, 192, X1 - 20, Y1 - 76}},
  };
  for (u32 kind = 0; kind < 8; ++kind) {
    SCOPED_TRACE(kind);
    LayArena();
    LayTables();
    LayElement(100.9f, 50.0f, 388.0f, 338.7f, static_cast<i8>(kind));
    Call(game::kBracketBuild, {kElement});
    const std::vector<Piece>& pieces = kinds[kind];
    for (u32 s = 0; s < 5; ++s) {
      SCOPED_TRACE(s);
      if (s < pieces.size()) {
        ASSERT_EQ(Slot(s), CellOf(5, s));  // pool 5's cells in slot order
        ExpectPiece(Slot(s), pieces[s]);
      } else {
        EXPECT_EQ(Slot(s), 0u);
      }
    }
    EXPECT_EQ(Get8(CellOf(5, pieces.size()) + 1), 0u);  // no further cell taken
  }
}

TEST(BracketBuilder, TopEdgeWorkedByHandAndNegativePositions) {
  Rows rows({game::kBracketBuild, game::kSpriteCell, game::kTakeCell});
  LayArena();
  LayTables();
  LayElement(100.9f, 50.0f, 388.0f, 300.0f, 4);
  Call(game::kBracketBuild, {kElement});
  EXPECT_EQ(Get16(Slot(0) + 44), 2560u);
  EXPECT_EQ(Get16(Slot(1) + 44), 2816u);
  EXPECT_EQ(Get16(Slot(2) + 44), 4992u);
  for (u32 s = 0; s < 3; ++s) EXPECT_EQ(Get16(Slot(s) + 46), 736u);
  EXPECT_EQ(Slot(3), 0u);
  EXPECT_EQ(Slot(4), 0u);
  // Left edge at X0 = 2.0: x = -2 reaches the cell as 0xffe0; a left of -3.7 truncates to -3, so
  // the top-left corner piece lies at -7.
  LayArena();
  LayElement(2.0f, 50.0f, 388.0f, 300.0f, 6);
  Call(game::kBracketBuild, {kElement});
  EXPECT_EQ(Get16(Slot(0) + 44), 0xFFE0u);
  LayArena();
  LayElement(-3.7f, 3.7f, 388.0f, 300.0f, 0);
  Call(game::kBracketBuild, {kElement});
  EXPECT_EQ(Get16(Slot(0) + 44), static_cast<u16>(-7 * 16));
  EXPECT_EQ(Get16(Slot(0) + 46), static_cast<u16>(-1 * 16));
  // A sum beyond 16 bits keeps its low half: 4100 - 4 = 4096 pixels, x 16 = 0x10000.
  LayArena();
  LayElement(4100.0f, 50.0f, 4388.0f, 300.0f, 0);
  Call(game::kBracketBuild, {kElement});
  EXPECT_EQ(Get16(Slot(0) + 44), 0u);
}

TEST(BracketBuilder, OldCellsAreReleasedAndEveryCallRebuilds) {
  Rows rows({game::kBracketBuild, game::kSpriteCell, game::kTakeCell});
  LayArena();
  LayTables();
  LayElement(100, 50, 388, 300, 4);
  Call(game::kBracketBuild, {kElement});  // cells 0-2 of pool 5
  Put8(kElement + 136, 1);
  Call(game::kBracketBuild, {kElement});  // the old three released (still in use), five new ones
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(Get8(CellOf(5, i) + 2), 1u) << i;
  for (u32 s = 0; s < 5; ++s) EXPECT_EQ(Slot(s), CellOf(5, 3 + s)) << s;
  // The same kind again releases and recreates all five.
  Call(game::kBracketBuild, {kElement});
  for (u32 s = 0; s < 5; ++s) {
    EXPECT_EQ(Get8(CellOf(5, 3 + s) + 2), 1u) << s;
    EXPECT_EQ(Slot(s), CellOf(5, 8 + s)) << s;
  }
}

TEST(BracketBuilder, AFullPoolLeavesTheSlotEmptyAndAKindOutsideTheTablesBuildsNoPiece) {
  Rows rows({game::kBracketBuild});
  {
    StandIns s;
    s.Add(game::kSpriteCell, StandIns::Returns(0));
    LayTables();
    LayElement(100, 50, 388, 300, 0);
    Put32(kElement + 68, 0x01C02000);
    Call(game::kBracketBuild, {kElement});
    EXPECT_EQ(Get8(0x01C02000 + 2), 1u);
    for (u32 n = 0; n < 5; ++n) EXPECT_EQ(Slot(n), 0u) << n;
    ASSERT_EQ(s.Calls(game::kSpriteCell).size(), 5u);
    for (const RecordedCall& call : s.Calls(game::kSpriteCell)) {
      EXPECT_EQ(call.Arg(0), 5u);
      EXPECT_EQ(call.Ra(), game::kBracketBuild + 16);
    }
  }
  {
    // Kind 0xFF: no table is read, five cells from the record as it stands.
    StandIns s;
    s.Add(game::kSpriteCell, StandIns::Returns(0x01C03000));
    s.Capture(game::kSpriteCell, {StandIns::AtRegister(lifted::kA1, 48)});
    Poison(game::kKindTable4365B0, 8 * 4);
    LayElement(100, 50, 388, 300, -1);
    Call(game::kBracketBuild, {kElement});
    ASSERT_EQ(s.Calls(game::kSpriteCell).size(), 5u);
    const std::vector<u8>& rec = s.Calls(game::kSpriteCell)[0].windows[0];
    EXPECT_EQ(WordsOf(rec)[0], 0x21312BB0u);
    EXPECT_EQ(WordsOf(rec)[1], 0x80079106u);
    EXPECT_EQ(WordsOf(rec)[8], 128u);
    EXPECT_EQ(WordsOf(rec)[9], 0xBA8038u);
    EXPECT_EQ(WordsOf(rec)[10], 1004100u);
    EXPECT_EQ(rec[44], 0u);
    for (u32 n = 0; n < 5; ++n) EXPECT_EQ(Slot(n), 0x01C03000u) << n;
  }
}

TEST(BracketBuilder, TheTablesAloneChooseTheBlocksAndForeignWordsAreTailCalls) {
  Rows rows({game::kBracketBuild, game::kSpriteCell, game::kTakeCell});
  {
    // Kind 0 through the bottom-right entry; its slot 2 through the top-left corner block.
    LayArena();
    LayTables();
    Put32(game::kKindTable4365B0, kEntries[3]);
    Put32(kCornerTables[3] + 8, kCornerBlocks[0][0]);
    LayElement(100, 50, 388, 338, 0);
    Call(game::kBracketBuild, {kElement});
    ExpectPiece(Slot(0), {384, 384, 144, 168, 168, 192, 368, 318});
    ExpectPiece(Slot(2), {384, 384, 120, 144, 144, 168, 96, 46});
    // An entry word into the middle of a block: entered there, the block's values all the same.
    LayArena();
    LayTables();
    Put32(kCornerTables[1] + 4, kCornerBlocks[1][1] + 12);
    LayElement(100, 50, 388, 338, 1);
    Call(game::kBracketBuild, {kElement});
    ExpectPiece(Slot(1), {512, 384, 136, 192, 152, 216, 336, 46});
  }
  {
    // A word outside the routine: a tail call, with sp and ra given back first.
    LayArena();
    LayTables();
    StandIns s;
    s.Add(0x00500000);
    Put32(kCornerTables[0] + 4, 0x00500000);
    LayElement(100, 50, 388, 338, 0);
    Call(game::kBracketBuild, {kElement});
    ASSERT_EQ(s.Calls(0x00500000).size(), 1u);
    EXPECT_EQ(s.Calls(0x00500000)[0].Ra(), kReturnSentinel);
    EXPECT_EQ(s.Calls(0x00500000)[0].Sp(), kTestSp);
    EXPECT_EQ(Slot(0), CellOf(5, 0));
    EXPECT_EQ(Slot(1), 0u);
  }
}

// One build for the budget sweep: the fixture from scratch, what the call left.
std::string RunBuild(Context& ctx, i8 kind) {
  LayTables();
  LayElement(100.5f, 50, 388, 338, kind);
  Put32(kElement + 72, 0x01C02000);
  StandIns s;
  s.Add(game::kSpriteCell, StandIns::Returns(0x01C05000));
  s.Capture(game::kSpriteCell, {StandIns::AtRegister(lifted::kA1, 48)});
  SetArgs(ctx, {kElement});
  CallGuest(ctx, game::kBracketBuild);
  std::string out;
  for (const RecordedCall& call : s.Calls(game::kSpriteCell))
    for (u32 w : WordsOf(call.windows[0])) out += std::to_string(w) + " ";
  for (u32 n = 0; n < 5; ++n) out += std::to_string(Slot(n)) + " ";
  return out + std::to_string(Get8(0x01C02000 + 2));
}

u32 Units(u32 from, u32 to) { return (to - from) / 4; }

TEST(BracketBuilder, ChargesItsStretchesOneUnitAnInstruction) {
  Rows rows({game::kBracketBuild});
  // The entry's stretch once, one unit there for each later pass; the creation step and the loop
  // test for every slot.
  const u32 common = Units(game::kBracketBuild, kEntries[0]) + 4 + 5 * Units(game::kCreate22E8B0, game::kLoopTest) +
                     5 * Units(game::kLoopTest, game::kBracketEnd);
  // Top-left: its entry five times, its five blocks, the stores at 0x22e3d8 once and at
  // 0x22e894 four times.
  const u32 corner = common + 5 * Units(kEntries[0], kCornerBlocks[0][0]) + Units(kCornerBlocks[0][0], kEntries[1]) +
                     Units(game::kStores3D8, 0x0022E3F0) + 4 * Units(game::kStores894, game::kCreate22E8B0);
  // Top edge: its entry five times, its three blocks, the stores at 0x22e894 three times.
  const u32 edge = common + 5 * Units(kEntries[4], 0x0022E528) + Units(0x0022E528, kEntries[5]) +
                   3 * Units(game::kStores894, game::kCreate22E8B0);
  for (auto [kind, units] : {std::pair<i8, u32>{0, corner}, {4, edge}}) {
    SCOPED_TRACE(int(kind));
    const auto seen =
        BudgetSweep([kind](Context& ctx) { return RunBuild(ctx, kind); }, game::kBracketBuild, game::kBracketEnd);
    ASSERT_FALSE(seen.empty());
    ASSERT_EQ(seen.size(), units);
    EXPECT_EQ(seen.front(), game::kBracketBuild);
    EXPECT_EQ(seen.back(), game::kBracketEnd - 4);
  }
}

// ---- the bracket update ----

// Frame 0, 0, 320, 300, view 16, 16, 272, 272, the cursor at x, y.
void LayUpdate(float x, float y, i8 kind, u8 off_view) {
  Poison(kMain, 256, 0);
  Poison(kFrameCell, 256, 0);
  PutVec(kElement + 0, 16, 16, 272, 272);
  PutVec(kElement + 16, 0, 0, 320, 300);
  Put32(kElement + 32, kFrameCell);
  PutF32(kElement + 124, x);
  PutF32(kElement + 128, y);
  Put8(kElement + 136, static_cast<u8>(kind));
  Put8(kElement + 139, off_view);
  Put8(kFrameCell + 95, static_cast<u8>(kind));
}

TEST(BracketUpdate, ChoosesTheKindFromTheCursorsPlace) {
  Rows rows({game::kBracketUpdate});
  struct Case {
    float x, y;
    i8 kind;  // -1: the cursor is inside the view, nothing is built
  };
  // clang-format off
  const std::vector<Case> cases = {
      {300, 8, 1}, {100, 8, 4}, {40, 8, 0},    {64, 8, 4},    {8, 100, 6}, {8, 240, 2},
      {280, 250, 3}, {272, 100, 7}, {100, 272, 5}, {5, 5, 0}, {300, 285, 3}, {256, 8, 1},
      {8, 63.9f, 0}, {8, 236, 2}, {300, 64, 7}, {300, 10, 1},
      // The top and left edges belong to the view, the bottom and right edges (above) do not. The
      // caller clears the off-view byte for a cursor on the view; asked with it set, the routine
      // leaves the bracket as it is.
      {100, 16, -1}, {16, 100, -1}, {16, 16, -1}, {15.5f, 100, 6}, {100, 15.5f, 4},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.x << "," << k.y);
    LayUpdate(k.x, k.y, -1, 1);
    StandIns s;
    i8 seen_kind = 0, seen_frame = 0;
    s.Add(game::kBracketBuild, [&](Context&) {
      seen_kind = static_cast<i8>(Get8(kElement + 136));
      seen_frame = static_cast<i8>(Get8(kFrameCell + 95));
    });
    Call(game::kBracketUpdate, {kElement});
    if (k.kind == -1) {
      EXPECT_TRUE(s.Calls(game::kBracketBuild).empty());
      EXPECT_EQ(Get8(kElement + 136), 0xFFu);
      EXPECT_EQ(Get8(kFrameCell + 95), 0xFFu);
      continue;
    }
    ASSERT_EQ(s.Calls(game::kBracketBuild).size(), 1u);
    EXPECT_EQ(s.Calls(game::kBracketBuild)[0].Arg(0), kElement);
    EXPECT_EQ(s.Calls(game::kBracketBuild)[0].Ra(), game::kBracketUpdate + 16);
    EXPECT_EQ(seen_kind, k.kind);
    EXPECT_EQ(seen_frame, k.kind);
    EXPECT_EQ(Get8(kElement + 140), 1u);
  }
  // A frame narrower than 128 pixels: every cursor above the view from L + 64 on is a corner.
  for (float x : {64.0f, 70.0f, 90.0f}) {
    LayUpdate(x, 8, -1, 1);
    PutVec(kElement + 16, 0, 0, 100, 300);
    StandIns s;
    s.Add(game::kBracketBuild);
    Call(game::kBracketUpdate, {kElement});
    EXPECT_EQ(Get8(kElement + 136), 1u) << x;
  }
}

// The pulse as a model: after a build 128 falling, turning at 64 and 128.
std::vector<i32> PulseModel(i32 a, bool falling, int frames) {
  std::vector<i32> out;
  for (int f = 0; f < frames; ++f) {
    a += falling ? -1 : 1;
    if (falling && a <= 64) a = 64, falling = false;
    else if (!falling && a >= 128) a = 128, falling = true;
    out.push_back(a);
  }
  return out;
}

TEST(BracketUpdate, PulsesEveryFilledSlotTogetherWhileTheKindStays) {
  Rows rows({game::kBracketUpdate});
  LayUpdate(300, 8, 1, 1);
  constexpr u32 kCells = 0x01C04000;
  for (u32 n = 0; n < 3; ++n) {
    Put32(kElement + 68 + 4 * n, kCells + 256 * n);
    Put32(kCells + 256 * n + 48, 128);
  }
  Put8(kElement + 140, 1);
  const std::vector<i32> model = PulseModel(128, true, 300);
  std::vector<i32> seen;
  for (int f = 0; f < 300; ++f) {
    Call(game::kBracketUpdate, {kElement});
    seen.push_back(static_cast<i32>(Get32(kCells + 48)));
    for (u32 n = 1; n < 3; ++n) ASSERT_EQ(Get32(kCells + 256 * n + 48), Get32(kCells + 48)) << f;
  }
  EXPECT_EQ(seen, model);
  EXPECT_EQ(seen[62], 65);
  EXPECT_EQ(seen[63], 64);
  EXPECT_EQ(seen[64], 65);
  EXPECT_EQ(Get8(kElement + 136), 1u);
  EXPECT_EQ(Slot(3), 0u);  // empty slots skipped
  EXPECT_EQ(Slot(4), 0u);
}

TEST(BracketUpdate, AKindChangeRebuildsAndTheViewReleases) {
  Rows rows({game::kBracketUpdate});
  constexpr u32 kCells = 0x01C04000;
  LayUpdate(300, 8, 4, 1);
  for (u32 n = 0; n < 5; ++n) {
    Put32(kElement + 68 + 4 * n, n == 3 ? 0 : kCells + 256 * n);
    Put32(kCells + 256 * n + 48, 90);
  }
  {
    StandIns s;
    s.Add(game::kBracketBuild);
    Call(game::kBracketUpdate, {kElement});  // 4 -> 1: rebuilt, falling
    EXPECT_EQ(s.Calls(game::kBracketBuild).size(), 1u);
    EXPECT_EQ(Get8(kElement + 136), 1u);
    EXPECT_EQ(Get8(kFrameCell + 95), 1u);
    EXPECT_EQ(Get8(kElement + 140), 1u);
    EXPECT_EQ(Get32(kCells + 48), 90u);  // the stand-in built nothing
  }
  // Back on the view: filled slots released and cleared, kind none in both places.
  Put8(kElement + 139, 0);
  Call(game::kBracketUpdate, {kElement});
  for (u32 n = 0; n < 5; ++n) {
    EXPECT_EQ(Slot(n), 0u);
    EXPECT_EQ(Get8(kCells + 256 * n + 2), n == 3 ? 0u : 1u) << n;
  }
  EXPECT_EQ(Get8(kElement + 136), 0xFFu);
  EXPECT_EQ(Get8(kFrameCell + 95), 0xFFu);
  // Still on the view: nothing written.
  MemorySnapshot again({{kMain, 256}, {kFrameCell, 256}, {kCells, 5 * 256}});
  Call(game::kBracketUpdate, {kElement});
  EXPECT_EQ(again.Describe(), "");
}

}  // namespace
