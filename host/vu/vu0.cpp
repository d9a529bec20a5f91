// VU0 macro mode: the COP2 instructions of translated EE code on the context's VU0 registers, the
// FMAC decoding and arithmetic the VU interpreter shares, the COP2 moves and VCALLMS.
//
// FMAC arithmetic works on all four lanes at once in single precision. The lane clamp (denormal to
// a zero of its sign, infinity, NaN and FLT_MAX itself to +-FLT_MAX) is done with integer compares
// and minimums on the bit patterns, on every operand and every result. The other floating-point
// instructions compute in double precision and convert in the host's current rounding mode.
#include <smmintrin.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "host/vu/vu_fields.h"
#include "host/vu/vu_pipeline.h"
#include "lifted/primitives.h"
#include "zo2zori/errors.h"
#include "zo2zori/vu.h"

namespace lifted {

const bool kMacroNearest = std::getenv("PS2RT_EE_ROUND_NEAREST") != nullptr;

namespace {

constexpr u32 kSign = 0x80000000u;
constexpr u32 kExponent = 0x7F800000u;
constexpr u32 kFltMax = 0x7F7FFFFFu;

// MXCSR: rounding toward zero (0x6000), flush-to-zero (0x8000), denormals-are-zero (0x0040).
constexpr u32 kTruncatingBits = 0xE040u;

// Truncating arithmetic for the lifetime of the object (unless kMacroNearest); the saved control
// and status word comes back on every exit, exceptions included.
class Truncating {
 public:
  Truncating() : saved_(_mm_getcsr()) {
    if (!kMacroNearest) _mm_setcsr(saved_ | kTruncatingBits);
  }
  ~Truncating() { _mm_setcsr(saved_); }
  Truncating(const Truncating&) = delete;
  Truncating& operator=(const Truncating&) = delete;

 private:
  u32 saved_;
};

using namespace zo2zori::vu_fields;
// The second opcode space (funct 0x3C-0x3F).
inline u32 Op(u32 word) { return ((word >> 6) & 31) * 4 + (word & 3); }

[[noreturn]] void Unimplemented(u32 word) { throw Abort{word, kAbortCop2}; }

// Lane i all ones when the destination mask selects it (mask bit 3 is x, lane 0).
struct DestMasks {
  alignas(16) u32 lanes[16][4];
  constexpr DestMasks() : lanes{} {
    for (u32 dest = 0; dest < 16; ++dest) {
      for (u32 i = 0; i < 4; ++i) lanes[dest][i] = (dest & (8u >> i)) != 0 ? ~0u : 0u;
    }
  }
};
constexpr DestMasks kDestMasks;

inline __m128i DestMask(u32 dest) {
  return _mm_load_si128(reinterpret_cast<const __m128i*>(kDestMasks.lanes[dest & 15]));
}

inline __m128i Load(const Vector& v) { return _mm_load_si128(reinterpret_cast<const __m128i*>(&v)); }
inline void Store(Vector& v, __m128i x) { _mm_store_si128(reinterpret_cast<__m128i*>(&v), x); }
inline __m128 AsFloats(__m128i x) { return _mm_castsi128_ps(x); }
inline __m128i AsBits(__m128 x) { return _mm_castps_si128(x); }

// The lane clamp, the same for operands and results: magnitude below 0x800000 (zero, denormal)
// gives a zero of the lane's sign; magnitude 0x7F7FFFFF or more gives +-FLT_MAX.
inline __m128i Clamp(__m128i x) {
  const __m128i magnitude = _mm_and_si128(x, _mm_set1_epi32(0x7FFFFFFF));
  const __m128i sign = _mm_xor_si128(x, magnitude);
  const __m128i normal = _mm_cmpgt_epi32(magnitude, _mm_set1_epi32(0x007FFFFF));
  const __m128i limited = _mm_min_epi32(magnitude, _mm_set1_epi32(static_cast<int>(kFltMax)));
  return _mm_or_si128(sign, _mm_and_si128(normal, limited));
}

inline __m128 In(__m128i x) { return AsFloats(Clamp(x)); }
inline __m128i Out(__m128 r) { return Clamp(AsBits(r)); }

// Raw patterns as sign-magnitude numbers (-0 and +0 alike), ordered as signed integers.
inline __m128i SignMagnitude(__m128i x) {
  const __m128i sign = _mm_srai_epi32(x, 31);
  const __m128i magnitude = _mm_and_si128(x, _mm_set1_epi32(0x7FFFFFFF));
  return _mm_sub_epi32(_mm_xor_si128(magnitude, sign), sign);
}

inline __m128i SecondOperand(const Context& c, u32 source, u32 ft) {
  switch (source) {
    case kFmacLaneX:
    case kFmacLaneY:
    case kFmacLaneZ:
    case kFmacLaneW:
      return _mm_set1_epi32(static_cast<int>(c.vf[ft].u[source]));
    case kFmacQ:
      return _mm_set1_epi32(static_cast<int>(c.vi[kVuQ]));
    case kFmacI:
      return _mm_set1_epi32(static_cast<int>(c.vi[kVuI]));
    default:
      return Load(c.vf[ft]);
  }
}

// All four result lanes of an FMAC operation. An unknown kind gives zero lanes.
inline __m128i Compute(const Context& c, const FmacOp& op) {
  const __m128i s = Load(c.vf[op.fs & 31]);
  const __m128i t = SecondOperand(c, op.source, op.ft & 31);
  switch (op.kind) {
    case kFmacAdd:
      return Out(_mm_add_ps(In(s), In(t)));
    case kFmacSub:
      return Out(_mm_sub_ps(In(s), In(t)));
    case kFmacMul:
      return Out(_mm_mul_ps(In(t), In(s)));
    case kFmacMadd:
      return Out(_mm_add_ps(In(Load(c.acc)), AsFloats(Out(_mm_mul_ps(In(s), In(t))))));
    case kFmacMsub:
      return Out(_mm_sub_ps(In(Load(c.acc)), AsFloats(Out(_mm_mul_ps(In(s), In(t))))));
    case kFmacMax:  // t when s is smaller, else s
      return _mm_blendv_epi8(s, t, _mm_cmpgt_epi32(SignMagnitude(t), SignMagnitude(s)));
    case kFmacMin:  // t when t is smaller, else s
      return _mm_blendv_epi8(s, t, _mm_cmpgt_epi32(SignMagnitude(s), SignMagnitude(t)));
    default:
      return _mm_setzero_si128();
  }
}

// ---- the other floating-point instructions ----

// Operand: exponent field 0xFF to +-FLT_MAX, exponent field 0 to a zero of its sign.
inline double Operand(u32 x) {
  const u32 exponent = x & kExponent;
  if (exponent == kExponent) {
    x = (x & kSign) | kFltMax;
  } else if (exponent == 0) {
    x &= kSign;
  }
  return static_cast<double>(std::bit_cast<float>(x));
}

// Result: NaN to +FLT_MAX, converted in the current rounding mode, then exponent field 0 to a zero
// of its sign and exponent field 0xFF to +-FLT_MAX.
inline u32 Result(double d) {
  if (std::isnan(d)) return kFltMax;
  const u32 bits = std::bit_cast<u32>(static_cast<float>(d));
  const u32 exponent = bits & kExponent;
  if (exponent == 0) return bits & kSign;
  if (exponent == kExponent) return (bits & kSign) | kFltMax;
  return bits;
}

// Masked lanes of VF[reg]; VF0 is never written.
inline void WriteLanes(Context& c, u32 reg, u32 dest, const u32 value[4]) {
  if (reg == 0) return;
  for (u32 i = 0; i < 4; ++i) {
    if ((dest & (8u >> i)) != 0) c.vf[reg].u[i] = value[i];
  }
}

// VI1-VI15 only, the 16-bit result zero-extended.
inline void WriteVi(Context& c, u32 reg, u32 value) {
  if (reg >= 1 && reg <= 15) c.vi[reg] = value & 0xFFFFu;
}

inline u32 NextRandom(u32 r) {
  return 0x3F800000u + ((r & 0x3FFFFFu) * 2) + (((r >> 22) ^ (r >> 4)) & 1u);
}

double SquareRootOfMagnitude(u32 x) { return std::sqrt(std::fabs(Operand(x))); }

constexpr double kFixedScale[4] = {1.0, 16.0, 4096.0, 32768.0};

// The instructions of the first opcode space that are not FMAC.
void FirstSpace(Context& c, u32 word) {
  const u32 fd = Fd(word), fs = Fs(word), ft = Ft(word);
  switch (word & 0x3F) {
    case 0x2E: {  // VOPMSUB
      const Vector s = c.vf[fs], t = c.vf[ft];
      const u32 products[3] = {Result(Operand(s.u[1]) * Operand(t.u[2])),
                               Result(Operand(s.u[2]) * Operand(t.u[0])),
                               Result(Operand(s.u[0]) * Operand(t.u[1]))};
      u32 out[4] = {};
      for (u32 i = 0; i < 3; ++i) out[i] = Result(Operand(c.acc.u[i]) - Operand(products[i]));
      WriteLanes(c, fd, Dest(word) & 0xE, out);
      return;
    }
    case 0x30:  // VIADD
      WriteVi(c, fd, c.vi[fs] + c.vi[ft]);
      return;
    case 0x31:  // VISUB
      WriteVi(c, fd, c.vi[fs] - c.vi[ft]);
      return;
    case 0x32: {  // VIADDI
      const i32 imm = static_cast<i32>(fd << 27) >> 27;
      WriteVi(c, ft, c.vi[fs] + static_cast<u32>(imm));
      return;
    }
    case 0x34:  // VIAND
      WriteVi(c, fd, c.vi[fs] & c.vi[ft]);
      return;
    case 0x33:
    case 0x35:  // VIOR
      WriteVi(c, fd, c.vi[fs] | c.vi[ft]);
      return;
    default:
      Unimplemented(word);
  }
}

// The instructions of the second opcode space that are not FMAC.
void SecondSpace(Context& c, u32 word) {
  const u32 fs = Fs(word), ft = Ft(word), dest = Dest(word);
  const u32 op = Op(word);
  switch (op) {
    case 0x10:
    case 0x11:
    case 0x12:
    case 0x13: {  // VITOF0/4/12/15
      const double scale = kFixedScale[op & 3];
      u32 out[4];
      for (u32 i = 0; i < 4; ++i) out[i] = Result(static_cast<double>(static_cast<i32>(c.vf[fs].u[i])) / scale);
      WriteLanes(c, ft, dest, out);
      return;
    }
    case 0x14:
    case 0x15:
    case 0x16:
    case 0x17: {  // VFTOI0/4/12/15
      const double scale = kFixedScale[op & 3];
      u32 out[4];
      for (u32 i = 0; i < 4; ++i) {
        const double v = Operand(c.vf[fs].u[i]) * scale;
        if (v >= 2147483647.0) {
          out[i] = 0x7FFFFFFFu;
        } else if (v <= -2147483648.0) {
          out[i] = 0x80000000u;
        } else {
          out[i] = static_cast<u32>(static_cast<i32>(v));
        }
      }
      WriteLanes(c, ft, dest, out);
      return;
    }
    case 0x1D: {  // VABS
      u32 out[4];
      for (u32 i = 0; i < 4; ++i) {
        const u32 x = c.vf[fs].u[i];
        const u32 exponent = x & kExponent;
        out[i] = exponent == 0 ? 0u : exponent == kExponent ? kFltMax : x & ~kSign;
      }
      WriteLanes(c, ft, dest, out);
      return;
    }
    case 0x1F:  // VCLIPw: the clip flags are not kept
    case 0x2F:  // VNOP
    case 0x3B:  // VWAITQ
      return;
    case 0x2E: {  // VOPMULA
      const Vector s = c.vf[fs], t = c.vf[ft];
      const u32 x = Result(Operand(s.u[1]) * Operand(t.u[2]));
      const u32 y = Result(Operand(s.u[2]) * Operand(t.u[0]));
      const u32 z = Result(Operand(s.u[0]) * Operand(t.u[1]));
      c.acc.u[0] = x, c.acc.u[1] = y, c.acc.u[2] = z;
      return;
    }
    case 0x30:  // VMOVE
      WriteLanes(c, ft, dest, c.vf[fs].u);
      return;
    case 0x31: {  // VMR32
      const Vector s = c.vf[fs];
      const u32 out[4] = {s.u[1], s.u[2], s.u[3], s.u[0]};
      WriteLanes(c, ft, dest, out);
      return;
    }
    case 0x38:  // VDIV
    case 0x39:  // VSQRT
    case 0x3A:  // VRSQRT
      c.vi[kVuQ] = zo2zori::VuDivide(op - 0x38, c.vf[fs].u[Fsf(word)], c.vf[ft].u[Ftf(word)]);
      return;
    case 0x3C:  // VMTIR
      WriteVi(c, ft, c.vf[fs].u[Fsf(word)]);
      return;
    case 0x3D: {  // VMFIR
      const u32 v = static_cast<u32>(static_cast<i32>(static_cast<i16>(c.vi[fs] & 0xFFFFu)));
      const u32 out[4] = {v, v, v, v};
      WriteLanes(c, ft, dest, out);
      return;
    }
    case 0x40: {  // VRNEXT
      if (ft == 0) return;
      c.vi[kVuR] = NextRandom(c.vi[kVuR]);
      const u32 out[4] = {c.vi[kVuR], c.vi[kVuR], c.vi[kVuR], c.vi[kVuR]};
      WriteLanes(c, ft, dest, out);
      return;
    }
    case 0x41: {  // VRGET
      const u32 out[4] = {c.vi[kVuR], c.vi[kVuR], c.vi[kVuR], c.vi[kVuR]};
      WriteLanes(c, ft, dest, out);
      return;
    }
    case 0x42:  // VRINIT
      c.vi[kVuR] = (c.vf[fs].u[Fsf(word)] & 0x7FFFFFu) | 0x3F800000u;
      return;
    case 0x43:  // VRXOR
      c.vi[kVuR] = ((c.vf[fs].u[Fsf(word)] ^ c.vi[kVuR]) & 0x7FFFFFu) | 0x3F800000u;
      return;
    default:
      Unimplemented(word);
  }
}

// Out of line so that nothing of the arithmetic moves across the control-word changes around it.
[[gnu::noinline]] void Special(Context& c, u32 word) {
  if ((word & 0x3F) < 0x3C) {
    FirstSpace(c, word);
  } else {
    SecondSpace(c, word);
  }
}

constexpr u32 kLaneKinds[7] = {kFmacAdd, kFmacSub, kFmacMadd, kFmacMsub, kFmacMax, kFmacMin, kFmacMul};

// Codes 0x1C-0x2F of both opcode spaces: the Q, I and vector forms. The second space (the
// accumulating one) has no MAX and MIN among them.
struct QivForm {
  u8 kind, source;
  bool first, second;  // the space has it
};

constexpr QivForm kQivForms[20] = {
    {kFmacMul, kFmacQ, true, true},        // 0x1C
    {kFmacMax, kFmacI, true, false},       // 0x1D
    {kFmacMul, kFmacI, true, true},        // 0x1E
    {kFmacMin, kFmacI, true, false},       // 0x1F
    {kFmacAdd, kFmacQ, true, true},        // 0x20
    {kFmacMadd, kFmacQ, true, true},       // 0x21
    {kFmacAdd, kFmacI, true, true},        // 0x22
    {kFmacMadd, kFmacI, true, true},       // 0x23
    {kFmacSub, kFmacQ, true, true},        // 0x24
    {kFmacMsub, kFmacQ, true, true},       // 0x25
    {kFmacSub, kFmacI, true, true},        // 0x26
    {kFmacMsub, kFmacI, true, true},       // 0x27
    {kFmacAdd, kFmacVector, true, true},   // 0x28
    {kFmacMadd, kFmacVector, true, true},  // 0x29
    {kFmacMul, kFmacVector, true, true},   // 0x2A
    {kFmacMax, kFmacVector, true, false},  // 0x2B
    {kFmacSub, kFmacVector, true, true},   // 0x2C
    {kFmacMsub, kFmacVector, true, true},  // 0x2D
    {0, 0, false, false},                  // 0x2E
    {kFmacMin, kFmacVector, true, false},  // 0x2F
};

}  // namespace

bool DecodeFmac(u32 word, FmacOp* out) {
  u32 kind = 0, source = 0;
  bool accumulate = false;
  const u32 funct = word & 0x3F;
  if (funct < 0x1C) {
    kind = kLaneKinds[funct >> 2];
    source = funct & 3;
  } else if (funct < 0x3C) {
    if (funct > 0x2F || !kQivForms[funct - 0x1C].first) return false;
    kind = kQivForms[funct - 0x1C].kind;
    source = kQivForms[funct - 0x1C].source;
  } else {
    const u32 op = Op(word);
    accumulate = true;
    if (op < 0x10) {
      kind = kLaneKinds[op >> 2];
      source = op & 3;
    } else if (op >= 0x18 && op < 0x1C) {
      kind = kFmacMul;
      source = op & 3;
    } else {
      if (op < 0x1C || op > 0x2F || !kQivForms[op - 0x1C].second) return false;
      kind = kQivForms[op - 0x1C].kind;
      source = kQivForms[op - 0x1C].source;
    }
  }
  *out = FmacOp{kind, source, accumulate, Fd(word), Fs(word), Ft(word), Dest(word)};
  return true;
}

void FmacResult(const Context& c, const FmacOp& op, u32 out[4]) {
  const __m128i r = _mm_and_si128(Compute(c, op), DestMask(op.dest));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), r);
}

// Out of line for the same reason as Special.
[[gnu::noinline]] void RunFmac(Context& c, const FmacOp& op) {
  if (!op.accumulate && (op.fd & 31) == 0) return;
  Vector& target = op.accumulate ? c.acc : c.vf[op.fd & 31];
  const __m128i r = Compute(c, op);
  Store(target, _mm_blendv_epi8(Load(target), r, DestMask(op.dest)));
}

template <bool kTruncate>
void MacroFmac(Context& c, u32 word, FmacForm form) {
  const FmacOp op{form.kind, form.source, form.accumulate, Fd(word), Fs(word), Ft(word), Dest(word)};
  if constexpr (kTruncate) {
    const Truncating mode;
    RunFmac(c, op);
  } else {
    RunFmac(c, op);
  }
}

template void MacroFmac<true>(Context& c, u32 word, FmacForm form);
template void MacroFmac<false>(Context& c, u32 word, FmacForm form);

void Cop2Slow(Context& c, u32 word) {
  const Truncating mode;
  FmacOp op;
  if (DecodeFmac(word, &op)) {
    RunFmac(c, op);
    return;
  }
  Special(c, word);
}

void Cop2Move(Context& c, u32 word, u32 rt) {
  rt &= 31;
  const u32 rd = (word >> 11) & 31;
  switch ((word >> 21) & 31) {
    case 1:  // QMFC2
      if (rt != 0) c.gpr[rt] = c.vf[rd].d[0], c.gpr_hi[rt] = c.vf[rd].d[1];
      return;
    case 2:  // CFC2
      if (rt != 0) {
        c.gpr[rt] = rd == kVuVpuStat ? 0 : static_cast<u64>(static_cast<i64>(static_cast<i32>(c.vi[rd])));
      }
      return;
    case 5:  // QMTC2
      if (rd != 0) c.vf[rd].d[0] = c.gpr[rt], c.vf[rd].d[1] = c.gpr_hi[rt];
      return;
    case 6: {  // CTC2
      const u32 value = static_cast<u32>(c.gpr[rt]);
      if (rd == 0) return;
      if (rd <= 15) {
        c.vi[rd] = value & 0xFFFFu;
      } else if (rd == kVuR) {
        c.vi[rd] = (value & 0x7FFFFFu) | 0x3F800000u;
      } else {
        c.vi[rd] = value;
      }
      return;
    }
    default:
      Unimplemented(word);
  }
}

namespace {

// VF0-VF31, the 32 integer and control registers and ACC: one block in both register files.
constexpr std::size_t kVuBlock = offsetof(Context, acc) + sizeof(Vector) - offsetof(Context, vf);

}  // namespace

void Vcallms(Context& c, u32 start) {
  zo2zori::Vu& vu = zo2zori::Vu0();
  std::memcpy(&vu.regs.vf, &c.vf, kVuBlock);
  vu.Run(start, 0x1000000);
  std::memcpy(&c.vf, &vu.regs.vf, kVuBlock);
}

}  // namespace lifted

namespace zo2zori {

u32 VuDivide(u32 kind, u32 s, u32 t) {
  using lifted::kExponent, lifted::kFltMax, lifted::kSign;
  switch (kind) {
    case 0:  // DIV
      if ((t & kExponent) == 0) return ((s ^ t) & kSign) | kFltMax;
      return lifted::Result(lifted::Operand(s) / lifted::Operand(t));
    case 1:  // SQRT
      return lifted::Result(lifted::SquareRootOfMagnitude(t));
    default: {  // RSQRT
      const double root = lifted::SquareRootOfMagnitude(t);
      return root == 0.0 ? (s & kSign) | kFltMax : lifted::Result(lifted::Operand(s) / root);
    }
  }
}

}  // namespace zo2zori
