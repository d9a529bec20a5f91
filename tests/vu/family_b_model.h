// A scalar model of what the family-B VU1 microprogram computes, written from what is known of
// it rather than from its microcode: the state the set-up and the batch prologue hand to the vertex
// loop (the composite matrix P = A·B, vertex 0 transformed, divided and judged, the constants, the
// loop's counters and pointers), and what a batch leaves (each vertex's out flag from the window
// 1..4095 and the depth test, the ADC rule over the last three flags and VI10, the rule of the
// second kick, the output records with their stale texture slots, the packets kicked, the
// registers at the end). One lane at a time in float, under the VU's floating-point mode (the
// caller sets it), for batches of finite values.
#pragma once

#include <cstring>
#include <vector>

#include "tests/vu/family_a_model.h"
#include "tests/vu/family_b_kit.h"

namespace zo2zori::testing::family_b {

// A lane as CLIP and DIV see it: its magnitude, 0 for a zero or denormal, the largest finite
// value for an infinity or NaN pattern.
inline u32 Magnitude(u32 bits) {
  const u32 m = bits & 0x7FFFFFFFu;
  if ((m >> 23) == 0) return 0;
  if ((m >> 23) == 255) return 0x7F7FFFFFu;
  return m;
}

// CLIPw.xyz v against w: bit 0 +x, 1 -x, 2 +y, 3 -y, 4 +z, 5 -z.
inline u32 Judge(const Quad& v, u32 w) {
  u32 j = 0;
  for (u32 l = 0; l < 3; ++l) {
    if (Magnitude(v.w[l]) > Magnitude(w)) j |= 1u << (2 * l + (v.w[l] >> 31));
  }
  return j;
}

inline Quad Sum(const Quad& a, const Quad& b) {
  Quad r;
  for (int l = 0; l < 4; ++l) r.w[l] = Bits(F(a.w[l]) + F(b.w[l]));
  return r;
}
inline Quad Scaled(const Quad& a, u32 by) {
  Quad r;
  for (int l = 0; l < 4; ++l) r.w[l] = Bits(F(a.w[l]) * F(by));
  return r;
}

// The state at 0x31D8, the loop's start, that the set-up and the prologue hand over.
struct HandOver {
  Quad p[4];                    // VF01-VF04
  Quad vf25, vf26, vf28, vf30, vf31, vf22, vf12, acc;
  u32 q = 0, clip = 0;
  u32 vi[16] = {};              // VI01-VI13 (VI04, VI14, VI15 unset)
};

// From the batch laid out in data memory and, for a batch that continues a chain (setup false),
// the composite matrix in VF01-VF04 and B's columns in VF05-VF07 that the unit holds; old_vf30 is
// VF30 before the run (its w lane stays).
inline HandOver ModelHandOver(const Batch& b, bool setup, const Quad found_p[4], const Quad found_b[3],
                              const Quad& old_vf30) {
  HandOver h;
  Quad cols[3];
  for (int c = 0; c < 4; ++c) h.p[c] = setup ? Apply(b.a, b.b[c]) : found_p[c];
  for (int c = 0; c < 3; ++c) cols[c] = setup ? b.b[c] : found_b[c];
  const Vertex& v0 = b.vertices.at(0);
  h.vf31 = Apply(h.p, v0.position);
  h.q = Reciprocal(h.vf31.w[3]);
  h.vf30 = old_vf30;
  for (int l = 0; l < 3; ++l) {
    const float centre = l == 2 ? 0.0f : 2048.0f;
    h.vf30.w[l] = Bits(F(h.vf31.w[l]) * F(h.q) - centre);
  }
  h.clip = Judge(h.vf30, Bits(2047.0f)) << 6 | Judge(h.vf30, 0);
  // B0·n.x + B1·n.y, then + B2·n.z, negative lanes made 0 (a MAX keeps -0 against +0).
  const Quad& n = v0.second;
  for (int l = 0; l < 4; ++l) {
    const float partial = F(cols[0].w[l]) * F(n.w[0]) + F(cols[1].w[l]) * F(n.w[1]);
    h.acc.w[l] = Bits(partial);
    const u32 sum = Bits(partial + F(cols[2].w[l]) * F(n.w[2]));
    h.vf22.w[l] = (sum >> 31) != 0 && (sum & 0x7FFFFFFFu) != 0 ? 0u : sum;
  }
  h.vf25 = b.vertices.size() > 1 ? b.vertices[1].position : Quad{};
  h.vf26 = n;
  h.vf28 = v0.colour;
  h.vf12 = b.caller[4];
  const u32 count = b.header.w[0] & 0x7FFF;
  h.vi[2] = b.header.w[0] & 0xFFFF;
  h.vi[3] = 0x8000;
  h.vi[5] = b.top & 0xFFFF;
  h.vi[7] = (b.top + 5) & 0xFFFF;
  h.vi[10] = b.header.w[3] & 0xFFFF;
  h.vi[11] = (count - 2) & 0xFFFF;
  h.vi[12] = (b.top + 0x104) & 0xFFFF;
  h.vi[13] = count;
  return h;
}

// What a batch of n >= 3 vertices leaves.
struct BatchResult {
  std::vector<bool> out, adc;
  bool drawn = false;
  std::vector<u32> gif;        // the words the two kicks hand on, in order
  std::vector<Quad> records;   // TOP+0x107 on: three qwords a vertex, as data memory holds them after
  Quad fill;                   // TOP+0x105
  Quad vf20, vf21, vf25, vf27, vf28, vf29, vf31, acc;
  u32 q = 0;
  u32 vi[16] = {};             // VI01, VI02, VI04-VI09, VI11-VI13
  u64 pairs_from_loop = 0;     // pairs from 0x31D8 to the end (0x3438)
};

// From the batch laid out in data memory (before the run), the composite matrix the loop uses, and
// what the previous run left in VF20, VF27 and VF29 (the batch's own fields).
inline BatchResult ModelBatch(const Vu& vu, const Batch& b, const Quad p[4]) {
  BatchResult m;
  const size_t n = b.vertices.size();
  const u32 vi10 = b.header.w[3] & 0xFFFF;
  std::vector<Quad> projected(n), colour(n);
  std::vector<u32> q(n);
  for (size_t k = 0; k < n; ++k) {
    const Vertex& v = b.vertices[k];
    const Quad c = Apply(p, v.position);
    q[k] = Reciprocal(c.w[3]);
    Quad d;
    for (int l = 0; l < 3; ++l) projected[k].w[l] = Bits(F(c.w[l]) * F(q[k]));
    projected[k].w[3] = Bits(0.0f + 255.0f);
    for (int l = 0; l < 3; ++l) d.w[l] = Bits(F(projected[k].w[l]) - (l == 2 ? 0.0f : 2048.0f));
    const u32 clip = Judge(d, Bits(2047.0f)) << 6 | Judge(d, 0);
    m.out.push_back((clip & 0x3E0) != 0);
    for (int l = 0; l < 4; ++l) colour[k].w[l] = ToInt(F(v.colour.w[l]), 1.0f);
  }
  const auto c = [&](long j) -> u32 { return m.out[static_cast<size_t>(j < 0 ? 0 : j)] ? 1u : 0u; };
  std::vector<u32> f(n);
  for (size_t k = 0; k < n; ++k) {
    const long j = static_cast<long>(k);
    f[k] = c(j - 2) | c(j - 1) | c(j);
    if (k + 2 >= n) f[k] |= vi10;
    m.adc.push_back((((f[k] + 0x7FFF) & 0xFFFF) & 0x8000) != 0);
  }
  u32 count = m.out[0] ? 1 : 0;
  for (size_t k = 0; k < n; ++k) count += c(static_cast<long>(k));
  const u32 vi6 = (count - static_cast<u32>(n)) & 0xFFFF;
  m.drawn = (vi6 & 0x8000) != 0;
  // The records: colour and position of every vertex but the last when its packet is skipped;
  // the texture slot of the last three only.
  const u32 at = b.top + 0x107;
  for (size_t k = 0; k < n; ++k) {
    Quad st, rgba, xyzf;
    std::memcpy(st.w, const_cast<Vu&>(vu).Quad(at + 3 * static_cast<u32>(k)), 16);
    std::memcpy(rgba.w, const_cast<Vu&>(vu).Quad(at + 3 * static_cast<u32>(k) + 1), 16);
    std::memcpy(xyzf.w, const_cast<Vu&>(vu).Quad(at + 3 * static_cast<u32>(k) + 2), 16);
    const bool stored = k + 1 < n || m.drawn;
    if (stored) {
      rgba = colour[k];
      for (int l = 0; l < 3; ++l) xyzf.w[l] = ToInt(F(projected[k].w[l]), 16.0f);
      xyzf.w[3] = (ToInt(255.0f, 16.0f) & 0xFFFF) | (m.adc[k] ? 0x8000u : 0u);
    }
    if (k + 3 == n) st = b.vf29;
    if (k + 2 == n)
      st = Quad{{Bits(F(b.vf27.w[0]) * F(q[k])), Bits(F(b.vf27.w[1]) * F(q[k])), Bits(F(b.vf27.w[2]) * F(q[k])),
                 b.vf29.w[3]}};
    const Quad& own = b.vertices[k].st;
    if (k + 1 == n)
      st = Quad{{Bits(F(own.w[0]) * F(q[k])), Bits(F(own.w[1]) * F(q[k])), Bits(F(own.w[2]) * F(q[k])), b.vf29.w[3]}};
    m.records.push_back(st), m.records.push_back(rgba), m.records.push_back(xyzf);
  }
  m.fill = b.vf20;
  Packet(vu, b.top + 0x100, &m.gif);
  if (m.drawn) {
    m.gif.insert(m.gif.end(), b.header.w, b.header.w + 4);
    for (const Quad& r : m.records) m.gif.insert(m.gif.end(), r.w, r.w + 4);
  }
  const size_t last = n - 1;
  m.vf20 = colour[last];
  for (int l = 0; l < 4; ++l) m.vf21.w[l] = ToInt(F(projected[last].w[l]), 16.0f);
  m.vf25 = b.header;
  m.vf27 = b.vertices[last].st;
  m.vf28 = b.vertices[last].colour;
  m.vf29 = m.records[3 * last];
  m.vf31 = projected[last];
  const Quad& pos = b.vertices[last].position;
  for (int l = 0; l < 4; ++l) {
    m.acc.w[l] = Bits(F(p[0].w[l]) * F(pos.w[0]) + F(p[1].w[l]) * F(pos.w[1]) + F(p[2].w[l]) * F(pos.w[2]));
  }
  m.q = q[last];
  m.vi[1] = c(static_cast<long>(last));
  m.vi[2] = m.drawn ? m.records[3 * last + 2].w[3] : m.records[3 * last - 1].w[3];
  m.vi[4] = (b.top + 0x100) & 0xFFFF;
  m.vi[5] = (b.top + 0x106) & 0xFFFF;
  m.vi[6] = vi6;
  m.vi[7] = (b.top + 4 * static_cast<u32>(n) + 1) & 0xFFFF;
  m.vi[8] = c(static_cast<long>(n) - 2);
  m.vi[9] = m.drawn ? (m.adc[last] ? 0x8000u : 0u) : (f[last] + 0x7FFF) & 0xFFFF;
  m.vi[11] = 0;
  m.vi[12] = (b.top + 0x107 + 3 * static_cast<u32>(last)) & 0xFFFF;
  m.vi[13] = static_cast<u32>(n);
  m.pairs_from_loop = 19 * (n - 2) + (m.drawn ? 55 : 47) + 2;
  return m;
}

}  // namespace zo2zori::testing::family_b
