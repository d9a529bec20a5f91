// Tests of the eight-piece frame builder (generated/guest/lifted_016/00234dd0.cpp): the eight
// sprite records it hands the sprite writer for an element laid by hand, against the positions
// and sizes of the routine's piece table, over the styles, highlights, alphas and narrow boxes;
// piece tables in other orders, a word inside a piece block and one outside the routine; the
// saves in its frame and the budget sweep of its per-instruction form. The sprite writer is a
// recording stand-in here; 00234dd0_frame_chain_test.cpp runs the real one into the software GS.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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

constexpr u32 kElement = 0x01C00010;
// The piece blocks: top-left, top-right, bottom-left, bottom-right, top, bottom, left, right.
constexpr std::array<u32, 8> kPieces = {0x00234EE8, 0x00234F08, 0x00234F1C, 0x00234F30,
                                        0x00234F5C, 0x00234F8C, 0x00234FD0, 0x00235000};

struct Box {
  i32 x0, y0, x1, y1, b;
  i8 style = 1;
  i8 highlight = -1;
  float alpha = 128.0f;
  u32 z = 1000512;
};

// Template row i of a table: words that name the table and the row.
u64 Tex0(u32 table, u32 i) { return 0x0000123400000000ull | (table << 4) | i; }
void PutTemplates(u32 table) {
  for (u32 i = 0; i < 8; ++i) {
    const u32 row = table + 32 * i;
    Put64(row, Tex0(table, i));
    Put16(row + 8, static_cast<u16>(0x100 + i));
    Put16(row + 10, static_cast<u16>(0x200 + i));
    for (u32 k = 0; k < 4; ++k) Put32(row + 12 + 4 * k, (table & 0xFFF) << 8 | i << 4 | k);
    Put32(row + 28, 0xEEEEEEEE);  // never read
  }
}

void PutBox(const Box& box) {
  Poison(kElement - 16, 256, 0x77);
  PutRecord(kElement, {F32(0, static_cast<float>(box.x0)), F32(4, static_cast<float>(box.y0)),
                       F32(8, static_cast<float>(box.x1)), F32(12, static_cast<float>(box.y1)),
                       F32(48, box.alpha), U32(56, box.z), F32(68, static_cast<float>(box.b)),
                       U8(78, static_cast<u8>(box.style)), U8(79, static_cast<u8>(box.highlight))});
}

// The fixture: both template tables and the piece table in its own order.
void PutTables(const std::array<u32, 8>& table = kPieces) {
  PutTemplates(game::kFramePiecesStyle1);
  PutTemplates(game::kFramePiecesOther);
  PutJumpTable(game::kPieceTable, {table[0], table[1], table[2], table[3], table[4], table[5], table[6], table[7]});
}

// The record bytes 0..44 the routine hands the sprite writer for piece p at loop index i, from
// the game's piece table.
std::vector<u8> Expected(const Box& box, u32 i, u32 p, i32 alpha) {
  const u32 table = box.style == 1 ? game::kFramePiecesStyle1 : game::kFramePiecesOther;
  const i32 offset = box.style == 0 ? 48 : 0;
  const i32 ew = (box.x1 - box.x0 - 2 * box.b) * 16, eh = (box.y1 - box.y0 - 2 * box.b) * 16;
  i32 x = 0, y = 0;
  u32 width = 0x100 + i, height = 0x200 + i;
  switch (p) {
    case 0: x = box.x0, y = box.y0; break;
    case 1: x = box.x1 - box.b, y = box.y0; break;
    case 2: x = box.x0, y = box.y1 - box.b; break;
    case 3: x = box.x1 - box.b, y = box.y1 - box.b; break;
    case 4: x = box.x0 + box.b, y = box.y0, width = static_cast<u32>(ew); break;
    case 5: x = box.x0 + box.b, y = box.y1 - box.b + offset, width = static_cast<u32>(ew); break;
    case 6: x = box.x0, y = box.y0 + box.b, height = static_cast<u32>(eh); break;
    default: x = box.x1 - box.b + offset, y = box.y0 + box.b, height = static_cast<u32>(eh); break;
  }
  std::vector<u8> out(45, 0);
  auto put = [&out](u32 at, u64 v, u32 n) {
    for (u32 k = 0; k < n; ++k) out[at + k] = static_cast<u8>(v >> (8 * k));
  };
  put(0, Tex0(table, i), 8);
  put(8, width, 2);
  put(10, height, 2);
  for (u32 k = 0; k < 4; ++k) put(12 + 4 * k, (table & 0xFFF) << 8 | i << 4 | k, 4);
  put(28, static_cast<u32>(x * 16), 2);
  put(30, static_cast<u32>(y * 16), 2);
  put(32, static_cast<u32>(alpha), 4);
  put(36, static_cast<i32>(i) == box.highlight ? 0xF06E0Fu : 0x026377u, 4);
  put(40, box.z, 4);
  out[44] = 1;
  return out;
}

struct Sprites {
  StandIns s;
  Sprites() {
    s.Add(game::kSpriteB);
    s.Capture(game::kSpriteB, {StandIns::AtRegister(lifted::kA0, 45)});
  }
  const RecordList<RecordedCall>& Calls() const { return s.Calls(game::kSpriteB); }
};

void ExpectPieces(const Sprites& sprites, const Box& box, const std::array<u32, 8>& order, i32 alpha) {
  ASSERT_EQ(sprites.Calls().size(), 8u);
  for (u32 i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    const RecordedCall& call = sprites.Calls()[i];
    EXPECT_EQ(call.windows[0], Expected(box, i, order[i], alpha));
    EXPECT_EQ(call.Ra(), game::kAfterSprite);
    EXPECT_EQ(static_cast<u32>(call.Arg(0)), call.Sp());
    EXPECT_EQ(call.Sp(), kTestSp - 144);
  }
}

constexpr std::array<u32, 8> kInOrder = {0, 1, 2, 3, 4, 5, 6, 7};

TEST(FrameBuilder, AHandWorkedBoxTilesTheBorder) {
  Rows rows({game::kEightPieceFrame});
  PutTables();
  const Box box{10, 20, 110, 80, 8};
  PutBox(box);
  Sprites sprites;
  const MemorySnapshot element({{kElement - 16, 256}});
  Call(game::kEightPieceFrame, {kElement});
  ExpectPieces(sprites, box, kInOrder, 128);
  // Worked numbers: edges 84 and 44 pixels, the top-right corner at x = 102 and the
  // bottom-left one at y = 72.
  const auto& calls = sprites.Calls();
  EXPECT_EQ(calls[4].windows[0][8] | calls[4].windows[0][9] << 8, 1344);
  EXPECT_EQ(calls[6].windows[0][10] | calls[6].windows[0][11] << 8, 704);
  EXPECT_EQ(calls[1].windows[0][28] | calls[1].windows[0][29] << 8, 102 * 16);
  EXPECT_EQ(calls[2].windows[0][30] | calls[2].windows[0][31] << 8, 72 * 16);
  EXPECT_EQ(element.Describe(), "");
}

TEST(FrameBuilder, StyleChoosesTheTableAndTheOffsets) {
  Rows rows({game::kEightPieceFrame});
  for (i8 style : {i8{1}, i8{0}, i8{2}, i8{-1}}) {
    SCOPED_TRACE(int(style));
    PutTables();
    Box box{16, 30, 200, 150, 16};
    box.style = style;
    PutBox(box);
    Sprites sprites;
    Call(game::kEightPieceFrame, {kElement});
    ExpectPieces(sprites, box, kInOrder, 128);
  }
}

TEST(FrameBuilder, HighlightAndAlpha) {
  Rows rows({game::kEightPieceFrame});
  struct Case {
    i8 highlight;
    float alpha;
    i32 a;
  };
  for (const Case& k : {Case{3, 128.0f, 128}, Case{-1, 128.9f, 128}, Case{8, 127.9f, 127}, Case{0, 0.0f, 0}}) {
    SCOPED_TRACE(int(k.highlight));
    PutTables();
    Box box{0, 0, 64, 64, 16};
    box.highlight = k.highlight;
    box.alpha = k.alpha;
    PutBox(box);
    Sprites sprites;
    Call(game::kEightPieceFrame, {kElement});
    ExpectPieces(sprites, box, kInOrder, k.a);
  }
}

TEST(FrameBuilder, HighlightIsReadAfreshAfterEachDraw) {
  Rows rows({game::kEightPieceFrame});
  PutTables();
  Box box{0, 0, 64, 64, 16};
  box.highlight = 0;
  PutBox(box);
  Sprites sprites;
  // Each draw moves the highlight on to the next piece: every piece is drawn highlighted.
  sprites.s.Add(game::kSpriteB, [](Context&) { Put8(kElement + 79, static_cast<u8>(Get8(kElement + 79) + 1)); });
  Call(game::kEightPieceFrame, {kElement});
  ASSERT_EQ(sprites.Calls().size(), 8u);
  for (const RecordedCall& call : sprites.Calls()) EXPECT_EQ(WordsOf(call.windows[0])[9], 0xF06E0Fu);
}

TEST(FrameBuilder, NarrowBoxAndWrappingPositions) {
  Rows rows({game::kEightPieceFrame});
  // Narrower and lower than twice the border: negative edge sizes; a corner at x = 4100 wraps.
  for (const Box& box : {Box{10, 20, 20, 26, 8}, Box{4000, -10, 4116, 30, 16}}) {
    SCOPED_TRACE(box.x0);
    PutTables();
    PutBox(box);
    Sprites sprites;
    Call(game::kEightPieceFrame, {kElement});
    ExpectPieces(sprites, box, kInOrder, 128);
  }
}

TEST(FrameBuilder, PieceTableWordsChooseThePieces) {
  Rows rows({game::kEightPieceFrame});
  // The table reversed: loop index i runs piece 7 - i with template row i and highlight i.
  std::array<u32, 8> reversed{}, order{};
  for (u32 i = 0; i < 8; ++i) reversed[i] = kPieces[7 - i], order[i] = 7 - i;
  PutTables(reversed);
  Box box{10, 20, 110, 80, 8};
  box.style = 0;
  box.highlight = 2;
  PutBox(box);
  Sprites sprites;
  Call(game::kEightPieceFrame, {kElement});
  ExpectPieces(sprites, box, order, 128);
}

TEST(FrameBuilder, WordInsideABlockEntersItThere) {
  Rows rows({game::kEightPieceFrame});
  // Word 5 names the second instruction of the top-right block: its piece, charged from there.
  std::array<u32, 8> table = kPieces;
  table[5] = kPieces[1] + 4;
  PutTables(table);
  const Box box{10, 20, 110, 80, 8};
  PutBox(box);
  Sprites sprites;
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {kElement});
  CallGuest(ctx, game::kEightPieceFrame);
  std::array<u32, 8> order = kInOrder;
  order[5] = 1;
  ExpectPieces(sprites, box, order, 128);
  EXPECT_EQ(heads.Count(kPieces[1]), 1u);  // index 1's own arrival
  EXPECT_EQ(heads.Count(kPieces[1] + 4), 2u);
  EXPECT_EQ(heads.Count(kPieces[5]), 0u);
}

TEST(FrameBuilder, WordOutsideTheRoutineIsAJumpWithTheFrameOpen) {
  Rows rows({game::kEightPieceFrame});
  constexpr u32 kElsewhere = 0x00500000;
  std::array<u32, 8> table = kPieces;
  table[2] = kElsewhere;
  PutTables(table);
  const Box box{10, 20, 110, 80, 8};
  PutBox(box);
  Sprites sprites;
  sprites.s.Add(kElsewhere);
  Context ctx = NewGuestContext();
  const u64 s0 = ctx.gpr[lifted::kS0], s4 = ctx.gpr[lifted::kS4], ra = kReturnSentinel;
  SetArgs(ctx, {kElement});
  std::vector<std::string> slips;
  CallGuestChecked(ctx, game::kEightPieceFrame, Returns::kNothing, &slips);
  EXPECT_EQ(sprites.Calls().size(), 2u);
  ASSERT_EQ(sprites.s.Calls(kElsewhere).size(), 1u);
  const RecordedCall& jump = sprites.s.Calls(kElsewhere)[0];
  EXPECT_EQ(jump.Sp(), kTestSp - 144);
  EXPECT_EQ(jump.Ra(), game::kAfterSprite);  // ra as the last sprite call left it
  EXPECT_EQ(jump.gpr[lifted::kS0], kElement);
  EXPECT_EQ(jump.gpr[lifted::kS1], 2u);
  // The saves lie in the frame where the game's code places them.
  EXPECT_EQ(Get64(kTestSp - 144 + 48), s0);
  EXPECT_EQ(Get64(kTestSp - 144 + 112), s4);
  EXPECT_EQ(Get64(kTestSp - 144 + 128), ra);
  EXPECT_FALSE(slips.empty());  // sp comes back lowered, as the guest's jump leaves it
}

TEST(FrameBuilder, SavesInTheFrameAndRegistersKept) {
  Rows rows({game::kEightPieceFrame});
  PutTables();
  PutBox(Box{10, 20, 110, 80, 8});
  Sprites sprites;
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kElement});
  CallGuest(ctx, game::kEightPieceFrame);  // checks s0-s7, sp, ra as they were
  const Context fresh = NewGuestContext();
  EXPECT_EQ(Get64(kTestSp - 144 + 48), fresh.gpr[lifted::kS0]);
  EXPECT_EQ(Get64(kTestSp - 144 + 64), fresh.gpr[lifted::kS1]);
  EXPECT_EQ(Get64(kTestSp - 144 + 80), fresh.gpr[lifted::kS2]);
  EXPECT_EQ(Get64(kTestSp - 144 + 96), fresh.gpr[lifted::kS3]);
  EXPECT_EQ(Get64(kTestSp - 144 + 112), fresh.gpr[lifted::kS4]);
  EXPECT_EQ(Get64(kTestSp - 144 + 128), u64{kReturnSentinel});
}

// One call for the budget sweep: the fixture from scratch, what the call left.
std::string RunFrame(Context& ctx, const std::array<u32, 8>& table) {
  PutTables(table);
  Box box{10, 20, 110, 80, 8};
  box.style = 0;
  box.highlight = 5;
  PutBox(box);
  Sprites sprites;
  SetArgs(ctx, {kElement});
  CallGuest(ctx, game::kEightPieceFrame);
  std::string out = std::to_string(sprites.Calls().size());
  for (const RecordedCall& call : sprites.Calls())
    for (u32 w : WordsOf(call.windows[0])) out += " " + std::to_string(w);
  return out;
}

TEST(FrameBuilder, BudgetSweep) {
  Rows rows({game::kEightPieceFrame});
  std::array<u32, 8> inside = kPieces;
  inside[3] = kPieces[6] + 8;
  for (const std::array<u32, 8>& table : {kPieces, inside}) {
    const auto units =
        BudgetSweep([&table](Context& ctx) { return RunFrame(ctx, table); }, game::kEightPieceFrame, game::kGrid);
    ASSERT_FALSE(units.empty());
    EXPECT_EQ(units.front(), game::kEightPieceFrame);
    // Each pass ends at the loop's end: its stretch is charged eight times.
    EXPECT_EQ(std::count(units.begin(), units.end(), game::kAfterSprite), 8);
  }
}

}  // namespace
