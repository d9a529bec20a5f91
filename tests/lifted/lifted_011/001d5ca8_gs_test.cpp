// The colour swatch strip drawn on the software GS: its create and draw run with the real
// section opener, sprite primitive and section close, and the menu display list they leave is
// sent through the real DMA channel 1 (VIF1, DIRECTHL) to the GS. The five swatches come out in
// the frame buffer at the GS coordinates of the draw (x * 16 + 0x6c00, y * 8 + 0x7900 with that
// offset: pixel x, y / 2), each in the colour of its column's three values times the colour
// scale, the texture white and opaque under MODULATE; with MenuLeaveWord set its update fades it
// to half and then to nothing.
#include <gtest/gtest.h>

#include <vector>

#include "host/gs/gs.h"
#include "host/kernel/devices.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kStripCreate = 0x001D7FA0, kStripUpdate = 0x001D8120, kStripDraw = 0x001D81D8;
constexpr u32 kLeaveWord = 0x003F8900, kDecidedWord = 0x003F88F0;
constexpr u32 kObjectSlot = 0x001ED820, kHeapAlloc = 0x001ED8E0, kCopy = 0x001ED980;
constexpr u32 kSectionOpen = 0x001ED9D0, kSectionClose = 0x001EECA8, kSprite = 0x001B9228;
constexpr u32 kPacketPointer = 0x003F8910, kChainPointer = 0x003F8920, kTextureList = 0x003F7DC0;
constexpr u32 kPackets = 0x01C80000, kChain = 0x01C90000, kBlock = 0x01C10000;
constexpr u32 kItemWord = 0x01D20234, kTable = 0x01D20240;
constexpr u32 kD1Chcr = 0x10009000, kD1Qwc = 0x10009020, kD1Tadr = 0x10009030;
constexpr u32 kTexture = 0x2000, kFrameWidth = 10;  // texture base block; frame 640 pixels wide

u32 FramePixel(u32 x, u32 y) { return gs::TheGs().memory.Read(0, kFrameWidth, x, y, gs::kPsmCt32) & 0xFFFFFF; }

// The strip created, faded by `updates` calls of its update while MenuLeaveWord is set (fade-out
// step 64.0 a call), drawn, and its display list sent through channel 1.
void DrawStrip(u32 updates) {
  InstallDevices();
  gs::Gs& g = gs::TheGs();
  // A 64 x 128 white, opaque 32-bit texture; texture entry 1 names it (TBW 1, TW 6, TH 7, RGBA,
  // MODULATE).
  for (u32 y = 0; y < 128; ++y)
    for (u32 x = 0; x < 64; ++x) g.memory.Write(kTexture, 1, x, y, gs::kPsmCt32, 0x80808080);
  for (u32 y = 0; y < 224; ++y)
    for (u32 x = 0; x < 640; ++x) g.memory.Write(0, kFrameWidth, x, y, gs::kPsmCt32, 0);
  const u64 tex0 = kTexture | u64{1} << 14 | u64{6} << 26 | u64{7} << 30 | u64{1} << 34;
  Put64(kTextureList + 16, tex0);
  Put64(kTextureList + 24, 0x06);
  // The frame at block 0, 640 wide, the offset that maps the menu's coordinates to pixels,
  // scissor over the frame, depth writes masked.
  g.WriteRegister(0x4C, u64{kFrameWidth} << 16);
  g.WriteRegister(0x4E, u64{1} << 32);
  g.WriteRegister(0x18, 0x6C00 | u64{0x7900} << 32);
  g.WriteRegister(0x40, u64{639} << 16 | u64{447} << 48);
  g.WriteRegister(0x1A, 1);
  g.Finish();
  Put32(kPacketPointer, kPackets);
  Put32(kChainPointer, kChain);
  Put32(kItemWord, 2);  // block 1
  Call(kStripCreate);
  PutF32(kBlock + 60, 128.0f);  // the strip's alpha: opaque
  PutF32(0x43FCA8, 1.25f);      // colour scale
  PutF32(0x43FCA0, 64.0f);      // fade-out step
  for (u32 w = 0; w < 15; ++w) Put32(kTable + 64 + 4 * w, 8 * w + 4);
  Put32(kLeaveWord, updates == 0 ? 0 : 1);
  Put32(kDecidedWord, 0);
  for (u32 k = 0; k < updates; ++k) Call(kStripUpdate, {321});
  Call(kStripDraw, {321});
  // The display list ends after the section: an END tag, then channel 1 in chain mode with tag
  // transfer, as the menu frame starts it.
  PutWords(Get32(kChainPointer), {0x70000000, 0, 0, 0});
  Put32(kD1Tadr, kChain);
  Put32(kD1Qwc, 0);
  Put32(kD1Chcr, 0x145);
  g.Finish();
  EXPECT_EQ(Get32(kD1Chcr) & 0x100, 0u) << "the channel ran to its END tag";
}

TEST(ListPanelsOnTheGs, TheSwatchStripDrawsFiveSwatchesInTheirColumnsColoursAndFadesOut) {
  Rows rows({kStripCreate, kStripUpdate, kStripDraw, kCopy, kSectionOpen, kSectionClose, kSprite});
  StandIns s;
  s.Add(kObjectSlot, StandIns::Returns(321));
  s.Add(kHeapAlloc, StandIns::Returns(kBlock));
  // Alpha 128, 64, then 0 (done): the colour over the black frame is Cs * As / 128 (toward zero).
  for (u32 updates : {0u, 1u, 2u}) {
    SCOPED_TRACE(updates);
    DrawStrip(updates);
    const u32 alpha = updates == 0 ? 128 : updates == 1 ? 64 : 0;
    EXPECT_EQ(Get8(kBlock + 109), updates == 2 ? 1u : 0u) << "the done byte";
    for (u32 i = 0; i < 5; ++i) {
      SCOPED_TRACE(i);
      // Column i holds 24i + 4, 24i + 12, 24i + 20; times 1.25, toward zero.
      const u32 r = (24 * i + 4) * 5 / 4, gr = (24 * i + 12) * 5 / 4, b = (24 * i + 20) * 5 / 4;
      const u32 colour = (r * alpha / 128) | (gr * alpha / 128) << 8 | (b * alpha / 128) << 16;
      const u32 x0 = 48 + 56 * i, x1 = x0 + 36;  // pixels x0 .. x1 - 1, rows 180 .. 191
      u32 wrong = 0;
      for (u32 y = 180; y < 192; ++y)
        for (u32 x = x0; x < x1; ++x) wrong += FramePixel(x, y) != colour;
      EXPECT_EQ(wrong, 0u) << std::hex << FramePixel(x0, 180) << " want " << colour;
      EXPECT_EQ(FramePixel(x0 - 1, 185), 0u);
      EXPECT_EQ(FramePixel(x1, 185), 0u);
      EXPECT_EQ(FramePixel(x0 + 10, 179), 0u);
      EXPECT_EQ(FramePixel(x0 + 10, 192), 0u);
    }
  }
}

}  // namespace
}  // namespace zo2zori::testing
