// VU1 program 34 translated: one function per block and copy (plain, Safe where the plain copy
// relies on the program's flow, E0 for the tail calls of translated predecessors; on VU1 each
// again as a Fast form, for fast mode, without the flag work no flag read of the program sees),
// and the program's tables. A copy an earlier program already has calls that one. Written by
// tools/vu_translator from tools/vu_translator/programs.txt; regenerate, do not edit.
#include "generated/vu/vu_blocks_34.h"

#include <algorithm>

#include "generated/vu/vu_blocks_6.h"
#include "generated/vu/vu_blocks_7.h"
#include "generated/vu/vu_blocks_9.h"

#include "zo2zori/vu_block.h"

namespace vu_generated {

using namespace zo2zori::vu_block;

// 0x1000: the block's plain copy; carries 0x1828; cost 70.
void Vu1Program34Block1000(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 70 > limit) return;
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
  // 0x1000  SUB.xyzw vf19, vf00, vf00 | LQ.xyzw vf01, 0(vi00)  (t0)
  const V lq_1000 = LoadQuad(data, 0u);
  const V r_1000 = Sub(Vf00(), Vf00());
  vf19 = Blend<15>(vf19, r_1000);
  mac_next = Mac<15>(r_1000);
  macs |= mac_next;
  const u32 m_1000 = mac_next, o_1000 = macs;
  vf1 = Blend<15>(vf1, lq_1000);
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
    vu.ready[1][0] = t0 + 4;
    vu.ready[1][1] = t0 + 4;
    vu.ready[1][2] = t0 + 4;
    vu.ready[1][3] = t0 + 4;
    vu.ready[19][0] = t0 + 4;
    vu.ready[19][1] = t0 + 4;
    vu.ready[19][2] = t0 + 4;
    vu.ready[19][3] = t0 + 4;
    Queue(vu, t0, MacUpdate(t0 + 4, m_1000, StatusAfter(status0, o_1000, m_1000)));
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    vu.cycle = t0 + 1;
    rs.pc = 0x1008;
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
    vu.ready[1][0] = t0 + 4;
    vu.ready[1][1] = t0 + 4;
    vu.ready[1][2] = t0 + 4;
    vu.ready[1][3] = t0 + 4;
    vu.ready[19][0] = t0 + 4;
    vu.ready[19][1] = t0 + 4;
    vu.ready[19][2] = t0 + 4;
    vu.ready[19][3] = t0 + 4;
    Queue(vu, t0, MacUpdate(t0 + 4, m_1000, StatusAfter(status0, o_1000, m_1000)));
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    vu.cycle = t0 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x1008  SUB.xyzw vf18, vf00, vf00 | LQ.xyzw vf05, 4(vi00)  (t0 + 1)
  const V lq_1008 = LoadQuad(data, 4u);
  const V r_1008 = Sub(Vf00(), Vf00());
  vf18 = Blend<15>(vf18, r_1008);
  mac_next = Mac<15>(r_1008);
  macs |= mac_next;
  vf5 = Blend<15>(vf5, lq_1008);
  // 0x1010  SUB.xyzw vf17, vf00, vf00 | LQ.xyzw vf02, 1(vi00)  (t0 + 2)
  const V lq_1010 = LoadQuad(data, 1u);
  const V r_1010 = Sub(Vf00(), Vf00());
  vf17 = Blend<15>(vf17, r_1010);
  mac_next = Mac<15>(r_1010);
  macs |= mac_next;
  vf2 = Blend<15>(vf2, lq_1010);
  // 0x1018  SUB.xyzw vf24, vf00, vf00 | LQ.xyzw vf03, 2(vi00)  (t0 + 3)
  const V lq_1018 = LoadQuad(data, 2u);
  const V r_1018 = Sub(Vf00(), Vf00());
  vf24 = Blend<15>(vf24, r_1018);
  mac_next = Mac<15>(r_1018);
  macs |= mac_next;
  vf3 = Blend<15>(vf3, lq_1018);
  // 0x1020  NOP | LQ.xyzw vf04, 3(vi00)  (t0 + 4)
  const V lq_1020 = LoadQuad(data, 3u);
  vf4 = Blend<15>(vf4, lq_1020);
  // 0x1028  MULAx.xyzw ACC, vf01, vf05x | LQ.xyzw vf06, 5(vi00)  (t0 + 5)
  const V lq_1028 = LoadQuad(data, 5u);
  const V r_1028 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf5)));
  acc = Blend<15>(acc, r_1028);
  mac_next = Mac<15>(r_1028);
  macs |= mac_next;
  vf6 = Blend<15>(vf6, lq_1028);
  // 0x1030  MADDAy.xyzw ACC, vf02, vf05y | LQ.xyzw vf07, 6(vi00)  (t0 + 6)
  const V lq_1030 = LoadQuad(data, 6u);
  const V r_1030 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf5)));
  acc = Blend<15>(acc, r_1030);
  mac_next = Mac<15>(r_1030);
  macs |= mac_next;
  vf7 = Blend<15>(vf7, lq_1030);
  // 0x1038  MADDAz.xyzw ACC, vf03, vf05z | LQ.xyzw vf08, 7(vi00)  (t0 + 7)
  const V lq_1038 = LoadQuad(data, 7u);
  const V r_1038 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf5)));
  acc = Blend<15>(acc, r_1038);
  mac_next = Mac<15>(r_1038);
  macs |= mac_next;
  vf8 = Blend<15>(vf8, lq_1038);
  // 0x1040  MADDw.xyzw vf09, vf04, vf05w | IADDIU vi03, vi00, 0x8  (t0 + 8)
  vi3 = (0u + 0x8u) & 0xFFFFu;
  const V r_1040 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf5)));
  vf9 = Blend<15>(vf9, r_1040);
  mac_next = Mac<15>(r_1040);
  macs |= mac_next;
  // 0x1048  MULAx.xyzw ACC, vf01, vf06x | IADDIU vi01, vi00, 0x8  (t0 + 9)
  vi1 = (0u + 0x8u) & 0xFFFFu;
  const V r_1048 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf6)));
  acc = Blend<15>(acc, r_1048);
  mac_next = Mac<15>(r_1048);
  macs |= mac_next;
  // 0x1050  MADDAy.xyzw ACC, vf02, vf06y | ILW.w vi12, 7(vi00)  (t0 + 10)
  vi12 = (LoadWord(data, 7u, 3)) & 0xFFFFu;
  const V r_1050 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf6)));
  acc = Blend<15>(acc, r_1050);
  mac_next = Mac<15>(r_1050);
  macs |= mac_next;
  // 0x1058  MADDAz.xyzw ACC, vf03, vf06z | IADDIU vi04, vi00, 0x40  (t0 + 11)
  vi4 = (0u + 0x40u) & 0xFFFFu;
  const V r_1058 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf6)));
  acc = Blend<15>(acc, r_1058);
  mac_next = Mac<15>(r_1058);
  macs |= mac_next;
  // 0x1060  MADDw.xyzw vf10, vf04, vf06w | SQI.xyzw vf09, (vi03++)  (t0 + 12)
  StoreQuad(data, (vi3 & 1023u), vf9);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_1060 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf6)));
  vf10 = Blend<15>(vf10, r_1060);
  mac_next = Mac<15>(r_1060);
  macs |= mac_next;
  // 0x1068  MULAx.xyzw ACC, vf01, vf07x | IADDIU vi14, vi00, 0x15  (t0 + 13)
  vi14 = (0u + 0x15u) & 0xFFFFu;
  const V r_1068 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf7)));
  acc = Blend<15>(acc, r_1068);
  mac_next = Mac<15>(r_1068);
  macs |= mac_next;
  // 0x1070  MADDAy.xyzw ACC, vf02, vf07y | LQ.xyzw vf20, 0(vi04)  (t0 + 14)
  const V lq_1070 = LoadQuad(data, (vi4 & 1023u));
  const V r_1070 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf7)));
  acc = Blend<15>(acc, r_1070);
  mac_next = Mac<15>(r_1070);
  macs |= mac_next;
  vf20 = Blend<15>(vf20, lq_1070);
  // 0x1078  MADDAz.xyzw ACC, vf03, vf07z | ISUBIU vi12, vi12, 0x7FFF  (t0 + 15)
  vi12 = (vi12 - 0x7FFFu) & 0xFFFFu;
  const V r_1078 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf7)));
  acc = Blend<15>(acc, r_1078);
  mac_next = Mac<15>(r_1078);
  macs |= mac_next;
  // 0x1080  MADDw.xyzw vf11, vf04, vf07w | SQI.xyzw vf10, (vi03++)  (t0 + 16)
  StoreQuad(data, (vi3 & 1023u), vf10);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_1080 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf7)));
  vf11 = Blend<15>(vf11, r_1080);
  mac_next = Mac<15>(r_1080);
  macs |= mac_next;
  // 0x1088  MULAx.xyzw ACC, vf01, vf08x | LOI 1024.0  (t0 + 17)
  const V r_1088 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf8)));
  acc = Blend<15>(acc, r_1088);
  mac_next = Mac<15>(r_1088);
  macs |= mac_next;
  i_reg = 0x44800000u;
  // 0x1090  MADDAy.xyzw ACC, vf02, vf08y | SQ.xyzw vf20, 9(vi04)  (t0 + 18)
  StoreQuad(data, ((vi4 + 9u) & 1023u), vf20);
  const V r_1090 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf8)));
  acc = Blend<15>(acc, r_1090);
  mac_next = Mac<15>(r_1090);
  macs |= mac_next;
  // 0x1098  MADDAz.xyzw ACC, vf03, vf08z | XGKICK vi14  (t0 + 19)
  vu.Kick(vi14);
  const V r_1098 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf8)));
  acc = Blend<15>(acc, r_1098);
  mac_next = Mac<15>(r_1098);
  macs |= mac_next;
  // 0x10A0  MADDw.xyzw vf12, vf04, vf08w | IADDIU vi02, vi00, 0xC  (t0 + 20)
  vi2 = (0u + 0xCu) & 0xFFFFu;
  const V r_10A0 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf8)));
  vf12 = Blend<15>(vf12, r_10A0);
  mac_next = Mac<15>(r_10A0);
  macs |= mac_next;
  // 0x10A8  ADDi.w vf18, vf18, I | ILW.w vi11, 0(vi04)  (t0 + 21)
  vi11 = (LoadWord(data, (vi4 & 1023u), 3)) & 0xFFFFu;
  const V r_10A8 = Add(vf18, Splat(0x44800000u));
  vf18 = Blend<1>(vf18, r_10A8);
  mac_next = Mac<1>(r_10A8);
  macs |= mac_next;
  // 0x10B0  ADD.xyzw vf10, vf24, vf05 | SQI.xyzw vf11, (vi03++)  (t0 + 22)
  StoreQuad(data, (vi3 & 1023u), vf11);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_10B0 = Add(vf24, Clamp(vf5));
  vf10 = Blend<15>(vf10, r_10B0);
  mac_next = Mac<15>(r_10B0);
  macs |= mac_next;
  const u32 m_10B0 = mac_next, o_10B0 = macs;
  // 0x10B8  ADD.xyzw vf11, vf24, vf06 | IBGEZ vi12, 0x1828  (t0 + 23)
  const bool b_10B8 = (vi12 & 0x8000u) == 0;
  const V r_10B8 = Add(vf24, Clamp(vf6));
  vf11 = Blend<15>(vf11, r_10B8);
  mac_next = Mac<15>(r_10B8);
  macs |= mac_next;
  const u32 m_10B8 = mac_next, o_10B8 = macs;
  // 0x10C0  ADD.xyzw vf13, vf24, vf08 | SQI.xyzw vf12, (vi03++)  (t0 + 24)
  StoreQuad(data, (vi3 & 1023u), vf12);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_10C0 = Add(vf24, Clamp(vf8));
  vf13 = Blend<15>(vf13, r_10C0);
  mac_next = Mac<15>(r_10C0);
  macs |= mac_next;
  const u32 m_10C0 = mac_next, o_10C0 = macs;
  if (b_10B8) {
    // 0x1828  NOP | NOP  (t0 + 25)
    // 0x1830  NOP | NOP  (t0 + 26)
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
    vu.ready[1][0] = t0 + 4;
    vu.ready[1][1] = t0 + 4;
    vu.ready[1][2] = t0 + 4;
    vu.ready[1][3] = t0 + 4;
    vu.ready[2][0] = t0 + 6;
    vu.ready[2][1] = t0 + 6;
    vu.ready[2][2] = t0 + 6;
    vu.ready[2][3] = t0 + 6;
    vu.ready[3][0] = t0 + 7;
    vu.ready[3][1] = t0 + 7;
    vu.ready[3][2] = t0 + 7;
    vu.ready[3][3] = t0 + 7;
    vu.ready[4][0] = t0 + 8;
    vu.ready[4][1] = t0 + 8;
    vu.ready[4][2] = t0 + 8;
    vu.ready[4][3] = t0 + 8;
    vu.ready[5][0] = t0 + 5;
    vu.ready[5][1] = t0 + 5;
    vu.ready[5][2] = t0 + 5;
    vu.ready[5][3] = t0 + 5;
    vu.ready[6][0] = t0 + 9;
    vu.ready[6][1] = t0 + 9;
    vu.ready[6][2] = t0 + 9;
    vu.ready[6][3] = t0 + 9;
    vu.ready[7][0] = t0 + 10;
    vu.ready[7][1] = t0 + 10;
    vu.ready[7][2] = t0 + 10;
    vu.ready[7][3] = t0 + 10;
    vu.ready[8][0] = t0 + 11;
    vu.ready[8][1] = t0 + 11;
    vu.ready[8][2] = t0 + 11;
    vu.ready[8][3] = t0 + 11;
    vu.ready[9][0] = t0 + 12;
    vu.ready[9][1] = t0 + 12;
    vu.ready[9][2] = t0 + 12;
    vu.ready[9][3] = t0 + 12;
    vu.ready[10][0] = t0 + 26;
    vu.ready[10][1] = t0 + 26;
    vu.ready[10][2] = t0 + 26;
    vu.ready[10][3] = t0 + 26;
    vu.ready[11][0] = t0 + 27;
    vu.ready[11][1] = t0 + 27;
    vu.ready[11][2] = t0 + 27;
    vu.ready[11][3] = t0 + 27;
    vu.ready[12][0] = t0 + 24;
    vu.ready[12][1] = t0 + 24;
    vu.ready[12][2] = t0 + 24;
    vu.ready[12][3] = t0 + 24;
    vu.ready[13][0] = t0 + 28;
    vu.ready[13][1] = t0 + 28;
    vu.ready[13][2] = t0 + 28;
    vu.ready[13][3] = t0 + 28;
    vu.ready[17][0] = t0 + 6;
    vu.ready[17][1] = t0 + 6;
    vu.ready[17][2] = t0 + 6;
    vu.ready[17][3] = t0 + 6;
    vu.ready[18][0] = t0 + 5;
    vu.ready[18][1] = t0 + 5;
    vu.ready[18][2] = t0 + 5;
    vu.ready[18][3] = t0 + 25;
    vu.ready[19][0] = t0 + 4;
    vu.ready[19][1] = t0 + 4;
    vu.ready[19][2] = t0 + 4;
    vu.ready[19][3] = t0 + 4;
    vu.ready[20][0] = t0 + 18;
    vu.ready[20][1] = t0 + 18;
    vu.ready[20][2] = t0 + 18;
    vu.ready[20][3] = t0 + 18;
    vu.ready[24][0] = t0 + 7;
    vu.ready[24][1] = t0 + 7;
    vu.ready[24][2] = t0 + 7;
    vu.ready[24][3] = t0 + 7;
    LandFlags(vu, t0 + 26);
    LandMac(vu, m_10B0, StatusAfter(status0, o_10B0, m_10B0));
    vu.ring_head = (vu.ring_head + 22u) & 7;
    Queue(vu, t0 + 23, MacUpdate(t0 + 23 + 4, m_10B8, StatusAfter(status0, o_10B8, m_10B8)));
    Queue(vu, t0 + 24, MacUpdate(t0 + 24 + 4, m_10C0, StatusAfter(status0, o_10C0, m_10C0)));
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    vu.cycle = t0 + 27;
    rs.pc = 0x1838;
    rs.cycles = cycles + 27;
    rs.end_pending = 1;
    rs.stop = 1;
    return;
  }
  // 0x10C8  NOP | IBLEZ vi11, 0x1230  (t0 + 25)
  const bool b_10C8 = (vi11 & 0x8000u) != 0 || vi11 == 0u;
  // 0x10D0  ADD.xyzw vf12, vf24, vf07 | LQ.xyzw vf20, 1(vi04)  (t0 + 26)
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
    vu.ready[1][0] = t0 + 4;
    vu.ready[1][1] = t0 + 4;
    vu.ready[1][2] = t0 + 4;
    vu.ready[1][3] = t0 + 4;
    vu.ready[2][0] = t0 + 6;
    vu.ready[2][1] = t0 + 6;
    vu.ready[2][2] = t0 + 6;
    vu.ready[2][3] = t0 + 6;
    vu.ready[3][0] = t0 + 7;
    vu.ready[3][1] = t0 + 7;
    vu.ready[3][2] = t0 + 7;
    vu.ready[3][3] = t0 + 7;
    vu.ready[4][0] = t0 + 8;
    vu.ready[4][1] = t0 + 8;
    vu.ready[4][2] = t0 + 8;
    vu.ready[4][3] = t0 + 8;
    vu.ready[5][0] = t0 + 5;
    vu.ready[5][1] = t0 + 5;
    vu.ready[5][2] = t0 + 5;
    vu.ready[5][3] = t0 + 5;
    vu.ready[6][0] = t0 + 9;
    vu.ready[6][1] = t0 + 9;
    vu.ready[6][2] = t0 + 9;
    vu.ready[6][3] = t0 + 9;
    vu.ready[7][0] = t0 + 10;
    vu.ready[7][1] = t0 + 10;
    vu.ready[7][2] = t0 + 10;
    vu.ready[7][3] = t0 + 10;
    vu.ready[8][0] = t0 + 11;
    vu.ready[8][1] = t0 + 11;
    vu.ready[8][2] = t0 + 11;
    vu.ready[8][3] = t0 + 11;
    vu.ready[9][0] = t0 + 12;
    vu.ready[9][1] = t0 + 12;
    vu.ready[9][2] = t0 + 12;
    vu.ready[9][3] = t0 + 12;
    vu.ready[10][0] = t0 + 26;
    vu.ready[10][1] = t0 + 26;
    vu.ready[10][2] = t0 + 26;
    vu.ready[10][3] = t0 + 26;
    vu.ready[11][0] = t0 + 27;
    vu.ready[11][1] = t0 + 27;
    vu.ready[11][2] = t0 + 27;
    vu.ready[11][3] = t0 + 27;
    vu.ready[12][0] = t0 + 30;
    vu.ready[12][1] = t0 + 30;
    vu.ready[12][2] = t0 + 30;
    vu.ready[12][3] = t0 + 30;
    vu.ready[13][0] = t0 + 28;
    vu.ready[13][1] = t0 + 28;
    vu.ready[13][2] = t0 + 28;
    vu.ready[13][3] = t0 + 28;
    vu.ready[17][0] = t0 + 6;
    vu.ready[17][1] = t0 + 6;
    vu.ready[17][2] = t0 + 6;
    vu.ready[17][3] = t0 + 6;
    vu.ready[18][0] = t0 + 5;
    vu.ready[18][1] = t0 + 5;
    vu.ready[18][2] = t0 + 5;
    vu.ready[18][3] = t0 + 25;
    vu.ready[19][0] = t0 + 4;
    vu.ready[19][1] = t0 + 4;
    vu.ready[19][2] = t0 + 4;
    vu.ready[19][3] = t0 + 4;
    vu.ready[20][0] = t0 + 30;
    vu.ready[20][1] = t0 + 30;
    vu.ready[20][2] = t0 + 30;
    vu.ready[20][3] = t0 + 30;
    vu.ready[24][0] = t0 + 7;
    vu.ready[24][1] = t0 + 7;
    vu.ready[24][2] = t0 + 7;
    vu.ready[24][3] = t0 + 7;
    DrainRing(vu);
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    LandMac(vu, mac_next, vu.status_next);
    vu.ring_head = (vu.ring_head + 25u) & 7;
    vu.cycle = t0 + 27;
    rs.pc = 0x1230;
    rs.cycles = cycles + 27;
    return Vu1Program34Block1230E0(vu, rs, limit);
  }
  // 0x10D8  SUB.yz vf10, vf24, vf10 | LQ.xyzw vf21, 2(vi04)  (t0 + 27)
  const V lq_10D8 = LoadQuad(data, ((vi4 + 2u) & 1023u));
  const V r_10D8 = Sub(vf24, vf10);
  vf10 = Blend<6>(vf10, r_10D8);
  mac_next = Mac<6>(r_10D8);
  macs |= mac_next;
  vf21 = Blend<15>(vf21, lq_10D8);
  // 0x10E0  SUB.xz vf11, vf24, vf11 | LQ.xyzw vf22, 3(vi04)  (t0 + 28)
  const V lq_10E0 = LoadQuad(data, ((vi4 + 3u) & 1023u));
  const V r_10E0 = Sub(vf24, vf11);
  vf11 = Blend<10>(vf11, r_10E0);
  mac_next = Mac<10>(r_10E0);
  macs |= mac_next;
  vf22 = Blend<15>(vf22, lq_10E0);
  // 0x10E8  SUB.xy vf12, vf24, vf12 | LQ.xyzw vf23, 4(vi04)  (t0 + 30)
  const V lq_10E8 = LoadQuad(data, ((vi4 + 4u) & 1023u));
  const V r_10E8 = Sub(vf24, vf12);
  vf12 = Blend<12>(vf12, r_10E8);
  mac_next = Mac<12>(r_10E8);
  macs |= mac_next;
  vf23 = Blend<15>(vf23, lq_10E8);
  // 0x10F0  SUB.xyz vf20, vf20, vf13 | NOP  (t0 + 31)
  const V r_10F0 = Sub(Clamp(vf20), vf13);
  vf20 = Blend<14>(vf20, r_10F0);
  mac_next = Mac<14>(r_10F0);
  macs |= mac_next;
  // 0x10F8  SUB.xyz vf21, vf21, vf13 | NOP  (t0 + 32)
  const V r_10F8 = Sub(Clamp(vf21), vf13);
  vf21 = Blend<14>(vf21, r_10F8);
  mac_next = Mac<14>(r_10F8);
  macs |= mac_next;
  // 0x1100  SUB.xyz vf22, vf22, vf13 | NOP  (t0 + 33)
  const V r_1100 = Sub(Clamp(vf22), vf13);
  vf22 = Blend<14>(vf22, r_1100);
  mac_next = Mac<14>(r_1100);
  macs |= mac_next;
  // 0x1108  SUB.xyz vf23, vf23, vf13 | NOP  (t0 + 34)
  const V r_1108 = Sub(Clamp(vf23), vf13);
  vf23 = Blend<14>(vf23, r_1108);
  mac_next = Mac<14>(r_1108);
  macs |= mac_next;
  // 0x1110  MULAx.x ACC, vf10, vf20x | NOP  (t0 + 35)
  const V r_1110 = Mul(vf10, Broadcast<0>(vf20));
  acc = Blend<8>(acc, r_1110);
  mac_next = Mac<8>(r_1110);
  macs |= mac_next;
  // 0x1118  MADDAy.x ACC, vf11, vf20y | NOP  (t0 + 36)
  const V r_1118 = Madd(acc, vf11, Broadcast<1>(vf20));
  acc = Blend<8>(acc, r_1118);
  mac_next = Mac<8>(r_1118);
  macs |= mac_next;
  // 0x1120  MADDz.x vf25, vf12, vf20z | NOP  (t0 + 37)
  const V r_1120 = Madd(acc, vf12, Broadcast<2>(vf20));
  vf25 = Blend<8>(vf25, r_1120);
  mac_next = Mac<8>(r_1120);
  macs |= mac_next;
  // 0x1128  MULAx.y ACC, vf10, vf20x | NOP  (t0 + 38)
  const V r_1128 = Mul(vf10, Broadcast<0>(vf20));
  acc = Blend<4>(acc, r_1128);
  mac_next = Mac<4>(r_1128);
  macs |= mac_next;
  // 0x1130  MADDAy.y ACC, vf11, vf20y | NOP  (t0 + 39)
  const V r_1130 = Madd(acc, vf11, Broadcast<1>(vf20));
  acc = Blend<4>(acc, r_1130);
  mac_next = Mac<4>(r_1130);
  macs |= mac_next;
  // 0x1138  MADDz.y vf25, vf12, vf20z | NOP  (t0 + 40)
  const V r_1138 = Madd(acc, vf12, Broadcast<2>(vf20));
  vf25 = Blend<4>(vf25, r_1138);
  mac_next = Mac<4>(r_1138);
  macs |= mac_next;
  // 0x1140  MULw.w vf25, vf00, vf20w | NOP  (t0 + 41)
  const V r_1140 = Mul(Vf00(), Broadcast<3>(Clamp(vf20)));
  vf25 = Blend<1>(vf25, r_1140);
  mac_next = Mac<1>(r_1140);
  macs |= mac_next;
  // 0x1148  MULAx.z ACC, vf10, vf20x | NOP  (t0 + 42)
  const V r_1148 = Mul(vf10, Broadcast<0>(vf20));
  acc = Blend<2>(acc, r_1148);
  mac_next = Mac<2>(r_1148);
  macs |= mac_next;
  // 0x1150  MADDAy.z ACC, vf11, vf20y | NOP  (t0 + 43)
  const V r_1150 = Madd(acc, vf11, Broadcast<1>(vf20));
  acc = Blend<2>(acc, r_1150);
  mac_next = Mac<2>(r_1150);
  macs |= mac_next;
  // 0x1158  MADDz.z vf25, vf12, vf20z | NOP  (t0 + 44)
  const V r_1158 = Madd(acc, vf12, Broadcast<2>(vf20));
  vf25 = Blend<2>(vf25, r_1158);
  mac_next = Mac<2>(r_1158);
  macs |= mac_next;
  // 0x1160  MULAx.x ACC, vf10, vf21x | NOP  (t0 + 45)
  const V r_1160 = Mul(vf10, Broadcast<0>(vf21));
  acc = Blend<8>(acc, r_1160);
  mac_next = Mac<8>(r_1160);
  macs |= mac_next;
  // 0x1168  MADDAy.x ACC, vf11, vf21y | NOP  (t0 + 46)
  const V r_1168 = Madd(acc, vf11, Broadcast<1>(vf21));
  acc = Blend<8>(acc, r_1168);
  mac_next = Mac<8>(r_1168);
  macs |= mac_next;
  // 0x1170  MADDz.x vf26, vf12, vf21z | NOP  (t0 + 47)
  const V r_1170 = Madd(acc, vf12, Broadcast<2>(vf21));
  vf26 = Blend<8>(vf26, r_1170);
  mac_next = Mac<8>(r_1170);
  macs |= mac_next;
  // 0x1178  MULAx.y ACC, vf10, vf21x | SQ.xyzw vf25, 10(vi04)  (t0 + 48)
  StoreQuad(data, ((vi4 + 10u) & 1023u), vf25);
  const V r_1178 = Mul(vf10, Broadcast<0>(vf21));
  acc = Blend<4>(acc, r_1178);
  mac_next = Mac<4>(r_1178);
  macs |= mac_next;
  // 0x1180  MADDAy.y ACC, vf11, vf21y | NOP  (t0 + 49)
  const V r_1180 = Madd(acc, vf11, Broadcast<1>(vf21));
  acc = Blend<4>(acc, r_1180);
  mac_next = Mac<4>(r_1180);
  macs |= mac_next;
  // 0x1188  MADDz.y vf26, vf12, vf21z | NOP  (t0 + 50)
  const V r_1188 = Madd(acc, vf12, Broadcast<2>(vf21));
  vf26 = Blend<4>(vf26, r_1188);
  mac_next = Mac<4>(r_1188);
  macs |= mac_next;
  // 0x1190  MULw.w vf26, vf00, vf21w | LQ.xyzw vf01, 5(vi04)  (t0 + 51)
  const V lq_1190 = LoadQuad(data, ((vi4 + 5u) & 1023u));
  const V r_1190 = Mul(Vf00(), Broadcast<3>(Clamp(vf21)));
  vf26 = Blend<1>(vf26, r_1190);
  mac_next = Mac<1>(r_1190);
  macs |= mac_next;
  vf1 = Blend<15>(vf1, lq_1190);
  // 0x1198  MULAx.z ACC, vf10, vf21x | LQ.xyzw vf02, 6(vi04)  (t0 + 52)
  const V lq_1198 = LoadQuad(data, ((vi4 + 6u) & 1023u));
  const V r_1198 = Mul(vf10, Broadcast<0>(vf21));
  acc = Blend<2>(acc, r_1198);
  mac_next = Mac<2>(r_1198);
  macs |= mac_next;
  vf2 = Blend<15>(vf2, lq_1198);
  // 0x11A0  MADDAy.z ACC, vf11, vf21y | LQ.xyzw vf03, 7(vi04)  (t0 + 53)
  const V lq_11A0 = LoadQuad(data, ((vi4 + 7u) & 1023u));
  const V r_11A0 = Madd(acc, vf11, Broadcast<1>(vf21));
  acc = Blend<2>(acc, r_11A0);
  mac_next = Mac<2>(r_11A0);
  macs |= mac_next;
  vf3 = Blend<15>(vf3, lq_11A0);
  // 0x11A8  MADDz.z vf26, vf12, vf21z | LQ.xyzw vf04, 8(vi04)  (t0 + 54)
  const V lq_11A8 = LoadQuad(data, ((vi4 + 8u) & 1023u));
  const V r_11A8 = Madd(acc, vf12, Broadcast<2>(vf21));
  vf26 = Blend<2>(vf26, r_11A8);
  mac_next = Mac<2>(r_11A8);
  macs |= mac_next;
  vf4 = Blend<15>(vf4, lq_11A8);
  // 0x11B0  MULAx.x ACC, vf10, vf22x | NOP  (t0 + 55)
  const V r_11B0 = Mul(vf10, Broadcast<0>(vf22));
  acc = Blend<8>(acc, r_11B0);
  mac_next = Mac<8>(r_11B0);
  macs |= mac_next;
  // 0x11B8  MADDAy.x ACC, vf11, vf22y | NOP  (t0 + 56)
  const V r_11B8 = Madd(acc, vf11, Broadcast<1>(vf22));
  acc = Blend<8>(acc, r_11B8);
  mac_next = Mac<8>(r_11B8);
  macs |= mac_next;
  // 0x11C0  MADDz.x vf27, vf12, vf22z | NOP  (t0 + 57)
  const V r_11C0 = Madd(acc, vf12, Broadcast<2>(vf22));
  vf27 = Blend<8>(vf27, r_11C0);
  mac_next = Mac<8>(r_11C0);
  macs |= mac_next;
  // 0x11C8  MULAx.y ACC, vf10, vf22x | SQ.xyzw vf26, 11(vi04)  (t0 + 58)
  StoreQuad(data, ((vi4 + 11u) & 1023u), vf26);
  const V r_11C8 = Mul(vf10, Broadcast<0>(vf22));
  acc = Blend<4>(acc, r_11C8);
  mac_next = Mac<4>(r_11C8);
  macs |= mac_next;
  // 0x11D0  MADDAy.y ACC, vf11, vf22y | NOP  (t0 + 59)
  const V r_11D0 = Madd(acc, vf11, Broadcast<1>(vf22));
  acc = Blend<4>(acc, r_11D0);
  mac_next = Mac<4>(r_11D0);
  macs |= mac_next;
  // 0x11D8  MADDz.y vf27, vf12, vf22z | NOP  (t0 + 60)
  const V r_11D8 = Madd(acc, vf12, Broadcast<2>(vf22));
  vf27 = Blend<4>(vf27, r_11D8);
  mac_next = Mac<4>(r_11D8);
  macs |= mac_next;
  // 0x11E0  MULw.w vf27, vf00, vf22w | SQ.xyzw vf01, 14(vi04)  (t0 + 61)
  StoreQuad(data, ((vi4 + 14u) & 1023u), vf1);
  const V r_11E0 = Mul(Vf00(), Broadcast<3>(Clamp(vf22)));
  vf27 = Blend<1>(vf27, r_11E0);
  mac_next = Mac<1>(r_11E0);
  macs |= mac_next;
  // 0x11E8  MULAx.z ACC, vf10, vf22x | SQ.xyzw vf02, 15(vi04)  (t0 + 62)
  StoreQuad(data, ((vi4 + 15u) & 1023u), vf2);
  const V r_11E8 = Mul(vf10, Broadcast<0>(vf22));
  acc = Blend<2>(acc, r_11E8);
  mac_next = Mac<2>(r_11E8);
  macs |= mac_next;
  // 0x11F0  MADDAy.z ACC, vf11, vf22y | SQ.xyzw vf03, 16(vi04)  (t0 + 63)
  StoreQuad(data, ((vi4 + 16u) & 1023u), vf3);
  const V r_11F0 = Madd(acc, vf11, Broadcast<1>(vf22));
  acc = Blend<2>(acc, r_11F0);
  mac_next = Mac<2>(r_11F0);
  macs |= mac_next;
  // 0x11F8  MADDz.z vf27, vf12, vf22z | SQ.xyzw vf04, 17(vi04)  (t0 + 64)
  StoreQuad(data, ((vi4 + 17u) & 1023u), vf4);
  const V r_11F8 = Madd(acc, vf12, Broadcast<2>(vf22));
  vf27 = Blend<2>(vf27, r_11F8);
  mac_next = Mac<2>(r_11F8);
  macs |= mac_next;
  // 0x1200  MULAx.x ACC, vf10, vf23x | NOP  (t0 + 65)
  const V r_1200 = Mul(vf10, Broadcast<0>(vf23));
  acc = Blend<8>(acc, r_1200);
  mac_next = Mac<8>(r_1200);
  macs |= mac_next;
  // 0x1208  MADDAy.x ACC, vf11, vf23y | NOP  (t0 + 66)
  const V r_1208 = Madd(acc, vf11, Broadcast<1>(vf23));
  acc = Blend<8>(acc, r_1208);
  mac_next = Mac<8>(r_1208);
  macs |= mac_next;
  // 0x1210  MADDz.x vf28, vf12, vf23z | NOP  (t0 + 67)
  const V r_1210 = Madd(acc, vf12, Broadcast<2>(vf23));
  vf28 = Blend<8>(vf28, r_1210);
  mac_next = Mac<8>(r_1210);
  macs |= mac_next;
  // 0x1218  MULAx.y ACC, vf10, vf23x | SQ.xyzw vf27, 12(vi04)  (t0 + 68)
  StoreQuad(data, ((vi4 + 12u) & 1023u), vf27);
  const V r_1218 = Mul(vf10, Broadcast<0>(vf23));
  acc = Blend<4>(acc, r_1218);
  mac_next = Mac<4>(r_1218);
  macs |= mac_next;
  // 0x1220  MADDAy.y ACC, vf11, vf23y | NOP  (t0 + 69)
  const V r_1220 = Madd(acc, vf11, Broadcast<1>(vf23));
  acc = Blend<4>(acc, r_1220);
  mac_next = Mac<4>(r_1220);
  macs |= mac_next;
  // 0x1228  MADDz.y vf28, vf12, vf23z | NOP  (t0 + 70)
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
  vu.ready[1][0] = t0 + 55;
  vu.ready[1][1] = t0 + 55;
  vu.ready[1][2] = t0 + 55;
  vu.ready[1][3] = t0 + 55;
  vu.ready[2][0] = t0 + 56;
  vu.ready[2][1] = t0 + 56;
  vu.ready[2][2] = t0 + 56;
  vu.ready[2][3] = t0 + 56;
  vu.ready[3][0] = t0 + 57;
  vu.ready[3][1] = t0 + 57;
  vu.ready[3][2] = t0 + 57;
  vu.ready[3][3] = t0 + 57;
  vu.ready[4][0] = t0 + 58;
  vu.ready[4][1] = t0 + 58;
  vu.ready[4][2] = t0 + 58;
  vu.ready[4][3] = t0 + 58;
  vu.ready[5][0] = t0 + 5;
  vu.ready[5][1] = t0 + 5;
  vu.ready[5][2] = t0 + 5;
  vu.ready[5][3] = t0 + 5;
  vu.ready[6][0] = t0 + 9;
  vu.ready[6][1] = t0 + 9;
  vu.ready[6][2] = t0 + 9;
  vu.ready[6][3] = t0 + 9;
  vu.ready[7][0] = t0 + 10;
  vu.ready[7][1] = t0 + 10;
  vu.ready[7][2] = t0 + 10;
  vu.ready[7][3] = t0 + 10;
  vu.ready[8][0] = t0 + 11;
  vu.ready[8][1] = t0 + 11;
  vu.ready[8][2] = t0 + 11;
  vu.ready[8][3] = t0 + 11;
  vu.ready[9][0] = t0 + 12;
  vu.ready[9][1] = t0 + 12;
  vu.ready[9][2] = t0 + 12;
  vu.ready[9][3] = t0 + 12;
  vu.ready[10][0] = t0 + 26;
  vu.ready[10][1] = t0 + 31;
  vu.ready[10][2] = t0 + 31;
  vu.ready[10][3] = t0 + 26;
  vu.ready[11][0] = t0 + 32;
  vu.ready[11][1] = t0 + 27;
  vu.ready[11][2] = t0 + 32;
  vu.ready[11][3] = t0 + 27;
  vu.ready[12][0] = t0 + 34;
  vu.ready[12][1] = t0 + 34;
  vu.ready[12][2] = t0 + 30;
  vu.ready[12][3] = t0 + 30;
  vu.ready[13][0] = t0 + 28;
  vu.ready[13][1] = t0 + 28;
  vu.ready[13][2] = t0 + 28;
  vu.ready[13][3] = t0 + 28;
  vu.ready[17][0] = t0 + 6;
  vu.ready[17][1] = t0 + 6;
  vu.ready[17][2] = t0 + 6;
  vu.ready[17][3] = t0 + 6;
  vu.ready[18][0] = t0 + 5;
  vu.ready[18][1] = t0 + 5;
  vu.ready[18][2] = t0 + 5;
  vu.ready[18][3] = t0 + 25;
  vu.ready[19][0] = t0 + 4;
  vu.ready[19][1] = t0 + 4;
  vu.ready[19][2] = t0 + 4;
  vu.ready[19][3] = t0 + 4;
  vu.ready[20][0] = t0 + 35;
  vu.ready[20][1] = t0 + 35;
  vu.ready[20][2] = t0 + 35;
  vu.ready[20][3] = t0 + 30;
  vu.ready[21][0] = t0 + 36;
  vu.ready[21][1] = t0 + 36;
  vu.ready[21][2] = t0 + 36;
  vu.ready[21][3] = t0 + 31;
  vu.ready[22][0] = t0 + 37;
  vu.ready[22][1] = t0 + 37;
  vu.ready[22][2] = t0 + 37;
  vu.ready[22][3] = t0 + 32;
  vu.ready[23][0] = t0 + 38;
  vu.ready[23][1] = t0 + 38;
  vu.ready[23][2] = t0 + 38;
  vu.ready[23][3] = t0 + 34;
  vu.ready[24][0] = t0 + 7;
  vu.ready[24][1] = t0 + 7;
  vu.ready[24][2] = t0 + 7;
  vu.ready[24][3] = t0 + 7;
  vu.ready[25][0] = t0 + 41;
  vu.ready[25][1] = t0 + 44;
  vu.ready[25][2] = t0 + 48;
  vu.ready[25][3] = t0 + 45;
  vu.ready[26][0] = t0 + 51;
  vu.ready[26][1] = t0 + 54;
  vu.ready[26][2] = t0 + 58;
  vu.ready[26][3] = t0 + 55;
  vu.ready[27][0] = t0 + 61;
  vu.ready[27][1] = t0 + 64;
  vu.ready[27][2] = t0 + 68;
  vu.ready[27][3] = t0 + 65;
  vu.ready[28][0] = t0 + 71;
  vu.ready[28][1] = t0 + 74;
  DrainRing(vu);
  vu.mac_next = mac_next;
  vu.status_next = StatusAfter(status0, macs, mac_next);
  LandMac(vu, mac_next, vu.status_next);
  vu.ring_head = (vu.ring_head + 68u) & 7;
  vu.cycle = t0 + 71;
  rs.pc = 0x1230;
  rs.cycles = cycles + 70;
  return Vu1Program34Block1230E0(vu, rs, limit);
}

// 0x1000: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); carries 0x1828; cost 70.
void Vu1Program34Block1000Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 70 > limit) return;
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
  // 0x1000  SUB.xyzw vf19, vf00, vf00 | LQ.xyzw vf01, 0(vi00)  (t0)
  const V lq_1000 = LoadQuad(data, 0u);
  const V r_1000 = Sub(Vf00(), Vf00());
  vf19 = Blend<15>(vf19, r_1000);
  vf1 = Blend<15>(vf1, lq_1000);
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
    vu.ready[1][0] = t0 + 4;
    vu.ready[1][1] = t0 + 4;
    vu.ready[1][2] = t0 + 4;
    vu.ready[1][3] = t0 + 4;
    vu.ready[19][0] = t0 + 4;
    vu.ready[19][1] = t0 + 4;
    vu.ready[19][2] = t0 + 4;
    vu.ready[19][3] = t0 + 4;
    vu.cycle = t0 + 1;
    rs.pc = 0x1008;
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
    vu.ready[1][0] = t0 + 4;
    vu.ready[1][1] = t0 + 4;
    vu.ready[1][2] = t0 + 4;
    vu.ready[1][3] = t0 + 4;
    vu.ready[19][0] = t0 + 4;
    vu.ready[19][1] = t0 + 4;
    vu.ready[19][2] = t0 + 4;
    vu.ready[19][3] = t0 + 4;
    vu.cycle = t0 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x1008  SUB.xyzw vf18, vf00, vf00 | LQ.xyzw vf05, 4(vi00)  (t0 + 1)
  const V lq_1008 = LoadQuad(data, 4u);
  const V r_1008 = Sub(Vf00(), Vf00());
  vf18 = Blend<15>(vf18, r_1008);
  vf5 = Blend<15>(vf5, lq_1008);
  // 0x1010  SUB.xyzw vf17, vf00, vf00 | LQ.xyzw vf02, 1(vi00)  (t0 + 2)
  const V lq_1010 = LoadQuad(data, 1u);
  const V r_1010 = Sub(Vf00(), Vf00());
  vf17 = Blend<15>(vf17, r_1010);
  vf2 = Blend<15>(vf2, lq_1010);
  // 0x1018  SUB.xyzw vf24, vf00, vf00 | LQ.xyzw vf03, 2(vi00)  (t0 + 3)
  const V lq_1018 = LoadQuad(data, 2u);
  const V r_1018 = Sub(Vf00(), Vf00());
  vf24 = Blend<15>(vf24, r_1018);
  vf3 = Blend<15>(vf3, lq_1018);
  // 0x1020  NOP | LQ.xyzw vf04, 3(vi00)  (t0 + 4)
  const V lq_1020 = LoadQuad(data, 3u);
  vf4 = Blend<15>(vf4, lq_1020);
  // 0x1028  MULAx.xyzw ACC, vf01, vf05x | LQ.xyzw vf06, 5(vi00)  (t0 + 5)
  const V lq_1028 = LoadQuad(data, 5u);
  const V r_1028 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf5)));
  acc = Blend<15>(acc, r_1028);
  vf6 = Blend<15>(vf6, lq_1028);
  // 0x1030  MADDAy.xyzw ACC, vf02, vf05y | LQ.xyzw vf07, 6(vi00)  (t0 + 6)
  const V lq_1030 = LoadQuad(data, 6u);
  const V r_1030 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf5)));
  acc = Blend<15>(acc, r_1030);
  vf7 = Blend<15>(vf7, lq_1030);
  // 0x1038  MADDAz.xyzw ACC, vf03, vf05z | LQ.xyzw vf08, 7(vi00)  (t0 + 7)
  const V lq_1038 = LoadQuad(data, 7u);
  const V r_1038 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf5)));
  acc = Blend<15>(acc, r_1038);
  vf8 = Blend<15>(vf8, lq_1038);
  // 0x1040  MADDw.xyzw vf09, vf04, vf05w | IADDIU vi03, vi00, 0x8  (t0 + 8)
  vi3 = (0u + 0x8u) & 0xFFFFu;
  const V r_1040 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf5)));
  vf9 = Blend<15>(vf9, r_1040);
  // 0x1048  MULAx.xyzw ACC, vf01, vf06x | IADDIU vi01, vi00, 0x8  (t0 + 9)
  vi1 = (0u + 0x8u) & 0xFFFFu;
  const V r_1048 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf6)));
  acc = Blend<15>(acc, r_1048);
  // 0x1050  MADDAy.xyzw ACC, vf02, vf06y | ILW.w vi12, 7(vi00)  (t0 + 10)
  vi12 = (LoadWord(data, 7u, 3)) & 0xFFFFu;
  const V r_1050 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf6)));
  acc = Blend<15>(acc, r_1050);
  // 0x1058  MADDAz.xyzw ACC, vf03, vf06z | IADDIU vi04, vi00, 0x40  (t0 + 11)
  vi4 = (0u + 0x40u) & 0xFFFFu;
  const V r_1058 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf6)));
  acc = Blend<15>(acc, r_1058);
  // 0x1060  MADDw.xyzw vf10, vf04, vf06w | SQI.xyzw vf09, (vi03++)  (t0 + 12)
  StoreQuad(data, (vi3 & 1023u), vf9);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_1060 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf6)));
  vf10 = Blend<15>(vf10, r_1060);
  // 0x1068  MULAx.xyzw ACC, vf01, vf07x | IADDIU vi14, vi00, 0x15  (t0 + 13)
  vi14 = (0u + 0x15u) & 0xFFFFu;
  const V r_1068 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf7)));
  acc = Blend<15>(acc, r_1068);
  // 0x1070  MADDAy.xyzw ACC, vf02, vf07y | LQ.xyzw vf20, 0(vi04)  (t0 + 14)
  const V lq_1070 = LoadQuad(data, (vi4 & 1023u));
  const V r_1070 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf7)));
  acc = Blend<15>(acc, r_1070);
  vf20 = Blend<15>(vf20, lq_1070);
  // 0x1078  MADDAz.xyzw ACC, vf03, vf07z | ISUBIU vi12, vi12, 0x7FFF  (t0 + 15)
  vi12 = (vi12 - 0x7FFFu) & 0xFFFFu;
  const V r_1078 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf7)));
  acc = Blend<15>(acc, r_1078);
  // 0x1080  MADDw.xyzw vf11, vf04, vf07w | SQI.xyzw vf10, (vi03++)  (t0 + 16)
  StoreQuad(data, (vi3 & 1023u), vf10);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_1080 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf7)));
  vf11 = Blend<15>(vf11, r_1080);
  // 0x1088  MULAx.xyzw ACC, vf01, vf08x | LOI 1024.0  (t0 + 17)
  const V r_1088 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf8)));
  acc = Blend<15>(acc, r_1088);
  i_reg = 0x44800000u;
  // 0x1090  MADDAy.xyzw ACC, vf02, vf08y | SQ.xyzw vf20, 9(vi04)  (t0 + 18)
  StoreQuad(data, ((vi4 + 9u) & 1023u), vf20);
  const V r_1090 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf8)));
  acc = Blend<15>(acc, r_1090);
  // 0x1098  MADDAz.xyzw ACC, vf03, vf08z | XGKICK vi14  (t0 + 19)
  vu.Kick(vi14);
  const V r_1098 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf8)));
  acc = Blend<15>(acc, r_1098);
  // 0x10A0  MADDw.xyzw vf12, vf04, vf08w | IADDIU vi02, vi00, 0xC  (t0 + 20)
  vi2 = (0u + 0xCu) & 0xFFFFu;
  const V r_10A0 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf8)));
  vf12 = Blend<15>(vf12, r_10A0);
  // 0x10A8  ADDi.w vf18, vf18, I | ILW.w vi11, 0(vi04)  (t0 + 21)
  vi11 = (LoadWord(data, (vi4 & 1023u), 3)) & 0xFFFFu;
  const V r_10A8 = Add(vf18, Splat(0x44800000u));
  vf18 = Blend<1>(vf18, r_10A8);
  // 0x10B0  ADD.xyzw vf10, vf24, vf05 | SQI.xyzw vf11, (vi03++)  (t0 + 22)
  StoreQuad(data, (vi3 & 1023u), vf11);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_10B0 = Add(vf24, Clamp(vf5));
  vf10 = Blend<15>(vf10, r_10B0);
  // 0x10B8  ADD.xyzw vf11, vf24, vf06 | IBGEZ vi12, 0x1828  (t0 + 23)
  const bool b_10B8 = (vi12 & 0x8000u) == 0;
  const V r_10B8 = Add(vf24, Clamp(vf6));
  vf11 = Blend<15>(vf11, r_10B8);
  // 0x10C0  ADD.xyzw vf13, vf24, vf08 | SQI.xyzw vf12, (vi03++)  (t0 + 24)
  StoreQuad(data, (vi3 & 1023u), vf12);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_10C0 = Add(vf24, Clamp(vf8));
  vf13 = Blend<15>(vf13, r_10C0);
  if (b_10B8) {
    // 0x1828  NOP | NOP  (t0 + 25)
    // 0x1830  NOP | NOP  (t0 + 26)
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
    vu.ready[1][0] = t0 + 4;
    vu.ready[1][1] = t0 + 4;
    vu.ready[1][2] = t0 + 4;
    vu.ready[1][3] = t0 + 4;
    vu.ready[2][0] = t0 + 6;
    vu.ready[2][1] = t0 + 6;
    vu.ready[2][2] = t0 + 6;
    vu.ready[2][3] = t0 + 6;
    vu.ready[3][0] = t0 + 7;
    vu.ready[3][1] = t0 + 7;
    vu.ready[3][2] = t0 + 7;
    vu.ready[3][3] = t0 + 7;
    vu.ready[4][0] = t0 + 8;
    vu.ready[4][1] = t0 + 8;
    vu.ready[4][2] = t0 + 8;
    vu.ready[4][3] = t0 + 8;
    vu.ready[5][0] = t0 + 5;
    vu.ready[5][1] = t0 + 5;
    vu.ready[5][2] = t0 + 5;
    vu.ready[5][3] = t0 + 5;
    vu.ready[6][0] = t0 + 9;
    vu.ready[6][1] = t0 + 9;
    vu.ready[6][2] = t0 + 9;
    vu.ready[6][3] = t0 + 9;
    vu.ready[7][0] = t0 + 10;
    vu.ready[7][1] = t0 + 10;
    vu.ready[7][2] = t0 + 10;
    vu.ready[7][3] = t0 + 10;
    vu.ready[8][0] = t0 + 11;
    vu.ready[8][1] = t0 + 11;
    vu.ready[8][2] = t0 + 11;
    vu.ready[8][3] = t0 + 11;
    vu.ready[9][0] = t0 + 12;
    vu.ready[9][1] = t0 + 12;
    vu.ready[9][2] = t0 + 12;
    vu.ready[9][3] = t0 + 12;
    vu.ready[10][0] = t0 + 26;
    vu.ready[10][1] = t0 + 26;
    vu.ready[10][2] = t0 + 26;
    vu.ready[10][3] = t0 + 26;
    vu.ready[11][0] = t0 + 27;
    vu.ready[11][1] = t0 + 27;
    vu.ready[11][2] = t0 + 27;
    vu.ready[11][3] = t0 + 27;
    vu.ready[12][0] = t0 + 24;
    vu.ready[12][1] = t0 + 24;
    vu.ready[12][2] = t0 + 24;
    vu.ready[12][3] = t0 + 24;
    vu.ready[13][0] = t0 + 28;
    vu.ready[13][1] = t0 + 28;
    vu.ready[13][2] = t0 + 28;
    vu.ready[13][3] = t0 + 28;
    vu.ready[17][0] = t0 + 6;
    vu.ready[17][1] = t0 + 6;
    vu.ready[17][2] = t0 + 6;
    vu.ready[17][3] = t0 + 6;
    vu.ready[18][0] = t0 + 5;
    vu.ready[18][1] = t0 + 5;
    vu.ready[18][2] = t0 + 5;
    vu.ready[18][3] = t0 + 25;
    vu.ready[19][0] = t0 + 4;
    vu.ready[19][1] = t0 + 4;
    vu.ready[19][2] = t0 + 4;
    vu.ready[19][3] = t0 + 4;
    vu.ready[20][0] = t0 + 18;
    vu.ready[20][1] = t0 + 18;
    vu.ready[20][2] = t0 + 18;
    vu.ready[20][3] = t0 + 18;
    vu.ready[24][0] = t0 + 7;
    vu.ready[24][1] = t0 + 7;
    vu.ready[24][2] = t0 + 7;
    vu.ready[24][3] = t0 + 7;
    LandFlags(vu, t0 + 26);
    vu.cycle = t0 + 27;
    rs.pc = 0x1838;
    rs.cycles = cycles + 27;
    rs.end_pending = 1;
    rs.stop = 1;
    return;
  }
  // 0x10C8  NOP | IBLEZ vi11, 0x1230  (t0 + 25)
  const bool b_10C8 = (vi11 & 0x8000u) != 0 || vi11 == 0u;
  // 0x10D0  ADD.xyzw vf12, vf24, vf07 | LQ.xyzw vf20, 1(vi04)  (t0 + 26)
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
    vu.ready[1][0] = t0 + 4;
    vu.ready[1][1] = t0 + 4;
    vu.ready[1][2] = t0 + 4;
    vu.ready[1][3] = t0 + 4;
    vu.ready[2][0] = t0 + 6;
    vu.ready[2][1] = t0 + 6;
    vu.ready[2][2] = t0 + 6;
    vu.ready[2][3] = t0 + 6;
    vu.ready[3][0] = t0 + 7;
    vu.ready[3][1] = t0 + 7;
    vu.ready[3][2] = t0 + 7;
    vu.ready[3][3] = t0 + 7;
    vu.ready[4][0] = t0 + 8;
    vu.ready[4][1] = t0 + 8;
    vu.ready[4][2] = t0 + 8;
    vu.ready[4][3] = t0 + 8;
    vu.ready[5][0] = t0 + 5;
    vu.ready[5][1] = t0 + 5;
    vu.ready[5][2] = t0 + 5;
    vu.ready[5][3] = t0 + 5;
    vu.ready[6][0] = t0 + 9;
    vu.ready[6][1] = t0 + 9;
    vu.ready[6][2] = t0 + 9;
    vu.ready[6][3] = t0 + 9;
    vu.ready[7][0] = t0 + 10;
    vu.ready[7][1] = t0 + 10;
    vu.ready[7][2] = t0 + 10;
    vu.ready[7][3] = t0 + 10;
    vu.ready[8][0] = t0 + 11;
    vu.ready[8][1] = t0 + 11;
    vu.ready[8][2] = t0 + 11;
    vu.ready[8][3] = t0 + 11;
    vu.ready[9][0] = t0 + 12;
    vu.ready[9][1] = t0 + 12;
    vu.ready[9][2] = t0 + 12;
    vu.ready[9][3] = t0 + 12;
    vu.ready[10][0] = t0 + 26;
    vu.ready[10][1] = t0 + 26;
    vu.ready[10][2] = t0 + 26;
    vu.ready[10][3] = t0 + 26;
    vu.ready[11][0] = t0 + 27;
    vu.ready[11][1] = t0 + 27;
    vu.ready[11][2] = t0 + 27;
    vu.ready[11][3] = t0 + 27;
    vu.ready[12][0] = t0 + 30;
    vu.ready[12][1] = t0 + 30;
    vu.ready[12][2] = t0 + 30;
    vu.ready[12][3] = t0 + 30;
    vu.ready[13][0] = t0 + 28;
    vu.ready[13][1] = t0 + 28;
    vu.ready[13][2] = t0 + 28;
    vu.ready[13][3] = t0 + 28;
    vu.ready[17][0] = t0 + 6;
    vu.ready[17][1] = t0 + 6;
    vu.ready[17][2] = t0 + 6;
    vu.ready[17][3] = t0 + 6;
    vu.ready[18][0] = t0 + 5;
    vu.ready[18][1] = t0 + 5;
    vu.ready[18][2] = t0 + 5;
    vu.ready[18][3] = t0 + 25;
    vu.ready[19][0] = t0 + 4;
    vu.ready[19][1] = t0 + 4;
    vu.ready[19][2] = t0 + 4;
    vu.ready[19][3] = t0 + 4;
    vu.ready[20][0] = t0 + 30;
    vu.ready[20][1] = t0 + 30;
    vu.ready[20][2] = t0 + 30;
    vu.ready[20][3] = t0 + 30;
    vu.ready[24][0] = t0 + 7;
    vu.ready[24][1] = t0 + 7;
    vu.ready[24][2] = t0 + 7;
    vu.ready[24][3] = t0 + 7;
    DrainRing(vu);
    vu.cycle = t0 + 27;
    rs.pc = 0x1230;
    rs.cycles = cycles + 27;
    return Vu1Program34Block1230FastE0(vu, rs, limit);
  }
  // 0x10D8  SUB.yz vf10, vf24, vf10 | LQ.xyzw vf21, 2(vi04)  (t0 + 27)
  const V lq_10D8 = LoadQuad(data, ((vi4 + 2u) & 1023u));
  const V r_10D8 = Sub(vf24, vf10);
  vf10 = Blend<6>(vf10, r_10D8);
  vf21 = Blend<15>(vf21, lq_10D8);
  // 0x10E0  SUB.xz vf11, vf24, vf11 | LQ.xyzw vf22, 3(vi04)  (t0 + 28)
  const V lq_10E0 = LoadQuad(data, ((vi4 + 3u) & 1023u));
  const V r_10E0 = Sub(vf24, vf11);
  vf11 = Blend<10>(vf11, r_10E0);
  vf22 = Blend<15>(vf22, lq_10E0);
  // 0x10E8  SUB.xy vf12, vf24, vf12 | LQ.xyzw vf23, 4(vi04)  (t0 + 30)
  const V lq_10E8 = LoadQuad(data, ((vi4 + 4u) & 1023u));
  const V r_10E8 = Sub(vf24, vf12);
  vf12 = Blend<12>(vf12, r_10E8);
  vf23 = Blend<15>(vf23, lq_10E8);
  // 0x10F0  SUB.xyz vf20, vf20, vf13 | NOP  (t0 + 31)
  const V r_10F0 = Sub(Clamp(vf20), vf13);
  vf20 = Blend<14>(vf20, r_10F0);
  // 0x10F8  SUB.xyz vf21, vf21, vf13 | NOP  (t0 + 32)
  const V r_10F8 = Sub(Clamp(vf21), vf13);
  vf21 = Blend<14>(vf21, r_10F8);
  // 0x1100  SUB.xyz vf22, vf22, vf13 | NOP  (t0 + 33)
  const V r_1100 = Sub(Clamp(vf22), vf13);
  vf22 = Blend<14>(vf22, r_1100);
  // 0x1108  SUB.xyz vf23, vf23, vf13 | NOP  (t0 + 34)
  const V r_1108 = Sub(Clamp(vf23), vf13);
  vf23 = Blend<14>(vf23, r_1108);
  // 0x1110  MULAx.x ACC, vf10, vf20x | NOP  (t0 + 35)
  const V r_1110 = Mul(vf10, Broadcast<0>(vf20));
  acc = Blend<8>(acc, r_1110);
  // 0x1118  MADDAy.x ACC, vf11, vf20y | NOP  (t0 + 36)
  const V r_1118 = Madd(acc, vf11, Broadcast<1>(vf20));
  acc = Blend<8>(acc, r_1118);
  // 0x1120  MADDz.x vf25, vf12, vf20z | NOP  (t0 + 37)
  const V r_1120 = Madd(acc, vf12, Broadcast<2>(vf20));
  vf25 = Blend<8>(vf25, r_1120);
  // 0x1128  MULAx.y ACC, vf10, vf20x | NOP  (t0 + 38)
  const V r_1128 = Mul(vf10, Broadcast<0>(vf20));
  acc = Blend<4>(acc, r_1128);
  // 0x1130  MADDAy.y ACC, vf11, vf20y | NOP  (t0 + 39)
  const V r_1130 = Madd(acc, vf11, Broadcast<1>(vf20));
  acc = Blend<4>(acc, r_1130);
  // 0x1138  MADDz.y vf25, vf12, vf20z | NOP  (t0 + 40)
  const V r_1138 = Madd(acc, vf12, Broadcast<2>(vf20));
  vf25 = Blend<4>(vf25, r_1138);
  // 0x1140  MULw.w vf25, vf00, vf20w | NOP  (t0 + 41)
  const V r_1140 = Mul(Vf00(), Broadcast<3>(Clamp(vf20)));
  vf25 = Blend<1>(vf25, r_1140);
  // 0x1148  MULAx.z ACC, vf10, vf20x | NOP  (t0 + 42)
  const V r_1148 = Mul(vf10, Broadcast<0>(vf20));
  acc = Blend<2>(acc, r_1148);
  // 0x1150  MADDAy.z ACC, vf11, vf20y | NOP  (t0 + 43)
  const V r_1150 = Madd(acc, vf11, Broadcast<1>(vf20));
  acc = Blend<2>(acc, r_1150);
  // 0x1158  MADDz.z vf25, vf12, vf20z | NOP  (t0 + 44)
  const V r_1158 = Madd(acc, vf12, Broadcast<2>(vf20));
  vf25 = Blend<2>(vf25, r_1158);
  // 0x1160  MULAx.x ACC, vf10, vf21x | NOP  (t0 + 45)
  const V r_1160 = Mul(vf10, Broadcast<0>(vf21));
  acc = Blend<8>(acc, r_1160);
  // 0x1168  MADDAy.x ACC, vf11, vf21y | NOP  (t0 + 46)
  const V r_1168 = Madd(acc, vf11, Broadcast<1>(vf21));
  acc = Blend<8>(acc, r_1168);
  // 0x1170  MADDz.x vf26, vf12, vf21z | NOP  (t0 + 47)
  const V r_1170 = Madd(acc, vf12, Broadcast<2>(vf21));
  vf26 = Blend<8>(vf26, r_1170);
  // 0x1178  MULAx.y ACC, vf10, vf21x | SQ.xyzw vf25, 10(vi04)  (t0 + 48)
  StoreQuad(data, ((vi4 + 10u) & 1023u), vf25);
  const V r_1178 = Mul(vf10, Broadcast<0>(vf21));
  acc = Blend<4>(acc, r_1178);
  // 0x1180  MADDAy.y ACC, vf11, vf21y | NOP  (t0 + 49)
  const V r_1180 = Madd(acc, vf11, Broadcast<1>(vf21));
  acc = Blend<4>(acc, r_1180);
  // 0x1188  MADDz.y vf26, vf12, vf21z | NOP  (t0 + 50)
  const V r_1188 = Madd(acc, vf12, Broadcast<2>(vf21));
  vf26 = Blend<4>(vf26, r_1188);
  // 0x1190  MULw.w vf26, vf00, vf21w | LQ.xyzw vf01, 5(vi04)  (t0 + 51)
  const V lq_1190 = LoadQuad(data, ((vi4 + 5u) & 1023u));
  const V r_1190 = Mul(Vf00(), Broadcast<3>(Clamp(vf21)));
  vf26 = Blend<1>(vf26, r_1190);
  vf1 = Blend<15>(vf1, lq_1190);
  // 0x1198  MULAx.z ACC, vf10, vf21x | LQ.xyzw vf02, 6(vi04)  (t0 + 52)
  const V lq_1198 = LoadQuad(data, ((vi4 + 6u) & 1023u));
  const V r_1198 = Mul(vf10, Broadcast<0>(vf21));
  acc = Blend<2>(acc, r_1198);
  vf2 = Blend<15>(vf2, lq_1198);
  // 0x11A0  MADDAy.z ACC, vf11, vf21y | LQ.xyzw vf03, 7(vi04)  (t0 + 53)
  const V lq_11A0 = LoadQuad(data, ((vi4 + 7u) & 1023u));
  const V r_11A0 = Madd(acc, vf11, Broadcast<1>(vf21));
  acc = Blend<2>(acc, r_11A0);
  vf3 = Blend<15>(vf3, lq_11A0);
  // 0x11A8  MADDz.z vf26, vf12, vf21z | LQ.xyzw vf04, 8(vi04)  (t0 + 54)
  const V lq_11A8 = LoadQuad(data, ((vi4 + 8u) & 1023u));
  const V r_11A8 = Madd(acc, vf12, Broadcast<2>(vf21));
  vf26 = Blend<2>(vf26, r_11A8);
  vf4 = Blend<15>(vf4, lq_11A8);
  // 0x11B0  MULAx.x ACC, vf10, vf22x | NOP  (t0 + 55)
  const V r_11B0 = Mul(vf10, Broadcast<0>(vf22));
  acc = Blend<8>(acc, r_11B0);
  // 0x11B8  MADDAy.x ACC, vf11, vf22y | NOP  (t0 + 56)
  const V r_11B8 = Madd(acc, vf11, Broadcast<1>(vf22));
  acc = Blend<8>(acc, r_11B8);
  // 0x11C0  MADDz.x vf27, vf12, vf22z | NOP  (t0 + 57)
  const V r_11C0 = Madd(acc, vf12, Broadcast<2>(vf22));
  vf27 = Blend<8>(vf27, r_11C0);
  // 0x11C8  MULAx.y ACC, vf10, vf22x | SQ.xyzw vf26, 11(vi04)  (t0 + 58)
  StoreQuad(data, ((vi4 + 11u) & 1023u), vf26);
  const V r_11C8 = Mul(vf10, Broadcast<0>(vf22));
  acc = Blend<4>(acc, r_11C8);
  // 0x11D0  MADDAy.y ACC, vf11, vf22y | NOP  (t0 + 59)
  const V r_11D0 = Madd(acc, vf11, Broadcast<1>(vf22));
  acc = Blend<4>(acc, r_11D0);
  // 0x11D8  MADDz.y vf27, vf12, vf22z | NOP  (t0 + 60)
  const V r_11D8 = Madd(acc, vf12, Broadcast<2>(vf22));
  vf27 = Blend<4>(vf27, r_11D8);
  // 0x11E0  MULw.w vf27, vf00, vf22w | SQ.xyzw vf01, 14(vi04)  (t0 + 61)
  StoreQuad(data, ((vi4 + 14u) & 1023u), vf1);
  const V r_11E0 = Mul(Vf00(), Broadcast<3>(Clamp(vf22)));
  vf27 = Blend<1>(vf27, r_11E0);
  // 0x11E8  MULAx.z ACC, vf10, vf22x | SQ.xyzw vf02, 15(vi04)  (t0 + 62)
  StoreQuad(data, ((vi4 + 15u) & 1023u), vf2);
  const V r_11E8 = Mul(vf10, Broadcast<0>(vf22));
  acc = Blend<2>(acc, r_11E8);
  // 0x11F0  MADDAy.z ACC, vf11, vf22y | SQ.xyzw vf03, 16(vi04)  (t0 + 63)
  StoreQuad(data, ((vi4 + 16u) & 1023u), vf3);
  const V r_11F0 = Madd(acc, vf11, Broadcast<1>(vf22));
  acc = Blend<2>(acc, r_11F0);
  // 0x11F8  MADDz.z vf27, vf12, vf22z | SQ.xyzw vf04, 17(vi04)  (t0 + 64)
  StoreQuad(data, ((vi4 + 17u) & 1023u), vf4);
  const V r_11F8 = Madd(acc, vf12, Broadcast<2>(vf22));
  vf27 = Blend<2>(vf27, r_11F8);
  // 0x1200  MULAx.x ACC, vf10, vf23x | NOP  (t0 + 65)
  const V r_1200 = Mul(vf10, Broadcast<0>(vf23));
  acc = Blend<8>(acc, r_1200);
  // 0x1208  MADDAy.x ACC, vf11, vf23y | NOP  (t0 + 66)
  const V r_1208 = Madd(acc, vf11, Broadcast<1>(vf23));
  acc = Blend<8>(acc, r_1208);
  // 0x1210  MADDz.x vf28, vf12, vf23z | NOP  (t0 + 67)
  const V r_1210 = Madd(acc, vf12, Broadcast<2>(vf23));
  vf28 = Blend<8>(vf28, r_1210);
  // 0x1218  MULAx.y ACC, vf10, vf23x | SQ.xyzw vf27, 12(vi04)  (t0 + 68)
  StoreQuad(data, ((vi4 + 12u) & 1023u), vf27);
  const V r_1218 = Mul(vf10, Broadcast<0>(vf23));
  acc = Blend<4>(acc, r_1218);
  // 0x1220  MADDAy.y ACC, vf11, vf23y | NOP  (t0 + 69)
  const V r_1220 = Madd(acc, vf11, Broadcast<1>(vf23));
  acc = Blend<4>(acc, r_1220);
  // 0x1228  MADDz.y vf28, vf12, vf23z | NOP  (t0 + 70)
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
  vu.ready[1][0] = t0 + 55;
  vu.ready[1][1] = t0 + 55;
  vu.ready[1][2] = t0 + 55;
  vu.ready[1][3] = t0 + 55;
  vu.ready[2][0] = t0 + 56;
  vu.ready[2][1] = t0 + 56;
  vu.ready[2][2] = t0 + 56;
  vu.ready[2][3] = t0 + 56;
  vu.ready[3][0] = t0 + 57;
  vu.ready[3][1] = t0 + 57;
  vu.ready[3][2] = t0 + 57;
  vu.ready[3][3] = t0 + 57;
  vu.ready[4][0] = t0 + 58;
  vu.ready[4][1] = t0 + 58;
  vu.ready[4][2] = t0 + 58;
  vu.ready[4][3] = t0 + 58;
  vu.ready[5][0] = t0 + 5;
  vu.ready[5][1] = t0 + 5;
  vu.ready[5][2] = t0 + 5;
  vu.ready[5][3] = t0 + 5;
  vu.ready[6][0] = t0 + 9;
  vu.ready[6][1] = t0 + 9;
  vu.ready[6][2] = t0 + 9;
  vu.ready[6][3] = t0 + 9;
  vu.ready[7][0] = t0 + 10;
  vu.ready[7][1] = t0 + 10;
  vu.ready[7][2] = t0 + 10;
  vu.ready[7][3] = t0 + 10;
  vu.ready[8][0] = t0 + 11;
  vu.ready[8][1] = t0 + 11;
  vu.ready[8][2] = t0 + 11;
  vu.ready[8][3] = t0 + 11;
  vu.ready[9][0] = t0 + 12;
  vu.ready[9][1] = t0 + 12;
  vu.ready[9][2] = t0 + 12;
  vu.ready[9][3] = t0 + 12;
  vu.ready[10][0] = t0 + 26;
  vu.ready[10][1] = t0 + 31;
  vu.ready[10][2] = t0 + 31;
  vu.ready[10][3] = t0 + 26;
  vu.ready[11][0] = t0 + 32;
  vu.ready[11][1] = t0 + 27;
  vu.ready[11][2] = t0 + 32;
  vu.ready[11][3] = t0 + 27;
  vu.ready[12][0] = t0 + 34;
  vu.ready[12][1] = t0 + 34;
  vu.ready[12][2] = t0 + 30;
  vu.ready[12][3] = t0 + 30;
  vu.ready[13][0] = t0 + 28;
  vu.ready[13][1] = t0 + 28;
  vu.ready[13][2] = t0 + 28;
  vu.ready[13][3] = t0 + 28;
  vu.ready[17][0] = t0 + 6;
  vu.ready[17][1] = t0 + 6;
  vu.ready[17][2] = t0 + 6;
  vu.ready[17][3] = t0 + 6;
  vu.ready[18][0] = t0 + 5;
  vu.ready[18][1] = t0 + 5;
  vu.ready[18][2] = t0 + 5;
  vu.ready[18][3] = t0 + 25;
  vu.ready[19][0] = t0 + 4;
  vu.ready[19][1] = t0 + 4;
  vu.ready[19][2] = t0 + 4;
  vu.ready[19][3] = t0 + 4;
  vu.ready[20][0] = t0 + 35;
  vu.ready[20][1] = t0 + 35;
  vu.ready[20][2] = t0 + 35;
  vu.ready[20][3] = t0 + 30;
  vu.ready[21][0] = t0 + 36;
  vu.ready[21][1] = t0 + 36;
  vu.ready[21][2] = t0 + 36;
  vu.ready[21][3] = t0 + 31;
  vu.ready[22][0] = t0 + 37;
  vu.ready[22][1] = t0 + 37;
  vu.ready[22][2] = t0 + 37;
  vu.ready[22][3] = t0 + 32;
  vu.ready[23][0] = t0 + 38;
  vu.ready[23][1] = t0 + 38;
  vu.ready[23][2] = t0 + 38;
  vu.ready[23][3] = t0 + 34;
  vu.ready[24][0] = t0 + 7;
  vu.ready[24][1] = t0 + 7;
  vu.ready[24][2] = t0 + 7;
  vu.ready[24][3] = t0 + 7;
  vu.ready[25][0] = t0 + 41;
  vu.ready[25][1] = t0 + 44;
  vu.ready[25][2] = t0 + 48;
  vu.ready[25][3] = t0 + 45;
  vu.ready[26][0] = t0 + 51;
  vu.ready[26][1] = t0 + 54;
  vu.ready[26][2] = t0 + 58;
  vu.ready[26][3] = t0 + 55;
  vu.ready[27][0] = t0 + 61;
  vu.ready[27][1] = t0 + 64;
  vu.ready[27][2] = t0 + 68;
  vu.ready[27][3] = t0 + 65;
  vu.ready[28][0] = t0 + 71;
  vu.ready[28][1] = t0 + 74;
  DrainRing(vu);
  vu.cycle = t0 + 71;
  rs.pc = 0x1230;
  rs.cycles = cycles + 70;
  return Vu1Program34Block1230FastE0(vu, rs, limit);
}

// 0x1230: the block's plain copy; cost 46.
// Reads unclamped, as FMAC results of every path into it: VF10 VF11 VF12 VF17 VF18 VF19.
// The same code as Vu1Program9Block1230.
void Vu1Program34Block1230(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program9Block1230(vu, rs, limit); }

// 0x1230: its entry copy, for the tail calls of translated predecessors; cost 46.
// Reads unclamped, as FMAC results of every path into it: VF10 VF11 VF12 VF17 VF18 VF19.
// The same code as Vu1Program9Block1230E0.
void Vu1Program34Block1230E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program9Block1230E0(vu, rs, limit); }

// 0x1230: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); cost 46.
// Reads unclamped, as FMAC results of every path into it: VF10 VF11 VF12 VF17 VF18 VF19.
// The same code as Vu1Program9Block1230Fast.
void Vu1Program34Block1230Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program9Block1230Fast(vu, rs, limit); }

// 0x1230: the Fast form of its entry copy, for the tail calls of translated predecessors, without the MAC and status work (the program reads neither); cost 46.
// Reads unclamped, as FMAC results of every path into it: VF10 VF11 VF12 VF17 VF18 VF19.
// The same code as Vu1Program9Block1230FastE0.
void Vu1Program34Block1230FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program9Block1230FastE0(vu, rs, limit); }

// 0x1230: the Fast form of its Safe copy, for entries the program's flow does not vouch for: every operand clamped, without the MAC and status work (the program reads neither); cost 46.
// The same code as Vu1Program7Block1230FastSafe.
void Vu1Program34Block1230FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program7Block1230FastSafe(vu, rs, limit); }

// 0x1230: its Safe copy, for entries the program's flow does not vouch for: every operand clamped; cost 46.
// The same code as Vu1Program7Block1230Safe.
void Vu1Program34Block1230Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program7Block1230Safe(vu, rs, limit); }

// 0x13A0: the block's plain copy; cost 88.
// Reads unclamped, as FMAC results of every path into it: VF05 VF06 VF07 VF18 VF24 VF31.
// The same code as Vu1Program9Block13A0.
void Vu1Program34Block13A0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program9Block13A0(vu, rs, limit); }

// 0x13A0: its entry copy, for the tail calls of translated predecessors, the first pass (its branch back goes to the loop copy); cost 88.
// Reads unclamped, as FMAC results of every path into it: VF05 VF06 VF07 VF31.
// The same code as Vu1Program6Block13A0E0.
void Vu1Program34Block13A0E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block13A0E0(vu, rs, limit); }

// 0x13A0: its loop copy, for the branch back to its start: the further passes inside, from the state a pass leaves; carries 0x1828; cost 88.
// Reads unclamped, as FMAC results of every path into it: VF31.
// The same code as Vu1Program6Block13A0E1.
void Vu1Program34Block13A0E1(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block13A0E1(vu, rs, limit); }

// 0x13A0: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); cost 88.
// Reads unclamped, as FMAC results of every path into it: VF05 VF06 VF07 VF18 VF24 VF31.
// The same code as Vu1Program9Block13A0Fast.
void Vu1Program34Block13A0Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program9Block13A0Fast(vu, rs, limit); }

// 0x13A0: the Fast form of its entry copy, for the tail calls of translated predecessors, the first pass (its branch back goes to the loop copy), without the MAC and status work (the program reads neither); cost 88.
// Reads unclamped, as FMAC results of every path into it: VF05 VF06 VF07 VF31.
// The same code as Vu1Program7Block13A0FastE0.
void Vu1Program34Block13A0FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program7Block13A0FastE0(vu, rs, limit); }

// 0x13A0: the Fast form of its loop copy, for the branch back to its start: the further passes inside, from the state a pass leaves, without the MAC and status work (the program reads neither); carries 0x1828; cost 88.
// Reads unclamped, as FMAC results of every path into it: VF31.
// The same code as Vu1Program6Block13A0FastE1.
void Vu1Program34Block13A0FastE1(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block13A0FastE1(vu, rs, limit); }

// 0x13A0: the Fast form of its Safe copy, for entries the program's flow does not vouch for: every operand clamped, without the MAC and status work (the program reads neither); cost 88.
// The same code as Vu1Program6Block13A0FastSafe.
void Vu1Program34Block13A0FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block13A0FastSafe(vu, rs, limit); }

// 0x13A0: its Safe copy, for entries the program's flow does not vouch for: every operand clamped; cost 88.
// The same code as Vu1Program6Block13A0Safe.
void Vu1Program34Block13A0Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block13A0Safe(vu, rs, limit); }

// 0x1660: the block's plain copy; carries 0x1810 0x1828; cost 14.
// The same code as Vu1Program6Block1660.
void Vu1Program34Block1660(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block1660(vu, rs, limit); }

// 0x1660: its entry copy, for the tail calls of translated predecessors; carries 0x1810 0x1828; cost 14.
// The same code as Vu1Program6Block1660E0.
void Vu1Program34Block1660E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block1660E0(vu, rs, limit); }

// 0x1660: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); carries 0x1810 0x1828; cost 14.
// The same code as Vu1Program6Block1660Fast.
void Vu1Program34Block1660Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block1660Fast(vu, rs, limit); }

// 0x1660: the Fast form of its entry copy, for the tail calls of translated predecessors, without the MAC and status work (the program reads neither); carries 0x1810 0x1828; cost 14.
// The same code as Vu1Program6Block1660FastE0.
void Vu1Program34Block1660FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block1660FastE0(vu, rs, limit); }

// 0x1660: the Fast form of its Safe copy, for entries the program's flow does not vouch for: every operand clamped, without the MAC and status work (the program reads neither); carries 0x1810 0x1828; cost 14.
// The same code as Vu1Program6Block1660FastSafe.
void Vu1Program34Block1660FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block1660FastSafe(vu, rs, limit); }

// 0x1660: its Safe copy, for entries the program's flow does not vouch for: every operand clamped; carries 0x1810 0x1828; cost 14.
// The same code as Vu1Program6Block1660Safe.
void Vu1Program34Block1660Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block1660Safe(vu, rs, limit); }

// 0x16D0: the block's plain copy; cost 40.
// Reads unclamped, as FMAC results of every path into it: VF24.
// The same code as Vu1Program9Block16D0.
void Vu1Program34Block16D0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program9Block16D0(vu, rs, limit); }

// 0x16D0: its entry copy, for the tail calls of translated predecessors, the first pass (its branch back goes to the loop copy); cost 40.
// The same code as Vu1Program6Block16D0E0.
void Vu1Program34Block16D0E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block16D0E0(vu, rs, limit); }

// 0x16D0: its loop copy, for the branch back to its start: the further passes inside, from the state a pass leaves; cost 40.
// Reads unclamped, as FMAC results of every path into it: VF21.
// The same code as Vu1Program6Block16D0E1.
void Vu1Program34Block16D0E1(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block16D0E1(vu, rs, limit); }

// 0x16D0: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); cost 40.
// Reads unclamped, as FMAC results of every path into it: VF24.
// The same code as Vu1Program9Block16D0Fast.
void Vu1Program34Block16D0Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program9Block16D0Fast(vu, rs, limit); }

// 0x16D0: the Fast form of its entry copy, for the tail calls of translated predecessors, the first pass (its branch back goes to the loop copy), without the MAC and status work (the program reads neither); cost 40.
// The same code as Vu1Program6Block16D0FastE0.
void Vu1Program34Block16D0FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block16D0FastE0(vu, rs, limit); }

// 0x16D0: the Fast form of its loop copy, for the branch back to its start: the further passes inside, from the state a pass leaves, without the MAC and status work (the program reads neither); cost 40.
// Reads unclamped, as FMAC results of every path into it: VF21.
// The same code as Vu1Program6Block16D0FastE1.
void Vu1Program34Block16D0FastE1(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block16D0FastE1(vu, rs, limit); }

// 0x16D0: the Fast form of its Safe copy, for entries the program's flow does not vouch for: every operand clamped, without the MAC and status work (the program reads neither); cost 40.
// The same code as Vu1Program6Block16D0FastSafe.
void Vu1Program34Block16D0FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block16D0FastSafe(vu, rs, limit); }

// 0x16D0: its Safe copy, for entries the program's flow does not vouch for: every operand clamped; cost 40.
// The same code as Vu1Program6Block16D0Safe.
void Vu1Program34Block16D0Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block16D0Safe(vu, rs, limit); }

// 0x1810: the block's plain copy; carries 0x1828; cost 3.
// The same code as Vu1Program6Block1810.
void Vu1Program34Block1810(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block1810(vu, rs, limit); }

// 0x1810: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); carries 0x1828; cost 3.
// The same code as Vu1Program6Block1810Fast.
void Vu1Program34Block1810Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block1810Fast(vu, rs, limit); }

// 0x1828: the block's plain copy; cost 2.
// The same code as Vu1Program6Block1828.
void Vu1Program34Block1828(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block1828(vu, rs, limit); }

// 0x1828: its entry copy, for the tail calls of translated predecessors; cost 2.
// The same code as Vu1Program6Block1828E0.
void Vu1Program34Block1828E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block1828E0(vu, rs, limit); }

// 0x1828: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); cost 2.
// The same code as Vu1Program6Block1828Fast.
void Vu1Program34Block1828Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block1828Fast(vu, rs, limit); }

// 0x1828: the Fast form of its entry copy, for the tail calls of translated predecessors, without the MAC and status work (the program reads neither); cost 2.
// The same code as Vu1Program6Block1828FastE0.
void Vu1Program34Block1828FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block1828FastE0(vu, rs, limit); }

const u32 kVu1Program34Code[] = {
    1,
    0x1000, 526,
    0x01E10000, 0x01E004EC, 0x01E50004, 0x01E004AC, 0x01E20001, 0x01E0046C, 0x01E30002, 0x01E0062C,
    0x01E40003, 0x000002FF, 0x01E60005, 0x01E509BC, 0x01E70006, 0x01E510BD, 0x01E80007, 0x01E518BE,
    0x10030008, 0x01E5224B, 0x10010008, 0x01E609BC, 0x082C0007, 0x01E610BD, 0x10040040, 0x01E618BE,
    0x81E34B7D, 0x01E6228B, 0x100E0015, 0x01E709BC, 0x01F42000, 0x01E710BD, 0x13EC67FF, 0x01E718BE,
    0x81E3537D, 0x01E722CB, 0x44800000, 0x81E809BC, 0x03E4A009, 0x01E810BD, 0x800076FC, 0x01E818BE,
    0x1002000C, 0x01E8230B, 0x082B2000, 0x002094A2, 0x81E35B7D, 0x01E5C2A8, 0x5E0060ED, 0x01E6C2E8,
    0x81E3637D, 0x01E8C368, 0x5C00582C, 0x000002FF, 0x01F42001, 0x01E7C328, 0x01F52002, 0x00CAC2AC,
    0x01F62003, 0x014BC2EC, 0x01F72004, 0x018CC32C, 0x8000033C, 0x01CDA52C, 0x8000033C, 0x01CDAD6C,
    0x8000033C, 0x01CDB5AC, 0x8000033C, 0x01CDBDEC, 0x8000033C, 0x011451BC, 0x8000033C, 0x011458BD,
    0x8000033C, 0x0114664A, 0x8000033C, 0x009451BC, 0x8000033C, 0x009458BD, 0x8000033C, 0x0094664A,
    0x8000033C, 0x0034065B, 0x8000033C, 0x005451BC, 0x8000033C, 0x005458BD, 0x8000033C, 0x0054664A,
    0x8000033C, 0x011551BC, 0x8000033C, 0x011558BD, 0x8000033C, 0x0115668A, 0x03E4C80A, 0x009551BC,
    0x8000033C, 0x009558BD, 0x8000033C, 0x0095668A, 0x01E12005, 0x0035069B, 0x01E22006, 0x005551BC,
    0x01E32007, 0x005558BD, 0x01E42008, 0x0055668A, 0x8000033C, 0x011651BC, 0x8000033C, 0x011658BD,
    0x8000033C, 0x011666CA, 0x03E4D00B, 0x009651BC, 0x8000033C, 0x009658BD, 0x8000033C, 0x009666CA,
    0x03E4080E, 0x003606DB, 0x03E4100F, 0x005651BC, 0x03E41810, 0x005658BD, 0x03E42011, 0x005666CA,
    0x8000033C, 0x011751BC, 0x8000033C, 0x011758BD, 0x8000033C, 0x0117670A, 0x03E4D80C, 0x009751BC,
    0x8000033C, 0x009758BD, 0x8000033C, 0x0097670A, 0x01E11000, 0x0037071B, 0x01E21001, 0x005751BC,
    0x01E31002, 0x005758BD, 0x01E41003, 0x0057670A, 0x8000033C, 0x01E509BC, 0x8000033C, 0x01E510BD,
    0x8000033C, 0x01E518BE, 0x03E4E00D, 0x01E5214B, 0x8000033C, 0x01E609BC, 0x8000033C, 0x01E610BD,
    0x10030010, 0x01E618BE, 0x8000033C, 0x01E6218B, 0x437F0000, 0x81E709BC, 0x81E10B7C, 0x01E710BD,
    0x81E20B7C, 0x01E718BE, 0x81E30B7C, 0x01E721CB, 0x81E40B7C, 0x000002FF, 0x81E81B7C, 0x000002FF,
    0x81E91B7C, 0x01E09CE2, 0x81EA1B7C, 0x000002FF, 0x4B800000, 0x800002FF, 0x45000000, 0x80208C62,
    0x81EB1B7C, 0x018094A2, 0x800506BC, 0x000002FF, 0x01F92801, 0x000002FF, 0x10072801, 0x000002FF,
    0x09022800, 0x000002FF, 0x80000230, 0x000002FF, 0x01FA3801, 0x01F909BC, 0x11E307FF, 0x01F910BD,
    0x800312F4, 0x01F918BE, 0x10031801, 0x01F927CB, 0x100C2909, 0x01FA29BC, 0x800001B0, 0x01FA30BD,
    0x10073804, 0x01FA3D8A, 0x22000000, 0x000002FF, 0x01FB3FFE, 0x000002FF, 0x01FC3FFF, 0x000002FF,
    0x01F93800, 0x01F8B5AB, 0x01FA3801, 0x000002FF, 0x120B5802, 0x000002FF, 0x80000270, 0x000002FF,
    0x80000070, 0x000002FF, 0x100D5802, 0x000002FF, 0x01EC0814, 0x000002FF, 0x3F800000, 0x800002FF,
    0x03ECA001, 0x01F641BC, 0x81FF03BC, 0x01F648BD, 0x8000033C, 0x01F6550A, 0x8000033C, 0x01FA29BC,
    0x8062ABFC, 0x01FA30BD, 0x240003E0, 0x01FA3D8A, 0x03ECE800, 0x01CBA528, 0x10073804, 0x002C01BE,
    0x80014A75, 0x01C0FFDC, 0x800131B0, 0x01C0DF5C, 0x01FA3801, 0x002067E1, 0x11E94FFF, 0x01F8B5AB,
    0x80034A74, 0x0020C522, 0x800910B5, 0x01D2FFAC, 0x80014275, 0x0033FFEF, 0x03ECA802, 0x01F909BC,
    0x01FB3FFE, 0x01FCA52A, 0x01FC3FFF, 0x01F910BD, 0x80010235, 0x0038FFEB, 0x8000033C, 0x01F918BE,
    0x8000033C, 0x01F3A52F, 0x120B5801, 0x01F2F1FF, 0x0A226002, 0x01F5F97D, 0x100C6003, 0x01F927CB,
    0x520B07E7, 0x01F4A17C, 0x01F93800, 0x01F8F1FF, 0x8000033C, 0x01F641BC, 0x81FF03BC, 0x01F648BD,
    0x03ECA001, 0x01F6550A, 0x10073804, 0x000002FF, 0x03ECA802, 0x01FA29BC, 0x03ECE800, 0x01FA30BD,
    0x240003E0, 0x01FA3D8A, 0x8062ABFC, 0x01CBA528, 0x80014A75, 0x01C0FFDC, 0x800131B0, 0x002C01BE,
    0x11E94FFF, 0x002067E1, 0x80034A74, 0x0020C522, 0x800910B5, 0x01D2FFAC, 0x80014275, 0x01FCA52A,
    0x80010235, 0x0033FFEF, 0x8000033C, 0x01C0DF5C, 0x01FB3FFE, 0x01F2F1FF, 0x0A226002, 0x01F8F1FF,
    0x100C6003, 0x0038FFEB, 0x01FC3FFF, 0x01F909BC, 0x8000033C, 0x01F910BD, 0x03ECE800, 0x01F918BE,
    0x240003E0, 0x01F5F97D, 0x80014A75, 0x01F927CB, 0x800131B0, 0x01F3A52F, 0x11E94FFF, 0x01F8B5AB,
    0x03ECA802, 0x000002FF, 0x81FF03BC, 0x000002FF, 0x8062ABFC, 0x01F4A17C, 0x01F92800, 0x000002FF,
    0x80034A74, 0x01F641BC, 0x800910B5, 0x01F648BD, 0x03ECA001, 0x000002FF, 0x10042900, 0x01F6550A,
    0x80014275, 0x002C01BE, 0x80010235, 0x01C0FFDC, 0x8000033C, 0x002067E1, 0x8000033C, 0x01CBA528,
    0x0A226002, 0x0020C522, 0x03E4C80B, 0x01D2FFAC, 0x100C6003, 0x0033FFEF, 0x800D31B1, 0x01C0DF5C,
    0x8000033C, 0x01FCA52A, 0x8000033C, 0x01F2F1FF, 0x1008200B, 0x01F8F1FF, 0x800026FC, 0x0038FFEB,
    0x03ECE800, 0x01F3A52F, 0x8000033C, 0x000002FF, 0x240003E0, 0x000002FF, 0x800131B0, 0x01F5F97D,
    0x80014A75, 0x01F4A17C, 0x5E003043, 0x000002FF, 0x11E94FFF, 0x000002FF, 0x8062ABFC, 0x000002FF,
    0x80034A74, 0x000002FF, 0x03ECA802, 0x000002FF, 0x800910B5, 0x000002FF, 0x03ECA001, 0x000002FF,
    0x0A226002, 0x000002FF, 0x082B0049, 0x000002FF, 0x1001004A, 0x000002FF, 0x1002004E, 0x000002FF,
    0x5C005835, 0x000002FF, 0x01F92FFD, 0x000002FF, 0x81ED0B7C, 0x000002FF, 0x81EE137C, 0x000002FF,
    0x1003290A, 0x000002FF, 0x11E72FFD, 0x000002FF, 0x01FA1800, 0x01D96D2C, 0x80006B30, 0x000002FF,
    0x10073804, 0x000002FF, 0x01F93800, 0x000002FF, 0x8000A73C, 0x000002FF, 0x10031803, 0x000002FF,
    0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF, 0x8000033C, 0x01FBC728, 0x10073804, 0x0035056C,
    0x8000033C, 0x01D96D2C, 0x8000033C, 0x01F3EFAF, 0x8000033C, 0x01FBD13C, 0x01F93800, 0x01D5759B,
    0x01FA1800, 0x000002FF, 0x8035067C, 0x01FEF17C, 0x8000A73C, 0x0038B5EF, 0x120C6001, 0x01D8B5EB,
    0x8000033C, 0x000002FF, 0x03E3F7F7, 0x002DAD6A, 0x5E0067F3, 0x000002FF, 0x10031803, 0x01F7E768,
    0x8000033C, 0x01FBC728, 0x8000033C, 0x0035056C, 0x8000033C, 0x01D96D2C, 0x8000033C, 0x01F3EFAF,
    0x8000033C, 0x01FBD13C, 0x8000033C, 0x01D5759B, 0x8000033C, 0x000002FF, 0x8000033C, 0x01FEF17C,
    0x8000033C, 0x0038B5EF, 0x8000033C, 0x01D8B5EB, 0x8000033C, 0x000002FF, 0x03E3F7F7, 0x000002FF,
    0x8000033C, 0x000002FF, 0x10031803, 0x01F7E768, 0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF,
    0x8000033C, 0x000002FF, 0x8000033C, 0x01F3EFAF, 0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF,
    0x8000033C, 0x000002FF, 0x8000033C, 0x01FEF17C, 0x120B5801, 0x000002FF, 0x8000033C, 0x000002FF,
    0x400007CB, 0x000002FF, 0x03E3F7F7, 0x000002FF, 0x8000033C, 0x000002FF, 0x800046FC, 0x000002FF,
    0x8000033C, 0x000002FF, 0x8000033C, 0x400002FF, 0x8000033C, 0x000002FF,
};

const u32 kVu1Program34Starts[] = {0x1000, 0x1230, 0x13A0, 0x1660, 0x16D0, 0x1810, 0x1828};
const zo2zori::VuBlock kVu1Program34Blocks[] = {
    Vu1Program34Block1000,
    Vu1Program34Block1230,
    Vu1Program34Block13A0,
    Vu1Program34Block1660,
    Vu1Program34Block16D0,
    Vu1Program34Block1810,
    Vu1Program34Block1828,
};
const u8 kVu1Program34Knows[] = {0, 1, 1, 1, 1, 0, 0};
const zo2zori::VuBlock kVu1Program34SafeBlocks[] = {
    Vu1Program34Block1000,
    Vu1Program34Block1230Safe,
    Vu1Program34Block13A0Safe,
    Vu1Program34Block1660Safe,
    Vu1Program34Block16D0Safe,
    Vu1Program34Block1810,
    Vu1Program34Block1828,
};
const zo2zori::VuBlock kVu1Program34FastBlocks[] = {
    Vu1Program34Block1000Fast,
    Vu1Program34Block1230Fast,
    Vu1Program34Block13A0Fast,
    Vu1Program34Block1660Fast,
    Vu1Program34Block16D0Fast,
    Vu1Program34Block1810Fast,
    Vu1Program34Block1828Fast,
};
const zo2zori::VuBlock kVu1Program34FastSafeBlocks[] = {
    Vu1Program34Block1000Fast,
    Vu1Program34Block1230FastSafe,
    Vu1Program34Block13A0FastSafe,
    Vu1Program34Block1660FastSafe,
    Vu1Program34Block16D0FastSafe,
    Vu1Program34Block1810Fast,
    Vu1Program34Block1828Fast,
};

}  // namespace vu_generated
