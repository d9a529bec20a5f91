// The integer inverse DCT, formula by formula. All arithmetic is that of 32-bit integers; the two
// products 181 * (p4 +- p5) are formed so that they cannot overflow (in 64 bits, or from the two
// parts of their factor), which the plain 32-bit form would for extreme (damaged) coefficients,
// and give the same value wherever that form does not overflow.
#include "host/movie/mpeg2_idct.h"

#include <smmintrin.h>

namespace zo2zori::mpeg2 {
namespace {

constexpr i32 kW1 = 2841;
constexpr i32 kW2 = 2676;
constexpr i32 kW3 = 2408;
constexpr i32 kW5 = 1609;
constexpr i32 kW6 = 1108;
constexpr i32 kW7 = 565;

inline i32 Clip256(i32 x) { return x < -256 ? -256 : (x > 255 ? 255 : x); }

inline i32 Rotate181(i32 a) { return static_cast<i32>((181 * i64{a} + 128) >> 8); }

// The column pass on four columns at once (one lane each), exactly as Column: every sum fits in
// 32 bits for coefficients in [-2048, 2047], and (181 a + 128) >> 8 is formed from the two parts
// of a = 256 h + l as 181 h + ((181 l + 128) >> 8).
inline __m128i Mul(__m128i a, i32 w) { return _mm_mullo_epi32(a, _mm_set1_epi32(w)); }

inline __m128i Rotate181x4(__m128i a) {
  const __m128i high = _mm_srai_epi32(a, 8);
  const __m128i low = _mm_and_si128(a, _mm_set1_epi32(255));
  return _mm_add_epi32(Mul(high, 181), _mm_srai_epi32(_mm_add_epi32(Mul(low, 181), _mm_set1_epi32(128)), 8));
}

void Columns4(i32* block) {
  __m128i c[8];
  for (int r = 0; r < 8; ++r) c[r] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 8 * r));
  const __m128i four = _mm_set1_epi32(4);
  const __m128i x0 = _mm_add_epi32(_mm_slli_epi32(c[0], 8), _mm_set1_epi32(8192));
  const __m128i x1 = _mm_slli_epi32(c[4], 8);
  const __m128i b4 = _mm_srai_epi32(_mm_add_epi32(_mm_add_epi32(Mul(c[1], kW1), Mul(c[7], kW7)), four), 3);
  const __m128i b5 = _mm_srai_epi32(_mm_add_epi32(_mm_sub_epi32(Mul(c[1], kW7), Mul(c[7], kW1)), four), 3);
  const __m128i b6 = _mm_srai_epi32(_mm_add_epi32(_mm_add_epi32(Mul(c[3], kW3), Mul(c[5], kW5)), four), 3);
  const __m128i b7 = _mm_srai_epi32(_mm_add_epi32(_mm_sub_epi32(Mul(c[5], kW3), Mul(c[3], kW5)), four), 3);
  const __m128i s = _mm_add_epi32(x0, x1);
  const __m128i d = _mm_sub_epi32(x0, x1);
  const __m128i b3 = _mm_srai_epi32(_mm_add_epi32(_mm_add_epi32(Mul(c[2], kW2), Mul(c[6], kW6)), four), 3);
  const __m128i b2 = _mm_srai_epi32(_mm_add_epi32(_mm_sub_epi32(Mul(c[2], kW6), Mul(c[6], kW2)), four), 3);
  const __m128i p1 = _mm_add_epi32(b4, b6);
  const __m128i p4 = _mm_sub_epi32(b4, b6);
  const __m128i p6 = _mm_add_epi32(b5, b7);
  const __m128i p5 = _mm_sub_epi32(b5, b7);
  const __m128i e7 = _mm_add_epi32(s, b3);
  const __m128i e8 = _mm_sub_epi32(s, b3);
  const __m128i e3 = _mm_add_epi32(d, b2);
  const __m128i e0 = _mm_sub_epi32(d, b2);
  const __m128i q2 = Rotate181x4(_mm_add_epi32(p4, p5));
  const __m128i q4 = Rotate181x4(_mm_sub_epi32(p4, p5));
  const __m128i low = _mm_set1_epi32(-256), high = _mm_set1_epi32(255);
  const auto out = [&](int r, __m128i v) {
    v = _mm_min_epi32(_mm_max_epi32(_mm_srai_epi32(v, 14), low), high);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(block + 8 * r), v);
  };
  out(0, _mm_add_epi32(e7, p1));
  out(1, _mm_add_epi32(e3, q2));
  out(2, _mm_add_epi32(e0, q4));
  out(3, _mm_add_epi32(e8, p6));
  out(4, _mm_sub_epi32(e8, p6));
  out(5, _mm_sub_epi32(e0, q4));
  out(6, _mm_sub_epi32(e3, q2));
  out(7, _mm_sub_epi32(e7, p1));
}

// The full row formulas; `out` may alias `in`.
inline void Row(const i32* in, i32* out, int stride) {
  const i32 c0 = in[0], c1 = in[stride], c2 = in[2 * stride], c3 = in[3 * stride];
  const i32 c4 = in[4 * stride], c5 = in[5 * stride], c6 = in[6 * stride], c7 = in[7 * stride];
  const i32 x0 = c0 * 2048 + 128;
  const i32 x1 = c4 * 2048;
  const i32 b4 = kW1 * c1 + kW7 * c7;
  const i32 b5 = kW7 * c1 - kW1 * c7;
  const i32 b6 = kW3 * c3 + kW5 * c5;
  const i32 b7 = kW3 * c5 - kW5 * c3;
  const i32 s = x0 + x1;
  const i32 d = x0 - x1;
  const i32 b3 = kW2 * c2 + kW6 * c6;
  const i32 b2 = kW6 * c2 - kW2 * c6;
  const i32 p1 = b4 + b6;
  const i32 p4 = b4 - b6;
  const i32 p6 = b5 + b7;
  const i32 p5 = b5 - b7;
  const i32 e7 = s + b3;
  const i32 e8 = s - b3;
  const i32 e3 = d + b2;
  const i32 e0 = d - b2;
  const i32 q2 = Rotate181(p4 + p5);
  const i32 q4 = Rotate181(p4 - p5);
  out[0] = (e7 + p1) >> 8;
  out[stride] = (e3 + q2) >> 8;
  out[2 * stride] = (e0 + q4) >> 8;
  out[3 * stride] = (e8 + p6) >> 8;
  out[4 * stride] = (e8 - p6) >> 8;
  out[5 * stride] = (e0 - q4) >> 8;
  out[6 * stride] = (e3 - q2) >> 8;
  out[7 * stride] = (e7 - p1) >> 8;
}

inline void Column(const i32* in, i32* out, int stride) {
  const i32 c0 = in[0], c1 = in[stride], c2 = in[2 * stride], c3 = in[3 * stride];
  const i32 c4 = in[4 * stride], c5 = in[5 * stride], c6 = in[6 * stride], c7 = in[7 * stride];
  const i32 x0 = c0 * 256 + 8192;
  const i32 x1 = c4 * 256;
  const i32 b4 = (kW1 * c1 + kW7 * c7 + 4) >> 3;
  const i32 b5 = (kW7 * c1 - kW1 * c7 + 4) >> 3;
  const i32 b6 = (kW3 * c3 + kW5 * c5 + 4) >> 3;
  const i32 b7 = (kW3 * c5 - kW5 * c3 + 4) >> 3;
  const i32 s = x0 + x1;
  const i32 d = x0 - x1;
  const i32 b3 = (kW2 * c2 + kW6 * c6 + 4) >> 3;
  const i32 b2 = (kW6 * c2 - kW2 * c6 + 4) >> 3;
  const i32 p1 = b4 + b6;
  const i32 p4 = b4 - b6;
  const i32 p6 = b5 + b7;
  const i32 p5 = b5 - b7;
  const i32 e7 = s + b3;
  const i32 e8 = s - b3;
  const i32 e3 = d + b2;
  const i32 e0 = d - b2;
  const i32 q2 = Rotate181(p4 + p5);
  const i32 q4 = Rotate181(p4 - p5);
  out[0] = Clip256((e7 + p1) >> 14);
  out[stride] = Clip256((e3 + q2) >> 14);
  out[2 * stride] = Clip256((e0 + q4) >> 14);
  out[3 * stride] = Clip256((e8 + p6) >> 14);
  out[4 * stride] = Clip256((e8 - p6) >> 14);
  out[5 * stride] = Clip256((e0 - q4) >> 14);
  out[6 * stride] = Clip256((e3 - q2) >> 14);
  out[7 * stride] = Clip256((e7 - p1) >> 14);
}

}  // namespace

void InverseDctRowFull(const i32* in, i32* out, int stride) { Row(in, out, stride); }
void InverseDctColumnFull(const i32* in, i32* out, int stride) { Column(in, out, stride); }

void InverseDctFull(i32* block) {
  for (int r = 0; r < 8; ++r) Row(block + 8 * r, block + 8 * r, 1);
  for (int c = 0; c < 8; ++c) Column(block + c, block + c, 8);
}

void InverseDct(i32* block) {
  // Rows: a row whose inputs 1 to 7 are zero gives c0 * 8 everywhere (all zero for an empty row).
  i32 lower = 0;  // any input of rows 1 to 7 after the row pass
  for (int r = 0; r < 8; ++r) {
    i32* row = block + 8 * r;
    if ((row[1] | row[2] | row[3] | row[4] | row[5] | row[6] | row[7]) == 0) {
      const i32 v = row[0] * 8;
      for (int c = 0; c < 8; ++c) row[c] = v;
      if (r > 0) lower |= v;
    } else {
      Row(row, row, 1);
      lower = 1;
    }
  }
  if (lower == 0) {
    // Every column's inputs 1 to 7 are zero: clip((c0 + 32) >> 6) down each column.
    for (int c = 0; c < 8; ++c) {
      const i32 v = Clip256((block[c] + 32) >> 6);
      for (int r = 0; r < 8; ++r) block[8 * r + c] = v;
    }
    return;
  }
  // Columns four at a time through the full formulas (a column of zero inputs 1 to 7 gives the
  // shortcut's value there too).
  Columns4(block);
  Columns4(block + 4);
}

}  // namespace zo2zori::mpeg2
