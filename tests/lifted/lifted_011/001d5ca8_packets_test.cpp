// The list panels' draws chained with the real menu draw services: the display-list section
// opener, the sprite and shaded-quad primitives and the section close write their packets into
// MenuDisplayList from fixture selections and values; the packets' texture entries, blend
// settings, texel coordinates, colours and GS coordinates (x * 16 + 0x6c00, y * 8 + 0x7900) are
// checked against the panels' positions, colours and alphas.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kPackets = 0x01C80000, kChain = 0x01C90000, kBlock = 0x01C10000, kLayout = 0x01C20860;
constexpr u64 kTex1 = 0x0000111100001111, kTex3 = 0x0000333300003333;

struct Chain {
  Rows rows{game::kColumnCreate, game::kColumnDraw, game::kRowCreate, game::kRowDraw,   game::kStripCreate,
            game::kStripDraw,    game::kBarCreate,  game::kBarDraw,   game::kCopyBlock, game::kOpenSection,
            game::kCloseSection, game::kSprite,     game::kQuad};
  StandIns s;
  explicit Chain(u32 slot) {
    s.Add(game::kSlotAllocate, StandIns::Returns(slot));
    s.Add(game::kAllocate, StandIns::Returns(kBlock));
    Put32(game::kPacketPointer, kPackets);
    Put32(game::kChainPointer, kChain);
    Put64(game::kTextureList + 16, kTex1);
    Put64(game::kTextureList + 24, 0x06);
    Put64(game::kTextureList + 48, kTex3);
    Put64(game::kTextureList + 56, 0x06);
    Put32(game::kItemWord, 0);
  }
};

struct Sprite {
  u64 tex0;
  u8 selector;
  u32 u0, v0, u1, v1;
  u32 rgba[4];
  i32 x0, y0, x1, y1;
};

u32 GsX(i32 x) { return static_cast<u32>(x * 16 + 0x6C00); }
u32 GsY(i32 y) { return static_cast<u32>(y * 8 + 0x7900); }

// One 240-byte sprite packet at p: blended, depth 1.0 at both corners.
void ExpectSprite(u32 p, const Sprite& w) {
  EXPECT_EQ(Get32(p), (1u << 28) | 14) << "DMA tag id 1";
  EXPECT_EQ(Get64(p + 48), w.tex0);
  EXPECT_EQ(Get64(p + 96), w.selector);
  EXPECT_EQ(Get64(p + 128), 0x60AF400000008001u) << "PRIM with alpha blending";
  EXPECT_EQ(GetWords(p + 144, 12), (std::vector<u32>{w.u0 * 16 + 8, w.v0 * 16 + 8, 0, 0, w.rgba[0], w.rgba[1],
                                                     w.rgba[2], w.rgba[3], GsX(w.x0), GsY(w.y0), 16, 0}));
  EXPECT_EQ(GetWords(p + 192, 12), (std::vector<u32>{w.u1 * 16, w.v1 * 16, 0, 0, w.rgba[0], w.rgba[1], w.rgba[2],
                                                     w.rgba[3], GsX(w.x1), GsY(w.y1), 16, 0}));
}

void ExpectSection(u32 packets_end) {
  EXPECT_EQ(Get32(kChain), (5u << 28) | 3) << "a CALL tag";
  EXPECT_EQ(Get32(kChain + 4), kPackets);
  EXPECT_EQ(Get64(kChain + 48), 0x30000u) << "TEST_1";
  EXPECT_EQ(Get64(kChain + 56), 0x47u);
  EXPECT_EQ(Get32(game::kPacketPointer), packets_end + 16);
  EXPECT_EQ(Get32(packets_end), 0x60000000u) << "the section's RET tag";
}

TEST(ListPanelPackets, ColumnHighlightDrawsTheSelectedColumnsFourSprites) {
  Chain f(46);
  Call(game::kColumnCreate, {}, Returns::kWord);
  Put8(kBlock + 0x4C4, 0);
  Put8(kBlock + 0x4C4 + 2, 1);
  PutF32(kBlock + 0x60 * 2 + 0x3C, 64.0f);
  PutF32(kBlock + 0x488 + 8, 96.0f);
  Call(game::kColumnDraw, {46});
  ExpectSection(kPackets + 4 * 240);
  ExpectSprite(kPackets, {kTex1, 0x44, 64, 144, 76, 156, {255, 134, 45, 96}, 152, 352, 164, 364});
  ExpectSprite(kPackets + 240, {kTex3, 0x48, 0, 200, 20, 220, {128, 128, 128, 64}, 148, 348, 168, 368});
  ExpectSprite(kPackets + 480, {kTex1, 0x44, 76, 144, 88, 156, {255, 134, 45, 96}, 192, 380, 204, 392});
  ExpectSprite(kPackets + 720, {kTex3, 0x48, 20, 200, 40, 220, {128, 128, 128, 64}, 188, 376, 208, 396});
}

TEST(ListPanelPackets, RowHighlightDrawsTheHighlightUnderTheGlowOfEachVisibleRow) {
  Chain f(47);
  PutRecord(kLayout, {F32(0, 20.0f), F32(4, 296.0f), F32(8, 36.0f), F32(12, 312.0f), F32(16, 16.0f), U32(32, 3),
                      U32(44, 47)});
  Call(game::kRowCreate, {kLayout}, Returns::kWord);
  Put8(kBlock + 1188, 0);
  Put8(kBlock + 1189, 1);
  PutF32(kBlock + 96 + 60, 40.0f);
  PutF32(kBlock + 1068 + 4, 70.0f);
  Call(game::kRowDraw, {47});
  ExpectSection(kPackets + 2 * 240);
  ExpectSprite(kPackets, {kTex1, 0x44, 48, 144, 64, 160, {255, 134, 45, 70}, 20, 312, 36, 328});
  ExpectSprite(kPackets + 240, {kTex3, 0x48, 72, 176, 96, 200, {128, 128, 128, 40}, 16, 308, 40, 332});
}

TEST(ListPanelPackets, SwatchStripDrawsFiveSwatchesColouredByTheirColumns) {
  Chain f(321);
  Put32(game::kItemWord, 2);  // block 1
  Call(game::kStripCreate);
  PutF32(kBlock + 60, 128.0f);
  PutF32(0x43FCA8, 1.25f);
  for (u32 w = 0; w < 15; ++w) Put32(game::kColourTableA + 64 + 4 * w, 8 * w + 4);
  Call(game::kStripDraw, {321});
  ExpectSection(kPackets + 5 * 240);
  for (u32 i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const i32 x = 48 + 56 * static_cast<i32>(i);
    const u32 r = (24 * i + 4) * 5 / 4, g = (24 * i + 12) * 5 / 4, b = (24 * i + 20) * 5 / 4;
    ExpectSprite(kPackets + 240 * i, {kTex1, 0x44, 5, 117, 55, 127, {r, g, b, 128}, x, 360, x + 36, 384});
  }
}

TEST(ListPanelPackets, ValueBarsDrawThreeShadedQuadsFromTheSelectedColumn) {
  Chain f(50);
  Put32(game::kItemWord, 1);  // block 0
  PutF32(0x43FCAC, 292.0f);
  Call(game::kBarCreate);
  PutF32(kBlock + 0x2C, 100.0f);
  PutF32(kBlock + 0x3C, 110.0f);
  Put32(game::kColumnWord, 4);
  Put32(game::kRowWord, 1);  // not read by the bars
  const u32 values[] = {0, 200, 37};
  for (u32 i = 0; i < 3; ++i) Put32(game::kColourTableA + 48 + 4 * i, values[i]);
  Call(game::kBarDraw, {50});
  ExpectSection(kPackets + 3 * 336);
  const u32 left[3][3] = {{245, 9, 23}, {8, 163, 79}, {49, 26, 212}};
  const u32 right[3][3] = {{249, 131, 26}, {139, 210, 66}, {37, 117, 217}};
  for (u32 i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const u32 p = kPackets + 336 * i;
    EXPECT_EQ(Get32(p), (1u << 28) | 20);
    EXPECT_EQ(Get64(p + 48), kTex1);
    EXPECT_EQ(Get64(p + 96), 0x44u);
    EXPECT_EQ(Get64(p + 128), 0xC0AE400000008001u) << "PRIM with alpha blending";
    const i32 y0 = 292 + 16 * static_cast<i32>(i), y1 = 308 + 16 * static_cast<i32>(i);
    const i32 x1 = 64 + static_cast<i32>(values[i]);
    struct Corner {
      u32 u, v;
      const u32* colour;
      u32 alpha;
      i32 x, y;
    };
    const Corner corners[4] = {{5 * 16 + 8, 117 * 16 + 8, left[i], 100, 64, y0},
                               {55 * 16, 127 * 16, left[i], 100, 64, y1},
                               {55 * 16, 127 * 16, right[i], 110, x1, y0},
                               {55 * 16, 127 * 16, right[i], 110, x1, y1}};
    for (u32 k = 0; k < 4; ++k) {
      const Corner& w = corners[k];
      EXPECT_EQ(GetWords(p + 144 + 48 * k, 12),
                (std::vector<u32>{w.u, w.v, 0, 0, w.colour[0], w.colour[1], w.colour[2], w.alpha, GsX(w.x),
                                  GsY(w.y), 16, 0}))
          << k;
    }
  }
}

}  // namespace
}  // namespace zo2zori::testing
