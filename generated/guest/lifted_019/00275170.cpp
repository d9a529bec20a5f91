// The game's VU0 vector and matrix library (guest 0x275170-0x276a17), translated: the 16-byte
// vector copy at its two addresses, the preloads of the matrix rows (vf1-vf4), the light rows
// (vf5-vf11) and the w-term constants (vf12, vf13); the vertex projections through the preloaded
// matrix to 12.4 fixed point, one and three vertices, plain and with the w term; the vertex
// lighting from the preloaded light rows; the matrix product and the vector-matrix transform; and
// the vector arithmetic: component products, sums and differences, scaling, the float and fixed-
// point conversions, the cross product, the four-row weighted sum and the normalisation; and two
// angle routines beside them: an angle wrapped once and the clamped step toward a target angle;
// the two line tests against the game's bodies: a segment, and the line of sight between two; and
// the aiming-part walker with its aiming and release steps; and the two routines of the per-
// instruction form, the command-driven unit state and the mount-point object emitter, which jump
// through tables of their own code addresses in game data and so charge one budget unit per guest
// instruction at its own address and accept an entry at any of their instructions (their sections
// below say how).
//
// How these functions are written:
//  - Every library routine is a leaf of straight-line VU0 macro code: no frame, no call, no loop, so no
//    loop head is charged. The operations run on the calling context's VU0 registers with the
//    runtime's macro arithmetic (VuFmac for the FMAC operations, Cop2Slow for the divisions, the
//    square root, the conversions and the outer products, Cop2Move for QMTC2), in the guest's
//    order, on exactly the registers the guest code uses: callers keep their own values in the
//    other VU0 registers across these calls.
//  - Quadwords move as LQC2/SQC2 of the aligned quadword; every load a routine makes comes before
//    its first store, except in the three-vertex forms and the three-vertex lighting, whose
//    stores come where the guest code has them.
//  - The VNOPs and VWAITQs of the guest code change nothing and are left out.
//  - The angle step and the line tests call with ra = site + 8 (the game's return addresses)
//    through zo2zori::Dispatch from frames of their own (48 bytes for the step, 96 and 128 for the
//    line tests, their vectors at sp+0 upward; 96, 128 and 32 for the walker and its two steps, the
//    aim point and the kept angles at sp+0 and sp+16); their EE float arithmetic goes through
//    generated/float.h. The line tests charge their body walks, the walker its entries and the
//    aiming step its angle blend at the named loop heads. Their inline square root is the EE's,
//    which gives no NaN, so the math library's root is called only where the guest's own test for a
//    NaN result would call it.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kXyz = 0xe, kW = 0x1, kZ = 0x2;

// The conversion instructions (VFTOI0, VFTOI4, VITOF0, VITOF4) of all four lanes of vf(from) into
// vf(to), by the low bits of their words.
constexpr u32 kFtoi0 = 0x17c, kFtoi4 = 0x17d, kItof0 = 0x13c, kItof4 = 0x13d;
void Convert(Context& c, u32 op, unsigned to, unsigned from) {
  lifted::Cop2Slow(c, 0x4be00000u | (to << 16) | (from << 11) | op);
}

// VDIV Q, vf0w, vf(v)w.
void DivideW(Context& c, unsigned v) { lifted::Cop2Slow(c, 0x4bf003bcu | (v << 16)); }

// vf(v) through the four rows vf(rows)..vf(rows + 3) with the given lanes, into vf(out): VMULAx,
// VMADDAy, VMADDAz, VMADDw; ACC keeps the sum before the w term.
void Transform(Context& c, unsigned rows, unsigned v, unsigned out, u32 mask = 0xf) {
  VuFmac(c, kFmacMul, kFmacLaneX, true, 0, rows, v, mask);
  VuFmac(c, kFmacMadd, kFmacLaneY, true, 0, rows + 1, v, mask);
  VuFmac(c, kFmacMadd, kFmacLaneZ, true, 0, rows + 2, v, mask);
  VuFmac(c, kFmacMadd, kFmacLaneW, false, out, rows + 3, v, mask);
}

// The w term of a projected vertex in vf(v): ACC.w = vf0.w * vf12.w, vf(out).w = ACC.w +
// vf13.w * Q, then vf(out).xyz = vf(v).xyz * Q.
void WTerm(Context& c, unsigned v, unsigned out) {
  VuFmac(c, kFmacMul, kFmacVector, true, 0, 0, 12, kW);
  VuFmac(c, kFmacMadd, kFmacQ, false, out, 13, 0, kW);
  VuFmac(c, kFmacMul, kFmacQ, false, out, v, 0, kXyz);
}

// Lighting steps of one vertex in vf(v): the intensities against the direction rows vf5-vf7, the
// clamp at vf0.x, the colour sum over vf8-vf10 plus the ambient row vf11, the base colour vf(base)
// and the conversion.
void ColourSum(Context& c, unsigned v) {
  VuFmac(c, kFmacMul, kFmacLaneX, true, 0, 8, v);
  VuFmac(c, kFmacMadd, kFmacLaneY, true, 0, 9, v);
  VuFmac(c, kFmacMadd, kFmacLaneZ, true, 0, 10, v);
  VuFmac(c, kFmacMadd, kFmacLaneW, false, v, 11, 0);
}
void BaseColour(Context& c, unsigned v, unsigned base) { VuFmac(c, kFmacMul, kFmacVector, false, v, v, base); }

// The two-operand members: vf16 = a1, vf17 = a2, one operation, vf16 to a0.
void TwoOperands(Context& c, u32 kind, u32 mask) {
  LoadVf(c, 16, Lo(c, kA1));
  LoadVf(c, 17, Lo(c, kA2));
  VuFmac(c, kind, kFmacVector, false, 16, 16, 17, mask);
  StoreVf(c, 16, Lo(c, kA0));
}

// The scale members: v0 = f12 (MFC1), vf31 = v0 (QMTC2), vf16 = a1 times vf31.x, to a0.
void Scale(Context& c, u32 mask) {
  c.gpr[kV0] = S32(c.fpr[12]);
  lifted::Cop2Move(c, 0x48a00000u | (31u << 11), kV0);
  LoadVf(c, 16, Lo(c, kA1));
  VuFmac(c, kFmacMul, kFmacLaneX, false, 16, 16, 31, mask);
  StoreVf(c, 16, Lo(c, kA0));
}

// The conversion members: vf16 = a1 converted, to a0.
void Converted(Context& c, u32 op) {
  LoadVf(c, 16, Lo(c, kA1));
  Convert(c, op, 16, 16);
  StoreVf(c, 16, Lo(c, kA0));
}

}  // namespace

// ============================================================================================
// Command-driven unit state
// ============================================================================================

// Per-instruction form: the phase handler and the movement handler are entered through two tables
// of code addresses in game data (0x43a330 and 0x43a360, nine words each, by the phase). Like the
// emitter below, the routine is cut into stretches at its named addresses (the entry, the input
// handler with the return of its fire call, the four motion-end handlers, the ends of the phase and
// movement handling, the movement handlers with the returns of their calls, the return of the turn
// call); each stretch is charged in full, one unit per instruction at its own address, on every
// arrival at its start, and an entry at an instruction inside a stretch is charged from there and
// runs the stretch's step. All working values are the guest's registers (s0 the record, s1 the
// body, s2 the entry phase, s3 the entry phase byte, s4 the act flag, f20 the turn sign); the
// direction code a handler uses is read from the phase byte. The frame is taken at each pass
// through the entry (96 bytes); the registers the return gives back are kept beside it.
//
// Calls whose sites are not known from the routine's callers leave ra = the start of the stretch
// they are made from + 8. The two heading loops charge one unit at 0x275814 for each pass after
// the stretch's own charge.
namespace {

constexpr u32 kUnitStateEnd = game::kUnitState + 1944;
constexpr u32 kFired = 0x002753f4;
constexpr u32 kMoveWStepped = 0x0027576c, kMoveXTurned = 0x0027578c, kMoveYScaled = 0x002757a4,
              kMoveYMoved = 0x002757b8, kMoveZTurned = 0x002757d8, kTurned = 0x00275814;

bool UnitStateNamed(u32 t) {
  switch (t) {
    case game::kUnitState:
    case game::kInput27524C:
    case kFired:
    case game::kEndTo3:
    case game::kEndTo0:
    case game::kEndActTo0:
    case game::kEndCountTo3:
    case game::kPhaseDone:
    case game::kMoveW:
    case kMoveWStepped:
    case game::kMoveX:
    case kMoveXTurned:
    case game::kMoveY:
    case kMoveYScaled: case kMoveYMoved: case game::kMoveZ: case kMoveZTurned: case game::kMoveDone: case kTurned:
    case kUnitStateEnd:
      return true;
    default:
      return false;
  }
}

u32 UnitStateStretchEnd(u32 from) {
  u32 t = from + 4;
  while (!UnitStateNamed(t)) t += 4;
  return t;
}

// The direction code of a command word (8: none).
u32 DirectionCode(u32 cmd) {
  const bool side_a = (cmd & 0x0400) != 0, side_b = (cmd & 0x0800) != 0;
  const u32 column = side_a ? 0 : side_b ? 1 : 2;
  if (cmd & 0x0010) return column == 0 ? 1 : column == 1 ? 7 : 0;
  if (cmd & 0x0040) return column == 0 ? 3 : column == 1 ? 5 : 4;
  return column == 0 ? 2 : column == 1 ? 6 : 8;
}

struct UnitStateSaved {
  u64 s[5];
  u64 ra;
  u32 f20;
};

}  // namespace

// a0 = UnitRecord, a1 = its body: one frame of the command-driven unit kind.
void F_00275170(lifted::Context& c) {
  constexpr u32 kOne = 0x3f800000u, kMinusOne = 0xbf800000u, kThreeQuarters = 0x3f400000u;
  u64* const gpr = c.gpr;
  u32* const f = c.fpr;
  UnitStateSaved saved{};
  u32 leave_to = 0;
  StretchEntry entry;
  u32 at = game::kUnitState;
  u32 from = game::kUnitState;  // the start of the stretch being run, for the calls of unknown site
  const auto rec = [&] { return Lo(c, kS0); };
  const auto body = [&] { return Lo(c, kS1); };
  const auto block = [&] { return R32(Lo(c, kS1) + 220); };
  const auto cmd = [&] { return R16(Lo(c, kS0) + 124); };
  const auto phase_byte = [&] { return R8(Lo(c, kS0) + 91); };
  const auto set_phase = [&](u32 p) { W8(rec() + 91, (phase_byte() & 0x0f) | (p << 4)); };
  const auto charge = [&](u32 start) {
    from = start;
    entry.Charge(c, start, UnitStateStretchEnd(start));
  };
  const auto call = [&](u32 target, std::initializer_list<u32> args) { CallArgs(c, from, target, args); };
  const auto jump = [&](u32 target) {
    if (entry.Jump(target, game::kUnitState, kUnitStateEnd, UnitStateNamed, at)) return true;
    leave_to = target;
    return false;
  };
  const auto stop_sound = [&] { call(game::kStopLoop, {rec()}); };
  for (;;) {
    switch (at) {
      case game::kUnitState: {
        charge(game::kUnitState);
        for (u32 k = 0; k < 5; ++k) saved.s[k] = gpr[kS0 + k];
        saved.ra = gpr[lifted::kRa];
        saved.f20 = f[20];
        OpenFrame(c, 96);
        gpr[kS0] = gpr[kA0];
        gpr[kS1] = gpr[kA1];
        call(game::kCopyQuadword, {rec() + 256, body() + 16});
        Set(c, kS4, 0);
        f[20] = 0;
        Set(c, kS3, phase_byte());
        Set(c, kS2, Lo(c, kS3) >> 4);
        // The stepped value.
        const u32 word = cmd();
        if (word & 0x0100) {
          W32(rec() + 312, generated::FloatAdd(R32(rec() + 312), R32(0x00440570)));
        } else if (word & 0x0200) {
          W32(rec() + 312, generated::FloatSub(R32(rec() + 312), R32(0x00440574)));
        }
        // The weapon selector, on a newly pressed 0x1000.
        if ((word & 0x1000) != 0 && (R16(rec() + 126) & 0x1000) == 0) {
          const u32 next = (R8(rec() + 9) + 1) & 0xff;
          W8(rec() + 9, next);
          if (static_cast<i8>(next) >= 6) W8(rec() + 9, 0);
        }
        at = game::kPhaseDone;
        if (Lo(c, kS2) < 9 && !jump(R32(game::kPhaseTable + 4 * Lo(c, kS2)))) break;
        continue;
      }
      case game::kInput27524C: {
        charge(game::kInput27524C);
        const u32 word = cmd();
        const u32 d = DirectionCode(word);
        W8(rec() + 91, (phase_byte() & 0xf0) | d);
        if (word & 0x00a0) {
          f[20] = (word & 0x0080) ? kMinusOne : kOne;
          if ((phase_byte() >> 4) == 0 && d == 8) set_phase(6);
          if ((phase_byte() >> 4) == 6 && d != 8) set_phase(0);
        } else if (Lo(c, kS2) == 6) {
          set_phase(0);
        }
        const i32 cooldown = static_cast<i16>(R16(rec() + 116));
        if (cooldown > 0) {
          W16(rec() + 116, static_cast<u32>(cooldown - 1));
        } else if (word & 0x8000) {
          CallArgs(c, kFired - 8, game::kFireSelected, {rec(), body()});
        }
        at = kFired;
        continue;
      }
      case kFired: {
        charge(kFired);
        const u32 word = cmd();
        const bool hold = (word & 0x4000) != 0;
        const u32 d = phase_byte() & 0x0f;
        const u32 s2 = Lo(c, kS2);
        if (s2 == 0) {
          if (hold && d != 8) {
            call(game::kStartLoopSound, {rec(), body()});
            set_phase(1);
          } else if (hold && generated::FloatValue(f[20]) == 0.0f) {
            set_phase(2);
          }
        } else if (s2 == 1) {
          const u32 count = R16(rec() + 122);
          if (count != 0) {
            W16(rec() + 122, count - 1);
            if (((count - 1) & 0xffff) == 0) {
              set_phase(5);
              stop_sound();
            } else if (hold) {
              W16(rec() + 122, 0);
              set_phase(3);
              stop_sound();
            }
          } else {
            Set(c, kS4, 1);
            if (!hold) {
              W16(rec() + 122, 13);
              W8(rec() + 8, Lo(c, kS3) & 0x0f);
            } else if (d == 8) {
              set_phase(5);
              stop_sound();
              W8(rec() + 8, Lo(c, kS3) & 0x0f);
            }
            if (((R64(rec() + 112) >> 56) & 3) == 0) {
              set_phase(3);
              stop_sound();
            }
          }
        } else if (s2 == 3) {
          if (!hold) {
            stop_sound();
          } else if (generated::FloatValue(R32(block() + 96)) > 0.0f) {
            const u32 push = generated::FloatAdd(R32(rec() + 176), R32(block() + 96));
            u32 v = generated::FloatSub(R32(rec() + 160), push);
            const u32 limit = generated::FloatNeg(R32(block() + 100));
            if (FloatBelow(v, limit)) v = limit;
            W32(rec() + 160, v);
            call(game::kStartLoopSound, {rec(), body()});
            Set(c, kS4, 1);
          }
        }
        // Ground contact.
        const u32 field = static_cast<u32>(R64(rec() + 112) >> 56) & 3;
        if (s2 == 3) {
          if (field != 0) {
            stop_sound();
            if (field == 2) {
              const u32 b = block();
              PutArgs(c, {R16(b + 120), R8(b + 123) << 16 | R8(b + 122), body() + 16});
              f[12] = R32(b + 124);
              CallFrom(c, from, game::kSoundStart);
              set_phase(4);
            } else if (field == 1) {
              set_phase(0);
            }
          }
        } else if (field == 0) {
          set_phase(3);
        }
        at = game::kPhaseDone;
        continue;
      }
      case game::kEndTo3:
      case game::kEndTo0:
      case game::kEndActTo0:
      case game::kEndCountTo3: {
        charge(at);
        if (at == game::kEndActTo0) Set(c, kS4, 1);
        call(game::kChannel0Finished, {R32(rec())});
        if (Lo(c, kV0) != 0) set_phase(at == game::kEndTo3 || at == game::kEndCountTo3 ? 3 : 0);
        if (at == game::kEndActTo0 || at == game::kEndCountTo3) {
          const i32 count = RS32(rec() + 16);
          if (count > 0) W32(rec() + 16, static_cast<u32>(count - 1));
        }
        at = game::kPhaseDone;
        continue;
      }
      case game::kPhaseDone: {
        charge(game::kPhaseDone);
        const u32 p = phase_byte() >> 4;
        at = game::kMoveDone;
        if (p < 9 && !jump(R32(game::kMoveTable + 4 * p))) break;
        continue;
      }
      case game::kMoveW: {
        charge(game::kMoveW);
        const u32 parts = R32(body() + 160);
        W32(parts + 148, R32(game::kDirectionAngles + 4 * (phase_byte() & 0x0f)));
        PutArgs(c, {rec(), parts});
        f[12] = R32(0x00440578);
        f[13] = kOne;
        CallFrom(c, from, game::kMotionMove);
        CallArgs(c, kMoveWStepped - 8, game::kStepSound, {R32(rec()), block() + 112});
        at = kMoveWStepped;
        continue;
      }
      case kMoveWStepped:
      case kMoveYMoved:
        charge(at);
        at = game::kMoveDone;
        continue;
      case game::kMoveX:
      case game::kMoveZ: {
        charge(at);
        const u32 b = block() + (at == game::kMoveX ? 80 : 88);
        PutArgs(c, {rec(), body()});
        f[12] = R32(b);
        f[13] = R32(b + 4);
        const u32 back = at == game::kMoveX ? kMoveXTurned : kMoveZTurned;
        CallFrom(c, back - 8, game::kDrive);
        at = back;
        continue;
      }
      case kMoveXTurned:
        charge(kMoveXTurned);
        at = kMoveYScaled;
        continue;
      case game::kMoveY:
        charge(game::kMoveY);
        PutArgs(c, {rec(), body()});
        f[12] = R32(0x0044057c);
        CallFrom(c, kMoveYScaled - 8, game::kScaleStep);
        at = kMoveYScaled;
        continue;
      case kMoveYScaled:
      case kMoveZTurned: {
        charge(at);
        PutArgs(c, {rec(), body(), rec() + 144});
        f[12] = R32(at == kMoveYScaled ? 0x00440580 : 0x00440584);
        const u32 back = at == kMoveYScaled ? kMoveYMoved : game::kMoveDone;
        CallFrom(c, back - 8, game::kStageMove);
        at = back;
        continue;
      }
      case game::kMoveDone:
        charge(game::kMoveDone);
        if (generated::FloatValue(f[20]) != 0.0f) {
          PutArgs(c, {rec(), body(), block()});
          f[12] = f[20];
          CallFrom(c, kTurned - 8, game::kTurnRate);
        } else {
          W32(rec() + 172, generated::FloatMul(R32(rec() + 172), kThreeQuarters));
        }
        at = kTurned;
        continue;
      case kTurned: {
        charge(kTurned);
        u32 h = generated::FloatAdd(R32(body() + 36), R32(rec() + 172));
        W32(body() + 36, h);
        const u32 upper = R32(0x00440588), down = R32(0x0044058c);
        const u32 lower = R32(0x00440590), up = R32(0x00440594);
        while (FloatAbove(h, upper)) {
          h = generated::FloatSub(h, down);
          lifted::LoopHead(c, kTurned);
        }
        while (FloatBelow(h, lower)) {
          h = generated::FloatAdd(h, up);
          lifted::LoopHead(c, kTurned);
        }
        W32(body() + 36, h);
        Set(c, kV0, game::kReleaseBoth);
        if (R32(rec() + 376) == game::kReleaseBoth) {
          const u32 act = Lo(c, kS4);
          if (R32(rec() + 28) != 0) W32(R32(rec() + 28) + 200, act);
          if (R32(rec() + 32) != 0) W32(R32(rec() + 32) + 200, 0u - act);
          Set(c, kV0, 0u - act);
        }
        for (u32 k = 0; k < 5; ++k) gpr[kS0 + k] = saved.s[k];
        gpr[lifted::kRa] = saved.ra;
        f[20] = saved.f20;
        CloseFrame(c, 96);
        return;
      }
      default:
        break;
    }
    break;
  }
  // A table word that names an address outside the routine: left by a jump there.
  lifted::TailCall(c, leave_to);
}

// ============================================================================================
// Aiming-part walker
// ============================================================================================

namespace {

constexpr u32 kAimLimits = 0x0042b0e0;

// The ModelPart k of body b (the part array re-read at each use).
u32 Part(u32 body, i32 k) { return R32(body + 160) + static_cast<u32>(256 * k); }

}  // namespace

// a0 = unit, a1 = body, a2 = a3 AimPartEntry records, t0 = aim flag: each entry aimed or released.
void F_00275908(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  u32 entry = Lo(c, kA2);
  const i32 count = SLo(c, kA3);
  const bool aim = c.gpr[kT0] != 0;
  Frame frame(c, 96);
  i32 i = 0;
  do {
    lifted::LoopHead(c, 0x00275940);
    if (aim) {
      CallArgs(c, 0x00275950, 0x002759a0, {unit, body, entry});
    } else {
      CallArgs(c, 0x00275968, 0x00275bd0, {unit, body, entry});
    }
    entry += 16;
    ++i;
  } while (i < count);
}

// The aiming step of entry a2: set-up on its first frame, then the part turned toward the unit's
// target by the share of the turn that the frame counter gives.
void F_002759A0(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1), entry = Lo(c, kA2);
  Frame frame(c, 128);
  const u32 sp = frame.Sp();
  const u32 state = R32(entry + 4);
  if (RS8(state) != 1) {
    W8(state, 1);
    W8(R32(entry + 8), 0);
    CallArgs(c, 0x002759f0, game::kPartMask, {body, static_cast<u32>(RS8(entry)), 1u << (R8(entry + 2) & 31)});
    const u32 part = Part(body, RS8(entry));
    W8(part + 184, 1);
    W32(part + 192, 0);
    W32(part + 196, 30);
    W8(part + 185, 255);
  }
  const u32 target = R32(unit + 368);
  if (target == 0) {
    W8(R32(entry + 8), 0);
    return;
  }
  const u32 remembered = R32(entry + 12);
  if (remembered != 0 && R32(remembered) != target) {
    const u32 counter = R32(entry + 8);
    W32(remembered, target);
    W8(counter, 0);
  }
  const u32 counter = R32(entry + 8);
  u32 ratio = generated::FloatDiv(generated::FloatFromInt(static_cast<u32>(RS8(counter))), 0x41f00000u);  // / 30.0
  if (FloatAbove(ratio, 0x3f800000u)) {
    ratio = 0x3f800000u;
  } else {
    W8(counter, R8(counter) + 1);
  }
  c.fpr[12] = 0x3f400000u;  // 0.75
  CallArgs(c, 0x00275ad8, game::kHeightPoint, {sp, target});
  CallArgs(c, 0x00275af8, game::kCopyQuadword, {sp + 16, Part(body, RS8(entry)) + 144});
  c.fpr[12] = 0x3e800000u;  // 0.25
  c.fpr[13] = 0x3e800000u;
  const u32 reference = Part(body, RS8(entry + 1));
  CallArgs(c, 0x00275b38, game::kAimPart, {Part(body, RS8(entry)), reference + 64, reference + 80, sp, kAimLimits});
  for (u32 k = 0; k < 3; ++k) {
    lifted::LoopHead(c, 0x00275b50);
    const u32 at = Part(body, RS8(entry)) + 144 + 4 * k;
    const u32 old = R32(sp + 16 + 4 * k);
    W32(at, generated::FloatAdd(old, generated::FloatMul(ratio, generated::FloatSub(R32(at), old))));
  }
  CallArgs(c, 0x00275ba8, game::kWalk, {Part(body, RS8(entry)), Part(body, RS8(entry + 1)) + 64});
}

// The release step of entry a2: once after aiming, the part handed back to its motion channel and
// to the reference part's motion; v0 = 0 when it was released already.
void F_00275BD0(lifted::Context& c) {
  const u32 body = Lo(c, kA1), entry = Lo(c, kA2);
  const u32 state = R32(entry + 4);
  if (RS8(state) == 0) {
    Set(c, kV0, 0);
    return;
  }
  Frame frame(c, 32);
  W8(state, 0);
  const u32 mask = 1u << (R8(entry + 2) & 31);
  CallArgs(c, 0x00275c10, game::kPartMask, {body, static_cast<u32>(RS8(entry)), mask | 1});
  const u32 part = Part(body, RS8(entry));
  W8(part + 184, 0);
  W8(part + 185, 255);
  const u32 reference = Part(body, RS8(entry + 1));
  frame.Leave();
  PutArgs(c, {body, mask, R8(reference + 185), R16(reference + 188), 60, R8(reference + 187)});
  lifted::TailCall(c, game::kMotionAt);
}

// The low word of a1 at a0 + 200 when a0 is not 0.
void F_00275CA0(lifted::Context& c) {
  if (Lo(c, kA0) != 0) W32(Lo(c, kA0) + 200, Lo(c, kA1));
}

// ============================================================================================
// Mount-point object emitter
// ============================================================================================

// Per-instruction form: the mask choice and the mount tests are entered through two tables of
// code addresses in game data (0x43a390 and 0x43a3b0, six words each, by the body's variant byte).
// The named addresses (the entry, the probe's return, the mask and test entries, the loop head,
// the create calls' returns) cut the routine into stretches, each charged in full, one unit per
// instruction at its own address, on every arrival at its start; the points between them that
// are not named (the start of the mount loop, the next mount, the return, the create calls) charge
// nothing of their own. The two words 0x275db4 and 0x275dbc, the second instructions of the mask
// 10 and mask 7 steps, are charged with their step; entered on their own they fall into the next. All working values
// are the guest's registers (s0 the unit, s1 the body, s2 the mount number, s3 the frame mask, s4 the flag, s5 the
// mount count, f20 the probe height, f0-f2 the tests' operands), so an entry anywhere runs on what they hold. The
// frame's 128 bytes are taken at each pass through the entry, which saves the registers the return gives back (kept
// beside the frame, not in its words, whose layout is not read by anyone).
namespace {

constexpr u32 kEmitterEnd = game::kEmitter + 744;
constexpr u32 kEmitProbed = 0x00275d28;
constexpr u32 kMaskLow = 0x00275d80, kMaskHigh = 0x00275d90;
constexpr u32 kMountHead = 0x00275dd0;
constexpr u32 kTestDrop = 0x00275e58, kTestBelow = 0x00275ea0, kTestNear = 0x00275eb0, kCreatedLow = 0x00275ee0,
              kCreatedHigh = 0x00275f44;
// Points of the routine whose addresses are not known.
enum : u32 { kMountStart = 1, kNextMount, kEmitReturn, kCreate196, kCreate197, kCreate198, kCreate199 };

bool EmitterNamed(u32 t) {
  switch (t) {
    case game::kEmitter: case kEmitProbed: case game::kMaskFirst: case kMaskLow: case kMaskHigh: case game::kMask10:
    case game::kMask10Slot:
    case game::kMask7:
    case game::kMask7Slot:
    case game::kMask9:
    case kMountHead:
    case game::kTestFirst:
    case kTestDrop: case game::kTestProbe: case kTestBelow: case kTestNear: case kCreatedLow: case game::kTest199:
    case game::kTest197: case kCreatedHigh: case kEmitterEnd:
      return true;
    default:
      return false;
  }
}

// The end of the stretch that starts at the named address from.
u32 EmitterStretchEnd(u32 from) {
  u32 t = from + 4;
  while (!EmitterNamed(t)) t += 4;
  return t;
}

// What the entry saves and the return gives back.
struct EmitterSaved {
  u64 s[6];
  u64 ra;
  u32 f20;
};

}  // namespace

// a0 = unit, a1 = its body, a2 = mount points to visit, a3 = probe flag: the 3D objects 196 to 199
// created at mount points 19 upward on the frames and heights the tests allow.
void F_00275CB0(lifted::Context& c) {
  constexpr u32 kTen = 0x41200000u, kHalf = 0x3f000000u;
  u64* const gpr = c.gpr;
  u32* const f = c.fpr;
  EmitterSaved saved{};
  u32 leave_to = 0;
  StretchEntry entry;
  const auto unit = [&] { return Lo(c, kS0); };
  const auto body = [&] { return Lo(c, kS1); };
  const auto height = [&] { return R32(Lo(c, kS0) + 204); };
  const auto variant = [&] { return R8(R32(Lo(c, kS0)) + 282); };
  const auto charge = [&](u32 from) { entry.Charge(c, from, EmitterStretchEnd(from)); };
  u32 at = game::kEmitter;
  // A table word: an instruction of this routine goes on there, any other address is left to.
  const auto jump = [&](u32 target) {
    if (entry.Jump(target, game::kEmitter, kEmitterEnd, EmitterNamed, at)) return true;
    leave_to = target;
    return false;
  };
  const auto create = [&](u32 id, u32 site) {
    CallArgs(c, site, game::kSpawnMount, {unit(), id, Lo(c, kS2) + 18});
  };
  for (;;) {
    switch (at) {
      case game::kEmitter: {
        charge(game::kEmitter);
        for (u32 k = 0; k < 6; ++k) saved.s[k] = gpr[kS0 + k];
        saved.ra = gpr[lifted::kRa];
        saved.f20 = f[20];
        OpenFrame(c, 128);
        gpr[kS0] = gpr[kA0];
        gpr[kS1] = gpr[kA1];
        gpr[kS5] = gpr[kA2];
        gpr[kS4] = gpr[kA3];
        const u32 phase = R8(unit() + 91) >> 4;
        if (phase != 1 && phase != 2 && phase != 4 && phase != 5) {
          at = kEmitReturn;
          continue;
        }
        if (gpr[kS4] != 0) {
          f[12] = generated::FloatNeg(R32(body() + 216));
          CallArgs(c, kEmitProbed - 8, game::kProbe274608, {body(), body() + 16});
          f[20] = generated::FloatMove(f[0]);
        }
        at = kEmitProbed;
        continue;
      }
      case kEmitProbed: {
        charge(kEmitProbed);
        const u32 v = variant();
        at = kMountStart;
        if (v < 6 && !jump(R32(game::kMaskTable + 4 * v))) break;
        continue;
      }
      case game::kMaskFirst:
        charge(game::kMaskFirst);
        at = kMountStart;
        if (gpr[kS4] == 0) {
          Set(c, kS3, 1);
          continue;
        }
        f[0] = kTen;
        f[2] = R32(body() + 20);
        if (!FloatBelow(generated::FloatSub(f[20], f[0]), f[2])) {
          Set(c, kS3, 1);
          continue;
        }
        at = kMaskLow;
        continue;
      case kMaskLow:
        charge(kMaskLow);
        f[0] = height();
        at = FloatBelow(f[20], f[0]) ? kMaskHigh : kMountStart;
        continue;
      case kMaskHigh:
        charge(kMaskHigh);
        f[1] = kHalf;
        f[0] = generated::FloatMul(R32(body() + 216), f[1]);
        if (FloatBelow(generated::FloatSub(f[2], f[0]), f[20])) Set(c, kS3, 10);
        at = kMountStart;
        continue;
      case game::kMask10:
        entry.Charge(c, game::kMask10, game::kMask7);  // with its second word, the mask's
        Set(c, kS3, 10);
        at = kMountStart;
        continue;
      case game::kMask10Slot:
        charge(game::kMask10Slot);
        at = game::kMask7;
        continue;
      case game::kMask7:
        entry.Charge(c, game::kMask7, game::kMask9);
        Set(c, kS3, 7);
        at = kMountStart;
        continue;
      case game::kMask7Slot:
        charge(game::kMask7Slot);
        at = game::kMask9;
        continue;
      case game::kMask9:
        charge(game::kMask9);
        Set(c, kS3, 9);
        at = kMountStart;
        continue;
      case kMountStart:
        if (static_cast<i64>(gpr[kS5]) <= 0) {
          at = kEmitReturn;
          continue;
        }
        Set(c, kS2, 1);
        at = kMountHead;
        continue;
      case kMountHead: {
        charge(kMountHead);
        const u64 frame_count = S32(R32(game::kFrameCounter));
        at = kNextMount;
        if ((gpr[kS3] & gpr[kS2]) != (gpr[kS3] & frame_count)) continue;
        const u32 v = variant();
        if (v < 6 && !jump(R32(game::kTestTable + 4 * v))) break;
        continue;
      }
      case game::kTestFirst:
        charge(game::kTestFirst);
        if (gpr[kS4] == 0) {
          f[0] = height();
          at = kTestDrop;
          continue;
        }
        f[0] = kTen;
        f[2] = R32(body() + 20);
        if (FloatBelow(generated::FloatSub(f[20], f[0]), f[2])) {
          f[0] = height();
          at = kTestBelow;
          continue;
        }
        f[0] = height();
        f[1] = R32(game::kK1);
        f[0] = generated::FloatSub(f[0], f[1]);
        at = FloatBelow(f[0], f[2]) ? kCreate196 : kNextMount;
        continue;
      case kTestDrop:
        charge(kTestDrop);
        f[1] = R32(game::kK2);
        f[2] = R32(body() + 20);
        f[0] = generated::FloatSub(f[0], f[1]);
        at = FloatBelow(f[0], f[2]) ? kCreate196 : kNextMount;
        continue;
      case game::kTestProbe:
        charge(game::kTestProbe);
        f[0] = kTen;
        f[2] = R32(body() + 20);
        at = kNextMount;
        if (FloatBelow(generated::FloatSub(f[20], f[0]), f[2])) {
          f[0] = height();
          at = kTestBelow;
        }
        continue;
      case kTestBelow:
        charge(kTestBelow);
        at = FloatBelow(f[20], f[0]) ? kTestNear : kNextMount;
        continue;
      case kTestNear:
        charge(kTestNear);
        f[1] = kHalf;
        f[0] = generated::FloatMul(R32(body() + 216), f[1]);
        at = FloatBelow(generated::FloatSub(f[2], f[0]), f[20]) ? kCreate198 : kNextMount;
        continue;
      case kCreatedLow:
        charge(kCreatedLow);
        at = kNextMount;
        continue;
      case game::kTest199:
      case game::kTest197:
        charge(at);
        f[0] = height();
        f[1] = kTen;
        f[2] = R32(body() + 20);
        f[0] = generated::FloatSub(f[0], f[1]);
        at = !FloatBelow(f[0], f[2]) ? kNextMount : at == game::kTest199 ? kCreate199 : kCreate197;
        continue;
      case kCreate196:
      case kCreate198:
        create(at == kCreate196 ? 196 : 198, kCreatedLow - 8);
        at = kCreatedLow;
        continue;
      case kCreate197:
      case kCreate199:
        create(at == kCreate197 ? 197 : 199, kCreatedHigh - 8);
        at = kCreatedHigh;
        continue;
      case kCreatedHigh: {
        charge(kCreatedHigh);
        const u32 object = Lo(c, kV0);
        if (object != 0 && R32(object + 192) != 0) W32(R32(object + 192) + 132, height());
        at = kNextMount;
        continue;
      }
      case kNextMount: {
        // The test is on the pass's own number; the step to the next comes after it.
        const bool more = static_cast<i64>(gpr[kS2]) < static_cast<i64>(gpr[kS5]);
        Set(c, kS2, Lo(c, kS2) + 1);
        at = more ? kMountHead : kEmitReturn;
        continue;
      }
      case kEmitReturn: {
        for (u32 k = 0; k < 6; ++k) gpr[kS0 + k] = saved.s[k];
        gpr[lifted::kRa] = saved.ra;
        f[20] = saved.f20;
        CloseFrame(c, 128);
        return;
      }
      default:
        break;
    }
    break;
  }
  // A table word that names an address outside the routine: the routine is left by a jump there,
  // its registers and frame as they are.
  lifted::TailCall(c, leave_to);
}

// ============================================================================================
// Line tests against bodies
// ============================================================================================

namespace {

constexpr u32 kHitFlag = 0x70000050;

// The difference to - from at dir (through the library's difference, called from site), made a
// unit vector in place; its length, through the math library's square root (from sqrt_site) when
// the inline one gives no number.
u32 UnitDirection(Context& c, u32 dir, u32 to, u32 from, u32 site, u32 sqrt_site) {
  CallArgs(c, site, game::kVectorSub, {dir, to, from});
  const u32 x = R32(dir), y = R32(dir + 4), z = R32(dir + 8);
  const u32 sum = generated::FloatAdd(generated::FloatAdd(generated::FloatMul(x, x), generated::FloatMul(y, y)),
                                      generated::FloatMul(z, z));
  u32 length = generated::FloatSqrt(sum);
  if (IsNan(length)) {
    c.fpr[12] = sum;
    CallFrom(c, sqrt_site, game::kSqrt);
    length = c.fpr[0];
  }
  if (generated::FloatValue(length) != 0.0f) {
    const u32 r = generated::FloatDiv(0x3f800000u, length);
    W32(dir, generated::FloatMul(R32(dir), r));
    W32(dir + 8, generated::FloatMul(R32(dir + 8), r));
    W32(dir + 4, generated::FloatMul(R32(dir + 4), r));
  }
  return length;
}

// Every body but those with flag 4 or 2 and the two excluded ones tested against the segment from
// start along dir for length, its radius enlarged by margin; 1 at the first hit, else 0.
u32 WalkBodies(Context& c, u32 skip_a, u32 skip_b, u32 start, u32 dir, u32 length, u32 margin, u32 head,
               u32 site) {
  const u32 count = R16(R32(game::kStageData) + 4);
  const u32 base = R32(game::kBodyTableWord);
  for (u32 j = 0; j < count; ++j) {
    lifted::LoopHead(c, head);
    const u32 body = base + 384 * j;
    const u32 flags = R16(body + 2);
    if ((flags & 4) != 0 || (flags & 2) != 0 || body == skip_a || body == skip_b) continue;
    W32(kHitFlag, 0);
    c.fpr[12] = generated::FloatAdd(R32(body + 212), margin);
    c.fpr[13] = R32(body + 216);
    c.fpr[14] = length;
    CallArgs(c, site, game::kSegmentTest, {body + 16, start, dir});
    if (R32(kHitFlag) != 0) return 1;
  }
  return 0;
}

}  // namespace

// a0, a1 = bodies to leave out, a2 = start, a3 = end, f12 = margin: v0 = 1 when the segment meets
// any other body.
void F_00275F98(lifted::Context& c) {
  const u32 skip_a = Lo(c, kA0), skip_b = Lo(c, kA1), start = Lo(c, kA2), end = Lo(c, kA3);
  const u32 margin = c.fpr[12];
  Frame frame(c, 96);
  const u32 dir = frame.Sp();
  const u32 length = UnitDirection(c, dir, end, start, 0x00275fd4, 0x00276014);
  Set(c, kV0, WalkBodies(c, skip_a, skip_b, start, dir, length, margin, 0x00276080, 0x002760c8));
}

// a0, a1 = two bodies: v0 = 1 when either is missing or the stage or a third body blocks the line
// between them (each position 0.75 of its height down), else 0.
void F_00276120(lifted::Context& c) {
  const u32 a = Lo(c, kA0), b = Lo(c, kA1);
  if (a == 0 || b == 0) {
    Set(c, kV0, 1);
    return;
  }
  Frame frame(c, 128);
  const u32 sp = frame.Sp();
  c.fpr[12] = 0x3f400000u;  // 0.75
  CallArgs(c, 0x00276168, game::kHeightPoint, {sp, a});
  c.fpr[12] = 0x3f400000u;
  CallArgs(c, 0x0027617c, game::kHeightPoint, {sp + 16, b});
  CallArgs(c, 0x0027618c, game::kSegment, {sp, sp + 16, sp + 32});
  if (c.gpr[kV0] != 0) {
    Set(c, kV0, 1);
    return;
  }
  const u32 length = UnitDirection(c, sp + 48, sp + 16, sp, 0x002761ac, 0x002761f4);
  Set(c, kV0, WalkBodies(c, a, b, sp, sp + 48, length, 0x3f800000u, 0x00276258, 0x002762a0));
}

// ============================================================================================
// Angle wrap and clamped angle step
// ============================================================================================

namespace {

// v brought back by one step: v - [at + 4] above [at], [at + 12] + v below [at + 8].
u32 WrapOnce(u32 v, u32 at) {
  if (FloatAbove(v, R32(at))) return generated::FloatSub(v, R32(at + 4));
  if (FloatAbove(R32(at + 8), v)) return generated::FloatAdd(R32(at + 12), v);
  return generated::FloatMove(v);
}

}  // namespace

// f0 = the angle f12 wrapped once by the bounds and steps at 0x4405a0.
void F_002762F8(lifted::Context& c) { c.fpr[0] = WrapOnce(c.fpr[12], 0x004405a0); }

// f0 = the step from the angle f12 toward f13, its difference wrapped once, limited to f14 in size
// (the size measured through the guest's soft doubles).
void F_00276338(lifted::Context& c) {
  const u32 from = c.fpr[12], to = c.fpr[13], largest = c.fpr[14];
  Frame frame(c, 48);
  const u32 step = WrapOnce(generated::FloatSub(to, from), 0x004405b0);
  const u32 measured = WrapOnce(generated::FloatSub(to, from), 0x004405c0);
  c.fpr[12] = measured;
  CallFrom(c, 0x002763c8, game::kToDouble);  // the float as a double
  u64 x = c.gpr[kV0];
  c.gpr[kA0] = x;
  c.gpr[kA1] = 0;
  CallFrom(c, 0x002763d8, game::kCompare);  // compared with 0.0
  if (V0(c) < 0) {
    c.gpr[kA0] = 0;
    c.gpr[kA1] = x;
    CallFrom(c, 0x002763e8, game::kDoubleSub);  // 0.0 - x
    x = c.gpr[kV0];
  }
  c.gpr[kA0] = x;
  CallFrom(c, 0x002763f4, game::kToFloat);  // back to a float
  const u32 size = c.fpr[0];
  if (FloatAbove(largest, size)) {
    c.fpr[0] = generated::FloatMove(step);
  } else {
    c.fpr[0] = generated::FloatValue(step) < 0.0f ? generated::FloatNeg(largest) : generated::FloatMove(largest);
  }
}

// ============================================================================================
// Vector copy and VU0 register preloads
// ============================================================================================

// The quadword at a1 to a0, through the upper half of a2: the source's lower doubleword, then its
// upper one, is read; the destination's lower, then upper, is written.
void F_00276440(lifted::Context& c) {
  const u32 from = Lo(c, kA1) & ~15u, to = Lo(c, kA0) & ~15u;
  const u64 low = R64(from), high = R64(from + 8);
  c.gpr_hi[kA2] = high;
  W64(to, low);
  W64(to + 8, high);
}

void F_00276450(lifted::Context& c) {
  const u32 from = Lo(c, kA1) & ~15u, to = Lo(c, kA0) & ~15u;
  const u64 low = R64(from), high = R64(from + 8);
  c.gpr_hi[kA2] = high;
  W64(to, low);
  W64(to + 8, high);
}

// vf1-vf4 = the Matrix4 at a0.
void F_00276460(lifted::Context& c) {
  const u32 a = Lo(c, kA0);
  for (unsigned r = 0; r < 4; ++r) LoadVf(c, 1 + r, a + 16 * r);
}

// vf5-vf7 = the three light-direction rows at a0.
void F_00276478(lifted::Context& c) {
  const u32 a = Lo(c, kA0);
  for (unsigned r = 0; r < 3; ++r) LoadVf(c, 5 + r, a + 16 * r);
}

// vf8-vf11 = the three light-colour rows and the ambient row at a0.
void F_00276488(lifted::Context& c) {
  const u32 a = Lo(c, kA0);
  for (unsigned r = 0; r < 4; ++r) LoadVf(c, 8 + r, a + 16 * r);
}

// vf12 = the quadword at a0, vf13 = the one at a1.
void F_002764A0(lifted::Context& c) {
  LoadVf(c, 12, Lo(c, kA0));
  LoadVf(c, 13, Lo(c, kA1));
}

// ============================================================================================
// Vertex projection through the preloaded matrix
// ============================================================================================

// The vertex at a1 through vf1-vf4, divided by its w, to 12.4 fixed point at a0.
void F_002764B0(lifted::Context& c) {
  LoadVf(c, 16, Lo(c, kA1));
  Transform(c, 1, 16, 16);
  DivideW(c, 16);
  VuFmac(c, kFmacMul, kFmacQ, false, 26, 16, 0);
  Convert(c, kFtoi4, 16, 26);
  StoreVf(c, 16, Lo(c, kA0));
}

// As F_002764B0 with the fourth word vf12.w + vf13.w / w.
void F_00276518(lifted::Context& c) {
  LoadVf(c, 16, Lo(c, kA1));
  Transform(c, 1, 16, 16);
  DivideW(c, 16);
  WTerm(c, 16, 26);
  Convert(c, kFtoi4, 16, 26);
  StoreVf(c, 16, Lo(c, kA0));
}

// Three vertices: a3 to a0, t0 to a1, t1 to a2, interleaved as the guest code runs them.
void F_00276580(lifted::Context& c) {
  LoadVf(c, 16, Lo(c, kA3));
  Transform(c, 1, 16, 16);
  LoadVf(c, 17, Lo(c, kT0));
  LoadVf(c, 18, Lo(c, kT1));
  DivideW(c, 16);
  Transform(c, 1, 17, 17);
  VuFmac(c, kFmacMul, kFmacLaneX, true, 0, 1, 18);
  VuFmac(c, kFmacMul, kFmacQ, false, 26, 16, 0);
  VuFmac(c, kFmacMadd, kFmacLaneY, true, 0, 2, 18);
  DivideW(c, 17);
  VuFmac(c, kFmacMadd, kFmacLaneZ, true, 0, 3, 18);
  VuFmac(c, kFmacMadd, kFmacLaneW, false, 18, 4, 18);
  Convert(c, kFtoi4, 16, 26);
  VuFmac(c, kFmacMul, kFmacQ, false, 27, 17, 0);
  DivideW(c, 18);
  StoreVf(c, 16, Lo(c, kA0));
  Convert(c, kFtoi4, 17, 27);
  VuFmac(c, kFmacMul, kFmacQ, false, 28, 18, 0);
  StoreVf(c, 17, Lo(c, kA1));
  Convert(c, kFtoi4, 18, 28);
  StoreVf(c, 18, Lo(c, kA2));
}

// Three vertices with the w term, in the guest code's order.
void F_00276628(lifted::Context& c) {
  LoadVf(c, 16, Lo(c, kA3));
  Transform(c, 1, 16, 16);
  LoadVf(c, 17, Lo(c, kT0));
  LoadVf(c, 18, Lo(c, kT1));
  DivideW(c, 16);
  Transform(c, 1, 17, 17);
  WTerm(c, 16, 26);
  DivideW(c, 17);
  Transform(c, 1, 18, 18);
  Convert(c, kFtoi4, 16, 26);
  WTerm(c, 17, 27);
  DivideW(c, 18);
  StoreVf(c, 16, Lo(c, kA0));
  Convert(c, kFtoi4, 17, 27);
  WTerm(c, 18, 28);
  StoreVf(c, 17, Lo(c, kA1));
  Convert(c, kFtoi4, 18, 28);
  StoreVf(c, 18, Lo(c, kA2));
}

// ============================================================================================
// Vertex lighting from the preloaded light rows
// ============================================================================================

// The normal at a1 lit by vf5-vf11 and multiplied by the base colour at a2, four integers to a0.
void F_002766D8(lifted::Context& c) {
  LoadVf(c, 16, Lo(c, kA1));
  LoadVf(c, 19, Lo(c, kA2));
  VuLightDirections(c, 16);
  VuClampBelowZero(c, 16);
  ColourSum(c, 16);
  BaseColour(c, 16, 19);
  Convert(c, kFtoi0, 16, 16);
  StoreVf(c, 16, Lo(c, kA0));
}

// Three vertices: normals a3, t0, t1, base colours t2, t3 and the one at the first stack word,
// lit colours to a0, a1, a2, in the guest code's order.
void F_00276750(lifted::Context& c) {
  Set(c, kV0, R32(Sp(c)));
  LoadVf(c, 16, Lo(c, kA3));
  VuLightDirections(c, 16);
  LoadVf(c, 17, Lo(c, kT0));
  VuLightDirections(c, 17);
  VuClampBelowZero(c, 16);
  LoadVf(c, 19, Lo(c, kT2));
  LoadVf(c, 18, Lo(c, kT1));
  ColourSum(c, 16);
  VuLightDirections(c, 18);
  VuClampBelowZero(c, 17);
  BaseColour(c, 16, 19);
  ColourSum(c, 17);
  Convert(c, kFtoi0, 16, 16);
  VuClampBelowZero(c, 18);
  LoadVf(c, 20, Lo(c, kT3));
  BaseColour(c, 17, 20);
  StoreVf(c, 16, Lo(c, kA0));
  ColourSum(c, 18);
  Convert(c, kFtoi0, 17, 17);
  LoadVf(c, 21, Lo(c, kV0));
  BaseColour(c, 18, 21);
  StoreVf(c, 17, Lo(c, kA1));
  Convert(c, kFtoi0, 18, 18);
  StoreVf(c, 18, Lo(c, kA2));
}

// ============================================================================================
// Matrix product and vector-matrix transform
// ============================================================================================

// a0 = B x A with A at a1 (into vf1-vf4) and B at a2 (into vf22-vf25, row by row replaced by the
// product).
void F_00276810(lifted::Context& c) {
  const u32 a = Lo(c, kA1), b = Lo(c, kA2), out = Lo(c, kA0);
  for (unsigned r = 0; r < 4; ++r) LoadVf(c, 1 + r, a + 16 * r);
  for (unsigned r = 0; r < 4; ++r) LoadVf(c, 22 + r, b + 16 * r);
  for (unsigned r = 22; r < 26; ++r) Transform(c, 1, r, r);
  for (unsigned r = 0; r < 4; ++r) StoreVf(c, 22 + r, out + 16 * r);
}

// a0 = the vector at a2 times the matrix at a1 (into vf1-vf4), through vf16.
void F_00276888(lifted::Context& c) {
  const u32 m = Lo(c, kA1);
  for (unsigned r = 0; r < 4; ++r) LoadVf(c, 1 + r, m + 16 * r);
  LoadVf(c, 16, Lo(c, kA2));
  Transform(c, 1, 16, 16);
  StoreVf(c, 16, Lo(c, kA0));
}

// ============================================================================================
// Vector arithmetic, conversion, cross product and normalisation
// ============================================================================================

void F_002768B8(lifted::Context& c) { TwoOperands(c, kFmacMul, 0xf); }
void F_002768D0(lifted::Context& c) { Converted(c, kFtoi4); }
void F_002768E0(lifted::Context& c) { Converted(c, kFtoi0); }
void F_002768F0(lifted::Context& c) { Converted(c, kItof4); }
void F_00276900(lifted::Context& c) { Converted(c, kItof0); }
void F_00276910(lifted::Context& c) { TwoOperands(c, kFmacAdd, kXyz); }
void F_00276928(lifted::Context& c) { TwoOperands(c, kFmacAdd, 0xf); }
void F_00276940(lifted::Context& c) { TwoOperands(c, kFmacSub, kXyz); }
void F_00276958(lifted::Context& c) { TwoOperands(c, kFmacSub, 0xf); }
void F_00276970(lifted::Context& c) { Scale(c, kXyz); }
void F_00276988(lifted::Context& c) { Scale(c, 0xf); }

// a0.xyz = a1 x a2 (VOPMULA, VOPMSUB), a0.w = a1.w.
void F_002769A0(lifted::Context& c) {
  LoadVf(c, 16, Lo(c, kA1));
  LoadVf(c, 17, Lo(c, kA2));
  lifted::Cop2Slow(c, 0x4bd182feu);  // VOPMULA.xyz ACC, vf16, vf17
  lifted::Cop2Slow(c, 0x4bd08c2eu);  // VOPMSUB.xyz vf16, vf17, vf16
  StoreVf(c, 16, Lo(c, kA0));
}

// a0.xyz = t1.x * a1 + t1.y * a2 + t1.z * a3 + t1.w * t0 (rows into vf1-vf4), a0.w = t1.w.
void F_002769B8(lifted::Context& c) {
  LoadVf(c, 16, Lo(c, kT1));
  LoadVf(c, 1, Lo(c, kA1));
  LoadVf(c, 2, Lo(c, kA2));
  LoadVf(c, 3, Lo(c, kA3));
  LoadVf(c, 4, Lo(c, kT0));
  Transform(c, 1, 16, 16, kXyz);
  StoreVf(c, 16, Lo(c, kA0));
}

// a0.xyz = a1.xyz / |a1.xyz| (square root, then reciprocal, in Q), a0.w = a1.w.
void F_002769E8(lifted::Context& c) {
  LoadVf(c, 16, Lo(c, kA1));
  VuFmac(c, kFmacMul, kFmacVector, false, 17, 16, 16, kXyz);
  VuFmac(c, kFmacAdd, kFmacLaneX, false, 17, 17, 17, kZ);
  VuFmac(c, kFmacAdd, kFmacLaneY, false, 17, 17, 17, kZ);
  lifted::Cop2Slow(c, 0x4b1103bdu);  // VSQRT Q, vf17z
  VuFmac(c, kFmacMul, kFmacQ, false, 17, 0, 0);
  lifted::Cop2Slow(c, 0x4bf103bcu);  // VDIV Q, vf0w, vf17w
  VuFmac(c, kFmacMul, kFmacQ, false, 16, 16, 0, kXyz);
  StoreVf(c, 16, Lo(c, kA0));
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00275170, F_00275170, nullptr, 1944},
    {0x00275908, F_00275908, nullptr, 152},
    {0x002759A0, F_002759A0, nullptr, 560},
    {0x00275BD0, F_00275BD0, nullptr, 208},
    {0x00275CA0, F_00275CA0, nullptr, 16},
    {0x00275CB0, F_00275CB0, nullptr, 744},
    {0x00275F98, F_00275F98, nullptr, 392},
    {0x00276120, F_00276120, nullptr, 472},
    {0x002762F8, F_002762F8, nullptr, 64},
    {0x00276338, F_00276338, nullptr, 264},
    {0x00276440, F_00276440, nullptr, 16},
    {0x00276450, F_00276450, nullptr, 16},
    {0x00276460, F_00276460, nullptr, 24},
    {0x00276478, F_00276478, nullptr, 16},
    {0x00276488, F_00276488, nullptr, 24},
    {0x002764A0, F_002764A0, nullptr, 16},
    {0x002764B0, F_002764B0, nullptr, 104},
    {0x00276518, F_00276518, nullptr, 104},
    {0x00276580, F_00276580, nullptr, 168},
    {0x00276628, F_00276628, nullptr, 176},
    {0x002766D8, F_002766D8, nullptr, 116},
    {0x00276750, F_00276750, nullptr, 188},
    {0x00276810, F_00276810, nullptr, 116},
    {0x00276888, F_00276888, nullptr, 44},
    {0x002768B8, F_002768B8, nullptr, 20},
    {0x002768D0, F_002768D0, nullptr, 16},
    {0x002768E0, F_002768E0, nullptr, 16},
    {0x002768F0, F_002768F0, nullptr, 16},
    {0x00276900, F_00276900, nullptr, 16},
    {0x00276910, F_00276910, nullptr, 20},
    {0x00276928, F_00276928, nullptr, 20},
    {0x00276940, F_00276940, nullptr, 20},
    {0x00276958, F_00276958, nullptr, 20},
    {0x00276970, F_00276970, nullptr, 24},
    {0x00276988, F_00276988, nullptr, 24},
    {0x002769A0, F_002769A0, nullptr, 24},
    {0x002769B8, F_002769B8, nullptr, 44},
    {0x002769E8, F_002769E8, nullptr, 48},
};
// clang-format on
