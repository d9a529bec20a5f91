// The game's geometry routines, view set-up, picture uploads and model motion (guest
// 0x1237d8-0x12832f), translated: so far the distance and direction helpers (straight-line and
// horizontal distance, heading and elevation between two points, and the step of a stored float
// toward a reference).
//
// How these functions are written:
//  - Guest registers live in the context; the point routines open their 32-byte frame and let the
//    VU0 subtraction write the difference vector at its base, then read its words back from there.
//  - A guest call sets ra = call site + 8 and goes through zo2zori::Dispatch, from the call sites
//    the routines' return addresses give.
//  - EE single-precision arithmetic goes through generated/float.h, one operation at a time in
//    the routine's order. The inline square root is followed by the library's square root only
//    when it gives a NaN pattern, which the EE rules never produce.
//  - Game data (the step routine's threshold and its two steps) is read from its guest address at
//    each use.
//  - None of these routines has a loop, so none charges the loop budget.
#include "generated/accessors.h"
#include "generated/float.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;
using generated::FloatAdd;
using generated::FloatMul;
using generated::FloatSqrt;
using generated::FloatSub;
using generated::FloatValue;
using lifted::Context;
using lifted::kA0;
using lifted::kA1;
using lifted::kA2;
using lifted::kV0;

// ---- callees ----

constexpr u32 kVectorSub = 0x276940;   // VU0 a0 = a1 - a2 (x, y, z; w of a1)
constexpr u32 kLibrarySqrt = 0x2978d8;  // C library square root: f0 = sqrt(f12)
constexpr u32 kLibraryAtan2 = 0x2977b0; // C library arctangent: f0 = atan2(f12, f13)

// ---- guest data ----

constexpr u32 kStepThreshold = 0x440818;
constexpr u32 kStepUp = 0x43d720;
constexpr u32 kStepDown = 0x43d724;

// ---- shared steps of the point routines ----

constexpr u32 kPointFrame = 32;

// The difference vector P - Q written by the VU0 subtraction at the frame's base d (the call at
// site); the argument registers are left as set up for it.
void Difference(Context& c, u32 d, u32 site) {
  const u32 p = Lo(c, kA0);
  const u32 q = Lo(c, kA1);
  Set(c, kA0, d);
  Set(c, kA1, p);
  Set(c, kA2, q);
  CallFrom(c, site, kVectorSub);
}

bool IsNanPattern(u32 f) { return (f & 0x7f800000u) == 0x7f800000u && (f & 0x7fffffu) != 0; }

// The square root of s: SQRT.S, and the library routine (called from site) on a NaN pattern.
u32 Root(Context& c, u32 s, u32 site) {
  const u32 r = FloatSqrt(s);
  if (!IsNanPattern(r)) return r;
  c.fpr[12] = s;
  CallFrom(c, site, kLibrarySqrt);
  return c.fpr[0];
}

}  // namespace

// Distance from Q (a1) to P (a0): f0 = sqrt((dx² + dy²) + dz²), f1 = dx² + dy².
void F_00123B28(lifted::Context& ctx) {
  Frame frame(ctx, kPointFrame);
  const u32 d = frame.Sp();
  Difference(ctx, d, 0x123b38);
  const u32 dx = R32(d), dy = R32(d + 4), dz = R32(d + 8);
  const u32 yy = FloatMul(dy, dy);
  const u32 xx = FloatMul(dx, dx);
  const u32 s1 = FloatAdd(xx, yy);
  const u32 zz = FloatMul(dz, dz);
  const u32 s = FloatAdd(s1, zz);
  ctx.fpr[1] = s1;
  ctx.fpr[0] = Root(ctx, s, 0x123b7c);
  ctx.fpr[1] = s1;
}

// Horizontal distance from Q (a1) to P (a0): f0 = sqrt(dx² + dz²), f1 = dx²; dy is not read.
void F_00123B90(lifted::Context& ctx) {
  Frame frame(ctx, kPointFrame);
  const u32 d = frame.Sp();
  Difference(ctx, d, 0x123ba0);
  const u32 dx = R32(d);
  const u32 xx = FloatMul(dx, dx);
  const u32 dz = R32(d + 8);
  const u32 zz = FloatMul(dz, dz);
  const u32 s = FloatAdd(xx, zz);
  ctx.fpr[1] = xx;
  ctx.fpr[0] = Root(ctx, s, 0x123bd8);
  ctx.fpr[1] = xx;
}

// Heading of the vector from Q (a1) to P (a0): f0 = atan2(dx, dz) as the library gives it.
void F_00123BF0(lifted::Context& ctx) {
  Frame frame(ctx, kPointFrame);
  const u32 d = frame.Sp();
  Difference(ctx, d, 0x123c00);
  ctx.fpr[12] = R32(d);
  ctx.fpr[13] = R32(d + 8);
  CallFrom(ctx, 0x123c0c, kLibraryAtan2);
}

// Elevation of the vector from Q (a1) to P (a0): f0 = atan2(dy, sqrt(dx² + dz²)).
void F_00123C20(lifted::Context& ctx) {
  Frame frame(ctx, kPointFrame);
  const u32 d = frame.Sp();
  Difference(ctx, d, 0x123c30);
  const u32 dx = R32(d);
  const u32 xx = FloatMul(dx, dx);
  const u32 dz = R32(d + 8);
  const u32 zz = FloatMul(dz, dz);
  const u32 s = FloatAdd(xx, zz);
  ctx.fpr[1] = xx;
  const u32 h = Root(ctx, s, 0x123c68);
  ctx.fpr[0] = h;
  ctx.fpr[1] = xx;
  ctx.fpr[12] = R32(d + 4);
  ctx.fpr[13] = h;
  CallFrom(ctx, 0x123c74, kLibraryAtan2);
}

// Moves the float at a0 up by the step at 0x43d720 while it lies below f12 by less than the
// threshold at 0x440818, else down by the step at 0x43d724; f0 = new value, f1 = old value.
void F_00123C88(lifted::Context& ctx) {
  const u32 at = Lo(ctx, kA0);
  const u32 v = R32(at);
  const u32 t = FloatSub(v, ctx.fpr[12]);
  Set(ctx, kV0, 0x440000);
  const u32 threshold = R32(kStepThreshold);
  const u32 next = FloatValue(t) < FloatValue(threshold) ? FloatAdd(R32(kStepUp), v) : FloatSub(v, R32(kStepDown));
  W32(at, next);
  ctx.fpr[0] = next;
  ctx.fpr[1] = v;
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00123B28, F_00123B28, nullptr, 104},
    {0x00123B90, F_00123B90, nullptr, 96},
    {0x00123BF0, F_00123BF0, nullptr, 48},
    {0x00123C20, F_00123C20, nullptr, 104},
    {0x00123C88, F_00123C88, nullptr, 64},
};
