// Shared routines of the units' behaviour code (guest 0x160c88-0x161607), translated: steering by
// the bits of a unit's command word, the area region code, the nearness counter, the optional
// event call, the stop of a unit's looping voice, the object spawns at muzzle and mount points,
// and the two routines that measure a unit's target into a TargetRelation record.
//
// How these functions are written:
//  - The vectors passed by address lie in that frame where the game's code places them; the muzzle
//    offset's copy of the muzzle spawn lies at frame +0x10. The window angle and the target's
//    pitch, which the guest keeps in f20, are host locals; the sight-testing target routine also
//    leaves f20's value at frame +0x90, where the guest saves it.
//  - The offset of the target routines is a VU0 macro subtraction. Constants and tables are read
//    from their guest addresses at each use.
//  - No loop here charges a loop head.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// Guest data.
constexpr u32 kTurnRight = 0x0043e044, kTurnLeft = 0x0043e048, kSectorBounds = 0x0043e04c;
constexpr u32 kHalfTurnDown = 0x0043e01c, kHalfTurnUp = 0x0043e020;
constexpr u32 kWrapHigh = 0x0043e024, kWrapHighStep = 0x0043e028, kWrapLow = 0x0043e02c, kWrapLowStep = 0x0043e030;
constexpr u32 kObjectIds = 0x003ca420;

// Float bit patterns the code loads as immediates.
constexpr u32 kZero = 0, kHalf = 0x3f000000, kMinusHalf = 0xbf000000, kQuarter = 0x3e800000;
constexpr u32 kThreeQuarters = 0x3f400000;
// VNOP, run three times after the offset subtraction.
constexpr u32 kVnop = 0x4a0002ff;

}  // namespace

// ============================================================================================
// Command-word steering
// ============================================================================================

// a0 = unit, f12 = wanted heading: the movement bits of the sector of the heading difference
// pressed. v0 = the new command word.
void F_00161318(lifted::Context& c) {
  Frame frame(c, 32);
  CallSites sites(game::kSteerHeading + 8);
  const u32 unit = Lo(c, kA0);
  c.fpr[13] = R32(R32(unit) + 0x24);
  CallFrom(c, sites.Next(), game::kDifference);
  const u32 d = c.fpr[0];
  u32 bits = 0x0040;
  if (FloatAbove(R32(kSectorBounds + 0), d)) bits = 0x0040;
  else if (FloatAbove(R32(kSectorBounds + 4), d)) bits = 0x0440;
  else if (FloatAbove(R32(kSectorBounds + 8), d)) bits = 0x0400;
  else if (FloatAbove(R32(kSectorBounds + 12), d)) bits = 0x0410;
  else if (FloatAbove(R32(kSectorBounds + 16), d)) bits = 0x0010;
  else if (FloatAbove(R32(kSectorBounds + 20), d)) bits = 0x0810;
  else if (FloatAbove(R32(kSectorBounds + 24), d)) bits = 0x0800;
  else if (FloatAbove(R32(kSectorBounds + 28), d)) bits = 0x0840;
  OrCommand(unit, bits);
  Set(c, kV0, R16(unit + 0x7c));
}

// a0 = unit, f12 = signed turn amount: the turn bit pressed outside the dead zone; v0 = the new
// command word when a bit was pressed, else as it came in.
void F_001612D0(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), amount = c.fpr[12];
  u32 bit = 0;
  if (FloatAtLeast(amount, R32(kTurnRight))) bit = 0x0020;
  else if (FloatAtLeast(R32(kTurnLeft), amount)) bit = 0x0080;
  if (bit == 0) return;
  OrCommand(unit, bit);
  Set(c, kV0, R16(unit + 0x7c));
}

// a0 = unit, a1 = its body, f12 = window W: the sideways bit (and forward within W/2) pressed while
// the unit's bearing from the body at +0x170 lies within W of that body's reversed heading.
void F_00160C88(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), own = Lo(c, kA1), w = c.fpr[12];
  const u32 other = R32(unit + 0x170);
  if (other == 0) return;
  Frame frame(c, 96);
  CallSites sites(game::kBackSteer + 8);
  const u32 sp = frame.Sp();
  CallArgs(c, sites.Next(), game::kVectorSub, {sp, own + 0x10, other + 0x10});
  CallArgs(c, sites.Next(), game::kAnglesOf, {sp + 0x10, sp});
  const u32 bearing = R32(sp + 0x14);
  const u32 heading = R32(other + 0x24);
  const u32 reversed = FloatAbove(heading, kZero) ? FloatSub(heading, R32(kHalfTurnDown))
                                                  : FloatAdd(heading, R32(kHalfTurnUp));
  u32 d = FloatSub(bearing, reversed);
  if (FloatAbove(d, R32(kWrapHigh))) d = FloatSub(d, R32(kWrapHighStep));
  else if (FloatAbove(R32(kWrapLow), d)) d = FloatAdd(d, R32(kWrapLowStep));
  if (FloatAbove(d, kZero)) {
    if (!FloatAbove(w, d)) return;
    const u32 word = R16(unit + 0x7c);
    W16(unit + 0x7c, word | 0x0400);
    if (FloatAbove(FloatMul(w, kHalf), d)) W16(unit + 0x7c, word | 0x0410);
  } else {
    if (!FloatAbove(d, FloatNeg(w))) return;
    const u32 word = R16(unit + 0x7c);
    W16(unit + 0x7c, word | 0x0800);
    if (FloatAbove(d, FloatMul(w, kMinusHalf))) W16(unit + 0x7c, word | 0x0810);
  }
}

// ============================================================================================
// Area region code, nearness counter, event call
// ============================================================================================

// a0 = point, a1 = AreaBox: v0 = the region code (1 x below, 2 x above, 4 z below, 8 z above).
void F_00160DC8(lifted::Context& c) {
  const u32 p = Lo(c, kA0), box = Lo(c, kA1);
  const u32 x = R32(p), z = R32(p + 8);
  const u32 max_x = R32(box), max_z = R32(box + 8), min_x = R32(box + 0x10), min_z = R32(box + 0x18);
  u32 code = 0;
  if (FloatAbove(min_x, x)) code += 1;
  if (FloatAbove(x, max_x)) code += 2;
  if (FloatAbove(min_z, z)) code += 4;
  if (FloatAbove(z, max_z)) code += 8;
  c.fpr[0] = z;
  c.fpr[1] = max_z;
  Set(c, kV0, code);
}

// a0 = record with the counter +0x0a and the point +0x100, a1 = body: the counter advanced while
// the body stays within 0.5 of the point, else cleared. v0 = 1 once it passes 30.
void F_00160E30(lifted::Context& c) {
  const u32 r = Lo(c, kA0), body = Lo(c, kA1);
  const u32 dx = FloatSub(R32(body + 0x10), R32(r + 0x100));
  const u32 dy = FloatSub(R32(body + 0x14), R32(r + 0x104));
  const u32 dz = FloatSub(R32(body + 0x18), R32(r + 0x108));
  const u32 s = FloatAdd(FloatAdd(FloatMul(dx, dx), FloatMul(dy, dy)), FloatMul(dz, dz));
  c.fpr[0] = s;
  if (FloatAbove(kQuarter, s)) {
    const u32 count = (R8(r + 0x0a) + 1) & 0xff;
    W8(r + 0x0a, count);
    Set(c, kV0, static_cast<i8>(count) > 30 ? 1 : 0);
    return;
  }
  W8(r + 0x0a, 0);
  Set(c, kV0, 0);
}

// a0 = unit, a2 = argument: the event routine of the unit's routine table called with a0 = unit,
// a1 = a2. v0 = its result, or 0 when there is none.
void F_00161428(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), arg = Lo(c, kA2);
  const u32 table = R32(unit + 0xf8);
  if (table == 0) {
    Set(c, kV0, 0);
    return;
  }
  const u32 routine = R32(table + 0x1c);
  if (routine == 0) {
    Set(c, kV0, 0);
    return;
  }
  Frame frame(c, 16);
  Set(c, kA1, arg);
  CallFrom(c, game::kAction + 8, routine);
}

// ============================================================================================
// Voice stop and object spawns
// ============================================================================================

// a0 = unit: its looping voice stopped, the voice byte marked free. v0 = 80.
void F_00161460(lifted::Context& c) {
  Frame frame(c, 32);
  const u32 unit = Lo(c, kA0);
  CallArgs(c, game::kStopLoop + 8, game::kVoiceStop, {R8(unit + 0x79), 0});
  W8(unit + 0x79, 80);
  Set(c, kV0, 80);
}

// a0 = unit, a1 = muzzle offset in the body's axes, a2 = angles, a3 = row of the object-id table:
// the object spawned at the muzzle point with the heading turned by a half turn, linked to the
// unit's target. v0 = the object, 0, or the blocking flag bits.
void F_00161498(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), offset = Lo(c, kA1), angles = Lo(c, kA2), row = Lo(c, kA3);
  const u32 flags = R8(unit + 0x5a) & 0xc0;
  if (flags != 0) {
    Set(c, kV0, flags);
    return;
  }
  Frame frame(c, 176);
  CallSites sites(game::kMuzzleShot + 8);
  const u32 sp = frame.Sp();
  const u32 body = R32(unit);
  const u32 copy = sp + 0x10, point = sp + 0x20, turned = sp + 0x30;
  StoreQuad(copy, LoadQuad(offset));
  W32(copy + 12, kZero);
  CallArgs(c, sites.Next(), game::kTransform, {copy, body + 0x40, copy});
  CallArgs(c, sites.Next(), game::kAdd, {point, body + 0x10, copy});
  CallArgs(c, sites.Next(), game::kCopyQuadword, {turned, angles});
  c.fpr[12] = R32(turned + 4);
  CallFrom(c, sites.Next(), game::kHalfTurn);
  W32(turned + 4, c.fpr[0]);
  W32(sp, R32(unit + 0x130));
  const u32 id = static_cast<u32>(RS16(kObjectIds + row * 4));
  const u32 owner = static_cast<u32>(static_cast<i32>(static_cast<i8>(R8(unit + 0x06))));
  CallArgs(c, sites.Next(), game::kSpawn, {id, 1, owner, 0, point, turned, 0, 0});
}

// a0 = unit, a1 = object id, a2 = mount, a3 = placement or 0, t0 = link word, t1 = parameter
// block or 0: the object spawned at the mount point. v0 = the object, 0, or the blocking flag bits.
void F_00161588(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), id = Lo(c, kA1), mount = Lo(c, kA2), place = Lo(c, kA3);
  const u32 link = Lo(c, kT0), params = Lo(c, kT1);
  const u32 flags = R8(unit + 0x5a) & 0xc0;
  if (flags != 0) {
    Set(c, kV0, flags);
    return;
  }
  const u32 model = R8(unit + 0x06);
  const u32 record = R32(game::kMountTable) + model * 1920 + mount * 80;
  if (R32(record + 0x40) == 0) {
    Set(c, kV0, 0);
    return;
  }
  Frame frame(c, 16);
  const u32 owner = static_cast<u32>(static_cast<i32>(static_cast<i8>(model)));
  const u32 object = static_cast<u32>(static_cast<i32>(static_cast<i16>(id & 0xffff)));
  CallArgs(c, game::kMountSpawn + 8, game::kSpawnAtMount, {object, 1, owner, params, record, place, link, model});
}

// ============================================================================================
// Target relation record
// ============================================================================================

namespace {

// The relation record both target routines fill for target; k1 and k2 are the routine's back-bearing pair,
// entry its guest address (for the call sites). Leaves the visible flag to the caller, except
// that fills_visible stores 1 at +0x3c and in v0 before the distance from the reference point.
void FillRelation(Context& c, u32 entry, u32 unit, u32 rec, u32 target, u32 k1, u32 k2, bool fills_visible) {
  CallSites sites(entry + 8);
  const u32 body = R32(unit);
  W32(rec + 0x20, target);
  LoadVf(c, 16, target + 0x10);
  LoadVf(c, 17, body + 0x10);
  VuFmac(c, lifted::kFmacSub, lifted::kFmacVector, false, 16, 16, 17, 0xe);
  lifted::Cop2Slow(c, kVnop);
  lifted::Cop2Slow(c, kVnop);
  lifted::Cop2Slow(c, kVnop);
  StoreVf(c, 16, rec);
  const u32 sqrt_site = sites.Next();
  const u32 sqrt_site2 = sites.Next();
  {
    const u32 dx = R32(rec), dz = R32(rec + 8);
    const u32 sum = FloatAdd(FloatMul(dx, dx), FloatMul(dz, dz));
    u32 flat = FloatSqrt(sum);
    if (IsNan(flat)) {
      c.fpr[12] = sum;
      CallFrom(c, sqrt_site, game::kSqrt);
      flat = c.fpr[0];
    }
    const u32 dx2 = R32(rec), dy2 = R32(rec + 4), dz2 = R32(rec + 8);
    const u32 sum2 = FloatAdd(FloatAdd(FloatMul(dx2, dx2), FloatMul(dy2, dy2)), FloatMul(dz2, dz2));
    u32 dist = FloatSqrt(sum2);
    if (IsNan(dist)) {
      c.fpr[12] = sum2;
      CallFrom(c, sqrt_site2, game::kSqrt);
      dist = c.fpr[0];
    }
    W32(rec + 0x24, flat);
    W32(rec + 0x28, dist);
  }
  c.fpr[12] = R32(rec);
  c.fpr[13] = R32(rec + 8);
  CallFrom(c, sites.Next(), game::kHeading15E2A8);
  W32(rec + 0x14, c.fpr[0]);
  c.fpr[12] = R32(rec + 4);
  c.fpr[13] = FloatNeg(R32(rec + 0x24));
  CallFrom(c, sites.Next(), game::kHeading15E2A8);
  W32(rec + 0x10, c.fpr[0]);
  // The target's pitch; with neither owner word set, what f20 held on entry.
  u32 pitch = c.fpr[20];
  if (const u32 owner = R32(target + 0x0c); owner != 0) pitch = R32(owner + 0x138);
  else if (const u32 machine = R32(target + 0x88); machine != 0) pitch = R32(machine + 0x30);
  u32 heading = R32(body + 0x24);
  if (const u32 base = R32(unit + 0xe8); base != 0) heading = FloatAdd(heading, R32(base + 0x24));
  c.fpr[12] = R32(rec + 0x14);
  c.fpr[13] = heading;
  CallFrom(c, sites.Next(), game::kAngleDiff15E348);
  W32(rec + 0x30, c.fpr[0]);
  c.fpr[12] = R32(rec + 0x10);
  c.fpr[13] = R32(unit + 0x138);
  CallFrom(c, sites.Next(), game::kAngleDiff15E348);
  W32(rec + 0x2c, c.fpr[0]);
  const u32 bearing = R32(rec + 0x14);
  c.fpr[12] = FloatAbove(bearing, kZero) ? FloatSub(bearing, R32(k1)) : FloatAdd(bearing, R32(k2));
  c.fpr[13] = R32(target + 0x24);
  CallFrom(c, sites.Next(), game::kAngleDiff15E348);
  W32(rec + 0x38, c.fpr[0]);
  c.fpr[12] = FloatNeg(R32(rec + 0x10));
  c.fpr[13] = pitch;
  CallFrom(c, sites.Next(), game::kAngleDiff15E348);
  W32(rec + 0x34, c.fpr[0]);
  if (fills_visible) {
    W32(rec + 0x3c, 1);
    Set(c, kV0, 1);
  }
  CallArgs(c, sites.Next(), game::kFlatDistance, {body + 0x10, unit + 0x80});
  W32(rec + 0x40, c.fpr[0]);
}

}  // namespace

// a0 = unit, a1 = TargetRelation, a2 = target body or 0: the record filled, visible flag 1.
void F_00160EA8(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), rec = Lo(c, kA1), target = Lo(c, kA2);
  Frame frame(c, 96);
  if (target == 0) return;
  FillRelation(c, game::kFillContext, unit, rec, target, 0x0043e034, 0x0043e038, true);
}

// a0 = unit, a1 = TargetRelation, a2 = target body or 0: the record filled and the line of sight
// between the two bodies tested. v0 = the visible flag.
void F_00161088(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), rec = Lo(c, kA1), target = Lo(c, kA2);
  Frame frame(c, 160);
  const u32 sp = frame.Sp();
  W32(sp + 0x90, c.fpr[20]);
  if (target == 0) return;
  FillRelation(c, game::kLookAhead, unit, rec, target, 0x0043e03c, 0x0043e040, false);
  const u32 body = R32(unit);
  StoreQuad(sp, LoadQuad(body + 0x10));
  StoreQuad(sp + 0x10, LoadQuad(target + 0x10));
  W32(sp + 0x14, FloatSub(R32(sp + 0x14), FloatMul(R32(target + 0xd8), kThreeQuarters)));
  W32(sp + 0x04, FloatSub(R32(sp + 0x04), FloatMul(R32(body + 0xd8), kThreeQuarters)));
  CallArgs(c, game::kLookAhead + 8 + 8 * 9, game::kSegment, {sp, sp + 0x10, sp + 0x20});
  const u32 visible = Lo(c, kV0) == 0 ? 1 : 0;
  W32(rec + 0x3c, visible);
  Set(c, kV0, visible);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00160C88, F_00160C88, nullptr, 320},
    {0x00160DC8, F_00160DC8, nullptr, 104},
    {0x00160E30, F_00160E30, nullptr, 120},
    {0x00160EA8, F_00160EA8, nullptr, 480},
    {0x00161088, F_00161088, nullptr, 584},
    {0x001612D0, F_001612D0, nullptr, 72},
    {0x00161318, F_00161318, nullptr, 272},
    {0x00161428, F_00161428, nullptr, 56},
    {0x00161460, F_00161460, nullptr, 56},
    {0x00161498, F_00161498, nullptr, 240},
    {0x00161588, F_00161588, nullptr, 128},
};
// clang-format on
