// Batches for the family-D VU1 programs 0 and 1: the constant area (qwords 0-15), the header and
// vertex records at TOP, random batches of finite values around what the game draws, and laying a
// batch into data memory.
#pragma once

#include "tests/vu/family_a_kit.h"
#include "tests/vu/family_d_model.h"
#include "zo2zori/vu.h"

namespace zo2zori::testing::family_d {

using family_a::Floats;
using family_a::Put;
using family_a::Random;
using family_a::Tag;

// A batch of finite values: constants around what the game uses (a projection onto a 4096-wide
// screen around 2048, a light and a colour matrix), vertices scattered inside and outside the
// window, the five leading qwords a GIF tag with four PACKED qwords, the vertex tag with the
// count (its EOP bit set) and three registers.
inline Batch RandomBatch(Random& r, u32 n, u32 top) {
  Batch b;
  b.top = top;
  for (u32 q = 0; q < 4; ++q) {
    for (u32 l = 0; l < 4; ++l) b.constants[q].w[l] = Bits(r.Between(-2.0f, 2.0f));
  }
  b.constants[0].w[0] = Bits(r.Between(300.0f, 500.0f));
  b.constants[1].w[1] = Bits(r.Between(300.0f, 500.0f));
  b.constants[3] = Floats(r.Between(1500.0f, 2500.0f), r.Between(1500.0f, 2500.0f), r.Between(0.0f, 100.0f),
                          r.Between(4.0f, 8.0f));
  b.constants[0].w[3] = b.constants[1].w[3] = b.constants[2].w[3] = Bits(r.Between(-0.1f, 0.1f));
  for (u32 q = 4; q < 12; ++q) {
    for (u32 l = 0; l < 4; ++l) b.constants[q].w[l] = Bits(r.Between(-1.5f, 1.5f));
  }
  b.constants[7] = Floats(r.Between(50.0f, 300.0f), r.Between(50.0f, 300.0f), r.Between(50.0f, 300.0f),
                          r.Between(-20.0f, 300.0f));
  b.constants[11] = Floats(r.Between(-0.5f, 1.5f), r.Between(-0.5f, 1.5f), r.Between(-0.5f, 1.5f), 0.0f);
  const auto window = [&](u32 q, float lo, float hi, float wlo, float whi) {
    b.constants[q] = Floats(r.Between(lo, hi), r.Between(lo, hi), r.Between(-5.0f, 5.0f), r.Between(wlo, whi));
  };
  // Half the batches with all-zero qwords 12-13 (the fallback window), the others a window.
  if (r.Chance(50)) {
    b.constants[12] = b.constants[13] = Quad{};
  } else {
    window(12, 1500.0f, 1900.0f, 0.5f, 3.0f);
    window(13, 2100.0f, 2600.0f, 7.0f, 40.0f);
  }
  window(14, 1200.0f, 1800.0f, 0.2f, 2.0f);
  window(15, 2200.0f, 2900.0f, 6.0f, 30.0f);
  b.header[0] = Tag(4, false, 0, 1);
  for (u32 i = 1; i < 5; ++i) b.header[i] = Quad{{r.Word(), r.Word(), r.Word(), r.Word()}};
  b.header[5] = Tag(n, true, 0, 3);
  for (u32 k = 0; k < n; ++k) {
    Vertex v;
    v.position = Floats(r.Between(-4.0f, 4.0f), r.Between(-4.0f, 4.0f), r.Between(-4.0f, 4.0f), 1.0f);
    if (r.Chance(10)) v.position.w[3] = Bits(r.Between(-2.0f, 3.0f));
    v.normal = Floats(r.Between(-1.0f, 1.0f), r.Between(-1.0f, 1.0f), r.Between(-1.0f, 1.0f), r.Between(-9.0f, 9.0f));
    v.texture = Floats(r.Between(0.0f, 1.0f), r.Between(0.0f, 1.0f), 1.0f, r.Between(-3.0f, 3.0f));
    b.vertices.push_back(v);
  }
  return b;
}

inline void LayBatch(Vu& vu, const Batch& b, bool constants) {
  if (constants) {
    for (u32 q = 0; q < 16; ++q) Put(vu, q, b.constants[q]);
  }
  for (u32 i = 0; i < 6; ++i) Put(vu, (b.top + i) & 1023, b.header[i]);
  for (size_t k = 0; k < b.vertices.size(); ++k) {
    const u32 at = b.top + 6 + 3 * static_cast<u32>(k);
    Put(vu, at & 1023, b.vertices[k].position);
    Put(vu, (at + 1) & 1023, b.vertices[k].normal);
    Put(vu, (at + 2) & 1023, b.vertices[k].texture);
  }
  vu.top = b.top;
}

}  // namespace zo2zori::testing::family_d
