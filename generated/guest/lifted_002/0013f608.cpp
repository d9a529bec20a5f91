// The player's machine (guest 0x13f608-0x14366f), translated: the ground and clearance probes,
// the machine record's build for a mission, the action state machine with its direction code and
// button-driven transitions, the event-script triggers of the stage records, the hit with its
// guard cone and damage amount, armour loss, destruction and hit reaction with the knock-back,
// the turning and speed routines, the resets and script placement, the build steps for models,
// lock-on, anchor effects and anchor vectors, the sub-action driver with its free-energy period
// and the charge-and-release state, the toggle part (set-up, driver, switches, default routines
// and the thrust, volley and twin-shot chains), the two routine timer records, the body motion
// restart from a part, model part aiming, the rotation angles from a matrix, the twelve-entry
// table lookup, the screen lines and the machine's sound channels.
//
// How these functions are written:
//  - The machine record (MachineObject, 14560 bytes, player p at 0x2bb8f0 + 14560 p) is used by
//    byte offset through the constants of namespace `mo` below; every other record (body model,
//    parts, state entry, hit descriptor, sub-action and timer records) by offsets written where
//    it is used.
//  - The routines that end by jumping into another one (the model preparation and posing, the
//    anchor effect makers, the hit's hand-over to the armour routine, the build's last action step,
//    the sub-action state routine's last state change, the resume hand-over) close their frame and
//    tail-call it.
//  - A routine's guest frame is as large as the stack records the game's code places there need (at
//    sp + 0 upward: the guard cone's difference vector and angles, the knock-back vector W, the
//    normalised offset H, the push routine's rotation matrix, the anchor point's vectors V1 and V2
//    and the matrix T, the probes' work points, the aiming frame and its locals, the line vertices,
//    the lock-on iterator, the anchor's world matrix).
//  - No loop of these routines has a named head, so none charges the budget.
//  - The charge state places a charge object on its anchor only when its word is non-zero: a
//    spawn that gave 0 leaves nothing to place.
//  - The soft-double compares of the guard cone go through the guest's own routines. Guest
//    constants (factors, limits, the direction table, the sound floats) are read from their guest
//    address at each use.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// MachineObject: offsets from the record's start (the MachineParamRecord at +1840 included).
namespace mo {
constexpr u32 kSize = 14560;
constexpr u32 kPlayer = 0, kArmour = 4, kEnergy = 8, kActionState = 12, kActionCode = 14, kEventFlags = 16;
constexpr u32 kFrameFlags = 18, kStatusFlags = 22, kPartAction = 25;
constexpr u32 kPitch = 48, kPosition = 80, kYaw = 100, kPrevPosition = 112, kVelocity = 144;
constexpr u32 kYawRate = 168, kButtonsHeld = 180, kButtonsPressed = 184, kInputDelay = 188;
constexpr u32 kSubAction = 208, kEnergyLock = 234, kLockOn = 240;
constexpr u32 kParams = 1840, kActionMasks = 1840, kKindFlags = 1952, kTraitBits = 1962, kArmourMax = 2048;
constexpr u32 kResistNormal = 2060, kResistGuarded = 2064, kFreeEnergyLength = 2078, kEnergyLockLength = 2080;
constexpr u32 kGuardPitchLimit = 2172, kGuardYawLimit = 2176, kMask7Allowed = 2194, kMask7Kind = 2866;
constexpr u32 kMask7EnergyMin = 2916, kOverspeedDecel = 2984, kGuardImpactFactor = 3028;
constexpr u32 kBodyHeight = 3120, kBodyRadius = 3124, kOpponent = 3128, kResist = 3136;
constexpr u32 kBodyObject = 3140, kBodyParts = 3144, kScriptRecord = 3148, kExtraModels = 3152;
constexpr u32 kChannelVoice = 3176, kSupportObject = 3200, kMask7Cooldown = 3202, kSoundVolumeScale = 3204;
constexpr u32 kHitTimer = 3212, kAuxTimer = 3214, kAuxAmount = 3216, kWreckState = 3232;
constexpr u32 kActionStep = 3296, kActionPhase = 3298, kActionFrames = 3300, kTransitionEnable = 3309;
constexpr u32 kActionRoutine = 3400, kKindRoutine = 3408, kToggleFireHook = 3412, kToggleShotHook = 3416;
constexpr u32 kActionEntry = 3432, kActionTable = 3436, kRoutineTimers = 3440, kLastBodyPart = 3488;
constexpr u32 kGroupACount = 3489, kAnchorFlag = 3490, kGroupBCount = 3491, kImpactGauge = 3492;
constexpr u32 kAnchors = 3504, kAnchorVectors = 6176, kTogglePart = 6240;
constexpr u32 kGroupAttachmentA = 8672, kGroupAttachmentB = 8848, kScratchAttachment = 9200;
constexpr u32 kAnchorGroups = 9280, kAnchorGroupsA = 11200, kAnchorGroupsB = 13120, kAnchorEffects = 14080;
constexpr u32 kVibration = 14464, kSupportMatrix = 14496;
constexpr u32 kGroundHeight = 172, kUpperProbeHeight = 176, kGroundProbeOffset = 3132;
constexpr u32 kRotation = 96, kSupportPosition = 3184, kSupportRotation = 3280;
}  // namespace mo

// Action masks j of the parameter record: the u16 at machine +1840 + 2j.
constexpr u32 Mask(u32 m, u32 j) { return m + mo::kActionMasks + 2 * j; }

constexpr u32 kZero = 0, kHalf = 0x3f000000, kOne = 0x3f800000, kFour = 0x40800000;

// The three tests that suspend hits, armour loss and the hit feedback.
bool Suspended(u32 m) {
  if (R8(game::kFadeState) != 0) return true;
  if (R8(game::kGameMode) == 0 && R8(game::kInputBlock) == 1) return true;
  return (R16(m + mo::kEventFlags) & 0x4000) != 0;
}

// The scaled volume of the sound channels: truncate(float(v) x sound_volume_scale).
u32 ScaledVolume(u32 m, u32 v) { return IntFromFloat(FloatMul(FloatFromInt(v), R32(m + mo::kSoundVolumeScale))); }
u32 Clamp127(u32 scaled) { return static_cast<i32>(scaled) < 128 ? scaled : 127; }

}  // namespace

// ============================================================================================
// Ground and clearance probes
// ============================================================================================

constexpr u32 kGroundInset = 0x0043da98, kGroundRange = 0x0043da9c, kClearanceInset = 0x0043daa0;
constexpr u32 kClearanceSweepSize = 0x0043daa4, kClearanceRange = 0x0043daa8;

// f0 = the y of the surface that carries the machine a0, looked for from the point a1 moved by
// f12 in y; records the carrying stage object (or none) in the support fields. Frame: L at sp+0,
// the sweep's point O at sp+16, the body probe's point Q at sp+32.
void F_0013F608(lifted::Context& c) {
  const u32 m = Lo(c, kA0), point = Lo(c, kA1), dy = c.fpr[12];
  Frame frame(c, 64);
  const u32 l = frame.Sp(), o = l + 16, q = l + 32;
  CallArgs(c, game::kGroundSearch + 8, game::kCopyQuadword, {l, point});
  W32(l + 4, FloatAdd(R32(l + 4), dy));
  const u32 size1 = R32(kGroundRange), size2 = FloatSub(R32(m + mo::kBodyRadius), R32(kGroundInset));
  c.fpr[12] = size1;
  c.fpr[13] = size2;
  CallArgs(c, game::kGroundSearch + 16, game::kStageTest, {R32(m + mo::kBodyObject), l, o});
  const u32 swept = Lo(c, kV0);
  c.fpr[12] = size1;
  c.fpr[13] = size2;
  CallArgs(c, game::kGroundSearch + 24, 0x0014ce70, {R32(m + mo::kPlayer), l, q});
  const u32 probed = Lo(c, kV0);
  bool stage = false;
  if (probed != 0) {
    W32(q + 4, FloatSub(R32(q + 4), R32(kGroundInset)));
    if (FloatAbove(R32(o + 4), R32(q + 4))) {
      W8(R32(m + mo::kBodyObject) + 282, 11);
      W32(o + 4, R32(q + 4));
    } else {
      stage = swept != 0;
    }
  } else if (swept != 0) {
    stage = true;
  } else {
    W32(o, R32(l));
    W32(o + 4, FloatAdd(R32(l + 4), R32(kGroundRange)));
    W32(o + 8, R32(l + 8));
  }
  const u32 index = stage ? R16(R32(m + mo::kBodyObject) + 280) : 0xffff;
  if (index != 0xffff) {
    W16(m + mo::kSupportObject, index);
    const u32 r = R32(game::kObjectTableWord) + 384 * index;
    CallArgs(c, game::kGroundSearch + 32, game::kCopyQuadword, {m + mo::kSupportPosition, r + 16});
    CallArgs(c, game::kGroundSearch + 40, game::kCopyQuadword, {m + mo::kSupportRotation, r + 32});
    CallArgs(c, game::kGroundSearch + 48, game::kMatrixCopy, {m + mo::kSupportMatrix, r + 64});
  } else {
    W16(m + mo::kSupportObject, 0xffff);
    CallArgs(c, game::kGroundSearch + 56, game::kCopyQuadword, {m + mo::kSupportPosition, m + mo::kPosition});
    CallArgs(c, game::kGroundSearch + 64, game::kCopyQuadword, {m + mo::kSupportRotation, m + mo::kRotation});
    CallArgs(c, game::kGroundSearch + 72, game::kMatrixCopy, {m + mo::kSupportMatrix, game::kBaseMatrix});
  }
  if (FloatAbove(R32(l + 4), R32(o + 4))) W32(o + 4, R32(l + 4));
  c.fpr[0] = R32(o + 4);
}

// f0 = the machine a1's y minus the y of the point a0, moved in place to the free limit below
// the start point a2. Frame: the body probe's point L at sp+0.
void F_0013F7D8(lifted::Context& c) {
  const u32 p = Lo(c, kA0), m = Lo(c, kA1), s = Lo(c, kA2);
  Frame frame(c, 32);
  const u32 l = frame.Sp();
  const u32 size2 = FloatSub(R32(m + mo::kBodyRadius), R32(kClearanceInset));
  c.fpr[12] = R32(kClearanceSweepSize);
  c.fpr[13] = size2;
  CallArgs(c, game::kCeilingSearch + 8, game::kStageCeiling, {R32(m + mo::kBodyObject), s, p});
  const u32 swept = Lo(c, kV0);
  c.fpr[12] = R32(kClearanceRange);
  c.fpr[13] = size2;
  CallArgs(c, game::kCeilingSearch + 16, 0x0014d0a8, {R32(m + mo::kPlayer), s, l});
  const u32 probed = Lo(c, kV0);
  if (probed != 0 && FloatAbove(R32(l + 4), R32(p + 4))) W32(p + 4, R32(l + 4));
  if (probed == 0 && swept == 0) {
    W32(p, R32(s));
    W32(p + 4, FloatSub(R32(s + 4), R32(kClearanceRange)));
    W32(p + 8, R32(s + 8));
  }
  if (FloatAbove(R32(p + 4), R32(s + 4))) W32(p + 4, R32(s + 4));
  c.fpr[0] = FloatSub(R32(m + mo::kPosition + 4), R32(p + 4));
}

// ============================================================================================
// Action state machine
// ============================================================================================

// Enters state a1: the current entry's exit routine first, then the new entry's words.
void F_0013F960(lifted::Context& c) {
  const u32 m = Lo(c, kA0), n = Lo(c, kA1);
  Frame frame(c, 16);
  const u32 exit = R32(R32(m + mo::kActionEntry) + 8);
  if (exit != 0) CallArgs(c, game::kEnterState + 8, exit, {m, n});
  const u32 table = R32(m + mo::kActionTable);
  W16(m + mo::kActionState, n);
  W16(m + mo::kActionPhase, 0);
  W16(m + mo::kActionStep, 0);
  W32(m + mo::kActionFrames, 0);
  const u32 entry = table + 40 * n;
  W32(m + mo::kActionEntry, entry);
  W32(m + mo::kActionRoutine, R32(entry + 4));
  W16(m + mo::kActionCode, R16(entry));
  Set(c, kV0, entry);
}

// One action step: the state's per-frame routine with the direction code, then the transitions;
// action_frames counts a step that changed neither the routine nor action_step.
void F_0013F8D8(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  Frame frame(c, 16);
  const u32 routine = R32(m + mo::kActionRoutine);
  const u32 step = R16(m + mo::kActionStep);
  W8(m + mo::kTransitionEnable, 1);
  if (routine != 0) {
    CallArgs(c, game::kStates + 8, 0x0013fa68, {m});
    const u32 d = Lo(c, kV0);
    CallArgs(c, game::kStates + 16, routine, {m, d});
  }
  CallArgs(c, game::kStates + 24, game::kTransition13F9D8, {m});
  if (R16(m + mo::kActionStep) == step && R32(m + mo::kActionRoutine) == routine) {
    W32(m + mo::kActionFrames, R32(m + mo::kActionFrames) + 1);
  }
}

// The direction code 0-8 of the held movement masks 0, 1, 8, 9.
void F_0013FA68(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  const u32 held = R16(m + mo::kButtonsHeld);
  auto on = [&](u32 j) { return (held & R16(Mask(m, j))) != 0; };
  u32 code;
  if (on(0)) {
    code = on(8) ? 1 : on(9) ? 2 : 0;
  } else if (on(1)) {
    code = on(8) ? 6 : on(9) ? 7 : 5;
  } else {
    code = on(8) ? 3 : on(9) ? 4 : 8;
  }
  Set(c, kV0, code);
}

// At most one transition routine: a newly pressed mask 7 first goes to the event-script trigger,
// then to the mask-7 choice; else the held-button choice.
void F_0013F9D8(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  Frame frame(c, 16);
  u32 chosen = 0;
  if ((R16(m + mo::kButtonsPressed) & R16(Mask(m, 7))) != 0) {
    CallArgs(c, game::kTransition13F9D8 + 8, game::kScriptOnPress, {m});
    if (Lo(c, kV0) == 0) {
      if (R8(m + mo::kTransitionEnable) == 0) return;
      CallArgs(c, game::kTransition13F9D8 + 16, 0x0013fb38, {m});
      chosen = Lo(c, kV0);
    }
  }
  if (chosen == 0) {
    if (R8(m + mo::kTransitionEnable) == 0) return;
    CallArgs(c, game::kTransition13F9D8 + 24, 0x0013fc08, {m});
    chosen = Lo(c, kV0);
    if (chosen == 0) return;
  }
  CallArgs(c, game::kTransition13F9D8 + 32, chosen, {m});
}

// The transition routine of a newly pressed mask 7 by mask7_kind, or 0; kind 2 starts the part
// action routine itself.
void F_0013FB38(lifted::Context& c) {
  constexpr u32 kE = 0x0013fb38;
  const u32 m = Lo(c, kA0);
  const u32 e = R32(m + mo::kActionEntry);
  const u32 kind = R8(m + mo::kMask7Kind);
  u32 result = 0;
  if (kind <= 1) {
    const bool pass = R16(m + mo::kMask7Allowed) != 0 && (R16(m + mo::kEventFlags) & 0x4) == 0 &&
                      static_cast<i16>(R16(m + mo::kEnergyLock)) <= 0 &&
                      RS32(R32(game::kCurrentMachine) + mo::kMask7EnergyMin) < RS32(m + mo::kEnergy) &&
                      static_cast<i16>(R16(m + mo::kMask7Cooldown)) == 0 && R16(m + mo::kActionState) != 14;
    if (pass) result = R32(e + 28);
  } else if (kind == 2) {
    if (R32(e + 32) != 0 && R8(R32(m + mo::kBodyParts) + 3514) != 64) {
      Frame frame(c, 16);
      CallArgs(c, kE + 8, game::kPartAction, {m, m, e});
    }
  }
  Set(c, kV0, result);
}

// The transition routine of the held buttons, or 0.
void F_0013FC08(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  const u32 e = R32(m + mo::kActionEntry);
  const u32 held = R16(m + mo::kButtonsHeld);
  auto on = [&](u32 j) { return (held & R16(Mask(m, j))) != 0; };
  u32 result;
  if (R32(e + 20) != 0 && on(5) && (R16(m + mo::kEventFlags) & 0x4) == 0 &&
      static_cast<i16>(R16(m + mo::kEnergyLock)) <= 0) {
    result = R32(e + 20);
  } else if (on(0) || on(1) || on(8) || on(9)) {
    result = R32(e + 12);
  } else if (R32(e + 24) != 0 && on(5)) {
    result = R32(e + 24);
  } else if (on(2) || on(3)) {
    result = R32(e + 16);
  } else {
    result = R32(e + 36);
  }
  Set(c, kV0, result);
}

// ============================================================================================
// Hit, damage amount, guard cone, armour loss and hit reaction
// ============================================================================================

// The damage of hit descriptor a1: the base damage scaled by the resistance byte of its kind,
// two thirds of it, times the damage factor of the game mode or the player's part data.
void F_0013FD00(lifted::Context& c) {
  const u32 m = Lo(c, kA0), d = Lo(c, kA1);
  u32 w = R16(d + 2);
  const u32 kind = R16(d) & 0x30;
  if (kind == 0x20) {
    w = static_cast<u32>(static_cast<i32>(R8(m + mo::kResist + 1) * w) >> 6);
  } else if (kind == 0x10) {
    w = static_cast<u32>(static_cast<i32>(R8(m + mo::kResist) * w) >> 6);
  }
  const u32 x = static_cast<u32>(static_cast<i32>(2 * w) / 3);
  u32 factor;
  if (R8(game::kGameMode) != 0) {
    factor = R32(0x00429334);
  } else if (R8(game::kProgress + 656 * R32(m + mo::kPlayer) + 96) != 0) {
    factor = R32(0x00429330);
  } else {
    factor = R32(0x004293a8);
  }
  c.fpr[0] = FloatMul(factor, FloatFromInt(x));
  Set(c, kV0, IntFromFloat(c.fpr[0]));
}

// Applies one hit: gates, guard cone, resistance bytes, impact gauge, damage, replay record and
// timers, then the armour routine.
void F_0013FDC8(lifted::Context& c) {
  const u32 m = Lo(c, kA0), v = Lo(c, kA2), p = Lo(c, kA3), h = Lo(c, kT0);
  const u32 d = Lo(c, kA1) != 0 ? Lo(c, kA1) : game::kDefaultHit;
  if (Suspended(m)) return;
  Frame frame(c, 16);
  W32(v, 0);
  W32(v + 4, 0);
  W32(v + 8, 0);
  CallArgs(c, game::kMachineHit + 8, game::kGuard, {m, p});
  u32 factor;
  if (Lo(c, kV0) == 0) {
    factor = kOne;
    CallArgs(c, game::kMachineHit + 16, 0x00140158, {m, m + mo::kResistNormal});
  } else {
    CallArgs(c, game::kMachineHit + 24, 0x00140158, {m, m + mo::kResistGuarded});
    factor = R32(m + mo::kGuardImpactFactor);
    W16(m + mo::kStatusFlags, R16(m + mo::kStatusFlags) | 0x400);
    const i32 owner = static_cast<i8>(R8(h + 45));
    if (owner != RS32(m + mo::kPlayer) && static_cast<i8>(R8(h + 44)) == 2 && static_cast<u32>(owner) < 2) {
      const u32 body = R32(game::kMachine0 + mo::kSize * static_cast<u32>(owner) + mo::kBodyObject);
      const u32 routine = R32(body + 132);
      if (routine != 0) CallArgs(c, game::kMachineHit + 32, routine, {body, 2, h});
    }
  }
  c.fpr[12] = FloatMul(FloatFromInt(R16(d + 4)), factor);
  CallArgs(c, game::kMachineHit + 40, game::kAddHeat, {m});
  CallArgs(c, game::kMachineHit + 48, 0x0013fd00, {m, d});
  const u32 n = Lo(c, kV0);
  if (R8(game::kGameMode) == 2) CallArgs(c, game::kMachineHit + 56, 0x001331d0, {0, R32(m + mo::kPlayer), n});
  if ((R16(d) & 0x40) != 0) {
    i32 t = static_cast<i32>(IntFromFloat(FloatMul(FloatFromInt(R16(d + 2)), R32(0x00429390))));
    if ((R8(m + mo::kTraitBits) & 0x2) != 0) t >>= 1;
    if (t > 1200) t = 1200;
    W16(m + mo::kHitTimer, static_cast<u32>(t));
  }
  if ((R16(d) & 0x80) != 0) {
    const u32 a = IntFromFloat(FloatMul(FloatFromInt(n), R32(0x0042935c)));
    W16(m + mo::kAuxAmount, (a & 0xffff) != 0 ? a : 1);
    W16(m + mo::kAuxTimer, IntFromFloat(R32(0x00429364)));
  }
  frame.Leave();
  PutArgs(c, {m, d, v, p, n});
  lifted::TailCall(c, game::kHit);
}

// v0 = 1 when the point a1 lies inside the machine's guard cone (the part action on).
void F_00140028(lifted::Context& c) {
  const u32 m = Lo(c, kA0), p = Lo(c, kA1);
  if (R8(m + mo::kPartAction) != 1) {
    Set(c, kV0, 0);
    return;
  }
  Frame frame(c, 48);
  const u32 diff = frame.Sp(), angles = frame.Sp() + 16;
  CallArgs(c, game::kGuard + 8, game::kVectorSub, {diff, p, m + mo::kPosition});
  W32(diff + 4, FloatAdd(R32(diff + 4), FloatMul(R32(m + mo::kBodyHeight), kHalf)));
  CallArgs(c, game::kGuard + 16, game::kAngles, {angles, diff});
  c.fpr[12] = R32(angles + 4);
  c.fpr[13] = FloatSub(R32(0x0043daac), R32(m + mo::kYaw));
  CallFrom(c, game::kGuard + 24, game::kWrappedSum);
  const u32 relative_yaw = c.fpr[0];
  // |x| <= limit in double precision, through the guest's soft-double routines.
  auto inside = [&](u32 x, u32 limit, u32 site) {
    c.fpr[12] = x;
    CallFrom(c, site, game::kToDouble);
    u64 dx = c.gpr[kV0];
    c.gpr[kA0] = dx;
    c.gpr[kA1] = 0;
    CallFrom(c, site + 8, game::kCompare);
    if (V0(c) < 0) {
      c.gpr[kA0] = 0;
      c.gpr[kA1] = dx;
      CallFrom(c, site + 16, game::kDoubleSub);
      dx = c.gpr[kV0];
    }
    c.fpr[12] = limit;
    CallFrom(c, site + 24, game::kToDouble);
    c.gpr[kA0] = dx;
    c.gpr[kA1] = c.gpr[kV0];
    CallFrom(c, site + 32, game::kCompare);
    return V0(c) <= 0;
  };
  if (!inside(R32(angles), R32(m + mo::kGuardPitchLimit), game::kGuard + 32)) {
    Set(c, kV0, 0);
    return;
  }
  Set(c, kV0, inside(relative_yaw, R32(m + mo::kGuardYawLimit), game::kGuard + 72) ? 1 : 0);
}

// Copies the four resistance bytes at a1 (any alignment) to resist; v0 = them as one word.
void F_00140158(lifted::Context& c) {
  const u32 m = Lo(c, kA0), a = Lo(c, kA1);
  const u32 word = R8(a) | R8(a + 1) << 8 | R8(a + 2) << 16 | R8(a + 3) << 24;
  for (u32 i = 0; i < 4; ++i) W8(m + mo::kResist + i, word >> (8 * i));
  Set(c, kV0, word);
}

// Takes the damage t0 off the armour: the low-armour flag and the hit reaction while armour
// remains, else the destruction once.
void F_00140170(lifted::Context& c) {
  const u32 m = Lo(c, kA0), d = Lo(c, kA1), v = Lo(c, kA2), p = Lo(c, kA3), n = Lo(c, kT0);
  if (R8(game::kFadeState) != 0) return;
  if (R8(game::kGameMode) == 0 && R8(game::kInputBlock) == 1) return;
  const u32 flags = R16(m + mo::kEventFlags);
  if ((flags & 0x4000) != 0) return;
  const u32 a = R32(m + mo::kArmour) - n;
  Frame frame(c, 16);
  if (static_cast<i32>(a) >= 1) {
    W32(m + mo::kArmour, a);
    if (static_cast<i32>(a * 10) < RS32(m + mo::kArmourMax)) W16(m + mo::kEventFlags, flags | 0x8);
    CallArgs(c, game::kHit + 8, game::kReaction, {m, d, v, p, n});
    return;
  }
  const u32 wreck = R16(m + mo::kWreckState);
  W32(m + mo::kArmour, 0);
  if (wreck != 0) return;
  if (R16(m + mo::kActionState) == 16) CallArgs(c, game::kHit + 16, game::kActionEnd, {m});
  const u32 body = R32(m + mo::kBodyObject);
  W32(m + mo::kPitch, kZero);
  W16(m + mo::kWreckState, 1);
  CallArgs(c, game::kHit + 24, game::kCopyQuadword, {0x003c7f10, body + 16});
  CallArgs(c, game::kHit + 32, game::kCopyQuadword, {0x003c7f20, body + 32});
  CallArgs(c, game::kHit + 40, game::kSpawn9, {0x003c7f10, body, 180});
  CallArgs(c, game::kHit + 48, game::kSpawn17, {0x003c7f10, body, 0x07ffffff});
}

// The hit reaction: feedback step, damage given back when it may not be taken, the hit mark,
// then (not in state 16, not guarded, pushed) the knock-back and a light or heavy reaction.
void F_00140290(lifted::Context& c) {
  const u32 m = Lo(c, kA0), d = Lo(c, kA1), v = Lo(c, kA2), p = Lo(c, kA3), n = Lo(c, kT0);
  Frame frame(c, 32);
  const u32 w = frame.Sp();
  CallArgs(c, game::kReaction + 8, game::kImpact, {m, d, R8(m + mo::kResist + 2)});
  if (Suspended(m)) {
    if (R32(m + mo::kArmour) != 0) W32(m + mo::kArmour, R32(m + mo::kArmour) + n);
  } else {
    W16(m + mo::kEventFlags, R16(m + mo::kEventFlags) | 0x2);
  }
  if (R16(m + mo::kActionState) == 16) return;
  CallArgs(c, game::kReaction + 16, game::kGuard, {m, p});
  if (Lo(c, kV0) != 0) return;
  CallArgs(c, game::kReaction + 24, 0x001404f8, {R8(d + 6), R8(m + mo::kResist + 2)});
  const u32 k = Lo(c, kV0);
  if (k == 0) return;
  c.fpr[12] = R32(0x0043dab0);
  CallArgs(c, game::kReaction + 32, game::kKnockBack, {w, m, d, v, p});
  const u32 angle = c.fpr[0];
  if (R16(m + mo::kActionState) == 14) {
    W32(m + mo::kVelocity, R32(w));
    W32(m + mo::kVelocity + 8, R32(w + 8));
    return;
  }
  const u32 sector = FloatAdd(FloatDiv(FloatAdd(angle, R32(0x0043dab4)), R32(0x0043dab8)), kFour);
  const u32 q = IntFromFloat(sector) & 3;
  if ((R16(m + mo::kActionCode) & 0x1) == 0 && FloatAbove(R32(w + 4), R32(0x0043dabc))) {
    const u32 motion = q == 0 ? 52 : q == 1 ? 55 : q == 2 ? 53 : 54;
    CallArgs(c, game::kReaction + 40, game::kHeavy, {m, motion, w, k});
    return;
  }
  const u32 motion = q == 0 ? 44 : q == 1 ? 42 : q == 2 ? 39 : 43;
  CallArgs(c, game::kReaction + 48, game::kMotionStart, {R32(m + mo::kBodyObject), motion, 20, 0});
  W32(m + mo::kVelocity, R32(w));
  W32(m + mo::kVelocity + 8, R32(w + 8));
  W32(m + mo::kVelocity + 4, FloatMul(R32(w + 4), kHalf));
  CallArgs(c, game::kReaction + 56, game::kEnterState18, {m, motion, k});
}

// The knock-back duration 0..60 of push a0 against resistance a1.
void F_001404F8(lifted::Context& c) {
  const u32 push = Lo(c, kA0), resistance = Lo(c, kA1);
  u32 x = FloatMul(FloatMul(FloatFromInt(push), R32(0x00429344)), 0x42800000);  // x 64.0
  x = resistance != 0 ? FloatDiv(x, FloatFromInt(resistance)) : (x & 0x80000000u) | 0x7f7fffffu;
  i32 k = static_cast<i32>(IntFromFloat(x));
  if (k < 0) k = 0;
  if (k > 60) k = 60;
  Set(c, kV0, static_cast<u32>(k));
}

// Fills the knock-back vector a0 of the hit (descriptor a2, direction a3, point t0, scale f12) on
// machine a1; f0 = the hit's direction relative to the heading, wrapped.
void F_00140550(lifted::Context& c) {
  const u32 w = Lo(c, kA0), m = Lo(c, kA1), d = Lo(c, kA2), v = Lo(c, kA3), p = Lo(c, kT0);
  const u32 scale = c.fpr[12];
  Frame frame(c, 32);
  const u32 h = frame.Sp();
  W32(h, FloatSub(R32(m + mo::kPosition), R32(p)));
  W32(h + 4, kZero);
  W32(h + 8, FloatSub(R32(m + mo::kPosition + 8), R32(p + 8)));
  CallArgs(c, game::kKnockBack + 8, game::kNorm, {h, h});
  CallArgs(c, game::kKnockBack + 16, game::kNorm, {w, v});
  constexpr u32 kSixteenth = 0x3d800000;
  W32(w, FloatAdd(R32(w), FloatMul(R32(h), kSixteenth)));
  W32(w + 8, FloatAdd(R32(w + 8), FloatMul(R32(h + 8), kSixteenth)));
  c.fpr[12] = FloatNeg(R32(w));
  c.fpr[13] = FloatNeg(R32(w + 8));
  CallFrom(c, game::kKnockBack + 24, game::kAtan2);
  u32 a = FloatSub(c.fpr[0], R32(m + mo::kYaw));
  while (FloatAbove(a, R32(0x0043dac0))) a = FloatSub(a, R32(0x0043dac4));
  while (FloatAbove(R32(0x0043dac8), a)) a = FloatAdd(a, R32(0x0043dacc));
  const u32 u = FloatMul(FloatMul(R32(0x00429348), FloatFromInt(R8(d + 6))), scale);
  W32(w + 4, FloatMul(R32(w + 4), u));
  W32(w + 8, FloatMul(R32(w + 8), FloatMul(u, kHalf)));
  W32(w, FloatMul(R32(w), FloatMul(u, kHalf)));
  const u32 margin = R32(0x0043dad0);
  u32 limit = FloatSub(R32(m + mo::kBodyRadius), margin);
  if (FloatAbove(limit, R32(0x0042934c))) limit = R32(0x0042934c);
  auto clamp = [&](u32 lane, u32 lim, u32 site) {
    c.fpr[12] = FloatSub(R32(m + mo::kPosition + lane), R32(m + mo::kPrevPosition + lane));
    c.fpr[13] = FloatNeg(lim);
    c.fpr[14] = lim;
    CallArgs(c, site, game::kAddBounded, {w + lane});
  };
  clamp(0, limit, game::kKnockBack + 32);
  clamp(8, limit, game::kKnockBack + 40);
  u32 vertical = FloatSub(FloatMul(R32(m + mo::kBodyHeight), kHalf), margin);
  if (FloatAbove(vertical, R32(0x00429350))) vertical = R32(0x00429350);
  clamp(4, vertical, game::kKnockBack + 48);
  c.fpr[0] = a;
}

// ============================================================================================
// Resets and script placement
// ============================================================================================

// Suspends (a1 = 0) or resumes (a1 != 0) the machine a0's combat actions; v0 = the last callee's.
void F_001407A8(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  if (Lo(c, kA1) != 0) {
    lifted::TailCall(c, game::kEquipmentOut);
    return;
  }
  Frame frame(c, 16);
  CallArgs(c, game::kActionReset + 8, game::kEquipmentAway, {m});
  CallArgs(c, game::kActionReset + 16, game::kActionEnd, {m});
  CallArgs(c, game::kActionReset + 24, game::kEndPartAction, {m});
  CallArgs(c, game::kActionReset + 32, game::kLockReset, {m + mo::kLockOn});
}

// The machine a0's input history cleared, its input delay kept; v0 = 0.
void F_001407F8(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  W16(m + 180, 0);
  W16(m + 182, 0);
  W16(m + 184, 0);
  W16(m + 186, 0);
  W16(m + 190, 0);
  for (u32 i = 0; i < 8; ++i) W16(m + 192 + 2 * i, 0);
  Set(c, kV0, 0);
}

// Places the machine a0 at the position a1 at rest, probes above and below and settles its
// action state (0 on or above the ground, else 8); v0 = the state setter's.
void F_00140840(lifted::Context& c) {
  const u32 m = Lo(c, kA0), at = Lo(c, kA1);
  Frame frame(c, 16);
  W32(m + mo::kVelocity, kZero);
  W32(m + mo::kVelocity + 4, kZero);
  W32(m + mo::kVelocity + 8, kZero);
  W32(m + mo::kVelocity + 12, kOne);
  CallArgs(c, game::kPlace + 8, game::kCopyQuadword, {m + mo::kPrevPosition, m + mo::kPosition});
  StoreQuad(m + mo::kPosition, LoadQuad(at));
  c.fpr[12] = FloatNeg(R32(m + mo::kGroundProbeOffset));
  CallArgs(c, game::kPlace + 16, game::kGroundSearch, {m, at});
  W32(m + mo::kGroundHeight, c.fpr[0]);
  c.fpr[12] = FloatNeg(R32(m + mo::kBodyHeight));
  CallArgs(c, game::kPlace + 24, game::kStepProbe, {m, at});
  W32(m + mo::kUpperProbeHeight, c.fpr[0]);
  if (FloatAtLeast(R32(m + mo::kPosition + 4), R32(m + mo::kGroundHeight))) {
    CallArgs(c, game::kPlace + 32, 0x0013d848, {m});
  } else {
    CallArgs(c, game::kPlace + 40, game::kEnterState, {m, 8});
  }
}

// The machine a0's angles set from the Vector4 a1, the old ones kept in prev_rotation.
void F_00140910(lifted::Context& c) {
  const u32 m = Lo(c, kA0), angles = Lo(c, kA1);
  Frame frame(c, 16);
  CallArgs(c, game::kTurn140910 + 8, game::kCopyQuadword, {m + 128, m + mo::kRotation});
  CallArgs(c, game::kTurn140910 + 16, game::kCopyQuadword, {m + mo::kRotation, angles});
}

// v0 = 1 when the part action of the machine a0's current state may start.
void F_00140950(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  const bool entry = R32(R32(m + mo::kActionEntry) + 32) != 0;
  Set(c, kV0, entry && R8(R32(m + mo::kBodyParts) + 3514) != 64 ? 1 : 0);
}

// The gauge set to a1 percent of its maximum; v0 = the new value.
void F_00140A08(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  const i32 q = static_cast<i32>(R16(m + 1964) * Lo(c, kA1)) / 100;
  W16(m + 3218, static_cast<u32>(q));
  Set(c, kV0, static_cast<u32>(q));
}

// Starts a pad vibration (strength a1, duration a2) for the machine a0's player when the mode
// and the player's setting allow it.
void F_00140A30(lifted::Context& c) {
  const u32 m = Lo(c, kA0), strength = Lo(c, kA1), duration = Lo(c, kA2);
  if (generated::ReadS8(game::kReplayByte) != 0) return;
  const u32 p = R32(m + mo::kPlayer);
  if (generated::ReadS8(game::kProgress + 656 * p + 516) == 0) return;
  if (generated::ReadS8(game::kGameMode) != 3 && R32(game::kModePlayer) != p) return;
  Frame frame(c, 16);
  CallArgs(c, game::kVibrate + 8, game::kPulseSet, {m + mo::kVibration, strength, duration});
}

// v0 = 1 when the game mode lets the machine a0's player through: mode 3 or 0 always, modes 1
// and 2 only the player named by the word 0x2b6914.
void F_00140AA0(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  const i32 mode = generated::ReadS8(game::kGameMode);
  u32 result = 0;
  if (mode >= 3) {
    result = mode == 3 ? 1 : 0;
  } else if (mode <= 0) {
    result = mode == 0 ? 1 : 0;
  } else {
    result = R32(game::kViewMode) == R32(m + mo::kPlayer) ? 1 : 0;
  }
  Set(c, kV0, result);
}

// ============================================================================================
// Turning and speed routines
// ============================================================================================

// v0 = 1 when the machine may move in its present state.
void F_00140980(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  u32 result = 1;
  if ((R64(m + mo::kKindFlags) & 0x2000000u) == 0) {
    result = 0;
  } else if (R8(m + mo::kKindFlags) == 3) {
    const u32 state = R16(m + mo::kActionState);
    const u32 parts = R32(m + mo::kBodyParts);
    if (state == 14 || (state == 2 && R8(parts + 5817) == 47)) result = R16(parts + 5820) < 31 ? 1 : 0;
  }
  Set(c, kV0, result);
}

// One turn step: the yaw rate stepped by f12 from the turn buttons (or decayed), limited to f13,
// and added to the yaw; v0 = the turn direction, f0 = the new yaw.
void F_00140AF8(lifted::Context& c) {
  const u32 m = Lo(c, kA0), step = c.fpr[12], limit = c.fpr[13];
  const u32 held = R16(m + mo::kButtonsHeld);
  u32 r = R32(m + mo::kYawRate);
  u32 direction;
  if ((held & R16(Mask(m, 3))) != 0) {
    r = FloatAdd(r, step);
    direction = 1;
  } else if ((held & R16(Mask(m, 2))) != 0) {
    r = FloatSub(r, step);
    direction = 0xffffffffu;
  } else {
    direction = 0;
    if (FloatAbove(r, kZero)) {
      r = FloatAbove(r, step) ? FloatSub(r, step) : kZero;
    } else {
      r = FloatAbove(FloatNeg(step), r) ? FloatAdd(r, step) : kZero;
    }
  }
  if (FloatAbove(r, limit)) r = limit;
  if (FloatAbove(FloatNeg(limit), r)) r = FloatNeg(limit);
  W32(m + mo::kYawRate, r);
  const u32 yaw = FloatAdd(R32(m + mo::kYaw), r);
  W32(m + mo::kYaw, yaw);
  c.fpr[0] = yaw;
  Set(c, kV0, direction);
}

// Pushes the machine by f12 in direction a1 of the direction table, turned by the yaw, with the
// speed cap f13.
void F_00140BB8(lifted::Context& c) {
  constexpr u32 kPush = 0x003c7fe0;
  const u32 m = Lo(c, kA0), entry = 0x003c7f90 + 8 * Lo(c, kA1), length = c.fpr[12], cap = c.fpr[13];
  Frame frame(c, 80);
  const u32 matrix = frame.Sp();
  W32(kPush, FloatMul(R32(entry), length));
  W32(kPush + 8, FloatMul(R32(entry + 4), length));
  c.fpr[12] = R32(m + mo::kYaw);
  CallArgs(c, game::kAccelerate + 8, game::kRotateY, {matrix, game::kBaseMatrix});
  CallArgs(c, game::kAccelerate + 16, game::kTransform, {kPush, matrix, kPush});
  c.fpr[12] = cap;
  CallArgs(c, game::kAccelerate + 24, game::kVelocityStep, {m, kPush});
}

// Slows the horizontal velocity by f12, stopping at zero; f0 = the new horizontal speed.
void F_00140C58(lifted::Context& c) {
  const u32 m = Lo(c, kA0), decrement = c.fpr[12];
  const u32 vx = R32(m + mo::kVelocity), vz = R32(m + mo::kVelocity + 8);
  const u32 s = FloatSqrt(FloatAdd(FloatMul(vx, vx), FloatMul(vz, vz)));
  const u32 e = FloatSub(s, decrement);
  if (!FloatAbove(e, kZero)) {
    W32(m + mo::kVelocity, 0);
    W32(m + mo::kVelocity + 8, 0);
    c.fpr[0] = kZero;
    return;
  }
  W32(m + mo::kVelocity, FloatDiv(FloatMul(vx, e), s));
  W32(m + mo::kVelocity + 8, FloatDiv(FloatMul(vz, e), s));
  c.fpr[0] = e;
}

// Adds the push vector a1 to the horizontal velocity and caps the horizontal speed at f12 (an
// over-speed machine loses at most the current machine's deceleration); f0 = the speed chosen.
void F_00140D18(lifted::Context& c) {
  const u32 m = Lo(c, kA0), push = Lo(c, kA1), cap = c.fpr[12];
  u32 vx = R32(m + mo::kVelocity), vz = R32(m + mo::kVelocity + 8);
  const u32 s0 = FloatSqrt(FloatAdd(FloatMul(vx, vx), FloatMul(vz, vz)));
  vx = FloatAdd(vx, R32(push));
  W32(m + mo::kVelocity, vx);
  vz = FloatAdd(vz, R32(push + 8));
  W32(m + mo::kVelocity + 8, vz);
  const u32 s1 = FloatSqrt(FloatAdd(FloatMul(vx, vx), FloatMul(vz, vz)));
  u32 speed;
  if (FloatAbove(s0, FloatAdd(R32(0x0043dad4), cap))) {
    speed = FloatSub(s0, R32(R32(game::kCurrentMachine) + mo::kOverspeedDecel));
    if (FloatAbove(cap, speed)) speed = cap;
  } else {
    speed = s1;
    if (FloatAbove(s1, cap)) speed = cap;
  }
  if (FloatAbove(s1, kZero)) {
    const u32 ratio = FloatDiv(speed, s1);
    W32(m + mo::kVelocity + 8, FloatMul(vz, ratio));
    W32(m + mo::kVelocity, FloatMul(vx, ratio));
  }
  c.fpr[0] = speed;
}

// Moves the vertical velocity by the step f12 towards the target f13; f0 = the value chosen.
void F_00140E58(lifted::Context& c) {
  const u32 m = Lo(c, kA0), step = c.fpr[12], target = c.fpr[13];
  const u32 vy = R32(m + mo::kVelocity + 4);
  const u32 sum = FloatAdd(vy, step);
  u32 r;
  if (FloatAbove(vy, FloatAdd(target, R32(0x0043dad8)))) {
    r = FloatSub(vy, step);
    if (FloatAbove(target, r)) r = target;
  } else {
    r = sum;
    if (FloatAbove(r, target)) r = target;
  }
  W32(m + mo::kVelocity + 4, FloatMul(FloatDiv(r, sum), sum));
  c.fpr[0] = r;
}

// ============================================================================================
// Machine build for a mission
// ============================================================================================

// Builds player a0's machine record from nothing, enters action state 0 and runs one action step.
void F_00140EB0(lifted::Context& c) {
  const u32 p = Lo(c, kA0);
  const u32 m = game::kMachine0 + mo::kSize * p;
  const u32 record = 0x002b93f0 + 4736 * p;
  const u32 body = 0x002c2b00 + 384 * p;
  Frame frame(c, 16);
  CallSites sites(game::kMachineBuild + 8);
  auto call = [&](u32 site, u32 target, std::initializer_list<u32> args) { CallArgs(c, site, target, args); };
  call(sites.At(0), game::kFill, {m, 0, mo::kSize});
  call(sites.At(1), game::kBuildParamRecord, {m + mo::kParams, record, 0x003b8c80 + 656 * p});
  W32(m + mo::kPlayer, p);
  call(sites.At(2), game::kClearInput, {m});
  W8(m + 30, 0);
  W16(m + mo::kInputDelay, 3);
  W8(m + 31, 0);
  W16(m + mo::kActionPhase, 0);
  call(sites.At(3), game::kStartMotion, {body, 0, 0});
  call(sites.At(4), game::kMotionStep, {body});
  call(sites.At(5), game::kMatrices, {body});
  W32(body + 132, 0x0013e020);
  W32(body + 136, m);
  if ((R64(m + mo::kKindFlags) & 0x1000000u) != 0) W16(body + 140, R16(body + 140) | 0x800);
  if ((R64(m + mo::kKindFlags) & 0x800000u) != 0) W16(body + 140, R16(body + 140) | 0x400);
  call(sites.At(6), game::kLockOnReset, {m});
  if ((R8(m + mo::kTraitBits) & 0x4) == 0) W16(m + mo::kLockOn + 14, R16(m + mo::kLockOn + 14) | 0x200);
  {
    const u32 a = R32(m + 2084), b = R32(m + 2096);
    W32(body + 316, FloatSqrt(FloatAbove(a, b) ? a : b));
  }
  W32(m + mo::kBodyParts, R32(body + 160));
  W32(m + mo::kBodyObject, body);
  W32(m + mo::kScriptRecord, 0);
  if (R8(game::kGameMode) != 0) W32(m + mo::kOpponent, game::kMachine0 + mo::kSize * (1 - p));
  call(sites.At(7), game::kPrepare, {body});
  for (u32 i = 0; i < 8; ++i) W8(m + mo::kChannelVoice + i, 80);
  W16(m + mo::kHitTimer, 0);
  W32(m + mo::kSoundVolumeScale, kOne);
  W16(m + 3234, 0);
  W16(m + 3236, 0);
  call(sites.At(8), 0x0013b7f8, {p});
  call(sites.At(9), 0x001436b8, {m + mo::kVibration, Lo(c, kV0)});
  call(sites.At(10), 0x0013e998, {m, 0});
  // Motion channels of the body parts.
  call(sites.At(11), game::kPartMask, {body, 12, 3});
  call(sites.At(12), game::kPartMask, {body, 3, 3});
  const bool wide = R8(record + 600) == 1;
  const u32 mask_a = wide ? 32 : 9, mask_c = wide ? 32 : 5;
  for (u32 part = 13; part <= 16; ++part) call(sites.At(13), game::kPartMask, {body, part, mask_a});
  for (u32 part = 17; part <= 20; ++part) call(sites.At(14), game::kPartMask, {body, part, mask_c});
  for (u32 part = 4; part <= 7; ++part) call(sites.At(15), game::kPartMask, {body, part, 16});
  {
    const u32 site = sites.At(16);
    if (R8(m + mo::kKindFlags) == 1) {
      for (i32 k = 23; k < static_cast<i32>(R16(body + 4)) - 1; ++k) {
        CallArgs(c, site, game::kPartMask, {body, static_cast<u32>(k), 128});
      }
    }
  }
  // The six further models, absent ones 0.
  const u32 extra[6] = {0x002ced00, 0x002cea00, 0x002cf300, 0x002cf000, 0x002ce700, 0x002ce400};
  for (u32 i = 0; i < 6; ++i) W32(m + mo::kExtraModels + 4 * i, extra[i] + 384 * p);
  if (R16(m + 1890) == 0) W32(m + mo::kExtraModels, 0);
  if (R16(m + 1888) == 0) W32(m + mo::kExtraModels + 4, 0);
  if (R16(m + 1894) == 0) W32(m + mo::kExtraModels + 16, 0);
  if (R16(m + 1892) == 0) W32(m + mo::kExtraModels + 20, 0);
  if (R16(m + 1886) == 0) {
    W32(m + mo::kExtraModels + 8, 0);
    W32(m + mo::kExtraModels + 12, 0);
  }
  {
    const u32 site = sites.At(17);
    for (u32 i = 0; i < 6; ++i) CallArgs(c, site, game::kPrepare, {R32(m + mo::kExtraModels + 4 * i)});
  }
  call(sites.At(18), 0x0013e3d8, {m});
  for (u32 k = 7; k <= 10; ++k) call(sites.At(19), game::kAnchorPoint, {m + mo::kAnchorVectors + 16 * (k - 7), m, k});
  call(sites.At(20), 0x00142c28, {m + mo::kRoutineTimers});
  call(sites.At(21), 0x00142c28, {m + mo::kRoutineTimers + 32});
  {
    const u32 f = R32(m + 1972);
    W32(m + 3208, f);
    W8(m + 3238, FloatAbove(f, kZero) ? 1 : 0);
  }
  W32(m + mo::kToggleFireHook, 0);
  W32(m + mo::kToggleShotHook, 0);
  call(sites.At(22), game::kSubReset, {m + mo::kSubAction});
  W16(m + mo::kEventFlags, 0);
  W16(m + mo::kStatusFlags, 0);
  W16(m + 20, 0);
  W8(m + mo::kPartAction, 0);
  W16(m + mo::kWreckState, 0);
  call(sites.At(23), game::kToggle, {m, R32(m + 1932)});
  call(sites.At(24), 0x00140158, {m, m + mo::kResistNormal});
  W32(m + mo::kArmour, R32(m + mo::kArmourMax));
  W32(m + mo::kEnergy, R32(m + 2880));
  W8(m + mo::kLastBodyPart, R8(body + 4) - 1);
  call(sites.At(25), 0x00147920, {m});
  // Action table and kind routine by machine_kind.
  {
    const u32 kind = R8(m + mo::kKindFlags);
    u32 table = 0x003c8368, routine = 0x00144cc8;
    if (kind == 1 || kind == 2) {
      table = 0x003c8020;
      routine = 0x00144598;
    } else if (kind == 3) {
      table = 0x003c86d8;
      routine = 0x00145178;
    }
    W32(m + mo::kActionTable, table);
    W32(m + mo::kKindRoutine, routine);
    W32(m + mo::kActionEntry, table);
  }
  W32(m + mo::kPosition + 4, 0xc3960000);  // -300.0
  W16(m + mo::kSupportObject, 0xffff);
  W32(m + mo::kPosition, kZero);
  W32(m + mo::kPosition + 8, kZero);
  W32(m + mo::kPosition + 12, kOne);
  W32(m + 96, kZero);
  W32(m + 100, kZero);
  W32(m + 104, kZero);
  W32(m + 108, kOne);
  for (u32 at : {3248u, 3264u, 3184u, 3280u}) {
    W32(m + at, kZero);
    W32(m + at + 4, kZero);
    W32(m + at + 8, kZero);
    W32(m + at + 12, kOne);
  }
  call(sites.At(26), game::kMatrixCopy, {m + mo::kSupportMatrix, game::kBaseMatrix});
  W32(body + 212, 0x40e00000);  // 7.0
  W32(m + mo::kBodyRadius, 0x40e00000);
  call(sites.At(27), game::kMotionStep, {body});
  call(sites.At(28), game::kMatrices, {body});
  {
    const u32 height = R32(m + 1992);
    W32(R32(m + mo::kBodyObject) + 216, height);
    W32(m + 160, 0);
    W32(m + 3244, height);
    W32(m + 3132, 0x40200000);  // 2.5
    W32(m + 164, R32(m + 2952));
    W8(m + mo::kTransitionEnable, 1);
    W32(m + 6168, 0);
    W32(m + 6172, kOne);
    W32(m + mo::kBodyHeight, height);
    W32(m + mo::kImpactGauge, kZero);
    W32(m + mo::kVelocity + 8, 0);
    W32(m + mo::kVelocity + 4, 0);
    W32(m + mo::kVelocity, 0);
    W32(m + 6160, 0);
    W32(m + 6164, kOne);
  }
  call(sites.At(29), 0x00141910, {R32(m + mo::kExtraModels), R32(m + 1936)});
  call(sites.At(30), 0x00141910, {R32(m + mo::kExtraModels + 4), R32(m + 1940)});
  call(sites.At(31), 0x0014b708, {m + mo::kGroupAttachmentA, R8(m + 2870)});
  call(sites.At(32), 0x0014b708, {m + mo::kGroupAttachmentB, R8(m + 2871)});
  {
    const u32 site = sites.At(33);
    if (R8(m + mo::kAnchorFlag) != 0)
      CallArgs(c, site, 0x0014b7e0, {m + mo::kGroupAttachmentB, m + mo::kGroupAttachmentA});
  }
  call(sites.At(34), 0x001419b0, {m + mo::kAnchorGroups, m, m + mo::kAnchors + 80 * 12, m + mo::kGroupAttachmentA});
  call(sites.At(35), 0x001419b0,
       {m + mo::kAnchorGroups + 480, m, m + mo::kAnchors + 80 * 13, m + mo::kGroupAttachmentA});
  {
    const u32 site = sites.At(36);
    for (u32 i = 0; i < R8(m + mo::kGroupACount); ++i) {
      CallArgs(c, site, 0x001419b0,
               {m + mo::kAnchorGroupsA + 480 * i, m, m + mo::kAnchors + 80 * (14 + i), m + mo::kGroupAttachmentB});
    }
  }
  {
    const u32 site = sites.At(37);
    for (u32 i = 0; i < R8(m + mo::kGroupBCount); ++i) {
      CallArgs(c, site, 0x001419b0,
               {m + mo::kAnchorGroupsB + 480 * i, m, m + mo::kAnchors + 80 * (20 + i), m + mo::kGroupAttachmentB});
    }
  }
  // The three channel sounds, from the current machine's sound table, at volume 0 and with the
  // priority word 0 (the play routine's default priority).
  {
    const u32 sounds = R32(R32(game::kCurrentMachine) + 1988);
    const u32 first = static_cast<u32>(static_cast<i32>(static_cast<i16>(R16(sounds))));
    c.fpr[12] = R32(0x0043dadc);
    call(sites.At(38), game::kChannelSound, {m, 0, first, 0, 0});
    const u32 second = static_cast<u32>(static_cast<i32>(static_cast<i16>(R16(sounds + 14))));
    c.fpr[12] = R32(0x0043dadc);
    call(sites.At(39), game::kChannelSound, {m, 5, second, 0, 0});
    c.fpr[12] = R32(0x0043dadc);
    call(sites.At(40), game::kChannelSound, {m, 1, 3, 0, 0});
  }
  // The effect instances on anchors 22 and 23.
  {
    const u32 site_a = sites.At(41), site_b = sites.At(42), site_c = sites.At(43), site_d = sites.At(44);
    const u32 effect = R8(m + mo::kMask7Kind);
    const u32 anchor22 = m + mo::kAnchors + 80 * 22, anchor23 = m + mo::kAnchors + 80 * 23;
    if (effect == 2) {
      CallArgs(c, site_a, game::kKindEffect, {m + mo::kAnchorEffects, m, anchor22, R8(m + 2875)});
    } else if (effect < 2) {
      if (R32(m + 1944) != 0) {
        CallArgs(c, site_b, game::kEffect, {m + mo::kAnchorEffects, m, anchor22, R8(m + 2873)});
      } else if (R8(R32(m + 1904) + 136) == 2) {
        CallArgs(c, site_c, game::kEffect, {m + mo::kAnchorEffects, m, anchor22, R8(m + 2873)});
        CallArgs(c, site_d, game::kEffect, {m + mo::kAnchorEffects + 128, m, anchor23, R8(m + 2873)});
      }
    }
  }
  call(sites.At(45), game::kEnterState, {m, 0});
  frame.Leave();
  PutArgs(c, {m});
  lifted::TailCall(c, game::kStates);
}

// ============================================================================================
// Build steps: models, lock-on, anchor effects and anchor vectors
// ============================================================================================

// Prepares model a0 (0: nothing): every part without motion, on channel 0, one frame; motion 0
// started and stepped once.
void F_00141820(lifted::Context& c) {
  const u32 model = Lo(c, kA0);
  if (model == 0) return;
  Frame frame(c, 16);
  const u32 count = R16(model + 4);
  for (u32 i = 0; i < count; ++i) {
    const u32 part = R32(model + 160) + 256 * i;
    W8(part + 185, 255);
    W8(part + 186, 1);
    W16(part + 190, 1);
  }
  CallArgs(c, game::kPrepare + 8, game::kStartMotion, {model, 0, 0});
  frame.Leave();
  PutArgs(c, {model});
  lifted::TailCall(c, game::kMotionStep);
}

// Clears and resets the lock-on state at a0 + 240; v0 = 2.
void F_001418B8(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  Frame frame(c, 16);
  CallArgs(c, game::kLockOnReset + 8, game::kFill, {m + mo::kLockOn, 0, 1600});
  CallArgs(c, game::kLockOnReset + 16, game::kLockReset, {m + mo::kLockOn});
  W32(m + mo::kLockOn + 40, 2);
  W32(m + mo::kLockOn + 44, R32(m + mo::kPlayer));
  Set(c, kV0, 2);
}

// Poses model a0 at the origin and starts motion 0 when the part descriptor a1 asks for it (its
// byte +129 is 1); a model address of 0 is left alone.
void F_00141910(lifted::Context& c) {
  const u32 model = Lo(c, kA0), desc = Lo(c, kA1);
  if (desc == 0 || R8(desc + 129) != 1 || model == 0) return;
  W32(model + 32, kZero);
  W32(model + 36, kZero);
  W32(model + 40, kZero);
  W32(model + 44, kOne);
  W32(model + 16, kZero);
  W32(model + 20, kZero);
  W32(model + 24, kZero);
  W32(model + 28, kOne);
  const u32 count = R16(model + 4);
  for (u32 i = 0; i < count; ++i) {
    const u32 part = R32(model + 160) + 256 * i;
    W8(part + 186, 1);
    W8(part + 185, 255);
  }
  PutArgs(c, {model, 0, 1});
  lifted::TailCall(c, game::kStartMotion);
}

// An effect group a0 on anchor a2 from attachment a3.
void F_001419B0(lifted::Context& c) {
  const u32 group = Lo(c, kA0), mount = Lo(c, kA2), attachment = Lo(c, kA3);
  PutArgs(c, {group, attachment, R32(mount + 64), mount});
  lifted::TailCall(c, 0x0014b818);
}

// An effect instance a0 on anchor a2 from the attachment of effect type a3.
void F_001419C8(lifted::Context& c) {
  const u32 effect = Lo(c, kA0), m = Lo(c, kA1), mount = Lo(c, kA2), type = Lo(c, kA3);
  Frame frame(c, 16);
  CallArgs(c, game::kEffect + 8, game::kProfile, {m + mo::kScratchAttachment, type});
  frame.Leave();
  PutArgs(c, {effect, m + mo::kScratchAttachment, R32(mount + 64), mount});
  lifted::TailCall(c, 0x0014bb50);
}

// The same with the instance kind type + 1 and the anchor passed on in t0.
void F_00141A20(lifted::Context& c) {
  const u32 effect = Lo(c, kA0), m = Lo(c, kA1), mount = Lo(c, kA2), type = Lo(c, kA3);
  Frame frame(c, 16);
  CallArgs(c, game::kKindEffect + 8, game::kProfile, {m + mo::kScratchAttachment, type});
  frame.Leave();
  PutArgs(c, {effect, (type + 1) & 0xffff, m + mo::kScratchAttachment, R32(mount + 64), mount});
  lifted::TailCall(c, 0x0014bbf0);
}

// The point of anchor a2 of machine a1 in the frame of body part 21, into a0 (w = 1.0).
void F_00141A88(lifted::Context& c) {
  const u32 out = Lo(c, kA0), m = Lo(c, kA1), k = Lo(c, kA2);
  const u32 anchor = m + mo::kAnchors + 80 * k;
  Frame frame(c, 112);
  const u32 v1 = frame.Sp(), v2 = frame.Sp() + 16, t = frame.Sp() + 32;
  CallArgs(c, game::kAnchorPoint + 8, game::kTransform, {v1, R32(anchor + 64), anchor + 48});
  CallArgs(c, game::kAnchorPoint + 16, game::kTranspose, {t, R32(m + mo::kBodyParts) + 5440});
  CallArgs(c, game::kAnchorPoint + 24, game::kVectorSub, {v2, v1, t + 48});
  CallArgs(c, game::kAnchorPoint + 32, game::kTransform, {out, t, v2});
  W32(out + 12, kOne);
}

// ============================================================================================
// Sub-action driver and free-energy period
// ============================================================================================

// One frame of the sub-action record a1 of machine a0.
void F_00141B20(lifted::Context& c) {
  const u32 m = Lo(c, kA0), r = Lo(c, kA1);
  Frame frame(c, 16);
  const u32 phase = R16(r + 2), frames = R16(r + 4);
  const u32 held = R16(m + mo::kButtonsHeld), pressed = R16(m + mo::kButtonsPressed);
  const bool sub_button = (pressed & R16(Mask(m, 13))) != 0;
  bool skip_button = false, skip_end = false;
  if (R32(r + 24) != 0) {
    const i16 free_frames = static_cast<i16>(R16(r + 24));
    if (free_frames > 0) {
      W16(m + mo::kFrameFlags, R16(m + mo::kFrameFlags) | 0x40);
      const i16 left = static_cast<i16>(free_frames - 1);
      W16(r + 24, static_cast<u32>(left));
      if (left <= 0) {
        W16(r + 24, 0);
        W32(m + mo::kEnergy, 0);
        W16(r + 26, R16(m + mo::kEnergyLockLength));
      }
    } else {
      W16(m + mo::kFrameFlags, R16(m + mo::kFrameFlags) | 0x80);
      const i16 left = static_cast<i16>(R16(r + 26) - 1);
      W16(r + 26, static_cast<u32>(left));
      if (left <= 0) {
        W16(r + 24, 0);
        W16(r + 26, 0);
        W16(m + mo::kEventFlags, R16(m + mo::kEventFlags) | 0x4);
      }
    }
  } else if ((R16(m + mo::kEventFlags) & 0x4) == 0 && (R64(m + mo::kKindFlags) & 0x200000u) != 0 &&
             (held & R16(Mask(m, 11))) != 0 && (held & R16(Mask(m, 10))) != 0 && sub_button) {
    W16(r + 24, R16(m + mo::kFreeEnergyLength));
    skip_button = true;
  }
  if (!skip_button && (R64(m + mo::kKindFlags) & 0x100000u) != 0 && sub_button && R16(r) == 0) {
    CallArgs(c, game::kTimed + 8, game::kTriple, {r, 1});
    skip_end = true;
  }
  if (!skip_end && R16(r) == 3 &&
      ((R16(m + mo::kEventFlags) & 0x4) != 0 || static_cast<i16>(R16(m + mo::kEnergyLock)) > 0 || sub_button)) {
    CallArgs(c, game::kTimed + 16, game::kActionEnd, {m});
  }
  const i16 state = static_cast<i16>(R16(r));
  if (state >= 0) CallArgs(c, game::kTimed + 24, R32(0x003c7ff0 + 4 * static_cast<u32>(state)), {m, r});
  if (R16(r + 2) == phase && R16(r + 4) == frames) W16(r + 4, frames + 1);
}

// The sub-action record a0 reset: state 0, both counters 0.
void F_00141D20(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  Frame frame(c, 16);
  CallArgs(c, game::kSubReset + 8, game::kTriple, {r, 0});
  W16(r + 26, 0);
  W16(r + 24, 0);
}

// Sets state a1 of the sub-action record a0.
void F_00141D50(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  W16(r, Lo(c, kA1));
  W16(r + 4, 0);
  W16(r + 2, 0);
}

// A state routine with nothing to do.
void F_00141D60(lifted::Context&) {}

// The state that plays sound 11 once and requests body motion 62 every call, then sets state 2.
void F_00141D68(lifted::Context& c) {
  const u32 m = Lo(c, kA0), r = Lo(c, kA1);
  Frame frame(c, 16);
  if (R16(r + 2) == 0) {
    c.fpr[12] = FloatFromInt(R32(0x00429954));
    CallArgs(c, game::kToState2 + 8, game::kSoundAt, {m, 11, R32(0x00429924)});
    W16(r + 2, R16(r + 2) + 1);
  }
  CallArgs(c, game::kToState2 + 16, game::kMaskMotion, {R32(m + mo::kBodyObject), 16, 62, 10, 0});
  if (Lo(c, kV0) == 0) {
    Set(c, kV0, 0);
    return;
  }
  frame.Leave();
  PutArgs(c, {r, 2});
  lifted::TailCall(c, game::kTriple);
}

// ============================================================================================
// Charge-and-release sub-action
// ============================================================================================

constexpr u32 kNinety = 0x42b40000;

// The charge state, one frame: the two charge objects spawned on its first frame and kept on
// anchors 18 and 19 with the rising ratio, the cancel tests, the sound at frame 30, body motion
// 62 at frame 60 and the release at frame 90. A charge object word of 0 (nothing spawned) is not
// placed.
void F_00141DF8(lifted::Context& c) {
  const u32 m = Lo(c, kA0), r = Lo(c, kA1);
  Frame frame(c, 16);
  if (R16(r + 4) == 0) {
    const u32 p = R32(m + 1900);
    CallArgs(c, game::kCharge + 8, game::kSpawnAtAnchor, {m, R8(p + 165), 18});
    W32(r + 8, Lo(c, kV0));
    CallArgs(c, game::kCharge + 16, game::kSpawnAtAnchor, {m, R8(p + 166), 19});
    W32(r + 12, Lo(c, kV0));
  }
  const u32 current = R32(game::kCurrentMachine);
  if ((R16(m + mo::kEventFlags) & 0x4) != 0 || RS16(m + mo::kEnergyLock) > 0 ||
      RS32(m + mo::kEnergy) < RS32(current + 2904)) {
    CallArgs(c, game::kCharge + 24, game::kTriple, {r, 4});
    return;
  }
  if (R16(r + 4) == 60) CallArgs(c, game::kCharge + 32, game::kMaskMotion, {R32(m + mo::kBodyObject), 128, 62, 25, 0});
  const u32 ratio = FloatDiv(FloatFromInt(static_cast<u32>(RS16(r + 4) + 1)), kNinety);
  if (R32(r + 8) != 0) {
    c.fpr[12] = ratio;
    CallArgs(c, game::kCharge + 40, game::kPlaceAtAnchor, {m, 18, R32(r + 8)});
  }
  if (R32(r + 12) != 0) {
    c.fpr[12] = ratio;
    CallArgs(c, game::kCharge + 48, game::kPlaceAtAnchor, {m, 19, R32(r + 12)});
  }
  if (R16(r + 4) == 30) {
    c.fpr[12] = FloatFromInt(R32(0x00429958));
    CallArgs(c, game::kCharge + 56, game::kSoundAt, {m, 12, R32(0x00429928)});
  }
  if (R16(m + mo::kSubAction) != 2 || R16(m + mo::kSubAction + 4) != 90) return;
  if (R16(m + mo::kActionState) == 14) CallArgs(c, game::kCharge + 64, game::kEquipmentAway, {m});
  CallArgs(c, game::kCharge + 72, game::kUseEnergy, {m, R32(current + 2904)});
  CallArgs(c, game::kCharge + 80, game::kEnterState, {m, 16});
  c.fpr[12] = FloatFromInt(R32(0x0042995c));
  CallArgs(c, game::kCharge + 88, game::kSoundAt, {m, 2, R32(0x0042992c)});
  c.fpr[12] = FloatFromInt(R32(0x00429960));
  CallArgs(c, game::kCharge + 96, game::kChannelSound, {m, 2, 13, R32(0x00429930), 0});
  CallArgs(c, game::kCharge + 104, game::kTriple, {r, 3});
  const u32 strength = IntFromFloat(R32(0x004290b4)) & 0xff;
  const u32 duration = static_cast<u32>(static_cast<i32>(static_cast<i16>(IntFromFloat(R32(0x004290b8)))));
  CallArgs(c, game::kCharge + 112, game::kVibrate, {m, strength, duration});
  const u32 owner = static_cast<u32>(static_cast<i32>(static_cast<i8>(R8(m + mo::kPlayer))));
  CallArgs(c, game::kCharge + 120, game::kSpawnAtMount,
           {R8(R32(m + 1900) + 167), 2, owner, 0, m + mo::kAnchors + 80 * 18, 0, 0});
  W32(r + 16, Lo(c, kV0));
  CallArgs(c, game::kCharge + 128, game::kSpawnAtMount,
           {R8(R32(m + 1900) + 167), 2, owner, 0, m + mo::kAnchors + 80 * 19, 0, 0});
  W32(r + 20, Lo(c, kV0));
}

// v0 = the object a1 spawned at anchor a2 of the machine a0, 0 when none.
void F_001420A0(lifted::Context& c) {
  const u32 m = Lo(c, kA0), id = Lo(c, kA1), k = Lo(c, kA2);
  Frame frame(c, 16);
  const u32 owner = static_cast<u32>(static_cast<i32>(static_cast<i8>(R8(m + mo::kPlayer))));
  CallArgs(c, game::kSpawnAtAnchor + 8, game::kSpawnAtMount, {id, 2, owner, 0, m + mo::kAnchors + 80 * k, 0, 0});
}

// The object a2 placed on anchor a1 of the machine a0 with the ratio f12. Frame: the anchor's
// world matrix W at sp+0.
void F_00142170(lifted::Context& c) {
  const u32 m = Lo(c, kA0), k = Lo(c, kA1), o = Lo(c, kA2), ratio = c.fpr[12];
  Frame frame(c, 80);
  const u32 w = frame.Sp(), d = m + mo::kAnchors + 80 * k;
  CallArgs(c, game::kPlaceAtAnchor + 8, game::kProduct, {w, R32(d + 64), d});
  CallArgs(c, game::kPlaceAtAnchor + 16, game::kCopyQuadword, {o + 128, w + 48});
  CallArgs(c, game::kPlaceAtAnchor + 24, game::kMatrixAngles, {o + 144, w});
  W32(o + 160, ratio);
}

// Marks status bit 0x20 for this frame; v0 = the new status word.
void F_001421D8(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  const u32 v = (R16(m + mo::kStatusFlags) | 0x20) & 0xffff;
  W16(m + mo::kStatusFlags, v);
  Set(c, kV0, v);
}

// The body blended back to motion 0 on masks 128 and 16; state 0 once the second reports done.
void F_001421E8(lifted::Context& c) {
  const u32 m = Lo(c, kA0), r = Lo(c, kA1);
  Frame frame(c, 16);
  CallArgs(c, game::kBlendBack + 8, game::kMaskMotion, {R32(m + mo::kBodyObject), 128, 0, 60, 0});
  CallArgs(c, game::kBlendBack + 16, game::kMaskMotion, {R32(m + mo::kBodyObject), 16, 0, 60, 0});
  if (Lo(c, kV0) != 0) CallArgs(c, game::kBlendBack + 24, game::kTriple, {r, 0});
}

// ============================================================================================
// Toggle part: set-up, driver, switches and default routines
// ============================================================================================

// TogglePartRecord: offsets from the record's start (machine +6240).
namespace tp {
constexpr u32 kSwitchedOn = 0, kKind = 1, kMountCount = 2, kPhase = 8, kFrames = 10, kAlternate = 16;
constexpr u32 kMounts = 32, kOnRoutine = 352, kActiveRoutine = 356, kOffRoutine = 360, kRoutine = 364;
}  // namespace tp

constexpr u32 kToggleDesc = 1932, kToggleMask = 1864, kToggleModelA = 3160, kToggleModelB = 3164;
constexpr u32 kKindSetUps = 0x003c8008;
constexpr u32 kTwelve = 0x41400000, kThirteen = 0x41500000;

// The toggle part record of the machine a0 cleared and set up for the descriptor a1: its kind,
// up to four mounts on the part's two models, then the kind's set-up routine.
void F_00142260(lifted::Context& c) {
  const u32 m = Lo(c, kA0), d = Lo(c, kA1), t = m + mo::kTogglePart;
  Frame frame(c, 16);
  CallSites sites(game::kToggle + 8);
  CallArgs(c, sites.At(0), game::kFill, {t, 0, 384});
  if (d == 0) {
    W8(t + tp::kKind, 5);
    return;
  }
  W8(t + tp::kKind, R8(d + 128));
  if (R8(t + tp::kKind) > 4) {
    W8(t + tp::kKind, 5);
    return;
  }
  W8(t + tp::kMountCount, 0);
  for (const u32 key : {kTwelve, kThirteen}) {
    for (const u32 model : {kToggleModelA, kToggleModelB}) {
      c.fpr[12] = key;
      CallArgs(c, sites.At(1), game::kMountAdd, {t, R32(m + model)});
    }
  }
  const u32 kind = R8(t + tp::kKind);
  CallArgs(c, sites.At(2), R32(kKindSetUps + 4 * kind), {m, t, d, kKindSetUps});
}

// Appends the mount found on the model a1 with the key f12 to the record a0; v0 = 1 if added.
void F_00142350(lifted::Context& c) {
  const u32 t = Lo(c, kA0), model = Lo(c, kA1);
  if (model == 0) {
    Set(c, kV0, 0);
    return;
  }
  const u32 n = R8(t + tp::kMountCount);
  if (n > 3) {
    Set(c, kV0, 0);
    return;
  }
  Frame frame(c, 16);
  CallArgs(c, game::kMountAdd + 8, game::kFindMount, {t + tp::kMounts + 80 * n, model, 0});
  if (Lo(c, kV0) == 0) {
    Set(c, kV0, 0);
    return;
  }
  W8(t + tp::kMountCount, n + 1);
  Set(c, kV0, 1);
}

// One frame of the toggle part record a1 of machine a0: the button switches, then the routine
// runs; v0 = the new phase when the routine changed it, else the frame count after the step.
void F_001423C0(lifted::Context& c) {
  const u32 m = Lo(c, kA0), t = Lo(c, kA1);
  Frame frame(c, 16);
  const i32 p = RS16(t + tp::kPhase), f = RS16(t + tp::kFrames);
  if ((R16(m + mo::kButtonsPressed) & R16(m + kToggleMask)) != 0) {
    if (R8(t + tp::kSwitchedOn) != 0) {
      CallArgs(c, game::kTogglePartDriver + 8, game::kOff, {m, t});
    } else {
      CallArgs(c, game::kTogglePartDriver + 16, game::kOn, {m, t});
    }
  }
  const u32 routine = R32(t + tp::kRoutine);
  if (routine != 0) CallArgs(c, game::kTogglePartDriver + 24, routine, {m, t});
  const i32 phase = RS16(t + tp::kPhase);
  if (phase != p) {
    Set(c, kV0, static_cast<u32>(phase));
    return;
  }
  if (RS16(t + tp::kFrames) == f) {
    W16(t + tp::kFrames, static_cast<u32>(f + 1));
    Set(c, kV0, static_cast<u32>(f + 1));
    return;
  }
  Set(c, kV0, static_cast<u32>(RS16(t + tp::kFrames)));
}

// Switch on: the record's own switch-on routine, or the default one installed.
void F_00142470(lifted::Context& c) {
  const u32 m = Lo(c, kA0), t = Lo(c, kA1);
  Frame frame(c, 16);
  const u32 on = R32(t + tp::kOnRoutine);
  if (on != 0) {
    CallArgs(c, game::kOn + 8, on, {m, t});
    if (Lo(c, kV0) != 0) W8(t + tp::kSwitchedOn, 1);
    return;
  }
  CallArgs(c, game::kOn + 16, game::kSetRoutine142520, {t, 0x001425b8});
  W8(t + tp::kSwitchedOn, 1);
}

// Switch off: the record's own switch-off routine, or the default one installed.
void F_001424C8(lifted::Context& c) {
  const u32 m = Lo(c, kA0), t = Lo(c, kA1);
  Frame frame(c, 16);
  const u32 off = R32(t + tp::kOffRoutine);
  if (off != 0) {
    CallArgs(c, game::kOff + 8, off, {m, t});
    if (Lo(c, kV0) != 0) W8(t + tp::kSwitchedOn, 0);
    return;
  }
  CallArgs(c, game::kOff + 16, game::kSetRoutine142520, {t, 0x00142618});
  W8(t + tp::kSwitchedOn, 0);
}

// Installs the routine a1 in the record a0, its frame count and phase cleared.
void F_00142520(lifted::Context& c) {
  const u32 t = Lo(c, kA0);
  W32(t + tp::kRoutine, Lo(c, kA1));
  W16(t + tp::kFrames, 0);
  W16(t + tp::kPhase, 0);
}

// Motion a1 (a2, a3 handed on) started on both models of the toggle part.
void F_00142530(lifted::Context& c) {
  const u32 m = Lo(c, kA0), a1 = Lo(c, kA1), a2 = Lo(c, kA2), a3 = Lo(c, kA3);
  Frame frame(c, 16);
  CallArgs(c, game::kBoth + 8, game::kMotionStart, {R32(m + kToggleModelA), a1, a2, a3});
  CallArgs(c, game::kBoth + 16, game::kMotionStart, {R32(m + kToggleModelB), a1, a2, a3});
}

// v0 = non-zero when the motion of the toggle part's second model has finished (1 without it).
void F_00142590(lifted::Context& c) {
  const u32 model = R32(Lo(c, kA0) + kToggleModelB);
  if (model == 0) {
    Set(c, kV0, 1);
    return;
  }
  Frame frame(c, 16);
  CallArgs(c, game::kDone + 8, game::kChannel0Finished, {model});
}

// The default switch-on routine: motion 1 on both models until it has finished, then the
// record's active routine installed.
void F_001425B8(lifted::Context& c) {
  const u32 m = Lo(c, kA0), t = Lo(c, kA1);
  Frame frame(c, 16);
  CallArgs(c, game::kDefaultOn + 8, game::kBoth, {m, 1, 10, 0});
  CallArgs(c, game::kDefaultOn + 16, game::kDone, {m});
  if (Lo(c, kV0) == 0) {
    Set(c, kV0, 0);
    return;
  }
  CallArgs(c, game::kDefaultOn + 24, game::kSetRoutine142520, {t, R32(t + tp::kActiveRoutine)});
}

// The default switch-off routine: both hook words cleared, motion 2 until it has finished, then
// no routine.
void F_00142618(lifted::Context& c) {
  const u32 m = Lo(c, kA0), t = Lo(c, kA1);
  Frame frame(c, 16);
  W32(m + mo::kToggleFireHook, 0);
  W32(m + mo::kToggleShotHook, 0);
  CallArgs(c, game::kDefaultOff + 8, game::kBoth, {m, 2, 10, 0});
  CallArgs(c, game::kDefaultOff + 16, game::kDone, {m});
  if (Lo(c, kV0) == 0) {
    Set(c, kV0, 0);
    return;
  }
  CallArgs(c, game::kDefaultOff + 24, game::kSetRoutine142520, {t, 0});
}

// ============================================================================================
// Toggle part chains: thrust, volley and twin shot
// ============================================================================================

// Thrust set-up: the thrust effect and its two sets at mounts 0 and 1, the chain's routine
// words, the idle routine installed.
void F_00142680(lifted::Context& c) {
  const u32 m = Lo(c, kA0), t = Lo(c, kA1), d = Lo(c, kA2), a3 = Lo(c, kA3);
  Frame frame(c, 16);
  CallArgs(c, game::kThrustSetUp + 8, 0x0014b708, {m + 9024, R8(d + 129), d, a3});
  for (u32 i = 0; i < 2; ++i) {
    const u32 mount = t + tp::kMounts + 80 * i;
    CallArgs(c, game::kThrustSetUp + 16 + 8 * i, 0x0014b818, {m + 10240 + 480 * i, m + 9024, R32(mount + 64), mount});
  }
  W32(t + tp::kOnRoutine, 0x00142740);
  W32(t + tp::kActiveRoutine, game::kThrust);
  W32(t + tp::kOffRoutine, 0x001428c0);
  CallArgs(c, game::kThrustSetUp + 32, game::kSetRoutine142520, {t, game::kThrustIdle});
}

// Thrust idle: the part counts as switched off.
void F_00142738(lifted::Context& c) { W8(Lo(c, kA1) + tp::kSwitchedOn, 0); }

// Thrust switch-on: pays the current machine's thrust cost, restarts the two effect sets and
// installs the thrust; v0 = 1, or 0 when the energy was refused.
void F_00142740(lifted::Context& c) {
  const u32 m = Lo(c, kA0), t = Lo(c, kA1);
  Frame frame(c, 16);
  CallArgs(c, game::kThrustOn + 8, game::kUseEnergy, {m, R32(R32(game::kCurrentMachine) + 2912)});
  if (Lo(c, kV0) == 0) {
    Set(c, kV0, 0);
    return;
  }
  CallArgs(c, game::kThrustOn + 16, game::kAttachmentReset, {m + 10240});
  CallArgs(c, game::kThrustOn + 24, game::kFollower, {m + 10720, m + 10240});
  CallArgs(c, game::kThrustOn + 32, game::kSetRoutine142520, {t, game::kThrust});
  Set(c, kV0, 1);
}

// One thrust frame: the sound and the cap on the first, then the push while the frame count
// allows it, the status bit, the push by kind, and the idle routine once the time is over.
void F_001427B8(lifted::Context& c) {
  const u32 m = Lo(c, kA0), t = Lo(c, kA1);
  Frame frame(c, 16);
  u32 push = 0;
  if (R16(t + tp::kPhase) == 0) {
    c.fpr[12] = FloatFromInt(R32(0x004299ac));
    CallArgs(c, game::kThrust + 8, game::kSoundAt, {m, 50, R32(0x004299a8)});
    W16(t + tp::kPhase, R16(t + tp::kPhase) + 1);
    push = R32(m + 3016);
  } else {
    push = static_cast<i32>(R8(m + 2106)) < RS16(t + tp::kFrames) ? kZero : R32(m + 3012);
  }
  W16(m + mo::kStatusFlags, R16(m + mo::kStatusFlags) | 0x40);
  const u32 kind = R8(t + tp::kKind);
  if (kind == 0) {
    c.fpr[12] = push;
    c.fpr[13] = R32(m + 3016);
    CallArgs(c, game::kThrust + 16, game::kAccelerate, {m, 5});
  } else if (kind == 1) {
    c.fpr[12] = push;
    c.fpr[13] = R32(m + 3016);
    CallArgs(c, game::kThrust + 24, game::kVerticalToward, {m, t});
  }
  if (static_cast<i32>(R8(m + 2107)) < RS16(t + tp::kFrames)) {
    CallArgs(c, game::kThrust + 32, game::kSetRoutine142520, {t, game::kThrustIdle});
    Set(c, kV0, 1);
    return;
  }
  Set(c, kV0, 0);
}

// Thrust switch-off: refused, v0 = 0.
void F_001428C0(lifted::Context& c) { Set(c, kV0, 0); }

constexpr u32 kToggleWeapon = 2736;

// Volley set-up: the armed routine as the active one, the idle routine installed.
void F_001428C8(lifted::Context& c) {
  const u32 t = Lo(c, kA1);
  Frame frame(c, 16);
  W32(t + tp::kActiveRoutine, game::kVolleyArmed);
  CallArgs(c, game::kVolleySetUp + 8, game::kSetRoutine142520, {t, 0x001428e8});
}

// Volley idle: no fire hook, the armed routine as the active one.
void F_001428E8(lifted::Context& c) {
  W32(Lo(c, kA0) + mo::kToggleFireHook, 0);
  W32(Lo(c, kA1) + tp::kActiveRoutine, game::kVolleyArmed);
}

// Volley armed: on its first frame the fire hook is armed.
void F_00142900(lifted::Context& c) {
  const u32 m = Lo(c, kA0), t = Lo(c, kA1);
  if (R16(t + tp::kPhase) != 0) return;
  W16(t + tp::kPhase, 1);
  W32(m + mo::kToggleFireHook, game::kVolleyHook);
}

// Volley reload: the armed routine again once the reload frames have passed.
void F_00142928(lifted::Context& c) {
  const u32 m = Lo(c, kA0), t = Lo(c, kA1);
  if (static_cast<i32>(R8(m + kToggleWeapon + 11)) >= RS16(t + tp::kFrames)) return;
  Frame frame(c, 16);
  CallArgs(c, game::kVolleyReload + 8, game::kSetRoutine142520, {t, game::kVolleyArmed});
}

// The volley fire hook: one object from every mount at the locked-on targets in turn, as long as
// uses are granted; the hook cleared and the reload installed; v0 = 0. Frame: the lock-on
// iterator at sp+0.
void F_00142958(lifted::Context& c) {
  const u32 m = Lo(c, kA0), t = m + mo::kTogglePart;
  Frame frame(c, 32);
  const u32 it = frame.Sp();
  u32 target = 0;
  bool cleared = false;
  for (u32 j = 0; j < R8(t + tp::kMountCount); ++j) {
    if (target == 0) {
      CallArgs(c, game::kVolleyHook + 8, game::kCursorSetUp, {it, m + mo::kLockOn});
      CallArgs(c, game::kVolleyHook + 16, game::kCursorStep, {it});
      if (Lo(c, kV0) == 0) {
        W32(m + mo::kToggleFireHook, 0);
        cleared = true;
        break;
      }
      target = R32(R32(it + 4));
    }
    CallArgs(c, game::kVolleyHook + 24, game::kPay, {m, m + kToggleWeapon});
    if (Lo(c, kV0) == 0) break;
    const u32 owner = static_cast<u32>(static_cast<i32>(static_cast<i8>(R8(m + mo::kPlayer))));
    CallArgs(c, game::kVolleyHook + 32, game::kSpawnAtMount,
             {static_cast<u32>(RS16(m + kToggleWeapon + 20)), 2, owner, m + kToggleWeapon + 44,
              t + tp::kMounts + 80 * j, 0, target});
    CallArgs(c, game::kVolleyHook + 40, game::kCursorStep, {it});
    target = Lo(c, kV0) != 0 ? R32(R32(it + 4)) : 0;
  }
  if (!cleared) W32(m + mo::kToggleFireHook, 0);
  CallArgs(c, game::kVolleyHook + 48, game::kSetRoutine142520, {t, game::kVolleyReload});
  Set(c, kV0, 0);
}

// Twin-shot set-up: the armed routine as the active one, the idle routine installed.
void F_00142A60(lifted::Context& c) {
  const u32 t = Lo(c, kA1);
  Frame frame(c, 16);
  W32(t + tp::kActiveRoutine, game::kTwinArmed);
  CallArgs(c, game::kTwinSetUp + 8, game::kSetRoutine142520, {t, 0x00142a80});
}

// Twin-shot idle: no shot hook, the armed routine as the active one.
void F_00142A80(lifted::Context& c) {
  W32(Lo(c, kA0) + mo::kToggleShotHook, 0);
  W32(Lo(c, kA1) + tp::kActiveRoutine, game::kTwinArmed);
}

// Twin-shot armed: on its first frame the shot hook is armed, mount 0 first.
void F_00142A98(lifted::Context& c) {
  const u32 m = Lo(c, kA0), t = Lo(c, kA1);
  if (R16(t + tp::kPhase) != 0) return;
  W16(t + tp::kPhase, 1);
  W32(m + mo::kToggleShotHook, game::kTwinHook);
  W32(t + tp::kAlternate, 0);
}

// The twin-shot hook: one shot from the mount in turn when a use is granted; v0 = the shot
// routine's, 0 without a use.
void F_00142AC8(lifted::Context& c) {
  const u32 m = Lo(c, kA0), passed = Lo(c, kA1), t = m + mo::kTogglePart;
  Frame frame(c, 16);
  CallArgs(c, game::kTwinHook + 8, game::kPay, {m, m + kToggleWeapon});
  if (Lo(c, kV0) == 0) {
    Set(c, kV0, 0);
    return;
  }
  const u32 old = R32(t + tp::kAlternate), id = R16(m + kToggleWeapon + 20);
  W32(t + tp::kAlternate, (old & 1) ^ 1);
  CallArgs(c, game::kTwinHook + 16, 0x001399e8, {m, id, t + tp::kMounts + 80 * (old & 1), passed, R8(m + 2105)});
}

// ============================================================================================
// Event-script triggers and routine timer records
// ============================================================================================

// Starts the script (block +110) of the stage record the body stands on; v0 = its id or 0.
void F_00142B58(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  const u32 index = R16(R32(m + mo::kBodyObject) + 280);
  if (index == 0xffff) {
    Set(c, kV0, 0);
    return;
  }
  const u32 r = R32(game::kObjectTableWord) + 384 * index;
  if (r == 0) {
    Set(c, kV0, 0);
    return;
  }
  const u32 id = static_cast<u32>(static_cast<i32>(static_cast<i16>(R16(R32(r + 188) + 110))));
  if (id == 0) {
    Set(c, kV0, 0);
    return;
  }
  Frame frame(c, 16);
  CallArgs(c, game::kStoodOnScript + 8, game::kScriptStart, {id, r});
  Set(c, kV0, id);
}

// Starts the script (block +100) of script_record; v0 = its id unless it already runs, else 0.
void F_00142BC0(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  const u32 r = R32(m + mo::kScriptRecord);
  if (R16(m + mo::kActionState) == 16 || r == 0) {
    Set(c, kV0, 0);
    return;
  }
  const u32 id = static_cast<u32>(static_cast<i32>(static_cast<i16>(R16(R32(r + 188) + 100))));
  if (id == 0) {
    Set(c, kV0, 0);
    return;
  }
  Frame frame(c, 16);
  CallArgs(c, game::kScriptOnPress + 8, game::kScriptStart, {id, R32(m + mo::kScriptRecord)});
  Set(c, kV0, V0(c) < 0 ? 0 : id);
}

// Empties the routine timer record a0.
void F_00142C28(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  W32(r + 8, 0);
  W16(r, 0);
  W16(r + 2, 0);
  W32(r + 4, 0);
}

// One frame of the routine timer record a1 of machine a0.
void F_00142C40(lifted::Context& c) {
  const u32 m = Lo(c, kA0), r = Lo(c, kA1);
  const u32 routine = R32(r + 8);
  if (routine == 0) return;
  Frame frame(c, 16);
  const u32 phase = R16(r);
  CallArgs(c, game::kTimerStep + 8, routine, {m, r, R32(r + 4)});
  if (R32(r + 8) != routine || R16(r) != phase) return;
  W16(r + 2, R16(r + 2) + 1);
}

// ============================================================================================
// Body motion restart, part aiming, angles from a matrix
// ============================================================================================

// The body motion channels of mask a2 stopped on every part they drive, then restarted on the
// motion of body part a1 (a3 handed on); v0 = the motion set-up's.
void F_00142CB0(lifted::Context& c) {
  const u32 m = Lo(c, kA0), index = Lo(c, kA1), mask = Lo(c, kA2), value = Lo(c, kA3);
  const u32 body = R32(m + mo::kBodyObject), parts = R32(m + mo::kBodyParts);
  const u32 n = R16(body + 4);
  for (u32 i = 0; i < n; ++i) {
    const u32 part = parts + 256 * i;
    if ((R8(part + 186) & mask) != 0) {
      W8(part + 184, 0);
      W8(part + 185, 255);
    }
  }
  const u32 p = parts + 256 * index;
  Frame frame(c, 16);
  CallArgs(c, game::kHandBack + 8, game::kMotionAt, {body, mask, R8(p + 185), R16(p + 188), value, R8(p + 187)});
}

constexpr u32 k180 = 0x43340000;

// The three rotation angles (X, Y, Z at a0) of the matrix a1, each wrapped into its range.
// Frame: the copy M at sp+0, the unit vector at sp+64, the transformed axis at sp+80.
void F_00142D18(lifted::Context& c) {
  const u32 out = Lo(c, kA0), source = Lo(c, kA1);
  Frame frame(c, 112);
  const u32 mat = frame.Sp(), v = mat + 64, d = mat + 80;
  CallArgs(c, game::kAngles142D18 + 8, game::kMatrixCopy, {mat, source});
  for (u32 i = 0; i < 4; ++i) W32(mat + 48 + 4 * i, kZero);
  W32(v, kOne);
  W32(v + 4, kZero);
  W32(v + 8, kZero);
  W32(v + 12, kZero);
  CallArgs(c, game::kAngles142D18 + 16, game::kTransform, {d, mat, v});
  c.fpr[12] = R32(d + 8);
  c.fpr[13] = R32(d);
  CallFrom(c, game::kAngles142D18 + 24, game::kAtan2);
  W32(out + 4, FloatNeg(c.fpr[0]));
  const u32 dx = R32(d), dz = R32(d + 8);
  const u32 h = FloatSqrt(FloatAdd(FloatMul(dx, dx), FloatMul(dz, dz)));
  c.fpr[12] = R32(d + 4);
  c.fpr[13] = h;
  CallFrom(c, game::kAngles142D18 + 32, game::kAtan2);
  W32(out + 8, c.fpr[0]);
  c.fpr[12] = FloatNeg(R32(out + 4));
  CallArgs(c, game::kAngles142D18 + 40, game::kRotateY, {mat, mat});
  c.fpr[12] = FloatNeg(R32(out + 8));
  CallArgs(c, game::kAngles142D18 + 48, game::kRotZ, {mat, mat});
  W32(v, kZero);
  W32(v + 4, kZero);
  W32(v + 8, kOne);
  W32(v + 12, kZero);
  CallArgs(c, game::kAngles142D18 + 56, game::kTransform, {d, mat, v});
  c.fpr[12] = FloatNeg(R32(d + 4));
  c.fpr[13] = R32(d + 8);
  CallFrom(c, game::kAngles142D18 + 64, game::kAtan2);
  W32(out, c.fpr[0]);
  for (u32 k = 0; k < 3; ++k) {
    const u32 at = out + 4 * k, bounds = 0x0043dae0 + 16 * k;
    u32 a = R32(at);
    if (FloatAbove(a, R32(bounds))) {
      do {
        a = FloatSub(a, R32(bounds + 4));
      } while (FloatAbove(a, R32(bounds)));
      W32(at, a);
    }
    a = R32(at);
    if (FloatAbove(R32(bounds + 8), a)) {
      do {
        a = FloatAdd(a, R32(bounds + 12));
      } while (FloatAbove(R32(bounds + 8), a));
      W32(at, a);
    }
  }
}

// Part a0 aimed at the point a2 in the frame of part a1's node matrix, the up reference fixed,
// within the limits a3 (degrees); f12 = easing divisor, f13 = extra pitch in degrees.
void F_00142FC0(lifted::Context& c) {
  const u32 aimed = Lo(c, kA0), reference = Lo(c, kA1), point = Lo(c, kA2), limits = Lo(c, kA3);
  const u32 divisor = c.fpr[12], pitch = c.fpr[13];
  Frame frame(c, 96);
  const u32 a = frame.Sp(), lim = a + 64;
  for (u32 i = 0; i < 4; ++i) W32(lim + 4 * i, FloatDiv(FloatMul(R32(limits + 4 * i), R32(0x0043db10)), k180));
  CallArgs(c, game::kAimJoint + 8, 0x0015f698, {a, reference + 64, aimed + 128, point, lim});
  c.fpr[12] = FloatDiv(FloatMul(pitch, R32(0x0043db14)), k180);
  CallArgs(c, game::kAimJoint + 16, 0x0015c6c8, {a, a});
  c.fpr[12] = divisor;
  CallArgs(c, game::kAimJoint + 24, 0x0015cad0, {aimed + 144, a});
}

// Part a0 aimed at the point a3 in the frame of the matrix a1, the up reference a2, within the
// limits t0 (degrees); f12 = easing divisor, f13 = extra pitch in degrees.
void F_001431E0(lifted::Context& c) {
  const u32 aimed = Lo(c, kA0), reference = Lo(c, kA1), up = Lo(c, kA2), point = Lo(c, kA3);
  const u32 limits = Lo(c, kT0);
  const u32 divisor = c.fpr[12], pitch = c.fpr[13];
  Frame frame(c, 96);
  const u32 a = frame.Sp(), lim = a + 64;
  for (u32 i = 0; i < 4; ++i) W32(lim + 4 * i, FloatDiv(FloatMul(R32(limits + 4 * i), R32(0x0043db18)), k180));
  CallArgs(c, game::kAimPart + 8, game::kAimingFrame, {a, reference, up, aimed + 128, point, lim});
  c.fpr[12] = FloatDiv(FloatMul(pitch, R32(0x0043db1c)), k180);
  CallArgs(c, game::kAimPart + 16, 0x0015c6c8, {a, a});
  c.fpr[12] = divisor;
  CallArgs(c, game::kAimPart + 24, 0x0015cad0, {aimed + 144, a});
}

// The aiming frame (rows 0-2 of a0) of the pivot a3 towards the aim point t0 in the frame of
// the matrix a1 with the up reference a2, limited by the four radians at t1 unless t1 is 0.
// Frame: W at sp+0, the transpose R at sp+16, D at sp+80, V at sp+96, S at sp+112.
void F_00143088(lifted::Context& c) {
  const u32 out = Lo(c, kA0), mat = Lo(c, kA1), up = Lo(c, kA2), pivot = Lo(c, kA3);
  const u32 target = Lo(c, kT0), limits = Lo(c, lifted::kT1);
  Frame frame(c, 128);
  const u32 w = frame.Sp(), r = w + 16, d = w + 80, v = w + 96, s = w + 112;
  const u32 row0 = out, row1 = out + 16, row2 = out + 32;
  CallArgs(c, game::kAimingFrame + 8, game::kTransform, {w, mat, pivot});
  CallArgs(c, game::kAimingFrame + 16, game::kTranspose, {r, mat});
  CallArgs(c, game::kAimingFrame + 24, game::kVectorSub, {d, w, target});
  CallArgs(c, game::kAimingFrame + 32, game::kTransform, {row2, r, d});
  if (limits != 0) {
    c.fpr[12] = R32(limits);
    c.fpr[13] = R32(limits + 4);
    c.fpr[14] = R32(limits + 8);
    c.fpr[15] = R32(limits + 12);
    CallArgs(c, game::kAimingFrame + 40, game::kLimitAim, {row2, row2});
  }
  CallArgs(c, game::kAimingFrame + 48, game::kNormalise, {row2, row2});
  CallArgs(c, game::kAimingFrame + 56, game::kTransform, {v, r, up});
  const u32 dot = FloatAdd(FloatAdd(FloatMul(R32(row2 + 4), R32(v + 4)), FloatMul(R32(row2), R32(v))),
                           FloatMul(R32(row2 + 8), R32(v + 8)));
  c.fpr[12] = dot;
  CallArgs(c, game::kAimingFrame + 64, game::kScale, {s, row2});
  CallArgs(c, game::kAimingFrame + 72, game::kVectorSub, {row1, v, s});
  CallArgs(c, game::kAimingFrame + 80, game::kNormalise, {row1, row1});
  CallArgs(c, game::kAimingFrame + 88, game::kCross, {row0, row1, row2});
}

// ============================================================================================
// Twelve-entry table lookup and screen lines
// ============================================================================================

// v0 = the 52-byte entry of kind a0 (low byte) in the table at 0x3c79e0, 0 past kind 11.
void F_001432A0(lifted::Context& c) {
  const u32 kind = Lo(c, kA0) & 0xff;
  Set(c, kV0, kind < 12 ? 0x003c79e0 + 52 * kind : 0);
}

// A flat alpha-blended line between the vertices a0 and a1 in the colour a2. Frame: the vertex
// pair at sp+0.
void F_001432D0(lifted::Context& c) {
  const u32 first = Lo(c, kA0), second = Lo(c, kA1), colour = Lo(c, kA2);
  Frame frame(c, 48);
  const u32 pair = frame.Sp();
  CallArgs(c, game::kLine1432D0 + 8, game::kCopyQuad, {pair, first});
  CallArgs(c, game::kLine1432D0 + 16, game::kCopyQuad, {pair + 16, second});
  CallArgs(c, game::kLine1432D0 + 24, game::kLine, {colour, pair, 0x2020c000});
}

namespace {

// A screen vertex at pixel (x, y): 12.4 fixed point offset by 2048.0, Z 0x7fffffff, word 1.
void ScreenVertex(u32 at, u32 x, u32 y) {
  W32(at, x * 16 + 0x8000);
  W32(at + 4, y * 16 + 0x8000);
  W32(at + 8, 0x7fffffff);
  W32(at + 12, 1);
}

}  // namespace

// A horizontal line from pixel (a0, a1), a2 pixels long, in the colour a3. Frame: the two
// vertices at sp+0 and sp+16.
void F_00143328(lifted::Context& c) {
  const u32 x = Lo(c, kA0), y = Lo(c, kA1), length = Lo(c, kA2), colour = Lo(c, kA3);
  Frame frame(c, 48);
  const u32 v = frame.Sp();
  ScreenVertex(v, x, y);
  ScreenVertex(v + 16, x + length, y);
  CallArgs(c, game::kHorizontal + 8, game::kLine1432D0, {v, v + 16, colour});
}

// A vertical line from pixel (a0, a1) up to (a0, a1 - a2) in the colour a3. Frame: the two
// vertices at sp+0 and sp+16.
void F_00143398(lifted::Context& c) {
  const u32 x = Lo(c, kA0), y = Lo(c, kA1), height = Lo(c, kA2), colour = Lo(c, kA3);
  Frame frame(c, 48);
  const u32 v = frame.Sp();
  ScreenVertex(v, x, y);
  ScreenVertex(v + 16, x, y - height);
  CallArgs(c, game::kVertical + 8, game::kLine1432D0, {v, v + 16, colour});
}

// ============================================================================================
// Sound channels
// ============================================================================================

// A one-shot sound a1 at the body, volume a2 scaled; v0 = the play routine's.
void F_00143408(lifted::Context& c) {
  const u32 m = Lo(c, kA0), sound = Lo(c, kA1);
  Frame frame(c, 16);
  const u32 volume = Clamp127(ScaledVolume(m, Lo(c, kA2)));
  CallArgs(c, game::kOneShot143408 + 8, game::kSoundStart, {sound, volume, R32(m + mo::kBodyObject) + 16});
}

void F_00143458(lifted::Context& c) {
  Frame frame(c, 16);
  c.fpr[12] = R32(0x0043db20);
  Set(c, kA2, 127);
  CallFrom(c, 0x00143458 + 8, game::kOneShot143408);
}

void F_00143478(lifted::Context& c) {
  Frame frame(c, 16);
  c.fpr[12] = R32(0x0043db24);
  CallFrom(c, 0x00143478 + 8, game::kOneShot143408);
}

void F_00143498(lifted::Context& c) {
  Frame frame(c, 16);
  CallFrom(c, game::kSoundAt + 8, game::kOneShot143408);
}

// Starts sound a2 on channel a1 (volume a3, priority t0) when the channel is free, else updates
// the playing voice's volume (a3) and pitch (t0); v0 = the channel's voice byte.
void F_001434B8(lifted::Context& c) {
  const u32 m = Lo(c, kA0), channel = Lo(c, kA1), sound = Lo(c, kA2), volume = Lo(c, kA3), t0 = Lo(c, kT0);
  const u32 slot = m + mo::kChannelVoice + channel;
  Frame frame(c, 16);
  if (R8(slot) >= 80) {
    const u32 v = Clamp127(ScaledVolume(m, volume));
    CallArgs(c, game::kChannelSound + 8, game::kLoopSound, {sound, (t0 << 16) | v, R32(m + mo::kBodyObject) + 16});
    W8(slot, Lo(c, kV0));
  } else {
    CallArgs(c, game::kChannelSound + 16, game::kChannelLevel, {m, channel, volume});
    CallArgs(c, game::kChannelSound + 24, game::kSetVoiceParam, {m, channel, t0});
  }
  Set(c, kV0, R8(slot));
}

void F_00143578(lifted::Context& c) {
  Frame frame(c, 16);
  c.fpr[12] = R32(0x0043db28);
  Set(c, kA3, 127);
  Set(c, kT0, 60);
  CallFrom(c, 0x00143578 + 8, game::kChannelSound);
}

void F_001435A0(lifted::Context& c) {
  Frame frame(c, 16);
  c.fpr[12] = R32(0x0043db2c);
  CallFrom(c, game::kChannelVolume + 8, game::kChannelLevel);
}

// The playing voice of channel a1 set to volume a2 (scaled); v0 = the channel's byte.
void F_001435C0(lifted::Context& c) {
  const u32 m = Lo(c, kA0), slot = m + mo::kChannelVoice + Lo(c, kA1), volume = Lo(c, kA2);
  const u32 voice = R8(slot);
  if (voice < 80) {
    Frame frame(c, 16);
    const u32 scaled = ScaledVolume(m, volume);
    CallArgs(c, game::kChannelLevel + 8, 0x00198ae8, {voice, Clamp127(scaled), scaled});
  }
  Set(c, kV0, R8(slot));
}

// The playing voice of channel a1 given the pitch offset a2; v0 = the channel's byte.
void F_00143628(lifted::Context& c) {
  const u32 m = Lo(c, kA0), slot = m + mo::kChannelVoice + Lo(c, kA1), pitch = Lo(c, kA2);
  const u32 voice = R8(slot);
  if (voice < 80) {
    Frame frame(c, 16);
    CallArgs(c, game::kSetVoiceParam + 8, 0x00198b30, {voice, pitch, pitch});
  }
  Set(c, kV0, R8(slot));
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0013F608, F_0013F608, nullptr, 464},
    {0x0013F7D8, F_0013F7D8, nullptr, 256},
    {0x0013F8D8, F_0013F8D8, nullptr, 136},
    {0x0013F960, F_0013F960, nullptr, 120},
    {0x0013F9D8, F_0013F9D8, nullptr, 144},
    {0x0013FA68, F_0013FA68, nullptr, 208},
    {0x0013FB38, F_0013FB38, nullptr, 208},
    {0x0013FC08, F_0013FC08, nullptr, 248},
    {0x0013FD00, F_0013FD00, nullptr, 200},
    {0x0013FDC8, F_0013FDC8, nullptr, 608},
    {0x00140028, F_00140028, nullptr, 304},
    {0x00140158, F_00140158, nullptr, 24},
    {0x00140170, F_00140170, nullptr, 288},
    {0x00140290, F_00140290, nullptr, 616},
    {0x001404F8, F_001404F8, nullptr, 88},
    {0x00140550, F_00140550, nullptr, 600},
    {0x001407A8, F_001407A8, nullptr, 80},
    {0x001407F8, F_001407F8, nullptr, 72},
    {0x00140840, F_00140840, nullptr, 208},
    {0x00140910, F_00140910, nullptr, 64},
    {0x00140950, F_00140950, nullptr, 48},
    {0x00140980, F_00140980, nullptr, 136},
    {0x00140A08, F_00140A08, nullptr, 40},
    {0x00140A30, F_00140A30, nullptr, 112},
    {0x00140AA0, F_00140AA0, nullptr, 88},
    {0x00140AF8, F_00140AF8, nullptr, 192},
    {0x00140BB8, F_00140BB8, nullptr, 160},
    {0x00140C58, F_00140C58, nullptr, 192},
    {0x00140D18, F_00140D18, nullptr, 320},
    {0x00140E58, F_00140E58, nullptr, 88},
    {0x00140EB0, F_00140EB0, nullptr, 2416},
    {0x00141820, F_00141820, nullptr, 152},
    {0x001418B8, F_001418B8, nullptr, 88},
    {0x00141910, F_00141910, nullptr, 160},
    {0x001419B0, F_001419B0, nullptr, 24},
    {0x001419C8, F_001419C8, nullptr, 88},
    {0x00141A20, F_00141A20, nullptr, 104},
    {0x00141A88, F_00141A88, nullptr, 152},
    {0x00141B20, F_00141B20, nullptr, 512},
    {0x00141D20, F_00141D20, nullptr, 48},
    {0x00141D50, F_00141D50, nullptr, 16},
    {0x00141D60, F_00141D60, nullptr, 8},
    {0x00141D68, F_00141D68, nullptr, 144},
    {0x00141DF8, F_00141DF8, nullptr, 680},
    {0x001420A0, F_001420A0, nullptr, 208},
    {0x00142170, F_00142170, nullptr, 104},
    {0x001421D8, F_001421D8, nullptr, 16},
    {0x001421E8, F_001421E8, nullptr, 120},
    {0x00142260, F_00142260, nullptr, 240},
    {0x00142350, F_00142350, nullptr, 112},
    {0x001423C0, F_001423C0, nullptr, 176},
    {0x00142470, F_00142470, nullptr, 88},
    {0x001424C8, F_001424C8, nullptr, 88},
    {0x00142520, F_00142520, nullptr, 16},
    {0x00142530, F_00142530, nullptr, 96},
    {0x00142590, F_00142590, nullptr, 40},
    {0x001425B8, F_001425B8, nullptr, 96},
    {0x00142618, F_00142618, nullptr, 104},
    {0x00142680, F_00142680, nullptr, 184},
    {0x00142738, F_00142738, nullptr, 8},
    {0x00142740, F_00142740, nullptr, 120},
    {0x001427B8, F_001427B8, nullptr, 264},
    {0x001428C0, F_001428C0, nullptr, 8},
    {0x001428C8, F_001428C8, nullptr, 32},
    {0x001428E8, F_001428E8, nullptr, 24},
    {0x00142900, F_00142900, nullptr, 40},
    {0x00142928, F_00142928, nullptr, 48},
    {0x00142958, F_00142958, nullptr, 264},
    {0x00142A60, F_00142A60, nullptr, 32},
    {0x00142A80, F_00142A80, nullptr, 24},
    {0x00142A98, F_00142A98, nullptr, 48},
    {0x00142AC8, F_00142AC8, nullptr, 144},
    {0x00142B58, F_00142B58, nullptr, 104},
    {0x00142BC0, F_00142BC0, nullptr, 104},
    {0x00142C28, F_00142C28, nullptr, 24},
    {0x00142C40, F_00142C40, nullptr, 112},
    {0x00142CB0, F_00142CB0, nullptr, 104},
    {0x00142D18, F_00142D18, nullptr, 680},
    {0x00142FC0, F_00142FC0, nullptr, 200},
    {0x00143088, F_00143088, nullptr, 344},
    {0x001431E0, F_001431E0, nullptr, 192},
    {0x001432A0, F_001432A0, nullptr, 48},
    {0x001432D0, F_001432D0, nullptr, 88},
    {0x00143328, F_00143328, nullptr, 112},
    {0x00143398, F_00143398, nullptr, 112},
    {0x00143408, F_00143408, nullptr, 80},
    {0x00143458, F_00143458, nullptr, 32},
    {0x00143478, F_00143478, nullptr, 32},
    {0x00143498, F_00143498, nullptr, 32},
    {0x001434B8, F_001434B8, nullptr, 192},
    {0x00143578, F_00143578, nullptr, 40},
    {0x001435A0, F_001435A0, nullptr, 32},
    {0x001435C0, F_001435C0, nullptr, 104},
    {0x00143628, F_00143628, nullptr, 72},
};
// clang-format on
