// CSC and PACK: the conversion against float BT.601 over the whole legal range, the rule's own
// examples (the thresholds, black and white, the dither), random macroblocks in every mode
// against the rule pixel by pixel, reading from any bit position, the
// pace of a two-macroblock CSC, counts of 0, and PACK to RGB16 and to the colour table's indices.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "host/kernel/devices.h"
#include "tests/movie/ipu_test_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kCsc = 0x70000000, kPack = 0x80000000;
constexpr u32 kRgb16 = 1u << 27, kDither = 1u << 26;

class IpuCsc : public ::testing::Test {
 protected:
  void SetUp() override { InstallDevices(); }
  void RandomMacroblocksFollowTheRule();
};

// One macroblock of one Y value and one chroma pair.
std::vector<u8> FlatMacroblock(u8 y, u8 cb, u8 cr) {
  std::vector<u8> mb(384, y);
  std::fill(mb.begin() + 256, mb.begin() + 320, cb);
  std::fill(mb.begin() + 320, mb.end(), cr);
  return mb;
}

// n quadwords through the output FIFO register, as bytes.
std::vector<u8> PopBytes(u32 quads) {
  std::vector<u8> out;
  for (u32 q = 0; q < quads; ++q) {
    const std::array<u32, 4> quad = PopFifo();
    const u8* b = reinterpret_cast<const u8*>(quad.data());
    out.insert(out.end(), b, b + 16);
  }
  return out;
}

std::vector<u8> Convert(const std::vector<u8>& mb, u32 word) {
  PushFifo(mb);
  IpuCommand(word | 1);
  EXPECT_FALSE(IpuBusy());
  return PopBytes((word & kRgb16) != 0 ? 32 : 64);
}

u16 Pixel16(const std::vector<u8>& out, u32 p) { return static_cast<u16>(out[2 * p] | out[2 * p + 1] << 8); }

TEST_F(IpuCsc, WithinOneOrTwoOfFloatBt601OverTheLegalRange) {
  // Every Y of 16..235 with every Cb and Cr of 16..240: four Y values per chroma sample.
  std::vector<u8> macroblocks;
  std::vector<u8> mb(384);
  u32 position = 0;
  const auto flush = [&] {
    macroblocks.insert(macroblocks.end(), mb.begin(), mb.end());
    position = 0;
  };
  for (int cb = 16; cb <= 240; ++cb) {
    for (int cr = 16; cr <= 240; ++cr) {
      for (int y = 16; y <= 235; y += 4) {
        const u32 r = position / 8, c = position % 8;
        mb[256 + position] = static_cast<u8>(cb);
        mb[320 + position] = static_cast<u8>(cr);
        for (u32 k = 0; k < 4; ++k) mb[(2 * r + k / 2) * 16 + 2 * c + k % 2] = static_cast<u8>(y + k);
        if (++position == 64) flush();
      }
    }
  }
  if (position != 0) flush();
  IpuPut(kIpuCmdWord, 0x90000000);  // SETTH 0, 0
  IpuDriver driver(IpuDriver::Feed::kDma);
  const std::vector<u8> rgb = driver.Csc(macroblocks, false, false);
  ASSERT_EQ(rgb.size(), macroblocks.size() / 384 * 1024);
  int worst[3] = {};
  for (std::size_t m = 0; m < macroblocks.size() / 384; ++m) {
    const u8* in = macroblocks.data() + 384 * m;
    for (u32 p = 0; p < 256; ++p) {
      const double y = in[p] - 16.0, cb = in[256 + (p / 32) * 8 + (p % 16) / 2] - 128.0,
                   cr = in[320 + (p / 32) * 8 + (p % 16) / 2] - 128.0;
      const double want[3] = {1.164 * y + 1.596 * cr, 1.164 * y - 0.813 * cr - 0.391 * cb, 1.164 * y + 2.018 * cb};
      for (int k = 0; k < 3; ++k) {
        const int w = static_cast<int>(std::clamp(std::floor(want[k] + 0.5), 0.0, 255.0));
        worst[k] = std::max(worst[k], std::abs(rgb[1024 * m + 4 * p + k] - w));
      }
      ASSERT_EQ(rgb[1024 * m + 4 * p + 3], 0x80);
    }
  }
  EXPECT_LE(worst[0], 1) << "R";
  EXPECT_LE(worst[1], 2) << "G";
  EXPECT_LE(worst[2], 1) << "B";
}

TEST_F(IpuCsc, ExamplesOfTheRule) {
  // Y 16 with neutral chroma is black, Y 235 white; with both thresholds 0 every alpha is 0x80.
  for (const auto& [y, value] : {std::pair{16, 0}, std::pair{235, 255}}) {
    const std::vector<u8> out = Convert(FlatMacroblock(static_cast<u8>(y), 128, 128), kCsc);
    for (u32 p = 0; p < 256; ++p) {
      ASSERT_EQ(out[4 * p], value);
      ASSERT_EQ(out[4 * p + 1], value);
      ASSERT_EQ(out[4 * p + 2], value);
      ASSERT_EQ(out[4 * p + 3], 0x80);
    }
  }
  // th0 1 and th1 256: black has alpha 0 (RGB16 bit 15 clear), everything else 0x40.
  IpuCommand(0x90000000 | 256u << 16 | 1);
  std::vector<u8> half = FlatMacroblock(16, 128, 128);
  std::fill(half.begin() + 128, half.begin() + 256, 235);  // the lower eight rows white
  const std::vector<u8> rgb32 = Convert(half, kCsc);
  const std::vector<u8> rgb16 = Convert(half, kCsc | kRgb16);
  for (u32 p = 0; p < 256; ++p) {
    ASSERT_EQ(rgb32[4 * p + 3], p < 128 ? 0 : 0x40) << p;
    ASSERT_EQ(Pixel16(rgb16, p), p < 128 ? 0x0000 : 0xFFFF) << p;
  }
  IpuCommand(0x90000000);

  // The dither: no effect on RGB32; on RGB16 the top-left pixel of each 4x4 group is lowered by 4
  // before the truncation to 5 bits (10 -> 6 takes it from 1 to 0).
  const std::vector<u8> grey = FlatMacroblock(25, 128, 128);  // R = G = B = 10
  EXPECT_EQ(Convert(grey, kCsc | kDither), Convert(grey, kCsc));
  const std::vector<u8> plain = Convert(grey, kCsc | kRgb16);
  const std::vector<u8> dithered = Convert(grey, kCsc | kRgb16 | kDither);
  for (u32 p = 0; p < 256; ++p) ASSERT_EQ(Pixel16(plain, p), 0x8421) << p;
  EXPECT_EQ(dithered, ConvertByTheRule(grey.data(), 0, 0, true, true));
  for (u32 p = 0; p < 256; ++p) {
    if ((p / 16) % 4 == 0 && (p % 16) % 4 == 0) {
      EXPECT_EQ(Pixel16(dithered, p), 0x8000) << p;
    }
  }
}

// Random macroblocks (every Y and chroma value among them) under random thresholds, both
// formats, with and without the dither, against the rule computed pixel by pixel: in the SSE
// form and in the AVX2 form (which thereby give the same pixels word for word).
TEST_F(IpuCsc, RandomMacroblocksInEveryModeFollowTheRule) {
  for (const bool wide : {false, true}) {
    if (wide && !ipu::CscHasWideForm()) {
      std::printf("[ note ] this processor has no AVX2: the wide form is not run\n");
      continue;
    }
    SCOPED_TRACE(wide ? "AVX2 form" : "SSE form");
    const bool was = ipu::UseCscWideLanes(wide);
    RandomMacroblocksFollowTheRule();
    ipu::UseCscWideLanes(was);
  }
}

void IpuCsc::RandomMacroblocksFollowTheRule() {
  std::mt19937 random(17);
  for (int n = 0; n < 400; ++n) {
    std::vector<u8> mb(384);
    for (u8& v : mb) v = static_cast<u8>(random());
    if (n < 256) {
      for (u32 i = 256; i < 384; ++i) mb[i] = static_cast<u8>(n + i);  // every chroma value at each position
    }
    // Every eighth macroblock with both thresholds 0 (SETTH's reset), which the AVX2 form
    // converts without the threshold comparisons.
    const u32 th0 = n % 8 == 0 ? 0 : random() % 512, th1 = n % 8 == 0 ? 0 : random() % 512;
    IpuCommand(0x90000000 | th1 << 16 | th0);
    for (const u32 mode : {0u, kDither, kRgb16, kRgb16 | kDither}) {
      ASSERT_EQ(Convert(mb, kCsc | mode),
                ConvertByTheRule(mb.data(), th0, th1, (mode & kRgb16) != 0, (mode & kDither) != 0))
          << "macroblock " << n << " mode " << std::hex << mode;
    }
  }
  IpuCommand(0x90000000);
}

TEST_F(IpuCsc, ReadsFromTheBitPointer) {
  std::vector<u8> mb(384);
  for (u32 i = 0; i < 384; ++i) mb[i] = static_cast<u8>(i * 7 + 16);
  BitStream s;
  s.Put(0xA, 4);  // not part of the macroblock
  for (const u8 b : mb) s.Put(b, 8);
  IpuCommand(4);  // BCLR, bp 4
  PushFifo(s.Quadwords());
  IpuCommand(kCsc | 1);
  EXPECT_EQ(PopBytes(64), ConvertByTheRule(mb.data(), 0, 0, false, false));
  EXPECT_EQ(IpuBp() & 0x7F, 4u);
}

TEST_F(IpuCsc, TwoMacroblocksAtTheOutputFifosPace) {
  std::vector<u8> two = FlatMacroblock(100, 90, 160);
  const std::vector<u8> second = FlatMacroblock(200, 160, 90);
  two.insert(two.end(), second.begin(), second.end());
  PushFifo(two);
  IpuCommand(kCsc | 2);
  EXPECT_TRUE(IpuBusy());
  EXPECT_EQ(IpuState().out_fifo.size(), 64u);
  std::vector<u8> out = PopBytes(56);
  EXPECT_EQ(IpuState().out_fifo.size(), 8u) << "the second waits while 8 quadwords remain";
  EXPECT_TRUE(IpuBusy());
  const std::vector<u8> more = PopBytes(1);
  EXPECT_EQ(IpuState().out_fifo.size(), 71u);
  EXPECT_FALSE(IpuBusy());
  out.insert(out.end(), more.begin(), more.end());
  const std::vector<u8> rest = PopBytes(71);
  out.insert(out.end(), rest.begin(), rest.end());
  std::vector<u8> want = ConvertByTheRule(two.data(), 0, 0, false, false);
  const std::vector<u8> want2 = ConvertByTheRule(two.data() + 384, 0, 0, false, false);
  want.insert(want.end(), want2.begin(), want2.end());
  EXPECT_EQ(out, want);
}

TEST_F(IpuCsc, CountsOfZeroEndAtOnce) {
  PushFifo(std::vector<u8>(48, 0x55));
  for (const u32 word : {kCsc, kCsc | kRgb16, kPack, kPack | kRgb16}) {
    IpuCommand(word);
    EXPECT_FALSE(IpuBusy()) << std::hex << word;
    EXPECT_EQ(IpuBp(), 2u << 16 | 1u << 8) << "nothing consumed";
    EXPECT_EQ(IpuState().out_fifo.size(), 0u);
  }
}

TEST_F(IpuCsc, PackToRgb16AndToColourTableIndices) {
  std::vector<u8> pixels(1024);
  for (u32 p = 0; p < 256; ++p) {
    pixels[4 * p] = static_cast<u8>(p);
    pixels[4 * p + 1] = static_cast<u8>(255 - p);
    pixels[4 * p + 2] = static_cast<u8>(p * 3);
    pixels[4 * p + 3] = static_cast<u8>(p % 3 == 0 ? 0 : 0x80);
  }
  PushFifo(pixels);
  IpuCommand(kPack | kRgb16 | kDither | 1);  // PACK does not dither
  const std::vector<u8> rgb16 = PopBytes(32);
  for (u32 p = 0; p < 256; ++p) {
    const u32 want = (p >> 3) | ((255 - p) >> 3) << 5 | ((p * 3 & 255) >> 3) << 10 | (p % 3 == 0 ? 0 : 0x8000);
    ASSERT_EQ(Pixel16(rgb16, p), want) << p;
  }

  // The colour table: grey 2j in entry j, but entries 3 and 5 both grey 6.
  std::vector<u8> clut(32);
  for (u32 j = 0; j < 16; ++j) {
    const u32 g = j == 5 ? 6 : 2 * j;
    const u16 entry = static_cast<u16>(g | g << 5 | g << 10);
    clut[2 * j] = static_cast<u8>(entry);
    clut[2 * j + 1] = static_cast<u8>(entry >> 8);
  }
  IpuCommand(0);
  PushFifo(clut);
  IpuCommand(0x60000000);  // SETVQ
  struct Case {
    u8 r, g, b, a;
    u32 index;
  };
  // clang-format off
  const Case cases[] = {
      {48, 48, 48, 0, 3},    // grey 6: entries 3 and 5 tie exactly, the lower wins
      {48, 48, 48, 255, 3},  // alpha ignored
      {80, 80, 80, 0, 4},    // grey 10: 4 and 6 tie at distance 12
      {255, 0, 0, 0, 6},     // red: nearest grey 12
      {0, 0, 0, 0, 0},
      {255, 255, 255, 0, 15},
  };
  // clang-format on
  std::vector<u8> input(1024);
  for (u32 p = 0; p < 256; ++p) {
    const Case& c = cases[p % 6];
    input[4 * p] = c.r;
    input[4 * p + 1] = c.g;
    input[4 * p + 2] = c.b;
    input[4 * p + 3] = c.a;
  }
  PushFifo(input);
  IpuCommand(kPack | 1);
  const std::vector<u8> indices = PopBytes(8);
  for (u32 p = 0; p < 256; ++p) {
    ASSERT_EQ((indices[p / 2] >> (4 * (p % 2))) & 15, cases[p % 6].index) << "pixel " << p;
  }
  EXPECT_FALSE(IpuBusy());
}

}  // namespace
}  // namespace zo2zori::testing
