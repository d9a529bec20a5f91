// A menu text object's glyph drawn for real: the ASCII draw builds its chain section, CALL tag,
// two glyph sprite packets and RET through the real menu display list routines; the chain goes
// from guest memory through DMA channel 1 and VIF1's DIRECTHL into the software GS over a font
// page and palette laid in GS memory by hand (the page upload itself is a stand-in). Every pixel
// of the frame is compared with the shadow (one pixel right and half a GS row down, subtracted)
// and the glyph (added) of the cell's rectangle.
#include <gtest/gtest.h>

#include <sstream>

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

constexpr u32 kChain = 0x00980000, kPackets = 0x00990000, kPack = 0x00700000;
constexpr u32 kD1Chcr = 0x10009000, kD1Tadr = 0x10009030, kD1Qwc = 0x10009020;
constexpr u32 kWidth = 640, kHeight = 224;
constexpr u32 kFill = 0x00808080, kInk = 0x80102040;  // ink: R 0x40, G 0x20, B 0x10, A 0x80

gs::Gs& Start() {
  ResetRuntime();
  UseGameFunctions();
  InstallDevices();
  return gs::TheGs();
}

TEST(TextObjectOnGs, TheGlyphAndItsShadowOverTheFrame) {
  gs::Gs& gs = Start();
  StandIns s;
  s.Add(game::kLinkPicture);
  gs.WriteRegister(0x4C, 0 | u64{10} << 16);           // FRAME_1: base 0, width 640
  gs.WriteRegister(0x18, 0x6C00 | u64{0x7900} << 32);  // XYOFFSET_1: the menu's offsets
  gs.WriteRegister(0x4E, 0x50);                        // ZBUF_1
  gs.WriteRegister(0x40, u64{kWidth - 1} << 16 | u64{kHeight - 1} << 48);
  for (u32 y = 0; y < kHeight; ++y) {
    for (u32 x = 0; x < kWidth; ++x) gs.memory.Write(0, 10, x, y, 0, kFill);
  }
  // The font page (PSMT4 at 0x2d40, 256 wide): index 1 in cell 4 (u 48..59, v 0..23), 0 elsewhere;
  // the palette at 0x3c85: 0 transparent, 1 the ink.
  for (u32 y = 0; y < 256; ++y) {
    for (u32 x = 0; x < 256; ++x) gs.memory.Write(0x2D40, 4, x, y, 0x14, x >= 48 && x < 60 && y < 24 ? 1 : 0);
  }
  for (u32 i = 0; i < 16; ++i) gs.memory.Write(0x3C85, 1, i % 8, i / 8, 0, i == 1 ? kInk : 0);

  Put32(game::kPackWord, kPack);
  Put32(kPack + 16 + 16 * 13 + 4, 0x1000);
  FixtureHeap heap;
  const u32 t = heap.Record(384, {F32(4, 40.0f), F32(20, 64.0f), F32(32, 128.0f), F32(36, 128.0f), F32(40, 128.0f),
                                  F32(44, 128.0f), F32(96, 100.0f), U32(108, 467), U32(112, 4),
                                  U32(116, 0xFFFFFFFF)});
  Put32(game::kAsciiTable, t);
  Put32(game::kChainPointer, kChain);
  Put32(game::kPacketPointer, kPackets);
  Call(game::kAsciiDraw, {467});
  EXPECT_EQ(Get32(game::kChainPointer), kChain + 64 + 16);
  EXPECT_EQ(Get32(game::kPacketPointer), kPackets + 2 * 240 + 16);
  PutWords(Get32(game::kChainPointer), {0x70000000, 0, 0, 0});  // END
  Put32(kD1Qwc, 0);
  Put32(kD1Tadr, kChain);
  Put32(kD1Chcr, 0x105);  // from memory, chain mode, start
  gs.Finish();
  gs.FinishJobs();

  // Glyph: x 100..111, GS rows 20..31; shadow: x 101..112, rows 21..32 (y 41..65 halved).
  auto channel = [](u32 c, u32 k) { return (c >> (8 * k)) & 0xFF; };
  u32 wrong = 0;
  std::ostringstream first;
  for (u32 y = 0; y < kHeight; ++y) {
    for (u32 x = 0; x < kWidth; ++x) {
      const bool glyph = x >= 100 && x < 112 && y >= 20 && y < 32;
      const bool shadow = x >= 101 && x < 113 && y >= 21 && y < 33;
      u32 want = 0;
      for (u32 k = 0; k < 3; ++k) {
        u32 v = channel(kFill, k);
        if (shadow) v -= channel(kInk, k);
        if (glyph) v += channel(kInk, k);
        want |= v << (8 * k);
      }
      const u32 got = gs.memory.Read(0, 10, x, y, 0) & 0xFFFFFF;
      if (got != want && wrong++ == 0) first << std::hex << "(" << x << "," << y << ") " << got << " not " << want;
    }
  }
  EXPECT_EQ(wrong, 0u) << first.str();
}

}  // namespace
}  // namespace zo2zori::testing
