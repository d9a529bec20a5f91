// The preview-panel menu screen's set-up at its interface, with stand-ins for the slot, heap,
// name and number searches and the auto-repeat switch: the 2736-byte state block byte for byte
// over poison against the game's tables (twenty windows, ten boxes, two bars, the selector and
// the control fields), the data area words and both colour tables, the slot words, the cursor
// copied into the group-0 selection, and the calls in order.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kSize = 2736;

void Word(std::vector<u8>& b, u32 o, u32 v) { std::memcpy(&b[o], &v, 4); }
void F(std::vector<u8>& b, u32 o, float v) { Word(b, o, Bits(v)); }

struct Win {
  float left, top, right, bottom, red, green, blue, p48, p52;
  i32 item, highlight, slot, p68, group;
  u8 style;
  float cap_left = 16, cap_right = 16;
};

// Bytes 78 and 79 of the 80-byte record are left out, so they must still hold the poison after the
// set-up.
void PutWin(std::vector<u8>& b, u32 o, const Win& w) {
  // The array is in record order, not in the order of Win: the caps go to +16 and +20, the fixed 5
  // and 50 to +24 and +28, the colours to +32, and the fixed 128 to +44.
  const float f[] = {w.left, w.top, w.right, w.bottom, w.cap_left, w.cap_right, 5,
                     50,     w.red, w.green, w.blue,   128,        w.p48,       w.p52};
  for (u32 i = 0; i < 14; ++i) F(b, o + 4 * i, f[i]);
  Word(b, o + 56, static_cast<u32>(w.item));
  Word(b, o + 60, static_cast<u32>(w.highlight));
  Word(b, o + 64, static_cast<u32>(w.slot));
  Word(b, o + 68, static_cast<u32>(w.p68));
  Word(b, o + 72, static_cast<u32>(w.group));
  b[o + 76] = w.style;
  b[o + 77] = 0xFF;
}

// The gaps at 12 to 15, 36, 37 and 39 to 47 keep the poison; the records lie 48 bytes apart.
void PutBox(std::vector<u8>& b, u32 o, float x, float y, i32 slot, u32 text, u8 byte38) {
  F(b, o + 0, 210);
  F(b, o + 4, 210);
  F(b, o + 8, 210);
  F(b, o + 16, x);
  F(b, o + 20, y);
  F(b, o + 24, 10);
  Word(b, o + 28, static_cast<u32>(slot));
  Word(b, o + 32, text);
  b[o + 38] = byte38;
}

// Bytes 20 to 31 and everything from 50 up to the next record at 64 keep the poison.
void PutBar(std::vector<u8>& b, u32 o, float l, float t, float r, float bo, float pitch, u32 count, u32 slot) {
  F(b, o + 0, l);
  F(b, o + 4, t);
  F(b, o + 8, r);
  F(b, o + 12, bo);
  F(b, o + 16, pitch);
  Word(b, o + 32, count);
  Word(b, o + 36, 0xFFFFFFFFu);
  Word(b, o + 40, 0xFFFFFFFFu);
  Word(b, o + 44, slot);
  b[o + 48] = 0;
  b[o + 49] = 1;
}

// Records are 44 bytes long with the text 4 bytes in: record 30 gives 0x3FF460 + 1320 + 4 =
// 0x3FF98C.
u32 Text(u32 r) { return 0x3FF460 + 44 * r + 4; }

std::vector<u8> Expected(u8 poison, float t, u32 slot, u32 idx) {
  std::vector<u8> b(kSize, poison);
  PutWin(b, 0, {t, 24, 464, 40, 5, 125, 150, 0, 0, -1, -1, 15, 1, -1, 0});
  for (int i = 0; i < 6; ++i)
    PutWin(b, 80 + 80 * i, {16, 56.0f + 32 * i, 196, 80.0f + 32 * i, 5, 125, 150, 0, 0, i, 0, 16 + i, 1, 0, 1});
  PutWin(b, 560, {16, 408, 624, 424, 5, 125, 150, 0, 0, -1, -1, 22, 1, -1, 0});
  PutWin(b, 640, {t, 24, 380, 40, 5, 125, 150, 0, 0, -1, -1, 23, 1, -1, 0});
  PutWin(b, 720, {16, 56, 280, 80, 2, 99, 119, 0, 0, -1, -1, 24, 1, -1, 2});
  PutWin(b, 800, {16, 80, 280, 252, 2, 59, 69, 1, -1, -1, -1, 25, 1, -1, 2});
  PutWin(b, 880, {16, 252, 280, 268, 2, 99, 119, 1, -1, -1, -1, 26, 1, -1, 2});
  PutWin(b, 960, {40, 276, 316, 292, 5, 125, 150, 0, 0, -1, -1, 27, 1, -1, 2});
  PutWin(b, 1040, {40, 292, 316, 348, 2, 99, 119, 0, 0, -1, -1, 28, 6, -1, 3, 32, 52});
  // The last of the five has its left edge at 40 + 224 = 264 and its right at 316, in line with
  // the right edge of the two windows above.
  for (int j = 0; j < 5; ++j)
    PutWin(b, 1120 + 80 * j, {40.0f + 56 * j, 352, 92.0f + 56 * j, 392, 2, 99, 119, 0, 0, -1, -1, 29 + j, 6, -1, 4});
  PutWin(b, 1520, {16, 408, 624, 424, 5, 125, 150, 0, 0, -1, -1, 34, 1, -1, 0});
  for (u32 k = 0; k < 6; ++k) PutBox(b, 1600 + 48 * k, 24, 61.0f + 32 * k, 35 + k, Text(idx + k), 1);
  // This text has a fixed address and does not depend on idx. The one name search serves fourteen
  // records in a row: idx to idx + 5 for the first boxes, + 6 to + 10 for the selector, + 11 to +
  // 13 for the last three boxes.
  PutBox(b, 1888, 24, 62, 42, 0x440AF8, 1);
  for (u32 m = 0; m < 3; ++m) PutBox(b, 1936 + 48 * m, 46, 300.0f + 16 * m, 43 + m, Text(idx + 11 + m), 0);
  PutBar(b, 2080, 12, 52, 200, 84, 32, 6, 410);
  PutBar(b, 2144, 20, 296, 36, 312, 16, 3, 47);
  F(b, 2208, 210);
  F(b, 2212, 210);
  F(b, 2216, 210);
  F(b, 2224, 48);
  F(b, 2228, 280);
  F(b, 2232, 5);
  Word(b, 2236, 5);
  Word(b, 2240, 41);
  for (u32 o = 0; o < 5; ++o) Word(b, 2244 + 4 * o, Text(idx + 6 + o));
  b[2324] = 0;
  b[2325] = 0xFF;
  b[2326] = 0xFF;
  b[2327] = 2;
  // The word at +2712 is not laid here, so the set-up must leave it alone.
  Word(b, 2704, slot);
  Word(b, 2708, idx);
  Word(b, 2716, 0);
  Word(b, 2720, 0);
  Word(b, 2724, 0);
  for (u32 o = 2728; o <= 2732; ++o) b[o] = 0;
  return b;
}

TEST(PreviewScreenSetUp, FillsTheBlockAndTheDataAreaByteForByte) {
  struct Case {
    u8 poison;
    u32 variant, slot, idx, n;
    i8 set;
  };
  // Three poisons are needed because a field cleared to 0 looks untouched over 0x00 but not over
  // 0xCD or 0xFF. With n = 185 the colour table reads number rows 185 to 199, which ends exactly
  // at the 200 rows laid below.
  for (const Case& k : {Case{0xCD, 0, 2, 30, 4, 1}, Case{0x00, 2, 9, 0, 0, 0}, Case{0xFF, 1, 0, 100, 185, 2}}) {
    SCOPED_TRACE(::testing::Message() << "variant " << k.variant << " idx " << k.idx << " n " << k.n);
    Rows rows({game::kScreenSetUp});
    StandIns s;
    FixtureHeap heap;
    const u32 block = heap.Alloc(kSize + 16);
    Poison(block, kSize + 16, k.poison);
    for (u32 v = 0; v < 3; ++v) Put32(game::kLeftEdges + 4 * v, Bits(4.0f + v));
    const u32 data = heap.Alloc(0xA500);
    Poison(data, 0xA500, 0x33);
    Put32(game::kDataWord, data);
    Put8(data + 0xA43A, static_cast<u8>(k.set));
    // The byte is widened with its sign before the multiplication; set 2 starts at 0x8DE0 + 1536 =
    // 0x93E0.
    const u32 set = data + 0x8DE0 + 768 * static_cast<u32>(static_cast<int>(k.set));
    // Each word carries its own index, so a copy from the wrong place is visible in the value.
    for (u32 w = 0; w < 64; ++w) Put32(set + 4 * w, 0x5E700000 + w);
    for (u32 r = 0; r < 200; ++r) {
      Put32(game::kNumbers + 16 * r, 0x00AB0000 + r);
      Put32(game::kNumbers + 16 * r + 4, 0x77);
    }
    Poison(game::kScreenData, 0x220, 0xEE);
    Put32(game::kMenuCursorWord, 0x1234);
    s.Add(game::kScreenSlot, StandIns::Returns(k.slot));
    s.Add(game::kAllocate, StandIns::Returns(block));
    s.Add(game::kFindName, StandIns::Returns(k.idx));
    s.Add(game::kFindNumber, StandIns::Returns(k.n));
    s.Add(game::kRepeatOn);
    const MemorySnapshot around({{game::kMenuScreenPassA, 80}});
    Call(game::kScreenSetUp, {k.variant});

    const std::vector<u8> expected = Expected(k.poison, 4.0f + k.variant, k.slot, k.idx);
    const std::vector<u8> got = GetBytes(block, kSize);
    for (u32 o = 0; o < kSize; ++o) ASSERT_EQ(got[o], expected[o]) << "block +" << o;
    for (u32 o = kSize; o < kSize + 16; ++o) EXPECT_EQ(Get8(block + o), k.poison);

    // The data area: three cleared words, the two tables, the rest untouched.
    std::vector<u8> area(0x220, 0xEE);
    Word(area, 0x10, 0);
    Word(area, 0x14, 0);
    Word(area, 0x18, 0);
    for (u32 g = 0; g < 4; ++g)
      for (u32 e = 0; e < 5; ++e)
        for (u32 c = 0; c < 3; ++c) {
          // Five entries of 12 bytes fill 60 of a group's 64, so the last word of each group stays
          // 0xEE. For g = 1, e = 2, c = 1, q is 92: the first table takes source word 23, the
          // second number row n + 7. The second table repeats the same fifteen numbers in all four
          // groups.
          const u32 q = 64 * g + 12 * e + 4 * c;
          Word(area, 0x20 + q, 0x5E700000 + q / 4);
          Word(area, 0x120 + q, 0x00AB0000 + k.n + 3 * e + c);
        }
    const std::vector<u8> got_area = GetBytes(game::kScreenData, 0x220);
    for (u32 o = 0; o < 0x220; ++o) ASSERT_EQ(got_area[o], area[o]) << "data area +" << o;
    (void)game::kColourTableA;
    (void)game::kColourTableB;

    EXPECT_EQ(Get32(game::kMenuScreenPassA + 4 * k.slot), 0x001D5CA8u);
    EXPECT_EQ(Get32(game::kMenuScreenPassB + 4 * k.slot), 0x001D6D08u);
    EXPECT_EQ(around.ChangesOutside(
                  {{game::kMenuScreenPassA + 4 * k.slot, 4}, {game::kMenuScreenPassB + 4 * k.slot, 4}}),
              "");
    EXPECT_EQ(Get32(game::kScreenWord), block);
    EXPECT_EQ(Get32(game::kCursorCopy), 0x1234u);
    EXPECT_EQ(Get32(game::kMenuCursorWord), 0x1234u);
    ASSERT_TRUE(CallsAre(s, {game::kScreenSlot, game::kAllocate, game::kFindName, game::kFindNumber, game::kRepeatOn,
                             game::kRepeatOn, game::kRepeatOn, game::kRepeatOn}));
    EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(0), kSize);
    EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(1), 0u);
    EXPECT_EQ(s.Calls(game::kFindName)[0].Arg(0), 3u);
    EXPECT_EQ(s.Calls(game::kFindNumber)[0].Arg(0), 0u);
    const u32 repeats[4][5] = {{0, 0, 0x10, 20, 10}, {0, 0, 0x40, 20, 10}, {1, 0, 0x10, 20, 10}, {1, 0, 0x40, 20, 10}};
    for (int i = 0; i < 4; ++i) {
      for (int a = 0; a < 5; ++a) EXPECT_EQ(s.Calls(game::kRepeatOn)[i].Arg(a), repeats[i][a]);
      // A MIPS call returns 8 bytes past itself, after its delay slot, so the calls at +40, +48,
      // +56 and +64 return to +48, +56, +64 and +72.
      EXPECT_EQ(s.Calls(game::kRepeatOn)[i].Ra(), game::kScreenSetUp + 40 + 8 * i + 8);
    }
  }
}

}  // namespace
}  // namespace zo2zori::testing
