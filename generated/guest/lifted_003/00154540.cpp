// Camera and lock-on code of the game (guest 0x154540-0x158637), translated: the per-player camera
// record with its start and per-frame update, the view matrices built from each frame's eye and
// target, and the lock-on state's reset, candidate lookup and lock total with its random release.
//
// How these functions are written:
//  - A guest call sets ra = the call site + 8 and goes through zo2zori::Dispatch. The routines'
//    descriptions give no call sites: each routine calls from its entry + 8 on, 8 bytes apart, in
//    the order its calls run.
//    The lock total draws its random numbers from one call instruction, entry + 8, on every pass.
//  - Loop heads: the lock-on state's reset (0x157b78), the candidate lookup (0x158530) and the
//    lock total (0x158588) charge their heads at every arrival; the camera routines name none.
//  - A routine that calls keeps ra in its guest frame (sp+0); the update keeps its eye and target
//    vectors at sp+16 and sp+32 of a 48-byte frame, the matrix builder its direction vector at
//    sp+16 of a 32-byte frame. The routines' own values (record address, destination, player
//    number) live in host locals across the calls; no callee-saved register is changed.
//  - Scalar float work is the EE's, through the primitives of generated/float.h; the start
//    parameters and the base matrix of the rotations are read from their guest addresses at every
//    use.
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

// Camera records, 256 bytes per player.
constexpr u32 kCameraRecords = 0x002b6080;
namespace cam {
constexpr u32 kMode = 0x00, kPlayer = 0x02, kFlags = 0x04, kCounter = 0x08, kFollowedUnit = 0x0c;
constexpr u32 kEye = 0x10, kPitch = 0x20, kYaw = 0x24, kTarget = 0x30;
constexpr u32 kDistance = 0x50, kEyeHeight = 0x54, kParam3 = 0x58, kParam4 = 0x5c;
constexpr u32 kTurnLimit = 0x60, kLockFactor = 0x64;
}  // namespace cam
constexpr u32 kStarted = 1, kStartFlags = 3;

// Guest data.
constexpr u32 kCurrentPlayer = 0x00440728;  // s32
constexpr u32 kModeRoutines = 0x003c9070;   // u32 per mode value
constexpr u32 kGameMode = 0x002b6902;       // s8
constexpr u32 kStartTurnLimit = 0x0043dcec;
constexpr u32 kVersusParam3 = 0x0043dcf0, kVersusParam4 = 0x0043dcf4;
constexpr u32 kParam3Default = 0x0043dcf8, kParam4Default = 0x0043dcfc;
constexpr u32 kBaseMatrix = 0x002ac180;
constexpr u32 kViewToScreen = 0x002b5880, kWorldToView = 0x002b5a00, kInverseView = 0x002b5a80;

// Routines called.
constexpr u32 kZeroWords = 0x00101888;
constexpr u32 kStart = 0x00154540, kUpdate = 0x00154630, kSetParams = 0x00156F78, kViewMatrices = 0x00157428;
constexpr u32 kVectorCopy = 0x00276440, kTransform = 0x00276888, kVectorSub = 0x00276940,
              kNormalise = 0x002769E8;
constexpr u32 kMatrixProduct = 0x0028A570, kRigidInverse = 0x0028A680, kTranslate = 0x0028A7B8,
              kRotateX = 0x0028A9A8, kRotateY = 0x0028AA50;
constexpr u32 kArcSine = 0x002976B0, kArcTan2 = 0x002977B0;

// Lock-on state, entries and the candidate table.
namespace lock {
constexpr u32 kCurrentEntry = 0x00, kParams = 0x04, kTurnPitch = 0x18, kTurnYaw = 0x1c, kBasePitch = 0x20;
constexpr u32 kEntries = 0x40, kEntrySize = 0x80, kEntryCount = 12, kEnd = 0x640;
constexpr u32 kCandidate = 0x00, kFlags = 0x0e, kLevel = 0x10, kEffect = 0x12, kScreenX = 0x70, kScreenY = 0x74;
constexpr u32 kConfirmed = 0x0008, kUnset = 0x8000;
constexpr u32 kBodyKind = 0x8c, kShakesOff = 0x0800;
}  // namespace lock
constexpr u32 kCandidateTable = 0x01c87380, kCandidateCount = 0x004408cc;
constexpr u32 kResetHead = 0x00157b78, kFindHead = 0x00158530, kTotalHead = 0x00158588;
constexpr u32 kLockTotal = 0x00158558, kRandom = 0x0029e1b8;
constexpr i32 kReleaseChance = 547;

constexpr u32 kHalf = 0x3f000000, kOne = 0x3f800000, kTwentyOne = 0x41a80000, kThirty = 0x41f00000;

u32 Record(u32 player) { return kCameraRecords + 256 * player; }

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
  CallSites sites(kStart + 8);
  CallArgs(ctx, sites.Next(), kZeroWords, {r, 64});
  W32(r + cam::kLockFactor, kHalf);
  W16(r + cam::kFlags, R16(r + cam::kFlags) | kStartFlags);
  W32(r + cam::kTurnLimit, R32(kStartTurnLimit));
  W8(r + cam::kPlayer, player & 0xff);
  W32(r + cam::kCounter, 0);
  W32(r + cam::kFollowedUnit, 0);
  const bool versus = static_cast<i8>(generated::ReadU8(kGameMode)) == 3;
  ctx.fpr[12] = versus ? kThirty : kTwentyOne;
  ctx.fpr[13] = kOne;
  ctx.fpr[14] = R32(versus ? kVersusParam3 : kParam3Default);
  ctx.fpr[15] = R32(versus ? kVersusParam4 : kParam4Default);
  CallArgs(ctx, sites.Next(), kSetParams, {player});
}

// Store the four start parameters f12-f15 of player a0's camera.
void F_00156F78(lifted::Context& ctx) {
  const u32 r = Record(Lo(ctx, kA0));
  W32(r + cam::kParam4, ctx.fpr[15]);
  W32(r + cam::kDistance, ctx.fpr[12]);
  W32(r + cam::kEyeHeight, ctx.fpr[13]);
  W32(r + cam::kParam3, ctx.fpr[14]);
  Set(ctx, kV0, kCameraRecords);
  Set(ctx, kA0, r);
}

// Per-frame camera update of player a0; a1 = destination of the world-to-screen matrix.
void F_00154630(lifted::Context& ctx) {
  const u32 player = Lo(ctx, kA0);
  const u32 current = R32(kCurrentPlayer);
  if (ctx.gpr[kA0] != S32(current)) {
    Set(ctx, kV0, current);
    return;
  }
  const u32 destination = Lo(ctx, kA1);
  Frame frame(ctx, 48);
  W32(frame.Sp(), Lo(ctx, lifted::kRa));
  const u32 eye = frame.Sp() + 16, target = frame.Sp() + 32;
  CallSites sites(kUpdate + 8);
  CallArgs(ctx, sites.Next(), kStart, {player, 0});
  const u32 r = Record(player);
  const u32 routine = R32(kModeRoutines + 4 * R8(r + cam::kMode));
  const u32 mode_site = sites.Next();
  if (routine != 0) {
    PutArgs(ctx, {eye, target, r});
    CallFrom(ctx, mode_site, routine);
  }
  CallArgs(ctx, sites.Next(), kViewMatrices, {r, eye, target, destination});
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
  CallSites sites(kViewMatrices + 8);
  CallArgs(ctx, sites.Next(), kVectorCopy, {r + cam::kEye, eye});
  CallArgs(ctx, sites.Next(), kVectorCopy, {r + cam::kTarget, target});
  CallArgs(ctx, sites.Next(), kVectorSub, {d, target, eye});
  CallArgs(ctx, sites.Next(), kNormalise, {d, d});
  ctx.fpr[12] = R32(d + 0);
  ctx.fpr[13] = R32(d + 8);
  CallFrom(ctx, sites.Next(), kArcTan2);
  W32(r + cam::kYaw, ctx.fpr[0]);
  ctx.fpr[12] = generated::FloatNeg(R32(d + 4));
  CallFrom(ctx, sites.Next(), kArcSine);
  W32(r + cam::kPitch, ctx.fpr[0]);
  ctx.fpr[12] = generated::FloatNeg(R32(r + cam::kYaw));
  CallArgs(ctx, sites.Next(), kRotateY, {kWorldToView, kBaseMatrix});
  ctx.fpr[12] = generated::FloatNeg(R32(r + cam::kPitch));
  CallArgs(ctx, sites.Next(), kRotateX, {kWorldToView, kWorldToView});
  for (u32 i = 0; i < 3; ++i) W32(eye + 4 * i, generated::FloatNeg(R32(eye + 4 * i)));
  CallArgs(ctx, sites.Next(), kRigidInverse, {kInverseView, kWorldToView});
  CallArgs(ctx, sites.Next(), kTransform, {eye, kWorldToView, eye});
  CallArgs(ctx, sites.Next(), kTranslate, {kWorldToView, kWorldToView, eye});
  CallArgs(ctx, sites.Next(), kMatrixProduct, {destination, kViewToScreen, kWorldToView});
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
  const i32 n = RS32(kCandidateCount);
  const u64 candidate = ctx.gpr[kA0];
  for (i32 i = 0; i < n; ++i) {
    lifted::LoopHead(ctx, kFindHead);
    const u32 e = kCandidateTable + lock::kEntrySize * static_cast<u32>(i);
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
    CallFrom(ctx, kLockTotal + 8, kRandom);
    const i32 m = V0(ctx) % 32768;
    if (m < kReleaseChance && R8(e + lock::kEffect) == 0 && (R16(candidate + lock::kBodyKind) & lock::kShakesOff) != 0) {
      W16(e + lock::kLevel, 0);
      W16(e + lock::kFlags, R16(e + lock::kFlags) & 0xfff7);
    }
    if ((R16(e + lock::kFlags) & lock::kConfirmed) != 0) total += static_cast<u32>(RS16(e + lock::kLevel));
  }
  Set(ctx, kV0, total);
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00154540, F_00154540, nullptr, 240},
    {0x00154630, F_00154630, nullptr, 176},
    {0x00156F78, F_00156F78, nullptr, 40},
    {0x00157428, F_00157428, nullptr, 304},
    {0x00157B68, F_00157B68, nullptr, 72},
    {0x00158510, F_00158510, nullptr, 72},
    {0x00158558, F_00158558, nullptr, 224},
};
