// The window bar and the translucent rectangle of the script text overlay slice (generated/guest/lifted_008/
// 001a02d0.cpp) drawn on the software GS through the real alpha blend set-up, the real sprite
// routine, the real sends and GIF DMA channel 2. The drawing environment is set by an A+D packet of the
// test; the expected pixels follow the game's corner convention (x * 16 + 0x6C00, y * 16 +
// 0x7900, the window offset at that origin) and the GS blend (Cs - Cd) x As / 128 + Cd.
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

// A 256 x 256 32-bit frame at block 0 with the window offset at (1728, 1936), depth writes masked
// and ALWAYS, ALPHA_1 (Cs - Cd) x As / 128 + Cd.
zo2zori::gs::Gs& Environment() {
  zo2zori::InstallDevices();
  zo2zori::gs::Gs& gs = zo2zori::gs::TheGs();
  SendAd({{u64{4} << 16, 0x4C}, {u64{1} << 32 | 200, 0x4E}, {u64{0x7900} << 32 | 0x6C00, 0x18},
          {u64{255} << 16 | u64{255} << 48, 0x40}, {0x30000, 0x47}, {1, 0x1A}, {0x44, 0x42}});
  gs.Finish();
  Put32(game::kBufferIndex, 0);
  Put32(game::kBufferStarts, 0x70001000);
  Put32(game::kBufferStarts + 4, 0x70002000);
  return gs;
}

TEST(RectangleOnTheGs, OpaqueAndHalfAlphaRectangles) {
  GuestTable table;
  for (u32 a : {0x001A0CC8u, game::kAlphaPreset, game::kSendMain, game::kGifSend, game::kFlushCache})
    AddGameRow(table, a);
  table.Register();
  zo2zori::gs::Gs& gs = Environment();
  struct Case {
    u32 x, y, w, h, rgb, alpha, pixel;
  };
  // Over the black frame (pixels A, B, G, R from the top byte down): opaque gives the colour with
  // its alpha; alpha 0x40 halves it; only the low byte of 0x180 reaches the GS.
  const Case cases[] = {{10, 20, 12, 6, 0xC08040, 0x80, 0x804080C0}, {40, 50, 8, 10, 0xC08040, 0x40, 0x40204060},
                        {60, 70, 4, 4, 0xFF0000, 0x180, 0x800000FF}};
  u32 index = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.x);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    heads.Refill(1 << 20);
    SetArgs(ctx, {k.x, k.y, k.w, k.h, k.rgb, k.alpha});
    CallGuest(ctx, 0x001A0CC8);
    gs.Finish();
    index ^= 1;
    EXPECT_EQ(Get32(game::kBufferIndex), index);
    u32 wrong = 0;
    for (u32 y = k.y; y < k.y + k.h; ++y)
      for (u32 x = k.x; x < k.x + k.w; ++x) wrong += Pixel(x, y) != k.pixel;
    EXPECT_EQ(wrong, 0u) << std::hex << Pixel(k.x, k.y);
    for (u32 x = k.x; x < k.x + k.w; ++x) {
      EXPECT_EQ(Pixel(x, k.y - 1), 0u);
      EXPECT_EQ(Pixel(x, k.y + k.h), 0u);
    }
    for (u32 y = k.y; y < k.y + k.h; ++y) {
      EXPECT_EQ(Pixel(k.x - 1, y), 0u);
      EXPECT_EQ(Pixel(k.x + k.w, y), 0u);
    }
  }
}

// The bar: three textured sprites over x to x + 496 (cut at the frame's scissor) and y to y + h,
// from an 8-bit texture of one palette colour laid at the bar's texture blocks.
TEST(WindowBarOnTheGs, CoversItsRowsAtEachHeight) {
  GuestTable table;
  for (u32 a :
       {game::kWindowBar, game::kSetUpSprite, game::kAlphaPreset, game::kSendMain, game::kGifSend, game::kFlushCache})
    AddGameRow(table, a);
  table.Register();
  zo2zori::gs::Gs& gs = Environment();
  for (u32 y = 0; y < 128; ++y)
    for (u32 x = 0; x < 128; ++x) gs.memory.Write(0x3940, 2, x, y, zo2zori::gs::kPsmT8, 5);
  gs.memory.Write(0x3FC0, 1, 5, 0, zo2zori::gs::kPsmCt32, 0x80FFFFFF);
  PutF32(0x0043F850, 1.0f);
  PutF32(0x0043F854, 0.0f);
  PutF32(0x0043F858, 0.0f);
  PutF32(0x0043F85C, 0.25f);
  PutF32(0x0043F860, 0.75f);
  PutF32(0x0043F864, 1.0f);
  struct Case {
    u32 x, y, h;
  };
  for (const Case& k : {Case{8, 40, 16}, Case{20, 100, 64}, Case{4, 200, 0}}) {
    SCOPED_TRACE(k.y);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    heads.Refill(1 << 20);
    SetArgs(ctx, {k.x, k.y, k.h});
    CallGuest(ctx, game::kWindowBar);
    gs.Finish();
    u32 empty = 0;
    for (u32 y = k.y; y < k.y + k.h; ++y)
      for (u32 x = k.x; x < 256; ++x) empty += Pixel(x, y) == 0;
    EXPECT_EQ(empty, 0u);
    for (u32 x = k.x; x < 256; ++x) {
      EXPECT_EQ(Pixel(x, k.y - 1), 0u) << x;
      EXPECT_EQ(Pixel(x, k.y + k.h), 0u) << x;
    }
    for (u32 y = k.y; y < k.y + k.h; ++y) EXPECT_EQ(Pixel(k.x - 1, y), 0u) << y;
  }
  // The borderless bit draws nothing.
  Context ctx = NewGuestContext();
  SetArgs(ctx, {8, 170, 0x110});
  CallGuest(ctx, game::kWindowBar);
  gs.Finish();
  u32 drawn = 0;
  for (u32 y = 170; y < 200; ++y)
    for (u32 x = 0; x < 256; ++x) drawn += Pixel(x, y) != 0;
  EXPECT_EQ(drawn, 0u);
}

}  // namespace
