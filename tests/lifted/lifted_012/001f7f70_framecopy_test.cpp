// Tests of the frame-copy sections 0x1f8dc0 and 0x1f93d0 (generated/guest/lifted_012/
// 001f7f70.cpp): the 88 words of each section against a table worked by hand, word by word, the
// tag's id and address cases, the chain pointer and v0; then both sections drawn for real, through
// DMA channel 1 in chain mode and VIF1's DIRECTHL into the software GS, every pixel of the
// destination frame area compared with the blend the registers ask for (((Cs - Cd) x 0x30) >> 7)
// + Cd of the source area's bilinear sample at V = y + 1 (0x1f8dc0) or V = y (0x1f93d0).
#include <gtest/gtest.h>

#include <vector>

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

constexpr u32 kDown = 0x001F8DC0, kSame = 0x001F93D0;
constexpr u32 kSection = 0x00980000;

// The section's words, worked by hand, for the routine's four differing words.
std::vector<u32> Expected(u32 tag, u32 address, bool down) {
  std::vector<u32> w = {tag, address, 0, 0, 0, 0, 0x11000000, 0x51000014, 0x00008013, 0x10000000, 0xE, 0};
  const std::vector<std::vector<u32>> writes = {
      {1, 0, 0x1A},
      {down ? 0xA0000u : 0xA0046u, 0, 0x4C},
      {0, 0, 0x47},
      {0x27F0000, 0xDF0000, 0x40},
      {0x64, 0x30, 0x42},
      {5, 0, 0x08},
      {0, 0, 0x18},
      {1, 0, 0x46},
      {0, 0, 0x49},
      {down ? 0xA80288C0u : 0xA8028000u, 6, 0x06},
      {0x60, 0, 0x14},
      {0x80, 0x80, 0x3B},
      {0x80808080, 0x3F800000, 0x01},
      {0x15E, 0, 0x00},
      {down ? 0x100000u : 0u, 0, 0x03},
      {0, 1, 0x04},
      {down ? 0xE102800u : 0xE002800u, 0, 0x03},
      {0xE002800, 0, 0x04},
      {0, 0, 0x3F},
  };
  for (const auto& q : writes) w.insert(w.end(), {q[0], q[1], q[2], 0});
  return w;
}

TEST(FrameCopySections, TheSectionsWordsTheChainPointerAndV0) {
  Rows rows({kDown, kSame});
  struct Case {
    u64 a0, a1;
    u32 tag;
  };
  const std::vector<Case> cases = {
      {1, 0, 0x10000015}, {1, 5, 0x10000015}, {9, 1, 0x90000015}, {0x13, 0, 0x30000015}, {0, 0, 0x15}};
  for (u32 routine : {kDown, kSame}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(::testing::Message() << std::hex << routine << " a0 " << k.a0 << " a1 " << k.a1);
      Poison(kSection - 16, 352 + 32, 0x77);
      Put32(game::kChainPointer, kSection);
      Put32(game::kPacketPointer, 0x00123450);
      MemorySnapshot memory({{kSection - 16, 352 + 32}});
      const CallResult r = Call(routine, {k.a0, k.a1});
      EXPECT_EQ(GetWords(kSection, 88), Expected(k.tag, k.a1 != 0 ? 0x00123450 : 0, routine == kDown));
      EXPECT_EQ(memory.ChangesOutside({{kSection, 352}}), "");
      EXPECT_EQ(Get32(game::kChainPointer), kSection + 352);
      EXPECT_EQ(Get32(game::kPacketPointer), 0x00123450u);
      EXPECT_EQ(r.v0, kSection + 32);
    }
  }
  // Both in turn: two sections, 704 bytes.
  Put32(game::kChainPointer, kSection);
  Call(kDown, {1, 0});
  Call(kSame, {1, 0});
  EXPECT_EQ(Get32(game::kChainPointer), kSection + 704);
  EXPECT_EQ(GetWords(kSection + 352, 88), Expected(0x10000015, 0, false));
}

constexpr u32 kWidth = 640, kHeight = 224;
constexpr u32 kArea0 = 0, kArea70 = 70 * 32;  // the frame areas' block addresses

// Even channel values, so that the average of two rows is exact.
u32 SourceTexel(u32 y) { return 0x80000000u | (0x20 + 2 * (y % 50)) << 16 | 0xC0u << 8 | 2 * (y % 100); }
// The bilinear sample at a pixel: the GS samples at the pixel's integer position, where V is
// y + 1.0 (0x1f8dc0) or y (0x1f93d0), half-way between the texel rows whose centres lie at
// V - 0.5 and V + 0.5 (row -1 clamped to row 0); the texture is the same along each row.
u32 Sample(u32 y, bool down) {
  const u32 a = SourceTexel(down ? y : (y == 0 ? 0 : y - 1)), b = SourceTexel(down ? y + 1 : y);
  u32 out = 0;
  for (u32 sh : {0u, 8u, 16u, 24u}) out |= (((a >> sh & 0xFF) + (b >> sh & 0xFF)) / 2) << sh;
  return out;
}
u32 DestinationPixel(u32 x, u32 y) { return 0x40000000u | (x & 0xFF) << 16 | 0x30u << 8 | (y & 0xFF); }

// ((Cs - Cd) x FIX) >> 7 + Cd per colour channel, clamped; the source alpha.
u32 Blend(u32 s, u32 d) {
  u32 out = s & 0xFF000000u;
  for (u32 sh : {0u, 8u, 16u}) {
    const i32 cs = static_cast<i32>(s >> sh & 0xFF), cd = static_cast<i32>(d >> sh & 0xFF);
    i32 v = ((cs - cd) * 0x30 >> 7) + cd;
    v = v < 0 ? 0 : v > 255 ? 255 : v;
    out |= static_cast<u32>(v) << sh;
  }
  return out;
}

TEST(FrameCopySections, DrawnThroughVif1TheyBlendOneAreaOverTheOther) {
  for (u32 routine : {kDown, kSame}) {
    SCOPED_TRACE(routine);
    ResetRuntime();
    UseGameFunctions();
    InstallDevices();
    gs::Gs& gs = gs::TheGs();
    const u32 src = routine == kDown ? kArea70 : kArea0, dst = routine == kDown ? kArea0 : kArea70;
    // The source area's rows (one more for the section that reads one row further down: for the
    // area at base 0, row 224 would be the first row of the area at base 70), then the destination.
    for (u32 y = 0; y < kHeight + (routine == kDown ? 1 : 0); ++y) {
      for (u32 x = 0; x < kWidth; ++x) gs.memory.Write(src, 10, x, y, 0, SourceTexel(y));
    }
    for (u32 y = 0; y < kHeight; ++y) {
      for (u32 x = 0; x < kWidth; ++x) gs.memory.Write(dst, 10, x, y, 0, DestinationPixel(x, y));
    }
    Put32(game::kChainPointer, kSection);
    Call(routine, {1, 0});
    PutWords(kSection + 352, {0x70000000, 0, 0, 0});  // END
    Put32(0x10009020, 0);                              // D1_QWC
    Put32(0x10009030, kSection);                       // D1_TADR
    Put32(0x10009000, 0x105);                          // from memory, chain mode, start
    gs.Finish();
    gs.FinishJobs();
    u32 wrong = 0, first_x = 0, first_y = 0;
    for (u32 y = 0; y < kHeight; ++y) {
      for (u32 x = 0; x < kWidth; ++x) {
        if (gs.memory.Read(dst, 10, x, y, 0) != Blend(Sample(y, routine == kDown), DestinationPixel(x, y))) {
          if (wrong++ == 0) first_x = x, first_y = y;
        }
      }
    }
    EXPECT_EQ(wrong, 0u) << "first at " << first_x << ", " << first_y << ": "
                         << std::hex << gs.memory.Read(dst, 10, first_x, first_y, 0);
  }
}

}  // namespace
}  // namespace zo2zori::testing
