// The IPU's BDEC: the DCT blocks of one macroblock (coded block pattern, intra DC prediction,
// run/level coefficients with the MPEG-1 and MPEG-2 escapes, inverse quantisation with
// mismatch control) through a double-precision separable inverse DCT, placed for frame or field
// DCT, followed by the start-code check; the macroblock leaves as 384 16-bit samples, written
// straight into the output FIFO.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <type_traits>

#include <immintrin.h>

#include "host/movie/ipu_reader.h"
#include "host/movie/ipu_unit.h"
#include "host/movie/mpeg2_tables.h"

namespace zo2zori::ipu {
namespace {

// The inverse DCT: basis[x][u] = s(u) cos((2x + 1) u pi / 16), s(0) = 1 / sqrt(8), else 1/2; rows
// first, then columns, each sum in ascending order in double precision, rounded as
// floor(x + 0.5). Zero coefficients and zero rows are skipped, which leaves every sum as it is.
// Two forms with the same results word for word: two columns at a time in SSE registers, and four
// in AVX registers where the processor has AVX2 (each lane's products and sums are the same
// operations in the same order; nothing is fused).
class Idct {
 public:
  // A block's coefficients: written (each row named set to 0 once read) where kClear.
  template <bool kClear>
  using Coefficients = std::conditional_t<kClear, i32*, const i32*>;

  static const Idct& Get() {
    static const Idct idct;
    return idct;
  }

  // coefficients in raster order (row v, column u) to 16-bit samples clamped to low..255, rows
  // `stride` samples apart (a multiple of 8, out 16-byte aligned); rows names
  // the rows that hold a non-zero coefficient (bit v for row v). Two columns at a time in SSE
  // registers: each output's sum still runs in ascending order, without fused operations. With
  // kClear the rows named are left 0 once read (BDEC's coefficients between blocks).
  template <bool kClear>
  void Run(Coefficients<kClear> coefficients, u32 rows, i32 low, i16* out, u32 stride) const {
    alignas(16) double t[8][8];
    u32 row_of[8];
    u32 n = 0;
    const __m128i none = _mm_setzero_si128();
    for (u32 named = rows & 0xFF; named != 0; named &= named - 1) {
      const u32 v = static_cast<u32>(__builtin_ctz(named));
      const Coefficients<kClear> f = coefficients + 8 * v;
      __m128d a0 = _mm_setzero_pd(), a1 = _mm_setzero_pd(), a2 = _mm_setzero_pd(), a3 = _mm_setzero_pd();
      for (u32 set = NonZero(f, none); set != 0; set &= set - 1) {
        const u32 u = static_cast<u32>(__builtin_ctz(set));
        const __m128d c = _mm_set1_pd(f[u]);
        const double* b = transposed_[u];
        a0 = _mm_add_pd(a0, _mm_mul_pd(c, _mm_load_pd(b)));
        a1 = _mm_add_pd(a1, _mm_mul_pd(c, _mm_load_pd(b + 2)));
        a2 = _mm_add_pd(a2, _mm_mul_pd(c, _mm_load_pd(b + 4)));
        a3 = _mm_add_pd(a3, _mm_mul_pd(c, _mm_load_pd(b + 6)));
      }
      if constexpr (kClear) Clear(f);
      _mm_store_pd(t[n], a0);
      _mm_store_pd(t[n] + 2, a1);
      _mm_store_pd(t[n] + 4, a2);
      _mm_store_pd(t[n] + 6, a3);
      row_of[n++] = v;
    }
    const __m128i lowest = _mm_set1_epi16(static_cast<i16>(low)), highest = _mm_set1_epi16(255);
    if (n == 0) {
      const __m128i zero = _mm_set1_epi16(static_cast<i16>(std::clamp(0, low, 255)));
      for (u32 y = 0; y < 8; ++y) _mm_store_si128(reinterpret_cast<__m128i*>(out + stride * y), zero);
      return;
    }
    const __m128d half = _mm_set1_pd(0.5);
    for (u32 y = 0; y < 8; ++y) {
      __m128d s0 = _mm_setzero_pd(), s1 = _mm_setzero_pd(), s2 = _mm_setzero_pd(), s3 = _mm_setzero_pd();
      for (u32 j = 0; j < n; ++j) {
        const __m128d b = _mm_set1_pd(basis_[y][row_of[j]]);
        s0 = _mm_add_pd(s0, _mm_mul_pd(b, _mm_load_pd(t[j])));
        s1 = _mm_add_pd(s1, _mm_mul_pd(b, _mm_load_pd(t[j] + 2)));
        s2 = _mm_add_pd(s2, _mm_mul_pd(b, _mm_load_pd(t[j] + 4)));
        s3 = _mm_add_pd(s3, _mm_mul_pd(b, _mm_load_pd(t[j] + 6)));
      }
      // floor(x + 0.5) is a whole number, so the truncating conversion keeps it exactly; the
      // sums stay far inside the 32-bit range (at most 64 x 2048 in magnitude).
      const __m128i r01 = _mm_cvttpd_epi32(_mm_floor_pd(_mm_add_pd(s0, half)));
      const __m128i r23 = _mm_cvttpd_epi32(_mm_floor_pd(_mm_add_pd(s1, half)));
      const __m128i r45 = _mm_cvttpd_epi32(_mm_floor_pd(_mm_add_pd(s2, half)));
      const __m128i r67 = _mm_cvttpd_epi32(_mm_floor_pd(_mm_add_pd(s3, half)));
      const __m128i left = _mm_unpacklo_epi64(r01, r23), right = _mm_unpacklo_epi64(r45, r67);
      // Packed to 16 bits with saturation, then clamped: the same as the clamp first, as low..255
      // lies inside the 16-bit range.
      _mm_store_si128(reinterpret_cast<__m128i*>(out + stride * y),
                      _mm_min_epi16(_mm_max_epi16(_mm_packs_epi32(left, right), lowest), highest));
    }
  }

  template <bool kClear>
  [[gnu::target("avx2")]] void RunWide(Coefficients<kClear> coefficients, u32 rows, i32 low, i16* out,
                                       u32 stride) const {
    alignas(32) double t[8][8];
    const double* column_of[8];  // the basis column of each row of t: basis_[y][v] at y
    u32 n = 0;
    for (u32 named = rows & 0xFF; named != 0; named &= named - 1) {
      const u32 v = static_cast<u32>(__builtin_ctz(named));
      const Coefficients<kClear> f = coefficients + 8 * v;
      // Every coefficient of the row, the zeros too: a zero's product is a zero, which leaves a
      // sum as the sparse form's (at most the sign of a zero sum differs, and no output depends on
      // it), and the loop has no branch that depends on the data.
      // The row's eight coefficients converted four at a time (exactly), each then spread over
      // a register.
      const __m256d left = _mm256_cvtepi32_pd(_mm_loadu_si128(reinterpret_cast<const __m128i*>(f)));
      const __m256d right = _mm256_cvtepi32_pd(_mm_loadu_si128(reinterpret_cast<const __m128i*>(f + 4)));
      if constexpr (kClear) Clear(f);
      const __m256d c[8] = {_mm256_permute4x64_pd(left, 0x00),  _mm256_permute4x64_pd(left, 0x55),
                            _mm256_permute4x64_pd(left, 0xAA),  _mm256_permute4x64_pd(left, 0xFF),
                            _mm256_permute4x64_pd(right, 0x00), _mm256_permute4x64_pd(right, 0x55),
                            _mm256_permute4x64_pd(right, 0xAA), _mm256_permute4x64_pd(right, 0xFF)};
      __m256d a0 = _mm256_setzero_pd(), a1 = _mm256_setzero_pd();
#pragma GCC unroll 8
      for (u32 u = 0; u < 8; ++u) {
        const double* b = transposed_[u];
        a0 = _mm256_add_pd(a0, _mm256_mul_pd(c[u], _mm256_load_pd(b)));
        a1 = _mm256_add_pd(a1, _mm256_mul_pd(c[u], _mm256_load_pd(b + 4)));
      }
      _mm256_store_pd(t[n], a0);
      _mm256_store_pd(t[n] + 4, a1);
      column_of[n++] = transposed_[v];
    }
    const __m128i lowest = _mm_set1_epi16(static_cast<i16>(low)), highest = _mm_set1_epi16(255);
    if (n == 0) {
      const __m128i zero = _mm_set1_epi16(static_cast<i16>(std::clamp(0, low, 255)));
      for (u32 y = 0; y < 8; ++y) _mm_store_si128(reinterpret_cast<__m128i*>(out + stride * y), zero);
      return;
    }
    const __m256d half = _mm256_set1_pd(0.5);
    // Where the samples are clamped at 0 (intra blocks), truncation can stand for the floor: the
    // two differ only below 0, where both clamp to 0.
    const bool truncate = low >= 0;
    // Four output rows at a time, the rows of t in the outer loop: each output's sum still runs
    // over the rows in ascending order.
    for (u32 y0 = 0; y0 < 8; y0 += 4) {
      __m256d s[4][2];
      for (u32 k = 0; k < 4; ++k) s[k][0] = s[k][1] = _mm256_setzero_pd();
      for (u32 j = 0; j < n; ++j) {
        const __m256d left = _mm256_load_pd(t[j]), right = _mm256_load_pd(t[j] + 4);
        const double* column = column_of[j] + y0;
#pragma GCC unroll 4
        for (u32 k = 0; k < 4; ++k) {
          const __m256d b = _mm256_broadcast_sd(column + k);
          s[k][0] = _mm256_add_pd(s[k][0], _mm256_mul_pd(b, left));
          s[k][1] = _mm256_add_pd(s[k][1], _mm256_mul_pd(b, right));
        }
      }
#pragma GCC unroll 4
      for (u32 k = 0; k < 4; ++k) {
        __m256d rounded_left = _mm256_add_pd(s[k][0], half), rounded_right = _mm256_add_pd(s[k][1], half);
        if (!truncate) {
          rounded_left = _mm256_floor_pd(rounded_left);
          rounded_right = _mm256_floor_pd(rounded_right);
        }
        const __m128i left = _mm256_cvttpd_epi32(rounded_left);
        const __m128i right = _mm256_cvttpd_epi32(rounded_right);
        _mm_store_si128(reinterpret_cast<__m128i*>(out + stride * (y0 + k)),
                        _mm_min_epi16(_mm_max_epi16(_mm_packs_epi32(left, right), lowest), highest));
      }
    }
  }

  double Basis(u32 x, u32 u) const { return basis_[x][u]; }

 private:
  static void Clear(i32* row) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row), _mm_setzero_si128());
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + 4), _mm_setzero_si128());
  }
  // Bit u set for each non-zero coefficient f[u] of a row.
  static u32 NonZero(const i32* f, __m128i zero) {
    const __m128i left = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(f)), zero);
    const __m128i right = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(f + 4)), zero);
    return ~static_cast<u32>(_mm_movemask_ps(_mm_castsi128_ps(left)) | _mm_movemask_ps(_mm_castsi128_ps(right)) << 4) &
           0xFF;
  }

  Idct() {
    for (u32 x = 0; x < 8; ++x) {
      for (u32 u = 0; u < 8; ++u) {
        const double s = u == 0 ? 1.0 / std::sqrt(8.0) : 0.5;
        const i32 k = static_cast<i32>((2 * x + 1) * u);
        basis_[x][u] = s * std::cos(k * std::numbers::pi / 16);
        transposed_[u][x] = basis_[x][u];
      }
    }
  }

  alignas(32) double basis_[8][8];       // [x][u]
  alignas(32) double transposed_[8][8];  // [u][x]
};

// The length and value of the code the 16 bits `bits` begin with, through a short lookup (the
// full one where the code is longer than 10 bits or none).
[[gnu::always_inline]] inline void LookUp(const mpeg2::ShortLookup& lookup, u32 bits, u32* length, i32* value) {
  const u32 entry = lookup.entry[bits >> 6];
  if (entry != 0) [[likely]] {
    *length = entry & 31;
    *value = static_cast<i32>(entry) >> 8;
  } else {
    *length = lookup.full->LengthAt(bits);
    *value = lookup.full->ValueAt(bits);
  }
}

// The same for a coefficient table, whose values are run * 256 + level, kEndOfBlock or
// kCoefficientEscape.
[[gnu::always_inline]] inline void LookUp(const mpeg2::ShortCodes& codes, const mpeg2::Lookup& full, u32 bits,
                                          u32* length, i32* value) {
  using mpeg2::ShortCodes;
  const u32 entry = codes.entry[bits >> 6];
  *length = entry & 31;
  if (entry < ShortCodes::kEnd) [[likely]] {
    *value = static_cast<i32>(((entry >> 8) & 63) << 8 | entry >> 16);
  } else if (entry < ShortCodes::kEscape) {
    *value = mpeg2::kEndOfBlock;
  } else if (entry < ShortCodes::kLong) {
    *value = mpeg2::kCoefficientEscape;
  } else {
    *length = full.LengthAt(bits);
    *value = full.ValueAt(bits);
  }
}

const bool g_has_wide = [] {
  __builtin_cpu_init();  // this runs among the constructors
  return __builtin_cpu_supports("avx2") != 0;
}();
bool g_wide = g_has_wide;

}  // namespace

double IdctBasis(u32 x, u32 u) { return Idct::Get().Basis(x, u); }

void BdecIdct(const i32* coefficients, u32 rows, i32 low, i32* out, bool wide) {
  alignas(16) i16 samples[64];
  if (wide && g_has_wide) {
    Idct::Get().RunWide<false>(coefficients, rows, low, samples, 8);
  } else {
    Idct::Get().Run<false>(coefficients, rows, low, samples, 8);
  }
  std::copy(samples, samples + 64, out);
}

bool BdecIdctHasWideForm() { return g_has_wide; }

bool UseBdecIdctWideLanes(bool on) {
  const bool was = g_wide;
  g_wide = on && g_has_wide;
  return was;
}

namespace {

// The code tables BDEC reads, found once.
struct BdecTables {
  const mpeg2::ShortLookup& pattern = mpeg2::ShortBlockPattern();
  const mpeg2::ShortLookup& dc_luminance = mpeg2::ShortDcLuminance();
  const mpeg2::ShortLookup& dc_chrominance = mpeg2::ShortDcChrominance();
  const mpeg2::Lookup& b14 = mpeg2::CoefficientsB14();
  const mpeg2::Lookup& b15 = mpeg2::CoefficientsB15();
  const mpeg2::ShortCodes& short_b14 = mpeg2::ShortCoefficientsB14();
  const mpeg2::ShortCodes& short_b15 = mpeg2::ShortCoefficientsB15();
};

}  // namespace

void Ipu::Bdec(Reader& reader) {
  const bool intra = (command & (1u << 27)) != 0;
  if ((ctrl & kMp1) != 0) {
    intra ? BdecAs<true, true>(reader) : BdecAs<false, true>(reader);
  } else {
    intra ? BdecAs<true, false>(reader) : BdecAs<false, false>(reader);
  }
}

template <bool kIntra, bool kMpeg1>
void Ipu::BdecAs(Reader& reader) {
  static const BdecTables tables;
  constexpr bool intra = kIntra, mpeg1 = kMpeg1;
  reader.Skip(command & 63);
  const u32 qsc = (command >> 16) & 31;
  const bool field_dct = (command & (1u << 25)) != 0;
  const bool reset_dc = (command & (1u << 26)) != 0;
  const u32 q = (ctrl & kQst) != 0 ? mpeg2::kNonLinearScale[qsc] : 2 * qsc;
  const u32 idp = (ctrl >> 16) & 3;
  if (reset_dc) {
    const i32 dc = i32{128} << idp;
    dc_pred = {dc, dc, dc};
  }

  u32 pattern = 63;
  constexpr u32 shift = intra ? 4 : 5;
  if constexpr (!intra) {
    u32 length;
    i32 value;
    LookUp(tables.pattern, reader.Peek(16), &length, &value);
    if (length == 0) {
      ctrl |= kEcd;
      pattern = 0;
    } else {
      pattern = static_cast<u32>(value);
      reader.Skip(length);
    }
    ctrl = (ctrl & ~kCbpMask) | pattern << kCbpShift;
  }

  const Idct& idct = Idct::Get();
  const std::array<u8, 64>& weights = intra ? intra_matrix : non_intra_matrix;
  // Each scan position's weight times the quantiser scale (at most 255 x 112).
  u32 scaled[64];
  for (u32 i = 0; i < 64; ++i) scaled[i] = weights[i] * q;
  // The 384 16-bit samples are written where they join the output FIFO, as its 48 quadwords; a
  // step that runs out of data (or faults) takes them back.
  i16* const samples = reinterpret_cast<i16*>(out_fifo.Extend(48));
  struct TakeBack {
    QuadQueue& fifo;
    bool kept = false;
    ~TakeBack() {
      if (!kept) fifo.DropBack(48);
    }
  } take_back{out_fifo};
  // Each block's coefficients, all 0 between blocks: a block's transform clears the rows it
  // named.
  alignas(16) i32 coefficients[64];
#pragma GCC unroll 16
  for (u32 i = 0; i < 64; i += 4) _mm_store_si128(reinterpret_cast<__m128i*>(coefficients + i), _mm_setzero_si128());
  // The bits the reader's window holds from its position on, kept in a register through the
  // blocks: where they are 32 or more, a DC size and its differential, or a coefficient's code with
  // its sign or escape (28 bits at most), come from them at once. Every read straight from the
  // reader empties it.
  u64 cache = 0;
  u32 cached = 0;
  const auto consume = [&](u32 n) {
    reader.Skip(n);
    cache <<= n;
    cached -= n;
  };
  // Taken again from the window where fewer than 32 are held.
  const auto refill = [&] {
    if (cached >= 32) return;
    const Reader::HeldBits window = reader.Held();
    cache = window.bits;
    cached = window.count;
  };
  for (u32 k = 0; k < 6; ++k) {
    if (((pattern >> (5 - k)) & 1) == 0) {
      // A block not coded: its samples are 0.
      const __m128i zero = _mm_setzero_si128();
      if (k < 4) {
        const u32 column = (k & 1) * 8;
        for (u32 r = 0; r < 8; ++r) {
          i16* row_out = samples + 16 * (field_dct ? (k / 2) + 2 * r : (k / 2) * 8 + r) + column;
          _mm_store_si128(reinterpret_cast<__m128i*>(row_out), zero);
        }
      } else {
        for (u32 i = 0; i < 64; i += 8)
          _mm_store_si128(reinterpret_cast<__m128i*>(samples + 256 + 64 * (k - 4) + i), zero);
      }
      continue;
    }
    const u8* scan = (ctrl & kAs) != 0 ? mpeg2::kAlternate : mpeg2::kZigZag;
    bool coded = true;  // false after a DC size that is no code
    u32 rows = 0;       // rows that may hold a non-zero coefficient
    u32 parity = 0;     // bit 0: that of the coefficients' sum (each coefficient is set once)
    u32 position = 0;
    const mpeg2::Lookup* table = &tables.b14;
    const mpeg2::ShortCodes* shorts = &tables.short_b14;

    // Inverse quantisation of one coefficient (its level's magnitude and sign) at scan position
    // i; false for a run past 63. The value clamped to [-2048, 2047] as its magnitude to 2047, or
    // 2048 when negative, before the sign.
    const auto put = [&](u32 run, u32 magnitude, bool negative) {
      const u32 i = position + run;
      if (i > 63) {
        ctrl |= kEcd;
        return false;
      }
      const u32 m = intra ? magnitude : 2 * magnitude + 1;
      u32 v = (m * scaled[i]) >> shift;
      if constexpr (mpeg1) {
        if (v != 0) v = (v - 1) | 1;
      }
      const u32 sign = negative ? 1 : 0;
      const i32 stored = static_cast<i32>((std::min(v, 2047 + sign) ^ (0 - sign)) + sign);
      coefficients[scan[i]] = stored;
      parity ^= static_cast<u32>(stored);
      rows |= 1u << (scan[i] >> 3);
      position = i + 1;
      return true;
    };

    if constexpr (intra) {
      refill();
      const bool held = cached >= 32;
      if (!held) cached = 0;
      u32 length;
      i32 size_value;
      LookUp(k < 4 ? tables.dc_luminance : tables.dc_chrominance,
             held ? static_cast<u32>(cache >> 48) : reader.Peek(16), &length, &size_value);
      if (length == 0) {
        ctrl |= kEcd;
        coded = false;
      } else {
        const u32 size = static_cast<u32>(size_value);
        u32 v = 0;
        if (held) {
          consume(length);
          if (size != 0) {
            v = static_cast<u32>(cache >> (64 - size));
            consume(size);
          }
        } else {
          reader.Skip(length);
          if (size != 0) v = reader.Read(size);
        }
        i32 differential = 0;
        if (size != 0) {
          differential = (v >> (size - 1)) != 0 ? static_cast<i32>(v) : static_cast<i32>(v) - ((1 << size) - 1);
        }
        const u32 c = k < 4 ? 0 : k - 3;
        // Kept within reach of every valid value, so that a damaged stream cannot overflow it.
        dc_pred[c] = std::clamp(dc_pred[c] + differential, -(i32{1} << 20), i32{1} << 20);
        coefficients[0] = std::clamp(dc_pred[c] * (i32{1} << (3 - idp)), -2048, 2047);
        parity = static_cast<u32>(coefficients[0]);
        rows = 1;
        position = 1;
        if ((ctrl & kIvf) != 0) {
          table = &tables.b15;
          shorts = &tables.short_b15;
        }
      }
    } else {
      cached = 0;
      if (reader.Peek(1) != 0) {
        // The first coefficient's short form: run 0, level 1, then its sign.
        put(0, 1, (reader.Read(2) & 1) != 0);
      }
    }

    if (coded) {
      for (;;) {
        // The runs and levels of at most 10 bits with their signs, while the window holds 32 bits
        // (the inner loop, small enough for its values to stay in registers); it leaves at any
        // other code, with fewer bits held, or at a run past 63 (`past`).
        u32 entry = 0;
        bool past = false;
        for (;;) {
          refill();
          if (cached < 32) break;
          entry = shorts->entry[cache >> 54];
          if (entry >= mpeg2::ShortCodes::kEnd) break;
          const u32 length = entry & 31;
          const bool negative = ((cache << length) >> 63) != 0;
          consume(length + 1);
          if (!put((entry >> 8) & 63, entry >> 16, negative)) {
            past = true;
            break;
          }
        }
        if (past) break;
        if (cached >= 32) {
          const u32 held = static_cast<u32>(cache >> 32);
          if (entry < mpeg2::ShortCodes::kEscape) {  // end of block
            consume(entry & 31);
            break;
          }
          u32 length;
          i32 value;
          LookUp(*shorts, *table, held >> 16, &length, &value);
          if (length == 0) {
            ctrl |= kEcd;
            break;
          }
          if (value == mpeg2::kEndOfBlock) {
            consume(length);
            break;
          }
          const u32 rest = held << length;
          u32 run;
          i32 level;
          if (value == mpeg2::kCoefficientEscape) {
            run = rest >> 26;
            if constexpr (mpeg1) {
              u32 used = length + 14;
              level = static_cast<i8>((rest >> 18) & 0xFF);
              if (level == 0) {
                level = static_cast<i32>((rest >> 10) & 0xFF);
                used += 8;
              } else if (level == -128) {
                level = static_cast<i32>((rest >> 10) & 0xFF) - 256;
                used += 8;
              }
              consume(used);
            } else {
              const i32 raw = static_cast<i32>((rest >> 14) & 0xFFF);
              level = raw >= 2048 ? raw - 4096 : raw;
              consume(length + 18);
            }
          } else {
            run = static_cast<u32>(value) >> 8;
            level = value & 255;
            if ((rest >> 31) != 0) level = -level;
            consume(length + 1);
          }
          if (!put(run, static_cast<u32>(level < 0 ? -level : level), level < 0)) break;
          continue;
        }
        cached = 0;  // the exact path below moves the position itself
        u32 length;
        i32 value;
        LookUp(*shorts, *table, reader.Peek(16), &length, &value);
        if (length == 0) {
          ctrl |= kEcd;
          break;
        }
        reader.Skip(length);
        if (value == mpeg2::kEndOfBlock) break;
        u32 run;
        i32 level;
        if (value == mpeg2::kCoefficientEscape) {
          run = reader.Read(6);
          if constexpr (mpeg1) {
            level = static_cast<i8>(reader.Read(8));
            if (level == 0) {
              level = static_cast<i32>(reader.Read(8));
            } else if (level == -128) {
              level = static_cast<i32>(reader.Read(8)) - 256;
            }
          } else {
            const i32 raw = static_cast<i32>(reader.Read(12));
            level = raw >= 2048 ? raw - 4096 : raw;
          }
        } else {
          run = static_cast<u32>(value) >> 8;
          level = value & 255;
          if (reader.Read(1) != 0) level = -level;
        }
        if (!put(run, static_cast<u32>(level < 0 ? -level : level), level < 0)) break;
      }
      if constexpr (!mpeg1) {
        if ((parity & 1) == 0) coefficients[63] ^= 1;
        if (coefficients[63] != 0) rows |= 0x80;
      }
    }

    // The transform writes the block's rows where they go: luma rows 16 samples apart (32 for
    // field DCT, whose rows alternate between the two blocks above each other), chroma rows 8.
    i16* block_out;
    u32 stride;
    if (k < 4) {
      block_out = samples + 16 * (field_dct ? k / 2 : (k / 2) * 8) + (k & 1) * 8;
      stride = field_dct ? 32 : 16;
    } else {
      block_out = samples + 256 + 64 * (k - 4);
      stride = 8;
    }
    // The held bits stay held across the transform, which reads nothing of the stream and leaves
    // the rows it reads 0, ready for the next block.
    if (g_wide) {
      idct.RunWide<true>(coefficients, rows, intra ? 0 : -256, block_out, stride);
    } else {
      idct.Run<true>(coefficients, rows, intra ? 0 : -256, block_out, stride);
    }
  }

  // The start-code check: zero bits up to the byte boundary, then zero bytes, are skipped up to
  // the next 00 00 01 (SCD) or anything else (ECD).
  ctrl &= ~kScd;
  if (reader.Peek(8) == 0) {
    reader.pos = (reader.pos + 7) & ~u64{7};
    for (;;) {
      const u32 next = reader.Peek(24);
      if (next != 0) {
        ctrl |= next == 1 ? kScd : kEcd;
        break;
      }
      reader.Skip(8);
    }
  }

  take_back.kept = true;
  busy = false;
}

}  // namespace zo2zori::ipu
