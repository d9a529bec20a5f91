// What translated VU blocks compute with: the VU's arithmetic on four lanes at once (the operand
// clamp, the FMAC operations, MAX, FTOI, DIV, CLIP), the MAC and status bits of a result, and the
// flag ring's landing, draining and queuing. Everything here is inline; the blocks
// (generated/vu/vu_blocks_N.cpp) keep their registers in locals and call these on them.
//
// The arithmetic gives what the interpreter gives, bit for bit, under the floating-point mode a
// run sets (rounding toward zero, flush-to-zero, denormals-are-zero; Vu::RunTimed): operands are
// clamped (an infinity or NaN becomes the largest finite value of its sign, a denormal a zero of
// its sign), products and sums are single host operations, a multiply-add rounds twice. With
// clamped operands in that mode no result is infinite, NaN or denormal, so results need no clamp.
#pragma once

#include <smmintrin.h>

#include <bit>
#include <cstring>

#include "lifted/context.h"
#include "zo2zori/types.h"
#include "zo2zori/vu.h"

namespace zo2zori::vu_block {

using V = __m128i;  // four lanes x, y, z, w as bit patterns

constexpr u32 kNoBranch = 0xFFFFFFFFu;
constexpr u32 kFltMax = 0x7F7FFFFFu;

inline V Load(const lifted::Vector& v) { return _mm_load_si128(reinterpret_cast<const V*>(&v)); }
inline void Store(lifted::Vector& v, V x) { _mm_store_si128(reinterpret_cast<V*>(&v), x); }

// Data memory: the quadword q (already masked) of the unit's data.
inline V LoadQuad(const u8* data, u32 q) { return _mm_loadu_si128(reinterpret_cast<const V*>(data + 16 * q)); }
inline void StoreQuad(u8* data, u32 q, V x) { _mm_storeu_si128(reinterpret_cast<V*>(data + 16 * q), x); }
inline u32 LoadWord(const u8* data, u32 q, u32 lane) {
  u32 w;
  std::memcpy(&w, data + 16 * q + 4 * lane, 4);
  return w;
}
inline void StoreWord(u8* data, u32 q, u32 lane, u32 w) { std::memcpy(data + 16 * q + 4 * lane, &w, 4); }
inline u32 LaneOf(V x, u32 lane) {
  alignas(16) u32 u[4];
  _mm_store_si128(reinterpret_cast<V*>(u), x);
  return u[lane & 3];
}

// VF0: (0, 0, 0, 1.0).
inline V Vf00() { return _mm_set_epi32(0x3F800000, 0, 0, 0); }
inline V Splat(u32 bits) { return _mm_set1_epi32(static_cast<int>(bits)); }
// Lane bc (x 0 ... w 3) in all four lanes.
template <int kLane>
inline V Broadcast(V x) {
  return _mm_shuffle_epi32(x, kLane * 0x55);
}

// The lanes of dest (x 8, y 4, z 2, w 1) from b, the others from a.
template <u32 kDest>
inline V Blend(V a, V b) {
  constexpr int kImm = ((kDest >> 3) & 1) | ((kDest >> 1) & 2) | ((kDest << 1) & 4) | ((kDest << 3) & 8);
  if constexpr (kImm == 15) {
    return b;
  } else if constexpr (kImm == 0) {
    return a;
  } else {
    return _mm_castps_si128(_mm_blend_ps(_mm_castsi128_ps(a), _mm_castsi128_ps(b), kImm));
  }
}

// Whether writing the lanes of dest from b changes a (a lower move that changes nothing is no
// write: the lanes keep their ready cycles).
template <u32 kDest>
inline bool Changes(V a, V b) {
  return _mm_movemask_epi8(_mm_cmpeq_epi32(Blend<kDest>(a, b), a)) != 0xFFFF;
}

// The operand clamp: magnitude below 0x800000 (zero, denormal) gives a zero of the lane's sign,
// magnitude 0x7F7FFFFF or more (FLT_MAX, infinity, NaN) gives the largest finite value of its sign.
inline V Clamp(V x) {
  const V magnitude = _mm_and_si128(x, _mm_set1_epi32(0x7FFFFFFF));
  const V sign = _mm_xor_si128(x, magnitude);
  const V normal = _mm_cmpgt_epi32(magnitude, _mm_set1_epi32(0x007FFFFF));
  const V limited = _mm_min_epi32(magnitude, _mm_set1_epi32(static_cast<int>(kFltMax)));
  return _mm_or_si128(sign, _mm_and_si128(normal, limited));
}
inline u32 ClampLane(u32 x) {
  const u32 magnitude = x & 0x7FFFFFFFu;
  if (magnitude <= 0x007FFFFFu) return x & 0x80000000u;
  return (x & 0x80000000u) | (magnitude < kFltMax ? magnitude : kFltMax);
}

inline __m128 F(V x) { return _mm_castsi128_ps(x); }
inline V B(__m128 x) { return _mm_castps_si128(x); }

// FMAC arithmetic on clamped operands.
inline V Add(V a, V b) { return B(_mm_add_ps(F(a), F(b))); }
inline V Sub(V a, V b) { return B(_mm_sub_ps(F(a), F(b))); }
inline V Mul(V a, V b) { return B(_mm_mul_ps(F(a), F(b))); }
// acc + a * b and acc - a * b: the product rounded, then the sum (no fused multiply-add).
inline V Madd(V acc, V a, V b) { return Add(acc, Mul(a, b)); }
inline V Msub(V acc, V a, V b) { return Sub(acc, Mul(a, b)); }

// Raw patterns as sign-magnitude numbers (-0 and +0 alike), ordered as signed integers.
inline V SignMagnitude(V x) {
  const V sign = _mm_srai_epi32(x, 31);
  const V magnitude = _mm_and_si128(x, _mm_set1_epi32(0x7FFFFFFF));
  return _mm_sub_epi32(_mm_xor_si128(magnitude, sign), sign);
}
// MAX: t's lane where it ranks higher, else s's; MINI: t's lane where it ranks lower. No clamp.
inline V Max(V s, V t) { return _mm_blendv_epi8(s, t, _mm_cmpgt_epi32(SignMagnitude(t), SignMagnitude(s))); }
inline V Mini(V s, V t) { return _mm_blendv_epi8(s, t, _mm_cmpgt_epi32(SignMagnitude(s), SignMagnitude(t))); }

// FTOI0/4/12/15 (kScale 0-3): the clamped lane times 1, 16, 4096 or 32768, truncated toward zero;
// 2^31 and above give 0x7FFFFFFF, -2^31 and below 0x80000000.
template <int kScale>
inline V Ftoi(V x) {
  constexpr float kFactor[4] = {1.0f, 16.0f, 4096.0f, 32768.0f};
  __m128 f = F(Clamp(x));
  if constexpr (kScale != 0) f = _mm_mul_ps(f, _mm_set1_ps(kFactor[kScale]));
  const V truncated = _mm_cvttps_epi32(f);
  const V over = B(_mm_cmpge_ps(f, _mm_set1_ps(2147483648.0f)));
  return _mm_blendv_epi8(truncated, _mm_set1_epi32(0x7FFFFFFF), over);
}

// MR32: the lanes turned by one, lane x taking y, y z, z w and w x.
inline V Rotate(V x) { return _mm_shuffle_epi32(x, 0x39); }

// ITOF0: each lane a signed integer, converted with the host rounding.
inline V Itof0(V x) { return B(_mm_cvtepi32_ps(x)); }

// ESADD fs: x*x + y*y + z*z of the clamped lanes x, y, z (an exponent of 255 as the largest finite
// value, a zero exponent as zero), squared and summed in double precision and rounded to single; a
// NaN sum gives +FLT_MAX, an infinite one FLT_MAX, a zero or denormal one +0.
inline u32 Esadd(V fs) {
  const V c = Clamp(fs);
  double sum = 0.0;
  for (u32 lane = 0; lane < 3; ++lane) {
    const double v = static_cast<double>(std::bit_cast<float>(LaneOf(c, lane)));
    sum += v * v;
  }
  if (sum != sum) return kFltMax;
  return ClampLane(std::bit_cast<u32>(static_cast<float>(sum)));
}

// DIV n / d: a divisor with a zero exponent gives the largest finite value with the sign n XOR d;
// otherwise the quotient of the clamped lanes, a zero exponent giving a zero of its sign.
inline u32 Divide(u32 n, u32 d) {
  if ((d & 0x7F800000u) == 0) return ((n ^ d) & 0x80000000u) | kFltMax;
  const float q = _mm_cvtss_f32(_mm_div_ss(_mm_set_ss(std::bit_cast<float>(ClampLane(n))),
                                           _mm_set_ss(std::bit_cast<float>(ClampLane(d)))));
  return ClampLane(std::bit_cast<u32>(q));
}

// CLIPw.xyz fs, ft: per lane x, y, z of fs whose magnitude (zero exponent as 0, all ones as
// FLT_MAX) exceeds |ft.w| (the same way), +x 1, -x 2, +y 4, -y 8, +z 16, -z 32.
inline u32 Clip(V fs, V ft) {
  const V abs = _mm_set1_epi32(0x7FFFFFFF);
  const V lanes = _mm_and_si128(Clamp(fs), abs);
  const V bound = Broadcast<3>(_mm_and_si128(Clamp(ft), abs));
  const V above = _mm_cmpgt_epi32(lanes, bound);
  const u32 plus = static_cast<u32>(_mm_movemask_ps(F(_mm_andnot_si128(fs, above)))) & 7;
  const u32 minus = static_cast<u32>(_mm_movemask_ps(F(_mm_and_si128(fs, above)))) & 7;
  constexpr u8 kSpread[8] = {0, 1, 4, 5, 16, 17, 20, 21};
  return kSpread[plus] | kSpread[minus] << 1;
}
// The clip flag after one more CLIP: older judgements move up by six bits, 24 bits kept.
inline u32 ClipNext(u32 clip, u32 judged) { return ((clip & 0x3FFFF) << 6) | judged; }

// The MAC bits of a result's dest lanes: Z of w, z, y, x in bits 0-3, S in bits 4-7.
template <u32 kDest>
inline u32 Mac(V r) {
  if constexpr (kDest == 0) {
    return 0;
  } else {
    constexpr u8 kOrder[16] = {0, 8, 4, 12, 2, 10, 6, 14, 1, 9, 5, 13, 3, 11, 7, 15};
    const u32 zero = kOrder[_mm_movemask_ps(F(_mm_cmpeq_epi32(_mm_and_si128(r, _mm_set1_epi32(0x7FFFFFFF)),
                                                              _mm_setzero_si128())))] &
                     kDest;
    const u32 sign = kOrder[_mm_movemask_ps(F(r))] & kDest;
    return sign << 4 | zero;
  }
}
// Status Z (1) and S (2) of MAC bits; as sticky bits (0x40, 0x80) of every MAC ORed together.
inline u32 ZeroSign(u32 mac) { return ((mac & 0x0F) != 0 ? 1u : 0u) | ((mac & 0xF0) != 0 ? 2u : 0u); }
inline u32 StatusAfter(u32 status_before, u32 macs_ored, u32 mac) {
  return (status_before & ~3u) | ZeroSign(macs_ored) << 6 | ZeroSign(mac);
}

// ---- the flag ring ----

// Lands the waiting updates due at now.
inline void LandFlags(Vu& vu, u64 now) { vu.LandFlags(now); }
// Lands every waiting update, due or not.
inline void DrainRing(Vu& vu) { vu.LandFlags(~u64{0}); }
// A flag update of the block still in flight when it returns: appended to the ring, after landing
// what is due at issue when the ring is full (dropped when nothing is due).
inline void Queue(Vu& vu, u64 issue, const FlagUpdate& update) {
  if (vu.ring_count >= 8) vu.LandFlags(issue);
  if (vu.ring_count >= 8) return;
  vu.flag_ring[(vu.ring_head + vu.ring_count) & 7] = update;
  ++vu.ring_count;
}
inline FlagUpdate MacUpdate(u64 due, u32 mac, u32 status) { return FlagUpdate{due, mac, status, 0, 1, 0}; }
inline FlagUpdate ClipUpdate(u64 due, u32 clip) { return FlagUpdate{due, 0, 0, clip, 0, 1}; }
// The visible flags once the block's own updates have landed (they come after every ring entry).
inline void LandMac(Vu& vu, u32 mac, u32 status) {
  vu.mac = mac;
  vu.status = (vu.status & ~3u) | (status & 0xC3u);
}

// ---- Q and P ----

// Lands Q and P due at now and sets next_landing afresh.
inline void LandQp(Vu& vu, u64 now) { vu.LandQp(now); }
inline u64 NextLanding(const Vu& vu) {
  const u64 q = vu.q_pending ? vu.q_due : ~u64{0};
  const u64 p = vu.p_pending ? vu.p_due : ~u64{0};
  return q < p ? q : p;
}

}  // namespace zo2zori::vu_block
