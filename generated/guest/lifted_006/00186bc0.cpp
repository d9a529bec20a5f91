// The last stationary unit kinds and the first part of the effect objects (guest
// 0x186bc0-0x18aeb7), translated: the tracking turret, volley launcher and arc-limited gun unit
// kinds (init and state routine each), the effect start-up, the per-frame effect pass, the effect
// creation (the allocation, the spawns by type and by kind with their set-up and wrappers, the
// attach and the animation frame from the descriptor), the strike handling with the strike, the
// body damage, the speed change and the shared impact, the direction from angles and back, the
// random initial angles, the homing turn, the path ray test and the nearer position, the 3D object
// spawn and the two pulsing child effects, the effect field setters (owner link, collision switch,
// end request), the stock routines whose addresses the game's data stores in routine words (the
// eight keep-alive copies and the two empty routines), the strike mark of a machine's shot, the
// two-frame routines and the flipbook flash, the held, flash and expanding-shell types, the beam
// draw matrix, the linear, hump and timed scale ramps, the six projectile launches, the projectile
// flight updates with their one-frame timed entries and keep-alive, the homing flight with its
// trail segment drop, and the impacts that leave a 3D object (19, 7; object 11) or an effect of
// type 55 or kind 38, the object-burst impact, the probe's init and impact and the trail segment's
// init, update and draw and the converging init and update and the drifting init and update.
//
// How these functions are written:
//  - Records are read and written by byte offset with the guest instruction's width and
//    signedness; an EffectObject is the 256-byte effect record, a UnitRecord the 384-byte unit
//    record at 0x324d80, a MachineObject the 14560-byte machine record at 0x2bb8f0.
//  - The setters take a null record and then write nothing; the registers they leave as they
//    were in that case (v0 and v1 of the owner link and the end request) are left alone.
//  - The start-up lowers sp by 32 bytes and keeps the work-area pointer whose address it hands to
//    the model set-up at its sp + 16; its call of the model set-up, made in its loop, stands at
//    entry + 40.
//  - The per-frame pass makes its calls in this order: the game clock (+8), a record's update
//    (+16), the strike handling (+24), the sound stop of a freed record (+32), a record's draw
//    (+40) and the closing game clock (+48).
//  - The creation routines lower sp by 32 bytes (their own frame sizes are not known): the
//    allocation's id halfword lies at the frame's sp + 16, the spawn by type's two stack
//    arguments are passed on at its sp + 0 and sp + 8, the attached effect's kind record lies at
//    its sp + 16.
//  - The shared impact lowers sp by 32: its ninth spawn argument is the 8-byte slot at its sp + 0.
//    The strike's machine mark is its own step, not a call of the strike mark routine.
//  - The angles from a direction take the inline EE square root, which never gives a value that
//    is not a number, so the library square root 0x2978d8 is never called. The homing turn keeps
//    its work vector at its frame's sp + 16 (32 bytes).
//  - The 3D object spawn (208-byte frame, parameter block at sp + 16) and the child effects
//    (192-byte frame, kind record at sp + 0, placement block at sp + 16) build their blocks in
//    their own frames; the child's 144-byte creation area is cleared by word stores.
//  - The impact relays (and the probe's impact routine) pass control on with every register as it
//    is: TailCalls with ra as received; the three choosing relays set v0 = 1 first and compare the
//    whole a1 register with 1.
//  - No other routine here loops. The closing jumps (the two-frame routine with doubled scale's
//    into the vector scale 0x276970, the flash's into the timed-entry add 0x124aa0) are TailCalls
//    with ra as the routine received it. The flash init runs on into the flash update's code at
//    0x1886e8 after its two stores; that entry has its own row, and both share one body here.
//  - The flash's float arguments (25.0, 192.0, 160.0, 64.0) are immediates of the code; the
//    ramps' end factors (0x43f30c, 0x43f310) and the sine table (0x2a6d80) are read from guest
//    data at every use.
//  - The linear ramp's update, the one routine here that calls, calls the vector add 0x276910, then
//    the vector scale 0x276970; the vector scale is its last step, made as a call from its frame.
//  - The projectile flight updates' timed-entry routines close with a TailCall of 0x124aa0.
//  - Those impacts lower sp by 32 bytes (their own frame sizes are not known; 160 for object 11,
//    whose size is known), their ninth spawn argument (and for type 55 the tenth at sp + 8) is
//    the 8-byte slot at sp + 0 (kind 38: 192 bytes, kind record at sp + 0, placement block at
//    sp + 16, cleared by word stores); their
//    end request is done in place as the end request routine with delay 0 would (v0, v1 untouched).
//  - The hump ramp's init divides 2048 by its life parameter as a signed integer; for a parameter
//    of 0, which has no quotient, the step is stored as 0.
//  - The turret's and the arc-limited gun's state routines lower sp by 32, the difference vector at
//    sp + 0; the calls of the arc-limited gun's candidate scan keep their sites on every pass. The
//    square roots are the inline EE one (never NaN), so the library square root 0x2978d8 is never
//    called.
//  - The arc-limited gun's init jumps through the game's table at 0x434260 and is of the
//    per-instruction form: one unit per instruction, the stretches those of its entry, its five
//    table entries (0x187380, 0x18738c, 0x187398, 0x1873a4, 0x1873b4) and the common steps, which
//    the entries and the out-of-range models reach at 0x1873c0, the instruction after the last
//    entry's three; a table word inside the routine enters its stretch there, one outside is a
//    jump with ra as received.
//  - The segment drop lowers sp by 192 (kind record at sp + 0, placement block at sp + 16, cleared
//    by word stores). The homing flight's copy of the position into its child ends the routine: a
//    jump into the vector copy with ra as received.
//  - The beam draw matrix keeps its starting matrix at sp + 0 of its 224-byte frame, the side,
//    forward and facing vectors at sp + 64, + 80, + 96; its angles stay in host locals, so f20-f24
//    come back unchanged.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// EffectObject fields.
constexpr u32 kFlags = 2, kLife = 8, kEndDelay = 10, kMode = 12, kOwner = 32, kCollideMode = 40;
constexpr u32 kCollideOn = 43, kSourceKind = 44, kSourceIndex = 45, kStruckKind = 46, kStruckIndex = 47;

constexpr u32 kModel = 4, kUpdate = 48, kScale = 160;

constexpr u32 kId = 0, kFresh = 3, kVoice = 28, kStruck = 41, kDraw = 56, kPathHit = 60;

// The effect table and its frame list.
constexpr u32 kEffectSize = 256, kEffectCount = 512;

// Creation.
constexpr u32 kBirthFrame = 30, kAttack = 36, kFrame = 64, kDescriptor = 68, kArg1 = 72, kArg2 = 76;
constexpr u32 kDepthOffset = 16, kAngles = 144, kColour = 176, kExtra = 252, kInitIndex = 13;

// Strike handling.
constexpr u32 kSpeed = 20, kAccel = 24, kStruckCode = 42, kImpact = 52, kPathCode = 61, kPathBody = 62;
constexpr u32 kTargetPoint = 80, kDirection = 96;
constexpr u32 kBodySize = 384, kBodyPoints = 308, kBodyShooter = 142;

// Orientation and path.
constexpr u32 k4096 = 0x45800000;
constexpr u32 kRayHit = 0x70000050, kRayDistance = 0x70000054, kRayBody = 0x70000064;
constexpr u32 kNewerSegment = 196, kChildEffect = 200;
constexpr u32 kAimPoint = 192;

// Spawns of objects and child effects.
constexpr u32 kPulseFlight = 0x0043f330, kPulseHoming = 0x0043f334;
constexpr u32 k128 = 0x43000000, k96 = 0x42c00000, k32 = 0x42000000;

// Records and routines of other parts of the game.
constexpr u32 kFlipbookModels = 0x002f9680, kModelSize = 384;
constexpr u32 kPosition = 128, kVelocity = 112, kAlpha = 188;
constexpr u32 kParamLife = 192, kParamFade = 196, kParamEnd = 200, kParamX = 224, kParamY = 228, kParamZ = 232;
constexpr u32 kParamAlphaStep = 236;
constexpr u32 kStretch = 236, k18 = 0x41900000, k15 = 0x41700000, k50 = 0x42480000, k100 = 0x42c80000;
constexpr u32 kZero = 0, kOne = 0x3f800000, kOneAndHalf = 0x3fc00000, kTwo = 0x40000000;
constexpr u32 k25 = 0x41c80000, k192 = 0x43400000, k160 = 0x43200000, k64 = 0x42800000;
constexpr u32 kUnitSize = 384, kUnitFlags = 112;
constexpr u32 kMachineSize = 14560, kMachineMarks = 16;

// life = 2.
void LifeTwo(Context& ctx) { W16(Lo(ctx, kA0) + kLife, 2); }

// The flash update's steps: scale (0, 0, 0, 1), then a 30-frame timed entry at the position.
void FlashSteps(Context& ctx) {
  const u32 e = Lo(ctx, kA0);
  W32(e + kScale + 12, kOne);
  W32(e + kScale, kZero);
  W32(e + kScale + 4, kZero);
  W32(e + kScale + 8, kZero);
  PutArgs(ctx, {3, 0, e + kPosition, 30});
  ctx.fpr[12] = k25;
  ctx.fpr[13] = k192;
  ctx.fpr[14] = k160;
  ctx.fpr[15] = k64;
  lifted::TailCall(ctx, game::kTimedEntry);
}

// scale = (0, 0, 0, 1.0).
void ScaleFromZero(u32 e) {
  W32(e + kScale, kZero);
  W32(e + kScale + 4, kZero);
  W32(e + kScale + 8, kZero);
  W32(e + kScale + 12, kOne);
}

// The words +224, +228, +232 each divided by d.
void DivideParams(u32 e, u32 d) {
  for (u32 at : {kParamX, kParamY, kParamZ}) W32(e + at, FloatDiv(R32(e + at), d));
}

// alpha -= (+236) while the fade window (+196) covers the life.
void Fade(u32 e, i32 life) {
  if (RS32(e + kParamFade) >= life) W32(e + kAlpha, FloatSub(R32(e + kAlpha), R32(e + kParamAlphaStep)));
}

// The eight keep-alive copies: life = 2, v0 = 2.
void KeepAlive(Context& ctx) {
  LifeTwo(ctx);
  Set(ctx, kV0, 2);
}

}  // namespace

// Effect start-up: the picture archive (file 1) loaded and uploaded, the load area cleared, the
// effect data file (file 2) read, its models set up and its picture archive uploaded. v0 = the
// next free address of the work area.
void F_00187930(lifted::Context& ctx) {
  const u32 load = Lo(ctx, kA0);
  Frame frame(ctx, 32);
  const u32 work = frame.Sp() + 16;
  CallArgs(ctx, game::kEffectStartUp + 8, game::kFileRead, {1, load, 1});
  const u32 end = Lo(ctx, kV0);
  CallArgs(ctx, game::kEffectStartUp + 16, game::kRectSave, {0});
  CallArgs(ctx, game::kEffectStartUp + 24, game::kZeroWords,
           {load, static_cast<u32>(static_cast<i32>(end - load) / 4)});
  CallArgs(ctx, game::kEffectStartUp + 32, game::kReadFile, {2, load, 0, 1});
  W32(work, load + R32(load + 4));
  const i32 count = RS32(load);
  u32 cursor = load + 16 + 16 * static_cast<u32>(count);
  for (i32 i = 0; i < count; ++i) {
    const u32 record = game::kModelRecords + kModelSize * static_cast<u32>(RS16(load + 16 + 16 * static_cast<u32>(i)));
    CallArgs(ctx, game::kEffectStartUp + 40, game::kModelSetUp, {cursor, record, work});
    cursor = Lo(ctx, kV0);
  }
  W32(game::kPictureArchiveWord, cursor);
  CallArgs(ctx, game::kEffectStartUp + 48, game::kArchiveUpload, {cursor, 1});
  Set(ctx, kV0, R32(work));
}

// Per-frame effect pass: life count-down, list, update and strike handling, then the draws and
// the turn of end requests into endings.
void F_00187A40(lifted::Context& ctx) {
  Frame frame(ctx, 16);
  CallFrom(ctx, game::kEffectPass + 8, game::kClock);
  const u32 start = Lo(ctx, kV0);
  W32(game::kDrawCount, 0);
  W32(game::kUpdatedCount, 0);
  for (u32 i = 0; i < kEffectCount; ++i) {
    const u32 e = game::kEffects + kEffectSize * i;
    if (R16(e + kId) == 0) continue;
    bool held = false;
    if ((R8(e + kFlags) & 2) != 0 && R16(e + kEndDelay) != 0) {
      W16(e + kEndDelay, R16(e + kEndDelay) - 1);
      held = true;
    }
    bool freed = false;
    if (!held) {
      if (R16(e + kLife) == 0) {
        freed = true;
      } else {
        W16(e + kLife, R16(e + kLife) - 1);
      }
    }
    if (!freed && R16(e + kLife) == 0) freed = true;
    if (freed) {
      W16(e + kId, 0);
      CallArgs(ctx, game::kEffectPass + 32, game::kVoiceStop, {R8(e + kVoice), 0});
      continue;
    }
    const u32 count = R32(game::kDrawCount);
    W32(game::kDrawList + 4 * count, e);
    W32(game::kDrawCount, count + 1);
    const u32 update = R32(e + kUpdate);
    if (update != 0) CallArgs(ctx, game::kEffectPass + 16, update, {e});
    if (R8(e + kCollideOn) != 0) {
      CallArgs(ctx, game::kEffectPass + 24, game::kStrike, {e});
      if (Lo(ctx, kV0) != 0) continue;
    }
    if (R8(e + kPathHit) == 0) W8(e + kStruck, 0);
    W8(e + kFresh, R8(e + kFresh) & 0xfe);
    W32(game::kUpdatedCount, R32(game::kUpdatedCount) + 1);
  }
  for (u32 i = 0; i < kEffectCount; ++i) {
    const u32 e = game::kEffects + kEffectSize * i;
    if (R16(e + kId) == 0) continue;
    const u32 draw = R32(e + kDraw);
    if (draw != 0) CallArgs(ctx, game::kEffectPass + 40, draw, {e});
    const u32 flags = R8(e + kFlags);
    if ((flags & 1) != 0) {
      W16(e + kLife, 2);
      W8(e + kFlags, (flags & 0xfe) | 2);
    }
  }
  CallFrom(ctx, game::kEffectPass + 48, game::kClock);
  W32(game::kPassTicks, Lo(ctx, kV0) - start);
}

// Allocation: the first record with id 0; id = number + 1 stored at a0, the record cleared,
// voice = 80, birth frame = the frame counter's low 16 bits. v0 = the record or 0.
void F_001881A8(lifted::Context& ctx) {
  const u32 id_at = Lo(ctx, kA0);
  u32 i = 0;
  while (i < kEffectCount && R16(game::kEffects + kEffectSize * i + kId) != 0) ++i;
  if (i == kEffectCount) {
    Set(ctx, kV0, 0);
    return;
  }
  Frame frame(ctx, 32);
  const u32 e = game::kEffects + kEffectSize * i;
  W16(id_at, i + 1);
  CallArgs(ctx, game::kAllocate1881A8 + 8, game::kBlockFill, {e, 4});
  W8(e + kVoice, 80);
  W16(e + kBirthFrame, R32(game::kFrameCounter) & 0xffff);
  Set(ctx, kV0, e);
}

// Spawn by kind: a0 = kind record or 0, a1 = placement block or 0, a2 = attack.
void F_00187FD8(lifted::Context& ctx) {
  const u32 kind = Lo(ctx, kA0), block = Lo(ctx, kA1), attack = Lo(ctx, kA2);
  if (kind == 0) {
    Set(ctx, kV0, 0);
    return;
  }
  Frame frame(ctx, 32);
  const u32 id_at = frame.Sp() + 16;
  CallArgs(ctx, game::kEffectFromRequest + 8, game::kAllocate1881A8, {id_at});
  const u32 e = Lo(ctx, kV0);
  if (e == 0) return;
  W16(e + kId, R16(id_at));
  W32(e + kMode, R32(kind + 4));
  W32(e + kModel, game::kModelRecords + kModelSize * R32(kind));
  W8(e + kSourceKind, R8(kind + 8));
  W8(e + kSourceIndex, R8(kind + 9));
  W32(e + kAttack, attack);
  if (block != 0) CallArgs(ctx, game::kEffectFromRequest + 16, game::kQuadCopy, {e + kPosition, block, 8});
  const u32 init = R32(game::kKindInits + 4 * R8(e + kInitIndex));
  if (init != 0) CallArgs(ctx, game::kEffectFromRequest + 24, init, {e});
  W16(e + kLife, R16(e + kLife) + 1);
  Set(ctx, kV0, e);
}

// Spawn by kind without an attack.
void F_001880C0(lifted::Context& ctx) {
  Frame frame(ctx, 16);
  Set(ctx, lifted::kA2, 0);
  CallFrom(ctx, game::kSpawnKind + 8, game::kEffectFromRequest);
}

// Attached effect: kind record (model a0, mode 0x81, init 5, byte +14 = 0x48), spawned by kind;
// then owner = a2 and colour = the vector at a1.
void F_001880E0(lifted::Context& ctx) {
  const u32 model = Lo(ctx, kA0), vector = Lo(ctx, kA1), owner = Lo(ctx, lifted::kA2);
  Frame frame(ctx, 32);
  const u32 kind = frame.Sp() + 16;
  W64(kind, 0);
  W64(kind + 8, 0);
  W32(kind, model);
  W8(kind + 4, 0x81);
  W8(kind + 5, 5);
  W8(kind + 6, 0x48);
  CallArgs(ctx, game::kAttached + 8, game::kEffectFromRequest, {kind, 0, 0});
  const u32 e = Lo(ctx, kV0);
  if (e == 0) return;
  W32(e + kOwner, owner);
  CallArgs(ctx, game::kAttached + 16, game::kCopyQuadword, {e + kColour, vector});
  Set(ctx, kV0, e);
}

// Spawn by type with only a0 (type) and a2 given: a1, a3, t0-t3 and both stack words 0.
void F_00188170(lifted::Context& ctx) {
  Frame frame(ctx, 32);
  W64(frame.Sp(), 0);
  W64(frame.Sp() + 8, 0);
  for (unsigned r : {kA1, lifted::kA3, lifted::kT0, lifted::kT1, lifted::kT2, lifted::kT3}) Set(ctx, r, 0);
  CallFrom(ctx, game::kSpawnTypeShort + 8, game::kEffectSpawn);
}

// Attach to an owner: owner = a1, mode bit 7 set; v0 = the new mode.
void F_00188230(lifted::Context& ctx) {
  const u32 e = Lo(ctx, kA0);
  if (e == 0) return;
  const u32 mode = R8(e + kMode) | 0x80;
  W32(e + kOwner, Lo(ctx, kA1));
  W8(e + kMode, mode);
  Set(ctx, kV0, mode);
}

// Set-up of a record from its descriptor a0; the other arguments as for the spawn by type.
void F_0018AB90(lifted::Context& ctx) {
  const u32 descriptor = Lo(ctx, kA0), arg1 = Lo(ctx, kA1), arg2 = Lo(ctx, lifted::kA2);
  const u64 a3 = ctx.gpr[lifted::kA3], t0 = ctx.gpr[lifted::kT0], t1 = ctx.gpr[lifted::kT1];
  const u64 t2 = ctx.gpr[lifted::kT2], t3 = ctx.gpr[lifted::kT3];
  const u32 source_index = R32(Sp(ctx)), attack = R32(Sp(ctx) + 8);
  Frame frame(ctx, 32);
  const u32 id_at = frame.Sp() + 16;
  CallArgs(ctx, game::kSetUp18AB90 + 8, game::kAllocate1881A8, {id_at});
  const u32 e = Lo(ctx, kV0);
  if (e == 0) return;
  W8(e + kFresh, 1);
  W16(e + kId, R16(id_at));
  W32(e + kMode, R32(descriptor));
  W32(e + kModel, game::kModelRecords + kModelSize * R16(descriptor + 12));
  if ((R8(e + kMode) & 0x80) != 0) W32(e + kOwner, arg2);
  const u32 position = static_cast<u32>(a3), angles = static_cast<u32>(t0);
  const u32 scale = static_cast<u32>(t1), colour = static_cast<u32>(t2);
  CallArgs(ctx, game::kSetUp18AB90 + 16, game::kCopyQuadword,
           {e + kPosition, position != 0 ? position : game::kDefaultVector});
  CallArgs(ctx, game::kSetUp18AB90 + 24, game::kCopyQuadword,
           {e + kAngles, angles != 0 ? angles : game::kDefaultVector});
  CallArgs(ctx, game::kSetUp18AB90 + 32, game::kCopyQuadword, {e + kScale, scale != 0 ? scale : descriptor + 80});
  CallArgs(ctx, game::kSetUp18AB90 + 40, game::kCopyQuadword, {e + kColour, colour != 0 ? colour : descriptor + 32});
  if (colour != 0) W8(e + kFlags, R8(e + kFlags) | 4);
  W8(e + kSourceKind, static_cast<u32>(t3) & 0xff);
  W8(e + kSourceIndex, source_index & 0xff);
  W32(e + kAttack, attack);
  W32(e + kDescriptor, descriptor);
  W32(e + kDepthOffset, R32(descriptor + 148));
  W32(e + kArg1, arg1);
  W32(e + kArg2, arg2);
  W16(e + kFrame, 0);
  const u32 init = R32(game::kTypeInits + 4 * R8(e + kInitIndex));
  if (init != 0) {
    ctx.gpr[lifted::kA3] = a3;
    ctx.gpr[lifted::kT0] = t0;
    ctx.gpr[lifted::kT1] = t1;
    ctx.gpr[lifted::kT2] = t2;
    ctx.gpr[lifted::kT3] = t3;
    Set(ctx, kA0, e);
    CallFrom(ctx, game::kSetUp18AB90 + 48, init);
  }
  W16(e + kLife, R16(e + kLife) + 1);
  Set(ctx, kV0, e);
}

// Spawn by type: a0 = type (0 = none), a1-t3 and the two stack words as for the set-up.
void F_0018AD38(lifted::Context& ctx) {
  const i32 type = SLo(ctx, kA0);
  if (type == 0) {
    Set(ctx, kV0, 0);
    return;
  }
  const u32 source_index = R32(Sp(ctx)), attack = R32(Sp(ctx) + 8);
  Frame frame(ctx, 32);
  W32(frame.Sp(), source_index);
  W32(frame.Sp() + 8, attack);
  Set(ctx, kA0, R32(game::kDescriptorWord) + kEffectSize * static_cast<u32>(type));
  CallFrom(ctx, game::kEffectSpawn + 8, game::kSetUp18AB90);
  const u32 e = Lo(ctx, kV0);
  if (e == 0) return;
  if (type == 21) W32(e + kExtra, game::kRecordStrike);
  if (type == 29) {
    W32(e + kExtra, game::kDetonateOnContact);
    W8(e + kFlags, R8(e + kFlags) | 0x40);
  }
  if (type == 30) W8(e + kFlags, R8(e + kFlags) | 0x80);
  Set(ctx, kV0, e);
}

// Animation frame from the descriptor's frame tables: selector 0 (+24) or 1 (+16), index a2;
// any other selector gives 0. v0 = the frame, v1 = the descriptor; no descriptor changes nothing.
void F_0018AE00(lifted::Context& ctx) {
  const u32 e = Lo(ctx, kA0);
  const u32 descriptor = R32(e + kDescriptor);
  Set(ctx, kV1, descriptor);
  if (descriptor == 0) return;
  const i32 selector = SLo(ctx, kA1);
  const u32 index = Lo(ctx, lifted::kA2);
  u32 frame = 0;
  if (selector == 0) frame = R16(descriptor + 24 + 2 * index);
  if (selector == 1) frame = R16(descriptor + 16 + 2 * index);
  W16(e + kFrame, frame);
  Set(ctx, kV0, frame);
}

// Strike handling: a strike applied, its point kept and its impact run once; else the path body
// reached on the last update. v0 = 1 when dealt with.
void F_00187BE8(lifted::Context& ctx) {
  const u32 e = Lo(ctx, kA0);
  Frame frame(ctx, 16);
  const u32 struck = R8(e + kStruck);
  if (struck != 0) {
    CallArgs(ctx, game::kStrike + 8, game::kEffectStep, {e});
    if (struck == 1) CallArgs(ctx, game::kStrike + 16, game::kCopyQuadword, {e + kTargetPoint, e + kPosition});
    if (struck == 2) {
      CallArgs(ctx, game::kStrike + 24, game::kCopyQuadword, {e + kTargetPoint, e + kPosition});
      CallArgs(ctx, game::kStrike + 32, game::kEffectHit, {e});
    }
    const u32 impact = R32(e + kImpact);
    if (impact != 0) CallArgs(ctx, game::kStrike + 40, impact, {e, R8(e + kStruckCode)});
    CallArgs(ctx, game::kStrike + 48, game::kSetContactMode, {e, 0});
    Set(ctx, kV0, 1);
    return;
  }
  if (R8(e + kPathHit) != 0 && R16(e + kLife) == 1) {
    CallArgs(ctx, game::kStrike + 56, game::kEffectHit, {e});
    const u32 impact = R32(e + kImpact);
    if (impact != 0) CallArgs(ctx, game::kStrike + 64, impact, {e, R8(e + kPathCode)});
    CallArgs(ctx, game::kStrike + 72, game::kSetContactMode, {e, 0});
    Set(ctx, kV0, 1);
    return;
  }
  Set(ctx, kV0, 0);
}

// Apply a strike (struck 1): the machine mark, then the unit's or machine's hit routine.
void F_00187D10(lifted::Context& ctx) {
  const u32 e = Lo(ctx, kA0);
  if (e == 0 || R8(e + kStruck) != 1) return;
  Frame frame(ctx, 16);
  const i32 kind = RS8(e + kStruckKind), index = RS8(e + kStruckIndex);
  const i32 source_kind = RS8(e + kSourceKind), source_index = RS8(e + kSourceIndex);
  if (source_kind == 2) {
    bool exempt = false;
    if (kind == 1 && index >= 0)
      exempt = (R8(game::kUnitRecords + kUnitSize * static_cast<u32>(index) + 118) & 0x80) != 0;
    if (!exempt) {
      const u32 marks = game::kMachine0 + kMachineSize * static_cast<u32>(source_index) + kMachineMarks;
      W16(marks, R16(marks) | 1);
    }
  }
  if (kind == 1) {
    const u32 unit = game::kUnitRecords + kUnitSize * static_cast<u32>(index);
    CallArgs(ctx, game::kEffectStep + 8, game::kUnitHit,
             {unit, R32(e + kAttack), e + kVelocity, e + kPosition, static_cast<u32>(source_kind),
              static_cast<u32>(source_index)});
    W8(R32(unit) + kBodyShooter, R8(e + kSourceKind));
  } else if (kind == 2) {
    CallArgs(ctx, game::kEffectStep + 16, game::kMachineHit,
             {game::kMachine0 + kMachineSize * static_cast<u32>(index), R32(e + kAttack), e + kVelocity, e + kPosition,
              e});
  }
}

// Damage the path body by the attack's +2, never below 0, and record the shooter's kind.
void F_00187ED8(lifted::Context& ctx) {
  const u32 e = Lo(ctx, kA0);
  if (e == 0) return;
  const u32 body = R32(game::kObjectTableWord) + kBodySize * static_cast<u32>(RS16(e + kPathBody));
  const i32 points = RS32(body + kBodyPoints);
  if (points <= 0) return;
  const u32 attack = R32(e + kAttack);
  if (attack != 0) {
    const i32 damage = static_cast<i32>(R16(attack + 2));
    if (damage > 0) W32(body + kBodyPoints, static_cast<u32>(damage < points ? points - damage : 0));
  }
  W8(body + kBodyShooter, R8(e + kSourceKind));
  if (RS32(body + kBodyPoints) <= 0) W32(body + kBodyPoints, 0);
}

// Speed change: direction = velocity normalised, speed += accel (not below 0), velocity =
// direction times speed.
void F_00187F48(lifted::Context& ctx) {
  const u32 e = Lo(ctx, kA0);
  if (e == 0) return;
  Frame frame(ctx, 16);
  CallArgs(ctx, game::kSpeedChange + 8, game::kNormalise, {e + kDirection, e + kVelocity});
  u32 speed = FloatAdd(R32(e + kSpeed), R32(e + kAccel));
  W32(e + kSpeed, speed);
  if (generated::FloatValue(speed) < 0.0f) {
    speed = kZero;
    W32(e + kSpeed, speed);
  }
  PutArgs(ctx, {e + kVelocity, e + kDirection});
  ctx.fpr[12] = speed;
  CallFrom(ctx, game::kSpeedChange + 16, game::kScale);
}

// Shared impact for code 1: 3D object 10 at the target point, then the end request with delay 0.
void F_00188250(lifted::Context& ctx) {
  const u32 e = Lo(ctx, kA0);
  Frame frame(ctx, 32);
  W64(frame.Sp(), 0);
  CallArgs(ctx, game::kSharedImpact + 8, game::kSpawn,
           {10, static_cast<u32>(RS8(e + kSourceKind)), static_cast<u32>(RS8(e + kSourceIndex)), 0,
            e + kTargetPoint, e + kAngles, 0, 0});
  CallArgs(ctx, game::kSharedImpact + 16, game::kEffectEnd, {e, 0});
}

// Direction from angles: the pitch and yaw indices into the sine table; a0 = 0 writes nothing.
void F_0018A648(lifted::Context& ctx) {
  const u32 out = Lo(ctx, kA0), angles = Lo(ctx, kA1);
  const u32 turn = R32(game::kFullTurn);
  const u32 ip = generated::IntFromFloat(FloatDiv(FloatMul(R32(angles), k4096), turn)) & 0xfff;
  const u32 iy = generated::IntFromFloat(FloatDiv(FloatMul(R32(angles + 4), k4096), turn)) & 0xfff;
  if (out == 0) return;
  const u32 cos_p = R32(game::kCosine + 4 * ip);
  W32(out, FloatMul(R32(game::kSineTable + 4 * iy), cos_p));
  W32(out + 4, R32(game::kSineTable + 4 * ip));
  W32(out + 8, FloatMul(R32(game::kCosine + 4 * iy), cos_p));
}

// Path ray test along the direction from the position, f12 the ray length as the caller set it.
void F_0018A700(lifted::Context& ctx) {
  const u32 e = Lo(ctx, kA0), distance = Lo(ctx, kA1);
  if (e == 0) return;
  Frame frame(ctx, 16);
  CallArgs(ctx, game::kPathTest + 8, game::kRayTest, {e + kPosition, e + kDirection, e + kTargetPoint});
  W8(e + kPathCode, Lo(ctx, kV0) & 0xff);
  const u32 hit = R8(kRayHit);
  W8(e + kPathHit, hit);
  u32 body = 0;
  if (hit != 0) {
    W32(distance, R32(kRayDistance));
    body = R16(kRayBody);
    W16(e + kPathBody, body);
  }
  Set(ctx, kV0, body);
  Set(ctx, kV1, hit);
}

namespace {
// Squared distance (dx² + dy²) + dz² between the points at a and b.
u32 DistanceSquared(u32 a, u32 b) {
  const u32 dx = FloatSub(R32(a), R32(b)), dy = FloatSub(R32(a + 4), R32(b + 4)), dz = FloatSub(R32(a + 8), R32(b + 8));
  return FloatAdd(FloatAdd(FloatMul(dx, dx), FloatMul(dy, dy)), FloatMul(dz, dz));
}
}  // namespace

// Nearer position: a2 = whichever of the position and the position one frame ahead is nearer to
// the point at a1 (on a tie the one ahead).
void F_0018A770(lifted::Context& ctx) {
  const u32 e = Lo(ctx, kA0), point = Lo(ctx, kA1), out = Lo(ctx, kA2);
  if (e == 0) return;
  Frame frame(ctx, 16);
  const u32 now = DistanceSquared(e + kPosition, point);
  PutArgs(ctx, {out, e + kDirection});
  ctx.fpr[12] = R32(e + kSpeed);
  CallFrom(ctx, game::kNearer + 8, game::kScale);
  CallArgs(ctx, game::kNearer + 16, game::kAdd, {out, e + kPosition, out});
  const u32 ahead = DistanceSquared(out, point);
  if (FloatBelow(now, ahead)) {
    CallArgs(ctx, game::kNearer + 24, game::kCopyQuadword, {out, e + kPosition});
  }
}

// Homing turn: direction += the unit vector toward the aim point times the homing step, then
// normalised.
void F_0018AAA8(lifted::Context& ctx) {
  const u32 e = Lo(ctx, kA0);
  Frame frame(ctx, 32);
  const u32 v = frame.Sp() + 16;
  CallArgs(ctx, game::kHomingTurn + 8, game::kVectorSub, {v, R32(e + kAimPoint), e + kPosition});
  CallArgs(ctx, game::kHomingTurn + 16, game::kNormalise, {v, v});
  PutArgs(ctx, {v, v});
  ctx.fpr[12] = R32(game::kHomingStep);
  CallFrom(ctx, game::kHomingTurn + 24, game::kScale);
  CallArgs(ctx, game::kHomingTurn + 32, game::kAdd, {e + kDirection, e + kDirection, v});
  CallArgs(ctx, game::kHomingTurn + 40, game::kNormalise, {e + kDirection, e + kDirection});
}

// Angles from the direction: x = atan2f(y, |(x, z)|), y = atan2f(x, z).
void F_0018AB18(lifted::Context& ctx) {
  const u32 e = Lo(ctx, kA0);
  Frame frame(ctx, 16);
  const u32 x = R32(e + kDirection), y = R32(e + kDirection + 4), z = R32(e + kDirection + 8);
  const u32 sum = FloatAdd(FloatMul(x, x), FloatMul(z, z));
  const u32 h = generated::FloatValue(sum) > 0.0f ? generated::FloatSqrt(sum) : kZero;
  ctx.fpr[12] = y;
  ctx.fpr[13] = h;
  CallFrom(ctx, game::kToAngles + 8, game::kAtan2);
  W32(e + kAngles, ctx.fpr[0]);
  ctx.fpr[12] = x;
  ctx.fpr[13] = z;
  CallFrom(ctx, game::kToAngles + 16, game::kAtan2);
  W32(e + kAngles + 4, ctx.fpr[0]);
}

// 3D object spawn with a cleared parameter block whose +64 is a2.
void F_0018A568(lifted::Context& ctx) {
  const u32 id = Lo(ctx, kA0), position = Lo(ctx, kA1), word = Lo(ctx, kA2);
  Frame frame(ctx, 208);
  const u32 block = frame.Sp() + 16;
  CallArgs(ctx, game::kObjectSpawn + 8, game::kBlockFill, {block, 2});
  W32(block + 64, word);
  W32(frame.Sp(), block);
  CallArgs(ctx, game::kObjectSpawn + 16, game::kSpawn,
           {static_cast<u32>(static_cast<i32>(static_cast<i16>(id & 0xffff))), 0, 0, 0, position, 0, 0, 0});
}

namespace {
// A pulsing child effect of the parent at a0: kind record (model, mode, init index, 72) and the
// parent's position and angles, scale 1 + k sin(256 (frame AND 15)), colour (128, 96, 32, 128).
void PulsingChild(Context& ctx, u32 entry, u32 model, u32 mode, u32 init, u32 pulse) {
  const u32 parent = Lo(ctx, kA0);
  Frame frame(ctx, 192);
  const u32 kind = frame.Sp(), block = kind + 16;
  for (u32 at = 0; at < 144; at += 4) W32(kind + at, 0);
  W32(kind, model);
  W8(kind + 4, mode);
  W8(kind + 5, init);
  W8(kind + 6, 72);
  CallArgs(ctx, entry + 8, game::kCopyQuadword, {block, parent + kPosition});
  CallArgs(ctx, entry + 16, game::kCopyQuadword, {block + 16, parent + kAngles});
  const u32 k = R32(pulse);
  const u32 n = R32(game::kFrameCounter) & 15;
  const u32 sine = R32(game::kSineTable + 1024 * n);
  W32(block + 52, k96);
  W32(block + 56, k32);
  W32(block + 60, k128);
  const u32 scale = FloatAdd(FloatMul(sine, k), kOne);
  W32(block + 48, k128);
  W32(block + 32, scale);
  W32(block + 40, scale);
  W32(block + 36, scale);
  CallArgs(ctx, entry + 24, game::kSpawnKind, {kind, block});
}
}  // namespace

// Pulsing child of a flying projectile: model 56, mode 1, kind init 17.
void F_0018A8E8(lifted::Context& ctx) { PulsingChild(ctx, game::kChildFlight, 56, 1, 17, kPulseFlight); }

// Pulsing child of the homing projectile: model 2, mode 2, kind init 8.
void F_0018A9C8(lifted::Context& ctx) { PulsingChild(ctx, game::kChildHoming, 2, 2, 8, kPulseHoming); }

namespace {
// A choosing impact relay: v0 = 1, then the shared impact for a1 = 1, else the type's own.
void ChoosingRelay(Context& ctx, u32 other) {
  Set(ctx, kV0, 1);
  lifted::TailCall(ctx, ctx.gpr[kA1] == 1 ? game::kSharedImpact : other);
}
}  // namespace

// Impact relays of the projectile types and the probe's impact routine.
void F_00188800(lifted::Context& ctx) { lifted::TailCall(ctx, 0x00188b28); }
void F_00188BE0(lifted::Context& ctx) { lifted::TailCall(ctx, 0x00188c60); }
void F_00188D10(lifted::Context& ctx) { ChoosingRelay(ctx, 0x00188f68); }
void F_00188FF0(lifted::Context& ctx) { lifted::TailCall(ctx, 0x00189240); }
void F_00189740(lifted::Context& ctx) { lifted::TailCall(ctx, 0x00188b28); }
void F_00189D18(lifted::Context& ctx) { ChoosingRelay(ctx, 0x00189fa0); }
void F_0018A080(lifted::Context& ctx) { ChoosingRelay(ctx, 0x0018a2c8); }

// Held type, init: life = 2, update = the held update.
void F_001884E0(lifted::Context& ctx) {
  const u32 e = Lo(ctx, kA0);
  W16(e + kLife, 2);
  W32(e + kUpdate, game::kHeldUpdate);
}

// Held type, update: life = 2.
void F_001884F8(lifted::Context& ctx) { LifeTwo(ctx); }

// Flash type, init: life = 10, update = the flash update, then the flash update's steps.
void F_001886B0(lifted::Context& ctx) {
  const u32 e = Lo(ctx, kA0);
  W16(e + kLife, 10);
  W32(e + kUpdate, game::kFlashUpdate);
  FlashSteps(ctx);
}

// Flash type, update.
void F_001886E8(lifted::Context& ctx) { FlashSteps(ctx); }

// Expanding shell, init: scale w = 1.0, life = 3, update = the shell update, scale x, y, z = 0.
void F_00188790(lifted::Context& ctx) {
  const u32 e = Lo(ctx, kA0);
  W32(e + kScale + 12, kOne);
  W16(e + kLife, 3);
  W32(e + kUpdate, game::kShellUpdate);
  W32(e + kScale, kZero);
  W32(e + kScale + 4, kZero);
  W32(e + kScale + 8, kZero);
}

// Expanding shell, update: s = scale z + 1.5 into x, then z, then y.
void F_001887C0(lifted::Context& ctx) {
  const u32 e = Lo(ctx, kA0);
  const u32 grown = FloatAdd(R32(e + kScale + 8), kOneAndHalf);
  W32(e + kScale, grown);
  W32(e + kScale + 8, grown);
  W32(e + kScale + 4, grown);
}

// Probe type, update: the held update's twin, life = 2.
void F_00188C50(lifted::Context& ctx) { LifeTwo(ctx); }

// Projectile impacts: the object at the impact point, object 11 when a unit or machine was
// struck, then the end request (as the end request routine with delay 0, done in place).
namespace {
void EndNow(u32 e) {
  if (e == 0) return;
  const u32 flags = R8(e + kFlags);
  if ((flags & 3) != 0) return;
  W16(e + kEndDelay, 0);
  W8(e + kFlags, flags | 1);
}

void ImpactObject(Context& ctx, u32 entry, u32 id, u32 extra) {
  const u32 e = Lo(ctx, kA0);
  Frame frame(ctx, 32);
  W64(frame.Sp(), 0);
  CallArgs(ctx, entry + 8, game::kSpawn,
           {id, static_cast<u32>(RS8(e + kSourceKind)), static_cast<u32>(RS8(e + kSourceIndex)), 0,
            e + kTargetPoint, e + kAngles, 0, 0});
  if (extra != 0 && (R8(e + kStruck) & 1) != 0) CallArgs(ctx, entry + 16, game::kSpawnObject11, {e, extra});
  EndNow(e);
}
}  // namespace

void F_00188B98(lifted::Context& ctx) {
  const u32 e = Lo(ctx, kA0), word = Lo(ctx, kA1);
  Frame frame(ctx, 160);
  const u32 block = frame.Sp() + 16;
  CallArgs(ctx, game::kSpawnObject11 + 8, game::kBlockFill, {block, 2});
  W32(block + 64, word);
  W32(frame.Sp(), block);
  CallArgs(ctx, game::kSpawnObject11 + 16, game::kSpawn,
           {11, static_cast<u32>(RS8(e + kSourceKind)), static_cast<u32>(RS8(e + kSourceIndex)), 0,
            e + kTargetPoint, e + kAngles, 0, 0});
}

void F_00188B28(lifted::Context& ctx) { ImpactObject(ctx, 0x00188b28, 19, 0); }
void F_00189240(lifted::Context& ctx) { ImpactObject(ctx, 0x00189240, 19, 12); }
void F_0018A2C8(lifted::Context& ctx) { ImpactObject(ctx, 0x0018a2c8, 7, 4); }

void F_00188F68(lifted::Context& ctx) {
  const u32 e = Lo(ctx, kA0);
  Frame frame(ctx, 32);
  W64(frame.Sp(), 0);
  W64(frame.Sp() + 8, 0);
  CallArgs(ctx, 0x00188f68 + 8, game::kEffectSpawn, {55, 0, 0, e + kTargetPoint, e + kAngles, 0, 0, 0});
  if ((R8(e + kStruck) & 1) != 0) CallArgs(ctx, 0x00188f68 + 16, game::kSpawnObject11, {e, 4});
  EndNow(e);
}

// An effect of a kind at the impact point with the record's angles, scale and colour (192-byte
// frame, kind record at sp + 0, placement block at sp + 16), then object 11 when struck.
namespace {
void KindImpact(Context& ctx, u32 entry, u32 model, u32 init, u32 extra) {
  const u32 e = Lo(ctx, kA0);
  Frame frame(ctx, 192);
  const u32 kind = frame.Sp(), block = kind + 16;
  for (u32 at = 0; at < 144; at += 4) W32(kind + at, 0);
  W32(kind, model);
  W8(kind + 4, 2);
  W8(kind + 5, init);
  W8(kind + 6, 72);
  CallArgs(ctx, entry + 8, game::kCopyQuadword, {block, e + kTargetPoint});
  CallArgs(ctx, entry + 16, game::kCopyQuadword, {block + 16, e + kAngles});
  CallArgs(ctx, entry + 24, game::kCopyQuadword, {block + 32, e + kScale});
  CallArgs(ctx, entry + 32, game::kCopyQuadword, {block + 48, e + kColour});
  CallArgs(ctx, entry + 40, game::kSpawnKind, {kind, block});
  if ((R8(e + kStruck) & 1) != 0) CallArgs(ctx, entry + 48, game::kSpawnObject11, {e, extra});
}
}  // namespace

// Effect of kind 38, then the end request.
void F_00189FA0(lifted::Context& ctx) {
  const u32 e = Lo(ctx, kA0);
  KindImpact(ctx, 0x00189fa0, 38, 3, 6);
  EndNow(e);
}

// Probe init: held life, its update and impact, collision on, the owner's direction, which is
// then printed (a jump into the vector print with ra as received).
void F_00188BE8(lifted::Context& ctx) {
  const u32 e = Lo(ctx, kA0);
  W16(e + kLife, 2);
  W32(e + kUpdate, 0x00188c50);
  W32(e + kImpact, 0x00188be0);
  if (e != 0) {
    W8(e + kCollideOn, 1);
    W8(e + kCollideMode, 1);
  }
  Frame frame(ctx, 16);
  CallArgs(ctx, 0x00188be8 + 8, game::kCopyQuadword, {e + kDirection, R32(e + kOwner) + 32});
  const u32 vector = R32(e + kOwner) + 32;
  frame.Leave();
  PutArgs(ctx, {vector});
  lifted::TailCall(ctx, game::kPrintVector);
}

// Trail segment, init: beam matrix mode, 40 updates, its update and draw, the start velocity,
// then the scale doubled (a jump into the vector scale with ra as received).
void F_00188508(lifted::Context& ctx) {
  const u32 e = Lo(ctx, kA0);
  W8(e + kMode, R8(e + kMode) | 0x20);
  W16(e + kLife, 40);
  W32(e + kUpdate, 0x00188570);
  W32(e + kDraw, 0x001885e0);
  W32(e + kVelocity, R32(e + kParamX));
  W32(e + kVelocity + 4, R32(e + kParamY));
  W32(e + kVelocity + 8, R32(e + kParamZ));
  W32(e + kVelocity + 12, kOne);
  PutArgs(ctx, {e + kScale, e + kScale});
  ctx.fpr[12] = kTwo;
  lifted::TailCall(ctx, game::kScale);
}

// Trail segment, update: drift by the velocity and the common drift; on the last update the
// newer segment is unhooked.
void F_00188570(lifted::Context& ctx) {
  const u32 e = Lo(ctx, kA0);
  Frame frame(ctx, 16);
  CallArgs(ctx, 0x00188570 + 8, game::kAdd, {e + kPosition, e + kPosition, e + kVelocity});
  CallArgs(ctx, 0x00188570 + 16, game::kAdd, {e + kPosition, e + kPosition, 0x003cc380});
  const u32 newer = R32(e + 196);
  if (R16(e + kLife) == 1 && newer != 0) W32(newer + 192, 0);
}

// Trail segment, draw: re-aimed at the older segment and stretched to it while it is linked;
// always narrowed and faded by the factors at 0x43f2d8 and 0x43f2dc.
void F_001885E0(lifted::Context& ctx) {
  constexpr u32 entry = 0x001885e0;
  const u32 e = Lo(ctx, kA0);
  Frame frame(ctx, 16);
  const u32 older = R32(e + 192);
  if (older != 0) {
    CallArgs(ctx, entry + 8, game::kDistance, {older + kPosition, e + kPosition});
    const u32 distance = ctx.fpr[0];
    CallArgs(ctx, entry + 16, 0x00123c20, {older + kPosition, e + kPosition});
    W32(e + kAngles, ctx.fpr[0]);
    CallArgs(ctx, entry + 24, game::kHeadingTo, {older + kPosition, e + kPosition});
    W32(e + kAngles + 4, ctx.fpr[0]);
    W32(e + kAngles + 12, kOne);
    W32(e + kAngles + 8, kZero);
    W32(e + kScale + 8, FloatDiv(distance, kOneAndHalf));
  }
  const u32 k = R32(0x0043f2d8), f = R32(0x0043f2dc);
  const u32 x = FloatMul(R32(e + kScale), k), y = FloatMul(R32(e + kScale + 4), k);
  const u32 w = FloatMul(R32(e + kColour + 12), f);
  W32(e + kScale, x);
  W32(e + kScale + 4, y);
  W32(e + kColour + 12, w);
}

// Converging effect, update: speed up by +224, move back along the direction, alpha += +232.
void F_001896C0(lifted::Context& ctx) {
  const u32 e = Lo(ctx, kA0);
  Frame frame(ctx, 16);
  const u32 speed = FloatAdd(R32(e + kSpeed), R32(e + kParamX));
  W32(e + kSpeed, speed);
  PutArgs(ctx, {e + kVelocity, e + kDirection});
  ctx.fpr[12] = speed;
  CallFrom(ctx, game::kSumUpdate + 8, game::kScale);
  CallArgs(ctx, game::kSumUpdate + 16, game::kAdd, {e + kPosition, e + kPosition, e + kVelocity});
  W32(e + kAlpha, FloatAdd(R32(e + kAlpha), R32(e + kParamZ)));
}

// Drifting effect, update: the speed step, the move, the bends by 0x3cc390 (+204) and 0x3cc380
// (+200), alpha -= +228.
void F_00189400(lifted::Context& ctx) {
  constexpr u32 entry = 0x00189400;
  const u32 e = Lo(ctx, kA0);
  Frame frame(ctx, 16);
  CallArgs(ctx, entry + 8, game::kSpeedChange, {e});
  CallArgs(ctx, entry + 16, game::kAdd, {e + kPosition, e + kPosition, e + kVelocity});
  if (R32(e + 204) != 0) CallArgs(ctx, entry + 24, game::kAdd, {e + kVelocity, e + kVelocity, 0x003cc390});
  if (R32(e + 200) != 0) CallArgs(ctx, entry + 32, game::kAdd, {e + kVelocity, e + kVelocity, 0x003cc380});
  W32(e + kAlpha, FloatSub(R32(e + kAlpha), R32(e + kParamY)));
}

// Drifting effect, init: its update, life, speed ramp, the direction from the angles (full turn
// at 0x43f2f0; w not written), then velocity = direction (a call from its frame, its last step).
void F_00189320(lifted::Context& ctx) {
  const u32 e = Lo(ctx, kA0);
  Frame frame(ctx, 16);
  W32(e + kUpdate, 0x00189400);
  W16(e + kLife, R32(e + kParamLife) & 0xffff);
  W32(e + kAccel, R32(e + kParamZ));
  W32(e + kSpeed, R32(e + kParamX));
  const u32 turn = R32(0x0043f2f0);
  const u32 ip = generated::IntFromFloat(FloatDiv(FloatMul(R32(e + kAngles), k4096), turn)) & 0xfff;
  const u32 iy = generated::IntFromFloat(FloatDiv(FloatMul(R32(e + kAngles + 4), k4096), turn)) & 0xfff;
  const u32 cos_p = R32(game::kCosine + 4 * ip);
  W32(e + kDirection, FloatMul(R32(game::kSineTable + 4 * iy), cos_p));
  W32(e + kDirection + 4, R32(game::kSineTable + 4 * ip));
  W32(e + kDirection + 8, FloatMul(cos_p, R32(game::kCosine + 4 * iy)));
  CallArgs(ctx, 0x00189320 + 8, game::kCopyQuadword, {e + kVelocity, e + kDirection});
}

// Probe impact: an effect of kind 11; the probe is not ended.
void F_00188C60(lifted::Context& ctx) { KindImpact(ctx, 0x00188c60, 11, 14, 12); }

// Object-burst impact: object 19 for impact code 0 or 1, then the end request.
void F_00188A70(lifted::Context& ctx) {
  const u32 e = Lo(ctx, kA0);
  {
    Frame frame(ctx, 48);
    if (Lo(ctx, kA1) <= 1) {
      W64(frame.Sp(), 0);
      CallArgs(ctx, 0x00188a70 + 8, game::kSpawn,
               {19, static_cast<u32>(RS8(e + kSourceKind)), static_cast<u32>(RS8(e + kSourceIndex)), 0,
                e + kTargetPoint, e + kAngles, 0, 0});
    }
  }
  EndNow(e);
}

// Projectile flight: the one-frame timed entries at the position and the keep-alive update.
namespace {
void TrailEntry(Context& ctx, u32 first, u32 second, u32 third, u32 fourth) {
  PutArgs(ctx, {3, 0, Lo(ctx, kA0) + kPosition, 1});
  ctx.fpr[12] = first;
  ctx.fpr[13] = second;
  ctx.fpr[14] = third;
  ctx.fpr[15] = fourth;
  lifted::TailCall(ctx, game::kTimedEntry);
}
}  // namespace

void F_00188A38(lifted::Context& ctx) { TrailEntry(ctx, k18, k192, k160, k64); }
void F_001892C8(lifted::Context& ctx) { TrailEntry(ctx, k15, k192, k160, k64); }
void F_001899B8(lifted::Context& ctx) { TrailEntry(ctx, k50, k128, k128, k160); }
void F_0018A070(lifted::Context& ctx) { KeepAlive(ctx); }

// Projectile flight updates: position += velocity, then the stretch grows by the speed up to the
// full length and the scale follows the fraction.
namespace {
void FlightSteps(Context& ctx, u32 e, u32 site, u32 full, bool wide) {
  CallArgs(ctx, site, game::kAdd, {e + kPosition, e + kPosition, e + kVelocity});
  u32 s = FloatAdd(R32(e + kStretch), R32(e + kSpeed));
  if (FloatAbove(s, full)) s = full;
  W32(e + kStretch, s);
  const u32 q = FloatDiv(s, full);
  W32(e + kScale + 8, q);
  if (wide) {
    const u32 twice = FloatAdd(q, q);
    W32(e + kScale, twice);
    W32(e + kScale + 4, twice);
  }
}
}  // namespace

void F_001889C0(lifted::Context& ctx) {
  const u32 e = Lo(ctx, kA0);
  Frame frame(ctx, 16);
  CallArgs(ctx, 0x001889c0 + 8, game::kAdd, {e + kPosition, e + kPosition, e + kVelocity});
  CallArgs(ctx, 0x001889c0 + 16, 0x00188a38, {e});
  u32 s = FloatAdd(R32(e + kStretch), R32(e + kSpeed));
  if (FloatAbove(s, k50)) s = k50;
  W32(e + kStretch, s);
  W32(e + kScale + 8, FloatDiv(s, k50));
}

void F_00188EE8(lifted::Context& ctx) {
  Frame frame(ctx, 16);
  FlightSteps(ctx, Lo(ctx, kA0), 0x00188ee8 + 8, k50, true);
}

void F_001891C0(lifted::Context& ctx) {
  const u32 e = Lo(ctx, kA0);
  Frame frame(ctx, 16);
  CallArgs(ctx, 0x001891c0 + 8, game::kChildFlight, {e});
  FlightSteps(ctx, e, 0x001891c0 + 16, k50, true);
}

void F_00189930(lifted::Context& ctx) {
  const u32 e = Lo(ctx, kA0);
  Frame frame(ctx, 16);
  CallArgs(ctx, 0x00189930 + 8, game::kAdd, {e + kPosition, e + kPosition, e + kVelocity});
  CallArgs(ctx, 0x00189930 + 16, 0x001899b8, {e});
  u32 s = FloatAdd(R32(e + kStretch), R32(e + kSpeed));
  if (FloatAbove(s, k100)) s = k100;
  W32(e + kStretch, s);
  const u32 q = FloatDiv(s, k100);
  W32(e + kScale + 8, q);
  const u32 twice = FloatAdd(q, q);
  W32(e + kScale, twice);
  W32(e + kScale + 4, twice);
}

void F_00189F20(lifted::Context& ctx) {
  Frame frame(ctx, 16);
  FlightSteps(ctx, Lo(ctx, kA0), 0x00189f20 + 8, k50, true);
}

// Linear ramp, init: steps = totals / N into velocity and +224..+232, scale from zero.
void F_00189A30(lifted::Context& ctx) {
  const u32 e = Lo(ctx, kA0);
  const u32 n = FloatFromInt(R32(e + kParamLife));
  const u32 sx = FloatDiv(R32(e + kParamX), n);
  const u32 sy = FloatDiv(R32(e + kParamY), n);
  const u32 sz = FloatDiv(R32(e + kParamZ), n);
  ScaleFromZero(e);
  W16(e + kLife, R32(e + kParamLife) & 0xffff);
  W32(e + kUpdate, game::kLinearUpdate);
  W32(e + kVelocity, sx);
  W32(e + kVelocity + 4, sy);
  W32(e + kVelocity + 8, sz);
  W32(e + kVelocity + 12, kOne);
  W32(e + kParamX, sx);
  W32(e + kParamY, sy);
  W32(e + kParamZ, sz);
}

// Linear ramp, update: scale += velocity, the fade, then the step shrunk in the end window.
void F_00189AB8(lifted::Context& ctx) {
  const u32 e = Lo(ctx, kA0);
  Frame frame(ctx, 16);
  CallArgs(ctx, game::kLinearUpdate + 8, game::kAdd, {e + kScale, e + kScale, e + kVelocity});
  const i32 life = static_cast<i32>(R16(e + kLife));
  Fade(e, life);
  if (RS32(e + kParamEnd) >= life) {
    PutArgs(ctx, {e + kVelocity, e + kVelocity});
    ctx.fpr[12] = R32(game::kLinearEndFactor);
    CallFrom(ctx, game::kLinearUpdate + 16, game::kScale);
  }
}

// Hump ramp, init: angle step 2048 / N, x and z step total / N, scale from zero.
void F_00189B48(lifted::Context& ctx) {
  const u32 e = Lo(ctx, kA0);
  const i32 n = RS32(e + kParamLife);
  const i32 step = n == 0 ? 0 : 2048 / n;
  W32(e + kParamFade, static_cast<u32>(step));
  W32(e + kUpdate, game::kHumpUpdate);
  W16(e + kLife, static_cast<u32>(n) & 0xffff);
  W32(e + kParamY, FloatDiv(R32(e + kParamY), FloatFromInt(static_cast<u32>(n))));
  ScaleFromZero(e);
}

// Hump ramp, update: x = z = z + step; y = height * sine[(+196) * life].
void F_00189BB0(lifted::Context& ctx) {
  const u32 e = Lo(ctx, kA0);
  const u32 s = FloatAdd(R32(e + kScale + 8), R32(e + kParamY));
  W32(e + kScale + 8, s);
  W32(e + kScale, s);
  const u32 index = R32(e + kParamFade) * R16(e + kLife);
  W32(e + kScale + 4, FloatMul(R32(e + kParamX), R32(game::kSineTable + 4 * index)));
}

// Timed ramp, init: collision on with mode 1, steps = totals / G, scale from zero.
void F_00189BF8(lifted::Context& ctx) {
  const u32 e = Lo(ctx, kA0);
  W32(e + kUpdate, game::kTimedUpdate);
  W16(e + kLife, R32(e + kParamLife) & 0xffff);
  W8(e + kCollideMode, 1);
  W8(e + kCollideOn, 1);
  DivideParams(e, FloatFromInt(R32(e + kParamEnd)));
  ScaleFromZero(e);
}

// Timed ramp, update: scale += steps, the fade, then the scale shrunk in the end window.
void F_00189C80(lifted::Context& ctx) {
  const u32 e = Lo(ctx, kA0);
  W32(e + kScale, FloatAdd(R32(e + kScale), R32(e + kParamX)));
  W32(e + kScale + 4, FloatAdd(R32(e + kScale + 4), R32(e + kParamY)));
  W32(e + kScale + 8, FloatAdd(R32(e + kScale + 8), R32(e + kParamZ)));
  const i32 life = static_cast<i32>(R16(e + kLife));
  Fade(e, life);
  if (RS32(e + kParamEnd) >= life) {
    for (u32 at : {kScale, kScale + 4, kScale + 8}) W32(e + at, FloatMul(R32(e + at), R32(game::kTimedEndFactor)));
  }
}

// Two-frame routine with doubled scale: life = 2, then scale x, y, z times 2.0 by the vector scale.
void F_00189300(lifted::Context& ctx) {
  LifeTwo(ctx);
  const u32 scale = Lo(ctx, kA0) + kScale;
  Set(ctx, kA0, scale);
  Set(ctx, kA1, scale);
  ctx.fpr[12] = kTwo;
  lifted::TailCall(ctx, game::kScale);
}

// Two-frame routine: life = 2, v0 = 2.
void F_00189730(lifted::Context& ctx) {
  LifeTwo(ctx);
  Set(ctx, kV0, 2);
}

// Flipbook flash, init: life = 2, update = the flipbook update.
void F_001899E8(lifted::Context& ctx) {
  const u32 e = Lo(ctx, kA0);
  W16(e + kLife, 2);
  W32(e + kUpdate, game::kFlipbookUpdate);
}

// Flipbook flash, update: model = one of the eight records from 0x2f9680 by the frame counter.
void F_00189A00(lifted::Context& ctx) {
  const u32 k = R32(game::kFrameCounter) & 7;
  W32(Lo(ctx, kA0) + kModel, kFlipbookModels + kModelSize * k);
}

// Empty routine.
void F_00189A28(lifted::Context&) {}

void F_0018A4D8(lifted::Context& ctx) { KeepAlive(ctx); }
void F_0018A4E8(lifted::Context& ctx) { KeepAlive(ctx); }
void F_0018A4F8(lifted::Context& ctx) { KeepAlive(ctx); }
void F_0018A508(lifted::Context& ctx) { KeepAlive(ctx); }
void F_0018A518(lifted::Context& ctx) { KeepAlive(ctx); }
void F_0018A528(lifted::Context& ctx) { KeepAlive(ctx); }
void F_0018A538(lifted::Context& ctx) { KeepAlive(ctx); }
void F_0018A548(lifted::Context& ctx) { KeepAlive(ctx); }

// The two empty routines.
void F_0018A558(lifted::Context&) {}
void F_0018A560(lifted::Context&) {}

// Owner link: owner = a1, mode bit 7 cleared and bit 6 set; v0 = the new mode.
void F_0018A5E0(lifted::Context& ctx) {
  const u32 e = Lo(ctx, kA0);
  if (e == 0) return;
  const u32 mode = R8(e + kMode);
  W32(e + kOwner, Lo(ctx, kA1));
  const u32 now = (mode & 0x3f) | 0x40;
  W8(e + kMode, now);
  Set(ctx, kV0, now);
}

// Collision switch: collide_mode = low byte of a1, collide_on = (a1 != 0); v0 = (a1 != 0).
void F_0018A608(lifted::Context& ctx) {
  const u32 e = Lo(ctx, kA0);
  const u64 value = ctx.gpr[kA1];
  const u32 on = value != 0 ? 1 : 0;
  if (e != 0) {
    W8(e + kCollideMode, static_cast<u32>(value) & 0xff);
    W8(e + kCollideOn, on);
  }
  Set(ctx, kV0, on);
}

// End request: arms end_delay once, while neither end bit is set; v0 = old flags | 1, v1 = old flags.
void F_0018A620(lifted::Context& ctx) {
  const u32 e = Lo(ctx, kA0);
  if (e == 0) return;
  const u32 flags = R8(e + kFlags);
  if ((flags & 3) == 0) {
    W16(e + kEndDelay, Lo(ctx, kA1) & 0xffff);
    W8(e + kFlags, flags | 1);
  }
  Set(ctx, kV0, flags | 1);
  Set(ctx, kV1, flags);
}

// Strike mark: a machine's shot marks its machine (+16 bit 0) unless it struck a unit that takes
// no hits (bit 55 of the unit's +112 doubleword).
void F_0018A868(lifted::Context& ctx) {
  const u32 e = Lo(ctx, kA0);
  if (RS8(e + kSourceKind) != 2) return;
  if (RS8(e + kStruckKind) == 1) {
    const i32 index = RS8(e + kStruckIndex);
    if (index >= 0) {
      const u32 unit = game::kUnitRecords + kUnitSize * static_cast<u32>(index);
      if (((R64(unit + kUnitFlags) >> 55) & 1) != 0) return;
    }
  }
  const i32 player = RS8(e + kSourceIndex);
  const u32 marks = game::kMachine0 + kMachineSize * static_cast<u32>(player) + kMachineMarks;
  W16(marks, R16(marks) | 1);
}

// Projectile launches: speed, collision, the direction from the spawn angles by the sine table
// with the type's own full-turn word, the path test over the whole flight, velocity and life.
namespace {
constexpr u32 kK5 = 0x40a00000, kK3 = 0x40400000, kK6 = 0x40c00000, kK9 = 0x41100000;
constexpr u32 kK450 = 0x43e10000, kK250 = 0x437a0000, kK350 = 0x43af0000, kK8192 = 0x46000000;
constexpr u32 kQuarter = 0x3e800000, kThree = kK3;

// direction x, y, z = C[p] S[y], S[p], C[y] C[p]; p, y the angles as sine-table indices.
void DirectionFromAngles(u32 e, u32 turn_word) {
  const u32 turn = R32(turn_word);
  const u32 ip = generated::IntFromFloat(FloatDiv(FloatMul(R32(e + kAngles), k4096), turn)) & 0xfff;
  const u32 iy = generated::IntFromFloat(FloatDiv(FloatMul(R32(e + kAngles + 4), k4096), turn)) & 0xfff;
  const u32 cos_p = R32(game::kCosine + 4 * ip);
  W32(e + kDirection, FloatMul(cos_p, R32(game::kSineTable + 4 * iy)));
  W32(e + kDirection + 4, R32(game::kSineTable + 4 * ip));
  W32(e + kDirection + 8, FloatMul(R32(game::kCosine + 4 * iy), cos_p));
}

// scale x, y, z times the factor, by the vector scale called from site.
void ScaleBy(Context& ctx, u32 site, u32 e, u32 factor) {
  PutArgs(ctx, {e + kScale, e + kScale});
  ctx.fpr[12] = factor;
  CallFrom(ctx, site, game::kScale);
}

struct StraightType {
  u32 entry, speed, ray, cap, turn, update, impact;
  bool scale_first, scale_after, launch_distance;
};

void StraightLaunch(Context& ctx, const StraightType& t) {
  const u32 e = Lo(ctx, kA0);
  Frame frame(ctx, 16);
  // A type's text has the calls its flags name, no others, at entry + 8, + 16, ... in this order:
  // the first scale, the ray test, the velocity's scale, the later scale, the launch distance.
  const u32 first_scale = t.entry + 8;
  CallSites sites(t.scale_first ? first_scale + 8 : first_scale);
  const u32 ray_site = sites.At(0), velocity_site = sites.At(1), later_scale = sites.At(2);
  const u32 distance = t.scale_after ? later_scale + 8 : later_scale;
  W32(e + kSpeed, t.speed);
  W32(e + kAimPoint, 0);
  W8(e + kCollideMode, 1);
  W8(e + kCollideOn, 1);
  if (t.scale_first) ScaleBy(ctx, first_scale, e, kTwo);
  DirectionFromAngles(e, t.turn);
  u32 d = kZero;
  PutArgs(ctx, {e + kPosition, e + kDirection, e + kTargetPoint});
  ctx.fpr[12] = t.ray;
  CallFrom(ctx, ray_site, game::kRayTest);
  W8(e + kPathCode, Lo(ctx, kV0) & 0xff);
  const u32 hit = R8(kRayHit);
  W8(e + kPathHit, hit);
  if (hit != 0) {
    W16(e + kPathBody, R16(kRayBody));
    d = R32(kRayDistance);
  }
  const u32 speed = R32(e + kSpeed);
  PutArgs(ctx, {e + kVelocity, e + kDirection});
  ctx.fpr[12] = speed;
  CallFrom(ctx, velocity_site, game::kScale);
  if (t.scale_after) {
    ScaleBy(ctx, later_scale, e, kTwo);
    W32(e + kScale, FloatAdd(R32(e + kScale), R32(e + kScale)));
    W32(e + kScale + 8, FloatAdd(R32(e + kScale + 8), R32(e + kScale + 8)));
  }
  u32 life = t.cap;
  if (hit != 0) {
    life = generated::IntFromFloat(FloatDiv(d, speed)) & 0xffff;
    if (life >= t.cap) life = t.cap;
  }
  W16(e + kLife, life);
  if (t.launch_distance) {
    W32(e + kStretch, kZero);
    W32(e + kStretch + 4, kZero);
    CallArgs(ctx, distance, game::kDistance, {e + kTargetPoint, e + kPosition});
    W32(e + kStretch + 8, ctx.fpr[0]);
  }
  W32(e + kUpdate, t.update);
  W32(e + kImpact, t.impact);
  W32(e + kDraw, 0);
}
}  // namespace

void F_00188808(lifted::Context& ctx) {
  StraightLaunch(ctx, {0x00188808, kK5, kK450, 90, 0x0043f2e0, 0x001889c0, 0x00188800, false, false, false});
}

void F_00188D30(lifted::Context& ctx) {
  StraightLaunch(ctx, {0x00188d30, kK5, kK250, 50, 0x0043f2e4, 0x00188ee8, 0x00188d10, false, false, false});
}

void F_00188FF8(lifted::Context& ctx) {
  StraightLaunch(ctx,
                 {0x00188ff8, kK3, R32(0x0043f2ec), 1000, 0x0043f2e8, 0x001891c0, 0x00188ff0, true, false, false});
}

void F_00189748(lifted::Context& ctx) {
  StraightLaunch(ctx, {0x00189748, kK6, kK350, 58, 0x0043f308, 0x00189930, 0x00189740, false, false, true});
}

void F_00189D38(lifted::Context& ctx) {
  StraightLaunch(ctx, {0x00189d38, kK9, kK450, 50, 0x0043f314, 0x00189f20, 0x00189d18, false, true, false});
}

// Homing launch: 240 frames, collision mode 3, no trail yet, its child effect and sound, scale
// times 3, the direction from the spawn angles. No path test and no velocity.
void F_0018A0A0(lifted::Context& ctx) {
  constexpr u32 entry = 0x0018a0a0;
  const u32 e = Lo(ctx, kA0);
  Frame frame(ctx, 16);
  W32(e + kUpdate, 0x0018a1f0);
  W16(e + kLife, 240);
  W32(e + kImpact, 0x0018a080);
  W32(e + kSpeed, kK5);
  W8(e + kCollideMode, 3);
  W8(e + kCollideOn, 1);
  W32(e + kNewerSegment, 0);
  CallArgs(ctx, entry + 8, game::kChildHoming, {e});
  W32(e + kChildEffect, Lo(ctx, kV0));
  PutArgs(ctx, {9, 0x003c0050, e + kPosition});
  ctx.fpr[12] = kK8192;
  CallFrom(ctx, entry + 16, game::kLoopSound);
  W8(e + kVoice, Lo(ctx, kV0) & 0xff);
  ScaleBy(ctx, entry + 24, e, kThree);
  DirectionFromAngles(e, 0x0043f318);
}

// Homing flight: steer, orient, velocity, move; a trail segment on every life divisible by 5;
// the child kept alive on the position (a jump into the vector copy with ra as received, which
// ends the routine), or a new child tried.
void F_0018A1F0(lifted::Context& ctx) {
  constexpr u32 entry = 0x0018a1f0;
  const u32 e = Lo(ctx, kA0);
  Frame frame(ctx, 16);
  CallArgs(ctx, entry + 8, game::kHomingTurn, {e});
  CallArgs(ctx, entry + 16, game::kToAngles, {e});
  PutArgs(ctx, {e + kVelocity, e + kDirection});
  ctx.fpr[12] = R32(e + kSpeed);
  CallFrom(ctx, entry + 24, game::kScale);
  CallArgs(ctx, entry + 32, game::kAdd, {e + kPosition, e + kPosition, e + kVelocity});
  if (R16(e + kLife) % 5 == 0) CallArgs(ctx, entry + 40, game::kSegmentSpawn, {e});
  const u32 child = R32(e + kChildEffect);
  if (child != 0) {
    W16(child + kLife, 2);
    frame.Leave();
    PutArgs(ctx, {child + kPosition, e + kPosition});
    lifted::TailCall(ctx, game::kCopyQuadword);
    return;
  }
  CallArgs(ctx, entry + 48, game::kChildHoming, {e});
  W32(e + kChildEffect, Lo(ctx, kV0));
}

// Trail segment drop: kind record (model 3, mode 1, kind init 7, 68) at sp + 0 and placement
// block at sp + 16 of a 192-byte frame, cleared by word stores; the segment spawned by kind and
// linked as the newest.
void F_0018A350(lifted::Context& ctx) {
  constexpr u32 entry = 0x0018a350;
  const u32 e = Lo(ctx, kA0);
  Frame frame(ctx, 192);
  const u32 kind = frame.Sp(), block = kind + 16;
  for (u32 at = 0; at < 144; at += 4) W32(kind + at, 0);
  W32(kind, 3);
  W8(kind + 4, 1);
  W8(kind + 5, 7);
  W8(kind + 6, 68);
  W8(kind + 7, 0);
  W8(kind + 8, 0);
  W8(kind + 9, 0);
  CallArgs(ctx, entry + 8, game::kCopyQuadword, {block, e + kPosition});
  CallArgs(ctx, entry + 16, game::kCopyQuadword, {block + 48, e + kColour});
  CallArgs(ctx, entry + 24, game::kCopyQuadword, {block + 16, e + kAngles});
  W32(block + 16, generated::FloatNeg(R32(block + 16)));
  const u32 a = R32(0x0043f31c);
  u32 y = FloatAdd(R32(block + 20), a);
  if (FloatAbove(y, a)) {
    y = FloatSub(y, R32(0x0043f320));
  } else if (FloatBelow(y, R32(0x0043f324))) {
    y = FloatSub(y, R32(0x0043f328));
  }
  W32(block + 20, y);
  const u32 previous = R32(e + kNewerSegment);
  if (previous != 0) {
    CallArgs(ctx, entry + 32, game::kDistance, {previous + kPosition, e + kPosition});
    const u32 d = ctx.fpr[0];
    CallArgs(ctx, entry + 40, game::kCopyQuadword, {block + 32, e + kScale});
    W32(block + 40, FloatDiv(d, kOneAndHalf));
  } else {
    W32(block + 32, kZero);
    W32(block + 36, kZero);
    W32(block + 40, kZero);
    W32(block + 44, kOne);
  }
  W32(block + 64, previous);
  W32(block + 68, 0);
  for (u32 i = 0; i < 3; ++i) {
    W32(block + 96 + 4 * i, FloatMul(generated::FloatNeg(R32(e + kVelocity + 4 * i)), kQuarter));
  }
  CallArgs(ctx, entry + 48, game::kSpawnKind, {kind, block});
  const u32 segment = Lo(ctx, kV0);
  W32(e + kNewerSegment, segment);
  if (previous != 0) W32(previous + kNewerSegment, segment);
}

// ============================================================================================
// The tracking turret, volley launcher and arc-limited gun unit kinds
// ============================================================================================

namespace {
constexpr u64 kBit54 = u64{1} << 54;
constexpr u32 k2000 = 0x44fa0000, k300 = 0x43960000;
// UnitRecord fields.
constexpr u32 kUnitType = 4, kUnitModel = 6, kArcSide = 8, kArcTurret = 9, kFireDelay = 16, kBurst = 28;
constexpr u32 kAimYaw = 48, kAimPitch = 52, kTargetDistanceAt = 56, kUnitVoice = 121, kCompanionAt = 192;
constexpr u32 kUnitAimPoint = 272, kUnitTarget = 304;

// A new fire delay: base (+178) + 5 k, k = ((rand() AND 0xFFFF) * 5) >> 16.
u32 NewDelay(Context& ctx, u32 site, u32 body) {
  const u32 draw = RandomDraw(ctx, site);
  return R8(BodyParams(body) + 178) + 5 * DrawBelow(draw, 5);
}

// The first delay: r1 and r2 drawn; ((r1 AND 0xFFFF) * (base + 5 k(r2))) >> 16.
u32 FirstDelay(Context& ctx, u32 site, u32 body) {
  const u32 r1 = RandomDraw(ctx, site) & 0xffffu;
  const u32 r2 = RandomDraw(ctx, site + 8) & 0xffffu;
  return (r1 * (R8(BodyParams(body) + 178) + 5 * ((r2 * 5u) >> 16))) >> 16;
}

// A unit sound of the record at params + offset from the body's position, volume scale 1.0.
u32 UnitSound(Context& ctx, u32 site, u32 body, u32 offset, u32 handler) {
  PutArgs(ctx, {BodyParams(body) + offset, body + 16, handler});
  ctx.fpr[12] = kOne;
  CallFrom(ctx, site, game::kSoundRecord);
  return Lo(ctx, kV0);
}

// One float argument in f12 (and f13), the result f0.

// The rate-limited turn of the angle at a toward wanted by the kind's turn rate (+76).
void TurnTo(Context& ctx, u32 site, u32 at, u32 wanted, u32 body) {
  PutArgs(ctx, {at});
  ctx.fpr[12] = wanted;
  ctx.fpr[13] = R32(BodyParams(body) + 76);
  CallFrom(ctx, site, game::kTurnTo);
}

// The distance to the target into the record; true when it is within range.
bool InRange(Context& ctx, u32 site, u32 unit, u32 range) {
  CallArgs(ctx, site, game::kTargetDistance, {unit});
  const u32 d = ctx.fpr[0];
  W32(unit + kTargetDistanceAt, d);
  return !FloatAbove(d, range);
}
}  // namespace

// Tracking turret, init: companion routine, bit 54 cleared, the first delay, the state routine,
// the start sound (not for type 6), player 1's machine as target, the gun part freed of motion.
void F_00186BC0(lifted::Context& ctx) {
  constexpr u32 entry = 0x00186bc0;
  const u32 unit = Lo(ctx, kA0), body = Lo(ctx, kA1);
  Frame frame(ctx, 16);
  W32(unit + kCompanionAt, game::kBodyRoutine);
  W64(unit + 112, R64(unit + 112) & ~kBit54);
  const u32 delay = FirstDelay(ctx, entry + 8, body);
  W32(unit + kBurst, 0);
  W32(unit + kFireDelay, delay);
  CallArgs(ctx, entry + 24, game::kSetState, {unit, 0x00186cb8});
  if (R16(unit + kUnitType) != 6) W8(unit + kUnitVoice, UnitSound(ctx, entry + 32, body, 112, 1) & 0xff);
  W32(unit + kUnitTarget, R32(game::kPlayerBody));
  W8(R32(body + 160) + 256 + 186, 0);
}

// Tracking turret, state: range gate, aim, both turns, delay, aim and sector tests, then the
// single shot with target switch (type 86) or the burst, and the target's centre point kept.
void F_00186CB8(lifted::Context& ctx) {
  constexpr u32 entry = 0x00186cb8;
  const u32 unit = Lo(ctx, kA0), body = Lo(ctx, kA1);
  Frame frame(ctx, 32);
  const u32 v = frame.Sp();
  const u32 type = R16(unit + kUnitType);
  if (!InRange(ctx, entry + 8, unit, type == 6 ? k100 : k2000)) return;
  CallArgs(ctx, entry + 16, game::kVectorSub, {v, R32(unit + kUnitTarget) + 16, body + 16});
  const u32 vx = R32(v), vy = R32(v + 4), vz = R32(v + 8);
  const u32 len = generated::FloatSqrt(FloatAdd(FloatAdd(FloatMul(vx, vx), FloatMul(vy, vy)), FloatMul(vz, vz)));
  W32(unit + kAimPitch, CallFloats(ctx, entry + 24, game::kArcSin, {FloatDiv(vy, len)}));
  const u32 bearing = CallFloats(ctx, entry + 32, game::kAtan2, {vx, vz});
  W32(unit + kAimYaw, CallFloats(ctx, entry + 40, game::kWrap, {FloatAdd(bearing, R32(0x0043f280))}));
  TurnTo(ctx, entry + 48, body + 36, R32(unit + kAimYaw), body);
  const u32 pitch = R32(unit + kAimPitch);
  if (FloatBelow(pitch, R32(0x0043f284))) {
    W32(unit + kAimPitch, R32(0x0043f284));
  } else if (FloatAbove(pitch, R32(0x0043f288))) {
    W32(unit + kAimPitch, R32(0x0043f288));
  }
  TurnTo(ctx, entry + 56, R32(body + 160) + 256 + 144, R32(unit + kAimPitch), body);
  if (R32(unit + kFireDelay) != 0) {
    W32(unit + kFireDelay, R32(unit + kFireDelay) - 1);
    return;
  }
  if (FloatAbove(CallFloats(ctx, entry + 64, game::kAngleDist, {R32(unit + kAimYaw), R32(body + 36)}), R32(0x0043f28c)))
    return;
  const u32 yaw = R32(body + 36);
  const u32 model = R8(unit + kUnitModel);
  if (type == 85 && model == 6 && FloatAbove(FloatAbs(yaw), R32(0x0043f290))) return;
  if (type == 85 && model == 7) {
    if (FloatAbove(yaw, kZero)) {
      if (FloatBelow(yaw, R32(0x0043f294))) return;
    } else if (FloatBelow(generated::FloatNeg(yaw), R32(0x0043f298))) {
      return;
    }
  }
  if (type == 86 && FloatBelow(FloatAbs(yaw), R32(0x0043f29c))) return;
  if (type == 86) {
    CallArgs(ctx, entry + 72, game::kChance, {unit, body, 0});
    if (Lo(ctx, kV0) != 0) {
      const u32 t22 = R32(game::kObjectTableWord) + 8448;
      const u32 target = R32(unit + kUnitTarget);
      if (target == t22) {
        const u32 p = BodyParams(body);
        CallArgs(ctx, entry + 80, game::kSpawnAtMount,
                 {static_cast<u32>(RS16(p + 176)), 1, static_cast<u32>(RS8(unit + kUnitModel)), p + 184,
                  R32(game::kMountTable) + 1920 * model, t22 + 16, target});
      } else {
        CallArgs(ctx, entry + 88, game::kUnitFire, {unit, body, 0, target});
      }
      W32(unit + kFireDelay, NewDelay(ctx, entry + 96, body));
      const u32 draw = RandomDraw(ctx, entry + 104);
      W32(unit + kUnitTarget, (draw & 1) != 0 ? R32(game::kPlayerBody) : t22);
    }
  } else {
    const i32 count = RS32(unit + kBurst);
    if (count >= 1) {
      const u32 c = static_cast<u32>(count) - 1;
      W32(unit + kBurst, c);
      if ((c & (type == 6 ? 3u : 7u)) == 0)
        CallArgs(ctx, entry + 112, game::kUnitFire, {unit, body, 0, R32(unit + kUnitTarget)});
      if (R32(unit + kBurst) == 0) W32(unit + kFireDelay, NewDelay(ctx, entry + 120, body));
    } else {
      CallArgs(ctx, entry + 128, game::kChance, {unit, body, 0});
      if (Lo(ctx, kV0) != 0) {
        W32(unit + kBurst, type == 6 ? 80 : 40);
        if (type == 6) UnitSound(ctx, entry + 136, body, 120, 0);
      }
    }
  }
  CallArgs(ctx, entry + 144, game::kCentre, {unit + kUnitAimPoint, R32(unit + kUnitTarget)});
}

// Volley launcher, init: no companion, bit 54 cleared, body record 26 as the reference, the first
// delay, the state routine and the unit's sound.
void F_00187110(lifted::Context& ctx) {
  constexpr u32 entry = 0x00187110;
  const u32 unit = Lo(ctx, kA0), body = Lo(ctx, kA1);
  Frame frame(ctx, 16);
  W32(unit + kCompanionAt, 0);
  W64(unit + 112, R64(unit + 112) & ~kBit54);
  const u32 r1 = RandomDraw(ctx, entry + 8) & 0xffffu;
  const u32 r2 = RandomDraw(ctx, entry + 16) & 0xffffu;
  W32(unit + kBurst, 0);
  W32(unit + kUnitTarget, R32(game::kObjectTableWord) + 9984);
  W32(unit + kFireDelay, (r1 * (R8(BodyParams(body) + 178) + 5 * ((r2 * 5u) >> 16))) >> 16);
  CallArgs(ctx, entry + 24, game::kSetState, {unit, 0x001871f0});
  W8(unit + kUnitVoice, UnitSound(ctx, entry + 32, body, 112, 1) & 0xff);
}

// Volley launcher, state: range gate; a shot of the volley from mount point n - 1 on frame numbers
// divisible by 10 (v0 = the spawn's result), else the delay or the chance roll that arms 5 shots.
void F_001871F0(lifted::Context& ctx) {
  constexpr u32 entry = 0x001871f0;
  const u32 unit = Lo(ctx, kA0), body = Lo(ctx, kA1);
  Frame frame(ctx, 16);
  if (!InRange(ctx, entry + 8, unit, k2000)) return;
  const u32 n = R32(unit + kBurst);
  if (n != 0 && R32(game::kFrameCounter) % 10 == 0) {
    W32(unit + kBurst, n - 1);
    if (n - 1 == 0) W32(unit + kFireDelay, NewDelay(ctx, entry + 16, body));
    const u32 p = BodyParams(body);
    CallArgs(ctx, entry + 24, game::kSpawnAtMount,
             {static_cast<u32>(RS16(p + 176)), 1, static_cast<u32>(RS8(unit + kUnitModel)), p + 184,
              R32(game::kMountTable) + 1920 * R8(unit + kUnitModel) + 80 * (n - 1), 0,
              R32(game::kObjectTableWord) + 8448});
    return;
  }
  if (RS32(unit + kFireDelay) >= 1) {
    W32(unit + kFireDelay, R32(unit + kFireDelay) - 1);
    return;
  }
  CallArgs(ctx, entry + 32, game::kChance, {unit, body, 0});
  if (Lo(ctx, kV0) != 0 && R32(unit + kBurst) == 0) W32(unit + kBurst, 5);
}

// Arc-limited gun, init (per-instruction form): the model's entry from the table at 0x434260
// sets the arc bytes, then the common steps: no companion, the first delay, the state routine,
// no voice.
namespace {
constexpr u32 kArcTable = 0x00434260;
constexpr u32 kArcNamed[] = {game::kArcEntry, 0x00187380, 0x0018738c,    0x00187398,
                             0x001873a4,      0x001873b4, game::kArcJoin};
bool ArcNamed(u32 t) {
  for (u32 a : kArcNamed) {
    if (a == t) return true;
  }
  return false;
}
u32 ArcStretchEnd(u32 at) {
  for (u32 a : kArcNamed) {
    if (a > at) return a;
  }
  return game::kArcGunState;
}
}  // namespace

void F_00187338(lifted::Context& ctx) {
  const u32 unit = Lo(ctx, kA0), body = Lo(ctx, kA1);
  Frame frame(ctx, 16);
  StretchEntry stretch;
  u32 at = game::kArcEntry;
  for (;;) {
    stretch.Charge(ctx, at, ArcStretchEnd(at));
    u32 side = 0, turret = 0;
    switch (at) {
      case game::kArcEntry: {
        const u32 index = R8(unit + kUnitModel) - 2;
        if (index >= 8) {
          at = game::kArcJoin;
          continue;
        }
        const u32 target = R32(kArcTable + 4 * index);
        if (!stretch.Jump(target, game::kArcEntry, game::kArcGunState, ArcNamed, at)) {
          frame.Leave();
          lifted::TailCall(ctx, target);
          return;
        }
        continue;
      }
      case 0x00187380:
      case 0x0018738c:
        side = 1;
        break;
      case 0x00187398:
        break;
      case 0x001873a4:
        turret = 1;
        break;
      case 0x001873b4:
        side = 1;
        turret = 1;
        break;
      default: {  // kArcJoin
        W32(unit + kCompanionAt, 0);
        const u32 delay = FirstDelay(ctx, game::kArcEntry + 8, body);
        W32(unit + kBurst, 0);
        W32(unit + kFireDelay, delay);
        CallArgs(ctx, game::kArcEntry + 24, game::kSetState, {unit, game::kArcGunState});
        W8(unit + kUnitVoice, 80);
        return;
      }
    }
    W8(unit + kArcSide, side);
    W8(unit + kArcTurret, turret);
    at = game::kArcJoin;
  }
}

// Arc-limited gun, state: the start sound, the range gate, the first of three candidates inside
// the firing arc, pitch (mirrored for a fixed gun) and turret yaw turns, the delay, the aim check,
// the lead, then the turret's burst or the fixed gun's single shot.
void F_00187438(lifted::Context& ctx) {
  constexpr u32 entry = game::kArcGunState;
  const u32 unit = Lo(ctx, kA0), body = Lo(ctx, kA1);
  Frame frame(ctx, 32);
  const u32 v = frame.Sp();
  if (R8(unit + kUnitVoice) == 80 && R8(0x002b6e94) != 0) {
    W8(unit + kUnitVoice, UnitSound(ctx, entry + 8, body, 112, 1) & 0xff);
  }
  if (!InRange(ctx, entry + 16, unit, k300)) return;
  const u32 side = R8(unit + kArcSide), turret = R8(unit + kArcTurret);
  u32 d = 0;
  bool accepted = false;
  for (u32 j = 0; j < 3 && !accepted; ++j) {
    const u32 candidate = R32(j == 0 ? game::kPlayerBody : (j == 1 ? 0x00324d80 : 0x00324f00));
    W32(unit + kUnitTarget, candidate);
    if (j == 1 && (R8(0x00324dda) & 0x80) != 0) continue;
    if (j == 2 && (R8(0x00324f5a) & 0x80) != 0) continue;
    CallArgs(ctx, entry + 24, game::kVectorSub, {v, candidate + 16, body + 16});
    const u32 h = CallFloats(ctx, entry + 32, game::kAtan2, {R32(v), R32(v + 8)});
    const u32 heading = CallFloats(ctx, entry + 40, game::kWrap, {FloatAdd(h, R32(0x0043f2a4))});
    const u32 reference = R32(R32(game::kObjectTableWord) + kBodySize * (260 - R8(unit + kUnitModel) / 6) + 36);
    d = CallFloats(ctx, entry + 48, game::kAngleDiff, {reference, heading});
    W32(unit + kAimYaw, CallFloats(ctx, entry + 56, game::kWrap, {FloatSub(heading, reference)}));
    if (turret == 0) {
      const u32 low = R32(side == 0 ? 0x0043f2a8 : 0x0043f2b0), high = R32(side == 0 ? 0x0043f2ac : 0x0043f2b4);
      accepted = !FloatBelow(d, low) && !FloatAbove(d, high);
    } else {
      accepted = side == 0 ? !FloatBelow(d, kZero) : !FloatAbove(d, kZero);
    }
  }
  if (!accepted) return;
  const u32 vx = R32(v), vy = R32(v + 4), vz = R32(v + 8);
  const u32 dist = generated::FloatSqrt(FloatAdd(FloatAdd(FloatMul(vy, vy), FloatMul(vx, vx)), FloatMul(vz, vz)));
  W32(unit + kAimPitch, CallFloats(ctx, entry + 64, game::kArcSin, {FloatDiv(vy, dist)}));
  if (turret == 0) {
    const bool mirror = FloatAbove(d, kZero) ? FloatAbove(d, R32(0x0043f2b8))
                                             : FloatAbove(generated::FloatNeg(d), R32(0x0043f2bc));
    if (mirror) W32(unit + kAimPitch, FloatSub(R32(0x0043f2c0), R32(unit + kAimPitch)));
  }
  TurnTo(ctx, entry + 72, body + 32, R32(unit + kAimPitch), body);
  if (turret == 1) TurnTo(ctx, entry + 80, body + 36, R32(unit + kAimYaw), body);
  if (R32(unit + kFireDelay) != 0) {
    W32(unit + kFireDelay, R32(unit + kFireDelay) - 1);
    return;
  }
  if (FloatAbove(CallFloats(ctx, entry + 88, game::kAngleDist, {R32(unit + kAimYaw), R32(body + 36)}), R32(0x0043f2c4)))
    return;
  if (turret == 1 && FloatAbove(CallFloats(ctx, entry + 96, game::kAngleDist, {R32(unit + kAimPitch), R32(body + 32)}),
                                R32(0x0043f2c8))) {
    return;
  }
  PutArgs(ctx, {unit});
  ctx.fpr[12] = FloatDiv(R32(unit + kTargetDistanceAt), R32(0x0043f2cc));
  CallFrom(ctx, entry + 104, game::kLead);
  if (turret == 1) {
    const i32 c = RS32(unit + kBurst);
    if (c == 40) {
      CallArgs(ctx, entry + 112, game::kChance, {unit, body, 0});
      if (Lo(ctx, kV0) == 0) {
        W32(unit + kBurst, 40);
        return;
      }
    }
    if (c < 1) {
      const u32 delay = NewDelay(ctx, entry + 120, body);
      W32(unit + kBurst, 40);
      W32(unit + kFireDelay, delay);
      return;
    }
    const u32 left = static_cast<u32>(c) - 1;
    W32(unit + kBurst, left);
    if ((left & 7) == 0) {
      CallArgs(ctx, entry + 128, game::kUnitFire, {unit, body, 0, R32(unit + kUnitTarget)});
      CallArgs(ctx, entry + 136, game::kCentre, {unit + kUnitAimPoint, R32(unit + kUnitTarget)});
    }
    return;
  }
  CallArgs(ctx, entry + 144, game::kChance, {unit, body, 0});
  if (Lo(ctx, kV0) != 0) {
    CallArgs(ctx, entry + 152, game::kUnitFire, {unit, body, 0, R32(unit + kUnitTarget)});
    W32(unit + kFireDelay, NewDelay(ctx, entry + 160, body));
  }
  CallArgs(ctx, entry + 168, game::kCentre, {unit + kUnitAimPoint, R32(unit + kUnitTarget)});
}

namespace {
constexpr u32 kHalf = 0x3f000000, kTwoToMinus16 = 0x37800000;
constexpr u32 kViewAxis = 0x002b5aa0;
}  // namespace

// Converging effect, init: its update, speed 0, life N, the direction from the angles (full turn
// at 0x43f2f4), the record moved out by D = (a * float(N * N + N)) * 0.5 along it, then the angles
// turned round and the direction taken again (full turn at 0x43f304). w of the direction is not
// written.
void F_00189488(lifted::Context& ctx) {
  constexpr u32 entry = 0x00189488;
  const u32 e = Lo(ctx, kA0);
  Frame frame(ctx, 16);
  W32(e + kUpdate, game::kSumUpdate);
  W32(e + kSpeed, kZero);
  W16(e + kLife, R32(e + kParamLife) & 0xffff);
  auto direction = [e](u32 turn_word) {
    const u32 turn = R32(turn_word);
    const u32 ip = generated::IntFromFloat(FloatDiv(FloatMul(R32(e + kAngles), k4096), turn)) & 0xfff;
    const u32 iy = generated::IntFromFloat(FloatDiv(FloatMul(R32(e + kAngles + 4), k4096), turn)) & 0xfff;
    const u32 cos_p = R32(game::kCosine + 4 * ip);
    W32(e + kDirection, FloatMul(R32(game::kSineTable + 4 * iy), cos_p));
    W32(e + kDirection + 4, R32(game::kSineTable + 4 * ip));
    W32(e + kDirection + 8, FloatMul(cos_p, R32(game::kCosine + 4 * iy)));
  };
  direction(0x0043f2f4);
  const u32 n = R32(e + kParamLife);
  const u32 d = FloatMul(FloatMul(R32(e + kParamX), FloatFromInt(n * n + n)), kHalf);
  PutArgs(ctx, {e + kVelocity, e + kDirection});
  ctx.fpr[12] = d;
  CallFrom(ctx, entry + 8, game::kScale);
  CallArgs(ctx, entry + 16, game::kAdd, {e + kPosition, e + kPosition, e + kVelocity});
  const u32 half = R32(0x0043f2f8);
  u32 y = FloatAdd(R32(e + kAngles + 4), half);
  if (FloatAbove(y, half)) {
    y = FloatSub(y, R32(0x0043f2f4));
  } else if (FloatBelow(y, R32(0x0043f2fc))) {
    y = FloatSub(y, R32(0x0043f300));
  }
  W32(e + kAngles + 4, y);
  W32(e + kAngles, generated::FloatNeg(R32(e + kAngles)));
  direction(0x0043f304);
}

// Random initial angles: with the descriptor's bit 2, each of x, y, z drawn uniform over
// (-R, R] and brought into [L, H] by whole steps (v0 = the third draw's low 16 bits); without it
// the three range words copied to +240..+248 (v0 = 0).
void F_0018AE58(lifted::Context& ctx) {
  constexpr u32 entry = 0x0018ae58;
  const u32 e = Lo(ctx, kA0);
  const u32 descriptor = R32(e + kDescriptor);
  if ((R8(descriptor + 4) & 4) == 0) {
    W32(e + 240, R32(descriptor + 128));
    W32(e + 244, R32(descriptor + 132));
    W32(e + 248, R32(descriptor + 136));
    Set(ctx, kV0, 0);
    return;
  }
  Frame frame(ctx, 16);
  u32 r = 0;
  for (u32 i = 0; i < 3; ++i) {
    const u32 bounds = 0x0043f33c + 16 * i, target = e + kAngles + 4 * i;
    r = RandomDraw(ctx, entry + 8 + 8 * i) & 0xffff;
    const u32 u = FloatMul(FloatFromInt(r), kTwoToMinus16);
    u32 v = FloatMul(R32(descriptor + 128 + 4 * i), FloatSub(kOne, FloatMul(u, kTwo)));
    W32(target, v);
    if (FloatAbove(v, R32(bounds))) {
      while (FloatAbove(v, R32(bounds))) v = FloatSub(v, R32(bounds + 4));
      W32(target, v);
    }
    v = R32(target);
    if (FloatBelow(v, R32(bounds + 8))) {
      while (FloatBelow(v, R32(bounds + 8))) v = FloatAdd(v, R32(bounds + 12));
      W32(target, v);
    }
  }
  Set(ctx, kV0, r);
}

// Beam draw matrix: the reduced pitch and yaw, the roll that turns the flat side toward the view
// axis, the scaled starting matrix rolled, pitched and turned, the world matrix into the model
// record, the screen matrix into the work slot with the depth offset added. 224-byte frame:
// starting matrix at sp + 0, side vector at sp + 64, forward at sp + 80, facing at sp + 96.
void F_001882A0(lifted::Context& ctx) {
  constexpr u32 entry = 0x001882a0;
  const u32 e = Lo(ctx, kA0), slot = Lo(ctx, kA1);
  Frame frame(ctx, 224);
  const u32 m = frame.Sp(), side = m + 64, forward = m + 80, facing = m + 96;
  const u32 c1 = R32(0x0043f2d0), c2 = R32(0x0043f2d4);
  const u32 yaw = ReduceAngle(R32(e + kAngles + 4), c1, c2);
  const u32 pitch = ReduceAngle(generated::FloatNeg(R32(e + kAngles)), c1, c2);
  auto trig = [&ctx](u32 site, u32 fn, u32 a) {
    ctx.fpr[12] = a;
    CallFrom(ctx, site, fn);
    return static_cast<u32>(ctx.fpr[0]);
  };
  const u32 cp = trig(entry + 8, game::kCos, pitch), sp = trig(entry + 16, game::kSine, pitch);
  const u32 cy = trig(entry + 24, game::kCos, yaw), sy = trig(entry + 32, game::kSine, yaw);
  W32(side, cy);
  W32(side + 4, kZero);
  W32(side + 8, generated::FloatNeg(sy));
  W32(side + 12, kOne);
  W32(forward, FloatMul(cp, sy));
  W32(forward + 4, generated::FloatNeg(sp));
  W32(forward + 8, FloatMul(cp, cy));
  W32(forward + 12, kOne);
  CallArgs(ctx, entry + 40, game::kCross, {facing, kViewAxis, forward});
  CallArgs(ctx, entry + 48, game::kNormalise, {facing, facing});
  const u32 d = FloatAdd(FloatAdd(FloatMul(R32(facing), R32(side)), FloatMul(R32(facing + 4), R32(side + 4))),
                         FloatMul(R32(facing + 8), R32(side + 8)));
  ctx.fpr[12] = d;
  CallFrom(ctx, entry + 56, game::kToDouble);
  ctx.gpr[kA0] = ctx.gpr[kV0];
  CallFrom(ctx, entry + 64, game::kAcos);
  ctx.gpr[kA0] = ctx.gpr[kV0];
  CallFrom(ctx, entry + 72, game::kToFloat);
  const u32 roll = ctx.fpr[0];
  CallArgs(ctx, entry + 80, game::kMatrixCopy, {m, game::kBaseMatrix});
  W32(m, FloatMul(R32(m), R32(e + kScale)));
  W32(m + 20, FloatMul(R32(m + 20), R32(e + kScale + 4)));
  W32(m + 40, FloatMul(R32(m + 40), R32(e + kScale + 8)));
  PutArgs(ctx, {m, m});
  ctx.fpr[12] = roll;
  CallFrom(ctx, entry + 88, game::kRotZ);
  PutArgs(ctx, {m, m});
  ctx.fpr[12] = pitch;
  CallFrom(ctx, entry + 96, game::kRotateX);
  PutArgs(ctx, {m, m});
  ctx.fpr[12] = yaw;
  CallFrom(ctx, entry + 104, game::kRotateY);
  const u32 world = R32(e + kModel) + 64;
  CallArgs(ctx, entry + 112, game::kTranslate, {world, m, e + kPosition});
  CallArgs(ctx, entry + 120, game::kProduct, {slot, game::kFrameWorldToScreen, world});
  W32(slot + 56, FloatAdd(R32(slot + 56), R32(e + kDepthOffset)));
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00186BC0, F_00186BC0, nullptr, 248},
    {0x00186CB8, F_00186CB8, nullptr, 1112},
    {0x00187110, F_00187110, nullptr, 224},
    {0x001871F0, F_001871F0, nullptr, 328},
    {0x00187338, F_00187338, nullptr, 256},
    {0x00187438, F_00187438, nullptr, 1272},
    {0x00187930, F_00187930, nullptr, 272},
    {0x00187A40, F_00187A40, nullptr, 424},
    {0x00187BE8, F_00187BE8, nullptr, 296},
    {0x00187D10, F_00187D10, nullptr, 456},
    {0x00187ED8, F_00187ED8, nullptr, 112},
    {0x00187F48, F_00187F48, nullptr, 144},
    {0x00187FD8, F_00187FD8, nullptr, 232},
    {0x001880C0, F_001880C0, nullptr, 32},
    {0x001880E0, F_001880E0, nullptr, 144},
    {0x00188170, F_00188170, nullptr, 56},
    {0x001881A8, F_001881A8, nullptr, 136},
    {0x00188230, F_00188230, nullptr, 32},
    {0x00188250, F_00188250, nullptr, 80},
    {0x001882A0, F_001882A0, nullptr, 576},
    {0x001884E0, F_001884E0, nullptr, 24},
    {0x001884F8, F_001884F8, nullptr, 16},
    {0x00188508, F_00188508, nullptr, 104},
    {0x00188570, F_00188570, nullptr, 112},
    {0x001885E0, F_001885E0, nullptr, 208},
    {0x001886B0, F_001886B0, nullptr, 56},
    {0x001886E8, F_001886E8, nullptr, 168},
    {0x00188790, F_00188790, nullptr, 48},
    {0x001887C0, F_001887C0, nullptr, 64},
    {0x00188800, F_00188800, nullptr, 8},
    {0x00188808, F_00188808, nullptr, 440},
    {0x001889C0, F_001889C0, nullptr, 120},
    {0x00188A38, F_00188A38, nullptr, 56},
    {0x00188A70, F_00188A70, nullptr, 184},
    {0x00188B28, F_00188B28, nullptr, 112},
    {0x00188B98, F_00188B98, nullptr, 72},
    {0x00188BE0, F_00188BE0, nullptr, 8},
    {0x00188BE8, F_00188BE8, nullptr, 104},
    {0x00188C50, F_00188C50, nullptr, 16},
    {0x00188C60, F_00188C60, nullptr, 176},
    {0x00188D10, F_00188D10, nullptr, 32},
    {0x00188D30, F_00188D30, nullptr, 440},
    {0x00188EE8, F_00188EE8, nullptr, 128},
    {0x00188F68, F_00188F68, nullptr, 136},
    {0x00188FF0, F_00188FF0, nullptr, 8},
    {0x00188FF8, F_00188FF8, nullptr, 456},
    {0x001891C0, F_001891C0, nullptr, 128},
    {0x00189240, F_00189240, nullptr, 136},
    {0x001892C8, F_001892C8, nullptr, 56},
    {0x00189300, F_00189300, nullptr, 32},
    {0x00189320, F_00189320, nullptr, 224},
    {0x00189400, F_00189400, nullptr, 136},
    {0x00189488, F_00189488, nullptr, 568},
    {0x001896C0, F_001896C0, nullptr, 112},
    {0x00189730, F_00189730, nullptr, 16},
    {0x00189740, F_00189740, nullptr, 8},
    {0x00189748, F_00189748, nullptr, 488},
    {0x00189930, F_00189930, nullptr, 136},
    {0x001899B8, F_001899B8, nullptr, 48},
    {0x001899E8, F_001899E8, nullptr, 24},
    {0x00189A00, F_00189A00, nullptr, 40},
    {0x00189A28, F_00189A28, nullptr, 8},
    {0x00189A30, F_00189A30, nullptr, 136},
    {0x00189AB8, F_00189AB8, nullptr, 144},
    {0x00189B48, F_00189B48, nullptr, 104},
    {0x00189BB0, F_00189BB0, nullptr, 72},
    {0x00189BF8, F_00189BF8, nullptr, 136},
    {0x00189C80, F_00189C80, nullptr, 152},
    {0x00189D18, F_00189D18, nullptr, 32},
    {0x00189D38, F_00189D38, nullptr, 488},
    {0x00189F20, F_00189F20, nullptr, 128},
    {0x00189FA0, F_00189FA0, nullptr, 208},
    {0x0018A070, F_0018A070, nullptr, 16},
    {0x0018A080, F_0018A080, nullptr, 32},
    {0x0018A0A0, F_0018A0A0, nullptr, 336},
    {0x0018A1F0, F_0018A1F0, nullptr, 216},
    {0x0018A2C8, F_0018A2C8, nullptr, 136},
    {0x0018A350, F_0018A350, nullptr, 392},
    {0x0018A4D8, F_0018A4D8, nullptr, 16},
    {0x0018A4E8, F_0018A4E8, nullptr, 16},
    {0x0018A4F8, F_0018A4F8, nullptr, 16},
    {0x0018A508, F_0018A508, nullptr, 16},
    {0x0018A518, F_0018A518, nullptr, 16},
    {0x0018A528, F_0018A528, nullptr, 16},
    {0x0018A538, F_0018A538, nullptr, 16},
    {0x0018A548, F_0018A548, nullptr, 16},
    {0x0018A558, F_0018A558, nullptr, 8},
    {0x0018A560, F_0018A560, nullptr, 8},
    {0x0018A568, F_0018A568, nullptr, 120},
    {0x0018A5E0, F_0018A5E0, nullptr, 40},
    {0x0018A608, F_0018A608, nullptr, 24},
    {0x0018A620, F_0018A620, nullptr, 40},
    {0x0018A648, F_0018A648, nullptr, 184},
    {0x0018A700, F_0018A700, nullptr, 112},
    {0x0018A770, F_0018A770, nullptr, 248},
    {0x0018A868, F_0018A868, nullptr, 128},
    {0x0018A8E8, F_0018A8E8, nullptr, 224},
    {0x0018A9C8, F_0018A9C8, nullptr, 224},
    {0x0018AAA8, F_0018AAA8, nullptr, 112},
    {0x0018AB18, F_0018AB18, nullptr, 120},
    {0x0018AB90, F_0018AB90, nullptr, 424},
    {0x0018AD38, F_0018AD38, nullptr, 200},
    {0x0018AE00, F_0018AE00, nullptr, 88},
    {0x0018AE58, F_0018AE58, nullptr, 608},
};
// clang-format on
