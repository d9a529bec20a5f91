// The backdrop vignette drawn for real (generated/guest/lifted_013/001fd698.cpp): its draw's
// section and sprite packets go from guest memory through DMA channel 1 in chain mode and VIF1's
// DIRECTHL into the software GS, and every pixel of the frame is compared with what the vignette's
// blend gives: the frame minus the texel colour times the level over 128 inside the four
// rectangles, the frame untouched elsewhere; the depth buffer is never written.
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

constexpr u32 kDraw = 0x001FEAE0;
constexpr u32 kChain = 0x00980000, kPackets = 0x00990000;
constexpr u32 kFill = 0x11C0A090, kTexel = 0x80406020, kDepth = 0x00001234;
constexpr u32 kWidth = 640, kHeight = 224, kSheetBase = 0x1000, kZBase = 0xB0;

TEST(VignetteOnGs, TheFourSpritesSubtractTheTextureScaledByTheLevel) {
  ResetRuntime();
  UseGameFunctions();
  InstallDevices();
  gs::Gs& gs = gs::TheGs();
  gs.WriteRegister(0x4C, 0 | u64{10} << 16);           // FRAME_1: base 0, width 640
  gs.WriteRegister(0x18, 0x6C00 | u64{0x7900} << 32);  // XYOFFSET_1: the menu's offsets
  gs.WriteRegister(0x4E, kZBase);                      // ZBUF_1: PSMZ32
  gs.WriteRegister(0x40, u64{kWidth - 1} << 16 | u64{kHeight - 1} << 48);
  for (u32 y = 0; y < 256; ++y) {
    for (u32 x = 0; x < 256; ++x) gs.memory.Write(kSheetBase, 4, x, y, 0, kTexel);
  }
  for (u32 y = 0; y < kHeight; ++y) {
    for (u32 x = 0; x < kWidth; ++x) {
      gs.memory.Write(0, 10, x, y, 0, kFill);
      gs.memory.Write(kZBase * 32, 10, x, y, 0x30, kDepth);
    }
  }
  // Texture entry 0: PSMCT32 256 x 256 at the sheet, TCC 1, modulate.
  Put64(game::kTextureList, kSheetBase | u64{4} << 14 | u64{8} << 26 | u64{8} << 30 | u64{1} << 34);
  Put64(game::kTextureList + 8, 0);
  for (u32 k = 0; k < 4; ++k) {
    PutWords(0x00425E78 + 16 * k, {0, 0, 64, 64});
    PutVec(0x00425EB8 + 16 * k, {static_cast<float>(100 * k + 10), static_cast<float>(40 * k + 20),
                                 static_cast<float>(100 * k + 74), static_cast<float>(40 * k + 60)});
  }
  FixtureHeap heap;
  const u32 record = heap.Record(128, {U32(0, 320), F32(40, 1), F32(56, 1), F32(64, 128), F32(68, 128),
                                       F32(72, 128), U64(80, 0x42), U8(84, 0), U8(88, 1), F32(116, 64.0f)});
  Put32(game::kVignettePointer, record);
  Put32(game::kChainPointer, kChain);
  Put32(game::kPacketPointer, kPackets);
  Call(kDraw, {320});
  PutWords(Get32(game::kChainPointer), {0x70000000, 0, 0, 0});  // END
  Put32(0x10009020, 0);
  Put32(0x10009030, kChain);
  Put32(0x10009000, 0x105);
  gs.Finish();
  gs.FinishJobs();

  // Cd - Cs * As / 128 with As = 128 * 64 / 128 = 64: each channel less half the texel's.
  const u32 inside = (0x90 - 0x10) | (0xA0 - 0x30) << 8 | (0xC0 - 0x20) << 16;
  u32 wrong = 0, depth_written = 0;
  for (u32 y = 0; y < kHeight; ++y) {
    for (u32 x = 0; x < kWidth; ++x) {
      bool in = false;
      for (u32 k = 0; k < 4; ++k) {
        in = in || (x >= 100 * k + 10 && x < 100 * k + 74 && y >= 20 * k + 10 && y < 20 * k + 30);
      }
      wrong += (gs.memory.Read(0, 10, x, y, 0) & 0xFFFFFF) != ((in ? inside : kFill) & 0xFFFFFF);
      depth_written += gs.memory.Read(kZBase * 32, 10, x, y, 0x30) != kDepth;
    }
  }
  EXPECT_EQ(wrong, 0u);
  EXPECT_EQ(depth_written, 0u) << "every pixel fails the alpha test and keeps its depth";
}

}  // namespace
}  // namespace zo2zori::testing
