// A stand-in VU1 microprogram for chain tests whose packets start the game's own microprogram,
// which lies outside the translated code: blocks of four instruction pairs from micro address 0,
// each adding 1 to a run count in VI01, storing it in the x lane of its own quadword of VU1 data
// memory and ending. MSCAL 0 runs block 0; MSCNT runs the block after the one that ended last. So
// the counts read back tell how many programs were started and which ones continued.
#pragma once

#include <vector>

#include "tests/support/guest_kit.h"
#include "tests/support/vu_encoder.h"
#include "zo2zori/types.h"

namespace zo2zori::testing {

inline constexpr u32 kVu1MicroWindow = 0x11008000;  // VU1 micro memory in the EE's map
inline constexpr u32 kVu1DataWindow = 0x1100C000;   // VU1 data memory

// Lays `blocks` blocks; block b stores into data quadword first_quad + b, which starts poisoned.
inline void PutVu1RunCounter(u32 blocks, u32 first_quad) {
  namespace up = vu::upper;
  namespace lo = vu::lower;
  for (u32 b = 0; b < blocks; ++b) {
    PutWords(kVu1MicroWindow + 32 * b,
             {lo::Iaddiu(1, 1, 1), up::Nop(), lo::Isw(vu::kX, 1, 0, static_cast<i32>(first_quad + b)), up::Nop(),
              lo::Nop(), up::Nop() | up::kE, lo::Nop(), up::Nop()});
    Put32(kVu1DataWindow + 16 * (first_quad + b), 0xDEADDEAD);
  }
}

// The run count each block last stored (0xDEADDEAD: the block never ran).
inline std::vector<u32> Vu1RunCounts(u32 blocks, u32 first_quad) {
  std::vector<u32> counts;
  for (u32 b = 0; b < blocks; ++b) counts.push_back(Get32(kVu1DataWindow + 16 * (first_quad + b)));
  return counts;
}

}  // namespace zo2zori::testing
