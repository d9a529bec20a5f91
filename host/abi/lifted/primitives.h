// Runtime primitives of translated code: the multiplies and divides that write HI and LO, the
// 128-bit multimedia (MMI) operations, and VU0 macro mode (COP2) with VCALLMS.
//
// A 128-bit guest value is passed as two u64 halves, low (bits 0-63) then high (bits 64-127); the
// two inputs of a lane operation are x (the guest's rs) and y (rt); results come back through the
// two references low and high. Translated code calls these functions or carries code that behaves
// exactly like them.
#pragma once

#include "lifted/context.h"
#include "zo2zori/types.h"

namespace lifted {

// ---- multiply and divide ----

// MULT, MULTU, MADD, MADDU and their pipeline-1 forms (pass hi1/lo1). Only the low 32 bits of a and
// b count; with accumulate, hi:lo (low 32 bits of each) is added to the 64-bit product. Then lo =
// the result's low word and hi = its high word, both sign-extended.
void Multiply(u64& hi, u64& lo, u64 a, u64 b, bool sign, bool accumulate);
// DIV, DIVU and their pipeline-1 forms: lo = quotient, hi = remainder, each sign-extended from 32
// bits. No operand faults: signed b = 0 gives lo = -1 (a >= 0) or +1 (a < 0) and hi = a; unsigned
// b = 0 gives lo = all ones and hi = a; 0x80000000 / -1 gives lo = 0xFFFFFFFF80000000, hi = 0.
void Divide(u64& hi, u64& lo, u64 a, u64 b, bool sign);

// ---- multimedia ----

// Lane operations by kind; comparisons give all-ones lanes for true. Kinds outside 1-16 give 0.
//   1 PMAXW  2 PMINW  3 PSUBW  4 PADDUW  5 PADDUB  6 PABSW (of y)  7 PADDW  8 PADDH
//   9 PCGTB 10 PCGTH 11 PCGTW 12 PCEQB  13 PCEQH  14 PCEQW        15 PMAXH 16 PMINH
void Lanes(int kind, u64& low, u64& high, u64 x_low, u64 x_high, u64 y_low, u64 y_high);
// PADDB, PSUBB: each byte modulo 256, no carry or borrow between bytes.
void AddBytes(u64& low, u64& high, u64 x_low, u64 x_high, u64 y_low, u64 y_high, bool subtract);
// Lane shifts by an immediate (PSLLH, PSRLH, PSRAH, PSLLW, PSRLW, PSRAW): kind 0 left, 1 right with
// zeros, 2 and above right with the sign; the amount is taken modulo the width. ShiftLanesScalar
// applies the same rules to any width below 64 that divides 64; other widths give zero.
void ShiftLanes(u64& low, u64& high, u64 x_low, u64 x_high, u32 width, u32 kind, u32 amount);
void ShiftLanesScalar(u64& low, u64& high, u64 x_low, u64 x_high, u32 width, u32 kind, u32 amount);
// 16-bit logical right shift, the amount modulo 16.
void ShiftHalfwordsRight(u64& low, u64& high, u64 x_low, u64 x_high, u32 amount);
// PEXTLB/H/W and PEXTUB/H/W on the chosen halves x and y: lanes alternate y, x, y, x ... from lane
// 0; the first 64 bits go to low. Widths of 64 and above (and those not dividing 64) give zero.
void Interleave(u64& low, u64& high, u64 x, u64 y, u32 width);
// PPACB: low = the even-numbered bytes of y, high = those of x.
void PackBytes(u64& low, u64& high, u64 x_low, u64 x_high, u64 y_low, u64 y_high);
// QFSRV: the 256-bit x:y (y in bits 0-127) shifted right by amount AND 255 bits; bits 0-127.
void FunnelShift(u64& low, u64& high, u64 x_low, u64 x_high, u64 y_low, u64 y_high, u32 amount);

// ---- VU0 macro mode ----
//
// COP2 word fields: funct bits 0-5, fd 6-10, fs 11-15, ft 16-20, destination mask 21-24 (bit 24
// x ... bit 21 w), bc bits 0-1, fsf 21-22, ftf 23-24. Funct 0x3C-0x3F: op = bits 6-10 * 4 + bits 0-1.
// Operands and results stay finite and normal: denormals become zeros of their sign, infinities,
// NaNs and larger values become +-0x7F7FFFFF.

enum FmacKind : u32 {
  kFmacAdd = 0,
  kFmacSub = 1,
  kFmacMul = 2,
  kFmacMadd = 3,  // ACC + product
  kFmacMsub = 4,  // ACC - product
  kFmacMax = 5,
  kFmacMin = 6,
};

// The second operand: 0-3 that lane of VF[ft] in all four lanes, Q, I, or VF[ft] lane by lane.
enum FmacSource : u32 {
  kFmacLaneX = 0,
  kFmacLaneY = 1,
  kFmacLaneZ = 2,
  kFmacLaneW = 3,
  kFmacQ = 4,
  kFmacI = 5,
  kFmacVector = 6,
};

// A decoded FMAC operation.
struct FmacOp {
  u32 kind;         // FmacKind
  u32 source;       // FmacSource
  bool accumulate;  // the result goes to ACC instead of VF[fd]
  u32 fd, fs, ft;
  u32 dest;         // bit 3 x, bit 2 y, bit 1 z, bit 0 w
};

// What translated code passes to MacroFmac instead of having the word decoded.
struct FmacForm {
  u32 kind;
  u32 source;
  bool accumulate;
};

// Round-to-nearest for VU0 macro arithmetic (PS2RT_EE_ROUND_NEAREST present at start-up).
extern const bool kMacroNearest;

// True (and out filled) when word is an FMAC instruction; false and out untouched otherwise.
bool DecodeFmac(u32 word, FmacOp* out);
// The four result lanes, without writing any register; lanes outside the mask are 0. Computes in
// the host's current rounding mode.
void FmacResult(const Context& c, const FmacOp& op, u32 out[4]);
// Computes and writes the masked lanes to ACC or VF[fd] (nothing when fd = 0 without accumulate).
// Computes in the host's current rounding mode.
void RunFmac(Context& c, const FmacOp& op);
// One FMAC operation with kind, source and accumulate from form, fd, fs, ft and the mask from word.
// MacroFmac<true> computes with rounding toward zero and denormals as zero (unless kMacroNearest)
// and restores the host's floating-point control state; MacroFmac<false> computes in the host's
// current mode (for callers that set it themselves).
template <bool kTruncate>
void MacroFmac(Context& c, u32 word, FmacForm form);
extern template void MacroFmac<true>(Context& c, u32 word, FmacForm form);
extern template void MacroFmac<false>(Context& c, u32 word, FmacForm form);

// Any COP2 macro instruction from its word, with rounding toward zero and denormals as zero
// (unless kMacroNearest); the host's floating-point control state is restored on every exit. A
// word it does not implement throws Abort{word, kAbortCop2} before any register changes.
void Cop2Slow(Context& c, u32 word);
// QMFC2, CFC2, QMTC2 and CTC2 (bits 21-25 of word: 1, 2, 5, 6) with rt the general register
// number and rd = bits 11-15; any other value throws Abort{word, kAbortCop2}.
void Cop2Move(Context& c, u32 word, u32 rt);
// VCALLMS / VCALLMSR: runs the VU0 microprogram at byte address start of VU0 micro memory (the
// instruction index * 8) with the context's VU0 registers, copied in before and back after.
void Vcallms(Context& c, u32 start);

}  // namespace lifted
