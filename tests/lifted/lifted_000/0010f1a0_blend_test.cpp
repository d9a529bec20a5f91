// Tests of the full-screen blend passes of generated/guest/lifted_000/0010f1a0.cpp, through the
// real DMA channel 2, GIF and software GS: one frame buffer laid over the other at the fixed
// weight 48/128, the upper-into-lower pass taking its texture one line lower, the context-1
// registers left behind, and the wait until the channel has ended.
#include <gtest/gtest.h>

#include "generated/guest/names.h"
#include "host/gs/gs.h"
#include "host/kernel/devices.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kLowerIntoUpper = 0x001126C8, kUpperIntoLower = 0x001123E0;

u32 Rgba(u32 r, u32 g, u32 b, u32 a) { return r | g << 8 | b << 16 | a << 24; }
// Cd + (Cs - Cd) x 48 / 128 per channel, as the GS blends.
u32 Blend(u32 cs, u32 cd) {
  const i32 d = static_cast<i32>(cs) - static_cast<i32>(cd);
  return static_cast<u32>(static_cast<i32>(cd) + ((d * 48) >> 7));
}

class BlendPasses : public ::testing::Test {
 protected:
  void SetUp() override {
    for (u32 a : {kLowerIntoUpper, kUpperIntoLower, game::kFlushCache}) AddGameRow(table_, a);
    table_.Register();
    zo2zori::InstallDevices();
  }
  static void Fill(u32 page, u32 (*colour)(u32 y)) {
    zo2zori::gs::Gs& gs = zo2zori::gs::TheGs();
    for (u32 y = 0; y < 224; ++y) {
      for (u32 x = 0; x < 640; ++x) gs.memory.Write(page * 32, 10, x, y, 0, colour(y));
    }
  }
  static u32 Pixel(u32 page, u32 x, u32 y) { return zo2zori::gs::TheGs().memory.Read(page * 32, 10, x, y, 0); }
  static void Run(u32 routine) {
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    CallGuest(ctx, routine);
    EXPECT_EQ(Get32(0x1000A000) & 0x100, 0u) << "returns after the transfer has ended";
    EXPECT_FALSE(heads.Heads().empty());
    for (u32 h : heads.Heads()) EXPECT_EQ(h, routine + 24);
    zo2zori::gs::TheGs().Finish();
  }
  GuestTable table_;
};

TEST_F(BlendPasses, PageZeroIsLaidOverPageSeventyAtFortyEightOf128) {
  Fill(0, [](u32) { return Rgba(200, 100, 0, 0x80); });
  Fill(70, [](u32) { return Rgba(0, 100, 200, 0x80); });
  Run(kLowerIntoUpper);
  const u32 want = Rgba(Blend(200, 0), Blend(100, 100), Blend(0, 200), 0x80);
  for (const auto& [x, y] : {std::pair{0u, 0u}, std::pair{639u, 0u}, std::pair{320u, 112u}, std::pair{639u, 223u}}) {
    EXPECT_EQ(Pixel(70, x, y), want) << x << "," << y;
  }
  EXPECT_EQ(Pixel(0, 5, 5), Rgba(200, 100, 0, 0x80)) << "the source is left alone";
  const zo2zori::gs::Gs& gs = zo2zori::gs::TheGs();
  EXPECT_EQ(gs.contexts[0].frame, 0x000A0046u);
  EXPECT_EQ(gs.contexts[0].alpha, 0x0000003000000064ull);
  EXPECT_EQ(gs.contexts[0].tex0 & 0x3FFF, 0u);
  EXPECT_EQ(gs.contexts[0].xyoffset, 0u);
  EXPECT_EQ(gs.texa, 0x0000008000000080ull);
}

TEST_F(BlendPasses, PageSeventyIsLaidOverPageZeroOneLineHigher) {
  Fill(70, [](u32 y) { return Rgba(y, 255 - y, 7, 0x80); });
  Fill(0, [](u32) { return Rgba(0, 0, 0, 0x80); });
  Run(kUpperIntoLower);
  for (u32 y : {0u, 1u, 100u, 222u}) {
    EXPECT_EQ(Pixel(0, 17, y), Rgba(Blend(y + 1, 0), Blend(254 - y, 0), Blend(7, 0), 0x80)) << "line " << y;
  }
  EXPECT_EQ(zo2zori::gs::TheGs().contexts[0].frame, 0x000A0000u);
  EXPECT_EQ(zo2zori::gs::TheGs().contexts[0].tex0 & 0x3FFF, 2240u);
}

}  // namespace
