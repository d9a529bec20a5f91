// VU1 program 9 translated: one function per block and copy (plain, Safe where the plain copy
// relies on the program's flow, E0 for the tail calls of translated predecessors; on VU1 each
// again as a Fast form, for fast mode, without the flag work no flag read of the program sees),
// and the program's tables. A copy an earlier program already has calls that one. Written by
// tools/vu_translator from tools/vu_translator/programs.txt; regenerate, do not edit.
#include "generated/vu/vu_blocks_9.h"

#include <algorithm>

#include "generated/vu/vu_blocks_6.h"
#include "generated/vu/vu_blocks_7.h"

#include "zo2zori/vu_block.h"

namespace vu_generated {

using namespace zo2zori::vu_block;

// 0x0C70: the block's plain copy; carries 0x1828; cost 184.
void Vu1Program9Block0C70(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 184 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] u8* const data = vu.data.bytes;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  V vf1 = Load(vu.regs.vf[1]);
  V vf2 = Load(vu.regs.vf[2]);
  V vf3 = Load(vu.regs.vf[3]);
  V vf4 = Load(vu.regs.vf[4]);
  V vf5 = Load(vu.regs.vf[5]);
  V vf6 = Load(vu.regs.vf[6]);
  V vf7 = Load(vu.regs.vf[7]);
  V vf8 = Load(vu.regs.vf[8]);
  V vf9 = Load(vu.regs.vf[9]);
  V vf10 = Load(vu.regs.vf[10]);
  V vf11 = Load(vu.regs.vf[11]);
  V vf12 = Load(vu.regs.vf[12]);
  V vf13 = Load(vu.regs.vf[13]);
  V vf17 = Load(vu.regs.vf[17]);
  V vf18 = Load(vu.regs.vf[18]);
  V vf19 = Load(vu.regs.vf[19]);
  V vf20 = Load(vu.regs.vf[20]);
  V vf21 = Load(vu.regs.vf[21]);
  V vf22 = Load(vu.regs.vf[22]);
  V vf23 = Load(vu.regs.vf[23]);
  V vf24 = Load(vu.regs.vf[24]);
  V vf25 = Load(vu.regs.vf[25]);
  V vf26 = Load(vu.regs.vf[26]);
  V vf27 = Load(vu.regs.vf[27]);
  V vf28 = Load(vu.regs.vf[28]);
  V acc = Load(vu.regs.acc);
  u32 vi1 = vu.regs.vi[1];
  u32 vi2 = vu.regs.vi[2];
  u32 vi3 = vu.regs.vi[3];
  u32 vi4 = vu.regs.vi[4];
  u32 vi11 = vu.regs.vi[11];
  u32 vi12 = vu.regs.vi[12];
  u32 vi14 = vu.regs.vi[14];
  [[maybe_unused]] u32 i_reg = vu.regs.vi[lifted::kVuI];
  [[maybe_unused]] const u32 status0 = vu.status_next;
  [[maybe_unused]] u32 mac_next = vu.mac_next;
  [[maybe_unused]] u32 macs = 0;
  // 0x0C70  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0)
  mac_next = 0u;
  const u32 m_0C70 = mac_next, o_0C70 = macs;
  if (end_pending) {
    Store(vu.regs.vf[1], vf1);
    Store(vu.regs.vf[2], vf2);
    Store(vu.regs.vf[3], vf3);
    Store(vu.regs.vf[4], vf4);
    Store(vu.regs.vf[5], vf5);
    Store(vu.regs.vf[6], vf6);
    Store(vu.regs.vf[7], vf7);
    Store(vu.regs.vf[8], vf8);
    Store(vu.regs.vf[9], vf9);
    Store(vu.regs.vf[10], vf10);
    Store(vu.regs.vf[11], vf11);
    Store(vu.regs.vf[12], vf12);
    Store(vu.regs.vf[13], vf13);
    Store(vu.regs.vf[17], vf17);
    Store(vu.regs.vf[18], vf18);
    Store(vu.regs.vf[19], vf19);
    Store(vu.regs.vf[20], vf20);
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[22], vf22);
    Store(vu.regs.vf[23], vf23);
    Store(vu.regs.vf[24], vf24);
    Store(vu.regs.vf[25], vf25);
    Store(vu.regs.vf[26], vf26);
    Store(vu.regs.vf[27], vf27);
    Store(vu.regs.vf[28], vf28);
    Store(vu.regs.acc, acc);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[2] = vi2;
    vu.regs.vi[3] = vi3;
    vu.regs.vi[4] = vi4;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[14] = vi14;
    vu.regs.vi[0] = 0;
    vu.regs.vi[lifted::kVuI] = i_reg;
    Queue(vu, t0, MacUpdate(t0 + 4, m_0C70, StatusAfter(status0, o_0C70, m_0C70)));
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    vu.cycle = t0 + 1;
    rs.pc = 0x0C78;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    Store(vu.regs.vf[1], vf1);
    Store(vu.regs.vf[2], vf2);
    Store(vu.regs.vf[3], vf3);
    Store(vu.regs.vf[4], vf4);
    Store(vu.regs.vf[5], vf5);
    Store(vu.regs.vf[6], vf6);
    Store(vu.regs.vf[7], vf7);
    Store(vu.regs.vf[8], vf8);
    Store(vu.regs.vf[9], vf9);
    Store(vu.regs.vf[10], vf10);
    Store(vu.regs.vf[11], vf11);
    Store(vu.regs.vf[12], vf12);
    Store(vu.regs.vf[13], vf13);
    Store(vu.regs.vf[17], vf17);
    Store(vu.regs.vf[18], vf18);
    Store(vu.regs.vf[19], vf19);
    Store(vu.regs.vf[20], vf20);
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[22], vf22);
    Store(vu.regs.vf[23], vf23);
    Store(vu.regs.vf[24], vf24);
    Store(vu.regs.vf[25], vf25);
    Store(vu.regs.vf[26], vf26);
    Store(vu.regs.vf[27], vf27);
    Store(vu.regs.vf[28], vf28);
    Store(vu.regs.acc, acc);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[2] = vi2;
    vu.regs.vi[3] = vi3;
    vu.regs.vi[4] = vi4;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[14] = vi14;
    vu.regs.vi[0] = 0;
    vu.regs.vi[lifted::kVuI] = i_reg;
    Queue(vu, t0, MacUpdate(t0 + 4, m_0C70, StatusAfter(status0, o_0C70, m_0C70)));
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    vu.cycle = t0 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x0C78  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 1)
  mac_next = 0u;
  // 0x0C80  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 2)
  mac_next = 0u;
  // 0x0C88  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 3)
  mac_next = 0u;
  // 0x0C90  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 4)
  mac_next = 0u;
  // 0x0C98  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 5)
  mac_next = 0u;
  // 0x0CA0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 6)
  mac_next = 0u;
  // 0x0CA8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 7)
  mac_next = 0u;
  // 0x0CB0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 8)
  mac_next = 0u;
  // 0x0CB8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 9)
  mac_next = 0u;
  // 0x0CC0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 10)
  mac_next = 0u;
  // 0x0CC8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 11)
  mac_next = 0u;
  // 0x0CD0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 12)
  mac_next = 0u;
  // 0x0CD8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 13)
  mac_next = 0u;
  // 0x0CE0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 14)
  mac_next = 0u;
  // 0x0CE8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 15)
  mac_next = 0u;
  // 0x0CF0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 16)
  mac_next = 0u;
  // 0x0CF8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 17)
  mac_next = 0u;
  // 0x0D00  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 18)
  mac_next = 0u;
  // 0x0D08  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 19)
  mac_next = 0u;
  // 0x0D10  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 20)
  mac_next = 0u;
  // 0x0D18  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 21)
  mac_next = 0u;
  // 0x0D20  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 22)
  mac_next = 0u;
  // 0x0D28  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 23)
  mac_next = 0u;
  // 0x0D30  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 24)
  mac_next = 0u;
  // 0x0D38  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 25)
  mac_next = 0u;
  // 0x0D40  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 26)
  mac_next = 0u;
  // 0x0D48  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 27)
  mac_next = 0u;
  // 0x0D50  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 28)
  mac_next = 0u;
  // 0x0D58  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 29)
  mac_next = 0u;
  // 0x0D60  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 30)
  mac_next = 0u;
  // 0x0D68  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 31)
  mac_next = 0u;
  // 0x0D70  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 32)
  mac_next = 0u;
  // 0x0D78  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 33)
  mac_next = 0u;
  // 0x0D80  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 34)
  mac_next = 0u;
  // 0x0D88  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 35)
  mac_next = 0u;
  // 0x0D90  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 36)
  mac_next = 0u;
  // 0x0D98  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 37)
  mac_next = 0u;
  // 0x0DA0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 38)
  mac_next = 0u;
  // 0x0DA8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 39)
  mac_next = 0u;
  // 0x0DB0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 40)
  mac_next = 0u;
  // 0x0DB8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 41)
  mac_next = 0u;
  // 0x0DC0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 42)
  mac_next = 0u;
  // 0x0DC8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 43)
  mac_next = 0u;
  // 0x0DD0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 44)
  mac_next = 0u;
  // 0x0DD8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 45)
  mac_next = 0u;
  // 0x0DE0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 46)
  mac_next = 0u;
  // 0x0DE8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 47)
  mac_next = 0u;
  // 0x0DF0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 48)
  mac_next = 0u;
  // 0x0DF8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 49)
  mac_next = 0u;
  // 0x0E00  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 50)
  mac_next = 0u;
  // 0x0E08  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 51)
  mac_next = 0u;
  // 0x0E10  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 52)
  mac_next = 0u;
  // 0x0E18  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 53)
  mac_next = 0u;
  // 0x0E20  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 54)
  mac_next = 0u;
  // 0x0E28  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 55)
  mac_next = 0u;
  // 0x0E30  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 56)
  mac_next = 0u;
  // 0x0E38  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 57)
  mac_next = 0u;
  // 0x0E40  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 58)
  mac_next = 0u;
  // 0x0E48  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 59)
  mac_next = 0u;
  // 0x0E50  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 60)
  mac_next = 0u;
  // 0x0E58  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 61)
  mac_next = 0u;
  // 0x0E60  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 62)
  mac_next = 0u;
  // 0x0E68  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 63)
  mac_next = 0u;
  // 0x0E70  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 64)
  mac_next = 0u;
  // 0x0E78  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 65)
  mac_next = 0u;
  // 0x0E80  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 66)
  mac_next = 0u;
  // 0x0E88  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 67)
  mac_next = 0u;
  // 0x0E90  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 68)
  mac_next = 0u;
  // 0x0E98  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 69)
  mac_next = 0u;
  // 0x0EA0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 70)
  mac_next = 0u;
  // 0x0EA8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 71)
  mac_next = 0u;
  // 0x0EB0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 72)
  mac_next = 0u;
  // 0x0EB8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 73)
  mac_next = 0u;
  // 0x0EC0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 74)
  mac_next = 0u;
  // 0x0EC8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 75)
  mac_next = 0u;
  // 0x0ED0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 76)
  mac_next = 0u;
  // 0x0ED8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 77)
  mac_next = 0u;
  // 0x0EE0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 78)
  mac_next = 0u;
  // 0x0EE8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 79)
  mac_next = 0u;
  // 0x0EF0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 80)
  mac_next = 0u;
  // 0x0EF8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 81)
  mac_next = 0u;
  // 0x0F00  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 82)
  mac_next = 0u;
  // 0x0F08  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 83)
  mac_next = 0u;
  // 0x0F10  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 84)
  mac_next = 0u;
  // 0x0F18  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 85)
  mac_next = 0u;
  // 0x0F20  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 86)
  mac_next = 0u;
  // 0x0F28  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 87)
  mac_next = 0u;
  // 0x0F30  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 88)
  mac_next = 0u;
  // 0x0F38  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 89)
  mac_next = 0u;
  // 0x0F40  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 90)
  mac_next = 0u;
  // 0x0F48  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 91)
  mac_next = 0u;
  // 0x0F50  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 92)
  mac_next = 0u;
  // 0x0F58  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 93)
  mac_next = 0u;
  // 0x0F60  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 94)
  mac_next = 0u;
  // 0x0F68  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 95)
  mac_next = 0u;
  // 0x0F70  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 96)
  mac_next = 0u;
  // 0x0F78  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 97)
  mac_next = 0u;
  // 0x0F80  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 98)
  mac_next = 0u;
  // 0x0F88  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 99)
  mac_next = 0u;
  // 0x0F90  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 100)
  mac_next = 0u;
  // 0x0F98  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 101)
  mac_next = 0u;
  // 0x0FA0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 102)
  mac_next = 0u;
  // 0x0FA8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 103)
  mac_next = 0u;
  // 0x0FB0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 104)
  mac_next = 0u;
  // 0x0FB8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 105)
  mac_next = 0u;
  // 0x0FC0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 106)
  mac_next = 0u;
  // 0x0FC8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 107)
  mac_next = 0u;
  // 0x0FD0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 108)
  mac_next = 0u;
  // 0x0FD8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 109)
  mac_next = 0u;
  // 0x0FE0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 110)
  mac_next = 0u;
  // 0x0FE8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 111)
  mac_next = 0u;
  // 0x0FF0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 112)
  mac_next = 0u;
  // 0x0FF8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 113)
  mac_next = 0u;
  // 0x1000  SUB.xyzw vf19, vf00, vf00 | LQ.xyzw vf01, 0(vi00)  (t0 + 114)
  const V lq_1000 = LoadQuad(data, 0u);
  const V r_1000 = Sub(Vf00(), Vf00());
  vf19 = Blend<15>(vf19, r_1000);
  mac_next = Mac<15>(r_1000);
  macs |= mac_next;
  vf1 = Blend<15>(vf1, lq_1000);
  // 0x1008  SUB.xyzw vf18, vf00, vf00 | LQ.xyzw vf05, 4(vi00)  (t0 + 115)
  const V lq_1008 = LoadQuad(data, 4u);
  const V r_1008 = Sub(Vf00(), Vf00());
  vf18 = Blend<15>(vf18, r_1008);
  mac_next = Mac<15>(r_1008);
  macs |= mac_next;
  vf5 = Blend<15>(vf5, lq_1008);
  // 0x1010  SUB.xyzw vf17, vf00, vf00 | LQ.xyzw vf02, 1(vi00)  (t0 + 116)
  const V lq_1010 = LoadQuad(data, 1u);
  const V r_1010 = Sub(Vf00(), Vf00());
  vf17 = Blend<15>(vf17, r_1010);
  mac_next = Mac<15>(r_1010);
  macs |= mac_next;
  vf2 = Blend<15>(vf2, lq_1010);
  // 0x1018  SUB.xyzw vf24, vf00, vf00 | LQ.xyzw vf03, 2(vi00)  (t0 + 117)
  const V lq_1018 = LoadQuad(data, 2u);
  const V r_1018 = Sub(Vf00(), Vf00());
  vf24 = Blend<15>(vf24, r_1018);
  mac_next = Mac<15>(r_1018);
  macs |= mac_next;
  vf3 = Blend<15>(vf3, lq_1018);
  // 0x1020  NOP | LQ.xyzw vf04, 3(vi00)  (t0 + 118)
  const V lq_1020 = LoadQuad(data, 3u);
  vf4 = Blend<15>(vf4, lq_1020);
  // 0x1028  MULAx.xyzw ACC, vf01, vf05x | LQ.xyzw vf06, 5(vi00)  (t0 + 119)
  const V lq_1028 = LoadQuad(data, 5u);
  const V r_1028 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf5)));
  acc = Blend<15>(acc, r_1028);
  mac_next = Mac<15>(r_1028);
  macs |= mac_next;
  vf6 = Blend<15>(vf6, lq_1028);
  // 0x1030  MADDAy.xyzw ACC, vf02, vf05y | LQ.xyzw vf07, 6(vi00)  (t0 + 120)
  const V lq_1030 = LoadQuad(data, 6u);
  const V r_1030 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf5)));
  acc = Blend<15>(acc, r_1030);
  mac_next = Mac<15>(r_1030);
  macs |= mac_next;
  vf7 = Blend<15>(vf7, lq_1030);
  // 0x1038  MADDAz.xyzw ACC, vf03, vf05z | LQ.xyzw vf08, 7(vi00)  (t0 + 121)
  const V lq_1038 = LoadQuad(data, 7u);
  const V r_1038 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf5)));
  acc = Blend<15>(acc, r_1038);
  mac_next = Mac<15>(r_1038);
  macs |= mac_next;
  vf8 = Blend<15>(vf8, lq_1038);
  // 0x1040  MADDw.xyzw vf09, vf04, vf05w | IADDIU vi03, vi00, 0x8  (t0 + 122)
  vi3 = (0u + 0x8u) & 0xFFFFu;
  const V r_1040 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf5)));
  vf9 = Blend<15>(vf9, r_1040);
  mac_next = Mac<15>(r_1040);
  macs |= mac_next;
  // 0x1048  MULAx.xyzw ACC, vf01, vf06x | IADDIU vi01, vi00, 0x8  (t0 + 123)
  vi1 = (0u + 0x8u) & 0xFFFFu;
  const V r_1048 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf6)));
  acc = Blend<15>(acc, r_1048);
  mac_next = Mac<15>(r_1048);
  macs |= mac_next;
  // 0x1050  MADDAy.xyzw ACC, vf02, vf06y | ILW.w vi12, 7(vi00)  (t0 + 124)
  vi12 = (LoadWord(data, 7u, 3)) & 0xFFFFu;
  const V r_1050 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf6)));
  acc = Blend<15>(acc, r_1050);
  mac_next = Mac<15>(r_1050);
  macs |= mac_next;
  // 0x1058  MADDAz.xyzw ACC, vf03, vf06z | IADDIU vi04, vi00, 0x40  (t0 + 125)
  vi4 = (0u + 0x40u) & 0xFFFFu;
  const V r_1058 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf6)));
  acc = Blend<15>(acc, r_1058);
  mac_next = Mac<15>(r_1058);
  macs |= mac_next;
  // 0x1060  MADDw.xyzw vf10, vf04, vf06w | SQI.xyzw vf09, (vi03++)  (t0 + 126)
  StoreQuad(data, (vi3 & 1023u), vf9);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_1060 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf6)));
  vf10 = Blend<15>(vf10, r_1060);
  mac_next = Mac<15>(r_1060);
  macs |= mac_next;
  // 0x1068  MULAx.xyzw ACC, vf01, vf07x | IADDIU vi14, vi00, 0x15  (t0 + 127)
  vi14 = (0u + 0x15u) & 0xFFFFu;
  const V r_1068 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf7)));
  acc = Blend<15>(acc, r_1068);
  mac_next = Mac<15>(r_1068);
  macs |= mac_next;
  // 0x1070  MADDAy.xyzw ACC, vf02, vf07y | LQ.xyzw vf20, 0(vi04)  (t0 + 128)
  const V lq_1070 = LoadQuad(data, (vi4 & 1023u));
  const V r_1070 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf7)));
  acc = Blend<15>(acc, r_1070);
  mac_next = Mac<15>(r_1070);
  macs |= mac_next;
  vf20 = Blend<15>(vf20, lq_1070);
  // 0x1078  MADDAz.xyzw ACC, vf03, vf07z | ISUBIU vi12, vi12, 0x7FFF  (t0 + 129)
  vi12 = (vi12 - 0x7FFFu) & 0xFFFFu;
  const V r_1078 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf7)));
  acc = Blend<15>(acc, r_1078);
  mac_next = Mac<15>(r_1078);
  macs |= mac_next;
  // 0x1080  MADDw.xyzw vf11, vf04, vf07w | SQI.xyzw vf10, (vi03++)  (t0 + 130)
  StoreQuad(data, (vi3 & 1023u), vf10);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_1080 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf7)));
  vf11 = Blend<15>(vf11, r_1080);
  mac_next = Mac<15>(r_1080);
  macs |= mac_next;
  // 0x1088  MULAx.xyzw ACC, vf01, vf08x | LOI 2047.0  (t0 + 131)
  const V r_1088 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf8)));
  acc = Blend<15>(acc, r_1088);
  mac_next = Mac<15>(r_1088);
  macs |= mac_next;
  i_reg = 0x44FFE000u;
  // 0x1090  MADDAy.xyzw ACC, vf02, vf08y | SQ.xyzw vf20, 9(vi04)  (t0 + 132)
  StoreQuad(data, ((vi4 + 9u) & 1023u), vf20);
  const V r_1090 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf8)));
  acc = Blend<15>(acc, r_1090);
  mac_next = Mac<15>(r_1090);
  macs |= mac_next;
  // 0x1098  MADDAz.xyzw ACC, vf03, vf08z | XGKICK vi14  (t0 + 133)
  vu.Kick(vi14);
  const V r_1098 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf8)));
  acc = Blend<15>(acc, r_1098);
  mac_next = Mac<15>(r_1098);
  macs |= mac_next;
  // 0x10A0  MADDw.xyzw vf12, vf04, vf08w | IADDIU vi02, vi00, 0xC  (t0 + 134)
  vi2 = (0u + 0xCu) & 0xFFFFu;
  const V r_10A0 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf8)));
  vf12 = Blend<15>(vf12, r_10A0);
  mac_next = Mac<15>(r_10A0);
  macs |= mac_next;
  // 0x10A8  ADDi.w vf18, vf18, I | ILW.w vi11, 0(vi04)  (t0 + 135)
  vi11 = (LoadWord(data, (vi4 & 1023u), 3)) & 0xFFFFu;
  const V r_10A8 = Add(vf18, Splat(0x44FFE000u));
  vf18 = Blend<1>(vf18, r_10A8);
  mac_next = Mac<1>(r_10A8);
  macs |= mac_next;
  // 0x10B0  ADD.xyzw vf10, vf24, vf05 | SQI.xyzw vf11, (vi03++)  (t0 + 136)
  StoreQuad(data, (vi3 & 1023u), vf11);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_10B0 = Add(vf24, Clamp(vf5));
  vf10 = Blend<15>(vf10, r_10B0);
  mac_next = Mac<15>(r_10B0);
  macs |= mac_next;
  const u32 m_10B0 = mac_next, o_10B0 = macs;
  // 0x10B8  ADD.xyzw vf11, vf24, vf06 | IBGEZ vi12, 0x1828  (t0 + 137)
  const bool b_10B8 = (vi12 & 0x8000u) == 0;
  const V r_10B8 = Add(vf24, Clamp(vf6));
  vf11 = Blend<15>(vf11, r_10B8);
  mac_next = Mac<15>(r_10B8);
  macs |= mac_next;
  const u32 m_10B8 = mac_next, o_10B8 = macs;
  // 0x10C0  ADD.xyzw vf13, vf24, vf08 | SQI.xyzw vf12, (vi03++)  (t0 + 138)
  StoreQuad(data, (vi3 & 1023u), vf12);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_10C0 = Add(vf24, Clamp(vf8));
  vf13 = Blend<15>(vf13, r_10C0);
  mac_next = Mac<15>(r_10C0);
  macs |= mac_next;
  const u32 m_10C0 = mac_next, o_10C0 = macs;
  if (b_10B8) {
    // 0x1828  NOP | NOP  (t0 + 139)
    // 0x1830  NOP | NOP  (t0 + 140)
    Store(vu.regs.vf[1], vf1);
    Store(vu.regs.vf[2], vf2);
    Store(vu.regs.vf[3], vf3);
    Store(vu.regs.vf[4], vf4);
    Store(vu.regs.vf[5], vf5);
    Store(vu.regs.vf[6], vf6);
    Store(vu.regs.vf[7], vf7);
    Store(vu.regs.vf[8], vf8);
    Store(vu.regs.vf[9], vf9);
    Store(vu.regs.vf[10], vf10);
    Store(vu.regs.vf[11], vf11);
    Store(vu.regs.vf[12], vf12);
    Store(vu.regs.vf[13], vf13);
    Store(vu.regs.vf[17], vf17);
    Store(vu.regs.vf[18], vf18);
    Store(vu.regs.vf[19], vf19);
    Store(vu.regs.vf[20], vf20);
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[22], vf22);
    Store(vu.regs.vf[23], vf23);
    Store(vu.regs.vf[24], vf24);
    Store(vu.regs.vf[25], vf25);
    Store(vu.regs.vf[26], vf26);
    Store(vu.regs.vf[27], vf27);
    Store(vu.regs.vf[28], vf28);
    Store(vu.regs.acc, acc);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[2] = vi2;
    vu.regs.vi[3] = vi3;
    vu.regs.vi[4] = vi4;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[14] = vi14;
    vu.regs.vi[0] = 0;
    vu.regs.vi[lifted::kVuI] = i_reg;
    vu.ready[1][0] = t0 + 118;
    vu.ready[1][1] = t0 + 118;
    vu.ready[1][2] = t0 + 118;
    vu.ready[1][3] = t0 + 118;
    vu.ready[2][0] = t0 + 120;
    vu.ready[2][1] = t0 + 120;
    vu.ready[2][2] = t0 + 120;
    vu.ready[2][3] = t0 + 120;
    vu.ready[3][0] = t0 + 121;
    vu.ready[3][1] = t0 + 121;
    vu.ready[3][2] = t0 + 121;
    vu.ready[3][3] = t0 + 121;
    vu.ready[4][0] = t0 + 122;
    vu.ready[4][1] = t0 + 122;
    vu.ready[4][2] = t0 + 122;
    vu.ready[4][3] = t0 + 122;
    vu.ready[5][0] = t0 + 119;
    vu.ready[5][1] = t0 + 119;
    vu.ready[5][2] = t0 + 119;
    vu.ready[5][3] = t0 + 119;
    vu.ready[6][0] = t0 + 123;
    vu.ready[6][1] = t0 + 123;
    vu.ready[6][2] = t0 + 123;
    vu.ready[6][3] = t0 + 123;
    vu.ready[7][0] = t0 + 124;
    vu.ready[7][1] = t0 + 124;
    vu.ready[7][2] = t0 + 124;
    vu.ready[7][3] = t0 + 124;
    vu.ready[8][0] = t0 + 125;
    vu.ready[8][1] = t0 + 125;
    vu.ready[8][2] = t0 + 125;
    vu.ready[8][3] = t0 + 125;
    vu.ready[9][0] = t0 + 126;
    vu.ready[9][1] = t0 + 126;
    vu.ready[9][2] = t0 + 126;
    vu.ready[9][3] = t0 + 126;
    vu.ready[10][0] = t0 + 140;
    vu.ready[10][1] = t0 + 140;
    vu.ready[10][2] = t0 + 140;
    vu.ready[10][3] = t0 + 140;
    vu.ready[11][0] = t0 + 141;
    vu.ready[11][1] = t0 + 141;
    vu.ready[11][2] = t0 + 141;
    vu.ready[11][3] = t0 + 141;
    vu.ready[12][0] = t0 + 138;
    vu.ready[12][1] = t0 + 138;
    vu.ready[12][2] = t0 + 138;
    vu.ready[12][3] = t0 + 138;
    vu.ready[13][0] = t0 + 142;
    vu.ready[13][1] = t0 + 142;
    vu.ready[13][2] = t0 + 142;
    vu.ready[13][3] = t0 + 142;
    vu.ready[17][0] = t0 + 120;
    vu.ready[17][1] = t0 + 120;
    vu.ready[17][2] = t0 + 120;
    vu.ready[17][3] = t0 + 120;
    vu.ready[18][0] = t0 + 119;
    vu.ready[18][1] = t0 + 119;
    vu.ready[18][2] = t0 + 119;
    vu.ready[18][3] = t0 + 139;
    vu.ready[19][0] = t0 + 118;
    vu.ready[19][1] = t0 + 118;
    vu.ready[19][2] = t0 + 118;
    vu.ready[19][3] = t0 + 118;
    vu.ready[20][0] = t0 + 132;
    vu.ready[20][1] = t0 + 132;
    vu.ready[20][2] = t0 + 132;
    vu.ready[20][3] = t0 + 132;
    vu.ready[24][0] = t0 + 121;
    vu.ready[24][1] = t0 + 121;
    vu.ready[24][2] = t0 + 121;
    vu.ready[24][3] = t0 + 121;
    LandFlags(vu, t0 + 140);
    LandMac(vu, m_10B0, StatusAfter(status0, o_10B0, m_10B0));
    vu.ring_head = (vu.ring_head + 136u) & 7;
    Queue(vu, t0 + 137, MacUpdate(t0 + 137 + 4, m_10B8, StatusAfter(status0, o_10B8, m_10B8)));
    Queue(vu, t0 + 138, MacUpdate(t0 + 138 + 4, m_10C0, StatusAfter(status0, o_10C0, m_10C0)));
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    vu.cycle = t0 + 141;
    rs.pc = 0x1838;
    rs.cycles = cycles + 141;
    rs.end_pending = 1;
    rs.stop = 1;
    return;
  }
  // 0x10C8  NOP | IBLEZ vi11, 0x1230  (t0 + 139)
  const bool b_10C8 = (vi11 & 0x8000u) != 0 || vi11 == 0u;
  // 0x10D0  ADD.xyzw vf12, vf24, vf07 | LQ.xyzw vf20, 1(vi04)  (t0 + 140)
  const V lq_10D0 = LoadQuad(data, ((vi4 + 1u) & 1023u));
  const V r_10D0 = Add(vf24, Clamp(vf7));
  vf12 = Blend<15>(vf12, r_10D0);
  mac_next = Mac<15>(r_10D0);
  macs |= mac_next;
  vf20 = Blend<15>(vf20, lq_10D0);
  if (b_10C8) {
    Store(vu.regs.vf[1], vf1);
    Store(vu.regs.vf[2], vf2);
    Store(vu.regs.vf[3], vf3);
    Store(vu.regs.vf[4], vf4);
    Store(vu.regs.vf[5], vf5);
    Store(vu.regs.vf[6], vf6);
    Store(vu.regs.vf[7], vf7);
    Store(vu.regs.vf[8], vf8);
    Store(vu.regs.vf[9], vf9);
    Store(vu.regs.vf[10], vf10);
    Store(vu.regs.vf[11], vf11);
    Store(vu.regs.vf[12], vf12);
    Store(vu.regs.vf[13], vf13);
    Store(vu.regs.vf[17], vf17);
    Store(vu.regs.vf[18], vf18);
    Store(vu.regs.vf[19], vf19);
    Store(vu.regs.vf[20], vf20);
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[22], vf22);
    Store(vu.regs.vf[23], vf23);
    Store(vu.regs.vf[24], vf24);
    Store(vu.regs.vf[25], vf25);
    Store(vu.regs.vf[26], vf26);
    Store(vu.regs.vf[27], vf27);
    Store(vu.regs.vf[28], vf28);
    Store(vu.regs.acc, acc);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[2] = vi2;
    vu.regs.vi[3] = vi3;
    vu.regs.vi[4] = vi4;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[14] = vi14;
    vu.regs.vi[0] = 0;
    vu.regs.vi[lifted::kVuI] = i_reg;
    vu.ready[1][0] = t0 + 118;
    vu.ready[1][1] = t0 + 118;
    vu.ready[1][2] = t0 + 118;
    vu.ready[1][3] = t0 + 118;
    vu.ready[2][0] = t0 + 120;
    vu.ready[2][1] = t0 + 120;
    vu.ready[2][2] = t0 + 120;
    vu.ready[2][3] = t0 + 120;
    vu.ready[3][0] = t0 + 121;
    vu.ready[3][1] = t0 + 121;
    vu.ready[3][2] = t0 + 121;
    vu.ready[3][3] = t0 + 121;
    vu.ready[4][0] = t0 + 122;
    vu.ready[4][1] = t0 + 122;
    vu.ready[4][2] = t0 + 122;
    vu.ready[4][3] = t0 + 122;
    vu.ready[5][0] = t0 + 119;
    vu.ready[5][1] = t0 + 119;
    vu.ready[5][2] = t0 + 119;
    vu.ready[5][3] = t0 + 119;
    vu.ready[6][0] = t0 + 123;
    vu.ready[6][1] = t0 + 123;
    vu.ready[6][2] = t0 + 123;
    vu.ready[6][3] = t0 + 123;
    vu.ready[7][0] = t0 + 124;
    vu.ready[7][1] = t0 + 124;
    vu.ready[7][2] = t0 + 124;
    vu.ready[7][3] = t0 + 124;
    vu.ready[8][0] = t0 + 125;
    vu.ready[8][1] = t0 + 125;
    vu.ready[8][2] = t0 + 125;
    vu.ready[8][3] = t0 + 125;
    vu.ready[9][0] = t0 + 126;
    vu.ready[9][1] = t0 + 126;
    vu.ready[9][2] = t0 + 126;
    vu.ready[9][3] = t0 + 126;
    vu.ready[10][0] = t0 + 140;
    vu.ready[10][1] = t0 + 140;
    vu.ready[10][2] = t0 + 140;
    vu.ready[10][3] = t0 + 140;
    vu.ready[11][0] = t0 + 141;
    vu.ready[11][1] = t0 + 141;
    vu.ready[11][2] = t0 + 141;
    vu.ready[11][3] = t0 + 141;
    vu.ready[12][0] = t0 + 144;
    vu.ready[12][1] = t0 + 144;
    vu.ready[12][2] = t0 + 144;
    vu.ready[12][3] = t0 + 144;
    vu.ready[13][0] = t0 + 142;
    vu.ready[13][1] = t0 + 142;
    vu.ready[13][2] = t0 + 142;
    vu.ready[13][3] = t0 + 142;
    vu.ready[17][0] = t0 + 120;
    vu.ready[17][1] = t0 + 120;
    vu.ready[17][2] = t0 + 120;
    vu.ready[17][3] = t0 + 120;
    vu.ready[18][0] = t0 + 119;
    vu.ready[18][1] = t0 + 119;
    vu.ready[18][2] = t0 + 119;
    vu.ready[18][3] = t0 + 139;
    vu.ready[19][0] = t0 + 118;
    vu.ready[19][1] = t0 + 118;
    vu.ready[19][2] = t0 + 118;
    vu.ready[19][3] = t0 + 118;
    vu.ready[20][0] = t0 + 144;
    vu.ready[20][1] = t0 + 144;
    vu.ready[20][2] = t0 + 144;
    vu.ready[20][3] = t0 + 144;
    vu.ready[24][0] = t0 + 121;
    vu.ready[24][1] = t0 + 121;
    vu.ready[24][2] = t0 + 121;
    vu.ready[24][3] = t0 + 121;
    DrainRing(vu);
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    LandMac(vu, mac_next, vu.status_next);
    vu.ring_head = (vu.ring_head + 139u) & 7;
    vu.cycle = t0 + 141;
    rs.pc = 0x1230;
    rs.cycles = cycles + 141;
    return Vu1Program9Block1230E0(vu, rs, limit);
  }
  // 0x10D8  SUB.yz vf10, vf24, vf10 | LQ.xyzw vf21, 2(vi04)  (t0 + 141)
  const V lq_10D8 = LoadQuad(data, ((vi4 + 2u) & 1023u));
  const V r_10D8 = Sub(vf24, vf10);
  vf10 = Blend<6>(vf10, r_10D8);
  mac_next = Mac<6>(r_10D8);
  macs |= mac_next;
  vf21 = Blend<15>(vf21, lq_10D8);
  // 0x10E0  SUB.xz vf11, vf24, vf11 | LQ.xyzw vf22, 3(vi04)  (t0 + 142)
  const V lq_10E0 = LoadQuad(data, ((vi4 + 3u) & 1023u));
  const V r_10E0 = Sub(vf24, vf11);
  vf11 = Blend<10>(vf11, r_10E0);
  mac_next = Mac<10>(r_10E0);
  macs |= mac_next;
  vf22 = Blend<15>(vf22, lq_10E0);
  // 0x10E8  SUB.xy vf12, vf24, vf12 | LQ.xyzw vf23, 4(vi04)  (t0 + 144)
  const V lq_10E8 = LoadQuad(data, ((vi4 + 4u) & 1023u));
  const V r_10E8 = Sub(vf24, vf12);
  vf12 = Blend<12>(vf12, r_10E8);
  mac_next = Mac<12>(r_10E8);
  macs |= mac_next;
  vf23 = Blend<15>(vf23, lq_10E8);
  // 0x10F0  SUB.xyz vf20, vf20, vf13 | NOP  (t0 + 145)
  const V r_10F0 = Sub(Clamp(vf20), vf13);
  vf20 = Blend<14>(vf20, r_10F0);
  mac_next = Mac<14>(r_10F0);
  macs |= mac_next;
  // 0x10F8  SUB.xyz vf21, vf21, vf13 | NOP  (t0 + 146)
  const V r_10F8 = Sub(Clamp(vf21), vf13);
  vf21 = Blend<14>(vf21, r_10F8);
  mac_next = Mac<14>(r_10F8);
  macs |= mac_next;
  // 0x1100  SUB.xyz vf22, vf22, vf13 | NOP  (t0 + 147)
  const V r_1100 = Sub(Clamp(vf22), vf13);
  vf22 = Blend<14>(vf22, r_1100);
  mac_next = Mac<14>(r_1100);
  macs |= mac_next;
  // 0x1108  SUB.xyz vf23, vf23, vf13 | NOP  (t0 + 148)
  const V r_1108 = Sub(Clamp(vf23), vf13);
  vf23 = Blend<14>(vf23, r_1108);
  mac_next = Mac<14>(r_1108);
  macs |= mac_next;
  // 0x1110  MULAx.x ACC, vf10, vf20x | NOP  (t0 + 149)
  const V r_1110 = Mul(vf10, Broadcast<0>(vf20));
  acc = Blend<8>(acc, r_1110);
  mac_next = Mac<8>(r_1110);
  macs |= mac_next;
  // 0x1118  MADDAy.x ACC, vf11, vf20y | NOP  (t0 + 150)
  const V r_1118 = Madd(acc, vf11, Broadcast<1>(vf20));
  acc = Blend<8>(acc, r_1118);
  mac_next = Mac<8>(r_1118);
  macs |= mac_next;
  // 0x1120  MADDz.x vf25, vf12, vf20z | NOP  (t0 + 151)
  const V r_1120 = Madd(acc, vf12, Broadcast<2>(vf20));
  vf25 = Blend<8>(vf25, r_1120);
  mac_next = Mac<8>(r_1120);
  macs |= mac_next;
  // 0x1128  MULAx.y ACC, vf10, vf20x | NOP  (t0 + 152)
  const V r_1128 = Mul(vf10, Broadcast<0>(vf20));
  acc = Blend<4>(acc, r_1128);
  mac_next = Mac<4>(r_1128);
  macs |= mac_next;
  // 0x1130  MADDAy.y ACC, vf11, vf20y | NOP  (t0 + 153)
  const V r_1130 = Madd(acc, vf11, Broadcast<1>(vf20));
  acc = Blend<4>(acc, r_1130);
  mac_next = Mac<4>(r_1130);
  macs |= mac_next;
  // 0x1138  MADDz.y vf25, vf12, vf20z | NOP  (t0 + 154)
  const V r_1138 = Madd(acc, vf12, Broadcast<2>(vf20));
  vf25 = Blend<4>(vf25, r_1138);
  mac_next = Mac<4>(r_1138);
  macs |= mac_next;
  // 0x1140  MULw.w vf25, vf00, vf20w | NOP  (t0 + 155)
  const V r_1140 = Mul(Vf00(), Broadcast<3>(Clamp(vf20)));
  vf25 = Blend<1>(vf25, r_1140);
  mac_next = Mac<1>(r_1140);
  macs |= mac_next;
  // 0x1148  MULAx.z ACC, vf10, vf20x | NOP  (t0 + 156)
  const V r_1148 = Mul(vf10, Broadcast<0>(vf20));
  acc = Blend<2>(acc, r_1148);
  mac_next = Mac<2>(r_1148);
  macs |= mac_next;
  // 0x1150  MADDAy.z ACC, vf11, vf20y | NOP  (t0 + 157)
  const V r_1150 = Madd(acc, vf11, Broadcast<1>(vf20));
  acc = Blend<2>(acc, r_1150);
  mac_next = Mac<2>(r_1150);
  macs |= mac_next;
  // 0x1158  MADDz.z vf25, vf12, vf20z | NOP  (t0 + 158)
  const V r_1158 = Madd(acc, vf12, Broadcast<2>(vf20));
  vf25 = Blend<2>(vf25, r_1158);
  mac_next = Mac<2>(r_1158);
  macs |= mac_next;
  // 0x1160  MULAx.x ACC, vf10, vf21x | NOP  (t0 + 159)
  const V r_1160 = Mul(vf10, Broadcast<0>(vf21));
  acc = Blend<8>(acc, r_1160);
  mac_next = Mac<8>(r_1160);
  macs |= mac_next;
  // 0x1168  MADDAy.x ACC, vf11, vf21y | NOP  (t0 + 160)
  const V r_1168 = Madd(acc, vf11, Broadcast<1>(vf21));
  acc = Blend<8>(acc, r_1168);
  mac_next = Mac<8>(r_1168);
  macs |= mac_next;
  // 0x1170  MADDz.x vf26, vf12, vf21z | NOP  (t0 + 161)
  const V r_1170 = Madd(acc, vf12, Broadcast<2>(vf21));
  vf26 = Blend<8>(vf26, r_1170);
  mac_next = Mac<8>(r_1170);
  macs |= mac_next;
  // 0x1178  MULAx.y ACC, vf10, vf21x | SQ.xyzw vf25, 10(vi04)  (t0 + 162)
  StoreQuad(data, ((vi4 + 10u) & 1023u), vf25);
  const V r_1178 = Mul(vf10, Broadcast<0>(vf21));
  acc = Blend<4>(acc, r_1178);
  mac_next = Mac<4>(r_1178);
  macs |= mac_next;
  // 0x1180  MADDAy.y ACC, vf11, vf21y | NOP  (t0 + 163)
  const V r_1180 = Madd(acc, vf11, Broadcast<1>(vf21));
  acc = Blend<4>(acc, r_1180);
  mac_next = Mac<4>(r_1180);
  macs |= mac_next;
  // 0x1188  MADDz.y vf26, vf12, vf21z | NOP  (t0 + 164)
  const V r_1188 = Madd(acc, vf12, Broadcast<2>(vf21));
  vf26 = Blend<4>(vf26, r_1188);
  mac_next = Mac<4>(r_1188);
  macs |= mac_next;
  // 0x1190  MULw.w vf26, vf00, vf21w | LQ.xyzw vf01, 5(vi04)  (t0 + 165)
  const V lq_1190 = LoadQuad(data, ((vi4 + 5u) & 1023u));
  const V r_1190 = Mul(Vf00(), Broadcast<3>(Clamp(vf21)));
  vf26 = Blend<1>(vf26, r_1190);
  mac_next = Mac<1>(r_1190);
  macs |= mac_next;
  vf1 = Blend<15>(vf1, lq_1190);
  // 0x1198  MULAx.z ACC, vf10, vf21x | LQ.xyzw vf02, 6(vi04)  (t0 + 166)
  const V lq_1198 = LoadQuad(data, ((vi4 + 6u) & 1023u));
  const V r_1198 = Mul(vf10, Broadcast<0>(vf21));
  acc = Blend<2>(acc, r_1198);
  mac_next = Mac<2>(r_1198);
  macs |= mac_next;
  vf2 = Blend<15>(vf2, lq_1198);
  // 0x11A0  MADDAy.z ACC, vf11, vf21y | LQ.xyzw vf03, 7(vi04)  (t0 + 167)
  const V lq_11A0 = LoadQuad(data, ((vi4 + 7u) & 1023u));
  const V r_11A0 = Madd(acc, vf11, Broadcast<1>(vf21));
  acc = Blend<2>(acc, r_11A0);
  mac_next = Mac<2>(r_11A0);
  macs |= mac_next;
  vf3 = Blend<15>(vf3, lq_11A0);
  // 0x11A8  MADDz.z vf26, vf12, vf21z | LQ.xyzw vf04, 8(vi04)  (t0 + 168)
  const V lq_11A8 = LoadQuad(data, ((vi4 + 8u) & 1023u));
  const V r_11A8 = Madd(acc, vf12, Broadcast<2>(vf21));
  vf26 = Blend<2>(vf26, r_11A8);
  mac_next = Mac<2>(r_11A8);
  macs |= mac_next;
  vf4 = Blend<15>(vf4, lq_11A8);
  // 0x11B0  MULAx.x ACC, vf10, vf22x | NOP  (t0 + 169)
  const V r_11B0 = Mul(vf10, Broadcast<0>(vf22));
  acc = Blend<8>(acc, r_11B0);
  mac_next = Mac<8>(r_11B0);
  macs |= mac_next;
  // 0x11B8  MADDAy.x ACC, vf11, vf22y | NOP  (t0 + 170)
  const V r_11B8 = Madd(acc, vf11, Broadcast<1>(vf22));
  acc = Blend<8>(acc, r_11B8);
  mac_next = Mac<8>(r_11B8);
  macs |= mac_next;
  // 0x11C0  MADDz.x vf27, vf12, vf22z | NOP  (t0 + 171)
  const V r_11C0 = Madd(acc, vf12, Broadcast<2>(vf22));
  vf27 = Blend<8>(vf27, r_11C0);
  mac_next = Mac<8>(r_11C0);
  macs |= mac_next;
  // 0x11C8  MULAx.y ACC, vf10, vf22x | SQ.xyzw vf26, 11(vi04)  (t0 + 172)
  StoreQuad(data, ((vi4 + 11u) & 1023u), vf26);
  const V r_11C8 = Mul(vf10, Broadcast<0>(vf22));
  acc = Blend<4>(acc, r_11C8);
  mac_next = Mac<4>(r_11C8);
  macs |= mac_next;
  // 0x11D0  MADDAy.y ACC, vf11, vf22y | NOP  (t0 + 173)
  const V r_11D0 = Madd(acc, vf11, Broadcast<1>(vf22));
  acc = Blend<4>(acc, r_11D0);
  mac_next = Mac<4>(r_11D0);
  macs |= mac_next;
  // 0x11D8  MADDz.y vf27, vf12, vf22z | NOP  (t0 + 174)
  const V r_11D8 = Madd(acc, vf12, Broadcast<2>(vf22));
  vf27 = Blend<4>(vf27, r_11D8);
  mac_next = Mac<4>(r_11D8);
  macs |= mac_next;
  // 0x11E0  MULw.w vf27, vf00, vf22w | SQ.xyzw vf01, 14(vi04)  (t0 + 175)
  StoreQuad(data, ((vi4 + 14u) & 1023u), vf1);
  const V r_11E0 = Mul(Vf00(), Broadcast<3>(Clamp(vf22)));
  vf27 = Blend<1>(vf27, r_11E0);
  mac_next = Mac<1>(r_11E0);
  macs |= mac_next;
  // 0x11E8  MULAx.z ACC, vf10, vf22x | SQ.xyzw vf02, 15(vi04)  (t0 + 176)
  StoreQuad(data, ((vi4 + 15u) & 1023u), vf2);
  const V r_11E8 = Mul(vf10, Broadcast<0>(vf22));
  acc = Blend<2>(acc, r_11E8);
  mac_next = Mac<2>(r_11E8);
  macs |= mac_next;
  // 0x11F0  MADDAy.z ACC, vf11, vf22y | SQ.xyzw vf03, 16(vi04)  (t0 + 177)
  StoreQuad(data, ((vi4 + 16u) & 1023u), vf3);
  const V r_11F0 = Madd(acc, vf11, Broadcast<1>(vf22));
  acc = Blend<2>(acc, r_11F0);
  mac_next = Mac<2>(r_11F0);
  macs |= mac_next;
  // 0x11F8  MADDz.z vf27, vf12, vf22z | SQ.xyzw vf04, 17(vi04)  (t0 + 178)
  StoreQuad(data, ((vi4 + 17u) & 1023u), vf4);
  const V r_11F8 = Madd(acc, vf12, Broadcast<2>(vf22));
  vf27 = Blend<2>(vf27, r_11F8);
  mac_next = Mac<2>(r_11F8);
  macs |= mac_next;
  // 0x1200  MULAx.x ACC, vf10, vf23x | NOP  (t0 + 179)
  const V r_1200 = Mul(vf10, Broadcast<0>(vf23));
  acc = Blend<8>(acc, r_1200);
  mac_next = Mac<8>(r_1200);
  macs |= mac_next;
  // 0x1208  MADDAy.x ACC, vf11, vf23y | NOP  (t0 + 180)
  const V r_1208 = Madd(acc, vf11, Broadcast<1>(vf23));
  acc = Blend<8>(acc, r_1208);
  mac_next = Mac<8>(r_1208);
  macs |= mac_next;
  // 0x1210  MADDz.x vf28, vf12, vf23z | NOP  (t0 + 181)
  const V r_1210 = Madd(acc, vf12, Broadcast<2>(vf23));
  vf28 = Blend<8>(vf28, r_1210);
  mac_next = Mac<8>(r_1210);
  macs |= mac_next;
  // 0x1218  MULAx.y ACC, vf10, vf23x | SQ.xyzw vf27, 12(vi04)  (t0 + 182)
  StoreQuad(data, ((vi4 + 12u) & 1023u), vf27);
  const V r_1218 = Mul(vf10, Broadcast<0>(vf23));
  acc = Blend<4>(acc, r_1218);
  mac_next = Mac<4>(r_1218);
  macs |= mac_next;
  // 0x1220  MADDAy.y ACC, vf11, vf23y | NOP  (t0 + 183)
  const V r_1220 = Madd(acc, vf11, Broadcast<1>(vf23));
  acc = Blend<4>(acc, r_1220);
  mac_next = Mac<4>(r_1220);
  macs |= mac_next;
  // 0x1228  MADDz.y vf28, vf12, vf23z | NOP  (t0 + 184)
  const V r_1228 = Madd(acc, vf12, Broadcast<2>(vf23));
  vf28 = Blend<4>(vf28, r_1228);
  mac_next = Mac<4>(r_1228);
  macs |= mac_next;
  Store(vu.regs.vf[1], vf1);
  Store(vu.regs.vf[2], vf2);
  Store(vu.regs.vf[3], vf3);
  Store(vu.regs.vf[4], vf4);
  Store(vu.regs.vf[5], vf5);
  Store(vu.regs.vf[6], vf6);
  Store(vu.regs.vf[7], vf7);
  Store(vu.regs.vf[8], vf8);
  Store(vu.regs.vf[9], vf9);
  Store(vu.regs.vf[10], vf10);
  Store(vu.regs.vf[11], vf11);
  Store(vu.regs.vf[12], vf12);
  Store(vu.regs.vf[13], vf13);
  Store(vu.regs.vf[17], vf17);
  Store(vu.regs.vf[18], vf18);
  Store(vu.regs.vf[19], vf19);
  Store(vu.regs.vf[20], vf20);
  Store(vu.regs.vf[21], vf21);
  Store(vu.regs.vf[22], vf22);
  Store(vu.regs.vf[23], vf23);
  Store(vu.regs.vf[24], vf24);
  Store(vu.regs.vf[25], vf25);
  Store(vu.regs.vf[26], vf26);
  Store(vu.regs.vf[27], vf27);
  Store(vu.regs.vf[28], vf28);
  Store(vu.regs.acc, acc);
  vu.regs.vi[1] = vi1;
  vu.regs.vi[2] = vi2;
  vu.regs.vi[3] = vi3;
  vu.regs.vi[4] = vi4;
  vu.regs.vi[11] = vi11;
  vu.regs.vi[12] = vi12;
  vu.regs.vi[14] = vi14;
  vu.regs.vi[0] = 0;
  vu.regs.vi[lifted::kVuI] = i_reg;
  vu.ready[1][0] = t0 + 169;
  vu.ready[1][1] = t0 + 169;
  vu.ready[1][2] = t0 + 169;
  vu.ready[1][3] = t0 + 169;
  vu.ready[2][0] = t0 + 170;
  vu.ready[2][1] = t0 + 170;
  vu.ready[2][2] = t0 + 170;
  vu.ready[2][3] = t0 + 170;
  vu.ready[3][0] = t0 + 171;
  vu.ready[3][1] = t0 + 171;
  vu.ready[3][2] = t0 + 171;
  vu.ready[3][3] = t0 + 171;
  vu.ready[4][0] = t0 + 172;
  vu.ready[4][1] = t0 + 172;
  vu.ready[4][2] = t0 + 172;
  vu.ready[4][3] = t0 + 172;
  vu.ready[5][0] = t0 + 119;
  vu.ready[5][1] = t0 + 119;
  vu.ready[5][2] = t0 + 119;
  vu.ready[5][3] = t0 + 119;
  vu.ready[6][0] = t0 + 123;
  vu.ready[6][1] = t0 + 123;
  vu.ready[6][2] = t0 + 123;
  vu.ready[6][3] = t0 + 123;
  vu.ready[7][0] = t0 + 124;
  vu.ready[7][1] = t0 + 124;
  vu.ready[7][2] = t0 + 124;
  vu.ready[7][3] = t0 + 124;
  vu.ready[8][0] = t0 + 125;
  vu.ready[8][1] = t0 + 125;
  vu.ready[8][2] = t0 + 125;
  vu.ready[8][3] = t0 + 125;
  vu.ready[9][0] = t0 + 126;
  vu.ready[9][1] = t0 + 126;
  vu.ready[9][2] = t0 + 126;
  vu.ready[9][3] = t0 + 126;
  vu.ready[10][0] = t0 + 140;
  vu.ready[10][1] = t0 + 145;
  vu.ready[10][2] = t0 + 145;
  vu.ready[10][3] = t0 + 140;
  vu.ready[11][0] = t0 + 146;
  vu.ready[11][1] = t0 + 141;
  vu.ready[11][2] = t0 + 146;
  vu.ready[11][3] = t0 + 141;
  vu.ready[12][0] = t0 + 148;
  vu.ready[12][1] = t0 + 148;
  vu.ready[12][2] = t0 + 144;
  vu.ready[12][3] = t0 + 144;
  vu.ready[13][0] = t0 + 142;
  vu.ready[13][1] = t0 + 142;
  vu.ready[13][2] = t0 + 142;
  vu.ready[13][3] = t0 + 142;
  vu.ready[17][0] = t0 + 120;
  vu.ready[17][1] = t0 + 120;
  vu.ready[17][2] = t0 + 120;
  vu.ready[17][3] = t0 + 120;
  vu.ready[18][0] = t0 + 119;
  vu.ready[18][1] = t0 + 119;
  vu.ready[18][2] = t0 + 119;
  vu.ready[18][3] = t0 + 139;
  vu.ready[19][0] = t0 + 118;
  vu.ready[19][1] = t0 + 118;
  vu.ready[19][2] = t0 + 118;
  vu.ready[19][3] = t0 + 118;
  vu.ready[20][0] = t0 + 149;
  vu.ready[20][1] = t0 + 149;
  vu.ready[20][2] = t0 + 149;
  vu.ready[20][3] = t0 + 144;
  vu.ready[21][0] = t0 + 150;
  vu.ready[21][1] = t0 + 150;
  vu.ready[21][2] = t0 + 150;
  vu.ready[21][3] = t0 + 145;
  vu.ready[22][0] = t0 + 151;
  vu.ready[22][1] = t0 + 151;
  vu.ready[22][2] = t0 + 151;
  vu.ready[22][3] = t0 + 146;
  vu.ready[23][0] = t0 + 152;
  vu.ready[23][1] = t0 + 152;
  vu.ready[23][2] = t0 + 152;
  vu.ready[23][3] = t0 + 148;
  vu.ready[24][0] = t0 + 121;
  vu.ready[24][1] = t0 + 121;
  vu.ready[24][2] = t0 + 121;
  vu.ready[24][3] = t0 + 121;
  vu.ready[25][0] = t0 + 155;
  vu.ready[25][1] = t0 + 158;
  vu.ready[25][2] = t0 + 162;
  vu.ready[25][3] = t0 + 159;
  vu.ready[26][0] = t0 + 165;
  vu.ready[26][1] = t0 + 168;
  vu.ready[26][2] = t0 + 172;
  vu.ready[26][3] = t0 + 169;
  vu.ready[27][0] = t0 + 175;
  vu.ready[27][1] = t0 + 178;
  vu.ready[27][2] = t0 + 182;
  vu.ready[27][3] = t0 + 179;
  vu.ready[28][0] = t0 + 185;
  vu.ready[28][1] = t0 + 188;
  DrainRing(vu);
  vu.mac_next = mac_next;
  vu.status_next = StatusAfter(status0, macs, mac_next);
  LandMac(vu, mac_next, vu.status_next);
  vu.ring_head = (vu.ring_head + 182u) & 7;
  vu.cycle = t0 + 185;
  rs.pc = 0x1230;
  rs.cycles = cycles + 184;
  return Vu1Program9Block1230E0(vu, rs, limit);
}

// 0x0C70: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); carries 0x1828; cost 184.
void Vu1Program9Block0C70Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 184 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] u8* const data = vu.data.bytes;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  V vf1 = Load(vu.regs.vf[1]);
  V vf2 = Load(vu.regs.vf[2]);
  V vf3 = Load(vu.regs.vf[3]);
  V vf4 = Load(vu.regs.vf[4]);
  V vf5 = Load(vu.regs.vf[5]);
  V vf6 = Load(vu.regs.vf[6]);
  V vf7 = Load(vu.regs.vf[7]);
  V vf8 = Load(vu.regs.vf[8]);
  V vf9 = Load(vu.regs.vf[9]);
  V vf10 = Load(vu.regs.vf[10]);
  V vf11 = Load(vu.regs.vf[11]);
  V vf12 = Load(vu.regs.vf[12]);
  V vf13 = Load(vu.regs.vf[13]);
  V vf17 = Load(vu.regs.vf[17]);
  V vf18 = Load(vu.regs.vf[18]);
  V vf19 = Load(vu.regs.vf[19]);
  V vf20 = Load(vu.regs.vf[20]);
  V vf21 = Load(vu.regs.vf[21]);
  V vf22 = Load(vu.regs.vf[22]);
  V vf23 = Load(vu.regs.vf[23]);
  V vf24 = Load(vu.regs.vf[24]);
  V vf25 = Load(vu.regs.vf[25]);
  V vf26 = Load(vu.regs.vf[26]);
  V vf27 = Load(vu.regs.vf[27]);
  V vf28 = Load(vu.regs.vf[28]);
  V acc = Load(vu.regs.acc);
  u32 vi1 = vu.regs.vi[1];
  u32 vi2 = vu.regs.vi[2];
  u32 vi3 = vu.regs.vi[3];
  u32 vi4 = vu.regs.vi[4];
  u32 vi11 = vu.regs.vi[11];
  u32 vi12 = vu.regs.vi[12];
  u32 vi14 = vu.regs.vi[14];
  [[maybe_unused]] u32 i_reg = vu.regs.vi[lifted::kVuI];
  // 0x0C70  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0)
  if (end_pending) {
    Store(vu.regs.vf[1], vf1);
    Store(vu.regs.vf[2], vf2);
    Store(vu.regs.vf[3], vf3);
    Store(vu.regs.vf[4], vf4);
    Store(vu.regs.vf[5], vf5);
    Store(vu.regs.vf[6], vf6);
    Store(vu.regs.vf[7], vf7);
    Store(vu.regs.vf[8], vf8);
    Store(vu.regs.vf[9], vf9);
    Store(vu.regs.vf[10], vf10);
    Store(vu.regs.vf[11], vf11);
    Store(vu.regs.vf[12], vf12);
    Store(vu.regs.vf[13], vf13);
    Store(vu.regs.vf[17], vf17);
    Store(vu.regs.vf[18], vf18);
    Store(vu.regs.vf[19], vf19);
    Store(vu.regs.vf[20], vf20);
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[22], vf22);
    Store(vu.regs.vf[23], vf23);
    Store(vu.regs.vf[24], vf24);
    Store(vu.regs.vf[25], vf25);
    Store(vu.regs.vf[26], vf26);
    Store(vu.regs.vf[27], vf27);
    Store(vu.regs.vf[28], vf28);
    Store(vu.regs.acc, acc);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[2] = vi2;
    vu.regs.vi[3] = vi3;
    vu.regs.vi[4] = vi4;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[14] = vi14;
    vu.regs.vi[0] = 0;
    vu.regs.vi[lifted::kVuI] = i_reg;
    vu.cycle = t0 + 1;
    rs.pc = 0x0C78;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    Store(vu.regs.vf[1], vf1);
    Store(vu.regs.vf[2], vf2);
    Store(vu.regs.vf[3], vf3);
    Store(vu.regs.vf[4], vf4);
    Store(vu.regs.vf[5], vf5);
    Store(vu.regs.vf[6], vf6);
    Store(vu.regs.vf[7], vf7);
    Store(vu.regs.vf[8], vf8);
    Store(vu.regs.vf[9], vf9);
    Store(vu.regs.vf[10], vf10);
    Store(vu.regs.vf[11], vf11);
    Store(vu.regs.vf[12], vf12);
    Store(vu.regs.vf[13], vf13);
    Store(vu.regs.vf[17], vf17);
    Store(vu.regs.vf[18], vf18);
    Store(vu.regs.vf[19], vf19);
    Store(vu.regs.vf[20], vf20);
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[22], vf22);
    Store(vu.regs.vf[23], vf23);
    Store(vu.regs.vf[24], vf24);
    Store(vu.regs.vf[25], vf25);
    Store(vu.regs.vf[26], vf26);
    Store(vu.regs.vf[27], vf27);
    Store(vu.regs.vf[28], vf28);
    Store(vu.regs.acc, acc);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[2] = vi2;
    vu.regs.vi[3] = vi3;
    vu.regs.vi[4] = vi4;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[14] = vi14;
    vu.regs.vi[0] = 0;
    vu.regs.vi[lifted::kVuI] = i_reg;
    vu.cycle = t0 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x0C78  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 1)
  // 0x0C80  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 2)
  // 0x0C88  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 3)
  // 0x0C90  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 4)
  // 0x0C98  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 5)
  // 0x0CA0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 6)
  // 0x0CA8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 7)
  // 0x0CB0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 8)
  // 0x0CB8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 9)
  // 0x0CC0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 10)
  // 0x0CC8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 11)
  // 0x0CD0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 12)
  // 0x0CD8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 13)
  // 0x0CE0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 14)
  // 0x0CE8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 15)
  // 0x0CF0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 16)
  // 0x0CF8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 17)
  // 0x0D00  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 18)
  // 0x0D08  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 19)
  // 0x0D10  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 20)
  // 0x0D18  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 21)
  // 0x0D20  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 22)
  // 0x0D28  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 23)
  // 0x0D30  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 24)
  // 0x0D38  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 25)
  // 0x0D40  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 26)
  // 0x0D48  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 27)
  // 0x0D50  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 28)
  // 0x0D58  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 29)
  // 0x0D60  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 30)
  // 0x0D68  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 31)
  // 0x0D70  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 32)
  // 0x0D78  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 33)
  // 0x0D80  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 34)
  // 0x0D88  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 35)
  // 0x0D90  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 36)
  // 0x0D98  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 37)
  // 0x0DA0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 38)
  // 0x0DA8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 39)
  // 0x0DB0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 40)
  // 0x0DB8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 41)
  // 0x0DC0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 42)
  // 0x0DC8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 43)
  // 0x0DD0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 44)
  // 0x0DD8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 45)
  // 0x0DE0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 46)
  // 0x0DE8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 47)
  // 0x0DF0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 48)
  // 0x0DF8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 49)
  // 0x0E00  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 50)
  // 0x0E08  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 51)
  // 0x0E10  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 52)
  // 0x0E18  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 53)
  // 0x0E20  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 54)
  // 0x0E28  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 55)
  // 0x0E30  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 56)
  // 0x0E38  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 57)
  // 0x0E40  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 58)
  // 0x0E48  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 59)
  // 0x0E50  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 60)
  // 0x0E58  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 61)
  // 0x0E60  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 62)
  // 0x0E68  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 63)
  // 0x0E70  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 64)
  // 0x0E78  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 65)
  // 0x0E80  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 66)
  // 0x0E88  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 67)
  // 0x0E90  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 68)
  // 0x0E98  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 69)
  // 0x0EA0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 70)
  // 0x0EA8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 71)
  // 0x0EB0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 72)
  // 0x0EB8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 73)
  // 0x0EC0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 74)
  // 0x0EC8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 75)
  // 0x0ED0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 76)
  // 0x0ED8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 77)
  // 0x0EE0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 78)
  // 0x0EE8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 79)
  // 0x0EF0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 80)
  // 0x0EF8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 81)
  // 0x0F00  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 82)
  // 0x0F08  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 83)
  // 0x0F10  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 84)
  // 0x0F18  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 85)
  // 0x0F20  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 86)
  // 0x0F28  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 87)
  // 0x0F30  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 88)
  // 0x0F38  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 89)
  // 0x0F40  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 90)
  // 0x0F48  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 91)
  // 0x0F50  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 92)
  // 0x0F58  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 93)
  // 0x0F60  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 94)
  // 0x0F68  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 95)
  // 0x0F70  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 96)
  // 0x0F78  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 97)
  // 0x0F80  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 98)
  // 0x0F88  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 99)
  // 0x0F90  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 100)
  // 0x0F98  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 101)
  // 0x0FA0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 102)
  // 0x0FA8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 103)
  // 0x0FB0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 104)
  // 0x0FB8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 105)
  // 0x0FC0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 106)
  // 0x0FC8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 107)
  // 0x0FD0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 108)
  // 0x0FD8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 109)
  // 0x0FE0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 110)
  // 0x0FE8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 111)
  // 0x0FF0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 112)
  // 0x0FF8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 113)
  // 0x1000  SUB.xyzw vf19, vf00, vf00 | LQ.xyzw vf01, 0(vi00)  (t0 + 114)
  const V lq_1000 = LoadQuad(data, 0u);
  const V r_1000 = Sub(Vf00(), Vf00());
  vf19 = Blend<15>(vf19, r_1000);
  vf1 = Blend<15>(vf1, lq_1000);
  // 0x1008  SUB.xyzw vf18, vf00, vf00 | LQ.xyzw vf05, 4(vi00)  (t0 + 115)
  const V lq_1008 = LoadQuad(data, 4u);
  const V r_1008 = Sub(Vf00(), Vf00());
  vf18 = Blend<15>(vf18, r_1008);
  vf5 = Blend<15>(vf5, lq_1008);
  // 0x1010  SUB.xyzw vf17, vf00, vf00 | LQ.xyzw vf02, 1(vi00)  (t0 + 116)
  const V lq_1010 = LoadQuad(data, 1u);
  const V r_1010 = Sub(Vf00(), Vf00());
  vf17 = Blend<15>(vf17, r_1010);
  vf2 = Blend<15>(vf2, lq_1010);
  // 0x1018  SUB.xyzw vf24, vf00, vf00 | LQ.xyzw vf03, 2(vi00)  (t0 + 117)
  const V lq_1018 = LoadQuad(data, 2u);
  const V r_1018 = Sub(Vf00(), Vf00());
  vf24 = Blend<15>(vf24, r_1018);
  vf3 = Blend<15>(vf3, lq_1018);
  // 0x1020  NOP | LQ.xyzw vf04, 3(vi00)  (t0 + 118)
  const V lq_1020 = LoadQuad(data, 3u);
  vf4 = Blend<15>(vf4, lq_1020);
  // 0x1028  MULAx.xyzw ACC, vf01, vf05x | LQ.xyzw vf06, 5(vi00)  (t0 + 119)
  const V lq_1028 = LoadQuad(data, 5u);
  const V r_1028 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf5)));
  acc = Blend<15>(acc, r_1028);
  vf6 = Blend<15>(vf6, lq_1028);
  // 0x1030  MADDAy.xyzw ACC, vf02, vf05y | LQ.xyzw vf07, 6(vi00)  (t0 + 120)
  const V lq_1030 = LoadQuad(data, 6u);
  const V r_1030 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf5)));
  acc = Blend<15>(acc, r_1030);
  vf7 = Blend<15>(vf7, lq_1030);
  // 0x1038  MADDAz.xyzw ACC, vf03, vf05z | LQ.xyzw vf08, 7(vi00)  (t0 + 121)
  const V lq_1038 = LoadQuad(data, 7u);
  const V r_1038 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf5)));
  acc = Blend<15>(acc, r_1038);
  vf8 = Blend<15>(vf8, lq_1038);
  // 0x1040  MADDw.xyzw vf09, vf04, vf05w | IADDIU vi03, vi00, 0x8  (t0 + 122)
  vi3 = (0u + 0x8u) & 0xFFFFu;
  const V r_1040 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf5)));
  vf9 = Blend<15>(vf9, r_1040);
  // 0x1048  MULAx.xyzw ACC, vf01, vf06x | IADDIU vi01, vi00, 0x8  (t0 + 123)
  vi1 = (0u + 0x8u) & 0xFFFFu;
  const V r_1048 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf6)));
  acc = Blend<15>(acc, r_1048);
  // 0x1050  MADDAy.xyzw ACC, vf02, vf06y | ILW.w vi12, 7(vi00)  (t0 + 124)
  vi12 = (LoadWord(data, 7u, 3)) & 0xFFFFu;
  const V r_1050 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf6)));
  acc = Blend<15>(acc, r_1050);
  // 0x1058  MADDAz.xyzw ACC, vf03, vf06z | IADDIU vi04, vi00, 0x40  (t0 + 125)
  vi4 = (0u + 0x40u) & 0xFFFFu;
  const V r_1058 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf6)));
  acc = Blend<15>(acc, r_1058);
  // 0x1060  MADDw.xyzw vf10, vf04, vf06w | SQI.xyzw vf09, (vi03++)  (t0 + 126)
  StoreQuad(data, (vi3 & 1023u), vf9);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_1060 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf6)));
  vf10 = Blend<15>(vf10, r_1060);
  // 0x1068  MULAx.xyzw ACC, vf01, vf07x | IADDIU vi14, vi00, 0x15  (t0 + 127)
  vi14 = (0u + 0x15u) & 0xFFFFu;
  const V r_1068 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf7)));
  acc = Blend<15>(acc, r_1068);
  // 0x1070  MADDAy.xyzw ACC, vf02, vf07y | LQ.xyzw vf20, 0(vi04)  (t0 + 128)
  const V lq_1070 = LoadQuad(data, (vi4 & 1023u));
  const V r_1070 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf7)));
  acc = Blend<15>(acc, r_1070);
  vf20 = Blend<15>(vf20, lq_1070);
  // 0x1078  MADDAz.xyzw ACC, vf03, vf07z | ISUBIU vi12, vi12, 0x7FFF  (t0 + 129)
  vi12 = (vi12 - 0x7FFFu) & 0xFFFFu;
  const V r_1078 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf7)));
  acc = Blend<15>(acc, r_1078);
  // 0x1080  MADDw.xyzw vf11, vf04, vf07w | SQI.xyzw vf10, (vi03++)  (t0 + 130)
  StoreQuad(data, (vi3 & 1023u), vf10);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_1080 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf7)));
  vf11 = Blend<15>(vf11, r_1080);
  // 0x1088  MULAx.xyzw ACC, vf01, vf08x | LOI 2047.0  (t0 + 131)
  const V r_1088 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf8)));
  acc = Blend<15>(acc, r_1088);
  i_reg = 0x44FFE000u;
  // 0x1090  MADDAy.xyzw ACC, vf02, vf08y | SQ.xyzw vf20, 9(vi04)  (t0 + 132)
  StoreQuad(data, ((vi4 + 9u) & 1023u), vf20);
  const V r_1090 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf8)));
  acc = Blend<15>(acc, r_1090);
  // 0x1098  MADDAz.xyzw ACC, vf03, vf08z | XGKICK vi14  (t0 + 133)
  vu.Kick(vi14);
  const V r_1098 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf8)));
  acc = Blend<15>(acc, r_1098);
  // 0x10A0  MADDw.xyzw vf12, vf04, vf08w | IADDIU vi02, vi00, 0xC  (t0 + 134)
  vi2 = (0u + 0xCu) & 0xFFFFu;
  const V r_10A0 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf8)));
  vf12 = Blend<15>(vf12, r_10A0);
  // 0x10A8  ADDi.w vf18, vf18, I | ILW.w vi11, 0(vi04)  (t0 + 135)
  vi11 = (LoadWord(data, (vi4 & 1023u), 3)) & 0xFFFFu;
  const V r_10A8 = Add(vf18, Splat(0x44FFE000u));
  vf18 = Blend<1>(vf18, r_10A8);
  // 0x10B0  ADD.xyzw vf10, vf24, vf05 | SQI.xyzw vf11, (vi03++)  (t0 + 136)
  StoreQuad(data, (vi3 & 1023u), vf11);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_10B0 = Add(vf24, Clamp(vf5));
  vf10 = Blend<15>(vf10, r_10B0);
  // 0x10B8  ADD.xyzw vf11, vf24, vf06 | IBGEZ vi12, 0x1828  (t0 + 137)
  const bool b_10B8 = (vi12 & 0x8000u) == 0;
  const V r_10B8 = Add(vf24, Clamp(vf6));
  vf11 = Blend<15>(vf11, r_10B8);
  // 0x10C0  ADD.xyzw vf13, vf24, vf08 | SQI.xyzw vf12, (vi03++)  (t0 + 138)
  StoreQuad(data, (vi3 & 1023u), vf12);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_10C0 = Add(vf24, Clamp(vf8));
  vf13 = Blend<15>(vf13, r_10C0);
  if (b_10B8) {
    // 0x1828  NOP | NOP  (t0 + 139)
    // 0x1830  NOP | NOP  (t0 + 140)
    Store(vu.regs.vf[1], vf1);
    Store(vu.regs.vf[2], vf2);
    Store(vu.regs.vf[3], vf3);
    Store(vu.regs.vf[4], vf4);
    Store(vu.regs.vf[5], vf5);
    Store(vu.regs.vf[6], vf6);
    Store(vu.regs.vf[7], vf7);
    Store(vu.regs.vf[8], vf8);
    Store(vu.regs.vf[9], vf9);
    Store(vu.regs.vf[10], vf10);
    Store(vu.regs.vf[11], vf11);
    Store(vu.regs.vf[12], vf12);
    Store(vu.regs.vf[13], vf13);
    Store(vu.regs.vf[17], vf17);
    Store(vu.regs.vf[18], vf18);
    Store(vu.regs.vf[19], vf19);
    Store(vu.regs.vf[20], vf20);
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[22], vf22);
    Store(vu.regs.vf[23], vf23);
    Store(vu.regs.vf[24], vf24);
    Store(vu.regs.vf[25], vf25);
    Store(vu.regs.vf[26], vf26);
    Store(vu.regs.vf[27], vf27);
    Store(vu.regs.vf[28], vf28);
    Store(vu.regs.acc, acc);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[2] = vi2;
    vu.regs.vi[3] = vi3;
    vu.regs.vi[4] = vi4;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[14] = vi14;
    vu.regs.vi[0] = 0;
    vu.regs.vi[lifted::kVuI] = i_reg;
    vu.ready[1][0] = t0 + 118;
    vu.ready[1][1] = t0 + 118;
    vu.ready[1][2] = t0 + 118;
    vu.ready[1][3] = t0 + 118;
    vu.ready[2][0] = t0 + 120;
    vu.ready[2][1] = t0 + 120;
    vu.ready[2][2] = t0 + 120;
    vu.ready[2][3] = t0 + 120;
    vu.ready[3][0] = t0 + 121;
    vu.ready[3][1] = t0 + 121;
    vu.ready[3][2] = t0 + 121;
    vu.ready[3][3] = t0 + 121;
    vu.ready[4][0] = t0 + 122;
    vu.ready[4][1] = t0 + 122;
    vu.ready[4][2] = t0 + 122;
    vu.ready[4][3] = t0 + 122;
    vu.ready[5][0] = t0 + 119;
    vu.ready[5][1] = t0 + 119;
    vu.ready[5][2] = t0 + 119;
    vu.ready[5][3] = t0 + 119;
    vu.ready[6][0] = t0 + 123;
    vu.ready[6][1] = t0 + 123;
    vu.ready[6][2] = t0 + 123;
    vu.ready[6][3] = t0 + 123;
    vu.ready[7][0] = t0 + 124;
    vu.ready[7][1] = t0 + 124;
    vu.ready[7][2] = t0 + 124;
    vu.ready[7][3] = t0 + 124;
    vu.ready[8][0] = t0 + 125;
    vu.ready[8][1] = t0 + 125;
    vu.ready[8][2] = t0 + 125;
    vu.ready[8][3] = t0 + 125;
    vu.ready[9][0] = t0 + 126;
    vu.ready[9][1] = t0 + 126;
    vu.ready[9][2] = t0 + 126;
    vu.ready[9][3] = t0 + 126;
    vu.ready[10][0] = t0 + 140;
    vu.ready[10][1] = t0 + 140;
    vu.ready[10][2] = t0 + 140;
    vu.ready[10][3] = t0 + 140;
    vu.ready[11][0] = t0 + 141;
    vu.ready[11][1] = t0 + 141;
    vu.ready[11][2] = t0 + 141;
    vu.ready[11][3] = t0 + 141;
    vu.ready[12][0] = t0 + 138;
    vu.ready[12][1] = t0 + 138;
    vu.ready[12][2] = t0 + 138;
    vu.ready[12][3] = t0 + 138;
    vu.ready[13][0] = t0 + 142;
    vu.ready[13][1] = t0 + 142;
    vu.ready[13][2] = t0 + 142;
    vu.ready[13][3] = t0 + 142;
    vu.ready[17][0] = t0 + 120;
    vu.ready[17][1] = t0 + 120;
    vu.ready[17][2] = t0 + 120;
    vu.ready[17][3] = t0 + 120;
    vu.ready[18][0] = t0 + 119;
    vu.ready[18][1] = t0 + 119;
    vu.ready[18][2] = t0 + 119;
    vu.ready[18][3] = t0 + 139;
    vu.ready[19][0] = t0 + 118;
    vu.ready[19][1] = t0 + 118;
    vu.ready[19][2] = t0 + 118;
    vu.ready[19][3] = t0 + 118;
    vu.ready[20][0] = t0 + 132;
    vu.ready[20][1] = t0 + 132;
    vu.ready[20][2] = t0 + 132;
    vu.ready[20][3] = t0 + 132;
    vu.ready[24][0] = t0 + 121;
    vu.ready[24][1] = t0 + 121;
    vu.ready[24][2] = t0 + 121;
    vu.ready[24][3] = t0 + 121;
    LandFlags(vu, t0 + 140);
    vu.cycle = t0 + 141;
    rs.pc = 0x1838;
    rs.cycles = cycles + 141;
    rs.end_pending = 1;
    rs.stop = 1;
    return;
  }
  // 0x10C8  NOP | IBLEZ vi11, 0x1230  (t0 + 139)
  const bool b_10C8 = (vi11 & 0x8000u) != 0 || vi11 == 0u;
  // 0x10D0  ADD.xyzw vf12, vf24, vf07 | LQ.xyzw vf20, 1(vi04)  (t0 + 140)
  const V lq_10D0 = LoadQuad(data, ((vi4 + 1u) & 1023u));
  const V r_10D0 = Add(vf24, Clamp(vf7));
  vf12 = Blend<15>(vf12, r_10D0);
  vf20 = Blend<15>(vf20, lq_10D0);
  if (b_10C8) {
    Store(vu.regs.vf[1], vf1);
    Store(vu.regs.vf[2], vf2);
    Store(vu.regs.vf[3], vf3);
    Store(vu.regs.vf[4], vf4);
    Store(vu.regs.vf[5], vf5);
    Store(vu.regs.vf[6], vf6);
    Store(vu.regs.vf[7], vf7);
    Store(vu.regs.vf[8], vf8);
    Store(vu.regs.vf[9], vf9);
    Store(vu.regs.vf[10], vf10);
    Store(vu.regs.vf[11], vf11);
    Store(vu.regs.vf[12], vf12);
    Store(vu.regs.vf[13], vf13);
    Store(vu.regs.vf[17], vf17);
    Store(vu.regs.vf[18], vf18);
    Store(vu.regs.vf[19], vf19);
    Store(vu.regs.vf[20], vf20);
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[22], vf22);
    Store(vu.regs.vf[23], vf23);
    Store(vu.regs.vf[24], vf24);
    Store(vu.regs.vf[25], vf25);
    Store(vu.regs.vf[26], vf26);
    Store(vu.regs.vf[27], vf27);
    Store(vu.regs.vf[28], vf28);
    Store(vu.regs.acc, acc);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[2] = vi2;
    vu.regs.vi[3] = vi3;
    vu.regs.vi[4] = vi4;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[14] = vi14;
    vu.regs.vi[0] = 0;
    vu.regs.vi[lifted::kVuI] = i_reg;
    vu.ready[1][0] = t0 + 118;
    vu.ready[1][1] = t0 + 118;
    vu.ready[1][2] = t0 + 118;
    vu.ready[1][3] = t0 + 118;
    vu.ready[2][0] = t0 + 120;
    vu.ready[2][1] = t0 + 120;
    vu.ready[2][2] = t0 + 120;
    vu.ready[2][3] = t0 + 120;
    vu.ready[3][0] = t0 + 121;
    vu.ready[3][1] = t0 + 121;
    vu.ready[3][2] = t0 + 121;
    vu.ready[3][3] = t0 + 121;
    vu.ready[4][0] = t0 + 122;
    vu.ready[4][1] = t0 + 122;
    vu.ready[4][2] = t0 + 122;
    vu.ready[4][3] = t0 + 122;
    vu.ready[5][0] = t0 + 119;
    vu.ready[5][1] = t0 + 119;
    vu.ready[5][2] = t0 + 119;
    vu.ready[5][3] = t0 + 119;
    vu.ready[6][0] = t0 + 123;
    vu.ready[6][1] = t0 + 123;
    vu.ready[6][2] = t0 + 123;
    vu.ready[6][3] = t0 + 123;
    vu.ready[7][0] = t0 + 124;
    vu.ready[7][1] = t0 + 124;
    vu.ready[7][2] = t0 + 124;
    vu.ready[7][3] = t0 + 124;
    vu.ready[8][0] = t0 + 125;
    vu.ready[8][1] = t0 + 125;
    vu.ready[8][2] = t0 + 125;
    vu.ready[8][3] = t0 + 125;
    vu.ready[9][0] = t0 + 126;
    vu.ready[9][1] = t0 + 126;
    vu.ready[9][2] = t0 + 126;
    vu.ready[9][3] = t0 + 126;
    vu.ready[10][0] = t0 + 140;
    vu.ready[10][1] = t0 + 140;
    vu.ready[10][2] = t0 + 140;
    vu.ready[10][3] = t0 + 140;
    vu.ready[11][0] = t0 + 141;
    vu.ready[11][1] = t0 + 141;
    vu.ready[11][2] = t0 + 141;
    vu.ready[11][3] = t0 + 141;
    vu.ready[12][0] = t0 + 144;
    vu.ready[12][1] = t0 + 144;
    vu.ready[12][2] = t0 + 144;
    vu.ready[12][3] = t0 + 144;
    vu.ready[13][0] = t0 + 142;
    vu.ready[13][1] = t0 + 142;
    vu.ready[13][2] = t0 + 142;
    vu.ready[13][3] = t0 + 142;
    vu.ready[17][0] = t0 + 120;
    vu.ready[17][1] = t0 + 120;
    vu.ready[17][2] = t0 + 120;
    vu.ready[17][3] = t0 + 120;
    vu.ready[18][0] = t0 + 119;
    vu.ready[18][1] = t0 + 119;
    vu.ready[18][2] = t0 + 119;
    vu.ready[18][3] = t0 + 139;
    vu.ready[19][0] = t0 + 118;
    vu.ready[19][1] = t0 + 118;
    vu.ready[19][2] = t0 + 118;
    vu.ready[19][3] = t0 + 118;
    vu.ready[20][0] = t0 + 144;
    vu.ready[20][1] = t0 + 144;
    vu.ready[20][2] = t0 + 144;
    vu.ready[20][3] = t0 + 144;
    vu.ready[24][0] = t0 + 121;
    vu.ready[24][1] = t0 + 121;
    vu.ready[24][2] = t0 + 121;
    vu.ready[24][3] = t0 + 121;
    DrainRing(vu);
    vu.cycle = t0 + 141;
    rs.pc = 0x1230;
    rs.cycles = cycles + 141;
    return Vu1Program9Block1230FastE0(vu, rs, limit);
  }
  // 0x10D8  SUB.yz vf10, vf24, vf10 | LQ.xyzw vf21, 2(vi04)  (t0 + 141)
  const V lq_10D8 = LoadQuad(data, ((vi4 + 2u) & 1023u));
  const V r_10D8 = Sub(vf24, vf10);
  vf10 = Blend<6>(vf10, r_10D8);
  vf21 = Blend<15>(vf21, lq_10D8);
  // 0x10E0  SUB.xz vf11, vf24, vf11 | LQ.xyzw vf22, 3(vi04)  (t0 + 142)
  const V lq_10E0 = LoadQuad(data, ((vi4 + 3u) & 1023u));
  const V r_10E0 = Sub(vf24, vf11);
  vf11 = Blend<10>(vf11, r_10E0);
  vf22 = Blend<15>(vf22, lq_10E0);
  // 0x10E8  SUB.xy vf12, vf24, vf12 | LQ.xyzw vf23, 4(vi04)  (t0 + 144)
  const V lq_10E8 = LoadQuad(data, ((vi4 + 4u) & 1023u));
  const V r_10E8 = Sub(vf24, vf12);
  vf12 = Blend<12>(vf12, r_10E8);
  vf23 = Blend<15>(vf23, lq_10E8);
  // 0x10F0  SUB.xyz vf20, vf20, vf13 | NOP  (t0 + 145)
  const V r_10F0 = Sub(Clamp(vf20), vf13);
  vf20 = Blend<14>(vf20, r_10F0);
  // 0x10F8  SUB.xyz vf21, vf21, vf13 | NOP  (t0 + 146)
  const V r_10F8 = Sub(Clamp(vf21), vf13);
  vf21 = Blend<14>(vf21, r_10F8);
  // 0x1100  SUB.xyz vf22, vf22, vf13 | NOP  (t0 + 147)
  const V r_1100 = Sub(Clamp(vf22), vf13);
  vf22 = Blend<14>(vf22, r_1100);
  // 0x1108  SUB.xyz vf23, vf23, vf13 | NOP  (t0 + 148)
  const V r_1108 = Sub(Clamp(vf23), vf13);
  vf23 = Blend<14>(vf23, r_1108);
  // 0x1110  MULAx.x ACC, vf10, vf20x | NOP  (t0 + 149)
  const V r_1110 = Mul(vf10, Broadcast<0>(vf20));
  acc = Blend<8>(acc, r_1110);
  // 0x1118  MADDAy.x ACC, vf11, vf20y | NOP  (t0 + 150)
  const V r_1118 = Madd(acc, vf11, Broadcast<1>(vf20));
  acc = Blend<8>(acc, r_1118);
  // 0x1120  MADDz.x vf25, vf12, vf20z | NOP  (t0 + 151)
  const V r_1120 = Madd(acc, vf12, Broadcast<2>(vf20));
  vf25 = Blend<8>(vf25, r_1120);
  // 0x1128  MULAx.y ACC, vf10, vf20x | NOP  (t0 + 152)
  const V r_1128 = Mul(vf10, Broadcast<0>(vf20));
  acc = Blend<4>(acc, r_1128);
  // 0x1130  MADDAy.y ACC, vf11, vf20y | NOP  (t0 + 153)
  const V r_1130 = Madd(acc, vf11, Broadcast<1>(vf20));
  acc = Blend<4>(acc, r_1130);
  // 0x1138  MADDz.y vf25, vf12, vf20z | NOP  (t0 + 154)
  const V r_1138 = Madd(acc, vf12, Broadcast<2>(vf20));
  vf25 = Blend<4>(vf25, r_1138);
  // 0x1140  MULw.w vf25, vf00, vf20w | NOP  (t0 + 155)
  const V r_1140 = Mul(Vf00(), Broadcast<3>(Clamp(vf20)));
  vf25 = Blend<1>(vf25, r_1140);
  // 0x1148  MULAx.z ACC, vf10, vf20x | NOP  (t0 + 156)
  const V r_1148 = Mul(vf10, Broadcast<0>(vf20));
  acc = Blend<2>(acc, r_1148);
  // 0x1150  MADDAy.z ACC, vf11, vf20y | NOP  (t0 + 157)
  const V r_1150 = Madd(acc, vf11, Broadcast<1>(vf20));
  acc = Blend<2>(acc, r_1150);
  // 0x1158  MADDz.z vf25, vf12, vf20z | NOP  (t0 + 158)
  const V r_1158 = Madd(acc, vf12, Broadcast<2>(vf20));
  vf25 = Blend<2>(vf25, r_1158);
  // 0x1160  MULAx.x ACC, vf10, vf21x | NOP  (t0 + 159)
  const V r_1160 = Mul(vf10, Broadcast<0>(vf21));
  acc = Blend<8>(acc, r_1160);
  // 0x1168  MADDAy.x ACC, vf11, vf21y | NOP  (t0 + 160)
  const V r_1168 = Madd(acc, vf11, Broadcast<1>(vf21));
  acc = Blend<8>(acc, r_1168);
  // 0x1170  MADDz.x vf26, vf12, vf21z | NOP  (t0 + 161)
  const V r_1170 = Madd(acc, vf12, Broadcast<2>(vf21));
  vf26 = Blend<8>(vf26, r_1170);
  // 0x1178  MULAx.y ACC, vf10, vf21x | SQ.xyzw vf25, 10(vi04)  (t0 + 162)
  StoreQuad(data, ((vi4 + 10u) & 1023u), vf25);
  const V r_1178 = Mul(vf10, Broadcast<0>(vf21));
  acc = Blend<4>(acc, r_1178);
  // 0x1180  MADDAy.y ACC, vf11, vf21y | NOP  (t0 + 163)
  const V r_1180 = Madd(acc, vf11, Broadcast<1>(vf21));
  acc = Blend<4>(acc, r_1180);
  // 0x1188  MADDz.y vf26, vf12, vf21z | NOP  (t0 + 164)
  const V r_1188 = Madd(acc, vf12, Broadcast<2>(vf21));
  vf26 = Blend<4>(vf26, r_1188);
  // 0x1190  MULw.w vf26, vf00, vf21w | LQ.xyzw vf01, 5(vi04)  (t0 + 165)
  const V lq_1190 = LoadQuad(data, ((vi4 + 5u) & 1023u));
  const V r_1190 = Mul(Vf00(), Broadcast<3>(Clamp(vf21)));
  vf26 = Blend<1>(vf26, r_1190);
  vf1 = Blend<15>(vf1, lq_1190);
  // 0x1198  MULAx.z ACC, vf10, vf21x | LQ.xyzw vf02, 6(vi04)  (t0 + 166)
  const V lq_1198 = LoadQuad(data, ((vi4 + 6u) & 1023u));
  const V r_1198 = Mul(vf10, Broadcast<0>(vf21));
  acc = Blend<2>(acc, r_1198);
  vf2 = Blend<15>(vf2, lq_1198);
  // 0x11A0  MADDAy.z ACC, vf11, vf21y | LQ.xyzw vf03, 7(vi04)  (t0 + 167)
  const V lq_11A0 = LoadQuad(data, ((vi4 + 7u) & 1023u));
  const V r_11A0 = Madd(acc, vf11, Broadcast<1>(vf21));
  acc = Blend<2>(acc, r_11A0);
  vf3 = Blend<15>(vf3, lq_11A0);
  // 0x11A8  MADDz.z vf26, vf12, vf21z | LQ.xyzw vf04, 8(vi04)  (t0 + 168)
  const V lq_11A8 = LoadQuad(data, ((vi4 + 8u) & 1023u));
  const V r_11A8 = Madd(acc, vf12, Broadcast<2>(vf21));
  vf26 = Blend<2>(vf26, r_11A8);
  vf4 = Blend<15>(vf4, lq_11A8);
  // 0x11B0  MULAx.x ACC, vf10, vf22x | NOP  (t0 + 169)
  const V r_11B0 = Mul(vf10, Broadcast<0>(vf22));
  acc = Blend<8>(acc, r_11B0);
  // 0x11B8  MADDAy.x ACC, vf11, vf22y | NOP  (t0 + 170)
  const V r_11B8 = Madd(acc, vf11, Broadcast<1>(vf22));
  acc = Blend<8>(acc, r_11B8);
  // 0x11C0  MADDz.x vf27, vf12, vf22z | NOP  (t0 + 171)
  const V r_11C0 = Madd(acc, vf12, Broadcast<2>(vf22));
  vf27 = Blend<8>(vf27, r_11C0);
  // 0x11C8  MULAx.y ACC, vf10, vf22x | SQ.xyzw vf26, 11(vi04)  (t0 + 172)
  StoreQuad(data, ((vi4 + 11u) & 1023u), vf26);
  const V r_11C8 = Mul(vf10, Broadcast<0>(vf22));
  acc = Blend<4>(acc, r_11C8);
  // 0x11D0  MADDAy.y ACC, vf11, vf22y | NOP  (t0 + 173)
  const V r_11D0 = Madd(acc, vf11, Broadcast<1>(vf22));
  acc = Blend<4>(acc, r_11D0);
  // 0x11D8  MADDz.y vf27, vf12, vf22z | NOP  (t0 + 174)
  const V r_11D8 = Madd(acc, vf12, Broadcast<2>(vf22));
  vf27 = Blend<4>(vf27, r_11D8);
  // 0x11E0  MULw.w vf27, vf00, vf22w | SQ.xyzw vf01, 14(vi04)  (t0 + 175)
  StoreQuad(data, ((vi4 + 14u) & 1023u), vf1);
  const V r_11E0 = Mul(Vf00(), Broadcast<3>(Clamp(vf22)));
  vf27 = Blend<1>(vf27, r_11E0);
  // 0x11E8  MULAx.z ACC, vf10, vf22x | SQ.xyzw vf02, 15(vi04)  (t0 + 176)
  StoreQuad(data, ((vi4 + 15u) & 1023u), vf2);
  const V r_11E8 = Mul(vf10, Broadcast<0>(vf22));
  acc = Blend<2>(acc, r_11E8);
  // 0x11F0  MADDAy.z ACC, vf11, vf22y | SQ.xyzw vf03, 16(vi04)  (t0 + 177)
  StoreQuad(data, ((vi4 + 16u) & 1023u), vf3);
  const V r_11F0 = Madd(acc, vf11, Broadcast<1>(vf22));
  acc = Blend<2>(acc, r_11F0);
  // 0x11F8  MADDz.z vf27, vf12, vf22z | SQ.xyzw vf04, 17(vi04)  (t0 + 178)
  StoreQuad(data, ((vi4 + 17u) & 1023u), vf4);
  const V r_11F8 = Madd(acc, vf12, Broadcast<2>(vf22));
  vf27 = Blend<2>(vf27, r_11F8);
  // 0x1200  MULAx.x ACC, vf10, vf23x | NOP  (t0 + 179)
  const V r_1200 = Mul(vf10, Broadcast<0>(vf23));
  acc = Blend<8>(acc, r_1200);
  // 0x1208  MADDAy.x ACC, vf11, vf23y | NOP  (t0 + 180)
  const V r_1208 = Madd(acc, vf11, Broadcast<1>(vf23));
  acc = Blend<8>(acc, r_1208);
  // 0x1210  MADDz.x vf28, vf12, vf23z | NOP  (t0 + 181)
  const V r_1210 = Madd(acc, vf12, Broadcast<2>(vf23));
  vf28 = Blend<8>(vf28, r_1210);
  // 0x1218  MULAx.y ACC, vf10, vf23x | SQ.xyzw vf27, 12(vi04)  (t0 + 182)
  StoreQuad(data, ((vi4 + 12u) & 1023u), vf27);
  const V r_1218 = Mul(vf10, Broadcast<0>(vf23));
  acc = Blend<4>(acc, r_1218);
  // 0x1220  MADDAy.y ACC, vf11, vf23y | NOP  (t0 + 183)
  const V r_1220 = Madd(acc, vf11, Broadcast<1>(vf23));
  acc = Blend<4>(acc, r_1220);
  // 0x1228  MADDz.y vf28, vf12, vf23z | NOP  (t0 + 184)
  const V r_1228 = Madd(acc, vf12, Broadcast<2>(vf23));
  vf28 = Blend<4>(vf28, r_1228);
  Store(vu.regs.vf[1], vf1);
  Store(vu.regs.vf[2], vf2);
  Store(vu.regs.vf[3], vf3);
  Store(vu.regs.vf[4], vf4);
  Store(vu.regs.vf[5], vf5);
  Store(vu.regs.vf[6], vf6);
  Store(vu.regs.vf[7], vf7);
  Store(vu.regs.vf[8], vf8);
  Store(vu.regs.vf[9], vf9);
  Store(vu.regs.vf[10], vf10);
  Store(vu.regs.vf[11], vf11);
  Store(vu.regs.vf[12], vf12);
  Store(vu.regs.vf[13], vf13);
  Store(vu.regs.vf[17], vf17);
  Store(vu.regs.vf[18], vf18);
  Store(vu.regs.vf[19], vf19);
  Store(vu.regs.vf[20], vf20);
  Store(vu.regs.vf[21], vf21);
  Store(vu.regs.vf[22], vf22);
  Store(vu.regs.vf[23], vf23);
  Store(vu.regs.vf[24], vf24);
  Store(vu.regs.vf[25], vf25);
  Store(vu.regs.vf[26], vf26);
  Store(vu.regs.vf[27], vf27);
  Store(vu.regs.vf[28], vf28);
  Store(vu.regs.acc, acc);
  vu.regs.vi[1] = vi1;
  vu.regs.vi[2] = vi2;
  vu.regs.vi[3] = vi3;
  vu.regs.vi[4] = vi4;
  vu.regs.vi[11] = vi11;
  vu.regs.vi[12] = vi12;
  vu.regs.vi[14] = vi14;
  vu.regs.vi[0] = 0;
  vu.regs.vi[lifted::kVuI] = i_reg;
  vu.ready[1][0] = t0 + 169;
  vu.ready[1][1] = t0 + 169;
  vu.ready[1][2] = t0 + 169;
  vu.ready[1][3] = t0 + 169;
  vu.ready[2][0] = t0 + 170;
  vu.ready[2][1] = t0 + 170;
  vu.ready[2][2] = t0 + 170;
  vu.ready[2][3] = t0 + 170;
  vu.ready[3][0] = t0 + 171;
  vu.ready[3][1] = t0 + 171;
  vu.ready[3][2] = t0 + 171;
  vu.ready[3][3] = t0 + 171;
  vu.ready[4][0] = t0 + 172;
  vu.ready[4][1] = t0 + 172;
  vu.ready[4][2] = t0 + 172;
  vu.ready[4][3] = t0 + 172;
  vu.ready[5][0] = t0 + 119;
  vu.ready[5][1] = t0 + 119;
  vu.ready[5][2] = t0 + 119;
  vu.ready[5][3] = t0 + 119;
  vu.ready[6][0] = t0 + 123;
  vu.ready[6][1] = t0 + 123;
  vu.ready[6][2] = t0 + 123;
  vu.ready[6][3] = t0 + 123;
  vu.ready[7][0] = t0 + 124;
  vu.ready[7][1] = t0 + 124;
  vu.ready[7][2] = t0 + 124;
  vu.ready[7][3] = t0 + 124;
  vu.ready[8][0] = t0 + 125;
  vu.ready[8][1] = t0 + 125;
  vu.ready[8][2] = t0 + 125;
  vu.ready[8][3] = t0 + 125;
  vu.ready[9][0] = t0 + 126;
  vu.ready[9][1] = t0 + 126;
  vu.ready[9][2] = t0 + 126;
  vu.ready[9][3] = t0 + 126;
  vu.ready[10][0] = t0 + 140;
  vu.ready[10][1] = t0 + 145;
  vu.ready[10][2] = t0 + 145;
  vu.ready[10][3] = t0 + 140;
  vu.ready[11][0] = t0 + 146;
  vu.ready[11][1] = t0 + 141;
  vu.ready[11][2] = t0 + 146;
  vu.ready[11][3] = t0 + 141;
  vu.ready[12][0] = t0 + 148;
  vu.ready[12][1] = t0 + 148;
  vu.ready[12][2] = t0 + 144;
  vu.ready[12][3] = t0 + 144;
  vu.ready[13][0] = t0 + 142;
  vu.ready[13][1] = t0 + 142;
  vu.ready[13][2] = t0 + 142;
  vu.ready[13][3] = t0 + 142;
  vu.ready[17][0] = t0 + 120;
  vu.ready[17][1] = t0 + 120;
  vu.ready[17][2] = t0 + 120;
  vu.ready[17][3] = t0 + 120;
  vu.ready[18][0] = t0 + 119;
  vu.ready[18][1] = t0 + 119;
  vu.ready[18][2] = t0 + 119;
  vu.ready[18][3] = t0 + 139;
  vu.ready[19][0] = t0 + 118;
  vu.ready[19][1] = t0 + 118;
  vu.ready[19][2] = t0 + 118;
  vu.ready[19][3] = t0 + 118;
  vu.ready[20][0] = t0 + 149;
  vu.ready[20][1] = t0 + 149;
  vu.ready[20][2] = t0 + 149;
  vu.ready[20][3] = t0 + 144;
  vu.ready[21][0] = t0 + 150;
  vu.ready[21][1] = t0 + 150;
  vu.ready[21][2] = t0 + 150;
  vu.ready[21][3] = t0 + 145;
  vu.ready[22][0] = t0 + 151;
  vu.ready[22][1] = t0 + 151;
  vu.ready[22][2] = t0 + 151;
  vu.ready[22][3] = t0 + 146;
  vu.ready[23][0] = t0 + 152;
  vu.ready[23][1] = t0 + 152;
  vu.ready[23][2] = t0 + 152;
  vu.ready[23][3] = t0 + 148;
  vu.ready[24][0] = t0 + 121;
  vu.ready[24][1] = t0 + 121;
  vu.ready[24][2] = t0 + 121;
  vu.ready[24][3] = t0 + 121;
  vu.ready[25][0] = t0 + 155;
  vu.ready[25][1] = t0 + 158;
  vu.ready[25][2] = t0 + 162;
  vu.ready[25][3] = t0 + 159;
  vu.ready[26][0] = t0 + 165;
  vu.ready[26][1] = t0 + 168;
  vu.ready[26][2] = t0 + 172;
  vu.ready[26][3] = t0 + 169;
  vu.ready[27][0] = t0 + 175;
  vu.ready[27][1] = t0 + 178;
  vu.ready[27][2] = t0 + 182;
  vu.ready[27][3] = t0 + 179;
  vu.ready[28][0] = t0 + 185;
  vu.ready[28][1] = t0 + 188;
  DrainRing(vu);
  vu.cycle = t0 + 185;
  rs.pc = 0x1230;
  rs.cycles = cycles + 184;
  return Vu1Program9Block1230FastE0(vu, rs, limit);
}

// 0x1230: the block's plain copy; cost 46.
// Reads unclamped, as FMAC results of every path into it: VF10 VF11 VF12 VF17 VF18 VF19.
void Vu1Program9Block1230(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 46 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] u8* const data = vu.data.bytes;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  V vf1 = Load(vu.regs.vf[1]);
  V vf2 = Load(vu.regs.vf[2]);
  V vf3 = Load(vu.regs.vf[3]);
  V vf4 = Load(vu.regs.vf[4]);
  V vf5 = Load(vu.regs.vf[5]);
  V vf6 = Load(vu.regs.vf[6]);
  V vf7 = Load(vu.regs.vf[7]);
  V vf8 = Load(vu.regs.vf[8]);
  V vf9 = Load(vu.regs.vf[9]);
  V vf10 = Load(vu.regs.vf[10]);
  V vf11 = Load(vu.regs.vf[11]);
  V vf12 = Load(vu.regs.vf[12]);
  V vf17 = Load(vu.regs.vf[17]);
  V vf18 = Load(vu.regs.vf[18]);
  V vf19 = Load(vu.regs.vf[19]);
  V vf22 = Load(vu.regs.vf[22]);
  V vf23 = Load(vu.regs.vf[23]);
  V vf24 = Load(vu.regs.vf[24]);
  V vf25 = Load(vu.regs.vf[25]);
  V vf26 = Load(vu.regs.vf[26]);
  V vf27 = Load(vu.regs.vf[27]);
  V vf28 = Load(vu.regs.vf[28]);
  V vf31 = Load(vu.regs.vf[31]);
  V acc = Load(vu.regs.acc);
  u32 vi1 = vu.regs.vi[1];
  u32 vi2 = vu.regs.vi[2];
  u32 vi3 = vu.regs.vi[3];
  u32 vi4 = vu.regs.vi[4];
  u32 vi5 = vu.regs.vi[5];
  u32 vi6 = vu.regs.vi[6];
  u32 vi7 = vu.regs.vi[7];
  u32 vi8 = vu.regs.vi[8];
  u32 vi9 = vu.regs.vi[9];
  u32 vi11 = vu.regs.vi[11];
  u32 vi12 = vu.regs.vi[12];
  u32 vi13 = vu.regs.vi[13];
  [[maybe_unused]] u32 i_reg = vu.regs.vi[lifted::kVuI];
  [[maybe_unused]] const u32 status0 = vu.status_next;
  [[maybe_unused]] u32 mac_next = vu.mac_next;
  [[maybe_unused]] u32 macs = 0;
  [[maybe_unused]] u32 clip_next = vu.clip_next;
  const u64 t1 = std::max({t0, vu.ready[23][3]});
  // 0x1230  MULw.w vf28, vf00, vf23w | LQ.xyzw vf01, 0(vi02)  (t1)
  const V lq_1230 = LoadQuad(data, (vi2 & 1023u));
  const V r_1230 = Mul(Vf00(), Broadcast<3>(Clamp(vf23)));
  vf28 = Blend<1>(vf28, r_1230);
  mac_next = Mac<1>(r_1230);
  macs |= mac_next;
  const u32 m_1230 = mac_next, o_1230 = macs;
  vf1 = Blend<15>(vf1, lq_1230);
  if (end_pending) {
    Store(vu.regs.vf[1], vf1);
    Store(vu.regs.vf[2], vf2);
    Store(vu.regs.vf[3], vf3);
    Store(vu.regs.vf[4], vf4);
    Store(vu.regs.vf[5], vf5);
    Store(vu.regs.vf[6], vf6);
    Store(vu.regs.vf[7], vf7);
    Store(vu.regs.vf[8], vf8);
    Store(vu.regs.vf[9], vf9);
    Store(vu.regs.vf[10], vf10);
    Store(vu.regs.vf[11], vf11);
    Store(vu.regs.vf[12], vf12);
    Store(vu.regs.vf[17], vf17);
    Store(vu.regs.vf[18], vf18);
    Store(vu.regs.vf[19], vf19);
    Store(vu.regs.vf[22], vf22);
    Store(vu.regs.vf[25], vf25);
    Store(vu.regs.vf[26], vf26);
    Store(vu.regs.vf[27], vf27);
    Store(vu.regs.vf[28], vf28);
    Store(vu.regs.vf[31], vf31);
    Store(vu.regs.acc, acc);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[2] = vi2;
    vu.regs.vi[3] = vi3;
    vu.regs.vi[5] = vi5;
    vu.regs.vi[6] = vi6;
    vu.regs.vi[7] = vi7;
    vu.regs.vi[8] = vi8;
    vu.regs.vi[9] = vi9;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[13] = vi13;
    vu.regs.vi[0] = 0;
    vu.regs.vi[lifted::kVuI] = i_reg;
    vu.ready[1][0] = t1 + 4;
    vu.ready[1][1] = t1 + 4;
    vu.ready[1][2] = t1 + 4;
    vu.ready[1][3] = t1 + 4;
    vu.ready[28][3] = t1 + 4;
    Queue(vu, t1, MacUpdate(t1 + 4, m_1230, StatusAfter(status0, o_1230, m_1230)));
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    vu.cycle = t1 + 1;
    rs.pc = 0x1238;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    Store(vu.regs.vf[1], vf1);
    Store(vu.regs.vf[2], vf2);
    Store(vu.regs.vf[3], vf3);
    Store(vu.regs.vf[4], vf4);
    Store(vu.regs.vf[5], vf5);
    Store(vu.regs.vf[6], vf6);
    Store(vu.regs.vf[7], vf7);
    Store(vu.regs.vf[8], vf8);
    Store(vu.regs.vf[9], vf9);
    Store(vu.regs.vf[10], vf10);
    Store(vu.regs.vf[11], vf11);
    Store(vu.regs.vf[12], vf12);
    Store(vu.regs.vf[17], vf17);
    Store(vu.regs.vf[18], vf18);
    Store(vu.regs.vf[19], vf19);
    Store(vu.regs.vf[22], vf22);
    Store(vu.regs.vf[25], vf25);
    Store(vu.regs.vf[26], vf26);
    Store(vu.regs.vf[27], vf27);
    Store(vu.regs.vf[28], vf28);
    Store(vu.regs.vf[31], vf31);
    Store(vu.regs.acc, acc);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[2] = vi2;
    vu.regs.vi[3] = vi3;
    vu.regs.vi[5] = vi5;
    vu.regs.vi[6] = vi6;
    vu.regs.vi[7] = vi7;
    vu.regs.vi[8] = vi8;
    vu.regs.vi[9] = vi9;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[13] = vi13;
    vu.regs.vi[0] = 0;
    vu.regs.vi[lifted::kVuI] = i_reg;
    vu.ready[1][0] = t1 + 4;
    vu.ready[1][1] = t1 + 4;
    vu.ready[1][2] = t1 + 4;
    vu.ready[1][3] = t1 + 4;
    vu.ready[28][3] = t1 + 4;
    Queue(vu, t1, MacUpdate(t1 + 4, m_1230, StatusAfter(status0, o_1230, m_1230)));
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    vu.cycle = t1 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  const u64 t2 = std::max({t1 + 1, vu.ready[10][2], vu.ready[23][0]});
  // 0x1238  MULAx.z ACC, vf10, vf23x | LQ.xyzw vf02, 1(vi02)  (t2)
  const V lq_1238 = LoadQuad(data, ((vi2 + 1u) & 1023u));
  const V r_1238 = Mul(vf10, Broadcast<0>(Clamp(vf23)));
  acc = Blend<2>(acc, r_1238);
  mac_next = Mac<2>(r_1238);
  macs |= mac_next;
  vf2 = Blend<15>(vf2, lq_1238);
  const u64 t3 = std::max({t2 + 1, vu.ready[11][2], vu.ready[23][1]});
  // 0x1240  MADDAy.z ACC, vf11, vf23y | LQ.xyzw vf03, 2(vi02)  (t3)
  const V lq_1240 = LoadQuad(data, ((vi2 + 2u) & 1023u));
  const V r_1240 = Madd(acc, vf11, Broadcast<1>(Clamp(vf23)));
  acc = Blend<2>(acc, r_1240);
  mac_next = Mac<2>(r_1240);
  macs |= mac_next;
  vf3 = Blend<15>(vf3, lq_1240);
  // 0x1248  MADDz.z vf28, vf12, vf23z | LQ.xyzw vf04, 3(vi02)  (t3 + 1)
  const V lq_1248 = LoadQuad(data, ((vi2 + 3u) & 1023u));
  const V r_1248 = Madd(acc, vf12, Broadcast<2>(Clamp(vf23)));
  vf28 = Blend<2>(vf28, r_1248);
  mac_next = Mac<2>(r_1248);
  macs |= mac_next;
  vf4 = Blend<15>(vf4, lq_1248);
  // 0x1250  MULAx.xyzw ACC, vf01, vf05x | NOP  (t3 + 2)
  const V r_1250 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf5)));
  acc = Blend<15>(acc, r_1250);
  mac_next = Mac<15>(r_1250);
  macs |= mac_next;
  // 0x1258  MADDAy.xyzw ACC, vf02, vf05y | NOP  (t3 + 3)
  const V r_1258 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf5)));
  acc = Blend<15>(acc, r_1258);
  mac_next = Mac<15>(r_1258);
  macs |= mac_next;
  // 0x1260  MADDAz.xyzw ACC, vf03, vf05z | NOP  (t3 + 4)
  const V r_1260 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf5)));
  acc = Blend<15>(acc, r_1260);
  mac_next = Mac<15>(r_1260);
  macs |= mac_next;
  // 0x1268  MADDw.xyzw vf05, vf04, vf05w | SQ.xyzw vf28, 13(vi04)  (t3 + 5)
  StoreQuad(data, ((vi4 + 13u) & 1023u), vf28);
  const V r_1268 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf5)));
  vf5 = Blend<15>(vf5, r_1268);
  mac_next = Mac<15>(r_1268);
  macs |= mac_next;
  // 0x1270  MULAx.xyzw ACC, vf01, vf06x | NOP  (t3 + 6)
  const V r_1270 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf6)));
  acc = Blend<15>(acc, r_1270);
  mac_next = Mac<15>(r_1270);
  macs |= mac_next;
  // 0x1278  MADDAy.xyzw ACC, vf02, vf06y | NOP  (t3 + 7)
  const V r_1278 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf6)));
  acc = Blend<15>(acc, r_1278);
  mac_next = Mac<15>(r_1278);
  macs |= mac_next;
  // 0x1280  MADDAz.xyzw ACC, vf03, vf06z | IADDIU vi03, vi00, 0x10  (t3 + 8)
  vi3 = (0u + 0x10u) & 0xFFFFu;
  const V r_1280 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf6)));
  acc = Blend<15>(acc, r_1280);
  mac_next = Mac<15>(r_1280);
  macs |= mac_next;
  // 0x1288  MADDw.xyzw vf06, vf04, vf06w | NOP  (t3 + 9)
  const V r_1288 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf6)));
  vf6 = Blend<15>(vf6, r_1288);
  mac_next = Mac<15>(r_1288);
  macs |= mac_next;
  // 0x1290  MULAx.xyzw ACC, vf01, vf07x | LOI 255.0  (t3 + 10)
  const V r_1290 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf7)));
  acc = Blend<15>(acc, r_1290);
  mac_next = Mac<15>(r_1290);
  macs |= mac_next;
  i_reg = 0x437F0000u;
  // 0x1298  MADDAy.xyzw ACC, vf02, vf07y | LQI.xyzw vf01, (vi01++)  (t3 + 11)
  const V lq_1298 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  const V r_1298 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf7)));
  acc = Blend<15>(acc, r_1298);
  mac_next = Mac<15>(r_1298);
  macs |= mac_next;
  vf1 = Blend<15>(vf1, lq_1298);
  // 0x12A0  MADDAz.xyzw ACC, vf03, vf07z | LQI.xyzw vf02, (vi01++)  (t3 + 12)
  const V lq_12A0 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  const V r_12A0 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf7)));
  acc = Blend<15>(acc, r_12A0);
  mac_next = Mac<15>(r_12A0);
  macs |= mac_next;
  vf2 = Blend<15>(vf2, lq_12A0);
  // 0x12A8  MADDw.xyzw vf07, vf04, vf07w | LQI.xyzw vf03, (vi01++)  (t3 + 13)
  const V lq_12A8 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  const V r_12A8 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf7)));
  vf7 = Blend<15>(vf7, r_12A8);
  mac_next = Mac<15>(r_12A8);
  macs |= mac_next;
  vf3 = Blend<15>(vf3, lq_12A8);
  // 0x12B0  NOP | LQI.xyzw vf04, (vi01++)  (t3 + 14)
  const V lq_12B0 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf4 = Blend<15>(vf4, lq_12B0);
  // 0x12B8  NOP | LQI.xyzw vf08, (vi03++)  (t3 + 15)
  const V lq_12B8 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  vf8 = Blend<15>(vf8, lq_12B8);
  // 0x12C0  ADDi.xyzw vf19, vf19, I | LQI.xyzw vf09, (vi03++)  (t3 + 16)
  const V lq_12C0 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_12C0 = Add(vf19, Splat(0x437F0000u));
  vf19 = Blend<15>(vf19, r_12C0);
  mac_next = Mac<15>(r_12C0);
  macs |= mac_next;
  vf9 = Blend<15>(vf9, lq_12C0);
  // 0x12C8  NOP | LQI.xyzw vf10, (vi03++)  (t3 + 17)
  const V lq_12C8 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  vf10 = Blend<15>(vf10, lq_12C8);
  // 0x12D0  NOP | LOI 16777216.0  (t3 + 18)
  i_reg = 0x4B800000u;
  // 0x12D8  ADDi.w vf17, vf17, I | LOI 2048.0  (t3 + 19)
  const V r_12D8 = Add(vf17, Splat(0x4B800000u));
  vf17 = Blend<1>(vf17, r_12D8);
  mac_next = Mac<1>(r_12D8);
  macs |= mac_next;
  i_reg = 0x45000000u;
  // 0x12E0  ADDi.xy vf18, vf18, I | LQI.xyzw vf11, (vi03++)  (t3 + 20)
  const V lq_12E0 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_12E0 = Add(vf18, Splat(0x45000000u));
  vf18 = Blend<12>(vf18, r_12E0);
  mac_next = Mac<12>(r_12E0);
  macs |= mac_next;
  vf11 = Blend<15>(vf11, lq_12E0);
  // 0x12E8  NOP | XTOP vi05  (t3 + 21)
  vi5 = (vu.top) & 0xFFFFu;
  // 0x12F0  NOP | LQ.xyzw vf25, 1(vi05)  (t3 + 22)
  const V lq_12F0 = LoadQuad(data, ((vi5 + 1u) & 1023u));
  vf25 = Blend<15>(vf25, lq_12F0);
  // 0x12F8  NOP | IADDIU vi07, vi05, 0x1  (t3 + 23)
  vi7 = (vi5 + 0x1u) & 0xFFFFu;
  // 0x1300  NOP | ILW.x vi02, 0(vi05)  (t3 + 24)
  vi2 = (LoadWord(data, (vi5 & 1023u), 0)) & 0xFFFFu;
  // 0x1308  NOP | IADD vi08, vi00, vi00  (t3 + 25)
  vi8 = (0u + 0u) & 0xFFFFu;
  // 0x1310  MULAx.xyzw ACC, vf01, vf25x | LQ.xyzw vf26, 1(vi07)  (t3 + 26)
  const V lq_1310 = LoadQuad(data, ((vi7 + 1u) & 1023u));
  const V r_1310 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_1310);
  mac_next = Mac<15>(r_1310);
  macs |= mac_next;
  vf26 = Blend<15>(vf26, lq_1310);
  // 0x1318  MADDAy.xyzw ACC, vf02, vf25y | IADDIU vi03, vi00, 0x7FFF  (t3 + 27)
  vi3 = (0u + 0x7FFFu) & 0xFFFFu;
  const V r_1318 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_1318);
  mac_next = Mac<15>(r_1318);
  macs |= mac_next;
  // 0x1320  MADDAz.xyzw ACC, vf03, vf25z | IAND vi11, vi02, vi03  (t3 + 28)
  vi11 = (vi2 & vi3) & 0xFFFFu;
  const V r_1320 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_1320);
  mac_next = Mac<15>(r_1320);
  macs |= mac_next;
  // 0x1328  MADDw.xyzw vf31, vf04, vf25w | IADDIU vi03, vi03, 0x1  (t3 + 29)
  vi3 = (vi3 + 0x1u) & 0xFFFFu;
  const V r_1328 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_1328);
  mac_next = Mac<15>(r_1328);
  macs |= mac_next;
  // 0x1330  MULAx.xyzw ACC, vf05, vf26x | IADDIU vi12, vi05, 0x109  (t3 + 30)
  vi12 = (vi5 + 0x109u) & 0xFFFFu;
  const V r_1330 = Mul(vf5, Broadcast<0>(Clamp(vf26)));
  acc = Blend<15>(acc, r_1330);
  mac_next = Mac<15>(r_1330);
  macs |= mac_next;
  // 0x1338  MADDAy.xyzw ACC, vf06, vf26y | IADD vi06, vi00, vi00  (t3 + 31)
  vi6 = (0u + 0u) & 0xFFFFu;
  const V r_1338 = Madd(acc, vf6, Broadcast<1>(Clamp(vf26)));
  acc = Blend<15>(acc, r_1338);
  mac_next = Mac<15>(r_1338);
  macs |= mac_next;
  // 0x1340  MADDz.xyzw vf22, vf07, vf26z | IADDIU vi07, vi07, 0x4  (t3 + 32)
  vi7 = (vi7 + 0x4u) & 0xFFFFu;
  const V r_1340 = Madd(acc, vf7, Broadcast<2>(Clamp(vf26)));
  vf22 = Blend<15>(vf22, r_1340);
  mac_next = Mac<15>(r_1340);
  macs |= mac_next;
  // 0x1348  NOP | FCSET 0x000000  (t3 + 33)
  DrainRing(vu);
  clip_next = 0x000000u;
  // 0x1350  NOP | LQ.xyzw vf27, -2(vi07)  (t3 + 34)
  const V lq_1350 = LoadQuad(data, ((vi7 - 2u) & 1023u));
  vf27 = Blend<15>(vf27, lq_1350);
  // 0x1358  NOP | LQ.xyzw vf28, -1(vi07)  (t3 + 35)
  const V lq_1358 = LoadQuad(data, ((vi7 - 1u) & 1023u));
  vf28 = Blend<15>(vf28, lq_1358);
  // 0x1360  MAX.xyzw vf22, vf22, vf24 | LQ.xyzw vf25, 0(vi07)  (t3 + 36)
  const V lq_1360 = LoadQuad(data, (vi7 & 1023u));
  vf22 = Blend<15>(vf22, Max(vf22, vf24));
  vf25 = Blend<15>(vf25, lq_1360);
  // 0x1368  NOP | LQ.xyzw vf26, 1(vi07)  (t3 + 37)
  const V lq_1368 = LoadQuad(data, ((vi7 + 1u) & 1023u));
  vf26 = Blend<15>(vf26, lq_1368);
  // 0x1370  NOP | ISUBIU vi11, vi11, 0x2  (t3 + 38)
  vi11 = (vi11 - 0x2u) & 0xFFFFu;
  // 0x1378  NOP | IADD vi09, vi00, vi00  (t3 + 39)
  vi9 = (0u + 0u) & 0xFFFFu;
  // 0x1380  NOP | IADD vi01, vi00, vi00  (t3 + 40)
  vi1 = (0u + 0u) & 0xFFFFu;
  // 0x1388  NOP | IADDIU vi13, vi11, 0x2  (t3 + 41)
  vi13 = (vi11 + 0x2u) & 0xFFFFu;
  // 0x1390  NOP | LQ.xyzw vf12, 20(vi01)  (t3 + 42)
  const V lq_1390 = LoadQuad(data, ((vi1 + 20u) & 1023u));
  vf12 = Blend<15>(vf12, lq_1390);
  // 0x1398  NOP | LOI 1.0  (t3 + 43)
  i_reg = 0x3F800000u;
  Store(vu.regs.vf[1], vf1);
  Store(vu.regs.vf[2], vf2);
  Store(vu.regs.vf[3], vf3);
  Store(vu.regs.vf[4], vf4);
  Store(vu.regs.vf[5], vf5);
  Store(vu.regs.vf[6], vf6);
  Store(vu.regs.vf[7], vf7);
  Store(vu.regs.vf[8], vf8);
  Store(vu.regs.vf[9], vf9);
  Store(vu.regs.vf[10], vf10);
  Store(vu.regs.vf[11], vf11);
  Store(vu.regs.vf[12], vf12);
  Store(vu.regs.vf[17], vf17);
  Store(vu.regs.vf[18], vf18);
  Store(vu.regs.vf[19], vf19);
  Store(vu.regs.vf[22], vf22);
  Store(vu.regs.vf[25], vf25);
  Store(vu.regs.vf[26], vf26);
  Store(vu.regs.vf[27], vf27);
  Store(vu.regs.vf[28], vf28);
  Store(vu.regs.vf[31], vf31);
  Store(vu.regs.acc, acc);
  vu.regs.vi[1] = vi1;
  vu.regs.vi[2] = vi2;
  vu.regs.vi[3] = vi3;
  vu.regs.vi[5] = vi5;
  vu.regs.vi[6] = vi6;
  vu.regs.vi[7] = vi7;
  vu.regs.vi[8] = vi8;
  vu.regs.vi[9] = vi9;
  vu.regs.vi[11] = vi11;
  vu.regs.vi[12] = vi12;
  vu.regs.vi[13] = vi13;
  vu.regs.vi[0] = 0;
  vu.regs.vi[lifted::kVuI] = i_reg;
  vu.ready[1][0] = t3 + 15;
  vu.ready[1][1] = t3 + 15;
  vu.ready[1][2] = t3 + 15;
  vu.ready[1][3] = t3 + 15;
  vu.ready[2][0] = t3 + 16;
  vu.ready[2][1] = t3 + 16;
  vu.ready[2][2] = t3 + 16;
  vu.ready[2][3] = t3 + 16;
  vu.ready[3][0] = t3 + 17;
  vu.ready[3][1] = t3 + 17;
  vu.ready[3][2] = t3 + 17;
  vu.ready[3][3] = t3 + 17;
  vu.ready[4][0] = t3 + 18;
  vu.ready[4][1] = t3 + 18;
  vu.ready[4][2] = t3 + 18;
  vu.ready[4][3] = t3 + 18;
  vu.ready[5][0] = t3 + 9;
  vu.ready[5][1] = t3 + 9;
  vu.ready[5][2] = t3 + 9;
  vu.ready[5][3] = t3 + 9;
  vu.ready[6][0] = t3 + 13;
  vu.ready[6][1] = t3 + 13;
  vu.ready[6][2] = t3 + 13;
  vu.ready[6][3] = t3 + 13;
  vu.ready[7][0] = t3 + 17;
  vu.ready[7][1] = t3 + 17;
  vu.ready[7][2] = t3 + 17;
  vu.ready[7][3] = t3 + 17;
  vu.ready[8][0] = t3 + 19;
  vu.ready[8][1] = t3 + 19;
  vu.ready[8][2] = t3 + 19;
  vu.ready[8][3] = t3 + 19;
  vu.ready[9][0] = t3 + 20;
  vu.ready[9][1] = t3 + 20;
  vu.ready[9][2] = t3 + 20;
  vu.ready[9][3] = t3 + 20;
  vu.ready[10][0] = t3 + 21;
  vu.ready[10][1] = t3 + 21;
  vu.ready[10][2] = t3 + 21;
  vu.ready[10][3] = t3 + 21;
  vu.ready[11][0] = t3 + 24;
  vu.ready[11][1] = t3 + 24;
  vu.ready[11][2] = t3 + 24;
  vu.ready[11][3] = t3 + 24;
  vu.ready[12][0] = t3 + 46;
  vu.ready[12][1] = t3 + 46;
  vu.ready[12][2] = t3 + 46;
  vu.ready[12][3] = t3 + 46;
  vu.ready[17][3] = t3 + 23;
  vu.ready[18][0] = t3 + 24;
  vu.ready[18][1] = t3 + 24;
  vu.ready[19][0] = t3 + 20;
  vu.ready[19][1] = t3 + 20;
  vu.ready[19][2] = t3 + 20;
  vu.ready[19][3] = t3 + 20;
  vu.ready[22][0] = t3 + 40;
  vu.ready[22][1] = t3 + 40;
  vu.ready[22][2] = t3 + 40;
  vu.ready[22][3] = t3 + 40;
  vu.ready[25][0] = t3 + 40;
  vu.ready[25][1] = t3 + 40;
  vu.ready[25][2] = t3 + 40;
  vu.ready[25][3] = t3 + 40;
  vu.ready[26][0] = t3 + 41;
  vu.ready[26][1] = t3 + 41;
  vu.ready[26][2] = t3 + 41;
  vu.ready[26][3] = t3 + 41;
  vu.ready[27][0] = t3 + 38;
  vu.ready[27][1] = t3 + 38;
  vu.ready[27][2] = t3 + 38;
  vu.ready[27][3] = t3 + 38;
  vu.ready[28][0] = t3 + 39;
  vu.ready[28][1] = t3 + 39;
  vu.ready[28][2] = t3 + 39;
  vu.ready[28][3] = t3 + 39;
  vu.ready[31][0] = t3 + 33;
  vu.ready[31][1] = t3 + 33;
  vu.ready[31][2] = t3 + 33;
  vu.ready[31][3] = t3 + 33;
  vu.mac_next = mac_next;
  vu.status_next = StatusAfter(status0, macs, mac_next);
  LandMac(vu, mac_next, vu.status_next);
  vu.clip_next = clip_next;
  vu.clip = clip_next;
  vu.ring_head = (vu.ring_head + 26u) & 7;
  vu.cycle = t3 + 44;
  rs.pc = 0x13A0;
  rs.cycles = cycles + 46;
  return Vu1Program9Block13A0E0(vu, rs, limit);
}

// 0x1230: its entry copy, for the tail calls of translated predecessors; cost 46.
// Reads unclamped, as FMAC results of every path into it: VF10 VF11 VF12 VF17 VF18 VF19.
void Vu1Program9Block1230E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 46 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] u8* const data = vu.data.bytes;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  V vf1 = Load(vu.regs.vf[1]);
  V vf2 = Load(vu.regs.vf[2]);
  V vf3 = Load(vu.regs.vf[3]);
  V vf4 = Load(vu.regs.vf[4]);
  V vf5 = Load(vu.regs.vf[5]);
  V vf6 = Load(vu.regs.vf[6]);
  V vf7 = Load(vu.regs.vf[7]);
  V vf8 = Load(vu.regs.vf[8]);
  V vf9 = Load(vu.regs.vf[9]);
  V vf10 = Load(vu.regs.vf[10]);
  V vf11 = Load(vu.regs.vf[11]);
  V vf12 = Load(vu.regs.vf[12]);
  V vf17 = Load(vu.regs.vf[17]);
  V vf18 = Load(vu.regs.vf[18]);
  V vf19 = Load(vu.regs.vf[19]);
  V vf22 = Load(vu.regs.vf[22]);
  V vf23 = Load(vu.regs.vf[23]);
  V vf24 = Load(vu.regs.vf[24]);
  V vf25 = Load(vu.regs.vf[25]);
  V vf26 = Load(vu.regs.vf[26]);
  V vf27 = Load(vu.regs.vf[27]);
  V vf28 = Load(vu.regs.vf[28]);
  V vf31 = Load(vu.regs.vf[31]);
  V acc = Load(vu.regs.acc);
  u32 vi1 = vu.regs.vi[1];
  u32 vi2 = vu.regs.vi[2];
  u32 vi3 = vu.regs.vi[3];
  u32 vi4 = vu.regs.vi[4];
  u32 vi5 = vu.regs.vi[5];
  u32 vi6 = vu.regs.vi[6];
  u32 vi7 = vu.regs.vi[7];
  u32 vi8 = vu.regs.vi[8];
  u32 vi9 = vu.regs.vi[9];
  u32 vi11 = vu.regs.vi[11];
  u32 vi12 = vu.regs.vi[12];
  u32 vi13 = vu.regs.vi[13];
  [[maybe_unused]] u32 i_reg = vu.regs.vi[lifted::kVuI];
  [[maybe_unused]] const u32 status0 = vu.status_next;
  [[maybe_unused]] u32 mac_next = vu.mac_next;
  [[maybe_unused]] u32 macs = 0;
  [[maybe_unused]] u32 clip_next = vu.clip_next;
  // 0x1230  MULw.w vf28, vf00, vf23w | LQ.xyzw vf01, 0(vi02)  (t0)
  const V lq_1230 = LoadQuad(data, (vi2 & 1023u));
  const V r_1230 = Mul(Vf00(), Broadcast<3>(Clamp(vf23)));
  vf28 = Blend<1>(vf28, r_1230);
  mac_next = Mac<1>(r_1230);
  macs |= mac_next;
  const u32 m_1230 = mac_next, o_1230 = macs;
  vf1 = Blend<15>(vf1, lq_1230);
  if (end_pending) {
    Store(vu.regs.vf[1], vf1);
    Store(vu.regs.vf[2], vf2);
    Store(vu.regs.vf[3], vf3);
    Store(vu.regs.vf[4], vf4);
    Store(vu.regs.vf[5], vf5);
    Store(vu.regs.vf[6], vf6);
    Store(vu.regs.vf[7], vf7);
    Store(vu.regs.vf[8], vf8);
    Store(vu.regs.vf[9], vf9);
    Store(vu.regs.vf[10], vf10);
    Store(vu.regs.vf[11], vf11);
    Store(vu.regs.vf[12], vf12);
    Store(vu.regs.vf[17], vf17);
    Store(vu.regs.vf[18], vf18);
    Store(vu.regs.vf[19], vf19);
    Store(vu.regs.vf[22], vf22);
    Store(vu.regs.vf[25], vf25);
    Store(vu.regs.vf[26], vf26);
    Store(vu.regs.vf[27], vf27);
    Store(vu.regs.vf[28], vf28);
    Store(vu.regs.vf[31], vf31);
    Store(vu.regs.acc, acc);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[2] = vi2;
    vu.regs.vi[3] = vi3;
    vu.regs.vi[5] = vi5;
    vu.regs.vi[6] = vi6;
    vu.regs.vi[7] = vi7;
    vu.regs.vi[8] = vi8;
    vu.regs.vi[9] = vi9;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[13] = vi13;
    vu.regs.vi[0] = 0;
    vu.regs.vi[lifted::kVuI] = i_reg;
    vu.ready[1][0] = t0 + 4;
    vu.ready[1][1] = t0 + 4;
    vu.ready[1][2] = t0 + 4;
    vu.ready[1][3] = t0 + 4;
    vu.ready[28][3] = t0 + 4;
    Queue(vu, t0, MacUpdate(t0 + 4, m_1230, StatusAfter(status0, o_1230, m_1230)));
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    vu.cycle = t0 + 1;
    rs.pc = 0x1238;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    Store(vu.regs.vf[1], vf1);
    Store(vu.regs.vf[2], vf2);
    Store(vu.regs.vf[3], vf3);
    Store(vu.regs.vf[4], vf4);
    Store(vu.regs.vf[5], vf5);
    Store(vu.regs.vf[6], vf6);
    Store(vu.regs.vf[7], vf7);
    Store(vu.regs.vf[8], vf8);
    Store(vu.regs.vf[9], vf9);
    Store(vu.regs.vf[10], vf10);
    Store(vu.regs.vf[11], vf11);
    Store(vu.regs.vf[12], vf12);
    Store(vu.regs.vf[17], vf17);
    Store(vu.regs.vf[18], vf18);
    Store(vu.regs.vf[19], vf19);
    Store(vu.regs.vf[22], vf22);
    Store(vu.regs.vf[25], vf25);
    Store(vu.regs.vf[26], vf26);
    Store(vu.regs.vf[27], vf27);
    Store(vu.regs.vf[28], vf28);
    Store(vu.regs.vf[31], vf31);
    Store(vu.regs.acc, acc);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[2] = vi2;
    vu.regs.vi[3] = vi3;
    vu.regs.vi[5] = vi5;
    vu.regs.vi[6] = vi6;
    vu.regs.vi[7] = vi7;
    vu.regs.vi[8] = vi8;
    vu.regs.vi[9] = vi9;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[13] = vi13;
    vu.regs.vi[0] = 0;
    vu.regs.vi[lifted::kVuI] = i_reg;
    vu.ready[1][0] = t0 + 4;
    vu.ready[1][1] = t0 + 4;
    vu.ready[1][2] = t0 + 4;
    vu.ready[1][3] = t0 + 4;
    vu.ready[28][3] = t0 + 4;
    Queue(vu, t0, MacUpdate(t0 + 4, m_1230, StatusAfter(status0, o_1230, m_1230)));
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    vu.cycle = t0 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x1238  MULAx.z ACC, vf10, vf23x | LQ.xyzw vf02, 1(vi02)  (t0 + 1)
  const V lq_1238 = LoadQuad(data, ((vi2 + 1u) & 1023u));
  const V r_1238 = Mul(vf10, Broadcast<0>(Clamp(vf23)));
  acc = Blend<2>(acc, r_1238);
  mac_next = Mac<2>(r_1238);
  macs |= mac_next;
  vf2 = Blend<15>(vf2, lq_1238);
  // 0x1240  MADDAy.z ACC, vf11, vf23y | LQ.xyzw vf03, 2(vi02)  (t0 + 2)
  const V lq_1240 = LoadQuad(data, ((vi2 + 2u) & 1023u));
  const V r_1240 = Madd(acc, vf11, Broadcast<1>(Clamp(vf23)));
  acc = Blend<2>(acc, r_1240);
  mac_next = Mac<2>(r_1240);
  macs |= mac_next;
  vf3 = Blend<15>(vf3, lq_1240);
  // 0x1248  MADDz.z vf28, vf12, vf23z | LQ.xyzw vf04, 3(vi02)  (t0 + 3)
  const V lq_1248 = LoadQuad(data, ((vi2 + 3u) & 1023u));
  const V r_1248 = Madd(acc, vf12, Broadcast<2>(Clamp(vf23)));
  vf28 = Blend<2>(vf28, r_1248);
  mac_next = Mac<2>(r_1248);
  macs |= mac_next;
  vf4 = Blend<15>(vf4, lq_1248);
  // 0x1250  MULAx.xyzw ACC, vf01, vf05x | NOP  (t0 + 4)
  const V r_1250 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf5)));
  acc = Blend<15>(acc, r_1250);
  mac_next = Mac<15>(r_1250);
  macs |= mac_next;
  // 0x1258  MADDAy.xyzw ACC, vf02, vf05y | NOP  (t0 + 5)
  const V r_1258 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf5)));
  acc = Blend<15>(acc, r_1258);
  mac_next = Mac<15>(r_1258);
  macs |= mac_next;
  // 0x1260  MADDAz.xyzw ACC, vf03, vf05z | NOP  (t0 + 6)
  const V r_1260 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf5)));
  acc = Blend<15>(acc, r_1260);
  mac_next = Mac<15>(r_1260);
  macs |= mac_next;
  // 0x1268  MADDw.xyzw vf05, vf04, vf05w | SQ.xyzw vf28, 13(vi04)  (t0 + 7)
  StoreQuad(data, ((vi4 + 13u) & 1023u), vf28);
  const V r_1268 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf5)));
  vf5 = Blend<15>(vf5, r_1268);
  mac_next = Mac<15>(r_1268);
  macs |= mac_next;
  // 0x1270  MULAx.xyzw ACC, vf01, vf06x | NOP  (t0 + 8)
  const V r_1270 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf6)));
  acc = Blend<15>(acc, r_1270);
  mac_next = Mac<15>(r_1270);
  macs |= mac_next;
  // 0x1278  MADDAy.xyzw ACC, vf02, vf06y | NOP  (t0 + 9)
  const V r_1278 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf6)));
  acc = Blend<15>(acc, r_1278);
  mac_next = Mac<15>(r_1278);
  macs |= mac_next;
  // 0x1280  MADDAz.xyzw ACC, vf03, vf06z | IADDIU vi03, vi00, 0x10  (t0 + 10)
  vi3 = (0u + 0x10u) & 0xFFFFu;
  const V r_1280 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf6)));
  acc = Blend<15>(acc, r_1280);
  mac_next = Mac<15>(r_1280);
  macs |= mac_next;
  // 0x1288  MADDw.xyzw vf06, vf04, vf06w | NOP  (t0 + 11)
  const V r_1288 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf6)));
  vf6 = Blend<15>(vf6, r_1288);
  mac_next = Mac<15>(r_1288);
  macs |= mac_next;
  // 0x1290  MULAx.xyzw ACC, vf01, vf07x | LOI 255.0  (t0 + 12)
  const V r_1290 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf7)));
  acc = Blend<15>(acc, r_1290);
  mac_next = Mac<15>(r_1290);
  macs |= mac_next;
  i_reg = 0x437F0000u;
  // 0x1298  MADDAy.xyzw ACC, vf02, vf07y | LQI.xyzw vf01, (vi01++)  (t0 + 13)
  const V lq_1298 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  const V r_1298 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf7)));
  acc = Blend<15>(acc, r_1298);
  mac_next = Mac<15>(r_1298);
  macs |= mac_next;
  vf1 = Blend<15>(vf1, lq_1298);
  // 0x12A0  MADDAz.xyzw ACC, vf03, vf07z | LQI.xyzw vf02, (vi01++)  (t0 + 14)
  const V lq_12A0 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  const V r_12A0 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf7)));
  acc = Blend<15>(acc, r_12A0);
  mac_next = Mac<15>(r_12A0);
  macs |= mac_next;
  vf2 = Blend<15>(vf2, lq_12A0);
  // 0x12A8  MADDw.xyzw vf07, vf04, vf07w | LQI.xyzw vf03, (vi01++)  (t0 + 15)
  const V lq_12A8 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  const V r_12A8 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf7)));
  vf7 = Blend<15>(vf7, r_12A8);
  mac_next = Mac<15>(r_12A8);
  macs |= mac_next;
  vf3 = Blend<15>(vf3, lq_12A8);
  // 0x12B0  NOP | LQI.xyzw vf04, (vi01++)  (t0 + 16)
  const V lq_12B0 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf4 = Blend<15>(vf4, lq_12B0);
  // 0x12B8  NOP | LQI.xyzw vf08, (vi03++)  (t0 + 17)
  const V lq_12B8 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  vf8 = Blend<15>(vf8, lq_12B8);
  // 0x12C0  ADDi.xyzw vf19, vf19, I | LQI.xyzw vf09, (vi03++)  (t0 + 18)
  const V lq_12C0 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_12C0 = Add(vf19, Splat(0x437F0000u));
  vf19 = Blend<15>(vf19, r_12C0);
  mac_next = Mac<15>(r_12C0);
  macs |= mac_next;
  vf9 = Blend<15>(vf9, lq_12C0);
  // 0x12C8  NOP | LQI.xyzw vf10, (vi03++)  (t0 + 19)
  const V lq_12C8 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  vf10 = Blend<15>(vf10, lq_12C8);
  // 0x12D0  NOP | LOI 16777216.0  (t0 + 20)
  i_reg = 0x4B800000u;
  // 0x12D8  ADDi.w vf17, vf17, I | LOI 2048.0  (t0 + 21)
  const V r_12D8 = Add(vf17, Splat(0x4B800000u));
  vf17 = Blend<1>(vf17, r_12D8);
  mac_next = Mac<1>(r_12D8);
  macs |= mac_next;
  i_reg = 0x45000000u;
  // 0x12E0  ADDi.xy vf18, vf18, I | LQI.xyzw vf11, (vi03++)  (t0 + 22)
  const V lq_12E0 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_12E0 = Add(vf18, Splat(0x45000000u));
  vf18 = Blend<12>(vf18, r_12E0);
  mac_next = Mac<12>(r_12E0);
  macs |= mac_next;
  vf11 = Blend<15>(vf11, lq_12E0);
  // 0x12E8  NOP | XTOP vi05  (t0 + 23)
  vi5 = (vu.top) & 0xFFFFu;
  // 0x12F0  NOP | LQ.xyzw vf25, 1(vi05)  (t0 + 24)
  const V lq_12F0 = LoadQuad(data, ((vi5 + 1u) & 1023u));
  vf25 = Blend<15>(vf25, lq_12F0);
  // 0x12F8  NOP | IADDIU vi07, vi05, 0x1  (t0 + 25)
  vi7 = (vi5 + 0x1u) & 0xFFFFu;
  // 0x1300  NOP | ILW.x vi02, 0(vi05)  (t0 + 26)
  vi2 = (LoadWord(data, (vi5 & 1023u), 0)) & 0xFFFFu;
  // 0x1308  NOP | IADD vi08, vi00, vi00  (t0 + 27)
  vi8 = (0u + 0u) & 0xFFFFu;
  // 0x1310  MULAx.xyzw ACC, vf01, vf25x | LQ.xyzw vf26, 1(vi07)  (t0 + 28)
  const V lq_1310 = LoadQuad(data, ((vi7 + 1u) & 1023u));
  const V r_1310 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_1310);
  mac_next = Mac<15>(r_1310);
  macs |= mac_next;
  vf26 = Blend<15>(vf26, lq_1310);
  // 0x1318  MADDAy.xyzw ACC, vf02, vf25y | IADDIU vi03, vi00, 0x7FFF  (t0 + 29)
  vi3 = (0u + 0x7FFFu) & 0xFFFFu;
  const V r_1318 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_1318);
  mac_next = Mac<15>(r_1318);
  macs |= mac_next;
  // 0x1320  MADDAz.xyzw ACC, vf03, vf25z | IAND vi11, vi02, vi03  (t0 + 30)
  vi11 = (vi2 & vi3) & 0xFFFFu;
  const V r_1320 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_1320);
  mac_next = Mac<15>(r_1320);
  macs |= mac_next;
  // 0x1328  MADDw.xyzw vf31, vf04, vf25w | IADDIU vi03, vi03, 0x1  (t0 + 31)
  vi3 = (vi3 + 0x1u) & 0xFFFFu;
  const V r_1328 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_1328);
  mac_next = Mac<15>(r_1328);
  macs |= mac_next;
  // 0x1330  MULAx.xyzw ACC, vf05, vf26x | IADDIU vi12, vi05, 0x109  (t0 + 32)
  vi12 = (vi5 + 0x109u) & 0xFFFFu;
  const V r_1330 = Mul(vf5, Broadcast<0>(Clamp(vf26)));
  acc = Blend<15>(acc, r_1330);
  mac_next = Mac<15>(r_1330);
  macs |= mac_next;
  // 0x1338  MADDAy.xyzw ACC, vf06, vf26y | IADD vi06, vi00, vi00  (t0 + 33)
  vi6 = (0u + 0u) & 0xFFFFu;
  const V r_1338 = Madd(acc, vf6, Broadcast<1>(Clamp(vf26)));
  acc = Blend<15>(acc, r_1338);
  mac_next = Mac<15>(r_1338);
  macs |= mac_next;
  // 0x1340  MADDz.xyzw vf22, vf07, vf26z | IADDIU vi07, vi07, 0x4  (t0 + 34)
  vi7 = (vi7 + 0x4u) & 0xFFFFu;
  const V r_1340 = Madd(acc, vf7, Broadcast<2>(Clamp(vf26)));
  vf22 = Blend<15>(vf22, r_1340);
  mac_next = Mac<15>(r_1340);
  macs |= mac_next;
  // 0x1348  NOP | FCSET 0x000000  (t0 + 35)
  clip_next = 0x000000u;
  // 0x1350  NOP | LQ.xyzw vf27, -2(vi07)  (t0 + 36)
  const V lq_1350 = LoadQuad(data, ((vi7 - 2u) & 1023u));
  vf27 = Blend<15>(vf27, lq_1350);
  // 0x1358  NOP | LQ.xyzw vf28, -1(vi07)  (t0 + 37)
  const V lq_1358 = LoadQuad(data, ((vi7 - 1u) & 1023u));
  vf28 = Blend<15>(vf28, lq_1358);
  // 0x1360  MAX.xyzw vf22, vf22, vf24 | LQ.xyzw vf25, 0(vi07)  (t0 + 38)
  const V lq_1360 = LoadQuad(data, (vi7 & 1023u));
  vf22 = Blend<15>(vf22, Max(vf22, vf24));
  vf25 = Blend<15>(vf25, lq_1360);
  // 0x1368  NOP | LQ.xyzw vf26, 1(vi07)  (t0 + 39)
  const V lq_1368 = LoadQuad(data, ((vi7 + 1u) & 1023u));
  vf26 = Blend<15>(vf26, lq_1368);
  // 0x1370  NOP | ISUBIU vi11, vi11, 0x2  (t0 + 40)
  vi11 = (vi11 - 0x2u) & 0xFFFFu;
  // 0x1378  NOP | IADD vi09, vi00, vi00  (t0 + 41)
  vi9 = (0u + 0u) & 0xFFFFu;
  // 0x1380  NOP | IADD vi01, vi00, vi00  (t0 + 42)
  vi1 = (0u + 0u) & 0xFFFFu;
  // 0x1388  NOP | IADDIU vi13, vi11, 0x2  (t0 + 43)
  vi13 = (vi11 + 0x2u) & 0xFFFFu;
  // 0x1390  NOP | LQ.xyzw vf12, 20(vi01)  (t0 + 44)
  const V lq_1390 = LoadQuad(data, ((vi1 + 20u) & 1023u));
  vf12 = Blend<15>(vf12, lq_1390);
  // 0x1398  NOP | LOI 1.0  (t0 + 45)
  i_reg = 0x3F800000u;
  Store(vu.regs.vf[1], vf1);
  Store(vu.regs.vf[2], vf2);
  Store(vu.regs.vf[3], vf3);
  Store(vu.regs.vf[4], vf4);
  Store(vu.regs.vf[5], vf5);
  Store(vu.regs.vf[6], vf6);
  Store(vu.regs.vf[7], vf7);
  Store(vu.regs.vf[8], vf8);
  Store(vu.regs.vf[9], vf9);
  Store(vu.regs.vf[10], vf10);
  Store(vu.regs.vf[11], vf11);
  Store(vu.regs.vf[12], vf12);
  Store(vu.regs.vf[17], vf17);
  Store(vu.regs.vf[18], vf18);
  Store(vu.regs.vf[19], vf19);
  Store(vu.regs.vf[22], vf22);
  Store(vu.regs.vf[25], vf25);
  Store(vu.regs.vf[26], vf26);
  Store(vu.regs.vf[27], vf27);
  Store(vu.regs.vf[28], vf28);
  Store(vu.regs.vf[31], vf31);
  Store(vu.regs.acc, acc);
  vu.regs.vi[1] = vi1;
  vu.regs.vi[2] = vi2;
  vu.regs.vi[3] = vi3;
  vu.regs.vi[5] = vi5;
  vu.regs.vi[6] = vi6;
  vu.regs.vi[7] = vi7;
  vu.regs.vi[8] = vi8;
  vu.regs.vi[9] = vi9;
  vu.regs.vi[11] = vi11;
  vu.regs.vi[12] = vi12;
  vu.regs.vi[13] = vi13;
  vu.regs.vi[0] = 0;
  vu.regs.vi[lifted::kVuI] = i_reg;
  vu.ready[1][0] = t0 + 17;
  vu.ready[1][1] = t0 + 17;
  vu.ready[1][2] = t0 + 17;
  vu.ready[1][3] = t0 + 17;
  vu.ready[2][0] = t0 + 18;
  vu.ready[2][1] = t0 + 18;
  vu.ready[2][2] = t0 + 18;
  vu.ready[2][3] = t0 + 18;
  vu.ready[3][0] = t0 + 19;
  vu.ready[3][1] = t0 + 19;
  vu.ready[3][2] = t0 + 19;
  vu.ready[3][3] = t0 + 19;
  vu.ready[4][0] = t0 + 20;
  vu.ready[4][1] = t0 + 20;
  vu.ready[4][2] = t0 + 20;
  vu.ready[4][3] = t0 + 20;
  vu.ready[5][0] = t0 + 11;
  vu.ready[5][1] = t0 + 11;
  vu.ready[5][2] = t0 + 11;
  vu.ready[5][3] = t0 + 11;
  vu.ready[6][0] = t0 + 15;
  vu.ready[6][1] = t0 + 15;
  vu.ready[6][2] = t0 + 15;
  vu.ready[6][3] = t0 + 15;
  vu.ready[7][0] = t0 + 19;
  vu.ready[7][1] = t0 + 19;
  vu.ready[7][2] = t0 + 19;
  vu.ready[7][3] = t0 + 19;
  vu.ready[8][0] = t0 + 21;
  vu.ready[8][1] = t0 + 21;
  vu.ready[8][2] = t0 + 21;
  vu.ready[8][3] = t0 + 21;
  vu.ready[9][0] = t0 + 22;
  vu.ready[9][1] = t0 + 22;
  vu.ready[9][2] = t0 + 22;
  vu.ready[9][3] = t0 + 22;
  vu.ready[10][0] = t0 + 23;
  vu.ready[10][1] = t0 + 23;
  vu.ready[10][2] = t0 + 23;
  vu.ready[10][3] = t0 + 23;
  vu.ready[11][0] = t0 + 26;
  vu.ready[11][1] = t0 + 26;
  vu.ready[11][2] = t0 + 26;
  vu.ready[11][3] = t0 + 26;
  vu.ready[12][0] = t0 + 48;
  vu.ready[12][1] = t0 + 48;
  vu.ready[12][2] = t0 + 48;
  vu.ready[12][3] = t0 + 48;
  vu.ready[17][3] = t0 + 25;
  vu.ready[18][0] = t0 + 26;
  vu.ready[18][1] = t0 + 26;
  vu.ready[19][0] = t0 + 22;
  vu.ready[19][1] = t0 + 22;
  vu.ready[19][2] = t0 + 22;
  vu.ready[19][3] = t0 + 22;
  vu.ready[22][0] = t0 + 42;
  vu.ready[22][1] = t0 + 42;
  vu.ready[22][2] = t0 + 42;
  vu.ready[22][3] = t0 + 42;
  vu.ready[25][0] = t0 + 42;
  vu.ready[25][1] = t0 + 42;
  vu.ready[25][2] = t0 + 42;
  vu.ready[25][3] = t0 + 42;
  vu.ready[26][0] = t0 + 43;
  vu.ready[26][1] = t0 + 43;
  vu.ready[26][2] = t0 + 43;
  vu.ready[26][3] = t0 + 43;
  vu.ready[27][0] = t0 + 40;
  vu.ready[27][1] = t0 + 40;
  vu.ready[27][2] = t0 + 40;
  vu.ready[27][3] = t0 + 40;
  vu.ready[28][0] = t0 + 41;
  vu.ready[28][1] = t0 + 41;
  vu.ready[28][2] = t0 + 41;
  vu.ready[28][3] = t0 + 41;
  vu.ready[31][0] = t0 + 35;
  vu.ready[31][1] = t0 + 35;
  vu.ready[31][2] = t0 + 35;
  vu.ready[31][3] = t0 + 35;
  vu.mac_next = mac_next;
  vu.status_next = StatusAfter(status0, macs, mac_next);
  LandMac(vu, mac_next, vu.status_next);
  vu.clip_next = clip_next;
  vu.clip = clip_next;
  vu.ring_head = (vu.ring_head + 26u) & 7;
  vu.cycle = t0 + 46;
  rs.pc = 0x13A0;
  rs.cycles = cycles + 46;
  return Vu1Program9Block13A0E0(vu, rs, limit);
}

// 0x1230: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); cost 46.
// Reads unclamped, as FMAC results of every path into it: VF10 VF11 VF12 VF17 VF18 VF19.
void Vu1Program9Block1230Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 46 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] u8* const data = vu.data.bytes;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  V vf1 = Load(vu.regs.vf[1]);
  V vf2 = Load(vu.regs.vf[2]);
  V vf3 = Load(vu.regs.vf[3]);
  V vf4 = Load(vu.regs.vf[4]);
  V vf5 = Load(vu.regs.vf[5]);
  V vf6 = Load(vu.regs.vf[6]);
  V vf7 = Load(vu.regs.vf[7]);
  V vf8 = Load(vu.regs.vf[8]);
  V vf9 = Load(vu.regs.vf[9]);
  V vf10 = Load(vu.regs.vf[10]);
  V vf11 = Load(vu.regs.vf[11]);
  V vf12 = Load(vu.regs.vf[12]);
  V vf17 = Load(vu.regs.vf[17]);
  V vf18 = Load(vu.regs.vf[18]);
  V vf19 = Load(vu.regs.vf[19]);
  V vf22 = Load(vu.regs.vf[22]);
  V vf23 = Load(vu.regs.vf[23]);
  V vf24 = Load(vu.regs.vf[24]);
  V vf25 = Load(vu.regs.vf[25]);
  V vf26 = Load(vu.regs.vf[26]);
  V vf27 = Load(vu.regs.vf[27]);
  V vf28 = Load(vu.regs.vf[28]);
  V vf31 = Load(vu.regs.vf[31]);
  V acc = Load(vu.regs.acc);
  u32 vi1 = vu.regs.vi[1];
  u32 vi2 = vu.regs.vi[2];
  u32 vi3 = vu.regs.vi[3];
  u32 vi4 = vu.regs.vi[4];
  u32 vi5 = vu.regs.vi[5];
  u32 vi6 = vu.regs.vi[6];
  u32 vi7 = vu.regs.vi[7];
  u32 vi8 = vu.regs.vi[8];
  u32 vi9 = vu.regs.vi[9];
  u32 vi11 = vu.regs.vi[11];
  u32 vi12 = vu.regs.vi[12];
  u32 vi13 = vu.regs.vi[13];
  [[maybe_unused]] u32 i_reg = vu.regs.vi[lifted::kVuI];
  [[maybe_unused]] u32 clip_next = vu.clip_next;
  const u64 t1 = std::max({t0, vu.ready[23][3]});
  // 0x1230  MULw.w vf28, vf00, vf23w | LQ.xyzw vf01, 0(vi02)  (t1)
  const V lq_1230 = LoadQuad(data, (vi2 & 1023u));
  const V r_1230 = Mul(Vf00(), Broadcast<3>(Clamp(vf23)));
  vf28 = Blend<1>(vf28, r_1230);
  vf1 = Blend<15>(vf1, lq_1230);
  if (end_pending) {
    Store(vu.regs.vf[1], vf1);
    Store(vu.regs.vf[2], vf2);
    Store(vu.regs.vf[3], vf3);
    Store(vu.regs.vf[4], vf4);
    Store(vu.regs.vf[5], vf5);
    Store(vu.regs.vf[6], vf6);
    Store(vu.regs.vf[7], vf7);
    Store(vu.regs.vf[8], vf8);
    Store(vu.regs.vf[9], vf9);
    Store(vu.regs.vf[10], vf10);
    Store(vu.regs.vf[11], vf11);
    Store(vu.regs.vf[12], vf12);
    Store(vu.regs.vf[17], vf17);
    Store(vu.regs.vf[18], vf18);
    Store(vu.regs.vf[19], vf19);
    Store(vu.regs.vf[22], vf22);
    Store(vu.regs.vf[25], vf25);
    Store(vu.regs.vf[26], vf26);
    Store(vu.regs.vf[27], vf27);
    Store(vu.regs.vf[28], vf28);
    Store(vu.regs.vf[31], vf31);
    Store(vu.regs.acc, acc);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[2] = vi2;
    vu.regs.vi[3] = vi3;
    vu.regs.vi[5] = vi5;
    vu.regs.vi[6] = vi6;
    vu.regs.vi[7] = vi7;
    vu.regs.vi[8] = vi8;
    vu.regs.vi[9] = vi9;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[13] = vi13;
    vu.regs.vi[0] = 0;
    vu.regs.vi[lifted::kVuI] = i_reg;
    vu.ready[1][0] = t1 + 4;
    vu.ready[1][1] = t1 + 4;
    vu.ready[1][2] = t1 + 4;
    vu.ready[1][3] = t1 + 4;
    vu.ready[28][3] = t1 + 4;
    vu.cycle = t1 + 1;
    rs.pc = 0x1238;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    Store(vu.regs.vf[1], vf1);
    Store(vu.regs.vf[2], vf2);
    Store(vu.regs.vf[3], vf3);
    Store(vu.regs.vf[4], vf4);
    Store(vu.regs.vf[5], vf5);
    Store(vu.regs.vf[6], vf6);
    Store(vu.regs.vf[7], vf7);
    Store(vu.regs.vf[8], vf8);
    Store(vu.regs.vf[9], vf9);
    Store(vu.regs.vf[10], vf10);
    Store(vu.regs.vf[11], vf11);
    Store(vu.regs.vf[12], vf12);
    Store(vu.regs.vf[17], vf17);
    Store(vu.regs.vf[18], vf18);
    Store(vu.regs.vf[19], vf19);
    Store(vu.regs.vf[22], vf22);
    Store(vu.regs.vf[25], vf25);
    Store(vu.regs.vf[26], vf26);
    Store(vu.regs.vf[27], vf27);
    Store(vu.regs.vf[28], vf28);
    Store(vu.regs.vf[31], vf31);
    Store(vu.regs.acc, acc);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[2] = vi2;
    vu.regs.vi[3] = vi3;
    vu.regs.vi[5] = vi5;
    vu.regs.vi[6] = vi6;
    vu.regs.vi[7] = vi7;
    vu.regs.vi[8] = vi8;
    vu.regs.vi[9] = vi9;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[13] = vi13;
    vu.regs.vi[0] = 0;
    vu.regs.vi[lifted::kVuI] = i_reg;
    vu.ready[1][0] = t1 + 4;
    vu.ready[1][1] = t1 + 4;
    vu.ready[1][2] = t1 + 4;
    vu.ready[1][3] = t1 + 4;
    vu.ready[28][3] = t1 + 4;
    vu.cycle = t1 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  const u64 t2 = std::max({t1 + 1, vu.ready[10][2], vu.ready[23][0]});
  // 0x1238  MULAx.z ACC, vf10, vf23x | LQ.xyzw vf02, 1(vi02)  (t2)
  const V lq_1238 = LoadQuad(data, ((vi2 + 1u) & 1023u));
  const V r_1238 = Mul(vf10, Broadcast<0>(Clamp(vf23)));
  acc = Blend<2>(acc, r_1238);
  vf2 = Blend<15>(vf2, lq_1238);
  const u64 t3 = std::max({t2 + 1, vu.ready[11][2], vu.ready[23][1]});
  // 0x1240  MADDAy.z ACC, vf11, vf23y | LQ.xyzw vf03, 2(vi02)  (t3)
  const V lq_1240 = LoadQuad(data, ((vi2 + 2u) & 1023u));
  const V r_1240 = Madd(acc, vf11, Broadcast<1>(Clamp(vf23)));
  acc = Blend<2>(acc, r_1240);
  vf3 = Blend<15>(vf3, lq_1240);
  // 0x1248  MADDz.z vf28, vf12, vf23z | LQ.xyzw vf04, 3(vi02)  (t3 + 1)
  const V lq_1248 = LoadQuad(data, ((vi2 + 3u) & 1023u));
  const V r_1248 = Madd(acc, vf12, Broadcast<2>(Clamp(vf23)));
  vf28 = Blend<2>(vf28, r_1248);
  vf4 = Blend<15>(vf4, lq_1248);
  // 0x1250  MULAx.xyzw ACC, vf01, vf05x | NOP  (t3 + 2)
  const V r_1250 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf5)));
  acc = Blend<15>(acc, r_1250);
  // 0x1258  MADDAy.xyzw ACC, vf02, vf05y | NOP  (t3 + 3)
  const V r_1258 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf5)));
  acc = Blend<15>(acc, r_1258);
  // 0x1260  MADDAz.xyzw ACC, vf03, vf05z | NOP  (t3 + 4)
  const V r_1260 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf5)));
  acc = Blend<15>(acc, r_1260);
  // 0x1268  MADDw.xyzw vf05, vf04, vf05w | SQ.xyzw vf28, 13(vi04)  (t3 + 5)
  StoreQuad(data, ((vi4 + 13u) & 1023u), vf28);
  const V r_1268 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf5)));
  vf5 = Blend<15>(vf5, r_1268);
  // 0x1270  MULAx.xyzw ACC, vf01, vf06x | NOP  (t3 + 6)
  const V r_1270 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf6)));
  acc = Blend<15>(acc, r_1270);
  // 0x1278  MADDAy.xyzw ACC, vf02, vf06y | NOP  (t3 + 7)
  const V r_1278 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf6)));
  acc = Blend<15>(acc, r_1278);
  // 0x1280  MADDAz.xyzw ACC, vf03, vf06z | IADDIU vi03, vi00, 0x10  (t3 + 8)
  vi3 = (0u + 0x10u) & 0xFFFFu;
  const V r_1280 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf6)));
  acc = Blend<15>(acc, r_1280);
  // 0x1288  MADDw.xyzw vf06, vf04, vf06w | NOP  (t3 + 9)
  const V r_1288 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf6)));
  vf6 = Blend<15>(vf6, r_1288);
  // 0x1290  MULAx.xyzw ACC, vf01, vf07x | LOI 255.0  (t3 + 10)
  const V r_1290 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf7)));
  acc = Blend<15>(acc, r_1290);
  i_reg = 0x437F0000u;
  // 0x1298  MADDAy.xyzw ACC, vf02, vf07y | LQI.xyzw vf01, (vi01++)  (t3 + 11)
  const V lq_1298 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  const V r_1298 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf7)));
  acc = Blend<15>(acc, r_1298);
  vf1 = Blend<15>(vf1, lq_1298);
  // 0x12A0  MADDAz.xyzw ACC, vf03, vf07z | LQI.xyzw vf02, (vi01++)  (t3 + 12)
  const V lq_12A0 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  const V r_12A0 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf7)));
  acc = Blend<15>(acc, r_12A0);
  vf2 = Blend<15>(vf2, lq_12A0);
  // 0x12A8  MADDw.xyzw vf07, vf04, vf07w | LQI.xyzw vf03, (vi01++)  (t3 + 13)
  const V lq_12A8 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  const V r_12A8 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf7)));
  vf7 = Blend<15>(vf7, r_12A8);
  vf3 = Blend<15>(vf3, lq_12A8);
  // 0x12B0  NOP | LQI.xyzw vf04, (vi01++)  (t3 + 14)
  const V lq_12B0 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf4 = Blend<15>(vf4, lq_12B0);
  // 0x12B8  NOP | LQI.xyzw vf08, (vi03++)  (t3 + 15)
  const V lq_12B8 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  vf8 = Blend<15>(vf8, lq_12B8);
  // 0x12C0  ADDi.xyzw vf19, vf19, I | LQI.xyzw vf09, (vi03++)  (t3 + 16)
  const V lq_12C0 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_12C0 = Add(vf19, Splat(0x437F0000u));
  vf19 = Blend<15>(vf19, r_12C0);
  vf9 = Blend<15>(vf9, lq_12C0);
  // 0x12C8  NOP | LQI.xyzw vf10, (vi03++)  (t3 + 17)
  const V lq_12C8 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  vf10 = Blend<15>(vf10, lq_12C8);
  // 0x12D0  NOP | LOI 16777216.0  (t3 + 18)
  i_reg = 0x4B800000u;
  // 0x12D8  ADDi.w vf17, vf17, I | LOI 2048.0  (t3 + 19)
  const V r_12D8 = Add(vf17, Splat(0x4B800000u));
  vf17 = Blend<1>(vf17, r_12D8);
  i_reg = 0x45000000u;
  // 0x12E0  ADDi.xy vf18, vf18, I | LQI.xyzw vf11, (vi03++)  (t3 + 20)
  const V lq_12E0 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_12E0 = Add(vf18, Splat(0x45000000u));
  vf18 = Blend<12>(vf18, r_12E0);
  vf11 = Blend<15>(vf11, lq_12E0);
  // 0x12E8  NOP | XTOP vi05  (t3 + 21)
  vi5 = (vu.top) & 0xFFFFu;
  // 0x12F0  NOP | LQ.xyzw vf25, 1(vi05)  (t3 + 22)
  const V lq_12F0 = LoadQuad(data, ((vi5 + 1u) & 1023u));
  vf25 = Blend<15>(vf25, lq_12F0);
  // 0x12F8  NOP | IADDIU vi07, vi05, 0x1  (t3 + 23)
  vi7 = (vi5 + 0x1u) & 0xFFFFu;
  // 0x1300  NOP | ILW.x vi02, 0(vi05)  (t3 + 24)
  vi2 = (LoadWord(data, (vi5 & 1023u), 0)) & 0xFFFFu;
  // 0x1308  NOP | IADD vi08, vi00, vi00  (t3 + 25)
  vi8 = (0u + 0u) & 0xFFFFu;
  // 0x1310  MULAx.xyzw ACC, vf01, vf25x | LQ.xyzw vf26, 1(vi07)  (t3 + 26)
  const V lq_1310 = LoadQuad(data, ((vi7 + 1u) & 1023u));
  const V r_1310 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_1310);
  vf26 = Blend<15>(vf26, lq_1310);
  // 0x1318  MADDAy.xyzw ACC, vf02, vf25y | IADDIU vi03, vi00, 0x7FFF  (t3 + 27)
  vi3 = (0u + 0x7FFFu) & 0xFFFFu;
  const V r_1318 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_1318);
  // 0x1320  MADDAz.xyzw ACC, vf03, vf25z | IAND vi11, vi02, vi03  (t3 + 28)
  vi11 = (vi2 & vi3) & 0xFFFFu;
  const V r_1320 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_1320);
  // 0x1328  MADDw.xyzw vf31, vf04, vf25w | IADDIU vi03, vi03, 0x1  (t3 + 29)
  vi3 = (vi3 + 0x1u) & 0xFFFFu;
  const V r_1328 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_1328);
  // 0x1330  MULAx.xyzw ACC, vf05, vf26x | IADDIU vi12, vi05, 0x109  (t3 + 30)
  vi12 = (vi5 + 0x109u) & 0xFFFFu;
  const V r_1330 = Mul(vf5, Broadcast<0>(Clamp(vf26)));
  acc = Blend<15>(acc, r_1330);
  // 0x1338  MADDAy.xyzw ACC, vf06, vf26y | IADD vi06, vi00, vi00  (t3 + 31)
  vi6 = (0u + 0u) & 0xFFFFu;
  const V r_1338 = Madd(acc, vf6, Broadcast<1>(Clamp(vf26)));
  acc = Blend<15>(acc, r_1338);
  // 0x1340  MADDz.xyzw vf22, vf07, vf26z | IADDIU vi07, vi07, 0x4  (t3 + 32)
  vi7 = (vi7 + 0x4u) & 0xFFFFu;
  const V r_1340 = Madd(acc, vf7, Broadcast<2>(Clamp(vf26)));
  vf22 = Blend<15>(vf22, r_1340);
  // 0x1348  NOP | FCSET 0x000000  (t3 + 33)
  LandFlags(vu, t3 + 33);
  clip_next = 0x000000u;
  // 0x1350  NOP | LQ.xyzw vf27, -2(vi07)  (t3 + 34)
  const V lq_1350 = LoadQuad(data, ((vi7 - 2u) & 1023u));
  vf27 = Blend<15>(vf27, lq_1350);
  // 0x1358  NOP | LQ.xyzw vf28, -1(vi07)  (t3 + 35)
  const V lq_1358 = LoadQuad(data, ((vi7 - 1u) & 1023u));
  vf28 = Blend<15>(vf28, lq_1358);
  // 0x1360  MAX.xyzw vf22, vf22, vf24 | LQ.xyzw vf25, 0(vi07)  (t3 + 36)
  const V lq_1360 = LoadQuad(data, (vi7 & 1023u));
  vf22 = Blend<15>(vf22, Max(vf22, vf24));
  vf25 = Blend<15>(vf25, lq_1360);
  // 0x1368  NOP | LQ.xyzw vf26, 1(vi07)  (t3 + 37)
  const V lq_1368 = LoadQuad(data, ((vi7 + 1u) & 1023u));
  vf26 = Blend<15>(vf26, lq_1368);
  // 0x1370  NOP | ISUBIU vi11, vi11, 0x2  (t3 + 38)
  vi11 = (vi11 - 0x2u) & 0xFFFFu;
  // 0x1378  NOP | IADD vi09, vi00, vi00  (t3 + 39)
  vi9 = (0u + 0u) & 0xFFFFu;
  // 0x1380  NOP | IADD vi01, vi00, vi00  (t3 + 40)
  vi1 = (0u + 0u) & 0xFFFFu;
  // 0x1388  NOP | IADDIU vi13, vi11, 0x2  (t3 + 41)
  vi13 = (vi11 + 0x2u) & 0xFFFFu;
  // 0x1390  NOP | LQ.xyzw vf12, 20(vi01)  (t3 + 42)
  const V lq_1390 = LoadQuad(data, ((vi1 + 20u) & 1023u));
  vf12 = Blend<15>(vf12, lq_1390);
  // 0x1398  NOP | LOI 1.0  (t3 + 43)
  i_reg = 0x3F800000u;
  Store(vu.regs.vf[1], vf1);
  Store(vu.regs.vf[2], vf2);
  Store(vu.regs.vf[3], vf3);
  Store(vu.regs.vf[4], vf4);
  Store(vu.regs.vf[5], vf5);
  Store(vu.regs.vf[6], vf6);
  Store(vu.regs.vf[7], vf7);
  Store(vu.regs.vf[8], vf8);
  Store(vu.regs.vf[9], vf9);
  Store(vu.regs.vf[10], vf10);
  Store(vu.regs.vf[11], vf11);
  Store(vu.regs.vf[12], vf12);
  Store(vu.regs.vf[17], vf17);
  Store(vu.regs.vf[18], vf18);
  Store(vu.regs.vf[19], vf19);
  Store(vu.regs.vf[22], vf22);
  Store(vu.regs.vf[25], vf25);
  Store(vu.regs.vf[26], vf26);
  Store(vu.regs.vf[27], vf27);
  Store(vu.regs.vf[28], vf28);
  Store(vu.regs.vf[31], vf31);
  Store(vu.regs.acc, acc);
  vu.regs.vi[1] = vi1;
  vu.regs.vi[2] = vi2;
  vu.regs.vi[3] = vi3;
  vu.regs.vi[5] = vi5;
  vu.regs.vi[6] = vi6;
  vu.regs.vi[7] = vi7;
  vu.regs.vi[8] = vi8;
  vu.regs.vi[9] = vi9;
  vu.regs.vi[11] = vi11;
  vu.regs.vi[12] = vi12;
  vu.regs.vi[13] = vi13;
  vu.regs.vi[0] = 0;
  vu.regs.vi[lifted::kVuI] = i_reg;
  vu.ready[1][0] = t3 + 15;
  vu.ready[1][1] = t3 + 15;
  vu.ready[1][2] = t3 + 15;
  vu.ready[1][3] = t3 + 15;
  vu.ready[2][0] = t3 + 16;
  vu.ready[2][1] = t3 + 16;
  vu.ready[2][2] = t3 + 16;
  vu.ready[2][3] = t3 + 16;
  vu.ready[3][0] = t3 + 17;
  vu.ready[3][1] = t3 + 17;
  vu.ready[3][2] = t3 + 17;
  vu.ready[3][3] = t3 + 17;
  vu.ready[4][0] = t3 + 18;
  vu.ready[4][1] = t3 + 18;
  vu.ready[4][2] = t3 + 18;
  vu.ready[4][3] = t3 + 18;
  vu.ready[5][0] = t3 + 9;
  vu.ready[5][1] = t3 + 9;
  vu.ready[5][2] = t3 + 9;
  vu.ready[5][3] = t3 + 9;
  vu.ready[6][0] = t3 + 13;
  vu.ready[6][1] = t3 + 13;
  vu.ready[6][2] = t3 + 13;
  vu.ready[6][3] = t3 + 13;
  vu.ready[7][0] = t3 + 17;
  vu.ready[7][1] = t3 + 17;
  vu.ready[7][2] = t3 + 17;
  vu.ready[7][3] = t3 + 17;
  vu.ready[8][0] = t3 + 19;
  vu.ready[8][1] = t3 + 19;
  vu.ready[8][2] = t3 + 19;
  vu.ready[8][3] = t3 + 19;
  vu.ready[9][0] = t3 + 20;
  vu.ready[9][1] = t3 + 20;
  vu.ready[9][2] = t3 + 20;
  vu.ready[9][3] = t3 + 20;
  vu.ready[10][0] = t3 + 21;
  vu.ready[10][1] = t3 + 21;
  vu.ready[10][2] = t3 + 21;
  vu.ready[10][3] = t3 + 21;
  vu.ready[11][0] = t3 + 24;
  vu.ready[11][1] = t3 + 24;
  vu.ready[11][2] = t3 + 24;
  vu.ready[11][3] = t3 + 24;
  vu.ready[12][0] = t3 + 46;
  vu.ready[12][1] = t3 + 46;
  vu.ready[12][2] = t3 + 46;
  vu.ready[12][3] = t3 + 46;
  vu.ready[17][3] = t3 + 23;
  vu.ready[18][0] = t3 + 24;
  vu.ready[18][1] = t3 + 24;
  vu.ready[19][0] = t3 + 20;
  vu.ready[19][1] = t3 + 20;
  vu.ready[19][2] = t3 + 20;
  vu.ready[19][3] = t3 + 20;
  vu.ready[22][0] = t3 + 40;
  vu.ready[22][1] = t3 + 40;
  vu.ready[22][2] = t3 + 40;
  vu.ready[22][3] = t3 + 40;
  vu.ready[25][0] = t3 + 40;
  vu.ready[25][1] = t3 + 40;
  vu.ready[25][2] = t3 + 40;
  vu.ready[25][3] = t3 + 40;
  vu.ready[26][0] = t3 + 41;
  vu.ready[26][1] = t3 + 41;
  vu.ready[26][2] = t3 + 41;
  vu.ready[26][3] = t3 + 41;
  vu.ready[27][0] = t3 + 38;
  vu.ready[27][1] = t3 + 38;
  vu.ready[27][2] = t3 + 38;
  vu.ready[27][3] = t3 + 38;
  vu.ready[28][0] = t3 + 39;
  vu.ready[28][1] = t3 + 39;
  vu.ready[28][2] = t3 + 39;
  vu.ready[28][3] = t3 + 39;
  vu.ready[31][0] = t3 + 33;
  vu.ready[31][1] = t3 + 33;
  vu.ready[31][2] = t3 + 33;
  vu.ready[31][3] = t3 + 33;
  vu.clip_next = clip_next;
  vu.clip = clip_next;
  vu.cycle = t3 + 44;
  rs.pc = 0x13A0;
  rs.cycles = cycles + 46;
  return Vu1Program9Block13A0FastE0(vu, rs, limit);
}

// 0x1230: the Fast form of its entry copy, for the tail calls of translated predecessors, without the MAC and status work (the program reads neither); cost 46.
// Reads unclamped, as FMAC results of every path into it: VF10 VF11 VF12 VF17 VF18 VF19.
void Vu1Program9Block1230FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 46 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] u8* const data = vu.data.bytes;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  V vf1 = Load(vu.regs.vf[1]);
  V vf2 = Load(vu.regs.vf[2]);
  V vf3 = Load(vu.regs.vf[3]);
  V vf4 = Load(vu.regs.vf[4]);
  V vf5 = Load(vu.regs.vf[5]);
  V vf6 = Load(vu.regs.vf[6]);
  V vf7 = Load(vu.regs.vf[7]);
  V vf8 = Load(vu.regs.vf[8]);
  V vf9 = Load(vu.regs.vf[9]);
  V vf10 = Load(vu.regs.vf[10]);
  V vf11 = Load(vu.regs.vf[11]);
  V vf12 = Load(vu.regs.vf[12]);
  V vf17 = Load(vu.regs.vf[17]);
  V vf18 = Load(vu.regs.vf[18]);
  V vf19 = Load(vu.regs.vf[19]);
  V vf22 = Load(vu.regs.vf[22]);
  V vf23 = Load(vu.regs.vf[23]);
  V vf24 = Load(vu.regs.vf[24]);
  V vf25 = Load(vu.regs.vf[25]);
  V vf26 = Load(vu.regs.vf[26]);
  V vf27 = Load(vu.regs.vf[27]);
  V vf28 = Load(vu.regs.vf[28]);
  V vf31 = Load(vu.regs.vf[31]);
  V acc = Load(vu.regs.acc);
  u32 vi1 = vu.regs.vi[1];
  u32 vi2 = vu.regs.vi[2];
  u32 vi3 = vu.regs.vi[3];
  u32 vi4 = vu.regs.vi[4];
  u32 vi5 = vu.regs.vi[5];
  u32 vi6 = vu.regs.vi[6];
  u32 vi7 = vu.regs.vi[7];
  u32 vi8 = vu.regs.vi[8];
  u32 vi9 = vu.regs.vi[9];
  u32 vi11 = vu.regs.vi[11];
  u32 vi12 = vu.regs.vi[12];
  u32 vi13 = vu.regs.vi[13];
  [[maybe_unused]] u32 i_reg = vu.regs.vi[lifted::kVuI];
  [[maybe_unused]] u32 clip_next = vu.clip_next;
  // 0x1230  MULw.w vf28, vf00, vf23w | LQ.xyzw vf01, 0(vi02)  (t0)
  const V lq_1230 = LoadQuad(data, (vi2 & 1023u));
  const V r_1230 = Mul(Vf00(), Broadcast<3>(Clamp(vf23)));
  vf28 = Blend<1>(vf28, r_1230);
  vf1 = Blend<15>(vf1, lq_1230);
  if (end_pending) {
    Store(vu.regs.vf[1], vf1);
    Store(vu.regs.vf[2], vf2);
    Store(vu.regs.vf[3], vf3);
    Store(vu.regs.vf[4], vf4);
    Store(vu.regs.vf[5], vf5);
    Store(vu.regs.vf[6], vf6);
    Store(vu.regs.vf[7], vf7);
    Store(vu.regs.vf[8], vf8);
    Store(vu.regs.vf[9], vf9);
    Store(vu.regs.vf[10], vf10);
    Store(vu.regs.vf[11], vf11);
    Store(vu.regs.vf[12], vf12);
    Store(vu.regs.vf[17], vf17);
    Store(vu.regs.vf[18], vf18);
    Store(vu.regs.vf[19], vf19);
    Store(vu.regs.vf[22], vf22);
    Store(vu.regs.vf[25], vf25);
    Store(vu.regs.vf[26], vf26);
    Store(vu.regs.vf[27], vf27);
    Store(vu.regs.vf[28], vf28);
    Store(vu.regs.vf[31], vf31);
    Store(vu.regs.acc, acc);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[2] = vi2;
    vu.regs.vi[3] = vi3;
    vu.regs.vi[5] = vi5;
    vu.regs.vi[6] = vi6;
    vu.regs.vi[7] = vi7;
    vu.regs.vi[8] = vi8;
    vu.regs.vi[9] = vi9;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[13] = vi13;
    vu.regs.vi[0] = 0;
    vu.regs.vi[lifted::kVuI] = i_reg;
    vu.ready[1][0] = t0 + 4;
    vu.ready[1][1] = t0 + 4;
    vu.ready[1][2] = t0 + 4;
    vu.ready[1][3] = t0 + 4;
    vu.ready[28][3] = t0 + 4;
    vu.cycle = t0 + 1;
    rs.pc = 0x1238;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    Store(vu.regs.vf[1], vf1);
    Store(vu.regs.vf[2], vf2);
    Store(vu.regs.vf[3], vf3);
    Store(vu.regs.vf[4], vf4);
    Store(vu.regs.vf[5], vf5);
    Store(vu.regs.vf[6], vf6);
    Store(vu.regs.vf[7], vf7);
    Store(vu.regs.vf[8], vf8);
    Store(vu.regs.vf[9], vf9);
    Store(vu.regs.vf[10], vf10);
    Store(vu.regs.vf[11], vf11);
    Store(vu.regs.vf[12], vf12);
    Store(vu.regs.vf[17], vf17);
    Store(vu.regs.vf[18], vf18);
    Store(vu.regs.vf[19], vf19);
    Store(vu.regs.vf[22], vf22);
    Store(vu.regs.vf[25], vf25);
    Store(vu.regs.vf[26], vf26);
    Store(vu.regs.vf[27], vf27);
    Store(vu.regs.vf[28], vf28);
    Store(vu.regs.vf[31], vf31);
    Store(vu.regs.acc, acc);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[2] = vi2;
    vu.regs.vi[3] = vi3;
    vu.regs.vi[5] = vi5;
    vu.regs.vi[6] = vi6;
    vu.regs.vi[7] = vi7;
    vu.regs.vi[8] = vi8;
    vu.regs.vi[9] = vi9;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[13] = vi13;
    vu.regs.vi[0] = 0;
    vu.regs.vi[lifted::kVuI] = i_reg;
    vu.ready[1][0] = t0 + 4;
    vu.ready[1][1] = t0 + 4;
    vu.ready[1][2] = t0 + 4;
    vu.ready[1][3] = t0 + 4;
    vu.ready[28][3] = t0 + 4;
    vu.cycle = t0 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x1238  MULAx.z ACC, vf10, vf23x | LQ.xyzw vf02, 1(vi02)  (t0 + 1)
  const V lq_1238 = LoadQuad(data, ((vi2 + 1u) & 1023u));
  const V r_1238 = Mul(vf10, Broadcast<0>(Clamp(vf23)));
  acc = Blend<2>(acc, r_1238);
  vf2 = Blend<15>(vf2, lq_1238);
  // 0x1240  MADDAy.z ACC, vf11, vf23y | LQ.xyzw vf03, 2(vi02)  (t0 + 2)
  const V lq_1240 = LoadQuad(data, ((vi2 + 2u) & 1023u));
  const V r_1240 = Madd(acc, vf11, Broadcast<1>(Clamp(vf23)));
  acc = Blend<2>(acc, r_1240);
  vf3 = Blend<15>(vf3, lq_1240);
  // 0x1248  MADDz.z vf28, vf12, vf23z | LQ.xyzw vf04, 3(vi02)  (t0 + 3)
  const V lq_1248 = LoadQuad(data, ((vi2 + 3u) & 1023u));
  const V r_1248 = Madd(acc, vf12, Broadcast<2>(Clamp(vf23)));
  vf28 = Blend<2>(vf28, r_1248);
  vf4 = Blend<15>(vf4, lq_1248);
  // 0x1250  MULAx.xyzw ACC, vf01, vf05x | NOP  (t0 + 4)
  const V r_1250 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf5)));
  acc = Blend<15>(acc, r_1250);
  // 0x1258  MADDAy.xyzw ACC, vf02, vf05y | NOP  (t0 + 5)
  const V r_1258 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf5)));
  acc = Blend<15>(acc, r_1258);
  // 0x1260  MADDAz.xyzw ACC, vf03, vf05z | NOP  (t0 + 6)
  const V r_1260 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf5)));
  acc = Blend<15>(acc, r_1260);
  // 0x1268  MADDw.xyzw vf05, vf04, vf05w | SQ.xyzw vf28, 13(vi04)  (t0 + 7)
  StoreQuad(data, ((vi4 + 13u) & 1023u), vf28);
  const V r_1268 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf5)));
  vf5 = Blend<15>(vf5, r_1268);
  // 0x1270  MULAx.xyzw ACC, vf01, vf06x | NOP  (t0 + 8)
  const V r_1270 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf6)));
  acc = Blend<15>(acc, r_1270);
  // 0x1278  MADDAy.xyzw ACC, vf02, vf06y | NOP  (t0 + 9)
  const V r_1278 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf6)));
  acc = Blend<15>(acc, r_1278);
  // 0x1280  MADDAz.xyzw ACC, vf03, vf06z | IADDIU vi03, vi00, 0x10  (t0 + 10)
  vi3 = (0u + 0x10u) & 0xFFFFu;
  const V r_1280 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf6)));
  acc = Blend<15>(acc, r_1280);
  // 0x1288  MADDw.xyzw vf06, vf04, vf06w | NOP  (t0 + 11)
  const V r_1288 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf6)));
  vf6 = Blend<15>(vf6, r_1288);
  // 0x1290  MULAx.xyzw ACC, vf01, vf07x | LOI 255.0  (t0 + 12)
  const V r_1290 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf7)));
  acc = Blend<15>(acc, r_1290);
  i_reg = 0x437F0000u;
  // 0x1298  MADDAy.xyzw ACC, vf02, vf07y | LQI.xyzw vf01, (vi01++)  (t0 + 13)
  const V lq_1298 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  const V r_1298 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf7)));
  acc = Blend<15>(acc, r_1298);
  vf1 = Blend<15>(vf1, lq_1298);
  // 0x12A0  MADDAz.xyzw ACC, vf03, vf07z | LQI.xyzw vf02, (vi01++)  (t0 + 14)
  const V lq_12A0 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  const V r_12A0 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf7)));
  acc = Blend<15>(acc, r_12A0);
  vf2 = Blend<15>(vf2, lq_12A0);
  // 0x12A8  MADDw.xyzw vf07, vf04, vf07w | LQI.xyzw vf03, (vi01++)  (t0 + 15)
  const V lq_12A8 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  const V r_12A8 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf7)));
  vf7 = Blend<15>(vf7, r_12A8);
  vf3 = Blend<15>(vf3, lq_12A8);
  // 0x12B0  NOP | LQI.xyzw vf04, (vi01++)  (t0 + 16)
  const V lq_12B0 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf4 = Blend<15>(vf4, lq_12B0);
  // 0x12B8  NOP | LQI.xyzw vf08, (vi03++)  (t0 + 17)
  const V lq_12B8 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  vf8 = Blend<15>(vf8, lq_12B8);
  // 0x12C0  ADDi.xyzw vf19, vf19, I | LQI.xyzw vf09, (vi03++)  (t0 + 18)
  const V lq_12C0 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_12C0 = Add(vf19, Splat(0x437F0000u));
  vf19 = Blend<15>(vf19, r_12C0);
  vf9 = Blend<15>(vf9, lq_12C0);
  // 0x12C8  NOP | LQI.xyzw vf10, (vi03++)  (t0 + 19)
  const V lq_12C8 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  vf10 = Blend<15>(vf10, lq_12C8);
  // 0x12D0  NOP | LOI 16777216.0  (t0 + 20)
  i_reg = 0x4B800000u;
  // 0x12D8  ADDi.w vf17, vf17, I | LOI 2048.0  (t0 + 21)
  const V r_12D8 = Add(vf17, Splat(0x4B800000u));
  vf17 = Blend<1>(vf17, r_12D8);
  i_reg = 0x45000000u;
  // 0x12E0  ADDi.xy vf18, vf18, I | LQI.xyzw vf11, (vi03++)  (t0 + 22)
  const V lq_12E0 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_12E0 = Add(vf18, Splat(0x45000000u));
  vf18 = Blend<12>(vf18, r_12E0);
  vf11 = Blend<15>(vf11, lq_12E0);
  // 0x12E8  NOP | XTOP vi05  (t0 + 23)
  vi5 = (vu.top) & 0xFFFFu;
  // 0x12F0  NOP | LQ.xyzw vf25, 1(vi05)  (t0 + 24)
  const V lq_12F0 = LoadQuad(data, ((vi5 + 1u) & 1023u));
  vf25 = Blend<15>(vf25, lq_12F0);
  // 0x12F8  NOP | IADDIU vi07, vi05, 0x1  (t0 + 25)
  vi7 = (vi5 + 0x1u) & 0xFFFFu;
  // 0x1300  NOP | ILW.x vi02, 0(vi05)  (t0 + 26)
  vi2 = (LoadWord(data, (vi5 & 1023u), 0)) & 0xFFFFu;
  // 0x1308  NOP | IADD vi08, vi00, vi00  (t0 + 27)
  vi8 = (0u + 0u) & 0xFFFFu;
  // 0x1310  MULAx.xyzw ACC, vf01, vf25x | LQ.xyzw vf26, 1(vi07)  (t0 + 28)
  const V lq_1310 = LoadQuad(data, ((vi7 + 1u) & 1023u));
  const V r_1310 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_1310);
  vf26 = Blend<15>(vf26, lq_1310);
  // 0x1318  MADDAy.xyzw ACC, vf02, vf25y | IADDIU vi03, vi00, 0x7FFF  (t0 + 29)
  vi3 = (0u + 0x7FFFu) & 0xFFFFu;
  const V r_1318 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_1318);
  // 0x1320  MADDAz.xyzw ACC, vf03, vf25z | IAND vi11, vi02, vi03  (t0 + 30)
  vi11 = (vi2 & vi3) & 0xFFFFu;
  const V r_1320 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_1320);
  // 0x1328  MADDw.xyzw vf31, vf04, vf25w | IADDIU vi03, vi03, 0x1  (t0 + 31)
  vi3 = (vi3 + 0x1u) & 0xFFFFu;
  const V r_1328 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_1328);
  // 0x1330  MULAx.xyzw ACC, vf05, vf26x | IADDIU vi12, vi05, 0x109  (t0 + 32)
  vi12 = (vi5 + 0x109u) & 0xFFFFu;
  const V r_1330 = Mul(vf5, Broadcast<0>(Clamp(vf26)));
  acc = Blend<15>(acc, r_1330);
  // 0x1338  MADDAy.xyzw ACC, vf06, vf26y | IADD vi06, vi00, vi00  (t0 + 33)
  vi6 = (0u + 0u) & 0xFFFFu;
  const V r_1338 = Madd(acc, vf6, Broadcast<1>(Clamp(vf26)));
  acc = Blend<15>(acc, r_1338);
  // 0x1340  MADDz.xyzw vf22, vf07, vf26z | IADDIU vi07, vi07, 0x4  (t0 + 34)
  vi7 = (vi7 + 0x4u) & 0xFFFFu;
  const V r_1340 = Madd(acc, vf7, Broadcast<2>(Clamp(vf26)));
  vf22 = Blend<15>(vf22, r_1340);
  // 0x1348  NOP | FCSET 0x000000  (t0 + 35)
  clip_next = 0x000000u;
  // 0x1350  NOP | LQ.xyzw vf27, -2(vi07)  (t0 + 36)
  const V lq_1350 = LoadQuad(data, ((vi7 - 2u) & 1023u));
  vf27 = Blend<15>(vf27, lq_1350);
  // 0x1358  NOP | LQ.xyzw vf28, -1(vi07)  (t0 + 37)
  const V lq_1358 = LoadQuad(data, ((vi7 - 1u) & 1023u));
  vf28 = Blend<15>(vf28, lq_1358);
  // 0x1360  MAX.xyzw vf22, vf22, vf24 | LQ.xyzw vf25, 0(vi07)  (t0 + 38)
  const V lq_1360 = LoadQuad(data, (vi7 & 1023u));
  vf22 = Blend<15>(vf22, Max(vf22, vf24));
  vf25 = Blend<15>(vf25, lq_1360);
  // 0x1368  NOP | LQ.xyzw vf26, 1(vi07)  (t0 + 39)
  const V lq_1368 = LoadQuad(data, ((vi7 + 1u) & 1023u));
  vf26 = Blend<15>(vf26, lq_1368);
  // 0x1370  NOP | ISUBIU vi11, vi11, 0x2  (t0 + 40)
  vi11 = (vi11 - 0x2u) & 0xFFFFu;
  // 0x1378  NOP | IADD vi09, vi00, vi00  (t0 + 41)
  vi9 = (0u + 0u) & 0xFFFFu;
  // 0x1380  NOP | IADD vi01, vi00, vi00  (t0 + 42)
  vi1 = (0u + 0u) & 0xFFFFu;
  // 0x1388  NOP | IADDIU vi13, vi11, 0x2  (t0 + 43)
  vi13 = (vi11 + 0x2u) & 0xFFFFu;
  // 0x1390  NOP | LQ.xyzw vf12, 20(vi01)  (t0 + 44)
  const V lq_1390 = LoadQuad(data, ((vi1 + 20u) & 1023u));
  vf12 = Blend<15>(vf12, lq_1390);
  // 0x1398  NOP | LOI 1.0  (t0 + 45)
  i_reg = 0x3F800000u;
  Store(vu.regs.vf[1], vf1);
  Store(vu.regs.vf[2], vf2);
  Store(vu.regs.vf[3], vf3);
  Store(vu.regs.vf[4], vf4);
  Store(vu.regs.vf[5], vf5);
  Store(vu.regs.vf[6], vf6);
  Store(vu.regs.vf[7], vf7);
  Store(vu.regs.vf[8], vf8);
  Store(vu.regs.vf[9], vf9);
  Store(vu.regs.vf[10], vf10);
  Store(vu.regs.vf[11], vf11);
  Store(vu.regs.vf[12], vf12);
  Store(vu.regs.vf[17], vf17);
  Store(vu.regs.vf[18], vf18);
  Store(vu.regs.vf[19], vf19);
  Store(vu.regs.vf[22], vf22);
  Store(vu.regs.vf[25], vf25);
  Store(vu.regs.vf[26], vf26);
  Store(vu.regs.vf[27], vf27);
  Store(vu.regs.vf[28], vf28);
  Store(vu.regs.vf[31], vf31);
  Store(vu.regs.acc, acc);
  vu.regs.vi[1] = vi1;
  vu.regs.vi[2] = vi2;
  vu.regs.vi[3] = vi3;
  vu.regs.vi[5] = vi5;
  vu.regs.vi[6] = vi6;
  vu.regs.vi[7] = vi7;
  vu.regs.vi[8] = vi8;
  vu.regs.vi[9] = vi9;
  vu.regs.vi[11] = vi11;
  vu.regs.vi[12] = vi12;
  vu.regs.vi[13] = vi13;
  vu.regs.vi[0] = 0;
  vu.regs.vi[lifted::kVuI] = i_reg;
  vu.ready[1][0] = t0 + 17;
  vu.ready[1][1] = t0 + 17;
  vu.ready[1][2] = t0 + 17;
  vu.ready[1][3] = t0 + 17;
  vu.ready[2][0] = t0 + 18;
  vu.ready[2][1] = t0 + 18;
  vu.ready[2][2] = t0 + 18;
  vu.ready[2][3] = t0 + 18;
  vu.ready[3][0] = t0 + 19;
  vu.ready[3][1] = t0 + 19;
  vu.ready[3][2] = t0 + 19;
  vu.ready[3][3] = t0 + 19;
  vu.ready[4][0] = t0 + 20;
  vu.ready[4][1] = t0 + 20;
  vu.ready[4][2] = t0 + 20;
  vu.ready[4][3] = t0 + 20;
  vu.ready[5][0] = t0 + 11;
  vu.ready[5][1] = t0 + 11;
  vu.ready[5][2] = t0 + 11;
  vu.ready[5][3] = t0 + 11;
  vu.ready[6][0] = t0 + 15;
  vu.ready[6][1] = t0 + 15;
  vu.ready[6][2] = t0 + 15;
  vu.ready[6][3] = t0 + 15;
  vu.ready[7][0] = t0 + 19;
  vu.ready[7][1] = t0 + 19;
  vu.ready[7][2] = t0 + 19;
  vu.ready[7][3] = t0 + 19;
  vu.ready[8][0] = t0 + 21;
  vu.ready[8][1] = t0 + 21;
  vu.ready[8][2] = t0 + 21;
  vu.ready[8][3] = t0 + 21;
  vu.ready[9][0] = t0 + 22;
  vu.ready[9][1] = t0 + 22;
  vu.ready[9][2] = t0 + 22;
  vu.ready[9][3] = t0 + 22;
  vu.ready[10][0] = t0 + 23;
  vu.ready[10][1] = t0 + 23;
  vu.ready[10][2] = t0 + 23;
  vu.ready[10][3] = t0 + 23;
  vu.ready[11][0] = t0 + 26;
  vu.ready[11][1] = t0 + 26;
  vu.ready[11][2] = t0 + 26;
  vu.ready[11][3] = t0 + 26;
  vu.ready[12][0] = t0 + 48;
  vu.ready[12][1] = t0 + 48;
  vu.ready[12][2] = t0 + 48;
  vu.ready[12][3] = t0 + 48;
  vu.ready[17][3] = t0 + 25;
  vu.ready[18][0] = t0 + 26;
  vu.ready[18][1] = t0 + 26;
  vu.ready[19][0] = t0 + 22;
  vu.ready[19][1] = t0 + 22;
  vu.ready[19][2] = t0 + 22;
  vu.ready[19][3] = t0 + 22;
  vu.ready[22][0] = t0 + 42;
  vu.ready[22][1] = t0 + 42;
  vu.ready[22][2] = t0 + 42;
  vu.ready[22][3] = t0 + 42;
  vu.ready[25][0] = t0 + 42;
  vu.ready[25][1] = t0 + 42;
  vu.ready[25][2] = t0 + 42;
  vu.ready[25][3] = t0 + 42;
  vu.ready[26][0] = t0 + 43;
  vu.ready[26][1] = t0 + 43;
  vu.ready[26][2] = t0 + 43;
  vu.ready[26][3] = t0 + 43;
  vu.ready[27][0] = t0 + 40;
  vu.ready[27][1] = t0 + 40;
  vu.ready[27][2] = t0 + 40;
  vu.ready[27][3] = t0 + 40;
  vu.ready[28][0] = t0 + 41;
  vu.ready[28][1] = t0 + 41;
  vu.ready[28][2] = t0 + 41;
  vu.ready[28][3] = t0 + 41;
  vu.ready[31][0] = t0 + 35;
  vu.ready[31][1] = t0 + 35;
  vu.ready[31][2] = t0 + 35;
  vu.ready[31][3] = t0 + 35;
  vu.clip_next = clip_next;
  vu.clip = clip_next;
  vu.cycle = t0 + 46;
  rs.pc = 0x13A0;
  rs.cycles = cycles + 46;
  return Vu1Program9Block13A0FastE0(vu, rs, limit);
}

// 0x1230: the Fast form of its Safe copy, for entries the program's flow does not vouch for: every operand clamped, without the MAC and status work (the program reads neither); cost 46.
// The same code as Vu1Program7Block1230FastSafe.
void Vu1Program9Block1230FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program7Block1230FastSafe(vu, rs, limit); }

// 0x1230: its Safe copy, for entries the program's flow does not vouch for: every operand clamped; cost 46.
// The same code as Vu1Program7Block1230Safe.
void Vu1Program9Block1230Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program7Block1230Safe(vu, rs, limit); }

// 0x13A0: the block's plain copy; cost 88.
// Reads unclamped, as FMAC results of every path into it: VF05 VF06 VF07 VF18 VF24 VF31.
void Vu1Program9Block13A0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 88 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] u8* const data = vu.data.bytes;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  V vf1 = Load(vu.regs.vf[1]);
  V vf2 = Load(vu.regs.vf[2]);
  V vf3 = Load(vu.regs.vf[3]);
  V vf4 = Load(vu.regs.vf[4]);
  V vf5 = Load(vu.regs.vf[5]);
  V vf6 = Load(vu.regs.vf[6]);
  V vf7 = Load(vu.regs.vf[7]);
  V vf8 = Load(vu.regs.vf[8]);
  V vf9 = Load(vu.regs.vf[9]);
  V vf10 = Load(vu.regs.vf[10]);
  V vf11 = Load(vu.regs.vf[11]);
  V vf12 = Load(vu.regs.vf[12]);
  V vf18 = Load(vu.regs.vf[18]);
  V vf19 = Load(vu.regs.vf[19]);
  V vf20 = Load(vu.regs.vf[20]);
  V vf21 = Load(vu.regs.vf[21]);
  V vf22 = Load(vu.regs.vf[22]);
  V vf24 = Load(vu.regs.vf[24]);
  V vf25 = Load(vu.regs.vf[25]);
  V vf26 = Load(vu.regs.vf[26]);
  V vf27 = Load(vu.regs.vf[27]);
  V vf28 = Load(vu.regs.vf[28]);
  V vf29 = Load(vu.regs.vf[29]);
  V vf30 = Load(vu.regs.vf[30]);
  V vf31 = Load(vu.regs.vf[31]);
  V acc = Load(vu.regs.acc);
  u32 vi1 = vu.regs.vi[1];
  u32 vi2 = vu.regs.vi[2];
  u32 vi3 = vu.regs.vi[3];
  u32 vi4 = vu.regs.vi[4];
  u32 vi5 = vu.regs.vi[5];
  u32 vi6 = vu.regs.vi[6];
  u32 vi7 = vu.regs.vi[7];
  u32 vi8 = vu.regs.vi[8];
  u32 vi9 = vu.regs.vi[9];
  u32 vi11 = vu.regs.vi[11];
  u32 vi12 = vu.regs.vi[12];
  u32 vi13 = vu.regs.vi[13];
  [[maybe_unused]] u32 i_reg = vu.regs.vi[lifted::kVuI];
  [[maybe_unused]] u32 q = vu.regs.vi[lifted::kVuQ];
  [[maybe_unused]] const u32 status0 = vu.status_next;
  [[maybe_unused]] u32 mac_next = vu.mac_next;
  [[maybe_unused]] u32 macs = 0;
  [[maybe_unused]] u32 clip_next = vu.clip_next;
  const u64 t1 = std::max({t0, vu.ready[8][0], vu.ready[8][1], vu.ready[8][2], vu.ready[8][3], vu.ready[22][0], vu.ready[20][0], vu.ready[20][1], vu.ready[20][2], vu.ready[20][3]});
  // 0x13A0  MULAx.xyzw ACC, vf08, vf22x | SQ.xyzw vf20, 1(vi12)  (t1)
  StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
  const V r_13A0 = Mul(Clamp(vf8), Broadcast<0>(Clamp(vf22)));
  acc = Blend<15>(acc, r_13A0);
  mac_next = Mac<15>(r_13A0);
  macs |= mac_next;
  const u32 m_13A0 = mac_next, o_13A0 = macs;
  if (end_pending) {
    Store(vu.regs.vf[20], vf20);
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[22], vf22);
    Store(vu.regs.vf[25], vf25);
    Store(vu.regs.vf[26], vf26);
    Store(vu.regs.vf[27], vf27);
    Store(vu.regs.vf[28], vf28);
    Store(vu.regs.vf[29], vf29);
    Store(vu.regs.vf[30], vf30);
    Store(vu.regs.vf[31], vf31);
    Store(vu.regs.acc, acc);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[2] = vi2;
    vu.regs.vi[4] = vi4;
    vu.regs.vi[6] = vi6;
    vu.regs.vi[7] = vi7;
    vu.regs.vi[8] = vi8;
    vu.regs.vi[9] = vi9;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[0] = 0;
    Queue(vu, t1, MacUpdate(t1 + 4, m_13A0, StatusAfter(status0, o_13A0, m_13A0)));
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    vu.cycle = t1 + 1;
    rs.pc = 0x13A8;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    Store(vu.regs.vf[20], vf20);
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[22], vf22);
    Store(vu.regs.vf[25], vf25);
    Store(vu.regs.vf[26], vf26);
    Store(vu.regs.vf[27], vf27);
    Store(vu.regs.vf[28], vf28);
    Store(vu.regs.vf[29], vf29);
    Store(vu.regs.vf[30], vf30);
    Store(vu.regs.vf[31], vf31);
    Store(vu.regs.acc, acc);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[2] = vi2;
    vu.regs.vi[4] = vi4;
    vu.regs.vi[6] = vi6;
    vu.regs.vi[7] = vi7;
    vu.regs.vi[8] = vi8;
    vu.regs.vi[9] = vi9;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[0] = 0;
    Queue(vu, t1, MacUpdate(t1 + 4, m_13A0, StatusAfter(status0, o_13A0, m_13A0)));
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    vu.cycle = t1 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  const u64 t2 = std::max({t1 + 1, vu.ready[9][0], vu.ready[9][1], vu.ready[9][2], vu.ready[9][3], vu.ready[22][1], vu.ready[31][3], (vu.q_pending ? vu.q_due : 0)});
  // 0x13A8  MADDAy.xyzw ACC, vf09, vf22y | DIV Q, vf00w, vf31w  (t2)
  LandQp(vu, t2);
  q = vu.regs.vi[lifted::kVuQ];
  const u32 qn_13A8 = Divide(0x3F800000u, LaneOf(vf31, 3));
  const V r_13A8 = Madd(acc, Clamp(vf9), Broadcast<1>(Clamp(vf22)));
  acc = Blend<15>(acc, r_13A8);
  mac_next = Mac<15>(r_13A8);
  macs |= mac_next;
  const u64 t3 = std::max({t2 + 1, vu.ready[10][0], vu.ready[10][1], vu.ready[10][2], vu.ready[10][3], vu.ready[22][2]});
  // 0x13B0  MADDz.xyzw vf20, vf10, vf22z | NOP  (t3)
  const V r_13B0 = Madd(acc, Clamp(vf10), Broadcast<2>(Clamp(vf22)));
  vf20 = Blend<15>(vf20, r_13B0);
  mac_next = Mac<15>(r_13B0);
  macs |= mac_next;
  // 0x13B8  MULAx.xyzw ACC, vf05, vf26x | NOP  (t3 + 1)
  const V r_13B8 = Mul(vf5, Broadcast<0>(Clamp(vf26)));
  acc = Blend<15>(acc, r_13B8);
  mac_next = Mac<15>(r_13B8);
  macs |= mac_next;
  // 0x13C0  MADDAy.xyzw ACC, vf06, vf26y | MTIR vi02, vf21w  (t3 + 2)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  const V r_13C0 = Madd(acc, vf6, Broadcast<1>(Clamp(vf26)));
  acc = Blend<15>(acc, r_13C0);
  mac_next = Mac<15>(r_13C0);
  macs |= mac_next;
  // 0x13C8  MADDz.xyzw vf22, vf07, vf26z | FCAND vi01, 0x0003E0  (t3 + 3)
  LandFlags(vu, t3 + 3);
  vi1 = (vu.clip & 0x0003E0u) != 0 ? 1u : 0u;
  const V r_13C8 = Madd(acc, vf7, Broadcast<2>(Clamp(vf26)));
  vf22 = Blend<15>(vf22, r_13C8);
  mac_next = Mac<15>(r_13C8);
  macs |= mac_next;
  // 0x13D0  ADD.xyz vf20, vf20, vf11 | SQ.xyzw vf29, 0(vi12)  (t3 + 4)
  StoreQuad(data, (vi12 & 1023u), vf29);
  const V r_13D0 = Add(vf20, Clamp(vf11));
  vf20 = Blend<14>(vf20, r_13D0);
  mac_next = Mac<14>(r_13D0);
  macs |= mac_next;
  // 0x13D8  MULAz.w ACC, vf00, vf12z | IADDIU vi07, vi07, 0x4  (t3 + 5)
  vi7 = (vi7 + 0x4u) & 0xFFFFu;
  const V r_13D8 = Mul(Vf00(), Broadcast<2>(Clamp(vf12)));
  acc = Blend<1>(acc, r_13D8);
  mac_next = Mac<1>(r_13D8);
  macs |= mac_next;
  // 0x13E0  MULq.xyz vf31, vf31, Q | IOR vi09, vi09, vi01  (t3 + 6)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  q = qn_13A8;
  const V r_13E0 = Mul(vf31, Splat(q));
  vf31 = Blend<14>(vf31, r_13E0);
  mac_next = Mac<14>(r_13E0);
  macs |= mac_next;
  // 0x13E8  MULq.xyz vf29, vf27, Q | IADD vi06, vi06, vi01  (t3 + 7)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  const V r_13E8 = Mul(Clamp(vf27), Splat(q));
  vf29 = Blend<14>(vf29, r_13E8);
  mac_next = Mac<14>(r_13E8);
  macs |= mac_next;
  // 0x13F0  MADDq.w vf31, vf12, Q | LQ.xyzw vf26, 1(vi07)  (t3 + 8)
  const V lq_13F0 = LoadQuad(data, ((vi7 + 1u) & 1023u));
  const V r_13F0 = Madd(acc, Clamp(vf12), Splat(q));
  vf31 = Blend<1>(vf31, r_13F0);
  mac_next = Mac<1>(r_13F0);
  macs |= mac_next;
  vf26 = Blend<15>(vf26, lq_13F0);
  // 0x13F8  MAX.xyzw vf22, vf22, vf24 | IADDIU vi09, vi09, 0x7FFF  (t3 + 9)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  vf22 = Blend<15>(vf22, Max(vf22, vf24));
  // 0x1400  ADDi.w vf20, vf24, I | IAND vi09, vi09, vi03  (t3 + 10)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  const V r_1400 = Add(vf24, Clamp(Splat(i_reg)));
  vf20 = Blend<1>(vf20, r_1400);
  mac_next = Mac<1>(r_1400);
  macs |= mac_next;
  // 0x1408  SUB.xyz vf30, vf31, vf18 | IOR vi02, vi02, vi09  (t3 + 11)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  const V r_1408 = Sub(vf31, vf18);
  vf30 = Blend<14>(vf30, r_1408);
  mac_next = Mac<14>(r_1408);
  macs |= mac_next;
  // 0x1410  MINI.w vf31, vf31, vf19 | IOR vi09, vi08, vi01  (t3 + 12)
  vi9 = (vi8 | vi1) & 0xFFFFu;
  vf31 = Blend<1>(vf31, Mini(vf31, vf19));
  // 0x1418  MULAx.xyzw ACC, vf01, vf25x | SQ.xyzw vf21, 2(vi12)  (t3 + 13)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  const V r_1418 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_1418);
  mac_next = Mac<15>(r_1418);
  macs |= mac_next;
  // 0x1420  MUL.xyzw vf20, vf20, vf28 | LQ.xyzw vf27, -2(vi07)  (t3 + 14)
  const V lq_1420 = LoadQuad(data, ((vi7 - 2u) & 1023u));
  const V r_1420 = Mul(vf20, Clamp(vf28));
  vf20 = Blend<15>(vf20, r_1420);
  mac_next = Mac<15>(r_1420);
  macs |= mac_next;
  vf27 = Blend<15>(vf27, lq_1420);
  // 0x1428  MADDAy.xyzw ACC, vf02, vf25y | LQ.xyzw vf28, -1(vi07)  (t3 + 15)
  const V lq_1428 = LoadQuad(data, ((vi7 - 1u) & 1023u));
  const V r_1428 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_1428);
  mac_next = Mac<15>(r_1428);
  macs |= mac_next;
  vf28 = Blend<15>(vf28, lq_1428);
  // 0x1430  MAX.w vf31, vf31, vf24 | IOR vi08, vi00, vi01  (t3 + 16)
  vi8 = (0u | vi1) & 0xFFFFu;
  vf31 = Blend<1>(vf31, Max(vf31, vf24));
  // 0x1438  MADDAz.xyzw ACC, vf03, vf25z | NOP  (t3 + 17)
  const V r_1438 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_1438);
  mac_next = Mac<15>(r_1438);
  macs |= mac_next;
  // 0x1440  MINI.xyzw vf20, vf20, vf19 | NOP  (t3 + 18)
  vf20 = Blend<15>(vf20, Mini(vf20, vf19));
  // 0x1448  CLIPw.xyz vf30, vf18w | ISUBIU vi11, vi11, 0x1  (t3 + 19)
  vi11 = (vi11 - 0x1u) & 0xFFFFu;
  clip_next = ClipNext(clip_next, Clip(vf30, vf18));
  // 0x1450  FTOI4.xyzw vf21, vf31 | ISW.w vi02, 2(vi12)  (t3 + 20)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
  // 0x1458  MADDw.xyzw vf31, vf04, vf25w | IADDIU vi12, vi12, 0x3  (t3 + 21)
  vi12 = (vi12 + 0x3u) & 0xFFFFu;
  const V r_1458 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_1458);
  mac_next = Mac<15>(r_1458);
  macs |= mac_next;
  // 0x1460  FTOI0.xyzw vf20, vf20 | IBNE vi11, vi00, 0x13A0  (t3 + 22)
  const bool b_1460 = vi11 != 0u;
  vf20 = Blend<15>(vf20, Ftoi<0>(vf20));
  // 0x1468  CLIPw.xyz vf30, vf24w | LQ.xyzw vf25, 0(vi07)  (t3 + 23)
  const V lq_1468 = LoadQuad(data, (vi7 & 1023u));
  clip_next = ClipNext(clip_next, Clip(vf30, vf24));
  const u32 c_1468 = clip_next;
  vf25 = Blend<15>(vf25, lq_1468);
  if (b_1460) {
    Store(vu.regs.vf[20], vf20);
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[22], vf22);
    Store(vu.regs.vf[25], vf25);
    Store(vu.regs.vf[26], vf26);
    Store(vu.regs.vf[27], vf27);
    Store(vu.regs.vf[28], vf28);
    Store(vu.regs.vf[29], vf29);
    Store(vu.regs.vf[30], vf30);
    Store(vu.regs.vf[31], vf31);
    Store(vu.regs.acc, acc);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[2] = vi2;
    vu.regs.vi[4] = vi4;
    vu.regs.vi[6] = vi6;
    vu.regs.vi[7] = vi7;
    vu.regs.vi[8] = vi8;
    vu.regs.vi[9] = vi9;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[0] = 0;
    vu.q_next = qn_13A8;
    vu.q_due = t2 + 7;
    vu.regs.vi[lifted::kVuQ] = q;
    vu.next_landing = NextLanding(vu);
    vu.ready[20][0] = t3 + 26;
    vu.ready[20][1] = t3 + 26;
    vu.ready[20][2] = t3 + 26;
    vu.ready[20][3] = t3 + 26;
    vu.ready[21][0] = t3 + 24;
    vu.ready[21][1] = t3 + 24;
    vu.ready[21][2] = t3 + 24;
    vu.ready[21][3] = t3 + 24;
    vu.ready[22][0] = t3 + 13;
    vu.ready[22][1] = t3 + 13;
    vu.ready[22][2] = t3 + 13;
    vu.ready[22][3] = t3 + 13;
    vu.ready[25][0] = t3 + 27;
    vu.ready[25][1] = t3 + 27;
    vu.ready[25][2] = t3 + 27;
    vu.ready[25][3] = t3 + 27;
    vu.ready[26][0] = t3 + 12;
    vu.ready[26][1] = t3 + 12;
    vu.ready[26][2] = t3 + 12;
    vu.ready[26][3] = t3 + 12;
    vu.ready[27][0] = t3 + 18;
    vu.ready[27][1] = t3 + 18;
    vu.ready[27][2] = t3 + 18;
    vu.ready[27][3] = t3 + 18;
    vu.ready[28][0] = t3 + 19;
    vu.ready[28][1] = t3 + 19;
    vu.ready[28][2] = t3 + 19;
    vu.ready[28][3] = t3 + 19;
    vu.ready[29][0] = t3 + 11;
    vu.ready[29][1] = t3 + 11;
    vu.ready[29][2] = t3 + 11;
    vu.ready[30][0] = t3 + 15;
    vu.ready[30][1] = t3 + 15;
    vu.ready[30][2] = t3 + 15;
    vu.ready[31][0] = t3 + 25;
    vu.ready[31][1] = t3 + 25;
    vu.ready[31][2] = t3 + 25;
    vu.ready[31][3] = t3 + 25;
    DrainRing(vu);
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    LandMac(vu, mac_next, vu.status_next);
    vu.clip_next = clip_next;
    vu.clip = clip_next;
    vu.ring_head = (vu.ring_head + 20u) & 7;
    vu.cycle = t3 + 24;
    rs.pc = 0x13A0;
    rs.cycles = cycles + 26;
    return Vu1Program9Block13A0E1(vu, rs, limit);
  }
  // 0x1470  MULAx.xyzw ACC, vf08, vf22x | NOP  (t3 + 24)
  const V r_1470 = Mul(Clamp(vf8), Broadcast<0>(Clamp(vf22)));
  acc = Blend<15>(acc, r_1470);
  mac_next = Mac<15>(r_1470);
  macs |= mac_next;
  // 0x1478  MADDAy.xyzw ACC, vf09, vf22y | DIV Q, vf00w, vf31w  (t3 + 25)
  const u32 qn_1478 = Divide(0x3F800000u, LaneOf(vf31, 3));
  const V r_1478 = Madd(acc, Clamp(vf9), Broadcast<1>(Clamp(vf22)));
  acc = Blend<15>(acc, r_1478);
  mac_next = Mac<15>(r_1478);
  macs |= mac_next;
  // 0x1480  MADDz.xyzw vf20, vf10, vf22z | SQ.xyzw vf20, 1(vi12)  (t3 + 26)
  StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
  const V r_1480 = Madd(acc, Clamp(vf10), Broadcast<2>(Clamp(vf22)));
  vf20 = Blend<15>(vf20, r_1480);
  mac_next = Mac<15>(r_1480);
  macs |= mac_next;
  // 0x1488  NOP | IADDIU vi07, vi07, 0x4  (t3 + 27)
  vi7 = (vi7 + 0x4u) & 0xFFFFu;
  // 0x1490  MULAx.xyzw ACC, vf05, vf26x | SQ.xyzw vf21, 2(vi12)  (t3 + 28)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  const V r_1490 = Mul(vf5, Broadcast<0>(Clamp(vf26)));
  acc = Blend<15>(acc, r_1490);
  mac_next = Mac<15>(r_1490);
  macs |= mac_next;
  // 0x1498  MADDAy.xyzw ACC, vf06, vf26y | SQ.xyzw vf29, 0(vi12)  (t3 + 29)
  StoreQuad(data, (vi12 & 1023u), vf29);
  const V r_1498 = Madd(acc, vf6, Broadcast<1>(Clamp(vf26)));
  acc = Blend<15>(acc, r_1498);
  mac_next = Mac<15>(r_1498);
  macs |= mac_next;
  // 0x14A0  MADDz.xyzw vf22, vf07, vf26z | FCAND vi01, 0x0003E0  (t3 + 30)
  vi1 = (c_1468 & 0x0003E0u) != 0 ? 1u : 0u;
  const V r_14A0 = Madd(acc, vf7, Broadcast<2>(Clamp(vf26)));
  vf22 = Blend<15>(vf22, r_14A0);
  mac_next = Mac<15>(r_14A0);
  macs |= mac_next;
  // 0x14A8  ADD.xyz vf20, vf20, vf11 | MTIR vi02, vf21w  (t3 + 31)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  const V r_14A8 = Add(vf20, Clamp(vf11));
  vf20 = Blend<14>(vf20, r_14A8);
  mac_next = Mac<14>(r_14A8);
  macs |= mac_next;
  // 0x14B0  MULq.xyz vf31, vf31, Q | IOR vi09, vi09, vi01  (t3 + 32)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  q = qn_1478;
  const V r_14B0 = Mul(vf31, Splat(q));
  vf31 = Blend<14>(vf31, r_14B0);
  mac_next = Mac<14>(r_14B0);
  macs |= mac_next;
  // 0x14B8  MULAz.w ACC, vf00, vf12z | IADD vi06, vi06, vi01  (t3 + 33)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  const V r_14B8 = Mul(Vf00(), Broadcast<2>(Clamp(vf12)));
  acc = Blend<1>(acc, r_14B8);
  mac_next = Mac<1>(r_14B8);
  macs |= mac_next;
  // 0x14C0  MADDq.w vf31, vf12, Q | IADDIU vi09, vi09, 0x7FFF  (t3 + 34)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  const V r_14C0 = Madd(acc, Clamp(vf12), Splat(q));
  vf31 = Blend<1>(vf31, r_14C0);
  mac_next = Mac<1>(r_14C0);
  macs |= mac_next;
  // 0x14C8  ADDi.w vf20, vf24, I | IAND vi09, vi09, vi03  (t3 + 35)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  const V r_14C8 = Add(vf24, Clamp(Splat(i_reg)));
  vf20 = Blend<1>(vf20, r_14C8);
  mac_next = Mac<1>(r_14C8);
  macs |= mac_next;
  // 0x14D0  SUB.xyz vf30, vf31, vf18 | IOR vi02, vi02, vi09  (t3 + 36)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  const V r_14D0 = Sub(vf31, vf18);
  vf30 = Blend<14>(vf30, r_14D0);
  mac_next = Mac<14>(r_14D0);
  macs |= mac_next;
  // 0x14D8  MUL.xyzw vf20, vf20, vf28 | IOR vi09, vi08, vi01  (t3 + 39)
  vi9 = (vi8 | vi1) & 0xFFFFu;
  const V r_14D8 = Mul(vf20, Clamp(vf28));
  vf20 = Blend<15>(vf20, r_14D8);
  mac_next = Mac<15>(r_14D8);
  macs |= mac_next;
  // 0x14E0  MINI.w vf31, vf31, vf19 | IOR vi08, vi00, vi01  (t3 + 40)
  vi8 = (0u | vi1) & 0xFFFFu;
  vf31 = Blend<1>(vf31, Mini(vf31, vf19));
  // 0x14E8  MULq.xyz vf29, vf27, Q | NOP  (t3 + 41)
  const V r_14E8 = Mul(Clamp(vf27), Splat(q));
  vf29 = Blend<14>(vf29, r_14E8);
  mac_next = Mac<14>(r_14E8);
  macs |= mac_next;
  // 0x14F0  CLIPw.xyz vf30, vf18w | LQ.xyzw vf27, -2(vi07)  (t3 + 42)
  const V lq_14F0 = LoadQuad(data, ((vi7 - 2u) & 1023u));
  clip_next = ClipNext(clip_next, Clip(vf30, vf18));
  vf27 = Blend<15>(vf27, lq_14F0);
  // 0x14F8  CLIPw.xyz vf30, vf24w | ISW.w vi02, 2(vi12)  (t3 + 43)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  clip_next = ClipNext(clip_next, Clip(vf30, vf24));
  const u32 c_14F8 = clip_next;
  // 0x1500  MAX.w vf31, vf31, vf24 | IADDIU vi12, vi12, 0x3  (t3 + 44)
  vi12 = (vi12 + 0x3u) & 0xFFFFu;
  vf31 = Blend<1>(vf31, Max(vf31, vf24));
  // 0x1508  MULAx.xyzw ACC, vf01, vf25x | LQ.xyzw vf28, -1(vi07)  (t3 + 45)
  const V lq_1508 = LoadQuad(data, ((vi7 - 1u) & 1023u));
  const V r_1508 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_1508);
  mac_next = Mac<15>(r_1508);
  macs |= mac_next;
  vf28 = Blend<15>(vf28, lq_1508);
  // 0x1510  MADDAy.xyzw ACC, vf02, vf25y | NOP  (t3 + 46)
  const V r_1510 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_1510);
  mac_next = Mac<15>(r_1510);
  macs |= mac_next;
  // 0x1518  MADDAz.xyzw ACC, vf03, vf25z | SQ.xyzw vf29, 0(vi12)  (t3 + 47)
  StoreQuad(data, (vi12 & 1023u), vf29);
  const V r_1518 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_1518);
  mac_next = Mac<15>(r_1518);
  macs |= mac_next;
  // 0x1520  FTOI4.xyzw vf21, vf31 | FCAND vi01, 0x0003E0  (t3 + 48)
  vi1 = (c_14F8 & 0x0003E0u) != 0 ? 1u : 0u;
  vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
  // 0x1528  MADDw.xyzw vf31, vf04, vf25w | IOR vi09, vi09, vi01  (t3 + 49)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  const V r_1528 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_1528);
  mac_next = Mac<15>(r_1528);
  macs |= mac_next;
  // 0x1530  MINI.xyzw vf20, vf20, vf19 | IADD vi06, vi06, vi01  (t3 + 50)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  vf20 = Blend<15>(vf20, Mini(vf20, vf19));
  // 0x1538  MAX.xyzw vf22, vf22, vf24 | IADDIU vi09, vi09, 0x7FFF  (t3 + 51)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  vf22 = Blend<15>(vf22, Max(vf22, vf24));
  // 0x1540  NOP | SQ.xyzw vf21, 2(vi12)  (t3 + 52)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  // 0x1548  NOP | DIV Q, vf00w, vf31w  (t3 + 53)
  const u32 qn_1548 = Divide(0x3F800000u, LaneOf(vf31, 3));
  // 0x1550  FTOI0.xyzw vf20, vf20 | MTIR vi02, vf21w  (t3 + 54)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  vf20 = Blend<15>(vf20, Ftoi<0>(vf20));
  // 0x1558  NOP | LQ.xyzw vf25, 0(vi05)  (t3 + 55)
  const V lq_1558 = LoadQuad(data, (vi5 & 1023u));
  vf25 = Blend<15>(vf25, lq_1558);
  // 0x1560  MULAx.xyzw ACC, vf08, vf22x | IAND vi09, vi09, vi03  (t3 + 56)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  const V r_1560 = Mul(Clamp(vf8), Broadcast<0>(Clamp(vf22)));
  acc = Blend<15>(acc, r_1560);
  mac_next = Mac<15>(r_1560);
  macs |= mac_next;
  // 0x1568  MADDAy.xyzw ACC, vf09, vf22y | IOR vi02, vi02, vi09  (t3 + 57)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  const V r_1568 = Madd(acc, Clamp(vf9), Broadcast<1>(Clamp(vf22)));
  acc = Blend<15>(acc, r_1568);
  mac_next = Mac<15>(r_1568);
  macs |= mac_next;
  // 0x1570  NOP | SQ.xyzw vf20, 1(vi12)  (t3 + 58)
  StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
  // 0x1578  MADDz.xyzw vf20, vf10, vf22z | IADDIU vi04, vi05, 0x100  (t3 + 59)
  vi4 = (vi5 + 0x100u) & 0xFFFFu;
  const V r_1578 = Madd(acc, Clamp(vf10), Broadcast<2>(Clamp(vf22)));
  vf20 = Blend<15>(vf20, r_1578);
  mac_next = Mac<15>(r_1578);
  macs |= mac_next;
  // 0x1580  MULAz.w ACC, vf00, vf12z | IOR vi09, vi08, vi01  (t3 + 60)
  vi9 = (vi8 | vi1) & 0xFFFFu;
  const V r_1580 = Mul(Vf00(), Broadcast<2>(Clamp(vf12)));
  acc = Blend<1>(acc, r_1580);
  mac_next = Mac<1>(r_1580);
  macs |= mac_next;
  // 0x1588  MULq.xyz vf31, vf31, Q | IOR vi08, vi00, vi01  (t3 + 61)
  vi8 = (0u | vi1) & 0xFFFFu;
  q = qn_1548;
  const V r_1588 = Mul(vf31, Splat(q));
  vf31 = Blend<14>(vf31, r_1588);
  mac_next = Mac<14>(r_1588);
  macs |= mac_next;
  // 0x1590  MADDq.w vf31, vf12, Q | NOP  (t3 + 62)
  const V r_1590 = Madd(acc, Clamp(vf12), Splat(q));
  vf31 = Blend<1>(vf31, r_1590);
  mac_next = Mac<1>(r_1590);
  macs |= mac_next;
  // 0x1598  ADD.xyz vf20, vf20, vf11 | NOP  (t3 + 63)
  const V r_1598 = Add(vf20, Clamp(vf11));
  vf20 = Blend<14>(vf20, r_1598);
  mac_next = Mac<14>(r_1598);
  macs |= mac_next;
  // 0x15A0  ADDi.w vf20, vf24, I | ISW.w vi02, 2(vi12)  (t3 + 64)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  const V r_15A0 = Add(vf24, Clamp(Splat(i_reg)));
  vf20 = Blend<1>(vf20, r_15A0);
  mac_next = Mac<1>(r_15A0);
  macs |= mac_next;
  // 0x15A8  SUB.xyz vf30, vf31, vf18 | SQ.xyzw vf25, 11(vi04)  (t3 + 65)
  StoreQuad(data, ((vi4 + 11u) & 1023u), vf25);
  const V r_15A8 = Sub(vf31, vf18);
  vf30 = Blend<14>(vf30, r_15A8);
  mac_next = Mac<14>(r_15A8);
  macs |= mac_next;
  // 0x15B0  MINI.w vf31, vf31, vf19 | IADDIU vi12, vi12, 0x3  (t3 + 66)
  vi12 = (vi12 + 0x3u) & 0xFFFFu;
  vf31 = Blend<1>(vf31, Mini(vf31, vf19));
  // 0x15B8  MULq.xyz vf29, vf27, Q | ISUB vi06, vi06, vi13  (t3 + 67)
  vi6 = (vi6 - vi13) & 0xFFFFu;
  const V r_15B8 = Mul(Clamp(vf27), Splat(q));
  vf29 = Blend<14>(vf29, r_15B8);
  mac_next = Mac<14>(r_15B8);
  macs |= mac_next;
  // 0x15C0  MUL.xyzw vf20, vf20, vf28 | NOP  (t3 + 68)
  const V r_15C0 = Mul(vf20, Clamp(vf28));
  vf20 = Blend<15>(vf20, r_15C0);
  mac_next = Mac<15>(r_15C0);
  macs |= mac_next;
  // 0x15C8  CLIPw.xyz vf30, vf18w | NOP  (t3 + 69)
  clip_next = ClipNext(clip_next, Clip(vf30, vf18));
  // 0x15D0  CLIPw.xyz vf30, vf24w | IADDIU vi08, vi04, 0xB  (t3 + 70)
  vi8 = (vi4 + 0xBu) & 0xFFFFu;
  clip_next = ClipNext(clip_next, Clip(vf30, vf24));
  const u32 c_15D0 = clip_next;
  // 0x15D8  MAX.w vf31, vf31, vf24 | XGKICK vi04  (t3 + 71)
  vu.Kick(vi4);
  vf31 = Blend<1>(vf31, Max(vf31, vf24));
  // 0x15E0  MINI.xyzw vf20, vf20, vf19 | SQ.xyzw vf29, 0(vi12)  (t3 + 72)
  StoreQuad(data, (vi12 & 1023u), vf29);
  vf20 = Blend<15>(vf20, Mini(vf20, vf19));
  // 0x15E8  NOP | NOP  (t3 + 73)
  // 0x15F0  NOP | FCAND vi01, 0x0003E0  (t3 + 74)
  vi1 = (c_15D0 & 0x0003E0u) != 0 ? 1u : 0u;
  // 0x15F8  FTOI4.xyzw vf21, vf31 | IADD vi06, vi06, vi01  (t3 + 75)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
  // 0x1600  FTOI0.xyzw vf20, vf20 | IOR vi09, vi09, vi01  (t3 + 76)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  vf20 = Blend<15>(vf20, Ftoi<0>(vf20));
  // 0x1608  NOP | IBGEZ vi06, 0x1828  (t3 + 77)
  const bool b_1608 = (vi6 & 0x8000u) == 0;
  // 0x1610  NOP | IADDIU vi09, vi09, 0x7FFF  (t3 + 78)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  if (b_1608) {
    Store(vu.regs.vf[20], vf20);
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[22], vf22);
    Store(vu.regs.vf[25], vf25);
    Store(vu.regs.vf[26], vf26);
    Store(vu.regs.vf[27], vf27);
    Store(vu.regs.vf[28], vf28);
    Store(vu.regs.vf[29], vf29);
    Store(vu.regs.vf[30], vf30);
    Store(vu.regs.vf[31], vf31);
    Store(vu.regs.acc, acc);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[2] = vi2;
    vu.regs.vi[4] = vi4;
    vu.regs.vi[6] = vi6;
    vu.regs.vi[7] = vi7;
    vu.regs.vi[8] = vi8;
    vu.regs.vi[9] = vi9;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[0] = 0;
    vu.q_next = qn_1548;
    vu.q_due = t3 + 60;
    vu.regs.vi[lifted::kVuQ] = q;
    vu.next_landing = NextLanding(vu);
    vu.ready[20][0] = t3 + 80;
    vu.ready[20][1] = t3 + 80;
    vu.ready[20][2] = t3 + 80;
    vu.ready[20][3] = t3 + 80;
    vu.ready[21][0] = t3 + 79;
    vu.ready[21][1] = t3 + 79;
    vu.ready[21][2] = t3 + 79;
    vu.ready[21][3] = t3 + 79;
    vu.ready[22][0] = t3 + 55;
    vu.ready[22][1] = t3 + 55;
    vu.ready[22][2] = t3 + 55;
    vu.ready[22][3] = t3 + 55;
    vu.ready[25][0] = t3 + 59;
    vu.ready[25][1] = t3 + 59;
    vu.ready[25][2] = t3 + 59;
    vu.ready[25][3] = t3 + 59;
    vu.ready[26][0] = t3 + 12;
    vu.ready[26][1] = t3 + 12;
    vu.ready[26][2] = t3 + 12;
    vu.ready[26][3] = t3 + 12;
    vu.ready[27][0] = t3 + 46;
    vu.ready[27][1] = t3 + 46;
    vu.ready[27][2] = t3 + 46;
    vu.ready[27][3] = t3 + 46;
    vu.ready[28][0] = t3 + 49;
    vu.ready[28][1] = t3 + 49;
    vu.ready[28][2] = t3 + 49;
    vu.ready[28][3] = t3 + 49;
    vu.ready[29][0] = t3 + 71;
    vu.ready[29][1] = t3 + 71;
    vu.ready[29][2] = t3 + 71;
    vu.ready[30][0] = t3 + 69;
    vu.ready[30][1] = t3 + 69;
    vu.ready[30][2] = t3 + 69;
    vu.ready[31][0] = t3 + 65;
    vu.ready[31][1] = t3 + 65;
    vu.ready[31][2] = t3 + 65;
    vu.ready[31][3] = t3 + 75;
    DrainRing(vu);
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    LandMac(vu, mac_next, vu.status_next);
    vu.clip_next = clip_next;
    vu.clip = clip_next;
    vu.ring_head = (vu.ring_head + 53u) & 7;
    vu.cycle = t3 + 79;
    rs.pc = 0x1828;
    rs.cycles = cycles + 79;
    return Vu1Program9Block1828E0(vu, rs, limit);
  }
  // 0x1618  NOP | MTIR vi02, vf21w  (t3 + 79)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  // 0x1620  NOP | IAND vi09, vi09, vi03  (t3 + 80)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  // 0x1628  NOP | SQ.xyzw vf21, 2(vi12)  (t3 + 81)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  // 0x1630  NOP | IOR vi02, vi02, vi09  (t3 + 82)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  // 0x1638  NOP | SQ.xyzw vf20, 1(vi12)  (t3 + 83)
  StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
  // 0x1640  NOP | ISW.w vi02, 2(vi12)  (t3 + 84)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  // 0x1648  NOP | ILW.w vi11, 73(vi00)  (t3 + 85)
  vi11 = (LoadWord(data, 73u, 3)) & 0xFFFFu;
  // 0x1650  NOP | IADDIU vi01, vi00, 0x4A  (t3 + 86)
  vi1 = (0u + 0x4Au) & 0xFFFFu;
  // 0x1658  NOP | IADDIU vi02, vi00, 0x4E  (t3 + 87)
  vi2 = (0u + 0x4Eu) & 0xFFFFu;
  Store(vu.regs.vf[20], vf20);
  Store(vu.regs.vf[21], vf21);
  Store(vu.regs.vf[22], vf22);
  Store(vu.regs.vf[25], vf25);
  Store(vu.regs.vf[26], vf26);
  Store(vu.regs.vf[27], vf27);
  Store(vu.regs.vf[28], vf28);
  Store(vu.regs.vf[29], vf29);
  Store(vu.regs.vf[30], vf30);
  Store(vu.regs.vf[31], vf31);
  Store(vu.regs.acc, acc);
  vu.regs.vi[1] = vi1;
  vu.regs.vi[2] = vi2;
  vu.regs.vi[4] = vi4;
  vu.regs.vi[6] = vi6;
  vu.regs.vi[7] = vi7;
  vu.regs.vi[8] = vi8;
  vu.regs.vi[9] = vi9;
  vu.regs.vi[11] = vi11;
  vu.regs.vi[12] = vi12;
  vu.regs.vi[0] = 0;
  vu.q_next = qn_1548;
  vu.q_due = t3 + 60;
  vu.regs.vi[lifted::kVuQ] = q;
  vu.next_landing = NextLanding(vu);
  vu.ready[20][0] = t3 + 80;
  vu.ready[20][1] = t3 + 80;
  vu.ready[20][2] = t3 + 80;
  vu.ready[20][3] = t3 + 80;
  vu.ready[21][0] = t3 + 79;
  vu.ready[21][1] = t3 + 79;
  vu.ready[21][2] = t3 + 79;
  vu.ready[21][3] = t3 + 79;
  vu.ready[22][0] = t3 + 55;
  vu.ready[22][1] = t3 + 55;
  vu.ready[22][2] = t3 + 55;
  vu.ready[22][3] = t3 + 55;
  vu.ready[25][0] = t3 + 59;
  vu.ready[25][1] = t3 + 59;
  vu.ready[25][2] = t3 + 59;
  vu.ready[25][3] = t3 + 59;
  vu.ready[26][0] = t3 + 12;
  vu.ready[26][1] = t3 + 12;
  vu.ready[26][2] = t3 + 12;
  vu.ready[26][3] = t3 + 12;
  vu.ready[27][0] = t3 + 46;
  vu.ready[27][1] = t3 + 46;
  vu.ready[27][2] = t3 + 46;
  vu.ready[27][3] = t3 + 46;
  vu.ready[28][0] = t3 + 49;
  vu.ready[28][1] = t3 + 49;
  vu.ready[28][2] = t3 + 49;
  vu.ready[28][3] = t3 + 49;
  vu.ready[29][0] = t3 + 71;
  vu.ready[29][1] = t3 + 71;
  vu.ready[29][2] = t3 + 71;
  vu.ready[30][0] = t3 + 69;
  vu.ready[30][1] = t3 + 69;
  vu.ready[30][2] = t3 + 69;
  vu.ready[31][0] = t3 + 65;
  vu.ready[31][1] = t3 + 65;
  vu.ready[31][2] = t3 + 65;
  vu.ready[31][3] = t3 + 75;
  DrainRing(vu);
  vu.mac_next = mac_next;
  vu.status_next = StatusAfter(status0, macs, mac_next);
  LandMac(vu, mac_next, vu.status_next);
  vu.clip_next = clip_next;
  vu.clip = clip_next;
  vu.ring_head = (vu.ring_head + 53u) & 7;
  vu.cycle = t3 + 88;
  rs.pc = 0x1660;
  rs.cycles = cycles + 88;
  return Vu1Program9Block1660E0(vu, rs, limit);
}

// 0x13A0: its entry copy, for the tail calls of translated predecessors, the first pass (its branch back goes to the loop copy); cost 88.
// Reads unclamped, as FMAC results of every path into it: VF05 VF06 VF07 VF31.
// The same code as Vu1Program6Block13A0E0.
void Vu1Program9Block13A0E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block13A0E0(vu, rs, limit); }

// 0x13A0: its loop copy, for the branch back to its start: the further passes inside, from the state a pass leaves; carries 0x1828; cost 88.
// Reads unclamped, as FMAC results of every path into it: VF31.
// The same code as Vu1Program6Block13A0E1.
void Vu1Program9Block13A0E1(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block13A0E1(vu, rs, limit); }

// 0x13A0: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); cost 88.
// Reads unclamped, as FMAC results of every path into it: VF05 VF06 VF07 VF18 VF24 VF31.
void Vu1Program9Block13A0Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 88 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] u8* const data = vu.data.bytes;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  V vf1 = Load(vu.regs.vf[1]);
  V vf2 = Load(vu.regs.vf[2]);
  V vf3 = Load(vu.regs.vf[3]);
  V vf4 = Load(vu.regs.vf[4]);
  V vf5 = Load(vu.regs.vf[5]);
  V vf6 = Load(vu.regs.vf[6]);
  V vf7 = Load(vu.regs.vf[7]);
  V vf8 = Load(vu.regs.vf[8]);
  V vf9 = Load(vu.regs.vf[9]);
  V vf10 = Load(vu.regs.vf[10]);
  V vf11 = Load(vu.regs.vf[11]);
  V vf12 = Load(vu.regs.vf[12]);
  V vf18 = Load(vu.regs.vf[18]);
  V vf19 = Load(vu.regs.vf[19]);
  V vf20 = Load(vu.regs.vf[20]);
  V vf21 = Load(vu.regs.vf[21]);
  V vf22 = Load(vu.regs.vf[22]);
  V vf24 = Load(vu.regs.vf[24]);
  V vf25 = Load(vu.regs.vf[25]);
  V vf26 = Load(vu.regs.vf[26]);
  V vf27 = Load(vu.regs.vf[27]);
  V vf28 = Load(vu.regs.vf[28]);
  V vf29 = Load(vu.regs.vf[29]);
  V vf30 = Load(vu.regs.vf[30]);
  V vf31 = Load(vu.regs.vf[31]);
  V acc = Load(vu.regs.acc);
  u32 vi1 = vu.regs.vi[1];
  u32 vi2 = vu.regs.vi[2];
  u32 vi3 = vu.regs.vi[3];
  u32 vi4 = vu.regs.vi[4];
  u32 vi5 = vu.regs.vi[5];
  u32 vi6 = vu.regs.vi[6];
  u32 vi7 = vu.regs.vi[7];
  u32 vi8 = vu.regs.vi[8];
  u32 vi9 = vu.regs.vi[9];
  u32 vi11 = vu.regs.vi[11];
  u32 vi12 = vu.regs.vi[12];
  u32 vi13 = vu.regs.vi[13];
  [[maybe_unused]] u32 i_reg = vu.regs.vi[lifted::kVuI];
  [[maybe_unused]] u32 q = vu.regs.vi[lifted::kVuQ];
  [[maybe_unused]] u32 clip_next = vu.clip_next;
  const u64 t1 = std::max({t0, vu.ready[8][0], vu.ready[8][1], vu.ready[8][2], vu.ready[8][3], vu.ready[22][0], vu.ready[20][0], vu.ready[20][1], vu.ready[20][2], vu.ready[20][3]});
  // 0x13A0  MULAx.xyzw ACC, vf08, vf22x | SQ.xyzw vf20, 1(vi12)  (t1)
  StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
  const V r_13A0 = Mul(Clamp(vf8), Broadcast<0>(Clamp(vf22)));
  acc = Blend<15>(acc, r_13A0);
  if (end_pending) {
    Store(vu.regs.vf[20], vf20);
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[22], vf22);
    Store(vu.regs.vf[25], vf25);
    Store(vu.regs.vf[26], vf26);
    Store(vu.regs.vf[27], vf27);
    Store(vu.regs.vf[28], vf28);
    Store(vu.regs.vf[29], vf29);
    Store(vu.regs.vf[30], vf30);
    Store(vu.regs.vf[31], vf31);
    Store(vu.regs.acc, acc);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[2] = vi2;
    vu.regs.vi[4] = vi4;
    vu.regs.vi[6] = vi6;
    vu.regs.vi[7] = vi7;
    vu.regs.vi[8] = vi8;
    vu.regs.vi[9] = vi9;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[0] = 0;
    vu.cycle = t1 + 1;
    rs.pc = 0x13A8;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    Store(vu.regs.vf[20], vf20);
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[22], vf22);
    Store(vu.regs.vf[25], vf25);
    Store(vu.regs.vf[26], vf26);
    Store(vu.regs.vf[27], vf27);
    Store(vu.regs.vf[28], vf28);
    Store(vu.regs.vf[29], vf29);
    Store(vu.regs.vf[30], vf30);
    Store(vu.regs.vf[31], vf31);
    Store(vu.regs.acc, acc);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[2] = vi2;
    vu.regs.vi[4] = vi4;
    vu.regs.vi[6] = vi6;
    vu.regs.vi[7] = vi7;
    vu.regs.vi[8] = vi8;
    vu.regs.vi[9] = vi9;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[0] = 0;
    vu.cycle = t1 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  const u64 t2 = std::max({t1 + 1, vu.ready[9][0], vu.ready[9][1], vu.ready[9][2], vu.ready[9][3], vu.ready[22][1], vu.ready[31][3], (vu.q_pending ? vu.q_due : 0)});
  // 0x13A8  MADDAy.xyzw ACC, vf09, vf22y | DIV Q, vf00w, vf31w  (t2)
  LandQp(vu, t2);
  q = vu.regs.vi[lifted::kVuQ];
  const u32 qn_13A8 = Divide(0x3F800000u, LaneOf(vf31, 3));
  const V r_13A8 = Madd(acc, Clamp(vf9), Broadcast<1>(Clamp(vf22)));
  acc = Blend<15>(acc, r_13A8);
  const u64 t3 = std::max({t2 + 1, vu.ready[10][0], vu.ready[10][1], vu.ready[10][2], vu.ready[10][3], vu.ready[22][2]});
  // 0x13B0  MADDz.xyzw vf20, vf10, vf22z | NOP  (t3)
  const V r_13B0 = Madd(acc, Clamp(vf10), Broadcast<2>(Clamp(vf22)));
  vf20 = Blend<15>(vf20, r_13B0);
  // 0x13B8  MULAx.xyzw ACC, vf05, vf26x | NOP  (t3 + 1)
  const V r_13B8 = Mul(vf5, Broadcast<0>(Clamp(vf26)));
  acc = Blend<15>(acc, r_13B8);
  // 0x13C0  MADDAy.xyzw ACC, vf06, vf26y | MTIR vi02, vf21w  (t3 + 2)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  const V r_13C0 = Madd(acc, vf6, Broadcast<1>(Clamp(vf26)));
  acc = Blend<15>(acc, r_13C0);
  // 0x13C8  MADDz.xyzw vf22, vf07, vf26z | FCAND vi01, 0x0003E0  (t3 + 3)
  LandFlags(vu, t3 + 3);
  vi1 = (vu.clip & 0x0003E0u) != 0 ? 1u : 0u;
  const V r_13C8 = Madd(acc, vf7, Broadcast<2>(Clamp(vf26)));
  vf22 = Blend<15>(vf22, r_13C8);
  // 0x13D0  ADD.xyz vf20, vf20, vf11 | SQ.xyzw vf29, 0(vi12)  (t3 + 4)
  StoreQuad(data, (vi12 & 1023u), vf29);
  const V r_13D0 = Add(vf20, Clamp(vf11));
  vf20 = Blend<14>(vf20, r_13D0);
  // 0x13D8  MULAz.w ACC, vf00, vf12z | IADDIU vi07, vi07, 0x4  (t3 + 5)
  vi7 = (vi7 + 0x4u) & 0xFFFFu;
  const V r_13D8 = Mul(Vf00(), Broadcast<2>(Clamp(vf12)));
  acc = Blend<1>(acc, r_13D8);
  // 0x13E0  MULq.xyz vf31, vf31, Q | IOR vi09, vi09, vi01  (t3 + 6)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  q = qn_13A8;
  const V r_13E0 = Mul(vf31, Splat(q));
  vf31 = Blend<14>(vf31, r_13E0);
  // 0x13E8  MULq.xyz vf29, vf27, Q | IADD vi06, vi06, vi01  (t3 + 7)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  const V r_13E8 = Mul(Clamp(vf27), Splat(q));
  vf29 = Blend<14>(vf29, r_13E8);
  // 0x13F0  MADDq.w vf31, vf12, Q | LQ.xyzw vf26, 1(vi07)  (t3 + 8)
  const V lq_13F0 = LoadQuad(data, ((vi7 + 1u) & 1023u));
  const V r_13F0 = Madd(acc, Clamp(vf12), Splat(q));
  vf31 = Blend<1>(vf31, r_13F0);
  vf26 = Blend<15>(vf26, lq_13F0);
  // 0x13F8  MAX.xyzw vf22, vf22, vf24 | IADDIU vi09, vi09, 0x7FFF  (t3 + 9)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  vf22 = Blend<15>(vf22, Max(vf22, vf24));
  // 0x1400  ADDi.w vf20, vf24, I | IAND vi09, vi09, vi03  (t3 + 10)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  const V r_1400 = Add(vf24, Clamp(Splat(i_reg)));
  vf20 = Blend<1>(vf20, r_1400);
  // 0x1408  SUB.xyz vf30, vf31, vf18 | IOR vi02, vi02, vi09  (t3 + 11)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  const V r_1408 = Sub(vf31, vf18);
  vf30 = Blend<14>(vf30, r_1408);
  // 0x1410  MINI.w vf31, vf31, vf19 | IOR vi09, vi08, vi01  (t3 + 12)
  vi9 = (vi8 | vi1) & 0xFFFFu;
  vf31 = Blend<1>(vf31, Mini(vf31, vf19));
  // 0x1418  MULAx.xyzw ACC, vf01, vf25x | SQ.xyzw vf21, 2(vi12)  (t3 + 13)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  const V r_1418 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_1418);
  // 0x1420  MUL.xyzw vf20, vf20, vf28 | LQ.xyzw vf27, -2(vi07)  (t3 + 14)
  const V lq_1420 = LoadQuad(data, ((vi7 - 2u) & 1023u));
  const V r_1420 = Mul(vf20, Clamp(vf28));
  vf20 = Blend<15>(vf20, r_1420);
  vf27 = Blend<15>(vf27, lq_1420);
  // 0x1428  MADDAy.xyzw ACC, vf02, vf25y | LQ.xyzw vf28, -1(vi07)  (t3 + 15)
  const V lq_1428 = LoadQuad(data, ((vi7 - 1u) & 1023u));
  const V r_1428 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_1428);
  vf28 = Blend<15>(vf28, lq_1428);
  // 0x1430  MAX.w vf31, vf31, vf24 | IOR vi08, vi00, vi01  (t3 + 16)
  vi8 = (0u | vi1) & 0xFFFFu;
  vf31 = Blend<1>(vf31, Max(vf31, vf24));
  // 0x1438  MADDAz.xyzw ACC, vf03, vf25z | NOP  (t3 + 17)
  const V r_1438 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_1438);
  // 0x1440  MINI.xyzw vf20, vf20, vf19 | NOP  (t3 + 18)
  vf20 = Blend<15>(vf20, Mini(vf20, vf19));
  // 0x1448  CLIPw.xyz vf30, vf18w | ISUBIU vi11, vi11, 0x1  (t3 + 19)
  vi11 = (vi11 - 0x1u) & 0xFFFFu;
  clip_next = ClipNext(clip_next, Clip(vf30, vf18));
  // 0x1450  FTOI4.xyzw vf21, vf31 | ISW.w vi02, 2(vi12)  (t3 + 20)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
  // 0x1458  MADDw.xyzw vf31, vf04, vf25w | IADDIU vi12, vi12, 0x3  (t3 + 21)
  vi12 = (vi12 + 0x3u) & 0xFFFFu;
  const V r_1458 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_1458);
  // 0x1460  FTOI0.xyzw vf20, vf20 | IBNE vi11, vi00, 0x13A0  (t3 + 22)
  const bool b_1460 = vi11 != 0u;
  vf20 = Blend<15>(vf20, Ftoi<0>(vf20));
  // 0x1468  CLIPw.xyz vf30, vf24w | LQ.xyzw vf25, 0(vi07)  (t3 + 23)
  const V lq_1468 = LoadQuad(data, (vi7 & 1023u));
  clip_next = ClipNext(clip_next, Clip(vf30, vf24));
  const u32 c_1468 = clip_next;
  vf25 = Blend<15>(vf25, lq_1468);
  if (b_1460) {
    Store(vu.regs.vf[20], vf20);
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[22], vf22);
    Store(vu.regs.vf[25], vf25);
    Store(vu.regs.vf[26], vf26);
    Store(vu.regs.vf[27], vf27);
    Store(vu.regs.vf[28], vf28);
    Store(vu.regs.vf[29], vf29);
    Store(vu.regs.vf[30], vf30);
    Store(vu.regs.vf[31], vf31);
    Store(vu.regs.acc, acc);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[2] = vi2;
    vu.regs.vi[4] = vi4;
    vu.regs.vi[6] = vi6;
    vu.regs.vi[7] = vi7;
    vu.regs.vi[8] = vi8;
    vu.regs.vi[9] = vi9;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[0] = 0;
    vu.q_next = qn_13A8;
    vu.q_due = t2 + 7;
    vu.regs.vi[lifted::kVuQ] = q;
    vu.next_landing = NextLanding(vu);
    vu.ready[20][0] = t3 + 26;
    vu.ready[20][1] = t3 + 26;
    vu.ready[20][2] = t3 + 26;
    vu.ready[20][3] = t3 + 26;
    vu.ready[21][0] = t3 + 24;
    vu.ready[21][1] = t3 + 24;
    vu.ready[21][2] = t3 + 24;
    vu.ready[21][3] = t3 + 24;
    vu.ready[22][0] = t3 + 13;
    vu.ready[22][1] = t3 + 13;
    vu.ready[22][2] = t3 + 13;
    vu.ready[22][3] = t3 + 13;
    vu.ready[25][0] = t3 + 27;
    vu.ready[25][1] = t3 + 27;
    vu.ready[25][2] = t3 + 27;
    vu.ready[25][3] = t3 + 27;
    vu.ready[26][0] = t3 + 12;
    vu.ready[26][1] = t3 + 12;
    vu.ready[26][2] = t3 + 12;
    vu.ready[26][3] = t3 + 12;
    vu.ready[27][0] = t3 + 18;
    vu.ready[27][1] = t3 + 18;
    vu.ready[27][2] = t3 + 18;
    vu.ready[27][3] = t3 + 18;
    vu.ready[28][0] = t3 + 19;
    vu.ready[28][1] = t3 + 19;
    vu.ready[28][2] = t3 + 19;
    vu.ready[28][3] = t3 + 19;
    vu.ready[29][0] = t3 + 11;
    vu.ready[29][1] = t3 + 11;
    vu.ready[29][2] = t3 + 11;
    vu.ready[30][0] = t3 + 15;
    vu.ready[30][1] = t3 + 15;
    vu.ready[30][2] = t3 + 15;
    vu.ready[31][0] = t3 + 25;
    vu.ready[31][1] = t3 + 25;
    vu.ready[31][2] = t3 + 25;
    vu.ready[31][3] = t3 + 25;
    DrainRing(vu);
    vu.clip_next = clip_next;
    vu.clip = clip_next;
    vu.cycle = t3 + 24;
    rs.pc = 0x13A0;
    rs.cycles = cycles + 26;
    return Vu1Program9Block13A0FastE1(vu, rs, limit);
  }
  // 0x1470  MULAx.xyzw ACC, vf08, vf22x | NOP  (t3 + 24)
  const V r_1470 = Mul(Clamp(vf8), Broadcast<0>(Clamp(vf22)));
  acc = Blend<15>(acc, r_1470);
  // 0x1478  MADDAy.xyzw ACC, vf09, vf22y | DIV Q, vf00w, vf31w  (t3 + 25)
  const u32 qn_1478 = Divide(0x3F800000u, LaneOf(vf31, 3));
  const V r_1478 = Madd(acc, Clamp(vf9), Broadcast<1>(Clamp(vf22)));
  acc = Blend<15>(acc, r_1478);
  // 0x1480  MADDz.xyzw vf20, vf10, vf22z | SQ.xyzw vf20, 1(vi12)  (t3 + 26)
  StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
  const V r_1480 = Madd(acc, Clamp(vf10), Broadcast<2>(Clamp(vf22)));
  vf20 = Blend<15>(vf20, r_1480);
  // 0x1488  NOP | IADDIU vi07, vi07, 0x4  (t3 + 27)
  vi7 = (vi7 + 0x4u) & 0xFFFFu;
  // 0x1490  MULAx.xyzw ACC, vf05, vf26x | SQ.xyzw vf21, 2(vi12)  (t3 + 28)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  const V r_1490 = Mul(vf5, Broadcast<0>(Clamp(vf26)));
  acc = Blend<15>(acc, r_1490);
  // 0x1498  MADDAy.xyzw ACC, vf06, vf26y | SQ.xyzw vf29, 0(vi12)  (t3 + 29)
  StoreQuad(data, (vi12 & 1023u), vf29);
  const V r_1498 = Madd(acc, vf6, Broadcast<1>(Clamp(vf26)));
  acc = Blend<15>(acc, r_1498);
  // 0x14A0  MADDz.xyzw vf22, vf07, vf26z | FCAND vi01, 0x0003E0  (t3 + 30)
  vi1 = (c_1468 & 0x0003E0u) != 0 ? 1u : 0u;
  const V r_14A0 = Madd(acc, vf7, Broadcast<2>(Clamp(vf26)));
  vf22 = Blend<15>(vf22, r_14A0);
  // 0x14A8  ADD.xyz vf20, vf20, vf11 | MTIR vi02, vf21w  (t3 + 31)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  const V r_14A8 = Add(vf20, Clamp(vf11));
  vf20 = Blend<14>(vf20, r_14A8);
  // 0x14B0  MULq.xyz vf31, vf31, Q | IOR vi09, vi09, vi01  (t3 + 32)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  q = qn_1478;
  const V r_14B0 = Mul(vf31, Splat(q));
  vf31 = Blend<14>(vf31, r_14B0);
  // 0x14B8  MULAz.w ACC, vf00, vf12z | IADD vi06, vi06, vi01  (t3 + 33)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  const V r_14B8 = Mul(Vf00(), Broadcast<2>(Clamp(vf12)));
  acc = Blend<1>(acc, r_14B8);
  // 0x14C0  MADDq.w vf31, vf12, Q | IADDIU vi09, vi09, 0x7FFF  (t3 + 34)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  const V r_14C0 = Madd(acc, Clamp(vf12), Splat(q));
  vf31 = Blend<1>(vf31, r_14C0);
  // 0x14C8  ADDi.w vf20, vf24, I | IAND vi09, vi09, vi03  (t3 + 35)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  const V r_14C8 = Add(vf24, Clamp(Splat(i_reg)));
  vf20 = Blend<1>(vf20, r_14C8);
  // 0x14D0  SUB.xyz vf30, vf31, vf18 | IOR vi02, vi02, vi09  (t3 + 36)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  const V r_14D0 = Sub(vf31, vf18);
  vf30 = Blend<14>(vf30, r_14D0);
  // 0x14D8  MUL.xyzw vf20, vf20, vf28 | IOR vi09, vi08, vi01  (t3 + 39)
  vi9 = (vi8 | vi1) & 0xFFFFu;
  const V r_14D8 = Mul(vf20, Clamp(vf28));
  vf20 = Blend<15>(vf20, r_14D8);
  // 0x14E0  MINI.w vf31, vf31, vf19 | IOR vi08, vi00, vi01  (t3 + 40)
  vi8 = (0u | vi1) & 0xFFFFu;
  vf31 = Blend<1>(vf31, Mini(vf31, vf19));
  // 0x14E8  MULq.xyz vf29, vf27, Q | NOP  (t3 + 41)
  const V r_14E8 = Mul(Clamp(vf27), Splat(q));
  vf29 = Blend<14>(vf29, r_14E8);
  // 0x14F0  CLIPw.xyz vf30, vf18w | LQ.xyzw vf27, -2(vi07)  (t3 + 42)
  const V lq_14F0 = LoadQuad(data, ((vi7 - 2u) & 1023u));
  clip_next = ClipNext(clip_next, Clip(vf30, vf18));
  vf27 = Blend<15>(vf27, lq_14F0);
  // 0x14F8  CLIPw.xyz vf30, vf24w | ISW.w vi02, 2(vi12)  (t3 + 43)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  clip_next = ClipNext(clip_next, Clip(vf30, vf24));
  const u32 c_14F8 = clip_next;
  // 0x1500  MAX.w vf31, vf31, vf24 | IADDIU vi12, vi12, 0x3  (t3 + 44)
  vi12 = (vi12 + 0x3u) & 0xFFFFu;
  vf31 = Blend<1>(vf31, Max(vf31, vf24));
  // 0x1508  MULAx.xyzw ACC, vf01, vf25x | LQ.xyzw vf28, -1(vi07)  (t3 + 45)
  const V lq_1508 = LoadQuad(data, ((vi7 - 1u) & 1023u));
  const V r_1508 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_1508);
  vf28 = Blend<15>(vf28, lq_1508);
  // 0x1510  MADDAy.xyzw ACC, vf02, vf25y | NOP  (t3 + 46)
  const V r_1510 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_1510);
  // 0x1518  MADDAz.xyzw ACC, vf03, vf25z | SQ.xyzw vf29, 0(vi12)  (t3 + 47)
  StoreQuad(data, (vi12 & 1023u), vf29);
  const V r_1518 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_1518);
  // 0x1520  FTOI4.xyzw vf21, vf31 | FCAND vi01, 0x0003E0  (t3 + 48)
  vi1 = (c_14F8 & 0x0003E0u) != 0 ? 1u : 0u;
  vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
  // 0x1528  MADDw.xyzw vf31, vf04, vf25w | IOR vi09, vi09, vi01  (t3 + 49)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  const V r_1528 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_1528);
  // 0x1530  MINI.xyzw vf20, vf20, vf19 | IADD vi06, vi06, vi01  (t3 + 50)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  vf20 = Blend<15>(vf20, Mini(vf20, vf19));
  // 0x1538  MAX.xyzw vf22, vf22, vf24 | IADDIU vi09, vi09, 0x7FFF  (t3 + 51)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  vf22 = Blend<15>(vf22, Max(vf22, vf24));
  // 0x1540  NOP | SQ.xyzw vf21, 2(vi12)  (t3 + 52)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  // 0x1548  NOP | DIV Q, vf00w, vf31w  (t3 + 53)
  const u32 qn_1548 = Divide(0x3F800000u, LaneOf(vf31, 3));
  // 0x1550  FTOI0.xyzw vf20, vf20 | MTIR vi02, vf21w  (t3 + 54)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  vf20 = Blend<15>(vf20, Ftoi<0>(vf20));
  // 0x1558  NOP | LQ.xyzw vf25, 0(vi05)  (t3 + 55)
  const V lq_1558 = LoadQuad(data, (vi5 & 1023u));
  vf25 = Blend<15>(vf25, lq_1558);
  // 0x1560  MULAx.xyzw ACC, vf08, vf22x | IAND vi09, vi09, vi03  (t3 + 56)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  const V r_1560 = Mul(Clamp(vf8), Broadcast<0>(Clamp(vf22)));
  acc = Blend<15>(acc, r_1560);
  // 0x1568  MADDAy.xyzw ACC, vf09, vf22y | IOR vi02, vi02, vi09  (t3 + 57)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  const V r_1568 = Madd(acc, Clamp(vf9), Broadcast<1>(Clamp(vf22)));
  acc = Blend<15>(acc, r_1568);
  // 0x1570  NOP | SQ.xyzw vf20, 1(vi12)  (t3 + 58)
  StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
  // 0x1578  MADDz.xyzw vf20, vf10, vf22z | IADDIU vi04, vi05, 0x100  (t3 + 59)
  vi4 = (vi5 + 0x100u) & 0xFFFFu;
  const V r_1578 = Madd(acc, Clamp(vf10), Broadcast<2>(Clamp(vf22)));
  vf20 = Blend<15>(vf20, r_1578);
  // 0x1580  MULAz.w ACC, vf00, vf12z | IOR vi09, vi08, vi01  (t3 + 60)
  vi9 = (vi8 | vi1) & 0xFFFFu;
  const V r_1580 = Mul(Vf00(), Broadcast<2>(Clamp(vf12)));
  acc = Blend<1>(acc, r_1580);
  // 0x1588  MULq.xyz vf31, vf31, Q | IOR vi08, vi00, vi01  (t3 + 61)
  vi8 = (0u | vi1) & 0xFFFFu;
  q = qn_1548;
  const V r_1588 = Mul(vf31, Splat(q));
  vf31 = Blend<14>(vf31, r_1588);
  // 0x1590  MADDq.w vf31, vf12, Q | NOP  (t3 + 62)
  const V r_1590 = Madd(acc, Clamp(vf12), Splat(q));
  vf31 = Blend<1>(vf31, r_1590);
  // 0x1598  ADD.xyz vf20, vf20, vf11 | NOP  (t3 + 63)
  const V r_1598 = Add(vf20, Clamp(vf11));
  vf20 = Blend<14>(vf20, r_1598);
  // 0x15A0  ADDi.w vf20, vf24, I | ISW.w vi02, 2(vi12)  (t3 + 64)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  const V r_15A0 = Add(vf24, Clamp(Splat(i_reg)));
  vf20 = Blend<1>(vf20, r_15A0);
  // 0x15A8  SUB.xyz vf30, vf31, vf18 | SQ.xyzw vf25, 11(vi04)  (t3 + 65)
  StoreQuad(data, ((vi4 + 11u) & 1023u), vf25);
  const V r_15A8 = Sub(vf31, vf18);
  vf30 = Blend<14>(vf30, r_15A8);
  // 0x15B0  MINI.w vf31, vf31, vf19 | IADDIU vi12, vi12, 0x3  (t3 + 66)
  vi12 = (vi12 + 0x3u) & 0xFFFFu;
  vf31 = Blend<1>(vf31, Mini(vf31, vf19));
  // 0x15B8  MULq.xyz vf29, vf27, Q | ISUB vi06, vi06, vi13  (t3 + 67)
  vi6 = (vi6 - vi13) & 0xFFFFu;
  const V r_15B8 = Mul(Clamp(vf27), Splat(q));
  vf29 = Blend<14>(vf29, r_15B8);
  // 0x15C0  MUL.xyzw vf20, vf20, vf28 | NOP  (t3 + 68)
  const V r_15C0 = Mul(vf20, Clamp(vf28));
  vf20 = Blend<15>(vf20, r_15C0);
  // 0x15C8  CLIPw.xyz vf30, vf18w | NOP  (t3 + 69)
  clip_next = ClipNext(clip_next, Clip(vf30, vf18));
  // 0x15D0  CLIPw.xyz vf30, vf24w | IADDIU vi08, vi04, 0xB  (t3 + 70)
  vi8 = (vi4 + 0xBu) & 0xFFFFu;
  clip_next = ClipNext(clip_next, Clip(vf30, vf24));
  const u32 c_15D0 = clip_next;
  // 0x15D8  MAX.w vf31, vf31, vf24 | XGKICK vi04  (t3 + 71)
  vu.Kick(vi4);
  vf31 = Blend<1>(vf31, Max(vf31, vf24));
  // 0x15E0  MINI.xyzw vf20, vf20, vf19 | SQ.xyzw vf29, 0(vi12)  (t3 + 72)
  StoreQuad(data, (vi12 & 1023u), vf29);
  vf20 = Blend<15>(vf20, Mini(vf20, vf19));
  // 0x15E8  NOP | NOP  (t3 + 73)
  // 0x15F0  NOP | FCAND vi01, 0x0003E0  (t3 + 74)
  vi1 = (c_15D0 & 0x0003E0u) != 0 ? 1u : 0u;
  // 0x15F8  FTOI4.xyzw vf21, vf31 | IADD vi06, vi06, vi01  (t3 + 75)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
  // 0x1600  FTOI0.xyzw vf20, vf20 | IOR vi09, vi09, vi01  (t3 + 76)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  vf20 = Blend<15>(vf20, Ftoi<0>(vf20));
  // 0x1608  NOP | IBGEZ vi06, 0x1828  (t3 + 77)
  const bool b_1608 = (vi6 & 0x8000u) == 0;
  // 0x1610  NOP | IADDIU vi09, vi09, 0x7FFF  (t3 + 78)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  if (b_1608) {
    Store(vu.regs.vf[20], vf20);
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[22], vf22);
    Store(vu.regs.vf[25], vf25);
    Store(vu.regs.vf[26], vf26);
    Store(vu.regs.vf[27], vf27);
    Store(vu.regs.vf[28], vf28);
    Store(vu.regs.vf[29], vf29);
    Store(vu.regs.vf[30], vf30);
    Store(vu.regs.vf[31], vf31);
    Store(vu.regs.acc, acc);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[2] = vi2;
    vu.regs.vi[4] = vi4;
    vu.regs.vi[6] = vi6;
    vu.regs.vi[7] = vi7;
    vu.regs.vi[8] = vi8;
    vu.regs.vi[9] = vi9;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[0] = 0;
    vu.q_next = qn_1548;
    vu.q_due = t3 + 60;
    vu.regs.vi[lifted::kVuQ] = q;
    vu.next_landing = NextLanding(vu);
    vu.ready[20][0] = t3 + 80;
    vu.ready[20][1] = t3 + 80;
    vu.ready[20][2] = t3 + 80;
    vu.ready[20][3] = t3 + 80;
    vu.ready[21][0] = t3 + 79;
    vu.ready[21][1] = t3 + 79;
    vu.ready[21][2] = t3 + 79;
    vu.ready[21][3] = t3 + 79;
    vu.ready[22][0] = t3 + 55;
    vu.ready[22][1] = t3 + 55;
    vu.ready[22][2] = t3 + 55;
    vu.ready[22][3] = t3 + 55;
    vu.ready[25][0] = t3 + 59;
    vu.ready[25][1] = t3 + 59;
    vu.ready[25][2] = t3 + 59;
    vu.ready[25][3] = t3 + 59;
    vu.ready[26][0] = t3 + 12;
    vu.ready[26][1] = t3 + 12;
    vu.ready[26][2] = t3 + 12;
    vu.ready[26][3] = t3 + 12;
    vu.ready[27][0] = t3 + 46;
    vu.ready[27][1] = t3 + 46;
    vu.ready[27][2] = t3 + 46;
    vu.ready[27][3] = t3 + 46;
    vu.ready[28][0] = t3 + 49;
    vu.ready[28][1] = t3 + 49;
    vu.ready[28][2] = t3 + 49;
    vu.ready[28][3] = t3 + 49;
    vu.ready[29][0] = t3 + 71;
    vu.ready[29][1] = t3 + 71;
    vu.ready[29][2] = t3 + 71;
    vu.ready[30][0] = t3 + 69;
    vu.ready[30][1] = t3 + 69;
    vu.ready[30][2] = t3 + 69;
    vu.ready[31][0] = t3 + 65;
    vu.ready[31][1] = t3 + 65;
    vu.ready[31][2] = t3 + 65;
    vu.ready[31][3] = t3 + 75;
    DrainRing(vu);
    vu.clip_next = clip_next;
    vu.clip = clip_next;
    vu.cycle = t3 + 79;
    rs.pc = 0x1828;
    rs.cycles = cycles + 79;
    return Vu1Program9Block1828FastE0(vu, rs, limit);
  }
  // 0x1618  NOP | MTIR vi02, vf21w  (t3 + 79)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  // 0x1620  NOP | IAND vi09, vi09, vi03  (t3 + 80)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  // 0x1628  NOP | SQ.xyzw vf21, 2(vi12)  (t3 + 81)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  // 0x1630  NOP | IOR vi02, vi02, vi09  (t3 + 82)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  // 0x1638  NOP | SQ.xyzw vf20, 1(vi12)  (t3 + 83)
  StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
  // 0x1640  NOP | ISW.w vi02, 2(vi12)  (t3 + 84)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  // 0x1648  NOP | ILW.w vi11, 73(vi00)  (t3 + 85)
  vi11 = (LoadWord(data, 73u, 3)) & 0xFFFFu;
  // 0x1650  NOP | IADDIU vi01, vi00, 0x4A  (t3 + 86)
  vi1 = (0u + 0x4Au) & 0xFFFFu;
  // 0x1658  NOP | IADDIU vi02, vi00, 0x4E  (t3 + 87)
  vi2 = (0u + 0x4Eu) & 0xFFFFu;
  Store(vu.regs.vf[20], vf20);
  Store(vu.regs.vf[21], vf21);
  Store(vu.regs.vf[22], vf22);
  Store(vu.regs.vf[25], vf25);
  Store(vu.regs.vf[26], vf26);
  Store(vu.regs.vf[27], vf27);
  Store(vu.regs.vf[28], vf28);
  Store(vu.regs.vf[29], vf29);
  Store(vu.regs.vf[30], vf30);
  Store(vu.regs.vf[31], vf31);
  Store(vu.regs.acc, acc);
  vu.regs.vi[1] = vi1;
  vu.regs.vi[2] = vi2;
  vu.regs.vi[4] = vi4;
  vu.regs.vi[6] = vi6;
  vu.regs.vi[7] = vi7;
  vu.regs.vi[8] = vi8;
  vu.regs.vi[9] = vi9;
  vu.regs.vi[11] = vi11;
  vu.regs.vi[12] = vi12;
  vu.regs.vi[0] = 0;
  vu.q_next = qn_1548;
  vu.q_due = t3 + 60;
  vu.regs.vi[lifted::kVuQ] = q;
  vu.next_landing = NextLanding(vu);
  vu.ready[20][0] = t3 + 80;
  vu.ready[20][1] = t3 + 80;
  vu.ready[20][2] = t3 + 80;
  vu.ready[20][3] = t3 + 80;
  vu.ready[21][0] = t3 + 79;
  vu.ready[21][1] = t3 + 79;
  vu.ready[21][2] = t3 + 79;
  vu.ready[21][3] = t3 + 79;
  vu.ready[22][0] = t3 + 55;
  vu.ready[22][1] = t3 + 55;
  vu.ready[22][2] = t3 + 55;
  vu.ready[22][3] = t3 + 55;
  vu.ready[25][0] = t3 + 59;
  vu.ready[25][1] = t3 + 59;
  vu.ready[25][2] = t3 + 59;
  vu.ready[25][3] = t3 + 59;
  vu.ready[26][0] = t3 + 12;
  vu.ready[26][1] = t3 + 12;
  vu.ready[26][2] = t3 + 12;
  vu.ready[26][3] = t3 + 12;
  vu.ready[27][0] = t3 + 46;
  vu.ready[27][1] = t3 + 46;
  vu.ready[27][2] = t3 + 46;
  vu.ready[27][3] = t3 + 46;
  vu.ready[28][0] = t3 + 49;
  vu.ready[28][1] = t3 + 49;
  vu.ready[28][2] = t3 + 49;
  vu.ready[28][3] = t3 + 49;
  vu.ready[29][0] = t3 + 71;
  vu.ready[29][1] = t3 + 71;
  vu.ready[29][2] = t3 + 71;
  vu.ready[30][0] = t3 + 69;
  vu.ready[30][1] = t3 + 69;
  vu.ready[30][2] = t3 + 69;
  vu.ready[31][0] = t3 + 65;
  vu.ready[31][1] = t3 + 65;
  vu.ready[31][2] = t3 + 65;
  vu.ready[31][3] = t3 + 75;
  DrainRing(vu);
  vu.clip_next = clip_next;
  vu.clip = clip_next;
  vu.cycle = t3 + 88;
  rs.pc = 0x1660;
  rs.cycles = cycles + 88;
  return Vu1Program9Block1660FastE0(vu, rs, limit);
}

// 0x13A0: the Fast form of its entry copy, for the tail calls of translated predecessors, the first pass (its branch back goes to the loop copy), without the MAC and status work (the program reads neither); cost 88.
// Reads unclamped, as FMAC results of every path into it: VF05 VF06 VF07 VF31.
// The same code as Vu1Program7Block13A0FastE0.
void Vu1Program9Block13A0FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program7Block13A0FastE0(vu, rs, limit); }

// 0x13A0: the Fast form of its loop copy, for the branch back to its start: the further passes inside, from the state a pass leaves, without the MAC and status work (the program reads neither); carries 0x1828; cost 88.
// Reads unclamped, as FMAC results of every path into it: VF31.
// The same code as Vu1Program6Block13A0FastE1.
void Vu1Program9Block13A0FastE1(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block13A0FastE1(vu, rs, limit); }

// 0x13A0: the Fast form of its Safe copy, for entries the program's flow does not vouch for: every operand clamped, without the MAC and status work (the program reads neither); cost 88.
// The same code as Vu1Program6Block13A0FastSafe.
void Vu1Program9Block13A0FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block13A0FastSafe(vu, rs, limit); }

// 0x13A0: its Safe copy, for entries the program's flow does not vouch for: every operand clamped; cost 88.
// The same code as Vu1Program6Block13A0Safe.
void Vu1Program9Block13A0Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block13A0Safe(vu, rs, limit); }

// 0x1660: the block's plain copy; carries 0x1810 0x1828; cost 14.
// The same code as Vu1Program6Block1660.
void Vu1Program9Block1660(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block1660(vu, rs, limit); }

// 0x1660: its entry copy, for the tail calls of translated predecessors; carries 0x1810 0x1828; cost 14.
// The same code as Vu1Program6Block1660E0.
void Vu1Program9Block1660E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block1660E0(vu, rs, limit); }

// 0x1660: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); carries 0x1810 0x1828; cost 14.
// The same code as Vu1Program6Block1660Fast.
void Vu1Program9Block1660Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block1660Fast(vu, rs, limit); }

// 0x1660: the Fast form of its entry copy, for the tail calls of translated predecessors, without the MAC and status work (the program reads neither); carries 0x1810 0x1828; cost 14.
// The same code as Vu1Program6Block1660FastE0.
void Vu1Program9Block1660FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block1660FastE0(vu, rs, limit); }

// 0x1660: the Fast form of its Safe copy, for entries the program's flow does not vouch for: every operand clamped, without the MAC and status work (the program reads neither); carries 0x1810 0x1828; cost 14.
// The same code as Vu1Program6Block1660FastSafe.
void Vu1Program9Block1660FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block1660FastSafe(vu, rs, limit); }

// 0x1660: its Safe copy, for entries the program's flow does not vouch for: every operand clamped; carries 0x1810 0x1828; cost 14.
// The same code as Vu1Program6Block1660Safe.
void Vu1Program9Block1660Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block1660Safe(vu, rs, limit); }

// 0x16D0: the block's plain copy; cost 40.
// Reads unclamped, as FMAC results of every path into it: VF24.
void Vu1Program9Block16D0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 40 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] u8* const data = vu.data.bytes;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  V vf13 = Load(vu.regs.vf[13]);
  V vf14 = Load(vu.regs.vf[14]);
  V vf19 = Load(vu.regs.vf[19]);
  V vf20 = Load(vu.regs.vf[20]);
  V vf21 = Load(vu.regs.vf[21]);
  V vf22 = Load(vu.regs.vf[22]);
  V vf23 = Load(vu.regs.vf[23]);
  V vf24 = Load(vu.regs.vf[24]);
  V vf25 = Load(vu.regs.vf[25]);
  V vf26 = Load(vu.regs.vf[26]);
  V vf27 = Load(vu.regs.vf[27]);
  V vf28 = Load(vu.regs.vf[28]);
  V vf29 = Load(vu.regs.vf[29]);
  V vf30 = Load(vu.regs.vf[30]);
  u32 vi3 = vu.regs.vi[3];
  u32 vi7 = vu.regs.vi[7];
  u32 vi11 = vu.regs.vi[11];
  u32 vi12 = vu.regs.vi[12];
  [[maybe_unused]] const u32 status0 = vu.status_next;
  [[maybe_unused]] u32 mac_next = vu.mac_next;
  [[maybe_unused]] u32 macs = 0;
  const u64 t1 = std::max({t0, vu.ready[24][0], vu.ready[24][1], vu.ready[24][2], vu.ready[24][3], vu.ready[27][0], vu.ready[27][1], vu.ready[27][2], vu.ready[27][3]});
  // 0x16D0  ADD.xyzw vf28, vf24, vf27 | NOP  (t1)
  const V r_16D0 = Add(vf24, Clamp(vf27));
  vf28 = Blend<15>(vf28, r_16D0);
  mac_next = Mac<15>(r_16D0);
  macs |= mac_next;
  const u32 m_16D0 = mac_next, o_16D0 = macs;
  if (end_pending) {
    Store(vu.regs.vf[20], vf20);
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[22], vf22);
    Store(vu.regs.vf[23], vf23);
    Store(vu.regs.vf[25], vf25);
    Store(vu.regs.vf[26], vf26);
    Store(vu.regs.vf[27], vf27);
    Store(vu.regs.vf[28], vf28);
    Store(vu.regs.vf[29], vf29);
    Store(vu.regs.vf[30], vf30);
    vu.regs.vi[3] = vi3;
    vu.regs.vi[7] = vi7;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[0] = 0;
    vu.ready[28][0] = t1 + 4;
    vu.ready[28][1] = t1 + 4;
    vu.ready[28][2] = t1 + 4;
    vu.ready[28][3] = t1 + 4;
    Queue(vu, t1, MacUpdate(t1 + 4, m_16D0, StatusAfter(status0, o_16D0, m_16D0)));
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    vu.cycle = t1 + 1;
    rs.pc = 0x16D8;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    Store(vu.regs.vf[20], vf20);
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[22], vf22);
    Store(vu.regs.vf[23], vf23);
    Store(vu.regs.vf[25], vf25);
    Store(vu.regs.vf[26], vf26);
    Store(vu.regs.vf[27], vf27);
    Store(vu.regs.vf[28], vf28);
    Store(vu.regs.vf[29], vf29);
    Store(vu.regs.vf[30], vf30);
    vu.regs.vi[3] = vi3;
    vu.regs.vi[7] = vi7;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[0] = 0;
    vu.ready[28][0] = t1 + 4;
    vu.ready[28][1] = t1 + 4;
    vu.ready[28][2] = t1 + 4;
    vu.ready[28][3] = t1 + 4;
    Queue(vu, t1, MacUpdate(t1 + 4, m_16D0, StatusAfter(status0, o_16D0, m_16D0)));
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    vu.cycle = t1 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  const u64 t2 = std::max({t1 + 1, vu.ready[21][3]});
  // 0x16D8  SUB.w vf21, vf00, vf21 | IADDIU vi07, vi07, 0x4  (t2)
  vi7 = (vi7 + 0x4u) & 0xFFFFu;
  const V r_16D8 = Sub(Vf00(), Clamp(vf21));
  vf21 = Blend<1>(vf21, r_16D8);
  mac_next = Mac<1>(r_16D8);
  macs |= mac_next;
  const u64 t3 = std::max({t2 + 1, vu.ready[13][0], vu.ready[13][1], vu.ready[13][2], vu.ready[25][0], vu.ready[25][1], vu.ready[25][2]});
  // 0x16E0  SUB.xyz vf20, vf13, vf25 | NOP  (t3)
  const V r_16E0 = Sub(Clamp(vf13), Clamp(vf25));
  vf20 = Blend<14>(vf20, r_16E0);
  mac_next = Mac<14>(r_16E0);
  macs |= mac_next;
  // 0x16E8  MINI.xyzw vf30, vf29, vf19 | NOP  (t3 + 1)
  vf30 = Blend<15>(vf30, Mini(vf29, vf19));
  // 0x16F0  ITOF0.xyzw vf27, vf26 | NOP  (t3 + 2)
  vf27 = Blend<15>(vf27, Itof0(vf26));
  // 0x16F8  MULw.xyz vf22, vf14, vf21w | LQ.xyzw vf25, 0(vi07)  (t3 + 3)
  const V lq_16F8 = LoadQuad(data, (vi7 & 1023u));
  const V r_16F8 = Mul(Clamp(vf14), Broadcast<3>(vf21));
  vf22 = Blend<14>(vf22, r_16F8);
  mac_next = Mac<14>(r_16F8);
  macs |= mac_next;
  vf25 = Blend<15>(vf25, lq_16F8);
  // 0x1700  NOP | LQ.xyzw vf26, 0(vi03)  (t3 + 4)
  const V lq_1700 = LoadQuad(data, (vi3 & 1023u));
  vf26 = Blend<15>(vf26, lq_1700);
  // 0x1708  FTOI0.xyzw vf30, vf30 | MFP.w vf21, P  (t3 + 5)
  LandQp(vu, t3 + 5);
  const V lq_1708 = Splat(vu.p);
  vf30 = Blend<15>(vf30, Ftoi<0>(vf30));
  vf21 = Blend<1>(vf21, lq_1708);
  const u64 t4 = std::max({t3 + 6, (vu.p_pending ? vu.p_due : 0)});
  // 0x1710  MINI.w vf23, vf22, vf24 | ESADD P, vf20  (t4)
  LandQp(vu, t4);
  vu.p_next = Esadd(vf20);
  vu.p_due = t4 + 11;
  vu.p_pending = 1;
  vu.next_landing = NextLanding(vu);
  vf23 = Blend<1>(vf23, Mini(vf22, vf24));
  // 0x1718  MAX.xyz vf23, vf22, vf24 | ISUBIU vi12, vi12, 0x1  (t4 + 1)
  vi12 = (vi12 - 0x1u) & 0xFFFFu;
  vf23 = Blend<14>(vf23, Max(vf22, vf24));
  // 0x1720  NOP | NOP  (t4 + 2)
  // 0x1728  MUL.w vf21, vf21, vf13 | SQ.xyzw vf30, -9(vi03)  (t4 + 3)
  StoreQuad(data, ((vi3 - 9u) & 1023u), vf30);
  const V r_1728 = Mul(Clamp(vf21), Clamp(vf13));
  vf21 = Blend<1>(vf21, r_1728);
  mac_next = Mac<1>(r_1728);
  macs |= mac_next;
  // 0x1730  NOP | IBGEZ vi12, 0x16D0  (t4 + 4)
  const bool b_1730 = (vi12 & 0x8000u) == 0;
  // 0x1738  ADD.xyzw vf29, vf28, vf23 | IADDIU vi03, vi03, 0x3  (t4 + 5)
  vi3 = (vi3 + 0x3u) & 0xFFFFu;
  const V r_1738 = Add(vf28, Clamp(vf23));
  vf29 = Blend<15>(vf29, r_1738);
  mac_next = Mac<15>(r_1738);
  macs |= mac_next;
  if (b_1730) {
    Store(vu.regs.vf[20], vf20);
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[22], vf22);
    Store(vu.regs.vf[23], vf23);
    Store(vu.regs.vf[25], vf25);
    Store(vu.regs.vf[26], vf26);
    Store(vu.regs.vf[27], vf27);
    Store(vu.regs.vf[28], vf28);
    Store(vu.regs.vf[29], vf29);
    Store(vu.regs.vf[30], vf30);
    vu.regs.vi[3] = vi3;
    vu.regs.vi[7] = vi7;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[0] = 0;
    vu.ready[20][0] = t3 + 4;
    vu.ready[20][1] = t3 + 4;
    vu.ready[20][2] = t3 + 4;
    vu.ready[21][3] = t4 + 7;
    vu.ready[22][0] = t3 + 7;
    vu.ready[22][1] = t3 + 7;
    vu.ready[22][2] = t3 + 7;
    vu.ready[23][0] = t4 + 5;
    vu.ready[23][1] = t4 + 5;
    vu.ready[23][2] = t4 + 5;
    vu.ready[23][3] = t4 + 4;
    vu.ready[25][0] = t3 + 7;
    vu.ready[25][1] = t3 + 7;
    vu.ready[25][2] = t3 + 7;
    vu.ready[25][3] = t3 + 7;
    vu.ready[26][0] = t3 + 8;
    vu.ready[26][1] = t3 + 8;
    vu.ready[26][2] = t3 + 8;
    vu.ready[26][3] = t3 + 8;
    vu.ready[27][0] = t3 + 6;
    vu.ready[27][1] = t3 + 6;
    vu.ready[27][2] = t3 + 6;
    vu.ready[27][3] = t3 + 6;
    vu.ready[28][0] = t1 + 4;
    vu.ready[28][1] = t1 + 4;
    vu.ready[28][2] = t1 + 4;
    vu.ready[28][3] = t1 + 4;
    vu.ready[29][0] = t4 + 9;
    vu.ready[29][1] = t4 + 9;
    vu.ready[29][2] = t4 + 9;
    vu.ready[29][3] = t4 + 9;
    vu.ready[30][0] = t3 + 9;
    vu.ready[30][1] = t3 + 9;
    vu.ready[30][2] = t3 + 9;
    vu.ready[30][3] = t3 + 9;
    DrainRing(vu);
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    LandMac(vu, mac_next, vu.status_next);
    vu.ring_head = (vu.ring_head + 6u) & 7;
    vu.cycle = t4 + 6;
    rs.pc = 0x16D0;
    rs.cycles = cycles + 14;
    return Vu1Program9Block16D0E1(vu, rs, limit);
  }
  // 0x1740  ADD.xyzw vf28, vf24, vf27 | NOP  (t4 + 6)
  const V r_1740 = Add(vf24, Clamp(vf27));
  vf28 = Blend<15>(vf28, r_1740);
  mac_next = Mac<15>(r_1740);
  macs |= mac_next;
  // 0x1748  SUB.w vf21, vf00, vf21 | NOP  (t4 + 7)
  const V r_1748 = Sub(Vf00(), vf21);
  vf21 = Blend<1>(vf21, r_1748);
  mac_next = Mac<1>(r_1748);
  macs |= mac_next;
  // 0x1750  SUB.xyz vf20, vf13, vf25 | NOP  (t4 + 8)
  const V r_1750 = Sub(Clamp(vf13), Clamp(vf25));
  vf20 = Blend<14>(vf20, r_1750);
  mac_next = Mac<14>(r_1750);
  macs |= mac_next;
  // 0x1758  MINI.xyzw vf30, vf29, vf19 | NOP  (t4 + 9)
  vf30 = Blend<15>(vf30, Mini(vf29, vf19));
  // 0x1760  ITOF0.xyzw vf27, vf26 | NOP  (t4 + 10)
  vf27 = Blend<15>(vf27, Itof0(vf26));
  // 0x1768  MULw.xyz vf22, vf14, vf21w | NOP  (t4 + 11)
  const V r_1768 = Mul(Clamp(vf14), Broadcast<3>(vf21));
  vf22 = Blend<14>(vf22, r_1768);
  mac_next = Mac<14>(r_1768);
  macs |= mac_next;
  // 0x1770  NOP | NOP  (t4 + 12)
  // 0x1778  FTOI0.xyzw vf30, vf30 | NOP  (t4 + 13)
  vf30 = Blend<15>(vf30, Ftoi<0>(vf30));
  // 0x1780  MINI.w vf23, vf22, vf24 | NOP  (t4 + 14)
  vf23 = Blend<1>(vf23, Mini(vf22, vf24));
  // 0x1788  MAX.xyz vf23, vf22, vf24 | NOP  (t4 + 15)
  vf23 = Blend<14>(vf23, Max(vf22, vf24));
  // 0x1790  NOP | NOP  (t4 + 16)
  // 0x1798  NOP | SQ.xyzw vf30, -9(vi03)  (t4 + 17)
  StoreQuad(data, ((vi3 - 9u) & 1023u), vf30);
  // 0x17A0  NOP | NOP  (t4 + 18)
  // 0x17A8  ADD.xyzw vf29, vf28, vf23 | IADDIU vi03, vi03, 0x3  (t4 + 19)
  vi3 = (vi3 + 0x3u) & 0xFFFFu;
  const V r_17A8 = Add(vf28, Clamp(vf23));
  vf29 = Blend<15>(vf29, r_17A8);
  mac_next = Mac<15>(r_17A8);
  macs |= mac_next;
  // 0x17B0  NOP | NOP  (t4 + 20)
  // 0x17B8  NOP | NOP  (t4 + 21)
  // 0x17C0  NOP | NOP  (t4 + 22)
  // 0x17C8  MINI.xyzw vf30, vf29, vf19 | NOP  (t4 + 23)
  vf30 = Blend<15>(vf30, Mini(vf29, vf19));
  // 0x17D0  NOP | NOP  (t4 + 24)
  // 0x17D8  NOP | NOP  (t4 + 25)
  // 0x17E0  NOP | NOP  (t4 + 26)
  // 0x17E8  FTOI0.xyzw vf30, vf30 | NOP  (t4 + 27)
  vf30 = Blend<15>(vf30, Ftoi<0>(vf30));
  // 0x17F0  NOP | ISUBIU vi11, vi11, 0x1  (t4 + 28)
  vi11 = (vi11 - 0x1u) & 0xFFFFu;
  // 0x17F8  NOP | NOP  (t4 + 29)
  // 0x1800  NOP | B 0x1660  (t4 + 30)
  // 0x1808  NOP | SQ.xyzw vf30, -9(vi03)  (t4 + 31)
  StoreQuad(data, ((vi3 - 9u) & 1023u), vf30);
  Store(vu.regs.vf[20], vf20);
  Store(vu.regs.vf[21], vf21);
  Store(vu.regs.vf[22], vf22);
  Store(vu.regs.vf[23], vf23);
  Store(vu.regs.vf[25], vf25);
  Store(vu.regs.vf[26], vf26);
  Store(vu.regs.vf[27], vf27);
  Store(vu.regs.vf[28], vf28);
  Store(vu.regs.vf[29], vf29);
  Store(vu.regs.vf[30], vf30);
  vu.regs.vi[3] = vi3;
  vu.regs.vi[7] = vi7;
  vu.regs.vi[11] = vi11;
  vu.regs.vi[12] = vi12;
  vu.regs.vi[0] = 0;
  vu.ready[20][0] = t4 + 12;
  vu.ready[20][1] = t4 + 12;
  vu.ready[20][2] = t4 + 12;
  vu.ready[21][3] = t4 + 11;
  vu.ready[22][0] = t4 + 15;
  vu.ready[22][1] = t4 + 15;
  vu.ready[22][2] = t4 + 15;
  vu.ready[23][0] = t4 + 19;
  vu.ready[23][1] = t4 + 19;
  vu.ready[23][2] = t4 + 19;
  vu.ready[23][3] = t4 + 18;
  vu.ready[25][0] = t3 + 7;
  vu.ready[25][1] = t3 + 7;
  vu.ready[25][2] = t3 + 7;
  vu.ready[25][3] = t3 + 7;
  vu.ready[26][0] = t3 + 8;
  vu.ready[26][1] = t3 + 8;
  vu.ready[26][2] = t3 + 8;
  vu.ready[26][3] = t3 + 8;
  vu.ready[27][0] = t4 + 14;
  vu.ready[27][1] = t4 + 14;
  vu.ready[27][2] = t4 + 14;
  vu.ready[27][3] = t4 + 14;
  vu.ready[28][0] = t4 + 10;
  vu.ready[28][1] = t4 + 10;
  vu.ready[28][2] = t4 + 10;
  vu.ready[28][3] = t4 + 10;
  vu.ready[29][0] = t4 + 23;
  vu.ready[29][1] = t4 + 23;
  vu.ready[29][2] = t4 + 23;
  vu.ready[29][3] = t4 + 23;
  vu.ready[30][0] = t4 + 31;
  vu.ready[30][1] = t4 + 31;
  vu.ready[30][2] = t4 + 31;
  vu.ready[30][3] = t4 + 31;
  DrainRing(vu);
  vu.mac_next = mac_next;
  vu.status_next = StatusAfter(status0, macs, mac_next);
  LandMac(vu, mac_next, vu.status_next);
  vu.ring_head = (vu.ring_head + 11u) & 7;
  vu.cycle = t4 + 32;
  rs.pc = 0x1660;
  rs.cycles = cycles + 40;
  return Vu1Program9Block1660E0(vu, rs, limit);
}

// 0x16D0: its entry copy, for the tail calls of translated predecessors, the first pass (its branch back goes to the loop copy); cost 40.
// The same code as Vu1Program6Block16D0E0.
void Vu1Program9Block16D0E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block16D0E0(vu, rs, limit); }

// 0x16D0: its loop copy, for the branch back to its start: the further passes inside, from the state a pass leaves; cost 40.
// Reads unclamped, as FMAC results of every path into it: VF21.
// The same code as Vu1Program6Block16D0E1.
void Vu1Program9Block16D0E1(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block16D0E1(vu, rs, limit); }

// 0x16D0: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); cost 40.
// Reads unclamped, as FMAC results of every path into it: VF24.
void Vu1Program9Block16D0Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 40 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] u8* const data = vu.data.bytes;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  V vf13 = Load(vu.regs.vf[13]);
  V vf14 = Load(vu.regs.vf[14]);
  V vf19 = Load(vu.regs.vf[19]);
  V vf20 = Load(vu.regs.vf[20]);
  V vf21 = Load(vu.regs.vf[21]);
  V vf22 = Load(vu.regs.vf[22]);
  V vf23 = Load(vu.regs.vf[23]);
  V vf24 = Load(vu.regs.vf[24]);
  V vf25 = Load(vu.regs.vf[25]);
  V vf26 = Load(vu.regs.vf[26]);
  V vf27 = Load(vu.regs.vf[27]);
  V vf28 = Load(vu.regs.vf[28]);
  V vf29 = Load(vu.regs.vf[29]);
  V vf30 = Load(vu.regs.vf[30]);
  u32 vi3 = vu.regs.vi[3];
  u32 vi7 = vu.regs.vi[7];
  u32 vi11 = vu.regs.vi[11];
  u32 vi12 = vu.regs.vi[12];
  const u64 t1 = std::max({t0, vu.ready[24][0], vu.ready[24][1], vu.ready[24][2], vu.ready[24][3], vu.ready[27][0], vu.ready[27][1], vu.ready[27][2], vu.ready[27][3]});
  // 0x16D0  ADD.xyzw vf28, vf24, vf27 | NOP  (t1)
  const V r_16D0 = Add(vf24, Clamp(vf27));
  vf28 = Blend<15>(vf28, r_16D0);
  if (end_pending) {
    Store(vu.regs.vf[20], vf20);
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[22], vf22);
    Store(vu.regs.vf[23], vf23);
    Store(vu.regs.vf[25], vf25);
    Store(vu.regs.vf[26], vf26);
    Store(vu.regs.vf[27], vf27);
    Store(vu.regs.vf[28], vf28);
    Store(vu.regs.vf[29], vf29);
    Store(vu.regs.vf[30], vf30);
    vu.regs.vi[3] = vi3;
    vu.regs.vi[7] = vi7;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[0] = 0;
    vu.ready[28][0] = t1 + 4;
    vu.ready[28][1] = t1 + 4;
    vu.ready[28][2] = t1 + 4;
    vu.ready[28][3] = t1 + 4;
    vu.cycle = t1 + 1;
    rs.pc = 0x16D8;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    Store(vu.regs.vf[20], vf20);
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[22], vf22);
    Store(vu.regs.vf[23], vf23);
    Store(vu.regs.vf[25], vf25);
    Store(vu.regs.vf[26], vf26);
    Store(vu.regs.vf[27], vf27);
    Store(vu.regs.vf[28], vf28);
    Store(vu.regs.vf[29], vf29);
    Store(vu.regs.vf[30], vf30);
    vu.regs.vi[3] = vi3;
    vu.regs.vi[7] = vi7;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[0] = 0;
    vu.ready[28][0] = t1 + 4;
    vu.ready[28][1] = t1 + 4;
    vu.ready[28][2] = t1 + 4;
    vu.ready[28][3] = t1 + 4;
    vu.cycle = t1 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  const u64 t2 = std::max({t1 + 1, vu.ready[21][3]});
  // 0x16D8  SUB.w vf21, vf00, vf21 | IADDIU vi07, vi07, 0x4  (t2)
  vi7 = (vi7 + 0x4u) & 0xFFFFu;
  const V r_16D8 = Sub(Vf00(), Clamp(vf21));
  vf21 = Blend<1>(vf21, r_16D8);
  const u64 t3 = std::max({t2 + 1, vu.ready[13][0], vu.ready[13][1], vu.ready[13][2], vu.ready[25][0], vu.ready[25][1], vu.ready[25][2]});
  // 0x16E0  SUB.xyz vf20, vf13, vf25 | NOP  (t3)
  const V r_16E0 = Sub(Clamp(vf13), Clamp(vf25));
  vf20 = Blend<14>(vf20, r_16E0);
  // 0x16E8  MINI.xyzw vf30, vf29, vf19 | NOP  (t3 + 1)
  vf30 = Blend<15>(vf30, Mini(vf29, vf19));
  // 0x16F0  ITOF0.xyzw vf27, vf26 | NOP  (t3 + 2)
  vf27 = Blend<15>(vf27, Itof0(vf26));
  // 0x16F8  MULw.xyz vf22, vf14, vf21w | LQ.xyzw vf25, 0(vi07)  (t3 + 3)
  const V lq_16F8 = LoadQuad(data, (vi7 & 1023u));
  const V r_16F8 = Mul(Clamp(vf14), Broadcast<3>(vf21));
  vf22 = Blend<14>(vf22, r_16F8);
  vf25 = Blend<15>(vf25, lq_16F8);
  // 0x1700  NOP | LQ.xyzw vf26, 0(vi03)  (t3 + 4)
  const V lq_1700 = LoadQuad(data, (vi3 & 1023u));
  vf26 = Blend<15>(vf26, lq_1700);
  // 0x1708  FTOI0.xyzw vf30, vf30 | MFP.w vf21, P  (t3 + 5)
  LandQp(vu, t3 + 5);
  const V lq_1708 = Splat(vu.p);
  vf30 = Blend<15>(vf30, Ftoi<0>(vf30));
  vf21 = Blend<1>(vf21, lq_1708);
  const u64 t4 = std::max({t3 + 6, (vu.p_pending ? vu.p_due : 0)});
  // 0x1710  MINI.w vf23, vf22, vf24 | ESADD P, vf20  (t4)
  LandQp(vu, t4);
  vu.p_next = Esadd(vf20);
  vu.p_due = t4 + 11;
  vu.p_pending = 1;
  vu.next_landing = NextLanding(vu);
  vf23 = Blend<1>(vf23, Mini(vf22, vf24));
  // 0x1718  MAX.xyz vf23, vf22, vf24 | ISUBIU vi12, vi12, 0x1  (t4 + 1)
  vi12 = (vi12 - 0x1u) & 0xFFFFu;
  vf23 = Blend<14>(vf23, Max(vf22, vf24));
  // 0x1720  NOP | NOP  (t4 + 2)
  // 0x1728  MUL.w vf21, vf21, vf13 | SQ.xyzw vf30, -9(vi03)  (t4 + 3)
  StoreQuad(data, ((vi3 - 9u) & 1023u), vf30);
  const V r_1728 = Mul(Clamp(vf21), Clamp(vf13));
  vf21 = Blend<1>(vf21, r_1728);
  // 0x1730  NOP | IBGEZ vi12, 0x16D0  (t4 + 4)
  const bool b_1730 = (vi12 & 0x8000u) == 0;
  // 0x1738  ADD.xyzw vf29, vf28, vf23 | IADDIU vi03, vi03, 0x3  (t4 + 5)
  vi3 = (vi3 + 0x3u) & 0xFFFFu;
  const V r_1738 = Add(vf28, Clamp(vf23));
  vf29 = Blend<15>(vf29, r_1738);
  if (b_1730) {
    Store(vu.regs.vf[20], vf20);
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[22], vf22);
    Store(vu.regs.vf[23], vf23);
    Store(vu.regs.vf[25], vf25);
    Store(vu.regs.vf[26], vf26);
    Store(vu.regs.vf[27], vf27);
    Store(vu.regs.vf[28], vf28);
    Store(vu.regs.vf[29], vf29);
    Store(vu.regs.vf[30], vf30);
    vu.regs.vi[3] = vi3;
    vu.regs.vi[7] = vi7;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[0] = 0;
    vu.ready[20][0] = t3 + 4;
    vu.ready[20][1] = t3 + 4;
    vu.ready[20][2] = t3 + 4;
    vu.ready[21][3] = t4 + 7;
    vu.ready[22][0] = t3 + 7;
    vu.ready[22][1] = t3 + 7;
    vu.ready[22][2] = t3 + 7;
    vu.ready[23][0] = t4 + 5;
    vu.ready[23][1] = t4 + 5;
    vu.ready[23][2] = t4 + 5;
    vu.ready[23][3] = t4 + 4;
    vu.ready[25][0] = t3 + 7;
    vu.ready[25][1] = t3 + 7;
    vu.ready[25][2] = t3 + 7;
    vu.ready[25][3] = t3 + 7;
    vu.ready[26][0] = t3 + 8;
    vu.ready[26][1] = t3 + 8;
    vu.ready[26][2] = t3 + 8;
    vu.ready[26][3] = t3 + 8;
    vu.ready[27][0] = t3 + 6;
    vu.ready[27][1] = t3 + 6;
    vu.ready[27][2] = t3 + 6;
    vu.ready[27][3] = t3 + 6;
    vu.ready[28][0] = t1 + 4;
    vu.ready[28][1] = t1 + 4;
    vu.ready[28][2] = t1 + 4;
    vu.ready[28][3] = t1 + 4;
    vu.ready[29][0] = t4 + 9;
    vu.ready[29][1] = t4 + 9;
    vu.ready[29][2] = t4 + 9;
    vu.ready[29][3] = t4 + 9;
    vu.ready[30][0] = t3 + 9;
    vu.ready[30][1] = t3 + 9;
    vu.ready[30][2] = t3 + 9;
    vu.ready[30][3] = t3 + 9;
    DrainRing(vu);
    vu.cycle = t4 + 6;
    rs.pc = 0x16D0;
    rs.cycles = cycles + 14;
    return Vu1Program9Block16D0FastE1(vu, rs, limit);
  }
  // 0x1740  ADD.xyzw vf28, vf24, vf27 | NOP  (t4 + 6)
  const V r_1740 = Add(vf24, Clamp(vf27));
  vf28 = Blend<15>(vf28, r_1740);
  // 0x1748  SUB.w vf21, vf00, vf21 | NOP  (t4 + 7)
  const V r_1748 = Sub(Vf00(), vf21);
  vf21 = Blend<1>(vf21, r_1748);
  // 0x1750  SUB.xyz vf20, vf13, vf25 | NOP  (t4 + 8)
  const V r_1750 = Sub(Clamp(vf13), Clamp(vf25));
  vf20 = Blend<14>(vf20, r_1750);
  // 0x1758  MINI.xyzw vf30, vf29, vf19 | NOP  (t4 + 9)
  vf30 = Blend<15>(vf30, Mini(vf29, vf19));
  // 0x1760  ITOF0.xyzw vf27, vf26 | NOP  (t4 + 10)
  vf27 = Blend<15>(vf27, Itof0(vf26));
  // 0x1768  MULw.xyz vf22, vf14, vf21w | NOP  (t4 + 11)
  const V r_1768 = Mul(Clamp(vf14), Broadcast<3>(vf21));
  vf22 = Blend<14>(vf22, r_1768);
  // 0x1770  NOP | NOP  (t4 + 12)
  // 0x1778  FTOI0.xyzw vf30, vf30 | NOP  (t4 + 13)
  vf30 = Blend<15>(vf30, Ftoi<0>(vf30));
  // 0x1780  MINI.w vf23, vf22, vf24 | NOP  (t4 + 14)
  vf23 = Blend<1>(vf23, Mini(vf22, vf24));
  // 0x1788  MAX.xyz vf23, vf22, vf24 | NOP  (t4 + 15)
  vf23 = Blend<14>(vf23, Max(vf22, vf24));
  // 0x1790  NOP | NOP  (t4 + 16)
  // 0x1798  NOP | SQ.xyzw vf30, -9(vi03)  (t4 + 17)
  StoreQuad(data, ((vi3 - 9u) & 1023u), vf30);
  // 0x17A0  NOP | NOP  (t4 + 18)
  // 0x17A8  ADD.xyzw vf29, vf28, vf23 | IADDIU vi03, vi03, 0x3  (t4 + 19)
  vi3 = (vi3 + 0x3u) & 0xFFFFu;
  const V r_17A8 = Add(vf28, Clamp(vf23));
  vf29 = Blend<15>(vf29, r_17A8);
  // 0x17B0  NOP | NOP  (t4 + 20)
  // 0x17B8  NOP | NOP  (t4 + 21)
  // 0x17C0  NOP | NOP  (t4 + 22)
  // 0x17C8  MINI.xyzw vf30, vf29, vf19 | NOP  (t4 + 23)
  vf30 = Blend<15>(vf30, Mini(vf29, vf19));
  // 0x17D0  NOP | NOP  (t4 + 24)
  // 0x17D8  NOP | NOP  (t4 + 25)
  // 0x17E0  NOP | NOP  (t4 + 26)
  // 0x17E8  FTOI0.xyzw vf30, vf30 | NOP  (t4 + 27)
  vf30 = Blend<15>(vf30, Ftoi<0>(vf30));
  // 0x17F0  NOP | ISUBIU vi11, vi11, 0x1  (t4 + 28)
  vi11 = (vi11 - 0x1u) & 0xFFFFu;
  // 0x17F8  NOP | NOP  (t4 + 29)
  // 0x1800  NOP | B 0x1660  (t4 + 30)
  // 0x1808  NOP | SQ.xyzw vf30, -9(vi03)  (t4 + 31)
  StoreQuad(data, ((vi3 - 9u) & 1023u), vf30);
  Store(vu.regs.vf[20], vf20);
  Store(vu.regs.vf[21], vf21);
  Store(vu.regs.vf[22], vf22);
  Store(vu.regs.vf[23], vf23);
  Store(vu.regs.vf[25], vf25);
  Store(vu.regs.vf[26], vf26);
  Store(vu.regs.vf[27], vf27);
  Store(vu.regs.vf[28], vf28);
  Store(vu.regs.vf[29], vf29);
  Store(vu.regs.vf[30], vf30);
  vu.regs.vi[3] = vi3;
  vu.regs.vi[7] = vi7;
  vu.regs.vi[11] = vi11;
  vu.regs.vi[12] = vi12;
  vu.regs.vi[0] = 0;
  vu.ready[20][0] = t4 + 12;
  vu.ready[20][1] = t4 + 12;
  vu.ready[20][2] = t4 + 12;
  vu.ready[21][3] = t4 + 11;
  vu.ready[22][0] = t4 + 15;
  vu.ready[22][1] = t4 + 15;
  vu.ready[22][2] = t4 + 15;
  vu.ready[23][0] = t4 + 19;
  vu.ready[23][1] = t4 + 19;
  vu.ready[23][2] = t4 + 19;
  vu.ready[23][3] = t4 + 18;
  vu.ready[25][0] = t3 + 7;
  vu.ready[25][1] = t3 + 7;
  vu.ready[25][2] = t3 + 7;
  vu.ready[25][3] = t3 + 7;
  vu.ready[26][0] = t3 + 8;
  vu.ready[26][1] = t3 + 8;
  vu.ready[26][2] = t3 + 8;
  vu.ready[26][3] = t3 + 8;
  vu.ready[27][0] = t4 + 14;
  vu.ready[27][1] = t4 + 14;
  vu.ready[27][2] = t4 + 14;
  vu.ready[27][3] = t4 + 14;
  vu.ready[28][0] = t4 + 10;
  vu.ready[28][1] = t4 + 10;
  vu.ready[28][2] = t4 + 10;
  vu.ready[28][3] = t4 + 10;
  vu.ready[29][0] = t4 + 23;
  vu.ready[29][1] = t4 + 23;
  vu.ready[29][2] = t4 + 23;
  vu.ready[29][3] = t4 + 23;
  vu.ready[30][0] = t4 + 31;
  vu.ready[30][1] = t4 + 31;
  vu.ready[30][2] = t4 + 31;
  vu.ready[30][3] = t4 + 31;
  DrainRing(vu);
  vu.cycle = t4 + 32;
  rs.pc = 0x1660;
  rs.cycles = cycles + 40;
  return Vu1Program9Block1660FastE0(vu, rs, limit);
}

// 0x16D0: the Fast form of its entry copy, for the tail calls of translated predecessors, the first pass (its branch back goes to the loop copy), without the MAC and status work (the program reads neither); cost 40.
// The same code as Vu1Program6Block16D0FastE0.
void Vu1Program9Block16D0FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block16D0FastE0(vu, rs, limit); }

// 0x16D0: the Fast form of its loop copy, for the branch back to its start: the further passes inside, from the state a pass leaves, without the MAC and status work (the program reads neither); cost 40.
// Reads unclamped, as FMAC results of every path into it: VF21.
// The same code as Vu1Program6Block16D0FastE1.
void Vu1Program9Block16D0FastE1(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block16D0FastE1(vu, rs, limit); }

// 0x16D0: the Fast form of its Safe copy, for entries the program's flow does not vouch for: every operand clamped, without the MAC and status work (the program reads neither); cost 40.
// The same code as Vu1Program6Block16D0FastSafe.
void Vu1Program9Block16D0FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block16D0FastSafe(vu, rs, limit); }

// 0x16D0: its Safe copy, for entries the program's flow does not vouch for: every operand clamped; cost 40.
// The same code as Vu1Program6Block16D0Safe.
void Vu1Program9Block16D0Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block16D0Safe(vu, rs, limit); }

// 0x1810: the block's plain copy; carries 0x1828; cost 3.
// The same code as Vu1Program6Block1810.
void Vu1Program9Block1810(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block1810(vu, rs, limit); }

// 0x1810: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); carries 0x1828; cost 3.
// The same code as Vu1Program6Block1810Fast.
void Vu1Program9Block1810Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block1810Fast(vu, rs, limit); }

// 0x1828: the block's plain copy; cost 2.
// The same code as Vu1Program6Block1828.
void Vu1Program9Block1828(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block1828(vu, rs, limit); }

// 0x1828: its entry copy, for the tail calls of translated predecessors; cost 2.
// The same code as Vu1Program6Block1828E0.
void Vu1Program9Block1828E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block1828E0(vu, rs, limit); }

// 0x1828: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); cost 2.
// The same code as Vu1Program6Block1828Fast.
void Vu1Program9Block1828Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block1828Fast(vu, rs, limit); }

// 0x1828: the Fast form of its entry copy, for the tail calls of translated predecessors, without the MAC and status work (the program reads neither); cost 2.
// The same code as Vu1Program6Block1828FastE0.
void Vu1Program9Block1828FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block1828FastE0(vu, rs, limit); }

const u32 kVu1Program9Code[] = {
    1,
    0x0C70, 754,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x01E10000, 0x01E004EC, 0x01E50004, 0x01E004AC,
    0x01E20001, 0x01E0046C, 0x01E30002, 0x01E0062C, 0x01E40003, 0x000002FF, 0x01E60005, 0x01E509BC,
    0x01E70006, 0x01E510BD, 0x01E80007, 0x01E518BE, 0x10030008, 0x01E5224B, 0x10010008, 0x01E609BC,
    0x082C0007, 0x01E610BD, 0x10040040, 0x01E618BE, 0x81E34B7D, 0x01E6228B, 0x100E0015, 0x01E709BC,
    0x01F42000, 0x01E710BD, 0x13EC67FF, 0x01E718BE, 0x81E3537D, 0x01E722CB, 0x44FFE000, 0x81E809BC,
    0x03E4A009, 0x01E810BD, 0x800076FC, 0x01E818BE, 0x1002000C, 0x01E8230B, 0x082B2000, 0x002094A2,
    0x81E35B7D, 0x01E5C2A8, 0x5E0060ED, 0x01E6C2E8, 0x81E3637D, 0x01E8C368, 0x5C00582C, 0x000002FF,
    0x01F42001, 0x01E7C328, 0x01F52002, 0x00CAC2AC, 0x01F62003, 0x014BC2EC, 0x01F72004, 0x018CC32C,
    0x8000033C, 0x01CDA52C, 0x8000033C, 0x01CDAD6C, 0x8000033C, 0x01CDB5AC, 0x8000033C, 0x01CDBDEC,
    0x8000033C, 0x011451BC, 0x8000033C, 0x011458BD, 0x8000033C, 0x0114664A, 0x8000033C, 0x009451BC,
    0x8000033C, 0x009458BD, 0x8000033C, 0x0094664A, 0x8000033C, 0x0034065B, 0x8000033C, 0x005451BC,
    0x8000033C, 0x005458BD, 0x8000033C, 0x0054664A, 0x8000033C, 0x011551BC, 0x8000033C, 0x011558BD,
    0x8000033C, 0x0115668A, 0x03E4C80A, 0x009551BC, 0x8000033C, 0x009558BD, 0x8000033C, 0x0095668A,
    0x01E12005, 0x0035069B, 0x01E22006, 0x005551BC, 0x01E32007, 0x005558BD, 0x01E42008, 0x0055668A,
    0x8000033C, 0x011651BC, 0x8000033C, 0x011658BD, 0x8000033C, 0x011666CA, 0x03E4D00B, 0x009651BC,
    0x8000033C, 0x009658BD, 0x8000033C, 0x009666CA, 0x03E4080E, 0x003606DB, 0x03E4100F, 0x005651BC,
    0x03E41810, 0x005658BD, 0x03E42011, 0x005666CA, 0x8000033C, 0x011751BC, 0x8000033C, 0x011758BD,
    0x8000033C, 0x0117670A, 0x03E4D80C, 0x009751BC, 0x8000033C, 0x009758BD, 0x8000033C, 0x0097670A,
    0x01E11000, 0x0037071B, 0x01E21001, 0x005751BC, 0x01E31002, 0x005758BD, 0x01E41003, 0x0057670A,
    0x8000033C, 0x01E509BC, 0x8000033C, 0x01E510BD, 0x8000033C, 0x01E518BE, 0x03E4E00D, 0x01E5214B,
    0x8000033C, 0x01E609BC, 0x8000033C, 0x01E610BD, 0x10030010, 0x01E618BE, 0x8000033C, 0x01E6218B,
    0x437F0000, 0x81E709BC, 0x81E10B7C, 0x01E710BD, 0x81E20B7C, 0x01E718BE, 0x81E30B7C, 0x01E721CB,
    0x81E40B7C, 0x000002FF, 0x81E81B7C, 0x000002FF, 0x81E91B7C, 0x01E09CE2, 0x81EA1B7C, 0x000002FF,
    0x4B800000, 0x800002FF, 0x45000000, 0x80208C62, 0x81EB1B7C, 0x018094A2, 0x800506BC, 0x000002FF,
    0x01F92801, 0x000002FF, 0x10072801, 0x000002FF, 0x09022800, 0x000002FF, 0x80000230, 0x000002FF,
    0x01FA3801, 0x01F909BC, 0x11E307FF, 0x01F910BD, 0x800312F4, 0x01F918BE, 0x10031801, 0x01F927CB,
    0x100C2909, 0x01FA29BC, 0x800001B0, 0x01FA30BD, 0x10073804, 0x01FA3D8A, 0x22000000, 0x000002FF,
    0x01FB3FFE, 0x000002FF, 0x01FC3FFF, 0x000002FF, 0x01F93800, 0x01F8B5AB, 0x01FA3801, 0x000002FF,
    0x120B5802, 0x000002FF, 0x80000270, 0x000002FF, 0x80000070, 0x000002FF, 0x100D5802, 0x000002FF,
    0x01EC0814, 0x000002FF, 0x3F800000, 0x800002FF, 0x03ECA001, 0x01F641BC, 0x81FF03BC, 0x01F648BD,
    0x8000033C, 0x01F6550A, 0x8000033C, 0x01FA29BC, 0x8062ABFC, 0x01FA30BD, 0x240003E0, 0x01FA3D8A,
    0x03ECE800, 0x01CBA528, 0x10073804, 0x002C01BE, 0x80014A75, 0x01C0FFDC, 0x800131B0, 0x01C0DF5C,
    0x01FA3801, 0x002067E1, 0x11E94FFF, 0x01F8B5AB, 0x80034A74, 0x0020C522, 0x800910B5, 0x01D2FFAC,
    0x80014275, 0x0033FFEF, 0x03ECA802, 0x01F909BC, 0x01FB3FFE, 0x01FCA52A, 0x01FC3FFF, 0x01F910BD,
    0x80010235, 0x0038FFEB, 0x8000033C, 0x01F918BE, 0x8000033C, 0x01F3A52F, 0x120B5801, 0x01F2F1FF,
    0x0A226002, 0x01F5F97D, 0x100C6003, 0x01F927CB, 0x520B07E7, 0x01F4A17C, 0x01F93800, 0x01F8F1FF,
    0x8000033C, 0x01F641BC, 0x81FF03BC, 0x01F648BD, 0x03ECA001, 0x01F6550A, 0x10073804, 0x000002FF,
    0x03ECA802, 0x01FA29BC, 0x03ECE800, 0x01FA30BD, 0x240003E0, 0x01FA3D8A, 0x8062ABFC, 0x01CBA528,
    0x80014A75, 0x01C0FFDC, 0x800131B0, 0x002C01BE, 0x11E94FFF, 0x002067E1, 0x80034A74, 0x0020C522,
    0x800910B5, 0x01D2FFAC, 0x80014275, 0x01FCA52A, 0x80010235, 0x0033FFEF, 0x8000033C, 0x01C0DF5C,
    0x01FB3FFE, 0x01F2F1FF, 0x0A226002, 0x01F8F1FF, 0x100C6003, 0x0038FFEB, 0x01FC3FFF, 0x01F909BC,
    0x8000033C, 0x01F910BD, 0x03ECE800, 0x01F918BE, 0x240003E0, 0x01F5F97D, 0x80014A75, 0x01F927CB,
    0x800131B0, 0x01F3A52F, 0x11E94FFF, 0x01F8B5AB, 0x03ECA802, 0x000002FF, 0x81FF03BC, 0x000002FF,
    0x8062ABFC, 0x01F4A17C, 0x01F92800, 0x000002FF, 0x80034A74, 0x01F641BC, 0x800910B5, 0x01F648BD,
    0x03ECA001, 0x000002FF, 0x10042900, 0x01F6550A, 0x80014275, 0x002C01BE, 0x80010235, 0x01C0FFDC,
    0x8000033C, 0x002067E1, 0x8000033C, 0x01CBA528, 0x0A226002, 0x0020C522, 0x03E4C80B, 0x01D2FFAC,
    0x100C6003, 0x0033FFEF, 0x800D31B1, 0x01C0DF5C, 0x8000033C, 0x01FCA52A, 0x8000033C, 0x01F2F1FF,
    0x1008200B, 0x01F8F1FF, 0x800026FC, 0x0038FFEB, 0x03ECE800, 0x01F3A52F, 0x8000033C, 0x000002FF,
    0x240003E0, 0x000002FF, 0x800131B0, 0x01F5F97D, 0x80014A75, 0x01F4A17C, 0x5E003043, 0x000002FF,
    0x11E94FFF, 0x000002FF, 0x8062ABFC, 0x000002FF, 0x80034A74, 0x000002FF, 0x03ECA802, 0x000002FF,
    0x800910B5, 0x000002FF, 0x03ECA001, 0x000002FF, 0x0A226002, 0x000002FF, 0x082B0049, 0x000002FF,
    0x1001004A, 0x000002FF, 0x1002004E, 0x000002FF, 0x5C005835, 0x000002FF, 0x01F92FFD, 0x000002FF,
    0x81ED0B7C, 0x000002FF, 0x81EE137C, 0x000002FF, 0x1003290A, 0x000002FF, 0x11E72FFD, 0x000002FF,
    0x01FA1800, 0x01D96D2C, 0x80006B30, 0x000002FF, 0x10073804, 0x000002FF, 0x01F93800, 0x000002FF,
    0x8000A73C, 0x000002FF, 0x10031803, 0x000002FF, 0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF,
    0x8000033C, 0x01FBC728, 0x10073804, 0x0035056C, 0x8000033C, 0x01D96D2C, 0x8000033C, 0x01F3EFAF,
    0x8000033C, 0x01FBD13C, 0x01F93800, 0x01D5759B, 0x01FA1800, 0x000002FF, 0x8035067C, 0x01FEF17C,
    0x8000A73C, 0x0038B5EF, 0x120C6001, 0x01D8B5EB, 0x8000033C, 0x000002FF, 0x03E3F7F7, 0x002DAD6A,
    0x5E0067F3, 0x000002FF, 0x10031803, 0x01F7E768, 0x8000033C, 0x01FBC728, 0x8000033C, 0x0035056C,
    0x8000033C, 0x01D96D2C, 0x8000033C, 0x01F3EFAF, 0x8000033C, 0x01FBD13C, 0x8000033C, 0x01D5759B,
    0x8000033C, 0x000002FF, 0x8000033C, 0x01FEF17C, 0x8000033C, 0x0038B5EF, 0x8000033C, 0x01D8B5EB,
    0x8000033C, 0x000002FF, 0x03E3F7F7, 0x000002FF, 0x8000033C, 0x000002FF, 0x10031803, 0x01F7E768,
    0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF, 0x8000033C, 0x01F3EFAF,
    0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF, 0x8000033C, 0x01FEF17C,
    0x120B5801, 0x000002FF, 0x8000033C, 0x000002FF, 0x400007CB, 0x000002FF, 0x03E3F7F7, 0x000002FF,
    0x8000033C, 0x000002FF, 0x800046FC, 0x000002FF, 0x8000033C, 0x000002FF, 0x8000033C, 0x400002FF,
    0x8000033C, 0x000002FF,
};

const u32 kVu1Program9Starts[] = {0x0C70, 0x1230, 0x13A0, 0x1660, 0x16D0, 0x1810, 0x1828};
const zo2zori::VuBlock kVu1Program9Blocks[] = {
    Vu1Program9Block0C70,
    Vu1Program9Block1230,
    Vu1Program9Block13A0,
    Vu1Program9Block1660,
    Vu1Program9Block16D0,
    Vu1Program9Block1810,
    Vu1Program9Block1828,
};
const u8 kVu1Program9Knows[] = {0, 1, 1, 1, 1, 0, 0};
const zo2zori::VuBlock kVu1Program9SafeBlocks[] = {
    Vu1Program9Block0C70,
    Vu1Program9Block1230Safe,
    Vu1Program9Block13A0Safe,
    Vu1Program9Block1660Safe,
    Vu1Program9Block16D0Safe,
    Vu1Program9Block1810,
    Vu1Program9Block1828,
};
const zo2zori::VuBlock kVu1Program9FastBlocks[] = {
    Vu1Program9Block0C70Fast,
    Vu1Program9Block1230Fast,
    Vu1Program9Block13A0Fast,
    Vu1Program9Block1660Fast,
    Vu1Program9Block16D0Fast,
    Vu1Program9Block1810Fast,
    Vu1Program9Block1828Fast,
};
const zo2zori::VuBlock kVu1Program9FastSafeBlocks[] = {
    Vu1Program9Block0C70Fast,
    Vu1Program9Block1230FastSafe,
    Vu1Program9Block13A0FastSafe,
    Vu1Program9Block1660FastSafe,
    Vu1Program9Block16D0FastSafe,
    Vu1Program9Block1810Fast,
    Vu1Program9Block1828Fast,
};

}  // namespace vu_generated
