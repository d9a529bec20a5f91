// The EE floating-point unit on the host: double-precision arithmetic on flushed operands, NaN to
// +0, clamping to the largest finite single, and a conversion back to single precision that steps
// one unit toward zero whenever rounding to nearest went away from zero.
#include <smmintrin.h>

#include <bit>
#include <cmath>
#include <cstdlib>

#include "generated/float.h"

namespace generated {

const bool kNearest = std::getenv("PS2RT_EE_ROUND_NEAREST") != nullptr;

namespace {

constexpr u32 kSign = 0x80000000u;
constexpr u32 kExponent = 0x7F800000u;
constexpr u32 kFltMax = 0x7F7FFFFFu;
constexpr double kFltMaxD = 3.4028234663852886e38;
static_assert(std::bit_cast<u64>(kFltMaxD) == 0x47EFFFFFE0000000ull);

// A value whose exponent field is 0 becomes a zero of its own sign (not in round-to-nearest mode).
inline u32 Flush(u32 a) {
  if (kNearest) return a;
  return (a & kExponent) == 0 ? a & kSign : a;
}

inline double Value(u32 a) { return static_cast<double>(std::bit_cast<float>(Flush(a))); }

// Both operands flushed at once (compare and blend) and widened to double: lane 0 a, lane 1 b.
inline __m128d Operands(u32 a, u32 b) {
  __m128i v = _mm_insert_epi32(_mm_cvtsi32_si128(static_cast<int>(a)), static_cast<int>(b), 1);
  if (!kNearest) {
    const __m128i zero_exponent = _mm_cmpeq_epi32(
        _mm_and_si128(v, _mm_set1_epi32(static_cast<int>(kExponent))), _mm_setzero_si128());
    v = _mm_blendv_epi8(v, _mm_and_si128(v, _mm_set1_epi32(static_cast<int>(kSign))), zero_exponent);
  }
  return _mm_cvtps_pd(_mm_castsi128_ps(v));
}

// d is not a NaN and lies within +-FLT_MAX. Rounded to nearest by the host; then, in the default
// mode, one step toward zero when that rounding increased the magnitude, and no denormal result.
inline u32 Convert(double d) {
  const float f = static_cast<float>(d);
  u32 bits = std::bit_cast<u32>(f);
  if (!kNearest) {
    bits -= static_cast<u32>(std::fabs(static_cast<double>(f)) > std::fabs(d));
    if ((bits & kExponent) == 0) bits &= kSign;
  }
  return bits;
}

// NaN to +0, clamp to +-FLT_MAX, convert.
inline u32 Finish(double d) {
  if (std::isnan(d)) return 0;
  if (d > kFltMaxD) return kFltMax;
  if (d < -kFltMaxD) return kSign | kFltMax;
  return Convert(d);
}

inline double Lane0(__m128d v) { return _mm_cvtsd_f64(v); }
inline double Lane1(__m128d v) { return _mm_cvtsd_f64(_mm_unpackhi_pd(v, v)); }

}  // namespace

u32 FloatAdd(u32 a, u32 b) {
  const __m128d v = Operands(a, b);
  return Finish(Lane0(v) + Lane1(v));
}

u32 FloatSub(u32 a, u32 b) {
  const __m128d v = Operands(a, b);
  return Finish(Lane0(v) - Lane1(v));
}

u32 FloatMul(u32 a, u32 b) {
  const __m128d v = Operands(a, b);
  return Finish(Lane0(v) * Lane1(v));
}

u32 FloatDiv(u32 a, u32 b) {
  if ((Flush(b) & ~kSign) == 0) return ((a ^ b) & kSign) | kFltMax;
  const __m128d v = Operands(a, b);
  return Finish(Lane0(v) / Lane1(v));
}

u32 FloatNeg(u32 a) {
  const double v = Value(a);
  if (std::isnan(v)) return 0;
  if (v < -kFltMaxD) return kFltMax;
  if (v > kFltMaxD) return kSign | kFltMax;
  return Convert(-v);
}

u32 FloatSqrt(u32 a) {
  const double v = Value(a);
  double d = 0.0;
  if (v > 0.0) d = std::fmin(std::sqrt(v), kFltMaxD);
  return Convert(d);
}

u32 FloatMove(u32 a) {
  const u32 v = Flush(a);
  if ((v & kExponent) != kExponent) return v;
  if ((v & ~(kSign | kExponent)) != 0) return 0;  // NaN
  return (v & kSign) | kFltMax;                  // an infinity
}

u32 FloatFromInt(u32 x) {
  const i32 v = static_cast<i32>(x);
  const float f = static_cast<float>(v);
  u32 bits = std::bit_cast<u32>(f);
  if (!kNearest) bits -= static_cast<u32>(std::fabs(static_cast<double>(f)) > std::fabs(static_cast<double>(v)));
  return bits;
}

u32 IntFromFloat(u32 a) {
  if ((a & kExponent) > 0x4E800000u) return (a & kSign) != 0 ? 0x80000000u : 0x7FFFFFFFu;
  if ((a & kExponent) == 0) return 0;
  return static_cast<u32>(static_cast<i32>(std::bit_cast<float>(a)));
}

float FloatValue(u32 a) { return std::bit_cast<float>(Flush(a)); }

}  // namespace generated
