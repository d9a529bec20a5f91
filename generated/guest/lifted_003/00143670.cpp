// The player's machine, translated (guest 0x143670-0x146797): the machine's small control
// primitives (a sound channel stopped, the pad vibration record set up, started and stepped, the
// per-frame request flags raised), the bounded steps and the angle wrap, and the routines of its
// stand and move action states; and the machine parameter record builder's own routines.
//
// How these functions are written:
//  - A guest call sets ra = the call site + 8 and goes through zo2zori::Dispatch. The routines'
//    call sites are not given, so a routine's calls are made from entry + 8 on, 8 bytes apart, in
//    the order it makes them; a routine that ends in a call to another function jumps there as
//    its last act (lifted::TailCall, ra unchanged, its own frame closed first).
//  - A routine that calls keeps ra in a 16-byte guest frame of its own; nothing reads the rest
//    of the frame. The routines' own values live in host locals across their calls; no
//    callee-saved register is changed.
//  - Loops: the loops these routines' descriptions call translated loops but name no head (the
//    class-2 blend override over the model's parts, the angle wrap's two steps) charge each pass
//    one unit at the routine's entry address, so every pass counts against the loop budget as
//    they say.
//  - Scalar float arithmetic is the EE's, through the primitives of generated/float.h; float
//    comparisons read the operands as the arithmetic does. Game data (the direction motion table,
//    the angle wrap's constants, the kind entries) is read from guest memory at each use.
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
using lifted::kV0;
using lifted::kV1;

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
constexpr u32 kCurrentMachine = 0x0044072c;
constexpr u32 kDirectionMotions = 0x003c8340;
constexpr u32 kWrapUpper = 0x0043db30, kWrapDown = 0x0043db34, kWrapLower = 0x0043db38, kWrapUp = 0x0043db3c;

// Routines called.
constexpr u32 kVoiceStop = 0x00198708, kFill = 0x0029e048, kPadActuator = 0x00277d38;
constexpr u32 kMotionStart = 0x00128148, kTurn = 0x00140af8, kAccelerate = 0x00140bb8, kBrakeRoutine = 0x00140c58;
constexpr u32 kEnterState = 0x0013f960, kStateSevenCheck = 0x0013daf8;

u32 F(u32 a) { return R32(a); }
bool Greater(u32 a, u32 b) { return generated::FloatValue(a) > generated::FloatValue(b); }
u32 Current() { return R32(kCurrentMachine); }

// The blend lengths of the parts the kind entry names, while part 2 still blends in.
void BlendOverride(Context& c, u32 machine, u32 entry) {
  const u32 parts = R32(machine + kParts);
  if (R32(parts + 2 * kPartSize + kBlendCounter) == R32(parts + 2 * kPartSize + kBlendLength)) return;
  const u32 kind = R32(Current() + kKindEntry);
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
  CallArgs(c, 0x00143670 + 8, kVoiceStop, {voice, Lo(c, kA2) != 0 ? 1u : 0u});
  W8(at, 80);
  Set(c, kV0, 80);
}

// Clears the pad vibration record a0 and stores its pad port a1.
void F_001436B8(lifted::Context& c) {
  const u32 record = Lo(c, kA0), port = Lo(c, kA1);
  Frame frame(c, 16);
  CallArgs(c, 0x001436B8 + 8, kFill, {record, 0, 32});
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
  CallArgs(c, 0x00143708 + 8, kPadActuator, {port, 0, value});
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
  const u32 s = generated::FloatAdd(F(a), c.fpr[12]);
  const bool hit = Greater(s, c.fpr[13]);
  W32(a, hit ? c.fpr[13] : s);
  Set(c, kV0, hit ? 1 : 0);
  c.fpr[0] = s;
}

// Float at a0 plus f12, at least f13; f0 = the sum.
void F_00143858(lifted::Context& c) {
  const u32 a = Lo(c, kA0);
  const u32 s = generated::FloatAdd(F(a), c.fpr[12]);
  const bool hit = Greater(c.fpr[13], s);
  W32(a, hit ? c.fpr[13] : s);
  Set(c, kV0, hit ? 1 : 0);
  c.fpr[0] = s;
}

// Float at a0 plus f12, within [f13, f14]; f0 = the value stored.
void F_00143888(lifted::Context& c) {
  const u32 a = Lo(c, kA0);
  u32 r = generated::FloatAdd(F(a), c.fpr[12]);
  i32 v = 0;
  if (Greater(r, c.fpr[14])) {
    r = c.fpr[14];
    v = 1;
  }
  if (Greater(c.fpr[13], r)) {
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
  while (Greater(o, F(kWrapUpper))) {
    lifted::LoopHead(c, 0x001438C8);
    o = generated::FloatSub(o, F(kWrapDown));
  }
  const u32 lower = F(kWrapLower);
  while (Greater(lower, o)) {
    lifted::LoopHead(c, 0x001438C8);
    o = generated::FloatAdd(o, F(kWrapUp));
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
    CallArgs(c, 0x001439A8 + 8, kMotionStart, {R32(m + kModel), 0, 120, 0});
    BlendOverride(c, m, 0x001439A8);
  }
  Set(c, kA0, m);
  c.fpr[12] = F(Current() + kBrake);
  lifted::TailCall(c, kBrakeRoutine);
}

// Moving along direction a1: the direction's motion, the turn, then acceleration or braking.
void F_00143A70(lifted::Context& c) {
  const u32 m = Lo(c, kA0), d = Lo(c, kA1) & 0xffff;
  {
    Frame frame(c, 16);
    CallSites sites(0x00143A70 + 8);
    CallArgs(c, sites.Next(), kMotionStart, {R32(m + kModel), R32(kDirectionMotions + 4 * d), 180, 1});
    BlendOverride(c, m, 0x00143A70);
    Set(c, kA0, m);
    c.fpr[12] = F(Current() + kTurnStep);
    c.fpr[13] = F(Current() + kTurnLimit);
    CallFrom(c, sites.Next(), kTurn);
    if (d != 8) {
      const u32 cur = Current();
      PutArgs(c, {m, d});
      c.fpr[12] = F(cur + kAccel);
      c.fpr[13] = F(cur + kSpeedLimit);
      CallFrom(c, sites.Next(), kAccelerate);
      const u32 flags = R16(m + kMoveFlags) | 1;
      W16(m + kMoveFlags, flags);
      Set(c, kV0, flags);
      return;
    }
  }
  Set(c, kA0, m);
  c.fpr[12] = F(Current() + kBrake);
  lifted::TailCall(c, kBrakeRoutine);
}

// Enters action state 3.
void F_00143BA8(lifted::Context& c) {
  Set(c, kA1, 3);
  lifted::TailCall(c, kEnterState);
}

// Unless the state-7 check takes over or energy is locked out: a rise and action state 8.
void F_00143BB0(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  Frame frame(c, 16);
  CallSites sites(0x00143BB0 + 8);
  CallArgs(c, sites.Next(), kStateSevenCheck, {m});
  if (Lo(c, kV0) != 0) {
    Set(c, kV0, 1);
    return;
  }
  if ((R16(m + kFlags) & 4) != 0 || RS16(m + kEnergyLock) >= 1) {
    Set(c, kV0, 0);
    return;
  }
  W32(m + kVelocityY, generated::FloatNeg(F(Current() + kRiseSpeed)));
  CallArgs(c, sites.Next(), kEnterState, {m, 8});
  Set(c, kV0, 1);
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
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
};
