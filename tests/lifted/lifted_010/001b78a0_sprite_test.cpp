// The menu sprite primitive at its interface: the 240-byte packet at the packet pointer, word by
// word against a packet table worked by hand, and decoded by an independent Python GIF-tag decoder
// (001b78a0_gif_decoder.py) for each tag id, blending case and worked conversion.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kPacket = 0x00990100;

struct Sprite {
  u32 tag = 1;
  i32 u0 = 0, v0 = 0, u1 = 64, v1 = 32;
  float x0 = 0, y0 = 0, z0 = 1, x1 = 10.9f, y1 = 3.0f, z1 = 2.5f;
  float r = 128, g = 300, b = -0.5f, a = 255;
  u8 selectors = 0x44, fix = 0x80, blend = 0, after_blend = 0;
};

// Lays the block and texture entry 3, runs the primitive, gives the 60 packet words.
std::vector<u32> DrawSprite(const Sprite& s, FixtureHeap& heap) {
  Put64(game::kTextureList + 16 * 3, 0x0123456789abcdefull);
  Put64(game::kTextureList + 16 * 3 + 8, ~u64{0});
  const u32 block = heap.Alloc(96);
  Poison(block, 96);
  PutRecord(block, {U32(0, static_cast<u32>(s.u0)), U32(4, static_cast<u32>(s.v0)), U32(8, static_cast<u32>(s.u1)),
                    U32(12, static_cast<u32>(s.v1)), F32(16, s.x0), F32(20, s.y0), F32(24, s.z0), F32(32, s.x1),
                    F32(36, s.y1), F32(40, s.z1), F32(48, s.r), F32(52, s.g), F32(56, s.b), F32(60, s.a),
                    U8(64, s.selectors), U8(68, s.fix), U8(72, s.blend), U8(73, s.after_blend)});
  Poison(kPacket - 16, 240 + 32);
  Put32(game::kPacketPointer, kPacket);
  Call(game::kSprite, {3, block, s.tag});
  EXPECT_EQ(Get32(game::kPacketPointer), kPacket + 240);
  EXPECT_EQ(GetBytes(kPacket - 16, 16), std::vector<u8>(16, 0xcd));
  EXPECT_EQ(GetBytes(kPacket + 240, 16), std::vector<u8>(16, 0xcd));
  return GetWords(kPacket, 60);
}

std::vector<std::vector<u32>> Decode(const std::vector<u32>& words) {
  std::string line;
  char hex[12];
  for (u32 w : words) {
    std::snprintf(hex, sizeof hex, "%08x ", w);
    line += hex;
  }
  return ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_010/001b78a0_gif_decoder.py",
                   line + "\\n");
}

TEST(MenuSprite, ThePacketWordByWord) {
  Rows rows({game::kSprite});
  FixtureHeap heap;
  const std::vector<u32> w = DrawSprite(Sprite{}, heap);
  // clang-format off
  const std::vector<u32> expected = {
      0x1000000e, 0, 0, 0, 0, 0, 0x11000000, 0x5100000d,          // DMA tag, VIF
      5, 0x10000000, 0xe, 0,                                        // GIF tag A+D x5
      0x89abcdef, 0x01234567, 6, 0,                                 // TEX0_1
      0x001803fd, 0xfff, 0x14, 0,                                   // TEX1_1 masked
      5, 0, 8, 0,                                                   // CLAMP_1
      0x44, 0x80, 0x42, 0,                                          // ALPHA_1
      0, 0, 0x49, 0,                                                // PABE
      0x00008001, 0x608f4000, 0x413413, 0,                          // sprite GIF tag
      8, 8, 0, 0,                                                   // UV first corner
      128, 44, 0, 255,                                              // RGBAQ
      0x6c00, 0x7900, 16, 0,                                        // XYZ2 first corner
      1024, 512, 0, 0,                                              // UV second corner
      128, 44, 0, 255,                                              // RGBAQ
      0x6ca0, 0x7918, 32, 0,                                        // XYZ2 second corner
  };
  // clang-format on
  EXPECT_EQ(w, expected);
}

TEST(MenuSprite, TheDecodedPacketForEachTagAndBlendCase) {
  Rows rows({game::kSprite});
  struct Case {
    u32 tag;
    u8 blend, after;
    u32 prim;
  };
  const Case cases[] = {{1, 0, 0xff, 0x11e}, {1, 1, 0, 0x15e}, {6, 0x80, 0, 0x15e}, {6, 0, 0, 0x11e}};
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << t.tag << " " << int{t.blend});
    FixtureHeap heap;
    Sprite s;
    s.tag = t.tag;
    s.blend = t.blend;
    s.after_blend = t.after;
    s.x0 = -3.7f;
    s.y0 = 447.0f;
    s.x1 = 639.0f;
    s.y1 = 448.5f;
    s.u0 = 2;
    s.v0 = 220;
    s.u1 = 34;
    s.v1 = 252;
    s.r = 255;
    s.g = 256;
    s.b = -1;
    s.a = 3e9f;
    const std::vector<std::vector<u32>> rows = Decode(DrawSprite(s, heap));
    // clang-format off
    const std::vector<std::vector<u32>> expected = {
        {14, t.tag, 0},
        {0x00, 0x00, 0x11, 0x51, 13},
        {5, 0, 0, 0, 0, 1, 6},
        {0x06, 0x89abcdef, 0x01234567},
        {0x14, 0x001803fd, 0xfff},
        {0x08, 5, 0},
        {0x42, 0x44, 0x80},
        {0x49, 0, 0},
        {1, 1, 1, t.prim, 0, 6, 7},
        {2 * 16 + 8, 220 * 16 + 8},
        {255, 0, 255, 255},                          // 256 -> 0, -1 -> 255, 3e9 -> 0x7fffffff
        {static_cast<u32>(-3 * 16 + 0x6c00), 447 * 8 + 0x7900, 1, 0, 0},  // XYZF2: Z int(z0), F 0, ADC 0
        {34 * 16, 252 * 16},
        {255, 0, 255, 255},
        {639 * 16 + 0x6c00, 448 * 8 + 0x7900, 2, 0, 0},
        {13, 15},
    };
    // clang-format on
    EXPECT_EQ(rows, expected);
  }
}

}  // namespace
}  // namespace zo2zori::testing
