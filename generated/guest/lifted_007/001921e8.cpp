// Effect objects, second share (guest 0x1921e8-0x1964c8), translated: the three-key channel
// curves (linear interpolation, the three-point curve, the polynomial interpolator and the group
// evaluation) and the animation step of an effect record with the model number of a step, which
// the effect handlers call once per frame, the aim angles of the homing kinds from their
// direction of travel and the homing steering of those kinds, the screen jitter overlay, a scene
// object at an effect's anchor point, the vector from the distance to a linked record, the extend
// and retract steps of a stretching effect, the spinning effect with its carried child and a
// timed entry at an effect's world position, the attracted and converging particles, the keyed
// particle, the smooth and linear keyframed model effects, the gun pod, the trailing homing
// projectile, the drifting particle and the dispenser with the hit routine it shares with the
// gun pod.
//
// How these functions are written:
//  - Arguments and results are in the ABI registers; 32-bit results are sign-extended.
//  - Record fields are read and written by byte offset with the guest instruction's width and
//    signedness (the counter and the descriptor's counts are unsigned halfwords, the flag byte an
//    unsigned byte).
//  - The step routine divides by the descriptor's step count; a count of 0 raises the guest's
//    divide-by-zero trap. The trap instruction's own address is not known for this routine, so
//    it is raised at the routine's entry address.
//  - The steering routines keep their vectors in a frame of their own; its size and layout are not
//    recorded, so a 64-byte frame holds them. Distances are summed (x·x + y·y) + z·z.
//  - Where a routine's frame size is not recorded, the frame is 32 bytes (enough for the stack
//    argument words it writes) or none.
//  - Loops whose heads are not recorded (the angle wraps of the gun pod and the dispenser, the
//    release loop of a hit with release) are charged at the routine's entry; the keyframed step
//    charges its known heads.
//  - The gun pod's shot divides by its shot interval; an interval of 0 raises the guest's
//    divide-by-zero trap at the routine's entry (the trap instruction's address is not known).
//  - A length is the inline EE square root; the guest square-root routine that the gun pod and
//    the keyframed step call only on a result that is not a number is never reached under the EE
//    rules.
#include <algorithm>
#include <array>

#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// EffectObject
constexpr u32 kObjAnimCounter = 64;  // u16: frames run so far
// EffectDescriptor
constexpr u32 kDescFlags = 4;          // u8: bit 1 set, the model sequence repeats
constexpr u32 kDescStepCount = 8;      // u16: steps S of the animation
constexpr u32 kDescFramesPerStep = 10; // u16: 0 and 1 both mean one frame per step
constexpr u32 kDescFirstModel = 12;    // u16
constexpr u32 kDescModelCount = 14;    // u16

constexpr u32 kOne = 0x3F800000;  // 1.0f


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
  const u32 s = Lo(c, kA0);
  Frame frame(c, 112);
  W32(frame.Sp() + 96, c.fpr[20]);  // f20 saved; it holds the start distance across two calls
  const u32 p = R32(s + 72), e = R32(s + 68);
  W32(s + 20, 0);
  const u32 n = R16(p + 0);
  W16(s + 8, n);
  CallArgs(c, game::kAttractInit + 8, game::kSetContactMode, {s, 0});
  W32(s + 52, 0);
  W32(s + 56, 0);
  W32(s + 48, 0x001923A0);
  const u32 r1 = RandomDraw(c, game::kAttractInit + 16) & 0xFFFFu;
  const u32 a =
      FloatAdd(R32(p + 16), FloatMul(R32(0x43F644), FloatMul(generated::FloatFromInt(r1), kSixteenBitFraction)));
  W32(s + 224, a);
  const u32 d = FloatMul(FloatMul(generated::FloatFromInt(n + n * n), a), kHalfF);
  CallArgs(c, game::kAttractInit + 24, game::kDirectionOfAngles, {s + 96, s + 144});
  c.fpr[12] = d;
  CallArgs(c, game::kAttractInit + 32, game::kScale, {s + 112, s + 96});
  CallArgs(c, game::kAttractInit + 40, game::kAdd, {s + 128, s + 128, s + 112});
  const u32 h = R32(0x43F648);
  const u32 yaw = FloatAdd(R32(s + 148), h), pitch = generated::FloatNeg(R32(s + 144));
  W32(s + 148, yaw);
  W32(s + 144, pitch);
  u32 shift = 0;
  if (FloatBelow(h, yaw)) {
    shift = R32(0x43F64C);
  } else if (FloatAbove(R32(0x43F650), yaw)) {
    shift = R32(0x43F654);
  }
  W32(s + 148, FloatSub(yaw, shift));
  CallArgs(c, game::kAttractInit + 48, game::kDirectionOfAngles, {s + 96, s + 144});
  const u32 r2 = RandomDraw(c, game::kAttractInit + 56) & 0xFFFFu;
  const u32 rise =
      FloatAdd(FloatMul(FloatMul(generated::FloatFromInt(r2), kSixteenBitFraction), kSixtyFour), kOneTwentyEight);
  W32(s + 232, FloatDiv(rise, generated::FloatFromInt(R16(p + 0))));
  W32(s + 188, R32(e + 44));
}

// Per-frame update of the attracted particle: re-aimed at its point, faster each frame.
void F_001923A0(lifted::Context& c) {
  const u32 s = Lo(c, kA0);
  Frame frame(c, 80);
  const u32 speed = FloatAdd(R32(s + 20), R32(s + 224));
  W32(s + 20, speed);
  CallArgs(c, game::kAttractUpdate + 8, game::kVectorSub, {s + 96, R32(s + 76), s + 128});
  CallArgs(c, game::kAttractUpdate + 16, game::kNormalise, {s + 96, s + 96});
  c.fpr[12] = R32(s + 20);
  CallArgs(c, game::kAttractUpdate + 24, game::kScale, {s + 112, s + 96});
  CallArgs(c, game::kAttractUpdate + 32, game::kAdd, {s + 128, s + 128, s + 112});
  W32(s + 188, FloatAdd(R32(s + 188), R32(s + 232)));
}

// Init of the converging particle: lifetime, random acceleration, start offset out along the
// angles, reversed angles and the direction toward the target, alpha rate.
void F_00192440(lifted::Context& c) {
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
  CallArgs(c, game::kConvergingParticleInit + 8, game::kSetContactMode, {s, 0});
  const u32 r1 = RandomDraw(c, game::kConvergingParticleInit + 16) & 0xFFFFu;
  const u32 a =
      FloatAdd(R32(p + 16), FloatMul(R32(0x43F658), FloatMul(generated::FloatFromInt(r1), kSixteenBitFraction)));
  W32(s + 224, a);
  const u32 d = FloatMul(FloatMul(generated::FloatFromInt(n + n * n), a), kHalfF);
  CallArgs(c, game::kConvergingParticleInit + 24, game::kDirectionOfAngles, {s + 112, s + 144});
  c.fpr[12] = d;
  CallArgs(c, game::kConvergingParticleInit + 32, game::kScale, {s + 112, s + 112});
  const u32 h = R32(0x43F65C);
  const u32 yaw = FloatAdd(R32(s + 148), h), pitch = generated::FloatNeg(R32(s + 144));
  W32(s + 148, yaw);
  W32(s + 144, pitch);
  u32 wrapped = yaw;
  if (FloatAbove(yaw, h)) {
    wrapped = FloatSub(yaw, R32(0x43F660));
  } else if (FloatAbove(R32(0x43F664), yaw)) {
    wrapped = FloatSub(yaw, R32(0x43F668));
  }
  W32(s + 148, wrapped);
  CallArgs(c, game::kConvergingParticleInit + 40, game::kDirectionOfAngles, {s + 96, s + 144});
  const u32 r2 = RandomDraw(c, game::kConvergingParticleInit + 48) & 0xFFFFu;
  const u32 rise =
      FloatAdd(FloatMul(FloatMul(generated::FloatFromInt(r2), kSixteenBitFraction), kSixtyFour), kOneTwentyEight);
  W32(s + 228, FloatDiv(rise, generated::FloatFromInt(R16(p + 0))));
  W32(s + 188, R32(e + 44));
}

// Per-frame update of the converging particle: faster each frame toward the target it follows.
void F_001925E0(lifted::Context& c) {
  const u32 s = Lo(c, kA0);
  Frame frame(c, 80);
  const u32 t = frame.Sp();
  const u32 speed = FloatAdd(R32(s + 20), R32(s + 224));
  W32(s + 20, speed);
  c.fpr[12] = speed;
  CallArgs(c, game::kConvergingParticleUpdate + 8, game::kScale, {t, s + 96});
  CallArgs(c, game::kConvergingParticleUpdate + 16, game::kAdd, {s + 112, s + 112, t});
  CallArgs(c, game::kConvergingParticleUpdate + 24, game::kAdd, {s + 128, R32(s + 76), s + 112});
  W32(s + 188, FloatAdd(R32(s + 188), R32(s + 228)));
}

// Init of the keyed particle: motion set-up from the parameter record, alpha per frame of life,
// hit test off, the update routine installed.
void F_00192668(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  Frame frame(c, 32);
  CallArgs(c, game::kKeyedParticleInit + 8, game::kMotionSetUp, {e, R32(e + 68), R32(e + 72)});
  W32(e + 228, FloatDiv(R32(e + 188), generated::FloatFromInt(R16(e + 8))));
  CallArgs(c, game::kKeyedParticleInit + 16, game::kSetContactMode, {e, 0});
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
  CallArgs(c, 0x001926D8 + 8, game::kKeyedParticleMotion, {e, R32(e + 72)});
  frame.Leave();
  PutArgs(c, {e, R32(e + 68)});
  lifted::TailCall(c, game::kKeyedParticleLook);
}

// Appearance step of the keyed particle: model of the animation step, scale and colour curves,
// then the spin step.
void F_00192718(lifted::Context& c) {
  const u32 e = Lo(c, kA0), d = Lo(c, kA1);
  Frame frame(c, 96);
  const u32 sp = frame.Sp();
  // f20 is saved at sp+80; the slots of s0-s2 and ra are not recorded and are left unwritten.
  W32(sp + 80, c.fpr[20]);
  CallArgs(c, game::kKeyedParticleLook + 8, game::kAnimationFrame, {e, d});
  const u32 step = Lo(c, kV0);
  CallArgs(c, game::kKeyedParticleLook + 16, game::kModelIndex, {d, step});
  const u32 m = Lo(c, kV0);
  const u32 steps = R16(d + 8);
  const u32 pos = FloatDiv(generated::FloatFromInt(step), generated::FloatFromInt(steps - 1));
  W32(e + 4, 0x002F4D00 + 384 * m);
  W32(sp + 0, 2);
  c.fpr[12] = pos;
  CallArgs(c, game::kKeyedParticleLook + 24, game::kKeyed, {e + 160, d + 24, d + 80, d + 96, d + 112, steps, 0, 3});
  W32(sp + 0, 0);
  const u32 first = (R8(e + 2) & 4u) != 0 ? 3 : 0;
  c.fpr[12] = pos;
  CallArgs(c, game::kKeyedParticleLook + 32, game::kKeyed,
           {e + 176, d + 16, d + 32, d + 48, d + 64, R16(d + 8), first, 4});
  frame.Leave();
  PutArgs(c, {e});
  lifted::TailCall(c, game::kSpinStep);
}

// Motion step of the keyed particle: moved by its velocity, the velocity rescaled to speed plus
// offset and bent along the two fixed axes of the game's data by the parameter record's weights.
void F_001963E8(lifted::Context& c) {
  const u32 e = Lo(c, kA0), p = Lo(c, kA1);
  Frame frame(c, 112);
  const u32 sp = frame.Sp();
  CallArgs(c, game::kKeyedParticleMotion + 8, game::kAdd, {e + 128, e + 128, e + 112});
  c.fpr[12] = R32(e + 20);
  c.fpr[13] = R32(e + 24);
  CallArgs(c, game::kKeyedParticleMotion + 16, game::kReaim, {e + 96, e + 112});
  c.fpr[12] = R32(p + 8);
  CallArgs(c, game::kKeyedParticleMotion + 24, game::kScale, {sp, 0x3CC440});
  CallArgs(c, game::kKeyedParticleMotion + 32, game::kAdd, {e + 112, e + 112, sp});
  c.fpr[12] = R32(p + 12);
  CallArgs(c, game::kKeyedParticleMotion + 40, game::kScale, {sp + 16, 0x3CC430});
  CallArgs(c, game::kKeyedParticleMotion + 48, game::kAdd, {e + 112, e + 112, sp + 16});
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
  const u32 dest = Lo(c, kA0), keys = Lo(c, kA1), starts = Lo(c, kA2), middles = Lo(c, kA3),
            ends = Lo(c, kT0);
  const u32 steps = Lo(c, kT1);
  const i32 first = SLo(c, kT2), last = SLo(c, kT3);
  const u32 p = c.fpr[12];
  const u32 mode = R32(Sp(c) + 0);
  // The routine's frame size is not known; ra and sp are kept and given back, no frame is opened.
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
        CallFrom(c, game::kKeyed + 8, 0x001942F8);
        result = c.fpr[0];
      } else if (mv > pv) {
        u32 f = FloatDiv(p, m);
        if (mode == 2) f = generated::FloatSqrt(f);
        result = Lerp(c, game::kKeyed + 16, start, middle, f);
      } else {
        u32 f = FloatDiv(FloatSub(p, m), FloatSub(kOne, m));
        if (mode == 2) f = FloatMul(f, f);
        result = Lerp(c, game::kKeyed + 24, middle, end, f);
      }
    } else {
      u32 f = p;
      if (mode == 2) f = mv <= 0.0f ? FloatMul(p, p) : generated::FloatSqrt(p);
      result = Lerp(c, game::kKeyed + 32, start, end, f);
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
  if (steps == 0) lifted::Trap(game::kAnimationFrame);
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
constexpr u32 kOverlayRunsWord = 0x4409E0;
constexpr u32 kGridColumnsWord = 0x3CC63C, kGridRowsWord = 0x3CC65C;
constexpr u32 kRegisterPacket = 0x1C97590, kTexturePacket = 0x1C975D0;
constexpr u64 kAdTagOne = 0x1000400000008001ull, kAdTagFour = 0x1000400000008004ull, kAdDescriptor = 0xE;
constexpr u64 kStripTag = 0x20AA400000008000ull, kStripRegisters = 0x43;
constexpr u32 kPacketRoom = 4080;

// Opens a strip packet in the next buffer of the pair; the write position after its tag.
u32 OpenStripPacket(u32& start) {
  // game::kBufferIndex: GifPacketBuffer: index of the buffer to fill next
  const u32 i = R32(game::kBufferIndex);
  // game::kBufferStarts: two scratchpad buffer starts
  start = R32(game::kBufferStarts + 4 * i);
  W32(game::kBufferIndex, i == 0 ? 1 : 0);
  W64(start + 8, kStripRegisters);
  W64(start, 0);
  return start + 16;
}

}  // namespace

// v0 = the TEX0 value of the frame buffer shown (a0 = 0) or of the other one.
void F_001943C0(lifted::Context& c) {
  // game::kDoubleBufferIndex1: DoubleBufferSet index
  u32 i = R32(game::kDoubleBufferIndex1);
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
  CallArgs(c, 0x001943F0 + 8, game::kSendMain, {kRegisterPacket, 2});
}

// a1 quadwords from a0 (16-byte aligned) become copies of the grid's template quadword.
void F_00194450(lifted::Context& c) {
  const u32 dest = Lo(c, kA0) & ~15u;
  const i32 n = SLo(c, kA1);
  const Quad q = LoadQuad(game::kGridTemplate);
  for (i32 i = 0; i < n; ++i) StoreQuad(dest + 16 * static_cast<u32>(i), q);
}

// The grid's vertices at column step a0 and row step a1 with Z word a2, each texture coordinate
// moved at random by up to two texels; v0 = 0.
void F_00194490(lifted::Context& c) {
  const i32 xs = SLo(c, kA0), ys = SLo(c, kA1);
  const u32 z = Lo(c, kA2);
  Frame frame(c, 0);
  u32 vertex = game::kGrid3CC670;
  for (i32 line = 0; line <= 448; line += ys) {
    for (i32 x = 0; x <= 640; x += xs) {
      const i32 r1 = SignedDraw(c, game::kBuildGrid + 8);
      const i32 r2 = SignedDraw(c, game::kBuildGrid + 16);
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
  // The frame size is not known; 16 bytes hold the stacked argument of the pixel-test call.
  Frame frame(c, 16);
  CallArgs(c, game::kJitterOverlay + 8, game::kTexture0, {0});
  const u64 tex0 = c.gpr[kV0];
  const i32 w = RS32(kGridColumnsWord), h = RS32(kGridRowsWord);
  // The trap instruction's own address is not known: raised at the entry.
  if (w == 0 || h == 0) lifted::Trap(game::kJitterOverlay);
  const i32 xs = 640 / w, ys = 448 / h;
  CallArgs(c, game::kJitterOverlay + 16, game::kClearGrid,
           {game::kGrid3CC670, static_cast<u32>((w + 1) * (h + 1) * 2)});
  CallArgs(c, game::kJitterOverlay + 24, game::kBuildGrid, {static_cast<u32>(xs), static_cast<u32>(ys), 0xFFFFFFFFu});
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
  CallArgs(c, game::kJitterOverlay + 32, game::kSendMain, {kTexturePacket, 5});
  W32(frame.Sp(), 1);  // TEST_1
  CallArgs(c, game::kJitterOverlay + 40, game::kSetPixelTest, {0, 0, 0, 0, 0, 0, 1, 2});
  CallArgs(c, game::kJitterOverlay + 48, game::kAlphaPreset, {0, 1, 2, 1, 64, 1});
  const u32 columns = static_cast<u32>(w + 1), band = columns * 64;
  u32 start = 0;
  u32 pos = OpenStripPacket(start);
  u32 n = 0, room = kPacketRoom;
  auto close = [&](u32 site) {
    W64(start, static_cast<u64>(n) | kStripTag);
    CallArgs(c, site, game::kSync, {0});
    CallArgs(c, site + 8, game::kGifSend, {start, (pos - start) / 16});
  };
  for (u32 r = 0; r < static_cast<u32>(h); ++r) {
    for (u32 col = 0; col < columns; ++col) {
      for (u32 row : {r, r + 1}) {
        const u32 vertex = game::kGrid3CC670 + 32 * (row * columns + col);
        StoreQuad(pos, LoadQuad(vertex));
        StoreQuad(pos + 16, LoadQuad(vertex + 16));
        pos += 32;
      }
    }
    n += 2 * columns;
    room -= band;
    if (room < band) {
      close(game::kJitterOverlay + 56);
      pos = OpenStripPacket(start);
      n = 0;
      room = kPacketRoom;
    }
  }
  if (n >= 1) close(game::kJitterOverlay + 72);
  const u32 runs = R32(kOverlayRunsWord) + 1;
  W32(kOverlayRunsWord, runs);
  Set(c, kV0, runs);
}

namespace {

// EffectObject
constexpr u32 kObjTravelX = 96, kObjTravelY = 100, kObjTravelZ = 104;
constexpr u32 kObjPitch = 144, kObjYaw = 148;

// The pitch and yaw of the effect a0 from its direction of travel; each homing kind has its own
// copy at entry. The frame size is not known: ra and sp are kept and given back.
void AimAlongTravel(lifted::Context& c, u32 entry) {
  const u32 obj = Lo(c, kA0);
  Frame frame(c, 0);
  const u32 x = R32(obj + kObjTravelX), z = R32(obj + kObjTravelZ);
  const u32 h = generated::FloatSqrt(FloatAdd(FloatMul(x, x), FloatMul(z, z)));
  c.fpr[12] = R32(obj + kObjTravelY);
  c.fpr[13] = h;
  // game::kAtan2: f0 = atan2(f12, f13)
  CallFrom(c, entry + 8, game::kAtan2);
  generated::Write32(obj + kObjPitch, c.fpr[0]);
  c.fpr[12] = R32(obj + kObjTravelX);
  c.fpr[13] = R32(obj + kObjTravelZ);
  CallFrom(c, entry + 16, game::kAtan2);
  generated::Write32(obj + kObjYaw, c.fpr[0]);
}

}  // namespace

void F_00195AA0(lifted::Context& c) { AimAlongTravel(c, 0x00195AA0); }
void F_00195E58(lifted::Context& c) { AimAlongTravel(c, 0x00195E58); }
void F_001961B8(lifted::Context& c) { AimAlongTravel(c, 0x001961B8); }

// Adds a timed entry of kind 0 at the world position of the effect a0 (by its placement mode),
// with the floats at a1, the lifetime a2 and the size f12; v0 = the slot index.
void F_00195510(lifted::Context& c) {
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
    CallArgs(c, game::kTimedEntryAdd + 8, game::kBlockFill, {l, 1});
    W32(l + 60, kOne);
    W32(l + 0, R32(e + 160));
    W32(l + 20, R32(e + 164));
    W32(l + 40, R32(e + 168));
    c.fpr[12] = ReduceAngle(R32(e + 152), p, q);
    CallArgs(c, game::kTimedEntryAdd + 16, game::kRotZ, {l, l});
    c.fpr[12] = ReduceAngle(generated::FloatNeg(R32(e + 144)), p, q);
    CallArgs(c, game::kTimedEntryAdd + 24, game::kRotateX, {l, l});
    c.fpr[12] = ReduceAngle(R32(e + 148), p, q);
    CallArgs(c, game::kTimedEntryAdd + 32, game::kRotateY, {l, l});
    CallArgs(c, game::kTimedEntryAdd + 40, game::kTranslate, {l, l, e + 128});
    CallArgs(c, game::kTimedEntryAdd + 48, game::kProduct, {l, R32(e + 32), l});
    position = l + 48;
  }
  c.fpr[12] = size;
  c.fpr[13] = R32(floats + 0);
  c.fpr[14] = R32(floats + 4);
  c.fpr[15] = R32(floats + 8);
  CallArgs(c, game::kTimedEntryAdd + 56, game::kTimedEntry, {3, 0, position, static_cast<u32>(life)});
}

// Sets the life of the effect a0 to 2; v0 = 2.
void F_001954F0(lifted::Context& c) {
  W16(Lo(c, kA0) + 8, 2);
  Set(c, kV0, 2);
}

// Turns the angles of the spinning effect a0 by its descriptor's steps and wraps each into the
// range held in the game's data.
void F_001956D8(lifted::Context& c) {
  constexpr u32 kRanges = 0x43F748;  // per angle: upper limit, step down, lower limit, step up
  const u32 e = Lo(c, kA0);
  // The frame size is not known; ra and sp are kept and given back.
  Frame frame(c, 0);
  const u32 d = R32(e + 68);
  CallArgs(c, game::kSpinAngles + 8, game::kAdd, {e + 144, e + 144, d + 128});
  for (u32 i = 0; i < 3; ++i) {
    const u32 angle = e + 144 + 4 * i, range = kRanges + 16 * i;
    u32 a = R32(angle);
    if (FloatAbove(a, R32(range + 0))) {
      do {
        // The loop heads' own addresses are not known; the loops are charged at the entry.
        lifted::LoopHead(c, game::kSpinAngles);
        a = FloatSub(a, R32(range + 4));
      } while (FloatAbove(a, R32(range + 0)));
      W32(angle, a);
    }
    a = R32(angle);
    if (FloatBelow(a, R32(range + 8))) {
      do {
        lifted::LoopHead(c, game::kSpinAngles);
        a = FloatAdd(a, R32(range + 12));
      } while (FloatBelow(a, R32(range + 8)));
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
  CallArgs(c, game::kSpawnChild + 8, game::kEffectSpawn, {type, 0, 0, e + 128, e + 144, 0, 0, 0});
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
  CallArgs(c, entry + 8, game::kCopyQuadword, {child + 128, e + 128});
  if (angles) CallArgs(c, entry + 16, game::kCopyQuadword, {child + 144, e + 144});
  W16(child + 8, 3);
  Set(c, kV0, 3);
}

}  // namespace

// Carries the child effect of a0 along: its position and 3 frames of life; v0 = 3.
void F_001958E0(lifted::Context& c) { CarryChild(c, game::kChildFollow, false); }

// As F_001958E0, copying the angles too.
void F_00195A48(lifted::Context& c) { CarryChild(c, 0x00195A48, true); }

// Ends the child effect of a0 and clears both link words.
void F_00195918(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  const u32 child = R32(e + 208);
  if (child == 0) return;
  Frame frame(c, 0);
  CallArgs(c, game::kChildEnd + 8, game::kEffectEnd, {child, 0});
  W32(e + 192, 0);
  W32(e + 208, 0);
}

// Spawns a scene object at the effect a0's anchor point, turned by its angles; the id is the
// second of the two in the game's data when a1 is above 0. v0 = the object or 0.
void F_00195488(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  const u32 s = static_cast<i64>(c.gpr[kA1]) > 0 ? 1 : 0;
  const i32 id = RS16(game::kImpactIdA + 4 * s);
  Frame frame(c, 32);
  W32(frame.Sp(), 0);
  CallArgs(c, 0x00195488 + 8, game::kSpawn,
           {static_cast<u32>(id), static_cast<u32>(RS8(e + 44)), static_cast<u32>(RS8(e + 45)), 0, e + 80, e + 144, 0,
            0});
}

// a1 = (2, 2, distance to the record linked at +196 over 1.5, 1); f0 = the z stored.
void F_00195DF0(lifted::Context& c) {
  const u32 e = Lo(c, kA0), out = Lo(c, kA1);
  const u32 t = R32(e + 196);
  // The frame size is not known; ra and sp are kept and given back.
  Frame frame(c, 0);
  constexpr u32 kTwo = 0x40000000, kOneAndHalf = 0x3FC00000;
  W32(out + 8, kTwo);
  W32(out + 12, kOne);
  W32(out + 0, kTwo);
  W32(out + 4, kTwo);
  CallArgs(c, 0x00195DF0 + 8, game::kDistance, {t + 128, e + 128});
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
  // The frame size is not known; ra and sp are kept and given back.
  Frame frame(c, 0);
  CallArgs(c, game::kStretchFly + 8, game::kAdd, {e + 128, e + 128, e + 112});
  const u32 d = R32(e + 68);
  const u32 ext = FloatAdd(R32(e + 224), R32(e + 20));
  W32(e + 224, ext);
  const u32 largest = R32(d + 120);
  if (FloatAbove(ext, largest)) W32(e + 224, largest);
  StoreStretchScale(e);
}

// Retract step of a stretching effect: puts it back on its anchor and shortens it down to 0.
void F_001959D0(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  Frame frame(c, 0);
  CallArgs(c, game::kStretchHold + 8, game::kCopyQuadword, {e + 128, e + 80});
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

constexpr u32 kReach = 0x40A00000;        // 5.0f
constexpr u32 kSearchRange = 0x43480000;  // 200.0f
constexpr u32 kMaxPasses = 8;
constexpr i32 kChanceDivisor = 1638400;   // 100 << 14

// |x| from its three lanes, (x·x + y·y) + z·z.
u32 LengthAt(u32 v) { return FloatLength3(R32(v), R32(v + 4), R32(v + 8)); }

// The frame of a steering routine. Its size and layout are not known; the vectors it keeps are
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
  const u32 site_sub_l = sites.At(0), site_end_e = sites.At(1), site_end_l = sites.At(2), site_centre = sites.At(3),
            site_motion = sites.At(4), site_lead = sites.At(5), site_copy = sites.At(6), site_aim = sites.At(7),
            site_jitter = k.jitter ? sites.At(8) : 0;
  // The jittering routine's text has the jitter's call after the aim's; the other's has none, so
  // the calls after the aim count on from the jitter's site, or from the aim's.
  CallSites later(k.entry + (k.jitter ? 80 : 72));
  const u32 site_notice = later.At(0), site_search = later.At(1), site_wander = later.At(2), site_norm_s = later.At(3),
            site_scale = later.At(4), site_add = later.At(5), site_norm_d = later.At(6);
  const u32 l = R32(e + kObjPursued), t = R32(e + kObjLink), p = R32(e + kObjParams);
  bool wander = false;
  if (l != 0) {
    if (RS16(l) == 0) {
      W32(e + kObjPursued, 0);
      lifted::LoopHead(c, k.budget_point);
      wander = true;
    } else {
      CallArgs(c, site_sub_l, game::kVectorSub, {s, l + kObjPosition, e + kObjPosition});
      const u32 d = LengthAt(s);
      W32(e + kObjDistance, d);
      if (FloatAtMost(d, kReach)) {
        CallArgs(c, site_end_e, game::kEffectEnd, {e, 0});
        CallArgs(c, site_end_l, game::kEffectEnd, {l, 0});
      }
    }
  } else if (t == 0) {
    wander = true;
  } else if ((R16(t + kBodyState) & 4u) != 0) {
    W32(e + kObjLink, 0);
    lifted::LoopHead(c, k.budget_point);
    wander = true;
  } else {
    CallArgs(c, site_centre, game::kCentre, {cp, t});
    CallArgs(c, site_motion, game::kVectorSub, {v, cp, e + kObjTracked});
    u32 n = R16(p + kParamPasses);
    if (n > kMaxPasses) n = kMaxPasses;
    PutArgs(c, {a, 0, cp, v, e + kObjPosition, n});
    c.fpr[12] = R32(e + kObjSpeed);
    CallFrom(c, site_lead, game::kMeetingPoint);
    CallArgs(c, site_copy, game::kCopyQuadword, {e + kObjTracked, cp});
    CallArgs(c, site_aim, game::kVectorSub, {s, a, e + kObjPosition});
    if (k.jitter) {
      c.fpr[12] = R32(k.jitter_spread);
      c.fpr[13] = R32(k.jitter_spread);
      CallArgs(c, site_jitter, game::kCone, {s, s});
    }
    const u32 pos = e + kObjPosition;
    const u32 d = FloatLength3(FloatSub(R32(cp), R32(pos)), FloatSub(R32(cp + 4), R32(pos + 4)),
                          FloatSub(R32(cp + 8), R32(pos + 8)));
    W32(e + kObjDistance, d);
    if (R32(e + kObjNoticed) == 0 && FloatAtLeast(R32(t + kBodyNoticeAt), d)) {
      W32(e + kObjNoticed, 1);
      const u32 notice = R32(t + kBodyNotice);
      if (notice != 0) CallArgs(c, site_notice, notice, {t, 1, e});
    }
    c.fpr[12] = kSearchRange;
    c.fpr[13] = R32(k.search_limit);
    c.fpr[14] = R32(k.search_limit);
    CallArgs(c, site_search, game::kBestDrawn,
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
    CallArgs(c, site_wander, game::kCone, {s, e + kObjTravel});
  }
  CallArgs(c, site_norm_s, game::kNormalise, {s, s});
  c.fpr[12] = R32(p + kParamWeight);
  CallArgs(c, site_scale, game::kScale, {s, s});
  CallArgs(c, site_add, game::kAdd, {e + kObjTravel, e + kObjTravel, s});
  CallArgs(c, site_norm_d, game::kNormalise, {e + kObjTravel, e + kObjTravel});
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
  constexpr u32 kWanderSpread = 0x0043F78C;
  const u32 e = Lo(c, kA0);
  Frame frame(c, kSteerFrame);
  const u32 s = frame.Sp() + kS;
  CallSites sites(game::kSteerSingle + 8);
  const u32 site_sub = sites.Next(), site_rand = sites.Next(), site_end = sites.Next(), site_copy = sites.Next(),
            site_hit = sites.Next(), site_wander = sites.Next(), site_norm_s = sites.Next(),
            site_snap = sites.Next(), site_scale = sites.Next(), site_add = sites.Next(),
            site_norm_d = sites.Next();
  const u32 l = R32(e + kObjLink), p = R32(e + kObjParams);
  bool wander = true;
  if (l != 0) {
    if (RS16(l) != 0) {
      CallArgs(c, site_sub, game::kVectorSub, {s, l + kObjPosition, e + kObjPosition});
      const u32 d = LengthAt(s);
      W32(e + kObjTracked, d);
      if (FloatAbove(d, kReach)) {
        wander = false;
      } else {
        const i32 r = (SignedDraw(c, site_rand) % kChanceDivisor) >> 14;
        if (r < static_cast<i32>(R16(p + kParamPasses))) {
          CallArgs(c, site_end, game::kEffectEnd, {e, 0});
          CallArgs(c, site_copy, game::kCopyQuadword, {l + kObjEndCopy, l + kObjPosition});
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
    CallArgs(c, site_wander, game::kCone, {s, e + kObjTravel});
  }
  CallArgs(c, site_norm_s, game::kNormalise, {s, s});
  if (l != 0) {
    CallArgs(c, site_snap, game::kNormalise, {e + kObjTravel, s});
    return;
  }
  c.fpr[12] = R32(p + kParamWeight);
  CallArgs(c, site_scale, game::kScale, {s, s});
  CallArgs(c, site_add, game::kAdd, {e + kObjTravel, e + kObjTravel, s});
  CallArgs(c, site_norm_d, game::kNormalise, {e + kObjTravel, e + kObjTravel});
}

namespace {

constexpr u32 kSearchBlock = 0x1C97510;  // filled before every target search of a release

// The three angles at e+144 brought within the bounds of the game's data at bounds + 16 i (upper
// bound, step down, lower bound, step up): the step down while above the upper bound, then the
// step up while below the lower bound; an angle needing neither is not written. heads[2i] and
// heads[2i + 1] are the loop heads of angle i's two loops.
void WrapThreeAngles(lifted::Context& c, u32 e, u32 bounds, const std::array<u32, 6>& heads) {
  for (u32 i = 0; i < 3; ++i) {
    const u32 angle = e + 144 + 4 * i, b = bounds + 16 * i;
    u32 a = R32(angle);
    if (FloatAbove(a, R32(b))) {
      do {
        lifted::LoopHead(c, heads[2 * i]);
        a = FloatSub(a, R32(b + 4));
      } while (FloatAbove(a, R32(b)));
      W32(angle, a);
    }
    a = R32(angle);
    if (FloatBelow(a, R32(b + 8))) {
      do {
        lifted::LoopHead(c, heads[2 * i + 1]);
        a = FloatAdd(R32(b + 12), a);
      } while (FloatBelow(a, R32(b + 8)));
      W32(angle, a);
    }
  }
}

// The same heads for all six loops.
constexpr std::array<u32, 6> SameHeads(u32 head) { return {head, head, head, head, head, head}; }

// The 3D object a0 spawned with its nine arguments: the ninth, the target word, at sp+0 first.
void SpawnObject(lifted::Context& c, u32 site, u32 sp, i32 id, u32 side1, u32 side2, u32 a3, u32 at, u32 angles,
                 u32 target) {
  W32(sp + 0, target);
  CallArgs(c, site, game::kSpawn, {static_cast<u32>(id), side1, side2, a3, at, angles, 0, 0});
}

// One released object of the dispenser: angles (0, 0, 0, 1) at sp+16 scattered by the ranges at
// pitch_range and pitch_range + 4, the search block filled, a target searched around them within
// the limit at limit, and the object spawned at the effect with those angles and that target. Its
// four calls stand at first, first + 8, + 16 and + 24.
void ReleaseObject(lifted::Context& c, u32 first, u32 e, u32 sp, u32 pitch_range, u32 limit) {
  const u32 v = sp + 16;
  W32(v + 0, 0);
  W32(v + 4, 0);
  W32(v + 8, 0);
  W32(v + 12, kOne);
  c.fpr[12] = R32(pitch_range);
  c.fpr[13] = R32(pitch_range + 4);
  CallArgs(c, first, game::kScatter, {v, v});
  CallArgs(c, first + 8, game::kBlockFill, {kSearchBlock, 2});
  constexpr u32 kReleaseRange = 0x43960000;  // 300.0f
  c.fpr[12] = kReleaseRange;
  c.fpr[13] = R32(limit);
  c.fpr[14] = R32(limit);
  const u32 side1 = static_cast<u32>(RS8(e + 44)), side2 = static_cast<u32>(RS8(e + 45));
  CallArgs(c, first + 16, game::kCandidates, {e + 128, v, 1, side1, side2});
  const u32 target = Lo(c, kV0);
  SpawnObject(c, first + 24, sp, RS16(e + 216), side1, side2, R32(e + 36), e + 128, v, target);
}

}  // namespace

// Copies the launch record's words +80, +84, +88 to +212, +216, +220 of the effect a0 (nothing when
// the record's address + 16 is 0).
void F_00196498(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  const u32 a = R32(e + 76) + 16;
  if (a == 0) return;
  W32(e + 212, R32(a + 64));
  W32(e + 216, R32(a + 68));
  W32(e + 220, R32(a + 72));
}

// Releases one object of the dispenser a0 at a random pitch and yaw, with the target found there.
void F_001964C8(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  Frame frame(c, 80);
  ReleaseObject(c, 0x001964C8 + 8, e, frame.Sp(), 0x43F790, 0x43F798);
}

// Hit routine shared by the dispenser and the gun pod: hit codes 1 and 3 place the hit object,
// the others release what is left; v0 = 3.
void F_00193370(lifted::Context& c) {
  Set(c, kV0, 3);
  const u64 code = c.gpr[kA1];
  lifted::TailCall(c, ((code - 1) & ~u64{2}) == 0 ? 0x00193858 : game::kHitRelease);
}

// Plain hit: the hit object of the game's data at the hit point, then the end of the effect a0
// and its linked effect.
void F_00193858(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  Frame frame(c, 48);
  const u32 sp = frame.Sp();
  W64(sp + 16, c.gpr[lifted::kS0]);
  W64(sp + 32, c.gpr[lifted::kRa]);
  SpawnObject(c, 0x00193858 + 8, sp, RS16(game::kImpactIdB), static_cast<u32>(RS8(e + 44)),
              static_cast<u32>(RS8(e + 45)), 0, e + 80, e + 144, 0);
  frame.Leave();
  PutArgs(c, {e});
  lifted::TailCall(c, game::kEndLinked);
}

// Hit with release: object 57 at the hit point, the end of the effect a0 and its linked effect,
// then every object still to be released, at once.
void F_00193740(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  Frame frame(c, 128);
  const u32 sp = frame.Sp();
  W32(sp + 112, c.fpr[20]);
  CallSites sites(game::kHitRelease + 8);
  CallArgs(c, sites.Next(), game::kObjectAt, {e, 57});
  CallArgs(c, sites.Next(), game::kEndLinked, {e});
  // One release written in the loop: its calls keep their sites on every pass.
  const u32 first_release = sites.Next();
  for (;;) {
    // The loop head's own address is not known; the loop is charged at the entry.
    lifted::LoopHead(c, game::kHitRelease);
    const u32 left = R16(e + 66);
    W16(e + 66, left - 1);
    if (left == 0) break;
    ReleaseObject(c, first_release, e, sp, 0x43F6B0, 0x43F6B8);
  }
  c.fpr[20] = R32(sp + 112);
}

// Init of the dispenser: aimed at the launch record's point, life, speed and release count from
// the parameter record, the launch words copied, the velocity along the angles.
void F_00193398(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  const u32 l = R32(e + 76);
  if (l == 0) return;
  Frame frame(c, 96);
  const u32 sp = frame.Sp();
  W8(e + 43, 1);
  W8(e + 40, 3);
  W32(e + 48, 0x001934C0);
  W32(e + 52, 0x00193370);
  W32(e + 56, 0);
  const bool at_origin = generated::FloatValue(R32(l + 0)) == 0.0f && generated::FloatValue(R32(l + 4)) == 0.0f &&
                         generated::FloatValue(R32(l + 8)) == 0.0f;
  if (!at_origin) {
    CallArgs(c, game::kDispenserInit + 8, game::kVectorSub, {sp, l, e + 128});
    CallArgs(c, game::kDispenserInit + 16, game::kAnglesOf, {e + 144, sp});
    W32(e + 144, generated::FloatNeg(R32(e + 144)));
  }
  const u32 p = R32(e + 72);
  W16(e + 8, R16(p + 0));
  W32(e + 20, R32(p + 4));
  W16(e + 66, R16(p + 34));
  CallArgs(c, game::kDispenserInit + 24, 0x00196498, {e});
  CallArgs(c, game::kDispenserInit + 32, game::kDirectionOfAngles, {e + 96, e + 144});
  c.fpr[12] = R32(e + 20);
  CallArgs(c, game::kDispenserInit + 40, game::kScale, {e + 112, e + 96});
}

// Update of the dispenser: flight with a speed factor, turn within bounds, a release every fourth
// frame from the release start, the end object on the last update.
void F_001934C0(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  Frame frame(c, 112);
  const u32 sp = frame.Sp();
  const u32 p = R32(e + 72), d = R32(e + 68);
  CallArgs(c, game::kDispenserUpdate + 8, game::kAdd, {e + 128, e + 128, e + 112});
  const u32 speed = FloatMul(R32(e + 20), R32(p + 16));
  W32(e + 20, speed);
  c.fpr[12] = speed;
  CallArgs(c, game::kDispenserUpdate + 16, game::kScale, {e + 112, e + 96});
  CallArgs(c, game::kDispenserUpdate + 24, game::kAdd, {e + 144, e + 144, d + 128});
  // The wrap loops' heads are not known; they are charged at the entry.
  WrapThreeAngles(c, e, 0x43F680, SameHeads(game::kDispenserUpdate));
  const i32 flown = static_cast<i32>(R16(p + 0)) - static_cast<i32>(R16(e + 8));
  if (flown >= static_cast<i32>(R16(p + 32)) && (flown & 3) == 0 && R16(e + 66) != 0) {
    CallArgs(c, game::kDispenserUpdate + 32, 0x001964C8, {e});
    W16(e + 66, R16(e + 66) - 1);
  }
  if (R16(e + 8) > 1) return;
  CallArgs(c, game::kDispenserUpdate + 40, game::kCopyQuadword, {e + 80, e + 128});
  SpawnObject(c, game::kDispenserUpdate + 48, sp, RS16(e + 220), 0, 0, 0, e + 80, e + 144, 0);
}

// Init of the drifting particle: scale increments toward the middle scale over each axis' growth
// frames, colour rates toward the end colour after each lane's delay, orientation, motion set-up,
// the start alpha.
void F_00192DD0(lifted::Context& c) {
  const u32 s = Lo(c, kA0);
  Frame frame(c, 80);
  const u32 t = frame.Sp();
  const u32 e = R32(s + 68), p = R32(s + 72);
  W32(s + 52, 0);
  W8(s + 40, 0);
  W8(s + 43, 0);
  W32(s + 56, 0);
  W16(s + 8, R16(e + 8));
  W32(s + 48, 0x00193050);
  CallArgs(c, game::kDriftingParticleInit + 8, game::kVectorSub, {t, e + 96, e + 80});
  for (u32 i = 0; i < 3; ++i) {
    const u32 frames = R16(e + 24 + 2 * i);
    W32(s + 240 + 4 * i, frames != 0 ? FloatDiv(R32(t + 4 * i), generated::FloatFromInt(frames)) : 0);
  }
  CallArgs(c, game::kDriftingParticleInit + 16, game::kVecSub4, {s + 224, e + 64, e + 32});
  for (u32 i = 0; i < 4; ++i) {
    const u32 delay = R16(e + 16 + 2 * i), life = R16(e + 8);
    const u32 spread = delay != 0 && delay < life ? life - delay : life;
    W32(s + 224 + 4 * i, FloatDiv(R32(s + 224 + 4 * i), generated::FloatFromInt(spread)));
  }
  CallArgs(c, game::kDriftingParticleInit + 24, game::kAngleSetUp, {s});
  CallArgs(c, game::kDriftingParticleInit + 32, game::kMotionSetUp, {s, e, p});
  W32(s + 188, R32(e + 44));
}

// Update of the drifting particle: appearance, move, velocity rescaled and bent along the two
// fixed vectors of the game's data by the parameter record's weights.
void F_00193050(lifted::Context& c) {
  const u32 s = Lo(c, kA0);
  Frame frame(c, 96);
  const u32 sp = frame.Sp();
  const u32 e = R32(s + 68), p = R32(s + 72);
  CallArgs(c, game::kDriftingParticleUpdate + 8, 0x00193100, {s, e, p});
  CallArgs(c, game::kDriftingParticleUpdate + 16, game::kAdd, {s + 128, s + 128, s + 112});
  c.fpr[12] = R32(s + 20);
  c.fpr[13] = R32(s + 24);
  CallArgs(c, game::kDriftingParticleUpdate + 24, game::kReaim, {s + 96, s + 112, s + 112});
  c.fpr[12] = R32(p + 8);
  CallArgs(c, game::kDriftingParticleUpdate + 32, game::kScale, {sp, 0x3CC440});
  CallArgs(c, game::kDriftingParticleUpdate + 40, game::kAdd, {s + 112, s + 112, sp});
  c.fpr[12] = R32(p + 12);
  CallArgs(c, game::kDriftingParticleUpdate + 48, game::kScale, {sp + 16, 0x3CC430});
  CallArgs(c, game::kDriftingParticleUpdate + 56, game::kAdd, {s + 112, s + 112, sp + 16});
}

// Appearance step of the drifting particle: animation step, scale growth with damping after the
// growth frames, colour lanes after their delays held within 0 .. 255, then the spin step.
void F_00193100(lifted::Context& c) {
  const u32 s = Lo(c, kA0), e = Lo(c, kA1);
  Frame frame(c, 48);
  // s0, s1 and ra are saved in the frame; their slots are not recorded and are left unwritten.
  CallArgs(c, 0x00193100 + 8, game::kAnimationFrame, {s, e});
  const i32 q = SLo(c, kV0);
  for (u32 i = 0; i < 3; ++i) W32(s + 160 + 4 * i, FloatAdd(R32(s + 160 + 4 * i), R32(s + 240 + 4 * i)));
  for (u32 i = 0; i < 3; ++i) {
    if (q >= static_cast<i32>(R16(e + 24 + 2 * i))) {
      W32(s + 240 + 4 * i, FloatMul(R32(s + 240 + 4 * i), R32(0x43F674 + 4 * i)));
    }
  }
  constexpr u32 kFull = 0x437F0000;  // 255.0f
  for (u32 i = 0; i < 4; ++i) {
    if (q < static_cast<i32>(R16(e + 16 + 2 * i))) continue;
    u32 v = FloatAdd(R32(s + 176 + 4 * i), R32(s + 224 + 4 * i));
    if (generated::FloatValue(v) < 0.0f) {
      v = 0;
    } else if (FloatAbove(v, kFull)) {
      v = kFull;
    }
    W32(s + 176 + 4 * i, v);
  }
  frame.Leave();
  PutArgs(c, {s});
  lifted::TailCall(c, game::kSpinStep);
}

namespace {

// Init of the keyframed model kinds: life of the descriptor's step count, the update installed,
// the hit test off.
void KeyframedInit(lifted::Context& c, u32 update) {
  const u32 e = Lo(c, kA0);
  const u32 d = R32(e + 68);
  W32(e + 56, 0);
  const u32 steps = R16(d + 8);
  W32(e + 48, update);
  W16(e + 8, steps);
  W32(e + 52, 0);
  W8(e + 40, 0);
  W8(e + 43, 0);
}

}  // namespace

// Init of the smooth keyframed model kind.
void F_00193300(lifted::Context& c) { KeyframedInit(c, 0x00193330); }

// Update of the smooth keyframed model kind: the step in curve mode 1.
void F_00193330(lifted::Context& c) {
  Set(c, kA1, 1);
  lifted::TailCall(c, game::kKeyframedModelStep);
}

// Init of the linear keyframed model kind.
void F_00193338(lifted::Context& c) { KeyframedInit(c, 0x00193368); }

// Update of the linear keyframed model kind: the step in the piecewise linear mode.
void F_00193368(lifted::Context& c) {
  Set(c, kA1, 0);
  lifted::TailCall(c, game::kKeyframedModelStep);
}

namespace {

// The loop heads of one channel group of the keyframed step.
struct ChannelHeads {
  u32 start, beyond_end, eased_before, eased_after;
};

// One channel of the keyframed step: key K, values A, B, C at curve position p in curve mode a1.
u32 KeyframedChannel(lifted::Context& c, const ChannelHeads& heads, u32 site, u32 mode, u32 key, u32 steps_less_one,
                     u32 a, u32 b, u32 cv, u32 p) {
  lifted::LoopHead(c, heads.start);
  const u32 m = FloatDiv(generated::FloatFromInt(key), steps_less_one);
  const float mv = generated::FloatValue(m), pv = generated::FloatValue(p);
  if (0.0f < mv && mv < 1.0f) {
    if (mode == 1) {
      c.fpr[12] = a;
      c.fpr[13] = b;
      c.fpr[14] = cv;
      c.fpr[15] = m;
      c.fpr[16] = p;
      CallFrom(c, site, 0x001942F8);
      return c.fpr[0];
    }
    if (mv > pv) {
      u32 f = FloatDiv(p, m);
      if (mode == 2) {
        lifted::LoopHead(c, heads.eased_before);
        f = generated::FloatSqrt(f);
      }
      return Lerp(c, site + 8, a, b, f);
    }
    u32 f = FloatDiv(FloatSub(p, m), FloatSub(kOne, m));
    if (mode == 2) {
      lifted::LoopHead(c, heads.eased_after);
      f = FloatMul(f, f);
    }
    return Lerp(c, site + 16, b, cv, f);
  }
  if (!(mv <= 0.0f)) lifted::LoopHead(c, heads.beyond_end);
  u32 f = p;
  if (mode == 2) f = mv <= 0.0f ? FloatMul(p, p) : generated::FloatSqrt(p);
  return Lerp(c, site + 24, a, cv, f);
}

}  // namespace

// One step of a keyframed model effect a0 in curve mode a1 (1 smooth, 2 eased, other linear):
// counter, animation step, model of the sequence, scale and colour channels from the descriptor's
// keys, spin within the bounds of the game's data, and the life given back while it holds.
void F_00194CF8(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  const u32 mode = Lo(c, kA1);
  Frame frame(c, 240);
  const u32 sp = frame.Sp();
  const u32 saved[4] = {c.fpr[20], c.fpr[21], c.fpr[22], c.fpr[23]};
  for (u32 i = 0; i < 4; ++i) W32(sp + 208 + 8 * i, saved[i]);
  const u32 count = R16(e + 64);
  W16(e + 64, count + 1);
  u32 d = R32(e + 68);
  // The working addresses kept in the frame.
  W32(sp + 0, d + 24);
  W32(sp + 4, d + 80);
  W32(sp + 8, d + 96);
  W32(sp + 12, e + 176);
  W32(sp + 16, d + 16);
  W32(sp + 20, d + 32);
  W32(sp + 24, d + 48);
  W32(sp + 28, d + 64);
  W32(sp + 32, e + 144);
  const u32 per_step = R16(d + 10);
  const u32 q = per_step >= 2 ? count / per_step : count;
  const u32 steps = R16(d + 8);
  if (steps == 0) lifted::Trap(0x00194D80);
  const u32 n = q % steps;
  const u32 flags = R8(d + 4), first = R16(d + 12), models = R16(d + 14);
  u32 k;
  if ((flags & 2u) != 0) {
    k = first + n % (models == 0 ? 1 : models);
  } else if (n < models) {
    lifted::LoopHead(c, 0x00194DC0);
    k = first + n;
  } else {
    k = first + models - 1;
  }
  W32(e + 4, game::kModelRecords + k * 384);
  const u32 p = FloatDiv(generated::FloatFromInt(n), generated::FloatFromInt(steps - 1));
  const u32 steps_less_one = FloatSub(generated::FloatFromInt(steps), kOne);
  c.fpr[20] = p;
  c.fpr[21] = kOne;
  c.fpr[22] = 0;
  c.fpr[23] = steps_less_one;
  // Each channel group's four calls (three-point curve, the two segments, the straight line)
  // stand at sites of their own.
  const ChannelHeads scale_heads{0x00194E90, 0x00194FF0, 0x00194F40, 0x00194FB0};
  const ChannelHeads colour_heads{0x001950A8, 0x00195200, 0x00195158, 0x001951B8};
  for (u32 j = 0; j < 3; ++j) {
    W32(e + 160 + 4 * j,
        KeyframedChannel(c, scale_heads, game::kKeyframedModelStep + 8, mode, R16(d + 24 + 2 * j), steps_less_one,
                         R32(d + 80 + 4 * j), R32(d + 96 + 4 * j), R32(d + 112 + 4 * j), p));
  }
  for (u32 j = 0; j < 4; ++j) {
    W32(e + 176 + 4 * j,
        KeyframedChannel(c, colour_heads, game::kKeyframedModelStep + 40, mode, R16(d + 16 + 2 * j), steps_less_one,
                         R32(d + 32 + 4 * j), R32(d + 48 + 4 * j), R32(d + 64 + 4 * j), p));
  }
  d = R32(e + 68);
  CallArgs(c, game::kKeyframedModelStep + 72, game::kAdd, {e + 144, e + 144, d + 128});
  WrapThreeAngles(c, e, 0x43F710, {0x001952C0, 0x00195300, 0x00195340, 0x00195378, 0x001953B8, 0x001953F8});
  if ((R8(d + 4) & 1u) != 0 && (R8(e + 2) & 2u) == 0) W16(e + 8, R16(e + 8) + 1);
  for (u32 i = 0; i < 4; ++i) c.fpr[20 + i] = saved[i];
}

namespace {

constexpr u32 kAttachedType = 32;
constexpr u32 kTrailSearchLimit = 0x43F66C, kTrailWanderSpread = 0x43F670;

}  // namespace

// Spawns the attached effect of the trailing projectile a0 at its position with its angles;
// v0 = the new record or 0.
void F_00192D30(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  // The frame size is not known; it holds the spawner's two stack argument words.
  Frame frame(c, 32);
  W32(frame.Sp() + 0, 0);
  W32(frame.Sp() + 8, 0);
  CallArgs(c, 0x00192D30 + 8, game::kEffectSpawn, {kAttachedType, 0, 0, e + 128, e + 144, 0, 0, 0});
}

// Hit routine of the trailing projectile: the end with the end object.
void F_00192D78(lifted::Context& c) { lifted::TailCall(c, 0x00192DA0); }

// End of the trailing projectile a0: the end object at +80, then the end of the attached effect
// and of the projectile.
void F_00192DA0(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  // The frame size is not known; ra and sp are kept and given back.
  Frame frame(c, 32);
  CallArgs(c, 0x00192DA0 + 8, game::kObjectAt, {e, 25});
  frame.Leave();
  PutArgs(c, {e});
  lifted::TailCall(c, game::kEndLinked);
}

// Init of the trailing projectile: routines, life and speed, hit test on, the attached effect,
// the flight sound, the randomised start direction and the first tracked body centre.
void F_00192840(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  // The frame size is not known; ra and sp are kept and given back.
  Frame frame(c, 32);
  const u32 p = R32(e + 72);
  W32(e + 48, 0x00192920);
  W32(e + 52, 0x00192D78);
  W8(e + 2, R8(e + 2) | 0x20u);
  W16(e + 8, R16(p + 0));
  W32(e + 20, R32(p + 4));
  CallArgs(c, game::kHomingProjectileInit + 8, game::kSetContactMode, {e, 3});
  W32(e + 196, 0);
  CallArgs(c, game::kHomingProjectileInit + 16, 0x00192D30, {e});
  W32(e + 200, Lo(c, kV0));
  c.fpr[12] = R32(p + 56);
  CallArgs(c, game::kHomingProjectileInit + 24, game::kLoopSound, {R32(p + 48), R32(p + 52), e + 128});
  W8(e + 28, Lo(c, kV0) & 0xFFu);
  CallArgs(c, game::kHomingProjectileInit + 32, game::kDirectionOfAngles, {e + 96, e + 144});
  c.fpr[12] = R32(p + 24);
  c.fpr[13] = R32(p + 28);
  CallArgs(c, game::kHomingProjectileInit + 40, game::kCone, {e + 96, e + 96});
  const u32 t = R32(e + 76);
  if (t != 0) CallArgs(c, game::kHomingProjectileInit + 48, game::kCentre, {e + 224, t});
}

// Per-frame update of the trailing projectile: move, steer from the steering start frame on,
// aim angles, speed ramp, velocity, the attached effect carried (or spawned again), the end at
// the last frame of life, the frame counter.
void F_00192920(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  Frame frame(c, 208);
  const u32 sp = frame.Sp(), s = sp + 0, cp = sp + 32, v = sp + 48;
  CallSites sites(game::kHomingProjectileUpdate + 8);
  const u32 site_move = sites.Next(), site_sub_l = sites.Next(), site_end_e = sites.Next(),
            site_end_l = sites.Next(), site_centre = sites.Next(), site_motion = sites.Next(),
            site_lead = sites.Next(), site_copy = sites.Next(), site_aim = sites.Next(), site_rel = sites.Next(),
            site_notice = sites.Next(), site_search = sites.Next(), site_wander = sites.Next(),
            site_norm_s = sites.Next(), site_scale_s = sites.Next(), site_add = sites.Next(),
            site_norm_d = sites.Next(), site_pitch = sites.Next(), site_yaw = sites.Next(),
            site_velocity = sites.Next(), site_carry_pos = sites.Next(), site_carry_ang = sites.Next(),
            site_scale_a = sites.Next(), site_respawn = sites.Next(), site_end_copy = sites.Next(),
            site_end = sites.Next();
  const u32 p = R32(e + 72);
  CallArgs(c, site_move, game::kAdd, {e + 128, e + 128, e + 112});
  if (R16(e + 64) >= R16(p + 34)) {
    const u32 l = R32(e + kObjPursued), t = R32(e + kObjLink);
    bool wander = false;
    if (l != 0) {
      if (RS16(l) == 0) {
        W32(e + kObjPursued, 0);
        wander = true;
      } else {
        CallArgs(c, site_sub_l, game::kVectorSub, {s, l + 128, e + 128});
        const u32 dist = LengthAt(s);
        W32(e + kObjDistance, dist);
        if (FloatAtMost(dist, kReach)) {
          CallArgs(c, site_end_e, game::kEffectEnd, {e, 0});
          CallArgs(c, site_end_l, game::kEffectEnd, {l, 0});
        }
      }
    } else if (t == 0) {
      wander = true;
    } else if ((R16(t + kBodyState) & 4u) != 0) {
      W32(e + kObjLink, 0);
      wander = true;
    } else {
      CallArgs(c, site_centre, game::kCentre, {cp, t});
      CallArgs(c, site_motion, game::kVectorSub, {v, cp, e + kObjTracked});
      u32 n = R16(p + kParamPasses);
      if (n > kMaxPasses) n = kMaxPasses;
      PutArgs(c, {s, 0, cp, v, e + 128, n});
      c.fpr[12] = R32(e + kObjSpeed);
      CallFrom(c, site_lead, game::kMeetingPoint);
      CallArgs(c, site_copy, game::kCopyQuadword, {e + kObjTracked, cp});
      CallArgs(c, site_aim, game::kVectorSub, {s, s, e + 128});
      CallArgs(c, site_rel, game::kVectorSub, {cp, cp, e + 128});
      const u32 dist = LengthAt(cp);
      W32(e + kObjDistance, dist);
      if (R32(e + kObjNoticed) == 0 && FloatAtLeast(R32(t + kBodyNoticeAt), dist)) {
        W32(e + kObjNoticed, 1);
        const u32 notice = R32(t + kBodyNotice);
        if (notice != 0) CallArgs(c, site_notice, notice, {t, 1, e});
      }
      c.fpr[12] = kSearchRange;
      c.fpr[13] = R32(kTrailSearchLimit);
      c.fpr[14] = R32(kTrailSearchLimit);
      CallArgs(c, site_search, game::kBestDrawn,
               {e + 128, e + 144, static_cast<u32>(RS8(e + kObjSide1)), static_cast<u32>(RS8(e + kObjSide2))});
      const u32 found = Lo(c, kV0);
      if (found != 0) {
        W32(e + kObjPursued, found);
        W32(e + kObjLink, 0);
      }
    }
    if (wander) {
      c.fpr[12] = R32(kTrailWanderSpread);
      c.fpr[13] = R32(kTrailWanderSpread);
      CallArgs(c, site_wander, game::kCone, {s, e + kObjTravel});
    }
    CallArgs(c, site_norm_s, game::kNormalise, {s, s});
    c.fpr[12] = R32(p + kParamWeight);
    CallArgs(c, site_scale_s, game::kScale, {s, s});
    CallArgs(c, site_add, game::kAdd, {e + kObjTravel, e + kObjTravel, s});
    CallArgs(c, site_norm_d, game::kNormalise, {e + kObjTravel, e + kObjTravel});
  }
  const u32 x = R32(e + 96), z = R32(e + 104);
  c.fpr[12] = R32(e + 100);
  c.fpr[13] = generated::FloatSqrt(FloatAdd(FloatMul(x, x), FloatMul(z, z)));
  CallFrom(c, site_pitch, game::kAtan2);
  W32(e + 144, c.fpr[0]);
  c.fpr[12] = R32(e + 96);
  c.fpr[13] = R32(e + 104);
  CallFrom(c, site_yaw, game::kAtan2);
  W32(e + 148, c.fpr[0]);
  if (R16(e + 64) >= R16(p + 32)) {
    const u32 speed = FloatAdd(R32(e + 20), R32(p + 16));
    W32(e + 20, speed);
    if (FloatAbove(speed, R32(p + 20))) W32(e + 20, R32(p + 20));
  }
  c.fpr[12] = R32(e + 20);
  CallArgs(c, site_velocity, game::kScale, {e + 112, e + 96});
  const u32 a = R32(e + 200);
  if (a != 0) {
    W16(a + 8, 2);
    CallArgs(c, site_carry_pos, game::kCopyQuadword, {a + 128, e + 128});
    CallArgs(c, site_carry_ang, game::kCopyQuadword, {a + 144, e + 144});
    CallArgs(c, site_scale_a, game::kBlendCycle, {e, a});
  } else {
    CallArgs(c, site_respawn, 0x00192D30, {e});
    W32(e + 200, Lo(c, kV0));
  }
  if ((R8(e + 2) & 2u) == 0 && R16(e + 8) <= 1) {
    CallArgs(c, site_end_copy, game::kCopyQuadword, {e + 80, e + 128});
    CallArgs(c, site_end, 0x00192DA0, {e});
  }
  W16(e + 64, R16(e + 64) + 1);
}

namespace {

// Gun pod
constexpr u32 kTwoAndHalf = 0x40200000, kFortyFive = 0x42340000, kPodRange = 0x43160000, kQuarter = 0x3E800000,
              kShotOffset = 0xC0A00000, kTouchBody = 0x41200000, kTouchEffect = 0x40900000;

// One of the pod's angles turned toward its wanted angle when out of tolerance; true when it was
// within tolerance.
bool TurnAngle(lifted::Context& c, u32 site_diff, u32 site_turn, u32 angle, u32 wanted, u32 tolerances) {
  c.fpr[12] = R32(wanted);
  c.fpr[13] = R32(angle);
  CallFrom(c, site_diff, game::kDifference);
  const u32 d = c.fpr[0];
  const bool out = generated::FloatValue(d) >= 0.0f
                       ? FloatAbove(d, R32(tolerances))
                       : FloatAbove(generated::FloatNeg(d), R32(tolerances + 4));
  if (!out) return true;
  c.fpr[12] = R32(angle);
  c.fpr[13] = R32(wanted);
  c.fpr[14] = FloatMul(d, kQuarter);
  CallFrom(c, site_turn, game::kTurnToward);
  W32(angle, c.fpr[0]);
  return false;
}

}  // namespace

// Clears the station counter of the gun pods.
void F_00194008(lifted::Context&) { W32(game::kStationCounter, 0); }

// Takes the next station point around the gun pod a0's target: the shared counter advanced, the
// target's position lowered by 2.5 plus 45 along the station's direction, the wanted angles of
// that direction turned by half a turn.
void F_00194010(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  const i32 k = static_cast<i32>(R32(game::kStationCounter) + 1) % 6;
  W32(game::kStationCounter, static_cast<u32>(k));
  const u32 t = R32(e + 212);
  if (t == 0) return;
  Frame frame(c, 80);
  const u32 sp = frame.Sp();
  const u32 dir = game::kStationDirections + 16 * static_cast<u32>(k);
  CallArgs(c, game::kPodStation + 8, game::kCopyQuadword, {e + 224, t + 16});
  W32(e + 228, FloatSub(R32(e + 228), kTwoAndHalf));
  c.fpr[12] = kFortyFive;
  CallArgs(c, game::kPodStation + 16, game::kScale, {sp, dir});
  CallArgs(c, game::kPodStation + 24, game::kAdd, {e + 224, e + 224, sp});
  CallArgs(c, game::kPodStation + 32, game::kAnglesOf, {e + 240, dir});
  c.fpr[12] = R32(e + 244);
  CallFrom(c, game::kPodStation + 40, game::kHalfTurn);
  W32(e + 244, c.fpr[0]);
}

// Init of the gun pod: hit test on, life, routines, the launch words, the first station point,
// the contact routine and the shot interval.
void F_001938A8(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  Frame frame(c, 32);
  // s0 and ra are saved in the frame; their slots are not recorded and are left unwritten.
  const u32 d = R32(e + 68), p = R32(e + 72);
  W8(e + 40, 2);
  W16(e + 8, R16(d + 8));
  W8(e + 43, 1);
  const u32 r = R32(e + 76);
  const u32 life = R16(p + 0);
  W32(e + 48, game::kPodUpdate);
  W32(e + 52, game::kSharedHit);
  W16(e + 8, life);
  W32(e + 56, 0);
  const u32 a = r + 16;
  if (a != 0) {
    W32(e + 212, R32(a + 64));
    W32(e + 216, R32(a + 68));
    W32(e + 220, R32(a + 72));
  }
  CallArgs(c, game::kGunPodInit + 8, game::kPodStation, {e});
  W16(e + 66, 0);
  const i32 rand = SignedDraw(c, game::kGunPodInit + 16);
  W32(e + 252, game::kPodContact);
  W32(e + 192, static_cast<u32>(10 + ((rand % 114688) >> 14)));
  frame.Leave();
  PutArgs(c, {e, 7});
  lifted::TailCall(c, game::kSetContactMode);
}

// Update of the gun pod: travel to the station point or, on station, aim at the target and fire,
// change station or target; spin within bounds; the end on the last frame of life.
void F_00193978(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  Frame frame(c, 160);
  const u32 sp = frame.Sp();
  const u32 state = R16(e + 66), p = R32(e + 72);
  if (state == 0) {
    CallArgs(c, game::kPodUpdate + 8, game::kPodTurn, {e});
    const u32 aligned = Lo(c, kV0);
    CallArgs(c, game::kPodUpdate + 16, game::kCopyQuadword, {sp + 16, e + 128});
    c.fpr[12] = R32(p + 4);
    CallArgs(c, game::kPodUpdate + 24, game::kVectorApproach, {e + 128, e + 224});
    CallArgs(c, game::kPodUpdate + 32, game::kVectorSub, {sp, e + 128, e + 224});
    // A length is taken inline; the guest's square-root routine is called only on a result that
    // is not a number, which the EE square root never gives.
    const bool arrived = FloatBelow(LengthAt(sp), R32(0x43F6BC));
    CallArgs(c, game::kPodUpdate + 40, game::kVectorSub, {e + 112, e + 128, sp + 16});
    CallArgs(c, game::kPodUpdate + 48, game::kNormalise, {e + 96, e + 112});
    W32(e + 20, LengthAt(e + 112));
    if (aligned + (arrived ? 1u : 0u) == 3) W16(e + 66, 1);
  } else {
    const u32 t = R32(e + 212);
    if (t != 0) {
      if ((R16(t + 2) & 4u) != 0) {
        CallArgs(c, game::kPodUpdate + 56, game::kPodNewTarget, {e});
        if (Lo(c, kV0) == 0) W16(e + 8, 1);
      } else {
        CallArgs(c, game::kPodUpdate + 64, game::kVectorSub, {sp + 32, e + 128, t + 16});
        if (FloatBelow(LengthAt(sp + 32), kPodRange)) {
          CallArgs(c, game::kPodUpdate + 72, game::kNormalise, {sp + 32, sp + 32});
          CallArgs(c, game::kPodUpdate + 80, game::kAnglesOf, {e + 240, sp + 32});
          c.fpr[12] = R32(e + 244);
          CallFrom(c, game::kPodUpdate + 88, game::kHalfTurn);
          W32(e + 244, c.fpr[0]);
          CallArgs(c, game::kPodUpdate + 96, game::kPodTurn, {e});
          CallArgs(c, game::kPodUpdate + 104, game::kPodShot, {e});
        } else {
          CallArgs(c, game::kPodUpdate + 112, game::kPodStation, {e});
          W16(e + 66, 0);
        }
      }
    }
  }
  CallArgs(c, game::kPodUpdate + 120, game::kAdd, {e + 144, e + 144, R32(e + 68) + 128});
  // The wrap loops' heads are not known; they are charged at the entry.
  WrapThreeAngles(c, e, 0x43F6C0, SameHeads(game::kPodUpdate));
  if ((R8(e + 2) & 2u) == 0 && R16(e + 8) <= 1) CallArgs(c, game::kPodUpdate + 128, game::kPodEnd, {e});
}

// Turns the gun pod a0's pitch and yaw a quarter of the way toward the wanted angles where they
// are out of tolerance; v0 = the number of angles already within tolerance.
void F_00193DC0(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  Frame frame(c, 48);
  u32 aligned = 0;
  if (TurnAngle(c, game::kPodTurn + 8, game::kPodTurn + 16, e + 144, e + 240, 0x43F6F0)) ++aligned;
  if (TurnAngle(c, game::kPodTurn + 24, game::kPodTurn + 32, e + 148, e + 244, 0x43F6F8)) ++aligned;
  Set(c, kV0, aligned);
}

// Places the gun pod a0's shot object 5 units ahead when the frames of life used are a multiple
// of its shot interval.
void F_00193EC8(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  const u32 p = R32(e + 72);
  const i32 used = static_cast<i32>(R16(p + 0)) - static_cast<i32>(R16(e + 8));
  const i32 interval = RS32(e + 192);
  // The trap instruction's own address is not known; a zero interval traps at the entry.
  if (interval == 0) lifted::Trap(game::kPodShot);
  if (used % interval != 0) return;
  Frame frame(c, 96);
  const u32 sp = frame.Sp();
  const u32 h = R32(0x43F700);
  u32 yaw = FloatAdd(R32(e + 148), h);
  if (FloatBelow(h, yaw)) yaw = FloatSub(yaw, R32(0x43F704));
  c.fpr[12] = yaw;
  c.fpr[13] = R32(e + 144);
  CallArgs(c, game::kPodShot + 8, game::kDirection, {sp + 16});
  c.fpr[12] = kShotOffset;
  CallArgs(c, game::kPodShot + 16, game::kScale, {sp + 16, sp + 16});
  CallArgs(c, game::kPodShot + 24, game::kAdd, {sp + 32, e + 128, sp + 16});
  SpawnObject(c, game::kPodShot + 32, sp, RS16(e + 216), static_cast<u32>(RS8(e + 44)), static_cast<u32>(RS8(e + 45)),
              0, sp + 32, e + 144, 0);
}

// Searches a new target for the gun pod a0; v0 = 1 and a new station point when one is found.
void F_00193F98(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  Frame frame(c, 32);
  c.fpr[12] = kPodRange;
  c.fpr[13] = R32(0x43F708);
  c.fpr[14] = R32(0x43F70C);
  CallArgs(c, game::kPodNewTarget + 8, game::kCandidates,
           {e + 128, e + 144, 1, static_cast<u32>(RS8(e + 44)), static_cast<u32>(RS8(e + 45))});
  const u32 t = Lo(c, kV0);
  if (t == 0) {
    W32(e + 212, 0);
    Set(c, kV0, 0);
    return;
  }
  W32(e + 212, t);
  CallArgs(c, game::kPodNewTarget + 16, game::kPodStation, {e});
  W16(e + 66, 0);
  Set(c, kV0, 1);
}

// End of the gun pod a0: its end object at its position with its angles, then its end starts.
void F_00193D70(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  Frame frame(c, 48);
  // s0 and ra are saved in the frame; their slots are not recorded and are left unwritten.
  SpawnObject(c, game::kPodEnd + 8, frame.Sp(), RS16(e + 220), 0, 0, 0, e + 128, e + 144, 0);
  frame.Leave();
  PutArgs(c, {e, 0});
  lifted::TailCall(c, game::kEffectEnd);
}

// Contact routine of the gun pod a0 (a1 = contact code, a2 = its operand): ends the pod within
// 10 units of a player's or a machine's body, within 4.5 units of an effect of another side with
// the contact class bit, or at once for any other effect of another side.
void F_001940D8(lifted::Context& c) {
  const u32 e = Lo(c, kA0), operand = Lo(c, kA2);
  const i32 code = SLo(c, kA1);
  Frame frame(c, 48);
  const u32 sp = frame.Sp();
  if (code == 1 || code == 2) {
    const u32 body = code == 1 ? R32(game::kUnitRecords + 384 * static_cast<u32>(RS8(e + 47)))
                               : R32(game::kMachine0 + 14560 * operand + 3140);
    CallArgs(c, game::kPodContact + 8, game::kCentre, {sp, body});
    CallArgs(c, game::kPodContact + 16, game::kVectorSub, {sp, e + 128, sp});
    if (FloatBelow(LengthAt(sp), kTouchBody)) CallArgs(c, game::kPodContact + 24, game::kPodEnd, {e});
  } else if (code == 3) {
    const u32 o = operand;
    if (RS8(o + 44) == RS8(e + 44) || RS8(o + 45) == RS8(e + 45)) return;
    if ((R8(o + 40) & 4u) != 0) {
      CallArgs(c, game::kPodContact + 32, game::kVectorSub, {sp, o + 128, e + 128});
      if (FloatBelow(LengthAt(sp), kTouchEffect)) {
        CallArgs(c, game::kPodContact + 40, game::kPodEnd, {e});
      }
    } else {
      CallArgs(c, game::kPodContact + 48, game::kPodEnd, {e});
    }
  }
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001921E8, F_001921E8, nullptr, 440},
    {0x001923A0, F_001923A0, nullptr, 160},
    {0x00192440, F_00192440, nullptr, 416},
    {0x001925E0, F_001925E0, nullptr, 136},
    {0x00192668, F_00192668, nullptr, 112},
    {0x001926D8, F_001926D8, nullptr, 64},
    {0x00192718, F_00192718, nullptr, 296},
    {0x00192840, F_00192840, nullptr, 224},
    {0x00192920, F_00192920, nullptr, 1040},
    {0x00192D30, F_00192D30, nullptr, 72},
    {0x00192D78, F_00192D78, nullptr, 40},
    {0x00192DA0, F_00192DA0, nullptr, 48},
    {0x00192DD0, F_00192DD0, nullptr, 640},
    {0x00193050, F_00193050, nullptr, 176},
    {0x00193100, F_00193100, nullptr, 512},
    {0x00193300, F_00193300, nullptr, 48},
    {0x00193330, F_00193330, nullptr, 8},
    {0x00193338, F_00193338, nullptr, 48},
    {0x00193368, F_00193368, nullptr, 8},
    {0x00193370, F_00193370, nullptr, 40},
    {0x00193398, F_00193398, nullptr, 296},
    {0x001934C0, F_001934C0, nullptr, 640},
    {0x00193740, F_00193740, nullptr, 280},
    {0x00193858, F_00193858, nullptr, 80},
    {0x001938A8, F_001938A8, nullptr, 208},
    {0x00193978, F_00193978, nullptr, 1016},
    {0x00193D70, F_00193D70, nullptr, 80},
    {0x00193DC0, F_00193DC0, nullptr, 264},
    {0x00193EC8, F_00193EC8, nullptr, 208},
    {0x00193F98, F_00193F98, nullptr, 112},
    {0x00194008, F_00194008, nullptr, 8},
    {0x00194010, F_00194010, nullptr, 200},
    {0x001940D8, F_001940D8, nullptr, 528},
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
    {0x00194CF8, F_00194CF8, nullptr, 1936},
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
    {0x00196498, F_00196498, nullptr, 48},
    {0x001964C8, F_001964C8, nullptr, 184},
};
// clang-format on
