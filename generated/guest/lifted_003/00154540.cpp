// Camera and lock-on code of the game (guest 0x154540-0x158637), translated: the per-player camera
// record with its start and per-frame update, the view matrices built from each frame's eye and
// target, the lock-on state's reset, candidate lookup and lock total with its random release, and
// the machine-follow, first-person and pad-steered free camera modes, and the shared angle
// routines (opposite angle, wrapped sum and difference, limited turn, direction from angles and
// angles of a direction), and the camera commands that switch modes, hold the eye, request cuts,
// follow a unit and feed the path camera, the scripted path camera mode with its smoothstep
// between two points, the unit-follow camera, the small interpolation routines (clamp, approach,
// vector lerps, Hermite curve, smoothstep), the random scatter and cone directions, the
// stand-alone camera lock-on offset update and angle fold, the stand-alone camera sight-line
// routine, the look-at view matrix builder, and the lock-on candidate test and searches, the
// candidate ranking (base cost, four cost routines, comparison, best pick) and the lock-on
// tracking with its lead prediction.
//
// How these functions are written:
//  - The lock-on tracking's calls are made from the game's call sites. The lock total draws its
//    random numbers from one call instruction, entry + 8, on every pass.
//  - Loop heads: the lock-on state's reset (0x157b78), the candidate lookup (0x158530), the lock
//    total (0x158588), the four fold loops of the wrapped sum and difference (0x156550,
//    0x156580, 0x1565c0, 0x1565f0; one arrival per pass), the body search's two loops (0x157898,
//    0x157950) and the effect-object search's (0x157ab8), the level loops of two cost routines
//    (0x157d80, 0x157e38; one arrival per level step), the best pick (0x157f60; one per element
//    tried), and the tracking's lead-prediction loop (0x1582c0; one arrival before each
//    difference, k + 1 for k passes) and new-target copy (0x158430; four passes) charge their
//    heads at every arrival. The camera routines name none; the free camera's eight range loops
//    are said to count against the budget but have no named head, so they charge nothing.
//  - A routine that calls keeps ra in its guest frame (sp+0); the update keeps its eye and target
//    vectors at sp+16 and sp+32 of a 48-byte frame, the matrix builder its direction vector at
//    sp+16 of a 32-byte frame, the machine-follow camera its work vector at sp+16, its view
//    direction at sp+32 and machine pitch, yaw base, view pitch and view yaw at sp+48..sp+60 of a
//    64-byte frame; the first-person camera its goal vector at sp+16, its view direction at sp+32
//    and view pitch and yaw at sp+48, sp+52 of 64 bytes; the free camera V, F and the right vector
//    at sp+16..sp+48 and its six move vectors at sp+64..sp+144 of 176 bytes; the path camera keeps
//    its scratch vector at sp+16 of a 32-byte frame, the smoothstep its difference, two scaled
//    vectors and their sum at sp+16..sp+64 of 80 bytes, the unit-follow camera its line vector at
//    sp+16 of a 32-byte frame, the vector lerp its L at sp+16 of 32 bytes, the Hermite curve A, B,
//    C, D and R at sp+16..sp+80 of 96 bytes; the sight-line routine its direction at sp+16 and the
//    caller's f20 at sp+32 of 48 bytes (f20 carries the distance across the normalisation and is
//    given back on return). The candidate test keeps its offset vector at sp+16 and the angles at
//    sp+32 of 48 bytes; the body search its candidate point at sp+16 and the caller's f21 at sp+32
//    of 48 bytes, the effect-object search the caller's f21 at sp+16 of 32 bytes (both hold their
//    f13 in f21 while they run, which the candidate test stores when its pitch test fails); the
//    tracking keeps P, D and the old flags at sp+16, sp+32 and sp+48 of 64 bytes, and copies the
//    origin and the same-target vectors through VF16 (points) and VF17 (angle differences).
//  - The start parameters and the base matrix of the rotations are read from their guest addresses
//    at every use.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// Camera records, 256 bytes per player.
namespace cam {
constexpr u32 kMode = 0x00, kPlayer = 0x02, kFlags = 0x04, kHoldFlags = 0x06, kCounter = 0x08, kFollowedUnit = 0x0c;
constexpr u32 kEye = 0x10, kPitch = 0x20, kYaw = 0x24, kTarget = 0x30;
constexpr u32 kPitchOffset = 0x40, kYawOffset = 0x44;
constexpr u32 kDistance = 0x50, kEyeHeight = 0x54, kParam3 = 0x58, kParam4 = 0x5c;
constexpr u32 kTurnLimit = 0x60, kLockFactor = 0x64;
constexpr u32 kPrevMode = 0x01;
constexpr u32 kLegEyeStart = 0x70, kLegEyeEnd = 0x80, kLegTargetStart = 0x90, kLegTargetEnd = 0xa0;
constexpr u32 kLegStep = 0xb0, kLegSteps = 0xb2, kLegFlags = 0xb4;
}  // namespace cam
constexpr u32 kStarted = 1, kStartFlags = 3;

// Guest data.
constexpr u32 kStartTurnLimit = 0x0043dcec;
constexpr u32 kVersusParam3 = 0x0043dcf0, kVersusParam4 = 0x0043dcf4;
constexpr u32 kParam3Default = 0x0043dcf8, kParam4Default = 0x0043dcfc;

// Machine objects (14560 bytes each) and the fields the cameras read.
namespace mo {
constexpr u32 kSize = 14560;
constexpr u32 kStatusFlags = 20, kPitch = 48, kPosition = 80, kYaw = 100, kLockOn = 240, kCameraHeight = 3244;
constexpr u32 kHoldEye = 2;
}  // namespace mo

// Machine-follow camera constants.
constexpr u32 kYawOffset = 0x0043dd00, kYawOffsetWrap = 0x0043dd04;
constexpr u32 kPitchTurn = 0x0043dd08, kYawTurn = 0x0043dd14;  // modulus, upper and lower bound
constexpr u32 kSignedBound = 0x0043dd20, kPitchFold = 0x0043dd24, kYawFold = 0x0043dd28, kViewYawFold = 0x0043dd2c;
constexpr u32 kViewYawLow = 0x0043dd30, kViewYawRaise = 0x0043dd34;
constexpr u32 kEyeSmoothing = 0x0043dd38, kTargetSmoothing = 0x0043dd3c;

constexpr u32 kUnitRecordSize = 384;
constexpr u32 kMinusThree = 0xc0400000;
constexpr u32 kTwo = 0x40000000;
constexpr u32 kTen = 0x41200000;
constexpr u32 kStepDivisor = 344064;
constexpr u32 kConeDown = 0x0043de14, kConeUp = 0x0043de18;
constexpr u32 kFoldModulus = 0x0043de1c, kOffsetPitchTurn = 0x0043de20, kOffsetYawTurn = 0x0043de2c;
constexpr u32 kOffsetBound = 0x0043de38, kOffsetPitchFold = 0x0043de3c, kOffsetYawFold = 0x0043de40;
constexpr u64 kDoubleOne = 0x3FF0000000000000;
constexpr u32 kUnitYawOffset = 0x0043dd70, kUnitYawWrap = 0x0043dd74;
constexpr u32 kUnitEyeSmoothing = 0x0043dd78, kUnitTargetSmoothing = 0x0043dd7c;
namespace body {
constexpr u32 kPosition = 0x10, kPitch = 0x20, kYaw = 0x24, kHeight = 0xd8;
}  // namespace body

// Angle routine constants and loop heads.
constexpr u32 kOppositeDown = 0x0043ddd8, kOppositeUp = 0x0043dddc;
constexpr u32 kSumFold = 0x0043dde0, kDifferenceFold = 0x0043ddf0;  // hi, subtracted, lo, added
constexpr u32 kFullTurn = 0x0043de00, kHalfTurn = 0x0043de04, kNegativeHalfTurn = 0x0043de08;
constexpr u32 kPitchDown = 0x0043de0c, kPitchUp = 0x0043de10;
constexpr u32 kSumHigh = 0x00156550, kSumLow = 0x00156580, kDifferenceHigh = 0x001565c0, kDifferenceLow = 0x001565f0;

// Lock-on state, entries and the candidate table.
namespace lock {
constexpr u32 kCurrentEntry = 0x00, kParams = 0x04, kTurnPitch = 0x18, kTurnYaw = 0x1c, kBasePitch = 0x20;
constexpr u32 kEntries = 0x40, kEntrySize = 0x80, kEntryCount = 12, kEnd = 0x640;
constexpr u32 kCandidate = 0x00, kFlags = 0x0e, kLevel = 0x10, kEffect = 0x12, kScreenX = 0x70, kScreenY = 0x74;
constexpr u32 kConfirmed = 0x0008, kUnset = 0x8000;
constexpr u32 kBodyKind = 0x8c, kShakesOff = 0x0800;
}  // namespace lock
constexpr u32 kResetHead = 0x00157b78, kFindHead = 0x00158530, kTotalHead = 0x00158588;
constexpr i32 kReleaseChance = 547;

constexpr u32 kHalf = 0x3f000000, kOne = 0x3f800000, kTwentyOne = 0x41a80000, kThirty = 0x41f00000;

u32 Record(u32 player) { return game::kCameraRecords + 256 * player; }

// x folded into [0, p) by the truncated quotient.
u32 Wrap(u32 x, u32 p) {
  const u32 q = FloatFromInt(IntFromFloat(FloatDiv(x, p)));
  u32 r = FloatSub(x, FloatMul(q, p));
  if (FloatBelow(r, 0)) r = FloatAdd(r, p);
  if (!FloatBelow(r, p)) r = FloatSub(r, p);
  return r;
}

// One offset turned from c0 toward g0 by at most s0, with the modulus, upper and lower bound read
// from the three floats at k.
u32 Turn(u32 c0, u32 g0, u32 s0, u32 k) {
  const u32 p = R32(k), h = R32(k + 4), n = R32(k + 8);
  const u32 c = Wrap(c0, p), g = Wrap(g0, p);
  if (FloatEqual(g, c)) return g;
  const u32 step = Wrap(s0, p);
  if (!FloatBelow(step, h)) return g;
  const u32 d = FloatSub(g, c);
  if (FloatBelow(0, d)) {
    if (!FloatBelow(h, d)) return FloatBelow(step, d) ? FloatAdd(c, step) : g;
    u32 r = FloatSub(c, step);
    if (FloatBelow(r, 0)) r = FloatAdd(r, p);
    return r;
  }
  if (!FloatBelow(d, n)) return FloatBelow(d, FloatNeg(step)) ? FloatSub(c, step) : g;
  u32 r = FloatAdd(c, step);
  if (!FloatBelow(r, p)) r = FloatSub(r, p);
  return r;
}

}  // namespace

// Start or restart player a0's camera (a1 = 0: only if not started yet).
void F_00154540(lifted::Context& ctx) {
  const u32 player = Lo(ctx, kA0);
  const u32 r = Record(player);
  if ((R16(r + cam::kFlags) & kStarted) != 0 && Lo(ctx, kA1) == 0) {
    Set(ctx, kV0, 1);
    return;
  }
  Frame frame(ctx, 16);
  W32(frame.Sp(), Lo(ctx, lifted::kRa));
  CallSites sites(game::kStartCamera + 8);
  CallArgs(ctx, sites.Next(), game::kZeroWords, {r, 64});
  W32(r + cam::kLockFactor, kHalf);
  W16(r + cam::kFlags, R16(r + cam::kFlags) | kStartFlags);
  W32(r + cam::kTurnLimit, R32(kStartTurnLimit));
  W8(r + cam::kPlayer, player & 0xff);
  W32(r + cam::kCounter, 0);
  W32(r + cam::kFollowedUnit, 0);
  // game::kGameMode: s8
  const bool versus = static_cast<i8>(generated::ReadU8(game::kGameMode)) == 3;
  ctx.fpr[12] = versus ? kThirty : kTwentyOne;
  ctx.fpr[13] = kOne;
  ctx.fpr[14] = R32(versus ? kVersusParam3 : kParam3Default);
  ctx.fpr[15] = R32(versus ? kVersusParam4 : kParam4Default);
  CallArgs(ctx, sites.Next(), game::kSetParams, {player});
}

// Store the four start parameters f12-f15 of player a0's camera.
void F_00156F78(lifted::Context& ctx) {
  const u32 r = Record(Lo(ctx, kA0));
  W32(r + cam::kParam4, ctx.fpr[15]);
  W32(r + cam::kDistance, ctx.fpr[12]);
  W32(r + cam::kEyeHeight, ctx.fpr[13]);
  W32(r + cam::kParam3, ctx.fpr[14]);
  Set(ctx, kV0, game::kCameraRecords);
  Set(ctx, kA0, r);
}

// Per-frame camera update of player a0; a1 = destination of the world-to-screen matrix.
void F_00154630(lifted::Context& ctx) {
  const u32 player = Lo(ctx, kA0);
  // game::kCurrentPlayer: s32
  const u32 current = R32(game::kCurrentPlayer);
  if (ctx.gpr[kA0] != S32(current)) {
    Set(ctx, kV0, current);
    return;
  }
  const u32 destination = Lo(ctx, kA1);
  Frame frame(ctx, 48);
  W32(frame.Sp(), Lo(ctx, lifted::kRa));
  const u32 eye = frame.Sp() + 16, target = frame.Sp() + 32;
  CallSites sites(game::kUpdateCamera + 8);
  CallArgs(ctx, sites.Next(), game::kStartCamera, {player, 0});
  const u32 r = Record(player);
  // game::kModeRoutines: u32 per mode value
  const u32 routine = R32(game::kModeRoutines + 4 * R8(r + cam::kMode));
  const u32 mode_site = sites.Next();
  if (routine != 0) {
    CallArgs(ctx, mode_site, routine, {eye, target, r});
  }
  CallArgs(ctx, sites.Next(), game::kViewMatrices, {r, eye, target, destination});
  const u32 count = R32(r + cam::kCounter) + 1;
  W32(r + cam::kCounter, count);
  Set(ctx, kV0, count);
}

// View matrices from the eye a1 and target a2 of camera record a0; world-to-screen into a3.
void F_00157428(lifted::Context& ctx) {
  const u32 r = Lo(ctx, kA0), eye = Lo(ctx, kA1), target = Lo(ctx, kA2), destination = Lo(ctx, kA3);
  Frame frame(ctx, 32);
  W32(frame.Sp(), Lo(ctx, lifted::kRa));
  const u32 d = frame.Sp() + 16;
  CallSites sites(game::kViewMatrices + 8);
  CallArgs(ctx, sites.Next(), game::kCopyQuadword, {r + cam::kEye, eye});
  CallArgs(ctx, sites.Next(), game::kCopyQuadword, {r + cam::kTarget, target});
  CallArgs(ctx, sites.Next(), game::kVectorSub, {d, target, eye});
  CallArgs(ctx, sites.Next(), game::kNormalise, {d, d});
  ctx.fpr[12] = R32(d + 0);
  ctx.fpr[13] = R32(d + 8);
  CallFrom(ctx, sites.Next(), game::kAtan2);
  W32(r + cam::kYaw, ctx.fpr[0]);
  ctx.fpr[12] = generated::FloatNeg(R32(d + 4));
  CallFrom(ctx, sites.Next(), game::kArcSin);
  W32(r + cam::kPitch, ctx.fpr[0]);
  ctx.fpr[12] = generated::FloatNeg(R32(r + cam::kYaw));
  CallArgs(ctx, sites.Next(), game::kRotateY, {game::kWorldToView, game::kBaseMatrix});
  ctx.fpr[12] = generated::FloatNeg(R32(r + cam::kPitch));
  CallArgs(ctx, sites.Next(), game::kRotateX, {game::kWorldToView, game::kWorldToView});
  for (u32 i = 0; i < 3; ++i) W32(eye + 4 * i, generated::FloatNeg(R32(eye + 4 * i)));
  CallArgs(ctx, sites.Next(), game::kRigidInverse, {game::kInverseView, game::kWorldToView});
  CallArgs(ctx, sites.Next(), game::kTransform, {eye, game::kWorldToView, eye});
  CallArgs(ctx, sites.Next(), game::kTranslate, {game::kWorldToView, game::kWorldToView, eye});
  CallArgs(ctx, sites.Next(), game::kMatrixProduct, {destination, game::kViewToScreen, game::kWorldToView});
}

namespace {
// The eye (at e) and target (at t) points of a path leg from f12-f17, w = 1.0.
void PutLegPoints(lifted::Context& ctx, u32 r, u32 e, u32 t) {
  W32(r + t + 12, kOne);
  for (u32 i = 0; i < 3; ++i) W32(r + e + 4 * i, ctx.fpr[12 + i]);
  for (u32 i = 0; i < 3; ++i) W32(r + t + 4 * i, ctx.fpr[15 + i]);
}
void LeaveRecord(lifted::Context& ctx, u32 r) {
  Set(ctx, kV0, game::kCameraRecords);
  Set(ctx, kA0, r);
}
}  // namespace

// Path leg start points of camera a0.
void F_001546E0(lifted::Context& ctx) {
  const u32 r = Record(Lo(ctx, kA0));
  PutLegPoints(ctx, r, cam::kLegEyeStart, cam::kLegTargetStart);
  W16(r + cam::kLegStep, 0);
  W32(r + cam::kLegEyeStart + 12, kOne);
  ctx.fpr[0] = kOne;
  LeaveRecord(ctx, r);
}

// Path leg end points of camera a0.
void F_00154720(lifted::Context& ctx) {
  const u32 r = Record(Lo(ctx, kA0));
  PutLegPoints(ctx, r, cam::kLegEyeEnd, cam::kLegTargetEnd);
  W32(r + cam::kLegEyeEnd + 12, kOne);
  ctx.fpr[0] = kOne;
  LeaveRecord(ctx, r);
}

// Path leg of a1 steps for camera a0.
void F_00154760(lifted::Context& ctx) {
  const u32 r = Record(Lo(ctx, kA0));
  const u32 last = Lo(ctx, kA1) - 1;
  W16(r + cam::kLegSteps, last & 0xffff);
  W16(r + cam::kLegStep, 0);
  LeaveRecord(ctx, r);
  Set(ctx, kA1, last);
}

// Smooth path movement of camera a0 set (a1 = 1) or cleared (a1 = 0).
void F_00154780(lifted::Context& ctx) {
  if (ctx.gpr[kA0] >= 2) {
    Set(ctx, kV0, 0);
    return;
  }
  const u32 r = Record(Lo(ctx, kA0));
  const u64 a1 = ctx.gpr[kA1];
  if (a1 != 0 && a1 != 1) {
    Set(ctx, kV0, 1);
    return;
  }
  const u32 flags = a1 == 1 ? (R16(r + cam::kLegFlags) | 2) : (R16(r + cam::kLegFlags) & 0xfffd);
  W16(r + cam::kLegFlags, flags);
  Set(ctx, kV0, flags);
}

// One step of camera a0's path leg; a1 = a target point for both ends, or 0. v0 = 1 at the leg's end.
void F_001547D0(lifted::Context& ctx) {
  const u32 r = Record(Lo(ctx, kA0)), point = Lo(ctx, kA1);
  Frame frame(ctx, 16);
  W32(frame.Sp(), Lo(ctx, lifted::kRa));
  CallSites sites(game::kMoveStep + 8);
  const u32 start_site = sites.Next(), end_site = sites.Next();
  if (point != 0) {
    CallArgs(ctx, start_site, game::kCopyQuadword, {r + cam::kLegTargetStart, point});
    CallArgs(ctx, end_site, game::kCopyQuadword, {r + cam::kLegTargetEnd, point});
  }
  const u32 c = (R16(r + cam::kLegStep) + 1) & 0xffff;
  W16(r + cam::kLegStep, c);
  if (c < R16(r + cam::kLegSteps)) {
    Set(ctx, kV0, 0);
    return;
  }
  W16(r + cam::kLegStep, 0);
  CallArgs(ctx, sites.Next(), game::kCopyQuadword, {r + cam::kLegEyeStart, r + cam::kLegEyeEnd});
  CallArgs(ctx, sites.Next(), game::kCopyQuadword, {r + cam::kLegTargetStart, r + cam::kLegTargetEnd});
  Set(ctx, kV0, 1);
}

// Camera a0 follows unit a1 (mode 2) from a cut.
void F_00154868(lifted::Context& ctx) {
  const u32 r = Record(Lo(ctx, kA0));
  W32(r + cam::kFollowedUnit, game::kUnitRecords + kUnitRecordSize * Lo(ctx, kA1));
  W8(r + cam::kPrevMode, R8(r + cam::kMode));
  W8(r + cam::kMode, 2);
  W16(r + cam::kFlags, R16(r + cam::kFlags) | 2);
  Set(ctx, kV0, game::kUnitRecords);
}

// Eye hold of camera a0 set (a1 > 0), cleared (a1 = 0) or toggled (a1 < 0); mode 0.
void F_00156EE8(lifted::Context& ctx) {
  const u32 r = Record(Lo(ctx, kA0));
  const i64 a1 = static_cast<i64>(ctx.gpr[kA1]);
  const u32 hold = R16(r + cam::kHoldFlags);
  W16(r + cam::kHoldFlags, a1 > 0 ? (hold | 1) : a1 == 0 ? (hold & 0xfffe) : (hold ^ 1));
  const u32 old = R8(r + cam::kMode);
  W8(r + cam::kPrevMode, old);
  W8(r + cam::kMode, 0);
  Set(ctx, kV0, r);
  Set(ctx, kA0, old);
}

// Mode a1 for camera a0.
void F_00156F40(lifted::Context& ctx) {
  const u32 r = Record(Lo(ctx, kA0));
  const u32 old = R8(r + cam::kMode);
  W8(r + cam::kMode, Lo(ctx, kA1) & 0xff);
  W8(r + cam::kPrevMode, old);
  LeaveRecord(ctx, r);
  Set(ctx, lifted::kV1, old);
}

// Mode of camera a0.
void F_00156F60(lifted::Context& ctx) { Set(ctx, kV0, R8(Record(Lo(ctx, kA0)) + cam::kMode)); }

// Cut request for camera a0.
void F_00156FA0(lifted::Context& ctx) {
  const u32 r = Record(Lo(ctx, kA0));
  const u32 flags = R16(r + cam::kFlags) | 2;
  W16(r + cam::kFlags, flags);
  LeaveRecord(ctx, r);
  Set(ctx, lifted::kV1, flags);
}

// Restart of camera a0's path leg.
void F_00156FC0(lifted::Context& ctx) {
  const u32 r = Record(Lo(ctx, kA0));
  W16(r + cam::kLegStep, 0);
  LeaveRecord(ctx, r);
}

// Smoothstep at a0 from point a1 to point a2 by the fraction f12.
void F_001548B0(lifted::Context& ctx) {
  const u32 out = Lo(ctx, kA0), p = Lo(ctx, kA1), q = Lo(ctx, kA2), t = ctx.fpr[12];
  Frame frame(ctx, 80);
  W32(frame.Sp(), Lo(ctx, lifted::kRa));
  const u32 d = frame.Sp() + 16, a = frame.Sp() + 32, b = frame.Sp() + 48, e = frame.Sp() + 64;
  CallSites sites(game::kSmoothstep + 8);
  const u32 t2 = FloatMul(t, t);
  const u32 t3 = FloatMul(t, t2);
  CallArgs(ctx, sites.Next(), game::kVectorSub, {d, p, q});
  ctx.fpr[12] = FloatAdd(t3, t3);
  CallArgs(ctx, sites.Next(), game::kScale, {a, d});
  ctx.fpr[12] = FloatMul(t2, kMinusThree);
  CallArgs(ctx, sites.Next(), game::kScale, {b, d});
  CallArgs(ctx, sites.Next(), game::kAdd, {e, a, b});
  CallArgs(ctx, sites.Next(), game::kAdd, {e, e, p});
  CallArgs(ctx, sites.Next(), game::kCopyQuadword, {out, e});
}

// Path camera: eye a0 and target a1 along the current leg of camera record a2.
void F_00155AF0(lifted::Context& ctx) {
  const u32 eye = Lo(ctx, kA0), target = Lo(ctx, kA1), r = Lo(ctx, kA2);
  Frame frame(ctx, 32);
  W32(frame.Sp(), Lo(ctx, lifted::kRa));
  const u32 m = frame.Sp() + 16;
  CallSites sites(game::kPathCamera + 8);
  const u32 c = R16(r + cam::kLegStep);
  if (c == 0) {
    CallArgs(ctx, sites.At(0), game::kCopyQuadword, {eye, r + cam::kLegEyeStart});
    CallArgs(ctx, sites.At(1), game::kCopyQuadword, {target, r + cam::kLegTargetStart});
    return;
  }
  const u32 t = FloatDiv(FloatFromInt(c), FloatFromInt(R16(r + cam::kLegSteps)));
  if ((R16(r + cam::kLegFlags) & 2) != 0) {
    ctx.fpr[12] = t;
    CallArgs(ctx, sites.At(2), game::kSmoothstep, {eye, r + cam::kLegEyeStart, r + cam::kLegEyeEnd});
    ctx.fpr[12] = t;
    CallArgs(ctx, sites.At(3), game::kSmoothstep, {target, r + cam::kLegTargetStart, r + cam::kLegTargetEnd});
    return;
  }
  const struct {
    u32 out, start, end;
  } legs[] = {{eye, cam::kLegEyeStart, cam::kLegEyeEnd}, {target, cam::kLegTargetStart, cam::kLegTargetEnd}};
  for (const auto& leg : legs) {
    CallArgs(ctx, sites.At(4), game::kVectorSub, {m, r + leg.end, r + leg.start});
    ctx.fpr[12] = t;
    CallArgs(ctx, sites.At(5), game::kScale, {m, m});
    CallArgs(ctx, sites.At(6), game::kAdd, {m, m, r + leg.start});
    CallArgs(ctx, sites.At(7), game::kCopyQuadword, {leg.out, m});
  }
}

namespace {
// First-person camera constants.
constexpr u32 kFpPitchTurn = 0x0043dd40, kFpYawTurn = 0x0043dd4c;  // modulus, upper and lower bound
constexpr u32 kFpBound = 0x0043dd58, kFpPitchFold = 0x0043dd5c, kFpYawFold = 0x0043dd60, kFpViewYawFold = 0x0043dd64;
constexpr u32 kFpPitchHigh = 0x0043dd68, kFpPitchLow = 0x0043dd6c;
}  // namespace

// First-person camera: eye a0 at the machine of camera record a2, target a1 one unit along its
// view direction turned toward the machine's lock-on entry.
void F_001552F8(lifted::Context& ctx) {
  const u32 eye = Lo(ctx, kA0), target = Lo(ctx, kA1), r = Lo(ctx, kA2);
  Frame frame(ctx, 64);
  W32(frame.Sp(), Lo(ctx, lifted::kRa));
  const u32 goal = frame.Sp() + 16, dir = frame.Sp() + 32, view = frame.Sp() + 48;
  CallSites sites(game::kFirstPerson + 8);
  const u32 m = game::kMachine0 + mo::kSize * R8(r + cam::kPlayer);
  const u32 x = R32(m + mo::kPosition + 0);
  const u32 y = FloatSub(R32(m + mo::kPosition + 4), R32(m + mo::kCameraHeight));
  const u32 z = R32(m + mo::kPosition + 8);
  const u32 base[4] = {x, y, z, kOne};
  for (u32 i = 0; i < 4; ++i) {
    W32(target + 4 * i, base[i]);
    W32(eye + 4 * i, base[i]);
  }
  const u32 entry = R32(m + mo::kLockOn);
  const u32 fill_site = sites.Next();
  if (entry != 0 && R32(entry + lock::kCandidate) != 0 && (R16(entry + lock::kFlags) & 2) != 0) {
    W32(goal + 0, FloatMul(R32(r + cam::kLockFactor), R32(entry + 0x40)));
    W32(goal + 4, FloatMul(R32(r + cam::kLockFactor), R32(entry + 0x44)));
  } else {
    CallArgs(ctx, fill_site, game::kFill, {goal, 0, 16});
  }
  W32(r + cam::kPitchOffset, Turn(R32(r + cam::kPitchOffset), R32(goal + 0), R32(r + cam::kTurnLimit), kFpPitchTurn));
  W32(r + cam::kYawOffset, Turn(R32(r + cam::kYawOffset), R32(goal + 4), R32(r + cam::kTurnLimit), kFpYawTurn));
  const u32 bound = R32(kFpBound);
  if (FloatBelow(bound, R32(r + cam::kPitchOffset))) {
    W32(r + cam::kPitchOffset, FloatSub(R32(r + cam::kPitchOffset), R32(kFpPitchFold)));
  }
  if (FloatBelow(bound, R32(r + cam::kYawOffset))) {
    W32(r + cam::kYawOffset, FloatSub(R32(r + cam::kYawOffset), R32(kFpYawFold)));
  }
  u32 pitch = FloatAdd(R32(m + mo::kPitch), R32(r + cam::kPitchOffset));
  u32 yaw = FloatAdd(bound, FloatAdd(R32(m + mo::kYaw), R32(r + cam::kYawOffset)));
  if (FloatBelow(bound, yaw)) yaw = FloatSub(yaw, R32(kFpViewYawFold));
  if (FloatBelow(R32(kFpPitchHigh), pitch)) {
    pitch = R32(kFpPitchHigh);
  } else if (FloatBelow(pitch, R32(kFpPitchLow))) {
    pitch = R32(kFpPitchLow);
  }
  W32(view + 0, pitch);
  W32(view + 4, yaw);
  auto trig = [&ctx](u32 site, u32 routine, u32 a) {
    ctx.fpr[12] = a;
    CallFrom(ctx, site, routine);
    return ctx.fpr[0];
  };
  const u32 cp = trig(sites.Next(), game::kCos, R32(view + 0));
  const u32 sy = trig(sites.Next(), game::kSine, R32(view + 4));
  const u32 sp = trig(sites.Next(), game::kSine, R32(view + 0));
  const u32 cy = trig(sites.Next(), game::kCos, R32(view + 4));
  W32(dir + 0, FloatMul(cp, sy));
  W32(dir + 4, FloatNeg(sp));
  W32(dir + 8, FloatMul(cy, cp));
  W32(dir + 12, kOne);
  CallArgs(ctx, sites.Next(), game::kAdd, {target, target, dir});
}

// Unit-follow camera: eye a0 and target a1 behind the unit that camera record a2 follows.
void F_00155840(lifted::Context& ctx) {
  const u32 eye = Lo(ctx, kA0), target = Lo(ctx, kA1), r = Lo(ctx, kA2);
  const u32 dist2 = FloatAdd(R32(r + cam::kDistance), R32(r + cam::kDistance));
  const u32 unit = R32(r + cam::kFollowedUnit);
  if (unit == 0) {
    Set(ctx, kV0, 0);
    return;
  }
  Frame frame(ctx, 32);
  W32(frame.Sp(), Lo(ctx, lifted::kRa));
  const u32 line = frame.Sp() + 16;
  CallSites sites(game::kUnitFollow + 8);
  const u32 b = R32(unit);
  const u32 x = R32(b + body::kPosition);
  W32(target + 0, x);
  W32(eye + 0, x);
  const u32 k0 = R32(kUnitYawOffset);
  const u32 y = FloatSub(R32(b + body::kPosition + 4), R32(b + body::kHeight));
  W32(target + 4, y);
  W32(eye + 4, y);
  const u32 z = R32(b + body::kPosition + 8);
  W32(target + 8, z);
  W32(eye + 8, z);
  W32(target + 12, kOne);
  W32(eye + 12, kOne);
  const u32 pitch = R32(b + body::kPitch);
  u32 yaw = FloatAdd(R32(b + body::kYaw), k0);
  if (FloatBelow(k0, yaw)) yaw = FloatSub(yaw, R32(kUnitYawWrap));
  auto trig = [&ctx](u32 site, u32 routine, u32 a) {
    ctx.fpr[12] = a;
    CallFrom(ctx, site, routine);
    return ctx.fpr[0];
  };
  const u32 cp = trig(sites.Next(), game::kCos, pitch);
  const u32 dx = FloatMul(trig(sites.Next(), game::kSine, yaw), cp);
  const u32 dy = FloatNeg(trig(sites.Next(), game::kSine, pitch));
  const u32 dz = FloatMul(trig(sites.Next(), game::kCos, yaw), cp);
  const u32 flags = R16(r + cam::kFlags);
  W32(eye + 0, FloatSub(R32(target + 0), FloatMul(dist2, dx)));
  W32(eye + 4, FloatSub(FloatSub(R32(target + 4), FloatMul(dist2, dy)), R32(r + cam::kEyeHeight)));
  W32(eye + 12, kOne);
  W32(eye + 8, FloatSub(R32(target + 8), FloatMul(dist2, dz)));
  const u32 sub_site = sites.Next(), sqrt_site = sites.Next(), norm_site = sites.Next(), sight_site = sites.Next();
  if ((flags & 2) != 0) {
    const u32 cleared = flags & 0xfffd;
    W16(r + cam::kFlags, cleared);
    Set(ctx, kV0, cleared);
    Set(ctx, lifted::kV1, flags);
    return;
  }
  CallArgs(ctx, sub_site, game::kVectorSub, {line, eye, target});
  const u32 lx = R32(line + 0), ly = R32(line + 4), lz = R32(line + 8);
  const u32 sum = FloatAdd(FloatAdd(FloatMul(lx, lx), FloatMul(ly, ly)), FloatMul(lz, lz));
  u32 length = FloatSqrt(sum);
  if (IsNan(length)) {
    ctx.fpr[12] = sum;
    CallFrom(ctx, sqrt_site, game::kSqrt);
    length = ctx.fpr[0];
  }
  CallArgs(ctx, norm_site, game::kNorm, {line, line});
  ctx.fpr[12] = length;
  CallArgs(ctx, sight_site, game::kSight, {target, line, eye});
  const u32 k_eye = R32(kUnitEyeSmoothing), k_target = R32(kUnitTargetSmoothing);
  const u32 e[3] = {R32(eye + 0), R32(eye + 4), R32(eye + 8)};
  for (u32 i = 0; i < 3; ++i) {
    const u32 prev = R32(r + cam::kEye + 4 * i);
    W32(eye + 4 * i, FloatAdd(prev, FloatMul(k_eye, FloatSub(e[i], prev))));
  }
  const u32 t[3] = {R32(target + 0), R32(target + 4), R32(target + 8)};
  for (u32 i = 0; i < 3; ++i) {
    const u32 prev = R32(r + cam::kTarget + 4 * i);
    W32(target + 4 * i, FloatAdd(prev, FloatMul(k_target, FloatSub(t[i], prev))));
  }
  Set(ctx, kV0, r + cam::kEye);
  Set(ctx, lifted::kV1, r + cam::kTarget);
}

namespace {
// Pad-steered free camera: the button word, the hold counters, the axis and the turn rows (rate,
// upper bound, subtracted while above, lower bound, added while below).
enum Hold : u32 {
  kUp = 0,
  kDown = 1,
  kLeft = 2,
  kRight = 3,
  kTriangle = 4,
  kCross = 5,
  kL1 = 8,
  kL2 = 9,
  kR1 = 10,
  kR2 = 11
};
constexpr u32 kRightRow = 0x0043dd80, kLeftRow = 0x0043dd94, kL2Row = 0x0043dda8, kR2Row = 0x0043ddbc;
constexpr u32 kFreePitchHigh = 0x0043ddd0, kFreePitchLow = 0x0043ddd4;
constexpr u32 kFifteen = 0x41700000, kFive = 0x40a00000, kMinusOne = 0xbf800000, kMinusFive = 0xc0a00000,
              kHundred = 0x42c80000;
constexpr i32 kFastAfter = 60;

i32 HoldCount(u32 i) { return RS32(game::kHoldCounters + 4 * i); }

// The turn of a held button: q = n / 15, at most 1.0, times the rate.
u32 Rate(i32 n, u32 rate) {
  u32 q = FloatDiv(FloatFromInt(static_cast<u32>(n)), kFifteen);
  if (FloatBelow(kOne, q)) q = kOne;
  return FloatMul(q, R32(rate));
}

// The angle at a turned by the button held n calls with the row at row, stored, then brought
// into range by the row's bounds.
void TurnByButton(u32 a, i32 n, u32 row) {
  u32 v = FloatAdd(Rate(n, row), R32(a));
  W32(a, v);
  if (FloatBelow(R32(row + 4), v)) {
    do {
      v = FloatSub(v, R32(row + 8));
    } while (FloatBelow(R32(row + 4), v));
    W32(a, v);
  }
  v = R32(a);
  if (FloatBelow(v, R32(row + 12))) {
    do {
      v = FloatAdd(R32(row + 16), v);
    } while (FloatBelow(v, R32(row + 12)));
    W32(a, v);
  }
}
}  // namespace

// Pad-steered free camera: eye a0 moved and turned by the second controller from camera record
// a2's last eye and angles; target a1 100 units ahead.
void F_00155C70(lifted::Context& ctx) {
  const u32 eye = Lo(ctx, kA0), target = Lo(ctx, kA1), r = Lo(ctx, kA2);
  Frame frame(ctx, 176);
  W32(frame.Sp(), Lo(ctx, lifted::kRa));
  const u32 view = frame.Sp() + 16, fwd = frame.Sp() + 32, right = frame.Sp() + 48, moves = frame.Sp() + 64;
  CallSites sites(game::kFreeCamera + 8);
  const u32 buttons = R32(game::kPadDown);
  auto hold = [buttons](u32 i, u32 bit) {
    const u32 a = game::kHoldCounters + 4 * i;
    W32(a, (buttons & bit) != 0 ? R32(a) + 1 : 0);
  };
  hold(kUp, 0x0010);
  hold(kDown, 0x0040);
  hold(kLeft, 0x0080);
  hold(kRight, 0x0020);
  hold(kTriangle, 0x1000);
  hold(kCross, 0x4000);
  hold(6, 0x8000);  // square: counted only
  hold(7, 0x2000);  // circle: counted only
  hold(kL1, 0x0400);
  hold(kL2, 0x0100);
  hold(kR1, 0x0800);
  hold(kR2, 0x0200);
  CallArgs(ctx, sites.At(0), game::kCopyQuadword, {eye, r + cam::kEye});
  if (HoldCount(kRight) > 0) TurnByButton(r + cam::kYaw, HoldCount(kRight), kRightRow);
  if (HoldCount(kLeft) > 0) TurnByButton(r + cam::kYaw, HoldCount(kLeft), kLeftRow);
  const u32 yaw = R32(r + cam::kYaw);
  u32 pitch;
  const bool l2 = HoldCount(kL2) > 0, r2 = HoldCount(kR2) > 0;
  if (l2 && r2) {
    W32(r + cam::kPitch, 0);
    pitch = 0;
  } else {
    if (l2) TurnByButton(r + cam::kPitch, HoldCount(kL2), kL2Row);
    if (r2) TurnByButton(r + cam::kPitch, HoldCount(kR2), kR2Row);
    const u32 v = R32(r + cam::kPitch);
    if (FloatBelow(R32(kFreePitchHigh), v)) {
      W32(r + cam::kPitch, R32(kFreePitchHigh));
    } else if (FloatBelow(v, R32(kFreePitchLow))) {
      W32(r + cam::kPitch, R32(kFreePitchLow));
    }
    pitch = R32(r + cam::kPitch);
  }
  auto trig = [&ctx](u32 site, u32 routine, u32 a) {
    ctx.fpr[12] = a;
    CallFrom(ctx, site, routine);
    return ctx.fpr[0];
  };
  // A direction from a pitch and a yaw: its four calls stand at first, first + 8, ...
  auto direction = [&trig](u32 first, u32 out, u32 p, u32 y) {
    const u32 cp = trig(first, game::kCos, p);
    const u32 sy = trig(first + 8, game::kSine, y);
    const u32 sp = trig(first + 16, game::kSine, p);
    const u32 cy = trig(first + 24, game::kCos, y);
    W32(out + 0, FloatMul(sy, cp));
    W32(out + 4, FloatNeg(sp));
    W32(out + 8, FloatMul(cy, cp));
    W32(out + 12, kOne);
  };
  direction(sites.At(1), view, pitch, yaw);
  ctx.fpr[12] = kHundred;
  CallArgs(ctx, sites.At(5), game::kScale, {view, view});
  direction(sites.At(6), fwd, 0, R32(r + cam::kYaw));
  CallArgs(ctx, sites.At(10), game::kCross, {right, game::kFreeAxis, fwd});
  CallArgs(ctx, sites.At(11), game::kNormalise, {right, right});
  const struct {
    u32 counter, source;
    bool against;
  } move_list[] = {{kUp, fwd, false},     {kDown, fwd, true},       {kL1, right, false},
                   {kR1, right, true},    {kTriangle, game::kFreeAxis, false}, {kCross, game::kFreeAxis, true}};
  for (u32 i = 0; i < 6; ++i) {
    const u32 m = moves + 16 * i;
    const u32 scale_site = sites.At(12), add_site = sites.At(13);
    const i32 n = HoldCount(move_list[i].counter);
    if (n <= 0) continue;
    const bool fast = n > kFastAfter;
    ctx.fpr[12] = move_list[i].against ? (fast ? kMinusFive : kMinusOne) : (fast ? kFive : kOne);
    CallArgs(ctx, scale_site, game::kScale, {m, move_list[i].source});
    CallArgs(ctx, add_site, game::kAdd, {eye, eye, m});
  }
  CallArgs(ctx, sites.At(14), game::kAdd, {target, eye, view});
}

// f12 clamped to [f13, f14], the upper bound tested first.
void F_00156C08(lifted::Context& ctx) {
  const u32 x = ctx.fpr[12], lo = ctx.fpr[13], hi = ctx.fpr[14];
  ctx.fpr[0] = FloatBelow(hi, x) ? hi : FloatBelow(x, lo) ? lo : x;
}

// The float at a0 moved toward f12 by the rate |f13|.
void F_00156C38(lifted::Context& ctx) {
  const u32 a = Lo(ctx, kA0), v = R32(a);
  const u32 d = FloatSub(ctx.fpr[12], v);
  const u32 rate = FloatBelow(ctx.fpr[13], 0) ? FloatNeg(ctx.fpr[13]) : ctx.fpr[13];
  const u32 n = FloatAdd(v, FloatMul(d, rate));
  W32(a, n);
  ctx.fpr[0] = n;
  ctx.fpr[1] = v;
}

// x, y, z of the vector at a0 moved toward those at a1: s + (1 - f12)(d - s).
void F_00156C68(lifted::Context& ctx) {
  const u32 d = Lo(ctx, kA0), s = Lo(ctx, kA1);
  const u32 u = FloatSub(kOne, ctx.fpr[12]);
  const u32 dv[3] = {R32(d + 0), R32(d + 4), R32(d + 8)};
  for (u32 i = 0; i < 3; ++i) {
    const u32 sc = R32(s + 4 * i);
    W32(d + 4 * i, FloatAdd(sc, FloatMul(u, FloatSub(dv[i], sc))));
  }
}

// Vector lerp into a0 from a1 to a2 by f12.
void F_00156CC0(lifted::Context& ctx) {
  const u32 out = Lo(ctx, kA0), from = Lo(ctx, kA1), to = Lo(ctx, kA2), t = ctx.fpr[12];
  Frame frame(ctx, 32);
  W32(frame.Sp(), Lo(ctx, lifted::kRa));
  const u32 l = frame.Sp() + 16;
  CallSites sites(game::kVectorLerp + 8);
  CallArgs(ctx, sites.Next(), game::kVectorSub, {l, to, from});
  ctx.fpr[12] = t;
  CallArgs(ctx, sites.Next(), game::kScale, {l, l});
  CallArgs(ctx, sites.Next(), game::kAdd, {l, l, from});
  CallArgs(ctx, sites.Next(), game::kCopyQuadword, {out, l});
}

// Cubic Hermite curve into a0: points a1, a2, tangents a3, t0, parameter f12.
void F_00156D38(lifted::Context& ctx) {
  const u32 out = Lo(ctx, kA0), p0 = Lo(ctx, kA1), p1 = Lo(ctx, kA2), t0 = Lo(ctx, kA3), t1 = Lo(ctx, lifted::kT0);
  const u32 sv = ctx.fpr[12];
  Frame frame(ctx, 96);
  W32(frame.Sp(), Lo(ctx, lifted::kRa));
  const u32 a = frame.Sp() + 16, b = frame.Sp() + 32, c = frame.Sp() + 48, d = frame.Sp() + 64, r = frame.Sp() + 80;
  CallSites sites(game::kHermite156D38 + 8);
  const u32 s2 = FloatMul(sv, sv);
  const u32 s3 = FloatMul(sv, s2);
  auto scale = [&ctx](u32 site, u32 dst, u32 src, u32 f) {
    ctx.fpr[12] = f;
    CallArgs(ctx, site, game::kScale, {dst, src});
  };
  CallArgs(ctx, sites.Next(), game::kVectorSub, {d, p0, p1});
  scale(sites.Next(), a, d, kTwo);
  scale(sites.Next(), b, d, kMinusThree);
  CallArgs(ctx, sites.Next(), game::kAdd, {d, t0, t1});
  CallArgs(ctx, sites.Next(), game::kAdd, {a, a, d});
  CallArgs(ctx, sites.Next(), game::kVectorSub, {b, b, d});
  CallArgs(ctx, sites.Next(), game::kVectorSub, {b, b, t0});
  scale(sites.Next(), a, a, s3);
  scale(sites.Next(), b, b, s2);
  scale(sites.Next(), c, t0, sv);
  CallArgs(ctx, sites.Next(), game::kAdd, {r, a, b});
  CallArgs(ctx, sites.Next(), game::kAdd, {r, r, c});
  CallArgs(ctx, sites.Next(), game::kAdd, {r, r, p0});
  CallArgs(ctx, sites.Next(), game::kCopyQuadword, {out, r});
}

// Smoothstep from f12 to f13 by f14.
void F_00156EA8(lifted::Context& ctx) {
  const u32 a = ctx.fpr[12], b = ctx.fpr[13], t = ctx.fpr[14];
  const u32 d = FloatSub(a, b);
  const u32 t2 = FloatMul(t, t);
  const u32 c = FloatMul(kMinusThree, d);
  const u32 t3 = FloatMul(t, t2);
  const u32 e = FloatAdd(d, d);
  const u32 g = FloatMul(t2, c);
  const u32 m = FloatMul(e, t3);
  ctx.fpr[0] = FloatAdd(a, FloatAdd(m, g));
  ctx.fpr[1] = g;
  ctx.fpr[2] = t2;
  ctx.fpr[14] = t3;
}

// Linear interpolation from f12 to f13 by f14.
void F_00156ED8(lifted::Context& ctx) {
  ctx.fpr[0] = FloatAdd(ctx.fpr[12], FloatMul(FloatSub(ctx.fpr[13], ctx.fpr[12]), ctx.fpr[14]));
}

// Look-at view matrix at a0 from the eye f12-f14, the look point f15-f17 and the up direction
// f18, f19 and the float at sp+0.
void F_00154978(lifted::Context& ctx) {
  const u32 out = Lo(ctx, kA0);
  const u32 ex = ctx.fpr[12], ey = ctx.fpr[13], ez = ctx.fpr[14];
  const u32 ux = ctx.fpr[18], uy = ctx.fpr[19], uz = R32(Sp(ctx));
  const u32 dx = FloatSub(ctx.fpr[15], ex), dy = FloatSub(ctx.fpr[16], ey), dz = FloatSub(ctx.fpr[17], ez);
  Frame frame(ctx, 16);
  W32(frame.Sp(), Lo(ctx, lifted::kRa));
  CallSites sites(game::kLookAt + 8);
  auto norm2 = [](u32 x, u32 y, u32 z) { return FloatAdd(FloatAdd(FloatMul(x, x), FloatMul(y, y)), FloatMul(z, z)); };
  // 1 / sqrt(n) in doubles: its four calls stand at first, first + 8, ...
  auto reciprocal_length = [&ctx](u32 first, u32 n) {
    ctx.fpr[12] = n;
    CallFrom(ctx, first, game::kToDouble);
    ctx.gpr[kA0] = ctx.gpr[kV0];
    CallFrom(ctx, first + 8, game::kDoubleSqrt);
    ctx.gpr[kA1] = ctx.gpr[kV0];
    ctx.gpr[kA0] = kDoubleOne;
    CallFrom(ctx, first + 16, game::kDiv);
    ctx.gpr[kA0] = ctx.gpr[kV0];
    CallFrom(ctx, first + 24, game::kToFloat);
    return ctx.fpr[0];
  };
  u32 k = reciprocal_length(sites.At(0), norm2(dx, dy, dz));
  const u32 fx = FloatMul(dx, k), fy = FloatMul(dy, k), fz = FloatMul(dz, k);
  const u32 rx0 = FloatSub(FloatMul(uy, fz), FloatMul(uz, fy));
  const u32 ry0 = FloatSub(FloatMul(uz, fx), FloatMul(ux, fz));
  const u32 rz0 = FloatSub(FloatMul(ux, fy), FloatMul(uy, fx));
  k = reciprocal_length(sites.At(4), norm2(rx0, ry0, rz0));
  const u32 rx = FloatMul(rx0, k), ry = FloatMul(ry0, k), rz = FloatMul(rz0, k);
  const u32 vx0 = FloatSub(FloatMul(fy, rz), FloatMul(fz, ry));
  const u32 vy0 = FloatSub(FloatMul(fz, rx), FloatMul(fx, rz));
  const u32 vz0 = FloatSub(FloatMul(fx, ry), FloatMul(fy, rx));
  k = reciprocal_length(sites.At(8), norm2(vx0, vy0, vz0));
  const u32 vx = FloatMul(vx0, k), vy = FloatMul(vy0, k), vz = FloatMul(vz0, k);
  auto dot = [ex, ey, ez](u32 x, u32 y, u32 z) {
    return FloatAdd(FloatAdd(FloatMul(x, ex), FloatMul(y, ey)), FloatMul(z, ez));
  };
  W32(out + 0x00, rx);
  W32(out + 0x04, vx);
  W32(out + 0x08, fx);
  W32(out + 0x0c, 0);
  W32(out + 0x10, ry);
  W32(out + 0x14, vy);
  W32(out + 0x18, fy);
  W32(out + 0x1c, 0);
  W32(out + 0x20, rz);
  W32(out + 0x24, vz);
  W32(out + 0x28, fz);
  W32(out + 0x2c, 0);
  W32(out + 0x30, FloatNeg(dot(rx, ry, rz)));
  W32(out + 0x34, FloatNeg(dot(vx, vy, vz)));
  W32(out + 0x38, FloatNeg(dot(fx, fy, fz)));
  W32(out + 0x3c, kOne);
}

// Opposite angle of f12.
void F_00156510(lifted::Context& ctx) {
  const u32 a = ctx.fpr[12];
  ctx.fpr[0] = FloatBelow(0, a) ? generated::FloatSub(a, R32(kOppositeDown)) : generated::FloatAdd(R32(kOppositeUp), a);
}

namespace {
// s folded by the four floats at k (upper bound, amount subtracted, lower bound, amount added).
void Fold(lifted::Context& ctx, u32 s, u32 k, u32 high_head, u32 low_head) {
  const u32 hi = R32(k);
  while (FloatBelow(hi, s)) {
    lifted::LoopHead(ctx, high_head);
    s = generated::FloatSub(s, R32(k + 4));
  }
  const u32 lo = R32(k + 8);
  while (FloatBelow(s, lo)) {
    lifted::LoopHead(ctx, low_head);
    s = generated::FloatAdd(R32(k + 12), s);
  }
  ctx.fpr[0] = s;
  ctx.fpr[1] = lo;
}

struct Reduced {
  u32 value, q, product;
};
// v reduced into [0, t) by the truncated quotient.
Reduced Reduce(u32 v, u32 t) {
  const u32 q = IntFromFloat(FloatDiv(v, t));
  const u32 product = FloatMul(FloatFromInt(q), t);
  u32 r = FloatSub(v, product);
  if (FloatBelow(r, 0)) r = FloatAdd(r, t);
  if (!FloatBelow(r, t)) r = FloatSub(r, t);
  return {r, q, product};
}
}  // namespace

// Wrapped sum f12 + f13.
void F_00156538(lifted::Context& ctx) {
  Fold(ctx, generated::FloatAdd(ctx.fpr[12], ctx.fpr[13]), kSumFold, kSumHigh, kSumLow);
}

// Wrapped difference f12 - f13.
void F_001565A8(lifted::Context& ctx) {
  Fold(ctx, generated::FloatSub(ctx.fpr[12], ctx.fpr[13]), kDifferenceFold, kDifferenceHigh, kDifferenceLow);
}

// Angle f12 turned toward f13 by at most f14.
void F_00156618(lifted::Context& ctx) {
  const u32 t_full = R32(kFullTurn);
  const Reduced c = Reduce(ctx.fpr[12], t_full);
  const Reduced t = Reduce(ctx.fpr[13], t_full);
  auto finish = [&ctx](u32 result, u32 q, u32 f1) {
    ctx.fpr[0] = result;
    ctx.fpr[1] = f1;
    Set(ctx, kV0, q);
  };
  if (FloatEqual(c.value, t.value)) return finish(t.value, t.q, t.product);
  const Reduced s = Reduce(ctx.fpr[14], t_full);
  const u32 p = R32(kHalfTurn);
  if (!FloatBelow(s.value, p)) return finish(t.value, s.q, s.product);
  const u32 d = FloatSub(t.value, c.value);
  u32 result;
  if (FloatBelow(0, d)) {
    if (!FloatBelow(p, d)) {
      result = FloatBelow(s.value, d) ? FloatAdd(c.value, s.value) : t.value;
    } else {
      result = FloatSub(c.value, s.value);
      if (FloatBelow(result, 0)) result = FloatAdd(t_full, result);
    }
  } else if (!FloatBelow(d, R32(kNegativeHalfTurn))) {
    result = FloatBelow(d, FloatNeg(s.value)) ? FloatSub(c.value, s.value) : t.value;
  } else {
    result = FloatAdd(s.value, c.value);
    if (!FloatBelow(result, t_full)) result = FloatSub(result, t_full);
  }
  finish(result, s.q, d);
}

// Direction at a0 from yaw f12 and pitch f13.
void F_001567A8(lifted::Context& ctx) {
  const u32 out = Lo(ctx, kA0), yaw = ctx.fpr[12], pitch = ctx.fpr[13];
  Frame frame(ctx, 16);
  W32(frame.Sp(), Lo(ctx, lifted::kRa));
  CallSites sites(game::kDirection + 8);
  auto trig = [&ctx](u32 site, u32 routine, u32 x) {
    ctx.fpr[12] = x;
    CallFrom(ctx, site, routine);
    return ctx.fpr[0];
  };
  const u32 cb = trig(sites.Next(), game::kCos, pitch);
  W32(out + 0, FloatMul(trig(sites.Next(), game::kSine, yaw), cb));
  W32(out + 4, FloatNeg(trig(sites.Next(), game::kSine, pitch)));
  W32(out + 8, FloatMul(trig(sites.Next(), game::kCos, yaw), cb));
  W32(out + 12, kOne);
  ctx.fpr[0] = kOne;
}

// Pitch and yaw at a0 of the direction at a1.
void F_00156830(lifted::Context& ctx) {
  const u64 a0 = ctx.gpr[kA0], a1 = ctx.gpr[kA1];
  const u32 out = Lo(ctx, kA0), v = Lo(ctx, kA1);
  Frame frame(ctx, 16);
  W32(frame.Sp(), Lo(ctx, lifted::kRa));
  CallSites sites(game::kAnglesOf + 8);
  const u32 x = R32(v + 0), z = R32(v + 8);
  const u32 sum = FloatAdd(FloatMul(x, x), FloatMul(z, z));
  u32 h = FloatSqrt(sum);
  const u32 sqrt_site = sites.Next(), atan_site = sites.Next(), atan2_site = sites.Next();
  if (IsNan(h)) {
    ctx.fpr[12] = sum;
    CallFrom(ctx, sqrt_site, game::kSqrt);
    h = ctx.fpr[0];
  }
  if (FloatEqual(h, 0)) {
    const u32 y = R32(v + 4);
    W32(out + 0, FloatBelow(y, 0) ? R32(kPitchDown) : FloatBelow(0, y) ? R32(kPitchUp) : 0);
  } else {
    ctx.fpr[12] = FloatDiv(FloatNeg(R32(v + 4)), h);
    CallFrom(ctx, atan_site, game::kArcTan);
    W32(out + 0, ctx.fpr[0]);
  }
  ctx.fpr[12] = R32(v + 0);
  ctx.fpr[13] = R32(v + 8);
  CallFrom(ctx, atan2_site, game::kAtan2);
  W32(out + 4, ctx.fpr[0]);
  W32(out + 12, 0);
  W32(out + 8, 0);
  ctx.fpr[1] = 0;
  ctx.gpr[kA0] = a0;
  ctx.gpr[kA1] = a1;
}

// Machine-follow camera: eye a0 and target a1 behind the machine of camera record a2.
void F_00154C00(lifted::Context& ctx) {
  const u32 eye = Lo(ctx, kA0), target = Lo(ctx, kA1), r = Lo(ctx, kA2);
  Frame frame(ctx, 64);
  W32(frame.Sp(), Lo(ctx, lifted::kRa));
  const u32 work = frame.Sp() + 16, dir = frame.Sp() + 32, angles = frame.Sp() + 48;
  CallSites sites(game::kMachineFollow + 8);
  const u32 m = game::kMachine0 + mo::kSize * R8(r + cam::kPlayer);
  CallArgs(ctx, sites.Next(), game::kCopyQuadword, {target, m + mo::kPosition});
  W32(target + 4, FloatSub(R32(target + 4), R32(m + mo::kCameraHeight)));
  W32(angles + 0, R32(m + mo::kPitch));
  u32 yaw_base = FloatAdd(R32(kYawOffset), R32(m + mo::kYaw));
  if (FloatBelow(R32(kYawOffset), yaw_base)) yaw_base = FloatSub(yaw_base, R32(kYawOffsetWrap));
  W32(angles + 4, yaw_base);
  const u32 entry = R32(m + mo::kLockOn);
  const u32 fill_site = sites.Next();
  if (entry != 0 && R32(entry + lock::kCandidate) != 0 && (R16(entry + lock::kFlags) & 2) != 0) {
    W32(work + 0, FloatMul(R32(r + cam::kLockFactor), R32(entry + 0x40)));
    W32(work + 4, FloatMul(R32(r + cam::kLockFactor), R32(entry + 0x44)));
  } else {
    CallArgs(ctx, fill_site, game::kFill, {work, 0, 16});
  }
  W32(r + cam::kPitchOffset, Turn(R32(r + cam::kPitchOffset), R32(work + 0), R32(r + cam::kTurnLimit), kPitchTurn));
  W32(r + cam::kYawOffset, Turn(R32(r + cam::kYawOffset), R32(work + 4), R32(r + cam::kTurnLimit), kYawTurn));
  const u32 bound = R32(kSignedBound);
  if (FloatBelow(bound, R32(r + cam::kPitchOffset))) {
    W32(r + cam::kPitchOffset, FloatSub(R32(r + cam::kPitchOffset), R32(kPitchFold)));
  }
  if (FloatBelow(bound, R32(r + cam::kYawOffset))) {
    W32(r + cam::kYawOffset, FloatSub(R32(r + cam::kYawOffset), R32(kYawFold)));
  }
  u32 view_yaw = FloatAdd(R32(r + cam::kYawOffset), R32(angles + 4));
  const u32 view_pitch = FloatAdd(R32(r + cam::kPitchOffset), R32(angles + 0));
  if (FloatBelow(bound, view_yaw)) view_yaw = FloatSub(view_yaw, R32(kViewYawFold));
  if (FloatBelow(view_yaw, R32(kViewYawLow))) view_yaw = FloatAdd(R32(kViewYawRaise), view_yaw);
  W32(angles + 8, view_pitch);
  W32(angles + 12, view_yaw);
  auto trig = [&ctx](u32 site, u32 routine, u32 x) {
    ctx.fpr[12] = x;
    CallFrom(ctx, site, routine);
    return ctx.fpr[0];
  };
  const u32 pc = trig(sites.Next(), game::kCos, R32(angles + 8));
  const u32 ys = trig(sites.Next(), game::kSine, R32(angles + 12));
  const u32 ps = trig(sites.Next(), game::kSine, R32(angles + 8));
  const u32 yc = trig(sites.Next(), game::kCos, R32(angles + 12));
  W32(dir + 0, FloatMul(ys, pc));
  W32(dir + 4, FloatNeg(ps));
  W32(dir + 8, FloatMul(yc, pc));
  W32(dir + 12, kOne);
  const u32 dist = R32(r + cam::kDistance);
  W32(eye + 0, FloatSub(R32(target + 0), FloatMul(R32(dir + 0), dist)));
  W32(eye + 4, FloatSub(FloatSub(R32(target + 4), FloatMul(R32(dir + 4), dist)), R32(r + cam::kEyeHeight)));
  W32(eye + 8, FloatSub(R32(target + 8), FloatMul(R32(dir + 8), dist)));
  W32(eye + 12, kOne);
  const u32 sub_site = sites.Next(), sqrt_site = sites.Next(), norm_site = sites.Next(), sight_site = sites.Next();
  const u32 flags = R16(r + cam::kFlags);
  if ((flags & 2) != 0) {
    W16(r + cam::kFlags, flags & 0xfffd);
  } else {
    CallArgs(ctx, sub_site, game::kVectorSub, {work, eye, target});
    const u32 wx = R32(work + 0), wy = R32(work + 4), wz = R32(work + 8);
    const u32 sum = FloatAdd(FloatAdd(FloatMul(wx, wx), FloatMul(wy, wy)), FloatMul(wz, wz));
    u32 len = FloatSqrt(sum);
    if (IsNan(len)) {
      ctx.fpr[12] = sum;
      CallFrom(ctx, sqrt_site, game::kSqrt);
      len = ctx.fpr[0];
    }
    CallArgs(ctx, norm_site, game::kNorm, {work, work});
    ctx.fpr[12] = len;
    CallArgs(ctx, sight_site, game::kSight, {target, work, eye});
    const u32 k = R32(kEyeSmoothing);
    for (u32 i = 0; i < 3; ++i) {
      const u32 prev = R32(r + cam::kEye + 4 * i);
      W32(eye + 4 * i, FloatAdd(prev, FloatMul(k, FloatSub(R32(eye + 4 * i), prev))));
    }
    const u32 k2 = R32(kTargetSmoothing);
    for (u32 i = 0; i < 3; ++i) {
      const u32 prev = R32(r + cam::kTarget + 4 * i);
      W32(target + 4 * i, FloatAdd(prev, FloatMul(k2, FloatSub(R32(target + 4 * i), prev))));
    }
  }
  const u32 hold_site = sites.Next();
  if ((R16(m + mo::kStatusFlags) & mo::kHoldEye) != 0 || (R16(r + cam::kHoldFlags) & 1) != 0) {
    CallArgs(ctx, hold_site, game::kCopyQuadword, {eye, r + cam::kEye});
  }
}

namespace {
// A random step -10..10 from a draw.
i32 RandomStep(i32 draw) { return ((draw % static_cast<i32>(kStepDivisor)) >> 14) - 10; }
// (float(k) x spread) / 10.
u32 RandomOffset(i32 k, u32 spread) {
  return generated::FloatDiv(generated::FloatMul(generated::FloatFromInt(static_cast<u32>(k)), spread), kTen);
}
}  // namespace

// Random scatter of the two floats at a1 into a0 by the spreads f12 and f13.
void F_00156918(lifted::Context& ctx) {
  const u32 out = Lo(ctx, kA0), src = Lo(ctx, kA1), s1 = ctx.fpr[12], s2 = ctx.fpr[13];
  Frame frame(ctx, 16);
  W32(frame.Sp(), Lo(ctx, lifted::kRa));
  CallSites sites(game::kScatter + 8);
  const i32 k1 = RandomStep(SignedDraw(ctx, sites.Next()));
  W32(out + 0, FloatAdd(R32(src + 0), RandomOffset(k1, s1)));
  const i32 k2 = RandomStep(SignedDraw(ctx, sites.Next()));
  const u32 y = FloatAdd(R32(src + 4), RandomOffset(k2, s2));
  W32(out + 4, y);
  Set(ctx, kV0, kStepDivisor);
  Set(ctx, lifted::kV1, static_cast<u32>(k2));
  ctx.fpr[0] = FloatFromInt(static_cast<u32>(k2));
  ctx.fpr[1] = y;
}

// Random direction at a0 in a cone about the direction at a1: elevation spread f12, heading f13.
void F_00156A08(lifted::Context& ctx) {
  const u32 out = Lo(ctx, kA0), v = Lo(ctx, kA1), e_spread = ctx.fpr[12], h_spread = ctx.fpr[13];
  Frame frame(ctx, 16);
  W32(frame.Sp(), Lo(ctx, lifted::kRa));
  CallSites sites(game::kCone + 8);
  const u32 x = R32(v + 0), z = R32(v + 8);
  const u32 sum = FloatAdd(FloatMul(x, x), FloatMul(z, z));
  u32 h = FloatSqrt(sum);
  const u32 sqrt_site = sites.Next(), atan_site = sites.Next();
  if (IsNan(h)) {
    ctx.fpr[12] = sum;
    CallFrom(ctx, sqrt_site, game::kSqrt);
    h = ctx.fpr[0];
  }
  const u32 y = R32(v + 4);
  u32 elevation;
  if (FloatEqual(h, 0)) {
    elevation = FloatBelow(y, 0) ? R32(kConeDown) : FloatBelow(0, y) ? R32(kConeUp) : 0;
  } else {
    ctx.fpr[12] = FloatDiv(FloatNeg(y), h);
    CallFrom(ctx, atan_site, game::kArcTan);
    elevation = ctx.fpr[0];
  }
  ctx.fpr[12] = R32(v + 0);
  ctx.fpr[13] = R32(v + 8);
  CallFrom(ctx, sites.Next(), game::kAtan2);
  const u32 heading = ctx.fpr[0];
  const u32 e = FloatAdd(elevation, RandomOffset(RandomStep(SignedDraw(ctx, sites.Next())), e_spread));
  const u32 hd = FloatAdd(heading, RandomOffset(RandomStep(SignedDraw(ctx, sites.Next())), h_spread));
  auto trig = [&ctx](u32 site, u32 routine, u32 a) {
    ctx.fpr[12] = a;
    CallFrom(ctx, site, routine);
    return ctx.fpr[0];
  };
  const u32 c = trig(sites.Next(), game::kCos, e);
  W32(out + 0, FloatMul(trig(sites.Next(), game::kSine, hd), c));
  W32(out + 4, FloatNeg(trig(sites.Next(), game::kSine, e)));
  W32(out + 8, FloatMul(trig(sites.Next(), game::kCos, hd), c));
  W32(out + 12, kOne);
  ctx.fpr[0] = kOne;
}

// f12 folded into [0, P) by the float at 0x43de1c; v0 = the truncated quotient.
void F_00156FD8(lifted::Context& ctx) {
  const u32 p = R32(kFoldModulus);
  ctx.fpr[0] = Wrap(ctx.fpr[12], p);
  Set(ctx, kV0, generated::IntFromFloat(generated::FloatDiv(ctx.fpr[12], p)));
}

// Lock-on offsets of camera record a0 turned toward the lock entry of machine a1.
void F_00157030(lifted::Context& ctx) {
  const u32 r = Lo(ctx, kA0), m = Lo(ctx, kA1);
  Frame frame(ctx, 32);
  W32(frame.Sp(), Lo(ctx, lifted::kRa));
  const u32 g = frame.Sp() + 16;
  const u32 entry = R32(m + mo::kLockOn);
  if (entry != 0 && R32(entry + lock::kCandidate) != 0 && (R16(entry + lock::kFlags) & 2) != 0) {
    W32(g + 0, FloatMul(R32(r + cam::kLockFactor), R32(entry + 0x40)));
    W32(g + 4, FloatMul(R32(r + cam::kLockFactor), R32(entry + 0x44)));
  } else {
    CallArgs(ctx, game::kOffsetUpdate + 8, game::kFill, {g, 0, 16});
  }
  W32(r + cam::kPitchOffset, Turn(R32(r + cam::kPitchOffset), R32(g + 0), R32(r + cam::kTurnLimit), kOffsetPitchTurn));
  W32(r + cam::kYawOffset, Turn(R32(r + cam::kYawOffset), R32(g + 4), R32(r + cam::kTurnLimit), kOffsetYawTurn));
  const u32 bound = R32(kOffsetBound);
  if (FloatBelow(bound, R32(r + cam::kPitchOffset))) {
    W32(r + cam::kPitchOffset, FloatSub(R32(r + cam::kPitchOffset), R32(kOffsetPitchFold)));
  }
  if (FloatBelow(bound, R32(r + cam::kYawOffset))) {
    W32(r + cam::kYawOffset, FloatSub(R32(r + cam::kYawOffset), R32(kOffsetYawFold)));
  }
}

// Sight line from the start a0 to the eye a1 through the camera collision.
void F_00157558(lifted::Context& ctx) {
  const u32 start = Lo(ctx, kA0), eye = Lo(ctx, kA1);
  Frame frame(ctx, 48);
  W32(frame.Sp(), Lo(ctx, lifted::kRa));
  const u32 d = frame.Sp() + 16;
  const u32 f20 = ctx.fpr[20];
  W32(frame.Sp() + 32, f20);
  CallSites sites(game::kSightLineRoutine + 8);
  CallArgs(ctx, sites.Next(), game::kVectorSub, {d, eye, start});
  const u32 x = R32(d + 0), y = R32(d + 4), z = R32(d + 8);
  const u32 sum = FloatAdd(FloatAdd(FloatMul(x, x), FloatMul(y, y)), FloatMul(z, z));
  ctx.fpr[20] = FloatSqrt(sum);
  const u32 sqrt_site = sites.Next();
  if (IsNan(ctx.fpr[20])) {
    ctx.fpr[12] = sum;
    CallFrom(ctx, sqrt_site, game::kSqrt);
    ctx.fpr[20] = ctx.fpr[0];
  }
  CallArgs(ctx, sites.Next(), game::kNorm, {d, d});
  ctx.fpr[12] = ctx.fpr[20];
  CallArgs(ctx, sites.Next(), game::kSight, {start, d, eye});
  ctx.fpr[20] = R32(frame.Sp() + 32);
}

namespace {
// Stage bodies, machines and effect objects the lock-on searches go through.
constexpr u32 kBodySize = 384;
constexpr u32 kBodyFlags = 0x02, kNotCandidate = 0x0004, kAlwaysExcluded = 0x1000;
constexpr u32 kMachineBody = 0xc44;
constexpr u32 kEffectFlags = 0x02, kLockable = 0x40, kEffectKey1 = 0x2c, kEffectKey2 = 0x2d, kEffectPosition = 0x80;
constexpr u32 kBodyHead = 0x00157898, kMachineHead = 0x00157950, kEffectHead = 0x00157ab8;
constexpr u32 kInRange = 0x0001, kInWindows = 0x0002;
namespace entry {
constexpr u32 kDistance = 0x04, kPoint = 0x30, kPitchDiff = 0x40, kYawDiff = 0x44;
}  // namespace entry

// The search's arguments that every candidate test gets unchanged.
struct Search {
  u64 origin, angles;
  u32 range, pitch_window, yaw_window;
};
Search TakeSearch(const lifted::Context& ctx) {
  return {ctx.gpr[kA1], ctx.gpr[kA2], ctx.fpr[12], ctx.fpr[13], ctx.fpr[14]};
}
// The candidate test of a3 = candidate at the point t0 into the entry a0, from the call site; v0
// not 0 when it passed.
bool TestCandidate(lifted::Context& ctx, u32 site, const Search& s, u32 out, u32 candidate, u32 point) {
  Set(ctx, kA0, out);
  ctx.gpr[kA1] = s.origin;
  ctx.gpr[kA2] = s.angles;
  Set(ctx, kA3, candidate);
  Set(ctx, lifted::kT0, point);
  ctx.fpr[12] = s.range;
  ctx.fpr[13] = s.pitch_window;
  ctx.fpr[14] = s.yaw_window;
  CallFrom(ctx, site, game::kCandidateTest);
  return ctx.gpr[kV0] != 0;
}
// The body b as a candidate at its centre (its position with half its height taken off y), unless
// its flags or kind bits rule it out; the entry pointer moves on when it passes.
void TryBody(lifted::Context& ctx, u32 copy_site, u32 test_site, const Search& s, u32 mask, u32 point, u32 b,
             u32& out) {
  if ((R16(b + kBodyFlags) & kNotCandidate) != 0) return;
  if ((R16(b + lock::kBodyKind) & mask) != 0) return;
  CallArgs(ctx, copy_site, game::kCopyQuadword, {point, b + body::kPosition});
  W32(point + 4, FloatSub(R32(point + 4), FloatMul(kHalf, R32(b + body::kHeight))));
  if (TestCandidate(ctx, test_site, s, out, b, point)) out += lock::kEntrySize;
}
}  // namespace

// Lock-on candidate test: entry a0 for candidate a3 at the point t0, measured from the origin a1
// against the reference angles a2 within the range f12 and the angle windows f13, f14.
void F_00157600(lifted::Context& ctx) {
  const u32 e = Lo(ctx, kA0), origin = Lo(ctx, kA1), ref = Lo(ctx, kA2), candidate = Lo(ctx, kA3);
  const u32 point = Lo(ctx, lifted::kT0);
  const u32 r = ctx.fpr[12], pitch_window = ctx.fpr[13], yaw_window = ctx.fpr[14];
  Frame frame(ctx, 48);
  W32(frame.Sp(), Lo(ctx, lifted::kRa));
  const u32 offset = frame.Sp() + 16, angles = frame.Sp() + 32;
  CallSites sites(game::kCandidateTest + 8);
  const u32 copy_site = sites.Next(), sqrt_site = sites.Next(), angles_site = sites.Next();
  const u32 pitch_site = sites.Next(), yaw_site = sites.Next();
  CallArgs(ctx, copy_site, game::kCopyQuadword, {e + entry::kPoint, point});
  const u32 dx = FloatSub(R32(e + entry::kPoint + 0), R32(origin + 0));
  const u32 dy = FloatSub(R32(e + entry::kPoint + 4), R32(origin + 4));
  const u32 dz = FloatSub(R32(e + entry::kPoint + 8), R32(origin + 8));
  W32(offset + 0, dx);
  W32(offset + 4, dy);
  W32(offset + 8, dz);
  W32(offset + 12, kOne);
  const u32 neg_r = FloatNeg(r);
  auto within = [r, neg_r](u32 v) { return FloatAtMost(v, r) && FloatAtLeast(v, neg_r); };
  const bool in_cube = within(dx) && within(dy) && within(dz);
  const u32 h = in_cube ? FloatAdd(FloatMul(dx, dx), FloatMul(dz, dz)) : 0;
  if (!in_cube || !FloatAtMost(h, FloatMul(r, r))) {
    Set(ctx, kV0, 0);
    return;
  }
  const u32 s = FloatAdd(h, FloatMul(dy, dy));
  u32 dist = FloatSqrt(s);
  if (IsNan(dist)) {
    ctx.fpr[12] = s;
    CallFrom(ctx, sqrt_site, game::kSqrt);
    dist = ctx.fpr[0];
  }
  W32(e + lock::kCandidate, candidate);
  W32(e + entry::kDistance, dist);
  W16(e + lock::kFlags, kInRange);
  CallArgs(ctx, angles_site, game::kAnglesOf, {angles, offset});
  auto difference = [&ctx](u32 site, u32 a, u32 b) {
    ctx.fpr[12] = a;
    ctx.fpr[13] = b;
    CallFrom(ctx, site, game::kDifference);
    return ctx.fpr[0];
  };
  auto inside = [](u32 d, u32 w) {
    return FloatAtLeast(d, FloatNeg(w)) && FloatAtMost(d, w);
  };
  const u32 d0 = difference(pitch_site, R32(angles + 0), R32(ref + 0));
  if (inside(d0, pitch_window)) {
    const u32 d1 = difference(yaw_site, R32(angles + 4), R32(ref + 4));
    if (inside(d1, yaw_window)) W16(e + lock::kFlags, R16(e + lock::kFlags) | kInWindows);
    W32(e + entry::kYawDiff, d1);
  } else {
    W32(e + entry::kYawDiff, ctx.fpr[21]);
  }
  W32(e + entry::kPitchDiff, d0);
  Set(ctx, kV0, 1);
}

// Lock-on body search into a0: the stage's bodies, then the machines' bodies, that pass the
// candidate test around the origin a1; a3 = exclusion bits, t0/t1 = skip kind and index.
void F_00157800(lifted::Context& ctx) {
  const u32 first = Lo(ctx, kA0);
  const u32 mask = (Lo(ctx, kA3) & 0xffff) | kAlwaysExcluded;
  const u64 skip_kind = ctx.gpr[lifted::kT0], skip_index = ctx.gpr[lifted::kT1];
  const Search s = TakeSearch(ctx);
  Frame frame(ctx, 48);
  W32(frame.Sp(), Lo(ctx, lifted::kRa));
  const u32 point = frame.Sp() + 16;
  const u32 f21 = ctx.fpr[21];
  W32(frame.Sp() + 32, f21);
  ctx.fpr[21] = s.pitch_window;
  CallSites sites(game::kBodySearch + 8);
  const u32 body_copy = sites.Next(), body_test = sites.Next(), machine_copy = sites.Next(),
            machine_test = sites.Next();
  u32 out = first;
  auto body_count = [] { return R16(R32(game::kStageData) + 4); };
  if (body_count() != 0) {
    const u32 bodies = R32(game::kBodyTableWord);
    for (u32 i = 0;; ++i) {
      lifted::LoopHead(ctx, kBodyHead);
      if (!(skip_kind == 1 && skip_index == i)) {
        TryBody(ctx, body_copy, body_test, s, mask, point, bodies + kBodySize * i, out);
      }
      if (!(i + 1 < body_count())) break;
    }
  }
  if (RS32(game::kMachineCount) > 0) {
    for (u32 j = 0;; ++j) {
      lifted::LoopHead(ctx, kMachineHead);
      const u32 b = R32(game::kMachine0 + mo::kSize * j + kMachineBody);
      if (!(skip_kind == 2 && skip_index == j) && b != 0) {
        TryBody(ctx, machine_copy, machine_test, s, mask, point, b, out);
      }
      if (!(static_cast<i32>(j + 1) < RS32(game::kMachineCount))) break;
    }
  }
  ctx.fpr[21] = R32(frame.Sp() + 32);
  Set(ctx, kV0, static_cast<u32>(static_cast<i32>(out - first) >> 7));
}

// Lock-on effect-object search into a0: the listed lockable effect objects whose keys are not
// both a3 and t0 that pass the candidate test around the origin a1.
void F_00157A40(lifted::Context& ctx) {
  const u32 first = Lo(ctx, kA0);
  const u64 key1 = ctx.gpr[kA3], key2 = ctx.gpr[lifted::kT0];
  if (RS32(game::kDrawCount) < 1) {
    Set(ctx, kV0, 0);
    return;
  }
  const Search s = TakeSearch(ctx);
  Frame frame(ctx, 32);
  W32(frame.Sp(), Lo(ctx, lifted::kRa));
  const u32 f21 = ctx.fpr[21];
  W32(frame.Sp() + 16, f21);
  ctx.fpr[21] = s.pitch_window;
  u32 out = first;
  for (u32 i = 0;; ++i) {
    lifted::LoopHead(ctx, kEffectHead);
    const u32 o = R32(game::kDrawList + 4 * i);
    const bool same_keys = S32(static_cast<u32>(RS8(o + kEffectKey1))) == key1 &&
                           S32(static_cast<u32>(RS8(o + kEffectKey2))) == key2;
    if ((R8(o + kEffectFlags) & kLockable) != 0 && !same_keys &&
        TestCandidate(ctx, game::kEffectSearch + 8, s, out, o, o + kEffectPosition)) {
      W8(out + lock::kEffect, 1);
      out += lock::kEntrySize;
    }
    if (!(static_cast<i32>(i + 1) < RS32(game::kDrawCount))) break;
  }
  ctx.fpr[21] = R32(frame.Sp() + 16);
  Set(ctx, kV0, static_cast<u32>(static_cast<i32>(out - first) >> 7));
}

namespace {
constexpr u32 kAngleWeight = 0x0043de44, kDistanceWeight = 0x0043de48;
constexpr u32 kLevelHeadD00 = 0x00157d80, kLevelHeadDB8 = 0x00157e38, kPickHead = 0x00157f60;
constexpr u32 kWeightOne = 0x3f800000, kWeightTwo = 0x40000000, kWeightFour = 0x40800000, kWeightEight = 0x41000000;
constexpr u32 kQuarter = 0x3e800000, kThreeQuarters = 0x3f400000;
constexpr i32 kTopLevel = 12;

// A cost routine at `self`: the base cost of the entry a0 with the three weights, a quarter of it
// inside both angle windows, times the factor at `factor` for the followed candidate a1, and for
// the level-weighted routines (level_head not 0) 0.75 for each level step below 12.
void Cost(lifted::Context& ctx, u32 self, u32 pitch_weight, u32 yaw_weight, u32 distance_weight, u32 factor,
          u32 level_head) {
  const u32 e = Lo(ctx, kA0);
  const u64 followed = ctx.gpr[kA1];
  Frame frame(ctx, 16);
  W32(frame.Sp(), Lo(ctx, lifted::kRa));
  ctx.fpr[12] = pitch_weight;
  ctx.fpr[13] = yaw_weight;
  ctx.fpr[14] = distance_weight;
  CallArgs(ctx, self + 8, game::kBaseCost, {e});
  u32 c = ctx.fpr[0];
  if ((R16(e + lock::kFlags) & kInWindows) != 0) c = FloatMul(c, kQuarter);
  const u32 candidate = R32(e + lock::kCandidate);
  if (S32(candidate) == followed) c = FloatMul(c, R32(factor));
  if (level_head != 0) {
    for (i32 level = RS16(e + lock::kLevel); level < kTopLevel; ++level) {
      lifted::LoopHead(ctx, level_head);
      c = FloatMul(c, kThreeQuarters);
    }
    ctx.gpr[kV0] = ctx.gpr[lifted::kV1] = ~u64{0};
  } else {
    Set(ctx, kV0, candidate);
  }
  ctx.fpr[0] = c;
  ctx.fpr[1] = c;
}
}  // namespace

// Base lock-on cost of the entry a0: distance and the two angle differences weighted by the
// guest's two weights and f14, f12, f13.
void F_00157BB0(lifted::Context& ctx) {
  const u32 e = Lo(ctx, kA0);
  const u32 ka = R32(kAngleWeight), kd = R32(kDistanceWeight);
  const u32 t = FloatMul(FloatMul(R32(e + entry::kDistance), kd), ctx.fpr[14]);
  const u32 a = FloatAdd(FloatMul(FloatMul(FloatAbs(R32(e + entry::kPitchDiff)), ka), ctx.fpr[12]),
                         FloatMul(FloatMul(FloatAbs(R32(e + entry::kYawDiff)), ka), ctx.fpr[13]));
  ctx.fpr[0] = FloatAdd(t, a);
  ctx.fpr[1] = t;
}

// Lock-on cost of the entry a0 (followed candidate a1): pitch 2, yaw 4, distance 1.
void F_00157C10(lifted::Context& ctx) { Cost(ctx, 0x00157C10, kWeightTwo, kWeightFour, kWeightOne, 0x0043de4c, 0); }

// Lock-on cost of the entry a0 (followed candidate a1): pitch 1, yaw 2, distance 8.
void F_00157C88(lifted::Context& ctx) {
  Cost(ctx, game::kRatingRoutine, kWeightOne, kWeightTwo, kWeightEight, 0x0043de50, 0);
}

// Lock-on cost of the entry a0 (followed candidate a1): pitch 2, yaw 4, distance 1, by level.
void F_00157D00(lifted::Context& ctx) {
  Cost(ctx, 0x00157D00, kWeightTwo, kWeightFour, kWeightOne, 0x0043de54, kLevelHeadD00);
}

// Lock-on cost of the entry a0 (followed candidate a1): pitch 2, yaw 4, distance 8, by level.
void F_00157DB8(lifted::Context& ctx) {
  Cost(ctx, 0x00157DB8, kWeightTwo, kWeightFour, kWeightEight, 0x0043de58, kLevelHeadDB8);
}

// Comparison of the best entry a0 with the tried entry a1 by the cost routine a3 (followed
// candidate a2): v0 = 1 when the tried one costs less, -1 or 0 when the best stays.
void F_00157E70(lifted::Context& ctx) {
  const u32 best = Lo(ctx, kA0), tried = Lo(ctx, kA1), routine = Lo(ctx, kA3);
  const u64 followed = ctx.gpr[kA2];
  if (R32(tried + lock::kCandidate) == 0) {
    Set(ctx, kV0, R32(best + lock::kCandidate) != 0 ? 0xffffffffu : 0);
    return;
  }
  if (R32(best + lock::kCandidate) == 0) {
    Set(ctx, kV0, 1);
    return;
  }
  Frame frame(ctx, 16);
  W32(frame.Sp(), Lo(ctx, lifted::kRa));
  Set(ctx, kA0, tried);
  ctx.gpr[kA1] = followed;
  CallFrom(ctx, game::kLockComparer + 8, routine);
  const u32 c_tried = ctx.fpr[0];
  Set(ctx, kA0, best);
  ctx.gpr[kA1] = followed;
  CallFrom(ctx, game::kLockComparer + 16, routine);
  const u32 c_best = ctx.fpr[0];
  Set(ctx, kV0, FloatBelow(c_best, c_tried) ? 0xffffffffu : FloatBelow(c_tried, c_best) ? 1 : 0);
}

// An empty routine.
void F_00157F10(lifted::Context&) {}

// Best of the a1 elements from a0, a2 bytes apart, by the comparison routine a3 (handed t1, t0).
void F_00157F18(lifted::Context& ctx) {
  const u32 first = Lo(ctx, kA0), stride = Lo(ctx, kA2), routine = Lo(ctx, kA3);
  const i32 count = SLo(ctx, kA1);
  const u64 w0 = ctx.gpr[lifted::kT0], w1 = ctx.gpr[lifted::kT1];
  Frame frame(ctx, 16);
  W32(frame.Sp(), Lo(ctx, lifted::kRa));
  u32 best = first, e = first;
  for (i32 i = 1; i < count; ++i) {
    lifted::LoopHead(ctx, kPickHead);
    e += stride;
    Set(ctx, kA0, best);
    Set(ctx, kA1, e);
    ctx.gpr[kA2] = w1;
    ctx.gpr[kA3] = w0;
    CallFrom(ctx, game::kPick + 8, routine);
    const bool take = static_cast<i64>(ctx.gpr[kV0]) > 0;
    if (take) best = e;
    Set(ctx, kV0, take ? 0 : 1);
  }
  Set(ctx, kV0, best);
}

namespace {
// Lock-on tracking: guest data, the equipment slot's fields and the call sites.
constexpr u32 kSpeedFactor = 0x00433d28;
constexpr u32 kLeadHead = 0x001582c0, kCopyHead = 0x00158430, kDivideCheck = 0x001581ec;
constexpr u32 kLockSound = 29, kSeekSound = 28, kSoundParam = 128;
namespace slot {
constexpr u32 kPasses = 0x16, kShotSpeed = 0x24, kParams = 0x34, kCostIndex = 0x37, kRange = 0x38;
constexpr u32 kPitchWindow = 0x3c, kYawWindow = 0x40, kAimPitch = 0x44, kAimYaw = 0x48;
constexpr u32 kWindowCalls = 0x4c, kEnabled = 0x4e;
}  // namespace slot
namespace track {
constexpr u32 kFlags = 0x08, kExclusion = 0x0e, kAimPitch = 0x10, kAimYaw = 0x14, kBaseYaw = 0x24;
constexpr u32 kSkipKind = 0x28, kSkipIndex = 0x2c, kOrigin = 0x30, kSuspended = 0x0004;
constexpr u32 kSearchBits = 0x2001;
constexpr u32 kTracking = 0x08, kSecond = 0x0a, kWindow = 0x0c, kAim = 0x50, kMotion = 0x60;
constexpr u32 kInAimWindow = 0x0004, kCountLimit = 0x4000;
}  // namespace track
constexpr u32 kSiteSearch = 0x0015807c, kSitePick = 0x001580bc, kSiteToDouble = 0x00158200,
              kSiteMul = 0x00158210, kSiteToFloat = 0x00158218, kSiteLeadCopy = 0x00158228,
              kSiteLeadSqrt = 0x0015826c, kSiteLeadSub = 0x001582c8, kSiteAimCopy = 0x001582e0,
              kSiteAngles = 0x001582f4, kSitePitchDiff = 0x00158300, kSiteYawDiff = 0x00158310,
              kSiteLockSound = 0x00158378, kSiteSeekSound = 0x00158410, kSiteClearMotion = 0x00158468,
              kSiteClearAim = 0x00158478;

// A 16-bit counter at a raised by one while below the limit.
void Count(u32 a) {
  if (RS16(a) < static_cast<i32>(track::kCountLimit)) W16(a, static_cast<u32>(RS16(a) + 1));
}

// The machine this call is for is listened to: two-player mode, or the current machine is the
// listened one.
bool Listened() {
  const bool two_player = RS8(game::kGameMode) == 3;
  const u32 machine = R32(game::kCurrentMachine);
  if (two_player) return true;
  return R32(machine) == R32(game::kViewMode);
}
}  // namespace

// Lock-on tracking of the lock-on state a0 from the origin a1 against the base angles a2, for the
// equipment slot a3.
void F_00157FB8(lifted::Context& ctx) {
  const u32 l = Lo(ctx, kA0), o = Lo(ctx, kA1), b = Lo(ctx, kA2), s = Lo(ctx, kA3);
  W32(l + lock::kParams, s + slot::kParams);
  W32(l + lock::kBasePitch, R32(b + 0));
  W32(l + track::kBaseYaw, R32(b + 4));
  const i32 enabled = RS16(s + slot::kEnabled);
  if (enabled < 1) {
    Set(ctx, kV0, static_cast<u32>(enabled));
    ctx.fpr[0] = R32(b + 4);
    return;
  }
  if ((R16(l + track::kFlags) & track::kSuspended) != 0) {
    Set(ctx, kV0, track::kSuspended);
    ctx.fpr[0] = R32(b + 4);
    return;
  }
  Frame frame(ctx, 64);
  W32(frame.Sp(), Lo(ctx, lifted::kRa));
  const u32 p = frame.Sp() + 16, d = frame.Sp() + 32, old_flags = frame.Sp() + 48;
  const u32 e = l + lock::kEntries;
  W32(l + lock::kCurrentEntry, e);
  W16(old_flags, R16(e + lock::kFlags));
  LoadVf(ctx, 16, o);
  StoreVf(ctx, 16, l + track::kOrigin);

  ctx.fpr[12] = R32(s + slot::kRange);
  ctx.fpr[13] = R32(s + slot::kPitchWindow);
  ctx.fpr[14] = R32(s + slot::kYawWindow);
  CallArgs(ctx, kSiteSearch, game::kBodySearch,
           {game::kCand, o, b, R16(l + track::kExclusion) | track::kSearchBits, R32(l + track::kSkipKind),
            R32(l + track::kSkipIndex)});
  const u32 n = Lo(ctx, kV0);
  W32(game::kCandCount, n);
  if (static_cast<i32>(n) < 1) {
    W32(e + lock::kCandidate, 0);
    W16(e + lock::kFlags, 0);
    return;
  }
  const u32 cost = R32(game::kRatingTable + 4 * (R8(s + slot::kCostIndex) & 15));
  CallArgs(ctx, kSitePick, game::kPick,
           {game::kCand, n, lock::kEntrySize, game::kLockComparer, cost, R32(e + lock::kCandidate)});
  const u32 c = Lo(ctx, kV0);

  if (R32(c + lock::kCandidate) == R32(e + lock::kCandidate)) {
    for (u32 i = 0; i < 3; ++i) {
      W32(c + track::kMotion + 4 * i, FloatSub(R32(c + entry::kPoint + 4 * i), R32(e + entry::kPoint + 4 * i)));
    }
    LoadVf(ctx, 16, c + entry::kPoint);
    StoreVf(ctx, 16, e + entry::kPoint);
    StoreVf(ctx, 16, e + track::kAim);
    LoadVf(ctx, 17, c + entry::kPitchDiff);
    StoreVf(ctx, 17, e + entry::kPitchDiff);
    W32(e + entry::kDistance, R32(c + entry::kDistance));
    W16(e + lock::kFlags, R16(c + lock::kFlags));
    Count(e + track::kTracking);

    const u32 f = R16(e + lock::kFlags);
    const u32 aim_pitch = R32(s + slot::kAimPitch), aim_yaw = R32(s + slot::kAimYaw);
    auto at_least = [](u32 x, u32 y) { return FloatAtLeast(x, y); };
    const bool inside = (f & kInWindows) != 0 && at_least(aim_pitch, R32(e + entry::kPitchDiff)) &&
                        at_least(R32(e + entry::kPitchDiff), FloatNeg(aim_pitch)) &&
                        at_least(aim_yaw, R32(e + entry::kYawDiff)) &&
                        at_least(R32(e + entry::kYawDiff), FloatNeg(aim_yaw));
    if (!inside) {
      W16(e + track::kWindow, 0);
      W16(e + track::kSecond, 0);
    } else {
      W16(e + lock::kFlags, f | track::kInAimWindow);
      const i32 r = RS16(e + track::kWindow), divisor = RS16(s + slot::kWindowCalls);
      if (divisor == 0) lifted::Trap(kDivideCheck);
      const i32 q = r / divisor;
      const i32 most = static_cast<i32>(R16(s + slot::kPasses));
      const i32 k = q < most ? q : most;

      ctx.fpr[12] = R32(s + slot::kShotSpeed);
      CallFrom(ctx, kSiteToDouble, game::kToDouble);
      ctx.gpr[kA0] = ctx.gpr[kV0];
      ctx.gpr[kA1] = R64(kSpeedFactor);
      CallFrom(ctx, kSiteMul, game::kDoubleMul);
      ctx.gpr[kA0] = ctx.gpr[kV0];
      CallFrom(ctx, kSiteToFloat, game::kToFloat);
      const u32 v = ctx.fpr[0];

      CallArgs(ctx, kSiteLeadCopy, game::kCopyQuadword, {p, e + entry::kPoint});
      for (i32 pass = 0;; ++pass) {
        lifted::LoopHead(ctx, kLeadHead);
        CallArgs(ctx, kSiteLeadSub, game::kVectorSub, {d, p, o});
        if (pass >= k) break;
        const u32 x = R32(d + 0), y = R32(d + 4), z = R32(d + 8);
        const u32 sum = FloatAdd(FloatAdd(FloatMul(x, x), FloatMul(y, y)), FloatMul(z, z));
        u32 len = FloatSqrt(sum);
        if (IsNan(len)) {
          ctx.fpr[12] = sum;
          CallFrom(ctx, kSiteLeadSqrt, game::kSqrt);
          len = ctx.fpr[0];
        }
        const u32 t = FloatDiv(len, v);
        for (u32 i = 0; i < 3; ++i) {
          W32(p + 4 * i, FloatAdd(R32(e + entry::kPoint + 4 * i), FloatMul(R32(c + track::kMotion + 4 * i), t)));
        }
      }
      CallArgs(ctx, kSiteAimCopy, game::kCopyQuadword, {e + track::kAim, p});
      CallArgs(ctx, kSiteAngles, game::kAnglesOf, {e + entry::kPitchDiff, d});
      auto difference = [&ctx](u32 site, u32 x, u32 y) {
        ctx.fpr[12] = x;
        ctx.fpr[13] = y;
        CallFrom(ctx, site, game::kDifference);
        return ctx.fpr[0];
      };
      W32(e + entry::kPitchDiff, difference(kSitePitchDiff, R32(e + entry::kPitchDiff), R32(b + 0)));
      W32(e + entry::kYawDiff, difference(kSiteYawDiff, R32(e + entry::kYawDiff), R32(b + 4)));

      if (RS16(e + track::kWindow) <= 0x3fff) W16(e + track::kWindow, static_cast<u32>(RS16(e + track::kWindow) + 1));
      if (RS16(e + track::kWindow) <= 0) {
        if (RS16(e + track::kSecond) <= 0x3fff) W16(e + track::kSecond, static_cast<u32>(RS16(e + track::kSecond) + 1));
        W16(e + track::kWindow, 0);
      } else {
        if ((R16(old_flags) & lock::kConfirmed) == 0 && Listened()) {
          CallArgs(ctx, kSiteLockSound, game::kSound, {kLockSound, kSoundParam});
        }
        W16(e + lock::kFlags, R16(e + lock::kFlags) | lock::kConfirmed);
      }
    }
    if (R32(game::kFrameCounter) % 10 == 0 && (R16(e + lock::kFlags) & lock::kConfirmed) == 0 && Listened()) {
      CallArgs(ctx, kSiteSeekSound, game::kSound, {kSeekSound, kSoundParam});
    }
  } else {
    for (u32 pass = 0; pass < 4; ++pass) {
      lifted::LoopHead(ctx, kCopyHead);
      for (u32 w = 0; w < 4; ++w) W64(e + 32 * pass + 8 * w, R64(c + 32 * pass + 8 * w));
    }
    CallArgs(ctx, kSiteClearMotion, game::kFill, {e + track::kMotion, 0, 16});
    CallArgs(ctx, kSiteClearAim, game::kFill, {e + track::kAim, 0, 16});
    W32(e + lock::kScreenX, lock::kUnset);
    W32(e + lock::kScreenY, lock::kUnset);
    W16(e + lock::kFlags, R16(e + lock::kFlags) & 0xfff7);
    W16(e + track::kWindow, 0);
    W16(e + track::kSecond, 0);
    W16(e + track::kTracking, 0);
  }

  const u32 f = R16(e + lock::kFlags);
  if ((f & kInWindows) != 0) {
    const u32 aim = FloatAdd(R32(b + 0), R32(e + entry::kPitchDiff));
    W32(l + track::kAimPitch, aim);
    W32(l + track::kAimYaw, R32(b + 4));
    Set(ctx, kV0, kInWindows);
    ctx.fpr[0] = R32(b + 4);
    ctx.fpr[1] = aim;
  } else {
    W32(e + lock::kCandidate, 0);
    Set(ctx, kV0, 0);
  }
}

// Reset of the lock-on state at a0.
void F_00157B68(lifted::Context& ctx) {
  const u32 state = Lo(ctx, kA0);
  for (u32 i = 0; i < lock::kEntryCount; ++i) {
    lifted::LoopHead(ctx, kResetHead);
    const u32 e = state + lock::kEntries + lock::kEntrySize * i;
    W32(e + lock::kCandidate, 0);
    W32(e + lock::kScreenY, lock::kUnset);
    W32(e + lock::kScreenX, lock::kUnset);
    W16(e + lock::kFlags, 0);
  }
  const u32 pitch = R32(state + lock::kBasePitch);
  ctx.fpr[0] = pitch;
  W32(state + lock::kTurnYaw, 0);
  W32(state + lock::kTurnPitch, pitch);
  W32(state + lock::kCurrentEntry, 0);
  W32(state + lock::kParams, 0);
  Set(ctx, kV0, state + lock::kEnd);
  ctx.gpr[lifted::kV1] = ~u64{0};
}

// The first candidate table entry for candidate a0, or 0.
void F_00158510(lifted::Context& ctx) {
  const i32 n = RS32(game::kCandCount);
  const u64 candidate = ctx.gpr[kA0];
  for (i32 i = 0; i < n; ++i) {
    lifted::LoopHead(ctx, kFindHead);
    const u32 e = game::kCand + lock::kEntrySize * static_cast<u32>(i);
    if (S32(R32(e + lock::kCandidate)) == candidate) {
      Set(ctx, kV0, e);
      Set(ctx, lifted::kV1, static_cast<u32>(n - i - 2));
      return;
    }
  }
  Set(ctx, kV0, 0);
  ctx.gpr[lifted::kV1] = ~u64{0};
}

// Lock total of the lock-on state at a0, with the random release of shakeable locks.
void F_00158558(lifted::Context& ctx) {
  const u32 state = Lo(ctx, kA0);
  Frame frame(ctx, 16);
  W32(frame.Sp(), Lo(ctx, lifted::kRa));
  u32 total = 0;
  for (u32 i = 0; i < lock::kEntryCount; ++i) {
    lifted::LoopHead(ctx, kTotalHead);
    const u32 e = state + lock::kEntries + lock::kEntrySize * i;
    const u32 candidate = R32(e + lock::kCandidate);
    if (candidate == 0) continue;
    const i32 m = SignedDraw(ctx, game::kLockTotal + 8) % 32768;
    if (m < kReleaseChance && R8(e + lock::kEffect) == 0 &&
        (R16(candidate + lock::kBodyKind) & lock::kShakesOff) != 0) {
      W16(e + lock::kLevel, 0);
      W16(e + lock::kFlags, R16(e + lock::kFlags) & 0xfff7);
    }
    if ((R16(e + lock::kFlags) & lock::kConfirmed) != 0) total += static_cast<u32>(RS16(e + lock::kLevel));
  }
  Set(ctx, kV0, total);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00154540, F_00154540, nullptr, 240},
    {0x00154630, F_00154630, nullptr, 176},
    {0x001546E0, F_001546E0, nullptr, 64},
    {0x00154720, F_00154720, nullptr, 64},
    {0x00154760, F_00154760, nullptr, 32},
    {0x00154780, F_00154780, nullptr, 80},
    {0x001547D0, F_001547D0, nullptr, 152},
    {0x00154868, F_00154868, nullptr, 72},
    {0x001548B0, F_001548B0, nullptr, 200},
    {0x00154978, F_00154978, nullptr, 648},
    {0x00154C00, F_00154C00, nullptr, 1784},
    {0x001552F8, F_001552F8, nullptr, 1352},
    {0x00155840, F_00155840, nullptr, 688},
    {0x00155AF0, F_00155AF0, nullptr, 384},
    {0x00155C70, F_00155C70, nullptr, 2208},
    {0x00156510, F_00156510, nullptr, 40},
    {0x00156538, F_00156538, nullptr, 112},
    {0x001565A8, F_001565A8, nullptr, 112},
    {0x00156618, F_00156618, nullptr, 400},
    {0x001567A8, F_001567A8, nullptr, 136},
    {0x00156830, F_00156830, nullptr, 232},
    {0x00156918, F_00156918, nullptr, 240},
    {0x00156A08, F_00156A08, nullptr, 512},
    {0x00156C08, F_00156C08, nullptr, 48},
    {0x00156C38, F_00156C38, nullptr, 48},
    {0x00156C68, F_00156C68, nullptr, 88},
    {0x00156CC0, F_00156CC0, nullptr, 120},
    {0x00156D38, F_00156D38, nullptr, 368},
    {0x00156EA8, F_00156EA8, nullptr, 48},
    {0x00156ED8, F_00156ED8, nullptr, 16},
    {0x00156EE8, F_00156EE8, nullptr, 88},
    {0x00156F40, F_00156F40, nullptr, 32},
    {0x00156F60, F_00156F60, nullptr, 24},
    {0x00156F78, F_00156F78, nullptr, 40},
    {0x00156FA0, F_00156FA0, nullptr, 32},
    {0x00156FC0, F_00156FC0, nullptr, 24},
    {0x00156FD8, F_00156FD8, nullptr, 88},
    {0x00157030, F_00157030, nullptr, 1016},
    {0x00157428, F_00157428, nullptr, 304},
    {0x00157558, F_00157558, nullptr, 168},
    {0x00157600, F_00157600, nullptr, 512},
    {0x00157800, F_00157800, nullptr, 576},
    {0x00157A40, F_00157A40, nullptr, 296},
    {0x00157B68, F_00157B68, nullptr, 72},
    {0x00157BB0, F_00157BB0, nullptr, 96},
    {0x00157C10, F_00157C10, nullptr, 120},
    {0x00157C88, F_00157C88, nullptr, 120},
    {0x00157D00, F_00157D00, nullptr, 184},
    {0x00157DB8, F_00157DB8, nullptr, 184},
    {0x00157E70, F_00157E70, nullptr, 160},
    {0x00157F10, F_00157F10, nullptr, 8},
    {0x00157F18, F_00157F18, nullptr, 160},
    {0x00157FB8, F_00157FB8, nullptr, 1368},
    {0x00158510, F_00158510, nullptr, 72},
    {0x00158558, F_00158558, nullptr, 224},
};
// clang-format on
