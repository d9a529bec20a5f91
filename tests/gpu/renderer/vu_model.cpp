// The CPU model of the VU arithmetic, the mesh programs and LitShade (see vu_model.h).
#include "tests/gpu/renderer/vu_model.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace ps2gpu::testing::vu {

namespace {

// Computes on the CPU what the mesh vertex programs and the lit pixel shading should give, so that
// results can be checked against it. The scalar operations work in double and then step the float
// toward zero, and the Room, Chars and Rw vertex functions chain them in a fixed order, because
// each truncation can change the last bit. A vertex function reads constants from a header of
// four-float rows, takes its vertex from the mesh by index and fills a MeshOut. GenericVertex uses
// ordinary float arithmetic instead. LitShade repeats the lighting of the Room and Chars functions
// per pixel in double, from the same header rows.
u32 Bits(float f) { return std::bit_cast<u32>(f); }
float FromBits(u32 b) { return std::bit_cast<float>(b); }
// Lowering the bit pattern shrinks the magnitude for either sign: 1.0 (0x3F800000) becomes
// 0x3F7FFFFF. Zero must not come here, since its pattern would wrap to a NaN.
float Down(float f) { return FromBits(Bits(f) - 1); }  // one unit toward zero
float Up(float f) { return FromBits(Bits(f) + 1); }    // one unit away from zero

// The exact value r (double, exact) rounded toward zero to a float.
float TowardZero(double exact) {
  // The nearest float is at most one step too large, so one Down is enough. A finite value beyond
  // the float range becomes infinity here, and Down turns that into the largest finite float, so
  // overflow saturates.
  float f = static_cast<float>(exact);  // nearest
  if (std::fabs(static_cast<double>(f)) > std::fabs(exact)) f = Down(f);
  return f;
}

// Sign of y * y * x - 1, exactly: y * y is exact in double, the rest by fma's exact error.
bool Past(float y, float x) {
  // The product with x can need 72 bits, so r is rounded. An r above 1 already proves the exact
  // product is above 1; when r is exactly 1, the sign of the error e decides.
  const double y2 = static_cast<double>(y) * y;
  const double r = y2 * x;
  const double e = std::fma(y2, static_cast<double>(x), -r);
  return r > 1.0 || (r == 1.0 && e > 0.0);
}

// Two slopes that meet at 0.4990234375, which is 0xFF800000 times 2^-33. Below the joint
// 0x80000000 gives 0.25; above it the last 2^23 values step by 2^-24, the float spacing between
// 0.5 and 1, so neighbours stay distinct.
float DepthOfZ(u32 z) {
  if (z < 0xFF800000u) return static_cast<float>(static_cast<double>(z) * std::ldexp(1.0, -33));
  return static_cast<float>(0.4990234375 + static_cast<double>(z - 0xFF800000u) * std::ldexp(1.0, -24));
}

Vec4 Place(float x, float y, u32 z, float width, float height) {
  // As the shaders do it in float: (at + 0.5) / size * 2 - 1.
  const float nx = (x + 0.5f) / width * 2.0f - 1.0f;
  // The half pixel puts pixel centres on whole coordinates: with height 448, y = 223.5 gives 0 and
  // y = -0.5 gives -1.
  const float ny = (y + 0.5f) / height * 2.0f - 1.0f;
  return {{nx, ny, DepthOfZ(z), 1.0f}};
}

// An index past the end reads the last quad. The mesh must hold at least one, or size() - 1 wraps.
Vec4 At(const std::vector<Vec4>& mesh, u64 i) { return mesh[std::min<u64>(i, mesh.size() - 1)]; }

// The enhanced shaders' clip position with the vertex's own w (float operations in the shaders'
// order).
Vec4 ClipPlace(const float* cp, const float* offset, float ax, float ay, u32 z, bool snap, bool inside, float width,
               float height) {
  // Two ways to the same place. Snapped, the position already rounded to 1/16 pixel is multiplied
  // by w, so the later divide restores it while w still serves perspective interpolation. That
  // needs a positive w and a vertex inside the guard; otherwise the unrounded clip position is
  // used.
  const float w = cp[3];
  if (snap && inside && w > 0.0f) {
    const Vec4 placed = Place(ax, ay, z, width, height);
    return {{placed[0] * w, placed[1] * w, placed[2] * w, w}};
  }
  // Dividing this by w gives ((cp.x / w - offset / 16) + 0.5) / width * 2 - 1, the formula of
  // Place without the rounding to 1/16 pixel.
  const float x = (cp[0] - (offset[0] / 16.0f - 0.5f) * w) / width * 2.0f - w;
  const float y = (cp[1] - (offset[1] / 16.0f - 0.5f) * w) / height * 2.0f - w;
  // 2^-33 is DepthOfZ's lower slope, which covers the whole 24-bit z range.
  return {{x, y, cp[2] * std::ldexp(1.0f, -33), w}};
}

// Inside means that x, y and z each lie within -|w| to |w|, the edges included.
bool InGuard(const float* g) {
  return std::max({std::fabs(g[0]), std::fabs(g[1]), std::fabs(g[2])}) <= std::fabs(g[3]);
}

// The eye in the mesh's space: solves M e = -t for M with columns (r.x, r.y, r.w) of rows 0-2 and
// t = (r3.x, r3.y, r3.w), by Cramer's rule in double.
void EyeOf(const float* r0, const float* r1, const float* r2, const float* r3, float* eye) {
  const double m[3][3] = {{r0[0], r1[0], r2[0]}, {r0[1], r1[1], r2[1]}, {r0[3], r1[3], r2[3]}};
  const double t[3] = {-double{r3[0]}, -double{r3[1]}, -double{r3[3]}};
  const auto det3 = [](const double a[3][3]) {
    return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
           a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
  };
  const double det = det3(m);
  for (int c = 0; c < 3; ++c) {
    double mc[3][3];
    std::memcpy(mc, m, sizeof m);
    // Cramer's rule replaces one column at a time, so mc starts from a fresh copy of m for each
    // unknown.
    for (int r = 0; r < 3; ++r) mc[r][c] = t[r];
    // A singular matrix has no single solution; the eye then falls back to the origin.
    eye[c] = det == 0.0 ? 0.0f : static_cast<float>(det3(mc) / det);
  }
}

void SetLit(MeshOut& o, const float* place, const float* normal, const float* colour, bool on, u32 program) {
  // The normal's length travels in the fourth lane of lit_place. LitShade reads that lane of its
  // own place input as the length to restore after interpolation.
  const double len =
      std::sqrt(double{normal[0]} * normal[0] + double{normal[1]} * normal[1] + double{normal[2]} * normal[2]);
  o.lit_place = {{place[0], place[1], place[2], static_cast<float>(len)}};
  for (int i = 0; i < 3; ++i) o.lit_normal[i] = normal[i];
  // The Chars lighting takes no vertex colour and passes null, which is stored as zeros.
  for (int i = 0; i < 4; ++i) o.lit_colour[i] = colour != nullptr ? colour[i] : 0.0f;
  o.lit_on = on ? 1.0f : 0.0f;
  o.lit_program = program;
}

}  // namespace

// Two 24-bit significands multiply to at most 48 bits, so the double product is exact and a single
// truncation follows.
float Mul(float a, float b) { return TowardZero(static_cast<double>(a) * b); }

float Add(float a, float b) {
  // Exact with two doubles: the rounded sum and its two-sum error.
  const double r = static_cast<double>(a) + b;
  const double bb = r - a;
  // e is what the double sum lost. For 1 + (-2^-60), r is 1 and e is -2^-60.
  const double e = (a - (r - bb)) + (b - bb);
  float f = static_cast<float>(r);
  const double over = (static_cast<double>(f) - r) - e;  // f - exact
  // In that example f is 1 and over is 2^-60, so f steps down to 0x3F7FFFFF. Looking at r alone
  // would have missed that the exact sum lies below 1.
  if ((f > 0 && over > 0) || (f < 0 && over < 0)) f = Down(f);
  return f;
}

// (The VU has no NaN; the model only makes sure it ends on one.)
float Recip(float x) {
  if (std::isnan(x)) return x;
  // Division by zero gives the largest finite float with the sign of the zero, not infinity.
  if (x == 0.0f) return std::copysign(std::numeric_limits<float>::max(), x);
  const double ax = std::fabs(static_cast<double>(x));
  float q = static_cast<float>(1.0 / ax);
  // An infinite x gives q = 0, and a subnormal x whose reciprocal exceeds the float range gives
  // infinity; both leave before the stepping loops.
  if (std::isinf(q) || q == 0.0f) return std::copysign(q, x);
  // The largest float q with q * |x| <= 1 (products exact in double).
  while (static_cast<double>(q) * ax > 1.0) q = Down(q);
  while (static_cast<double>(Up(q)) * ax <= 1.0) q = Up(q);
  return std::copysign(q, x);
}

// The sign of x is ignored and zero gives the largest finite float. Otherwise the estimate is
// stepped to the largest y with y * y * |x| <= 1: for x = 4, 0.5 gives exactly 1 and is kept.
float Rsqrt(float x) {
  if (std::isnan(x)) return x;
  const float ax = std::fabs(x);
  if (ax == 0.0f) return std::numeric_limits<float>::max();
  if (std::isinf(ax)) return 0.0f;
  float y = static_cast<float>(1.0 / std::sqrt(static_cast<double>(ax)));
  while (Past(y, ax)) y = Down(y);
  while (!Past(Up(y), ax)) y = Up(y);
  return y;
}

i32 Ftoi(float y) {
  // Out-of-range values saturate before the cast, which would be undefined for them. -2147483648
  // itself is representable and goes through the cast; a NaN fails both comparisons and is caught
  // by the third test.
  if (y >= 2147483648.0f) return 0x7FFFFFFF;
  if (y < -2147483648.0f) return std::numeric_limits<i32>::min();
  if (std::isnan(y)) return 0;
  return static_cast<i32>(y);
}

float ItofTZ(i32 i) {
  float f = static_cast<float>(i);
  // Near the ends of the range the nearest float is 2^31, which is a step too far: 2147483647 must
  // become 2147483520. The minimum integer is exactly -2^31 and stays.
  if (std::fabs(f) >= 2147483648.0f) {
    if (i == std::numeric_limits<i32>::min()) return -2147483648.0f;
    return i < 0 ? -2147483520.0f : 2147483520.0f;
  }
  // 16777219 lies between two floats and rounds to 16777220; Down brings it to 16777218.
  if (std::fabs(static_cast<double>(f)) > std::fabs(static_cast<double>(i))) f = Down(f);
  return f;
}

float SqrtTZ(float x) {
  if (std::isnan(x)) return x;
  const double ax = std::fabs(static_cast<double>(x));
  if (ax == 0.0) return 0.0f;
  if (std::isinf(ax)) return static_cast<float>(ax);
  // The square of a float is exact in double, so the loops find the true largest s with s * s <=
  // |x|, whichever way the estimate was rounded.
  float s = static_cast<float>(std::sqrt(ax));
  while (static_cast<double>(s) * s > ax) s = Down(s);
  while (static_cast<double>(Up(s)) * Up(s) <= ax) s = Up(s);
  return s;
}

namespace {
i64 Order(float f) {
  // Turns sign and magnitude into a plain signed integer, so floats compare by their bits. Both
  // zeros map to 0, and infinity and NaN patterns rank as merely large numbers.
  const u32 b = Bits(f);
  return (b & 0x80000000u) ? -static_cast<i64>(b & 0x7FFFFFFFu) : static_cast<i64>(b);
}
}  // namespace

// On a tie the first argument is returned, so for +0 and -0 the order of the arguments picks the
// sign.
float VuMax(float a, float b) { return Order(a) < Order(b) ? b : a; }
float VuMin(float a, float b) { return Order(b) < Order(a) ? b : a; }

// Just the low byte counts, so callers may pass whole words: 0x180 gives 128 / 255.
float Unorm8(u32 c) { return static_cast<float>(static_cast<double>(c & 255) / 255.0); }

MeshOut RoomVertex(const std::vector<Vec4>& mesh, const float* h, u32 index, float width, float height,
                   bool enhanced) {
  const auto row = [h](int r, int l) { return h[4 * r + l]; };
  const auto k = [h](int r, int l) { return h[4 * (24 + r) + l]; };
  const float* offset = h + 4 * 31;
  const float* kept = h + 4 * 32;
  const float* ext = h + 4 * 38;
  // Flag words sit in float slots of the header, so their bits are copied out rather than
  // converted.
  u32 enhancement_bits, kept_bits;
  std::memcpy(&enhancement_bits, ext + 1, 4);
  std::memcpy(&kept_bits, ext, 4);
  // The two flags have opposite senses: bit 1 set turns snapping off, bit 0 set turns lighting on.
  const bool snap = (enhancement_bits & 2) == 0, lit_on = (enhancement_bits & 1) != 0;
  MeshOut o{};
  o.range = {{-1e9f, -1e9f, 1e9f, 1e9f}};
  // Rows 3 to 6 are the matrix transform(3) applies below, so the eye comes out in the space of
  // the mesh positions.
  if (enhanced) EyeOf(h + 12, h + 16, h + 20, h + 24, o.lit_eye);
  float gx = 0, gy = 0;
  const auto emit = [&](u32 x, u32 y, u32 z, Vec4 rgba, float s, float t, float q, u32 fog) {
    // x and y are 12.4 fixed point cut to 16 bits: x = 0x8010 with offset 0x8000 gives pixel 1. gx
    // and gy are kept outside the lambda because ClipPlace needs them after emit.
    gx = (static_cast<float>(x & 0xFFFF) - offset[0]) / 16.0f;
    gy = (static_cast<float>(y & 0xFFFF) - offset[1]) / 16.0f;
    o.position = Place(gx, gy, z, width, height);
    o.shade = rgba;
    o.coordinate[0] = s, o.coordinate[1] = t, o.coordinate[2] = q;
    o.fog = Unorm8(fog);
  };
  // With the third lane of the offset row set, vertices 0 and 1 come from the header instead of
  // the mesh: three rows apiece, holding texture coordinate, colour and position. The mesh index
  // is not shifted for them, so vertex 2 still reads from quad 8.
  if (offset[2] != 0.0f && index < 2) {
    u32 rgbaq[4], xyzf[4];
    std::memcpy(rgbaq, kept + 12 * index + 4, 16);
    std::memcpy(xyzf, kept + 12 * index + 8, 16);
    const float* stq = kept + 12 * index;
    emit(xyzf[0], xyzf[1], (xyzf[2] >> 4) & 0xFFFFFF,
         {{Unorm8(rgbaq[0]), Unorm8(rgbaq[1]), Unorm8(rgbaq[2]), Unorm8(rgbaq[3])}}, stq[0], stq[1], stq[2],
         (xyzf[3] >> 4) & 255);
    // A distance is |w| minus or plus a guard coordinate, so 1 counts as inside until the
    // extension rows supply real ones.
    for (float& d : o.distance) d = 1.0f;
    // Bit index of kept_bits says that the five extension rows of that vertex are filled: guard
    // position, clip position, place, normal and colour.
    if (enhanced && (kept_bits >> index & 1) != 0) {
      const float* e = ext + 4 * (1 + 5 * index);
      for (int a = 0; a < 3; ++a) {
        o.distance[2 * a] = Sub(std::fabs(e[3]), e[a]);
        o.distance[2 * a + 1] = Add(std::fabs(e[3]), e[a]);
      }
      o.position = ClipPlace(e + 4, offset, gx, gy, (xyzf[2] >> 4) & 0xFFFFFF, snap, InGuard(e), width, height);
      SetLit(o, e + 8, e + 12, e + 16, lit_on, 0);
    }
    return o;
  }
  const u64 base = u64{index} * 4;
  const Vec4 p = At(mesh, base), n = At(mesh, base + 1), colour = At(mesh, base + 2), tx = At(mesh, base + 3);
  const auto transform = [&](int r) {
    Vec4 out;
    for (int l = 0; l < 4; ++l) {
      // The position's fourth lane is not read; row r + 3 is added as if it were 1. The nesting
      // fixes the order of the truncated sums.
      out[l] = Add(Add(Add(Mul(row(r, l), p[0]), Mul(row(r + 1, l), p[1])), Mul(row(r + 2, l), p[2])), row(r + 3, l));
    }
    return out;
  };
  const Vec4 cp = transform(3), g = transform(7);
  for (int a = 0; a < 3; ++a) {
    o.distance[2 * a] = Sub(std::fabs(g[3]), g[a]);
    o.distance[2 * a + 1] = Add(std::fabs(g[3]), g[a]);
  }
  const float q = Recip(cp[3]);
  const float s = Add(Add(Mul(row(15, 0), tx[0]), Mul(row(16, 0), tx[1])), row(17, 0));
  const float t = Add(Add(Mul(row(15, 1), tx[0]), Mul(row(16, 1), tx[1])), row(17, 1));
  // The light's position lies in lane 0 of rows 28 to 30, one coordinate per row, where LitShade
  // also finds it.
  const float l[3] = {Sub(k(4, 0), p[0]), Sub(k(5, 0), p[1]), Sub(k(6, 0), p[2])};
  const float rs = Rsqrt(Add(Add(Mul(l[0], l[0]), Mul(l[1], l[1])), Mul(l[2], l[2])));
  // Attenuation is a reach divided by the distance, capped at 1: a reach of 100 gives 0.5 at
  // distance 200 and 1 at distance 50.
  const float attenuation = std::min(Mul(k(1, 0), rs), 1.0f);
  // The direction to the light is normalised but the mesh normal is not, so its length scales the
  // light.
  const float lambert =
      std::max(Add(Add(Mul(Mul(l[0], rs), n[0]), Mul(Mul(l[1], rs), n[1])), Mul(Mul(l[2], rs), n[2])), 0.0f);
  float c[4];
  for (int i = 0; i < 3; ++i) {
    const float lit = Add(Mul(k(2, i), lambert), Mul(k(3, i), colour[i]));
    c[i] = Add(Mul(lit, attenuation), Mul(row(0, i), colour[i]));
  }
  c[3] = colour[3];
  Vec4 rgba;
  // The cap of 128 comes before the scale of row 1, and there is no lower bound: the integer is
  // cut to its low byte, so a negative or too large result wraps.
  for (int i = 0; i < 4; ++i) rgba[i] = Unorm8(static_cast<u32>(Ftoi(Mul(std::min(c[i], 128.0f), row(1, i)))) & 255);
  const float f = std::clamp(Mul(Mul(Sub(k(0, 0), cp[3]), k(0, 1)), 255.0f), 0.0f, 255.0f);
  // Through 12.4 fixed point and back, dropping the fraction: 100.5 becomes 1608, then 100.
  const u32 fog = (static_cast<u32>(Ftoi(f * 16.0f)) >> 4) & 255;
  // Screen x is truncated to 1/16 pixel: 100.3 becomes 1604, which is 100.25.
  const u32 x = static_cast<u32>(Ftoi(Mul(cp[0], q) * 16.0f));
  const u32 y = static_cast<u32>(Ftoi(Mul(cp[1], q) * 16.0f));
  const u32 z = (static_cast<u32>(Ftoi(Mul(cp[2], q) * 16.0f)) >> 4) & 0xFFFFFF;
  emit(x, y, z, rgba, Mul(s, q), Mul(t, q), Mul(tx[2], q), fog);
  if (enhanced) {
    // Comes after emit, which sets gx and gy and would overwrite the position.
    o.position = ClipPlace(cp.v, offset, gx, gy, z, snap, InGuard(g.v), width, height);
    SetLit(o, p.v, n.v, colour.v, lit_on, 0);
  }
  return o;
}

MeshOut GenericVertex(const std::vector<Vec4>& mesh, const float* h, u32 index, float width, float height) {
  const auto H = [h](int r, int l) { return h[4 * r + l]; };
  u32 flags;
  std::memcpy(&flags, h + 2, 4);
  MeshOut o{};
  o.range = {{-1e9f, -1e9f, 1e9f, 1e9f}};
  const u64 base = u64{index} * 4;
  const Vec4 pos = At(mesh, base), normal = At(mesh, base + 1), uv_in = At(mesh, base + 2), colour = At(mesh, base + 3);
  float ax, ay, z, q;
  // Flag 8 means the position is already in pixels, with q supplied in the fourth lane; no matrix
  // is applied.
  if (flags & 8) {
    ax = pos[0], ay = pos[1], z = std::clamp(pos[2], 0.0f, 16777215.0f), q = pos[3];
  } else {
    float clip[4];
    for (int l = 0; l < 4; ++l) clip[l] = H(1, l) * pos[0] + H(2, l) * pos[1] + H(3, l) * pos[2] + H(4, l);
    if ((flags & 0x10) && clip[3] <= 0.0f) {
      // x = -2 with w = 1 lies outside the clip volume. The remaining outputs stay zero, apart
      // from range.
      o.position = {{-2, -2, 0, 1}};
      return o;
    }
    q = clip[3] == 0.0f ? 0.0f : 1.0f / clip[3];
    // Row 5 scales and centres in 1/16 pixels, so the window offset is subtracted before the
    // division by 16.
    ax = ((clip[0] * q * H(5, 0) + H(5, 2)) - H(0, 0)) / 16.0f;
    ay = ((clip[1] * q * H(5, 1) + H(5, 3)) - H(0, 1)) / 16.0f;
    z = std::clamp(clip[2] * q * H(6, 0) + H(6, 1), 0.0f, 16777215.0f);
  }
  o.position = Place(ax, ay, static_cast<u32>(z), width, height);
  float rgba[4];
  if (flags & 1) {
    // Starts from the ambient colour in row 13 and adds three directional lights, with directions
    // in rows 7 to 9 and colours in rows 10 to 12. Lights behind the surface add nothing.
    float lit[3] = {H(13, 0), H(13, 1), H(13, 2)};
    for (int i = 0; i < 3; ++i) {
      const float d = std::max(normal[0] * H(7 + i, 0) + normal[1] * H(7 + i, 1) + normal[2] * H(7 + i, 2), 0.0f);
      for (int c = 0; c < 3; ++c) lit[c] += d * H(10 + i, c);
    }
    // A vertex colour of 128 stands for 1 here and leaves the light unchanged.
    for (int c = 0; c < 3; ++c) rgba[c] = lit[c] * colour[c] / 128.0f * H(14, c);
    rgba[3] = colour[3] * H(14, 3) * H(13, 3);
  } else {
    for (int c = 0; c < 4; ++c) rgba[c] = colour[c] * H(14, c);
  }
  // Rounds to the nearest whole step, unlike the truncating programs: 127.6 becomes 128 / 255.
  for (int c = 0; c < 4; ++c) o.shade[c] = std::clamp(std::floor(rgba[c] + 0.5f), 0.0f, 255.0f) / 255.0f;
  const float u = uv_in[0] * H(15, 0) + H(15, 2), v = uv_in[1] * H(15, 1) + H(15, 3);
  if (flags & 4) {
    o.coordinate[0] = u * q, o.coordinate[1] = v * q, o.coordinate[2] = q;
  } else {
    o.coordinate[0] = u, o.coordinate[1] = v, o.coordinate[2] = 1.0f;
  }
  // Without flag 2 the fog value comes ready-made in the normal's fourth lane; with it, fog is
  // linear in q.
  const float f = (flags & 2) ? std::clamp(q * H(6, 2) + H(6, 3), 0.0f, 255.0f) : std::clamp(normal[3], 0.0f, 255.0f);
  o.fog = std::floor(f + 0.5f) / 255.0f;
  return o;
}


namespace {

// VU dot products and sums, left to right.
float Dot3(const float* a, const float* b) { return Add(Add(Mul(a[0], b[0]), Mul(a[1], b[1])), Mul(a[2], b[2])); }
// Truncates twice, once for the product and once for the sum; a fused operation would give
// different last bits.
float Madd(float acc, float a, float b) { return Add(acc, Mul(a, b)); }
float Msub(float acc, float a, float b) { return Sub(acc, Mul(a, b)); }
u32 WordOf(float f) { return Bits(f); }

// The GS vertex of 12.4 words placed as gs_vert places it, from a GS window offset in 1/16 pixels.
void EmitWords(MeshOut& o, const float* offset, u32 x, u32 y, u32 z, const u32* rgba, const float* stq, u32 fog,
               float width, float height, float* at) {
  // The pixel position is also handed back through at, so that a caller can give it to ClipPlace.
  at[0] = (static_cast<float>(x & 0xFFFF) - offset[0]) / 16.0f;
  at[1] = (static_cast<float>(y & 0xFFFF) - offset[1]) / 16.0f;
  o.position = Place(at[0], at[1], z, width, height);
  for (int c = 0; c < 4; ++c) o.shade[c] = Unorm8(rgba[c]);
  for (int c = 0; c < 3; ++c) o.coordinate[c] = stq[c];
  o.fog = Unorm8(fog);
  o.range = {{-1e9f, -1e9f, 1e9f, 1e9f}};
}

}  // namespace

MeshOut CharsVertex(const std::vector<Vec4>& mesh, const float* h, u64 header_floats, u32 index, float width,
                    float height, bool enhanced) {
  const auto vf = [h](int r, int l) { return h[4 * r + l]; };
  const float* tex = h + 4 * 22;
  const float* misc = h + 4 * 25;
  const float* kept = h + 4 * 26;
  const float* ext = h + 4 * 32;
  const float* rows = h + 4 * 44;
  // The first 176 floats are 44 fixed rows and the rest are bone rows. At least one is needed,
  // since the clamp uses row_count - 1.
  const u64 row_count = (header_floats - 176) / 4;
  u32 misc_z, misc_w, enhancement_bits, kept_bits;
  std::memcpy(&misc_z, misc + 2, 4);
  std::memcpy(&misc_w, misc + 3, 4);
  std::memcpy(&enhancement_bits, ext + 1, 4);
  std::memcpy(&kept_bits, ext, 4);
  const bool snap = (enhancement_bits & 2) == 0, lit_on = (enhancement_bits & 1) != 0;
  // The same word carries the bone base address in its low 16 bits and the skinning flag in bit
  // 16.
  const u32 row_base = misc_z & 0xFFFF;
  // Bone row at a VU address: unsigned distance from the base, clamped to the rows given.
  const auto bone_row = [&](u32 address) { return rows + 4 * std::min<u64>(u32(address - row_base), row_count - 1); };
  MeshOut o{};
  float at[2];
  if (enhanced) {
    // Rows 1 to 4 apply to positions already moved by the bones, so this eye is in that space, as
    // are the P and N given to SetLit.
    EyeOf(h + 4, h + 8, h + 12, h + 16, o.lit_eye);
    o.lit_program = 1;
  }
  // Here the first two vertices come from the header unconditionally; there is no switch as in
  // RoomVertex.
  if (index < 2) {
    u32 rgbaq[4], xyzf[4];
    std::memcpy(rgbaq, kept + 12 * index + 4, 16);
    std::memcpy(xyzf, kept + 12 * index + 8, 16);
    const u32 z = (xyzf[2] >> 4) & 0xFFFFFF;
    EmitWords(o, misc, xyzf[0], xyzf[1], z, rgbaq, kept + 12 * index, (xyzf[3] >> 4) & 255, width, height, at);
    if (enhanced && (kept_bits >> index & 1) != 0) {
      const float* e = ext + 4 * (1 + 5 * index);
      o.position = ClipPlace(e + 4, misc, at[0], at[1], z, snap, true, width, height);
      SetLit(o, e + 8, e + 12, nullptr, lit_on, 1);
    }
    return o;
  }
  // A vertex is five quads, and the clamp keeps a whole vertex readable: with 50 quads, index 12
  // starts at quad 45 instead of 60.
  const u64 base = std::min<u64>(u64{index} * 5, mesh.size() >= 5 ? mesh.size() - 5 : 0);
  const Vec4 p = At(mesh, base), n = At(mesh, base + 1), tx = At(mesh, base + 2), w = At(mesh, base + 4);
  u32 bone[4];
  std::memcpy(bone, At(mesh, base + 3).v, 16);
  for (u32& b : bone) b &= 0xFFFF;
  const bool skinned = (misc_z & 0x10000) != 0;
  float A[4][4], B[3][4];
  if (skinned) {
    for (u32 i = 0; i < 4; ++i) {
      for (int l = 0; l < 4; ++l) {
        // Blends row i of four bone matrices by the vertex's weights, strictly left to right.
        float acc = Mul(bone_row(bone[0] + i)[l], w[0]);
        acc = Add(acc, Mul(bone_row(bone[1] + i)[l], w[1]));
        acc = Add(acc, Mul(bone_row(bone[2] + i)[l], w[2]));
        A[i][l] = Add(acc, Mul(bone_row(bone[3] + i)[l], w[3]));
      }
    }
    // A skinned normal uses the first three rows of the blended position matrix.
    std::memcpy(B, A, sizeof B);
  } else {
    // Unskinned vertices name two matrices: bone[0] for the position and bone[1] for the normal.
    for (u32 i = 0; i < 4; ++i) std::memcpy(A[i], bone_row(bone[0] + i), 16);
    for (u32 i = 0; i < 3; ++i) std::memcpy(B[i], bone_row(bone[1] + i), 16);
  }
  float P[4], N[3];
  for (int l = 0; l < 4; ++l) P[l] = Add(Add(Add(Mul(A[0][l], p[0]), Mul(A[1][l], p[1])), Mul(A[2][l], p[2])), A[3][l]);
  for (int l = 0; l < 3; ++l) N[l] = Add(Add(Mul(B[0][l], n[0]), Mul(B[1][l], n[1])), Mul(B[2][l], n[2]));
  // Blending matrices changes the normal's length, so it is made unit again. The unskinned path
  // leaves the length as its matrix gives it.
  if (skinned) {
    const float r = Rsqrt(Dot3(N, N));
    for (float& c : N) c = Mul(c, r);
  }
  float cp[4];
  for (int l = 0; l < 4; ++l) {
    cp[l] = Add(Add(Add(Mul(vf(1, l), P[0]), Mul(vf(2, l), P[1])), Mul(vf(3, l), P[2])), vf(4, l));
  }
  const float q = Recip(cp[3]);
  const float s = Add(Add(Mul(tex[0], tx[0]), Mul(tex[4], tx[1])), tex[8]);
  const float t = Add(Add(Mul(tex[1], tx[0]), Mul(tex[5], tx[1])), tex[9]);
  const float stq[3] = {Mul(s, q), Mul(t, q), Mul(tx[2], q)};
  const float f = std::clamp(Mul(Mul(Sub(vf(10, 0), cp[3]), vf(10, 1)), 255.0f), 0.0f, 255.0f);
  const u32 fog = (static_cast<u32>(Ftoi(f * 16.0f)) >> 4) & 255;
  float d[3], attenuation[3] = {1.0f, 0, 0};
  // Lane 0 of rows 11 to 13 is a direction, used as it stands; lanes 1 and 2 are positions of two
  // point lights, hence the subtraction, normalising and attenuation below.
  const float l0[3] = {vf(11, 0), vf(12, 0), vf(13, 0)};
  d[0] = std::max(Dot3(l0, N), 0.0f);
  for (int k = 1; k < 3; ++k) {
    float L[3] = {Sub(vf(11, k), P[0]), Sub(vf(12, k), P[1]), Sub(vf(13, k), P[2])};
    const float r = Rsqrt(Dot3(L, L));
    for (float& c : L) c = Mul(c, r);
    attenuation[k] = std::min(Mul(vf(14, k), r), 1.0f);
    d[k] = Mul(std::max(Dot3(L, N), 0.0f), attenuation[k]);
  }
  u32 rgba[4];
  for (int l = 0; l < 3; ++l) {
    float acc = Mul(vf(15, l), d[0]);
    acc = Add(acc, Mul(vf(16, l), d[1]));
    acc = Add(acc, Mul(vf(17, l), d[2]));
    acc = Add(acc, vf(18, l));
    // Rows 19 and 20 fade with the distance of their light but ignore the angle, so surfaces
    // turned away still receive them.
    acc = Add(acc, Mul(vf(19, l), attenuation[1]));
    acc = Add(acc, Mul(vf(20, l), attenuation[2]));
    acc = Add(acc, vf(21, l));
    rgba[l] = static_cast<u32>(Ftoi(Mul(std::min(acc, 128.0f), vf(9, l)))) & 255;
  }
  rgba[3] = misc_w & 255;
  const u32 x = static_cast<u32>(Ftoi(Mul(cp[0], q) * 16.0f));
  const u32 y = static_cast<u32>(Ftoi(Mul(cp[1], q) * 16.0f));
  const u32 z = (static_cast<u32>(Ftoi(Mul(cp[2], q) * 16.0f)) >> 4) & 0xFFFFFF;
  EmitWords(o, misc, x, y, z, rgba, stq, fog, width, height, at);
  if (enhanced) {
    o.position = ClipPlace(cp, misc, at[0], at[1], z, snap, true, width, height);
    SetLit(o, P, N, nullptr, lit_on, 1);
  }
  return o;
}

MeshOut RwVertex(const std::vector<u32>& words, const float* h, u64 header_floats, u32 index, float width,
                 float height) {
  const u64 rows = header_floats / 4;
  const u64 quads = words.size() / 4;
  // Header row r (clamped) and mesh quad i (clamped) as words or floats.
  const auto Q = [&](u64 r) { return h + 4 * std::min<u64>(r, rows - 1); };
  const auto word = [&](u64 quad, int lane) { return words[4 * std::min<u64>(quad, quads - 1) + lane]; };
  const auto flt = [&](u64 quad, int lane) { return FromBits(word(quad, lane)); };
  // The mode word chooses among three layouts: 0x200 world strips, else 0x100 instanced strips,
  // else cars. The low bits mean something different in each.
  u32 mode, palette_base;
  std::memcpy(&mode, h + 2, 4);
  std::memcpy(&palette_base, h + 3, 4);
  const auto q = [&](int r, int l) { return h[4 * r + l]; };
  MeshOut o{};
  o.range = {{-1e9f, -1e9f, 1e9f, 1e9f}};
  const auto emit = [&](float X, float Y, float Z, const float* stq, const u32* rgba, u32 fog_word) {
    const u32 x = static_cast<u32>(Ftoi(X * 16.0f)) & 0xFFFF;
    const u32 y = static_cast<u32>(Ftoi(Y * 16.0f)) & 0xFFFF;
    const u32 z = (static_cast<u32>(Ftoi(Z * 16.0f)) >> 4) & 0xFFFFFF;
    float at[2];
    EmitWords(o, h, x, y, z, rgba, stq, (fog_word >> 4) & 255, width, height, at);
  };
  const auto world_clip = [&](const float* p, float* c) {
    for (int l = 0; l < 4; ++l) {
      // The sum starts from the translation row, unlike the other programs, and truncation makes
      // that order matter. The z lane is just the constant of row 4; branches that need a real z
      // overwrite it.
      c[l] = l == 2 ? q(4, 2) : Madd(Madd(Madd(Mul(q(4, l), 1.0f), q(1, l), p[0]), q(2, l), p[1]), q(3, l), p[2]);
    }
  };
  const auto position = [&](u64 v, float* p) {
    for (int l = 0; l < 3; ++l) p[l] = flt(3 * v, l);
  };
  if (mode & 0x200) {
    // World strips.
    const u64 t = index / 3, v = t + index % 3, k = t + 2;
    const auto screen = [&](u64 j, float* out) {
      float p[3], c[4];
      position(j, p);
      world_clip(p, c);
      const float r = Recip(c[3]);
      out[0] = Madd(q(5, 0), c[0], r);
      out[1] = Madd(q(5, 1), c[1], r);
    };
    // Bit 15 of the last vertex's fourth word suppresses the triangle.
    bool drawn = (word(3 * k, 3) & 0x8000) == 0;
    if (drawn && (mode & 1)) {
      float a[2], b[2], c[2], u[2], w[2];
      screen(k - 2, a), screen(k - 1, b), screen(k, c);
      for (int l = 0; l < 2; ++l) {
        // Winding alternates along a strip. Swapping the edges for odd k flips the sign of the
        // area, so one facing keeps one sign.
        u[l] = k % 2 == 0 ? Sub(b[l], a[l]) : Sub(c[l], b[l]);
        w[l] = k % 2 == 0 ? Sub(b[l], c[l]) : Sub(a[l], b[l]);
      }
      const float area = Sub(Mul(u[0], w[1]), Mul(w[0], u[1]));
      // Adding 32 can carry into or out of bit 15, so the header word chooses which sign is
      // dropped: 0x7FE0 drops negative areas, 0xFFE0 drops the others.
      if (((WordOf(q(14, 0)) + (area < 0.0f ? 32u : 0u)) & 0x8000) != 0) drawn = false;
    }
    if (drawn && (mode & 2)) {
      // One vertex outside the guard drops the whole triangle; nothing is cut. The depth tested
      // here is computed from w alone.
      for (u64 j = k - 2; j <= k; ++j) {
        float p[3], c[4];
        position(j, p);
        world_clip(p, c);
        const float g[4] = {Mul(c[0], q(8, 1)), Mul(c[1], q(9, 1)), Madd(q(8, 2), q(9, 2), c[3]), c[3]};
        for (int a = 0; a < 3; ++a) {
          if (g[a] > std::fabs(g[3]) || g[a] < -std::fabs(g[3])) drawn = false;
        }
      }
    }
    if (!drawn) {
      o.position = {{-2, -2, 0, 1}};
      return o;
    }
    float p[3], c[4];
    position(v, p);
    world_clip(p, c);
    const float r = Recip(c[3]);
    // Texture coordinates are integers with 12 fraction bits: 2048 is 0.5 before the
    // multiplication by r.
    const float stq[3] = {Mul(ItofTZ(static_cast<i32>(word(3 * v + 1, 0))) / 4096.0f, r),
                          Mul(ItofTZ(static_cast<i32>(word(3 * v + 1, 1))) / 4096.0f, r), r};
    u32 rgba[4];
    for (int l = 0; l < 4; ++l) rgba[l] = word(3 * v + 2, l);
    if (mode & 8) {
      rgba[3] = 0;
    } else if (mode & 4) {
      // Normals are stored four vertices at a time, one quad per component and one lane per
      // vertex. Vertex 6 uses lane 2 of quads palette_base + 4 to + 7.
      const int lane = static_cast<int>(v % 4);
      // (The shaders' quad numbers are 32-bit.)
      const u32 nb = palette_base + 4 * static_cast<u32>(v / 4);
      const auto normal_word = [&](u32 k) { return static_cast<i32>(word(static_cast<u32>(nb + k), lane)); };
      const float nx = ItofTZ(normal_word(0)), ny = ItofTZ(normal_word(1));
      const float nz = ItofTZ(normal_word(2)), m = ItofTZ(normal_word(3));
      const float d[3] = {Sub(p[0], q(11, 0)), Sub(p[1], q(11, 1)), Sub(p[2], q(11, 2))};
      const float inv = Rsqrt(Add(Add(Mul(d[1], d[1]), Mul(d[0], d[0])), Mul(d[2], d[2])));
      const float nvec[3] = {nx, ny, nz};
      const float nl = Dot3(nvec, Q(13));
      const float rr[3] = {Sub(Mul(nl, nx), q(10, 0)), Sub(Mul(nl, ny), q(10, 1)), Sub(Mul(nl, nz), q(10, 2))};
      const float cs = VuMax(Mul(Dot3(rr, d), inv), q(13, 3));
      // An approximate power: a positive float's bits, read as an integer, behave like a scaled
      // logarithm. With factor 2 and addend -0x3F800000, cs = 0.5 (0x3F000000) becomes 0x3E800000,
      // which is 0.25.
      const float pw = Madd(q(14, 1), ItofTZ(static_cast<i32>(Bits(cs))), q(10, 3));
      rgba[3] = static_cast<u32>(Ftoi(VuMax(Mul(m, FromBits(static_cast<u32>(Ftoi(pw)))), q(12, 0))));
    }
    u32 fog_word = word(3 * v, 3);
    if (mode & 0x10) {
      // Works out to (w - row 7's last lane) times row 6's last lane, in the order that gives the
      // same truncation.
      const float f = Madd(Msub(0.0f, q(7, 3), q(6, 3)), c[3], q(6, 3));
      // Multiplied by 16 because emit shifts the fog word right by 4.
      fog_word = static_cast<u32>(Ftoi(VuMin(VuMax(f, 0.0f), 255.0f) * 16.0f));
    }
    emit(Madd(q(5, 0), c[0], r), Madd(q(5, 1), c[1], r), Madd(q(5, 2), c[2], r), stq, rgba, fog_word);
    return o;
  }
  const u64 v = index;
  float p[3];
  position(v, p);
  if (mode & 0x100) {
    // Instanced strips.
    float c[4];
    world_clip(p, c);
    if ((mode & 1) == 0) c[2] = Madd(q(4, 2), q(3, 2), p[2]);
    const float r = Recip(c[3]);
    float X, Y, Z;
    if (mode & 1) {
      X = Add(Mul(Mul(c[0], 1024.0f), r), q(6, 0));
      // In this mode x and y are scaled by 1024 and the depth is a constant over w, so the z of
      // the clip position is not read.
      Y = Add(Mul(Mul(c[1], 1024.0f), r), q(6, 1));
      Z = Add(Mul(q(5, 2), r), q(6, 2));
    } else {
      X = Add(Mul(c[0], r), q(6, 0));
      Y = Add(Mul(c[1], r), q(6, 1));
      Z = Add(Mul(c[2], r), q(6, 2));
    }
    const float stq[3] = {Mul(flt(3 * v + 1, 0), r), Mul(flt(3 * v + 1, 1), r), r};
    u32 rgba[4];
    if (mode & 2) {
      const int lane = static_cast<int>(v % 4);
      const u64 g = v / 4;
      // Again transposed: the normals of four vertices share the third quads of the group's first
      // three vertices, one component per quad.
      const float nvec[3] = {flt(3 * (4 * g) + 2, lane), flt(3 * (4 * g + 1) + 2, lane),
                             flt(3 * (4 * g + 2) + 2, lane)};
      const float t = Dot3(nvec, Q(7));
      // The colour is a float's raw bits, of which the output keeps the low byte. With row 8
      // giving 8388608 and the light adding 100, the bits are 0x4B000064 and the byte is 100.
      const u32 lit = Bits(Madd(q(8, 0), q(8, 1), t));
      rgba[0] = rgba[1] = rgba[2] = lit;
      rgba[3] = Bits(q(7, 3));
    } else {
      for (int l = 0; l < 4; ++l) rgba[l] = Bits(q(7, l));
    }
    emit(X, Y, Z, stq, rgba, word(3 * v, 3));
    return o;
  }
  // Cars.
  const u64 g = v / 4;
  const int lane = static_cast<int>(v % 4);
  // Two quads hold the coordinates of four vertices. Vertex 6 (group 1, lane 2) finds its pair in
  // words 2 and 3 of vertex 4's second quad.
  const u64 pair_quad = 3 * (4 * g + ((lane & 1) ? 2 : 0)) + 1;
  const u32 pair[2] = {word(pair_quad, (lane & 2) ? 2 : 0), word(pair_quad, (lane & 2) ? 3 : 1)};
  float N[3];
  for (int l = 0; l < 3; ++l) N[l] = Sub(flt(3 * v + 2, l), q(10, 3));
  float P[3] = {p[0], p[1], p[2]};
  if (mode & 4) {
    const u32 wa = word(3 * (4 * g + 1) + 1, lane), wb = word(3 * (4 * g + 3) + 1, lane);
    const float unit = Recip(65535.0f);
    const float a = Mul(ItofTZ(static_cast<i32>(wa)), unit), b = Mul(ItofTZ(static_cast<i32>(wb)), unit);
    // What the two bone weights leave over goes to the identity matrix, so a vertex with both
    // weights zero stays where it is.
    const float w0 = Sub(Sub(1.0f, a), b);
    // The word that gave the weight also gives the matrix address, offset by 974 modulo 1024: a
    // low half of 52 gives address 2.
    const u32 ra = (974 + (wa & 0xFFFF)) & 1023, rb = (974 + (wb & 0xFFFF)) & 1023;
    // Here palette_base is an address, not a quad number as in the world strips; the masked
    // distance from it selects a header row from 23 on.
    const auto palette = [&](u32 address) { return Q(23 + ((address - palette_base) & 1023)); };
    float M[4][4];
    for (u32 r = 0; r < 4; ++r) {
      const float* A = palette(ra + r);
      const float* Bm = palette(rb + r);
      for (u32 l = 0; l < 4; ++l) {
        // The identity has no translation, so row 3 takes no share of w0.
        const float first = r < 3 ? Add(Mul(A[l], a), Mul(l == r ? 1.0f : 0.0f, w0)) : Mul(A[l], a);
        M[r][l] = Add(first, Mul(Bm[l], b));
      }
    }
    float P2[3], N2[3];
    for (int l = 0; l < 3; ++l) {
      P2[l] = Add(Add(Add(Mul(M[0][l], P[0]), Mul(M[1][l], P[1])), Mul(M[2][l], P[2])), M[3][l]);
      N2[l] = Add(Add(Mul(M[0][l], N[0]), Mul(M[1][l], N[1])), Mul(M[2][l], N[2]));
    }
    // Copied back after both results are complete, because the loop above still reads the old P
    // and N.
    std::memcpy(P, P2, sizeof P);
    std::memcpy(N, N2, sizeof N);
  }
  float c[4], r;
  if (mode & 2) {
    float hh[4];
    for (int l = 0; l < 4; ++l) hh[l] = Madd(Madd(Madd(q(22, l), q(19, l), P[0]), q(20, l), P[1]), q(21, l), P[2]);
    r = Recip(hh[3]);
    c[0] = Mul(hh[0], q(17, 0)), c[1] = Mul(hh[1], q(18, 0)), c[2] = q(4, 2), c[3] = hh[3];
  } else {
    world_clip(P, c);
    c[2] = Madd(q(4, 2), q(3, 2), P[2]);
    r = Recip(c[3]);
  }
  float stq[3];
  u32 rgba[4];
  if (mode & 1) {
    const float d[3] = {Sub(P[0], q(11, 3)), Sub(P[1], q(12, 3)), Sub(P[2], q(13, 3))};
    // The first four vertices add the squares in a different order from the rest; with truncated
    // sums that can change the last bit.
    const float l2 = g == 0 ? Add(Add(Mul(d[1], d[1]), Mul(d[0], d[0])), Mul(d[2], d[2]))
                            : Add(Add(Mul(d[0], d[0]), Mul(d[2], d[2])), Mul(d[1], d[1]));
    const float k = Mul(2.0f, Dot3(d, N));
    // Reflects the view vector d about the normal: d - 2 (d . N) N.
    const float rr[3] = {Sub(d[0], Mul(k, N[0])), Sub(d[1], Mul(k, N[1])), Sub(d[2], Mul(k, N[2]))};
    const float col_x[3] = {q(11, 0), q(12, 0), q(13, 0)}, col_y[3] = {q(11, 1), q(12, 1), q(13, 1)};
    // Sphere mapping without normalising first: for a unit normal rr is as long as d, so |d| takes
    // the place of the usual 1 added to z.
    const float e[3] = {Dot3(rr, col_x), Dot3(rr, col_y),
                        Madd(Madd(Madd(SqrtTZ(l2), rr[0], q(11, 2)), rr[1], q(12, 2)), rr[2], q(13, 2))};
    const float s = Mul(Rsqrt(Dot3(e, e)), 0.5f);
    // Maps the direction to 0 to 1 around a centre of 0.5, then multiplies by r for perspective.
    stq[0] = Mul(Madd(0.5f, e[0], s), r), stq[1] = Mul(Madd(0.5f, e[1], s), r), stq[2] = r;
    for (int l = 0; l < 4; ++l) rgba[l] = Bits(q(16, l));
  } else {
    stq[0] = Mul(ItofTZ(static_cast<i32>(pair[0])) / 4096.0f, r);
    stq[1] = Mul(ItofTZ(static_cast<i32>(pair[1])) / 4096.0f, r);
    stq[2] = r;
    float rr[3];
    // The constant and linear terms in the normal; together with the dot product against N below,
    // e becomes a quadratic polynomial of the normal.
    for (int l = 0; l < 3; ++l) rr[l] = Madd(Madd(Madd(q(9, l), N[0], q(6, l)), N[2], q(8, l)), N[1], q(7, l));
    const float a = std::fabs(Dot3(N, Q(10)));
    // f is 1 - (1 - a)^2: a = 0.5 gives 0.75, and a = 1 gives 1.
    const float f = Sub(Add(a, a), Mul(a, a));
    float e = Madd(Madd(Madd(q(9, 3), N[0], q(6, 3)), N[2], q(8, 3)), N[1], q(7, 3));
    e = Madd(Madd(Madd(e, rr[0], N[0]), rr[1], N[1]), rr[2], N[2]);
    for (int l = 0; l < 3; ++l) rgba[l] = static_cast<u32>(Ftoi(Madd(q(14, l), Sub(q(15, l), q(14, l)), e)));
    // Alpha runs from row 15's value at f = 0 to row 14's at f = 1, as long as row 15's is not
    // negative.
    rgba[3] = static_cast<u32>(Ftoi(Msub(VuMax(0.0f, q(15, 3)), Sub(q(15, 3), q(14, 3)), f)));
  }
  emit(Madd(q(5, 0), c[0], r), Madd(q(5, 1), c[1], r), Madd(q(5, 2), c[2], r), stq, rgba, word(3 * v, 3));
  return o;
}

namespace {
struct V3 {
  double x, y, z;
};
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator*(V3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double DotOf(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 CrossOf(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
V3 Normalised(V3 a) { return a * (1.0 / std::sqrt(DotOf(a, a))); }
V3 Of(const float* f) { return {f[0], f[1], f[2]}; }
}  // namespace

Vec4 LitShade(const LitInputs& in, const float* h) {
  // The flag is 0 or 1 at the vertices, so one unlit vertex pulls the interpolated value down and
  // the pixel keeps its plain shade. The margin below 1 allows for interpolation error.
  if (in.on < 0.999f) return {{in.shade[0], in.shade[1], in.shade[2], in.shade[3]}};
  const auto H = [h](int r) { return V3{h[4 * r], h[4 * r + 1], h[4 * r + 2]}; };
  const auto Hl = [h](int r, int l) { return double{h[4 * r + l]}; };
  const V3 p = Of(in.place);
  const double light_length = in.place[3];
  V3 n = Of(in.normal);
  const double len = std::sqrt(DotOf(n, n));
  // Interpolation shortens normals between vertices. The vertex formulas use the normal's own
  // length, so that length is restored rather than 1.
  if (len > 0) n = n * (light_length / len);
  double shine = 0;
  if (in.material && len > 0) {
    const V3 un = n * (1.0 / std::max(light_length, 0.000001));
    // Builds tangent and bitangent from the differences of position and texture coordinate, so the
    // mesh needs no stored tangents.
    const V3 q1 = CrossOf(Of(in.dp2), un), q2 = CrossOf(un, Of(in.dp1));
    const V3 T = q1 * in.duv1[0] + q2 * in.duv2[0];
    const V3 B = q1 * in.duv1[1] + q2 * in.duv2[1];
    // Both axes are divided by the longer one, which keeps their relative scale; the 1e-30 covers
    // texture coordinates that do not change.
    const double k = 1.0 / std::sqrt(std::max({DotOf(T, T), DotOf(B, B), 1e-30}));
    const V3 d = {in.detail[0] * 2.0 - 1, in.detail[1] * 2.0 - 1, in.detail[2] * 2.0 - 1};
    // A detail of (0.5, 0.5, 1) decodes to (0, 0, 1) and leaves the normal as it was. The result
    // regains the light length.
    n = Normalised(T * (k * d.x) + B * (k * d.y) + un * d.z) * light_length;
    shine = in.detail[3];
  }
  const V3 view = Normalised(Of(in.eye) - p);
  const auto mul = [](V3 a, V3 b) { return V3{a.x * b.x, a.y * b.y, a.z * b.z}; };
  const auto highlight = [&](V3 to_light) {
    // Compares the normal with the half-way vector between light and view; the exponent grows from
    // 8 at shine 0 to 64 at shine 1.
    return std::pow(std::max(DotOf(Normalised(n), Normalised(to_light + view)), 0.0), 8 + 56 * shine);
  };
  V3 c;
  int scale_row;
  if (in.program == 0) {
    // Rows 25 to 30, 0 and 1 have the same roles as in RoomVertex; a change to that formula has to
    // be repeated here.
    const V3 l = {Hl(28, 0) - p.x, Hl(29, 0) - p.y, Hl(30, 0) - p.z};
    const double rs = 1.0 / std::sqrt(std::max(DotOf(l, l), 1e-30));
    const double attenuation = std::min(Hl(25, 0) * rs, 1.0);
    const double lambert = std::max(DotOf(l * rs, n), 0.0);
    const V3 col = Of(in.colour);
    c = (H(26) * lambert + mul(H(27), col)) * attenuation + mul(H(0), col);
    if (shine > 0) c = c + H(26) * (shine * highlight(l * rs) * attenuation);
    scale_row = 1;
  } else {
    V3 L[3];
    double weight[3] = {1, 0, 0};
    // Same light layout as CharsVertex: one direction of weight 1, then two point lights with
    // attenuation.
    L[0] = {Hl(11, 0), Hl(12, 0), Hl(13, 0)};
    for (int k = 1; k < 3; ++k) {
      L[k] = V3{Hl(11, k) - p.x, Hl(12, k) - p.y, Hl(13, k) - p.z};
      const double r = 1.0 / std::sqrt(std::max(DotOf(L[k], L[k]), 1e-30));
      L[k] = L[k] * r;
      weight[k] = std::min(Hl(14, k) * r, 1.0);
    }
    c = H(18) + H(19) * weight[1] + H(20) * weight[2] + H(21);
    for (int k = 0; k < 3; ++k) c = c + H(15 + k) * (std::max(DotOf(L[k], n), 0.0) * weight[k]);
    if (shine > 0) {
      // L[0] may not be of unit length, so it is normalised for the highlight, while the diffuse
      // term above uses it as given.
      for (int k = 0; k < 3; ++k) c = c + H(15 + k) * (shine * highlight(Normalised(L[k])) * weight[k]);
    }
    scale_row = 9;
  }
  const V3 scale = H(scale_row);
  const double channels[3] = {std::min(c.x, 128.0) * scale.x, std::min(c.y, 128.0) * scale.y,
                              std::min(c.z, 128.0) * scale.z};
  Vec4 out;
  // Floors to whole 8-bit steps as the vertex programs do, but clamps to 0 to 255 where they keep
  // the low byte.
  for (int i = 0; i < 3; ++i) out[i] = static_cast<float>(std::clamp(std::floor(channels[i]), 0.0, 255.0) / 255.0);
  // Lighting leaves alpha alone; it comes from the interpolated shade.
  out[3] = in.shade[3];
  return out;
}

}  // namespace ps2gpu::testing::vu
