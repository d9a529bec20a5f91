// Lock-on and mission routines of the game (guest 0x158638-0x15b32f): the multi-lock
// update that tracks up to twelve targets, turns the lock cursor and makes the locks; the single-target picks; the lock
// iterator and the release of all locks; the body centre and predictive aim points; the lock entry drop, merge, add,
// find and spend routines; the object pick ahead of a machine and the versus distance flags; the lock dispatcher that
// runs a weapon's lock routine by its lock kind; the mission start set-up that clears the per-mission work blocks,
// registers the mission's sound entry, creates the units, runs the mission's start routine, places both machines,
// starts the opening event script and picks the HUD of the game mode; the per-frame mission status that runs the
// mission's status routine, fires the stage objects and decides the end of a mission or match; the mission frame
// routine caller; the empty mission routines; the map-marker trackers; the progress-flag routines; the mission texture
// scrolling and animation; and the lock-on reticles: the driver, the main reticle with its glide,
// number and ticks, the reticle sprite list and its packet, the screen test, the secondary
// reticle and the lock frame with its target guide.
//
// How these functions are written:
//  - Where the vector routines or a callee read a routine's frame, it is larger: the predictive aim
//    point keeps P at sp+0 and D at sp+16 (48 bytes, ra at sp+32); the object pick and the versus
//    flags keep the rotation matrix at sp+0, P at sp+64, D at sp+80 and the object offset at sp+96
//    (128 bytes, ra at sp+112); the texture routines pass the copy's stack arguments at sp+0 to
//    sp+24 (48 bytes, ra at sp+32). Where the game's code keeps these locals is not known.
//  - Their frames: the driver's TEST preset argument at sp+0 and the position at sp+16 (48 bytes,
//    ra at sp+32); the main reticle's projection output at sp+0 (32, ra at sp+16); the number's
//    text at sp+0 (272, ra at sp+256); the sprite list's corners at sp+0 (48, ra at sp+32); the
//    secondary reticle's direction, aim point and projection output at sp+0, sp+16 and sp+32 (64,
//    ra at sp+48); the lock frame's matrix at sp+0 and step at sp+64 (96, ra at sp+80); the sprite
//    send keeps ra at sp+0 of 16 bytes.
//  - The per-mission routine tables, the stage data block and the body records are read from
//    guest memory at every call.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// Guest words and blocks.
constexpr u32 kSoundEntries = 0x002ac480; // 32 bytes per mission
constexpr u32 kSoundIndex = 0x003e6b00 + 60;
constexpr u32 kStartRoutines = 0x003c9e50, kFrameRoutines = 0x003ca170;

// A routine's 16-byte frame with ra kept at sp+0, and its call sites from entry + 8 on.
struct CallingFrame {
  Frame frame;
  CallSites sites;
  CallingFrame(Context& c, u32 entry) : frame(c, 16), sites(entry + 8) { W64(frame.Sp(), c.gpr[lifted::kRa]); }
};

// game::kBodyTableWord: word: the 384-byte body records
u32 Body(u32 n) { return R32(game::kBodyTableWord) + 384 * n; }
bool Flagged(u32 n) { return (R16(Body(n) + 2) & 0x4) != 0; }

// Map-marker tracker: every marker's position from its body first, then the hiding in the same
// order.
struct Pair {
  u32 marker;
  u32 body;
};
void Track(Context& c, u32 entry, std::initializer_list<Pair> pairs) {
  CallingFrame f(c, entry);
  for (const Pair& p : pairs) {
    // game::kMarkers3EAF50: 32-byte map markers
    CallArgs(c, f.sites.At(0), game::kCopyQuadword, {game::kMarkers3EAF50 + 32 * p.marker + 16, Body(p.body) + 16});
  }
  for (const Pair& p : pairs) {
    if (Flagged(p.body)) W8(game::kMarkers3EAF50 + 32 * p.marker + 1, 0);
  }
}

// Progress flag: set once when its condition holds, counting the progress when asked.
void Progress(u32 flag, bool condition, bool counts) {
  if (R8(flag) == 255 || !condition) return;
  W8(flag, 255);
  if (counts) W32(game::kProgressCounter, R32(game::kProgressCounter) + 1);
}

}  // namespace

// ============================================================================================
// Multi-lock update
// ============================================================================================

namespace {

constexpr u32 kTurnScale = 0x0043de5c, kAngle2Limit = 0x0043de60, kAngle2Wrap = 0x0043de64;
constexpr u32 kWindow1Pos = 0x0043de68, kWindow1Neg = 0x0043de6c;
constexpr u32 kWindow2Pos = 0x0043de70, kWindow2Neg = 0x0043de74;
constexpr u32 kOneIn256 = 0x3b800000;
constexpr u32 kEntries = 12, kEntrySize = 128;

// Inside [-limit, limit] by the two compares of the lock box.
bool InBox(u32 value, u32 limit) { return !FloatBelow(value, generated::FloatNeg(limit)) && !FloatBelow(limit, value); }

// A difference inside the window: below pos when not negative, else its negation below neg.
bool InWindow(u32 d, u32 pos, u32 neg) {
  return FloatBelow(d, 0) ? FloatBelow(generated::FloatNeg(d), R32(neg)) : FloatBelow(d, R32(pos));
}

void ResetLocks(Context& c, u32 site, u32 state, u32 params) {
  CallArgs(c, site, game::kLockReset, {state});
  W32(state + 4, params + 52);
}

// The lock sounds play in the two-player mode, or for the machine whose word matches.
void LockSound(Context& c, u32 site, u32 sound) {
  if (RS8(game::kGameMode) == 3 || R32(R32(game::kCurrentMachine)) == R32(game::kViewMode)) {
    CallArgs(c, site, game::kSound, {sound, 128});
  }
}

// Entries whose angle offsets left the box (half sizes read again for each entry) lose their
// target and lock count.
void DropOutOfBox(u32 entries, u32 half_width, u32 half_height) {
  for (u32 i = 0; i < kEntries; ++i) {
    const u32 e = entries + kEntrySize * i;
    if (R32(e) == 0) continue;
    if (!InBox(R32(e + 64), R32(half_width)) || !InBox(R32(e + 68), R32(half_height))) {
      W32(e, 0);
      W16(e + 16, 0);
    }
  }
}

// Each entry with a target refreshed from the candidate of the same target (which is used up),
// or freed when there is none: the lookup at first, the two copies at first + 8 and + 16.
void MergeEntries(Context& c, u32 first, u32 entries) {
  for (u32 i = 0; i < kEntries; ++i) {
    const u32 e = entries + kEntrySize * i;
    if (R32(e) == 0) continue;
    CallArgs(c, first, game::kLookup, {R32(e)});
    const u32 cand = Lo(c, kV0);
    if (cand == 0) {
      W32(e, 0);
      continue;
    }
    W32(e + 4, R32(cand + 4));
    CallArgs(c, first + 8, game::kCopyQuadword, {e + 48, cand + 48});
    CallArgs(c, first + 16, game::kCopyQuadword, {e + 64, cand + 64});
    W32(cand, 0);
    W16(e + 14, (R16(e + 14) & ~3u) | (R16(cand + 14) & 3));
  }
}

// Each lockable candidate left taken into the first free entry; none free: passed over. The two
// copies stand at first and first + 8.
void AddEntries(Context& c, u32 first, u32 entries, i32 count) {
  for (i32 k = 0; k < count; ++k) {
    const u32 cand = game::kCand + kEntrySize * static_cast<u32>(k);
    if (R32(cand) == 0 || (R16(cand + 14) & 0x2) == 0) continue;
    u32 e = 0;
    for (u32 i = 0; i < kEntries && e == 0; ++i) {
      if (R32(entries + kEntrySize * i) == 0) e = entries + kEntrySize * i;
    }
    if (e == 0) continue;
    W16(e + 16, 0);
    W16(e + 12, 0);
    W16(e + 10, 0);
    W16(e + 8, 0);
    W32(e, R32(cand));
    W32(e + 4, R32(cand + 4));
    W16(e + 14, R16(cand + 14));
    CallArgs(c, first, game::kCopyQuadword, {e + 48, cand + 48});
    CallArgs(c, first + 8, game::kCopyQuadword, {e + 64, cand + 64});
    W32(e + 112, 0x8000);
    W32(e + 116, 0x8000);
  }
}

}  // namespace

void F_00158638(lifted::Context& c) {
  const u32 state = Lo(c, kA0), origin = Lo(c, kA1), aim = Lo(c, kA2), params = Lo(c, kA3);
  W32(state + 32, R32(aim));
  W32(state + 4, params + 52);
  W32(state + 36, R32(aim + 4));
  if (RS16(params + 78) <= 0 || (R16(state + 8) & 0x4) != 0) return;
  CallingFrame f(c, 0x00158638);
  StoreQuad(state + 48, LoadQuad(origin));

  c.fpr[12] = R32(params + 56);
  c.fpr[13] = R32(params + 68);
  c.fpr[14] = R32(params + 72);
  CallArgs(c, f.sites.At(0), game::kBodySearch,
           {game::kCand, origin, aim, R16(state + 14) | 0x2001, R32(state + 40), R32(state + 44)});
  const i32 count = V0(c);
  W32(game::kCandCount, static_cast<u32>(count));
  if (count < 1) {
    ResetLocks(c, f.sites.At(1), state, params);
    return;
  }

  const u32 entries = state + 64;
  DropOutOfBox(entries, params + 60, params + 64);
  MergeEntries(c, f.sites.At(2), entries);
  AddEntries(c, f.sites.At(5), entries, count);

  CallArgs(c, f.sites.At(7), game::kLockTotal, {state});
  const u32 total = Lo(c, kV0) & 0xffff;
  W16(state + 10, total);
  if (static_cast<i32>(total) >= RS16(params + 78) || total >= R16(params + 24)) {
    W16(state + 8, R16(state + 8) & ~1u);
    return;
  }

  const u32 b = R8(params + 55);
  const u32 rating = R32(game::kRatingTable + 8 * (b >> 4) + 4 * (b & 15));
  CallArgs(c, f.sites.At(8), game::kPick, {entries, kEntries, kEntrySize, game::kLockComparer, rating, 0});
  const u32 e = Lo(c, kV0);
  W32(state, e);
  if (R32(e) == 0 || (R16(e + 14) & 0x2) == 0 || RS16(e + 16) >= 12) {
    W16(state + 8, R16(state + 8) & ~1u);
    ResetLocks(c, f.sites.At(9), state, params);
    return;
  }

  const u32 step =
      generated::FloatMul(generated::FloatMul(generated::FloatFromInt(static_cast<u32>(RS16(params + 76))),
                                              R32(kTurnScale)),
                          kOneIn256);
  W16(state + 8, R16(state + 8) | 1);
  c.fpr[12] = R32(state + 24);
  c.fpr[13] = R32(e + 64);
  c.fpr[14] = step;
  CallFrom(c, f.sites.At(10), game::kTurnToward);
  W32(state + 24, c.fpr[0]);
  c.fpr[12] = R32(state + 28);
  c.fpr[13] = R32(e + 68);
  c.fpr[14] = step;
  CallFrom(c, f.sites.At(11), game::kTurnToward);
  const u32 a = c.fpr[0];
  W32(state + 28, a);
  if (!FloatBelow(a, R32(kAngle2Limit))) W32(state + 28, generated::FloatSub(a, R32(kAngle2Wrap)));
  c.fpr[12] = R32(state + 24);
  c.fpr[13] = R32(e + 64);
  CallFrom(c, f.sites.At(12), game::kDifference);
  const u32 d1 = c.fpr[0];
  c.fpr[12] = R32(state + 28);
  c.fpr[13] = R32(e + 68);
  CallFrom(c, f.sites.At(13), game::kDifference);
  const u32 d2 = c.fpr[0];
  if (!InWindow(d1, kWindow1Pos, kWindow1Neg) || !InWindow(d2, kWindow2Pos, kWindow2Neg)) return;

  const i32 timer = RS16(e + 10);
  if (timer > RS16(params + 80)) {
    W16(e + 10, 0);
    W16(e + 14, R16(e + 14) | 0x8);
    W16(e + 16, R16(e + 16) + 1);
    W16(state + 8, R16(state + 8) & ~1u);
    const u32 left = (R16(params + 78) - R16(state + 10) - 1) & 0xffff;
    W16(state + 12, left);
    LockSound(c, f.sites.At(14), left != 0 ? 31 : 32);
    W32(state + 24, R32(aim));
    W32(state + 28, 0);
  } else {
    W16(e + 10, static_cast<u32>(timer + 1));
    if (R32(game::kFrameCounter) % 10 == 0) LockSound(c, f.sites.At(15), 30);
  }
}

// ============================================================================================
// Single-target picks
// ============================================================================================

namespace {

// The best candidate's target after a search that left count in v0; 0 when there is none.
void PickBest(Context& c, u32 site) {
  const i32 count = V0(c);
  W32(game::kCandCount, static_cast<u32>(count));
  if (count < 1) {
    Set(c, kV0, 0);
    return;
  }
  CallArgs(c, site, game::kPick,
           {game::kCand, static_cast<u32>(count), kEntrySize, game::kLockComparer, game::kRatingRoutine, 0});
  Set(c, kV0, R32(Lo(c, kV0)));
}

}  // namespace

void F_00158C18(lifted::Context& c) {
  const u32 state = Lo(c, kA0), params = Lo(c, kA3);
  CallingFrame f(c, game::kLockOnSearch);
  c.fpr[12] = R32(params + 4);
  c.fpr[13] = R32(params + 8);
  c.fpr[14] = R32(params + 12);
  CallArgs(c, f.sites.At(0), game::kBodySearch,
           {game::kCand, Lo(c, kA1), Lo(c, kA2), R16(state + 14) | 0x2001, R32(state + 40), R32(state + 44)});
  const i32 count = V0(c);
  W32(game::kCandCount, static_cast<u32>(count));
  CallArgs(c, f.sites.At(1), game::kLockReset, {state});
  W32(state, state + 64);
  W32(state + 4, 0);
  W32(state + 64, 0);
  if (count < 1) return;
  CallArgs(c, f.sites.At(2), game::kPick,
           {game::kCand, static_cast<u32>(count), kEntrySize, game::kLockComparer, game::kRatingRoutine, state + 64});
  const u32 chosen = Lo(c, kV0);
  const u32 flags = R16(chosen + 14);
  if ((flags & 0x2) == 0) {
    Set(c, kV0, 0);
    Set(c, lifted::kV1, flags);
    return;
  }
  const u32 target = R32(chosen);
  W32(state + 64, target);
  W16(state + 78, flags);
  CallArgs(c, f.sites.At(3), game::kCopyQuadword, {state + 112, chosen + 48});
  Set(c, kV0, target);
  Set(c, lifted::kV1, flags);
}

void F_00158E58(lifted::Context& c) {
  CallingFrame f(c, game::kCandidates);
  CallArgs(c, f.sites.At(0), game::kBodySearch,
           {game::kCand, Lo(c, kA0), Lo(c, kA1), Lo(c, kA2) & 0xffff, Lo(c, kA3), Lo(c, kT0)});
  PickBest(c, f.sites.At(1));
}

void F_00158ED8(lifted::Context& c) {
  CallingFrame f(c, game::kBestDrawn);
  CallArgs(c, f.sites.At(0), game::kEffectSearch, {game::kCand, Lo(c, kA0), Lo(c, kA1), Lo(c, kA2), Lo(c, kA3)});
  PickBest(c, f.sites.At(1));
}

// ============================================================================================
// Lock iteration and release
// ============================================================================================

void F_00158D50(lifted::Context& c) {
  const u32 it = Lo(c, kA0);
  W32(it + 8, Lo(c, kA1) + 64);
  W32(it, 12);
  W32(it + 12, 0);
  W32(it + 4, 0);
  Set(c, kV0, 12);
}

void F_00158D70(lifted::Context& c) {
  const u32 it = Lo(c, kA0);
  i32 n = RS32(it);
  W32(it, static_cast<u32>(n - 1));
  while (n != 0) {
    const u32 p = R32(it + 8);
    if (R32(p) != 0 && RS16(p + 16) != 0) {
      W32(it + 12, R32(p));
      W32(it + 8, p + 128);
      W32(it + 4, p);
      Set(c, kV0, 1);
      Set(c, lifted::kV1, R32(p));
      Set(c, kA1, p);
      return;
    }
    n = RS32(it);
    W32(it + 8, p + 128);
    W32(it, static_cast<u32>(n - 1));
  }
  Set(c, kV0, 0);
  Set(c, lifted::kV1, 0xffffffffu);
}

void F_00158DE0(lifted::Context& c) {
  const u32 entries = Lo(c, kA0) + 64;
  for (;;) {
    u32 e = 0;
    for (u32 i = 0; i < kEntries && e == 0; ++i) {
      const u32 at = entries + kEntrySize * i;
      if (R32(at) != 0 && RS16(at + 16) != 0) e = at;
    }
    if (e == 0) break;
    if (RS16(e + 16) > 0) {
      const u32 left = (R16(e + 16) - 1) & 0xffff;
      W16(e + 16, left);
      if (left == 0) W16(e + 14, R16(e + 14) & ~0x8u);
    }
  }
  Set(c, kV0, 0);
}

// ============================================================================================
// Lock dispatcher
// ============================================================================================

void F_00158CF8(lifted::Context& c) {
  constexpr u32 kLockRoutines = 0x003c9d80;  // five routine words by the lock kind modulo 5
  const u32 routine = R32(kLockRoutines + 4 * (R8(Lo(c, kA3) + 52) % 5));
  if (routine == 0) {
    Set(c, kV0, 0);
    return;
  }
  CallingFrame f(c, game::kDispatch);
  CallFrom(c, f.sites.At(0), routine);
}

// ============================================================================================
// Aim geometry
// ============================================================================================

void F_00159D50(lifted::Context& c) {
  constexpr u32 kHalf = 0x3f000000;  // 0.5
  const u32 out = Lo(c, kA0), body = Lo(c, kA1);
  CallingFrame f(c, game::kCentre);
  CallArgs(c, f.sites.At(0), game::kCopyQuadword, {out, body + 16});
  const u32 y = generated::FloatSub(R32(out + 4), generated::FloatMul(kHalf, R32(body + 216)));
  W32(out + 4, y);
  c.fpr[0] = y;
}

void F_00159DA0(lifted::Context& c) {
  const u32 out = Lo(c, kA0), angles = Lo(c, kA1), target = Lo(c, kA2), velocity = Lo(c, kA3);
  const u32 shooter = Lo(c, kT0), speed = c.fpr[12];
  u32 passes = Lo(c, kT1);
  // Frame: P at sp+0, D at sp+16, ra at sp+32.
  Frame frame(c, 48);
  W64(frame.Sp() + 32, c.gpr[lifted::kRa]);
  CallSites sites(game::kMeetingPoint + 8);
  const u32 p = frame.Sp(), d = frame.Sp() + 16;
  CallArgs(c, sites.At(0), game::kCopyQuadword, {p, target});
  for (;;) {
    CallArgs(c, sites.At(1), game::kVectorSub, {d, p, shooter});
    if (passes == 0) break;
    const u32 dx = R32(d), dy = R32(d + 4), dz = R32(d + 8);
    const u32 length = generated::FloatSqrt(FloatAdd(FloatAdd(FloatMul(dx, dx), FloatMul(dy, dy)), FloatMul(dz, dz)));
    const u32 time = generated::FloatDiv(length, speed);
    for (u32 i = 0; i < 3; ++i) {
      W32(p + 4 * i, FloatAdd(R32(target + 4 * i), FloatMul(time, R32(velocity + 4 * i))));
    }
    --passes;
  }
  CallArgs(c, sites.At(2), game::kCopyQuadword, {out, p});
  if (angles != 0) CallArgs(c, sites.At(3), game::kAnglesOf, {angles, d});
}

// ============================================================================================
// Lock target entry upkeep
// ============================================================================================

void F_00159EE8(lifted::Context& c) {
  const u32 entries = Lo(c, kA0);
  for (u32 i = 0; i < kEntries; ++i) {
    const u32 e = entries + kEntrySize * i;
    if (R32(e) != 0 && RS16(e + 16) != 0) {
      Set(c, kV0, e);
      return;
    }
  }
  Set(c, kV0, 0);
}

void F_00159F20(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  const i32 count = RS16(e + 16);
  if (count <= 0) {
    Set(c, kV0, static_cast<u32>(count));
    return;
  }
  const u32 left = static_cast<u32>(count - 1);
  W16(e + 16, left);
  if (left != 0) {
    Set(c, kV0, left);
    return;
  }
  const u32 flags = R16(e + 14) & ~0x8u;
  W16(e + 14, flags);
  Set(c, kV0, flags);
}

void F_00159F50(lifted::Context& c) {
  const u32 entries = Lo(c, kA0) + 64, box = Lo(c, kA1);
  DropOutOfBox(entries, box + 8, box + 12);
}

void F_00159FD8(lifted::Context& c) {
  const u32 entries = Lo(c, kA0) + 64;
  CallingFrame f(c, 0x00159fd8);
  MergeEntries(c, f.sites.At(0), entries);
}

void F_0015A098(lifted::Context& c) {
  const u32 entries = Lo(c, kA0) + 64;
  CallingFrame f(c, 0x0015a098);
  AddEntries(c, f.sites.At(0), entries, RS32(game::kCandCount));
}

void F_0015A388(lifted::Context& c) { Set(c, kV0, 0); }

// ============================================================================================
// Object pick ahead of a machine and the versus distance flags
// ============================================================================================

namespace {

constexpr u32 kAhead = 0x00433d30;
constexpr u32 kPickConstants = 0x0043de78, kVersusK0 = 0x0043de88, kVersusK1 = 0x0043de90;
constexpr u32 kVersusThreshold = 0x0043de8c, kVersusLength = 0x0043de9c;

// The frame of both routines: the matrix at sp+0, P at sp+64, D at sp+80, the object offset at
// sp+96, ra at sp+112.
struct AheadFrame {
  Frame frame;
  CallSites sites;
  u32 m, p, d, off;
  AheadFrame(Context& c, u32 entry)
      : frame(c, 128), sites(entry + 8), m(frame.Sp()), p(m + 64), d(m + 80), off(m + 96) {
    W64(m + 112, c.gpr[lifted::kRa]);
  }
};

// P = the point ahead of player's object at length L (angle constants k0..k3): the routine's
// first five written calls.
void PointAhead(Context& c, AheadFrame& f, u32 player, u32 k0, u32 k1, u32 k2, u32 k3, u32 length) {
  W64(f.d, R64(kAhead));
  W64(f.d + 8, R64(kAhead + 8));
  const u32 object = game::kMachines + 384 * player;
  u32 a = generated::FloatSub(R32(k0), R32(object + 36));
  if (FloatBelow(R32(k0), a)) a = generated::FloatSub(a, R32(k1));
  if (FloatBelow(a, R32(k2))) a = generated::FloatAdd(a, R32(k3));
  c.fpr[12] = generated::FloatNeg(a);
  CallArgs(c, f.sites.At(0), game::kRotateY, {f.m, game::kBaseMatrix});
  CallArgs(c, f.sites.At(1), game::kCopyQuadword, {f.p, object + 16});
  CallArgs(c, f.sites.At(2), game::kTransform, {f.d, f.m, f.d});
  c.fpr[12] = length;
  CallArgs(c, f.sites.At(3), game::kScale, {f.d, f.d});
  CallArgs(c, f.sites.At(4), game::kAdd, {f.p, f.p, f.d});
}

// D.x * D.x + D.z * D.z of the object offset.
u32 FlatSquare(u32 off) {
  const u32 x = R32(off), z = R32(off + 8);
  return generated::FloatAdd(generated::FloatMul(x, x), generated::FloatMul(z, z));
}

}  // namespace

void F_0015A198(lifted::Context& c) {
  constexpr u32 kTen = 0x41200000, kFive = 0x40a00000, kThirty = 0x41f00000, kRadiusSquare = 0x43610000;
  const u32 player = Lo(c, kA0);
  const u32 machine = game::kMachine0 + 14560 * player;
  AheadFrame f(c, 0x0015a198);
  W32(machine + 3148, 0);
  PointAhead(c, f, player, kPickConstants, kPickConstants + 4, kPickConstants + 8, kPickConstants + 12, kTen);
  // game::kObjectTableWord: word: the 384-byte stage object records
  const u32 table = R32(game::kObjectTableWord);
  // game::kStageData: word: the stage data block
  const u32 count = R16(R32(game::kStageData));
  for (u32 n = 0; n < count; ++n) {
    const u32 r = table + 384 * n;
    if (RS16(R32(r + 188) + 100) == 0 || (R16(r + 2) & 0x2) != 0) continue;
    const u32 placement = R32(r + 192);
    const u32 y = R32(placement + 20), py = R32(f.p + 4);
    if (FloatBelow(generated::FloatAdd(py, kFive), y) || FloatBelow(y, generated::FloatSub(py, kThirty))) continue;
    CallArgs(c, f.sites.At(5), game::kVectorSub, {f.off, placement + 16, f.p});
    if (FloatBelow(FlatSquare(f.off), kRadiusSquare)) W32(machine + 3148, r);
  }
}

void F_0015A390(lifted::Context& c) {
  const u32 player = Lo(c, kA0);
  const u32 machine = game::kMachine0 + 14560 * player;
  AheadFrame f(c, 0x0015a390);
  W32(machine + 3148, 0);
  const u32 threshold = R32(kVersusThreshold);
  PointAhead(c, f, player, kVersusK0, kVersusK1, kVersusK1 + 4, kVersusK1 + 8, R32(kVersusLength));
  const u32 table = R32(game::kObjectTableWord);
  const u32 count = R16(R32(game::kStageData));
  for (u32 n = 0; n < count; ++n) {
    const u32 r = table + 384 * n;
    const u32 flags = R16(r + 2) & ~0x400u;
    W16(r + 2, flags);
    if ((flags & 0x21) != 0) continue;
    const u32 placement = R32(r + 192);
    CallArgs(c, f.sites.At(5), game::kVectorSub, {f.off, placement + 16, f.p});
    const u32 size = R32(placement + 52);
    const u32 s = FlatSquare(f.off);
    if (!FloatBelow(generated::FloatSub(s, generated::FloatMul(size, size)), threshold)) W16(r + 2, flags | 0x400);
  }
}

// ============================================================================================
// Mission start set-up
// ============================================================================================

void F_0015A538(lifted::Context& c) {
  CallingFrame f(c, 0x0015a538);
  CallArgs(c, f.sites.At(0), game::kZeroWords, {0x003ca300, 32});
  CallArgs(c, f.sites.At(1), game::kZeroWords, {0x003ca380, 32});
  CallArgs(c, f.sites.At(2), game::kZeroWords, {0x003b9260, 256});
  CallArgs(c, f.sites.At(3), game::kZeroWords, {0x003b9660, 64});
  CallArgs(c, f.sites.At(4), game::kZeroWords, {0x003eb350, 16});
  CallFrom(c, f.sites.At(5), game::kStationCounterClear);
  CallArgs(c, f.sites.At(6), game::kZeroWords, {game::kMarkers3EAF50, 256});

  const u32 mission = R32(game::kMissionNumber);
  W32(game::kMarkerCount, 0);
  const u32 e = kSoundEntries + 32 * mission;
  const u32 p4 = static_cast<u32>(RS16(e + 4)), p10 = static_cast<u32>(RS16(e + 10));
  CallArgs(c, f.sites.At(7), game::kEffectRecord,
           {static_cast<u32>(RS8(e)), p4, p4, static_cast<u32>(RS16(e + 6)), static_cast<u32>(RS16(e + 8)), p10, p10});
  const u32 index = Lo(c, kV0);
  W32(kSoundIndex, index);
  Set(c, kA0, index);
  CallFrom(c, f.sites.At(8), game::kEffectSend);

  CallFrom(c, f.sites.At(9), game::kAreaTable);
  CallFrom(c, f.sites.At(10), game::kCollisionWork);
  CallArgs(c, f.sites.At(11), game::kCreateUnits,
           {R16(R32(game::kStageData) + 4), game::kUnitRecords, R32(game::kBodyTableWord)});

  W8(game::kOutcome, 0);
  W8(game::kInputBlock, 0);
  CallFrom(c, f.sites.At(12), R32(kStartRoutines + 4 * mission));

  const u32 stage = R32(game::kStageData);
  CallArgs(c, f.sites.At(13), game::kCopyQuadword, {game::kMachine0 + 80, stage + 432});
  CallArgs(c, f.sites.At(14), game::kCopyQuadword, {game::kOwn + 80, stage + 448});
  W32(game::kMachine0 + 96, 0);
  W32(game::kOwn + 104, 0);
  W32(game::kOwn + 96, 0);
  W32(game::kMachine0 + 104, 0);
  W32(game::kMachine0 + 100, R32(stage + 464));
  W8(game::kMatchResult, 255);
  W32(game::kOwn + 100, R32(stage + 468));

  CallArgs(c, f.sites.At(15), game::kScriptStart, {0x7fff, 0});
  CallFrom(c, f.sites.At(16), game::kScriptFrame);

  if (RS8(game::kGameMode) == 0) {
    CallFrom(c, f.sites.At(17), game::kHudPlain);
    return;
  }
  CallArgs(c, f.sites.At(18), game::kHudShow, {27});
  const i32 mode = RS8(game::kGameMode);
  if (mode == 1 || mode == 2) {
    const i32 limit = RS32(game::kMachineTime);
    W32(game::kTimerWord, mode == 1 && limit >= 7200 ? static_cast<u32>(limit) : 0xffffffffu);
    CallFrom(c, f.sites.At(19), game::kHudTimed);
    CallArgs(c, f.sites.At(20), game::kHudShow, {7});
  } else {
    CallFrom(c, f.sites.At(21), mode == 3 ? game::kHudVersus : game::kHudPlain);
  }
}

// ============================================================================================
// Per-frame mission status
// ============================================================================================

namespace {

constexpr u32 kStatusRoutines = 0x003c9fe0;

bool Down(u32 machine) { return R8(machine + 30) != 0 || R16(machine + 20) == 2; }

// Messages 3 and 4 are left out while the configuration byte is set and the progress word is 0.
void LossMessage(Context& c, u32 site, u32 number) {
  if (R8(game::kEndFlagA) != 0 && RS16(game::kListAll) == 0) return;
  CallArgs(c, site, game::kSystemMessage, {number});
}

// The ending of the match modes; mode 3 resets the HUD before the copy, the fade before the state.
// Its three written calls stand at first, first + 8 and first + 16.
void MatchEnding(Context& c, u32 first, u32 mode, u32 result) {
  if (mode == 3) {
    CallFrom(c, first, game::kHudReset);
    if (RS8(game::kReplayByte) == 0) W8(game::kResultCopy, result);
  } else {
    if (mode == 2 && result == 1) W8(game::kMode2Flag, 1);
    if (mode == 1 && RS8(game::kReplayByte) == 0) W8(game::kResultCopy, result);
    CallFrom(c, first + 8, game::kHudReset);
  }
  if (RS32(game::kTimerWord) == 0) CallArgs(c, first + 16, game::kHudShow, {32});
  if (mode == 3) {
    W16(game::kFadeValue, 0);
    W8(game::kFadeState, 5);
  } else {
    W8(game::kFadeState, 5);
    W16(game::kFadeValue, 0);
  }
}

// The match decision; the result byte as it stands after it.
u32 MatchDecision() {
  u32 result = R8(game::kMatchResult);
  if (result != 255) return result;
  if (RS32(game::kTimerWord) == 0) {
    const i32 ap1 = RS32(game::kMachine0 + 4), ap2 = RS32(game::kOwn + 4);
    result = ap2 > ap1 ? 0 : ap1 > ap2 ? 1 : 2;
    W8(game::kMatchResult, result);
  } else if (Down(game::kMachine0) && Down(game::kOwn)) {
    result = 2;
    W8(game::kMatchResult, result);
  } else {
    const i32 count = RS32(game::kMachineCount);
    for (i32 i = 0; i < count; ++i) {
      if (Down(game::kMachine0 + 14560 * static_cast<u32>(i))) {
        result = static_cast<u32>(i);
        W8(game::kMatchResult, result);
      }
    }
  }
  return result;
}

// The single-player end checks; their six written calls stand at first, first + 8, ...
void MissionChecks(Context& c, u32 first) {
  if (R8(game::kMachine0 + 30) != 0) {
    W8(game::kFadeState, 4);
    W16(game::kFadeValue, 0);
    if (RS8(game::kModeByte09) == 1) {
      CallArgs(c, first, game::kSystemMessage, {16});
    } else {
      LossMessage(c, first + 8, 3);
    }
    W8(game::kOutcome, 2);
    return;
  }
  if (RS8(game::kInputBlock) == 0 && R16(game::kMachine0 + 20) == 2) {
    W8(game::kFadeState, 4);
    W16(game::kFadeValue, 0);
    LossMessage(c, first + 16, 4);
    W8(game::kOutcome, 2);
    return;
  }
  const i32 o = RS8(game::kOutcome);
  if (o == 1) {
    if (RS8(game::kPaused) == 0) CallArgs(c, first + 24, game::kSystemMessage, {13});
    W16(game::kFadeValue, 0);
    W8(game::kFadeState, 4);
  } else if (o == 3) {
    if (RS8(game::kModeByte09) == 1) {
      CallArgs(c, first + 32, game::kSystemMessage, {15});
      W8(game::kOutcome, 2);
    } else if (RS8(game::kPaused) == 0) {
      CallArgs(c, first + 40, game::kSystemMessage, {2});
    }
    W8(game::kFadeState, 4);
    W16(game::kFadeValue, 0);
  } else if (o == 7 || o == 4) {
    W8(game::kLeaveFlag, static_cast<u32>(o));
  }
}

}  // namespace

void F_0015A778(lifted::Context& c) {
  CallingFrame f(c, 0x0015a778);
  CallFrom(c, f.sites.At(0), R32(kStatusRoutines + 4 * R32(game::kMissionNumber)));

  const u32 table = R32(game::kObjectTableWord);
  const u32 count = R16(R32(game::kStageData));
  for (u32 n = 0; n < count; ++n) {
    const u32 r = table + 384 * n;
    if ((R16(r + 170) & 0x8) == 0 || (R16(r + 2) & 0x4) != 0 || R32(r + 308) != 0) continue;
    const u32 params = R32(r + 188);
    const i32 link = RS16(params + 108);
    if (link != 0) CallArgs(c, f.sites.At(1), game::kScriptStart, {static_cast<u32>(RS16(params + 102)), r});
    W16(r + 2, R16(r + 2) | 7);
    const u32 counter = game::kMissionTally0 + R16(r);
    W8(counter, R8(counter) + 1);
    const u32 linked = table + 384 * static_cast<u32>(link);
    W16(linked + 2, R16(linked + 2) & ~0x1u);
    W16(linked + 2, R16(linked + 2) & ~0x2u);
  }

  if (RS8(game::kFadeState) == 0) {
    const u32 mode = R8(game::kGameMode);
    if (mode == 0) {
      MissionChecks(c, f.sites.At(2));
    } else if (mode <= 3) {
      const u32 result = MatchDecision();
      if (result != 255) MatchEnding(c, f.sites.At(8), mode, result);
    }
  }
  const i32 o = RS8(game::kOutcome);
  if (R8(game::kGameMode) == 0 && (o == 7 || o == 4)) W8(game::kLeaveFlag, static_cast<u32>(o));
}

// ============================================================================================
// Mission frame routine caller and the empty mission routines
// ============================================================================================

void F_0015B198(lifted::Context& c) {
  CallingFrame f(c, 0x0015b198);
  CallFrom(c, f.sites.At(0), R32(kFrameRoutines + 4 * R32(game::kMissionNumber)));
}

void F_0015A770(lifted::Context&) {}
void F_0015ACE0(lifted::Context&) {}
void F_0015ACE8(lifted::Context&) {}
void F_0015B1D0(lifted::Context&) {}
void F_0015B1D8(lifted::Context&) {}
void F_0015B2D0(lifted::Context&) {}
void F_0015B2F0(lifted::Context&) {}

// ============================================================================================
// Map-marker trackers
// ============================================================================================

void F_0015ADB0(lifted::Context& c) { Track(c, 0x0015adb0, {{0, 0}, {1, 7}}); }
void F_0015AD20(lifted::Context& c) { Track(c, 0x0015ad20, {{1, 12}, {2, 13}, {3, 14}}); }
void F_0015AE20(lifted::Context& c) { Track(c, 0x0015ae20, {{2, 0}, {3, 1}}); }
void F_0015AE90(lifted::Context& c) { Track(c, 0x0015ae90, {{0, 8}}); }
void F_0015AED8(lifted::Context& c) { Track(c, 0x0015aed8, {{0, 2}, {1, 7}}); }
void F_0015AF48(lifted::Context& c) { Track(c, 0x0015af48, {{0, 9}, {1, 10}}); }

// ============================================================================================
// Progress-flag routines
// ============================================================================================

void F_0015AFB8(lifted::Context&) { Progress(0x003b8e09, RS8(game::kOutcome) == 3, true); }
void F_0015AFF8(lifted::Context&) {
  Progress(0x003b8dfa, Flagged(14), true);
  Progress(0x003b8e00, Flagged(7), true);
}
void F_0015B070(lifted::Context&) {
  constexpr u32 kFlag = 0x003b8ce1;  // counts as set once non-zero; set to 1
  if (R8(kFlag) != 0 || !Flagged(4)) return;
  W8(kFlag, 1);
  W32(game::kProgressCounter, R32(game::kProgressCounter) + 1);
}
void F_0015B0B0(lifted::Context&) { Progress(0x003b8e03, Flagged(8), true); }
void F_0015B0F0(lifted::Context&) {
  Progress(0x003b8e10, Flagged(0), true);
  Progress(0x003b8e04, Flagged(1), true);
}
void F_0015ACF0(lifted::Context&) { Progress(0x003b8e11, R8(0x002b6a82) == 1, false); }
void F_0015B168(lifted::Context&) { Progress(0x003b8dfc, R8(0x002b74c2) == 1, false); }

// ============================================================================================
// Mission texture scrolling and animation
// ============================================================================================

namespace {

constexpr u32 kPsmt8 = 19, kPsmt8h = 27, kPsmt4 = 20;

bool OddFrame() { return (R32(game::kFrameCounter) & 1) != 0; }

// A 48-byte frame: the copy's four stack arguments at sp+0, +8, +16 and +24, ra at sp+32.
struct TextureFrame {
  Frame frame;
  CallSites sites;
  TextureFrame(Context& c, u32 entry) : frame(c, 48), sites(entry + 8) { W64(frame.Sp() + 32, c.gpr[lifted::kRa]); }
};

void Scroll(Context& c, u32 site, u32 block, u32 width, u32 height, u32 format, u32 rows) {
  CallArgs(c, site, game::kRotateDown, {block, width, height, format, rows});
}

// On odd frames: the picture of the step's number (mod 16) copied onto block b by the call at
// site; the step counted.
void AnimationStep(Context& c, TextureFrame& f, u32 site, u32 b) {
  if (!OddFrame()) return;
  const u32 step = R32(game::kAnimationStep);
  const u32 sp = f.frame.Sp();
  W32(sp + 0, 2);
  W32(sp + 8, kPsmt4);
  W32(sp + 16, 0);
  W32(sp + 24, 0);
  CallArgs(c, site, game::kLocalCopy, {b + 32 * (step % 16), 2, kPsmt4, 0, 0, 128, 128, b});
  W32(game::kAnimationStep, step + 1);
}

}  // namespace

void F_0015B1E0(lifted::Context& c) {
  TextureFrame f(c, 0x0015b1e0);
  AnimationStep(c, f, f.sites.At(0), 0x2040);
}

void F_0015B278(lifted::Context& c) {
  TextureFrame f(c, 0x0015b278);
  Scroll(c, f.sites.At(0), 0x3410, 128, 128, kPsmt8, 1);
  if (OddFrame()) Scroll(c, f.sites.At(1), 0x35b0, 64, 64, kPsmt8, 1);
}

void F_0015B2D8(lifted::Context& c) {
  TextureFrame f(c, 0x0015b2d8);
  Scroll(c, f.sites.At(0), 0x3340, 256, 256, kPsmt8h, 2);
}

void F_0015B2F8(lifted::Context& c) {
  TextureFrame f(c, 0x0015b2f8);
  Scroll(c, f.sites.At(0), 0x3640, 128, 128, kPsmt8h, 1);
}

void F_0015B310(lifted::Context& c) {
  TextureFrame f(c, 0x0015b310);
  Scroll(c, f.sites.At(0), 0x3540, 128, 128, kPsmt8, 1);
}

void F_0015B328(lifted::Context& c) {
  TextureFrame f(c, 0x0015b328);
  Scroll(c, f.sites.At(0), 0x2f40, 128, 128, kPsmt8, 1);
  AnimationStep(c, f, f.sites.At(1), 0x3340);
}

// ============================================================================================
// Lock-on reticles, their sprite packets, the secondary reticle and the lock frame
// ============================================================================================

namespace {

constexpr u32 kStyleFirst = 0x003c9710, kStyleSecond = 0x003c9728, kStyleNumber = 0x003c9740;
constexpr u32 kReticleColours = 0x003c9d50, kTickList = 0x003c9760, kNumberFormat = 0x004408d0;
constexpr u32 kDigitGlyphs = 0x003c9b20, kDigitTemplate = 0x003c9db0;
constexpr u32 kSubVertices = 0x003c9e00;
constexpr u32 kLinePrimitive = 0x2060c000;
constexpr u32 kOne = 0x3f800000;


// One axis of the glide: a quarter of the way from the stored point to the new one, the new one
// itself once the quarter is 0. The sum is formed in single precision and truncated.
u32 Glide(u32 stored_at, u32 now) {
  const i32 stored = RS32(stored_at);
  const i32 step = static_cast<i32>(now - static_cast<u32>(stored)) >> 2;
  const u32 at = step == 0 ? now
                           : generated::IntFromFloat(FloatAdd(generated::FloatFromInt(static_cast<u32>(stored)),
                                                              generated::FloatFromInt(static_cast<u32>(step))));
  W32(stored_at, at);
  return at;
}

// A shape's templates coloured with the quadword at colour, then drawn at (x, y).
void Shape(Context& c, u32 copy_site, u32 draw_site, u32 list, i32 count, u32 colour, u32 x, u32 y) {
  for (i32 j = 0; j < count; ++j) CallArgs(c, copy_site, game::kCopyQuad, {list + 80 * static_cast<u32>(j), colour});
  CallArgs(c, draw_site, game::kSpriteList, {x, y, list, static_cast<u32>(count)});
}

}  // namespace

void F_00158F50(lifted::Context& c) {
  constexpr u32 s = 0x00158f50 + 8;
  const u32 machine = game::kMachine0 + 14560 * R32(game::kCurrentPlayer);
  const u32 state = machine + 240;
  const u32 kind_at = R32(state + 4);
  if (kind_at == 0) return;
  const u32 kind = R8(kind_at);
  // Frame: the preset's ninth argument at sp+0, the position at sp+16, ra at sp+32.
  Frame frame(c, 48);
  W64(frame.Sp() + 32, c.gpr[lifted::kRa]);
  CallArgs(c, s, game::kAlphaPreset, {0, 1, 0, 1, 0, 1});
  W32(frame.Sp(), 1);
  CallArgs(c, s + 8, game::kSetPixelTest, {1, 7, 0, 0, 0, 1, 1, 1});
  CallArgs(c, s + 16, game::kMainReticle, {state + 64, 12, kind});
  if (kind == 1) {
    const u32 selected = R32(state);
    if (selected != 0 && (R16(selected + 14) & 0x2) != 0 && (R16(state + 8) & 0x1) != 0) {
      Set(c, kV0, 1);
      CallArgs(c, s + 24, game::kSubReticle, {state});
    }
  }
  const u32 position = frame.Sp() + 16;
  W32(position, R32(machine + 80));
  W32(position + 4, R32(machine + 84));
  W32(position + 8, R32(machine + 88));
  W32(position + 12, kOne);
  c.fpr[12] = R32(machine + 100);
  CallFrom(c, s + 32, game::kHalfTurn);
  c.fpr[13] = c.fpr[0];
  c.fpr[12] = R32(machine + 48);
  CallArgs(c, s + 40, game::kLockFrame, {state, position});
}

void F_00159080(lifted::Context& c) {
  constexpr u32 s = game::kMainReticle + 8;
  const u32 entries = Lo(c, kA0), kind = Lo(c, kA2);
  const i32 count = SLo(c, kA1);
  // Frame: the projection's output at sp+0, ra at sp+16.
  Frame frame(c, 32);
  W64(frame.Sp() + 16, c.gpr[lifted::kRa]);
  const u32 out = frame.Sp();
  for (i32 i = 0; i < count; ++i) {
    const u32 e = entries + kEntrySize * static_cast<u32>(i);
    if (R32(e) == 0 || (R16(e + 14) & 0xe) == 0) continue;
    CallArgs(c, s, game::kProject, {e + 48, out});
    u32 x = R32(out), y = R32(out + 4);
    const i32 z = RS32(out + 8);
    if (static_cast<i32>(x) < 0 || static_cast<i32>(x) > 65520 || static_cast<i32>(y) < 0 ||
        static_cast<i32>(y) > 65520 || z < 0) {
      continue;
    }
    x &= 0xfff0;
    y &= 0xfff0;
    if (RS32(game::kFreeze) == 0) {
      x = Glide(e + 112, x);
      y = Glide(e + 116, y);
    }
    const bool highlight = (R16(e + 14) & 0xc) != 0;
    const u32 colour = kReticleColours + 16 * (highlight ? 2 : 1);
    const u32 first = R32(kStyleFirst + 8 * kind);
    if (first != 0) Shape(c, s + 8, s + 16, first, RS32(kStyleFirst + 8 * kind + 4), colour, x, y);
    const u32 second = R32(kStyleSecond + 8 * kind);
    if (second != 0 && highlight) Shape(c, s + 24, s + 32, second, RS32(kStyleSecond + 8 * kind + 4), colour, x, y);
    const u32 value = generated::IntFromFloat(R32(e + 4));
    CallArgs(c, s + 40, game::kNumber,
             {x + R32(kStyleNumber + 8 * kind), y + R32(kStyleNumber + 8 * kind + 4), kNumberFormat, value, colour});
    const i32 ticks = RS16(e + 16);
    if (ticks > 0) CallArgs(c, s + 48, game::kSpriteList, {x, y, kTickList, static_cast<u32>(ticks)});
  }
}

void F_001593C0(lifted::Context& c) {
  constexpr u32 s = game::kNumber + 8;
  const u32 x = Lo(c, kA0), y = Lo(c, kA1), format = Lo(c, kA2), value = Lo(c, kA3), colour = Lo(c, kT0);
  // Frame: the text at sp+0 (256 bytes), ra at sp+256.
  Frame frame(c, 272);
  W64(frame.Sp() + 256, c.gpr[lifted::kRa]);
  const u32 text = frame.Sp();
  CallArgs(c, s, game::kCopyQuad, {kDigitTemplate, colour});
  CallArgs(c, s + 8, game::kSprintf, {text, format, value});
  u32 pen = x;
  for (u32 p = text;; ++p) {
    const i32 ch = RS8(p);
    if (ch == 0) break;
    if (ch >= '0' && ch <= '9') {
      const u32 glyph = kDigitGlyphs + 32 * static_cast<u32>(ch - '0');
      CallArgs(c, s + 16, game::kCopyQuad, {kDigitTemplate + 16, glyph});
      W64(kDigitTemplate + 64, R64(glyph + 16));
      CallArgs(c, s + 24, game::kSpriteList, {pen, y, kDigitTemplate, 1});
    }
    pen += 128;
  }
}

void F_001594B0(lifted::Context& c) {
  const u32 x = Lo(c, kA0), y = Lo(c, kA1), list = Lo(c, kA2);
  const i32 count = SLo(c, kA3);
  if (count <= 0) return;
  // Frame: the SpriteCorners at sp+0, ra at sp+32.
  Frame frame(c, 48);
  W64(frame.Sp() + 32, c.gpr[lifted::kRa]);
  const u32 corners = frame.Sp();
  for (i32 i = 0; i < count; ++i) {
    const u32 r = list + 80 * static_cast<u32>(i);
    W32(corners, x + R32(r + 32));
    W32(corners + 4, y + R32(r + 36));
    W32(corners + 8, 0xffffffff);
    W32(corners + 12, 0);
    W32(corners + 16, x + R32(r + 48));
    W32(corners + 20, y + R32(r + 52));
    W32(corners + 24, 0xffffffff);
    W32(corners + 28, 0);
    PutArgs(c, {r, corners, 0, r + 16});
    c.gpr[kA2] = R64(r + 64);
    CallFrom(c, game::kSpriteList + 8, game::kSpriteSend);
  }
}

void F_00159C30(lifted::Context& c) {
  const u32 sprite = Lo(c, kA0), corners = Lo(c, kA1), uv = Lo(c, kA3);
  const u64 tex0 = c.gpr[kA2];
  CallingFrame f(c, game::kSpriteSend);
  const u32 buf = GifPacketStart();
  StoreQuad(buf, {0x1000400000008003ull, 0x0000000eull});
  StoreQuad(buf + 16, {0x60, 0x14});
  StoreQuad(buf + 32, {tex0, 0x06});
  StoreQuad(buf + 48, {0, 0x08});
  StoreQuad(buf + 64, {0x30eb400000008002ull, 0x00000413ull});
  const Quad colour = LoadQuad(sprite), first = LoadQuad(corners), second = LoadQuad(corners + 16);
  const u64 uv0 = R64(uv), uv1 = R64(uv + 8);
  W64(buf + 80, uv0);
  W64(buf + 128, uv1);
  StoreQuad(buf + 112, first);
  StoreQuad(buf + 160, second);
  StoreQuad(buf + 144, colour);
  const u32 index = R32(game::kBufferIndex);
  CallArgs(c, f.sites.At(0), game::kGifSend, {R32(game::kBufferStarts + 4 * index), 11});
  W32(game::kBufferIndex, index == 0 ? 1 : 0);
}

void F_00159578(lifted::Context& c) {
  const u32 v = Lo(c, kA0);
  const u64 x = S32(R32(v)), y = S32(R32(v + 4));
  const i32 z = RS32(v + 8);
  const bool outside = x > 65552 || y > 65552 || z < 0 || z > 16770000;
  Set(c, kV0, outside ? 1 : 0);
}

void F_001595D0(lifted::Context& c) {
  constexpr u32 s = game::kSubReticle + 8;
  const u32 state = Lo(c, kA0);
  // Frame: the direction at sp+0, the aim point at sp+16, the projection's output at sp+32, ra
  // at sp+48.
  Frame frame(c, 64);
  W64(frame.Sp() + 48, c.gpr[lifted::kRa]);
  const u32 dir = frame.Sp(), aim = dir + 16, out = dir + 32;
  c.fpr[12] = R32(state + 32);
  c.fpr[13] = R32(state + 24);
  CallFrom(c, s, game::kAngleSum);
  const u32 s1 = c.fpr[0];
  c.fpr[12] = R32(state + 36);
  c.fpr[13] = R32(state + 28);
  CallFrom(c, s + 8, game::kAngleSum);
  const u32 s2 = c.fpr[0];
  c.fpr[12] = s2;
  c.fpr[13] = s1;
  CallArgs(c, s + 16, game::kDirection, {dir});
  const u32 target = R32(state);
  const u32 dx = FloatSub(R32(target + 48), R32(state + 48));
  const u32 dy = FloatSub(R32(target + 52), R32(state + 52));
  const u32 dz = FloatSub(R32(target + 56), R32(state + 56));
  const u32 d = generated::FloatSqrt(FloatAdd(FloatAdd(FloatMul(dx, dx), FloatMul(dy, dy)), FloatMul(dz, dz)));
  const u32 px = FloatMul(d, R32(dir)), py = FloatMul(d, R32(dir + 4)), pz = FloatMul(d, R32(dir + 8));
  W32(aim, FloatAdd(R32(state + 48), px));
  W32(aim + 4, FloatAdd(R32(state + 52), py));
  W32(aim + 8, FloatAdd(R32(state + 56), pz));
  W32(aim + 12, kOne);
  CallArgs(c, s + 24, game::kProject, {aim, out});
  const u32 x = R32(out), y = R32(out + 4);
  const u32 at[4][2] = {{x - 240, y}, {x, y + 120}, {x + 240, y}, {x, y - 120}};
  for (u32 i = 0; i < 4; ++i) {
    W32(kSubVertices + 16 * i, at[i][0]);
    W32(kSubVertices + 16 * i + 4, at[i][1]);
    W32(kSubVertices + 16 * i + 8, 0xffffffff);
  }
  StoreQuad(kSubVertices + 64, LoadQuad(kSubVertices));
  for (u32 i = 0; i < 4; ++i)
    CallArgs(c, s + 32, game::kLine, {game::kHighlightColour, kSubVertices + 16 * i, kLinePrimitive});
}

void F_00159788(lifted::Context& c) {
  constexpr u32 s = game::kLockFrame + 8;
  constexpr u32 k1000 = 0x447a0000, k25 = 0x41c80000, k410 = 0x43cd0000, kQuarter = 0x3e800000;
  constexpr u32 k15 = 0x41700000, k103 = 0x42ce0000, kHalf = 0x3f000000;
  const u32 state = Lo(c, kA0), position = Lo(c, kA1);
  const u32 pitch = c.fpr[12], yaw = c.fpr[13];
  const u32 params = R32(state + 4);  // LockParams + 52
  if (params == 0) return;
  const u32 selected = R32(state);
  // Frame: the matrix W at sp+0, the step G at sp+64, ra at sp+80.
  Frame frame(c, 96);
  W64(frame.Sp() + 80, c.gpr[lifted::kRa]);
  const u32 w = frame.Sp(), g = w + 64;
  c.fpr[12] = pitch;
  CallArgs(c, s, game::kRotateX, {w, game::kBaseMatrix});
  c.fpr[12] = yaw;
  CallArgs(c, s + 8, game::kRotateY, {w, w});
  CallArgs(c, s + 16, game::kTranslate, {w, w, position});
  CallArgs(c, s + 24, game::kMatrixProduct, {w, game::kViewProjectionMatrix, w});
  for (u32 i = 8; i-- > 0;) W32(game::kFramePoints + 16 * i + 12, kOne);
  if ((R8(params + 2) & 0x1) != 0) {
    const u32 colour = selected != 0 && (R16(selected + 14) & 0x8) != 0 ? game::kHighlightColour : game::kNormalColour;
    c.fpr[12] = R32(params + 20);
    CallFrom(c, s + 32, game::kSine);
    const u32 h = FloatMul(c.fpr[0], k1000);
    c.fpr[12] = R32(params + 16);
    CallFrom(c, s + 40, game::kSine);
    const u32 v = FloatMul(c.fpr[0], k1000);
    const u32 nh = generated::FloatNeg(h), nv = generated::FloatNeg(v);
    const u32 xy[8][2] = {{FloatSub(h, k25), nv}, {h, FloatSub(k25, v)}, {h, FloatSub(v, k25)},
                          {FloatSub(h, k25), v},  {FloatSub(k25, h), v}, {nh, FloatSub(v, k25)},
                          {nh, FloatSub(k25, v)}, {FloatSub(k25, h), nv}};
    for (u32 i = 0; i < 8; ++i) {
      W32(game::kFramePoints + 16 * i, xy[i][0]);
      W32(game::kFramePoints + 16 * i + 4, xy[i][1]);
      W32(game::kFramePoints + 16 * i + 8, k1000);
    }
    u32 outside = 0;
    for (u32 i = 0; i < 8; ++i) {
      CallArgs(c, s + 48, game::kFix, {game::kFrameVertices + 16 * i, w, game::kFramePoints + 16 * i, 0});
      CallArgs(c, s + 56, game::kScreenTest, {game::kFrameVertices + 16 * i});
      W32(game::kFrameVertices + 16 * i + 8, 0xffffffff);
      if (Lo(c, kV0) != 0) ++outside;
    }
    if (outside == 0) {
      StoreQuad(game::kFrameVertices + 128, LoadQuad(game::kFrameVertices));
      for (u32 i = 0; i < 8; ++i)
        CallArgs(c, s + 64, game::kLine, {colour, game::kFrameVertices + 16 * i, kLinePrimitive});
    }
  }
  if ((R8(params + 2) & 0x2) != 0) {
    const u32 n = generated::FloatFromInt(((R32(game::kFrameCounter) / 3) & 3) + 1);
    if (selected != 0 && R32(selected) != 0) {
      c.fpr[12] = R32(state + 36);
      CallArgs(c, s + 72, game::kRotateY, {w, game::kBaseMatrix});
      CallArgs(c, s + 80, game::kTranslate, {w, w, position});
      CallArgs(c, s + 88, game::kMatrixProduct, {w, game::kViewProjectionMatrix, w});
      c.fpr[12] = R32(selected + 68);
      c.fpr[13] = FloatAdd(R32(state + 32), R32(selected + 64));
      CallArgs(c, s + 96, game::kDirection, {g});
      for (u32 i = 0; i < 3; ++i) W32(g + 4 * i, FloatMul(R32(g + 4 * i), k410));
    } else {
      W32(g, 0);
      W32(g + 4, 0);
      W32(g + 8, k410);
      W32(g + 12, kOne);
    }
    const u32 x = R32(g), y = R32(g + 4), z = R32(g + 8);
    const u32 a = FloatMul(FloatMul(n, z), kQuarter), b = FloatMul(FloatMul(x, n), kQuarter);
    const u32 cc = FloatMul(FloatMul(n, y), kQuarter);
    W32(game::kFramePoints, FloatSub(b, k15));
    W32(game::kFramePoints + 4, cc);
    W32(game::kFramePoints + 8, FloatAdd(a, k103));
    W32(game::kFramePoints + 16, FloatAdd(b, k15));
    W32(game::kFramePoints + 20, cc);
    W32(game::kFramePoints + 24, FloatAdd(a, k103));
    W32(g, FloatMul(x, kHalf));
    W32(g + 4, FloatMul(y, kHalf));
    W32(g + 8, FloatMul(z, kHalf));
    for (u32 pass = 0; pass < 3; ++pass) {
      CallArgs(c, s + 104, game::kFix, {game::kFrameVertices, w, game::kFramePoints, 0});
      CallArgs(c, s + 112, game::kFix, {game::kFrameVertices + 16, w, game::kFramePoints + 16, 0});
      CallArgs(c, s + 120, game::kScreenTest, {game::kFrameVertices});
      bool inside = Lo(c, kV0) == 0;
      if (inside) {
        CallArgs(c, s + 128, game::kScreenTest, {game::kFrameVertices + 16});
        inside = Lo(c, kV0) == 0;
      }
      if (inside) {
        W32(game::kFrameVertices + 24, 0xffffffff);
        W32(game::kFrameVertices + 8, 0xffffffff);
        CallArgs(c, s + 136, game::kLine, {game::kHighlightColour, game::kFrameVertices, kLinePrimitive});
      }
      CallArgs(c, s + 144, game::kAdd, {game::kFramePoints, game::kFramePoints, g});
      CallArgs(c, s + 152, game::kAdd, {game::kFramePoints + 16, game::kFramePoints + 16, g});
    }
  }
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00158638, F_00158638, nullptr, 1504},
    {0x00158C18, F_00158C18, nullptr, 224},
    {0x00158CF8, F_00158CF8, nullptr, 88},
    {0x00158D50, F_00158D50, nullptr, 32},
    {0x00158D70, F_00158D70, nullptr, 112},
    {0x00158DE0, F_00158DE0, nullptr, 120},
    {0x00158E58, F_00158E58, nullptr, 128},
    {0x00158ED8, F_00158ED8, nullptr, 120},
    {0x00158F50, F_00158F50, nullptr, 304},
    {0x00159080, F_00159080, nullptr, 832},
    {0x001593C0, F_001593C0, nullptr, 240},
    {0x001594B0, F_001594B0, nullptr, 200},
    {0x00159578, F_00159578, nullptr, 88},
    {0x001595D0, F_001595D0, nullptr, 440},
    {0x00159788, F_00159788, nullptr, 1192},
    {0x00159C30, F_00159C30, nullptr, 288},
    {0x00159D50, F_00159D50, nullptr, 80},
    {0x00159DA0, F_00159DA0, nullptr, 328},
    {0x00159EE8, F_00159EE8, nullptr, 56},
    {0x00159F20, F_00159F20, nullptr, 48},
    {0x00159F50, F_00159F50, nullptr, 136},
    {0x00159FD8, F_00159FD8, nullptr, 192},
    {0x0015A098, F_0015A098, nullptr, 256},
    {0x0015A198, F_0015A198, nullptr, 496},
    {0x0015A388, F_0015A388, nullptr, 8},
    {0x0015A390, F_0015A390, nullptr, 424},
    {0x0015A538, F_0015A538, nullptr, 568},
    {0x0015A770, F_0015A770, nullptr, 8},
    {0x0015A778, F_0015A778, nullptr, 1384},
    {0x0015ACE0, F_0015ACE0, nullptr, 8},
    {0x0015ACE8, F_0015ACE8, nullptr, 8},
    {0x0015ACF0, F_0015ACF0, nullptr, 48},
    {0x0015AD20, F_0015AD20, nullptr, 144},
    {0x0015ADB0, F_0015ADB0, nullptr, 112},
    {0x0015AE20, F_0015AE20, nullptr, 112},
    {0x0015AE90, F_0015AE90, nullptr, 72},
    {0x0015AED8, F_0015AED8, nullptr, 112},
    {0x0015AF48, F_0015AF48, nullptr, 112},
    {0x0015AFB8, F_0015AFB8, nullptr, 64},
    {0x0015AFF8, F_0015AFF8, nullptr, 120},
    {0x0015B070, F_0015B070, nullptr, 64},
    {0x0015B0B0, F_0015B0B0, nullptr, 64},
    {0x0015B0F0, F_0015B0F0, nullptr, 120},
    {0x0015B168, F_0015B168, nullptr, 48},
    {0x0015B198, F_0015B198, nullptr, 56},
    {0x0015B1D0, F_0015B1D0, nullptr, 8},
    {0x0015B1D8, F_0015B1D8, nullptr, 8},
    {0x0015B1E0, F_0015B1E0, nullptr, 152},
    {0x0015B278, F_0015B278, nullptr, 88},
    {0x0015B2D0, F_0015B2D0, nullptr, 8},
    {0x0015B2D8, F_0015B2D8, nullptr, 24},
    {0x0015B2F0, F_0015B2F0, nullptr, 8},
    {0x0015B2F8, F_0015B2F8, nullptr, 24},
    {0x0015B310, F_0015B310, nullptr, 24},
    {0x0015B328, F_0015B328, nullptr, 176},
};
// clang-format on
