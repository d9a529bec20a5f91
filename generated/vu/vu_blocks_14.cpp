// VU1 program 14 translated: one function per block and copy (plain, Safe where the plain copy
// relies on the program's flow, E0 for the tail calls of translated predecessors; on VU1 each
// again as a Fast form, for fast mode, without the flag work no flag read of the program sees),
// and the program's tables. A copy an earlier program already has calls that one. Written by
// tools/vu_translator from tools/vu_translator/programs.txt; regenerate, do not edit.
#include "generated/vu/vu_blocks_14.h"

#include <algorithm>

#include "generated/vu/vu_blocks_5.h"

#include "zo2zori/vu_block.h"

namespace vu_generated {

using namespace zo2zori::vu_block;

// 0x2830: the block's plain copy; cost 309.
void Vu1Program14Block2830(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 309 > limit) return;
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
  V vf24 = Load(vu.regs.vf[24]);
  V vf25 = Load(vu.regs.vf[25]);
  V vf26 = Load(vu.regs.vf[26]);
  V vf28 = Load(vu.regs.vf[28]);
  V vf30 = Load(vu.regs.vf[30]);
  V vf31 = Load(vu.regs.vf[31]);
  V acc = Load(vu.regs.acc);
  u32 vi1 = vu.regs.vi[1];
  u32 vi2 = vu.regs.vi[2];
  u32 vi3 = vu.regs.vi[3];
  u32 vi5 = vu.regs.vi[5];
  u32 vi6 = vu.regs.vi[6];
  u32 vi7 = vu.regs.vi[7];
  u32 vi8 = vu.regs.vi[8];
  u32 vi9 = vu.regs.vi[9];
  u32 vi10 = vu.regs.vi[10];
  u32 vi11 = vu.regs.vi[11];
  u32 vi12 = vu.regs.vi[12];
  u32 vi13 = vu.regs.vi[13];
  u32 vi14 = vu.regs.vi[14];
  [[maybe_unused]] u32 i_reg = vu.regs.vi[lifted::kVuI];
  [[maybe_unused]] u32 q = vu.regs.vi[lifted::kVuQ];
  [[maybe_unused]] const u32 status0 = vu.status_next;
  [[maybe_unused]] u32 mac_next = vu.mac_next;
  [[maybe_unused]] u32 macs = 0;
  [[maybe_unused]] u32 clip_next = vu.clip_next;
  // 0x2830  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0)
  mac_next = 0u;
  const u32 m_2830 = mac_next, o_2830 = macs;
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
    Store(vu.regs.vf[24], vf24);
    Store(vu.regs.vf[25], vf25);
    Store(vu.regs.vf[26], vf26);
    Store(vu.regs.vf[28], vf28);
    Store(vu.regs.vf[30], vf30);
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
    vu.regs.vi[10] = vi10;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[13] = vi13;
    vu.regs.vi[14] = vi14;
    vu.regs.vi[0] = 0;
    vu.regs.vi[lifted::kVuI] = i_reg;
    Queue(vu, t0, MacUpdate(t0 + 4, m_2830, StatusAfter(status0, o_2830, m_2830)));
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    vu.cycle = t0 + 1;
    rs.pc = 0x2838;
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
    Store(vu.regs.vf[24], vf24);
    Store(vu.regs.vf[25], vf25);
    Store(vu.regs.vf[26], vf26);
    Store(vu.regs.vf[28], vf28);
    Store(vu.regs.vf[30], vf30);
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
    vu.regs.vi[10] = vi10;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[13] = vi13;
    vu.regs.vi[14] = vi14;
    vu.regs.vi[0] = 0;
    vu.regs.vi[lifted::kVuI] = i_reg;
    Queue(vu, t0, MacUpdate(t0 + 4, m_2830, StatusAfter(status0, o_2830, m_2830)));
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    vu.cycle = t0 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x2838  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 1)
  mac_next = 0u;
  // 0x2840  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 2)
  mac_next = 0u;
  // 0x2848  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 3)
  mac_next = 0u;
  // 0x2850  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 4)
  mac_next = 0u;
  // 0x2858  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 5)
  mac_next = 0u;
  // 0x2860  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 6)
  mac_next = 0u;
  // 0x2868  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 7)
  mac_next = 0u;
  // 0x2870  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 8)
  mac_next = 0u;
  // 0x2878  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 9)
  mac_next = 0u;
  // 0x2880  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 10)
  mac_next = 0u;
  // 0x2888  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 11)
  mac_next = 0u;
  // 0x2890  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 12)
  mac_next = 0u;
  // 0x2898  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 13)
  mac_next = 0u;
  // 0x28A0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 14)
  mac_next = 0u;
  // 0x28A8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 15)
  mac_next = 0u;
  // 0x28B0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 16)
  mac_next = 0u;
  // 0x28B8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 17)
  mac_next = 0u;
  // 0x28C0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 18)
  mac_next = 0u;
  // 0x28C8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 19)
  mac_next = 0u;
  // 0x28D0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 20)
  mac_next = 0u;
  // 0x28D8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 21)
  mac_next = 0u;
  // 0x28E0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 22)
  mac_next = 0u;
  // 0x28E8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 23)
  mac_next = 0u;
  // 0x28F0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 24)
  mac_next = 0u;
  // 0x28F8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 25)
  mac_next = 0u;
  // 0x2900  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 26)
  mac_next = 0u;
  // 0x2908  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 27)
  mac_next = 0u;
  // 0x2910  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 28)
  mac_next = 0u;
  // 0x2918  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 29)
  mac_next = 0u;
  // 0x2920  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 30)
  mac_next = 0u;
  // 0x2928  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 31)
  mac_next = 0u;
  // 0x2930  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 32)
  mac_next = 0u;
  // 0x2938  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 33)
  mac_next = 0u;
  // 0x2940  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 34)
  mac_next = 0u;
  // 0x2948  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 35)
  mac_next = 0u;
  // 0x2950  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 36)
  mac_next = 0u;
  // 0x2958  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 37)
  mac_next = 0u;
  // 0x2960  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 38)
  mac_next = 0u;
  // 0x2968  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 39)
  mac_next = 0u;
  // 0x2970  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 40)
  mac_next = 0u;
  // 0x2978  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 41)
  mac_next = 0u;
  // 0x2980  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 42)
  mac_next = 0u;
  // 0x2988  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 43)
  mac_next = 0u;
  // 0x2990  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 44)
  mac_next = 0u;
  // 0x2998  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 45)
  mac_next = 0u;
  // 0x29A0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 46)
  mac_next = 0u;
  // 0x29A8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 47)
  mac_next = 0u;
  // 0x29B0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 48)
  mac_next = 0u;
  // 0x29B8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 49)
  mac_next = 0u;
  // 0x29C0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 50)
  mac_next = 0u;
  // 0x29C8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 51)
  mac_next = 0u;
  // 0x29D0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 52)
  mac_next = 0u;
  // 0x29D8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 53)
  mac_next = 0u;
  // 0x29E0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 54)
  mac_next = 0u;
  // 0x29E8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 55)
  mac_next = 0u;
  // 0x29F0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 56)
  mac_next = 0u;
  // 0x29F8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 57)
  mac_next = 0u;
  // 0x2A00  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 58)
  mac_next = 0u;
  // 0x2A08  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 59)
  mac_next = 0u;
  // 0x2A10  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 60)
  mac_next = 0u;
  // 0x2A18  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 61)
  mac_next = 0u;
  // 0x2A20  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 62)
  mac_next = 0u;
  // 0x2A28  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 63)
  mac_next = 0u;
  // 0x2A30  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 64)
  mac_next = 0u;
  // 0x2A38  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 65)
  mac_next = 0u;
  // 0x2A40  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 66)
  mac_next = 0u;
  // 0x2A48  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 67)
  mac_next = 0u;
  // 0x2A50  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 68)
  mac_next = 0u;
  // 0x2A58  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 69)
  mac_next = 0u;
  // 0x2A60  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 70)
  mac_next = 0u;
  // 0x2A68  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 71)
  mac_next = 0u;
  // 0x2A70  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 72)
  mac_next = 0u;
  // 0x2A78  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 73)
  mac_next = 0u;
  // 0x2A80  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 74)
  mac_next = 0u;
  // 0x2A88  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 75)
  mac_next = 0u;
  // 0x2A90  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 76)
  mac_next = 0u;
  // 0x2A98  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 77)
  mac_next = 0u;
  // 0x2AA0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 78)
  mac_next = 0u;
  // 0x2AA8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 79)
  mac_next = 0u;
  // 0x2AB0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 80)
  mac_next = 0u;
  // 0x2AB8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 81)
  mac_next = 0u;
  // 0x2AC0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 82)
  mac_next = 0u;
  // 0x2AC8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 83)
  mac_next = 0u;
  // 0x2AD0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 84)
  mac_next = 0u;
  // 0x2AD8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 85)
  mac_next = 0u;
  // 0x2AE0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 86)
  mac_next = 0u;
  // 0x2AE8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 87)
  mac_next = 0u;
  // 0x2AF0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 88)
  mac_next = 0u;
  // 0x2AF8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 89)
  mac_next = 0u;
  // 0x2B00  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 90)
  mac_next = 0u;
  // 0x2B08  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 91)
  mac_next = 0u;
  // 0x2B10  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 92)
  mac_next = 0u;
  // 0x2B18  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 93)
  mac_next = 0u;
  // 0x2B20  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 94)
  mac_next = 0u;
  // 0x2B28  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 95)
  mac_next = 0u;
  // 0x2B30  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 96)
  mac_next = 0u;
  // 0x2B38  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 97)
  mac_next = 0u;
  // 0x2B40  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 98)
  mac_next = 0u;
  // 0x2B48  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 99)
  mac_next = 0u;
  // 0x2B50  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 100)
  mac_next = 0u;
  // 0x2B58  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 101)
  mac_next = 0u;
  // 0x2B60  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 102)
  mac_next = 0u;
  // 0x2B68  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 103)
  mac_next = 0u;
  // 0x2B70  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 104)
  mac_next = 0u;
  // 0x2B78  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 105)
  mac_next = 0u;
  // 0x2B80  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 106)
  mac_next = 0u;
  // 0x2B88  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 107)
  mac_next = 0u;
  // 0x2B90  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 108)
  mac_next = 0u;
  // 0x2B98  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 109)
  mac_next = 0u;
  // 0x2BA0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 110)
  mac_next = 0u;
  // 0x2BA8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 111)
  mac_next = 0u;
  // 0x2BB0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 112)
  mac_next = 0u;
  // 0x2BB8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 113)
  mac_next = 0u;
  // 0x2BC0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 114)
  mac_next = 0u;
  // 0x2BC8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 115)
  mac_next = 0u;
  // 0x2BD0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 116)
  mac_next = 0u;
  // 0x2BD8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 117)
  mac_next = 0u;
  // 0x2BE0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 118)
  mac_next = 0u;
  // 0x2BE8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 119)
  mac_next = 0u;
  // 0x2BF0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 120)
  mac_next = 0u;
  // 0x2BF8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 121)
  mac_next = 0u;
  // 0x2C00  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 122)
  mac_next = 0u;
  // 0x2C08  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 123)
  mac_next = 0u;
  // 0x2C10  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 124)
  mac_next = 0u;
  // 0x2C18  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 125)
  mac_next = 0u;
  // 0x2C20  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 126)
  mac_next = 0u;
  // 0x2C28  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 127)
  mac_next = 0u;
  // 0x2C30  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 128)
  mac_next = 0u;
  // 0x2C38  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 129)
  mac_next = 0u;
  // 0x2C40  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 130)
  mac_next = 0u;
  // 0x2C48  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 131)
  mac_next = 0u;
  // 0x2C50  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 132)
  mac_next = 0u;
  // 0x2C58  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 133)
  mac_next = 0u;
  // 0x2C60  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 134)
  mac_next = 0u;
  // 0x2C68  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 135)
  mac_next = 0u;
  // 0x2C70  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 136)
  mac_next = 0u;
  // 0x2C78  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 137)
  mac_next = 0u;
  // 0x2C80  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 138)
  mac_next = 0u;
  // 0x2C88  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 139)
  mac_next = 0u;
  // 0x2C90  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 140)
  mac_next = 0u;
  // 0x2C98  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 141)
  mac_next = 0u;
  // 0x2CA0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 142)
  mac_next = 0u;
  // 0x2CA8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 143)
  mac_next = 0u;
  // 0x2CB0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 144)
  mac_next = 0u;
  // 0x2CB8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 145)
  mac_next = 0u;
  // 0x2CC0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 146)
  mac_next = 0u;
  // 0x2CC8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 147)
  mac_next = 0u;
  // 0x2CD0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 148)
  mac_next = 0u;
  // 0x2CD8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 149)
  mac_next = 0u;
  // 0x2CE0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 150)
  mac_next = 0u;
  // 0x2CE8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 151)
  mac_next = 0u;
  // 0x2CF0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 152)
  mac_next = 0u;
  // 0x2CF8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 153)
  mac_next = 0u;
  // 0x2D00  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 154)
  mac_next = 0u;
  // 0x2D08  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 155)
  mac_next = 0u;
  // 0x2D10  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 156)
  mac_next = 0u;
  // 0x2D18  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 157)
  mac_next = 0u;
  // 0x2D20  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 158)
  mac_next = 0u;
  // 0x2D28  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 159)
  mac_next = 0u;
  // 0x2D30  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 160)
  mac_next = 0u;
  // 0x2D38  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 161)
  mac_next = 0u;
  // 0x2D40  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 162)
  mac_next = 0u;
  // 0x2D48  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 163)
  mac_next = 0u;
  // 0x2D50  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 164)
  mac_next = 0u;
  // 0x2D58  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 165)
  mac_next = 0u;
  // 0x2D60  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 166)
  mac_next = 0u;
  // 0x2D68  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 167)
  mac_next = 0u;
  // 0x2D70  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 168)
  mac_next = 0u;
  // 0x2D78  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 169)
  mac_next = 0u;
  // 0x2D80  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 170)
  mac_next = 0u;
  // 0x2D88  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 171)
  mac_next = 0u;
  // 0x2D90  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 172)
  mac_next = 0u;
  // 0x2D98  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 173)
  mac_next = 0u;
  // 0x2DA0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 174)
  mac_next = 0u;
  // 0x2DA8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 175)
  mac_next = 0u;
  // 0x2DB0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 176)
  mac_next = 0u;
  // 0x2DB8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 177)
  mac_next = 0u;
  // 0x2DC0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 178)
  mac_next = 0u;
  // 0x2DC8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 179)
  mac_next = 0u;
  // 0x2DD0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 180)
  mac_next = 0u;
  // 0x2DD8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 181)
  mac_next = 0u;
  // 0x2DE0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 182)
  mac_next = 0u;
  // 0x2DE8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 183)
  mac_next = 0u;
  // 0x2DF0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 184)
  mac_next = 0u;
  // 0x2DF8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 185)
  mac_next = 0u;
  // 0x2E00  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 186)
  mac_next = 0u;
  // 0x2E08  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 187)
  mac_next = 0u;
  // 0x2E10  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 188)
  mac_next = 0u;
  // 0x2E18  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 189)
  mac_next = 0u;
  // 0x2E20  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 190)
  mac_next = 0u;
  // 0x2E28  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 191)
  mac_next = 0u;
  // 0x2E30  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 192)
  mac_next = 0u;
  // 0x2E38  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 193)
  mac_next = 0u;
  // 0x2E40  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 194)
  mac_next = 0u;
  // 0x2E48  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 195)
  mac_next = 0u;
  // 0x2E50  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 196)
  mac_next = 0u;
  // 0x2E58  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 197)
  mac_next = 0u;
  // 0x2E60  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 198)
  mac_next = 0u;
  // 0x2E68  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 199)
  mac_next = 0u;
  // 0x2E70  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 200)
  mac_next = 0u;
  // 0x2E78  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 201)
  mac_next = 0u;
  // 0x2E80  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 202)
  mac_next = 0u;
  // 0x2E88  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 203)
  mac_next = 0u;
  // 0x2E90  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 204)
  mac_next = 0u;
  // 0x2E98  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 205)
  mac_next = 0u;
  // 0x2EA0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 206)
  mac_next = 0u;
  // 0x2EA8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 207)
  mac_next = 0u;
  // 0x2EB0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 208)
  mac_next = 0u;
  // 0x2EB8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 209)
  mac_next = 0u;
  // 0x2EC0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 210)
  mac_next = 0u;
  // 0x2EC8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 211)
  mac_next = 0u;
  // 0x2ED0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 212)
  mac_next = 0u;
  // 0x2ED8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 213)
  mac_next = 0u;
  // 0x2EE0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 214)
  mac_next = 0u;
  // 0x2EE8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 215)
  mac_next = 0u;
  // 0x2EF0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 216)
  mac_next = 0u;
  // 0x2EF8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 217)
  mac_next = 0u;
  // 0x2F00  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 218)
  mac_next = 0u;
  // 0x2F08  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 219)
  mac_next = 0u;
  // 0x2F10  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 220)
  mac_next = 0u;
  // 0x2F18  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 221)
  mac_next = 0u;
  // 0x2F20  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 222)
  mac_next = 0u;
  // 0x2F28  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 223)
  mac_next = 0u;
  // 0x2F30  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 224)
  mac_next = 0u;
  // 0x2F38  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 225)
  mac_next = 0u;
  // 0x2F40  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 226)
  mac_next = 0u;
  // 0x2F48  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 227)
  mac_next = 0u;
  // 0x2F50  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 228)
  mac_next = 0u;
  // 0x2F58  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 229)
  mac_next = 0u;
  // 0x2F60  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 230)
  mac_next = 0u;
  // 0x2F68  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 231)
  mac_next = 0u;
  // 0x2F70  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 232)
  mac_next = 0u;
  // 0x2F78  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 233)
  mac_next = 0u;
  // 0x2F80  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 234)
  mac_next = 0u;
  // 0x2F88  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 235)
  mac_next = 0u;
  // 0x2F90  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 236)
  mac_next = 0u;
  // 0x2F98  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 237)
  mac_next = 0u;
  // 0x2FA0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 238)
  mac_next = 0u;
  // 0x2FA8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 239)
  mac_next = 0u;
  // 0x2FB0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 240)
  mac_next = 0u;
  // 0x2FB8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 241)
  mac_next = 0u;
  // 0x2FC0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 242)
  mac_next = 0u;
  // 0x2FC8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 243)
  mac_next = 0u;
  // 0x2FD0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 244)
  mac_next = 0u;
  // 0x2FD8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 245)
  mac_next = 0u;
  // 0x2FE0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 246)
  mac_next = 0u;
  // 0x2FE8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 247)
  mac_next = 0u;
  // 0x2FF0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 248)
  mac_next = 0u;
  // 0x2FF8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 249)
  mac_next = 0u;
  // 0x3000  SUB.xyzw vf19, vf00, vf00 | LQ.xyzw vf01, 0(vi00)  (t0 + 250)
  const V lq_3000 = LoadQuad(data, 0u);
  const V r_3000 = Sub(Vf00(), Vf00());
  vf19 = Blend<15>(vf19, r_3000);
  mac_next = Mac<15>(r_3000);
  macs |= mac_next;
  vf1 = Blend<15>(vf1, lq_3000);
  // 0x3008  SUB.xyzw vf18, vf00, vf00 | LQ.xyzw vf05, 4(vi00)  (t0 + 251)
  const V lq_3008 = LoadQuad(data, 4u);
  const V r_3008 = Sub(Vf00(), Vf00());
  vf18 = Blend<15>(vf18, r_3008);
  mac_next = Mac<15>(r_3008);
  macs |= mac_next;
  vf5 = Blend<15>(vf5, lq_3008);
  // 0x3010  SUB.xyzw vf17, vf00, vf00 | LQ.xyzw vf02, 1(vi00)  (t0 + 252)
  const V lq_3010 = LoadQuad(data, 1u);
  const V r_3010 = Sub(Vf00(), Vf00());
  vf17 = Blend<15>(vf17, r_3010);
  mac_next = Mac<15>(r_3010);
  macs |= mac_next;
  vf2 = Blend<15>(vf2, lq_3010);
  // 0x3018  SUB.xyzw vf24, vf00, vf00 | LQ.xyzw vf03, 2(vi00)  (t0 + 253)
  const V lq_3018 = LoadQuad(data, 2u);
  const V r_3018 = Sub(Vf00(), Vf00());
  vf24 = Blend<15>(vf24, r_3018);
  mac_next = Mac<15>(r_3018);
  macs |= mac_next;
  vf3 = Blend<15>(vf3, lq_3018);
  // 0x3020  NOP | LQ.xyzw vf04, 3(vi00)  (t0 + 254)
  const V lq_3020 = LoadQuad(data, 3u);
  vf4 = Blend<15>(vf4, lq_3020);
  // 0x3028  MULAx.xyzw ACC, vf01, vf05x | LQ.xyzw vf06, 5(vi00)  (t0 + 255)
  const V lq_3028 = LoadQuad(data, 5u);
  const V r_3028 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf5)));
  acc = Blend<15>(acc, r_3028);
  mac_next = Mac<15>(r_3028);
  macs |= mac_next;
  vf6 = Blend<15>(vf6, lq_3028);
  // 0x3030  MADDAy.xyzw ACC, vf02, vf05y | LQ.xyzw vf07, 6(vi00)  (t0 + 256)
  const V lq_3030 = LoadQuad(data, 6u);
  const V r_3030 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf5)));
  acc = Blend<15>(acc, r_3030);
  mac_next = Mac<15>(r_3030);
  macs |= mac_next;
  vf7 = Blend<15>(vf7, lq_3030);
  // 0x3038  MADDAz.xyzw ACC, vf03, vf05z | LQ.xyzw vf08, 7(vi00)  (t0 + 257)
  const V lq_3038 = LoadQuad(data, 7u);
  const V r_3038 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf5)));
  acc = Blend<15>(acc, r_3038);
  mac_next = Mac<15>(r_3038);
  macs |= mac_next;
  vf8 = Blend<15>(vf8, lq_3038);
  // 0x3040  MADDw.xyzw vf09, vf04, vf05w | IADDIU vi03, vi00, 0x8  (t0 + 258)
  vi3 = (0u + 0x8u) & 0xFFFFu;
  const V r_3040 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf5)));
  vf9 = Blend<15>(vf9, r_3040);
  mac_next = Mac<15>(r_3040);
  macs |= mac_next;
  // 0x3048  MULAx.xyzw ACC, vf01, vf06x | IADDIU vi01, vi00, 0x8  (t0 + 259)
  vi1 = (0u + 0x8u) & 0xFFFFu;
  const V r_3048 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf6)));
  acc = Blend<15>(acc, r_3048);
  mac_next = Mac<15>(r_3048);
  macs |= mac_next;
  // 0x3050  MADDAy.xyzw ACC, vf02, vf06y | IADDIU vi02, vi00, 0xC  (t0 + 260)
  vi2 = (0u + 0xCu) & 0xFFFFu;
  const V r_3050 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf6)));
  acc = Blend<15>(acc, r_3050);
  mac_next = Mac<15>(r_3050);
  macs |= mac_next;
  // 0x3058  MADDAz.xyzw ACC, vf03, vf06z | IADDIU vi14, vi00, 0x15  (t0 + 261)
  vi14 = (0u + 0x15u) & 0xFFFFu;
  const V r_3058 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf6)));
  acc = Blend<15>(acc, r_3058);
  mac_next = Mac<15>(r_3058);
  macs |= mac_next;
  // 0x3060  MADDw.xyzw vf10, vf04, vf06w | SQI.xyzw vf09, (vi03++)  (t0 + 262)
  StoreQuad(data, (vi3 & 1023u), vf9);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_3060 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf6)));
  vf10 = Blend<15>(vf10, r_3060);
  mac_next = Mac<15>(r_3060);
  macs |= mac_next;
  // 0x3068  MULAx.xyzw ACC, vf01, vf07x | NOP  (t0 + 263)
  const V r_3068 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf7)));
  acc = Blend<15>(acc, r_3068);
  mac_next = Mac<15>(r_3068);
  macs |= mac_next;
  // 0x3070  MADDAy.xyzw ACC, vf02, vf07y | NOP  (t0 + 264)
  const V r_3070 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf7)));
  acc = Blend<15>(acc, r_3070);
  mac_next = Mac<15>(r_3070);
  macs |= mac_next;
  // 0x3078  MADDAz.xyzw ACC, vf03, vf07z | NOP  (t0 + 265)
  const V r_3078 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf7)));
  acc = Blend<15>(acc, r_3078);
  mac_next = Mac<15>(r_3078);
  macs |= mac_next;
  // 0x3080  MADDw.xyzw vf11, vf04, vf07w | SQI.xyzw vf10, (vi03++)  (t0 + 266)
  StoreQuad(data, (vi3 & 1023u), vf10);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_3080 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf7)));
  vf11 = Blend<15>(vf11, r_3080);
  mac_next = Mac<15>(r_3080);
  macs |= mac_next;
  // 0x3088  MULAx.xyzw ACC, vf01, vf08x | LOI 2047.0  (t0 + 267)
  const V r_3088 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf8)));
  acc = Blend<15>(acc, r_3088);
  mac_next = Mac<15>(r_3088);
  macs |= mac_next;
  i_reg = 0x44FFE000u;
  // 0x3090  MADDAy.xyzw ACC, vf02, vf08y | NOP  (t0 + 268)
  const V r_3090 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf8)));
  acc = Blend<15>(acc, r_3090);
  mac_next = Mac<15>(r_3090);
  macs |= mac_next;
  // 0x3098  MADDAz.xyzw ACC, vf03, vf08z | NOP  (t0 + 269)
  const V r_3098 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf8)));
  acc = Blend<15>(acc, r_3098);
  mac_next = Mac<15>(r_3098);
  macs |= mac_next;
  // 0x30A0  MADDw.xyzw vf12, vf04, vf08w | SQI.xyzw vf11, (vi03++)  (t0 + 270)
  StoreQuad(data, (vi3 & 1023u), vf11);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_30A0 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf8)));
  vf12 = Blend<15>(vf12, r_30A0);
  mac_next = Mac<15>(r_30A0);
  macs |= mac_next;
  // 0x30A8  ADDi.w vf18, vf18, I | LQI.xyzw vf01, (vi01++)  (t0 + 271)
  const V lq_30A8 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  const V r_30A8 = Add(vf18, Splat(0x44FFE000u));
  vf18 = Blend<1>(vf18, r_30A8);
  mac_next = Mac<1>(r_30A8);
  macs |= mac_next;
  vf1 = Blend<15>(vf1, lq_30A8);
  // 0x30B0  NOP | LQI.xyzw vf02, (vi01++)  (t0 + 272)
  const V lq_30B0 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf2 = Blend<15>(vf2, lq_30B0);
  // 0x30B8  NOP | LOI 255.0  (t0 + 273)
  i_reg = 0x437F0000u;
  // 0x30C0  NOP | SQI.xyzw vf12, (vi03++)  (t0 + 274)
  StoreQuad(data, (vi3 & 1023u), vf12);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x30C8  NOP | IADDIU vi03, vi00, 0x10  (t0 + 275)
  vi3 = (0u + 0x10u) & 0xFFFFu;
  // 0x30D0  ADDi.xyzw vf19, vf19, I | LQI.xyzw vf03, (vi01++)  (t0 + 276)
  const V lq_30D0 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  const V r_30D0 = Add(vf19, Splat(0x437F0000u));
  vf19 = Blend<15>(vf19, r_30D0);
  mac_next = Mac<15>(r_30D0);
  macs |= mac_next;
  vf3 = Blend<15>(vf3, lq_30D0);
  // 0x30D8  NOP | LOI 16777000.0  (t0 + 277)
  i_reg = 0x4B7FFF28u;
  // 0x30E0  ADDi.w vf17, vf17, I | LOI 2048.0  (t0 + 278)
  const V r_30E0 = Add(vf17, Splat(0x4B7FFF28u));
  vf17 = Blend<1>(vf17, r_30E0);
  mac_next = Mac<1>(r_30E0);
  macs |= mac_next;
  i_reg = 0x45000000u;
  // 0x30E8  ADDi.xy vf18, vf18, I | LQI.xyzw vf04, (vi01++)  (t0 + 279)
  const V lq_30E8 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  const V r_30E8 = Add(vf18, Splat(0x45000000u));
  vf18 = Blend<12>(vf18, r_30E8);
  mac_next = Mac<12>(r_30E8);
  macs |= mac_next;
  vf4 = Blend<15>(vf4, lq_30E8);
  // 0x30F0  NOP | XTOP vi05  (t0 + 280)
  vi5 = (vu.top) & 0xFFFFu;
  // 0x30F8  NOP | LQ.xyzw vf25, 1(vi05)  (t0 + 281)
  const V lq_30F8 = LoadQuad(data, ((vi5 + 1u) & 1023u));
  vf25 = Blend<15>(vf25, lq_30F8);
  // 0x3100  NOP | IADDIU vi07, vi05, 0x1  (t0 + 282)
  vi7 = (vi5 + 0x1u) & 0xFFFFu;
  // 0x3108  NOP | ILW.x vi02, 0(vi05)  (t0 + 283)
  vi2 = (LoadWord(data, (vi5 & 1023u), 0)) & 0xFFFFu;
  // 0x3110  NOP | IADDIU vi08, vi07, 0x1  (t0 + 284)
  vi8 = (vi7 + 0x1u) & 0xFFFFu;
  // 0x3118  MULAx.xyzw ACC, vf01, vf25x | LQ.xyzw vf26, 1(vi07)  (t0 + 285)
  const V lq_3118 = LoadQuad(data, ((vi7 + 1u) & 1023u));
  const V r_3118 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_3118);
  mac_next = Mac<15>(r_3118);
  macs |= mac_next;
  vf26 = Blend<15>(vf26, lq_3118);
  // 0x3120  MADDAy.xyzw ACC, vf02, vf25y | IADDIU vi03, vi00, 0x7FFF  (t0 + 286)
  vi3 = (0u + 0x7FFFu) & 0xFFFFu;
  const V r_3120 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_3120);
  mac_next = Mac<15>(r_3120);
  macs |= mac_next;
  // 0x3128  MADDAz.xyzw ACC, vf03, vf25z | IAND vi11, vi02, vi03  (t0 + 287)
  vi11 = (vi2 & vi3) & 0xFFFFu;
  const V r_3128 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_3128);
  mac_next = Mac<15>(r_3128);
  macs |= mac_next;
  // 0x3130  MADDw.xyzw vf31, vf04, vf25w | IADDIU vi03, vi03, 0x1  (t0 + 288)
  vi3 = (vi3 + 0x1u) & 0xFFFFu;
  const V r_3130 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_3130);
  mac_next = Mac<15>(r_3130);
  macs |= mac_next;
  // 0x3138  NOP | ILW.w vi10, 0(vi05)  (t0 + 289)
  vi10 = (LoadWord(data, (vi5 & 1023u), 3)) & 0xFFFFu;
  // 0x3140  MULAx.xyzw ACC, vf05, vf26x | IADDIU vi12, vi05, 0x104  (t0 + 290)
  vi12 = (vi5 + 0x104u) & 0xFFFFu;
  const V r_3140 = Mul(Clamp(vf5), Broadcast<0>(Clamp(vf26)));
  acc = Blend<15>(acc, r_3140);
  mac_next = Mac<15>(r_3140);
  macs |= mac_next;
  // 0x3148  MADDAy.xyzw ACC, vf06, vf26y | IADD vi06, vi00, vi00  (t0 + 291)
  vi6 = (0u + 0u) & 0xFFFFu;
  const V r_3148 = Madd(acc, Clamp(vf6), Broadcast<1>(Clamp(vf26)));
  acc = Blend<15>(acc, r_3148);
  mac_next = Mac<15>(r_3148);
  macs |= mac_next;
  const u64 t1 = std::max({t0 + 292, (vu.q_pending ? vu.q_due : 0)});
  // 0x3150  MADDz.xyzw vf22, vf07, vf26z | DIV Q, vf00w, vf31w  (t1)
  LandQp(vu, t1);
  q = vu.regs.vi[lifted::kVuQ];
  const u32 qn_3150 = Divide(0x3F800000u, LaneOf(vf31, 3));
  const V r_3150 = Madd(acc, Clamp(vf7), Broadcast<2>(Clamp(vf26)));
  vf22 = Blend<15>(vf22, r_3150);
  mac_next = Mac<15>(r_3150);
  macs |= mac_next;
  // 0x3158  NOP | IADDIU vi07, vi07, 0x4  (t1 + 1)
  vi7 = (vi7 + 0x4u) & 0xFFFFu;
  // 0x3160  NOP | FCSET 0x000000  (t1 + 2)
  DrainRing(vu);
  clip_next = 0x000000u;
  // 0x3168  NOP | NOP  (t1 + 3)
  // 0x3170  MAX.xyzw vf22, vf22, vf24 | LQ.xyzw vf28, -1(vi07)  (t1 + 4)
  const V lq_3170 = LoadQuad(data, ((vi7 - 1u) & 1023u));
  vf22 = Blend<15>(vf22, Max(vf22, vf24));
  vf28 = Blend<15>(vf28, lq_3170);
  // 0x3178  NOP | LQ.xyzw vf25, 0(vi07)  (t1 + 5)
  const V lq_3178 = LoadQuad(data, (vi7 & 1023u));
  vf25 = Blend<15>(vf25, lq_3178);
  // 0x3180  NOP | NOP  (t1 + 6)
  // 0x3188  MULq.xyz vf30, vf31, Q | ISUBIU vi11, vi11, 0x2  (t1 + 7)
  vi11 = (vi11 - 0x2u) & 0xFFFFu;
  q = qn_3150;
  const V r_3188 = Mul(vf31, Splat(q));
  vf30 = Blend<14>(vf30, r_3188);
  mac_next = Mac<14>(r_3188);
  macs |= mac_next;
  // 0x3190  NOP | IADD vi08, vi00, vi00  (t1 + 8)
  vi8 = (0u + 0u) & 0xFFFFu;
  // 0x3198  NOP | IADD vi09, vi00, vi00  (t1 + 9)
  vi9 = (0u + 0u) & 0xFFFFu;
  // 0x31A0  NOP | IADD vi01, vi00, vi00  (t1 + 10)
  vi1 = (0u + 0u) & 0xFFFFu;
  // 0x31A8  SUB.xyz vf30, vf30, vf18 | IADD vi13, vi11, vi00  (t1 + 11)
  vi13 = (vi11 + 0u) & 0xFFFFu;
  const V r_31A8 = Sub(vf30, vf18);
  vf30 = Blend<14>(vf30, r_31A8);
  mac_next = Mac<14>(r_31A8);
  macs |= mac_next;
  // 0x31B0  NOP | LQ.xyzw vf12, 20(vi01)  (t1 + 12)
  const V lq_31B0 = LoadQuad(data, ((vi1 + 20u) & 1023u));
  vf12 = Blend<15>(vf12, lq_31B0);
  // 0x31B8  NOP | IADDIU vi13, vi13, 0x2  (t1 + 13)
  vi13 = (vi13 + 0x2u) & 0xFFFFu;
  // 0x31C0  NOP | NOP  (t1 + 14)
  // 0x31C8  CLIPw.xyz vf30, vf18w | NOP  (t1 + 15)
  clip_next = ClipNext(clip_next, Clip(vf30, vf18));
  // 0x31D0  CLIPw.xyz vf30, vf24w | NOP  (t1 + 16)
  clip_next = ClipNext(clip_next, Clip(vf30, vf24));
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
  Store(vu.regs.vf[24], vf24);
  Store(vu.regs.vf[25], vf25);
  Store(vu.regs.vf[26], vf26);
  Store(vu.regs.vf[28], vf28);
  Store(vu.regs.vf[30], vf30);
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
  vu.regs.vi[10] = vi10;
  vu.regs.vi[11] = vi11;
  vu.regs.vi[12] = vi12;
  vu.regs.vi[13] = vi13;
  vu.regs.vi[14] = vi14;
  vu.regs.vi[0] = 0;
  vu.regs.vi[lifted::kVuI] = i_reg;
  vu.q_next = qn_3150;
  vu.q_due = t1 + 7;
  vu.regs.vi[lifted::kVuQ] = q;
  vu.next_landing = NextLanding(vu);
  vu.ready[1][0] = t0 + 275;
  vu.ready[1][1] = t0 + 275;
  vu.ready[1][2] = t0 + 275;
  vu.ready[1][3] = t0 + 275;
  vu.ready[2][0] = t0 + 276;
  vu.ready[2][1] = t0 + 276;
  vu.ready[2][2] = t0 + 276;
  vu.ready[2][3] = t0 + 276;
  vu.ready[3][0] = t0 + 280;
  vu.ready[3][1] = t0 + 280;
  vu.ready[3][2] = t0 + 280;
  vu.ready[3][3] = t0 + 280;
  vu.ready[4][0] = t0 + 283;
  vu.ready[4][1] = t0 + 283;
  vu.ready[4][2] = t0 + 283;
  vu.ready[4][3] = t0 + 283;
  vu.ready[5][0] = t0 + 255;
  vu.ready[5][1] = t0 + 255;
  vu.ready[5][2] = t0 + 255;
  vu.ready[5][3] = t0 + 255;
  vu.ready[6][0] = t0 + 259;
  vu.ready[6][1] = t0 + 259;
  vu.ready[6][2] = t0 + 259;
  vu.ready[6][3] = t0 + 259;
  vu.ready[7][0] = t0 + 260;
  vu.ready[7][1] = t0 + 260;
  vu.ready[7][2] = t0 + 260;
  vu.ready[7][3] = t0 + 260;
  vu.ready[8][0] = t0 + 261;
  vu.ready[8][1] = t0 + 261;
  vu.ready[8][2] = t0 + 261;
  vu.ready[8][3] = t0 + 261;
  vu.ready[9][0] = t0 + 262;
  vu.ready[9][1] = t0 + 262;
  vu.ready[9][2] = t0 + 262;
  vu.ready[9][3] = t0 + 262;
  vu.ready[10][0] = t0 + 266;
  vu.ready[10][1] = t0 + 266;
  vu.ready[10][2] = t0 + 266;
  vu.ready[10][3] = t0 + 266;
  vu.ready[11][0] = t0 + 270;
  vu.ready[11][1] = t0 + 270;
  vu.ready[11][2] = t0 + 270;
  vu.ready[11][3] = t0 + 270;
  vu.ready[12][0] = t1 + 16;
  vu.ready[12][1] = t1 + 16;
  vu.ready[12][2] = t1 + 16;
  vu.ready[12][3] = t1 + 16;
  vu.ready[17][0] = t0 + 256;
  vu.ready[17][1] = t0 + 256;
  vu.ready[17][2] = t0 + 256;
  vu.ready[17][3] = t0 + 282;
  vu.ready[18][0] = t0 + 283;
  vu.ready[18][1] = t0 + 283;
  vu.ready[18][2] = t0 + 255;
  vu.ready[18][3] = t0 + 275;
  vu.ready[19][0] = t0 + 280;
  vu.ready[19][1] = t0 + 280;
  vu.ready[19][2] = t0 + 280;
  vu.ready[19][3] = t0 + 280;
  vu.ready[22][0] = t1 + 8;
  vu.ready[22][1] = t1 + 8;
  vu.ready[22][2] = t1 + 8;
  vu.ready[22][3] = t1 + 8;
  vu.ready[24][0] = t0 + 257;
  vu.ready[24][1] = t0 + 257;
  vu.ready[24][2] = t0 + 257;
  vu.ready[24][3] = t0 + 257;
  vu.ready[25][0] = t1 + 9;
  vu.ready[25][1] = t1 + 9;
  vu.ready[25][2] = t1 + 9;
  vu.ready[25][3] = t1 + 9;
  vu.ready[26][0] = t0 + 289;
  vu.ready[26][1] = t0 + 289;
  vu.ready[26][2] = t0 + 289;
  vu.ready[26][3] = t0 + 289;
  vu.ready[28][0] = t1 + 8;
  vu.ready[28][1] = t1 + 8;
  vu.ready[28][2] = t1 + 8;
  vu.ready[28][3] = t1 + 8;
  vu.ready[30][0] = t1 + 15;
  vu.ready[30][1] = t1 + 15;
  vu.ready[30][2] = t1 + 15;
  vu.ready[31][0] = t0 + 292;
  vu.ready[31][1] = t0 + 292;
  vu.ready[31][2] = t0 + 292;
  vu.ready[31][3] = t0 + 292;
  vu.mac_next = mac_next;
  vu.status_next = StatusAfter(status0, macs, mac_next);
  LandMac(vu, mac_next, vu.status_next);
  vu.clip_next = clip_next;
  vu.clip = clip_next;
  vu.ring_head = (vu.ring_head + 285u) & 7;
  vu.cycle = t1 + 17;
  rs.pc = 0x31D8;
  rs.cycles = cycles + 309;
  return Vu1Program14Block31D8E0(vu, rs, limit);
}

// 0x2830: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); cost 309.
void Vu1Program14Block2830Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 309 > limit) return;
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
  V vf24 = Load(vu.regs.vf[24]);
  V vf25 = Load(vu.regs.vf[25]);
  V vf26 = Load(vu.regs.vf[26]);
  V vf28 = Load(vu.regs.vf[28]);
  V vf30 = Load(vu.regs.vf[30]);
  V vf31 = Load(vu.regs.vf[31]);
  V acc = Load(vu.regs.acc);
  u32 vi1 = vu.regs.vi[1];
  u32 vi2 = vu.regs.vi[2];
  u32 vi3 = vu.regs.vi[3];
  u32 vi5 = vu.regs.vi[5];
  u32 vi6 = vu.regs.vi[6];
  u32 vi7 = vu.regs.vi[7];
  u32 vi8 = vu.regs.vi[8];
  u32 vi9 = vu.regs.vi[9];
  u32 vi10 = vu.regs.vi[10];
  u32 vi11 = vu.regs.vi[11];
  u32 vi12 = vu.regs.vi[12];
  u32 vi13 = vu.regs.vi[13];
  u32 vi14 = vu.regs.vi[14];
  [[maybe_unused]] u32 i_reg = vu.regs.vi[lifted::kVuI];
  [[maybe_unused]] u32 q = vu.regs.vi[lifted::kVuQ];
  [[maybe_unused]] u32 clip_next = vu.clip_next;
  // 0x2830  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0)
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
    Store(vu.regs.vf[24], vf24);
    Store(vu.regs.vf[25], vf25);
    Store(vu.regs.vf[26], vf26);
    Store(vu.regs.vf[28], vf28);
    Store(vu.regs.vf[30], vf30);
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
    vu.regs.vi[10] = vi10;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[13] = vi13;
    vu.regs.vi[14] = vi14;
    vu.regs.vi[0] = 0;
    vu.regs.vi[lifted::kVuI] = i_reg;
    vu.cycle = t0 + 1;
    rs.pc = 0x2838;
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
    Store(vu.regs.vf[24], vf24);
    Store(vu.regs.vf[25], vf25);
    Store(vu.regs.vf[26], vf26);
    Store(vu.regs.vf[28], vf28);
    Store(vu.regs.vf[30], vf30);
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
    vu.regs.vi[10] = vi10;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[13] = vi13;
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
  // 0x2838  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 1)
  // 0x2840  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 2)
  // 0x2848  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 3)
  // 0x2850  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 4)
  // 0x2858  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 5)
  // 0x2860  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 6)
  // 0x2868  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 7)
  // 0x2870  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 8)
  // 0x2878  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 9)
  // 0x2880  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 10)
  // 0x2888  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 11)
  // 0x2890  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 12)
  // 0x2898  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 13)
  // 0x28A0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 14)
  // 0x28A8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 15)
  // 0x28B0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 16)
  // 0x28B8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 17)
  // 0x28C0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 18)
  // 0x28C8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 19)
  // 0x28D0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 20)
  // 0x28D8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 21)
  // 0x28E0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 22)
  // 0x28E8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 23)
  // 0x28F0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 24)
  // 0x28F8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 25)
  // 0x2900  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 26)
  // 0x2908  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 27)
  // 0x2910  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 28)
  // 0x2918  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 29)
  // 0x2920  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 30)
  // 0x2928  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 31)
  // 0x2930  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 32)
  // 0x2938  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 33)
  // 0x2940  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 34)
  // 0x2948  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 35)
  // 0x2950  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 36)
  // 0x2958  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 37)
  // 0x2960  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 38)
  // 0x2968  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 39)
  // 0x2970  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 40)
  // 0x2978  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 41)
  // 0x2980  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 42)
  // 0x2988  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 43)
  // 0x2990  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 44)
  // 0x2998  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 45)
  // 0x29A0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 46)
  // 0x29A8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 47)
  // 0x29B0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 48)
  // 0x29B8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 49)
  // 0x29C0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 50)
  // 0x29C8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 51)
  // 0x29D0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 52)
  // 0x29D8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 53)
  // 0x29E0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 54)
  // 0x29E8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 55)
  // 0x29F0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 56)
  // 0x29F8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 57)
  // 0x2A00  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 58)
  // 0x2A08  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 59)
  // 0x2A10  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 60)
  // 0x2A18  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 61)
  // 0x2A20  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 62)
  // 0x2A28  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 63)
  // 0x2A30  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 64)
  // 0x2A38  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 65)
  // 0x2A40  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 66)
  // 0x2A48  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 67)
  // 0x2A50  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 68)
  // 0x2A58  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 69)
  // 0x2A60  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 70)
  // 0x2A68  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 71)
  // 0x2A70  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 72)
  // 0x2A78  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 73)
  // 0x2A80  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 74)
  // 0x2A88  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 75)
  // 0x2A90  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 76)
  // 0x2A98  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 77)
  // 0x2AA0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 78)
  // 0x2AA8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 79)
  // 0x2AB0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 80)
  // 0x2AB8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 81)
  // 0x2AC0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 82)
  // 0x2AC8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 83)
  // 0x2AD0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 84)
  // 0x2AD8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 85)
  // 0x2AE0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 86)
  // 0x2AE8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 87)
  // 0x2AF0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 88)
  // 0x2AF8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 89)
  // 0x2B00  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 90)
  // 0x2B08  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 91)
  // 0x2B10  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 92)
  // 0x2B18  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 93)
  // 0x2B20  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 94)
  // 0x2B28  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 95)
  // 0x2B30  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 96)
  // 0x2B38  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 97)
  // 0x2B40  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 98)
  // 0x2B48  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 99)
  // 0x2B50  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 100)
  // 0x2B58  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 101)
  // 0x2B60  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 102)
  // 0x2B68  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 103)
  // 0x2B70  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 104)
  // 0x2B78  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 105)
  // 0x2B80  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 106)
  // 0x2B88  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 107)
  // 0x2B90  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 108)
  // 0x2B98  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 109)
  // 0x2BA0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 110)
  // 0x2BA8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 111)
  // 0x2BB0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 112)
  // 0x2BB8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 113)
  // 0x2BC0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 114)
  // 0x2BC8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 115)
  // 0x2BD0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 116)
  // 0x2BD8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 117)
  // 0x2BE0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 118)
  // 0x2BE8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 119)
  // 0x2BF0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 120)
  // 0x2BF8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 121)
  // 0x2C00  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 122)
  // 0x2C08  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 123)
  // 0x2C10  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 124)
  // 0x2C18  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 125)
  // 0x2C20  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 126)
  // 0x2C28  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 127)
  // 0x2C30  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 128)
  // 0x2C38  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 129)
  // 0x2C40  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 130)
  // 0x2C48  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 131)
  // 0x2C50  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 132)
  // 0x2C58  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 133)
  // 0x2C60  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 134)
  // 0x2C68  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 135)
  // 0x2C70  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 136)
  // 0x2C78  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 137)
  // 0x2C80  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 138)
  // 0x2C88  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 139)
  // 0x2C90  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 140)
  // 0x2C98  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 141)
  // 0x2CA0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 142)
  // 0x2CA8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 143)
  // 0x2CB0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 144)
  // 0x2CB8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 145)
  // 0x2CC0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 146)
  // 0x2CC8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 147)
  // 0x2CD0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 148)
  // 0x2CD8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 149)
  // 0x2CE0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 150)
  // 0x2CE8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 151)
  // 0x2CF0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 152)
  // 0x2CF8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 153)
  // 0x2D00  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 154)
  // 0x2D08  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 155)
  // 0x2D10  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 156)
  // 0x2D18  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 157)
  // 0x2D20  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 158)
  // 0x2D28  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 159)
  // 0x2D30  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 160)
  // 0x2D38  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 161)
  // 0x2D40  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 162)
  // 0x2D48  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 163)
  // 0x2D50  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 164)
  // 0x2D58  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 165)
  // 0x2D60  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 166)
  // 0x2D68  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 167)
  // 0x2D70  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 168)
  // 0x2D78  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 169)
  // 0x2D80  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 170)
  // 0x2D88  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 171)
  // 0x2D90  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 172)
  // 0x2D98  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 173)
  // 0x2DA0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 174)
  // 0x2DA8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 175)
  // 0x2DB0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 176)
  // 0x2DB8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 177)
  // 0x2DC0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 178)
  // 0x2DC8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 179)
  // 0x2DD0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 180)
  // 0x2DD8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 181)
  // 0x2DE0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 182)
  // 0x2DE8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 183)
  // 0x2DF0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 184)
  // 0x2DF8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 185)
  // 0x2E00  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 186)
  // 0x2E08  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 187)
  // 0x2E10  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 188)
  // 0x2E18  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 189)
  // 0x2E20  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 190)
  // 0x2E28  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 191)
  // 0x2E30  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 192)
  // 0x2E38  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 193)
  // 0x2E40  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 194)
  // 0x2E48  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 195)
  // 0x2E50  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 196)
  // 0x2E58  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 197)
  // 0x2E60  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 198)
  // 0x2E68  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 199)
  // 0x2E70  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 200)
  // 0x2E78  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 201)
  // 0x2E80  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 202)
  // 0x2E88  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 203)
  // 0x2E90  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 204)
  // 0x2E98  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 205)
  // 0x2EA0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 206)
  // 0x2EA8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 207)
  // 0x2EB0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 208)
  // 0x2EB8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 209)
  // 0x2EC0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 210)
  // 0x2EC8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 211)
  // 0x2ED0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 212)
  // 0x2ED8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 213)
  // 0x2EE0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 214)
  // 0x2EE8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 215)
  // 0x2EF0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 216)
  // 0x2EF8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 217)
  // 0x2F00  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 218)
  // 0x2F08  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 219)
  // 0x2F10  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 220)
  // 0x2F18  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 221)
  // 0x2F20  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 222)
  // 0x2F28  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 223)
  // 0x2F30  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 224)
  // 0x2F38  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 225)
  // 0x2F40  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 226)
  // 0x2F48  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 227)
  // 0x2F50  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 228)
  // 0x2F58  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 229)
  // 0x2F60  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 230)
  // 0x2F68  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 231)
  // 0x2F70  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 232)
  // 0x2F78  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 233)
  // 0x2F80  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 234)
  // 0x2F88  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 235)
  // 0x2F90  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 236)
  // 0x2F98  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 237)
  // 0x2FA0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 238)
  // 0x2FA8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 239)
  // 0x2FB0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 240)
  // 0x2FB8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 241)
  // 0x2FC0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 242)
  // 0x2FC8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 243)
  // 0x2FD0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 244)
  // 0x2FD8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 245)
  // 0x2FE0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 246)
  // 0x2FE8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 247)
  // 0x2FF0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 248)
  // 0x2FF8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 249)
  // 0x3000  SUB.xyzw vf19, vf00, vf00 | LQ.xyzw vf01, 0(vi00)  (t0 + 250)
  const V lq_3000 = LoadQuad(data, 0u);
  const V r_3000 = Sub(Vf00(), Vf00());
  vf19 = Blend<15>(vf19, r_3000);
  vf1 = Blend<15>(vf1, lq_3000);
  // 0x3008  SUB.xyzw vf18, vf00, vf00 | LQ.xyzw vf05, 4(vi00)  (t0 + 251)
  const V lq_3008 = LoadQuad(data, 4u);
  const V r_3008 = Sub(Vf00(), Vf00());
  vf18 = Blend<15>(vf18, r_3008);
  vf5 = Blend<15>(vf5, lq_3008);
  // 0x3010  SUB.xyzw vf17, vf00, vf00 | LQ.xyzw vf02, 1(vi00)  (t0 + 252)
  const V lq_3010 = LoadQuad(data, 1u);
  const V r_3010 = Sub(Vf00(), Vf00());
  vf17 = Blend<15>(vf17, r_3010);
  vf2 = Blend<15>(vf2, lq_3010);
  // 0x3018  SUB.xyzw vf24, vf00, vf00 | LQ.xyzw vf03, 2(vi00)  (t0 + 253)
  const V lq_3018 = LoadQuad(data, 2u);
  const V r_3018 = Sub(Vf00(), Vf00());
  vf24 = Blend<15>(vf24, r_3018);
  vf3 = Blend<15>(vf3, lq_3018);
  // 0x3020  NOP | LQ.xyzw vf04, 3(vi00)  (t0 + 254)
  const V lq_3020 = LoadQuad(data, 3u);
  vf4 = Blend<15>(vf4, lq_3020);
  // 0x3028  MULAx.xyzw ACC, vf01, vf05x | LQ.xyzw vf06, 5(vi00)  (t0 + 255)
  const V lq_3028 = LoadQuad(data, 5u);
  const V r_3028 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf5)));
  acc = Blend<15>(acc, r_3028);
  vf6 = Blend<15>(vf6, lq_3028);
  // 0x3030  MADDAy.xyzw ACC, vf02, vf05y | LQ.xyzw vf07, 6(vi00)  (t0 + 256)
  const V lq_3030 = LoadQuad(data, 6u);
  const V r_3030 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf5)));
  acc = Blend<15>(acc, r_3030);
  vf7 = Blend<15>(vf7, lq_3030);
  // 0x3038  MADDAz.xyzw ACC, vf03, vf05z | LQ.xyzw vf08, 7(vi00)  (t0 + 257)
  const V lq_3038 = LoadQuad(data, 7u);
  const V r_3038 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf5)));
  acc = Blend<15>(acc, r_3038);
  vf8 = Blend<15>(vf8, lq_3038);
  // 0x3040  MADDw.xyzw vf09, vf04, vf05w | IADDIU vi03, vi00, 0x8  (t0 + 258)
  vi3 = (0u + 0x8u) & 0xFFFFu;
  const V r_3040 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf5)));
  vf9 = Blend<15>(vf9, r_3040);
  // 0x3048  MULAx.xyzw ACC, vf01, vf06x | IADDIU vi01, vi00, 0x8  (t0 + 259)
  vi1 = (0u + 0x8u) & 0xFFFFu;
  const V r_3048 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf6)));
  acc = Blend<15>(acc, r_3048);
  // 0x3050  MADDAy.xyzw ACC, vf02, vf06y | IADDIU vi02, vi00, 0xC  (t0 + 260)
  vi2 = (0u + 0xCu) & 0xFFFFu;
  const V r_3050 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf6)));
  acc = Blend<15>(acc, r_3050);
  // 0x3058  MADDAz.xyzw ACC, vf03, vf06z | IADDIU vi14, vi00, 0x15  (t0 + 261)
  vi14 = (0u + 0x15u) & 0xFFFFu;
  const V r_3058 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf6)));
  acc = Blend<15>(acc, r_3058);
  // 0x3060  MADDw.xyzw vf10, vf04, vf06w | SQI.xyzw vf09, (vi03++)  (t0 + 262)
  StoreQuad(data, (vi3 & 1023u), vf9);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_3060 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf6)));
  vf10 = Blend<15>(vf10, r_3060);
  // 0x3068  MULAx.xyzw ACC, vf01, vf07x | NOP  (t0 + 263)
  const V r_3068 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf7)));
  acc = Blend<15>(acc, r_3068);
  // 0x3070  MADDAy.xyzw ACC, vf02, vf07y | NOP  (t0 + 264)
  const V r_3070 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf7)));
  acc = Blend<15>(acc, r_3070);
  // 0x3078  MADDAz.xyzw ACC, vf03, vf07z | NOP  (t0 + 265)
  const V r_3078 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf7)));
  acc = Blend<15>(acc, r_3078);
  // 0x3080  MADDw.xyzw vf11, vf04, vf07w | SQI.xyzw vf10, (vi03++)  (t0 + 266)
  StoreQuad(data, (vi3 & 1023u), vf10);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_3080 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf7)));
  vf11 = Blend<15>(vf11, r_3080);
  // 0x3088  MULAx.xyzw ACC, vf01, vf08x | LOI 2047.0  (t0 + 267)
  const V r_3088 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf8)));
  acc = Blend<15>(acc, r_3088);
  i_reg = 0x44FFE000u;
  // 0x3090  MADDAy.xyzw ACC, vf02, vf08y | NOP  (t0 + 268)
  const V r_3090 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf8)));
  acc = Blend<15>(acc, r_3090);
  // 0x3098  MADDAz.xyzw ACC, vf03, vf08z | NOP  (t0 + 269)
  const V r_3098 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf8)));
  acc = Blend<15>(acc, r_3098);
  // 0x30A0  MADDw.xyzw vf12, vf04, vf08w | SQI.xyzw vf11, (vi03++)  (t0 + 270)
  StoreQuad(data, (vi3 & 1023u), vf11);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_30A0 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf8)));
  vf12 = Blend<15>(vf12, r_30A0);
  // 0x30A8  ADDi.w vf18, vf18, I | LQI.xyzw vf01, (vi01++)  (t0 + 271)
  const V lq_30A8 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  const V r_30A8 = Add(vf18, Splat(0x44FFE000u));
  vf18 = Blend<1>(vf18, r_30A8);
  vf1 = Blend<15>(vf1, lq_30A8);
  // 0x30B0  NOP | LQI.xyzw vf02, (vi01++)  (t0 + 272)
  const V lq_30B0 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf2 = Blend<15>(vf2, lq_30B0);
  // 0x30B8  NOP | LOI 255.0  (t0 + 273)
  i_reg = 0x437F0000u;
  // 0x30C0  NOP | SQI.xyzw vf12, (vi03++)  (t0 + 274)
  StoreQuad(data, (vi3 & 1023u), vf12);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x30C8  NOP | IADDIU vi03, vi00, 0x10  (t0 + 275)
  vi3 = (0u + 0x10u) & 0xFFFFu;
  // 0x30D0  ADDi.xyzw vf19, vf19, I | LQI.xyzw vf03, (vi01++)  (t0 + 276)
  const V lq_30D0 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  const V r_30D0 = Add(vf19, Splat(0x437F0000u));
  vf19 = Blend<15>(vf19, r_30D0);
  vf3 = Blend<15>(vf3, lq_30D0);
  // 0x30D8  NOP | LOI 16777000.0  (t0 + 277)
  i_reg = 0x4B7FFF28u;
  // 0x30E0  ADDi.w vf17, vf17, I | LOI 2048.0  (t0 + 278)
  const V r_30E0 = Add(vf17, Splat(0x4B7FFF28u));
  vf17 = Blend<1>(vf17, r_30E0);
  i_reg = 0x45000000u;
  // 0x30E8  ADDi.xy vf18, vf18, I | LQI.xyzw vf04, (vi01++)  (t0 + 279)
  const V lq_30E8 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  const V r_30E8 = Add(vf18, Splat(0x45000000u));
  vf18 = Blend<12>(vf18, r_30E8);
  vf4 = Blend<15>(vf4, lq_30E8);
  // 0x30F0  NOP | XTOP vi05  (t0 + 280)
  vi5 = (vu.top) & 0xFFFFu;
  // 0x30F8  NOP | LQ.xyzw vf25, 1(vi05)  (t0 + 281)
  const V lq_30F8 = LoadQuad(data, ((vi5 + 1u) & 1023u));
  vf25 = Blend<15>(vf25, lq_30F8);
  // 0x3100  NOP | IADDIU vi07, vi05, 0x1  (t0 + 282)
  vi7 = (vi5 + 0x1u) & 0xFFFFu;
  // 0x3108  NOP | ILW.x vi02, 0(vi05)  (t0 + 283)
  vi2 = (LoadWord(data, (vi5 & 1023u), 0)) & 0xFFFFu;
  // 0x3110  NOP | IADDIU vi08, vi07, 0x1  (t0 + 284)
  vi8 = (vi7 + 0x1u) & 0xFFFFu;
  // 0x3118  MULAx.xyzw ACC, vf01, vf25x | LQ.xyzw vf26, 1(vi07)  (t0 + 285)
  const V lq_3118 = LoadQuad(data, ((vi7 + 1u) & 1023u));
  const V r_3118 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_3118);
  vf26 = Blend<15>(vf26, lq_3118);
  // 0x3120  MADDAy.xyzw ACC, vf02, vf25y | IADDIU vi03, vi00, 0x7FFF  (t0 + 286)
  vi3 = (0u + 0x7FFFu) & 0xFFFFu;
  const V r_3120 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_3120);
  // 0x3128  MADDAz.xyzw ACC, vf03, vf25z | IAND vi11, vi02, vi03  (t0 + 287)
  vi11 = (vi2 & vi3) & 0xFFFFu;
  const V r_3128 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_3128);
  // 0x3130  MADDw.xyzw vf31, vf04, vf25w | IADDIU vi03, vi03, 0x1  (t0 + 288)
  vi3 = (vi3 + 0x1u) & 0xFFFFu;
  const V r_3130 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_3130);
  // 0x3138  NOP | ILW.w vi10, 0(vi05)  (t0 + 289)
  vi10 = (LoadWord(data, (vi5 & 1023u), 3)) & 0xFFFFu;
  // 0x3140  MULAx.xyzw ACC, vf05, vf26x | IADDIU vi12, vi05, 0x104  (t0 + 290)
  vi12 = (vi5 + 0x104u) & 0xFFFFu;
  const V r_3140 = Mul(Clamp(vf5), Broadcast<0>(Clamp(vf26)));
  acc = Blend<15>(acc, r_3140);
  // 0x3148  MADDAy.xyzw ACC, vf06, vf26y | IADD vi06, vi00, vi00  (t0 + 291)
  vi6 = (0u + 0u) & 0xFFFFu;
  const V r_3148 = Madd(acc, Clamp(vf6), Broadcast<1>(Clamp(vf26)));
  acc = Blend<15>(acc, r_3148);
  const u64 t1 = std::max({t0 + 292, (vu.q_pending ? vu.q_due : 0)});
  // 0x3150  MADDz.xyzw vf22, vf07, vf26z | DIV Q, vf00w, vf31w  (t1)
  LandQp(vu, t1);
  q = vu.regs.vi[lifted::kVuQ];
  const u32 qn_3150 = Divide(0x3F800000u, LaneOf(vf31, 3));
  const V r_3150 = Madd(acc, Clamp(vf7), Broadcast<2>(Clamp(vf26)));
  vf22 = Blend<15>(vf22, r_3150);
  // 0x3158  NOP | IADDIU vi07, vi07, 0x4  (t1 + 1)
  vi7 = (vi7 + 0x4u) & 0xFFFFu;
  // 0x3160  NOP | FCSET 0x000000  (t1 + 2)
  LandFlags(vu, t1 + 2);
  clip_next = 0x000000u;
  // 0x3168  NOP | NOP  (t1 + 3)
  // 0x3170  MAX.xyzw vf22, vf22, vf24 | LQ.xyzw vf28, -1(vi07)  (t1 + 4)
  const V lq_3170 = LoadQuad(data, ((vi7 - 1u) & 1023u));
  vf22 = Blend<15>(vf22, Max(vf22, vf24));
  vf28 = Blend<15>(vf28, lq_3170);
  // 0x3178  NOP | LQ.xyzw vf25, 0(vi07)  (t1 + 5)
  const V lq_3178 = LoadQuad(data, (vi7 & 1023u));
  vf25 = Blend<15>(vf25, lq_3178);
  // 0x3180  NOP | NOP  (t1 + 6)
  // 0x3188  MULq.xyz vf30, vf31, Q | ISUBIU vi11, vi11, 0x2  (t1 + 7)
  vi11 = (vi11 - 0x2u) & 0xFFFFu;
  q = qn_3150;
  const V r_3188 = Mul(vf31, Splat(q));
  vf30 = Blend<14>(vf30, r_3188);
  // 0x3190  NOP | IADD vi08, vi00, vi00  (t1 + 8)
  vi8 = (0u + 0u) & 0xFFFFu;
  // 0x3198  NOP | IADD vi09, vi00, vi00  (t1 + 9)
  vi9 = (0u + 0u) & 0xFFFFu;
  // 0x31A0  NOP | IADD vi01, vi00, vi00  (t1 + 10)
  vi1 = (0u + 0u) & 0xFFFFu;
  // 0x31A8  SUB.xyz vf30, vf30, vf18 | IADD vi13, vi11, vi00  (t1 + 11)
  vi13 = (vi11 + 0u) & 0xFFFFu;
  const V r_31A8 = Sub(vf30, vf18);
  vf30 = Blend<14>(vf30, r_31A8);
  // 0x31B0  NOP | LQ.xyzw vf12, 20(vi01)  (t1 + 12)
  const V lq_31B0 = LoadQuad(data, ((vi1 + 20u) & 1023u));
  vf12 = Blend<15>(vf12, lq_31B0);
  // 0x31B8  NOP | IADDIU vi13, vi13, 0x2  (t1 + 13)
  vi13 = (vi13 + 0x2u) & 0xFFFFu;
  // 0x31C0  NOP | NOP  (t1 + 14)
  // 0x31C8  CLIPw.xyz vf30, vf18w | NOP  (t1 + 15)
  clip_next = ClipNext(clip_next, Clip(vf30, vf18));
  // 0x31D0  CLIPw.xyz vf30, vf24w | NOP  (t1 + 16)
  clip_next = ClipNext(clip_next, Clip(vf30, vf24));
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
  Store(vu.regs.vf[24], vf24);
  Store(vu.regs.vf[25], vf25);
  Store(vu.regs.vf[26], vf26);
  Store(vu.regs.vf[28], vf28);
  Store(vu.regs.vf[30], vf30);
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
  vu.regs.vi[10] = vi10;
  vu.regs.vi[11] = vi11;
  vu.regs.vi[12] = vi12;
  vu.regs.vi[13] = vi13;
  vu.regs.vi[14] = vi14;
  vu.regs.vi[0] = 0;
  vu.regs.vi[lifted::kVuI] = i_reg;
  vu.q_next = qn_3150;
  vu.q_due = t1 + 7;
  vu.regs.vi[lifted::kVuQ] = q;
  vu.next_landing = NextLanding(vu);
  vu.ready[1][0] = t0 + 275;
  vu.ready[1][1] = t0 + 275;
  vu.ready[1][2] = t0 + 275;
  vu.ready[1][3] = t0 + 275;
  vu.ready[2][0] = t0 + 276;
  vu.ready[2][1] = t0 + 276;
  vu.ready[2][2] = t0 + 276;
  vu.ready[2][3] = t0 + 276;
  vu.ready[3][0] = t0 + 280;
  vu.ready[3][1] = t0 + 280;
  vu.ready[3][2] = t0 + 280;
  vu.ready[3][3] = t0 + 280;
  vu.ready[4][0] = t0 + 283;
  vu.ready[4][1] = t0 + 283;
  vu.ready[4][2] = t0 + 283;
  vu.ready[4][3] = t0 + 283;
  vu.ready[5][0] = t0 + 255;
  vu.ready[5][1] = t0 + 255;
  vu.ready[5][2] = t0 + 255;
  vu.ready[5][3] = t0 + 255;
  vu.ready[6][0] = t0 + 259;
  vu.ready[6][1] = t0 + 259;
  vu.ready[6][2] = t0 + 259;
  vu.ready[6][3] = t0 + 259;
  vu.ready[7][0] = t0 + 260;
  vu.ready[7][1] = t0 + 260;
  vu.ready[7][2] = t0 + 260;
  vu.ready[7][3] = t0 + 260;
  vu.ready[8][0] = t0 + 261;
  vu.ready[8][1] = t0 + 261;
  vu.ready[8][2] = t0 + 261;
  vu.ready[8][3] = t0 + 261;
  vu.ready[9][0] = t0 + 262;
  vu.ready[9][1] = t0 + 262;
  vu.ready[9][2] = t0 + 262;
  vu.ready[9][3] = t0 + 262;
  vu.ready[10][0] = t0 + 266;
  vu.ready[10][1] = t0 + 266;
  vu.ready[10][2] = t0 + 266;
  vu.ready[10][3] = t0 + 266;
  vu.ready[11][0] = t0 + 270;
  vu.ready[11][1] = t0 + 270;
  vu.ready[11][2] = t0 + 270;
  vu.ready[11][3] = t0 + 270;
  vu.ready[12][0] = t1 + 16;
  vu.ready[12][1] = t1 + 16;
  vu.ready[12][2] = t1 + 16;
  vu.ready[12][3] = t1 + 16;
  vu.ready[17][0] = t0 + 256;
  vu.ready[17][1] = t0 + 256;
  vu.ready[17][2] = t0 + 256;
  vu.ready[17][3] = t0 + 282;
  vu.ready[18][0] = t0 + 283;
  vu.ready[18][1] = t0 + 283;
  vu.ready[18][2] = t0 + 255;
  vu.ready[18][3] = t0 + 275;
  vu.ready[19][0] = t0 + 280;
  vu.ready[19][1] = t0 + 280;
  vu.ready[19][2] = t0 + 280;
  vu.ready[19][3] = t0 + 280;
  vu.ready[22][0] = t1 + 8;
  vu.ready[22][1] = t1 + 8;
  vu.ready[22][2] = t1 + 8;
  vu.ready[22][3] = t1 + 8;
  vu.ready[24][0] = t0 + 257;
  vu.ready[24][1] = t0 + 257;
  vu.ready[24][2] = t0 + 257;
  vu.ready[24][3] = t0 + 257;
  vu.ready[25][0] = t1 + 9;
  vu.ready[25][1] = t1 + 9;
  vu.ready[25][2] = t1 + 9;
  vu.ready[25][3] = t1 + 9;
  vu.ready[26][0] = t0 + 289;
  vu.ready[26][1] = t0 + 289;
  vu.ready[26][2] = t0 + 289;
  vu.ready[26][3] = t0 + 289;
  vu.ready[28][0] = t1 + 8;
  vu.ready[28][1] = t1 + 8;
  vu.ready[28][2] = t1 + 8;
  vu.ready[28][3] = t1 + 8;
  vu.ready[30][0] = t1 + 15;
  vu.ready[30][1] = t1 + 15;
  vu.ready[30][2] = t1 + 15;
  vu.ready[31][0] = t0 + 292;
  vu.ready[31][1] = t0 + 292;
  vu.ready[31][2] = t0 + 292;
  vu.ready[31][3] = t0 + 292;
  vu.clip_next = clip_next;
  vu.clip = clip_next;
  vu.cycle = t1 + 17;
  rs.pc = 0x31D8;
  rs.cycles = cycles + 309;
  return Vu1Program14Block31D8FastE0(vu, rs, limit);
}

// 0x31D8: the block's plain copy; cost 74.
// Reads unclamped, as FMAC results of every path into it: VF18 VF19 VF24 VF31.
// The same code as Vu1Program5Block31D8.
void Vu1Program14Block31D8(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program5Block31D8(vu, rs, limit); }

// 0x31D8: its entry copy, for the tail calls of translated predecessors, with the loop inside; carries 0x3428; cost 74.
// Reads unclamped, as FMAC results of every path into it: VF31.
// The same code as Vu1Program5Block31D8E0.
void Vu1Program14Block31D8E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program5Block31D8E0(vu, rs, limit); }

// 0x31D8: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); cost 74.
// Reads unclamped, as FMAC results of every path into it: VF18 VF19 VF24 VF31.
// The same code as Vu1Program5Block31D8Fast.
void Vu1Program14Block31D8Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program5Block31D8Fast(vu, rs, limit); }

// 0x31D8: the Fast form of its entry copy, for the tail calls of translated predecessors, with the loop inside, without the MAC and status work (the program reads neither); carries 0x3428; cost 74.
// Reads unclamped, as FMAC results of every path into it: VF31.
// The same code as Vu1Program5Block31D8FastE0.
void Vu1Program14Block31D8FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program5Block31D8FastE0(vu, rs, limit); }

// 0x31D8: the Fast form of its Safe copy, for entries the program's flow does not vouch for: every operand clamped, without the MAC and status work (the program reads neither); cost 74.
// The same code as Vu1Program5Block31D8FastSafe.
void Vu1Program14Block31D8FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program5Block31D8FastSafe(vu, rs, limit); }

// 0x31D8: its Safe copy, for entries the program's flow does not vouch for: every operand clamped; cost 74.
// The same code as Vu1Program5Block31D8Safe.
void Vu1Program14Block31D8Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program5Block31D8Safe(vu, rs, limit); }

// 0x3428: the block's plain copy; cost 2.
// The same code as Vu1Program5Block3428.
void Vu1Program14Block3428(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program5Block3428(vu, rs, limit); }

// 0x3428: its entry copy, for the tail calls of translated predecessors; cost 2.
// The same code as Vu1Program5Block3428E0.
void Vu1Program14Block3428E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program5Block3428E0(vu, rs, limit); }

// 0x3428: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); cost 2.
// The same code as Vu1Program5Block3428Fast.
void Vu1Program14Block3428Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program5Block3428Fast(vu, rs, limit); }

// 0x3428: the Fast form of its entry copy, for the tail calls of translated predecessors, without the MAC and status work (the program reads neither); cost 2.
// The same code as Vu1Program5Block3428FastE0.
void Vu1Program14Block3428FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program5Block3428FastE0(vu, rs, limit); }

const u32 kVu1Program14Code[] = {
    1,
    0x2830, 770,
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
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x01E10000, 0x01E004EC, 0x01E50004, 0x01E004AC,
    0x01E20001, 0x01E0046C, 0x01E30002, 0x01E0062C, 0x01E40003, 0x000002FF, 0x01E60005, 0x01E509BC,
    0x01E70006, 0x01E510BD, 0x01E80007, 0x01E518BE, 0x10030008, 0x01E5224B, 0x10010008, 0x01E609BC,
    0x1002000C, 0x01E610BD, 0x100E0015, 0x01E618BE, 0x81E34B7D, 0x01E6228B, 0x8000033C, 0x01E709BC,
    0x8000033C, 0x01E710BD, 0x8000033C, 0x01E718BE, 0x81E3537D, 0x01E722CB, 0x44FFE000, 0x81E809BC,
    0x8000033C, 0x01E810BD, 0x8000033C, 0x01E818BE, 0x81E35B7D, 0x01E8230B, 0x81E10B7C, 0x002094A2,
    0x81E20B7C, 0x000002FF, 0x437F0000, 0x800002FF, 0x81E3637D, 0x000002FF, 0x10030010, 0x000002FF,
    0x81E30B7C, 0x01E09CE2, 0x4B7FFF28, 0x800002FF, 0x45000000, 0x80208C62, 0x81E40B7C, 0x018094A2,
    0x800506BC, 0x000002FF, 0x01F92801, 0x000002FF, 0x10072801, 0x000002FF, 0x09022800, 0x000002FF,
    0x10083801, 0x000002FF, 0x01FA3801, 0x01F909BC, 0x11E307FF, 0x01F910BD, 0x800312F4, 0x01F918BE,
    0x10031801, 0x01F927CB, 0x082A2800, 0x000002FF, 0x100C2904, 0x01FA29BC, 0x800001B0, 0x01FA30BD,
    0x81FF03BC, 0x01FA3D8A, 0x10073804, 0x000002FF, 0x22000000, 0x000002FF, 0x8000033C, 0x000002FF,
    0x01FC3FFF, 0x01F8B5AB, 0x01F93800, 0x000002FF, 0x8000033C, 0x000002FF, 0x120B5802, 0x01C0FF9C,
    0x80000230, 0x000002FF, 0x80000270, 0x000002FF, 0x80000070, 0x000002FF, 0x80005B70, 0x01D2F7AC,
    0x01EC0814, 0x000002FF, 0x100D6802, 0x000002FF, 0x8000033C, 0x000002FF, 0x8000033C, 0x01F2F1FF,
    0x8000033C, 0x01F8F1FF, 0x03ECA001, 0x000002FF, 0x81FF03BC, 0x000002FF, 0x8062ABFC, 0x000002FF,
    0x240003E0, 0x01F909BC, 0x10073804, 0x01F910BD, 0x80014A75, 0x01F918BE, 0x800131B0, 0x000002FF,
    0x11E94FFF, 0x01F4E17C, 0x80034A74, 0x01C0FFDC, 0x800910B5, 0x0033C7E8, 0x03ECA802, 0x000002FF,
    0x01FC3FFF, 0x000002FF, 0x80014275, 0x01D2FFAC, 0x80010235, 0x01F5F97D, 0x120B5801, 0x01F927CB,
    0x0A226002, 0x000002FF, 0x100C6003, 0x01F2F1FF, 0x520B07EE, 0x01F8F1FF, 0x01F93800, 0x000002FF,
    0x81FF03BC, 0x000002FF, 0x03ECA001, 0x000002FF, 0x10073804, 0x000002FF, 0x03ECA802, 0x01F909BC,
    0x03ECE800, 0x01F910BD, 0x240003E0, 0x01F918BE, 0x8062ABFC, 0x000002FF, 0x80014A75, 0x01C0FFDC,
    0x11E94FFF, 0x01C0DF5C, 0x800131B0, 0x000002FF, 0x80034A74, 0x0033C7E8, 0x800910B5, 0x01D2FFAC,
    0x80080A75, 0x000002FF, 0x800A4A75, 0x01F4E17C, 0x80010235, 0x01F5F97D, 0x0A226002, 0x01F927CB,
    0x100C6003, 0x01F2F1FF, 0x01FB3FFE, 0x01F8F1FF, 0x81FF03BC, 0x000002FF, 0x01FC3FFF, 0x000002FF,
    0x03ECE800, 0x000002FF, 0x240003E0, 0x000002FF, 0x800131B0, 0x000002FF, 0x80014A75, 0x000002FF,
    0x11E94FFF, 0x000002FF, 0x03ECA802, 0x01C0FFDC, 0x8062ABFC, 0x01C0DF5C, 0x01F92800, 0x000002FF,
    0x80034A74, 0x000002FF, 0x03ECA001, 0x01D2FFAC, 0x10042900, 0x000002FF, 0x800910B5, 0x000002FF,
    0x80080A75, 0x0033C7E8, 0x800A4A75, 0x01F2F1FF, 0x80010235, 0x01F8F1FF, 0x0A226002, 0x000002FF,
    0x03E4C806, 0x000002FF, 0x100C6003, 0x000002FF, 0x800D31B1, 0x01F4E17C, 0x800026FC, 0x000002FF,
    0x03ECE800, 0x000002FF, 0x10052006, 0x000002FF, 0x240003E0, 0x000002FF, 0x800131B0, 0x01F5F97D,
    0x80014A75, 0x000002FF, 0x5E003009, 0x000002FF, 0x11E94FFF, 0x000002FF, 0x80034A74, 0x000002FF,
    0x03ECA802, 0x000002FF, 0x03ECA001, 0x000002FF, 0x8062ABFC, 0x000002FF, 0x800910B5, 0x000002FF,
    0x0A226002, 0x000002FF, 0x80002EFC, 0x000002FF, 0x8000033C, 0x000002FF, 0x8000033C, 0x400002FF,
    0x8000033C, 0x000002FF,
};

const u32 kVu1Program14Starts[] = {0x2830, 0x31D8, 0x3428};
const zo2zori::VuBlock kVu1Program14Blocks[] = {
    Vu1Program14Block2830,
    Vu1Program14Block31D8,
    Vu1Program14Block3428,
};
const u8 kVu1Program14Knows[] = {0, 1, 0};
const zo2zori::VuBlock kVu1Program14SafeBlocks[] = {
    Vu1Program14Block2830,
    Vu1Program14Block31D8Safe,
    Vu1Program14Block3428,
};
const zo2zori::VuBlock kVu1Program14FastBlocks[] = {
    Vu1Program14Block2830Fast,
    Vu1Program14Block31D8Fast,
    Vu1Program14Block3428Fast,
};
const zo2zori::VuBlock kVu1Program14FastSafeBlocks[] = {
    Vu1Program14Block2830Fast,
    Vu1Program14Block31D8FastSafe,
    Vu1Program14Block3428Fast,
};

}  // namespace vu_generated
