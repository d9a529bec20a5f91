// Further effect types of the effect-object system (guest 0x18eb40-0x1921e8), translated: the
// three cone-launched projectiles (set-up, update) and their end and follow-up routines (end
// objects, follower, trail segments, combined end); the launched carrier; the ballistic effect with
// its height spring; the scale and channel ramp; the owner-to-target link; the target-marking
// variant of the ballistic effect; the streak projectile with its ground ray and the keyframed
// effect with its linked child (set-up, update, event); the spinning model particles with their
// set-up and velocity re-aim services.
//
// How these functions are written:
//  - Frames are opened (sp lowered) where a callee reads the frame: the spawners' stack-argument
//    words at sp+0 and sp+8, the trail segment template.
//  - A tail call gives back sp and ra first and jumps through lifted::TailCall.
//  - The angle range loops charge one budget unit per pass, at their routine's entry address
//    (their head addresses are not recorded); so does the backward branch of the streak set-up's
//    aim-point test (x of 0.0, y or z not).
//  - The trail segment template's bytes that the routine gives no value (+88..+111, +128..+143)
//    are cleared, so that a segment never inherits stale stack bytes.
#include <initializer_list>

#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- the effect record ----
constexpr u32 kContactState = 41;  // u8; bit 0 asks for the second end object
constexpr u32 kByte44 = 44;        // s8, handed to every 3D object spawn
constexpr u32 kByte45 = 45;        // s8
constexpr u32 kEndPosition = 80;
constexpr u32 kVelocity = 112;
constexpr u32 kPosition = 128;
constexpr u32 kAngles = 144;
constexpr u32 kVector176 = 176;
constexpr u32 kNewestSegment = 196;
constexpr u32 kFollower = 200;

constexpr u32 kDefaultEndId = 57;
constexpr u32 kFollowerType = 10;
constexpr u32 kFloat0 = 0x00000000;
constexpr u32 kFloat1 = 0x3F800000;
constexpr u32 kFloat1p5 = 0x3FC00000;
constexpr u32 kFloat2 = 0x40000000;
constexpr u32 kFloat60 = 0x42700000;
constexpr u32 kFloatMinusHalf = 0xBF000000;

// The 3D object spawner with the stack-argument word at the caller's sp + 0 = 0.
void Spawn3d(Context& c, u32 site, u32 sp, u32 id, u32 effect, u32 angles) {
  W32(sp + 0, 0);
  CallArgs(c, site, game::kSpawn,
           {id, static_cast<u32>(RS8(effect + kByte44)), static_cast<u32>(RS8(effect + kByte45)), 0,
            effect + kEndPosition, angles, 0, 0});
}

// ---- the cone-launched projectiles ----
constexpr u32 kLife = 8;           // u16
constexpr u32 kFlags = 2;          // u8
constexpr u32 kSpeed = 20;
constexpr u32 kVoiceSlot = 28;     // u8
constexpr u32 kUpdate = 48;
constexpr u32 kEvent = 52;
constexpr u32 kFrameCounter = 64;  // u16
constexpr u32 kParams = 72;
constexpr u32 kOwner = 76;
constexpr u32 kDirection = 96;
constexpr u32 kTargetPoint = 224;

// Spawn parameter block of the projectiles.
constexpr u32 kPLife = 0, kPSpeed = 4, kPSpeedStep = 16, kPSpeedMax = 20, kPSpreadElevation = 24;
constexpr u32 kPSpreadHeading = 28, kPSpeedFrom = 32, kPSteerFrom = 34, kPSound = 48, kPSoundWord = 52;
constexpr u32 kPSoundRange = 56;

struct Projectile {
  u32 entry;      // the routine's own address (its call sites follow it)
  u32 update;     // the update routine installed at +48
  u32 steer;      // the steering routine
  u32 aim;        // the angles-from-direction routine
  bool targets;   // members A and B: bit 5 of +2 and the target's centre point
};

void ProjectileSetUp(Context& c, const Projectile& m) {
  const u32 p = Lo(c, kA0);
  CallSites sites(m.entry + 8);
  Frame f(c, 32);
  const u32 params = R32(p + kParams);
  W32(p + kUpdate, m.update);
  W32(p + kEvent, game::kProjectileEvent);
  if (m.targets) W8(p + kFlags, R8(p + kFlags) | 0x20);
  W16(p + kLife, R16(params + kPLife));
  W32(p + kSpeed, R32(params + kPSpeed));
  CallArgs(c, sites.Next(), game::kSetContactMode, {p, 3});
  W32(p + kNewestSegment, 0);
  CallArgs(c, sites.Next(), game::kFollowerSpawnRoutine, {p});
  W32(p + kFollower, Lo(c, lifted::kV0));
  c.fpr[12] = R32(params + kPSoundRange);
  CallArgs(c, sites.Next(), game::kLoopSound, {R32(params + kPSound), R32(params + kPSoundWord), p + kPosition});
  W8(p + kVoiceSlot, Lo(c, lifted::kV0) & 0xFF);
  CallArgs(c, sites.Next(), game::kDirectionOfAngles, {p + kDirection, p + kAngles});
  c.fpr[12] = R32(params + kPSpreadElevation);
  c.fpr[13] = R32(params + kPSpreadHeading);
  CallArgs(c, sites.Next(), game::kCone, {p + kDirection, p + kDirection});
  const u32 centre_site = sites.Next();
  if (m.targets) {
    const u32 owner = R32(p + kOwner);
    if (owner != 0) CallArgs(c, centre_site, game::kCentre, {p + kTargetPoint, owner});
  }
}

void ProjectileUpdate(Context& c, const Projectile& m) {
  const u32 p = Lo(c, kA0);
  CallSites sites(m.entry + 8);
  Frame f(c, 32);
  const u32 params = R32(p + kParams);
  CallArgs(c, sites.Next(), game::kAdd, {p + kPosition, p + kPosition, p + kVelocity});
  const u32 steer_site = sites.Next();
  if (R16(p + kFrameCounter) >= R16(params + kPSteerFrom)) CallArgs(c, steer_site, m.steer, {p});
  CallArgs(c, sites.Next(), m.aim, {p});
  if (R16(p + kFrameCounter) >= R16(params + kPSpeedFrom)) {
    u32 speed = generated::FloatAdd(R32(p + kSpeed), R32(params + kPSpeedStep));
    const u32 top = R32(params + kPSpeedMax);
    if (FloatAbove(speed, top)) speed = top;
    W32(p + kSpeed, speed);
  }
  c.fpr[12] = R32(p + kSpeed);
  CallArgs(c, sites.Next(), game::kScale, {p + kVelocity, p + kDirection});
  const u32 trail_site = sites.Next();
  if (R16(p + kLife) % 5 == 0) CallArgs(c, trail_site, game::kTrailSegment, {p});
  const u32 follower = R32(p + kFollower);
  const u32 spawn_site = sites.Next();
  const u32 move_site = sites.Next();
  if (follower == 0) {
    CallArgs(c, spawn_site, game::kFollowerSpawnRoutine, {p});
    W32(p + kFollower, Lo(c, lifted::kV0));
  } else {
    W16(follower + kLife, 2);
    CallArgs(c, move_site, game::kCopyQuadword, {follower + kPosition, p + kPosition});
  }
  const u32 end_copy_site = sites.Next();
  const u32 end_site = sites.Next();
  if ((R8(p + kFlags) & 0x02) == 0 && R16(p + kLife) < 2) {
    CallArgs(c, end_copy_site, game::kCopyQuadword, {p + kEndPosition, p + kPosition});
    CallArgs(c, end_site, game::kEndChainOther, {p});
  }
  W16(p + kFrameCounter, (R16(p + kFrameCounter) + 1) & 0xFFFF);
}

constexpr Projectile kMemberA = {
    .entry = 0x0018EB40, .update = 0x0018EC20, .steer = 0x00195B18, .aim = 0x00195AA0, .targets = true};
constexpr Projectile kMemberAUpdate = {
    .entry = 0x0018EC20, .update = 0x0018EC20, .steer = 0x00195B18, .aim = 0x00195AA0, .targets = true};
constexpr Projectile kMemberB = {
    .entry = 0x0018F010, .update = 0x0018F0F0, .steer = 0x00195ED0, .aim = 0x00195E58, .targets = true};
constexpr Projectile kMemberBUpdate = {
    .entry = 0x0018F0F0, .update = 0x0018F0F0, .steer = 0x00195ED0, .aim = 0x00195E58, .targets = true};
constexpr Projectile kMemberC = {
    .entry = 0x0018F230, .update = 0x0018F2E0, .steer = 0x00196230, .aim = 0x001961B8, .targets = false};
constexpr Projectile kMemberCUpdate = {
    .entry = 0x0018F2E0, .update = 0x0018F2E0, .steer = 0x00196230, .aim = 0x001961B8, .targets = false};

// ---- the ballistic effect ----
constexpr u32 kWord36 = 36;
constexpr u32 kDescriptor = 68;
constexpr u32 kLinkWord = 192;
constexpr u32 kChild = 208;
constexpr u32 kEndId = 220;        // s16
constexpr u32 kRampStep = 224;     // three floats
constexpr u32 kRecordedHeight = 236;
constexpr u32 kSpringFactor = 240;
constexpr u32 kRamp = 160;

// LaunchParams.
constexpr u32 kLLife = 0, kLHeightFrame = 2, kLSpeed = 4, kLStiffness = 12, kLFactor = 16, kLVertical = 20;
constexpr u32 kLScatterX = 24, kLScatterY = 28, kLArmFrame = 32;
// EffectDescriptor.
constexpr u32 kDFrames = 8, kDChildType = 30, kDRampStart = 80, kDRampEnd = 112, kDAngleStep = 128;

// One angle brought into its range by strict comparisons; each pass charges one unit at head.
u32 WrapAngle(Context& c, u32 head, u32 angle, u32 bounds) {
  while (FloatAbove(angle, R32(bounds + 0))) {
    lifted::LoopHead(c, head);
    angle = generated::FloatSub(angle, R32(bounds + 4));
  }
  while (FloatAbove(R32(bounds + 8), angle)) {
    lifted::LoopHead(c, head);
    angle = generated::FloatAdd(angle, R32(bounds + 12));
  }
  return angle;
}

// ---- the scale and channel ramp ----
constexpr u32 kScaleStep = 112;
constexpr u32 kChannels = 176;
constexpr u32 kChannelSteps = 224;
constexpr u32 kArmed = 43;
constexpr u32 kContactParameter = 40;
constexpr u32 kDraw = 56;
constexpr u32 kDPhaseFrames = 8, kDChannelDelay = 16, kDScaleLength = 24, kDChannelStart = 32;
constexpr u32 kDChannelEnd = 64, kDScaleStart = 80, kDScaleEnd = 96;
constexpr u32 kFloat255 = 0x437F0000;

// ---- the spinning model particles ----
constexpr u32 kModel = 4;
constexpr u32 kSpeedAddend = 24;
constexpr u32 kFade = 188;
constexpr u32 kFadeStep = 228;
constexpr u32 kBLife = 0, kBSpeedLow = 4, kBDriftY = 8, kBDriftX = 12, kBAddend = 16, kBSpeedHigh = 20;
constexpr u32 kDFirstModel = 12, kDModelCount = 14;
constexpr u32 kFloatTwoToMinus16 = 0x37800000;

// ---- the owner-to-target link ----
constexpr u32 kOwnerTarget = 36;
constexpr u32 kEventCode = 42;
constexpr u32 kDLinkLength = 88;

// ---- the launched carrier ----
constexpr u32 kFloat65536 = 0x47800000;

// The length of the vector at v: the inline square root of (x*x + y*y) + z*z, the C library's
// square root called from site only when that gives a NaN.
u32 Length3(Context& c, u32 site, u32 v) {
  const u32 x = R32(v + 0), y = R32(v + 4), z = R32(v + 8);
  const u32 sum = generated::FloatAdd(
      generated::FloatAdd(generated::FloatMul(x, x), generated::FloatMul(y, y)), generated::FloatMul(z, z));
  const u32 len = generated::FloatSqrt(sum);
  const float lv = generated::FloatValue(len);
  if (lv == lv) return len;
  c.fpr[12] = sum;
  CallFrom(c, site, game::kSqrt);
  return c.fpr[0];
}

// ---- the target-marking variant of the ballistic effect ----
constexpr u32 kExtraRoutine = 252;
constexpr u32 kSlot0 = 192, kSlot1 = 196;
constexpr u32 kBodyMarks = 140;  // u16, bit 13 = target mark

constexpr u32 kSearchLimit = 0x0043F5D8;
constexpr u32 kLRange = 8;

constexpr u32 kFloat10 = 0x41200000;
constexpr u32 kFloat4p5 = 0x40900000;
constexpr u32 kUnitIndex = 47;  // s8

}  // namespace

// Set-up and update of the three cone-launched projectiles.
void F_0018EB40(lifted::Context& c) { ProjectileSetUp(c, kMemberA); }
void F_0018EC20(lifted::Context& c) { ProjectileUpdate(c, kMemberAUpdate); }

// End-object spawn: object a1 at the end position; a second object (id 11) when the contact
// state asks for it, as a tail call.
void F_0018ED60(lifted::Context& c) {
  const u32 effect = Lo(c, kA0);
  const u32 id = static_cast<u32>(static_cast<i32>(static_cast<i16>(Lo(c, kA1))));
  {
    Frame f(c, 32);
    Spawn3d(c, game::kObjectAt + 8, f.Sp(), id, effect, 0);
    if ((R8(effect + kContactState) & 0x01) == 0) return;
  }
  PutArgs(c, {effect, 4});
  lifted::TailCall(c, game::kSpawnObject11);
}

// The default end: object 57 at the end position, then the combined end.
void F_0018EDD0(lifted::Context& c) {
  const u32 effect = Lo(c, kA0);
  {
    Frame f(c, 16);
    CallArgs(c, game::kEndChainOther + 8, game::kObjectAt, {effect, kDefaultEndId});
  }
  PutArgs(c, {effect});
  lifted::TailCall(c, game::kEndLinked);
}

// The alternative end: the object named at 0x3cc51c at the end position with the effect's
// angles, then the combined end.
void F_0018EE00(lifted::Context& c) {
  const u32 effect = Lo(c, kA0);
  {
    Frame f(c, 32);
    // game::kImpactIdB: s16
    const u32 id = static_cast<u32>(RS16(game::kImpactIdB));
    Spawn3d(c, game::kEndChainImpact + 8, f.Sp(), id, effect, effect + kAngles);
  }
  PutArgs(c, {effect});
  lifted::TailCall(c, game::kEndLinked);
}

// The follower effect (type 10) at the effect's position and angles; v0 = it or 0.
void F_0018EE50(lifted::Context& c) {
  const u32 effect = Lo(c, kA0);
  Frame f(c, 32);
  W32(f.Sp() + 0, 0);
  W32(f.Sp() + 8, 0);
  CallArgs(c, game::kFollowerSpawnRoutine + 8, game::kEffectSpawn,
           {kFollowerType, 0, 0, effect + kPosition, effect + kAngles, 0, 0, 0});
}

// One trail segment at the effect's position, linked to the previous one; v0 = it or 0.
void F_0018EE98(lifted::Context& c) {
  const u32 effect = Lo(c, kA0);
  CallSites sites(game::kTrailSegment + 8);
  Frame f(c, 176);
  const u32 t = f.Sp() + 16;  // the 144-byte template
  for (u32 k = 0; k < 144; k += 4) W32(t + k, 0);
  W32(t + 0, 3);
  W8(t + 4, 1);
  W8(t + 5, 7);
  W8(t + 6, 0x44);
  W8(t + 7, 0);
  W8(t + 8, 0);
  W8(t + 9, 0);
  CallArgs(c, sites.Next(), game::kCopyQuadword, {t + 16, effect + kPosition});
  CallArgs(c, sites.Next(), game::kCopyQuadword, {t + 64, effect + kVector176});
  W32(t + 76, kFloat60);
  CallArgs(c, sites.Next(), game::kCopyQuadword, {t + 32, effect + kAngles});
  const u32 prev = R32(effect + kNewestSegment);
  const u32 dist_site = sites.Next();
  if (prev != 0) {
    W32(t + 48, kFloat2);
    W32(t + 52, kFloat2);
    W32(t + 56, kFloat2);
    W32(t + 60, kFloat1);
    CallArgs(c, dist_site, game::kDistance, {prev + kPosition, effect + kPosition});
    W32(t + 56, generated::FloatDiv(c.fpr[0], kFloat1p5));
  } else {
    W32(t + 48, kFloat0);
    W32(t + 52, kFloat0);
    W32(t + 56, kFloat0);
    W32(t + 60, kFloat1);
  }
  W32(t + 80, R32(effect + kNewestSegment));
  W32(t + 84, 0);
  c.fpr[12] = kFloatMinusHalf;
  CallArgs(c, sites.Next(), game::kScale, {t + 112, effect + kVelocity});
  CallArgs(c, sites.Next(), game::kSpawnKind, {t, t + 16});
  const u32 segment = Lo(c, lifted::kV0);
  W32(effect + kNewestSegment, segment);
  if (prev != 0) W32(prev + kNewestSegment, segment);
  Set(c, lifted::kV0, segment);
}

// The combined end: the follower and the effect itself, both with an end countdown of 0.
void F_0018EFD8(lifted::Context& c) {
  const u32 effect = Lo(c, kA0);
  {
    Frame f(c, 16);
    CallArgs(c, game::kEndLinked + 8, game::kEffectEnd, {R32(effect + kFollower), 0});
  }
  PutArgs(c, {effect, 0});
  lifted::TailCall(c, game::kEffectEnd);
}

void F_0018F010(lifted::Context& c) { ProjectileSetUp(c, kMemberB); }
void F_0018F0F0(lifted::Context& c) { ProjectileUpdate(c, kMemberBUpdate); }
void F_0018F230(lifted::Context& c) { ProjectileSetUp(c, kMemberC); }
void F_0018F2E0(lifted::Context& c) { ProjectileUpdate(c, kMemberCUpdate); }

// Launched carrier set-up: life, the owner's velocity turned in a cone and scaled by a random
// factor, the routines, the contact check armed (3) and the child of the descriptor's type.
void F_0018F420(lifted::Context& c) {
  const u32 o = Lo(c, kA0);
  CallSites sites(0x0018F420 + 8);
  Frame f(c, 48);
  if (o == 0) return;
  const u32 params = R32(o + kParams);
  const u32 owner = R32(o + kOwner);
  if (params == 0) return;
  W32(o + kEndId, owner != 0 ? R32(owner + 88) : 0);
  W16(o + kLife, R16(params + 0));
  const u32 copy_site = sites.Next();
  if (owner != 0) CallArgs(c, copy_site, game::kCopyQuadword, {o + kVelocity, owner});
  W32(o + kSpeed, Length3(c, sites.Next(), o + kVelocity));
  const u32 r = generated::FloatDiv(generated::FloatFromInt(RandomDraw(c, sites.Next()) & 0xFFFF), kFloat65536);
  const u32 factor = generated::FloatAdd(generated::FloatMul(r, R32(params + 16)), R32(params + 4));
  W32(o + kSpeed, generated::FloatMul(factor, R32(o + kSpeed)));
  CallArgs(c, sites.Next(), game::kNormalise, {o + kDirection, o + kVelocity});
  c.fpr[12] = R32(params + 24);
  c.fpr[13] = R32(params + 28);
  CallArgs(c, sites.Next(), game::kCone, {o + kDirection, o + kDirection});
  c.fpr[12] = R32(o + kSpeed);
  CallArgs(c, sites.Next(), game::kScale, {o + kVelocity, o + kDirection});
  W32(o + kUpdate, game::kCarrierUpdate);
  W32(o + kEvent, game::kCarrierEvent);
  CallArgs(c, sites.Next(), game::kSetContactMode, {o, 3});
  const u32 type = R16(R32(o + kDescriptor) + kDChildType);
  const u32 spawn_site = sites.Next();
  if (type == 0) return;
  W32(f.Sp() + 0, 0);
  W32(f.Sp() + 8, 0);
  CallArgs(c, spawn_site, game::kEffectSpawn, {type, 0, 0, o + kPosition, o + kAngles, 0, 0, 0});
  W32(o + kChild, Lo(c, lifted::kV0));
}

// Launched carrier update: move, drift, speed and direction, angles in their ranges; the end
// object and the child's end on the last frame, else the child carried.
void F_0018F5B0(lifted::Context& c) {
  const u32 o = Lo(c, kA0);
  CallSites sites(game::kCarrierUpdate + 8);
  Frame f(c, 48);
  if (o == 0) return;
  const u32 params = R32(o + kParams);
  if (params == 0) return;
  CallArgs(c, sites.Next(), game::kAdd, {o + kPosition, o + kPosition, o + kVelocity});
  W32(o + kVelocity + 0, generated::FloatAdd(R32(o + kVelocity + 0), R32(params + 12)));
  W32(o + kVelocity + 4, generated::FloatAdd(R32(o + kVelocity + 4), R32(params + 8)));
  W32(o + kSpeed, Length3(c, sites.Next(), o + kVelocity));
  CallArgs(c, sites.Next(), game::kNormalise, {o + kDirection, o + kVelocity});
  CallArgs(c, sites.Next(), game::kAdd, {o + kAngles, o + kAngles, R32(o + kDescriptor) + kDAngleStep});
  for (u32 k = 0; k < 3; ++k) {
    const u32 at = o + kAngles + 4 * k;
    W32(at, WrapAngle(c, game::kCarrierUpdate, R32(at), game::kCarrierAngleBounds + 16 * k));
  }
  const u32 object_site = sites.Next();
  const u32 end_site = sites.Next();
  const u32 carry_site = sites.Next();
  const u32 life = R16(o + kLife);
  const u32 child = R32(o + kChild);
  if (life < 2) {
    if ((R8(o + kFlags) & 0x02) != 0) return;
    if (R32(o + kEndId) != 0) {
      W32(f.Sp() + 0, 0);
      CallArgs(c, object_site, game::kSpawn,
               {static_cast<u32>(RS16(o + kEndId)), 0, 0, 0, o + kPosition, o + kAngles, 0, 0});
    }
    const u32 c2 = R32(o + kChild);
    if (c2 != 0) {
      CallArgs(c, end_site, game::kEffectEnd, {c2, 0});
      W32(o + kLinkWord, 0);
      W32(o + kChild, 0);
    }
  } else if (child != 0) {
    CallArgs(c, carry_site, game::kCopyQuadword, {child + kPosition, o + kPosition});
    W16(child + kLife, 3);
  }
}

// Ballistic effect set-up: life and speed, contact check armed (2), scattered launch direction,
// velocity, end object id, ramp steps, and the child of the descriptor's type; v0 = the child.
namespace {

void BallisticSetUp(Context& c, u32 entry, u32 update, u32 event) {
  const u32 e = Lo(c, kA0);
  CallSites sites(entry + 8);
  Frame f(c, 48);
  const u32 params = R32(e + kParams);
  const u32 desc = R32(e + kDescriptor);
  const u32 owner = R32(e + kOwner);
  W16(e + kLife, R16(params + kLLife));
  W32(e + kSpeed, R32(params + kLSpeed));
  CallArgs(c, sites.Next(), game::kSetContactMode, {e, 2});
  W32(e + kUpdate, update);
  W32(e + kEvent, event);
  c.fpr[12] = R32(params + kLScatterX);
  c.fpr[13] = R32(params + kLScatterY);
  CallArgs(c, sites.Next(), game::kScatter, {e + kAngles, e + kAngles});
  CallArgs(c, sites.Next(), game::kDirectionOfAngles, {e + kDirection, e + kAngles});
  W32(e + kAngles + 0, kFloat0);
  W32(e + kAngles + 4, kFloat0);
  W32(e + kAngles + 8, kFloat0);
  W32(e + kAngles + 12, kFloat1);
  c.fpr[12] = R32(e + kSpeed);
  CallArgs(c, sites.Next(), game::kScale, {e + kVelocity, e + kDirection});
  W32(e + kEndId, owner != 0 ? R32(owner + 88) : 0);
  const u32 n = generated::FloatFromInt(R16(desc + kDFrames));
  for (u32 k = 0; k < 3; ++k) {
    const u32 diff = generated::FloatSub(R32(desc + kDRampEnd + 4 * k), R32(desc + kDRampStart + 4 * k));
    W32(e + kRampStep + 4 * k, generated::FloatDiv(diff, n));
  }
  W32(e + kSpringFactor, kFloat0);
  const u32 type = R16(desc + kDChildType);
  const u32 spawn_site = sites.Next();
  if (type == 0) {
    Set(c, lifted::kV0, 0);
    return;
  }
  W32(f.Sp() + 0, 0);
  W32(f.Sp() + 8, 0);
  CallArgs(c, spawn_site, game::kEffectSpawn, {type, 0, 0, e + kPosition, e + kAngles, 0, 0, 0});
  W32(e + kChild, Lo(c, lifted::kV0));
}

}  // namespace

void F_0018F890(lifted::Context& c) { BallisticSetUp(c, 0x0018F890, game::kBallisticUpdate, game::kContactEvent); }

// Ballistic effect update: motion, ramp, height record, re-arming, angles, child carried, end.
void F_0018FA30(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  CallSites sites(game::kBallisticUpdate + 8);
  Frame f(c, 32);
  const u32 params = R32(e + kParams);
  const u32 desc = R32(e + kDescriptor);
  CallArgs(c, sites.Next(), game::kMotionStep18FCC8, {e});
  const u32 count = R16(e + kFrameCounter);
  if (count < R16(desc + kDFrames)) {
    for (u32 k = 0; k < 3; ++k) {
      W32(e + kRamp + 4 * k, generated::FloatAdd(R32(e + kRamp + 4 * k), R32(e + kRampStep + 4 * k)));
    }
  }
  if (count == R16(params + kLHeightFrame)) {
    W32(e + kRecordedHeight, R32(e + kPosition + 4));
    W32(e + kSpringFactor, generated::FloatNeg(R32(params + kLStiffness)));
  }
  const u32 arm_site = sites.Next();
  if (count == R16(params + kLArmFrame)) CallArgs(c, arm_site, game::kArmExtra, {e});
  CallArgs(c, sites.Next(), game::kAdd, {e + kAngles, e + kAngles, desc + kDAngleStep});
  for (u32 k = 0; k < 3; ++k) {
    const u32 at = e + kAngles + 4 * k;
    W32(at, WrapAngle(c, game::kBallisticUpdate, R32(at), game::kBallisticAngleBounds + 16 * k));
  }
  const u32 move_site = sites.Next();
  const u32 end_site = sites.Next();
  if (R16(e + kLife) >= 2) {
    const u32 child = R32(e + kChild);
    if (child != 0) {
      CallArgs(c, move_site, game::kCopyQuadword, {child + kPosition, e + kPosition});
      W16(child + kLife, 3);
    }
  } else if ((R8(e + kFlags) & 0x02) == 0) {
    CallArgs(c, end_site, game::kDetonate, {e});
  }
  W16(e + kFrameCounter, (count + 1) & 0xFFFF);
}

// Ballistic motion step: position, vertical term and factor, the height spring, speed and the
// direction (a tail call to the normalise routine).
namespace {

void BallisticMotion(Context& c, u32 entry) {
  const u32 e = Lo(c, kA0);
  CallSites sites(entry + 8);
  {
    Frame f(c, 32);
    const u32 params = R32(e + kParams);
    CallArgs(c, sites.Next(), game::kAdd, {e + kPosition, e + kPosition, e + kVelocity});
    u32 vy = generated::FloatAdd(R32(e + kVelocity + 4), R32(params + kLVertical));
    W32(e + kVelocity + 4, vy);
    const u32 factor = R32(params + kLFactor);
    const u32 vx = generated::FloatMul(R32(e + kVelocity + 0), factor);
    const u32 vz = generated::FloatMul(R32(e + kVelocity + 8), factor);
    vy = generated::FloatMul(vy, factor);
    W32(e + kVelocity + 0, vx);
    W32(e + kVelocity + 8, vz);
    W32(e + kVelocity + 4, vy);
    c.fpr[12] = R32(e + kSpringFactor);
    CallFrom(c, sites.Next(), game::kToDouble);
    const u64 wide = c.gpr[lifted::kV0];
    c.gpr[kA0] = wide;
    c.gpr[kA1] = 0;
    CallFrom(c, sites.Next(), game::kCompare);
    if (Lo(c, lifted::kV0) != 0) {
      const u32 diff = generated::FloatSub(R32(e + kRecordedHeight), R32(e + kPosition + 4));
      vy = generated::FloatSub(vy, generated::FloatMul(R32(e + kSpringFactor), diff));
      W32(e + kVelocity + 4, vy);
    }
    const u32 sum = generated::FloatAdd(
        generated::FloatAdd(generated::FloatMul(vx, vx), generated::FloatMul(vy, vy)), generated::FloatMul(vz, vz));
    u32 speed = generated::FloatSqrt(sum);
    const u32 sqrt_site = sites.Next();
    const float sv = generated::FloatValue(speed);
    if (sv != sv) {
      c.fpr[12] = sum;
      CallFrom(c, sqrt_site, game::kSqrt);
      speed = c.fpr[0];
    }
    W32(e + kSpeed, speed);
  }
  PutArgs(c, {e + kDirection, e + kVelocity});
  lifted::TailCall(c, game::kNormalise);
}

}  // namespace

void F_0018FCC8(lifted::Context& c) { BallisticMotion(c, game::kMotionStep18FCC8); }

// End with object: the end object at the position with the velocity, the child ended, then the
// object's own end (a tail call).
namespace {

void BallisticEndSteps(Context& c, u32 entry) {
  const u32 e = Lo(c, kA0);
  CallSites sites(entry + 8);
  {
    Frame f(c, 32);
    W32(f.Sp() + 0, 0);
    CallArgs(c, sites.Next(), game::kSpawn,
             {static_cast<u32>(RS16(e + kEndId)), 0, 0, R32(e + kWord36), e + kPosition, 0, 0, e + kVelocity});
    const u32 child = R32(e + kChild);
    const u32 child_site = sites.Next();
    if (child != 0) {
      CallArgs(c, child_site, game::kEffectEnd, {child, 0});
      W32(e + kChild, 0);
      W32(e + kLinkWord, 0);
    }
  }
  PutArgs(c, {e, 0});
  lifted::TailCall(c, game::kEffectEnd);
}

}  // namespace

void F_0018FDD8(lifted::Context& c) { BallisticEndSteps(c, game::kDetonate); }

// Scale and channel ramp set-up: life, no contact, the scale and channel steps, channel 3's
// start; the angles through the shared angle set-up (a tail call).
void F_0018FE48(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  CallSites sites(0x0018FE48 + 8);
  {
    Frame f(c, 32);
    const u32 desc = R32(e + kDescriptor);
    const u32 life = R16(desc + kDPhaseFrames);
    W32(e + kEvent, 0);
    W8(e + kContactParameter, 0);
    W8(e + kArmed, 0);
    W32(e + kDraw, 0);
    W16(e + kLife, life);
    W32(e + kUpdate, game::kRampUpdate);
    CallArgs(c, sites.Next(), game::kVectorSub, {e + kScaleStep, desc + kDScaleEnd, desc + kDScaleStart});
    for (u32 k = 0; k < 3; ++k) {
      const u32 n = R16(desc + kDScaleLength + 2 * k);
      const u32 at = e + kScaleStep + 4 * k;
      W32(at, n != 0 ? generated::FloatDiv(R32(at), generated::FloatFromInt(n)) : kFloat0);
    }
    CallArgs(c, sites.Next(), game::kVecSub4, {e + kChannelSteps, desc + kDChannelEnd, desc + kDChannelStart});
    for (u32 k = 0; k < 4; ++k) {
      const u32 d = R16(desc + kDChannelDelay + 2 * k);
      const u32 m = (d != 0 && d < life) ? life - d : life;
      const u32 at = e + kChannelSteps + 4 * k;
      W32(at, generated::FloatDiv(R32(at), generated::FloatFromInt(m)));
    }
    W32(e + kChannels + 12, R32(desc + kDChannelStart + 12));
  }
  PutArgs(c, {e});
  lifted::TailCall(c, game::kAngleSetUp);
}

// Scale and channel ramp update: phase, scale step and its decay, the delayed channels clamped to
// 0..255; the spin through the shared angle routine (a tail call).
void F_00190090(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  CallSites sites(game::kRampUpdate + 8);
  {
    Frame f(c, 32);
    const u32 desc = R32(e + kDescriptor);
    CallArgs(c, sites.Next(), game::kAnimationFrame, {e, desc});
    const i32 t = V0(c);
    CallArgs(c, sites.Next(), game::kAdd, {e + kRamp, e + kRamp, e + kScaleStep});
    for (u32 k = 0; k < 3; ++k) {
      if (t >= static_cast<i32>(R16(desc + kDScaleLength + 2 * k))) {
        const u32 at = e + kScaleStep + 4 * k;
        // game::kScaleDecay: three floats, x, y, z
        W32(at, generated::FloatMul(R32(at), R32(game::kScaleDecay + 4 * k)));
      }
    }
    for (u32 k = 0; k < 4; ++k) {
      if (t < static_cast<i32>(R16(desc + kDChannelDelay + 2 * k))) continue;
      const u32 at = e + kChannels + 4 * k;
      const u32 v = generated::FloatAdd(R32(at), R32(e + kChannelSteps + 4 * k));
      W32(at, v);
      if (FloatAbove(kFloat0, v)) {
        W32(at, kFloat0);
      } else if (FloatAbove(v, kFloat255)) {
        W32(at, kFloat255);
      }
    }
  }
  PutArgs(c, {e});
  lifted::TailCall(c, game::kSpinStep);
}

// ---- the streak projectile and the keyframed effect ----
namespace {

constexpr u32 kOwnerMatrix = 32;
constexpr u32 kModeByte = 12;
constexpr u32 kHitFlag = 60;
constexpr u32 kScaleZ = 168;
constexpr u32 kStreakLength = 224;
constexpr u32 kRSpeedSpread = 12, kRAngleSpreadX = 24, kRAngleSpreadY = 28;
constexpr u32 kDLengthUnit = 104, kDMaxLength = 120, kDEntryRange = 144;
constexpr u32 kDSteps = 10, kDKeyFrames176 = 16, kDKeyFrames160 = 24, kDKeys176 = 32, kDKeys160 = 80;

// A spread draw: base + (float(rand() % 21 - 10) * spread) / 10.0.
u32 Spread(Context& c, u32 site, u32 base, u32 spread) {
  const i32 d = SignedDraw(c, site) % 21 - 10;
  return generated::FloatAdd(
      base, generated::FloatDiv(generated::FloatMul(generated::FloatFromInt(static_cast<u32>(d)), spread), kFloat10));
}

// Set-up of the streak projectile family: aim at the owner's point, the child, random speed and
// angle spread, contact check armed (1), the ray test over the range, life, velocity; then the
// member's routine words.
void StreakSetUp(Context& c, u32 entry, u32 update, u32 event) {
  const u32 e = Lo(c, kA0);
  CallSites sites(entry + 8);
  Frame f(c, 48);
  const u32 offset = f.Sp() + 16;
  const u32 hit = f.Sp() + 32;
  W32(hit, kFloat0);
  if (e == 0) return;
  const u32 owner = R32(e + kOwner);
  if (owner == 0) return;
  const u32 params = R32(e + kParams);
  const u32 desc = R32(e + kDescriptor);
  const u32 sub_site = sites.Next();
  const u32 angles_site = sites.Next();
  const u32 x = R32(owner + 0), y = R32(owner + 4), z = R32(owner + 8);
  const bool aimed = !IsZero(x) || !IsZero(y) || !IsZero(z);
  if (IsZero(x) && aimed) lifted::LoopHead(c, entry);
  if (aimed) {
    CallArgs(c, sub_site, game::kVectorSub, {offset, owner, e + kPosition});
    CallArgs(c, angles_site, game::kAnglesOf, {e + kAngles, offset});
    W32(e + kAngles, generated::FloatNeg(R32(e + kAngles)));
  }
  const u32 type = R16(desc + kDChildType);
  const u32 spawn_site = sites.Next();
  if (type != 0) {
    W32(f.Sp() + 0, 0);
    W32(f.Sp() + 8, 0);
    CallArgs(c, spawn_site, game::kEffectSpawn, {type, 0, 0, e + kPosition, e + kAngles, 0, 0, 0});
    W32(e + kChild, Lo(c, lifted::kV0));
  }
  W32(e + kSpeed, Spread(c, sites.Next(), R32(params + kLSpeed), R32(params + kRSpeedSpread)));
  CallArgs(c, sites.Next(), game::kSetContactMode, {e, 1});
  W32(e + kEndId, R32(owner + 88));
  W32(e + kAngles + 0, Spread(c, sites.Next(), R32(e + kAngles + 0), R32(params + kRAngleSpreadX)));
  W32(e + kAngles + 4, Spread(c, sites.Next(), R32(e + kAngles + 4), R32(params + kRAngleSpreadY)));
  CallArgs(c, sites.Next(), game::kDirectionOfAngles, {e + kDirection, e + kAngles});
  c.fpr[12] = R32(params + kLRange);
  CallArgs(c, sites.Next(), game::kPathTest, {e, hit});
  const u32 speed = R32(e + kSpeed);
  i32 whole = static_cast<i32>(generated::IntFromFloat(generated::FloatDiv(R32(params + kLRange), speed)));
  if (whole < 0) whole = static_cast<i32>(R16(params + kLLife));
  const i32 n = R8(e + kHitFlag) != 0
                    ? static_cast<i32>(generated::IntFromFloat(generated::FloatDiv(R32(hit), speed)))
                    : whole;
  W16(e + kLife, static_cast<u32>(n) & 0xFFFF);
  const i32 m = static_cast<i32>(static_cast<u32>(n) & 0xFFFF);
  if (m >= whole) {
    W16(e + kLife, static_cast<u32>(whole) & 0xFFFF);
  } else if (m == 0) {
    W16(e + kLife, 2);
  }
  c.fpr[12] = R32(e + kSpeed);
  CallArgs(c, sites.Next(), game::kScale, {e + kVelocity, e + kDirection});
  W32(e + kUpdate, update);
  W32(e + kEvent, event);
  W32(e + kDraw, 0);
}

// The one-frame timed entry of range D+144 (when above 0) at the position the mode byte names,
// the angles turned by D+128 and folded into the ranges at bounds; the entry's call from first,
// the turn's from first + 8.
void EntryAndTurn(Context& c, u32 first, u32 entry, u32 e, u32 desc, u32 local, u32 bounds) {
  const u32 r = R32(desc + kDEntryRange);
  if (FloatAbove(r, kFloat0)) {
    const u32 mode = R8(e + kModeByte);
    const u32 matrix = R32(e + kOwnerMatrix);
    u32 at = e + kPosition;
    if ((mode & 0x80) != 0) {
      at = matrix + 48;
    } else if ((mode & 0x40) != 0) {
      const u32 x = R32(e + kPosition + 0), y = R32(e + kPosition + 4), z = R32(e + kPosition + 8);
      for (u32 k = 0; k < 4; ++k) {
        u32 v = generated::FloatAdd(generated::FloatMul(x, R32(matrix + 4 * k)),
                                    generated::FloatMul(y, R32(matrix + 16 + 4 * k)));
        v = generated::FloatAdd(v, generated::FloatMul(z, R32(matrix + 32 + 4 * k)));
        W32(local + 4 * k, generated::FloatAdd(v, R32(matrix + 48 + 4 * k)));
      }
      at = local;
    }
    c.fpr[12] = r;
    c.fpr[13] = R32(e + kVector176 + 0);
    c.fpr[14] = R32(e + kVector176 + 4);
    c.fpr[15] = R32(e + kVector176 + 8);
    CallArgs(c, first, game::kTimedEntry, {3, 0, at, 1});
  }
  CallArgs(c, first + 8, game::kAdd, {e + kAngles, e + kAngles, desc + kDAngleStep});
  for (u32 k = 0; k < 3; ++k) {
    const u32 a = e + kAngles + 4 * k;
    const u32 v = R32(a);
    const u32 folded = WrapAngle(c, entry, v, bounds + 16 * k);
    if (folded != v) W32(a, folded);
  }
}

}  // namespace

// Streak projectile set-up.
void F_00190288(lifted::Context& c) { StreakSetUp(c, 0x00190288, game::kStreakUpdate, game::kStreakEvent); }

// Streak projectile update: timed entry, turning; in flight the head moves, the length grows to
// the maximum, the child follows and the end object is placed on the last update of a flight
// without ground hit; once ending, the head stays at the end point while the length shrinks.
void F_00190558(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  CallSites sites(game::kStreakUpdate + 8);
  Frame f(c, 48);
  const u32 desc = R32(e + kDescriptor);
  EntryAndTurn(c, sites.At(0), game::kStreakUpdate, e, desc, f.Sp() + 16, game::kStreakAngleBounds);
  const u32 child = R32(e + kChild);
  if ((R8(e + kFlags) & 0x02) != 0) {
    CallArgs(c, sites.At(2), game::kCopyQuadword, {e + kPosition, e + kEndPosition});
    u32 len = generated::FloatSub(R32(e + kStreakLength), R32(e + kSpeed));
    W32(e + kStreakLength, len);
    if (FloatAbove(kFloat0, len)) {
      len = kFloat0;
      W32(e + kStreakLength, len);
    }
    const u32 ratio = generated::FloatDiv(len, R32(desc + kDLengthUnit));
    W32(e + kScaleZ, ratio);
    if (FloatAbove(ratio, kFloat0)) {
      W16(e + kLife, 2);
    } else if (child != 0) {
      CallArgs(c, sites.At(3), game::kEffectEnd, {child, 0});
      W32(e + kLinkWord, 0);
      W32(e + kChild, 0);
    }
    return;
  }
  CallArgs(c, sites.At(4), game::kAdd, {e + kPosition, e + kPosition, e + kVelocity});
  u32 len = generated::FloatAdd(R32(e + kStreakLength), R32(e + kSpeed));
  W32(e + kStreakLength, len);
  const u32 top = R32(desc + kDMaxLength);
  if (FloatAbove(len, top)) {
    len = top;
    W32(e + kStreakLength, len);
  }
  W32(e + kScaleZ, generated::FloatDiv(len, R32(desc + kDLengthUnit)));
  if (child != 0) {
    CallArgs(c, sites.At(5), game::kCopyQuadword, {child + kPosition, e + kPosition});
    W16(child + kLife, 3);
  }
  if (R8(e + kHitFlag) == 0 && R16(e + kLife) == 1 && R32(e + kEndId) != 0) {
    W32(f.Sp() + 0, 0);
    CallArgs(c, sites.At(6), game::kSpawn,
             {static_cast<u32>(RS16(e + kEndId)), 0, 0, 0, e + kEndPosition, e + kAngles, 0, 0});
  }
}

// Streak projectile event routine (a1 = event code): the end object at the end point with the
// angles, object 11 for codes other than 1 and 3 when the contact state asks, then the object and
// its child ended (a tail call).
void F_001909F8(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  const i32 code = SLo(c, kA1);
  CallSites sites(game::kStreakEvent + 8);
  {
    Frame f(c, 32);
    const u32 object_site = sites.Next();
    const u32 second_site = sites.Next();
    if (R32(e + kEndId) != 0) {
      W32(f.Sp() + 0, 0);
      CallArgs(c, object_site, game::kSpawn,
               {static_cast<u32>(RS16(e + kEndId)), 0, 0, 0, e + kEndPosition, e + kAngles, 0, 0});
    }
    if (code != 1 && code != 3 && (R8(e + kContactState) & 0x01) != 0) {
      CallArgs(c, second_site, game::kSpawnObject11, {e, 4});
    }
  }
  PutArgs(c, {e});
  lifted::TailCall(c, game::kEndWithChild);
}

// Owner-to-target link set-up: the update routine and the block's life.
void F_00190AB0(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  const u32 life = R16(R32(e + kParams) + 0);
  W32(e + kUpdate, game::kLinkUpdate);
  W16(e + kLife, life);
}

// Owner-to-target link update: angles along the owner-to-target line relative to the owner's,
// z scale from its length; on the last update a percentage roll may trigger the target's event.
void F_00190AD0(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  CallSites sites(game::kLinkUpdate + 8);
  Frame f(c, 64);
  const u32 dir = f.Sp() + 16;
  const u32 rec = f.Sp() + 32;
  const u32 desc = R32(e + kDescriptor);
  const u32 block = R32(e + kParams);
  const u32 owner = R32(e + kOwner);
  if (owner == 0) return;
  const u32 target = R32(owner + kOwnerTarget);
  if (target == 0) return;
  CallArgs(c, sites.Next(), game::kVectorSub, {dir, target + kPosition, owner + kPosition});
  const u32 x = R32(dir + 0), y = R32(dir + 4), z = R32(dir + 8);
  const u32 sum = generated::FloatAdd(
      generated::FloatAdd(generated::FloatMul(x, x), generated::FloatMul(y, y)), generated::FloatMul(z, z));
  u32 len = generated::FloatSqrt(sum);
  const u32 sqrt_site = sites.Next();
  const float lv = generated::FloatValue(len);
  if (lv != lv) {
    c.fpr[12] = sum;
    CallFrom(c, sqrt_site, game::kSqrt);
    len = c.fpr[0];
  }
  const u32 inv = generated::FloatDiv(kFloat1, len);
  W32(e + kRamp + 8, generated::FloatDiv(len, R32(desc + kDLinkLength)));
  W32(dir + 0, generated::FloatMul(x, inv));
  W32(dir + 4, generated::FloatMul(y, inv));
  W32(dir + 8, generated::FloatMul(z, inv));
  W32(dir + 12, kFloat1);
  CallArgs(c, sites.Next(), game::kAnglesOf, {rec, dir});
  for (u32 k = 0; k < 2; ++k) {
    const u32 at = e + kAngles + 4 * k;
    W32(at, generated::FloatSub(R32(rec + 4 * k), R32(owner + kAngles + 4 * k)));
    W32(at, WrapAngle(c, game::kLinkUpdate, R32(at), game::kLinkAngleBounds + 16 * k));
  }
  const u32 rand_site = sites.Next();
  const u32 copy_site = sites.Next();
  const u32 event_site = sites.Next();
  if (R16(e + kLife) != 1) return;
  const i32 q = (SignedDraw(c, rand_site) % 0x190000) >> 14;
  if (q >= static_cast<i32>(R16(block + 2))) return;
  CallArgs(c, copy_site, game::kCopyQuadword, {target + kEndPosition, target + kPosition});
  const u32 event = R32(target + kEvent);
  if (event != 0) CallArgs(c, event_site, event, {target, R8(target + kEventCode)});
}

// Target-marking variant: event routine, the end routine as a tail call.
void F_00190D48(lifted::Context& c) { lifted::TailCall(c, game::kVariantEnd); }

// Target-marking variant set-up: the ballistic set-up with the variant's update and event routines.
void F_00190D50(lifted::Context& c) { BallisticSetUp(c, 0x00190D50, game::kVariantUpdate, game::kVariantEvent); }

// Target-marking variant update: as the ballistic update, with the target upkeep after the height
// frame and the variant's arming and end routines; v0 = the new frame counter.
void F_00190EF0(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  CallSites sites(game::kVariantUpdate + 8);
  Frame f(c, 32);
  const u32 params = R32(e + kParams);
  const u32 desc = R32(e + kDescriptor);
  CallArgs(c, sites.Next(), game::kVariantMotion, {e});
  const u32 count = R16(e + kFrameCounter);
  if (count < R16(desc + kDFrames)) {
    for (u32 k = 0; k < 3; ++k) {
      W32(e + kRamp + 4 * k, generated::FloatAdd(R32(e + kRamp + 4 * k), R32(e + kRampStep + 4 * k)));
    }
  }
  const u32 height_frame = R16(params + kLHeightFrame);
  const u32 upkeep_site = sites.Next();
  if (count == height_frame) {
    W32(e + kRecordedHeight, R32(e + kPosition + 4));
    W32(e + kSpringFactor, generated::FloatNeg(R32(params + kLStiffness)));
  } else if (count > height_frame && (R8(e + kFlags) & 0x02) == 0) {
    CallArgs(c, upkeep_site, game::kTargetUpkeep, {e});
  }
  const u32 arm_site = sites.Next();
  if (count == R16(params + kLArmFrame)) CallArgs(c, arm_site, game::kVariantArm, {e});
  CallArgs(c, sites.Next(), game::kAdd, {e + kAngles, e + kAngles, desc + kDAngleStep});
  for (u32 k = 0; k < 3; ++k) {
    const u32 at = e + kAngles + 4 * k;
    W32(at, WrapAngle(c, game::kVariantUpdate, R32(at), game::kVariantAngleBounds + 16 * k));
  }
  const u32 move_site = sites.Next();
  const u32 end_site = sites.Next();
  if (R16(e + kLife) >= 2) {
    const u32 child = R32(e + kChild);
    if (child != 0) {
      CallArgs(c, move_site, game::kCopyQuadword, {child + kPosition, e + kPosition});
      W16(child + kLife, 3);
    }
  } else if ((R8(e + kFlags) & 0x02) == 0) {
    CallArgs(c, end_site, game::kVariantEnd, {e});
  }
  const u32 next = (count + 1) & 0xFFFF;
  W16(e + kFrameCounter, next);
  Set(c, lifted::kV0, next);
}

// Target-marking variant motion step: the ballistic motion step.
void F_001911B0(lifted::Context& c) { BallisticMotion(c, game::kVariantMotion); }

// Target-marking variant end: both target slots released (one budget unit per slot), then the
// ballistic end steps.
void F_001912C0(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  for (u32 slot : {kSlot0, kSlot1}) {
    lifted::LoopHead(c, game::kVariantEnd);
    const u32 body = R32(e + slot);
    if (body == 0) continue;
    W32(e + slot, 0);
    W16(body + kBodyMarks, R16(body + kBodyMarks) & 0xDFFF);
  }
  BallisticEndSteps(c, game::kVariantEnd);
}

// Target-marking variant arming: the extra routine, then contact parameter 7 (a tail call).
void F_00191358(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  W32(e + kExtraRoutine, game::kVariantExtra);
  PutArgs(c, {e, 7});
  lifted::TailCall(c, game::kSetContactMode);
}

// Extra routine of the variant (a1 = event, a2 = argument): ends the object through its end
// routine when it comes nearer than 10.0 to a unit's or player's body, or meets another effect
// object (nearer than 4.5 when that one is in proximity mode).
void F_00191370(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  const i32 event = SLo(c, kA1);
  const u32 arg = Lo(c, lifted::kA2);
  CallSites sites(game::kVariantExtra + 8);
  Frame f(c, 48);
  const u32 v = f.Sp() + 16;
  const u32 centre_site = sites.Next();
  const u32 sub_site = sites.Next();
  const u32 sqrt_site = sites.Next();
  const u32 end_site = sites.Next();
  if (event == 1 || event == 2) {
    const u32 body = event == 1
                         // game::kUnitRecords: 384 bytes each, word +0 = body
                         ? R32(game::kUnitRecords + static_cast<u32>(384 * RS8(e + kUnitIndex)))
                         // game::kMachine0: 14560 bytes each, word +3140 = body
                         : R32(game::kMachine0 + 14560 * arg + 3140);
    CallArgs(c, centre_site, game::kCentre, {v, body});
    CallArgs(c, sub_site, game::kVectorSub, {v, e + kPosition, v});
    if (FloatAbove(kFloat10, Length3(c, sqrt_site, v))) CallArgs(c, end_site, game::kVariantEnd, {e});
  } else if (event == 3) {
    if ((R8(arg + kContactParameter) & 0x04) == 0) {
      CallArgs(c, end_site, game::kVariantEnd, {e});
      return;
    }
    CallArgs(c, sub_site, game::kVectorSub, {v, arg + kPosition, e + kPosition});
    if (FloatAbove(kFloat4p5, Length3(c, sqrt_site, v))) CallArgs(c, end_site, game::kVariantEnd, {e});
  }
}

// Target upkeep of the variant: each slot keeps its body while it is in range and valid, or takes
// the best unmarked candidate in range (one budget unit per slot).
void F_00191560(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  CallSites sites(game::kTargetUpkeep + 8);
  Frame f(c, 48);
  const u32 v = f.Sp() + 16;
  const u32 params = R32(e + kParams);
  const u32 limit = R32(kSearchLimit);
  const u32 centre_site = sites.Next();
  const u32 dist_site = sites.Next();
  const u32 search_site = sites.Next();
  const u32 centre2_site = sites.Next();
  const u32 dist2_site = sites.Next();
  for (u32 slot : {kSlot0, kSlot1}) {
    lifted::LoopHead(c, game::kTargetUpkeep);
    const u32 body = R32(e + slot);
    if (body != 0) {
      CallArgs(c, centre_site, game::kCentre, {v, body});
      CallArgs(c, dist_site, game::kDistance, {v, e + kPosition});
      const u32 d = c.fpr[0];
      if (FloatAbove(d, R32(params + kLRange)) || (R16(body + 2) & 0x04) != 0) {
        W32(e + slot, 0);
        W16(body + kBodyMarks, R16(body + kBodyMarks) & 0xDFFF);
      }
      continue;
    }
    c.fpr[12] = R32(params + kLRange);
    c.fpr[13] = limit;
    c.fpr[14] = limit;
    CallArgs(c, search_site, game::kCandidates, {e + kPosition, e + kAngles, 0x2000, 0, 0});
    const u32 cand = Lo(c, lifted::kV0);
    if (cand == 0) continue;
    CallArgs(c, centre2_site, game::kCentre, {v, cand});
    CallArgs(c, dist2_site, game::kDistance, {v, e + kPosition});
    if (!FloatAbove(c.fpr[0], R32(params + kLRange))) {
      W32(e + slot, cand);
      W16(cand + kBodyMarks, R16(cand + kBodyMarks) | 0x2000);
    }
  }
}

// Keyframed effect set-up: the streak projectile's set-up with this type's routine words.
void F_00191690(lifted::Context& c) { StreakSetUp(c, 0x00191690, game::kKeyedUpdate, game::kKeyedEvent); }

// Keyframed effect update: animation frame and model, movement, the two keyed vectors, timed
// entry, turning; on the last update the object ends with its child, otherwise the child follows.
void F_00191960(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  CallSites sites(game::kKeyedUpdate + 8);
  Frame f(c, 48);
  const u32 desc = R32(e + kDescriptor);
  const u32 count = R16(e + kFrameCounter);
  W16(e + kFrameCounter, (count + 1) & 0xFFFF);
  const u32 s = R16(desc + kDSteps);
  const u32 frame = s < 2 ? count : count / s;
  CallArgs(c, sites.At(0), game::kModelIndex, {desc, frame});
  W32(e + kModel, game::kModelRecords + 384 * Lo(c, lifted::kV0));
  CallArgs(c, sites.At(1), game::kAdd, {e + kPosition, e + kPosition, e + kVelocity});
  const u32 n = R16(desc + kDFrames);
  const u32 first_key_site = sites.At(2);
  const u32 second_key_site = sites.At(3);
  if (static_cast<i32>(frame) <= static_cast<i32>(n) - 1) {
    const u32 t = generated::FloatDiv(generated::FloatFromInt(frame), generated::FloatFromInt(n - 1));
    W32(f.Sp() + 0, 0);
    c.fpr[12] = t;
    CallArgs(c, first_key_site, game::kKeyed,
             {e + kRamp, desc + kDKeyFrames160, desc + kDKeys160, desc + kDKeys160 + 16, desc + kDKeys160 + 32, n, 0,
              3});
    W32(f.Sp() + 0, 0);
    c.fpr[12] = t;
    CallArgs(c, second_key_site, game::kKeyed,
             {e + kVector176, desc + kDKeyFrames176, desc + kDKeys176, desc + kDKeys176 + 16, desc + kDKeys176 + 32,
              R16(desc + kDFrames), 0, 4});
  }
  EntryAndTurn(c, sites.At(4), game::kKeyedUpdate, e, desc, f.Sp() + 16, game::kKeyedAngleBounds);
  const u32 end_site = sites.At(6);
  const u32 follow_site = sites.At(7);
  if (R16(e + kLife) == 1) {
    CallArgs(c, end_site, game::kEndWithChild, {e});
    return;
  }
  const u32 child = R32(e + kChild);
  if (child != 0) {
    CallArgs(c, follow_site, game::kCopyQuadword, {child + kPosition, e + kPosition});
    W16(child + kLife, 3);
  }
}

// Keyframed effect event routine: the object and its child ended (a tail call).
void F_00191DE8(lifted::Context& c) { lifted::TailCall(c, game::kEndWithChild); }

// Spinning particle set-up: the particle service, the fade step, no contact, no draw or event
// routine.
void F_00191DF0(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  CallSites sites(0x00191DF0 + 8);
  Frame f(c, 32);
  CallArgs(c, sites.Next(), game::kMotionSetUp, {e, R32(e + kDescriptor), R32(e + kParams)});
  W32(e + kFadeStep, generated::FloatDiv(R32(e + kFade), generated::FloatFromInt(R16(e + kLife))));
  CallArgs(c, sites.Next(), game::kSetContactMode, {e, 0});
  W32(e + kDraw, 0);
  W32(e + kEvent, 0);
  W32(e + kUpdate, game::kParticleUpdate);
}

// Particle set-up service: a0 = object, a1 = descriptor, a2 = spawn parameter block. Life, a
// random speed and the addend, a random model when the descriptor offers two or more, the
// direction of the angles and a first velocity of length 1. v0 = 0 for a block life of 0.
void F_00191E60(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  const u32 desc = Lo(c, kA1);
  const u32 block = Lo(c, lifted::kA2);
  CallSites sites(game::kMotionSetUp + 8);
  Frame f(c, 48);
  const u32 life = R16(block + kBLife);
  const u32 speed_site = sites.Next();
  const u32 model_site = sites.Next();
  const u32 dir_site = sites.Next();
  const u32 copy_site = sites.Next();
  if (life == 0) {
    Set(c, lifted::kV0, 0);
    return;
  }
  W16(e + kLife, life);
  const u32 frac = generated::FloatMul(generated::FloatFromInt(RandomDraw(c, speed_site) & 0xFFFF), kFloatTwoToMinus16);
  const u32 low = R32(block + kBSpeedLow);
  const u32 span = generated::FloatSub(R32(block + kBSpeedHigh), low);
  W32(e + kSpeed, generated::FloatAdd(low, generated::FloatMul(span, frac)));
  W32(e + kSpeedAddend, R32(block + kBAddend));
  const u32 n = R16(desc + kDModelCount);
  if (n >= 2) {
    const u32 first = R16(desc + kDFirstModel);
    const i32 r = SignedDraw(c, model_site);
    const i32 pick = (r % static_cast<i32>(n * 16384)) >> 14;
    W32(e + kModel, game::kModelRecords + 384 * (first + static_cast<u32>(pick)));
  }
  CallArgs(c, dir_site, game::kDirectionOfAngles, {e + kDirection, e + kAngles});
  CallArgs(c, copy_site, game::kCopyQuadword, {e + kVelocity, e + kDirection});
}

// Spinning particle update: move, re-aim the velocity, drift, spin within the angle ranges, fade.
void F_00191F68(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  CallSites sites(game::kParticleUpdate + 8);
  Frame f(c, 32);
  const u32 block = R32(e + kParams);
  CallArgs(c, sites.Next(), game::kAdd, {e + kPosition, e + kPosition, e + kVelocity});
  c.fpr[12] = R32(e + kSpeed);
  c.fpr[13] = R32(e + kSpeedAddend);
  CallArgs(c, sites.Next(), game::kReaim, {e + kDirection, e + kVelocity});
  W32(e + kVelocity + 4, generated::FloatAdd(R32(e + kVelocity + 4), R32(block + kBDriftY)));
  W32(e + kVelocity + 0, generated::FloatAdd(R32(e + kVelocity + 0), R32(block + kBDriftX)));
  CallArgs(c, sites.Next(), game::kAdd, {e + kAngles, e + kAngles, R32(e + kDescriptor) + kDAngleStep});
  for (u32 k = 0; k < 3; ++k) {
    const u32 at = e + kAngles + 4 * k;
    W32(at, WrapAngle(c, game::kParticleUpdate, R32(at), game::kParticleAngleBounds + 16 * k));
  }
  W32(e + kFade, generated::FloatSub(R32(e + kFade), R32(e + kFadeStep)));
}

// Velocity re-aim service: a0 = direction, a1 = velocity, f12 = speed, f13 = addend. The
// direction becomes the velocity's unit vector, the velocity that direction times
// max(f12 + f13, 0) (a tail call); f12 and v0 hold the length used.
void F_00192180(lifted::Context& c) {
  const u32 dir = Lo(c, kA0);
  const u32 vel = Lo(c, kA1);
  u32 t = generated::FloatAdd(c.fpr[12], c.fpr[13]);
  if (FloatAbove(kFloat0, t)) t = kFloat0;
  {
    Frame f(c, 32);
    CallArgs(c, game::kReaim + 8, game::kNormalise, {dir, vel});
  }
  c.fpr[12] = t;
  Set(c, lifted::kV0, t);
  PutArgs(c, {vel, dir});
  lifted::TailCall(c, game::kScale);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0018EB40, F_0018EB40, nullptr, 224},
    {0x0018EC20, F_0018EC20, nullptr, 320},
    {0x0018ED60, F_0018ED60, nullptr, 112},
    {0x0018EDD0, F_0018EDD0, nullptr, 48},
    {0x0018EE00, F_0018EE00, nullptr, 80},
    {0x0018EE50, F_0018EE50, nullptr, 72},
    {0x0018EE98, F_0018EE98, nullptr, 320},
    {0x0018EFD8, F_0018EFD8, nullptr, 56},
    {0x0018F010, F_0018F010, nullptr, 224},
    {0x0018F0F0, F_0018F0F0, nullptr, 320},
    {0x0018F230, F_0018F230, nullptr, 176},
    {0x0018F2E0, F_0018F2E0, nullptr, 320},
    {0x0018F420, F_0018F420, nullptr, 400},
    {0x0018F5B0, F_0018F5B0, nullptr, 736},
    {0x0018F890, F_0018F890, nullptr, 416},
    {0x0018FA30, F_0018FA30, nullptr, 664},
    {0x0018FCC8, F_0018FCC8, nullptr, 272},
    {0x0018FDD8, F_0018FDD8, nullptr, 112},
    {0x0018FE48, F_0018FE48, nullptr, 584},
    {0x00190090, F_00190090, nullptr, 504},
    {0x00190288, F_00190288, nullptr, 720},
    {0x00190558, F_00190558, nullptr, 1184},
    {0x001909F8, F_001909F8, nullptr, 184},
    {0x00190AB0, F_00190AB0, nullptr, 32},
    {0x00190AD0, F_00190AD0, nullptr, 632},
    {0x00190D48, F_00190D48, nullptr, 8},
    {0x00190D50, F_00190D50, nullptr, 416},
    {0x00190EF0, F_00190EF0, nullptr, 704},
    {0x001911B0, F_001911B0, nullptr, 272},
    {0x001912C0, F_001912C0, nullptr, 152},
    {0x00191358, F_00191358, nullptr, 24},
    {0x00191370, F_00191370, nullptr, 496},
    {0x00191560, F_00191560, nullptr, 304},
    {0x00191690, F_00191690, nullptr, 720},
    {0x00191960, F_00191960, nullptr, 1160},
    {0x00191DE8, F_00191DE8, nullptr, 8},
    {0x00191DF0, F_00191DF0, nullptr, 112},
    {0x00191E60, F_00191E60, nullptr, 264},
    {0x00191F68, F_00191F68, nullptr, 536},
    {0x00192180, F_00192180, nullptr, 104},
};
// clang-format on
