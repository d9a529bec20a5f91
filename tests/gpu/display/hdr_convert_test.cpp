// The HDR output's CPU conversions against references we did not write: the CPU's own F16C
// instruction (round to nearest even) for half floats, and the SMPTE ST 2084, ITU-R BT.2087 and
// IEC 61966-2-1 formulas computed here in double precision.
#include "gpu/display/hdr_convert.h"

#include <gtest/gtest.h>
#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace ps2gpu::hdr {
namespace {

__attribute__((target("f16c"))) u16 F16c(float value) {
  return static_cast<u16>(_cvtss_sh(value, _MM_FROUND_TO_NEAREST_INT));
}

__attribute__((target("f16c"))) float HalfValue(u16 half) { return _cvtsh_ss(half); }

bool HasF16c() { return __builtin_cpu_supports("f16c"); }

float Bits(u32 bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// ---- the references, in double precision ----
double SrgbToLinear(int byte) {
  const double c = byte / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Pq(double nits) {
  const double m1 = 2610.0 / 16384, m2 = 2523.0 / 4096 * 128, c1 = 3424.0 / 4096, c2 = 2413.0 / 4096 * 32,
               c3 = 2392.0 / 4096 * 32;
  const double p = std::pow(std::clamp(nits / 10000, 0.0, 1.0), m1);
  return std::pow((c1 + c2 * p) / (1 + c3 * p), m2);
}
// BT.709 to BT.2020 light (BT.2087), one row.
double To2020(int row, double r, double g, double b) {
  const double m[3][3] = {{0.627404, 0.329282, 0.0433136}, {0.069097, 0.91954, 0.0113612},
                          {0.0163916, 0.0880132, 0.895595}};
  return m[row][0] * r + m[row][1] * g + m[row][2] * b;
}

TEST(HdrConvert, HalfFloatsRoundAsF16cDoesWithTheirOwnOverflowAndSubnormalRules) {
  ASSERT_TRUE(HasF16c()) << "this machine's CPU has no F16C instruction to compare with";
  // Every finite value F16C turns into a finite half at least 2^-24: a million random bit
  // patterns in that range and both signs, and the exact halfway points around 1.
  std::mt19937 random(38);
  int compared = 0;
  for (int i = 0; i < 1000000; ++i) {
    const float f = Bits(random());
    if (!std::isfinite(f) || std::fabs(f) < 0x1p-24f || std::fabs(f) >= 65520.0f) continue;
    ASSERT_EQ(FloatToHalf(f), F16c(f)) << std::hexfloat << f;
    ++compared;
  }
  EXPECT_GT(compared, 100000);
  for (float f : {1.0f + 0x1p-11f, 1.0f + 3 * 0x1p-11f, 0x1p-14f - 0x1p-25f, 3 * 0x1p-25f, 65504.0f, 65519.0f}) {
    EXPECT_EQ(FloatToHalf(f), F16c(f)) << std::hexfloat << f;
    EXPECT_EQ(FloatToHalf(-f), F16c(-f)) << std::hexfloat << -f;
  }
  const struct {
    float in;
    u16 out;
  } rules[] = {
      {65536.0f, 0x7BFF},     {-65536.0f, 0xFBFF},  {1e30f, 0x7BFF},        {65520.0f, 0x7BFF},  // never infinity
      {0x1p-25f, 0x0000},     {-0x1p-25f, 0x8000},  {0x1.fp-25f, 0x0000},  {0.0f, 0x0000},
      {-0.0f, 0x8000},        {0x1p-24f, 0x0001},   {0x1p-14f, 0x0400},
      {std::numeric_limits<float>::infinity(), 0x7C00}, {-std::numeric_limits<float>::infinity(), 0xFC00},
      {Bits(0x7FC00000), 0x7E00},  {Bits(0x7FA00000), 0x7F00},  {Bits(0xFF800001), 0xFE00},  // NaN stays quiet NaN
  };
  for (const auto& rule : rules) EXPECT_EQ(FloatToHalf(rule.in), rule.out) << std::hexfloat << rule.in;
}

TEST(HdrConvert, Hdr16fOfEveryGreyEqualsF16cOfTheFormula) {
  ASSERT_TRUE(HasF16c()) << "this machine's CPU has no F16C instruction to compare with";
  for (float white : {80.0f, 200.0f, 203.0f, 1000.0f}) {
    for (int v = 0; v < 256; ++v) {
      const u32 pixel = 0xFF000000u | static_cast<u32>(v) * 0x010101u;
      u16 scrgb[4], pq[4];
      Bgra8ToHdr16f(pixel, white, true, scrgb);
      Bgra8ToHdr16f(pixel, white, false, pq);
      // The same steps in f32, as the conversion is to take them.
      const float c = static_cast<float>(v) / 255.0f;
      const float lin = c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
      for (int ch = 0; ch < 3; ++ch) ASSERT_EQ(scrgb[ch], F16c(lin * (white / 80.0f))) << v << " at " << white;
      EXPECT_EQ(scrgb[3], 0x3C00);
      EXPECT_EQ(pq[3], 0x3C00);
      // The PQ codes of a grey against the double-precision curve: a grey stays grey in BT.2020
      // (each row of the matrix sums to 1 within 1e-6).
      const double code = Pq(SrgbToLinear(v) * white);
      for (int ch = 0; ch < 3; ++ch) {
        ASSERT_NEAR(static_cast<double>(HalfValue(pq[ch])), code, 2e-3) << v << " at " << white;
      }
    }
  }
  u16 out[4];
  Bgra8ToHdr16f(0xFF808080u, 200.0f, true, out);  // lin 0.2158605 x 2.5 = 0.5396513
  EXPECT_EQ(out[0], 0x3851);
  EXPECT_EQ(out[1], 0x3851);
  EXPECT_EQ(out[2], 0x3851);
  Bgra8ToHdr16f(0x80FFFFFFu, 80.0f, true, out);
  EXPECT_EQ(out[0], 0x3C00);
  EXPECT_EQ(out[3], F16c(128.0f / 255.0f));
}

TEST(HdrConvert, Pq10FollowsTheCurveAndTheMatrix) {
  EXPECT_EQ(Bgra8ToHdrPq10(0, 200.0f), 0u);
  // Opaque white at 200 nits: PQ about 0.5791, code 592 in every channel; alpha 3.
  const u32 white = Bgra8ToHdrPq10(0xFFFFFFFFu, 200.0f);
  EXPECT_EQ(white & 0x3FF, 592u);
  EXPECT_EQ((white >> 10) & 0x3FF, 592u);
  EXPECT_EQ((white >> 20) & 0x3FF, 592u);
  EXPECT_EQ(white >> 30, 3u);
  // Colours through the matrix: each code within one of the double-precision reference.
  std::mt19937 random(50);
  for (int i = 0; i < 4000; ++i) {
    const u32 pixel = random();
    const float paper = 80.0f + static_cast<float>(i % 10) * 100.0f;
    const u32 word = Bgra8ToHdrPq10(pixel, paper);
    const double r = SrgbToLinear((pixel >> 16) & 0xFF) * paper, g = SrgbToLinear((pixel >> 8) & 0xFF) * paper,
                 b = SrgbToLinear(pixel & 0xFF) * paper;
    for (int ch = 0; ch < 3; ++ch) {
      const double light = To2020(ch, r, g, b);
      const double expected = light > 0 ? Pq(light) * 1023 : 0;
      ASSERT_NEAR(static_cast<double>((word >> (10 * ch)) & 0x3FF), expected, 1.0) << std::hex << pixel;
    }
  }
  // Alpha in two bits, halves away from zero.
  const struct {
    u32 a, code;
  } alphas[] = {{0, 0}, {42, 0}, {43, 1}, {127, 1}, {128, 2}, {212, 2}, {213, 3}, {255, 3}};
  for (const auto& row : alphas) EXPECT_EQ(Bgra8ToHdrPq10(row.a << 24, 200.0f) >> 30, row.code) << row.a;
}

TEST(HdrConvert, APaperWhiteOutOfRangeIsClampedAndOneNotFiniteIs200) {
  const struct {
    float given, used;
  } rows[] = {{std::nanf(""), 200.0f}, {std::numeric_limits<float>::infinity(), 200.0f}, {50.0f, 80.0f},
              {5000.0f, 1000.0f},      {-3.0f, 80.0f}};
  for (const u32 pixel : {0xFFFFFFFFu, 0xFF336699u}) {
    for (const auto& row : rows) {
      EXPECT_EQ(Bgra8ToHdrPq10(pixel, row.given), Bgra8ToHdrPq10(pixel, row.used)) << row.given;
      for (bool scrgb : {true, false}) {
        u16 a[4], b[4];
        Bgra8ToHdr16f(pixel, row.given, scrgb, a);
        Bgra8ToHdr16f(pixel, row.used, scrgb, b);
        EXPECT_EQ(std::memcmp(a, b, sizeof a), 0) << row.given << (scrgb ? " scRGB" : " PQ");
      }
    }
  }
}

}  // namespace
}  // namespace ps2gpu::hdr
