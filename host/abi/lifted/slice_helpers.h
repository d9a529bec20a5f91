// Everything a translated slice uses by its bare name, taken with one
// `using namespace lifted::slice;` (a slice writes no `using` of its own and keeps no copy of
// these, tests/tools/guest_lint.py): the Context type and the register numbers, the guest
// accessors and the EE single-precision primitives, 32-bit register values kept sign-extended,
// the stack frame opened and closed through sp (by hand or for a whole routine with Frame), the
// guest call from a call site (CallFrom without arguments, CallArgs with them, CallFloats with
// float arguments and result), word and quadword reads and writes, the float comparisons, the
// game's random draw and its range, the device waits, the angle wrap, an immediate float as its
// bits, a menu window's layout record, the current GIF packet buffer, a menu packet's GS state
// head and a VU1 upload packet, the game's inlined block move, VU0 macro operations, and the
// entries and table jumps of the per-instruction form. A helper that two slices would write goes
// here.
#pragma once

#include <bit>
#include <initializer_list>

#include "generated/accessors.h"
#include "generated/float.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "zo2zori/dispatch.h"
#include "zo2zori/types.h"

namespace lifted::slice {

// ---- the names of host/abi a slice uses bare ----

using lifted::Context;
// The general registers (r0, at and the kernel's k0 and k1 stay lifted::kZero, lifted::kAt,
// lifted::kK0 and lifted::kK1: slices give those names to constants of their own).
using lifted::kV0, lifted::kV1, lifted::kA0, lifted::kA1, lifted::kA2, lifted::kA3;
using lifted::kT0, lifted::kT1, lifted::kT2, lifted::kT3, lifted::kT4, lifted::kT5, lifted::kT6, lifted::kT7;
using lifted::kS0, lifted::kS1, lifted::kS2, lifted::kS3, lifted::kS4, lifted::kS5, lifted::kS6, lifted::kS7;
using lifted::kT8, lifted::kT9, lifted::kGp, lifted::kSp, lifted::kFp, lifted::kRa;
// The kinds and sources of a VU0 macro FMAC operation (VuFmac).
using lifted::kFmacAdd, lifted::kFmacSub, lifted::kFmacMul, lifted::kFmacMadd, lifted::kFmacMsub, lifted::kFmacMax,
    lifted::kFmacMin;
using lifted::kFmacLaneX, lifted::kFmacLaneY, lifted::kFmacLaneZ, lifted::kFmacLaneW, lifted::kFmacQ, lifted::kFmacI,
    lifted::kFmacVector;
// Guest memory, by the guest instruction's width and signedness.
using generated::ReadU8, generated::ReadS8, generated::ReadU16, generated::ReadS16, generated::ReadU32,
    generated::ReadS32, generated::ReadU64;
using generated::Write8, generated::Write16, generated::Write32, generated::Write64;
// EE single precision: the arithmetic, the moves and conversions, and a value for comparisons.
using generated::FloatAdd, generated::FloatSub, generated::FloatMul, generated::FloatDiv, generated::FloatNeg,
    generated::FloatSqrt;
using generated::FloatMove, generated::FloatFromInt, generated::IntFromFloat, generated::FloatValue;

// ---- float comparisons ----

// The comparisons of two registers' bit patterns as the EE's C.LT.S, C.LE.S and C.EQ.S decide them:
// the operands as the arithmetic reads them (FloatValue), so that no comparison with a NaN holds.
// FloatAbove and FloatAtLeast are C.LT.S and C.LE.S with the operands the other way round.
inline bool FloatBelow(u32 a, u32 b) { return generated::FloatValue(a) < generated::FloatValue(b); }
inline bool FloatAbove(u32 a, u32 b) { return generated::FloatValue(a) > generated::FloatValue(b); }
inline bool FloatAtMost(u32 a, u32 b) { return generated::FloatValue(a) <= generated::FloatValue(b); }
inline bool FloatAtLeast(u32 a, u32 b) { return generated::FloatValue(a) >= generated::FloatValue(b); }
inline bool FloatEqual(u32 a, u32 b) { return generated::FloatValue(a) == generated::FloatValue(b); }
// C.LT.S a, b and C.LE.S a, b with the condition they leave: the answer, also in the FPU's condition
// flag (fcc, 1 or 0) for the branches and reads that follow.
inline bool CompareBelow(Context& c, u32 a, u32 b) {
  const bool r = generated::FloatValue(a) < generated::FloatValue(b);
  c.fcc = r ? 1 : 0;
  return r;
}
inline bool CompareAtMost(Context& c, u32 a, u32 b) {
  const bool r = generated::FloatValue(a) <= generated::FloatValue(b);
  c.fcc = r ? 1 : 0;
  return r;
}

// ---- registers and the stack frame ----

inline u64 S32(u32 v) { return static_cast<u64>(static_cast<i64>(static_cast<i32>(v))); }
inline u32 Lo(const Context& c, unsigned r) { return static_cast<u32>(c.gpr[r]); }
inline i32 SLo(const Context& c, unsigned r) { return static_cast<i32>(Lo(c, r)); }
inline void Set(Context& c, unsigned r, u32 v) { c.gpr[r] = S32(v); }
inline u32 Sp(const Context& c) { return Lo(c, kSp); }
inline i32 V0(const Context& c) { return static_cast<i32>(Lo(c, kV0)); }
// ra of a call made from the guest instruction at site.
inline void Site(Context& c, u32 site) { Set(c, kRa, site + 8); }
// A guest call made from the guest instruction at site.
inline void CallFrom(Context& c, u32 site, u32 target) {
  Site(c, site);
  zo2zori::Dispatch(c, target);
}
// The argument registers a0-a3, then t0-t3, from 32-bit values, sign-extended.
inline void PutArgs(Context& c, std::initializer_list<u32> values) {
  unsigned n = 0;
  for (u32 v : values) {
    Set(c, n < 4 ? kA0 + n : kT0 + n - 4, v);
    ++n;
  }
}
// A guest call from the guest instruction at site with its arguments in a0-a3, t0-t3.
inline void CallArgs(Context& c, u32 site, u32 target, std::initializer_list<u32> values) {
  PutArgs(c, values);
  CallFrom(c, site, target);
}
// A guest call from the guest instruction at site with float arguments (register bit patterns) in
// f12, f13, ...; the float the call returns, f0.
inline u32 CallFloats(Context& c, u32 site, u32 target, std::initializer_list<u32> floats) {
  unsigned f = 12;
  for (u32 v : floats) c.fpr[f++] = v;
  CallFrom(c, site, target);
  return c.fpr[0];
}
// A call of the game's random number routine (0x29e1b8, the C library's rand: the state becomes
// state * 1103515245 + 12345, and bits 0-30 of it are the number) from the guest instruction at
// site; the number, v0's low word.
inline u32 RandomDraw(Context& c, u32 site) {
  CallFrom(c, site, 0x0029E1B8);
  return Lo(c, kV0);
}
// A draw's low 16 bits scaled into 0 ... n - 1, as the game's code takes a number below n:
// ((draw & 0xFFFF) * n) >> 16, the product an unsigned 32-bit value.
inline u32 DrawBelow(u32 draw, u32 n) { return ((draw & 0xffffu) * n) >> 16; }
// The sites of calls made one after another from guest instructions 8 bytes apart, from a base
// on: Next() gives each call its own site.
class CallSites {
 public:
  explicit CallSites(u32 base) : next_(base) {}
  u32 Next() {
    const u32 site = next_;
    next_ += 8;
    return site;
  }

 private:
  u32 next_;
};
// sp lowered by bytes; the new sp.
inline u32 OpenFrame(Context& c, u32 bytes) {
  Set(c, kSp, Sp(c) - bytes);
  return Sp(c);
}
inline void CloseFrame(Context& c, u32 bytes) { Set(c, kSp, Sp(c) + bytes); }

// A routine's guest stack frame: sp lowered by bytes on entry; on every way out sp and ra are
// given back as they were (the calls in between change ra). Sp() is the frame's base.
class Frame {
 public:
  Frame(Context& c, u32 bytes) : c_(c), sp_(c.gpr[kSp]), ra_(c.gpr[kRa]), base_(OpenFrame(c, bytes)) {}
  ~Frame() {
    c_.gpr[kSp] = sp_;
    c_.gpr[kRa] = ra_;
  }
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;
  u32 Sp() const { return base_; }
  // sp and ra given back now, for a jump into another function that leaves the frame first; the
  // destructor later gives back the same values.
  void Leave() {
    c_.gpr[kSp] = sp_;
    c_.gpr[kRa] = ra_;
  }

 private:
  Context& c_;
  u64 sp_;
  u64 ra_;
  u32 base_;
};

// ---- guest memory ----

inline u32 R8(u32 a) { return static_cast<u32>(generated::ReadU8(a)); }
inline u32 R16(u32 a) { return static_cast<u32>(generated::ReadU16(a)); }
inline u32 R32(u32 a) { return static_cast<u32>(generated::ReadU32(a)); }
inline i32 RS32(u32 a) { return static_cast<i32>(generated::ReadU32(a)); }
inline i32 RS16(u32 a) { return static_cast<i32>(static_cast<i16>(generated::ReadU16(a))); }
inline i32 RS8(u32 a) { return static_cast<i32>(static_cast<i8>(generated::ReadU8(a))); }
inline u64 R64(u32 a) { return generated::ReadU64(a); }
inline void W8(u32 a, u32 v) { generated::Write8(a, v); }
inline void W16(u32 a, u32 v) { generated::Write16(a, v); }
inline void W32(u32 a, u32 v) { generated::Write32(a, v); }
inline void W64(u32 a, u64 v) { generated::Write64(a, v); }

// A quadword access: the aligned 16 bytes that hold the address, as two 64-bit halves.
struct Quad {
  u64 lo, hi;
  bool operator==(const Quad&) const = default;
};
inline Quad LoadQuad(u32 a) {
  a &= ~15u;
  return {generated::ReadU64(a), generated::ReadU64(a + 8)};
}
inline void StoreQuad(u32 a, const Quad& q) {
  a &= ~15u;
  generated::Write64(a, q.lo);
  generated::Write64(a + 8, q.hi);
}
// LQC2 and SQC2: VU0's register vf and the aligned quadword that holds a.
inline void LoadVf(Context& c, unsigned vf, u32 a) {
  const Quad q = LoadQuad(a);
  c.vf[vf].d[0] = q.lo;
  c.vf[vf].d[1] = q.hi;
}
inline void StoreVf(const Context& c, unsigned vf, u32 a) { StoreQuad(a, {c.vf[vf].d[0], c.vf[vf].d[1]}); }

// ---- devices ----

// Polls until GIF DMA (channel 2) has stopped (STR clear) and no GIF path is active
// (GIF_STAT bits 10-11), starting over while either is busy; every pass is charged one unit at
// head.
inline void WaitGifIdle(Context& c, u32 head) {
  for (;;) {
    lifted::LoopHead(c, head);
    if ((R32(0x1000A000) & 0x100) != 0) continue;
    if ((R32(0x10003020) & 0xC00) != 0) continue;
    return;
  }
}

// Polls until the DMA channel whose CHCR is at chcr has stopped (STR, bit 8, clear); every pass,
// the first included, is charged one unit at head.
inline void WaitChannelIdle(Context& c, u32 chcr, u32 head) {
  for (;;) {
    lifted::LoopHead(c, head);
    if ((R32(chcr) & 0x100) == 0) return;
  }
}

// ---- VU0 macro mode ----

// One VU0 macro FMAC operation (kind, source: lifted::FmacKind, lifted::FmacSource) over vf fs and
// vf ft, into vf fd or, with to_acc, into ACC; mask holds the lanes, bit 3 x ... bit 0 w.
inline void VuFmac(Context& c, u32 kind, u32 source, bool to_acc, unsigned fd, unsigned fs, unsigned ft,
                   u32 mask = 0xf) {
  const u32 word = (mask << 21) | (ft << 16) | (fs << 11) | ((to_acc ? 0u : fd) << 6);
  lifted::MacroFmac<true>(c, word, lifted::FmacForm{kind, source, to_acc});
}

// The point in vf v through the matrix held in vf m ... vf m+3 (rows x, y, z, translation):
// VMULAx.xyzw ACC, vf m, vf v; VMADDAy ACC, vf m+1, vf v; VMADDAz ACC, vf m+2, vf v;
// VMADDw.xyzw vf v, vf m+3, vf v.
inline void VuTransformPoint(Context& c, unsigned v, unsigned m = 1) {
  VuFmac(c, lifted::kFmacMul, lifted::kFmacLaneX, true, 0, m, v);
  VuFmac(c, lifted::kFmacMadd, lifted::kFmacLaneY, true, 0, m + 1, v);
  VuFmac(c, lifted::kFmacMadd, lifted::kFmacLaneZ, true, 0, m + 2, v);
  VuFmac(c, lifted::kFmacMadd, lifted::kFmacLaneW, false, v, m + 3, v);
}

// ---- the per-instruction form ----

// The start of the stretch that holds the instruction t, in a function of the per-instruction form
// whose named addresses named() tells: the nearest named address at or below t (the function's
// first instruction is one).
template <typename Named>
u32 StretchStart(u32 t, Named named) {
  while (!named(t)) t -= 4;
  return t;
}

// The named address after a in a function of the per-instruction form (or its end).
template <typename Named>
u32 NextNamed(u32 a, u32 end, Named named) {
  u32 t = a + 4;
  while (t < end && !named(t)) t += 4;
  return t;
}

// An entry at an instruction that is not one of the named addresses, inside the stretch
// between two of them: the instructions inside a stretch are not known one by one, so the
// stretch is entered there, charged from that instruction on, and its step runs as from its
// first one.
class StretchEntry {
 public:
  // Keeps t for the next charge.
  void Enter(u32 t) { at_ = t; }
  // The first instruction to charge of the stretch [from, to): the kept entry when it lies inside
  // (it is used up either way), else from.
  u32 From(u32 from, u32 to) {
    const u32 at = at_ > from && at_ < to ? at_ : from;
    at_ = 0;
    return at;
  }
  // Charges the stretch [from, to), one unit an instruction from where it was entered.
  void Charge(Context& c, u32 from, u32 to) {
    const u32 at = From(from, to);
    lifted::ChargeStretch(c, at, (to - at) / 4);
  }
  // A jump to t through a table of code addresses, in the function from start to end whose named
  // addresses named() tells: when t is an instruction of the function, true, with t kept for the
  // next charge and at set to the start of the stretch that holds t; else (t past the function's
  // last instruction or below its start) false and at unchanged: the jump is a tail call to t
  // (lifted::TailCall), which the caller makes once it has given back what the function changed.
  template <typename Named>
  bool Jump(u32 t, u32 start, u32 end, Named named, u32& at) {
    if (lifted::EntryIndex(t, start) >= (end - start) / 4) return false;
    Enter(t);
    at = StretchStart(t, named);
    return true;
  }

 private:
  u32 at_ = 0;
};

// An immediate float of the code (a constant the guest builds with LUI/ORI and MTC1), as its
// bit pattern.
consteval u32 Imm(float v) { return std::bit_cast<u32>(v); }

// ---- menu windows and packets ----

// A `WindowLayoutRecord` of the menu screens' windows at r: the place and extent (x, y, width,
// height) and the window's slot differ between windows, and some screens set the words +56, +60,
// +72 and the byte +76 too; the style values are the same for all (bytes +78 and +79 are not
// written). The stores go in the record's order.
inline void WriteWindowLayout(u32 r, u32 x, u32 y, u32 width, u32 height, u32 slot, u32 w56 = 0xFFFFFFFFu,
                              u32 w60 = 0xFFFFFFFFu, u32 w72 = 0xFFFFFFFFu, u8 b76 = 0) {
  W32(r + 0, x);
  W32(r + 4, y);
  W32(r + 8, width);
  W32(r + 12, height);
  W32(r + 16, Imm(16.0f));
  W32(r + 20, Imm(16.0f));
  W32(r + 24, Imm(5.0f));
  W32(r + 28, Imm(50.0f));
  W32(r + 32, Imm(5.0f));
  W32(r + 36, Imm(125.0f));
  W32(r + 40, Imm(150.0f));
  W32(r + 44, Imm(128.0f));
  W32(r + 48, 0);
  W32(r + 52, 0);
  W32(r + 56, w56);
  W32(r + 60, w60);
  W32(r + 64, slot);
  W32(r + 68, 1);
  W32(r + 72, w72);
  W8(r + 76, b76);
  W8(r + 77, 0xFF);
}

// The start of the GifPacketBuffer being filled: the word of the start table at 0x4407a0 that the
// index word at 0x44071c (0 or 1) selects, both read afresh.
inline u32 GifPacketStart() { return R32(0x004407A0 + 4 * R32(0x0044071C)); }

// The GS state head of a menu packet at p, five quadwords: the GIF tag (NLOOP 4, EOP clear, one
// A+D register), then the A+D settings TEST_1 (0x30003), ALPHA_1 (alpha, e.g. 0x48 blended, 0x46
// or 0x42), TEX1_1 (0) and TEX0_1 (tex0). The stores go in the packet's order; the sprite tag that
// follows at p + 80 is the caller's.
inline void WriteMenuGsHead(u32 p, u64 alpha, u64 tex0) {
  W32(p + 0, 4);
  W32(p + 4, 0x10000000);
  W32(p + 8, 0xE);
  W32(p + 12, 0);
  W64(p + 16, 0x30003);
  W64(p + 24, 0x47);
  W64(p + 32, alpha);
  W64(p + 40, 0x42);
  W64(p + 48, 0);
  W64(p + 56, 0x14);
  W64(p + 64, tex0);
  W64(p + 72, 0x06);
}

// A VU1 upload packet at the chain pointer that the word chain holds: the DMA tag (word 0 tag,
// word 1 address, words 2 and 3 zero), two zero words, the VIF codes FLUSH (0x11000000) and
// UNPACK V4-32 of n quadwords to VU1 data address vu, then the n quadwords from source (aligned
// down to 16 bytes); the chain pointer then moves past the packet, 32 + 16 n bytes on. The stores
// go in the packet's order.
inline void WriteVu1Upload(u32 chain, u32 tag, u32 address, u32 n, u32 vu, u32 source) {
  const u32 p = R32(chain);
  W32(p + 0, tag);
  W32(p + 4, address);
  W32(p + 8, 0);
  W32(p + 12, 0);
  W32(p + 16, 0);
  W32(p + 20, 0);
  W32(p + 24, 0x11000000);
  W32(p + 28, 0x6C000000 | n << 16 | vu);
  for (u32 k = 0; k < n; ++k) StoreQuad(p + 32 + 16 * k, LoadQuad(source + 16 * k));
  W32(chain, p + 32 + 16 * n);
}

// The same packet as the menu's VU1 loaders build it from their arguments: a0 = the source, a1 =
// the DMA tag id (the tag word is id << 28 | QWC n + 1), a2 = the address flag (not zero: the
// tag's address is the word at packet, else 0).
inline void WriteVu1UploadOfArgs(Context& c, u32 chain, u32 packet, u32 n, u32 vu) {
  const u32 address = c.gpr[kA2] != 0 ? R32(packet) : 0;
  WriteVu1Upload(chain, Lo(c, kA1) << 28 | (n + 1), address, n, vu, Lo(c, kA0));
}

// An unsigned word as a float, as the guest converts it: CVT.S.W, plus 2^32 when the word's top
// bit is set.
inline u32 FloatFromUnsigned(u32 x) {
  const u32 f = generated::FloatFromInt(x);
  return (x & 0x80000000u) != 0 ? generated::FloatAdd(f, 0x4f800000u) : f;
}

// An angle a brought into one period p around the offset e, as the game's wrap does it step by
// step in EE single precision: ((a + e) - p * trunc((a + e) / p)) - e.
inline u32 ReduceAngle(u32 a, u32 e, u32 p) {
  const u32 s = generated::FloatAdd(a, e);
  const u32 turns = generated::FloatFromInt(generated::IntFromFloat(generated::FloatDiv(s, p)));
  return generated::FloatSub(generated::FloatSub(s, generated::FloatMul(p, turns)), e);
}

// The game's inlined block move of n bytes from s to d: turns of 32 bytes, each first charged
// at the loop head u when either address is not a multiple of 8 (the LDL/LDR, SDL/SDR loop),
// else at a (the LD/SD loop), its four doublewords all loaded before they are stored; then,
// when n is not a multiple of 32, the last 16 bytes in straight code, uncharged.
inline void BlockMove(Context& c, u32 s, u32 d, u32 n, u32 u, u32 a) {
  const u32 head = ((s | d) & 7) != 0 ? u : a;
  const u32 turns = n / 32;
  for (u32 t = 0; t < turns; ++t) {
    lifted::LoopHead(c, head);
    const u32 from = s + 32 * t, to = d + 32 * t;
    const u64 q0 = generated::ReadU64(from), q1 = generated::ReadU64(from + 8), q2 = generated::ReadU64(from + 16),
              q3 = generated::ReadU64(from + 24);
    generated::Write64(to, q0);
    generated::Write64(to + 8, q1);
    generated::Write64(to + 16, q2);
    generated::Write64(to + 24, q3);
  }
  if (n % 32 != 0) {
    const u32 from = s + 32 * turns, to = d + 32 * turns;
    const u64 q0 = generated::ReadU64(from), q1 = generated::ReadU64(from + 8);
    generated::Write64(to, q0);
    generated::Write64(to + 8, q1);
  }
}

}  // namespace lifted::slice
