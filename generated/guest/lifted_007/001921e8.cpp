// Effect objects, second share (guest 0x1921e8-0x1964c8), translated: so far the three-key channel
// curves (linear interpolation, the three-point curve, the polynomial interpolator and the group
// evaluation) and the animation step of an effect record with the model number of a step, which
// the effect handlers call once per frame, the aim angles of the homing kinds from their
// direction of travel and the homing steering of those kinds, the screen jitter overlay, a scene object at an
// effect's anchor point, the vector from the distance to a linked record, the extend and
// retract steps of a stretching effect, the spinning effect with its carried child and a timed
// entry at an effect's world position, the attracted and converging
// particles, and the keyed particle.
//
// How these functions are written:
//  - Arguments and results are in the ABI registers; 32-bit results are sign-extended.
//  - Record fields are read and written by byte offset with the guest instruction's width and
//    signedness (the counter and the descriptor's counts are unsigned halfwords, the flag byte an
//    unsigned byte).
//  - Floats are single precision under the EE rules, only through generated/float.h; values a
//    routine keeps across a call are host locals.
//  - A guest call sets ra = call site + 8 and goes through zo2zori::Dispatch. The call sites are
//    not recorded in the routines' descriptions, so each call stands at a site of its own inside
//    its routine, entry + 8, entry + 16, ... in the order the calls are described.
//  - The step routine divides by the descriptor's step count; a count of 0 raises the guest's
//    divide-by-zero trap. The trap instruction's own address is not given for this routine, so
//    it is raised at the routine's entry address.
//  - The steering routines keep their vectors in a frame of their own; its size and layout are not
//    recorded, so a 64-byte frame holds them. Distances are summed (x·x + y·y) + z·z.
#include <algorithm>

#include "generated/accessors.h"
#include "generated/float.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;
using lifted::Context;
using lifted::kA0;
using lifted::kA1;
using lifted::kA2;
using lifted::kA3;
using lifted::kT0;
using lifted::kT1;
using lifted::kT2;
using lifted::kT3;
using lifted::kV0;
using lifted::kV1;

// EffectObject
constexpr u32 kObjAnimCounter = 64;  // u16: frames run so far
// EffectDescriptor
constexpr u32 kDescFlags = 4;          // u8: bit 1 set, the model sequence repeats
constexpr u32 kDescStepCount = 8;      // u16: steps S of the animation
constexpr u32 kDescFramesPerStep = 10; // u16: 0 and 1 both mean one frame per step
constexpr u32 kDescFirstModel = 12;    // u16
constexpr u32 kDescModelCount = 14;    // u16

constexpr u32 kOne = 0x3F800000;  // 1.0f

using generated::FloatAdd;
using generated::FloatDiv;
using generated::FloatMul;
using generated::FloatSub;

}  // namespace

// f0 = f12 + (f13 - f12) * f14.
void F_001942E8(lifted::Context& c) {
  c.fpr[0] = FloatAdd(c.fpr[12], FloatMul(FloatSub(c.fpr[13], c.fpr[12]), c.fpr[14]));
}

// The three-point curve through (0, f12), (f15, f13), (1, f14) at f16: the keys and values laid
// in a 48-byte frame and handed to the polynomial interpolator.
void F_001942F8(lifted::Context& c) {
  const u32 start = c.fpr[12], middle = c.fpr[13], end = c.fpr[14], m = c.fpr[15], x = c.fpr[16];
  Frame frame(c, 48);
  const u32 sp = frame.Sp();
  generated::Write32(sp + 0, 0);
  generated::Write32(sp + 4, m);
  generated::Write32(sp + 8, kOne);
  generated::Write32(sp + 16, start);
  generated::Write32(sp + 20, middle);
  generated::Write32(sp + 24, end);
  c.fpr[12] = x;
  CallArgs(c, 0x001942F8 + 8, 0x00194340, {sp, sp + 16, 3});
}

namespace {

constexpr u32 kSixteenBitFraction = 0x37800000;  // 1/65536
constexpr u32 kHalfF = 0x3F000000, kSixtyFour = 0x42800000, kOneTwentyEight = 0x43000000;

}  // namespace

// Init of the attracted particle: lifetime, random acceleration, start offset out along the
// angles, turned angles, alpha rate.
void F_001921E8(lifted::Context& c) {
  constexpr u32 kEntry = 0x001921E8;
  const u32 s = Lo(c, kA0);
  Frame frame(c, 112);
  W32(frame.Sp() + 96, c.fpr[20]);  // f20 saved; it holds the start distance across two calls
  const u32 p = R32(s + 72), e = R32(s + 68);
  W32(s + 20, 0);
  const u32 n = R16(p + 0);
  W16(s + 8, n);
  CallArgs(c, kEntry + 8, 0x0018A608, {s, 0});
  W32(s + 52, 0);
  W32(s + 56, 0);
  W32(s + 48, 0x001923A0);
  CallFrom(c, kEntry + 16, 0x0029E1B8);
  const u32 r1 = Lo(c, kV0) & 0xFFFFu;
  const u32 a = FloatAdd(R32(p + 16), FloatMul(R32(0x43F644), FloatMul(generated::FloatFromInt(r1), kSixteenBitFraction)));
  W32(s + 224, a);
  const u32 d = FloatMul(FloatMul(generated::FloatFromInt(n + n * n), a), kHalfF);
  CallArgs(c, kEntry + 24, 0x0018A648, {s + 96, s + 144});
  c.fpr[12] = d;
  CallArgs(c, kEntry + 32, 0x00276970, {s + 112, s + 96});
  CallArgs(c, kEntry + 40, 0x00276910, {s + 128, s + 128, s + 112});
  const u32 h = R32(0x43F648);
  const u32 yaw = FloatAdd(R32(s + 148), h), pitch = generated::FloatNeg(R32(s + 144));
  W32(s + 148, yaw);
  W32(s + 144, pitch);
  u32 shift = 0;
  if (generated::FloatValue(h) < generated::FloatValue(yaw)) {
    shift = R32(0x43F64C);
  } else if (generated::FloatValue(R32(0x43F650)) > generated::FloatValue(yaw)) {
    shift = R32(0x43F654);
  }
  W32(s + 148, FloatSub(yaw, shift));
  CallArgs(c, kEntry + 48, 0x0018A648, {s + 96, s + 144});
  CallFrom(c, kEntry + 56, 0x0029E1B8);
  const u32 r2 = Lo(c, kV0) & 0xFFFFu;
  const u32 rise = FloatAdd(FloatMul(FloatMul(generated::FloatFromInt(r2), kSixteenBitFraction), kSixtyFour), kOneTwentyEight);
  W32(s + 232, FloatDiv(rise, generated::FloatFromInt(R16(p + 0))));
  W32(s + 188, R32(e + 44));
}

// Per-frame update of the attracted particle: re-aimed at its point, faster each frame.
void F_001923A0(lifted::Context& c) {
  constexpr u32 kEntry = 0x001923A0;
  const u32 s = Lo(c, kA0);
  Frame frame(c, 80);
  const u32 speed = FloatAdd(R32(s + 20), R32(s + 224));
  W32(s + 20, speed);
  CallArgs(c, kEntry + 8, 0x00276940, {s + 96, R32(s + 76), s + 128});
  CallArgs(c, kEntry + 16, 0x002769E8, {s + 96, s + 96});
  c.fpr[12] = R32(s + 20);
  CallArgs(c, kEntry + 24, 0x00276970, {s + 112, s + 96});
  CallArgs(c, kEntry + 32, 0x00276910, {s + 128, s + 128, s + 112});
  W32(s + 188, FloatAdd(R32(s + 188), R32(s + 232)));
}

// Init of the converging particle: lifetime, random acceleration, start offset out along the
// angles, reversed angles and the direction toward the target, alpha rate.
void F_00192440(lifted::Context& c) {
  constexpr u32 kEntry = 0x00192440;
  const u32 s = Lo(c, kA0);
  Frame frame(c, 96);
  W32(frame.Sp() + 80, c.fpr[20]);  // f20 saved; it holds the start distance across a call
  const u32 p = R32(s + 72), e = R32(s + 68);
  W32(s + 20, 0);
  const u32 n = R16(p + 0);
  W32(s + 52, 0);
  W32(s + 56, 0);
  W16(s + 8, n);
  W32(s + 48, 0x001925E0);
  CallArgs(c, kEntry + 8, 0x0018A608, {s, 0});
  CallFrom(c, kEntry + 16, 0x0029E1B8);
  const u32 r1 = Lo(c, kV0) & 0xFFFFu;
  const u32 a = FloatAdd(R32(p + 16), FloatMul(R32(0x43F658), FloatMul(generated::FloatFromInt(r1), kSixteenBitFraction)));
  W32(s + 224, a);
  const u32 d = FloatMul(FloatMul(generated::FloatFromInt(n + n * n), a), kHalfF);
  CallArgs(c, kEntry + 24, 0x0018A648, {s + 112, s + 144});
  c.fpr[12] = d;
  CallArgs(c, kEntry + 32, 0x00276970, {s + 112, s + 112});
  const u32 h = R32(0x43F65C);
  const u32 yaw = FloatAdd(R32(s + 148), h), pitch = generated::FloatNeg(R32(s + 144));
  W32(s + 148, yaw);
  W32(s + 144, pitch);
  u32 wrapped = yaw;
  if (generated::FloatValue(yaw) > generated::FloatValue(h)) {
    wrapped = FloatSub(yaw, R32(0x43F660));
  } else if (generated::FloatValue(R32(0x43F664)) > generated::FloatValue(yaw)) {
    wrapped = FloatSub(yaw, R32(0x43F668));
  }
  W32(s + 148, wrapped);
  CallArgs(c, kEntry + 40, 0x0018A648, {s + 96, s + 144});
  CallFrom(c, kEntry + 48, 0x0029E1B8);
  const u32 r2 = Lo(c, kV0) & 0xFFFFu;
  const u32 rise = FloatAdd(FloatMul(FloatMul(generated::FloatFromInt(r2), kSixteenBitFraction), kSixtyFour), kOneTwentyEight);
  W32(s + 228, FloatDiv(rise, generated::FloatFromInt(R16(p + 0))));
  W32(s + 188, R32(e + 44));
}

// Per-frame update of the converging particle: faster each frame toward the target it follows.
void F_001925E0(lifted::Context& c) {
  constexpr u32 kEntry = 0x001925E0;
  const u32 s = Lo(c, kA0);
  Frame frame(c, 80);
  const u32 t = frame.Sp();
  const u32 speed = FloatAdd(R32(s + 20), R32(s + 224));
  W32(s + 20, speed);
  c.fpr[12] = speed;
  CallArgs(c, kEntry + 8, 0x00276970, {t, s + 96});
  CallArgs(c, kEntry + 16, 0x00276910, {s + 112, s + 112, t});
  CallArgs(c, kEntry + 24, 0x00276910, {s + 128, R32(s + 76), s + 112});
  W32(s + 188, FloatAdd(R32(s + 188), R32(s + 228)));
}

// Init of the keyed particle: motion set-up from the parameter record, alpha per frame of life,
// hit test off, the update routine installed.
void F_00192668(lifted::Context& c) {
  constexpr u32 kEntry = 0x00192668;
  const u32 e = Lo(c, kA0);
  Frame frame(c, 32);
  CallArgs(c, kEntry + 8, 0x00191E60, {e, R32(e + 68), R32(e + 72)});
  W32(e + 228, FloatDiv(R32(e + 188), generated::FloatFromInt(R16(e + 8))));
  CallArgs(c, kEntry + 16, 0x0018A608, {e, 0});
  W32(e + 56, 0);
  W32(e + 52, 0);
  W32(e + 48, 0x001926D8);
}

// Update of the keyed particle: the motion step, then the appearance step.
void F_001926D8(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  Frame frame(c, 48);
  // s0, s1 and ra are saved in the frame; the width of the saves is not recorded, so their low
  // doublewords are stored.
  W64(frame.Sp() + 0, c.gpr[lifted::kS0]);
  W64(frame.Sp() + 16, c.gpr[lifted::kS1]);
  W64(frame.Sp() + 32, c.gpr[lifted::kRa]);
  CallArgs(c, 0x001926D8 + 8, 0x001963E8, {e, R32(e + 72)});
  frame.Leave();
  PutArgs(c, {e, R32(e + 68)});
  lifted::TailCall(c, 0x00192718);
}

// Appearance step of the keyed particle: model of the animation step, scale and colour curves,
// then the spin step.
void F_00192718(lifted::Context& c) {
  constexpr u32 kEntry = 0x00192718;
  const u32 e = Lo(c, kA0), d = Lo(c, kA1);
  Frame frame(c, 96);
  const u32 sp = frame.Sp();
  // f20 is saved at sp+80; the slots of s0-s2 and ra are not recorded and are left unwritten.
  W32(sp + 80, c.fpr[20]);
  CallArgs(c, kEntry + 8, 0x001949A0, {e, d});
  const u32 step = Lo(c, kV0);
  CallArgs(c, kEntry + 16, 0x001949F8, {d, step});
  const u32 m = Lo(c, kV0);
  const u32 steps = R16(d + 8);
  const u32 pos = FloatDiv(generated::FloatFromInt(step), generated::FloatFromInt(steps - 1));
  W32(e + 4, 0x002F4D00 + 384 * m);
  W32(sp + 0, 2);
  c.fpr[12] = pos;
  CallArgs(c, kEntry + 24, 0x00194A50, {e + 160, d + 24, d + 80, d + 96, d + 112, steps, 0, 3});
  W32(sp + 0, 0);
  const u32 first = (R8(e + 2) & 4u) != 0 ? 3 : 0;
  c.fpr[12] = pos;
  CallArgs(c, kEntry + 32, 0x00194A50, {e + 176, d + 16, d + 32, d + 48, d + 64, R16(d + 8), first, 4});
  frame.Leave();
  PutArgs(c, {e});
  lifted::TailCall(c, 0x0018B0B8);
}

// Motion step of the keyed particle: moved by its velocity, the velocity rescaled to speed plus
// offset and bent along the two fixed axes of the game's data by the parameter record's weights.
void F_001963E8(lifted::Context& c) {
  constexpr u32 kEntry = 0x001963E8;
  const u32 e = Lo(c, kA0), p = Lo(c, kA1);
  Frame frame(c, 112);
  const u32 sp = frame.Sp();
  CallArgs(c, kEntry + 8, 0x00276910, {e + 128, e + 128, e + 112});
  c.fpr[12] = R32(e + 20);
  c.fpr[13] = R32(e + 24);
  CallArgs(c, kEntry + 16, 0x00192180, {e + 96, e + 112});
  c.fpr[12] = R32(p + 8);
  CallArgs(c, kEntry + 24, 0x00276970, {sp, 0x3CC440});
  CallArgs(c, kEntry + 32, 0x00276910, {e + 112, e + 112, sp});
  c.fpr[12] = R32(p + 12);
  CallArgs(c, kEntry + 40, 0x00276970, {sp + 16, 0x3CC430});
  CallArgs(c, kEntry + 48, 0x00276910, {e + 112, e + 112, sp + 16});
}

// The value at f12 of the polynomial through the a2 points (keys a0, values a1), Lagrange form.
void F_00194340(lifted::Context& c) {
  const u32 keys = Lo(c, kA0), values = Lo(c, kA1), x = c.fpr[12];
  const i32 n = SLo(c, kA2);
  u32 sum = 0;
  for (i32 i = 0; i < n; ++i) {
    u32 term = R32(values + 4 * static_cast<u32>(i));
    const u32 key_i = R32(keys + 4 * static_cast<u32>(i));
    for (i32 j = 0; j < n; ++j) {
      if (j == i) continue;
      const u32 key_j = R32(keys + 4 * static_cast<u32>(j));
      const u32 q = FloatDiv(FloatSub(x, key_j), FloatSub(key_i, key_j));
      term = FloatMul(q, term);
    }
    sum = FloatAdd(term, sum);
  }
  c.fpr[0] = sum;
}

namespace {

// lerp(a, b, f) through the guest routine, from the call site given.
u32 Lerp(lifted::Context& c, u32 site, u32 a, u32 b, u32 f) {
  c.fpr[12] = a;
  c.fpr[13] = b;
  c.fpr[14] = f;
  CallFrom(c, site, 0x001942E8);
  return c.fpr[0];
}

}  // namespace

// Evaluates channels t2 .. t3 - 1 of a key channel group at the curve position f12 in the curve
// mode given as the ninth argument, into the destination a0; v0 = 0.
void F_00194A50(lifted::Context& c) {
  constexpr u32 kEntry = 0x00194A50;
  const u32 dest = Lo(c, kA0), keys = Lo(c, kA1), starts = Lo(c, kA2), middles = Lo(c, kA3),
            ends = Lo(c, kT0);
  const u32 steps = Lo(c, kT1);
  const i32 first = SLo(c, kT2), last = SLo(c, kT3);
  const u32 p = c.fpr[12];
  const u32 mode = R32(Sp(c) + 0);
  // The routine's frame size is not given; ra and sp are kept and given back, no frame is opened.
  Frame frame(c, 0);
  const u32 d = FloatSub(generated::FloatFromInt(steps), kOne);
  for (i32 j = first; j < last; ++j) {
    const u32 uj = static_cast<u32>(j);
    const u32 m = FloatDiv(generated::FloatFromInt(R16(keys + 2 * uj)), d);
    const u32 start = R32(starts + 4 * uj), middle = R32(middles + 4 * uj), end = R32(ends + 4 * uj);
    const float mv = generated::FloatValue(m), pv = generated::FloatValue(p);
    u32 result;
    if (0.0f < mv && mv < 1.0f) {
      if (mode == 1) {
        c.fpr[12] = start;
        c.fpr[13] = middle;
        c.fpr[14] = end;
        c.fpr[15] = m;
        c.fpr[16] = p;
        CallFrom(c, kEntry + 8, 0x001942F8);
        result = c.fpr[0];
      } else if (mv > pv) {
        u32 f = FloatDiv(p, m);
        if (mode == 2) f = generated::FloatSqrt(f);
        result = Lerp(c, kEntry + 16, start, middle, f);
      } else {
        u32 f = FloatDiv(FloatSub(p, m), FloatSub(kOne, m));
        if (mode == 2) f = FloatMul(f, f);
        result = Lerp(c, kEntry + 24, middle, end, f);
      }
    } else {
      u32 f = p;
      if (mode == 2) f = mv <= 0.0f ? FloatMul(p, p) : generated::FloatSqrt(p);
      result = Lerp(c, kEntry + 32, start, end, f);
    }
    generated::Write32(dest + 4 * uj, result);
  }
  Set(c, kV0, 0);
}

// Advances the animation counter of the effect a0 and returns the step (v0) and the step count
// (v1) under the descriptor a1.
void F_001949A0(lifted::Context& c) {
  const u32 obj = Lo(c, kA0), desc = Lo(c, kA1);
  const u32 count = static_cast<u32>(generated::ReadU16(obj + kObjAnimCounter));
  generated::Write16(obj + kObjAnimCounter, static_cast<u16>(count + 1));
  const u32 per_step = static_cast<u32>(generated::ReadU16(desc + kDescFramesPerStep));
  const u32 q = per_step < 2 ? count : count / per_step;
  const u32 steps = static_cast<u32>(generated::ReadU16(desc + kDescStepCount));
  if (steps == 0) lifted::Trap(0x001949A0);
  Set(c, kV0, q % steps);
  Set(c, kV1, steps);
}

// The model number for step a1 of the descriptor a0: a non-repeating sequence holds on its last
// model.
void F_001949F8(lifted::Context& c) {
  const u32 desc = Lo(c, kA0);
  const i64 n = static_cast<i64>(c.gpr[kA1]);
  const u32 flags = static_cast<u32>(generated::ReadU8(desc + kDescFlags));
  const i32 models = static_cast<i32>(generated::ReadU16(desc + kDescModelCount));
  const i32 first = static_cast<i32>(generated::ReadU16(desc + kDescFirstModel));
  if ((flags & 2u) == 0 && n >= models) {
    Set(c, kV0, static_cast<u32>(first + models - 1));
    return;
  }
  const i32 d = models == 0 ? 1 : models;
  const i32 rem = static_cast<i32>(static_cast<u32>(c.gpr[kA1])) % d;
  Set(c, kV0, static_cast<u32>(first + rem));
}

namespace {

// Screen jitter overlay
constexpr u32 kBufferIndexWord = 0x44071C;   // GifPacketBuffer: index of the buffer to fill next
constexpr u32 kDisplayIndexWord = 0x440714;  // DoubleBufferSet index
constexpr u32 kPacketStartWords = 0x4407A0;  // two scratchpad buffer starts
constexpr u32 kOverlayRunsWord = 0x4409E0;
constexpr u32 kGridColumnsWord = 0x3CC63C, kGridRowsWord = 0x3CC65C;
constexpr u32 kGridTemplate = 0x3CC580, kGrid = 0x3CC670;
constexpr u32 kRegisterPacket = 0x1C97590, kTexturePacket = 0x1C975D0;
constexpr u64 kAdTagOne = 0x1000400000008001ull, kAdTagFour = 0x1000400000008004ull, kAdDescriptor = 0xE;
constexpr u64 kStripTag = 0x20AA400000008000ull, kStripRegisters = 0x43;
constexpr u32 kPacketRoom = 4080;
constexpr u32 kSendMain = 0x0010AA50, kSendScratch = 0x0010A980, kWaitIdle = 0x00281C38;
constexpr u32 kSetTest = 0x00110550, kSetAlpha = 0x001104A0;
constexpr u32 kGuestRand = 0x0029E1B8;
constexpr u32 kEndEffectRoutine = 0x0018A620;
constexpr u32 kTexture0 = 0x001943C0, kClearGrid = 0x00194450, kBuildGrid = 0x00194490;

// Opens a strip packet in the next buffer of the pair; the write position after its tag.
u32 OpenStripPacket(u32& start) {
  const u32 i = R32(kBufferIndexWord);
  start = R32(kPacketStartWords + 4 * i);
  W32(kBufferIndexWord, i == 0 ? 1 : 0);
  W64(start + 8, kStripRegisters);
  W64(start, 0);
  return start + 16;
}

}  // namespace

// v0 = the TEX0 value of the frame buffer shown (a0 = 0) or of the other one.
void F_001943C0(lifted::Context& c) {
  u32 i = R32(kDisplayIndexWord);
  if (Lo(c, kA0) != 0) i ^= 1u;
  c.gpr[kV0] = (static_cast<u64>(i) * 0x8C0u) | 0xE28028000ull;
}

// One GS register write (a0 = value, a1 = register) through its own static packet.
void F_001943F0(lifted::Context& c) {
  const u64 value = c.gpr[kA0], reg = c.gpr[kA1];
  Frame frame(c, 0);
  W64(kRegisterPacket, kAdTagOne);
  W64(kRegisterPacket + 8, kAdDescriptor);
  W64(kRegisterPacket + 16, value);
  W64(kRegisterPacket + 24, reg);
  CallArgs(c, 0x001943F0 + 8, kSendMain, {kRegisterPacket, 2});
}

// a1 quadwords from a0 (16-byte aligned) become copies of the grid's template quadword.
void F_00194450(lifted::Context& c) {
  const u32 dest = Lo(c, kA0) & ~15u;
  const i32 n = SLo(c, kA1);
  const Quad q = LoadQuad(kGridTemplate);
  for (i32 i = 0; i < n; ++i) StoreQuad(dest + 16 * static_cast<u32>(i), q);
}

// The grid's vertices at column step a0 and row step a1 with Z word a2, each texture coordinate
// moved at random by up to two texels; v0 = 0.
void F_00194490(lifted::Context& c) {
  constexpr u32 kEntry = 0x00194490;
  const i32 xs = SLo(c, kA0), ys = SLo(c, kA1);
  const u32 z = Lo(c, kA2);
  Frame frame(c, 0);
  u32 vertex = kGrid;
  for (i32 line = 0; line <= 448; line += ys) {
    for (i32 x = 0; x <= 640; x += xs) {
      CallFrom(c, kEntry + 8, kGuestRand);
      const i32 r1 = SLo(c, kV0);
      CallFrom(c, kEntry + 16, kGuestRand);
      const i32 r2 = SLo(c, kV0);
      W32(vertex + 16, static_cast<u32>(0x6C00 + 16 * x));
      W32(vertex + 20, static_cast<u32>(0x7900 + 8 * line));
      W32(vertex + 24, z);
      const i32 u = std::clamp(16 * x - 32 + r1 % 65, 0, 0x2800);
      const i32 v = std::clamp(8 * line - 32 + r2 % 65, 0, 0x1C00);
      W32(vertex + 0, static_cast<u32>(u));
      W32(vertex + 4, static_cast<u32>(v));
      vertex += 32;
    }
  }
  Set(c, kV0, 0);
}

// The screen jitter overlay: the frame buffer drawn back over the picture through a freshly
// jittered grid, half blended; v0 = the new run count.
void F_00194618(lifted::Context& c) {
  constexpr u32 kEntry = 0x00194618;
  // The frame size is not given; 16 bytes hold the stacked argument of the pixel-test call.
  Frame frame(c, 16);
  CallArgs(c, kEntry + 8, kTexture0, {0});
  const u64 tex0 = c.gpr[kV0];
  const i32 w = RS32(kGridColumnsWord), h = RS32(kGridRowsWord);
  // The trap instruction's own address is not given: raised at the entry.
  if (w == 0 || h == 0) lifted::Trap(kEntry);
  const i32 xs = 640 / w, ys = 448 / h;
  CallArgs(c, kEntry + 16, kClearGrid, {kGrid, static_cast<u32>((w + 1) * (h + 1) * 2)});
  CallArgs(c, kEntry + 24, kBuildGrid, {static_cast<u32>(xs), static_cast<u32>(ys), 0xFFFFFFFFu});
  W64(kTexturePacket, kAdTagFour);
  W64(kTexturePacket + 8, kAdDescriptor);
  W64(kTexturePacket + 16, 0);
  W64(kTexturePacket + 24, 0x7F);
  W64(kTexturePacket + 32, tex0);
  W64(kTexturePacket + 40, 0x06);
  W64(kTexturePacket + 48, 0x60);
  W64(kTexturePacket + 56, 0x14);
  W64(kTexturePacket + 64, 0);
  W64(kTexturePacket + 72, 0x08);
  CallArgs(c, kEntry + 32, kSendMain, {kTexturePacket, 5});
  W32(frame.Sp(), 1);  // TEST_1
  CallArgs(c, kEntry + 40, kSetTest, {0, 0, 0, 0, 0, 0, 1, 2});
  CallArgs(c, kEntry + 48, kSetAlpha, {0, 1, 2, 1, 64, 1});
  const u32 columns = static_cast<u32>(w + 1), band = columns * 64;
  u32 start = 0;
  u32 pos = OpenStripPacket(start);
  u32 n = 0, room = kPacketRoom;
  auto close = [&](u32 site) {
    W64(start, static_cast<u64>(n) | kStripTag);
    CallArgs(c, site, kWaitIdle, {0});
    CallArgs(c, site + 8, kSendScratch, {start, (pos - start) / 16});
  };
  for (u32 r = 0; r < static_cast<u32>(h); ++r) {
    for (u32 col = 0; col < columns; ++col) {
      for (u32 row : {r, r + 1}) {
        const u32 vertex = kGrid + 32 * (row * columns + col);
        StoreQuad(pos, LoadQuad(vertex));
        StoreQuad(pos + 16, LoadQuad(vertex + 16));
        pos += 32;
      }
    }
    n += 2 * columns;
    room -= band;
    if (room < band) {
      close(kEntry + 56);
      pos = OpenStripPacket(start);
      n = 0;
      room = kPacketRoom;
    }
  }
  if (n >= 1) close(kEntry + 72);
  const u32 runs = R32(kOverlayRunsWord) + 1;
  W32(kOverlayRunsWord, runs);
  Set(c, kV0, runs);
}

namespace {

// EffectObject
constexpr u32 kObjTravelX = 96, kObjTravelY = 100, kObjTravelZ = 104;
constexpr u32 kObjPitch = 144, kObjYaw = 148;
constexpr u32 kArcTangent = 0x002977B0;  // f0 = atan2(f12, f13)

// The pitch and yaw of the effect a0 from its direction of travel; each homing kind has its own
// copy at entry. The frame size is not given: ra and sp are kept and given back.
void AimAlongTravel(lifted::Context& c, u32 entry) {
  const u32 obj = Lo(c, kA0);
  Frame frame(c, 0);
  const u32 x = R32(obj + kObjTravelX), z = R32(obj + kObjTravelZ);
  const u32 h = generated::FloatSqrt(FloatAdd(FloatMul(x, x), FloatMul(z, z)));
  c.fpr[12] = R32(obj + kObjTravelY);
  c.fpr[13] = h;
  CallFrom(c, entry + 8, kArcTangent);
  generated::Write32(obj + kObjPitch, c.fpr[0]);
  c.fpr[12] = R32(obj + kObjTravelX);
  c.fpr[13] = R32(obj + kObjTravelZ);
  CallFrom(c, entry + 16, kArcTangent);
  generated::Write32(obj + kObjYaw, c.fpr[0]);
}

}  // namespace

void F_00195AA0(lifted::Context& c) { AimAlongTravel(c, 0x00195AA0); }
void F_00195E58(lifted::Context& c) { AimAlongTravel(c, 0x00195E58); }
void F_001961B8(lifted::Context& c) { AimAlongTravel(c, 0x001961B8); }

// Adds a timed entry of kind 0 at the world position of the effect a0 (by its placement mode),
// with the floats at a1, the lifetime a2 and the size f12; v0 = the slot index.
void F_00195510(lifted::Context& c) {
  constexpr u32 kEntry = 0x00195510;
  const u32 e = Lo(c, kA0), floats = Lo(c, kA1), size = c.fpr[12];
  const i64 life = static_cast<i64>(c.gpr[kA2]);
  if (life <= 0 || !(generated::FloatValue(size) > 0.0f)) return;
  Frame frame(c, 160);
  const u32 l = frame.Sp();
  const u32 mode = R8(e + 12);
  u32 position = e + 128;
  if ((mode & 0x80u) != 0) {
    position = R32(e + 32) + 48;
  } else if ((mode & 0x40u) != 0) {
    const u32 p = R32(0x43F740), q = R32(0x43F744);
    CallArgs(c, kEntry + 8, 0x001018C0, {l, 1});
    W32(l + 60, kOne);
    W32(l + 0, R32(e + 160));
    W32(l + 20, R32(e + 164));
    W32(l + 40, R32(e + 168));
    c.fpr[12] = ReduceAngle(R32(e + 152), p, q);
    CallArgs(c, kEntry + 16, 0x0028A900, {l, l});
    c.fpr[12] = ReduceAngle(generated::FloatNeg(R32(e + 144)), p, q);
    CallArgs(c, kEntry + 24, 0x0028A9A8, {l, l});
    c.fpr[12] = ReduceAngle(R32(e + 148), p, q);
    CallArgs(c, kEntry + 32, 0x0028AA50, {l, l});
    CallArgs(c, kEntry + 40, 0x0028A7B8, {l, l, e + 128});
    CallArgs(c, kEntry + 48, 0x00276810, {l, R32(e + 32), l});
    position = l + 48;
  }
  c.fpr[12] = size;
  c.fpr[13] = R32(floats + 0);
  c.fpr[14] = R32(floats + 4);
  c.fpr[15] = R32(floats + 8);
  CallArgs(c, kEntry + 56, 0x00124AA0, {3, 0, position, static_cast<u32>(life)});
}

// Sets the life of the effect a0 to 2; v0 = 2.
void F_001954F0(lifted::Context& c) {
  W16(Lo(c, kA0) + 8, 2);
  Set(c, kV0, 2);
}

// Turns the angles of the spinning effect a0 by its descriptor's steps and wraps each into the
// range held in the game's data.
void F_001956D8(lifted::Context& c) {
  constexpr u32 kEntry = 0x001956D8;
  constexpr u32 kRanges = 0x43F748;  // per angle: upper limit, step down, lower limit, step up
  const u32 e = Lo(c, kA0);
  // The frame size is not given; ra and sp are kept and given back.
  Frame frame(c, 0);
  const u32 d = R32(e + 68);
  CallArgs(c, kEntry + 8, 0x00276910, {e + 144, e + 144, d + 128});
  for (u32 i = 0; i < 3; ++i) {
    const u32 angle = e + 144 + 4 * i, range = kRanges + 16 * i;
    u32 a = R32(angle);
    if (generated::FloatValue(a) > generated::FloatValue(R32(range + 0))) {
      do {
        // The loop heads' own addresses are not given; the loops are charged at the entry.
        lifted::LoopHead(c, kEntry);
        a = FloatSub(a, R32(range + 4));
      } while (generated::FloatValue(a) > generated::FloatValue(R32(range + 0)));
      W32(angle, a);
    }
    a = R32(angle);
    if (generated::FloatValue(a) < generated::FloatValue(R32(range + 8))) {
      do {
        lifted::LoopHead(c, kEntry);
        a = FloatAdd(a, R32(range + 12));
      } while (generated::FloatValue(a) < generated::FloatValue(R32(range + 8)));
      W32(angle, a);
    }
  }
}

// Spawns the follow-up effect of the descriptor at the effect a0's position and angles and links
// it at +208; v0 = the child or 0.
void F_00195880(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  const u32 type = R16(R32(e + 68) + 30);
  if (type == 0) {
    Set(c, kV0, 0);
    return;
  }
  Frame frame(c, 48);
  W32(frame.Sp() + 0, 0);
  W32(frame.Sp() + 8, 0);
  CallArgs(c, 0x00195880 + 8, 0x0018AD38, {type, 0, 0, e + 128, e + 144, 0, 0, 0});
  const u32 child = Lo(c, kV0);
  W32(e + 208, child);
  Set(c, kV0, child);
}

namespace {

// The child linked at +208 moved onto the effect (with its angles when asked) and given 3 frames.
void CarryChild(lifted::Context& c, u32 entry, bool angles) {
  const u32 e = Lo(c, kA0);
  const u32 child = R32(e + 208);
  if (child == 0) return;
  Frame frame(c, 0);
  CallArgs(c, entry + 8, 0x00276440, {child + 128, e + 128});
  if (angles) CallArgs(c, entry + 16, 0x00276440, {child + 144, e + 144});
  W16(child + 8, 3);
  Set(c, kV0, 3);
}

}  // namespace

// Carries the child effect of a0 along: its position and 3 frames of life; v0 = 3.
void F_001958E0(lifted::Context& c) { CarryChild(c, 0x001958E0, false); }

// As F_001958E0, copying the angles too.
void F_00195A48(lifted::Context& c) { CarryChild(c, 0x00195A48, true); }

// Ends the child effect of a0 and clears both link words.
void F_00195918(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  const u32 child = R32(e + 208);
  if (child == 0) return;
  Frame frame(c, 0);
  CallArgs(c, 0x00195918 + 8, kEndEffectRoutine, {child, 0});
  W32(e + 192, 0);
  W32(e + 208, 0);
}

// Spawns a scene object at the effect a0's anchor point, turned by its angles; the id is the
// second of the two in the game's data when a1 is above 0. v0 = the object or 0.
void F_00195488(lifted::Context& c) {
  constexpr u32 kIds = 0x3CC518;
  const u32 e = Lo(c, kA0);
  const u32 s = static_cast<i64>(c.gpr[kA1]) > 0 ? 1 : 0;
  const i32 id = RS16(kIds + 4 * s);
  Frame frame(c, 32);
  W32(frame.Sp(), 0);
  CallArgs(c, 0x00195488 + 8, 0x001A16A8,
           {static_cast<u32>(id), static_cast<u32>(RS8(e + 44)), static_cast<u32>(RS8(e + 45)), 0, e + 80, e + 144, 0,
            0});
}

// a1 = (2, 2, distance to the record linked at +196 over 1.5, 1); f0 = the z stored.
void F_00195DF0(lifted::Context& c) {
  const u32 e = Lo(c, kA0), out = Lo(c, kA1);
  const u32 t = R32(e + 196);
  // The frame size is not given; ra and sp are kept and given back.
  Frame frame(c, 0);
  constexpr u32 kTwo = 0x40000000, kOneAndHalf = 0x3FC00000;
  W32(out + 8, kTwo);
  W32(out + 12, kOne);
  W32(out + 0, kTwo);
  W32(out + 4, kTwo);
  CallArgs(c, 0x00195DF0 + 8, 0x00123B28, {t + 128, e + 128});
  const u32 z = FloatDiv(c.fpr[0], kOneAndHalf);
  W32(out + 8, z);
  c.fpr[0] = z;
}

namespace {

// The z scale of a stretching effect from its extension: +168 = +224 / the descriptor's unit.
void StoreStretchScale(u32 e) {
  const u32 d = R32(e + 68);
  W32(e + 168, FloatDiv(R32(e + 224), R32(d + 104)));
}

}  // namespace

// Extend step of a stretching effect: moves it by its velocity and lengthens it up to the
// descriptor's largest extension.
void F_00195958(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  // The frame size is not given; ra and sp are kept and given back.
  Frame frame(c, 0);
  CallArgs(c, 0x00195958 + 8, 0x00276910, {e + 128, e + 128, e + 112});
  const u32 d = R32(e + 68);
  const u32 ext = FloatAdd(R32(e + 224), R32(e + 20));
  W32(e + 224, ext);
  const u32 largest = R32(d + 120);
  if (generated::FloatValue(ext) > generated::FloatValue(largest)) W32(e + 224, largest);
  StoreStretchScale(e);
}

// Retract step of a stretching effect: puts it back on its anchor and shortens it down to 0.
void F_001959D0(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  Frame frame(c, 0);
  CallArgs(c, 0x001959D0 + 8, 0x00276440, {e + 128, e + 80});
  const u32 ext = FloatSub(R32(e + 224), R32(e + 20));
  W32(e + 224, ext);
  if (generated::FloatValue(ext) < 0.0f) W32(e + 224, 0);
  StoreStretchScale(e);
}

namespace {

// EffectObject of the homing kinds
constexpr u32 kObjSpeed = 20;       // f32: speed per frame
constexpr u32 kObjSide1 = 44;       // s8
constexpr u32 kObjSide2 = 45;       // s8
constexpr u32 kObjParams = 72;      // u32: parameter record
constexpr u32 kObjLink = 76;        // u32: target body (pair) or pursued effect (single pursuit)
constexpr u32 kObjTravel = 96;      // Vector4
constexpr u32 kObjEndCopy = 80;     // Vector4: own position copied when hit
constexpr u32 kObjPosition = 128;   // Vector4
constexpr u32 kObjAngles = 144;     // f32 pitch, yaw
constexpr u32 kObjPursued = 192;    // u32: pursued effect
constexpr u32 kObjNoticed = 220;    // u32: 1 once the body was told
constexpr u32 kObjTracked = 224;    // Vector4: body centre last tracked; f32 distance (single)
constexpr u32 kObjDistance = 240;   // f32
constexpr u32 kObjHitArg = 42;      // u8: second argument of the hit routine
constexpr u32 kObjHitRoutine = 52;  // u32
// Parameter record
constexpr u32 kParamPasses = 2;   // u16: lead passes (pair) / hit chance in percent (single)
constexpr u32 kParamWeight = 12;  // f32: steering weight
// Body record
constexpr u32 kBodyState = 2;       // u16: bit value 4, no longer to be pursued
constexpr u32 kBodyNotice = 132;    // u32: notice routine
constexpr u32 kBodyNoticeAt = 316;  // f32: notice distance

constexpr u32 kBodyCentre = 0x00159D50, kLeadPoint = 0x00159DA0, kEffectSearch = 0x00158ED8;
constexpr u32 kSpreadDirection = 0x00156A08, kEndEffect = 0x0018A620, kRandom = 0x0029E1B8;
constexpr u32 kVecCopy = 0x00276440, kVecAdd = 0x00276910, kVecSub = 0x00276940, kVecScale = 0x00276970,
              kVecNormalise = 0x002769E8;

constexpr u32 kReach = 0x40A00000;        // 5.0f
constexpr u32 kSearchRange = 0x43480000;  // 200.0f
constexpr u32 kMaxPasses = 8;
constexpr i32 kChanceDivisor = 1638400;   // 100 << 14

// |x| from its three lanes, (x·x + y·y) + z·z.
u32 Length3(u32 x, u32 y, u32 z) {
  return generated::FloatSqrt(FloatAdd(FloatAdd(FloatMul(x, x), FloatMul(y, y)), FloatMul(z, z)));
}
u32 LengthAt(u32 v) { return Length3(R32(v), R32(v + 4), R32(v + 8)); }

// The frame of a steering routine. Its size and layout are not given; the vectors it keeps are
// laid here: S, the body centre C, its motion V and the lead point A.
constexpr u32 kSteerFrame = 64;
constexpr u32 kS = 0, kC = 16, kV = 32, kA = 48;

struct PairSteering {
  u32 entry;
  bool jitter;          // the aim direction gets a random jitter
  u32 jitter_spread;    // guest address of the float
  u32 search_limit;     // guest address of the float
  u32 wander_spread;    // guest address of the float
  u32 budget_point;     // after a link is cleared
};

// Steering toward a target body, switching to a targetable effect found in front; see F_00195ED0.
void SteerPair(lifted::Context& c, const PairSteering& k) {
  const u32 e = Lo(c, kA0);
  Frame frame(c, kSteerFrame);
  const u32 sp = frame.Sp(), s = sp + kS, cp = sp + kC, v = sp + kV, a = sp + kA;
  CallSites sites(k.entry + 8);
  const u32 site_sub_l = sites.Next(), site_end_e = sites.Next(), site_end_l = sites.Next(),
            site_centre = sites.Next(), site_motion = sites.Next(), site_lead = sites.Next(),
            site_copy = sites.Next(), site_aim = sites.Next(), site_jitter = k.jitter ? sites.Next() : 0,
            site_notice = sites.Next(), site_search = sites.Next(), site_wander = sites.Next(),
            site_norm_s = sites.Next(), site_scale = sites.Next(), site_add = sites.Next(),
            site_norm_d = sites.Next();
  const u32 l = R32(e + kObjPursued), t = R32(e + kObjLink), p = R32(e + kObjParams);
  bool wander = false;
  if (l != 0) {
    if (RS16(l) == 0) {
      W32(e + kObjPursued, 0);
      lifted::LoopHead(c, k.budget_point);
      wander = true;
    } else {
      CallArgs(c, site_sub_l, kVecSub, {s, l + kObjPosition, e + kObjPosition});
      const u32 d = LengthAt(s);
      W32(e + kObjDistance, d);
      if (generated::FloatValue(d) <= generated::FloatValue(kReach)) {
        CallArgs(c, site_end_e, kEndEffect, {e, 0});
        CallArgs(c, site_end_l, kEndEffect, {l, 0});
      }
    }
  } else if (t == 0) {
    wander = true;
  } else if ((R16(t + kBodyState) & 4u) != 0) {
    W32(e + kObjLink, 0);
    lifted::LoopHead(c, k.budget_point);
    wander = true;
  } else {
    CallArgs(c, site_centre, kBodyCentre, {cp, t});
    CallArgs(c, site_motion, kVecSub, {v, cp, e + kObjTracked});
    u32 n = R16(p + kParamPasses);
    if (n > kMaxPasses) n = kMaxPasses;
    PutArgs(c, {a, 0, cp, v, e + kObjPosition, n});
    c.fpr[12] = R32(e + kObjSpeed);
    CallFrom(c, site_lead, kLeadPoint);
    CallArgs(c, site_copy, kVecCopy, {e + kObjTracked, cp});
    CallArgs(c, site_aim, kVecSub, {s, a, e + kObjPosition});
    if (k.jitter) {
      c.fpr[12] = R32(k.jitter_spread);
      c.fpr[13] = R32(k.jitter_spread);
      CallArgs(c, site_jitter, kSpreadDirection, {s, s});
    }
    const u32 pos = e + kObjPosition;
    const u32 d = Length3(FloatSub(R32(cp), R32(pos)), FloatSub(R32(cp + 4), R32(pos + 4)),
                          FloatSub(R32(cp + 8), R32(pos + 8)));
    W32(e + kObjDistance, d);
    if (R32(e + kObjNoticed) == 0 && generated::FloatValue(R32(t + kBodyNoticeAt)) >= generated::FloatValue(d)) {
      W32(e + kObjNoticed, 1);
      const u32 notice = R32(t + kBodyNotice);
      if (notice != 0) CallArgs(c, site_notice, notice, {t, 1, e});
    }
    c.fpr[12] = kSearchRange;
    c.fpr[13] = R32(k.search_limit);
    c.fpr[14] = R32(k.search_limit);
    CallArgs(c, site_search, kEffectSearch,
             {e + kObjPosition, e + kObjAngles, static_cast<u32>(RS8(e + kObjSide1)),
              static_cast<u32>(RS8(e + kObjSide2))});
    const u32 found = Lo(c, kV0);
    if (found != 0) {
      W32(e + kObjPursued, found);
      W32(e + kObjLink, 0);
    }
  }
  if (wander) {
    c.fpr[12] = R32(k.wander_spread);
    c.fpr[13] = R32(k.wander_spread);
    CallArgs(c, site_wander, kSpreadDirection, {s, e + kObjTravel});
  }
  CallArgs(c, site_norm_s, kVecNormalise, {s, s});
  c.fpr[12] = R32(p + kParamWeight);
  CallArgs(c, site_scale, kVecScale, {s, s});
  CallArgs(c, site_add, kVecAdd, {e + kObjTravel, e + kObjTravel, s});
  CallArgs(c, site_norm_d, kVecNormalise, {e + kObjTravel, e + kObjTravel});
}

}  // namespace

// Homing steering of the body-seeking kind without aim jitter.
void F_00195B18(lifted::Context& c) {
  SteerPair(c, {.entry = 0x00195B18,
                .jitter = false,
                .jitter_spread = 0,
                .search_limit = 0x0043F778,
                .wander_spread = 0x0043F77C,
                .budget_point = 0x00195D70});
}

// Homing steering of the body-seeking kind with aim jitter.
void F_00195ED0(lifted::Context& c) {
  SteerPair(c, {.entry = 0x00195ED0,
                .jitter = true,
                .jitter_spread = 0x0043F780,
                .search_limit = 0x0043F784,
                .wander_spread = 0x0043F788,
                .budget_point = 0x0019613C});
}

// Pursuit of one effect named at spawn with a hit chance on reaching it; wanders once it is lost.
void F_00196230(lifted::Context& c) {
  constexpr u32 kEntry = 0x00196230;
  constexpr u32 kWanderSpread = 0x0043F78C;
  const u32 e = Lo(c, kA0);
  Frame frame(c, kSteerFrame);
  const u32 s = frame.Sp() + kS;
  CallSites sites(kEntry + 8);
  const u32 site_sub = sites.Next(), site_rand = sites.Next(), site_end = sites.Next(), site_copy = sites.Next(),
            site_hit = sites.Next(), site_wander = sites.Next(), site_norm_s = sites.Next(),
            site_snap = sites.Next(), site_scale = sites.Next(), site_add = sites.Next(),
            site_norm_d = sites.Next();
  const u32 l = R32(e + kObjLink), p = R32(e + kObjParams);
  bool wander = true;
  if (l != 0) {
    if (RS16(l) != 0) {
      CallArgs(c, site_sub, kVecSub, {s, l + kObjPosition, e + kObjPosition});
      const u32 d = LengthAt(s);
      W32(e + kObjTracked, d);
      if (generated::FloatValue(d) > generated::FloatValue(kReach)) {
        wander = false;
      } else {
        CallFrom(c, site_rand, kRandom);
        const i32 r = (SLo(c, kV0) % kChanceDivisor) >> 14;
        if (r < static_cast<i32>(R16(p + kParamPasses))) {
          CallArgs(c, site_end, kEndEffect, {e, 0});
          CallArgs(c, site_copy, kVecCopy, {l + kObjEndCopy, l + kObjPosition});
          const u32 hit = R32(l + kObjHitRoutine);
          if (hit != 0) CallArgs(c, site_hit, hit, {l, R8(l + kObjHitArg)});
          wander = false;
        }
      }
    }
    if (wander) {
      W32(e + kObjLink, 0);
      lifted::LoopHead(c, 0x0019635C);
    }
  }
  if (wander) {
    c.fpr[12] = R32(kWanderSpread);
    c.fpr[13] = R32(kWanderSpread);
    CallArgs(c, site_wander, kSpreadDirection, {s, e + kObjTravel});
  }
  CallArgs(c, site_norm_s, kVecNormalise, {s, s});
  if (l != 0) {
    CallArgs(c, site_snap, kVecNormalise, {e + kObjTravel, s});
    return;
  }
  c.fpr[12] = R32(p + kParamWeight);
  CallArgs(c, site_scale, kVecScale, {s, s});
  CallArgs(c, site_add, kVecAdd, {e + kObjTravel, e + kObjTravel, s});
  CallArgs(c, site_norm_d, kVecNormalise, {e + kObjTravel, e + kObjTravel});
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001921E8, F_001921E8, nullptr, 440},
    {0x001923A0, F_001923A0, nullptr, 160},
    {0x00192440, F_00192440, nullptr, 416},
    {0x001925E0, F_001925E0, nullptr, 136},
    {0x00192668, F_00192668, nullptr, 112},
    {0x001926D8, F_001926D8, nullptr, 64},
    {0x00192718, F_00192718, nullptr, 296},
    {0x001942E8, F_001942E8, nullptr, 16},
    {0x001942F8, F_001942F8, nullptr, 72},
    {0x00194340, F_00194340, nullptr, 128},
    {0x001943C0, F_001943C0, nullptr, 48},
    {0x001943F0, F_001943F0, nullptr, 96},
    {0x00194450, F_00194450, nullptr, 64},
    {0x00194490, F_00194490, nullptr, 392},
    {0x00194618, F_00194618, nullptr, 904},
    {0x001949A0, F_001949A0, nullptr, 88},
    {0x001949F8, F_001949F8, nullptr, 88},
    {0x00194A50, F_00194A50, nullptr, 680},
    {0x00195488, F_00195488, nullptr, 104},
    {0x001954F0, F_001954F0, nullptr, 32},
    {0x00195510, F_00195510, nullptr, 456},
    {0x001956D8, F_001956D8, nullptr, 424},
    {0x00195880, F_00195880, nullptr, 96},
    {0x001958E0, F_001958E0, nullptr, 56},
    {0x00195918, F_00195918, nullptr, 64},
    {0x00195958, F_00195958, nullptr, 120},
    {0x001959D0, F_001959D0, nullptr, 120},
    {0x00195A48, F_00195A48, nullptr, 88},
    {0x00195AA0, F_00195AA0, nullptr, 120},
    {0x00195B18, F_00195B18, nullptr, 728},
    {0x00195DF0, F_00195DF0, nullptr, 104},
    {0x00195E58, F_00195E58, nullptr, 120},
    {0x00195ED0, F_00195ED0, nullptr, 744},
    {0x001961B8, F_001961B8, nullptr, 120},
    {0x00196230, F_00196230, nullptr, 440},
    {0x001963E8, F_001963E8, nullptr, 176},
};
