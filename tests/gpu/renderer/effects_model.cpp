// The CPU transcription of the compute effects' formulas (effects_model.h).
#include "tests/gpu/renderer/effects_model.h"

#include <algorithm>
#include <cmath>

namespace ps2gpu::testing::fx {
namespace {

// Recomputes on the CPU what one invocation of each effect pass writes, so that a pass's output
// can be checked texel by texel. Each pass method takes its invocation's coordinates, reads the
// parameters p, the rectangle rect, size and the input pictures, and returns one RGBA texel
// without changing the model. Depth goes from DepthAt through ViewZ to a view distance, ViewPos
// turns that into a position, and ToPixel goes back to the target. Passes that build on another's
// result read it from a or b, so those have to be filled in first: AmbientOcclusion reads
// DepthDown's layout, and AoBlur and AoApply read occlusion in the first channel and view distance
// in the second.
constexpr float kPi = 3.14159265358979f;
V2 operator+(V2 a, V2 b) { return {a.x + b.x, a.y + b.y}; }
V2 operator-(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
V2 operator*(V2 a, float s) { return {a.x * s, a.y * s}; }
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator*(V3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
float Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float Len(V3 a) { return std::sqrt(Dot(a, a)); }
// Needs a vector of nonzero length, as it divides by it.
V3 Norm(V3 a) { return a * (1.0f / Len(a)); }
V3 Cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
float Mix(float a, float b, float t) { return a + (b - a) * t; }
// Smoothstep: 0 up to e0, 1 from e1 on, and a curve with flat ends between, so halfway gives 0.5.
// The edges must differ, or the division has a zero divisor.
float Smooth(float e0, float e1, float x) {
  const float t = Clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}
float Fract(float x) { return x - std::floor(x); }
V4 Add(V4 a, V4 b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2], a[3] + b[3]}; }
V4 Scale(V4 a, float s) { return {a[0] * s, a[1] * s, a[2] * s, a[3] * s}; }
float Luma(const V4& c) { return 0.2126f * c[0] + 0.7152f * c[1] + 0.0722f * c[2]; }

}  // namespace

// Two linear pieces that meet at 0.4990234375, where both give 4286578688. Below it the slope is
// 2^33, above it 2^24, so the upper half of the depth range covers only the top of the Z values.
// For example 0.25 gives 2147483648.
float ZOfDepthF(float d) {
  return d < 0.4990234375f ? d * 8589934592.0f : 4286578688.0f + (d - 0.4990234375f) * 16777216.0f;
}

// Depends on nothing but the coordinates, so a pixel gets the same value in [0, 1) on every run.
// Callers add offsets to the coordinates where they need a second value for the same pixel.
float StillNoise(float x, float y) {
  return Fract(52.98291778564453f * Fract(0.0671105608344078f * x + 0.005837149918079376f * y));
}

// Coordinates outside the picture repeat its edge texels. The picture must be at least 1 x 1, or
// the clamp bounds are reversed.
V4 Picture::At(i32 x, i32 y) const {
  x = std::clamp<i32>(x, 0, static_cast<i32>(w) - 1);
  y = std::clamp<i32>(y, 0, static_cast<i32>(h) - 1);
  const float* t = &texels[(u64{static_cast<u32>(y)} * w + static_cast<u32>(x)) * 4];
  return {t[0], t[1], t[2], t[3]};
}

// Texel centres lie at half coordinates, hence the -0.5: in a picture 4 wide, u = 0.5 gives x =
// 1.5, an equal mix of texels 1 and 2. At u = 0 the left tap is texel -1, which At clamps to 0.
V4 Picture::Linear(float u, float v) const {
  const float x = u * static_cast<float>(w) - 0.5f, y = v * static_cast<float>(h) - 0.5f;
  const float fx0 = std::floor(x), fy0 = std::floor(y);
  const i32 x0 = static_cast<i32>(fx0), y0 = static_cast<i32>(fy0);
  const float fx = x - fx0, fy = y - fy0;
  const V4 top = Add(Scale(At(x0, y0), 1 - fx), Scale(At(x0 + 1, y0), fx));
  const V4 bottom = Add(Scale(At(x0, y0 + 1), 1 - fx), Scale(At(x0 + 1, y0 + 1), fx));
  return Add(Scale(top, 1 - fy), Scale(bottom, fy));
}

Picture FromPixels(const std::vector<u32>& pixels, u32 w, u32 h) {
  Picture pic;
  pic.w = w;
  pic.h = h;
  pic.texels.resize(u64{w} * h * 4);
  for (u64 i = 0; i < u64{w} * h; ++i) {
    // The lowest byte is the first channel, so 0x800000FF becomes {1, 0, 0, 0.502}.
    for (int c = 0; c < 4; ++c) pic.texels[i * 4 + c] = static_cast<float>((pixels[i] >> (8 * c)) & 0xFF) / 255.0f;
  }
  return pic;
}

// With p[0] = 8589934592 and p[1] = 0, a depth of 0.25 gives 8589934592 / 2147483648 = 4. Z values
// at or within 0.5 of p[1] count as very far, which keeps the divisor positive.
float Model::ViewZ(float d) const {
  const float z = ZOfDepthF(d);
  return z > p[1] + 0.5f ? p[0] / (z - p[1]) : 1e9f;
}

// Samples are held inside the rectangle, so depth outside it never takes part. Rows are tw texels
// apart, the width of the whole target and not of the rectangle.
float Model::DepthAt(float x, float y) const {
  const i32 ix = std::clamp<i32>(static_cast<i32>(std::floor(x)), rect[0], rect[2] - 1);
  const i32 iy = std::clamp<i32>(static_cast<i32>(std::floor(y)), rect[1], rect[3] - 1);
  return ViewZ(depth[static_cast<u64>(iy) * tw + static_cast<u32>(ix)]);
}

// Maps the rectangle to -1..1 and scales by p[2], p[3] and the distance; y is negated because
// pixel rows run downwards. In a rectangle from 0 to 100 with p[2] = 1, pixel x 75 at z = 10 gives
// nx = 0.5 and x = 5.
V3 Model::ViewPos(V2 pixel, float z) const {
  const float nx = (pixel.x - rect[0]) / static_cast<float>(rect[2] - rect[0]) * 2 - 1;
  const float ny = (pixel.y - rect[1]) / static_cast<float>(rect[3] - rect[1]) * 2 - 1;
  return {nx * p[2] * z, -ny * p[3] * z, z};
}

// The inverse of ViewPos. It divides by v.z, so callers rule out points at or behind the eye
// before they project them.
V2 Model::ToPixel(V3 v) const {
  const float nx = v.x / (p[2] * v.z), ny = -v.y / (p[3] * v.z);
  return {rect[0] + (nx * 0.5f + 0.5f) * (rect[2] - rect[0]), rect[1] + (ny * 0.5f + 0.5f) * (rect[3] - rect[1])};
}

bool Model::InRect(V2 q) const { return q.x >= rect[0] && q.y >= rect[1] && q.x < rect[2] && q.y < rect[3]; }

V3 Model::Normal(V2 pixel, V3 c, float s) const {
  const auto at = [&](V2 q) { return ViewPos(q, DepthAt(q.x, q.y)); };
  const V3 right = at(pixel + V2{s, 0}), left = at(pixel - V2{s, 0});
  const V3 down = at(pixel + V2{0, s}), up = at(pixel - V2{0, s});
  const V3 h1 = right - c, h2 = c - left, v1 = down - c, v2 = c - up;
  // Of the two differences along each axis, the one with the smaller change in distance is used,
  // so that a neighbour across an object's edge doesn't tilt the normal. Both differences point
  // the same way along the axis, so the choice doesn't change the cross product's sign.
  const V3 horizontal = std::fabs(h1.z) <= std::fabs(h2.z) ? h1 : h2;
  const V3 vertical = std::fabs(v1.z) <= std::fabs(v2.z) ? v1 : v2;
  V3 n = Norm(Cross(vertical, horizontal));
  // The eye is at the origin, so a normal with a positive dot product with c faces away and is
  // turned round.
  if (Dot(n, c) > 0) n = n * -1.0f;
  return n;
}

V4 Model::DepthDown(i32 ix, i32 iy) const {
  const float div = static_cast<float>(std::max(size[3], 2));
  // The limit keeps far values below 65504, the largest finite half float.
  const float z = std::min(DepthAt(rect[0] + (ix + 0.5f) * div, rect[1] + (iy + 0.5f) * div), 60000.0f);
  // AmbientOcclusion adds the first two channels, so the whole distance can sit in the first one
  // here.
  return {z, 0, 0, 0};  // the two halves' sum
}

// Finds near occlusion by one of two methods, adds an optional wide one, fades the result, then
// darkens it by a short shadow march. The distance goes out in the second channel because the blur
// and the upscale weigh their taps by it.
V4 Model::AmbientOcclusion(i32 ix, i32 iy) const {
  const float div = static_cast<float>(std::max(size[3], 2));
  const V2 pixel{rect[0] + (ix + 0.5f) * div, rect[1] + (iy + 0.5f) * div};
  const float height = static_cast<float>(rect[3] - rect[1]);
  const auto cell_of = [&](V2 q, i32* cx, i32* cy) {
    *cx = std::clamp<i32>(static_cast<i32>(std::floor((q.x - rect[0]) / div)), 0, size[0] - 1);
    *cy = std::clamp<i32>(static_cast<i32>(std::floor((q.y - rect[1]) / div)), 0, size[1] - 1);
  };
  const auto cell_depth = [&](V2 q) {
    i32 cx, cy;
    cell_of(q, &cx, &cy);
    const V4 t = a.At(cx, cy);
    return t[0] + t[1];
  };
  // Uses the centre of the cell and not q itself, because the stored distance was sampled at that
  // centre; mixing the two would bend flat surfaces.
  const auto ao_pos = [&](V2 q) {
    i32 cx, cy;
    cell_of(q, &cx, &cy);
    const V4 t = a.At(cx, cy);
    return ViewPos({rect[0] + (cx + 0.5f) * div, rect[1] + (cy + 0.5f) * div}, t[0] + t[1]);
  };
  const float z = DepthAt(pixel.x, pixel.y);
  if (z > p[6]) return {1, z, 0, 1};
  const V3 c = ViewPos(pixel, z);
  const V3 n = Normal(pixel, c, div);
  // The view-space radius p[4] in pixels: p[4] = 0.8, p[3] = 1, z = 4 and height 896 give 0.2 *
  // 0.5 * 896 = 89.6. Below one pixel there is nothing to sample and the pixel stays open.
  const float radius = p[4] / (p[3] * z) * 0.5f * height;
  if (radius < 1) return {1, z, 0, 1};
  const float spin = StillNoise(static_cast<float>(ix), static_cast<float>(iy)) * 2 * kPi;
  float ao;
  if (p[18] > 0.5f) {
    const V3 v = Norm(c * -1.0f);
    const float reach = std::min(radius, 160.0f);
    const float jitter = StillNoise(ix + 7.0f, iy + 3.0f);
    float sum = 0;
    for (int i = 0; i < 3; ++i) {
      // Three slices 60 degrees apart, all turned by the pixel's noise. Each slice is searched in
      // both directions, so half a turn covers the full circle.
      const float phi = (i + spin / (2 * kPi)) * kPi / 3;
      const V2 d{std::cos(phi), std::sin(phi)};
      V3 slice = ViewPos(pixel + d * div, z) - c;
      // Taking out the part along v leaves a direction at right angles to the view vector, which
      // the angles below are measured against.
      slice = Norm(slice - v * Dot(slice, v));
      const V3 axis = Norm(Cross(slice, v));
      const V3 pn = n - axis * Dot(n, axis);
      const float pl = Len(pn);
      // The normal stands at right angles to this slice, so it has no angle in it; the slice
      // counts as fully open and the division by pl is avoided.
      if (pl < 0.0001f) {
        sum += 1;
        continue;
      }
      const float sgn = Dot(pn, slice) > 0 ? 1.0f : (Dot(pn, slice) < 0 ? -1.0f : 0.0f);
      const float gamma = sgn * std::acos(Clamp(Dot(pn, v) / pl, -1, 1));
      float horizon[2];
      for (int side = 0; side < 2; ++side) {
        const float s = side == 0 ? 1.0f : -1.0f;
        // A cosine of -1 is an angle of pi, meaning nothing in the way. Taps fade back to -1 as
        // they near the radius p[4], so an occluder doesn't pop in at the limit, and the 0.08 bias
        // ignores very shallow ones.
        float best = -1;
        for (int k = 0; k < 6; ++k) {
          const float t = (k + jitter) / 6;
          const V3 dv = ao_pos(pixel + d * (s * t * reach)) - c;
          const float len = Len(dv);
          if (len < 0.0001f) continue;
          const float fade = Clamp(1 - Dot(dv, dv) / (p[4] * p[4]), 0, 1);
          best = std::max(best, Mix(-1, Dot(dv * (1 / len), v) - 0.08f, fade));
        }
        horizon[side] = std::acos(Clamp(best, -1, 1));
      }
      // Each horizon is held within a quarter turn of the projected normal, since directions
      // beyond that are below the surface.
      const float h1 = gamma + std::min(horizon[0] - gamma, kPi / 2);
      const float h0 = gamma + std::max(-horizon[1] - gamma, -kPi / 2);
      const float cg = std::cos(gamma), sg = std::sin(gamma);
      // The cosine-weighted integral of the open arc between the two horizons. With gamma = 0, pl
      // = 1 and horizons at -pi/2 and pi/2, each bracket is 2, so the slice adds 0.25 * 4 = 1,
      // fully open.
      sum += pl * 0.25f *
             ((-std::cos(2 * h0 - gamma) + cg + 2 * h0 * sg) + (-std::cos(2 * h1 - gamma) + cg + 2 * h1 * sg));
    }
    ao = std::pow(Clamp(sum / 3, 0, 1), std::max(p[19], 0.1f));
  } else {
    float sum = 0;
    const float r2 = p[4] * p[4];
    // Twelve taps on a spiral of seven turns, from near the centre out to the radius. Each counts
    // by its height over the surface and a cubed falloff that reaches 0 at p[4]; dividing by r2
    // cubed below takes the scale out again.
    for (int i = 0; i < 12; ++i) {
      const float t = (i + 0.5f) / 12;
      const float angle = t * 7 * 2 * kPi + spin;
      const V3 vv = ao_pos(pixel + V2{std::cos(angle), std::sin(angle)} * (t * std::min(radius, 160.0f))) - c;
      const float f = std::max(r2 - Dot(vv, vv), 0.0f);
      sum += f * f * f * std::max((Dot(vv, n) - 0.002f * z) / (Dot(vv, vv) + 0.01f * r2), 0.0f);
    }
    ao = std::max(0.0f, 1 - sum * p[5] * 5 / (r2 * r2 * r2 * 12));
  }
  // A second, coarser spiral that runs only if its radius p[17] exceeds the first one. Its result
  // multiplies the near occlusion, and the 1.3 added to the angle turns its taps away from the
  // first spiral's.
  if (p[16] > 0 && p[17] > p[4]) {
    const float wide = std::min(p[17] / (p[3] * z) * 0.5f * height, 320.0f);
    const float r2 = p[17] * p[17];
    float sum = 0;
    for (int i = 0; i < 8; ++i) {
      const float t = (i + 0.5f) / 8;
      const float angle = t * 3 * 2 * kPi + spin + 1.3f;
      const V3 vv = ao_pos(pixel + V2{std::cos(angle), std::sin(angle)} * (t * wide)) - c;
      const float f = std::max(r2 - Dot(vv, vv), 0.0f);
      sum += f * std::max((Dot(vv, n) - 0.004f * z) / (Dot(vv, vv) + 0.01f * r2), 0.0f);
    }
    ao *= std::max(0.0f, 1 - sum * p[16] * 2.5f / (r2 * r2 * 8));
  }
  // Fades to open between 0.6 * p[6] and p[6], so there is no visible step where the early return
  // takes over.
  ao = Mix(ao, 1, Smooth(0.6f * p[6], p[6], z));
  float w = 0;
  if (p[15] > 0) {
    const V3 d = c - V3{p[12], p[13], p[14]};
    // Inside 70% of the radius p[15] around the point p[12..14] w is 1, falling to 0 at the
    // radius; the stretched y makes the region flatter. Full w keeps 35% of the occlusion: 0.4
    // becomes 1 - 0.6 * 0.35 = 0.79.
    w = 1 - Smooth(0.7f * p[15], p[15], Len({d.x, d.y * 3.5f, d.z}));
  }
  ao = Mix(ao, 1 - (1 - ao) * 0.35f, w);
  const V3 sun{p[7], p[8], p[9]};
  const float lit = Dot(n, sun);
  if (p[10] > 0 && lit > 0 && w < 0.99f) {
    // Starting a little off the surface, further out at greater distance, keeps the march from
    // finding the surface it left.
    const V3 start = c + n * (0.02f + 0.002f * z);
    float t = 0.06f;
    // The exponent is 1/20, so 20 multiplications would take t from 0.06 to p[11]; for p[11] = 1.5
    // each step is about 1.175 times the last.
    const float growth = std::pow(p[11] / 0.06f, 0.05f);
    float shadowed = 0;
    for (int i = 0; i < 20; ++i) {
      const V3 point =
          start + sun * (t * (1 + 0.25f * StillNoise(ix + static_cast<float>(i), iy + static_cast<float>(i))));
      t *= growth;
      // Must come before ToPixel, which divides by point.z.
      if (point.z < 0.3f) break;
      const V2 at = ToPixel(point);
      if (!InRect(at)) break;
      const float scene = cell_depth(at);
      // The scene must be in front of the point by more than a bias and less than an assumed
      // thickness, or a distant foreground object would cast a shadow here. At point.z = 10 that
      // is between 0.22 and 1.4.
      if (scene < point.z - 0.02f * point.z - 0.02f && scene > point.z - (0.6f + 0.08f * point.z)) {
        shadowed = 1;
        break;
      }
    }
    ao *= 1 - p[10] * shadowed * Smooth(0, 0.25f, lit) * (1 - Smooth(0.5f * p[6], p[6], z)) * (1 - w);
  }
  // Values of p[20] above 2.5 replace the occlusion with a picture of an intermediate value. The
  // tests run from the highest down, so 5, 4 and 3 each reach their own branch.
  if (p[20] > 4.5f) {
    ao = n.y * 0.5f + 0.5f;
  } else if (p[20] > 3.5f) {
    ao = n.x * 0.5f + 0.5f;
  } else if (p[20] > 2.5f) {
    ao = p[21] > 0.5f ? z / 200 : radius / 100;
  }
  return {ao, z, 0, 1};
}

// One axis of a separable blur: a Gaussian weight times a depth weight, so occlusion doesn't leak
// over edges. At z = 10 the tolerance is 0.6, and a tap 0.3 away in depth counts half. The
// centre's weight of 1 keeps the divisor above zero, and z is passed on unchanged for the next
// reader.
V4 Model::AoBlur(i32 ix, i32 iy, bool along_y) const {
  const V4 centre = a.At(ix, iy);
  const float z = centre[1];
  float sum = centre[0], weights = 1;
  for (int i = -4; i <= 4; ++i) {
    if (i == 0) continue;
    const V4 tap = along_y ? a.At(ix, iy + i) : a.At(ix + i, iy);
    const float w =
        std::exp(-static_cast<float>(i * i) / 8) * std::max(0.0f, 1 - std::fabs(tap[1] - z) / (0.05f * z + 0.1f));
    sum += tap[0] * w;
    weights += w;
  }
  return {sum / weights, z, 0, 1};
}

V4 Model::AoApply(i32 ix, i32 iy) const {
  const i32 qx = rect[0] + ix, qy = rect[1] + iy;
  const float div = static_cast<float>(std::max(size[3], 2));
  const float z = DepthAt(qx + 0.5f, qy + 0.5f);
  // Position in the reduced picture, relative to texel centres: with div = 2, ix = 3 gives 3.5 / 2
  // - 0.5 = 1.25, so the base texel is 1 and fx is 0.25.
  const float hx = (ix + 0.5f) / div - 0.5f, hy = (iy + 0.5f) / div - 0.5f;
  const float bx = std::floor(hx), by = std::floor(hy), fx = hx - bx, fy = hy - by;
  float sum = 0, weights = 0;
  for (int k = 0; k < 4; ++k) {
    const int ox = k & 1, oy = k >> 1;
    const V4 tap = a.At(static_cast<i32>(bx) + ox, static_cast<i32>(by) + oy);
    const float bilinear = (ox ? fx : 1 - fx) * (oy ? fy : 1 - fy);
    // Taps at the pixel's own distance weigh up to 50 times their bilinear share, and others drop
    // quickly, which keeps edges sharp at full size. The small constant keeps the sum nonzero.
    const float w = bilinear * (1 / (std::fabs(tap[1] - z) / (0.02f * z + 0.05f) + 0.02f)) + 0.00001f;
    sum += tap[0] * w;
    weights += w;
  }
  const float ao = sum / weights;
  const V4 t = target.At(qx, qy);
  if (p[20] > 1.5f && p[20] < 2.5f) return {Fract(z / p[21]), std::min(z / p[21], 1.0f), 0, t[3]};
  if (p[20] > 0.5f) return {ao * 0.5f, ao * 0.5f, ao * 0.5f, t[3]};
  return {t[0] * ao, t[1] * ao, t[2] * ao, t[3]};
}

V4 Model::MotionBlur(i32 ix, i32 iy) const {
  const i32 qx = rect[0] + ix, qy = rect[1] + iy;
  const V2 pixel{qx + 0.5f, qy + 0.5f};
  const float height = static_cast<float>(rect[3] - rect[1]);
  const float z = std::min(DepthAt(pixel.x, pixel.y), 2000.0f);
  const V3 v = ViewPos(pixel, z);
  // p[4..15] holds three rows of four, applied to the view position to get where the point was
  // before.
  const auto row = [&](int r) { return p[4 + 4 * r] * v.x + p[5 + 4 * r] * v.y + p[6 + 4 * r] * v.z + p[7 + 4 * r]; };
  const V3 previous{row(0), row(1), row(2)};
  // A point that was at or behind the eye can't be projected, so it gets no motion.
  V2 motion = previous.z > 0.1f ? pixel - ToPixel(previous) : V2{};
  float w = 0;
  if (p[21] > 0) {
    const V3 d = v - V3{p[18], p[19], p[20]};
    w = 1 - Smooth(0.7f * p[21], p[21], Len({d.x, d.y * 2.2f, d.z}));
  }
  motion = motion * (p[16] * (1 - w));
  float len = std::sqrt(motion.x * motion.x + motion.y * motion.y);
  // Caps the streak as a share of the height: p[17] = 0.05 at 896 rows allows 44.8 pixels, which
  // gives 14 taps below.
  const float longest = p[17] * height;
  if (len > longest) {
    motion = motion * (longest / len);
    len = longest;
  }
  const V4 here = target.At(qx, qy);
  // The alpha of -1 tells an unblurred pixel from a blurred one, which carries the target's alpha.
  if (len * p[16] < 0.75f) return {here[0], here[1], here[2], -1};
  const int taps = std::clamp(static_cast<int>(len / 3), 8, 20);
  const float jitter = StillNoise(pixel.x + 5.588237762451172f * (size[2] & 63),
                                  pixel.y + 5.588237762451172f * (size[2] & 63)) - 0.5f;
  V4 sum = here;
  float weights = 1;
  for (int i = 0; i < taps; ++i) {
    // Taps run from -0.5 to 0.5 along the motion, centred on the pixel; the jitter moves each one
    // only within its own interval.
    const float t = (i + 0.5f + jitter) / taps - 0.5f;
    V2 at = pixel + motion * t;
    at.x = Clamp(at.x, rect[0] + 0.5f, rect[2] - 0.5f);
    at.y = Clamp(at.y, rect[1] + 0.5f, rect[3] - 0.5f);
    // Taps clearly nearer than the pixel are left out, so a foreground object doesn't smear into
    // the background.
    const float weight = DepthAt(at.x, at.y) < 0.9f * z ? 0.0f : 1.0f;
    sum = Add(sum, Scale(target.Linear(at.x / tw, at.y / th), weight));
    weights += weight;
  }
  return {sum[0] / weights, sum[1] / weights, sum[2] / weights, here[3]};
}

V4 Model::BloomDown(i32 ix, i32 iy) const {
  const float u = (ix + 0.5f) / size[0], v = (iy + 0.5f) / size[1];
  const bool first = p[10] > 0.5f;
  const float white = first && p[9] > 0 ? 1 / p[9] : 1;
  // The first pass reads the target through the rectangle and scales it by 1 / p[9]; later ones
  // read the previous level from a, whose offsets are in its own texels.
  const auto tap = [&](float ox, float oy) {
    if (first) {
      const float x = (rect[0] + u * (rect[2] - rect[0])) / tw, y = (rect[1] + v * (rect[3] - rect[1])) / th;
      return Scale(target.Linear(x + ox / tw, y + oy / th), white);
    }
    return a.Linear(u + ox / a.w, v + oy / a.h);
  };
  const V4 A = tap(-2, -2), B = tap(0, -2), C = tap(2, -2), D = tap(-1, -1), E = tap(1, -1), F = tap(-2, 0),
           G = tap(0, 0), H = tap(2, 0), I = tap(-1, 1), J = tap(1, 1), K = tap(-2, 2), L = tap(0, 2), M = tap(2, 2);
  V4 colour;
  if (first) {
    const V4 groups[5] = {Scale(Add(Add(D, E), Add(I, J)), 0.25f), Scale(Add(Add(A, B), Add(F, G)), 0.25f),
                          Scale(Add(Add(B, C), Add(G, H)), 0.25f), Scale(Add(Add(F, G), Add(K, L)), 0.25f),
                          Scale(Add(Add(G, H), Add(L, M)), 0.25f)};
    V4 sum{};
    float weights = 0;
    for (int n = 0; n < 5; ++n) {
      // Dividing by 1 + luma holds back very bright groups, so a single hot texel doesn't dominate
      // the average and flicker.
      const float w = (n == 0 ? 0.5f : 0.125f) / (1 + Luma(groups[n]));
      sum = Add(sum, Scale(groups[n], w));
      weights += w;
    }
    colour = Scale(sum, 1 / weights);
    const float bright = std::max({colour[0], colour[1], colour[2]});
    const float knee = std::max(p[2], 0.0001f);
    // A soft threshold: with p[0] = 0.8 and p[2] = 0.2, a brightness of 0.8 gives s0 = 0.2 and
    // soft = 0.04 / 0.8 = 0.05, where a hard cut would give 0. Scaling all channels alike keeps
    // the hue.
    const float s0 = Clamp(bright - p[0] + knee, 0, 2 * knee);
    const float soft = s0 * s0 / (4 * knee);
    colour = Scale(colour, std::max(soft, bright - p[0]) / std::max(bright, 0.0001f));
  } else {
    // The weights add up to 1 (0.5 + 0.125 + 0.25 + 0.125), so later levels keep the brightness.
    colour = Add(Add(Scale(Add(Add(D, E), Add(I, J)), 0.125f), Scale(Add(Add(A, C), Add(K, M)), 0.03125f)),
                 Add(Scale(Add(Add(B, F), Add(H, L)), 0.0625f), Scale(G, 0.125f)));
  }
  return {colour[0], colour[1], colour[2], 1};
}

// A 3 x 3 tent over the smaller level a, with weights 4, 2 and 1 that add up to 16, is added to b
// by the factor p[11]. b is read by invocation, so it must have the output's size.
V4 Model::BloomUp(i32 ix, i32 iy) const {
  const float u = (ix + 0.5f) / size[0], v = (iy + 0.5f) / size[1];
  const float tx = 1.0f / a.w, ty = 1.0f / a.h;
  V4 tent = Scale(a.Linear(u, v), 4);
  tent =
      Add(tent,
          Scale(Add(Add(a.Linear(u - tx, v), a.Linear(u + tx, v)), Add(a.Linear(u, v - ty), a.Linear(u, v + ty))), 2));
  tent = Add(tent, Add(Add(a.Linear(u - tx, v - ty), a.Linear(u + tx, v - ty)),
                       Add(a.Linear(u - tx, v + ty), a.Linear(u + tx, v + ty))));
  tent = Scale(tent, 1.0f / 16);
  const V4 base = b.At(ix, iy);
  return {base[0] + tent[0] * p[11], base[1] + tent[1] * p[11], base[2] + tent[2] * p[11], 1};
}

// Works in the order deband, sharpen, bloom, highlight shoulder, saturation, contrast, tint and
// vignette, on colours scaled by 1 / p[9]; the last step takes that scale out again. The order
// matters, as each step reads what the one before left in col.
V4 Model::Grade(i32 ix, i32 iy, bool bloom) const {
  const i32 qx = rect[0] + ix, qy = rect[1] + iy;
  const V4 c = target.At(qx, qy);
  const float white = p[9] > 0 ? 1 / p[9] : 1;
  float col[3] = {c[0] * white, c[1] * white, c[2] * white};
  const auto load = [&](i32 x, i32 y) {
    return target.At(std::clamp(x, rect[0], rect[2] - 1), std::clamp(y, rect[1], rect[3] - 1));
  };
  if (p[18] > 0) {
    const float turn = StillNoise(static_cast<float>(qx), static_cast<float>(qy)) * 2 * kPi;
    const float reach = std::max(p[19], 1.0f) * (0.5f + 0.5f * StillNoise(qx + 17.0f, qy + 5.0f));
    float sum[3] = {};
    bool close = true;
    for (int k = 0; k < 4; ++k) {
      // Four neighbours a quarter turn apart, turned and spaced by noise. They are averaged in
      // only if all of them are within p[18] / 255 in all three channels, so real detail is left
      // alone.
      const float ang = turn + k * kPi / 2;
      const i32 ox = static_cast<i32>(std::floor(std::cos(ang) * reach + 0.5f));
      const i32 oy = static_cast<i32>(std::floor(std::sin(ang) * reach + 0.5f));
      const V4 nb = load(qx + ox, qy + oy);
      for (int ch = 0; ch < 3; ++ch) {
        close = close && std::fabs(nb[ch] * white - col[ch]) <= p[18] / 255;
        sum[ch] += nb[ch] * white;
      }
    }
    if (close) {
      for (int ch = 0; ch < 3; ++ch) col[ch] = (col[ch] + sum[ch]) * 0.2f;
    }
  }
  if (p[17] > 0) {
    const V4 ns[4] = {load(qx, qy - 1), load(qx - 1, qy), load(qx + 1, qy), load(qx, qy + 1)};
    for (int ch = 0; ch < 3; ++ch) {
      float four[4], sum = 0;
      const float mid = std::min(col[ch], 1.0f);
      float lo = mid, hi = mid;
      for (int k = 0; k < 4; ++k) {
        four[k] = std::min(ns[k][ch] * white, 1.0f);
        lo = std::min(lo, four[k]);
        hi = std::max(hi, four[k]);
        sum += four[k];
      }
      // Sharpening shrinks to none as the neighbourhood nears black or white, where it would
      // overshoot. The lobe is at most a fifth in size, so 1 + 4 * lobe stays at 0.2 or more.
      const float amount = std::sqrt(Clamp(std::min(lo, 1 - hi) / std::max(hi, 0.0001f), 0, 1));
      const float lobe = amount * (-1 / Mix(8, 5, Clamp(p[17], 0, 1)));
      const float sharp = (mid + lobe * sum) / (1 + 4 * lobe);
      // Adds only the change from sharpening, so whatever a colour had above the clamp to 1
      // survives.
      col[ch] = std::max(col[ch] - mid + sharp, 0.0f);
    }
  }
  const float rw = static_cast<float>(rect[2] - rect[0]), rh = static_cast<float>(rect[3] - rect[1]);
  const float u = (ix + 0.5f) / rw, v = (iy + 0.5f) / rh;
  if (bloom) {
    const V4 add = a.Linear(u, v);
    for (int ch = 0; ch < 3; ++ch) col[ch] += add[ch] * p[1];
  }
  if (p[12] > 0) {
    for (float& x : col) {
      const float over = std::max(x - 0.6f, 0.0f);
      // Values over 0.6 bend towards 1 without reaching it: 1 becomes 0.6 + 0.632 * 0.4 = 0.853.
      const float soft = 0.6f + (1 - std::exp(-over / 0.4f)) * 0.4f;
      x = Mix(x, x < 0.6f ? x : soft, p[12]);
    }
  }
  const float luma = 0.2126f * col[0] + 0.7152f * col[1] + 0.0722f * col[2];
  const float warm[3] = {1 + p[16], 1, 1 - p[16]};
  const float dx = u - 0.5f, dy = (v - 0.5f) * (rh / rw);
  const float vignette = 1 - p[15] * Smooth(0.25f, 0.75f, (dx * dx + dy * dy) * 2.2f);
  // Half an 8-bit step either way, which breaks up the bands that rounding would leave.
  const float noise = (StillNoise(static_cast<float>(qx), static_cast<float>(qy)) - 0.5f) / 255;
  V4 out{0, 0, 0, c[3]};
  for (int ch = 0; ch < 3; ++ch) {
    float x = Mix(luma, col[ch], p[14]);
    x = (x - 0.45f) * p[13] + 0.45f;
    x *= warm[ch] * vignette;
    out[ch] = Clamp(x / white + noise, 0, 1);
  }
  return out;
}

// Takes target coordinates, unlike the passes that add the rectangle's origin themselves.
V4 Model::SceneDepth(i32 qx, i32 qy) const { return {DepthAt(qx + 0.5f, qy + 0.5f), p[0] / 1024, p[1], 1}; }

V4 Model::DepthOfField(i32 ix, i32 iy) const {
  const i32 qx = rect[0] + ix, qy = rect[1] + iy;
  const float height = static_cast<float>(rect[3] - rect[1]);
  float focus = p[6];
  if (focus <= 0) {
    const float cx = (rect[0] + rect[2]) * 0.5f, cy = (rect[1] + rect[3]) * 0.5f, o = 0.06f * height;
    // Without a given distance, focus goes to the nearest of five points, the centre and a cross
    // 6% of the height around it, so a small gap at the centre doesn't throw it off.
    focus =
        std::min({DepthAt(cx, cy), DepthAt(cx + o, cy), DepthAt(cx - o, cy), DepthAt(cx, cy + o), DepthAt(cx, cy - o)});
    focus = Clamp(focus, 1, 200);
  }
  const float largest = p[5] * height;
  const auto blur_at = [&](float z) {
    const float zc = std::min(z, 10000.0f);
    // Blur radius in pixels: with p[4] = 1, focus 5 and z = 10, it is half the largest.
    return largest * Clamp(p[4] * std::fabs(zc - focus) / std::max(zc, 0.3f), 0, 1);
  };
  const V2 pixel{qx + 0.5f, qy + 0.5f};
  const float z = DepthAt(pixel.x, pixel.y);
  const float blur = blur_at(z);
  const V4 here = target.At(qx, qy);
  if (blur < 0.6f) return {here[0], here[1], here[2], -1};
  const float turn = StillNoise(pixel.x, pixel.y) * 2 * kPi;
  V4 sum = here;
  float weights = 1;
  for (int i = 0; i < 24; ++i) {
    // The square root spaces the taps evenly by area, and the fixed turn of about 137.5 degrees
    // keeps them from lining up.
    const float r = std::sqrt((i + 0.5f) / 24);
    const float angle = i * 2.399963140487671f + turn;
    V2 at = pixel + V2{std::cos(angle), std::sin(angle)} * (r * blur);
    at.x = Clamp(at.x, rect[0] + 0.5f, rect[2] - 0.5f);
    at.y = Clamp(at.y, rect[1] + 0.5f, rect[3] - 0.5f);
    const float tz = DepthAt(at.x, at.y);
    // A tap counts if its blur reaches back to this pixel, with a soft edge one pixel wide. Nearer
    // taps count with at least this pixel's blur; farther ones rely on their own, so a sharp
    // background doesn't bleed in.
    const float w = Clamp(std::max(blur_at(tz), tz < z ? blur : 0.0f) - r * blur + 1, 0, 1);
    sum = Add(sum, Scale(target.Linear(at.x / tw, at.y / th), w));
    weights += w;
  }
  return {sum[0] / weights, sum[1] / weights, sum[2] / weights, here[3]};
}

V4 Model::ReflectTrace(i32 ix, i32 iy) const {
  const float div = static_cast<float>(std::max(size[3], 1));
  const V2 pixel{rect[0] + (ix + 0.5f) * div, rect[1] + (iy + 0.5f) * div};
  const i32 sx = std::clamp<i32>(static_cast<i32>(std::floor(pixel.x)), rect[0], rect[2] - 1);
  const i32 sy = std::clamp<i32>(static_cast<i32>(std::floor(pixel.y)), rect[1], rect[3] - 1);
  // Only pixels with stencil bit 2 reflect; others return weight 0, which ReflectApply treats as
  // no reflection.
  if ((stencil[static_cast<u64>(sy) * tw + static_cast<u32>(sx)] & 2) == 0) return {0, 0, 0, 0};
  const float z = DepthAt(pixel.x, pixel.y);
  if (z > p[6]) return {0, 0, 0, 0};
  const V3 c = ViewPos(pixel, z);
  const V3 n = Normal(pixel, c, std::max(p[13] * std::max(p[15], 1.0f), 1.0f));
  const V3 v = Norm(c);
  const V3 r = v - n * (2 * Dot(n, v));
  const float fresnel = p[12] + (1 - p[12]) * std::pow(1 - Clamp(-Dot(v, n), 0, 1), 5.0f);
  if (p[14] > 2.5f) return {n.x * 0.5f + 0.5f, n.y * 0.5f + 0.5f, n.z * 0.5f + 0.5f, 1};
  // Rays that come back towards the eye would need surfaces the picture doesn't show, so they fade
  // out and end here at r.z <= 0.
  const float away = Smooth(0, 0.2f, r.z);
  if (away == 0) return {0, 0, 0, 0};
  const int steps = div > 1 ? 24 : 40;
  const float jitter = StillNoise(static_cast<float>(ix), static_cast<float>(iy));
  float previous = 0.15f, t = 0.15f;
  bool hit = false;
  for (int i = 1; i <= steps; ++i) {
    const float f = (i - 0.5f + jitter) / steps;
    // Squaring f puts short steps near the surface and long ones far off: with p[10] = 4, f = 0.5
    // gives t = 1.15.
    t = 0.15f + p[10] * f * f;
    const V3 point = c + r * t;
    if (point.z < 0.2f) break;
    const V2 pp = ToPixel(point);
    if (!InRect(pp)) break;
    const float behind = point.z - DepthAt(pp.x, pp.y);
    // The point must be behind the scene, but by no more than an assumed thickness that grows with
    // distance and step length; otherwise the ray is taken to pass behind the object.
    if (behind > 0 && behind < std::max(0.3f, 0.06f * point.z + (t - previous))) {
      float lo = previous, hi = t;
      // Bisection narrows the step to 1/128 of its length. hi stays on the side behind the
      // surface, so it is the hit.
      for (int k = 0; k < 7; ++k) {
        const float mid = (lo + hi) * 0.5f;
        const V3 pm = c + r * mid;
        const V2 mp = ToPixel(pm);
        if (pm.z - DepthAt(mp.x, mp.y) > 0) {
          hi = mid;
        } else {
          lo = mid;
        }
      }
      t = hi;
      hit = true;
      break;
    }
    previous = t;
  }
  if (!hit) return {0, 0, 0, 0};
  const V2 hp = ToPixel(c + r * t);
  const float w = static_cast<float>(rect[2] - rect[0]), h = static_cast<float>(rect[3] - rect[1]);
  // Distance to the closest edge as a share of the rectangle; reflections fade over the last 8%,
  // where the picture ends.
  const float side = std::min({(hp.x - rect[0]) / w, (rect[2] - hp.x) / w, (hp.y - rect[1]) / h, (rect[3] - hp.y) / h});
  const float weight = away * fresnel * Smooth(0, 0.08f, side) * (1 - Smooth(0.6f * p[10], p[10], t)) *
                       (1 - Smooth(0.6f * p[6], p[6], z)) * p[11];
  const V4 colour = target.Linear(hp.x / tw, hp.y / th);
  return {colour[0], colour[1], colour[2], weight};
}

V4 Model::ReflectApply(i32 ix, i32 iy) const {
  const i32 qx = rect[0] + ix, qy = rect[1] + iy;
  const V4 t = target.At(qx, qy);
  const auto marked = [&](i32 x, i32 y) {
    x = std::clamp(x, rect[0], rect[2] - 1);
    y = std::clamp(y, rect[1], rect[3] - 1);
    return (stencil[static_cast<u64>(y) * tw + static_cast<u32>(x)] & 2) != 0;
  };
  if (!marked(qx, qy)) return t;
  const int div = std::max(size[3], 1);
  V4 sum{};
  float weights = 0;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const float w = (dx == 0 ? 2.0f : 1.0f) * (dy == 0 ? 2.0f : 1.0f);
      V4 s;
      if (div > 1) {
        s = a.Linear(((ix + 0.5f) / div + dx) / a.w, ((iy + 0.5f) / div + dy) / a.h);
      } else {
        // At full size the taps are single texels, so unmarked neighbours are skipped and don't
        // thin out the average at the edge of a marked area.
        if ((dx != 0 || dy != 0) && !marked(qx + dx, qy + dy)) continue;
        s = a.At(ix + dx, iy + dy);
      }
      // Colours are weighted by their own alpha, so misses don't darken the result. If only the
      // centre hit, with weight 0.8, the blend is 4 * 0.8 / 16 = 0.2 while dividing by the summed
      // alpha gives its colour back in full.
      sum = Add(sum, Scale({s[0] * s[3], s[1] * s[3], s[2] * s[3], s[3]}, w));
      weights += w;
    }
  }
  if (weights == 0) return t;
  const float w = Clamp(sum[3] / weights, 0, 1);
  if (w <= 0.001f) return t;
  const float alpha = std::max(sum[3], 0.0001f);
  return {Mix(t[0], sum[0] / alpha, w), Mix(t[1], sum[1] / alpha, w), Mix(t[2], sum[2] / alpha, w), t[3]};
}

}  // namespace ps2gpu::testing::fx
