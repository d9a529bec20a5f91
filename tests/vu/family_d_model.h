// A scalar model of what the family-D VU1 microprogram computes, written from what is known of
// it rather than from its microcode: the window the set-up picks (qwords 12-13 unless every x and y
// bound of both is 0 or below and both w bounds 1 or below, then qwords 14-15), and per vertex
// the three output qwords (texture times 1/w, the lit, scaled and clamped colour as integers, the
// projected position with four fraction bits and the ADC word) after the header copy. One lane at
// a time in float under the VU's floating-point mode (the caller sets it: a product beyond the
// largest finite value then gives it), for finite batches.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/vu/family_a_kit.h"

namespace zo2zori::testing::family_d {

using family_a::Quad;
using family_a::Reciprocal;
using family_a::ToInt;
using vu::Bits;
using vu::Float;

inline float F(u32 bits) { return Float(bits); }

struct Vertex {
  Quad position, normal, texture;
};

// The constant area (qwords 0-15) and one batch at TOP.
struct Batch {
  Quad constants[16];
  u32 top = 0;
  Quad header[6];  // TOP+0 ... TOP+5, the last the vertex tag (its NLOOP the count)
  std::vector<Vertex> vertices;
};

// vf01·x + vf02·y + vf03·z + vf04·w as the ACC chain rounds it, lane by lane.
inline float Chain(const Quad* rows, u32 lane, const float* v, int terms) {
  float acc = F(rows[0].w[lane]) * v[0];
  for (int i = 1; i < terms; ++i) acc = acc + F(rows[i].w[lane]) * v[i];
  return acc;
}

// Whether the set-up keeps qwords 12-13 as the window: some sign flag of 0 - x, 0 - y or 1 - w of
// either is set.
inline bool KeepsFirstWindow(const Quad constants[16]) {
  for (const int q : {12, 13}) {
    if (std::signbit(0.0f - F(constants[q].w[0])) || std::signbit(0.0f - F(constants[q].w[1])) ||
        std::signbit(1.0f - F(constants[q].w[3]))) {
      return true;
    }
  }
  return false;
}

// The output packet at TOP+250: the six header qwords, then three qwords per vertex. constants:
// what the last program-0 run loaded (a program-1 batch uses those, not data memory's).
inline std::vector<Quad> Packet(const Quad constants[16], const Batch& b) {
  std::vector<Quad> out(b.header, b.header + 6);
  const bool first = KeepsFirstWindow(constants);
  const Quad& lower = constants[first ? 12 : 14];
  const Quad& upper = constants[first ? 13 : 15];
  const Quad* position = constants;      // qwords 0-3
  const Quad* light = constants + 4;     // 4-6
  const Quad& scale = constants[7];
  const Quad* colour = constants + 8;    // 8-11
  bool outside[3] = {false, false, false};  // vertices n-2, n-1, n
  const u32 n = b.header[5].w[0] & 0x7FFF;
  for (u32 k = 0; k < n; ++k) {
    const Vertex& v = b.vertices[k];
    const float p[4] = {F(v.position.w[0]), F(v.position.w[1]), F(v.position.w[2]), F(v.position.w[3])};
    const float nrm[3] = {F(v.normal.w[0]), F(v.normal.w[1]), F(v.normal.w[2])};
    float h[4], l[3], c[4];
    for (u32 i = 0; i < 4; ++i) h[i] = Chain(position, i, p, 4);
    for (u32 i = 0; i < 3; ++i) {
      const float intensity = Chain(light, i, nrm, 3);
      l[i] = intensity > 0.0f ? intensity : 0.0f;
    }
    const float lit[4] = {l[0], l[1], l[2], 1.0f};
    for (u32 i = 0; i < 3; ++i) c[i] = Chain(colour, i, lit, 4);
    c[3] = 1.0f;
    const float q = Reciprocal(h[3]);
    Quad st, rgba, xyz;
    for (u32 i = 0; i < 4; ++i) {
      st.w[i] = Bits(F(v.texture.w[i]) * q);
      const float scaled = c[i] * F(scale.w[i]);
      rgba.w[i] = ToInt(scaled < 255.0f ? scaled : 255.0f, 1.0f);
    }
    const float s[3] = {h[0] * q, h[1] * q, h[2] * q};
    for (u32 i = 0; i < 3; ++i) xyz.w[i] = ToInt(s[i], 16.0f);
    const bool in = std::signbit(F(lower.w[0]) - s[0]) && std::signbit(F(lower.w[1]) - s[1]) &&
                    std::signbit(F(lower.w[3]) - h[3]) && std::signbit(s[0] - F(upper.w[0])) &&
                    std::signbit(s[1] - F(upper.w[1])) && std::signbit(h[3] - F(upper.w[3]));
    outside[0] = outside[1], outside[1] = outside[2], outside[2] = !in;
    xyz.w[3] = outside[0] || outside[1] || outside[2] ? 0xFF7FFFFFu : ToInt(h[3], 16.0f);
    out.push_back(st);
    out.push_back(rgba);
    out.push_back(xyz);
  }
  return out;
}

}  // namespace zo2zori::testing::family_d
