// VU1 program 36 translated: one function per block and copy (plain, Safe where the plain copy
// relies on the program's flow, E0 for the tail calls of translated predecessors; on VU1 each
// again as a Fast form, for fast mode, without the flag work no flag read of the program sees),
// and the program's tables. A copy an earlier program already has calls that one. Written by
// tools/vu_translator from tools/vu_translator/programs.txt; regenerate, do not edit.
#include "generated/vu/vu_blocks_36.h"

#include <algorithm>

#include "zo2zori/vu_block.h"

namespace vu_generated {

using namespace zo2zori::vu_block;

// 0x2800: the block's plain copy; cost 6.
void Vu1Program36Block2800(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 6 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  u32 vi14 = vu.regs.vi[14];
  // 0x2800  NOP | IADDIU vi14, vi00, 0x0  (t0)
  vi14 = (0u + 0x0u) & 0xFFFFu;
  if (end_pending) {
    vu.regs.vi[14] = vi14;
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = 0x2808;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    vu.regs.vi[14] = vi14;
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = branch_target;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x2808  NOP | NOP  (t0 + 1)
  // 0x2810  NOP | XGKICK vi14  (t0 + 2)
  vu.Kick(vi14);
  // 0x2818  NOP | NOP  (t0 + 3)
  // 0x2820  NOP | NOP  (t0 + 4)
  // 0x2828  NOP | NOP  (t0 + 5)
  vu.regs.vi[14] = vi14;
  vu.regs.vi[0] = 0;
  vu.cycle = t0 + 6;
  rs.pc = 0x2830;
  rs.cycles = cycles + 6;
  rs.end_pending = 1;
  rs.stop = 1;
  return;
}

// 0x2800: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); cost 6.
void Vu1Program36Block2800Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 6 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  u32 vi14 = vu.regs.vi[14];
  // 0x2800  NOP | IADDIU vi14, vi00, 0x0  (t0)
  vi14 = (0u + 0x0u) & 0xFFFFu;
  if (end_pending) {
    vu.regs.vi[14] = vi14;
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = 0x2808;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    vu.regs.vi[14] = vi14;
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = branch_target;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x2808  NOP | NOP  (t0 + 1)
  // 0x2810  NOP | XGKICK vi14  (t0 + 2)
  vu.Kick(vi14);
  // 0x2818  NOP | NOP  (t0 + 3)
  // 0x2820  NOP | NOP  (t0 + 4)
  // 0x2828  NOP | NOP  (t0 + 5)
  vu.regs.vi[14] = vi14;
  vu.regs.vi[0] = 0;
  vu.cycle = t0 + 6;
  rs.pc = 0x2830;
  rs.cycles = cycles + 6;
  rs.end_pending = 1;
  rs.stop = 1;
  return;
}

const u32 kVu1Program36Code[] = {
    1,
    0x2800, 12,
    0x100E0000, 0x000002FF, 0x8000033C, 0x000002FF, 0x800076FC, 0x000002FF, 0x8000033C, 0x000002FF,
    0x8000033C, 0x400002FF, 0x8000033C, 0x000002FF,
};

const u32 kVu1Program36Starts[] = {0x2800};
const zo2zori::VuBlock kVu1Program36Blocks[] = {
    Vu1Program36Block2800,
};
const zo2zori::VuBlock kVu1Program36FastBlocks[] = {
    Vu1Program36Block2800Fast,
};

}  // namespace vu_generated
