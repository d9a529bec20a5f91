// The parameter list panel's draw drawn for real: two lines of part slot 0 go through the real
// line routine, text width and menu string drawer into the display-list packet, from there through
// DMA channel 1 in chain mode into the software GS. Each line's glyph ends at the right edge read
// from 0x43fbc0 (600: the letter's 12 units at x 588-600) and the second lies 16 units (8 rows)
// below the first; elsewhere the frame keeps its fill.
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

constexpr u32 kFormatter = 0x0020F360;
constexpr u32 kPacket = 0x00990000, kRecord = 0x01C80000;
constexpr u32 kD1Chcr = 0x10009000, kD1Tadr = 0x10009030, kD1Qwc = 0x10009020;
constexpr u32 kFill = 0x11C0A090;
constexpr u32 kWidth = 640, kHeight = 224, kFont = 0x1000;

TEST(ParamListOnGs, TwoLinesEndAtTheRightEdgeOneLineApart) {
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
    for (u32 x = 0; x < 256; ++x) gs.memory.Write(kFont, 4, x, y, 0, 0x80000000u | 0x40u << 16 | y << 8 | x);
  }
  for (u32 y = 0; y < kHeight; ++y) {
    for (u32 x = 0; x < kWidth; ++x) gs.memory.Write(0, 10, x, y, 0, kFill);
  }
  const u64 tex0 = u64{4} << 14 | u64{8} << 26 | u64{8} << 30 | u64{1} << 34;  // PSMCT32 256 x 256, TCC 1
  Put64(game::kTextureList + 16, kFont | tex0);
  Put64(game::kTextureList + 24, 0);
  for (u32 b = 0x21; b <= 0x5F; ++b) Put32(game::kCodeTable + 4 * (b - 0x21), 0x001BA0A8);
  Put32(game::kCases, 0x001C8D9C);
  PutF32(game::kLineRightEdge, 600.0f);
  PutRecord(kRecord, {F32(8, 1), F32(16, 128), F32(20, 128), F32(24, 128), U64(32, 0x44), U8(36, 0x80), F32(40, 0),
                      U8(48, 1), U8(49, 0), U32(76, 1), U32(80, 0xFFFFFFFF), U32(84, 0), U32(88, 0), F32(92, 60),
                      F32(96, 128), F32(100, 0)});
  Put32(game::kListPanel, kRecord);
  Put32(game::kPacketPointer, kPacket);
  StandIns s;
  s.Add(game::kOpenSection);
  s.Add(game::kCloseSection);
  s.Add(kFormatter, [](lifted::Context& c) {  // "A" on lines 0 and 1
    const u32 line = static_cast<u32>(c.gpr[lifted::kA0]);
    if (line < 2) PutString(static_cast<u32>(c.gpr[lifted::kA3]), "A");
    c.gpr[lifted::kV0] = line < 2 ? 1 : 0;
  });
  Call(game::kListDraw, {56});
  ASSERT_EQ(Get32(game::kPacketPointer), kPacket + 2 * 240);
  PutWords(kPacket + 2 * 240, {0x70000000, 0, 0, 0});  // END
  Put32(kD1Qwc, 0);
  Put32(kD1Tadr, kPacket);
  Put32(kD1Chcr, 0x105);
  gs.Finish();
  gs.FinishJobs();

  // y 60 .. 76 -> rows 30 .. 38, y 76 .. 92 -> rows 38 .. 46; x 588 .. 600.
  u32 wrong = 0, inside = 0;
  for (u32 y = 0; y < kHeight; ++y) {
    for (u32 x = 0; x < kWidth; ++x) {
      const u32 p = gs.memory.Read(0, 10, x, y, 0) & 0xFFFFFF;
      bool ok;
      if (x >= 588 && x < 600 && y >= 30 && y < 46) {
        ++inside;
        ok = (p & 0xFF) < 12 && (p >> 16) == 0x40;
      } else {
        ok = p == (kFill & 0xFFFFFF);
      }
      if (!ok && ++wrong < 6) ADD_FAILURE() << x << "," << y << " " << std::hex << p;
    }
  }
  EXPECT_EQ(wrong, 0u);
  EXPECT_EQ(inside, 12u * 16);
  EXPECT_EQ(GetF32(kRecord + 4), 92.0f);
}

}  // namespace
}  // namespace zo2zori::testing
