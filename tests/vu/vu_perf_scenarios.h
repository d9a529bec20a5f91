// What the instruction counts of vu_perf_counts.cpp and the timings of vu_benchmarks.cpp both
// run: a registered one-block VU1 program at 0x2000 that ends at once.
#pragma once

#include "zo2zori/memory.h"
#include "zo2zori/vu.h"

namespace zo2zori::testing::vu_perf {

// One pair that ends the program, as a translated block does it.
inline void EndBlock(Vu& vu, VuRunState& rs, u64 limit) {
  if (rs.cycles + 1 > limit) return;
  rs.cycles += 1;
  vu.cycle += 1;
  vu.regs.vi[0] = 0;
  rs.pc += 8;
  rs.end_pending = 1;
  rs.stop = 1;
}

inline const u32 kCode[] = {1, 0x2000, 2, 0x8000033C, 0x400002FF};
inline const u32 kStarts[] = {0x2000};
inline const VuBlock kBlocks[] = {EndBlock};
inline const VuCompiled kRow = {1, 0x2000, kCode, kStarts, kBlocks, 1, nullptr, nullptr, nullptr, nullptr};

// Puts the program's pair into VU1 micro memory, where the per-pc cache finds the row.
inline void LoadEndProgram() {
  GuestMemory().Write(0x11008000 + 0x2000, kCode[3], 4);
  GuestMemory().Write(0x11008000 + 0x2004, kCode[4], 4);
}

}  // namespace zo2zori::testing::vu_perf
