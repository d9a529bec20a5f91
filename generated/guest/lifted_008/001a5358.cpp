// The 3D object kinds and their helpers (guest 0x1a5358-0x1a7cc0), translated: the spawn entry
// points that turn a placement block or a matrix into a spawn, the set-up that gives every
// spawned object its world matrix before its kind's start routine runs, the effect-carrying
// kinds, the driven effects and the mount-following kind that drives them, the model-part effect
// emitter, and the spawn, burst, ramp and random-vector routines that kinds of the object code
// call. Nothing here jumps through a table of its own code addresses: every routine is plain, and
// no loop of these routines has a named head, so none charges the budget.
//
// How these functions are written:
//  - Frames are opened at the sizes the routines have, and the records a callee reads (the block
//    copy, the ninth argument word, the local matrix) are built in them. Routines whose frame size
//    is not recorded open none where no callee reads their frame, and otherwise the least frame
//    that holds the argument words and the vectors they pass (the size and the place are known
//    there). The ninth and tenth argument words are written as 32-bit words.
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

constexpr u32 kLevelFull = 0x43000000;  // 128.0

// Game data.
constexpr u32 kSpawnAngleOffset = 0x0043F9A0;
constexpr u32 kSpawnAnglePeriod = 0x0043F9A4;
constexpr u32 kMountAngleOffset = 0x0043F9A8;
constexpr u32 kMountAnglePeriod = 0x0043F9AC;
constexpr u32 kBurstAngles = 0x0043F9B0;     // nine floats: spans, bounds and steps
constexpr u32 kPairFactor = 0x0043F9DC;
constexpr u32 kFollowAngleOffset = 0x0043F954;
constexpr u32 kFollowAnglePeriod = 0x0043F958;
constexpr u32 kBurstHalf = 0x0043F9D4;
constexpr u32 kBurstRange = 0x0043F9D8;
constexpr u32 kCarrierAngleOffset = 0x0043F92C;
constexpr u32 kCarrierAnglePeriod = 0x0043F930;
constexpr u32 kSingleAngleOffset = 0x0043F94C;
constexpr u32 kSingleAnglePeriod = 0x0043F950;

// SceneObject fields.
constexpr u32 kPassCounter = 4;
constexpr u32 kFirstHandler = 16;
constexpr u32 kSecondHandler = 20;
constexpr u32 kRelease = 28;
constexpr u32 kDriveValue = 200;
constexpr u32 kParameterBlock = 24;
constexpr u32 kDescriptor = 32;
constexpr u32 kExtraWord = 36;
constexpr u32 kEffectSlots = 192;
constexpr u32 kMount = 40;
constexpr u32 kWorld = 48;
constexpr u32 kTranslation = 96;
constexpr u32 kPosition = 128;
constexpr u32 kAngles = 144;
constexpr u32 kScale = 160;
// EffectObject fields.
constexpr u32 kEffectKeepAlive = 8;
constexpr u32 kEffectAge = 64;
constexpr u32 kEffectDescriptor = 68;
constexpr u32 kEffectScale = 160;
constexpr u32 kEffectLevel = 188;
constexpr u32 kEffectWork = 240;
constexpr u32 kEffectArrived = 192;
constexpr u32 kEffectSpinAngle = 152;
// Mount record: the parent's matrix.
constexpr u32 kMountParent = 64;

u32 S8Of(u32 v) { return static_cast<u32>(static_cast<i32>(static_cast<i8>(v))); }

// ---- the spawn entry points ----

// The body the four block entry points share: a 160-byte frame with the ninth argument word at
// sp+0 and the block's copy at sp+16; words != nullptr also puts the two words at copy+64 and
// copy+68. The spawner's a0-a3 come in as they are passed.
void SpawnFromBlock(Context& c, u32 entry, u32 block, const u32* words, u32 id, u32 byte1, u32 byte2, u32 param) {
  Frame frame(c, 160);
  const u32 copy = frame.Sp() + 16;
  for (u32 i = 0; i < 128; i += 8) W64(copy + i, R64(block + i));
  if (words != nullptr) {
    W32(copy + 64, words[0]);
    W32(copy + 68, words[1]);
  }
  W32(frame.Sp(), copy);
  // game::kSpawn: spawn a 3D object
  CallArgs(c, entry + 8, game::kSpawn, {id, byte1, byte2, param, copy, copy + 16, 0, 0});
}

}  // namespace

// Spawn from a placement block: a0 id, a1 and a2 spawn bytes, a3 block.
void F_001A6C80(lifted::Context& c) {
  SpawnFromBlock(c, game::kSpawnPlaced, Lo(c, kA3), nullptr, SignExtend16(Lo(c, kA0)), S8Of(Lo(c, kA1)),
                 S8Of(Lo(c, kA2)), 0);
}

// Object 17 from a placement block (a0) with the words a1 and a2 at copy+64 and copy+68.
void F_001A6D08(lifted::Context& c) {
  const u32 words[2] = {Lo(c, kA1), Lo(c, kA2)};
  SpawnFromBlock(c, game::kSpawn17, Lo(c, kA0), words, 17, 0, 0, 0);
}

// Object 9, as F_001A6D08.
void F_001A6D90(lifted::Context& c) {
  const u32 words[2] = {Lo(c, kA1), Lo(c, kA2)};
  SpawnFromBlock(c, game::kSpawn9, Lo(c, kA0), words, 9, 0, 0, 0);
}

// As F_001A6C80 with a parameter block in t0.
void F_001A6E18(lifted::Context& c) {
  SpawnFromBlock(c, game::kSpawnPlaced1A6E18, Lo(c, kA3), nullptr, SignExtend16(Lo(c, kA0)), S8Of(Lo(c, kA1)),
                 S8Of(Lo(c, kA2)), Lo(c, kT0));
}

// Spawn placed by a matrix: a0 id, a1 and a2 spawn bytes, a3 parameter block, t0 matrix, t1 the
// +112 vector, t2 the ninth argument word.
void F_001A6EA8(lifted::Context& c) {
  const u32 id = SignExtend16(Lo(c, kA0)), byte1 = S8Of(Lo(c, kA1)), byte2 = S8Of(Lo(c, kA2));
  const u32 param = Lo(c, kA3), matrix = Lo(c, kT0), extra = Lo(c, kT1), word = Lo(c, kT2);
  Frame frame(c, 192);
  const u32 position = frame.Sp() + 16, angles = frame.Sp() + 32;
  CallArgs(c, game::kSpawnAtMatrix + 8, game::kCopyQuadword, {position, matrix + 48});
  // game::kMatrixAngles: angles of a matrix's third row
  CallArgs(c, game::kSpawnAtMatrix + 16, game::kMatrixAngles, {angles, matrix});
  W32(frame.Sp(), word);
  CallArgs(c, game::kSpawnAtMatrix + 24, game::kSpawn, {id, byte1, byte2, param, position, angles, 0, extra});
}

namespace {

// ---- the object matrix step ----

// The world matrix of the object at r from its position, angles and scale, with the local
// matrix at local and the routine's angle offset and period at the two game-data addresses. Its
// five calls stand at first, first + 8, ... of the caller.
void ObjectMatrix(Context& c, u32 first, u32 r, u32 local, u32 offset_at, u32 period_at) {
  CallArgs(c, first, game::kMatrixCopy, {local, game::kBaseMatrix});
  const u32 e = R32(offset_at), d = R32(period_at);
  const u32 z = R32(r + kAngles + 8);
  const u32 sx = R32(r + kScale), sy = R32(r + kScale + 4), sz = R32(r + kScale + 8);
  W32(local + 0, generated::FloatMul(R32(local + 0), sx));
  W32(local + 20, generated::FloatMul(R32(local + 20), sy));
  W32(local + 40, generated::FloatMul(R32(local + 40), sz));
  RotateMatrix(c, first + 8, game::kRotZ, local, ReduceAngle(z, e, d));
  RotateMatrix(c, first + 16, game::kRotateX, local, ReduceAngle(generated::FloatNeg(R32(r + kAngles)), e, d));
  RotateMatrix(c, first + 24, game::kRotateY, local, ReduceAngle(R32(r + kAngles + 4), e, d));
  CallArgs(c, first + 32, game::kTranslate, {r + kWorld, local, r + kPosition});
}

}  // namespace

namespace {

// The object matrix step with the mount test: with a mount record at +40 whose parent matrix is
// known, the world matrix is the mount's followed by the parent's, and the position and angles
// come from it; otherwise the object matrix step. Its eight calls stand at first, first + 8, ...
// of the caller: the mount's three, then the object matrix step's five.
void ObjectMatrixOnMount(Context& c, u32 first, u32 r, u32 local, u32 offset_at, u32 period_at) {
  const u32 mount = R32(r + kMount);
  const u32 parent = mount != 0 ? R32(mount + kMountParent) : 0;
  if (mount != 0 && parent != 0) {
    CallArgs(c, first, game::kProduct, {r + kWorld, parent, mount});
    CallArgs(c, first + 8, game::kCopyQuadword, {r + kPosition, r + kTranslation});
    CallArgs(c, first + 16, game::kMatrixAngles, {r + kAngles, r + kWorld});
    return;
  }
  ObjectMatrix(c, first + 24, r, local, offset_at, period_at);
}

// A carried effect is alive while its record's in-use mark is set.
bool EffectLive(u32 effect) { return effect != 0 && R16(effect) != 0; }

// The carrier's pass: with a live effect among the slots, the world matrix rebuilt and the
// object kept (+4 = 2, v0 = 2); without one nothing is written (v0 = 0).
void CarrierPass(Context& c, u32 entry, u32 slots, u32 offset_at, u32 period_at, u32 first_slot = kEffectSlots) {
  const u32 r = Lo(c, kA0);
  bool live = false;
  for (u32 i = 0; i < slots && !live; ++i) live = EffectLive(R32(r + first_slot + 4 * i));
  if (!live) {
    Set(c, kV0, 0);
    return;
  }
  {
    Frame frame(c, 128);
    ObjectMatrixOnMount(c, entry + 8, r, frame.Sp(), offset_at, period_at);
  }
  W32(r + kPassCounter, 2);
  Set(c, kV0, 2);
}

}  // namespace

// Set-up of a spawned object: a0 = the SceneObject; its world matrix from position, angles and
// scale.
void F_001A6F68(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  Frame frame(c, 112);
  ObjectMatrix(c, game::kSpawnSetUp + 8, r, frame.Sp(), kSpawnAngleOffset, kSpawnAnglePeriod);
}

// Set-up of an object spawned on a mount: a0 = the SceneObject. With a mount record whose parent
// matrix is known the world matrix, position and angles come from the mount; otherwise as
// F_001A6F68 with its own angle offset and period.
void F_001A70A8(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  Frame frame(c, 128);
  ObjectMatrixOnMount(c, game::kMountSetUp + 8, r, frame.Sp(), kMountAngleOffset, kMountAnglePeriod);
}

// Pass of the three-effect carrier: a0 = the SceneObject, effects at +192, +196, +200.
void F_001A5358(lifted::Context& c) { CarrierPass(c, game::kTrioUpdate, 3, kCarrierAngleOffset, kCarrierAnglePeriod); }

// An empty routine.
void F_001A5D78(lifted::Context& c) { (void)c; }

// Start of the one-effect carrier: a0 = the SceneObject. Spawns the descriptor's effect type
// (+2) with t1 = sp+16 of its own frame (bytes it does not write), ties it to the world matrix
// and installs F_001A5E10; without an effect +16 = 0.
void F_001A5D80(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 type = R16(R32(r + kDescriptor) + 2);
  Frame frame(c, 80);
  W32(frame.Sp() + 0, 0);
  W32(frame.Sp() + 8, 0);
  CallArgs(c, 0x001A5D80 + 8, game::kEffectSpawn, {type, 0, 0, 0, 0, frame.Sp() + 16, 0, 0});
  const u32 effect = Lo(c, kV0);
  if (effect == 0) {
    W32(r + kFirstHandler, 0);
    return;
  }
  CallArgs(c, 0x001A5D80 + 16, game::kEffectOwner, {effect, r + kWorld});
  W32(r + kPassCounter, 2);
  W32(r + kFirstHandler, 0x001A5E10);
  W32(r + kEffectSlots, effect);
}

// Pass of the one-effect carrier: a0 = the SceneObject, its effect at +192.
void F_001A5E10(lifted::Context& c) { CarrierPass(c, 0x001A5E10, 1, kSingleAngleOffset, kSingleAnglePeriod); }

// ---- spawning at a position and angles ----

// An effect of type a0 at the position a1 with the angles a2; a0 = 0 spawns nothing (v0 = 0).
void F_001A7230(lifted::Context& c) {
  if (c.gpr[kA0] == 0) {
    Set(c, kV0, 0);
    return;
  }
  const u32 type = Lo(c, kA0), position = Lo(c, kA1), angles = Lo(c, kA2);
  Frame frame(c, 32);
  W32(frame.Sp() + 0, 0);
  W32(frame.Sp() + 8, 0);
  CallArgs(c, game::kEffectAt + 8, game::kEffectSpawn, {type, 0, 0, position, angles, 0, 0, 0});
}

// An object of id a0 at the position a1 with the angles a2; a0 = 0 spawns nothing (v0 = 0).
void F_001A7280(lifted::Context& c) {
  if (c.gpr[kA0] == 0) {
    Set(c, kV0, 0);
    return;
  }
  const u32 id = SignExtend16(Lo(c, kA0)), position = Lo(c, kA1), angles = Lo(c, kA2);
  Frame frame(c, 32);
  W32(frame.Sp() + 0, 0);
  CallArgs(c, game::kObjectAtAngles + 8, game::kSpawn, {id, 0, 0, 0, position, angles, 0, 0});
}

// ---- the three-key effect ramp ----

// a0 = EffectObject: its scale +160 and its float +188 along the descriptor's three keys by the
// effect's age, key 1 to key 2 up to the middle age, key 2 to key 3 up to the end age.
void F_001A7698(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  const u32 g = R32(e + kEffectDescriptor);
  const u32 age = R16(e + kEffectAge), mid = R16(g + 24);
  u32 t = 0, from = 0, to = 0, a = 0, b = 0;
  if (mid >= age) {
    t = generated::FloatDiv(generated::FloatFromInt(age), generated::FloatFromInt(mid));
    from = g + 80;
    to = g + 96;
  } else {
    const u32 end = R16(g + 8);
    t = generated::FloatDiv(generated::FloatFromInt(age - mid), generated::FloatFromInt(end - mid));
    from = g + 96;
    to = g + 112;
  }
  Frame frame(c, 0);
  c.fpr[12] = t;
  CallArgs(c, game::kKeyBlend + 8, game::kVectorLerp, {e + kEffectScale, from, to});
  if (mid >= age) {
    a = R32(g + 44);
    b = R32(g + 60);
  } else {
    a = R32(g + 60);
    b = R32(g + 76);
  }
  W32(e + kEffectLevel, generated::FloatAdd(a, generated::FloatMul(generated::FloatSub(b, a), t)));
}

// ---- random vectors for effects ----

namespace {

constexpr u32 kOne = 0x3F800000;            // 1.0
constexpr u32 kFraction16 = 0x37800000;     // 2^-16
constexpr u32 kFraction8 = 0x3B800000;      // 1/256

}  // namespace

// a0 = Vector4: two random angles, each brought into its range by whole steps, then 0.0 and 1.0.
void F_001A72D0(lifted::Context& c) {
  const u32 out = Lo(c, kA0);
  Frame frame(c, 0);
  const u32 r1 = RandomDraw(c, game::kRandomAngles + 8);
  W32(out + 0, generated::FloatMul(generated::FloatMul(generated::FloatFromInt(r1 & 0xFFFF), kFraction16),
                                   R32(kBurstAngles + 0)));
  const u32 r2 = RandomDraw(c, game::kRandomAngles + 16);
  W32(out + 8, 0);
  W32(out + 12, kOne);
  const u32 r2f = generated::FloatMul(generated::FloatFromInt(r2 & 0xFFFF), kFraction16);
  W32(out + 4, generated::FloatSub(R32(kBurstAngles + 8), generated::FloatMul(R32(kBurstAngles + 4), r2f)));
  auto k = [](u32 n) { return R32(kBurstAngles + 4 * n); };
  u32 x = R32(out + 0);
  if (FloatBelow(k(2), x)) {
    do {
      x = generated::FloatSub(x, k(1));
    } while (FloatBelow(k(2), x));
    W32(out + 0, x);
  }
  x = R32(out + 0);
  if (FloatBelow(x, k(3))) {
    do {
      x = generated::FloatAdd(k(4), x);
    } while (FloatBelow(x, k(3)));
    W32(out + 0, x);
  }
  u32 y = R32(out + 4);
  if (FloatBelow(k(5), y)) {
    do {
      y = generated::FloatSub(y, k(6));
    } while (FloatBelow(k(5), y));
    W32(out + 4, y);
  }
  y = R32(out + 4);
  if (FloatBelow(y, k(7))) {
    do {
      y = generated::FloatAdd(k(8), y);
    } while (FloatBelow(y, k(7)));
    W32(out + 4, y);
  }
}

// a0 = SceneObject: up to two effects at its position and angles, the first with a random
// direction of positive x and z in the x-z plane scaled by the descriptor's factor, the second
// with its negation; they go to +192 and +196.
void F_001A7780(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 d = R32(r + kDescriptor);
  Frame frame(c, 160);
  CallSites sites(game::kLaterEffects + 8);
  const u32 v = frame.Sp() + 16;
  const u32 rx = RandomDraw(c, sites.Next());
  const u32 x =
      generated::FloatMul(generated::FloatFromInt(static_cast<u32>(static_cast<i32>(rx) % 255 + 1)), kFraction8);
  W32(v + 4, 0);
  W32(v + 0, x);
  const u32 rz = RandomDraw(c, sites.Next());
  W32(v + 12, kOne);
  W32(v + 8,
      generated::FloatMul(kFraction8, generated::FloatFromInt(static_cast<u32>(static_cast<i32>(rz) % 255 + 1))));
  CallArgs(c, sites.Next(), game::kNormalise, {v, v});
  c.fpr[12] = generated::FloatMul(R32(d + 20), R32(kPairFactor));
  CallArgs(c, sites.Next(), game::kScale, {v, v});
  const u32 spawn_site = sites.Next();
  for (u32 k = 0; k < 2; ++k) {
    const u32 type = R16(d + 8 + 2 * k);
    if (type == 0) continue;
    W32(frame.Sp() + 0, 0);
    W32(frame.Sp() + 8, R32(r + kParameterBlock));
    CallArgs(c, spawn_site, game::kEffectSpawn, {type, 0, 0, r + kPosition, r + kAngles, 0, 0, 0});
    const u32 e = Lo(c, kV0);
    if (e == 0) continue;
    W32(r + kEffectSlots + 4 * k, e);
    for (u32 i = 0; i < 3; ++i) {
      const u32 f = R32(v + 4 * i);
      W32(e + kEffectWork + 4 * i, k == 0 ? f : generated::FloatNeg(f));
    }
  }
}

// ---- the attached effect and the bursts ----

namespace {

}  // namespace

// a0 = SceneObject: one burst of the descriptor's u16 +4 effects around its position, each with
// random angles about its own x and y angles and a random uniform scale.
void F_001A7450(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 d = R32(r + kDescriptor);
  if (R16(d + 4) == 0) return;
  Frame frame(c, 160);
  const u32 sp = frame.Sp();
  u32 i = 0;
  do {
    const u32 x = generated::FloatSub(generated::FloatAdd(R32(r + kAngles), R32(kBurstHalf)),
                                      generated::FloatMul(R32(kBurstRange), RandomFraction(c, 0x001A7450 + 8)));
    W32(sp + 16, x);
    W32(sp + 24, 0);
    W32(sp + 28, kOne);
    const u32 y = generated::FloatSub(generated::FloatAdd(R32(r + kAngles + 4), R32(kBurstHalf)),
                                      generated::FloatMul(R32(kBurstRange), RandomFraction(c, 0x001A7450 + 16)));
    W32(sp + 20, y);
    W32(sp + 0, 0);
    W32(sp + 8, 0);
    const u32 scale =
        generated::FloatAdd(R32(d + 128), generated::FloatMul(R32(d + 132), RandomFraction(c, 0x001A7450 + 24)));
    W32(sp + 32, scale);
    W32(sp + 40, scale);
    W32(sp + 36, scale);
    CallArgs(c, game::kOneBurst + 32, game::kEffectSpawn,
             {R16(d + 2), d + 32, r + kPosition, r + kPosition, sp + 16, sp + 32, d + 144, 0});
    ++i;
  } while (i < R16(d + 4));
}

// a0 = SceneObject: the attached effect of the descriptor's type u16 +10, its level 128.0, tied
// to the world matrix and kept at +192; type 0 writes nothing.
void F_001A75A0(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 d = R32(r + kDescriptor);
  const u32 type = R16(d + 10);
  if (type == 0) return;
  Frame frame(c, 64);
  W32(frame.Sp() + 0, 0);
  W32(frame.Sp() + 8, 0);
  CallArgs(c, game::kMainEffect + 8, game::kEffectSpawn, {type, 0, 0, 0, 0, 0, d + 144, 0});
  const u32 e = Lo(c, kV0);
  if (e != 0) {
    W32(e + kEffectLevel, kLevelFull);
    CallArgs(c, game::kMainEffect + 16, game::kEffectOwner, {e, r + kWorld});
  }
  W32(r + kEffectSlots, e);
}

// a0 = SceneObject: the attached effect's scale and level along its descriptor's keys by the
// object's phase +160, and its keep-alive count 2 (v0 = 2); without an effect nothing.
void F_001A7628(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 e = R32(r + kEffectSlots);
  if (e == 0) return;
  const u32 g = R32(e + kEffectDescriptor);
  const u32 t = R32(r + kScale);
  Frame frame(c, 0);
  c.fpr[12] = t;
  CallArgs(c, game::kMainBlend + 8, game::kVectorLerp, {e + kEffectScale, g + 80, g + 112});
  c.fpr[12] = R32(g + 44);
  c.fpr[13] = R32(g + 76);
  c.fpr[14] = t;
  CallFrom(c, game::kMainBlend + 16, game::kFloatLerp);
  W32(e + kEffectLevel, c.fpr[0]);
  W16(e + kEffectKeepAlive, 2);
  Set(c, kV0, 2);
}

// ---- driven effects ----

namespace {

constexpr u32 kDriveMargin = 0x0043F9E0;
constexpr u32 kDriveDivisor = 0x0043F9E4;
constexpr u32 kSpinBounds = 0x0043F9E8;  // eight floats: bound and step, four times

}  // namespace

// a0 = EffectObject (0 allowed), a1 = drive value: an effect in use is spun, levelled and
// scaled by the drive and kept alive (+8 = 3).
void F_001A7980(lifted::Context& c) {
  const u32 e = Lo(c, kA0), drive = Lo(c, kA1);
  if (e == 0) return;
  const u32 n = R32(e + kEffectDescriptor);
  if (n == 0) return;
  if (R16(e) == 0) return;
  Frame frame(c, 0);
  CallArgs(c, game::kEffectService + 8, game::kEffectSpin, {e, n, drive});
  CallArgs(c, game::kEffectService + 16, game::kEffectDrive, {e, n, drive});
  W16(e + kEffectKeepAlive, 3);
}

// a0 = EffectObject, a1 = its descriptor, a2 = drive value: level and scale moved towards the
// driven target (active) or the idle scale (drive 0).
void F_001A79F0(lifted::Context& c) {
  const u32 e = Lo(c, kA0), n = Lo(c, kA1);
  const i32 drive = SLo(c, kA2);
  Frame frame(c, 48);
  const u32 difference = frame.Sp() + 0, random_target = frame.Sp() + 16;
  if (drive == 0) {
    c.fpr[12] = 0;
    c.fpr[13] = R32(n + 60);
    CallArgs(c, game::kEffectDrive + 40, game::kFloatApproach, {e + kEffectLevel});
    c.fpr[12] = R32(n + 52);
    CallArgs(c, game::kEffectDrive + 48, game::kVectorApproach, {e + kEffectScale, n + 112});
    return;
  }
  const u32 k = R32(kDriveDivisor), u = R32(kDriveMargin);
  if (FloatAtMost(R32(e + kEffectLevel), 0)) {
    W32(e + kEffectScale + 0, 0);
    W32(e + kEffectScale + 4, 0);
    W32(e + kEffectScale + 8, 0);
    W32(e + kEffectScale + 12, kOne);
  }
  CallArgs(c, game::kEffectDrive + 8, game::kVectorSub, {difference, n + 80, e + kEffectScale});
  u32 target = n + 80;
  if (R32(e + kEffectArrived) != 0) {
    for (u32 i = 0; i < 3; ++i) {
      const u32 r = RandomDraw(c, game::kEffectDrive + 16) & 0x7FF;
      const u32 low = R32(n + 96 + 4 * i), high = R32(n + 80 + 4 * i);
      const u32 step = generated::FloatDiv(
          generated::FloatMul(generated::FloatFromInt(r), generated::FloatSub(high, low)), k);
      W32(random_target + 4 * i, generated::FloatAdd(low, step));
    }
    target = random_target;
  } else if (FloatAtMost(R32(difference + 0), u) && FloatAtMost(R32(difference + 4), u) &&
             FloatAtMost(R32(difference + 8), u)) {
    W32(e + kEffectArrived, 1);
  }
  c.fpr[12] = kLevelFull;
  c.fpr[13] = R32(n + 56);
  CallArgs(c, game::kEffectDrive + 24, game::kFloatApproach, {e + kEffectLevel});
  c.fpr[12] = R32(n + 48);
  CallArgs(c, game::kEffectDrive + 32, game::kVectorApproach, {e + kEffectScale, target});
}

// a0 = EffectObject, a1 = its descriptor, a2 = drive value: the spin angle +152 turned by the
// descriptor's step against (positive drive) or with (negative drive) its sign and brought back
// within the bounds of that direction.
void F_001A7BA8(lifted::Context& c) {
  const u32 e = Lo(c, kA0), n = Lo(c, kA1);
  const i32 drive = SLo(c, kA2);
  if (drive == 0) return;
  const u32 bounds = kSpinBounds + (drive > 0 ? 0u : 16u);
  const u32 upper = R32(bounds + 0), down = R32(bounds + 4), lower = R32(bounds + 8), up = R32(bounds + 12);
  const u32 spin = e + kEffectSpinAngle;
  u32 a = drive > 0 ? generated::FloatSub(R32(spin), R32(n + 128)) : generated::FloatAdd(R32(spin), R32(n + 128));
  W32(spin, a);
  while (FloatBelow(upper, a)) a = generated::FloatSub(a, down);
  W32(spin, a);
  a = R32(spin);
  if (drive > 0) {
    while (FloatBelow(a, lower)) {
      a = generated::FloatAdd(up, a);
      W32(spin, a);
    }
  } else {
    while (FloatBelow(a, lower)) a = generated::FloatAdd(up, a);
    W32(spin, a);
  }
}

// ---- the mount-following object with two driven effects ----

// Start: a0 = SceneObject. On a mount record the descriptor's two effects (+2, +8) are spawned,
// tied to the world matrix and kept at +192 and +196, and F_001A6030 installed; without one the
// object ends (+4 = 0).
void F_001A5FB0(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  if (R32(r + kMount) == 0) {
    W32(r + kPassCounter, 0);
    return;
  }
  const u32 d = R32(r + kDescriptor);
  W32(r + kSecondHandler, 0);
  W32(r + kFirstHandler, 0x001A6030);
  Frame frame(c, 0);
  CallArgs(c, 0x001A5FB0 + 8, game::kLinkedEffect, {R16(d + 2), r + kWorld});
  W32(r + kEffectSlots, Lo(c, kV0));
  CallArgs(c, 0x001A5FB0 + 16, game::kLinkedEffect, {R16(d + 8), r + kWorld});
  W32(r + kEffectSlots + 4, Lo(c, kV0));
  W32(r + kPassCounter, 2);
}

// Pass: a0 = SceneObject. The world matrix follows the mount; until released both effects are
// driven by +200 and the object is kept (+4 = 2).
void F_001A6030(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 drive = R32(r + kDriveValue);
  Frame frame(c, 128);
  CallSites sites(0x001A6030 + 8);
  ObjectMatrixOnMount(c, sites.At(0), r, frame.Sp(), kFollowAngleOffset, kFollowAnglePeriod);
  if (R16(r + kRelease) != 0) return;
  CallArgs(c, sites.At(8), game::kEffectService, {R32(r + kEffectSlots), drive});
  CallArgs(c, sites.At(9), game::kEffectService, {R32(r + kEffectSlots + 4), drive});
  W32(r + kPassCounter, 2);
}

// a0 = effect type, a1 = owner (0: none): an effect with the default placement, tied to the owner
// when one was made; v0 = the effect or 0.
void F_001A7910(lifted::Context& c) {
  const u32 type = Lo(c, kA0), owner = Lo(c, kA1);
  Frame frame(c, 32);
  W32(frame.Sp() + 0, 0);
  W32(frame.Sp() + 8, 0);
  CallArgs(c, game::kLinkedEffect + 8, game::kEffectSpawn, {type, 0, 0, 0, 0, 0, 0, 0});
  const u32 e = Lo(c, kV0);
  if (e != 0 && owner != 0) {
    CallArgs(c, game::kLinkedEffect + 16, game::kEffectOwner, {e, owner});
    Set(c, kV0, e);
  }
}

// ---- the model-part effect emitter ----

namespace {

constexpr u32 kTiltX = 0x0043F968;
constexpr u32 kTiltY = 0x0043F96C;
constexpr u32 kEleven = 0x41300000;       // 11.0
constexpr u32 kTwentyThree = 0x41B80000;  // 23.0
constexpr u32 kModelParts = 160;
constexpr u32 kModelPartSize = 256;

// A whole number below steps from the generator: (v0 mod (steps * 16384)) >> 14.
i32 DrawWhole(Context& c, u32 site, i32 steps) {
  return static_cast<i32>(RandomDraw(c, site)) % (steps * 16384) >> 14;
}

// One of steps + 1 even tilts from -range to +range: range * ((k + k) / steps - 1.0).
u32 Tilt(i32 k, u32 steps, u32 range) {
  const u32 kf = generated::FloatFromInt(static_cast<u32>(k));
  return generated::FloatMul(range, generated::FloatSub(generated::FloatDiv(generated::FloatAdd(kf, kf), steps), kOne));
}

}  // namespace

// Start: a0 = SceneObject. The modelled object and the lifetime from the source record at +36
// (none: +4 = 2); a lifetime of 2 or more installs F_001A6618, a shorter one emits one effect
// now when the frame counter is a multiple of 4.
void F_001A65B8(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 source = R32(r + kExtraWord);
  if (source != 0) {
    W32(r + kEffectSlots, R32(source + 64));
    W32(r + kPassCounter, R32(source + 68));
  } else {
    W32(r + kPassCounter, 2);
  }
  if (RS32(r + kPassCounter) >= 2) {
    W32(r + kSecondHandler, 0);
    W32(r + kFirstHandler, 0x001A6618);
    return;
  }
  if ((R32(game::kFrameCounter) & 3) == 0) {
    PutArgs(c, {r, 1});
    lifted::TailCall(c, game::kEmit);
  }
}

// Pass: a0 = SceneObject. One effect on every tenth frame; without a source record the object
// is kept until released.
void F_001A6618(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  if (R32(game::kFrameCounter) % 10 == 0) {
    Frame frame(c, 0);
    CallArgs(c, 0x001A6618 + 8, game::kEmit, {r, 1});
  }
  if (R32(r + kExtraWord) == 0 && R16(r + kRelease) != 1) W32(r + kPassCounter, 2);
}

// a0 = SceneObject, a1 = count: count effects of the descriptor's type +2, each with a random
// tilt, tied to a random inner part of the modelled object at +192.
void F_001A6680(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const i32 count = SLo(c, kA1);
  const u32 model = R32(r + kEffectSlots), d = R32(r + kDescriptor);
  if (model == 0 || count <= 0) return;
  Frame frame(c, 48);
  const u32 v = frame.Sp() + 16;
  for (i32 n = 0; n < count; ++n) {
    const i32 q = static_cast<i32>(R16(model + 4));
    i32 part = 1;
    if (q - 2 > 0) part = DrawWhole(c, game::kEmit + 8, q - 2) + 1;
    const u32 x = Tilt(DrawWhole(c, game::kEmit + 16, 12), kEleven, R32(kTiltX));
    const u32 y = Tilt(DrawWhole(c, game::kEmit + 24, 24), kTwentyThree, R32(kTiltY));
    W32(v + 0, x);
    W32(v + 4, y);
    W32(v + 8, 0);
    W32(v + 12, kOne);
    W32(frame.Sp() + 0, 0);
    W32(frame.Sp() + 8, 0);
    CallArgs(c, game::kEmit + 32, game::kEffectSpawn, {R16(d + 2), d + 32, 0, 0, v, 0, 0, 0});
    const u32 e = Lo(c, kV0);
    if (e != 0) {
      CallArgs(c, game::kEmit + 40, game::kEffectOwner,
               {e, R32(model + kModelParts) + kModelPartSize * static_cast<u32>(part)});
    }
  }
}

// ---- the two-effect carrier with an effect fan ----

namespace {

constexpr u32 kFanWidthFactor = 0x0043F964;
constexpr u32 kPairAngleOffset = 0x0043F95C;
constexpr u32 kPairAnglePeriod = 0x0043F960;
constexpr u32 kPairSlots = 216;
constexpr u32 kHalf = 0x3F000000;  // 0.5

}  // namespace

// Start: a0 = SceneObject. Fires the fan (F_001A6480), spawns the descriptor's two carried effect
// types (+8, +10; 0 = none) tied to the world matrix into +216 and +220, plays the start sound and
// installs F_001A62C0.
void F_001A61F0(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 d = R32(r + kDescriptor);
  Frame frame(c, 16);
  CallSites sites(0x001A61F0 + 8);
  CallArgs(c, sites.At(0), 0x001A6480, {r});
  // The two carried effects, their spawn and link calls of their own.
  const u32 pair_sites[2][2] = {{sites.At(1), sites.At(2)}, {sites.At(3), sites.At(4)}};
  for (u32 i = 0; i < 2; ++i) {
    const u32 spawn_site = pair_sites[i][0], owner_site = pair_sites[i][1];
    const u32 type = R16(d + 8 + 2 * i);
    if (type == 0) continue;
    W32(frame.Sp() + 0, 0);
    W32(frame.Sp() + 8, 0);
    CallArgs(c, spawn_site, game::kEffectSpawn, {type, 0, 0, 0, 0, 0, 0, 0});
    const u32 effect = Lo(c, kV0);
    CallArgs(c, owner_site, game::kEffectOwner, {effect, r + kWorld});
    W32(r + kPairSlots + 4 * i, effect);
  }
  CallArgs(c, sites.At(5), game::kStartSound, {r});
  W32(r + kPassCounter, 2);
  W32(r + kFirstHandler, 0x001A62C0);
  W32(r + kSecondHandler, 0);
}

// Pass of the two-effect carrier: a0 = SceneObject, its effects at +216 and +220.
void F_001A62C0(lifted::Context& c) {
  CarrierPass(c, 0x001A62C0, 2, kPairAngleOffset, kPairAnglePeriod, kPairSlots);
}

// The fan: a0 = SceneObject. Copies +36 and the descriptor's +14 and +6 into +192..+200, then
// spawns N (+4) effects of the descriptor's type +2 at the object's angles, their Y angles spread
// evenly over the width +20 times the fan-width factor, centred on the object's.
void F_001A6480(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 d = R32(r + kDescriptor);
  W32(r + kEffectSlots, R32(r + kExtraWord));
  W32(r + kEffectSlots + 4, R16(d + 14));
  W32(r + kEffectSlots + 8, R16(d + 6));
  if (R16(d + 2) == 0) return;
  const u32 n = R16(d + 4);
  if (n == 0) return;
  Frame frame(c, 32);
  CallSites sites(0x001A6480 + 8);
  const u32 a = frame.Sp() + 16;
  CallArgs(c, sites.Next(), game::kCopyQuadword, {a, r + kAngles});
  u32 step = 0;
  if (n >= 2) {
    const u32 width = generated::FloatMul(R32(d + 20), R32(kFanWidthFactor));
    const u32 half = generated::FloatMul(kHalf, width);
    step = generated::FloatDiv(width, generated::FloatFromInt(n - 1));
    W32(a + 4, generated::FloatSub(R32(a + 4), half));
  }
  const u32 site = sites.Next();
  for (u32 i = 0; i < n; ++i) {
    W32(frame.Sp() + 0, S8Of(R8(r + 13)));
    W32(frame.Sp() + 8, R32(r + kParameterBlock));
    CallArgs(c, site, game::kEffectSpawn, {R16(d + 2), d + 32, r + 112, r + kPosition, a, 0, 0, S8Of(R8(r + 12))});
    W32(a + 4, generated::FloatAdd(R32(a + 4), step));
  }
}

// ---- the mounted object with four effect slots ----

// Start: a0 = SceneObject. Only an object on a mount record (+40) lives: +4 = 2 and F_001A5560
// installed; without one +4 = 0.
void F_001A5530(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  if (R32(r + kMount) == 0) {
    W32(r + kPassCounter, 0);
    return;
  }
  W32(r + kPassCounter, 2);
  W32(r + kFirstHandler, 0x001A5560);
  W32(r + kSecondHandler, 0);
}

namespace {

constexpr u32 kMountedAngleOffset = 0x0043F934;
constexpr u32 kMountedAnglePeriod = 0x0043F938;
constexpr u32 kSlotZStep = 0x0043F93C;
constexpr u32 kNegativeXZ = 0x0043F940;
constexpr u32 kCycle = 220;

// One empty slot j of the mounted object refilled: an effect of the descriptor's type +2 (plus a
// random offset below the count +4) at the descriptor's position +144 with z moved along by j
// slot steps, tied to the world matrix; the result (also 0) goes into the slot.
void RefillSlot(Context& c, u32 r, u32 j, u32 sp, u32 random_site, u32 spawn_site, u32 owner_site) {
  const u32 d = R32(r + kDescriptor);
  const u32 n = R16(d + 4);
  u32 offset = 0;
  if (n != 0) {
    const i32 q = static_cast<i32>(RandomDraw(c, random_site)) % static_cast<i32>(n * 16384);
    offset = static_cast<u32>(q >> 14);
  }
  const u32 v = sp + 16;
  W32(v + 0, R32(d + 144));
  W32(v + 4, R32(d + 148));
  u32 z = generated::FloatAdd(R32(d + 152), generated::FloatMul(generated::FloatFromInt(j), R32(kSlotZStep)));
  W32(v + 12, kOne);
  if (generated::FloatValue(R32(d + 144)) < 0.0f) z = generated::FloatAdd(z, R32(kNegativeXZ));
  W32(v + 8, z);
  W32(sp + 0, 0);
  W32(sp + 8, 0);
  CallArgs(c, spawn_site, game::kEffectSpawn, {R16(d + 2) + offset, 0, 0, v, 0, 0, d + 144, 0});
  const u32 e = Lo(c, kV0);
  if (e != 0) CallArgs(c, owner_site, game::kEffectOwner, {e, r + kWorld});
  W32(r + kEffectSlots + 4 * j, e);
}

}  // namespace

// Pass: a0 = SceneObject. Follows the mount, advances the 32-pass cycle +220, and by the release
// state +28: running refills each empty slot in its quarter of the cycle (+4 = 2); a release
// request moves to releasing (+28 = 2, +4 = 2); releasing keeps the object while one of the first
// three slots holds a live effect; any other state ends it.
void F_001A5560(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  Frame frame(c, 96);
  CallSites sites(0x001A5560 + 8);
  ObjectMatrixOnMount(c, sites.At(0), r, frame.Sp() + 32, kMountedAngleOffset, kMountedAnglePeriod);
  W32(r + kCycle, static_cast<u32>((RS32(r + kCycle) + 1) % 32));
  const u32 state = R16(r + kRelease);
  if (state == 1) {
    W32(r + kPassCounter, 2);
    W16(r + kRelease, 2);
    return;
  }
  if (state == 2) {
    for (u32 j = 0; j < 3; ++j) {
      if (EffectLive(R32(r + kEffectSlots + 4 * j))) {
        W32(r + kPassCounter, 2);
        return;
      }
    }
    return;
  }
  if (state != 0) return;
  const u32 random_site = sites.At(8), spawn_site = sites.At(9), owner_site = sites.At(10);
  for (u32 j = 0; j < 4; ++j) {
    const u32 slot = r + kEffectSlots + 4 * j;
    const u32 e = R32(slot);
    if (e != 0) {
      if (R16(e) == 0) W32(slot, 0);
      continue;
    }
    const i32 counter = RS32(r + kCycle);
    const i32 low = static_cast<i32>(8 * j);
    if (counter >= low && counter < low + 8) RefillSlot(c, r, j, frame.Sp(), random_site, spawn_site, owner_site);
  }
  W32(r + kPassCounter, 2);
}

// ---- the timed effect-aiming object ----

namespace {

constexpr u32 kAimAngleOffset = 0x0043F944;
constexpr u32 kAimAnglePeriod = 0x0043F948;
constexpr u32 kRunCount = 196;
constexpr u32 kMinusOne = 0xBF800000;  // -1.0
constexpr u32 kFive = 0x40A00000;      // 5.0
constexpr u32 kTen = 0x41200000;       // 10.0
// EffectObject fields of the aiming object.
constexpr u32 kEffectSpeed = 20;
constexpr u32 kEffectTest = 40;
constexpr u32 kEffectContact = 41;
constexpr u32 kEffectTestSwitch = 43;
constexpr u32 kEffectByte44 = 44;
constexpr u32 kEffectByte45 = 45;
constexpr u32 kEffectDirection = 96;
constexpr u32 kEffectVelocity = 112;
constexpr u32 kEffectPosition = 128;
// EffectDescriptor: the full-size scale.
constexpr u32 kFullScale = 112;

}  // namespace

// Start: a0 = SceneObject. Spawns the descriptor's effect type (+2) with the scale vector
// (0, 0, 0, 1) at sp+16, ties it to the world matrix (mode bit 7), and gives the object 30 passes
// of F_001A59F8; without an effect +16 = 0.
void F_001A5948(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 param = R32(r + kParameterBlock);
  const u32 type = R16(R32(r + kDescriptor) + 2);
  const u32 b13 = S8Of(R8(r + 13)), b12 = S8Of(R8(r + 12));
  Frame frame(c, 80);
  const u32 v = frame.Sp() + 16;
  W32(v + 0, 0);
  W32(v + 4, 0);
  W32(v + 8, 0);
  W32(v + 12, kOne);
  W32(frame.Sp() + 0, b13);
  W32(frame.Sp() + 8, param);
  CallArgs(c, 0x001A5948 + 8, game::kEffectSpawn, {type, 0, 0, 0, 0, v, 0, b12});
  const u32 effect = Lo(c, kV0);
  if (effect == 0) {
    W32(r + kFirstHandler, 0);
    return;
  }
  // game::kEffectOwnerHigh: owner word +32, mode bit 7
  CallArgs(c, 0x001A5948 + 16, game::kEffectOwnerHigh, {effect, r + kWorld});
  W32(r + kPassCounter, 30);
  W32(r + kFirstHandler, 0x001A59F8);
  W32(r + kEffectSlots, effect);
}

// a0 = SceneObject S, a1 = EffectObject X: X at S's translation, pointed along -(S's third
// row) with w = 1.0, and moving along it at X's speed +20 (tail call of the vector scale).
void F_001A5CF8(lifted::Context& c) {
  const u32 s = Lo(c, kA0), x = Lo(c, kA1);
  {
    Frame frame(c, 0);
    CallArgs(c, 0x001A5CF8 + 8, game::kCopyQuadword, {x + kEffectPosition, s + kTranslation});
    CallArgs(c, 0x001A5CF8 + 16, game::kNorm, {x + kEffectDirection, s + kWorld + 32});
    c.fpr[12] = kMinusOne;
    CallArgs(c, 0x001A5CF8 + 24, game::kScale, {x + kEffectDirection, x + kEffectDirection});
  }
  const u32 speed = R32(x + kEffectSpeed);
  W32(x + kEffectDirection + 12, kOne);
  c.fpr[12] = speed;
  PutArgs(c, {x + kEffectVelocity, x + kEffectDirection});
  lifted::TailCall(c, game::kScale);
}

// Pass: a0 = SceneObject. The run count +196 picks the pass: growing (<= 5), arming (6),
// following (7-21, object 84 spawned on contact), disarming (22), shrinking (>= 23); every run
// keeps the effect (+8 = 2) and advances the count. Without an effect nothing is done.
void F_001A59F8(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 g = R32(r + kEffectSlots);
  if (g == 0) return;
  const u32 d = R32(g + kEffectDescriptor);
  Frame frame(c, 176);
  CallSites sites(0x001A59F8 + 8);
  ObjectMatrixOnMount(c, sites.At(0), r, frame.Sp() + 16, kAimAngleOffset, kAimAnglePeriod);
  const i32 y = RS32(r + kRunCount);
  bool sized = false;
  u32 f = 0;
  if (y <= 5) {
    f = generated::FloatDiv(generated::FloatFromInt(static_cast<u32>(y)), kFive);
    sized = true;
  } else if (y == 6) {
    W8(g + kEffectTest, 3);
    W8(g + kEffectByte44, 1);
    W8(g + kEffectTestSwitch, 1);
    W32(g + kEffectSpeed, kTen);
    W8(g + kEffectByte45, R8(r + 13));
    CallArgs(c, sites.At(8), 0x001A5CF8, {r, g});
  } else if (y <= 21) {
    CallArgs(c, sites.At(9), 0x001A5CF8, {r, g});
    const u32 site = sites.At(10);
    if (R8(g + kEffectContact) != 0) {
      W32(frame.Sp() + 0, 0);
      CallArgs(c, site, game::kSpawn,
               {84, S8Of(R8(g + kEffectByte44)), S8Of(R8(g + kEffectByte45)), 0, g + kEffectPosition, 0, 0, 0});
    }
  } else if (y == 22) {
    W8(g + kEffectTest, 0);
    W8(g + kEffectContact, 0);
    W8(g + kEffectByte44, 0);
    W8(g + kEffectByte45, 0);
  } else {
    f = generated::FloatSub(kOne, generated::FloatDiv(generated::FloatFromInt(static_cast<u32>(y - 23)), kFive));
    sized = true;
  }
  if (sized) {
    W32(r + kScale + 0, generated::FloatMul(f, R32(d + kFullScale + 0)));
    W32(r + kScale + 4, generated::FloatMul(f, R32(d + kFullScale + 4)));
    W32(r + kScale + 8, generated::FloatMul(f, R32(d + kFullScale + 8)));
    W32(g + kEffectLevel, generated::FloatMul(kLevelFull, f));
  }
  W16(g + kEffectKeepAlive, 2);
  W32(r + kRunCount, R32(r + kRunCount) + 1);
}

// ---- the effect scatter object ----

namespace {

constexpr u32 kScatterLeft = 192;
constexpr u32 kScatterDistance = 224;
constexpr u32 kScatterStep = 228;
constexpr u32 kTwoF = 0x40000000;   // 2.0
constexpr u32 kHalfF = 0x3F000000;  // 0.5
// The six angle constants of each routine: W1, T1, P, U, L, N.
constexpr u32 kScatterStartAngles = 0x0043F970;
constexpr u32 kScatterPassAngles = 0x0043F988;

// The angle vector (a1, a2, 0.0, 1.0) at v from two draws, the first brought into [L, U] by one
// step, with the routine's six constants at k.
void ScatterAngles(Context& c, u32 site1, u32 site2, u32 v, u32 k) {
  const u32 w1 = R32(k), t1 = R32(k + 4), p = R32(k + 8), u = R32(k + 12), l = R32(k + 16), n = R32(k + 20);
  u32 a1 = generated::FloatSub(t1, generated::FloatMul(w1, RandomFraction(c, site1)));
  W32(v + 0, a1);
  W32(v + 4, generated::FloatSub(R32(k + 12), generated::FloatMul(R32(k + 8), RandomFraction(c, site2))));
  W32(v + 8, 0);
  W32(v + 12, kOne);
  if (FloatBelow(u, a1)) {
    a1 = generated::FloatSub(a1, p);
  } else if (FloatBelow(a1, l)) {
    a1 = generated::FloatSub(a1, n);
  }
  W32(v + 0, a1);
}

// The interval extra: a draw below the spread u16 D+14, 0 without a draw when it is 0.
u32 ScatterInterval(Context& c, u32 site, u32 d) {
  const i32 spread = static_cast<i32>(R16(d + 14));
  return spread == 0 ? 0 : static_cast<u32>(DrawWhole(c, site, spread));
}

// A direction component: one of -1.0, -0.5, 0.0, 0.5, 1.0.
u32 ScatterComponent(Context& c, u32 site) {
  const i32 q = static_cast<i32>(RandomDraw(c, site)) % 81920 >> 14;
  return generated::FloatMul(generated::FloatSub(generated::FloatFromInt(static_cast<u32>(q)), kTwoF), kHalfF);
}

}  // namespace

// Start: a0 = SceneObject. The second object (+6), the first of the descriptor's +4 effects at
// the object's position, the countdown to the next one (F_001A6A10), the start sound and the
// timed entry.
void F_001A6820(lifted::Context& c) {
  const u32 o = Lo(c, kA0);
  const u32 d = R32(o + kDescriptor);
  Frame frame(c, 32);
  CallSites sites(0x001A6820 + 8);
  const u32 sp = frame.Sp();
  W32(o + kScatterLeft, R16(d + 4));
  const u32 second_site = sites.Next();
  if (R16(d + 6) != 0) {
    W32(sp + 0, 0);
    CallArgs(c, second_site, game::kSpawn,
             {SignExtend16(R16(d + 6)), S8Of(R8(o + 12)), S8Of(R8(o + 13)), R32(o + kParameterBlock), o + kPosition,
              o + kAngles, 0, 0});
  }
  const u32 r1_site = sites.Next(), r2_site = sites.Next(), spawn_site = sites.Next(), k_site = sites.Next();
  if (RS32(o + kScatterLeft) > 0) {
    ScatterAngles(c, r1_site, r2_site, sp + 16, kScatterStartAngles);
    W32(sp + 0, S8Of(R8(o + 13)));
    W32(sp + 8, R32(o + kParameterBlock));
    CallArgs(c, spawn_site, game::kEffectSpawn,
             {R16(d + 2), d + 32, 0, o + kPosition, sp + 16, 0, 0, S8Of(R8(o + 12))});
    W32(o + kScatterLeft, R32(o + kScatterLeft) - 1);
    if (RS32(o + kScatterLeft) <= 0) {
      W32(o + kFirstHandler, 0);
      W32(o + kPassCounter, 2);
    } else {
      W32(o + kFirstHandler, 0x001A6A10);
      W32(o + kPassCounter, ScatterInterval(c, k_site, d) + 2);
      W32(o + kScatterDistance, R32(d + 128));
      W32(o + kScatterStep, generated::FloatMul(R32(d + 128), R32(d + 20)));
    }
  } else {
    W32(o + kFirstHandler, 0);
    W32(o + kPassCounter, 2);
  }
  W32(o + kSecondHandler, 0);
  const u32 sound_site = sites.Next();
  if (R32(d + 112) != 0) {
    c.fpr[12] = R32(d + 120);
    CallArgs(c, sound_site, game::kSoundStart, {R32(d + 112), R32(d + 116), o + kPosition});
  }
  CallArgs(c, sites.Next(), game::kDescriptorEntry, {o});
}

// Pass: a0 = SceneObject. When the countdown +4 runs out (1), one effect at a random direction
// and the current distance +224 from the position, then the next countdown with the distance
// grown, while effects remain.
void F_001A6A10(lifted::Context& c) {
  const u32 o = Lo(c, kA0);
  if (RS32(o + kPassCounter) != 1) return;
  const u32 d = R32(o + kDescriptor);
  Frame frame(c, 48);
  CallSites sites(0x001A6A10 + 8);
  const u32 sp = frame.Sp(), v = sp + 16, a = sp + 32;
  W32(v + 0, ScatterComponent(c, sites.Next()));
  W32(v + 4, ScatterComponent(c, sites.Next()));
  W32(v + 8, ScatterComponent(c, sites.Next()));
  W32(v + 12, kOne);
  CallArgs(c, sites.Next(), game::kNormalise, {v, v});
  c.fpr[12] = R32(o + kScatterDistance);
  CallArgs(c, sites.Next(), game::kScale, {v, v});
  CallArgs(c, sites.Next(), game::kAdd, {v, v, o + kPosition});
  const u32 r3_site = sites.Next(), r4_site = sites.Next();
  ScatterAngles(c, r3_site, r4_site, a, kScatterPassAngles);
  W32(sp + 0, S8Of(R8(o + 13)));
  W32(sp + 8, R32(o + kParameterBlock));
  CallArgs(c, sites.Next(), game::kEffectSpawn, {R16(d + 2), d + 32, 0, v, a, 0, 0, S8Of(R8(o + 12))});
  W32(o + kScatterLeft, R32(o + kScatterLeft) - 1);
  if (RS32(o + kScatterLeft) <= 0) return;
  W32(o + kPassCounter, ScatterInterval(c, sites.Next(), d) + 2);
  const u32 step = R32(o + kScatterStep);
  W32(o + kScatterDistance, generated::FloatAdd(R32(o + kScatterDistance), step));
  W32(o + kScatterStep, generated::FloatMul(step, R32(d + 20)));
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001A5358, F_001A5358, nullptr, 472},
    {0x001A5530, F_001A5530, nullptr, 48},
    {0x001A5560, F_001A5560, nullptr, 1000},
    {0x001A5948, F_001A5948, nullptr, 176},
    {0x001A59F8, F_001A59F8, nullptr, 768},
    {0x001A5CF8, F_001A5CF8, nullptr, 128},
    {0x001A5D78, F_001A5D78, nullptr, 8},
    {0x001A5D80, F_001A5D80, nullptr, 144},
    {0x001A5E10, F_001A5E10, nullptr, 416},
    {0x001A5FB0, F_001A5FB0, nullptr, 128},
    {0x001A6030, F_001A6030, nullptr, 448},
    {0x001A61F0, F_001A61F0, nullptr, 208},
    {0x001A62C0, F_001A62C0, nullptr, 448},
    {0x001A6480, F_001A6480, nullptr, 312},
    {0x001A65B8, F_001A65B8, nullptr, 96},
    {0x001A6618, F_001A6618, nullptr, 104},
    {0x001A6680, F_001A6680, nullptr, 416},
    {0x001A6820, F_001A6820, nullptr, 496},
    {0x001A6A10, F_001A6A10, nullptr, 624},
    {0x001A6C80, F_001A6C80, nullptr, 136},
    {0x001A6D08, F_001A6D08, nullptr, 136},
    {0x001A6D90, F_001A6D90, nullptr, 136},
    {0x001A6E18, F_001A6E18, nullptr, 144},
    {0x001A6EA8, F_001A6EA8, nullptr, 192},
    {0x001A6F68, F_001A6F68, nullptr, 320},
    {0x001A70A8, F_001A70A8, nullptr, 392},
    {0x001A7230, F_001A7230, nullptr, 80},
    {0x001A7280, F_001A7280, nullptr, 80},
    {0x001A72D0, F_001A72D0, nullptr, 384},
    {0x001A7450, F_001A7450, nullptr, 336},
    {0x001A75A0, F_001A75A0, nullptr, 136},
    {0x001A7628, F_001A7628, nullptr, 112},
    {0x001A7698, F_001A7698, nullptr, 232},
    {0x001A7780, F_001A7780, nullptr, 400},
    {0x001A7910, F_001A7910, nullptr, 112},
    {0x001A7980, F_001A7980, nullptr, 112},
    {0x001A79F0, F_001A79F0, nullptr, 440},
    {0x001A7BA8, F_001A7BA8, nullptr, 280},
};
// clang-format on
