// VU1 program 18 translated: one function per block and copy (plain, Safe where the plain copy
// relies on the program's flow, E0 for the tail calls of translated predecessors; on VU1 each
// again as a Fast form, for fast mode, without the flag work no flag read of the program sees),
// and the program's tables. A copy an earlier program already has calls that one. Written by
// tools/vu_translator from tools/vu_translator/programs.txt; regenerate, do not edit.
#include "generated/vu/vu_blocks_18.h"

#include <algorithm>

#include "generated/vu/vu_blocks_2.h"

#include "zo2zori/vu_block.h"

namespace vu_generated {

using namespace zo2zori::vu_block;

// 0x0000: the block's plain copy; cost 71.
// The same code as Vu1Program2Block0000.
void Vu1Program18Block0000(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program2Block0000(vu, rs, limit); }

// 0x0000: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); cost 71.
// The same code as Vu1Program2Block0000Fast.
void Vu1Program18Block0000Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program2Block0000Fast(vu, rs, limit); }

// 0x0238: the block's plain copy; cost 77.
// Reads unclamped, as FMAC results of every path into it: VF18 VF19 VF24 VF31.
// The same code as Vu1Program2Block0238.
void Vu1Program18Block0238(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program2Block0238(vu, rs, limit); }

// 0x0238: its entry copy, for the tail calls of translated predecessors, with the loop inside; carries 0x04A0; cost 77.
// Reads unclamped, as FMAC results of every path into it: VF31.
// The same code as Vu1Program2Block0238E0.
void Vu1Program18Block0238E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program2Block0238E0(vu, rs, limit); }

// 0x0238: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); cost 77.
// Reads unclamped, as FMAC results of every path into it: VF18 VF19 VF24 VF31.
// The same code as Vu1Program2Block0238Fast.
void Vu1Program18Block0238Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program2Block0238Fast(vu, rs, limit); }

// 0x0238: the Fast form of its entry copy, for the tail calls of translated predecessors, with the loop inside, without the MAC and status work (the program reads neither); carries 0x04A0; cost 77.
// Reads unclamped, as FMAC results of every path into it: VF31.
// The same code as Vu1Program2Block0238FastE0.
void Vu1Program18Block0238FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program2Block0238FastE0(vu, rs, limit); }

// 0x0238: the Fast form of its Safe copy, for entries the program's flow does not vouch for: every operand clamped, without the MAC and status work (the program reads neither); cost 77.
// The same code as Vu1Program2Block0238FastSafe.
void Vu1Program18Block0238FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program2Block0238FastSafe(vu, rs, limit); }

// 0x0238: its Safe copy, for entries the program's flow does not vouch for: every operand clamped; cost 77.
// The same code as Vu1Program2Block0238Safe.
void Vu1Program18Block0238Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program2Block0238Safe(vu, rs, limit); }

// 0x04A0: the block's plain copy; cost 2.
// The same code as Vu1Program2Block04A0.
void Vu1Program18Block04A0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program2Block04A0(vu, rs, limit); }

// 0x04A0: its entry copy, for the tail calls of translated predecessors; cost 2.
// The same code as Vu1Program2Block04A0E0.
void Vu1Program18Block04A0E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program2Block04A0E0(vu, rs, limit); }

// 0x04A0: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); cost 2.
// The same code as Vu1Program2Block04A0Fast.
void Vu1Program18Block04A0Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program2Block04A0Fast(vu, rs, limit); }

// 0x04A0: the Fast form of its entry copy, for the tail calls of translated predecessors, without the MAC and status work (the program reads neither); cost 2.
// The same code as Vu1Program2Block04A0FastE0.
void Vu1Program18Block04A0FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program2Block04A0FastE0(vu, rs, limit); }

// 0x3900: the block's plain copy; carries 0x0000; cost 224.
void Vu1Program18Block3900(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 224 > limit) return;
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
  V vf27 = Load(vu.regs.vf[27]);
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
  // 0x3900  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0)
  mac_next = 0u;
  const u32 m_3900 = mac_next, o_3900 = macs;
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
    Store(vu.regs.vf[27], vf27);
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
    Queue(vu, t0, MacUpdate(t0 + 4, m_3900, StatusAfter(status0, o_3900, m_3900)));
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    vu.cycle = t0 + 1;
    rs.pc = 0x3908;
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
    Store(vu.regs.vf[27], vf27);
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
    Queue(vu, t0, MacUpdate(t0 + 4, m_3900, StatusAfter(status0, o_3900, m_3900)));
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    vu.cycle = t0 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x3908  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 1)
  mac_next = 0u;
  // 0x3910  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 2)
  mac_next = 0u;
  // 0x3918  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 3)
  mac_next = 0u;
  // 0x3920  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 4)
  mac_next = 0u;
  // 0x3928  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 5)
  mac_next = 0u;
  // 0x3930  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 6)
  mac_next = 0u;
  // 0x3938  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 7)
  mac_next = 0u;
  // 0x3940  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 8)
  mac_next = 0u;
  // 0x3948  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 9)
  mac_next = 0u;
  // 0x3950  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 10)
  mac_next = 0u;
  // 0x3958  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 11)
  mac_next = 0u;
  // 0x3960  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 12)
  mac_next = 0u;
  // 0x3968  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 13)
  mac_next = 0u;
  // 0x3970  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 14)
  mac_next = 0u;
  // 0x3978  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 15)
  mac_next = 0u;
  // 0x3980  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 16)
  mac_next = 0u;
  // 0x3988  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 17)
  mac_next = 0u;
  // 0x3990  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 18)
  mac_next = 0u;
  // 0x3998  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 19)
  mac_next = 0u;
  // 0x39A0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 20)
  mac_next = 0u;
  // 0x39A8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 21)
  mac_next = 0u;
  // 0x39B0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 22)
  mac_next = 0u;
  // 0x39B8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 23)
  mac_next = 0u;
  // 0x39C0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 24)
  mac_next = 0u;
  // 0x39C8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 25)
  mac_next = 0u;
  // 0x39D0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 26)
  mac_next = 0u;
  // 0x39D8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 27)
  mac_next = 0u;
  // 0x39E0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 28)
  mac_next = 0u;
  // 0x39E8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 29)
  mac_next = 0u;
  // 0x39F0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 30)
  mac_next = 0u;
  // 0x39F8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 31)
  mac_next = 0u;
  // 0x3A00  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 32)
  mac_next = 0u;
  // 0x3A08  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 33)
  mac_next = 0u;
  // 0x3A10  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 34)
  mac_next = 0u;
  // 0x3A18  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 35)
  mac_next = 0u;
  // 0x3A20  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 36)
  mac_next = 0u;
  // 0x3A28  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 37)
  mac_next = 0u;
  // 0x3A30  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 38)
  mac_next = 0u;
  // 0x3A38  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 39)
  mac_next = 0u;
  // 0x3A40  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 40)
  mac_next = 0u;
  // 0x3A48  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 41)
  mac_next = 0u;
  // 0x3A50  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 42)
  mac_next = 0u;
  // 0x3A58  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 43)
  mac_next = 0u;
  // 0x3A60  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 44)
  mac_next = 0u;
  // 0x3A68  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 45)
  mac_next = 0u;
  // 0x3A70  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 46)
  mac_next = 0u;
  // 0x3A78  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 47)
  mac_next = 0u;
  // 0x3A80  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 48)
  mac_next = 0u;
  // 0x3A88  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 49)
  mac_next = 0u;
  // 0x3A90  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 50)
  mac_next = 0u;
  // 0x3A98  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 51)
  mac_next = 0u;
  // 0x3AA0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 52)
  mac_next = 0u;
  // 0x3AA8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 53)
  mac_next = 0u;
  // 0x3AB0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 54)
  mac_next = 0u;
  // 0x3AB8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 55)
  mac_next = 0u;
  // 0x3AC0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 56)
  mac_next = 0u;
  // 0x3AC8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 57)
  mac_next = 0u;
  // 0x3AD0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 58)
  mac_next = 0u;
  // 0x3AD8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 59)
  mac_next = 0u;
  // 0x3AE0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 60)
  mac_next = 0u;
  // 0x3AE8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 61)
  mac_next = 0u;
  // 0x3AF0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 62)
  mac_next = 0u;
  // 0x3AF8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 63)
  mac_next = 0u;
  // 0x3B00  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 64)
  mac_next = 0u;
  // 0x3B08  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 65)
  mac_next = 0u;
  // 0x3B10  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 66)
  mac_next = 0u;
  // 0x3B18  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 67)
  mac_next = 0u;
  // 0x3B20  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 68)
  mac_next = 0u;
  // 0x3B28  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 69)
  mac_next = 0u;
  // 0x3B30  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 70)
  mac_next = 0u;
  // 0x3B38  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 71)
  mac_next = 0u;
  // 0x3B40  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 72)
  mac_next = 0u;
  // 0x3B48  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 73)
  mac_next = 0u;
  // 0x3B50  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 74)
  mac_next = 0u;
  // 0x3B58  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 75)
  mac_next = 0u;
  // 0x3B60  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 76)
  mac_next = 0u;
  // 0x3B68  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 77)
  mac_next = 0u;
  // 0x3B70  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 78)
  mac_next = 0u;
  // 0x3B78  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 79)
  mac_next = 0u;
  // 0x3B80  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 80)
  mac_next = 0u;
  // 0x3B88  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 81)
  mac_next = 0u;
  // 0x3B90  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 82)
  mac_next = 0u;
  // 0x3B98  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 83)
  mac_next = 0u;
  // 0x3BA0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 84)
  mac_next = 0u;
  // 0x3BA8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 85)
  mac_next = 0u;
  // 0x3BB0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 86)
  mac_next = 0u;
  // 0x3BB8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 87)
  mac_next = 0u;
  // 0x3BC0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 88)
  mac_next = 0u;
  // 0x3BC8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 89)
  mac_next = 0u;
  // 0x3BD0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 90)
  mac_next = 0u;
  // 0x3BD8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 91)
  mac_next = 0u;
  // 0x3BE0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 92)
  mac_next = 0u;
  // 0x3BE8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 93)
  mac_next = 0u;
  // 0x3BF0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 94)
  mac_next = 0u;
  // 0x3BF8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 95)
  mac_next = 0u;
  // 0x3C00  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 96)
  mac_next = 0u;
  // 0x3C08  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 97)
  mac_next = 0u;
  // 0x3C10  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 98)
  mac_next = 0u;
  // 0x3C18  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 99)
  mac_next = 0u;
  // 0x3C20  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 100)
  mac_next = 0u;
  // 0x3C28  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 101)
  mac_next = 0u;
  // 0x3C30  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 102)
  mac_next = 0u;
  // 0x3C38  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 103)
  mac_next = 0u;
  // 0x3C40  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 104)
  mac_next = 0u;
  // 0x3C48  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 105)
  mac_next = 0u;
  // 0x3C50  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 106)
  mac_next = 0u;
  // 0x3C58  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 107)
  mac_next = 0u;
  // 0x3C60  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 108)
  mac_next = 0u;
  // 0x3C68  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 109)
  mac_next = 0u;
  // 0x3C70  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 110)
  mac_next = 0u;
  // 0x3C78  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 111)
  mac_next = 0u;
  // 0x3C80  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 112)
  mac_next = 0u;
  // 0x3C88  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 113)
  mac_next = 0u;
  // 0x3C90  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 114)
  mac_next = 0u;
  // 0x3C98  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 115)
  mac_next = 0u;
  // 0x3CA0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 116)
  mac_next = 0u;
  // 0x3CA8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 117)
  mac_next = 0u;
  // 0x3CB0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 118)
  mac_next = 0u;
  // 0x3CB8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 119)
  mac_next = 0u;
  // 0x3CC0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 120)
  mac_next = 0u;
  // 0x3CC8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 121)
  mac_next = 0u;
  // 0x3CD0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 122)
  mac_next = 0u;
  // 0x3CD8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 123)
  mac_next = 0u;
  // 0x3CE0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 124)
  mac_next = 0u;
  // 0x3CE8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 125)
  mac_next = 0u;
  // 0x3CF0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 126)
  mac_next = 0u;
  // 0x3CF8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 127)
  mac_next = 0u;
  // 0x3D00  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 128)
  mac_next = 0u;
  // 0x3D08  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 129)
  mac_next = 0u;
  // 0x3D10  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 130)
  mac_next = 0u;
  // 0x3D18  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 131)
  mac_next = 0u;
  // 0x3D20  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 132)
  mac_next = 0u;
  // 0x3D28  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 133)
  mac_next = 0u;
  // 0x3D30  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 134)
  mac_next = 0u;
  // 0x3D38  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 135)
  mac_next = 0u;
  // 0x3D40  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 136)
  mac_next = 0u;
  // 0x3D48  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 137)
  mac_next = 0u;
  // 0x3D50  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 138)
  mac_next = 0u;
  // 0x3D58  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 139)
  mac_next = 0u;
  // 0x3D60  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 140)
  mac_next = 0u;
  // 0x3D68  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 141)
  mac_next = 0u;
  // 0x3D70  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 142)
  mac_next = 0u;
  // 0x3D78  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 143)
  mac_next = 0u;
  // 0x3D80  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 144)
  mac_next = 0u;
  // 0x3D88  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 145)
  mac_next = 0u;
  // 0x3D90  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 146)
  mac_next = 0u;
  // 0x3D98  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 147)
  mac_next = 0u;
  // 0x3DA0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 148)
  mac_next = 0u;
  // 0x3DA8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 149)
  mac_next = 0u;
  // 0x3DB0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 150)
  mac_next = 0u;
  // 0x3DB8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 151)
  mac_next = 0u;
  // 0x3DC0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 152)
  mac_next = 0u;
  // 0x3DC8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 153)
  mac_next = 0u;
  // 0x3DD0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 154)
  mac_next = 0u;
  // 0x3DD8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 155)
  mac_next = 0u;
  // 0x3DE0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 156)
  mac_next = 0u;
  // 0x3DE8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 157)
  mac_next = 0u;
  // 0x3DF0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 158)
  mac_next = 0u;
  // 0x3DF8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 159)
  mac_next = 0u;
  // 0x3E00  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 160)
  mac_next = 0u;
  // 0x3E08  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 161)
  mac_next = 0u;
  // 0x3E10  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 162)
  mac_next = 0u;
  // 0x3E18  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 163)
  mac_next = 0u;
  // 0x3E20  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 164)
  mac_next = 0u;
  // 0x3E28  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 165)
  mac_next = 0u;
  // 0x3E30  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 166)
  mac_next = 0u;
  // 0x3E38  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 167)
  mac_next = 0u;
  // 0x3E40  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 168)
  mac_next = 0u;
  // 0x3E48  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 169)
  mac_next = 0u;
  // 0x3E50  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 170)
  mac_next = 0u;
  // 0x3E58  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 171)
  mac_next = 0u;
  // 0x3E60  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 172)
  mac_next = 0u;
  // 0x3E68  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 173)
  mac_next = 0u;
  // 0x3E70  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 174)
  mac_next = 0u;
  // 0x3E78  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 175)
  mac_next = 0u;
  // 0x3E80  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 176)
  mac_next = 0u;
  // 0x3E88  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 177)
  mac_next = 0u;
  // 0x3E90  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 178)
  mac_next = 0u;
  // 0x3E98  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 179)
  mac_next = 0u;
  // 0x3EA0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 180)
  mac_next = 0u;
  // 0x3EA8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 181)
  mac_next = 0u;
  // 0x3EB0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 182)
  mac_next = 0u;
  // 0x3EB8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 183)
  mac_next = 0u;
  // 0x3EC0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 184)
  mac_next = 0u;
  // 0x3EC8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 185)
  mac_next = 0u;
  // 0x3ED0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 186)
  mac_next = 0u;
  // 0x3ED8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 187)
  mac_next = 0u;
  // 0x3EE0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 188)
  mac_next = 0u;
  // 0x3EE8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 189)
  mac_next = 0u;
  // 0x3EF0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 190)
  mac_next = 0u;
  // 0x3EF8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 191)
  mac_next = 0u;
  // 0x3F00  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 192)
  mac_next = 0u;
  // 0x3F08  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 193)
  mac_next = 0u;
  // 0x3F10  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 194)
  mac_next = 0u;
  // 0x3F18  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 195)
  mac_next = 0u;
  // 0x3F20  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 196)
  mac_next = 0u;
  // 0x3F28  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 197)
  mac_next = 0u;
  // 0x3F30  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 198)
  mac_next = 0u;
  // 0x3F38  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 199)
  mac_next = 0u;
  // 0x3F40  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 200)
  mac_next = 0u;
  // 0x3F48  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 201)
  mac_next = 0u;
  // 0x3F50  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 202)
  mac_next = 0u;
  // 0x3F58  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 203)
  mac_next = 0u;
  // 0x3F60  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 204)
  mac_next = 0u;
  // 0x3F68  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 205)
  mac_next = 0u;
  // 0x3F70  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 206)
  mac_next = 0u;
  // 0x3F78  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 207)
  mac_next = 0u;
  // 0x3F80  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 208)
  mac_next = 0u;
  // 0x3F88  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 209)
  mac_next = 0u;
  // 0x3F90  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 210)
  mac_next = 0u;
  // 0x3F98  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 211)
  mac_next = 0u;
  // 0x3FA0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 212)
  mac_next = 0u;
  // 0x3FA8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 213)
  mac_next = 0u;
  // 0x3FB0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 214)
  mac_next = 0u;
  // 0x3FB8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 215)
  mac_next = 0u;
  // 0x3FC0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 216)
  mac_next = 0u;
  // 0x3FC8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 217)
  mac_next = 0u;
  // 0x3FD0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 218)
  mac_next = 0u;
  // 0x3FD8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 219)
  mac_next = 0u;
  // 0x3FE0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 220)
  mac_next = 0u;
  // 0x3FE8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 221)
  mac_next = 0u;
  // 0x3FF0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 222)
  mac_next = 0u;
  // 0x3FF8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 223)
  mac_next = 0u;
  if (cycles + 295 > limit) {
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
    Store(vu.regs.vf[27], vf27);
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
    DrainRing(vu);
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    LandMac(vu, mac_next, vu.status_next);
    vu.ring_head = (vu.ring_head + 224u) & 7;
    vu.cycle = t0 + 224;
    rs.pc = 0x0000;
    rs.cycles = cycles + 224;
    return;
  }
  // 0x0000  SUB.xyzw vf19, vf00, vf00 | LQ.xyzw vf01, 0(vi00)  (t0 + 224)
  const V lq_0000 = LoadQuad(data, 0u);
  const V r_0000 = Sub(Vf00(), Vf00());
  vf19 = Blend<15>(vf19, r_0000);
  mac_next = Mac<15>(r_0000);
  macs |= mac_next;
  vf1 = Blend<15>(vf1, lq_0000);
  // 0x0008  SUB.xyzw vf18, vf00, vf00 | LQ.xyzw vf05, 4(vi00)  (t0 + 225)
  const V lq_0008 = LoadQuad(data, 4u);
  const V r_0008 = Sub(Vf00(), Vf00());
  vf18 = Blend<15>(vf18, r_0008);
  mac_next = Mac<15>(r_0008);
  macs |= mac_next;
  vf5 = Blend<15>(vf5, lq_0008);
  // 0x0010  SUB.xyzw vf17, vf00, vf00 | LQ.xyzw vf02, 1(vi00)  (t0 + 226)
  const V lq_0010 = LoadQuad(data, 1u);
  const V r_0010 = Sub(Vf00(), Vf00());
  vf17 = Blend<15>(vf17, r_0010);
  mac_next = Mac<15>(r_0010);
  macs |= mac_next;
  vf2 = Blend<15>(vf2, lq_0010);
  // 0x0018  SUB.xyzw vf24, vf00, vf00 | LQ.xyzw vf03, 2(vi00)  (t0 + 227)
  const V lq_0018 = LoadQuad(data, 2u);
  const V r_0018 = Sub(Vf00(), Vf00());
  vf24 = Blend<15>(vf24, r_0018);
  mac_next = Mac<15>(r_0018);
  macs |= mac_next;
  vf3 = Blend<15>(vf3, lq_0018);
  // 0x0020  NOP | LQ.xyzw vf04, 3(vi00)  (t0 + 228)
  const V lq_0020 = LoadQuad(data, 3u);
  vf4 = Blend<15>(vf4, lq_0020);
  // 0x0028  MULAx.xyzw ACC, vf01, vf05x | LQ.xyzw vf06, 5(vi00)  (t0 + 229)
  const V lq_0028 = LoadQuad(data, 5u);
  const V r_0028 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf5)));
  acc = Blend<15>(acc, r_0028);
  mac_next = Mac<15>(r_0028);
  macs |= mac_next;
  vf6 = Blend<15>(vf6, lq_0028);
  // 0x0030  MADDAy.xyzw ACC, vf02, vf05y | LQ.xyzw vf07, 6(vi00)  (t0 + 230)
  const V lq_0030 = LoadQuad(data, 6u);
  const V r_0030 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf5)));
  acc = Blend<15>(acc, r_0030);
  mac_next = Mac<15>(r_0030);
  macs |= mac_next;
  vf7 = Blend<15>(vf7, lq_0030);
  // 0x0038  MADDAz.xyzw ACC, vf03, vf05z | LQ.xyzw vf08, 7(vi00)  (t0 + 231)
  const V lq_0038 = LoadQuad(data, 7u);
  const V r_0038 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf5)));
  acc = Blend<15>(acc, r_0038);
  mac_next = Mac<15>(r_0038);
  macs |= mac_next;
  vf8 = Blend<15>(vf8, lq_0038);
  // 0x0040  MADDw.xyzw vf09, vf04, vf05w | IADDIU vi03, vi00, 0x8  (t0 + 232)
  vi3 = (0u + 0x8u) & 0xFFFFu;
  const V r_0040 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf5)));
  vf9 = Blend<15>(vf9, r_0040);
  mac_next = Mac<15>(r_0040);
  macs |= mac_next;
  // 0x0048  MULAx.xyzw ACC, vf01, vf06x | IADDIU vi01, vi00, 0x8  (t0 + 233)
  vi1 = (0u + 0x8u) & 0xFFFFu;
  const V r_0048 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf6)));
  acc = Blend<15>(acc, r_0048);
  mac_next = Mac<15>(r_0048);
  macs |= mac_next;
  // 0x0050  MADDAy.xyzw ACC, vf02, vf06y | IADDIU vi02, vi00, 0xC  (t0 + 234)
  vi2 = (0u + 0xCu) & 0xFFFFu;
  const V r_0050 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf6)));
  acc = Blend<15>(acc, r_0050);
  mac_next = Mac<15>(r_0050);
  macs |= mac_next;
  // 0x0058  MADDAz.xyzw ACC, vf03, vf06z | IADDIU vi14, vi00, 0x15  (t0 + 235)
  vi14 = (0u + 0x15u) & 0xFFFFu;
  const V r_0058 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf6)));
  acc = Blend<15>(acc, r_0058);
  mac_next = Mac<15>(r_0058);
  macs |= mac_next;
  // 0x0060  MADDw.xyzw vf10, vf04, vf06w | SQI.xyzw vf09, (vi03++)  (t0 + 236)
  StoreQuad(data, (vi3 & 1023u), vf9);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_0060 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf6)));
  vf10 = Blend<15>(vf10, r_0060);
  mac_next = Mac<15>(r_0060);
  macs |= mac_next;
  // 0x0068  MULAx.xyzw ACC, vf01, vf07x | XGKICK vi14  (t0 + 237)
  vu.Kick(vi14);
  const V r_0068 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf7)));
  acc = Blend<15>(acc, r_0068);
  mac_next = Mac<15>(r_0068);
  macs |= mac_next;
  // 0x0070  MADDAy.xyzw ACC, vf02, vf07y | NOP  (t0 + 238)
  const V r_0070 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf7)));
  acc = Blend<15>(acc, r_0070);
  mac_next = Mac<15>(r_0070);
  macs |= mac_next;
  // 0x0078  MADDAz.xyzw ACC, vf03, vf07z | NOP  (t0 + 239)
  const V r_0078 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf7)));
  acc = Blend<15>(acc, r_0078);
  mac_next = Mac<15>(r_0078);
  macs |= mac_next;
  // 0x0080  MADDw.xyzw vf11, vf04, vf07w | SQI.xyzw vf10, (vi03++)  (t0 + 240)
  StoreQuad(data, (vi3 & 1023u), vf10);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_0080 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf7)));
  vf11 = Blend<15>(vf11, r_0080);
  mac_next = Mac<15>(r_0080);
  macs |= mac_next;
  // 0x0088  MULAx.xyzw ACC, vf01, vf08x | LOI 2047.0  (t0 + 241)
  const V r_0088 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf8)));
  acc = Blend<15>(acc, r_0088);
  mac_next = Mac<15>(r_0088);
  macs |= mac_next;
  i_reg = 0x44FFE000u;
  // 0x0090  MADDAy.xyzw ACC, vf02, vf08y | NOP  (t0 + 242)
  const V r_0090 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf8)));
  acc = Blend<15>(acc, r_0090);
  mac_next = Mac<15>(r_0090);
  macs |= mac_next;
  // 0x0098  MADDAz.xyzw ACC, vf03, vf08z | NOP  (t0 + 243)
  const V r_0098 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf8)));
  acc = Blend<15>(acc, r_0098);
  mac_next = Mac<15>(r_0098);
  macs |= mac_next;
  // 0x00A0  MADDw.xyzw vf12, vf04, vf08w | SQI.xyzw vf11, (vi03++)  (t0 + 244)
  StoreQuad(data, (vi3 & 1023u), vf11);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_00A0 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf8)));
  vf12 = Blend<15>(vf12, r_00A0);
  mac_next = Mac<15>(r_00A0);
  macs |= mac_next;
  // 0x00A8  ADDi.w vf18, vf18, I | NOP  (t0 + 245)
  const V r_00A8 = Add(vf18, Splat(0x44FFE000u));
  vf18 = Blend<1>(vf18, r_00A8);
  mac_next = Mac<1>(r_00A8);
  macs |= mac_next;
  // 0x00B0  NOP | NOP  (t0 + 246)
  // 0x00B8  NOP | NOP  (t0 + 247)
  // 0x00C0  NOP | SQI.xyzw vf12, (vi03++)  (t0 + 248)
  StoreQuad(data, (vi3 & 1023u), vf12);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x00C8  NOP | IADDIU vi03, vi00, 0x10  (t0 + 249)
  vi3 = (0u + 0x10u) & 0xFFFFu;
  // 0x00D0  NOP | LOI 255.0  (t0 + 250)
  i_reg = 0x437F0000u;
  // 0x00D8  NOP | LQI.xyzw vf01, (vi01++)  (t0 + 251)
  const V lq_00D8 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf1 = Blend<15>(vf1, lq_00D8);
  // 0x00E0  NOP | LQI.xyzw vf02, (vi01++)  (t0 + 252)
  const V lq_00E0 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf2 = Blend<15>(vf2, lq_00E0);
  // 0x00E8  NOP | LQI.xyzw vf03, (vi01++)  (t0 + 253)
  const V lq_00E8 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf3 = Blend<15>(vf3, lq_00E8);
  // 0x00F0  NOP | LQI.xyzw vf04, (vi01++)  (t0 + 254)
  const V lq_00F0 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf4 = Blend<15>(vf4, lq_00F0);
  // 0x00F8  NOP | LQI.xyzw vf08, (vi03++)  (t0 + 255)
  const V lq_00F8 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  vf8 = Blend<15>(vf8, lq_00F8);
  // 0x0100  ADDi.xyzw vf19, vf19, I | LQI.xyzw vf09, (vi03++)  (t0 + 256)
  const V lq_0100 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_0100 = Add(vf19, Splat(0x437F0000u));
  vf19 = Blend<15>(vf19, r_0100);
  mac_next = Mac<15>(r_0100);
  macs |= mac_next;
  vf9 = Blend<15>(vf9, lq_0100);
  // 0x0108  NOP | LQI.xyzw vf10, (vi03++)  (t0 + 257)
  const V lq_0108 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  vf10 = Blend<15>(vf10, lq_0108);
  // 0x0110  NOP | LOI 16777216.0  (t0 + 258)
  i_reg = 0x4B800000u;
  // 0x0118  ADDi.w vf17, vf17, I | LOI 2048.0  (t0 + 259)
  const V r_0118 = Add(vf17, Splat(0x4B800000u));
  vf17 = Blend<1>(vf17, r_0118);
  mac_next = Mac<1>(r_0118);
  macs |= mac_next;
  i_reg = 0x45000000u;
  // 0x0120  ADDi.xy vf18, vf18, I | LQI.xyzw vf11, (vi03++)  (t0 + 260)
  const V lq_0120 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_0120 = Add(vf18, Splat(0x45000000u));
  vf18 = Blend<12>(vf18, r_0120);
  mac_next = Mac<12>(r_0120);
  macs |= mac_next;
  vf11 = Blend<15>(vf11, lq_0120);
  // 0x0128  NOP | XTOP vi05  (t0 + 261)
  vi5 = (vu.top) & 0xFFFFu;
  // 0x0130  NOP | LQ.xyzw vf25, 1(vi05)  (t0 + 262)
  const V lq_0130 = LoadQuad(data, ((vi5 + 1u) & 1023u));
  vf25 = Blend<15>(vf25, lq_0130);
  // 0x0138  NOP | IADDIU vi07, vi05, 0x1  (t0 + 263)
  vi7 = (vi5 + 0x1u) & 0xFFFFu;
  // 0x0140  NOP | ILW.x vi02, 0(vi05)  (t0 + 264)
  vi2 = (LoadWord(data, (vi5 & 1023u), 0)) & 0xFFFFu;
  // 0x0148  NOP | IADDIU vi08, vi07, 0x1  (t0 + 265)
  vi8 = (vi7 + 0x1u) & 0xFFFFu;
  // 0x0150  MULAx.xyzw ACC, vf01, vf25x | LQ.xyzw vf26, 1(vi07)  (t0 + 266)
  const V lq_0150 = LoadQuad(data, ((vi7 + 1u) & 1023u));
  const V r_0150 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_0150);
  mac_next = Mac<15>(r_0150);
  macs |= mac_next;
  vf26 = Blend<15>(vf26, lq_0150);
  // 0x0158  MADDAy.xyzw ACC, vf02, vf25y | IADDIU vi03, vi00, 0x7FFF  (t0 + 267)
  vi3 = (0u + 0x7FFFu) & 0xFFFFu;
  const V r_0158 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_0158);
  mac_next = Mac<15>(r_0158);
  macs |= mac_next;
  // 0x0160  MADDAz.xyzw ACC, vf03, vf25z | IAND vi11, vi02, vi03  (t0 + 268)
  vi11 = (vi2 & vi3) & 0xFFFFu;
  const V r_0160 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_0160);
  mac_next = Mac<15>(r_0160);
  macs |= mac_next;
  // 0x0168  MADDw.xyzw vf31, vf04, vf25w | IADDIU vi03, vi03, 0x1  (t0 + 269)
  vi3 = (vi3 + 0x1u) & 0xFFFFu;
  const V r_0168 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_0168);
  mac_next = Mac<15>(r_0168);
  macs |= mac_next;
  // 0x0170  NOP | ILW.w vi10, 0(vi05)  (t0 + 270)
  vi10 = (LoadWord(data, (vi5 & 1023u), 3)) & 0xFFFFu;
  // 0x0178  MULAx.xyzw ACC, vf05, vf26x | IADDIU vi12, vi05, 0x104  (t0 + 271)
  vi12 = (vi5 + 0x104u) & 0xFFFFu;
  const V r_0178 = Mul(Clamp(vf5), Broadcast<0>(Clamp(vf26)));
  acc = Blend<15>(acc, r_0178);
  mac_next = Mac<15>(r_0178);
  macs |= mac_next;
  // 0x0180  MADDAy.xyzw ACC, vf06, vf26y | IADD vi06, vi00, vi00  (t0 + 272)
  vi6 = (0u + 0u) & 0xFFFFu;
  const V r_0180 = Madd(acc, Clamp(vf6), Broadcast<1>(Clamp(vf26)));
  acc = Blend<15>(acc, r_0180);
  mac_next = Mac<15>(r_0180);
  macs |= mac_next;
  const u64 t1 = std::max({t0 + 273, (vu.q_pending ? vu.q_due : 0)});
  // 0x0188  MADDz.xyzw vf22, vf07, vf26z | DIV Q, vf00w, vf31w  (t1)
  LandQp(vu, t1);
  q = vu.regs.vi[lifted::kVuQ];
  const u32 qn_0188 = Divide(0x3F800000u, LaneOf(vf31, 3));
  const V r_0188 = Madd(acc, Clamp(vf7), Broadcast<2>(Clamp(vf26)));
  vf22 = Blend<15>(vf22, r_0188);
  mac_next = Mac<15>(r_0188);
  macs |= mac_next;
  // 0x0190  NOP | IADDIU vi07, vi07, 0x4  (t1 + 1)
  vi7 = (vi7 + 0x4u) & 0xFFFFu;
  // 0x0198  NOP | FCSET 0x000000  (t1 + 2)
  DrainRing(vu);
  clip_next = 0x000000u;
  // 0x01A0  NOP | LQ.xyzw vf27, -2(vi07)  (t1 + 3)
  const V lq_01A0 = LoadQuad(data, ((vi7 - 2u) & 1023u));
  vf27 = Blend<15>(vf27, lq_01A0);
  // 0x01A8  MAX.xyzw vf22, vf22, vf24 | LQ.xyzw vf28, -1(vi07)  (t1 + 4)
  const V lq_01A8 = LoadQuad(data, ((vi7 - 1u) & 1023u));
  vf22 = Blend<15>(vf22, Max(vf22, vf24));
  vf28 = Blend<15>(vf28, lq_01A8);
  // 0x01B0  NOP | LQ.xyzw vf25, 0(vi07)  (t1 + 5)
  const V lq_01B0 = LoadQuad(data, (vi7 & 1023u));
  vf25 = Blend<15>(vf25, lq_01B0);
  // 0x01B8  NOP | LQ.xyzw vf26, 1(vi07)  (t1 + 6)
  const V lq_01B8 = LoadQuad(data, ((vi7 + 1u) & 1023u));
  vf26 = Blend<15>(vf26, lq_01B8);
  // 0x01C0  MULq.xyz vf30, vf31, Q | ISUBIU vi11, vi11, 0x2  (t1 + 7)
  vi11 = (vi11 - 0x2u) & 0xFFFFu;
  q = qn_0188;
  const V r_01C0 = Mul(vf31, Splat(q));
  vf30 = Blend<14>(vf30, r_01C0);
  mac_next = Mac<14>(r_01C0);
  macs |= mac_next;
  // 0x01C8  NOP | IADD vi08, vi00, vi00  (t1 + 8)
  vi8 = (0u + 0u) & 0xFFFFu;
  // 0x01D0  NOP | IADD vi09, vi00, vi00  (t1 + 9)
  vi9 = (0u + 0u) & 0xFFFFu;
  // 0x01D8  NOP | IADD vi01, vi00, vi00  (t1 + 10)
  vi1 = (0u + 0u) & 0xFFFFu;
  // 0x01E0  SUB.xyz vf30, vf30, vf18 | IADD vi13, vi11, vi00  (t1 + 11)
  vi13 = (vi11 + 0u) & 0xFFFFu;
  const V r_01E0 = Sub(vf30, vf18);
  vf30 = Blend<14>(vf30, r_01E0);
  mac_next = Mac<14>(r_01E0);
  macs |= mac_next;
  // 0x01E8  NOP | LQ.xyzw vf12, 20(vi01)  (t1 + 12)
  const V lq_01E8 = LoadQuad(data, ((vi1 + 20u) & 1023u));
  vf12 = Blend<15>(vf12, lq_01E8);
  // 0x01F0  NOP | IADDIU vi13, vi13, 0x2  (t1 + 13)
  vi13 = (vi13 + 0x2u) & 0xFFFFu;
  // 0x01F8  NOP | NOP  (t1 + 14)
  // 0x0200  CLIPw.xyz vf30, vf18w | NOP  (t1 + 15)
  clip_next = ClipNext(clip_next, Clip(vf30, vf18));
  // 0x0208  CLIPw.xyz vf30, vf24w | NOP  (t1 + 16)
  clip_next = ClipNext(clip_next, Clip(vf30, vf24));
  const u32 c_0208 = clip_next;
  // 0x0210  NOP | NOP  (t1 + 17)
  // 0x0218  NOP | NOP  (t1 + 18)
  // 0x0220  NOP | LOI 1.0  (t1 + 19)
  i_reg = 0x3F800000u;
  // 0x0228  NOP | FCAND vi01, 0x0003E0  (t1 + 20)
  vi1 = (c_0208 & 0x0003E0u) != 0 ? 1u : 0u;
  // 0x0230  NOP | IAND vi10, vi01, vi10  (t1 + 21)
  vi10 = (vi1 & vi10) & 0xFFFFu;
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
  Store(vu.regs.vf[27], vf27);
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
  vu.q_next = qn_0188;
  vu.q_due = t1 + 7;
  vu.regs.vi[lifted::kVuQ] = q;
  vu.next_landing = NextLanding(vu);
  vu.ready[1][0] = t0 + 255;
  vu.ready[1][1] = t0 + 255;
  vu.ready[1][2] = t0 + 255;
  vu.ready[1][3] = t0 + 255;
  vu.ready[2][0] = t0 + 256;
  vu.ready[2][1] = t0 + 256;
  vu.ready[2][2] = t0 + 256;
  vu.ready[2][3] = t0 + 256;
  vu.ready[3][0] = t0 + 257;
  vu.ready[3][1] = t0 + 257;
  vu.ready[3][2] = t0 + 257;
  vu.ready[3][3] = t0 + 257;
  vu.ready[4][0] = t0 + 258;
  vu.ready[4][1] = t0 + 258;
  vu.ready[4][2] = t0 + 258;
  vu.ready[4][3] = t0 + 258;
  vu.ready[5][0] = t0 + 229;
  vu.ready[5][1] = t0 + 229;
  vu.ready[5][2] = t0 + 229;
  vu.ready[5][3] = t0 + 229;
  vu.ready[6][0] = t0 + 233;
  vu.ready[6][1] = t0 + 233;
  vu.ready[6][2] = t0 + 233;
  vu.ready[6][3] = t0 + 233;
  vu.ready[7][0] = t0 + 234;
  vu.ready[7][1] = t0 + 234;
  vu.ready[7][2] = t0 + 234;
  vu.ready[7][3] = t0 + 234;
  vu.ready[8][0] = t0 + 259;
  vu.ready[8][1] = t0 + 259;
  vu.ready[8][2] = t0 + 259;
  vu.ready[8][3] = t0 + 259;
  vu.ready[9][0] = t0 + 260;
  vu.ready[9][1] = t0 + 260;
  vu.ready[9][2] = t0 + 260;
  vu.ready[9][3] = t0 + 260;
  vu.ready[10][0] = t0 + 261;
  vu.ready[10][1] = t0 + 261;
  vu.ready[10][2] = t0 + 261;
  vu.ready[10][3] = t0 + 261;
  vu.ready[11][0] = t0 + 264;
  vu.ready[11][1] = t0 + 264;
  vu.ready[11][2] = t0 + 264;
  vu.ready[11][3] = t0 + 264;
  vu.ready[12][0] = t1 + 16;
  vu.ready[12][1] = t1 + 16;
  vu.ready[12][2] = t1 + 16;
  vu.ready[12][3] = t1 + 16;
  vu.ready[17][0] = t0 + 230;
  vu.ready[17][1] = t0 + 230;
  vu.ready[17][2] = t0 + 230;
  vu.ready[17][3] = t0 + 263;
  vu.ready[18][0] = t0 + 264;
  vu.ready[18][1] = t0 + 264;
  vu.ready[18][2] = t0 + 229;
  vu.ready[18][3] = t0 + 249;
  vu.ready[19][0] = t0 + 260;
  vu.ready[19][1] = t0 + 260;
  vu.ready[19][2] = t0 + 260;
  vu.ready[19][3] = t0 + 260;
  vu.ready[22][0] = t1 + 8;
  vu.ready[22][1] = t1 + 8;
  vu.ready[22][2] = t1 + 8;
  vu.ready[22][3] = t1 + 8;
  vu.ready[24][0] = t0 + 231;
  vu.ready[24][1] = t0 + 231;
  vu.ready[24][2] = t0 + 231;
  vu.ready[24][3] = t0 + 231;
  vu.ready[25][0] = t1 + 9;
  vu.ready[25][1] = t1 + 9;
  vu.ready[25][2] = t1 + 9;
  vu.ready[25][3] = t1 + 9;
  vu.ready[26][0] = t1 + 10;
  vu.ready[26][1] = t1 + 10;
  vu.ready[26][2] = t1 + 10;
  vu.ready[26][3] = t1 + 10;
  vu.ready[27][0] = t1 + 7;
  vu.ready[27][1] = t1 + 7;
  vu.ready[27][2] = t1 + 7;
  vu.ready[27][3] = t1 + 7;
  vu.ready[28][0] = t1 + 8;
  vu.ready[28][1] = t1 + 8;
  vu.ready[28][2] = t1 + 8;
  vu.ready[28][3] = t1 + 8;
  vu.ready[30][0] = t1 + 15;
  vu.ready[30][1] = t1 + 15;
  vu.ready[30][2] = t1 + 15;
  vu.ready[31][0] = t0 + 273;
  vu.ready[31][1] = t0 + 273;
  vu.ready[31][2] = t0 + 273;
  vu.ready[31][3] = t0 + 273;
  vu.mac_next = mac_next;
  vu.status_next = StatusAfter(status0, macs, mac_next);
  LandMac(vu, mac_next, vu.status_next);
  vu.clip_next = clip_next;
  vu.clip = clip_next;
  vu.ring_head = (vu.ring_head + 259u) & 7;
  vu.cycle = t1 + 22;
  rs.pc = 0x0238;
  rs.cycles = cycles + 295;
  return Vu1Program18Block0238E0(vu, rs, limit);
}

// 0x3900: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); carries 0x0000; cost 224.
void Vu1Program18Block3900Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 224 > limit) return;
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
  V vf27 = Load(vu.regs.vf[27]);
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
  // 0x3900  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0)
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
    Store(vu.regs.vf[27], vf27);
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
    rs.pc = 0x3908;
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
    Store(vu.regs.vf[27], vf27);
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
  // 0x3908  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 1)
  // 0x3910  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 2)
  // 0x3918  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 3)
  // 0x3920  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 4)
  // 0x3928  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 5)
  // 0x3930  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 6)
  // 0x3938  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 7)
  // 0x3940  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 8)
  // 0x3948  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 9)
  // 0x3950  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 10)
  // 0x3958  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 11)
  // 0x3960  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 12)
  // 0x3968  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 13)
  // 0x3970  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 14)
  // 0x3978  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 15)
  // 0x3980  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 16)
  // 0x3988  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 17)
  // 0x3990  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 18)
  // 0x3998  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 19)
  // 0x39A0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 20)
  // 0x39A8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 21)
  // 0x39B0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 22)
  // 0x39B8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 23)
  // 0x39C0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 24)
  // 0x39C8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 25)
  // 0x39D0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 26)
  // 0x39D8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 27)
  // 0x39E0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 28)
  // 0x39E8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 29)
  // 0x39F0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 30)
  // 0x39F8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 31)
  // 0x3A00  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 32)
  // 0x3A08  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 33)
  // 0x3A10  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 34)
  // 0x3A18  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 35)
  // 0x3A20  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 36)
  // 0x3A28  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 37)
  // 0x3A30  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 38)
  // 0x3A38  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 39)
  // 0x3A40  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 40)
  // 0x3A48  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 41)
  // 0x3A50  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 42)
  // 0x3A58  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 43)
  // 0x3A60  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 44)
  // 0x3A68  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 45)
  // 0x3A70  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 46)
  // 0x3A78  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 47)
  // 0x3A80  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 48)
  // 0x3A88  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 49)
  // 0x3A90  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 50)
  // 0x3A98  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 51)
  // 0x3AA0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 52)
  // 0x3AA8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 53)
  // 0x3AB0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 54)
  // 0x3AB8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 55)
  // 0x3AC0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 56)
  // 0x3AC8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 57)
  // 0x3AD0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 58)
  // 0x3AD8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 59)
  // 0x3AE0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 60)
  // 0x3AE8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 61)
  // 0x3AF0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 62)
  // 0x3AF8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 63)
  // 0x3B00  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 64)
  // 0x3B08  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 65)
  // 0x3B10  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 66)
  // 0x3B18  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 67)
  // 0x3B20  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 68)
  // 0x3B28  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 69)
  // 0x3B30  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 70)
  // 0x3B38  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 71)
  // 0x3B40  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 72)
  // 0x3B48  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 73)
  // 0x3B50  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 74)
  // 0x3B58  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 75)
  // 0x3B60  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 76)
  // 0x3B68  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 77)
  // 0x3B70  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 78)
  // 0x3B78  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 79)
  // 0x3B80  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 80)
  // 0x3B88  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 81)
  // 0x3B90  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 82)
  // 0x3B98  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 83)
  // 0x3BA0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 84)
  // 0x3BA8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 85)
  // 0x3BB0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 86)
  // 0x3BB8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 87)
  // 0x3BC0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 88)
  // 0x3BC8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 89)
  // 0x3BD0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 90)
  // 0x3BD8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 91)
  // 0x3BE0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 92)
  // 0x3BE8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 93)
  // 0x3BF0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 94)
  // 0x3BF8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 95)
  // 0x3C00  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 96)
  // 0x3C08  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 97)
  // 0x3C10  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 98)
  // 0x3C18  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 99)
  // 0x3C20  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 100)
  // 0x3C28  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 101)
  // 0x3C30  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 102)
  // 0x3C38  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 103)
  // 0x3C40  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 104)
  // 0x3C48  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 105)
  // 0x3C50  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 106)
  // 0x3C58  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 107)
  // 0x3C60  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 108)
  // 0x3C68  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 109)
  // 0x3C70  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 110)
  // 0x3C78  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 111)
  // 0x3C80  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 112)
  // 0x3C88  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 113)
  // 0x3C90  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 114)
  // 0x3C98  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 115)
  // 0x3CA0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 116)
  // 0x3CA8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 117)
  // 0x3CB0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 118)
  // 0x3CB8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 119)
  // 0x3CC0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 120)
  // 0x3CC8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 121)
  // 0x3CD0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 122)
  // 0x3CD8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 123)
  // 0x3CE0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 124)
  // 0x3CE8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 125)
  // 0x3CF0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 126)
  // 0x3CF8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 127)
  // 0x3D00  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 128)
  // 0x3D08  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 129)
  // 0x3D10  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 130)
  // 0x3D18  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 131)
  // 0x3D20  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 132)
  // 0x3D28  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 133)
  // 0x3D30  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 134)
  // 0x3D38  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 135)
  // 0x3D40  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 136)
  // 0x3D48  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 137)
  // 0x3D50  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 138)
  // 0x3D58  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 139)
  // 0x3D60  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 140)
  // 0x3D68  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 141)
  // 0x3D70  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 142)
  // 0x3D78  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 143)
  // 0x3D80  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 144)
  // 0x3D88  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 145)
  // 0x3D90  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 146)
  // 0x3D98  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 147)
  // 0x3DA0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 148)
  // 0x3DA8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 149)
  // 0x3DB0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 150)
  // 0x3DB8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 151)
  // 0x3DC0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 152)
  // 0x3DC8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 153)
  // 0x3DD0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 154)
  // 0x3DD8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 155)
  // 0x3DE0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 156)
  // 0x3DE8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 157)
  // 0x3DF0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 158)
  // 0x3DF8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 159)
  // 0x3E00  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 160)
  // 0x3E08  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 161)
  // 0x3E10  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 162)
  // 0x3E18  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 163)
  // 0x3E20  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 164)
  // 0x3E28  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 165)
  // 0x3E30  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 166)
  // 0x3E38  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 167)
  // 0x3E40  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 168)
  // 0x3E48  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 169)
  // 0x3E50  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 170)
  // 0x3E58  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 171)
  // 0x3E60  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 172)
  // 0x3E68  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 173)
  // 0x3E70  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 174)
  // 0x3E78  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 175)
  // 0x3E80  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 176)
  // 0x3E88  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 177)
  // 0x3E90  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 178)
  // 0x3E98  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 179)
  // 0x3EA0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 180)
  // 0x3EA8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 181)
  // 0x3EB0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 182)
  // 0x3EB8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 183)
  // 0x3EC0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 184)
  // 0x3EC8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 185)
  // 0x3ED0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 186)
  // 0x3ED8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 187)
  // 0x3EE0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 188)
  // 0x3EE8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 189)
  // 0x3EF0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 190)
  // 0x3EF8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 191)
  // 0x3F00  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 192)
  // 0x3F08  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 193)
  // 0x3F10  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 194)
  // 0x3F18  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 195)
  // 0x3F20  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 196)
  // 0x3F28  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 197)
  // 0x3F30  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 198)
  // 0x3F38  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 199)
  // 0x3F40  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 200)
  // 0x3F48  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 201)
  // 0x3F50  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 202)
  // 0x3F58  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 203)
  // 0x3F60  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 204)
  // 0x3F68  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 205)
  // 0x3F70  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 206)
  // 0x3F78  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 207)
  // 0x3F80  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 208)
  // 0x3F88  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 209)
  // 0x3F90  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 210)
  // 0x3F98  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 211)
  // 0x3FA0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 212)
  // 0x3FA8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 213)
  // 0x3FB0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 214)
  // 0x3FB8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 215)
  // 0x3FC0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 216)
  // 0x3FC8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 217)
  // 0x3FD0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 218)
  // 0x3FD8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 219)
  // 0x3FE0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 220)
  // 0x3FE8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 221)
  // 0x3FF0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 222)
  // 0x3FF8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 223)
  if (cycles + 295 > limit) {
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
    Store(vu.regs.vf[27], vf27);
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
    DrainRing(vu);
    vu.cycle = t0 + 224;
    rs.pc = 0x0000;
    rs.cycles = cycles + 224;
    return;
  }
  // 0x0000  SUB.xyzw vf19, vf00, vf00 | LQ.xyzw vf01, 0(vi00)  (t0 + 224)
  const V lq_0000 = LoadQuad(data, 0u);
  const V r_0000 = Sub(Vf00(), Vf00());
  vf19 = Blend<15>(vf19, r_0000);
  vf1 = Blend<15>(vf1, lq_0000);
  // 0x0008  SUB.xyzw vf18, vf00, vf00 | LQ.xyzw vf05, 4(vi00)  (t0 + 225)
  const V lq_0008 = LoadQuad(data, 4u);
  const V r_0008 = Sub(Vf00(), Vf00());
  vf18 = Blend<15>(vf18, r_0008);
  vf5 = Blend<15>(vf5, lq_0008);
  // 0x0010  SUB.xyzw vf17, vf00, vf00 | LQ.xyzw vf02, 1(vi00)  (t0 + 226)
  const V lq_0010 = LoadQuad(data, 1u);
  const V r_0010 = Sub(Vf00(), Vf00());
  vf17 = Blend<15>(vf17, r_0010);
  vf2 = Blend<15>(vf2, lq_0010);
  // 0x0018  SUB.xyzw vf24, vf00, vf00 | LQ.xyzw vf03, 2(vi00)  (t0 + 227)
  const V lq_0018 = LoadQuad(data, 2u);
  const V r_0018 = Sub(Vf00(), Vf00());
  vf24 = Blend<15>(vf24, r_0018);
  vf3 = Blend<15>(vf3, lq_0018);
  // 0x0020  NOP | LQ.xyzw vf04, 3(vi00)  (t0 + 228)
  const V lq_0020 = LoadQuad(data, 3u);
  vf4 = Blend<15>(vf4, lq_0020);
  // 0x0028  MULAx.xyzw ACC, vf01, vf05x | LQ.xyzw vf06, 5(vi00)  (t0 + 229)
  const V lq_0028 = LoadQuad(data, 5u);
  const V r_0028 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf5)));
  acc = Blend<15>(acc, r_0028);
  vf6 = Blend<15>(vf6, lq_0028);
  // 0x0030  MADDAy.xyzw ACC, vf02, vf05y | LQ.xyzw vf07, 6(vi00)  (t0 + 230)
  const V lq_0030 = LoadQuad(data, 6u);
  const V r_0030 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf5)));
  acc = Blend<15>(acc, r_0030);
  vf7 = Blend<15>(vf7, lq_0030);
  // 0x0038  MADDAz.xyzw ACC, vf03, vf05z | LQ.xyzw vf08, 7(vi00)  (t0 + 231)
  const V lq_0038 = LoadQuad(data, 7u);
  const V r_0038 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf5)));
  acc = Blend<15>(acc, r_0038);
  vf8 = Blend<15>(vf8, lq_0038);
  // 0x0040  MADDw.xyzw vf09, vf04, vf05w | IADDIU vi03, vi00, 0x8  (t0 + 232)
  vi3 = (0u + 0x8u) & 0xFFFFu;
  const V r_0040 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf5)));
  vf9 = Blend<15>(vf9, r_0040);
  // 0x0048  MULAx.xyzw ACC, vf01, vf06x | IADDIU vi01, vi00, 0x8  (t0 + 233)
  vi1 = (0u + 0x8u) & 0xFFFFu;
  const V r_0048 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf6)));
  acc = Blend<15>(acc, r_0048);
  // 0x0050  MADDAy.xyzw ACC, vf02, vf06y | IADDIU vi02, vi00, 0xC  (t0 + 234)
  vi2 = (0u + 0xCu) & 0xFFFFu;
  const V r_0050 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf6)));
  acc = Blend<15>(acc, r_0050);
  // 0x0058  MADDAz.xyzw ACC, vf03, vf06z | IADDIU vi14, vi00, 0x15  (t0 + 235)
  vi14 = (0u + 0x15u) & 0xFFFFu;
  const V r_0058 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf6)));
  acc = Blend<15>(acc, r_0058);
  // 0x0060  MADDw.xyzw vf10, vf04, vf06w | SQI.xyzw vf09, (vi03++)  (t0 + 236)
  StoreQuad(data, (vi3 & 1023u), vf9);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_0060 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf6)));
  vf10 = Blend<15>(vf10, r_0060);
  // 0x0068  MULAx.xyzw ACC, vf01, vf07x | XGKICK vi14  (t0 + 237)
  vu.Kick(vi14);
  const V r_0068 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf7)));
  acc = Blend<15>(acc, r_0068);
  // 0x0070  MADDAy.xyzw ACC, vf02, vf07y | NOP  (t0 + 238)
  const V r_0070 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf7)));
  acc = Blend<15>(acc, r_0070);
  // 0x0078  MADDAz.xyzw ACC, vf03, vf07z | NOP  (t0 + 239)
  const V r_0078 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf7)));
  acc = Blend<15>(acc, r_0078);
  // 0x0080  MADDw.xyzw vf11, vf04, vf07w | SQI.xyzw vf10, (vi03++)  (t0 + 240)
  StoreQuad(data, (vi3 & 1023u), vf10);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_0080 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf7)));
  vf11 = Blend<15>(vf11, r_0080);
  // 0x0088  MULAx.xyzw ACC, vf01, vf08x | LOI 2047.0  (t0 + 241)
  const V r_0088 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf8)));
  acc = Blend<15>(acc, r_0088);
  i_reg = 0x44FFE000u;
  // 0x0090  MADDAy.xyzw ACC, vf02, vf08y | NOP  (t0 + 242)
  const V r_0090 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf8)));
  acc = Blend<15>(acc, r_0090);
  // 0x0098  MADDAz.xyzw ACC, vf03, vf08z | NOP  (t0 + 243)
  const V r_0098 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf8)));
  acc = Blend<15>(acc, r_0098);
  // 0x00A0  MADDw.xyzw vf12, vf04, vf08w | SQI.xyzw vf11, (vi03++)  (t0 + 244)
  StoreQuad(data, (vi3 & 1023u), vf11);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_00A0 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf8)));
  vf12 = Blend<15>(vf12, r_00A0);
  // 0x00A8  ADDi.w vf18, vf18, I | NOP  (t0 + 245)
  const V r_00A8 = Add(vf18, Splat(0x44FFE000u));
  vf18 = Blend<1>(vf18, r_00A8);
  // 0x00B0  NOP | NOP  (t0 + 246)
  // 0x00B8  NOP | NOP  (t0 + 247)
  // 0x00C0  NOP | SQI.xyzw vf12, (vi03++)  (t0 + 248)
  StoreQuad(data, (vi3 & 1023u), vf12);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x00C8  NOP | IADDIU vi03, vi00, 0x10  (t0 + 249)
  vi3 = (0u + 0x10u) & 0xFFFFu;
  // 0x00D0  NOP | LOI 255.0  (t0 + 250)
  i_reg = 0x437F0000u;
  // 0x00D8  NOP | LQI.xyzw vf01, (vi01++)  (t0 + 251)
  const V lq_00D8 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf1 = Blend<15>(vf1, lq_00D8);
  // 0x00E0  NOP | LQI.xyzw vf02, (vi01++)  (t0 + 252)
  const V lq_00E0 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf2 = Blend<15>(vf2, lq_00E0);
  // 0x00E8  NOP | LQI.xyzw vf03, (vi01++)  (t0 + 253)
  const V lq_00E8 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf3 = Blend<15>(vf3, lq_00E8);
  // 0x00F0  NOP | LQI.xyzw vf04, (vi01++)  (t0 + 254)
  const V lq_00F0 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf4 = Blend<15>(vf4, lq_00F0);
  // 0x00F8  NOP | LQI.xyzw vf08, (vi03++)  (t0 + 255)
  const V lq_00F8 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  vf8 = Blend<15>(vf8, lq_00F8);
  // 0x0100  ADDi.xyzw vf19, vf19, I | LQI.xyzw vf09, (vi03++)  (t0 + 256)
  const V lq_0100 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_0100 = Add(vf19, Splat(0x437F0000u));
  vf19 = Blend<15>(vf19, r_0100);
  vf9 = Blend<15>(vf9, lq_0100);
  // 0x0108  NOP | LQI.xyzw vf10, (vi03++)  (t0 + 257)
  const V lq_0108 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  vf10 = Blend<15>(vf10, lq_0108);
  // 0x0110  NOP | LOI 16777216.0  (t0 + 258)
  i_reg = 0x4B800000u;
  // 0x0118  ADDi.w vf17, vf17, I | LOI 2048.0  (t0 + 259)
  const V r_0118 = Add(vf17, Splat(0x4B800000u));
  vf17 = Blend<1>(vf17, r_0118);
  i_reg = 0x45000000u;
  // 0x0120  ADDi.xy vf18, vf18, I | LQI.xyzw vf11, (vi03++)  (t0 + 260)
  const V lq_0120 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_0120 = Add(vf18, Splat(0x45000000u));
  vf18 = Blend<12>(vf18, r_0120);
  vf11 = Blend<15>(vf11, lq_0120);
  // 0x0128  NOP | XTOP vi05  (t0 + 261)
  vi5 = (vu.top) & 0xFFFFu;
  // 0x0130  NOP | LQ.xyzw vf25, 1(vi05)  (t0 + 262)
  const V lq_0130 = LoadQuad(data, ((vi5 + 1u) & 1023u));
  vf25 = Blend<15>(vf25, lq_0130);
  // 0x0138  NOP | IADDIU vi07, vi05, 0x1  (t0 + 263)
  vi7 = (vi5 + 0x1u) & 0xFFFFu;
  // 0x0140  NOP | ILW.x vi02, 0(vi05)  (t0 + 264)
  vi2 = (LoadWord(data, (vi5 & 1023u), 0)) & 0xFFFFu;
  // 0x0148  NOP | IADDIU vi08, vi07, 0x1  (t0 + 265)
  vi8 = (vi7 + 0x1u) & 0xFFFFu;
  // 0x0150  MULAx.xyzw ACC, vf01, vf25x | LQ.xyzw vf26, 1(vi07)  (t0 + 266)
  const V lq_0150 = LoadQuad(data, ((vi7 + 1u) & 1023u));
  const V r_0150 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_0150);
  vf26 = Blend<15>(vf26, lq_0150);
  // 0x0158  MADDAy.xyzw ACC, vf02, vf25y | IADDIU vi03, vi00, 0x7FFF  (t0 + 267)
  vi3 = (0u + 0x7FFFu) & 0xFFFFu;
  const V r_0158 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_0158);
  // 0x0160  MADDAz.xyzw ACC, vf03, vf25z | IAND vi11, vi02, vi03  (t0 + 268)
  vi11 = (vi2 & vi3) & 0xFFFFu;
  const V r_0160 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_0160);
  // 0x0168  MADDw.xyzw vf31, vf04, vf25w | IADDIU vi03, vi03, 0x1  (t0 + 269)
  vi3 = (vi3 + 0x1u) & 0xFFFFu;
  const V r_0168 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_0168);
  // 0x0170  NOP | ILW.w vi10, 0(vi05)  (t0 + 270)
  vi10 = (LoadWord(data, (vi5 & 1023u), 3)) & 0xFFFFu;
  // 0x0178  MULAx.xyzw ACC, vf05, vf26x | IADDIU vi12, vi05, 0x104  (t0 + 271)
  vi12 = (vi5 + 0x104u) & 0xFFFFu;
  const V r_0178 = Mul(Clamp(vf5), Broadcast<0>(Clamp(vf26)));
  acc = Blend<15>(acc, r_0178);
  // 0x0180  MADDAy.xyzw ACC, vf06, vf26y | IADD vi06, vi00, vi00  (t0 + 272)
  vi6 = (0u + 0u) & 0xFFFFu;
  const V r_0180 = Madd(acc, Clamp(vf6), Broadcast<1>(Clamp(vf26)));
  acc = Blend<15>(acc, r_0180);
  const u64 t1 = std::max({t0 + 273, (vu.q_pending ? vu.q_due : 0)});
  // 0x0188  MADDz.xyzw vf22, vf07, vf26z | DIV Q, vf00w, vf31w  (t1)
  LandQp(vu, t1);
  q = vu.regs.vi[lifted::kVuQ];
  const u32 qn_0188 = Divide(0x3F800000u, LaneOf(vf31, 3));
  const V r_0188 = Madd(acc, Clamp(vf7), Broadcast<2>(Clamp(vf26)));
  vf22 = Blend<15>(vf22, r_0188);
  // 0x0190  NOP | IADDIU vi07, vi07, 0x4  (t1 + 1)
  vi7 = (vi7 + 0x4u) & 0xFFFFu;
  // 0x0198  NOP | FCSET 0x000000  (t1 + 2)
  LandFlags(vu, t1 + 2);
  clip_next = 0x000000u;
  // 0x01A0  NOP | LQ.xyzw vf27, -2(vi07)  (t1 + 3)
  const V lq_01A0 = LoadQuad(data, ((vi7 - 2u) & 1023u));
  vf27 = Blend<15>(vf27, lq_01A0);
  // 0x01A8  MAX.xyzw vf22, vf22, vf24 | LQ.xyzw vf28, -1(vi07)  (t1 + 4)
  const V lq_01A8 = LoadQuad(data, ((vi7 - 1u) & 1023u));
  vf22 = Blend<15>(vf22, Max(vf22, vf24));
  vf28 = Blend<15>(vf28, lq_01A8);
  // 0x01B0  NOP | LQ.xyzw vf25, 0(vi07)  (t1 + 5)
  const V lq_01B0 = LoadQuad(data, (vi7 & 1023u));
  vf25 = Blend<15>(vf25, lq_01B0);
  // 0x01B8  NOP | LQ.xyzw vf26, 1(vi07)  (t1 + 6)
  const V lq_01B8 = LoadQuad(data, ((vi7 + 1u) & 1023u));
  vf26 = Blend<15>(vf26, lq_01B8);
  // 0x01C0  MULq.xyz vf30, vf31, Q | ISUBIU vi11, vi11, 0x2  (t1 + 7)
  vi11 = (vi11 - 0x2u) & 0xFFFFu;
  q = qn_0188;
  const V r_01C0 = Mul(vf31, Splat(q));
  vf30 = Blend<14>(vf30, r_01C0);
  // 0x01C8  NOP | IADD vi08, vi00, vi00  (t1 + 8)
  vi8 = (0u + 0u) & 0xFFFFu;
  // 0x01D0  NOP | IADD vi09, vi00, vi00  (t1 + 9)
  vi9 = (0u + 0u) & 0xFFFFu;
  // 0x01D8  NOP | IADD vi01, vi00, vi00  (t1 + 10)
  vi1 = (0u + 0u) & 0xFFFFu;
  // 0x01E0  SUB.xyz vf30, vf30, vf18 | IADD vi13, vi11, vi00  (t1 + 11)
  vi13 = (vi11 + 0u) & 0xFFFFu;
  const V r_01E0 = Sub(vf30, vf18);
  vf30 = Blend<14>(vf30, r_01E0);
  // 0x01E8  NOP | LQ.xyzw vf12, 20(vi01)  (t1 + 12)
  const V lq_01E8 = LoadQuad(data, ((vi1 + 20u) & 1023u));
  vf12 = Blend<15>(vf12, lq_01E8);
  // 0x01F0  NOP | IADDIU vi13, vi13, 0x2  (t1 + 13)
  vi13 = (vi13 + 0x2u) & 0xFFFFu;
  // 0x01F8  NOP | NOP  (t1 + 14)
  // 0x0200  CLIPw.xyz vf30, vf18w | NOP  (t1 + 15)
  clip_next = ClipNext(clip_next, Clip(vf30, vf18));
  // 0x0208  CLIPw.xyz vf30, vf24w | NOP  (t1 + 16)
  clip_next = ClipNext(clip_next, Clip(vf30, vf24));
  const u32 c_0208 = clip_next;
  // 0x0210  NOP | NOP  (t1 + 17)
  // 0x0218  NOP | NOP  (t1 + 18)
  // 0x0220  NOP | LOI 1.0  (t1 + 19)
  i_reg = 0x3F800000u;
  // 0x0228  NOP | FCAND vi01, 0x0003E0  (t1 + 20)
  vi1 = (c_0208 & 0x0003E0u) != 0 ? 1u : 0u;
  // 0x0230  NOP | IAND vi10, vi01, vi10  (t1 + 21)
  vi10 = (vi1 & vi10) & 0xFFFFu;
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
  Store(vu.regs.vf[27], vf27);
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
  vu.q_next = qn_0188;
  vu.q_due = t1 + 7;
  vu.regs.vi[lifted::kVuQ] = q;
  vu.next_landing = NextLanding(vu);
  vu.ready[1][0] = t0 + 255;
  vu.ready[1][1] = t0 + 255;
  vu.ready[1][2] = t0 + 255;
  vu.ready[1][3] = t0 + 255;
  vu.ready[2][0] = t0 + 256;
  vu.ready[2][1] = t0 + 256;
  vu.ready[2][2] = t0 + 256;
  vu.ready[2][3] = t0 + 256;
  vu.ready[3][0] = t0 + 257;
  vu.ready[3][1] = t0 + 257;
  vu.ready[3][2] = t0 + 257;
  vu.ready[3][3] = t0 + 257;
  vu.ready[4][0] = t0 + 258;
  vu.ready[4][1] = t0 + 258;
  vu.ready[4][2] = t0 + 258;
  vu.ready[4][3] = t0 + 258;
  vu.ready[5][0] = t0 + 229;
  vu.ready[5][1] = t0 + 229;
  vu.ready[5][2] = t0 + 229;
  vu.ready[5][3] = t0 + 229;
  vu.ready[6][0] = t0 + 233;
  vu.ready[6][1] = t0 + 233;
  vu.ready[6][2] = t0 + 233;
  vu.ready[6][3] = t0 + 233;
  vu.ready[7][0] = t0 + 234;
  vu.ready[7][1] = t0 + 234;
  vu.ready[7][2] = t0 + 234;
  vu.ready[7][3] = t0 + 234;
  vu.ready[8][0] = t0 + 259;
  vu.ready[8][1] = t0 + 259;
  vu.ready[8][2] = t0 + 259;
  vu.ready[8][3] = t0 + 259;
  vu.ready[9][0] = t0 + 260;
  vu.ready[9][1] = t0 + 260;
  vu.ready[9][2] = t0 + 260;
  vu.ready[9][3] = t0 + 260;
  vu.ready[10][0] = t0 + 261;
  vu.ready[10][1] = t0 + 261;
  vu.ready[10][2] = t0 + 261;
  vu.ready[10][3] = t0 + 261;
  vu.ready[11][0] = t0 + 264;
  vu.ready[11][1] = t0 + 264;
  vu.ready[11][2] = t0 + 264;
  vu.ready[11][3] = t0 + 264;
  vu.ready[12][0] = t1 + 16;
  vu.ready[12][1] = t1 + 16;
  vu.ready[12][2] = t1 + 16;
  vu.ready[12][3] = t1 + 16;
  vu.ready[17][0] = t0 + 230;
  vu.ready[17][1] = t0 + 230;
  vu.ready[17][2] = t0 + 230;
  vu.ready[17][3] = t0 + 263;
  vu.ready[18][0] = t0 + 264;
  vu.ready[18][1] = t0 + 264;
  vu.ready[18][2] = t0 + 229;
  vu.ready[18][3] = t0 + 249;
  vu.ready[19][0] = t0 + 260;
  vu.ready[19][1] = t0 + 260;
  vu.ready[19][2] = t0 + 260;
  vu.ready[19][3] = t0 + 260;
  vu.ready[22][0] = t1 + 8;
  vu.ready[22][1] = t1 + 8;
  vu.ready[22][2] = t1 + 8;
  vu.ready[22][3] = t1 + 8;
  vu.ready[24][0] = t0 + 231;
  vu.ready[24][1] = t0 + 231;
  vu.ready[24][2] = t0 + 231;
  vu.ready[24][3] = t0 + 231;
  vu.ready[25][0] = t1 + 9;
  vu.ready[25][1] = t1 + 9;
  vu.ready[25][2] = t1 + 9;
  vu.ready[25][3] = t1 + 9;
  vu.ready[26][0] = t1 + 10;
  vu.ready[26][1] = t1 + 10;
  vu.ready[26][2] = t1 + 10;
  vu.ready[26][3] = t1 + 10;
  vu.ready[27][0] = t1 + 7;
  vu.ready[27][1] = t1 + 7;
  vu.ready[27][2] = t1 + 7;
  vu.ready[27][3] = t1 + 7;
  vu.ready[28][0] = t1 + 8;
  vu.ready[28][1] = t1 + 8;
  vu.ready[28][2] = t1 + 8;
  vu.ready[28][3] = t1 + 8;
  vu.ready[30][0] = t1 + 15;
  vu.ready[30][1] = t1 + 15;
  vu.ready[30][2] = t1 + 15;
  vu.ready[31][0] = t0 + 273;
  vu.ready[31][1] = t0 + 273;
  vu.ready[31][2] = t0 + 273;
  vu.ready[31][3] = t0 + 273;
  vu.clip_next = clip_next;
  vu.clip = clip_next;
  vu.cycle = t1 + 22;
  rs.pc = 0x0238;
  rs.cycles = cycles + 295;
  return Vu1Program18Block0238FastE0(vu, rs, limit);
}

const u32 kVu1Program18Code[] = {
    2,
    0x0000, 300,
    0x01E10000, 0x01E004EC, 0x01E50004, 0x01E004AC, 0x01E20001, 0x01E0046C, 0x01E30002, 0x01E0062C,
    0x01E40003, 0x000002FF, 0x01E60005, 0x01E509BC, 0x01E70006, 0x01E510BD, 0x01E80007, 0x01E518BE,
    0x10030008, 0x01E5224B, 0x10010008, 0x01E609BC, 0x1002000C, 0x01E610BD, 0x100E0015, 0x01E618BE,
    0x81E34B7D, 0x01E6228B, 0x800076FC, 0x01E709BC, 0x8000033C, 0x01E710BD, 0x8000033C, 0x01E718BE,
    0x81E3537D, 0x01E722CB, 0x44FFE000, 0x81E809BC, 0x8000033C, 0x01E810BD, 0x8000033C, 0x01E818BE,
    0x81E35B7D, 0x01E8230B, 0x8000033C, 0x002094A2, 0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF,
    0x81E3637D, 0x000002FF, 0x10030010, 0x000002FF, 0x437F0000, 0x800002FF, 0x81E10B7C, 0x000002FF,
    0x81E20B7C, 0x000002FF, 0x81E30B7C, 0x000002FF, 0x81E40B7C, 0x000002FF, 0x81E81B7C, 0x000002FF,
    0x81E91B7C, 0x01E09CE2, 0x81EA1B7C, 0x000002FF, 0x4B800000, 0x800002FF, 0x45000000, 0x80208C62,
    0x81EB1B7C, 0x018094A2, 0x800506BC, 0x000002FF, 0x01F92801, 0x000002FF, 0x10072801, 0x000002FF,
    0x09022800, 0x000002FF, 0x10083801, 0x000002FF, 0x01FA3801, 0x01F909BC, 0x11E307FF, 0x01F910BD,
    0x800312F4, 0x01F918BE, 0x10031801, 0x01F927CB, 0x082A2800, 0x000002FF, 0x100C2904, 0x01FA29BC,
    0x800001B0, 0x01FA30BD, 0x81FF03BC, 0x01FA3D8A, 0x10073804, 0x000002FF, 0x22000000, 0x000002FF,
    0x01FB3FFE, 0x000002FF, 0x01FC3FFF, 0x01F8B5AB, 0x01F93800, 0x000002FF, 0x01FA3801, 0x000002FF,
    0x120B5802, 0x01C0FF9C, 0x80000230, 0x000002FF, 0x80000270, 0x000002FF, 0x80000070, 0x000002FF,
    0x80005B70, 0x01D2F7AC, 0x01EC0814, 0x000002FF, 0x100D6802, 0x000002FF, 0x8000033C, 0x000002FF,
    0x8000033C, 0x01F2F1FF, 0x8000033C, 0x01F8F1FF, 0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF,
    0x3F800000, 0x800002FF, 0x240003E0, 0x000002FF, 0x800A0AB4, 0x000002FF, 0x03ECA001, 0x000002FF,
    0x81FF03BC, 0x000002FF, 0x8062ABFC, 0x000002FF, 0x240003E0, 0x01F909BC, 0x03ECE800, 0x01F910BD,
    0x10073804, 0x01F918BE, 0x80014A75, 0x000002FF, 0x800131B0, 0x01F4E17C, 0x11E94FFF, 0x01C0FFDC,
    0x80034A74, 0x0033C7E8, 0x800910B5, 0x01C0DF5C, 0x03ECA802, 0x000002FF, 0x01FB3FFE, 0x01D2FFAC,
    0x01FC3FFF, 0x01F5F97D, 0x80014275, 0x01F927CB, 0x800A4A75, 0x000002FF, 0x80010235, 0x01F2F1FF,
    0x120B5801, 0x01F8F1FF, 0x0A226002, 0x000002FF, 0x100C6003, 0x000002FF, 0x520B07EB, 0x000002FF,
    0x01F93800, 0x000002FF, 0x81FF03BC, 0x000002FF, 0x03ECA001, 0x000002FF, 0x10073804, 0x000002FF,
    0x03ECA802, 0x01F909BC, 0x03ECE800, 0x01F910BD, 0x240003E0, 0x01F918BE, 0x8062ABFC, 0x000002FF,
    0x80014A75, 0x01C0FFDC, 0x11E94FFF, 0x01C0DF5C, 0x800131B0, 0x000002FF, 0x80034A74, 0x0033C7E8,
    0x800910B5, 0x01D2FFAC, 0x80080A75, 0x000002FF, 0x800A4A75, 0x01F4E17C, 0x80010235, 0x01F5F97D,
    0x0A226002, 0x01F927CB, 0x100C6003, 0x01F2F1FF, 0x01FB3FFE, 0x01F8F1FF, 0x81FF03BC, 0x000002FF,
    0x01FC3FFF, 0x000002FF, 0x03ECE800, 0x000002FF, 0x240003E0, 0x000002FF, 0x800131B0, 0x000002FF,
    0x80014A75, 0x000002FF, 0x11E94FFF, 0x000002FF, 0x03ECA802, 0x01C0FFDC, 0x8062ABFC, 0x01C0DF5C,
    0x01F92800, 0x000002FF, 0x80034A74, 0x000002FF, 0x03ECA001, 0x01D2FFAC, 0x10042900, 0x000002FF,
    0x800910B5, 0x000002FF, 0x80080A75, 0x0033C7E8, 0x800A4A75, 0x01F2F1FF, 0x80010235, 0x01F8F1FF,
    0x0A226002, 0x000002FF, 0x03E4C806, 0x000002FF, 0x100C6003, 0x000002FF, 0x800D31B1, 0x01F4E17C,
    0x800026FC, 0x000002FF, 0x03ECE800, 0x000002FF, 0x10042006, 0x000002FF, 0x240003E0, 0x000002FF,
    0x800131B0, 0x01F5F97D, 0x80014A75, 0x000002FF, 0x5E003009, 0x000002FF, 0x11E94FFF, 0x000002FF,
    0x80034A74, 0x000002FF, 0x03ECA802, 0x000002FF, 0x03ECA001, 0x000002FF, 0x8062ABFC, 0x000002FF,
    0x800910B5, 0x000002FF, 0x0A226002, 0x000002FF, 0x800026FC, 0x000002FF, 0x8000033C, 0x000002FF,
    0x8000033C, 0x400002FF, 0x8000033C, 0x000002FF,
    0x3900, 448,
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
};

const u32 kVu1Program18Starts[] = {0x0000, 0x0238, 0x04A0, 0x3900};
const zo2zori::VuBlock kVu1Program18Blocks[] = {
    Vu1Program18Block0000,
    Vu1Program18Block0238,
    Vu1Program18Block04A0,
    Vu1Program18Block3900,
};
const u8 kVu1Program18Knows[] = {0, 1, 0, 0};
const zo2zori::VuBlock kVu1Program18SafeBlocks[] = {
    Vu1Program18Block0000,
    Vu1Program18Block0238Safe,
    Vu1Program18Block04A0,
    Vu1Program18Block3900,
};
const zo2zori::VuBlock kVu1Program18FastBlocks[] = {
    Vu1Program18Block0000Fast,
    Vu1Program18Block0238Fast,
    Vu1Program18Block04A0Fast,
    Vu1Program18Block3900Fast,
};
const zo2zori::VuBlock kVu1Program18FastSafeBlocks[] = {
    Vu1Program18Block0000Fast,
    Vu1Program18Block0238FastSafe,
    Vu1Program18Block04A0Fast,
    Vu1Program18Block3900Fast,
};

}  // namespace vu_generated
