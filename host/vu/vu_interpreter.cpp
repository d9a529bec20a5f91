// The VU interpreter: microcode one instruction pair at a time, with the unit's timing model (the
// issue cycle of every pair after its stalls, four-cycle FMAC results, the divider and the EFU),
// the flag pipeline and the hand-over to translated blocks after taken branches. It is the
// reference of every other run path: translated blocks and the JIT give its results, its clock
// and its flags pair for pair.
//
// A pair at byte address pc: the lower instruction at pc, the upper at pc + 4. In one pair the
// lower instruction runs first and everything it reads is the state before the pair; its VI,
// data-memory, flag and kick effects happen at once, its VF, control-word, Q and P results only at
// the end of the pair (Vu::Pending). The upper instruction runs through the EE's VU0 macro-mode
// routines on the unit's register block.
#include <smmintrin.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include "host/vu/vu_fields.h"
#include "host/vu/vu_pipeline.h"
#include "host/vu/vu_tools.h"
#include "lifted/primitives.h"
#include "zo2zori/errors.h"
#include "zo2zori/vu.h"

namespace zo2zori {
namespace {

constexpr u32 kNoBranch = 0xFFFFFFFFu;
constexpr u32 kSign = 0x80000000u;
constexpr u32 kExponent = 0x7F800000u;
constexpr u32 kFltMax = 0x7F7FFFFFu;

// Lane masks are those of the dest field: x 8, y 4, z 2, w 1; lane i (x = 0) is 8 >> i.
constexpr u32 LaneMask(u32 lane) { return 8u >> (lane & 3); }

// FMAC results and the lower loads are readable four cycles after issue.
constexpr u64 kResultLatency = kVuResultLatency;

// What the upper instruction of a pair does.
enum class Upper : u8 {
  kNothing,
  kFmac,   // the decoded FMAC operation (lifted::RunFmac)
  kMacro,  // the word as an EE macro-mode instruction (lifted::Cop2Slow)
  kClip,
};

// Which flags it sets, from what.
enum class Flags : u8 {
  kNone,
  kRegister,         // MAC and status from VF[fd] after the instruction
  kAcc,              // from ACC after the instruction
  kDiscarded,        // from the lanes of an FMAC result addressed to VF0
  kDiscardedOpmsub,  // the same for OPMSUB, which has no decoded form
  kClip,             // the clipping flags
};

// One decoded instruction pair. Reused while both words are unchanged.
struct Decoded {
  u64 words = 0;  // lower | upper << 32
  bool valid = false;
  u8 i_bit = 0;
  u8 e_bit = 0;
  u8 lower = 0;   // the lower instruction does something (not data for I, not a NOP)
  u8 q_wait = 0;  // the lower instruction waits for a pending Q: DIV, SQRT, RSQRT, WAITQ
  u8 p_wait = 0;  // ... for a pending P: the EFU operations and WAITP
  Upper upper = Upper::kNothing;
  Flags flags = Flags::kNone;
  u8 dest = 0;            // the upper dest field
  u8 flag_register = 0;   // kRegister: fd
  u8 write_register = 0;  // the VF register the upper instruction writes (0: none)
  u8 write_lanes = 0;
  u8 read_count = 0;
  u16 reads[24] = {};  // lanes read, as indices into ready (register * 4 + lane); never VF0
  u32 macro = 0;       // the upper word as an EE macro-mode word
  lifted::FmacOp op{};
};

void AddRead(Decoded& d, u32 reg, u32 lanes) {
  reg &= 31;
  lanes &= 15;
  if (reg == 0 || lanes == 0) return;
  for (u32 i = 0; i < 4; ++i) {
    if ((lanes & LaneMask(i)) != 0) d.reads[d.read_count++] = static_cast<u16>(reg * 4 + i);
  }
}

using namespace zo2zori::vu_fields;
// The operation of a special-group word (upper function 0x3C-0x3F, lower opcode 0x40 with bits 2-5 set).
inline u32 Special(u32 word) { return ((word >> 4) & 0x7C) | (word & 3); }

void DecodeUpper(Decoded& d, u32 upper) {
  const u32 f = upper & 0x3F;
  const u32 fd = Fd(upper), fs = Fs(upper), ft = Ft(upper), dest = Dest(upper);
  const u32 bc = LaneMask(upper & 3);
  d.dest = static_cast<u8>(dest);
  d.macro = (upper & 0x1FFFFFF) | 0x4A000000u;
  const bool fmac = lifted::DecodeFmac(d.macro, &d.op);
  if (f < 0x3C) {
    if (f >= 0x30) return;  // integer operations of the macro space: nothing in the upper slot
    if (f < 0x1C) {
      AddRead(d, fs, dest);
      AddRead(d, ft, bc);
    } else if (f < 0x28) {
      AddRead(d, fs, dest);
    } else if (f == 0x2E) {  // OPMSUB
      AddRead(d, fs, 0xE);
      AddRead(d, ft, 0xE);
    } else {
      AddRead(d, fs, dest);
      AddRead(d, ft, dest);
    }
    // MAX and MINI in all their forms set no flags.
    const bool max_mini = (f >= 0x10 && f <= 0x17) || f == 0x1D || f == 0x1F || f == 0x2B || f == 0x2F;
    if (fd != 0) {
      d.upper = fmac ? Upper::kFmac : Upper::kMacro;
      d.write_register = static_cast<u8>(fd);
      d.write_lanes = static_cast<u8>(f == 0x2E ? dest & 0xE : dest);  // OPMSUB writes x, y, z
      if (!max_mini) {
        d.flags = Flags::kRegister;
        d.flag_register = static_cast<u8>(fd);
      }
    } else if (!max_mini) {
      d.flags = fmac ? Flags::kDiscarded : Flags::kDiscardedOpmsub;
    }
    return;
  }
  const u32 op = Special(upper);
  if (op < 0x10 || (op >= 0x18 && op <= 0x1B)) {
    AddRead(d, fs, dest);
    AddRead(d, ft, bc);
  } else if (op <= 0x17 || (op >= 0x1C && op <= 0x1E) || (op >= 0x20 && op <= 0x27)) {
    AddRead(d, fs, dest);
  } else if (op == 0x1F) {  // CLIP
    AddRead(d, fs, 0xE);
    AddRead(d, ft, 0x1);
  } else if (op == 0x2E) {  // OPMULA
    AddRead(d, fs, 0xE);
    AddRead(d, ft, 0xE);
  } else if (op >= 0x28 && op <= 0x2D) {
    AddRead(d, fs, dest);
    AddRead(d, ft, dest);
  }
  if (fmac) {  // the ACC forms
    d.upper = Upper::kFmac;
    d.flags = Flags::kAcc;
  } else if ((op >= 0x10 && op <= 0x17) || op == 0x1D) {  // ITOF, FTOI, ABS: to ft, no flags
    d.upper = Upper::kMacro;
    d.write_register = static_cast<u8>(ft);
    d.write_lanes = static_cast<u8>(dest);
  } else if (op == 0x1F) {
    d.upper = Upper::kClip;
    d.flags = Flags::kClip;
  } else if (op == 0x2E) {
    d.upper = Upper::kMacro;
    d.flags = Flags::kAcc;
  }
  // NOP (0x2F) and the codes no upper instruction has: nothing.
}

void DecodeLowerReads(Decoded& d, u32 lower) {
  const u32 opcode = lower >> 25;
  const u32 fs = Fs(lower), ft = Ft(lower), dest = Dest(lower);
  if (opcode == 0x01) {  // SQ
    AddRead(d, fs, dest);
    return;
  }
  if (opcode != 0x40 || (lower & 0x3C) != 0x3C) return;
  const u32 op2 = Special(lower);
  switch (op2) {
    case 0x30:  // MOVE
    case 0x35:  // SQI
    case 0x37:  // SQD
      AddRead(d, fs, dest);
      return;
    case 0x31:  // MR32: x needs y, y needs z, z needs w, w needs x
      AddRead(d, fs, (dest >> 1) | ((dest & 1) << 3));
      return;
    case 0x38:  // DIV
    case 0x3A:  // RSQRT
      AddRead(d, fs, LaneMask(Fsf(lower)));
      AddRead(d, ft, LaneMask(Ftf(lower)));
      d.q_wait = 1;
      return;
    case 0x39:  // SQRT
      AddRead(d, ft, LaneMask(Ftf(lower)));
      d.q_wait = 1;
      return;
    case 0x3B:  // WAITQ
      d.q_wait = 1;
      return;
    case 0x3C:  // MTIR
    case 0x42:  // RINIT
    case 0x43:  // RXOR
      AddRead(d, fs, LaneMask(Fsf(lower)));
      return;
    case 0x70:  // ESADD
    case 0x71:  // ERSADD
    case 0x72:  // ELENG
    case 0x73:  // ERLENG
      AddRead(d, fs, 0xE);
      d.p_wait = 1;
      return;
    case 0x74:  // EATANxy
      AddRead(d, fs, 0xC);
      d.p_wait = 1;
      return;
    case 0x75:  // EATANxz
      AddRead(d, fs, 0xA);
      d.p_wait = 1;
      return;
    case 0x76:  // ESUM
      AddRead(d, fs, 0xF);
      d.p_wait = 1;
      return;
    case 0x78:  // ESQRT
    case 0x79:  // ERSQRT
    case 0x7A:  // ERCPR
    case 0x7C:  // ESIN
    case 0x7D:  // EATAN
    case 0x7E:  // EEXP
      AddRead(d, fs, LaneMask(Fsf(lower)));
      d.p_wait = 1;
      return;
    case 0x7B:  // WAITP
      d.p_wait = 1;
      return;
    default:
      return;
  }
}

[[gnu::noinline]] void Decode(Decoded& d, u64 words) {
  d = Decoded{};
  d.words = words;
  d.valid = true;
  const u32 lower = static_cast<u32>(words);
  const u32 upper = static_cast<u32>(words >> 32);
  d.i_bit = static_cast<u8>(upper >> 31);
  d.e_bit = static_cast<u8>((upper >> 30) & 1);
  DecodeUpper(d, upper);
  // With the I bit the lower word is data for I.
  if (d.i_bit) return;
  DecodeLowerReads(d, lower);
  // MOVE and MR32 without a lane or into VF0 change nothing (the lower NOP is such a MOVE).
  const u32 op2 = Special(lower);
  const bool nothing = (lower >> 25) == 0x40 && (lower & 0x3C) == 0x3C && (op2 == 0x30 || op2 == 0x31) &&
                       (Dest(lower) == 0 || Ft(lower) == 0);
  d.lower = nothing ? 0 : 1;
}

// A lane value as the flags, CLIP and OPMSUB see it: exponent 255 gives sign | FLT_MAX, exponent
// 0 the sign alone.
inline u32 ClampLane(u32 v) {
  const u32 exponent = v & kExponent;
  if (exponent == kExponent) return (v & kSign) | kFltMax;
  if (exponent == 0) return v & kSign;
  return v;
}

inline float AsFloat(u32 v) { return std::bit_cast<float>(v); }

// ---- the EFU ----

// An operand: exponent 255 to sign | FLT_MAX, exponent 0 to a zero of its sign.
inline double EfuOperand(u32 x) { return static_cast<double>(AsFloat(ClampLane(x))); }
// The magnitude for ESQRT and ERSQRT: exponent 255 to +FLT_MAX, exponent 0 to +0.
inline double EfuMagnitude(u32 x) { return static_cast<double>(AsFloat(ClampLane(x & ~kSign))); }

// The result: a NaN gives +FLT_MAX; otherwise rounded to single precision in the current mode, an
// infinity giving sign | FLT_MAX and a zero or denormal the zero of its sign.
inline u32 EfuResult(double r) {
  if (std::isnan(r)) return kFltMax;
  return ClampLane(std::bit_cast<u32>(static_cast<float>(r)));
}

// Latencies in cycles by op2 AND 15.
constexpr u32 kEfuLatency[16] = {11, 18, 18, 24, 54, 54, 12, 0, 12, 18, 12, 0, 29, 54, 44, 0};

// ---- flags ----

// A movemask (lane x in bit 0) as a dest-style mask (lane x in bit 3).
constexpr u8 kMaskOrder[16] = {0, 8, 4, 12, 2, 10, 6, 14, 1, 9, 5, 13, 3, 11, 7, 15};

inline void MacFlags(Vu& vu, const u32 lanes[4], u32 dest) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lanes));
  const __m128i magnitude = _mm_and_si128(v, _mm_set1_epi32(0x7FFFFFFF));
  const u32 zero =
      kMaskOrder[_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(magnitude, _mm_setzero_si128())))] & dest;
  const u32 sign = kMaskOrder[_mm_movemask_ps(_mm_castsi128_ps(v))] & dest;
  vu.mac_next = (sign << 4) | zero;
  const u32 z = zero != 0 ? 1u : 0u;
  const u32 s = sign != 0 ? 2u : 0u;
  vu.status_next = (vu.status_next & ~3u) | z | s | ((z | s) << 6);
}

inline void AddFlagUpdate(Vu& vu, u64 due, bool clip) {
  if (vu.ring_count >= 8) return;  // a ninth update is dropped
  FlagUpdate& e = vu.flag_ring[(vu.ring_head + vu.ring_count) & 7];
  if (clip) {
    e = FlagUpdate{due, 0, 0, vu.clip_next, 0, 1};
  } else {
    e = FlagUpdate{due, vu.mac_next, vu.status_next, 0, 1, 0};
  }
  ++vu.ring_count;
}

// OPMSUB addressed to VF0: the lanes it would have produced (x, y, z of dest, 0 elsewhere),
// computed by the EE routine on a scratch copy of its operands.
void OpmsubLanes(const Vu& vu, u32 upper, u32 out[4]) {
  thread_local lifted::Context scratch{};
  scratch.vf[1] = vu.regs.vf[Fs(upper)];
  scratch.vf[2] = vu.regs.vf[Ft(upper)];
  scratch.vf[3] = lifted::Vector{};
  scratch.acc = vu.regs.acc;
  // OPMSUB.xyz VF3, VF1, VF2
  lifted::Cop2Slow(scratch, 0x4A000000u | 0xEu << 21 | 2u << 16 | 1u << 11 | 3u << 6 | 0x2E);
  const u32 lanes = Dest(upper) & 0xE;
  for (u32 i = 0; i < 4; ++i) out[i] = (lanes & LaneMask(i)) != 0 ? scratch.vf[3].u[i] : 0;
}

void Clip(Vu& vu, u32 upper) {
  const lifted::Vector& s = vu.regs.vf[Fs(upper)];
  const float w = AsFloat(ClampLane(vu.regs.vf[Ft(upper)].u[3] & ~kSign));
  const float x = AsFloat(ClampLane(s.u[0]));
  const float y = AsFloat(ClampLane(s.u[1]));
  const float z = AsFloat(ClampLane(s.u[2]));
  const u32 judged = (x > w ? 1u : 0u) | (x < -w ? 2u : 0u) | (y > w ? 4u : 0u) | (y < -w ? 8u : 0u) |
                     (z > w ? 16u : 0u) | (z < -w ? 32u : 0u);
  vu.clip_next = ((vu.clip_next & 0x3FFFF) << 6) | judged;
}

// ready[lane] = due for the lanes in mask.
struct LaneMasks64 {
  alignas(16) u64 lanes[16][4];
  constexpr LaneMasks64() : lanes{} {
    for (u32 m = 0; m < 16; ++m) {
      for (u32 i = 0; i < 4; ++i) lanes[m][i] = (m & LaneMask(i)) != 0 ? ~u64{0} : 0;
    }
  }
};
constexpr LaneMasks64 kLaneMasks64;

inline void SetReady(u64* ready, u32 mask, u64 due) {
  const __m128i* m = reinterpret_cast<const __m128i*>(kLaneMasks64.lanes[mask & 15]);
  const __m128i value = _mm_set1_epi64x(static_cast<long long>(due));
  __m128i* r = reinterpret_cast<__m128i*>(ready);
  _mm_storeu_si128(r, _mm_blendv_epi8(_mm_loadu_si128(r), value, _mm_load_si128(m)));
  _mm_storeu_si128(r + 1, _mm_blendv_epi8(_mm_loadu_si128(r + 1), value, _mm_load_si128(m + 1)));
}

// The decode caches, one per unit (VU0, VU1), shared by every Vu of that unit: entries are
// compared with the instruction words before use.
std::vector<Decoded>& DecodeCache(const Vu& vu) {
  static std::vector<Decoded> caches[2];
  std::vector<Decoded>& cache = caches[vu.data_mask == 1023 ? 1 : 0];
  if (cache.size() != vu.micro.size / 8) cache.assign(vu.micro.size / 8, Decoded{});
  return cache;
}

}  // namespace

// ---- the lower instructions ----

namespace {

inline u32 Vi(const Vu& vu, u32 reg) { return vu.regs.vi[reg & 31] & 0xFFFF; }
inline i32 SignedVi(const Vu& vu, u32 reg) { return static_cast<i16>(Vi(vu, reg)); }
// VI1-VI15 only, modulo 0x10000.
inline void SetVi(Vu& vu, u32 reg, u32 value) {
  if (reg >= 1 && reg <= 15) vu.regs.vi[reg] = value & 0xFFFF;
}
inline i32 Imm11(u32 word) { return static_cast<i32>(word << 21) >> 21; }
inline u32 Imm12(u32 word) { return (word & 0x7FF) | ((word >> 21) & 1) << 11; }
inline u32 Imm15(u32 word) { return (word & 0x7FF) | Dest(word) << 11; }
inline u32 Imm24(u32 word) { return word & 0xFFFFFF; }

// The first lane of dest in the order x, y, z, w; 4 when none.
inline u32 FirstLane(u32 dest) {
  for (u32 i = 0; i < 4; ++i) {
    if ((dest & LaneMask(i)) != 0) return i;
  }
  return 4;
}

// VF[ft] lanes dest = the quadword at a, at the end of the pair.
inline void LoadQuad(Vu& vu, Vu::Pending& pending, u32 ft, u32 dest, u32 a) {
  if (vu.accesses != nullptr) vu.accesses->Read(a, dest);
  if (ft == 0) return;
  pending.vf = ft;
  pending.lanes = dest;
  std::memcpy(pending.value, vu.Quad(a), 16);
}

// VF[fs] lanes dest stored at a, at once.
inline void StoreQuad(Vu& vu, u32 fs, u32 dest, u32 a) {
  if (vu.accesses != nullptr) vu.accesses->Write(a, dest);
  u32* q = vu.Quad(a);
  const lifted::Vector& v = vu.regs.vf[fs];
  for (u32 i = 0; i < 4; ++i) {
    if ((dest & LaneMask(i)) != 0) q[i] = v.u[i];
  }
}

// ILW, ILWR: the first dest lane of the quadword at a into VI[it].
inline void LoadInteger(Vu& vu, u32 it, u32 dest, u32 a) {
  const u32 lane = FirstLane(dest);
  if (lane == 4) return;
  if (vu.accesses != nullptr) vu.accesses->Read(a, LaneMask(lane));
  SetVi(vu, it, vu.Quad(a)[lane]);
}

// ISW, ISWR: VI[it] zero-extended into each dest lane at a.
inline void StoreInteger(Vu& vu, u32 it, u32 dest, u32 a) {
  if (vu.accesses != nullptr) vu.accesses->Write(a, dest);
  u32* q = vu.Quad(a);
  const u32 value = Vi(vu, it);
  for (u32 i = 0; i < 4; ++i) {
    if ((dest & LaneMask(i)) != 0) q[i] = value;
  }
}

// A lower word the EE's macro mode also has: run there on the register block, the VF[ft] and
// control-word results moved into pending and the state before put back. A word the EE routine
// does not know changes nothing.
[[gnu::noinline]] void ThroughEe(Vu& vu, u32 word, Vu::Pending& pending) {
  lifted::Context& c = vu.regs;
  const u32 ft = Ft(word);
  u32 words[32];
  std::memcpy(words, c.vi, sizeof words);
  const lifted::Vector before = c.vf[ft];
  const u32 macro = (word & 0x1FFFFFF) | 0x4A000000u;
  try {
    lifted::FmacOp op;
    if (lifted::DecodeFmac(macro, &op)) {
      lifted::MacroFmac<false>(c, macro, lifted::FmacForm{op.kind, op.source, op.accumulate});
    } else {
      lifted::Cop2Slow(c, macro);
    }
  } catch (const lifted::Abort&) {
    return;  // thrown before anything changed
  }
  if (std::memcmp(&c.vf[ft], &before, sizeof before) != 0) {
    pending.vf = ft;
    pending.lanes = Dest(word);
    std::memcpy(pending.value, c.vf[ft].u, 16);
    c.vf[ft] = before;
  }
  if (std::memcmp(c.vi, words, sizeof words) != 0) {
    pending.block = 1;
    std::memcpy(pending.words, c.vi, sizeof words);
    std::memcpy(c.vi, words, sizeof words);
  }
}

void Efu(Vu& vu, u32 op2, u32 word, Vu::Pending& pending) {
  u32 value;
  if (!VuEfu(op2, vu.regs.vf[Fs(word)], Fsf(word), &value)) return;
  pending.p = 1;
  pending.p_value = value;
  pending.p_latency = kEfuLatency[op2 & 15];
}

}  // namespace

bool VuEfu(u32 op2, const lifted::Vector& s, u32 fsf, u32* value) {
  const u32 lane = s.u[fsf & 3];
  const double x = EfuOperand(s.u[0]), y = EfuOperand(s.u[1]), z = EfuOperand(s.u[2]);
  double r = 0.0;
  switch (op2) {
    case 0x70:
      r = x * x + y * y + z * z;
      break;  // ESADD
    case 0x71:
      r = 1.0 / (x * x + y * y + z * z);
      break;  // ERSADD
    case 0x72:
      r = std::sqrt(x * x + y * y + z * z);
      break;  // ELENG
    case 0x73:
      r = 1.0 / std::sqrt(x * x + y * y + z * z);
      break;  // ERLENG
    case 0x74:
      r = std::atan2(y, x);
      break;  // EATANxy
    case 0x75:
      r = std::atan2(z, x);
      break;  // EATANxz
    case 0x76:
      r = x + y + z + EfuOperand(s.u[3]);
      break;  // ESUM
    case 0x78:
      r = std::sqrt(EfuMagnitude(lane));
      break;  // ESQRT
    case 0x79:
      r = 1.0 / std::sqrt(EfuMagnitude(lane));
      break;  // ERSQRT
    case 0x7A:
      r = 1.0 / EfuOperand(lane);
      break;  // ERCPR
    case 0x7C:
      r = std::sin(EfuOperand(lane));
      break;  // ESIN
    case 0x7D:
      r = std::atan(EfuOperand(lane));
      break;  // EATAN
    case 0x7E:
      r = std::exp(-EfuOperand(lane));
      break;  // EEXP
    default:
      return false;
  }
  *value = EfuResult(r);
  return true;
}

u32 VuEfuLatency(u32 op2) { return std::max<u32>(kEfuLatency[op2 & 15], 1); }

VuPairTraits VuTraitsOf(u64 words) {
  Decoded d;
  Decode(d, words);
  VuPairTraits t;
  t.i_bit = d.i_bit;
  t.e_bit = d.e_bit;
  t.lower = d.lower;
  t.q_wait = d.q_wait;
  t.p_wait = d.p_wait;
  t.upper_flags = d.flags == Flags::kNone ? 0 : d.flags == Flags::kClip ? 2 : 1;
  t.write_register = d.write_register;
  t.write_lanes = d.write_lanes;
  t.read_count = d.read_count;
  std::copy(d.reads, d.reads + d.read_count, t.reads);
  return t;
}

void Vu::Lower(u32 pc, u32 word, Pending& pending, u32* target) {
  *target = kNoBranch;
  const u32 code_mask = static_cast<u32>(micro.size - 1);
  const u32 it = Ft(word), is = Fs(word), dest = Dest(word);
  const auto link = [pc] { return ((pc + 16) / 8) & 0xFFFF; };
  const auto branch = [=] { return (pc + 8 + static_cast<u32>(Imm11(word)) * 8) & code_mask; };
  switch (word >> 25) {
    case 0x00:  // LQ
      LoadQuad(*this, pending, it, dest, (Vi(*this, is) + static_cast<u32>(Imm11(word))) & data_mask);
      return;
    case 0x01:  // SQ
      StoreQuad(*this, is, dest, (Vi(*this, it) + static_cast<u32>(Imm11(word))) & data_mask);
      return;
    case 0x04:  // ILW
      LoadInteger(*this, it, dest, (Vi(*this, is) + static_cast<u32>(Imm11(word))) & data_mask);
      return;
    case 0x05:  // ISW
      StoreInteger(*this, it, dest, (Vi(*this, is) + static_cast<u32>(Imm11(word))) & data_mask);
      return;
    case 0x08:  // IADDIU
      SetVi(*this, it, Vi(*this, is) + Imm15(word));
      return;
    case 0x09:  // ISUBIU
      SetVi(*this, it, Vi(*this, is) - Imm15(word));
      return;
    case 0x10:  // FCEQ
      SetVi(*this, 1, ((clip ^ Imm24(word)) & 0xFFFFFF) == 0 ? 1 : 0);
      return;
    case 0x11:  // FCSET
      clip = clip_next = Imm24(word);
      return;
    case 0x12:  // FCAND
      SetVi(*this, 1, (clip & Imm24(word)) != 0 ? 1 : 0);
      return;
    case 0x13:  // FCOR
      SetVi(*this, 1, ((clip | Imm24(word)) & 0xFFFFFF) == 0xFFFFFF ? 1 : 0);
      return;
    case 0x14:  // FSEQ
      SetVi(*this, it, (status & 0xFFF) == Imm12(word) ? 1 : 0);
      return;
    case 0x15:  // FSSET
      status = (status & 0x3F) | (Imm12(word) & 0xFC0);
      status_next = (status_next & 0x3F) | (Imm12(word) & 0xFC0);
      return;
    case 0x16:  // FSAND
      SetVi(*this, it, Imm12(word) & status);
      return;
    case 0x17:  // FSOR
      SetVi(*this, it, ((status & 0xFFF) | Imm12(word)) == 0xFFF ? 1 : 0);
      return;
    case 0x18:  // FMEQ
      SetVi(*this, it, (mac & 0xFFFF) == Vi(*this, is) ? 1 : 0);
      return;
    case 0x1A:  // FMAND
      SetVi(*this, it, Vi(*this, is) & (mac & 0xFFFF));
      return;
    case 0x1B:  // FMOR
      SetVi(*this, it, Vi(*this, is) | (mac & 0xFFFF));
      return;
    case 0x1C:  // FCGET
      SetVi(*this, it, clip & 0xFFF);
      return;
    case 0x20:  // B
      *target = branch();
      return;
    case 0x21:  // BAL
      SetVi(*this, it, link());
      *target = branch();
      return;
    case 0x24:  // JR
      *target = (Vi(*this, is) * 8) & code_mask;
      return;
    case 0x25: {  // JALR: the target is read before the link is written
      const u32 to = (Vi(*this, is) * 8) & code_mask;
      SetVi(*this, it, link());
      *target = to;
      return;
    }
    case 0x28:  // IBEQ
      if (Vi(*this, it) == Vi(*this, is)) *target = branch();
      return;
    case 0x29:  // IBNE
      if (Vi(*this, it) != Vi(*this, is)) *target = branch();
      return;
    case 0x2C:  // IBLTZ
      if (SignedVi(*this, is) < 0) *target = branch();
      return;
    case 0x2D:  // IBGTZ
      if (SignedVi(*this, is) > 0) *target = branch();
      return;
    case 0x2E:  // IBLEZ
      if (SignedVi(*this, is) <= 0) *target = branch();
      return;
    case 0x2F:  // IBGEZ
      if (SignedVi(*this, is) >= 0) *target = branch();
      return;
    case 0x40:
      break;
    default:
      return;  // no such instruction: nothing
  }
  if ((word & 0x3C) != 0x3C) {
    const u32 id = Fd(word);
    switch (word & 0x3F) {
      case 0x30:  // IADD
        SetVi(*this, id, Vi(*this, is) + Vi(*this, it));
        return;
      case 0x31:  // ISUB
        SetVi(*this, id, Vi(*this, is) - Vi(*this, it));
        return;
      case 0x32:  // IADDI
        SetVi(*this, it, Vi(*this, is) + static_cast<u32>(static_cast<i32>(id << 27) >> 27));
        return;
      case 0x33:
        return;
      case 0x34:  // IAND
        SetVi(*this, id, Vi(*this, is) & Vi(*this, it));
        return;
      case 0x35:  // IOR
        SetVi(*this, id, Vi(*this, is) | Vi(*this, it));
        return;
      default:
        ThroughEe(*this, word, pending);
        return;
    }
  }
  const u32 op2 = Special(word);
  switch (op2) {
    case 0x30:  // MOVE
    case 0x31:  // MR32
      // Without a lane or into VF0 they change nothing (the lower NOP is MOVE with neither).
      if (dest != 0 && it != 0) ThroughEe(*this, word, pending);
      return;
    case 0x34:  // LQI
      LoadQuad(*this, pending, it, dest, Vi(*this, is) & data_mask);
      SetVi(*this, is, Vi(*this, is) + 1);
      return;
    case 0x35:  // SQI
      StoreQuad(*this, is, dest, Vi(*this, it) & data_mask);
      SetVi(*this, it, Vi(*this, it) + 1);
      return;
    case 0x36:  // LQD
      SetVi(*this, is, Vi(*this, is) - 1);
      LoadQuad(*this, pending, it, dest, Vi(*this, is) & data_mask);
      return;
    case 0x37:  // SQD
      SetVi(*this, it, Vi(*this, it) - 1);
      StoreQuad(*this, is, dest, Vi(*this, it) & data_mask);
      return;
    case 0x38:  // DIV
    case 0x39:  // SQRT
      ThroughEe(*this, word, pending);
      pending.q_latency = kVuDivLatency;
      return;
    case 0x3A:  // RSQRT
      ThroughEe(*this, word, pending);
      pending.q_latency = kVuRsqrtLatency;
      return;
    case 0x3B:  // WAITQ
    case 0x7B:  // WAITP
      return;   // the stall is taken at issue
    case 0x3E:  // ILWR
      LoadInteger(*this, it, dest, Vi(*this, is) & data_mask);
      return;
    case 0x3F:  // ISWR
      StoreInteger(*this, it, dest, Vi(*this, is) & data_mask);
      return;
    case 0x64:  // MFP: the landed P in every lane
      if (it != 0) {
        pending.vf = it;
        pending.lanes = dest;
        for (u32& v : pending.value) v = p;
      }
      return;
    case 0x68:  // XTOP
      SetVi(*this, it, top & 0xFFFF);
      return;
    case 0x69:  // XITOP
      SetVi(*this, it, itop & 0xFFFF);
      return;
    case 0x6C:  // XGKICK
      Kick(Vi(*this, is));
      return;
    case 0x70:
    case 0x71:
    case 0x72:
    case 0x73:
    case 0x74:
    case 0x75:
    case 0x76:
    case 0x78:
    case 0x79:
    case 0x7A:
    case 0x7C:
    case 0x7D:
    case 0x7E:
      Efu(*this, op2, word, pending);
      return;
    default:  // MOVE's relatives (MTIR, MFIR, RNEXT, RGET, RINIT, RXOR) and the undefined codes
      ThroughEe(*this, word, pending);
      return;
  }
}

// ---- the pair loop ----

void Vu::Interpret(VuRunState& rs, u64 limit) {
  Decoded* const cache = DecodeCache(*this).data();
  const u32 code_mask = static_cast<u32>(micro.size - 1);
  // The conditions under which a run may start on the translated paths.
  const bool hand_over = accesses == nullptr && !g_bench_hooks;
  u32 pc = rs.pc & code_mask & ~7u;
  u32 branch = rs.branch_target;
  bool ending = rs.end_pending != 0;
  // The pending branch is a register jump (JR, JALR): its target is recorded as a program.
  bool register_jump = false;
  u64 count = rs.cycles;
  // VI00 reads as zero whatever a state set from outside stored there; each pair clears it again.
  if (count < limit) regs.vi[0] = 0;
  while (count < limit) {
    u64 words;
    std::memcpy(&words, micro.bytes + pc, 8);
    Decoded& d = cache[pc >> 3];
    if (!d.valid || d.words != words) [[unlikely]] {
      Decode(d, words);
    }
    const u32 lower = static_cast<u32>(words);
    if (g_bench_hooks) [[unlikely]] BenchPair(*this, pc);

    // Issue: the first cycle at which everything the pair reads is there.
    u64 t = cycle;
    const u64* const lanes_ready = &ready[0][0];
    for (u32 i = 0; i < d.read_count; ++i) t = std::max(t, lanes_ready[d.reads[i]]);
    if (d.q_wait && q_pending) t = std::max(t, q_due);
    if (d.p_wait && p_pending) t = std::max(t, p_due);
    cycle = t;

    // Land what is due at t.
    LandFlags(t);
    if (next_landing <= t) [[unlikely]] LandQp(t);

    // Lower, then upper.
    Pending pending;
    pending.vf = 0;
    pending.block = 0;
    pending.p = 0;
    pending.q_latency = 0;
    u32 target = kNoBranch;
    if (d.lower) Lower(pc, lower, pending, &target);
    switch (d.upper) {
      case Upper::kFmac:
        lifted::RunFmac(regs, d.op);
        break;
      case Upper::kMacro:
        lifted::Cop2Slow(regs, d.macro);
        break;
      case Upper::kClip:
        Clip(*this, static_cast<u32>(words >> 32));
        break;
      case Upper::kNothing:
        break;
    }
    const u64 due = t + kResultLatency;
    switch (d.flags) {
      case Flags::kNone:
        break;
      case Flags::kRegister:
        MacFlags(*this, regs.vf[d.flag_register].u, d.dest);
        AddFlagUpdate(*this, due, false);
        break;
      case Flags::kAcc:
        MacFlags(*this, regs.acc.u, d.dest);
        AddFlagUpdate(*this, due, false);
        break;
      case Flags::kDiscarded: {
        u32 result[4];
        lifted::FmacResult(regs, d.op, result);
        MacFlags(*this, result, d.dest);
        AddFlagUpdate(*this, due, false);
        break;
      }
      case Flags::kDiscardedOpmsub: {
        u32 result[4];
        OpmsubLanes(*this, static_cast<u32>(words >> 32), result);
        MacFlags(*this, result, d.dest);
        AddFlagUpdate(*this, due, false);
        break;
      }
      case Flags::kClip:
        AddFlagUpdate(*this, due, true);
        break;
    }
    // The upper instruction saw the old I.
    if (d.i_bit) regs.vi[lifted::kVuI] = lower;

    // The lower instruction's results, where the upper did not write the same lane.
    if (pending.vf >= 1) {
      u32 lanes = pending.lanes;
      if (pending.vf == d.write_register) lanes &= ~static_cast<u32>(d.write_lanes);
      for (u32 i = 0; i < 4; ++i) {
        if ((lanes & LaneMask(i)) != 0) regs.vf[pending.vf].u[i] = pending.value[i];
      }
      SetReady(ready[pending.vf], lanes, due);
    }
    if (d.write_register != 0) SetReady(ready[d.write_register], d.write_lanes, due);
    if (pending.q_latency != 0) [[unlikely]] {
      q_next = pending.block ? pending.words[lifted::kVuQ] : regs.vi[lifted::kVuQ];
      q_due = t + pending.q_latency;
      q_pending = 1;
      next_landing = std::min(next_landing, q_due);
      if (pending.block) {
        pending.words[lifted::kVuQ] = regs.vi[lifted::kVuQ];
        std::memcpy(regs.vi, pending.words, sizeof pending.words);
      }
    } else if (pending.block) [[unlikely]] {
      std::memcpy(regs.vi, pending.words, sizeof pending.words);
    }
    if (pending.p) [[unlikely]] {
      p_next = pending.p_value;
      p_due = t + std::max<u32>(pending.p_latency, 1);
      p_pending = 1;
      next_landing = std::min(next_landing, p_due);
    }
    regs.vi[0] = 0;
    cycle = t + 1;
    ++count;

    // Where the next pair is.
    if (ending) {  // this was the E bit's delay slot
      pc = (pc + 8) & code_mask;
      rs.pc = pc;
      rs.branch_target = kNoBranch;
      rs.end_pending = 1;
      rs.cycles = count;
      rs.stop = 1;
      return;
    }
    ending = d.e_bit != 0;
    const bool slot = branch != kNoBranch;
    pc = slot ? branch : (pc + 8) & code_mask;
    if (slot && register_jump && !ending && VuRecordingPrograms()) [[unlikely]] {
      RecordProgram(micro, data_mask == 1023 ? 1 : 0, pc);
    }
    branch = target;
    register_jump = target != kNoBranch && (lower & 0xFC000000u) == 0x48000000u;
    if (slot && target == kNoBranch && !ending && hand_over) {
      // A taken branch has completed: translated code may take the run from its target.
      rs.pc = pc;
      rs.branch_target = kNoBranch;
      rs.end_pending = 0;
      rs.cycles = count;
      rs.leave_compiled = 0;
      if (RunCompiled(rs, limit)) {
        if (rs.stop) return;
        pc = rs.pc & code_mask & ~7u;
        branch = rs.branch_target;
        register_jump = false;
        ending = rs.end_pending != 0;
        count = rs.cycles;
      }
    }
  }
  rs.pc = pc;
  rs.branch_target = branch;
  rs.end_pending = ending ? 1 : 0;
  rs.cycles = count;
}

}  // namespace zo2zori
