// Effect object routines of the game (guest 0x18b0b8-0x18eb18), translated: the rotation spin
// step, the contact handlers and their installers, the held-life effect kind, the
// counter-animated and frame-cycled model effect kinds, the linked-effect carrier kind, the two
// linear keyed kinds, the eased keyed and keyed fourth-component kinds, the five projectile
// launchers (one body), the straight, stretching, growing, linked-blend and animated-model
// projectile flight handlers with their shared wrap, entry and child follow steps, the linked
// effect blend cycle, and the end routines with their impact and hit object routines and the
// end with linked child.
//
// How these functions are written:
//  - A routine that calls lowers sp by a 32-byte guest frame (the game's frame sizes are not
//    known); the stack argument word of the 3D object spawn lies at its sp + 0. The contact
//    handlers that measure or aim use a 64-byte frame with their difference vector at sp + 16 and
//    the body's centre point at sp + 32; the update handlers and the projectile launchers use a
//    64-byte frame with the stack argument words of their callees from sp + 0 and their work vector
//    at sp + 16 (the launcher's hit distance word at sp + 32); the blend cycle has its 96-byte
//    frame with the work vector at sp + 16.
//  - The proximity detonation's distance is the EE square root, which never gives a NaN, so the
//    library square root it names for that case is never called; its thresholds 4.5 and 10.0
//    are written in the code.
//  - The end routines and the object routines finish by passing on to the next routine as a
//    tail call, so the whole chain runs inside the caller's single call; so do the init routines
//    and steps that end in a jump (the installers, the carrier's and the keyed kinds' inits, the
//    eased kind's animation step).
//  - Scalar float arithmetic and comparisons are the EE's, through generated/float.h. The spin
//    step's twelve range words are read from their guest addresses at each call.
//  - The effect point of mode 0x40 is the position carried through the owner's matrix with
//    the VU0 row arithmetic of the matrix product (VMULAx, VMADDAy, VMADDAz, VMADDw over vf1-vf4
//    with the point (x, y, z, 1.0) in vf5), put in a work vector at sp + 16 of the handler's
//    64-byte frame; the product routine itself is not called.
//  - No loop of these routines has a named head; nothing is charged.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// Services.
constexpr u32 kModelRecordBytes = 384;
constexpr u32 kFloatOne = 0x3f800000;
constexpr u32 kFloatTen = 0x41200000;
constexpr u32 kStraightWrap = 0x0043F3CC;
constexpr u32 kBlendFlightWrap = 0x0043F47C;
constexpr u32 kAnimatedWrap = 0x0043F4B4, kGrowWrap = 0x0043F444, kStretchWrap = 0x0043F40C;
constexpr u32 kLinearMode = 0, kEasedMode = 2, kOwnVector = 0x04;

// Unit and machine tables.
constexpr u32 kUnitBytes = 384, kMachineBytes = 14560;
constexpr u32 kMachineBody = 3140;
constexpr u32 kNearEffect = 0x40900000, kNearBody = 0x41200000;  // 4.5, 10.0

// The spin step's range words of the x axis; y and z follow 16 and 32 bytes on.
constexpr u32 kSpinUpper = 0x0043F36C, kSpinUpperStep = 0x0043F370, kSpinLower = 0x0043F374,
              kSpinLowerStep = 0x0043F378;

// EffectObject fields.
constexpr u32 kKind = 13, kHitRecord = 36, kContactBits = 40, kTargetKind = 46, kTargetIndex = 47;
constexpr u32 kPosition = 128, kContactHandler = 252;
constexpr u32 kLife = 8, kDescriptor = 68, kContactMode = 41, kCreationA = 44, kCreationB = 45;
constexpr u32 kImpactPoint = 80, kAngles = 144, kSecondLink = 192, kChild = 208, kHitId = 220;
constexpr u32 kSpinRates = 240, kFirstFrame = 3, kModel = 4, kPointMode = 12, kOwnerMatrix = 32;
constexpr u32 kDescModelFirst = 12, kDescModelCount = 14, kDescEntrySize = 144;
// EffectDescriptor fields.
constexpr u32 kDescFlags = 4, kDescLife = 8;
constexpr u32 kNoSpin = 0x04, kHoldLife = 0x01;

constexpr u32 kFrameBytes = 32, kVectorFrameBytes = 64, kDiff = 16, kCentre = 32;

// A 3D object at the impact point of e, turned by its angles: F_001A16A8 with the creation bytes
// given, its stack argument word 0; the result is not used.
void SpawnAtImpact(Context& c, const Frame& frame, u32 site, u32 e, u32 id, u32 byte_a, u32 byte_b) {
  W32(frame.Sp(), 0);
  CallArgs(c, site, game::kSpawn, {id, byte_a, byte_b, 0, e + kImpactPoint, e + kAngles, 0, 0});
}

// The impact object routines: the object whose id is the signed half word at id_address, then
// the end with linked child.
void ImpactObject(Context& c, u32 entry, u32 id_address) {
  const u32 e = Lo(c, kA0);
  Frame frame(c, kFrameBytes);
  SpawnAtImpact(c, frame, entry + 8, e, static_cast<u32>(RS16(id_address)), static_cast<u32>(RS8(e + kCreationA)),
                static_cast<u32>(RS8(e + kCreationB)));
  frame.Leave();
  Set(c, kA0, e);
  lifted::TailCall(c, game::kEndWithChild);
}

// The end routines' two-way choice on the impact code.
void EndRoutine(Context& c, u32 impact, u32 other) {
  const u32 code = Lo(c, kA1);
  lifted::TailCall(c, code == 1 || code == 3 ? impact : other);
}

// The effect point of a timed entry, by the mode byte (0x80 first): the owner matrix's
// translation row, the position carried through that matrix into the work vector, or the
// position itself.
u32 EffectPoint(Context& c, u32 e, u32 work) {
  const u32 mode = R8(e + kPointMode);
  if ((mode & 0x80) != 0) return R32(e + kOwnerMatrix) + 48;
  if ((mode & 0x40) == 0) return e + kPosition;
  const u32 matrix = R32(e + kOwnerMatrix);
  for (unsigned row = 0; row < 4; ++row) LoadVf(c, 1 + row, matrix + 16 * row);
  c.vf[5].d[0] = static_cast<u64>(R32(e + kPosition)) | static_cast<u64>(R32(e + kPosition + 4)) << 32;
  c.vf[5].d[1] = static_cast<u64>(R32(e + kPosition + 8)) | static_cast<u64>(kFloatOne) << 32;
  VuTransformPoint(c, 5, 1);
  StoreVf(c, 5, work);
  return work;
}

// The model effects' first-frame timed entry: with the first-frame flag, a size above 0 and a
// life, kind 0 at the effect point with the descriptor's three parameters from params on.
void FirstFrameEntry(Context& c, u32 site, u32 e, u32 descriptor, u32 params, u32 work) {
  if ((R8(e + kFirstFrame) & 1) == 0) return;
  if (!FloatAbove(R32(descriptor + kDescEntrySize), 0)) return;
  const u32 life = R16(descriptor + kDescLife);
  if (life == 0) return;
  const u32 point = EffectPoint(c, e, work);
  c.fpr[12] = R32(descriptor + kDescEntrySize);
  c.fpr[13] = R32(descriptor + params);
  c.fpr[14] = R32(descriptor + params + 4);
  c.fpr[15] = R32(descriptor + params + 8);
  CallArgs(c, site, game::kTimedEntry, {3, 0, point, life});
}

// The model effects' init: life and update handler.
void ModelEffectInit(Context& c, u32 handler) {
  const u32 e = Lo(c, kA0);
  W16(e + kLife, R16(R32(e + kDescriptor) + kDescLife));
  W32(e + 48, handler);
}

// The model effects' life hold.
void HoldLifeAtTwo(u32 e, u32 descriptor) {
  if ((R8(descriptor + kDescFlags) & kHoldLife) != 0) W16(e + kLife, 2);
}

// The linear keyed kinds' init: handler and life, then a jump into the orientation set-up.
void KeyedInit(Context& c, u32 handler) {
  const u32 e = Lo(c, kA0);
  const u32 descriptor = R32(e + kDescriptor);
  W32(e + 48, handler);
  W16(e + kLife, R16(descriptor + kDescLife));
  PutArgs(c, {e, descriptor});
  lifted::TailCall(c, game::kAngleSetUp);
}

// One keyed vector evaluated at t: F_00194A50 over components first .. count - 1, the mode in
// the stack word at sp + 0.
void KeyedVector(Context& c, const Frame& frame, u32 site, u32 target, u32 descriptor, u32 keys, u32 starts,
                 u32 first, u32 count, u32 mode, u32 t) {
  W32(frame.Sp(), mode);
  c.fpr[12] = t;
  CallArgs(c, site, game::kKeyed,
           {target, descriptor + keys, descriptor + starts, descriptor + starts + 16, descriptor + starts + 32,
            R16(descriptor + kDescLife), first, count});
}

// The normalised age of an animation frame: frame / (L - 1).
u32 Age(u32 frame, u32 descriptor) {
  return FloatDiv(FloatFromInt(frame), FloatFromInt(R16(descriptor + kDescLife) - 1));
}

// The keyed kinds' life hold, with its v0.
void AddBackLife(Context& c, u32 e, u32 descriptor) {
  u32 v0 = 0;
  if ((R8(descriptor + kDescFlags) & kHoldLife) != 0) {
    W16(e + kLife, R16(e + kLife) + 1);
    v0 = R16(e + kLife);
  }
  Set(c, kV0, v0);
}

// The linear keyed kinds' update: first-frame entry, animation frame, model (sequence kind), the
// scale and four-value vector at the normalised age, the spin step, the life hold.
void LinearKeyedUpdate(Context& c, u32 entry, bool sequence) {
  const u32 e = Lo(c, kA0);
  const u32 descriptor = R32(e + kDescriptor);
  {
    Frame frame(c, kVectorFrameBytes);
    CallSites sites(entry + 8);
    FirstFrameEntry(c, sites.Next(), e, descriptor, 32, frame.Sp() + 16);
    CallArgs(c, sites.Next(), game::kAnimationFrame, {e, descriptor});
    const u32 f = Lo(c, kV0);
    const u32 model_site = sites.Next();
    if (sequence) {
      CallArgs(c, model_site, game::kModelIndex, {descriptor, f});
      W32(e + kModel, game::kModelRecords + kModelRecordBytes * Lo(c, kV0));
    }
    const u32 t = Age(f, descriptor);
    KeyedVector(c, frame, sites.Next(), e + 160, descriptor, 24, 80, 0, 3, kLinearMode, t);
    KeyedVector(c, frame, sites.Next(), e + 176, descriptor, 16, 32, 0, 4, kLinearMode, t);
    CallArgs(c, sites.Next(), game::kSpinStep, {e});
  }
  AddBackLife(c, e, descriptor);
}

// The flight handlers' angle wrap step: each angle of +144 .. +152 brought into its range by
// the four words U, S, L, T of its axis (16 bytes apart from ranges on); an angle that needs no
// change is not written.
void WrapAngles(u32 e, u32 ranges) {
  for (u32 axis = 0; axis < 3; ++axis) {
    const u32 angle = e + kAngles + 4 * axis, k = ranges + 16 * axis;
    u32 a = R32(angle);
    const u32 upper = R32(k);
    if (FloatAbove(a, upper)) {
      const u32 upper_step = R32(k + 4);
      do {
        a = FloatSub(a, upper_step);
      } while (FloatAbove(a, upper));
      W32(angle, a);
    }
    a = R32(angle);
    const u32 lower = R32(k + 8);
    if (FloatAbove(lower, a)) {
      const u32 lower_step = R32(k + 12);
      do {
        a = FloatAdd(a, lower_step);
      } while (FloatAbove(lower, a));
      W32(angle, a);
    }
  }
}

// The flight handlers' timed entry step: with a size above 0, a one-frame entry of kind 0 at
// the effect point with the record's three parameters +176 .. +184.
void FlightEntry(Context& c, u32 site, u32 e, u32 descriptor, u32 work) {
  const u32 size = R32(descriptor + kDescEntrySize);
  if (!FloatAbove(size, 0)) return;
  const u32 point = EffectPoint(c, e, work);
  c.fpr[12] = size;
  c.fpr[13] = R32(e + 176);
  c.fpr[14] = R32(e + 180);
  c.fpr[15] = R32(e + 184);
  CallArgs(c, site, game::kTimedEntry, {3, 0, point, 1});
}

// The flight handlers' child follow step: the linked child takes the position and a life of 3.
void FollowWithChild(Context& c, u32 site, u32 e) {
  const u32 child = R32(e + kChild);
  if (child == 0) return;
  CallArgs(c, site, game::kCopyQuadword, {child + kPosition, e + kPosition});
  W16(child + kLife, 3);
}

// A random spread: ((r mod 21) - 10) * s / 10.0, one of -1.0 s, -0.9 s, ..., +1.0 s.
u32 Spread(u32 r, u32 s) {
  const i32 step = static_cast<i32>(r) % 21 - 10;
  return FloatDiv(FloatMul(FloatFromInt(static_cast<u32>(step)), s), kFloatTen);
}

// The projectile launcher, one body for the five kinds: aim, linked child, spread of speed,
// pitch and yaw, direction, the launch ray test, life, velocity and the kind's two handlers.
// Frame: the child spawn's two stack argument slots at sp + 0 and sp + 8, the aim vector at
// sp + 16, the hit distance word at sp + 32.
void LaunchProjectile(Context& c, u32 entry, u32 update, u32 end) {
  const u32 e = Lo(c, kA0);
  Frame frame(c, kVectorFrameBytes);
  const u32 work = frame.Sp() + 16, hit_distance = frame.Sp() + 32;
  W32(hit_distance, 0);
  if (e == 0) return;
  const u32 target = R32(e + 76);
  if (target == 0) return;
  const u32 shot = R32(e + 72);
  CallSites sites(entry + 8);
  const u32 aim_sub_site = sites.Next(), aim_site = sites.Next();
  if (FloatValue(R32(target)) != 0.0f || FloatValue(R32(target + 4)) != 0.0f ||
      FloatValue(R32(target + 8)) != 0.0f) {
    CallArgs(c, aim_sub_site, game::kVectorSub, {work, target, e + kPosition});
    CallArgs(c, aim_site, game::kAnglesOf, {e + kAngles, work});
    W32(e + kAngles, FloatNeg(R32(e + kAngles)));
  }
  const u32 child_type = R16(R32(e + kDescriptor) + 30);
  const u32 child_site = sites.Next();
  if (child_type != 0) {
    W64(frame.Sp(), 0);
    W64(frame.Sp() + 8, 0);
    CallArgs(c, child_site, game::kEffectSpawn, {child_type, 0, 0, e + kPosition, e + kAngles, 0, 0, 0});
    W32(e + kChild, Lo(c, kV0));
  }
  const u32 r1 = RandomDraw(c, sites.Next());
  W32(e + 20, FloatAdd(R32(shot + 4), Spread(r1, R32(shot + 12))));
  CallArgs(c, sites.Next(), game::kSetContactMode, {e, 1});
  W32(e + kHitId, R32(target + 88));
  const u32 r2 = RandomDraw(c, sites.Next());
  W32(e + kAngles, FloatAdd(R32(e + kAngles), Spread(r2, R32(shot + 24))));
  const u32 r3 = RandomDraw(c, sites.Next());
  W32(e + kAngles + 4, FloatAdd(R32(e + kAngles + 4), Spread(r3, R32(shot + 28))));
  CallArgs(c, sites.Next(), game::kDirectionOfAngles, {e + 96, e + kAngles});
  c.fpr[12] = R32(shot + 8);
  CallArgs(c, sites.Next(), game::kPathTest, {e, hit_distance});
  i32 n = static_cast<i32>(IntFromFloat(FloatDiv(R32(shot + 8), R32(e + 20))));
  if (n < 0) n = static_cast<i32>(R16(shot));
  if (R8(e + 60) != 0) {
    W16(e + kLife, IntFromFloat(FloatDiv(R32(hit_distance), R32(e + 20))) & 0xFFFF);
  } else {
    W16(e + kLife, static_cast<u32>(n) & 0xFFFF);
  }
  const i32 m = static_cast<i32>(R16(e + kLife));
  if (m < n) {
    if (m == 0) W16(e + kLife, 2);
  } else {
    W16(e + kLife, static_cast<u32>(n) & 0xFFFF);
  }
  c.fpr[12] = R32(e + 20);
  CallArgs(c, sites.Next(), game::kScale, {e + 112, e + 96});
  W32(e + 48, update);
  W32(e + 52, end);
  W32(e + 56, 0);
}

// The contact handler installers: the handler word, then the contact mode 5 by a jump into
// F_0018A608.
void InstallContactHandler(Context& c, u32 handler) {
  W32(Lo(c, kA0) + kContactHandler, handler);
  Set(c, kA1, 5);
  lifted::TailCall(c, game::kSetContactMode);
}

// The body object of a contacted unit (by index) or machine (by number).
u32 UnitAt(u32 index) { return game::kUnitRecords + kUnitBytes * index; }

}  // namespace

// Rotation spin step: each angle advanced by its rate and wrapped into its range.
void F_0018B0B8(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  const u32 descriptor = R32(e + kDescriptor);
  const u32 bit = R8(descriptor + kDescFlags) & kNoSpin;
  Set(c, kV1, descriptor);
  Set(c, kV0, bit);
  if (bit != 0) return;
  for (u32 axis = 0; axis < 3; ++axis) {
    const u32 angle = e + kAngles + 4 * axis;
    const u32 upper = R32(kSpinUpper + 16 * axis), upper_step = R32(kSpinUpperStep + 16 * axis);
    u32 a = FloatAdd(R32(angle), R32(e + kSpinRates + 4 * axis));
    W32(angle, a);
    if (FloatAbove(a, upper)) {
      do {
        a = FloatSub(a, upper_step);
      } while (FloatAbove(a, upper));
      W32(angle, a);
    }
    const u32 lower = R32(kSpinLower + 16 * axis), lower_step = R32(kSpinLowerStep + 16 * axis);
    a = R32(angle);
    if (FloatAbove(lower, a)) {
      do {
        a = FloatAdd(a, lower_step);
      } while (FloatAbove(lower, a));
      W32(angle, a);
    }
  }
}

void F_0018B258(lifted::Context& c) { InstallContactHandler(c, game::kProximityHandler); }

// Proximity detonation: detonates when the contacted target lies closer than its threshold.
void F_0018B270(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  const i32 kind = SLo(c, kA1);
  const u32 target = Lo(c, kA2);
  if (kind < 1 || kind > 3) return;
  Frame frame(c, kVectorFrameBytes);
  const u32 diff = frame.Sp() + kDiff, centre = frame.Sp() + kCentre;
  u32 threshold = kNearEffect;
  if (kind == 3) {
    CallArgs(c, game::kProximityHandler + 24, game::kVectorSub, {diff, target + kPosition, e + kPosition});
  } else {
    const u32 body = kind == 1 ? R32(UnitAt(static_cast<u32>(RS8(e + kTargetIndex))))
                               : R32(MachineAt(target) + kMachineBody);
    CallArgs(c, game::kProximityHandler + 8, game::kCentre, {centre, body});
    CallArgs(c, game::kProximityHandler + 16, game::kVectorSub, {diff, e + kPosition, centre});
    threshold = kNearBody;
  }
  const u32 dx = R32(diff), dy = R32(diff + 4), dz = R32(diff + 8);
  const u32 sum = FloatAdd(FloatAdd(FloatMul(dx, dx), FloatMul(dy, dy)), FloatMul(dz, dz));
  const u32 dist = FloatSqrt(sum);
  if (FloatAbove(threshold, dist)) CallArgs(c, game::kProximityHandler + 32, game::kDetonate, {e});
}

void F_0018B3F8(lifted::Context& c) { InstallContactHandler(c, game::kHitHandler); }

// Hit delivery: the effect's hit handed to the contacted unit or machine, or the detonation of
// a contacted effect of kind 19.
void F_0018B410(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  const i32 kind = SLo(c, kA1);
  const u32 target = Lo(c, kA2);
  if (e == 0 || kind < 1 || kind > 3) return;
  Frame frame(c, kVectorFrameBytes);
  const u32 v = frame.Sp() + kDiff, centre = frame.Sp() + kCentre;
  if (kind == 3) {
    if (R8(target + kKind) == 19) CallArgs(c, game::kHitHandler + 8, game::kDetonate, {target});
    return;
  }
  const u32 record = kind == 1 ? UnitAt(target) : MachineAt(target);
  const u32 body = R32(record + (kind == 1 ? 0 : kMachineBody));
  CallArgs(c, game::kHitHandler + 16, game::kCentre, {centre, body});
  CallArgs(c, game::kHitHandler + 24, game::kVectorSub, {v, centre, e + kPosition});
  if (kind == 1) {
    CallArgs(c, game::kHitHandler + 32, game::kUnitHit, {record, R32(e + kHitRecord), v, e + kPosition, 1, target});
  } else {
    CallArgs(c, game::kHitHandler + 40, game::kMachineHit, {record, R32(e + kHitRecord), v, e + kPosition, e});
  }
}

// Latch: a contacted unit or machine recorded for the follow-up, the contact tests stopped.
void F_0018B548(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  const i32 kind = SLo(c, kA1);
  const u32 target = Lo(c, kA2);
  if (kind < 1 || kind > 2) return;
  Frame frame(c, kFrameBytes);
  CallArgs(c, game::kRecordStrike + 8, game::kCopyQuadword, {e + kImpactPoint, e + kPosition});
  W8(e + kTargetIndex, target & 0xFF);
  W8(e + kContactMode, 1);
  W8(e + kTargetKind, static_cast<u32>(kind));
  W8(e + kContactBits, 0);
}

// Detonation on any contact.
void F_0018B5B0(lifted::Context& c) {
  Frame frame(c, kFrameBytes);
  CallArgs(c, game::kDetonateOnContact + 8, game::kDetonate, {Lo(c, kA0)});
}

// Held-life kind, init: the descriptor's life (2 without a descriptor), at least 2.
void F_0018B5D0(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  const u32 descriptor = R32(e + kDescriptor);
  const u32 n = descriptor != 0 ? R16(descriptor + kDescLife) : 2;
  W16(e + kLife, n);
  if (R16(e + kLife) < 2) W16(e + kLife, 2);
  W32(e + 48, game::kHeldLifeUpdate);
  Set(c, kV0, game::kHeldLifeUpdate);
}

// Held-life kind, update: with the hold bit the life count is put back to 2.
void F_0018B608(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  const u32 descriptor = R32(e + kDescriptor);
  Set(c, kV1, descriptor);
  Set(c, kV0, 2);
  if ((R8(descriptor + kDescFlags) & kHoldLife) != 0) W16(e + kLife, 2);
}

// Counter-animated model effect, init.
void F_0018B628(lifted::Context& c) { ModelEffectInit(c, game::kCounterModelUpdate); }

// Counter-animated model effect, update: first-frame entry, the model from the animation frame,
// the life hold.
void F_0018B648(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  const u32 descriptor = R32(e + kDescriptor);
  Frame frame(c, kVectorFrameBytes);
  FirstFrameEntry(c, game::kCounterModelUpdate + 8, e, descriptor, 48, frame.Sp() + 16);
  CallArgs(c, game::kCounterModelUpdate + 16, game::kAnimationFrame, {e, descriptor});
  CallArgs(c, game::kCounterModelUpdate + 24, game::kModelIndex, {descriptor, Lo(c, kV0)});
  W32(e + kModel, game::kModelRecords + kModelRecordBytes * Lo(c, kV0));
  HoldLifeAtTwo(e, descriptor);
}

// Frame-cycled model effect, init.
void F_0018B868(lifted::Context& c) { ModelEffectInit(c, game::kCycledModelUpdate); }

// Frame-cycled model effect, update: first-frame entry, the model from the frame counter, the
// life hold.
void F_0018B888(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  const u32 descriptor = R32(e + kDescriptor);
  Frame frame(c, kVectorFrameBytes);
  FirstFrameEntry(c, game::kCycledModelUpdate + 8, e, descriptor, 32, frame.Sp() + 16);
  const u32 count = R16(descriptor + kDescModelCount);
  const u32 k = count == 0 ? 0 : R32(game::kFrameCounter) % count;
  W32(e + kModel, game::kModelRecords + kModelRecordBytes * (R16(descriptor + kDescModelFirst) + k));
  HoldLifeAtTwo(e, descriptor);
}

// Linear fixed-model effect, init and update.
void F_0018BB58(lifted::Context& c) { KeyedInit(c, game::kLinearFixedUpdate); }
void F_0018BB78(lifted::Context& c) { LinearKeyedUpdate(c, game::kLinearFixedUpdate, false); }

// Linear model-sequence effect, init and update.
void F_0018BDF8(lifted::Context& c) { KeyedInit(c, game::kLinearSequenceUpdate); }
void F_0018BE18(lifted::Context& c) { LinearKeyedUpdate(c, game::kLinearSequenceUpdate, true); }

// Eased keyed model-animated kind, init: life, orientation set-up, update handler.
void F_0018C0C0(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  W16(e + kLife, R16(R32(e + kDescriptor) + kDescLife));
  {
    Frame frame(c, kFrameBytes);
    Set(c, kA0, e);
    CallFrom(c, 0x0018C0C0 + 8, game::kAngleSetUp);
  }
  W32(e + 48, game::kEasedUpdate);
}

// Eased keyed model-animated kind, update: first-frame entry, the animation step, the life hold.
void F_0018C100(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  const u32 descriptor = R32(e + kDescriptor);
  {
    Frame frame(c, kVectorFrameBytes);
    FirstFrameEntry(c, game::kEasedUpdate + 8, e, descriptor, 32, frame.Sp() + 16);
    CallArgs(c, game::kEasedUpdate + 16, game::kEasedStep, {e, descriptor});
  }
  AddBackLife(c, e, descriptor);
}

// Eased kind's animation step: frame, model, both keyed vectors eased (the second only in its
// fourth component when the creator gave it), then a jump into the spin step.
void F_0018C308(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  const u32 descriptor = Lo(c, kA1);
  Frame frame(c, kFrameBytes);
  CallArgs(c, game::kEasedStep + 8, game::kAnimationFrame, {e, descriptor});
  const u32 f = Lo(c, kV0);
  CallArgs(c, game::kEasedStep + 16, game::kModelIndex, {descriptor, f});
  const u32 model = Lo(c, kV0);
  const u32 t = Age(f, descriptor);
  W32(e + kModel, game::kModelRecords + kModelRecordBytes * model);
  KeyedVector(c, frame, game::kEasedStep + 24, e + 160, descriptor, 24, 80, 0, 3, kEasedMode, t);
  const u32 first = (R8(e + 2) & kOwnVector) != 0 ? 3 : 0;
  KeyedVector(c, frame, game::kEasedStep + 32, e + 176, descriptor, 16, 32, first, 4, kEasedMode, t);
  frame.Leave();
  Set(c, kA0, e);
  lifted::TailCall(c, game::kSpinStep);
}

// Keyed fourth-component kind, init: handler and life, then a jump into the orientation set-up.
void F_0018C438(lifted::Context& c) { KeyedInit(c, game::kFourthUpdate); }

// Keyed fourth-component kind, update: first-frame entry, the scale and the fourth component
// linear at the age, the spin step, the life hold.
void F_0018C458(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  const u32 descriptor = R32(e + kDescriptor);
  {
    Frame frame(c, kVectorFrameBytes);
    CallSites sites(game::kFourthUpdate + 8);
    FirstFrameEntry(c, sites.Next(), e, descriptor, 32, frame.Sp() + 16);
    CallArgs(c, sites.Next(), game::kAnimationFrame, {e, descriptor});
    const u32 t = Age(Lo(c, kV0), descriptor);
    KeyedVector(c, frame, sites.Next(), e + 160, descriptor, 24, 80, 0, 3, kLinearMode, t);
    KeyedVector(c, frame, sites.Next(), e + 188, descriptor, 22, 44, 0, 1, kLinearMode, t);
    CallArgs(c, sites.Next(), game::kSpinStep, {e});
  }
  AddBackLife(c, e, descriptor);
}

// Linked-effect carrier, init: update handler and life, then the linked child's spawn.
void F_0018BAC8(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  const u32 descriptor = R32(e + kDescriptor);
  W32(e + 48, game::kLinkedCarrierUpdate);
  const u32 life = R16(descriptor + kDescLife);
  W16(e + kLife, life);
  Set(c, kV0, life);
  PutArgs(c, {e, descriptor});
  lifted::TailCall(c, game::kSpawnChild);
}

// Linked-effect carrier, update: spin, the child carried or (on the last life unit) ended, the
// life hold.
void F_0018BAE8(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  const u32 descriptor = R32(e + kDescriptor);
  {
    Frame frame(c, kFrameBytes);
    CallArgs(c, game::kLinkedCarrierUpdate + 8, game::kSpinAngles, {e});
    if (R16(e + kLife) >= 2) {
      CallArgs(c, game::kLinkedCarrierUpdate + 16, game::kChildFollow, {e});
    } else {
      CallArgs(c, game::kLinkedCarrierUpdate + 24, game::kChildEnd, {e});
    }
  }
  u32 v0 = 0;
  if ((R8(descriptor + kDescFlags) & kHoldLife) != 0) {
    W16(e + kLife, R16(e + kLife) + 1);
    v0 = R16(e + kLife);
  }
  Set(c, kV0, v0);
}

// The projectile launchers.
void F_0018C700(lifted::Context& c) { LaunchProjectile(c, 0x0018C700, 0x0018C9D0, 0x0018C6D8); }
void F_0018CE70(lifted::Context& c) { LaunchProjectile(c, 0x0018CE70, 0x0018D140, 0x0018C6D8); }
void F_0018D500(lifted::Context& c) { LaunchProjectile(c, 0x0018D500, 0x0018D7D0, 0x0018C6D8); }
void F_0018DC38(lifted::Context& c) { LaunchProjectile(c, 0x0018DC38, 0x0018DF08, 0x0018DC10); }
void F_0018E400(lifted::Context& c) { LaunchProjectile(c, 0x0018E400, 0x0018E6D0, 0x0018C6D8); }

// Straight projectile flight: motion, spin, wrap, the entry, then the child carried or, on the
// last frame, the end with the child.
void F_0018C9D0(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  const u32 descriptor = R32(e + kDescriptor);
  Frame frame(c, kVectorFrameBytes);
  CallArgs(c, 0x0018C9D0 + 8, game::kAdd, {e + kPosition, e + kPosition, e + 112});
  CallArgs(c, 0x0018C9D0 + 16, game::kAdd, {e + kAngles, e + kAngles, descriptor + 128});
  WrapAngles(e, kStraightWrap);
  FlightEntry(c, 0x0018C9D0 + 24, e, descriptor, frame.Sp() + 16);
  if (R16(e + kLife) < 2) {
    CallArgs(c, 0x0018C9D0 + 32, game::kEndWithChild, {e});
  } else {
    FollowWithChild(c, 0x0018C9D0 + 40, e);
  }
}

// Stretching projectile flight: the entry, spin, wrap, then in the ending state the hold and
// shrink (the life kept at 2 while the length lasts, then a still-linked child ended), else the
// flight and growth with the child carried.
void F_0018D140(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  Frame frame(c, kVectorFrameBytes);
  FlightEntry(c, 0x0018D140 + 8, e, R32(e + kDescriptor), frame.Sp() + 16);
  CallArgs(c, 0x0018D140 + 16, game::kAdd, {e + kAngles, e + kAngles, R32(e + kDescriptor) + 128});
  WrapAngles(e, kStretchWrap);
  if ((R8(e + 2) & 2) != 0) {
    CallArgs(c, 0x0018D140 + 24, game::kStretchHold, {e});
    if (FloatAbove(R32(e + 168), 0)) {
      W16(e + kLife, 2);
    } else {
      const u32 child = R32(e + kChild);
      if (child != 0) {
        CallArgs(c, 0x0018D140 + 32, game::kEffectEnd, {child, 0});
        W32(e + kSecondLink, 0);
        W32(e + kChild, 0);
      }
    }
  } else {
    CallArgs(c, 0x0018D140 + 40, game::kStretchFly, {e});
    FollowWithChild(c, 0x0018D140 + 48, e);
  }
}

// Growing projectile flight: the entry, spin, wrap, then in the ending state the hold and
// shrink (the life kept at 2 while the scale lasts, else the end with the child), else the
// motion, growth and the child carried; last the x and y scales at twice the z scale.
void F_0018D7D0(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  Frame frame(c, kVectorFrameBytes);
  FlightEntry(c, 0x0018D7D0 + 8, e, R32(e + kDescriptor), frame.Sp() + 16);
  CallArgs(c, 0x0018D7D0 + 16, game::kAdd, {e + kAngles, e + kAngles, R32(e + kDescriptor) + 128});
  WrapAngles(e, kGrowWrap);
  const u32 descriptor = R32(e + kDescriptor);
  if ((R8(e + 2) & 2) != 0) {
    CallArgs(c, 0x0018D7D0 + 24, game::kCopyQuadword, {e + kPosition, e + kImpactPoint});
    const u32 length = FloatSub(R32(e + 224), R32(e + 20));
    W32(e + 224, length);
    if (FloatAbove(0, length)) W32(e + 224, 0);
    const u32 z = FloatDiv(R32(e + 224), R32(descriptor + 104));
    W32(e + 168, z);
    if (FloatAbove(z, 0)) {
      W16(e + kLife, 2);
    } else {
      CallArgs(c, 0x0018D7D0 + 32, game::kEndWithChild, {e});
    }
  } else {
    CallArgs(c, 0x0018D7D0 + 40, game::kAdd, {e + kPosition, e + kPosition, e + 112});
    const u32 length = FloatAdd(R32(e + 20), R32(e + 224));
    W32(e + 224, length);
    const u32 longest = R32(descriptor + 120);
    if (FloatAbove(length, longest)) W32(e + 224, longest);
    W32(e + 168, FloatDiv(R32(e + 224), R32(descriptor + 104)));
    FollowWithChild(c, 0x0018D7D0 + 48, e);
  }
  const u32 x = FloatAdd(R32(e + 168), R32(e + 168));
  W32(e + 160, x);
  W32(e + 164, x);
}

// Flight with linked child blend: the child's blend, motion, the entry, spin, wrap, then the
// child carried or, on the last frame, the end with the child.
void F_0018DF08(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  Frame frame(c, kVectorFrameBytes);
  CallArgs(c, 0x0018DF08 + 8, game::kBlendCycle, {e, R32(e + kChild)});
  CallArgs(c, 0x0018DF08 + 16, game::kAdd, {e + kPosition, e + kPosition, e + 112});
  FlightEntry(c, 0x0018DF08 + 24, e, R32(e + kDescriptor), frame.Sp() + 16);
  CallArgs(c, 0x0018DF08 + 32, game::kAdd, {e + kAngles, e + kAngles, R32(e + kDescriptor) + 128});
  WrapAngles(e, kBlendFlightWrap);
  if (R16(e + kLife) == 1) {
    CallArgs(c, 0x0018DF08 + 40, game::kEndWithChild, {e});
  } else {
    FollowWithChild(c, 0x0018DF08 + 48, e);
  }
}

// Flight with animated model and keyed scale: the animation step and model, motion, the scale
// from the keys within the key span, the entry, spin, wrap, then the child carried or, on the
// last frame, the end with the child.
void F_0018E6D0(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  Frame frame(c, kVectorFrameBytes);
  u32 descriptor = R32(e + kDescriptor);
  const u32 counter = R16(e + 64);
  W16(e + 64, (counter + 1) & 0xFFFF);
  const u32 step = R16(descriptor + 10);
  const u32 x = step < 2 ? counter : counter / step;
  CallArgs(c, 0x0018E6D0 + 8, game::kModelIndex, {descriptor, x});
  W32(e + kModel, game::kModelRecords + kModelRecordBytes * Lo(c, kV0));
  CallArgs(c, 0x0018E6D0 + 16, game::kAdd, {e + kPosition, e + kPosition, e + 112});
  const u32 span = R16(descriptor + kDescLife);
  if (static_cast<i32>(span - 1) >= static_cast<i32>(x)) {
    const u32 t = FloatDiv(FloatFromInt(x), FloatFromInt(span - 1));
    KeyedVector(c, frame, 0x0018E6D0 + 24, e + 160, descriptor, 24, 80, 0, 3, kLinearMode, t);
  }
  FlightEntry(c, 0x0018E6D0 + 32, e, descriptor, frame.Sp() + 16);
  descriptor = R32(e + kDescriptor);
  CallArgs(c, 0x0018E6D0 + 40, game::kAdd, {e + kAngles, e + kAngles, descriptor + 128});
  WrapAngles(e, kAnimatedWrap);
  if (R16(e + kLife) == 1) {
    CallArgs(c, 0x0018E6D0 + 48, game::kEndWithChild, {e});
  } else {
    FollowWithChild(c, 0x0018E6D0 + 56, e);
  }
}

// Linked effect blend cycle: the target's +160 from the eleven-phase blend of its descriptor's
// two vectors times the source descriptor's vector, or a copy of the source's +160. The work
// vector lies at sp + 16 of the 96-byte frame.
void F_0018E300(lifted::Context& c) {
  const u32 source = Lo(c, kA0), target = Lo(c, kA1);
  if (target == 0) return;
  const u32 dt = R32(target + kDescriptor), ds = R32(source + kDescriptor);
  Frame frame(c, 96);
  const u32 w = frame.Sp() + 16;
  if (dt != 0 && ds != 0) {
    const u32 t = FloatDiv(FloatFromInt(R32(game::kFrameCounter) % 11), kFloatTen);
    CallArgs(c, game::kBlendCycle + 8, game::kVectorSub, {w, dt + 96, dt + 80});
    c.fpr[12] = t;
    CallArgs(c, game::kBlendCycle + 16, game::kScale, {w, w});
    CallArgs(c, game::kBlendCycle + 24, game::kAdd, {w, dt + 80, w});
    CallArgs(c, game::kBlendCycle + 32, game::kVectorMul, {target + 160, ds + 112, w});
  } else {
    CallArgs(c, game::kBlendCycle + 40, game::kCopyQuadword, {target + 160, source + 160});
  }
}

// End routine: impact object A on impact codes 1 and 3, else the hit object.
void F_0018C6D8(lifted::Context& c) { EndRoutine(c, game::kImpactObjectA, game::kHitObject); }

// Hit object routine: the hit object, object 11 on contact mode bit 0, then the end with child.
void F_0018CD68(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  Frame frame(c, kFrameBytes);
  if (R32(e + kHitId) != 0) SpawnAtImpact(c, frame, game::kHitObject + 8, e, static_cast<u32>(RS16(e + kHitId)), 0, 0);
  if ((R8(e + kContactMode) & 1) != 0) CallArgs(c, game::kHitObject + 16, game::kSpawnObject11, {e, 4});
  frame.Leave();
  Set(c, kA0, e);
  lifted::TailCall(c, game::kEndWithChild);
}

void F_0018CDD8(lifted::Context& c) { ImpactObject(c, game::kImpactObjectA, game::kImpactIdA); }

// End with linked child: the child ended and unlinked, then the record itself.
void F_0018CE28(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  const u32 child = R32(e + kChild);
  Frame frame(c, kFrameBytes);
  if (child != 0) {
    CallArgs(c, game::kEndWithChild + 8, game::kEffectEnd, {child, 0});
    W32(e + kChild, 0);
    W32(e + kSecondLink, 0);
  }
  frame.Leave();
  PutArgs(c, {e, 0});
  lifted::TailCall(c, game::kEffectEnd);
}

// End routine: impact object B on impact codes 1 and 3, else the hit object.
void F_0018DC10(lifted::Context& c) { EndRoutine(c, game::kImpactObjectB, game::kHitObject); }

void F_0018E2B0(lifted::Context& c) { ImpactObject(c, game::kImpactObjectB, game::kImpactIdB); }

// End routine of the chain that ends through the held effect.
void F_0018EB18(lifted::Context& c) { EndRoutine(c, game::kEndChainImpact, game::kEndChainOther); }

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0018B0B8, F_0018B0B8, nullptr, 416},
    {0x0018B258, F_0018B258, nullptr, 24},
    {0x0018B270, F_0018B270, nullptr, 392},
    {0x0018B3F8, F_0018B3F8, nullptr, 24},
    {0x0018B410, F_0018B410, nullptr, 312},
    {0x0018B548, F_0018B548, nullptr, 104},
    {0x0018B5B0, F_0018B5B0, nullptr, 32},
    {0x0018B5D0, F_0018B5D0, nullptr, 56},
    {0x0018B608, F_0018B608, nullptr, 32},
    {0x0018B628, F_0018B628, nullptr, 32},
    {0x0018B648, F_0018B648, nullptr, 544},
    {0x0018B868, F_0018B868, nullptr, 32},
    {0x0018B888, F_0018B888, nullptr, 576},
    {0x0018BAC8, F_0018BAC8, nullptr, 32},
    {0x0018BAE8, F_0018BAE8, nullptr, 112},
    {0x0018BB58, F_0018BB58, nullptr, 32},
    {0x0018BB78, F_0018BB78, nullptr, 640},
    {0x0018BDF8, F_0018BDF8, nullptr, 32},
    {0x0018BE18, F_0018BE18, nullptr, 680},
    {0x0018C0C0, F_0018C0C0, nullptr, 64},
    {0x0018C100, F_0018C100, nullptr, 520},
    {0x0018C308, F_0018C308, nullptr, 304},
    {0x0018C438, F_0018C438, nullptr, 32},
    {0x0018C458, F_0018C458, nullptr, 640},
    {0x0018C6D8, F_0018C6D8, nullptr, 40},
    {0x0018C700, F_0018C700, nullptr, 720},
    {0x0018C9D0, F_0018C9D0, nullptr, 920},
    {0x0018CD68, F_0018CD68, nullptr, 112},
    {0x0018CDD8, F_0018CDD8, nullptr, 80},
    {0x0018CE28, F_0018CE28, nullptr, 72},
    {0x0018CE70, F_0018CE70, nullptr, 720},
    {0x0018D140, F_0018D140, nullptr, 960},
    {0x0018D500, F_0018D500, nullptr, 720},
    {0x0018D7D0, F_0018D7D0, nullptr, 1088},
    {0x0018DC10, F_0018DC10, nullptr, 40},
    {0x0018DC38, F_0018DC38, nullptr, 720},
    {0x0018DF08, F_0018DF08, nullptr, 936},
    {0x0018E2B0, F_0018E2B0, nullptr, 80},
    {0x0018E300, F_0018E300, nullptr, 256},
    {0x0018E400, F_0018E400, nullptr, 720},
    {0x0018E6D0, F_0018E6D0, nullptr, 1096},
    {0x0018EB18, F_0018EB18, nullptr, 40},
};
// clang-format on
