// The IPU's CSC and PACK: one macroblock per step, 8-bit Y, Cb, Cr to RGB32 or RGB16 pixels in
// fixed point (with the alpha thresholds and, for RGB16, the 4x4 dither), and RGB32 pixels to
// RGB16 or to 4-bit indices of the colour table.
#include <algorithm>
#include <array>
#include <cstring>

#include <smmintrin.h>

#include "host/movie/ipu_reader.h"
#include "host/movie/ipu_unit.h"

namespace zo2zori::ipu {
namespace {

// Twice 1.164 (Y - 16), truncated; 0 up to Y 16.
constexpr std::array<i32, 256> kLuma = [] {
  std::array<i32, 256> t = {};
  for (i32 y = 17; y < 256; ++y) t[y] = ((y - 16) * 149) >> 6;
  return t;
}();

constexpr i32 kDither[4][4] = {{-4, 0, -3, 1}, {2, -2, 3, -1}, {-3, 1, -4, 0}, {3, -1, 2, -2}};

constexpr u32 kOfm = 1u << 27;
constexpr u32 kDte = 1u << 26;

void PushBytes(std::deque<Quad>& fifo, const u8* bytes, u32 count) {
  for (u32 i = 0; i < count; i += 16) {
    Quad q;
    std::memcpy(q.data(), bytes + i, 16);
    fifo.push_back(q);
  }
}

u16 Rgb16(u32 r, u32 g, u32 b, bool alpha) {
  return static_cast<u16>((r >> 3) | (g >> 3) << 5 | (b >> 3) << 10 | (alpha ? 0x8000u : 0u));
}

}  // namespace

void Ipu::Csc(Reader& reader) {
  if (mb_count == 0) {
    busy = false;
    return;
  }
  u8 in[384];
  reader.ReadBytes(in, 384);
  const u8* cb_plane = in + 256;
  const u8* cr_plane = in + 320;
  alignas(16) i32 red[64], green[64], blue[64];
  for (u32 i = 0; i < 64; ++i) {
    const i32 cb = i32{cb_plane[i]} - 128, cr = i32{cr_plane[i]} - 128;
    red[i] = ((204 * cr) >> 6) + 1;
    green[i] = ((-104 * cr) >> 6) + ((-50 * cb) >> 6) + 1;
    blue[i] = ((258 * cb) >> 6) + 1;
  }
  const bool rgb16 = (command & kOfm) != 0;
  const bool dither = (command & kDte) != 0;
  alignas(16) u8 out[1024];
  // Four pixels of a row at a time (two chroma samples, each for two of them).
  const __m128i zero = _mm_setzero_si128(), top = _mm_set1_epi32(255);
  const __m128i t0 = _mm_set1_epi32(static_cast<i32>(th0)), t1 = _mm_set1_epi32(static_cast<i32>(th1));
  const __m128i opaque = _mm_set1_epi32(0x80), half = _mm_set1_epi32(0x40), bit15 = _mm_set1_epi32(0x8000);
  const auto clamp = [&](__m128i v) { return _mm_min_epi32(_mm_max_epi32(v, zero), top); };
  const auto pair = [](const i32* terms) {
    const __m128i two = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(terms));
    return _mm_unpacklo_epi32(two, two);
  };
  for (u32 row = 0; row < 16; ++row) {
    const u32 chroma = (row / 2) * 8;
    const __m128i d = rgb16 && dither ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(kDither[row & 3])) : zero;
    for (u32 column = 0; column < 16; column += 4) {
      const u8* y = in + 16 * row + column;
      const __m128i l = _mm_setr_epi32(kLuma[y[0]], kLuma[y[1]], kLuma[y[2]], kLuma[y[3]]);
      const u32 c = chroma + column / 2;
      __m128i r = clamp(_mm_srai_epi32(_mm_add_epi32(l, pair(red + c)), 1));
      __m128i g = clamp(_mm_srai_epi32(_mm_add_epi32(l, pair(green + c)), 1));
      __m128i b = clamp(_mm_srai_epi32(_mm_add_epi32(l, pair(blue + c)), 1));
      const __m128i below0 = _mm_and_si128(_mm_and_si128(_mm_cmplt_epi32(r, t0), _mm_cmplt_epi32(g, t0)), _mm_cmplt_epi32(b, t0));
      const __m128i below1 = _mm_and_si128(_mm_and_si128(_mm_cmplt_epi32(r, t1), _mm_cmplt_epi32(g, t1)), _mm_cmplt_epi32(b, t1));
      const __m128i alpha = _mm_andnot_si128(below0, _mm_blendv_epi8(opaque, half, below1));
      const u32 p = 16 * row + column;
      if (!rgb16) {
        const __m128i pixels = _mm_or_si128(_mm_or_si128(r, _mm_slli_epi32(g, 8)),
                                            _mm_or_si128(_mm_slli_epi32(b, 16), _mm_slli_epi32(alpha, 24)));
        _mm_store_si128(reinterpret_cast<__m128i*>(out + 4 * p), pixels);
      } else {
        r = _mm_srli_epi32(clamp(_mm_add_epi32(r, d)), 3);
        g = _mm_srli_epi32(clamp(_mm_add_epi32(g, d)), 3);
        b = _mm_srli_epi32(clamp(_mm_add_epi32(b, d)), 3);
        const __m128i a = _mm_and_si128(_mm_cmpgt_epi32(alpha, zero), bit15);
        const __m128i pixels = _mm_or_si128(_mm_or_si128(r, _mm_slli_epi32(g, 5)), _mm_or_si128(_mm_slli_epi32(b, 10), a));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 2 * p), _mm_packus_epi32(pixels, pixels));
      }
    }
  }
  PushBytes(out_fifo, out, rgb16 ? 512 : 1024);
  if (--mb_count == 0) busy = false;
}

void Ipu::Pack(Reader& reader) {
  if (mb_count == 0) {
    busy = false;
    return;
  }
  u8 in[1024];
  reader.ReadBytes(in, 1024);
  alignas(16) u8 out[512];
  if ((command & kOfm) != 0) {
    for (u32 p = 0; p < 256; ++p) {
      const u8* px = in + 4 * p;
      const u16 pixel = Rgb16(px[0], px[1], px[2], px[3] != 0);
      std::memcpy(out + 2 * p, &pixel, 2);
    }
    PushBytes(out_fifo, out, 512);
  } else {
    std::memset(out, 0, 128);
    for (u32 p = 0; p < 256; ++p) {
      const i32 r = in[4 * p] >> 3, g = in[4 * p + 1] >> 3, b = in[4 * p + 2] >> 3;
      u32 best = 0;
      i32 best_distance = 0;
      for (u32 j = 0; j < 16; ++j) {
        const u32 e = vq_clut[j];
        const i32 dr = static_cast<i32>(e & 31) - r;
        const i32 dg = static_cast<i32>((e >> 5) & 31) - g;
        const i32 db = static_cast<i32>((e >> 10) & 31) - b;
        const i32 distance = dr * dr + dg * dg + db * db;
        if (j == 0 || distance < best_distance) {
          best = j;
          best_distance = distance;
        }
      }
      out[p / 2] |= static_cast<u8>(best << (4 * (p & 1)));
    }
    PushBytes(out_fifo, out, 128);
  }
  if (--mb_count == 0) busy = false;
}

}  // namespace zo2zori::ipu
