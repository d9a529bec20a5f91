// A scalar model of what the family-C VU1 microcode (programs 6, 7, 9, 11, 12, 17, 28 and 27)
// computes, written from what is known of it rather than from its microcode: program 9's first
// stage (A·B into qwords 8-11, the header copy, the first packet kicked and the end test on qword
// 7's w bits), program 7's point lights moved into model space and their colours copied, the light
// matrix built from matrix C (whose first column program 7's first pair overwrites), and for a
// batch each vertex's output record (STQ, lit RGBA, XYZF with fog and the ADC bit over the last
// three clip results), the batch tag copied in front of the records, the visibility test, the
// point-light pass over the colour qwords and the two packets kicked. One lane at a time in float,
// under the VU's floating-point mode (the caller sets it), for finite values.
#pragma once

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "tests/vu/family_a_kit.h"
#include "tests/vu/family_a_model.h"
#include "tests/vu/family_b_model.h"

namespace zo2zori::testing::family_c {

using family_a::Apply;
using family_a::F;
using family_a::Floats;
using family_a::Put;
using family_a::Quad;
using family_a::Random;
using family_a::Reciprocal;
using family_a::Tag;
using family_a::ToInt;
using family_b::Judge;
using testing::vu::Bits;

struct Vertex {
  Quad position, normal, texture, colour;
};

// What the game's stream and the image's set-up code leave for a family-C batch.
struct Batch {
  Quad model[4];      // qwords 4-7: b0, b1, b2 and the translation t
  Quad transform[4];  // qwords 8-11
  Quad c[4];          // qwords 12-15 (matrix C)
  Quad light[3], ambient, fog;  // qwords 16-20
  u32 lights = 0;     // the point-light count (low half of qword 0x49's w word)
  Quad point[4], point_colour[4];  // qwords 0x41-0x44 and 0x45-0x48
  u32 top = 0x80;
  std::vector<Vertex> vertices;
  Quad header[2];     // the header packet at TOP + 0x100: a tag of one qword and its qword
  Quad vf29;          // what the previous run left in VF29 (its w lane reaches every STQ qword)
  Quad a[4];          // program 9: matrix A, qwords 0-3 (transform is then A·B, its first stage's)
  Quad first[2];      // program 9: the packet at qword 21 its first stage kicks
};

inline Quad Lanes(Random& r, float lo, float hi) {
  return Floats(r.Between(lo, hi), r.Between(lo, hi), r.Between(lo, hi), r.Between(lo, hi));
}

// The batch tag: PACKED, three registers (ST, RGBAQ, XYZF2), n loops, EOP.
inline Quad BatchTag(u32 n) {
  Quad t = Tag(n, true, 0, 3);
  t.w[2] = 0x512;  // ST, RGBAQ, XYZF2
  return t;
}

inline void Lay(Vu& vu, const Batch& b) {
  for (u32 i = 0; i < 4; ++i) {
    Put(vu, 4 + i, b.model[i]), Put(vu, 8 + i, b.transform[i]), Put(vu, 12 + i, b.c[i]);
    Put(vu, 0x41 + i, b.point[i]), Put(vu, 0x45 + i, b.point_colour[i]);
  }
  for (u32 i = 0; i < 3; ++i) Put(vu, 0x10 + i, b.light[i]);
  Put(vu, 0x13, b.ambient), Put(vu, 0x14, b.fog);
  Quad header;
  header.w[3] = b.lights;
  Put(vu, 0x40, header), Put(vu, 0x49, header);
  Put(vu, b.top, BatchTag(static_cast<u32>(b.vertices.size())));
  for (size_t k = 0; k < b.vertices.size(); ++k) {
    const Vertex& v = b.vertices[k];
    const u32 at = b.top + 1 + 4 * static_cast<u32>(k);
    Put(vu, at, v.position), Put(vu, at + 1, v.normal), Put(vu, at + 2, v.texture), Put(vu, at + 3, v.colour);
  }
  Put(vu, b.top + 0x100, b.header[0]), Put(vu, b.top + 0x101, b.header[1]);
  vu.top = b.top;
}

// Program 9's first stage writes A·B to qwords 8-11, each column as a MULA/MADDA chain over A's
// columns.
inline void Stage1Transform(Batch& b) {
  for (u32 i = 0; i < 4; ++i) b.transform[i] = Apply(b.a, b.model[i]);
}

// A matrix A whose product with the model matrix is near the identity: the model matrix's inverse
// in double, rounded to float (well conditioned model matrices only); b.transform becomes A·B.
inline void NearInverseA(Batch& b) {
  double m[4][8];
  for (u32 r = 0; r < 4; ++r) {
    for (u32 c = 0; c < 4; ++c) m[r][c] = F(b.model[c].w[r]), m[r][4 + c] = r == c ? 1.0 : 0.0;
  }
  for (u32 c = 0; c < 4; ++c) {
    u32 pivot = c;
    for (u32 r = c + 1; r < 4; ++r) {
      if (std::fabs(m[r][c]) > std::fabs(m[pivot][c])) pivot = r;
    }
    for (u32 k = 0; k < 8; ++k) std::swap(m[c][k], m[pivot][k]);
    const double d = m[c][c];
    for (u32 k = 0; k < 8; ++k) m[c][k] /= d;
    for (u32 r = 0; r < 4; ++r) {
      if (r == c) continue;
      const double f = m[r][c];
      for (u32 k = 0; k < 8; ++k) m[r][k] -= f * m[c][k];
    }
  }
  for (u32 c = 0; c < 4; ++c) {
    for (u32 r = 0; r < 4; ++r) b.a[c].w[r] = Bits(static_cast<float>(m[r][4 + c]));
  }
  Stage1Transform(b);
}

// Program 9's own inputs: matrix A, the packet at 21 and, over the transform's qwords, what an earlier
// batch left (the first stage writes them).
inline void Program9Data(Vu& vu, const Batch& b) {
  for (u32 i = 0; i < 4; ++i) Put(vu, i, b.a[i]), Put(vu, 8 + i, Floats(-3, -3, -3, -3));
  Put(vu, 21, b.first[0]), Put(vu, 22, b.first[1]);
}

// The low 16 bits of qword 7's w lane end the run in the first stage when they lie in
// 0x7FFF-0xFFFE.
inline bool EndsAtOnce(const Batch& b) {
  const u32 low = b.model[3].w[3] & 0xFFFF;
  return low >= 0x7FFF && low <= 0xFFFE;
}

inline void Set(lifted::Vector& v, const Quad& q) { std::memcpy(v.u, q.w, 16); }

// The registers the image's set-up code at 0x1000 leaves when it ends its run after 0x10C0: what
// program 7 starts from.
inline void Program7Registers(Vu& vu, const Batch& b) {
  Set(vu.regs.vf[24], Quad{});
  Set(vu.regs.vf[8], b.model[3]);
  Set(vu.regs.vf[12], b.transform[3]);
  Set(vu.regs.vf[7], b.model[2]);
  Set(vu.regs.vf[10], b.model[0]);
  Set(vu.regs.vf[11], b.model[1]);
  Set(vu.regs.vf[5], b.model[0]);
  Set(vu.regs.vf[6], b.model[1]);
  Set(vu.regs.vf[19], Quad{});
  Set(vu.regs.vf[17], Quad{});
  Set(vu.regs.vf[18], Floats(0, 0, 0, 2047.0f));
  Set(vu.regs.vf[29], b.vf29);
  vu.regs.vi[3] = 12, vu.regs.vi[11] = b.lights & 0xFFFF, vu.regs.vi[4] = 0x40;
  vu.regs.vi[2] = 12, vu.regs.vi[1] = 8;
}

// The light transform's columns: each model axis keeps the lane on its own axis, the others negated.
inline void LightTransform(const Batch& b, Quad col[3]) {
  for (u32 i = 0; i < 3; ++i) {
    col[i] = b.model[i];
    for (u32 l = 0; l < 3; ++l) {
      if (l != i) col[i].w[l] ^= 0x80000000u;
    }
  }
}

// The registers at 0x1110 that program 7's first 20 pairs leave (with lights): what program 6 starts from.
inline void Program6Registers(Vu& vu, const Batch& b) {
  Program7Registers(vu, b);
  Quad col[3];
  LightTransform(b, col);
  Set(vu.regs.vf[10], col[0]), Set(vu.regs.vf[11], col[1]), Set(vu.regs.vf[12], col[2]);
  for (u32 j = 0; j < 4; ++j) {
    Quad d = b.point[j];
    for (u32 l = 0; l < 3; ++l) d.w[l] = Bits(F(d.w[l]) - F(b.model[3].w[l]));
    Set(vu.regs.vf[20 + j], d);
  }
  vu.regs.vi[3] = 13;  // past the store of 0x10C0
  vu.regs.vi[11] = b.lights & 0xFFFF;
}

// The registers at 0x10F0 that program 7's first six pairs leave (with lights): the point-light
// records as loaded, the translation in VF13; what program 11 starts from.
inline void Program11Registers(Vu& vu, const Batch& b) {
  Program6Registers(vu, b);
  for (u32 j = 0; j < 4; ++j) Set(vu.regs.vf[20 + j], b.point[j]);
  Set(vu.regs.vf[13], b.model[3]);
}

struct Result {
  Quad point_model[4], point_colour[4];  // qwords 0x4A-0x4D and 0x4E-0x51 (with lights)
  std::vector<Quad> records;             // 3 per vertex from TOP + 0x10C
  std::vector<bool> out, adc;
  bool drawn = false;                    // some vertex passed the clip test
  std::vector<u32> gif;                  // the header packet, then the vertex packet when drawn
  u64 pairs = 0;                         // from the program's entry to its end
  u32 vi06 = 0;                          // failures - N (16 bits)
};

inline float Mini(float a, float b) { return b < a ? b : a; }
inline float Maxi(float a, float b) { return b > a ? b : a; }

// The sum of squares as ESADD forms it: in double, rounded toward zero to single.
inline float SquaredLength(float x, float y, float z) {
  const double s = static_cast<double>(x) * x + static_cast<double>(y) * y;
  return static_cast<float>(s + static_cast<double>(z) * z);
}

// program 7 (entry 0x10C0), 6 (entry 0x1110, registers as Program6Registers leaves them), 11
// (entry 0x10F0, as Program11Registers leaves them), 9, 17, 28 or 34 (entries 0x0C70, 0x08D0 and 0x1000, from data
// memory alone, b.transform being A·B) or 12 (entry 0x1838, on the registers and point-light records
// a run of program 6 on the same batch leaves).
inline Result Model(const Batch& b, int program) {
  Result m;
  const bool from_data = program == 9 || program == 17 || program == 28 || program == 34;
  // the window half-width the first stage's LOI gives VF18.w: 1024.0 in program 34, 2047.0 elsewhere
  const float half = program == 34 ? 1024.0f : 2047.0f;
  // the empty pairs ahead of the first stage at 0x1000: 114 from program 9's entry, 230 from 17's
  const u64 lead = program == 17 ? 230 : program == 9 ? 114 : 0;
  if (from_data) {
    for (const Quad& q : b.first) m.gif.insert(m.gif.end(), q.w, q.w + 4);
    if (EndsAtOnce(b)) {
      m.pairs = lead + 27;  // the empty pairs, the stage to the end test's delay slot, the E bit's pair and its slot
      return m;
    }
  }
  const u32 n = static_cast<u32>(b.vertices.size());
  Quad col[3];
  LightTransform(b, col);
  const bool lights = static_cast<int16_t>(b.lights & 0xFFFF) > 0;
  for (u32 j = 0; j < 4; ++j) {
    Quad e;
    for (u32 l = 0; l < 3; ++l) e.w[l] = Bits(F(b.point[j].w[l]) - F(b.model[3].w[l]));
    for (u32 l = 0; l < 3; ++l) {
      float acc = F(col[0].w[l]) * F(e.w[0]);
      acc = acc + F(col[1].w[l]) * F(e.w[1]);
      acc = acc + F(col[2].w[l]) * F(e.w[2]);
      m.point_model[j].w[l] = Bits(acc);
    }
    m.point_model[j].w[3] = b.point[j].w[3];
    m.point_colour[j] = b.point_colour[j];
  }
  // The light matrix: matrix C, in program 7 with its first column overwritten by the transform's
  // last (the store of its first pair).
  Quad c[4] = {program == 7 ? b.transform[3] : b.c[0], b.c[1], b.c[2], b.c[3]};
  Quad lm[3];
  for (u32 i = 0; i < 3; ++i) lm[i] = Apply(c, b.model[i]);
  const Quad* t = b.transform;
  const float fog_offset = F(b.fog.w[2]), fog_factor = F(b.fog.w[3]);
  std::vector<Quad> rgba(n);
  u32 window[2] = {0, 0};  // c(k-2), c(k-1)
  u32 failed = 0;
  m.records.resize(3 * n);
  m.out.resize(n), m.adc.resize(n);
  for (u32 k = 0; k < n; ++k) {
    const Vertex& v = b.vertices[k];
    const Quad clip = Apply(t, v.position);
    const u32 q = Reciprocal(clip.w[3]);
    Quad s, d, xyzf, stq = b.vf29;
    for (u32 l = 0; l < 3; ++l) {
      s.w[l] = Bits(F(clip.w[l]) * F(q));
      d.w[l] = Bits(F(s.w[l]) - (l < 2 ? 2048.0f : 0.0f));
      stq.w[l] = Bits(F(v.texture.w[l]) * F(q));
    }
    float fog = fog_offset + fog_factor * F(q);
    fog = Maxi(Mini(fog, 255.0f), 0.0f);
    const u32 judged = Judge(d, Bits(half)) << 6 | Judge(d, 0);
    const u32 ck = (judged & 0x3E0u) != 0;
    m.out[k] = ck != 0;
    failed += ck;
    for (u32 l = 0; l < 3; ++l) xyzf.w[l] = ToInt(F(s.w[l]), 16.0f);
    const bool adc = (ck | window[0] | window[1]) != 0;
    m.adc[k] = adc;
    xyzf.w[3] = (ToInt(fog, 16.0f) & 0xFFFF) | (adc ? 0x8000u : 0u);
    window[0] = window[1], window[1] = ck;
    float light[4];
    for (u32 l = 0; l < 4; ++l) {
      float acc = F(lm[0].w[l]) * F(v.normal.w[0]);
      acc = acc + F(lm[1].w[l]) * F(v.normal.w[1]);
      acc = acc + F(lm[2].w[l]) * F(v.normal.w[2]);
      light[l] = Maxi(acc, 0.0f);
    }
    for (u32 l = 0; l < 4; ++l) {
      float sum = F(b.light[0].w[l]) * light[0];
      sum = sum + F(b.light[1].w[l]) * light[1];
      sum = sum + F(b.light[2].w[l]) * light[2];
      sum = l < 3 ? sum + F(b.ambient.w[l]) : 0.0f + 1.0f;
      sum = Mini(sum * F(v.colour.w[l]), 255.0f);
      rgba[k].w[l] = ToInt(sum, 1.0f);
    }
    m.records[3 * k] = stq, m.records[3 * k + 2] = xyzf;
  }
  m.drawn = failed != n;
  m.vi06 = (failed - n) & 0xFFFF;
  // The point-light pass, light after light over the colour integers.
  if (m.drawn && lights) {
    for (u32 j = 0; j < (b.lights & 0xFFFF); ++j) {
      const Quad& l = m.point_model[j];
      const Quad& colour = m.point_colour[j];  // four at most in these batches
      for (u32 k = 0; k < n; ++k) {
        const Quad& p = b.vertices[k].position;
        const float dx = F(l.w[0]) - F(p.w[0]), dy = F(l.w[1]) - F(p.w[1]), dz = F(l.w[2]) - F(p.w[2]);
        const float scale = 1.0f - SquaredLength(dx, dy, dz) * F(l.w[3]);
        for (u32 c4 = 0; c4 < 4; ++c4) {
          const float old = 0.0f + static_cast<float>(static_cast<i32>(rgba[k].w[c4]));
          const float add = c4 < 3 ? Maxi(F(colour.w[c4]) * scale, 0.0f) : 0.0f;
          rgba[k].w[c4] = ToInt(Mini(old + add, 255.0f), 1.0f);
        }
      }
    }
  }
  for (u32 k = 0; k < n; ++k) m.records[3 * k + 1] = rgba[k];
  // The packets: the header, then (when drawn) the tag copy and the records.
  for (const Quad& q : b.header) m.gif.insert(m.gif.end(), q.w, q.w + 4);
  if (m.drawn) {
    const Quad tag = BatchTag(n);
    m.gif.insert(m.gif.end(), tag.w, tag.w + 4);
    for (const Quad& q : m.records) m.gif.insert(m.gif.end(), q.w, q.w + 4);
  }
  // Pairs: the set-up, N - 2 passes and the drain, then the end or the lights and the two blocks.
  const u64 ahead = program == 7   ? (lights ? 46 + 46 : 3 + 46)
                    : from_data    ? lead + (lights ? 70 + 46 : 27 + 46)
                    : program == 11 ? 86
                    : program == 12 ? 2 + 23  // the entry's branch and its slot, the front end
                                    : 82;  // the entry and set-up blocks
  const u64 lights_run = lights ? static_cast<u64>(b.lights & 0xFFFF) : 0;
  m.pairs = ahead + (m.drawn ? 26 * n + 10 + lights_run * (14 * n + 54) + 2 + 5 : 26 * n + 1 + 2);
  return m;
}

}  // namespace zo2zori::testing::family_c
