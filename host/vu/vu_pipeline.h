// The VU's delayed results as every run path computes them: the latencies, the divider's Q and
// the EFU's P. The interpreter and the JIT's runtime routines both use these, so that they cannot
// drift apart; the landing of Q, P and the flag ring is Vu::LandFlags and Vu::LandQp (vu.h).
#pragma once

#include "lifted/context.h"
#include "zo2zori/types.h"

namespace zo2zori {

// FMAC and load results, and the flags, are readable this many cycles after issue.
inline constexpr u64 kVuResultLatency = 4;
// Cycles from issue until Q lands: DIV and SQRT, RSQRT.
inline constexpr u32 kVuDivLatency = 7;
inline constexpr u32 kVuRsqrtLatency = 13;

// Q of DIV (kind 0: s / t), SQRT (1: the root of |t|) or RSQRT (2: s / the root of |t|) from the
// lane values s and t, computed in the caller's floating-point mode (the VU's, normally): an
// operand with exponent 255 counts as the largest finite value of its sign, one with exponent 0
// as a zero of its sign; a zero divisor gives the XOR of the signs (RSQRT: the sign of s) with
// 0x7F7FFFFF; the result is cleaned the same way. Implemented beside the COP2 routines (vu0.cpp).
u32 VuDivide(u32 kind, u32 s, u32 t);

// The EFU operation op2 (the lower word's special code, 0x70-0x7E) on fs, whose lane fsf the
// one-lane forms take: true with P in *value, computed in double precision and converted in the
// caller's floating-point mode; false for a code that is no EFU operation (0x77, 0x7B and those
// outside the range), which leaves *value alone.
bool VuEfu(u32 op2, const lifted::Vector& fs, u32 fsf, u32* value);
// Cycles from issue until the P of op2 lands (at least 1).
u32 VuEfuLatency(u32 op2);

// What the interpreter makes of one instruction pair for timing, results and flags; compiled
// code takes the same view, so that both stall, record and flag alike.
struct VuPairTraits {
  u8 i_bit = 0, e_bit = 0;
  u8 lower = 0;           // the lower word does something (not I's immediate, not a lower NOP)
  u8 q_wait = 0;          // it waits for a pending Q first (DIV, SQRT, RSQRT, WAITQ)
  u8 p_wait = 0;          // ... for a pending P (the EFU operations, WAITP)
  u8 upper_flags = 0;     // the upper sets: 0 nothing, 1 MAC and status, 2 clip
  u8 write_register = 0;  // the VF register the upper writes (0: none) and its lanes
  u8 write_lanes = 0;
  u8 read_count = 0;      // VF lanes the pair reads, as register * 4 + lane (x = 0); never VF0
  u16 reads[24] = {};
};
VuPairTraits VuTraitsOf(u64 words);

}  // namespace zo2zori
