// The menu sprite primitive's packets drawn for real: each packet goes from guest memory through
// DMA channel 1 in chain mode and VIF1's DIRECTHL into the software GS, and every pixel of the
// frame is compared with the rectangle the block gives, for the opaque case and a FIX blend.
#include <gtest/gtest.h>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "host/gs/gs.h"
#include "host/kernel/devices.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kPacket = 0x00990000;
constexpr u32 kD1Chcr = 0x10009000, kD1Tadr = 0x10009030, kD1Qwc = 0x10009020;
constexpr u32 kFill = 0x11C0A090, kTexel = 0x80406020;
constexpr u32 kWidth = 640, kHeight = 224, kSheetBase = 0x1000;

struct Rect {
  u32 x, y, w, h;  // GS pixels and rows
};

class SpriteOnGs {
 public:
  SpriteOnGs() : gs_(Start()) {
    gs_.WriteRegister(0x4C, 0 | u64{10} << 16);                 // FRAME_1: base 0, width 640
    gs_.WriteRegister(0x18, 0x6C00 | u64{0x7900} << 32);        // XYOFFSET_1: the menu's offsets
    gs_.WriteRegister(0x4E, 0x50);                              // ZBUF_1
    gs_.WriteRegister(0x40, u64{kWidth - 1} << 16 | u64{kHeight - 1} << 48);
    for (u32 y = 0; y < 256; ++y) {
      for (u32 x = 0; x < 256; ++x) gs_.memory.Write(kSheetBase, 4, x, y, 0, kTexel);
    }
    for (u32 y = 0; y < kHeight; ++y) {
      for (u32 x = 0; x < kWidth; ++x) gs_.memory.Write(0, 10, x, y, 0, kFill);
    }
    // Texture entry 2: PSMCT32 256 x 256 at the sheet, TCC 1, modulate; TEX1 all ones (masked).
    Put64(game::kTextureList + 32, kSheetBase | u64{4} << 14 | u64{8} << 26 | u64{8} << 30 | u64{1} << 34);
    Put64(game::kTextureList + 40, 0);
  }
  // Writes one packet with the primitive, ends the chain after it and sends it on DMA channel 1.
  void Draw(float x0, float y0, float x1, float y1, u8 selectors, u8 fix, u8 blend) {
    FixtureHeap heap;
    const u32 block = heap.Record(96, {U32(0, 0), U32(4, 0), U32(8, 64), U32(12, 64), F32(16, x0), F32(20, y0),
                                       F32(24, 1.0f), F32(32, x1), F32(36, y1), F32(40, 1.0f), F32(48, 128.0f),
                                       F32(52, 128.0f), F32(56, 128.0f), F32(60, 128.0f), U8(64, selectors),
                                       U8(68, fix), U8(72, blend)});
    Put32(game::kPacketPointer, kPacket);
    Call(game::kSprite, {2, block, 1});
    PutWords(kPacket + 240, {0x70000000, 0, 0, 0});  // END
    Put32(kD1Qwc, 0);
    Put32(kD1Tadr, kPacket);
    Put32(kD1Chcr, 0x105);  // from memory, chain mode, start
    gs_.Finish();
    gs_.FinishJobs();
  }
  u32 Wrong(const Rect& r, u32 inside) const {
    u32 wrong = 0;
    for (u32 y = 0; y < kHeight; ++y) {
      for (u32 x = 0; x < kWidth; ++x) {
        const bool in = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
        wrong += (gs_.memory.Read(0, 10, x, y, 0) & 0xFFFFFF) != ((in ? inside : kFill) & 0xFFFFFF);
      }
    }
    return wrong;
  }

 private:
  static gs::Gs& Start() {
    ResetRuntime();
    UseGameFunctions();
    InstallDevices();
    return gs::TheGs();
  }
  gs::Gs& gs_;
};

TEST(MenuSpriteOnGs, AnOpaqueSpriteCoversItsRectangleInTheTexelColour) {
  SpriteOnGs scene;
  // x 100.7 .. 164.2 -> pixels 100 .. 163; y 80 .. 121 (half rows) -> GS rows 40 .. 59 (y1 odd: 60.5).
  scene.Draw(100.7f, 80.0f, 164.2f, 121.0f, 0x44, 0x80, 0);
  EXPECT_EQ(scene.Wrong({100, 40, 64, 21}, kTexel), 0u);
}

TEST(MenuSpriteOnGs, TheBlendFlagAndTheFixSelectorsBlendOverTheFrame) {
  SpriteOnGs scene;
  // A = Cs, B = 0, C = FIX, D = Cd: Cs * 64 / 128 + Cd per channel.
  scene.Draw(200.0f, 100.0f, 232.0f, 140.0f, 0x68, 0x40, 1);
  const u32 r = 0x20 / 2 + 0x90, g = 0x60 / 2 + 0xA0, b = 0x40 / 2 + 0xC0;
  EXPECT_EQ(scene.Wrong({200, 50, 32, 20}, r | g << 8 | b << 16), 0u);
}

}  // namespace
}  // namespace zo2zori::testing
