// Stage collision tests of the game (guest 0x14ea18-0x15198f), translated: the ray test against
// the stage mesh, the segment (sight-line) test over it, the block height ranges set at mission
// start, the view collision, the first-hit ray test, the ray bounding-sphere pre-test that the
// ray walkers run on each block, the point against effect segment test, the
// sphere-against-triangle face test, the body (upright cylinder) contact test against one
// stage triangle and the per-frame contact pass of the effect objects against the object list,
// the bodies, each other and the stage.
//
// How these functions are written:
//  - The ray test, the segment test, the view collision, the first-hit test, the point against
//    segment test and the face test call from the game's call sites.
//  - Loop heads: the ray test charges each block (0x14eb50), group of four vertices (0x14ec10),
//    single vertex (0x14eca8), strip (0x14ed08) and triangle (0x14ed18), and 0x14ee90 for a
//    triangle whose N.d lies at or above the upper end of the parallel band; the view collision
//    and the first-hit test charge their own block, vertex, strip and triangle heads, the view
//    collision also its band head (0x15017c), the first-hit test none there; the height set-up
//    charges its block loop (0x14fd90) and its vertex loop (0x14fde8) at every arrival; the
//    sphere pre-test charges 0x150aac when its line check is reached from a failed end-point
//    check, and not when it is reached directly; the point against segment test charges its two
//    join points (0x150c0c, 0x150c88) at each arrival, as the game's code does although it has no
//    loop; the face test has no loop and charges nothing. The body contact test charges each edge
//    of its edge phase at its start (0x1512c8) and its end (0x15190c), the band branch of an edge
//    whose B lies below the body (0x1513c0), every edge not left out by the band (0x1513e0) and
//    every edge that is not short (0x151498); its face phase, whose heads 0x1511ec, 0x15121c and
//    0x1512a0 are known without the steps they stand at, charges 0x1511ec when a face is not
//    near-vertical, 0x15121c when such a face casts its rays and 0x1512a0 before every second ray.
//    The contact pass charges the head of each of its loops at every pass: collection (0x14f2b8),
//    records and their effect loops (0x14f300/0x14f340, 0x14f448/0x14f4b0), effect pairs
//    (0x14f5b8/0x14f620) and, in the stage phase, collection (0x14f730), blocks (0x14f798), culling
//    (0x14f7f0), vertex groups and singles (0x14f9b0/0x14fa48), candidates (0x14fab0), strips
//    (0x14fb50) and triangles (0x14fb60).
//  - The frames are the game's: the ray test keeps the midpoint, A, B, Q and N at sp+0 to sp+64 of
//    304 bytes, the caller's a2, the block count and the next block's index and address at sp+80 to
//    sp+92 and f20-f24 at sp+256 to sp+288; the view collision A, B, H and N at sp+0 to sp+48 of
//    256 bytes, the caller's a2 and the block count at sp+64/sp+68 and f20 at sp+240; the first-hit
//    test the same four quadwords in 208 bytes with s0-s7 and ra at sp+64 to sp+192; the sphere
//    pre-test its two work quadwords at sp+0 and sp+16 of 128 bytes and f20/f21 at sp+112/sp+120;
//    the point against segment test the same two quadwords in 144 bytes with f20-f23 at sp+112 to
//    sp+136; the face test its five quadwords in 160 bytes with f20/f21 at sp+144/sp+152; the body
//    contact test its nine quadwords at sp+0 to sp+128 of 336 bytes with f20-f23 at sp+304 to
//    sp+328; the height set-up f23-f20 at sp+184 down to sp+160 of 192 bytes; the segment test its
//    direction at sp+0 of 80 bytes and f20 at sp+64; the contact pass its 2880 bytes with the work
//    slots at sp+0 to sp+2700, s0-s7, fp and ra as doublewords at sp+2704 to sp+2848 and f20/f21 at
//    sp+2864/sp+2872. The contact handlers are called through the address an effect holds, from the
//    game's call sites. Running values the game's code keeps in callee-saved float registers live
//    there across the calls and are given back on return.
//  - Vector work is VU0's macro operations. The constants of the game's data and the stage
//    tables are read from their guest addresses at every use.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// The stage tables and the scratchpad work words.
constexpr u32 kPoint = 0x70000000, kHitFlag = 0x70000050, kVertexBuffer = 0x70000100;
constexpr u32 kBlockBytes = 384;

// Game data constants.
constexpr u32 kInitialMinY = 0x0043dc40, kInitialMaxY = 0x0043dc44;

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
// Ray test against the stage
// ============================================================================================

namespace {

constexpr u32 kOrigin = 0x70000010, kBoxMin = 0x70000030, kBoxMax = 0x70000040;
constexpr u32 kHitDistance = 0x70000054, kNearest = 0x70000058, kDropY = 0x7000005c;
constexpr u32 kHalfReach = 0x70000060, kHitBlock = 0x70000064;
constexpr u32 kRayLowBound = 0x00440894, kBandLow = 0x0043dc38, kBandHigh = 0x0043dc3c;
constexpr u32 kHalf = 0x3f000000, kOne = 0x3f800000;
constexpr u32 kXyz = 0xe, kXz = 0xa;

// The walk's running values: the y range of the remaining segment in f20/f21, H in f22, 0.5 in
// f23 and c0 in f24 (the callee-saved registers the walk keeps them in).
struct RayWalk {
  u32 d, sp;  // the unit direction and the frame
};

// yLow/yHigh from the origin's y and dropY: exchanged when the far end lies above.
void YRange(Context& c) {
  const u32 oy = R32(kOrigin + 4);
  const u32 e = FloatAdd(oy, R32(kDropY));
  c.fpr[20] = oy;
  c.fpr[21] = e;
  if (FloatBelow(e, oy)) {
    c.fpr[20] = e;
    c.fpr[21] = oy;
  }
}

// The triangle test of the ray walk for the triangle whose first entry is e; true when it is
// accepted (nearest and the candidate point then hold its distance and point).
bool RayTriangle(Context& c, const RayWalk& w, u32 e, u32* t_out) {
  const u32 m = R32(kHalfReach);
  Set(c, lifted::kA3, m);
  c.vf[21].u[0] = m;
  LoadVf(c, 16, R32(e));
  LoadVf(c, 17, R32(e + 16));
  LoadVf(c, 18, R32(e + 32));
  VuFmac(c, kFmacMin, kFmacVector, false, 22, 16, 17, kXyz);
  VuFmac(c, kFmacMax, kFmacVector, false, 23, 16, 17, kXyz);
  VuFmac(c, kFmacSub, kFmacVector, false, 19, 16, 17, kXyz);  // A = p0 - p1
  VuFmac(c, kFmacSub, kFmacVector, false, 20, 18, 17, kXyz);  // B = p2 - p1
  VuFmac(c, kFmacMin, kFmacVector, false, 22, 22, 18, kXyz);
  VuFmac(c, kFmacMax, kFmacVector, false, 23, 23, 18, kXyz);
  VuFmac(c, kFmacSub, kFmacLaneX, false, 22, 22, 21, kXz);
  VuFmac(c, kFmacAdd, kFmacLaneX, false, 23, 23, 21, kXz);
  lifted::Cop2Slow(c, 0x4bd49afe);  // VOPMULA.xyz ACC, vf19, vf20
  lifted::Cop2Slow(c, 0x4bd3a42e);  // VOPMSUB.xyz vf16, vf20, vf19: N = A x B
  StoreVf(c, 22, kBoxMin);
  StoreVf(c, 23, kBoxMax);
  const u32 mx = R32(w.sp + 0), mz = R32(w.sp + 8);
  if (FloatBelow(c.fpr[21], R32(kBoxMin + 4)) || FloatBelow(R32(kBoxMax + 4), c.fpr[20]) ||
      FloatBelow(mx, R32(kBoxMin + 0)) || FloatBelow(mz, R32(kBoxMin + 8)) || FloatBelow(R32(kBoxMax + 0), mx) ||
      FloatBelow(R32(kBoxMax + 8), mz)) {
    return false;
  }
  StoreVf(c, 19, w.sp + 0x10);
  StoreVf(c, 20, w.sp + 0x20);
  StoreVf(c, 16, w.sp + 0x40);
  const u32 nx = R32(w.sp + 0x40), ny = R32(w.sp + 0x44), nz = R32(w.sp + 0x48);
  const u32 dx = R32(w.d + 0), dy = R32(w.d + 4), dz = R32(w.d + 8);
  const u32 px_ = FloatMul(nx, dx), pz_ = FloatMul(nz, dz), py_ = FloatMul(ny, dy);
  const u32 nd = FloatAdd(FloatAdd(px_, py_), pz_);
  if (FloatBelow(R32(kBandLow), nd)) {
    if (FloatBelow(nd, R32(kBandHigh))) return false;
    lifted::LoopHead(c, 0x14EE90);
  }
  const u32 ox = R32(kOrigin + 0), oy = R32(kOrigin + 4), oz = R32(kOrigin + 8);
  const u32 p0 = R32(e);
  const u32 p0x = R32((p0 & ~15u) + 0), p0y = R32((p0 & ~15u) + 4), p0z = R32((p0 & ~15u) + 8);
  const u32 neg = FloatNeg(nx);
  const u32 a = FloatMul(nx, p0x), b = FloatMul(ny, p0y), yo = FloatMul(ny, oy);
  const u32 s = FloatAdd(a, b);
  const u32 zp = FloatMul(nz, p0z), zo = FloatMul(nz, oz);
  const u32 wv = FloatSub(FloatSub(FloatMul(neg, ox), yo), zo);
  const u32 num = FloatAdd(FloatAdd(zp, s), wv);
  const u32 t = generated::FloatDiv(num, nd);
  const u32 c0 = c.fpr[24];
  if (FloatBelow(t, c0) || FloatBelow(R32(kNearest), t)) return false;
  W32(kPoint + 0, FloatAdd(ox, FloatMul(dx, t)));
  W32(kPoint + 4, FloatAdd(oy, FloatMul(dy, t)));
  W32(kPoint + 8, FloatAdd(oz, FloatMul(dz, t)));
  LoadVf(c, 16, w.sp + 0x40);
  LoadVf(c, 17, kPoint);
  LoadVf(c, 18, R32(e + 16));
  VuFmac(c, kFmacMul, kFmacVector, false, 16, 16, 16, kXyz);
  VuFmac(c, kFmacSub, kFmacVector, false, 19, 17, 18, kXyz);  // Q = P - p1
  StoreVf(c, 16, w.sp + 0x40);
  StoreVf(c, 19, w.sp + 0x30);
  const u32 nx2 = R32(w.sp + 0x40), ny2 = R32(w.sp + 0x44), nz2 = R32(w.sp + 0x48);
  u32 p = 1, q = 0;  // (y, x)
  if (FloatBelow(ny2, nx2)) {
    if (FloatBelow(nz2, nx2)) p = 1, q = 2;
  } else if (FloatBelow(nz2, ny2)) {
    p = 2, q = 0;
  }
  const auto lane = [&](u32 base, u32 k) { return R32(base + 4 * k); };
  const u32 av = w.sp + 0x10, bv = w.sp + 0x20, qv = w.sp + 0x30;
  const u32 det = FloatSub(FloatMul(lane(av, p), lane(bv, q)), FloatMul(lane(bv, p), lane(av, q)));
  const u32 nu = FloatSub(FloatMul(lane(bv, q), lane(qv, p)), FloatMul(lane(bv, p), lane(qv, q)));
  const u32 nv = FloatSub(FloatMul(lane(qv, q), lane(av, p)), FloatMul(lane(av, q), lane(qv, p)));
  const u32 inv = generated::FloatDiv(kOne, det);
  const u32 v = FloatMul(inv, nv);
  const u32 u = FloatMul(inv, nu);
  if (FloatBelow(v, c0) || FloatBelow(u, c0) || !FloatAtMost(FloatAdd(v, u), kOne)) return false;
  *t_out = t;
  return true;
}

}  // namespace

// The nearest stage triangle on the ray from a0 along the unit a1 for f12: a2 = the end of the
// shortened ray, hitFlag/hitDistance/hitBlock in the scratchpad, v0 = the triangle's attribute
// (s8's value when nothing is hit).
void F_0014EA18(lifted::Context& c) {
  const u32 o = Lo(c, kA0), d = Lo(c, kA1), out = Lo(c, kA2);
  const u32 len = c.fpr[12];
  Frame frame(c, 0x130);
  const u32 sp = frame.Sp();
  W32(sp + 0x108, c.fpr[21]);
  W32(sp + 0x100, c.fpr[20]);
  W32(sp + 0x120, c.fpr[24]);
  W32(sp + 0x118, c.fpr[23]);
  W32(sp + 0x110, c.fpr[22]);
  W32(kNearest, len);
  W32(sp + 0x50, out);
  const u32 header = R32(game::kStageData);
  W32(kHalfReach, FloatMul(len, kHalf));
  W32(sp + 0x54, R16(header));
  W32(kHitFlag, 0);
  W32(kDropY, FloatMul(R32(d + 4), len));
  CallArgs(c, 0x14EAA8 - 8, game::kCopyQuadword, {kOrigin, o});
  c.fpr[12] = R32(kHalfReach);
  CallArgs(c, 0x14EAB8 - 8, game::kScale, {sp, d});
  CallArgs(c, 0x14EAC8 - 8, game::kAdd, {sp, o, sp});
  YRange(c);
  const u32 dx = R32(d + 0), dz = R32(d + 8);
  const u32 xx = FloatMul(dx, dx), zz = FloatMul(dz, dz);
  const u32 sum = FloatAdd(xx, zz);
  u32 h = generated::FloatSqrt(sum);
  if (IsNan(h)) {
    c.fpr[12] = sum;
    CallFrom(c, 0x14EB20 - 8, game::kSqrt);
    h = c.fpr[0];
  }
  c.fpr[22] = h;
  const u32 array = R32(game::kObjectTableWord);
  W32(kHalfReach, FloatMul(R32(kHalfReach), c.fpr[22]));
  u64 result = c.gpr[lifted::kFp];
  if (R32(sp + 0x54) != 0) {
    RayWalk w{d, sp};
    u32 i = 0, blk = array;
    do {
      lifted::LoopHead(c, 0x14EB50);
      const u32 flags = R16(blk + 2);
      W32(sp + 0x58, i + 1);
      W32(sp + 0x5c, blk + kBlockBytes);
      [&] {
        if ((flags & 0x0002) != 0) return;
        const u32 mesh = R32(blk + 0xb8);
        if (R32(mesh + 0x0c) < 4) return;
        const u32 bounds = R32(blk + 0xc0);
        if (FloatBelow(c.fpr[21], R32(blk + 0x148)) || FloatBelow(R32(blk + 0x14c), c.fpr[20])) return;
        c.fpr[12] = FloatAdd(R32(kHalfReach), R32(bounds + 0x34));
        CallArgs(c, 0x14EBC4 - 8, game::kCircle, {blk, sp});
        if (Lo(c, kV0) != 0) return;
        c.fpr[12] = R32(bounds + 0x1c);
        c.fpr[13] = R32(kNearest);
        CallArgs(c, 0x14EBEC - 8, game::kSphere, {bounds + 0x10, kOrigin, d});
        if (Lo(c, kV0) != 0) return;
        CallArgs(c, 0x14EC00 - 8, game::kLoadMatrixRegisters, {blk + 0x40});
        const u32 n = R32(mesh + 0x0c);
        u32 src = R32(mesh + 0x08), dst = kVertexBuffer;
        for (u32 b = n >> 2; b != 0; --b) {
          lifted::LoopHead(c, 0x14EC10);
          for (unsigned k = 0; k < 4; ++k) LoadVf(c, 16 + k, src + 16 * k);
          for (unsigned k = 0; k < 4; ++k) VuTransformPoint(c, 16 + k);
          for (unsigned k = 0; k < 4; ++k) StoreVf(c, 16 + k, dst + 16 * k);
          src += 64;
          dst += 64;
        }
        for (u32 r = n & 3; r != 0; --r) {
          lifted::LoopHead(c, 0x14ECA8);
          LoadVf(c, 16, src);
          VuTransformPoint(c, 16);
          StoreVf(c, 16, dst);
          src += 16;
          dst += 16;
        }
        c.fpr[24] = R32(kRayLowBound);
        c.fpr[23] = kHalf;
        u32 strip = R32(mesh + 0x04);
        i32 strips = static_cast<i32>(R32(mesh + 0x00));
        do {
          lifted::LoopHead(c, 0x14ED08);
          const u32 entries = R16(strip);
          u32 e = strip + 0x20;
          u32 triangles = entries - 2;
          do {
            lifted::LoopHead(c, 0x14ED18);
            u32 t = 0;
            if (RayTriangle(c, w, e, &t)) {
              W32(kNearest, t);
              W32(kHitFlag, 1);
              c.fpr[12] = FloatMul(t, c.fpr[23]);
              W32(kHitDistance, t);
              W16(kHitBlock, i);
              result = S32(static_cast<u32>(RS16(e + 12)));
              CallArgs(c, 0x14F0AC - 8, game::kScale, {sp, d});
              CallArgs(c, 0x14F0BC - 8, game::kAdd, {sp, o, sp});
              const u32 t2 = R32(kNearest);
              W32(kHalfReach, FloatMul(t2, c.fpr[23]));
              W32(kDropY, FloatMul(R32(d + 4), t2));
              YRange(c);
              W32(kHalfReach, FloatMul(R32(kHalfReach), c.fpr[22]));
            }
            e += 16;
          } while (--triangles != 0);
          strip += 0x20 + 16 * entries;
        } while (--strips > 0);
      }();
      i = R32(sp + 0x58);
      blk = R32(sp + 0x5c);
    } while (static_cast<i32>(i) < RS32(sp + 0x54));
  }
  c.fpr[12] = R32(kNearest);
  CallArgs(c, 0x14F150 - 8, game::kScale, {kPoint, d});
  CallArgs(c, 0x14F164 - 8, game::kAdd, {R32(sp + 0x50), kOrigin, kPoint});
  c.fpr[24] = R32(sp + 0x120);
  c.fpr[23] = R32(sp + 0x118);
  c.fpr[22] = R32(sp + 0x110);
  c.fpr[21] = R32(sp + 0x108);
  c.fpr[20] = R32(sp + 0x100);
  c.gpr[kV0] = result;
}

// ============================================================================================
// View collision and first-hit ray test
// ============================================================================================

namespace {

// What differs between the two walkers that share the plane and inside tests.
struct PlaneWalker {
  u32 band_low, band_high;  // the skip band of N.D
  u32 low_bound;            // the word of the lower bound m of t, u and v
  bool low_bound_per_use;   // read at every use (else once per block, before its strips)
  u32 band_head;            // loop head passed at or above the band's upper end (0: none)
  u32 block_head, group_head, single_head, strip_head, triangle_head;
  u32 circle_site, sphere_site, matrix_site;  // the call sites (return address - 8)
};

// The plane test and the inside test of the triangle whose first entry is e, with A, B, H and N
// at sp+0, +16, +32 and +48 and the direction at d; true when the triangle passes the inside
// test. The candidate point and distance are left at `point` and `hitDistance`.
bool PlaneTriangle(Context& c, const PlaneWalker& k, u32 sp, u32 d, u32 e, u32 m_block) {
  const auto m = [&] { return k.low_bound_per_use ? R32(k.low_bound) : m_block; };
  const u32 v0a = R32(e), v1a = R32(e + 16), v2a = R32(e + 32);
  LoadVf(c, 16, v0a);
  LoadVf(c, 17, v1a);
  LoadVf(c, 18, v2a);
  VuFmac(c, kFmacSub, kFmacVector, false, 19, 16, 17, kXyz);  // A = p0 - p1
  VuFmac(c, kFmacSub, kFmacVector, false, 20, 18, 17, kXyz);  // B = p2 - p1
  const u32 p0x = c.vf[16].u[0], p0y = c.vf[16].u[1], p0z = c.vf[16].u[2];
  lifted::Cop2Slow(c, 0x4bd49afe);  // VOPMULA.xyz ACC, vf19, vf20
  lifted::Cop2Slow(c, 0x4bd3a42e);  // VOPMSUB.xyz vf16, vf20, vf19: N = A x B
  StoreVf(c, 19, sp + 0x00);
  StoreVf(c, 20, sp + 0x10);
  StoreVf(c, 16, sp + 0x30);
  const u32 nx = R32(sp + 0x30), ny = R32(sp + 0x34), nz = R32(sp + 0x38);
  const u32 dx = R32(d + 0), dy = R32(d + 4), dz = R32(d + 8);
  const u32 nd = FloatAdd(FloatAdd(FloatMul(nx, dx), FloatMul(ny, dy)), FloatMul(nz, dz));
  if (FloatBelow(R32(k.band_low), nd)) {
    if (FloatBelow(nd, R32(k.band_high))) return false;
    if (k.band_head != 0) lifted::LoopHead(c, k.band_head);
  }
  const u32 ox = R32(kOrigin + 0), oy = R32(kOrigin + 4), oz = R32(kOrigin + 8);
  const u32 a = FloatAdd(FloatMul(p0z, nz), FloatAdd(FloatMul(p0x, nx), FloatMul(p0y, ny)));
  const u32 w = FloatSub(FloatSub(FloatMul(FloatNeg(nx), ox), FloatMul(oy, ny)), FloatMul(oz, nz));
  const u32 t = generated::FloatDiv(FloatAdd(a, w), nd);
  if (FloatBelow(t, m()) || FloatBelow(R32(kNearest), t)) return false;
  W32(kPoint + 0, FloatAdd(ox, FloatMul(t, dx)));
  W32(kPoint + 4, FloatAdd(oy, FloatMul(t, dy)));
  W32(kHitDistance, t);
  W32(kPoint + 8, FloatAdd(oz, FloatMul(t, dz)));
  LoadVf(c, 16, sp + 0x30);
  LoadVf(c, 17, kPoint);
  LoadVf(c, 18, v1a);
  VuFmac(c, kFmacMul, kFmacVector, false, 16, 16, 16, kXyz);  // Q = N * N
  VuFmac(c, kFmacSub, kFmacVector, false, 19, 17, 18, kXyz);  // H = P - p1
  StoreVf(c, 16, sp + 0x30);
  StoreVf(c, 19, sp + 0x20);
  const u32 qx = R32(sp + 0x30), qy = R32(sp + 0x34), qz = R32(sp + 0x38);
  u32 pa = 0, pb = 1;  // (x, y)
  if (FloatBelow(qy, qx)) {
    if (FloatBelow(qz, qx)) pa = 2, pb = 1;
  } else if (FloatBelow(qz, qy)) {
    pa = 0, pb = 2;
  }
  const auto lane = [&](u32 base, u32 l) { return R32(base + 4 * l); };
  const u32 a1 = lane(sp, pa), b1 = lane(sp, pb), a2 = lane(sp + 0x10, pa), b2 = lane(sp + 0x10, pb);
  const u32 ha = lane(sp + 0x20, pa), hb = lane(sp + 0x20, pb);
  const u32 det = FloatSub(FloatMul(b1, a2), FloatMul(b2, a1));
  const u32 nu = FloatSub(FloatMul(a2, hb), FloatMul(b2, ha));
  const u32 nv = FloatSub(FloatMul(ha, b1), FloatMul(hb, a1));
  const u32 inv = generated::FloatDiv(kOne, det);
  const u32 v = FloatMul(nv, inv);
  if (FloatBelow(v, m())) return false;
  const u32 u = FloatMul(nu, inv);
  if (FloatBelow(u, m())) return false;
  return FloatAtMost(FloatAdd(v, u), kOne);
}

// The walk of both: blocks with neither flag 0x0020 nor 0x0002 and at least four vertices that
// pass the circle and sphere pre-tests, their vertices transformed, every triangle tested;
// on_inside(c) runs for each triangle that passes the inside test and returns true to end the walk.
template <typename OnInside>
bool PlaneWalk(Context& c, const PlaneWalker& k, u32 sp, u32 d, u32 count, OnInside on_inside) {
  u32 blk = R32(game::kObjectTableWord);
  if (count == 0) return false;
  for (u32 i = 0; static_cast<i32>(i) < static_cast<i32>(count); ++i, blk += kBlockBytes) {
    lifted::LoopHead(c, k.block_head);
    const u32 flags = R16(blk + 2);
    if ((flags & 0x0020) != 0 || (flags & 0x0002) != 0) continue;
    const u32 mesh = R32(blk + 0xb8);
    if (R32(mesh + 0x0c) < 4) continue;
    const u32 bounds = R32(blk + 0xc0);
    c.fpr[12] = FloatAdd(R32(bounds + 0x1c), R32(kNearest));
    CallArgs(c, k.circle_site, game::kCircle, {blk, kOrigin});
    if (Lo(c, kV0) != 0) continue;
    c.fpr[12] = R32(bounds + 0x1c);
    c.fpr[13] = R32(kNearest);
    CallArgs(c, k.sphere_site, game::kSphere, {bounds + 0x10, kOrigin, d});
    if (Lo(c, kV0) != 0) continue;
    CallArgs(c, k.matrix_site, game::kLoadMatrixRegisters, {blk + 0x40});
    const u32 n = R32(mesh + 0x0c);
    u32 src = R32(mesh + 0x08), dst = kVertexBuffer;
    for (u32 b = n >> 2; b != 0; --b) {
      lifted::LoopHead(c, k.group_head);
      for (unsigned j = 0; j < 4; ++j) LoadVf(c, 16 + j, src + 16 * j);
      for (unsigned j = 0; j < 4; ++j) VuTransformPoint(c, 16 + j);
      for (unsigned j = 0; j < 4; ++j) StoreVf(c, 16 + j, dst + 16 * j);
      src += 64;
      dst += 64;
    }
    i32 strips = static_cast<i32>(R32(mesh + 0x00));
    u32 strip = R32(mesh + 0x04);
    for (u32 r = n & 3; r != 0; --r) {
      lifted::LoopHead(c, k.single_head);
      LoadVf(c, 16, src);
      VuTransformPoint(c, 16);
      StoreVf(c, 16, dst);
      src += 16;
      dst += 16;
    }
    const u32 m_block = k.low_bound_per_use ? 0 : R32(k.low_bound);
    do {
      lifted::LoopHead(c, k.strip_head);
      const u32 entries = R16(strip);
      u32 e = strip + 0x20;
      u32 triangles = entries - 2;
      do {
        lifted::LoopHead(c, k.triangle_head);
        if (PlaneTriangle(c, k, sp, d, e, m_block) && on_inside(c)) return true;
        e += 16;
      } while (--triangles != 0);
      strip += 0x20 + 16 * entries;
    } while (--strips > 0);
  }
  return false;
}

constexpr PlaneWalker kViewWalker{0x0043dc48, 0x0043dc4c, 0x00440898, false, 0x15017C, 0x14FF20, 0x14FFC8,
                                  0x150060,   0x1500C8,   0x1500D8,   0x14FF78 - 8, 0x14FFA0 - 8, 0x14FFB4 - 8};
constexpr PlaneWalker kFirstHitWalker{0x0043dc50, 0x0043dc54, 0x0044089c, true, 0, 0x150498, 0x150540,
                                      0x1505D8,   0x150638,   0x150648,   0x1504EC - 8, 0x150514 - 8, 0x150528 - 8};

}  // namespace

// Clips the line from a0 along the unit a1 for f12 at the stage: a2 = the end of the line at the
// first crossing recorded in walk order (or its far end); v0 = 1 when any triangle passed the
// inside test.
void F_0014FEA0(lifted::Context& c) {
  const u32 o = Lo(c, kA0), d = Lo(c, kA1), out = Lo(c, kA2);
  Frame frame(c, 0x100);
  const u32 sp = frame.Sp();
  W32(sp + 0xf0, c.fpr[20]);
  const u32 count = R16(R32(game::kStageData));
  W32(sp + 0x40, out);
  W32(sp + 0x44, count);
  W32(kNearest, c.fpr[12]);
  c.fpr[20] = 0;
  u32 result = 0;
  CallArgs(c, 0x14FF0C - 8, game::kCopyQuadword, {kOrigin, o});
  PlaneWalk(c, kViewWalker, sp, d, R32(sp + 0x44), [&](Context& cc) {
    const u32 t = R32(kHitDistance);
    result = 1;
    if (FloatBelow(cc.fpr[20], t)) {
      W32(kNearest, t);
      cc.fpr[20] = t;
    }
    return false;
  });
  c.fpr[12] = R32(kNearest);
  CallArgs(c, 0x1503CC - 8, game::kScale, {sp + 0x10, d});
  CallArgs(c, 0x1503E4 - 8, game::kAdd, {kOrigin, kOrigin, sp + 0x10});
  CallArgs(c, 0x1503F4 - 8, game::kCopyQuadword, {R32(sp + 0x40), kOrigin});
  c.fpr[20] = R32(sp + 0xf0);
  Set(c, kV0, result);
}

// v0 = 1 when the ray from a0 along the unit a1 for f12 crosses a stage triangle, the first in
// walk order: its point at `point`, its distance at `hitDistance` and `nearest`; else 0.
void F_00150430(lifted::Context& c) {
  const u32 o = Lo(c, kA0), d = Lo(c, kA1);
  Frame frame(c, 0xd0);
  const u32 sp = frame.Sp();
  for (unsigned k = 0; k < 8; ++k) W64(sp + 0x40 + 16 * k, c.gpr[lifted::kS0 + k]);
  W64(sp + 0xc0, c.gpr[lifted::kRa]);
  const u32 count = R16(R32(game::kStageData));
  W32(kNearest, c.fpr[12]);
  CallArgs(c, 0x150488 - 8, game::kCopyQuadword, {kOrigin, o});
  const bool hit = PlaneWalk(c, kFirstHitWalker, sp, d, count, [](Context&) {
    W32(kNearest, R32(kHitDistance));
    return true;
  });
  Set(c, kV0, hit ? 1 : 0);
}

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
  const u32 n = R16(R32(game::kStageData));
  const u32 array = R32(game::kObjectTableWord);
  for (u32 i = 0; i < n; ++i) {
    lifted::LoopHead(c, 0x14FD90);
    const u32 block = array + kBlockBytes * i;
    const u32 mesh = R32(block + 0xb8);
    if (R32(mesh + 0x0c) < 4) continue;
    const u32 src = R32(mesh + 0x08);
    CallArgs(c, game::kCollisionWork + 8, game::kLoadMatrixRegisters, {block + 0x40});
    u32& lo = c.fpr[20];
    u32& hi = c.fpr[21];
    lo = R32(kInitialMinY);
    hi = R32(kInitialMaxY);
    const u32 count = R32(mesh + 0x0c);
    for (u32 k = 0; k < count; ++k) {
      lifted::LoopHead(c, 0x14FDE8);
      LoadVf(c, 16, src + 16 * k);
      VuTransformPoint(c, 16);
      StoreVf(c, 16, kVertexBuffer + 16 * k);
      const u32 y = R32(kVertexBuffer + 4 + 16 * k);
      if (FloatBelow(y, lo)) lo = y;
      if (FloatBelow(hi, y)) hi = y;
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
  if (FloatBelow(c.fpr[20], 0)) {
    CallArgs(c, game::kSphere + 8, game::kVectorSub, {sp + 0x10, cen, s});
    const Squares q = SquaredLength(sp + 0x10);
    c.fpr[0] = q.dd;
    c.fpr[1] = q.zz;
    if (FloatBelow(q.dd, c.fpr[21])) {
      CallArgs(c, game::kSphere + 16, game::kCopyQuadword, {kPoint, s});
      return finish(0);
    }
    charged = true;
  } else {
    c.fpr[12] = c.fpr[13];
    if (FloatBelow(c.fpr[13], c.fpr[20])) {
      CallArgs(c, game::kSphere + 24, game::kScale, {sp, d});
      CallArgs(c, game::kSphere + 32, game::kAdd, {sp, s, sp});
      CallArgs(c, game::kSphere + 40, game::kVectorSub, {sp + 0x10, cen, sp});
      const Squares q = SquaredLength(sp + 0x10);
      c.fpr[0] = q.dd;
      c.fpr[1] = q.zz;
      if (FloatBelow(q.dd, c.fpr[21])) {
        CallArgs(c, game::kSphere + 48, game::kCopyQuadword, {kPoint, sp});
        return finish(0);
      }
      charged = true;
    }
  }
  if (charged) lifted::LoopHead(c, 0x150AAC);
  CallArgs(c, game::kSphere + 56, game::kVectorSub, {sp, cen, s});
  const Squares q = SquaredLength(sp);
  const u32 t = c.fpr[20];
  const u32 e = FloatSub(q.dd, FloatMul(t, t));
  c.fpr[0] = e;
  c.fpr[1] = q.yy;
  finish(FloatAtMost(c.fpr[21], e) ? 1 : 0);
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
  CallArgs(c, 0x14F1D8 - 8, game::kVectorSub, {sp, e, s});
  const u32 x = R32(sp + 0), y = R32(sp + 4), z = R32(sp + 8);
  const u32 len2 = FloatAdd(FloatAdd(FloatMul(x, x), FloatMul(y, y)), FloatMul(z, z));
  u32 len = generated::FloatSqrt(len2);
  if (IsNan(len)) {
    c.fpr[12] = len2;
    CallFrom(c, 0x14F21C - 8, game::kSqrt);
    len = c.fpr[0];
  }
  c.fpr[20] = len;
  CallArgs(c, 0x14F22C - 8, game::kNorm, {sp, sp});
  c.fpr[12] = c.fpr[20];
  CallArgs(c, 0x14F240 - 8, game::kRayTest, {s, sp, out});
  Set(c, kV0, R32(kHitFlag));
  c.fpr[20] = R32(sp + 0x40);
}

// ============================================================================================
// Point against effect segment
// ============================================================================================

namespace {
// (x*x + y*y) + z*z of the quadword at q.
u32 SumOfSquares(u32 q) {
  const u32 x = R32(q + 0), y = R32(q + 4), z = R32(q + 8);
  return FloatAdd(FloatAdd(FloatMul(x, x), FloatMul(y, y)), FloatMul(z, z));
}
}  // namespace

// hitFlag = 1 when the point a0 comes within f12 of the line from a1 along a2 (or within f22,
// squared, of its start or its end at f13); v0 = 1.
void F_00150B18(lifted::Context& c) {
  const u32 pt = Lo(c, kA0), st = Lo(c, kA1), d = Lo(c, kA2);
  Frame frame(c, 0x90);
  const u32 sp = frame.Sp();
  W32(sp + 0x88, c.fpr[23]);
  W32(sp + 0x78, c.fpr[21]);
  W32(sp + 0x70, c.fpr[20]);
  W32(sp + 0x80, c.fpr[22]);
  c.fpr[23] = generated::FloatMove(c.fpr[12]);
  c.fpr[21] = generated::FloatMove(c.fpr[13]);
  W32(kHitFlag, 0);
  const u32 px = R32(pt + 0), py = R32(pt + 4), pz = R32(pt + 8);
  const u32 sx = R32(st + 0), sy = R32(st + 4), sz = R32(st + 8);
  const u32 dx = R32(d + 0), dy = R32(d + 4), dz = R32(d + 8);
  const u32 pd = FloatAdd(FloatAdd(FloatMul(px, dx), FloatMul(py, dy)), FloatMul(pz, dz));
  const u32 sd = FloatSub(FloatSub(FloatMul(FloatNeg(dx), sx), FloatMul(sy, dy)), FloatMul(dz, sz));
  c.fpr[20] = FloatAdd(pd, sd);
  const u32 x = c.fpr[20];
  const u32 threshold = c.fpr[22];
  bool touched = false;
  if (FloatBelow(x, 0)) {
    CallArgs(c, 0x150BCC - 8, game::kVectorSub, {sp + 0x10, pt, st});
    if (FloatBelow(SumOfSquares(sp + 0x10), threshold)) {
      CallArgs(c, 0x150C04 - 8, game::kCopyQuadword, {kPoint, st});
      touched = true;
    }
  }
  if (!touched) {
    lifted::LoopHead(c, 0x150C0C);
    if (FloatBelow(c.fpr[21], x)) {
      c.fpr[12] = c.fpr[21];
      CallArgs(c, 0x150C28 - 8, game::kScale, {sp, d});
      CallArgs(c, 0x150C38 - 8, game::kAdd, {sp, st, sp});
      CallArgs(c, 0x150C48 - 8, game::kVectorSub, {sp + 0x10, pt, sp});
      if (FloatBelow(SumOfSquares(sp + 0x10), threshold)) {
        CallArgs(c, 0x150C80 - 8, game::kCopyQuadword, {kPoint, sp});
        touched = true;
      }
    }
  }
  if (!touched) {
    lifted::LoopHead(c, 0x150C88);
    CallArgs(c, 0x150C98 - 8, game::kVectorSub, {sp, pt, st});
    const u32 w = FloatSub(SumOfSquares(sp), FloatMul(c.fpr[20], c.fpr[20]));
    touched = FloatBelow(w, c.fpr[23]);
  }
  if (touched) W32(kHitFlag, 1);
  c.fpr[12] = c.fpr[21];
  Set(c, kV0, 1);
  c.fpr[23] = R32(sp + 0x88);
  c.fpr[22] = R32(sp + 0x80);
  c.fpr[21] = R32(sp + 0x78);
  c.fpr[20] = R32(sp + 0x70);
}

// ============================================================================================
// Sphere against triangle face
// ============================================================================================

namespace {
constexpr u32 kFaceNormal = 0x70000020, kSphereLowBound = 0x004408a0;
}  // namespace

// Does the sphere at a3 with radius f12 touch the face of the triangle a0, a1, a2? hitFlag = 1,
// point = the centre's foot on the plane and v0 = 1 on a contact; faceNormal always written.
void F_00150D00(lifted::Context& c) {
  const u32 p0 = Lo(c, kA0), p1 = Lo(c, kA1), p2 = Lo(c, kA2), cen = Lo(c, lifted::kA3);
  Frame frame(c, 0xa0);
  const u32 sp = frame.Sp();
  W32(sp + 0x98, c.fpr[21]);
  W32(sp + 0x90, c.fpr[20]);
  c.fpr[21] = generated::FloatMove(c.fpr[12]);
  W32(kHitFlag, 0);
  const auto finish = [&] {
    Set(c, lifted::kAt, kPoint);
    Set(c, lifted::kV1, kFaceNormal);
    c.fpr[21] = R32(sp + 0x98);
    c.fpr[20] = R32(sp + 0x90);
  };
  LoadVf(c, 16, p0);
  LoadVf(c, 17, p1);
  LoadVf(c, 18, p2);
  VuFmac(c, kFmacSub, kFmacVector, false, 19, 16, 17, kXyz);  // e1 = V0 - V1
  VuFmac(c, kFmacSub, kFmacVector, false, 20, 18, 17, kXyz);  // e2 = V2 - V1
  lifted::Cop2Slow(c, 0x4bd49afe);  // VOPMULA.xyz ACC, vf19, vf20
  lifted::Cop2Slow(c, 0x4bd3a42e);  // VOPMSUB.xyz vf16, vf20, vf19: c = e1 x e2
  StoreVf(c, 19, sp + 0x10);
  StoreVf(c, 20, sp + 0x20);
  VuFmac(c, kFmacMul, kFmacVector, false, 17, 16, 16, kXyz);
  VuFmac(c, kFmacAdd, kFmacLaneX, false, 17, 17, 17, kXyz);
  VuFmac(c, kFmacAdd, kFmacLaneY, false, 17, 17, 17, kXyz);
  lifted::Cop2Slow(c, 0x4b7103be);  // VRSQRT Q, vf0w, vf17z
  VuFmac(c, kFmacMul, kFmacQ, false, 16, 16, 0, kXyz);
  StoreVf(c, 16, sp + 0x40);
  StoreVf(c, 16, kFaceNormal);
  CallArgs(c, 0x150DAC - 8, game::kNorm, {sp + 0x40, sp + 0x40});
  const u32 nx = R32(sp + 0x40), ny = R32(sp + 0x44), nz = R32(sp + 0x48);
  const u32 yv = FloatMul(ny, R32(p1 + 4));
  const u32 neg = FloatNeg(nx);
  const u32 xc = FloatMul(neg, R32(cen + 0));
  const u32 yc = FloatMul(ny, R32(cen + 4));
  const u32 xv = FloatMul(nx, R32(p1 + 0));
  const u32 xy = FloatAdd(xv, yv);
  const u32 zv = FloatMul(nz, R32(p1 + 8));
  const u32 zc = FloatMul(nz, R32(cen + 8));
  const u32 q = FloatSub(FloatSub(xc, yc), zc);
  const u32 pp = FloatAdd(zv, xy);
  const u32 s = FloatAdd(pp, q);
  c.fpr[20] = s;
  const u32 r = c.fpr[21];
  if (!FloatBelow(s, r)) {
    Set(c, kV0, sp + 0x20);
    c.fpr[0] = q;
    c.fpr[1] = zv;
    return finish();
  }
  const u32 neg_r = FloatNeg(r);
  if (FloatBelow(s, neg_r)) {
    Set(c, kV0, sp + 0x20);
    c.fpr[0] = neg_r;
    c.fpr[1] = zv;
    return finish();
  }
  c.fpr[12] = s;
  CallArgs(c, 0x150E34 - 8, game::kScale, {sp, sp + 0x40});
  CallArgs(c, 0x150E44 - 8, game::kAdd, {sp, cen, sp});
  CallArgs(c, 0x150E54 - 8, game::kVectorSub, {sp + 0x30, sp, p1});
  W32(kHitDistance, c.fpr[20]);
  LoadVf(c, 16, sp + 0x40);
  VuFmac(c, kFmacMul, kFmacVector, false, 16, 16, 16, kXyz);
  StoreVf(c, 16, sp + 0x40);
  const u32 x2 = R32(sp + 0x40), y2 = R32(sp + 0x44), z2 = R32(sp + 0x48);
  u32 la = 1, lb = 0;  // axis z: (y, x)
  if (FloatBelow(y2, x2)) {
    if (FloatBelow(z2, x2)) la = 1, lb = 2;  // axis x: (y, z)
  } else if (FloatBelow(z2, y2)) {
    la = 2, lb = 0;  // axis y: (z, x)
  }
  const auto lane = [&](u32 base, u32 l) { return R32(base + 4 * l); };
  const u32 e1a = lane(sp + 0x10, la), e1b = lane(sp + 0x10, lb), e2a = lane(sp + 0x20, la), e2b = lane(sp + 0x20, lb);
  const u32 ha = lane(sp + 0x30, la), hb = lane(sp + 0x30, lb);
  const u32 det = FloatSub(FloatMul(e1a, e2b), FloatMul(e2a, e1b));
  const u32 n1 = FloatSub(FloatMul(e2b, ha), FloatMul(e2a, hb));
  const u32 n2 = FloatSub(FloatMul(hb, e1a), FloatMul(ha, e1b));
  const u32 t2 = generated::FloatDiv(n2, det);
  const u32 m = R32(kSphereLowBound);
  const u32 t1 = generated::FloatDiv(n1, det);
  if (FloatBelow(t2, m) || FloatBelow(t1, m)) {
    Set(c, kV0, 0x00440000);
    c.fpr[0] = m;
    c.fpr[1] = t2;
    return finish();
  }
  const u32 sum = FloatAdd(t1, t2);
  Set(c, kV0, 1);
  c.fpr[0] = kOne;
  c.fpr[1] = sum;
  if (FloatBelow(kOne, sum)) return finish();
  W32(kHitFlag, 1);
  CallArgs(c, 0x150F98 - 8, game::kCopyQuadword, {kPoint, sp});
  Set(c, kV0, 1);
  c.fpr[0] = kOne;
  c.fpr[1] = sum;
  finish();
}

// ============================================================================================
// Body contact against a stage triangle
// ============================================================================================

namespace {

constexpr u32 kBodyBandLow = 0x0043dc58, kBodyBandHigh = 0x0043dc5c, kBodyLowBound = 0x004408a4;
constexpr u32 kShortEdgeLow = 0x0043dc60, kShortEdgeHigh = 0x0043dc64;

// (z*z) + (x*x) of the quadword at q: the squared horizontal length.
u32 FlatSquares(u32 q) {
  const u32 x = R32(q + 0), z = R32(q + 8);
  return FloatAdd(FloatMul(z, z), FloatMul(x, x));
}

// The body contact's state: the corners and P as received, the frame; best = f21, top = f23,
// r = f22.
struct BodyContact {
  u32 v[3], p, sp;
};

// A contact at the point C held at sp+0 .. sp+8, squared horizontal distance d2.
void RecordContact(Context& c, const BodyContact& b, u32 d2) {
  c.fpr[21] = d2;
  W32(kHitFlag, 1);
  W32(kPoint + 0, R32(b.sp + 0));
  W32(kPoint + 4, R32(b.sp + 4));
  W32(kPoint + 8, R32(b.sp + 8));
}

// C = s*D + B (D at sp+16, B at sp+112), stored z, x, y.
void PointOnEdge(const BodyContact& b, u32 s) {
  const u32 sp = b.sp;
  const u32 z = FloatAdd(FloatMul(R32(sp + 24), s), R32(sp + 120));
  const u32 x = FloatAdd(FloatMul(R32(sp + 16), s), R32(sp + 112));
  const u32 y = FloatAdd(FloatMul(R32(sp + 20), s), R32(sp + 116));
  W32(sp + 8, z);
  W32(sp + 0, x);
  W32(sp + 4, y);
}

// One edge A-B against the cylinder.
void BodyEdge(Context& c, const BodyContact& b, u32 a_addr, u32 b_addr) {
  const u32 sp = b.sp;
  LoadVf(c, 16, a_addr);
  LoadVf(c, 17, b_addr);
  VuFmac(c, kFmacSub, kFmacVector, false, 18, 16, 17);  // D = A - B, all four lanes
  StoreVf(c, 16, sp + 96);
  StoreVf(c, 17, sp + 112);
  StoreVf(c, 18, sp + 16);
  StoreVf(c, 18, sp + 32);
  const u32 py = R32(b.p + 4), top = c.fpr[23];
  const u32 ay = R32(sp + 100), by = R32(sp + 116);
  if (FloatAtMost(by, py)) {
    if (FloatBelow(by, top) && FloatBelow(ay, top)) return;  // both corners above the body
  } else {
    lifted::LoopHead(c, 0x1513C0);
    if (FloatBelow(py, ay)) return;  // both corners below the body
  }
  lifted::LoopHead(c, 0x1513E0);
  W32(sp + 128, R32(sp + 16));
  W32(sp + 136, R32(sp + 24));
  W32(sp + 140, kOne);
  W32(sp + 132, 0);
  CallArgs(c, 0x15140C - 8, game::kNorm, {sp + 128, sp + 128});
  const u32 lh = FloatAdd(FloatMul(R32(sp + 24), R32(sp + 136)), FloatMul(R32(sp + 16), R32(sp + 128)));
  if (FloatBelow(R32(kShortEdgeLow), lh) && FloatBelow(lh, R32(kShortEdgeHigh))) {
    // Short edge: the vertical line through B.
    W32(sp + 0, R32(sp + 112));
    W32(sp + 4, py);
    W32(sp + 8, R32(sp + 120));
    CallArgs(c, 0x151474 - 8, game::kVectorSub, {sp + 16, b.p, sp + 0});
    const u32 d2 = FlatSquares(sp + 16);
    if (FloatAtMost(d2, c.fpr[21])) RecordContact(c, b, d2);
    return;
  }
  lifted::LoopHead(c, 0x151498);
  CallArgs(c, 0x1514A4 - 8, game::kVectorSub, {sp + 48, b.p, sp + 96});
  const u32 da2 = FlatSquares(sp + 48);
  CallArgs(c, 0x1514C8 - 8, game::kVectorSub, {sp + 64, b.p, sp + 112});
  const u32 db2 = FlatSquares(sp + 64);
  // Clip at the first band face a corner lies beyond.
  struct Clip {
    bool beyond;
    u32 y, site;
  } const clips[] = {
      {FloatBelow(py, ay), py, 0x151554 - 8},
      {FloatBelow(ay, top), top, 0x1515E4 - 8},
      {FloatBelow(py, by), py, 0x151674 - 8},
      {FloatBelow(by, top), top, 0x1516FC - 8},
  };
  for (const Clip& k : clips) {
    if (!k.beyond) continue;
    const u32 s = generated::FloatDiv(FloatAdd(by, FloatNeg(k.y)), FloatNeg(R32(sp + 20)));
    PointOnEdge(b, s);
    CallArgs(c, k.site, game::kVectorSub, {sp + 32, b.p, sp + 0});
    const u32 d2 = FlatSquares(sp + 32);
    if (FloatBelow(d2, c.fpr[21])) RecordContact(c, b, d2);
    return;
  }
  // Both corners within the band: the nearer corner, then the nearest point of the line.
  const u32 e = FloatBelow(da2, db2) ? sp + 96 : sp + 112;
  const u32 de2 = FloatBelow(da2, db2) ? da2 : db2;
  const u32 ey = R32(e + 4);
  if (FloatBelow(de2, c.fpr[21]) && FloatBelow(ey, py) && FloatBelow(top, ey)) {
    c.fpr[21] = de2;
    W32(kHitFlag, 1);
    W32(kPoint + 0, R32(e + 0));
    W32(kPoint + 4, R32(e + 4));
    W32(kPoint + 8, R32(e + 8));
  }
  if (R32(kHitFlag) != 0) return;
  CallArgs(c, 0x1517E8 - 8, game::kNorm, {sp + 32, sp + 32});
  const u32 ex = R32(sp + 32), ey_ = R32(sp + 36), ez = R32(sp + 40);
  const u32 bx = R32(sp + 112), by_ = R32(sp + 116), bz = R32(sp + 120);
  const u32 px = R32(b.p + 0), pz = R32(b.p + 8);
  const u32 eb = FloatSub(FloatSub(FloatMul(FloatNeg(ex), bx), FloatMul(ey_, by_)), FloatMul(ez, bz));
  const u32 ep = FloatAdd(FloatMul(ez, pz), FloatAdd(FloatMul(ey_, py), FloatMul(ex, px)));
  const u32 num = FloatAdd(eb, ep);
  const u32 den =
      FloatAdd(FloatAdd(FloatMul(ey_, R32(sp + 20)), FloatMul(ex, R32(sp + 16))), FloatMul(ez, R32(sp + 24)));
  const u32 s = generated::FloatDiv(num, den);
  if (FloatBelow(s, R32(kBodyLowBound)) || FloatBelow(kOne, s)) return;
  PointOnEdge(b, s);
  CallArgs(c, 0x1518CC - 8, game::kVectorSub, {sp + 16, b.p, sp + 0});
  const u32 d2 = FlatSquares(sp + 16);
  const u32 cy = R32(sp + 4);
  if (FloatBelow(c.fpr[21], d2) || FloatBelow(py, cy)) return;
  if (FloatAtMost(top, cy)) RecordContact(c, b, d2);
}

}  // namespace

// Does the stage triangle a0, a1, a2 touch the upright body at a3 (bottom centre) with radius
// f12 and height f13? hitFlag = 1 and point = the contact point on a contact (the nearest by
// horizontal distance); faceNormal always written.
void F_00150FB8(lifted::Context& c) {
  const u32 v0a = Lo(c, kA0), v1a = Lo(c, kA1), v2a = Lo(c, kA2), pa = Lo(c, lifted::kA3);
  Frame frame(c, 0x150);
  const BodyContact k{{v0a, v1a, v2a}, pa, frame.Sp()};
  const u32 sp = k.sp;
  W32(sp + 320, c.fpr[22]);
  W32(sp + 328, c.fpr[23]);
  W32(sp + 312, c.fpr[21]);
  W32(sp + 304, c.fpr[20]);
  const u32 r = c.fpr[12], h = c.fpr[13];
  c.fpr[22] = generated::FloatMove(r);
  W32(kHitFlag, 0);
  const auto leave = [&](u32 v0) {
    Set(c, kV0, v0);
    c.fpr[23] = R32(sp + 328);
    c.fpr[22] = R32(sp + 320);
    c.fpr[21] = R32(sp + 312);
    c.fpr[20] = R32(sp + 304);
  };
  LoadVf(c, 16, k.v[0]);
  LoadVf(c, 17, k.v[1]);
  LoadVf(c, 18, k.v[2]);
  VuFmac(c, kFmacSub, kFmacVector, false, 19, 16, 17, kXyz);  // E1 = V0 - V1
  VuFmac(c, kFmacSub, kFmacVector, false, 20, 18, 17, kXyz);  // E2 = V2 - V1
  StoreVf(c, 19, sp + 16);
  StoreVf(c, 20, sp + 32);
  lifted::Cop2Slow(c, 0x4bd49afe);  // VOPMULA.xyz ACC, vf19, vf20
  lifted::Cop2Slow(c, 0x4bd3a42e);  // VOPMSUB.xyz vf16, vf20, vf19: c = E1 x E2
  VuFmac(c, kFmacMul, kFmacVector, false, 17, 16, 16, kXyz);
  VuFmac(c, kFmacAdd, kFmacLaneX, false, 17, 17, 17, kXyz);
  VuFmac(c, kFmacAdd, kFmacLaneY, false, 17, 17, 17, kXyz);
  lifted::Cop2Slow(c, 0x4b7103be);  // VRSQRT Q, vf0w, vf17z
  lifted::Cop2Slow(c, 0x4a0003bf);  // VWAITQ
  VuFmac(c, kFmacMul, kFmacQ, false, 16, 16, 0, kXyz);
  StoreVf(c, 16, sp + 80);
  StoreVf(c, 16, kFaceNormal);
  const u32 nx = R32(sp + 80), ny = R32(sp + 84), nz = R32(sp + 88);
  const u32 v1 = k.v[1], p = k.p;
  const u32 px = R32(p + 0), py = R32(p + 4), pz = R32(p + 8);
  const u32 f4 = FloatMul(R32(v1 + 4), ny);
  const u32 f5 = FloatMul(ny, py);
  c.fpr[23] = FloatSub(py, h);
  u32 f0 = FloatMul(FloatNeg(nx), px);
  const u32 f3 = FloatMul(R32(v1 + 8), nz);
  const u32 f1 = FloatAdd(f4, FloatMul(R32(v1 + 0), nx));
  const u32 f2 = FloatMul(pz, nz);
  f0 = FloatSub(FloatSub(f0, f5), f2);
  c.fpr[21] = FloatMul(r, r);
  const u32 dn = FloatAdd(f0, FloatAdd(f3, f1));
  // The horizontal direction from P towards the plane, into the frame copy of n.
  const auto direction = [&](u32 site) {
    W32(sp + 84, 0);
    if (FloatBelow(dn, R32(kBodyLowBound))) {
      W32(sp + 80, FloatNeg(R32(sp + 80)));
      W32(sp + 88, FloatNeg(R32(sp + 88)));
    }
    CallArgs(c, site, game::kNorm, {sp + 80, sp + 80});
  };
  const auto ray = [&](u32 site, u32 from) {
    c.fpr[12] = c.fpr[22];
    CallArgs(c, site, game::kCrossing, {k.v[0], k.v[1], k.v[2], from, sp + 80});
    return R32(kHitFlag) != 0;
  };
  const u32 m = FloatNeg(ny);
  bool edges = false;
  if (FloatBelow(R32(kBodyBandLow), m) && FloatBelow(m, R32(kBodyBandHigh))) {
    // Near-vertical face.
    const u32 rr = c.fpr[22];
    if (FloatBelow(rr, dn) || FloatBelow(dn, FloatNeg(rr))) return leave(kFaceNormal);
    direction(0x151184 - 8);
    W32(sp + 128, R32(p + 0));
    W32(sp + 132, R32(p + 4));
    W32(sp + 136, R32(p + 8));
    if (ray(0x1511BC - 8, sp + 128)) return leave(1);
    W32(sp + 132, c.fpr[23]);
  } else {
    lifted::LoopHead(c, 0x1511EC);
    const u32 t = generated::FloatDiv(dn, m);
    if (!FloatBelow(t, R32(kBodyLowBound)) && FloatAtMost(t, h)) {
      edges = true;
    } else {
      lifted::LoopHead(c, 0x15121C);
      direction(0x151248 - 8);
      if (ray(0x151264 - 8, p)) return leave(1);
      W32(sp + 128, R32(p + 0));
      W32(sp + 136, R32(p + 8));
      W32(sp + 132, c.fpr[23]);
    }
  }
  if (!edges) {
    lifted::LoopHead(c, 0x1512A0);
    if (ray(0x1512A8 - 8, sp + 128)) return leave(1);
  }
  const u32 pairs[3][2] = {{k.v[0], k.v[1]}, {k.v[2], k.v[1]}, {k.v[0], k.v[2]}};
  for (const auto& e : pairs) {
    lifted::LoopHead(c, 0x1512C8);
    BodyEdge(c, k, e[0], e[1]);
    lifted::LoopHead(c, 0x15190C);
  }
  leave(0);
}

// ============================================================================================
// Per-frame contact pass of the effect objects
// ============================================================================================

namespace {

// 0x70000058 holds the contact radius in the record and effect phases, the segment length in the
// stage phase.
constexpr u32 kContactRadius = 0x70000058, kSegmentLength = 0x70000058, kSegmentHalf = 0x70000060;
constexpr u32 kRecordBytes = 384;

// The pass's frame slots.
constexpr u32 kProbe = 16, kContactList = 624, kContactCount = 2680, kNextIndex = 2692, kNextRecord = 2700;

// QMTC2: vf = all 128 bits of general register r.
void ToVf(Context& c, unsigned vf, unsigned r) { lifted::Cop2Move(c, 0x48a00000u | (vf << 11), r); }

// Rc = ContactScale * ContactBase of the effect e with descriptor d.
u32 ContactRadius(u32 e, u32 d) { return FloatMul(R32(e + 160), R32(d + 152)); }

// The sites of one record phase's calls.
struct RecordSites {
  u32 head, sphere, handler, segment;  // the contact loop's head; the call sites
};

// The contact loop of phases B and C: every listed effect against the record of kind `kind` and
// index x whose position is at ProbePosition, radius f21 and height f20.
void RecordContacts(Context& c, u32 sp, u32 kind, u32 x, const RecordSites& s) {
  const i32 k = RS32(sp + kContactCount);
  for (i32 q = 0; q < k; ++q) {
    lifted::LoopHead(c, s.head);
    const u32 e = R32(sp + kContactList + 4 * static_cast<u32>(q));
    if (RS8(e + 44) == static_cast<i32>(kind) && RS8(e + 45) == static_cast<i32>(x)) continue;
    W32(kHitFlag, 0);
    if ((R8(e + 40) & 0x04) == 0) {
      c.fpr[12] = c.fpr[21];
      c.fpr[13] = c.fpr[20];
      c.fpr[14] = R32(e + 20);
      CallArgs(c, s.segment, game::kSegmentTest, {sp + kProbe, e + 128, e + 96});
      if (R32(kHitFlag) != 0) {
        W8(e + 47, x);
        W8(e + 41, 1);
        W8(e + 40, 0);
        W8(e + 46, kind);
      }
      continue;
    }
    if (R32(e + 252) == 0 || R32(e + 68) == 0) continue;
    const u32 rc = ContactRadius(e, R32(e + 68));
    W32(kContactRadius, rc);
    c.fpr[12] = c.fpr[21];
    c.fpr[13] = c.fpr[20];
    c.fpr[14] = rc;
    CallArgs(c, s.sphere, game::kCylinderSphere, {sp + kProbe, e + 128});
    if (R32(kHitFlag) != 0) {
      CallArgs(c, s.handler, R32(e + 252), {e, kind, x});
    }
  }
}

// The stage test of the effect segments (the pass's last phase).
void EffectStageTest(Context& c, u32 sp) {
  // Collection.
  const i32 listed = RS32(game::kDrawCount);
  W32(sp + kContactCount, 0);
  if (listed >= 1) {
    u32 from = game::kDrawList, to = sp + kContactList;
    i32 left = listed;
    do {
      lifted::LoopHead(c, 0x14F730);
      const u32 a = R32(from);
      if ((R8(a + 40) & 0x02) != 0) {
        W32(to, a);
        to += 4;
        W32(sp + kContactCount, R32(sp + kContactCount) + 1);
      }
      from += 4;
    } while (--left != 0);
  }
  if (R32(sp + kContactCount) == 0) return;
  const u32 header = R32(game::kStageData);
  u32 index = 0, block = R32(game::kObjectTableWord);
  W32(sp + 2676, R16(header));
  if (R32(sp + 2676) == 0) return;
  W32(sp + 2684, sp + kContactList);
  W32(sp + 2688, sp + 112);
  c.fpr[20] = kHalf;
  do {
    lifted::LoopHead(c, 0x14F798);
    const u32 flags = R16(block + 2);
    W32(sp + kNextIndex, index + 1);
    W32(sp + kNextRecord, block + kBlockBytes);
    [&] {
      if ((flags & 0x0002) != 0) return;
      const u32 mesh = R32(block + 184);
      W32(sp + 2672, mesh);
      if (R32(mesh + 12) < 4) return;
      // Culling: a candidate is clear of the block by the circle, the y range or the sphere.
      const u32 bounds = R32(block + 192);
      i32 clear = 0;
      if (RS32(sp + kContactCount) >= 1) {
        u32 flag = sp + 112, entry = sp + kContactList;
        i32 k = 0;
        do {
          lifted::LoopHead(c, 0x14F7F0);
          const u32 e = R32(entry);
          W8(flag, 0);
          [&] {
            if ((R8(e + 40) & 0x02) == 0) {
              W8(flag, 1);
              ++clear;
              return;
            }
            const u32 len = R32(e + 20);
            const u32 half = FloatMul(len, c.fpr[20]);
            W32(kSegmentLength, len);
            W32(kSegmentHalf, half);
            LoadVf(c, 17, e + 96);
            LoadVf(c, 16, e + 128);
            Set(c, kA0, half);
            ToVf(c, 31, kA0);
            VuFmac(c, kFmacMul, kFmacLaneX, false, 18, 17, 31, kXyz);
            StoreVf(c, 16, kOrigin);
            StoreVf(c, 17, sp + 32);
            VuFmac(c, kFmacAdd, kFmacVector, false, 19, 16, 18, kXyz);
            StoreVf(c, 19, sp + 0);
            c.fpr[12] = FloatAdd(R32(bounds + 52), half);
            CallArgs(c, 0x14F888 - 8, game::kCircle, {block, sp});
            W8(flag, Lo(c, kV0));
            if (Lo(c, kV0) != 0) {
              ++clear;
              return;
            }
            const u32 p = FloatMul(R32(sp + 36), R32(kSegmentHalf));
            W32(kDropY, p);
            const u32 ext = FloatBelow(0, p) ? p : FloatNeg(p);
            W32(kDropY, ext);
            const u32 my = R32(sp + 4);
            const bool below = FloatBelow(FloatAdd(my, ext), R32(block + 328));
            W8(flag, below ? 1 : 0);
            if (below) {
              ++clear;
              return;
            }
            const bool above = FloatBelow(R32(block + 332), FloatSub(my, R32(kDropY)));
            W8(flag, above ? 1 : 0);
            if (above) {
              ++clear;
              return;
            }
            c.fpr[12] = R32(bounds + 28);
            c.fpr[13] = R32(kSegmentLength);
            CallArgs(c, 0x14F954 - 8, game::kSphere, {bounds + 16, kOrigin, sp + 32});
            W8(flag, Lo(c, kV0));
            if (Lo(c, kV0) != 0) ++clear;
          }();
          ++k;
          ++flag;
          entry += 4;
        } while (k < RS32(sp + kContactCount));
      }
      if (clear >= RS32(sp + kContactCount)) return;
      // The block's vertices into the scratchpad, four at a time, then the rest one by one.
      CallArgs(c, 0x14F998 - 8, game::kLoadMatrixRegisters, {block + 64});
      u32 src = R32(mesh + 8), dst = kVertexBuffer;
      u32 groups = R32(mesh + 12) >> 2;
      do {
        lifted::LoopHead(c, 0x14F9B0);
        for (unsigned j = 0; j < 4; ++j) LoadVf(c, 16 + j, src + 16 * j);
        for (unsigned j = 0; j < 4; ++j) VuTransformPoint(c, 16 + j);
        for (unsigned j = 0; j < 4; ++j) StoreVf(c, 16 + j, dst + 16 * j);
        src += 64;
        dst += 64;
      } while (--groups != 0);
      for (u32 r = R32(mesh + 12) & 3; r != 0; --r) {
        lifted::LoopHead(c, 0x14FA48);
        LoadVf(c, 16, src);
        VuTransformPoint(c, 16);
        StoreVf(c, 16, dst);
        src += 16;
        dst += 16;
      }
      // Every candidate not clear of the block: its segment against the block's triangles.
      if (RS32(sp + kContactCount) < 1) return;
      u32 k = 0;
      do {
        lifted::LoopHead(c, 0x14FAB0);
        W32(sp + 2696, k + 1);
        [&] {
          if (R8(R32(sp + 2688) + k) != 0) return;
          const u32 e = R32(R32(sp + 2684) + 4 * k);
          const u32 m = R32(sp + 2672);
          u32 entry = R32(m + 4);
          u32 strips = R32(m + 0);
          W32(kSegmentLength, R32(e + 20));
          CallArgs(c, 0x14FB0C - 8, game::kCopyQuadword, {kOrigin, e + 128});
          CallArgs(c, 0x14FB18 - 8, game::kCopyQuadword, {sp + 32, e + 96});
          W32(kSegmentHalf, FloatMul(R32(kSegmentLength), c.fpr[20]));
          c.fpr[12] = R32(kSegmentHalf);
          CallArgs(c, 0x14FB3C - 8, game::kScale, {sp, sp + 32});
          CallArgs(c, 0x14FB4C - 8, game::kAdd, {sp, kOrigin, sp});
          do {
            lifted::LoopHead(c, 0x14FB50);
            const u32 n = R16(entry);
            entry += 32;
            u32 triangles = n - 2;
            do {
              lifted::LoopHead(c, 0x14FB60);
              Set(c, kV0, R32(kSegmentHalf));
              ToVf(c, 21, kV0);
              const u32 a0 = R32(entry), a1 = R32(entry + 16), a2 = R32(entry + 32);
              LoadVf(c, 16, a0);
              LoadVf(c, 17, a1);
              LoadVf(c, 18, a2);
              VuFmac(c, kFmacMin, kFmacVector, false, 19, 16, 17, kXyz);
              VuFmac(c, kFmacMax, kFmacVector, false, 20, 16, 17, kXyz);
              VuFmac(c, kFmacMin, kFmacVector, false, 19, 18, 19, kXyz);
              VuFmac(c, kFmacMax, kFmacVector, false, 20, 18, 20, kXyz);
              VuFmac(c, kFmacSub, kFmacLaneX, false, 19, 19, 21, kXyz);
              VuFmac(c, kFmacAdd, kFmacLaneX, false, 20, 20, 21, kXyz);
              StoreVf(c, 19, kBoxMin);
              StoreVf(c, 20, kBoxMax);
              const u32 mx = R32(sp + 0), my = R32(sp + 4), mz = R32(sp + 8);
              const bool outside = FloatBelow(my, R32(kBoxMin + 4)) || FloatBelow(R32(kBoxMax + 4), my) ||
                                   FloatBelow(mx, R32(kBoxMin + 0)) || FloatBelow(mz, R32(kBoxMin + 8)) ||
                                   FloatBelow(R32(kBoxMax + 0), mx) || FloatBelow(R32(kBoxMax + 8), mz);
              bool hit = false;
              if (!outside) {
                c.fpr[12] = R32(kSegmentLength);
                CallArgs(c, 0x14FC78 - 8, game::kCrossing, {a0, a1, a2, kOrigin, sp + 32});
                hit = R32(kHitFlag) != 0;
              }
              --triangles;
              if (hit) {
                // The first hit in strip order is the block's contact for this candidate.
                const u32 attribute = R8(entry + 12);
                const u32 flags_now = R8(e + 40);
                W8(e + 42, attribute);
                W8(e + 41, 2);
                W16(e + 62, index);
                if ((flags_now & 0x08) != 0) {
                  W32(e + 20, R32(kHitDistance));
                } else {
                  W8(e + 40, 0);
                }
                return;
              }
              entry += 16;
            } while (triangles != 0);
            entry += 32;
          } while (--strips != 0);
        }();
        k = R32(sp + 2696);
      } while (static_cast<i32>(k) < RS32(sp + kContactCount));
    }();
    index = R32(sp + kNextIndex);
    block = R32(sp + kNextRecord);
  } while (static_cast<i32>(index) < RS32(sp + 2676));
}

}  // namespace

// The frame's contact pass: the listed effect objects against the object list, the bodies, each
// other and the stage mesh; contacts recorded in the effects or handed to their handlers.
void F_0014F260(lifted::Context& c) {
  const i32 listed = RS32(game::kDrawCount);
  Frame frame(c, 0xB40);
  const u32 sp = frame.Sp();
  W64(sp + 2848, c.gpr[lifted::kRa]);
  W64(sp + 2832, c.gpr[lifted::kFp]);
  for (unsigned k = 8; k-- > 0;) W64(sp + 2704 + 16 * k, c.gpr[lifted::kS0 + k]);
  W32(sp + 2872, c.fpr[21]);
  W32(sp + 2864, c.fpr[20]);
  W32(sp + kContactCount, 0);
  const i32 objects = RS32(game::kMachineCount);
  // Phase A: the effects that take part in the object, body and effect contacts.
  if (listed > 0) {
    u32 to = sp + kContactList;
    for (i32 i = 0; i < listed; ++i) {
      lifted::LoopHead(c, 0x14F2B8);
      const u32 e = R32(game::kDrawList + 4 * static_cast<u32>(i));
      if ((R8(e + 40) & 0x01) != 0) {
        W32(to, e);
        to += 4;
        W32(sp + kContactCount, R32(sp + kContactCount) + 1);
      }
    }
  }
  // Phase B: the object list.
  if (objects > 0) {
    u32 i = 0;
    do {
      lifted::LoopHead(c, 0x14F300);
      const u32 o = game::kMachines + kRecordBytes * i;
      W32(sp + kNextIndex, i + 1);
      CallArgs(c, 0x14F31C - 8, game::kCopyQuadword, {sp + kProbe, o + 16});
      c.fpr[21] = R32(o + 212);
      c.fpr[20] = R32(o + 216);
      RecordContacts(c, sp, 2, i, {0x14F340, 0x14F3B0 - 8, 0x14F3D0 - 8, 0x14F3F0 - 8});
      i = R32(sp + kNextIndex);
    } while (static_cast<i32>(i) < RS32(game::kMachineCount));
  }
  // Phase C: the bodies.
  const u32 bodies = R16(R32(game::kStageData) + 4);
  if (bodies != 0) {
    u32 j = 0, b = R32(game::kBodyTableWord);
    do {
      lifted::LoopHead(c, 0x14F448);
      W32(sp + kNextRecord, b + kRecordBytes);
      W32(sp + kNextIndex, j + 1);
      const u32 f = R16(b + 2);
      if ((f & 0x0004) == 0 && (f & 0x0002) == 0 && (f & 0x0020) == 0) {
        CallArgs(c, 0x14F488 - 8, game::kCopyQuadword, {sp + kProbe, b + 16});
        c.fpr[21] = R32(b + 212);
        c.fpr[20] = R32(b + 216);
        RecordContacts(c, sp, 1, j, {0x14F4B0, 0x14F520 - 8, 0x14F540 - 8, 0x14F560 - 8});
      }
      j = R32(sp + kNextIndex);
      b = R32(sp + kNextRecord);
    } while (static_cast<i32>(j) < static_cast<i32>(bodies));
  }
  // Phase D: the effects in sphere mode against the other listed effects.
  if (RS32(sp + kContactCount) > 0) {
    u32 p = 0;
    do {
      lifted::LoopHead(c, 0x14F5B8);
      W32(sp + kNextIndex, p + 1);
      const u32 e = R32(sp + kContactList + 4 * p);
      if ((R8(e + 40) & 0x04) != 0 && R32(e + 252) != 0 && R32(e + 68) != 0) {
        CallArgs(c, 0x14F5F8 - 8, game::kCopyQuadword, {sp + kProbe, e + 128});
        const u32 re = ContactRadius(e, R32(e + 68));
        const i32 k = RS32(sp + kContactCount);
        for (i32 q = 0; q < k; ++q) {
          lifted::LoopHead(c, 0x14F620);
          const u32 g = R32(sp + kContactList + 4 * static_cast<u32>(q));
          if (g == e) continue;
          bool touch = false;
          if ((R8(g + 40) & 0x04) != 0) {
            if (R32(g + 68) == 0) continue;
            const u32 rg = ContactRadius(g, R32(g + 68));
            W32(kSegmentLength, rg);
            const u32 t = FloatAdd(rg, re);
            CallArgs(c, 0x14F668 - 8, game::kVectorSub, {sp + 0, sp + kProbe, g + 128});
            const u32 t2 = FloatMul(t, t);
            touch = FloatBelow(SumOfSquares(sp + 0), t2);
          } else {
            c.fpr[12] = re;
            c.fpr[13] = R32(g + 20);
            CallArgs(c, 0x14F6C8 - 8, game::kPointSegment, {sp + kProbe, g + 128, g + 96});
            touch = R32(kHitFlag) != 0;
          }
          if (touch) {
            CallArgs(c, 0x14F6AC - 8, R32(e + 252), {e, 3, g});
          }
        }
      }
      p = R32(sp + kNextIndex);
    } while (static_cast<i32>(p) < RS32(sp + kContactCount));
  }
  // Phase E: the effect segments against the stage.
  EffectStageTest(c, sp);
  c.gpr[lifted::kRa] = R64(sp + 2848);
  c.gpr[lifted::kFp] = R64(sp + 2832);
  for (unsigned k = 8; k-- > 0;) c.gpr[lifted::kS0 + k] = R64(sp + 2704 + 16 * k);
  c.fpr[21] = R32(sp + 2872);
  c.fpr[20] = R32(sp + 2864);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0014EA18, F_0014EA18, nullptr, 1944},
    {0x0014F1B0, F_0014F1B0, nullptr, 176},
    {0x0014F260, F_0014F260, nullptr, 2776},
    {0x0014FD38, F_0014FD38, nullptr, 360},
    {0x0014FEA0, F_0014FEA0, nullptr, 1424},
    {0x00150430, F_00150430, nullptr, 1312},
    {0x00150950, F_00150950, nullptr, 456},
    {0x00150B18, F_00150B18, nullptr, 488},
    {0x00150D00, F_00150D00, nullptr, 696},
    {0x00150FB8, F_00150FB8, nullptr, 2520},
};
// clang-format on
