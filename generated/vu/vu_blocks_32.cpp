// VU1 program 32 translated: one function per block and copy (plain, Safe where the plain copy
// relies on the program's flow, E0 for the tail calls of translated predecessors; on VU1 each
// again as a Fast form, for fast mode, without the flag work no flag read of the program sees),
// and the program's tables. A copy an earlier program already has calls that one. Written by
// tools/vu_translator from tools/vu_translator/programs.txt; regenerate, do not edit.
#include "generated/vu/vu_blocks_32.h"

#include <algorithm>

#include "zo2zori/vu_block.h"

namespace vu_generated {

using namespace zo2zori::vu_block;

// 0x0000: the block's plain copy; cost 3.
void Vu1Program32Block0000(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 3 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  // 0x0000  NOP | NOP  (t0)
  if (end_pending) {
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = 0x0008;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = branch_target;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x0008  NOP | NOP  (t0 + 1)
  // 0x0010  NOP | NOP  (t0 + 2)
  vu.regs.vi[0] = 0;
  vu.cycle = t0 + 3;
  rs.pc = 0x0018;
  rs.cycles = cycles + 3;
  rs.end_pending = 1;
  rs.stop = 1;
  return;
}

// 0x0000: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); cost 3.
void Vu1Program32Block0000Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 3 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  // 0x0000  NOP | NOP  (t0)
  if (end_pending) {
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = 0x0008;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = branch_target;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x0008  NOP | NOP  (t0 + 1)
  // 0x0010  NOP | NOP  (t0 + 2)
  vu.regs.vi[0] = 0;
  vu.cycle = t0 + 3;
  rs.pc = 0x0018;
  rs.cycles = cycles + 3;
  rs.end_pending = 1;
  rs.stop = 1;
  return;
}

const u32 kVu1Program32Code[] = {
    1,
    0x0000, 6,
    0x8000033C, 0x000002FF, 0x8000033C, 0x400002FF, 0x8000033C, 0x000002FF,
};

const u32 kVu1Program32Starts[] = {0x0000};
const zo2zori::VuBlock kVu1Program32Blocks[] = {
    Vu1Program32Block0000,
};
const zo2zori::VuBlock kVu1Program32FastBlocks[] = {
    Vu1Program32Block0000Fast,
};

}  // namespace vu_generated
