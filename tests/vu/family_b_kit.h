// Batches for the family-B VU1 programs, on family A's kit (the same data-memory layout: the two
// matrices at qwords 0-7, qword 20, the header and vertex records at TOP, the leading packet at
// TOP+0x100): what family B adds is the header's w word that becomes VI10, the VF27 an earlier run
// leaves, the set-up's registers for the batches that continue a chain (program 10), and the family's
// programs as their rows and tables.
#pragma once

#include <cstring>
#include <vector>

#include "tests/vu/family_a_kit.h"
#include "tests/vu/family_a_model.h"
#include "zo2zori/vu.h"

namespace zo2zori::testing::family_b {

using testing::vu::Bits;
using testing::vu::Float;
using family_a::Apply;
using family_a::BatchOptions;
using family_a::F;
using family_a::Floats;
using family_a::Handover;
using family_a::LoadCode;
using family_a::OldRegisters;
using family_a::Packet;
using family_a::Prelude;
using family_a::PreludePairs;
using family_a::Quad;
using family_a::Random;
using family_a::Reciprocal;
using family_a::SetQuad;
using family_a::ToInt;
using family_a::Vertex;
using family_a::WritePrelude;

// Where the preludes lie: above the family's code, within a branch's reach of every entry.
constexpr u32 kPreludeAt = 0x3800;

struct Batch : family_a::Batch {
  Quad vf27;  // what the previous run left (the last vertex's texture qword)
};

struct Options : BatchOptions {
  u32 vi10 = 0;  // the header's w word, low 16 bits
};

// A family-A batch of o.n vertices (3 to 63 keep to the layout) with the header's w word o.vi10 in
// its low half and the old VF27; TOP leaves room for the records without wrapping.
inline Batch RandomBatch(Random& r, const Options& o) {
  Batch b;
  static_cast<family_a::Batch&>(b) = family_a::RandomBatch(r, o);
  b.header.w[3] = (b.header.w[3] & 0xFFFF0000u) | (o.vi10 & 0xFFFFu);
  b.vf27 = r.Lanes(-2, 2, 0);
  return b;
}

inline void Lay(Vu& vu, const Batch& b) {
  family_a::Lay(vu, b);
  std::memcpy(vu.regs.vf[27].u, b.vf27.w, 16);
}

// The registers a set-up leaves on the batch's matrices: what a batch that continues a chain
// (program 10, which has no set-up) finds.
inline void SetUpRegisters(Vu& unit, const Batch& b) {
  const testing::vu::VuFloatMode mode;
  for (u32 c = 0; c < 4; ++c) SetQuad(unit.regs.vf[1 + c], Apply(b.a, b.b[c]));
  for (u32 c = 0; c < 4; ++c) SetQuad(unit.regs.vf[5 + c], b.b[c]);
  SetQuad(unit.regs.vf[18], Floats(2048.0f, 2048.0f, 0, 2047.0f));
  SetQuad(unit.regs.vf[19], Floats(255.0f, 255.0f, 255.0f, 255.0f));
  SetQuad(unit.regs.vf[24], Floats(0, 0, 0, 0));
}

}  // namespace zo2zori::testing::family_b
