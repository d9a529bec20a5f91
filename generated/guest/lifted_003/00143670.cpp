// The player's machine, translated (guest 0x143670-0x146797): the machine's small control
// primitives (a sound channel stopped, the pad vibration record set up, started and stepped, the
// per-frame request flags raised), the bounded steps and the angle wrap, and the routines of its
// stand and move action states; and the machine parameter record builder's own routines.
//
// How these functions are written:
//  - A routine that ends in a call to another function jumps there as its last act
//    (lifted::TailCall, ra unchanged, its own frame closed first).
//  - Loops: the loops of these routines that the game's code counts against the loop budget but
//    whose heads are not known (the class-2 blend override over the model's parts, the angle wrap's
//    two steps) charge each pass one unit at the routine's entry address.
//  - The kind-to-class routine F_00145E98 jumps through the eight-word table at 0x433c50 of its own
//    code addresses and so has the per-instruction form: its named addresses (the entry and the
//    return points 0x145ec0, 0x145ec8, 0x145ed0, 0x145ed8) cut it into stretches charged one unit
//    an instruction (StretchEntry, lifted::ChargeStretch); a table word naming any instruction of
//    the routine enters the stretch that holds it, and one past its last instruction is a tail
//    call. The last return stretch runs to the routine's end (0x145ee8).
//  - A routine that passes on a callee's result jumps to it (a tail call) with its frame closed.
//  - Float comparisons read the operands as the arithmetic does. Game data (the direction motion
//    table, the angle wrap's constants, the kind entries) is read from guest memory at each use.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// MachineObject fields.
constexpr u32 kFlags = 16, kRequests = 22, kRequestByte = 24, kMoveFlags = 26;
constexpr u32 kVelocityY = 148, kEnergyLock = 234;
constexpr u32 kClass = 1952, kKindEntry = 1984;
constexpr u32 kTurnStep = 2924, kTurnLimit = 2928, kAccel = 2964, kBrake = 2968, kSpeedLimit = 2972;
constexpr u32 kRiseSpeed = 2976;
constexpr u32 kModel = 3140, kParts = 3144, kVoices = 3176;
constexpr u32 kAttach0 = 14080, kAttach1 = 14208;
// PadVibrationRecord fields.
constexpr u32 kPadPort = 0, kPadStrength = 4, kPadElapsed = 6, kPadLength = 10;
// ModelPart fields.
constexpr u32 kPartSize = 256, kBlendCounter = 192, kBlendLength = 196;

// Guest data.
constexpr u32 kDirectionMotions = 0x003c8340;
constexpr u32 kWrapUpper = 0x0043db30, kWrapDown = 0x0043db34, kWrapLower = 0x0043db38, kWrapUp = 0x0043db3c;

// The blend lengths of the parts the kind entry names, while part 2 still blends in.
void BlendOverride(Context& c, u32 machine, u32 entry) {
  const u32 parts = R32(machine + kParts);
  if (R32(parts + 2 * kPartSize + kBlendCounter) == R32(parts + 2 * kPartSize + kBlendLength)) return;
  const u32 kind = R32(CurrentMachineObject() + kKindEntry);
  W32(parts + 3 * kPartSize + kBlendLength, static_cast<u32>(RS16(kind + 0)));
  W32(parts + 22 * kPartSize + kBlendLength, static_cast<u32>(RS16(kind + 4)));
  const u32 b = static_cast<u32>(RS16(kind + 2));
  W32(parts + 1 * kPartSize + kBlendLength, b);
  if (R8(machine + kClass) != 2) return;
  W32(parts + 21 * kPartSize + kBlendLength, b);
  const i32 last = static_cast<i32>(R16(R32(machine + kModel) + 4)) - 1;
  for (i32 k = 23; k < last; ++k) {
    lifted::LoopHead(c, entry);
    W32(parts + static_cast<u32>(k) * kPartSize + kBlendLength, b);
  }
}

}  // namespace

// ---- machine control primitives ----

// Stops the voice of sound channel a1 of machine a0 (a2: fade) and marks the channel silent.
void F_00143670(lifted::Context& c) {
  const u32 at = Lo(c, kA0) + Lo(c, kA1) + kVoices;
  const u32 voice = R8(at);
  if (voice >= 80) {
    Set(c, kV0, 0);
    return;
  }
  Frame frame(c, 16);
  CallArgs(c, game::kChannelStop + 8, game::kVoiceStop, {voice, Lo(c, kA2) != 0 ? 1u : 0u});
  W8(at, 80);
  Set(c, kV0, 80);
}

// Clears the pad vibration record a0 and stores its pad port a1.
void F_001436B8(lifted::Context& c) {
  const u32 record = Lo(c, kA0), port = Lo(c, kA1);
  Frame frame(c, 16);
  CallArgs(c, 0x001436B8 + 8, game::kFill, {record, 0, 32});
  W32(record + kPadPort, port);
}

// Starts a vibration of strength a1 lasting a2 frames.
void F_001436F8(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  W8(record + kPadStrength, Lo(c, kA1));
  W16(record + kPadLength, Lo(c, kA2));
  W16(record + kPadElapsed, 0);
}

// One frame of the vibration: the value sent to the pad actuator.
void F_00143708(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  const u32 port = R32(record + kPadPort);
  if (port > 1) {
    Set(c, kV0, 0);
    return;
  }
  u32 value = 0;
  const u32 strength = R8(record + kPadStrength);
  if (strength != 0) {
    const i32 length = RS16(record + kPadLength);
    if (length != 0) {
      const i32 elapsed = RS16(record + kPadElapsed);
      if (elapsed < length) {
        W16(record + kPadElapsed, static_cast<u32>(elapsed + 1));
        value = strength;
        if (RS16(record + kPadElapsed) >= length) W8(record + kPadStrength, 0);
      }
    }
  }
  Frame frame(c, 16);
  CallArgs(c, game::kPulseStep + 8, game::kActuator, {port, 0, value});
  Set(c, kV0, value);
}

// Request bit 0 of +22 for this frame.
void F_00143938(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  const u32 flags = R16(m + kRequests) | 1;
  W8(m + kRequestByte, 2);
  W16(m + kRequests, flags);
  Set(c, kV0, flags);
  Set(c, kV1, 2);
}

// Request bit 1 of +22 for this frame.
void F_00143950(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  const u32 flags = R16(m + kRequests) | 2;
  W8(m + kRequestByte, 2);
  W16(m + kRequests, flags);
  Set(c, kV0, flags);
  Set(c, kV1, 2);
}

// Effect attachment a1 (0 or 1) requested for this frame with the word a2.
void F_00143968(lifted::Context& c) {
  const u32 m = Lo(c, kA0), which = Lo(c, kA1), value = Lo(c, kA2);
  if (which == 0) {
    W16(m + kRequests, R16(m + kRequests) | 8);
    W32(m + kAttach0, value);
    Set(c, kV0, m);
  } else if (which == 1) {
    W16(m + kRequests, R16(m + kRequests) | 16);
    W32(m + kAttach1, value);
    Set(c, kV0, m + 128);
  } else {
    Set(c, kV0, 1);
  }
}

// ---- bounded steps and the angle wrap ----

// Signed word at a0 plus a1, at most a2.
void F_00143798(lifted::Context& c) {
  const u32 a = Lo(c, kA0);
  const i32 sum = static_cast<i32>(R32(a) + Lo(c, kA1));
  const bool hit = static_cast<i64>(c.gpr[kA2]) < sum;
  W32(a, hit ? Lo(c, kA2) : static_cast<u32>(sum));
  Set(c, kV0, hit ? 1 : 0);
  Set(c, kV1, hit ? 1 : 0);
}

// Signed word at a0 plus a1, at least a2.
void F_001437C0(lifted::Context& c) {
  const u32 a = Lo(c, kA0);
  const i32 sum = static_cast<i32>(R32(a) + Lo(c, kA1));
  const bool hit = sum < static_cast<i64>(c.gpr[kA2]);
  W32(a, hit ? Lo(c, kA2) : static_cast<u32>(sum));
  Set(c, kV0, hit ? 1 : 0);
  Set(c, kV1, hit ? 1 : 0);
}

// Signed word at a0 plus a1, within [a2, a3]; the upper bound tested first.
void F_001437E8(lifted::Context& c) {
  const u32 a = Lo(c, kA0);
  const i64 sum = static_cast<i32>(R32(a) + Lo(c, kA1));
  const i64 lower = static_cast<i64>(c.gpr[kA2]), upper = static_cast<i64>(c.gpr[kA3]);
  const bool above = upper < sum;
  const u64 m = above ? c.gpr[kA3] : static_cast<u64>(sum);
  if (static_cast<i64>(m) < lower) {
    W32(a, Lo(c, kA2));
    c.gpr[kV0] = ~u64{0};
    c.gpr[kV1] = c.gpr[kA2];
    return;
  }
  W32(a, static_cast<u32>(m));
  Set(c, kV0, above ? 1 : 0);
  c.gpr[kV1] = m;
}

// Float at a0 plus f12, at most f13; f0 = the sum.
void F_00143828(lifted::Context& c) {
  const u32 a = Lo(c, kA0);
  const u32 s = generated::FloatAdd(R32(a), c.fpr[12]);
  const bool hit = FloatAbove(s, c.fpr[13]);
  W32(a, hit ? c.fpr[13] : s);
  Set(c, kV0, hit ? 1 : 0);
  c.fpr[0] = s;
}

// Float at a0 plus f12, at least f13; f0 = the sum.
void F_00143858(lifted::Context& c) {
  const u32 a = Lo(c, kA0);
  const u32 s = generated::FloatAdd(R32(a), c.fpr[12]);
  const bool hit = FloatAbove(c.fpr[13], s);
  W32(a, hit ? c.fpr[13] : s);
  Set(c, kV0, hit ? 1 : 0);
  c.fpr[0] = s;
}

// Float at a0 plus f12, within [f13, f14]; f0 = the value stored.
void F_00143888(lifted::Context& c) {
  const u32 a = Lo(c, kA0);
  u32 r = generated::FloatAdd(R32(a), c.fpr[12]);
  i32 v = 0;
  if (FloatAbove(r, c.fpr[14])) {
    r = c.fpr[14];
    v = 1;
  }
  if (FloatAbove(c.fpr[13], r)) {
    r = c.fpr[13];
    v = -1;
  }
  W32(a, r);
  Set(c, kV0, static_cast<u32>(v));
  c.fpr[0] = r;
}

// f12 + f13 brought into the range of the wrap constants; f1 = the lower bound.
void F_001438C8(lifted::Context& c) {
  u32 o = generated::FloatAdd(c.fpr[12], c.fpr[13]);
  while (FloatAbove(o, R32(kWrapUpper))) {
    lifted::LoopHead(c, game::kWrappedSum);
    o = generated::FloatSub(o, R32(kWrapDown));
  }
  const u32 lower = R32(kWrapLower);
  while (FloatAbove(lower, o)) {
    lifted::LoopHead(c, game::kWrappedSum);
    o = generated::FloatAdd(o, R32(kWrapUp));
  }
  c.fpr[0] = o;
  c.fpr[1] = lower;
}

// ---- stand and move action states ----

// Standing: motion 0 kept playing, the blend override, then braking.
void F_001439A8(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  {
    Frame frame(c, 16);
    CallArgs(c, 0x001439A8 + 8, game::kMotionStart, {R32(m + kModel), 0, 120, 0});
    BlendOverride(c, m, 0x001439A8);
  }
  Set(c, kA0, m);
  c.fpr[12] = R32(CurrentMachineObject() + kBrake);
  lifted::TailCall(c, game::kDecelerate);
}

// Moving along direction a1: the direction's motion, the turn, then acceleration or braking.
void F_00143A70(lifted::Context& c) {
  const u32 m = Lo(c, kA0), d = Lo(c, kA1) & 0xffff;
  {
    Frame frame(c, 16);
    CallSites sites(0x00143A70 + 8);
    CallArgs(c, sites.At(0), game::kMotionStart, {R32(m + kModel), R32(kDirectionMotions + 4 * d), 180, 1});
    BlendOverride(c, m, 0x00143A70);
    Set(c, kA0, m);
    c.fpr[12] = R32(CurrentMachineObject() + kTurnStep);
    c.fpr[13] = R32(CurrentMachineObject() + kTurnLimit);
    CallFrom(c, sites.At(1), game::kTurn);
    if (d != 8) {
      const u32 cur = CurrentMachineObject();
      PutArgs(c, {m, d});
      c.fpr[12] = R32(cur + kAccel);
      c.fpr[13] = R32(cur + kSpeedLimit);
      CallFrom(c, sites.At(2), game::kAccelerate);
      const u32 flags = R16(m + kMoveFlags) | 1;
      W16(m + kMoveFlags, flags);
      Set(c, kV0, flags);
      return;
    }
  }
  Set(c, kA0, m);
  c.fpr[12] = R32(CurrentMachineObject() + kBrake);
  lifted::TailCall(c, game::kDecelerate);
}

// Enters action state 3.
void F_00143BA8(lifted::Context& c) {
  Set(c, kA1, 3);
  lifted::TailCall(c, game::kEnterState);
}

// Unless the state-7 check takes over or energy is locked out: a rise and action state 8.
void F_00143BB0(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  Frame frame(c, 16);
  CallSites sites(0x00143BB0 + 8);
  CallArgs(c, sites.Next(), game::kEnterState7, {m});
  if (Lo(c, kV0) != 0) {
    Set(c, kV0, 1);
    return;
  }
  if ((R16(m + kFlags) & 4) != 0 || RS16(m + kEnergyLock) >= 1) {
    Set(c, kV0, 0);
    return;
  }
  W32(m + kVelocityY, generated::FloatNeg(R32(CurrentMachineObject() + kRiseSpeed)));
  CallArgs(c, sites.Next(), game::kEnterState, {m, 8});
  Set(c, kV0, 1);
}

// ---- ground probes ----

namespace {

constexpr u32 kProbeOffset = 3120, kMounts = 3504, kAxis = 6160, kProbes = 6176, kPositionY = 84;
constexpr u32 kA21 = 21 * kPartSize + 64, kA22 = 22 * kPartSize + 64, kPart23 = 23 * kPartSize;
constexpr u32 kOne = 0x3f800000, kTen = 0x41200000, kFive = 0x40a00000, kFifty = 0x42480000, kHalf = 0x3f000000;

// The stage ground under the point at `point` carried by the matrix at `matrix`: G, f0 = G.y.
void Probe(Context& c, u32 entry, u32 matrix, u32 point, u32 reach_limit, u32 fallback_y) {
  const u32 g = Lo(c, kA0), m = Lo(c, kA1);
  Frame frame(c, 96);
  const u32 q = frame.Sp(), q2 = frame.Sp() + 16;
  CallSites sites(entry + 8);
  CallArgs(c, sites.Next(), game::kTransform, {q2, matrix, point});
  CallArgs(c, sites.Next(), game::kCopyQuadword, {q, q2});
  const u32 h = R32(m + kProbeOffset);
  W32(q + 4, generated::FloatSub(R32(q + 4), h));
  PutArgs(c, {R32(m + kModel), q, g});
  c.fpr[12] = generated::FloatAdd(h, kTen);
  c.fpr[13] = R32(reach_limit);
  CallFrom(c, sites.Next(), game::kStageTest);
  if (Lo(c, kV0) != 0) {
    c.fpr[0] = R32(g + 4);
    return;
  }
  W32(g + 0, R32(q + 0));
  W32(g + 4, R32(fallback_y));
  W32(g + 8, R32(q + 8));
  W32(g + 12, kOne);
  c.fpr[0] = R32(g + 4);
}

}  // namespace

// The ground under mount record a2's point of machine a1, into a0.
void F_00143C18(lifted::Context& c) {
  const u32 m = Lo(c, kA1), mount = m + kMounts + 80 * Lo(c, kA2);
  Probe(c, 0x00143C18, R32(mount + 64), mount + 48, 0x0043db40, 0x00440844);
}

// The ground under probe point a2 of machine a1, into a0.
void F_00143CE0(lifted::Context& c) {
  const u32 m = Lo(c, kA1);
  Probe(c, 0x00143CE0, R32(m + kParts) + kA21, m + kProbes + 16 * Lo(c, kA2), 0x0043db44, 0x00440848);
}

// ---- ground plane, smoothing and basis ----

// The unit normal of three of the four ground points at a2, in part 21's frame, into a0.
void F_00143F30(lifted::Context& c) {
  const u32 v = Lo(c, kA0), m = Lo(c, kA1), g = Lo(c, kA2);
  const u32 margin = R32(0x0043db4c);
  u32 top = R32(g + 4), idx = 0;
  for (u32 i = 1; i < 4; ++i) {
    const u32 y = R32(g + 16 * i + 4);
    if (FloatAbove(y, generated::FloatAdd(top, margin))) {
      top = y;
      idx = i;
    }
  }
  if (!FloatAbove(kFive, generated::FloatSub(top, R32(m + kPositionY)))) {
    Set(c, kV0, 0);
    return;
  }
  Frame frame(c, 224);
  const u32 t = frame.Sp(), matrix = frame.Sp() + 64;
  CallSites sites(0x00143F30 + 8);
  // The three points other than G[idx], in the code's order.
  const u32 first = idx == 0 ? 1 : 0;
  const u32 second = idx == 2 ? 3 : 2;
  const u32 third = idx < 2 ? 3 : 1;
  CallArgs(c, sites.Next(), game::kCopyQuadword, {t, g + 16 * first});
  CallArgs(c, sites.Next(), game::kCopyQuadword, {t + 16, g + 16 * second});
  CallArgs(c, sites.Next(), game::kCopyQuadword, {t + 32, g + 16 * third});
  u32 low = R32(t + 4);
  if (FloatAbove(low, R32(t + 20))) low = R32(t + 20);
  if (FloatAbove(low, R32(t + 36))) low = R32(t + 36);
  const u32 cap = R32(0x0043db50);
  for (u32 j = 0; j < 3; ++j) {
    const u32 at = t + 16 * j + 4;
    W32(at, generated::FloatSub(R32(at), low));
    if (FloatAbove(R32(at), cap)) W32(at, cap);
  }
  CallArgs(c, sites.Next(), 0x001442a0, {v, t, t + 16, t + 32});
  CallArgs(c, sites.Next(), game::kTranspose, {matrix, R32(m + kParts) + kA21});
  CallArgs(c, sites.Next(), game::kTransform, {v, matrix, v});
  Set(c, kV0, 1);
}

// a + (b - a) * t.
void F_00144188(lifted::Context& c) {
  const u32 d = generated::FloatSub(c.fpr[13], c.fpr[12]);
  c.fpr[0] = generated::FloatAdd(c.fpr[12], generated::FloatMul(d, c.fpr[14]));
}

// The two angles of direction a1 into the floats at a0.
void F_00144198(lifted::Context& c) {
  const u32 out = Lo(c, kA0), v = Lo(c, kA1);
  Frame frame(c, 16);
  CallSites sites(0x00144198 + 8);
  const u32 x = R32(v), y = R32(v + 4);
  c.fpr[12] = generated::FloatSqrt(generated::FloatAdd(generated::FloatMul(x, x), generated::FloatMul(y, y)));
  c.fpr[13] = R32(v + 8);
  CallFrom(c, sites.Next(), game::kAtan2);
  W32(out, c.fpr[0]);
  c.fpr[12] = R32(v);
  c.fpr[13] = R32(v + 4);
  CallFrom(c, sites.Next(), game::kAtan2);
  W32(out + 4, generated::FloatNeg(c.fpr[0]));
}

// The axis vector of machine a0 moved part of the way towards a1, then renormalised.
void F_00144220(lifted::Context& c) {
  const u32 m = Lo(c, kA0), v = Lo(c, kA1);
  const u32 axis = m + kAxis;
  {
    Frame frame(c, 16);
    CallSites sites(0x00144220 + 8);
    u32 z = 0;
    for (u32 i = 0; i < 3; ++i) {
      c.fpr[12] = R32(axis + 4 * i);
      c.fpr[13] = R32(v + 4 * i);
      c.fpr[14] = R32(0x0043db54);
      CallFrom(c, sites.At(0), 0x00144188);
      if (i < 2) {
        W32(axis + 4 * i, c.fpr[0]);
      } else {
        z = c.fpr[0];
      }
    }
    W32(axis + 12, 0);
    W32(axis + 8, z);
  }
  PutArgs(c, {axis, axis});
  lifted::TailCall(c, game::kNorm);
}

// The unit normal of (C - B) x (B - A) into a0.
void F_001442A0(lifted::Context& c) {
  const u32 n = Lo(c, kA0), a = Lo(c, kA1), b = Lo(c, kA2), cc = Lo(c, kA3);
  Frame frame(c, 112);
  const u32 e1 = frame.Sp(), e2 = frame.Sp() + 16;
  CallSites sites(0x001442A0 + 8);
  CallArgs(c, sites.Next(), game::kVectorSub, {e1, b, a});
  CallArgs(c, sites.Next(), game::kVectorSub, {e2, cc, b});
  CallArgs(c, sites.Next(), game::kCross, {n, e2, e1});
  CallArgs(c, sites.Next(), game::kNorm, {n, n});
}

// Rows 0..2 of the basis a0 from the Z direction a1 and the unit axis a2.
void F_00144320(lifted::Context& c) {
  const u32 b = Lo(c, kA0), f = Lo(c, kA1), u = Lo(c, kA2);
  const u32 s = generated::FloatAdd(
      generated::FloatAdd(generated::FloatMul(R32(f), R32(u)), generated::FloatMul(R32(f + 4), R32(u + 4))),
      generated::FloatMul(R32(f + 8), R32(u + 8)));
  Frame frame(c, 112);
  const u32 sv = frame.Sp();
  CallSites sites(0x00144320 + 8);
  c.fpr[12] = s;
  CallArgs(c, sites.Next(), game::kScale, {sv, u});
  CallArgs(c, sites.Next(), game::kVectorSub, {b + 32, f, sv});
  CallArgs(c, sites.Next(), game::kNorm, {b + 32, b + 32});
  CallArgs(c, sites.Next(), game::kCopyQuadword, {b + 16, u});
  CallArgs(c, sites.Next(), game::kCross, {b, b + 16, b + 32});
}

// ---- ground posture and motion flags ----

// Part 22 of machine a0 turned to follow the ground under its four probe points.
void F_00143DA8(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  Frame frame(c, 416);
  const u32 sp = frame.Sp();
  const u32 v = sp, g = sp + 16, t1 = sp + 80, t2 = sp + 144, basis = sp + 208, r = sp + 272, fz = sp + 336;
  CallSites sites(0x00143DA8 + 8);
  for (u32 k = 0; k < 4; ++k) CallArgs(c, sites.At(0), 0x00143ce0, {g + 16 * k, m, k});
  CallArgs(c, sites.At(1), 0x00143f30, {v, m, g});
  if (Lo(c, kV0) == 0) {
    CallArgs(c, sites.At(2), game::kTranspose, {t1, R32(m + kParts) + kA21});
    CallArgs(c, sites.At(3), game::kTransform, {v, t1, R32(m + kParts) + kA22 + 16});
  }
  CallArgs(c, sites.At(4), 0x00144220, {m, v});
  CallArgs(c, sites.At(5), game::kTranspose, {t2, R32(m + kParts) + kA21});
  CallArgs(c, sites.At(6), game::kTransform, {fz, t2, R32(m + kParts) + kA22 + 32});
  CallArgs(c, sites.At(7), 0x00144320, {basis, fz, m + kAxis});
  CallArgs(c, sites.At(8), game::kProduct, {r, R32(m + kParts) + kA21, basis});
  const u32 a22 = R32(m + kParts) + kA22;
  for (u32 i = 0; i < 12; ++i) W32(a22 + 4 * i, R32(r + 4 * i));
  const u32 parts = R32(m + kParts);
  CallArgs(c, sites.At(9), game::kWalk, {parts + kPart23, parts + kA22});
}

namespace {

// The constants and loop heads of one machine class's motion flag classification.
struct FlagConstants {
  u32 entry, upper, down, lower, up, turn, still, far, head_down, head_up, head_length;
};

// The motion flag classification's tests (the yaw change wrapped, the displacement, the
// turn and displacement thresholds).
void MotionFlags(Context& c, const FlagConstants& k) {
  const u32 m = Lo(c, kA0);
  u32 d = generated::FloatSub(R32(m + 100), R32(m + 132));
  if (FloatAbove(d, R32(k.upper))) {
    do {
      lifted::LoopHead(c, k.head_down);
      d = generated::FloatSub(d, R32(k.down));
    } while (FloatAbove(d, R32(k.upper)));
  }
  if (FloatAbove(R32(k.lower), d)) {
    do {
      lifted::LoopHead(c, k.head_up);
      d = generated::FloatAdd(d, R32(k.up));
    } while (FloatAbove(R32(k.lower), d));
  }
  Frame frame(c, 96);
  const u32 slot = frame.Sp();
  CallSites sites(k.entry + 8);
  CallArgs(c, sites.At(0), game::kVectorSub, {slot, m + 80, m + 112});
  if ((R16(m + 14) & 1) != 0) {
    Set(c, kV0, 1);
    return;
  }
  c.fpr[12] = d;
  CallFrom(c, sites.At(1), game::kToDouble);
  const u64 dd = c.gpr[kV0];
  c.gpr[kA0] = dd;
  c.gpr[kA1] = 0;
  CallFrom(c, sites.At(2), game::kCompare);
  u64 abs = dd;
  if (static_cast<i64>(c.gpr[kV0]) < 0) {
    c.gpr[kA0] = 0;
    c.gpr[kA1] = dd;
    CallFrom(c, sites.At(3), game::kDoubleSub);
    abs = c.gpr[kV0];
  }
  c.gpr[kA0] = abs;
  c.gpr[kA1] = R64(k.turn);
  CallFrom(c, sites.At(4), game::kCompare);
  const auto length = [&]() {
    const u32 x = R32(slot), z = R32(slot + 8);
    return generated::FloatSqrt(generated::FloatAdd(generated::FloatMul(x, x), generated::FloatMul(z, z)));
  };
  if (static_cast<i64>(c.gpr[kV0]) < 0) {
    if (FloatAbove(R32(k.still), length())) return;  // still: v0 the comparison's result
  }
  lifted::LoopHead(c, k.head_length);
  const u32 s = length();
  const u32 flags = R16(m + kRequests) | (FloatAbove(s, R32(k.far)) ? 0x0800 : 0x1000);
  W16(m + kRequests, flags);
  Set(c, kV0, flags);
}

}  // namespace

// Motion flags of a class 1 or 2 machine a0.
void F_001443E0(lifted::Context& c) {
  MotionFlags(c, {.entry = 0x001443E0,
                  .upper = 0x0043db58,
                  .down = 0x0043db5c,
                  .lower = 0x0043db60,
                  .up = 0x0043db64,
                  .turn = 0x00433c28,
                  .still = 0x0043db68,
                  .far = 0x0043db6c,
                  .head_down = 0x00144420,
                  .head_up = 0x00144458,
                  .head_length = 0x00144520});
}

// The per-frame routine of class 1 and 2 machines: the ground posture, then the motion flags.
void F_00144598(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  {
    Frame frame(c, 16);
    CallArgs(c, 0x00144598 + 8, 0x00143da8, {m});
  }
  Set(c, kA0, m);
  lifted::TailCall(c, 0x001443e0);
}

// Motion flags of a class 0 machine a0, unless its state or this frame's requests rule them out.
void F_00144AE8(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  const u32 state = R16(m + 12);
  if (state == 1 || state == 3) {
    Set(c, kV0, 3);
    return;
  }
  const u32 held = R16(m + kRequests) & 0x0183;
  if (held != 0) {
    Set(c, kV0, held);
    return;
  }
  MotionFlags(c, {.entry = 0x00144AE8,
                  .upper = 0x0043db70,
                  .down = 0x0043db74,
                  .lower = 0x0043db78,
                  .up = 0x0043db7c,
                  .turn = 0x00433c30,
                  .still = 0x0043db80,
                  .far = 0x0043db84,
                  .head_down = 0x00144b58,
                  .head_up = 0x00144b88,
                  .head_length = 0x00144c50});
}

// The class 0 per-frame routine word: on to the motion flags.
void F_00144CC8(lifted::Context& c) { lifted::TailCall(c, 0x00144ae8); }

// ---- directional motion states ----

namespace {

constexpr u32 kPhase = 3296, kPending = 3298, kPhaseFrames = 3300, kInputGate = 3309, kOneShotMotion = 3336;
constexpr u32 kKeyPart = 3488, kCommand = 180;
constexpr u32 kMotionMode = 185, kFrame = 188, kFrameCount = 190;

u32 Part22Motion(u32 m) { return R8(R32(m + kParts) + 22 * kPartSize + kMotionMode); }

// The blend lengths of parts 3, 0 and 22 from the kind entry, unless motion `motion` keeps
// running on part 22 with the entry's blend length already.
void DirectionalBlend(u32 m, u32 motion, u32 p22) {
  const u32 kind = R32(CurrentMachineObject() + kKindEntry);
  const u32 parts = R32(m + kParts);
  if (motion == p22 && RS32(parts + 22 * kPartSize + kBlendLength) == RS16(kind + 4)) return;
  const u32 w = static_cast<u32>(RS16(kind + 0));
  W32(parts + 3 * kPartSize + kBlendLength, w);
  W32(parts + 0 * kPartSize + kBlendLength, w);
  W32(parts + 22 * kPartSize + kBlendLength, static_cast<u32>(RS16(kind + 4)));
}

}  // namespace

// The directional one-shot state: the held direction's one-shot motion until its last frame.
void F_001445C0(lifted::Context& c) {
  const u32 m = Lo(c, kA0), code = Lo(c, kA1) & 0xffff;
  const u32 motion = R8(0x003c8688 + code);
  const u32 p22 = Part22Motion(m);
  if (code != 8) W16(m + kMoveFlags, R16(m + kMoveFlags) | 1);
  const u32 phase = R16(m + kPhase);
  W8(m + kInputGate, 0);
  u32 next = 0;
  {
    Frame frame(c, 16);
    if (phase == 0) {
      W32(m + kOneShotMotion, motion);
      CallArgs(c, 0x001445C0 + 8, game::kMotionStart, {R32(m + kModel), motion, 8, 0});
      const u32 advanced = (R16(m + kPhase) + 1) & 0xffff;
      W16(m + kPhase, advanced);
      Set(c, kV1, advanced);
      return;
    }
    CallArgs(c, 0x001445C0 + 16, game::kMotionStartAt, {R32(m + kModel), motion, R32(m + kPhaseFrames), 15, 0});
    DirectionalBlend(m, motion, p22);
    const i32 counter = RS32(m + kPhaseFrames);
    if (counter > 6) W8(m + kInputGate, 1);
    const i32 n = static_cast<i32>(R16(R32(m + kParts) + 22 * kPartSize + kFrameCount));
    if (counter < n - 1) {
      next = 0x00144a40;
    } else {
      const u32 pending = R16(m + kPending);
      Set(c, kA1, pending != 0 ? pending : 3);
      next = game::kEnterState;
    }
  }
  Set(c, kA0, m);
  lifted::TailCall(c, next);
}

// The directional looping state: the held direction's looping motion, the turn, the root-motion
// step and the key-hit sound.
void F_001447E8(lifted::Context& c) {
  const u32 m = Lo(c, kA0), code = Lo(c, kA1) & 0xffff;
  if (code != 8) W16(m + kMoveFlags, R16(m + kMoveFlags) | 1);
  const u32 motion = R32(0x003c8698 + 4 * code);
  const u32 p22 = Part22Motion(m);
  {
    Frame frame(c, 16);
    CallSites sites(0x001447E8 + 8);
    CallArgs(c, sites.Next(), game::kMotionKeep, {R32(m + kModel), motion, 20, 1});
    DirectionalBlend(m, motion, p22);
    Set(c, kA0, m);
    c.fpr[12] = R32(CurrentMachineObject() + kTurnStep);
    c.fpr[13] = R32(CurrentMachineObject() + kTurnLimit);
    CallFrom(c, sites.Next(), game::kTurn);
    CallArgs(c, sites.Next(), 0x00144a40, {m});
  }
  PutArgs(c, {m, 1, R32(0x00429910)});
  c.fpr[12] = generated::FloatFromInt(R32(0x00429940));
  lifted::TailCall(c, 0x001448d8);
}

// The key-hit sound: when the key-hit part's frame lands on an inner key of its track.
void F_001448D8(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  const u32 e = R8(m + kKeyPart);
  const u32 part = R32(m + kParts) + kPartSize * e;
  const u32 mo = R8(part + kMotionMode), f = R16(part + kFrame);
  const u32 header = R32(R32(m + kModel) + 164);
  const u32 track = R32(header + 376 + 4 * mo);
  const u32 entry = track + 48 * e;
  const i32 n = static_cast<i32>(R16(entry + 0));
  if (n < 3) {
    Set(c, kV0, 0);
    return;
  }
  i32 hit = -1;
  for (i32 i = 1; i <= n - 2; ++i) {
    if (f == R16(R32(entry + 4) + 128 * static_cast<u32>(i))) {
      hit = i;
      break;
    }
  }
  if (hit < 0) {
    Set(c, kV0, 0);
    return;
  }
  const u32 i = static_cast<u32>(hit);
  {
    Frame frame(c, 16);
    Set(c, kA3, 48 * e);
    Set(c, lifted::kT0, f);
    Set(c, lifted::kT1, i);
    Set(c, kV0, R32(entry + 4) + 128 * i);
    CallFrom(c, 0x001448D8 + 8, game::kSoundAt);
  }
  const u32 value = R32(R32(entry + 4) + 128 * i + 16);
  W16(m + kRequests, R16(m + kRequests) | (generated::FloatValue(value) <= 0.0f ? 0x100 : 0x80));
  W16(m + kMoveFlags, R16(m + kMoveFlags) | 0x10);
  Set(c, kV0, 1);
}

// The root-motion step: part 0's motion displacement turned by the yaw drives the velocity.
void F_00144A40(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  Frame frame(c, 128);
  const u32 v = frame.Sp(), r = frame.Sp() + 16;
  CallSites sites(0x00144A40 + 8);
  CallArgs(c, sites.Next(), game::kRootChange, {R32(m + kModel), v});
  c.fpr[12] = R32(m + 100);
  CallArgs(c, sites.Next(), game::kRotateY, {r, 0x002ac180});
  CallArgs(c, sites.Next(), game::kTransform, {v, r, v});
  const u32 x = R32(v), z = R32(v + 8);
  c.fpr[12] = generated::FloatSqrt(generated::FloatAdd(generated::FloatMul(x, x), generated::FloatMul(z, z)));
  CallArgs(c, sites.Next(), game::kVelocityStep, {m, v, v});
}

// ---- action-state switches and tests ----

// Pending state 5.
void F_00144730(lifted::Context& c) {
  W16(Lo(c, kA0) + kPending, 5);
  Set(c, kV0, 5);
}

// Enters the pending state.
void F_00144740(lifted::Context& c) {
  Set(c, kA1, R16(Lo(c, kA0) + kPending));
  lifted::TailCall(c, game::kEnterState);
}

// Unless the state-7 check takes over: state 5 while a direction is held and energy is free.
void F_00144760(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  Frame frame(c, 16);
  CallSites sites(0x00144760 + 8);
  CallArgs(c, sites.Next(), game::kEnterState7, {m});
  if (Lo(c, kV0) != 0) {
    Set(c, kV0, 1);
    return;
  }
  const u32 masks = R16(m + 1840) | R16(m + 1842) | R16(m + 1856) | R16(m + 1858);
  if ((R16(m + kCommand) & masks) == 0 || (R16(m + kFlags) & 4) != 0 || RS16(m + kEnergyLock) > 0) {
    Set(c, kV0, 0);
    return;
  }
  CallArgs(c, sites.Next(), game::kEnterState, {m, 5});
  Set(c, kV0, 1);
}

// Enters state 1.
void F_001449E0(lifted::Context& c) {
  Set(c, kA1, 1);
  lifted::TailCall(c, game::kEnterState);
}

// Whether direction codes a0 and a1 go together.
void F_001449E8(lifted::Context& c) {
  const u64 a = c.gpr[kA0], b = c.gpr[kA1];
  if (a == 8) {
    Set(c, kV0, 0);
    c.gpr[kV1] = b;
    return;
  }
  if (a == b) {
    Set(c, kV0, 1);
    c.gpr[kV1] = b;
    return;
  }
  const u32 at_b = 0x003c86c0 + 2 * static_cast<u32>(b);
  const u32 shared = R16(0x003c86c0 + 2 * static_cast<u32>(a)) & R16(at_b) & 0x50;
  Set(c, kV0, shared != 0 ? 1 : 0);
  Set(c, kV1, at_b);
}

// ---- stand, turn and move states, second set ----

namespace {

constexpr u32 kMoveAccel = 2984, kMoveLimit = 2988, kTurnRate = 168, kQuarter = 0x3e800000;
constexpr u32 kSecondMotions = 0x003c89f8;

// The blend lengths of parts 3 and 22 while part 2 still blends in.
void ShortBlendOverride(u32 machine) {
  const u32 parts = R32(machine + kParts);
  if (R32(parts + 2 * kPartSize + kBlendCounter) == R32(parts + 2 * kPartSize + kBlendLength)) return;
  const u32 kind = R32(CurrentMachineObject() + kKindEntry);
  W32(parts + 3 * kPartSize + kBlendLength, static_cast<u32>(RS16(kind + 0)));
  W32(parts + 22 * kPartSize + kBlendLength, static_cast<u32>(RS16(kind + 4)));
}

// The braking step's arguments: a quarter of the current machine's move acceleration.
void BrakeArgs(Context& c, u32 machine) {
  Set(c, kA0, machine);
  c.fpr[12] = generated::FloatMul(R32(CurrentMachineObject() + kMoveAccel), kQuarter);
}

u32 MovementHeld(u32 m) { return R16(m + kCommand) & (R16(m + 1840) | R16(m + 1842) | R16(m + 1858) | R16(m + 1856)); }

}  // namespace

// Standing (second set): motion 0 kept playing, the short blend override, then braking.
void F_00144CD0(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  {
    Frame frame(c, 16);
    CallArgs(c, 0x00144CD0 + 8, game::kMotionStart, {R32(m + kModel), 0, 120, 1});
    ShortBlendOverride(m);
  }
  BrakeArgs(c, m);
  lifted::TailCall(c, game::kDecelerate);
}

// Turning on the spot: one of the two turn motions, the turn, braking.
void F_00144D48(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  if (R16(m + kPhase) == 0) {
    W32(m + kTurnRate, 0);
    W16(m + kPhase, 1);
  }
  const u32 motion = (R16(m + kCommand) & R16(m + 1844)) != 0 ? 33 : 34;
  Frame frame(c, 16);
  CallSites sites(0x00144D48 + 8);
  CallArgs(c, sites.Next(), game::kMotionStart, {R32(m + kModel), motion, 120, 0});
  Set(c, kA0, m);
  c.fpr[12] = R32(CurrentMachineObject() + kTurnStep);
  c.fpr[13] = R32(CurrentMachineObject() + kTurnLimit);
  CallFrom(c, sites.Next(), game::kTurn);
  BrakeArgs(c, m);
  CallFrom(c, sites.Next(), game::kDecelerate);
  const u32 flags = R16(m + kMoveFlags) | 2;
  W16(m + kMoveFlags, flags);
  Set(c, kV0, flags);
}

// Moving (second set): the direction's motion, the turn, then acceleration or braking.
void F_00144DE8(lifted::Context& c) {
  const u32 m = Lo(c, kA0), d = Lo(c, kA1) & 0xffff;
  {
    Frame frame(c, 16);
    CallSites sites(0x00144DE8 + 8);
    CallArgs(c, sites.At(0), game::kMotionStart, {R32(m + kModel), R32(kSecondMotions + 4 * d), 180, 1});
    ShortBlendOverride(m);
    Set(c, kA0, m);
    c.fpr[12] = R32(CurrentMachineObject() + kTurnStep);
    c.fpr[13] = R32(CurrentMachineObject() + kTurnLimit);
    CallFrom(c, sites.At(1), game::kTurn);
    if (d != 8) {
      const u32 cur = CurrentMachineObject();
      PutArgs(c, {m, d});
      c.fpr[12] = R32(cur + kMoveAccel);
      c.fpr[13] = R32(cur + kMoveLimit);
      CallFrom(c, sites.At(2), game::kAccelerate);
      const u32 flags = R16(m + kMoveFlags) | 1;
      W16(m + kMoveFlags, flags);
      Set(c, kV0, flags);
      return;
    }
  }
  BrakeArgs(c, m);
  lifted::TailCall(c, game::kDecelerate);
}

// Braking, the vertical speed, then action state 8.
void F_00144EC8(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  {
    Frame frame(c, 16);
    BrakeArgs(c, m);
    CallFrom(c, 0x00144EC8 + 8, game::kDecelerate);
  }
  W32(m + kVelocityY, generated::FloatNeg(R32(CurrentMachineObject() + kRiseSpeed)));
  PutArgs(c, {m, 8});
  lifted::TailCall(c, game::kEnterState);
}

// Enters action state 3.
void F_00144F18(lifted::Context& c) {
  Set(c, kA1, 3);
  lifted::TailCall(c, game::kEnterState);
}

// Unless energy is locked out: state 5 with a movement button held, else the rise into state 8.
void F_00144F20(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  if ((R16(m + kFlags) & 4) != 0 || RS16(m + kEnergyLock) >= 1) {
    Set(c, kV0, 0);
    return;
  }
  u32 state = 5;
  if (MovementHeld(m) == 0) {
    W32(m + kVelocityY, generated::FloatNeg(R32(CurrentMachineObject() + kRiseSpeed)));
    state = 8;
  }
  Frame frame(c, 16);
  CallArgs(c, 0x00144F20 + 8, game::kEnterState, {m, state});
  Set(c, kV0, 1);
}

// With a movement button held: on into the pending-state code of the state switch at 0x13bcb0.
void F_00144FA8(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  const u32 held = MovementHeld(m);
  if (held == 0) {
    Set(c, kV0, 0);
    return;
  }
  Set(c, kV0, held);
  Set(c, kV1, R16(m + 1856) | R16(m + 1842));
  PutArgs(c, {m, R16(m + 1858), R16(m + 1842), m});
  lifted::TailCall(c, 0x0013bcb0);
}

// ---- hover control ----

// Class 3 per frame: the descent braked near the reference surface, the hover and speed flags.
void F_00144FE8(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  const u32 state = R16(m + 12);
  if (state == 2 || state == 14) {
    Set(c, kV0, 14);
    return;
  }
  const u32 y = R32(m + kPositionY);
  u32 h = R32(m + 172);
  const u32 second = R32(m + 176);
  if (FloatAbove(h, second) && FloatAbove(second, generated::FloatSub(y, R32(0x0043db88)))) h = second;
  const u32 e = generated::FloatSub(h, y);
  if (FloatAbove(e, kFifty)) {
    Set(c, kV0, 14);
    return;
  }
  {
    Frame frame(c, 16);
    c.fpr[12] = generated::FloatDiv(generated::FloatMul(R32(0x0043db8c), e), kFifty);
    CallFrom(c, 0x00144FE8 + 8, game::kSine);
  }
  u32 limit = generated::FloatMul(c.fpr[0], R32(CurrentMachineObject() + 2948));
  if (FloatAbove(0, limit)) limit = 0;
  const u32 vy = R32(m + kVelocityY);
  if (FloatAbove(vy, limit)) {
    const u32 p = generated::FloatSub(vy, limit);
    if (FloatAbove(p, R32(m + 2952))) {
      const u32 flags = R16(m + kRequests);
      W8(m + kRequestByte, 2);
      W16(m + kRequests, flags | 2);
    }
    const u32 cut = FloatAbove(p, kHalf) ? kHalf : p;
    W32(m + kVelocityY, generated::FloatSub(vy, cut));
  }
  const u32 flags = R16(m + kRequests);
  if ((flags & 2) != 0) {
    Set(c, kV0, 2);
    return;
  }
  const u32 vx = R32(m + 144), vz = R32(m + 152);
  const u32 s = generated::FloatSqrt(generated::FloatAdd(generated::FloatMul(vx, vx), generated::FloatMul(vz, vz)));
  W16(m + kRequests, flags | 0x2000);
  const u32 fast = FloatAbove(s, R32(0x0043db90)) ? 1 : 0;
  W8(m + kRequestByte, fast);
  Set(c, kV0, fast);
}

// The class 3 per-frame routine word: on to the hover control.
void F_00145178(lifted::Context& c) { lifted::TailCall(c, 0x00144fe8); }

// ---- the parameter record builder's routines ----

namespace {

// Part block pointers.
constexpr u32 kHundred = 0x42c80000;

// f20 as a routine keeps it: saved on entry, given back on every way out.
class KeepF20 {
 public:
  explicit KeepF20(Context& c) : c_(c), f20_(c.fpr[20]) {}
  ~KeepF20() { c_.fpr[20] = f20_; }
  KeepF20(const KeepF20&) = delete;
  KeepF20& operator=(const KeepF20&) = delete;

 private:
  Context& c_;
  u32 f20_;
};

u32 FromU16(u32 a) { return generated::FloatFromInt(R16(a)); }

}  // namespace

// The pad mask of action a0 in the button assignment at a1.
void F_00145D20(lifted::Context& c) {
  const u64 action = c.gpr[kA0];
  const u32 settings = Lo(c, kA1);
  for (u32 j = 0; j < 16; ++j) {
    if (R16(settings + 18 + 2 * j) != action) continue;
    for (u32 k = 0; k < 14; ++k) {
      if (R8(0x003c8b48 + 4 * k) == j) {
        Set(c, kV0, R16(0x003c8b4a + 4 * k));
        return;
      }
    }
    Set(c, kV0, 0);
    return;
  }
  Set(c, kV0, 0);
}

// A part id of 0 raised to 1.
void F_00145DA8(lifted::Context& c) {
  const u32 at = Lo(c, kA0);
  if (R16(at) == 0) W16(at, 1);
  Set(c, kV0, 1);
}

// The part block pointers of the machine record a0.
void F_00145DC0(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 id13 = R16(r + 26), id12 = R16(r + 24), id4 = R16(r + 8), id7 = R16(r + 14), id8 = R16(r + 16);
  const u32 id9 = R16(r + 18), id11 = R16(r + 22), id10 = R16(r + 20);
  W32(game::kPartBlockPointer0, r + 128);
  W32(game::kPartBlockPointer1, r + 288);
  W32(game::kPartBlockPointer2, r + 464);
  W32(game::kPartBlockPointer3, r + 656);
  W32(game::kPartBlockPointer5, r + 1008);
  W32(game::kPartBlockPointer6, r + 1216);
  W32(game::kPartBlockPointer11, id11 != 0 ? r + 1952 : 0);
  W32(game::kPartBlockPointer10, id10 != 0 ? r + 1792 : 0);
  W32(game::kPartBlockPointer13, id13 != 0 ? r + 2256 : 0);
  W32(game::kPartBlockPointer12, id12 != 0 ? r + 2112 : 0);
  W32(game::kPartBlockPointer4, id4 != 0 ? r + 864 : 0);
  W32(game::kPartBlockPointer7, id7 != 0 ? r + 1360 : 0);
  W32(game::kPartBlockPointer8, id8 != 0 ? r + 1504 : 0);
  W32(game::kPartBlockPointer9, id9 != 0 ? r + 1648 : 0);
}

// The class of kind byte a1, through the eight-word table at 0x433c50 of this routine's own code
// addresses (per-instruction form): the table word is followed as a guest indirect jump; the four
// return points give v0 = 0, 2, 1 and 3.
void F_00145E98(lifted::Context& c) {
  const auto named = [](u32 t) {
    return t == game::kClassOf || t == game::kZero || t == game::kTwo || t == game::kOneClass || t == game::kThree;
  };
  StretchEntry entry;
  u32 at = game::kClassOf;
  for (;;) {
    switch (at) {
      case game::kClassOf: {
        entry.Charge(c, game::kClassOf, game::kZero);
        const u32 target = R32(0x00433c50 + 4 * (Lo(c, kA1) & 7));
        if (!entry.Jump(target, game::kClassOf, game::kElsewhere, named, at)) {
          lifted::TailCall(c, target);
          return;
        }
        continue;
      }
      case game::kZero:
        entry.Charge(c, game::kZero, game::kTwo);
        Set(c, kV0, 0);
        return;
      case game::kTwo:
        entry.Charge(c, game::kTwo, game::kOneClass);
        Set(c, kV0, 2);
        return;
      case game::kOneClass:
        entry.Charge(c, game::kOneClass, game::kThree);
        Set(c, kV0, 1);
        return;
      default:
        entry.Charge(c, game::kThree, game::kElsewhere);
        Set(c, kV0, 3);
        return;
    }
  }
}

// The class entry of class a1.
void F_00145EE8(lifted::Context& c) {
  const u32 rec = Lo(c, kA0);
  const u32 entry = 0x003c8b80 + 50 * Lo(c, kA1);
  W32(rec + 148, entry);
  W16(rec + 1028, R16(entry));
}

// The kind entry of the record's kind byte.
void F_00145F10(lifted::Context& c) {
  const u32 rec = Lo(c, kA0);
  W32(rec + 144, 0x003c8c48 + 64 * (R8(rec + 1025) & 7));
}

// The class, level and part flag bits of the word +112.
void F_00145F30(lifted::Context& c) {
  const u32 rec = Lo(c, kA0), at = rec + 112;
  const u64 klass = c.gpr[kA1];
  W32(at, R32(at) & 0xfdb8ffff);
  for (u32 k = 0; k < 4; ++k) {
    if (static_cast<u64>(static_cast<i64>(RS32(0x003c8e48 + 8 * k))) != klass) continue;
    const u32 f = R32(0x003c8e48 + 8 * k + 4);
    const u32 bits = (f & 1) << 16 | (f >> 1 & 1) << 17 | (f >> 2 & 1) << 18 | (f >> 3 & 1) << 22 | (f >> 4 & 1) << 25;
    W32(at, R32(at) | bits);
    break;
  }
  const u32 level = R8(rec + 113);
  if (level >= 4) W32(at, R32(at) | 0x60000);
  W32(at, (R32(at) & ~(1u << 19)) | (R8(R32(game::kPartBlockPointer2) + 136) == 2 ? 1u << 19 : 0));
  const u32 b = R8(R32(game::kPartBlockPointer1) + 141);
  W32(at, (R32(at) & ~(3u << 20)) | (b & 3) << 20);
  W32(at, (R32(at) & ~(1u << 26)) | (level >= 2 ? 1u << 26 : 0));
}

// The load total of the fitted parts, capped by part block 3's allowance; v1 = the allowance.
void F_00146120(lifted::Context& c) {
  u32 sum = 0;
  for (u32 p : {game::kPartBlockPointer1, game::kPartBlockPointer0, game::kPartBlockPointer5, game::kPartBlockPointer3,
                game::kPartBlockPointer2, game::kPartBlockPointer6})
    sum += R16(R32(p) + 114);
  for (u32 p : {game::kPartBlockPointer12, game::kPartBlockPointer13, game::kPartBlockPointer11}) {
    if (R32(p) != 0) sum += R16(R32(p) + 114);
  }
  const u32 b10 = R32(game::kPartBlockPointer10);
  if (b10 != 0 && R8(b10 + 128) == 0) sum += R16(b10 + 114);
  for (u32 p :
       {game::kPartBlockPointer4, game::kPartBlockPointer7, game::kPartBlockPointer8, game::kPartBlockPointer9}) {
    if (R32(p) != 0) sum += R16(R32(p) + 114);
  }
  const u32 b3 = R32(game::kPartBlockPointer3);
  const u32 extra = R16(b3 + 138);
  const u32 allowance = R16(b3 + 114) + extra;
  Set(c, kV0, static_cast<i32>(allowance) < static_cast<i32>(sum) ? allowance : sum);
  Set(c, kV1, extra);
}

// min(max(1 + (f12 - 1) * f13, f14), f15).
void F_00146220(lifted::Context& c) {
  const u32 t = generated::FloatSub(c.fpr[12], kOne);
  u32 u = generated::FloatAdd(generated::FloatMul(t, c.fpr[13]), kOne);
  if (FloatAbove(c.fpr[14], u)) u = c.fpr[14];
  if (FloatAbove(u, c.fpr[15])) u = c.fpr[15];
  c.fpr[0] = u;
}

// The difference parameters of part blocks 6 and 7, +228 and +1192.
void F_00146260(lifted::Context& c) {
  const u32 rec = Lo(c, kA0);
  Frame frame(c, 16);
  CallSites sites(0x00146260 + 8);
  const u32 b7 = R32(game::kPartBlockPointer7);
  const u32 a = CallFloats(c, sites.Next(), game::kRatio,
                           {generated::FloatDiv(FromU16(b7 + 128), R32(0x004292a8)), R32(0x004292ac), R32(0x004292b0),
                            R32(0x004292b4)});
  const u32 b = CallFloats(c, sites.Next(), game::kRatio,
                           {generated::FloatDiv(FromU16(R32(game::kPartBlockPointer7) + 130), R32(0x004292b8)),
                            R32(0x004292bc), R32(0x004292c0), R32(0x004292c4)});
  const u32 cc = CallFloats(c, sites.Next(), game::kRatio,
                            {generated::FloatDiv(FromU16(R32(game::kPartBlockPointer6) + 134), R32(0x004292c8)),
                             R32(0x004292cc), R32(0x004292d0), R32(0x004292d4)});
  const u32 common = generated::FloatMul(cc, R32(0x00429294));
  const u32 d1 = generated::FloatSub(generated::FloatMul(a, R32(0x00429284)), common);
  W32(rec + 1180, d1);
  if (FloatAbove(R32(0x0042928c), d1)) W32(rec + 1180, R32(0x0042928c));
  const u32 d2 = generated::FloatSub(generated::FloatMul(b, R32(0x00429288)), common);
  W32(rec + 1184, d2);
  if (FloatAbove(R32(0x00429290), d2)) W32(rec + 1184, R32(0x00429290));
  W16(rec + 228, R16(R32(game::kPartBlockPointer1) + 138));
  W32(rec + 1192, R8(rec + 113) < 3 ? kOne : R32(0x004293d4));
}

// The curve values of part block 1: +1168, +1160, +1164.
void F_00146408(lifted::Context& c) {
  const u32 rec = Lo(c, kA0);
  Frame frame(c, 16);
  const u32 x = generated::FloatDiv(FromU16(R32(game::kPartBlockPointer1) + 142), R32(0x004292d8));
  const u32 ratio = CallFloats(c, 0x00146408 + 8, game::kRatio, {x, R32(0x004292dc), kHalf, kOne});
  const u32 v = generated::FloatMul(ratio, R32(0x004292e0));
  W32(rec + 1168, v);
  W32(rec + 1160, v);
  W32(rec + 1164, generated::FloatMul(v, R32(0x004292e4)));
}

// The four-curve block: +1060 and +1124..+1148 from the load total, a1 and part block 3.
void F_00146490(lifted::Context& c) {
  const u32 rec = Lo(c, kA0);
  const u32 value = Lo(c, kA1);
  KeepF20 keep(c);
  Frame frame(c, 32);
  CallSites sites(0x00146490 + 8);
  const u32 x1 = generated::FloatDiv(R32(0x00429190), generated::FloatFromInt(R32(rec + 216)));
  const u32 c1 = CallFloats(c, sites.Next(), game::kRatio, {x1, R32(0x004291d8), R32(0x004291dc), R32(0x004291e0)});
  c.fpr[20] = c1;
  const u32 x2 = generated::FloatDiv(generated::FloatFromInt(value), R32(0x004291d4));
  const u32 c2 = CallFloats(c, sites.Next(), game::kRatio, {x2, R32(0x004291e4), R32(0x004291e8), R32(0x004291ec)});
  W32(rec + 1060, c2);
  const u32 m = generated::FloatMul(c2, c1);
  const u32 g = R32(0x00441398);
  const u32 h = R16(R32(game::kPartBlockPointer3) + 142);
  W32(rec + 1144, generated::FloatMul(R32(0x004291f0), m));
  W32(rec + 1148, generated::FloatMul(R32(0x004291f4), m));
  W32(rec + 1136, generated::FloatMul(R32(0x004291f8), m));
  W32(rec + 1140, generated::FloatMul(R32(0x004291fc), m));
  W32(rec + 1124, generated::FloatMul(R32(0x00429200), m));
  W32(rec + 1132, generated::FloatMul(R32(0x00429204), m));
  const u32 x3 = generated::FloatMul(generated::FloatDiv(generated::FloatFromInt(h), R32(0x00429208)), g);
  const u32 c3 = CallFloats(c, sites.Next(), game::kRatio, {x3, R32(0x00429210), R32(0x00429214), R32(0x00429218)});
  const u32 klass = R8(rec + 112);
  W32(rec + 1128, generated::FloatMul(c3, R32(0x0042920c)));
  if (klass - 1 >= 3) return;
  const u32 x4 = generated::FloatDiv(FromU16(R32(game::kPartBlockPointer3) + 140), R32(0x004291b0));
  const u32 c4 = CallFloats(c, sites.Next(), game::kRatio, {x4, R32(0x004291b4), R32(0x004291b8), R32(0x004291bc)});
  if (R8(rec + 112) == 3) {
    W32(rec + 1144, generated::FloatMul(c4, R32(0x004291c0)));
    W32(rec + 1148, generated::FloatMul(c4, R32(0x004291c4)));
  } else {
    W32(rec + 1124, generated::FloatMul(c4, R32(0x004291c0)));
    W32(rec + 1132, generated::FloatMul(c4, R32(0x004291c4)));
  }
}

// The values of part block 9 (a1): +1172, +1176, +266, +267.
void F_00146640(lifted::Context& c) {
  const u32 rec = Lo(c, kA0), block = Lo(c, kA1);
  const u32 x = generated::FloatDiv(FromU16(block + 130), R32(0x004291d4));
  W32(rec + 1172, generated::FloatMul(x, R32(0x00429278)));
  W32(rec + 1176, generated::FloatMul(x, R32(0x0042927c)));
  W8(rec + 266, R8(block + 134));
  W8(rec + 267, R8(block + 135));
}

// The curve value of part block 2: +344.
void F_00146690(lifted::Context& c) {
  const u32 rec = Lo(c, kA0);
  Frame frame(c, 16);
  const u32 x = generated::FloatDiv(R32(0x00429308), FromU16(R32(game::kPartBlockPointer2) + 142));
  W32(rec + 344, CallFloats(c, 0x00146690 + 8, game::kRatio, {x, R32(0x0042930c), R32(0x00429310), R32(0x00429314)}));
}

// The product value +1116 from +212 and part block 3.
void F_001466F0(lifted::Context& c) {
  const u32 rec = Lo(c, kA0);
  KeepF20 keep(c);
  Frame frame(c, 32);
  CallSites sites(0x001466F0 + 8);
  const u32 x1 = generated::FloatDiv(R32(0x00429198), generated::FloatFromInt(R32(rec + 212)));
  const u32 c1 = CallFloats(c, sites.Next(), game::kRatio, {x1, R32(0x004292f0), R32(0x004292f4), R32(0x004292f8)});
  c.fpr[20] = c1;
  const u32 x2 = generated::FloatDiv(FromU16(R32(game::kPartBlockPointer3) + 144), R32(0x004292e8));
  const u32 c2 = CallFloats(c, sites.Next(), game::kRatio, {x2, R32(0x004292fc), R32(0x00429300), R32(0x00429304)});
  W32(rec + 1116, generated::FloatMul(generated::FloatMul(R32(0x004292ec), c1), c2));
}

// The turn step and limit and their companions: +1084..+1096.
void F_00146798(lifted::Context& c) {
  const u32 rec = Lo(c, kA0);
  KeepF20 keep(c);
  Frame frame(c, 32);
  CallSites sites(0x00146798 + 8);
  const u32 x = generated::FloatFromInt(R32(rec + 212));
  const u32 limit = R32(0x00429198);
  const u32 x1 = FloatAbove(x, limit) ? generated::FloatDiv(limit, x) : kOne;
  const u32 c1 = CallFloats(c, sites.Next(), game::kRatio, {x1, R32(0x0042919c), R32(0x0043dbc0), kOne});
  c.fpr[20] = c1;
  const u32 n =
      generated::IntFromFloat(generated::FloatMul(FromU16(R32(game::kPartBlockPointer3) + 158), R32(0x0044137c)));
  const u32 x2 = generated::FloatDiv(generated::FloatFromInt(n), R32(0x00429194));
  const u32 c2 = CallFloats(c, sites.Next(), game::kRatio, {x2, R32(0x004291a0), R32(0x004291a4), R32(0x004291a8)});
  const u32 m = generated::FloatMul(c2, c1);
  const u32 b3 = R32(game::kPartBlockPointer3);
  const u32 a = R16(b3 + 160), b = R16(b3 + 156);
  const u32 v1088 = generated::FloatMul(R32(0x004291ac), m);
  W32(rec + 1088, v1088);
  const u32 v1096 = generated::FloatMul(R32(0x00429274), m);
  W32(rec + 1096, v1096);
  W32(rec + 1084, generated::FloatDiv(generated::FloatMul(v1088, generated::FloatFromInt(b)), kHundred));
  W32(rec + 1092, generated::FloatDiv(generated::FloatMul(generated::FloatFromInt(a), v1096), kHundred));
}

// ---- the parameter record builder ----

namespace {

constexpr u32 kOneEighty = 0x43340000, kThirteen = 0x41500000, kThree = 0x40400000;

// A factor of the ParamFactorBlock: the source float when the flag bit is set, else the default.
void Factor(u32 flags, u32 at, u32 bit, u32 source, u32 fallback) {
  W32(at, (flags & 1u << bit) != 0 ? R32(source) : fallback);
}

}  // namespace

// Builds the MachineParamRecord a0 from the machine record a1 and the progress block a2.
void F_00145180(lifted::Context& c) {
  const u32 rec = Lo(c, kA0), machine = Lo(c, kA1), progress = Lo(c, kA2);
  Frame frame(c, 16);
  CallSites sites(game::kBuildParamRecord + 8);
  // First stage: validate, clear, the action masks, the factor block, part ids and pointers.
  CallArgs(c, sites.At(0), game::kValidate, {machine});
  CallArgs(c, sites.At(1), game::kFill, {rec, 0, 1280});
  for (u32 k = 0; k < 14; ++k) {
    // Actions 0..13 in the mask order, with 6, 7 and 4 in the places of 4, 6 and 7.
    const u32 action = k == 4 ? 6 : k == 6 ? 7 : k == 7 ? 4 : k;
    CallArgs(c, sites.At(2), 0x00145d20, {action, progress + 512});
    W16(rec + 2 * k, Lo(c, kV0));
  }
  W32(0x00441364, R8(progress + 96) != 0 ? R32(0x004293a4) : kOne);
  CallArgs(c, sites.At(3), 0x00145dc0, {machine});
  const u32 flags = R32(machine + 28);
  W32(game::kFactors + 0, 0);
  W32(game::kFactors + 4, 0);
  W32(game::kFactors + 8, flags);
  Factor(flags, 0x00441368, 0, 0x0042924c, kOne);
  Factor(flags, 0x0044136c, 1, 0x00429250, kOne);
  Factor(flags, 0x00441370, 2, 0x00429254, 0);
  Factor(flags, 0x00441374, 3, 0x00429258, 0);
  Factor(flags, 0x00441378, 4, 0x0042925c, 0);
  Factor(flags, 0x0044137c, 5, 0x00429260, kOne);
  Factor(flags, 0x00441380, 6, 0x00429264, kOne);
  Factor(flags, 0x00441384, 9, 0x00429268, kOne);
  Factor(flags, 0x00441388, 8, 0x0042926c, kOne);
  Factor(flags, 0x0044138c, 10, 0x00429270, kOne);
  Factor(flags, 0x00441390, 13, 0x004293b0, kOne);
  Factor(flags, 0x00441394, 13, 0x004293b4, kOne);
  Factor(flags, 0x00441398, 14, 0x004293b8, kOne);
  Factor(flags, 0x0044139c, 15, 0x004293bc, kOne);
  for (u32 n = 0; n < 14; ++n) W16(rec + 28 + 2 * n, R16(machine + 2 * n));
  const u32 kind = R8(machine + 32);
  W8(rec + 1025, kind);
  W32(rec + 152, R32(0x003c8a20 + 4 * kind));
  for (u32 off : {28u, 30u, 32u, 34u, 38u, 40u}) CallArgs(c, sites.At(4), 0x00145da8, {rec + off});
  W32(rec + 56, R32(game::kPartBlockPointer0));
  W32(rec + 60, R32(game::kPartBlockPointer1));
  W32(rec + 64, R32(game::kPartBlockPointer2));
  W32(rec + 68, R32(game::kPartBlockPointer3));
  W32(rec + 72, R32(game::kPartBlockPointer4));
  W32(rec + 76, R32(game::kPartBlockPointer5));
  W32(rec + 80, R32(game::kPartBlockPointer6));
  W32(rec + 84, R32(game::kPartBlockPointer7));
  W32(rec + 88, R32(game::kPartBlockPointer8));
  W32(rec + 92, R32(game::kPartBlockPointer9));
  W32(rec + 96, R32(game::kPartBlockPointer11));
  W32(rec + 100, R32(game::kPartBlockPointer10));
  W32(rec + 104, R32(game::kPartBlockPointer13));
  W32(rec + 108, R32(game::kPartBlockPointer12));
  W8(rec + 113, R8(progress + 6));
  // The class and the class, kind and flag entries.
  CallArgs(c, sites.At(5), game::kClassOf, {rec, R8(rec + 1025)});
  const u32 klass = Lo(c, kV0) & 0xff;
  W8(rec + 112, klass);
  CallArgs(c, sites.At(6), game::kElsewhere, {rec, klass});
  const u32 cls = R8(rec + 112);
  W32(rec + 340, cls - 1 < 3 ? R32(0x0043db94) : R32(0x0043db98));
  CallArgs(c, sites.At(7), 0x00145f10, {rec});
  CallArgs(c, sites.At(8), 0x00145f30, {rec, R8(rec + 112)});
  // The load totals and the parameters of the parts.
  CallFrom(c, sites.At(9), 0x00146120);
  const u32 total = Lo(c, kV0);
  W32(rec + 216, total);
  W32(rec + 212, total - R16(R32(game::kPartBlockPointer3) + 114));
  CallArgs(c, sites.At(10), 0x00146260, {rec, R32(game::kPartBlockPointer3)});
  const u32 b1 = R32(game::kPartBlockPointer1);
  const u32 deg = R32(0x0043db9c);
  W8(rec + 1036, R8(b1 + 172));
  W8(rec + 242, R8(b1 + 161));
  W8(rec + 243, R8(b1 + 164));
  const i32 v = RS16(b1 + 170);
  W32(rec + 244, generated::FloatFromInt(static_cast<u32>(v * v)));
  W32(rec + 248, generated::FloatDiv(
                     generated::FloatMul(deg, generated::FloatFromInt(static_cast<u32>(RS16(b1 + 168)))), kOneEighty));
  W32(rec + 252, generated::FloatDiv(
                     generated::FloatMul(deg, generated::FloatFromInt(static_cast<u32>(RS16(b1 + 162)))), kOneEighty));
  CallArgs(c, sites.At(11), 0x00146408, {rec, b1});
  W16(rec + 238, R16(b1 + 156));
  W16(rec + 240, R16(b1 + 158));
  for (u32 i = 0; i < 8; ++i) W8(rec + 376 + i, R8(b1 + 148 + i));
  CallArgs(c, sites.At(12), 0x00146690, {rec, b1});
  const u32 b4 = R32(game::kPartBlockPointer4);
  const u32 c20 = R8(rec + 112);
  u32 value = 0;
  if (b4 != 0 && c20 != 1 && c20 != 3) {
    CallArgs(c, sites.At(13), 0x00146490, {rec, R16(b4 + 128)});
    value = R16(b4 + 130);
  } else {
    const u32 b3 = R32(game::kPartBlockPointer3);
    CallArgs(c, sites.At(14), 0x00146490, {rec, R16(b3 + 152)});
    value = R16(b3 + 154);
  }
  // Second stage: the integer, merge and source groups, the derived bytes and fixed values.
  CallArgs(c, sites.At(15), 0x001468c8, {rec, value});
  CallArgs(c, sites.At(16), 0x001466f0, {rec});
  CallArgs(c, sites.At(17), 0x00146798, {rec});
  W32(rec + 208, 4 * (R16(R32(game::kPartBlockPointer3) + 128) + R16(R32(game::kPartBlockPointer1) + 128) +
                      R16(R32(game::kPartBlockPointer0) + 128) + R16(R32(game::kPartBlockPointer2) + 128)));
  CallArgs(c, sites.At(18), 0x00146c10, {rec});
  CallFrom(c, sites.At(19), 0x00146fb8);
  const u32 mode = Lo(c, kV0) & 0xff;
  W8(rec + 1026, mode);
  const u32 b2 = R32(game::kPartBlockPointer2);
  W32(rec + 328, 0);
  W16(rec + 320, R16(b2 + 144));
  W32(rec + 1188, kOne);
  W32(rec + 336, 0);
  W16(rec + 322, R16(b2 + 150));
  W32(rec + 332, 0);
  W32(rec + 1076, 0);
  W32(rec + 1080, 0);
  W16(rec + 324, 0);
  W16(rec + 232, 0);
  W16(rec + 234, 0);
  if (mode == 2) {
    const u32 b13 = R32(game::kPartBlockPointer13);
    const u32 k = R32(0x0043dba0);
    W8(rec + 1035, R8(b13 + 170));
    W32(rec + 1076, generated::IntFromFloat(generated::FloatMul(FromU16(b13 + 130), R32(0x004291d0))));
    const auto angle = [&](u32 at) {
      const u32 a = generated::FloatMul(k, generated::FloatFromInt(static_cast<u32>(RS16(at))));
      return generated::FloatMul(generated::FloatDiv(a, kOneEighty), kHalf);
    };
    W32(rec + 332, angle(b13 + 166));
    W32(rec + 336, angle(b13 + 168));
    W16(rec + 232, generated::IntFromFloat(generated::FloatMul(R32(0x00429318), FromU16(b13 + 132))));
    CallArgs(c, sites.At(20), 0x00147208, {rec});
  } else if (mode < 2) {
    const u32 b13 = R32(game::kPartBlockPointer13);
    const bool own = b13 != 0;
    const u32 src = own ? b13 : R32(game::kPartBlockPointer2);
    W8(rec + 1033, R8(src + (own ? 170 : 146)));
    W8(rec + 1034, R8(src + (own ? 171 : 148)));
    W16(rec + 324, R16(src + (own ? 134 : 162)));
    W32(rec + 1076, R16(src + (own ? 130 : 158)));
    W16(rec + 232, R16(src + (own ? 132 : 160)));
    W32(rec + 1080, R16(src + (own ? 144 : 174)));
    W32(rec + 328, R32(src + (own ? 172 : 188)));
    W16(rec + 234, R16(src + (own ? 146 : 176)));
  }
  CallArgs(c, sites.At(21), 0x00146c98, {rec, 0});
  W8(rec + 220, Lo(c, kV0));
  CallArgs(c, sites.At(22), 0x00146d40, {rec, 0});
  W8(rec + 221, Lo(c, kV0));
  CallArgs(c, sites.At(23), 0x00146de8, {rec, 0});
  W8(rec + 222, Lo(c, kV0));
  for (u32 i = 0; i < 4; ++i) W8(rec + 224 + i, R8(rec + 220 + i));
  if (R8(rec + 1026) == 2) {
    const u32 f = R32(0x00441394);
    const u32 b13 = R32(game::kPartBlockPointer13);
    CallArgs(c, sites.At(24), 0x00146c98, {rec, generated::IntFromFloat(generated::FloatMul(FromU16(b13 + 160), f))});
    W8(rec + 224, Lo(c, kV0));
    CallArgs(c, sites.At(25), 0x00146d40,
             {rec, generated::IntFromFloat(generated::FloatMul(FromU16(R32(game::kPartBlockPointer13) + 162), f))});
    W8(rec + 225, Lo(c, kV0));
    W8(rec + 226, 255);
  }
  CallArgs(c, sites.At(26), 0x00147030, {rec});
  CallArgs(c, sites.At(27), 0x00147150, {rec + 272});
  W8(rec + 1030, R32(game::kPartBlockPointer4) != 0 ? R8(R32(game::kPartBlockPointer4) + 132) : 0);
  W8(rec + 1032, 0);
  W8(rec + 1031, R8(R32(game::kPartBlockPointer3) + 198));
  W8(rec + 1024, 0);
  W32(rec + 1104, R32(0x0043dba8));
  W32(rec + 1116, R32(0x0043dbac));
  W32(rec + 1112, R32(0x0043dbb0));
  W32(rec + 1108, R32(0x0043dbb4));
  W32(rec + 1120, kThirteen);
  W32(rec + 1152, kThree);
  W32(rec + 1100,
      generated::FloatDiv(generated::FloatMul(generated::FloatFromInt(R8(R32(game::kPartBlockPointer3) + 137)),
                                              R32(0x0043dba4)),
                          kHundred));
  W32(rec + 1156, R32(0x0043dbb8));
  // Equipment entries and the closing checks.
  const u32 t = R8(R32(game::kPartBlockPointer2) + 136);
  if (t == 1) {
    CallArgs(c, sites.At(28), game::kAppendEquipment, {rec, R16(R32(game::kPartBlockPointer2) + 156), 6});
  } else if (t == 0 && R32(game::kPartBlockPointer12) != 0) {
    CallArgs(c, sites.At(29), game::kAppendEquipment, {rec, R16(R32(game::kPartBlockPointer12) + 132), 0});
    const u32 e = Lo(c, kV0);
    if (e != 0) {
      const u32 b = R8(e + 17);
      W8(rec + 1027, b != 0 ? b : 10);
    }
  }
  CallArgs(c, sites.At(30), game::kPartEntry, {rec, R32(game::kPartBlockPointer11), 1});
  CallArgs(c, sites.At(31), game::kPartEntry, {rec, R32(game::kPartBlockPointer10), 2});
  if (R32(game::kPartBlockPointer8) != 0)
    CallArgs(c, sites.At(32), game::kAppendEquipment, {rec, R16(R32(game::kPartBlockPointer8) + 132), 3});
  if (R32(game::kPartBlockPointer9) != 0) {
    CallArgs(c, sites.At(33), game::kFillEntry, {rec, rec + 896, R16(R32(game::kPartBlockPointer9) + 136), 7});
    CallArgs(c, sites.At(34), 0x00146640, {rec, R32(game::kPartBlockPointer9)});
    const u32 b9 = R32(game::kPartBlockPointer9);
    W8(rec + 264, R8(b9 + 138));
    W8(rec + 265, R8(b9 + 139));
    const i32 sq = RS16(b9 + 142);
    W32(rec + 256, generated::FloatFromInt(static_cast<u32>(sq * sq)));
    W32(rec + 260, generated::FloatDiv(
                       generated::FloatMul(generated::FloatFromInt(static_cast<u32>(RS16(b9 + 140))), R32(0x0043dbbc)),
                       kOneEighty));
  }
  const u32 bonus_site = sites.At(35);
  if (R8(rec + 1024) != 0) {
    u32 i = 0;
    do {
      CallArgs(c, bonus_site, 0x00147898, {rec + 384 + 128 * i, R32(game::kFactors), R32(game::kFactors + 4)});
      ++i;
    } while (i < R8(rec + 1024));
  }
  if (R32(game::kPartBlockPointer9) != 0 && R16(R32(game::kPartBlockPointer9) + 136) != 0) {
    CallArgs(c, sites.At(36), 0x00147898, {rec + 896, R32(game::kFactors), R32(game::kFactors + 4)});
  }
  const u32 w = R32(game::kFactors + 8);
  if ((w & 0x80) != 0) W8(rec + 120, R8(rec + 120) | 1);
  if ((w & 0x800) != 0) W32(rec + 112, R32(rec + 112) | 0x1000000);
  const bool level = R8(rec + 113) != 0;
  if (level) {
    c.fpr[12] = R32(rec + 132);
    CallFrom(c, sites.At(37), game::kToDouble);
    c.gpr[kA0] = c.gpr[kV0];
    c.gpr[kA1] = R64(0x00433c40);
    CallFrom(c, sites.At(38), game::kCompare);
    if (static_cast<i64>(c.gpr[kV0]) < 0) {
      W32(rec + 132, R32(0x004293c0));
      W32(rec + 136, R32(0x004293c4));
      W8(rec + 120, generated::IntFromFloat(R32(0x004293c8)));
      W16(rec + 130, generated::IntFromFloat(R32(0x004293cc)));
      W16(rec + 128, generated::IntFromFloat(R32(0x004293d0)));
    }
    W8(rec + 119, 3);
  }
  Set(c, kV0, level ? 3 : 0);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00143670, F_00143670, nullptr, 72},
    {0x001436B8, F_001436B8, nullptr, 64},
    {0x001436F8, F_001436F8, nullptr, 16},
    {0x00143708, F_00143708, nullptr, 144},
    {0x00143798, F_00143798, nullptr, 40},
    {0x001437C0, F_001437C0, nullptr, 40},
    {0x001437E8, F_001437E8, nullptr, 64},
    {0x00143828, F_00143828, nullptr, 48},
    {0x00143858, F_00143858, nullptr, 48},
    {0x00143888, F_00143888, nullptr, 64},
    {0x001438C8, F_001438C8, nullptr, 112},
    {0x00143938, F_00143938, nullptr, 24},
    {0x00143950, F_00143950, nullptr, 24},
    {0x00143968, F_00143968, nullptr, 64},
    {0x001439A8, F_001439A8, nullptr, 200},
    {0x00143A70, F_00143A70, nullptr, 312},
    {0x00143BA8, F_00143BA8, nullptr, 8},
    {0x00143BB0, F_00143BB0, nullptr, 104},
    {0x00143C18, F_00143C18, nullptr, 200},
    {0x00143CE0, F_00143CE0, nullptr, 200},
    {0x00143DA8, F_00143DA8, nullptr, 392},
    {0x00143F30, F_00143F30, nullptr, 600},
    {0x00144188, F_00144188, nullptr, 16},
    {0x00144198, F_00144198, nullptr, 136},
    {0x00144220, F_00144220, nullptr, 128},
    {0x001442A0, F_001442A0, nullptr, 128},
    {0x00144320, F_00144320, nullptr, 192},
    {0x001443E0, F_001443E0, nullptr, 440},
    {0x00144598, F_00144598, nullptr, 40},
    {0x001445C0, F_001445C0, nullptr, 368},
    {0x00144730, F_00144730, nullptr, 16},
    {0x00144740, F_00144740, nullptr, 32},
    {0x00144760, F_00144760, nullptr, 136},
    {0x001447E8, F_001447E8, nullptr, 240},
    {0x001448D8, F_001448D8, nullptr, 264},
    {0x001449E0, F_001449E0, nullptr, 8},
    {0x001449E8, F_001449E8, nullptr, 88},
    {0x00144A40, F_00144A40, nullptr, 168},
    {0x00144AE8, F_00144AE8, nullptr, 480},
    {0x00144CC8, F_00144CC8, nullptr, 8},
    {0x00144CD0, F_00144CD0, nullptr, 120},
    {0x00144D48, F_00144D48, nullptr, 160},
    {0x00144DE8, F_00144DE8, nullptr, 224},
    {0x00144EC8, F_00144EC8, nullptr, 80},
    {0x00144F18, F_00144F18, nullptr, 8},
    {0x00144F20, F_00144F20, nullptr, 136},
    {0x00144FA8, F_00144FA8, nullptr, 64},
    {0x00144FE8, F_00144FE8, nullptr, 400},
    {0x00145178, F_00145178, nullptr, 8},
    {0x00145180, F_00145180, nullptr, 2976},
    {0x00145D20, F_00145D20, nullptr, 136},
    {0x00145DA8, F_00145DA8, nullptr, 24},
    {0x00145DC0, F_00145DC0, nullptr, 216},
    {0x00145E98, F_00145E98, nullptr, 80},
    {0x00145EE8, F_00145EE8, nullptr, 40},
    {0x00145F10, F_00145F10, nullptr, 32},
    {0x00145F30, F_00145F30, nullptr, 496},
    {0x00146120, F_00146120, nullptr, 256},
    {0x00146220, F_00146220, nullptr, 64},
    {0x00146260, F_00146260, nullptr, 424},
    {0x00146408, F_00146408, nullptr, 136},
    {0x00146490, F_00146490, nullptr, 432},
    {0x00146640, F_00146640, nullptr, 80},
    {0x00146690, F_00146690, nullptr, 96},
    {0x001466F0, F_001466F0, nullptr, 168},
    {0x00146798, F_00146798, nullptr, 304},
};
// clang-format on
