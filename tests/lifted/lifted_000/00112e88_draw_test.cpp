// A HUD number drawn on the software GS (generated/guest/lifted_000/00112e88.cpp): a number
// string runs with the real HUD packet routines, the scratchpad send, GIF DMA channel 2 and the
// GS; the drawing environment is set by an A+D packet of the test, with the HUD's window offset.
// The sheet is a 32-bit texture whose glyph cell differs from the texels around it, so the
// pixels show both the glyph's place (HUD pixels, half-height rows) and the cell it samples.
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

constexpr u32 kTexture = 0x2000;
constexpr u32 kCell = 0x80C08040, kAround = 0x80102030;

// The environment of these tests: a 256 x 256 32-bit frame at block 0 with the HUD's window
// offset, depth writes masked and depth ALWAYS, ALPHA_1 (Cs - Cd) x As / 128 + Cd; the packet pair.
void Environment() {
  SendAd({{u64{4} << 16, 0x4C}, {u64{1} << 32 | 200, 0x4E}, {0x6C00 | u64{0x7900} << 32, 0x18},
          {u64{255} << 16 | u64{255} << 48, 0x40}, {0x30000, 0x47}, {1, 0x1A}, {0x44, 0x42}});
  zo2zori::gs::TheGs().Finish();
  Put32(game::kBufferIndex, 0);
  Put32(game::kBufferStarts, 0x70001000);
  Put32(0x004407A4, 0x70002000);
}

u32 Wrong(u32 x0, u32 y0, u32 x1, u32 y1, u32 want) {
  u32 wrong = 0;
  for (u32 y = y0; y < y1; ++y) {
    for (u32 x = x0; x < x1; ++x) wrong += Pixel(x, y) != want;
  }
  return wrong;
}

void CallAndFinish(u32 routine, std::initializer_list<u64> args, float f12 = 0.0f) {
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  heads.Refill(1 << 20);
  SetArgs(ctx, args);
  SetFloatArg(ctx, 0, f12);
  CallGuest(ctx, routine);
  zo2zori::gs::TheGs().Finish();
}

TEST(HudPiecesOnTheGs, TheGaugeBarIsDrawnToItsFraction) {
  GuestTable table;
  for (u32 a : {game::kGauge, game::kSprite1144A0, game::kGifSend}) AddGameRow(table, a);
  table.Register();
  zo2zori::InstallDevices();
  zo2zori::gs::Gs& gs = zo2zori::gs::TheGs();
  for (u32 y = 0; y < 256; ++y) {
    for (u32 x = 0; x < 256; ++x) gs.memory.Write(kTexture, 4, x, y, zo2zori::gs::kPsmCt32, kCell);
  }
  Environment();
  Put64(game::kHudSheet0, kTexture | u64{4} << 14 | u64{8} << 26 | u64{8} << 30 | u64{1} << 34);
  PutF32(0x0043D528, 0.0f);
  PutF32(0x0043D52C, 0.0f);
  PutF32(0x0043D530, 1.0f);
  PutWords(0x00500000, {0x80, 0x80, 0x80, 0x80});
  // A full bar of 100 pixels from x 20, 10 rows from row 40; half of it is drawn.
  PutWords(0x00500100, {0x6C00 + 16 * 20, 0x7900 + 16 * 40, 0, 0, 0x6C00 + 16 * 120, 0x7900 + 16 * 50, 0, 0});
  CallAndFinish(game::kGauge, {0x00500000, 0x00500100, 0}, 0.5f);
  EXPECT_EQ(Wrong(20, 40, 70, 50, kCell), 0u);
  EXPECT_EQ(Pixel(70, 45), 0u);
  EXPECT_EQ(Pixel(19, 45), 0u);
  EXPECT_EQ(Pixel(30, 50), 0u);
  EXPECT_EQ(Get32(game::kBufferIndex), 1u);
}

TEST(HudPiecesOnTheGs, TheBlackBoxCoversItsFixedRectangle) {
  GuestTable table;
  for (u32 a : {0x001143A0u, game::kFlat, game::kGifSend}) AddGameRow(table, a);
  table.Register();
  zo2zori::InstallDevices();
  zo2zori::gs::Gs& gs = zo2zori::gs::TheGs();
  for (u32 y = 0; y < 128; ++y) {
    for (u32 x = 0; x < 256; ++x) gs.memory.Write(0, 4, x, y, zo2zori::gs::kPsmCt32, 0x00FFFFFF);
  }
  Environment();
  StandIns s;  // the presets (their own packets go elsewhere) and the clear
  s.Add(game::kAlphaPreset);
  s.Add(game::kSetPixelTest);
  s.Add(game::kFill, [](Context& c) { PutWords(static_cast<u32>(c.gpr[lifted::kA0]), {0, 0, 0, 0}); });
  CallAndFinish(0x001143A0, {});
  // x 0x78c0 .. 0x7a80 is pixels 204 .. 231; y 0x7b20 .. 0x7ea0 is rows 34 .. 89.
  EXPECT_EQ(Wrong(204, 34, 232, 90, 0x80000000u), 0u);
  EXPECT_EQ(Pixel(203, 50), 0x00FFFFFFu);
  EXPECT_EQ(Pixel(232, 50), 0x00FFFFFFu);
  EXPECT_EQ(Pixel(210, 33), 0x00FFFFFFu);
  EXPECT_EQ(Pixel(210, 90), 0x00FFFFFFu);
}

TEST(HudNumberOnTheGs, TheGlyphOfTheDigitLandsAtItsPixelsFromItsCell) {
  GuestTable table;
  for (u32 a : {0x00112ED8u, game::kOpenHudPacket, game::kSend, game::kTexSetup, game::kGlyph, game::kGifSend})
    AddGameRow(table, a);
  table.Register();
  zo2zori::InstallDevices();
  zo2zori::gs::Gs& gs = zo2zori::gs::TheGs();
  // The cell of '1' in the first font: 36 x 28 texels at (36, 168).
  for (u32 y = 160; y < 204; ++y) {
    for (u32 x = 30; x < 80; ++x) {
      const bool cell = x >= 36 && x < 72 && y >= 168 && y < 196;
      gs.memory.Write(kTexture, 4, x, y, zo2zori::gs::kPsmCt32, cell ? kCell : kAround);
    }
  }
  SendAd({{u64{4} << 16, 0x4C}, {u64{1} << 32 | 200, 0x4E}, {0x6C00 | u64{0x7900} << 32, 0x18},
          {u64{255} << 16 | u64{255} << 48, 0x40}, {0x30000, 0x47}, {1, 0x1A}, {0x44, 0x42}});
  gs.Finish();
  Put32(game::kBufferIndex, 0);
  Put32(game::kBufferStarts, 0x70001000);
  Put32(0x004407A4, 0x70002000);
  // A 256 x 256 32-bit sheet with its alpha, MODULATE.
  Put64(game::kHudSheet0, kTexture | u64{4} << 14 | u64{8} << 26 | u64{8} << 30 | u64{1} << 34);
  PutWords(0x00500000, {0x80, 0x80, 0x80, 0x80});
  PutWords(0x00500010, {10, 20});
  PutString(0x00500020, "x1");  // the 'x' leaves one advance: '1' at x = 10 + 38
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  heads.Refill(1 << 20);
  SetArgs(ctx, {0x00500000, 0x00500010, 0x00500020});
  CallGuest(ctx, 0x00112ED8);
  gs.Finish();
  EXPECT_EQ(Get32(game::kBufferIndex), 1u);
  // 36 pixels from x = 48 and 14 rows from y = 20 / 2.
  u32 wrong = 0;
  for (u32 y = 10; y < 24; ++y) {
    for (u32 x = 48; x < 84; ++x) wrong += Pixel(x, y) != kCell;
  }
  EXPECT_EQ(wrong, 0u);
  EXPECT_EQ(Pixel(47, 15), 0u);
  EXPECT_EQ(Pixel(84, 15), 0u);
  EXPECT_EQ(Pixel(60, 9), 0u);
  EXPECT_EQ(Pixel(60, 24), 0u);
}

}  // namespace
