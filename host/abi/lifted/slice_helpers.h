// Everything a translated slice uses by its bare name, taken with one
// `using namespace lifted::slice;` (a slice writes no `using` of its own and keeps no copy of
// these, tests/tools/guest_lint.py): the Context type and the register numbers, the guest
// accessors and the EE single-precision primitives, 32-bit register values kept sign-extended,
// the stack frame opened and closed through sp (by hand or for a whole routine with Frame), the
// guest call from a call site (CallFrom without arguments, CallArgs with them, CallFloats with
// float arguments and result), word and quadword reads and writes, the float comparisons, the
// game's random draw and its range, the device waits, the angle wrap, an immediate float as its
// bits, a menu window's layout record, the current GIF packet buffer, a menu packet's GS state
// head and a VU1 upload packet, the game's inlined block move, VU0 macro operations, the
// entries and table jumps of the per-instruction form, and what several slices do the same way
// (float tests, stores and copies, calls of the game's routines, waits, the game's shared words
// and records). A helper that two slices would write goes here.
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
// The same draw as the signed word the game's code divides and compares (its remainders are the
// signed ones): v0's low word read as an i32.
inline i32 SignedDraw(Context& c, u32 site) { return static_cast<i32>(RandomDraw(c, site)); }
// A draw's low 16 bits scaled into 0 ... n - 1, as the game's code takes a number below n:
// ((draw & 0xFFFF) * n) >> 16, the product an unsigned 32-bit value.
inline u32 DrawBelow(u32 draw, u32 n) { return ((draw & 0xffffu) * n) >> 16; }
// The sites of a routine's calls, guest instructions 8 bytes apart from a base on, one for each
// call as it is written in the routine's text. Next() hands them out in the order they are asked
// for: it stands only where the routine's text runs straight, so that the order of asking is the
// order of writing. At(n) is the site of the routine's call written n-th (from 0), for a routine
// whose calls stand on branches or in loops: each call keeps its one site whichever path runs it.
class CallSites {
 public:
  explicit CallSites(u32 base) : base_(base), next_(base) {}
  u32 Next() {
    const u32 site = next_;
    next_ += 8;
    return site;
  }
  u32 At(unsigned n) const { return base_ + 8 * n; }

 private:
  u32 base_;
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

// ---- values and words that several slices take apart the same way ----

// A float's bit pattern is a NaN: exponent field all ones and a fraction that is not zero.
inline bool IsNan(u32 a) { return (a & 0x7f800000u) == 0x7f800000u && (a & 0x007fffffu) != 0; }
// A float that compares equal to zero: either sign, and a denormal where FloatValue reads it as one.
inline bool IsZero(u32 a) { return generated::FloatValue(a) == 0.0f; }
// A float as the EE compares it in either rounding mode: an exponent field of zero reads as 0.0.
inline float EeValue(u32 a) { return (a & 0x7f800000u) == 0 ? 0.0f : generated::FloatValue(a); }
// A float's bit pattern with its sign bit cleared.
inline u32 FloatAbs(u32 a) { return a & 0x7fffffffu; }
// a * a, and ((t * k) * t) * t, in EE single precision.
inline u32 FloatSquare(u32 a) { return generated::FloatMul(a, a); }
inline u32 Cube(u32 t, u32 k) { return generated::FloatMul(generated::FloatMul(generated::FloatMul(t, k), t), t); }
// The length of the vector (x, y, z): sqrt((x x + y y) + z z), step by step.
inline u32 FloatLength3(u32 x, u32 y, u32 z) {
  return generated::FloatSqrt(generated::FloatAdd(
      generated::FloatAdd(generated::FloatMul(x, x), generated::FloatMul(y, y)), generated::FloatMul(z, z)));
}
// CVT.W.S as a signed value.
inline i32 SIntFromFloat(u32 f) { return static_cast<i32>(generated::IntFromFloat(f)); }
// The signed word at a as a float (CVT.S.W of the loaded word).
inline u32 FloatOfWord(u32 a) { return generated::FloatFromInt(R32(a)); }
// v inside the band (plus, minus) around zero: v >= 0 and v < plus, or v < 0 and -v < minus.
inline bool InsideBand(u32 v, u32 plus, u32 minus) {
  if (generated::FloatValue(v) >= 0.0f) return FloatBelow(v, plus);
  return FloatBelow(generated::FloatNeg(v), minus);
}
// A fade step down: x - d when that is above 0.0, else 0.0.
inline u32 StepDown(u32 x, u32 d) {
  const u32 v = generated::FloatSub(x, d);
  return FloatBelow(0, v) ? v : 0;
}
// The float at a lowered by step and kept above 0.0 (0.0 when it would not be).
inline void FadeWordDown(u32 at, u32 step) {
  const u32 a = generated::FloatSub(R32(at), step);
  W32(at, generated::FloatValue(a) > 0.0f ? a : 0);
}
// The low halfword of v sign-extended to 32 bits, and the high word of a doubleword.
inline u32 SignExtend16(u32 v) { return static_cast<u32>(static_cast<i32>(static_cast<i16>(v))); }
inline u32 HighWord(u64 v) { return static_cast<u32>(v >> 32); }
// ADDU and MULT's low word on signed values: the 32-bit sum and product, wrapped.
inline i32 Add32(i32 a, i32 b) { return static_cast<i32>(static_cast<u32>(a) + static_cast<u32>(b)); }
inline i32 Mul32(i32 a, i32 b) { return static_cast<i32>(static_cast<u32>(a) * static_cast<u32>(b)); }
// The signed product a * b of a three-operand MULT: LO and HI written, LO the result.
inline u32 MultiplyLoHi(Context& c, u32 a, u32 b) {
  const i64 product = static_cast<i64>(static_cast<i32>(a)) * static_cast<i32>(b);
  c.lo = S32(static_cast<u32>(product));
  c.hi = S32(static_cast<u32>(static_cast<u64>(product) >> 32));
  return static_cast<u32>(product);
}
// The address of a in the uncached segment: (a & 0x0fffffff) | 0x20000000.
inline u32 Uncached(u32 a) { return (a & 0x0FFFFFFFu) | 0x20000000u; }
// The COP2 word of a VU0 macro FMAC step: 0x4a000000 with its lane mask and register fields.
constexpr u32 FmacWord(u32 mask, u32 fd, u32 fs, u32 ft) {
  return 0x4A000000u | mask << 21 | ft << 16 | fs << 11 | fd << 6;
}

// ---- stores and copies ----

// Four words at a, a + 4, a + 8 and a + 12, stored in that order (a GIF tag, a colour, a vector).
inline void StoreFourWords(u32 a, u32 w0, u32 w1, u32 w2, u32 w3) {
  W32(a, w0);
  W32(a + 4, w1);
  W32(a + 8, w2);
  W32(a + 12, w3);
}
// Two doublewords at a and a + 8, in that order (an A+D setting: the data, then the register).
inline void StorePair(u32 a, u64 lo, u64 hi) {
  W64(a, lo);
  W64(a + 8, hi);
}
// SDL at a + 7, then SDR at a: the doubleword v at an address of any alignment.
inline void StoreUnaligned(u32 a, u64 v) {
  lifted::StoreLeft(a + 7, v, 8);
  lifted::StoreRight(a, v, 8);
}
// n bytes from from to to, one byte at a time from the first.
inline void CopyBytewise(u32 to, u32 from, u32 n) {
  for (u32 i = 0; i < n; ++i) W8(to + i, R8(from + i));
}
// The four words of a quadword, one word at a time from the first.
inline void CopyFourWords(u32 to, u32 from) {
  for (u32 k = 0; k < 16; k += 4) W32(to + k, R32(from + k));
}
// The aligned quadword that holds from copied to the one that holds to.
inline void CopyQuad(u32 to, u32 from) { StoreQuad(to, LoadQuad(from)); }
// bits ORed into the halfword at a, and the byte and the halfword at a counted up by one.
inline void OrHalf(u32 a, u32 bits) { W16(a, R16(a) | bits); }
inline void IncrementByte(u32 a) { W8(a, R8(a) + 1); }
inline void IncrementHalf(u32 a) { W16(a, R16(a) + 1); }
// A DMA tag quadword at p: word 0 (the tag), ADDR, then two zero words.
inline void StoreDmaTag(u32 p, u32 word0, u32 addr) {
  W32(p, word0);
  W32(p + 4, addr);
  W32(p + 8, 0);
  W32(p + 12, 0);
}

// ---- calls of the game's routines that several slices make the same way ----

// The sound number at priority 127 (0x198770, a0 = number, a1 = 127), from site.
inline void PlaySound(Context& c, u32 site, u32 number) { CallArgs(c, site, 0x00198770, {number, 127}); }
// The texture set-up of a HUD sheet (0x1146d8, a0 = the doubleword at sheet), from site.
inline void TexSetup(Context& c, u32 site, u32 sheet) {
  c.gpr[kA0] = R64(sheet);
  CallFrom(c, site, 0x001146D8);
}
// A HUD glyph (0x114800) from site: screen rectangle (x, y, w, h), texel corner (u, v), TEX0 from
// sheet, colour.
inline void GlyphAt(Context& c, u32 site, u32 x, u32 y, u32 w, u32 h, u32 u, u32 v, u32 sheet, u32 colour) {
  PutArgs(c, {x, y, w, h, 0, colour});
  c.gpr[kT0] = R64(sheet);
  c.fpr[12] = generated::FloatFromInt(u);
  c.fpr[13] = generated::FloatFromInt(v);
  CallFrom(c, site, 0x00114800);
}
// The alpha preset of ordinary blending (0x1104a0 with 0, 1, 0, 1, 0, 1), from site.
inline void BlendPreset(Context& c, u32 site) { CallArgs(c, site, 0x001104A0, {0, 1, 0, 1, 0, 1}); }
// A chain section (0x1ed9d0) writing GS register reg with the 64-bit value, from site.
inline void ChainRegister(Context& c, u32 site, u32 reg, u64 value) {
  PutArgs(c, {reg, 0, 1, 0});
  c.gpr[kA1] = value;
  CallFrom(c, site, 0x001ED9D0);
}
// One sprite through the sprite writer (0x248660) from site: a0 the write position, a1 its set-up,
// a2 the colour quadword, the place and extent and depth in f12-f16; the next write position.
inline u32 WriteSprite(Context& c, u32 site, u32 at, u32 uv, u32 colour, u32 x, u32 y, u32 w, u32 h, u32 depth) {
  PutArgs(c, {at, uv, colour});
  CallFloats(c, site, 0x00248660, {x, y, w, h, depth});
  return Lo(c, kV0);
}
// The guest's float-to-unsigned conversion (0x29d188) of x, called from site: v0's low word.
inline u32 ToUnsigned(Context& c, u32 site, u32 x) {
  c.fpr[12] = x;
  CallFrom(c, site, 0x0029D188);
  return Lo(c, kV0);
}
// A rotation routine applied to the matrix at m in place (a0 = a1 = m) by angle (f12), from site.
inline void RotateMatrix(Context& c, u32 site, u32 routine, u32 m, u32 angle) {
  c.fpr[12] = angle;
  CallArgs(c, site, routine, {m, m});
}
// The block whose address the word at word holds, freed (0x1ed900) from site and the word cleared,
// when it is not zero.
inline void FreeWord(Context& c, u32 site, u32 word) {
  const u32 block = R32(word);
  if (block == 0) return;
  CallArgs(c, site, 0x001ED900, {block});
  W32(word, 0);
}
// The voice a unit holds in byte +121 (below 80) released (0x198708, a1 = 1) from site, then
// +121 = 80.
inline void ReleaseVoice(Context& c, u32 site, u32 unit) {
  const u32 voice = R8(unit + 121);
  if (voice >= 80) return;
  CallArgs(c, site, 0x00198708, {voice, 1});
  W8(unit + 121, 80);
}
// The SIF RPC call's arguments: a0 client, a1 function, a2 mode, a3 send buffer, t0 send size,
// t1 receive buffer, t2 receive size, t3 end callback.
inline void RpcCallArgs(Context& c, u32 client, u32 function, u32 mode, u32 send, u32 send_size, u32 receive,
                        u32 receive_size, u32 callback) {
  PutArgs(c, {client, function, mode, send, send_size, receive, receive_size, callback});
}
// A random fraction from site: the low 16 bits of one draw times 2^-16.
inline u32 RandomFraction(Context& c, u32 site) {
  return generated::FloatMul(generated::FloatFromInt(RandomDraw(c, site) & 0xFFFF), 0x37800000);
}

// ---- waits ----

// Polls until bit 8 (STR) of the DMA channel's CHCR at chcr is clear, charging each re-read one
// unit at head (WaitChannelIdle charges the first read too).
inline void WaitChannelStopped(Context& c, u32 chcr, u32 head) {
  while ((R32(chcr) & 0x100) != 0) lifted::LoopHead(c, head);
}
// The game's empty delay loop: its counter runs from 0xfffff down to -1, 0x100001 passes charged at
// head.
inline void DelayLoop(Context& c, u32 head) {
  for (i32 k = 0xFFFFF; k >= -1; --k) lifted::LoopHead(c, head);
}

// ---- the game's shared words and records ----

// The words that hold the addresses of the blocks the menu screens work in, each read afresh:
// 0x440bcc, 0x4414f8 (the preview panel), 0x44111c, 0x440cb8, 0x441170 and 0x44072c (the current
// machine's object).
inline u32 DataBlock() { return R32(0x00440BCC); }
inline u32 PanelBlock() { return R32(0x004414F8); }
inline u32 WorkBlock() { return R32(0x0044111C); }
inline u32 StateBlock() { return R32(0x00440CB8); }
inline u32 WorkPointer() { return R32(0x00441170); }
inline u32 CurrentMachineObject() { return R32(0x0044072C); }
// The mission number (0x440654) and the menu's item count (0x440fc4), signed.
inline i32 MissionNumber() { return RS32(0x00440654); }
inline i32 ItemCount() { return RS32(0x00440FC4); }
// The menus' pad doubleword (0x3f8630): the whole of it, whether any of bits is set in it, and the
// whole of it into v0.
inline u64 MenuPad() { return R64(0x003F8630); }
inline bool MenuPadHas(u64 bits) { return (MenuPad() & bits) != 0; }
inline void LoadMenuPad(Context& c) { c.gpr[kV0] = MenuPad(); }
// A dialog is open: the byte at 0x42197a is not zero.
inline bool DialogOpen() { return RS8(0x0042197A) != 0; }
// A held direction's counter acts on this frame: its first frame, then frame 24 and every sixth
// after; the same of the counter byte at a.
inline bool HoldRepeats(u32 count) { return count == 1 || (count >= 24 && (count - 24) % 6 == 0); }
inline bool HoldRepeatsAt(u32 a) { return HoldRepeats(R8(a)); }
// The menu object table's three routine words of slot s (update 0x422cc0, draw 0x4234c0, close
// 0x423cc0, 512 slots each): set, cleared, and a slot number inside the tables.
inline void MenuSlotRoutines(u32 s, u32 update, u32 draw, u32 close) {
  W32(0x00422CC0 + 4 * s, update);
  W32(0x004234C0 + 4 * s, draw);
  W32(0x00423CC0 + 4 * s, close);
}
inline void ClearMenuSlot(u32 s) { MenuSlotRoutines(s, 0, 0, 0); }
inline bool MenuSlotValid(u32 s) { return s < 512; }
// The text of MenuNameRecord index (44 bytes a record from 0x3ff464).
inline u32 NameText(u32 index) { return 0x003FF464 + 44 * index; }
// A RecordDataPack's entry i: its size in bytes (word +20 + 4 i) and its offset from the start of
// the pack (word +52 + 4 i).
inline u32 PackEntrySize(u32 pack, u32 i) { return R32(pack + 20 + 4 * i); }
inline u32 PackEntryOffset(u32 pack, u32 i) { return R32(pack + 52 + 4 * i); }
// The base and record size of part slot k's pair in PartParamRecordPairs (0 to 13).
inline u32 PartPairBase(u32 k) {
  switch (k) {
    case 0: return 0x004219A0;
    case 1: return 0x00421AE0;
    case 2: return 0x00421C40;
    case 3: return 0x00421DC0;
    case 4: return 0x00421F60;
    case 5: return 0x00422080;
    case 6: return 0x00422220;
    case 7: return 0x00422340;
    case 8: return 0x00422460;
    case 9: return 0x00422580;
    case 10: return 0x004226A0;
    case 11: return 0x004227E0;
    case 12: return 0x00422920;
    default: return 0x00422A40;
  }
}
inline u32 PartPairSize(u32 k) {
  switch (k) {
    case 0: case 10: case 11: return 160;
    case 1: case 13: return 176;
    case 2: return 192;
    case 3: case 5: return 208;
    default: return 144;
  }
}
// An item number of the two paired ranges, 145 to 151 and 177 to 183.
inline bool PairedItem(i32 n) { return (n >= 145 && n <= 151) || (n >= 177 && n <= 183); }
// The MachineObject of machine i (14560 bytes each from 0x2bb8f0), and the entry of player p's
// HUD colour in the colour table (16 bytes an index from 0x3c2a20, the index the signed byte +23
// of the player's 656-byte PlayerPartData from 0x3b8c80).
inline u32 MachineAt(u32 i) { return 0x002BB8F0 + 14560 * i; }
inline u32 PlayerColourEntry(u32 p) { return 0x003C2A20 + 16 * static_cast<u32>(RS8(0x003B8C80 + 656 * p + 23)); }
// A unit's command halfword (+124): bits ORed in.
inline void OrCommand(u32 unit, u32 bits) { OrHalf(unit + 124, bits); }
// A body's parameter block (the word +220).
inline u32 BodyParams(u32 body) { return R32(body + 220); }
// The GIF packet buffer pair's index (0x44071c) switched to the other buffer.
inline void FlipGifPacketBuffer() { W32(0x0044071C, R32(0x0044071C) == 0 ? 1 : 0); }
// The start of the current buffer of the second pair: the word of the table at 0x440db0 that the
// index word at 0x4415fc selects, both read afresh.
inline u32 GifHalfStart() { return R32(0x00440DB0 + 4 * R32(0x004415FC)); }
// The GS SCISSOR value of the rectangle x0 ... x1, y0 ... y1.
inline u64 ScissorValue(u64 x0, u64 x1, u64 y0, u64 y1) { return x0 | x1 << 16 | y0 << 32 | y1 << 48; }
// The C library stream's flags halfword (+12): read, and written.
inline u32 StreamFlags(u32 s) { return static_cast<u32>(generated::ReadU16(s + 12)); }
inline void SetStreamFlags(u32 s, u32 flags) { generated::Write16(s + 12, flags); }

// ---- VU0 macro sequences of the lighting ----

// The normal in vf v through the light directions in vf5 ... vf7: v = vf5 v.x + vf6 v.y + vf7 v.z.
inline void VuLightDirections(Context& c, unsigned v) {
  VuFmac(c, lifted::kFmacMul, lifted::kFmacLaneX, true, 0, 5, v);
  VuFmac(c, lifted::kFmacMadd, lifted::kFmacLaneY, true, 0, 6, v);
  VuFmac(c, lifted::kFmacMadd, lifted::kFmacLaneZ, false, v, 7, v);
}
// Every lane of vf v below vf0.x (0.0) made 0.0 (VMAXx v, v, vf0).
inline void VuClampBelowZero(Context& c, unsigned v) {
  VuFmac(c, lifted::kFmacMax, lifted::kFmacLaneX, false, v, v, 0);
}

}  // namespace lifted::slice
