// The 3D scene-object pool and its spawners (guest 0x1a1588-0x1a5238), translated: the allocator,
// release and destroy of the 512 SceneObject records at 0x333580, the spawn by vectors and the
// spawn at a mount point, and the per-frame pass that counts every live object's life down and
// runs its two routines. Nothing here jumps through a table of its own code addresses: every
// routine is plain. The slot walks of the allocator and the pass have no named loop head, so they
// charge no budget.
//
// How these functions are written:
//  - Guest registers live in the context at every call; values a routine keeps across a call are
//    host locals. A routine opens a frame only where a callee reads it (the spawners' tag byte).
//  - A guest call sets ra = call site + 8 and goes through zo2zori::Dispatch. The call sites are
//    not recorded with the routines, so each call stands at a site of its own inside its routine,
//    entry + 8, entry + 16, ...; ra thus always names the calling routine.
//  - Game data (the descriptor table, the init table, the default vectors) is read from its guest
//    address at each use.
#include <initializer_list>
#include <utility>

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
using lifted::kT0;
using lifted::kT1;
using lifted::kT2;
using lifted::kT3;
using lifted::kV0;

// The routines called.
constexpr u32 kAllocate = 0x001A19D0;
constexpr u32 kBlockFill = 0x001018C0;
constexpr u32 kVoiceStop = 0x00198708;
constexpr u32 kVectorCopy = 0x00276440;
constexpr u32 kSpawnSetUp = 0x001A6F68;
constexpr u32 kMountSetUp = 0x001A70A8;
constexpr u32 kClock = 0x001B33B8;

// The pool and the game data.
constexpr u32 kPool = 0x00333580;
constexpr u32 kSlots = 512;
constexpr u32 kRecordBytes = 256;
constexpr u32 kDescriptorTable = 0x0044075C;  // gp-19732: address of the descriptor table
constexpr u32 kInitTable = 0x003EB5F0;
constexpr u32 kDefaultVector = 0x003CC460;
constexpr u32 kDefaultScale = 0x003CC470;
constexpr u32 kPassCount = 0x00440A84;     // gp-18924
constexpr u32 kPassDuration = 0x00440A88;  // gp-18920
constexpr u8 kWrapTag = 0xFF;               // the tag of slots 255 and 511

// SceneObject fields.
constexpr u32 kTag = 0, kId = 2, kLife = 4, kOwnerClass = 12, kOwner = 13, kVoice = 14;
constexpr u32 kFirstRoutine = 16, kSecondRoutine = 20, kData = 24, kRelease = 28;
constexpr u32 kDescriptor = 32, kSpawnWord = 36, kMount = 40;
constexpr u32 kSpawnVector = 112, kPosition = 128, kAngles = 144, kScale = 160;

constexpr u32 kOne = 0x3F800000;    // 1.0
constexpr u32 kLevel = 0x43000000;  // 128.0

// The init routine of the descriptor d, called with a0 = the object when there is one.
void RunInit(Context& c, u32 site, u32 r, u32 d) {
  const u32 init = R32(kInitTable + 4 * R16(d));
  if (init == 0) return;
  Set(c, kA0, r);
  Set(c, kV0, init);
  CallFrom(c, site, init);
}

}  // namespace

// Allocate: a0 = address of the byte that receives the tag. v0 = the cleared record (+14 = -1),
// or 0 when every slot is in use.
void F_001A19D0(lifted::Context& c) {
  const u32 tag_at = Lo(c, kA0);
  u32 slot = 0;
  while (slot < kSlots && R8(kPool + kRecordBytes * slot) != 0) ++slot;
  if (slot == kSlots) {
    Set(c, kV0, 0);
    return;
  }
  const u32 r = kPool + kRecordBytes * slot;
  const u8 tag = static_cast<u8>(slot + 1);
  W8(tag_at, tag != 0 ? tag : kWrapTag);
  const u64 ra = c.gpr[lifted::kRa];
  CallArgs(c, 0x001A19D0 + 8, kBlockFill, {r, 4});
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
    CallArgs(c, 0x001A1A50 + 8, kVoiceStop, {static_cast<u32>(voice), 0});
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
  CallSites sites(0x001A16A8 + 8);
  CallArgs(c, sites.Next(), kAllocate, {frame.Sp()});
  const u32 r = Lo(c, kV0);
  if (r == 0) {
    Set(c, kV0, 0);
    return;
  }
  const u32 d = R32(kDescriptorTable) + kRecordBytes * id;
  W8(r + kTag, R8(frame.Sp()));
  W16(r + kId, id);
  W8(r + kOwnerClass, owner_class);
  W8(r + kOwner, owner);
  W32(r + kData, data != 0 ? data : d + 24);
  W32(r + kSpawnWord, spawn_word);
  W32(r + kDescriptor, d);
  W32(r + kMount, 0);
  const u32 copies[4][2] = {{kSpawnVector, spawn != 0 ? spawn : kDefaultVector},
                            {kPosition, position != 0 ? position : kDefaultVector},
                            {kAngles, angles != 0 ? angles : kDefaultVector},
                            {kScale, scale != 0 ? scale : kDefaultScale}};
  for (const auto& copy : copies) CallArgs(c, sites.Next(), kVectorCopy, {r + copy[0], copy[1]});
  for (u32 at : {188u, 176u, 180u, 184u}) W32(r + at, kLevel);
  CallArgs(c, sites.Next(), kSpawnSetUp, {r});
  RunInit(c, sites.Next(), r, d);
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
  CallSites sites(0x001A1858 + 8);
  CallArgs(c, sites.Next(), kAllocate, {frame.Sp()});
  const u32 r = Lo(c, kV0);
  if (r == 0) {
    Set(c, kV0, 0);
    return;
  }
  const u32 d = R32(kDescriptorTable) + kRecordBytes * id;
  W16(r + kId, id);
  W8(r + kTag, R8(frame.Sp()));
  W8(r + kOwnerClass, owner_class);
  W8(r + kOwner, owner);
  W32(r + kSpawnWord, spawn_word);
  W32(r + kMount, mount);
  W32(r + kData, data != 0 ? data : d + 24);
  W32(r + kDescriptor, d);
  CallArgs(c, sites.Next(), kVectorCopy, {r + kSpawnVector, spawn != 0 ? spawn : kDefaultVector});
  CallArgs(c, sites.Next(), kMountSetUp, {r});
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
  W32(kPassCount, 0);
  CallFrom(c, sites.Next(), kClock);
  const u32 start = Lo(c, kV0);
  const u32 first_site = sites.Next(), second_site = sites.Next();
  for (u32 slot = 0; slot < kSlots; ++slot) {
    const u32 r = kPool + kRecordBytes * slot;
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
    W32(kPassCount, R32(kPassCount) + 1);
  }
  CallFrom(c, sites.Next(), kClock);
  const u32 duration = Lo(c, kV0) - start;
  W32(kPassDuration, duration);
  Set(c, kV0, duration);
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001A16A8, F_001A16A8, nullptr, 432},
    {0x001A1858, F_001A1858, nullptr, 344},
    {0x001A19B0, F_001A19B0, nullptr, 32},
    {0x001A19D0, F_001A19D0, nullptr, 128},
    {0x001A1A50, F_001A1A50, nullptr, 56},
    {0x001A1A88, F_001A1A88, nullptr, 192},
};
