// Batches for the family-E VU1 program 33: the fixed data memory (matrices A, B and D, qwords
// 16-20, the point-light header, positions and colours), the tag at TOP with the count and the hide
// value, the positions, the header packet at TOP+0x100; random batches of finite values around
// what the game draws, and laying a batch into data memory.
#pragma once

#include <vector>

#include "tests/vu/family_a_kit.h"
#include "zo2zori/vu.h"

namespace zo2zori::testing::family_e {

using family_a::Floats;
using family_a::Put;
using family_a::Quad;
using family_a::Random;
using family_a::Tag;
using vu::Bits;

// A batch: the fixed data (matrices A near the screen projection and B near a rotation, D, the
// qwords 16-20, the point-light header, positions and colours), the tag at TOP with N and the hide
// value, N positions, the header packet at TOP+0x100.
struct Batch {
  Quad fixed[0x49];
  u32 top = 0;
  Quad tag;
  std::vector<Quad> positions;
};

inline Batch RandomBatch(Random& r, u32 n, u32 top, u32 hide) {
  Batch b;
  for (auto& q : b.fixed) q = Quad{{r.Word(), r.Word(), r.Word(), r.Word()}};
  for (u32 q = 0; q < 21; ++q) b.fixed[q] = r.Lanes(-2, 2, 0);
  for (u32 q = 0x40; q < 0x49; ++q) b.fixed[q] = r.Lanes(-300, 300, 0);
  // A: 400 per unit in x and y around 2048, depth 1..100; B: near the unit axes.
  b.fixed[0] = Floats(r.Between(380, 420), 0, 0, 0);
  b.fixed[1] = Floats(0, r.Between(380, 420), 0, 0);
  b.fixed[2] = Floats(0, 0, r.Between(5, 20), 0);
  b.fixed[3] = Floats(r.Between(2000, 2100), r.Between(2000, 2100), r.Between(-10, 50), 1);
  for (u32 i = 0; i < 4; ++i) {
    b.fixed[4 + i] = r.Lanes(-0.05f, 0.05f, 0);
    b.fixed[4 + i].w[i] = Bits(r.Between(0.95f, 1.05f));
  }
  b.fixed[7].w[3] = Bits(1.0f);
  b.top = top;
  b.tag = Tag(n, true, 0, 3);
  b.tag.w[3] = hide;
  for (u32 k = 0; k < n; ++k) {
    const float w = r.Between(0.5f, 3.0f);
    b.positions.push_back(Floats(r.Between(-6, 6) * w, r.Between(-6, 6) * w, r.Between(-3, 6) * w, w));
  }
  return b;
}

inline void LayBatch(Vu& vu, const Batch& b) {
  for (u32 q = 0; q < 0x49; ++q) Put(vu, q, b.fixed[q]);
  Put(vu, b.top & 1023, b.tag);
  for (size_t k = 0; k < b.positions.size(); ++k) Put(vu, (b.top + 1 + 4 * static_cast<u32>(k)) & 1023, b.positions[k]);
  // The header packet: one tag with two PACKED qwords, EOP.
  Put(vu, (b.top + 0x100) & 1023, Tag(2, true, 0, 1));
  vu.top = b.top;
}

}  // namespace zo2zori::testing::family_e
