// The textured strip panel at its interface: the 336-byte packet word by word against a packet
// table worked by hand, and the conversions of its edge cases (colour bytes, X/Y/Z words, texel
// pairs, the blend flag, the ALPHA image's used bits) as a table.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kPacket = 0x00990100, kParams = 0x01C80000;

struct Strip {
  float x0 = 0, y0 = 1, z0 = 3.7f, x1 = 100.5f, y1 = -0.5f, z1 = 2;
  float c0[4] = {255.9f, 300.7f, -1.0f, 256.0f};
  float c1[4] = {1.0e10f, -1.0e10f, 128, 64};
  u64 alpha = 0xFFFFFF12FFFFFF44ull;
  i32 u0 = 0, v0 = 0, u1 = 64, v1 = 32;
  u8 blend = 0;
};

std::vector<u32> Draw(const Strip& s, u32 tag = 1) {
  Put64(game::kTextureList + 16 * 2, 0x0123456789ABCDEFull);
  Put64(game::kTextureList + 16 * 2 + 8, ~u64{0});
  Poison(kParams, 96);
  PutRecord(kParams, {F32(0, s.x0), F32(4, s.y0), F32(8, s.z0), F32(16, s.x1), F32(20, s.y1), F32(24, s.z1),
                      F32(32, s.c0[0]), F32(36, s.c0[1]), F32(40, s.c0[2]), F32(44, s.c0[3]), F32(48, s.c1[0]),
                      F32(52, s.c1[1]), F32(56, s.c1[2]), F32(60, s.c1[3]), U64(64, s.alpha),
                      U32(72, static_cast<u32>(s.u0)), U32(76, static_cast<u32>(s.v0)),
                      U32(80, static_cast<u32>(s.u1)), U32(84, static_cast<u32>(s.v1)), U8(88, s.blend)});
  Poison(kPacket - 16, 336 + 32);
  Put32(game::kPacketPointer, kPacket);
  Call(game::kQuad, {2, kParams, tag});
  EXPECT_EQ(Get32(game::kPacketPointer), kPacket + 336);
  EXPECT_EQ(GetBytes(kPacket - 16, 16), std::vector<u8>(16, 0xCD));
  EXPECT_EQ(GetBytes(kPacket + 336, 16), std::vector<u8>(16, 0xCD));
  return GetWords(kPacket, 84);
}

TEST(MenuStrip, ThePacketWordByWord) {
  Rows rows({game::kQuad});
  const std::vector<u32> w = Draw(Strip{});
  // clang-format off
  const std::vector<u32> expected = {
      0x10000014, 0, 0, 0, 0, 0, 0x11000000, 0x51000013,  // DMA tag, VIF
      5, 0x10000000, 0xE, 0,                            // GIF tag, A+D x5
      0x89ABCDEF, 0x01234567, 6, 0,                     // TEX0_1
      0x001803FD, 0xFFF, 0x14, 0,                       // TEX1_1 masked
      5, 0, 8, 0,                                       // CLAMP_1
      0x44, 0x12, 0x42, 0,                              // ALPHA_1: bits 0-7 and 32-39 only
      0, 0, 0x49, 0,                                    // PABE
      0x00008001, 0xC08E4000, 0x13413413, 0x4134,       // strip GIF tag, no blending
      8, 8, 0, 0,                                       // vertex 0: UV
      255, 44, 255, 0,                                  //   colour 0
      0x6C00, 0x7908, 48, 0,                            //   x0, y0, z0
      1024, 512, 0, 0,                                  // vertex 1
      255, 44, 255, 0,                                  //
      0x6C00, 0x7900, 32, 0,                            //   x0, y1, z1
      1024, 512, 0, 0,                                  // vertex 2
      255, 0, 128, 64,                                  //   colour 1
      100 * 16 + 0x6C00, 0x7908, 32, 0,                 //   x1, y0, z1
      1024, 512, 0, 0,                                  // vertex 3
      255, 0, 128, 64,                                  //
      100 * 16 + 0x6C00, 0x7900, 32, 0,                 //   x1, y1, z1
  };
  // clang-format on
  EXPECT_EQ(w, expected);
}

TEST(MenuStrip, TheBlendFlagTagIdAndWrappingWords) {
  Rows rows({game::kQuad});
  struct Case {
    u8 blend;
    u32 tag;
    float x0;
    u32 x_word;
    u32 prim_word;
  };
  const Case cases[] = {
      {1, 1, -3.9f, static_cast<u32>(-3 * 16 + 0x6C00), 0xC0AE4000},
      {255, 6, 639.0f, 639 * 16 + 0x6C00, 0xC0AE4000},
      {0, 2, 3.0e9f, 0x7FFFFFFFu * 16 + 0x6C00, 0xC08E4000},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.tag);
    Strip s;
    s.blend = t.blend;
    s.x0 = t.x0;
    const std::vector<u32> w = Draw(s, t.tag);
    EXPECT_EQ(w[0], t.tag << 28 | 20);
    EXPECT_EQ(w[33], t.prim_word);
    EXPECT_EQ(w[44], t.x_word);
    EXPECT_EQ(w[56], t.x_word);
  }
  // Two strips in a row: the second 336 bytes on.
  Put32(game::kPacketPointer, kPacket);
  Call(game::kQuad, {2, kParams, 1});
  Call(game::kQuad, {2, kParams, 1});
  EXPECT_EQ(Get32(game::kPacketPointer), kPacket + 672);
}

}  // namespace
}  // namespace zo2zori::testing
