// The menu sprite-font string drawer drawn for real: a string of a letter, a narrow digit and an
// icon goes through the real menu sprite primitive into the display-list packet, from there
// through DMA channel 1 in chain mode and VIF1's DIRECTHL into the software GS. Every pixel of
// the frame is checked: inside each glyph's rectangle (the drawer's advance rules: the letter at x
// 100-112, the '1' four units into its cell at 116-120, the icon at 124-140 and 8 lines up) its
// texel column lies in the glyph's cell and its sheet is the glyph's; elsewhere the frame keeps its
// fill.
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

constexpr u32 kPacket = 0x00990000, kParams = 0x01C80000, kText = 0x01C80100;
constexpr u32 kD1Chcr = 0x10009000, kD1Tadr = 0x10009030, kD1Qwc = 0x10009020;
constexpr u32 kFill = 0x11C0A090;
constexpr u32 kWidth = 640, kHeight = 224, kFont = 0x1000, kIcons = 0x1400;

struct Glyph {
  u32 x, y, w, h;  // GS pixels and rows
  u32 u0, u1;      // the cell's texel columns
  u32 sheet;       // blue of the sheet's texels
};

TEST(MenuFontOnGs, AStringOfThreeClassesCoversItsGlyphCells) {
  ResetRuntime();
  UseGameFunctions();
  InstallDevices();
  gs::Gs& gs = gs::TheGs();
  gs.WriteRegister(0x4C, 0 | u64{10} << 16);           // FRAME_1: base 0, width 640
  gs.WriteRegister(0x18, 0x6C00 | u64{0x7900} << 32);  // XYOFFSET_1: the menu's offsets
  gs.WriteRegister(0x4E, 0x50);                        // ZBUF_1
  gs.WriteRegister(0x40, u64{kWidth - 1} << 16 | u64{kHeight - 1} << 48);
  // Texels: red = column, green = row, blue = the sheet's mark.
  for (u32 y = 0; y < 256; ++y) {
    for (u32 x = 0; x < 256; ++x) {
      gs.memory.Write(kFont, 4, x, y, 0, 0x80000000u | 0x40u << 16 | y << 8 | x);
      gs.memory.Write(kIcons, 4, x, y, 0, 0x80000000u | 0xC0u << 16 | y << 8 | x);
    }
  }
  for (u32 y = 0; y < kHeight; ++y) {
    for (u32 x = 0; x < kWidth; ++x) gs.memory.Write(0, 10, x, y, 0, kFill);
  }
  const u64 tex0 = u64{4} << 14 | u64{8} << 26 | u64{8} << 30 | u64{1} << 34;  // PSMCT32 256 x 256, TCC 1
  Put64(game::kTextureList + 16, kFont | tex0);
  Put64(game::kTextureList + 24, 0);
  Put64(game::kTextureList + 32, kIcons | tex0);
  Put64(game::kTextureList + 40, 0);
  for (u32 b = 0x21; b <= 0x5F; ++b) Put32(game::kCodeTable + 4 * (b - 0x21), 0x001BA0A8);
  PutBytes(kText, {'A', '1', 0xB2, 0});
  PutRecord(kParams, {F32(0, 100), F32(4, 40), F32(8, 1), F32(16, 128), F32(20, 128), F32(24, 128), F32(28, 128),
                      U64(32, 0x44), U8(36, 0x80), F32(40, 0), U32(44, kText), U8(48, 1), U8(49, 0)});
  Put32(game::kPacketPointer, kPacket);
  EXPECT_EQ(Call(game::kDrawText, {kParams}, Returns::kWord).Word(), 40);
  ASSERT_EQ(Get32(game::kPacketPointer), kPacket + 3 * 240);
  PutWords(kPacket + 3 * 240, {0x70000000, 0, 0, 0});  // END
  Put32(kD1Qwc, 0);
  Put32(kD1Tadr, kPacket);
  Put32(kD1Chcr, 0x105);
  gs.Finish();
  gs.FinishJobs();

  // y 40 .. 56 -> rows 20 .. 28; the icon's 32 .. 48 -> rows 16 .. 24.
  const Glyph glyphs[3] = {{100, 20, 12, 8, 0, 12, 0x40},
                           {116, 20, 4, 8, 76, 80, 0x40},
                           {124, 16, 16, 8, 16, 32, 0xC0}};
  u32 wrong = 0, inside = 0;
  for (u32 y = 0; y < kHeight; ++y) {
    for (u32 x = 0; x < kWidth; ++x) {
      const u32 p = gs.memory.Read(0, 10, x, y, 0) & 0xFFFFFF;
      const Glyph* in = nullptr;
      for (const Glyph& g : glyphs) {
        if (x >= g.x && x < g.x + g.w && y >= g.y && y < g.y + g.h) in = &g;
      }
      bool ok;
      if (in == nullptr) {
        ok = p == (kFill & 0xFFFFFF);
      } else {
        ++inside;
        ok = (p & 0xFF) >= in->u0 && (p & 0xFF) < in->u1 && (p >> 16) == in->sheet;
      }
      if (!ok && ++wrong < 6) ADD_FAILURE() << x << "," << y << " " << std::hex << p;
    }
  }
  EXPECT_EQ(wrong, 0u);
  EXPECT_EQ(inside, 12u * 8 + 4 * 8 + 16 * 8);
}

}  // namespace
}  // namespace zo2zori::testing
