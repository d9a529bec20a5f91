// A fixture MenuMesh for the tests of the menu's mesh packets and of the draws that send them:
// parts of strips laid after the mesh, part, strip and vertex layouts the mesh writers read.
#pragma once

#include <vector>

#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/types.h"

namespace zo2zori::testing {

// A fixture MenuMesh: parts of strips, each strip {prim word, n, first vertex mark}; the
// position entry k holds (k, 10 + k, 20 + k, 1) and normal entry k (0.5k, -1, 2, 7).
struct StripSpec {
  u16 prim;
  u16 n;
  float mark = 0.0f;
};
struct Mesh {
  u32 base = 0;
  std::vector<std::vector<u32>> strips;  // the strips' addresses, per part
};
inline constexpr u32 kPositions = 0x800, kNormals = 0x900;

inline Mesh LayMesh(FixtureHeap& heap, const std::vector<std::vector<StripSpec>>& parts) {
  Mesh mesh;
  mesh.base = heap.Alloc(0x4000);
  Poison(mesh.base, 0x4000);
  Put32(mesh.base + 8, static_cast<u32>(parts.size()));
  for (u32 k = 0; k < 8; ++k) {
    PutVec(mesh.base + kPositions + 16 * k, static_cast<float>(k), 10.0f + k, 20.0f + k, 1.0f);
    PutVec(mesh.base + kNormals + 16 * k, 0.5f * k, -1.0f, 2.0f, 7.0f);
  }
  u32 at = 0x1000;
  for (u32 i = 0; i < parts.size(); ++i) {
    const u32 part = mesh.base + 16 + 80 * i;
    Put16(part + 48, static_cast<u16>(parts[i].size()));
    Put32(part + 52, at);
    Put32(part + 60, kPositions);
    Put32(part + 68, kNormals);
    mesh.strips.emplace_back();
    for (u32 j = 0; j < parts[i].size(); ++j) {
      const StripSpec& sp = parts[i][j];
      const u32 s = mesh.base + at;
      mesh.strips.back().push_back(s);
      PutRecord(s, {U16(0, sp.n), U8(4, static_cast<u8>(0x44 + j)), U8(5, static_cast<u8>(0x80 + i)),
                    U16(6, sp.prim), U64(8, 0x0000000300000000ull + 0x100 * i + j), U64(24, 0x60 + j)});
      for (u32 k = 0; k < sp.n; ++k) {
        const u32 v = s + 32 + 32 * k;
        PutRecord(v, {U16(0, static_cast<u16>((k + j) % 8)), U16(2, static_cast<u16>((3 * k + i) % 8)),
                      F32(8, 0.25f * k), F32(12, 1.0f - 0.125f * k), F32(28, k == 0 ? sp.mark : 300.0f)});
      }
      at += 32 + 32 * sp.n;
    }
  }
  return mesh;
}

}  // namespace zo2zori::testing
