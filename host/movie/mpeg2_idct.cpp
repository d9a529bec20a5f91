// The integer inverse DCT, formula by formula. All arithmetic is that of 32-bit integers; the two
// products 181 * (p4 +- p5) are formed so that they cannot overflow (in 64 bits, or from the two
// parts of their factor), which the plain 32-bit form would for extreme (damaged) coefficients,
// and give the same value wherever that form does not overflow.
//
// The block transform's SIMD forms keep every formula: the row pass works on the eight rows at
// once (one lane each, the coefficients stored column by column), its products as pairs of 16-bit
// factors summed in 32 bits (exact: coefficients and weights fit 16 bits, their sums 32); the row
// results are transposed and the column pass works on the columns (one lane each) as Columns4.
#include "host/movie/mpeg2_idct.h"

#include <immintrin.h>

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

// ---- the block transform in SSE4.1 (every processor this program runs on) ----

// Two 16-bit factors (a for the lower element of each pair, b for the upper) in every lane.
inline __m128i Pair(i32 a, i32 b) {
  return _mm_set1_epi32(
      static_cast<i32>(static_cast<u32>(static_cast<u16>(a)) | static_cast<u32>(static_cast<u16>(b)) << 16));
}

// (181 a + 128) >> 8 as Rotate181x4, its low part's product by a pair multiply (the upper
// element of each pair is zero).
inline __m128i Rotate181Pairs(__m128i a) {
  const __m128i high = _mm_mullo_epi32(_mm_srai_epi32(a, 8), _mm_set1_epi32(181));
  const __m128i low = _mm_madd_epi16(_mm_and_si128(a, _mm_set1_epi32(255)), _mm_set1_epi32(181));
  return _mm_add_epi32(high, _mm_srai_epi32(_mm_add_epi32(low, _mm_set1_epi32(128)), 8));
}

inline void Transpose4(__m128i& a, __m128i& b, __m128i& c, __m128i& d) {
  const __m128i ab0 = _mm_unpacklo_epi32(a, b), ab1 = _mm_unpackhi_epi32(a, b);
  const __m128i cd0 = _mm_unpacklo_epi32(c, d), cd1 = _mm_unpackhi_epi32(c, d);
  a = _mm_unpacklo_epi64(ab0, cd0);
  b = _mm_unpackhi_epi64(ab0, cd0);
  c = _mm_unpacklo_epi64(ab1, cd1);
  d = _mm_unpackhi_epi64(ab1, cd1);
}

// The row pass on four rows: pairs (c1, c7), (c3, c5), (c2, c6), (c0, c4) of each row, lanes by
// row; o[k] is output k of each row.
inline void Rows4(__m128i p17, __m128i p35, __m128i p26, __m128i p04, __m128i o[8]) {
  const __m128i round = _mm_set1_epi32(128);
  const __m128i b4 = _mm_madd_epi16(p17, Pair(kW1, kW7));
  const __m128i b5 = _mm_madd_epi16(p17, Pair(kW7, -kW1));
  const __m128i b6 = _mm_madd_epi16(p35, Pair(kW3, kW5));
  const __m128i b7 = _mm_madd_epi16(p35, Pair(-kW5, kW3));
  const __m128i b3 = _mm_madd_epi16(p26, Pair(kW2, kW6));
  const __m128i b2 = _mm_madd_epi16(p26, Pair(kW6, -kW2));
  const __m128i s = _mm_add_epi32(_mm_madd_epi16(p04, Pair(2048, 2048)), round);
  const __m128i d = _mm_add_epi32(_mm_madd_epi16(p04, Pair(2048, -2048)), round);
  const __m128i p1 = _mm_add_epi32(b4, b6);
  const __m128i p4 = _mm_sub_epi32(b4, b6);
  const __m128i p6 = _mm_add_epi32(b5, b7);
  const __m128i p5 = _mm_sub_epi32(b5, b7);
  const __m128i e7 = _mm_add_epi32(s, b3);
  const __m128i e8 = _mm_sub_epi32(s, b3);
  const __m128i e3 = _mm_add_epi32(d, b2);
  const __m128i e0 = _mm_sub_epi32(d, b2);
  const __m128i q2 = Rotate181Pairs(_mm_add_epi32(p4, p5));
  const __m128i q4 = Rotate181Pairs(_mm_sub_epi32(p4, p5));
  o[0] = _mm_srai_epi32(_mm_add_epi32(e7, p1), 8);
  o[1] = _mm_srai_epi32(_mm_add_epi32(e3, q2), 8);
  o[2] = _mm_srai_epi32(_mm_add_epi32(e0, q4), 8);
  o[3] = _mm_srai_epi32(_mm_add_epi32(e8, p6), 8);
  o[4] = _mm_srai_epi32(_mm_sub_epi32(e8, p6), 8);
  o[5] = _mm_srai_epi32(_mm_sub_epi32(e0, q4), 8);
  o[6] = _mm_srai_epi32(_mm_sub_epi32(e3, q2), 8);
  o[7] = _mm_srai_epi32(_mm_sub_epi32(e7, p1), 8);
}

// The column pass on four columns, c[r] holding row r of them; the outputs replace c.
inline void Columns4Registers(__m128i c[8]) {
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
  const auto clip = [&](__m128i v) { return _mm_min_epi32(_mm_max_epi32(_mm_srai_epi32(v, 14), low), high); };
  c[0] = clip(_mm_add_epi32(e7, p1));
  c[1] = clip(_mm_add_epi32(e3, q2));
  c[2] = clip(_mm_add_epi32(e0, q4));
  c[3] = clip(_mm_add_epi32(e8, p6));
  c[4] = clip(_mm_sub_epi32(e8, p6));
  c[5] = clip(_mm_sub_epi32(e0, q4));
  c[6] = clip(_mm_sub_epi32(e3, q2));
  c[7] = clip(_mm_sub_epi32(e7, p1));
}

void BlockIdctSse41(const i16* coefficients, i16* samples) {
  __m128i k[8];  // column k of the coefficients, lane r for row r
  for (int i = 0; i < 8; ++i) k[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(coefficients + 8 * i));
  __m128i top[8], bottom[8];  // outputs of rows 0-3 and 4-7
  Rows4(_mm_unpacklo_epi16(k[1], k[7]), _mm_unpacklo_epi16(k[3], k[5]), _mm_unpacklo_epi16(k[2], k[6]),
        _mm_unpacklo_epi16(k[0], k[4]), top);
  Rows4(_mm_unpackhi_epi16(k[1], k[7]), _mm_unpackhi_epi16(k[3], k[5]), _mm_unpackhi_epi16(k[2], k[6]),
        _mm_unpackhi_epi16(k[0], k[4]), bottom);
  // Rows of columns 0-3 (left) and 4-7 (right).
  __m128i left[8] = {top[0], top[1], top[2], top[3], bottom[0], bottom[1], bottom[2], bottom[3]};
  __m128i right[8] = {top[4], top[5], top[6], top[7], bottom[4], bottom[5], bottom[6], bottom[7]};
  Transpose4(left[0], left[1], left[2], left[3]);
  Transpose4(left[4], left[5], left[6], left[7]);
  Transpose4(right[0], right[1], right[2], right[3]);
  Transpose4(right[4], right[5], right[6], right[7]);
  Columns4Registers(left);
  Columns4Registers(right);
  for (int r = 0; r < 8; ++r) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(samples + 8 * r), _mm_packs_epi32(left[r], right[r]));
  }
}

// ---- the block transform in AVX2: all eight rows, then all eight columns, in one register ----

[[gnu::target("avx2")]] inline __m256i Pair8(i32 a, i32 b) {
  return _mm256_set1_epi32(
      static_cast<i32>(static_cast<u32>(static_cast<u16>(a)) | static_cast<u32>(static_cast<u16>(b)) << 16));
}

[[gnu::target("avx2")]] inline __m256i Mul8(__m256i a, i32 w) { return _mm256_mullo_epi32(a, _mm256_set1_epi32(w)); }

[[gnu::target("avx2")]] inline __m256i Rotate181x8(__m256i a) {
  const __m256i high = Mul8(_mm256_srai_epi32(a, 8), 181);
  const __m256i low = _mm256_madd_epi16(_mm256_and_si256(a, _mm256_set1_epi32(255)), _mm256_set1_epi32(181));
  return _mm256_add_epi32(high, _mm256_srai_epi32(_mm256_add_epi32(low, _mm256_set1_epi32(128)), 8));
}

// Pairs of columns a and b of every row: rows 0-3 in the lower half, 4-7 in the upper.
[[gnu::target("avx2")]] inline __m256i Pairs8(__m128i a, __m128i b) {
  return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_unpacklo_epi16(a, b)), _mm_unpackhi_epi16(a, b), 1);
}

[[gnu::target("avx2")]] inline __m256i Clip8(__m256i v) {
  return _mm256_min_epi32(_mm256_max_epi32(_mm256_srai_epi32(v, 14), _mm256_set1_epi32(-256)), _mm256_set1_epi32(255));
}

// Rows r and r + 1 from their column sums: the pack interleaves halves, the permute puts each
// row's back together.
[[gnu::target("avx2")]] inline void StoreRows8(i16* samples, int r, __m256i a, __m256i b) {
  const __m256i packed = _mm256_permute4x64_epi64(_mm256_packs_epi32(Clip8(a), Clip8(b)), 0xD8);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(samples + 8 * r), packed);
}

[[gnu::target("avx2")]] void BlockIdctAvx2(const i16* coefficients, i16* samples) {
  __m128i k[8];
  for (int i = 0; i < 8; ++i) k[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(coefficients + 8 * i));
  __m256i o[8];  // output k of every row, lane r for row r
  {
    const __m256i p17 = Pairs8(k[1], k[7]), p35 = Pairs8(k[3], k[5]), p26 = Pairs8(k[2], k[6]),
                  p04 = Pairs8(k[0], k[4]);
    const __m256i round = _mm256_set1_epi32(128);
    const __m256i b4 = _mm256_madd_epi16(p17, Pair8(kW1, kW7));
    const __m256i b5 = _mm256_madd_epi16(p17, Pair8(kW7, -kW1));
    const __m256i b6 = _mm256_madd_epi16(p35, Pair8(kW3, kW5));
    const __m256i b7 = _mm256_madd_epi16(p35, Pair8(-kW5, kW3));
    const __m256i b3 = _mm256_madd_epi16(p26, Pair8(kW2, kW6));
    const __m256i b2 = _mm256_madd_epi16(p26, Pair8(kW6, -kW2));
    const __m256i s = _mm256_add_epi32(_mm256_madd_epi16(p04, Pair8(2048, 2048)), round);
    const __m256i d = _mm256_add_epi32(_mm256_madd_epi16(p04, Pair8(2048, -2048)), round);
    const __m256i p1 = _mm256_add_epi32(b4, b6);
    const __m256i p4 = _mm256_sub_epi32(b4, b6);
    const __m256i p6 = _mm256_add_epi32(b5, b7);
    const __m256i p5 = _mm256_sub_epi32(b5, b7);
    const __m256i e7 = _mm256_add_epi32(s, b3);
    const __m256i e8 = _mm256_sub_epi32(s, b3);
    const __m256i e3 = _mm256_add_epi32(d, b2);
    const __m256i e0 = _mm256_sub_epi32(d, b2);
    const __m256i q2 = Rotate181x8(_mm256_add_epi32(p4, p5));
    const __m256i q4 = Rotate181x8(_mm256_sub_epi32(p4, p5));
    o[0] = _mm256_srai_epi32(_mm256_add_epi32(e7, p1), 8);
    o[1] = _mm256_srai_epi32(_mm256_add_epi32(e3, q2), 8);
    o[2] = _mm256_srai_epi32(_mm256_add_epi32(e0, q4), 8);
    o[3] = _mm256_srai_epi32(_mm256_add_epi32(e8, p6), 8);
    o[4] = _mm256_srai_epi32(_mm256_sub_epi32(e8, p6), 8);
    o[5] = _mm256_srai_epi32(_mm256_sub_epi32(e0, q4), 8);
    o[6] = _mm256_srai_epi32(_mm256_sub_epi32(e3, q2), 8);
    o[7] = _mm256_srai_epi32(_mm256_sub_epi32(e7, p1), 8);
  }
  // Transposed: c[r] holds row r, lane k for column k.
  __m256i c[8];
  {
    const __m256i t0 = _mm256_unpacklo_epi32(o[0], o[1]), t1 = _mm256_unpackhi_epi32(o[0], o[1]);
    const __m256i t2 = _mm256_unpacklo_epi32(o[2], o[3]), t3 = _mm256_unpackhi_epi32(o[2], o[3]);
    const __m256i t4 = _mm256_unpacklo_epi32(o[4], o[5]), t5 = _mm256_unpackhi_epi32(o[4], o[5]);
    const __m256i t6 = _mm256_unpacklo_epi32(o[6], o[7]), t7 = _mm256_unpackhi_epi32(o[6], o[7]);
    const __m256i u0 = _mm256_unpacklo_epi64(t0, t2), u1 = _mm256_unpackhi_epi64(t0, t2);
    const __m256i u2 = _mm256_unpacklo_epi64(t1, t3), u3 = _mm256_unpackhi_epi64(t1, t3);
    const __m256i u4 = _mm256_unpacklo_epi64(t4, t6), u5 = _mm256_unpackhi_epi64(t4, t6);
    const __m256i u6 = _mm256_unpacklo_epi64(t5, t7), u7 = _mm256_unpackhi_epi64(t5, t7);
    c[0] = _mm256_permute2x128_si256(u0, u4, 0x20);
    c[1] = _mm256_permute2x128_si256(u1, u5, 0x20);
    c[2] = _mm256_permute2x128_si256(u2, u6, 0x20);
    c[3] = _mm256_permute2x128_si256(u3, u7, 0x20);
    c[4] = _mm256_permute2x128_si256(u0, u4, 0x31);
    c[5] = _mm256_permute2x128_si256(u1, u5, 0x31);
    c[6] = _mm256_permute2x128_si256(u2, u6, 0x31);
    c[7] = _mm256_permute2x128_si256(u3, u7, 0x31);
  }
  const __m256i four = _mm256_set1_epi32(4);
  const __m256i x0 = _mm256_add_epi32(_mm256_slli_epi32(c[0], 8), _mm256_set1_epi32(8192));
  const __m256i x1 = _mm256_slli_epi32(c[4], 8);
  const __m256i b4 = _mm256_srai_epi32(_mm256_add_epi32(_mm256_add_epi32(Mul8(c[1], kW1), Mul8(c[7], kW7)), four), 3);
  const __m256i b5 = _mm256_srai_epi32(_mm256_add_epi32(_mm256_sub_epi32(Mul8(c[1], kW7), Mul8(c[7], kW1)), four), 3);
  const __m256i b6 = _mm256_srai_epi32(_mm256_add_epi32(_mm256_add_epi32(Mul8(c[3], kW3), Mul8(c[5], kW5)), four), 3);
  const __m256i b7 = _mm256_srai_epi32(_mm256_add_epi32(_mm256_sub_epi32(Mul8(c[5], kW3), Mul8(c[3], kW5)), four), 3);
  const __m256i s = _mm256_add_epi32(x0, x1);
  const __m256i d = _mm256_sub_epi32(x0, x1);
  const __m256i b3 = _mm256_srai_epi32(_mm256_add_epi32(_mm256_add_epi32(Mul8(c[2], kW2), Mul8(c[6], kW6)), four), 3);
  const __m256i b2 = _mm256_srai_epi32(_mm256_add_epi32(_mm256_sub_epi32(Mul8(c[2], kW6), Mul8(c[6], kW2)), four), 3);
  const __m256i p1 = _mm256_add_epi32(b4, b6);
  const __m256i p4 = _mm256_sub_epi32(b4, b6);
  const __m256i p6 = _mm256_add_epi32(b5, b7);
  const __m256i p5 = _mm256_sub_epi32(b5, b7);
  const __m256i e7 = _mm256_add_epi32(s, b3);
  const __m256i e8 = _mm256_sub_epi32(s, b3);
  const __m256i e3 = _mm256_add_epi32(d, b2);
  const __m256i e0 = _mm256_sub_epi32(d, b2);
  const __m256i q2 = Rotate181x8(_mm256_add_epi32(p4, p5));
  const __m256i q4 = Rotate181x8(_mm256_sub_epi32(p4, p5));
  StoreRows8(samples, 0, _mm256_add_epi32(e7, p1), _mm256_add_epi32(e3, q2));
  StoreRows8(samples, 2, _mm256_add_epi32(e0, q4), _mm256_add_epi32(e8, p6));
  StoreRows8(samples, 4, _mm256_sub_epi32(e8, p6), _mm256_sub_epi32(e0, q4));
  StoreRows8(samples, 6, _mm256_sub_epi32(e3, q2), _mm256_sub_epi32(e7, p1));
}

// ---- the plain form of the block transform ----

void BlockIdctPlain(const i16* coefficients, i16* samples) {
  i32 block[64];
  for (int p = 0; p < 64; ++p) block[p] = coefficients[ColumnMajor(p)];
  InverseDct(block);
  for (int p = 0; p < 64; ++p) samples[p] = static_cast<i16>(block[p]);
}

const bool g_has_avx2 = [] {
  __builtin_cpu_init();  // this runs among the constructors
  return __builtin_cpu_supports("avx2") != 0;
}();

}  // namespace

bool IdctFormAvailable(IdctForm form) { return form != IdctForm::kAvx2 || g_has_avx2; }

BlockIdct BlockIdctOf(IdctForm form) {
  switch (form) {
    case IdctForm::kPlain:
      return BlockIdctPlain;
    case IdctForm::kSse41:
      return BlockIdctSse41;
    case IdctForm::kAvx2:
      return BlockIdctAvx2;
  }
  return BlockIdctPlain;
}

IdctForm SelectedIdctForm() { return g_has_avx2 ? IdctForm::kAvx2 : IdctForm::kSse41; }

BlockIdct SelectedBlockIdct() {
  static const BlockIdct selected = BlockIdctOf(SelectedIdctForm());
  return selected;
}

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
