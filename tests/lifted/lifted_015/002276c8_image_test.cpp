// The image block and palette accessors (generated/guest/lifted_015/002276c8.cpp) as tables of
// cases on fixture image blocks: pixel read and write, the masked fill, the counters and block
// copy ending in FlushCache, the palette colour with bits 3 and 4 of the number exchanged, and the
// palette alpha.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

// Calls the translated image routines on blocks laid in guest memory and compares the results and
// the memory byte by byte. LayBlocks points the guest's block and palette words at these
// addresses, which is how the pixel, fill, copy and colour routines find their data, so it has to
// run before them. A block takes 0x4420 bytes: 32 bytes ahead of the pixels, 16384 one-byte pixels
// in rows of 128, then 1024 bytes of palette. Snapshots taken before a call reveal writes outside
// the expected range.
constexpr u32 kCurrent = 0x01000000, kSecond = kCurrent + 0x4420, kPalette = 0x01010000;

// Byte i is the low 8 bits of i * seed + seed / 3, so seed 7 starts 2, 9, 16. The seeds used here
// are odd, which makes 256 bytes in a row all different, so a copy shifted by a few bytes shows.
std::vector<u8> Pattern(u32 n, u32 seed) {
  std::vector<u8> v(n);
  for (u32 i = 0; i < n; ++i) v[i] = static_cast<u8>(i * seed + seed / 3);
  return v;
}

void LayBlocks() {
  Put32(game::kGridWord, kCurrent);
  Put32(game::kWorkArea1, kSecond);
  Put32(game::kPaletteWord, kPalette);
  PutBytes(kCurrent, Pattern(0x4420, 7));
  PutBytes(kSecond, Pattern(0x4420, 13));
}

TEST(ImageBlockPixels, WriteThenReadAndTheAddressesInV0AndV1) {
  Rows rows({game::kGridGet, game::kGridPut});
  LayBlocks();
  struct Case {
    u32 x, y;
  };
  for (const Case& k : {Case{0, 0}, Case{5, 3}, Case{127, 0}, Case{0, 127}, Case{127, 127}}) {
    // (5, 3) gives 128 * 3 + 5 = 389. Both routines return this address without the 32 bytes ahead
    // of the pixels, so the pixel itself lies at offset 421.
    const u32 at = kCurrent + 128 * k.y + k.x;
    // Taken anew for each case, so pixels written by earlier cases count as the old state.
    const MemorySnapshot before({{kCurrent, 0x4420}});
    const CallResult w = Call(game::kGridPut, {k.x, k.y, 0x1AB}, Returns::kWord);
    EXPECT_EQ(w.v0, at);
    EXPECT_EQ(before.ChangesOutside({{at + 32, 1}}), "");
    EXPECT_EQ(Get8(at + 32), 0xABu) << "the low byte";
    const CallResult r = Call(game::kGridGet, {k.x, k.y}, Returns::kWordPair);
    EXPECT_EQ(r.v0, 0xABu);
    EXPECT_EQ(r.v1, at);
  }
  EXPECT_EQ(kCurrent + 32 + 128 * 127 + 127 + 1, kCurrent + 0x4020) << "the last pixel lies before the palette";
  // A byte above 127 comes back zero-extended.
  Put8(kCurrent + 32 + 128 * 2 + 9, 0xF0);
  // Sign extension would give 0xFFFFFFF0 instead.
  EXPECT_EQ(Call(game::kGridGet, {9, 2}, Returns::kWordPair).v0, 0xF0u);
  // The block word is read on each call: the second block after an exchange.
  Put32(game::kGridWord, kSecond);
  Call(game::kGridPut, {1, 1, 0x55});
  EXPECT_EQ(Get8(kSecond + 32 + 129), 0x55u);
}

TEST(ImageBlockMask, WritesExactlyTheSelectedPixels) {
  Rows rows({game::kPaintBits});
  constexpr u32 kBits = 0x01020000;
  struct Case {
    const char* name;
    std::vector<u8> mask;
  };
  std::vector<u8> some(2048, 0);
  some[0] = 0x81;     // pixels 0 and 7
  some[16] = 0x02;    // pixel 129: (1, 1)
  some[2047] = 0x80;  // pixel 16383: (127, 127)
  for (const Case& k : {Case{"zero", std::vector<u8>(2048, 0)}, Case{"ones", std::vector<u8>(2048, 0xFF)},
                        Case{"some", some}}) {
    SCOPED_TRACE(k.name);
    LayBlocks();
    PutBytes(kBits, k.mask);
    const std::vector<u8> old = GetBytes(kCurrent, 0x4420);
    // The fill value is wider than a pixel; its low byte 0xC7 is what the selected pixels must
    // hold.
    EXPECT_EQ(Call(game::kPaintBits, {kBits, 0x3C7}, Returns::kWord).v0, 0u);
    const std::vector<u8> now = GetBytes(kCurrent, 0x4420);
    for (u32 i = 0; i < 0x4420; ++i) {
      const bool pixel = i >= 32 && i < 32 + 16384;
      // The lowest bit of a mask byte is its first pixel: i = 161 is pixel 129, so byte 16, bit 1,
      // which 0x02 selects. The test of pixel has to come first, because i - 32 wraps for i below
      // 32 and would index far outside the mask.
      const bool selected = pixel && ((k.mask[(i - 32) / 8] >> ((i - 32) % 8)) & 1) != 0;
      ASSERT_EQ(now[i], selected ? 0xC7 : old[i]) << i;
    }
  }
}

TEST(ImageBlockCopy, UpdatesTheCountersCopiesTheBlockAndEndsInFlushCache) {
  Rows rows({game::kBackUp});
  constexpr u32 kCount = 0x01030000, kStep = 0x01030004;
  struct Case {
    i32 count, step, after;
  };
  // With a step of 0 or more, the new count is the size of count - step, or 1 when the two are
  // equal: {3, 1} and {1, 3} both give 2. Negative steps do not follow that rule throughout: {4,
  // -2} gives 4, not 6, and {-2, -2} gives -1.
  const Case cases[] = {{1, 1, 1},  {3, 1, 2},  {1, 3, 2},  {5, 0, 5},  {0, 0, 1},   {-4, 0, 4},
                        {-5, -2, 3}, {4, -2, 4}, {-2, -2, -1}, {0, 7, 7}, {-3, 4, 7}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.count << " " << k.step);
    StandIns s;
    s.Add(game::kFlushCache, StandIns::Returns(0));
    LayBlocks();
    Put32(kCount, static_cast<u32>(k.count));
    Put32(kStep, static_cast<u32>(k.step));
    const std::vector<u8> current = GetBytes(kCurrent, 0x4420);
    const MemorySnapshot before({{kCurrent, 0x4420}});
    const CallResult r = Call(game::kBackUp, {kCount, kStep}, Returns::kWord);
    EXPECT_EQ(r.v0, 0u);
    EXPECT_EQ(static_cast<i32>(Get32(kCount)), k.after);
    EXPECT_EQ(Get32(kStep), 0u);
    EXPECT_EQ(GetBytes(kSecond, 0x4420), current);
    EXPECT_EQ(before.Describe(), "");
    ASSERT_EQ(s.Calls(game::kFlushCache).size(), 1u);
    EXPECT_EQ(s.Calls(game::kFlushCache)[0].Arg(0), 0u);
    EXPECT_EQ(s.Calls(game::kFlushCache)[0].Arg(1), 0u);
    // The return address seen by FlushCache is that of the test's own call, so the routine jumped
    // there without linking.
    EXPECT_EQ(s.Calls(game::kFlushCache)[0].Ra(), kReturnSentinel) << "a tail call";
  }
  // Twice in a row: the second block is copied again and the step word stays 0.
  StandIns s;
  s.Add(game::kFlushCache);
  LayBlocks();
  Put32(kCount, 0);
  Put32(kStep, 0);
  Call(game::kBackUp, {kCount, kStep});
  // Changed after the first copy, so 0x99 can reach the second block only through the second call.
  Put8(kCurrent + 100, 0x99);
  Call(game::kBackUp, {kCount, kStep});
  EXPECT_EQ(Get8(kSecond + 100), 0x99u);
  // Count 0 with step 0 becomes 1 in the first call, and 1 with step 0 stays 1 in the second.
  EXPECT_EQ(Get32(kCount), 1u);
  EXPECT_EQ(Get32(kStep), 0u);
}

TEST(PaletteColour, ExchangesBitsThreeAndFourOfTheNumber) {
  Rows rows({game::kColourOf});
  LayBlocks();
  // Each colour byte depends on e in its own way, so a wrong entry or two swapped channels change
  // the result. The top byte 0xC0 must not appear in the colour returned.
  for (u32 e = 0; e < 256; ++e) Put32(kPalette + 4 * e, 0xC0000000u | (e << 16) | ((255 - e) << 8) | (e ^ 0x5A));
  struct Case {
    u32 number, entry;
  };
  // 15 is 01111 in binary and becomes 10111, which is 23. In 0, 24 and 255 the two bits are equal,
  // so the number is also the entry.
  for (const Case& k : {Case{0, 0}, Case{8, 16}, Case{16, 8}, Case{24, 24}, Case{255, 255}, Case{15, 23},
                        Case{40, 48}, Case{200, 208}}) {
    // Red is the lowest byte of the entry, so the entry e gives 0x00RRGGBB with RR = e ^ 0x5A.
    const u32 expected = ((k.entry ^ 0x5A) << 16) | ((255 - k.entry) << 8) | k.entry;
    // Number 8 reads entry 16: red 0x4A, green 0xEF and blue 0x10 give 0x4AEF10.
    EXPECT_EQ(Call(game::kColourOf, {k.number}, Returns::kWord).v0, expected) << k.number;
  }
}

TEST(PaletteAlpha, SetsTheAlphaOfEveryEntryButTheFirst) {
  Rows rows({game::kAlphaFix});
  const std::vector<u8> before_bytes = Pattern(1024, 11);
  PutBytes(kPalette, before_bytes);
  // Includes 16 bytes on either side of the palette, so a loop running past either end is noticed.
  const MemorySnapshot before({{kPalette - 16, 1024 + 32}});
  Call(game::kAlphaFix, {kPalette});
  const std::vector<u8> now = GetBytes(kPalette, 1024);
  for (u32 i = 0; i < 1024; ++i) {
    // Alpha is the fourth byte of an entry. Byte 3 belongs to the first entry and keeps its value,
    // so the first one set is byte 7.
    const bool alpha = i % 4 == 3 && i >= 7;
    ASSERT_EQ(now[i], alpha ? 0x80 : before_bytes[i]) << i;
  }
  EXPECT_EQ(before.ChangesOutside({{kPalette, 1024}}), "");
}

TEST(ImageBlockLoops, ChargeOneUnitAPassAtTheRoutinesEntry) {
  Rows rows({game::kPaintBits, game::kBackUp, game::kAlphaFix});
  StandIns s;
  s.Add(game::kFlushCache);
  LayBlocks();
  constexpr u32 kBits = 0x01020000, kCount = 0x01030000;
  struct Case {
    u32 routine;
    u32 a0, a1;
    size_t passes;
  };
  // The fill makes one pass a pixel, the copy one for each 32 bytes (0x4420 / 32 = 545), and the
  // alpha loop one for each of 256 entries less the first.
  for (const Case& k : {Case{game::kPaintBits, kBits, 1, 16384}, Case{game::kBackUp, kCount, kCount + 4, 0x4420 / 32},
                        Case{game::kAlphaFix, kPalette, 0, 255}}) {
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {k.a0, k.a1});
    CallGuest(ctx, k.routine);
    EXPECT_EQ(heads.Count(k.routine), k.passes) << std::hex << k.routine;
    // The total equals the count at the routine's entry, so no pass was charged to another
    // address.
    EXPECT_EQ(heads.Heads().size(), k.passes);
  }
}

}  // namespace
}  // namespace zo2zori::testing
