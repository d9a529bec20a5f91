// The 2D blits of the area-map slice (generated/guest/lifted_007/0019b800.cpp) drawn on the
// software GS: the sprite blit through the real textured blit, and the sprite blit with its
// texture set-up, each with the real scratchpad send and GIF DMA channel 2. The drawing
// environment is set by an A+D packet of the test; the expected pixels follow the game's screen
// convention (x * 16 + 0x6C00, halved y * 16 + 0x7900, with the window offset at that origin).
// The printer's glyph uploads run through the real GS library's transfer routines into GS memory,
// compared texel by texel with the image and colour table in main memory.
#include <gtest/gtest.h>

#include "generated/guest/names.h"
#include "host/gs/gs.h"
#include "host/kernel/devices.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/gs_packets.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/memory.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kTexture = 0x2000;  // texture base block
constexpr u32 kRecords = 0x00500000;

// A 256 x 256 32-bit frame at block 0 with the window offset at the 2D layer's origin (1728,
// 1936), depth writes masked and ALWAYS, ALPHA_1 (Cs - Cd) x As / 128 + Cd; a 16 x 16 texture of
// one colour at kTexture.
zo2zori::gs::Gs& Environment() {
  zo2zori::InstallDevices();
  zo2zori::gs::Gs& gs = zo2zori::gs::TheGs();
  for (u32 y = 0; y < 16; ++y) {
    for (u32 x = 0; x < 16; ++x) gs.memory.Write(kTexture, 1, x, y, zo2zori::gs::kPsmCt32, 0x80C08040);
  }
  SendAd({{u64{4} << 16, 0x4C}, {u64{1} << 32 | 200, 0x4E}, {u64{0x7900} << 32 | 0x6C00, 0x18},
          {u64{255} << 16 | u64{255} << 48, 0x40}, {0x30000, 0x47}, {1, 0x1A}, {0x44, 0x42}});
  gs.Finish();
  Put32(game::kBufferIndex, 0);
  Put32(game::kBufferStarts, 0x70001000);
  Put32(game::kBufferStarts + 4, 0x70002000);
  return gs;
}

// Pixels inside [x0, x1) x [y0, y1) hold `inside`; the rows and columns just outside hold 0.
void ExpectRectangle(u32 x0, u32 y0, u32 x1, u32 y1, u32 inside) {
  u32 wrong = 0;
  for (u32 y = y0; y < y1; ++y) {
    for (u32 x = x0; x < x1; ++x) wrong += Pixel(x, y) != inside;
  }
  EXPECT_EQ(wrong, 0u);
  for (u32 x = x0; x < x1; ++x) {
    EXPECT_EQ(Pixel(x, y0 - 1), 0u) << x;
    EXPECT_EQ(Pixel(x, y1), 0u) << x;
  }
  for (u32 y = y0; y < y1; ++y) {
    EXPECT_EQ(Pixel(x0 - 1, y), 0u) << y;
    EXPECT_EQ(Pixel(x1, y), 0u) << y;
  }
}

TEST(BlitsOnTheGs, TheSpriteBlitCoversItsHalvedRectangleInTheTexturesColour) {
  GuestTable table;
  for (u32 a : {game::kSpriteBlit, game::kBlit, game::kGifSend}) AddGameRow(table, a);
  table.Register();
  zo2zori::gs::Gs& gs = Environment();
  // A 16 x 16 32-bit texture with its alpha, DECAL; colour 0x80 each.
  const u64 tex0 = kTexture | u64{1} << 14 | u64{4} << 26 | u64{4} << 30 | u64{1} << 34 | u64{1} << 35;
  PutWords(kRecords, {0x80, 0x80, 0x80, 0x80});
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  heads.Refill(1 << 20);
  SetArgs(ctx, {10, 20, 20, 16, tex0, kRecords});  // x 10, 448-line y 20, 20 x 16
  SetFloatArg(ctx, 0, 0);
  SetFloatArg(ctx, 1, 0);
  CallGuest(ctx, game::kSpriteBlit);
  gs.Finish();
  EXPECT_EQ(Get32(game::kBufferIndex), 1u);
  ExpectRectangle(10, 10, 30, 18, 0x80C08040u);  // frame lines 10 to 17
}

TEST(BlitsOnTheGs, TheSetUpSpriteDrawsAnUntexturedSpriteInItsColour) {
  GuestTable table;
  for (u32 a : {game::kSetUpSprite, game::kGifSend}) AddGameRow(table, a);
  table.Register();
  zo2zori::gs::Gs& gs = Environment();
  PutWords(kRecords, {0x40, 0x80, 0xC0, 0x80});
  PutWords(kRecords + 0x100,
           {0x6C00 + 16 * 40, 0x7900 + 16 * 30, 0xFFFFF0, 16, 0x6C00 + 16 * 52, 0x7900 + 16 * 36, 0xFFFFF0, 16});
  PutWords(kRecords + 0x200, {0, 0, 0, 0});
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  heads.Refill(1 << 20);
  SetArgs(ctx, {kRecords, kRecords + 0x100, 0, kRecords + 0x200, 0x30234000, 1});
  CallGuest(ctx, game::kSetUpSprite);
  gs.Finish();
  EXPECT_EQ(Get32(game::kBufferIndex), 1u);
  ExpectRectangle(40, 30, 52, 36, 0x80C08040u);
}

}  // namespace

namespace {

// The glyph uploads through the real GS library's transfer record and send and GIF DMA channel
// 2: the image lands in the glyph block as 8-bit texels at (0, 0), the colour table in its block
// as 16 x 16 32-bit entries, each byte as it was in main memory.
struct UploadCase {
  const char* name;
  u32 routine;
  u32 a0, a1, a2;
  u32 image, width, height;  // the image expected in block 0x3b20
  u32 table;                 // the table expected in block 0x3ffc; 0: none sent
};

TEST(GlyphUploadsOnTheGs, ImageAndColourTableLandInTheirBlocks) {
  constexpr u32 kBank = 0x00A00000, kImage = 0x00600000, kTable = 0x00610000;
  const UploadCase cases[] = {
      {"24 x 24 glyph with its table", 0x0019F648, kImage, kTable, 0x11, kImage, 24, 24, kTable},
      {"16 x 24 glyph, no table", 0x0019F648, kImage, kTable, 0x20, kImage, 16, 24, 0},
      {"small glyph 3 with table A", 0x0019F778, 3, 1, 0, kBank + 0xBA000 + 3 * 256, 16, 16, kBank},
  };
  for (const UploadCase& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    for (u32 a : {k.routine, 0x00281F50u, 0x00282278u, 0x002833A0u, 0x0029E158u}) AddGameRow(table, a);
    table.Register();
    zo2zori::InstallDevices();
    zo2zori::gs::Gs& gs = zo2zori::gs::TheGs();
    for (u32 y = 0; y < 32; ++y) {
      for (u32 x = 0; x < 32; ++x) gs.memory.Write(0x3B20, 1, x, y, zo2zori::gs::kPsmT8, 0xEE);
    }
    for (u32 y = 0; y < 16; ++y) {
      for (u32 x = 0; x < 16; ++x) gs.memory.Write(0x3FFC, 1, x, y, zo2zori::gs::kPsmCt32, 0xDEADBEEF);
    }
    Put32(game::kFontBank, kBank);
    // The transfer record builder's size table entries of the two formats used: its 32-bit and
    // its 8-bit case.
    Put32(0x0043AE70 + 4 * 0, 0x00281FBC);
    Put32(0x0043AE70 + 4 * 19, 0x00281FE8);
    for (u32 n = 0; n < k.width * k.height; n += 4) {
      const u32 b = n * 37 + 11;
      Put32(k.image + n, (b & 0xFF) | ((b + 37) & 0xFF) << 8 | ((b + 74) & 0xFF) << 16 | ((b + 111) & 0xFF) << 24);
    }
    for (u32 n = 0; n < 256; ++n)
      Put32((k.table != 0 ? k.table : kTable) + 4 * n, 0x01000000u * (n & 0x7F) + n * 0x010203);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    heads.Refill(1 << 20);
    SetArgs(ctx, {k.a0, k.a1, k.a2});
    CallGuest(ctx, k.routine);
    gs.Finish();
    u32 wrong = 0;
    for (u32 y = 0; y < 32; ++y) {
      for (u32 x = 0; x < 32; ++x) {
        const bool inside = x < k.width && y < k.height;
        const u32 expected = inside ? Get8(k.image + y * k.width + x) : 0xEE;
        wrong += gs.memory.Read(0x3B20, 1, x, y, zo2zori::gs::kPsmT8) != expected;
      }
    }
    EXPECT_EQ(wrong, 0u);
    wrong = 0;
    for (u32 y = 0; y < 16; ++y) {
      for (u32 x = 0; x < 16; ++x) {
        const u32 expected = k.table != 0 ? Get32(k.table + 4 * (y * 16 + x)) : 0xDEADBEEF;
        wrong += gs.memory.Read(0x3FFC, 1, x, y, zo2zori::gs::kPsmCt32) != expected;
      }
    }
    EXPECT_EQ(wrong, 0u);
  }
}

}  // namespace
