// The 3D scene-object pool and its spawners (guest 0x1a1588-0x1a5238), translated: the allocator,
// release and destroy of the 512 SceneObject records at 0x333580, the spawn by vectors and the
// spawn at a mount point, the per-frame pass that counts every live object's life down and runs
// its two routines, and the object types built on them (effect keeper, bursts, carrier, splitting
// object, emitter with its particles, expanding burst, counter, pair and volley, drifting and
// proximity objects, the body-following burst with its points on the body and its spray, the
// group spawner, the mounted phase and frame-counter objects, the one-shot effect objects, the
// periodic emitter, the staged object, the emitter with a closing burst, the spawn burst and the
// effect-trio holder). Nothing here jumps through a table of its own code addresses: every routine
// is plain. The slot walks of the allocator and the pass, the periodic emission's loop and the
// closing burst's four effects have no named loop head, so they charge no budget.
//
// How these functions are written:
//  - A routine opens a frame only where a callee reads it (the spawners' tag byte).
#include <initializer_list>
#include <utility>

#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// The pool and the game data.
constexpr u32 kSlots = 512;
constexpr u32 kRecordBytes = 256;
constexpr u32 kCarrierAngleOffset = 0x0043F86C;  // gp-23556
constexpr u32 kCarrierAnglePeriod = 0x0043F870;  // gp-23552
constexpr u32 kSplitSpread = 0x0043F874;     // gp-23548
constexpr u32 kCounterScale = 0x0043F8C8;    // gp-0x5ba8
constexpr u32 kBurstOffsets = 0x003EB670;     // four Vector4 angle offsets
// The particles' constants, steady and burst: angle spread, centre, upper bound, step above it,
// lower bound, step below it, scale spread and base, then (steady only) +224 spread and base.
constexpr u32 kSteadyConstants = 0x0043F880;
constexpr u32 kBurstConstants = 0x0043F8A8;
// The spray's constants: upper and lower angle bound, step below, scale base, x and y angle
// ranges, step of y above, +224 range and base.
constexpr u32 kSprayHigh = 0x0043F8CC, kSprayLow = 0x0043F8D0, kSprayStepLow = 0x0043F8D4;
constexpr u32 kSprayScale = 0x0043F8D8, kSprayRangeX = 0x0043F8DC, kSprayRangeY = 0x0043F8E0;
constexpr u32 kSprayStepY = 0x0043F8E4, kSprayValueRange = 0x0043F8E8, kSprayValueBase = 0x0043F8EC;
constexpr u32 kFixedSoundRange = 0x0043F904;  // gp-23404
// The wrap offset and period of three mounted types' matrices, and two of their phase steps.
constexpr u32 kPhaseWrap = 0x0043F8F0, kPhaseStep = 0x0043F8F8;
constexpr u32 kFrameWrap = 0x0043F8FC;
constexpr u32 kChildWrap = 0x0043F920, kChildStep = 0x0043F928;
// The periodic emitter's angle constants K0..K5: yaw span, yaw start (and upper pitch bound),
// pitch span, pitch start, lower pitch bound, step below it.
constexpr u32 kEmitConstants = 0x0043F908;
constexpr u8 kWrapTag = 0xFF;               // the tag of slots 255 and 511

// SceneObject fields.
constexpr u32 kTag = 0, kId = 2, kLife = 4, kOwnerClass = 12, kOwner = 13, kVoice = 14;
constexpr u32 kFirstRoutine = 16, kSecondRoutine = 20, kData = 24, kRelease = 28;
constexpr u32 kDescriptor = 32, kSpawnWord = 36, kMount = 40;
constexpr u32 kWorld = 48, kTranslation = 96, kMountParent = 64;
constexpr u32 kSpawnVector = 112, kPosition = 128, kAngles = 144, kScale = 160;

constexpr u32 kOne = 0x3F800000;    // 1.0
constexpr u32 k127 = 0x42FE0000;    // 127.0
constexpr u32 kKept = 192;          // the effect keeper's effect
constexpr u32 kCopiedWord = 192, kCopiedA = 196, kCopiedB = 200;  // copies of +36, d+14, d+6
constexpr u32 kSplitEffect = 220;  // the splitting object's first effect
constexpr u32 kVolleyCount = 192;  // the volley's number of effects
constexpr u32 kDriftY = 224, kDriftX = 228;  // the drifting object's speeds
constexpr u32 k65536 = 0x47800000;  // 65536.0
constexpr u32 kLinked = 216;        // the carrier's two linked effects, +216 and +220
constexpr u32 kLevel = 0x43000000;  // 128.0
// The expanding burst's effects to come, next radius and radius step.
constexpr u32 kState = 196;         // the phase objects' state: 0 phase, 1 closing
constexpr u32 kPhaseFrames = 30;    // u16: the child-effect object's phase frames
constexpr u32 kStageClock = 200;    // the staged object's count of updates
constexpr u32 kClosingFirst = 220;  // the closing-burst emitter's first effect
constexpr u32 kTrio = 192;          // the trio holder's three effects, +192, +196, +200
constexpr u32 kBody = 192, kBodyLife = 196;  // the body-following object's body and lifetime
constexpr u32 kSeriesLeft = 192, kSeriesRadius = 224, kSeriesStep = 228;
constexpr u32 kHalf = 0x3F000000, k2 = 0x40000000;
constexpr u32 k0_25 = 0x3E800000, k1_75 = 0x3FE00000, k2_5 = 0x40200000, k10 = 0x41200000;
constexpr u32 k20 = 0x41A00000, k35 = 0x420C0000, k64 = 0x42800000, k96 = 0x42C00000;
constexpr u32 k300 = 0x43960000, k5 = 0x40A00000, kMinus5 = 0xC0A00000;
constexpr u32 k16 = 0x41800000, k48 = 0x42400000, k500 = 0x43FA0000, kMinus4 = 0xC0800000;
constexpr u32 k144 = 0x43100000, k160 = 0x43200000, k192 = 0x43400000, k1800 = 0x44E10000;

// The init routine of the descriptor d, called with a0 = the object when there is one.
void RunInit(Context& c, u32 site, u32 r, u32 d) {
  const u32 init = R32(game::kInitTable + 4 * R16(d));
  if (init == 0) return;
  Set(c, kA0, r);
  Set(c, kV0, init);
  CallFrom(c, site, init);
}

// f12 + n.
void SetF(Context& c, unsigned n, u32 bits) { c.fpr[12 + n] = bits; }

// An effect of F_0018AD38 from a0..t3 and its ninth and tenth argument words at sp + 0 and
// sp + 8 of the caller's frame (which must hold 16 bytes). v0 = the effect or 0.
u32 SpawnEffect(Context& c, u32 site, std::initializer_list<u32> args, u32 sp, u32 ninth, u32 tenth) {
  W32(sp + 0, ninth);
  W32(sp + 8, tenth);
  CallArgs(c, site, game::kEffectSpawn, args);
  return Lo(c, kV0);
}

// The object's world matrix +48 from its scale, wrapped angles and position, built in the scratch
// matrix at s, with the wrap constants at offset_at and period_at. Its five calls stand at first,
// first + 8, ... of the caller.
void OwnMatrix(Context& c, u32 first, u32 r, u32 s, u32 offset_at, u32 period_at) {
  const u32 e = R32(offset_at);
  CallArgs(c, first, game::kMatrixCopy, {s, game::kBaseMatrix});
  const u32 p = R32(period_at);
  W32(s + 0, generated::FloatMul(R32(s + 0), R32(r + kScale)));
  W32(s + 20, generated::FloatMul(R32(s + 20), R32(r + kScale + 4)));
  W32(s + 40, generated::FloatMul(R32(s + 40), R32(r + kScale + 8)));
  RotateMatrix(c, first + 8, game::kRotZ, s, ReduceAngle(R32(r + kAngles + 8), e, p));
  RotateMatrix(c, first + 16, game::kRotateX, s, ReduceAngle(generated::FloatNeg(R32(r + kAngles)), e, p));
  RotateMatrix(c, first + 24, game::kRotateY, s, ReduceAngle(R32(r + kAngles + 4), e, p));
  CallArgs(c, first + 32, game::kTranslate, {r + kWorld, s, r + kPosition});
}

// The descriptor's two single effects u16 d+8 and d+10 at the object's position and angles,
// unkept; loop head at head.
void SingleEffects(Context& c, u32 site, u32 head, u32 r, u32 d, u32 sp) {
  for (u32 i = 0; i < 2; ++i) {
    lifted::LoopHead(c, head);
    const u32 type = R16(d + 8 + 2 * i);
    if (type != 0) SpawnEffect(c, site, {type, 0, 0, r + kPosition, r + kAngles, 0, 0, 0}, sp, 0, 0);
  }
}

// The descriptor's burst: u16 d+4 effects of type u16 d+2 (the fields read anew each time);
// loop head at head.
void BurstEffects(Context& c, u32 site, u32 head, u32 r, u32 d, u32 sp) {
  if (R16(d + 2) == 0) return;
  const u32 n = R16(d + 4);
  for (u32 i = 0; i < n; ++i) {
    lifted::LoopHead(c, head);
    SpawnEffect(c, site,
                {R16(d + 2), d + 32, r + kSpawnVector, r + kPosition, r + kAngles, 0, 0,
                 static_cast<u32>(RS8(r + kOwnerClass))},
                sp, static_cast<u32>(RS8(r + kOwner)), R32(r + kData));
  }
}

// The proximity object's effects: type d+2, options d+32, body +36, at position and angles.
u32 ProximityEffect(Context& c, u32 site, u32 r, u32 d, u32 position, u32 angles, u32 sp) {
  return SpawnEffect(c, site,
                     {R16(d + 2), d + 32, R32(r + kSpawnWord), position, angles, 0, 0,
                      static_cast<u32>(RS8(r + kOwnerClass))},
                     sp, static_cast<u32>(RS8(r + kOwner)), R32(r + kData));
}

// The emitter's particles: count of them for the object r (steady or burst kind), loop head at
// particle_head, that of the copy 8 bytes on. Each is made from a copy of the object's bytes
// 128..255 in the block at the frame's base, with its random scale, angle offsets (wrapped once)
// and values, through the shared effect request.
void Particles(Context& c, u32 entry, u32 particle_head, u32 r, i32 count, bool burst) {
  Frame frame(c, burst ? 304 : 320);
  const u32 b = frame.Sp();
  const u32 k = burst ? kBurstConstants : kSteadyConstants;
  const u32 copy_head = particle_head + 8;
  CallSites sites(entry + 8);
  const u32 draw_sites[5] = {sites.Next(), sites.Next(), sites.Next(), sites.Next(), sites.Next()};
  const u32 scale_site = sites.Next(), create_site = sites.Next();
  for (i32 i = 0; i < count; ++i) {
    lifted::LoopHead(c, particle_head);
    for (u32 j = 0; j < 128; j += 32) {
      lifted::LoopHead(c, copy_head);
      StoreQuad(b + j, LoadQuad(r + kPosition + j));
      StoreQuad(b + j + 16, LoadQuad(r + kPosition + j + 16));
    }
    // game::kEffectRequest: the shared effect request
    W32(game::kEffectRequest, 65);
    W8(game::kEffectRequest + 4, 2);
    W8(game::kEffectRequest + 5, burst ? 20 : 21);
    W8(game::kEffectRequest + 6, 72);
    W8(game::kEffectRequest + 7, 0);
    W8(game::kEffectRequest + 8, 0);
    W8(game::kEffectRequest + 9, 0);
    const u32 s = generated::FloatAdd(R32(k + 28), generated::FloatMul(R32(k + 24), RandomFraction(c, draw_sites[0])));
    W32(b + 32, s);
    W32(b + 40, s);
    W32(b + 36, s);
    if (!burst) {
      c.fpr[12] = k10;
      CallArgs(c, scale_site, game::kScale, {b + 32, b + 32});
    }
    const u32 r2 = RandomFraction(c, draw_sites[1]);
    W32(b + 16, generated::FloatAdd(R32(b + 16), generated::FloatSub(R32(k + 4), generated::FloatMul(R32(k), r2))));
    const u32 r3 = RandomFraction(c, draw_sites[2]);
    W32(b + 24, 0);
    W32(b + 28, kOne);
    W32(b + 20, generated::FloatAdd(R32(b + 20), generated::FloatSub(R32(k + 4), generated::FloatMul(R32(k), r3))));
    for (u32 at : {16u, 20u}) {
      const u32 a = R32(b + at);
      u32 step = 0;
      if (FloatAbove(a, R32(k + 8))) {
        step = R32(k + 12);
      } else if (FloatBelow(a, R32(k + 16))) {
        step = R32(k + 20);
      }
      W32(b + at, generated::FloatSub(a, step));
    }
    W32(b + 48, k96);
    W32(b + 52, k144);
    W32(b + 56, k192);
    if (burst) {
      W32(b + 60, kLevel);
      W32(b + 64, 72);
      W32(b + 68, 0);
      W32(b + 72, 0);
      W32(b + 76, 0);
      const u32 r4 = RandomFraction(c, draw_sites[3]);
      W32(b + 104, 0);
      W32(b + 100, generated::FloatDiv(R32(b + 60), generated::FloatFromInt(R32(b + 64))));
      W32(b + 96, generated::FloatAdd(generated::FloatMul(r4, k1_75), k0_25));
    } else {
      W32(b + 64, 35);
      W32(b + 60, 0);
      W32(b + 96, generated::FloatAdd(R32(k + 36), generated::FloatMul(R32(k + 32), RandomFraction(c, draw_sites[3]))));
      const u32 r5 = RandomFraction(c, draw_sites[4]);
      W32(b + 104, generated::FloatDiv(generated::FloatAdd(generated::FloatMul(r5, k64), kLevel),
                                       generated::FloatFromInt(R32(b + 64))));
    }
    CallArgs(c, create_site, game::kSpawnKind, {game::kEffectRequest, b});
  }
}

// The world matrix +48 of a mounted object: from the mount record and its parent matrix when
// both are there (the position and angles then follow from it), else built from the object's
// own scale, wrapped angles and position in the scratch matrix at s with the wrap constants at
// wrap and wrap + 4. Its eight calls stand at first, first + 8, ... of the caller: the mount's
// three, then the own placement's five.
void MountedMatrix(Context& c, u32 first, u32 r, u32 s, u32 wrap) {
  const u32 mount = R32(r + kMount);
  const u32 parent = mount != 0 ? R32(mount + kMountParent) : 0;
  if (parent != 0) {
    CallArgs(c, first, game::kProduct, {r + kWorld, parent, mount});
    CallArgs(c, first + 8, game::kCopyQuadword, {r + kPosition, r + kTranslation});
    CallArgs(c, first + 16, game::kMatrixAngles, {r + kAngles, r + kWorld});
  } else {
    OwnMatrix(c, first + 24, r, s, wrap, wrap + 4);
  }
}

// The closing effect of a phase object in its closing state: type d+8 at the object's position
// and angles, on the updates that see the life d+14 + 1 or 1.
void ClosingEffect(Context& c, u32 site, u32 r, u32 d, u32 sp) {
  const u32 type = R16(d + 8);
  const i32 life = RS32(r + kLife);
  if (type == 0 || (life != 1 && life != static_cast<i32>(R16(d + 14)) + 1)) return;
  SpawnEffect(c, site, {type, 0, 0, r + kPosition, r + kAngles, 0, d + 144, 0}, sp, 0, 0);
}

// Whether the phase value p lies outside [0, 1).
bool PhaseOut(u32 p) { return generated::FloatValue(p) < 0.0f || generated::FloatValue(p) >= 1.0f; }

// The expanding burst's effect of the series at start: type d+2, options d+32, at the object's
// angles, with its owner bytes and data word.
void SeriesEffect(Context& c, u32 site, u32 r, u32 d, u32 start, u32 sp) {
  SpawnEffect(c, site,
              {R16(d + 2), d + 32, 0, start, r + kAngles, 0, 0, static_cast<u32>(RS8(r + kOwnerClass))}, sp,
              static_cast<u32>(RS8(r + kOwner)), R32(r + kData));
}

// The expanding burst's random wait: (r mod (n * 16384)) div 16384 for n = u16 d+14, 0 to n - 1;
// no draw and 0 when n is 0.
u32 RandomWait(Context& c, u32 site, u32 d) {
  const i32 n = static_cast<i32>(R16(d + 14));
  if (n == 0) return 0;
  return static_cast<u32>(SignedDraw(c, site) % (n * 16384) / 16384);
}

}  // namespace

// Allocate: a0 = address of the byte that receives the tag. v0 = the cleared record (+14 = -1),
// or 0 when every slot is in use.
void F_001A19D0(lifted::Context& c) {
  const u32 tag_at = Lo(c, kA0);
  u32 slot = 0;
  while (slot < kSlots && R8(game::kSceneObjects + kRecordBytes * slot) != 0) ++slot;
  if (slot == kSlots) {
    Set(c, kV0, 0);
    return;
  }
  const u32 r = game::kSceneObjects + kRecordBytes * slot;
  const u8 tag = static_cast<u8>(slot + 1);
  W8(tag_at, tag != 0 ? tag : kWrapTag);
  const u64 ra = c.gpr[lifted::kRa];
  CallArgs(c, game::kAllocate1A19D0 + 8, game::kBlockFill, {r, 4});
  c.gpr[lifted::kRa] = ra;
  W16(r + kVoice, 0xFFFF);
  Set(c, kV0, r);
}

// Release: a0 = object or 0. +4 = 2 and +28 = 1; v0 = 2.
void F_001A19B0(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  if (r == 0) return;
  W32(r + kLife, 2);
  W16(r + kRelease, 1);
  Set(c, kV0, 2);
}

// Destroy at once: a0 = object. Stops its voice when it has one, then frees the slot.
void F_001A1A50(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const i32 voice = RS16(r + kVoice);
  if (voice >= 0) {
    const u64 ra = c.gpr[lifted::kRa];
    CallArgs(c, 0x001A1A50 + 8, game::kVoiceStop, {static_cast<u32>(voice), 0});
    c.gpr[lifted::kRa] = ra;
  }
  W8(r + kTag, 0);
}

// Spawn by vectors: a0 = id (1..255), a1/a2 = owner class and owner bytes, a3 = data block,
// t0..t3 = position, angles, scale and spawn vectors (0 = defaults), ninth argument = spawn word.
// v0 = the object or 0.
void F_001A16A8(lifted::Context& c) {
  const u32 id = static_cast<u32>(static_cast<i32>(static_cast<i16>(Lo(c, kA0))));
  if (id - 1 > 254) {
    Set(c, kV0, 0);
    return;
  }
  const u32 owner_class = Lo(c, kA1), owner = Lo(c, kA2), data = Lo(c, kA3);
  const u32 position = Lo(c, kT0), angles = Lo(c, kT1), scale = Lo(c, kT2), spawn = Lo(c, kT3);
  const u32 spawn_word = R32(Sp(c));
  Frame frame(c, 16);
  CallSites sites(game::kSpawn + 8);
  CallArgs(c, sites.At(0), game::kAllocate1A19D0, {frame.Sp()});
  const u32 r = Lo(c, kV0);
  if (r == 0) {
    Set(c, kV0, 0);
    return;
  }
  // game::kDescriptorTable: gp-19732: address of the descriptor table
  const u32 d = R32(game::kDescriptorTable) + kRecordBytes * id;
  W8(r + kTag, R8(frame.Sp()));
  W16(r + kId, id);
  W8(r + kOwnerClass, owner_class);
  W8(r + kOwner, owner);
  W32(r + kData, data != 0 ? data : d + 24);
  W32(r + kSpawnWord, spawn_word);
  W32(r + kDescriptor, d);
  W32(r + kMount, 0);
  // The four copies, a call of its own each: field, source, site.
  const u32 copies[4][3] = {{kSpawnVector, spawn != 0 ? spawn : game::kDefaultVector, sites.At(1)},
                            {kPosition, position != 0 ? position : game::kDefaultVector, sites.At(2)},
                            {kAngles, angles != 0 ? angles : game::kDefaultVector, sites.At(3)},
                            {kScale, scale != 0 ? scale : game::kDefaultScale, sites.At(4)}};
  for (const auto& copy : copies) CallArgs(c, copy[2], game::kCopyQuadword, {r + copy[0], copy[1]});
  for (u32 at : {188u, 176u, 180u, 184u}) W32(r + at, kLevel);
  CallArgs(c, sites.At(5), game::kSpawnSetUp, {r});
  RunInit(c, sites.At(6), r, d);
  W32(r + kLife, R32(r + kLife) + 1);
  Set(c, kV0, r);
}

// Spawn at a mount point: a0 = id (1..254), a1/a2 = owner class and owner bytes, a3 = data
// block, t0 = mount record, t1 = spawn vector (0 = default), t2 = spawn word. v0 = the object or 0.
void F_001A1858(lifted::Context& c) {
  const u32 id = static_cast<u32>(static_cast<i32>(static_cast<i16>(Lo(c, kA0))));
  if (id - 1 >= 254) {
    Set(c, kV0, 0);
    return;
  }
  const u32 owner_class = Lo(c, kA1), owner = Lo(c, kA2), data = Lo(c, kA3);
  const u32 mount = Lo(c, kT0), spawn = Lo(c, kT1), spawn_word = Lo(c, kT2);
  Frame frame(c, 16);
  CallSites sites(game::kSpawnAtMount + 8);
  CallArgs(c, sites.Next(), game::kAllocate1A19D0, {frame.Sp()});
  const u32 r = Lo(c, kV0);
  if (r == 0) {
    Set(c, kV0, 0);
    return;
  }
  const u32 d = R32(game::kDescriptorTable) + kRecordBytes * id;
  W16(r + kId, id);
  W8(r + kTag, R8(frame.Sp()));
  W8(r + kOwnerClass, owner_class);
  W8(r + kOwner, owner);
  W32(r + kSpawnWord, spawn_word);
  W32(r + kMount, mount);
  W32(r + kData, data != 0 ? data : d + 24);
  W32(r + kDescriptor, d);
  CallArgs(c, sites.Next(), game::kCopyQuadword, {r + kSpawnVector, spawn != 0 ? spawn : game::kDefaultVector});
  CallArgs(c, sites.Next(), game::kMountSetUp, {r});
  W32(r + 172, kOne);
  W32(r + 188, kLevel);
  for (u32 at : {160u, 164u, 168u}) W32(r + at, kOne);
  for (u32 at : {176u, 180u, 184u}) W32(r + at, kLevel);
  RunInit(c, sites.Next(), r, d);
  Set(c, kV0, r);
}

// Per-frame pass: counts every live object's life down, frees those that run out and runs the
// others' two routines. v0 = the pass's duration in clock ticks (also stored in gp-18920).
void F_001A1A88(lifted::Context& c) {
  Frame frame(c, 16);
  CallSites sites(0x001A1A88 + 8);
  // game::kPassCount: gp-18924
  W32(game::kPassCount, 0);
  CallFrom(c, sites.Next(), game::kClock);
  const u32 start = Lo(c, kV0);
  const u32 first_site = sites.Next(), second_site = sites.Next();
  for (u32 slot = 0; slot < kSlots; ++slot) {
    const u32 r = game::kSceneObjects + kRecordBytes * slot;
    if (R8(r + kTag) == 0) continue;
    const i32 life = RS32(r + kLife);
    if (life <= 0) continue;
    W32(r + kLife, static_cast<u32>(life - 1));
    if (life - 1 == 0) {
      W8(r + kTag, 0);
      continue;
    }
    for (const auto& [field, site] : {std::pair{kFirstRoutine, first_site}, std::pair{kSecondRoutine, second_site}}) {
      const u32 routine = R32(r + field);
      if (routine == 0) continue;
      Set(c, kA0, r);
      Set(c, kV0, routine);
      CallFrom(c, site, routine);
    }
    W32(game::kPassCount, R32(game::kPassCount) + 1);
  }
  CallFrom(c, sites.Next(), game::kClock);
  const u32 duration = Lo(c, kV0) - start;
  // game::kPassDuration: gp-18920
  W32(game::kPassDuration, duration);
  Set(c, kV0, duration);
}

// Orientation of a direction: a0 = the output Vector4, a1 = a record whose words +32, +36, +40
// hold the direction (a Matrix4's row 2). Pitch, yaw, 0.0, 1.0.
void F_001A1600(lifted::Context& c) {
  const u32 out = Lo(c, kA0), m = Lo(c, kA1);
  const u32 x = R32(m + 32), y = R32(m + 36), z = R32(m + 40);
  Frame frame(c, 0);
  CallSites sites(game::kMatrixAngles + 8);
  // The inline square root never gives a value that is not a number, so F_002978D8 is not used.
  const u32 h = generated::FloatSqrt(generated::FloatAdd(generated::FloatMul(x, x), generated::FloatMul(z, z)));
  SetF(c, 0, generated::FloatNeg(y));
  SetF(c, 1, h);
  CallFrom(c, sites.Next(), game::kAtan2);
  const u32 pitch = c.fpr[0];
  SetF(c, 0, generated::FloatNeg(x));
  SetF(c, 1, generated::FloatNeg(z));
  CallFrom(c, sites.Next(), game::kAtan2);
  W32(out + 0, pitch);
  W32(out + 4, c.fpr[0]);
  W32(out + 12, kOne);
  W32(out + 8, 0);
}

// Random float in a range: f12 = low end, f13 = high end. f0 = low + (r & 127) * (high - low) / 127.
void F_001A1588(lifted::Context& c) {
  const u32 low = c.fpr[12];
  const u32 d = generated::FloatSub(c.fpr[13], low);
  if (generated::FloatValue(d) == 0.0f) {
    c.fpr[0] = low;
    return;
  }
  Frame frame(c, 0);
  const u32 k = RandomDraw(c, 0x001A1588 + 8) & 127;
  c.fpr[0] = generated::FloatAdd(generated::FloatDiv(generated::FloatMul(generated::FloatFromInt(k), d), k127), low);
}

// Timed entry of the descriptor: a0 = object. Made at the object's position when the
// descriptor's first parameter is above 0 and its lifetime is not 0; v0 = the entry number.
void F_001A1B48(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 d = R32(r + kDescriptor);
  if (!(generated::FloatValue(R32(d + 16)) > 0.0f)) return;
  const u32 life = R16(d + 12);
  if (life == 0) return;
  Frame frame(c, 0);
  SetF(c, 0, R32(d + 16));
  SetF(c, 1, R32(d + 144));
  SetF(c, 2, R32(d + 148));
  SetF(c, 3, R32(d + 152));
  CallArgs(c, game::kDescriptorEntry + 8, game::kTimedEntry, {3, 0, r + kPosition, life});
}

// Sound of the descriptor: a0 = object. Started at the object's position when the descriptor
// names one; v0 = what the sound routine returns.
void F_001A1D90(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 d = R32(r + kDescriptor);
  const u32 sound = R32(d + 112);
  if (sound == 0) return;
  Frame frame(c, 0);
  SetF(c, 0, R32(d + 120));
  CallArgs(c, game::kStartSound + 8, game::kSoundStart, {sound, R32(d + 116), r + kPosition});
}

// Effect keeper init: a0 = object. One effect of the descriptor's type at the object's
// position, angles and scale; with it the object lives and watches it.
void F_001A1B90(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 d = R32(r + kDescriptor);
  Frame frame(c, 16);
  const u32 e = SpawnEffect(c, 0x001A1B90 + 8, {R16(d + 2), 0, 0, r + kPosition, r + kAngles, r + kScale, 0, 0},
                            frame.Sp(), 0, 0);
  W32(r + kKept, e);
  if (e != 0) {
    W32(r + kLife, 2);
    W32(r + kFirstRoutine, game::kKeeperUpdate);
  } else {
    W32(r + kFirstRoutine, 0);
  }
}

// Effect keeper update: a0 = object. Alive while the effect's record is in use; on a release
// request ends the effect and marks the request handled.
void F_001A1C08(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 e = R32(r + kKept);
  if (e == 0) return;
  const u32 state = R16(r + kRelease);
  if (state == 1) {
    if (R16(e) != 0) {
      Frame frame(c, 0);
      CallArgs(c, game::kKeeperUpdate + 8, game::kEffectEnd, {e, 0});
    }
    W32(r + kLife, 2);
    W16(r + kRelease, 2);
    return;
  }
  if (state == 0 && R16(e) != 0) W32(r + kLife, 2);
}

// One-shot burst init: a0 = object. The descriptor's burst, its two single effects and its
// sound; then the object runs out with no routine. v0 = 1.
void F_001A1C88(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 d = R32(r + kDescriptor);
  Frame frame(c, 16);
  CallSites sites(0x001A1C88 + 8);
  const u32 burst_site = sites.At(0);
  if (R16(d + 2) != 0) {
    const u32 n = R16(d + 4);
    for (u32 i = 0; i < n; ++i) {
      SpawnEffect(c, burst_site,
                  {R16(d + 2), d + 32, R32(r + kSpawnWord), r + kPosition, r + kAngles, 0, 0,
                   static_cast<u32>(RS8(r + kOwnerClass))},
                  frame.Sp(), static_cast<u32>(RS8(r + kOwner)), R32(r + kData));
    }
  }
  // The two single effects, a call of its own each.
  for (const auto& [at, site] : {std::pair{8u, sites.At(1)}, std::pair{10u, sites.At(2)}}) {
    const u32 type = R16(d + at);
    if (type != 0) SpawnEffect(c, site, {type, 0, 0, r + kPosition, r + kAngles, 0, 0, 0}, frame.Sp(), 0, 0);
  }
  CallArgs(c, sites.At(3), game::kStartSound, {r});
  W32(r + kFirstRoutine, 0);
  W32(r + kLife, 1);
  W32(r + kSecondRoutine, 0);
  Set(c, kV0, 1);
}

// Descriptor burst: a0 = object. Copies +36, d+14 and d+6 into +192, +196, +200, then the
// descriptor's burst of effects.
void F_001A2048(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 d = R32(r + kDescriptor);
  Frame frame(c, 112);
  W32(r + kCopiedWord, R32(r + kSpawnWord));
  W32(r + kCopiedA, R16(d + 14));
  W32(r + kCopiedB, R16(d + 6));
  BurstEffects(c, game::kDescriptorBurst + 8, 0x001A20A0, r, d, frame.Sp());
}

// Effect carrier start: a0 = object. The descriptor's burst, two effects linked to the world
// matrix, the start sound; then the update at +16.
void F_001A1DB8(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 d = R32(r + kDescriptor);
  Frame frame(c, 112);
  CallSites sites(0x001A1DB8 + 8);
  CallArgs(c, sites.Next(), game::kDescriptorBurst, {r});
  const u32 spawn_site = sites.Next(), owner_site = sites.Next();
  for (u32 i = 0; i < 2; ++i) {
    lifted::LoopHead(c, 0x001A1DF0);
    const u32 type = R16(d + 8 + 2 * i);
    if (type == 0) continue;
    const u32 e = SpawnEffect(c, spawn_site, {type, 0, 0, 0, 0, 0, 0, 0}, frame.Sp(), 0, 0);
    CallArgs(c, owner_site, game::kEffectOwner, {e, r + kWorld});
    W32(r + kLinked + 4 * i, e);
  }
  CallArgs(c, sites.Next(), game::kStartSound, {r});
  W32(r + kLife, 2);
  W32(r + kFirstRoutine, game::kEffectCarrierUpdate);
  W32(r + kSecondRoutine, 0);
}

// Effect carrier update: a0 = object. While one of its two effects is in use, the world matrix
// is rebuilt (from the mount record or from its own placement) and the object stays alive.
void F_001A1E88(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 e1 = R32(r + kLinked), e2 = R32(r + kLinked + 4);
  bool carrying = false;
  if (e1 != 0 && R16(e1) != 0) {
    lifted::LoopHead(c, 0x001A1ED4);
    carrying = true;
  } else {
    if (e1 != 0) lifted::LoopHead(c, 0x001A1EBC);
    carrying = e2 != 0 && R16(e2) != 0;
  }
  if (!carrying) return;
  const u32 f20 = c.fpr[20], f21 = c.fpr[21];
  Frame frame(c, 128);
  CallSites sites(game::kEffectCarrierUpdate + 8);
  const u32 mount = R32(r + kMount);
  const u32 parent = mount != 0 ? R32(mount + kMountParent) : 0;
  if (parent != 0) {
    CallArgs(c, sites.At(0), game::kProduct, {r + kWorld, parent, mount});
    CallArgs(c, sites.At(1), game::kCopyQuadword, {r + kPosition, r + kTranslation});
    CallArgs(c, sites.At(2), game::kMatrixAngles, {r + kAngles, r + kWorld});
  } else {
    if (mount != 0) lifted::LoopHead(c, 0x001A1F14);
    OwnMatrix(c, sites.At(3), r, frame.Sp(), kCarrierAngleOffset, kCarrierAnglePeriod);
  }
  W32(r + kLife, 2);
  c.fpr[20] = f20;
  c.fpr[21] = f21;
}

// One-shot effect object: a0 = object. The descriptor burst (with its copies), the two single
// effects and the start sound; then no routine and a life of 1.
void F_001A20F8(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 d = R32(r + kDescriptor);
  Frame frame(c, 80);
  CallSites sites(0x001A20F8 + 8);
  CallArgs(c, sites.Next(), game::kDescriptorBurst, {r});
  SingleEffects(c, sites.Next(), 0x001A2120, r, d, frame.Sp());
  CallArgs(c, sites.Next(), game::kStartSound, {r});
  W32(r + kFirstRoutine, 0);
  W32(r + kLife, 1);
  W32(r + kSecondRoutine, 0);
}

// One-shot effect object, inline form: as F_001A20F8 without the copy of +36.
void F_001A23F8(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 d = R32(r + kDescriptor);
  Frame frame(c, 96);
  CallSites sites(0x001A23F8 + 8);
  W32(r + kCopiedA, R16(d + 14));
  W32(r + kCopiedB, R16(d + 6));
  BurstEffects(c, sites.Next(), 0x001A2448, r, d, frame.Sp());
  SingleEffects(c, sites.Next(), 0x001A2490, r, d, frame.Sp());
  const u32 sound = R32(d + 112);
  const u32 sound_site = sites.Next();
  if (sound != 0) {
    SetF(c, 0, R32(d + 120));
    CallArgs(c, sound_site, game::kSoundStart, {sound, R32(d + 116), r + kPosition});
  }
  W32(r + kFirstRoutine, 0);
  W32(r + kLife, 1);
  W32(r + kSecondRoutine, 0);
}

// Splitting object start: a0 = object. Its first effect; with it the start sound, the update and
// a life of the descriptor's frames (at least 2).
void F_001A2190(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 d = R32(r + kDescriptor);
  Frame frame(c, 64);
  CallSites sites(0x001A2190 + 8);
  W32(r + kCopiedA, R16(d + 14));
  W32(r + kCopiedB, R16(d + 6));
  const u32 e = SpawnEffect(c, sites.Next(),
                            {R16(d + 2), d + 32, r + kSpawnVector, r + kPosition, r + kAngles, 0, 0,
                             static_cast<u32>(RS8(r + kOwnerClass))},
                            frame.Sp(), static_cast<u32>(RS8(r + kOwner)), R32(r + kData));
  if (e == 0) return;
  W32(r + kSplitEffect, e);
  CallArgs(c, sites.Next(), game::kStartSound, {r});
  W32(r + kSecondRoutine, 0);
  W32(r + kFirstRoutine, game::kSplitUpdate);
  const u32 life = R16(d + 14);
  W32(r + kLife, life < 2 ? 2 : life);
}

// Splitting object update: a0 = object. On the object's last frame, while its effect lives, a
// burst of effects at the effect's position, aimed at random within a cone around the aim point,
// then the effect's end.
void F_001A2240(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 e = R32(r + kSplitEffect), d = R32(r + kDescriptor);
  if (R16(e) == 0) return;
  if (RS32(r + kLife) != 1) return;
  Frame frame(c, 192);
  const u32 sp = frame.Sp(), dir = sp + 16, shaken = sp + 32;
  CallSites sites(game::kSplitUpdate + 8);
  const u32 f20 = c.fpr[20];
  W32(sp + 176, f20);
  const u32 g = generated::FloatMul(R32(d + 20), R32(kSplitSpread));
  c.fpr[20] = g;
  CallArgs(c, sites.Next(), game::kVectorSub, {dir, r + kSpawnVector, e + kPosition});
  const u32 x = R32(dir), y = R32(dir + 4), z = R32(dir + 8);
  // The FPU's square root never gives a value that is not a number, so F_002978D8 is not used.
  const u32 l = generated::FloatSqrt(generated::FloatAdd(
      generated::FloatAdd(generated::FloatMul(x, x), generated::FloatMul(y, y)), generated::FloatMul(z, z)));
  const u32 inv = generated::FloatDiv(kOne, l);
  W32(dir + 8, generated::FloatMul(z, inv));
  W32(dir + 0, generated::FloatMul(x, inv));
  W32(dir + 4, generated::FloatMul(y, inv));
  const u32 shake_site = sites.Next(), cone_site = sites.Next(), add_site = sites.Next(), spawn_site = sites.Next();
  if (R16(d + 4) != 0) {
    u32 done = 0;
    do {
      lifted::LoopHead(c, 0x001A2340);
      c.fpr[12] = g;
      c.fpr[13] = g;
      CallArgs(c, shake_site, game::kScatter, {shaken, e + kAngles});
      c.fpr[12] = g;
      c.fpr[13] = g;
      CallArgs(c, cone_site, game::kCone, {r + kSpawnVector, dir});
      CallArgs(c, add_site, game::kAdd, {r + kSpawnVector, r + kSpawnVector, e + kPosition});
      SpawnEffect(c, spawn_site,
                  {R16(d + 2), d + 32, r + kSpawnVector, e + kPosition, shaken, 0, 0,
                   static_cast<u32>(RS8(r + kOwnerClass))},
                  sp, static_cast<u32>(RS8(r + kOwner)), R32(r + kData));
      ++done;
    } while (done < R16(d + 4));
  }
  CallArgs(c, sites.Next(), game::kEffectEnd, {e, 0});
  c.fpr[20] = f20;
}

// Counter object init: a0 = object. Both routines and a life of 2.
void F_001A3070(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  W32(r + kFirstRoutine, game::kCounterUpdate);
  W32(r + kLife, 2);
  W32(r + kSecondRoutine, game::kCounterEffect);
}

// Counter object update: advances the counter word modulo 16384.
void F_001A3098(lifted::Context& c) {
  (void)c;
  // game::kFrameCounter44140C: gp-0x4064
  const i32 n = RS32(game::kFrameCounter44140C) + 1;
  W32(game::kFrameCounter44140C, static_cast<u32>(n % 16384));
}

// Counter object's second routine: a0 = object. With the chance 984 / 32768 one effect of the
// descriptor's type at a copy of the object's placement.
void F_001A30C8(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  Frame frame(c, 208);
  const u32 sp = frame.Sp();
  W64(sp + 144, c.gpr[lifted::kS0]);
  W64(sp + 160, c.gpr[lifted::kS1]);
  W64(sp + 176, c.gpr[lifted::kS2]);
  W64(sp + 192, c.gpr[lifted::kRa]);
  CallSites sites(game::kCounterEffect + 8);
  if (SignedDraw(c, sites.Next()) % 32768 > 983) return;
  for (u32 i = 0; i < 128; i += 32) {
    lifted::LoopHead(c, 0x001A3120);
    StoreQuad(sp + 16 + i, LoadQuad(r + kPosition + i));
    StoreQuad(sp + 32 + i, LoadQuad(r + kPosition + 16 + i));
  }
  const u32 r2 = RandomDraw(c, sites.Next()) & 0xFFFF;
  const u32 f = R32(kCounterScale);
  W32(sp + 48, f);
  W32(sp + 52, f);
  W32(sp + 56, f);
  W32(sp + 60, kOne);
  const u32 half = 0x3F000000;  // 0.5
  const u32 scale = generated::FloatAdd(
      generated::FloatMul(generated::FloatDiv(generated::FloatFromInt(r2), 0x47800000 /* 65536.0 */), half), half);
  c.fpr[12] = scale;
  CallArgs(c, sites.Next(), game::kScale, {sp + 48, sp + 48});
  W32(sp + 64, kLevel);
  W32(sp + 68, 0x42C00000);  // 96.0
  W32(sp + 72, 0x42400000);  // 48.0
  W32(sp + 76, kLevel);
  // The two vectors just built are not handed on: t1 = t2 = 0.
  SpawnEffect(c, sites.Next(), {R16(R32(r + kDescriptor) + 2), 0, 0, sp + 16, sp + 32, 0, 0, 0}, sp, 0, 0);
}

// Effect pair init: a0 = object. The update and a life of 2.
void F_001A3978(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  W32(r + kLife, 2);
  W32(r + kFirstRoutine, game::kPairUpdate);
  W32(r + kSecondRoutine, 0);
}

// Effect pair update: a0 = object. Effects of the descriptor's types d+8 and d+10 at the
// object's position; v0 = the second one (0 when its type is 0).
void F_001A3998(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 d = R32(r + kDescriptor);
  Frame frame(c, 64);
  CallSites sites(game::kPairUpdate + 8);
  u32 result = 0;
  // The two effects, a call of its own each.
  for (const auto& [at, site] : {std::pair{8u, sites.At(0)}, std::pair{10u, sites.At(1)}}) {
    const u32 type = R16(d + at);
    result = type != 0 ? SpawnEffect(c, site, {type, 0, 0, r + kPosition, 0, 0, 0, 0}, frame.Sp(), 0, 0) : 0;
  }
  Set(c, kV0, result);
}

// Effect volley init: a0 = object. The count from the spawn record's +64 or the descriptor's
// d+4, the volley, then no routine and a life of 2.
void F_001A3A30(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  Frame frame(c, 32);
  const u32 record = R32(r + kSpawnWord);
  W32(r + kVolleyCount, record != 0 ? R32(record + 64) : R16(R32(r + kDescriptor) + 4));
  CallArgs(c, 0x001A3A30 + 8, game::kVolley, {r});
  W32(r + kFirstRoutine, 0);
  W32(r + kLife, 2);
  W32(r + kSecondRoutine, 0);
}

// The volley: a0 = object. +192 effects of the descriptor's type at the object's position, each
// with its own random angles.
void F_001A3A88(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  if (RS32(r + kVolleyCount) <= 0) return;
  Frame frame(c, 96);
  const u32 sp = frame.Sp();
  CallSites sites(game::kVolley + 8);
  const u32 angles_site = sites.Next(), spawn_site = sites.Next();
  i32 done = 0;
  do {
    lifted::LoopHead(c, 0x001A3AB8);
    CallArgs(c, angles_site, game::kRandomAngles, {sp + 16});
    const u32 d = R32(r + kDescriptor);
    SpawnEffect(c, spawn_site, {R16(d + 2), d + 32, 0, r + kPosition, sp + 16, 0, 0, 0}, sp, 0, 0);
    ++done;
  } while (done < RS32(r + kVolleyCount));
}

// Drifting object init: a0 = object. One effect of the descriptor's type and two random drift
// speeds scaled by its option block. v0 = 2, 0 without effect, or the effect when it has no
// option block.
void F_001A3B18(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 d = R32(r + kDescriptor);
  if (R16(d + 2) == 0) {
    Set(c, kV0, 0);
    return;
  }
  Frame frame(c, 80);
  W32(frame.Sp() + 64, c.fpr[20]);
  CallSites sites(0x001A3B18 + 8);
  const u32 e = SpawnEffect(c, sites.Next(),
                            // game::kStageData: gp-0x4d0c
                            {R16(d + 2), d + 32, 0, r + kPosition, r + kAngles, 0, R32(game::kStageData) + 0x795C0, 0},
                            frame.Sp(), 0, 0);
  if (e == 0) {
    Set(c, kV0, 0);
    return;
  }
  const u32 options = R32(e + 72);
  if (options == 0) {
    Set(c, kV0, e);
    return;
  }
  W32(r + kKept, e);
  const u32 u1 = generated::FloatDiv(generated::FloatFromInt(RandomDraw(c, sites.Next()) & 0xFFFF), k65536);
  W32(r + kDriftY, generated::FloatMul(R32(options + 4), u1));
  const u32 u2 = generated::FloatDiv(generated::FloatFromInt(RandomDraw(c, sites.Next()) & 0xFFFF), k65536);
  W32(r + kLife, 2);
  W32(r + kFirstRoutine, game::kDriftUpdate);
  W32(r + kSecondRoutine, 0);
  W32(r + kDriftX, generated::FloatMul(R32(options + 12), u2));
  Set(c, kV0, 2);
}

// Drifting object update: a0 = object. While its effect has 2 or more frames left, moves it by
// the two speeds and stays alive.
void F_001A3C08(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 e = R32(r + kKept);
  if (e == 0) return;
  if (R16(e + 8) < 2) return;
  W32(e + kPosition + 4, generated::FloatSub(R32(e + kPosition + 4), R32(r + kDriftY)));
  W32(r + kLife, 2);
  W32(e + kPosition, generated::FloatSub(R32(e + kPosition), R32(r + kDriftX)));
}

// Proximity burst init: a0 = object. Its main effect, the creation sound and the minimum life;
// v0 = that life, or 0 without effect.
void F_001A3C50(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 d = R32(r + kDescriptor);
  Frame frame(c, 80);
  CallSites sites(0x001A3C50 + 8);
  const u32 e = ProximityEffect(c, sites.Next(), r, d, r + kPosition, r + kAngles, frame.Sp());
  if (e == 0) {
    Set(c, kV0, 0);
    return;
  }
  W32(r + kSplitEffect, e);
  const u32 sound_site = sites.Next();
  if (RS32(d + 112) > 0) {
    SetF(c, 0, R32(d + 120));
    CallArgs(c, sound_site, game::kSoundStart, {R32(d + 112), R32(d + 116), r + kPosition});
  }
  W32(r + kSecondRoutine, 0);
  W32(r + kFirstRoutine, game::kProximityUpdate);
  const u32 n = R16(d + 14);
  const u32 life = n < 2 ? 2 : n;
  W32(r + kLife, life);
  Set(c, kV0, life);
}

// Proximity burst update: a0 = object. Once the main effect is nearer the body than the trigger
// distance and the minimum life is over, four burst effects at its position and its end;
// while it is far the object stays alive.
void F_001A3D08(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 e = R32(r + kSplitEffect), body = R32(r + kSpawnWord);
  if (RS16(e) == 0 || body == 0) return;
  const u32 d = R32(r + kDescriptor);
  Frame frame(c, 240);
  const u32 sp = frame.Sp();
  CallSites sites(game::kProximityUpdate + 8);
  CallArgs(c, sites.At(0), game::kCentre, {sp + 16, body});
  W32(sp + 64, e + kPosition);
  CallArgs(c, sites.At(1), game::kDistance, {sp + 16, e + kPosition});
  const u32 distance = c.fpr[0];
  const i32 life = RS32(r + kLife);
  const u32 copy_site = sites.At(2), add_site = sites.At(3), scale_copy_site = sites.At(4);
  const u32 scale_site = sites.At(5), spawn_site = sites.At(6);
  if (FloatAbove(R32(d + 20), distance)) {
    if (life > 1) return;
    W32(sp + 68, e + kAngles);
    for (u32 j = 0; j < 4; ++j) {
      lifted::LoopHead(c, 0x001A3DB0);
      CallArgs(c, copy_site, game::kCopyQuadword, {sp + 32, R32(sp + 68)});
      CallArgs(c, add_site, game::kAdd, {sp + 32, sp + 32, kBurstOffsets + 16 * j});
      // The main effect's scale times 0.75 is built but not handed on (t1 = 0).
      CallArgs(c, scale_copy_site, game::kCopyQuadword, {sp + 48, e + kScale});
      c.fpr[12] = 0x3F400000;  // 0.75
      CallArgs(c, scale_site, game::kScale, {sp + 48, sp + 48});
      const u32 n = ProximityEffect(c, spawn_site, r, d, R32(sp + 64), sp + 32, sp);
      if (n != 0) {
        const u32 options = R32(n + 72);
        W32(n + 20, R32(e + 20));
        W16(n + 64, R16(options + 34));
      }
    }
    CallArgs(c, sites.At(7), game::kEffectEnd, {e, 0});
    return;
  }
  if (life <= 1) W32(r + kLife, 2);
}

// Emitter start: a0 = object. The update, a life of 2, the descriptor's d+6 into +200 and no
// second routine, in that order.
void F_001A2518(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 n = R16(R32(r + kDescriptor) + 6);
  W32(r + kFirstRoutine, game::kEmitterUpdate);
  W32(r + kLife, 2);
  W32(r + kCopiedB, n);
  W32(r + kSecondRoutine, 0);
}

// Emitter update: a0 = object. Three steady particles and the glow; then, by scale x, the life
// renewed while 0 <= x <= the alive limit, and the burst once x reaches the burst threshold.
void F_001A2540(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  Frame frame(c, 0);
  CallSites sites(game::kEmitterUpdate + 8);
  CallArgs(c, sites.Next(), game::kSteadyParticles, {r});
  CallArgs(c, sites.Next(), game::kGlow, {r});
  const float x = generated::FloatValue(R32(r + kScale));
  // game::kAliveLimit: the emitter's largest scale x that keeps it alive
  const float limit = generated::FloatValue(R32(game::kAliveLimit));
  // game::kBurstThreshold: the emitter's scale x from which it bursts
  const float threshold = generated::FloatValue(R32(game::kBurstThreshold));
  const u32 burst_site = sites.Next();
  if (x < 0.0f) {
    if (!(x >= threshold)) return;
  } else if (!(x > limit)) {
    W32(r + kLife, 2);
    if (!(x >= threshold)) return;
  }
  CallArgs(c, burst_site, game::kEmitterBurst, {r});
}

// Steady particles: a0 = the emitter. Three of them.
void F_001A25C0(lifted::Context& c) { Particles(c, game::kSteadyParticles, 0x001A2648, Lo(c, kA0), 3, false); }

// Glow: a0 = the emitter. One effect of model 66 from a copy of the object's bytes 128..255
// scaled by 2.5 times scale x, and a one-frame timed entry at its position.
void F_001A28B8(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  Frame frame(c, 176);
  const u32 b = frame.Sp();
  CallSites sites(game::kGlow + 8);
  for (u32 j = 0; j < 128; j += 32) {
    lifted::LoopHead(c, 0x001A28E0);
    StoreQuad(b + j, LoadQuad(r + kPosition + j));
    StoreQuad(b + j + 16, LoadQuad(r + kPosition + j + 16));
  }
  W8(game::kEffectRequest + 4, 1);
  W8(game::kEffectRequest + 6, 72);
  W8(game::kEffectRequest + 5, 22);
  W8(game::kEffectRequest + 7, 0);
  W8(game::kEffectRequest + 8, 0);
  W8(game::kEffectRequest + 9, 0);
  W32(game::kEffectRequest, 66);
  const u32 x = R32(r + kScale);
  W32(b + 32, x);
  W32(b + 40, x);
  W32(b + 36, x);
  c.fpr[12] = k2_5;
  CallArgs(c, sites.Next(), game::kScale, {b + 32, b + 32});
  CallArgs(c, sites.Next(), game::kSpawnKind, {game::kEffectRequest, b});
  SetF(c, 0, generated::FloatMul(k20, R32(r + kScale)));
  SetF(c, 1, kLevel);
  SetF(c, 2, kLevel);
  SetF(c, 3, k160);
  CallArgs(c, sites.Next(), game::kTimedEntry, {3, 0, r + kPosition, 1});
}

// Emitter burst: a0 = the emitter. The descriptor's effect, 48 burst particles, sound 7 and a
// 30-frame timed entry at its position; v0 = the timed entry's result.
void F_001A29C0(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 d = R32(r + kDescriptor);
  Frame frame(c, 64);
  CallSites sites(game::kEmitterBurst + 8);
  SpawnEffect(c, sites.Next(),
              {R16(d + 2), d + 32, r + kSpawnVector, r + kPosition, r + kAngles, 0, 0,
               static_cast<u32>(RS8(r + kOwnerClass))},
              frame.Sp(), static_cast<u32>(RS8(r + kOwner)), R32(r + kData));
  CallArgs(c, sites.Next(), game::kBurstParticles, {r, 48});
  SetF(c, 0, k1800);
  CallArgs(c, sites.Next(), game::kSoundStart, {7, 0x0041007F, r + kPosition});
  SetF(c, 0, k35);
  SetF(c, 1, kLevel);
  SetF(c, 2, kLevel);
  SetF(c, 3, k160);
  CallArgs(c, sites.Next(), game::kTimedEntry, {3, 0, r + kPosition, 30});
}

// Burst particles: a0 = the emitter, a1 = their number (none below 1).
void F_001A2A78(lifted::Context& c) { Particles(c, game::kBurstParticles, 0x001A2B00, Lo(c, kA0), SLo(c, kA1), true); }

// Expanding burst init: a0 = object. The companion object, the first effect of the series at the
// object's position, the update with its random wait and radii while effects remain, the
// creation sound; then on into the descriptor's timed entry.
void F_001A2D48(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 d = R32(r + kDescriptor);
  Frame frame(c, 80);
  const u32 sp = frame.Sp();
  W64(sp + 16, c.gpr[lifted::kS0]);
  W64(sp + 32, c.gpr[lifted::kS1]);
  W64(sp + 48, c.gpr[lifted::kS2]);
  W64(sp + 64, c.gpr[lifted::kRa]);
  CallSites sites(0x001A2D48 + 8);
  W32(r + kSeriesLeft, R16(d + 4));
  const u32 companion_site = sites.Next();
  const u32 companion = R16(d + 6);
  if (companion != 0) {
    W32(sp + 0, 0);
    CallArgs(c, companion_site, game::kSpawn,
             {static_cast<u32>(static_cast<i32>(static_cast<i16>(companion))), static_cast<u32>(RS8(r + kOwnerClass)),
              static_cast<u32>(RS8(r + kOwner)), R32(r + kData), r + kPosition, r + kAngles, 0, 0});
  }
  const u32 effect_site = sites.Next(), wait_site = sites.Next();
  if (RS32(r + kSeriesLeft) > 0) {
    SeriesEffect(c, effect_site, r, d, r + kPosition, sp);
    W32(r + kSeriesLeft, R32(r + kSeriesLeft) - 1);
    if (RS32(r + kSeriesLeft) <= 0) {
      W32(r + kFirstRoutine, 0);
      W32(r + kLife, 2);
    } else {
      W32(r + kFirstRoutine, game::kSeriesUpdate);
      W32(r + kLife, RandomWait(c, wait_site, d) + 2);
      const u32 radius = R32(d + 128);
      W32(r + kSeriesRadius, radius);
      W32(r + kSeriesStep, generated::FloatMul(radius, R32(d + 20)));
    }
  } else {
    W32(r + kFirstRoutine, 0);
    W32(r + kLife, 2);
  }
  W32(r + kSecondRoutine, 0);
  const u32 sound_site = sites.Next();
  const u32 sound = R32(d + 112);
  if (sound != 0) {
    SetF(c, 0, R32(d + 120));
    CallArgs(c, sound_site, game::kSoundStart, {sound, R32(d + 116), r + kPosition});
  }
  frame.Leave();
  Set(c, kA0, r);
  lifted::TailCall(c, game::kDescriptorEntry);
}

// Expanding burst update: a0 = object. On the visit that finds its life at 1: the next effect at
// the current radius in a random direction from the 5 x 5 x 5 grid around the position; while
// more remain, a new wait and the next radius and step.
void F_001A2EA0(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  if (RS32(r + kLife) != 1) return;
  const u32 d = R32(r + kDescriptor);
  Frame frame(c, 112);
  const u32 sp = frame.Sp(), v = sp + 16;
  W32(sp + 96, c.fpr[20]);
  W32(sp + 104, c.fpr[21]);
  CallSites sites(game::kSeriesUpdate + 8);
  // The three draws, a call of its own each: x, y, z.
  const u32 draw_sites[] = {sites.At(0), sites.At(1), sites.At(2)};
  for (u32 i = 0; i < 3; ++i) {
    const i32 k = SignedDraw(c, draw_sites[i]) % 81920 / 16384;
    W32(v + 4 * i, generated::FloatMul(generated::FloatSub(generated::FloatFromInt(static_cast<u32>(k)), k2), kHalf));
  }
  W32(v + 12, kOne);
  CallArgs(c, sites.At(3), game::kNormalise, {v, v});
  c.fpr[12] = R32(r + kSeriesRadius);
  CallArgs(c, sites.At(4), game::kScale, {v, v});
  CallArgs(c, sites.At(5), game::kAdd, {v, v, r + kPosition});
  SeriesEffect(c, sites.At(6), r, d, v, sp);
  W32(r + kSeriesLeft, R32(r + kSeriesLeft) - 1);
  const u32 wait_site = sites.At(7);
  if (RS32(r + kSeriesLeft) <= 0) return;
  W32(r + kLife, RandomWait(c, wait_site, d) + 2);
  const u32 step = R32(r + kSeriesStep);
  W32(r + kSeriesRadius, generated::FloatAdd(R32(r + kSeriesRadius), step));
  W32(r + kSeriesStep, generated::FloatMul(R32(d + 20), step));
}

// Body-following burst init: a0 = object. The spawn record's bytes +64..+95 into +192..+223;
// the update, a life of the record's lifetime, no second routine.
void F_001A3218(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 record = R32(r + kSpawnWord);
  for (u32 i = 0; i < 32; ++i) W8(r + kBody + i, R8(record + 64 + i));
  W32(r + kFirstRoutine, game::kFollowUpdate);
  W32(r + kLife, R32(r + kBodyLife));
  W32(r + kSecondRoutine, 0);
}

// Body-following burst update: a0 = object. Position and angles from the body; children,
// object 22 and sound 16 at set counts; on the last update the closing sequence.
void F_001A3278(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  Frame frame(c, 64);
  CallSites sites(game::kFollowUpdate + 8);
  const u32 b = R32(r + kBody);
  CallArgs(c, sites.At(0), game::kCopyQuadword, {r + kPosition, b + 16});
  CallArgs(c, sites.At(1), game::kCopyQuadword, {r + kAngles, b + 32});
  const i32 count = RS32(r + kLife);
  if (count == 1) {
    SetF(c, 0, kMinus4);
    CallArgs(c, sites.At(2), game::kChildThrow, {r});
    CallArgs(c, sites.At(3), game::kSpray, {r, 4});
    CallArgs(c, sites.At(4), game::kObjectSpawn, {22, r + kPosition, 12});
    SetF(c, 0, k500);
    CallArgs(c, sites.At(5), game::kSoundStart, {35, 0x3C007F, r + kPosition});
    SetF(c, 0, generated::FloatMul(R32(r + kScale), k20));
    SetF(c, 1, kLevel);
    SetF(c, 2, k96);
    SetF(c, 3, k48);
    CallArgs(c, sites.At(6), game::kTimedEntry, {3, 0, r + kPosition, 64});
    return;
  }
  const u32 throw_site = sites.At(7), object_site = sites.At(8), sound_site = sites.At(9);
  if (count % 15 == 0) {
    SetF(c, 0, k2);
    CallArgs(c, throw_site, game::kChildThrow, {r});
    CallArgs(c, object_site, game::kObjectSpawn, {22, r + kPosition, 6});
  }
  if (RS32(r + kLife) % 60 == 0) {
    SetF(c, 0, k500);
    CallArgs(c, sound_site, game::kSoundStart, {16, 0x3C0050, r + kPosition});
  }
}

// Child throw: a0 = object, f12 > 0: at a random point on the body, else at its centre. The
// child of the descriptor's id d+6 is spawned there with the object's angles.
void F_001A33F0(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 choice = c.fpr[12];
  Frame frame(c, 208);
  const u32 sp = frame.Sp(), p = sp + 16;
  CallSites sites(game::kChildThrow + 8);
  for (u32 j = 0; j < 128; j += 32) {
    lifted::LoopHead(c, 0x001A3418);
    StoreQuad(p + j, LoadQuad(r + kPosition + j));
    StoreQuad(p + j + 16, LoadQuad(r + kPosition + j + 16));
  }
  // The local copy of the scale is multiplied by |f12| (ABS.S clears the sign bit) but is not
  // handed on.
  const u32 magnitude = choice & 0x7FFFFFFF;
  for (u32 at : {32u, 36u, 40u}) W32(p + at, generated::FloatMul(R32(p + at), magnitude));
  const u32 point_site = sites.Next();
  CallArgs(c, point_site, generated::FloatValue(choice) > 0.0f ? game::kBodyPoint : game::kBodyMiddle, {r, p});
  const u32 id = R16(R32(r + kDescriptor) + 6);
  if (id == 0) return;
  W32(sp + 0, 0);
  CallArgs(c, sites.Next(), game::kSpawn,
           {static_cast<u32>(static_cast<i32>(static_cast<i16>(id))), 0, 0, 0, p, p + 16, 0, 0});
}

// The empty routine.
void F_001A34D8(lifted::Context&) {}

// Burst effect spray: a0 = object, a1 = count (64-bit). Each effect of model 65, kind 20 at its
// own random point on the body, with random scale and angles, from a copy of the object's
// bytes 128..255.
void F_001A34E0(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const i64 n = static_cast<i64>(c.gpr[kA1]);
  if (n <= 0) return;
  Frame frame(c, 336);
  const u32 l = frame.Sp();
  CallSites sites(game::kSpray + 8);
  const u32 point_site = sites.Next(), draw_sites[4] = {sites.Next(), sites.Next(), sites.Next(), sites.Next()};
  const u32 scale_site = sites.Next(), create_site = sites.Next();
  const u32 high = R32(kSprayHigh), low = R32(kSprayLow), step_low = R32(kSprayStepLow);
  const u32 scale_base = R32(kSprayScale);
  for (i64 i = 0; i < n; ++i) {
    lifted::LoopHead(c, 0x001A3570);
    for (u32 j = 0; j < 128; j += 32) {
      lifted::LoopHead(c, 0x001A3578);
      StoreQuad(l + j, LoadQuad(r + kPosition + j));
      StoreQuad(l + j + 16, LoadQuad(r + kPosition + j + 16));
    }
    W32(game::kEffectRequest, 65);
    W8(game::kEffectRequest + 4, 2);
    W8(game::kEffectRequest + 5, 20);
    W8(game::kEffectRequest + 6, 72);
    W8(game::kEffectRequest + 7, 0);
    W8(game::kEffectRequest + 8, 0);
    W8(game::kEffectRequest + 9, 0);
    CallArgs(c, point_site, game::kBodyPoint, {r, l});
    const u32 f5 = RandomFraction(c, draw_sites[0]);
    SetF(c, 0, generated::FloatMul(generated::FloatAdd(generated::FloatMul(f5, scale_base), scale_base), k10));
    CallArgs(c, scale_site, game::kScale, {l + 32, l + 32});
    W32(l + 16, generated::FloatMul(R32(kSprayRangeX), RandomFraction(c, draw_sites[1])));
    const u32 f7 = RandomFraction(c, draw_sites[2]);
    W32(l + 24, 0);
    W32(l + 28, kOne);
    W32(l + 20, generated::FloatSub(high, generated::FloatMul(R32(kSprayRangeY), f7)));
    const u32 x = R32(l + 16);
    if (FloatAbove(x, high)) {
      W32(l + 16, generated::FloatSub(x, R32(kSprayRangeY)));
    } else if (FloatBelow(x, low)) {
      W32(l + 16, generated::FloatSub(x, step_low));
    }
    const u32 y = R32(l + 20);
    if (FloatAbove(y, high)) {
      W32(l + 20, generated::FloatSub(y, R32(kSprayStepY)));
    } else if (FloatBelow(y, low)) {
      W32(l + 20, generated::FloatSub(y, step_low));
    }
    W32(l + 52, k64);
    W32(l + 56, k16);
    W32(l + 64, 22);
    W32(l + 48, kLevel);
    W32(l + 60, kLevel);
    W32(l + 68, 1);
    W32(l + 72, 0);
    W32(l + 76, 1);
    const u32 f8 = RandomFraction(c, draw_sites[3]);
    W32(l + 100, generated::FloatDiv(R32(l + 60), generated::FloatFromInt(R32(l + 64))));
    W32(l + 104, 0);
    W32(l + 96, generated::FloatAdd(R32(kSprayValueBase), generated::FloatMul(R32(kSprayValueRange), f8)));
    CallArgs(c, create_site, game::kSpawnKind, {game::kEffectRequest, l});
  }
}

// Group spawner: a0 = source record, a1 = count (64-bit). That many objects of id 11 at the
// source's position and angles.
void F_001A37B8(lifted::Context& c) {
  const u32 source = Lo(c, kA0);
  const i64 n = static_cast<i64>(c.gpr[kA1]);
  if (n <= 0) return;
  Frame frame(c, 64);
  const u32 site = 0x001A37B8 + 8;
  for (i64 i = 0; i < n; ++i) {
    lifted::LoopHead(c, 0x001A37D8);
    W32(frame.Sp(), 0);
    CallArgs(c, site, game::kSpawn, {11, 0, 0, 0, source + kPosition, source + kAngles, 0, 0});
  }
}

// Random point on the followed body: a0 = object, a1 = output Vector4 (x, y, z written). Four
// draws: the sine-table index, then x, y and z.
void F_001A3820(lifted::Context& c) {
  const u32 r = Lo(c, kA0), v = Lo(c, kA1);
  const u32 b = R32(r + kBody);
  Frame frame(c, 96);
  CallSites sites(game::kBodyPoint + 8);
  const u32 at = game::kSineTable + 4 * static_cast<u32>(SignedDraw(c, sites.Next()) % 4096);
  const u32 fx = RandomFraction(c, sites.Next());
  W32(v + 0, generated::FloatMul(R32(at), generated::FloatMul(fx, R32(b + 212))));
  const u32 fy = RandomFraction(c, sites.Next());
  W32(v + 4, generated::FloatMul(generated::FloatNeg(R32(b + 216)), fy));
  const u32 fz = RandomFraction(c, sites.Next());
  W32(v + 8, generated::FloatMul(R32(at + 4096), generated::FloatMul(fz, R32(b + 212))));
  SetF(c, 0, kHalf);
  CallArgs(c, sites.Next(), game::kScale, {v, v});
  frame.Leave();
  PutArgs(c, {v, v, b + 16});
  lifted::TailCall(c, game::kAdd);
}

// Centre of the followed body: a0 = object, a1 = output Vector4 (x, y, z written).
void F_001A3940(lifted::Context& c) {
  const u32 r = Lo(c, kA0), v = Lo(c, kA1);
  const u32 b = R32(r + kBody);
  W32(v + 0, 0);
  W32(v + 8, 0);
  W32(v + 4, generated::FloatMul(generated::FloatNeg(R32(b + 216)), kHalf));
  PutArgs(c, {v, v, b + 16});
  lifted::TailCall(c, game::kAdd);
}

// Fixed one-shot effect: a0 = object. An effect of model 34, kind 11 from a copy of the object's
// bytes 128..255 with 48, 96, 128, 128 at +176..+188, and sound 20 at the copy's position; then
// no routine and a life of 1.
void F_001A4458(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  Frame frame(c, 160);
  const u32 b = frame.Sp();
  CallSites sites(0x001A4458 + 8);
  for (u32 j = 0; j < 128; j += 16) StoreQuad(b + j, LoadQuad(r + kPosition + j));
  W32(r + kFirstRoutine, 0);
  W32(r + kSecondRoutine, 0);
  W32(game::kEffectRequest, 34);
  W8(game::kEffectRequest + 4, 1);
  W8(game::kEffectRequest + 5, 11);
  W8(game::kEffectRequest + 6, 72);
  W8(game::kEffectRequest + 7, 0);
  W8(game::kEffectRequest + 8, R8(r + kOwnerClass));
  W8(game::kEffectRequest + 9, R8(r + kOwner));
  W32(b + 48, k48);
  W32(b + 52, k96);
  W32(b + 56, kLevel);
  W32(b + 60, kLevel);
  CallArgs(c, sites.Next(), game::kEffectFromRequest, {game::kEffectRequest, b, R32(r + kData)});
  SetF(c, 0, R32(kFixedSoundRange));
  CallArgs(c, sites.Next(), game::kSoundStart, {20, 0x3C0050, b});
  W32(r + kLife, 1);
}

// Model effect with sound: a0 = object. An effect of model 1, kind 30 from the object's bytes
// 128..255, then sound 8 at its position; no routine and a life of 1. v0 = the sound's result.
void F_001A4980(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  Frame frame(c, 16);
  CallSites sites(0x001A4980 + 8);
  W32(r + kFirstRoutine, 0);
  W32(r + kSecondRoutine, 0);
  W8(game::kEffectRequest + 5, 30);
  W8(game::kEffectRequest + 6, 68);
  W32(game::kEffectRequest, 1);
  W8(game::kEffectRequest + 4, 1);
  W8(game::kEffectRequest + 7, 0);
  W8(game::kEffectRequest + 8, R8(r + kOwnerClass));
  W8(game::kEffectRequest + 9, R8(r + kOwner));
  CallArgs(c, sites.Next(), game::kEffectFromRequest, {game::kEffectRequest, r + kPosition, R32(r + kData)});
  SetF(c, 0, k300);
  CallArgs(c, sites.Next(), game::kSoundStart, {8, 0x3C0050, r + kPosition});
  W32(r + kLife, 1);
}

// Descriptor effect: a0 = object. An effect of the type d+2 at the object's position and angles;
// no routine and a life of 1. v0 = the effect or 0.
void F_001A4BB0(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  Frame frame(c, 16);
  const u32 type = R16(R32(r + kDescriptor) + 2);
  const u32 e = SpawnEffect(c, 0x001A4BB0 + 8, {type, 0, 0, r + kPosition, r + kAngles, 0, 0, 0}, frame.Sp(), 0, 0);
  W32(r + kFirstRoutine, 0);
  W32(r + kLife, 1);
  W32(r + kSecondRoutine, 0);
  Set(c, kV0, e);
}

// Emitter with closing burst, start: a0 = object. Its first effect at the object's position and
// angles; with it the start sound, the update and a life of d+14 (at least 2).
void F_001A4C10(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 d = R32(r + kDescriptor);
  Frame frame(c, 16);
  CallSites sites(0x001A4C10 + 8);
  const u32 e = SpawnEffect(c, sites.Next(),
                            {R16(d + 2), d + 32, 0, r + kPosition, r + kAngles, 0, 0,
                             static_cast<u32>(RS8(r + kOwnerClass))},
                            frame.Sp(), static_cast<u32>(RS8(r + kOwner)), R32(r + kData));
  if (e == 0) return;
  W32(r + kClosingFirst, e);
  const u32 sound_site = sites.Next();
  if (RS32(d + 112) > 0) {
    SetF(c, 0, R32(d + 120));
    CallArgs(c, sound_site, game::kSoundStart, {R32(d + 112), R32(d + 116), r + kPosition});
  }
  W32(r + kSecondRoutine, 0);
  W32(r + kFirstRoutine, game::kClosingUpdate);
  const u32 n = R16(d + 14);
  W32(r + kLife, n < 2 ? 2 : n);
}

// Emitter with closing burst, update: a0 = object. With 49 frames of life or fewer left, four
// effects of the type d+14 at the first effect's position, each with the descriptor's sound.
void F_001A4CC8(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  if (RS32(r + kLife) > 49) return;
  const u32 e = R32(r + kClosingFirst);
  Frame frame(c, 16);
  CallSites sites(game::kClosingUpdate + 8);
  const u32 effect_site = sites.Next(), sound_site = sites.Next();
  for (u32 i = 0; i < 4; ++i) {
    const u32 d = R32(r + kDescriptor);
    SpawnEffect(c, effect_site,
                {R16(d + 14), d + 32, 0, e + kPosition, 0, 0, 0, static_cast<u32>(RS8(r + kOwnerClass))},
                frame.Sp(), static_cast<u32>(RS8(r + kOwner)), R32(r + kData));
    if (RS32(d + 112) > 0) {
      SetF(c, 0, R32(d + 120));
      CallArgs(c, sound_site, game::kSoundStart, {R32(d + 112), R32(d + 116), e + kPosition});
    }
  }
}

// Spawn burst: a0 = object. The effects d+2, d+8, d+10 and the object d+6 at the object's
// position and angles; then no routine and a life of 1.
void F_001A51A0(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 d = R32(r + kDescriptor);
  Frame frame(c, 16);
  CallSites sites(0x001A51A0 + 8);
  // The three effects, a call of its own each.
  for (const auto& [at, site] : {std::pair{2u, sites.At(0)}, std::pair{8u, sites.At(1)}, std::pair{10u, sites.At(2)}})
    CallArgs(c, site, game::kEffectAt, {R16(d + at), r + kPosition, r + kAngles});
  CallArgs(c, sites.At(3), game::kObjectAtAngles, {R16(d + 6), r + kPosition, r + kAngles});
  W32(r + kFirstRoutine, 0);
  W32(r + kLife, 1);
  W32(r + kSecondRoutine, 0);
}

// Effect-trio holder: a0 = object. The effects d+2, d+8, d+10 linked to the world matrix, kept
// in +192, +196, +200; then the update and a life of 2.
void F_001A5238(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 d = R32(r + kDescriptor);
  Frame frame(c, 16);
  CallSites sites(0x001A5238 + 8);
  const u32 first = R16(d + 2);
  const u32 spawn_site = sites.At(0), owner_site = sites.At(1);
  if (first != 0) {
    const u32 e = SpawnEffect(c, spawn_site,
                              {first, d + 32, r, 0, 0, 0, d + 144, static_cast<u32>(RS8(r + kOwnerClass))},
                              frame.Sp(), static_cast<u32>(RS8(r + kOwner)), 0);
    CallArgs(c, owner_site, game::kEffectOwner, {e, r + kWorld});
    W32(r + kTrio, e);
  }
  // The effects d+8 and d+10, their spawn and link calls of their own.
  const u32 trio_sites[2][2] = {{sites.At(2), sites.At(3)}, {sites.At(4), sites.At(5)}};
  for (u32 k = 0; k < 2; ++k) {
    const u32 site = trio_sites[k][0], link_site = trio_sites[k][1];
    const u32 type = R16(d + 8 + 2 * k);
    if (type == 0) continue;
    const u32 e = SpawnEffect(c, site, {type, 0, 0, 0, 0, 0, 0, 0}, frame.Sp(), 0, 0);
    CallArgs(c, link_site, game::kEffectOwner, {e, r + kWorld});
    W32(r + kTrio + 4 + 4 * k, e);
  }
  W32(r + kLife, 2);
  W32(r + kFirstRoutine, game::kTrioUpdate);
  W32(r + kSecondRoutine, 0);
}

// Periodic emitter start: a0 = object. Body and lifetime from the spawn record when there is
// one; a life of the lifetime (2 when none or negative); the update. v0 = the update's address.
void F_001A4558(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 record = R32(r + kSpawnWord);
  if (record != 0) {
    W32(r + kBody, R32(record + 64));
    W32(r + kBodyLife, R32(record + 68));
    const i32 life = RS32(record + 68);
    W32(r + kLife, life >= 0 ? static_cast<u32>(life) : 2);
  } else {
    W32(r + kLife, 2);
  }
  W32(r + kSecondRoutine, 0);
  W32(r + kFirstRoutine, game::kPeriodicUpdate);
  Set(c, kV0, game::kPeriodicUpdate);
}

// Periodic emitter update: a0 = object. One effect on every tenth game frame; an unlimited
// emitter renews its life until it is released. v0 = 2, or the lifetime of a timed emitter.
void F_001A45A0(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  Frame frame(c, 16);
  if (R32(game::kFrameCounter) % 10 == 0) CallArgs(c, game::kPeriodicUpdate + 8, game::kEmission, {r, 1});
  if (R32(r + kSpawnWord) != 0 && RS32(r + kBodyLife) >= 0) {
    Set(c, kV0, R32(r + kBodyLife));
    return;
  }
  if (R16(r + kRelease) != 1) W32(r + kLife, 2);
  Set(c, kV0, 2);
}

// Periodic emission: a0 = object, a1 = count (64-bit). Each effect of the type d+2 at a random
// point near the body with random pitch and yaw, its local scale doubled and 128.0 in +176..+188.
void F_001A4618(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const i64 n = static_cast<i64>(c.gpr[kA1]);
  if (n < 1) return;
  const u32 d = R32(r + kDescriptor);
  Frame frame(c, 96);
  const u32 sp = frame.Sp(), position = sp + 16, angles = sp + 32, scale = sp + 48, level = sp + 64;
  CallSites sites(game::kEmission + 8);
  const u32 point_site = sites.Next(), pitch_site = sites.Next(), yaw_site = sites.Next();
  const u32 scale_site = sites.Next(), spawn_site = sites.Next();
  const u32 k = kEmitConstants;
  for (i64 i = 0; i < n; ++i) {
    CallArgs(c, point_site, game::kNearPoint, {r, position});
    W32(angles + 0, generated::FloatSub(R32(k + 12), generated::FloatMul(R32(k + 8), RandomFraction(c, pitch_site))));
    const u32 yaw_fraction = RandomFraction(c, yaw_site);
    W32(angles + 8, 0);
    W32(angles + 12, kOne);
    W32(angles + 4, generated::FloatSub(R32(k + 4), generated::FloatMul(R32(k), yaw_fraction)));
    const u32 pitch = R32(angles + 0);
    u32 step = 0;
    if (FloatAbove(pitch, R32(k + 4))) {
      step = R32(k);
    } else if (FloatBelow(pitch, R32(k + 16))) {
      step = R32(k + 20);
    }
    W32(angles + 0, generated::FloatSub(pitch, step));
    SetF(c, 0, k2);
    CallArgs(c, scale_site, game::kScale, {scale, scale});
    const u32 type = R16(d + 2);
    for (u32 at = 0; at < 16; at += 4) W32(level + at, kLevel);
    SpawnEffect(c, spawn_site, {type, d + 32, 0, position, angles, scale, level, 0}, sp, 0, 0);
  }
}

// Random point near the body: a0 = object, a1 = output Vector4 (x, y, z written). Four draws:
// the sine-table index, then x, y and z; without a body a box of 2.5 around the object.
void F_001A47A0(lifted::Context& c) {
  const u32 r = Lo(c, kA0), v = Lo(c, kA1);
  Frame frame(c, 64);
  CallSites sites(game::kNearPoint + 8);
  const u32 at = game::kSineTable + 4 * static_cast<u32>(SignedDraw(c, sites.Next()) % 4096);
  const u32 b = R32(r + kBody);
  const u32 x_site = sites.Next(), y_site = sites.Next(), z_site = sites.Next();
  const u32 box_x_site = sites.Next(), box_y_site = sites.Next(), box_z_site = sites.Next();
  if (b != 0) {
    W32(v + 0, generated::FloatMul(R32(at), generated::FloatMul(R32(b + 212), RandomFraction(c, x_site))));
    W32(v + 4, generated::FloatMul(generated::FloatNeg(R32(b + 216)), RandomFraction(c, y_site)));
    W32(v + 8, generated::FloatMul(R32(at + 4096), generated::FloatMul(R32(b + 212), RandomFraction(c, z_site))));
  } else {
    W32(v + 0, generated::FloatMul(k5, RandomFraction(c, box_x_site)));
    W32(v + 4, generated::FloatMul(kMinus5, RandomFraction(c, box_y_site)));
    W32(v + 8, generated::FloatMul(k5, RandomFraction(c, box_z_site)));
  }
  SetF(c, 0, kHalf);
  CallArgs(c, sites.Next(), game::kScale, {v, v});
  CallArgs(c, sites.Next(), game::kAdd, {v, v, b != 0 ? b + 16 : r + kPosition});
}

// Staged object start: a0 = object. The effect d+2, the update with a life of d+14 + 1, the
// descriptor's sound and timed entry, and the follow-up object d+6.
void F_001A4A28(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 d = R32(r + kDescriptor);
  Frame frame(c, 16);
  CallSites sites(0x001A4A28 + 8);
  const u32 owner_class = static_cast<u32>(RS8(r + kOwnerClass)), owner = static_cast<u32>(RS8(r + kOwner));
  const u32 effect_site = sites.Next();
  const u32 type = R16(d + 2);
  if (type != 0) {
    SpawnEffect(c, effect_site, {type, d + 32, 0, r + kPosition, r + kAngles, 0, 0, owner_class}, frame.Sp(), owner,
                R32(r + kData));
  }
  W32(r + kFirstRoutine, game::kStagedUpdate);
  W32(r + kLife, R16(d + 14) + 1);
  CallArgs(c, sites.Next(), game::kStartSound, {r});
  CallArgs(c, sites.Next(), game::kDescriptorEntry, {r});
  const i32 id = RS16(d + 6);
  if (id == 0) return;
  W32(frame.Sp(), 0);
  CallArgs(c, sites.Next(), game::kSpawn,
           {static_cast<u32>(id), static_cast<u32>(RS8(r + kOwnerClass)), static_cast<u32>(RS8(r + kOwner)),
            R32(r + kData), r + kPosition, r + kAngles, 0, 0});
}

// Staged object update: a0 = object. At the clock d+14 the later effects; the first of them on
// at the clocks d+32 and d+34, off otherwise; the object ends one update after d+34.
void F_001A4AF0(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 d = R32(r + kDescriptor);
  Frame frame(c, 16);
  CallSites sites(game::kStagedUpdate + 8);
  const u32 clock = R32(r + kStageClock);
  const u32 later_site = sites.Next(), on_site = sites.Next(), off_site = sites.Next();
  if (clock == R16(d + 14)) CallArgs(c, later_site, game::kLaterEffects, {r});
  const u32 e = R32(r + kKept);
  if (e != 0 && R16(e) != 0) {
    if (clock == R16(d + 32) || clock == R16(d + 34)) {
      CallArgs(c, on_site, game::kSwitchOn, {e});
      W32(r + kLife, 2);
    } else {
      CallArgs(c, off_site, game::kSetContactMode, {e, 0});
      if (clock != R16(d + 34) + 1) W32(r + kLife, 2);
    }
  } else {
    W32(r + kLife, 2);
  }
  W32(r + kStageClock, clock + 1);
}

// Phase object start: a0 = object. Without a mount record a life of 0 and nothing else; else the
// update, a life of 2 and the main effect (through the shared main-effect routine).
void F_001A3EA0(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  if (R32(r + kMount) == 0) {
    W32(r + kLife, 0);
    return;
  }
  W32(r + kLife, 2);
  W32(r + kFirstRoutine, game::kPhaseUpdate);
  W32(r + kSecondRoutine, 0);
  PutArgs(c, {r, r});
  lifted::TailCall(c, game::kMainEffect);
}

// Phase object update: a0 = object. The world matrix; in the phase state, while the phase value
// is in [0, 1), the life renewed, a descriptor burst below the threshold d+20 and the main
// effect blended; out of range the switch to the closing state; then the phase step.
void F_001A3ED0(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 d = R32(r + kDescriptor);
  Frame frame(c, 176);
  CallSites sites(game::kPhaseUpdate + 8);
  MountedMatrix(c, sites.At(0), r, frame.Sp() + 16, kPhaseWrap);
  const u32 burst_site = sites.At(8), blend_site = sites.At(9), closing_site = sites.At(10);
  const i32 state = RS32(r + kState);
  if (state == 0) {
    const u32 p = R32(r + kScale);
    if (PhaseOut(p)) {
      W32(r + kState, 1);
      W32(r + kLife, R16(d + 14) + 2);
    } else {
      W32(r + kLife, 2);
      if (FloatAbove(R32(d + 20), p)) CallArgs(c, burst_site, game::kOneBurst, {r});
      CallArgs(c, blend_site, game::kMainBlend, {r});
    }
  } else if (state == 1) {
    ClosingEffect(c, closing_site, r, d, frame.Sp());
  }
  W32(r + kScale, generated::FloatSub(R32(r + kScale), R32(kPhaseStep)));
}

// Frame-counter object start: a0 = object. Without a mount record a life of 0 and nothing else;
// else the update, the main effect d+2 linked to the world matrix, and a life of 2.
void F_001A4160(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  if (R32(r + kMount) == 0) {
    W32(r + kLife, 0);
    return;
  }
  const u32 d = R32(r + kDescriptor);
  Frame frame(c, 64);
  CallSites sites(0x001A4160 + 8);
  W32(r + kSecondRoutine, 0);
  W32(r + kFirstRoutine, game::kFrameUpdate);
  const u32 e = SpawnEffect(c, sites.Next(), {R16(d + 2), 0, 0, 0, 0, 0, d + 144, 0}, frame.Sp(), 0, 0);
  const u32 owner_site = sites.Next();
  if (e != 0) CallArgs(c, owner_site, game::kEffectOwner, {e, r + kWorld});
  W32(r + kKept, e);
  W32(r + kLife, 2);
}

// Frame-counter object update: a0 = object. While its main effect lives: the effect kept, the
// world matrix, the effect's frame counter stepped to the hold frame (live) or the end frame
// (after a release), the life renewed; then the key-frame blend.
void F_001A41F8(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 e = R32(r + kKept);
  if (e == 0 || R32(e + 68) == 0 || RS16(e) == 0) return;
  Frame frame(c, 176);
  CallSites sites(game::kFrameUpdate + 8);
  W16(e + 8, 2);
  MountedMatrix(c, sites.At(0), r, frame.Sp() + 16, kFrameWrap);
  const u32 ed = R32(e + 68);
  const u32 count = R16(e + 64);
  switch (R16(r + kRelease)) {
    case 0:
      if (count < R16(ed + 24)) W16(e + 64, count + 1);
      W32(r + kLife, 2);
      break;
    case 1:
      W32(r + kLife, 2);
      W16(r + kRelease, 2);
      break;
    case 2:
      if (count < R16(ed + 8)) {
        W32(r + kLife, 2);
        W16(e + 64, count + 1);
      }
      break;
    default:
      break;
  }
  CallArgs(c, sites.At(8), game::kKeyBlend, {e});
}

// Child-effect phase object start: a0 = object. Without a mount record a life of 0 and nothing
// else; else the update, a life of 2, the phase state and the main effect d+10 (128.0 at its
// +188) linked to the world matrix.
void F_001A4D88(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  if (R32(r + kMount) == 0) {
    W32(r + kLife, 0);
    return;
  }
  const u32 d = R32(r + kDescriptor);
  W32(r + kFirstRoutine, game::kChildUpdate);
  W32(r + kLife, 2);
  W32(r + kSecondRoutine, 0);
  W32(r + kState, 0);
  const u32 type = R16(d + 10);
  if (type == 0) return;
  Frame frame(c, 16);
  CallSites sites(0x001A4D88 + 8);
  const u32 e = SpawnEffect(c, sites.Next(), {type, 0, 0, 0, 0, 0, d + 144, 0}, frame.Sp(), 0, 0);
  const u32 owner_site = sites.Next();
  if (e != 0) {
    W32(e + 188, kLevel);
    CallArgs(c, owner_site, game::kEffectOwner, {e, r + kWorld});
  }
  W32(r + kKept, e);
}

// Child-effect phase object update: a0 = object. The world matrix; in the phase state, while the
// phase value is in [0, 1), a child effect every d+4 phase frames below the threshold d+20, the
// main effect blended by the phase value and kept, the life renewed; out of range the switch to
// the closing state; then the phase step.
void F_001A4E38(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 d = R32(r + kDescriptor);
  Frame frame(c, 176);
  CallSites sites(game::kChildUpdate + 8);
  MountedMatrix(c, sites.At(0), r, frame.Sp() + 16, kChildWrap);
  const u32 child_site = sites.At(8), vector_site = sites.At(9), float_site = sites.At(10);
  const u32 closing_site = sites.At(11);
  const i32 state = RS32(r + kState);
  if (state == 0) {
    const u32 p = R32(r + kScale);
    if (PhaseOut(p)) {
      W32(r + kState, 1);
      W32(r + kLife, R16(d + 14) + 2);
    } else {
      const u32 n = R16(d + 4);
      if (n != 0 && R16(r + kPhaseFrames) % n == 0 &&
          FloatBelow(p, R32(d + 20))) {
        CallArgs(c, child_site, game::kChildEffect, {r});
      }
      W16(r + kPhaseFrames, R16(r + kPhaseFrames) + 1);
      const u32 e = R32(r + kKept);
      if (e != 0) {
        const u32 ed = R32(e + 68);
        SetF(c, 0, p);
        CallArgs(c, vector_site, game::kVectorLerp, {e + kScale, ed + 80, ed + 112});
        SetF(c, 0, R32(ed + 44));
        SetF(c, 1, R32(ed + 76));
        SetF(c, 2, p);
        CallFrom(c, float_site, game::kFloatLerp);
        W32(e + 188, c.fpr[0]);
        W16(e + 8, 2);
      }
      W32(r + kLife, 2);
    }
  } else if (state == 1) {
    ClosingEffect(c, closing_site, r, d, frame.Sp());
  }
  W32(r + kScale, generated::FloatSub(R32(r + kScale), R32(kChildStep)));
}

// Child effect: a0 = object. An effect of the type d+2 linked to the object's world matrix.
void F_001A5138(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 d = R32(r + kDescriptor);
  Frame frame(c, 16);
  CallSites sites(game::kChildEffect + 8);
  const u32 e = SpawnEffect(c, sites.Next(), {R16(d + 2), 0, 0, 0, 0, 0, d + 144, 0}, frame.Sp(), 0, 0);
  const u32 owner_site = sites.Next();
  if (e != 0) CallArgs(c, owner_site, game::kEffectOwner, {e, r + kWorld});
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001A1588, F_001A1588, nullptr, 120},
    {0x001A1600, F_001A1600, nullptr, 168},
    {0x001A16A8, F_001A16A8, nullptr, 432},
    {0x001A1858, F_001A1858, nullptr, 344},
    {0x001A19B0, F_001A19B0, nullptr, 32},
    {0x001A19D0, F_001A19D0, nullptr, 128},
    {0x001A1A50, F_001A1A50, nullptr, 56},
    {0x001A1A88, F_001A1A88, nullptr, 192},
    {0x001A1B48, F_001A1B48, nullptr, 72},
    {0x001A1B90, F_001A1B90, nullptr, 120},
    {0x001A1C08, F_001A1C08, nullptr, 128},
    {0x001A1C88, F_001A1C88, nullptr, 264},
    {0x001A1D90, F_001A1D90, nullptr, 40},
    {0x001A1DB8, F_001A1DB8, nullptr, 208},
    {0x001A1E88, F_001A1E88, nullptr, 448},
    {0x001A2048, F_001A2048, nullptr, 176},
    {0x001A20F8, F_001A20F8, nullptr, 152},
    {0x001A2190, F_001A2190, nullptr, 176},
    {0x001A2240, F_001A2240, nullptr, 440},
    {0x001A2518, F_001A2518, nullptr, 40},
    {0x001A2540, F_001A2540, nullptr, 128},
    {0x001A25C0, F_001A25C0, nullptr, 760},
    {0x001A28B8, F_001A28B8, nullptr, 264},
    {0x001A29C0, F_001A29C0, nullptr, 184},
    {0x001A2A78, F_001A2A78, nullptr, 720},
    {0x001A2D48, F_001A2D48, nullptr, 344},
    {0x001A2EA0, F_001A2EA0, nullptr, 464},
    {0x001A3070, F_001A3070, nullptr, 40},
    {0x001A3098, F_001A3098, nullptr, 48},
    {0x001A30C8, F_001A30C8, nullptr, 336},
    {0x001A3218, F_001A3218, nullptr, 96},
    {0x001A3278, F_001A3278, nullptr, 376},
    {0x001A33F0, F_001A33F0, nullptr, 232},
    {0x001A34D8, F_001A34D8, nullptr, 8},
    {0x001A34E0, F_001A34E0, nullptr, 728},
    {0x001A37B8, F_001A37B8, nullptr, 104},
    {0x001A3820, F_001A3820, nullptr, 288},
    {0x001A3940, F_001A3940, nullptr, 56},
    {0x001A3978, F_001A3978, nullptr, 32},
    {0x001A3998, F_001A3998, nullptr, 152},
    {0x001A3A30, F_001A3A30, nullptr, 88},
    {0x001A3A88, F_001A3A88, nullptr, 144},
    {0x001A3B18, F_001A3B18, nullptr, 240},
    {0x001A3C08, F_001A3C08, nullptr, 72},
    {0x001A3C50, F_001A3C50, nullptr, 184},
    {0x001A3D08, F_001A3D08, nullptr, 408},
    {0x001A23F8, F_001A23F8, nullptr, 288},
    {0x001A4458, F_001A4458, nullptr, 256},
    {0x001A3EA0, F_001A3EA0, nullptr, 48},
    {0x001A3ED0, F_001A3ED0, nullptr, 656},
    {0x001A4160, F_001A4160, nullptr, 152},
    {0x001A41F8, F_001A41F8, nullptr, 608},
    {0x001A4558, F_001A4558, nullptr, 72},
    {0x001A45A0, F_001A45A0, nullptr, 120},
    {0x001A4618, F_001A4618, nullptr, 392},
    {0x001A47A0, F_001A47A0, nullptr, 480},
    {0x001A4A28, F_001A4A28, nullptr, 200},
    {0x001A4AF0, F_001A4AF0, nullptr, 192},
    {0x001A4980, F_001A4980, nullptr, 168},
    {0x001A4BB0, F_001A4BB0, nullptr, 96},
    {0x001A4C10, F_001A4C10, nullptr, 184},
    {0x001A4CC8, F_001A4CC8, nullptr, 192},
    {0x001A4D88, F_001A4D88, nullptr, 176},
    {0x001A4E38, F_001A4E38, nullptr, 768},
    {0x001A5138, F_001A5138, nullptr, 104},
    {0x001A51A0, F_001A51A0, nullptr, 152},
    {0x001A5238, F_001A5238, nullptr, 288},
};
// clang-format on
