// The CPU model of the VU arithmetic and the room and generic mesh programs (see vu_model.h).
#include "tests/gpu/vu_model.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace ps2gpu::testing::vu {

namespace {

// Computes on the CPU, bit for bit where it matters, what two mesh programs yield for one vertex.
// The arithmetic helpers take the nearest float from a double calculation, then step its bit
// pattern by one until it is the truncated result. RoomVertex builds its transform, lighting and
// texture steps from those helpers, so the order of its operations is part of the result.
// GenericVertex uses ordinary float operators instead. Both read mesh quads through At, finish
// positions through Place, and keep no state between calls.
u32 Bits(float f) { return std::bit_cast<u32>(f); }
float FromBits(u32 b) { return std::bit_cast<float>(b); }
float Down(float f) { return FromBits(Bits(f) - 1); }  // one unit toward zero
float Up(float f) { return FromBits(Bits(f) + 1); }    // one unit away from zero

// The exact value r (double, exact) rounded toward zero to a float.
float TowardZero(double exact) {
  float f = static_cast<float>(exact);  // nearest
  // Rounding to nearest misses by at most one unit, so a single step back suffices. An overflow to
  // infinity steps back to the largest finite float, and zero never gets here, where Down would
  // wrap its bits.
  if (std::fabs(static_cast<double>(f)) > std::fabs(exact)) f = Down(f);
  return f;
}

// Sign of y * y * x - 1, exactly: y * y is exact in double, the rest by fma's exact error.
bool Past(float y, float x) {
  const double y2 = static_cast<double>(y) * y;
  const double r = y2 * x;
  // r is itself rounded, so a product barely above 1 can show as exactly 1.0; e then holds the
  // lost part and decides.
  const double e = std::fma(y2, static_cast<double>(x), -r);
  return r > 1.0 || (r == 1.0 && e > 0.0);
}

// Two linear pieces that meet at 0xFF800000, where z * 2^-33 is 0.4990234375. Above it the step is
// 2^-24, the float spacing just below 1, so each of the top 2^23 depths keeps a float of its own
// and the largest stays under 1.
float DepthOfZ(u32 z) {
  if (z < 0xFF800000u) return static_cast<float>(static_cast<double>(z) * std::ldexp(1.0, -33));
  return static_cast<float>(0.4990234375 + static_cast<double>(z - 0xFF800000u) * std::ldexp(1.0, -24));
}

// x and y are in pixels; the half moves to the pixel's centre, so x = 0 on a width of 640 gives
// -0.9984375. With w = 1 the later divide changes nothing.
Vec4 Place(float x, float y, u32 z, float width, float height) {
  // As the shaders do it in float: (at + 0.5) / size * 2 - 1.
  const float nx = (x + 0.5f) / width * 2.0f - 1.0f;
  const float ny = (y + 0.5f) / height * 2.0f - 1.0f;
  return {{nx, ny, DepthOfZ(z), 1.0f}};
}

// An index past the end reads the last quad. The mesh must not be empty, since size() - 1 would
// wrap and bound nothing.
Vec4 At(const std::vector<Vec4>& mesh, u64 i) { return mesh[std::min<u64>(i, mesh.size() - 1)]; }

}  // namespace

float Mul(float a, float b) { return TowardZero(static_cast<double>(a) * b); }

float Add(float a, float b) {
  // Exact with two doubles: the rounded sum and its two-sum error.
  const double r = static_cast<double>(a) + b;
  const double bb = r - a;
  const double e = (a - (r - bb)) + (b - bb);
  float f = static_cast<float>(r);
  // e matters when b vanishes in the double sum: for 1 + -2^-60, r and f are both 1, yet over is
  // 2^-60, so f steps down to the float below 1.
  const double over = (static_cast<double>(f) - r) - e;  // f - exact
  if ((f > 0 && over > 0) || (f < 0 && over < 0)) f = Down(f);
  return f;
}

float Recip(float x) {
  // Division by zero gives the largest finite float with the sign of x, not infinity.
  if (x == 0.0f) return std::copysign(std::numeric_limits<float>::max(), x);
  const double ax = std::fabs(static_cast<double>(x));
  float q = static_cast<float>(1.0 / ax);
  // A subnormal x can make q infinite; the first loop below would pull it back to the largest
  // finite float.
  if (std::isinf(q) || q == 0.0f) return std::copysign(q, x);
  // The largest float q with q * |x| <= 1 (products exact in double).
  while (static_cast<double>(q) * ax > 1.0) q = Down(q);
  while (static_cast<double>(Up(q)) * ax <= 1.0) q = Up(q);
  return std::copysign(q, x);
}

// Works on the magnitude, so Rsqrt(-4) is 0.5. The loops settle on the largest y for which y * y *
// |x| does not exceed 1.
float Rsqrt(float x) {
  const float ax = std::fabs(x);
  if (ax == 0.0f) return std::numeric_limits<float>::max();
  if (std::isinf(ax)) return 0.0f;
  float y = static_cast<float>(1.0 / std::sqrt(static_cast<double>(ax)));
  while (Past(y, ax)) y = Down(y);
  while (!Past(Up(y), ax)) y = Up(y);
  return y;
}

// Truncates and saturates; the range tests come before the cast because converting an out-of-range
// float is undefined in C++.
i32 Ftoi(float y) {
  if (y >= 2147483648.0f) return 0x7FFFFFFF;
  if (y < -2147483648.0f) return std::numeric_limits<i32>::min();
  if (std::isnan(y)) return 0;
  return static_cast<i32>(y);
}

float ItofTZ(i32 i) {
  float f = static_cast<float>(i);
  if (std::fabs(f) >= 2147483648.0f) {
    if (i == std::numeric_limits<i32>::min()) return -2147483648.0f;
    return i < 0 ? -2147483520.0f : 2147483520.0f;
  }
  // 16777219 rounds to 16777220, which is too large, and steps back to 16777218.
  if (std::fabs(static_cast<double>(f)) > std::fabs(static_cast<double>(i))) f = Down(f);
  return f;
}

// The sign is dropped here too; the result is the largest s whose square does not exceed |x|.
float SqrtTZ(float x) {
  const double ax = std::fabs(static_cast<double>(x));
  if (ax == 0.0) return 0.0f;
  if (std::isinf(ax)) return static_cast<float>(ax);
  float s = static_cast<float>(std::sqrt(ax));
  while (static_cast<double>(s) * s > ax) s = Down(s);
  while (static_cast<double>(Up(s)) * Up(s) <= ax) s = Up(s);
  return s;
}

namespace {
// Maps sign and magnitude to one integer scale: both zeros become 0, and NaN patterns rank beyond
// the infinities instead of failing every comparison.
i64 Order(float f) {
  const u32 b = Bits(f);
  return (b & 0x80000000u) ? -static_cast<i64>(b & 0x7FFFFFFFu) : static_cast<i64>(b);
}
}  // namespace

// On a tie, such as +0 against -0, both functions return a.
float VuMax(float a, float b) { return Order(a) < Order(b) ? b : a; }
float VuMin(float a, float b) { return Order(b) < Order(a) ? b : a; }

float Unorm8(u32 c) { return static_cast<float>(static_cast<double>(c & 255) / 255.0); }

MeshOut RoomVertex(const std::vector<Vec4>& mesh, const float* h, u32 index, float width, float height) {
  const auto row = [h](int r, int l) { return h[4 * r + l]; };
  const auto k = [h](int r, int l) { return h[4 * (24 + r) + l]; };
  const float* offset = h + 4 * 31;
  const float* kept = h + 4 * 32;
  MeshOut o{};
  o.range = {{-1e9f, -1e9f, 1e9f, 1e9f}};
  const auto emit = [&](u32 x, u32 y, u32 z, Vec4 rgba, float s, float t, float q, u32 fog) {
    // Only the low 16 bits count, as 12.4 fixed point; the offset is in the same sixteenths.
    const float gx = (static_cast<float>(x & 0xFFFF) - offset[0]) / 16.0f;
    const float gy = (static_cast<float>(y & 0xFFFF) - offset[1]) / 16.0f;
    o.position = Place(gx, gy, z, width, height);
    o.shade = rgba;
    o.coordinate[0] = s, o.coordinate[1] = t, o.coordinate[2] = q;
    o.fog = Unorm8(fog);
  };
  // With this header word set, the first two vertices skip the transform and come from the header,
  // three quads each: texture coordinates, colour, position with fog.
  if (offset[2] != 0.0f && index < 2) {
    u32 rgbaq[4], xyzf[4];
    std::memcpy(rgbaq, kept + 12 * index + 4, 16);
    std::memcpy(xyzf, kept + 12 * index + 8, 16);
    const float* stq = kept + 12 * index;
    emit(xyzf[0], xyzf[1], (xyzf[2] >> 4) & 0xFFFFFF,
         {{Unorm8(rgbaq[0]), Unorm8(rgbaq[1]), Unorm8(rgbaq[2]), Unorm8(rgbaq[3])}}, stq[0], stq[1], stq[2],
         (xyzf[3] >> 4) & 255);
    // Positive distances keep these vertices inside every clip plane.
    for (float& d : o.distance) d = 1.0f;
    return o;
  }
  const u64 base = u64{index} * 4;
  const Vec4 p = At(mesh, base), n = At(mesh, base + 1), colour = At(mesh, base + 2), tx = At(mesh, base + 3);
  const auto transform = [&](int r) {
    Vec4 out;
    for (int l = 0; l < 4; ++l) {
      // Each Add truncates, so summing in another order can change the last bit.
      out[l] = Add(Add(Add(Mul(row(r, l), p[0]), Mul(row(r + 1, l), p[1])), Mul(row(r + 2, l), p[2])), row(r + 3, l));
    }
    return out;
  };
  const Vec4 cp = transform(3), g = transform(7);
  for (int a = 0; a < 3; ++a) {
    // Negative outside the plane: g[a] = 3 with w = 2 gives -1 here and 5 for the opposite side.
    o.distance[2 * a] = Sub(std::fabs(g[3]), g[a]);
    o.distance[2 * a + 1] = Add(std::fabs(g[3]), g[a]);
  }
  const float q = Recip(cp[3]);
  const float s = Add(Add(Mul(row(15, 0), tx[0]), Mul(row(16, 0), tx[1])), row(17, 0));
  const float t = Add(Add(Mul(row(15, 1), tx[0]), Mul(row(16, 1), tx[1])), row(17, 1));
  const float l[3] = {Sub(k(4, 0), p[0]), Sub(k(5, 0), p[1]), Sub(k(6, 0), p[2])};
  const float rs = Rsqrt(Add(Add(Mul(l[0], l[0]), Mul(l[1], l[1])), Mul(l[2], l[2])));
  // Falls off as one over the distance, capped at 1 close to the light point.
  const float attenuation = std::min(Mul(k(1, 0), rs), 1.0f);
  const float lambert =
      std::max(Add(Add(Mul(Mul(l[0], rs), n[0]), Mul(Mul(l[1], rs), n[1])), Mul(Mul(l[2], rs), n[2])), 0.0f);
  float c[4];
  for (int i = 0; i < 3; ++i) {
    const float lit = Add(Mul(k(2, i), lambert), Mul(k(3, i), colour[i]));
    // Only the lit part is attenuated; the row 0 term is added at full strength.
    c[i] = Add(Mul(lit, attenuation), Mul(row(0, i), colour[i]));
  }
  c[3] = colour[3];
  Vec4 rgba;
  // The cap of 128 applies before scaling, and the mask wraps instead of clamping: a scaled value
  // of -1 becomes 255.
  for (int i = 0; i < 4; ++i) rgba[i] = Unorm8(static_cast<u32>(Ftoi(Mul(std::min(c[i], 128.0f), row(1, i)))) & 255);
  const float f = std::clamp(Mul(Mul(Sub(k(0, 0), cp[3]), k(0, 1)), 255.0f), 0.0f, 255.0f);
  const u32 fog = (static_cast<u32>(Ftoi(f * 16.0f)) >> 4) & 255;
  const u32 x = static_cast<u32>(Ftoi(Mul(cp[0], q) * 16.0f));
  const u32 y = static_cast<u32>(Ftoi(Mul(cp[1], q) * 16.0f));
  // Converted with four fraction bits, then shifted to drop them, leaving the low 24 bits.
  const u32 z = (static_cast<u32>(Ftoi(Mul(cp[2], q) * 16.0f)) >> 4) & 0xFFFFFF;
  emit(x, y, z, rgba, Mul(s, q), Mul(t, q), Mul(tx[2], q), fog);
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
  // Flag 8 marks positions already in pixels, with q supplied in the fourth component.
  if (flags & 8) {
    ax = pos[0], ay = pos[1], z = std::clamp(pos[2], 0.0f, 16777215.0f), q = pos[3];
  } else {
    float clip[4];
    for (int l = 0; l < 4; ++l) clip[l] = H(1, l) * pos[0] + H(2, l) * pos[1] + H(3, l) * pos[2] + H(4, l);
    // Flag 0x10 moves a vertex at or behind w = 0 outside the clip volume; its shade, coordinates
    // and fog stay zero.
    if ((flags & 0x10) && clip[3] <= 0.0f) {
      o.position = {{-2, -2, 0, 1}};
      return o;
    }
    q = clip[3] == 0.0f ? 0.0f : 1.0f / clip[3];
    ax = ((clip[0] * q * H(5, 0) + H(5, 2)) - H(0, 0)) / 16.0f;
    ay = ((clip[1] * q * H(5, 1) + H(5, 3)) - H(0, 1)) / 16.0f;
    // The clamp to 2^24 - 1 also keeps the later conversion to u32 in range.
    z = std::clamp(clip[2] * q * H(6, 0) + H(6, 1), 0.0f, 16777215.0f);
  }
  o.position = Place(ax, ay, static_cast<u32>(z), width, height);
  float rgba[4];
  if (flags & 1) {
    float lit[3] = {H(13, 0), H(13, 1), H(13, 2)};
    for (int i = 0; i < 3; ++i) {
      // Each light's direction is in rows 7 to 9 and its colour in rows 10 to 12; a light facing
      // away adds nothing.
      const float d = std::max(normal[0] * H(7 + i, 0) + normal[1] * H(7 + i, 1) + normal[2] * H(7 + i, 2), 0.0f);
      for (int c = 0; c < 3; ++c) lit[c] += d * H(10 + i, c);
    }
    // A vertex colour of 128 counts as 1.0, so it leaves the light sum unchanged.
    for (int c = 0; c < 3; ++c) rgba[c] = lit[c] * colour[c] / 128.0f * H(14, c);
    rgba[3] = colour[3] * H(14, 3) * H(13, 3);
  } else {
    for (int c = 0; c < 4; ++c) rgba[c] = colour[c] * H(14, c);
  }
  // Rounds to a whole byte step before normalising: 127.5 becomes 128 / 255.
  for (int c = 0; c < 4; ++c) o.shade[c] = std::clamp(std::floor(rgba[c] + 0.5f), 0.0f, 255.0f) / 255.0f;
  const float u = uv_in[0] * H(15, 0) + H(15, 2), v = uv_in[1] * H(15, 1) + H(15, 3);
  if (flags & 4) {
    o.coordinate[0] = u * q, o.coordinate[1] = v * q, o.coordinate[2] = q;
  } else {
    o.coordinate[0] = u, o.coordinate[1] = v, o.coordinate[2] = 1.0f;
  }
  // Flag 2 derives fog linearly from q; otherwise it travels in the normal's fourth component.
  const float f = (flags & 2) ? std::clamp(q * H(6, 2) + H(6, 3), 0.0f, 255.0f) : std::clamp(normal[3], 0.0f, 255.0f);
  o.fog = std::floor(f + 0.5f) / 255.0f;
  return o;
}

}  // namespace ps2gpu::testing::vu
