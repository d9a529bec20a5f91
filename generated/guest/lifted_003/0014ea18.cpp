// Stage collision tests of the game (guest 0x14ea18-0x150fb7), translated: the block height
// ranges set at mission start, the ray bounding-sphere pre-test that the ray walkers run on each
// block, and the segment (sight-line) test.
//
// How these functions are written:
//  - A guest call sets ra = the call site + 8 and goes through zo2zori::Dispatch. The segment test
//    calls from the sites its description gives. The sphere pre-test and the height set-up are
//    given no sites: each call instruction takes a site of its own, entry + 8 on, 8 bytes apart,
//    in the order of the steps (the height set-up's one matrix load at entry + 8).
//  - Loop heads: the height set-up charges its block loop (0x14fd90) and its vertex loop
//    (0x14fde8) at every arrival; the sphere pre-test charges 0x150aac when its line check is
//    reached from a failed end-point check, and not when it is reached directly.
//  - The frames are the descriptions': the sphere pre-test keeps its two work quadwords at sp+0
//    and sp+16 of 128 bytes and saves f20/f21 at sp+112/sp+120; the height set-up saves f23-f20
//    at sp+184 down to sp+160 of 192 bytes; the segment test keeps its direction at sp+0 of 80
//    bytes and f20 at sp+64. Running values the descriptions put in f20/f21 live there across
//    the calls and are given back on return.
//  - Scalar float arithmetic is the EE's, through the primitives of generated/float.h, in the
//    grouping the descriptions give; the vertex transform is VU0's macro FMAC sequence. The
//    constants of the game's data and the stage tables are read from their guest addresses at
//    every use.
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
using lifted::kV0;
using generated::FloatAdd;
using generated::FloatMul;
using generated::FloatNeg;
using generated::FloatSub;

// The stage tables and the scratchpad work words.
constexpr u32 kBlockArray = 0x00440730, kStageCounts = 0x00440764;
constexpr u32 kPoint = 0x70000000, kHitFlag = 0x70000050, kVertexBuffer = 0x70000100;
constexpr u32 kBlockBytes = 384;

// Game data constants.
constexpr u32 kInitialMinY = 0x0043dc40, kInitialMaxY = 0x0043dc44;

// Routines called.
constexpr u32 kVectorCopy = 0x00276440, kLoadMatrix = 0x00276460, kVectorAdd = 0x00276910;
constexpr u32 kVectorSub = 0x00276940, kVectorScale = 0x00276970;
constexpr u32 kNormalise = 0x0028a600, kSqrtFallback = 0x002978d8;
constexpr u32 kRayTest = 0x0014ea18;

bool Less(u32 a, u32 b) { return generated::FloatValue(a) < generated::FloatValue(b); }
bool LessEq(u32 a, u32 b) { return generated::FloatValue(a) <= generated::FloatValue(b); }

// v' = v.x*row0 + v.y*row1 + v.z*row2 + v.w*row3 with the matrix rows in vf1-vf4.
void TransformVf(Context& c, unsigned v) {
  using lifted::kFmacLaneW, lifted::kFmacLaneX, lifted::kFmacLaneY, lifted::kFmacLaneZ, lifted::kFmacMadd,
      lifted::kFmacMul;
  VuFmac(c, kFmacMul, kFmacLaneX, true, 0, 1, v);
  VuFmac(c, kFmacMadd, kFmacLaneY, true, 0, 2, v);
  VuFmac(c, kFmacMadd, kFmacLaneZ, true, 0, 3, v);
  VuFmac(c, kFmacMadd, kFmacLaneW, false, v, 4, v);
}

// The sum of the squares of the quadword at q, z square last: dd = z*z + (x*x + y*y); sq = the z
// square.
struct Squares {
  u32 dd, zz, yy;
};
Squares SquaredLength(u32 q) {
  const u32 x = R32(q + 0), y = R32(q + 4), z = R32(q + 8);
  const u32 yy = FloatMul(y, y);
  const u32 xy = FloatAdd(FloatMul(x, x), yy);
  const u32 zz = FloatMul(z, z);
  return {FloatAdd(zz, xy), zz, yy};
}

}  // namespace

// ============================================================================================
// Block height ranges
// ============================================================================================

// Sets minY and maxY of every stage block with at least four vertices from its vertices moved to
// world space.
void F_0014FD38(lifted::Context& c) {
  Frame frame(c, 0xc0);
  const u32 sp = frame.Sp();
  W32(sp + 0xb8, c.fpr[23]);
  W32(sp + 0xb0, c.fpr[22]);
  W32(sp + 0xa8, c.fpr[21]);
  W32(sp + 0xa0, c.fpr[20]);
  const u32 n = R16(R32(kStageCounts));
  const u32 array = R32(kBlockArray);
  for (u32 i = 0; i < n; ++i) {
    lifted::LoopHead(c, 0x14FD90);
    const u32 block = array + kBlockBytes * i;
    const u32 mesh = R32(block + 0xb8);
    if (R32(mesh + 0x0c) < 4) continue;
    const u32 src = R32(mesh + 0x08);
    CallArgs(c, 0x0014FD38 + 8, kLoadMatrix, {block + 0x40});
    u32& lo = c.fpr[20];
    u32& hi = c.fpr[21];
    lo = R32(kInitialMinY);
    hi = R32(kInitialMaxY);
    const u32 count = R32(mesh + 0x0c);
    for (u32 k = 0; k < count; ++k) {
      lifted::LoopHead(c, 0x14FDE8);
      LoadVf(c, 16, src + 16 * k);
      TransformVf(c, 16);
      StoreVf(c, 16, kVertexBuffer + 16 * k);
      const u32 y = R32(kVertexBuffer + 4 + 16 * k);
      if (Less(y, lo)) lo = y;
      if (Less(hi, y)) hi = y;
    }
    W32(block + 0x14c, hi);
    W32(block + 0x148, lo);
  }
  c.fpr[20] = R32(sp + 0xa0);
  c.fpr[21] = R32(sp + 0xa8);
  c.fpr[22] = R32(sp + 0xb0);
  c.fpr[23] = R32(sp + 0xb8);
}

// ============================================================================================
// Ray bounding-sphere pre-test
// ============================================================================================

// v0 = 0 when the segment from a1 along the unit a2 for f13 may come within f12 of the centre at
// a0, 1 when it cannot.
void F_00150950(lifted::Context& c) {
  constexpr u32 kEntry = 0x00150950;
  const u32 cen = Lo(c, kA0), s = Lo(c, kA1), d = Lo(c, kA2);
  Frame frame(c, 0x80);
  const u32 sp = frame.Sp();
  W32(sp + 0x70, c.fpr[20]);
  W32(sp + 0x78, c.fpr[21]);
  const u32 sx = R32(s + 0), sy = R32(s + 4), sz = R32(s + 8);
  const u32 dx = R32(d + 0), dy = R32(d + 4), dz = R32(d + 8);
  const u32 cx = R32(cen + 0), cy = R32(cen + 4), cz = R32(cen + 8);
  const u32 j = FloatSub(FloatSub(FloatMul(FloatNeg(dx), sx), FloatMul(sy, dy)), FloatMul(dz, sz));
  const u32 in = FloatAdd(FloatAdd(FloatMul(cy, dy), FloatMul(cx, dx)), FloatMul(cz, dz));
  c.fpr[20] = FloatAdd(j, in);
  const u32 r = c.fpr[12];
  c.fpr[21] = FloatMul(r, r);
  const auto finish = [&](u32 v0) {
    Set(c, kV0, v0);
    c.fpr[20] = R32(sp + 0x70);
    c.fpr[21] = R32(sp + 0x78);
  };
  bool charged = false;
  if (Less(c.fpr[20], 0)) {
    CallArgs(c, kEntry + 8, kVectorSub, {sp + 0x10, cen, s});
    const Squares q = SquaredLength(sp + 0x10);
    c.fpr[0] = q.dd;
    c.fpr[1] = q.zz;
    if (Less(q.dd, c.fpr[21])) {
      CallArgs(c, kEntry + 16, kVectorCopy, {kPoint, s});
      return finish(0);
    }
    charged = true;
  } else {
    c.fpr[12] = c.fpr[13];
    if (Less(c.fpr[13], c.fpr[20])) {
      CallArgs(c, kEntry + 24, kVectorScale, {sp, d});
      CallArgs(c, kEntry + 32, kVectorAdd, {sp, s, sp});
      CallArgs(c, kEntry + 40, kVectorSub, {sp + 0x10, cen, sp});
      const Squares q = SquaredLength(sp + 0x10);
      c.fpr[0] = q.dd;
      c.fpr[1] = q.zz;
      if (Less(q.dd, c.fpr[21])) {
        CallArgs(c, kEntry + 48, kVectorCopy, {kPoint, sp});
        return finish(0);
      }
      charged = true;
    }
  }
  if (charged) lifted::LoopHead(c, 0x150AAC);
  CallArgs(c, kEntry + 56, kVectorSub, {sp, cen, s});
  const Squares q = SquaredLength(sp);
  const u32 t = c.fpr[20];
  const u32 e = FloatSub(q.dd, FloatMul(t, t));
  c.fpr[0] = e;
  c.fpr[1] = q.yy;
  finish(LessEq(c.fpr[21], e) ? 1 : 0);
}

// ============================================================================================
// Segment test
// ============================================================================================

// v0 = the ray test's hit flag for the segment from a0 to a1; a2 = the output vector handed on.
void F_0014F1B0(lifted::Context& c) {
  const u32 s = Lo(c, kA0), e = Lo(c, kA1), out = Lo(c, kA2);
  Frame frame(c, 0x50);
  const u32 sp = frame.Sp();
  W32(sp + 0x40, c.fpr[20]);
  CallArgs(c, 0x14F1D8 - 8, kVectorSub, {sp, e, s});
  const u32 x = R32(sp + 0), y = R32(sp + 4), z = R32(sp + 8);
  const u32 len2 = FloatAdd(FloatAdd(FloatMul(x, x), FloatMul(y, y)), FloatMul(z, z));
  u32 len = generated::FloatSqrt(len2);
  if (generated::FloatValue(len) != generated::FloatValue(len)) {
    c.fpr[12] = len2;
    CallFrom(c, 0x14F21C - 8, kSqrtFallback);
    len = c.fpr[0];
  }
  c.fpr[20] = len;
  CallArgs(c, 0x14F22C - 8, kNormalise, {sp, sp});
  c.fpr[12] = c.fpr[20];
  CallArgs(c, 0x14F240 - 8, kRayTest, {s, sp, out});
  Set(c, kV0, R32(kHitFlag));
  c.fpr[20] = R32(sp + 0x40);
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0014F1B0, F_0014F1B0, nullptr, 176},
    {0x0014FD38, F_0014FD38, nullptr, 360},
    {0x00150950, F_00150950, nullptr, 456},
};
