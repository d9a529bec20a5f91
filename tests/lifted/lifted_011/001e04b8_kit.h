// What the tests of the machine model slice (generated/guest/lifted_011/001e04b8.cpp) share: the
// addresses of its routines and records, MenuMachineData and the second model's record laid in
// guest memory, and MenuModelPart trees built from a list of parts in pre-order.
#pragma once

#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing::model {

inline constexpr u32 kRecord = 0x01300000, kFirstRecord = 0x01340000;
inline constexpr u32 kBodyData = 0x01400000;

// MenuMachineData at its address with its word, machine j = 1 current, every slot of its part
// list empty, the body model data at kBodyData; the second record at kRecord (zeroed).
inline void LayMachineData() {
  Put32(game::kDataWord, game::kMenuDataBlock0);
  Poison(game::kMenuDataBlock0 + 0x8000, 0x3000, 0);
  Put8(game::kMenuDataBlock0 + 0xA43A, 1);
  for (u32 k = 0; k < 14; ++k) Put32(game::kMenuDataBlock0 + 0x8000 + 60 + 4 * k, 0xFFFFFFFF);
  Put32(game::kMenuDataBlock0 + 0xA364, kBodyData);
  Poison(kRecord, 9296, 0);
  Put32(0x00441538, kRecord);
}
// Word k of machine 1's part list.
inline void PutPart(u32 k, i32 v) { Put32(game::kMenuDataBlock0 + 0x8000 + 60 + 4 * k, static_cast<u32>(v)); }

// One part of a tree, in pre-order: its geometry word, the offset of its key frames, its depth
// below the root (0 the root) so that the tree is built from the list.
struct Part {
  u16 geometry;
  u32 keys;
  u32 depth;
};

// Lays the parts at data + 16 + 0x40 * i, linking each part's first child (the next part, one
// deeper) and its next sibling (the next part at the same depth under the same parent).
inline void LayTree(u32 data, const std::vector<Part>& parts) {
  Poison(data, 16 + 0x40 * static_cast<u32>(parts.size()), 0);
  for (size_t i = 0; i < parts.size(); ++i) {
    const u32 at = data + 16 + 0x40 * static_cast<u32>(i);
    Put16(at + 4, parts[i].geometry);
    Put32(at + 0x30, parts[i].keys);
    if (i + 1 < parts.size() && parts[i + 1].depth == parts[i].depth + 1)
      Put32(at + 0x38, 16 + 0x40 * static_cast<u32>(i + 1));
    for (size_t k = i + 1; k < parts.size() && parts[k].depth >= parts[i].depth; ++k) {
      if (parts[k].depth == parts[i].depth) {
        Put32(at + 0x3C, 16 + 0x40 * static_cast<u32>(k));
        break;
      }
    }
  }
}

inline std::vector<u64> Args(const RecordedCall& c, int n) {
  std::vector<u64> out;
  for (int i = 0; i < n; ++i) out.push_back(c.Arg(i));
  return out;
}

// For the draws sent through DMA channel 1 and VIF1 into VU1 data memory (the _vu1 tests): a
// 4x4 matrix laid row by row, `count` quadwords of VU1 data memory read back as floats from
// `quadword` on, and a stand-in of the mesh packet builder whose packet is a CNT over one VIF
// quadword (UNPACK V4-32 of one quadword to VU1 address 12 + the mesh, a1) and a marker quadword
// (the mesh, 0xabcd, a0, t0).
inline constexpr u32 kVu1Data = 0x1100C000;

inline void PutMatrix(u32 at, const std::vector<float>& m) {
  for (u32 k = 0; k < 16; ++k) PutF32(at + 4 * k, m[k]);
}

inline std::vector<float> Vu1(u32 quadword, u32 count) {
  std::vector<float> out;
  for (u32 k = 0; k < 4 * count; ++k) out.push_back(GetF32(kVu1Data + 16 * quadword + 4 * k));
  return out;
}

inline void StandInMeshPacket(StandIns& stand_ins) {
  stand_ins.Add(game::kMeshPacket, [](lifted::Context& c) {
    const u32 p = Get32(game::kPacketPointer);
    PutWords(p, {0x10000002, 0, 0, 0, 0, 0, 0, 0x6C010000u | (12 + static_cast<u32>(c.gpr[lifted::kA1]))});
    PutWords(p + 32, {static_cast<u32>(c.gpr[lifted::kA1]), 0xABCD, static_cast<u32>(c.gpr[lifted::kA0]),
                      static_cast<u32>(c.gpr[lifted::kT0])});
    Put32(game::kPacketPointer, p + 48);
  });
}

}  // namespace zo2zori::testing::model
