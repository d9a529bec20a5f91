// Stage collision tests of one block, triangle or body (guest 0x151990-0x15453f), translated: the
// ray-triangle crossing test, the two vertical point-to-triangle probes, the contact tests for
// standing and hanging bodies, the block pre-test against a block's bounding circle, the body
// cylinder test and the point-in-column test with the empty routine beside them, the segment and
// sphere tests against a body cylinder and the two triangle box pre-tests of the sweeps.
//
// How these functions are written:
//  - Every routine works on the EE's single-precision rules (generated/float.h) and VU0's macro
//    operations; comparisons are the FPU's on the values those rules give, strict or not as the
//    routine's steps state, and leave the condition flag as their last comparison set it.
//  - Results go where the collision work area puts them: v0 for the pre-tests, the hit flag
//    0x70000050, the parameter word 0x70000054 and the contact words from 0x70000000 for the
//    tests that find a contact; words a test writes before it reports no contact stay written.
//  - The vertical probes and the standing-body contact test call from their known sites
//    (0x151D6C, 0x152028; 0x152194 ... 0x1528CC); for the other calls the site is not known, so, as in
//    the neighbouring collision slice, each call instruction takes its own site from the routine's
//    entry + 8 on, 8 bytes apart, in the order of the steps. The return address is kept in a host
//    local (sp and ra come back through Frame); no frame word holds it.
//  - Frames hold what the steps put there: the cylinder test's difference vector at sp+16 and its
//    saved f20-f23 at sp+96..+120, the column test's difference at sp+0 and its saved f20 at
//    sp+32, the crossing test's meeting point, edges, offset and normal at sp+0x00..+0x40.
//  - Budget: the back edges are charged with lifted::LoopHead when taken: the band checks of the
//    crossing test and the vertical probes rejoining their main paths (0x151A44, 0x151CCC,
//    0x151EC8), the join points of the hanging-body contact test on the paths its steps name
//    (0x15351C, 0x1535D8, 0x1536B4, 0x153734, 0x1537A4, 0x153834, 0x1538F8), the segment test's span tests, general
//    case and start-side end case (0x153C34, 0x153C58, 0x153D48, 0x153E14) and the sphere test's side case joining its
//    final test (0x1542E0), and the standing-body contact test at the join points its three paths name: the epilogue
//    0x1531A0 on the returns reached by a back edge, the floor path's edge selection, band, corner and contact joins
//    (0x152364 ... 0x1526C4), and the edge walk's back edge 0x1527F0 (from the second edge on), its band and case
//    joins, its clamped fractions of the axis case's straddling edge (0x1529BC, 0x152FCC), the straddling and tail
//    joins of the general case and every recorded candidate (0x152FF4); the other routines charge nothing.
//  - The standing-body contact test keeps f20-f29 as its steps name them (n in f27, r * r in f26,
//    the walk's minimum in f25, 1.0 in f28, the lowered height in f29), saved at sp+304..+376.
//  - The square roots of the segment test and the standing-body contact test are SQRT.S, whose
//    result is never unordered under the EE
//    rules, so the guest's fallback call of the library square root (0x2978D8) is never made.
//  - The sphere test keeps r, h, R (later R * R) and dy in f23, f22, f21 and f20 as the guest
//    does, their entry values saved at sp+120..+96 and given back on every return; the segment
//    test keeps L, r * r and h in f24, f23 and f20, saved at sp+192..+160.
//  - The game's bounds and bands (0x4408A8-0x4408C0, gp-0x7808 on) are read from guest memory at
//    every use.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// Collision work area.
constexpr u32 kContact = 0x70000000, kContactY = 0x70000004, kContactZ = 0x70000008;
constexpr u32 kPosition = 0x70000010;
constexpr u32 kBoxMin = 0x70000030, kBoxMax = 0x70000040;
constexpr u32 kHit = 0x70000050, kParameter = 0x70000054;
constexpr u32 kRadius = 0x70000058, kHeight = 0x7000005C, kTop = 0x70000070;

// Guest data.
constexpr u32 kSegmentLowerBound = 0x004408BC;
constexpr u32 kHangingG = 0x004408B8;
constexpr u32 kHangingFlat = 0x0043DCC0, kHangingFarHigh = 0x0043DCC4, kHangingFarLow = 0x0043DCC8;
constexpr u32 kHangingSlopeHigh = 0x0043DCCC, kHangingSlopeLow = 0x0043DCD0;
constexpr u32 kAlongZHigh = 0x0043DCD4, kAlongZLow = 0x0043DCD8, kAlongXHigh = 0x0043DCDC, kAlongXLow = 0x0043DCE0;
constexpr u32 kVerticalLow = 0x0043DCE4, kVerticalHigh = 0x0043DCE8;  // gp-30604, gp-30600
constexpr u32 kUpLowerBound = 0x004408AC, kDownLowerBound = 0x004408B0;
constexpr u32 kUpBandLow = 0x0043DC70, kUpBandHigh = 0x0043DC74;      // gp-0x7800, gp-0x77FC
constexpr u32 kDownBandLow = 0x0043DC78, kDownBandHigh = 0x0043DC7C;  // gp-0x77F8, gp-0x77F4

// Loop heads.
constexpr u32 kUpRejoin = 0x00151CCC, kDownRejoin = 0x00151EC8;
constexpr u32 kHangGeneral = 0x001537A4;

constexpr u32 kOneF = 0x3F800000;
constexpr u32 kVopmulaXyz = 0x4BD49AFE;  // VOPMULA.xyz ACC, vf19, vf20
constexpr u32 kVopmsubXyz = 0x4BD3A42E;  // VOPMSUB.xyz vf16, vf20, vf19
constexpr u32 kXyz = 0xE, kXz = 0xA;

// The last pair a routine compared, as the guest leaves it in f0 and f1.
void Compared(Context& c, u32 a, u32 b) {
  c.fpr[0] = a;
  c.fpr[1] = b;
}

// The box pre-tests' common part: the vertices' per-lane minimum and maximum into vf19 and vf20.
void VertexBox(Context& c) {
  LoadVf(c, 16, Lo(c, kA0));
  LoadVf(c, 17, Lo(c, kA1));
  LoadVf(c, 18, Lo(c, kA2));
  VuFmac(c, lifted::kFmacMin, lifted::kFmacVector, false, 19, 16, 17, kXyz);
  VuFmac(c, lifted::kFmacMax, lifted::kFmacVector, false, 20, 16, 17, kXyz);
  VuFmac(c, lifted::kFmacMin, lifted::kFmacVector, false, 19, 18, 19, kXyz);
  VuFmac(c, lifted::kFmacMax, lifted::kFmacVector, false, 20, 18, 20, kXyz);
}

// The box pre-tests' horizontal tests (1-4) against the stored box: true when one rejects.
bool OutsideBoxXz(Context& c) {
  const u32 px = R32(kPosition), pz = R32(kPosition + 8);
  const u32 minx = R32(kBoxMin), minz = R32(kBoxMin + 8);
  const u32 maxx = R32(kBoxMax), maxz = R32(kBoxMax + 8);
  const u32 pairs[4][2] = {{px, minx}, {pz, minz}, {maxx, px}, {maxz, pz}};
  for (const auto& p : pairs) {
    Compared(c, p[0], p[1]);
    if (CompareBelow(c, p[0], p[1])) return true;
  }
  return false;
}

// f20 on (count registers) saved at at, at+8, ... of a frame and given back on every way out.
class SavedFloats {
 public:
  SavedFloats(Context& c, u32 at, u32 count) : c_(c), count_(count) {
    for (u32 i = 0; i < count; ++i) {
      saved_[i] = c.fpr[20 + i];
      W32(at + 8 * i, saved_[i]);
    }
  }
  ~SavedFloats() {
    for (u32 i = 0; i < count_; ++i) c_.fpr[20 + i] = saved_[i];
  }
  SavedFloats(const SavedFloats&) = delete;
  SavedFloats& operator=(const SavedFloats&) = delete;

 private:
  Context& c_;
  u32 count_;
  u32 saved_[10];
};

}  // namespace

// ============================================================================================
// Crossing test
// ============================================================================================

// The bounded ray O (a3) + t * D (t0), g <= t <= f12, against the triangle a0, a1, a2.
void F_00151990(lifted::Context& c) {
  W32(kHit, 0);
  const u32 a = Lo(c, kA0), b = Lo(c, kA1), cv = Lo(c, kA2);
  const u32 o = Lo(c, kA3), dv = Lo(c, kT0);
  LoadVf(c, 16, a);
  LoadVf(c, 17, b);
  LoadVf(c, 18, cv);
  VuFmac(c, lifted::kFmacSub, lifted::kFmacVector, false, 19, 16, 17, kXyz);
  VuFmac(c, lifted::kFmacSub, lifted::kFmacVector, false, 20, 18, 17, kXyz);
  Frame frame(c, 0x60);
  const u32 sp = frame.Sp();
  lifted::Cop2Slow(c, kVopmulaXyz);
  lifted::Cop2Slow(c, kVopmsubXyz);
  StoreVf(c, 19, sp + 0x10);
  StoreVf(c, 20, sp + 0x20);
  StoreVf(c, 16, sp + 0x40);

  const u32 nx = R32(sp + 0x40), ny = R32(sp + 0x44), nz = R32(sp + 0x48);
  const u32 dx = R32(dv), dy = R32(dv + 4), dz = R32(dv + 8);
  const u32 d = FloatAdd(FloatAdd(FloatMul(nx, dx), FloatMul(ny, dy)), FloatMul(nz, dz));

  // game::kBandLow, game::kBandHigh: gp-0x7808, gp-0x7804
  if (CompareBelow(c, R32(game::kBandLow), d)) {
    if (CompareBelow(c, d, R32(game::kBandHigh))) return;
    lifted::LoopHead(c, game::kCrossingRejoin);
  }

  const u32 ox = R32(o), oy = R32(o + 4), oz = R32(o + 8);
  const u32 k = FloatSub(FloatSub(FloatMul(generated::FloatNeg(nx), ox), FloatMul(ny, oy)), FloatMul(nz, oz));
  const u32 n =
      FloatAdd(FloatAdd(FloatAdd(FloatMul(R32(a), nx), FloatMul(R32(a + 4), ny)), FloatMul(R32(a + 8), nz)), k);
  const u32 t = generated::FloatDiv(n, d);
  const u32 limit = c.fpr[12];
  if (CompareBelow(c, t, R32(game::kRayLowerBound)) || CompareBelow(c, limit, t)) return;

  const u32 py = FloatAdd(FloatMul(dy, t), oy);
  const u32 px = FloatAdd(FloatMul(dx, t), ox);
  W32(sp + 0, px);
  W32(sp + 4, py);
  W32(sp + 8, FloatAdd(FloatMul(dz, t), oz));
  W32(kParameter, t);

  LoadVf(c, 16, sp + 0x40);
  LoadVf(c, 17, sp);
  LoadVf(c, 18, b);
  VuFmac(c, lifted::kFmacMul, lifted::kFmacVector, false, 16, 16, 16, kXyz);
  VuFmac(c, lifted::kFmacSub, lifted::kFmacVector, false, 19, 17, 18, kXyz);
  StoreVf(c, 16, sp + 0x40);
  StoreVf(c, 19, sp + 0x30);

  // The projection's axes (byte offsets 0, 4, 8 for x, y, z): the dominant square is dropped.
  const u32 x2 = R32(sp + 0x40), y2 = R32(sp + 0x44), z2 = R32(sp + 0x48);
  u32 ia = 0, ib = 4;  // (x, y): z dropped
  if (CompareBelow(c, y2, x2)) {
    if (CompareBelow(c, z2, x2)) ia = 8, ib = 4;  // (z, y): x dropped
  } else if (CompareBelow(c, z2, y2)) {
    ia = 0, ib = 8;  // (x, z): y dropped
  }
  const u32 e1a = R32(sp + 0x10 + ia), e1b = R32(sp + 0x10 + ib);
  const u32 e2a = R32(sp + 0x20 + ia), e2b = R32(sp + 0x20 + ib);
  const u32 wa = R32(sp + 0x30 + ia), wb = R32(sp + 0x30 + ib);
  const u32 det = FloatSub(FloatMul(e1b, e2a), FloatMul(e1a, e2b));
  const u32 s1 = FloatSub(FloatMul(wb, e2a), FloatMul(e2b, wa));
  const u32 s2 = FloatSub(FloatMul(wa, e1b), FloatMul(wb, e1a));
  const u32 g = R32(game::kRayLowerBound);
  const u32 r = generated::FloatDiv(kOneF, det);
  const u32 beta = FloatMul(s2, r);
  const u32 alpha = FloatMul(s1, r);
  if (CompareBelow(c, beta, g) || CompareBelow(c, alpha, g) || CompareBelow(c, kOneF, FloatAdd(alpha, beta))) return;

  W32(kHit, 1);
  CallArgs(c, game::kCrossing + 8, game::kCopyQuadword, {kContact, sp});
}

// ============================================================================================
// Vertical probes
// ============================================================================================

namespace {

// The two vertical probes from Q (a3) against the triangle a0, a1, a2: up along +y (the frame's
// normal at sp+0x80, f20 holding L) or down along -y (normal at sp+0x40, copy of the point on a
// hit). Gives the hit or not.
void VerticalProbe(Context& c, bool up) {
  Frame frame(c, up ? 0xC0 : 0x60);
  const u32 sp = frame.Sp();
  const u32 entry_f20 = c.fpr[20];
  if (up) W32(sp + 0xB0, entry_f20);
  W32(kHit, 0);
  const u32 p0 = Lo(c, kA0), p1 = Lo(c, kA1), p2 = Lo(c, kA2), q = Lo(c, kA3);
  LoadVf(c, 16, p0);
  LoadVf(c, 17, p1);
  LoadVf(c, 18, p2);
  VuFmac(c, lifted::kFmacSub, lifted::kFmacVector, false, 19, 16, 17, kXyz);
  VuFmac(c, lifted::kFmacSub, lifted::kFmacVector, false, 20, 18, 17, kXyz);
  lifted::Cop2Slow(c, kVopmulaXyz);
  lifted::Cop2Slow(c, kVopmsubXyz);
  const u32 n_at = sp + (up ? 0x80 : 0x40);
  StoreVf(c, 19, sp + 0x10);
  StoreVf(c, 20, sp + 0x20);
  StoreVf(c, 16, n_at);

  const u32 ny = R32(n_at + 4);
  const u32 m = up ? ny : generated::FloatNeg(ny);
  if (CompareBelow(c, R32(up ? kUpBandLow : kDownBandLow), m)) {
    if (CompareBelow(c, m, R32(up ? kUpBandHigh : kDownBandHigh))) return;
    lifted::LoopHead(c, up ? kUpRejoin : kDownRejoin);
  }

  const u32 nx = R32(n_at), nz = R32(n_at + 8);
  const u32 qx = R32(q), qy = R32(q + 4), qz = R32(q + 8);
  const u32 px = R32(p0), py = R32(p0 + 4), pz = R32(p0 + 8);
  const u32 l = R32(up ? kUpLowerBound : kDownLowerBound);
  if (up) c.fpr[20] = l;
  struct RestoreF20 {
    Context& c;
    u32 v;
    bool on;
    ~RestoreF20() {
      if (on) c.fpr[20] = v;
    }
  } restore{c, entry_f20, up};
  const u32 ay = FloatMul(ny, py), by = FloatMul(ny, qy), az = FloatMul(nz, pz), bz = FloatMul(nz, qz);
  const u32 x = FloatSub(FloatSub(FloatMul(generated::FloatNeg(nx), qx), by), bz);
  const u32 y = FloatAdd(az, FloatAdd(ay, FloatMul(nx, px)));
  const u32 t = FloatDiv(FloatAdd(x, y), m);
  if (CompareBelow(c, t, l) || CompareBelow(c, R32(kHeight), t)) return;

  W32(sp + 0, qx);
  W32(sp + 8, qz);
  if (!up) W32(sp + 4, FloatSub(qy, t));
  W32(kParameter, t);
  if (up) {
    CallArgs(c, 0x00151D6C, game::kVectorSub, {sp + 0x30, sp, p1});
  } else {
    LoadVf(c, 17, sp);
    LoadVf(c, 18, p1);
    VuFmac(c, lifted::kFmacSub, lifted::kFmacVector, false, 19, 17, 18, kXyz);
    StoreVf(c, 19, sp + 0x30);
  }

  const u32 e1x = R32(sp + 0x10), e1z = R32(sp + 0x18), e2x = R32(sp + 0x20), e2z = R32(sp + 0x28);
  const u32 rx = R32(sp + 0x30), rz = R32(sp + 0x38);
  const u32 det = FloatSub(FloatMul(e2x, e1z), FloatMul(e2z, e1x));
  const u32 u = FloatDiv(FloatSub(FloatMul(rx, e1z), FloatMul(e1x, rz)), det);
  const u32 v = FloatDiv(FloatSub(FloatMul(e2x, rz), FloatMul(e2z, rx)), det);
  if (CompareBelow(c, u, l) || CompareBelow(c, v, l)) return;
  const u32 sum = FloatAdd(u, v);
  c.fpr[0] = kOneF;
  Set(c, kV0, 1);
  if (CompareBelow(c, kOneF, sum)) return;

  if (up) {
    const u32 qy2 = R32(q + 4), t2 = R32(kParameter);
    W32(kHit, 1);
    c.fpr[0] = FloatAdd(qy2, t2);
    W32(kContactY, c.fpr[0]);
  } else {
    W32(kHit, 1);
    CallArgs(c, 0x00152028, game::kCopyQuadword, {kContact, sp});
    c.fpr[0] = kOneF;
  }
  Set(c, kV0, 1);
}

}  // namespace

// From Q (a3) up along +y to the triangle a0, a1, a2, at most the height word away.
void F_00151C30(lifted::Context& c) { VerticalProbe(c, true); }

// From Q (a3) down along -y to the triangle a0, a1, a2, at most the height word away.
void F_00151E38(lifted::Context& c) { VerticalProbe(c, false); }

// ============================================================================================
// Contact test for standing bodies
// ============================================================================================

namespace {

// The standing body's bounds (gp-0x77F0 on) and its lower bound on the plane offset.
constexpr u32 kStandG = 0x004408B4;
constexpr u32 kStandFlat = 0x0043DC80, kHeadHigh = 0x0043DC84, kHeadLow = 0x0043DC88;
constexpr u32 kFloorY = 0x0043DC8C, kSnapY = 0x0043DC90;
constexpr u32 kFloorZHigh = 0x0043DC94, kFloorZLow = 0x0043DC98, kFloorXHigh = 0x0043DC9C, kFloorXLow = 0x0043DCA0;
constexpr u32 kSteepRay = 0x0043DCA4, kWalkStart = 0x0043DCA8;
constexpr u32 kWalkZHigh = 0x0043DCAC, kWalkZLow = 0x0043DCB0, kWalkXHigh = 0x0043DCB4, kWalkXLow = 0x0043DCB8;
constexpr u32 kVertexCap = 0x0043DCBC;

// |x| as the guest forms it: x when x > 0, else -x.
u32 Abs(Context& c, u32 x) { return CompareBelow(c, 0, x) ? x : generated::FloatNeg(x); }

// The steep-slope ray and the edge walk (the snap flag clear): the triangle v[0..2], the
// position p, n in f27, r * r in f26, N at sp+96.
void SteepSlope(Context& c, u32 sp, const u32 (&v)[3], u32 p) {
  u32& f20 = c.fpr[20];
  u32& f21 = c.fpr[21];
  u32& f22 = c.fpr[22];
  u32& f23 = c.fpr[23];
  u32& f24 = c.fpr[24];
  u32& f25 = c.fpr[25];
  const u32 rr = c.fpr[26];
  u32& f27 = c.fpr[27];
  u32& f28 = c.fpr[28];
  u32& f29 = c.fpr[29];

  // The ray from the plane's lowest height within r, towards the plane.
  const u32 nx = R32(sp + 96);
  const u32 nh = FloatSqrt(FloatAdd(FloatMul(nx, nx), FloatMul(R32(sp + 104), R32(sp + 104))));
  u32 f5 = R32(sp + 100);
  if (CompareBelow(c, 0, f5)) f5 = FloatNeg(f5);
  const bool behind = CompareBelow(c, f27, 0);
  const u32 t = R32(kParameter);
  const u32 rise = FloatMul(nh, R32(kRadius));
  const u32 px = R32(p);
  const u32 base = FloatAdd(t, R32(p + 4));
  const u32 pz = R32(p + 8);
  W32(sp + 80, px);
  W32(sp + 88, pz);
  f29 = FloatAdd(FloatDiv(rise, f5), base);
  W32(sp + 84, f29);
  u32 hx = R32(sp + 96), hz = R32(sp + 104);
  if (behind) {
    hx = FloatNeg(hx);
    hz = FloatNeg(hz);
  }
  W32(sp + 112, hx);
  W32(sp + 116, 0);
  W32(sp + 120, hz);
  f20 = kOneF;
  CallArgs(c, 0x00152798, game::kNorm, {sp + 112, sp + 112});
  c.fpr[12] = R32(kSteepRay);
  CallArgs(c, 0x001527B4, game::kCrossing, {v[0], v[1], v[2], sp + 80, sp + 112});
  if (R32(kHit) != 0) {
    lifted::LoopHead(c, game::kStandReturn);
    return;
  }

  // The walk along the three edges, keeping the lowest candidate height in f25.
  f25 = R32(kWalkStart);
  W32(sp + 128, sp + 48);
  f28 = f20;
  bool recorded = false;
  struct Edge {
    unsigned a, b;
    u32 vector;
  };
  const Edge edges[3] = {{0, 1, 0}, {2, 1, 16}, {2, 0, 32}};
  for (u32 i = 0; i < 3; ++i) {
    if (i > 0) lifted::LoopHead(c, game::kWalkNext);
    const Edge& e = edges[i];
    LoadVf(c, 16, p);
    LoadVf(c, 17, v[e.a]);
    LoadVf(c, 18, v[e.b]);
    LoadVf(c, 19, sp + e.vector);
    VuFmac(c, lifted::kFmacSub, lifted::kFmacVector, false, 20, 17, 16);
    VuFmac(c, lifted::kFmacSub, lifted::kFmacVector, false, 21, 18, 16);
    StoreVf(c, 19, sp + 80);
    StoreVf(c, 20, R32(sp + 128));
    StoreVf(c, 21, sp + 64);
    CallArgs(c, 0x001528CC, game::kNorm, {sp + 80, sp + 80});
    const u32 dx = R32(sp + 80), dy = R32(sp + 84), dz = R32(sp + 88);
    const u32 ax = R32(sp + 48), ay = R32(sp + 52), az = R32(sp + 56);
    const u32 bx = R32(sp + 64), by = R32(sp + 68), bz = R32(sp + 72);
    const u32 g = R32(kStandG);
    const u32 py = R32(p + 4);
    // The edge's height at the fraction f from B towards A.
    auto height = [&](u32 f) {
      const u32 rise_ab = FloatSub(ay, by);
      const u32 low = FloatAdd(by, py);
      f20 = FloatAdd(low, FloatMul(rise_ab, f));
    };
    auto record = [&] {
      lifted::LoopHead(c, game::kWalkRecord);
      if (CompareBelow(c, f20, f25)) f25 = f20;
      W32(kHit, 1);
      recorded = true;
    };
    auto clamp_one = [&](u32 f) { return CompareBelow(c, f28, f) ? f28 : f; };
    auto clamp_zero = [&](u32 f) { return CompareBelow(c, f, 0) ? 0u : f; };

    int axis = -1;  // 0: the edge runs along z (p = x), 1: along x (p = z)
    if (CompareBelow(c, dx, R32(kWalkZHigh)) && CompareBelow(c, R32(kWalkZLow), dx)) {
      axis = 0;
    } else {
      lifted::LoopHead(c, game::kWalkXAxis);
      if (CompareBelow(c, dz, R32(kWalkXHigh)) && CompareBelow(c, R32(kWalkXLow), dz)) {
        axis = 1;
      } else {
        lifted::LoopHead(c, game::kWalkGeneral);
      }
    }

    if (axis >= 0) {
      const u32 ap = axis == 0 ? ax : az, aq = axis == 0 ? az : ax, bq = axis == 0 ? bz : bx;
      const u32 pp = FloatMul(ap, ap);
      if (!CompareBelow(c, pp, rr)) continue;
      const u32 chord = FloatSqrt(FloatSub(rr, pp));
      const u32 f3 = Abs(c, bq);
      const u32 f5q = Abs(c, FloatSub(aq, bq));
      const u32 f1 = FloatMul(aq, bq);
      if (CompareBelow(c, f1, g)) {
        const bool far = axis == 1 ? CompareBelow(c, dy, 0) : CompareBelow(c, 0, FloatMul(f27, dy));
        u32 f;
        if (far) {
          f = FloatDiv(FloatAdd(f3, chord), f5q);
          if (CompareBelow(c, f28, f)) {
            f = f28;
            lifted::LoopHead(c, game::kWalkClampOne);
          }
        } else {
          f = FloatDiv(FloatSub(f3, chord), f5q);
          if (CompareBelow(c, f, 0)) {
            f = 0;
            lifted::LoopHead(c, game::kWalkClampZero);
          }
        }
        height(f);
        record();
      } else if (CompareBelow(c, dy, 0)) {
        if (CompareBelow(c, f5q, f3)) {
          if (!CompareBelow(c, FloatSub(f3, chord), f5q)) continue;
          f20 = FloatAdd(py, ay);
          record();
        } else if (CompareBelow(c, f3, chord)) {
          height(clamp_one(FloatDiv(FloatSub(chord, f3), f5q)));
          record();
        }
      } else if (CompareBelow(c, f5q, f3)) {
        if (axis == 0) {
          const u32 f = FloatDiv(FloatSub(f3, chord), f5q);
          if (!CompareBelow(c, f, f28)) continue;
          height(f);
        } else {
          const u32 f0 = FloatSub(f3, chord);
          if (!CompareBelow(c, f0, f5q)) continue;
          height(FloatDiv(f0, f5q));
        }
        record();
      } else if (CompareBelow(c, f3, chord)) {
        f20 = FloatAdd(py, by);
        record();
      }
      continue;
    }

    // General case: the edge's line in x and z with its slope.
    const u32 m = FloatDiv(dz, dx);
    f24 = kOneF;
    const u32 k = FloatSub(FloatMul(bx, m), bz);
    const u32 d2 = f20 = FloatDiv(FloatMul(k, k), FloatAdd(FloatMul(m, m), f24));
    if (!CompareBelow(c, d2, rr)) continue;
    const u32 hc = f22 = FloatSqrt(FloatSub(rr, d2));
    const u32 sb = f21 = FloatSqrt(FloatSub(FloatAdd(FloatMul(bx, bx), FloatMul(bz, bz)), d2));
    const u32 sa = f23 = FloatSqrt(FloatSub(FloatAdd(FloatMul(ax, ax), FloatMul(az, az)), d2));
    const u32 lz = FloatSub(az, bz), lx = FloatSub(ax, bx);
    const u32 len = f20 = FloatSqrt(FloatAdd(FloatMul(lz, lz), FloatMul(lx, lx)));
    f27 = sa;
    bool straddles = CompareBelow(c, FloatMul(ax, bx), g);
    if (!straddles && CompareBelow(c, FloatMul(az, bz), g)) {
      straddles = true;
      lifted::LoopHead(c, game::kWalkStraddle);
    }
    if (straddles) {
      u32 f;
      const bool down = CompareBelow(c, dy, 0);
      if (CompareBelow(c, sa, len)) {
        const u32 f0 = down ? FloatAdd(sb, hc) : FloatSub(sb, hc);
        if (!CompareBelow(c, f0, len)) continue;
        f = FloatDiv(f0, len);
        f = down ? clamp_one(f) : clamp_one(clamp_zero(f));
      } else {
        if (!CompareBelow(c, sb, hc)) continue;
        u32 f0 = FloatSub(hc, sb);
        if (CompareBelow(c, len, f0)) f0 = FloatSub(f0, len);
        f = clamp_zero(clamp_one(FloatDiv(f0, len)));
      }
      if (down) {
        lifted::LoopHead(c, game::kWalkNoRecord);
        height(f);
        if (CompareBelow(c, f20, f25)) f25 = f20;
        continue;
      }
      height(f);
      record();
    } else if (CompareBelow(c, len, sa)) {
      if (CompareBelow(c, sb, hc)) {
        height(clamp_one(FloatDiv(FloatSub(hc, sb), len)));
        record();
      } else if (CompareBelow(c, dy, 0) && CompareBelow(c, sa, hc)) {
        f20 = FloatAdd(py, ay);
        record();
      }
    } else {
      if (CompareBelow(c, dy, 0)) lifted::LoopHead(c, game::kWalkTail);
      const u32 f = FloatDiv(FloatSub(sb, hc), len);
      if (!CompareBelow(c, f, f28)) continue;
      height(clamp_zero(f));
      record();
    }
  }

  // The result: raised to the lowest vertex, lowered to the cap and the vertices within r.
  if (!recorded) f25 = f29;
  const u32 y0 = R32(v[0] + 4), y1 = R32(v[1] + 4), y2 = R32(v[2] + 4);
  u32 lowest = CompareBelow(c, y0, y1) ? y0 : y1;
  if (!CompareBelow(c, lowest, y2)) lowest = y2;
  if (CompareBelow(c, f25, lowest)) f25 = lowest;
  u32 cap = R32(kVertexCap);
  if (!recorded) {
    LoadVf(c, 16, p);
    LoadVf(c, 17, v[0]);
    LoadVf(c, 18, v[1]);
    LoadVf(c, 19, v[2]);
    VuFmac(c, lifted::kFmacSub, lifted::kFmacVector, false, 20, 16, 17);
    VuFmac(c, lifted::kFmacSub, lifted::kFmacVector, false, 21, 16, 18);
    VuFmac(c, lifted::kFmacSub, lifted::kFmacVector, false, 22, 16, 19);
    StoreVf(c, 20, sp + 0);
    StoreVf(c, 21, sp + 16);
    StoreVf(c, 22, sp + 32);
    const u32 ys[3] = {y0, y1, y2};
    for (u32 j = 0; j < 3; ++j) {
      const u32 ex = R32(sp + 16 * j), ez = R32(sp + 16 * j + 8);
      if (CompareBelow(c, FloatAdd(FloatMul(ex, ex), FloatMul(ez, ez)), rr) && CompareBelow(c, ys[j], cap)) {
        cap = ys[j];
        W32(kHit, 1);
      }
    }
  }
  if (CompareBelow(c, cap, f25)) f25 = cap;
  W32(kContactY, f25);
  lifted::LoopHead(c, game::kStandReturn);
}

}  // namespace

// The standing body at a3 (radius and height from the work area) against the triangle a0, a1,
// a2: the head-height probe, the floor contact or the steep-slope path; the hit flag and the
// contact height.
void F_00152040(lifted::Context& c) {
  Frame frame(c, 384);
  const u32 sp = frame.Sp();
  SavedFloats saved(c, sp + 304, 10);
  W32(kHit, 0);
  const u32 v[3] = {Lo(c, kA0), Lo(c, kA1), Lo(c, kA2)};
  const u32 p = Lo(c, kA3);
  LoadVf(c, 16, v[0]);
  LoadVf(c, 17, v[1]);
  LoadVf(c, 18, v[2]);
  VuFmac(c, lifted::kFmacSub, lifted::kFmacVector, false, 19, 16, 17, kXyz);
  VuFmac(c, lifted::kFmacSub, lifted::kFmacVector, false, 20, 18, 17, kXyz);
  VuFmac(c, lifted::kFmacSub, lifted::kFmacVector, false, 21, 18, 16, kXyz);
  lifted::Cop2Slow(c, kVopmulaXyz);
  lifted::Cop2Slow(c, kVopmsubXyz);
  StoreVf(c, 19, sp + 0);
  StoreVf(c, 20, sp + 16);
  StoreVf(c, 21, sp + 32);
  StoreVf(c, 16, sp + 96);

  const u32 nuy = R32(sp + 100);
  if (CompareBelow(c, FloatMul(nuy, nuy), R32(kStandFlat))) return;
  const u32 nux = R32(sp + 96), nuz = R32(sp + 104);
  const u32 k =
      FloatSub(FloatSub(FloatMul(FloatNeg(nux), R32(p)), FloatMul(R32(p + 4), nuy)), FloatMul(nuz, R32(p + 8)));
  const u32 s =
      FloatAdd(FloatAdd(FloatMul(R32(v[0] + 4), nuy), FloatMul(R32(v[0]), nux)), FloatMul(R32(v[0] + 8), nuz));
  const u32 n = c.fpr[27] = FloatAdd(s, k);
  const u32 t0 = FloatDiv(n, nuy);
  const u32 g = R32(kStandG);
  W32(kParameter, t0);
  if (CompareBelow(c, t0, g)) return;
  CallArgs(c, 0x00152194, game::kNorm, {sp + 96, sp + 96});
  const u32 t = R32(kParameter), h = R32(kHeight), ny = R32(sp + 100);

  if (CompareBelow(c, h, t)) {
    // Head-height probe: a horizontal ray of length r from the body's top towards the plane.
    if (CompareBelow(c, R32(kHeadHigh), ny)) {
      lifted::LoopHead(c, game::kStandReturn);
      return;
    }
    if (CompareBelow(c, ny, R32(kHeadLow))) return;
    W32(sp + 80, R32(p));
    W32(sp + 84, FloatAdd(R32(p + 4), h));
    W32(sp + 88, R32(p + 8));
    if (CompareBelow(c, n, 0)) {
      W32(sp + 96, FloatNeg(R32(sp + 96)));
      W32(sp + 104, FloatNeg(R32(sp + 104)));
    }
    W32(sp + 100, 0);
    CallArgs(c, 0x00152234, game::kNorm, {sp + 96, sp + 96});
    c.fpr[12] = R32(kRadius);
    CallArgs(c, 0x00152254, game::kCrossing, {v[0], v[1], v[2], sp + 80, sp + 96});
    lifted::LoopHead(c, game::kStandReturn);
    return;
  }

  // The contact path: r * r in f26 and the snap flag.
  const u32 r = R32(kRadius);
  const u32 rr = c.fpr[26] = FloatMul(r, r);
  const bool snap = CompareBelow(c, ny, R32(kFloorY)) ? !CompareBelow(c, R32(kSnapY), ny) : true;

  // Floor contact: where the foot point lies against the triangle in x and z.
  CallArgs(c, 0x001522A4, game::kVectorSub, {sp + 80, p, v[1]});
  const u32 e01x = R32(sp + 0), e01z = R32(sp + 8), e21x = R32(sp + 16), e21z = R32(sp + 24);
  const u32 dx = R32(sp + 80), dz = R32(sp + 88);
  const u32 q = FloatDiv(kOneF, FloatSub(FloatMul(e21x, e01z), FloatMul(e21z, e01x)));
  const u32 u = FloatMul(q, FloatSub(FloatMul(dx, e01z), FloatMul(e01x, dz)));
  const u32 w = FloatMul(q, FloatSub(FloatMul(dz, e21x), FloatMul(dx, e21z)));
  int region = 3;  // 0: V0V1, 1: V1V2, 2: V0V2, 3: over the triangle
  if (!CompareAtMost(c, 0, u)) {
    region = 0;
  } else if (!CompareAtMost(c, 0, w)) {
    region = 1;
  } else if (CompareBelow(c, kOneF, FloatAdd(w, u))) {
    region = 2;
  }
  c.fpr[1] = R32(sp + 96);

  auto contact = [&] {
    const u32 py = R32(p + 4);
    Set(c, kV0, 1);
    const u32 at = R32(kParameter);
    W32(kHit, 1);
    W32(kContactY, FloatAdd(py, at));
    lifted::LoopHead(c, game::kStandReturn);
  };
  if (region == 3) {
    if (!snap) {
      lifted::LoopHead(c, game::kFloorToSteep);
      SteepSlope(c, sp, v, p);
      return;
    }
    lifted::LoopHead(c, game::kFloorOver);
    W32(kHit, 1);
    const u32 at = R32(kParameter);
    W32(kContactY, FloatAdd(R32(p + 4), at));
    lifted::LoopHead(c, game::kStandReturn);
    return;
  }
  if (!snap) {
    SteepSlope(c, sp, v, p);
    return;
  }

  // The edge facing P.
  if (region != 0) lifted::LoopHead(c, game::kFloorSelect);
  const u32 a_at = region == 0 ? v[0] : v[2];
  const u32 b_at = region == 2 ? v[0] : v[1];
  LoadVf(c, 16, p);
  LoadVf(c, 17, a_at);
  LoadVf(c, 18, b_at);
  LoadVf(c, 19, sp + 16 * static_cast<u32>(region));
  VuFmac(c, lifted::kFmacSub, lifted::kFmacVector, false, 20, 17, 16);
  VuFmac(c, lifted::kFmacSub, lifted::kFmacVector, false, 21, 18, 16);
  Set(c, kV1, sp + 48);
  Set(c, kV0, sp + 64);
  StoreVf(c, 19, sp + 80);
  StoreVf(c, 20, sp + 48);
  StoreVf(c, 21, sp + 64);
  if (region != 1) lifted::LoopHead(c, game::kFloorEdgeCall);
  CallArgs(c, game::kFloorEdgeCall, game::kNorm, {sp + 80, sp + 80});
  const u32 ex = R32(sp + 80), ez = R32(sp + 88);
  const u32 ax = R32(sp + 48), az = R32(sp + 56), bx = R32(sp + 64), bz = R32(sp + 72);

  auto corners = [&] {
    LoadVf(c, 16, p);
    LoadVf(c, 17, v[0]);
    LoadVf(c, 18, v[1]);
    LoadVf(c, 19, v[2]);
    VuFmac(c, lifted::kFmacSub, lifted::kFmacVector, false, 20, 16, 17);
    VuFmac(c, lifted::kFmacSub, lifted::kFmacVector, false, 21, 16, 18);
    VuFmac(c, lifted::kFmacSub, lifted::kFmacVector, false, 22, 16, 19);
    Set(c, kV0, sp + 16);
    Set(c, kV1, sp + 32);
    StoreVf(c, 20, sp + 0);
    StoreVf(c, 21, sp + 16);
    StoreVf(c, 22, sp + 32);
    for (u32 slot : {sp + 0, sp + 16, sp + 32}) {
      const u32 x = R32(slot), z = R32(slot + 8);
      if (CompareBelow(c, FloatAdd(FloatMul(x, x), FloatMul(z, z)), rr)) {
        contact();
        return;
      }
    }
    lifted::LoopHead(c, game::kStandReturn);
  };
  // An axis-parallel edge: the product of the end offsets along it, then the offset across it
  // within (-r, r).
  auto along = [&](u32 product, u32 across) {
    if (!CompareBelow(c, product, g)) {
      lifted::LoopHead(c, game::kFloorCornersA);
    } else if (!CompareBelow(c, across, r)) {
      lifted::LoopHead(c, game::kFloorCornersB);
    } else if (!CompareBelow(c, FloatNeg(r), across)) {
      lifted::LoopHead(c, game::kFloorCornersC);
    } else {
      lifted::LoopHead(c, game::kFloorEdgeContact);
      contact();
      return;
    }
    corners();
  };
  if (CompareBelow(c, R32(kFloorZLow), ex)) {
    if (CompareBelow(c, ex, R32(kFloorZHigh))) {
      along(FloatMul(az, bz), ax);
      return;
    }
  } else {
    lifted::LoopHead(c, game::kFloorXBand);
  }
  if (CompareBelow(c, R32(kFloorXLow), ez)) {
    if (CompareBelow(c, ez, R32(kFloorXHigh))) {
      along(FloatMul(ax, bx), az);
      return;
    }
  } else {
    lifted::LoopHead(c, game::kFloorGeneral);
  }
  if (!CompareBelow(c, FloatMul(ax, bx), g)) {
    corners();
    return;
  }
  if (!CompareBelow(c, FloatMul(az, bz), g)) {
    lifted::LoopHead(c, game::kFloorCornersC);
    corners();
    return;
  }
  const u32 m = FloatDiv(ez, ex);
  const u32 xi = FloatAdd(FloatDiv(FloatNeg(az), m), ax);
  const u32 zi = FloatAdd(FloatMul(FloatNeg(m), ax), az);
  const u32 xx = FloatMul(xi, xi), zz = FloatMul(zi, zi);
  const u32 d2 = FloatDiv(FloatMul(xx, zz), FloatAdd(xx, zz));
  if (CompareBelow(c, d2, rr)) {
    lifted::LoopHead(c, game::kFloorEdgeContact);
    contact();
    return;
  }
  lifted::LoopHead(c, game::kFloorCornersA);
  corners();
}

// ============================================================================================
// Contact test for hanging bodies
// ============================================================================================

// The hanging body at a3 (radius and height from the work area) against the triangle a0, a1, a2:
// the hit flag and the contact height P.y - c.
void F_001531F8(lifted::Context& c) {
  Frame frame(c, 272);
  const u32 sp = frame.Sp();
  SavedFloats saved(c, sp + 256, 1);
  W32(kHit, 0);
  const u32 v0a = Lo(c, kA0), v1a = Lo(c, kA1), v2a = Lo(c, kA2), p = Lo(c, kA3);
  LoadVf(c, 16, v0a);
  LoadVf(c, 17, v1a);
  LoadVf(c, 18, v2a);
  VuFmac(c, lifted::kFmacSub, lifted::kFmacVector, false, 19, 16, 17, kXyz);
  VuFmac(c, lifted::kFmacSub, lifted::kFmacVector, false, 20, 18, 17, kXyz);
  VuFmac(c, lifted::kFmacSub, lifted::kFmacVector, false, 21, 18, 16, kXyz);
  lifted::Cop2Slow(c, kVopmulaXyz);
  lifted::Cop2Slow(c, kVopmsubXyz);
  StoreVf(c, 19, sp + 0);
  StoreVf(c, 20, sp + 16);
  StoreVf(c, 21, sp + 32);
  StoreVf(c, 16, sp + 96);

  const u32 nx = R32(sp + 96), ny = R32(sp + 100), nz = R32(sp + 104);
  if (CompareBelow(c, FloatMul(ny, ny), R32(kHangingFlat))) return;
  const u32 px = R32(p), py = R32(p + 4), pz = R32(p + 8);
  const u32 d0 = FloatAdd(FloatAdd(FloatMul(R32(v0a + 4), ny), FloatMul(R32(v0a), nx)), FloatMul(R32(v0a + 8), nz));
  const u32 dp = FloatSub(FloatSub(FloatMul(FloatNeg(nx), px), FloatMul(py, ny)), FloatMul(nz, pz));
  const u32 s = c.fpr[20] = FloatAdd(d0, dp);
  const u32 clearance = FloatDiv(FloatNeg(s), ny);
  W32(kParameter, clearance);
  if (CompareBelow(c, clearance, R32(kHangingG))) return;
  CallArgs(c, 0x00153328, game::kNorm, {sp + 96, sp + 96});
  const u32 cl = R32(kParameter), nyu = R32(sp + 100);

  if (CompareBelow(c, R32(kHeight), cl)) {
    // Far case: a horizontal probe from the column's foot.
    if (CompareBelow(c, R32(kHangingFarHigh), nyu)) {
      lifted::LoopHead(c, game::kHangReturn);
      return;
    }
    if (CompareBelow(c, nyu, R32(kHangingFarLow))) return;
    W32(sp + 80, R32(p));
    W32(sp + 84, FloatSub(R32(p + 4), R32(kHeight)));
    W32(sp + 88, R32(p + 8));
    W32(sp + 100, 0);
    if (CompareBelow(c, R32(sp + 100), s)) {
      W32(sp + 96, FloatNeg(R32(sp + 96)));
      W32(sp + 104, FloatNeg(R32(sp + 104)));
    }
    CallArgs(c, 0x001533CC, game::kNorm, {sp + 96, sp + 96});
    c.fpr[12] = R32(kRadius);
    CallArgs(c, 0x001533EC, game::kCrossing, {v0a, v1a, v2a, sp + 80, sp + 96});
    lifted::LoopHead(c, game::kHangReturn);
    return;
  }

  auto contact = [&] {
    const u32 y = R32(p + 4);
    Set(c, kV0, 1);
    const u32 at = R32(kParameter);
    W32(kHit, 1);
    W32(kContactY, FloatSub(y, at));
  };

  // Slope correction.
  if (CompareBelow(c, nyu, R32(kHangingSlopeHigh))) {
    if (CompareBelow(c, R32(kHangingSlopeLow), nyu)) {
      const u32 nxu = R32(sp + 96), nzu = R32(sp + 104);
      const u32 hq = generated::FloatSqrt(FloatAdd(FloatMul(nxu, nxu), FloatMul(nzu, nzu)));
      const u32 a = CompareBelow(c, 0, nyu) ? nyu : FloatNeg(nyu);
      const u32 e = FloatDiv(FloatMul(R32(kRadius), hq), a);
      const u32 y0 = R32(v0a + 4), y1 = R32(v1a + 4), y2 = R32(v2a + 4);
      u32 ymax = y2;
      if (CompareBelow(c, y1, y0)) {
        if (CompareBelow(c, y2, y0)) ymax = y0;
      } else if (CompareBelow(c, y2, y1)) {
        ymax = y1;
      }
      const u32 c1 = FloatSub(cl, e);
      W32(kParameter, c1);
      const u32 lim = FloatSub(py, ymax);
      if (CompareBelow(c, c1, lim)) W32(kParameter, lim);
      if (CompareBelow(c, R32(kParameter), 0)) return;
    }
    lifted::LoopHead(c, game::kHangInside);
  }

  // Inside test in x and z.
  CallArgs(c, 0x00153524, game::kVectorSub, {sp + 80, kPosition, v1a});
  const u32 e01x = R32(sp + 0), e01z = R32(sp + 8), e21x = R32(sp + 16), e21z = R32(sp + 24);
  const u32 dx = R32(sp + 80), dz = R32(sp + 88);
  const u32 inv = FloatDiv(kOneF, FloatSub(FloatMul(e21x, e01z), FloatMul(e21z, e01x)));
  const u32 v = FloatMul(inv, FloatSub(FloatMul(dx, e01z), FloatMul(e01x, dz)));
  const u32 u = FloatMul(inv, FloatSub(FloatMul(dz, e21x), FloatMul(dx, e21z)));
  u32 region;
  if (CompareAtMost(c, 0, v)) {
    region = 1;
    if (CompareAtMost(c, 0, u)) {
      if (CompareAtMost(c, FloatAdd(v, u), kOneF)) {
        contact();
        return;
      }
      region = 2;
    }
  } else {
    region = CompareAtMost(c, 0, u) ? 0 : 3;
  }
  Set(c, kV1, region);

  // Edge and corner tests.
  if (region == 1 || region == 2) lifted::LoopHead(c, game::kHangEdges);
  const u32 radius = R32(kRadius);
  const u32 rr = c.fpr[20] = FloatMul(radius, radius);
  auto corners = [&] {
    LoadVf(c, 16, kPosition);
    LoadVf(c, 17, v0a);
    LoadVf(c, 18, v1a);
    LoadVf(c, 19, v2a);
    VuFmac(c, lifted::kFmacSub, lifted::kFmacVector, false, 20, 16, 17);
    VuFmac(c, lifted::kFmacSub, lifted::kFmacVector, false, 21, 16, 18);
    VuFmac(c, lifted::kFmacSub, lifted::kFmacVector, false, 22, 16, 19);
    StoreVf(c, 20, sp + 0);
    StoreVf(c, 21, sp + 16);
    StoreVf(c, 22, sp + 32);
    for (u32 slot : {sp + 0, sp + 16, sp + 32}) {
      const u32 x = R32(slot), z = R32(slot + 8);
      if (CompareBelow(c, FloatAdd(FloatMul(z, z), FloatMul(x, x)), rr)) {
        contact();
        return;
      }
    }
  };
  if (region == 3) {
    lifted::LoopHead(c, game::kHangCorners);
    corners();
    return;
  }
  const u32 a_at = region == 0 ? v0a : v2a;
  const u32 b_at = region == 2 ? v0a : v1a;
  const u32 edge_at = sp + (region == 0 ? 0 : region == 1 ? 16 : 32);
  LoadVf(c, 16, kPosition);
  LoadVf(c, 17, a_at);
  LoadVf(c, 18, b_at);
  LoadVf(c, 19, edge_at);
  VuFmac(c, lifted::kFmacSub, lifted::kFmacVector, false, 20, 17, 16);
  VuFmac(c, lifted::kFmacSub, lifted::kFmacVector, false, 21, 18, 16);
  StoreVf(c, 19, sp + 80);
  StoreVf(c, 20, sp + 48);
  StoreVf(c, 21, sp + 64);
  if (region != 1) lifted::LoopHead(c, game::kHangEdgeCall);
  CallArgs(c, game::kHangEdgeCall, game::kNorm, {sp + 80, sp + 80});
  const u32 ddx = R32(sp + 80), ddz = R32(sp + 88);
  const u32 apx = R32(sp + 48), apz = R32(sp + 56), bpx = R32(sp + 64), bpz = R32(sp + 72);
  const u32 g = R32(kHangingG);
  // The axis-parallel tests: the product of the endpoint offsets along the edge, and the band of
  // the offset across it.
  auto along = [&](u32 t, u32 across) {
    const u32 r = R32(kRadius);
    if (CompareBelow(c, t, g) && CompareBelow(c, across, r) && CompareBelow(c, FloatNeg(r), across)) {
      contact();
      return;
    }
    lifted::LoopHead(c, game::kHangCorners);
    corners();
  };
  if (CompareBelow(c, ddx, R32(kAlongZHigh))) {
    if (CompareBelow(c, R32(kAlongZLow), ddx)) {
      along(FloatMul(apz, bpz), apx);
      return;
    }
    lifted::LoopHead(c, game::kHangAlongX);
  }
  if (CompareBelow(c, ddz, R32(kAlongXHigh))) {
    if (CompareBelow(c, R32(kAlongXLow), ddz)) {
      along(FloatMul(apx, bpx), apz);
      return;
    }
    lifted::LoopHead(c, kHangGeneral);
  }
  if (!CompareBelow(c, FloatMul(apx, bpx), g)) {
    corners();
    return;
  }
  if (CompareBelow(c, FloatMul(apz, bpz), g)) {
    const u32 m = FloatDiv(ddz, ddx);
    const u32 k = FloatMul(FloatNeg(m), apx);
    const u32 xi = FloatAdd(FloatDiv(FloatNeg(apz), m), apx);
    const u32 zi = FloatAdd(k, apz);
    const u32 xi2 = FloatMul(xi, xi), zi2 = FloatMul(zi, zi);
    const u32 dist2 = FloatDiv(FloatMul(xi2, zi2), FloatAdd(xi2, zi2));
    if (CompareBelow(c, dist2, rr)) {
      contact();
      return;
    }
  }
  lifted::LoopHead(c, game::kHangCorners);
  corners();
}

// ============================================================================================
// Block pre-test, body cylinder and point-in-column tests
// ============================================================================================

// v0 = 1 when the point a1 lies outside the circle of radius f12 about block a0's centre.
void F_00153928(lifted::Context& c) {
  const u32 bounds = R32(Lo(c, kA0) + 192);
  const u32 p = Lo(c, kA1);
  const u32 r = c.fpr[12];
  const u32 dx = generated::FloatSub(R32(p), R32(bounds + 16));
  const u32 dz = generated::FloatSub(R32(p + 8), R32(bounds + 24));
  const u32 nr = generated::FloatNeg(r);
  const u32 pairs[4][2] = {{r, dx}, {dx, nr}, {r, dz}, {dz, nr}};
  for (const auto& q : pairs) {
    Compared(c, q[0], q[1]);
    if (CompareBelow(c, q[0], q[1])) {
      Set(c, kV0, 1);
      return;
    }
  }
  const u32 s = generated::FloatAdd(FloatMul(dx, dx), FloatMul(dz, dz));
  const u32 rr = FloatMul(r, r);
  Compared(c, s, rr);
  Set(c, kV0, CompareBelow(c, rr, s) ? 1 : 0);
}

// An empty routine.
void F_001539B0(lifted::Context&) {}

// The vertical cylinders a0 (radius f12, height f13) and a1 (f14, f15): the hit flag and the
// contact point on B's circle facing A.
void F_001539B8(lifted::Context& c) {
  Frame frame(c, 128);
  const u32 sp = frame.Sp();
  SavedFloats saved(c, sp + 96, 4);
  CallSites sites(game::kPair + 8);
  W32(kHit, 0);
  const u32 a = Lo(c, kA0), b = Lo(c, kA1);
  const u32 ha = c.fpr[13], rb = c.fpr[14], hb = c.fpr[15];
  const u32 rsum = generated::FloatAdd(c.fpr[12], rb);
  CallArgs(c, sites.Next(), game::kVectorSub, {sp + 16, b, a});
  const u32 dx = R32(sp + 16), dz = R32(sp + 24);
  const u32 s = generated::FloatAdd(FloatMul(dx, dx), FloatMul(dz, dz));
  const u32 rr = FloatMul(rsum, rsum);
  Compared(c, s, rr);
  if (CompareAtMost(c, rr, s)) return;
  W32(sp + 20, 0);
  CallArgs(c, sites.Next(), game::kNorm, {sp + 16, sp + 16});
  W32(kContact, FloatSub(R32(b), FloatMul(rb, R32(sp + 16))));
  W32(kContactZ, FloatSub(R32(b + 8), FloatMul(rb, R32(sp + 24))));
  const u32 ay = R32(a + 4), by = R32(b + 4);
  const u32 a_low = FloatSub(ay, ha);
  Compared(c, by, a_low);
  if (CompareBelow(c, by, a_low)) {
    W32(kContactY, a_low);
    return;
  }
  const u32 b_low = FloatSub(by, hb);
  Compared(c, ay, b_low);
  if (CompareBelow(c, ay, b_low)) {
    W32(kContactY, b_low);
    return;
  }
  W32(kContactY, ay);
  W32(kHit, 1);
  Set(c, kV0, 1);
}

// The point a0 against the column a1 (squared radius f12, height f13): v0 = 1 when the point's y
// lies in the column's extent, the hit flag = 1 when the point lies inside the column.
void F_00153B00(lifted::Context& c) {
  Frame frame(c, 48);
  const u32 sp = frame.Sp();
  W32(sp + 32, c.fpr[20]);
  const u32 a = Lo(c, kA0), b = Lo(c, kA1);
  const u32 r2 = c.fpr[12];
  const u32 ay = R32(a + 4), by = R32(b + 4);
  Compared(c, by, ay);
  if (CompareBelow(c, by, ay)) return;
  const u32 low = generated::FloatSub(by, c.fpr[13]);
  Compared(c, ay, low);
  if (CompareBelow(c, ay, low)) return;
  CallArgs(c, 0x00153B00 + 8, game::kVectorSub, {sp, a, b});
  Set(c, kV0, 1);
  const u32 vx = R32(sp), vz = R32(sp + 8);
  const u32 s = generated::FloatAdd(FloatMul(vx, vx), FloatMul(vz, vz));
  Compared(c, s, r2);
  if (CompareBelow(c, s, r2)) W32(kHit, 1);
}

// ============================================================================================
// Segment test
// ============================================================================================

// The segment from S (a1) along u (a2) for f14 against the cylinder a0 (radius f12, height f13):
// the hit flag, the hit point and, for most hits, the distance along the segment.
void F_00153B88(lifted::Context& c) {
  Frame frame(c, 208);
  const u32 sp = frame.Sp();
  SavedFloats saved(c, sp + 160, 5);
  const u32 b = Lo(c, kA0), sv = Lo(c, kA1), uv = Lo(c, kA2);
  const u32 r = c.fpr[12];
  const u32 h = c.fpr[20] = c.fpr[13];
  const u32 len = c.fpr[24] = c.fpr[14];
  const u32 rr = c.fpr[23] = FloatMul(r, r);
  W32(kHit, 0);
  CallArgs(c, game::kSegmentTest + 8, game::kCopyQuadword, {sp, sv});
  const u32 sx = R32(sv), sy = R32(sv + 4), sz = R32(sv + 8);
  const u32 ey = FloatAdd(sy, FloatMul(R32(uv + 4), len));
  const u32 ez = FloatAdd(sz, FloatMul(R32(uv + 8), len));
  const u32 ex = FloatAdd(sx, FloatMul(R32(uv), len));
  W32(sp + 16, ex);
  W32(sp + 20, ey);
  W32(sp + 24, ez);
  const u32 bx = R32(b), by = R32(b + 4), bz = R32(b + 8);
  if (CompareBelow(c, by, ey)) {
    if (CompareBelow(c, by, sy)) return;
    lifted::LoopHead(c, game::kSpanSecond);
  }
  const u32 bl = FloatSub(by, h);
  if (CompareBelow(c, ey, bl)) {
    if (CompareBelow(c, sy, bl)) return;
    lifted::LoopHead(c, game::kSpanDone);
  }
  CallArgs(c, game::kSegmentTest + 16, game::kVectorSub, {sp + 32, sp + 16, sp});
  W32(sp + 64, R32(sp + 32));
  W32(sp + 68, 0);
  W32(sp + 72, R32(sp + 40));
  W32(sp + 76, kOneF);
  CallArgs(c, game::kSegmentTest + 24, game::kNorm, {sp + 64, sp + 64});
  const u32 nx = R32(sp + 64), ny = R32(sp + 68), nz = R32(sp + 72);
  const u32 dx = R32(sp + 32), dy = R32(sp + 36), dz = R32(sp + 40);
  const u32 g1 = FloatAdd(FloatAdd(FloatMul(nx, dx), FloatMul(ny, dy)), FloatMul(nz, dz));

  auto hit_at = [&](u32 x, u32 y, u32 z) {
    W32(kContact, x);
    W32(kContactY, y);
    W32(kContactZ, z);
  };
  if (CompareBelow(c, R32(kVerticalLow), g1)) {
    if (CompareBelow(c, g1, R32(kVerticalHigh))) {
      W32(sp + 80, sx);
      W32(sp + 84, by);
      W32(sp + 88, sz);
      CallArgs(c, game::kSegmentTest + 32, game::kVectorSub, {sp + 32, b, sp + 80});
      const u32 vx = R32(sp + 32), vz = R32(sp + 40);
      if (CompareBelow(c, rr, FloatAdd(FloatMul(vx, vx), FloatMul(vz, vz)))) return;
      Set(c, kV0, 1);
      W32(kHit, 1);
      hit_at(sx, by, sz);
      return;
    }
    lifted::LoopHead(c, game::kGeneralCase);
  }

  const u32 m = FloatSub(FloatMul(generated::FloatNeg(nx), sx), FloatMul(sy, ny));
  const u32 p = FloatAdd(FloatMul(nx, bx), FloatMul(ny, by));
  const u32 w = FloatAdd(FloatSub(m, FloatMul(sz, nz)), FloatAdd(FloatMul(nz, bz), p));
  const u32 t = generated::FloatDiv(w, g1);
  const u32 cx = FloatAdd(FloatMul(dx, t), sx), cy = FloatAdd(FloatMul(dy, t), sy), cz = FloatAdd(FloatMul(dz, t), sz);
  W32(sp + 80, cx);
  W32(sp + 84, cy);
  W32(sp + 88, cz);
  auto square = [](u32 v) { return FloatMul(v, v); };

  u32 q = 0;
  if (CompareBelow(c, t, R32(kSegmentLowerBound))) {
    q = sp;
    lifted::LoopHead(c, game::kStartEnd);
  } else if (CompareBelow(c, kOneF, t)) {
    q = sp + 16;
  }
  if (q != 0) {
    CallArgs(c, game::kSegmentTest + 40, game::kVectorSub, {sp + 48, b, q});
    const u32 d2 = FloatAdd(square(R32(sp + 48)), square(R32(sp + 56)));
    if (CompareBelow(c, rr, d2)) return;
    const u32 h2 = FloatAdd(square(FloatSub(cx, bx)), square(FloatSub(cz, bz)));
    const u32 k = FloatSub(FloatSqrt(FloatSub(rr, h2)), FloatSqrt(FloatSub(d2, h2)));
    const u32 g = FloatSqrt(FloatAdd(square(R32(sp + 32)), square(R32(sp + 40))));
    Set(c, kV0, 1);
    W32(kHit, 1);
    W32(kParameter, generated::FloatDiv(FloatMul(FloatSub(g, k), len), g));
    hit_at(cx, cy, cz);
    return;
  }

  CallArgs(c, game::kSegmentTest + 48, game::kVectorSub, {sp + 48, b, sp + 80});
  const u32 h2 = FloatAdd(square(R32(sp + 48)), square(R32(sp + 56)));
  if (CompareBelow(c, rr, h2)) return;
  if (CompareBelow(c, by, cy)) return;
  if (CompareBelow(c, cy, FloatSub(by, h))) return;
  const u32 d2 = FloatAdd(square(FloatSub(bx, sx)), square(FloatSub(bz, sz)));
  Set(c, kV0, 1);
  if (CompareBelow(c, d2, rr)) {
    W32(kParameter, 0);
    hit_at(sx, sy, sz);
  } else {
    const u32 a = FloatSqrt(FloatSub(rr, h2));
    CallArgs(c, game::kSegmentTest + 56, game::kVectorSub, {sp + 48, sp + 80, sp});
    W32(kParameter, FloatSub(FloatSqrt(FloatAdd(square(R32(sp + 48)), square(R32(sp + 56)))), a));
    hit_at(cx, cy, cz);
  }
  W32(kHit, 1);
}

// ============================================================================================
// Sphere test
// ============================================================================================

// The sphere a1 (radius f14) against the cylinder a0 (radius f12, height f13): the hit flag.
void F_001540E8(lifted::Context& c) {
  Frame frame(c, 128);
  const u32 sp = frame.Sp();
  SavedFloats saved(c, sp + 96, 4);
  CallSites sites(game::kCylinderSphere + 8);
  const u32 b = Lo(c, kA0), sc = Lo(c, kA1);
  const u32 r = c.fpr[23] = c.fpr[12];
  const u32 h = c.fpr[22] = c.fpr[13];
  const u32 big_r = c.fpr[21] = c.fpr[14];
  W32(kHit, 0);
  const u32 dy = c.fpr[20] = generated::FloatSub(R32(b + 4), R32(sc + 4));
  CallArgs(c, sites.At(0), game::kVectorSub, {sp, b, sc});
  {
    const u32 vx = R32(sp), vy = R32(sp + 4), vz = R32(sp + 8);
    W32(kParameter, FloatAdd(FloatAdd(FloatMul(vx, vx), FloatMul(vy, vy)), FloatMul(vz, vz)));
  }
  if (CompareBelow(c, dy, generated::FloatNeg(big_r))) return;
  if (CompareBelow(c, FloatAdd(big_r, h), dy)) return;
  const bool below = CompareBelow(c, h, dy);
  u32 bound;
  if (below || CompareBelow(c, dy, R32(game::kSphereEndBound))) {
    W32(sp + 4, 0);
    CallArgs(c, sites.At(1), game::kNorm, {sp + 16, sp});
    const u32 rr = c.fpr[21] = FloatMul(big_r, big_r);
    c.fpr[12] = r;
    CallArgs(c, sites.At(2), game::kScale, {sp + 16, sp + 16});
    CallArgs(c, sites.At(3), game::kAdd, {sp + 16, sp + 16, b});
    if (below) W32(sp + 20, generated::FloatSub(R32(sp + 20), h));
    CallArgs(c, sites.At(4), game::kVectorSub, {sp + 16, sc, sp + 16});
    const u32 qx = R32(sp + 16), qy = R32(sp + 20), qz = R32(sp + 24);
    const u32 q = FloatAdd(FloatAdd(FloatMul(qx, qx), FloatMul(qy, qy)), FloatMul(qz, qz));
    if (CompareBelow(c, q, rr)) {
      Set(c, kV0, 1);
      W32(kHit, 1);
      return;
    }
    bound = FloatMul(r, r);
  } else {
    const u32 sum = FloatAdd(r, big_r);
    bound = FloatMul(sum, sum);
    lifted::LoopHead(c, game::kSphereFinal);
  }
  const u32 vx = R32(sp), vz = R32(sp + 8);
  const u32 d2 = FloatAdd(FloatMul(vx, vx), FloatMul(vz, vz));
  Set(c, kV0, 1);
  if (CompareBelow(c, d2, bound)) W32(kHit, 1);
}

// ============================================================================================
// Triangle box pre-tests
// ============================================================================================

// The standing body's column [P.y, top] against triangle a0, a1, a2's box widened on VU0.
void F_00154320(lifted::Context& c) {
  VertexBox(c);
  Set(c, kT0, R32(kRadius));
  c.vf[21].d[0] = c.gpr[kT0];
  c.vf[21].d[1] = c.gpr_hi[kT0];
  VuFmac(c, lifted::kFmacSub, lifted::kFmacLaneX, false, 19, 19, 21, kXz);
  VuFmac(c, lifted::kFmacAdd, lifted::kFmacLaneX, false, 20, 20, 21, kXz);
  StoreVf(c, 19, kBoxMin);
  StoreVf(c, 20, kBoxMax);
  Set(c, kV1, kBoxMin);
  Set(c, kA3, kContact);
  c.fpr[2] = R32(kTop);
  Set(c, kV0, 1);
  if (OutsideBoxXz(c)) return;
  const u32 miny = R32(kBoxMin + 4), top = R32(kTop);
  Compared(c, top, miny);
  if (CompareBelow(c, top, miny)) return;
  const u32 py = R32(kPosition + 4), maxy = R32(kBoxMax + 4);
  Compared(c, maxy, py);
  Set(c, kV0, CompareBelow(c, maxy, py) ? 1 : 0);
}

// The hanging body's column [P.y - h, P.y] against triangle a0, a1, a2's box widened on the FPU.
void F_00154430(lifted::Context& c) {
  VertexBox(c);
  StoreVf(c, 19, kBoxMin);
  StoreVf(c, 20, kBoxMax);
  Set(c, kV1, kContact);
  const u32 r = R32(kRadius);
  W32(kBoxMin, FloatSub(R32(kBoxMin), r));
  W32(kBoxMin + 8, FloatSub(R32(kBoxMin + 8), r));
  W32(kBoxMax, FloatAdd(R32(kBoxMax), r));
  W32(kBoxMax + 8, FloatAdd(R32(kBoxMax + 8), r));
  Set(c, kV0, 1);
  if (OutsideBoxXz(c)) return;
  const u32 miny = R32(kBoxMin + 4), py = R32(kPosition + 4);
  Compared(c, py, miny);
  if (CompareBelow(c, py, miny)) return;
  const u32 low = FloatSub(py, R32(kHeight)), maxy = R32(kBoxMax + 4);
  Compared(c, maxy, low);
  Set(c, kV0, CompareBelow(c, maxy, low) ? 1 : 0);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00151990, F_00151990, nullptr, 672},
    {0x00151C30, F_00151C30, nullptr, 520},
    {0x00151E38, F_00151E38, nullptr, 520},
    {0x00152040, F_00152040, nullptr, 4536},
    {0x001531F8, F_001531F8, nullptr, 1840},
    {0x00153928, F_00153928, nullptr, 136},
    {0x001539B0, F_001539B0, nullptr, 8},
    {0x001539B8, F_001539B8, nullptr, 328},
    {0x00153B00, F_00153B00, nullptr, 136},
    {0x00153B88, F_00153B88, nullptr, 1376},
    {0x001540E8, F_001540E8, nullptr, 568},
    {0x00154320, F_00154320, nullptr, 272},
    {0x00154430, F_00154430, nullptr, 272},
};
// clang-format on
