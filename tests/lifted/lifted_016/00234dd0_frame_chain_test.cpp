// The eight-piece frame builder (generated/guest/lifted_016/00234dd0.cpp) as a chain with the real
// sprite writer F_002329F8 and the real send F_00232688 (generated/guest/lifted_016/00231d48.cpp):
// each of the eight packets is read from the current buffer as the send starts it, by the
// independent GIF decoder 00234dd0_gif_decoder.py, then goes on DMA channel 2 into the software
// GS; the frame's pixels are checked against the border worked out by hand for a 100 x 60 box at
// (10, 20) with border 8), for style 1 with a highlighted piece and for style 0 with its moved
// bottom and right edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "generated/guest/names.h"
#include "host/gs/gs.h"
#include "tests/lifted/lifted_016/00231d48_kit.h"
#include "tests/lifted/lifted_016/00234dd0_gif_kit.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using namespace direct2d;

constexpr u32 kElement = 0x01C00010, kZ = 1000512;
constexpr std::array<u32, 8> kPieces = {0x00234EE8, 0x00234F08, 0x00234F1C, 0x00234F30,
                                        0x00234F5C, 0x00234F8C, 0x00234FD0, 0x00235000};
constexpr u32 kNormal = 0x026377, kHighlight = 0xF06E0F;

// Texture t (0 .. 15): 64 x 64 PSMCT32 at block 0x1000 + 0x40 t, one grey texel of alpha 128.
u32 TexelOf(u32 t) {
  const u32 g = 0x50 + 0x08 * t;
  return 0x80000000u | g << 16 | g << 8 | g;
}
u64 Tex0Of(u32 t) {
  return (0x1000 + 0x40 * t) | u64{1} << 14 | u64{6} << 26 | u64{6} << 30 | u64{1} << 34;  // TCC 1, MODULATE
}

// Both template tables: row i of the style-1 table names texture i, of the other table 8 + i;
// every row 8 x 8 pixels (128 in 1/16 pixel), texels (0, 0) to (8, 8).
void PutTemplates(gs::Gs& gs) {
  for (u32 t = 0; t < 16; ++t) {
    const u32 row = (t < 8 ? game::kFramePiecesStyle1 : game::kFramePiecesOther) + 32 * (t % 8);
    Put64(row, Tex0Of(t));
    Put16(row + 8, 128);
    Put16(row + 10, 128);
    PutWords(row + 12, {0, 0, 8, 8, 0xEEEEEEEE});
    for (u32 y = 0; y < 64; ++y)
      for (u32 x = 0; x < 64; ++x) gs.memory.Write(0x1000 + 0x40 * t, 1, x, y, 0, TexelOf(t));
  }
  PutJumpTable(game::kPieceTable, {kPieces[0], kPieces[1], kPieces[2], kPieces[3], kPieces[4], kPieces[5], kPieces[6],
                             kPieces[7]});
}

// The GS's MODULATE of a grey texel by the vertex colour word, as the sprite writer splits it
// (red bits 16..23, green 8..15, blue 0..7); alpha 128 by the texel's 128.
u32 Modulated(u32 texel, u32 colour) {
  const u32 g = texel & 0xFF;
  auto m = [g](u32 c) { return std::min(255u, (g * c) >> 7); };
  return 0x80000000u | m(colour & 0xFF) << 16 | m((colour >> 8) & 0xFF) << 8 | m((colour >> 16) & 0xFF);
}

// A piece as the 100 x 60 box places it: whole pixels across, frame rows (lines halved) down.
struct Piece {
  u32 x0, y0, x1, y1;  // pixels, rows
};

struct Case {
  const char* name;
  i8 style;
  i8 highlight;
  std::array<Piece, 8> pieces;  // at loop index i
};

// The box (10, 20) .. (110, 80), border 8: corners 8 x 8 pixels (4 rows), the top-right corner at
// x = 102, the bottom-left at y = 72 (row 36); top and bottom edges 84 pixels wide, left and right
// edges 44 lines (22 rows) high; style 0 moves the bottom edge down and the right edge right by 48
// pixels (24 rows for y).
// clang-format off
const Case kCases[] = {
    {"style 1, piece 3 highlighted", 1, 3,
     {{{10, 10, 18, 14}, {102, 10, 110, 14}, {10, 36, 18, 40}, {102, 36, 110, 40},
       {18, 10, 102, 14}, {18, 36, 102, 40}, {10, 14, 18, 36}, {102, 14, 110, 36}}}},
    {"style 0, nothing highlighted", 0, -1,
     {{{10, 10, 18, 14}, {102, 10, 110, 14}, {10, 36, 18, 40}, {102, 36, 110, 40},
       {18, 10, 102, 14}, {18, 60, 102, 64}, {10, 14, 18, 36}, {150, 14, 158, 36}}}},
};
// clang-format on

struct Sent {
  u32 ra, qwc;
  std::vector<u32> words;
};

TEST(FrameBuilderChain, BoxThroughTheSpriteWriterAndDmaIntoTheGs) {
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kEightPieceFrame, game::kSpriteB, game::kSend232688});
    gs::Gs& gs = MenuGs();
    LayBuffers(0);
    PutTemplates(gs);
    Poison(kElement - 16, 256, 0x77);
    PutRecord(kElement, {F32(0, 10.0f), F32(4, 20.0f), F32(8, 110.0f), F32(12, 80.0f), F32(48, 128.0f),
                         U32(56, kZ), F32(68, 8.0f), U8(78, static_cast<u8>(k.style)),
                         U8(79, static_cast<u8>(k.highlight))});
    const MemorySnapshot element({{kElement - 16, 256}});
    // The send: the packet as it stands in the current buffer when the send starts it, then the
    // real send on DMA channel 2.
    std::vector<Sent> sent;
    StandIns s;
    const HostFunction send = GameFunction(game::kSend232688);
    ASSERT_NE(send, nullptr);
    s.Add(game::kSend232688, [&](lifted::Context& c) {
      const u32 qwc = static_cast<u32>(c.gpr[lifted::kA0]);
      const u32 base = BufferOf(Get32(game::kGifHalfIndex));
      sent.push_back({static_cast<u32>(c.gpr[lifted::kRa]), qwc, GetWords(base, 4 * qwc)});
      send(c);
    });
    Call(game::kEightPieceFrame, {kElement});
    gs.Finish();
    gs.FinishJobs();

    ASSERT_EQ(sent.size(), 8u);
    const u32 table_base = k.style == 1 ? 0 : 8;
    for (u32 i = 0; i < 8; ++i) {
      SCOPED_TRACE(i);
      const Piece& p = k.pieces[i];
      EXPECT_EQ(sent[i].ra, game::kAfterSprite) << "the sprite writer jumps to the send";
      EXPECT_EQ(sent[i].qwc, 9u);
      const DecodedGif d = DecodeGif(sent[i].words);
      EXPECT_EQ(d.walked, 9u);
      EXPECT_EQ(d.given, 9u);
      const u64 tex0 = Tex0Of(table_base + i);
      EXPECT_EQ(d.tags, (std::vector<std::vector<u32>>{{1, 0, 0, 0, 0, 1, 0xE}, {2, 1, 1, 0x116, 0, 3, 3, 1, 5}}));
      const u32 colour = static_cast<i32>(i) == k.highlight ? kHighlight : kNormal;
      const u32 r = colour >> 16, g = (colour >> 8) & 0xFF, b = colour & 0xFF;
      // Positions in 1/16 pixel on the menu's offsets (1728, 1936); y in lines, halved by the GS
      // coordinate: row * 16 + 0x7900.
      EXPECT_EQ(d.vertices,
                (std::vector<std::vector<u32>>{
                    // clang-format off
                    {6, static_cast<u32>(tex0), static_cast<u32>(tex0 >> 32)},
                    {0, 0, r, g, b, 128, 0x6C00 + 16 * p.x0, 0x7900 + 16 * p.y0, kZ, 0},
                    {128, 128, r, g, b, 128, 0x6C00 + 16 * p.x1, 0x7900 + 16 * p.y1, kZ, 0}}));
                    // clang-format on
    }
    EXPECT_EQ(Get32(game::kGifHalfIndex), 0u) << "eight flips";
    EXPECT_EQ(Get32(kD2Chcr) & 0x100, 0u) << "the last transfer has ended";
    EXPECT_EQ(element.Describe(), "") << "the element is only read";

    // The frame: each piece's rectangle in its texture's grey times its colour, the rest left.
    u32 wrong = 0, drawn = 0;
    for (u32 y = 0; y < kFrameHeight; ++y)
      for (u32 x = 0; x < kFrameWidth; ++x) {
        u32 want = kFill;
        for (u32 i = 0; i < 8; ++i) {
          const Piece& p = k.pieces[i];
          if (x >= p.x0 && x < p.x1 && y >= p.y0 && y < p.y1) {
            want = Modulated(TexelOf(table_base + i), static_cast<i32>(i) == k.highlight ? kHighlight : kNormal);
            ++drawn;
          }
        }
        const u32 got = FramePixel(gs, x, y);
        if (got != want && ++wrong <= 5)
          ADD_FAILURE() << "pixel (" << x << ", " << y << ") " << std::hex << got << " not " << want;
      }
    EXPECT_EQ(wrong, 0u);
    EXPECT_EQ(drawn, 2u * 100 * 4 + 2u * 8 * 22) << "the border's pixels, each in exactly one piece";
    if (k.style == 1) {
      EXPECT_EQ(FramePixel(gs, 60, 25), kFill) << "the box itself has no fill";
      EXPECT_EQ(FramePixel(gs, 105, 38), Modulated(TexelOf(3), kHighlight)) << "the highlighted corner";
    }
  }
}

}  // namespace
}  // namespace zo2zori::testing
