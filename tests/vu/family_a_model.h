// A scalar model of what a family-A batch computes, written from its formulas rather than from its
// microcode: the product C = A·B, each vertex's C·p, its divide by w, the window test, the ADC
// rule, the kick rule, and the words the GIF receives. It computes one lane at a time in float,
// under the VU's floating-point mode (the caller sets it), for batches of finite values.
#pragma once

#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include "tests/vu/family_a_kit.h"

namespace zo2zori::testing::family_a {

struct Model {
  std::vector<u32> gif;       // the words XGKICK hands on, in order
  std::vector<Quad> records;  // per vertex: STQ, RGBA, XYZF as the batch leaves them in data memory
  std::vector<bool> fails, adc;
  bool drawn = false;
};

inline float F(u32 bits) { return std::bit_cast<float>(bits); }

// m applied to v: m0·v.x + m1·v.y + m2·v.z + m3·v.w, each product and each sum rounded.
inline Quad Apply(const Quad m[4], const Quad& v) {
  Quad r;
  for (int l = 0; l < 4; ++l) {
    float acc = F(m[0].w[l]) * F(v.w[0]);
    acc = acc + F(m[1].w[l]) * F(v.w[1]);
    acc = acc + F(m[2].w[l]) * F(v.w[2]);
    acc = acc + F(m[3].w[l]) * F(v.w[3]);
    r.w[l] = Bits(acc);
  }
  return r;
}

// 1 / w: a zero w gives the largest finite value with w's sign.
inline u32 Reciprocal(u32 w) {
  if ((w & 0x7F800000u) == 0) return (w & 0x80000000u) | 0x7F7FFFFFu;
  return Bits(1.0f / F(w));
}

// The words of the GIF packet at qword a: tags and their data up to the tag with EOP.
inline void Packet(const Vu& vu, u32 a, std::vector<u32>* out) {
  for (;;) {
    const u32* tag = const_cast<Vu&>(vu).Quad(a);
    Quad t;
    std::memcpy(t.w, tag, 16);
    const u32 qwords = 1 + PayloadOf(t);
    for (u32 i = 0; i < qwords; ++i) {
      const u32* q = const_cast<Vu&>(vu).Quad(a + i);
      out->insert(out->end(), q, q + 4);
    }
    a += qwords;
    if (t.w[0] & 0x8000u) return;
  }
}

// The batch laid out in vu (Lay), as the program leaves it: packets kicked and records written.
inline Model RunModel(const Vu& vu, const Batch& b) {
  Model m;
  Quad c[4];
  for (int j = 0; j < 4; ++j) c[j] = Apply(b.a, b.b[j]);
  const size_t n = b.vertices.size();
  std::vector<Quad> stq(n), rgba(n), xyzf(n);
  for (size_t k = 0; k < n; ++k) {
    const Vertex& v = b.vertices[k];
    const Quad p = Apply(c, v.position);
    const float q = F(Reciprocal(p.w[3]));
    const float x = F(p.w[0]) * q, y = F(p.w[1]) * q, z = F(p.w[2]) * q;
    stq[k] = Quad{{Bits(F(v.st.w[0]) * q), Bits(F(v.st.w[1]) * q), Bits(F(v.st.w[2]) * q), b.vf29.w[3]}};
    for (int l = 0; l < 4; ++l) rgba[k].w[l] = ToInt(F(v.colour.w[l]), 1.0f);
    xyzf[k] = Quad{{ToInt(x, 16.0f), ToInt(y, 16.0f), ToInt(z, 16.0f), ToInt(0.0f + 255.0f, 16.0f) & 0xFFFF}};
    // The window: x and y within 2047 of 2048, z not below 0.
    const float dx = x - 2048.0f, dy = y - 2048.0f, dz = z - 0.0f;
    m.fails.push_back(std::fabs(dx) > 2047.0f || std::fabs(dy) > 2047.0f || dz < 0.0f);
  }
  const bool first_vertex_flag = (b.header.w[3] & 1) != 0;
  const bool f = n != 0 && first_vertex_flag && m.fails[0];
  int failing = n != 0 && m.fails[0] ? 1 : 0;
  for (size_t k = 0; k < n; ++k) {
    failing += m.fails[k] ? 1 : 0;
    const bool adc = m.fails[k] || (k >= 1 && m.fails[k - 1]) || (k >= 2 && m.fails[k - 2]) || f;
    m.adc.push_back(adc);
    if (adc) xyzf[k].w[3] |= 0x8000u;
  }
  m.drawn = failing < static_cast<int>(n);
  Packet(vu, 21, &m.gif);
  Packet(vu, b.top + 0x100, &m.gif);
  for (size_t k = 0; k < n; ++k) {
    m.records.push_back(stq[k]);
    m.records.push_back(rgba[k]);
    m.records.push_back(xyzf[k]);
  }
  if (m.drawn) {
    m.gif.insert(m.gif.end(), b.header.w, b.header.w + 4);
    for (const Quad& q : m.records) m.gif.insert(m.gif.end(), q.w, q.w + 4);
  }
  return m;
}

}  // namespace zo2zori::testing::family_a
