// The IPU's CSC and PACK: one macroblock per step, 8-bit Y, Cb, Cr to RGB32 or RGB16 pixels in
// fixed point (with the alpha thresholds and, for RGB16, the 4x4 dither), and RGB32 pixels to
// RGB16 or to 4-bit indices of the colour table.
#include <algorithm>
#include <array>
#include <cstring>

#include <immintrin.h>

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

// The row conversion's 16-bit forms of kLuma and of the blue term, checked here for every input.
constexpr bool SixteenBitFormsHold() {
  for (i32 y = 0; y < 256; ++y) {
    const u32 product = static_cast<u32>(y > 16 ? y - 16 : 0) * 149;
    if (product > 0xFFFF || static_cast<i32>(product >> 6) != kLuma[y]) return false;
  }
  for (i32 cb = -128; cb < 128; ++cb) {
    if (4 * cb + (cb >> 5) != (258 * cb) >> 6) return false;
  }
  return true;
}
static_assert(SixteenBitFormsHold());

constexpr i32 kDither[4][4] = {{-4, 0, -3, 1}, {2, -2, 3, -1}, {-3, 1, -4, 0}, {3, -1, 2, -2}};

constexpr u32 kOfm = 1u << 27;
constexpr u32 kDte = 1u << 26;

// The quadwords of `count` bytes (a whole number of them) to the end of the FIFO, in one copy.
void PushBytes(QuadQueue& fifo, const u8* bytes, u32 count) { fifo.Append(bytes, count / 16); }

u16 Rgb16(u32 r, u32 g, u32 b, bool alpha) {
  return static_cast<u16>((r >> 3) | (g >> 3) << 5 | (b >> 3) << 10 | (alpha ? 0x8000u : 0u));
}

}  // namespace

// The conversion works a row of 16 pixels at a time in 16-bit lanes, every step exact: the
// chroma terms fit 16 bits (258 cb / 64 taken as 4 cb + cb / 32, whose floor is the same), kLuma[y]
// is ((y - 16, at least 0) x 149) >> 6 in unsigned 16 bits, and the sums' clamps, thresholds and
// dither stay within [-512, 1023]. Two forms with the same pixels word for word: eight pixels per
// SSE register, and a whole row per AVX2 register where the processor has AVX2 (each lane's
// operations the same).
namespace {

// The chroma terms of each chroma row, for its eight columns.
struct ChromaTerms {
  __m128i red[8], green[8], blue[8];
};

ChromaTerms ChromaOf(const u8* in) {
  ChromaTerms t;
  const __m128i zero = _mm_setzero_si128();
  const __m128i c128 = _mm_set1_epi16(128), one = _mm_set1_epi16(1);
  for (u32 r = 0; r < 8; ++r) {
    const __m128i cb =
        _mm_sub_epi16(_mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + 256 + 8 * r)), zero),
                      c128);
    const __m128i cr =
        _mm_sub_epi16(_mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + 320 + 8 * r)), zero),
                      c128);
    t.red[r] = _mm_add_epi16(_mm_srai_epi16(_mm_mullo_epi16(cr, _mm_set1_epi16(204)), 6), one);
    t.green[r] = _mm_add_epi16(_mm_add_epi16(_mm_srai_epi16(_mm_mullo_epi16(cr, _mm_set1_epi16(-104)), 6),
                                             _mm_srai_epi16(_mm_mullo_epi16(cb, _mm_set1_epi16(-50)), 6)),
                               one);
    t.blue[r] = _mm_add_epi16(_mm_add_epi16(_mm_slli_epi16(cb, 2), _mm_srai_epi16(cb, 5)), one);
  }
  return t;
}

// The dither of a row's pixels 0-7 (and again 8-15).
__m128i DitherRow(u32 row) {
  const i32* d = kDither[row & 3];
  return _mm_setr_epi16(static_cast<i16>(d[0]), static_cast<i16>(d[1]), static_cast<i16>(d[2]), static_cast<i16>(d[3]),
                        static_cast<i16>(d[0]), static_cast<i16>(d[1]), static_cast<i16>(d[2]), static_cast<i16>(d[3]));
}

void ConvertSse(const u8* in, u8* out, bool rgb16, bool dither, u32 th0, u32 th1) {
  const ChromaTerms chroma = ChromaOf(in);
  const __m128i zero = _mm_setzero_si128();
  const __m128i top = _mm_set1_epi16(255);
  const __m128i t0 = _mm_set1_epi16(static_cast<i16>(th0)), t1 = _mm_set1_epi16(static_cast<i16>(th1));
  const __m128i opaque = _mm_set1_epi16(0x80), half = _mm_set1_epi16(0x40),
                bit15 = _mm_set1_epi16(static_cast<i16>(0x8000));
  const __m128i luma_scale = _mm_set1_epi16(149), sixteen = _mm_set1_epi8(16);
  const auto clamp = [&](__m128i v) { return _mm_min_epi16(_mm_max_epi16(v, zero), top); };
  for (u32 row = 0; row < 16; ++row) {
    const __m128i y = _mm_subs_epu8(_mm_load_si128(reinterpret_cast<const __m128i*>(in + 16 * row)), sixteen);
    const __m128i d = rgb16 && dither ? DitherRow(row) : zero;
    const u32 c = row / 2;
    // Pixels 0-7 and 8-15: luma, and each chroma term for its two pixels.
    for (u32 h = 0; h < 2; ++h) {
      const __m128i y16 = h == 0 ? _mm_unpacklo_epi8(y, zero) : _mm_unpackhi_epi8(y, zero);
      const __m128i l = _mm_srli_epi16(_mm_mullo_epi16(y16, luma_scale), 6);
      const __m128i rc = h == 0 ? _mm_unpacklo_epi16(chroma.red[c], chroma.red[c])
                                : _mm_unpackhi_epi16(chroma.red[c], chroma.red[c]);
      const __m128i gc = h == 0 ? _mm_unpacklo_epi16(chroma.green[c], chroma.green[c])
                                : _mm_unpackhi_epi16(chroma.green[c], chroma.green[c]);
      const __m128i bc = h == 0 ? _mm_unpacklo_epi16(chroma.blue[c], chroma.blue[c])
                                : _mm_unpackhi_epi16(chroma.blue[c], chroma.blue[c]);
      __m128i r = clamp(_mm_srai_epi16(_mm_add_epi16(l, rc), 1));
      __m128i g = clamp(_mm_srai_epi16(_mm_add_epi16(l, gc), 1));
      __m128i b = clamp(_mm_srai_epi16(_mm_add_epi16(l, bc), 1));
      const __m128i below0 =
          _mm_and_si128(_mm_and_si128(_mm_cmplt_epi16(r, t0), _mm_cmplt_epi16(g, t0)), _mm_cmplt_epi16(b, t0));
      const __m128i below1 =
          _mm_and_si128(_mm_and_si128(_mm_cmplt_epi16(r, t1), _mm_cmplt_epi16(g, t1)), _mm_cmplt_epi16(b, t1));
      const __m128i alpha = _mm_andnot_si128(below0, _mm_blendv_epi8(opaque, half, below1));
      const u32 p = 16 * row + 8 * h;
      if (!rgb16) {
        const __m128i rg = _mm_or_si128(r, _mm_slli_epi16(g, 8));
        const __m128i ba = _mm_or_si128(b, _mm_slli_epi16(alpha, 8));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * p), _mm_unpacklo_epi16(rg, ba));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * p + 16), _mm_unpackhi_epi16(rg, ba));
      } else {
        r = _mm_srli_epi16(clamp(_mm_add_epi16(r, d)), 3);
        g = _mm_srli_epi16(clamp(_mm_add_epi16(g, d)), 3);
        b = _mm_srli_epi16(clamp(_mm_add_epi16(b, d)), 3);
        const __m128i a = _mm_and_si128(_mm_cmpgt_epi16(alpha, zero), bit15);
        const __m128i pixels =
            _mm_or_si128(_mm_or_si128(r, _mm_slli_epi16(g, 5)), _mm_or_si128(_mm_slli_epi16(b, 10), a));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * p), pixels);
      }
    }
  }
}

// Each of eight 16-bit terms twice, for the row's sixteen pixels.
[[gnu::target("avx2")]] inline __m256i Doubled(__m128i v) {
  return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_unpacklo_epi16(v, v)), _mm_unpackhi_epi16(v, v), 1);
}

[[gnu::target("avx2")]] inline __m256i Clamp255(__m256i v) {
  return _mm256_min_epi16(_mm256_max_epi16(v, _mm256_setzero_si256()), _mm256_set1_epi16(255));
}

// The rows in pairs, which share their chroma row: each term is doubled once for both. With both
// thresholds 0 (SETTH's reset) no pixel lies below either, so every alpha is 0x80 and the
// comparisons are left out (kThresholds false).
template <bool kThresholds>
[[gnu::target("avx2")]] inline void ConvertAvx2Rows(const u8* in, u8* out, bool rgb16, bool dither, u32 th0, u32 th1) {
  const ChromaTerms chroma = ChromaOf(in);
  const __m256i zero = _mm256_setzero_si256();
  const __m256i t0 = _mm256_set1_epi16(static_cast<i16>(th0)), t1 = _mm256_set1_epi16(static_cast<i16>(th1));
  const __m256i opaque = _mm256_set1_epi16(0x80), half = _mm256_set1_epi16(0x40),
                bit15 = _mm256_set1_epi16(static_cast<i16>(0x8000));
  const __m256i luma_scale = _mm256_set1_epi16(149);
  const __m128i sixteen = _mm_set1_epi8(16);
  for (u32 c = 0; c < 8; ++c) {
    const __m256i red = Doubled(chroma.red[c]), green = Doubled(chroma.green[c]), blue = Doubled(chroma.blue[c]);
    for (u32 row = 2 * c; row < 2 * c + 2; ++row) {
      const __m256i y16 =
          _mm256_cvtepu8_epi16(_mm_subs_epu8(_mm_load_si128(reinterpret_cast<const __m128i*>(in + 16 * row)), sixteen));
      const __m256i l = _mm256_srli_epi16(_mm256_mullo_epi16(y16, luma_scale), 6);
      __m256i r = Clamp255(_mm256_srai_epi16(_mm256_add_epi16(l, red), 1));
      __m256i g = Clamp255(_mm256_srai_epi16(_mm256_add_epi16(l, green), 1));
      __m256i b = Clamp255(_mm256_srai_epi16(_mm256_add_epi16(l, blue), 1));
      __m256i alpha = opaque;
      if constexpr (kThresholds) {
        const __m256i below0 = _mm256_and_si256(_mm256_and_si256(_mm256_cmpgt_epi16(t0, r), _mm256_cmpgt_epi16(t0, g)),
                                                _mm256_cmpgt_epi16(t0, b));
        const __m256i below1 = _mm256_and_si256(_mm256_and_si256(_mm256_cmpgt_epi16(t1, r), _mm256_cmpgt_epi16(t1, g)),
                                                _mm256_cmpgt_epi16(t1, b));
        alpha = _mm256_andnot_si256(below0, _mm256_blendv_epi8(opaque, half, below1));
      }
      const u32 p = 16 * row;
      if (!rgb16) {
        const __m256i rg = _mm256_or_si256(r, _mm256_slli_epi16(g, 8));
        const __m256i ba = _mm256_or_si256(b, _mm256_slli_epi16(alpha, 8));
        // Within each half: pixels 0-3 and 4-7 of that half; the permutes put them in order.
        const __m256i low = _mm256_unpacklo_epi16(rg, ba), high = _mm256_unpackhi_epi16(rg, ba);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * p), _mm256_permute2x128_si256(low, high, 0x20));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * p + 32), _mm256_permute2x128_si256(low, high, 0x31));
      } else {
        const __m128i d8 = dither ? DitherRow(row) : _mm_setzero_si128();
        const __m256i d = _mm256_inserti128_si256(_mm256_castsi128_si256(d8), d8, 1);
        r = _mm256_srli_epi16(Clamp255(_mm256_add_epi16(r, d)), 3);
        g = _mm256_srli_epi16(Clamp255(_mm256_add_epi16(g, d)), 3);
        b = _mm256_srli_epi16(Clamp255(_mm256_add_epi16(b, d)), 3);
        const __m256i a = _mm256_and_si256(_mm256_cmpgt_epi16(alpha, zero), bit15);
        const __m256i pixels =
            _mm256_or_si256(_mm256_or_si256(r, _mm256_slli_epi16(g, 5)), _mm256_or_si256(_mm256_slli_epi16(b, 10), a));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 2 * p), pixels);
      }
    }
  }
}

[[gnu::target("avx2")]] void ConvertAvx2(const u8* in, u8* out, bool rgb16, bool dither, u32 th0, u32 th1) {
  if (th0 == 0 && th1 == 0) {
    ConvertAvx2Rows<false>(in, out, rgb16, dither, th0, th1);
  } else {
    ConvertAvx2Rows<true>(in, out, rgb16, dither, th0, th1);
  }
}

const bool g_csc_has_wide = [] {
  __builtin_cpu_init();  // this runs among the constructors
  return __builtin_cpu_supports("avx2") != 0;
}();
bool g_csc_wide = g_csc_has_wide;

}  // namespace

bool CscHasWideForm() { return g_csc_has_wide; }

bool UseCscWideLanes(bool on) {
  const bool was = g_csc_wide;
  g_csc_wide = on && g_csc_has_wide;
  return was;
}

void Ipu::Csc(Reader& reader) {
  if (mb_count == 0) {
    busy = false;
    return;
  }
  alignas(16) u8 in[384];
  reader.ReadBytes(in, 384);
  const bool rgb16 = (command & kOfm) != 0;
  const bool dither = (command & kDte) != 0;
  // The pixels are written straight into the output FIFO.
  u8* out = reinterpret_cast<u8*>(out_fifo.Extend(rgb16 ? 32 : 64));
  if (g_csc_wide) {
    ConvertAvx2(in, out, rgb16, dither, th0, th1);
  } else {
    ConvertSse(in, out, rgb16, dither, th0, th1);
  }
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
