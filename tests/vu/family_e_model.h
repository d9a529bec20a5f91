// A scalar model of what the family-E VU1 microprogram (program 33) computes, written from what
// is known of it rather than from its microcode: the set-up's data-memory results (C = A after B into
// qwords 8-11, the point-light header and colours copied, the four point-light positions less b3
// turned by B's rotation part with its off-diagonal signs flipped) and per vertex the output slot
// (the integer qword (0, 128, 0, 128), the projected position with four fraction bits and the ADC
// word from the window and depth flags of the last three vertices and the hide value), the
// flagged count that decides the strip kick. One lane at a time in float under the VU's
// floating-point mode (the caller sets it: a product beyond the largest finite value then gives
// it), for finite batches.
#pragma once

#include <cmath>
#include <vector>

#include "tests/vu/family_a_kit.h"

namespace zo2zori::testing::family_e {

using family_a::Quad;
using family_a::Reciprocal;
using vu::Bits;
using vu::Float;

inline float F(u32 bits) { return Float(bits); }

// r0·v.x + r1·v.y + r2·v.z + r3·v.w, each lane as the ACC chain rounds it.
inline Quad Apply(const Quad* r, const Quad& v) {
  Quad out;
  for (u32 l = 0; l < 4; ++l) {
    float acc = F(r[0].w[l]) * F(v.w[0]);
    acc = acc + F(r[1].w[l]) * F(v.w[1]);
    acc = acc + F(r[2].w[l]) * F(v.w[2]);
    out.w[l] = Bits(acc + F(r[3].w[l]) * F(v.w[3]));
  }
  return out;
}

// A lane as CLIP sees it: its magnitude, 0 for a zero or denormal, the largest finite value for an
// infinity or NaN pattern.
inline u32 Magnitude(u32 bits) {
  const u32 m = bits & 0x7FFFFFFFu;
  if ((m >> 23) == 0) return 0;
  if ((m >> 23) == 255) return 0x7F7FFFFFu;
  return m;
}

// FTOI4 of a finite lane.
inline u32 Ftoi4(float v) { return family_a::ToInt(v, 16.0f); }

struct Result {
  Quad c[4];          // qwords 8-11
  Quad turned[4];     // qwords 0x4A-0x4D
  std::vector<Quad> third;  // per vertex the third qword of its slot
  std::vector<bool> flagged;
  bool strip_kicked = false;
};

// fixed: data qwords 0-0x48 as the caller laid them; input: TOP+0 (the tag) and the vertices'
// positions.
inline Result Model(const Quad* fixed, const Quad& tag, const std::vector<Quad>& positions) {
  Result r;
  const Quad* a = fixed;
  const Quad* b = fixed + 4;
  for (u32 i = 0; i < 4; ++i) r.c[i] = Apply(a, b[i]);
  // B's rotation part, off-diagonal signs flipped: vf10-vf12.
  Quad rot[3] = {b[0], b[1], b[2]};
  for (u32 i = 0; i < 3; ++i) {
    for (u32 l = 0; l < 3; ++l) {
      if (l != i) rot[i].w[l] = Bits(0.0f - F(b[i].w[l]));
    }
  }
  for (u32 i = 0; i < 4; ++i) {
    Quad o = fixed[0x41 + i];
    for (u32 l = 0; l < 3; ++l) o.w[l] = Bits(F(o.w[l]) - F(b[3].w[l]));
    for (u32 l = 0; l < 3; ++l) {
      float acc = F(rot[0].w[l]) * F(o.w[0]);
      acc = acc + F(rot[1].w[l]) * F(o.w[1]);
      r.turned[i].w[l] = Bits(acc + F(rot[2].w[l]) * F(o.w[2]));
    }
    r.turned[i].w[3] = o.w[3];
  }
  const u32 n = tag.w[0] & 0x7FFF;
  const u32 hide = tag.w[3] & 0xFFFF;
  bool f1 = false, f2 = false;  // the flags of the two vertices before
  u32 count = 0;
  for (u32 k = 0; k < n; ++k) {
    const Quad h = Apply(r.c, positions[k]);
    const float q = Reciprocal(F(h.w[3]));
    float s[4];
    for (u32 l = 0; l < 4; ++l) s[l] = F(h.w[l]) * q;
    const float d[3] = {s[0] - 2048.0f, s[1] - 2048.0f, s[2] - 0.0f};
    const u32 bound = Magnitude(Bits(2047.0f));
    const bool out_x = Magnitude(Bits(d[0])) > bound, out_y = Magnitude(Bits(d[1])) > bound;
    const bool below = Magnitude(Bits(d[2])) > 0 && (Bits(d[2]) >> 31) != 0;
    const bool flag = out_x || out_y || below;
    const u32 any = (flag || f1 || f2 ? 1u : 0u) | hide;
    const u32 adc = ((any + 0x7FFF) & 0xFFFF) & 0x8000;
    r.third.push_back(Quad{{Ftoi4(s[0]), Ftoi4(s[1]), Ftoi4(s[2]), (Ftoi4(s[3]) & 0xFFFF) | adc}});
    r.flagged.push_back(flag);
    count += flag ? 1 : 0;
    f2 = f1, f1 = flag;
  }
  r.strip_kicked = count < n;
  return r;
}

}  // namespace zo2zori::testing::family_e
