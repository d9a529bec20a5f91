// Player machine routines of the game (guest 0x1389f8-0x13bfaf), translated: the per-mission
// set-up and the per-frame entry of a player's machine, the pad delay line with its button edges,
// the per-frame action update, the carry by the supporting object, the ambient heat exchange and
// the ground-speed smoothing, the equipment put-away and re-select, the surface damage, the heat
// transfer with overheating and the timed damage, the energy cost, recharge and update, the timed
// equipment boost, the interception of incoming threats with its launch, the stage area test,
// the surface effects below the emitters and on level entry, the action-state routines of
// standing, turning, idle timeout, directional movement, stopping and take-off with the two
// action-phase setters, the registration of the data file's table block, the attached part
// models, the state-change effects hub with the effect attachments, their glow entry, the
// contact objects and footprints, the hub's further attachments and timed effect, the sound
// channel levels and the pad vibration.
//
// How these functions are written:
//  - A jump into another routine (the last act of the put-away, the re-select, the surface damage,
//    the timed damage and the crouch's hand-over) closes the routine's frame and is a tail call.
//  - A routine's guest frame is as large as the locals it passes by address need (the carry's
//    matrix and three vectors, the travel vector, the threat scan's offset vector and angle pair,
//    the emitter translation, the 176-byte frame of the level-entry burst with its placement block
//    at sp+0).
//  - The threat windows' angle tests are made in double precision through the guest's own
//    soft-double routines. Constants, tables and the shared damage records are read from and
//    written to their guest addresses at each use.
//  - CurrentMachineWord (guest 0x44072c) is re-read wherever a routine reads a tuning value
//    "of the current machine".
//  - Loop heads: the emitter loop of the surface effects charges 0x13ab48 on each pass; the idle
//    timer charges 0x13b9cc, the movement routine 0x13bbf4 and the stopping routine 0x13bdf8 on
//    the paths where the guest code branches backward to them; the attachment loops charge at
//    their back edges too: 0x13a720 (restart), 0x13a7d0 and 0x13a980 (per-frame update),
//    0x13ad38 and 0x13add8 (glow entry). No other loop here charges.
//  - The kind-5 contact entry at guest 0x13af98 sets a2 and falls into the contact object routine
//    that follows it; both rows run the same body.
//  - The stop-motion choice jumps through the table at guest 0x433b60 and is written in the
//    per-instruction form: the routine's entry and its nine return points cut it into stretches,
//    each charged on every arrival one unit for each of its instructions at its own address; a
//    table word inside the routine enters the stretch that holds it there, one outside it is a
//    tail jump.
//  - The take-off start at guest 0x13bcb0 is an entry of its own (a row of the table), which the
//    phase-6 take-off reaches by falling through.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// Guest words and bytes.
constexpr u32 kMachineSize = 14560;
constexpr u32 kLeastBlend = 0x0043da10, kLeastTravel = 0x0043da14, kLeastSpeed = 0x0043da18;
constexpr u32 kGroupThreshold = 0x0043da04;
constexpr u32 kChannel1Scale = 0x0042993c, kChannel1Level = 0x0042996c, kChannel1Low = 0x00429970,
              kChannel1High = 0x00429974;
constexpr u32 kEntrySpeed = 0x0043d9fc, kMarkMargin = 0x0043da00, kSound2Volume = 0x00429914, kSound2Level = 0x00429944;
constexpr u32 kGlowThreshold = 0x0043da0c;
constexpr u32 kEffect49Block = 0x003c7d20, kEffect49Period = 0x004290e0, kEffect49PeriodTwo = 0x004290e4;
constexpr u32 kRampFull = 0x0043da20, kDepthMargin = 0x0043da1c;
constexpr u32 kChannel7Top = 0x00429994, kChannel7Param = 0x00429998, kChannel7Float = 0x0042999c;

// Float bit patterns the code loads as immediates.
constexpr u32 kZero = 0, kHalf = 0x3f000000, kQuarter = 0x3e800000, kOne = 0x3f800000, kMinusOne = 0xbf800000;
constexpr u32 kOne128th = 0x3c000000, kTwo = 0x40000000, kThree = 0x40400000, kOneAndHalf = 0x3fc00000;
constexpr u32 kTen = 0x41200000, kFifteen = 0x41700000, kThirty = 0x41f00000, k128 = 0x43000000;

// Routines called.
constexpr u32 kFixedOrientation = 0x003c7c60;

// Byte 0x2b68ed is 0, and byte 0x2b6902 is not 0 or byte 0x2b68ec is not 1.
bool LiveControl() { return RS8(game::kFadeState) == 0 && (RS8(game::kGameMode) != 0 || RS8(game::kInputBlock) != 1); }

// A percent roll from one draw of the shared generator: (r mod 1638400) >> 14.
u32 Roll(Context& c, u32 site) {
  return (RandomDraw(c, site) % 1638400u) >> 14;
}

}  // namespace

// ============================================================================================
// Set-up and per-frame entry
// ============================================================================================

// a0 = player: the machine made current, built, its equipment taken out, the camera started.
void F_00138A48(lifted::Context& c) {
  Frame frame(c, 16);
  CallSites sites(game::kMachineObject + 8);
  const u32 p = Lo(c, kA0);
  W32(0x002b63ac, kTen);
  W32(0x002b63b0, kFifteen);
  const u32 m = game::kMachine0 + kMachineSize * p;
  W32(game::kCurrentMachine, m);
  CallArgs(c, sites.Next(), game::kMachineBuild, {p, m});
  CallArgs(c, sites.Next(), game::kActionReset, {CurrentMachineObject(), 1});
  CallArgs(c, sites.Next(), game::kStartCamera, {p, 1});
}

// a0 = player, a1 = pad word: one frame of the player's machine.
void F_00138AB8(lifted::Context& c) {
  Frame frame(c, 16);
  CallSites sites(0x00138AB8 + 8);
  const u32 p = Lo(c, kA0);
  const u32 pad = Lo(c, kA1) & 0xffffu;
  W32(game::kCurrentMachine, game::kMachine0 + kMachineSize * p);
  CallArgs(c, sites.Next(), 0x00138c80, {CurrentMachineObject()});
  u32 m = CurrentMachineObject();
  CallArgs(c, sites.Next(), game::kCopyQuadword, {m + 0x70, m + 0x50});
  m = CurrentMachineObject();
  CallArgs(c, sites.Next(), game::kCopyQuadword, {m + 0x80, m + 0x60});
  m = CurrentMachineObject();
  const bool injected = RS8(game::kFadeState) != 0 || (RS8(game::kGameMode) == 0 && RS8(game::kInputBlock) == 1);
  const u32 word = injected ? R16(m + 0xba) : pad;
  W16(m + 0xba, 0);
  CallArgs(c, sites.Next(), 0x00138df8, {CurrentMachineObject(), word});
  CallArgs(c, sites.Next(), 0x00138e90, {CurrentMachineObject()});
  CallArgs(c, sites.Next(), game::kPitch, {CurrentMachineObject()});
  m = CurrentMachineObject();
  if (RS16(m + 0xc94) > 0) W16(m + 0xc94, static_cast<u32>(RS16(m + 0xc94) - 1));
  if (RS16(m + 0xc82) > 0) W16(m + 0xc82, static_cast<u32>(RS16(m + 0xc82) - 1));
  CallArgs(c, sites.Next(), 0x00139050, {CurrentMachineObject()});
  m = CurrentMachineObject();
  if (FloatAbove(R32(0x0043d9a4), R32(m + 0x7b4))) W16(m + 0x12, R16(m + 0x12) & ~0x4u);
  if (R16(m + 0x12) != 0) OrHalf(m + 0x12, 0x1);
  const u32 body = R32(m + 0xc44);
  if (RS16(m + 0xc94) > 0) {
    OrHalf(body + 0x8c, 0x1000);
  } else {
    W16(body + 0x8c, R16(body + 0x8c) & ~0x1000u);
  }
  CallArgs(c, sites.Next(), 0x00138f08, {CurrentMachineObject()});
  if (RS8(game::kGameMode) == 3) return;
  if (RS32(CurrentMachineObject() + 0x20) == 2) return;
  if (RS32(game::kViewMode) == 2) return;
  CallArgs(c, sites.Next(), game::kUpdateCamera, {p, game::kViewProjectionMatrix});
}

// ============================================================================================
// Carry by the supporting object, ambient heat, speed smoothing
// ============================================================================================

namespace {

// The carry vector (0, 0, 0, 1), stored x, w, y, z.
void ResetCarry(u32 m) {
  W32(m + 0xcc0, kZero);
  W32(m + 0xccc, kOne);
  W32(m + 0xcc4, kZero);
  W32(m + 0xcc8, kZero);
}

}  // namespace

// a0 = machine: the carry vector +0xcc0 from the supporting object's move since the last frame,
// and the yaw turned with the object.
void F_00138C80(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  if ((R16(m + 0xe) & 0x1) != 0) return ResetCarry(m);
  const u32 k = R16(R32(m + 0xc44) + 0x118);
  if (k == 0xffff) return ResetCarry(m);
  if (static_cast<i32>(k) != RS16(m + 0xc80)) return ResetCarry(m);
  const u32 s = R32(game::kObjectTableWord) + 384 * k;
  Frame frame(c, 128);
  CallSites sites(0x00138C80 + 8);
  if (FloatEqual(R32(m + 0xcd0), R32(s + 0x20)) && FloatEqual(R32(m + 0xcd4), R32(s + 0x24)) &&
      FloatEqual(R32(m + 0xcd8), R32(s + 0x28))) {
    CallArgs(c, sites.At(0), game::kVectorSub, {m + 0xcc0, s + 0x70, m + 0x38d0});
    return;
  }
  const u32 l = frame.Sp(), v1 = l + 0x40, v2 = l + 0x50, v3 = l + 0x60;
  CallArgs(c, sites.At(1), game::kTranspose, {l, m + 0x38a0});
  CallArgs(c, sites.At(2), game::kVectorSub, {v1, m + 0x50, m + 0xc70});
  W32(v1 + 12, kZero);
  CallArgs(c, sites.At(3), game::kTransform, {v2, l, v1});
  W32(v2 + 12, kZero);
  CallArgs(c, sites.At(4), game::kTransform, {v3, s + 0x40, v2});
  CallArgs(c, sites.At(5), game::kAdd, {v3, v3, s + 0x10});
  CallArgs(c, sites.At(6), game::kVectorSub, {m + 0xcc0, v3, m + 0x50});
  c.fpr[12] = R32(s + 0x24);
  c.fpr[13] = FloatSub(R32(m + 0x64), R32(m + 0xcd4));
  CallFrom(c, sites.At(7), game::kWrappedSum);
  W32(m + 0x64, c.fpr[0]);
}

// a0 = machine: the heat drifts toward the ambient heat of the body's place.
void F_00138E90(lifted::Context& c) {
  Frame frame(c, 16);
  CallSites sites(0x00138E90 + 8);
  const u32 m = Lo(c, kA0);
  CallArgs(c, sites.Next(), game::kAmbientHeat, {R32(m + 0xc44)});
  const u32 body = R32(m + 0xc44);
  u32 x = FloatMul(FloatSub(R32(body + 0x98), R32(m + 0xa0)), R32(0x00429398));
  if (FloatAbove(x, R32(0x0042939c))) x = R32(0x0042939c);
  if (FloatAbove(R32(0x004293a0), x)) x = R32(0x004293a0);
  c.fpr[12] = x;
  CallArgs(c, sites.Next(), game::kAddHeat, {m});
}

// a0 = machine: the smoothed horizontal speed +0xd80.
void F_00138F08(lifted::Context& c) {
  Frame frame(c, 32);
  const u32 m = Lo(c, kA0);
  const u32 d = frame.Sp();
  CallArgs(c, 0x00138F08 + 8, game::kVectorSub, {d, m + 0x50, m + 0x70});
  const u32 dx = R32(d), dz = R32(d + 8);
  const u32 t = FloatSqrt(FloatAdd(FloatMul(dx, dx), FloatMul(dz, dz)));
  const u32 vx = R32(m + 0x90), vz = R32(m + 0x98);
  const u32 v = FloatSqrt(FloatAdd(FloatMul(vx, vx), FloatMul(vz, vz)));
  const u32 s = FloatAbove(v, t) ? t : v;
  const u32 old = R32(m + 0xd80);
  W32(m + 0xd80, FloatAdd(old, FloatMul(FloatSub(s, old), R32(0x0043d9a8))));
}

// ============================================================================================
// Pad delay line
// ============================================================================================

// a0 = machine, a1 = pad word: the ring, then held, previous and newly pressed buttons.
void F_00138DF8(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  const u32 i = R16(m + 0xbe);
  W16(m + 0xc0 + 2 * i, Lo(c, kA1));
  const u32 d = R16(m + 0xbc);
  const u32 old = R16(m + 0xb4);
  W16(m + 0xbe, (i + 1) & 7);
  W16(m + 0xb6, old);
  W16(m + 0xb4, R32(m + 0x4) != 0 ? R16(m + 0xc0 + 2 * ((i - d) & 7)) : 0);
  W16(m + 0xb8, R16(m + 0xb4) & ~R16(m + 0xb6) & 0xffffu);
}

// ============================================================================================
// Equipment put-away and re-select
// ============================================================================================

// a0 = machine: re-selects the put-away equipment under live control.
void F_00138FE0(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  const i32 scene = RS8(game::kFadeState);
  if (scene != 0) {
    Set(c, kV0, static_cast<u32>(scene));
    return;
  }
  if (RS8(game::kGameMode) == 0 && RS8(game::kInputBlock) == 1) {
    Set(c, kV0, 1);
    return;
  }
  if (R8(m + 0xcec) == 0) {
    Set(c, kV0, 0);
    return;
  }
  Set(c, kA1, R8(m + 0x1c));
  lifted::TailCall(c, game::kSelect);
}

// a0 = machine: puts the selected equipment away unless it already is.
void F_00139030(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  const u32 away = R8(m + 0xcec);
  if (away != 0) {
    Set(c, kV0, away);
    return;
  }
  Set(c, kA1, R8(m + 0x1c));
  lifted::TailCall(c, game::kSlotAway);
}

// ============================================================================================
// Per-frame action update
// ============================================================================================

// a0 = machine: the frame's action states, movement, resources, equipment, area test, models,
// effects, sounds and vibration, in their fixed order.
void F_00139050(lifted::Context& c) {
  Frame frame(c, 16);
  CallSites sites(0x00139050 + 8);
  const u32 m = Lo(c, kA0);
  auto body = [m] { return R32(m + 0xc44); };
  const u32 old16 = R16(m + 0x16);
  W16(m + 0x16, 0);
  W8(m + 0x18, 0);
  W16(m + 0x1a, 0);
  W16(m + 0x12, 0);
  CallArgs(c, sites.Next(), game::kTimed, {m, m + 0xd0});
  const u32 s3 = sites.Next();
  if (R32(m + 0x78c) != 0) CallArgs(c, s3, game::kTogglePartDriver, {m, m + 0x1860});
  CallArgs(c, sites.Next(), game::kStates, {m});
  const u32 s5 = sites.Next();
  if (LiveControl()) CallArgs(c, s5, game::kIntercept, {m});
  const u32 s6 = sites.Next();
  if (RS32(m + 0x4) <= 0) {
    const u32 state = R16(m + 0xc);
    if (state == 0 || state == 2 || state == 14) CallArgs(c, s6, game::kDestroyed, {m});
  }
  CallArgs(c, sites.Next(), game::kMove, {m});
  // Surface effects of the ground, then of the second surface level when the machine is above it.
  CallArgs(c, sites.Next(), game::kSurfaceEntry, {R8(body() + 0x11a)});
  CallArgs(c, sites.Next(), 0x00139640, {m, Lo(c, kV0)});
  const u32 s9a = sites.Next(), s9b = sites.Next();
  if (FloatAbove(FloatSub(R32(m + 0x54), R32(0x0043d9ac)), R32(m + 0xb0))) {
    CallArgs(c, s9a, game::kSurfaceEntry, {R8(body() + 0x11b)});
    CallArgs(c, s9b, 0x00139640, {m, Lo(c, kV0)});
  }
  if (FloatAbove(FloatSub(R32(m + 0x54), R32(0x0043d9b0)), R32(m + 0xb0)) &&
      FloatAbove(R32(m + 0xb0), FloatSub(R32(m + 0x54), R32(m + 0xc30)))) {
    OrHalf(m + 0x16, 0x200);
  }
  const u32 s11 = sites.Next();
  const u32 state = R16(m + 0xc);
  if (state != 7 && state != 8 && state != 13 && state != 16) {
    c.fpr[12] = R32(CurrentMachineObject() + 0xb88);
    c.fpr[13] = R32(CurrentMachineObject() + 0xb84);
    CallArgs(c, s11, game::kVerticalToward, {m});
  }
  CallArgs(c, sites.Next(), 0x00139ba8, {m});
  CallArgs(c, sites.Next(), 0x00139c50, {m});
  CallArgs(c, sites.Next(), 0x00139f20, {m});
  const u32 s13a = sites.Next(), s13b = sites.Next();
  if (R8(m + 0x19) == 1) {
    if (RS32(m + 0x4) <= 0 || (R16(m + 0x10) & 0x4) != 0 || RS16(m + 0xea) > 0) {
      CallArgs(c, s13a, game::kEndPartAction, {m});
    } else {
      c.fpr[12] = FloatFromInt(R16(CurrentMachineObject() + 0x818));
      CallArgs(c, s13b, game::kAddHeat, {m});
    }
  }
  const u32 s14 = sites.Next();
  if (LiveControl()) CallArgs(c, s14, 0x00147d30, {m});
  CallArgs(c, sites.Next(), game::kRadarTick, {m});
  // Lock-on suppression.
  const u32 s16 = sites.Next();
  if (RS16(m + 0xc8c) > 0) {
    OrHalf(m + 0x12, 0x8);
    if ((R16(m + 0xf8) & 0x4) == 0) {
      OrHalf(m + 0xf8, 0x4);
      CallArgs(c, s16, game::kLockReset, {m + 0xf0});
    }
    W16(m + 0xc8c, static_cast<u32>(RS16(m + 0xc8c) - 1));
  } else {
    W16(m + 0xf8, R16(m + 0xf8) & ~0x4u);
  }
  const u32 s17 = sites.Next();
  if (RS16(m + 0xc8e) > 0) {
    CallArgs(c, s17, 0x0013a088, {m});
    W16(m + 0xc8e, static_cast<u32>(RS16(m + 0xc8e) - 1));
  }
  CallArgs(c, sites.Next(), 0x0013a0d8, {m + 0x50});
  const u32 area = Lo(c, kV0);
  W16(m + 0x14, area);
  const u32 s18 = sites.Next();
  if ((area & 0xffff) == 2 && R16(m + 0xc) == 16) CallArgs(c, s18, game::kActionEnd, {m});
  CallArgs(c, sites.Next(), game::kCopyQuadword, {body() + 0x10, m + 0x50});
  // The three angles brought into range, each with its own bounds and steps.
  for (u32 i = 0; i < 3; ++i) {
    const u32 at = m + 0x60 + 4 * i;
    const u32 k = 0x0043d9b4 + 16 * i;
    u32 a = R32(at);
    bool changed = false;
    while (FloatAbove(a, R32(k))) {
      a = FloatSub(a, R32(k + 4));
      changed = true;
    }
    while (FloatAbove(R32(k + 8), a)) {
      a = FloatAdd(a, R32(k + 12));
      changed = true;
    }
    if (changed) W32(at, a);
  }
  CallArgs(c, sites.Next(), game::kCopyQuadword, {body() + 0x20, m + 0x60});
  CallArgs(c, sites.Next(), game::kMotionStep, {body()});
  CallArgs(c, sites.Next(), game::kMatrices, {body()});
  const u32 s24 = sites.Next();
  const u32 extra = R32(m + 0xd50);
  if (extra != 0) CallArgs(c, s24, extra, {m});
  CallArgs(c, sites.Next(), game::kTimerStep, {m, m + 0xd70});
  CallArgs(c, sites.Next(), game::kTimerStep, {m, m + 0xd90});
  const u32 model = R32(m + 0xc48);
  CallArgs(c, sites.Next(), game::kWalk, {R32(model + 0x3a0), model + 0x340});
  CallArgs(c, sites.Next(), 0x0013a1b0, {m, R32(m + 0x798)});
  const u32 s28a = sites.Next(), s28b = sites.Next();
  if (R8(m + 0x1e) == 0) {
    CallArgs(c, s28a, 0x0013a1d8, {R32(m + 0xc50), R32(m + 0x790)});
    CallArgs(c, s28b, 0x0013a1d8, {R32(m + 0xc54), R32(m + 0x794)});
  }
  const u32 s29a = sites.Next(), s29b = sites.Next();
  if (R32(m + 0x78c) != 0) {
    CallArgs(c, s29a, game::kMotionStep, {R32(m + 0xc58)});
    CallArgs(c, s29b, game::kMotionStep, {R32(m + 0xc5c)});
  }
  // Part updates.
  const u32 part1 = sites.Next(), part0 = sites.Next(), part2 = sites.Next(), part3 = sites.Next();
  const u32 part4 = sites.Next(), part5 = sites.Next();
  if (R16(m + 0x760) != 0) CallArgs(c, part1, 0x0013a200, {m, 1});
  if (R16(m + 0x762) != 0) CallArgs(c, part0, 0x0013a200, {m, 0});
  if (R16(m + 0x75e) != 0) {
    CallArgs(c, part2, 0x0013a278, {m, 2});
    CallArgs(c, part3, 0x0013a278, {m, 3});
  }
  if (R16(m + 0x766) != 0) CallArgs(c, part4, 0x0013a200, {m, 4});
  if (R16(m + 0x764) != 0) CallArgs(c, part5, 0x0013a200, {m, 5});
  CallArgs(c, sites.Next(), 0x0014a3f8, {m});
  CallArgs(c, sites.Next(), 0x0013a398, {m, R16(m + 0x16), old16});
  CallArgs(c, sites.Next(), 0x0013b530, {m});
  CallArgs(c, sites.Next(), 0x0013b870, {m, m + 0x3880});
  const u32 count = R16(m + 0xca0);
  if (count != 0) {
    const u32 next = (count + 1) & 0xffff;
    W16(m + 0xca0, next);
    if (next >= 150) W8(m + 0x1e, 1);
  }
}

// ============================================================================================
// Surface damage, heat and overheat, timed damage
// ============================================================================================

// a0 = machine, a1 = surface effect entry or 0: heat and damage of a damaging surface.
void F_00139640(lifted::Context& c) {
  const u32 m = Lo(c, kA0), e = Lo(c, kA1);
  if (e == 0) return;
  if (R16(e + 0x2e) == 0) {
    Set(c, kV0, 0);
    return;
  }
  {
    Frame frame(c, 16);
    c.fpr[12] = FloatFromInt(R16(e + 0x30));
    CallArgs(c, 0x00139640 + 8, game::kAddHeat, {m});
  }
  PutArgs(c, {m, e + 0x2c, 0x003c7c50, m + 0x50, R16(e + 0x2e)});
  lifted::TailCall(c, game::kHit);
}

// a0 = machine: pending heat into the heat level, cooling, and the overheated state.
void F_00139F20(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  const u32 w = R32(0x00429280);
  u32 flow = FloatMul(w, R32(m + 0xda4));
  if (FloatAbove(flow, R32(0x0042936c))) flow = R32(0x0042936c);
  if (FloatAbove(w, kZero)) W32(m + 0xda4, FloatSub(R32(m + 0xda4), FloatDiv(flow, w)));
  const u32 flags = R16(m + 0x10);
  const u32 cool = (flags & 0x8000) != 0 ? R32(m + 0xbd0) : R32(m + 0xbcc);
  u32 t = FloatSub(FloatAdd(R32(m + 0xa0), flow), cool);
  if (FloatAbove(kZero, t)) t = kZero;
  W32(m + 0xa0, t);
  if ((flags & 0x8000) != 0) {
    Frame frame(c, 16);
    const u32 dmg = IntFromFloat(R32(0x00429370));
    OrHalf(m + 0x12, 0x20);
    W16(0x0044082a, dmg);
    CallArgs(c, 0x00139F20 + 8, game::kHit, {m, 0x00440828, 0x003c79d0, m + 0x50, dmg & 0xffff});
    if (FloatAtLeast(R32(0x0043d9f4), R32(m + 0xa0))) W16(m + 0x10, R16(m + 0x10) & ~0x8000u);
    return;
  }
  const u32 limit = FloatFromInt(R16(m + 0x814));
  if (FloatAbove(t, limit)) {
    W16(m + 0x10, flags | 0x8000);
  } else if (FloatAbove(t, FloatMul(limit, R32(0x0043d9f8)))) {
    OrHalf(m + 0x12, 0x10);
  }
}

// a0 = machine: one frame of the timed damage.
void F_0013A088(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  W16(0x00440832, R16(m + 0xc90));
  {
    Frame frame(c, 16);
    c.fpr[12] = R32(0x00429360);
    CallArgs(c, 0x0013A088 + 8, game::kAddHeat, {m});
  }
  c.fpr[12] = R32(0x00429360);
  PutArgs(c, {m, 0x00440830, 0x003c79d0, m + 0x50, R16(0x00440832)});
  lifted::TailCall(c, game::kHit);
}

// ============================================================================================
// Timed boost, energy
// ============================================================================================

// a0 = machine: every equipment entry's effective value from its base value and the boost.
void F_00139BA8(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  const i32 n = RS16(m + 0xc92);
  u32 factor = kOne;
  if (n >= 1) {
    W16(m + 0xc92, static_cast<u32>(n - 1));
    OrHalf(m + 0x12, 0x2);
    factor = FloatAdd(FloatDiv(FloatFromInt(static_cast<u32>(n)), FloatFromInt(R16(m + 0x7ac))), kOne);
  }
  for (u32 k = 0; k < R8(m + 0xb30); ++k) {
    const u32 e = m + 0x8b0 + 128 * k;
    W16(e + 0x4c, IntFromFloat(FloatMul(FloatFromInt(static_cast<u32>(RS16(e + 0x64))), factor)));
  }
}

// a0 = machine: v0 = the energy cost of this frame.
void F_00139E58(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  const u32 cur = CurrentMachineObject();
  const u32 held = R16(m + 0xb4) & R16(m + 0x73a);
  const u32 state = R16(m + 0xc);
  u32 cost = 0;
  if (state == 16) {
    cost = R32(cur + 0xb5c);
    if (held != 0) cost = IntFromFloat(FloatAdd(FloatFromInt(cost), FloatMul(FloatFromInt(R32(cur + 0xb48)), kHalf)));
  } else if (held != 0) {
    if (state == 5) {
      cost = IntFromFloat(FloatMul(FloatFromInt(R32(cur + 0xb48)), kHalf));
    } else if (state == 8 || state == 13) {
      cost = R32(cur + 0xb48);
    }
  }
  Set(c, kV0, cost);
}

// a0 = machine: v0 = the recharge of this frame.
void F_00139D98(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  const u32 cur = CurrentMachineObject();
  const u32 state = R16(m + 0xc);
  u32 v = 0;
  if (RS16(m + 0xea) > 0) {
    v = 0;
  } else if (state == 0) {
    v = R32(cur + 0xb4c);
  } else if (R8(m + 0x7a0) == 0) {
    v = state == 3 || state == 5 ? R32(cur + 0xb50) : R32(cur + 0xb4c);
  } else {
    const bool fast = FloatAtLeast(R32(m + 0x90) & 0x7fffffffu, R32(0x0043d9ec)) ||
                      FloatAtLeast(R32(m + 0x98) & 0x7fffffffu, R32(0x0043d9f0));
    v = state == 5 && fast ? R32(cur + 0xb50) : R32(cur + 0xb4c);
  }
  Set(c, kV0, v);
}

// a0 = machine: the frame's recharge and cost, the maximum and the exhausted state.
void F_00139C50(lifted::Context& c) {
  Frame frame(c, 16);
  CallSites sites(0x00139C50 + 8);
  const u32 m = Lo(c, kA0);
  CallArgs(c, sites.Next(), 0x00139e58, {m});
  u32 cost = Lo(c, kV0);
  u32 recharge = 0;
  const u32 s2 = sites.Next();
  if (cost == 0) {
    CallArgs(c, s2, 0x00139d98, {m});
    recharge = Lo(c, kV0);
  }
  if (R8(m + 0x19) == 1) cost += R32(CurrentMachineObject() + 0xb64);
  const u32 flags = R16(m + 0x10);
  u32 energy = R32(m + 0x8);
  if ((flags & 0x4) != 0 || RS16(m + 0xea) > 0) {
    energy += IntFromFloat(FloatMul(FloatFromInt(recharge), kHalf));
    cost = 0;
  } else if (static_cast<i32>(energy) >= RS32(m + 0xb44)) {
    energy += recharge;
  } else {
    energy += IntFromFloat(FloatMul(FloatFromInt(recharge), kQuarter));
    cost = IntFromFloat(FloatMul(FloatFromInt(cost), kQuarter));
  }
  W32(m + 0x8, energy);
  const u32 cur = CurrentMachineObject();
  if (static_cast<i32>(energy) >= RS32(cur + 0xb40)) {
    W32(m + 0x8, R32(cur + 0xb40));
    W16(m + 0x10, flags & ~0x4u);
  }
  CallArgs(c, sites.Next(), game::kUseEnergy, {m, cost});
  if (Lo(c, kV0) == 0 && (R16(m + 0x10) & 0x4) == 0 && RS16(m + 0xea) == 0) {
    W32(m + 0x8, 0);
    OrHalf(m + 0x10, 0x4);
  }
}

// ============================================================================================
// Incoming-threat interception
// ============================================================================================

namespace {

// |d| within the half-angle limit, in double precision through the soft-double routines.
bool Passes(Context& c, u32 site, u32 limit, u32 d) {
  c.fpr[12] = limit;
  CallFrom(c, site, game::kToDouble);
  const u64 wide_limit = c.gpr[kV0];
  c.fpr[12] = d;
  CallFrom(c, site + 8, game::kToDouble);
  u64 wide_d = c.gpr[kV0];
  c.gpr[kA0] = wide_d;
  c.gpr[kA1] = 0;
  CallFrom(c, site + 16, game::kCompare);
  if (static_cast<i32>(Lo(c, kV0)) < 0) {
    c.gpr[kA0] = 0;
    c.gpr[kA1] = wide_d;
    CallFrom(c, site + 24, game::kDoubleSub);
    wide_d = c.gpr[kV0];
  }
  c.gpr[kA0] = wide_limit;
  c.gpr[kA1] = wide_d;
  CallFrom(c, site + 32, game::kCompare);
  return static_cast<i32>(Lo(c, kV0)) >= 0;
}

}  // namespace

// a0 = machine: the threats inside the two windows answered by chance.
void F_001396B8(lifted::Context& c) {
  Frame frame(c, 48);
  const u32 m = Lo(c, kA0);
  const u32 d = frame.Sp(), pair = d + 0x10;
  for (u32 k = 0; k < 16; ++k) {
    const u32 e = m + 0x3800 + 8 * k;
    const u32 p = R32(e);
    if (p == 0) continue;
    if (R16(p + 0x1e) != R16(e + 0x4)) {
      W32(e, 0);
      continue;
    }
    CallArgs(c, game::kIntercept + 0x40, game::kVectorSub, {d, p + 0x80, m + 0x50});
    W32(d + 4, FloatAdd(R32(d + 4), FloatMul(kHalf, R32(m + 0xc30))));
    const u32 x = R32(d), y = R32(d + 4), z = R32(d + 8);
    const u32 d2 = FloatAdd(FloatAdd(FloatMul(x, x), FloatMul(y, y)), FloatMul(z, z));
    CallArgs(c, game::kIntercept + 0x48, game::kAngles, {pair, d});
    c.fpr[12] = R32(pair);
    c.fpr[13] = FloatNeg(R32(m + 0x30));
    CallFrom(c, game::kIntercept + 0x50, game::kWrappedSum);
    const u32 pitch = c.fpr[0];
    c.fpr[12] = R32(pair + 4);
    c.fpr[13] = FloatSub(R32(0x0043d9e4), R32(m + 0x64));
    CallFrom(c, game::kIntercept + 0x58, game::kWrappedSum);
    const u32 yaw = c.fpr[0];
    // Window A: the interceptor.
    if (FloatAtLeast(R32(m + 0x824), d2) && Passes(c, game::kIntercept + 0x60, R32(m + 0x828), pitch) &&
        Passes(c, game::kIntercept + 0x90, R32(m + 0x82c), yaw)) {
      const u32 roll = Roll(c, game::kIntercept + 0xc0);
      if (R8(m + 0x822) > roll || (R8(m + 0xc96) & 1) != 0) {
        W32(e, 0);
        W8(m + 0xc96, R8(m + 0xc96) + 1);
        CallArgs(c, game::kIntercept + 0xc8, 0x001399c0, {m, p});
        if (Lo(c, kV0) != 0) return;
      }
    }
    // Window B: the machine's response routine.
    const u32 respond = R32(m + 0xd58);
    if (respond != 0 && FloatAtLeast(R32(m + 0x830), d2) && Passes(c, game::kIntercept + 0xd0, R32(m + 0x834), yaw)) {
      const u32 roll = Roll(c, game::kIntercept + 0x100);
      if (R8(m + 0x838) > roll || (R8(m + 0xc97) & 1) != 0) {
        W32(e, 0);
        W8(m + 0xc97, R8(m + 0xc97) + 1);
        CallArgs(c, game::kIntercept + 0x108, R32(m + 0xd58), {m, p});
        if (Lo(c, kV0) != 0) return;
      }
    }
  }
  Set(c, kV0, 0);
}

// a0 = machine, a1 = threat: the machine's interceptor launched at it.
void F_001399C0(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 m = Lo(c, kA0), p = Lo(c, kA1);
  CallArgs(c, 0x001399C0 + 8, 0x001399e8, {m, R8(m + 0xb3c), m + 0xf90, p, R8(m + 0x823)});
}

// a0 = machine, a1 = object id, a2 = launch matrix, a3 = target, t0 = miss chance: v0 = 1 when
// launched at the target, 0 on a miss (the object then flies without one).
void F_001399E8(lifted::Context& c) {
  Frame frame(c, 16);
  CallSites sites(0x001399E8 + 8);
  const u32 m = Lo(c, kA0);
  const u32 id = static_cast<u32>(static_cast<i16>(Lo(c, kA1)));
  const u32 matrix = Lo(c, kA2), target = Lo(c, kA3);
  const i32 chance = SLo(c, kT0);
  const u32 roll = Roll(c, sites.Next());
  const u32 spawn_site = sites.Next();
  const u32 draw_site = sites.Next();
  if (!(static_cast<i64>(chance) > static_cast<i64>(roll))) {
    CallArgs(c, spawn_site, game::kSpawnAtMount, {id, 2, static_cast<u32>(RS8(m)), 0, matrix, 0, target});
    Set(c, kV0, 1);
    return;
  }
  const int draws = static_cast<i64>(chance) * 12 >= 100 ? 3 : 2;
  for (int i = 0; i < draws; ++i) RandomDraw(c, draw_site);
  CallArgs(c, spawn_site, game::kSpawnAtMount, {id, 2, static_cast<u32>(RS8(m)), 0, matrix, 0, 0});
  Set(c, kV0, 0);
}

// ============================================================================================
// Stage area test
// ============================================================================================

// a0 = position: v0 = v1 = 0 inside the inner box, 1 inside the outer one only, 2 outside both.
void F_0013A0D8(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 pos = Lo(c, kA0);
  CallArgs(c, 0x0013A0D8 + 8, 0x0013a130, {pos, R32(game::kStageData) + 0x170});
  u32 v = 0;
  if (Lo(c, kV0) == 0) {
    CallArgs(c, 0x0013A0D8 + 16, 0x0013a130, {pos, R32(game::kStageData) + 0x190});
    v = Lo(c, kV0) != 0 ? 1 : 2;
  }
  Set(c, kV0, v);
  Set(c, kV1, v);
}

// a0 = position, a1 = box (maximum corner, then minimum corner): v0 = 1 when inside, bounds
// included.
void F_0013A130(lifted::Context& c) {
  const u32 p = Lo(c, kA0), box = Lo(c, kA1);
  u32 inside = 1;
  for (u32 i = 0; i < 3 && inside != 0; ++i) {
    const u32 v = R32(p + 4 * i);
    if (FloatAbove(R32(box + 0x10 + 4 * i), v) || FloatAbove(v, R32(box + 4 * i))) inside = 0;
  }
  Set(c, kV0, inside);
}

// ============================================================================================
// Surface effects
// ============================================================================================

// a0 = machine, a1 = surface kind, a2 = emitter count, a3 = emitter list, t0 = effect row,
// f12 = intensity, f13 = surface height: objects below the emitters near the surface, and the
// emitter sound on channel 6.
void F_0013AA50(lifted::Context& c) {
  Frame frame(c, 32);
  CallSites sites(game::kEmitters + 8);
  const u32 m = Lo(c, kA0), n = Lo(c, kA2), list = Lo(c, kA3), row = Lo(c, kT0);
  const u32 intensity = c.fpr[12], h = c.fpr[13];
  CallArgs(c, sites.At(0), game::kSurfaceEntry, {Lo(c, kA1) & 0xff});
  const u32 e = Lo(c, kV0);
  if (e == 0) return;
  const u32 r = e + 6 * row;
  if (R16(r) == 0) return;
  const u32 reach = FloatMul(R32(m + 0xb54), kThirty);
  if (FloatAbove(kZero, reach)) return;
  W32(0x003c7ca4, h);
  const i32 z = R8(game::kGameMode) == 3 ? RS16(r + 4) : RS16(r + 2);
  const u32 p = frame.Sp();
  const u32 copy_site = sites.At(1), spawn_site = sites.At(2);
  u32 s = kZero;
  for (u32 j = 0; j < n; ++j) {
    lifted::LoopHead(c, 0x0013ab48);
    CallArgs(c, copy_site, game::kCopyQuadword, {p, R32(list + 4 * j) + 48});
    const u32 gap = FloatSub(h, R32(p + 4));
    if (FloatAbove(kMinusOne, gap) || FloatAbove(gap, reach)) continue;
    const u32 factor = FloatAbove(gap, kZero) ? FloatDiv(FloatSub(reach, gap), reach) : kOne;
    s = FloatMul(factor, intensity);
    if (z == 0) lifted::Trap(0x0013ab48);
    const i32 mine = static_cast<i32>(j) % z;
    const u32 turn = R32(game::kFrameCounter) % static_cast<u32>(z);
    if (static_cast<u32>(mine) != turn) continue;
    W32(0x003c7ca0, R32(p));
    W32(0x003c7ca8, R32(p + 8));
    W32(0x003c7cc0, s);
    W32(0x003c7cc4, s);
    W32(0x003c7cc8, s);
    CallArgs(c, spawn_site, game::kSpawnPlaced, {static_cast<u32>(RS16(r)), 0, static_cast<u32>(RS8(m)), 0x003c7ca0});
  }
  const u32 sound = R16(e + 0x2a);
  if (FloatAbove(s, R32(0x0043da08)) && sound != 0) {
    c.fpr[12] = FloatFromInt(R32(0x00429984));
    CallArgs(c, sites.At(3), game::kChannelSound,
             {m, 6, sound, IntFromFloat(FloatMul(s, FloatFromInt(R32(0x00429980)))), 0});
    OrHalf(m + 0x1a, 0x8);
  }
}

// a0 = machine: the burst of the second surface level's objects and sound on entering it.
void F_0013A5E0(lifted::Context& c) {
  Frame frame(c, 176);
  CallSites sites(game::kLevelEntry + 8);
  const u32 m = Lo(c, kA0);
  CallArgs(c, sites.Next(), game::kSurfaceEntry, {R8(R32(m + 0xc44) + 0x11b)});
  const u32 e = Lo(c, kV0);
  if (e == 0) return;
  const u32 b = frame.Sp();
  W32(b + 0x00, R32(m + 0x50));
  W32(b + 0x04, R32(m + 0xb0));
  W32(b + 0x08, R32(m + 0x58));
  W32(b + 0x0c, kOne);
  W32(b + 0x10, kZero);
  W32(b + 0x14, kZero);
  W32(b + 0x18, kZero);
  W32(b + 0x1c, kOne);
  for (u32 i = 0x20; i < 0x30; i += 4) W32(b + i, kOne);
  for (u32 i = 0x30; i < 0x40; i += 4) W32(b + i, k128);
  const u32 owner = static_cast<u32>(RS8(m));
  CallArgs(c, sites.Next(), game::kSpawnPlaced, {static_cast<u32>(RS16(e + 0x0c)), 0, owner, b});
  CallArgs(c, sites.Next(), game::kSpawnPlaced, {static_cast<u32>(RS16(e + 0x24)), 0, owner, b});
  c.fpr[12] = FloatFromInt(R32(0x004299a4));
  CallArgs(c, sites.Next(), game::kSoundAt, {m, 3011, R32(0x004299a0)});
}

// ============================================================================================
// Action-state routines: standing, idle timeout, turning on the spot
// ============================================================================================

// a0 = machine: standing motion 0 and braking.
void F_0013B8F8(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 m = Lo(c, kA0);
  CallArgs(c, 0x0013B8F8 + 8, game::kMotionStart, {R32(m + 0xc44), 0, 120, 0});
  c.fpr[12] = R32(CurrentMachineObject() + 0xb98);
  CallArgs(c, 0x0013B8F8 + 16, game::kDecelerate, {m});
}

// a0 = machine: after 1801 idle frames the equipment is put away and state 2 entered.
void F_0013B938(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  if (RS32(m + 0x4) < 1) return;
  const u32 held = R16(m + 0xb4);
  const bool active = (R16(m + 0x746) & held) != 0 || (R16(m + 0x744) & held) != 0 ||
                      (R16(m + 0x73c) & held) != 0 || (R16(m + 0x738) & R16(m + 0xb8)) != 0;
  if (active || RS8(game::kFadeState) != 0) {
    W32(m + 0xce4, 0);
    return;
  }
  if (RS8(game::kGameMode) == 0) {
    if (RS8(game::kInputBlock) == 1) {
      W32(m + 0xce4, 0);
      return;
    }
    lifted::LoopHead(c, 0x0013b9cc);
  }
  if (RS32(m + 0xce4) < 1801) return;
  Frame frame(c, 16);
  CallArgs(c, 0x0013B938 + 8, game::kPutAwayToState2, {m});
}

// a0 = machine: turning on the spot with motion 33 or 34, braking.
void F_0013B9F0(lifted::Context& c) {
  Frame frame(c, 16);
  CallSites sites(0x0013B9F0 + 8);
  const u32 m = Lo(c, kA0);
  if (R16(m + 0xce0) == 0) {
    W32(m + 0xa8, kZero);
    W16(m + 0xce0, 1);
  }
  const u32 motion = (R16(m + 0xb4) & R16(m + 0x734)) != 0 ? 33 : 34;
  CallArgs(c, sites.Next(), game::kMotionStart, {R32(m + 0xc44), motion, 120, 0});
  c.fpr[12] = R32(CurrentMachineObject() + 0xb6c);
  c.fpr[13] = R32(CurrentMachineObject() + 0xb70);
  CallArgs(c, sites.Next(), game::kTurn, {m});
  c.fpr[12] = R32(CurrentMachineObject() + 0xb98);
  CallArgs(c, sites.Next(), game::kDecelerate, {m});
  OrHalf(m + 0x1a, 0x2);
}

// ============================================================================================
// Directional movement
// ============================================================================================

// a0 = machine: v0 = the direction code of the motion on model part 1.
void F_0013BC50(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  const u32 motion = R8(R32(m + 0xc48) + 256 + 185);
  Set(c, kV0, motion <= 77 ? R32(0x003c7d58 + 4 * motion) : 8);
}

// a0 = machine, a1 = direction code: moving in the held direction, then the hand-over to state 6.
void F_0013BA80(lifted::Context& c) {
  Frame frame(c, 16);
  CallSites sites(0x0013BA80 + 8);
  const u32 m = Lo(c, kA0);
  const u32 dir = Lo(c, kA1) & 0xffff;
  CallArgs(c, sites.At(0), game::kRequestStateBit0, {m});
  CallArgs(c, sites.At(1), game::kRequestStateBit1, {m});
  CallArgs(c, sites.At(2), game::kFlagsLayout, {m});
  auto below_limit = [m] { return FloatAbove(R32(CurrentMachineObject() + 0xb90), FloatFromInt(R32(m + 0xd08))); };
  if (R32(m + 0xce4) == 0) {
    W32(m + 0xd08, 0);
    W16(m + 0xce2, 5);
    W32(m + 0xd0c, 0);
  }
  const u32 phase = R16(m + 0xce2);
  if (phase == 5 && below_limit()) W32(m + 0xd08, dir == 8 ? R32(m + 0xd08) + 1 : 0);
  u32 e = 0;
  const u32 motion_site = sites.At(3);
  if (phase == 5 && dir != 8 && below_limit()) {
    e = dir;
  } else {
    CallArgs(c, motion_site, 0x0013bc50, {m});
    e = Lo(c, kV0) & 0xffff;
  }
  CallArgs(c, sites.At(4), game::kMotionStart,
           {R32(m + 0xc44), R32(0x003c7d30 + 4 * e), static_cast<u32>(RS16(R32(CurrentMachineObject() + 0x7c0) + 6)),
            0});
  c.fpr[12] = R32(CurrentMachineObject() + 0xb6c);
  c.fpr[13] = R32(CurrentMachineObject() + 0xb70);
  CallArgs(c, sites.At(5), game::kTurn, {m});
  c.fpr[12] = R32(CurrentMachineObject() + 0xb94);
  c.fpr[13] = R32(CurrentMachineObject() + 0xb9c);
  CallArgs(c, sites.At(6), game::kAccelerate, {m, e});
  if (R16(m + 0xce2) == 5) {
    if ((R16(m + 0x10) & 0x4) == 0 && RS16(m + 0xea) <= 0 && below_limit()) return;
    lifted::LoopHead(c, 0x0013bbf4);
  }
  if (RS32(m + 0xce4) < 16) return;
  const u32 count = R32(m + 0xd0c) + 1;
  W32(m + 0xd0c, count);
  if (FloatAbove(FloatFromInt(count), R32(CurrentMachineObject() + 0xb90))) {
    CallArgs(c, sites.At(7), game::kEnterState, {m, 6});
    W8(m + 0xced, 0);
  }
}

// ============================================================================================
// Stopping
// ============================================================================================

namespace {

constexpr u32 kStopReturns = 0x0013be90;  // nine return points of two instructions each

bool StopChoiceNamed(u32 t) { return t == game::kStopChoice || (t >= kStopReturns && (t - kStopReturns) % 8 == 0); }

}  // namespace

// a0 = machine: v0 = the stop motion (25 to 32) for the motion on model part 22, through the
// table of return points at guest 0x433b60.
void F_0013BE60(lifted::Context& c) {
  StretchEntry entry;
  u32 at = game::kStopChoice;
  for (;;) {
    if (at == game::kStopChoice) {
      entry.Charge(c, game::kStopChoice, kStopReturns);
      const u32 k = R8(R32(Lo(c, kA0) + 0xc48) + 22 * 256 + 185) - 17;
      if (k >= 16) {
        at = game::kTakeOffCrouch - 8;
        continue;
      }
      const u32 target = R32(0x00433b60 + 4 * k);
      if (!entry.Jump(target, game::kStopChoice, game::kTakeOffCrouch, StopChoiceNamed, at)) {
        lifted::TailCall(c, target);
        return;
      }
      continue;
    }
    // A return point: 0x13be90 + 8i returns 25 + i, the last (0x13bed0) 25 again.
    entry.Charge(c, at, at + 8);
    const u32 i = (at - kStopReturns) / 8;
    Set(c, kV0, i == 8 ? 25 : 25 + i);
    return;
  }
}

// a0 = machine: turning, braking and the stop motion until the machine has stopped, then back to
// standing.
void F_0013BCE0(lifted::Context& c) {
  Frame frame(c, 16);
  CallSites sites(0x0013BCE0 + 8);
  const u32 m = Lo(c, kA0);
  c.fpr[12] = R32(CurrentMachineObject() + 0xb6c);
  c.fpr[13] = R32(CurrentMachineObject() + 0xb70);
  CallArgs(c, sites.Next(), game::kTurn, {m});
  c.fpr[12] = R32(CurrentMachineObject() + 0xb98);
  CallArgs(c, sites.Next(), game::kDecelerate, {m});
  const u32 vx = R32(m + 0x90), vz = R32(m + 0x98);
  const u32 s = FloatSqrt(FloatAdd(FloatMul(vx, vx), FloatMul(vz, vz)));
  CallArgs(c, sites.Next(), game::kStopChoice, {m});
  const u32 motion = Lo(c, kV0);
  const u32 quiet_site = sites.Next(), settle_site = sites.Next(), move_site = sites.Next();
  const u32 layout_site = sites.Next(), enter_site = sites.Next();
  const u32 phase = R16(m + 0xce0);
  if (phase == 0) {
    const u32 count = static_cast<u32>(RS16(R32(CurrentMachineObject() + 0x7c0) + 8));
    CallArgs(c, quiet_site, game::kPoseMotion, {R32(m + 0xc44), motion, count, 0});
    if (RS32(m + 0xce4) >= 21) {
      if (!FloatAbove(s, R32(0x0043da24))) {
        CallArgs(c, settle_site, game::kMotionStartAt, {R32(m + 0xc44), motion, 0, count, 0});
        W32(m + 0xce4, 0);
        W16(m + 0xce0, R16(m + 0xce0) + 1);
        return;
      }
      lifted::LoopHead(c, 0x0013bdf8);
    }
    CallArgs(c, move_site, game::kRequestStateBit0, {m});
    CallArgs(c, layout_site, game::kFlagsLayout, {m});
    return;
  }
  if (phase == 1 && RS32(m + 0xce4) > 16) CallArgs(c, enter_site, game::kEnterState, {m, 0});
}

// ============================================================================================
// Take-off
// ============================================================================================

namespace {

// The take-off start: the vertical velocity from the take-off speed of the layout, then state 8.
void TakeOffStart(Context& c) {
  const u32 m = Lo(c, kA0);
  const u32 cur = CurrentMachineObject();
  const u32 v = R8(m + 0x7a0) == 3 ? R32(cur + 0xba0) : R32(cur + 0xb80);
  W32(m + 0x94, FloatNeg(v));
  Set(c, kA1, 8);
  lifted::TailCall(c, game::kEnterState);
}

}  // namespace

// a0 = machine: the take-off when the action phase is 6.
void F_0013BC90(lifted::Context& c) {
  if (R16(Lo(c, kA0) + 0xce2) != 6) return;
  TakeOffStart(c);
}

// a0 = machine: the take-off start, whatever the phase.
void F_0013BCB0(lifted::Context& c) { TakeOffStart(c); }

// a0 = machine: v0 = 6, the action phase set to it.
void F_0013BC80(lifted::Context& c) {
  W16(Lo(c, kA0) + 0xce2, 6);
  Set(c, kV0, 6);
}

// a0 = machine: v0 = 11, the action phase set to it.
void F_0013BFA0(lifted::Context& c) {
  W16(Lo(c, kA0) + 0xce2, 11);
  Set(c, kV0, 11);
}

// a0 = machine: the crouch in motion 35, then the standing take-off or the hand-over.
void F_0013BED8(lifted::Context& c) {
  Frame frame(c, 16);
  CallSites sites(game::kTakeOffCrouch + 8);
  const u32 m = Lo(c, kA0);
  CallArgs(c, sites.Next(), game::kRequestStateBit1, {m});
  c.fpr[12] = R32(CurrentMachineObject() + 0xb6c);
  c.fpr[13] = R32(CurrentMachineObject() + 0xb70);
  CallArgs(c, sites.Next(), game::kTurn, {m});
  OrHalf(m + 0x1a, 0x1);
  CallArgs(c, sites.Next(), game::kMotionStart, {R32(m + 0xc44), 35, 20, 0});
  if (Lo(c, kV0) == 0) return;
  const u32 phase = R16(m + 0xce2);
  W8(m + 0xced, 0);
  if (phase != 0) {
    frame.Leave();
    Set(c, kA0, m);
    lifted::TailCall(c, game::kEnterState11);
    return;
  }
  CallArgs(c, sites.Next(), game::kChannel0Finished, {R32(m + 0xc44)});
  if (Lo(c, kV0) == 0) return;
  W32(m + 0x90, kZero);
  W32(m + 0x98, kZero);
  W32(m + 0x9c, kOne);
  W32(m + 0x94, FloatNeg(R32(CurrentMachineObject() + 0xb7c)));
  CallArgs(c, sites.Next(), game::kEnterState, {m, 8});
}

// ============================================================================================
// Attached part models
// ============================================================================================

// a0 = machine, a1 = word +0x798: one motion step of slot 4's node when both are there.
void F_0013A1B0(lifted::Context& c) {
  const u32 node = R32(Lo(c, kA0) + 0xc60);
  if (node == 0 || Lo(c, kA1) == 0) return;
  Set(c, kA0, node);
  lifted::TailCall(c, game::kMotionStep);
}

// a0 = node, a1 = part record or 0: v0 = 1; one motion step when the record's byte +0x81 is 1.
void F_0013A1D8(lifted::Context& c) {
  const u32 record = Lo(c, kA1);
  Set(c, kV0, 1);
  if (record == 0 || R8(record + 0x81) != 1) return;
  lifted::TailCall(c, game::kMotionStep);
}

// a0 = machine, a1 = slot: the slot's node placed rigidly by its local and parent matrices, then
// its children rebuilt under it.
void F_0013A200(lifted::Context& c) {
  const u32 m = Lo(c, kA0), slot = Lo(c, kA1);
  const u32 node = R32(m + 0xc50 + 4 * slot);
  if (node == 0) return;
  Frame frame(c, 16);
  const u32 block = m + 0xdb0 + 80 * slot;
  CallArgs(c, 0x0013A200 + 8, game::kProduct, {node + 0x40, R32(block + 0x40), block});
  frame.Leave();
  Set(c, kA0, R32(node + 0xa0));
  Set(c, kA1, node + 0x40);
  lifted::TailCall(c, game::kWalk);
}

// a0 = machine, a1 = slot: the slot's node given the parent's x axis, a forward axis kept level
// along the model's facing, the fixed orientation at 0x3c7c60 and the parent-placed position;
// then its children rebuilt under it. The flattened facing lies at frame +0x00, its part along
// the x axis at frame +0x10.
void F_0013A278(lifted::Context& c) {
  const u32 m = Lo(c, kA0), slot = Lo(c, kA1);
  const u32 node = R32(m + 0xc50 + 4 * slot);
  if (node == 0) return;
  Frame frame(c, 48);
  CallSites sites(0x0013A278 + 8);
  const u32 sp = frame.Sp();
  const u32 block = m + 0xdb0 + 80 * slot;
  const u32 parent = R32(block + 0x40);
  const u32 row0 = node + 0x40, row1 = node + 0x50, row2 = node + 0x60, row3 = node + 0x70;
  CallArgs(c, sites.Next(), game::kNormalise, {row0, parent});
  const u32 model = R32(m + 0xc48);
  const u32 vx = R32(model + 0x360), vz = R32(model + 0x368);
  W32(sp + 0x0, vx);
  W32(sp + 0x4, kZero);
  W32(sp + 0x8, vz);
  W32(sp + 0xc, kZero);
  c.fpr[12] = FloatAdd(FloatMul(R32(row0), vx), FloatMul(R32(row0 + 8), vz));
  CallArgs(c, sites.Next(), game::kScale, {sp + 0x10, row0});
  CallArgs(c, sites.Next(), game::kVectorSub, {row2, sp, sp + 0x10});
  CallArgs(c, sites.Next(), game::kNormalise, {row2, row2});
  CallArgs(c, sites.Next(), game::kCross, {row1, row2, row0});
  CallArgs(c, sites.Next(), game::kProduct, {row0, row0, kFixedOrientation});
  CallArgs(c, sites.Next(), game::kTransform, {row3, parent, block + 0x30});
  frame.Leave();
  Set(c, kA0, R32(node + 0xa0));
  Set(c, kA1, row0);
  lifted::TailCall(c, game::kWalk);
}

// ============================================================================================
// Effect attachment restart and per-frame update
// ============================================================================================

// a0 = machine: the attachment pair and every group record reset, the followers placed after
// their leaders.
void F_0013A6D0(lifted::Context& c) {
  Frame frame(c, 16);
  CallSites sites(game::kRestart + 8);
  const u32 m = Lo(c, kA0);
  const u32 pair_reset = sites.Next(), pair_follow = sites.Next();
  const u32 group_reset = sites.Next(), group_follow = sites.Next();
  if (R8(m + 0xda2) != 0) {
    CallArgs(c, pair_reset, game::kAttachmentReset, {m + 0x2440});
    CallArgs(c, pair_follow, game::kFollower, {m + 0x2620, m + 0x2440});
  }
  for (u32 j = 0; j < R8(m + 0xda1); j += 2) {
    if (j != 0) lifted::LoopHead(c, 0x0013a720);
    const u32 lead = m + 0x2bc0 + 480 * j;
    CallArgs(c, group_reset, game::kAttachmentReset, {lead});
    if (j + 1 < R8(m + 0xda1)) CallArgs(c, group_follow, game::kFollower, {lead + 480, lead});
  }
}

// a0 = machine, a1 = state word: every attachment updated, the emitters of the driven ones
// listed (at sp+128), the glow entry placed, sound channel 1 set from the intensity and the
// surface effects run below the emitters. Under mode 3 the two emitter records' matrices are
// built at sp+0 and sp+64 and used instead.
void F_0013A778(lifted::Context& c) {
  Frame frame(c, 320);
  CallSites sites(game::kAttachmentUpdate + 8);
  const u32 sp = frame.Sp();
  const u32 m = Lo(c, kA0), st = Lo(c, kA1);
  const u32 list = sp + 128;
  u32 k = 0;
  const u32 lead_site = sites.Next(), follow_site = sites.Next();
  for (u32 j = 0; j < R8(m + 0xda1); j += 2) {
    if (j != 0) lifted::LoopHead(c, 0x0013a7d0);
    const u32 lead = m + 0x2bc0 + 480 * j;
    CallArgs(c, lead_site, game::kLeadUpdate, {lead, st & 0x2});
    if ((st & 0x2002) != 0) W32(list + 4 * k++, lead + 0x50);
    if (j + 1 < R8(m + 0xda1)) {
      CallArgs(c, follow_site, game::kFollower, {lead + 480, lead});
      if ((st & 0x2002) != 0) W32(list + 4 * k++, lead + 480 + 0x50);
    }
  }
  const u32 pair_lead_site = sites.Next(), pair_follow_site = sites.Next();
  if (R8(m + 0xda2) != 0) {
    CallArgs(c, pair_lead_site, game::kLeadUpdate, {m + 0x2440, st & 0x1});
    CallArgs(c, pair_follow_site, game::kFollower, {m + 0x2620, m + 0x2440});
    if ((st & 0x1) != 0) {
      W32(list, m + 0x2490);
      W32(list + 4, m + 0x2670);
      k = 2;
    }
  }
  CallArgs(c, sites.Next(), game::kGlowEntry, {m});
  u32 intensity = kZero;
  const bool pair = R8(m + 0xda2) != 0;
  if (pair) intensity = FloatMul(R32(m + 0x255c), kOne128th);
  if (R8(m + 0xda1) != 0 && FloatAbove(R32(kGroupThreshold), intensity)) {
    intensity = FloatMul(FloatMul(R32(m + 0x2cdc), kOne128th), kHalf);
    if (!pair) intensity = FloatMul(intensity, kTwo);
  }
  if ((R16(m + 0x16) & 0x2000) != 0 && FloatAbove(R32(game::kTurnBounds), intensity))
    intensity = R32(game::kTurnBounds);
  c.fpr[12] = FloatFromInt(R32(kChannel1Level));
  CallArgs(c, sites.Next(), game::kChannelLevel,
           {m, 1, IntFromFloat(FloatMul(intensity, FloatFromInt(R32(kChannel1Scale))))});
  const u32 lo = R32(kChannel1Low), hi = R32(kChannel1High);
  CallArgs(c, sites.Next(), game::kSetVoiceParam,
           {m, 1, lo + IntFromFloat(FloatMul(intensity, FloatFromInt(hi - lo)))});
  const u32 product_site = sites.Next();
  if (RS16(m + 0xd0) == 3) {
    for (u32 e = 0; e < 2; ++e) {
      if (e != 0) lifted::LoopHead(c, 0x0013a980);
      const u32 record = m + 0x1350 + 80 * e;
      CallArgs(c, product_site, game::kProduct, {sp + 64 * e, R32(record + 0x40), record});
      W32(list + 4 * e, sp + 64 * e);
    }
    k = 2;
    intensity = kOne;
  }
  const u32 body = R32(m + 0xc44);
  u32 kind, height;
  if (FloatAbove(R32(m + 0xac), R32(m + 0xb0))) {
    kind = R8(body + 0x11b);
    height = R32(m + 0xb0);
  } else {
    kind = R8(body + 0x11a);
    height = R32(m + 0xac);
  }
  c.fpr[12] = intensity;
  c.fpr[13] = height;
  CallArgs(c, sites.Next(), game::kEmitters, {m, kind, k, list, R8(m + 0x18)});
}

// ============================================================================================
// State-change effects hub
// ============================================================================================

// a0 = machine, a1 = this frame's state word, a2 = the previous frame's: the frame's effects in
// their fixed order, the timed-effect countdown lowered and object 238 spawned while the object
// countdown runs (its parameter block at sp+16).
void F_0013A398(lifted::Context& c) {
  Frame frame(c, 208);
  CallSites sites(0x0013A398 + 8);
  const u32 sp = frame.Sp();
  const u32 m = Lo(c, kA0), st = Lo(c, kA1), prev = Lo(c, kA2);
  const u32 sqrt_site = sites.At(0), entry_site = sites.At(1);
  if ((st & 0x200) != 0 && (prev & 0x200) == 0) {
    const u32 vx = R32(m + 0x90), vy = R32(m + 0x94), vz = R32(m + 0x98);
    const u32 sum = FloatAdd(FloatAdd(FloatMul(vy, vy), FloatMul(vx, vx)), FloatMul(vz, vz));
    u32 speed = FloatSqrt(sum);
    if ((speed & 0x7f800000u) == 0x7f800000u && (speed & 0x007fffffu) != 0) {
      c.fpr[12] = sum;
      CallFrom(c, sqrt_site, game::kSqrt);
      speed = c.fpr[0];
    }
    if (FloatAbove(speed, R32(kEntrySpeed))) CallArgs(c, entry_site, game::kLevelEntry, {m});
  }
  const u32 restart_site = sites.At(2), sound_site = sites.At(3);
  if ((st & 0x1) != 0 && (prev & 0x1) == 0) {
    CallArgs(c, restart_site, game::kRestart, {m});
    c.fpr[12] = FloatFromInt(R32(kSound2Level));
    CallArgs(c, sound_site, game::kSoundAt, {m, 2, R32(kSound2Volume)});
  }
  CallArgs(c, sites.At(4), game::kAttachmentUpdate, {m, st});
  const u32 first_pair_site = sites.At(5);
  if (R8(m + 0x1861) < 2) CallArgs(c, first_pair_site, game::kFirstPair, {m, st & 0x40});
  CallArgs(c, sites.At(6), game::kSecondPair, {m, st & 0x20});
  const u32 kind5_site = sites.At(7), all_site = sites.At(8);
  if ((st & 0x80) != 0) CallArgs(c, kind5_site, game::kContactObjectsKind5, {m, 0});
  else if ((st & 0x100) != 0) CallArgs(c, kind5_site, game::kContactObjectsKind5, {m, 1});
  else if ((st & 0x800) != 0) CallArgs(c, all_site, game::kAllPoints, {m, 3});
  else if ((st & 0x1000) != 0) CallArgs(c, all_site, game::kAllPoints, {m, 4});
  const u32 mark_site = sites.At(9), mark_site2 = sites.At(10);
  if ((st & 0x4) != 0 && R8(R32(m + 0xc44) + 0x11a) == 0 &&
      FloatAbove(R32(m + 0x54), FloatSub(R32(m + 0xac), R32(kMarkMargin)))) {
    CallArgs(c, mark_site, game::kFootprint, {m, m + 0xfe0});
    CallArgs(c, mark_site2, game::kFootprint, {m, m + 0x1030});
  }
  CallArgs(c, sites.At(11), game::kPartEffects, {m, st});
  u32 count = (R16(m + 0xcaa) - 1) & 0xffff;
  if ((count & 0x8000) != 0) count = 0;
  W16(m + 0xcaa, count);
  const u32 timed_site = sites.At(12);
  if ((prev & 0x400) != 0) CallArgs(c, timed_site, game::kEffect49, {m});
  if (RS16(m + 0xc8c) > 0) {
    W32(sp + 80, R32(m + 0xc44));
    W32(sp + 84, kZero);
    W32(sp, sp + 16);
    CallArgs(c, sites.At(13), game::kSpawn, {238, 0, 0, 0, 0, 0, 0, 0});
  }
}

// ============================================================================================
// Attachment glow entry
// ============================================================================================

namespace {

void ResetSum(u32 sum) {
  W32(sum + 0x0, kZero);
  W32(sum + 0x4, kZero);
  W32(sum + 0x8, kZero);
  W32(sum + 0xc, kOne);
}

}  // namespace

// a0 = machine: one timed entry of two frames at the average glow point of the effect
// attachments (or of the pair at +0x3340 under state bit 0x20), coloured by one of them.
void F_0013ACC0(lifted::Context& c) {
  Frame frame(c, 128);
  const u32 m = Lo(c, kA0);
  const u32 sum = frame.Sp();
  constexpr u32 kPairSite = 0x0013ACC0 + 8, kGroupSite = 0x0013ACC0 + 16;
  constexpr u32 kSwitchedSite = 0x0013ACC0 + 24, kScaleSite = 0x0013ACC0 + 40, kEntrySite = 0x0013ACC0 + 48;
  u32 count = 0, colour = 0, intensity = kZero;
  ResetSum(sum);
  const u32 pair = R8(m + 0xda2);
  if (pair != 0) {
    intensity = FloatMul(R32(m + 0x255c), kOne128th);
    colour = m + 0x2550;
    for (u32 i = 0; i < pair; ++i) {
      if (i != 0) lifted::LoopHead(c, 0x0013ad38);
      CallArgs(c, kPairSite, game::kAdd, {sum, sum, m + 0x2440 + 480 * i + 0x160});
    }
    count = pair;
  }
  const u32 group = R8(m + 0xda1);
  if (group != 0) {
    if (FloatAbove(R32(kGlowThreshold), intensity)) {
      count = 0;
      ResetSum(sum);
      intensity = FloatMul(FloatMul(R32(m + 0x2cdc), kOne128th), kHalf);
      if (pair == 0) intensity = FloatMul(intensity, kTwo);
    }
    for (u32 j = 0; j < group; ++j) {
      if (j != 0) lifted::LoopHead(c, 0x0013add8);
      CallArgs(c, kGroupSite, game::kAdd, {sum, sum, m + 0x2bc0 + 480 * j + 0x160});
    }
    count += group;
    colour = m + 0x2cd0;
  }
  if ((R16(m + 0x16) & 0x20) != 0) {
    const u32 d = R32(game::kDescriptorTable) + R8(R32(m + 0x76c) + 0xa7) * 256;
    ResetSum(sum);
    CallArgs(c, kSwitchedSite, game::kAdd, {sum, sum, m + 0x34a0});
    CallArgs(c, kSwitchedSite + 8, game::kAdd, {sum, sum, m + 0x3680});
    intensity = FloatMul(FloatMul(R32(m + 0x345c), kOne128th), kOneAndHalf);
    count = 2;
    colour = d + 0x90;
  } else if (colour == 0 || count == 0) {
    return;
  }
  c.fpr[12] = FloatDiv(kOne, FloatFromInt(count));
  CallArgs(c, kScaleSite, game::kScale, {sum, sum});
  c.fpr[12] = FloatMul(intensity, kThree);
  c.fpr[13] = R32(colour);
  c.fpr[14] = R32(colour + 4);
  c.fpr[15] = R32(colour + 8);
  CallArgs(c, kEntrySite, game::kTimedEntry, {2, 0, sum, 2});
}

// ============================================================================================
// Contact point objects and footprints
// ============================================================================================

namespace {

// The first 64 bytes of a placement block at b: place and angles as given, then four 1.0 and
// four 128.0.
void PlacementTail(u32 b) {
  for (u32 k = 0; k < 4; ++k) {
    W32(b + 32 + 4 * k, kOne);
    W32(b + 48 + 4 * k, k128);
  }
}

// a0 = machine, a1 = contact point i, a2 = event kind k: the surface's object of kind k at the
// contact point (level B pulled toward the body, or level A), on the frames of the point's
// remainder. The routine's entry and the kind-5 entry just before it both run this. Its frame:
// the placement block at sp+0, the contact point at sp+0x80, the body point at sp+0x90.
void ContactObject(Context& c) {
  Frame frame(c, 240);
  CallSites sites(game::kContactObject + 8);
  const u32 sp = frame.Sp();
  const u32 m = Lo(c, kA0), i = Lo(c, kA1), kind = Lo(c, kA2);
  const u32 record = m + 0xfe0 + 80 * i;
  const u32 p = sp + 0x80, q = sp + 0x90;
  CallArgs(c, sites.Next(), game::kTransform, {p, R32(record + 0x40), record + 0x30});
  const u32 a = R32(m + 0xac), b = R32(m + 0xb0);
  const u32 copy_site = sites.Next();
  u32 x, y, z, surface;
  if (FloatAbove(a, b) && FloatAbove(b, FloatSub(R32(m + 0x54), FloatMul(kHalf, R32(m + 0xc30))))) {
    CallArgs(c, copy_site, game::kCopyQuadword, {q, R32(m + 0xc48) + 0x1670});
    const u32 qx = R32(q), qy = R32(q + 4), qz = R32(q + 8);
    u32 h = kOne;
    const u32 depth = FloatSub(a, qy);
    if (FloatAbove(depth, kZero) && R8(m + 0x7a0) != 0) {
      h = FloatSub(kOne, FloatDiv(FloatMul(kHalf, FloatSub(a, b)), depth));
      if (FloatAbove(R32(kLeastBlend), h)) h = R32(kLeastBlend);
    }
    x = FloatAdd(qx, FloatMul(h, FloatSub(R32(p), qx)));
    y = b;
    z = FloatAdd(qz, FloatMul(h, FloatSub(R32(p + 8), qz)));
    surface = R8(R32(m + 0xc44) + 0x11b);
  } else {
    x = R32(p);
    y = a;
    z = R32(p + 8);
    surface = R8(R32(m + 0xc44) + 0x11a);
  }
  CallArgs(c, sites.Next(), game::kSurfaceEntry, {surface});
  const u32 entry = Lo(c, kV0);
  if (entry == 0) return;
  const u32 row = entry + 6 * kind;
  const i32 n = RS16(row + (R8(game::kGameMode) == 3 ? 4 : 2));
  // An interval of 0 would trap the guest's division: such a row places nothing.
  if (n == 0) return;
  const i32 own = static_cast<i32>(i) % n;
  const u32 frame_rem = R32(game::kFrameCounter) % static_cast<u32>(n);
  if (static_cast<u32>(own) != frame_rem) return;
  W32(sp + 0, x);
  W32(sp + 4, y);
  W32(sp + 8, z);
  W32(sp + 16, kZero);
  W32(sp + 20, kZero);
  W32(sp + 24, kZero);
  W32(sp + 28, kOne);
  PlacementTail(sp);
  CallArgs(c, sites.Next(), game::kSpawnPlaced, {static_cast<u32>(RS16(row)), 0, static_cast<u32>(RS8(m)), sp});
}

}  // namespace

// a0 = machine, a1 = contact point 0 or 1: kind 5's object at that point.
void F_0013AF98(lifted::Context& c) {
  Set(c, kA2, 5);
  ContactObject(c);
}

// a0 = machine, a1 = contact point, a2 = event kind.
void F_0013B020(lifted::Context& c) { ContactObject(c); }

// a0 = machine, a1 = event kind 3 or 4: the kind's objects at every contact point of the layout.
void F_0013AFA0(lifted::Context& c) {
  const u32 m = Lo(c, kA0), kind = Lo(c, kA1);
  if (R8(m + 0x7a0) == 3) return;
  Frame frame(c, 16);
  CallSites sites(game::kAllPoints + 8);
  CallArgs(c, sites.Next(), game::kContactObject, {m, 0, kind});
  CallArgs(c, sites.Next(), game::kContactObject, {m, 1, kind});
  const u32 third = sites.Next(), fourth = sites.Next();
  if (R8(m + 0x7a0) == 0) return;
  CallArgs(c, third, game::kContactObject, {m, 2, kind});
  CallArgs(c, fourth, game::kContactObject, {m, 3, kind});
}

// a0 = machine, a1 = contact point record: a footprint (object 196) at the point, turned along
// the travel vector, or along the velocity when the travel is short. The placement block lies
// at sp+0, the travel vector at sp+0x80.
void F_0013B250(lifted::Context& c) {
  Frame frame(c, 176);
  CallSites sites(game::kFootprint + 8);
  const u32 sp = frame.Sp();
  const u32 m = Lo(c, kA0), r = Lo(c, kA1);
  const u32 d = sp + 0x80;
  CallArgs(c, sites.Next(), game::kTransform, {sp, R32(r + 0x40), r + 0x30});
  CallArgs(c, sites.Next(), game::kVectorSub, {d, m + 0x70, m + 0x50});
  const u32 root_site = sites.Next(), root_site2 = sites.Next();
  auto length = [&](u32 a, u32 b, u32 site) {
    const u32 sum = FloatAdd(FloatMul(a, a), FloatMul(b, b));
    u32 root = FloatSqrt(sum);
    if ((root & 0x7f800000u) == 0x7f800000u && (root & 0x007fffffu) != 0) {
      c.fpr[12] = sum;
      CallFrom(c, site, game::kSqrt);
      root = c.fpr[0];
    }
    return root;
  };
  if (FloatAbove(R32(kLeastTravel), length(R32(d), R32(d + 8), root_site))) {
    const u32 vx = R32(m + 0x90), vz = R32(m + 0x98);
    if (FloatAbove(R32(kLeastSpeed), length(vx, vz, root_site2))) return;
    W32(d, vx);
    W32(d + 8, vz);
  }
  c.fpr[12] = R32(d);
  c.fpr[13] = R32(d + 8);
  CallFrom(c, sites.Next(), game::kAtan2);
  const u32 yaw = c.fpr[0];
  W32(sp + 16, kZero);
  W32(sp + 20, yaw);
  W32(sp + 24, kZero);
  W32(sp + 28, kZero);
  PlacementTail(sp);
  CallArgs(c, sites.Next(), game::kSpawnPlaced, {196, 0, static_cast<u32>(RS8(m)), sp});
}

// ============================================================================================
// Hub attachment updates and the timed effect
// ============================================================================================

// a0 = machine, a1 = on/off: the first attachment pair's lead and follower updated.
void F_0013AF00(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 m = Lo(c, kA0), on = Lo(c, kA1);
  CallArgs(c, game::kFirstPair + 8, game::kLeadUpdate, {m + 0x2800, on});
  CallArgs(c, game::kFirstPair + 16, game::kFollower, {m + 0x29e0, m + 0x2800});
}

// a0 = machine, a1 = on/off: the second pair updated as far as it is in use. v0 = 0 (not in use),
// 1 (lead only) or the follower update's v0.
void F_0013AF40(lifted::Context& c) {
  const u32 m = Lo(c, kA0), on = Lo(c, kA1);
  if (R8(m + 0xda3) == 0) {
    Set(c, kV0, 0);
    return;
  }
  Frame frame(c, 16);
  CallArgs(c, game::kSecondPair + 8, game::kLeadUpdate, {m + 0x3340, on});
  if (R8(m + 0xda3) < 2) {
    Set(c, kV0, 1);
    return;
  }
  CallArgs(c, game::kSecondPair + 16, game::kFollower, {m + 0x3520, m + 0x3340});
}

// a0 = machine, a1 = state word: the part effect records updated by the machine's mode.
void F_0013B3A8(lifted::Context& c) {
  Frame frame(c, 16);
  CallSites sites(game::kPartEffects + 8);
  const u32 m = Lo(c, kA0), f = Lo(c, kA1);
  const u32 mode = R8(m + 0xb32);
  if (mode == 2) {
    CallArgs(c, sites.At(0), game::kPartEffectAlt, {m + 0x3700, R8(m + 0x19) == 1 ? 1u : 0u});
    return;
  }
  if (mode != 0) return;
  if ((R64(m + 0x7a0) & 0x80000) == 0) {
    CallArgs(c, sites.At(1), game::kPartEffect, {m + 0x3700, f & 8});
    return;
  }
  const u32 first_site = sites.At(2), second_site = sites.At(3);
  if ((f & 0x10) != 0) {
    CallArgs(c, first_site, game::kPartEffect, {m + 0x3700, RS32(m + 0x3700) > 0 ? 1u : 0u});
    CallArgs(c, second_site, game::kPartEffect, {m + 0x3780, 0x10});
  } else {
    CallArgs(c, first_site, game::kPartEffect, {m + 0x3700, f & 8});
    CallArgs(c, second_site, game::kPartEffect, {m + 0x3780, 0});
  }
  W32(m + 0x3700, R32(m + 0x3700) - 1);
}

// a0 = machine: effect 49 spawned when the countdown +0xcaa is 0, the countdown then reloaded
// with the period. v0 = the countdown when it was not 0.
void F_0013B490(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  const i32 count = RS16(m + 0xcaa);
  if (count != 0) {
    Set(c, kV0, static_cast<u32>(count));
    return;
  }
  Frame frame(c, 48);
  const u32 sp = frame.Sp();
  W64(sp, 0);
  W64(sp + 8, 0);
  CallArgs(c, game::kEffect49 + 8, game::kEffectSpawn, {49, 0, 0, 0, kEffect49Block, 0, 0, 0});
  const u32 e = Lo(c, kV0);
  if (e == 0) return;
  W32(e + 32, m + 0x3740);
  W8(e + 12, R8(e + 12) | 0x40);
  W16(m + 0xcaa, R16(R8(game::kGameMode) == 3 ? kEffect49PeriodTwo : kEffect49Period));
}

// ============================================================================================
// Table block registration
// ============================================================================================

// a0 = table block T: T registered at 0x440840; on its first sight the entries' offsets made into
// guest addresses. v0 = 1 when relocated now, else the mark it had.
void F_001389F8(lifted::Context& c) {
  const u32 t = Lo(c, kA0);
  const u32 mark = R32(t + 4);
  W32(game::kDataPack, t);
  if (mark != 0) {
    Set(c, kV0, mark);
    return;
  }
  const u32 n = R32(t + 8);
  for (u32 i = 0; i < n; ++i) {
    const u32 at = t + 0x10 + 8 * i + 4;
    W32(at, R32(at) + t);
  }
  W32(t + 4, 1);
  Set(c, kV0, 1);
}

// ============================================================================================
// Sound channel levels and pad vibration
// ============================================================================================

// a0 = machine, a1 = level, a2 = ChannelSoundRamp row, a3 = on: the level moved one step and
// turned into the channel's volume and voice parameter. v0 = the new level (0 for an unused row).
void F_0013B6E8(lifted::Context& c) {
  const u32 m = Lo(c, kA0), row = Lo(c, kA2);
  const i32 level = SLo(c, kA1);
  const bool on = Lo(c, kA3) != 0;
  if (RS16(row) == -1) {
    Set(c, kV0, 0);
    return;
  }
  Frame frame(c, 16);
  CallSites sites(game::kRamp13B6E8 + 8);
  i32 l;
  if (on) {
    l = static_cast<i32>(static_cast<u32>(level) + static_cast<u32>(RS16(row + 10)));
    if (l >= 10000) l = 10000;
  } else {
    l = static_cast<i32>(static_cast<u32>(level) - static_cast<u32>(RS16(row + 12)));
    if (l <= 0) l = 0;
  }
  const u32 t = FloatDiv(FloatFromInt(static_cast<u32>(l)), R32(kRampFull));
  const u32 channel = R8(row + 2);
  const u32 v0f = FloatFromInt(R8(row + 3)), v1f = FloatFromInt(R8(row + 4));
  const u32 volume = IntFromFloat(FloatAdd(v0f, FloatMul(FloatSub(v1f, v0f), t)));
  CallArgs(c, sites.Next(), game::kChannelVolume, {m, channel, volume});
  const u32 p0f = FloatFromInt(static_cast<u32>(RS16(row + 6))), p1f = FloatFromInt(static_cast<u32>(RS16(row + 8)));
  const u32 param = IntFromFloat(FloatAdd(p0f, FloatMul(FloatSub(p1f, p0f), t)));
  CallArgs(c, sites.Next(), game::kSetVoiceParam, {m, channel, param});
  Set(c, kV0, static_cast<u32>(l));
}

// a0 = machine: the two level ramps, channel 6 stopped when its sound did not play, channel 7
// run inside the band of depths of the second surface level.
void F_0013B530(lifted::Context& c) {
  Frame frame(c, 16);
  CallSites sites(0x0013B530 + 8);
  const u32 m = Lo(c, kA0);
  const u32 s = R16(m + 0x1a);
  const u32 rows = R32(m + 0x7c4);
  const u32 second = (s & 0x4) != 0 ? rows + 28 : rows + 14;
  const u32 second_on = (s & 0x4) != 0 ? 1 : (s & 0x2);
  CallArgs(c, sites.At(0), game::kRamp13B6E8, {m, R32(m + 0xc9c), second, second_on});
  W32(m + 0xc9c, Lo(c, kV0));
  CallArgs(c, sites.At(1), game::kRamp13B6E8, {m, R32(m + 0xc98), R32(m + 0x7c4), R16(m + 0x1a) & 0x1});
  W32(m + 0xc98, Lo(c, kV0));
  if ((R16(m + 0x1a) & 0x8) == 0) CallArgs(c, sites.At(2), game::kChannelStop, {m, 6, 1});
  const u32 y = R32(m + 0x54), b = R32(m + 0xb0), h = R32(m + 0xc30);
  const u32 stop_site = sites.At(3);
  if (FloatAbove(FloatSub(y, R32(kDepthMargin)), b) && FloatAbove(b, FloatSub(y, h))) {
    u32 ratio = FloatDiv(R32(m + 0xd80), R32(CurrentMachineObject() + 0xb9c));
    if (FloatAbove(ratio, kOne)) ratio = kOne;
    i32 level = static_cast<i32>(IntFromFloat(FloatMul(ratio, FloatFromInt(R32(kChannel7Top)))));
    if (level <= 3 && (R16(m + 0x16) & 0x1800) != 0) level = 4;
    CallArgs(c, sites.At(4), game::kSurfaceEntry, {R8(R32(m + 0xc44) + 0x11b)});
    const u32 entry = Lo(c, kV0);
    const u32 sound_site = sites.At(5);
    if (entry != 0 && R16(entry + 42) != 0) {
      c.fpr[12] = FloatFromInt(R32(kChannel7Float));
      CallArgs(c, sound_site, game::kChannelSound,
               {m, 7, R16(entry + 42), static_cast<u32>(level), R32(kChannel7Param)});
      return;
    }
  }
  CallArgs(c, stop_site, game::kChannelStop, {m, 7, 1});
}

// a0 = player: v0 = the pad port of that player's vibration, or -1.
void F_0013B7F8(lifted::Context& c) {
  const u32 p = Lo(c, kA0);
  u32 port = 0xffffffffu;
  switch (R8(game::kGameMode)) {
    case 0:
    case 2:
      if (p == 0) port = 0;
      break;
    case 1:
      if (p == R32(game::kModePlayer)) port = 0;
      break;
    case 3:
      port = p;
      break;
    default:
      break;
  }
  Set(c, kV0, port);
}

// a0 = machine, a1 = its vibration record: the record silenced when vibration is not allowed,
// then one frame of the pulse sent.
void F_0013B870(lifted::Context& c) {
  Frame frame(c, 16);
  CallSites sites(0x0013B870 + 8);
  const u32 m = Lo(c, kA0), r = Lo(c, kA1);
  const u32 p = R32(m);
  const bool denied = R8(game::kReplayByte) != 0 || R8(game::kProgress + 656 * p + 0x204) == 0 ||
                      (R8(game::kGameMode) == 1 && p != R32(game::kModePlayer));
  const u32 silence_site = sites.Next();
  if (denied) CallArgs(c, silence_site, game::kPulseSet, {r, 0, 0});
  CallArgs(c, sites.Next(), game::kPulseStep, {r});
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001389F8, F_001389F8, nullptr, 80},
    {0x00138A48, F_00138A48, nullptr, 112},
    {0x00138AB8, F_00138AB8, nullptr, 456},
    {0x00138C80, F_00138C80, nullptr, 376},
    {0x00138DF8, F_00138DF8, nullptr, 152},
    {0x00138E90, F_00138E90, nullptr, 120},
    {0x00138F08, F_00138F08, nullptr, 216},
    {0x00138FE0, F_00138FE0, nullptr, 80},
    {0x00139030, F_00139030, nullptr, 32},
    {0x00139050, F_00139050, nullptr, 1520},
    {0x00139640, F_00139640, nullptr, 120},
    {0x001396B8, F_001396B8, nullptr, 776},
    {0x001399C0, F_001399C0, nullptr, 40},
    {0x001399E8, F_001399E8, nullptr, 448},
    {0x00139BA8, F_00139BA8, nullptr, 168},
    {0x00139C50, F_00139C50, nullptr, 328},
    {0x00139D98, F_00139D98, nullptr, 192},
    {0x00139E58, F_00139E58, nullptr, 200},
    {0x00139F20, F_00139F20, nullptr, 360},
    {0x0013A088, F_0013A088, nullptr, 80},
    {0x0013A0D8, F_0013A0D8, nullptr, 88},
    {0x0013A130, F_0013A130, nullptr, 128},
    {0x0013A1B0, F_0013A1B0, nullptr, 40},
    {0x0013A1D8, F_0013A1D8, nullptr, 40},
    {0x0013A200, F_0013A200, nullptr, 120},
    {0x0013A278, F_0013A278, nullptr, 288},
    {0x0013A398, F_0013A398, nullptr, 584},
    {0x0013A5E0, F_0013A5E0, nullptr, 240},
    {0x0013A6D0, F_0013A6D0, nullptr, 168},
    {0x0013A778, F_0013A778, nullptr, 728},
    {0x0013AA50, F_0013AA50, nullptr, 624},
    {0x0013ACC0, F_0013ACC0, nullptr, 576},
    {0x0013AF00, F_0013AF00, nullptr, 64},
    {0x0013AF40, F_0013AF40, nullptr, 88},
    {0x0013AF98, F_0013AF98, nullptr, 8},
    {0x0013AFA0, F_0013AFA0, nullptr, 128},
    {0x0013B020, F_0013B020, nullptr, 560},
    {0x0013B250, F_0013B250, nullptr, 344},
    {0x0013B3A8, F_0013B3A8, nullptr, 232},
    {0x0013B490, F_0013B490, nullptr, 160},
    {0x0013B530, F_0013B530, nullptr, 440},
    {0x0013B6E8, F_0013B6E8, nullptr, 272},
    {0x0013B7F8, F_0013B7F8, nullptr, 120},
    {0x0013B870, F_0013B870, nullptr, 136},
    {0x0013B8F8, F_0013B8F8, nullptr, 64},
    {0x0013B938, F_0013B938, nullptr, 184},
    {0x0013B9F0, F_0013B9F0, nullptr, 144},
    {0x0013BA80, F_0013BA80, nullptr, 464},
    {0x0013BC50, F_0013BC50, nullptr, 48},
    {0x0013BC80, F_0013BC80, nullptr, 16},
    {0x0013BC90, F_0013BC90, nullptr, 32},
    {0x0013BCB0, F_0013BCB0, nullptr, 48},
    {0x0013BCE0, F_0013BCE0, nullptr, 384},
    {0x0013BE60, F_0013BE60, nullptr, 120},
    {0x0013BED8, F_0013BED8, nullptr, 200},
    {0x0013BFA0, F_0013BFA0, nullptr, 16},
};
// clang-format on
