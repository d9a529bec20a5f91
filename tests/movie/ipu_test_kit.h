// What the IPU model's unit tests share: the register words, streams written bit by bit, the
// model's state for inspection, and the long-double inverse DCT that BDEC's is checked against.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "host/movie/ipu.h"
#include "host/movie/ipu_unit.h"
#include "tests/movie/ipu_driver.h"
#include "tests/movie/mpeg2_bit_writer.h"

namespace zo2zori::testing {

inline constexpr u32 kIpuCmdWord = 0x10002000;
inline constexpr u32 kIpuCtrlWord = 0x10002010;
inline constexpr u32 kIpuBpWord = 0x10002020;
inline constexpr u32 kIpuTopWord = 0x10002030;
inline constexpr u32 kIpuOutFifo = 0x10007000;
inline constexpr u32 kIpuInFifo = 0x10007010;
inline constexpr u32 kFromChcr = 0x1000B000, kFromMadr = 0x1000B010, kFromQwc = 0x1000B020;
inline constexpr u32 kToChcr = 0x1000B400, kToMadr = 0x1000B410, kToQwc = 0x1000B420, kToTadr = 0x1000B430;
inline constexpr u32 kToAsr0 = 0x1000B440, kToAsr1 = 0x1000B450;
inline constexpr u32 kDStatWord = 0x1000E010;
inline constexpr u32 kEcdBit = 1u << 14, kScdBit = 1u << 15;

inline ipu::Ipu& IpuState() { return ipu::Unit(); }

inline void IpuCommand(u32 word) { IpuPut(kIpuCmdWord, word); }
inline u64 IpuCmd64() { return IpuGet(kIpuCmdWord, 8); }
inline u32 IpuCtrl() { return static_cast<u32>(IpuGet(kIpuCtrlWord)); }
inline u32 IpuBp() { return static_cast<u32>(IpuGet(kIpuBpWord)); }
inline bool IpuBusy() { return (IpuCmd64() >> 63) != 0; }
inline void IpuSetCtrl(u32 value) { IpuPut(kIpuCtrlWord, value); }

// A stream written bit by bit, padded with zeros to whole quadwords.
class BitStream {
 public:
  BitStream& Put(u32 value, int count) {
    writer_.Bits(value, count);
    return *this;
  }
  BitStream& Bytes(std::initializer_list<u8> bytes) {
    for (const u8 b : bytes) writer_.Bits(b, 8);
    return *this;
  }
  BitStream& Code(const mpeg2::Vlc& vlc) {
    writer_.Code(vlc);
    return *this;
  }
  Mpeg2BitWriter& writer() { return writer_; }
  std::vector<u8> Quadwords() const {
    Mpeg2BitWriter copy = writer_;
    copy.AlignZero();
    std::vector<u8> bytes = copy.bytes();
    bytes.resize((bytes.size() + 15) / 16 * 16, 0);
    return bytes;
  }

 private:
  Mpeg2BitWriter writer_;
};

// Block pieces for BDEC streams: an MPEG-2 escape (run, 12-bit level), end of block in table
// B-14, and the DC size 0 code of a luminance or chrominance block.
inline void Escape(BitStream& s, u32 run, i32 level) {
  s.Put(1, 6).Put(run, 6).Put(static_cast<u32>(level) & 0xFFF, 12);
}
inline void EndOfBlock(BitStream& s) { s.Code(mpeg2::kCoefficientsB14[0]); }
inline void DcSizeZero(BitStream& s, u32 block) {
  s.Code(block < 4 ? mpeg2::kDcLuminance[0] : mpeg2::kDcChrominance[0]);
}

// The bits of a byte string from bit position pos on, count of them (at most 32), the first as
// the most significant.
inline u32 BitsAt(const std::vector<u8>& bytes, u64 pos, u32 count) {
  u32 v = 0;
  for (u32 i = 0; i < count; ++i) {
    const u64 at = pos + i;
    v = v << 1 | ((bytes[at / 8] >> (7 - at % 8)) & 1);
  }
  return v;
}

// A macroblock of BDEC output: 384 signed samples.
inline std::array<i16, 384> PopMacroblock() {
  std::array<i16, 384> samples{};
  for (u32 q = 0; q < 48; ++q) {
    const std::array<u32, 4> quad = PopFifo();
    for (u32 w = 0; w < 4; ++w) {
      samples[8 * q + 2 * w] = static_cast<i16>(quad[w] & 0xFFFF);
      samples[8 * q + 2 * w + 1] = static_cast<i16>(quad[w] >> 16);
    }
  }
  return samples;
}

// The coded block pattern code of a pattern.
inline const mpeg2::Vlc& PatternCode(u32 pattern) {
  for (const mpeg2::Vlc& v : mpeg2::kBlockPattern) {
    if (v.value == static_cast<i32>(pattern)) return v;
  }
  return mpeg2::kBlockPattern[0];
}

// The inverse DCT computed directly in long double, rounded to the nearest and clamped to
// -256..255: coefficients and samples in raster order; the exact sums too when asked.
inline void ReferenceIdct(const i32* coefficients, i32* out, long double* exact = nullptr) {
  static const auto basis = [] {
    const long double pi = 3.141592653589793238462643383279502884L;
    std::array<long double, 64> c{};  // c[x * 8 + u]
    for (int x = 0; x < 8; ++x) {
      for (int u = 0; u < 8; ++u)
        c[x * 8 + u] = (u == 0 ? 1.0L / std::sqrt(8.0L) : 0.5L) * std::cos((2 * x + 1) * u * pi / 16);
    }
    return c;
  }();
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      long double sum = 0;
      for (int v = 0; v < 8; ++v) {
        for (int u = 0; u < 8; ++u) sum += coefficients[8 * v + u] * basis[x * 8 + u] * basis[y * 8 + v];
      }
      if (exact != nullptr) exact[8 * y + x] = sum;
      const long double r = std::floor(sum + 0.5L);
      out[8 * y + x] = static_cast<i32>(r < -256 ? -256 : r > 255 ? 255 : r);
    }
  }
}

// Feeds bytes by IPU_TO from guest RAM (0x00200000), through a chain of REF tags at 0x00100000.
inline void StartChain(const std::vector<u8>& bytes) {
  constexpr u32 kData = 0x00200000, kTags = 0x00100000, kPerTag = 0x8000;
  GuestPoke(kData, bytes.data(), bytes.size());
  const u32 quads = static_cast<u32>((bytes.size() + 15) / 16);
  u32 tag = kTags;
  for (u32 q = 0; q < quads; q += kPerTag, tag += 16) WriteTag(tag, {3, std::min(kPerTag, quads - q), kData + 16 * q});
  WriteTag(tag, {7, 0});
  IpuPut(kToTadr, kTags);
  IpuPut(kToQwc, 0);
  IpuPut(kToChcr, 0x105);
}

// The colour conversion rule written out, pixel by pixel, for 384 bytes of Y, Cb and Cr: twice
// 1.164 (Y - 16) and the chroma terms in 1/64, halved with truncation, then the alpha thresholds,
// and for RGB16 the 4x4 dither.
inline std::vector<u8> ConvertByTheRule(const u8* in, u32 th0, u32 th1, bool rgb16, bool dither) {
  static const i32 kDitherMatrix[4][4] = {{-4, 0, -3, 1}, {2, -2, 3, -1}, {-3, 1, -4, 0}, {3, -1, 2, -2}};
  std::vector<u8> out(rgb16 ? 512 : 1024);
  for (int row = 0; row < 16; ++row) {
    for (int column = 0; column < 16; ++column) {
      const int y = in[row * 16 + column];
      const int cb = in[256 + (row / 2) * 8 + column / 2] - 128;
      const int cr = in[320 + (row / 2) * 8 + column / 2] - 128;
      const int luma = y > 16 ? ((y - 16) * 149) >> 6 : 0;
      int rgb[3] = {(luma + ((204 * cr) >> 6) + 1) >> 1,
                    (luma + ((-104 * cr) >> 6) + ((-50 * cb) >> 6) + 1) >> 1,
                    (luma + ((258 * cb) >> 6) + 1) >> 1};
      for (int& c : rgb) c = std::clamp(c, 0, 255);
      const auto all_below = [&](u32 t) {
        return static_cast<u32>(rgb[0]) < t && static_cast<u32>(rgb[1]) < t && static_cast<u32>(rgb[2]) < t;
      };
      const int alpha = all_below(th0) ? 0 : all_below(th1) ? 0x40 : 0x80;
      const int p = row * 16 + column;
      if (!rgb16) {
        out[4 * p] = static_cast<u8>(rgb[0]);
        out[4 * p + 1] = static_cast<u8>(rgb[1]);
        out[4 * p + 2] = static_cast<u8>(rgb[2]);
        out[4 * p + 3] = static_cast<u8>(alpha);
        continue;
      }
      const int d = dither ? kDitherMatrix[row & 3][column & 3] : 0;
      for (int& c : rgb) c = std::clamp(c + d, 0, 255);
      const int pixel = (rgb[0] >> 3) | (rgb[1] >> 3) << 5 | (rgb[2] >> 3) << 10 | (alpha != 0 ? 0x8000 : 0);
      out[2 * p] = static_cast<u8>(pixel);
      out[2 * p + 1] = static_cast<u8>(pixel >> 8);
    }
  }
  return out;
}

}  // namespace zo2zori::testing
