// BDEC: its inverse DCT against a long-double one on IEEE 1180's blocks, mismatch control where
// it decides a rounding, the escapes and short forms, the quantiser scales, DC prediction (reset,
// accumulation, saturation), field DCT placement, the coded block pattern, decoding errors, the
// start-code check, and the weight taken at the scan position with alternate scan.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "host/kernel/devices.h"
#include "tests/movie/ipu_test_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kBdec = 0x20000000;
constexpr u32 kIntra = 1u << 27, kReset = 1u << 26, kFieldDct = 1u << 25;
constexpr u32 kMp1 = 1u << 23, kQst = 1u << 22, kAs = 1u << 20;

class IpuBdec : public ::testing::Test {
 protected:
  void SetUp() override { InstallDevices(); }

  // Loads a matrix (SETIQ through the FIFO register) and leaves the bit buffer empty.
  static void LoadMatrix(bool non_intra, std::vector<u8> weights) {
    IpuCommand(0);
    PushFifo(weights);
    IpuCommand(non_intra ? 0x58000000 : 0x50000000);
    ASSERT_FALSE(IpuBusy());
    IpuCommand(0);
  }

  // Runs one BDEC on a stream given whole through the FIFO register; its 384 samples.
  static std::array<i16, 384> Run(const std::vector<u8>& stream, u32 word) {
    PushFifo(stream);
    IpuCommand(word);
    EXPECT_FALSE(IpuBusy());
    return PopMacroblock();
  }
};

// One block's samples out of BDEC's macroblock (luminance blocks 0-3 in frame order, 4 Cb, 5 Cr).
std::array<i32, 64> Block(const std::array<i16, 384>& mb, u32 k) {
  std::array<i32, 64> out{};
  for (u32 r = 0; r < 8; ++r) {
    for (u32 c = 0; c < 8; ++c) {
      out[8 * r + c] = k < 4 ? mb[(8 * (k / 2) + r) * 16 + 8 * (k & 1) + c] : mb[256 + 64 * (k - 4) + 8 * r + c];
    }
  }
  return out;
}

std::array<i32, 64> Flat(i32 value) {
  std::array<i32, 64> b;
  b.fill(value);
  return b;
}

// A non-intra block of coefficients (raster order) as escapes in zigzag order, each level v coded
// as itself (non-intra matrix 8 and QSC 1 make the inverse quantisation give |v| back), and end
// of block. An empty block gets one escape of level 0.
void NonIntraBlock(BitStream& s, const i32* coefficients, bool mpeg1) {
  int last = -1;
  for (int i = 0; i < 64; ++i) {
    const i32 v = coefficients[mpeg2::kZigZag[i]];
    if (v == 0 && !(i == 63 && last < 0)) continue;
    const u32 run = static_cast<u32>(i - last - 1);
    if (!mpeg1) {
      Escape(s, run, v);
    } else {
      s.Put(1, 6).Put(run, 6);
      if (v >= -127 && v <= 127 && v != 0) {
        s.Put(static_cast<u32>(v) & 0xFF, 8);
      } else if (v > 0) {
        s.Put(0, 8).Put(static_cast<u32>(v), 8);
      } else {
        s.Put(0x80, 8).Put(static_cast<u32>(v + 256), 8);
      }
    }
    last = i;
  }
  EndOfBlock(s);
}

// What MPEG-2's mismatch control makes of a block.
void MismatchControl(i32* coefficients) {
  i32 sum = 0;
  for (int i = 0; i < 64; ++i) sum += coefficients[i];
  if ((sum & 1) == 0) coefficients[63] ^= 1;
}

// IEEE 1180-1990's generator and its forward DCT in double precision.
struct Ieee1180Random {
  u32 randx;
  i32 Next(i32 low, i32 high) {
    randx = randx * 1103515245u + 12345u;
    const u32 i = randx & 0x7FFFFFFEu;
    const double x = static_cast<double>(i) / static_cast<double>(0x7FFFFFFF) * (low + high + 1);
    return static_cast<i32>(x) - low;
  }
};

void ForwardDct(const double in[64], double out[64]) {
  double tmp[64];
  const auto c = [](int k, int n) { return (k == 0 ? std::sqrt(0.125) : 0.5) * std::cos((2 * n + 1) * k * M_PI / 16); };
  for (int r = 0; r < 8; ++r) {
    for (int k = 0; k < 8; ++k) {
      double sum = 0;
      for (int n = 0; n < 8; ++n) sum += in[r * 8 + n] * c(k, n);
      tmp[r * 8 + k] = sum;
    }
  }
  for (int col = 0; col < 8; ++col) {
    for (int k = 0; k < 8; ++k) {
      double sum = 0;
      for (int n = 0; n < 8; ++n) sum += tmp[n * 8 + col] * c(k, n);
      out[k * 8 + col] = sum;
    }
  }
}

TEST(IpuIdct, BasisIsTheDoublePrecisionCosineTable) {
  EXPECT_EQ(ipu::IdctBasis(0, 0), 0.35355339059327373);
  EXPECT_EQ(ipu::IdctBasis(0, 1), 0.4903926402016152);
  EXPECT_EQ(ipu::IdctBasis(7, 0), 0.35355339059327373);
}

// Non-intra macroblocks of six IEEE 1180 blocks each, by IPU_TO: every block within the IEEE
// 1180 limits of a long-double inverse DCT of the coefficients mismatch control leaves.
TEST_F(IpuBdec, InverseDctMeetsIeee1180AgainstALongDoubleOne) {
  for (const bool wide : {false, true}) {
    if (wide && !ipu::BdecIdctHasWideForm()) {
      std::printf("[ note ] this processor has no AVX2: the wide form is not run\n");
      continue;
    }
    SCOPED_TRACE(wide ? "AVX2 form" : "SSE form");
    const bool was = ipu::UseBdecIdctWideLanes(wide);
    LoadMatrix(true, std::vector<u8>(64, 8));
    IpuSetCtrl(0);
    struct Range {
      i32 low, high;
    };
    for (const Range range : {Range{256, 255}, Range{5, 5}, Range{300, 300}}) {
      for (const int sign : {1, -1}) {
        SCOPED_TRACE(::testing::Message() << "range -" << range.low << ".." << range.high << " sign " << sign);
        Ieee1180Random random{1};
        constexpr int kMacroblocks = 1667;  // 10002 blocks
        std::vector<std::array<i32, 64>> expected;
        BitStream s;
        for (int mb = 0; mb < kMacroblocks; ++mb) {
          s.Code(PatternCode(63));
          for (int b = 0; b < 6; ++b) {
            double pixels[64], coefficients[64];
            for (double& p : pixels) p = random.Next(range.low, range.high) * sign;
            ForwardDct(pixels, coefficients);
            i32 block[64];
            for (int k = 0; k < 64; ++k)
              block[k] = static_cast<i32>(std::clamp(std::floor(coefficients[k] + 0.5), -2048.0, 2047.0));
            NonIntraBlock(s, block, false);
            MismatchControl(block);
            std::array<i32, 64> reference;
            ReferenceIdct(block, reference.data());
            expected.push_back(reference);
          }
        }
        s.writer().AlignZero();
        s.Bytes({0, 0, 1, 0xB7});
        IpuCommand(0);
        StartChain(s.Quadwords());
        double error_sum[64] = {}, square_sum[64] = {};
        int peak = 0;
        for (int mb = 0; mb < kMacroblocks; ++mb) {
          IpuCommand(kBdec | 1u << 16);
          ASSERT_FALSE(IpuBusy());
          ASSERT_EQ(IpuCtrl() & kEcdBit, 0u) << "macroblock " << mb;
          const std::array<i16, 384> out = PopMacroblock();
          for (int b = 0; b < 6; ++b) {
            const std::array<i32, 64> got = Block(out, b);
            for (int k = 0; k < 64; ++k) {
              const double e = got[k] - expected[6 * mb + b][k];
              peak = std::max(peak, static_cast<int>(std::abs(e)));
              error_sum[k] += e;
              square_sum[k] += e * e;
            }
          }
        }
        EXPECT_NE(IpuCtrl() & kScdBit, 0u);
        const double blocks = 6.0 * kMacroblocks;
        double overall_error = 0, overall_square = 0, worst_mse = 0, worst_mean = 0;
        for (int k = 0; k < 64; ++k) {
          overall_error += error_sum[k];
          overall_square += square_sum[k];
          worst_mse = std::max(worst_mse, square_sum[k] / blocks);
          worst_mean = std::max(worst_mean, std::abs(error_sum[k]) / blocks);
        }
        EXPECT_LE(peak, 1);
        EXPECT_LE(worst_mse, 0.06);
        EXPECT_LE(overall_square / (64.0 * blocks), 0.02);
        EXPECT_LE(worst_mean, 0.015);
        EXPECT_LE(std::abs(overall_error) / (64.0 * blocks), 0.0015);
      }
    }
    ipu::UseBdecIdctWideLanes(was);
  }
}

// The two forms of the inverse DCT, word for word: sparse and dense blocks, rows named that hold
// zeros, extreme coefficients, and both clamps.
TEST(IpuIdct, TheWideFormGivesTheSseFormWordForWord) {
  if (!ipu::BdecIdctHasWideForm()) GTEST_SKIP() << "this processor has no AVX2";
  std::mt19937 random(23);
  for (int n = 0; n < 40000; ++n) {
    alignas(16) i32 coefficients[64] = {};
    const int count = n % 4 == 0 ? 1 : n % 4 == 1 ? 4 : n % 4 == 2 ? 16 : 64;
    u32 rows = 0;
    for (int k = 0; k < count; ++k) {
      const int pos = count == 64 ? k : static_cast<int>(random() % 64);
      coefficients[pos] = random() % 8 == 0 ? (random() % 2 ? 2047 : -2048) : static_cast<i32>(random() % 600) - 300;
      rows |= 1u << (pos / 8);
    }
    if (n % 7 == 0) rows |= 1u << (random() % 8);  // a row named that holds only zeros
    const i32 low = n % 2 == 0 ? 0 : -256;
    alignas(16) i32 narrow[64], wide[64];
    ipu::BdecIdct(coefficients, rows, low, narrow, false);
    ipu::BdecIdct(coefficients, rows, low, wide, true);
    for (int k = 0; k < 64; ++k) ASSERT_EQ(wide[k], narrow[k]) << "block " << n << " at " << k;
  }
}

// Blocks where mismatch control's change of coefficient 63 decides a rounding: MPEG-2 decodes the
// changed block, MPEG-1 (which has no mismatch control; odd levels, which its own rule keeps) the
// block as it was.
TEST_F(IpuBdec, MismatchControlDecidesRoundingsInMpeg2Only) {
  LoadMatrix(true, std::vector<u8>(64, 8));
  std::mt19937 random(11);
  std::vector<std::array<i32, 64>> blocks, changed;
  while (blocks.size() < 120) {
    std::array<i32, 64> block{};
    for (int n = 0; n < 4; ++n) block[random() % 64] = static_cast<i32>(random() % 64) * 2 - 63;  // odd
    i32 count = 0;
    for (const i32 c : block) count += c != 0;
    if (count % 2 != 0) continue;  // an even sum of odd levels
    std::array<i32, 64> after = block;
    MismatchControl(after.data());
    std::array<i32, 64> plain_out, changed_out;
    long double plain_exact[64], changed_exact[64];
    ReferenceIdct(block.data(), plain_out.data(), plain_exact);
    ReferenceIdct(after.data(), changed_out.data(), changed_exact);
    bool clear = true;  // no sum within reach of a rounding boundary
    for (int k = 0; k < 64; ++k) {
      for (const long double e : {plain_exact[k], changed_exact[k]}) {
        clear &= std::abs(e + 0.5L - std::floor(e + 0.5L) - 0.5L) < 0.4999L;
      }
    }
    if (!clear || plain_out == changed_out) continue;
    blocks.push_back(block);
    changed.push_back(after);
  }
  for (const bool mpeg1 : {false, true}) {
    SCOPED_TRACE(mpeg1 ? "MPEG-1" : "MPEG-2");
    IpuSetCtrl(mpeg1 ? kMp1 : 0);
    BitStream s;
    for (std::size_t mb = 0; mb < blocks.size() / 6; ++mb) {
      s.Code(PatternCode(63));
      for (int b = 0; b < 6; ++b) NonIntraBlock(s, blocks[6 * mb + b].data(), mpeg1);
    }
    s.writer().AlignZero();
    s.Bytes({0, 0, 1, 0xB7});
    IpuCommand(0);
    StartChain(s.Quadwords());
    for (std::size_t mb = 0; mb < blocks.size() / 6; ++mb) {
      IpuCommand(kBdec | 1u << 16);
      const std::array<i16, 384> out = PopMacroblock();
      for (int b = 0; b < 6; ++b) {
        std::array<i32, 64> want;
        ReferenceIdct((mpeg1 ? blocks : changed)[6 * mb + b].data(), want.data());
        ASSERT_EQ(Block(out, b), want) << "macroblock " << mb << " block " << b;
      }
    }
    EXPECT_EQ(IpuCtrl() & kEcdBit, 0u);
  }
}

// One coefficient at position 0 of a non-intra block: its code, its inverse quantisation and the
// flat block it gives.
struct OneCoefficient {
  const char* name;
  u32 ctrl;
  u32 qsc;
  u8 weight;
  void (*code)(BitStream&);
  i32 sample;
};

// clang-format off
const OneCoefficient kOneCoefficient[] = {
    // (2 + 1) x 16 x 62 >> 5 = 93, negative: -11.625.
    {"short first form 1 1 is level -1", 0, 31, 16, [](BitStream& s) { s.Put(0b11, 2); }, -12},
    // Non-linear scale 31 is 112: 3 x 16 x 112 >> 5 = 168.
    {"non-linear scale", kQst, 31, 16, [](BitStream& s) { s.Put(0b10, 2); }, 21},
    {"MPEG-2 escape, 12 bits", 0, 1, 8, [](BitStream& s) { Escape(s, 0, -1000); }, -125},
    // MPEG-1 makes even values odd: 200 -> 199.
    {"MPEG-1 escape, 8 bits", kMp1, 1, 8, [](BitStream& s) { s.Put(1, 6).Put(0, 6).Put(0xFB, 8); }, -1},
    {"MPEG-1 escape, 16 bits up", kMp1, 1, 8, [](BitStream& s) { s.Put(1, 6).Put(0, 6).Put(0, 8).Put(200, 8); }, 25},
    {"MPEG-1 escape, 16 bits down", kMp1, 1, 8, [](BitStream& s) { s.Put(1, 6).Put(0, 6).Put(0x80, 8).Put(56, 8); },
     -25},
    // Saturated at -2048 before the inverse DCT.
    {"saturated", 0, 31, 255, [](BitStream& s) { Escape(s, 0, 1500); }, 255},
};
// clang-format on

TEST_F(IpuBdec, OneCoefficientCases) {
  for (const OneCoefficient& c : kOneCoefficient) {
    SCOPED_TRACE(c.name);
    LoadMatrix(true, std::vector<u8>(64, c.weight));
    IpuSetCtrl(c.ctrl);
    BitStream s;
    s.Code(PatternCode(32));  // block 0 only
    c.code(s);
    EndOfBlock(s);
    s.writer().AlignZero();
    s.Bytes({0, 0, 1, 0xB3});
    const std::array<i16, 384> mb = Run(s.Quadwords(), kBdec | c.qsc << 16);
    const std::array<i32, 64> block = Block(mb, 0);
    for (const i32 v : block) ASSERT_EQ(v, c.sample);
    for (u32 k = 1; k < 6; ++k) EXPECT_EQ(Block(mb, k), Flat(0)) << k;
    EXPECT_EQ((IpuCtrl() >> 8) & 63, 32u) << "CBP";
    EXPECT_EQ(IpuCtrl() & (kEcdBit | kScdBit), kScdBit);
  }
}

TEST_F(IpuBdec, IntraDcPredictionResetsAccumulatesAndSaturates) {
  // DC reset, IDP 0, every block DC size 0 and an immediate end of block: 128 everywhere.
  IpuSetCtrl(0);
  BitStream s;
  for (u32 k = 0; k < 6; ++k) {
    DcSizeZero(s, k);
    EndOfBlock(s);
  }
  const u32 bits = 4 * 5 + 2 * 4;
  s.writer().AlignZero();
  s.Bytes({0, 0, 1, 0xB3});
  const std::array<i16, 384> flat = Run(s.Quadwords(), kBdec | kIntra | kReset);
  for (const i16 v : flat) ASSERT_EQ(v, 128);
  EXPECT_EQ(IpuState().dc_pred, (std::array<i32, 3>{128, 128, 128}));
  EXPECT_EQ(IpuBp() & 0x7F, (bits + 7) / 8 * 8) << "at the start code";
  EXPECT_EQ(IpuCtrl() & (kEcdBit | kScdBit), kScdBit);

  // IDP 3 (DC reset to 1024): +2047 makes the predictor 3071 and saturates the coefficient at
  // 2047 (255); -2047 brings it back to 1024 (128); -2047 again goes below 0 (0); +2047 is 128.
  IpuCommand(0);
  IpuSetCtrl(3u << 16);
  BitStream t;
  const auto dc = [&](i32 differential) {
    t.Code(mpeg2::kDcLuminance[11]);
    t.Put(static_cast<u32>(differential > 0 ? differential : differential + 2047), 11);
    EndOfBlock(t);
  };
  dc(2047);
  dc(-2047);
  dc(-2047);
  dc(2047);
  for (u32 k = 4; k < 6; ++k) {
    DcSizeZero(t, k);
    EndOfBlock(t);
  }
  t.writer().AlignZero();
  t.Bytes({0, 0, 1, 0xB3});
  const std::array<i16, 384> mb = Run(t.Quadwords(), kBdec | kIntra | kReset);
  const i32 want[6] = {255, 128, 0, 128, 128, 128};
  for (u32 k = 0; k < 6; ++k) EXPECT_EQ(Block(mb, k), Flat(want[k])) << "block " << k;
  EXPECT_EQ(IpuState().dc_pred, (std::array<i32, 3>{1024, 1024, 1024}));
}

TEST_F(IpuBdec, FieldDctPlacesLuminanceBlocksOnAlternateLines) {
  // Luminance blocks of DC 10, 20, 30 and 40 (differentials from 128 in IDP 0).
  for (const bool field : {false, true}) {
    SCOPED_TRACE(field ? "field DCT" : "frame DCT");
    IpuCommand(0);
    IpuSetCtrl(0);
    BitStream s;
    const i32 differential[4] = {-118, 10, 10, 10};
    for (u32 k = 0; k < 4; ++k) {
      const i32 d = differential[k];
      const u32 size = d == 10 ? 4 : 7;
      s.Code(mpeg2::kDcLuminance[size]);
      s.Put(static_cast<u32>(d > 0 ? d : d + (1 << size) - 1), static_cast<int>(size));
      EndOfBlock(s);
    }
    for (u32 k = 4; k < 6; ++k) {
      DcSizeZero(s, k);
      EndOfBlock(s);
    }
    s.writer().AlignZero();
    s.Bytes({0, 0, 1, 0xB3});
    const std::array<i16, 384> mb = Run(s.Quadwords(), kBdec | kIntra | kReset | (field ? kFieldDct : 0));
    for (u32 row = 0; row < 16; ++row) {
      const u32 top = field ? row % 2 : row / 8;  // which pair of blocks the row comes from
      EXPECT_EQ(mb[row * 16], 10 + 20 * static_cast<i32>(top)) << "row " << row;
      EXPECT_EQ(mb[row * 16 + 15], 20 + 20 * static_cast<i32>(top)) << "row " << row;
    }
    if (field) {
      EXPECT_EQ(mb[7 * 16], 30) << "block 2's row 3 is luminance row 7";
    }
  }
}

TEST_F(IpuBdec, CodedBlockPatternAndDecodingErrors) {
  LoadMatrix(true, std::vector<u8>(64, 8));
  IpuSetCtrl(0);
  {  // Pattern 0 (0000 0000 1): no blocks, CBP 0, 9 bits and the zero bits up to the start code.
    BitStream s;
    s.Code(PatternCode(0));
    s.writer().AlignZero();
    s.Bytes({0, 0, 1, 0xB3});
    const std::array<i16, 384> mb = Run(s.Quadwords(), kBdec);
    EXPECT_EQ(mb, (std::array<i16, 384>{}));
    EXPECT_EQ((IpuCtrl() >> 8) & 63, 0u);
    EXPECT_EQ(IpuBp() & 0x7F, 16u);
    EXPECT_EQ(IpuCtrl() & (kEcdBit | kScdBit), kScdBit);
  }
  {  // A run past 63 ends block 0 with what it had; block 1 goes on after that escape.
    IpuCommand(0);
    BitStream s;
    s.Code(PatternCode(48));
    Escape(s, 0, 80);  // DC 80: 10
    Escape(s, 63, 8);  // position 64: an error
    Escape(s, 0, 160);
    EndOfBlock(s);
    s.writer().AlignZero();
    s.Bytes({0, 0, 1, 0xB3});
    const std::array<i16, 384> mb = Run(s.Quadwords(), kBdec | 1u << 16);
    EXPECT_EQ(Block(mb, 0)[0], 10);
    EXPECT_EQ(Block(mb, 0)[63], 10);
    EXPECT_EQ(Block(mb, 1)[0], 20);
    EXPECT_EQ(IpuCtrl() & (kEcdBit | kScdBit), kEcdBit | kScdBit);
  }
  {  // Bits that begin no code: every block ends at once on them, the macroblock comes out whole.
    IpuCommand(0);
    BitStream s;
    s.Code(PatternCode(63));
    s.Put(0, 18);
    s.Bytes({0, 0, 1, 0xB3});
    const std::array<i16, 384> mb = Run(s.Quadwords(), kBdec | 1u << 16);
    EXPECT_EQ(mb, (std::array<i16, 384>{}));
    EXPECT_EQ(IpuCtrl() & (kEcdBit | kScdBit), kEcdBit | kScdBit);
  }
  {  // A bad pattern code: ECD, no blocks.
    IpuCommand(0);
    BitStream s;
    s.Put(0, 24).Bytes({1, 0xB3});
    Run(s.Quadwords(), kBdec);
    EXPECT_EQ((IpuCtrl() >> 8) & 63, 0u);
    EXPECT_EQ(IpuCtrl() & (kEcdBit | kScdBit), kEcdBit | kScdBit);
  }
}

TEST_F(IpuBdec, StartCodeCheck) {
  struct Case {
    const char* name;
    std::vector<u8> after;  // the bytes after the macroblock's byte boundary (none: the next
                            // macroblock's bits follow at once)
    u32 flags;              // SCD / ECD
    u32 bp;                 // bits from the macroblock's start
  };
  // An intra macroblock of DC-only blocks: 28 bits, then zero bits to bit 32.
  const Case cases[] = {
      {"a start code follows", {0x00, 0x00, 0x01, 0xB3}, kScdBit, 32},
      {"zero bytes, then a start code", {0x00, 0x00, 0x00, 0x00, 0x01, 0xB3}, kScdBit, 48},
      {"zero bytes, then something else", {0x00, 0x00, 0x00, 0x02}, kEcdBit, 40},
      {"another macroblock follows", {}, 0, 28},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IpuCommand(0);
    IpuSetCtrl(0);
    BitStream s;
    for (u32 k = 0; k < 6; ++k) {
      DcSizeZero(s, k);
      EndOfBlock(s);
    }
    if (c.after.empty()) {
      s.Put(1, 1).writer().AlignZero();  // an address increment of 1
      s.Bytes({0x00, 0x00, 0x01, 0xB3});
    } else {
      s.writer().AlignZero();
      for (const u8 b : c.after) s.Put(b, 8);
    }
    Run(s.Quadwords(), kBdec | kIntra | kReset);
    EXPECT_EQ(IpuCtrl() & (kEcdBit | kScdBit), c.flags);
    EXPECT_EQ(IpuBp() & 0x7F, c.bp);
  }
}

// With alternate scan, the weight of scan position i is the i-th matrix entry (the stream order
// SETIQ keeps), not the entry of the raster position it lands on.
TEST_F(IpuBdec, AlternateScanTakesTheWeightAtTheScanPosition) {
  std::vector<u8> weights(64, 16);
  weights[1] = 32;
  LoadMatrix(false, weights);
  IpuSetCtrl(kAs);
  BitStream s;
  DcSizeZero(s, 0);
  Escape(s, 0, 4);  // scan position 1: raster 8 (row 1, column 0) under alternate scan
  EndOfBlock(s);
  for (u32 k = 1; k < 6; ++k) {
    DcSizeZero(s, k);
    EndOfBlock(s);
  }
  s.writer().AlignZero();
  s.Bytes({0, 0, 1, 0xB3});
  const std::array<i16, 384> mb = Run(s.Quadwords(), kBdec | kIntra | kReset | 1u << 16);
  i32 coefficients[64] = {1024};
  coefficients[8] = 4 * 32 * 2 >> 4;  // 16
  MismatchControl(coefficients);
  std::array<i32, 64> want;
  ReferenceIdct(coefficients, want.data());
  EXPECT_EQ(Block(mb, 0), want);
}

}  // namespace
}  // namespace zo2zori::testing
