// A reticle sprite drawn on the software GS (generated/guest/lifted_004/00158638.cpp): the
// sprite list and the sprite packet run with the real scratchpad send, GIF DMA channel 2 and the
// GS; the drawing environment is set by an A+D packet of the test. Expected pixels follow the
// template's corner offsets (GS 12.4 units) and the texture's colour under DECAL with full alpha.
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

TEST(ReticleOnTheGs, TheSpriteCoversItsCornersInTheTexturesColour) {
  GuestTable table;
  for (u32 a : {game::kSpriteList, game::kSpriteSend, game::kGifSend}) AddGameRow(table, a);
  table.Register();
  zo2zori::InstallDevices();
  zo2zori::gs::Gs& gs = zo2zori::gs::TheGs();
  for (u32 y = 0; y < 16; ++y) {
    for (u32 x = 0; x < 16; ++x) gs.memory.Write(kTexture, 1, x, y, zo2zori::gs::kPsmCt32, 0x80C08040);
  }
  // A 256 x 256 32-bit frame at block 0, no window offset, depth writes masked, depth ALWAYS,
  // ALPHA_1 (Cs - Cd) x As / 128 + Cd.
  SendAd({{u64{4} << 16, 0x4C}, {u64{1} << 32 | 200, 0x4E}, {0, 0x18}, {u64{255} << 16 | u64{255} << 48, 0x40},
          {0x30000, 0x47}, {1, 0x1A}, {0x44, 0x42}});
  gs.Finish();
  Put32(game::kBufferIndex, 0);
  Put32(game::kBufferStarts, 0x70001000);
  Put32(game::kBufferStarts + 4, 0x70002000);
  // The template: white, UV (0, 0) to (16, 16) texels, corners -160, -80 and +160, +80 about the
  // point, a 16 x 16 32-bit texture with its alpha, DECAL.
  constexpr u32 kTemplate = 0x003C9800;
  const u64 tex0 = kTexture | u64{1} << 14 | u64{4} << 26 | u64{4} << 30 | u64{1} << 34 | u64{1} << 35;
  PutRecord(kTemplate, {U32(0, 0x80), U32(4, 0x80), U32(8, 0x80), U32(12, 0x80), U64(16, 0),
                        U64(24, u64{256} << 32 | 256), U32(32, static_cast<u32>(-160)), U32(36, static_cast<u32>(-80)),
                        U32(48, 160), U32(52, 80), U64(64, tex0)});
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  heads.Refill(1 << 20);
  SetArgs(ctx, {128 * 16, 128 * 16, kTemplate, 1});  // the point at pixel (128, 128)
  CallGuest(ctx, game::kSpriteList);
  gs.Finish();
  EXPECT_EQ(Get32(game::kBufferIndex), 1u);
  // Pixels 118 .. 137 by 123 .. 132 are drawn; the rows and columns beside them are not.
  u32 wrong = 0;
  for (u32 y = 123; y < 133; ++y) {
    for (u32 x = 118; x < 138; ++x) wrong += Pixel(x, y) != 0x80C08040u;
  }
  EXPECT_EQ(wrong, 0u);
  EXPECT_EQ(Pixel(117, 128), 0u);
  EXPECT_EQ(Pixel(138, 128), 0u);
  EXPECT_EQ(Pixel(128, 122), 0u);
  EXPECT_EQ(Pixel(128, 133), 0u);
}

}  // namespace
